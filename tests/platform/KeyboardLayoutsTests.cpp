// Keys of keyboard layouts read by their place: keymaps compiled from the system's keyboard data, key
// events built from them as the X11 platform builds them.

#include "CrossError.h"
#include "KeyboardLayouts.h"
#include "X11KeyEvents.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cross::LatinKeyOf;
using cross::TKeyboardLayouts;
using cross::UsLayoutKey;
using cross::test::X11KeyEvents;

// The US letter places, by X11 key code.
constexpr quint32 LetterKeycodes[] = {24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 38, 39, 40, 41, 42, 43, 44,
                                      45, 46, 52, 53, 54, 55, 56, 57, 58};

// The key the layout's press of keycode stands for, with modifiers.
Qt::Key PressedKey(const TKeyboardLayouts& layouts, quint32 keycode, int group, Qt::KeyboardModifiers modifiers) {
    for (const auto& e : X11KeyEvents(layouts, keycode, group, modifiers))
        if (e.Type == QEvent::KeyPress && e.Keycode == keycode)
            return LatinKeyOf(*e.Make(), layouts);
    ADD_FAILURE() << "no press";
    return Qt::Key_unknown;
}

std::string Name(Qt::Key key) { return QKeySequence(key).toString().toStdString(); }

TEST(LatinKeys, TheUsTableHasTheLettersAtTheirKeyboardPlaces) {
    const std::string qwerty = "QWERTYUIOPASDFGHJKLZXCVBNM";
    for (std::size_t i = 0; i < qwerty.size(); ++i)
        EXPECT_EQ(UsLayoutKey(LetterKeycodes[i]), Qt::Key(qwerty[i])) << LetterKeycodes[i];
    for (const quint32 other : {9u, 36u, 50u, 65u, 67u, 113u, 0u})
        EXPECT_EQ(UsLayoutKey(other), Qt::Key_unknown) << other << " (Escape, Return, Shift, Space, F1, Left, none)";
}

TEST(LatinKeys, LayoutsWithoutLatinLettersGiveTheUsKeyAtTheSamePlace) {
    // Cyrillic, Greek, Hebrew, Georgian, Armenian; on some of them a sign sits at a letter place
    // (Greek ";" and Bulgarian "," where Q is): it is read by the place too.
    const char* const layouts[] = {"ru", "ua", "by", "bg", "mk", "rs", "kz", "gr", "il", "ge", "am"};
    for (const char* name : layouts) {
        SCOPED_TRACE(name);
        const auto keymap = TKeyboardLayouts::FromNames(QString::fromLatin1(name));
        ASSERT_EQ(keymap->Count(), 1);
        EXPECT_FALSE(keymap->LettersAreLatin(0));
        for (const quint32 keycode : LetterKeycodes) {
            SCOPED_TRACE(Name(UsLayoutKey(keycode)));
            for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier),
                                                          Qt::KeyboardModifiers(Qt::AltModifier)})
                EXPECT_EQ(PressedKey(*keymap, keycode, 0, modifiers), UsLayoutKey(keycode));
            // Hebrew and Georgian have the Latin capitals on most shifted places; there the key is
            // what it says, and Qt's own matching takes it.
            const bool shiftedLatin =
                Qt::Key(QChar::toUpper(xkb_keysym_to_utf32(keymap->Keysym(keycode, 0, 1)))) == UsLayoutKey(keycode);
            for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::ControlModifier | Qt::ShiftModifier})
                EXPECT_EQ(PressedKey(*keymap, keycode, 0, modifiers), shiftedLatin ? Qt::Key_unknown : UsLayoutKey(keycode));
            if (std::string(name) != "il" && std::string(name) != "ge") {
                EXPECT_FALSE(shiftedLatin);
            }
        }
    }
    // Beside the letters: the places of the US signs. One that gives the US sign itself ("\\" on the
    // Russian layout) stands for itself.
    const struct {
        const char* Layout;
        quint32 Keycode;
        Qt::Key Key;
    } signs[] = {{"ru", 47, Qt::Key_Semicolon}, {"ru", 48, Qt::Key_Apostrophe}, {"ru", 34, Qt::Key_BracketLeft},
                 {"ru", 59, Qt::Key_Comma},     {"ru", 61, Qt::Key_Slash},      {"ru", 51, Qt::Key_unknown},
                 {"ru", 10, Qt::Key_unknown},   {"ua", 49, Qt::Key_QuoteLeft}};
    for (const auto& sign : signs) {
        SCOPED_TRACE(std::string(sign.Layout) + " " + std::to_string(sign.Keycode));
        EXPECT_EQ(PressedKey(*TKeyboardLayouts::FromNames(QString::fromLatin1(sign.Layout)), sign.Keycode, 0,
                             Qt::NoModifier),
                  sign.Key);
    }
}

TEST(LatinKeys, LatinLayoutsKeepTheirOwnKeys) {
    // AZERTY has A where Q is, Dvorak puts signs on three letter places: their letters are Latin, and
    // Ctrl+A on AZERTY must not quit.
    const struct {
        const char* Layout;
        const char* Variant;
    } layouts[] = {{"us", ""}, {"de", ""}, {"fr", ""}, {"us", "dvorak"}, {"fr", "bepo"}, {"tr", ""}, {"cz", ""}, {"vn", ""}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(std::string(l.Layout) + "(" + l.Variant + ")");
        const auto keymap = TKeyboardLayouts::FromNames(QString::fromLatin1(l.Layout), QString::fromLatin1(l.Variant));
        EXPECT_TRUE(keymap->LettersAreLatin(0));
        for (const quint32 keycode : LetterKeycodes)
            for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)})
                EXPECT_EQ(PressedKey(*keymap, keycode, 0, modifiers), Qt::Key_unknown) << keycode;
    }
}

TEST(LatinKeys, TheLayoutInForceIsTheGroupOfTheKeyState) {
    const auto ruUs = TKeyboardLayouts::FromNames("ru,us");
    ASSERT_EQ(ruUs->Count(), 2);
    EXPECT_EQ(PressedKey(*ruUs, 43, 0, Qt::NoModifier), Qt::Key_H) << "Russian active: р";
    EXPECT_EQ(PressedKey(*ruUs, 43, 1, Qt::NoModifier), Qt::Key_unknown) << "US active: h itself";
    const auto usGr = TKeyboardLayouts::FromNames("us,gr");
    EXPECT_EQ(PressedKey(*usGr, 24, 0, Qt::ControlModifier), Qt::Key_unknown);
    EXPECT_EQ(PressedKey(*usGr, 24, 1, Qt::ControlModifier), Qt::Key_Q) << "Greek active: Ctrl+;";
    // X11 wraps a group past the last.
    EXPECT_EQ(PressedKey(*ruUs, 43, 2, Qt::NoModifier), Qt::Key_H);
}

TEST(LatinKeys, AnEventWithoutItsKeyboardPlaceStandsForItself) {
    // As a test tool or another window system may send it: no native key code.
    const auto ru = TKeyboardLayouts::FromNames("ru");
    const QKeyEvent plain(QEvent::KeyPress, Qt::Key(0x0420), Qt::NoModifier, QStringLiteral("р"));
    EXPECT_EQ(LatinKeyOf(plain, *ru), Qt::Key_unknown);
    EXPECT_THROW(TKeyboardLayouts::FromNames("no-such-layout"), cross::CrossError);
}

} // namespace
