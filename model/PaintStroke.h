#pragma once
// A stroke: a press on the board, then the pointer moved with the button held. The press does what
// a press does; the cells of the press cell's row or column that the pointer then passes over take
// the code the press gave, all of it one step of the history.

#include "CellChanges.h"
#include "CellMarking.h"
#include "PuzzleState.h"

#include <cstdint>
#include <optional>

namespace cross {

class TPaintStroke {
public:
    // The press on board cell (x, y), exactly as PressCell makes it. A press that wrote a code
    // begins a stroke with that cell and code; any stroke still going on ends first, unfinished.
    std::optional<TCellChangeResult> Press(TPuzzleState& state, TPressButton button, std::int32_t x, std::int32_t y);

    // The pointer is over cell (x, y), which may lie off the board (coordinates are taken within
    // +-2^20). The first move off the press cell fixes the stroke's line: its row when the move went
    // further sideways than up or down, else its column. The pointer is taken to have gone straight
    // from where the last move left it to (x, y), through every cell that this path crosses (a path
    // through the very corner of cells crosses neither of the two beside it): so a fast move that
    // the system reports in one jump still passes the cells between. Of those cells, the ones on the
    // stroke's line and on the board that do not yet hold the stroke's code get it, in the press's
    // step of the history; the pointer off the line paints nothing, and coming back paints only
    // from where it comes back. No solved test: Finish runs it.
    // Empty when nothing changed, no stroke is going on, or the history has moved since the press
    // (an undo while the button is held ends the stroke).
    TCellChangeResult MoveTo(TPuzzleState& state, std::int32_t x, std::int32_t y);

    // The button is released: the stroke ends. In play, when the stroke changed cells after its
    // press, the solved test runs once now (the press ran its own).
    TCellChangeResult Finish(TPuzzleState& state);

    enum class TLine : std::uint8_t { Undecided, Row, Column };

    bool Active() const { return Active_; }
    // The line the first move chose.
    TLine Line() const { return Line_; }
    // Cell (x, y) lies on the stroke's line (false before the line is chosen).
    bool OnLine(std::int32_t x, std::int32_t y) const;

private:
    bool OwnsNewestStep(const TPuzzleState& state) const;

    bool Active_ = false;
    bool Extended_ = false;
    TLine Line_ = TLine::Undecided;
    std::uint8_t Code_ = 0;
    std::int32_t StartX_ = 0, StartY_ = 0;
    // Where the last move left the pointer.
    std::int32_t LastX_ = 0, LastY_ = 0;
    // The history's newest record once the stroke's cells are in it.
    std::int32_t StepEnd_ = -1;
};

} // namespace cross
