#include "InfoLines.h"

#include "ModelTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <sstream>
#include <string>
#include <utility>

using cross::TInfoCell;
using cross::TInfoLines;
using namespace crosstest;

namespace {

// A record that tells where it was written, with every field non-zero.
TInfoCell Marked(std::int32_t x, std::int32_t y) {
    return TInfoCell{std::uint8_t(4 + (x + y) % 8), 1000 * (y + 1) + x + 1, std::uint8_t(1 + (x + 2 * y) % 3)};
}

TInfoLines MarkedGrid(std::int32_t w, std::int32_t h) {
    TInfoLines grid(w, h);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            const TInfoCell cell = Marked(x, y);
            grid.SetColour(x, y, cell.Colour);
            grid.SetNumber(x, y, cell.Number);
            grid.SetCrossed(x, y, cell.Crossed);
        }
    return grid;
}

// The grid is exactly w x h; records inside keepW x keepH are Marked, all others zero.
void ExpectMarkedCorner(const TInfoLines& grid, std::int32_t w, std::int32_t h, std::int32_t keepW,
                        std::int32_t keepH) {
    ASSERT_EQ(grid.Width(), w);
    ASSERT_EQ(grid.Height(), h);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            const TInfoCell expected = x < keepW && y < keepH ? Marked(x, y) : TInfoCell{};
            ASSERT_EQ(grid.GetItem(x, y), expected) << "(" << x << "," << y << ")";
        }
}

} // namespace

