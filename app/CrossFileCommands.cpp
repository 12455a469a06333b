// Puzzle and saved-game files: reading and writing them, the four commands that open and save them,
// and the import of solution files.

#include "CrossMainForm.h"

#include "AtomicFile.h"
#include "ClueDerivation.h"
#include "CrossError.h"
#include "DialogServices.h"
#include "DrawGrid.h"
#include "GroupConvForm.h"
#include "Prompts.h"
#include "FileKinds.h"
#include "FileLimits.h"
#include "FileNames.h"
#include "PuzzleFile.h"
#include "PuzzleRating.h"
#include "RegularFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QToolButton>

#include <chrono>

namespace cross {

namespace {

// WorkMode holds mode for as long as the scope lives, then ModePlay, also when the write fails.
class TWorkModeScope {
public:
    TWorkModeScope(TPuzzleState& state, TWorkMode mode) : State_(state) { State_.WorkMode = mode; }
    ~TWorkModeScope() { State_.WorkMode = ModePlay; }
    TWorkModeScope(const TWorkModeScope&) = delete;
    TWorkModeScope& operator=(const TWorkModeScope&) = delete;

private:
    TPuzzleState& State_;
};

std::string DisplayName(const QString& path) { return FileDisplayName(path.toStdString()); }

// The game's one way of reading a whole file (regular files only, bounded by maxBytes). Besides
// puzzles and solution files this unit reads only the tune, whose bound is the default.
QByteArray ReadWholeFile(const QString& path, std::int64_t maxBytes = MaxTuneBytes) {
    const std::string bytes = ReadRegularFile(path.toStdString(), maxBytes);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// Writes beside the target and renames over it: a failed save leaves the old file whole, and its
// message says why (a full disk, no permission, a read-only file system) from the system's error.
void WriteWholeFile(const QString& path, const std::string& bytes) { WriteFileAtomically(path.toStdString(), bytes); }

// The name proposed for a new puzzle file: its title, or "Без названия" (then "Без названия 2", ...)
// when it has none, so that no file is proposed without a base name.
QString ProposedFileName(const QString& folder, const std::string& title, const QString& ext) {
    if (!title.empty())
        return QString::fromStdString(title) + ext;
    const QString untitled = QStringLiteral("Без названия");
    QString name = untitled + ext;
    for (int n = 2; QFileInfo::exists(QDir(folder).filePath(name)); ++n)
        name = untitled + QLatin1Char(' ') + QString::number(n) + ext;
    return name;
}

// "Name (*.ext)", as the file dialogs list the kind.
QString Filter(const TFileKind& kind) {
    return QString::fromUtf8(kind.FilterName) + QStringLiteral(" (*") + QLatin1String(kind.Extension) + QLatin1Char(')');
}

FileDialogSpec Dialog(const TFileKind& kind, const TProgramHome& home, bool overwritePrompt) {
    FileDialogSpec request;
    request.Filter = Filter(kind);
    request.DefaultExt = QLatin1String(kind.Extension + 1); // without its dot
    request.Folder = home.FolderOf(kind);
    request.OverwritePrompt = overwritePrompt;
    return request;
}

} // namespace

void TCrossMainForm::WireFileCommands() {
    for (QAction* action : {LoadItem, OpenGameBtn})
        Wire(action, &TCrossMainForm::LoadItemClick);
    for (QAction* action : {SaveItem, SaveGameBtn})
        Wire(action, &TCrossMainForm::SaveItemClick);
    for (QAction* action : {OpenCurGameItem, SaveCurGBtn})
        Wire(action, &TCrossMainForm::OpenCurGameItemClick);
    for (QAction* action : {SaveCurGameItem, LoadCurGBtn})
        Wire(action, &TCrossMainForm::SaveCurGameItemClick);
    Wire(N18, &TCrossMainForm::N18Click);
}

FileDialogSpec TCrossMainForm::FileDialog(TFileDialog which) const {
    // Every dialog starts in its library folder, also when the player removed it meanwhile.
    Home_.MakeLibraryFolders();
    switch (which) {
    case TFileDialog::OpenDialog1: {
        FileDialogSpec request = Dialog(FileKinds[KindPuzzle], Home_, false);
        request.Filter += QStringLiteral(";;") + Filter(FileKinds[KindSolution]);
        return request;
    }
    case TFileDialog::SaveDialog1:
        return Dialog(FileKinds[KindPuzzle], Home_, true);
    case TFileDialog::OpenColorGame:
        return Dialog(FileKinds[KindColouredPuzzle], Home_, false);
    case TFileDialog::SaveColorGame:
        return Dialog(FileKinds[KindColouredPuzzle], Home_, true);
    case TFileDialog::OpenCurGameDialog:
    case TFileDialog::SaveCurGameDialog:
        return Dialog(FileKinds[KindSavedGame], Home_, false);
    case TFileDialog::OpenUserColor:
    case TFileDialog::SaveUserColor:
        return Dialog(FileKinds[KindColouredSavedGame], Home_, false);
    }
    return {};
}

void TCrossMainForm::WritePuzzleFile(const QString& path) const {
    std::optional<std::string> music;
    if (!State_.MusicFile.empty()) {
        const QByteArray tune = ReadWholeFile(QString::fromStdString(State_.MusicFile));
        music = tune.toStdString();
    }
    // A file that holds clues (a saved game) holds those of the picture written beside them, whatever
    // the grids were left holding.
    std::optional<TPuzzleState> rederived;
    WriteWholeFile(path, WritePuzzleImage(WithCluesOfSource(State_, rederived), music));
}

void TCrossMainForm::SavePuzzleFile(const QString& path) {
    // ".cwg" alone would be a hidden file that no list shows.
    if (QFileInfo(path).completeBaseName().isEmpty())
        throw CrossError("Файл «" + DisplayName(path) + "» не сохранён: у имени файла нет названия, только расширение.");
    // The very file of an unchanged picture gets its own puzzle back; any other file a new one.
    const QString current = QFileInfo(QString::fromStdString(State_.CurrentFile)).canonicalFilePath();
    const bool samePuzzle = !State_.IsModified() && !current.isEmpty() && current == QFileInfo(path).canonicalFilePath();
    WritePuzzleFile(path);
    SetModified(false);
    State_.CurrentFile = path.toStdString();
    if (!samePuzzle)
        ForgetBestTime(path);
}

void TCrossMainForm::LoadPuzzleFile(const QString& path, TLoadStart start) { LoadPuzzleFile(path.toStdString(), start); }

void TCrossMainForm::LoadPuzzleFile(const std::string& file, TLoadStart start) {
    // Read into a copy, which replaces the state only when the whole file was good.
    TStagedLoad load = StagePuzzleLoad(State_, ReadPuzzleFileBytes(file), file, start);
    const TPuzzleReadResult& result = load.Read;
    // The file's tune is written before anything changes, so that one that cannot be written
    // refuses the file as a whole.
    const bool newTune = result.MusicChunk || start == TLoadStart::NewGame;
    const QString nextTune = TuneWorkFile() + QStringLiteral(".next");
    if (newTune && !result.Music.empty())
        WriteWholeFile(nextTune, result.Music);

    State_ = std::move(load.State);
    ForgetCrossCheck();
    if (State_.Coloured)
        ColoredCrossClick();
    else
        SimpleCrossClick();
    ShowPuzzleTexts();
    if (result.PlayTimeRead)
        SetPlayTime(State_.PlayTime);
    ApplyPaletteColours();
    CluesDerived();
    UpdateCaption();
    UpdateUndoButtons();
    TimedPuzzle_.clear();
    if (const TFileKind* kind = FindFileKind(State_.CurrentFile); kind && kind->Role == TFileRole::Puzzle && !State_.Editor)
        TimedPuzzle_ = Home_.GamesRelativePath(QString::fromStdString(State_.CurrentFile));
    if (Switches_.FitWindow)
        FitWindowToGrid();
    if (newTune) {
        SetMusicFile(QString());
        if (!result.Music.empty()) {
            QFile::remove(TuneWorkFile());
            if (!QFile::rename(nextTune, TuneWorkFile()))
                throw CrossError("Мелодия файла «" + DisplayName(QString::fromStdString(file)) + "» не записана.");
            SetMusicFile(TuneWorkFile());
        }
    }
}

void TCrossMainForm::LoadItemClick() {
    QString path;
    if (State_.Coloured) {
        path = Prompts_->ChooseOpenFile(FileDialog(TFileDialog::OpenColorGame));
        if (!path.isEmpty())
            LoadPuzzleFile(path);
    } else {
        path = Prompts_->ChooseOpenFile(FileDialog(TFileDialog::OpenDialog1));
        const std::string file = path.toStdString();
        if (HasFileKind(file, FileKinds[KindPuzzle]))
            LoadPuzzleFile(path);
        else if (HasFileKind(file, FileKinds[KindSolution]) && State_.Editor)
            ImportSolutionFile(path);
    }
    RepaintGrid();
}

void TCrossMainForm::SaveItemClick() {
    const bool coloured = State_.Coloured;
    FileDialogSpec request = FileDialog(coloured ? TFileDialog::SaveColorGame : TFileDialog::SaveDialog1);
    request.FileName = !State_.CurrentFile.empty()
                           ? QString::fromStdString(State_.CurrentFile)
                           : ProposedFileName(request.Folder, State_.GameName,
                                              QLatin1String(GameFileKind(TFileRole::Puzzle, coloured).Extension));
    const QString path = Prompts_->ChooseSaveFile(request);
    if (!path.isEmpty())
        SavePuzzleFile(path);
}

void TCrossMainForm::SaveCurGameItemClick() {
    const QString path =
        Prompts_->ChooseSaveFile(FileDialog(State_.Coloured ? TFileDialog::SaveUserColor : TFileDialog::SaveCurGameDialog));
    if (path.isEmpty())
        return;
    if (State_.Editor) {
        // The editor's drawing is on the work board: that is what gets written, so the edits are
        // saved and no longer count as unsaved.
        SavePuzzleFile(path);
        return;
    }
    TWorkModeScope mode(State_, ModeSaveGame);
    SavePuzzleFile(path);
}

void TCrossMainForm::OpenCurGameItemClick() {
    const QString path =
        Prompts_->ChooseOpenFile(FileDialog(State_.Coloured ? TFileDialog::OpenUserColor : TFileDialog::OpenCurGameDialog));
    if (path.isEmpty())
        return;
    LoadPuzzleFile(path, TLoadStart::SavedGame);
    RepaintGrid();
    Timer1->start();
}

void TCrossMainForm::LoadNewGame(const QString& path) { LoadNewGame(path.toStdString()); }

void TCrossMainForm::LoadNewGame(const std::string& file) { LoadPuzzleFile(file, TLoadStart::NewGame); }

void TCrossMainForm::ReadSolutionFile(const QString& path) {
    const QByteArray bytes = ReadWholeFile(path, MaxSolutionFileSize);
    LoadSolutionImage(State_, std::string_view(bytes.constData(), std::size_t(bytes.size())), DisplayName(path));
    UpdateUndoButtons();
    SetDifficulty(State_.Difficulty);
    CluesDerived();
    SetGameName(QString());
}

void TCrossMainForm::ImportSolutionFile(const QString& path) {
    ReadSolutionFile(path);
    RepaintGrid();
    GamePropItemsClick();
}

TConversionSteps ConversionStepsOf(TCrossMainForm& window) {
    TConversionSteps steps;
    steps.Convert = [&window](const QString& source, const QString& title, const QString& target, bool rate) {
        window.ReadSolutionFile(source);
        window.SetGameName(title);
        if (rate) {
            // As japcross-tool convert --rate: one minute at most for the check of each picture.
            TSolveLimits limits;
            limits.Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            if (const TCheckedRating checked = CheckAndRate(CluesOfState(window.State()), limits); checked.Rating)
                window.SetDifficulty(checked.Rating->Difficulty);
        }
        window.SavePuzzleFile(target);
    };
    steps.Finished = [&window] { window.RepaintGrid(); };
    return steps;
}

void TCrossMainForm::N18Click() {
    TGroupConvForm dialog(State_, DialogContextOf(*this), ConversionStepsOf(*this), this);
    Prompts_->RunDialog(dialog);
}

} // namespace cross
