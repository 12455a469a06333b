#pragma once
// Paints one cell of the main grid as a game session has it: the puzzle's cell (TGridCellPainter),
// then what the session shows over it, the check's difference or a proposed change, the hint's frame
// and the keyboard's cursor. The session and the switches are read anew on every call.

#include "AppSwitches.h"
#include "GameSession.h"
#include "GridCellPainter.h"

class QPainter;
class QRect;

namespace cross {

class TSessionCellPainter {
public:
    TSessionCellPainter(const TGameSession& session, const TAppSwitches& switches);

    // Cell (col, row) of the grid into rect; like TGridCellPainter::Paint, no pixel outside rect.
    void Paint(QPainter& painter, int col, int row, const QRect& rect);
    void SetOuterSlotsOutOfView(int cols, int rows) { Cells_.SetOuterSlotsOutOfView(cols, rows); }

private:
    void PaintCheckMark(QPainter& painter, int x, int y, const QRect& rect) const;
    void PaintPlayMarks(QPainter& painter, int x, int y, const QRect& rect) const;

    const TGameSession& Session_;
    TGridCellPainter Cells_;
};

} // namespace cross
