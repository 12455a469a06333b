// The verdict of a search: line logic at the root, a second solution next to the picture when the
// clues came with one, then depth-first search over branch cells until two solutions are known or
// none is left, handing over to the SAT solver past its budget.

#include "GridSearch.h"
#include "MaskSearch.h"

#include <algorithm>
#include <array>
#include <limits>

namespace cross::solver {

TSolveVerdict TGridSearch::Decide() {
    if (!InkTotalsAgree(Clues_))
        return TSolveVerdict::NoSolution;
    TGrid grid;
    grid.Cells = CellCodesOf(Clues_);
    grid.Decided = std::size_t(std::count_if(grid.Cells.begin(), grid.Cells.end(), IsDecided));
    for (std::size_t line = 0; line < Width_ + Height_; ++line)
        Enqueue(line);
    if (!Propagate(grid))
        return TSolveVerdict::NoSolution;
    if (grid.Complete()) {
        Record(grid);
        return TSolveVerdict::UniqueByLines;
    }
    if (SecondBesidePicture(Clues_))
        return TSolveVerdict::Several;
    LimitSearch(Clues_, ProbeBudget);
    try {
        Node(grid);
    } catch (const TOutOfBudget&) {
        return FinishBySat(Clues_, grid.Cells);
    }
    return VerdictOfSearch();
}

void TGridSearch::Node(TGrid& grid) {
    const std::size_t pivot = Probe(grid);
    if (pivot >= grid.size() || Enough())
        return;
    // The value of the first solution known goes first, as in the mask search.
    const TCellSet values = grid.Cells[pivot];
    std::array<TCellSet, 16> order{};
    std::size_t count = 0;
    TCellSet known = 0;
    if (!Solutions_.empty())
        known = TCellSet(CodeBit(Solutions_[0].GetCell(std::int32_t(pivot % Width_), std::int32_t(pivot / Width_))) & values);
    if (known != 0)
        order[count++] = known;
    for (TCellSet rest = TCellSet(values & ~known); rest != 0; rest &= TCellSet(rest - 1))
        order[count++] = TCellSet(rest & -rest);
    for (std::size_t i = 0; i < count; ++i) {
        CountBranch();
        TGrid child = grid;
        Narrow(child, pivot, order[i]);
        if (!Propagate(child))
            continue;
        if (child.Complete())
            Record(child);
        else
            Node(child);
        if (Enough())
            return;
    }
}

template <std::size_t Words>
TSolveVerdict TMaskSearch<Words>::Decide() {
    if (!InkTotalsAgree(Clues_))
        return TSolveVerdict::NoSolution;
    TBoard board;
    const TBits allRows = TBits::Low(Height_);
    const TBits allColumns = TBits::Low(Width_);
    for (std::size_t x = 0; x < Width_; ++x)
        board.CanEmpty[x] = board.CanInk[x] = allRows;
    for (std::size_t y = 0; y < Height_; ++y)
        board.CanEmpty[Width_ + y] = board.CanInk[Width_ + y] = allColumns;
    board.DirtyColumns = allColumns;
    board.DirtyRows = allRows;
    board.Open = Width_ * Height_;
    if (!Propagate(board))
        return TSolveVerdict::NoSolution;
    if (board.Open == 0) {
        Record(board);
        return TSolveVerdict::UniqueByLines;
    }
    if (SecondBesidePicture(Clues_))
        return TSolveVerdict::Several;
    if (WithSat_)
        LimitSearch(Clues_, std::numeric_limits<std::int64_t>::max());
    Root_ = &board;
    try {
        SearchInRuns(board);
    } catch (const TDecidedBeside&) {
    }
    return VerdictOfSearch();
}

template <std::size_t Words>
void TMaskSearch<Words>::Node(TBoard& board, std::size_t depth) {
    if (Levels_.size() <= depth)
        Levels_.push_back(std::make_unique<TLevel>());
    TLevel& level = *Levels_[depth];
    if (!Probe(board, level) || Enough())
        return;
    // Before the first solution is known, the value whose trial decided fewer cells goes first, as
    // the more open board is the likelier to hold a solution. Once one is known (the picture the clues
    // came with, or the first found), its value goes first: the search runs down to it at once and
    // then backs up from it, so the solutions that differ from it only in the cells decided last are
    // met first. A restarting search turns some of the first orders round. Other orders measured only
    // moved the heavy tail (docs/solver.md).
    TBoard* first = &level.Ink;
    TBoard* second = &level.Empty;
    if (!Solutions_.empty()) {
        if (Solutions_[0].GetCell(std::int32_t(level.Cell % Width_), std::int32_t(level.Cell / Width_)) == 0)
            std::swap(first, second);
    } else if ((second->Open > first->Open) != TurnValues()) {
        std::swap(first, second);
    }
    // The probe marks of this node, for the second branch to start from, while the path's copies
    // stay within their bound; deeper, the second branch tries every cell again.
    const bool keepMarks = (depth + 1) * MarksBytes() <= ProbeMarkBytes();
    if (keepMarks)
        level.Marks = Marks_;
    for (TBoard* child : {first, second}) {
        CountSharedBranch(Clues_, [this] { return Known(*Root_); });
        CountRunBranch();
        if (child == second && keepMarks)
            Marks_ = level.Marks;
        else if (child == second)
            ForgetProbes();
        NoteChanges(board, *child);
        if (child->Open == 0)
            Record(*child);
        else
            Node(*child, depth + 1);
        if (Enough())
            return;
    }
}

namespace {

// The n-th length of the restart sequence 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, 1, 1, 2, 4, 8, ... (n from 1):
// whatever run length a puzzle needs, the runs before one of that length reach together only a small
// multiple of it, and the lengths grow without end, so a puzzle with no solution or only one is
// searched to its end at last.
std::int64_t RestartLength(std::uint64_t n) {
    for (;;) {
        std::uint64_t k = 1;
        while (((std::uint64_t(1) << k) - 1) < n)
            ++k;
        if (n == (std::uint64_t(1) << k) - 1)
            return std::int64_t(1) << (k - 1);
        n -= (std::uint64_t(1) << (k - 1)) - 1;
    }
}

} // namespace

template <std::size_t Words>
void TMaskSearch<Words>::StartRun(std::size_t run) {
    RunBranches_ = 0;
    RunLimit_ = RunBranchUnit_ * RestartLength(run + 1);
    Random_.seed(0x9E3779B97F4A7C15ull * (run + 1) + RunSeed_);
    std::uniform_real_distribution<double> factor(1.0, RunScoreSpread);
    Weight_.resize(Width_ * Height_);
    for (double& weight : Weight_)
        weight = factor(Random_);
}

template <std::size_t Words>
void TMaskSearch<Words>::SearchInRuns(TBoard& root) {
    if (Style_ == TSearchStyle::Plain || !Solutions_.empty()) {
        Node(root, 0);
        return;
    }
    for (std::size_t run = 0;; ++run) {
        if (OtherFoundFirst()) {
            // The run that takes another worker's solution is the plain search guided by it, which
            // goes on to its end.
            for (TMainBoard& solution : Shared_->Solutions())
                AddSolution(std::move(solution));
            Weight_.clear();
            RunLimit_ = std::numeric_limits<std::int64_t>::max();
            if (!Enough())
                Node(root, 0);
            return;
        }
        StartRun(run);
        try {
            Node(root, 0);
            return;
        } catch (const TRestart&) {
        }
        // The root keeps what its probing learned; its probe marks are as they were after it.
        if (Levels_[0]->Marks.LineChanged.empty())
            ForgetProbes();
        else
            Marks_ = Levels_[0]->Marks;
    }
}

template TSolveVerdict TMaskSearch<1>::Decide();
template TSolveVerdict TMaskSearch<2>::Decide();

std::size_t MaskSearchWords(const TPuzzleClues& clues) {
    if (!TMaskSearch<2>::Fits(clues))
        return 0;
    return std::max(clues.Width, clues.Height) <= std::int32_t(TMaskSearch<1>::MostLines) ? 1 : 2;
}

} // namespace cross::solver
