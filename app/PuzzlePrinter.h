#pragma once
// The puzzle as a blank form on paper: a centred title block, then the whole grid ruled with thin
// and thick lines, the clue numbers in the clue areas and the board left empty. All positions are
// in the device's pixels; everything is black.

#include <QFont>
#include <QPoint>
#include <QString>

#include <vector>

class QPainter;
class QPaintDevice;
class QPrinter;

namespace cross {

struct TPuzzleState;

struct TPrintedLine {
    QPoint From;
    QPoint To;
    int PenWidth = 1;
};

struct TPrintedText {
    QPoint TopLeft;
    QString Text;
};

struct TPuzzleFormLayout {
    QFont Font;
    int CellEdge = 0; // the width of "000" in Font on the device
    std::vector<TPrintedLine> Lines;
    std::vector<TPrintedText> Texts;
};

// Everything the form shows, measured for device. Reads the names, the board size, the depth and
// the clue numbers only. Throws the range error when a clue grid is smaller than the board needs.
TPuzzleFormLayout LayoutPuzzleForm(const TPuzzleState& state, QPaintDevice& device);

// Draws layout with painter, which is active on the device the layout was measured for.
void DrawPuzzleForm(QPainter& painter, const TPuzzleFormLayout& layout);

// One document on printer, titled by its caller. Everything is measured before the document
// begins; a document that was begun and cannot be finished is aborted. Failures throw CrossError.
void PrintPuzzleForm(QPrinter& printer, const TPuzzleState& state);

} // namespace cross
