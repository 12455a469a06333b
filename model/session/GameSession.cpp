#include "GameSession.h"

#include "AtomicFile.h"
#include "BestTimes.h"
#include "CellCodes.h"
#include "ClueDerivation.h"
#include "ClueSlots.h"
#include "FileLimits.h"
#include "FileNames.h"
#include "GameStart.h"
#include "Hint.h"
#include "PuzzleFile.h"
#include "PuzzleRating.h"
#include "PuzzleSolver.h"
#include "RegularFile.h"

#include "CrossError.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <utility>

namespace cross {

namespace {

std::string CellName(const THint& hint) {
    return "X - " + std::to_string(hint.X) + ", Y - " + std::to_string(hint.Y);
}

std::string HintText(const THint& hint) {
    switch (hint.Kind) {
    case THintKind::None:
        break;
    case THintKind::Solved:
        return "Кроссворд уже сложен.";
    case THintKind::Mistake:
        return "Ошибка: клетка " + CellName(hint) + " отмечена неверно.";
    case THintKind::Deduced:
        if (hint.Code == CellMarkedEmpty)
            return "Подсказка: клетка " + CellName(hint) + " пустая.";
        if (hint.Code >= CellColour1)
            return "Подсказка: клетка " + CellName(hint) + " закрашена цветом № " + std::to_string(hint.Code - 3) + ".";
        return "Подсказка: клетка " + CellName(hint) + " закрашена.";
    case THintKind::FromPicture:
        return "Дальше строки ничего не дают: клетка " + CellName(hint) + " открыта по рисунку.";
    }
    return std::string();
}

// The file's name without its last extension.
std::string BaseName(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    return name.substr(0, name.rfind('.'));
}

// The path with every link resolved, or empty when there is no such file.
std::filesystem::path ExistingFile(const std::string& path) {
    if (path.empty())
        return {};
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::canonical(path, error);
    return error ? std::filesystem::path() : canonical;
}

// The game is written as a saved game (the picture beside the player's board) while this lives;
// then the mode is what it was, also when the write fails.
class TSaveGameMode {
public:
    explicit TSaveGameMode(TPuzzleState& state) : State_(state), Was_(state.WorkMode) { State_.WorkMode = ModeSaveGame; }
    ~TSaveGameMode() { State_.WorkMode = Was_; }
    TSaveGameMode(const TSaveGameMode&) = delete;
    TSaveGameMode& operator=(const TSaveGameMode&) = delete;

private:
    TPuzzleState& State_;
    std::uint8_t Was_;
};

} // namespace

TChangeRecord TGameSession::Start() {
    std::string bestTimes = std::move(BestTimesFile_);
    *this = TGameSession();
    BestTimesFile_ = std::move(bestTimes);
    State_ = StartupState();
    TChangeRecord record = Current();
    record.SizeChanged = true;
    record.GridChanged = true;
    return record;
}

TChangeRecord TGameSession::Current() const {
    TChangeRecord record;
    record.CanUndo = State_.UndoHistory.CanUndo();
    record.CanRedo = State_.UndoHistory.CanRedo();
    return record;
}

void TGameSession::Take(TChangeRecord& record, const TCellChangeResult& result) const {
    record.Written.insert(record.Written.end(), result.Cells.begin(), result.Cells.end());
    record.CluesChanged = record.CluesChanged || result.CluesDerived;
    record.ModifiedChanged = record.ModifiedChanged || result.CluesDerived;
    record.Solved = record.Solved || result.Solved;
    record.CanUndo = State_.UndoHistory.CanUndo();
    record.CanRedo = State_.UndoHistory.CanRedo();
}

void TGameSession::Forget(TChangeRecord& record) {
    if (CheckDifferences_.empty() && Proposal_.empty())
        return;
    Proposal_.clear();
    ProposalMask_.clear();
    CheckDifferences_.clear();
    CheckDifferenceMask_.clear();
    record.CheckChanged = true;
}

TChangeRecord TGameSession::Press(TPressButton button, std::int32_t col, std::int32_t row, bool cluesByBoard) {
    TChangeRecord record = Current();
    Forget(record);
    const std::int32_t d = State_.ClueDepth;
    // The mouse takes over from the keyboard: its cursor goes, to come back where the mouse pressed.
    if (CursorShown_) {
        CursorShown_ = false;
        record.Redraw.push_back(Cursor_);
    }
    if (col >= d && row >= d)
        Cursor_ = TBoardPoint{col - d, row - d};
    TChangeRecord pressed = PressGridCell(button, col, row, cluesByBoard);
    pressed.Redraw.insert(pressed.Redraw.begin(), record.Redraw.begin(), record.Redraw.end());
    pressed.CheckChanged = record.CheckChanged;
    return Finished(std::move(pressed));
}

TChangeRecord TGameSession::PressGridCell(TPressButton button, std::int32_t col, std::int32_t row,
                                          bool cluesByBoard) {
    TChangeRecord record = Current();
    const std::int32_t d = State_.ClueDepth;
    if (col < 0 || row < 0 || (col < d && row < d))
        return record;
    if (col < d || row < d) {
        // The number shown in the slot, wherever the option puts the numbers.
        const bool columns = row < d;
        const TClueArea area = columns ? TClueArea::Columns : TClueArea::Rows;
        const int line = columns ? col - d : row - d;
        const int slot = ClueInSlot(columns ? State_.ColumnClues : State_.RowClues, area, line, columns ? row : col, d,
                                    cluesByBoard);
        if (slot >= 0 && CrossOutClue(State_, button, area, columns ? line : slot, columns ? slot : line))
            record.GridCells.push_back(TBoardPoint{col, row});
        return record;
    }
    if (const std::optional<TCellChangeResult> result = Stroke_.Press(State_, button, col - d, row - d))
        Take(record, *result);
    return record;
}

TChangeRecord TGameSession::StrokeMove(std::int32_t x, std::int32_t y) {
    TChangeRecord record = Current();
    Take(record, Stroke_.MoveTo(State_, x, y));
    StrokeOnLine_ = Stroke_.OnLine(x, y);
    return record;
}

TChangeRecord TGameSession::StrokeEnd() { return Finished(EndStroke()); }

TChangeRecord TGameSession::EndStroke() {
    TChangeRecord record = Current();
    if (!Stroke_.Active())
        return record;
    const TCellChangeResult result = Stroke_.Finish(State_);
    // The cells were shown as the stroke went; only its end in a solved puzzle is news.
    if (result.Solved)
        Take(record, result);
    return record;
}

TChangeRecord TGameSession::CursorKey(TCursorKey key, bool cluesByBoard) {
    TChangeRecord record = Current();
    const TBoardPoint old = Cursor_;
    const std::int32_t lastX = std::max(0, State_.BoardWidth() - 1);
    const std::int32_t lastY = std::max(0, State_.BoardHeight() - 1);
    Cursor_.X = std::clamp(Cursor_.X, 0, lastX);
    Cursor_.Y = std::clamp(Cursor_.Y, 0, lastY);
    if (!CursorShown_) {
        // The first key shows where the cursor is; the next ones move or press.
        CursorShown_ = true;
    } else if (key == TCursorKey::PressLeft || key == TCursorKey::PressRight) {
        Forget(record); // as a press of the mouse does
        const std::int32_t d = State_.ClueDepth;
        const TPressButton button = key == TCursorKey::PressLeft ? TPressButton::Left : TPressButton::Right;
        TChangeRecord pressed = PressGridCell(button, Cursor_.X + d, Cursor_.Y + d, cluesByBoard);
        // A key is pressed and let go at once: its stroke ends with it.
        const TChangeRecord ended = EndStroke();
        pressed.Written.insert(pressed.Written.end(), ended.Written.begin(), ended.Written.end());
        pressed.Solved = pressed.Solved || ended.Solved;
        pressed.CanUndo = ended.CanUndo;
        pressed.CanRedo = ended.CanRedo;
        pressed.CheckChanged = record.CheckChanged;
        record = std::move(pressed);
    } else {
        const std::int32_t dx = key == TCursorKey::Left ? -1 : key == TCursorKey::Right ? 1 : 0;
        const std::int32_t dy = key == TCursorKey::Up ? -1 : key == TCursorKey::Down ? 1 : 0;
        Cursor_.X = std::clamp(Cursor_.X + dx, 0, lastX);
        Cursor_.Y = std::clamp(Cursor_.Y + dy, 0, lastY);
    }
    record.Redraw.push_back(old);
    record.ScrollTo = Cursor_;
    record.Redraw.push_back(Cursor_);
    return Finished(std::move(record));
}

TChangeRecord TGameSession::Undo() { return Finished(StepThroughHistory(&UndoCellStep)); }

TChangeRecord TGameSession::Redo() { return Finished(StepThroughHistory(&RedoCellStep)); }

TChangeRecord TGameSession::StepThroughHistory(TCellChangeResult (*step)(TPuzzleState&)) {
    TChangeRecord record = Current();
    const TCellChangeResult result = step(State_);
    if (result.Cells.empty())
        return record;
    // The picture is no longer the one checked.
    Forget(record);
    Take(record, result);
    return record;
}

TChangeRecord TGameSession::Hint() {
    TChangeRecord record = Current();
    if (State_.Editor)
        return record;
    const TGivenHint given = GiveHint(State_);
    const THint& hint = given.Hint;
    record.Message = HintText(hint);
    if (hint.X >= 0 && hint.Y >= 0) {
        record.Redraw.push_back(HintCell_);
        HintCell_ = TBoardPoint{hint.X, hint.Y};
        HintIsMistake_ = hint.Kind == THintKind::Mistake;
        record.ScrollTo = HintCell_;
        record.Redraw.push_back(HintCell_);
    }
    if (given.Change)
        Take(record, *given.Change);
    return Finished(std::move(record));
}

TChangeRecord TGameSession::HideHint() {
    TChangeRecord record = Current();
    record.Redraw.push_back(HintCell_);
    HintCell_ = TBoardPoint{-1, -1};
    return record;
}

TChangeRecord TGameSession::Invert() {
    TChangeRecord record = Current();
    InvertPicture(State_);
    Forget(record);
    record.CluesChanged = true;
    record.ModifiedChanged = true;
    return record;
}

TChangeRecord TGameSession::SetCheckDifferences(const TMainBoard& first, const TMainBoard& second) {
    TChangeRecord record = Current();
    CheckDifferences_.clear();
    CheckDifferenceMask_.assign(std::size_t(first.Width()) * std::size_t(first.Height()), 0);
    for (std::int32_t y = 0; y < first.Height(); ++y)
        for (std::int32_t x = 0; x < first.Width(); ++x)
            if (first.GetCell(x, y) != second.GetCell(x, y)) {
                CheckDifferences_.emplace_back(x, y);
                CheckDifferenceMask_[std::size_t(x) + std::size_t(y) * std::size_t(first.Width())] = 1;
            }
    record.CheckChanged = true;
    return record;
}

TUniqueProposal TGameSession::FindUniqueChanges(const TSolveLimits& limits) const {
    // The picture as the check sees it: in an ordinary puzzle every ink is one colour.
    const std::int32_t width = State_.BoardWidth();
    const std::int32_t height = State_.BoardHeight();
    TMainBoard picture(width, height);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint8_t code = State_.WorkBoard.GetCell(x, y);
            if (IsInkCode(code))
                picture.SetCell(x, y, State_.Coloured ? code : CellFilled);
        }
    return ProposeUniqueChanges(picture, limits);
}

