#pragma once
// A puzzle as the open exchange formats hold it: texts, size, kind, the clues and, when the file has
// one, the picture. The readers return it, the writers take it, and the import turns it into the
// editor's state.

#include "MainBoard.h"
#include "PuzzleSolver.h"
#include "PuzzleState.h"
#include "PuzzleTexts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cross {

struct TExchangePuzzle {
    TPuzzleTexts Texts;
    bool Coloured = false; // runs and cells use the palette codes 4..11; else only CellFilled
    TPuzzleClues Clues;    // always Width x Height lines; equal to the picture's when there is one
    std::optional<TMainBoard> Picture; // cell codes 0 and the run codes
};

// Where in its file a puzzle's clue lines were found, for the messages about them (line numbers
// from 1; 0 where unknown).
struct TClueLineSources {
    std::vector<int> Columns;
    std::vector<int> Rows;
};

// The checks every reader runs before it returns: both sides 1..MaxFileBoardSide, one clue line per
// column and per row, every run at least 1 long and each line's runs fitting its length, and a
// picture, if any, of the size with exactly the clues given (when the file gave clues) or the clues
// taken from it (when it gave none). CrossError naming fileName and the line otherwise.
void CheckExchangePuzzle(TExchangePuzzle& puzzle, bool cluesGiven, const TClueLineSources& lines,
                         const std::string& fileName, int pictureLine);

// The puzzle the state shows, for a writer: the drawing in the editor, the picture in play; the
// clues of that board; the state's name, author and description, the notes at the description's end
// as their own texts (TextsWithNotes).
TExchangePuzzle ExchangePuzzleOf(const TPuzzleState& state);

// The line (from 1) of byte offset in text.
int LineOfOffset(std::string_view text, std::size_t offset);

// The message start every reader's refusal shares: "Файл «name», строка N: ".
std::string FileLinePrefix(const std::string& fileName, int line);

} // namespace cross
