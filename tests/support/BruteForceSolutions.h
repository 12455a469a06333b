#pragma once
// The solutions of small puzzles by brute force, independent of the solver: every line that fits
// each row clue, rows stacked while every column can still grow into its clue.

#include "PuzzleSolver.h"

#include <cstdint>
#include <vector>

namespace cross::test {

using TLine = std::vector<std::uint8_t>;

inline TLineClue RunsOfLine(const TLine& line) {
    TLineClue runs;
    std::uint8_t previous = 0;
    for (const std::uint8_t code : line) {
        if (code != 0) {
            if (code == previous)
                ++runs.back().Length;
            else
                runs.push_back({1, code});
        }
        previous = code;
    }
    return runs;
}

// Every line of length cells over the codes that fits clue, by trying every line there is.
inline std::vector<TLine> LinesFitting(const TLineClue& clue, std::size_t length, const std::vector<std::uint8_t>& codes) {
    std::vector<TLine> fitting;
    TLine line(length, 0);
    std::vector<std::size_t> digit(length, 0);
    for (;;) {
        for (std::size_t i = 0; i < length; ++i)
            line[i] = digit[i] == 0 ? std::uint8_t(0) : codes[digit[i] - 1];
        if (RunsOfLine(line) == clue)
            fitting.push_back(line);
        std::size_t i = 0;
        while (i < length && ++digit[i] > codes.size())
            digit[i++] = 0;
        if (i == length)
            return fitting;
    }
}

// Whether the first rows of a column can still grow into its clue.
inline bool ColumnPrefixFits(const TLine& prefix, const TLineClue& clue, bool complete) {
    const TLineClue runs = RunsOfLine(prefix);
    if (complete)
        return runs == clue;
    if (runs.size() > clue.size())
        return false;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].Code != clue[i].Code || runs[i].Length > clue[i].Length)
            return false;
        // Only the last run may still be growing, and only when the prefix ends in it.
        const bool open = i + 1 == runs.size() && prefix.back() != 0;
        if (!open && runs[i].Length != clue[i].Length)
            return false;
    }
    return true;
}

// The solutions of the clues over the ink codes, up to two, by rows of every fitting line and columns checked as they grow.
inline int CountSolutions(const TPuzzleClues& clues, const std::vector<std::uint8_t>& codes) {
    const auto width = std::size_t(clues.Width);
    const auto height = std::size_t(clues.Height);
    std::vector<std::vector<TLine>> rows;
    for (const TLineClue& clue : clues.Rows)
        rows.push_back(LinesFitting(clue, width, codes));
    std::vector<TLine> columns(width);
    int found = 0;
    auto place = [&](auto&& self, std::size_t y) -> void {
        if (found >= 2)
            return;
        if (y == height) {
            ++found;
            return;
        }
        for (const TLine& row : rows[y]) {
            bool fits = true;
            for (std::size_t x = 0; x < width; ++x) {
                columns[x].push_back(row[x]);
                fits = fits && ColumnPrefixFits(columns[x], clues.Columns[x], y + 1 == height);
            }
            if (fits)
                self(self, y + 1);
            for (TLine& column : columns)
                column.pop_back();
        }
    };
    place(place, 0);
    return found;
}

} // namespace cross::test
