// The grid widget alone: geometry, scrolling, lines and background, which cells a repaint asks for,
// and the mouse. Cells are painted by a recording callback in a colour of their own.

#include "DrawGrid.h"
#include "RealMouse.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using cross::TDrawGrid;
using cross::test::RealDoubleClick;
using TCell = std::pair<int, int>;

constexpr QRgb Teal = 0x008080;
constexpr QRgb Silver = 0xC0C0C0;
constexpr QRgb Gray = 0x808080;

// A colour no two cells of a small grid share, and none of the line or background colours.
QRgb CellColour(int col, int row) { return qRgb(10 + col * 7, 20 + row * 9, 200) & 0xFFFFFF; }

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

struct TRecordingGrid {
    TDrawGrid Grid;
    std::vector<TCell> Calls;

    TRecordingGrid(int cols, int rows, int size) {
        Grid.SetColCount(cols);
        Grid.SetRowCount(rows);
        Grid.SetDefaultSize(size);
        Grid.SetColor(QColor::fromRgb(Teal));
        Grid.SetDrawCell([this](QPainter& p, int c, int r, const QRect& rect) {
            Calls.emplace_back(c, r);
            p.fillRect(rect, QColor::fromRgb(CellColour(c, r)));
        });
    }
    // Shown, so that resizes and scroll ranges apply at once and repaints really paint.
    void Show(int width, int height) {
        Grid.resize(width, height);
        Grid.show();
        QApplication::processEvents();
    }
    QImage Grab() { return Grid.viewport()->grab().toImage(); }
};

// ---- geometry and the mouse-to-cell mapping ----

struct TMouseCase {
    int LeftCol, TopRow;
    int X, Y;
    int Col, Row;
};

TEST(DrawGrid, MouseToCellFollowsPitchScrollAndGridEnd) {
    // 6 x 5 cells of 10 pixels: pitch 11, so x 0..9 is the interior of column 0 and x 10 its line.
    const TMouseCase cases[] = {
        {0, 0, 0, 0, 0, 0},     {0, 0, 9, 9, 0, 0},    {0, 0, 10, 10, 0, 0}, // a line belongs to the cell before it
        {0, 0, 11, 0, 1, 0},    {0, 0, 0, 11, 0, 1},   {0, 0, 65, 54, 5, 4}, // the last cell, up to its lines
        {0, 0, 66, 0, -1, -1},  {0, 0, 0, 55, -1, -1}, // beyond the last column / row
        {0, 0, -1, 3, -1, -1},  {0, 0, 3, -1, -1, -1}, // left of / above the grid
        {2, 1, 0, 0, 2, 1},     {2, 1, 43, 32, 5, 3},  {2, 1, 44, 0, -1, -1}, {2, 1, 0, 44, -1, -1},
    };
    TRecordingGrid g(6, 5, 10);
    g.Show(30, 30); // smaller than the grid, so it can scroll
    for (const auto& c : cases) {
        g.Grid.SetLeftCol(c.LeftCol);
        g.Grid.SetTopRow(c.TopRow);
        ASSERT_EQ(g.Grid.LeftCol(), c.LeftCol);
        ASSERT_EQ(g.Grid.TopRow(), c.TopRow);
        int col = 99, row = 99;
        g.Grid.MouseToCell(c.X, c.Y, col, row);
        EXPECT_EQ(TCell(col, row), TCell(c.Col, c.Row))
            << "scrolled to " << c.LeftCol << "," << c.TopRow << " at " << c.X << "," << c.Y;
    }
}

TEST(DrawGrid, CellRectIsTheInteriorShiftedByTheFirstVisibleCell) {
    TRecordingGrid g(8, 8, 10);
    g.Show(40, 40);
    EXPECT_EQ(g.Grid.CellRect(0, 0), QRect(0, 0, 10, 10));
    EXPECT_EQ(g.Grid.CellRect(3, 2), QRect(33, 22, 10, 10));
    g.Grid.SetLeftCol(2);
    g.Grid.SetTopRow(1);
    EXPECT_EQ(g.Grid.CellRect(3, 2), QRect(11, 11, 10, 10));
    EXPECT_EQ(g.Grid.CellRect(0, 0), QRect(-22, -11, 10, 10));
}

