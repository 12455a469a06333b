#include "PrinterSource.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace cross {

QStringList SystemPrinterSource::PrinterNames() {
    // With no printer installed QPrinter() still claims to be valid (as PDF output with no file):
    // the printer list says what there is.
    QStringList names = QPrinterInfo::availablePrinterNames();
    const QString preferred = QPrinterInfo::defaultPrinterName();
    if (names.removeAll(preferred) > 0)
        names.prepend(preferred);
    return names;
}

std::unique_ptr<QPrinter> SystemPrinterSource::Printer(const QString& name) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

} // namespace cross
