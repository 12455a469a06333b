#include "CrossSettingsFile.h"

#include "CrossError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace cross {

namespace {

const char* const kSystem = "SYSTEM";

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
    return std::make_unique<QSettings>(SettingsFilePath(home), QSettings::IniFormat);
}

void LoadSettings(TAppSwitches& switches, const TProgramHome& home) {
    const auto settings = OpenSettingsFile(home);
    settings->beginGroup(QLatin1String(kSystem));
    ReadSwitch(*settings, "ShowEmptyCheck", switches.ShowEmptyCheck);
    ReadSwitch(*settings, "PlaySounds", switches.PlaySounds);
    ReadSwitch(*settings, "ShowStartupNew", switches.ShowStartupNew);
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

void CommitSettings(QSettings& settings) {
    settings.sync();
    if (settings.status() == QSettings::AccessError)
        throw CrossError(QStringLiteral("Unable to write to %1").arg(settings.fileName()).toStdString());
}

} // namespace cross
