#pragma once
// A game in progress kept when the window closes, so that the next start can go on with it: the
// game written as a saved game into a folder of its own (outside games/ and SAVE/, so that no list
// of the browser shows it), and beside it the path of the file the game came from.

#include "GameSession.h"

#include <optional>
#include <string>

namespace cross {

// In play on a picture, and the board does not match it yet: closing now would lose the player's work.
bool IsGameInProgress(const TPuzzleState& state);

struct TKeptGame {
    std::string File;   // the saved game (".scg", ".scc")
    std::string Source; // the file the game came from; empty for one that had none (a generated puzzle)
};

// What dir keeps, if anything.
std::optional<TKeptGame> FindKeptGame(const std::string& dir);
// session's game as a saved game in dir (made when missing), in place of what dir kept; the game
// itself does not change. CrossError when it cannot be written; what was kept before stays then.
void KeepGame(TGameSession& session, const std::string& dir);
// Removes what dir keeps, and dir itself when nothing else is left in it.
void DropKeptGame(const std::string& dir);

// The kept game read whole into a copy, as "Открыть текущую игру" reads a saved game, for
// session.TakeOpen: a damaged one throws CrossError naming it, and changes nothing.
TGameSession::TStagedOpen StageKeptGame(TGameSession& session, const TKeptGame& kept);
// The kept game's name as the browser offers it, from its staged copy: the puzzle's own, else its
// file's.
std::string KeptGameName(const TGameSession::TStagedOpen& staged, const TKeptGame& kept);

// The kept game just taken into session from its staged copy: the file it came from is the current
// one again, and the clock runs on from the kept time.
TChangeRecord KeptGameResumed(TGameSession& session, const TKeptGame& kept);

} // namespace cross
