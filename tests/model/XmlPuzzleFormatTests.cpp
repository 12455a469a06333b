// The XML puzzle format: hand-written documents as the format's public description gives them,
// their colours on the game's palette, what the reader refuses and where, and what the writer writes.

#include "BoardText.h"
#include "CrossError.h"
#include "PaletteMatch.h"
#include "PuzzleState.h"
#include "XmlPuzzleFormat.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace cross;
using cross::test::BoardToText;

const std::array<TColor, 8> GamePalette = PaletteOf(DefaultCellColours());

// Clue lines as the tests write them: "1,2" a line, a coloured run with its code: "2:5".
std::vector<std::string> LinesText(const std::vector<TLineClue>& lines, bool coloured) {
    std::vector<std::string> text;
    for (const TLineClue& clue : lines) {
        std::string line;
        for (const TClueRun& run : clue) {
            line.append(line.empty() ? "" : ",").append(std::to_string(run.Length));
            if (coloured)
                line.append(":").append(std::to_string(run.Code));
        }
        text.push_back(line);
    }
    return text;
}

// The one puzzle of a file that holds one.
TExchangePuzzle ReadXmlPuzzle(std::string_view text, const std::string& fileName, const std::array<TColor, 8>& palette) {
    std::vector<TExchangePuzzle> puzzles = ReadXmlPuzzles(text, fileName, palette);
    if (puzzles.size() != 1)
        throw std::logic_error("the file holds " + std::to_string(puzzles.size()) + " puzzles");
    return std::move(puzzles.front());
}

std::string Document(const std::string& puzzle) {
    return "<?xml version=\"1.0\"?>\n<puzzleset>\n" + puzzle + "</puzzleset>\n";
}

struct TGoodXml {
    const char* Name;
    std::string Text;
    bool Coloured;
    std::string Title, Author;
    std::vector<std::string> Columns, Rows;
    std::vector<std::string> Picture; // empty: the file has none
};

class XmlReading : public ::testing::TestWithParam<TGoodXml> {};

TEST_P(XmlReading, GivesKindTextsCluesAndPicture) {
    const TGoodXml& c = GetParam();
    const TExchangePuzzle puzzle = ReadXmlPuzzle(c.Text, "test.xml", GamePalette);
    EXPECT_EQ(puzzle.Coloured, c.Coloured);
    EXPECT_EQ(puzzle.Texts.Title, c.Title);
    EXPECT_EQ(puzzle.Texts.Author, c.Author);
    EXPECT_EQ(LinesText(puzzle.Clues.Columns, c.Coloured), c.Columns);
    EXPECT_EQ(LinesText(puzzle.Clues.Rows, c.Coloured), c.Rows);
    ASSERT_EQ(puzzle.Picture.has_value(), !c.Picture.empty());
    if (puzzle.Picture) {
        EXPECT_EQ(BoardToText(*puzzle.Picture), c.Picture);
    }
}

