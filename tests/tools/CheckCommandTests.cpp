// japcross-tool check, run as a program: one verdict per file and the exit code, on files the test
// writes and on the starter library the build makes.

#include "BoardText.h"
#include "ClueDerivation.h"
#include "ModelTestHelpers.h"
#include "HardPicture.h"
#include "PuzzleFile.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using namespace cross;
using namespace crosstest;
using cross::test::BoardFromText;
namespace fs = std::filesystem;

struct TToolRun {
    int ExitCode = -1;
    std::vector<std::string> Lines;
    std::vector<std::string> ErrorLines; // standard error, when asked for
};

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// options go before the files; errors: where standard error goes (empty: inherited).
TToolRun Check(const std::vector<fs::path>& files, const std::vector<std::string>& options = {},
               const fs::path& errors = {}) {
    std::string command = Quoted(JAPCROSS_TOOL) + " check";
    for (const std::string& option : options)
        command.append(" ").append(Quoted(option));
    for (const fs::path& file : files)
        command.append(" ").append(Quoted(file.string()));
    if (!errors.empty())
        command += " 2>" + Quoted(errors.string());
    TToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::string out;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Lines = LinesOf(out);
    if (!errors.empty()) {
        std::ifstream in(errors);
        run.ErrorLines = LinesOf(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    return run;
}

// A puzzle file as the editor saves the picture.
std::string PuzzleImage(const std::vector<std::string>& rows) {
    TPuzzleState state;
    state.SetClueDepth(1);
    state.ResizeBoard(std::int32_t(rows[0].size()), std::int32_t(rows.size()));
    state.Editor = true;
    state.WorkMode = ModeEditor;
    state.WorkBoard.Assign(BoardFromText(rows));
    DeriveClues(state);
    return WritePuzzleImage(state, std::nullopt);
}

class CheckCommand : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "japcross-check-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
    }
    void TearDown() override { fs::remove_all(Dir); }

    fs::path Write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(Dir / name, std::ios::binary);
        out << bytes;
        return Dir / name;
    }

    fs::path Dir;
};

TEST_F(CheckCommand, PrintsOneVerdictPerFileAndFailsUnlessAllAreUnique) {
    const fs::path logical = Write("logical.cwg", PuzzleImage({"##.", "#..", "..."}));
    const fs::path search = Write("search.cwg", PuzzleImage({"#..#", ".##.", "....", "...."}));
    const fs::path several = Write("several.cwg", PuzzleImage({"#.", ".#"}));
    const fs::path damaged = Write("damaged.cwg", std::string("\x12\x00\x00\x00\xff\xff\xff\x7f", 8));

    const TToolRun unique = Check({logical, search});
    EXPECT_EQ(unique.ExitCode, 0);
    EXPECT_EQ(unique.Lines, (std::vector<std::string>{logical.string() + ": единственное решение, решается логически; трудность Легко (оценка 0: логика линий)",
                                                      search.string() + ": единственное решение, нужен перебор; трудность Средне (оценка 1: пробы клеток, проб 1)"}));

    const TToolRun mixed = Check({several, damaged, logical});
    EXPECT_EQ(mixed.ExitCode, 1);
    ASSERT_EQ(mixed.Lines.size(), 3u);
    EXPECT_EQ(mixed.Lines[0], several.string() + ": несколько решений");
    EXPECT_EQ(mixed.Lines[1].rfind(damaged.string() + ": ошибка: ", 0), 0u) << mixed.Lines[1];
    EXPECT_EQ(mixed.Lines[2], logical.string() + ": единственное решение, решается логически; трудность Легко (оценка 0: логика линий)");
}

TEST_F(CheckCommand, UniquePuzzlesGetTheSolversDifficulty) {
    const fs::path probed = Write("probed.cwg", PuzzleImage({"..#..#", ".#.#..", "##..#.", "#..#.#", ".#.#..", ".....#"}));
    const fs::path search =
        Write("search.cwg", PuzzleImage({"#.#.#.....", ".#..##.###", "......##.#", ".##.......", "....#.##..",
                                         "...##.....", "##.###....", ".#....#.##", "#...##....", ".###.#.#.."}));
    const TToolRun run = Check({probed, search});
    EXPECT_EQ(run.ExitCode, 0);
    ASSERT_EQ(run.Lines.size(), 2u);
    EXPECT_EQ(run.Lines[0], probed.string() + ": единственное решение, нужен перебор; трудность Сложно (оценка 6: пробы "
                                              "клеток, проб 6)");
    const std::string searchStart = search.string() + ": единственное решение, нужен перебор; трудность Невыполнимо (оценка 10";
    EXPECT_EQ(run.Lines[1].rfind(searchStart, 0), 0u) << run.Lines[1];
    EXPECT_NE(run.Lines[1].find(": перебор, ветвей "), std::string::npos) << run.Lines[1];
}

// A solution file (.jcw) of a picture whose check is long.
std::string HardSolutionImage(int side, unsigned seed) { return cross::test::SolutionFileBytes(cross::test::HardPicture(side, seed)); }

