// Strokes: a press, the pointer moved with the button held, the release. The cells crossed in the
// press cell's row or column take the press's code, as one step of the history.

#include "CellCodes.h"
#include "CellMarking.h"
#include "ClueDerivation.h"
#include "GameStart.h"
#include "ModelTestHelpers.h"
#include "PaintStroke.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace cross;
using cross::test::BoardFromText;
using cross::test::BoardToText;

TPuzzleState Play(const std::vector<std::string>& picture, const std::vector<std::string>& marks) {
    TPuzzleState state = StartupState();
    state.ResizeBoard(std::int32_t(picture[0].size()), std::int32_t(picture.size()));
    state.PictureBoard.Assign(BoardFromText(picture));
    DeriveClues(state);
    state.WorkBoard.Assign(BoardFromText(marks));
    return state;
}

using TPath = std::vector<std::pair<std::int32_t, std::int32_t>>;

TEST(PaintStroke, TheCellsThePointerPassesOnTheFirstMovesLineTakeThePressCode) {
    const std::vector<std::string> blank = {".....", ".....", "....."};
    const struct {
        const char* What;
        std::vector<std::string> Before;
        TPressButton Button;
        std::int32_t X, Y;
        TPath Path;
        std::vector<std::string> After;
        int Records; // of the stroke's step: the press, and each cell it changed
    } cases[] = {
        {"a row, the pointer leaving it and coming back: only where it was in the row", blank, TPressButton::Left, 1,
         1, {{1, 1}, {2, 1}, {3, 2}, {4, 1}}, {".....", ".##.#", "....."}, 3},
        {"a column, fixed by the first move: sideways moves leave it", blank, TPressButton::Left, 2, 0,
         {{2, 1}, {3, 2}, {4, 2}, {4, 1}}, {"..#..", "..#..", "....."}, 2},
        {"a fast move that skips cells fills them too", blank, TPressButton::Left, 0, 0, {{4, 0}},
         {"#####", ".....", "....."}, 5},
        {"a fast move that leaves the row: the cells it crossed while in it", blank, TPressButton::Left, 0, 0,
         {{4, 2}}, {"##...", ".....", "....."}, 2},
        {"back past the press cell: both sides", blank, TPressButton::Left, 2, 1, {{4, 1}, {0, 1}},
         {".....", "#####", "....."}, 5},
        {"off the board along the row: as far as its edge", blank, TPressButton::Left, 2, 2, {{-3, 2}, {9, 2}},
         {".....", ".....", "#####"}, 5},
        {"off the board and back across it: where the path crossed the row", blank, TPressButton::Left, 2, 1,
         {{-1, 1}, {-1, 3}, {5, -1}}, {".....", "####.", "....."}, 4},
        {"diagonal, further sideways: the row as far as the pointer was in it", blank, TPressButton::Left, 0, 0,
         {{2, 1}}, {"##...", ".....", "....."}, 2},
        {"diagonal, as far each way: through the corners, no cell of the column", blank, TPressButton::Left, 0, 0,
         {{1, 1}, {2, 2}}, {"#....", ".....", "....."}, 1},
        {"diagonal, then along the column it chose: from where the pointer came into it", blank, TPressButton::Left,
         0, 0, {{1, 1}, {0, 2}}, {"#....", ".....", "#...."}, 2},
        {"cells already in the stroke's state are left alone", {"#.x#.", ".....", "....."}, TPressButton::Left, 1, 0,
         {{4, 0}}, {"#####", ".....", "....."}, 3},
        {"a press that clears clears the row", {"##x?#", ".....", "....."}, TPressButton::Left, 0, 0, {{4, 0}},
         {".....", ".....", "....."}, 5},
        {"the right button marks empty over filled cells", {".#.#x", ".....", "....."}, TPressButton::Right, 0, 0,
         {{4, 0}}, {"xxxxx", ".....", "....."}, 4},
        {"no move off the press cell: the press alone", blank, TPressButton::Right, 3, 1, {{3, 1}, {3, 1}},
         {".....", "...x.", "....."}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TPuzzleState state = Play({"#....", ".....", "....."}, c.Before);
        ChangeCell(state, 0, 2, state.WorkBoard.GetCell(0, 2)); // a step before the stroke, for undo to leave
        TPaintStroke stroke;
        ASSERT_TRUE(stroke.Press(state, c.Button, c.X, c.Y));
        for (const auto& [x, y] : c.Path)
            stroke.MoveTo(state, x, y);
        stroke.Finish(state);
        EXPECT_EQ(BoardToText(state.WorkBoard), c.After);
        EXPECT_EQ(state.UndoHistory.Current(), c.Records);
        // One step: undo takes the whole stroke back, and nothing before it.
        UndoCellStep(state);
        EXPECT_EQ(BoardToText(state.WorkBoard), c.Before);
        EXPECT_EQ(state.UndoHistory.Current(), 0);
        RedoCellStep(state);
        EXPECT_EQ(BoardToText(state.WorkBoard), c.After);
    }
}

// A drag from (8, 8) down and to the right through (9, 9) ... (12, 12), and the same towards each
// other corner: the pointer never is in the press cell's row or column again, so only the press
// cell is marked.
TEST(PaintStroke, ADiagonalDragMarksOnlyThePressCell) {
    for (const auto& [sx, sy] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) {
        SCOPED_TRACE(testing::Message() << sx << ", " << sy);
        TPuzzleState state = Play(std::vector<std::string>(17, std::string(17, '.')),
                                  std::vector<std::string>(17, std::string(17, '.')));
        TPaintStroke stroke;
        ASSERT_TRUE(stroke.Press(state, TPressButton::Left, 8, 8));
        for (int i = 1; i <= 4; ++i)
            EXPECT_TRUE(stroke.MoveTo(state, 8 + sx * i, 8 + sy * i).Cells.empty()) << i;
        stroke.Finish(state);
        std::vector<std::string> expected(17, std::string(17, '.'));
        expected[8][8] = '#';
        EXPECT_EQ(BoardToText(state.WorkBoard), expected);
    }
}

TEST(PaintStroke, PlayTestsTheSolutionOnceWhenTheStrokeEnds) {
    TPuzzleState state = Play({"###", "..."}, {"...", "..."});
    TPaintStroke stroke;
    const auto press = stroke.Press(state, TPressButton::Left, 0, 0);
    ASSERT_TRUE(press);
    EXPECT_FALSE(press->Solved);
    EXPECT_FALSE(stroke.MoveTo(state, 1, 0).Solved);
    const TCellChangeResult last = stroke.MoveTo(state, 2, 0);
    EXPECT_EQ(last.Cells, (std::vector<TCellSetting>{{2, 0, CellFilled}}));
    EXPECT_FALSE(last.Solved) << "not while the button is held";
    EXPECT_TRUE(stroke.Finish(state).Solved);
    EXPECT_FALSE(stroke.Active());

    // A press that solves says so itself, as every press does; its release adds nothing.
    TPuzzleState one = Play({"#.."}, {"..."});
    const auto solving = stroke.Press(one, TPressButton::Left, 0, 0);
    ASSERT_TRUE(solving);
    EXPECT_TRUE(solving->Solved);
    EXPECT_FALSE(stroke.Finish(one).Solved);
}

TEST(PaintStroke, TheEditorPaintsTheSameWayAndDerivesTheClues) {
    TPuzzleState state = Play({"....", "...."}, {"....", "...."});
    SwitchEditor(state);
    TPaintStroke stroke;
    ASSERT_TRUE(stroke.Press(state, TPressButton::Right, 3, 1));
    const TCellChangeResult moved = stroke.MoveTo(state, 1, 1);
    EXPECT_TRUE(moved.CluesDerived);
    EXPECT_FALSE(stroke.Finish(state).Solved);
    EXPECT_EQ(BoardToText(state.WorkBoard), (std::vector<std::string>{"....", ".###"}));
    EXPECT_TRUE(state.IsModified());
    TPuzzleState derived = state;
    DeriveClues(derived);
    EXPECT_EQ(state.RowClues, derived.RowClues);
    EXPECT_EQ(state.ColumnClues, derived.ColumnClues);
    EXPECT_EQ(state.ClueDepth, derived.ClueDepth);
}

TEST(PaintStroke, AColouredStrokePaintsThePressColour) {
    TPuzzleState state = Play({"....", "...."}, {"..3.", "...."});
    ASSERT_TRUE(ChoosePuzzleKind(state, true));
    ChooseColour(state, 3); // code 6
    TPaintStroke stroke;
    ASSERT_TRUE(stroke.Press(state, TPressButton::Left, 0, 0));
    stroke.MoveTo(state, 3, 0);
    EXPECT_EQ(BoardToText(state.WorkBoard), (std::vector<std::string>{"3333", "...."}));
    EXPECT_EQ(state.UndoHistory.Current(), 2) << "the cell that had the colour is not recorded";
}

TEST(PaintStroke, NothingIsPaintedWithoutAPressThatWroteOrAfterTheHistoryMoved) {
    TPuzzleState state = Play({"...."}, {"...."});
    TPaintStroke stroke;
    EXPECT_TRUE(stroke.MoveTo(state, 3, 0).Cells.empty()) << "no press yet";
    EXPECT_FALSE(stroke.Press(state, TPressButton::Middle, 0, 0)) << "the middle button writes nothing";
    EXPECT_TRUE(stroke.MoveTo(state, 3, 0).Cells.empty());

    ASSERT_TRUE(stroke.Press(state, TPressButton::Left, 0, 0));
    stroke.MoveTo(state, 1, 0);
    UndoCellStep(state); // an undo while the button is held
    EXPECT_TRUE(stroke.MoveTo(state, 3, 0).Cells.empty());
    EXPECT_FALSE(stroke.Active());
    EXPECT_EQ(BoardToText(state.WorkBoard), (std::vector<std::string>{"...."}));
    EXPECT_TRUE(state.UndoHistory.CanRedo()) << "the stroke did not drop what undo can bring back";
}

} // namespace