TEST(InfoLines, NewGridHasTheRequestedSizeAndZeroRecords) {
    const struct {
        std::int32_t w, h;
    } cases[] = {{1, 1}, {35, 5}, {0, 0}, {3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        ExpectMarkedCorner(TInfoLines(c.w, c.h), c.w, c.h, 0, 0);
    }
}

TEST(InfoLines, EnsureSizeNotLargerOnEitherSideKeepsTheGridAndItsRecords) {
    const struct {
        std::int32_t w, h;
    } asks[] = {{15, 3}, {35, 5}, {35, 1}, {1, 5}, {0, 0}, {-1, -1}};
    for (const auto& a : asks) {
        SCOPED_TRACE(testing::Message() << "asked " << a.w << "x" << a.h);
        TInfoLines grid = MarkedGrid(35, 5);
        grid.EnsureSize(a.w, a.h);
        ExpectMarkedCorner(grid, 35, 5, 35, 5);
    }
}

TEST(InfoLines, EnsureSizeGrowingKeepsEveryRecordAtItsCoordinates) {
    const struct {
        std::int32_t w, h;
    } asks[] = {{40, 8}, {36, 5}, {35, 6}, {70, 10}};
    for (const auto& a : asks) {
        SCOPED_TRACE(testing::Message() << "asked " << a.w << "x" << a.h);
        TInfoLines grid = MarkedGrid(35, 5);
        grid.EnsureSize(a.w, a.h);
        ExpectMarkedCorner(grid, a.w, a.h, 35, 5);
    }
}

TEST(InfoLines, EnsureSizeMixedCaseGivesExactlyTheRequestedSize) {
    const struct {
        std::int32_t fromW, fromH, w, h;
    } cases[] = {
        {35, 5, 15, 6}, // columns 0..14 of rows 0..4 survive, row 5 is zero
        {10, 5, 8, 7},  // columns 8 and 9 are lost
        {5, 10, 7, 3},  // rows 3..9 are lost
        {1, 35, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromW << "x" << c.fromH << " asked " << c.w << "x" << c.h);
        TInfoLines grid = MarkedGrid(c.fromW, c.fromH);
        grid.EnsureSize(c.w, c.h);
        ExpectMarkedCorner(grid, c.w, c.h, std::min(c.w, c.fromW), std::min(c.h, c.fromH));
    }
}

TEST(InfoLines, EachSetterWritesOnlyItsOwnFieldOfOneRecord) {
    TInfoLines grid = MarkedGrid(3, 2);
    grid.SetColour(2, 0, 11);
    grid.SetNumber(0, 1, -7);
    grid.SetCrossed(1, 1, 0);
    for (std::int32_t y = 0; y < 2; ++y)
        for (std::int32_t x = 0; x < 3; ++x) {
            SCOPED_TRACE(testing::Message() << "(" << x << "," << y << ")");
            TInfoCell expected = Marked(x, y);
            if (x == 2 && y == 0)
                expected.Colour = 11;
            if (x == 0 && y == 1)
                expected.Number = -7;
            if (x == 1 && y == 1)
                expected.Crossed = 0;
            EXPECT_EQ(grid.GetItem(x, y), expected);
            EXPECT_EQ(grid.GetNumber(x, y), expected.Number);
            EXPECT_EQ(grid.GetCrossed(x, y), expected.Crossed);
        }
}

TEST(InfoLines, ClearFieldsZeroesExactlyTheFieldsOfTheMask) {
    const struct {
        std::uint8_t mask;
        bool colour, number, crossed; // cleared?
    } cases[] = {
        {0, false, false, false}, {1, true, false, false}, {2, false, true, false}, {3, true, true, false},
        {4, false, false, true},  {5, true, false, true},  {6, false, true, true},  {cross::InfoClearMask, true, true, true},
        {0xF8, false, false, false}, {0xFF, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << int(c.mask));
        TInfoLines grid = MarkedGrid(4, 3);
        grid.ClearFields(c.mask);
        ASSERT_EQ(grid.Width(), 4);
        ASSERT_EQ(grid.Height(), 3);
        for (std::int32_t y = 0; y < 3; ++y)
            for (std::int32_t x = 0; x < 4; ++x) {
                TInfoCell expected = Marked(x, y);
                if (c.colour)
                    expected.Colour = 0;
                if (c.number)
                    expected.Number = 0;
                if (c.crossed)
                    expected.Crossed = 0;
                ASSERT_EQ(grid.GetItem(x, y), expected) << "(" << x << "," << y << ")";
            }
    }
}

TEST(InfoLines, EveryAccessorOutsideTheGridThrowsRangeErrorAndChangesNothing) {
    const struct {
        const char* name;
        std::function<void(TInfoLines&, std::int32_t, std::int32_t)> call;
    } accessors[] = {
        {"GetItem", [](TInfoLines& g, std::int32_t x, std::int32_t y) { g.GetItem(x, y); }},
        {"SetColour", [](TInfoLines& g, std::int32_t x, std::int32_t y) { g.SetColour(x, y, 9); }},
        {"GetNumber", [](TInfoLines& g, std::int32_t x, std::int32_t y) { g.GetNumber(x, y); }},
        {"SetNumber", [](TInfoLines& g, std::int32_t x, std::int32_t y) { g.SetNumber(x, y, 99); }},
        {"GetCrossed", [](TInfoLines& g, std::int32_t x, std::int32_t y) { g.GetCrossed(x, y); }},
        {"SetCrossed", [](TInfoLines& g, std::int32_t x, std::int32_t y) { g.SetCrossed(x, y, 0); }},
    };
    const struct {
        std::int32_t x, y;
    } places[] = {{5, 0}, {0, 3}, {5, 3}, {-1, 0}, {0, -1}, {4, -1}, {-1, 2}, {INT_MIN, 0}, {0, INT_MAX}};
    const TInfoLines original = MarkedGrid(5, 3);
    for (const auto& a : accessors)
        for (const auto& p : places) {
            SCOPED_TRACE(testing::Message() << a.name << "(" << p.x << "," << p.y << ")");
            TInfoLines grid = original;
            ExpectRangeError([&] { a.call(grid, p.x, p.y); });
            EXPECT_EQ(grid, original);
        }
}

TEST(InfoLines, CellImageIsTwelveBytesWithTheNumberLittleEndian) {
    const struct {
        TInfoCell cell;
        Bytes image;
    } cases[] = {
        {{0, 0, 0}, Bytes(12, 0)},
        {{5, 0x01020304, 1}, {5, 0, 0, 0, 4, 3, 2, 1, 1, 0, 0, 0}},
        {{11, 300, 0}, {11, 0, 0, 0, 0x2C, 0x01, 0, 0, 0, 0, 0, 0}},
        {{0, -1, 255}, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 255, 0, 0, 0}},
        {{255, INT_MIN, 2}, {255, 0, 0, 0, 0, 0, 0, 0x80, 2, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.cell.Colour) << "/" << c.cell.Number << "/" << int(c.cell.Crossed));
        const auto image = c.cell.ToBytes();
        EXPECT_EQ(Bytes(image.begin(), image.end()), c.image);
        EXPECT_EQ(TInfoCell::FromBytes(c.image.data()), c.cell);
    }
}

