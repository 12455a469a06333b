// The starter library as built: every file loads, fits its difficulty, is what the editor saves, and
// the set covers what a new player needs. And japcross-tool library on sources with mistakes.

#include "CellCodes.h"
#include "FileKinds.h"
#include "GameStart.h"
#include "PuzzleFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/wait.h>

namespace {

using namespace cross;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> ManifestNames() {
    std::vector<std::string> names;
    std::ifstream in(JAPCROSS_LIBRARY_MANIFEST);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            names.push_back(line);
    return names;
}

// The window after start-up, switched into the editor, as it is when the user opens a puzzle there.
TPuzzleState EditorState(bool coloured) {
    TPuzzleState state = EditorStartupState();
    state.Coloured = coloured;
    return state;
}

struct TAreaRange {
    std::int64_t Lowest;
    std::int64_t Highest;
};
// By difficulty: the board areas it stands for.
constexpr TAreaRange kAreaRanges[DifficultyCount] = {{1, 225}, {226, 625}, {626, 1225}, {1226, 500 * 500}};

struct TStarter {
    std::string File;
    bool Coloured = false;
    TPuzzleState State;
};

class StarterLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const std::string& name : ManifestNames()) {
            const fs::path path = fs::path(JAPCROSS_LIBRARY_GAMES) / name;
            TStarter starter;
            starter.File = name;
            starter.Coloured = path.extension() == FileKinds[1].Extension;
            starter.State = EditorState(starter.Coloured);
            try {
                ReadPuzzleImage(starter.State, ReadAll(path), path.string());
            } catch (const std::exception& error) {
                LoadErrors[name] = error.what();
            }
            Starters.push_back(std::move(starter));
        }
    }
    static inline std::vector<TStarter> Starters;
    static inline std::map<std::string, std::string> LoadErrors;
};

TEST_F(StarterLibrary, EverySourceIsBuiltIntoOnePuzzleFile) {
    std::size_t sources = 0;
    for (const auto& entry : fs::directory_iterator(JAPCROSS_LIBRARY_SOURCES_DIR))
        if (entry.path().extension() == ".txt" && entry.path().filename() != "CMakeLists.txt")
            ++sources;
    const std::vector<std::string> names = ManifestNames();
    EXPECT_EQ(names.size(), sources);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const std::string& name : names) {
        const std::string extension = fs::path(name).extension().string();
        EXPECT_TRUE(extension == FileKinds[0].Extension || extension == FileKinds[1].Extension) << name;
        EXPECT_TRUE(fs::is_regular_file(fs::path(JAPCROSS_LIBRARY_GAMES) / name)) << name;
    }
}

TEST_F(StarterLibrary, EveryFileLoadsWithItsTextsAndTheDifficultyOfItsArea) {
    ASSERT_FALSE(Starters.empty());
    for (const TStarter& starter : Starters) {
        SCOPED_TRACE(starter.File);
        ASSERT_EQ(LoadErrors.count(starter.File), 0u) << LoadErrors[starter.File];
        const TPuzzleState& state = starter.State;
        const std::int64_t area = std::int64_t(state.BoardWidth()) * state.BoardHeight();
        ASSERT_GE(state.Difficulty, 0);
        ASSERT_LT(state.Difficulty, DifficultyCount);
        EXPECT_GE(area, kAreaRanges[state.Difficulty].Lowest);
        EXPECT_LE(area, kAreaRanges[state.Difficulty].Highest);
        EXPECT_EQ(state.Difficulty, DifficultyFromArea(state.BoardWidth(), state.BoardHeight()));
        EXPECT_LE(state.BoardWidth(), 45);
        EXPECT_LE(state.BoardHeight(), 45);
        EXPECT_EQ(state.WorkBoard.Width(), state.BoardWidth());
        EXPECT_EQ(state.WorkBoard.Height(), state.BoardHeight());
        EXPECT_FALSE(state.GameName.empty());
        EXPECT_FALSE(state.GameAuthor.empty());
        EXPECT_FALSE(state.GameDescription.empty());
        // The browser lists a file by its name: the name is the puzzle's.
        EXPECT_EQ(fs::path(starter.File).stem().string(), state.GameName);
    }
}

