#pragma once
// Little-endian integers on byte streams, whatever the host's byte order.

#include <cstdint>
#include <istream>
#include <ostream>

namespace cross {

void WriteInt32(std::ostream& out, std::int32_t value);
// Returns false (and leaves value alone) when fewer than 4 bytes could be read.
bool ReadInt32(std::istream& in, std::int32_t& value);

inline void PutInt32(std::uint8_t* dest, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    dest[0] = static_cast<std::uint8_t>(u & 0xFF);
    dest[1] = static_cast<std::uint8_t>((u >> 8) & 0xFF);
    dest[2] = static_cast<std::uint8_t>((u >> 16) & 0xFF);
    dest[3] = static_cast<std::uint8_t>((u >> 24) & 0xFF);
}

inline std::int32_t GetInt32(const std::uint8_t* src) {
    const std::uint32_t u = std::uint32_t(src[0]) | (std::uint32_t(src[1]) << 8) | (std::uint32_t(src[2]) << 16) |
                            (std::uint32_t(src[3]) << 24);
    return static_cast<std::int32_t>(u);
}

} // namespace cross
