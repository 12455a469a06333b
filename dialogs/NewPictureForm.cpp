#include "NewPictureForm.h"

#include "CrossSettingsFile.h"
#include "DialogParts.h"
#include "FormPlacement.h"
#include "GameStart.h"
#include "WholeSpinBox.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

#include <utility>

namespace cross {

TNewPictureForm::TNewPictureForm(TDialogContext context, const TNewPictureChoice& current, QWidget* parent)
    : QDialog(parent), Context_(std::move(context)) {
    setObjectName(QStringLiteral("NewPictureForm"));
    setWindowTitle(QStringLiteral("Новый рисунок"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    CreateControls();
    SizeX->setValue(current.Width);
    SizeY->setValue(current.Height);
    (current.Coloured ? ColouredKind : PlainKind)->setChecked(true);
    adjustSize();
    const auto file = OpenSettingsFile(Context_.Home);
    RestoreDialogPosition(*this, *file, StorageGroup(), Context_.Owner);
}

void TNewPictureForm::CreateControls() {
    auto* root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetFixedSize);

    const TGridSizeBoxes size = NewGridSizeGroup("SizeX", "SizeY", BlankPictureMinSide, BlankPictureMaxSide);
    SizeX = size.Width;
    SizeY = size.Height;
    root->addWidget(size.Group);

    const TKindChoice kind = NewKindGroup("PlainKind", "ColouredKind");
    PlainKind = kind.Plain;
    ColouredKind = kind.Coloured;
    kind.Rows->addWidget(ColouredKind);
    root->addWidget(kind.Group);

    root->addWidget(NewOkCancelButtons(this));
}

TNewPictureChoice TNewPictureForm::Chosen() {
    SizeX->Commit();
    SizeY->Commit();
    return TNewPictureChoice{SizeX->value(), SizeY->value(), ColouredKind->isChecked()};
}

void TNewPictureForm::done(int result) {
    {
        const auto file = OpenSettingsFile(Context_.Home);
        SaveDialogPosition(*this, *file, StorageGroup());
    }
    QDialog::done(result);
}

} // namespace cross
