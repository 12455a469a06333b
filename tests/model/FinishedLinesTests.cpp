// Finished lines: a line whose filled runs are its clue, kept up to date by the cell-change path; and
// where a line's clue numbers stand in its clue area.

#include "CellChanges.h"
#include "ClueSlots.h"
#include "FinishedLines.h"
#include "GameStart.h"
#include "PuzzleLoad.h"
#include "ModelTestHelpers.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace cross;
using cross::test::BoardFromText;

// Play on the picture given as text; the player's board empty.
TPuzzleState Puzzle(std::initializer_list<std::string_view> picture, bool coloured = false) {
    TPuzzleState state = StartupState();
    state.Coloured = coloured;
    const TMainBoard board = BoardFromText(picture);
    state.ResizeBoard(board.Width(), board.Height());
    state.PictureBoard.Assign(board);
    DeriveCluesAndRemember(state);
    return state;
}

std::string RowFlags(const TPuzzleState& state) {
    std::string flags;
    for (std::int32_t y = 0; y < state.BoardHeight(); ++y)
        flags += state.FinishedLines.Row(y) ? 'F' : '-';
    return flags;
}

std::string ColumnFlags(const TPuzzleState& state) {
    std::string flags;
    for (std::int32_t x = 0; x < state.BoardWidth(); ++x)
        flags += state.FinishedLines.Column(x) ? 'F' : '-';
    return flags;
}

void Draw(TPuzzleState& state, std::initializer_list<std::string_view> rows) {
    const TMainBoard board = BoardFromText(rows);
    std::vector<TCellSetting> cells;
    for (std::int32_t y = 0; y < board.Height(); ++y)
        for (std::int32_t x = 0; x < board.Width(); ++x)
            if (board.GetCell(x, y) != state.WorkBoard.GetCell(x, y))
                cells.push_back({x, y, board.GetCell(x, y)});
    ChangeCells(state, cells);
}

TEST(FinishedLines, ARowIsFinishedWhenItsRunsAreItsClue) {
    // The picture's one row is "##.#." (clue 2 1); the player's row below it in each case.
    const struct {
        const char* Player;
        bool Finished;
    } cases[] = {
        {"##.#.", true},  {"##x#x", true},  {"##?#?", true}, // marks and "?" are blanks
        {".##.#", true},                                     // the runs, not the cells: another solution
        {"##...", false}, {"#..#.", false}, {"####.", false}, {"##.##", false}, {".....", false},
        {"#.#.#", false},                                    // one run too many
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Player);
        TPuzzleState state = Puzzle({"##.#."});
        Draw(state, {c.Player});
        EXPECT_EQ(state.FinishedLines.Row(0), c.Finished);
    }
}

TEST(FinishedLines, AColouredRunMustHaveItsColour) {
    // Row clue: 2 in colour 1, then 1 in colour 2, touching.
    const struct {
        const char* Player;
        bool Finished;
    } cases[] = {
        {"112.", true}, {".112", true}, {"111.", false}, {"221.", false}, {"11.2", true}, {"1122", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Player);
        TPuzzleState state = Puzzle({"112."}, true);
        Draw(state, {c.Player});
        EXPECT_EQ(state.FinishedLines.Row(0), c.Finished);
    }
}

TEST(FinishedLines, EveryChangeUndoAndRedoKeepsTheMarks) {
    TPuzzleState state = Puzzle({"#.#",
                                 "###",
                                 "..."});
    // On the empty board only the row without a clue matches.
    EXPECT_EQ(RowFlags(state), "--F");
    EXPECT_EQ(ColumnFlags(state), "---");

    ChangeCell(state, 0, 1, CellFilled);
    ChangeCells(state, std::vector<TCellSetting>{{1, 1, CellFilled}, {2, 1, CellFilled}});
    EXPECT_EQ(RowFlags(state), "-FF");
    EXPECT_EQ(ColumnFlags(state), "-F-");

    UndoCellStep(state); // the two cells of one step
    EXPECT_EQ(RowFlags(state), "--F");
    EXPECT_EQ(ColumnFlags(state), "---");
    RedoCellStep(state);
    EXPECT_EQ(RowFlags(state), "-FF");

    ChangeCell(state, 1, 2, CellFilled); // spoils the empty row and the middle column
    EXPECT_EQ(RowFlags(state), "-F-");
    EXPECT_EQ(ColumnFlags(state), "---");
}

