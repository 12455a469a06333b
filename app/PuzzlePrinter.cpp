#include "PuzzlePrinter.h"

#include "CrossError.h"
#include "PuzzleState.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPrinter>

namespace cross {

namespace {

constexpr int kGridLeft = 20;
constexpr int kTitleTop = 10;
constexpr int kThinPen = 1;
constexpr int kThickPen = 4;

// Thick at the clue boundary and at every fifth board line after it, the far edge included.
int PenWidthAt(int line, int depth) {
    if (line == depth || (line > depth && (line - depth) % 5 == 0))
        return kThickPen;
    return kThinPen;
}

} // namespace

TPuzzleFormLayout LayoutPuzzleForm(const TPuzzleState& state, QPaintDevice& device) {
    TPuzzleFormLayout layout;
    layout.Font = QFont(QStringLiteral("Arial"));
    layout.Font.setPointSize(12);
    const QFontMetrics metrics(layout.Font, &device);
    const int pageWidth = device.width();

    int y = kTitleTop;
    const QString titles[3] = {QStringLiteral("ЯПОНСКИЙ КРОССВОРД"),
                               QStringLiteral("название: ") + QString::fromStdString(state.GameName),
                               QStringLiteral("Автор: ") + QString::fromStdString(state.GameAuthor)};
    for (const QString& title : titles) {
        layout.Texts.push_back({QPoint((pageWidth - metrics.horizontalAdvance(title)) / 2, y), title});
        const int height = metrics.height();
        y += height + height / 2;
    }

    const int s = metrics.horizontalAdvance(QStringLiteral("000"));
    layout.CellEdge = s;
    const int d = state.ClueDepth;
    const int w = state.BoardWidth();
    const int h = state.BoardHeight();
    for (int i = 0; i <= h + d; ++i)
        layout.Lines.push_back({QPoint(kGridLeft, y + i * s), QPoint(kGridLeft + (w + d) * s, y + i * s), PenWidthAt(i, d)});
    for (int i = 0; i <= w + d; ++i)
        layout.Lines.push_back({QPoint(kGridLeft + i * s, y), QPoint(kGridLeft + i * s, y + (h + d) * s), PenWidthAt(i, d)});

    auto addNumber = [&](std::int32_t number, int left, int top) {
        if (number == 0)
            return;
        const QString digits = QString::number(number);
        const int dx = (s - metrics.horizontalAdvance(digits)) / 2;
        const int dy = (s - metrics.height()) / 2;
        layout.Texts.push_back({QPoint(left + dx, top + dy), digits});
    };
    for (int j = 0; j < d; ++j)
        for (int i = 0; i < w; ++i)
            addNumber(state.ColumnClues.GetNumber(i, j), kGridLeft + d * s + i * s, y + j * s);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < d; ++i)
            addNumber(state.RowClues.GetNumber(i, j), kGridLeft + i * s, y + d * s + j * s);
    return layout;
}

void DrawPuzzleForm(QPainter& painter, const TPuzzleFormLayout& layout) {
    painter.setFont(layout.Font);
    const int ascent = painter.fontMetrics().ascent();
    for (const TPrintedLine& line : layout.Lines) {
        painter.setPen(QPen(Qt::black, line.PenWidth));
        painter.drawLine(line.From, line.To);
    }
    painter.setPen(QPen(Qt::black));
    for (const TPrintedText& text : layout.Texts)
        painter.drawText(text.TopLeft + QPoint(0, ascent), text.Text);
}

void PrintPuzzleForm(QPrinter& printer, const TPuzzleState& state) {
    const TPuzzleFormLayout layout = LayoutPuzzleForm(state, printer);
    QPainter painter;
    if (!painter.begin(&printer))
        throw CrossError("Не удалось начать печать на принтере.");
    try {
        DrawPuzzleForm(painter, layout);
    } catch (...) {
        printer.abort();
        painter.end();
        throw;
    }
    if (!painter.end())
        throw CrossError("Не удалось закончить печать на принтере.");
}

} // namespace cross
