// The cell painter behind the grid widget, checked on grabbed images of the whole grid: board colours,
// the "?" and check marks, clue cells plain, crossed and coloured, text placement and cutting, the
// separators of every fifth line, and that what it caches follows every change of the state.

#include "DrawGrid.h"
#include "GridCellPainter.h"

#include "BoardText.h"
#include "CellCodes.h"
#include "ClueDerivation.h"
#include "FinishedLines.h"
#include "PuzzleState.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace cross;
using cross::test::BoardFromText;
using cross::test::CellCodeOf;

QRgb Rgb(TColor c) { return ToQColor(c).rgb() & 0xFFFFFF; }
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

bool Near(QRgb a, QRgb b, int tolerance = 60) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

int CountNear(const QImage& image, const QRect& rect, QRgb colour, int tolerance = 60) {
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += Near(At(image, x, y), colour, tolerance);
    return n;
}

QRgb Dominant(const QImage& image, const QRect& rect) {
    std::map<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[At(image, x, y)];
    auto best = counts.begin();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it->second > best->second)
            best = it;
    return best->first;
}

// Bounding box of the pixels of rect that are not fill.
QRect InkBounds(const QImage& image, const QRect& rect, QRgb fill) {
    QRect ink;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (At(image, x, y) != fill)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The puzzle state, the painter over it and the grid widget that calls it, as the main window has them.
struct TGridPicture {
    TPuzzleState State;
    TAppSwitches Switches;
    TGridCellPainter Painter{State, Switches};
    TDrawGrid Grid;

    explicit TGridPicture(const std::vector<std::string>& rows, int depth = 1) {
        State.ClueDepth = depth;
        State.ResizeBoard(rows.empty() ? 0 : int(rows[0].size()), int(rows.size()));
        State.WorkBoard.Assign(BoardFromText(rows));
        Grid.SetDrawCell([this](QPainter& p, int c, int r, const QRect& rect) { Painter.Paint(p, c, r, rect); });
    }
    int Depth() const { return State.ClueDepth; }
    int Pitch() const { return State.CellSize + 1; }

    // What the main window does before a repaint: the grid takes counts, size and colour from the state.
    QImage Grab() {
        Grid.SetColCount(State.GridColCount);
        Grid.SetRowCount(State.GridRowCount);
        Grid.SetDefaultSize(State.CellSize);
        Grid.SetColor(ToQColor(State.GridColour));
        Grid.resize((State.GridColCount + 2) * Pitch(), (State.GridRowCount + 2) * Pitch());
        return Grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QRect BoardCell(int x, int y) const { return Grid.CellRect(x + Depth(), y + Depth()); }
    QRect ColumnClue(int x, int slot) const { return Grid.CellRect(x + Depth(), slot); }
    QRect RowClue(int slot, int y) const { return Grid.CellRect(slot, y + Depth()); }
};

// ---- colours ----

TEST(GridCellPainter, ColourValuesAreBlueGreenRedFromTheTopByte) {
    const std::pair<TColor, QRgb> cases[] = {{clRed, 0xFF0000},  {clBlue, 0x0000FF},   {clTeal, 0x008080},
                                             {clAqua, 0x00FFFF}, {clYellow, 0xFFFF00}, {MakeColor(1, 2, 3), 0x010203}};
    for (const auto& [colour, rgb] : cases) {
        EXPECT_EQ(ToQColor(colour).rgb(), 0xFF000000u | rgb) << std::hex << colour;
    }
}

// ---- board cells ----

TEST(GridCellPainter, BoardCellShowsTheColourTableEntryOfItsCode) {
    std::array<TColor, 12> custom{};
    for (int i = 0; i < 12; ++i)
        custom[std::size_t(i)] = MakeColor(std::uint8_t(20 * i), std::uint8_t(250 - 20 * i), 77);
    const std::vector<std::uint8_t> codes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 57, 0x7F, 0x81, 0x84, 0x8C};
    // Codes beyond the table show as unmarked; the colour is looked up with the low seven bits.
    auto entryFor = [](std::uint8_t code) { return (code & 0x7F) <= 11 ? (code & 0x7F) : 0; };

    for (const bool useCustom : {false, true}) {
        TGridPicture g({std::string(codes.size(), '.')});
        if (useCustom)
            g.State.CellColours = custom;
        for (std::size_t i = 0; i < codes.size(); ++i)
            g.State.WorkBoard.SetCell(int(i), 0, codes[i]);
        const QImage image = g.Grab();
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const TColor expected = g.State.CellColours[std::size_t(entryFor(codes[i]))];
            EXPECT_EQ(Dominant(image, g.BoardCell(int(i), 0)), Rgb(expected))
                << "code " << int(codes[i]) << (useCustom ? " custom" : " default");
        }
    }
    // The defaults themselves, as a player sees a fresh game.
    const auto defaults = DefaultCellColours();
    const TColor expected[12] = {clWhite, clBlue, clLime, clAqua,  clBlack, clRed,
                                 clBlue,  clYellow, clGreen, clLime, clTeal, clSilver};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(defaults[std::size_t(i)], expected[i]) << "slot " << i;
    // On screen, in plain RGB: unmarked white, filled blue, marked empty lime, undecided aqua.
    TGridPicture g({".#x?"});
    const QImage image = g.Grab();
    EXPECT_EQ(Dominant(image, g.BoardCell(0, 0)), 0xFFFFFFu);
    EXPECT_EQ(Dominant(image, g.BoardCell(1, 0)), 0x0000FFu);
    EXPECT_EQ(Dominant(image, g.BoardCell(2, 0)), 0x00FF00u);
    EXPECT_EQ(Dominant(image, g.BoardCell(3, 0)), 0x00FFFFu);
    EXPECT_EQ(Dominant(image, g.ColumnClue(0, 0)), 0x008080u);
}

