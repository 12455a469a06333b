#pragma once
// Small helpers shared by the model tests: boards written as strings, byte strings, range errors.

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

inline void PrintTo(const TMainBoard& board, std::ostream* os) {
    *os << board.Width() << "x" << board.Height() << " board";
    for (std::int32_t y = 0; y < board.Height() && y < 40; ++y) {
        *os << "\n  ";
        for (std::int32_t x = 0; x < board.Width() && x < 80; ++x)
            *os << int(board.GetCell(x, y)) << ' ';
    }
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

// One character per cell code: '.' 0 unmarked, '#' 1 filled, 'x' 2 marked empty, '?' 3 undecided,
// '1'..'8' the colour codes 4..11.
inline std::uint8_t CodeOf(char c) {
    switch (c) {
    case '.': return 0;
    case '#': return 1;
    case 'x': return 2;
    case '?': return 3;
    default:
        if (c >= '1' && c <= '8')
            return static_cast<std::uint8_t>(c - '1' + 4);
    }
    ADD_FAILURE() << "no cell code for '" << c << "'";
    return 0;
}

inline char CharOf(std::uint8_t code) {
    static const char chars[] = ".#x?12345678";
    return code < 12 ? chars[code] : '!';
}

// Rows top to bottom; every row has the same length.
inline cross::TMainBoard BoardOf(const std::vector<std::string>& rows) {
    const auto height = static_cast<std::int32_t>(rows.size());
    const auto width = height == 0 ? 0 : static_cast<std::int32_t>(rows[0].size());
    cross::TMainBoard board(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        EXPECT_EQ(static_cast<std::int32_t>(rows[std::size_t(y)].size()), width) << "row " << y;
        for (std::int32_t x = 0; x < width && x < static_cast<std::int32_t>(rows[std::size_t(y)].size()); ++x)
            board.SetCell(x, y, CodeOf(rows[std::size_t(y)][std::size_t(x)]));
    }
    return board;
}

inline std::vector<std::string> RowsOf(const cross::TMainBoard& board) {
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < board.Height(); ++y) {
        std::string row;
        for (std::int32_t x = 0; x < board.Width(); ++x)
            row += CharOf(board.GetCell(x, y));
        rows.push_back(row);
    }
    return rows;
}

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
