// The printed blank form, recorded on a 600 dpi paint device: ruling, title block, clue numbers.

#include "CrossError.h"
#include "PuzzlePrinter.h"
#include "PuzzleState.h"
#include "RecordingPaintDevice.h"

#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace {

using namespace cross;
using cross::test::RecordedLine;
using cross::test::RecordingPaintDevice;

TPuzzleState Board(int width, int height, int depth) {
    TPuzzleState state;
    state.ClueDepth = depth;
    state.ResizeBoard(width, height);
    return state;
}

std::unique_ptr<RecordingPaintDevice> Print(const TPuzzleState& state) {
    auto device = std::make_unique<RecordingPaintDevice>();
    const TPuzzleFormLayout layout = LayoutPuzzleForm(state, *device);
    QPainter painter(device.get());
    DrawPuzzleForm(painter, layout);
    painter.end();
    return device;
}

QFontMetrics PrintMetrics(RecordingPaintDevice& device) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    return QFontMetrics(font, &device);
}

struct RulingCase {
    int Width, Height, Depth;
    std::set<int> ThickHorizontal, ThickVertical;
};

TEST(PuzzlePrinter, RulesThinAndThickLinesAtTheClueBoundaryAndEveryFifthBoardLine) {
    const RulingCase cases[] = {
        {10, 10, 3, {3, 8, 13}, {3, 8, 13}},
        {12, 7, 2, {2, 7}, {2, 7, 12}},
        {5, 3, 1, {1}, {1, 6}},
    };
    for (const RulingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height << ", depth " << c.Depth);
        auto device = Print(Board(c.Width, c.Height, c.Depth));
        const int s = PrintMetrics(*device).horizontalAdvance(QStringLiteral("000"));
        std::vector<RecordedLine> horizontal, vertical;
        for (const RecordedLine& line : device->Engine.Lines)
            (line.Line.y1() == line.Line.y2() ? horizontal : vertical).push_back(line);
        ASSERT_EQ(horizontal.size(), std::size_t(c.Height + c.Depth + 1));
        ASSERT_EQ(vertical.size(), std::size_t(c.Width + c.Depth + 1));
        auto byY = [](const RecordedLine& a, const RecordedLine& b) { return a.Line.y1() < b.Line.y1(); };
        auto byX = [](const RecordedLine& a, const RecordedLine& b) { return a.Line.x1() < b.Line.x1(); };
        std::sort(horizontal.begin(), horizontal.end(), byY);
        std::sort(vertical.begin(), vertical.end(), byX);
        const qreal top = horizontal.front().Line.y1();
        const qreal right = 20 + (c.Width + c.Depth) * s;
        const qreal bottom = top + (c.Height + c.Depth) * s;
        for (std::size_t i = 0; i < horizontal.size(); ++i) {
            const RecordedLine& line = horizontal[i];
            EXPECT_EQ(line.Line, QLineF(20, top + qreal(i) * s, right, top + qreal(i) * s)) << "horizontal " << i;
            EXPECT_EQ(line.Pen.width(), c.ThickHorizontal.count(int(i)) ? 4 : 1) << "horizontal " << i;
            EXPECT_EQ(line.Pen.color(), QColor(Qt::black));
        }
        for (std::size_t i = 0; i < vertical.size(); ++i) {
            const RecordedLine& line = vertical[i];
            EXPECT_EQ(line.Line, QLineF(20 + qreal(i) * s, top, 20 + qreal(i) * s, bottom)) << "vertical " << i;
            EXPECT_EQ(line.Pen.width(), c.ThickVertical.count(int(i)) ? 4 : 1) << "vertical " << i;
            EXPECT_EQ(line.Pen.color(), QColor(Qt::black));
        }
    }
}

TEST(PuzzlePrinter, TitleBlockIsCentredWithOneAndAHalfLinesEach) {
    struct Case {
        const char* Name;
        const char* Author;
    };
    const Case cases[] = {{"Ёжик в тумане", "Мария Петрова"}, {"", ""}};
    for (const Case& c : cases) {
        TPuzzleState state = Board(10, 10, 1);
        state.GameName = c.Name;
        state.GameAuthor = c.Author;
        auto device = Print(state);
        const QFontMetrics metrics = PrintMetrics(*device);
        const QString expected[3] = {QStringLiteral("ЯПОНСКИЙ КРОССВОРД"), QStringLiteral("название: ") + QString::fromUtf8(c.Name),
                                     QStringLiteral("Автор: ") + QString::fromUtf8(c.Author)};
        ASSERT_GE(device->Engine.Texts.size(), 3u);
        int top = 10;
        for (int i = 0; i < 3; ++i) {
            const auto& text = device->Engine.Texts[std::size_t(i)];
            EXPECT_EQ(text.Text, expected[i]);
            EXPECT_EQ(text.Baseline.x(), (device->width() - metrics.horizontalAdvance(expected[i])) / 2) << i;
            EXPECT_EQ(text.Baseline.y() - metrics.ascent(), top) << i;
            top += metrics.height() + metrics.height() / 2;
        }
        // The grid starts where the third line's advance ends.
        const auto first = std::min_element(device->Engine.Lines.begin(), device->Engine.Lines.end(),
                                            [](const RecordedLine& a, const RecordedLine& b) { return a.Line.y1() < b.Line.y1(); });
        EXPECT_EQ(first->Line.y1(), top);
    }
}