struct TMarkCase {
    const char* Name;
    char Code;
    bool ShowEmptyCheck;
    bool Coloured;
    bool ExpectInk;
};

TEST(GridCellPainter, QuestionAndCheckMarksAreBlackCentredTopAlignedInsideTheirCell) {
    const TMarkCase cases[] = {
        {"question", '?', true, false, true},
        {"question, switch off", '?', false, false, true}, // the switch is for check marks only
        {"question, coloured", '?', true, true, true},
        {"check", 'x', true, false, true},
        {"check, coloured", 'x', true, true, true},
        {"check, switch off", 'x', false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGridPicture g({"...", std::string(".") + c.Code + ".", "..."});
        g.Switches.ShowEmptyCheck = c.ShowEmptyCheck;
        g.State.Coloured = c.Coloured;
        const QImage image = g.Grab();
        const QRect cell = g.BoardCell(1, 1);
        const QRgb fill = Rgb(g.State.CellColours[CellCodeOf(c.Code)]);
        EXPECT_EQ(Dominant(image, cell), fill);

        // Black only inside the mark's cell, nowhere else on the grid.
        int blackInside = 0, blackOutside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (Near(At(image, x, y), 0x000000, 30))
                    ++(cell.contains(x, y) ? blackInside : blackOutside);
        EXPECT_EQ(blackOutside, 0);
        if (!c.ExpectInk) {
            EXPECT_EQ(blackInside, 0);
            EXPECT_TRUE(InkBounds(image, cell, fill).isEmpty());
            continue;
        }
        EXPECT_GE(blackInside, 10);
        const QRect ink = InkBounds(image, cell, fill);
        EXPECT_LE(std::abs((ink.left() + ink.right()) - (cell.left() + cell.right())), 4) << "not centred";
        EXPECT_LT(ink.top() - cell.top(), cell.height() / 3) << "not top-aligned";
    }
}

// Text as the placement rule puts it: offset (width - text width) div 2, top at the cell's top.
QImage ReferenceCell(int size, QRgb fill, QRgb colour, const QFont& font, const QString& text) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(fill));
    QPainter p(&image);
    p.setFont(font);
    p.setPen(QColor::fromRgb(colour));
    const QFontMetrics metrics(font, &image);
    p.drawText((size - metrics.horizontalAdvance(text)) / 2, metrics.ascent(), text);
    return image;
}

struct TTextCase {
    const char* Name;
    int Number; // clue number, or 0 for the "?" board cell
    bool Italic;
};

