#include "LittleEndian.h"

namespace cross {

void PutInt32(std::uint8_t* dest, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    dest[0] = static_cast<std::uint8_t>(u & 0xFF);
    dest[1] = static_cast<std::uint8_t>((u >> 8) & 0xFF);
    dest[2] = static_cast<std::uint8_t>((u >> 16) & 0xFF);
    dest[3] = static_cast<std::uint8_t>((u >> 24) & 0xFF);
}

std::int32_t GetInt32(const std::uint8_t* src) {
    const std::uint32_t u = std::uint32_t(src[0]) | (std::uint32_t(src[1]) << 8) | (std::uint32_t(src[2]) << 16) |
                            (std::uint32_t(src[3]) << 24);
    return static_cast<std::int32_t>(u);
}

void WriteInt32(std::ostream& out, std::int32_t value) {
    std::uint8_t bytes[4];
    PutInt32(bytes, value);
    out.write(reinterpret_cast<const char*>(bytes), 4);
}

bool ReadInt32(std::istream& in, std::int32_t& value) {
    std::uint8_t bytes[4];
    in.read(reinterpret_cast<char*>(bytes), 4);
    if (in.gcount() != 4)
        return false;
    value = GetInt32(bytes);
    return true;
}

} // namespace cross
