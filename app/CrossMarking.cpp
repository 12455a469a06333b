// Presses and strokes on the grid, translated into the model's marking and cell changes, and what
// the window shows of their results: the cells, the clues, the undo buttons, the solved puzzle.

#include "CrossMainForm.h"

#include "CellChanges.h"
#include "CellMarking.h"
#include "ClueSlots.h"
#include "DrawGrid.h"
#include "Prompts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace cross {

namespace {

// The middle button is the middle one; every button but the left and the middle acts as the right.
TPressButton PressButtonOf(Qt::MouseButton button) {
    if (button == Qt::LeftButton)
        return TPressButton::Left;
    return button == Qt::MiddleButton ? TPressButton::Middle : TPressButton::Right;
}

} // namespace

void TCrossMainForm::DeriveClues() {
    DeriveCluesAndRemember(State_);
    CluesDerived();
}

void TCrossMainForm::CluesDerived() {
    DrawGrid1->SetColCount(State_.GridColCount);
    DrawGrid1->SetRowCount(State_.GridRowCount);
}

void TCrossMainForm::DrawGrid1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    PressOnGrid(button, x, y);
}

void TCrossMainForm::DrawGrid1ColorMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    PressOnGrid(button, x, y);
}

void TCrossMainForm::PressOnGrid(Qt::MouseButton button, int x, int y) {
    int col = -1;
    int row = -1;
    DrawGrid1->MouseToCell(x, y, col, row);
    const int d = State_.ClueDepth;
    // The mouse takes over from the keyboard: its cursor goes, to come back where the mouse pressed.
    if (CursorShown_) {
        CursorShown_ = false;
        RedrawBoardCell(Cursor_);
    }
    if (col >= d && row >= d)
        Cursor_ = QPoint(col - d, row - d);
    PressGridCell(button, col, row);
}

void TCrossMainForm::PressGridCell(Qt::MouseButton button, int col, int row) {
    const int d = State_.ClueDepth;
    if (col < 0 || row < 0 || (col < d && row < d))
        return;
    if (col < d || row < d) {
        // The number shown in the slot, wherever the option puts the numbers.
        const bool columns = row < d;
        const TClueArea area = columns ? TClueArea::Columns : TClueArea::Rows;
        const int line = columns ? col - d : row - d;
        const int record = ClueInSlot(columns ? State_.ColumnClues : State_.RowClues, area, line, columns ? row : col, d,
                                      Switches_.CluesByBoard);
        if (record >= 0 && CrossOutClue(State_, PressButtonOf(button), area, columns ? line : record,
                                        columns ? record : line))
            RedrawCell(col, row);
        return;
    }
    StrokeButton_ = button;
    StrokeDepth_ = d;
    if (const std::optional<TCellChangeResult> result = Stroke_.Press(State_, PressButtonOf(button), col - d, row - d))
        ShowCellChange(*result);
}

// A press begins a stroke; with drag painting on, the moves that follow with its button held paint
// on along the row or column, and the release ends the stroke.
void TCrossMainForm::DrawGrid1MouseDrag(Qt::MouseButtons buttons, int x, int y) {
    if (!Switches_.DragPaint || !Stroke_.Active() || !(buttons & StrokeButton_))
        return;
    StrokePointer_ = QPoint(x, y);
    ContinueStroke();
}

