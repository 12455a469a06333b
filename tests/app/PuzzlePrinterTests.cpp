// The printed blank form, recorded on A4 paint devices: ruling, title block, clue numbers, and the
// physical sizes of lines and cells, scaled to the page or split over pages.

#include "CrossError.h"
#include "GridCellPainter.h"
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

// The first page drawn on a 600 dpi device.
std::unique_ptr<RecordingPaintDevice> Print(const TPuzzleState& state, TPuzzleFormLayout* out = nullptr) {
    auto device = std::make_unique<RecordingPaintDevice>();
    const TPuzzleFormLayout layout = LayoutPuzzleForm(state, *device);
    QPainter painter(device.get());
    DrawPuzzlePage(painter, layout, layout.Pages.at(0));
    painter.end();
    if (out)
        *out = layout;
    return device;
}

QFontMetrics PrintMetrics(RecordingPaintDevice& device) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    return QFontMetrics(font, &device);
}

double Mm(int pixels, int dpi) { return pixels * 25.4 / dpi; }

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
        TPuzzleFormLayout layout;
        auto device = Print(Board(c.Width, c.Height, c.Depth), &layout);
        ASSERT_EQ(layout.Pages.size(), 1u);
        // A small board keeps the natural cell, as wide as "000" in the title's font.
        const int s = PrintMetrics(*device).horizontalAdvance(QStringLiteral("000"));
        ASSERT_EQ(layout.CellEdge, s);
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
            EXPECT_EQ(line.Pen.width(), c.ThickHorizontal.count(int(i)) ? layout.ThickPen : layout.ThinPen) << "horizontal " << i;
            EXPECT_EQ(line.Pen.color(), QColor(Qt::black));
        }
        for (std::size_t i = 0; i < vertical.size(); ++i) {
            const RecordedLine& line = vertical[i];
            EXPECT_EQ(line.Line, QLineF(20 + qreal(i) * s, top, 20 + qreal(i) * s, bottom)) << "vertical " << i;
            EXPECT_EQ(line.Pen.width(), c.ThickVertical.count(int(i)) ? layout.ThickPen : layout.ThinPen) << "vertical " << i;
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
    TPuzzleFormLayout layout;
    auto device = Print(state, &layout);
    const QFontMetrics title = PrintMetrics(*device);
    const QFontMetrics metrics(layout.ClueFont, device.get());
    const int s = layout.CellEdge;
    const int gridTop = 10 + 3 * (title.height() + title.height() / 2);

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
            EXPECT_LE(std::abs(width - s), 1) << "a three-digit number fills its square";
            EXPECT_LE(std::abs(left), 1);
        }
    }
}

