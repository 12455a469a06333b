// The board text every test writes its boards in: each cell code has one character, and a slip in a
// board literal fails the test instead of quietly reading as some cell.

#include "BoardText.h"
#include "CellCodes.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using cross::test::BoardFromText;
using cross::test::BoardToText;

TEST(BoardText, EveryCellCodeHasOneCharacterBothWays) {
    const std::vector<std::string> text = {".#x?", "1234", "5678"};
    const cross::TMainBoard board = BoardFromText(text);
    ASSERT_EQ(board.Width(), 4);
    ASSERT_EQ(board.Height(), 3);
    for (int code = 0; code < cross::CellCodeCount; ++code)
        EXPECT_EQ(board.GetCell(code % 4, code / 4), code);
    EXPECT_EQ(board.GetCell(0, 1), cross::CellColour1);
    EXPECT_EQ(board.GetCell(3, 2), cross::CellColour8);
    EXPECT_EQ(BoardToText(board), text);

    cross::TMainBoard stray(2, 1);
    stray.SetCell(1, 0, 12);
    EXPECT_EQ(BoardToText(stray), std::vector<std::string>{".!"}) << "a code outside the alphabet stays visible";
}

TEST(BoardText, ACharacterOutsideTheAlphabetOrARaggedRowFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(BoardFromText({"#o."}), "'o' at (1, 0)");
    EXPECT_NONFATAL_FAILURE(BoardFromText({"..", "#0"}), "'0' at (1, 1)");
    EXPECT_NONFATAL_FAILURE(BoardFromText({"9"}), "'9' at (0, 0)");
    EXPECT_NONFATAL_FAILURE(BoardFromText({" #"}), "' ' at (0, 0)");
    EXPECT_NONFATAL_FAILURE(BoardFromText({"##", "#"}), "row 1 \"#\"");
    EXPECT_NONFATAL_FAILURE(BoardFromText(std::vector<std::string>{"#", "##"}), "has 2 cells, row 0 has 1");
    EXPECT_NONFATAL_FAILURE(cross::test::CellCodeOf('X'), "'X'");
}

TEST(BoardText, DrawnIntoACornerTheTextKeepsTheRestOfTheBoard) {
    cross::TMainBoard board = BoardFromText({"????", "????", "????"});
    cross::test::DrawBoardText(board, {"#x", "1."});
    EXPECT_EQ(BoardToText(board), (std::vector<std::string>{"#x??", "1.??", "????"}));

    EXPECT_NONFATAL_FAILURE(
        {
            cross::TMainBoard small(1, 2);
            cross::test::DrawBoardText(small, {"##"});
        },
        "larger than the board");
}
