// Presses and strokes on the grid, handed to the game session, and what the window shows of the
// change records it returns: the cells, the clues, the undo buttons, the solved puzzle.

#include "CrossMainForm.h"

#include "CellChanges.h"
#include "CellMarking.h"
#include "ClueSlots.h"
#include "DrawGrid.h"
#include "CrossError.h"
#include "Prompts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace cross {

namespace {

// How long a line of the session's stays in the status bar.
constexpr int StatusMessageMs = 5000;

// The middle button is the middle one; every button but the left and the middle acts as the right.
TPressButton PressButtonOf(Qt::MouseButton button) {
    if (button == Qt::LeftButton)
        return TPressButton::Left;
    return button == Qt::MiddleButton ? TPressButton::Middle : TPressButton::Right;
}

} // namespace

void TCrossMainForm::DeriveClues() { ShowChange(Session_.DeriveClues()); }

void TCrossMainForm::BoardMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    int col = -1;
    int row = -1;
    BoardGrid->MouseToCell(x, y, col, row);
    const int d = State_.ClueDepth;
    if (col >= d && row >= d) {
        StrokeButton_ = button;
        // The clue area shown stays as it is until the release, whatever the stroke makes of the clues.
        if (State_.Editor)
            StrokeClueDepth_ = ShownClueDepth_;
    }
    ShowChange(Session_.Press(PressButtonOf(button), col, row, Switches_.CluesByBoard));
}

// A press begins a stroke; with drag painting on, the moves that follow with its button held paint
// on along the row or column, and the release ends the stroke.
void TCrossMainForm::BoardMouseDrag(Qt::MouseButtons buttons, int x, int y) {
    if (!Switches_.DragPaint || !Session_.Stroke().Active() || !(buttons & StrokeButton_))
        return;
    StrokePointer_ = QPoint(x, y);
    ContinueStroke();
}

// A stroke reaches only cells on screen. The pointer beyond the edge of the view along the stroke's
// line, while it is in that line, scrolls the grid a cell that way, again every StrokeScrollMs while
// it stays there, and the stroke goes on up to the cell at the edge.
void TCrossMainForm::ContinueStroke() {
    const QSize view = BoardGrid->viewport()->size();
    const QPoint pointer = StrokePointer_;
    bool onLine = false;
    const auto paintToEdge = [&] {
        const QPoint cell = BoardGrid->CellAt(std::clamp(pointer.x(), 0, std::max(0, view.width() - 1)),
                                              std::clamp(pointer.y(), 0, std::max(0, view.height() - 1)));
        // The board stays in place during the stroke: the cell is the board's as it is now.
        const int d = State_.ClueDepth;
        const TChangeRecord change = Session_.StrokeMove(cell.x() - d, cell.y() - d);
        onLine = Session_.StrokePointerOnLine();
        if (!change.Written.empty())
            ShowChange(change);
    };
    paintToEdge();
    const bool row = Session_.Stroke().Line() == TPaintStroke::TLine::Row;
    const int along = row ? pointer.x() : pointer.y();
    const int step = along < 0 ? -1 : along >= (row ? view.width() : view.height()) ? 1 : 0;
    const int first = row ? BoardGrid->LeftCol() : BoardGrid->TopRow();
    if (Session_.Stroke().Active() && onLine && step != 0) {
        if (row)
            BoardGrid->SetLeftCol(first + step);
        else
            BoardGrid->SetTopRow(first + step);
    }
    if ((row ? BoardGrid->LeftCol() : BoardGrid->TopRow()) == first) {
        if (StrokeScrollTimer_)
            StrokeScrollTimer_->stop();
        return;
    }
    paintToEdge();
    if (!StrokeScrollTimer_) {
        StrokeScrollTimer_ = new QTimer(this);
        StrokeScrollTimer_->setInterval(StrokeScrollMs);
        connect(StrokeScrollTimer_, &QTimer::timeout, this, [this] {
            // A release that went elsewhere (to a window that opened meanwhile) ends the scrolling too.
            if (Session_.Stroke().Active() && (QGuiApplication::mouseButtons() & StrokeButton_))
                Guard([this] { ContinueStroke(); });
            else
                StrokeScrollTimer_->stop();
        });
    }
    if (!StrokeScrollTimer_->isActive())
        StrokeScrollTimer_->start();
}

void TCrossMainForm::BoardMouseUp(Qt::MouseButton button) {
    if (button != StrokeButton_ || !Session_.Stroke().Active())
        return;
    StrokeButton_ = Qt::NoButton;
    if (StrokeScrollTimer_)
        StrokeScrollTimer_->stop();
    const TChangeRecord change = Session_.StrokeEnd();
    // Clues that outgrew the area shown during the stroke get their room now.
    const int shown = ShownClueDepth_;
    if (SettleShownClueDepth() != shown)
        RepaintGrid();
    if (change.Solved)
        ShowChange(change);
}

