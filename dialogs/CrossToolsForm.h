#pragma once
// TCrossToolsForm, "Параметры": the application's three switches. OK stores them in the settings
// file; Cancel leaves everything as it was.

#include "AppSwitches.h"
#include "ProgramHome.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace cross {

class IPrompts;

class TCrossToolsForm : public QDialog {
    Q_OBJECT
public:
    // switches are changed only by OK; prompts shows an error of writing the file.
    TCrossToolsForm(TAppSwitches& switches, TProgramHome home, IPrompts& prompts, QWidget* parent = nullptr);

    QCheckBox* ShowStartupNewCheckBox = nullptr; // "Показывать выбор игры при старте"
    QCheckBox* EmptyCheck = nullptr;             // "Помечать X пустые клетки"
    QCheckBox* PlaySoundsCheck = nullptr;        // "Звуки"
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;           // without an action

    // The boxes into the switches, then the switches into the settings file.
    void OkButtonClick();

private:
    void FormCreate();

    TAppSwitches& Switches_;
    TProgramHome Home_;
    IPrompts& Prompts_;
};

} // namespace cross
