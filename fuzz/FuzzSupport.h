#pragma once
// What the fuzz targets share: a stop that the fuzzer reports as a finding.

#include <cstdio>
#include <cstdlib>

namespace crossfuzz {

[[noreturn]] inline void Finding(const char* what) {
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

} // namespace crossfuzz
