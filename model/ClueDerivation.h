#pragma once
// Clues are always computed from the picture; the solved test compares the player's board with it.

#include "ClueBlocks.h"
#include "ClueSnapshot.h"
#include "PuzzleState.h"

#include <optional>

namespace cross {

// Recomputes both clue grids and ClueDepth from the source board (WorkBoard in the editor, else
// PictureBoard), then SetClueDepth. In ModeLoadSavedGame the crossed-out marks survive. Colours are
// stored only for coloured puzzles. Does not repaint.
void DeriveClues(TPuzzleState& state);

// DeriveClues on a state whose grids named in blocks have their blocks' sizes but not yet their
// records: the same result as filling those grids from their blocks first, with each record written
// once. For a read that derives the clues at once (StagePuzzleLoad).
void DeriveCluesOverBlocks(TPuzzleState& state, const TClueBlocks& blocks);

// After source cell (x, y) changed: the same result as DeriveClues, but when the snapshot shows that
// nothing else changed since the last derivation, only the cell's column and row are derived again
// (a press in the editor on a big board). Remembers the result in snapshot.
void DeriveCluesAt(TPuzzleState& state, TClueSnapshot& snapshot, std::int32_t x, std::int32_t y);

// True when the clue grids and ClueDepth hold, within the board's lines and the depth, exactly the
// numbers and colours that DeriveClues would give them (the crossed-out marks aside).
bool CluesMatchSource(const TPuzzleState& state);

// For whatever writes the clues into a file: state itself when its clues are those of its source
// board, else copy, made from state with the clues derived again, so that no file ever holds clues
// that differ from its picture.
const TPuzzleState& WithCluesOfSource(const TPuzzleState& state, std::optional<TPuzzleState>& copy);

// False in the editor. Otherwise true when every WorkBoard cell equals the picture's, except that
// where the picture has 0 the player's cell may be 0 or 2. Plays no sound: the caller does.
bool BoardMatchesPicture(const TPuzzleState& state);

} // namespace cross
