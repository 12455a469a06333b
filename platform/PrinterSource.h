#pragma once
// Where printing goes. The program prints on the system's default printer; tests hand out a
// printer that writes a PDF file.

#include <memory>

class QPrinter;

namespace cross {

class IPrinterSource {
public:
    virtual ~IPrinterSource() = default;
    // A printer ready for a new document; null when no printer is installed.
    virtual std::unique_ptr<QPrinter> DefaultPrinter() = 0;
};

class SystemPrinterSource final : public IPrinterSource {
public:
    std::unique_ptr<QPrinter> DefaultPrinter() override;
};

} // namespace cross
