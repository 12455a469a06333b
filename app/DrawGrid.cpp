#include "DrawGrid.h"

#include "GridCellSessionPainter.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>

namespace cross {

namespace {

// Exposed rectangles may start left of or above the viewport (a painter on a larger device).
int FloorDiv(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// How many whole cells (interior and line) fit in extent pixels; at least one, so a viewport narrower
// than a cell still scrolls cell by cell.
int WholeCellsIn(int extent, int pitch) { return std::max(1, (extent + 1) / pitch); }

constexpr QRgb SilverRgb = 0xC0C0C0;
constexpr QRgb GrayRgb = 0x808080;

} // namespace

TDrawGrid::TDrawGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // Every exposed pixel is painted by PaintArea, so Qt's own background fill would be wasted work.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Mouse-move reports the cell under the pointer with no button held, too.
    viewport()->setMouseTracking(true);
    // Keyboard play: the grid takes the focus from a click as well as from Tab.
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    UpdateScrollBars();
}

void TDrawGrid::ShowSession(const TGameSession& session, const TAppSwitches& switches) {
    // One painter for as long as the callback stands: its images of drawn cells serve every paint.
    auto painter = std::make_shared<TSessionCellPainter>(session, switches);
    // Columns and rows left out before cell (0, 0) are the clue area's outer slots out of view.
    SetDrawCell([this, painter](QPainter& p, int col, int row, const QRect& rect) {
        painter->SetOuterSlotsOutOfView(-LeadCols_, -LeadRows_);
        painter->Paint(p, col, row, rect);
    });
    viewport()->update();
}

void TDrawGrid::SetColCount(int count) {
    ColCount_ = std::max(0, count);
    UpdateScrollBars();
    updateGeometry();
    viewport()->update();
}

void TDrawGrid::SetRowCount(int count) {
    RowCount_ = std::max(0, count);
    UpdateScrollBars();
    updateGeometry();
    viewport()->update();
}

void TDrawGrid::SetDefaultSize(int size) {
    CellSize_ = std::max(1, size);
    UpdateScrollBars();
    updateGeometry();
    viewport()->update();
}

void TDrawGrid::SetLayout(int colCount, int rowCount, int leadCols, int leadRows) {
    ColCount_ = std::max(0, colCount);
    RowCount_ = std::max(0, rowCount);
    // The scroll bars count shown cells: the first one shown keeps its place on the bar while the
    // counts and leading cells change by the same amount.
    LeadCols_ = std::max(leadCols, -ColCount_);
    LeadRows_ = std::max(leadRows, -RowCount_);
    UpdateScrollBars();
    updateGeometry();
    viewport()->update();
}

void TDrawGrid::SetColor(const QColor& color) {
    Color_ = color;
    viewport()->update();
}

QColor TDrawGrid::LineColor() const {
    return QColor::fromRgb((Color_.rgb() & 0xFFFFFF) == SilverRgb ? GrayRgb : SilverRgb);
}

int TDrawGrid::LeftCol() const { return horizontalScrollBar()->value() - LeadCols_; }
int TDrawGrid::TopRow() const { return verticalScrollBar()->value() - LeadRows_; }
void TDrawGrid::SetLeftCol(int col) { horizontalScrollBar()->setValue(col + LeadCols_); }
void TDrawGrid::SetTopRow(int row) { verticalScrollBar()->setValue(row + LeadRows_); }

void TDrawGrid::MouseToCell(int x, int y, int& col, int& row) const {
    col = -1;
    row = -1;
    if (x < 0 || y < 0)
        return;
    const int c = LeftCol() + x / Pitch();
    const int r = TopRow() + y / Pitch();
    if (c < 0 || r < 0 || c >= ColCount_ || r >= RowCount_)
        return;
    col = c;
    row = r;
}

QPoint TDrawGrid::CellAt(int x, int y) const {
    return QPoint(LeftCol() + FloorDiv(x, Pitch()), TopRow() + FloorDiv(y, Pitch()));
}

void TDrawGrid::ScrollCellTo(QPoint cell, int x, int y) {
    SetLeftCol(cell.x() - FloorDiv(x, Pitch()));
    SetTopRow(cell.y() - FloorDiv(y, Pitch()));
}

void TDrawGrid::ScrollToCell(int col, int row) {
    const int pitch = Pitch();
    const int cols = WholeCellsIn(viewport()->width(), pitch);
    const int rows = WholeCellsIn(viewport()->height(), pitch);
    if (col < LeftCol())
        SetLeftCol(col);
    else if (col >= LeftCol() + cols)
        SetLeftCol(col - cols + 1);
    if (row < TopRow())
        SetTopRow(row);
    else if (row >= TopRow() + rows)
        SetTopRow(row - rows + 1);
}

QRect TDrawGrid::CellRect(int col, int row) const {
    return QRect((col - LeftCol()) * Pitch(), (row - TopRow()) * Pitch(), CellSize_, CellSize_);
}

void TDrawGrid::PaintArea(QPainter& painter, const QRect& exposed) {
    if (exposed.isEmpty())
        return;
    const int pitch = Pitch();
    const int left = LeftCol();
    const int top = TopRow();
    // First pixel beyond the line of the last column / row.
    const int gridRight = (ColCount_ - left) * pitch;
    const int gridBottom = (RowCount_ - top) * pitch;

    const int c0 = std::max(left, left + FloorDiv(exposed.left(), pitch));
    const int c1 = std::min(ColCount_ - 1, left + FloorDiv(exposed.right(), pitch));
    const int r0 = std::max(top, top + FloorDiv(exposed.top(), pitch));
    const int r1 = std::min(RowCount_ - 1, top + FloorDiv(exposed.bottom(), pitch));

    if (c0 <= c1 && r0 <= r1) {
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                const QRect rect = CellRect(c, r);
                if (DrawCell_)
                    DrawCell_(painter, c, r, rect);
                else
                    painter.fillRect(rect, Color_); // never leave a cell as stale screen contents
            }
        }
        // One line per column and per row over the painted block, not one per cell.
        const QColor lines = LineColor();
        const int blockLeft = (c0 - left) * pitch;
        const int blockTop = (r0 - top) * pitch;
        const int blockWidth = (c1 - c0 + 1) * pitch;
        const int blockHeight = (r1 - r0 + 1) * pitch;
        for (int c = c0; c <= c1; ++c)
            painter.fillRect(QRect((c - left) * pitch + CellSize_, blockTop, 1, blockHeight), lines);
        for (int r = r0; r <= r1; ++r)
            painter.fillRect(QRect(blockLeft, (r - top) * pitch + CellSize_, blockWidth, 1), lines);
    }

    if (exposed.right() >= gridRight) {
        const int x = std::max(gridRight, exposed.left());
        painter.fillRect(QRect(QPoint(x, exposed.top()), exposed.bottomRight()), Color_);
    }
    if (exposed.bottom() >= gridBottom) {
        const int y = std::max(gridBottom, exposed.top());
        const int right = std::min(exposed.right(), gridRight - 1);
        if (right >= exposed.left())
            painter.fillRect(QRect(QPoint(exposed.left(), y), QPoint(right, exposed.bottom())), Color_);
    }
}

