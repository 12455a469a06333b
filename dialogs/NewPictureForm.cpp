#include "NewPictureForm.h"

#include "CrossSettingsFile.h"
#include "FormPlacement.h"
#include "GameStart.h"
#include "WholeSpinBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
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

    auto* sizeGroup = new QGroupBox(QStringLiteral("Размер сетки"));
    auto* sizeForm = new QFormLayout(sizeGroup);
    auto side = [&](const char* name, const QString& caption) {
        auto* box = new TWholeSpinBox;
        box->setObjectName(QLatin1String(name));
        box->SetBounds(BlankPictureMinSide, BlankPictureMaxSide);
        auto* label = new QLabel(caption);
        label->setBuddy(box);
        sizeForm->addRow(label, box);
        return box;
    };
    SizeX = side("SizeX", QStringLiteral("по горизонтали"));
    SizeY = side("SizeY", QStringLiteral("по вертикали"));
    root->addWidget(sizeGroup);

    auto* kindGroup = new QGroupBox(QStringLiteral("Вид"));
    auto* kind = new QVBoxLayout(kindGroup);
    PlainKind = new QRadioButton(QStringLiteral("Чёрно-белый"));
    PlainKind->setObjectName(QStringLiteral("PlainKind"));
    ColouredKind = new QRadioButton(QStringLiteral("Цветной"));
    ColouredKind->setObjectName(QStringLiteral("ColouredKind"));
    kind->addWidget(PlainKind);
    kind->addWidget(ColouredKind);
    root->addWidget(kindGroup);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OkBtn"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    root->addWidget(buttons);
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
