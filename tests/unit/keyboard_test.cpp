// The BIOS keyboard: what the program reads for each key and character a host
// reports.
#include "platform/bios/keyboard.h"

#include <gtest/gtest.h>

#include "support/printers.h"

namespace {

HostEvent Press(HostKey key, uint8_t modifiers = 0, uint32_t codePoint = 0) {
    return HostEvent::KeyPressed(key, modifiers, codePoint);
}

HostEvent Text(uint32_t codePoint, uint8_t modifiers = 0) {
    return HostEvent::TextTyped(codePoint, modifiers);
}

// A pointer event that carries a stray code point: not a key.
HostEvent Pointer() {
    HostEvent event = HostEvent::PointerMoved(0, 0);
    event.codePoint = 'a';
    return event;
}

constexpr uint8_t kAltGr = kHostCtrl | kHostAlt;
constexpr BiosKey kNothing{};
constexpr BiosKey Char(uint8_t code) {
    return {BiosKeyKind::Character, code};
}
constexpr BiosKey Ext(uint8_t scanCode) {
    return {BiosKeyKind::Extended, scanCode};
}

TEST(KeyboardTest, TranslatesHostKeysAndTextAsTheBiosGivesThem) {
    struct Case {
        const char* name;
        HostEvent event;
        BiosKey expected;
    };
    const Case cases[] = {
        {"Enter", Press(HostKey::Enter), Char(13)},
        {"Shift+Enter", Press(HostKey::Enter, kHostShift), Char(13)},
        {"Esc", Press(HostKey::Escape), Char(27)},
        {"Backspace", Press(HostKey::Backspace), Char(8)},
        {"Tab", Press(HostKey::Tab), Char(9)},
        {"Ctrl+Enter", Press(HostKey::Enter, kHostCtrl), Char(13)},

        {"Insert", Press(HostKey::Insert), Ext(82)},
        {"Home", Press(HostKey::Home), Ext(71)},
        {"Page Up", Press(HostKey::PageUp), Ext(73)},
        {"Delete", Press(HostKey::Delete), Ext(83)},
        {"End", Press(HostKey::End), Ext(79)},
        {"Page Down", Press(HostKey::PageDown), Ext(81)},
        {"Up", Press(HostKey::Up), Ext(72)},
        {"Left", Press(HostKey::Left), Ext(75)},
        {"Down", Press(HostKey::Down), Ext(80)},
        {"Right", Press(HostKey::Right), Ext(77)},
        {"Shift+Right", Press(HostKey::Right, kHostShift), Ext(77)},
        {"F1", Press(HostKey::F1), Ext(59)},
        {"F2", Press(HostKey::F2), Ext(60)},
        {"F3", Press(HostKey::F3), Ext(61)},
        {"F4", Press(HostKey::F4), Ext(62)},
        {"F5", Press(HostKey::F5), Ext(63)},
        {"F6", Press(HostKey::F6), Ext(64)},
        {"F7", Press(HostKey::F7), Ext(65)},
        {"F8", Press(HostKey::F8), Ext(66)},
        {"F9", Press(HostKey::F9), Ext(67)},
        {"F10", Press(HostKey::F10), Ext(68)},
        {"F11", Press(HostKey::F11), Ext(133)},
        {"F12", Press(HostKey::F12), Ext(134)},

        {"Ctrl+A", Press(HostKey::Letter, kHostCtrl, 'A'), Char(1)},
        {"Ctrl+Shift+C", Press(HostKey::Letter, kHostCtrl | kHostShift, 'C'), Char(3)},
        {"Ctrl+Z", Press(HostKey::Letter, kHostCtrl, 'Z'), Char(26)},
        {"a letter alone types only as text", Press(HostKey::Letter, 0, 'A'), kNothing},
        {"Alt+letter", Press(HostKey::Letter, kHostAlt, 'Q'), kNothing},
        {"AltGr+letter", Press(HostKey::Letter, kAltGr, 'Q'), kNothing},
        {"Ctrl with no letter", Press(HostKey::Letter, kHostCtrl, '['), kNothing},
        {"Ctrl with a lower-case code point", Press(HostKey::Letter, kHostCtrl, 'a'), kNothing},

        {"Break alone", Press(HostKey::Break), kNothing},
        {"Ctrl+Break", Press(HostKey::Break, kHostCtrl), BiosKey{BiosKeyKind::CtrlBreak, 0}},
        {"no key", Press(HostKey::None, kHostCtrl), kNothing},

        {"a", Text('a'), Char('a')},
        {"space", Text(' '), Char(' ')},
        {"tilde", Text('~'), Char('~')},
        {"Shift types capitals", Text('A', kHostShift), Char('A')},
        {"Alt+x types", Text('x', kHostAlt), Char('x')},
        {"AltGr types", Text('@', kAltGr), Char('@')},
        {"Ctrl's text is dropped", Text('c', kHostCtrl), kNothing},
        {"Ctrl+Shift's text is dropped", Text('C', kHostCtrl | kHostShift), kNothing},
        {"a control character as text", Text(0x1F), kNothing},
        {"DEL", Text(0x7F), kNothing},
        {"NUL", Text(0), kNothing},
        {"no-break space", Text(0xA0), Char(0xFF)},
        {"pound", Text(0xA3), Char(0x9C)},
        {"sharp s", Text(0xDF), Char(0xE1)},
        {"e acute", Text(0xE9), Char(0x82)},
        {"u diaeresis", Text(0xFC), Char(0x81)},
        {"y diaeresis", Text(0xFF), Char(0x98)},
        {"currency sign: not in code page 437", Text(0xA4), kNothing},
        {"C1 control", Text(0x82), kNothing},
        {"euro sign", Text(0x20AC), kNothing},
        {"replacement character", Text(0xFFFD), kNothing},
        {"beyond the basic plane", Text(0x1F600), kNothing},
        {"a code point that wraps to 'a' in a byte", Text(0x100 + 'a'), kNothing},

        {"not a key event", Pointer(), kNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BiosKey got = KeyboardTranslate(c.event);
        EXPECT_EQ(got.kind, c.expected.kind);
        EXPECT_EQ(static_cast<int>(got.code), static_cast<int>(c.expected.code));
    }
}

// A failing check names the enumerations' values; the name tables must reach
// the last of each.
TEST(KeyboardTest, FailuresNameKeysAndKinds) {
    EXPECT_EQ(::testing::PrintToString(HostKey::Escape), "Escape");
    EXPECT_EQ(::testing::PrintToString(HostKey::Letter), "Letter");
    EXPECT_EQ(::testing::PrintToString(HostEventKind::PointerMoved), "PointerMoved");
    EXPECT_EQ(::testing::PrintToString(HostEventKind::EndRequested), "EndRequested");
    EXPECT_EQ(::testing::PrintToString(BiosKeyKind::Extended), "Extended");
    EXPECT_EQ(::testing::PrintToString(BiosKeyKind::CtrlBreak), "CtrlBreak");
}

}  // namespace
