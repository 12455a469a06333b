// Every starter puzzle written in each open format that can hold it and imported again: the same
// picture, clues, kind and texts, the notes of its description (copyright, catalogue, licence) too; and from its clues alone, the same picture found by the solver.

#include "CrossError.h"
#include "ExchangeFormats.h"
#include "GameStart.h"
#include "PaletteMatch.h"
#include "PictureImport.h"
#include "PuzzleLoad.h"
#include "PuzzleSolver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace cross;
namespace fs = std::filesystem;

std::vector<fs::path> StarterFiles() {
    std::vector<fs::path> files;
    std::ifstream manifest(JAPCROSS_LIBRARY_MANIFEST);
    for (std::string name; std::getline(manifest, name);)
        if (!name.empty())
            files.push_back(fs::path(JAPCROSS_LIBRARY_GAMES) / name);
    return files;
}

// The editor the puzzle is imported into: the window after start-up, with the palette the puzzle
// was drawn with (its colours then land on their own palette colours).
TPuzzleState EditorWithPaletteOf(const TPuzzleState& game) {
    TPuzzleState editor = EditorStartupState();
    editor.CellColours = game.CellColours;
    return editor;
}

void ExpectSamePuzzle(const TPuzzleState& imported, const TPuzzleState& game, const std::string& what) {
    EXPECT_TRUE(imported.Editor) << what;
    EXPECT_EQ(imported.Coloured, game.Coloured) << what;
    EXPECT_EQ(imported.WorkBoard, game.PictureBoard) << what;
    const TPuzzleClues importedClues = CluesOfState(imported), gameClues = CluesOfState(game);
    EXPECT_EQ(importedClues.Columns, gameClues.Columns) << what;
    EXPECT_EQ(importedClues.Rows, gameClues.Rows) << what;
    EXPECT_EQ(imported.GameName, game.GameName) << what;
    EXPECT_EQ(imported.GameAuthor, game.GameAuthor) << what;
    EXPECT_EQ(imported.GameDescription, game.GameDescription) << what;
}

TEST(StarterRoundTrip, EveryStarterThroughEveryFormatThatHoldsIt) {
    const std::vector<fs::path> files = StarterFiles();
    ASSERT_FALSE(files.empty()) << "no starter library in " << JAPCROSS_LIBRARY_MANIFEST;
    int coloured = 0, throughNon = 0, colouredThroughNon = 0;
    for (const fs::path& file : files) {
        TPuzzleState game = StartupState();
        LoadPuzzleFromFile(game, file.string(), TLoadStart::NewGame);
        coloured += game.Coloured;
        // The notes a file of an open format brings ride in the description and come back out.
        game.GameDescription = "Из общего собрания\n© 2026 Автор\nКаталог: №" + std::to_string(coloured) +
                               "\nЛицензия: CC-BY-4.0";
        for (const TExchangeFormat& format : ExchangeFormats()) {
            const std::string what = file.filename().string() + " as " + format.Name;
            if (game.Coloured && !format.HoldsColour) {
                EXPECT_THROW(WriteExchangeText(format, game, "round"), CrossError) << what;
                continue;
            }
            throughNon += std::string(format.Name) == "non";
            colouredThroughNon += game.Coloured && std::string(format.Name) == "non";
            const std::string text = WriteExchangeText(format, game, "round");
            const TExchangePuzzle puzzle = format.Read(text, "round" + std::string(format.Kind.Extension),
                                                       PaletteOf(game.CellColours));
            TPuzzleState editor = EditorWithPaletteOf(game);
            EXPECT_EQ(ImportExchangePuzzle(editor, puzzle, {}), TImportOutcome::Picture) << what;
            ExpectSamePuzzle(editor, game, what);

            // The same file without its picture: the starters have one solution each.
            TExchangePuzzle cluesOnly = puzzle;
            cluesOnly.Picture.reset();
            const TExchangePuzzle reread = format.Read(format.Write(cluesOnly, game.CellColours), "clues",
                                                       PaletteOf(game.CellColours));
            ASSERT_FALSE(reread.Picture.has_value()) << what;
            TPuzzleState solved = EditorWithPaletteOf(game);
            EXPECT_EQ(ImportExchangePuzzle(solved, reread, {}), TImportOutcome::Unique) << what;
            ExpectSamePuzzle(solved, game, what + ", clues only");
        }
    }
    // The library has puzzles of both kinds, so both paths ran.
    EXPECT_GT(coloured, 0);
    EXPECT_GT(throughNon, 0);
    EXPECT_GT(colouredThroughNon, 0);
}

} // namespace
