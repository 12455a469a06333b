// Line logic to a fixed point: each line whose cells changed is solved again, and what it decides
// reaches the lines that cross it.

#include "GridSearch.h"
#include "MaskSearch.h"
#include "PuzzleClues.h"

#include <bit>

namespace cross::solver {

bool TGridSearch::Propagate(TGrid& grid) {
    while (Head_ < Queue_.size()) {
        Tick(grid.size() - grid.Decided);
        const std::size_t line = Queue_[Head_++];
        Queued_[line] = 0;
        const TGridLine cells = GridLineOf(line, Width_, Height_);
        Line_.resize(cells.Length);
        for (std::size_t i = 0; i < cells.Length; ++i)
            Line_[i] = grid.Cells[cells.Cell(i)];
        if (!Lines_.Solve(ClueOfLine(Clues_, line, Width_), Line_.data(), cells.Length)) {
            ClearQueue();
            return false;
        }
        for (std::size_t i = 0; i < cells.Length; ++i)
            if (grid.Cells[cells.Cell(i)] != Line_[i])
                Narrow(grid, cells.Cell(i), Line_[i]);
    }
    ClearQueue();
    return true;
}

template <std::size_t Words>
bool TMaskSearch<Words>::Propagate(TBoard& board) {
    Tick(board.Open);
    // Solving a row changes only columns and the other way round, so the rows to solve are as they will
    // be read when their turn comes: the cache entries of all of them are fetched at once.
    auto prefetch = [&](const TBits& lines, std::size_t first) {
        lines.ForEach([&](std::size_t i) { Cache_.Prefetch(first + i, board.CanEmpty[first + i], board.CanInk[first + i]); });
    };
    while ((board.DirtyColumns | board.DirtyRows).Any()) {
        prefetch(board.DirtyRows, Width_);
        while (board.DirtyRows.Any()) {
            const std::size_t y = board.DirtyRows.PopLowest();
            Solved_.Rows.Set(y);
            if (!SolveLine(board, Width_ + y, Clues_.Rows[y], Width_, 0, board.DirtyColumns))
                return false;
        }
        prefetch(board.DirtyColumns, 0);
        while (board.DirtyColumns.Any()) {
            const std::size_t x = board.DirtyColumns.PopLowest();
            Solved_.Columns.Set(x);
            if (!SolveLine(board, x, Clues_.Columns[x], Height_, Width_, board.DirtyRows))
                return false;
        }
    }
    return true;
}

template <std::size_t Words>
bool TMaskSearch<Words>::SolveLine(TBoard& board, std::size_t line, const TLineClue& clue, std::size_t length,
                                   std::size_t crossing, TBits& dirtyCrossing) {
    TBits canEmpty = board.CanEmpty[line];
    TBits canInk = board.CanInk[line];
    if (!Cache_.Solve(line, clue, length, canEmpty, canInk))
        return false;
    const TBits changed = (canEmpty ^ board.CanEmpty[line]) | (canInk ^ board.CanInk[line]);
    if (!changed.Any())
        return true;
    // The cells open after are open before too.
    board.Open -= (board.CanEmpty[line] & board.CanInk[line] & ~(canEmpty & canInk)).Count();
    board.CanEmpty[line] = canEmpty;
    board.CanInk[line] = canInk;
    dirtyCrossing |= changed;
    const std::size_t position = line < Width_ ? line : line - Width_;
    if (line < Width_) {
        Changed_.Columns.Set(position);
        Changed_.Rows |= changed;
    } else {
        Changed_.Rows.Set(position);
        Changed_.Columns |= changed;
    }
    // A changed cell lost the one value or the other: two loops with no test inside.
    (changed & ~canEmpty).ForEach([&](std::size_t i) { board.CanEmpty[crossing + i].Reset(position); });
    (changed & ~canInk).ForEach([&](std::size_t i) { board.CanInk[crossing + i].Reset(position); });
    return true;
}

template bool TMaskSearch<1>::Propagate(TBoard&);
template bool TMaskSearch<2>::Propagate(TBoard&);

} // namespace cross::solver
