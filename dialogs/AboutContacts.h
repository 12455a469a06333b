#pragma once
// The program's contact data and credits, shown by the about box. Kept here, in one place.

#include <QString>

namespace cross::contacts {

inline QString EMail() { return QStringLiteral("japcross@example.org"); }
inline QString WebSite() { return QStringLiteral("https://japcross.example.org/"); }
// The folder with new versions of the game and further puzzles.
inline QString FtpFolder() { return QStringLiteral("ftp://ftp.example.org/GAMES/NONOGRAM/"); }

inline QString AuthorLine() { return QStringLiteral("Разработчики игры «Японский кроссворд»"); }
inline QString Acknowledgements() {
    return QStringLiteral("Спасибо всем, кто присылал свои кроссворды, находил ошибки и подсказывал, "
                          "как сделать игру удобнее.");
}

} // namespace cross::contacts
