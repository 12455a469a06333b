#pragma once
// The one seam for every modal prompt: message boxes, file dialogs and modal windows. The program
// uses QtPrompts; tests put in a scripted implementation that answers and records what was asked.

#include <QString>

class QDialog;
class QWidget;

namespace cross {

enum class PromptIcon { None, Information, Question, Warning, Exclamation, Error };

// A file dialog's settings. Filter is in Qt's form, "Name (*.ext);;Other (*.x)".
struct FileDialogSpec {
    QString Filter;
    QString DefaultExt; // without the dot
    QString Folder;     // starting folder
    QString FileName;   // proposed name, may be empty
    bool OverwritePrompt = false;
    QString Caption;
};

class IPrompts {
public:
    virtual ~IPrompts() = default;
    // A box with Yes and No; true for Yes.
    virtual bool AskYesNo(const QString& caption, const QString& text, PromptIcon icon) = 0;
    // A box with OK only.
    virtual void ShowMessage(const QString& caption, const QString& text, PromptIcon icon) = 0;
    // The central error box.
    virtual void ShowError(const QString& text) = 0;
    // Empty when cancelled.
    virtual QString ChooseOpenFile(const FileDialogSpec& request) = 0;
    virtual QString ChooseSaveFile(const FileDialogSpec& request) = 0;
    // Runs the dialog modally; returns its result code (QDialog::Accepted or Rejected).
    virtual int RunDialog(QDialog& dialog) = 0;
};

class QtPrompts final : public IPrompts {
public:
    explicit QtPrompts(QWidget* parent = nullptr) : Parent_(parent) {}
    void SetParent(QWidget* parent) { Parent_ = parent; }

    bool AskYesNo(const QString& caption, const QString& text, PromptIcon icon) override;
    void ShowMessage(const QString& caption, const QString& text, PromptIcon icon) override;
    void ShowError(const QString& text) override;
    QString ChooseOpenFile(const FileDialogSpec& request) override;
    QString ChooseSaveFile(const FileDialogSpec& request) override;
    int RunDialog(QDialog& dialog) override;

private:
    // The parent of a box or file dialog: the window that asked for it.
    QWidget* Asker() const;

    QWidget* Parent_;
};

} // namespace cross
