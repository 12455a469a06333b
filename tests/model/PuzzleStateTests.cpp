#include "GameStart.h"
#include "PuzzleState.h"

#include "BoardText.h"
#include "ModelTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using cross::TInfoCell;
using cross::TInfoLines;
using cross::TMainBoard;
using cross::TPuzzleState;
using namespace crosstest;
using cross::test::CellCharOf;

namespace {

// The state right after the main window's start-up: depth 1 and an empty 15 x 15 board.
TPuzzleState StartedState() { return cross::StartupState(); }

void FillBoard(TMainBoard& board, int salt) {
    for (std::int32_t y = 0; y < board.Height(); ++y)
        for (std::int32_t x = 0; x < board.Width(); ++x)
            board.SetCell(x, y, std::uint8_t((x + 2 * y + salt) % 12));
}

void FillClues(TInfoLines& grid, int salt) {
    for (std::int32_t y = 0; y < grid.Height(); ++y)
        for (std::int32_t x = 0; x < grid.Width(); ++x) {
            grid.SetNumber(x, y, salt + 100 * y + x + 1);
            grid.SetCrossed(x, y, 1);
        }
}

// The top-left w x h corner of a board, as strings.
std::vector<std::string> CornerOf(const TMainBoard& board, std::int32_t w, std::int32_t h) {
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < h; ++y) {
        std::string row;
        for (std::int32_t x = 0; x < w; ++x)
            row += CellCharOf(board.GetCell(x, y));
        rows.push_back(row);
    }
    return rows;
}

void ExpectSameGeometryAndContents(const TPuzzleState& actual, const TPuzzleState& expected) {
    EXPECT_EQ(actual.ClueDepth, expected.ClueDepth);
    EXPECT_EQ(actual.GridColCount, expected.GridColCount);
    EXPECT_EQ(actual.GridRowCount, expected.GridRowCount);
    EXPECT_EQ(actual.WorkBoard, expected.WorkBoard);
    EXPECT_EQ(actual.PictureBoard, expected.PictureBoard);
    EXPECT_EQ(actual.ColumnClues, expected.ColumnClues);
    EXPECT_EQ(actual.RowClues, expected.RowClues);
}

} // namespace

TEST(PuzzleState, StartUpSequenceGivesAnEmptyFifteenBoardInASixteenGrid) {
    TPuzzleState state;
    ASSERT_EQ(state.ClueDepth, 0);
    ASSERT_EQ(state.GridColCount, 35);
    ASSERT_EQ(state.GridRowCount, 35);

    state.SetClueDepth(1);
    EXPECT_EQ(state.GridColCount, 36);
    EXPECT_EQ(state.GridRowCount, 36);
    EXPECT_EQ(state.BoardWidth(), 35);
    EXPECT_EQ(state.BoardHeight(), 35);
    EXPECT_EQ(state.PictureBoard.Width(), 35);
    EXPECT_EQ(state.WorkBoard.Height(), 35);

    state.ResizeBoard(15, 15);
    EXPECT_EQ(state.ClueDepth, 1);
    EXPECT_EQ(state.GridColCount, 16);
    EXPECT_EQ(state.GridRowCount, 16);
    EXPECT_EQ(state.BoardWidth(), 15);
    EXPECT_EQ(state.BoardHeight(), 15);
    for (const TMainBoard* board : {&state.WorkBoard, &state.PictureBoard}) {
        EXPECT_EQ(board->Width(), 15);
        EXPECT_EQ(board->Height(), 15);
        EXPECT_EQ(board->Cells(), std::vector<std::uint8_t>(225, 0));
    }
    EXPECT_EQ(state.ColumnClues, TInfoLines(35, 1));
    EXPECT_EQ(state.RowClues, TInfoLines(1, 35));
}

TEST(PuzzleState, SetClueDepthKeepsTheBoardsAndMovesOnlyTheGrid) {
    const struct {
        std::int32_t depth;
        std::int32_t colCount, rowCount;
        std::int32_t columnCluesW, columnCluesH, rowCluesW, rowCluesH;
    } cases[] = {
        {4, 19, 14, 15, 4, 4, 10},  // deeper: the clue grids become exactly what is asked
        {1, 16, 11, 35, 1, 1, 35},  // the same depth changes nothing
        {0, 15, 10, 35, 1, 1, 35},  // shallower: the clue grids keep their size
        {40, 55, 50, 15, 40, 40, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth);
        TPuzzleState state = StartedState();
        state.ResizeBoard(15, 10);
        FillBoard(state.WorkBoard, 0);
        FillBoard(state.PictureBoard, 5);
        state.ColumnClues.SetNumber(14, 0, 7);
        state.RowClues.SetNumber(0, 9, 8);
        const TPuzzleState before = state;

        state.SetClueDepth(c.depth);
        EXPECT_EQ(state.ClueDepth, c.depth);
        EXPECT_EQ(state.GridColCount, c.colCount);
        EXPECT_EQ(state.GridRowCount, c.rowCount);
        EXPECT_EQ(state.BoardWidth(), 15);
        EXPECT_EQ(state.BoardHeight(), 10);
        EXPECT_EQ(state.WorkBoard, before.WorkBoard);
        EXPECT_EQ(state.PictureBoard, before.PictureBoard);
        EXPECT_EQ(state.ColumnClues.Width(), c.columnCluesW);
        EXPECT_EQ(state.ColumnClues.Height(), c.columnCluesH);
        EXPECT_EQ(state.RowClues.Width(), c.rowCluesW);
        EXPECT_EQ(state.RowClues.Height(), c.rowCluesH);
        EXPECT_EQ(state.ColumnClues.GetNumber(14, 0), 7);
        EXPECT_EQ(state.RowClues.GetNumber(0, 9), 8);
    }
}