// A stroke reaches only cells on screen. The pointer beyond the edge of the view along the stroke's
// line, while it is in that line, scrolls the grid a cell that way, again every StrokeScrollMs while
// it stays there, and the stroke goes on up to the cell at the edge.
void TCrossMainForm::ContinueStroke() {
    const QSize view = DrawGrid1->viewport()->size();
    const QPoint pointer = StrokePointer_;
    bool onLine = false;
    const auto paintToEdge = [&] {
        const QPoint cell = DrawGrid1->CellAt(std::clamp(pointer.x(), 0, std::max(0, view.width() - 1)),
                                              std::clamp(pointer.y(), 0, std::max(0, view.height() - 1)));
        // A press in the editor may deepen or flatten the clues, and so may each cell the stroke
        // paints: the board then moves under a pointer that has not moved. Until its line is chosen
        // the stroke reads the pointer on the board as it lay at the press. Then, along the line,
        // the cells are those the pointer is over; across it, whether the pointer is still in the
        // line is judged as the line lay at the press, so that a straight drag stays in its line.
        const TPaintStroke::TLine line = Stroke_.Line();
        const int depthX = line == TPaintStroke::TLine::Row ? State_.ClueDepth : StrokeDepth_;
        const int depthY = line == TPaintStroke::TLine::Column ? State_.ClueDepth : StrokeDepth_;
        const int x = cell.x() - depthX;
        const int y = cell.y() - depthY;
        const TCellChangeResult result = Stroke_.MoveTo(State_, x, y);
        onLine = Stroke_.OnLine(x, y);
        if (!result.Cells.empty())
            ShowCellChange(result);
    };
    paintToEdge();
    const bool row = Stroke_.Line() == TPaintStroke::TLine::Row;
    const int along = row ? pointer.x() : pointer.y();
    const int step = along < 0 ? -1 : along >= (row ? view.width() : view.height()) ? 1 : 0;
    const int first = row ? DrawGrid1->LeftCol() : DrawGrid1->TopRow();
    if (Stroke_.Active() && onLine && step != 0) {
        if (row)
            DrawGrid1->SetLeftCol(first + step);
        else
            DrawGrid1->SetTopRow(first + step);
    }
    if ((row ? DrawGrid1->LeftCol() : DrawGrid1->TopRow()) == first) {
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
            if (Stroke_.Active() && (QGuiApplication::mouseButtons() & StrokeButton_))
                Guard([this] { ContinueStroke(); });
            else
                StrokeScrollTimer_->stop();
        });
    }
    if (!StrokeScrollTimer_->isActive())
        StrokeScrollTimer_->start();
}

void TCrossMainForm::DrawGrid1MouseUp(Qt::MouseButton button) {
    if (button != StrokeButton_ || !Stroke_.Active())
        return;
    StrokeButton_ = Qt::NoButton;
    if (StrokeScrollTimer_)
        StrokeScrollTimer_->stop();
    const TCellChangeResult result = Stroke_.Finish(State_);
    if (result.Solved)
        ShowCellChange(result);
}

void TCrossMainForm::ShowCellChange(const TCellChangeResult& result) {
    UpdateUndoButtons();
    if (result.CluesDerived) {
        SetModified(State_.Modified);
        CluesDerived();
        RepaintGrid();
        return;
    }
    const int d = State_.ClueDepth;
    for (const TCellSetting& cell : result.Cells)
        RedrawCell(cell.X + d, cell.Y + d);
    if (Switches_.MarkFinishedLines)
        RepaintLineClues(result.Cells);
    if (result.Solved)
        ShowSolved();
}

void TCrossMainForm::ShowSolved() {
    PlaySoundResource("APPLAUSE");
    Timer1->stop();
    Guard([this] { KeepBestTime(State_.PlayTime); });
    SetPlayTime(0);
    if (Prompts_->AskYesNo(QStringLiteral("Поздравляем"), QStringLiteral("Вы сложили этот кроссворд. Продолжите?"),
                           PromptIcon::Exclamation))
        NewGameClick();
}

void TCrossMainForm::UndoBtnClick() { StepThroughHistory("UNDO", &UndoCellStep); }

void TCrossMainForm::RedoBtnClick() { StepThroughHistory("REDO", &RedoCellStep); }

void TCrossMainForm::StepThroughHistory(const char* sound, TCellChangeResult (*step)(TPuzzleState&)) {
    // The sound plays whether or not there is a step to take.
    PlaySoundResource(sound);
    const TCellChangeResult result = step(State_);
    if (result.Cells.empty())
        return;
    // The picture is no longer the one checked.
    ForgetCrossCheck();
    ShowCellChange(result);
}

void TCrossMainForm::ColorBtnClick(int tag) { ChooseColour(State_, tag); }

void TCrossMainForm::InverItemClick() {
    InvertPicture(State_);
    ForgetCrossCheck();
    SetModified(State_.Modified);
    CluesDerived();
    RepaintGrid();
}

void TCrossMainForm::DrawGrid1MouseMove(Qt::KeyboardModifiers, int x, int y) {
    int col = -1;
    int row = -1;
    DrawGrid1->MouseToCell(x, y, col, row);
    const int d = State_.ClueDepth;
    StatusPanels[0]->setText(QStringLiteral("X - %1  Y - %2").arg(std::max(col - d, 0)).arg(std::max(row - d, 0)));
}

} // namespace cross
