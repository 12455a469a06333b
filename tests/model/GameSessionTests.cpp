// The game session: what each action does to the game and what its change record tells a window to
// show again, without a window.

#include "CellChanges.h"
#include "CrossError.h"
#include "GameSession.h"
#include "BestTimes.h"
#include "GameStart.h"
#include "ModelTestHelpers.h"
#include "PuzzleFile.h"
#include "PuzzleLoad.h"
#include "PuzzleSolver.h"
#include "RegularFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace cross;
using cross::test::BoardFromText;
using cross::test::BoardToText;
using cross::test::SolutionFileBytes;
namespace fs = std::filesystem;

using Rows = std::vector<std::string>;

std::vector<TBoardPoint> PointsOf(const std::vector<TCellSetting>& cells) {
    std::vector<TBoardPoint> points;
    for (const TCellSetting& cell : cells)
        points.push_back({cell.X, cell.Y});
    return points;
}

class GameSession : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/japcross-session-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        Dir = pattern;
        Session.Start();
    }
    void TearDown() override { fs::remove_all(Dir); }

    std::string Path(const std::string& name) const { return (Dir / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }

    // Play on an empty board with the picture of rows, or the editor drawing it.
    TPuzzleState& Board(const Rows& picture, bool editor = false) {
        TPuzzleState& state = Session.State();
        state.ResizeBoard(std::int32_t(picture[0].size()), std::int32_t(picture.size()));
        state.PictureBoard.Assign(BoardFromText(picture));
        Session.DeriveClues();
        if (editor)
            Session.SwitchEditor();
        return state;
    }

    // Grid column or row of board column or row i.
    std::int32_t Grid(std::int32_t i) const { return i + Session.State().ClueDepth; }

    TGameSession Session;
    fs::path Dir;
};

TEST_F(GameSession, AStrokeOfPressMovesAndReleaseIsOneStepAndUndoNamesItsCells) {
    TPuzzleState& state = Board({"####", "...."});
    const TChangeRecord press = Session.Press(TPressButton::Left, Grid(0), Grid(0), false);
    EXPECT_EQ(PointsOf(press.Written), (std::vector<TBoardPoint>{{0, 0}}));
    EXPECT_TRUE(press.CanUndo);
    EXPECT_FALSE(press.Solved);
    ASSERT_TRUE(Session.Stroke().Active());

    const TChangeRecord move = Session.StrokeMove(2, 0);
    EXPECT_EQ(PointsOf(move.Written), (std::vector<TBoardPoint>{{1, 0}, {2, 0}})) << "the cells passed on the way";
    EXPECT_TRUE(Session.StrokePointerOnLine());
    EXPECT_FALSE(Session.StrokeMove(2, 1).Written.size()) << "off the row nothing is painted";
    EXPECT_FALSE(Session.StrokePointerOnLine());
    EXPECT_FALSE(Session.StrokeEnd().Solved);
    EXPECT_FALSE(Session.Stroke().Active());
    EXPECT_EQ(BoardToText(state.WorkBoard), (Rows{"###.", "...."}));

    const TChangeRecord undo = Session.Undo();
    EXPECT_EQ(BoardToText(state.WorkBoard), (Rows{"....", "...."})) << "press and moves: one step";
    EXPECT_EQ(undo.Written.size(), 3u);
    EXPECT_FALSE(undo.CanUndo);
    EXPECT_TRUE(undo.CanRedo);
    EXPECT_TRUE(Session.Redo().CanUndo);
    EXPECT_EQ(BoardToText(state.WorkBoard), (Rows{"###.", "...."}));

    // Nothing to take back: an empty record, the availability as it is.
    Session.Undo();
    const TChangeRecord none = Session.Undo();
    EXPECT_TRUE(none.Written.empty());
    EXPECT_TRUE(none.CanRedo);
}

TEST_F(GameSession, TheStrokeThatCompletesThePictureIsSolvedAtItsRelease) {
    Board({"##"});
    EXPECT_FALSE(Session.Press(TPressButton::Left, Grid(0), Grid(0), false).Solved);
    EXPECT_FALSE(Session.StrokeMove(1, 0).Solved) << "moves leave the test to the release";
    EXPECT_TRUE(Session.StrokeEnd().Solved);
    EXPECT_FALSE(Session.StrokeEnd().Solved) << "a release without a stroke says nothing";
}

