#include "Prompts.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

#include "ApplicationTitle.h"

namespace cross {

namespace {

QMessageBox::Icon ToQtIcon(PromptIcon icon) {
    switch (icon) {
    case PromptIcon::None: return QMessageBox::NoIcon;
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::Warning:
    case PromptIcon::Exclamation: return QMessageBox::Warning;
    case PromptIcon::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

void PrepareFileDialog(QFileDialog& dialog, const FileDialogSpec& request) {
    dialog.setNameFilter(request.Filter);
    dialog.setDefaultSuffix(request.DefaultExt);
    dialog.setDirectory(request.Folder);
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);
    if (!request.Caption.isEmpty())
        dialog.setWindowTitle(request.Caption);
    // Our own dialog, so the filter's patterns and the proposed name work the same on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
}

} // namespace

QWidget* QtPrompts::Asker() const {
    // Every other window is modal, so the window that asks is the innermost modal one in front (an
    // exchange window whose transfer failed, a dialog checking its input); with none open it is the
    // owner this seam was given, the main window.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return Parent_;
}

bool QtPrompts::AskYesNo(const QString& caption, const QString& text, PromptIcon icon) {
    QMessageBox box(ToQtIcon(icon), caption, text, QMessageBox::Yes | QMessageBox::No, Asker());
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void QtPrompts::ShowMessage(const QString& caption, const QString& text, PromptIcon icon) {
    QMessageBox box(ToQtIcon(icon), caption, text, QMessageBox::Ok, Asker());
    box.exec();
}

void QtPrompts::ShowError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok, Asker());
    box.exec();
}

QString QtPrompts::ChooseOpenFile(const FileDialogSpec& request) {
    QFileDialog dialog(Asker());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    PrepareFileDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtPrompts::ChooseSaveFile(const FileDialogSpec& request) {
    QFileDialog dialog(Asker());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    PrepareFileDialog(dialog, request);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.OverwritePrompt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

int QtPrompts::RunDialog(QDialog& dialog) { return dialog.exec(); }

} // namespace cross
