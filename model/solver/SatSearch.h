#pragma once
// Finds solutions of a whole puzzle with a clause-learning SAT solver. Depth-first search meets
// puzzles, mostly random pictures with many solutions, whose partial pictures fail only late, and can
// wander below one early choice for minutes; the SAT solver learns from every dead end a clause that
// rules out all dead ends of its kind and settles such a puzzle in a second or so.

#include "LineSolver.h"
#include "MainBoard.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <stop_token>
#include <vector>

namespace cross {

struct TPuzzleClues;
class TSolveWatch;

enum class TSatOutcome {
    Enough,    // found holds wanted solutions
    Exhausted, // the clues allow no solution beyond those in found
    Cancelled,
    Paused,    // a session's slice ended first
};

// Whether the clauses of clues stay small enough to build: a line costs about runs x free cells.
bool SatSearchSuits(const TPuzzleClues& clues);
// About how many bytes the SAT solver holds for the clauses of clues before it has learned anything.
std::size_t SatClauseBytes(const TPuzzleClues& clues);

// Adds solutions of clues that are not yet in found until found holds wanted of them. known: the
// values each cell (row by row) may still take, or empty when nothing is known; only solutions
// within them are looked for. Cells of a solution hold 0 for empty and the run codes for ink.
TSatOutcome FindSolutionsBySat(const TPuzzleClues& clues, const std::vector<TCellSet>& known,
                               std::vector<TMainBoard>& found, std::size_t wanted, std::stop_token stop = {});
// The same within a check's watch, which it asks between lines of the encoding and between steps of
// the SAT solver: a stop request throws TSolveCancelled, the deadline and the memory bound throw
// TSolveUndecided.
TSatOutcome FindSolutionsBySat(const TPuzzleClues& clues, const std::vector<TCellSet>& known,
                               std::vector<TMainBoard>& found, std::size_t wanted, TSolveWatch& watch);

// A SAT search that runs in slices beside another search: the clauses are built once, and every slice
// goes on with what the solver learned in the slices before.
class TSatSession {
public:
    // known as for FindSolutionsBySat. Builds the clauses; the watch's ends throw as there.
    TSatSession(const TPuzzleClues& clues, const std::vector<TCellSet>& known, TSolveWatch& watch);
    ~TSatSession();

    // Excludes the solutions in found it has not seen yet, then adds solutions until found holds
    // wanted (Enough), the clues allow no other (Exhausted), or the slice is over (Paused).
    TSatOutcome Run(std::vector<TMainBoard>& found, std::size_t wanted, std::chrono::steady_clock::duration slice);

private:
    struct TState;
    std::unique_ptr<TState> State_;
};

} // namespace cross
