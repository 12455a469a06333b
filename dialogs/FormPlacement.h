#pragma once
// Where a dialog stood last time, kept in the settings file under the dialog's class name.

#include <QString>

class QSettings;
class QWidget;

namespace cross {

// Moves dialog to the stored Left/Top of group when that point lies on a screen; else centres it on
// owner's screen.
void RestoreDialogPosition(QWidget& dialog, QSettings& settings, const QString& group, const QWidget* owner);
void SaveDialogPosition(const QWidget& dialog, QSettings& settings, const QString& group);

} // namespace cross