TChangeRecord TGameSession::ProposeUnique(const TSolveLimits& limits) {
    if (!State_.Editor)
        return Current();
    return ShowUniqueProposal(FindUniqueChanges(limits));
}

TChangeRecord TGameSession::ShowUniqueProposal(TUniqueProposal proposal) {
    TChangeRecord record = Current();
    const std::int32_t width = State_.BoardWidth();
    const std::int32_t height = State_.BoardHeight();
    if (!State_.Editor)
        return record;
    if (!proposal.Unique) {
        record.Message = "Не удалось сделать кроссворд однозначным, изменив не больше " +
                         std::to_string(MakeUniqueMostChanges) + " клеток.";
        return record;
    }
    if (proposal.Changes.empty()) {
        record.Message = "Кроссворд уже имеет единственное решение.";
        return record;
    }
    for (const TCellChange& change : proposal.Changes)
        if (change.X < 0 || change.Y < 0 || change.X >= width || change.Y >= height)
            throw CrossError("Предложенная клетка вне поля");
    Forget(record);
    Proposal_ = std::move(proposal.Changes);
    ProposalMask_.assign(std::size_t(width) * std::size_t(height), 0);
    for (const TCellChange& change : Proposal_)
        ProposalMask_[std::size_t(change.X) + std::size_t(change.Y) * std::size_t(width)] = 1;
    record.CheckChanged = true;
    return record;
}