TEST_F(GameSession, PressesOnCluesCrossOutNumbersAndElsewhereDoNothing) {
    TPuzzleState& state = Board({"#.#", "..."});
    const std::int32_t d = state.ClueDepth;
    ASSERT_GE(d, 1);
    // Row 0's clue "1 1": its slots sit left of the board, the first number in the first slot.
    const std::int32_t firstSlot = d - 2;
    const TChangeRecord crossed = Session.Press(TPressButton::Left, firstSlot, Grid(0), false);
    EXPECT_EQ(crossed.GridCells, (std::vector<TBoardPoint>{{firstSlot, Grid(0)}}));
    EXPECT_TRUE(crossed.Written.empty());
    EXPECT_FALSE(crossed.CanUndo) << "a crossed number is no step of the history";
    EXPECT_FALSE(Session.Stroke().Active());

    const struct {
        const char* What;
        std::int32_t Col, Row;
    } nothing[] = {{"the corner", 0, 0}, {"off the grid", -1, -1}, {"an empty slot of row 1", d - 1, Grid(1)}};
    for (const auto& c : nothing) {
        const TChangeRecord record = Session.Press(TPressButton::Left, c.Col, c.Row, false);
        EXPECT_TRUE(record.GridCells.empty() && record.Written.empty()) << c.What;
    }
    Session.SwitchEditor();
    EXPECT_TRUE(Session.Press(TPressButton::Left, firstSlot, Grid(0), false).GridCells.empty())
        << "the editor crosses out nothing";
}

TEST_F(GameSession, TheKeyboardsCursorShowsFirstMovesWithinTheBoardAndPressesAsTheButtons) {
    TPuzzleState& state = Board({"...", "..."});
    EXPECT_FALSE(Session.CursorShown());
    TChangeRecord shown = Session.CursorKey(TCursorKey::Right, false);
    EXPECT_TRUE(Session.CursorShown());
    EXPECT_EQ(Session.CursorCell(), (TBoardPoint{0, 0})) << "the first key only shows it";
    ASSERT_TRUE(shown.ScrollTo);
    EXPECT_EQ(*shown.ScrollTo, (TBoardPoint{0, 0}));

    for (TCursorKey key : {TCursorKey::Right, TCursorKey::Down, TCursorKey::Down, TCursorKey::Right, TCursorKey::Right})
        Session.CursorKey(key, false);
    EXPECT_EQ(Session.CursorCell(), (TBoardPoint{2, 1})) << "the board's edges hold it";

    const TChangeRecord fill = Session.CursorKey(TCursorKey::PressLeft, false);
    EXPECT_EQ(PointsOf(fill.Written), (std::vector<TBoardPoint>{{2, 1}}));
    EXPECT_FALSE(Session.Stroke().Active()) << "a key is let go at once";
    Session.CursorKey(TCursorKey::PressRight, false);
    EXPECT_EQ(BoardToText(state.WorkBoard), (Rows{"...", "..x"}));
    EXPECT_EQ(state.UndoHistory.Current(), 1) << "one step a key: the second is the newest";

    // The mouse takes over: the cursor hides (its cell is redrawn) and moves where the mouse pressed.
    const TChangeRecord press = Session.Press(TPressButton::Left, Grid(0), Grid(0), false);
    EXPECT_FALSE(Session.CursorShown());
    EXPECT_EQ(press.Redraw, (std::vector<TBoardPoint>{{2, 1}}));
    Session.CursorKey(TCursorKey::Left, false);
    EXPECT_EQ(Session.CursorCell(), (TBoardPoint{0, 0}));
}

TEST_F(GameSession, AHintSaysWhatItFoundAndShowsItsCellUntilHidden) {
    TPuzzleState& state = Board({"###", "..."});
    const TChangeRecord first = Session.Hint();
    EXPECT_EQ(first.Message, "Подсказка: клетка X - 0, Y - 0 закрашена.");
    EXPECT_EQ(Session.HintCell(), (TBoardPoint{0, 0}));
    EXPECT_EQ(PointsOf(first.Written), (std::vector<TBoardPoint>{{0, 0}}));
    EXPECT_TRUE(first.CanUndo);

    const TChangeRecord second = Session.Hint();
    EXPECT_EQ(second.Message, "Подсказка: клетка X - 0, Y - 1 пустая.");
    EXPECT_EQ(second.Redraw, (std::vector<TBoardPoint>{{0, 0}, {0, 1}})) << "the hint before, then this one";
    ASSERT_TRUE(second.ScrollTo);
    EXPECT_EQ(*second.ScrollTo, (TBoardPoint{0, 1}));
    EXPECT_EQ(Session.HideHint().Redraw, (std::vector<TBoardPoint>{{0, 1}}));
    EXPECT_EQ(Session.HintCell(), (TBoardPoint{-1, -1}));

    state.WorkBoard.SetCell(1, 1, CellFilled);
    const TChangeRecord mistake = Session.Hint();
    EXPECT_EQ(mistake.Message, "Ошибка: клетка X - 1, Y - 1 отмечена неверно.");
    EXPECT_TRUE(Session.HintIsMistake());
    EXPECT_TRUE(mistake.Written.empty()) << "a wrong mark is shown, not changed";

    Session.SwitchEditor();
    const TChangeRecord editor = Session.Hint();
    EXPECT_TRUE(editor.Message.empty() && !editor.ScrollTo) << "no hints in the editor";
}

