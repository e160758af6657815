// The BIOS keyboard: what the program reads for each key a host reports, with
// every modifier, on more than one layout.
#include "platform/bios/keyboard.h"

#include <gtest/gtest.h>

#include "support/printers.h"

namespace {

// A key press: where the key sits, what the layout prints on it, what it typed.
HostEvent Press(HostKey key, uint8_t modifiers = 0, uint32_t keyChar = 0, uint32_t text = 0) {
    return HostEvent::KeyPressed(key, keyChar, text, modifiers);
}

// Text with no key: an input method's.
HostEvent Text(uint32_t text, uint8_t modifiers = 0) {
    return Press(HostKey::None, modifiers, 0, text);
}

constexpr uint8_t kShift = kHostShift;
constexpr uint8_t kCtrl = kHostCtrl;
constexpr uint8_t kAlt = kHostAlt;
constexpr uint8_t kAltGr = kHostAltGr;
constexpr BiosKey kNothing{};
constexpr BiosKey Char(uint8_t code) {
    return {BiosKeyKind::Character, code};
}
constexpr BiosKey Ext(uint8_t scanCode) {
    return {BiosKeyKind::Extended, scanCode};
}
constexpr BiosKey kBreak{BiosKeyKind::CtrlBreak, 0};

struct Case {
    const char* name;
    HostEvent event;
    BiosKey expected;
};

void Check(const Case& c) {
    SCOPED_TRACE(c.name);
    const BiosKey got = KeyboardTranslate(c.event);
    EXPECT_EQ(got.kind, c.expected.kind);
    EXPECT_EQ(static_cast<int>(got.code), static_cast<int>(c.expected.code));
}

// The keys that type nothing, each alone and with Shift, Ctrl and Alt.
TEST(KeyboardTest, KeysWithoutTextGiveTheBiosCodesForEachModifier) {
    struct Row {
        HostKey key;
        BiosKey plain, shift, ctrl, alt;
    };
    const Row rows[] = {
        {HostKey::Enter, Char(13), Char(13), Char(10), Ext(28)},
        {HostKey::NumpadEnter, Char(13), Char(13), Char(10), Ext(166)},
        {HostKey::Escape, Char(27), Char(27), Char(27), Ext(1)},
        {HostKey::Backspace, Char(8), Char(8), Char(127), Ext(14)},
        {HostKey::Tab, Char(9), Ext(15), Ext(148), Ext(165)},
        {HostKey::Up, Ext(72), Ext(72), Ext(141), Ext(152)},
        {HostKey::Down, Ext(80), Ext(80), Ext(145), Ext(160)},
        {HostKey::Left, Ext(75), Ext(75), Ext(115), Ext(155)},
        {HostKey::Right, Ext(77), Ext(77), Ext(116), Ext(157)},
        {HostKey::Home, Ext(71), Ext(71), Ext(119), Ext(151)},
        {HostKey::End, Ext(79), Ext(79), Ext(117), Ext(159)},
        {HostKey::PageUp, Ext(73), Ext(73), Ext(132), Ext(153)},
        {HostKey::PageDown, Ext(81), Ext(81), Ext(118), Ext(161)},
        {HostKey::Insert, Ext(82), Ext(82), Ext(146), Ext(162)},
        {HostKey::Delete, Ext(83), Ext(83), Ext(147), Ext(163)},
        {HostKey::F1, Ext(59), Ext(84), Ext(94), Ext(104)},
        {HostKey::F2, Ext(60), Ext(85), Ext(95), Ext(105)},
        {HostKey::F5, Ext(63), Ext(88), Ext(98), Ext(108)},
        {HostKey::F10, Ext(68), Ext(93), Ext(103), Ext(113)},
        {HostKey::F11, Ext(133), Ext(135), Ext(137), Ext(139)},
        {HostKey::F12, Ext(134), Ext(136), Ext(138), Ext(140)},
        // The keypad with Num Lock off (no digit typed): the grey keys.
        {HostKey::Numpad7, Ext(71), Ext(71), Ext(119), kNothing},
        {HostKey::Numpad2, Ext(80), Ext(80), Ext(145), kNothing},
        {HostKey::NumpadDecimal, Ext(83), Ext(83), Ext(147), kNothing},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.key));
        Check({"alone", Press(row.key), row.plain});
        Check({"Shift", Press(row.key, kShift), row.shift});
        Check({"Ctrl", Press(row.key, kCtrl), row.ctrl});
        Check({"Alt", Press(row.key, kAlt), row.alt});
        Check({"Ctrl+Alt acts as Alt", Press(row.key, kCtrl | kAlt), row.alt});
    }
}

