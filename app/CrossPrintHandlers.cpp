// The main window's printing: the puzzle as a blank form on a printer or into a PDF file, chosen in
// the print window; a form of many pages is printed only after a question.

#include "CrossMainForm.h"

#include "AtomicFile.h"
#include "CrossError.h"
#include "DialogServices.h"
#include "FileNames.h"
#include "PrintTargetForm.h"
#include "PrinterSource.h"
#include "Prompts.h"
#include "PuzzlePrinter.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryFile>

namespace cross {

namespace {

// The name proposed for the PDF file: the puzzle's title, "Без названия" when it has none.
QString ProposedPdfName(const std::string& title) {
    const std::string name = FileNameOfTitle(title);
    return (name.empty() ? QStringLiteral("Без названия") : QString::fromStdString(name)) + QStringLiteral(".pdf");
}

} // namespace

IPrinterSource& TCrossMainForm::PrinterSource() {
    static SystemPrinterSource system;
    return Printers_ ? *Printers_ : system;
}

void TCrossMainForm::PrintItemClick() {
    IPrinterSource& source = PrinterSource();
    TPrintTargetForm target(DialogContextOf(*this), source.PrinterNames(), this);
    if (Prompts_->RunDialog(target) != QDialog::Accepted)
        return;

    std::unique_ptr<QPrinter> printer;
    QString pdfFile;
    // The PDF is written to a draft first and put in place whole: a failed print leaves a file of
    // that name as it was.
    QTemporaryFile draft(QDir::tempPath() + QStringLiteral("/japcross-print-XXXXXX.pdf"));
    if (target.PdfChosen()) {
        FileDialogSpec request;
        request.Filter = QStringLiteral("Документ PDF (*.pdf)");
        request.DefaultExt = QStringLiteral("pdf");
        request.Folder = QDir::homePath();
        request.FileName = ProposedPdfName(State_.GameName);
        request.OverwritePrompt = true;
        pdfFile = Prompts_->ChooseSaveFile(request);
        if (pdfFile.isEmpty())
            return;
        if (!draft.open())
            throw CrossError("Файл «" + FileDisplayName(pdfFile.toStdString()) + "» не записан: нет места для черновика.");
        draft.close();
        printer = MakePdfPrinter(draft.fileName());
    } else {
        printer = source.Printer(target.ChosenPrinter());
        if (!printer)
            throw CrossError("Принтер «" + target.ChosenPrinter().toStdString() + "» больше не установлен.");
    }
    printer->setDocName(QString::fromStdString(State_.GameName));
    // The colours tell which run is which: a printer that defaults to grey (as one whose driver
    // says nothing of colour does) prints this form in colour all the same.
    if (State_.Coloured)
        printer->setColorMode(QPrinter::Color);
    const TPuzzleFormLayout layout = LayoutPuzzleForm(State_, *printer);
    const int pages = int(layout.Pages.size());
    // A large board runs to hundreds of sheets: asked once, before anything is printed.
    if (pages > PagesWithoutAsking &&
        !Prompts_->AskYesNo(QStringLiteral("Печать"), PrintedPagesQuestion(pages), PromptIcon::Question))
        return;
    PrintPuzzleForm(*printer, layout);
    if (pdfFile.isEmpty())
        return;
    QFile written(draft.fileName());
    if (!written.open(QIODevice::ReadOnly))
        throw CrossError("Файл «" + FileDisplayName(pdfFile.toStdString()) + "» не записан: черновик не прочитан.");
    const QByteArray bytes = written.readAll();
    WriteFileAtomically(pdfFile.toStdString(), std::string(bytes.constData(), std::size_t(bytes.size())));
}

} // namespace cross