TEST(FinishedLines, ALoadOrTheEditorChecksEveryLineAgain) {
    TPuzzleState state = Puzzle({"#.", ".#"});
    Draw(state, {"#.", ".#"});
    EXPECT_EQ(RowFlags(state) + ColumnFlags(state), "FFFF");
    SwitchEditor(state); // the editor's clues are the drawing's own: nothing counts as finished
    EXPECT_EQ(RowFlags(state) + ColumnFlags(state), "----");
    SwitchEditor(state); // back in play on an empty board
    EXPECT_EQ(RowFlags(state) + ColumnFlags(state), "----");
}

TEST(FinishedLines, ASavedGameComesBackWithItsFinishedLines) {
    TPuzzleState game = Puzzle({"##",
                                "#."});
    Draw(game, {"##",
                ".."});
    game.WorkMode = ModeSaveGame;
    const std::string image = WritePuzzleImage(game, std::nullopt);
    TPuzzleState state = StartupState();
    LoadPuzzleImage(state, image, "SAVE/x.scg", TLoadStart::NewGame);
    EXPECT_EQ(RowFlags(state), "F-");
    EXPECT_EQ(ColumnFlags(state), "-F");
}

// Lines whose ink is counted past what one byte holds, a few rows of the board at a time: a solved
// board whose columns (or rows) are one run of 255 to 4200 cells, or one cell short of their clue.
TEST(FinishedLines, LongRunsAreCountedWhole) {
    for (const std::int32_t length : {255, 256, 600, 4200}) {
        for (const bool tall : {true, false}) {
            SCOPED_TRACE(testing::Message() << length << (tall ? " tall" : " wide"));
            TPuzzleState state = StartupState();
            const std::int32_t width = tall ? 17 : length;
            const std::int32_t height = tall ? length : 17;
            state.ResizeBoard(width, height);
            std::vector<TCellSetting> cells;
            for (std::int32_t y = 0; y < height; ++y)
                for (std::int32_t x = 0; x < width; ++x) {
                    state.PictureBoard.SetCell(x, y, CellFilled);
                    cells.push_back({x, y, CellFilled});
                }
            DeriveCluesAndRemember(state);
            ChangeCells(state, cells);
            TFinishedLines all;
            all.CheckAll(state);
            EXPECT_EQ(all, state.FinishedLines);
            EXPECT_EQ(RowFlags(state) + ColumnFlags(state), std::string(std::size_t(width + height), 'F'));
            // One cell short: its column and its row are not finished.
            const TCellSetting gap[] = {{3, height - 1, CellUnmarked}};
            ChangeCells(state, gap);
            all.CheckAll(state);
            EXPECT_FALSE(all.Column(3));
            EXPECT_FALSE(all.Row(height - 1));
            EXPECT_TRUE(all.Column(4));
            EXPECT_TRUE(all.Row(0));
        }
    }
}

TEST(FinishedLines, CheckingOnlyTheChangedLinesAgreesWithCheckingAll) {
    std::mt19937 random(19);
    // Narrow, a few sixteen-cell blocks with a rest, wider than the counts' byte lanes hold, and
    // taller than the 255 rows that a column's count of one byte holds.
    const struct {
        std::int32_t Width, Height;
    } sizes[] = {{12, 9}, {37, 20}, {9000, 2}, {20, 530}};
    for (const auto size : sizes)
        for (const bool coloured : {false, true}) {
            SCOPED_TRACE(std::to_string(size.Width) + (coloured ? " coloured" : " ordinary"));
            TPuzzleState state = StartupState();
            state.Coloured = coloured;
            state.ResizeBoard(size.Width, size.Height);
            const auto code = [&] {
                static constexpr std::uint8_t ordinary[] = {0, 1, 1, 2};
                static constexpr std::uint8_t colours[] = {0, 4, 5, 2};
                const std::size_t pick = random() % 4;
                return coloured ? colours[pick] : ordinary[pick];
            };
            std::vector<TCellSetting> solved;
            for (std::int32_t y = 0; y < size.Height; ++y)
                for (std::int32_t x = 0; x < size.Width; ++x) {
                    state.PictureBoard.SetCell(x, y, code());
                    solved.push_back({x, y, state.PictureBoard.GetCell(x, y)});
                }
            DeriveCluesAndRemember(state);
            int finishedSeen = 0;
            const int steps = size.Width > 1000 ? 40 : 400;
            for (int step = 0; step < steps; ++step) {
                if (step == steps / 2) {
                    // The whole picture at once: every line finished, the long rows too.
                    ChangeCells(state, solved);
                } else if (step % 7 == 6) {
                    UndoCellStep(state);
                } else if (step % 11 == 10) {
                    RedoCellStep(state);
                } else {
                    // Mostly the picture's own cells, so that lines do get finished.
                    std::vector<TCellSetting> cells;
                    for (int n = 1 + int(random() % 3); n > 0; --n) {
                        const std::int32_t x = std::int32_t(random() % std::uint32_t(size.Width));
                        const std::int32_t y = std::int32_t(random() % std::uint32_t(size.Height));
                        cells.push_back({x, y, random() % 3 ? state.PictureBoard.GetCell(x, y) : code()});
                    }
                    ChangeCells(state, cells);
                }
                TFinishedLines all;
                all.CheckAll(state);
                ASSERT_EQ(state.FinishedLines, all) << "after step " << step;
                // A line by line check from scratch: the sweep that picks the lines to walk drops none.
                TFinishedLines each = all;
                for (std::int32_t x = 0; x < size.Width; ++x)
                    each.CheckColumn(state, x);
                for (std::int32_t y = 0; y < size.Height; ++y)
                    each.CheckRow(state, y);
                ASSERT_EQ(each, all) << "after step " << step;
                finishedSeen += int((RowFlags(state) + ColumnFlags(state)).find('F') != std::string::npos);
            }
            EXPECT_GT(finishedSeen, 0) << "no line was ever finished: the comparison proved nothing";
            ASSERT_EQ(RowFlags(state).size(), std::size_t(size.Height));
        }
}