TEST(KeyboardTest, TypingKeysGiveTheirTextAndTheBiosCombinations) {
    const Case cases[] = {
        // Text as the layout typed it.
        {"a", Press(HostKey::KeyA, 0, 'a', 'a'), Char('a')},
        {"Shift+a", Press(HostKey::KeyA, kShift, 'a', 'A'), Char('A')},
        {"German z on the Y key", Press(HostKey::KeyY, 0, 'z', 'z'), Char('z')},
        {"space", Press(HostKey::Space, 0, ' ', ' '), Char(' ')},
        {"keypad 7, Num Lock on", Press(HostKey::Numpad7, 0, 0, '7'), Char('7')},
        {"keypad +", Press(HostKey::NumpadAdd, 0, 0, '+'), Char('+')},
        {"a dead key types nothing", Press(HostKey::Equal, 0, 0, 0), kNothing},
        {"the composed e acute", Press(HostKey::KeyE, 0, 'e', 0xE9), Char(0x82)},
        {"input method text", Text(0xE9), Char(0x82)},

        // Ctrl+letter by the layout's letter; Ctrl+Shift too.
        {"Ctrl+A", Press(HostKey::KeyA, kCtrl, 'a'), Char(1)},
        {"Ctrl+Shift+C", Press(HostKey::KeyC, kCtrl | kShift, 'c'), Char(3)},
        {"German Ctrl+Z", Press(HostKey::KeyY, kCtrl, 'z'), Char(26)},
        {"German Ctrl+Y", Press(HostKey::KeyZ, kCtrl, 'y'), Char(25)},
        {"French Ctrl+A", Press(HostKey::KeyQ, kCtrl, 'a'), Char(1)},
        {"French Ctrl+M", Press(HostKey::Semicolon, kCtrl, 'm'), Char(13)},
        {"Ctrl, a layout with no Latin letter: by place", Press(HostKey::KeyF, kCtrl, 0x0430),
         Char(6)},
        {"French Ctrl+, (where the US M is)", Press(HostKey::KeyM, kCtrl, ','), kNothing},
        {"Ctrl's text does not type", Press(HostKey::KeyC, kCtrl, 'c', 'c'), Char(3)},
        {"Ctrl+[", Press(HostKey::BracketLeft, kCtrl, '['), Char(27)},
        {"Ctrl+]", Press(HostKey::BracketRight, kCtrl, ']'), Char(29)},
        {"Ctrl+\\", Press(HostKey::Backslash, kCtrl, '\\'), Char(28)},
        {"Ctrl+2", Press(HostKey::Digit2, kCtrl, '2'), Ext(3)},
        {"Ctrl+6", Press(HostKey::Digit6, kCtrl, '6'), Char(30)},
        {"Ctrl+-", Press(HostKey::Minus, kCtrl, '-'), Char(31)},
        {"Ctrl+1 gives nothing", Press(HostKey::Digit1, kCtrl, '1'), kNothing},
        {"Ctrl+Space", Press(HostKey::Space, kCtrl, ' '), Char(32)},

        // Alt+letter and Alt+digit: two codes.
        {"Alt+X (text x)", Press(HostKey::KeyX, kAlt, 'x', 'x'), Ext(45)},
        {"Alt+X (no text)", Press(HostKey::KeyX, kAlt, 'x'), Ext(45)},
        {"Alt+Shift+X", Press(HostKey::KeyX, kAlt | kShift, 'x', 'X'), Ext(45)},
        {"Ctrl+Alt+X", Press(HostKey::KeyX, kCtrl | kAlt, 'x'), Ext(45)},
        {"Alt+Q", Press(HostKey::KeyQ, kAlt, 'q', 'q'), Ext(16)},
        {"Alt+M", Press(HostKey::KeyM, kAlt, 'm', 'm'), Ext(50)},
        {"German Alt+Z", Press(HostKey::KeyY, kAlt, 'z', 'z'), Ext(44)},
        {"Alt+1", Press(HostKey::Digit1, kAlt, '1', '1'), Ext(120)},
        {"Alt+Shift+1", Press(HostKey::Digit1, kAlt | kShift, '1', '!'), Ext(120)},
        {"French Alt+1 (the & key)", Press(HostKey::Digit1, kAlt, '&', '&'), Ext(120)},
        {"Alt+0", Press(HostKey::Digit0, kAlt, '0', '0'), Ext(129)},
        {"Alt+-", Press(HostKey::Minus, kAlt, '-', '-'), Ext(130)},
        {"Alt+=", Press(HostKey::Equal, kAlt, '=', '='), Ext(131)},
        {"Alt+[", Press(HostKey::BracketLeft, kAlt, '[', '['), Ext(26)},
        {"Alt+Space", Press(HostKey::Space, kAlt, ' ', ' '), Char(32)},

        // AltGr and Option type their characters.
        {"AltGr+Q (German @)", Press(HostKey::KeyQ, kAltGr, 'q', '@'), Char('@')},
        {"Alt's text does not type", Press(HostKey::Digit1, kAlt, '1', '&'), Ext(120)},
        {"AltGr+Shift", Press(HostKey::Digit8, kAltGr | kShift, '8', 0xA9), kNothing},
        {"AltGr+E (euro, not in the code page)", Press(HostKey::KeyE, kAltGr, 'e', 0x20AC),
         kNothing},
        {"AltGr dead key", Press(HostKey::BracketRight, kAltGr, '+', 0), kNothing},
        {"Option+L on a German Mac", Press(HostKey::KeyL, kAltGr, 0, '@'), Char('@')},

        // Ctrl-Break, on Pause or (older keyboards) on Scroll Lock.
        {"Ctrl+Pause", Press(HostKey::Pause, kCtrl), kBreak},
        {"Ctrl+Shift+Pause", Press(HostKey::Pause, kCtrl | kShift), kBreak},
        {"Ctrl+Scroll Lock", Press(HostKey::ScrollLock, kCtrl), kBreak},
        {"Pause alone", Press(HostKey::Pause), kNothing},
        {"Scroll Lock alone", Press(HostKey::ScrollLock), kNothing},
        {"no key, no text", Press(HostKey::None, kCtrl), kNothing},
    };
    for (const Case& c : cases) Check(c);
    HostEvent pointer = HostEvent::PointerMoved(1, 2);
    pointer.codePoint = 'a';
    Check({"not a key event", pointer, kNothing});
}

