#pragma once
// A prompt seam for tests: answers from a script and records every question.

#include "Prompts.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace cross::test {

struct AskedBox {
    QString Kind; // "yesno", "message", "error", "open", "save", "dialog"
    QString Caption;
    QString Text;
    PromptIcon Icon = PromptIcon::None;
    FileDialogSpec File;
};

class ScriptedPrompts final : public IPrompts {
public:
    std::deque<bool> YesNoAnswers;       // when empty: No
    std::deque<QString> FileAnswers;     // when empty: cancelled
    // Drives a dialog before it "closes"; returns the result code. When empty: Rejected.
    std::deque<std::function<int(QDialog&)>> DialogScripts;
    std::vector<AskedBox> Asked;

    QStringList Errors() const {
        QStringList errors;
        for (const auto& box : Asked)
            if (box.Kind == QLatin1String("error"))
                errors << box.Text;
        return errors;
    }

    bool AskYesNo(const QString& caption, const QString& text, PromptIcon icon) override {
        Asked.push_back({QStringLiteral("yesno"), caption, text, icon, {}});
        if (YesNoAnswers.empty())
            return false;
        const bool answer = YesNoAnswers.front();
        YesNoAnswers.pop_front();
        return answer;
    }
    void ShowMessage(const QString& caption, const QString& text, PromptIcon icon) override {
        Asked.push_back({QStringLiteral("message"), caption, text, icon, {}});
    }
    void ShowError(const QString& text) override {
        Asked.push_back({QStringLiteral("error"), QString(), text, PromptIcon::Error, {}});
    }
    QString ChooseOpenFile(const FileDialogSpec& request) override { return NextFile(QStringLiteral("open"), request); }
    QString ChooseSaveFile(const FileDialogSpec& request) override { return NextFile(QStringLiteral("save"), request); }
    int RunDialog(QDialog& dialog) override {
        Asked.push_back({QStringLiteral("dialog"), dialog.windowTitle(), QString(), PromptIcon::None, {}});
        if (DialogScripts.empty())
            return QDialog::Rejected;
        auto script = std::move(DialogScripts.front());
        DialogScripts.pop_front();
        return script(dialog);
    }

private:
    QString NextFile(const QString& kind, const FileDialogSpec& request) {
        Asked.push_back({kind, request.Caption, QString(), PromptIcon::None, request});
        if (FileAnswers.empty())
            return {};
        QString answer = FileAnswers.front();
        FileAnswers.pop_front();
        return answer;
    }
};

} // namespace cross::test
