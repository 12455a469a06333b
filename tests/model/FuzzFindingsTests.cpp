// Files the fuzz targets found trouble with, kept as fixtures: each is read the way the game reads it.
// Under the sanitizer build these also catch undefined behaviour that a plain build lets pass.

#include "ClueDerivation.h"
#include "CrossError.h"
#include "GameStart.h"
#include "PuzzleFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace cross;

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(JAPCROSS_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TPuzzleState StartedWindow(bool editor) {
    TPuzzleState state = StartupState();
    if (editor)
        SwitchEditor(state);
    else
        state.WorkMode = ModeLoadPuzzle;
    return state;
}

void ExpectNoClues(const TPuzzleState& state) {
    EXPECT_EQ(state.ClueDepth, 1);
    for (std::int32_t x = 0; x < state.BoardWidth(); ++x)
        EXPECT_EQ(state.ColumnClues.GetNumber(x, 0), 0) << "column " << x;
    for (std::int32_t y = 0; y < state.BoardHeight(); ++y)
        EXPECT_EQ(state.RowClues.GetNumber(0, y), 0) << "row " << y;
}

// A board with one side 0 has no cell. Files that give one are refused by name, and the state is
// left alone; the model itself must still not point into the empty cell buffer of such a board.
TEST(FuzzFindings, BoardsWithASideOfZeroAreRefusedAndTheModelCopesWithThem) {
    const std::string puzzle = Fixture("fuzz-board-without-rows.cwg"); // board info 20 x 0, nothing else
    for (const bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "editor" : "play");
        TPuzzleState state = StartedWindow(editor);
        try {
            ReadPuzzleImage(state, puzzle, "fuzz-board-without-rows.cwg");
            ADD_FAILURE() << "accepted";
        } catch (const CrossError& e) {
            EXPECT_STREQ(e.what(), "Файл «fuzz-board-without-rows.cwg» повреждён: невозможный размер доски 20 × 0.");
        }
        EXPECT_EQ(state.BoardWidth(), 15);
        EXPECT_EQ(state.BoardHeight(), 15);

        state.ResizeBoard(20, 0);
        DeriveClues(state);
        EXPECT_EQ(state.PictureBoard.Width(), 20);
        EXPECT_EQ(state.WorkBoard.Height(), 0);
        ExpectNoClues(state);
    }

    const std::string solution = Fixture("fuzz-board-without-columns.jcw"); // width 0, height 5
    TPuzzleState state = StartedWindow(true);
    state.WorkBoard.SetCell(3, 3, 1);
    EXPECT_THROW(ReadSolutionImage(state, solution, "fuzz-board-without-columns.jcw"), CrossError);
    EXPECT_EQ(state.BoardWidth(), 15);
    EXPECT_EQ(state.WorkBoard.GetCell(3, 3), 1);
}

} // namespace
