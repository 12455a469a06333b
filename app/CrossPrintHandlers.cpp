// The main window's printing: the puzzle as a blank form on the default printer, with no dialog.

#include "CrossMainForm.h"

#include "CrossError.h"
#include "PrinterSource.h"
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
    PrintPuzzleForm(*printer, State_);
}

} // namespace cross