INSTANTIATE_TEST_SUITE_P(
    HandWritten, XmlReading,
    ::testing::Values(
        // Black and white need no <color>: they are known by name.
        TGoodXml{"BlackAndWhite",
                 Document("<puzzle type=\"grid\" defaultcolor=\"black\">\n"
                          "<title>Крест</title><author>Мария</author>\n"
                          "<clues type=\"columns\"><line><count>1</count></line><line><count>3</count></line>"
                          "<line><count>1</count></line></clues>\n"
                          "<clues type=\"rows\"><line><count>1</count></line><line><count>3</count></line>"
                          "<line><count>1</count></line></clues>\n"
                          "<solution type=\"goal\"><image>\n|.X.|\n|XXX|\n|.X.|\n</image></solution>\n"
                          "</puzzle>\n"),
                 false, "Крест", "Мария", {"1", "3", "1"}, {"1", "3", "1"}, {".#.", "###", ".#."}},
        // Clues alone, with a line without counts; a document type that only names its DTD.
        TGoodXml{"CluesOnly",
                 "<?xml version=\"1.0\"?>\n<!DOCTYPE pbn SYSTEM \"pbn-0.3.dtd\">\n<puzzleset><puzzle>\n"
                 "<clues type=\"rows\"><line><count>2</count></line><line/></clues>\n"
                 "<clues type=\"columns\"><line><count>1</count></line><line><count>1</count></line></clues>\n"
                 "</puzzle></puzzleset>\n",
                 false, "", "", {"1", "1"}, {"2", ""}, {}},
        // Own colours: red and green in three digits, navy in six; each on the nearest palette colour
        // (red 5, green 8, navy 6: blue); runs of different colours touch.
        TGoodXml{"Coloured",
                 Document("<puzzle type=\"grid\" defaultcolor=\"red\" backgroundcolor=\"paper\">\n"
                          "<color name=\"paper\" char=\"-\">fff</color>\n"
                          "<color name=\"red\" char=\"r\">e22</color>\n"
                          "<color name=\"leaf\" char=\"g\">#2a2</color>\n"
                          "<color name=\"navy\" char=\"n\">000080</color>\n"
                          "<clues type=\"columns\"><line><count>1</count><count color=\"leaf\">1</count></line>"
                          "<line><count color=\"navy\">2</count></line></clues>\n"
                          "<clues type=\"rows\"><line><count>1</count><count color=\"navy\">1</count></line>"
                          "<line><count color=\"leaf\">1</count><count color=\"navy\">1</count></line></clues>\n"
                          "<solution type=\"goal\"><image>|rn|\n|gn|</image></solution>\n"
                          "</puzzle>\n"),
                 true, "", "", {"1:5,1:8", "2:6"}, {"1:5,1:6", "1:8,1:6"}, {"23", "53"}},
        // The image alone; a saved solution beside the goal is not the picture.
        TGoodXml{"ImageOnly",
                 Document("<puzzle><solution type=\"saved\"><image>|XX|</image></solution>"
                          "<solution><image>\n  |X.|\n  |.X|\n</image></solution></puzzle>"),
                 false, "", "", {"1", "1"}, {"1", "1"}, {"#.", ".#"}},
        // Texts of a file written in Windows-1251.
        TGoodXml{"Cp1251Texts",
                 "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<puzzleset><puzzle><title>\xCA\xEE\xF2</title>"
                 "<solution><image>|X|</image></solution></puzzle></puzzleset>",
                 false, "Кот", "", {"1"}, {"1"}, {"#"}},
        // The HTML entities of the archives' document type, as their files write them; one that is
        // not known stays as written.
        TGoodXml{"ArchiveEntities",
                 "<?xml version=\"1.0\"?>\n<!DOCTYPE pbn SYSTEM \"http://webpbn.com/pbn-0.3.dtd\">\n<puzzleset><puzzle>"
                 "<title>Caf&eacute; &amp; &nosuch;</title><author>&copy; 2016 Jan</author>"
                 "<solution><image>|X|</image></solution></puzzle></puzzleset>",
                 false, "Café & &nosuch;", "© 2016 Jan", {"1"}, {"1"}, {"#"}},
        // One colour, whatever it is, is a black-and-white puzzle.
        TGoodXml{"OneColourIsBlackAndWhite",
                 Document("<puzzle defaultcolor=\"red\"><color name=\"red\" char=\"#\">f00</color>"
                          "<solution><image>|#.#|</image></solution></puzzle>"),
                 false, "", "", {"1", "", "1"}, {"1,1"}, {"#.#"}},

        // Characters as the public files write them: a space for the background (and none at all
        // for a colour) where no image needs one.
        TGoodXml{"SpaceAsBackgroundCharacter",
                 Document("<puzzle type=\"grid\" defaultcolor=\"black\" backgroundcolor=\"white\">\n"
                          "<color name=\"white\" char=\" \">ffffff</color>\n<color name=\"black\">000000</color>\n"
                          "<clues type=\"columns\"><line><count>2</count></line><line/></clues>\n"
                          "<clues type=\"rows\"><line><count>1</count></line><line><count>1</count></line></clues>\n"
                          "</puzzle>\n"),
                 false, "", "", {"2", ""}, {"1", "1"}, {}},
        // Signs as characters; a colour whose character is no single sign (or shared) is fine while
        // the image does not use it.
        TGoodXml{"SignsAsCharacters",
                 Document("<puzzle defaultcolor=\"ink\" backgroundcolor=\"paper\">"
                          "<color name=\"paper\" char=\"%\">fff</color><color name=\"ink\" char=\"*\">000</color>"
                          "<color name=\"spare\" char=\"ab\">f00</color><color name=\"twin\" char=\"=\">0f0</color>"
                          "<color name=\"other twin\" char=\"=\">00f</color>"
                          "<solution><image>|*%|\n|%*|</image></solution></puzzle>"),
                 false, "", "", {"1", "1"}, {"1", "1"}, {"#.", ".#"}},
        // The image's layouts: rows one after another on one line; whitespace between cells and a
        // row over two lines; "[X]" as the cell X; rows without "|", one a run of characters.
        TGoodXml{"ImageOnOneLine",
                 Document("<puzzle><solution><image>|.XX..||.XX.X|</image></solution></puzzle>"),
                 false, "", "", {"", "2", "2", "", "1"}, {"2", "2,1"}, {".##..", ".##.#"}},
        TGoodXml{"ImageWithSpacedCells",
                 Document("<puzzle><solution><image>| X . | | [X] X |\n|. \n X|</image></solution></puzzle>"),
                 false, "", "", {"2", "2"}, {"1", "2", "1"}, {"#.", "##", ".#"}},
        TGoodXml{"ImageWithoutBars",
                 Document("<puzzle><solution><image>\n  .XX\n  X.X\n</image></solution></puzzle>"),
                 false, "", "", {"1", "1", "2"}, {"2", "1,1"}, {".##", "#.#"}},
        TGoodXml{"ImageWithoutBarsOnOneLine",
                 Document("<puzzle><solution><image>X. .X</image></solution></puzzle>"),
                 false, "", "", {"1", "1"}, {"1", "1"}, {"#.", ".#"}}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TBadXml {
    const char* Name;
    std::string Text;
    std::string Message;
};

class XmlRefusal : public ::testing::TestWithParam<TBadXml> {};

TEST_P(XmlRefusal, NamesTheFileAndTheLine) {
    const TBadXml& c = GetParam();
    try {
        ReadXmlPuzzle(c.Text, "bad.xml", GamePalette);
        ADD_FAILURE() << "read without complaint";
    } catch (const CrossError& error) {
        EXPECT_EQ(std::string(error.what()), c.Message);
    }
}

const std::string Grid2 = "<clues type=\"columns\"><line><count>1</count></line><line><count>1</count></line></clues>"
                          "<clues type=\"rows\"><line><count>1</count></line><line><count>1</count></line></clues>";

INSTANTIATE_TEST_SUITE_P(
    HandWritten, XmlRefusal,
    ::testing::Values(
        TBadXml{"NotXml", "<puzzleset>\n<puzzle>\n</puzzleset>\n",
                "Файл «bad.xml», строка 3: это не XML (Start-end tags mismatch)."},
        // The billion laughs: refused before any entity could grow.
        TBadXml{"EntityDeclarations",
                "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
                " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n]>\n"
                "<puzzleset><puzzle><title>&lol2;</title></puzzle></puzzleset>\n",
                "Файл «bad.xml», строка 2: объявления сущностей (<!ENTITY>) не допускаются."},
        TBadXml{"OtherRoot", "<?xml version=\"1.0\"?>\n<html/>\n",
                "Файл «bad.xml», строка 2: ожидался элемент <puzzleset>, а найден <html>."},
        TBadXml{"NoPuzzle", "<puzzleset>\n</puzzleset>", "Файл «bad.xml», строка 1: в файле нет элемента <puzzle>."},
        TBadXml{"OtherType", Document("<puzzle type=\"triddler\"/>\n"),
                "Файл «bad.xml», строка 3: кроссворды вида «triddler» игра не знает, только «grid»."},
        TBadXml{"UnknownCountColour",
                Document("<puzzle>\n<clues type=\"columns\"><line>\n<count color=\"blue\">1</count></line></clues>\n"
                         "</puzzle>\n"),
                "Файл «bad.xml», строка 5: цвет «blue» не задан элементом <color>."},
        TBadXml{"CountNotANumber", Document("<puzzle><clues type=\"rows\">\n<line><count>two</count></line></clues></puzzle>"),
                "Файл «bad.xml», строка 4: «two» не число подсказки."},
        TBadXml{"CountOfZero",
                Document("<puzzle>\n<clues type=\"columns\"><line><count>1</count></line><line><count>0</count></line>"
                         "</clues>\n<clues type=\"rows\"><line><count>1</count></line><line/></clues></puzzle>"),
                "Файл «bad.xml», строка 4: в подсказке столбца 2 число меньше 1."},
        TBadXml{"CluesDoNotFit",
                Document("<puzzle>\n<clues type=\"columns\"><line><count>3</count></line></clues>\n"
                         "<clues type=\"rows\">\n<line><count>1</count></line>\n<line/></clues></puzzle>"),
                "Файл «bad.xml», строка 4: в подсказке столбца 1 больше клеток, чем 2: она не помещается."},
        TBadXml{"ColumnsWithoutRows", Document("<puzzle>\n<clues type=\"columns\"><line/></clues></puzzle>"),
                "Файл «bad.xml», строка 3: есть подсказки столбцов, но нет подсказок строк."},
        TBadXml{"UnknownImageCharacter", Document("<puzzle><solution><image>\n|X.|\n|.O|\n</image></solution></puzzle>"),
                "Файл «bad.xml», строка 5: знак «O» в рисунке не назван ни одним цветом."},
        TBadXml{"RowsOfUnequalLength", Document("<puzzle><solution><image>\n|X.|\n|.|\n</image></solution></puzzle>"),
                "Файл «bad.xml», строка 5: строки рисунка разной длины."},
        TBadXml{"ImageDisagreesWithClues",
                Document("<puzzle>\n" + Grid2 + "\n<solution><image>|X.|\n|X.|</image></solution></puzzle>"),
                "Файл «bad.xml», строка 4: подсказка столбца 1 не совпадает с рисунком."},
        TBadXml{"ImageOfOtherSize", Document("<puzzle>\n" + Grid2 + "\n<solution>\n<image>|X|</image></solution></puzzle>"),
                "Файл «bad.xml», строка 6: рисунок не того размера, что подсказки."},
        TBadXml{"TwoColoursOnOnePaletteColour",
                Document("<puzzle><color name=\"red\" char=\"r\">f00</color><color name=\"rose\" char=\"s\">e11</color>"
                         "<solution><image>|rs|</image></solution></puzzle>"),
                "Файл «bad.xml»: цвета «red» и «rose» оба ближе всего к цвету 2 палитры, и рисунок их бы не различил. "
                "Задайте палитру кроссворда так, чтобы у каждого цвета был свой ближайший."},
        // One character for two colours matters only where the image uses it.
        TBadXml{"SharedCharacter",
                Document("<puzzle>\n<color name=\"a\" char=\"a\">f00</color>\n<color name=\"b\" char=\"a\">0f0</color>"
                         "<solution><image>\n|X.|\n|.a|</image></solution></puzzle>"),
                "Файл «bad.xml», строка 7: знак «a» в рисунке назван двумя цветами: задайте им разные знаки (char)."},
        TBadXml{"ColourNotRgb", Document("<puzzle>\n<color name=\"a\" char=\"a\">red</color></puzzle>"),
                "Файл «bad.xml», строка 4: цвет «a» не записан как RGB (три или шесть шестнадцатеричных цифр)."},
        TBadXml{"NothingInIt", Document("<puzzle/>"), "Файл «bad.xml»: размер доски 0 × 0 вне пределов 1...500."},
        // An image that needs the character a colour could not give it: what to do.
        TBadXml{"ImageNeedsTheSpaceCharacter",
                Document("<puzzle>\n<color name=\"white\" char=\" \">fff</color>\n"
                         "<solution><image>\n|X |\n|-X|</image></solution></puzzle>"),
                "Файл «bad.xml», строка 7: знак «-» в рисунке не назван ни одним цветом. Знак (char) цвета «white» — « », а "
                "рисунок называет цвет одним знаком, не пробелом и не «|», «[», «]», «?»: задайте цвету знак, которым он "
                "записан в рисунке."},
        TBadXml{"SeveralColoursInAGoalCell", Document("<puzzle><solution><image>\n|X[X.]|</image></solution></puzzle>"),
                "Файл «bad.xml», строка 4: в рисунке решения клетка «[X.]»: у каждой клетки решения должен быть ровно "
                "один цвет."},
        TBadXml{"UnknownCellInAGoal", Document("<puzzle><solution><image>|X.|\n|.?|</image></solution></puzzle>"),
                "Файл «bad.xml», строка 4: в рисунке решения клетка «?»: у каждой клетки решения должен быть один цвет."},
        TBadXml{"RowNotClosed", Document("<puzzle><solution><image>|X.|\n|.X\n</image></solution></puzzle>"),
                "Файл «bad.xml», строка 4: строка рисунка не закрыта знаком «|»."},
        TBadXml{"TextBetweenRows", Document("<puzzle><solution><image>|X.|\n.X|</image></solution></puzzle>"),
                "Файл «bad.xml», строка 4: строка рисунка должна быть записана между знаками «|», а между строками "
                "может быть только пробел или перевод строки."},
        TBadXml{"EmptyRow", Document("<puzzle><solution><image>|X|||.|</image></solution></puzzle>"),
                "Файл «bad.xml», строка 3: в рисунке пустая строка «||»."}),
    [](const auto& info) { return std::string(info.param.Name); });

// A set of three: a coloured one, one without a title, one from its image alone.
const std::string ThreePuzzles =
    "<?xml version=\"1.0\"?>\n<puzzleset>\n<title>Набор</title><author>Мария</author><copyright>© Мария</copyright>\n"
    "<puzzle defaultcolor=\"red\"><title>Флаг</title>"
    "<color name=\"red\" char=\"r\">f00</color><color name=\"blue\" char=\"b\">00f</color>"
    "<solution><image>|rb|</image></solution></puzzle>\n"
    "<puzzle><author>Иван</author><solution><image>|X.X|\n|.X.|</image></solution></puzzle>\n"
    "<puzzle><title>Точка</title>\n"
    "<clues type=\"columns\"><line><count>1</count></line></clues>"
    "<clues type=\"rows\"><line><count>1</count></line></clues></puzzle>\n"
    "</puzzleset>\n";

TEST(XmlPuzzleSet, GivesEveryPuzzleWithTheSetsTexts) {
    const std::vector<TExchangePuzzle> puzzles = ReadXmlPuzzles(ThreePuzzles, "set.xml", GamePalette);
    ASSERT_EQ(puzzles.size(), 3u);
    struct TExpected {
        std::string Title, Author;
        bool Coloured;
        std::int32_t Width, Height;
        bool Picture;
    };
    const std::vector<TExpected> expected = {
        {"Флаг", "Мария", true, 2, 1, true}, {"", "Иван", false, 3, 2, true}, {"Точка", "Мария", false, 1, 1, false}};
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(puzzles[i].Texts.Title, expected[i].Title);
        EXPECT_EQ(puzzles[i].Texts.Author, expected[i].Author);
        EXPECT_EQ(puzzles[i].Texts.Copyright, "© Мария");
        EXPECT_EQ(puzzles[i].Coloured, expected[i].Coloured);
        EXPECT_EQ(puzzles[i].Clues.Width, expected[i].Width);
        EXPECT_EQ(puzzles[i].Clues.Height, expected[i].Height);
        EXPECT_EQ(puzzles[i].Picture.has_value(), expected[i].Picture);
    }
    EXPECT_EQ(LinesText(puzzles[0].Clues.Rows, true), std::vector<std::string>{"1:5,1:6"});
    // The set's title names a set of one as its puzzle.
    const std::vector<TExchangePuzzle> one = ReadXmlPuzzles(
        "<puzzleset><title>Один</title><puzzle><solution><image>|X|</image></solution></puzzle></puzzleset>", "one.xml",
        GamePalette);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].Texts.Title, "Один");
}

