#include "FormPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace cross {

namespace {

QList<QRect> AvailableScreens() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

int TitleBarHeight(const QWidget& window) {
    return std::max(window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), 16);
}

QRect CentredOn(const QRect& available, QSize size) {
    size = size.boundedTo(available.size());
    return QRect(available.center() - QPoint(size.width() / 2, size.height() / 2), size);
}

} // namespace

bool PlacementUsable(const QRect& frame, int titleBarHeight, const QList<QRect>& screens) {
    if (frame.isEmpty())
        return false;
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), std::min(titleBarHeight, frame.height())));
    const bool titleOnOneScreen =
        std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) { return screen.contains(titleBar); });
    // Screens do not overlap, so the visible parts add up.
    qint64 visible = 0;
    for (const QRect& screen : screens) {
        const QRect part = screen.intersected(frame);
        visible += qint64(part.width()) * part.height();
    }
    return titleOnOneScreen && 2 * visible >= qint64(frame.width()) * frame.height();
}

void RestoreDialogPosition(QWidget& dialog, QSettings& settings, const QString& group, const QWidget* owner) {
    settings.beginGroup(group);
    bool leftOk = false;
    bool topOk = false;
    const QPoint stored(settings.value(QStringLiteral("Left")).toInt(&leftOk),
                        settings.value(QStringLiteral("Top")).toInt(&topOk));
    settings.endGroup();
    // A position from another screen layout, which would put the window out of reach, is dropped.
    if (leftOk && topOk && PlacementUsable(QRect(stored, dialog.size()), TitleBarHeight(dialog), AvailableScreens())) {
        dialog.move(stored);
        return;
    }
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    dialog.move(CentredOn(available, dialog.size()).topLeft());
}

void KeepUsablyOnScreen(QWidget& window) {
    if (PlacementUsable(window.geometry(), TitleBarHeight(window), AvailableScreens()))
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    window.setGeometry(CentredOn(available, window.size()));
}

void SaveDialogPosition(const QWidget& dialog, QSettings& settings, const QString& group) {
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("Left"), dialog.pos().x());
    settings.setValue(QStringLiteral("Top"), dialog.pos().y());
    settings.endGroup();
}

} // namespace cross
