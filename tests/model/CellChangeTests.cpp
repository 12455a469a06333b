// The game's marking rules and its one cell-change path: what a press makes of a cell, a change of
// several cells as one step of the history, and what the editor and play do after a change.

#include "CellCodes.h"
#include "CellMarking.h"
#include "ClueDerivation.h"
#include "GameStart.h"
#include "ModelTestHelpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace cross;

TPuzzleState Board(bool coloured, bool editor, std::int32_t width = 3, std::int32_t height = 2) {
    TPuzzleState state = StartupState();
    state.Coloured = coloured;
    state.ResizeBoard(width, height);
    if (editor)
        SwitchEditor(state);
    return state;
}

TEST(CellMarking, WhatEachPressMakesOfACell) {
    constexpr std::uint8_t none = 0xff; // the press leaves the cell alone
    const struct {
        const char* What;
        bool Coloured, Editor;
        std::uint8_t Colour; // the chosen palette colour, 0 for none
        TPressButton Button;
        std::uint8_t Before, After;
    } cases[] = {
        {"ordinary play, left toggles", false, false, 0, TPressButton::Left, 0, 1},
        {"ordinary play, left clears a filled cell", false, false, 0, TPressButton::Left, 1, 0},
        {"ordinary play, left clears a marked-empty cell", false, false, 0, TPressButton::Left, 2, 0},
        {"ordinary play, right marks empty", false, false, 0, TPressButton::Right, 0, 2},
        {"ordinary play, right on filled marks empty", false, false, 0, TPressButton::Right, 1, 2},
        {"ordinary play, right to undecided", false, false, 0, TPressButton::Right, 2, 3},
        {"ordinary play, right back to unmarked", false, false, 0, TPressButton::Right, 3, 0},
        {"ordinary play, middle does nothing", false, false, 0, TPressButton::Middle, 0, none},
        {"ordinary editor, right toggles too", false, true, 0, TPressButton::Right, 1, 0},
        {"coloured play, right steps as ordinary", false, false, 0, TPressButton::Right, 2, 3},
        {"coloured play, middle acts as right", true, false, 0, TPressButton::Middle, 0, 2},
        {"coloured editor, right clears", true, true, 0, TPressButton::Right, 6, 0},
        {"coloured, no colour: unmarked to the first colour", true, false, 0, TPressButton::Left, 0, 4},
        {"coloured, no colour: one colour up", true, false, 0, TPressButton::Left, 5, 6},
        {"coloured, no colour: the last colour to unmarked", true, true, 0, TPressButton::Left, 11, 0},
        {"coloured, a colour chosen: the cell gets it", true, false, 7, TPressButton::Left, 0, 7},
        {"coloured, a colour chosen: a cell that has it steps on", true, true, 7, TPressButton::Left, 7, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TPuzzleState state = Board(c.Coloured, c.Editor);
        state.CurrentColour = c.Colour;
        state.WorkBoard.SetCell(1, 1, c.Before);
        const std::optional<std::uint8_t> code = PressedCode(state, c.Button, 1, 1);
        if (c.After == none)
            EXPECT_FALSE(code.has_value());
        else
            EXPECT_EQ(code, std::optional<std::uint8_t>(c.After));
    }
}

TEST(CellMarking, ASecondLeftPressOnTheSameColouredCellStepsThroughTheColours) {
    TPuzzleState state = Board(false, false);
    ASSERT_TRUE(ChoosePuzzleKind(state, true));
    ChooseColour(state, 3); // code 6
    EXPECT_EQ(state.CurrentColour, 6);
    ASSERT_TRUE(PressCell(state, TPressButton::Left, 0, 0));
    EXPECT_EQ(state.WorkBoard.GetCell(0, 0), 6);
    PressCell(state, TPressButton::Left, 0, 0);
    EXPECT_EQ(state.WorkBoard.GetCell(0, 0), 7) << "the same cell again: the cycle, not the colour";
    PressCell(state, TPressButton::Left, 2, 1);
    PressCell(state, TPressButton::Left, 0, 0);
    EXPECT_EQ(state.WorkBoard.GetCell(0, 0), 6) << "after another cell: a cell of another colour gets the chosen one";
    ChooseColour(state, 0);
    EXPECT_EQ(state.CurrentColour, 0);
}

TEST(CellMarking, ClueNumbersAreCrossedOutInPlayOnly) {
    TPuzzleState state = Board(false, true);
    state.WorkBoard.SetCell(0, 0, CellFilled);
    SwitchEditor(state); // back to play, the drawing as the picture
    ASSERT_GT(state.ColumnClues.GetItem(0, 0).Number, 0);
    EXPECT_TRUE(CrossOutClue(state, TPressButton::Left, TClueArea::Columns, 0, 0));
    EXPECT_EQ(state.ColumnClues.GetCrossed(0, 0), 1);
    EXPECT_FALSE(CrossOutClue(state, TPressButton::Middle, TClueArea::Columns, 0, 0));
    EXPECT_TRUE(CrossOutClue(state, TPressButton::Right, TClueArea::Columns, 0, 0));
    EXPECT_EQ(state.ColumnClues.GetCrossed(0, 0), 0);
    EXPECT_FALSE(CrossOutClue(state, TPressButton::Left, TClueArea::Columns, 1, 0)) << "no number there";
    SwitchEditor(state);
    EXPECT_FALSE(CrossOutClue(state, TPressButton::Left, TClueArea::Rows, 0, 0)) << "not in the editor";
}

TEST(CellChanges, SeveralCellsAreOneStepOfTheHistory) {
    TPuzzleState state = Board(false, false);
    ChangeCell(state, 2, 1, CellMarkedEmpty);
    const TCellSetting stroke[] = {{0, 0, CellFilled}, {1, 0, CellFilled}, {2, 0, CellFilled}};
    const TCellChangeResult result = ChangeCells(state, stroke);
    EXPECT_EQ(result.Cells, std::vector<TCellSetting>(std::begin(stroke), std::end(stroke)));
    EXPECT_EQ(state.UndoHistory.Current(), 3);

    EXPECT_EQ(UndoCellStep(state).Cells.size(), 3u);
    for (std::int32_t x = 0; x < 3; ++x)
        EXPECT_EQ(state.WorkBoard.GetCell(x, 0), CellUnmarked);
    EXPECT_EQ(state.WorkBoard.GetCell(2, 1), CellMarkedEmpty) << "the step before stays";
    EXPECT_EQ(UndoCellStep(state).Cells, (std::vector<TCellSetting>{{2, 1, CellUnmarked}}));
    EXPECT_TRUE(UndoCellStep(state).Cells.empty());

    EXPECT_EQ(RedoCellStep(state).Cells.size(), 1u);
    EXPECT_EQ(RedoCellStep(state).Cells.size(), 3u);
    EXPECT_EQ(state.WorkBoard.GetCell(1, 0), CellFilled);
    EXPECT_FALSE(state.UndoHistory.CanRedo());
    EXPECT_TRUE(RedoCellStep(state).Cells.empty());

    const TCellSetting outside[] = {{0, 1, CellFilled}, {3, 0, CellFilled}};
    const TMainBoard before = state.WorkBoard;
    EXPECT_THROW(ChangeCells(state, outside), CrossError);
    EXPECT_EQ(state.WorkBoard, before) << "a cell off the board writes none of them";
    EXPECT_EQ(state.UndoHistory.Current(), 3);
}

TEST(CellChanges, TheEditorDerivesTheCluesAndPlayTestsTheSolutionOnceAtTheEnd) {
    TPuzzleState editor = Board(false, true, 4, 3);
    const TCellSetting picture[] = {{0, 0, CellFilled}, {1, 0, CellFilled}, {3, 2, CellFilled}};
    const TCellChangeResult drawn = ChangeCells(editor, picture);
    EXPECT_TRUE(drawn.CluesDerived);
    EXPECT_TRUE(editor.IsModified());
    TPuzzleState derived = editor;
    DeriveClues(derived);
    EXPECT_EQ(editor.RowClues, derived.RowClues);
    EXPECT_EQ(editor.ColumnClues, derived.ColumnClues);
    EXPECT_EQ(ChangeCell(editor, 2, 0, CellFilled).Cells.size(), 1u);
    derived = editor;
    DeriveClues(derived);
    EXPECT_EQ(editor.RowClues, derived.RowClues) << "one cell: only its lines, the same clues";

    SwitchEditor(editor); // play the drawing
    EXPECT_FALSE(ChangeCell(editor, 0, 0, CellFilled).Solved);
    const TCellSetting rest[] = {{1, 0, CellFilled}, {2, 0, CellFilled}, {3, 2, CellFilled}, {0, 1, CellMarkedEmpty}};
    const TCellChangeResult solved = ChangeCells(editor, rest);
    EXPECT_TRUE(solved.Solved);
    EXPECT_FALSE(solved.CluesDerived);
    EXPECT_FALSE(editor.IsModified());
}

// Undo and redo change the picture in the editor as much as a press does: the clues follow, and the
// puzzle counts as modified. Taken back: a single press, a stroke of several cells (one step), a press
// that made a second run and so deepened the clues.
TEST(CellChanges, UndoAndRedoInTheEditorDeriveTheCluesOfThePictureTheyLeave) {
    TPuzzleState state = Board(false, true, 5, 3);
    const TCellSetting stroke[] = {{0, 0, CellFilled}, {1, 0, CellFilled}, {2, 0, CellFilled}};
    ChangeCell(state, 4, 2, CellFilled);
    ChangeCells(state, stroke);
    ChangeCell(state, 4, 1, CellFilled);
    ChangeCell(state, 0, 2, CellFilled); // column 0 and row 2: a second run each
    ChangeCell(state, 3, 1, CellUnmarked); // a press that changes nothing is a step too
    ASSERT_EQ(state.ClueDepth, 2);
    const auto expectCluesOfPicture = [&] {
        TPuzzleState derived = state;
        DeriveClues(derived);
        EXPECT_TRUE(CluesMatchSource(state));
        EXPECT_EQ(state.ClueDepth, derived.ClueDepth);
        EXPECT_EQ(state.ColumnClues, derived.ColumnClues);
        EXPECT_EQ(state.RowClues, derived.RowClues);
        EXPECT_EQ(state.GridColCount, derived.GridColCount);
        EXPECT_TRUE(state.IsModified()) << "the picture changed";
    };
    const struct {
        const char* What;
        std::int32_t Depth; // after the undo
    } undos[] = {{"the press that changed nothing", 2}, {"the press that made the second runs", 1},
                 {"a single cell", 1}, {"a stroke", 1}, {"the first press", 1}};
    for (const auto& undo : undos) {
        SCOPED_TRACE(undo.What);
        state.SetModified(false);
        const TCellChangeResult undone = UndoCellStep(state);
        EXPECT_TRUE(undone.CluesDerived);
        EXPECT_FALSE(undone.Solved);
        EXPECT_EQ(state.ClueDepth, undo.Depth);
        expectCluesOfPicture();
    }
    EXPECT_EQ(test::BoardToText(state.WorkBoard), (std::vector<std::string>{".....", ".....", "....."}));
    EXPECT_EQ(state.ColumnClues.GetNumber(4, 0), 0);
    for (int i = 0; i < 5; ++i) {
        state.SetModified(false);
        SCOPED_TRACE(i);
        EXPECT_TRUE(RedoCellStep(state).CluesDerived);
        expectCluesOfPicture();
    }
    EXPECT_EQ(state.ClueDepth, 2);
    EXPECT_EQ(state.ColumnClues.GetNumber(0, 1), 1) << "the second run of column 0 is back";
}

// In play the picture does not change: undo and redo change the cells alone, never the clues or the
// modified flag, and an undo that leaves the board matching the picture does not end the game.
TEST(CellChanges, UndoAndRedoInPlayChangeOnlyTheCells) {
    TPuzzleState state = Board(false, false, 2, 1);
    state.PictureBoard.Assign(test::BoardFromText({"#."}));
    DeriveCluesAndRemember(state);
    const TPuzzleState before = state;
    ASSERT_TRUE(ChangeCell(state, 0, 0, CellFilled).Solved);
    ChangeCell(state, 0, 0, CellUnmarked);
    const TCellChangeResult undone = UndoCellStep(state);
    EXPECT_EQ(undone.Cells, (std::vector<TCellSetting>{{0, 0, CellFilled}}));
    EXPECT_FALSE(undone.Solved) << "the board matches again, but an undo never ends the game";
    EXPECT_FALSE(undone.CluesDerived);
    EXPECT_FALSE(RedoCellStep(state).Solved);
    EXPECT_EQ(state.ColumnClues, before.ColumnClues);
    EXPECT_EQ(state.RowClues, before.RowClues);
    EXPECT_FALSE(state.Modified);
}

} // namespace
