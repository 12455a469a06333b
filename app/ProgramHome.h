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

    // The names of the starter puzzles already handed over into games/, one a line (UTF-8).
    QString StarterRecordFile() const { return Dir + QStringLiteral("/.starter-library"); }

    // Makes games/ and SAVE/ where they are missing; false when one cannot be made.
    bool MakeLibraryFolders() const;

    struct TSeeding {
        int Copied = 0;
        QStringList Failures; // one message per starter puzzle that could not be copied, saying why
    };
    // Makes the library folders, then hands each starter puzzle of starterDir (".cwg", ".ccw") over
    // into games/ once. What was handed over is kept in StarterRecordFile, so a puzzle the player
    // removed never comes back, and one that could not be copied (a full disk) comes on a later
    // start. A file of the same name already in games/ is kept, and counts as handed over.
    TSeeding SeedStarterLibrary(const QString& starterDir) const;
};

} // namespace cross
