#pragma once
// Paints one cell of the main grid from the puzzle state: corner, column clues, row clues or board,
// then the separators of every fifth board line.

#include "AppSwitches.h"
#include "PuzzleState.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QRect>

class QPainter;

namespace cross {

QColor ToQColor(TColor colour);

class TGridCellPainter {
public:
    TGridCellPainter(const TPuzzleState& state, const TAppSwitches& switches);

    // Cell (col, row) of the grid into rect, whose right and bottom edges are exclusive.
    void Paint(QPainter& painter, int col, int row, const QRect& rect);

private:
    const TPuzzleState& State_;
    const TAppSwitches& Switches_;
};

} // namespace cross
