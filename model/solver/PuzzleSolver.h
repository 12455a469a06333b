#pragma once
// Decides a whole nonogram from its clues: line solving to a fixed point, probing, then search,
// until it knows whether there is no solution, exactly one, or more than one.

#include "PuzzleClues.h"
#include "PuzzleState.h"
#include "SolveBounds.h"
#include "SolveResult.h"

#include <cstdint>
#include <stop_token>

namespace cross {

// The clues the window shows for the board: the clue grids of state, read up to the first empty
// item of each line. Run codes are the clues' colours in a coloured puzzle, else CellFilled. The
// picture is the one the clues are derived from (the editor's drawing, or the puzzle's picture).
TPuzzleClues CluesOfState(const TPuzzleState& state);

// Depth-first search decides most puzzles within this many branches. Past them a SAT solver, which
// learns from every dead end where depth-first search only backs out of it, starts on what probing
// learned at the root: beside the search of a board of one ink code up to 127 x 127 (the first to decide
// gives the verdict), in place of the search on other boards.
inline constexpr std::int64_t SearchBranchBudget = 500;

// limits: a stop request makes the solver return Cancelled soon, from whichever thread asks; the
// deadline and the memory bound make it return Undecided. branchBudget: the branches before the SAT
// solver starts (puzzles whose clauses would not fit the memory bound never use it).
TSolveResult SolvePuzzle(const TPuzzleClues& clues, const TSolveLimits& limits,
                         std::int64_t branchBudget = SearchBranchBudget);
TSolveResult SolvePuzzle(const TPuzzleClues& clues, std::stop_token stop = {},
                         std::int64_t branchBudget = SearchBranchBudget);

} // namespace cross
