// The ".non" text format: hand-written files as the format's public description gives them (texts
// with HTML references, colour letters), what the reader makes of them, what it refuses and where,
// and what the writer writes.

#include "BoardText.h"
#include "CrossError.h"
#include "NonFormat.h"
#include "PaletteMatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace cross;
using cross::test::BoardToText;

// Clue lines as the tests write them: "1,2" a line, "" for a line without runs.
std::vector<std::string> LinesText(const std::vector<TLineClue>& lines) {
    std::vector<std::string> text;
    for (const TLineClue& clue : lines) {
        std::string line;
        for (const TClueRun& run : clue)
            line.append(line.empty() ? "" : ",").append(std::to_string(run.Length));
        text.push_back(line);
    }
    return text;
}

struct TGoodNon {
    const char* Name;
    std::string Text;
    std::string Title, Author, Copyright;
    std::vector<std::string> Rows, Columns;
    std::vector<std::string> Picture; // empty: the file has none
};

class NonReading : public ::testing::TestWithParam<TGoodNon> {};

TEST_P(NonReading, GivesSizeTextsCluesAndPicture) {
    const TGoodNon& c = GetParam();
    const TExchangePuzzle puzzle = ReadNonPuzzle(c.Text, "test.non");
    EXPECT_FALSE(puzzle.Coloured);
    EXPECT_EQ(puzzle.Texts.Title, c.Title);
    EXPECT_EQ(puzzle.Texts.Author, c.Author);
    EXPECT_EQ(puzzle.Texts.Copyright, c.Copyright);
    EXPECT_EQ(puzzle.Clues.Width, std::int32_t(c.Columns.size()));
    EXPECT_EQ(puzzle.Clues.Height, std::int32_t(c.Rows.size()));
    EXPECT_EQ(LinesText(puzzle.Clues.Rows), c.Rows);
    EXPECT_EQ(LinesText(puzzle.Clues.Columns), c.Columns);
    ASSERT_EQ(puzzle.Picture.has_value(), !c.Picture.empty());
    if (puzzle.Picture) {
        EXPECT_EQ(BoardToText(*puzzle.Picture), c.Picture);
    }
}

