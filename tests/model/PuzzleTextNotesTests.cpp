// What a file of an open format says about its puzzle beside name and author (copyright, catalogue,
// licence, description): kept in the game's description, in the game's file, and given back to the
// open formats on export.

#include "BoardText.h"
#include "ExchangeFormats.h"
#include "GameStart.h"
#include "NonFormat.h"
#include "PictureImport.h"
#include "PuzzleFile.h"
#include "PuzzleTextNotes.h"
#include "XmlPuzzleFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace cross;

TPuzzleTexts Notes(std::string description, std::string copyright, std::string catalogue = "", std::string license = "") {
    TPuzzleTexts texts;
    texts.Description = std::move(description);
    texts.Copyright = std::move(copyright);
    texts.Catalogue = std::move(catalogue);
    texts.License = std::move(license);
    return texts;
}

TEST(PuzzleTextNotes, GoIntoTheDescriptionOnceAndComeBackOut) {
    const struct {
        TPuzzleTexts Given;
        std::string Description;
        TPuzzleTexts Back; // what the description gives back
    } cases[] = {
        {Notes("", "2026"), "© 2026", Notes("", "© 2026")},
        // A copyright with its sign keeps the one it has.
        {Notes("Ваза", "© Copyright 2004 by Jan"), "Ваза\n© Copyright 2004 by Jan", Notes("Ваза", "© Copyright 2004 by Jan")},
        // One that says what it is otherwise gets no sign either.
        {Notes("", "Copyright © 2003-2022 Jakub"), "Copyright © 2003-2022 Jakub", Notes("", "Copyright © 2003-2022 Jakub")},
        {Notes("", "COPYRIGHT 1999 X"), "COPYRIGHT 1999 X", Notes("", "COPYRIGHT 1999 X")},
        {Notes("", "(c) 2001 Y"), "(c) 2001 Y", Notes("", "(c) 2001 Y")},
        {Notes("Две\nстроки", "© 2010 Ф.", "webpbn.com #1", "CC-BY-3.0"),
         "Две\nстроки\n© 2010 Ф.\nКаталог: webpbn.com #1\nЛицензия: CC-BY-3.0",
         Notes("Две\nстроки", "© 2010 Ф.", "webpbn.com #1", "CC-BY-3.0")},
        {Notes("", "", "", "CC0-1.0"), "Лицензия: CC0-1.0", Notes("", "", "", "CC0-1.0")},
        // Notes already in the description join the given ones in their order, each kind once.
        {Notes("Текст\nЛицензия: MIT\nКаталог: 7", "2026"), "Текст\n© 2026\nКаталог: 7\nЛицензия: MIT",
         Notes("Текст", "© 2026", "7", "MIT")},
        // Lines like notes are the description's when something that is none comes after them.
        {Notes("Каталог: 7\nи всё", ""), "Каталог: 7\nи всё", Notes("Каталог: 7\nи всё", "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Description);
        const std::string description = DescriptionWithNotes(c.Given);
        EXPECT_EQ(description, c.Description);
        const TPuzzleTexts back = TextsWithNotes("Имя", "Автор", description);
        EXPECT_EQ(back.Title, "Имя");
        EXPECT_EQ(back.Author, "Автор");
        EXPECT_EQ(back.Description, c.Back.Description);
        EXPECT_EQ(back.Copyright, c.Back.Copyright);
        EXPECT_EQ(back.Catalogue, c.Back.Catalogue);
        EXPECT_EQ(back.License, c.Back.License);
        EXPECT_EQ(DescriptionWithNotes(back), description);
    }
    // A description written on Windows.
    const TPuzzleTexts windows = TextsWithNotes("", "", "Текст\r\n© 2026\r\nЛицензия: MIT");
    EXPECT_EQ(windows.Description, "Текст");
    EXPECT_EQ(windows.Copyright, "© 2026");
    EXPECT_EQ(windows.License, "MIT");
}

// A file of a public puzzle database, its copyright with an HTML sign.
const char* const DatabaseFile = "catalogue \"webpbn.com #1\"\n"
                                 "title \"Demo &quot;Puzzle&quot;\"\n"
                                 "by \"Jan\"\n"
                                 "copyright \"&copy; Copyright 2004 by Jan\"\n"
                                 "license CC-BY-3.0\n"
                                 "description \"Первая&#10;вторая\"\n"
                                 "width 2\nheight 1\nrows\n1\ncolumns\n1\n0\ngoal 10\n";

TEST(PuzzleTextNotes, NonThroughTheGamesFileAndBackKeepsEveryText) {
    TPuzzleState editor = EditorStartupState();
    ImportExchangePuzzle(editor, ReadNonPuzzle(DatabaseFile, "1.non"), {});
    EXPECT_EQ(editor.GameName, "Demo \"Puzzle\"");
    EXPECT_EQ(editor.GameDescription,
              "Первая\nвторая\n© Copyright 2004 by Jan\nКаталог: webpbn.com #1\nЛицензия: CC-BY-3.0");

    // Saved as the game's puzzle and opened again, then exported.
    TPuzzleState game = StartupState();
    ReadPuzzleImage(game, WritePuzzleImage(editor, std::nullopt), "1.cwg");
    const std::string non = WriteExchangeText(*ExchangeFormatNamed("non"), game, "1.cwg");
    EXPECT_EQ(non, "catalogue \"webpbn.com #1\"\n"
                   "title \"Demo &quot;Puzzle&quot;\"\n"
                   "by \"Jan\"\n"
                   "copyright \"© Copyright 2004 by Jan\"\n"
                   "license CC-BY-3.0\n"
                   "description \"Первая&#10;вторая\"\n"
                   "width 2\nheight 1\n\nrows\n1\n\ncolumns\n1\n0\n\ngoal \"10\"\n");

    // XML: the copyright in its own element, the notes it has no place for in the description.
    const std::string xml = WriteExchangeText(*ExchangeFormatNamed("xml"), game, "1.cwg");
    EXPECT_NE(xml.find("<copyright>© Copyright 2004 by Jan</copyright>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<description>Первая\nвторая\nКаталог: webpbn.com #1\nЛицензия: CC-BY-3.0</description>"),
              std::string::npos)
        << xml;
    TPuzzleState fromXml = EditorStartupState();
    ImportExchangePuzzle(fromXml, ReadXmlPuzzles(xml, "1.xml", PaletteOf(fromXml.CellColours)).at(0), {});
    EXPECT_EQ(fromXml.GameDescription, editor.GameDescription);
}

TEST(XmlWriting, TextsWithoutControlCharactersXmlCannotHold) {
    TExchangePuzzle puzzle;
    puzzle.Texts.Title = std::string("a\x01") + "b\x1f" + "c";
    puzzle.Texts.Description = "x\ty\nz";
    puzzle.Picture = cross::test::BoardFromText({"#"});
    puzzle.Clues = CluesOfPicture(*puzzle.Picture);
    const std::string xml = WriteXmlPuzzle(puzzle, DefaultCellColours());
    EXPECT_NE(xml.find("<title>a b c</title>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<description>x\ty\nz</description>"), std::string::npos) << xml;
    EXPECT_EQ(ReadXmlPuzzles(xml, "c.xml", PaletteOf(DefaultCellColours())).at(0).Texts.Title, "a b c");
}

} // namespace
