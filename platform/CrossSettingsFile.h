#pragma once
// The settings file: the executable's name with ".ini", in the program home, in INI form. Section
// "SYSTEM" holds the application's switches; the windows keep their placement in sections named
// after their classes.

#include "AppSwitches.h"
#include "ProgramHome.h"

#include <QString>

#include <memory>

class QSettings;

namespace cross {

// The full path of the settings file in this home.
QString SettingsFilePath(const TProgramHome& home);

// A settings object on the file; the caller owns it. When something other than a regular file stands
// there, the object reads nothing and CommitSettings refuses to write. When the file is larger than
// MaxSettingsFileSize, the object reads nothing and CommitSettings writes nothing, silently: the
// defaults hold and the file stays as it is.
std::unique_ptr<QSettings> OpenSettingsFile(const TProgramHome& home);

// The one message for a settings file too large to be read, or empty when it is not.
QString SettingsFileProblem(const TProgramHome& home);

// Reads the three switches and the options of play. A missing key or one that is not a whole
// number keeps the current value; any whole number other than 0 is on.
void LoadSettings(TAppSwitches& switches, const TProgramHome& home);

// Writes the three switches as 1 or 0. Throws CrossError "Не удалось записать файл настроек «<file>»:
// <why>" when the file cannot be written; the switches in memory stay as they are.
void SaveSettings(const TAppSwitches& switches, const TProgramHome& home);

// Writes one option of the menu "Вид" (a ticked item kept at once: DragPaint, FitWindow,
// CluesByBoard, MarkFinishedLines, ZoomToWindow) as 1 or 0, and nothing else; the three switches reach the file
// only from the settings dialog. Throws CrossError as SaveSettings does.
void SaveOption(const TProgramHome& home, const char* key, bool value);

// Writes what settings holds to its file; throws CrossError as SaveSettings does.
void CommitSettings(QSettings& settings);

} // namespace cross
