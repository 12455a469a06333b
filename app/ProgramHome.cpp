#include "ProgramHome.h"

#include "CrossError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace cross {

namespace {

QString Clean(const QString& dir) { return QDir::cleanPath(QDir(dir).absolutePath()); }

} // namespace

TProgramHome TProgramHome::FromArguments(const QStringList& arguments, const QString& executableDir) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--home")) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                throw CrossError("После --home нужно указать папку");
            return {Clean(arguments[i + 1])};
        }
        if (argument.startsWith(QLatin1String("--home="))) {
            const QString dir = argument.mid(7);
            if (dir.isEmpty())
                throw CrossError("После --home нужно указать папку");
            return {Clean(dir)};
        }
    }
    // A marker beside the program makes a portable home, for a copy on a stick; otherwise the
    // player's data folder, so that no puzzle lives in a build or install folder.
    if (QFileInfo(QDir(executableDir).filePath(PortableMarker())).exists())
        return {Clean(executableDir)};
    return {Clean(UserDataDir() + QStringLiteral("/japcross"))};
}

QString TProgramHome::UserDataDir() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules ask.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QString TProgramHome::StarterLibraryDir(const QString& executableDir) {
    // Installed: <prefix>/bin (or games)/japcross and <prefix>/share/japcross/starter-games.
    const QString installed = QDir(executableDir).filePath(QStringLiteral("../share/japcross/starter-games"));
    if (QFileInfo(installed).isDir())
        return Clean(installed);
    return Clean(QDir(executableDir).filePath(QStringLiteral("starter-games")));
}

int TProgramHome::SeedStarterLibrary(const QString& starterDir) const {
    const QDir starter(starterDir);
    if (QFileInfo::exists(GamesDir()) || !starter.exists())
        return 0;
    if (!QDir().mkpath(GamesDir()))
        return 0;
    int copied = 0;
    const QStringList names = starter.entryList({QStringLiteral("*.cwg"), QStringLiteral("*.ccw")}, QDir::Files);
    for (const QString& name : names)
        copied += QFile::copy(starter.filePath(name), GamesDir() + QLatin1Char('/') + name) ? 1 : 0;
    return copied;
}

} // namespace cross