TEST(PuzzlePrinter, ClueNumbersAreCentredInTheirSquares) {
    TPuzzleState state = Board(6, 6, 2);
    state.ColumnClues.SetNumber(0, 1, 7);
    state.ColumnClues.SetNumber(3, 0, 123);
    state.RowClues.SetNumber(1, 0, 4);
    state.RowClues.SetNumber(0, 5, 100);
    auto device = Print(state);
    const QFontMetrics metrics = PrintMetrics(*device);
    const int s = metrics.horizontalAdvance(QStringLiteral("000"));
    const int gridTop = 10 + 3 * (metrics.height() + metrics.height() / 2);

    struct Expected {
        QString Digits;
        int SquareLeft, SquareTop;
    };
    const Expected expected[] = {
        {QStringLiteral("123"), 20 + 2 * s + 3 * s, gridTop},         // column 3, clue row 0
        {QStringLiteral("7"), 20 + 2 * s + 0 * s, gridTop + s},       // column 0, clue row 1
        {QStringLiteral("4"), 20 + 1 * s, gridTop + 2 * s + 0 * s},   // clue column 1, row 0
        {QStringLiteral("100"), 20 + 0 * s, gridTop + 2 * s + 5 * s}, // clue column 0, row 5
    };
    ASSERT_EQ(device->Engine.Texts.size(), 3u + std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& text = device->Engine.Texts[3 + i];
        const Expected& e = expected[i];
        ASSERT_EQ(text.Text, e.Digits);
        const int width = metrics.horizontalAdvance(e.Digits);
        const int left = int(text.Baseline.x()) - e.SquareLeft;
        const int top = int(text.Baseline.y()) - metrics.ascent() - e.SquareTop;
        EXPECT_EQ(top, (s - metrics.height()) / 2) << e.Digits.toStdString();
        if (e.Digits.size() == 1) {
            EXPECT_GT(left, 0);
            EXPECT_LE(std::abs(left - (s - left - width)), 1) << "one digit off centre by " << left - (s - left - width);
        } else {
            EXPECT_EQ(width, s) << "a three-digit number fills its square";
            EXPECT_EQ(left, 0);
        }
    }
}

// Only the numbers count: crosses, colours, marks and the screen's settings leave the page alone.
TEST(PuzzlePrinter, PrintsTheSameBlackFormWhateverTheScreenShows) {
    auto base = [] {
        TPuzzleState state = Board(7, 5, 2);
        state.GameName = "Кот";
        state.ColumnClues.SetNumber(2, 1, 3);
        state.ColumnClues.SetNumber(4, 0, 12);
        state.RowClues.SetNumber(1, 3, 5);
        return state;
    };
    struct Variant {
        const char* What;
        void (*Change)(TPuzzleState&);
    };
    const Variant variants[] = {
        {"crossed clues", [](TPuzzleState& s) { s.ColumnClues.SetCrossed(2, 1, 1); s.RowClues.SetCrossed(1, 3, 1); }},
        {"a coloured puzzle", [](TPuzzleState& s) {
             s.Coloured = true;
             s.ColumnClues.SetColour(2, 1, 5);
             s.RowClues.SetColour(1, 3, 9);
             s.NumberColour = clRed;
             s.SplitColour = clBlue;
             s.CellColours.fill(clYellow);
         }},
        {"a marked board", [](TPuzzleState& s) {
             for (int x = 0; x < 7; ++x) {
                 s.WorkBoard.SetCell(x, 0, 1);
                 s.WorkBoard.SetCell(x, 1, 2);
                 s.PictureBoard.SetCell(x, 2, 1);
             }
         }},
        {"another screen font and cell size", [](TPuzzleState& s) {
             s.GridFontName = "DejaVu Serif";
             s.GridFontSize = 20;
             s.CellSize = 31;
         }},
    };
    auto plain = Print(base());
    EXPECT_EQ(plain->Engine.Other, 0) << "the board squares are left empty";
    EXPECT_FALSE(plain->Engine.BrushSet);
    EXPECT_FALSE(plain->Engine.BackgroundOpaque);
    for (const auto& text : plain->Engine.Texts)
        EXPECT_EQ(text.Pen.color(), QColor(Qt::black)) << text.Text.toStdString();
    for (const Variant& variant : variants) {
        TPuzzleState state = base();
        variant.Change(state);
        auto changed = Print(state);
        ASSERT_EQ(changed->Engine.Lines.size(), plain->Engine.Lines.size()) << variant.What;
        for (std::size_t i = 0; i < plain->Engine.Lines.size(); ++i) {
            EXPECT_EQ(changed->Engine.Lines[i].Line, plain->Engine.Lines[i].Line) << variant.What;
            EXPECT_EQ(changed->Engine.Lines[i].Pen, plain->Engine.Lines[i].Pen) << variant.What;
        }
        ASSERT_EQ(changed->Engine.Texts.size(), plain->Engine.Texts.size()) << variant.What;
        for (std::size_t i = 0; i < plain->Engine.Texts.size(); ++i) {
            EXPECT_EQ(changed->Engine.Texts[i].Text, plain->Engine.Texts[i].Text) << variant.What;
            EXPECT_EQ(changed->Engine.Texts[i].Baseline, plain->Engine.Texts[i].Baseline) << variant.What;
            EXPECT_EQ(changed->Engine.Texts[i].Pen, plain->Engine.Texts[i].Pen) << variant.What;
        }
        EXPECT_EQ(changed->Engine.Other, 0) << variant.What;
        EXPECT_FALSE(changed->Engine.BrushSet) << variant.What;
    }
}

TEST(PuzzlePrinter, ClueGridSmallerThanTheBoardIsARangeError) {
    TPuzzleState state = Board(8, 8, 2);
    state.ColumnClues = TInfoLines(3, 2);
    RecordingPaintDevice device;
    try {
        LayoutPuzzleForm(state, device);
        FAIL() << "no error";
    } catch (const CrossError& error) {
        EXPECT_STREQ(error.what(), kRangeErrorMessage);
    }
}

} // namespace
