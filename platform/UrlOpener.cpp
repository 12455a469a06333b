#include "UrlOpener.h"

#include <QDesktopServices>

namespace cross {

void DesktopUrlOpener::Open(const QUrl& address) { QDesktopServices::openUrl(address); }

} // namespace cross
