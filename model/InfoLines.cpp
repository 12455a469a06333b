#include "InfoLines.h"

#include "CrossError.h"
#include "LittleEndian.h"

#include <algorithm>
#include <limits>

namespace cross {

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

void TInfoLines::EnsureSize(std::int32_t width, std::int32_t height) {
    if (width <= Width_ && height <= Height_)
        return;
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

std::size_t TInfoLines::IndexOf(std::int32_t x, std::int32_t y) const {
    if (x < 0 || x >= Width_ || y < 0 || y >= Height_)
        ThrowRangeError();
    return std::size_t(x) + std::size_t(y) * std::size_t(Width_);
}

TInfoCell TInfoLines::GetItem(std::int32_t x, std::int32_t y) const { return Items_[IndexOf(x, y)]; }

void TInfoLines::SetColour(std::int32_t x, std::int32_t y, std::uint8_t colour) { Items_[IndexOf(x, y)].Colour = colour; }

std::int32_t TInfoLines::GetNumber(std::int32_t x, std::int32_t y) const { return Items_[IndexOf(x, y)].Number; }

void TInfoLines::SetNumber(std::int32_t x, std::int32_t y, std::int32_t number) { Items_[IndexOf(x, y)].Number = number; }

std::uint8_t TInfoLines::GetCrossed(std::int32_t x, std::int32_t y) const { return Items_[IndexOf(x, y)].Crossed; }

void TInfoLines::SetCrossed(std::int32_t x, std::int32_t y, std::uint8_t crossed) {
    Items_[IndexOf(x, y)].Crossed = crossed;
}

void TInfoLines::ClearFields(std::uint8_t mask) {
    for (auto& item : Items_) {
        if (mask & ClearColourBit)
            item.Colour = 0;
        if (mask & ClearNumberBit)
            item.Number = 0;
        if (mask & ClearCrossedBit)
            item.Crossed = 0;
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

} // namespace cross
