#include "DialogParts.h"

#include "WholeSpinBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cross {

TGridSizeBoxes NewGridSizeGroup(const char* widthName, const char* heightName, int lower, int upper) {
    TGridSizeBoxes parts;
    parts.Group = new QGroupBox(QStringLiteral("Размер сетки"));
    auto* form = new QFormLayout(parts.Group);
    auto side = [&](const char* name, const QString& caption) {
        auto* box = new TWholeSpinBox;
        box->setObjectName(QLatin1String(name));
        box->SetBounds(lower, upper);
        auto* label = new QLabel(caption);
        label->setBuddy(box);
        form->addRow(label, box);
        return box;
    };
    parts.Width = side(widthName, QStringLiteral("по горизонтали"));
    parts.Height = side(heightName, QStringLiteral("по вертикали"));
    return parts;
}

TKindChoice NewKindGroup(const char* plainName, const char* colouredName) {
    TKindChoice parts;
    parts.Group = new QGroupBox(QStringLiteral("Вид"));
    parts.Rows = new QVBoxLayout(parts.Group);
    parts.Plain = new QRadioButton(QStringLiteral("Чёрно-белый"));
    parts.Plain->setObjectName(QLatin1String(plainName));
    parts.Coloured = new QRadioButton(QStringLiteral("Цветной"));
    parts.Coloured->setObjectName(QLatin1String(colouredName));
    parts.Rows->addWidget(parts.Plain);
    return parts;
}

QDialogButtonBox* NewOkCancelButtons(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OkBtn"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace cross
