#pragma once
// Finds solutions of a whole puzzle with a clause-learning SAT solver. Depth-first search meets
// puzzles, mostly random pictures with many solutions, whose partial pictures fail only late, and can
// wander below one early choice for minutes; the SAT solver learns from every dead end a clause that
// rules out all dead ends of its kind and settles such a puzzle in a second or so.

#include "LineSolver.h"
#include "MainBoard.h"
#include "SolveBounds.h"

#include <atomic>
#include <cstddef>
#include <stop_token>
#include <thread>
#include <vector>

namespace cross {

struct TPuzzleClues;
namespace solver {
class TSharedSolutions;
}

enum class TSatOutcome {
    Enough,    // found holds wanted solutions
    Exhausted, // the clues allow no solution beyond those in found
    Cancelled,
};

// Whether the clauses of clues stay small enough to build: a line costs about runs x free cells.
bool SatSearchSuits(const TPuzzleClues& clues);
// About how many bytes the SAT solver holds for the clauses of clues before it has learned anything.
std::size_t SatClauseBytes(const TPuzzleClues& clues);

// Which value the SAT solver tries first for a cell it has learned nothing of. Two solvers that
// differ in it alone part ways at once and take very different times on the same puzzle.
enum class TSatLean {
    Ink,
    Empty,
};

// Adds solutions of clues that are not yet in found until found holds wanted of them. known: the
// values each cell (row by row) may still take, or empty when nothing is known; only solutions
// within them are looked for. Cells of a solution hold 0 for empty and the run codes for ink.
TSatOutcome FindSolutionsBySat(const TPuzzleClues& clues, const std::vector<TCellSet>& known,
                               std::vector<TMainBoard>& found, std::size_t wanted, std::stop_token stop = {});
// The same within a check's watch, which it asks between lines of the encoding and between steps of
// the SAT solver: a stop request throws TSolveCancelled, the deadline and the memory bound throw
// TSolveUndecided. With shared, every solution found is handed to the check's other workers, and
// once two different ones are known between them, found holds those two and the outcome is Enough.
TSatOutcome FindSolutionsBySat(const TPuzzleClues& clues, const std::vector<TCellSet>& known,
                               std::vector<TMainBoard>& found, std::size_t wanted, TSolveWatch& watch,
                               TSatLean lean = TSatLean::Ink, solver::TSharedSolutions* shared = nullptr);

// The SAT solver on a thread of its own beside a search of the same puzzle: whichever of the two
// decides first gives the verdict, and the other stops. Depth-first search and the SAT solver fail on
// different puzzles, often by far, so the pair costs about what the better of them needs.
class TSatBeside {
public:
    // Starts at once. clues must outlive this. found: the solutions the search knows already. The
    // thread keeps to the stop request, deadline and memory bound of limits (it reports no
    // progress), and stops when this is destroyed. shared: as for FindSolutionsBySat; it must
    // outlive this.
    TSatBeside(const TPuzzleClues& clues, std::vector<TCellSet> known, std::vector<TMainBoard> found,
               const TSolveLimits& limits, TSatLean lean = TSatLean::Ink, solver::TSharedSolutions* shared = nullptr);
    ~TSatBeside();

    // True once the SAT solver has decided: Solutions() then holds every solution within known, up
    // to two, the ones it was given first.
    bool Decided() const { return Decided_.load(std::memory_order_acquire); }
    const std::vector<TMainBoard>& Solutions() const { return Solutions_; }
    // The bound of the check that ended the SAT solver undecided, or None. Its memory is given back
    // as it ends, so the search beside it need not see the bound passed itself: it must end there.
    TUndecidedReason EndedBy() const { return EndedBy_.load(std::memory_order_acquire); }

private:
    std::atomic<bool> Decided_{false};
    std::atomic<TUndecidedReason> EndedBy_{TUndecidedReason::None};
    std::vector<TMainBoard> Solutions_;
    std::jthread Thread_; // last: it starts once the rest exists
};

} // namespace cross
