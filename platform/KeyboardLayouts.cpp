#include "KeyboardLayouts.h"

#include "CrossError.h"

#include <QChar>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <array>
#include <utility>

namespace cross {

namespace {

struct TUsKey {
    quint32 Keycode;
    Qt::Key Key;
};

// The keys of the US layout that give a printable symbol, by X11 key code. Key codes are the
// keyboard's, the same whichever layout is active.
constexpr std::array<TUsKey, 47> UsKeys = {{
    {49, Qt::Key_QuoteLeft},   {10, Qt::Key_1},          {11, Qt::Key_2},         {12, Qt::Key_3},
    {13, Qt::Key_4},           {14, Qt::Key_5},          {15, Qt::Key_6},         {16, Qt::Key_7},
    {17, Qt::Key_8},           {18, Qt::Key_9},          {19, Qt::Key_0},         {20, Qt::Key_Minus},
    {21, Qt::Key_Equal},       {24, Qt::Key_Q},          {25, Qt::Key_W},         {26, Qt::Key_E},
    {27, Qt::Key_R},           {28, Qt::Key_T},          {29, Qt::Key_Y},         {30, Qt::Key_U},
    {31, Qt::Key_I},           {32, Qt::Key_O},          {33, Qt::Key_P},         {34, Qt::Key_BracketLeft},
    {35, Qt::Key_BracketRight}, {38, Qt::Key_A},         {39, Qt::Key_S},         {40, Qt::Key_D},
    {41, Qt::Key_F},           {42, Qt::Key_G},          {43, Qt::Key_H},         {44, Qt::Key_J},
    {45, Qt::Key_K},           {46, Qt::Key_L},          {47, Qt::Key_Semicolon}, {48, Qt::Key_Apostrophe},
    {51, Qt::Key_Backslash},   {52, Qt::Key_Z},          {53, Qt::Key_X},         {54, Qt::Key_C},
    {55, Qt::Key_V},           {56, Qt::Key_B},          {57, Qt::Key_N},         {58, Qt::Key_M},
    {59, Qt::Key_Comma},       {60, Qt::Key_Period},     {61, Qt::Key_Slash},
}};

// The kinds of XKB event that bring a new keymap (the protocol's numbers; the C header of the XKB
// extension does not compile as C++).
constexpr std::uint8_t XkbNewKeyboardNotify = 0;
constexpr std::uint8_t XkbMapNotify = 1;

bool IsLatinLetter(quint32 keysym) {
    const char32_t c = xkb_keysym_to_utf32(keysym);
    return c != 0 && QChar::isLetter(c) && QChar::script(c) == QChar::Script_Latin;
}

} // namespace

Qt::Key UsLayoutKey(quint32 x11Keycode) {
    for (const TUsKey& key : UsKeys)
        if (key.Keycode == x11Keycode)
            return key.Key;
    return Qt::Key_unknown;
}

TKeyboardLayouts::TKeyboardLayouts(xkb_context* context, xkb_keymap* keymap) : Context_(context), Keymap_(keymap) {
    const xkb_layout_index_t count = xkb_keymap_num_layouts(Keymap_);
    for (xkb_layout_index_t group = 0; group < count; ++group) {
        // A layout is Latin when most of the US letter places carry a Latin letter: a Latin layout
        // may move a few letters (Dvorak, AZERTY), a Greek one puts a sign where Q is.
        int latin = 0, places = 0;
        for (const TUsKey& key : UsKeys) {
            if (key.Key < Qt::Key_A || key.Key > Qt::Key_Z)
                continue;
            ++places;
            latin += IsLatinLetter(Keysym(key.Keycode, int(group), 0));
        }
        LatinLetters_.push_back(2 * latin > places);
    }
}

TKeyboardLayouts::~TKeyboardLayouts() {
    xkb_keymap_unref(Keymap_);
    xkb_context_unref(Context_);
}

std::shared_ptr<const TKeyboardLayouts> TKeyboardLayouts::FromNames(const QString& layouts, const QString& variants) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!context)
        throw CrossError("Не удалось прочесть раскладки клавиатуры системы");
    const QByteArray layout = layouts.toUtf8();
    const QByteArray variant = variants.toUtf8();
    const xkb_rule_names names{"evdev", "pc105", layout.constData(), variant.constData(), nullptr};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) {
        xkb_context_unref(context);
        throw CrossError("Нет раскладки клавиатуры «" + layouts.toStdString() + "»");
    }
    return std::shared_ptr<const TKeyboardLayouts>(new TKeyboardLayouts(context, keymap));
}

std::shared_ptr<const TKeyboardLayouts> TKeyboardLayouts::FromX11Server(xcb_connection_t* connection) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!context)
        return nullptr;
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    xkb_keymap* keymap =
        device < 0 ? nullptr : xkb_x11_keymap_new_from_device(context, connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) {
        xkb_context_unref(context);
        return nullptr;
    }
    return std::shared_ptr<const TKeyboardLayouts>(new TKeyboardLayouts(context, keymap));
}

bool TKeyboardLayouts::LettersAreLatin(int group) const {
    if (LatinLetters_.empty())
        return true;
    return LatinLetters_[std::size_t(group) % LatinLetters_.size()];
}

quint32 TKeyboardLayouts::Keysym(quint32 keycode, int group, int level) const {
    const xkb_keysym_t* syms = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(Keymap_, keycode, xkb_layout_index_t(group),
                                                       xkb_level_index_t(level), &syms);
    return count > 0 ? syms[0] : 0;
}

Qt::Key LatinKeyOf(const QKeyEvent& event, const TKeyboardLayouts& layouts) {
    const Qt::Key us = UsLayoutKey(event.nativeScanCode());
    // Qt itself gives the Latin key where the keymap has a Latin layout beside (Ctrl+Z with "ru,us").
    if (us == Qt::Key_unknown || event.key() == us)
        return Qt::Key_unknown;
    if (layouts.LettersAreLatin(KeyStateGroup(event.nativeModifiers())))
        return Qt::Key_unknown;
    return us;
}

TX11KeyboardLayouts::TX11KeyboardLayouts(xcb_connection_t* connection, std::uint8_t xkbEventBase)
    : Connection_(connection), XkbEventBase_(xkbEventBase) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TX11KeyboardLayouts::~TX11KeyboardLayouts() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

std::unique_ptr<TX11KeyboardLayouts> TX11KeyboardLayouts::ForApplication() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return nullptr;
    std::uint8_t eventBase = 0;
    if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &eventBase, nullptr))
        return nullptr;
    return std::unique_ptr<TX11KeyboardLayouts>(new TX11KeyboardLayouts(connection, eventBase));
}

std::shared_ptr<const TKeyboardLayouts> TX11KeyboardLayouts::Current() {
    if (!Current_)
        Current_ = TKeyboardLayouts::FromX11Server(Connection_);
    return Current_;
}

bool TX11KeyboardLayouts::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XkbEventBase_)
        return false;
    // Every XKB event carries its kind in the second byte.
    const std::uint8_t kind = reinterpret_cast<const std::uint8_t*>(event)[1];
    if (kind == XkbNewKeyboardNotify || kind == XkbMapNotify)
        Current_.reset(); // read again at the next key that needs it
    return false;
}

} // namespace cross
