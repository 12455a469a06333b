#pragma once
// Where a game starts: the state of a freshly started window, the switch into the editor and back,
// and a new picture in the editor. The window, the tool and the fuzz targets start from these.

#include "PuzzleState.h"

#include <cstdint>

namespace cross {

// Play, clue depth 1, an empty 15 x 15 board, cell size 20, and a puzzle's defaults for everything
// else (font, colours, no name, author, description or tune): what the window holds before any
// puzzle is chosen.
TPuzzleState StartupState();

// Into the editor or out of it. Into: the picture becomes the drawing on the work board, the clock
// and the colour cycle's last cell are reset. Out: the drawing becomes the picture and the work
// board is emptied. Either way the history starts again and the clues are derived.
void SwitchEditor(TPuzzleState& state);

// The start-up state with the editor switched on, as batch conversion finds it.
TPuzzleState EditorStartupState();

// A new picture in the editor, of the same size and look: nothing of the one before stays, neither
// its drawing, history, texts, font, difficulty, clues nor its file, which a save would overwrite.
// The tune is the caller's to release.
void StartNewPicture(TPuzzleState& state);

// The sides a new blank picture may have, those the properties dialog allows.
inline constexpr std::int32_t BlankPictureMinSide = 2;
inline constexpr std::int32_t BlankPictureMaxSide = 500;

// "Новый рисунок…": an empty width x height picture of the kind chosen, started as StartNewPicture
// starts one, in the editor (switched on when it is off), and with nothing to save yet. The tune is
// the caller's to release. A side outside the bounds above throws the range error, changing nothing.
void StartBlankPicture(TPuzzleState& state, std::int32_t width, std::int32_t height, bool coloured);

} // namespace cross
