#pragma once
// The decoded content of a puzzle or saved game as JSON, for people who look into their files.

#include "PuzzleState.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <ostream>
#include <string>

namespace crosstool {

struct TPuzzleFacts {
    std::string File;
    std::string Extension;
    std::optional<int> Kind; // the number of a puzzle or saved-game kind in FileKinds; none for another extension
    std::size_t TuneLength = 0;
};

// Keys in a fixed order: what the file names and says, then the boards and clues. Boards are rows of
// cell codes; clue grids are rows of {number, colour, crossed} as the clue grids hold them: run k of
// column x at (x, k), run k of row y at (k, y), the first run at k = 0.
nlohmann::ordered_json DescribePuzzle(const cross::TPuzzleState& state, const TPuzzleFacts& facts);

// Two-space indented, but each row of a board or clue grid on one line, so that a board reads as one.
// Texts are UTF-8; a broken sequence in a path is replaced, never thrown.
void PrintPuzzleJson(std::ostream& out, const nlohmann::ordered_json& document);

} // namespace crosstool