TChangeRecord TGameSession::ApplyUniqueProposal() {
    TChangeRecord record = Current();
    if (Proposal_.empty() || !State_.Editor)
        return record;
    std::vector<TCellSetting> settings;
    settings.reserve(Proposal_.size());
    for (const TCellChange& change : Proposal_)
        settings.push_back({change.X, change.Y, change.Code});
    Forget(record);
    Take(record, ChangeCells(State_, settings));
    return record;
}

std::optional<std::uint8_t> TGameSession::ProposedCode(std::int32_t x, std::int32_t y) const {
    if (ProposalMask_.empty() || !State_.Editor || x < 0 || y < 0 || x >= State_.BoardWidth() ||
        y >= State_.BoardHeight())
        return std::nullopt;
    const std::size_t index = std::size_t(x) + std::size_t(y) * std::size_t(State_.BoardWidth());
    if (index >= ProposalMask_.size() || !ProposalMask_[index])
        return std::nullopt;
    for (const TCellChange& change : Proposal_)
        if (change.X == x && change.Y == y)
            return change.Code;
    return std::nullopt;
}

TChangeRecord TGameSession::ForgetCheck() {
    TChangeRecord record = Current();
    Forget(record);
    return record;
}

TGameSession::TStagedOpen TGameSession::StageOpen(const std::string& file, TLoadStart start) {
    TStagedOpen staged{StagePuzzleLoad(State_, ReadPuzzleFileBytes(file), file, start), false};
    staged.NewTune = staged.Load.Read.MusicChunk || start == TLoadStart::NewGame;
    return staged;
}

