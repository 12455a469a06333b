#pragma once
// Key events as Qt's X11 platform makes them from a key code of a keymap, in the order it sends
// them (seen with a logging widget under Xvfb, keys sent by key code with xdotool, "ru" and "ru,us"):
// each modifier's press, then the key's shortcut override and press, then the releases. key() is
// the upper case of the symbol, text() the symbol (none for Ctrl with a Latin letter), the native
// scan code the X11 key code, the native modifiers the X11 state with the layout group in bits 13-14.

#include "KeyboardLayouts.h"

#include <QChar>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

#include <xkbcommon/xkbcommon.h>

#include <memory>
#include <vector>

namespace cross::test {

struct TX11KeyEvent {
    QEvent::Type Type;
    Qt::Key Key;
    QString Text;
    quint32 Keycode;
    quint32 Keysym;
    quint32 State; // before the event, as X11 reports it
    Qt::KeyboardModifiers Modifiers;

    std::unique_ptr<QKeyEvent> Make() const {
        return std::make_unique<QKeyEvent>(Type, Key, Modifiers, Keycode, Keysym, State, Text);
    }
};

// The events of one key of layouts (group 0 = the first layout) with modifiers held.
inline std::vector<TX11KeyEvent> X11KeyEvents(const TKeyboardLayouts& layouts, quint32 keycode, int group,
                                              Qt::KeyboardModifiers modifiers) {
    struct TModifier {
        Qt::KeyboardModifier Flag;
        Qt::Key Key;
        quint32 Keycode, Keysym, Mask;
    };
    static const TModifier modifierKeys[] = {{Qt::ControlModifier, Qt::Key_Control, 37, 0xffe3, 0x4},
                                             {Qt::ShiftModifier, Qt::Key_Shift, 50, 0xffe1, 0x1},
                                             {Qt::AltModifier, Qt::Key_Alt, 64, 0xffe9, 0x8}};
    std::vector<TX11KeyEvent> events;
    const quint32 groupBits = quint32(group) << 13;
    quint32 state = groupBits;
    Qt::KeyboardModifiers held;
    for (const TModifier& m : modifierKeys) {
        if (!(modifiers & m.Flag))
            continue;
        held |= m.Flag;
        for (QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress})
            events.push_back({type, m.Key, QString(), m.Keycode, m.Keysym, state, held});
        state |= m.Mask;
    }
    const quint32 keysym = layouts.Keysym(keycode, group, (modifiers & Qt::ShiftModifier) ? 1 : 0);
    const char32_t c = xkb_keysym_to_utf32(keysym);
    const Qt::Key key = Qt::Key(QChar::toUpper(c));
    const bool controlLatin = (modifiers & Qt::ControlModifier) && c < 0x80 && QChar::isLetter(c);
    const QString text = c == 0 || controlLatin ? QString() : QString::fromUcs4(&c, 1);
    for (QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress})
        events.push_back({type, key, text, keycode, keysym, state, modifiers});
    for (auto m = std::rbegin(modifierKeys); m != std::rend(modifierKeys); ++m) {
        if (!(modifiers & m->Flag))
            continue;
        held &= ~m->Flag;
        events.push_back({QEvent::KeyRelease, m->Key, QString(), m->Keycode, m->Keysym, state, held});
        state &= ~m->Mask;
    }
    events.push_back({QEvent::KeyRelease, key, text, keycode, keysym, groupBits, Qt::NoModifier});
    return events;
}

// Sends them to window in that order. Between override and press the platform looks for a shortcut
// of the key as it came; for the keys sent here (a symbol no shortcut has) it finds none.
inline void SendX11Key(QWindow* window, const TKeyboardLayouts& layouts, quint32 keycode, int group,
                       Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (const TX11KeyEvent& e : X11KeyEvents(layouts, keycode, group, modifiers)) {
        const auto event = e.Make();
        QCoreApplication::sendEvent(window, event.get());
    }
    QCoreApplication::processEvents();
}

} // namespace cross::test
