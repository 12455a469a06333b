#pragma once
// Where a dialog stood last time, kept in the settings file under the dialog's class name.

#include <QList>
#include <QRect>
#include <QString>

class QSettings;
class QWidget;

namespace cross {

// Whether a window of frame (its title bar the top titleBarHeight pixels) can be used where it
// stands on screens (their available areas): the title bar wholly on one screen, and at least half
// of the window visible.
bool PlacementUsable(const QRect& frame, int titleBarHeight, const QList<QRect>& screens);

// Moves dialog to the stored Left/Top of group when it is usable there (PlacementUsable on the
// screens there are); else centres it on owner's screen.
void RestoreDialogPosition(QWidget& dialog, QSettings& settings, const QString& group, const QWidget* owner);

// For a window whose geometry was restored: centres it on the primary screen (no larger than the
// screen) unless it is usable where it stands.
void KeepUsablyOnScreen(QWidget& window);
void SaveDialogPosition(const QWidget& dialog, QSettings& settings, const QString& group);

} // namespace cross
