#include "FileIo.h"

#include "AtomicFile.h"
#include "RegularFile.h"

namespace crosstool {

std::string ReadWholeFile(const std::filesystem::path& path, std::int64_t maxBytes) {
    return cross::ReadRegularFile(path.string(), maxBytes);
}

void WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
    cross::WriteFileAtomically(path.string(), bytes);
}

} // namespace crosstool
