#pragma once
// Small helpers shared by the model tests: readable failure messages, byte strings, range errors.
// Boards written as text come from BoardText.h.

#include "BoardText.h"
#include "CellCodes.h"
#include "CrossError.h"
#include "InfoLines.h"
#include "MainBoard.h"
#include "UndoClassUnit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// Readable failure messages for the model's types (found by argument-dependent lookup).
namespace cross {

inline void PrintTo(const TInfoCell& cell, std::ostream* os) {
    *os << "{Colour " << int(cell.Colour) << ", Number " << cell.Number << ", Crossed " << int(cell.Crossed) << "}";
}

inline void PrintTo(const TUndoItem& item, std::ostream* os) {
    *os << "{(" << item.X << "," << item.Y << ") " << int(item.OldCode) << "->" << int(item.NewCode) << "}";
}

// In the board text alphabet; a code outside it shows as '!' and is listed with its number.
inline void PrintTo(const TMainBoard& board, std::ostream* os) {
    *os << board.Width() << "x" << board.Height() << " board";
    std::ostringstream outside;
    for (std::int32_t y = 0; y < board.Height() && y < 40; ++y) {
        *os << "\n  ";
        for (std::int32_t x = 0; x < board.Width() && x < 80; ++x) {
            const std::uint8_t code = board.GetCell(x, y);
            *os << test::CellCharOf(code);
            if (code >= CellCodeCount)
                outside << " (" << x << ", " << y << ") " << int(code);
        }
    }
    if (!outside.str().empty())
        *os << "\n  '!' codes:" << outside.str();
}

inline void PrintTo(const TInfoLines& grid, std::ostream* os) {
    *os << grid.Width() << "x" << grid.Height() << " clue grid";
    int shown = 0;
    for (std::int32_t y = 0; y < grid.Height(); ++y)
        for (std::int32_t x = 0; x < grid.Width(); ++x) {
            if (++shown > 30) {
                *os << " ...";
                return;
            }
            *os << (x == 0 ? "\n  " : " ");
            PrintTo(grid.GetItem(x, y), os);
        }
}

} // namespace cross

namespace crosstest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Int32Bytes(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    return {std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16), std::uint8_t(u >> 24)};
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline Bytes BytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

inline std::string StringOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Runs action and checks that it throws the model's range error with the user's message.
template <typename Action>
void ExpectRangeError(Action action) {
    try {
        action();
        ADD_FAILURE() << "no exception";
    } catch (const cross::CrossError& e) {
        EXPECT_STREQ(e.what(), "Выход за границы диапазона");
    } catch (...) {
        ADD_FAILURE() << "an exception of another type";
    }
}

} // namespace crosstest
