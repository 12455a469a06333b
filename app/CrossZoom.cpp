// The zoom of the grid and the clue area it shows: the cells on screen larger or smaller than the
// puzzle's own cell size (which stays what its file holds), or fitted to the window; and in the
// editor a clue area that grows with room ahead, and is kept as it is during a stroke so that the
// board does not move under the pointer.

#include "CrossMainForm.h"

#include "CrossSettingsFile.h"
#include "DrawGrid.h"
#include "GridCellPainter.h"
#include "GridZoom.h"

#include <QAction>

#include <algorithm>

namespace cross {

namespace {

// Blank clue slots the editor keeps ahead of the numbers: a stroke may lengthen lines' clues by this
// much before the clue area has to grow.
constexpr int ClueRoomAhead = 2;

} // namespace

int TCrossMainForm::SettleShownClueDepth() {
    const int depth = State_.ClueDepth;
    if (!State_.Editor) {
        StrokeClueDepth_.reset();
        return ShownClueDepth_ = depth;
    }
    if (StrokeClueDepth_) {
        // Deeper clues than shown lose their outermost numbers from view until the release; the
        // board stays.
        if (Session_.Stroke().Active())
            return ShownClueDepth_ = *StrokeClueDepth_;
        StrokeClueDepth_.reset();
    }
    // Clues that outgrow the area get room ahead for the strokes to come; blank slots beyond that
    // room go. In between the area stays, so that it changes only now and then.
    if (ShownClueDepth_ < depth)
        ShownClueDepth_ = depth + ClueRoomAhead;
    else if (ShownClueDepth_ > depth + ClueRoomAhead)
        ShownClueDepth_ = depth;
    return ShownClueDepth_;
}

int TCrossMainForm::ShownGridCellSize() const { return BoardGrid->DefaultSize(); }

void TCrossMainForm::ShowGridLayout() {
    const int lead = SettleShownClueDepth() - State_.ClueDepth;
    BoardGrid->SetLayout(State_.GridColCount, State_.GridRowCount, lead, lead);
    int size = ZoomedCellSize(ShownCellSize(State_.CellSize), ZoomPercent_);
    if (Switches_.ZoomToWindow) {
        const QSize room = BoardGrid->RoomWithoutScrollBars();
        size = FittedCellSize(room.width(), room.height(), BoardGrid->ShownColCount(), BoardGrid->ShownRowCount());
    }
    if (size != BoardGrid->DefaultSize())
        BoardGrid->SetDefaultSize(size);
}

void TCrossMainForm::ZoomTo(std::optional<int> percent, QPoint anchor) {
    const QPoint cell = BoardGrid->CellAt(anchor.x(), anchor.y());
    const bool fitted = !percent;
    if (percent)
        ZoomPercent_ = *percent;
    const bool switched = Switches_.ZoomToWindow != fitted;
    Switches_.ZoomToWindow = fitted;
    ZoomToWindowItem->setChecked(fitted);
    const int before = BoardGrid->DefaultSize();
    ShowGridLayout();
    if (BoardGrid->DefaultSize() != before)
        BoardGrid->ScrollCellTo(cell, anchor.x(), anchor.y());
    if (Switches_.FitWindow)
        FitWindowToGrid();
    BoardGrid->Refresh();
    if (switched)
        SaveOption(Home_, "ZoomToWindow", fitted);
}

void TCrossMainForm::ZoomSteps(int steps, QPoint anchor) {
    // From the size on screen, also when it was fitted to the window.
    if (const std::optional<int> percent = NextZoomPercent(ShownCellSize(State_.CellSize), BoardGrid->DefaultSize(), steps))
        ZoomTo(*percent, anchor);
}

void TCrossMainForm::ZoomInItemClick() { ZoomSteps(1, BoardGrid->viewport()->rect().center()); }

void TCrossMainForm::ZoomOutItemClick() { ZoomSteps(-1, BoardGrid->viewport()->rect().center()); }

void TCrossMainForm::ZoomNormalItemClick() { ZoomTo(NormalZoomPercent, BoardGrid->viewport()->rect().center()); }

void TCrossMainForm::ZoomByWheel(int notches, int x, int y) { ZoomSteps(notches, QPoint(x, y)); }

void TCrossMainForm::ZoomToWindowItemClick() {
    if (Switches_.ZoomToWindow) {
        ZoomTo(ZoomPercent_, BoardGrid->viewport()->rect().center());
        return;
    }
    // A window sized to the grid and a grid sized to the window would chase each other.
    const bool unfitted = Switches_.FitWindow;
    Switches_.FitWindow = false;
    FitWindowItem->setChecked(false);
    ZoomTo(std::nullopt, BoardGrid->viewport()->rect().center());
    if (unfitted)
        SaveOption(Home_, "FitWindow", false);
}

} // namespace cross
