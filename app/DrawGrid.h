#pragma once
// TDrawGrid: an owner-drawn grid of equal square cells with 1-pixel lines between them, scrolled by
// whole cells. It paints only the cells in the exposed rectangle, through the draw-cell callback
// (ShowSession sets one that paints a game session). Leading cells shift where cell (0, 0) stands: blank cells
// before it, or its first columns and rows left out, so that a caller can keep cells in place on
// screen while the counts change.

#include <QAbstractScrollArea>
#include <QColor>

#include <algorithm>
#include <functional>

namespace cross {

class TGameSession;
struct TAppSwitches;

class TDrawGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Paints cell (col, row) into rect (the interior without the grid lines, viewport coordinates).
    // The grid does not clip to rect: the callback must paint every pixel of rect and nothing outside.
    using DrawCellHandler = std::function<void(QPainter& painter, int col, int row, const QRect& rect)>;
    // x, y in viewport pixels.
    using MouseDownHandler = std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)>;
    using MouseMoveHandler = std::function<void(Qt::KeyboardModifiers modifiers, int x, int y)>;
    // A move with buttons held (reported after the plain move), and the release of button.
    using MouseDragHandler = std::function<void(Qt::MouseButtons buttons, int x, int y)>;
    using MouseUpHandler = std::function<void(Qt::MouseButton button, int x, int y)>;
    // A key pressed while the grid has the focus; false leaves the key to the grid (arrows scroll).
    using KeyDownHandler = std::function<bool(int key, Qt::KeyboardModifiers modifiers, const QString& text)>;
    // The wheel turned with Ctrl held, by whole notches (positive away from the user), the pointer at
    // (x, y) in viewport pixels.
    using ZoomWheelHandler = std::function<void(int notches, int x, int y)>;

    explicit TDrawGrid(QWidget* parent = nullptr);

    int ColCount() const { return ColCount_; }
    int RowCount() const { return RowCount_; }
    void SetColCount(int count); // count >= 0 (a negative count is taken as 0)
    void SetRowCount(int count);
    int DefaultSize() const { return CellSize_; }
    void SetDefaultSize(int size); // column width and row height alike, size >= 1 (smaller is taken as 1)
    // cols > 0: that many blank cells, columns -cols..-1, stand before column 0 (the callback paints
    // them too); cols < 0: columns 0..-cols-1 are not shown. Rows alike. Counts, leading cells and the
    // cell size together, so that the first shown cell stays in place wherever the scroll range allows.
    void SetLayout(int colCount, int rowCount, int leadCols, int leadRows);
    int LeadCols() const { return LeadCols_; }
    int LeadRows() const { return LeadRows_; }
    // Columns and rows on the grid, leading cells included (never negative).
    int ShownColCount() const { return std::max(0, ColCount_ + LeadCols_); }
    int ShownRowCount() const { return std::max(0, RowCount_ + LeadRows_); }
    // The room the viewport has with no scroll bars shown.
    QSize RoomWithoutScrollBars() const { return maximumViewportSize(); }
    // Cells repeat every DefaultSize() + 1 pixels: the interior and the line right of (or below) it.
    int Pitch() const { return CellSize_ + 1; }

    // The background: beyond the last column and row.
    QColor Color() const { return Color_; }
    void SetColor(const QColor& color);
    // Light grey lines; grey when the background is itself silver.
    QColor LineColor() const;

    void SetDrawCell(DrawCellHandler handler) { DrawCell_ = std::move(handler); }
    // The draw-cell callback: the cells show session as it is at each paint, following the switches
    // of the view. Both must outlive the grid.
    void ShowSession(const TGameSession& session, const TAppSwitches& switches);
    void SetOnMouseDown(MouseDownHandler handler) { MouseDown_ = std::move(handler); }
    void SetOnMouseMove(MouseMoveHandler handler) { MouseMove_ = std::move(handler); }
    void SetOnMouseDrag(MouseDragHandler handler) { MouseDrag_ = std::move(handler); }
    void SetOnMouseUp(MouseUpHandler handler) { MouseUp_ = std::move(handler); }
    void SetOnKeyDown(KeyDownHandler handler) { KeyDown_ = std::move(handler); }
    // Unset, Ctrl and the wheel scroll as the wheel alone does.
    void SetOnZoomWheel(ZoomWheelHandler handler) { ZoomWheel_ = std::move(handler); }

    // First visible column and row; setting one clamps it to what the scroll bar allows.
    int LeftCol() const;
    int TopRow() const;
    void SetLeftCol(int col);
    void SetTopRow(int row);

    // Grid cell under viewport point (x, y); (-1, -1) when the point is on no cell or on a blank
    // leading cell. A point on the grid line right of (or below) a cell belongs to that cell.
    void MouseToCell(int x, int y, int& col, int& row) const;
    // The cell that viewport point (x, y) would fall in if the grid went on without end: a pointer
    // held down and dragged beyond the grid's edge. (x, y) = (-1, 0) gives (LeftCol() - 1, TopRow()).
    QPoint CellAt(int x, int y) const;
    // Scrolls so that CellAt(x, y) is cell, as far as the scroll bars allow: a cell kept under the
    // pointer while the cell size changes.
    void ScrollCellTo(QPoint cell, int x, int y);
    // Scrolls as little as needed for cell (col, row) to be wholly visible.
    void ScrollToCell(int col, int row);
    // Interior of cell (col, row) in viewport coordinates (may lie outside the viewport).
    QRect CellRect(int col, int row) const;

    // Paints everything that meets exposed: cells through the callback, lines and the background.
    void PaintArea(QPainter& painter, const QRect& exposed);
    // Repaints rect of the viewport at once.
    void RepaintRect(const QRect& rect);
    // Invalidates and repaints the whole grid at once.
    void Refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    QSize viewportSizeHint() const override;

signals:
    // The grid widget took another size.
    void Resized();

private:
    void UpdateScrollBars();

    int ColCount_ = 5;
    int RowCount_ = 5;
    int CellSize_ = 24;
    int LeadCols_ = 0;
    int LeadRows_ = 0;
    // Wheel turns of less than a notch (fine-grained wheels and touchpads) add up.
    int ZoomWheelAngle_ = 0;
    QColor Color_{0x00, 0x80, 0x80};
    DrawCellHandler DrawCell_;
    MouseDownHandler MouseDown_;
    MouseMoveHandler MouseMove_;
    MouseDragHandler MouseDrag_;
    MouseUpHandler MouseUp_;
    KeyDownHandler KeyDown_;
    ZoomWheelHandler ZoomWheel_;
    // The last press this grid received, to tell whether a double click began here.
    ulong LastPressTime_ = 0;
    bool PressedHere_ = false;
};

} // namespace cross
