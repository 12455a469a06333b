#include "MainBoard.h"

#include <gtest/gtest.h>

TEST(MainBoard, StartsZeroed) {
    cross::TMainBoard board(3, 2);
    EXPECT_EQ(board.GetCell(2, 1), 0);
}
