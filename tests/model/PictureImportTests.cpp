// A picture from outside as the editor's puzzle, and a file of clues alone: solved when it can be,
// its clues beside an empty drawing when it cannot.

#include "BoardText.h"
#include "CellChanges.h"
#include "GameStart.h"
#include "NonFormat.h"
#include "PictureImport.h"
#include "PuzzleSolver.h"

#include <gtest/gtest.h>

namespace {

using namespace cross;
using cross::test::BoardFromText;
using cross::test::BoardToText;

// A puzzle in play with a history, a file and texts: what the import must not carry over.
TPuzzleState PlayedGame() {
    TPuzzleState state = StartupState();
    state.ResizeBoard(3, 3);
    state.PictureBoard.Assign(BoardFromText({"#..", "...", "..#"}));
    state.GameName = "Старый";
    state.GameAuthor = "Старый автор";
    state.GameDescription = "Старое описание";
    state.CurrentFile = "/games/old.cwg";
    ChangeCell(state, 1, 1, CellFilled);
    return state;
}

TEST(PictureImport, TheBoardBecomesTheEditorsDrawingWithItsOwnClues) {
    TPuzzleState state = PlayedGame();
    const TMainBoard picture = BoardFromText({"####", "#..#", "####", ".##.", ".##.", "####", "####", "####",
                                              "####", "####", "####", "####", "####", "####", "####", "####"});
    TakePictureIntoEditor(state, picture, false, {"Ваза", "Ольга", "2026", "Ваза с цветами", "", ""});

    EXPECT_TRUE(state.Editor);
    EXPECT_EQ(state.WorkMode, ModeEditor);
    EXPECT_FALSE(state.Coloured);
    EXPECT_EQ(state.WorkBoard, picture);
    EXPECT_EQ(state.BoardWidth(), 4);
    EXPECT_EQ(state.BoardHeight(), 16);
    EXPECT_EQ(state.GameName, "Ваза");
    EXPECT_EQ(state.GameAuthor, "Ольга");
    EXPECT_EQ(state.GameDescription, "Ваза с цветами\n© 2026");
    EXPECT_EQ(state.Difficulty, 0); // 64 cells
    EXPECT_TRUE(state.IsModified());
    EXPECT_TRUE(state.CurrentFile.empty());
    EXPECT_FALSE(state.UndoHistory.CanUndo());
    // The clues are the drawing's, as after any change: derived, and one change derives its lines.
    const TPuzzleClues clues = CluesOfState(state);
    EXPECT_EQ(clues.Columns, CluesOfPicture(picture).Columns);
    EXPECT_EQ(clues.Rows, CluesOfPicture(picture).Rows);
    EXPECT_EQ(state.ClueDepth, 2);
    ChangeCell(state, 1, 1, CellFilled);
    EXPECT_EQ(CluesOfState(state).Rows[1], (TLineClue{{2, CellFilled}, {1, CellFilled}}));
}

TEST(PictureImport, AColouredPictureMakesTheEditorColoured) {
    TPuzzleState state = EditorStartupState();
    TakePictureIntoEditor(state, BoardFromText({"12", "3."}), true, {});
    EXPECT_TRUE(state.Coloured);
    EXPECT_EQ(state.ColumnClues.GetItem(0, 0).Colour, CellColour1);
    EXPECT_EQ(state.ColumnClues.GetItem(0, 1).Colour, CellColour1 + 2);
    EXPECT_EQ(state.ColumnClues.GetItem(1, 0).Colour, CellColour1 + 1);
}

struct TCluesCase {
    const char* Name;
    const char* File;
    TImportOutcome Outcome;
    std::vector<std::string> Drawing;
};

class CluesOnlyImport : public ::testing::TestWithParam<TCluesCase> {};

TEST_P(CluesOnlyImport, SolvesOrKeepsTheClues) {
    const TCluesCase& c = GetParam();
    const TExchangePuzzle puzzle = ReadNonPuzzle(c.File, "clues.non");
    TPuzzleState state = PlayedGame();
    EXPECT_EQ(ImportExchangePuzzle(state, puzzle, {}), c.Outcome);
    EXPECT_TRUE(state.Editor);
    EXPECT_EQ(BoardToText(state.WorkBoard), c.Drawing);
    // Whatever the drawing, the clues shown are the file's.
    const TPuzzleClues shown = CluesOfState(state);
    EXPECT_EQ(shown.Columns, puzzle.Clues.Columns);
    EXPECT_EQ(shown.Rows, puzzle.Clues.Rows);
    EXPECT_EQ(ImportOutcomeMessage(c.Outcome).empty(), c.Outcome == TImportOutcome::Unique);
}

INSTANTIATE_TEST_SUITE_P(
    NonFiles, CluesOnlyImport,
    ::testing::Values(
        TCluesCase{"Unique", "width 3\nheight 2\nrows\n3\n1\ncolumns\n1\n2\n1\n", TImportOutcome::Unique,
                   {"###", ".#."}},
        // Two diagonals fit these clues: one of them is drawn.
        TCluesCase{"Several", "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n", TImportOutcome::Several, {"#.", ".#"}},
        TCluesCase{"NoSolution", "width 2\nheight 2\nrows\n2\n0\ncolumns\n0\n1\n", TImportOutcome::NoSolution,
                   {"..", ".."}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CluesOnlyImport, TheFirstChangeDerivesAllCluesFromTheDrawing) {
    TPuzzleState state = EditorStartupState();
    ImportExchangePuzzle(state, ReadNonPuzzle("width 2\nheight 2\nrows\n2\n0\ncolumns\n0\n1\n", "none.non"), {});
    ChangeCell(state, 0, 1, CellFilled);
    const TPuzzleClues clues = CluesOfState(state);
    EXPECT_EQ(clues.Rows, (std::vector<TLineClue>{{}, {{1, CellFilled}}}));
    EXPECT_EQ(clues.Columns, (std::vector<TLineClue>{{{1, CellFilled}}, {}}));
}

TEST(CluesOnlyImport, ASolverOutOfTimeKeepsTheClues) {
    TSolveLimits limits;
    limits.Deadline = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    // Every row and column holds one cell: line logic decides nothing, and the solver must probe
    // and search, with no time left.
    std::string file = "width 20\nheight 20\nrows\n";
    for (int i = 0; i < 20; ++i)
        file += "1\n";
    file += "columns\n";
    for (int i = 0; i < 20; ++i)
        file += "1\n";
    const TExchangePuzzle puzzle = ReadNonPuzzle(file, "late.non");
    TPuzzleState state = EditorStartupState();
    const TImportOutcome outcome = ImportExchangePuzzle(state, puzzle, limits);
    EXPECT_EQ(outcome, TImportOutcome::Undecided);
    EXPECT_EQ(state.WorkBoard, TMainBoard(20, 20));
    EXPECT_EQ(CluesOfState(state).Rows, puzzle.Clues.Rows);
}

} // namespace
