#pragma once
// Which lines of the player's board are finished: a column or row whose filled runs are exactly its
// clue, in order and, on a coloured puzzle, in their colours. The puzzle state carries one; the
// cell-change path (CellChanges.h) keeps it up to date after every change, undo, redo and derivation
// of the clues. In the editor no line counts as finished: its clues are the drawing's own.

#include "InfoLines.h"
#include "MainBoard.h"

#include <cstdint>
#include <vector>

namespace cross {

// What the check reads: the player's board and the clue grids beside it, the puzzle's size (the board
// may be larger or smaller than the size says), and the two switches that decide what counts. The
// puzzle state reads as one of these, so the check needs nothing else of it.
struct TBoardLines {
    const TMainBoard& Board;
    const TInfoLines& ColumnClues; // (board column, clue row)
    const TInfoLines& RowClues;    // (clue column, board row)
    std::int32_t Width;
    std::int32_t Height;
    bool Editor;
    bool Coloured;
};

class TFinishedLines {
public:
    // Every line of the board again.
    void CheckAll(const TBoardLines& lines);
    // Column x or row y again; one outside the board is left alone.
    void CheckColumn(const TBoardLines& lines, std::int32_t x);
    void CheckRow(const TBoardLines& lines, std::int32_t y);

    // False outside the lines last checked.
    bool Column(std::int32_t x) const { return Flag(Columns_, x); }
    bool Row(std::int32_t y) const { return Flag(Rows_, y); }

    // The board size the flags were last made for.
    std::int32_t Width() const { return std::int32_t(Columns_.size()); }
    std::int32_t Height() const { return std::int32_t(Rows_.size()); }

    bool operator==(const TFinishedLines& other) const = default;

private:
    static bool Flag(const std::vector<std::uint8_t>& flags, std::int32_t i) {
        return i >= 0 && std::size_t(i) < flags.size() && flags[std::size_t(i)] != 0;
    }

    std::vector<std::uint8_t> Columns_;
    std::vector<std::uint8_t> Rows_;
};

} // namespace cross
