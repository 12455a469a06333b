#include "FormPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>

namespace cross {

void RestoreDialogPosition(QWidget& dialog, QSettings& settings, const QString& group, const QWidget* owner) {
    settings.beginGroup(group);
    bool leftOk = false;
    bool topOk = false;
    const QPoint stored(settings.value(QStringLiteral("Left")).toInt(&leftOk),
                        settings.value(QStringLiteral("Top")).toInt(&topOk));
    settings.endGroup();
    // A position from another screen layout, which would put the title bar out of reach, is dropped.
    const auto screens = QGuiApplication::screens();
    const bool reachable = std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
        return screen->availableGeometry().contains(stored);
    });
    if (leftOk && topOk && reachable) {
        dialog.move(stored);
        return;
    }
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    dialog.move(available.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
}

void SaveDialogPosition(const QWidget& dialog, QSettings& settings, const QString& group) {
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("Left"), dialog.pos().x());
    settings.setValue(QStringLiteral("Top"), dialog.pos().y());
    settings.endGroup();
}

} // namespace cross
