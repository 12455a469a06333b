#pragma once
// Whole-file reads and atomic writes for the command-line tool, without Qt.

#include <filesystem>
#include <string>

namespace crosstool {

// All bytes of the file; CrossError naming the path when it cannot be opened or read.
std::string ReadWholeFile(const std::filesystem::path& path);

// Writes a temporary file beside path and renames it over path: a failed write leaves an existing
// file whole and no temporary behind. A new file gets the usual mode (0666 less the umask), a
// replaced one keeps its mode. CrossError naming the path on failure.
void WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes);

} // namespace crosstool
