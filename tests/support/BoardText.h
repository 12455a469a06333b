#pragma once
// Boards written as text, one character per cell, for every test (no Qt, so the model tests use it too).
//
//   '.'  0  unmarked          '#'  1  filled
//   'x'  2  marked empty      '?'  3  undecided
//   '1'..'8'  4..11  the colours 1 to 8
//
// Rows run top to bottom and all have the same length. Any other character, or a row of another
// length, fails the running test at the line that wrote the text, naming the row and cell.

#include "CellCodes.h"
#include "MainBoard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace cross::test {

inline constexpr std::string_view BoardAlphabet = ".#x?12345678";
static_assert(BoardAlphabet.size() == CellCodeCount);

// A character of BoardAlphabet; any other fails the test (reported where it was called) and reads as unmarked.
inline std::uint8_t CellCodeOf(char c, std::source_location at = std::source_location::current()) {
    const auto code = BoardAlphabet.find(c);
    if (code != std::string_view::npos)
        return static_cast<std::uint8_t>(code);
    ADD_FAILURE_AT(at.file_name(), at.line()) << "'" << c << "' is no cell (alphabet \"" << BoardAlphabet << "\")";
    return CellUnmarked;
}

// 0 <= code < CellCodeCount gives its character; any other code shows as '!', which no board text holds.
inline char CellCharOf(std::uint8_t code) { return code < BoardAlphabet.size() ? BoardAlphabet[code] : '!'; }

namespace detail {

// Rows: a sequence of things that convert to std::string_view.
template <typename Rows>
TMainBoard BoardFromRows(const Rows& rows, const std::source_location& at) {
    const auto height = static_cast<std::int32_t>(rows.size());
    const auto width = height == 0 ? 0 : static_cast<std::int32_t>(std::string_view(*rows.begin()).size());
    TMainBoard board(width, height);
    std::int32_t y = 0;
    for (const std::string_view row : rows) {
        if (static_cast<std::int32_t>(row.size()) != width)
            ADD_FAILURE_AT(at.file_name(), at.line())
                << "row " << y << " \"" << row << "\" of the board text has " << row.size() << " cells, row 0 has "
                << width;
        for (std::int32_t x = 0; x < width && x < static_cast<std::int32_t>(row.size()); ++x) {
            const char c = row[std::size_t(x)];
            const auto code = BoardAlphabet.find(c);
            if (code == std::string_view::npos)
                ADD_FAILURE_AT(at.file_name(), at.line()) << "'" << c << "' at (" << x << ", " << y
                    << ") of the board text row \"" << row << "\" is no cell (alphabet \"" << BoardAlphabet << "\")";
            board.SetCell(x, y, code == std::string_view::npos ? CellUnmarked : static_cast<std::uint8_t>(code));
        }
        ++y;
    }
    return board;
}

} // namespace detail

inline TMainBoard BoardFromText(std::initializer_list<std::string_view> rows,
                                std::source_location at = std::source_location::current()) {
    return detail::BoardFromRows(rows, at);
}
inline TMainBoard BoardFromText(const std::vector<std::string>& rows,
                                std::source_location at = std::source_location::current()) {
    return detail::BoardFromRows(rows, at);
}

// The text drawn into the top-left corner of a board at least as large; the other cells keep their codes.
inline void DrawBoardText(TMainBoard& board, std::initializer_list<std::string_view> rows,
                          std::source_location at = std::source_location::current()) {
    const TMainBoard text = detail::BoardFromRows(rows, at);
    if (text.Width() > board.Width() || text.Height() > board.Height()) {
        ADD_FAILURE_AT(at.file_name(), at.line()) << "the board text (" << text.Width() << " x " << text.Height()
                                                  << ") is larger than the board (" << board.Width() << " x "
                                                  << board.Height() << ")";
        return;
    }
    for (std::int32_t y = 0; y < text.Height(); ++y)
        for (std::int32_t x = 0; x < text.Width(); ++x)
            board.SetCell(x, y, text.GetCell(x, y));
}

// The inverse, for comparisons whose failure shows the board as text.
inline std::vector<std::string> BoardToText(const TMainBoard& board) {
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < board.Height(); ++y) {
        std::string row;
        for (std::int32_t x = 0; x < board.Width(); ++x)
            row += CellCharOf(board.GetCell(x, y));
        rows.push_back(row);
    }
    return rows;
}

// The board as a solution file (.jcw) holds it: width, height, then the cells column after column,
// 2 for a filled cell and 0 for any other.
inline std::string SolutionFileBytes(const TMainBoard& board) {
    std::string bytes{char(board.Width()), char(board.Height())};
    for (std::int32_t x = 0; x < board.Width(); ++x)
        for (std::int32_t y = 0; y < board.Height(); ++y)
            bytes += board.GetCell(x, y) == CellFilled ? '\x02' : '\x00';
    return bytes;
}

} // namespace cross::test
