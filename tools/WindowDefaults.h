#pragma once
// The puzzle state the game's window holds right after start-up, before any puzzle is chosen, and
// the two ways the tool takes it further: into the editor for conversion, or ready to open a file
// in play as a saved game.

#include "PuzzleState.h"

#include <string>

namespace crosstool {

// Clue depth 1, an empty 15 x 15 board, cell size 20, font Arial 12, the default colours, no name,
// author, description or tune, play mode.
cross::TPuzzleState WindowStartupState();

// The start-up state with the editor switched on, as batch conversion finds it.
cross::TPuzzleState EditorStartupState();

// Reads a puzzle or saved-game file image into the start-up state as "Открыть" does in play, through
// the game's own reader (cross::LoadPuzzleImage): the kind from path's suffix, the clue fields
// cleared first, the player's marks and crossings taken from the file, the clues derived from the
// picture. Returns the length of the file's tune (0 for none). CrossError naming the file, with the
// window's words, when the image is damaged or holds no puzzle.
std::size_t OpenAsSavedGame(cross::TPuzzleState& state, std::string_view image, const std::string& path);

} // namespace crosstool
