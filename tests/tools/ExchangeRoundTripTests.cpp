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

#include <algorithm>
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
                                                       PaletteOf(game.CellColours)).at(0);
            TPuzzleState editor = EditorWithPaletteOf(game);
            EXPECT_EQ(ImportExchangePuzzle(editor, puzzle, {}), TImportOutcome::Picture) << what;
            ExpectSamePuzzle(editor, game, what);

            // The same file without its picture: the starters have one solution each.
            TExchangePuzzle cluesOnly = puzzle;
            cluesOnly.Picture.reset();
            const TExchangePuzzle reread = format.Read(format.Write(cluesOnly, game.CellColours), "clues",
                                                       PaletteOf(game.CellColours)).at(0);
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

// The puzzle element of a document the writer wrote.
std::string PuzzleElement(const std::string& document) {
    const std::size_t start = document.find("<puzzle ");
    const std::size_t end = document.rfind("</puzzle>");
    if (start == std::string::npos || end == std::string::npos)
        return {};
    return document.substr(start, end + 9 - start);
}

TEST(StarterRoundTrip, EveryStarterInOneSetReadsBackInOrder) {
    // One set of every starter, as an archive would gather them. A set is read on one palette: each
    // starter's colours are written as the game's own, where its codes read back.
    const TExchangeFormat& xml = *ExchangeFormatNamed("xml");
    std::vector<TPuzzleState> games;
    std::string set = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<puzzleset>\n";
    for (const fs::path& file : StarterFiles()) {
        TPuzzleState game = StartupState();
        LoadPuzzleFromFile(game, file.string(), TLoadStart::NewGame);
        game.CellColours = StartupState().CellColours;
        const std::string element = PuzzleElement(WriteExchangeText(xml, game, file.filename().string()));
        ASSERT_FALSE(element.empty()) << file;
        set += element + "\n";
        games.push_back(std::move(game));
    }
    set += "</puzzleset>\n";
    ASSERT_GT(games.size(), 1u);
    EXPECT_TRUE(std::any_of(games.begin(), games.end(), [](const TPuzzleState& game) { return game.Coloured; }));
    const std::vector<TExchangePuzzle> puzzles = xml.Read(set, "starters.xml", PaletteOf(StartupState().CellColours));
    ASSERT_EQ(puzzles.size(), games.size());
    for (std::size_t i = 0; i < games.size(); ++i) {
        TPuzzleState editor = EditorWithPaletteOf(games[i]);
        EXPECT_EQ(ImportExchangePuzzle(editor, puzzles[i], {}), TImportOutcome::Picture) << i;
        ExpectSamePuzzle(editor, games[i], "puzzle " + std::to_string(i + 1) + " of the set");
    }
}

} // namespace
