#include "ProgramHome.h"

#include "CrossError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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
    const QFileInfo info(executableDir);
    if (info.isDir() && info.isWritable())
        return {Clean(executableDir)};
    const QString userDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return {Clean(userDir.isEmpty() ? executableDir : userDir)};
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
