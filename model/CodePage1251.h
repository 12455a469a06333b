#pragma once
// Texts in puzzle files are Windows-1251 bytes; the program keeps them as UTF-8.

#include <string>
#include <string_view>

namespace cross {

// Every byte has a character, except 0x98, which becomes U+FFFD.
std::string Cp1251ToUtf8(std::string_view bytes);
// A character that Windows-1251 lacks, and a broken UTF-8 sequence, become "?".
std::string Utf8ToCp1251(std::string_view text);

} // namespace cross
