#pragma once
// Opening a puzzle, saved-game or solution file the way the game does, in one place for the window,
// the browser's new game, the command-line tool and the fuzz targets: one reader, one set of
// messages, and one transaction: the file is read and checked into a copy of the state, which
// replaces the state only when all of it was good.

#include "PuzzleFile.h"
#include "PuzzleState.h"

#include <string>
#include <string_view>

namespace cross {

// How a file is read, and what of the game before it stays:
// - AsIs ("Открыть" in play or in the editor): in the state's own mode, the clue fields as they are;
// - SavedGame ("Открыть текущую игру"): as a saved game, on empty clue fields, so that only the
//   file's crossed marks remain;
// - NewGame (a game chosen in the browser or named on the command line): on empty clue fields and an
//   empty board, as a saved game or as a puzzle by the file's suffix.
// Every read starts a new history. SavedGame and NewGame end in play mode.
enum class TLoadStart { AsIs, SavedGame, NewGame };

// The state a read made, not yet in place, with what the read found.
struct TStagedLoad {
    TPuzzleState State;
    TPuzzleReadResult Read;
};

// Reads image, the bytes of the file at path, into a copy of state: outside the editor the puzzle
// kind follows the path's suffix (".ccw", ".scc" coloured); the start's clearing; an empty history;
// the chunks, with Editor and the reading mode saying where the boards go; the clues derived from
// the picture; path as the current file. A damaged file throws CrossError naming the file (by its
// display name). state is not changed (parts of it are set aside while it is copied).
TStagedLoad StagePuzzleLoad(TPuzzleState& state, std::string_view image, const std::string& path,
                            TLoadStart start);

// StagePuzzleLoad, then the staged state in place of state; a damaged file leaves state as it was.
TPuzzleReadResult LoadPuzzleImage(TPuzzleState& state, std::string_view image, const std::string& path,
                                  TLoadStart start);

// The same on the file itself, read by ReadPuzzleFileBytes.
TPuzzleReadResult LoadPuzzleFromFile(TPuzzleState& state, const std::string& path, TLoadStart start);

// A solution file's picture as the editor's drawing (ReadSolutionImage), with an empty history; a
// damaged file leaves state as it was.
void LoadSolutionImage(TPuzzleState& state, std::string_view image, const std::string& fileName);

} // namespace cross