TChangeRecord TGameSession::TakeOpen(TStagedOpen staged) {
    State_ = std::move(staged.Load.State);
    TChangeRecord record = Current();
    Forget(record);
    // Presses follow the file's kind; the editor keeps the kind it was entered with.
    record.KindChanged = ChoosePuzzleKind(State_, State_.Coloured);
    record.TextsChanged = true;
    if (staged.Load.Read.PlayTimeRead)
        ShowPlayTime(record);
    // Whose game it is the window says (TimeAs), knowing the games folder.
    TimedPuzzle_.clear();
    record.PaletteChanged = true;
    record.SizeChanged = true;
    record.CaptionChanged = true;
    record.GridChanged = true;
    if (staged.NewTune) {
        record.TuneChanged = true;
        record.Tune = std::move(staged.Load.Read.Music);
    }
    return record;
}

TChangeRecord TGameSession::TakeImported(TPuzzleState staged) {
    State_ = std::move(staged);
    TChangeRecord record = Current();
    // The cells where two solutions of the old picture differ say nothing of this one.
    Forget(record);
    // A new puzzle: the tune of the one before goes with it.
    record.TuneChanged = true;
    State_.PlayTime = 0;
    RunClock(record, false);
    TimedPuzzle_.clear();
    record.EditorChanged = true;
    record.KindChanged = true;
    record.TextsChanged = true;
    record.ModifiedChanged = true;
    record.SizeChanged = true;
    record.CaptionChanged = true;
    record.GridChanged = true;
    return record;
}

TChangeRecord TGameSession::StartGenerated(const TGenerateRequest& request, const TGeneratedPuzzle& puzzle) {
    TChangeRecord record = TakeImported(GeneratedPuzzleState(request, puzzle));
    // Out of the editor the drawing becomes the picture to solve, on an empty board.
    cross::SwitchEditor(State_);
    const TChangeRecord history = Current();
    record.CanUndo = history.CanUndo;
    record.CanRedo = history.CanRedo;
    RunClock(record, true);
    return record;
}

void TGameSession::WriteTo(const std::string& path) const {
    std::optional<std::string> music;
    if (!State_.MusicFile.empty())
        music = ReadRegularFile(State_.MusicFile, MaxTuneBytes);
    // A file that holds clues (a saved game) holds those of the picture written beside them, whatever
    // the grids were left holding.
    std::optional<TPuzzleState> rederived;
    // Written beside the target and renamed over it: a failed save leaves the old file whole.
    WriteFileAtomically(path, WritePuzzleImage(WithCluesOfSource(State_, rederived), music));
}

TChangeRecord TGameSession::Save(const std::string& path) {
    if (BaseName(path).empty())
        throw CrossError("Файл «" + FileDisplayName(path) + "» не сохранён: у имени файла нет названия, только расширение.");
    const std::filesystem::path current = ExistingFile(State_.CurrentFile);
    const bool ownFile = !State_.IsModified() && !current.empty() && current == ExistingFile(path);
    WriteTo(path);
    State_.SetModified(false);
    State_.CurrentFile = path;
    TChangeRecord record = Current();
    record.ModifiedChanged = true;
    record.SavedOwnFile = ownFile;
    return record;
}

