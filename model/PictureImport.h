#pragma once
// A picture from outside (a puzzle file of another format, an image) becomes the editor's puzzle:
// one way in, so that every import leaves the editor as drawing it by hand would.

#include "ExchangePuzzle.h"
#include "MainBoard.h"
#include "PuzzleState.h"
#include "SolveBounds.h"

#include <vector>

namespace cross {

// The editor starts a new picture (StartNewPicture: nothing of the one before stays, the tune is the
// caller's), of picture's size and kind, with picture as its drawing and texts as its name, author
// and description (the copyright, catalogue and licence, if any, as the description's last lines:
// DescriptionWithNotes); the clues are derived as for a drawing, the difficulty follows the area,
// and the puzzle counts as modified. Outside the editor the state switches into it first. picture:
// codes 0 and 1, or 0 and 4..11 when coloured; its sides 1..MaxFileBoardSide.
void TakePictureIntoEditor(TPuzzleState& state, const TMainBoard& picture, bool coloured, const TPuzzleTexts& texts);

// What an imported file became.
enum class TImportOutcome {
    Picture,    // the file's picture is the editor's drawing
    Unique,     // the file had only clues; their one solution is the editor's drawing
    Several,    // only clues, with more than one solution: one of them is the drawing
    NoSolution, // only clues, without a solution: the clues stand beside an empty drawing
    Undecided,  // only clues, and the solver gave up within limits: as NoSolution
};

// The file's puzzle into the editor (TakePictureIntoEditor). A file with only clues is solved first;
// when they have no single solution the clues are shown as the file gives them, until the first
// change of the drawing derives them anew.
TImportOutcome ImportExchangePuzzle(TPuzzleState& state, const TExchangePuzzle& puzzle, const TSolveLimits& limits);

// The user's words for an outcome other than Picture and Unique (empty for those).
std::string ImportOutcomeMessage(TImportOutcome outcome);

} // namespace cross