TEST(DrawGrid, ScrollsByWholeCellsUntilTheLastCellIsFullyVisible) {
    TRecordingGrid g(20, 15, 10);
    g.Show(100, 80);
    const int viewWidth = g.Grid.viewport()->width();
    const int viewHeight = g.Grid.viewport()->height();
    ASSERT_LT(viewWidth, 20 * 11);
    ASSERT_LT(viewHeight, 15 * 11);

    g.Grid.SetLeftCol(1000);
    g.Grid.SetTopRow(1000);
    const QRect last = g.Grid.CellRect(19, 14);
    EXPECT_LE(last.right(), viewWidth - 1);
    EXPECT_LE(last.bottom(), viewHeight - 1);
    // And no further than that: one step back, the last cell is cut.
    g.Grid.SetLeftCol(g.Grid.LeftCol() - 1);
    g.Grid.SetTopRow(g.Grid.TopRow() - 1);
    EXPECT_GT(g.Grid.CellRect(19, 14).right(), viewWidth - 1);
    EXPECT_GT(g.Grid.CellRect(19, 14).bottom(), viewHeight - 1);

    // The scroll bar's value is the first visible column.
    g.Grid.horizontalScrollBar()->setValue(4);
    EXPECT_EQ(g.Grid.LeftCol(), 4);
    int col = -1, row = -1;
    g.Grid.MouseToCell(0, 0, col, row);
    EXPECT_EQ(col, 4);
}

TEST(DrawGrid, NoScrollingWhenTheGridFits) {
    TRecordingGrid g(3, 3, 10);
    g.Show(200, 200);
    g.Grid.SetLeftCol(2);
    g.Grid.SetTopRow(2);
    EXPECT_EQ(g.Grid.LeftCol(), 0);
    EXPECT_EQ(g.Grid.TopRow(), 0);
    EXPECT_FALSE(g.Grid.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(g.Grid.verticalScrollBar()->isVisible());
}

TEST(DrawGrid, ScrollBarsGoOnceTheGridFitsItsWholeWidget) {
    // 20 x 15 cells of pitch 11 need 219 x 164 pixels (the last line may be cut).
    TRecordingGrid g(20, 15, 10);
    g.Show(100, 80);
    ASSERT_TRUE(g.Grid.horizontalScrollBar()->isVisible());
    // Grown to the grid's size: the bars taking their room back from the viewport would have kept
    // themselves.
    for (const QSize& size : {QSize(219, 164), QSize(220, 165)}) {
        g.Grid.resize(size);
        QApplication::processEvents();
        EXPECT_FALSE(g.Grid.horizontalScrollBar()->isVisible()) << size.width();
        EXPECT_FALSE(g.Grid.verticalScrollBar()->isVisible()) << size.width();
        EXPECT_EQ(g.Grid.viewport()->size(), size);
    }
    // One pixel short of a side: scrolling again.
    g.Grid.resize(218, 164);
    QApplication::processEvents();
    EXPECT_TRUE(g.Grid.horizontalScrollBar()->isVisible());
}

// ---- painting: cells, lines, background ----

struct TLineCase {
    QRgb Background;
    QRgb Line;
};

TEST(DrawGrid, PaintsCellsLinesAndBackgroundBeyondTheLastCell) {
    const TLineCase cases[] = {{Teal, Silver}, {Silver, Gray}, {0xFFFFFF, Silver}};
    for (const auto& c : cases) {
        TRecordingGrid g(4, 3, 10);
        g.Grid.SetColor(QColor::fromRgb(c.Background));
        EXPECT_EQ(g.Grid.LineColor().rgb() & 0xFFFFFF, c.Line);
        g.Show(80, 60);
        const QImage image = g.Grab();
        ASSERT_GE(image.width(), 60);
        ASSERT_GE(image.height(), 40);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                QRgb expected;
                if (x >= 4 * 11 || y >= 3 * 11)
                    expected = c.Background;
                else if (x % 11 == 10 || y % 11 == 10)
                    expected = c.Line; // right of and below every cell, the last one too
                else
                    expected = CellColour(x / 11, y / 11);
                ASSERT_EQ(At(image, x, y), expected) << "at " << x << "," << y << " on " << std::hex << c.Background;
            }
        }
    }
}

TEST(DrawGrid, ScrolledGridShowsItsFirstVisibleCellAtTheOrigin) {
    TRecordingGrid g(10, 10, 10);
    g.Show(60, 60);
    g.Grid.SetLeftCol(3);
    g.Grid.SetTopRow(2);
    const QImage image = g.Grab();
    EXPECT_EQ(At(image, 0, 0), CellColour(3, 2));
    EXPECT_EQ(At(image, 12, 5), CellColour(4, 2));
    EXPECT_EQ(At(image, 5, 23), CellColour(3, 4));
    EXPECT_EQ(At(image, 10, 0), Silver);
}

