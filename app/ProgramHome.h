#pragma once
// The program home: the player's data folder, the folder given by --home, or a portable home beside
// the executable. The library folders games/ and SAVE/ and the settings file live in it.

#include <QString>
#include <QStringList>

namespace cross {

struct TProgramHome {
    QString Dir; // absolute, without a trailing slash

    QString GamesDir() const { return Dir + QStringLiteral("/games"); }
    QString SaveDir() const { return Dir + QStringLiteral("/SAVE"); }

    // --home DIR (or --home=DIR) wins; then the executable's folder when PortableMarker() lies in
    // it; otherwise UserDataDir()/japcross. Throws CrossError for a --home without a folder.
    static TProgramHome FromArguments(const QStringList& arguments, const QString& executableDir);
    static QString PortableMarker() { return QStringLiteral("japcross.portable"); }
    // $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
    static QString UserDataDir();
    // The starter puzzles: <prefix>/share/japcross/starter-games beside an installed program, else
    // the build's starter-games/.
    static QString StarterLibraryDir(const QString& executableDir);

    // On the first start in this home (no games/ yet), games/ is made and filled with the starter
    // puzzles found in starterDir. Returns how many were copied; a home that has games/ is left alone.
    int SeedStarterLibrary(const QString& starterDir) const;
};

} // namespace cross
