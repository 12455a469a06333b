#pragma once
// TMainBoard: a Width x Height grid of one-byte cell codes, row-major (cell (x, y) at x + y * Width).

#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

namespace cross {

class TMainBoard {
public:
    // width, height >= 0; all cells 0.
    TMainBoard(std::int32_t width, std::int32_t height);

    std::int32_t Width() const { return Width_; }
    std::int32_t Height() const { return Height_; }

    // Exact resize keeping the top-left corner; new cells are 0. No-op at the current size.
    // A negative side raises the range error.
    void SetSize(std::int32_t width, std::int32_t height);
    // Every cell to 0; the size stays.
    void Clear();

    // 0 <= x < Width, 0 <= y < Height, else the range error and nothing is read or written.
    std::uint8_t GetCell(std::int32_t x, std::int32_t y) const;
    // Same bounds; the code is stored as given, without validation.
    void SetCell(std::int32_t x, std::int32_t y, std::uint8_t code);

    // SetSize(source size), then a copy of every cell.
    void Assign(const TMainBoard& source);

    // Width * Height + 8: the length of the block SaveToStream writes.
    std::int32_t StreamSize() const;
    // int32 width, int32 height, then the cells in index order.
    void SaveToStream(std::ostream& out) const;
    // Reads width and height, SetSize, then the cells. A short read leaves the rest as SetSize left them.
    void LoadFromStream(std::istream& in);
    // The same from a block in memory (size bytes at data).
    void LoadFromBytes(const std::uint8_t* data, std::size_t size);

    const std::vector<std::uint8_t>& Cells() const { return Cells_; }
    bool operator==(const TMainBoard& other) const = default;

private:
    std::vector<std::uint8_t> Cells_;
    std::int32_t Width_ = 0;
    std::int32_t Height_ = 0;
};

} // namespace cross
