#pragma once
// A game as a user plays or draws it: the puzzle state and what goes with it between two actions
// (the stroke under way, the keyboard's cursor, the hint's cell, the check's difference cells).
// Each operation carries out one action by the model's rules and returns one change record that
// says what a window must show again; the window draws, the session keeps the sequence.

#include "CellChanges.h"
#include "CellMarking.h"
#include "MakeUnique.h"
#include "PaintStroke.h"
#include "PuzzleGenerator.h"
#include "PuzzleLoad.h"
#include "PuzzleState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cross {

struct TBoardPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    bool operator==(const TBoardPoint& other) const = default;
};

// A game solved in play, as its record tells it.
struct TWin {
    // The seconds the game took; none when its clock stood (solved again after a win).
    std::optional<std::int32_t> Seconds;
    // The puzzle's best time after this win; none where no best time is kept (not a library puzzle
    // played from its file, or the best times could not be read).
    std::optional<std::int32_t> Best;
    // This win set the best time (the puzzle's first, or a shorter one).
    bool NewBest = false;
    // What the status bar says of the win (UTF-8).
    std::string Line;
    // Why the best time could not be kept (UTF-8); empty when it was, or when none is kept.
    std::string BestTimeProblem;
};

struct TChangeRecord {
    // Board cells the model wrote, with their codes; their lines' clues may have become finished.
    std::vector<TCellSetting> Written;
    // Board cells to show again although no code changed there (the cursor, the hint's frame).
    std::vector<TBoardPoint> Redraw;
    // Grid cells (clue depth included) to show again: a clue number crossed out or back in.
    std::vector<TBoardPoint> GridCells;
    // The clues were derived again (their depth, and so the grid's counts, may differ): the whole
    // grid and the modified mark are shown again.
    bool CluesChanged = false;
    // The check's difference cells went or came: the whole grid is painted again.
    bool CheckChanged = false;
    // Another puzzle or mode: every cell is painted again.
    bool GridChanged = false;
    // The grid's counts (board size and clue depth) may differ.
    bool SizeChanged = false;
    // The editor went on or off: the controls of each mode.
    bool EditorChanged = false;
    // The puzzle's kind (ordinary or coloured) was chosen again: its check marks and palette.
    bool KindChanged = false;
    // The name, the difficulty and the cell size.
    bool TextsChanged = false;
    // The colours of the cell codes, which the palette shows.
    bool PaletteChanged = false;
    // The window's title, which names the kind and the editor.
    bool CaptionChanged = false;
    // The modified mark.
    bool ModifiedChanged = false;
    // The play time to show, and its text (empty at 0, which shows nothing).
    bool PlayTimeChanged = false;
    std::string PlayTimeText;
    // The clock is to run, or to stand; nullopt: as it is.
    std::optional<bool> ClockRunning;
    // The tune is another: Tune holds its bytes, none when empty.
    bool TuneChanged = false;
    std::string Tune;
    // A save wrote the very file of the unchanged picture, which keeps its own puzzle; any other
    // file written holds a new one.
    bool SavedOwnFile = false;
    // The board cell to scroll into view, after the redraws.
    std::optional<TBoardPoint> ScrollTo;
    bool CanUndo = false;
    bool CanRedo = false;
    // In play the board now matches the picture: the clock stops at 0 and Win tells the game.
    bool Solved = false;
    TWin Win;
    // A line for the status bar (UTF-8); empty: none.
    std::string Message;
};

// What the puzzle properties dialog sets, but the tune.
struct TPuzzleLook {
    std::string FontName;
    std::int32_t FontSize = 0;
    std::string GameName;
    std::string Author;
    std::int32_t CellSize = 0;
    TColor GridColour = 0;
    TColor NumberColour = 0;
    TColor SplitColour = 0;
    std::array<TColor, 12> CellColours{};
    std::int32_t Difficulty = -1; // -1: the puzzle keeps its own
    std::string Description;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

// The keyboard's part in play: the arrows move the cursor, the two press keys press its cell.
enum class TCursorKey : std::uint8_t { Left, Right, Up, Down, PressLeft, PressRight };

// The difficulty of state from the solver's rating when its picture's clues have exactly one
// solution (a minute of checking at most), else as it was; a line that says which (UTF-8).
std::string RateDifficultyOf(TPuzzleState& state);
// The solver's difficulty (0..DifficultyCount-1) of state's picture, by the same check; none when its
// clues have no single solution or the minute ran out.
std::optional<int> RatedDifficultyOf(const TPuzzleState& state);

class TGameSession {
public:
    TPuzzleState& State() { return State_; }
    const TPuzzleState& State() const { return State_; }