TEST(GridCellPainter, CluesAreItalicInTheGridFontAndTheQuestionMarkUpright) {
    const TTextCase cases[] = {{"one digit", 7, true}, {"two digits", 12, true}, {"question", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGridPicture g({"?"});
        g.State.ColumnClues.SetNumber(0, 0, c.Number);
        const QImage image = g.Grab();
        const QRect cell = c.Number ? g.ColumnClue(0, 0) : g.BoardCell(0, 0);
        const QRgb fill = c.Number ? Rgb(g.State.NumberColour) : Rgb(g.State.CellColours[CellUndefined]);
        const QString text = c.Number ? QString::number(c.Number) : QStringLiteral("?");

        QFont font(QString::fromStdString(g.State.GridFontName), g.State.GridFontSize);
        font.setItalic(c.Italic);
        QFont other = font;
        other.setItalic(!c.Italic);
        const QImage drawn = image.copy(cell);
        const QImage expected = ReferenceCell(cell.width(), fill, 0x000000, font, text);
        const QImage wrongStyle = ReferenceCell(cell.width(), fill, 0x000000, other, text);
        ASSERT_NE(expected, wrongStyle) << "the fonts must tell italic from upright";
        EXPECT_EQ(drawn, expected);
    }
}

// ---- clue cells ----

struct TClueCase {
    const char* Name;
    bool Coloured;
    std::uint8_t Colour;
    int Number;
    bool Crossed;
    TColor Fill;
    TColor Text;
    bool Digits;
};

// On a cell of size s, does (x, y) lie on one of the two diagonals of a pen of width w?
bool OnDiagonal(int x, int y, int s, int w) { return std::abs(x - y) <= w || std::abs(x + y - s) <= w; }

TEST(GridCellPainter, ClueCellFillTextAndCross) {
    const TClueCase cases[] = {
        {"plain number", false, 0, 7, false, clTeal, clBlack, true},
        {"ordinary ignores the run colour", false, 5, 7, false, clTeal, clBlack, true},
        {"empty slot", false, 0, 0, false, clTeal, clBlack, false},
        {"crossed, no number", false, 0, 0, true, clTeal, clBlack, false},
        {"crossed number", false, 0, 12, true, clTeal, clBlack, true},
        {"coloured black run: white digits", true, 4, 3, false, clBlack, clWhite, true},
        {"coloured red run: complement", true, 5, 3, false, clRed, InvertColor(clRed), true},
        {"coloured crossed", true, 8, 2, true, clGreen, InvertColor(clGreen), true},
        {"coloured empty slot keeps the number colour", true, 4, 0, false, clTeal, InvertColor(clTeal), false},
        {"coloured empty slot, crossed", true, 4, 0, true, clTeal, InvertColor(clTeal), false},
        {"coloured, colour beyond the table", true, 40, 3, false, clWhite, clBlack, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGridPicture g({"..", ".."});
        g.State.Coloured = c.Coloured;
        // The same clue above the board and left of it.
        for (auto* lines : {&g.State.ColumnClues, &g.State.RowClues}) {
            lines->SetColour(0, 0, c.Colour);
            lines->SetNumber(0, 0, c.Number);
            lines->SetCrossed(0, 0, c.Crossed ? 1 : 0);
        }
        const QImage image = g.Grab();
        for (const QRect& cell : {g.ColumnClue(0, 0), g.RowClue(0, 0)}) {
            const QRgb fill = Rgb(c.Fill);
            const QRgb text = Rgb(c.Text);
            EXPECT_EQ(Dominant(image, cell), fill);
            const int s = cell.width();
            const int w = TGridCellPainter::LineWidth(g.State.CellSize);
            int onCross = 0, offCross = 0, strange = 0;
            for (int y = 0; y < s; ++y)
                for (int x = 0; x < s; ++x) {
                    const QRgb p = At(image, cell.left() + x, cell.top() + y);
                    if (p == fill)
                        continue;
                    // Antialiased digits blend text into fill; a pixel near neither is foreign.
                    strange += !Near(p, text, 200) && !Near(p, fill, 200);
                    ++(c.Crossed && OnDiagonal(x, y, s, w) ? onCross : offCross);
                }
            EXPECT_EQ(strange, 0);
            if (c.Digits)
                EXPECT_GE(CountNear(image, cell, text), 5) << "digits in the text colour";
            else
                EXPECT_EQ(offCross, 0) << "no digits";
            if (c.Crossed) {
                // Both diagonals, corner to corner, in the text colour.
                for (int k = 2; k < s - 2; k += 3) {
                    EXPECT_EQ(At(image, cell.left() + k, cell.top() + k), text) << "\\ at " << k;
                    EXPECT_EQ(At(image, cell.left() + s - 1 - k, cell.top() + k), text) << "/ at " << k;
                }
            } else {
                EXPECT_EQ(onCross, 0);
            }
        }
        // The board next to the clue is untouched by it.
        EXPECT_EQ(Dominant(image, g.BoardCell(0, 0)), Rgb(clWhite));
    }
}

// A clue whose run colour is (nearly) the colour of the clue area around it gets a frame along its
// edges, black or white, whichever stands out from the fill; any other clue gets none.
TEST(GridCellPainter, AClueOfTheClueAreasOwnColourIsFramed) {
    struct Case {
        const char* Name;
        bool Coloured;
        std::uint8_t Colour;
        int Number;
        bool Crossed;
        TColor NumberColour;
        TColor Frame; // clueless: no frame
        bool Framed;
    } const cases[] = {
        {"colour 7 is the teal of the clue area", true, 10, 4, false, clTeal, clWhite, true},
        {"crossed, still framed", true, 10, 4, true, clTeal, clWhite, true},
        {"nearly the clue area's colour", true, 10, 12, false, MakeColor(10, 0x8C, 0x76), clWhite, true},
        {"a light colour on its own light area: black frame", true, 11, 3, false, MakeColor(0xC8, 0xC0, 0xBA), clBlack, true},
        {"clearly another colour", true, 10, 4, false, MakeColor(0, 0xA8, 0x80), 0, false},
        {"red on teal", true, 5, 4, false, clTeal, 0, false},
        {"an empty slot of the area's colour", true, 10, 0, false, clTeal, 0, false},
        {"ordinary puzzle", false, 10, 4, false, clTeal, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGridPicture g({"..", ".."});
        g.State.Coloured = c.Coloured;
        g.State.NumberColour = c.NumberColour;
        for (auto* lines : {&g.State.ColumnClues, &g.State.RowClues}) {
            lines->SetColour(0, 0, c.Colour);
            lines->SetNumber(0, 0, c.Number);
            lines->SetCrossed(0, 0, c.Crossed ? 1 : 0);
        }
        const QImage image = g.Grab();
        const int w = TGridCellPainter::LineWidth(g.State.CellSize);
        for (const QRect& cell : {g.ColumnClue(0, 0), g.RowClue(0, 0)}) {
            // The band of w pixels along the left, right and bottom edges (the digits stand at the top).
            int framePixels = 0, band = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const bool inBand = x < cell.left() + w || x > cell.right() - w || y > cell.bottom() - w;
                    // The cross goes over the frame.
                    if (!inBand || (c.Crossed && OnDiagonal(x - cell.left(), y - cell.top(), cell.width(), w + 1)))
                        continue;
                    ++band;
                    framePixels += c.Framed && At(image, x, y) == Rgb(c.Frame);
                }
            if (c.Framed) {
                EXPECT_GE(framePixels, band * 19 / 20) << framePixels << " of " << band;
                EXPECT_EQ(At(image, cell.center().x(), cell.bottom()), Rgb(c.Frame));
            } else {
                // The fill reaches the cell's edges.
                const QRgb fill = Rgb(c.Coloured && c.Number ? g.State.CellColours[c.Colour] : c.NumberColour);
                EXPECT_EQ(At(image, cell.left(), cell.center().y()), fill);
                EXPECT_EQ(At(image, cell.right(), cell.center().y()), fill);
                EXPECT_EQ(At(image, cell.center().x(), cell.bottom()), fill);
            }
        }
        // The digits still show, in the complement of the fill.
        if (c.Number) {
            const QRgb text = Rgb(c.Coloured ? InvertColor(g.State.CellColours[c.Colour]) : clBlack);
            EXPECT_GE(CountNear(image, g.ColumnClue(0, 0), text, 40), 5);
        }
    }
}

// The complement of a middle colour is nearly the colour itself: such a run's clue gets black or
// white digits, whichever stands out; any other keeps the complement.
TEST(GridCellPainter, AClueOfAMiddleColourGetsBlackOrWhiteDigits) {
    const struct {
        const char* Name;
        TColor Run, Text;
    } cases[] = {
        {"grey", clGray, clBlack},
        {"darker grey", MakeColor(0x70, 0x70, 0x70), clWhite},
        {"a middle colour", MakeColor(0x9A, 0x70, 0x88), clWhite},
        {"one channel far from the middle", MakeColor(0x80, 0x80, 0x20), InvertColor(MakeColor(0x80, 0x80, 0x20))},
        {"teal", clTeal, InvertColor(clTeal)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGridPicture g({"."});
        g.State.Coloured = true;
        g.State.CellColours[5] = c.Run;
        g.State.ColumnClues.SetColour(0, 0, 5);
        g.State.ColumnClues.SetNumber(0, 0, 8);
        const QImage image = g.Grab();
        const QRect cell = g.ColumnClue(0, 0);
        EXPECT_EQ(Dominant(image, cell), Rgb(c.Run));
        EXPECT_GE(CountNear(image, cell, Rgb(c.Text), 30), 5) << "digits in the text colour";
        EXPECT_EQ(ClueLook(g.State, g.State.ColumnClues.GetItem(0, 0), g.State.NumberColour).Text, c.Text);
    }
}

struct TCrossWidthCase {
    int CellSize;
    int MinRun, MaxRun; // horizontal run of one diagonal of a pen w wide: w to about w * sqrt 2 + 1
};

TEST(GridCellPainter, CrossPenWidthGrowsWithTheCellSize) {
    const TCrossWidthCase cases[] = {{19, 1, 2}, {20, 2, 4}, {39, 2, 4}, {40, 3, 6}, {60, 4, 7}};
    for (const auto& c : cases) {
        TGridPicture g({"."});
        g.State.CellSize = c.CellSize;
        g.State.GridFontSize = 1; // keep digits out of the way; the clue has none anyway
        g.State.ColumnClues.SetCrossed(0, 0, 1);
        const QImage image = g.Grab();
        const QRect cell = g.ColumnClue(0, 0);
        const int y = cell.top() + c.CellSize / 4;
        // The run of the "\" diagonal in the left half of the row.
        int run = 0;
        for (int x = cell.left(); x < cell.left() + c.CellSize / 2; ++x)
            run += At(image, x, y) == 0x000000;
        EXPECT_GE(run, c.MinRun) << "cell size " << c.CellSize;
        EXPECT_LE(run, c.MaxRun) << "cell size " << c.CellSize;
    }
}

TEST(GridCellPainter, WideClueIsCentredAndCutAtBothCellEdges) {
    TGridPicture g({"..."});
    g.State.CellSize = 12;
    g.State.GridFontSize = 20;
    g.State.ColumnClues.SetNumber(1, 0, 88);
    const QImage image = g.Grab();
    const QRect cell = g.ColumnClue(1, 0);
    const QRgb fill = Rgb(g.State.NumberColour);
    const QRect ink = InkBounds(image, cell, fill);
    EXPECT_EQ(ink.left(), cell.left()) << "cut at the left edge";
    EXPECT_EQ(ink.right(), cell.right()) << "cut at the right edge";
    // Nothing spills: the grid lines beside the cell and its neighbours are intact.
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        EXPECT_EQ(At(image, cell.left() - 1, y), 0xC0C0C0);
        EXPECT_EQ(At(image, cell.right() + 1, y), 0xC0C0C0);
        EXPECT_EQ(At(image, cell.left() - 2, y), fill);
        EXPECT_EQ(At(image, cell.right() + 2, y), fill);
    }
    // Centred: the same amount cut off each side, so the visible digits are near mirror images in
    // their ink count.
    const int left = CountNear(image, QRect(cell.left(), cell.top(), 6, 12), 0x000000, 128);
    const int right = CountNear(image, QRect(cell.left() + 6, cell.top(), 6, 12), 0x000000, 128);
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    EXPECT_LE(std::abs(left - right), (left + right) / 3);
}

// ---- separators ----

struct TSplitCase {
    int Width, Height, Depth, CellSize;
    std::vector<int> Columns; // board columns with a separator on their left edge
    std::vector<int> Rows;    // board rows with a separator on their bottom edge
    int VerticalWidth;
};

TEST(GridCellPainter, SeparatorsAfterEveryFifthBoardLineThroughTheClueAreas) {
    const TSplitCase cases[] = {
        {5, 4, 1, 20, {}, {}, 2},
        {10, 5, 1, 20, {5}, {4}, 2},
        {4, 5, 2, 20, {}, {4}, 2},
        {11, 10, 2, 20, {5, 10}, {4, 9}, 2},
        {10, 5, 1, 40, {5}, {4}, 3},
        {10, 10, 3, 19, {5}, {4, 9}, 1},
        {6, 6, 5, 8, {5}, {4}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height << " depth " << c.Depth << " size " << c.CellSize);
        TGridPicture g(std::vector<std::string>(std::size_t(c.Height), std::string(std::size_t(c.Width), '.')), c.Depth);
        g.State.CellSize = c.CellSize;
        g.State.GridColour = clNavy; // tells the corner from the clue cells
        const QImage image = g.Grab();
        auto has = [](const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); };
        const QRgb split = Rgb(g.State.SplitColour);
        const int d = c.Depth;
        // Every pixel of every cell: separator where expected, the cell's own fill everywhere else.
        for (int row = 0; row < g.State.GridRowCount; ++row) {
            for (int col = 0; col < g.State.GridColCount; ++col) {
                const QRect cell = g.Grid.CellRect(col, row);
                const QRgb fill = (row < d && col < d) ? Rgb(clNavy) : (row < d || col < d) ? Rgb(clTeal) : Rgb(clWhite);
                const bool vertical = col >= d && has(c.Columns, col - d);
                const bool horizontal = row >= d && has(c.Rows, row - d);
                for (int y = 0; y < cell.height(); ++y)
                    for (int x = 0; x < cell.width(); ++x) {
                        const bool onSplit = (vertical && x < c.VerticalWidth) || (horizontal && y >= cell.height() - 2);
                        ASSERT_EQ(At(image, cell.left() + x, cell.top() + y), onSplit ? split : fill)
                            << "cell " << col << "," << row << " pixel " << x << "," << y;
                    }
                // The grid lines stay 1 pixel and silver: separators never reach them.
                ASSERT_EQ(At(image, cell.right() + 1, cell.top()), 0xC0C0C0u);
                ASSERT_EQ(At(image, cell.left(), cell.bottom() + 1), 0xC0C0C0u);
            }
        }
    }
}

// Why separators are filled rectangles and not pen strokes: a Qt pen of width n straddles the line,
// so a stroke on a cell's left edge would cover the grid line and the cell before it.
TEST(GridCellPainter, QtPenOfWidthTwoOrThreeStraddlesItsLine) {
    const std::pair<int, std::vector<int>> cases[] = {{1, {10}}, {2, {9, 10}}, {3, {9, 10, 11}}};
    for (const auto& [width, columns] : cases) {
        QImage image(30, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setPen(QPen(Qt::black, width));
        p.drawLine(10, 5, 10, 20);
        p.end();
        std::vector<int> covered;
        for (int x = 0; x < 30; ++x)
            if (At(image, x, 12) == 0)
                covered.push_back(x);
        EXPECT_EQ(covered, columns) << "pen width " << width;
    }
}

// ---- the painter touches its cell only ----

struct TInsideCase {
    const char* Name;
    int Col, Row; // grid cell, depth 1 over the board below
    int CellSize, FontSize;
    std::function<void(TPuzzleState&)> Setup;
};

TEST(GridCellPainter, PaintsEveryPixelOfItsRectAndNoneOutside) {
    const std::vector<std::string> board = {"x?#.5x?#.5x", "...........", "...........", "...........", "x?#.5x?#.5x"};
    const TInsideCase cases[] = {
        {"corner", 0, 0, 20, 12, {}},
        {"crossed clue at 40", 3, 0, 40, 12, [](TPuzzleState& s) { s.ColumnClues.SetCrossed(2, 0, 1); }},
        {"crossed clue at 59", 0, 3, 59, 12, [](TPuzzleState& s) { s.RowClues.SetCrossed(0, 2, 1); }},
        {"big number", 2, 0, 10, 30, [](TPuzzleState& s) { s.ColumnClues.SetNumber(1, 0, 4444); }},
        {"big question", 2, 1, 8, 30, {}},
        {"big check", 1, 1, 8, 30, {}},
        {"vertical separator", 6, 3, 40, 12, {}},
        {"both separators in a check cell", 6, 5, 40, 30, {}},
        {"both separators, tiny cell", 6, 5, 1, 12, {}},
        {"horizontal separator in a row clue", 0, 5, 20, 12, [](TPuzzleState& s) { s.RowClues.SetNumber(0, 4, 9); }},
    };
    const QRgb outside = 0xFF00FF;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGridPicture g(board);
        g.State.CellSize = c.CellSize;
        g.State.GridFontSize = c.FontSize;
        if (c.Setup)
            c.Setup(g.State);
        QImage image(c.CellSize + 40, c.CellSize + 40, QImage::Format_RGB32);
        image.fill(QColor::fromRgb(outside));
        const QRect rect(20, 20, c.CellSize, c.CellSize);
        // Paint twice: the second time comes from the cache and must land in the same place.
        for (int pass = 0; pass < 2; ++pass) {
            QPainter p(&image);
            g.Painter.Paint(p, c.Col, c.Row, rect);
        }
        int spilled = 0, unpainted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool painted = At(image, x, y) != outside;
                spilled += painted && !rect.contains(x, y);
                unpainted += !painted && rect.contains(x, y);
            }
        EXPECT_EQ(spilled, 0);
        EXPECT_EQ(unpainted, 0);
    }
}

