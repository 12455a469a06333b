#pragma once
// What the fuzz targets share: the window's state after start-up, and a stop that the fuzzer
// reports as a finding.

#include "PuzzleState.h"

#include <cstdio>
#include <cstdlib>

namespace crossfuzz {

// Clue depth 1, an empty 15 x 15 board: what a read meets in a freshly started window.
inline cross::TPuzzleState StartupState() {
    cross::TPuzzleState state;
    state.SetClueDepth(1);
    state.ResizeBoard(15, 15);
    return state;
}

[[noreturn]] inline void Finding(const char* what) {
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

} // namespace crossfuzz
