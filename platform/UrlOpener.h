#pragma once
// Hands an address (web, e-mail, FTP) to the system's handler. The program uses DesktopUrlOpener;
// tests put in a recorder, so that nothing is launched.

#include <QUrl>

namespace cross {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // Fire and forget: an address the system cannot open is not reported.
    virtual void Open(const QUrl& address) = 0;
};

class DesktopUrlOpener final : public IUrlOpener {
public:
    void Open(const QUrl& address) override;
};

} // namespace cross