TChangeRecord TGameSession::SaveCurrent(const std::string& path) {
    // The editor's drawing is on the work board: that is what gets written, so the edits are saved
    // and no longer count as unsaved.
    if (State_.Editor)
        return Save(path);
    const TSaveGameMode mode(State_);
    return Save(path);
}

void TGameSession::WriteSavedGameTo(const std::string& path) {
    const TSaveGameMode mode(State_);
    WriteTo(path);
}

TChangeRecord TGameSession::ImportSolution(const std::string& path) {
    const std::string bytes = ReadRegularFile(path, MaxSolutionFileSize);
    LoadSolutionImage(State_, bytes, FileDisplayName(path));
    State_.GameName.clear();
    TChangeRecord record = Current();
    record.TextsChanged = true;
    record.SizeChanged = true;
    record.GridChanged = true;
    return record;
}

namespace {

std::optional<TPuzzleRating> RatingOfState(const TPuzzleState& state) {
    TSolveLimits limits;
    limits.Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    return CheckAndRate(CluesOfState(state), limits).Rating;
}

} // namespace

std::optional<int> RatedDifficultyOf(const TPuzzleState& state) {
    const std::optional<TPuzzleRating> rating = RatingOfState(state);
    if (!rating)
        return std::nullopt;
    return rating->Difficulty;
}

std::string RateDifficultyOf(TPuzzleState& state) {
    const std::optional<TPuzzleRating> rating = RatingOfState(state);
    if (!rating)
        return std::string("трудность не оценена (нет единственного решения), оставлена ") +
               DifficultyWord(state.Difficulty);
    state.Difficulty = rating->Difficulty;
    return std::string("трудность по решателю: ") + DifficultyWord(state.Difficulty) + " (оценка " +
           std::to_string(rating->Score) + ")";
}

TChangeRecord TGameSession::ConvertSolution(const std::string& source, const std::string& title,
                                            const std::string& target, bool rateDifficulty) {
    TChangeRecord record = ImportSolution(source);
    // A batch shows its last picture at its end, not every one on the way.
    record.GridChanged = false;
    State_.GameName = title;
    if (rateDifficulty)
        record.Message = RateDifficultyOf(State_);
    const TChangeRecord saved = Save(target);
    record.ModifiedChanged = saved.ModifiedChanged;
    record.SavedOwnFile = saved.SavedOwnFile;
    return record;
}

TChangeRecord TGameSession::ApplyLook(const TPuzzleLook& look) {
    State_.GridFontName = look.FontName;
    State_.GridFontSize = look.FontSize;
    State_.GameName = look.GameName;
    State_.GameAuthor = look.Author;
    State_.CellSize = look.CellSize;
    State_.GridColour = look.GridColour;
    State_.NumberColour = look.NumberColour;
    State_.SplitColour = look.SplitColour;
    State_.CellColours = look.CellColours;
    // A difficulty outside the four items shows none and stays as it was.
    if (look.Difficulty >= 0)
        State_.Difficulty = look.Difficulty;
    State_.GameDescription = look.Description;
    State_.SetModified(true);
    State_.ResizeBoard(look.Width, look.Height);
    TChangeRecord record = Current();
    record.TextsChanged = true;
    record.ModifiedChanged = true;
    record.SizeChanged = true;
    record.PaletteChanged = true;
    record.GridChanged = true;
    return record;
}

TChangeRecord TGameSession::SwitchEditor() {
    cross::SwitchEditor(State_);
    TChangeRecord record = Current();
    // The picture may be redrawn: it is no longer the file's.
    TimedPuzzle_.clear();
    if (State_.Editor) {
        State_.PlayTime = 0;
        RunClock(record, false);
    }
    record.EditorChanged = true;
    record.SizeChanged = true;
    record.CaptionChanged = true;
    record.GridChanged = true;
    return record;
}

TChangeRecord TGameSession::ChooseKind(bool coloured) {
    TChangeRecord record = Current();
    record.KindChanged = ChoosePuzzleKind(State_, coloured);
    return record;
}