TEST(DrawGrid, EmptyGridIsAllBackground) {
    TRecordingGrid g(0, 0, 10);
    g.Show(50, 40);
    const QImage image = g.Grab();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(At(image, x, y), Teal) << x << "," << y;
    EXPECT_TRUE(g.Calls.empty());
}

// ---- which cells a repaint asks for ----

std::set<TCell> CellsOf(const std::vector<TCell>& calls) { return {calls.begin(), calls.end()}; }

TEST(DrawGrid, RepaintRectOfOneCellDrawsExactlyThatCellAtOnce) {
    TRecordingGrid g(12, 10, 10);
    g.Show(100, 90);
    const TCell cells[] = {{0, 0}, {3, 2}, {6, 5}};
    for (const auto& [col, row] : cells) {
        g.Calls.clear();
        g.Grid.RepaintRect(g.Grid.CellRect(col, row));
        // Synchronous: no event loop ran between the call and this check.
        EXPECT_EQ(g.Calls, std::vector<TCell>{TCell(col, row)});
    }
    g.Grid.SetLeftCol(2);
    g.Grid.SetTopRow(1);
    QApplication::processEvents();
    g.Calls.clear();
    g.Grid.RepaintRect(g.Grid.CellRect(5, 4));
    EXPECT_EQ(g.Calls, std::vector<TCell>{TCell(5, 4)});
}

TEST(DrawGrid, RefreshDrawsEveryVisibleCellOnceAndNoOther) {
    TRecordingGrid g(40, 30, 10);
    g.Show(100, 80);
    g.Grid.SetLeftCol(5);
    g.Grid.SetTopRow(7);
    QApplication::processEvents();
    g.Calls.clear();
    g.Grid.Refresh();
    const int w = g.Grid.viewport()->width();
    const int h = g.Grid.viewport()->height();
    std::set<TCell> expected;
    for (int c = 5; (c - 5) * 11 < w; ++c)
        for (int r = 7; (r - 7) * 11 < h; ++r)
            expected.insert({c, r});
    EXPECT_EQ(g.Calls.size(), expected.size());
    EXPECT_EQ(CellsOf(g.Calls), expected);
}

// Leading cells move cell (0, 0): blank cells before it are painted and hold nothing for the mouse,
// left-out first cells are neither painted nor found; the scroll bars count the cells shown.
TEST(DrawGrid, LeadingCellsShiftCellZeroAndKeepTheFirstShownCellInPlace) {
    const struct {
        int Lead;
        QRect Origin; // CellRect(0, 0)
    } cases[] = {{0, QRect(0, 0, 10, 10)}, {2, QRect(22, 22, 10, 10)}, {-1, QRect(-11, -11, 10, 10)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Lead);
        std::set<TCell> painted; // every cell shown, columns -lead..2 and rows -lead..1
        for (int col = -c.Lead; col < 3; ++col)
            for (int row = -c.Lead; row < 2; ++row)
                painted.insert({col, row});
        TRecordingGrid g(3, 2, 10);
        g.Show(200, 200);
        g.Grid.SetLayout(3, 2, c.Lead, c.Lead);
        EXPECT_EQ(g.Grid.ShownColCount(), 3 + c.Lead);
        EXPECT_EQ(g.Grid.CellRect(0, 0), c.Origin);
        g.Calls.clear();
        g.Grid.Refresh();
        EXPECT_EQ(CellsOf(g.Calls), painted);
        const QImage image = g.Grab();
        EXPECT_EQ(At(image, 5, 5), CellColour(-c.Lead, -c.Lead)) << "the first cell shown at the origin";
        EXPECT_EQ(At(image, (3 + c.Lead) * 11 + 2, 5), Teal) << "background after the last column";
        int col = 0, row = 0;
        g.Grid.MouseToCell(5, 5, col, row);
        EXPECT_EQ(QPoint(col, row), c.Lead > 0 ? QPoint(-1, -1) : QPoint(-c.Lead, -c.Lead));
        EXPECT_EQ(g.Grid.CellAt(5, 5), QPoint(-c.Lead, -c.Lead));
    }

    // Scrolled: counts and leading cells changed together leave the first shown cell where it was.
    TRecordingGrid g(40, 30, 10);
    g.Show(100, 80);
    g.Grid.SetLayout(40, 30, 3, 3);
    g.Grid.SetLeftCol(10);
    g.Grid.SetTopRow(12);
    for (const int depthGrowth : {1, 2, 3, 5, -1}) {
        SCOPED_TRACE(depthGrowth);
        g.Grid.SetLayout(40 + depthGrowth, 30 + depthGrowth, 3 - depthGrowth, 3 - depthGrowth);
        EXPECT_EQ(g.Grid.LeftCol() - depthGrowth, 10);
        EXPECT_EQ(g.Grid.TopRow() - depthGrowth, 12);
    }
}