TEST(XmlPuzzleSet, APuzzleThatCannotBeReadIsNamedByPlaceAndTitle) {
    std::string text = ThreePuzzles;
    text.replace(text.find("|.X.|"), 5, "|.X|");
    try {
        ReadXmlPuzzles(text, "set.xml", GamePalette);
        ADD_FAILURE() << "read without complaint";
    } catch (const CrossError& error) {
        EXPECT_EQ(std::string(error.what()), "Файл «set.xml», строка 6: строки рисунка разной длины. Это кроссворд 2 из 3.");
    }
    text = ThreePuzzles;
    text.replace(text.find("<count>1</count></line></clues></puzzle>"), 16, "<count>2</count>");
    try {
        ReadXmlPuzzles(text, "set.xml", GamePalette);
        ADD_FAILURE() << "read without complaint";
    } catch (const CrossError& error) {
        EXPECT_EQ(std::string(error.what()), "Файл «set.xml», строка 8: в подсказке строки 1 больше клеток, чем 1: она не "
                                             "помещается. Это кроссворд 3 из 3, «Точка».");
    }
}

TEST(XmlRefusal, SidesAboveFiveHundred) {
    std::string lines;
    for (int i = 0; i < 501; ++i)
        lines += "<line><count>1</count></line>\n";
    const std::string text = Document("<puzzle><clues type=\"columns\">\n" + lines + "</clues></puzzle>");
    try {
        ReadXmlPuzzle(text, "wide.xml", GamePalette);
        ADD_FAILURE() << "read without complaint";
    } catch (const CrossError& error) {
        EXPECT_EQ(std::string(error.what()), "Файл «wide.xml», строка 504: подсказок больше, чем 500 линий.");
    }
    const std::string image = Document("<puzzle><solution><image>|" + std::string(501, 'X') + "|</image></solution></puzzle>");
    EXPECT_THROW(ReadXmlPuzzle(image, "wide.xml", GamePalette), CrossError);
}