void TDrawGrid::RepaintRect(const QRect& rect) { viewport()->repaint(rect); }

void TDrawGrid::Refresh() { viewport()->repaint(); }

void TDrawGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    PaintArea(painter, event->rect());
}

void TDrawGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    emit Resized();
}

void TDrawGrid::scrollContentsBy(int, int) { viewport()->update(); }

void TDrawGrid::mousePressEvent(QMouseEvent* event) {
    LastPressTime_ = event->timestamp();
    PressedHere_ = true;
    if (MouseDown_) {
        const QPointF p = event->position();
        MouseDown_(event->button(), event->modifiers(), int(std::floor(p.x())), int(std::floor(p.y())));
    }
    event->accept();
}

// Qt delivers the second press of a double click only as a double-click event (press, release,
// double click, release): it is a press like any other, on the cell under it. But when the first
// press went to another window (the browser, which closed on that click), the second one belongs to
// the same gesture there and must not mark the board that came to lie under the pointer.
void TDrawGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const bool pairStartedHere =
        PressedHere_ && event->timestamp() - LastPressTime_ <= ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    if (pairStartedHere)
        mousePressEvent(event);
    else
        event->accept();
}

void TDrawGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    const int x = int(std::floor(p.x()));
    const int y = int(std::floor(p.y()));
    if (MouseMove_)
        MouseMove_(event->modifiers(), x, y);
    if (MouseDrag_ && event->buttons() != Qt::NoButton)
        MouseDrag_(event->buttons(), x, y);
    event->accept();
}

void TDrawGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (MouseUp_) {
        const QPointF p = event->position();
        MouseUp_(event->button(), int(std::floor(p.x())), int(std::floor(p.y())));
    }
    event->accept();
}

void TDrawGrid::keyPressEvent(QKeyEvent* event) {
    if (KeyDown_ && KeyDown_(event->key(), event->modifiers(), event->text())) {
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void TDrawGrid::wheelEvent(QWheelEvent* event) {
    if (!ZoomWheel_ || !(event->modifiers() & Qt::ControlModifier)) {
        ZoomWheelAngle_ = 0;
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    const QPoint angle = event->angleDelta();
    ZoomWheelAngle_ += angle.y() != 0 ? angle.y() : angle.x();
    // One notch of an ordinary wheel is 120 eighths of a degree.
    const int notches = ZoomWheelAngle_ / 120;
    ZoomWheelAngle_ -= notches * 120;
    event->accept();
    if (notches != 0) {
        const QPointF p = event->position();
        ZoomWheel_(notches, int(std::floor(p.x())), int(std::floor(p.y())));
    }
}

QSize TDrawGrid::viewportSizeHint() const { return QSize(ShownColCount() * Pitch(), ShownRowCount() * Pitch()); }

void TDrawGrid::UpdateScrollBars() {
    const int pitch = Pitch();
    // A grid that fits whole in the room the viewport has without scroll bars needs none: bars
    // shown before must not keep themselves by taking that room.
    const QSize room = maximumViewportSize();
    const int shownCols = ShownColCount();
    const int shownRows = ShownRowCount();
    if (shownCols <= WholeCellsIn(room.width(), pitch) && shownRows <= WholeCellsIn(room.height(), pitch)) {
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
        return;
    }
    const QSize view = viewport()->size();
    const int cols = WholeCellsIn(view.width(), pitch);
    const int rows = WholeCellsIn(view.height(), pitch);
    // The last column may scroll in until it is fully visible, no further.
    horizontalScrollBar()->setRange(0, std::max(0, shownCols - cols));
    horizontalScrollBar()->setPageStep(cols);
    verticalScrollBar()->setRange(0, std::max(0, shownRows - rows));
    verticalScrollBar()->setPageStep(rows);
}

} // namespace cross
