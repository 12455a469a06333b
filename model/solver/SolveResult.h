#pragma once
// What a check of a whole puzzle answers, whichever search gives the answer.

#include "MainBoard.h"
#include "SolveBounds.h"

#include <cstdint>
#include <vector>

namespace cross {

enum class TSolveVerdict {
    NoSolution,
    UniqueByLines,  // line solving alone decides every cell
    UniqueBySearch, // one solution, but only probing or search gets there
    Several,
    Undecided, // the deadline or the memory bound came first
    Cancelled,
};

struct TSolveResult {
    TSolveVerdict Verdict = TSolveVerdict::Cancelled;
    TUndecidedReason Why = TUndecidedReason::None; // Undecided: which bound ended the check
    // NoSolution, Undecided, Cancelled: none. Unique: the solution. Several: two different solutions. Cells hold
    // 0 for empty and the run codes for ink.
    std::vector<TMainBoard> Solutions;
    std::int64_t Branches = 0; // search nodes beyond the root: 0 when no guess was needed
    std::int64_t Probes = 0;
};

} // namespace cross
