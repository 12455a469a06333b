#include "RandomPuzzleForm.h"

#include "CrossSettingsFile.h"
#include "DialogParts.h"
#include "Difficulty.h"
#include "FormPlacement.h"
#include "WholeSpinBox.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace cross {

namespace {

const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kColours = QStringLiteral("Colours");
const QString kDifficulty = QStringLiteral("Difficulty");

} // namespace

TRandomPuzzleForm::TRandomPuzzleForm(TDialogContext context, QWidget* parent)
    : QDialog(parent), Context_(std::move(context)) {
    setObjectName(QStringLiteral("RandomPuzzleForm"));
    setWindowTitle(QStringLiteral("Случайный кроссворд"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    CreateControls();
    Restore();
}

void TRandomPuzzleForm::CreateControls() {
    auto* root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetFixedSize);

    const TGridSizeBoxes size = NewGridSizeGroup("RandomWidth", "RandomHeight", GeneratedMinSide, GeneratedMaxSide);
    Width_ = size.Width;
    Height_ = size.Height;
    root->addWidget(size.Group);

    const TKindChoice kind = NewKindGroup("RandomPlain", "RandomColoured");
    Plain_ = kind.Plain;
    Coloured_ = kind.Coloured;
    Colours_ = new TWholeSpinBox;
    Colours_->setObjectName(QStringLiteral("RandomColours"));
    Colours_->SetBounds(2, GeneratedMostColours);
    auto* colouredRow = new QHBoxLayout;
    colouredRow->addWidget(Coloured_);
    auto* coloursLabel = new QLabel(QStringLiteral("цветов"));
    coloursLabel->setBuddy(Colours_);
    colouredRow->addWidget(Colours_);
    colouredRow->addWidget(coloursLabel);
    colouredRow->addStretch(1);
    kind.Rows->addLayout(colouredRow);
    root->addWidget(kind.Group);
    connect(Coloured_, &QRadioButton::toggled, this, [this](bool) { KindChanged(); });

    auto* difficultyGroup = new QGroupBox(QStringLiteral("Сложность"));
    difficultyGroup->setObjectName(QStringLiteral("RandomDifficulty"));
    auto* difficulty = new QVBoxLayout(difficultyGroup);
    Difficulty_ = new QButtonGroup(this);
    for (int i = 0; i < DifficultyCount; ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(DifficultyWords[std::size_t(i)]));
        Difficulty_->addButton(item, i);
        difficulty->addWidget(item);
    }
    root->addWidget(difficultyGroup);

    root->addWidget(NewOkCancelButtons(this));
}

void TRandomPuzzleForm::KindChanged() { Colours_->setEnabled(Coloured_->isChecked()); }

TGenerateRequest TRandomPuzzleForm::Chosen() {
    for (TWholeSpinBox* box : {Width_, Height_, Colours_})
        box->Commit();
    TGenerateRequest request;
    request.Width = Width_->value();
    request.Height = Height_->value();
    request.Colours = Coloured_->isChecked() ? Colours_->value() : 1;
    request.Difficulty = std::max(Difficulty_->checkedId(), 0);
    return request;
}

void TRandomPuzzleForm::Restore() {
    const auto file = OpenSettingsFile(Context_.Home);
    QSettings& settings = *file;
    settings.beginGroup(StorageGroup());
    const TGenerateRequest defaults;
    // Values out of range (a settings file edited by hand) are pulled into the boxes' bounds.
    Width_->setValue(settings.value(kWidth, defaults.Width).toInt());
    Height_->setValue(settings.value(kHeight, defaults.Height).toInt());
    const int colours = settings.value(kColours, defaults.Colours).toInt();
    (colours > 1 ? Coloured_ : Plain_)->setChecked(true);
    Colours_->setValue(colours > 1 ? colours : 2);
    KindChanged();
    const int difficulty = std::clamp(settings.value(kDifficulty, defaults.Difficulty).toInt(), 0, DifficultyCount - 1);
    Difficulty_->button(difficulty)->setChecked(true);
    settings.endGroup();
    adjustSize();
    RestoreDialogPosition(*this, settings, StorageGroup(), Context_.Owner);
}

void TRandomPuzzleForm::Remember() {
    const TGenerateRequest request = Chosen();
    const auto file = OpenSettingsFile(Context_.Home);
    QSettings& settings = *file;
    settings.beginGroup(StorageGroup());
    settings.setValue(kWidth, request.Width);
    settings.setValue(kHeight, request.Height);
    settings.setValue(kColours, request.Colours);
    settings.setValue(kDifficulty, request.Difficulty);
    settings.endGroup();
}

void TRandomPuzzleForm::done(int result) {
    // Only an OK changes the choice remembered; the position is kept either way.
    if (result == QDialog::Accepted)
        Remember();
    {
        const auto file = OpenSettingsFile(Context_.Home);
        SaveDialogPosition(*this, *file, StorageGroup());
    }
    QDialog::done(result);
}

} // namespace cross
