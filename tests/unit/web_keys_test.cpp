// The web page's keys: the browser's keydown and keypress events become the
// host's key events, characters from the keypress, and the browser keeps its
// own shortcuts.
#include <gtest/gtest.h>

#include "host/web/keys.h"
#include "support/printers.h"

namespace {

constexpr int kShift = kBrowserShift;
constexpr int kCtrl = kBrowserCtrl;
constexpr int kAlt = kBrowserAlt;
constexpr int kMeta = kBrowserMeta;
constexpr int kAltGraph = kBrowserAltGraph;

struct KeyCase {
    const char* what;
    BrowserKey browser;
    bool gives;  // an event for the program
    HostKey key;
    uint32_t keyChar;
    uint32_t text;
    uint8_t modifiers;
    bool taken;
    bool fullScreen;
};

// clang-format off
const KeyCase kCases[] = {
    {"Enter", {"keydown", "Enter", "Enter", 0}, true, HostKey::Enter, 0, 0, 0, true, false},
    {"Enter's keypress: given by the keydown", {"keypress", "Enter", "Enter", 0}, false, HostKey::None, 0, 0, 0, false, false},
    {"keypad Enter", {"keydown", "NumpadEnter", "Enter", 0}, true, HostKey::NumpadEnter, 0, 0, 0, true, false},
    {"Tab: the page's, to move its focus", {"keydown", "Tab", "Tab", 0}, false, HostKey::None, 0, 0, 0, false, false},
    {"Shift+Tab: the page's too", {"keydown", "Tab", "Tab", kShift}, false, HostKey::None, 0, 0, 0, false, false},
    {"an arrow", {"keydown", "ArrowLeft", "ArrowLeft", 0}, true, HostKey::Left, 0, 0, 0, true, false},
    {"Ctrl+arrow", {"keydown", "ArrowLeft", "ArrowLeft", kCtrl}, true, HostKey::Left, 0, 0, kHostCtrl, true, false},
    {"keypad 7, Num Lock off", {"keydown", "Numpad7", "Home", 0}, true, HostKey::Numpad7, 0, 0, 0, true, false},
    {"keypad 7, Num Lock on: the keypress types", {"keydown", "Numpad7", "7", 0}, false, HostKey::None, 0, 0, 0, false, false},
    {"keypad 7's keypress", {"keypress", "Numpad7", "7", 0}, true, HostKey::Numpad7, 0, '7', 0, true, false},
    {"F1", {"keydown", "F1", "F1", 0}, true, HostKey::F1, 0, 0, 0, true, false},
    {"Alt+F1", {"keydown", "F1", "F1", kAlt}, true, HostKey::F1, 0, 0, kHostAlt, true, false},
    {"F5 reloads the page", {"keydown", "F5", "F5", 0}, true, HostKey::F5, 0, 0, 0, false, false},
    {"Shift+F5 is the program's", {"keydown", "F5", "F5", kShift}, true, HostKey::F5, 0, 0, kHostShift, true, false},
    {"F12 opens the tools", {"keydown", "F12", "F12", 0}, true, HostKey::F12, 0, 0, 0, false, false},
    {"Ctrl+Pause", {"keydown", "Pause", "Pause", kCtrl}, true, HostKey::Pause, 0, 0, kHostCtrl, true, false},
    {"Ctrl+Pause named Cancel", {"keydown", "Pause", "Cancel", kCtrl}, true, HostKey::Pause, 0, 0, kHostCtrl, true, false},
    {"Ctrl+Scroll Lock", {"keydown", "ScrollLock", "ScrollLock", kCtrl}, true, HostKey::ScrollLock, 0, 0, kHostCtrl, true, false},
    {"Alt+Enter: full screen", {"keydown", "Enter", "Enter", kAlt}, false, HostKey::None, 0, 0, 0, true, true},

    {"a letter waits for its keypress", {"keydown", "KeyA", "a", 0}, false, HostKey::None, 0, 0, 0, false, false},
    {"the letter's keypress", {"keypress", "KeyA", "a", 0}, true, HostKey::KeyA, 0, 'a', 0, true, false},
    {"Shift+letter's keypress", {"keypress", "KeyA", "A", kShift}, true, HostKey::KeyA, 0, 'A', kHostShift, true, false},
    {"space's keypress", {"keypress", "Space", " ", 0}, true, HostKey::Space, 0, ' ', 0, true, false},
    {"a dead key", {"keydown", "BracketLeft", "Dead", 0}, false, HostKey::None, 0, 0, 0, false, false},
    {"after a dead key, keydown says e", {"keydown", "KeyE", "e", 0}, false, HostKey::None, 0, 0, 0, false, false},
    {"and its keypress says e acute", {"keypress", "KeyE", "\xC3\xA9", 0}, true, HostKey::KeyE, 0, 0xE9, 0, true, false},
    {"outside the BMP", {"keypress", "", "\xF0\x9F\x98\x80", 0}, true, HostKey::None, 0, 0x1F600, 0, true, false},
    {"text of no key (an on-screen field)", {"keypress", "", "x", 0}, true, HostKey::None, 0, 'x', 0, true, false},

    {"Ctrl+C", {"keydown", "KeyC", "c", kCtrl}, true, HostKey::KeyC, 'c', 'c', kHostCtrl, true, false},
    {"German Ctrl+Z", {"keydown", "KeyY", "z", kCtrl}, true, HostKey::KeyY, 'z', 'z', kHostCtrl, true, false},
    {"Ctrl+Shift+Z", {"keydown", "KeyZ", "Z", kCtrl | kShift}, true, HostKey::KeyZ, 'z', 'Z', kHostCtrl | kHostShift, true, false},
    {"Ctrl+R reloads", {"keydown", "KeyR", "r", kCtrl}, true, HostKey::KeyR, 'r', 'r', kHostCtrl, false, false},
    {"Ctrl+W closes the tab", {"keydown", "KeyW", "w", kCtrl}, true, HostKey::KeyW, 'w', 'w', kHostCtrl, false, false},
    {"Ctrl+Tab changes tabs", {"keydown", "Tab", "Tab", kCtrl}, true, HostKey::Tab, 0, 0, kHostCtrl, false, false},
    {"Alt+X", {"keydown", "KeyX", "x", kAlt}, true, HostKey::KeyX, 'x', 'x', kHostAlt, true, false},
    {"French Alt+1", {"keydown", "Digit1", "&", kAlt}, true, HostKey::Digit1, '&', '&', kHostAlt, true, false},
    {"Alt's keypress: given by the keydown", {"keypress", "KeyX", "x", kAlt}, false, HostKey::None, 0, 0, 0, false, false},
    {"Ctrl+Alt+X", {"keydown", "KeyX", "x", kCtrl | kAlt}, true, HostKey::KeyX, 'x', 'x', kHostCtrl | kHostAlt, true, false},

    {"AltGr waits for its keypress", {"keydown", "KeyQ", "@", kAltGraph}, false, HostKey::None, 0, 0, 0, false, false},
    {"AltGr as Ctrl+Alt (Windows)", {"keydown", "KeyQ", "@", kCtrl | kAlt | kAltGraph}, false, HostKey::None, 0, 0, 0, false, false},
    {"AltGr's keypress", {"keypress", "KeyQ", "@", kCtrl | kAlt | kAltGraph}, true, HostKey::KeyQ, 0, '@', kHostAltGr, true, false},
    {"Option (a Mac) as AltGraph", {"keypress", "KeyL", "@", kAltGraph}, true, HostKey::KeyL, 0, '@', kHostAltGr, true, false},
    {"AltGr+Enter is Enter", {"keydown", "Enter", "Enter", kAltGraph}, true, HostKey::Enter, 0, 0, kHostAltGr, true, false},

    {"Meta+letter is the system's", {"keydown", "KeyC", "c", kMeta}, false, HostKey::None, 0, 0, 0, false, false},
    {"a modifier alone", {"keydown", "ShiftLeft", "Shift", kShift}, false, HostKey::None, 0, 0, 0, false, false},
    {"AltGraph alone", {"keydown", "AltRight", "AltGraph", kAltGraph}, false, HostKey::None, 0, 0, 0, false, false},
    {"an unknown key", {"keydown", "", "Unidentified", 0}, false, HostKey::None, 0, 0, 0, false, false},
    {"a key of no PC's", {"keydown", "AudioVolumeUp", "AudioVolumeUp", 0}, false, HostKey::None, 0, 0, 0, false, false},
    {"not a key event", {"keyup", "KeyA", "a", 0}, false, HostKey::None, 0, 0, 0, false, false},
};
// clang-format on

TEST(WebKeys, BrowserKeyEventsGiveTheHostsKeysAndLeaveTheBrowsersShortcuts) {
    for (const KeyCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const PageKey page = TranslateBrowserKey(c.browser);
        EXPECT_EQ(page.taken, c.taken);
        EXPECT_EQ(page.fullScreen, c.fullScreen);
        EXPECT_EQ(page.event.kind, c.gives ? HostEventKind::KeyPressed : HostEventKind::None);
        if (!c.gives) continue;
        EXPECT_EQ(page.event.key, c.key);
        EXPECT_EQ(page.event.keyChar, c.keyChar);
        EXPECT_EQ(page.event.codePoint, c.text);
        EXPECT_EQ(page.event.modifiers, c.modifiers);
    }
}

}  // namespace
