// Clue derivation from a picture, and the solved test.

#include "BoardText.h"
#include "CellCodes.h"
#include "ClueDerivation.h"
#include "ModelTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using cross::test::BoardFromText;

namespace {

// A state whose picture (play) or work board (editor) is the given board, clue depth 1.
cross::TPuzzleState StateWith(const std::vector<std::string>& rows, bool editor = false, bool coloured = false) {
    cross::TPuzzleState state;
    state.ClueDepth = 1;
    const cross::TMainBoard board = BoardFromText(rows);
    state.ResizeBoard(board.Width(), board.Height());
    (editor ? state.WorkBoard : state.PictureBoard).Assign(board);
    state.Editor = editor;
    state.Coloured = coloured;
    return state;
}

std::vector<int> ColumnNumbers(const cross::TPuzzleState& s, int x) {
    std::vector<int> numbers;
    for (int k = 0; k < s.ClueDepth; ++k)
        numbers.push_back(s.ColumnClues.GetNumber(x, k));
    return numbers;
}

std::vector<int> RowNumbers(const cross::TPuzzleState& s, int y) {
    std::vector<int> numbers;
    for (int k = 0; k < s.ClueDepth; ++k)
        numbers.push_back(s.RowClues.GetNumber(k, y));
    return numbers;
}

std::vector<int> RowColours(const cross::TPuzzleState& s, int y) {
    std::vector<int> colours;
    for (int k = 0; k < s.ClueDepth; ++k)
        colours.push_back(s.RowClues.GetItem(k, y).Colour);
    return colours;
}

TEST(DeriveClues, RunsAlignToTheOuterEdgeAndDepthComesFromTheBusiestLine) {
    // Column 0 reads 1,1,0,1,0 top to bottom; row 0 has three runs.
    auto state = StateWith({
        "#.#.#",
        "#....",
        ".....",
        "#....",
        ".....",
    });
    cross::DeriveClues(state);
    EXPECT_EQ(state.ClueDepth, 3);
    EXPECT_EQ(ColumnNumbers(state, 0), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(ColumnNumbers(state, 1), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(RowNumbers(state, 0), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(RowNumbers(state, 1), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(state.BoardWidth(), 5);
    EXPECT_EQ(state.BoardHeight(), 5);
    EXPECT_EQ(state.GridColCount, 8);
    EXPECT_EQ(state.ColumnClues.Height(), 3);
    EXPECT_EQ(state.RowClues.Width(), 3);
}

TEST(DeriveClues, OneDepthServesBothAreas) {
    // Busiest column: 2 runs; busiest row: 5 runs.
    auto state = StateWith({
        "#.#.#.#.#",
        ".........",
        "#........",
    });
    cross::DeriveClues(state);
    EXPECT_EQ(state.ClueDepth, 5);
    EXPECT_EQ(ColumnNumbers(state, 0), (std::vector<int>{1, 1, 0, 0, 0}));
}

TEST(DeriveClues, EmptyPictureGivesDepthOneAndNoNumbers) {
    auto state = StateWith({"....", "....", "...."});
    state.SetClueDepth(3);
    cross::DeriveClues(state);
    EXPECT_EQ(state.ClueDepth, 1);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(state.ColumnClues.GetNumber(x, 0), 0);
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(state.RowClues.GetNumber(0, y), 0);
}

TEST(DeriveClues, ColouredRunsThatTouchAreSeparateRunsWithTheirColours) {
    struct Case {
        bool Coloured;
        std::vector<int> Colours;
    };
    for (const Case& c : {Case{true, {4, 5, 4}}, Case{false, {0, 0, 0}}}) {
        auto state = StateWith({"112.1"}, false, c.Coloured);
        cross::DeriveClues(state);
        EXPECT_EQ(RowNumbers(state, 0), (std::vector<int>{2, 1, 1}));
        EXPECT_EQ(RowColours(state, 0), c.Colours);
        EXPECT_EQ(state.ColumnClues.GetItem(2, 0).Colour, c.Coloured ? 5 : 0);
    }
}

TEST(DeriveClues, MarkedEmptyAndUndecidedAreBlanks) {
    auto state = StateWith({"#x#?##"});
    cross::DeriveClues(state);
    EXPECT_EQ(RowNumbers(state, 0), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(state.ColumnClues.GetNumber(1, 0), 0);
}

TEST(DeriveClues, EditorDerivesFromTheWorkBoard) {
    auto state = StateWith({"##.#"}, true);
    state.PictureBoard.Clear();
    cross::DeriveClues(state);
    EXPECT_EQ(RowNumbers(state, 0), (std::vector<int>{2, 1}));
}

TEST(DeriveClues, CrossedMarksSurviveOnlyWhileASavedGameLoads) {
    struct Case {
        std::uint8_t Mode;
        std::uint8_t Crossed;
    };
    for (const Case& c : {Case{cross::ModeLoadSavedGame, 1}, Case{cross::ModePlay, 0}, Case{cross::ModeEditor, 0},
                          Case{cross::ModeLoadPuzzle, 0}}) {
        auto state = StateWith({"#.#", "###"});
        state.ColumnClues.SetCrossed(0, 0, 1);
        state.RowClues.SetCrossed(0, 1, 1);
        state.RowClues.SetNumber(0, 1, 99);
        state.WorkMode = c.Mode;
        cross::DeriveClues(state);
        EXPECT_EQ(state.ColumnClues.GetCrossed(0, 0), c.Crossed) << int(c.Mode);
        EXPECT_EQ(state.RowClues.GetCrossed(0, 1), c.Crossed) << int(c.Mode);
        EXPECT_EQ(state.RowClues.GetNumber(0, 1), 3) << "numbers are always derived anew";
    }
}

TEST(DeriveClues, SourceBoardSmallerThanTheGridIsARangeError) {
    auto state = StateWith({"##", "##"});
    state.GridColCount = 4; // the grid claims a wider board than the picture has
    crosstest::ExpectRangeError([&] { cross::DeriveClues(state); });
}

TEST(SolvedTest, EmptyPictureCellsAcceptUnmarkedAndMarkedEmptyOnly) {
    struct Case {
        const char* Player;
        bool Solved;
    };
    const Case cases[] = {
        {"#.#1", true},  {"#x#1", true},  {"xx#1", false}, {"#?#1", false},
        {"###1", false}, {"#.#2", false}, {"#.#.", false}, {"#.#x", false},
    };
    for (const auto& c : cases) {
        auto state = StateWith({"#.#1"});
        state.WorkBoard.Assign(BoardFromText({c.Player}));
        EXPECT_EQ(cross::BoardMatchesPicture(state), c.Solved) << c.Player;
    }
}

TEST(SolvedTest, NeverInTheEditor) {
    auto state = StateWith({"#"}, true);
    state.PictureBoard.Assign(state.WorkBoard);
    EXPECT_FALSE(cross::BoardMatchesPicture(state));
}

} // namespace

// Re-deriving one changed cell gives exactly what a full derivation gives, whatever the board, kind
// and mode, also when the depth grows or shrinks, and when other edits came in between.
TEST(ClueDerivation, DerivingOneChangedCellMatchesAFullDerivation) {
    const struct {
        bool Editor;
        bool Coloured;
        std::uint8_t Mode;
        int W, H;
    } cases[] = {{true, false, cross::ModeEditor, 9, 7},  {true, true, cross::ModeEditor, 6, 11},
                 {false, false, cross::ModeLoadSavedGame, 8, 8}, {true, false, cross::ModeEditor, 1, 5}};
    std::mt19937 random(4242);
    for (const auto& c : cases) {
        cross::TPuzzleState state;
        state.ClueDepth = 1;
        state.Editor = c.Editor;
        state.Coloured = c.Coloured;
        state.WorkMode = c.Mode;
        state.ResizeBoard(c.W, c.H);
        cross::TMainBoard& source = c.Editor ? state.WorkBoard : state.PictureBoard;
        std::uniform_int_distribution<int> px(0, c.W - 1), py(0, c.H - 1), code(0, 11), percent(0, 99);
        cross::DeriveClues(state);
        cross::TClueSnapshot snapshot;
        snapshot.Remember(state);
        for (int step = 0; step < 400; ++step) {
            const int x = px(random);
            const int y = py(random);
            source.SetCell(x, y, std::uint8_t(c.Coloured ? code(random) : (source.GetCell(x, y) ^ 1)));
            if (percent(random) < 5) // an edit behind the snapshot's back
                source.SetCell(px(random), py(random), 1);
            if (c.Mode == cross::ModeLoadSavedGame && percent(random) < 10) // a crossed mark survives
                state.RowClues.SetCrossed(0, py(random), 1);
            cross::TPuzzleState full = state;
            cross::DeriveClues(full);
            cross::DeriveCluesAt(state, snapshot, x, y);
            ASSERT_EQ(state.ColumnClues, full.ColumnClues) << "step " << step;
            ASSERT_EQ(state.RowClues, full.RowClues) << "step " << step;
            ASSERT_EQ(state.ClueDepth, full.ClueDepth);
            ASSERT_EQ(state.GridColCount, full.GridColCount);
        }
    }
}

namespace {

// The derivation as the rules read, line by line and cell by cell: what the fast one must match.
void DeriveCluesPlainly(cross::TPuzzleState& state) {
    std::uint8_t mask = cross::InfoClearMask;
    if (state.WorkMode == cross::ModeLoadSavedGame)
        mask &= std::uint8_t(~cross::ClearCrossedBit);
    const cross::TMainBoard& source = state.Editor ? state.WorkBoard : state.PictureBoard;
    state.ColumnClues.ClearFields(mask);
    state.RowClues.ClearFields(mask);
    const int width = state.BoardWidth();
    const int height = state.BoardHeight();
    int depth = 1;
    // Runs of equal ink codes, as (first cell, length) pairs, of cells at(0) .. at(length - 1).
    auto runsOf = [](int length, auto at) {
        std::vector<std::pair<int, int>> runs;
        for (int i = 0; i < length; ++i) {
            if (!cross::IsInkCode(at(i)))
                continue;
            if (i > 0 && at(i - 1) == at(i))
                ++runs.back().second;
            else
                runs.push_back({i, 1});
        }
        return runs;
    };
    for (int x = 0; x < width; ++x) {
        const auto runs = runsOf(height, [&](int y) { return source.GetCell(x, y); });
        for (int k = 0; k < int(runs.size()); ++k) {
            depth = std::max(depth, k + 1);
            state.ColumnClues.EnsureSize(width, depth);
            if (state.Coloured)
                state.ColumnClues.SetColour(x, k, source.GetCell(x, runs[std::size_t(k)].first));
            state.ColumnClues.SetNumber(x, k, state.ColumnClues.GetNumber(x, k) + runs[std::size_t(k)].second);
        }
    }
    for (int y = 0; y < height; ++y) {
        const auto runs = runsOf(width, [&](int x) { return source.GetCell(x, y); });
        for (int k = 0; k < int(runs.size()); ++k) {
            depth = std::max(depth, k + 1);
            state.RowClues.EnsureSize(depth, height);
            if (state.Coloured)
                state.RowClues.SetColour(k, y, source.GetCell(runs[std::size_t(k)].first, y));
            state.RowClues.SetNumber(k, y, state.RowClues.GetNumber(k, y) + runs[std::size_t(k)].second);
        }
    }
    state.SetClueDepth(depth);
}

// Both derivations left the same clue grids, depth and grid sizes.
void ExpectSameClueGrids(const cross::TPuzzleState& got, const cross::TPuzzleState& expected) {
    ASSERT_EQ(got.ColumnClues, expected.ColumnClues);
    ASSERT_EQ(got.RowClues, expected.RowClues);
    ASSERT_EQ(got.ClueDepth, expected.ClueDepth);
    ASSERT_EQ(got.GridColCount, expected.GridColCount);
    ASSERT_EQ(got.GridRowCount, expected.GridRowCount);
}

} // namespace

// Random boards of every small size (so that lines end anywhere within a block of cells the fast
// derivation reads at once), every cell code, both kinds, editor and play, and clue grids left by an
// earlier game in any size, with crossed marks that a loading saved game keeps.
TEST(ClueDerivation, MatchesThePlainDerivationOnRandomBoards) {
    std::mt19937 random(2024);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int sample = 0; sample < 600; ++sample) {
        cross::TPuzzleState state;
        state.ClueDepth = 1;
        state.Editor = pick(0, 1) == 1;
        state.Coloured = pick(0, 1) == 1;
        state.WorkMode = pick(0, 2) == 0 ? cross::ModeLoadSavedGame : cross::ModeEditor;
        const int width = sample < 40 ? sample % 4 : pick(1, 140);
        const int height = sample < 40 ? sample / 10 : pick(1, 140);
        state.ResizeBoard(width, height);
        cross::TMainBoard& source = state.Editor ? state.WorkBoard : state.PictureBoard;
        const int inkPercent = pick(0, 100);
        const bool longRuns = pick(0, 1) == 1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint8_t code = 0;
                if (longRuns && x > 0 && pick(0, 9) > 0)
                    code = source.GetCell(x - 1, y);
                else if (pick(0, 99) < inkPercent)
                    code = std::uint8_t(state.Coloured ? pick(4, 6) : 1);
                else
                    code = std::uint8_t(pick(0, 15)); // marks and codes no picture holds
                source.SetCell(x, y, code);
            }
        // Left over from before: grids of any size, with marks in them.
        state.ColumnClues.EnsureSize(pick(0, 150), pick(0, 80));
        state.RowClues.EnsureSize(pick(0, 80), pick(0, 150));
        for (cross::TInfoLines* grid : {&state.ColumnClues, &state.RowClues})
            for (int y = 0; y < grid->Height(); ++y)
                for (int x = 0; x < grid->Width(); ++x)
                    if (pick(0, 3) == 0) {
                        grid->SetCrossed(x, y, 1);
                        grid->SetNumber(x, y, pick(0, 9));
                        grid->SetColour(x, y, std::uint8_t(pick(0, 11)));
                    }
        cross::TPuzzleState plain = state;
        DeriveCluesPlainly(plain);
        cross::DeriveClues(state);
        ASSERT_NO_FATAL_FAILURE(ExpectSameClueGrids(state, plain)) << "sample " << sample;
    }
}

// A picture without colours whose only ink is code 1 has runs that never touch, and is scanned for
// the changes of ink alone: random such boards, with every code that is not ink between the runs and
// codes of colour nowhere, against the plain derivation.
TEST(ClueDerivation, MatchesThePlainDerivationOnPicturesWhoseOnlyInkIsOne) {
    std::mt19937 random(77);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int sample = 0; sample < 300; ++sample) {
        cross::TPuzzleState state;
        state.ClueDepth = 1;
        state.Editor = pick(0, 1) == 1;
        state.WorkMode = pick(0, 1) == 0 ? cross::ModeLoadSavedGame : cross::ModePlay;
        const int width = pick(1, 140);
        const int height = pick(1, 140);
        state.ResizeBoard(width, height);
        cross::TMainBoard& source = state.Editor ? state.WorkBoard : state.PictureBoard;
        const int inkPercent = pick(0, 100);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int code = 1;
                if (pick(0, 99) >= inkPercent)
                    do
                        code = pick(0, 255);
                    while (cross::IsInkCode(std::uint8_t(code)));
                source.SetCell(x, y, std::uint8_t(code));
            }
        for (cross::TInfoLines* grid : {&state.ColumnClues, &state.RowClues})
            for (int y = 0; y < grid->Height(); ++y)
                for (int x = 0; x < grid->Width(); ++x)
                    grid->SetCrossed(x, y, std::uint8_t(pick(0, 1)));
        cross::TPuzzleState plain = state;
        DeriveCluesPlainly(plain);
        cross::DeriveClues(state);
        ASSERT_EQ(state.ColumnClues, plain.ColumnClues) << "sample " << sample;
        ASSERT_EQ(state.RowClues, plain.RowClues) << "sample " << sample;
        ASSERT_EQ(state.ClueDepth, plain.ClueDepth) << "sample " << sample;
    }
}

namespace {

// A board of the given size whose cells come from cell(x, y).
template <typename Cell>
cross::TPuzzleState BoardState(int width, int height, bool coloured, std::uint8_t mode, Cell cell) {
    cross::TPuzzleState state;
    state.ClueDepth = 1;
    state.Coloured = coloured;
    state.WorkMode = mode;
    state.ResizeBoard(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            state.PictureBoard.SetCell(x, y, cell(x, y));
    return state;
}

void ExpectSameAsPlain(cross::TPuzzleState state) {
    cross::TPuzzleState plain = state;
    DeriveCluesPlainly(plain);
    cross::DeriveClues(state);
    EXPECT_EQ(state.ColumnClues, plain.ColumnClues);
    EXPECT_EQ(state.RowClues, plain.RowClues);
    EXPECT_EQ(state.ClueDepth, plain.ClueDepth);
}

} // namespace

// The derivation reads sixteen cells at a time and copies columns out sixteen at a time: lines that
// end just before, at and after such a block (and after a machine word), with runs that cross the
// blocks, end at the line's end, or touch a run of another colour right at a block edge, and cells
// of every byte value, not only the codes a picture holds.
TEST(ClueDerivation, MatchesThePlainDerivationAtTheEdgesOfWhatItReadsAtOnce) {
    const int sides[] = {1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 129};
    struct Pattern {
        const char* Name;
        std::uint8_t (*Cell)(int x, int y, bool coloured);
    };
    const Pattern patterns[] = {
        {"all ink", [](int, int, bool) { return std::uint8_t(1); }},
        {"stripes of 16 that touch",
         [](int x, int y, bool coloured) { return std::uint8_t(coloured ? 4 + ((x + y) / 16) % 2 : (x / 16 + y / 16) % 2); }},
        {"runs that touch at every 8th cell",
         [](int x, int y, bool) { return std::uint8_t(4 + (x / 8 + y / 8) % 8); }},
        {"every byte value", [](int x, int y, bool) { return std::uint8_t((x * 37 + y * 101 + x * y) % 256); }},
        {"lone cells", [](int x, int y, bool) { return std::uint8_t((x + y) % 2 == 0 ? 1 : 0); }},
    };
    for (const int width : sides)
        for (const int height : sides)
            for (const Pattern& pattern : patterns)
                for (const bool coloured : {false, true}) {
                    SCOPED_TRACE(testing::Message() << width << " x " << height << ", " << pattern.Name
                                                    << (coloured ? ", coloured" : ""));
                    ExpectSameAsPlain(BoardState(width, height, coloured, cross::ModePlay,
                                                 [&](int x, int y) { return pattern.Cell(x, y, coloured); }));
                }
}

// Lines of more than 65535 cells count their positions in a wider type: a run longer than that, and
// runs on both sides of the 65536th cell, in a row and in a column. Few runs a line, as the depth
// they give is the depth of the long side's clue grid too.
TEST(ClueDerivation, MatchesThePlainDerivationOnLinesLongerThan65535Cells) {
    const auto cell = [](int along, int across) {
        if (along < 66000)
            return std::uint8_t(across == 0 ? 1 : (along / 2000) % 2 == 1 || (along >= 65530 && along <= 65540));
        if (along >= 69990)
            return std::uint8_t(4 + along % 3); // touching runs up to the line's end
        return std::uint8_t(along % 500 == 0 ? 5 : 0);
    };
    for (const int length : {65535, 65536, 70000}) {
        SCOPED_TRACE(length);
        for (const bool coloured : {false, true}) {
            ExpectSameAsPlain(BoardState(length, 2, coloured, cross::ModeLoadSavedGame,
                                         [&](int x, int y) { return cell(x, y); }));
            ExpectSameAsPlain(BoardState(2, length, coloured, cross::ModePlay, [&](int x, int y) { return cell(y, x); }));
        }
    }
}

namespace {

// A clue chunk's payload as the file holds it: two sides, then the records.
std::string ClueBlock(const cross::TInfoLines& grid) {
    std::string block;
    const auto put = [&](std::int32_t value) {
        for (int i = 0; i < 4; ++i)
            block.push_back(char((std::uint32_t(value) >> (8 * i)) & 0xFF));
    };
    put(grid.Width());
    put(grid.Height());
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x)
            for (const std::uint8_t byte : grid.GetItem(x, y).ToBytes())
                block.push_back(char(byte));
    return block;
}

} // namespace

// A load derives the clues over grids that have only the size of the file's blocks: the marks it
// keeps come from the blocks. Random pictures and blocks of any size, with marks everywhere (blocks
// too small for the picture's runs, too large, or of no cells), either block or both, in every
// mode, against filling the grids from the blocks and deriving.
TEST(ClueDerivation, DerivingOverTheFilesBlocksMatchesFillingTheGridsFromThemFirst) {
    std::mt19937 random(515);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int sample = 0; sample < 400; ++sample) {
        SCOPED_TRACE(sample);
        cross::TPuzzleState state;
        state.ClueDepth = 1;
        state.Editor = pick(0, 4) == 0;
        state.Coloured = pick(0, 1) == 1;
        const std::uint8_t modes[] = {cross::ModeLoadSavedGame, cross::ModeLoadPuzzle, cross::ModePlay};
        state.WorkMode = modes[pick(0, 2) == 0 ? pick(1, 2) : 0];
        const int width = sample < 20 ? sample % 3 : pick(1, 90);
        const int height = sample < 20 ? sample / 7 : pick(1, 90);
        state.ResizeBoard(width, height);
        cross::TMainBoard& source = state.Editor ? state.WorkBoard : state.PictureBoard;
        const int inkPercent = pick(0, 100);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                source.SetCell(x, y, std::uint8_t(pick(0, 99) < inkPercent ? (state.Coloured ? pick(4, 6) : 1) : pick(0, 3)));
        // The file's blocks: as the game saves them or of any other size, marked at random.
        const bool saved = pick(0, 1) == 1;
        cross::TInfoLines columns(saved ? width : pick(0, 100), saved ? (height + 1) / 2 : pick(0, 50));
        cross::TInfoLines rows(saved ? (width + 1) / 2 : pick(0, 50), saved ? height : pick(0, 100));
        for (cross::TInfoLines* grid : {&columns, &rows})
            for (int y = 0; y < grid->Height(); ++y)
                for (int x = 0; x < grid->Width(); ++x) {
                    grid->SetCrossed(x, y, std::uint8_t(pick(0, 2)));
                    grid->SetNumber(x, y, pick(0, 9));
                    grid->SetColour(x, y, std::uint8_t(pick(0, 11)));
                }
        const std::string columnBlock = ClueBlock(columns);
        const std::string rowBlock = ClueBlock(rows);
        cross::TClueBlocks blocks;
        const int which = pick(0, 3);
        if (which & 1)
            blocks.Columns = columnBlock;
        if (which & 2)
            blocks.Rows = rowBlock;
        cross::TPuzzleState over = state;
        for (const auto& [grid, block] : {std::pair{&over.ColumnClues, blocks.Columns}, std::pair{&over.RowClues, blocks.Rows}})
            if (!block.empty())
                grid->TakeSizeOf(reinterpret_cast<const std::uint8_t*>(block.data()), block.size());
        cross::DeriveCluesOverBlocks(over, blocks);
        cross::TPuzzleState filled = state;
        blocks.Fill(filled);
        cross::DeriveClues(filled);
        ASSERT_NO_FATAL_FAILURE(ExpectSameClueGrids(over, filled));
    }
}

