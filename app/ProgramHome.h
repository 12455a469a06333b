#pragma once
// The program home: the folder of the executable, or the folder given by --home. The library
// folders games/ and SAVE/ and the settings file live in it.

#include <QString>
#include <QStringList>

namespace cross {

struct TProgramHome {
    QString Dir; // absolute, without a trailing slash

    QString GamesDir() const { return Dir + QStringLiteral("/games"); }
    QString SaveDir() const { return Dir + QStringLiteral("/SAVE"); }

    // --home DIR (or --home=DIR) wins; otherwise the executable's folder, or the per-user data
    // folder when the executable's folder cannot be written. Throws CrossError for a --home
    // without a folder.
    static TProgramHome FromArguments(const QStringList& arguments, const QString& executableDir);

    // On the first start in this home (no games/ yet), games/ is made and filled with the starter
    // puzzles found in starterDir. Returns how many were copied; a home that has games/ is left alone.
    int SeedStarterLibrary(const QString& starterDir) const;
};

} // namespace cross
