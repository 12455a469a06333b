#pragma once
// Whole-file reads and atomic writes for the command-line tool: the game's own (model) functions,
// on filesystem paths.

#include "FileLimits.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace crosstool {

// The largest source text of the library the tool reads.
inline constexpr std::int64_t MaxLibrarySourceBytes = std::int64_t(4) << 20;

// All bytes of the regular file, at most maxBytes; CrossError naming the path when it cannot be
// opened or read, is not a regular file or is larger.
std::string ReadWholeFile(const std::filesystem::path& path, std::int64_t maxBytes);

// Writes a temporary file beside path and renames it over path (cross::WriteFileAtomically).
void WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes);

} // namespace crosstool
