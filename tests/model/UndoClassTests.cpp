#include "UndoClassUnit.h"

#include "ModelTestHelpers.h"

#include <gtest/gtest.h>

#include <optional>

using cross::TUndoClass;
using cross::TUndoItem;
using namespace crosstest;

namespace {

// Record number i, different in every field from its neighbours.
TUndoItem RecordNo(std::int32_t i) {
    return TUndoItem{i, 1000 + 2 * i, std::uint8_t(i % 12), std::uint8_t((i + 5) % 12)};
}

void AddRecords(TUndoClass& history, std::int32_t first, std::int32_t count) {
    for (std::int32_t i = first; i < first + count; ++i) {
        const TUndoItem r = RecordNo(i);
        history.Add(r.X, r.Y, r.OldCode, r.NewCode);
    }
}

std::optional<TUndoItem> UndoOnce(TUndoClass& history) {
    TUndoItem r;
    if (!history.Undo(r.X, r.Y, r.OldCode, r.NewCode))
        return std::nullopt;
    return r;
}

std::optional<TUndoItem> RedoOnce(TUndoClass& history) {
    TUndoItem r;
    if (!history.Redo(r.X, r.Y, r.OldCode, r.NewCode))
        return std::nullopt;
    return r;
}

} // namespace

TEST(UndoClass, NewHistoryIsEmptyWithTwentyZeroedSlots) {
    const TUndoClass history;
    EXPECT_EQ(history.Capacity(), 20);
    EXPECT_EQ(history.Current(), -1);
    EXPECT_EQ(history.Last(), -1);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    for (std::int32_t i = 0; i < 20; ++i)
        EXPECT_EQ(history.Item(i), TUndoItem{}) << i;
}

TEST(UndoClass, StateFollowsTheRecordsAddedAndUndone) {
    const struct {
        std::int32_t added, undone;
        std::int32_t current, last;
        bool canUndo, canRedo;
    } cases[] = {
        {0, 0, -1, -1, false, false}, // empty
        {0, 2, -1, -1, false, false}, // nothing to undo
        {1, 0, 0, 0, true, false},    // one record, none undone
        {3, 0, 2, 2, true, false},    // n records, none undone
        {3, 1, 1, 2, true, true},     // n records, m undone
        {3, 2, 0, 2, true, true},
        {3, 3, -1, 2, false, true},   // all undone
        {3, 7, -1, 2, false, true},   // undoing past the start changes nothing more
        {1, 1, -1, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.added << " added, " << c.undone << " undone");
        TUndoClass history;
        AddRecords(history, 0, c.added);
        for (std::int32_t i = 0; i < c.undone; ++i)
            EXPECT_EQ(UndoOnce(history).has_value(), i < c.added);
        EXPECT_EQ(history.Current(), c.current);
        EXPECT_EQ(history.Last(), c.last);
        EXPECT_EQ(history.CanUndo(), c.canUndo);
        EXPECT_EQ(history.CanRedo(), c.canRedo);
    }
}

TEST(UndoClass, UndoGoesBackNewestFirstAndRedoReturnsTheSameRecordAgain) {
    TUndoClass history;
    AddRecords(history, 1, 3);
    EXPECT_EQ(UndoOnce(history), RecordNo(3));
    EXPECT_EQ(UndoOnce(history), RecordNo(2));
    EXPECT_TRUE(history.CanRedo());
    EXPECT_EQ(RedoOnce(history), RecordNo(2));
    EXPECT_EQ(RedoOnce(history), RecordNo(3));
    EXPECT_EQ(RedoOnce(history), std::nullopt);
    EXPECT_EQ(UndoOnce(history), RecordNo(3));
    EXPECT_EQ(UndoOnce(history), RecordNo(2));
    EXPECT_EQ(UndoOnce(history), RecordNo(1));
    EXPECT_EQ(UndoOnce(history), std::nullopt);
    EXPECT_EQ(RedoOnce(history), RecordNo(1));
}

TEST(UndoClass, UndoAndRedoWithNothingToDoLeaveTheOutputsAlone) {
    TUndoClass history;
    std::int32_t x = 77, y = 88;
    std::uint8_t oldCode = 9, newCode = 10;
    EXPECT_FALSE(history.Undo(x, y, oldCode, newCode));
    EXPECT_FALSE(history.Redo(x, y, oldCode, newCode));
    AddRecords(history, 0, 2);
    EXPECT_FALSE(history.Redo(x, y, oldCode, newCode));
    EXPECT_EQ(x, 77);
    EXPECT_EQ(y, 88);
    EXPECT_EQ(oldCode, 9);
    EXPECT_EQ(newCode, 10);
    EXPECT_EQ(history.Current(), 1);
}

