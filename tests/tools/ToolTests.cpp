// japcross-tool run as a program: the JSON it prints for the files the game writes, the files its
// conversion writes, and how it fails.

#include "BoardText.h"
#include "ClueDerivation.h"
#include "NonFormat.h"
#include "PaletteMatch.h"
#include "PictureImport.h"
#include "XmlPuzzleFormat.h"
#include "GameStart.h"
#include "ModelTestHelpers.h"
#include "PuzzleFile.h"
#include "PuzzleLoad.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using namespace cross;
using namespace crosstest;
using cross::test::BoardFromText;
using cross::test::SolutionFileBytes;
using nlohmann::json;
namespace fs = std::filesystem;

struct TRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

class Tool : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "japcross-tool-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
        Out = Dir / "out";
        fs::create_directory(Out);
        fs::create_directory(Dir / "run");
    }
    void TearDown() override { fs::remove_all(Dir); }

    fs::path PathOf(const std::string& name) const { return Dir / name; }

    void Write(const fs::path& path, const std::string& bytes) const {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        ASSERT_TRUE(out.good()) << path;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::set<std::string> Listing(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Runs the tool with args; its standard output and error are caught in files.
    TRun Run(const std::vector<std::string>& args) const {
        const std::string outFile = (Dir / "run" / "stdout").string();
        const std::string errFile = (Dir / "run" / "stderr").string();
        std::vector<std::string> words{JAPCROSS_TOOL};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        TRun run;
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << argv[0];
            return run;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.Out = Read(outFile);
        run.Err = Read(errFile);
        return run;
    }

    json Info(const fs::path& file) const {
        const TRun run = Run({"info", file.string()});
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        EXPECT_EQ(run.Err, "");
        return json::parse(run.Out);
    }

    fs::path Dir;
    fs::path Out;
};

std::string SolutionFile(const std::vector<std::string>& rows) { return SolutionFileBytes(BoardFromText(rows)); }

// The window after start-up, switched into the editor: the working space of batch conversion.
TPuzzleState WindowEditor() { return EditorStartupState(); }

// What the game's batch conversion writes for one solution file.
std::string GameConversion(const std::string& solution, const std::string& title) {
    TPuzzleState state = WindowEditor();
    ReadSolutionImage(state, solution, "source.jcw");
    state.GameName = title;
    return WritePuzzleImage(state, std::nullopt);
}

json Rows(const std::string& text) { return json::parse(text); }

TEST_F(Tool, InfoOfASavedGameShowsWhatTheGameRestoresInPlay) {
    TPuzzleState saved;
    saved.SetClueDepth(1);
    saved.ResizeBoard(3, 2);
    saved.PictureBoard.Assign(BoardFromText({"#.#", ".##"}));
    DeriveClues(saved);
    saved.RowClues.SetCrossed(0, 1, 1); // the player crossed out the 2 of the second row
    saved.ColumnClues.SetNumber(0, 0, 9); // a stale number, which the game recomputes
    saved.WorkBoard.Assign(BoardFromText({"#x.", "?.."}));
    saved.GameName = "Кот";
    saved.GameAuthor = "Автор";
    saved.GameDescription = "Первый «кот»";
    saved.GridFontName = "Courier New";
    saved.GridFontSize = 14;
    saved.CellSize = 25;
    saved.Difficulty = 2;
    saved.PlayTime = 3725;
    saved.GridColour = 0x010203;
    saved.CellColours[1] = 0x0A0B0C;
    saved.NumberColour = clGreen;
    saved.CellColours[11] = 0x123456;
    saved.WorkMode = ModeSaveGame;
    Write(PathOf("game.scg"), WritePuzzleImage(saved, std::string("MThd\0\0\0\6", 8)));

    const json doc = Info(PathOf("game.scg"));
    EXPECT_EQ(doc["file"], PathOf("game.scg").string());
    EXPECT_EQ(doc["kind"], 2);
    EXPECT_EQ(doc["width"], 3);
    EXPECT_EQ(doc["height"], 2);
    EXPECT_EQ(doc["difficulty"], 2);
    EXPECT_EQ(doc["difficulty_word"], "Сложно");
    EXPECT_EQ(doc["name"], "Кот");
    EXPECT_EQ(doc["author"], "Автор");
    EXPECT_EQ(doc["description"], "Первый «кот»");
    EXPECT_EQ(doc["font"], Rows(R"({"name": "Courier New", "size": 14})"));
    EXPECT_EQ(doc["cell_size"], 25);
    EXPECT_EQ(doc["play_time"], 3725);
    EXPECT_EQ(doc["tune_length"], 8);
    EXPECT_EQ(doc["colours"].size(), 15u);
    EXPECT_EQ(doc["colours"]["background"], 0x010203);
    EXPECT_EQ(doc["colours"]["filled"], 0x0A0B0C);
    EXPECT_EQ(doc["colours"]["numbers"], clGreen);
    EXPECT_EQ(doc["colours"]["separator"], clRed);
    EXPECT_EQ(doc["colours"]["palette8"], 0x123456);
    EXPECT_EQ(doc["picture"], Rows("[[1,0,1],[0,1,1]]"));
    EXPECT_EQ(doc["work_board"], Rows("[[1,2,0],[3,0,0]]"));
    EXPECT_EQ(doc["clue_depth"], 2);
    const auto clue = [](int number, bool crossed) {
        return json{{"number", number}, {"colour", 0}, {"crossed", crossed}};
    };
    EXPECT_EQ(doc["column_clues"], (json{{clue(1, false), clue(1, false), clue(2, false)},
                                         {clue(0, false), clue(0, false), clue(0, false)}}));
    EXPECT_EQ(doc["row_clues"], (json{{clue(1, false), clue(1, false)}, {clue(2, true), clue(0, false)}}));
}

// The same coloured puzzle, as the editor saves it, under each name: the kind follows the extension
// exactly, and only the coloured kinds give their clues a colour.
TEST_F(Tool, InfoTakesTheKindFromTheExactExtension) {
    TPuzzleState puzzle;
    puzzle.SetClueDepth(1);
    puzzle.ResizeBoard(2, 1);
    puzzle.Editor = true;
    puzzle.WorkBoard.Assign(BoardFromText({"13"}));
    const std::string image = WritePuzzleImage(puzzle, std::nullopt);

    struct Case {
        const char* Name;
        json Kind;
        int FirstClueColour;
    };
    for (const Case& c : {Case{"p.cwg", 0, 0}, Case{"p.ccw", 1, 4}, Case{"p.scg", 2, 0}, Case{"p.scc", 3, 4},
                          Case{"p.CCW", nullptr, 0}, Case{"p", nullptr, 0}}) {
        SCOPED_TRACE(c.Name);
        Write(PathOf(c.Name), image);
        const json doc = Info(PathOf(c.Name));
        EXPECT_EQ(doc["kind"], c.Kind);
        EXPECT_EQ(doc["picture"], Rows("[[4,6]]"));
        EXPECT_EQ(doc["work_board"], Rows("[[0,0]]"));
        EXPECT_EQ(doc["play_time"], 0);
        EXPECT_EQ(doc["tune_length"], 0);
        EXPECT_EQ(doc["row_clues"][0][0]["colour"], c.FirstClueColour);
        EXPECT_EQ(doc["row_clues"][0][0]["number"], 1);
        EXPECT_EQ(doc["name"], "");
        EXPECT_EQ(doc["font"]["name"], "Arial");
    }
}

TEST_F(Tool, ConvertWritesWhatTheGamesBatchConversionWrites) {
    const std::string cat = SolutionFile({"#..#", ".##.", "####"});
    const std::string dots = SolutionFile(std::vector<std::string>(20, "#.#.#.#.#.#.#.#.#"));
    const std::string kot = SolutionFile({"##", "#."});
    Write(PathOf("cat.jcw"), cat);
    Write(PathOf("a.b.jcw"), dots);
    Write(PathOf("кот.jcw"), kot);

    const TRun run = Run({"convert", "-o", Out.string(), PathOf("cat.jcw").string(), PathOf("a.b.jcw").string(),
                          PathOf("кот.jcw").string()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out, "записан " + (Out / "cat.cwg").string() + "\nзаписан " + (Out / "a.b.cwg").string() +
                           "\nзаписан " + (Out / "кот.cwg").string() + "\n");
    // Nothing but the targets: no temporary file is left behind.
    EXPECT_EQ(Listing(Out), (std::set<std::string>{"cat.cwg", "a.b.cwg", "кот.cwg"}));
    EXPECT_EQ(Read(Out / "cat.cwg"), GameConversion(cat, "cat"));
    EXPECT_EQ(Read(Out / "a.b.cwg"), GameConversion(dots, "a"));
    EXPECT_EQ(Read(Out / "кот.cwg"), GameConversion(kot, "кот"));

    // The title really is in the file, in Windows-1251.
    std::istringstream in(Read(Out / "кот.cwg"));
    std::string title;
    ASSERT_TRUE(ReadStringChunk(in, ChunkGameName, title));
    EXPECT_EQ(title, "\xEA\xEE\xF2");

    // A new file gets the mode any new file gets, not a temporary file's private one.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(fs::status(Out / "cat.cwg").permissions(), fs::perms(0666 & ~mask));
}

TEST_F(Tool, ConvertSkipsExistingTargetsUnlessToldToReplace) {
    for (const char* name : {"one.jcw", "two.jcw", "three.jcw"})
        Write(PathOf(name), SolutionFile({"#.", ".#"}));
    Write(Out / "two.cwg", "old");
    const std::vector<std::string> sources{PathOf("one.jcw").string(), PathOf("two.jcw").string(),
                                           PathOf("three.jcw").string()};
    std::vector<std::string> args{"convert", "-o", Out.string()};
    args.insert(args.end(), sources.begin(), sources.end());

    const TRun kept = Run(args);
    ASSERT_EQ(kept.ExitCode, 0) << kept.Err;
    EXPECT_EQ(kept.Out, "записан " + (Out / "one.cwg").string() + "\nпропущен " + (Out / "two.cwg").string() +
                            "\nзаписан " + (Out / "three.cwg").string() + "\n");
    EXPECT_EQ(Read(Out / "two.cwg"), "old");
    EXPECT_EQ(Read(Out / "three.cwg"), GameConversion(SolutionFile({"#.", ".#"}), "three"));

    args.insert(args.begin() + 1, "--replace");
    const TRun replaced = Run(args);
    ASSERT_EQ(replaced.ExitCode, 0) << replaced.Err;
    EXPECT_EQ(Read(Out / "two.cwg"), GameConversion(SolutionFile({"#.", ".#"}), "two"));
    EXPECT_EQ(Listing(Out), (std::set<std::string>{"one.cwg", "two.cwg", "three.cwg"}));
}

TEST_F(Tool, ConvertWithRateTakesTheDifficultyFromTheSolverInPlaceOfTheArea) {
    // 40 x 40 is "Невыполнимо" by its area, yet line logic alone solves it.
    Write(PathOf("stripes.jcw"), SolutionFile(std::vector<std::string>(40, std::string(20, '#') + std::string(20, '.'))));
    // Small, so "Легко" by its area, yet it takes six probes.
    Write(PathOf("probed.jcw"), SolutionFile({"..#..#", ".#.#..", "##..#.", "#..#.#", ".#.#..", ".....#"}));
    Write(PathOf("two.jcw"), SolutionFile({"#.", ".#"}));
    const std::vector<std::string> sources{PathOf("stripes.jcw").string(), PathOf("probed.jcw").string(),
                                           PathOf("two.jcw").string()};
    std::vector<std::string> args{"convert", "--replace", "-o", Out.string()};
    args.insert(args.end(), sources.begin(), sources.end());

    const TRun byArea = Run(args);
    ASSERT_EQ(byArea.ExitCode, 0) << byArea.Err;
    EXPECT_EQ(Info(Out / "stripes.cwg")["difficulty_word"], "Невыполнимо");
    EXPECT_EQ(Info(Out / "probed.cwg")["difficulty_word"], "Легко");

    args.insert(args.begin() + 1, "--rate");
    const TRun rated = Run(args);
    ASSERT_EQ(rated.ExitCode, 0) << rated.Err;
    EXPECT_EQ(Info(Out / "stripes.cwg")["difficulty_word"], "Легко");
    EXPECT_EQ(Info(Out / "probed.cwg")["difficulty_word"], "Сложно");
    // Several solutions: nothing to rate, the area's word stays, and the line says so.
    EXPECT_EQ(Info(Out / "two.cwg")["difficulty_word"], "Легко");
    EXPECT_NE(rated.Out.find("записан " + (Out / "probed.cwg").string() + "\n  трудность по решателю: Сложно (оценка "),
              std::string::npos)
        << rated.Out;
    EXPECT_NE(rated.Out.find("записан " + (Out / "two.cwg").string() +
                             "\n  трудность не оценена (нет единственного решения), оставлена Легко\n"),
              std::string::npos)
        << rated.Out;
}

TEST_F(Tool, GenerateWritesTheSameFileForTheSameSeed) {
    const TRun first = Run({"generate", "--size", "20x15", "--difficulty", "Сложно", "--seed", "42", "-o", PathOf("a.cwg").string()});
    ASSERT_EQ(first.ExitCode, 0) << first.Err;
    EXPECT_EQ(first.Out.rfind("записан " + PathOf("a.cwg").string() + ": Сложно (оценка ", 0), 0u) << first.Out;
    EXPECT_NE(first.Out.find("), зерно 42\n"), std::string::npos) << first.Out;
    const TRun second = Run({"generate", "--seed", "42", "--difficulty", "Сложно", "-o", PathOf("b.cwg").string(), "--size", "20x15"});
    ASSERT_EQ(second.ExitCode, 0) << second.Err;
    EXPECT_EQ(Read(PathOf("a.cwg")), Read(PathOf("b.cwg")));
    const json info = Info(PathOf("a.cwg"));
    EXPECT_EQ(info["difficulty_word"], "Сложно");
    EXPECT_EQ(info["description"], "Случайный кроссворд 20 x 15, чёрно-белый, Сложно, зерно 42");

    // Coloured puzzles go into .ccw, with the colours asked for.
    const TRun coloured = Run({"generate", "--colours", "3", "--seed", "1", "-o", PathOf("c.ccw").string()});
    ASSERT_EQ(coloured.ExitCode, 0) << coloured.Err;
    const TRun check = Run({"check", PathOf("c.ccw").string()});
    EXPECT_EQ(check.ExitCode, 0) << check.Out;
    EXPECT_NE(check.Out.find("трудность Средне"), std::string::npos) << check.Out;

    // Without a seed one is drawn and named.
    const TRun drawn = Run({"generate", "--size", "10x10", "-o", PathOf("d.cwg").string()});
    ASSERT_EQ(drawn.ExitCode, 0) << drawn.Err;
    EXPECT_NE(drawn.Out.find(", зерно "), std::string::npos) << drawn.Out;
}

TEST_F(Tool, GenerateRefusesWrongRequestsAndLeavesTheTargetAlone) {
    Write(PathOf("kept.cwg"), "old");
    struct TCase {
        std::vector<std::string> Args;
        const char* Message;
    };
    const std::vector<TCase> cases = {
        {{"--size", "4x10"}, "Размер случайного кроссворда — от 5 до 100 клеток по каждой стороне, а не 4 x 10"},
        {{"--size", "30"}, "--size ждёт размер вида 30x20, а не «30»"},
        {{"--colours", "9"}, "Цветов в случайном кроссворде бывает от 2 до 8 (1 — чёрно-белый), а не 9"},
        {{"--colours", "3"}, "цветной кроссворд пишется в файл .ccw"},
        {{"--difficulty", "трудно"}, "--difficulty ждёт Легко, Средне, Сложно или Невыполнимо, а не «трудно»"},
        {{"--seed", "-1"}, "--seed ждёт целое число"},
        {{"--fast"}, "неизвестный параметр «--fast»"},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> args{"generate", "-o", PathOf("kept.cwg").string()};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const TRun run = Run(args);
        EXPECT_EQ(run.ExitCode, 2) << c.Message;
        EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
        EXPECT_EQ(Read(PathOf("kept.cwg")), "old");
    }
    EXPECT_EQ(Run({"generate", "--size", "10x10"}).ExitCode, 2);
}

TEST_F(Tool, MakeUniqueNamesTheChangesAndWritesTheChangedPuzzle) {
    // Inside a frame, a diagonal pair that could lie the other way round.
    Write(PathOf("pair.jcw"), SolutionFile({"######", "#....#", "#.#..#", "#..#.#", "#....#", "######"}));
    ASSERT_EQ(Run({"convert", "-o", Out.string(), PathOf("pair.jcw").string()}).ExitCode, 0);
    const fs::path drawn = Out / "pair.cwg";
    EXPECT_EQ(Run({"check", drawn.string()}).ExitCode, 1);

    const fs::path fixed = Out / "fixed.cwg";
    const TRun run = Run({"make-unique", drawn.string(), "-o", fixed.string()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out.rfind(drawn.string() + ": изменить клеток: 1; ", 0), 0u) << run.Out;
    EXPECT_NE(run.Out.find("\nзаписан " + fixed.string() + "\n"), std::string::npos) << run.Out;
    const TRun check = Run({"check", fixed.string()});
    EXPECT_EQ(check.ExitCode, 0) << check.Out;
    // The texts stay; one cell of the picture differs.
    const json before = Info(drawn);
    const json after = Info(fixed);
    EXPECT_EQ(after["name"], before["name"]);
    int differing = 0;
    for (std::size_t y = 0; y < 6; ++y)
        for (std::size_t x = 0; x < 6; ++x)
            differing += after["picture"][y][x] != before["picture"][y][x] ? 1 : 0;
    EXPECT_EQ(differing, 1);

    // Nothing to change in a unique puzzle; a target of the other kind is refused.
    EXPECT_EQ(Run({"make-unique", fixed.string()}).Out, fixed.string() + ": решение уже единственное, менять нечего\n");
    const TRun wrongKind = Run({"make-unique", drawn.string(), "-o", (Out / "fixed.ccw").string()});
    EXPECT_EQ(wrongKind.ExitCode, 2);
    EXPECT_FALSE(fs::exists(Out / "fixed.ccw"));
}

TEST_F(Tool, ConvertEndsAtTheFirstFileThatFails) {
    Write(PathOf("first.jcw"), SolutionFile({"#"}));
    Write(PathOf("short.jcw"), std::string("\x03\x03\x02\x02", 4));
    Write(PathOf("last.jcw"), SolutionFile({"#"}));
    const TRun run = Run({"convert", "-o", Out.string(), PathOf("first.jcw").string(), PathOf("short.jcw").string(),
                          PathOf("last.jcw").string()});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find("short.jcw"), std::string::npos) << run.Err;
    EXPECT_EQ(Listing(Out), std::set<std::string>{"first.cwg"});
}

// A target named only by its extension would be a hidden file that no list shows: refused, as the
// window refuses to save one.
TEST_F(Tool, ConvertRefusesATargetWithoutAName) {
    Write(PathOf("dot.jcw"), SolutionFile({"#"}));
    const TRun run = Run({"convert", "-o", (Out / ".cwg").string(), PathOf("dot.jcw").string()});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find("у имени файла нет названия"), std::string::npos) << run.Err;
    EXPECT_TRUE(Listing(Out).empty());
}

TEST_F(Tool, FailedWriteLeavesTheOldTargetWhole) {
    Write(PathOf("big.jcw"), SolutionFile(std::vector<std::string>(30, std::string(30, '#'))));
    Write(Out / "big.cwg", "old file");
    // The tool may write no file beyond 100 bytes; it inherits the limit and the ignored signal.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 100;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const TRun run = Run({"convert", "--replace", "-o", Out.string(), PathOf("big.jcw").string()});
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find((Out / "big.cwg").string()), std::string::npos) << run.Err;
    EXPECT_EQ(Read(Out / "big.cwg"), "old file");
    EXPECT_EQ(Listing(Out), std::set<std::string>{"big.cwg"});
}