TEST_F(CheckCommand, ChecksTheCluesOfOpenFormatFiles) {
    const fs::path unique = Write("corner.non", "width 2\nheight 2\nrows\n2\n1\ncolumns\n2\n1\n");
    const fs::path several = Write("diagonal.xml", "<puzzleset><puzzle><clues type=\"rows\"><line><count>1</count></line>"
                                                   "<line><count>1</count></line></clues><clues type=\"columns\"><line>"
                                                   "<count>1</count></line><line><count>1</count></line></clues></puzzle>"
                                                   "</puzzleset>");
    const fs::path damaged = Write("damaged.non", "width 2\nheight 1\nrows\n3\ncolumns\n1\n0\n");
    const TToolRun run = Check({unique, several, damaged});
    EXPECT_EQ(run.Lines, (std::vector<std::string>{
                             unique.string() + ": единственное решение, решается логически; трудность Легко (оценка 0: логика линий)",
                             several.string() + ": несколько решений",
                             damaged.string() + ": ошибка: Файл «damaged.non», строка 4: в подсказке строки 1 больше "
                                                "клеток, чем 2: она не помещается."}));
    EXPECT_EQ(run.ExitCode, 1);
}

TEST_F(CheckCommand, ChecksEachPuzzleOfASetNamedByItsPlaceAndTitle) {
    const fs::path set = Write("set.xml", "<puzzleset>"
                                          "<puzzle><title>Угол</title><solution><image>|XX||X.|</image></solution></puzzle>"
                                          "<puzzle><solution><image>|X.||.X|</image></solution></puzzle>"
                                          "<puzzle><title>Точка</title><solution><image>|X|</image></solution></puzzle>"
                                          "</puzzleset>");
    const TToolRun run = Check({set});
    const std::string easy = "; трудность Легко (оценка 0: логика линий)";
    EXPECT_EQ(run.Lines, (std::vector<std::string>{set.string() + ", кроссворд 1 «Угол»: единственное решение, решается логически" + easy,
                                                   set.string() + ", кроссворд 2: несколько решений",
                                                   set.string() + ", кроссворд 3 «Точка»: единственное решение, решается логически" + easy}));
    EXPECT_EQ(run.ExitCode, 1);
}

TEST_F(CheckCommand, TimeoutEndsEachFileUndecidedWithExitCodeThree) {
    // Far more than a second's work.
    const fs::path hard = Write("hard.jcw", HardSolutionImage(200, 31));
    const fs::path logical = Write("logical.cwg", PuzzleImage({"##.", "#..", "..."}));
    const fs::path several = Write("several.cwg", PuzzleImage({"#.", ".#"}));
    const fs::path damaged = Write("damaged.cwg", std::string("\x12\x00\x00\x00\xff\xff\xff\x7f", 8));

    const TToolRun undecided = Check({hard, logical}, {"--timeout", "1"});
    EXPECT_EQ(undecided.ExitCode, 3);
    EXPECT_EQ(undecided.Lines, (std::vector<std::string>{hard.string() + ": не решено за 1 с",
                                                         logical.string() + ": единственное решение, решается логически; трудность Легко (оценка 0: логика линий)"}));
    // The seconds are written as given.
    EXPECT_EQ(Check({hard}, {"--timeout", "0.5"}).Lines, std::vector<std::string>{hard.string() + ": не решено за 0.5 с"});
    // A file that fails outright, or one known to be ambiguous, outranks an undecided one.
    EXPECT_EQ(Check({hard, damaged}, {"--timeout", "0.5"}).ExitCode, 1);
    EXPECT_EQ(Check({several, hard}, {"--timeout", "0.5"}).ExitCode, 1);
    // A timeout that is not a positive number is a wrong command line.
    for (const char* wrong : {"0", "-1", "soon", "5s"})
        EXPECT_EQ(Check({logical}, {"--timeout", wrong}).ExitCode, 2) << wrong;
    EXPECT_EQ(Check({logical}, {"--timeout"}).ExitCode, 2);
}

TEST_F(CheckCommand, ProgressGoesToStandardErrorAFewLinesASecond) {
    const fs::path hard = Write("hard.jcw", HardSolutionImage(200, 32));
    const TToolRun run = Check({hard}, {"--progress", "--timeout", "2"}, Dir / "errors.txt");
    EXPECT_EQ(run.ExitCode, 3);
    EXPECT_EQ(run.Lines, std::vector<std::string>{hard.string() + ": не решено за 2 с"});
    // Four a second at most: no more than nine in two seconds (and at least one).
    ASSERT_FALSE(run.ErrorLines.empty());
    EXPECT_LE(run.ErrorLines.size(), 9u);
    for (const std::string& line : run.ErrorLines) {
        EXPECT_EQ(line.rfind(hard.string() + ": ", 0), 0u) << line;
        EXPECT_NE(line.find(" из 40000 клеток"), std::string::npos) << line;
    }
    // Without --progress, standard error stays empty.
    EXPECT_TRUE(Check({hard}, {"--timeout", "0.5"}, Dir / "quiet.txt").ErrorLines.empty());
}

TEST(StarterLibrary, EveryPuzzleHasExactlyOneSolution) {
    std::vector<fs::path> files;
    std::ifstream manifest(JAPCROSS_LIBRARY_MANIFEST);
    for (std::string name; std::getline(manifest, name);)
        if (!name.empty())
            files.push_back(fs::path(JAPCROSS_LIBRARY_GAMES) / name);
    ASSERT_FALSE(files.empty()) << "no starter library in " << JAPCROSS_LIBRARY_MANIFEST;
    const TToolRun run = Check(files);
    ASSERT_EQ(run.Lines.size(), files.size());
    for (const std::string& line : run.Lines)
        EXPECT_NE(line.find(": единственное решение"), std::string::npos) << line;
    EXPECT_EQ(run.ExitCode, 0);
}

} // namespace
