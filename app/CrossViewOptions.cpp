// The options of the menu "Вид" that change how a puzzle is shown: a window fitted to the puzzle,
// clue numbers next to the board, finished lines greyed; and the best time kept when a puzzle is
// solved.

#include "CrossMainForm.h"

#include "CrossSettingsFile.h"
#include "DrawGrid.h"
#include "FileKinds.h"

#include <QAction>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace cross {

void TCrossMainForm::FitWindowItemClick() {
    Switches_.FitWindow = !Switches_.FitWindow;
    FitWindowItem->setChecked(Switches_.FitWindow);
    // A window sized to the grid and a grid sized to the window would chase each other.
    const bool zoomed = Switches_.FitWindow && Switches_.ZoomToWindow;
    if (zoomed) {
        Switches_.ZoomToWindow = false;
        ZoomToWindowItem->setChecked(false);
        ShowGridLayout();
        BoardGrid->Refresh();
    }
    if (Switches_.FitWindow)
        FitWindowToGrid();
    SaveOption(Home_, "FitWindow", Switches_.FitWindow);
    if (zoomed)
        SaveOption(Home_, "ZoomToWindow", false);
}

void TCrossMainForm::CluesByBoardItemClick() {
    Switches_.CluesByBoard = !Switches_.CluesByBoard;
    CluesByBoardItem->setChecked(Switches_.CluesByBoard);
    RepaintGrid();
    SaveOption(Home_, "CluesByBoard", Switches_.CluesByBoard);
}

void TCrossMainForm::MarkFinishedItemClick() {
    Switches_.MarkFinishedLines = !Switches_.MarkFinishedLines;
    MarkFinishedItem->setChecked(Switches_.MarkFinishedLines);
    RepaintGrid();
    SaveOption(Home_, "MarkFinishedLines", Switches_.MarkFinishedLines);
}

// Never so small that the menus no longer fit on their bar, that buttons of the toolbar (the
// palette's among them) go behind its extension arrow, or that the status panels are cut. around:
// what the window has besides the grid.
QSize TCrossMainForm::LeastFittedSize(const QSize& around) const {
    QSize least(menuBar()->sizeHint().width(), 0);
    // A floating toolbar is a window of its own. One at the top or bottom spans the window; one at
    // the left or right spans the grid's height.
    if (ToolBar->isVisibleTo(this) && !ToolBar->isFloating()) {
        const QSize full = ToolBar->sizeHint();
        const Qt::ToolBarArea area = toolBarArea(ToolBar);
        if (area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea)
            least.setWidth(std::max(least.width(), around.width() + full.width()));
        else
            least.setHeight(around.height() + full.height());
    }
    if (statusBar()->isVisibleTo(this))
        least.setWidth(std::max(least.width(), statusBar()->minimumSizeHint().width()));
    return least;
}

void TCrossMainForm::FitWindowToGrid() {
    if (isMaximized() || isFullScreen())
        return;
    // What the window needs around the grid (menu, toolbar, status bar), with the layout brought up
    // to date also before the window was first shown.
    if (layout())
        layout()->activate();
    const QSize around = size() - BoardGrid->size();
    const int pitch = BoardGrid->Pitch();
    QSize wanted = around + QSize(BoardGrid->ShownColCount() * pitch, BoardGrid->ShownRowCount() * pitch);
    wanted = wanted.expandedTo(LeastFittedSize(around));

    const QScreen* shown = screen();
    if (!shown)
        return;
    const QRect available = shown->availableGeometry();
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize room = available.size() - frame;
    // A side cut by the screen gets its scroll bar, which takes room from the other side.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, BoardGrid);
    const bool cutWidth = wanted.width() > room.width();
    if (cutWidth)
        wanted.rheight() += bar;
    if (wanted.height() > room.height()) {
        wanted.rwidth() += bar;
        if (!cutWidth && wanted.width() > room.width())
            wanted.rheight() += bar;
    }
    ResizeOnScreen(wanted);
}

void TCrossMainForm::KeepBarsWhole() {
    if (!Switches_.FitWindow || isMaximized() || isFullScreen())
        return;
    if (layout())
        layout()->activate();
    const QSize wanted = size().expandedTo(LeastFittedSize(size() - BoardGrid->size()));
    if (wanted != size())
        ResizeOnScreen(wanted);
}

void TCrossMainForm::ResizeOnScreen(QSize wanted) {
    const QScreen* shown = screen();
    if (!shown)
        return;
    const QRect available = shown->availableGeometry();
    const QSize frame = frameGeometry().size() - geometry().size();
    wanted = wanted.boundedTo(available.size() - frame);
    resize(wanted);

    // Kept on the screen: moved left or up only as far as the new size needs.
    const QRect outer(frameGeometry().topLeft(), wanted + frame);
    QPoint at = outer.topLeft();
    at.setX(std::max(available.left(), std::min(at.x(), available.right() + 1 - outer.width())));
    at.setY(std::max(available.top(), std::min(at.y(), available.bottom() + 1 - outer.height())));
    if (at != outer.topLeft())
        move(at);
}

void TCrossMainForm::RepaintLineClues(const std::vector<TCellSetting>& cells) {
    if (cells.empty())
        return;
    const int d = State_.ClueDepth;
    const auto [minX, maxX] = std::minmax_element(cells.begin(), cells.end(),
                                                  [](const TCellSetting& a, const TCellSetting& b) { return a.X < b.X; });
    const auto [minY, maxY] = std::minmax_element(cells.begin(), cells.end(),
                                                  [](const TCellSetting& a, const TCellSetting& b) { return a.Y < b.Y; });
    // The clue strips of all the columns between the leftmost and rightmost cell, and of the rows.
    const QRect columns = BoardGrid->CellRect(minX->X + d, 0).united(BoardGrid->CellRect(maxX->X + d, d - 1));
    const QRect rows = BoardGrid->CellRect(0, minY->Y + d).united(BoardGrid->CellRect(d - 1, maxY->Y + d));
    const QRect view = BoardGrid->viewport()->rect();
    for (const QRect& strip : {columns, rows})
        if (strip.intersects(view))
            BoardGrid->RepaintRect(strip.intersected(view));
}

void TCrossMainForm::ForgetBestTime(const QString& path) {
    const TFileKind* kind = FindFileKind(path.toStdString());
    if (!kind || kind->Role != TFileRole::Puzzle)
        return;
    Session_.ForgetBestTime(Home_.GamesRelativePath(path).toStdString());
}

} // namespace cross
