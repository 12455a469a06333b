#pragma once
// What both open-format fuzz targets check: a file the reader accepts is a puzzle the game can
// hold, goes into the editor as it is, and reads back the same after the writer wrote it.

#include "CrossError.h"
#include "ExchangeFormats.h"
#include "FileLimits.h"
#include "FuzzSupport.h"
#include "GameStart.h"
#include "PaletteMatch.h"
#include "PictureImport.h"
#include "PuzzleFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace crossfuzz {

inline void CheckOpenFormatPuzzle(const cross::TExchangeFormat& format, const cross::TExchangePuzzle& puzzle,
                                  const cross::TPuzzleState& start, const std::array<cross::TColor, 8>& palette) {
    using namespace cross;
    const TPuzzleClues& clues = puzzle.Clues;
    if (clues.Width < 1 || clues.Height < 1 || clues.Width > MaxFileBoardSide || clues.Height > MaxFileBoardSide ||
        clues.Columns.size() != std::size_t(clues.Width) || clues.Rows.size() != std::size_t(clues.Height))
        Finding("an accepted file has clues of an impossible size");
    if (puzzle.Coloured && !format.HoldsColour)
        Finding("a black-and-white format gave a coloured puzzle");
    if (puzzle.Picture) {
        const TPuzzleClues drawn = CluesOfPicture(*puzzle.Picture);
        if (drawn.Columns != clues.Columns || drawn.Rows != clues.Rows)
            Finding("an accepted picture disagrees with its clues");
        TPuzzleState state = start;
        TakePictureIntoEditor(state, *puzzle.Picture, puzzle.Coloured, puzzle.Texts);
        if (state.WorkBoard != *puzzle.Picture || state.BoardWidth() != clues.Width || state.BoardHeight() != clues.Height)
            Finding("the editor does not hold the file's picture");
        // What the editor would save reads back.
        TPuzzleState again = start;
        try {
            ReadPuzzleImage(again, WritePuzzleImage(state, std::nullopt), "fuzz.cwg");
        } catch (const CrossError&) {
            Finding("the imported puzzle's file was refused");
        }
    }
    TExchangePuzzle back;
    try {
        std::vector<TExchangePuzzle> written = format.Read(format.Write(puzzle, start.CellColours), "fuzz", palette);
        if (written.size() != 1)
            Finding("what the writer wrote reads back as another number of puzzles");
        back = std::move(written.front());
    } catch (const CrossError&) {
        Finding("what the writer wrote was refused");
    }
    if (back.Coloured != puzzle.Coloured || back.Clues.Columns != clues.Columns || back.Clues.Rows != clues.Rows ||
        back.Picture != puzzle.Picture)
        Finding("what the writer wrote reads back as another puzzle");
}

inline void CheckOpenFormat(const char* name, const std::uint8_t* data, std::size_t size) {
    using namespace cross;
    const TExchangeFormat& format = *ExchangeFormatNamed(name);
    static const TPuzzleState start = EditorStartupState();
    const std::array<TColor, 8> palette = PaletteOf(start.CellColours);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<TExchangePuzzle> puzzles;
    try {
        puzzles = format.Read(text, "fuzz", palette);
    } catch (const CrossError&) {
        return;
    }
    if (puzzles.empty())
        Finding("an accepted file gave no puzzle");
    for (const TExchangePuzzle& puzzle : puzzles)
        CheckOpenFormatPuzzle(format, puzzle, start, palette);
}

} // namespace crossfuzz