// What the editor would save after importing the file: the tool converts through the same steps.
std::string EditorImportOf(const std::string& nonText, const std::string& title) {
    TPuzzleState state = WindowEditor();
    ImportExchangePuzzle(state, ReadNonPuzzle(nonText, "in.non"), {});
    if (state.GameName.empty())
        state.GameName = title;
    return WritePuzzleImage(state, std::nullopt);
}

TEST_F(Tool, ConvertGoesBetweenTheOpenFormatsAndTheGamesFiles) {
    const std::string arrow = "title \"Стрелка\"\nby \"Иван\"\nwidth 3\nheight 3\nrows\n1\n3\n1\n"
                              "columns\n1\n3\n1\ngoal \"010111010\"\n";
    Write(PathOf("arrow.non"), arrow);
    // Into the game's file, by default into a folder.
    const TRun toGame = Run({"convert", "-o", Out.string(), PathOf("arrow.non").string()});
    ASSERT_EQ(toGame.ExitCode, 0) << toGame.Err;
    EXPECT_EQ(toGame.Out, "записан " + (Out / "arrow.cwg").string() + "\n");
    EXPECT_EQ(Read(Out / "arrow.cwg"), EditorImportOf(arrow, "arrow"));

    // From the game's file into XML by -f, and from there into .non by the target's extension.
    const TRun toXml = Run({"convert", "-f", "xml", "-o", Out.string(), (Out / "arrow.cwg").string()});
    ASSERT_EQ(toXml.ExitCode, 0) << toXml.Err;
    const TExchangePuzzle xml = ReadXmlPuzzles(Read(Out / "arrow.xml"), "arrow.xml", PaletteOf(DefaultCellColours())).at(0);
    ASSERT_TRUE(xml.Picture.has_value());
    EXPECT_EQ(*xml.Picture, BoardFromText({".#.", "###", ".#."}));
    EXPECT_EQ(xml.Texts.Title, "Стрелка");
    const TRun toNon = Run({"convert", "-o", (Out / "again.non").string(), (Out / "arrow.xml").string()});
    ASSERT_EQ(toNon.ExitCode, 0) << toNon.Err;
    EXPECT_EQ(Read(Out / "again.non"), WriteNonPuzzle(ReadNonPuzzle(arrow, "arrow.non")));

    // Clues alone with two solutions: written, and said so.
    Write(PathOf("two.non"), "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n");
    const TRun several = Run({"convert", "-o", Out.string(), PathOf("two.non").string()});
    ASSERT_EQ(several.ExitCode, 0) << several.Err;
    EXPECT_EQ(several.Out, "записан " + (Out / "two.cwg").string() +
                               "\n  в файле только подсказки, и у них несколько решений; записано одно из них\n");
}