void TCrossMainForm::ShowChange(const TChangeRecord& change) {
    if (!WinLine_.isEmpty() && (change.GridChanged || change.CluesChanged || !change.Written.empty())) {
        if (statusBar()->currentMessage() == WinLine_)
            statusBar()->clearMessage();
        WinLine_.clear();
    }
    UndoBtn->setEnabled(change.CanUndo);
    RedoBtn->setEnabled(change.CanRedo);
    UndoItem->setEnabled(change.CanUndo);
    RedoItem->setEnabled(change.CanRedo);
    if (!change.Message.empty())
        statusBar()->showMessage(QString::fromStdString(change.Message), StatusMessageMs);
    if (change.TuneChanged)
        ShowTune(change.Tune);
    if (change.EditorChanged) {
        EditItem->setChecked(State_.Editor);
        ShowEditorControls();
    }
    if (change.KindChanged) {
        SyncSwitchChecks();
        ShowPalette(State_.Coloured);
        if (State_.Coloured)
            ApplyPaletteColours();
    }
    if (change.ClockRunning) {
        if (*change.ClockRunning)
            PlayClock->start();
        else
            PlayClock->stop();
    }
    // The play time and the modified mark share a panel: the mark, when both are news, stays.
    if (change.PlayTimeChanged)
        StatusPanels[1]->setText(QString::fromStdString(change.PlayTimeText));
    if (change.TextsChanged) {
        SetGameName(QString::fromStdString(State_.GameName));
        SetDifficulty(State_.Difficulty);
        SetCellSize(State_.CellSize);
    }
    if (change.ModifiedChanged)
        SetModified(State_.Modified);
    if (change.PaletteChanged)
        ApplyPaletteColours();
    // Another puzzle or mode starts with the clue area its clues need.
    if (change.GridChanged) {
        StrokeClueDepth_.reset();
        ShownClueDepth_ = State_.ClueDepth;
    }
    if (change.SizeChanged || change.CluesChanged || change.GridChanged)
        ShowGridLayout();
    if (change.CaptionChanged)
        UpdateCaption();
    if (change.EditorChanged || change.KindChanged)
        KeepBarsWhole();
    if (change.CluesChanged || change.GridChanged) {
        RepaintGrid();
        return;
    }
    if (change.CheckChanged)
        BoardGrid->Refresh();
    if (change.ScrollTo)
        BoardGrid->ScrollToCell(change.ScrollTo->X + State_.ClueDepth, change.ScrollTo->Y + State_.ClueDepth);
    for (const TBoardPoint& cell : change.GridCells)
        RedrawCell(cell.X, cell.Y);
    for (const TBoardPoint& cell : change.Redraw)
        RedrawBoardCell(QPoint(cell.X, cell.Y));
    const int d = State_.ClueDepth;
    for (const TCellSetting& cell : change.Written)
        RedrawCell(cell.X + d, cell.Y + d);
    if (Switches_.MarkFinishedLines)
        RepaintLineClues(change.Written);
    if (change.Solved)
        ShowSolved(change.Win);
}

void TCrossMainForm::ShowSolved(const TWin& win) {
    PlaySoundResource("APPLAUSE");
    if (!win.BestTimeProblem.empty())
        Guard([&win] { throw CrossError(win.BestTimeProblem); });
    // Until another game or the next change of the board: it says what the box does not.
    WinLine_ = QString::fromStdString(win.Line);
    statusBar()->showMessage(WinLine_);
    if (Prompts_->AskYesNo(QStringLiteral("Поздравляем"), QStringLiteral("Вы сложили этот кроссворд. Продолжите?"),
                           PromptIcon::Exclamation))
        NextGameClick();
}

// The sound plays whether or not there is a step to take.
void TCrossMainForm::UndoBtnClick() {
    PlaySoundResource("UNDO");
    ShowChange(Session_.Undo());
}

void TCrossMainForm::RedoBtnClick() {
    PlaySoundResource("REDO");
    ShowChange(Session_.Redo());
}

void TCrossMainForm::ColorBtnClick(int tag) { ChooseColour(State_, tag); }

void TCrossMainForm::InverItemClick() { ShowChange(Session_.Invert()); }

void TCrossMainForm::BoardMouseMove(Qt::KeyboardModifiers, int x, int y) {
    int col = -1;
    int row = -1;
    BoardGrid->MouseToCell(x, y, col, row);
    const int d = State_.ClueDepth;
    StatusPanels[0]->setText(QStringLiteral("X - %1  Y - %2").arg(std::max(col - d, 0)).arg(std::max(row - d, 0)));
}

} // namespace cross
