#pragma once
// A game as a user plays or draws it: the puzzle state and what goes with it between two actions
// (the stroke under way, the keyboard's cursor, the hint's cell, the check's difference cells).
// Each operation carries out one action by the model's rules and returns one change record that
// says what a window must show again; the window draws, the session keeps the sequence.

#include "CellChanges.h"
#include "CellMarking.h"
#include "PaintStroke.h"
#include "PuzzleState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cross {

struct TBoardPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    bool operator==(const TBoardPoint& other) const = default;
};

struct TChangeRecord {
    // Board cells the model wrote, with their codes; their lines' clues may have become finished.
    std::vector<TCellSetting> Written;
    // Board cells to show again although no code changed there (the cursor, the hint's frame).
    std::vector<TBoardPoint> Redraw;
    // Grid cells (clue depth included) to show again: a clue number crossed out or back in.
    std::vector<TBoardPoint> GridCells;
    // The clues were derived again (their depth, and so the grid's counts, may differ): the whole
    // grid and the modified mark are shown again.
    bool CluesChanged = false;
    // The check's difference cells went or came: the whole grid is painted again.
    bool CheckChanged = false;
    // The board cell to scroll into view, after the redraws.
    std::optional<TBoardPoint> ScrollTo;
    bool CanUndo = false;
    bool CanRedo = false;
    // In play the board now matches the picture.
    bool Solved = false;
    // A line for the status bar (UTF-8); empty: none.
    std::string Message;
};

// The keyboard's part in play: the arrows move the cursor, the two press keys press its cell.
enum class TCursorKey : std::uint8_t { Left, Right, Up, Down, PressLeft, PressRight };

class TGameSession {
public:
    TPuzzleState& State() { return State_; }
    const TPuzzleState& State() const { return State_; }

    // A press of the mouse on grid cell (col, row) (clue depth included; -1 for none). A number
    // shown in a clue slot is crossed out or back in (cluesByBoard: the numbers sit next to the
    // board), a board cell begins a stroke. The keyboard's cursor hides and moves to a board cell
    // pressed; the check's difference cells go.
    TChangeRecord Press(TPressButton button, std::int32_t col, std::int32_t row, bool cluesByBoard);
    // The pointer of the stroke under way is over grid cell (col, row), which may lie off the grid.
    TChangeRecord StrokeMove(std::int32_t col, std::int32_t row);
    // Whether the last stroke move's cell lay on the stroke's line.
    bool StrokePointerOnLine() const { return StrokeOnLine_; }
    const TPaintStroke& Stroke() const { return Stroke_; }
    // The button is released.
    TChangeRecord StrokeEnd();

    // A key of play: the first one only shows the cursor where it is.
    TChangeRecord CursorKey(TCursorKey key, bool cluesByBoard);
    TBoardPoint CursorCell() const { return Cursor_; }
    bool CursorShown() const { return CursorShown_; }

    TChangeRecord Undo();
    TChangeRecord Redo();

    // The hint of play, its cell shown until HideHint; nothing in the editor.
    TChangeRecord Hint();
    TChangeRecord HideHint();
    // The hint's cell while it is shown; (-1, -1) otherwise.
    TBoardPoint HintCell() const { return HintCell_; }
    bool HintIsMistake() const { return HintIsMistake_; }

    // The editor's inversion of the picture.
    TChangeRecord Invert();

    // The cells where two solutions of the picture differ, shown until the picture changes.
    TChangeRecord SetCheckDifferences(const TMainBoard& first, const TMainBoard& second);
    TChangeRecord ForgetCheck();
    const std::vector<std::pair<int, int>>& CheckDifferences() const { return CheckDifferences_; }
    // Board cell (x, y) is one of them, and the editor is on.
    bool CheckDiffers(std::int32_t x, std::int32_t y) const;

    // Undo availability as the history has it now.
    TChangeRecord Current() const;

private:
    TChangeRecord PressGridCell(TPressButton button, std::int32_t col, std::int32_t row, bool cluesByBoard);
    void Take(TChangeRecord& record, const TCellChangeResult& result) const;
    void Forget(TChangeRecord& record);

    TPuzzleState State_;
    TPaintStroke Stroke_;
    // The clue depth at the stroke's press.
    std::int32_t StrokeDepth_ = 0;
    bool StrokeOnLine_ = false;
    TBoardPoint Cursor_{0, 0};
    bool CursorShown_ = false;
    TBoardPoint HintCell_{-1, -1};
    bool HintIsMistake_ = false;
    std::vector<std::pair<int, int>> CheckDifferences_;
    std::vector<std::uint8_t> CheckDifferenceMask_; // board-sized, 1 = differs
};

} // namespace cross