TEST_F(StarterLibrary, CellsAreThoseOfTheKindAndEveryPictureHasInk) {
    for (const TStarter& starter : Starters) {
        SCOPED_TRACE(starter.File);
        std::set<int> codes;
        for (const std::uint8_t code : starter.State.WorkBoard.Cells())
            codes.insert(code);
        EXPECT_TRUE(codes.count(0)) << "no empty cell";
        if (starter.Coloured) {
            for (const int code : codes)
                EXPECT_TRUE(code == 0 || (code >= CellColour1 && code <= CellColour8)) << "code " << code;
            EXPECT_GE(codes.size(), 3u) << "a coloured puzzle of fewer than two colours";
        } else {
            EXPECT_EQ(codes, (std::set<int>{CellUnmarked, CellFilled}));
        }
    }
}

TEST_F(StarterLibrary, EveryFileIsWhatTheEditorSavesForIt) {
    for (const TStarter& starter : Starters) {
        SCOPED_TRACE(starter.File);
        const std::string file = ReadAll(fs::path(JAPCROSS_LIBRARY_GAMES) / starter.File);
        EXPECT_EQ(WritePuzzleImage(starter.State, std::nullopt), file);
        EXPECT_EQ(starter.State.GridFontName, "Arial");
        EXPECT_EQ(starter.State.GridFontSize, 12);
        EXPECT_EQ(starter.State.CellSize, 20);
    }
}

TEST_F(StarterLibrary, CoversEveryDifficultyOfOrdinaryPuzzlesAndThreeOfColouredOnes) {
    std::map<bool, std::map<int, int>> counts; // kind -> difficulty -> puzzles
    for (const TStarter& starter : Starters)
        ++counts[starter.Coloured][starter.State.Difficulty];
    int ordinary = 0;
    int coloured = 0;
    for (const auto& [difficulty, count] : counts[false])
        ordinary += count;
    for (const auto& [difficulty, count] : counts[true])
        coloured += count;
    EXPECT_GE(ordinary, 12);
    EXPECT_GE(coloured, 6);
    EXPECT_EQ(counts[false].size(), 4u);
    EXPECT_GE(counts[true].size(), 3u);
    EXPECT_GE(ordinary + coloured, 20);
}

TEST_F(StarterLibrary, PalettesDifferFromTheDefaultsWhereTheyColourThePicture) {
    const std::array<TColor, 12> defaults = TPuzzleState().CellColours;
    int ownPalettes = 0;
    for (const TStarter& starter : Starters) {
        if (!starter.Coloured)
            continue;
        EXPECT_EQ(std::vector(starter.State.CellColours.begin(), starter.State.CellColours.begin() + 4),
                  std::vector(defaults.begin(), defaults.begin() + 4))
            << starter.File;
        ownPalettes += starter.State.CellColours != defaults;
    }
    EXPECT_GT(ownPalettes, 0);
}

// japcross-tool library on sources written by the test.
class LibrarySources : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "japcross-library-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
        Out = Dir / "games";
    }
    void TearDown() override { fs::remove_all(Dir); }

    fs::path Source(const std::string& name, const std::string& text) const {
        std::ofstream(Dir / name, std::ios::binary) << text;
        return Dir / name;
    }

    // Exit code; the tool's error output in Err.
    int Run(const std::vector<fs::path>& sources) {
        std::string command = std::string("'") + JAPCROSS_TOOL + "' library -o '" + Out.string() + "' --manifest '" +
                              (Dir / "list").string() + "'";
        for (const fs::path& source : sources)
            command += " '" + source.string() + "'";
        command += " >'" + (Dir / "stdout").string() + "' 2>'" + (Dir / "stderr").string() + "'";
        const int status = std::system(command.c_str());
        Err = ReadAll(Dir / "stderr");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path Dir;
    fs::path Out;
    std::string Err;
};

const std::string kHeader = "name: Стрелка\nauthor: Мы\ndescription: Проба\nkind: ordinary\ndifficulty: Легко\n";

