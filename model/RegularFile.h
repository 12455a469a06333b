#pragma once
// The one way the game reads a whole file: the window, the browser, the command-line tool and the
// fuzz targets' corpus all go through it. Only regular files are read (a FIFO, a device or a folder
// is refused by name, never opened for blocking reads), and never more than the file's size when it
// was opened nor more than the largest file of its kind can hold.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace cross {

// True when path names a regular file (following links; a dangling link is not one). For lists:
// what is not a regular file is not offered.
bool IsRegularFile(const std::string& path);

// The bytes of a whole file, in a buffer that the read fills first: a big file is not written twice.
class TFileBytes {
public:
    TFileBytes() = default;
    TFileBytes(std::unique_ptr<char[]> bytes, std::size_t size) : Bytes_(std::move(bytes)), Size_(size) {}
    std::string_view View() const { return {Bytes_.get(), Size_}; }
    operator std::string_view() const { return View(); }

private:
    std::unique_ptr<char[]> Bytes_;
    std::size_t Size_ = 0;
};

// All bytes of the regular file at path, at most maxBytes. CrossError naming path when it cannot be
// opened or read, is not a regular file, or is larger than maxBytes.
std::string ReadRegularFile(const std::string& path, std::int64_t maxBytes);
// The same, without the copy into a string.
TFileBytes ReadRegularFileBytes(const std::string& path, std::int64_t maxBytes);
// The same; the errors name the file as shownName (a list says its name within the folder it shows).
TFileBytes ReadRegularFileBytes(const std::string& path, std::int64_t maxBytes, const std::string& shownName);

// A size as the messages give it: "512 байт", "3 КиБ", "2048 МиБ".
std::string FileSizeText(std::int64_t bytes);

// ReadRegularFileBytes with the bound of a puzzle or saved-game file (MaxPuzzleFileSize).
TFileBytes ReadPuzzleFileBytes(const std::string& path);
TFileBytes ReadPuzzleFileBytes(const std::string& path, const std::string& shownName);

} // namespace cross