TEST(KeyboardTest, TextTypesEveryCharacterOfCodePage437) {
    const Case cases[] = {
        {"tilde", Text('~'), Char('~')},
        {"pilcrow", Text(0xB6), Char(20)},
        {"section sign (German Shift+3)", Text(0xA7), Char(21)},
        {"smiley", Text(0x263A), Char(1)},
        {"up arrow", Text(0x2191), Char(24)},
        {"house", Text(0x2302), Char(127)},
        {"C cedilla", Text(0xC7), Char(0x80)},
        {"no-break space", Text(0xA0), Char(0xFF)},
        {"pound", Text(0xA3), Char(0x9C)},
        {"sharp s", Text(0xDF), Char(0xE1)},
        {"u diaeresis", Text(0xFC), Char(0x81)},
        {"y diaeresis", Text(0xFF), Char(0x98)},
        {"peseta", Text(0x20A7), Char(0x9E)},
        {"box drawing", Text(0x2554), Char(0xC9)},
        {"pi", Text(0x03C0), Char(0xE3)},
        {"micro sign", Text(0xB5), Char(0xE6)},
        {"Greek mu", Text(0x03BC), Char(0xE6)},
        {"almost equal (Option+X on a Mac)", Text(0x2248), Char(0xF7)},
        {"square root", Text(0x221A), Char(0xFB)},
        // The glyphs of the keys' own codes would act as those keys.
        {"left arrow is not Esc", Text(0x2190), kNothing},
        {"note is not Enter", Text(0x266A), kNothing},
        {"inverse bullet is not Backspace", Text(0x25D8), kNothing},
        {"circle is not Tab", Text(0x25CB), kNothing},
        // Letters the code page lacks: the letter without its mark.
        {"o stroke", Text(0xF8), Char('o')},
        {"O stroke", Text(0xD8), Char('O')},
        {"a tilde", Text(0xE3), Char('a')},
        {"E grave", Text(0xC8), Char('E')},
        // Other characters it lacks type nothing.
        {"euro sign", Text(0x20AC), kNothing},
        {"superscript three", Text(0xB3), kNothing},
        {"currency sign", Text(0xA4), kNothing},
        {"a control character", Text(0x1F), kNothing},
        {"DEL", Text(0x7F), kNothing},
        {"C1 control", Text(0x82), kNothing},
        {"replacement character", Text(0xFFFD), kNothing},
        {"beyond the basic plane", Text(0x1F600), kNothing},
        {"a code point that wraps to 'a' in a byte", Text(0x100 + 'a'), kNothing},
    };
    for (const Case& c : cases) Check(c);
}

// A failing check names the enumerations' values; the name tables must reach
// the last of each.
TEST(KeyboardTest, FailuresNameKeysAndKinds) {
    EXPECT_EQ(::testing::PrintToString(HostKey::Escape), "Escape");
    EXPECT_EQ(::testing::PrintToString(HostKey::KeyY), "KeyY");
    EXPECT_EQ(::testing::PrintToString(HostKey::ScrollLock), "ScrollLock");
    EXPECT_EQ(::testing::PrintToString(HostEventKind::PointerMoved), "PointerMoved");
    EXPECT_EQ(::testing::PrintToString(HostEventKind::EndRequested), "EndRequested");
    EXPECT_EQ(::testing::PrintToString(BiosKeyKind::Extended), "Extended");
    EXPECT_EQ(::testing::PrintToString(BiosKeyKind::CtrlBreak), "CtrlBreak");
}

}  // namespace