TEST_F(GameSession, TheChecksDifferencesStayUntilThePictureChanges) {
    Board({"#.", ".#"}, true);
    const TMainBoard first = BoardFromText({"#.", ".#"});
    const TMainBoard second = BoardFromText({".#", "#."});
    EXPECT_TRUE(Session.SetCheckDifferences(first, second).CheckChanged);
    EXPECT_EQ(Session.CheckDifferences().size(), 4u);
    EXPECT_TRUE(Session.CheckDiffers(1, 1));
    EXPECT_FALSE(Session.CheckDiffers(2, 0)) << "off the board";

    EXPECT_FALSE(Session.Undo().CheckChanged) << "nothing undone: the picture is the one checked";
    EXPECT_TRUE(Session.Press(TPressButton::Left, Grid(0), Grid(0), false).CheckChanged);
    EXPECT_TRUE(Session.CheckDifferences().empty());
    EXPECT_FALSE(Session.ForgetCheck().CheckChanged) << "gone once";

    Session.SetCheckDifferences(first, second);
    EXPECT_TRUE(Session.Undo().CheckChanged) << "an undo changes the picture too";
}

TEST_F(GameSession, TheEditorSwitchStopsTheClockAndAsksForTheWholeWindowAgain) {
    TPuzzleState& state = Board({"#"});
    state.PlayTime = 42;
    const TChangeRecord tick = Session.Tick();
    EXPECT_TRUE(tick.PlayTimeChanged);
    EXPECT_EQ(state.PlayTime, 43);

    const TChangeRecord editor = Session.SwitchEditor();
    EXPECT_TRUE(state.Editor);
    EXPECT_EQ(state.PlayTime, 0);
    ASSERT_TRUE(editor.ClockRunning);
    EXPECT_FALSE(*editor.ClockRunning);
    EXPECT_TRUE(editor.EditorChanged && editor.CaptionChanged && editor.GridChanged && editor.SizeChanged);

    const TChangeRecord play = Session.SwitchEditor();
    EXPECT_FALSE(play.ClockRunning) << "back in play the clock waits for a game";
    const TChangeRecord start = Session.StartClock(true);
    ASSERT_TRUE(start.ClockRunning);
    EXPECT_TRUE(*start.ClockRunning);
}