struct TExposedCase {
    QRect Exposed;
    std::set<TCell> Cells;
};

TEST(DrawGrid, PaintAreaDrawsOnlyTheCellsThatMeetTheExposedRectangle) {
    const TExposedCase cases[] = {
        {QRect(0, 0, 10, 10), {{0, 0}}},
        {QRect(10, 10, 1, 1), {{0, 0}}}, // the crossing of two lines belongs to the cell before them
        {QRect(5, 5, 10, 10), {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {QRect(11, 22, 22, 1), {{1, 2}, {2, 2}}},
        {QRect(30, 30, 200, 200), {{2, 2}, {3, 2}, {2, 3}, {3, 3}}}, // clipped at the grid's end
        {QRect(50, 0, 100, 100), {}},                                  // background only
    };
    for (const auto& c : cases) {
        TRecordingGrid g(4, 4, 10);
        QImage image(300, 300, QImage::Format_RGB32);
        QPainter painter(&image);
        g.Grid.PaintArea(painter, c.Exposed);
        EXPECT_EQ(CellsOf(g.Calls), c.Cells) << "exposed " << c.Exposed.x() << "," << c.Exposed.y();
        EXPECT_EQ(g.Calls.size(), c.Cells.size());
    }
}

// ---- the mouse, on the viewport ----

struct TMouseRecord {
    Qt::MouseButton Button = Qt::NoButton;
    Qt::KeyboardModifiers Modifiers;
    int X = -1, Y = -1;
    int Count = 0;
};

void Send(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    const QPointF local(at);
    QMouseEvent event(type, local, target->mapToGlobal(local), button,
                      type == QEvent::MouseMove ? Qt::NoButton : button, modifiers);
    QApplication::sendEvent(target, &event);
}

// The mouse events a widget receives, in order.
struct TEventLog : QObject {
    std::vector<QEvent::Type> Types;
    explicit TEventLog(QWidget* target) { target->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            Types.push_back(event->type());
            break;
        default:
            break;
        }
        return false;
    }
};

TEST(DrawGrid, PressesDoubleClicksAndMovesReachTheHandlersInViewportPixels) {
    TRecordingGrid g(10, 10, 10);
    g.Show(80, 80);
    TMouseRecord down, move;
    g.Grid.SetOnMouseDown([&](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        down = {b, m, x, y, down.Count + 1};
    });
    g.Grid.SetOnMouseMove([&](Qt::KeyboardModifiers m, int x, int y) { move = {Qt::NoButton, m, x, y, move.Count + 1}; });
    QWidget* view = g.Grid.viewport();

    Send(view, QEvent::MouseButtonPress, {15, 27}, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(down.Count, 1);
    EXPECT_EQ(down.Button, Qt::LeftButton);
    EXPECT_EQ(QPoint(down.X, down.Y), QPoint(15, 27));

    Send(view, QEvent::MouseButtonPress, {3, 4}, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(down.Count, 2);
    EXPECT_EQ(down.Button, Qt::RightButton);
    EXPECT_EQ(down.Modifiers, Qt::ShiftModifier);

    // Moves are reported with no button held: the window shows the cell under the pointer.
    Send(view, QEvent::MouseMove, {33, 12}, Qt::NoButton, Qt::ControlModifier);
    EXPECT_EQ(move.Count, 1);
    EXPECT_EQ(QPoint(move.X, move.Y), QPoint(33, 12));
    EXPECT_EQ(move.Modifiers, Qt::ControlModifier);
    EXPECT_TRUE(view->hasMouseTracking());

    // Two quick clicks a few pixels apart: Qt makes the second a double click, which is a press too.
    TEventLog log(view);
    const int before = down.Count;
    std::vector<QPoint> pressedAt;
    g.Grid.SetOnMouseDown([&](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        down = {b, m, x, y, down.Count + 1};
        pressedAt.emplace_back(x, y);
    });
    RealDoubleClick(view, {40, 41}, {43, 42});
    EXPECT_EQ(log.Types, (std::vector<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}))
        << "the order a display server's double click arrives in";
    EXPECT_EQ(down.Count, before + 2);
    EXPECT_EQ(pressedAt, (std::vector<QPoint>{{40, 41}, {43, 42}}));
    EXPECT_EQ(down.Button, Qt::LeftButton);
}

// A drag as the display server sends it: the moves with the button held go to the grid even beyond
// its edges (Qt's implicit grab), where CellAt goes on counting cells; the release ends it.
TEST(DrawGrid, ADragReportsItsMovesBeyondTheEdgesAndItsRelease) {
    TRecordingGrid g(10, 10, 10);
    g.Show(80, 80);
    g.Grid.SetLeftCol(2);
    ASSERT_EQ(g.Grid.LeftCol(), 2);
    std::vector<QPoint> dragged;
    std::vector<Qt::MouseButton> released;
    g.Grid.SetOnMouseDrag([&](Qt::MouseButtons buttons, int x, int y) {
        EXPECT_EQ(buttons, Qt::RightButton);
        dragged.push_back(g.Grid.CellAt(x, y));
    });
    g.Grid.SetOnMouseUp([&](Qt::MouseButton button, int, int) { released.push_back(button); });
    QWidget* view = g.Grid.viewport();

    Send(view, QEvent::MouseMove, {15, 15}, Qt::NoButton, Qt::NoModifier);
    EXPECT_TRUE(dragged.empty()) << "no button held: no drag";
    cross::test::RealPress(view, {15, 15}, Qt::RightButton);
    cross::test::RealMove(view, {18, 16}, Qt::RightButton);
    cross::test::RealMove(view, {-7, 15}, Qt::RightButton);
    cross::test::RealMove(view, {200, -30}, Qt::RightButton);
    cross::test::RealRelease(view, {200, -30}, Qt::RightButton);
    EXPECT_EQ(dragged, (std::vector<QPoint>{{3, 1}, {1, 1}, {20, -3}}));
    EXPECT_EQ(released, (std::vector<Qt::MouseButton>{Qt::RightButton}));
}

TEST(DrawGrid, ScrollToCellScrollsAsLittleAsMakesTheCellWhole) {
    TRecordingGrid g(20, 15, 10);
    g.Show(100, 80);
    const QRect view = g.Grid.viewport()->rect();
    g.Grid.ScrollToCell(19, 14);
    EXPECT_TRUE(view.contains(g.Grid.CellRect(19, 14)));
    const int left = g.Grid.LeftCol();
    g.Grid.ScrollToCell(left + 1, 14);
    EXPECT_EQ(g.Grid.LeftCol(), left) << "a visible cell scrolls nothing";
    g.Grid.ScrollToCell(0, 3);
    EXPECT_EQ(g.Grid.LeftCol(), 0);
    EXPECT_EQ(g.Grid.TopRow(), 3);
}

// A double click whose first press went to a window over the grid (the browser, closed by that click)
// ends there: its second press must not mark the cell that came to lie under the pointer.
TEST(DrawGrid, ADoubleClickBegunInAnotherWindowIsNoPressOnTheGrid) {
    TRecordingGrid g(10, 10, 10);
    g.Grid.move(100, 100);
    g.Show(80, 80);
    int presses = 0;
    g.Grid.SetOnMouseDown([&](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++presses; });
    QWidget cover;
    cover.setGeometry(g.Grid.geometry());
    cover.show();
    QApplication::processEvents();
    QWidget* view = g.Grid.viewport();
    const QPoint at(35, 35);
    TEventLog log(view);

    cross::test::RealClick(&cover, cover.mapFromGlobal(view->mapToGlobal(at)));
    cover.hide();
    cross::test::RealClick(view, at, Qt::LeftButton, 80);
    ASSERT_EQ(log.Types, (std::vector<QEvent::Type>{QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}))
        << "Qt made the second press a double click on the grid";
    EXPECT_EQ(presses, 0);

    // A later double click wholly on the grid is two presses, as ever.
    RealDoubleClick(view, at, at);
    EXPECT_EQ(presses, 2);
}

} // namespace
