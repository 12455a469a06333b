// Marking cells with the mouse, crossing out clues, the palette, inversion and the cursor position.

#include "CrossMainForm.h"

#include "CellCodes.h"
#include "ClueDerivation.h"
#include "DrawGrid.h"
#include "Prompts.h"

#include <QLabel>
#include <QTimer>

namespace cross {

namespace {

// Left in play, either button in the editor, for ordinary puzzles.
std::uint8_t Toggle(std::uint8_t code) { return code == CellUnmarked ? CellFilled : CellUnmarked; }

// Right in play: unmarked, marked empty, undecided, back to unmarked; a filled cell becomes marked empty.
std::uint8_t RightCycle(std::uint8_t code) {
    int next = (code == CellUnmarked ? CellFilled : code) + 1;
    return next > CellUndefined ? CellUnmarked : std::uint8_t(next);
}

// The colour cycle: 0 -> 4, 11 -> 0, anything else one up.
std::uint8_t ColourCycle(std::uint8_t code) {
    if (code == CellUnmarked)
        return CellColour1;
    if (code == CellColour8)
        return CellUnmarked;
    return std::uint8_t(code + 1);
}

} // namespace

void TCrossMainForm::DeriveClues() {
    cross::DeriveClues(State_);
    CluesDerived();
}

void TCrossMainForm::DeriveCluesAt(std::int32_t x, std::int32_t y) {
    cross::DeriveCluesAt(State_, ClueSnapshot_, x, y);
    DrawGrid1->SetColCount(State_.GridColCount);
    DrawGrid1->SetRowCount(State_.GridRowCount);
}

void TCrossMainForm::CluesDerived() {
    ClueSnapshot_.Remember(State_);
    DrawGrid1->SetColCount(State_.GridColCount);
    DrawGrid1->SetRowCount(State_.GridRowCount);
}

bool TCrossMainForm::CheckSolved() {
    if (!BoardMatchesPicture(State_))
        return false;
    PlaySoundResource("APPLAUSE");
    return true;
}

void TCrossMainForm::DrawGrid1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    if (button == Qt::MiddleButton)
        return;
    const bool left = button == Qt::LeftButton;
    PressOnGrid(x, y, [this, left](std::uint8_t code, int, int) {
        if (State_.Editor || left)
            return Toggle(code);
        return RightCycle(code);
    });
}

void TCrossMainForm::DrawGrid1ColorMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    const bool left = button == Qt::LeftButton;
    PressOnGrid(x, y, [this, left](std::uint8_t code, int boardX, int boardY) -> std::uint8_t {
        if (!left)
            return State_.Editor ? CellUnmarked : RightCycle(code);
        const bool cycle = State_.CurrentColour == 0 || (boardX == State_.LastCellX && boardY == State_.LastCellY) ||
                           code == State_.CurrentColour;
        State_.LastCellX = boardX;
        State_.LastCellY = boardY;
        return cycle ? ColourCycle(code) : State_.CurrentColour;
    });
}

void TCrossMainForm::PressOnGrid(int x, int y,
                                 const std::function<std::uint8_t(std::uint8_t, int, int)>& newCode) {
    int col = -1;
    int row = -1;
    DrawGrid1->MouseToCell(x, y, col, row);
    const int d = State_.ClueDepth;
    if (col < 0 || row < 0 || (col < d && row < d))
        return;
    if (col < d || row < d) {
        if (State_.Editor)
            return;
        TInfoLines& clues = row < d ? State_.ColumnClues : State_.RowClues;
        const int clueX = row < d ? col - d : col;
        const int clueY = row < d ? row : row - d;
        if (clues.GetItem(clueX, clueY).Number <= 0)
            return;
        clues.SetCrossed(clueX, clueY, clues.GetCrossed(clueX, clueY) ^ 1);
        RedrawCell(col, row);
        return;
    }
    const int boardX = col - d;
    const int boardY = row - d;
    const std::uint8_t oldCode = State_.WorkBoard.GetCell(boardX, boardY);
    const std::uint8_t code = newCode(oldCode, boardX, boardY);
    State_.WorkBoard.SetCell(boardX, boardY, code);
    State_.UndoHistory.Add(boardX, boardY, oldCode, code);
    UpdateUndoButtons();
    if (State_.Editor) {
        DeriveCluesAt(boardX, boardY);
        SetModified(true);
        RepaintGrid();
        return;
    }
    RedrawCell(col, row);
    if (!CheckSolved())
        return;
    Timer1->stop();
    SetPlayTime(0);
    if (Prompts_->AskYesNo(QStringLiteral("Поздравляем"), QStringLiteral("Вы сложили этот кроссворд. Продолжите?"),
                           PromptIcon::Exclamation))
        NewGameClick();
}

void TCrossMainForm::ColorBtnClick(int tag) { State_.CurrentColour = tag != 0 ? std::uint8_t(tag + 3) : 0; }

void TCrossMainForm::InverItemClick() {
    TMainBoard& board = State_.WorkBoard;
    for (std::int32_t y = 0; y < BoardHeight(); ++y)
        for (std::int32_t x = 0; x < BoardWidth(); ++x)
            board.SetCell(x, y, board.GetCell(x, y) ^ 1);
    SetModified(true);
    DeriveClues();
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