// "Новый рисунок…" after a loaded coloured puzzle with edits, a tune and a file: an empty picture of
// the size and kind asked, with nothing of the one before but its look, and nothing to save yet.
TEST_F(GameSession, ANewPictureIsEmptyOfTheSizeAndKindAskedWithNothingOfTheOneBefore) {
    TPuzzleState old = StartupState();
    old.Editor = true;
    old.Coloured = true;
    old.ResizeBoard(6, 5);
    for (int x = 0; x < 6; ++x)
        old.WorkBoard.SetCell(x, 2, 5);
    old.GameName = "Старая";
    old.GameAuthor = "Автор";
    old.GameDescription = "Описание";
    old.Difficulty = 2;
    old.CellSize = 27;
    old.CellColours[5] = 0x123456;
    Write("old.ccw", WritePuzzleImage(old, std::string("MThd tune")));
    Session.SwitchEditor();
    Session.TakeOpen(Session.StageOpen(Path("old.ccw"), TLoadStart::AsIs));
    TPuzzleState& state = Session.State();
    Session.Press(TPressButton::Left, Grid(0), Grid(0), false);
    Session.StrokeEnd();
    ASSERT_TRUE(state.IsModified());
    ASSERT_TRUE(Session.Current().CanUndo);
    ASSERT_EQ(state.ClueDepth, 2) << "column 0 has two runs now";

    const TChangeRecord blank = Session.NewPicture(9, 3, false);
    EXPECT_TRUE(state.Editor);
    EXPECT_FALSE(state.Coloured);
    EXPECT_EQ(state.BoardWidth(), 9);
    EXPECT_EQ(state.BoardHeight(), 3);
    EXPECT_EQ(state.WorkBoard, TMainBoard(9, 3));
    EXPECT_EQ(state.ClueDepth, 1);
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(state.RowClues.GetNumber(0, y), 0) << "row " << y;
    for (int x = 0; x < 9; ++x)
        EXPECT_EQ(state.ColumnClues.GetNumber(x, 0), 0) << "column " << x;
    EXPECT_EQ(state.GameName, "");
    EXPECT_EQ(state.GameAuthor, "");
    EXPECT_EQ(state.GameDescription, "");
    EXPECT_EQ(state.Difficulty, 0);
    EXPECT_EQ(state.CurrentFile, "") << "a save must not overwrite the old puzzle";
    EXPECT_FALSE(state.IsModified()) << "an empty picture has nothing to save";
    EXPECT_EQ(state.CellSize, 27) << "the look stays";
    EXPECT_EQ(state.CellColours[5], 0x123456u);
    EXPECT_FALSE(blank.CanUndo);
    EXPECT_TRUE(blank.TuneChanged);
    EXPECT_EQ(blank.Tune, "") << "the tune goes";
    EXPECT_TRUE(blank.KindChanged && blank.SizeChanged && blank.TextsChanged && blank.ModifiedChanged &&
                blank.CaptionChanged && blank.GridChanged);
    EXPECT_FALSE(blank.EditorChanged);

    // From play the editor goes on; the coloured kind is taken.
    Session.SwitchEditor();
    const TChangeRecord coloured = Session.NewPicture(2, 500, true);
    EXPECT_TRUE(coloured.EditorChanged);
    EXPECT_TRUE(state.Editor);
    EXPECT_TRUE(state.Coloured);
    EXPECT_EQ(state.BoardWidth(), 2);
    EXPECT_EQ(state.BoardHeight(), 500);
}

