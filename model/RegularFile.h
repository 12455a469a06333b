#pragma once
// The one way the game reads a whole file: the window, the browser, the command-line tool and the
// fuzz targets' corpus all go through it. Only regular files are read (a FIFO, a device or a folder
// is refused by name, never opened for blocking reads), and never more than the file's size when it
// was opened nor more than the largest file of its kind can hold.

#include <cstdint>
#include <string>

namespace cross {

// True when path names a regular file (following links; a dangling link is not one). For lists:
// what is not a regular file is not offered.
bool IsRegularFile(const std::string& path);

// All bytes of the regular file at path, at most maxBytes. CrossError naming path when it cannot be
// opened or read, is not a regular file, or is larger than maxBytes.
std::string ReadRegularFile(const std::string& path, std::int64_t maxBytes);

// ReadRegularFile with the bound of a puzzle or saved-game file (MaxPuzzleFileSize).
std::string ReadPuzzleFileBytes(const std::string& path);

} // namespace cross
