#include "CrossSettingsFile.h"

#include "CrossError.h"
#include "FileLimits.h"
#include "RegularFile.h"
#include "SystemErrorText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace cross {

namespace {

const char* const kSystem = "SYSTEM";
// On a settings object that stands in for a file that is not a regular file: that file's path.
const char* const kUnusablePath = "japcrossUnusableSettingsFile";
// On one that stands in for a file larger than any settings file: that file's path.
const char* const kOversizedPath = "japcrossOversizedSettingsFile";

// What stands at the settings file's place, by one look at it (links followed).
enum class TSettingsFileKind { Usable, NotRegular, Oversized };

TSettingsFileKind KindOfSettingsFile(const QString& path, std::int64_t* size = nullptr) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return TSettingsFileKind::Usable; // none yet: the first write makes it
    if (!S_ISREG(info.st_mode))
        return TSettingsFileKind::NotRegular;
    if (size)
        *size = info.st_size;
    return info.st_size > MaxSettingsFileSize ? TSettingsFileKind::Oversized : TSettingsFileKind::Usable;
}

// Why a file at path cannot be written: what stands there, or what writing beside it meets (QSettings
// itself says only that it failed).
std::string WriteFailureReason(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return "это папка";
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return "это не обычный файл";
    if (::stat(path.c_str(), &info) == 0 && ::access(path.c_str(), W_OK) != 0)
        return SystemErrorText(errno);
    const std::size_t slash = path.find_last_of('/');
    std::string probe = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + ".japcross-probe-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return SystemErrorText(errno);
    const std::string block(std::size_t(::stat(path.c_str(), &info) == 0 ? info.st_size : 0) + 4096, ' ');
    const ssize_t written = ::write(fd, block.data(), block.size());
    const int error = written < 0 ? errno : ENOSPC;
    ::close(fd);
    ::unlink(probe.c_str());
    if (written == ssize_t(block.size()))
        return "причина неизвестна";
    return SystemErrorText(error);
}

void ReadSwitch(QSettings& settings, const char* key, bool& flag) {
    bool isNumber = false;
    const int value = settings.value(QLatin1String(key)).toString().trimmed().toInt(&isNumber);
    if (isNumber)
        flag = value != 0;
}

} // namespace

QString SettingsFilePath(const TProgramHome& home) {
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QDir(home.Dir).filePath(program + QStringLiteral(".ini"));
}

std::unique_ptr<QSettings> OpenSettingsFile(const TProgramHome& home) {
    const QString path = SettingsFilePath(home);
    // Something other than a regular file there (a FIFO would block the start for good, a link to a
    // device would be read without end), or a file larger than settings can be (QSettings reads it
    // whole, 2 GB of a sparse file and all): the settings are not read from it nor written to it.
    const TSettingsFileKind kind = KindOfSettingsFile(path);
    if (kind != TSettingsFileKind::Usable) {
        auto settings = std::make_unique<QSettings>(QString(), QSettings::IniFormat);
        settings->setProperty(kind == TSettingsFileKind::NotRegular ? kUnusablePath : kOversizedPath, path);
        return settings;
    }
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

QString SettingsFileProblem(const TProgramHome& home) {
    const QString path = SettingsFilePath(home);
    std::int64_t size = 0;
    if (KindOfSettingsFile(path, &size) != TSettingsFileKind::Oversized)
        return {};
    return QStringLiteral("Файл настроек «%1» слишком большой (%2, допустимо не больше %3) и не прочитан: игра "
                          "начата с настройками по умолчанию. Файл оставлен как есть; изменения настроек в этом "
                          "запуске в него не записываются.")
        .arg(path, QString::fromStdString(FileSizeText(size)), QString::fromStdString(FileSizeText(MaxSettingsFileSize)));
}

void LoadSettings(TAppSwitches& switches, const TProgramHome& home) {
    const auto settings = OpenSettingsFile(home);
    settings->beginGroup(QLatin1String(kSystem));
    ReadSwitch(*settings, "ShowEmptyCheck", switches.ShowEmptyCheck);
    ReadSwitch(*settings, "PlaySounds", switches.PlaySounds);
    ReadSwitch(*settings, "ShowStartupNew", switches.ShowStartupNew);
    ReadSwitch(*settings, "DragPaint", switches.DragPaint);
    ReadSwitch(*settings, "FitWindow", switches.FitWindow);
    ReadSwitch(*settings, "CluesByBoard", switches.CluesByBoard);
    ReadSwitch(*settings, "MarkFinishedLines", switches.MarkFinishedLines);
    ReadSwitch(*settings, "ZoomToWindow", switches.ZoomToWindow);
}

void SaveSettings(const TAppSwitches& switches, const TProgramHome& home) {
    const auto settings = OpenSettingsFile(home);
    settings->beginGroup(QLatin1String(kSystem));
    // Whole numbers, as the file has always held them, not Qt's "true".
    settings->setValue(QStringLiteral("ShowEmptyCheck"), switches.ShowEmptyCheck ? 1 : 0);
    settings->setValue(QStringLiteral("PlaySounds"), switches.PlaySounds ? 1 : 0);
    settings->setValue(QStringLiteral("ShowStartupNew"), switches.ShowStartupNew ? 1 : 0);
    settings->endGroup();
    CommitSettings(*settings);
}

void SaveOption(const TProgramHome& home, const char* key, bool value) {
    const auto settings = OpenSettingsFile(home);
    settings->beginGroup(QLatin1String(kSystem));
    settings->setValue(QLatin1String(key), value ? 1 : 0);
    settings->endGroup();
    CommitSettings(*settings);
}

void CommitSettings(QSettings& settings) {
    // The player was told at the start that this run keeps nothing in that file; what is in it stays.
    if (!settings.property(kOversizedPath).toString().isEmpty())
        return;
    const QString unusable = settings.property(kUnusablePath).toString();
    if (!unusable.isEmpty())
        throw CrossError(QStringLiteral("Не удалось записать файл настроек «%1»: %2")
                             .arg(unusable, QString::fromStdString(WriteFailureReason(unusable.toStdString())))
                             .toStdString());
    settings.sync();
    if (settings.status() == QSettings::AccessError)
        throw CrossError(QStringLiteral("Не удалось записать файл настроек «%1»: %2")
                             .arg(settings.fileName(), QString::fromStdString(WriteFailureReason(settings.fileName().toStdString())))
                             .toStdString());
}

} // namespace cross
