#include "CrossToolsForm.h"

#include "ActionGuard.h"
#include "CrossSettingsFile.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace cross {

TCrossToolsForm::TCrossToolsForm(TAppSwitches& switches, TProgramHome home, IPrompts& prompts, QWidget* parent)
    : QDialog(parent), Switches_(switches), Home_(std::move(home)), Prompts_(prompts) {
    setObjectName(QStringLiteral("CrossToolsForm"));
    setWindowTitle(QStringLiteral("Параметры"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    ShowStartupNewCheckBox = new QCheckBox(QStringLiteral("Показывать выбор игры при старте"), this);
    ShowStartupNewCheckBox->setObjectName(QStringLiteral("ShowStartupNewCheckBox"));
    EmptyCheck = new QCheckBox(QStringLiteral("Помечать X пустые клетки"), this);
    EmptyCheck->setObjectName(QStringLiteral("EmptyCheck"));
    PlaySoundsCheck = new QCheckBox(QStringLiteral("Звуки"), this);
    PlaySoundsCheck->setObjectName(QStringLiteral("PlaySoundsCheck"));

    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(24);
    boxes->addWidget(ShowStartupNewCheckBox, 0, 0);
    boxes->addWidget(EmptyCheck, 1, 0);
    boxes->addWidget(PlaySoundsCheck, 0, 1, Qt::AlignTop);

    OkButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    OkButton->setObjectName(QStringLiteral("BitBtn1"));
    OkButton->setDefault(true);
    CancelButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("BitBtn2"));
    HelpButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("Help"), this);
    HelpButton->setObjectName(QStringLiteral("BitBtn3"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(HelpButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    // A fixed dialog frame.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OkButton, &QPushButton::clicked, this, [this] {
        // The OK result stands before the action runs: a failing save still closes as OK.
        setResult(Accepted);
        RunGuarded(Prompts_, [this] { OkButtonClick(); });
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    FormCreate();
}

void TCrossToolsForm::FormCreate() {
    EmptyCheck->setChecked(Switches_.ShowEmptyCheck);
    PlaySoundsCheck->setChecked(Switches_.PlaySounds);
    ShowStartupNewCheckBox->setChecked(Switches_.ShowStartupNew);
}

void TCrossToolsForm::OkButtonClick() {
    Switches_.ShowEmptyCheck = EmptyCheck->isChecked();
    Switches_.PlaySounds = PlaySoundsCheck->isChecked();
    Switches_.ShowStartupNew = ShowStartupNewCheckBox->isChecked();
    SaveSettings(Switches_, Home_);
}

} // namespace cross
