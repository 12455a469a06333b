#include "PaintStroke.h"

#include "ClueDerivation.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace cross {

namespace {

// Far beyond any board side, and small enough that the products below stay within 64 bits.
constexpr std::int64_t FarCell = std::int64_t(1) << 20;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { // b > 0
    return a / b - ((a % b != 0) && (a < 0));
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); } // b > 0

struct TSpan {
    std::int64_t First = 0, Last = -1; // empty when Last < First
};

// The cells of line `line` that the straight path from cell centre (a0, p0) to (a1, p1) crosses,
// by their coordinate along the line: a is the coordinate along it, p the one across it. Worked in
// half cells, where a cell c spans (2c - 1, 2c + 1) and its centre is 2c, so that every value
// compared is a whole number or an exact fraction.
TSpan CellsCrossedOnLine(std::int64_t a0, std::int64_t p0, std::int64_t a1, std::int64_t p1, std::int64_t line) {
    if (line < std::min(p0, p1) || line > std::max(p0, p1))
        return {};
    if (p0 == p1)
        return {std::min(a0, a1), std::max(a0, a1)};
    // Where the path is within the line's band: across from max(2 p_low, 2 line - 1) to
    // min(2 p_high, 2 line + 1); an end inside the band is the path's own end, a cell centre.
    const std::int64_t across = p1 - p0, along = a1 - a0;
    const std::int64_t low = std::max(2 * std::min(p0, p1), 2 * line - 1);
    const std::int64_t high = std::min(2 * std::max(p0, p1), 2 * line + 1);
    // Along the line at a value q across, times den > 0: 2 a0 + (q - 2 p0) * along / across.
    const std::int64_t sign = across > 0 ? 1 : -1;
    const std::int64_t den = across * sign;
    const auto alongAt = [&](std::int64_t q) { return (2 * a0 * across + (q - 2 * p0) * along) * sign; };
    const std::int64_t u = std::min(alongAt(low), alongAt(high));
    const std::int64_t v = std::max(alongAt(low), alongAt(high));
    // Cell c is crossed when (2c - 1, 2c + 1) meets (u, v) / den. Where the path leaves the band
    // exactly on a cell border it passes through a corner, and the cell beyond is not crossed; a
    // path's own end is a centre, never a border.
    return {FloorDiv(u - den, 2 * den) + 1, CeilDiv(v + den, 2 * den) - 1};
}

} // namespace

std::optional<TCellChangeResult> TPaintStroke::Press(TPuzzleState& state, TPressButton button, std::int32_t x,
                                                     std::int32_t y) {
    Active_ = false;
    std::optional<TCellChangeResult> result = PressCell(state, button, x, y);
    if (!result)
        return result;
    Active_ = true;
    Extended_ = false;
    Line_ = TLine::Undecided;
    Code_ = state.WorkBoard.GetCell(x, y);
    StartX_ = LastX_ = x;
    StartY_ = LastY_ = y;
    StepEnd_ = state.UndoHistory.Current();
    return result;
}

bool TPaintStroke::OwnsNewestStep(const TPuzzleState& state) const {
    return state.UndoHistory.Current() == StepEnd_ && state.UndoHistory.Last() == StepEnd_ &&
           StartX_ < state.BoardWidth() && StartY_ < state.BoardHeight();
}

bool TPaintStroke::OnLine(std::int32_t x, std::int32_t y) const {
    return (Line_ == TLine::Row && y == StartY_) || (Line_ == TLine::Column && x == StartX_);
}

TCellChangeResult TPaintStroke::MoveTo(TPuzzleState& state, std::int32_t x, std::int32_t y) {
    if (!Active_)
        return {};
    if (!OwnsNewestStep(state)) {
        Active_ = false;
        return {};
    }
    x = std::int32_t(std::clamp<std::int64_t>(x, -FarCell, FarCell));
    y = std::int32_t(std::clamp<std::int64_t>(y, -FarCell, FarCell));
    if (Line_ == TLine::Undecided) {
        const std::int32_t dx = x - StartX_;
        const std::int32_t dy = y - StartY_;
        if (dx == 0 && dy == 0)
            return {};
        Line_ = std::abs(dx) > std::abs(dy) ? TLine::Row : TLine::Column;
    }
    const bool row = Line_ == TLine::Row;
    const TSpan crossed = row ? CellsCrossedOnLine(LastX_, LastY_, x, y, StartY_)
                              : CellsCrossedOnLine(LastY_, LastX_, y, x, StartX_);
    LastX_ = x;
    LastY_ = y;
    const std::int64_t length = row ? state.BoardWidth() : state.BoardHeight();
    std::vector<TCellSetting> cells;
    for (std::int64_t i = std::max<std::int64_t>(crossed.First, 0); i <= std::min(crossed.Last, length - 1); ++i) {
        const std::int32_t cx = row ? std::int32_t(i) : StartX_;
        const std::int32_t cy = row ? StartY_ : std::int32_t(i);
        if (state.WorkBoard.GetCell(cx, cy) != Code_)
            cells.push_back({cx, cy, Code_});
    }
    if (cells.empty())
        return {};
    TCellChangeResult result = ChangeCellsInStep(state, cells);
    Extended_ = true;
    StepEnd_ = state.UndoHistory.Current();
    return result;
}

TCellChangeResult TPaintStroke::Finish(TPuzzleState& state) {
    TCellChangeResult result;
    if (Active_ && Extended_ && OwnsNewestStep(state))
        result.Solved = BoardMatchesPicture(state);
    Active_ = false;
    return result;
}

} // namespace cross