TEST(XmlRefusal, DeepNestingIsParsedWithoutRecursionAndRefused) {
    std::string nested;
    for (int i = 0; i < 300000; ++i)
        nested += "<a>";
    for (int i = 0; i < 300000; ++i)
        nested += "</a>";
    try {
        ReadXmlPuzzle(Document("<puzzle>" + nested + "</puzzle>"), "deep.xml", GamePalette);
        ADD_FAILURE() << "read without complaint";
    } catch (const CrossError& error) {
        EXPECT_EQ(std::string(error.what()), "Файл «deep.xml»: размер доски 0 × 0 вне пределов 1...500.");
    }
}

TEST(XmlRefusal, AFileLargerThanAnyPuzzleIsNotParsed) {
    // Well-formed, but of a size no puzzle has: refused on its size alone.
    std::string text = Document("<puzzle><description>");
    text.append(std::size_t(MaxXmlFileBytes), 'a');
    text += "</description></puzzle></puzzleset>";
    try {
        ReadXmlPuzzle(text, "huge.xml", GamePalette);
        ADD_FAILURE() << "read without complaint";
    } catch (const CrossError& error) {
        EXPECT_EQ(std::string(error.what()), "Файл «huge.xml»: файл больше 16 МБ, такого кроссворда не бывает.");
    }
}