namespace {

// Whether the clues are those of the picture: after a derivation yes, and no after any one change
// that a writer would carry into a file or a print.
TEST(ClueDerivation, CluesMatchTheirSourceOnlyAsDerived) {
    const struct {
        const char* What;
        bool Editor, Coloured;
        void (*Spoil)(cross::TPuzzleState&);
    } cases[] = {
        {"a number", false, false, [](cross::TPuzzleState& s) { s.ColumnClues.SetNumber(1, 0, 3); }},
        {"a number where a line has no run", false, false, [](cross::TPuzzleState& s) { s.RowClues.SetNumber(1, 1, 1); }},
        {"a colour", false, true, [](cross::TPuzzleState& s) { s.RowClues.SetColour(0, 0, 5); }},
        {"a colour on an ordinary puzzle", false, false, [](cross::TPuzzleState& s) { s.RowClues.SetColour(0, 0, 4); }},
        {"the picture, in the editor", true, false, [](cross::TPuzzleState& s) { s.WorkBoard.SetCell(3, 2, 1); }},
        {"a deeper grid than the lines need", false, false, [](cross::TPuzzleState& s) { s.SetClueDepth(3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        auto state = StateWith({"#.44", "..5.", "#..."}, c.Editor, c.Coloured);
        cross::DeriveClues(state);
        ASSERT_TRUE(cross::CluesMatchSource(state));
        state.ColumnClues.SetCrossed(0, 0, 1);
        EXPECT_TRUE(cross::CluesMatchSource(state)) << "a crossed-out mark is no part of the clue";
        c.Spoil(state);
        EXPECT_FALSE(cross::CluesMatchSource(state));

        // A writer gets a copy with the clues of the picture; the state itself stays as it was.
        const cross::TPuzzleState spoilt = state;
        std::optional<cross::TPuzzleState> copy;
        const cross::TPuzzleState& written = cross::WithCluesOfSource(state, copy);
        ASSERT_TRUE(copy.has_value());
        EXPECT_EQ(&written, &*copy);
        cross::TPuzzleState derived = state;
        cross::DeriveClues(derived);
        EXPECT_EQ(written.ColumnClues, derived.ColumnClues);
        EXPECT_EQ(written.RowClues, derived.RowClues);
        EXPECT_EQ(written.ClueDepth, derived.ClueDepth);
        EXPECT_EQ(state.ColumnClues, spoilt.ColumnClues);
    }
    auto state = StateWith({"#.", ".#"});
    cross::DeriveClues(state);
    std::optional<cross::TPuzzleState> copy;
    EXPECT_EQ(&cross::WithCluesOfSource(state, copy), &state) << "clues that match are written as they are";
    EXPECT_FALSE(copy.has_value());
}

} // namespace
