#pragma once
// Cell codes: one byte per board cell. Valid codes are 0..11; a palette button with tag t (1..8)
// stands for code t + 3.

#include <cstdint>

namespace cross {

inline constexpr std::uint8_t CellUnmarked = 0;
inline constexpr std::uint8_t CellFilled = 1;
inline constexpr std::uint8_t CellMarkedEmpty = 2;
inline constexpr std::uint8_t CellUndefined = 3;
inline constexpr std::uint8_t CellColour1 = 4;
inline constexpr std::uint8_t CellColour8 = 11;
inline constexpr int CellCodeCount = 12;

// Codes 1 and 4..11 are ink; 0, 2 and 3 are blank.
constexpr bool IsInkCode(std::uint8_t code) { return code == CellFilled || (code >= CellColour1 && code <= CellColour8); }

} // namespace cross
