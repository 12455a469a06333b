#pragma once
// What the server dialogs' boxes hold at opening. The main window fills it from the settings file.

#include <QString>

namespace cross {

struct TFtpDefaults {
    QString Host = QStringLiteral("localhost"); // "host" or "host:port"
    QString Folder = QStringLiteral("GAMES/NONOGRAM/UP_GAMES");
    QString User = QStringLiteral("anonymous");
    QString Password;
    QString Certificate; // a game server's own certificate (PEM) to trust for TLS; empty: none
};

} // namespace cross
