#include "PrintTargetForm.h"

#include "CrossSettingsFile.h"
#include "DialogParts.h"
#include "FormPlacement.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <utility>

namespace cross {

TPrintTargetForm::TPrintTargetForm(TDialogContext context, const QStringList& printers, QWidget* parent)
    : QDialog(parent), Context_(std::move(context)), Printers_(printers) {
    setObjectName(QStringLiteral("PrintTargetForm"));
    setWindowTitle(QStringLiteral("Печать"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetFixedSize);
    auto* form = new QFormLayout;
    Target = new QComboBox;
    Target->setObjectName(QStringLiteral("Target"));
    Target->addItems(Printers_);
    // The file comes after every printer, so that the default printer stays the first choice.
    Target->addItem(PdfTargetCaption());
    Target->setCurrentIndex(0);
    Target->setMinimumContentsLength(24);
    auto* label = new QLabel(QStringLiteral("Куда печатать:"));
    label->setBuddy(Target);
    form->addRow(label, Target);
    root->addLayout(form);

    NoPrinterNote = new QLabel(QStringLiteral("Принтер не установлен. Форму можно сохранить в файл PDF\n"
                                              "и напечатать его позже."));
    NoPrinterNote->setObjectName(QStringLiteral("NoPrinterNote"));
    NoPrinterNote->setVisible(Printers_.isEmpty());
    root->addWidget(NoPrinterNote);

    auto* buttons = NewOkCancelButtons(this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Печать"));
    root->addWidget(buttons);

    adjustSize();
    const auto file = OpenSettingsFile(Context_.Home);
    RestoreDialogPosition(*this, *file, StorageGroup(), Context_.Owner);
}

bool TPrintTargetForm::PdfChosen() const { return Target->currentIndex() >= Printers_.size(); }

QString TPrintTargetForm::ChosenPrinter() const {
    return PdfChosen() ? QString() : Printers_.at(Target->currentIndex());
}

void TPrintTargetForm::done(int result) {
    {
        const auto file = OpenSettingsFile(Context_.Home);
        SaveDialogPosition(*this, *file, StorageGroup());
    }
    QDialog::done(result);
}

} // namespace cross
