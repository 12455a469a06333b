// The largest puzzle file is a real bound: the fullest file the writer can make stays within it.

#include "ClueDerivation.h"
#include "FileLimits.h"
#include "PuzzleFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace cross;

// A 500 x 500 checkerboard, whose every line needs 250 clues, with texts and a tune at their limits.
TPuzzleState FullestPuzzle(bool savedGame) {
    TPuzzleState state;
    state.ClueDepth = 1;
    state.Editor = true;
    state.ResizeBoard(MaxFileBoardSide, MaxFileBoardSide);
    for (int y = 0; y < MaxFileBoardSide; ++y)
        for (int x = 0; x < MaxFileBoardSide; ++x)
            state.WorkBoard.SetCell(x, y, (x + y) % 2 ? 1 : 0);
    DeriveClues(state);
    state.GameName = std::string(std::size_t(MaxTextBytes), 'n');
    state.GameAuthor = std::string(std::size_t(MaxTextBytes), 'a');
    state.GameDescription = std::string(std::size_t(MaxTextBytes), 'd');
    state.GridFontName = std::string(std::size_t(MaxTextBytes), 'f');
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
    for (bool savedGame : {false, true}) {
        SCOPED_TRACE(savedGame ? "saved game" : "puzzle");
        const TPuzzleState state = FullestPuzzle(savedGame);
        ASSERT_EQ(state.ClueDepth, (MaxFileBoardSide + 1) / 2);
        const std::string image = WritePuzzleImage(state, std::string(std::size_t(MaxTuneBytes), 'm'));
        EXPECT_LE(std::int64_t(image.size()), MaxPuzzleFileSize());
        if (savedGame) {
            // Nor is the bound loose by more than the allowance for the small fixed chunks.
            EXPECT_GE(std::int64_t(image.size()), MaxPuzzleFileSize() - 16 * 1024);
        }
    }
}

} // namespace