// A set of three: black-and-white, coloured, and clues alone with one solution.
const std::string ThreePuzzleSet =
    "<?xml version=\"1.0\"?>\n<puzzleset><author>Мария</author>\n"
    "<puzzle><title>Угол</title><solution><image>|XX||X.|</image></solution></puzzle>\n"
    "<puzzle defaultcolor=\"red\"><color name=\"red\" char=\"r\">f00</color><color name=\"blue\" char=\"b\">00f</color>"
    "<solution><image>|rb|</image></solution></puzzle>\n"
    "<puzzle><title>Точка</title><clues type=\"columns\"><line><count>1</count></line></clues>"
    "<clues type=\"rows\"><line><count>1</count></line></clues></puzzle>\n"
    "</puzzleset>\n";

TEST_F(Tool, ConvertWritesEveryPuzzleOfASetEachByItsKind) {
    Write(PathOf("set.xml"), ThreePuzzleSet);
    const TRun run = Run({"convert", "-o", Out.string(), PathOf("set.xml").string()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "записан " + (Out / "set.cwg").string() + "\nзаписан " + (Out / "set-2.ccw").string() +
                           "\nзаписан " + (Out / "set-3.cwg").string() + "\n");
    const struct {
        const char* File;
        const char* Title;
        bool Coloured;
        std::int32_t Width, Height;
    } expected[] = {{"set.cwg", "Угол", false, 2, 2}, {"set-2.ccw", "set-2", true, 2, 1}, {"set-3.cwg", "Точка", false, 1, 1}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.File);
        TPuzzleState game = StartupState();
        LoadPuzzleFromFile(game, (Out / e.File).string(), TLoadStart::NewGame);
        EXPECT_EQ(game.GameName, e.Title);
        EXPECT_EQ(game.GameAuthor, "Мария");
        EXPECT_EQ(game.Coloured, e.Coloured);
        EXPECT_EQ(game.BoardWidth(), e.Width);
        EXPECT_EQ(game.BoardHeight(), e.Height);
    }
    // Into one format, and again: each existing target is kept.
    const TRun toNon = Run({"convert", "-f", "xml", "-o", Out.string(), PathOf("set.xml").string()});
    ASSERT_EQ(toNon.ExitCode, 0) << toNon.Err;
    EXPECT_EQ(Listing(Out), (std::set<std::string>{"set.cwg", "set-2.ccw", "set-3.cwg", "set.xml", "set-2.xml", "set-3.xml"}));
    const TRun again = Run({"convert", "-o", Out.string(), PathOf("set.xml").string()});
    EXPECT_EQ(again.Out, "пропущен " + (Out / "set.cwg").string() + "\nпропущен " + (Out / "set-2.ccw").string() +
                             "\nпропущен " + (Out / "set-3.cwg").string() + "\n");
}