    // A press of the mouse on grid cell (col, row) (clue depth included; -1 for none). A number
    // shown in a clue slot is crossed out or back in (cluesByBoard: the numbers sit next to the
    // board), a board cell begins a stroke. The keyboard's cursor hides and moves to a board cell
    // pressed; the check's difference cells go.
    TChangeRecord Press(TPressButton button, std::int32_t col, std::int32_t row, bool cluesByBoard);
    // The pointer of the stroke under way is over board cell (x, y), which may lie off the board.
    // A press or a painted cell may change the clues' depth: a window keeps the board where it was
    // on screen until the release, so the pointer stays over the cells it was over.
    TChangeRecord StrokeMove(std::int32_t x, std::int32_t y);
    // Whether the last stroke move's cell lay on the stroke's line.
    bool StrokePointerOnLine() const { return StrokeOnLine_; }
    const TPaintStroke& Stroke() const { return Stroke_; }
    // The button is released.
    TChangeRecord StrokeEnd();

    // A key of play: the first one only shows the cursor where it is.
    TChangeRecord CursorKey(TCursorKey key, bool cluesByBoard);
    TBoardPoint CursorCell() const { return Cursor_; }
    bool CursorShown() const { return CursorShown_; }

    TChangeRecord Undo();
    TChangeRecord Redo();

    // The hint of play, its cell shown until HideHint; nothing in the editor.
    TChangeRecord Hint();
    TChangeRecord HideHint();
    // The hint's cell while it is shown; (-1, -1) otherwise.
    TBoardPoint HintCell() const { return HintCell_; }
    bool HintIsMistake() const { return HintIsMistake_; }

    // The editor's inversion of the picture.
    TChangeRecord Invert();

    // The cells where two solutions of the picture differ, shown until the picture changes. ForgetCheck
    // takes them away, and a proposal of changes too.
    TChangeRecord SetCheckDifferences(const TMainBoard& first, const TMainBoard& second);
    TChangeRecord ForgetCheck();
    const std::vector<std::pair<int, int>>& CheckDifferences() const { return CheckDifferences_; }
    // Board cell (x, y) is one of them, and the editor is on.
    bool CheckDiffers(std::int32_t x, std::int32_t y) const;

    // In the editor: looks for a few cell changes after which the picture's clues have a single
    // solution, and shows them in place of the check's difference cells until they are applied or
    // the picture changes. None found (or none needed): nothing is shown and Message says why. Throws
    // TSolveCancelled / TSolveUndecided as limits say, changing nothing.
    TChangeRecord ProposeUnique(const TSolveLimits& limits = {});
    // Its two halves, for a caller that searches on a worker thread: the search reads the picture
    // and changes nothing; the proposal found is then shown as ProposeUnique shows it.
    TUniqueProposal FindUniqueChanges(const TSolveLimits& limits = {}) const;
    TChangeRecord ShowUniqueProposal(TUniqueProposal proposal);
    // The proposed changes as one step of the history; the clues are derived again.
    TChangeRecord ApplyUniqueProposal();
    const std::vector<TCellChange>& UniqueProposal() const { return Proposal_; }
    // The code proposed for board cell (x, y) while the editor is on; none when it stays.
    std::optional<std::uint8_t> ProposedCode(std::int32_t x, std::int32_t y) const;

