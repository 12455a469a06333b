#include "PuzzleRating.h"

#include "CellCodes.h"
#include "Difficulty.h"
#include "PuzzleClues.h"

#include <algorithm>
#include <deque>
#include <limits>

namespace cross {

namespace {

// A board of cell sets with line logic over it: lines whose cells changed wait in a queue, in the
// order they changed, so that the result and the work done depend on the clues alone.
class TLogicBoard {
public:
    TLogicBoard(const TPuzzleClues& clues, TSolveWatch& watch)
        : Clues_(clues), Width_(std::size_t(clues.Width)), Height_(std::size_t(clues.Height)), Watch_(watch),
          Queued_(Width_ + Height_, 0) {}

    std::vector<TCellSet> Cells;

    void QueueAll() {
        for (std::size_t line = 0; line < Width_ + Height_; ++line)
            Queue(line);
    }
    void QueueCell(std::size_t index) {
        Queue(index % Width_);
        Queue(Width_ + index / Width_);
    }
    void Narrow(std::size_t index, TCellSet values) {
        if (Cells[index] == values)
            return;
        Cells[index] = values;
        QueueCell(index);
    }

    // False when some line has no placement left (the queue is then empty again).
    bool Propagate() {
        while (!Queue_.empty()) {
            Watch_.Tick();
            const std::size_t line = Queue_.front();
            Queue_.pop_front();
            Queued_[line] = 0;
            const TGridLine cells = GridLineOf(line, Width_, Height_);
            Line_.resize(cells.Length);
            for (std::size_t i = 0; i < cells.Length; ++i)
                Line_[i] = Cells[cells.Cell(i)];
            if (!Solver_.Solve(ClueOfLine(Clues_, line, Width_), Line_.data(), cells.Length)) {
                ClearQueue();
                return false;
            }
            for (std::size_t i = 0; i < cells.Length; ++i)
                Narrow(cells.Cell(i), Line_[i]);
        }
        return true;
    }

    std::int64_t OpenCells() const {
        return std::count_if(Cells.begin(), Cells.end(), [](TCellSet set) { return !IsDecided(set); });
    }

private:
    void Queue(std::size_t line) {
        if (Queued_[line])
            return;
        Queued_[line] = 1;
        Queue_.push_back(line);
    }
    void ClearQueue() {
        for (const std::size_t line : Queue_)
            Queued_[line] = 0;
        Queue_.clear();
    }

    const TPuzzleClues& Clues_;
    std::size_t Width_;
    std::size_t Height_;
    TSolveWatch& Watch_;
    TLineSolver Solver_;
    std::deque<std::size_t> Queue_;
    std::vector<std::uint8_t> Queued_;
    std::vector<TCellSet> Line_;
};

// Probing: each value of each open cell, row by row, is tried with line logic on a copy; a value
// whose trial fails is taken from the cell. Rounds go on until one teaches nothing. False when the
// board itself turns out to have no solution.
bool Probe(TLogicBoard& board, std::int64_t& probes) {
    TLogicBoard trial = board;
    for (bool learned = true; learned;) {
        learned = false;
        for (std::size_t index = 0; index < board.Cells.size(); ++index) {
            const TCellSet open = board.Cells[index];
            if (IsDecided(open))
                continue;
            for (TCellSet rest = open; rest != 0; rest &= TCellSet(rest - 1)) {
                const TCellSet value = TCellSet(rest & -rest);
                if ((board.Cells[index] & value) == 0 || IsDecided(board.Cells[index]))
                    continue;
                trial.Cells = board.Cells;
                trial.Narrow(index, value);
                if (trial.Propagate())
                    continue;
                ++probes;
                learned = true;
                board.Narrow(index, TCellSet(board.Cells[index] & ~value));
                if (!board.Propagate())
                    return false;
            }
        }
    }
    return true;
}

} // namespace

TLogicOutcome SolveByLogic(const TPuzzleClues& clues, bool withProbing, const TSolveLimits& limits) {
    TLogicOutcome outcome;
    TSolveWatch watch(limits, std::int64_t(clues.Width) * clues.Height);
    TLogicBoard board(clues, watch);
    board.Cells = CellCodesOf(clues);
    board.QueueAll();
    bool consistent = board.Propagate();
    if (consistent && withProbing && board.OpenCells() > 0)
        consistent = Probe(board, outcome.Probes);
    outcome.OpenCells = board.OpenCells();
    if (!consistent || std::find(board.Cells.begin(), board.Cells.end(), TCellSet(0)) != board.Cells.end())
        outcome.Verdict = TSolveVerdict::NoSolution;
    else if (outcome.OpenCells > 0)
        outcome.Verdict = TSolveVerdict::Undecided;
    else
        outcome.Verdict = outcome.Probes == 0 ? TSolveVerdict::UniqueByLines : TSolveVerdict::UniqueBySearch;
    outcome.Cells = std::move(board.Cells);
    return outcome;
}

TPuzzleRating RatingOf(TRatingMethod method, std::int64_t probes, std::int64_t branches, std::int64_t cells) {
    TPuzzleRating rating;
    rating.Method = method;
    rating.Probes = probes;
    rating.Branches = branches;
    switch (method) {
    case TRatingMethod::Lines:
        rating.Difficulty = 0;
        rating.Score = 0;
        break;
    case TRatingMethod::Probing:
        rating.Difficulty = probes <= RatingMediumMostProbes(cells) ? 1 : 2;
        rating.Score = probes;
        break;
    case TRatingMethod::Search:
        rating.Difficulty = DifficultyCount - 1;
        rating.Score = RatingSearchBase + branches;
        break;
    }
    return rating;
}

std::optional<TPuzzleRating> RateUniquePuzzle(const TPuzzleClues& clues, const TMainBoard& solution,
                                              const TSolveLimits& limits) {
    const std::int64_t cells = std::int64_t(clues.Width) * clues.Height;
    try {
        const TLogicOutcome logic = SolveByLogic(clues, true, limits);
        if (logic.Verdict == TSolveVerdict::UniqueByLines)
            return RatingOf(TRatingMethod::Lines, 0, 0, cells);
        if (logic.Verdict == TSolveVerdict::UniqueBySearch)
            return RatingOf(TRatingMethod::Probing, logic.Probes, 0, cells);
    } catch (const TSolveCancelled&) {
        return std::nullopt;
    } catch (const TSolveUndecided&) {
        return std::nullopt;
    }
    // With the solution as the picture the check runs one search on this thread; the SAT solver,
    // and with it any race, comes in only past the branches that are counted.
    TPuzzleClues known = clues;
    known.Picture = solution;
    const TSolveResult search = SolvePuzzle(known, limits, RatingMostBranches);
    if (search.Verdict != TSolveVerdict::UniqueBySearch && search.Verdict != TSolveVerdict::UniqueByLines)
        return std::nullopt;
    return RatingOf(TRatingMethod::Search, 0, std::min(search.Branches, RatingMostBranches), cells);
}

TCheckedRating CheckAndRate(const TPuzzleClues& clues, const TSolveLimits& limits) {
    TCheckedRating checked;
    checked.Check = SolvePuzzle(clues, limits);
    if ((checked.Check.Verdict == TSolveVerdict::UniqueByLines || checked.Check.Verdict == TSolveVerdict::UniqueBySearch) &&
        !checked.Check.Solutions.empty()) {
        TSolveLimits rateLimits = limits;
        rateLimits.Progress = nullptr;
        checked.Rating = RateUniquePuzzle(clues, checked.Check.Solutions[0], rateLimits);
    }
    return checked;
}

} // namespace cross
