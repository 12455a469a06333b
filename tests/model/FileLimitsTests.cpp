// The largest puzzle file is a real bound: the fullest file the writer can make stays within it.

#include "ClueDerivation.h"
#include "FileLimits.h"
#include "PuzzleFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace cross;

// A 500 x 500 checkerboard, whose every line needs 250 clues (500 in two alternating colours, a run
// in every cell), with texts and a tune at their limits.
TPuzzleState FullestPuzzle(bool savedGame, bool coloured) {
    TPuzzleState state;
    state.ClueDepth = 1;
    state.Editor = true;
    state.Coloured = coloured;
    state.ResizeBoard(MaxFileBoardSide, MaxFileBoardSide);
    for (int y = 0; y < MaxFileBoardSide; ++y)
        for (int x = 0; x < MaxFileBoardSide; ++x)
            state.WorkBoard.SetCell(x, y, coloured ? 4 + (x + y) % 2 : (x + y) % 2);
    DeriveClues(state);
    state.GameName = std::string(std::size_t(MaxTextsBytes / 4), 'n');
    state.GameAuthor = std::string(std::size_t(MaxTextsBytes / 4), 'a');
    state.GameDescription = std::string(std::size_t(MaxTextsBytes / 4), 'd');
    state.GridFontName = std::string(std::size_t(MaxTextsBytes / 4), 'f');
    if (savedGame) {
        // A game in progress keeps the player's board beside the picture.
        state.PictureBoard.Assign(state.WorkBoard);
        state.Editor = false;
        state.WorkMode = ModeSaveGame;
        state.PlayTime = 12345;
    }
    return state;
}

TEST(FileLimits, TheFullestPuzzleAndSavedGameFitTheLargestFileSize) {
    for (bool coloured : {false, true})
        for (bool savedGame : {false, true}) {
            SCOPED_TRACE(std::string(coloured ? "coloured " : "") + (savedGame ? "saved game" : "puzzle"));
            const TPuzzleState state = FullestPuzzle(savedGame, coloured);
            ASSERT_EQ(state.ClueDepth, coloured ? MaxFileBoardSide : (MaxFileBoardSide + 1) / 2);
            const std::string image = WritePuzzleImage(state, std::string(std::size_t(MaxTuneBytes), 'm'));
            EXPECT_LE(std::int64_t(image.size()), MaxPuzzleFileSize());
        }
}

} // namespace
