#pragma once
// The clues of a whole puzzle as every stage of the solver reads them, and what is known from the
// clues alone before any line is solved.

#include "LineSolver.h"
#include "MainBoard.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace cross {

struct TPuzzleClues {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<TLineClue> Columns; // Width lines, runs from the top
    std::vector<TLineClue> Rows;    // Height lines, runs from the left
    // The picture the clues were read from, when there is one (0 empty, run codes for ink). The
    // check's question is whether it is the only solution: the solver takes it as found and looks
    // for another one, first next to it. A picture whose own clues differ from these is not used.
    std::optional<TMainBoard> Picture;
};

// Line number line of a width x height grid kept row by row, as the solver's queues number them: the
// columns first (0 .. width-1), then the rows. Its i-th cell is Cell(i), 0 <= i < Length.
struct TGridLine {
    std::size_t First = 0;
    std::size_t Step = 1;
    std::size_t Length = 0;
    std::size_t Cell(std::size_t i) const { return First + i * Step; }
};
inline TGridLine GridLineOf(std::size_t line, std::size_t width, std::size_t height) {
    return line < width ? TGridLine{line, width, height} : TGridLine{(line - width) * width, 1, width};
}
// The clue of line, numbered so.
inline const TLineClue& ClueOfLine(const TPuzzleClues& clues, std::size_t line, std::size_t width) {
    return line < width ? clues.Columns[line] : clues.Rows[line - width];
}

// The clues a picture has (any ink code counts as its own colour; codes 0, 2 and 3 are empty), with
// the picture itself.
TPuzzleClues CluesOfPicture(const TMainBoard& picture);

// The values each cell (row by row) may take before any line is solved: empty, and the codes that
// both its column and its row have.
std::vector<TCellSet> CellCodesOf(const TPuzzleClues& clues);

} // namespace cross
