#pragma once
// The game's command line: [--home DIR] [FILE]. The home itself is read by TProgramHome.

#include <QString>
#include <QStringList>

namespace cross {

struct TCommandLine {
    QString StartFile; // a puzzle, saved game or solution file to open at start-up; empty: none
};

// arguments as QCoreApplication gives them (the program first). Throws CrossError naming an
// unknown option or the second file.
TCommandLine ParseCommandLine(const QStringList& arguments);

// What the program prints after a wrong command line.
QString UsageText();

} // namespace cross
