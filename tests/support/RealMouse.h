#pragma once
// Mouse input through Qt's window-system path, as a display server delivers it: Qt itself decides,
// from the time and distance between two presses, whether the second is a double click, and a widget
// then sees press, release, double click, release (no second press), exactly as under X11.

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace cross::test {

// Press and release at pos (widget coordinates) of a shown widget, afterMs after the previous press
// sent through here or through QTest. Two clicks within the double-click interval and a few pixels
// of each other make a double click.
inline void RealClick(QWidget* widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton, int afterMs = 1000,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWindow* window = widget->window()->windowHandle();
    Q_ASSERT(window);
    const QPointF global = widget->mapToGlobal(QPointF(pos));
    const QPointF local = window->mapFromGlobal(global);
    QTest::lastMouseTimestamp += afterMs;
    qt_handleMouseEvent(window, local, global, button, button, QEvent::MouseButtonPress, modifiers,
                        QTest::lastMouseTimestamp);
    QTest::lastMouseTimestamp += 30;
    qt_handleMouseEvent(window, local, global, Qt::NoButton, button, QEvent::MouseButtonRelease, modifiers,
                        QTest::lastMouseTimestamp);
    QCoreApplication::processEvents();
}

// Two clicks 80 ms apart: one double click to Qt.
inline void RealDoubleClick(QWidget* widget, QPoint first, QPoint second, Qt::MouseButton button = Qt::LeftButton) {
    RealClick(widget, first, button);
    RealClick(widget, second, button, 80);
}

} // namespace cross::test
