#pragma once
// TGroupConvForm: turns many solution files (".jcw") into ordinary puzzle files (".cwg") in one go.
// It converts nothing itself: each file goes through the main window's import step and file writer,
// so the editor's author, font, colours and tune go into every file, and the last puzzle converted
// stays in the editor.

#include "DialogContext.h"
#include "PuzzleState.h"

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTreeView;

namespace cross {

// The window's steps that a conversion goes through.
struct TConversionSteps {
    // Imports the solution file source into the editor, titles it and saves it as target; with rate,
    // the difficulty is the solver's rating in place of the area rule (a picture without exactly
    // one solution keeps the rule's). Throws CrossError when a step fails.
    std::function<void(const QString& source, const QString& title, const QString& target, bool rate)> Convert;
    // After a run, also one that failed: the editor shows what it holds now.
    std::function<void()> Finished;
};

class TGroupConvForm : public QDialog {
    Q_OBJECT
public:
    // editor is the editor's state, which each conversion replaces: unsaved work in it is asked about.
    TGroupConvForm(const TPuzzleState& editor, TDialogContext context, TConversionSteps steps, QWidget* parent = nullptr);

    // The result of "&Преобр. все"; "Преобразовать" closes with Accepted.
    static constexpr int AllResult = 2;

    QString SourceFolder() const { return SourceFolder_; }
    QString DestFolder() const { return DestFolder_; }
    void SetSourceFolder(const QString& folder);
    void SetDestFolder(const QString& folder);

    // Converts one file of the source folder, by name; skips it when its target exists and
    // ReplaceExisting is not ticked. A failure raises CrossError.
    void ConvertFile(const QString& name);
    void ConvertSelectedClick(); // "Преобразовать": the selected entries
    void ConvertAllClick();      // "&Преобр. все": every entry

    QTreeView* SourceFolderTree = nullptr;
    QListWidget* SourceFileList = nullptr;
    QComboBox* SourceFilter = nullptr;
    QTreeView* DestFolderTree = nullptr;
    QListWidget* DestFileList = nullptr;
    QComboBox* DestFilter = nullptr;
    QPushButton* ConvertButton = nullptr;
    QPushButton* ConvertAllButton = nullptr;
    QPushButton* OptionsButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;
    QCheckBox* ReplaceExisting = nullptr;
    QCheckBox* RateDifficulty = nullptr; // unticked at first: the area rule gives the difficulty
    QProgressBar* ProgressBar = nullptr;

private:
    void FormCreate();
    // True when converting count files may go ahead: nothing unsaved is in the editor, or the user
    // agrees to lose it.
    bool MayReplaceEditorWork(int count);
    // Converts the entries for which take(row) is true, in list order; the dialog closes with
    // result when all went well.
    void Run(int count, const std::function<bool(int row)>& take, int result);
    void FillList(QListWidget* list, const QString& folder, const QString& mask);
    void ShowFolder(QTreeView* tree, const QString& folder);

    const TPuzzleState& Editor_;
    TDialogContext Context_;
    TConversionSteps Steps_;
    QFileSystemModel* Folders_ = nullptr;
    QString SourceFolder_;
    QString DestFolder_;
};

} // namespace cross
