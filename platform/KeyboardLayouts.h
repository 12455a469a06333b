#pragma once
// Keyboard layouts as libxkbcommon reads them: which layouts' letters are Latin, and the key the US
// layout has at a key's place. Qt matches shortcuts by the symbol a key gives, so with a layout of
// Cyrillic or Greek letters alone no letter shortcut is ever matched; the place of the key is what
// a player who learned the keys means.

#include <QAbstractNativeEventFilter>
#include <QString>
#include <Qt>

#include <cstdint>
#include <memory>
#include <vector>

class QKeyEvent;
struct xcb_connection_t;
struct xkb_context;
struct xkb_keymap;

namespace cross {

// The key the US layout has at X11 key code (the evdev code + 8, as both X11 and Wayland number
// keys): its letters, digits and punctuation, unshifted. Qt::Key_unknown for any other key.
Qt::Key UsLayoutKey(quint32 x11Keycode);

// The layout (group) index of an X11 key state: bits 13 and 14.
inline int KeyStateGroup(quint32 state) { return int((state >> 13) & 3); }

// One keymap with its layouts, in the order of the X11 groups.
class TKeyboardLayouts {
public:
    // layouts and variants as setxkbmap takes them ("ru,us", ",dvorak"). Throws CrossError when the
    // system's keyboard data has no such layout.
    static std::shared_ptr<const TKeyboardLayouts> FromNames(const QString& layouts, const QString& variants = {});
    // The keymap of the X11 server's core keyboard; null when the server has no keyboard extension.
    static std::shared_ptr<const TKeyboardLayouts> FromX11Server(xcb_connection_t* connection);

    ~TKeyboardLayouts();
    TKeyboardLayouts(const TKeyboardLayouts&) = delete;
    TKeyboardLayouts& operator=(const TKeyboardLayouts&) = delete;

    int Count() const { return int(LatinLetters_.size()); }
    // Whether the letters of layout group are Latin. A group past the last wraps, as X11 wraps it.
    bool LettersAreLatin(int group) const;
    // The symbol at key code in group, shift level 0 (plain) or 1 (Shift); 0 when there is none.
    quint32 Keysym(quint32 keycode, int group, int level) const;

private:
    TKeyboardLayouts(xkb_context* context, xkb_keymap* keymap);

    xkb_context* Context_;
    xkb_keymap* Keymap_;
    std::vector<bool> LatinLetters_; // by group
};

// The US key that event stands for: the key at its place when it comes from a layout whose letters
// are not Latin and gives another symbol there; Qt::Key_unknown when the key stands for itself.
// Reads the event's native key code and the group in its native modifiers, as X11 sends them.
Qt::Key LatinKeyOf(const QKeyEvent& event, const TKeyboardLayouts& layouts);

// The layouts of the X11 server the application talks to, read once and again after the server
// announces a new keymap (setxkbmap while the game runs).
class TX11KeyboardLayouts : public QAbstractNativeEventFilter {
public:
    // Null when the application does not run on X11.
    static std::unique_ptr<TX11KeyboardLayouts> ForApplication();
    ~TX11KeyboardLayouts() override;

    // Null when the server's keymap cannot be read.
    std::shared_ptr<const TKeyboardLayouts> Current();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    TX11KeyboardLayouts(xcb_connection_t* connection, std::uint8_t xkbEventBase);

    xcb_connection_t* Connection_;
    std::uint8_t XkbEventBase_;
    std::shared_ptr<const TKeyboardLayouts> Current_;
};

} // namespace cross