TChangeRecord TGameSession::NewPicture(std::int32_t width, std::int32_t height, bool coloured) {
    const bool wasEditor = State_.Editor;
    StartBlankPicture(State_, width, height, coloured);
    TimedPuzzle_.clear();
    TChangeRecord record = Current();
    Forget(record);
    record.EditorChanged = !wasEditor;
    RunClock(record, false);
    record.KindChanged = true;
    record.ModifiedChanged = true;
    record.SizeChanged = true;
    record.TextsChanged = true;
    record.TuneChanged = true;
    record.GridChanged = true;
    record.CaptionChanged = true;
    return record;
}

TChangeRecord TGameSession::DeriveClues() {
    DeriveCluesAndRemember(State_);
    TChangeRecord record = Current();
    record.SizeChanged = true;
    return record;
}

TChangeRecord TGameSession::Tick() {
    ++State_.PlayTime;
    TChangeRecord record = Current();
    ShowPlayTime(record);
    return record;
}

TChangeRecord TGameSession::SetPlayTime(std::int32_t seconds) {
    State_.PlayTime = seconds;
    TChangeRecord record = Current();
    ShowPlayTime(record);
    return record;
}

TChangeRecord TGameSession::StartClock(bool fromZero) {
    TChangeRecord record = Current();
    if (fromZero)
        State_.PlayTime = 0;
    RunClock(record, true);
    if (!fromZero)
        record.PlayTimeChanged = false; // the saved game's time is shown already
    return record;
}

void TGameSession::RunClock(TChangeRecord& record, bool running) {
    ClockRunning_ = running;
    record.ClockRunning = running;
    ShowPlayTime(record);
}

void TGameSession::ShowPlayTime(TChangeRecord& record) const {
    record.PlayTimeChanged = true;
    record.PlayTimeText = State_.PlayTime == 0 ? std::string() : PlayTimeText(State_.PlayTime);
}

TChangeRecord TGameSession::Finished(TChangeRecord record) {
    if (!record.Solved)
        return record;
    TWin& win = record.Win;
    if (ClockRunning_)
        win.Seconds = State_.PlayTime;
    // Once a game: solved again after a win, the clock stands at 0 and nothing more is kept.
    const std::string puzzle = std::exchange(TimedPuzzle_, std::string());
    if (!puzzle.empty() && !BestTimesFile_.empty()) {
        try {
            TBestTimes times = ReadBestTimes(BestTimesFile_);
            win.NewBest = times.Offer(puzzle, State_.PlayTime);
            if (win.NewBest)
                WriteBestTimes(BestTimesFile_, times);
            win.Best = times.Of(puzzle);
        } catch (const CrossError& error) {
            win.NewBest = false;
            win.Best.reset();
            win.BestTimeProblem = std::string("Лучшее время не сохранено. ") + error.what();
        }
    }
    if (!win.Seconds)
        win.Line = "Сложено";
    else if (win.NewBest)
        win.Line = "Сложено за " + PlayTimeText(*win.Seconds) + ", это лучшее время";
    else if (win.Best)
        win.Line = "Сложено за " + PlayTimeText(*win.Seconds) + ", лучшее " + PlayTimeText(*win.Best);
    else
        win.Line = "Сложено за " + PlayTimeText(*win.Seconds);
    State_.PlayTime = 0;
    RunClock(record, false);
    return record;
}

void TGameSession::ForgetBestTime(const std::string& puzzle) const {
    if (puzzle.empty() || BestTimesFile_.empty())
        return;
    try {
        TBestTimes times = ReadBestTimes(BestTimesFile_);
        if (times.Forget(puzzle))
            WriteBestTimes(BestTimesFile_, times);
    } catch (const CrossError& error) {
        throw CrossError(std::string("Лучшее время прежнего кроссворда не удалено. ") + error.what());
    }
}

TChangeRecord TGameSession::Recovered(const std::string& original) {
    State_.CurrentFile = original;
    State_.SetModified(true);
    TChangeRecord record = Current();
    record.ModifiedChanged = true;
    record.GridChanged = true;
    return record;
}

bool TGameSession::CheckDiffers(std::int32_t x, std::int32_t y) const {
    if (CheckDifferenceMask_.empty() || !State_.Editor)
        return false;
    if (x < 0 || y < 0 || x >= State_.BoardWidth() || y >= State_.BoardHeight())
        return false;
    const std::size_t index = std::size_t(x) + std::size_t(y) * std::size_t(State_.BoardWidth());
    return index < CheckDifferenceMask_.size() && CheckDifferenceMask_[index];
}

} // namespace cross