TEST_F(Tool, ConvertTakesColoursOfNonFilesOnThePaletteItIsGiven) {
    // Two reds: on the default palette both nearest its red.
    Write(PathOf("reds.non"), "color a #ff0000\ncolor b #e01010\nwidth 2\nheight 1\ngoal ab\n");
    const TRun clash = Run({"convert", "-o", Out.string(), PathOf("reds.non").string()});
    EXPECT_EQ(clash.ExitCode, 1);
    EXPECT_EQ(clash.Err, "japcross-tool: Файл «reds.non»: цвета «a» и «b» оба ближе всего к цвету 2 палитры, и рисунок "
                         "их бы не различил. Задайте палитру кроссворда так, чтобы у каждого цвета был свой ближайший. "
                         "Палитру берёт из другого кроссворда параметр --palette КРОССВОРД.\n");
    EXPECT_TRUE(Listing(Out).empty());

    TPuzzleState owner = WindowEditor();
    owner.Coloured = true;
    owner.CellColours[CellColour1 + 2] = MakeColor(0xE0, 0x10, 0x10);
    owner.ResizeBoard(1, 1);
    owner.WorkBoard.Assign(BoardFromText({"3"}));
    Write(PathOf("reds.ccw"), WritePuzzleImage(owner, std::nullopt));
    const TRun run = Run({"convert", "--palette", PathOf("reds.ccw").string(), "-o", Out.string(), PathOf("reds.non").string()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    TPuzzleState converted = StartupState();
    LoadPuzzleFromFile(converted, (Out / "reds.ccw").string(), TLoadStart::NewGame);
    EXPECT_EQ(converted.PictureBoard, BoardFromText({"23"}));
    EXPECT_EQ(converted.CellColours[CellColour1 + 2], MakeColor(0xE0, 0x10, 0x10));
}

TEST_F(Tool, ARefusedFileOfSeveralIsNamedAndTheOnesBeforeItAreWritten) {
    TPuzzleState coloured = WindowEditor();
    coloured.Coloured = true;
    coloured.ResizeBoard(2, 1);
    coloured.WorkBoard.Assign(BoardFromText({"12"}));
    Write(PathOf("Флаг.ccw"), WritePuzzleImage(coloured, std::nullopt));
    coloured.CellColours[CellColour1 + 1] = coloured.CellColours[CellColour1];
    Write(PathOf("Сердце.ccw"), WritePuzzleImage(coloured, std::nullopt));
    const TRun run = Run({"convert", "-f", "non", "-o", Out.string(), PathOf("Флаг.ccw").string(),
                          PathOf("Сердце.ccw").string()});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out, "записан " + (Out / "Флаг.non").string() + "\n");
    EXPECT_EQ(run.Err, "japcross-tool: Файл «Сердце.ccw»: формат .non: цвета 1 и 2 палитры одинаковы, и прочитанный "
                       "файл их не различит. Задайте им разные цвета в свойствах кроссворда.\n");
    EXPECT_EQ(Listing(Out), std::set<std::string>{"Флаг.non"});
}

TEST_F(Tool, ConvertRefusesWhatTheTargetCannotHold) {
    Write(PathOf("none.non"), "width 2\nheight 2\nrows\n2\n0\ncolumns\n0\n1\n");
    Write(PathOf("bad.non"), "width 2\nheight 1\nrows\n3\ncolumns\n1\n0\n");
    TPuzzleState coloured = WindowEditor();
    coloured.Coloured = true;
    coloured.ResizeBoard(2, 1);
    coloured.WorkBoard.Assign(BoardFromText({"12"}));
    Write(PathOf("two.ccw"), WritePuzzleImage(coloured, std::nullopt));
    // Its two colours of one value: a file of it would read back with one colour.
    coloured.CellColours[CellColour1 + 1] = coloured.CellColours[CellColour1];
    Write(PathOf("same.ccw"), WritePuzzleImage(coloured, std::nullopt));
    const std::string out = Out.string();
    const struct {
        std::vector<std::string> Args;
        std::string Message;
    } cases[] = {
        {{"convert", "-o", out, PathOf("none.non").string()},
         "Файл «" + PathOf("none.non").string() + "» не преобразован: в нём только подсказки, и у них нет решения"},
        {{"convert", "-o", out, PathOf("bad.non").string()},
         "Файл «bad.non», строка 4: в подсказке строки 1 больше клеток, чем 2: она не помещается."},
        {{"convert", "-f", "non", "-o", out, PathOf("same.ccw").string()},
         "Файл «same.ccw»: формат .non: цвета 1 и 2 палитры одинаковы, и прочитанный файл их не различит. Задайте им "
         "разные цвета в свойствах кроссворда."},
        {{"convert", "-f", "cwg", "-o", out, PathOf("two.ccw").string()},
         "Файл «" + PathOf("two.ccw").string() + "» не преобразован: цветной кроссворд пишется в .ccw, а не в .cwg"},
    };
    for (const auto& c : cases) {
        const TRun run = Run(c.Args);
        EXPECT_EQ(run.ExitCode, 1) << c.Message;
        EXPECT_EQ(run.Err, "japcross-tool: " + c.Message + "\n");
    }
    EXPECT_TRUE(Listing(Out).empty());
}

TEST_F(Tool, BadCommandLinesAndBadFilesFailOnStandardError) {
    Write(PathOf("good.jcw"), SolutionFile({"#"}));
    Write(PathOf("short.jcw"), std::string("\x02\x02\x02", 3));
    Write(PathOf("cut.cwg"), std::string("\x08\0\0\0\x10\0", 6));
    Write(PathOf("past.scg"), std::string("\x01\0\0\0\x10\0\0\0abc", 11));
    Write(PathOf("notes.txt"), "text");
    const std::string out = Out.string();
    const std::string good = PathOf("good.jcw").string();

    struct Case {
        std::vector<std::string> Args;
        int ExitCode;
        std::vector<std::string> ErrorNames; // each appears in standard error
    };
    const std::vector<Case> cases = {
        {{}, 2, {"не указана команда"}},
        {{"frobnicate"}, 2, {"«frobnicate»"}},
        {{"info"}, 2, {"info"}},
        {{"info", PathOf("cut.cwg").string(), PathOf("past.scg").string()}, 2, {"info"}},
        {{"info", PathOf("none.cwg").string()}, 1, {PathOf("none.cwg").string()}},
        {{"info", PathOf("cut.cwg").string()}, 1, {"Файл «cut.cwg» не содержит кроссворда"}},
        {{"info", PathOf("past.scg").string()}, 1, {"Файл «past.scg» повреждён: блок выходит за конец файла."}},
        {{"convert", good}, 2, {"-o"}},
        {{"convert", good, "-o"}, 2, {"-o"}},
        {{"convert", "-o", out}, 2, {"не указаны файлы"}},
        {{"convert", "--force", "-o", out, good}, 2, {"«--force»"}},
        {{"convert", "-o", out, PathOf("short.jcw").string()}, 1, {"Файл «short.jcw» повреждён: файл короче своих клеток."}},
        {{"convert", "-o", out, PathOf("none.jcw").string()}, 1, {PathOf("none.jcw").string()}},
        {{"convert", "-o", out, PathOf("notes.txt").string()}, 1, {PathOf("notes.txt").string(), ".jcw"}},
        {{"convert", "-o", PathOf("nowhere").string(), good}, 1, {PathOf("nowhere").string()}},
        {{"convert", "-f", "png", "-o", out, good}, 2, {"неизвестный формат «png»"}},
        {{"convert", "-o", PathOf("one.txt").string(), good}, 1, {"Неизвестный формат «txt»"}},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& arg : c.Args)
            line += " " + arg;
        SCOPED_TRACE("japcross-tool" + line);
        const TRun run = Run(c.Args);
        EXPECT_EQ(run.ExitCode, c.ExitCode);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err.rfind("japcross-tool: ", 0), 0u) << run.Err;
        for (const std::string& name : c.ErrorNames)
            EXPECT_NE(run.Err.find(name), std::string::npos) << run.Err;
        EXPECT_TRUE(Listing(Out).empty());
    }
}

