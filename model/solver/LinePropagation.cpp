// Line logic to a fixed point: each line whose cells changed is solved again, and what it decides
// reaches the lines that cross it.

#include "GridSearch.h"
#include "MaskSearch.h"

#include <bit>

namespace cross::solver {

bool TGridSearch::Propagate(TGrid& grid) {
    while (Head_ < Queue_.size()) {
        Tick(grid.size() - grid.Decided);
        const std::size_t line = Queue_[Head_++];
        Queued_[line] = 0;
        const bool column = line < Width_;
        const std::size_t length = column ? Height_ : Width_;
        const std::size_t first = column ? line : (line - Width_) * Width_;
        const std::size_t step = column ? Width_ : 1;
        Line_.resize(length);
        for (std::size_t i = 0; i < length; ++i)
            Line_[i] = grid.Cells[first + i * step];
        const TLineClue& clue = column ? Clues_.Columns[line] : Clues_.Rows[line - Width_];
        if (!Lines_.Solve(clue, Line_.data(), length)) {
            ClearQueue();
            return false;
        }
        for (std::size_t i = 0; i < length; ++i)
            if (grid.Cells[first + i * step] != Line_[i])
                Narrow(grid, first + i * step, Line_[i]);
    }
    ClearQueue();
    return true;
}

bool TMaskSearch::Propagate(TBoard& board) {
    Tick(board.Open);
    while ((board.DirtyColumns | board.DirtyRows) != 0) {
        while (board.DirtyRows != 0) {
            const auto y = std::size_t(std::countr_zero(board.DirtyRows));
            board.DirtyRows &= board.DirtyRows - 1;
            Solved_.Rows |= std::uint64_t(1) << y;
            if (!SolveLine(board, Width_ + y, Clues_.Rows[y], Width_, 0, board.DirtyColumns))
                return false;
        }
        while (board.DirtyColumns != 0) {
            const auto x = std::size_t(std::countr_zero(board.DirtyColumns));
            board.DirtyColumns &= board.DirtyColumns - 1;
            Solved_.Columns |= std::uint64_t(1) << x;
            if (!SolveLine(board, x, Clues_.Columns[x], Height_, Width_, board.DirtyRows))
                return false;
        }
    }
    return true;
}

bool TMaskSearch::SolveLine(TBoard& board, std::size_t line, const TLineClue& clue, std::size_t length,
                            std::size_t crossing, std::uint64_t& dirtyCrossing) {
    std::uint64_t canEmpty = board.CanEmpty[line];
    std::uint64_t canInk = board.CanInk[line];
    if (!Cache_.Solve(line, clue, length, canEmpty, canInk))
        return false;
    std::uint64_t changed = (canEmpty ^ board.CanEmpty[line]) | (canInk ^ board.CanInk[line]);
    if (changed == 0)
        return true;
    board.Open -= std::size_t(std::popcount(board.CanEmpty[line] & board.CanInk[line]) -
                              std::popcount(canEmpty & canInk));
    board.CanEmpty[line] = canEmpty;
    board.CanInk[line] = canInk;
    dirtyCrossing |= changed;
    const std::size_t position = line < Width_ ? line : line - Width_;
    const std::uint64_t bit = std::uint64_t(1) << position;
    for (; changed != 0; changed &= changed - 1) {
        const auto i = std::size_t(std::countr_zero(changed));
        if (!((canEmpty >> i) & 1))
            board.CanEmpty[crossing + i] &= ~bit;
        if (!((canInk >> i) & 1))
            board.CanInk[crossing + i] &= ~bit;
    }
    return true;
}

} // namespace cross::solver
