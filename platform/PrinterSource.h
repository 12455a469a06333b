#pragma once
// Where printing goes: the system's printers by name. Tests hand out a printer that writes a PDF
// file.

#include <QStringList>

#include <memory>

class QPrinter;

namespace cross {

class IPrinterSource {
public:
    virtual ~IPrinterSource() = default;
    // The installed printers, the default one first; empty when no printer is installed.
    virtual QStringList PrinterNames() = 0;
    // Printer name of PrinterNames, ready for a new document; null when it is installed no more.
    virtual std::unique_ptr<QPrinter> Printer(const QString& name) = 0;
};

class SystemPrinterSource final : public IPrinterSource {
public:
    QStringList PrinterNames() override;
    std::unique_ptr<QPrinter> Printer(const QString& name) override;
};

} // namespace cross
