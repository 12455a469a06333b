#pragma once
// What a press on the board does: the code a button gives a cell, by the puzzle's kind, the editor
// switch and the current colour, and the crossing out of a clue number.

#include "CellChanges.h"
#include "PuzzleState.h"

#include <cstdint>
#include <optional>

namespace cross {

enum class TPressButton : std::uint8_t { Left, Right, Middle };

// The code a press of button makes of board cell (x, y); nullopt when the press leaves it alone (the
// middle button on an ordinary puzzle). Ordinary puzzles: the left button, and either button in the
// editor, toggle unmarked and filled; the right button in play steps unmarked, marked empty,
// undecided, unmarked (a filled cell becomes marked empty). Coloured puzzles: the right button (and
// the middle one) steps as in ordinary play, in the editor it clears the cell; the left button gives
// the current colour, or steps through the colours (0, 4..11, 0) when no colour is chosen, when the
// cell already has it, or on a second press of the same cell. A coloured puzzle's left press
// remembers its cell for that (LastCellX, LastCellY).
std::optional<std::uint8_t> PressedCode(TPuzzleState& state, TPressButton button, std::int32_t x, std::int32_t y);

// The whole press on board cell (x, y): PressedCode, then ChangeCell. Nothing when the press leaves
// the cell alone.
std::optional<TCellChangeResult> PressCell(TPuzzleState& state, TPressButton button, std::int32_t x, std::int32_t y);

enum class TClueArea : std::uint8_t { Columns, Rows };

// A press of button on clue cell (x, y) of ColumnClues or RowClues, in play: a number is crossed
// out, or back in. False when nothing changes: in the editor, on a cell without a number, or with the
// middle button on an ordinary puzzle.
bool CrossOutClue(TPuzzleState& state, TPressButton button, TClueArea area, std::int32_t x, std::int32_t y);

// The puzzle kind that presses follow, outside the editor (which keeps the kind it was entered
// with); a switch to the coloured kind starts its colour cycle afresh. False in the editor.
bool ChoosePuzzleKind(TPuzzleState& state, bool coloured);

// The palette button with tag 1..8 chooses colour code tag + 3; tag 0 chooses none.
void ChooseColour(TPuzzleState& state, int tag);

} // namespace cross
