#include "PrinterSource.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace cross {

std::unique_ptr<QPrinter> SystemPrinterSource::DefaultPrinter() {
    // With no printer installed QPrinter() still claims to be valid (as PDF output with no file):
    // ask the printer list instead.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

} // namespace cross