INSTANTIATE_TEST_SUITE_P(
    HandWritten, NonReading,
    ::testing::Values(
        TGoodNon{"Complete",
                 "catalogue \"test 1\"\ntitle \"Стрелка\"\nby \"Иван\"\ncopyright \"2026 Иван\"\nlicense CC-BY\n"
                 "width 3\nheight 4\n\nrows\n1\n3\n1\n1\n\ncolumns\n1\n4\n1\n\ngoal \"010111010010\"\n",
                 "Стрелка", "Иван", "2026 Иван", {"1", "3", "1", "1"}, {"1", "4", "1"}, {".#.", "###", ".#.", ".#."}},
        // Clues alone; empty lines written as 0 and as nothing; numbers split by spaces or commas.
        TGoodNon{"CluesOnly", "width 4\nheight 3\nrows\n1 1\n0\n2,1\ncolumns\n1\n\n1, 1\n2\n", "", "", "",
                 {"1,1", "", "2,1"}, {"1", "", "1,1", "2"}, {}},
        // Windows line ends, keywords in capitals, an unquoted goal.
        TGoodNon{"CrLfCapitals", "TITLE X\r\nWidth 2\r\nHeight 1\r\nRows\r\n1\r\nColumns\r\n1\r\n0\r\nGoal 10\r\n", "X",
                 "", "", {"1"}, {"1", ""}, {"#."}},
        // A solution stands for the picture when there is no goal; with a goal, the goal counts.
        TGoodNon{"SolutionWithoutGoal", "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\nsolution \"1001\"\n", "", "", "",
                 {"1", "1"}, {"1", "1"}, {"#.", ".#"}},
        TGoodNon{"GoalBeforeSolution", "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\ngoal \"0110\"\nsolution \"1001\"\n",
                 "", "", "", {"1", "1"}, {"1", "1"}, {".#", "#."}},
        // A picture alone: the clues are its own.
        TGoodNon{"PictureOnly", "width 3\nheight 2\ngoal 110101\n", "", "", "", {"2", "1,1"}, {"2", "1", "1"},
                 {"##.", "#.#"}},
        // The older way to give the size: "columns N" and "rows N".
        TGoodNon{"SizeAsColumnsAndRows", "columns 2\nrows 1\nrows\n1\ncolumns\n1\n0\n", "", "", "", {"1"}, {"1", ""}, {}},
        // Text in Windows-1251 rather than UTF-8.
        TGoodNon{"Cp1251Title", "title \"\xCA\xEE\xF2\"\nwidth 1\nheight 1\ngoal 1\n", "Кот", "", "", {"1"}, {"1"}, {"#"}}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TBadNon {
    const char* Name;
    std::string Text;
    std::string Message; // the whole message
};

class NonRefusal : public ::testing::TestWithParam<TBadNon> {};

TEST_P(NonRefusal, NamesTheFileAndTheLine) {
    const TBadNon& c = GetParam();
    try {
        ReadNonPuzzle(c.Text, "bad.non");
        ADD_FAILURE() << "read without complaint";
    } catch (const CrossError& error) {
        EXPECT_EQ(std::string(error.what()), c.Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    HandWritten, NonRefusal,
    ::testing::Values(
        TBadNon{"NoSize", "title x\n", "Файл «bad.non»: не задан размер доски (width и height)."},
        TBadNon{"SideTooLarge", "width 501\nheight 2\n",
                "Файл «bad.non», строка 1: width должен быть числом от 1 до 500."},
        TBadNon{"SideZero", "width 2\nheight 0\n", "Файл «bad.non», строка 2: height должен быть числом от 1 до 500."},
        TBadNon{"SideTwice", "width 2\nwidth 3\n", "Файл «bad.non», строка 2: width задан второй раз."},
        TBadNon{"RowsBeforeHeight", "width 2\nrows\n1\n", "Файл «bad.non», строка 2: перед rows нужно задать height."},
        TBadNon{"WordInClue", "width 2\nheight 1\nrows\nx1\ncolumns\n1\n0\n",
                "Файл «bad.non», строка 4: «x1» не число подсказки (ожидались числа через запятую, у каждого может "
                "быть буква цвета)."},
        TBadNon{"TwoLettersInClue", "width 2\nheight 1\nrows\n1ab\ncolumns\n1\n0\n",
                "Файл «bad.non», строка 4: «1ab» не число подсказки (ожидались числа через запятую, у каждого может "
                "быть буква цвета)."},
        TBadNon{"ClueTooLong", "width 2\nheight 2\nrows\n1,1\n1\ncolumns\n1\n1\n",
                "Файл «bad.non», строка 4: в подсказке строки 1 больше клеток, чем 2: она не помещается."},
        TBadNon{"RunOfZero", "width 3\nheight 1\nrows\n1,0\ncolumns\n1\n0\n0\n",
                "Файл «bad.non», строка 4: в подсказке строки 1 число меньше 1."},
        TBadNon{"FileEndsInClues", "width 2\nheight 3\nrows\n1\n1\n",
                "Файл «bad.non», строка 3: после rows нужно строк подсказок: 3, а в файле их только 2."},
        TBadNon{"RowsWithoutColumns", "width 1\nheight 1\nrows\n1\n",
                "Файл «bad.non»: есть подсказки строк (rows), но нет подсказок столбцов (columns)."},
        TBadNon{"GoalTooShort", "width 2\nheight 2\ngoal \"101\"\n",
                "Файл «bad.non», строка 3: в рисунке клеток: 3, а на доске 2 × 2 их 4."},
        TBadNon{"GoalOtherCharacter", "width 2\nheight 1\ngoal \"1#\"\n",
                "Файл «bad.non», строка 3: в рисунке допустимы только 0, 1 и буквы цветов, а встретился «#»."},
        TBadNon{"GoalDisagreesWithClues", "width 2\nheight 1\nrows\n1\ncolumns\n1\n0\ngoal 01\n",
                "Файл «bad.non», строка 6: подсказка столбца 1 не совпадает с рисунком."},
        TBadNon{"TitleTooLong", "title " + std::string(5000, 'a') + "\nwidth 1\nheight 1\ngoal 1\n",
                "Файл «bad.non», строка 1: текст длиннее 4096 байт."}),
    [](const auto& info) { return std::string(info.param.Name); });

// The texts of a file, each as the game gets it: quotes taken off, HTML references decoded.
struct TNonTexts {
    const char* Name;
    std::string Lines; // before the size and the picture
    TPuzzleTexts Texts;
};

class NonTextReading : public ::testing::TestWithParam<TNonTexts> {};

TEST_P(NonTextReading, TakesQuotesOffAndDecodesReferences) {
    const TNonTexts& c = GetParam();
    const TPuzzleTexts texts = ReadNonPuzzle(c.Lines + "width 1\nheight 1\ngoal 1\n", "texts.non").Texts;
    EXPECT_EQ(texts.Title, c.Texts.Title);
    EXPECT_EQ(texts.Author, c.Texts.Author);
    EXPECT_EQ(texts.Copyright, c.Texts.Copyright);
    EXPECT_EQ(texts.Description, c.Texts.Description);
    EXPECT_EQ(texts.Catalogue, c.Texts.Catalogue);
    EXPECT_EQ(texts.License, c.Texts.License);
}

TPuzzleTexts Texts(std::string title, std::string author = "", std::string copyright = "", std::string description = "",
                   std::string catalogue = "", std::string license = "") {
    return {std::move(title), std::move(author), std::move(copyright), std::move(description), std::move(catalogue),
            std::move(license)};
}

INSTANTIATE_TEST_SUITE_P(
    HandWritten, NonTextReading,
    ::testing::Values(
        // As a public puzzle database writes its files.
        TNonTexts{"Metadata",
                  "catalogue \"webpbn.com #1\"\ntitle \"Demo\"\nby \"Jan\"\n"
                  "copyright \"&copy; Copyright 2004 by Jan\"\nlicense CC-BY-3.0\n",
                  Texts("Demo", "Jan", "© Copyright 2004 by Jan", "", "webpbn.com #1", "CC-BY-3.0")},
        TNonTexts{"QuotedLicenseEmptyCopyright", "copyright \"\"\nlicense \"free for all\"\n",
                  Texts("", "", "", "", "", "free for all")},
        TNonTexts{"XmlEscapes", "title \"&quot;Tom&quot; &amp; &lt;Jerry&gt;\"\n", Texts("\"Tom\" & <Jerry>")},
        TNonTexts{"NumericAndNamed", "title \"Caf&#233; &#xE9;t&eacute; &#x1F600;\"\n", Texts("Café été 😀")},
        // What is no reference stays as written.
        TNonTexts{"NotReferences", "title \"A & B &nosuch; &#0; &#xD800; &#; &amp\"\n",
                  Texts("A & B &nosuch; &#0; &#xD800; &#; &amp")},
        // A line break: kept in a description, a space in a one-line text.
        TNonTexts{"LineBreaks", "title \"a&#10;b\"\ndescription \"one&#10;two&#13;&#10;three\"\n",
                  Texts("a b", "", "", "one\ntwo\nthree")},
        TNonTexts{"Cp1251Reference", "by \"\xCA\xEE\xF2 &amp; \xEF\xF1\xE0\"\n", Texts("", "Кот & пса")}),
    [](const auto& info) { return std::string(info.param.Name); });

// Coloured files: the colours as cell codes of the default palette (4 black, 5 red, 6 blue, 7 yellow,
// 8 green, 9 lime, 10 teal, 11 silver); in the boards '1'..'8' are the codes 4..11.
struct TColourNon {
    const char* Name;
    std::string Text;
    bool Coloured;
    std::vector<std::string> Picture;
    std::vector<std::vector<TClueRun>> Rows;
};

class NonColourReading : public ::testing::TestWithParam<TColourNon> {};

TEST_P(NonColourReading, PutsEachColourOnItsPaletteCode) {
    const TColourNon& c = GetParam();
    const TExchangePuzzle puzzle = ReadNonPuzzle(c.Text, "colour.non");
    EXPECT_EQ(puzzle.Coloured, c.Coloured);
    ASSERT_TRUE(puzzle.Picture.has_value());
    EXPECT_EQ(BoardToText(*puzzle.Picture), c.Picture);
    ASSERT_EQ(puzzle.Clues.Rows.size(), c.Rows.size());
    for (std::size_t y = 0; y < c.Rows.size(); ++y)
        EXPECT_EQ(puzzle.Clues.Rows[y], TLineClue(c.Rows[y].begin(), c.Rows[y].end())) << "row " << y;
}

INSTANTIATE_TEST_SUITE_P(
    HandWritten, NonColourReading,
    ::testing::Values(
        // Colours that touch need no gap; the colour lines may come after the clues.
        TColourNon{"Given", "width 3\nheight 2\nrows\n1r,1b\n1r,1b\ncolumns\n1r\n1b,1r\n1b\ngoal \"rb00rb\"\n"
                            "color r #ff0000\ncolor b #0000FF\n",
                   true, {"23.", ".23"}, {{{1, 5}, {1, 6}}, {{1, 5}, {1, 6}}}},
        TColourNon{"NearestColour", "color a #f01010\ncolor b #1020d0\nwidth 2\nheight 1\ngoal ab\n", true, {"23"},
                   {{{1, 5}, {1, 6}}}},
        TColourNon{"SomeGiven", "color z #000000\nwidth 3\nheight 1\ngoal \"qza\"\n", true, {"312"},
                   {{{1, 6}, {1, 4}, {1, 5}}}},
        // The plain ink is black, beside letters.
        TColourNon{"PlainInkBesideALetter", "color a #0000ff\nwidth 3\nheight 1\ngoal \"1a1\"\n", true, {"131"},
                   {{{1, 4}, {1, 6}, {1, 4}}}},
        // One ink, whatever its letter: black-and-white.
        TColourNon{"OneLetterIsBlackAndWhite", "color a #ff0000\nwidth 3\nheight 1\ngoal \"a0a\"\n", false,
                   {"#.#"}, {{{1, CellFilled}, {1, CellFilled}}}},
        // The background colour line changes nothing.
        TColourNon{"BackgroundLine", "color 0 #ffffe0\ncolor 1 #ff0000\ncolor g #00ff00\nwidth 2\nheight 1\ngoal 1g\n",
                   true, {"26"}, {{{1, 5}, {1, 9}}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Letters without a colour line take the palette colours left, in the order of the letters.
TEST(NonColourReading, TheLettersWithoutAPictureGiveColouredClues) {
    const TExchangePuzzle puzzle =
        ReadNonPuzzle("width 2\nheight 2\nrows\n1y,1x\n1x\ncolumns\n1y\n2x\n", "clues.non");
    EXPECT_TRUE(puzzle.Coloured);
    EXPECT_FALSE(puzzle.Picture.has_value());
    EXPECT_EQ(puzzle.Clues.Columns, (std::vector<TLineClue>{{{1, 5}}, {{2, 4}}}));
}

TEST(NonColourReading, RefusesWhatTheGameCannotHold) {
    const struct {
        std::string Text;
        std::string Message;
        bool Clash;
    } cases[] = {
        {"width 9\nheight 1\ngoal abcdefghi\n", "Файл «c.non»: в кроссворде 9 цветов, а в палитре игры только 8.", false},
        {"color a #ff0000\ncolor b #fe0101\nwidth 2\nheight 1\ngoal ab\n",
         "Файл «c.non»: цвета «a» и «b» оба ближе всего к цвету 2 палитры, и рисунок их бы не различил. Задайте "
         "палитру кроссворда так, чтобы у каждого цвета был свой ближайший.",
         true},
        {"color a #ff0000\ncolor a #00ff00\n", "Файл «c.non», строка 2: цвет «a» задан второй раз.", false},
        {"color ab #ff0000\n",
         "Файл «c.non», строка 1: цвет задаётся так: color a #ff0000 (знак цвета — одна буква, цвет — шесть "
         "шестнадцатеричных цифр).",
         false},
        {"color a red\n",
         "Файл «c.non», строка 1: цвет задаётся так: color a #ff0000 (знак цвета — одна буква, цвет — шесть "
         "шестнадцатеричных цифр).",
         false},
        {"width 2\nheight 1\nrows\n1a,1?\ncolumns\n1a\n1?\n",
         "Файл «c.non», строка 4: знак «?» не буква и не задан строкой color.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            ReadNonPuzzle(c.Text, "c.non");
            ADD_FAILURE() << "read without complaint";
        } catch (const TPaletteClash& error) {
            EXPECT_TRUE(c.Clash);
            EXPECT_EQ(std::string(error.what()), c.Message);
        } catch (const CrossError& error) {
            EXPECT_FALSE(c.Clash);
            EXPECT_EQ(std::string(error.what()), c.Message);
        }
    }
    // A declared colour other than a letter is a colour like any other.
    EXPECT_TRUE(ReadNonPuzzle("color ? #ff0000\nwidth 2\nheight 1\ngoal \"?1\"\n", "c.non").Coloured);
}

TEST(NonWriting, WritesTextsSizeCluesAndGoal) {
    const TExchangePuzzle puzzle = ReadNonPuzzle("width 3\nheight 2\ngoal 110101\n", "in.non");
    TExchangePuzzle named = puzzle;
    named.Texts = Texts("Два \"слова\" & <теги>", "Автор\nс переносом", "© 2026", "Строка\nи ещё", "Собрание №1",
                        "CC-BY-4.0");
    const std::string text = WriteNonPuzzle(named);
    EXPECT_EQ(text, "catalogue \"Собрание №1\"\n"
                    "title \"Два &quot;слова&quot; &amp; <теги>\"\n"
                    "by \"Автор с переносом\"\n"
                    "copyright \"© 2026\"\n"
                    "license CC-BY-4.0\n"
                    "description \"Строка&#10;и ещё\"\n"
                    "width 3\n"
                    "height 2\n"
                    "\nrows\n2\n1,1\n"
                    "\ncolumns\n2\n1\n1\n"
                    "\ngoal \"110101\"\n");
    // Read back, every text is as it was but the author's line break.
    const TPuzzleTexts back = ReadNonPuzzle(text, "out.non").Texts;
    EXPECT_EQ(back.Title, named.Texts.Title);
    EXPECT_EQ(back.Author, "Автор с переносом");
    EXPECT_EQ(back.Description, named.Texts.Description);
    EXPECT_EQ(back.Catalogue, named.Texts.Catalogue);
    // A licence that is no identifier is quoted.
    named.Texts = Texts("");
    named.Texts.License = "Можно \"всем\"";
    const std::string licensed = WriteNonPuzzle(named);
    EXPECT_EQ(licensed.substr(0, licensed.find('\n') + 1), "license \"Можно &quot;всем&quot;\"\n");
    // Clues alone, with an empty line: written as 0, read back the same.
    TExchangePuzzle clues = ReadNonPuzzle("width 2\nheight 2\nrows\n2\n0\ncolumns\n1\n1\n", "in.non");
    EXPECT_EQ(WriteNonPuzzle(clues), "width 2\nheight 2\n\nrows\n2\n0\n\ncolumns\n1\n1\n");
}

// Found by fuzzing: the references written for a text at the length limit made its line longer
// than the limit, and the file was refused when read back.
TEST(NonWriting, ATextAtTheLimitReadsBackThoughItsReferencesAreLonger) {
    TExchangePuzzle puzzle = ReadNonPuzzle("width 1\nheight 1\ngoal 1\n", "in.non");
    puzzle.Texts.Title = std::string(4096, '"');
    const std::string text = WriteNonPuzzle(puzzle);
    EXPECT_EQ(ReadNonPuzzle(text, "out.non").Texts.Title, puzzle.Texts.Title);
    puzzle.Texts.Title += '&';
    EXPECT_THROW(ReadNonPuzzle(WriteNonPuzzle(puzzle), "out.non"), CrossError);
}

TEST(NonWriting, WritesAColouredPuzzleWithItsColours) {
    std::array<TColor, 12> colours = DefaultCellColours();
    colours[CellColour1 + 2] = MakeColor(0x12, 0xAB, 0xEF);
    TExchangePuzzle puzzle = ReadNonPuzzle("width 3\nheight 2\ngoal \"ab00ac\"\n", "in.non");
    ASSERT_EQ(BoardToText(*puzzle.Picture), (std::vector<std::string>{"12.", ".13"}));
    const std::string text = WriteNonPuzzle(puzzle, colours);
    EXPECT_EQ(text, "width 3\nheight 2\n"
                    "color a #000000\ncolor b #ff0000\ncolor c #12abef\n"
                    "\nrows\n1a,1b\n1a,1c\n"
                    "\ncolumns\n1a\n1b,1a\n1c\n"
                    "\ngoal \"ab00ac\"\n");
    // With the palette it was written with, the file reads back as the same puzzle.
    const TExchangePuzzle back = ReadNonPuzzle(text, "out.non", PaletteOf(colours));
    EXPECT_TRUE(back.Coloured);
    EXPECT_EQ(back.Picture, puzzle.Picture);
    EXPECT_EQ(back.Clues.Rows, puzzle.Clues.Rows);
    EXPECT_EQ(back.Clues.Columns, puzzle.Clues.Columns);

    // Two used colours of one value would read back as one.
    colours[CellColour1 + 1] = colours[CellColour1];
    try {
        WriteNonPuzzle(puzzle, colours);
        ADD_FAILURE() << "written without complaint";
    } catch (const CrossError& error) {
        EXPECT_EQ(std::string(error.what()), "формат .non: цвета 1 и 2 палитры одинаковы, и прочитанный файл их не "
                                             "различит. Задайте им разные цвета в свойствах кроссворда.");
    }
    // A colour the puzzle does not use may be like another.
    colours = DefaultCellColours();
    colours[CellColour1 + 5] = colours[CellColour1];
    EXPECT_NO_THROW(WriteNonPuzzle(puzzle, colours));
}

} // namespace