// Only the numbers count: crosses, marks and the screen's colours and settings leave an ordinary
// puzzle's page alone.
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
        {"the screen's colours", [](TPuzzleState& s) {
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

// A coloured puzzle prints each number on its run's colour with the digits in the complement, as
// the screen shows it; a colour that white paper would hide gets a frame. The colours the clues
// use stand under the title in palette order, each a square with its palette number.
TEST(PuzzlePrinter, AColouredPuzzlePrintsItsCluesOnTheirColoursAndItsPaletteUnderTheTitle) {
    TPuzzleState state = Board(6, 4, 2);
    state.Coloured = true;
    state.CellColours[9] = clWhite;                // colour 6
    state.CellColours[11] = MakeColor(250, 250, 246); // colour 8: nearly white
    state.ColumnClues.SetColour(0, 1, 5);
    state.ColumnClues.SetNumber(0, 1, 3);
    state.ColumnClues.SetColour(3, 0, 9);
    state.ColumnClues.SetNumber(3, 0, 2);
    state.ColumnClues.SetColour(5, 1, 11);
    state.ColumnClues.SetNumber(5, 1, 1);
    state.RowClues.SetColour(1, 2, 10);
    state.RowClues.SetNumber(1, 2, 14);
    state.RowClues.SetColour(0, 2, 5);
    state.RowClues.SetNumber(0, 2, 1);
    state.RowClues.SetCrossed(0, 2, 1); // crossed clues print like the others
    // An empty slot keeps no colour, whatever its Colour field says.
    state.RowClues.SetColour(0, 3, 4);
    TPuzzleFormLayout layout;
    auto device = Print(state, &layout);
    ASSERT_EQ(layout.Pages.size(), 1u);
    const TPrintedPage& page = layout.Pages[0];
    const int s = layout.CellEdge;
    const QPoint grid = page.GridTopLeft;

    struct Clue {
        int Column, Row; // grid cell, clue areas included
        const char* Digits;
        TColor Fill;
        bool Framed;
    } const clues[] = {
        {2 + 0, 1, "3", clRed, false},
        {2 + 3, 0, "2", clWhite, true},
        {2 + 5, 1, "1", MakeColor(250, 250, 246), true},
        {1, 2 + 2, "14", clTeal, false}, // teal stands out from the paper
        {0, 2 + 2, "1", clRed, false},
    };
    auto textIn = [&](const QRect& square, const QString& digits) -> const TPrintedText* {
        for (const TPrintedText& text : page.Texts)
            if (text.Text == digits && square.contains(text.TopLeft))
                return &text;
        return nullptr;
    };
    std::vector<const TPrintedCell*> squares, swatches;
    for (const TPrintedCell& cell : page.Cells)
        (cell.Outlined ? swatches : squares).push_back(&cell);
    ASSERT_EQ(squares.size(), std::size(clues));
    for (const Clue& clue : clues) {
        SCOPED_TRACE(clue.Digits);
        const QRect square(grid + QPoint(clue.Column * s, clue.Row * s), QSize(s, s));
        const auto found = std::find_if(squares.begin(), squares.end(), [&](const TPrintedCell* c) { return c->Square == square; });
        ASSERT_NE(found, squares.end());
        EXPECT_EQ((*found)->Fill, ToQColor(clue.Fill));
        EXPECT_EQ((*found)->Framed, clue.Framed);
        if (clue.Framed) {
            EXPECT_EQ((*found)->Frame, QColor(Qt::black));
        }
        const TPrintedText* digits = textIn(square, QString::fromLatin1(clue.Digits));
        ASSERT_NE(digits, nullptr);
        EXPECT_TRUE(digits->Clue);
        EXPECT_EQ(digits->Colour, ToQColor(InvertColor(clue.Fill)));
    }

    // The palette row: colours 2, 6, 7 and 8 (codes 5, 9, 10, 11), between the title and the grid.
    const std::pair<TColor, const char*> palette[] = {
        {clRed, "2"}, {clWhite, "6"}, {clTeal, "7"}, {MakeColor(250, 250, 246), "8"}};
    ASSERT_EQ(swatches.size(), std::size(palette));
    const QFontMetrics title = PrintMetrics(*device);
    const int titleEnd = 10 + 3 * (title.height() + title.height() / 2);
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        SCOPED_TRACE(palette[i].second);
        const TPrintedCell& swatch = *swatches[i];
        EXPECT_EQ(swatch.Fill, ToQColor(palette[i].first));
        EXPECT_EQ(swatch.Square.top(), titleEnd);
        EXPECT_LT(swatch.Square.bottom(), grid.y());
        if (i > 0) {
            EXPECT_GT(swatch.Square.left(), swatches[i - 1]->Square.right());
        }
        const TPrintedText* number = textIn(swatch.Square, QString::fromLatin1(palette[i].second));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->Colour, ToQColor(InvertColor(palette[i].first)));
    }
    const auto label = std::find_if(page.Texts.begin(), page.Texts.end(),
                                    [](const TPrintedText& t) { return t.Text == QStringLiteral("Цвета:"); });
    ASSERT_NE(label, page.Texts.end());
    EXPECT_LT(label->TopLeft.x(), swatches.front()->Square.left());
    // The row is centred on the page as the title is.
    const int rowLeft = label->TopLeft.x();
    const int rowRight = swatches.back()->Square.right();
    EXPECT_LE(std::abs((rowLeft + rowRight) / 2 - device->width() / 2), s);

    // Drawn: the fills under the grid's lines, the digits over both, each in its colour.
    for (const Clue& clue : clues) {
        const auto drawn = std::find_if(device->Engine.Texts.begin(), device->Engine.Texts.end(),
                                        [&](const cross::test::RecordedText& t) { return t.Text == QString::fromLatin1(clue.Digits); });
        ASSERT_NE(drawn, device->Engine.Texts.end());
    }
    for (const auto& text : device->Engine.Texts) {
        if (text.Text == QStringLiteral("14")) {
            EXPECT_EQ(text.Pen.color(), ToQColor(InvertColor(clTeal)));
        }
    }
    EXPECT_GE(device->Engine.Other, int(std::size(clues) + std::size(palette)));
}

