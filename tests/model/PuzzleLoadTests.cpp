// The game's one puzzle reader, as the window, the tool and the fuzz targets open a file with it.

#include "CrossError.h"
#include "GameStart.h"
#include "ModelTestHelpers.h"
#include "PuzzleLoad.h"

#include <gtest/gtest.h>

namespace {

using namespace cross;
using namespace crosstest;

TPuzzleState InPlay() { return StartupState(); }

// A coloured 2 x 1 puzzle, as the editor saves it.
std::string ColouredImage() {
    TPuzzleState state = InPlay();
    state.Editor = true;
    state.Coloured = true;
    state.ResizeBoard(2, 1);
    state.WorkBoard.SetCell(0, 0, 4);
    state.WorkBoard.SetCell(1, 0, 5);
    return WritePuzzleImage(state, std::nullopt);
}

TEST(PuzzleLoad, KindFollowsTheSuffixAsTheWindowTakesItAndEveryLoadStartsANewHistory) {
    const struct {
        const char* Path;
        bool Coloured;
    } cases[] = {{"games/a.ccw", true}, {"SAVE/.scc", true}, {".ccw", true}, {"a.cwg", false}, {"a.CCW", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        TPuzzleState state = InPlay();
        state.UndoHistory.Add(3, 3, 0, 1);
        for (const TLoadStart start : {TLoadStart::AsIs, TLoadStart::SavedGame, TLoadStart::NewGame}) {
            LoadPuzzleImage(state, ColouredImage(), c.Path, start);
            EXPECT_EQ(state.Coloured, c.Coloured);
            EXPECT_FALSE(state.UndoHistory.CanUndo());
            // Clues come from the picture: coloured runs carry their colour only in a coloured puzzle.
            EXPECT_EQ(state.RowClues.GetItem(1, 0).Colour, c.Coloured ? 5 : 0);
        }
    }
}

TEST(PuzzleLoad, PictureSmallerThanItsBoardIsRefusedByNameAndChangesNothing) {
    TPuzzleState small = InPlay();
    small.Editor = true;
    small.ResizeBoard(2, 2);
    std::string image = WritePuzzleImage(small, std::nullopt);
    // Board info of 9 x 9 in front of the 2 x 2 picture.
    const std::string info = WritePuzzleImage(InPlay(), std::nullopt).substr(0, 8) + std::string("\x09\0\0\0\x09\0\0\0", 8) +
                             std::string(8, '\0');
    image = info + image.substr(24);
    TPuzzleState state = InPlay();
    state.WorkBoard.SetCell(4, 4, 2);
    state.UndoHistory.Add(4, 4, 0, 2);
    try {
        LoadPuzzleImage(state, image, "/home/u/games/Кот.cwg", TLoadStart::NewGame);
        ADD_FAILURE() << "accepted";
    } catch (const CrossError& e) {
        EXPECT_STREQ(e.what(), "Файл «Кот.cwg» повреждён: рисунок меньше размеров доски.");
    }
    EXPECT_EQ(state.BoardWidth(), 15);
    EXPECT_EQ(state.WorkBoard.GetCell(4, 4), 2);
    EXPECT_TRUE(state.UndoHistory.CanUndo());
}

} // namespace
