#pragma once

#include <QString>

namespace cross {

// The application's title: the caption of the error box.
inline QString ApplicationTitle() { return QStringLiteral("Японский кроссворд"); }

} // namespace cross