TEST(PuzzlePrinter, TheQuestionBeforeManyPagesAgreesWithTheirNumber) {
    const std::pair<int, const char*> cases[] = {
        {21, "Будет напечатана 21 страница. Печатать?"},   {22, "Будут напечатаны 22 страницы. Печатать?"},
        {24, "Будут напечатаны 24 страницы. Печатать?"},   {25, "Будет напечатано 25 страниц. Печатать?"},
        {30, "Будет напечатано 30 страниц. Печатать?"},    {101, "Будет напечатана 101 страница. Печатать?"},
        {111, "Будет напечатано 111 страниц. Печатать?"},  {112, "Будет напечатано 112 страниц. Печатать?"},
        {114, "Будет напечатано 114 страниц. Печатать?"},  {122, "Будут напечатаны 122 страницы. Печатать?"},
        {400, "Будет напечатано 400 страниц. Печатать?"},  {1001, "Будет напечатана 1001 страница. Печатать?"},
    };
    for (const auto& [pages, question] : cases)
        EXPECT_EQ(PrintedPagesQuestion(pages), QString::fromUtf8(question)) << pages;
}

TEST(PuzzlePrinter, ClueGridSmallerThanTheBoardIsARangeError) {
    TPuzzleState state = Board(8, 8, 2);
    state.ColumnClues = TInfoLines(3, 2);
    RecordingPaintDevice device;
    try {
        (void)LayoutPuzzleForm(state, device);
        FAIL() << "no error";
    } catch (const CrossError& error) {
        EXPECT_STREQ(error.what(), kRangeErrorMessage);
    }
}

// Lines are about 0.2 mm and 0.6 mm on paper, whatever the printer's resolution.
TEST(PuzzlePrinter, LineWidthsAreMillimetresAtEveryResolution) {
    for (int dpi : {300, 600, 1200}) {
        SCOPED_TRACE(dpi);
        RecordingPaintDevice device(dpi);
        const TPuzzleFormLayout layout = LayoutPuzzleForm(Board(10, 10, 2), device);
        EXPECT_NEAR(Mm(layout.ThinPen, dpi), ThinLineMm, 0.05);
        EXPECT_NEAR(Mm(layout.ThickPen, dpi), ThickLineMm, 0.05);
        EXPECT_GE(Mm(layout.CellEdge, dpi), 6.0) << "a small board keeps its full-size cells";
    }
}