TEST_F(GameSession, ANewPictureOfASideOutsideTwoToFiveHundredChangesNothing) {
    TPuzzleState& state = Board({"#.", ".#"}, true);
    const TPuzzleState before = state;
    for (const auto& [width, height] : {std::pair{1, 10}, std::pair{10, 501}, std::pair{0, 0}, std::pair{-3, 4}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        EXPECT_THROW(Session.NewPicture(width, height, true), CrossError);
        EXPECT_EQ(state.WorkBoard, before.WorkBoard);
        EXPECT_EQ(state.Coloured, before.Coloured);
        EXPECT_EQ(state.BoardWidth(), 2);
    }
}

TEST_F(GameSession, ADamagedFileChangesNothingAndAGoodOneBringsItsKindTextsAndTune) {
    TPuzzleState& state = Board({"#."});
    Session.Press(TPressButton::Left, Grid(0), Grid(0), false);
    const TPuzzleState before = state;
    Write("short.cwg", "JCW");
    EXPECT_THROW(Session.StageOpen(Path("short.cwg"), TLoadStart::AsIs), CrossError);
    EXPECT_EQ(state.WorkBoard, before.WorkBoard);
    EXPECT_TRUE(Session.Current().CanUndo) << "the history stays with the game";

    TPuzzleState coloured = StartupState();
    coloured.Editor = true;
    coloured.Coloured = true;
    coloured.ResizeBoard(2, 1);
    coloured.WorkBoard.SetCell(0, 0, 4);
    coloured.GameName = "Два цвета";
    Write("two.ccw", WritePuzzleImage(coloured, std::string("MThd tune")));

    TGameSession::TStagedOpen staged = Session.StageOpen(Path("two.ccw"), TLoadStart::NewGame);
    EXPECT_FALSE(state.Coloured) << "staged: nothing changed yet";
    EXPECT_TRUE(staged.NewTune);
    const TChangeRecord opened = Session.TakeOpen(std::move(staged));
    EXPECT_TRUE(state.Coloured);
    EXPECT_EQ(state.GameName, "Два цвета");
    EXPECT_EQ(state.CurrentFile, Path("two.ccw"));
    EXPECT_TRUE(opened.KindChanged) << "presses follow the file's kind";
    EXPECT_TRUE(opened.TuneChanged);
    EXPECT_EQ(opened.Tune, "MThd tune");
    EXPECT_TRUE(opened.TextsChanged && opened.PaletteChanged && opened.SizeChanged && opened.CaptionChanged &&
                opened.GridChanged);
    EXPECT_FALSE(opened.CanUndo) << "a file starts a new history";
}

TEST_F(GameSession, SavingMarksThePuzzleSavedAndTellsWhetherTheFileKeptItsPuzzle) {
    TPuzzleState& state = Board({"#."}, true);
    Session.Press(TPressButton::Left, Grid(1), Grid(0), false);
    ASSERT_TRUE(state.IsModified());

    const TChangeRecord first = Session.Save(Path("a.cwg"));
    EXPECT_FALSE(state.IsModified());
    EXPECT_TRUE(first.ModifiedChanged);
    EXPECT_FALSE(first.SavedOwnFile) << "the file held no puzzle of this picture";
    EXPECT_EQ(state.CurrentFile, Path("a.cwg"));
    EXPECT_TRUE(Session.Save(Path("a.cwg")).SavedOwnFile) << "the unchanged picture to its own file";
    EXPECT_FALSE(Session.Save(Path("b.cwg")).SavedOwnFile);

    TPuzzleState read = StartupState();
    LoadPuzzleFromFile(read, Path("b.cwg"), TLoadStart::AsIs);
    EXPECT_EQ(BoardToText(read.PictureBoard), (Rows{"##"}));

    // A name that is only an extension would be a hidden file: refused, nothing written.
    Session.Press(TPressButton::Left, Grid(1), Grid(0), false);
    try {
        Session.Save(Path(".cwg"));
        ADD_FAILURE() << "saved";
    } catch (const CrossError& error) {
        EXPECT_NE(std::string(error.what()).find("у имени файла нет названия"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(fs::exists(Path(".cwg")));
    EXPECT_TRUE(state.IsModified());
}

TEST_F(GameSession, SavingTheCurrentGameInPlayWritesASavedGameAndReturnsToPlay) {
    TPuzzleState& state = Board({"#.", ".#"});
    Session.Press(TPressButton::Left, Grid(0), Grid(0), false);
    Session.SaveCurrent(Path("game.scg"));
    EXPECT_EQ(state.WorkMode, ModePlay);

    TGameSession other;
    other.Start();
    other.TakeOpen(other.StageOpen(Path("game.scg"), TLoadStart::SavedGame));
    EXPECT_EQ(BoardToText(other.State().WorkBoard), (Rows{"#.", ".."})) << "the player's marks";
    EXPECT_EQ(BoardToText(other.State().PictureBoard), (Rows{"#.", ".#"}));
}

TEST_F(GameSession, ASolutionFileConvertsToAPuzzleFileOfItsTitle) {
    Session.SwitchEditor();
    Write("pic.jcw", SolutionFileBytes(BoardFromText({"#.#", ".#."})));
    const TChangeRecord converted = Session.ConvertSolution(Path("pic.jcw"), "Рисунок", Path("pic.cwg"));
    EXPECT_TRUE(converted.SizeChanged && converted.TextsChanged);
    EXPECT_FALSE(Session.State().IsModified());

    TPuzzleState read = StartupState();
    LoadPuzzleFromFile(read, Path("pic.cwg"), TLoadStart::AsIs);
    EXPECT_EQ(BoardToText(read.PictureBoard), (Rows{"#.#", ".#."}));
    EXPECT_EQ(read.GameName, "Рисунок");

    // A damaged solution file converts nothing and leaves the editor's picture as it was.
    Write("bad.jcw", std::string("\x05\x05", 2));
    EXPECT_THROW(Session.ConvertSolution(Path("bad.jcw"), "Плохой", Path("bad.cwg")), CrossError);
    EXPECT_FALSE(fs::exists(Path("bad.cwg")));
    EXPECT_EQ(Session.State().GameName, "Рисунок");
}

} // namespace

TEST_F(GameSession, AGeneratedPuzzleStartsInPlayAndSavesWithTheDescriptionThatMakesItAgain) {
    Board({"#.", ".#"}, true);
    Session.Press(TPressButton::Left, Grid(1), Grid(0), false);
    for (const int colours : {1, 3}) {
        SCOPED_TRACE(colours);
        TGenerateRequest request;
        request.Width = 12;
        request.Height = 9;
        request.Colours = colours;
        request.Difficulty = 0;
        request.Seed = 41;
        const TGeneratedPuzzle puzzle = GeneratePuzzle(request);

        const TChangeRecord record = Session.StartGenerated(request, puzzle);
        const TPuzzleState& state = Session.State();
        EXPECT_FALSE(state.Editor);
        EXPECT_EQ(state.Coloured, colours > 1);
        EXPECT_EQ(state.BoardWidth(), 12);
        EXPECT_EQ(state.BoardHeight(), 9);
        EXPECT_EQ(state.PictureBoard, puzzle.Picture);
        EXPECT_EQ(state.WorkBoard, TMainBoard(12, 9)) << "nothing solved yet";
        EXPECT_FALSE(state.IsModified());
        EXPECT_TRUE(state.CurrentFile.empty());
        EXPECT_EQ(state.PlayTime, 0);
        EXPECT_EQ(state.GameDescription, GeneratedDescription(request));
        EXPECT_EQ(record.ClockRunning, std::optional<bool>(true));
        EXPECT_TRUE(record.GridChanged && record.SizeChanged && record.EditorChanged && record.KindChanged);
        EXPECT_FALSE(record.CanUndo);
        EXPECT_TRUE(Session.CheckDifferences().empty());

        // The editor's save keeps the picture, its difficulty and the seed in the description.
        Session.SwitchEditor();
        const std::string file = Path(colours > 1 ? "random.ccw" : "random.cwg");
        Session.Save(file);
        TPuzzleState read = StartupState();
        LoadPuzzleFromFile(read, file, TLoadStart::AsIs);
        EXPECT_EQ(read.PictureBoard, puzzle.Picture);
        EXPECT_EQ(read.Difficulty, 0);
        EXPECT_NE(read.GameDescription.find("зерно 41"), std::string::npos) << read.GameDescription;
    }
}

TEST_F(GameSession, AProposalToMakeThePictureUniqueIsShownThenAppliedAsOneUndoStep) {
    const Rows drawn = {"#...", ".#..", "....", "...."};
    TPuzzleState& state = Board(drawn, true);
    Session.SetCheckDifferences(BoardFromText(drawn), BoardFromText({".#..", "#...", "....", "...."}));

    const TChangeRecord proposed = Session.ProposeUnique();
    EXPECT_TRUE(proposed.CheckChanged);
    EXPECT_TRUE(proposed.Message.empty()) << proposed.Message;
    EXPECT_TRUE(Session.CheckDifferences().empty()) << "the proposal takes the differences' place";
    const std::vector<TCellChange> changes = Session.UniqueProposal();
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(BoardToText(state.WorkBoard), drawn) << "only shown so far";
    for (std::int32_t y = 0; y < 4; ++y)
        for (std::int32_t x = 0; x < 4; ++x) {
            const auto change = std::find_if(changes.begin(), changes.end(),
                                             [&](const TCellChange& c) { return c.X == x && c.Y == y; });
            EXPECT_EQ(Session.ProposedCode(x, y),
                      change == changes.end() ? std::nullopt : std::optional<std::uint8_t>(change->Code))
                << x << "," << y;
        }

    const TChangeRecord applied = Session.ApplyUniqueProposal();
    EXPECT_TRUE(applied.CheckChanged && applied.CluesChanged && applied.CanUndo);
    EXPECT_EQ(applied.Written.size(), changes.size());
    EXPECT_TRUE(Session.UniqueProposal().empty());
    EXPECT_EQ(state.WorkBoard, ApplyCellChanges(BoardFromText(drawn), changes));
    const TSolveVerdict verdict = SolvePuzzle(CluesOfState(state)).Verdict;
    EXPECT_TRUE(verdict == TSolveVerdict::UniqueByLines || verdict == TSolveVerdict::UniqueBySearch) << int(verdict);
    EXPECT_TRUE(state.IsModified());

    Session.Undo();
    EXPECT_EQ(BoardToText(state.WorkBoard), drawn) << "one step takes every change back";
    Session.Redo();
    EXPECT_EQ(state.WorkBoard, ApplyCellChanges(BoardFromText(drawn), changes));
}

TEST_F(GameSession, AProposalGoesWithTheNextPressOrForgetAndNoneIsMadeForAUniquePicture) {
    Board({"#..", ".#.", "..."}, true);
    for (const bool byPress : {true, false}) {
        SCOPED_TRACE(byPress);
        Session.ProposeUnique();
        ASSERT_FALSE(Session.UniqueProposal().empty());
        const TCellChange first = Session.UniqueProposal().front();
        const TChangeRecord gone = byPress ? Session.Press(TPressButton::Right, Grid(2), Grid(2), false) : Session.ForgetCheck();
        EXPECT_TRUE(gone.CheckChanged);
        EXPECT_TRUE(Session.UniqueProposal().empty());
        EXPECT_EQ(Session.ProposedCode(first.X, first.Y), std::nullopt);
    }

    Session.SwitchEditor();
    Board({"##.", "#..", "..."}, true);
    const TChangeRecord none = Session.ProposeUnique();
    EXPECT_TRUE(Session.UniqueProposal().empty());
    EXPECT_FALSE(none.CheckChanged);
    EXPECT_EQ(none.Message, "Кроссворд уже имеет единственное решение.");
}

TEST_F(GameSession, AProposalWithACellOffTheBoardIsRefusedAndNothingIsShown) {
    Board({"#..", ".#.", "..."}, true);
    TUniqueProposal found = Session.FindUniqueChanges();
    ASSERT_TRUE(found.Unique);
    found.Changes.push_back({3, 0, CellFilled});
    EXPECT_THROW(Session.ShowUniqueProposal(found), CrossError);
    EXPECT_TRUE(Session.UniqueProposal().empty());
    EXPECT_EQ(Session.ProposedCode(3, 0), std::nullopt);
}

TEST_F(GameSession, TheClockCountsTheSecondsOfAGameAndGivesTheirText) {
    Board({"#.", ".#"});
    TChangeRecord record = Session.StartClock(true);
    EXPECT_EQ(record.ClockRunning, std::optional<bool>(true));
    EXPECT_TRUE(Session.ClockRunning());
    EXPECT_TRUE(record.PlayTimeChanged);
    EXPECT_EQ(record.PlayTimeText, "") << "0 shows nothing";
    for (int second = 1; second <= 3661; ++second)
        record = Session.Tick();
    EXPECT_TRUE(record.PlayTimeChanged);
    EXPECT_EQ(record.PlayTimeText, "01:01:01");
    EXPECT_EQ(Session.State().PlayTime, 3661);

    record = Session.SwitchEditor();
    EXPECT_EQ(record.ClockRunning, std::optional<bool>(false)) << "the editor stops the clock at 0";
    EXPECT_EQ(record.PlayTimeText, "");
    EXPECT_FALSE(Session.ClockRunning());
}

// A win stops the clock at 0 and offers the time to the puzzle's best time, once a game; the record
// says the time taken, the best, and the status bar's line.
TEST_F(GameSession, ASolveSaysTheTimeTakenAndTheBestAndKeepsTheBest) {
    const std::string file = Path("best-times.txt");
    Session.KeepBestTimesIn(file);
    const struct {
        const char* Name;
        std::string Kept;   // the file before ("" none)
        bool Timed;         // a library puzzle played from its file
        std::int32_t Played;
        std::optional<std::int32_t> Best;
        bool NewBest;
        std::string Line;
        std::optional<std::int32_t> KeptAfter;
    } cases[] = {
        {"the first win", "", true, 95, 95, true, "Сложено за 00:01:35, это лучшее время", 95},
        {"slower than the best", "80\tdot.cwg\n", true, 95, 80, false, "Сложено за 00:01:35, лучшее 00:01:20", 80},
        {"as fast as the best", "95\tdot.cwg\n", true, 95, 95, false, "Сложено за 00:01:35, лучшее 00:01:35", 95},
        {"faster than the best", "120\tdot.cwg\n", true, 95, 95, true, "Сложено за 00:01:35, это лучшее время", 95},
        {"a game that keeps no time", "80\tdot.cwg\n", false, 95, std::nullopt, false, "Сложено за 00:01:35", 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove(file);
        if (!c.Kept.empty())
            Write("best-times.txt", c.Kept);
        Session.Start();
        Board({"#."});
        Session.StartClock(true);
        if (c.Timed)
            Session.TimeAs("dot.cwg");
        for (int second = 0; second < c.Played; ++second)
            Session.Tick();
        const TChangeRecord won = Session.Press(TPressButton::Left, Grid(0), Grid(0), false);
        ASSERT_TRUE(won.Solved);
        EXPECT_EQ(won.Win.Seconds, c.Played);
        EXPECT_EQ(won.Win.Best, c.Best);
        EXPECT_EQ(won.Win.NewBest, c.NewBest);
        EXPECT_EQ(won.Win.Line, c.Line);
        EXPECT_EQ(won.Win.BestTimeProblem, "");
        EXPECT_EQ(won.ClockRunning, std::optional<bool>(false));
        EXPECT_EQ(won.PlayTimeText, "");
        EXPECT_EQ(Session.State().PlayTime, 0);
        EXPECT_EQ(ReadBestTimes(file).Of("dot.cwg"), c.KeptAfter);

        // Spoilt and solved again: the clock stood, nothing more is kept.
        Session.Press(TPressButton::Left, Grid(0), Grid(0), false);
        const TChangeRecord again = Session.Press(TPressButton::Left, Grid(0), Grid(0), false);
        ASSERT_TRUE(again.Solved);
        EXPECT_EQ(again.Win.Seconds, std::nullopt);
        EXPECT_EQ(again.Win.Line, "Сложено");
        EXPECT_EQ(ReadBestTimes(file).Of("dot.cwg"), c.KeptAfter);
    }
}

TEST_F(GameSession, ABestTimeThatCannotBeKeptIsSaidAndTheWinStands) {
    fs::create_directory(Path("best-times.txt"));
    Session.KeepBestTimesIn(Path("best-times.txt"));
    Board({"#."});
    Session.StartClock(true);
    Session.TimeAs("dot.cwg");
    Session.Tick();
    const TChangeRecord won = Session.Press(TPressButton::Left, Grid(0), Grid(0), false);
    ASSERT_TRUE(won.Solved);
    EXPECT_EQ(won.Win.Line, "Сложено за 00:00:01");
    EXPECT_EQ(won.Win.Best, std::nullopt);
    EXPECT_EQ(won.Win.BestTimeProblem.rfind("Лучшее время не сохранено. ", 0), 0u) << won.Win.BestTimeProblem;
    EXPECT_NE(won.Win.BestTimeProblem.find("best-times.txt"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(Path("best-times.txt")));
}

// Every way a solve can come: a key, the hint, a stroke's release; each is one win.
TEST_F(GameSession, EveryActionThatSolvesRunsTheWinOnce) {
    const std::string file = Path("best-times.txt");
    Session.KeepBestTimesIn(file);
    const struct {
        const char* Name;
        Rows Picture;
        std::function<TChangeRecord(TGameSession&)> Solve;
    } ways[] = {
        {"space on the cursor's cell", {"#."},
         [](TGameSession& s) {
             s.CursorKey(TCursorKey::Right, false); // shows the cursor on (0, 0)
             return s.CursorKey(TCursorKey::PressLeft, false);
         }},
        {"the hint", {"#."}, [](TGameSession& s) { return s.Hint(); }},
        {"a stroke's release", {"##"},
         [this](TGameSession& s) {
             EXPECT_FALSE(s.Press(TPressButton::Left, Grid(0), Grid(0), false).Solved);
             EXPECT_FALSE(s.StrokeMove(Grid(1), Grid(0)).Solved);
             return s.StrokeEnd();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        fs::remove(file);
        Session.Start();
        Board(way.Picture);
        Session.StartClock(true);
        Session.TimeAs("dot.cwg");
        Session.Tick();
        const TChangeRecord won = way.Solve(Session);
        ASSERT_TRUE(won.Solved);
        EXPECT_EQ(won.Win.Seconds, 1);
        EXPECT_EQ(won.ClockRunning, std::optional<bool>(false));
        EXPECT_EQ(ReadBestTimes(file).Of("dot.cwg"), 1);
        EXPECT_EQ(Session.TimedPuzzle(), "");
    }
}

// A best time belongs to the game of its file: another game on the board, or the picture opened
// in the editor, keeps none until the window names the puzzle again.
TEST_F(GameSession, AnotherGameOrTheEditorTakesTheTimedPuzzleAway) {
    const struct {
        const char* Name;
        std::function<void(TGameSession&)> Act;
    } acts[] = {
        {"the editor", [](TGameSession& s) { s.SwitchEditor(); }},
        {"a generated puzzle",
         [](TGameSession& s) {
             TGenerateRequest request;
             request.Width = 5;
             request.Height = 5;
             request.Colours = 1;
             request.Difficulty = 0;
             request.Seed = 7;
             s.StartGenerated(request, GeneratePuzzle(request));
         }},
        {"an imported puzzle", [](TGameSession& s) { s.TakeImported(s.State()); }},
        {"a new start", [](TGameSession& s) { s.Start(); }},
    };
    for (const auto& act : acts) {
        SCOPED_TRACE(act.Name);
        Session.Start();
        Board({"#."});
        Session.TimeAs("dot.cwg");
        act.Act(Session);
        EXPECT_EQ(Session.TimedPuzzle(), "");
    }
    // A save of the game on the way keeps it.
    Session.Start();
    Board({"#."});
    Session.TimeAs("dot.cwg");
    Session.SaveCurrent(Path("dot.scg"));
    EXPECT_EQ(Session.TimedPuzzle(), "dot.cwg");
}
