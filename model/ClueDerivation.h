#pragma once
// Clues are always computed from the picture; the solved test compares the player's board with it.

#include "PuzzleState.h"

namespace cross {

// Recomputes both clue grids and ClueDepth from the source board (WorkBoard in the editor, else
// PictureBoard), then SetClueDepth. In ModeLoadSavedGame the crossed-out marks survive. Colours are
// stored only for coloured puzzles. Does not repaint.
void DeriveClues(TPuzzleState& state);

// False in the editor. Otherwise true when every WorkBoard cell equals the picture's, except that
// where the picture has 0 the player's cell may be 0 or 2. Plays no sound: the caller does.
bool BoardMatchesPicture(const TPuzzleState& state);

} // namespace cross
