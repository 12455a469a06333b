// The hint: a wrong mark first, else the cell that line logic takes from the player's marks, else a
// cell of the picture; one step of the history when it sets a cell.

#include "CellCodes.h"
#include "ClueDerivation.h"
#include "GameStart.h"
#include "Hint.h"
#include "ModelTestHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace cross;
using cross::test::BoardFromText;
using cross::test::BoardToText;

TPuzzleState Play(const std::vector<std::string>& picture, const std::vector<std::string>& marks,
                  bool coloured = false) {
    TPuzzleState state = StartupState();
    state.Coloured = coloured;
    state.ResizeBoard(std::int32_t(picture[0].size()), std::int32_t(picture.size()));
    state.PictureBoard.Assign(BoardFromText(picture));
    DeriveClues(state);
    state.WorkBoard.Assign(BoardFromText(marks));
    return state;
}

TEST(Hint, WhatAHintSaysByPictureAndMarks) {
    const struct {
        const char* What;
        std::vector<std::string> Picture, Marks;
        bool Coloured;
        THintKind Kind;
        std::int32_t X, Y;
        std::uint8_t Code;
    } cases[] = {
        {"a cell marked empty that the picture fills", {"##.", "..#"}, {"#x.", ".x."}, false, THintKind::Mistake, 1, 0,
         CellMarkedEmpty},
        {"the first wrong mark, row by row: a filled one", {"##.", "..#"}, {"..#", "x.."}, false, THintKind::Mistake,
         2, 0, CellFilled},
        {"a wrong colour", {"12"}, {"22"}, true, THintKind::Mistake, 0, 0, 5},
        {"an undecided mark is no mistake", {"#..", "..#"}, {"?.?", "..."}, false, THintKind::Deduced, 1, 0,
         CellMarkedEmpty},
        {"the line that forces most: an empty row", {"#...", ".##.", "...."}, {"....", "....", "...."}, false,
         THintKind::Deduced, 0, 2, CellMarkedEmpty},
        {"the marks count: with the empty row marked, the row of two", {"#...", ".##.", "...."},
         {"....", "....", "xxxx"}, false, THintKind::Deduced, 1, 1, CellFilled},
        {"the line's first forced ink comes before its forced empty cells", {".#.##"}, {".#..."}, false,
         THintKind::Deduced, 3, 0, CellFilled},
        {"a coloured line gives its colour", {"1.2"}, {"..."}, true, THintKind::Deduced, 0, 0, 4},
        {"colours: no line decides a cell alone, the lines narrowing each other do", {".21", "21.", "1.."},
         {"...", "...", "..."}, true, THintKind::Deduced, 0, 2, 4},
        {"no line decides anything: the picture's first open ink", {"#.", ".#"}, {"..", ".."}, false,
         THintKind::FromPicture, 0, 0, CellFilled},
        {"solved, empty cells left unmarked", {"#.", ".#"}, {"#.", "x#"}, false, THintKind::Solved, -1, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TPuzzleState state = Play(c.Picture, c.Marks, c.Coloured);
        const THint hint = FindHint(state);
        EXPECT_EQ(hint.Kind, c.Kind);
        EXPECT_EQ(hint.X, c.X);
        EXPECT_EQ(hint.Y, c.Y);
        EXPECT_EQ(int(hint.Code), int(c.Code));
    }
}

TEST(Hint, AHintSetsItsCellAsOneStepAndAMistakeChangesNothing) {
    TPuzzleState state = Play({"#.", ".#"}, {"..", ".."});
    const TGivenHint first = GiveHint(state);
    ASSERT_TRUE(first.Change);
    EXPECT_EQ(first.Change->Cells, (std::vector<TCellSetting>{{0, 0, CellFilled}}));
    EXPECT_FALSE(first.Change->Solved);
    // The picture's cell lets the lines go on: row 0 now forces its other cell empty.
    const TGivenHint second = GiveHint(state);
    EXPECT_EQ(second.Hint.Kind, THintKind::Deduced);
    EXPECT_EQ(BoardToText(state.WorkBoard), (std::vector<std::string>{"#x", ".."}));
    EXPECT_EQ(state.UndoHistory.Current(), 1);
    EXPECT_EQ(UndoCellStep(state).Cells, (std::vector<TCellSetting>{{1, 0, CellUnmarked}})) << "one hint, one step";

    state.WorkBoard.SetCell(1, 1, CellMarkedEmpty);
    const TMainBoard before = state.WorkBoard;
    const TGivenHint mistake = GiveHint(state);
    EXPECT_EQ(mistake.Hint.Kind, THintKind::Mistake);
    EXPECT_FALSE(mistake.Change);
    EXPECT_EQ(state.WorkBoard, before);
    EXPECT_EQ(state.UndoHistory.Current(), 0);
}

TEST(Hint, TheLastHintSolvesThePuzzleAndTheEditorGetsNone) {
    TPuzzleState state = Play({"##", ".#"}, {"#.", ".#"});
    const TGivenHint last = GiveHint(state);
    ASSERT_TRUE(last.Change);
    EXPECT_TRUE(last.Change->Solved);
    EXPECT_EQ(GiveHint(state).Hint.Kind, THintKind::Solved);

    SwitchEditor(state);
    const TGivenHint none = GiveHint(state);
    EXPECT_EQ(none.Hint.Kind, THintKind::None);
    EXPECT_FALSE(none.Change);
}

} // namespace
