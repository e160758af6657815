// The web page's keys: the DOM's key names become the host's PC keys and
// typed text, and the browser keeps its own shortcuts.
#include <gtest/gtest.h>

#include "host/web/keys.h"

namespace {

struct KeyCase {
    const char* what;
    const char* key;
    const char* code;
    uint8_t modifiers;
    bool meta;
    HostEventKind kind;  // the event it gives, or None
    HostKey hostKey;     // for KeyPressed
    uint32_t codePoint;  // the letter for Letter, the character for TextTyped
    bool taken;
};

constexpr uint8_t kCtrlAlt = kHostCtrl | kHostAlt;
constexpr HostEventKind kKey = HostEventKind::KeyPressed;
constexpr HostEventKind kText = HostEventKind::TextTyped;
constexpr HostEventKind kNone = HostEventKind::None;

// clang-format off
const KeyCase kCases[] = {
    {"Enter",                   "Enter",      "Enter",       0, false, kKey, HostKey::Enter, 0, true},
    {"keypad Enter",            "Enter",      "NumpadEnter", 0, false, kKey, HostKey::Enter, 0, true},
    {"Backspace",               "Backspace",  "Backspace",   0, false, kKey, HostKey::Backspace, 0, true},
    {"an arrow",                "ArrowLeft",  "ArrowLeft",   0, false, kKey, HostKey::Left, 0, true},
    {"keypad 7, Num Lock off",  "Home",       "Numpad7",     0, false, kKey, HostKey::Home, 0, true},
    {"keypad 7, Num Lock on",   "7",          "Numpad7",     0, false, kText, HostKey::None, '7', true},
    {"F1",                      "F1",         "F1",          0, false, kKey, HostKey::F1, 0, true},
    {"F5 reloads the page",     "F5",         "F5",          0, false, kKey, HostKey::F5, 0, false},
    {"F12 opens the tools",     "F12",        "F12",         0, false, kKey, HostKey::F12, 0, false},
    {"Ctrl+arrow is the browser's", "ArrowUp", "ArrowUp", kHostCtrl, false, kKey, HostKey::Up, 0, false},
    {"Ctrl+Pause",              "Pause",      "Pause",  kHostCtrl, false, kKey, HostKey::Break, 0, true},
    {"Ctrl+Pause named Cancel", "Cancel",     "Pause",  kHostCtrl, false, kKey, HostKey::Break, 0, true},
    {"Pause alone",             "Pause",      "Pause",       0, false, kKey, HostKey::Break, 0, true},
    {"a letter",                "a",          "KeyA",        0, false, kText, HostKey::None, 'a', true},
    {"Shift+letter",            "A",          "KeyA", kHostShift, false, kText, HostKey::None, 'A', true},
    {"space",                   " ",          "Space",       0, false, kText, HostKey::None, ' ', true},
    {"a Latin-1 letter",        "\xC3\xA9",   "Digit2",      0, false, kText, HostKey::None, 0xE9, true},
    {"outside the BMP",         "\xF0\x9F\x98\x80", "",      0, false, kText, HostKey::None, 0x1F600, true},
    {"Ctrl+C stays copy",       "c",          "KeyC",  kHostCtrl, false, kKey, HostKey::Letter, 'C', false},
    {"Ctrl+letter, other layout", "\xC3\xA4", "KeyA",  kHostCtrl, false, kKey, HostKey::Letter, 'A', false},
    {"Ctrl+digit",              "1",          "Digit1", kHostCtrl, false, kNone, HostKey::None, 0, false},
    {"AltGr types",             "@",          "KeyQ",    kCtrlAlt, false, kText, HostKey::None, '@', true},
    {"Alt+letter is the browser's", "f",      "KeyF",   kHostAlt, false, kNone, HostKey::None, 0, false},
    {"Meta+letter",             "c",          "KeyC",        0, true,  kNone, HostKey::None, 0, false},
    {"a dead key",              "Dead",       "BracketLeft", 0, false, kNone, HostKey::None, 0, false},
    {"a modifier alone",        "Shift",      "ShiftLeft", kHostShift, false, kNone, HostKey::None, 0, false},
    {"an unknown key",          "Unidentified", "",          0, false, kNone, HostKey::None, 0, false},
    {"Tab moves the page's focus", "Tab",     "Tab",         0, false, kNone, HostKey::None, 0, false},
    {"Shift+Tab moves it back", "Tab",        "Tab",  kHostShift, false, kNone, HostKey::None, 0, false},
};
// clang-format on

TEST(WebKeys, KeyPressesGiveTheHostsKeysAndTextAndLeaveTheBrowsersShortcuts) {
    for (const KeyCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const KeyPress press = TranslateKeyPress(c.key, c.code, c.modifiers, c.meta);
        EXPECT_EQ(press.taken, c.taken);
        const HostEvent& given = c.kind == kText ? press.text : press.key;
        const HostEvent& other = c.kind == kText ? press.key : press.text;
        EXPECT_EQ(other.kind, kNone) << "one event a press";
        EXPECT_EQ(given.kind, c.kind);
        if (c.kind == kNone) continue;
        EXPECT_EQ(given.modifiers, c.modifiers);
        if (c.kind == kKey) {
            EXPECT_EQ(given.key, c.hostKey);
        }
        if (c.kind == kText || c.hostKey == HostKey::Letter) {
            EXPECT_EQ(given.codePoint, c.codePoint);
        }
    }
}

}  // namespace
