#pragma once
// The game's command line: [--home DIR] [FILE]. The home itself is read by TProgramHome.

#include <QString>
#include <QStringList>

namespace cross {

struct TCommandLine {
    QString StartFile; // a puzzle, saved game, solution file or open-format puzzle to open at start-up; empty: none
};

// arguments as QCoreApplication gives them (the program first). Throws CrossError naming an
// unknown option, the second file or a --home without its folder. Needs no application object, so
// that a wrong command line is reported before any window system is touched.
TCommandLine ParseCommandLine(const QStringList& arguments);

// What the program prints after a wrong command line (Russian, as every text of the game).
QString UsageText();

} // namespace cross
