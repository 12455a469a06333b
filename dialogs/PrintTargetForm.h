#pragma once
// TPrintTargetForm, "Печать": where the form goes, one of the installed printers (the default one
// chosen) or a PDF file. With no printer installed the PDF file is the one target, and the window
// says why.

#include "DialogContext.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;

namespace cross {

class TPrintTargetForm : public QDialog {
    Q_OBJECT
public:
    // printers: the installed printers' names, the default one first.
    TPrintTargetForm(TDialogContext context, const QStringList& printers, QWidget* parent = nullptr);

    static QString StorageGroup() { return QStringLiteral("TPrintTargetForm"); }
    static QString PdfTargetCaption() { return QStringLiteral("Файл PDF"); }

    bool PdfChosen() const;
    // The printer chosen; empty for the PDF file.
    QString ChosenPrinter() const;

    void done(int result) override;

    QComboBox* Target = nullptr;
    QLabel* NoPrinterNote = nullptr;

private:
    TDialogContext Context_;
    QStringList Printers_;
};

} // namespace cross