TEST(InfoLines, ReservedBytesOfACellImageAreIgnored) {
    const Bytes image = {7, 0xAA, 0xBB, 0xCC, 42, 0, 0, 0, 1, 0xDD, 0xEE, 0xFF};
    EXPECT_EQ(TInfoCell::FromBytes(image.data()), (TInfoCell{7, 42, 1}));
}

TEST(InfoLines, StreamSizeIsTwelveBytesARecordPlusEight) {
    const struct {
        std::int32_t w, h, size;
    } cases[] = {{15, 4, 728}, {35, 5, 2108}, {1, 1, 20}, {0, 0, 8}, {4, 0, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const TInfoLines grid = MarkedGrid(c.w, c.h);
        EXPECT_EQ(grid.StreamSize(), c.size);
        std::ostringstream out;
        grid.SaveToStream(out);
        EXPECT_EQ(std::int64_t(out.str().size()), c.size);
    }
}

TEST(InfoLines, SaveToStreamWritesTheSizeThenTheRecordsRowByRow) {
    TInfoLines grid(2, 2);
    grid.SetNumber(1, 0, 3);
    grid.SetColour(1, 0, 4);
    grid.SetNumber(0, 1, 258);
    grid.SetCrossed(0, 1, 1);
    grid.SetCrossed(1, 1, 1);
    const Bytes expected = Concat({
        {2, 0, 0, 0},
        {2, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // (0,0)
        {4, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}, // (1,0)
        {0, 0, 0, 0, 2, 1, 0, 0, 1, 0, 0, 0}, // (0,1)
        {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, // (1,1)
    });
    std::ostringstream out;
    grid.SaveToStream(out);
    EXPECT_EQ(BytesOf(out.str()), expected);
}

TEST(InfoLines, LoadFromStreamGivesExactlyTheStoredGridAndStopsAfterTheBlock) {
    const TInfoLines saved = MarkedGrid(35, 5);
    std::ostringstream out;
    saved.SaveToStream(out);
    const std::string block = out.str();

    const struct {
        const char* what;
        TInfoLines target;
    } cases[] = {
        {"into a larger grid", MarkedGrid(40, 8)},
        {"into a smaller grid", TInfoLines(1, 1)},
        {"into a grid of the same size", TInfoLines(35, 5)},
        {"into a narrower, taller grid", MarkedGrid(10, 20)},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        c.target.SetCrossed(0, 0, 0); // differs from the saved record (0,0)
        std::istringstream in(block + "NEXT");
        c.target.LoadFromStream(in);
        EXPECT_EQ(c.target, saved);
        ExpectMarkedCorner(c.target, 35, 5, 35, 5);
        std::string rest;
        in >> rest;
        EXPECT_EQ(rest, "NEXT");
    }
}

TEST(InfoLines, ShortReadLeavesTheRecordsNotReadZero) {
    // A 3 x 2 block that breaks off in its third record. The grid had other records; none of them
    // survive, and the records the stream never reached are zero.
    const Bytes stream = Concat({Int32Bytes(3), Int32Bytes(2), {4, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0},
                                 {5, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0}, {6, 0, 0, 0, 7}});
    TInfoLines grid = MarkedGrid(4, 4);
    std::istringstream in(StringOf(stream));
    grid.LoadFromStream(in);
    ASSERT_EQ(grid.Width(), 3);
    ASSERT_EQ(grid.Height(), 2);
    EXPECT_EQ(grid.GetItem(0, 0), (TInfoCell{4, 2, 1}));
    EXPECT_EQ(grid.GetItem(1, 0), (TInfoCell{5, 9, 0}));
    for (const auto& [x, y] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 1}})
        EXPECT_EQ(grid.GetItem(x, y), TInfoCell{}) << "(" << x << "," << y << ")";
}

TEST(InfoLines, StreamEndingInsideTheSizeLeavesTheGridAsItWas) {
    const Bytes streams[] = {{}, {3, 0}, Concat({Int32Bytes(3), {2, 0, 0}})};
    for (const auto& stream : streams) {
        SCOPED_TRACE(testing::Message() << stream.size() << " bytes");
        TInfoLines grid = MarkedGrid(4, 2);
        std::istringstream in(StringOf(stream));
        grid.LoadFromStream(in);
        ExpectMarkedCorner(grid, 4, 2, 4, 2);
    }
}

TEST(InfoLines, StoredNegativeSizeThrowsRangeErrorAndChangesNothing) {
    const struct {
        std::int32_t w, h;
    } sizes[] = {{-1, 2}, {2, -1}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        TInfoLines grid = MarkedGrid(4, 2);
        std::istringstream in(StringOf(Concat({Int32Bytes(s.w), Int32Bytes(s.h), Bytes(24, 1)})));
        ExpectRangeError([&] { grid.LoadFromStream(in); });
        ExpectMarkedCorner(grid, 4, 2, 4, 2);
    }
}

TEST(InfoLines, LoadFromBytesMatchesLoadFromStreamAlsoForAShortBlock) {
    cross::TInfoLines source(3, 2);
    source.SetNumber(2, 1, 7);
    source.SetColour(0, 0, 5);
    source.SetCrossed(1, 1, 1);
    std::ostringstream out;
    source.SaveToStream(out);
    const std::string block = out.str();
    for (std::size_t cut : {std::size_t(0), std::size_t(12), std::size_t(20)}) {
        const std::string bytes = block.substr(0, block.size() - cut);
        cross::TInfoLines fromStream(1, 1);
        std::istringstream in(bytes);
        fromStream.LoadFromStream(in);
        cross::TInfoLines fromBytes(1, 1);
        fromBytes.LoadFromBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        EXPECT_EQ(fromBytes, fromStream) << cut;
    }
}

// A block is read into a grid that held another game's records, of a larger, the same and a smaller
// size: nothing of them remains, the reserved bytes of the stored records are ignored, and a short
// block leaves the records it lacks empty.
TEST(InfoLines, LoadFromBytesIntoAnUsedGridKeepsNothingOfItAndIgnoresReservedBytes) {
    const TInfoLines source = MarkedGrid(5, 3);
    std::ostringstream out;
    source.SaveToStream(out);
    std::string block = out.str();
    for (std::size_t record = 0; record < 15; ++record)
        for (std::size_t reserved : {1, 2, 3, 9, 10, 11})
            block[8 + record * 12 + reserved] = char(0xA5);
    for (const std::size_t cut : {std::size_t(0), std::size_t(12 * 4 + 5)})
        for (const auto& [w, h] : {std::pair{7, 4}, std::pair{5, 3}, std::pair{2, 2}}) {
            SCOPED_TRACE(testing::Message() << "cut " << cut << ", used grid " << w << " x " << h);
            TInfoLines grid(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    grid.SetColour(x, y, 9);
                    grid.SetNumber(x, y, -5);
                    grid.SetCrossed(x, y, 3);
                }
            const std::string bytes = block.substr(0, block.size() - cut);
            grid.LoadFromBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            const std::size_t stored = (bytes.size() - 8) / 12;
            ASSERT_EQ(grid.Width(), 5);
            ASSERT_EQ(grid.Height(), 3);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 5; ++x)
                    EXPECT_EQ(grid.GetItem(x, y), std::size_t(x + 5 * y) < stored ? Marked(x, y) : TInfoCell{})
                        << "(" << x << "," << y << ")";
        }
}
