#include "LittleEndian.h"

namespace cross {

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
