#pragma once
// A puzzle file's bytes as the editor saves them: a width x height picture with the given cells set,
// or the picture of board text rows.

#include "BoardText.h"
#include "PuzzleFile.h"
#include "PuzzleState.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace cross::test {

struct TCellCode {
    int X, Y;
    std::uint8_t Code;
};

inline std::string EditorPuzzleImage(int width, int height, std::initializer_list<TCellCode> cells,
                                     const std::string& name = std::string()) {
    TPuzzleState puzzle;
    puzzle.ClueDepth = 1;
    puzzle.Editor = true;
    puzzle.ResizeBoard(width, height);
    for (const TCellCode& cell : cells)
        puzzle.WorkBoard.SetCell(cell.X, cell.Y, cell.Code);
    puzzle.GameName = name;
    return WritePuzzleImage(puzzle, std::nullopt);
}

inline std::string EditorPuzzleImage(const std::vector<std::string>& rows, std::int32_t cellSize = 20) {
    const TMainBoard board = BoardFromText(rows);
    TPuzzleState puzzle;
    puzzle.ClueDepth = 1;
    puzzle.Editor = true;
    puzzle.CellSize = cellSize;
    puzzle.ResizeBoard(board.Width(), board.Height());
    puzzle.WorkBoard.Assign(board);
    return WritePuzzleImage(puzzle, std::nullopt);
}

} // namespace cross::test
