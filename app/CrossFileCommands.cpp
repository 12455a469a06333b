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
#include "RegularFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QToolButton>


namespace cross {

namespace {

std::string DisplayName(const QString& path) { return FileDisplayName(path.toStdString()); }

// Writes beside the target and renames over it: a failed save leaves the old file whole, and its
// message says why (a full disk, no permission, a read-only file system) from the system's error.
void WriteWholeFile(const QString& path, const std::string& bytes) { WriteFileAtomically(path.toStdString(), bytes); }

// The name proposed for a new puzzle file: its title, or "Без названия" (then "Без названия 2", ...)
// when it has none, so that no file is proposed without a base name. A title cannot lead the
// proposal into another folder.
QString ProposedFileName(const QString& folder, const std::string& title, const QString& ext) {
    if (const std::string name = FileNameOfTitle(title); !name.empty())
        return QString::fromStdString(name) + ext;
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

QString TCrossMainForm::NextTuneFile() const { return TuneWorkFile() + QStringLiteral(".next"); }

void TCrossMainForm::WireFileCommands() {
    for (QAction* action : {LoadItem, OpenGameBtn})
        Wire(action, &TCrossMainForm::LoadItemClick);
    for (QAction* action : {SaveItem, SaveGameBtn})
        Wire(action, &TCrossMainForm::SaveItemClick);
    for (QAction* action : {OpenCurGameItem, OpenCurGBtn})
        Wire(action, &TCrossMainForm::OpenCurGameItemClick);
    for (QAction* action : {SaveCurGameItem, SaveCurGBtn})
        Wire(action, &TCrossMainForm::SaveCurGameItemClick);
    Wire(GroupConvItem, &TCrossMainForm::GroupConvItemClick);
}

FileDialogSpec TCrossMainForm::FileDialog(TFileDialog which) const {
    // Every dialog starts in its library folder, also when the player removed it meanwhile.
    Home_.MakeLibraryFolders();
    switch (which) {
    case TFileDialog::OpenGame: {
        FileDialogSpec request = Dialog(FileKinds[KindPuzzle], Home_, false);
        request.Filter += QStringLiteral(";;") + Filter(FileKinds[KindSolution]);
        return request;
    }
    case TFileDialog::SaveGame:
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

void TCrossMainForm::WritePuzzleFile(const QString& path) const { Session_.WriteTo(path.toStdString()); }

void TCrossMainForm::SavePuzzleFile(const QString& path) { SaveThrough(path, &TGameSession::Save); }

void TCrossMainForm::SaveThrough(const QString& path, TChangeRecord (TGameSession::*save)(const std::string&)) {
    ShowSaved((Session_.*save)(path.toStdString()), path);
}

void TCrossMainForm::ShowSaved(const TChangeRecord& change, const QString& path) {
    ShowChange(change);
    if (!change.SavedOwnFile)
        ForgetBestTime(path);
}

void TCrossMainForm::LoadPuzzleFile(const QString& path, TLoadStart start) { LoadPuzzleFile(path.toStdString(), start); }

void TCrossMainForm::LoadPuzzleFile(const std::string& file, TLoadStart start) {
    // Read into a copy, which replaces the game only when the whole file was good.
    TakeStagedFile(Session_.StageOpen(file, start));
}

void TCrossMainForm::TakeStagedFile(TGameSession::TStagedOpen staged) {
    // The file's tune is tried before anything changes, so that one that cannot be written
    // refuses the file as a whole.
    if (staged.NewTune && !staged.Load.Read.Music.empty())
        WriteWholeFile(NextTuneFile(), staged.Load.Read.Music);
    const TChangeRecord change = Session_.TakeOpen(std::move(staged));
    TimeGameOfCurrentFile();
    ShowChange(change);
    if (Switches_.FitWindow)
        FitWindowToGrid();
}

// A library puzzle opened from its file in play keeps its time; the session knows no games folder.
void TCrossMainForm::TimeGameOfCurrentFile() {
    if (const TFileKind* kind = FindFileKind(State_.CurrentFile); kind && kind->Role == TFileRole::Puzzle && !State_.Editor)
        Session_.TimeAs(Home_.GamesRelativePath(QString::fromStdString(State_.CurrentFile)).toStdString());
    else
        Session_.TimeAs({});
}

void TCrossMainForm::ShowTune(const std::string& bytes) {
    SetMusicFile(QString());
    if (bytes.empty())
        return;
    WriteWholeFile(NextTuneFile(), bytes);
    QFile::remove(TuneWorkFile());
    if (!QFile::rename(NextTuneFile(), TuneWorkFile()))
        throw CrossError("Мелодия файла «" + DisplayName(QString::fromStdString(State_.CurrentFile)) + "» не записана.");
    SetMusicFile(TuneWorkFile());
}

void TCrossMainForm::LoadItemClick() {
    QString path;
    if (State_.Coloured) {
        path = Prompts_->ChooseOpenFile(FileDialog(TFileDialog::OpenColorGame));
        if (!path.isEmpty())
            LoadPuzzleFile(path);
    } else {
        path = Prompts_->ChooseOpenFile(FileDialog(TFileDialog::OpenGame));
        const std::string file = path.toStdString();
        if (HasFileKind(file, FileKinds[KindPuzzle]))
            LoadPuzzleFile(path);
        else if (HasFileKind(file, FileKinds[KindSolution]) && State_.Editor)
            ImportSolutionFile(path);
    }
}

void TCrossMainForm::SaveItemClick() {
    const bool coloured = State_.Coloured;
    FileDialogSpec request = FileDialog(coloured ? TFileDialog::SaveColorGame : TFileDialog::SaveGame);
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
    if (!path.isEmpty())
        SaveThrough(path, &TGameSession::SaveCurrent);
}

void TCrossMainForm::OpenCurGameItemClick() {
    const QString path =
        Prompts_->ChooseOpenFile(FileDialog(State_.Coloured ? TFileDialog::OpenUserColor : TFileDialog::OpenCurGameDialog));
    if (path.isEmpty())
        return;
    LoadPuzzleFile(path, TLoadStart::SavedGame);
    ShowChange(Session_.StartClock(false));
    ForgetKeptGame();
}

void TCrossMainForm::LoadNewGame(const QString& path) { LoadNewGame(path.toStdString()); }

void TCrossMainForm::LoadNewGame(const std::string& file) { LoadPuzzleFile(file, TLoadStart::NewGame); }

void TCrossMainForm::ReadSolutionFile(const QString& path) { ShowChange(Session_.ImportSolution(path.toStdString())); }

void TCrossMainForm::ImportSolutionFile(const QString& path) {
    ReadSolutionFile(path);
    GamePropItemsClick();
}

TConversionSteps ConversionStepsOf(TCrossMainForm& window) {
    TConversionSteps steps;
    steps.Convert = [&window](const QString& source, const QString& title, const QString& target, bool rate) {
        window.ShowSaved(window.Session().ConvertSolution(source.toStdString(), title.toStdString(),
                                                          target.toStdString(), rate),
                         target);
    };
    steps.Finished = [&window] { window.RepaintGrid(); };
    return steps;
}

void TCrossMainForm::GroupConvItemClick() {
    TGroupConvForm dialog(State_, DialogContextOf(*this), ConversionStepsOf(*this), this);
    Prompts_->RunDialog(dialog);
}

} // namespace cross