TEST(XmlWriting, ColouredPuzzleNamesEachPaletteColourItUses) {
    TExchangePuzzle puzzle;
    puzzle.Coloured = true;
    puzzle.Texts.Title = "A & B";
    puzzle.Picture = cross::test::BoardFromText({"25", ".5"});
    puzzle.Clues = CluesOfPicture(*puzzle.Picture);
    std::array<TColor, 12> colours = DefaultCellColours();
    colours[5] = MakeColor(0xD0, 0x20, 0x10);
    EXPECT_EQ(WriteXmlPuzzle(puzzle, colours),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<puzzleset>\n"
              "  <puzzle type=\"grid\" defaultcolor=\"colour2\" backgroundcolor=\"white\">\n"
              "    <title>A &amp; B</title>\n"
              "    <color name=\"white\" char=\".\">FFFFFF</color>\n"
              "    <color name=\"colour2\" char=\"2\">D02010</color>\n"
              "    <color name=\"colour5\" char=\"5\">008000</color>\n"
              "    <clues type=\"columns\">\n"
              "      <line>\n"
              "        <count>1</count>\n"
              "      </line>\n"
              "      <line>\n"
              "        <count color=\"colour5\">2</count>\n"
              "      </line>\n"
              "    </clues>\n"
              "    <clues type=\"rows\">\n"
              "      <line>\n"
              "        <count>1</count>\n"
              "        <count color=\"colour5\">1</count>\n"
              "      </line>\n"
              "      <line>\n"
              "        <count color=\"colour5\">1</count>\n"
              "      </line>\n"
              "    </clues>\n"
              "    <solution type=\"goal\">\n"
              "      <image>\n|25|\n|.5|\n</image>\n"
              "    </solution>\n"
              "  </puzzle>\n"
              "</puzzleset>\n");
}

