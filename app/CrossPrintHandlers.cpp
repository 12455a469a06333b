// The main window's printing: the puzzle as a blank form on the default printer, with no print
// dialog; a form of many pages is printed only after a question.

#include "CrossMainForm.h"

#include "CrossError.h"
#include "PrinterSource.h"
#include "Prompts.h"
#include "PuzzlePrinter.h"

#include <QPrinter>

namespace cross {

IPrinterSource& TCrossMainForm::PrinterSource() {
    static SystemPrinterSource system;
    return Printers_ ? *Printers_ : system;
}

void TCrossMainForm::PrintItemClick() {
    std::unique_ptr<QPrinter> printer = PrinterSource().DefaultPrinter();
    if (!printer)
        throw CrossError("Принтер не установлен. Установите принтер, чтобы печатать кроссворды.");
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
}

} // namespace cross
