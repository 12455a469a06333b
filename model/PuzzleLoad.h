#pragma once
// Opening a puzzle or saved-game file the way the game does, in one place for the window, the
// browser's new game, the command-line tool and the fuzz targets: one reader, one set of messages.

#include "PuzzleFile.h"
#include "PuzzleState.h"

#include <string>
#include <string_view>

namespace cross {

// What a read starts from: the state as it is; empty clue fields, so that only a saved game's
// crossed marks remain; or that and an empty board (a new game). Every read starts a new history.
enum class TLoadStart { AsIs, SavedGame, NewGame };

// Reads image, the bytes of the file at path, into state: outside the editor the puzzle kind follows
// the path's suffix (".ccw", ".scc" coloured); the start's clearing; an empty history; the chunks,
// with Editor and WorkMode saying where the boards go; the clues derived from the picture. All of it
// in a copy: a damaged file throws CrossError naming the file (by its display name) and leaves state
// as it was.
TPuzzleReadResult LoadPuzzleImage(TPuzzleState& state, std::string_view image, const std::string& path,
                                  TLoadStart start);

// The same on the file itself, read by ReadPuzzleFileBytes.
TPuzzleReadResult LoadPuzzleFromFile(TPuzzleState& state, const std::string& path, TLoadStart start);

} // namespace cross
