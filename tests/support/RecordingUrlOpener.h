#pragma once
// An address opener for tests: remembers what it was asked to open, launches nothing.

#include "UrlOpener.h"

#include <QStringList>

namespace cross::test {

class RecordingUrlOpener final : public IUrlOpener {
public:
    QStringList Opened;
    void Open(const QUrl& address) override { Opened << address.toString(); }
};

} // namespace cross::test
