#pragma once
// Little-endian integers on byte streams, whatever the host's byte order.

#include <cstdint>
#include <istream>
#include <ostream>

namespace cross {

void WriteInt32(std::ostream& out, std::int32_t value);
// Returns false (and leaves value alone) when fewer than 4 bytes could be read.
bool ReadInt32(std::istream& in, std::int32_t& value);

void PutInt32(std::uint8_t* dest, std::int32_t value);
std::int32_t GetInt32(const std::uint8_t* src);

} // namespace cross