TEST(PuzzleState, ResizeBoardResizesBothBoardsAndNeverShrinksTheClueGrids) {
    const struct {
        std::int32_t w, h;
        std::int32_t columnCluesW, rowCluesH; // their other sides stay at the depth, 3
    } cases[] = {
        {10, 10, 20, 20}, // smaller: the clue grids keep their larger sizes
        {20, 20, 20, 20},
        {25, 5, 25, 20},  // wider and shorter: the column clues grow, the row clues keep their size
        {30, 40, 30, 40},
        {0, 0, 20, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        // A 20 x 20 puzzle with three clue rows and columns, every cell and clue filled in.
        TPuzzleState state = StartedState();
        state.ResizeBoard(20, 20);
        state.SetClueDepth(3);
        FillBoard(state.WorkBoard, 0);
        FillBoard(state.PictureBoard, 7);
        FillClues(state.ColumnClues, 0);
        FillClues(state.RowClues, 50000);
        const TPuzzleState before = state;

        state.ResizeBoard(c.w, c.h);
        EXPECT_EQ(state.ClueDepth, 3);
        EXPECT_EQ(state.GridColCount, c.w + 3);
        EXPECT_EQ(state.GridRowCount, c.h + 3);
        EXPECT_EQ(state.BoardWidth(), c.w);
        EXPECT_EQ(state.BoardHeight(), c.h);

        const std::int32_t keepW = std::min(c.w, 20);
        const std::int32_t keepH = std::min(c.h, 20);
        for (const auto& [board, old] : {std::pair{&state.WorkBoard, &before.WorkBoard},
                                         std::pair{&state.PictureBoard, &before.PictureBoard}}) {
            EXPECT_EQ(board->Width(), c.w);
            EXPECT_EQ(board->Height(), c.h);
            EXPECT_EQ(CornerOf(*board, keepW, keepH), CornerOf(*old, keepW, keepH));
            int nonZeroOutside = 0;
            for (std::int32_t y = 0; y < c.h; ++y)
                for (std::int32_t x = 0; x < c.w; ++x)
                    nonZeroOutside += (x >= keepW || y >= keepH) && board->GetCell(x, y) != 0;
            EXPECT_EQ(nonZeroOutside, 0);
        }

        EXPECT_EQ(state.ColumnClues.Width(), c.columnCluesW);
        EXPECT_EQ(state.ColumnClues.Height(), 3);
        EXPECT_EQ(state.RowClues.Width(), 3);
        EXPECT_EQ(state.RowClues.Height(), c.rowCluesH);
        for (std::int32_t y = 0; y < 3; ++y)
            for (std::int32_t x = 0; x < 20; ++x) {
                ASSERT_EQ(state.ColumnClues.GetItem(x, y), before.ColumnClues.GetItem(x, y));
                ASSERT_EQ(state.RowClues.GetItem(y, x), before.RowClues.GetItem(y, x));
            }
    }
}

TEST(PuzzleState, RefusedSizeOrDepthThrowsRangeErrorAndChangesNothing) {
    const struct {
        const char* what;
        void (*call)(TPuzzleState&);
    } cases[] = {
        {"negative width", [](TPuzzleState& s) { s.ResizeBoard(-1, 10); }},
        {"negative height", [](TPuzzleState& s) { s.ResizeBoard(10, -1); }},
        {"negative depth", [](TPuzzleState& s) { s.SetClueDepth(-1); }},
        {"board area too large", [](TPuzzleState& s) { s.ResizeBoard(100000, 100000); }},
        {"clue area too large", [](TPuzzleState& s) { s.SetClueDepth(200000000); }},
        {"grid count overflows", [](TPuzzleState& s) { s.ResizeBoard(2147483647, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TPuzzleState state = StartedState();
        state.SetClueDepth(2);
        FillBoard(state.WorkBoard, 1);
        FillBoard(state.PictureBoard, 2);
        FillClues(state.ColumnClues, 0);
        FillClues(state.RowClues, 1000);
        const TPuzzleState before = state;
        ExpectRangeError([&] { c.call(state); });
        ExpectSameGeometryAndContents(state, before);
    }
}

TEST(PuzzleState, ModifiedCountsOnlyInTheEditor) {
    const struct {
        bool editor, flag;
        bool modified;
    } cases[] = {
        {false, true, false},
        {false, false, false},
        {true, true, true},
        {true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "editor " << c.editor << ", flag " << c.flag);
        TPuzzleState state;
        state.Modified = !c.modified; // whatever was there before is replaced
        state.Editor = c.editor;
        state.SetModified(c.flag);
        EXPECT_EQ(state.Modified, c.modified);
        EXPECT_EQ(state.IsModified(), c.modified);
    }
}

TEST(PuzzleState, EditsMadeInTheEditorAreNotReportedInPlay) {
    TPuzzleState state;
    state.Editor = true;
    state.SetModified(true);
    state.Editor = false;
    EXPECT_TRUE(state.Modified);
    EXPECT_FALSE(state.IsModified());
    state.Editor = true;
    EXPECT_TRUE(state.IsModified());
}