TEST(UndoClass, AddAfterUndoDropsTheRedoTail) {
    TUndoClass history;
    AddRecords(history, 1, 3);
    UndoOnce(history);
    UndoOnce(history);
    AddRecords(history, 9, 1);
    EXPECT_EQ(history.Current(), 1);
    EXPECT_EQ(history.Last(), 1);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(RedoOnce(history), std::nullopt);
    EXPECT_EQ(UndoOnce(history), RecordNo(9));
    EXPECT_EQ(UndoOnce(history), RecordNo(1));
    EXPECT_EQ(RedoOnce(history), RecordNo(1));
    EXPECT_EQ(RedoOnce(history), RecordNo(9));
    EXPECT_EQ(RedoOnce(history), std::nullopt);
}

TEST(UndoClass, AddWhenOnlyOneSlotIsLeftGrowsByAHundredAndKeepsTheRecords) {
    const struct {
        std::int32_t added, capacity;
    } cases[] = {{1, 20}, {19, 20}, {20, 119}, {118, 119}, {119, 218}, {217, 218}, {218, 317}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.added << " added");
        TUndoClass history;
        AddRecords(history, 0, c.added);
        EXPECT_EQ(history.Capacity(), c.capacity);
        EXPECT_LT(history.Last(), history.Capacity() - 1);
        for (std::int32_t i = 0; i < c.added; ++i)
            ASSERT_EQ(history.Item(i), RecordNo(i)) << "record " << i;
        for (std::int32_t i = c.added; i < c.capacity; ++i)
            ASSERT_EQ(history.Item(i), TUndoItem{}) << "slot " << i;
    }
}

TEST(UndoClass, EveryRecordOfALongHistoryCanBeUndoneAndRedone) {
    TUndoClass history;
    AddRecords(history, 0, 250);
    for (std::int32_t i = 249; i >= 0; --i)
        ASSERT_EQ(UndoOnce(history), RecordNo(i));
    for (std::int32_t i = 0; i < 250; ++i)
        ASSERT_EQ(RedoOnce(history), RecordNo(i));
}

TEST(UndoClass, ClearEmptiesTheHistoryAndKeepsTheCapacity) {
    TUndoClass history;
    AddRecords(history, 0, 25);
    UndoOnce(history);
    history.Clear();
    EXPECT_EQ(history.Capacity(), 119);
    EXPECT_EQ(history.Current(), -1);
    EXPECT_EQ(history.Last(), -1);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    for (std::int32_t i = 0; i < 119; ++i)
        ASSERT_EQ(history.Item(i), TUndoItem{}) << i;
    AddRecords(history, 40, 1);
    EXPECT_EQ(UndoOnce(history), RecordNo(40));
    EXPECT_EQ(UndoOnce(history), std::nullopt);
}

TEST(UndoClass, SetCapacityKeepsTheFirstRecordsAndZeroesTheNewSlots) {
    TUndoClass history;
    AddRecords(history, 0, 5);
    history.SetCapacity(50);
    EXPECT_EQ(history.Capacity(), 50);
    for (std::int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(history.Item(i), RecordNo(i)) << i;
    for (std::int32_t i = 5; i < 50; ++i)
        ASSERT_EQ(history.Item(i), TUndoItem{}) << i;
    EXPECT_EQ(UndoOnce(history), RecordNo(4));
}

TEST(UndoClass, SetCapacityBelowTheRecordCountCutsTheNewestRecords) {
    const struct {
        std::int32_t undone, capacity, current, last;
    } cases[] = {
        {0, 3, 2, 2}, // the kept records stay applied
        {1, 3, 2, 2},
        {4, 3, 1, 2}, // undone records below the cut can still be redone
        {6, 3, -1, 2},
        {0, 0, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.undone << " undone, capacity " << c.capacity);
        TUndoClass history;
        AddRecords(history, 0, 6);
        for (std::int32_t i = 0; i < c.undone; ++i)
            UndoOnce(history);
        history.SetCapacity(c.capacity);
        EXPECT_EQ(history.Capacity(), c.capacity);
        EXPECT_EQ(history.Current(), c.current);
        EXPECT_EQ(history.Last(), c.last);
        // Walking the whole history reaches only records that still have a slot.
        while (RedoOnce(history)) {
        }
        for (std::int32_t i = c.last; i >= 0; --i)
            EXPECT_EQ(UndoOnce(history), RecordNo(i));
        EXPECT_EQ(UndoOnce(history), std::nullopt);
        AddRecords(history, 30, 1);
        EXPECT_EQ(UndoOnce(history), RecordNo(30));
    }
}

TEST(UndoClass, ItemOutsideTheSlotsThrowsRangeError) {
    TUndoClass history;
    ExpectRangeError([&] { history.Item(-1); });
    ExpectRangeError([&] { history.Item(20); });
    ExpectRangeError([&] { history.SetCapacity(-1); });
    EXPECT_EQ(history.Capacity(), 20);
}