// The whole form goes on one page, shrunk to fit when it can stay readable; larger forms are split
// over numbered pages, each with the clues of its own columns and rows.
TEST(PuzzlePrinter, TheFormFitsTheSheetOrIsSplitIntoNumberedPagesWithTheirClues) {
    const struct {
        int Width, Height, Depth;
        std::size_t Pages;
    } cases[] = {
        {40, 32, 8, 1},   // the starter butterfly: shrunk onto one page
        {100, 100, 20, 0}, // split; 0: more than one page
        {500, 500, 30, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height << ", depth " << c.Depth);
        TPuzzleState state = Board(c.Width, c.Height, c.Depth);
        // Every board column and row has its own number in the clue cell next to the board.
        for (int x = 0; x < c.Width; ++x)
            state.ColumnClues.SetNumber(x, c.Depth - 1, x + 1);
        for (int y = 0; y < c.Height; ++y)
            state.RowClues.SetNumber(c.Depth - 1, y, y + 1);
        const int dpi = 600;
        RecordingPaintDevice device(dpi);
        const TPuzzleFormLayout layout = LayoutPuzzleForm(state, device);
        if (c.Pages)
            EXPECT_EQ(layout.Pages.size(), c.Pages);
        else
            EXPECT_GT(layout.Pages.size(), 1u);
        EXPECT_GE(Mm(layout.CellEdge, dpi), MinPrintedCellMm - 0.1) << "readable cells";
        const QFontMetrics clue(layout.ClueFont, &device);
        EXPECT_LE(clue.horizontalAdvance(QStringLiteral("000")), layout.CellEdge + 1) << "numbers fit their squares";

        std::vector<int> columnSeen(std::size_t(c.Width), 0), rowSeen(std::size_t(c.Height), 0);
        for (std::size_t p = 0; p < layout.Pages.size(); ++p) {
            const TPrintedPage& page = layout.Pages[p];
            SCOPED_TRACE(testing::Message() << "page " << p + 1);
            // Everything on the sheet, the pens' half widths included.
            for (const TPrintedLine& line : page.Lines)
                for (const QPoint& end : {line.From, line.To}) {
                    EXPECT_GE(end.x() - line.PenWidth / 2, 0);
                    EXPECT_LE(end.x() + line.PenWidth / 2, device.width());
                    EXPECT_GE(end.y() - line.PenWidth / 2, 0);
                    EXPECT_LE(end.y() + line.PenWidth / 2, device.height());
                }
            EXPECT_EQ(page.Lines.size(), std::size_t(page.Columns + c.Depth + 1 + page.Rows + c.Depth + 1));
            QStringList numbers;
            QString footer;
            for (const TPrintedText& text : page.Texts)
                if (text.Clue)
                    numbers << text.Text;
                else if (text.Text.startsWith(QStringLiteral("Страница")))
                    footer = text.Text;
            // The clues of exactly this page's columns and rows.
            QStringList expected;
            for (int i = 0; i < page.Columns; ++i)
                expected << QString::number(page.FirstColumn + i + 1);
            for (int j = 0; j < page.Rows; ++j)
                expected << QString::number(page.FirstRow + j + 1);
            EXPECT_EQ(numbers, expected);
            for (int i = 0; i < page.Columns; ++i)
                ++columnSeen[std::size_t(page.FirstColumn + i)];
            for (int j = 0; j < page.Rows; ++j)
                ++rowSeen[std::size_t(page.FirstRow + j)];
            if (layout.Pages.size() > 1) {
                EXPECT_TRUE(footer.startsWith(QStringLiteral("Страница %1 из %2").arg(p + 1).arg(layout.Pages.size())))
                    << footer.toStdString();
                // Pages break on the thick lines of the board's blocks of five.
                EXPECT_EQ(page.FirstColumn % 5, 0);
                EXPECT_EQ(page.FirstRow % 5, 0);
            } else {
                EXPECT_TRUE(footer.isEmpty());
            }
        }
        // The pages tile the board: each column once in every band of rows, each row once in every
        // band of columns.
        std::set<int> firstRows, firstColumns;
        for (const TPrintedPage& page : layout.Pages) {
            firstRows.insert(page.FirstRow);
            firstColumns.insert(page.FirstColumn);
        }
        EXPECT_EQ(layout.Pages.size(), firstRows.size() * firstColumns.size());
        for (int seen : columnSeen)
            EXPECT_EQ(seen, int(firstRows.size()));
        for (int seen : rowSeen)
            EXPECT_EQ(seen, int(firstColumns.size()));
    }
}

// On a split page the thick lines still fall on every fifth line of the whole board.
TEST(PuzzlePrinter, ASplitPageRulesItsThickLinesByTheWholeBoard) {
    RecordingPaintDevice device;
    const TPuzzleFormLayout layout = LayoutPuzzleForm(Board(100, 100, 3), device);
    ASSERT_GT(layout.Pages.size(), 1u);
    const TPrintedPage* later = nullptr;
    for (const TPrintedPage& page : layout.Pages)
        if (page.FirstColumn > 0)
            later = &page;
    ASSERT_NE(later, nullptr);
    std::vector<TPrintedLine> vertical;
    for (const TPrintedLine& line : later->Lines)
        if (line.From.x() == line.To.x())
            vertical.push_back(line);
    std::sort(vertical.begin(), vertical.end(), [](const TPrintedLine& a, const TPrintedLine& b) { return a.From.x() < b.From.x(); });
    ASSERT_EQ(vertical.size(), std::size_t(later->Columns + 3 + 1));
    for (std::size_t i = 0; i < vertical.size(); ++i) {
        const int boardLine = later->FirstColumn + int(i) - 3;
        const bool thick = int(i) == 3 || (int(i) > 3 && boardLine % 5 == 0);
        EXPECT_EQ(vertical[i].PenWidth, thick ? layout.ThickPen : layout.ThinPen) << i;
    }
}

} // namespace
