#pragma once
// The one way cells of the board change: a press, a stroke or a hint hands its cells to ChangeCells,
// and undo and redo step back and forward through what it recorded.

#include "PuzzleState.h"

#include <cstdint>
#include <span>
#include <vector>

namespace cross {

struct TCellSetting {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::uint8_t Code = 0;

    bool operator==(const TCellSetting& other) const = default;
};

struct TCellChangeResult {
    // The cells written, in the order given, with their new codes.
    std::vector<TCellSetting> Cells;
    // In the editor the clues were derived again: the clue grids and the grid's counts may differ.
    bool CluesDerived = false;
    // In play the board now matches the picture: the puzzle is solved.
    bool Solved = false;
};

// Writes each setting's code into WorkBoard and records all of them in the history as one step (a
// setting that leaves its code as it was is recorded too: a press is a step even then). In the
// editor the puzzle counts as modified and its clues are derived again (only the lines of the cell
// when there is one); in play the finished lines of the cells are checked again and the solved test
// runs once, after the last cell. A cell outside the
// board raises the range error before anything is written. No settings: nothing happens.
TCellChangeResult ChangeCells(TPuzzleState& state, std::span<const TCellSetting> settings);
TCellChangeResult ChangeCell(TPuzzleState& state, std::int32_t x, std::int32_t y, std::uint8_t code);

// The same, but the settings join the newest step of the history instead of starting one (a stroke
// goes on after its press), and play leaves the solved test to whoever ends that step. With no step
// to join they start one.
TCellChangeResult ChangeCellsInStep(TPuzzleState& state, std::span<const TCellSetting> settings);

// Takes back the newest step still applied: its cells get their old codes again, newest first. Redo
// applies the next step again. What follows is what follows any change of those cells: in the editor
// the puzzle counts as modified and the clues of their lines are derived again (the picture changed);
// in play only their finished lines are checked again, and the solved test does not run (an undo
// never ends a game). Cells empty when there is nothing to undo or redo. A record whose cell is no
// longer on the board (the board was made smaller) raises the range error; the history has moved
// past it by then.
TCellChangeResult UndoCellStep(TPuzzleState& state);
TCellChangeResult RedoCellStep(TPuzzleState& state);

// The editor's inversion of the whole picture: every cell's lowest bit flips (filled and unmarked
// swap), the puzzle counts as modified, the clues are derived again. Not a step of the history.
void InvertPicture(TPuzzleState& state);

// A full derivation of the clues that the next change of one cell can build on; every line's finished
// mark checked again.
void DeriveCluesAndRemember(TPuzzleState& state);

} // namespace cross