TEST_F(LibrarySources, AGoodSourceBecomesTheEditorsFileWithItsTextsAndPalette) {
    const fs::path source = Source("arrow.txt", "; a comment\nname: Стрелка\nauthor: Мы\ndescription: Вверх\n"
                                                "kind: coloured\ndifficulty: Легко\npalette: #102030 #A0B0C0\n"
                                                "picture:\n.1.\n121\n.2.\n\n");
    ASSERT_EQ(Run({source}), 0) << Err;
    EXPECT_EQ(ReadAll(Dir / "list"), "Стрелка.ccw\n");
    TPuzzleState state = EditorState(true);
    ReadPuzzleImage(state, ReadAll(Out / "Стрелка.ccw"), "Стрелка.ccw");
    EXPECT_EQ(state.BoardWidth(), 3);
    EXPECT_EQ(state.BoardHeight(), 3);
    EXPECT_EQ(state.WorkBoard.Cells(), (std::vector<std::uint8_t>{0, 4, 0, 4, 5, 4, 0, 5, 0}));
    EXPECT_EQ(state.GameDescription, "Вверх");
    EXPECT_EQ(state.CellColours[4], MakeColor(0x10, 0x20, 0x30));
    EXPECT_EQ(state.CellColours[5], MakeColor(0xA0, 0xB0, 0xC0));
    EXPECT_EQ(state.CellColours[6], TPuzzleState().CellColours[6]);
}

TEST_F(LibrarySources, AMistakeStopsTheBuildNamingTheFileAndWritesNothing) {
    struct TCase {
        const char* What;
        std::string Text;
        const char* Says;
    };
    const TCase cases[] = {
        {"ragged rows", kHeader + "picture:\n##.\n#.\n", "строка 8"},
        {"colour cell in an ordinary puzzle", kHeader + "picture:\n#1\n", "столбце 2"},
        {"filled cell in a coloured puzzle",
         "name: А\nauthor: Б\ndescription: В\nkind: coloured\ndifficulty: Легко\npalette: #000000\npicture:\n1#\n",
         "столбце 2"},
        {"colour missing from the palette",
         "name: А\nauthor: Б\ndescription: В\nkind: coloured\ndifficulty: Легко\npalette: #000000\npicture:\n12\n",
         "цвет 2"},
        {"difficulty of another area", "name: А\nauthor: Б\ndescription: В\nkind: ordinary\ndifficulty: Средне\npicture:\n#.\n",
         "Легко"},
        {"no author", "name: А\ndescription: В\nkind: ordinary\ndifficulty: Легко\npicture:\n#.\n", "author"},
        {"unknown key", kHeader + "colour: red\npicture:\n#.\n", "colour"},
        {"repeated key", kHeader + "name: Снова\npicture:\n#.\n", "name"},
        {"name that is no file name", "name: а/б\nauthor: Б\ndescription: В\nkind: ordinary\ndifficulty: Легко\npicture:\n#\n",
         "имя файла"},
        {"text outside Windows-1251", "name: А\nauthor: Б ☺\ndescription: В\nkind: ordinary\ndifficulty: Легко\npicture:\n#\n",
         "1251"},
        {"empty picture", kHeader + "picture:\n..\n", "закрашенной"},
        {"no picture", kHeader, "picture"},
        {"palette in an ordinary puzzle", kHeader + "palette: #000000\npicture:\n#\n", "палитра"},
        {"bad colour", "name: А\nauthor: Б\ndescription: В\nkind: coloured\ndifficulty: Легко\npalette: red\npicture:\n1\n",
         "#RRGGBB"},
        {"side above 500", kHeader + "picture:\n" + std::string(501, '#') + "\n", "500"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const fs::path good = Source("good.txt", kHeader + "picture:\n#.\n");
        const fs::path bad = Source("bad.txt", c.Text);
        EXPECT_EQ(Run({good, bad}), 1);
        EXPECT_NE(Err.find(bad.string()), std::string::npos) << Err;
        EXPECT_NE(Err.find(c.Says), std::string::npos) << Err;
        EXPECT_FALSE(fs::exists(Out)) << "a file was written";
    }
}

TEST_F(LibrarySources, TwoPuzzlesOfOneNameAreRefused) {
    const fs::path first = Source("one.txt", kHeader + "picture:\n#.\n");
    const fs::path second = Source("two.txt", kHeader + "picture:\n.#\n");
    EXPECT_EQ(Run({first, second}), 1);
    EXPECT_NE(Err.find("Стрелка.cwg"), std::string::npos) << Err;
    EXPECT_FALSE(fs::exists(Out));
}

} // namespace
