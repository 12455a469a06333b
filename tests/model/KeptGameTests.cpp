// The game in progress kept at the window's close: written as a saved game beside the name of its
// file, found again, continued with its cells, crossed numbers and time, refused when damaged.

#include "CrossError.h"
#include "GameSession.h"
#include "KeptGame.h"
#include "ModelTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace cross;
using cross::test::BoardFromText;
using cross::test::BoardToText;
namespace fs = std::filesystem;

using Rows = std::vector<std::string>;

class KeptGame : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/japcross-kept-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        Home = pattern;
        Dir = (Home / "kept-game").string();
    }
    void TearDown() override { fs::remove_all(Home); }

    // session in play on the picture, with the player's board as given.
    static void Play(TGameSession& session, const Rows& picture, const Rows& player, bool coloured = false) {
        session.Start();
        session.ChooseKind(coloured);
        TPuzzleState& state = session.State();
        state.ResizeBoard(std::int32_t(picture[0].size()), std::int32_t(picture.size()));
        state.PictureBoard.Assign(BoardFromText(picture));
        session.DeriveClues();
        state.WorkBoard.Assign(BoardFromText(player));
    }

    fs::path Home;
    std::string Dir;
};

TEST_F(KeptGame, AGameInProgressIsPlayWithABoardThatDoesNotMatchYet) {
    const struct {
        const char* What;
        Rows Player;
        bool Editor;
        bool InProgress;
    } cases[] = {
        {"marks on the way", {"#x", ".?"}, false, true},
        {"nothing marked yet", {"..", ".."}, false, true},
        {"solved (marked-empty cells count as empty)", {"#x", "#x"}, false, false},
        {"the editor", {"#.", ".."}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TGameSession session;
        Play(session, {"#.", "#."}, c.Player);
        if (c.Editor)
            session.SwitchEditor();
        EXPECT_EQ(IsGameInProgress(session.State()), c.InProgress);
    }
    TGameSession fresh;
    fresh.Start();
    EXPECT_FALSE(IsGameInProgress(fresh.State())) << "the empty board of a fresh start";
    fresh.State().WorkBoard.SetCell(1, 1, CellFilled);
    fresh.State().WorkBoard.SetCell(2, 1, CellMarkedEmpty);
    EXPECT_FALSE(IsGameInProgress(fresh.State())) << "marks on the empty board of a fresh start";
    EXPECT_FALSE(IsGameInProgress(TPuzzleState())) << "a window closed before its start-up";
}

// Kept once as an ordinary game and then as a coloured one: only the last one stays, and each comes
// back whole.
TEST_F(KeptGame, AKeptGameComesBackWithItsCellsCrossedNumbersTimeAndFile) {
    const struct {
        bool Coloured;
        Rows Picture;
        Rows Player;
        const char* Source;
        const char* Suffix;
    } cases[] = {
        {false, {"##.", "#.#"}, {"#x?", "..#"}, "/library/games/Кошка.cwg", ".scg"},
        {true, {"12.", "..2"}, {"1x.", "?.2"}, "", ".scc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Suffix);
        TGameSession session;
        Play(session, c.Picture, c.Player, c.Coloured);
        TPuzzleState& state = session.State();
        state.GameName = c.Coloured ? "" : "Кошка";
        state.CurrentFile = c.Source;
        state.PlayTime = 95;
        state.RowClues.SetCrossed(state.ClueDepth - 1, 1, 1);
        KeepGame(session, Dir);
        EXPECT_EQ(state.WorkMode, ModePlay) << "the game on screen stays as it was";
        EXPECT_EQ(state.CurrentFile, c.Source);

        const std::optional<TKeptGame> kept = FindKeptGame(Dir);
        ASSERT_TRUE(kept);
        EXPECT_EQ(fs::path(kept->File).extension().string(), c.Suffix);
        EXPECT_EQ(kept->Source, c.Source);
        EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 2)
            << "one game and its file's name, whatever was kept before";

        TGameSession next;
        next.Start();
        EXPECT_EQ(KeptGameName(StageKeptGame(next, *kept), *kept), c.Coloured ? "без названия" : "Кошка");
        EXPECT_EQ(next.State().BoardWidth(), 15) << "naming it reads it into a copy only";
        next.TakeOpen(StageKeptGame(next, *kept));
        const TChangeRecord resumed = KeptGameResumed(next, *kept);
        const TPuzzleState& back = next.State();
        EXPECT_EQ(BoardToText(back.WorkBoard), c.Player);
        EXPECT_EQ(BoardToText(back.PictureBoard), c.Picture);
        EXPECT_EQ(back.RowClues.GetCrossed(back.ClueDepth - 1, 1), 1);
        EXPECT_EQ(back.PlayTime, 95);
        EXPECT_EQ(back.Coloured, c.Coloured);
        EXPECT_FALSE(back.Editor);
        EXPECT_EQ(back.CurrentFile, c.Source) << "the game is its file's again, not the kept copy's";
        EXPECT_EQ(resumed.ClockRunning, std::optional<bool>(true));
        EXPECT_FALSE(resumed.PlayTimeChanged) << "the clock goes on from the kept time";
    }

    // A game without a puzzle's name is offered by its file's.
    TGameSession named;
    Play(named, {"#"}, {"."});
    named.State().CurrentFile = "/library/games/Божья коровка.cwg";
    KeepGame(named, Dir);
    const std::optional<TKeptGame> keptNamed = FindKeptGame(Dir);
    ASSERT_TRUE(keptNamed);
    EXPECT_EQ(KeptGameName(StageKeptGame(named, *keptNamed), *keptNamed), "Божья коровка");

    DropKeptGame(Dir);
    EXPECT_FALSE(FindKeptGame(Dir));
    EXPECT_FALSE(fs::exists(Dir));
}

TEST_F(KeptGame, ADamagedKeptGameIsRefusedByNameAndNothingChanges) {
    ASSERT_TRUE(fs::create_directories(Dir));
    std::ofstream(Dir + "/game.scg", std::ios::binary) << std::string("\x08\0\0\0\x10\0\0\0\x01", 9);
    const std::optional<TKeptGame> kept = FindKeptGame(Dir);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Source, "") << "no file name beside it: a game without a file";
    TGameSession session;
    Play(session, {"#."}, {"x."});
    try {
        StageKeptGame(session, *kept);
        ADD_FAILURE() << "a damaged kept game was taken";
    } catch (const CrossError& error) {
        EXPECT_NE(std::string(error.what()).find("game.scg"), std::string::npos) << error.what();
    }
    EXPECT_EQ(BoardToText(session.State().WorkBoard), (Rows{"x."}));

    // A folder where the game would go: the write fails with a message, and the game stays.
    fs::remove(Dir + "/game.scg");
    ASSERT_TRUE(fs::create_directories(Dir + "/game.scg"));
    EXPECT_THROW(KeepGame(session, Dir), CrossError);
    EXPECT_EQ(session.State().WorkMode, ModePlay);
    EXPECT_EQ(BoardToText(session.State().WorkBoard), (Rows{"x."}));
}

} // namespace
