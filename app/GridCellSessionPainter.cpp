#include "GridCellSessionPainter.h"

#include <QPainter>
#include <QRect>

#include <algorithm>
#include <optional>

namespace cross {

namespace {

void PaintFrame(QPainter& painter, const QRect& rect, const QColor& colour, int width) {
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), colour);
    painter.fillRect(QRect(rect.left(), rect.top(), width, rect.height()), colour);
    painter.fillRect(QRect(rect.right() - width + 1, rect.top(), width, rect.height()), colour);
}

} // namespace

TSessionCellPainter::TSessionCellPainter(const TGameSession& session, const TAppSwitches& switches)
    : Session_(session), Cells_(session.State(), switches) {}

void TSessionCellPainter::Paint(QPainter& painter, int col, int row, const QRect& rect) {
    Cells_.Paint(painter, col, row, rect);
    const int d = Session_.State().ClueDepth;
    PaintCheckMark(painter, col - d, row - d, rect);
    PaintPlayMarks(painter, col - d, row - d, rect);
}

void TSessionCellPainter::PaintCheckMark(QPainter& painter, int x, int y, const QRect& rect) const {
    if (const std::optional<std::uint8_t> code = Session_.ProposedCode(x, y)) {
        PaintProposedChange(painter, rect, *code != 0);
        return;
    }
    if (!Session_.CheckDiffers(x, y))
        return;
    painter.fillRect(rect, QColor(255, 0, 0, 90));
    PaintFrame(painter, rect, QColor(220, 0, 0), std::max(1, rect.width() / 8));
}

void TSessionCellPainter::PaintPlayMarks(QPainter& painter, int x, int y, const QRect& rect) const {
    if (x < 0 || y < 0)
        return; // clue cells
    const TBoardPoint cell{x, y};
    const int width = std::max(2, rect.width() / 8);
    if (cell == Session_.HintCell()) {
        // A wide frame; a wrong mark is tinted red as well.
        const bool mistake = Session_.HintIsMistake();
        if (mistake)
            painter.fillRect(rect, QColor(255, 0, 0, 110));
        PaintFrame(painter, rect, mistake ? QColor(200, 0, 0) : QColor(255, 130, 0), std::max(3, rect.width() / 5));
    }
    if (Session_.CursorShown() && cell == Session_.CursorCell()) {
        // Black and white, so that it shows on every cell colour.
        PaintFrame(painter, rect, Qt::black, width);
        PaintFrame(painter, rect.adjusted(width, width, -width, -width), Qt::white, 1);
    }
}

} // namespace cross
