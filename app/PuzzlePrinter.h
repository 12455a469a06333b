#pragma once
// The puzzle as a blank form on paper: a centred title block, then the grid ruled with thin and
// thick lines, the clue numbers in the clue areas and the board left empty. An ordinary puzzle is
// all black. A coloured one prints each number on its run's colour as the screen shows it, and
// the colours its clues use as a row of numbered swatches under the title.
//
// Sizes are physical, from the device's resolution: lines of about 0.2 mm and 0.6 mm; a cell as
// wide as "000" in 12-point Arial (about 7 mm), smaller when that makes the whole form fit the
// printable area, but never under 4 mm. A form that does not fit at 4 mm is split into pages,
// each with its part of the board and the clues of that part, numbered "Страница i из n".
// Positions are in the device's pixels within its printable area.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QPoint>
#include <QString>

#include <memory>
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
    bool Clue = false; // in the clue font, else in the title font
    QColor Colour = Qt::black;
};

// A filled square: a coloured clue, or a swatch of the palette row.
struct TPrintedCell {
    QRect Square;
    QColor Fill;
    bool Outlined = false; // a thin black edge of its own: the grid rules clue cells already
    bool Framed = false;   // a frame inside, for a colour that the paper would hide
    QColor Frame;
};

// One sheet: board columns FirstColumn .. FirstColumn + Columns - 1 and rows likewise, with the
// clues of exactly those columns and rows.
struct TPrintedPage {
    int FirstColumn = 0;
    int Columns = 0;
    int FirstRow = 0;
    int Rows = 0;
    QPoint GridTopLeft; // the outer corner of the clue areas
    std::vector<TPrintedCell> Cells;
    std::vector<TPrintedLine> Lines;
    std::vector<TPrintedText> Texts;
};

struct TPuzzleFormLayout {
    QFont Font;         // the title block and the page numbers: Arial, 12 points
    QFont ClueFont;     // the numbers: Arial, scaled with the cell
    int CellEdge = 0;   // device pixels
    int ThinPen = 1;    // device pixels
    int ThickPen = 4;   // device pixels
    int FramePen = 2;   // device pixels
    std::vector<TPrintedPage> Pages;
};

// The least cell edge in millimetres at which the numbers stay readable.
inline constexpr double MinPrintedCellMm = 4.0;
inline constexpr double ThinLineMm = 0.2;
inline constexpr double ThickLineMm = 0.6;
inline constexpr double FrameLineMm = 0.4;

// More pages than this are printed only when the user says so.
inline constexpr int PagesWithoutAsking = 20;
// The question asked before printing pages pages, with the words agreeing with the number.
QString PrintedPagesQuestion(int pages);

// Everything the form shows, measured for device. Reads the names, the board size, the depth and
// the clue numbers only. Throws the range error when a clue grid is smaller than the board needs.
TPuzzleFormLayout LayoutPuzzleForm(const TPuzzleState& state, QPaintDevice& device);

// Draws one page of layout with painter, which is active on the device the layout was measured for.
void DrawPuzzlePage(QPainter& painter, const TPuzzleFormLayout& layout, const TPrintedPage& page);

// Qt's PDF output into the file at path: an A4 sheet with margins of 10 mm, as a printer's
// printable area would leave, at a printer's resolution.
inline constexpr double PdfMarginMm = 10.0;
std::unique_ptr<QPrinter> MakePdfPrinter(const QString& path);

// One document on printer, titled by its caller, one sheet per page of layout, which was measured
// for printer. A document that was begun and cannot be finished is aborted. Failures throw
// CrossError.
void PrintPuzzleForm(QPrinter& printer, const TPuzzleFormLayout& layout);

} // namespace cross