    // A puzzle or saved-game file, read into a copy: nothing changes yet. A damaged file
    // throws CrossError naming it. NewTune: the file brings its tune (none too), replacing the old.
    struct TStagedOpen {
        TStagedLoad Load;
        bool NewTune = false;
    };
    TStagedOpen StageOpen(const std::string& file, TLoadStart start);
    // The staged file in place of the game: the kind follows it, the clues and texts are its own.
    TChangeRecord TakeOpen(TStagedOpen staged);
    // A puzzle staged from outside (an import) as the editor's puzzle; the clock stops at 0 and the
    // tune of the one before goes.
    TChangeRecord TakeImported(TPuzzleState staged);
    // A generated puzzle in place of the game, in play at once: its clues, kind, difficulty and the
    // description that makes it again; no file yet, not modified, no tune, the clock from 0.
    TChangeRecord StartGenerated(const TGenerateRequest& request, const TGeneratedPuzzle& puzzle);
    // Writes the puzzle to path atomically (with its tune, read from MusicFile, and in a saved game
    // the clues of the picture), changing nothing.
    void WriteTo(const std::string& path) const;
    // Writes; then not modified, and path is the current file. In play SaveCurrent writes the game
    // as a saved game, in the editor the drawing. A name that is only an extension (a hidden file
    // that no list shows) is refused with CrossError.
    TChangeRecord Save(const std::string& path);
    TChangeRecord SaveCurrent(const std::string& path);
    // In play: the game written to path as SaveCurrent writes it, changing nothing.
    void WriteSavedGameTo(const std::string& path);
    // A solution file's picture as the editor's drawing, without a name; a damaged file changes
    // nothing.
    TChangeRecord ImportSolution(const std::string& path);
    // A solution file in the editor, named title, written as a puzzle file to target: one file of a
    // batch conversion, and the tool's conversion. With rateDifficulty the difficulty is the
    // solver's rating (RateDifficultyOf), and Message says what became of it.
    TChangeRecord ConvertSolution(const std::string& source, const std::string& title, const std::string& target,
                                  bool rateDifficulty = false);
    // The properties dialog's OK: the puzzle takes look, is modified, and its board has look's size.
    TChangeRecord ApplyLook(const TPuzzleLook& look);
    // Into the editor or out of it; the clock stops at 0 in the editor.
    TChangeRecord SwitchEditor();
    // Outside the editor: the kind presses follow.
    TChangeRecord ChooseKind(bool coloured);
    // "Новый рисунок…" (and the editor's "Новая игра"): an empty width x height picture of the kind
    // chosen, in the look of the one before, without texts, clues, file or tune (StartBlankPicture).
    TChangeRecord NewPicture(std::int32_t width, std::int32_t height, bool coloured);
    // The clues and their depth from the picture, remembered for the next change of one cell.
    TChangeRecord DeriveClues();
    // A second of play: PlayTimeText is the clock's new text.
    TChangeRecord Tick();
    // The time of the game set to seconds (a saved game's, a test's), shown as the clock shows it.
    TChangeRecord SetPlayTime(std::int32_t seconds);
    bool ClockRunning() const { return ClockRunning_; }
    // The best times are kept in the file at path (BestTimes.h); empty: none are kept. A new game
    // keeps it.
    void KeepBestTimesIn(std::string path) { BestTimesFile_ = std::move(path); }
    // The game on the board is that of the library puzzle (its path within the games folder, as the
    // best times name it), opened from its file in play; empty: the game keeps no time. Whatever
    // puts another game on the board or redraws the picture (the editor) makes it empty again, and
    // so does the win, once a game. A save of the game on the way keeps it.
    void TimeAs(std::string puzzle) { TimedPuzzle_ = std::move(puzzle); }
    const std::string& TimedPuzzle() const { return TimedPuzzle_; }
    // The library puzzle's file now holds another puzzle: its best time goes. Throws CrossError
    // when the best times cannot be read or written.
    void ForgetBestTime(const std::string& puzzle) const;
    // A game begins: the clock running, from 0 when fromZero (else from the saved game's time).
    TChangeRecord StartClock(bool fromZero);
    // A recovered drawing, just opened in the editor: it came from original (may be empty) and is
    // not saved.
    TChangeRecord Recovered(const std::string& original);
    // The state of a freshly started window (StartupState).
    TChangeRecord Start();
    // Undo availability as the history has it now.
    TChangeRecord Current() const;

private:
    TChangeRecord EndStroke();
    TChangeRecord PressGridCell(TPressButton button, std::int32_t col, std::int32_t row, bool cluesByBoard);
    void Take(TChangeRecord& record, const TCellChangeResult& result) const;
    void Forget(TChangeRecord& record);
    TChangeRecord StepThroughHistory(TCellChangeResult (*step)(TPuzzleState&));
    // The record says the clock runs or stands, and shows the play time.
    void RunClock(TChangeRecord& record, bool running);
    void ShowPlayTime(TChangeRecord& record) const;
    // A record that solved the puzzle: the clock stops, the best time is offered, Win filled in.
    TChangeRecord Finished(TChangeRecord record);

    TPuzzleState State_;
    TPaintStroke Stroke_;
    bool StrokeOnLine_ = false;
    TBoardPoint Cursor_{0, 0};
    bool CursorShown_ = false;
    TBoardPoint HintCell_{-1, -1};
    bool HintIsMistake_ = false;
    std::vector<std::pair<int, int>> CheckDifferences_;
    std::vector<std::uint8_t> CheckDifferenceMask_; // board-sized, 1 = differs
    std::vector<TCellChange> Proposal_;
    std::vector<std::uint8_t> ProposalMask_; // board-sized, 1 = changed
    bool ClockRunning_ = false;
    std::string BestTimesFile_;
    std::string TimedPuzzle_;
};

} // namespace cross