// The files an attack on the tool used: special files, impossible sizes, bytes after the last chunk,
// empty files. Each is refused with the window's own words for it (one reader, one message), exit 1
// and nothing on standard output, within the time the test allows: a FIFO or /dev/zero must not hang
// nor fill the memory.
TEST_F(Tool, SpecialFilesAndImpossibleSizesGetTheWindowsMessage) {
    const auto chunk = [](std::int32_t tag, const std::string& payload) {
        return StringOf(Int32Bytes(tag)) + StringOf(Int32Bytes(std::int32_t(payload.size()))) + payload;
    };
    const auto ints = [](std::initializer_list<std::int32_t> values) {
        std::string bytes;
        for (const std::int32_t v : values)
            bytes += StringOf(Int32Bytes(v));
        return bytes;
    };
    TPuzzleState state = WindowEditor();
    state.ResizeBoard(20, 20);
    state.WorkBoard.SetCell(1, 1, 1);
    const std::string good = WritePuzzleImage(state, std::nullopt);
    std::string tallClues = ints({20, 500});
    tallClues.resize(tallClues.size() + 20 * 500 * 12, '\0');

    ASSERT_EQ(::mkfifo(PathOf("fifo.cwg").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", PathOf("z.cwg"));
    fs::create_symlink(PathOf("gone.cwg"), PathOf("dangling.cwg"));
    fs::create_directory(PathOf("folder.cwg"));
    Write(PathOf("empty.cwg"), "");
    Write(PathOf("stray.cwg"), chunk(7, "x") + chunk(0, ""));
    Write(PathOf("info-0x0.cwg"), chunk(ChunkBoardInfo, ints({0, 0, 0, 0})) + good);
    Write(PathOf("clues-20x500.scg"), good + chunk(ChunkColumnClues, tallClues));
    Write(PathOf("info-past-picture.cwg"), chunk(ChunkBoardInfo, ints({30, 20, 0, 0})) + good.substr(24));
    Write(PathOf("00.jcw"), std::string("\0\0", 2));
    Write(PathOf("5x0.jcw"), std::string("\x05\0", 2));

    const struct {
        const char* Command;
        const char* File;
        std::string Message;
    } cases[] = {
        {"info", "fifo.cwg", "Не удалось открыть файл «" + PathOf("fifo.cwg").string() + "»: это не обычный файл"},
        {"info", "z.cwg", "Не удалось открыть файл «" + PathOf("z.cwg").string() + "»: это не обычный файл"},
        {"check", "z.cwg", "Не удалось открыть файл «" + PathOf("z.cwg").string() + "»: это не обычный файл"},
        {"info", "dangling.cwg", "Не удалось открыть файл «" + PathOf("dangling.cwg").string() + "»: ссылка ведёт на несуществующий файл"},
        {"info", "folder.cwg", "Не удалось открыть файл «" + PathOf("folder.cwg").string() + "»: это папка, а не файл"},
        {"info", "empty.cwg", "Файл «empty.cwg» не содержит кроссворда"},
        {"info", "stray.cwg", "Файл «stray.cwg» не содержит кроссворда"},
        {"info", "info-0x0.cwg", "Файл «info-0x0.cwg» повреждён: невозможный размер доски 0 × 0."},
        {"info", "clues-20x500.scg",
         "Файл «clues-20x500.scg» повреждён: подсказки столбцов размером 20 × 500 не подходят к доске 20 × 20."},
        {"info", "info-past-picture.cwg", "Файл «info-past-picture.cwg» повреждён: рисунок меньше размеров доски."},
        {"check", "info-past-picture.cwg", "Файл «info-past-picture.cwg» повреждён: рисунок меньше размеров доски."},
        {"check", "00.jcw", "Файл «00.jcw» повреждён: невозможный размер доски 0 × 0."},
        {"convert", "5x0.jcw", "Файл «5x0.jcw» повреждён: невозможный размер доски 5 × 0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Command) + " " + c.File);
        std::vector<std::string> args{c.Command};
        if (std::string(c.Command) == "convert")
            args.insert(args.end(), {"-o", Out.string()});
        args.push_back(PathOf(c.File).string());
        const TRun run = Run(args);
        EXPECT_EQ(run.ExitCode, 1);
        if (std::string(c.Command) == "check") {
            // check goes on to the next file and reports each on standard output.
            EXPECT_EQ(run.Out, PathOf(c.File).string() + ": ошибка: " + c.Message + "\n");
        } else {
            EXPECT_EQ(run.Out, "");
            EXPECT_EQ(run.Err, "japcross-tool: " + c.Message + "\n");
        }
    }
    EXPECT_TRUE(Listing(Out).empty());
}

// A few bytes after the last whole chunk are the end of the file; a name that is only a suffix is a
// file of that kind, as in the window.
TEST_F(Tool, TrailingBytesAndANameThatIsOnlyASuffixReadAsTheWindowReadsThem) {
    TPuzzleState state = WindowEditor();
    state.Coloured = true;
    state.ResizeBoard(2, 1);
    state.WorkBoard.SetCell(0, 0, 4);
    state.WorkBoard.SetCell(1, 0, 5);
    const std::string coloured = WritePuzzleImage(state, std::nullopt);
    for (const std::size_t extra : {3, 12}) {
        SCOPED_TRACE(extra);
        Write(PathOf("trail.cwg"), coloured + std::string(extra, '\0'));
        EXPECT_EQ(Info(PathOf("trail.cwg"))["width"], 2);
    }
    Write(PathOf(".ccw"), coloured);
    const json info = Info(PathOf(".ccw"));
    EXPECT_EQ(info["extension"], ".ccw");
    EXPECT_EQ(info["kind"], 1);
    // Two runs of two colours touch: a coloured puzzle with exactly one solution.
    EXPECT_EQ(info["row_clues"][0][0]["colour"], 4);
    const TRun run = Run({"check", PathOf(".ccw").string()});
    EXPECT_EQ(run.ExitCode, 0) << run.Out;
    EXPECT_NE(run.Out.find("единственное решение"), std::string::npos) << run.Out;
}

} // namespace