struct TPaletteCase {
    const char* Name;
    std::vector<TColor> Colours;
    std::vector<std::uint8_t> Codes; // empty: refused
};

class PaletteMatching : public ::testing::TestWithParam<TPaletteCase> {};

TEST_P(PaletteMatching, TakesTheNearestColourOnceOrRefuses) {
    const TPaletteCase& c = GetParam();
    std::vector<TSourceColour> colours;
    for (const TColor colour : c.Colours)
        colours.push_back({"c" + std::to_string(colours.size()), colour});
    if (c.Codes.empty()) {
        EXPECT_THROW(MatchPalette(colours, GamePalette, ""), CrossError);
        return;
    }
    EXPECT_EQ(MatchPalette(colours, GamePalette, ""), c.Codes);
}

INSTANTIATE_TEST_SUITE_P(
    Palette, PaletteMatching,
    ::testing::Values(
        // The game's palette: black, red, blue, yellow, green, lime, teal, silver (codes 4..11).
        TPaletteCase{"ExactColours", {clSilver, clBlack, clTeal}, {11, 4, 10}},
        TPaletteCase{"NearestColours", {MakeColor(250, 240, 10), MakeColor(20, 20, 200), MakeColor(40, 40, 40)}, {7, 6, 4}},
        TPaletteCase{"AllEight",
                     {clBlack, clRed, clBlue, clYellow, clGreen, clLime, clTeal, clSilver},
                     {4, 5, 6, 7, 8, 9, 10, 11}},
        TPaletteCase{"TwoNearOneColour", {MakeColor(200, 0, 0), MakeColor(255, 30, 30)}, {}},
        TPaletteCase{"NineColours",
                     {clBlack, clRed, clBlue, clYellow, clGreen, clLime, clTeal, clSilver, clWhite},
                     {}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