TEST(ClueSlots, NumbersStandAtTheOuterEdgeOrAgainstTheBoard) {
    // Column 0 has two numbers, column 1 three, column 2 none; the depth is 3.
    TPuzzleState state = Puzzle({"##.",
                                 "...",
                                 "##.",
                                 "...",
                                 ".#."});
    ASSERT_EQ(state.ClueDepth, 3);
    const struct {
        std::int32_t Column;
        bool AgainstBoard;
        std::int32_t Records[3]; // the record shown in slots 0, 1, 2 (2 is next to the board)
    } cases[] = {
        {0, false, {0, 1, 2}}, {0, true, {-1, 0, 1}},
        {1, false, {0, 1, 2}}, {1, true, {0, 1, 2}},
        {2, false, {0, 1, 2}}, {2, true, {-1, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Column) + (c.AgainstBoard ? " against the board" : " at the edge"));
        for (std::int32_t slot = 0; slot < 3; ++slot)
            EXPECT_EQ(ClueInSlot(state.ColumnClues, TClueArea::Columns, c.Column, slot, 3, c.AgainstBoard),
                      c.Records[slot]) << "slot " << slot;
    }
    // Rows: row 4 has one number, so against the board it stands in the last slot only.
    EXPECT_EQ(ClueInSlot(state.RowClues, TClueArea::Rows, 4, 0, 3, true), -1);
    EXPECT_EQ(ClueInSlot(state.RowClues, TClueArea::Rows, 4, 1, 3, true), -1);
    EXPECT_EQ(ClueInSlot(state.RowClues, TClueArea::Rows, 4, 2, 3, true), 0);
}

// Only the inner two of the three slots in view: a line whose numbers fit stands as in an area of two,
// the line of three shows its last two.
TEST(ClueSlots, AnAreaCutToTheSlotsInViewShowsEachLineThatFitsWholeAndTheInnerNumbersOfALongerOne) {
    TPuzzleState state = Puzzle({"##.",
                                 "...",
                                 "##.",
                                 "...",
                                 ".#."});
    ASSERT_EQ(state.ClueDepth, 3);
    const struct {
        std::int32_t Column;
        bool AgainstBoard;
        std::int32_t Records[2]; // the record shown in the two slots in view (1 is next to the board)
    } cases[] = {
        {0, false, {0, 1}}, {0, true, {0, 1}},
        {1, false, {1, 2}}, {1, true, {1, 2}},
        {2, false, {0, 1}}, {2, true, {-1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Column) + (c.AgainstBoard ? " against the board" : " at the edge"));
        for (std::int32_t slot = 0; slot < 2; ++slot)
            EXPECT_EQ(ClueInShownSlot(state.ColumnClues, TClueArea::Columns, c.Column, slot, 3, 2, c.AgainstBoard),
                      c.Records[slot]) << "slot " << slot;
    }
    // Row 4's one number: at the outer edge of what is in view, or against the board.
    EXPECT_EQ(ClueInShownSlot(state.RowClues, TClueArea::Rows, 4, 0, 3, 2, false), 0);
    EXPECT_EQ(ClueInShownSlot(state.RowClues, TClueArea::Rows, 4, 0, 3, 2, true), -1);
    EXPECT_EQ(ClueInShownSlot(state.RowClues, TClueArea::Rows, 4, 1, 3, 2, true), 0);
}

} // namespace
