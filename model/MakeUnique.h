#pragma once
// "Make it unique": a small set of cell changes after which a picture's puzzle has exactly one
// solution. Fewer changes beat more, changes at or beside the cells where two solutions differ beat
// changes elsewhere, and every other cell stays as drawn.

#include "MainBoard.h"
#include "SolveBounds.h"

#include <cstdint>
#include <vector>

namespace cross {

struct TCellChange {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::uint8_t Code = 0; // the cell's new code: 0 to clear it, an ink code to fill it
    bool operator==(const TCellChange&) const = default;
};

struct TUniqueProposal {
    bool Unique = false;              // false: the changes ran out (MakeUniqueMostChanges) first
    std::vector<TCellChange> Changes; // row by row; exactly the cells where Picture and the drawing differ
    TMainBoard Picture{1, 1};         // the drawing with the changes (ink codes and 0 only)
};

// The most cells a proposal changes before it gives up.
inline constexpr int MakeUniqueMostChanges = 200;

// picture: the drawing (ink codes are its colours; 0, 2 and 3 are empty). A drawing already unique
// gets no change. Throws TSolveCancelled when limits.Stop asks, TSolveUndecided when the deadline
// or the memory bound ends a check of the solver.
TUniqueProposal ProposeUniqueChanges(const TMainBoard& picture, const TSolveLimits& limits = {});

// The drawing with the proposal's changes applied.
TMainBoard ApplyCellChanges(const TMainBoard& picture, const std::vector<TCellChange>& changes);

} // namespace cross
