#include "MainBoard.h"

#include "BoardText.h"
#include "ModelTestHelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

using cross::TMainBoard;
using namespace crosstest;
using cross::test::BoardFromText;
using cross::test::BoardToText;

namespace {

using Rows = std::vector<std::string>;

// Every cell a different code, so that a cell that moves shows.
const Rows kDistinct = {"#x?1", "2345", "678."};

} // namespace

TEST(MainBoard, NewBoardHasTheRequestedSizeAndOnlyUnmarkedCells) {
    const struct {
        std::int32_t w, h;
    } cases[] = {{3, 2}, {1, 1}, {15, 15}, {0, 0}, {0, 7}, {7, 0}, {500, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const TMainBoard board(c.w, c.h);
        EXPECT_EQ(board.Width(), c.w);
        EXPECT_EQ(board.Height(), c.h);
        EXPECT_EQ(board.Cells(), std::vector<std::uint8_t>(std::size_t(c.w) * std::size_t(c.h), 0));
    }
}

TEST(MainBoard, CellsAreStoredRowByRowAndAnyCodeIsKept) {
    TMainBoard board(4, 3);
    const struct {
        std::int32_t x, y;
        std::uint8_t code;
    } writes[] = {{0, 0, 1}, {3, 0, 11}, {0, 1, 2}, {1, 2, 3}, {3, 2, 200}, {2, 1, 255}};
    for (const auto& w : writes)
        board.SetCell(w.x, w.y, w.code);
    for (const auto& w : writes) {
        SCOPED_TRACE(testing::Message() << "(" << w.x << "," << w.y << ")");
        EXPECT_EQ(board.GetCell(w.x, w.y), w.code);
        EXPECT_EQ(board.Cells()[std::size_t(w.x + w.y * 4)], w.code);
    }
    int nonZero = 0;
    for (auto code : board.Cells())
        nonZero += code != 0;
    EXPECT_EQ(nonZero, 6);
}

TEST(MainBoard, SetSizeKeepsEveryCellAtItsCoordinates) {
    const struct {
        const char* what;
        Rows from;
        std::int32_t w, h;
        Rows expected;
    } cases[] = {
        {"grow both sides", {"#.", ".1"}, 3, 3, {"#..", ".1.", "..."}},
        {"shrink to one column", {"#.", ".1"}, 1, 2, {"#", "."}},
        {"wider only", kDistinct, 6, 3, {"#x?1..", "2345..", "678..."}},
        {"narrower only", kDistinct, 2, 3, {"#x", "23", "67"}},
        {"taller only", kDistinct, 4, 5, {"#x?1", "2345", "678.", "....", "...."}},
        {"shorter only", kDistinct, 4, 1, {"#x?1"}},
        {"wider and shorter", kDistinct, 5, 2, {"#x?1.", "2345."}},
        {"narrower and taller", kDistinct, 3, 4, {"#x?", "234", "678", "..."}},
        {"to nothing", kDistinct, 0, 0, {}},
        {"from nothing", {}, 2, 2, {"..", ".."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TMainBoard board = BoardFromText(c.from);
        board.SetSize(c.w, c.h);
        EXPECT_EQ(board.Width(), c.w);
        EXPECT_EQ(board.Height(), c.h);
        EXPECT_EQ(board.Cells().size(), std::size_t(c.w) * std::size_t(c.h));
        EXPECT_EQ(BoardToText(board), c.expected);
    }
}

TEST(MainBoard, SetSizeToTheCurrentSizeDoesNotClear) {
    TMainBoard board = BoardFromText(kDistinct);
    board.SetSize(4, 3);
    EXPECT_EQ(BoardToText(board), kDistinct);
}

TEST(MainBoard, SetSizeWithANegativeSideThrowsRangeErrorAndChangesNothing) {
    const struct {
        std::int32_t w, h;
    } cases[] = {{-1, 3}, {4, -1}, {-5, -5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        TMainBoard board = BoardFromText(kDistinct);
        ExpectRangeError([&] { board.SetSize(c.w, c.h); });
        EXPECT_EQ(BoardToText(board), kDistinct);
    }
}

TEST(MainBoard, ClearZeroesEveryCellAndKeepsTheSize) {
    TMainBoard board = BoardFromText(kDistinct);
    board.Clear();
    EXPECT_EQ(BoardToText(board), (Rows{"....", "....", "...."}));
}

TEST(MainBoard, AssignGivesACopyOfTheSourceAndLeavesTheSourceAlone) {
    TMainBoard source(10, 5);
    for (std::int32_t y = 0; y < 5; ++y)
        for (std::int32_t x = 0; x < 10; ++x)
            source.SetCell(x, y, std::uint8_t((x * 3 + y * 7) % 12));
    const TMainBoard original = source;

    const struct {
        const char* what;
        TMainBoard target;
    } cases[] = {
        {"larger target", TMainBoard(15, 15)},
        {"smaller target", BoardFromText({"#x", "?1"})},
        {"same size, other cells", TMainBoard(10, 5)},
        {"narrower and taller target", TMainBoard(3, 20)},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        if (c.target.Width() == 10)
            c.target.SetCell(9, 4, 7);
        c.target.Assign(source);
        EXPECT_EQ(c.target.Width(), 10);
        EXPECT_EQ(c.target.Height(), 5);
        EXPECT_EQ(BoardToText(c.target), BoardToText(source));
        EXPECT_EQ(source, original);
    }
}

TEST(MainBoard, AssignFromItselfChangesNothing) {
    TMainBoard board = BoardFromText(kDistinct);
    board.Assign(board);
    EXPECT_EQ(BoardToText(board), kDistinct);
}

TEST(MainBoard, CellAccessOutsideTheBoardThrowsRangeErrorAndChangesNothing) {
    const struct {
        std::int32_t x, y;
    } cases[] = {{4, 0}, {0, 3}, {4, 3}, {-1, 0}, {0, -1}, {-1, -1}, {INT_MAX, 0}, {0, INT_MIN}, {3, -1}, {-1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << "," << c.y << ")");
        TMainBoard board = BoardFromText(kDistinct);
        ExpectRangeError([&] { board.GetCell(c.x, c.y); });
        ExpectRangeError([&] { board.SetCell(c.x, c.y, 9); });
        EXPECT_EQ(BoardToText(board), kDistinct);
    }
    TMainBoard empty(0, 0);
    ExpectRangeError([&] { empty.GetCell(0, 0); });
    ExpectRangeError([&] { empty.SetCell(0, 0, 1); });
}

TEST(MainBoard, StreamSizeIsTheCellCountPlusEight) {
    const struct {
        std::int32_t w, h, size;
    } cases[] = {{15, 15, 233}, {20, 10, 208}, {1, 1, 9}, {0, 0, 8}, {50, 50, 2508}, {500, 500, 250008}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const TMainBoard board(c.w, c.h);
        EXPECT_EQ(board.StreamSize(), c.size);
        std::ostringstream out;
        board.SaveToStream(out);
        EXPECT_EQ(std::int64_t(out.str().size()), c.size);
    }
}

TEST(MainBoard, SaveToStreamWritesLittleEndianSizeThenTheRowsFromTheTop) {
    const struct {
        const char* what;
        TMainBoard board;
        Bytes expected;
    } cases[] = {
        {"3 x 2", BoardFromText({"#x?", "1.8"}),
         Concat({{3, 0, 0, 0}, {2, 0, 0, 0}, {1, 2, 3}, {4, 0, 11}})},
        {"258 x 1", TMainBoard(258, 1), Concat({{2, 1, 0, 0}, {1, 0, 0, 0}, Bytes(258, 0)})},
        {"0 x 0", TMainBoard(0, 0), Bytes(8, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream out;
        c.board.SaveToStream(out);
        EXPECT_EQ(BytesOf(out.str()), c.expected);
    }

    TMainBoard board(15, 15);
    board.SetCell(0, 0, 1);
    board.SetCell(14, 0, 2);
    board.SetCell(0, 1, 3);
    board.SetCell(14, 14, 11);
    Bytes cells(225, 0);
    cells[0] = 1;
    cells[14] = 2;
    cells[15] = 3;
    cells[224] = 11;
    std::ostringstream out;
    board.SaveToStream(out);
    EXPECT_EQ(BytesOf(out.str()), Concat({{15, 0, 0, 0}, {15, 0, 0, 0}, cells}));
}

TEST(MainBoard, LoadFromStreamTakesTheStoredSizeAndBytes) {
    Bytes cells(200);
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = std::uint8_t(i % 13); // 12 is outside the code set and is kept all the same
    const Bytes block = Concat({Int32Bytes(20), Int32Bytes(10), cells});

    const struct {
        const char* what;
        TMainBoard target;
    } cases[] = {
        {"into 15 x 15", TMainBoard(15, 15)},
        {"into 1 x 1", BoardFromText({"8"})},
        {"into 20 x 10 with other cells", TMainBoard(20, 10)},
        {"into 0 x 0", TMainBoard(0, 0)},
        {"into 10 x 20", TMainBoard(10, 20)},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        if (c.target.Width() == 20)
            c.target.SetCell(19, 9, 5);
        std::istringstream in(StringOf(block) + "TAIL");
        c.target.LoadFromStream(in);
        EXPECT_EQ(c.target.Width(), 20);
        EXPECT_EQ(c.target.Height(), 10);
        EXPECT_EQ(c.target.Cells(), cells);
        std::string rest;
        in >> rest;
        EXPECT_EQ(rest, "TAIL");
    }
}

TEST(MainBoard, SaveThenLoadGivesTheSameBoard) {
    const TMainBoard saved = BoardFromText(kDistinct);
    std::stringstream stream;
    saved.SaveToStream(stream);
    TMainBoard loaded(7, 7);
    loaded.LoadFromStream(stream);
    EXPECT_EQ(loaded, saved);
}

TEST(MainBoard, ShortReadLeavesTheUnreadCellsAsTheResizeLeftThem) {
    // The block announces 5 x 2 but only three cells follow. The board was 3 x 2, so the resize kept
    // its cells at their places, and the cells that were not read keep them.
    TMainBoard board = BoardFromText({"???", "123"});
    std::istringstream in(StringOf(Concat({Int32Bytes(5), Int32Bytes(2), {1, 2, 1}})));
    board.LoadFromStream(in);
    EXPECT_EQ(BoardToText(board), (Rows{"#x#..", "123.."}));
}

TEST(MainBoard, StreamEndingInsideTheSizeLeavesTheBoardAsItWas) {
    const Bytes blocks[] = {{}, {5, 0, 0}, Concat({Int32Bytes(5), {2, 0}})};
    for (const auto& block : blocks) {
        SCOPED_TRACE(testing::Message() << block.size() << " bytes");
        TMainBoard board = BoardFromText(kDistinct);
        std::istringstream in(StringOf(block));
        board.LoadFromStream(in);
        EXPECT_EQ(BoardToText(board), kDistinct);
    }
}

TEST(MainBoard, StoredNegativeSizeThrowsRangeErrorAndChangesNothing) {
    TMainBoard board = BoardFromText(kDistinct);
    std::istringstream in(StringOf(Concat({Int32Bytes(-3), Int32Bytes(2), {1, 1, 1, 1, 1, 1}})));
    ExpectRangeError([&] { board.LoadFromStream(in); });
    EXPECT_EQ(BoardToText(board), kDistinct);
}
