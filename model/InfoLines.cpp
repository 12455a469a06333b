#include "InfoLines.h"

#include "CrossError.h"
#include "LittleEndian.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>

namespace cross {

static_assert(sizeof(TInfoCell) == TInfoCell::StreamBytes && offsetof(TInfoCell, Colour) == 0 &&
                  offsetof(TInfoCell, Number) == 4 && offsetof(TInfoCell, Crossed) == 8,
              "a record in memory has the layout of a stored one");

namespace {

std::size_t CheckedCount(std::int32_t width, std::int32_t height) {
    if (width < 0 || height < 0)
        ThrowRangeError();
    const std::int64_t count = std::int64_t(width) * std::int64_t(height);
    if (count > (std::numeric_limits<std::int32_t>::max() - 8) / TInfoCell::StreamBytes)
        ThrowRangeError();
    return static_cast<std::size_t>(count);
}

} // namespace

std::array<std::uint8_t, TInfoCell::StreamBytes> TInfoCell::ToBytes() const {
    std::array<std::uint8_t, StreamBytes> bytes{};
    bytes[0] = Colour;
    PutInt32(bytes.data() + 4, Number);
    bytes[8] = Crossed;
    return bytes;
}

TInfoCell TInfoCell::FromBytes(const std::uint8_t* bytes) {
    TInfoCell cell;
    cell.Colour = bytes[0];
    cell.Number = GetInt32(bytes + 4);
    cell.Crossed = bytes[8];
    return cell;
}

TInfoLines::TInfoLines(std::int32_t width, std::int32_t height)
    : Items_(CheckedCount(width, height)), Width_(width), Height_(height) {}

void TInfoLines::Reshape(std::int32_t width, std::int32_t height) {
    if (width == Width_) {
        // Only new rows at the end: the records stay where they are. Growing a clue grid run by run
        // then costs no more than its final size.
        Items_.resize(CheckedCount(width, height));
        Height_ = height;
        return;
    }
    std::vector<TInfoCell> items(CheckedCount(width, height));
    const std::int32_t keepW = std::min(width, Width_);
    const std::int32_t keepH = std::min(height, Height_);
    for (std::int32_t y = 0; y < keepH; ++y)
        for (std::int32_t x = 0; x < keepW; ++x)
            items[std::size_t(x) + std::size_t(y) * std::size_t(width)] = Items_[IndexOf(x, y)];
    Items_.swap(items);
    Width_ = width;
    Height_ = height;
}

void TInfoLines::ClearFields(std::uint8_t mask) {
    if ((mask & InfoClearMask) == InfoClearMask) {
        // A record of zero bytes is the empty record.
        if (!Items_.empty())
            std::memset(static_cast<void*>(Items_.data()), 0, Items_.size() * sizeof(TInfoCell));
        return;
    }
    const bool colour = mask & ClearColourBit;
    const bool number = mask & ClearNumberBit;
    const bool crossed = mask & ClearCrossedBit;
    for (auto& item : Items_) {
        item.Colour = colour ? std::uint8_t(0) : item.Colour;
        item.Number = number ? 0 : item.Number;
        item.Crossed = crossed ? std::uint8_t(0) : item.Crossed;
    }
}

std::int32_t TInfoLines::StreamSize() const { return Width_ * Height_ * TInfoCell::StreamBytes + 8; }

void TInfoLines::SaveToStream(std::ostream& out) const {
    WriteInt32(out, Width_);
    WriteInt32(out, Height_);
    for (const auto& item : Items_) {
        const auto bytes = item.ToBytes();
        out.write(reinterpret_cast<const char*>(bytes.data()), TInfoCell::StreamBytes);
    }
}

void TInfoLines::LoadFromStream(std::istream& in) {
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!ReadInt32(in, width) || !ReadInt32(in, height))
        return;
    std::vector<TInfoCell> items(CheckedCount(width, height));
    Items_.swap(items);
    Width_ = width;
    Height_ = height;
    std::array<std::uint8_t, TInfoCell::StreamBytes> bytes{};
    for (auto& item : Items_) {
        in.read(reinterpret_cast<char*>(bytes.data()), TInfoCell::StreamBytes);
        if (in.gcount() != TInfoCell::StreamBytes)
            break;
        item = TInfoCell::FromBytes(bytes.data());
    }
}

void TInfoLines::LoadFromBytes(const std::uint8_t* data, std::size_t size) {
    if (size < 8)
        return;
    const std::int32_t width = GetInt32(data);
    const std::int32_t height = GetInt32(data + 4);
    // The records' memory is reused where it is large enough: opening a game of the same size again
    // allocates nothing. Each record is written once: from the block, or empty past its end.
    const std::size_t count = CheckedCount(width, height);
    Items_.resize(count);
    const std::size_t stored = std::min(count, (size - 8) / TInfoCell::StreamBytes);
    if constexpr (std::endian::native == std::endian::little) {
        // The stored record is the record in memory: colour, three bytes of padding, the number in
        // little-endian order, the crossed mark, padding.
        if (stored > 0)
            std::memcpy(static_cast<void*>(Items_.data()), data + 8, stored * TInfoCell::StreamBytes);
    } else {
        for (std::size_t i = 0; i < stored; ++i)
            Items_[i] = TInfoCell::FromBytes(data + 8 + i * TInfoCell::StreamBytes);
    }
    std::fill(Items_.begin() + std::ptrdiff_t(stored), Items_.end(), TInfoCell{});
    Width_ = width;
    Height_ = height;
}

} // namespace cross