// ---- what the painter keeps between repaints ----

struct TChangeCase {
    const char* Name;
    std::function<void(TGridPicture&)> Change;
    std::function<void(TGridPicture&, const QImage& before, const QImage& after)> Check;
};

TEST(GridCellPainter, EveryStateChangeShowsAtTheNextRepaint) {
    // Clue 15 above board column 0, crossed clue 3 left of board row 0; a "?" and a check mark.
    auto make = [] {
        auto g = std::make_unique<TGridPicture>(std::vector<std::string>{"?x", ".."});
        g->State.ColumnClues.SetNumber(0, 0, 15);
        g->State.RowClues.SetNumber(0, 0, 3);
        g->State.RowClues.SetCrossed(0, 0, 1);
        return g;
    };
    auto inkOf = [](const QImage& image, const QRect& cell) { return InkBounds(image, cell, Dominant(image, cell)); };
    const TChangeCase cases[] = {
        {"number colour",
         [](TGridPicture& g) { g.State.NumberColour = clYellow; },
         [](TGridPicture& g, const QImage&, const QImage& after) {
             EXPECT_EQ(Dominant(after, g.ColumnClue(0, 0)), Rgb(clYellow));
             EXPECT_EQ(Dominant(after, g.RowClue(0, 0)), Rgb(clYellow));
         }},
        {"font size",
         [](TGridPicture& g) { g.State.GridFontSize = 7; },
         [&](TGridPicture& g, const QImage& before, const QImage& after) {
             EXPECT_LT(inkOf(after, g.ColumnClue(0, 0)).height(), inkOf(before, g.ColumnClue(0, 0)).height());
             EXPECT_LT(inkOf(after, g.BoardCell(0, 0)).height(), inkOf(before, g.BoardCell(0, 0)).height());
             EXPECT_LT(inkOf(after, g.BoardCell(1, 0)).height(), inkOf(before, g.BoardCell(1, 0)).height());
         }},
        {"font name",
         [](TGridPicture& g) { g.State.GridFontName = "Courier New"; },
         [](TGridPicture& g, const QImage& before, const QImage& after) {
             EXPECT_NE(before.copy(g.ColumnClue(0, 0)), after.copy(g.ColumnClue(0, 0)));
             EXPECT_NE(before.copy(g.BoardCell(0, 0)), after.copy(g.BoardCell(0, 0)));
         }},
        {"question colour",
         [](TGridPicture& g) { g.State.CellColours[CellUndefined] = clYellow; },
         [](TGridPicture& g, const QImage&, const QImage& after) {
             EXPECT_EQ(Dominant(after, g.BoardCell(0, 0)), Rgb(clYellow));
         }},
        {"marked-empty colour",
         [](TGridPicture& g) { g.State.CellColours[CellMarkedEmpty] = clRed; },
         [](TGridPicture& g, const QImage&, const QImage& after) {
             EXPECT_EQ(Dominant(after, g.BoardCell(1, 0)), Rgb(clRed));
         }},
        {"check switch",
         [](TGridPicture& g) { g.Switches.ShowEmptyCheck = false; },
         [](TGridPicture& g, const QImage&, const QImage& after) {
             EXPECT_TRUE(InkBounds(after, g.BoardCell(1, 0), Rgb(clLime)).isEmpty());
         }},
        {"puzzle kind",
         [](TGridPicture& g) {
             g.State.Coloured = true;
             g.State.ColumnClues.SetColour(0, 0, 4);
         },
         [](TGridPicture& g, const QImage&, const QImage& after) {
             EXPECT_EQ(Dominant(after, g.ColumnClue(0, 0)), Rgb(clBlack));
             EXPECT_GE(CountNear(after, g.ColumnClue(0, 0), 0xFFFFFF), 5);
         }},
        {"clue number",
         [](TGridPicture& g) { g.State.ColumnClues.SetNumber(0, 0, 0); },
         [](TGridPicture& g, const QImage&, const QImage& after) {
             EXPECT_TRUE(InkBounds(after, g.ColumnClue(0, 0), Rgb(clTeal)).isEmpty());
         }},
        {"crossed mark",
         [](TGridPicture& g) { g.State.RowClues.SetCrossed(0, 0, 0); },
         [](TGridPicture& g, const QImage& before, const QImage& after) {
             const QRect cell = g.RowClue(0, 0);
             EXPECT_EQ(At(before, cell.left() + 1, cell.bottom() - 1), 0x000000u);
             EXPECT_EQ(At(after, cell.left() + 1, cell.bottom() - 1), Rgb(clTeal));
         }},
        {"cell size",
         [](TGridPicture& g) { g.State.CellSize = 31; },
         [](TGridPicture& g, const QImage&, const QImage& after) {
             // The cached 20-pixel cells must not show in the 31-pixel ones.
             for (const QRect& cell : {g.ColumnClue(0, 0), g.BoardCell(0, 0), g.BoardCell(1, 0)}) {
                 EXPECT_EQ(cell.width(), 31);
                 const QRgb fill = Dominant(after, cell);
                 EXPECT_EQ(At(after, cell.right(), cell.bottom()), fill);
                 EXPECT_EQ(At(after, cell.right() - 1, cell.bottom() - 1), fill);
             }
         }},
        {"background",
         [](TGridPicture& g) { g.State.GridColour = clNavy; },
         [](TGridPicture& g, const QImage&, const QImage& after) {
             EXPECT_EQ(Dominant(after, g.Grid.CellRect(0, 0)), Rgb(clNavy));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto g = make();
        const QImage before = g->Grab();
        c.Change(*g);
        const QImage after = g->Grab();
        c.Check(*g, before, after);
    }
}

TEST(GridCellPainter, CacheHoldsOneImagePerDistinctLookAndCanBeEmptied) {
    TGridPicture g({"??xx", "?x.."});
    g.State.ColumnClues.SetNumber(0, 0, 4);
    g.State.ColumnClues.SetNumber(1, 0, 4);
    g.State.ColumnClues.SetNumber(2, 0, 5);
    g.Grab();
    EXPECT_EQ(g.Painter.CachedCellCount(), 4); // "?", check, clue 4, clue 5
    const QImage before = g.Grab();
    g.Painter.ClearCache();
    EXPECT_EQ(g.Painter.CachedCellCount(), 0);
    EXPECT_EQ(g.Grab(), before);
}

TEST(GridCellPainter, CacheStaysWithinItsBudgetAndKeepsPaintingRight) {
    // Big cells, so that a few hundred distinct clues outgrow the budget.
    TGridPicture g({"."});
    g.State.CellSize = 200;
    const QRect rect(0, 0, 200, 200);
    QImage image(200, 200, QImage::Format_RGB32);
    qsizetype most = 0;
    for (int number = 1; number <= 400; ++number) {
        g.State.ColumnClues.SetNumber(0, 0, number);
        QPainter p(&image);
        g.Painter.Paint(p, 1, 0, rect);
        most = std::max(most, g.Painter.CachedCellCount());
    }
    EXPECT_LE(most * 200 * 200 * 4, qsizetype(40) * 1024 * 1024);
    EXPECT_LT(g.Painter.CachedCellCount(), 400);

    // After the cache started over, every number still paints as a fresh painter paints it.
    for (const int number : {1, 150, 399, 400}) {
        g.State.ColumnClues.SetNumber(0, 0, number);
        QImage fresh(200, 200, QImage::Format_RGB32);
        {
            TGridCellPainter painter(g.State, g.Switches);
            QPainter p(&fresh);
            painter.Paint(p, 1, 0, rect);
        }
        QPainter p(&image);
        g.Painter.Paint(p, 1, 0, rect);
        p.end();
        EXPECT_EQ(image, fresh) << "number " << number;
    }
}

// ---- the view options: numbers against the board, finished lines greyed ----

// The picture's clues, derived as in play; the player's board as given.
void PlayOn(TGridPicture& g, const std::vector<std::string>& picture) {
    g.State.PictureBoard.Assign(BoardFromText(picture));
    DeriveClues(g.State);
    g.State.FinishedLines.CheckAll(g.State);
}

QImage Part(const QImage& image, const QRect& rect) { return image.copy(rect); }

TEST(GridCellPainter, CluesStandAtTheOuterEdgeUnlessTheyAreToStandAgainstTheBoard) {
    // Lines of one, two and three numbers, on a board too small for separators in the clue areas.
    const std::vector<std::string> picture = {"#.#.#", "##...", "..###"};
    TGridPicture g(std::vector<std::string>(3, "....."));
    PlayOn(g, picture);
    const int d = g.Depth();
    ASSERT_EQ(d, 3);
    const QRgb fill = Rgb(g.State.NumberColour);
    const auto count = [&](const TInfoLines& clues, bool columns, int line) {
        int n = 0;
        while (n < d && (columns ? clues.GetNumber(line, n) : clues.GetNumber(n, line)) > 0)
            ++n;
        return n;
    };

    const QImage edge = g.Grab();
    g.Switches.CluesByBoard = true;
    const QImage board = g.Grab();
    g.Switches.CluesByBoard = false;
    EXPECT_EQ(g.Grab(), edge) << "switched back, the grid is as before";

    for (int x = 0; x < 5; ++x) {
        const int n = count(g.State.ColumnClues, true, x);
        for (int slot = 0; slot < d; ++slot) {
            SCOPED_TRACE("column " + std::to_string(x) + " slot " + std::to_string(slot));
            // At the edge, the slots past the line's numbers are plain; against the board, the
            // first ones are, and the numbers follow in the same pixels, moved by d - n slots.
            EXPECT_EQ(InkBounds(edge, g.ColumnClue(x, slot), fill).isEmpty(), slot >= n);
            if (slot < d - n)
                EXPECT_TRUE(InkBounds(board, g.ColumnClue(x, slot), fill).isEmpty());
            else
                EXPECT_EQ(Part(board, g.ColumnClue(x, slot)), Part(edge, g.ColumnClue(x, slot - (d - n))));
        }
    }
    for (int y = 0; y < 3; ++y) {
        const int n = count(g.State.RowClues, false, y);
        for (int slot = 0; slot < d; ++slot) {
            SCOPED_TRACE("row " + std::to_string(y) + " slot " + std::to_string(slot));
            EXPECT_EQ(InkBounds(edge, g.RowClue(slot, y), fill).isEmpty(), slot >= n);
            if (slot < d - n)
                EXPECT_TRUE(InkBounds(board, g.RowClue(slot, y), fill).isEmpty());
            else
                EXPECT_EQ(Part(board, g.RowClue(slot, y)), Part(edge, g.RowClue(slot - (d - n), y)));
        }
    }
    // The board and the corner do not move.
    const QRect boardArea = g.BoardCell(0, 0).united(g.BoardCell(4, 2));
    EXPECT_EQ(Part(board, boardArea), Part(edge, boardArea));
}

TEST(GridCellPainter, AFinishedLineHasItsNumbersGreyedOnlyWhileTheSwitchIsOn) {
    for (const bool coloured : {false, true}) {
        SCOPED_TRACE(coloured ? "coloured" : "ordinary");
        const std::vector<std::string> picture = coloured ? std::vector<std::string>{"1.2", "11."}
                                                          : std::vector<std::string>{"#.#", "##."};
        TGridPicture g(std::vector<std::string>(2, "..."));
        g.State.Coloured = coloured;
        PlayOn(g, picture);
        const QImage unfinished = g.Grab();

        // Row 0 drawn as the picture has it: row 0 and columns 1 and 2 are finished, the rest not.
        g.State.WorkBoard.Assign(BoardFromText({picture[0], "..."}));
        g.State.FinishedLines.CheckAll(g.State);
        ASSERT_TRUE(g.State.FinishedLines.Row(0));
        ASSERT_FALSE(g.State.FinishedLines.Row(1));
        ASSERT_FALSE(g.State.FinishedLines.Column(0));
        g.Switches.MarkFinishedLines = false;
        const QImage off = g.Grab();
        g.Switches.MarkFinishedLines = true;
        const QImage on = g.Grab();

        const QRect rowClues = g.RowClue(0, 0).united(g.RowClue(g.Depth() - 1, 0));
        EXPECT_EQ(Part(off, rowClues), Part(unfinished, rowClues)) << "switched off, nothing shows it";
        for (int slot = 0; slot < g.Depth(); ++slot) {
            const TInfoCell cell = g.State.RowClues.GetItem(slot, 0);
            if (cell.Number == 0)
                continue;
            SCOPED_TRACE("slot " + std::to_string(slot));
            const QRect rect = g.RowClue(slot, 0);
            const TColor fill = coloured ? g.State.CellColours[cell.Colour] : g.State.NumberColour;
            const QRgb text = Rgb(coloured ? InvertColor(fill) : clBlack);
            EXPECT_GE(CountNear(off, rect, text, 40), 5) << "the number in its own colour";
            EXPECT_EQ(CountNear(on, rect, text, 40), 0) << "greyed: no pixel keeps the full text colour";
            EXPECT_EQ(Dominant(on, rect), Rgb(fill)) << "the fill stays";
            EXPECT_NE(InkBounds(on, rect, Rgb(fill)), QRect()) << "the number is still there";
        }
        // An unfinished line keeps its numbers as they were.
        for (const QRect& other : {g.RowClue(0, 1).united(g.RowClue(g.Depth() - 1, 1)),
                                   g.ColumnClue(0, 0).united(g.ColumnClue(0, g.Depth() - 1))})
            EXPECT_EQ(Part(on, other), Part(unfinished, other));

        // The board made wider without a change since: the marks of the old size count for nothing.
        g.State.ResizeBoard(4, 2);
        const QImage resized = g.Grab();
        EXPECT_EQ(Part(resized, rowClues), Part(off, rowClues));
    }
}

} // namespace

namespace {

TEST(ProposedChangeMark, ACellToFillIsWashedGreenAndACellToClearIsCrossedOutAndNothingOutsideIsTouched) {
    const QColor white(255, 255, 255);
    const QRect cell(10, 10, 20, 20);
    struct Look {
        bool Fill;
        bool CentreGreen;   // the cross runs through the centre, the wash covers it
        bool BetweenArmsWhite; // between the cross's arms the cell shows through; a wash covers it
    };
    for (const Look& look : {Look{true, true, false}, Look{false, true, true}}) {
        SCOPED_TRACE(look.Fill);
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(white);
        {
            QPainter painter(&image);
            PaintProposedChange(painter, cell, look.Fill);
        }
        const auto green = [](QRgb p) { return qGreen(p) > qRed(p) + 40 && qGreen(p) > qBlue(p) + 40; };
        EXPECT_TRUE(green(image.pixel(cell.left(), cell.center().y()))) << "the frame";
        EXPECT_EQ(green(image.pixel(cell.center())), look.CentreGreen);
        EXPECT_EQ(image.pixel(cell.center().x(), cell.top() + 5) == white.rgb(), look.BetweenArmsWhite);
        for (const QPoint outside : {QPoint(cell.left() - 1, cell.top()), QPoint(cell.right() + 1, cell.bottom()),
                                     QPoint(cell.left(), cell.bottom() + 1)})
            EXPECT_EQ(image.pixel(outside), white.rgb()) << outside.x() << "," << outside.y();
    }
}

} // namespace
