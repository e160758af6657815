// Key translation for the web host (see keys.h). The DOM names a key by where
// it sits (code: "KeyA", "Numpad7", "Pause") and by what it does in the
// current layout (key: "a", "é", "Home", "Dead"). The place is the host's key;
// a key name of one character is what the layout prints on the key with the
// modifiers held, and what a keypress says is the text typed.
#include "host/web/keys.h"

#include <cstddef>
#include <iterator>

namespace {

struct ShortcutKey {
    std::string_view code;
    int modifiers;  // exactly these held
};

// The browser's own keys: the program still sees them, but the page does not
// keep them from the browser. Reload, full screen, developer tools, and the
// tab and window keys that a page cannot keep anyway.
constexpr ShortcutKey kBrowserKeys[] = {
    {"F5", 0},
    {"F11", 0},
    {"F12", 0},
    {"KeyR", kBrowserCtrl},
    {"KeyR", kBrowserCtrl | kBrowserShift},
    {"KeyI", kBrowserCtrl | kBrowserShift},
    {"KeyJ", kBrowserCtrl | kBrowserShift},
    {"KeyN", kBrowserCtrl},
    {"KeyN", kBrowserCtrl | kBrowserShift},
    {"KeyT", kBrowserCtrl},
    {"KeyT", kBrowserCtrl | kBrowserShift},
    {"KeyW", kBrowserCtrl},
    {"KeyW", kBrowserCtrl | kBrowserShift},
    {"Tab", kBrowserCtrl},
    {"Tab", kBrowserCtrl | kBrowserShift},
    {"PageUp", kBrowserCtrl},
    {"PageDown", kBrowserCtrl},
    {"F4", kBrowserAlt},
};

constexpr int kModifierMask = kBrowserShift | kBrowserCtrl | kBrowserAlt | kBrowserMeta;

HostKey KeyAt(std::string_view code) {
    if (code.empty()) return HostKey::None;
    for (size_t i = 1; i < std::size(kHostKeyCodes); ++i) {
        if (code == kHostKeyCodes[i]) return static_cast<HostKey>(i);
    }
    return HostKey::None;
}

// The code point of a key name that is one character, or 0.
uint32_t SingleCodePoint(std::string_view name) {
    if (name.empty()) return 0;
    const auto lead = static_cast<unsigned char>(name[0]);
    const size_t length = lead < 0x80    ? 1
                          : lead >= 0xF0 ? 4
                          : lead >= 0xE0 ? 3
                          : lead >= 0xC0 ? 2
                                         : 0;
    if (length == 0 || name.size() != length) return 0;
    uint32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(name[i]);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3Fu);
    }
    return cp;
}

// What the layout prints on the key, lower case: with Ctrl or Alt the key
// name is the key's own character (the page reports a Mac's Option, whose key
// names are other characters, as AltGraph).
uint32_t KeyCharacter(uint32_t named) {
    return named >= 'A' && named <= 'Z' ? named - 'A' + 'a' : named;
}

uint8_t HostModifiers(int browser) {
    uint8_t modifiers = 0;
    if ((browser & kBrowserShift) != 0) modifiers |= kHostShift;
    // AltGr: Windows reports it as Ctrl+Alt too; it is neither.
    if ((browser & kBrowserAltGraph) != 0) return modifiers | kHostAltGr;
    if ((browser & kBrowserCtrl) != 0) modifiers |= kHostCtrl;
    if ((browser & kBrowserAlt) != 0) modifiers |= kHostAlt;
    return modifiers;
}

bool IsBrowserKey(std::string_view code, int modifiers) {
    for (const ShortcutKey& shortcut : kBrowserKeys) {
        if (shortcut.code == code && shortcut.modifiers == (modifiers & kModifierMask)) return true;
    }
    return false;
}

bool IsModifierKey(std::string_view key) {
    constexpr std::string_view kModifiers[] = {"Shift", "Control", "Alt",      "AltGraph",
                                               "Meta",  "OS",      "CapsLock", "NumLock",
                                               "Fn",    "Super",   "Hyper"};
    for (std::string_view modifier : kModifiers) {
        if (key == modifier) return true;
    }
    return false;
}

PageKey KeyDown(const BrowserKey& browser) {
    PageKey page;
    const int m = browser.modifiers;
    const bool altGraph = (m & kBrowserAltGraph) != 0;
    const bool combination = !altGraph && (m & (kBrowserCtrl | kBrowserAlt)) != 0;
    if ((m & kBrowserMeta) != 0 || IsModifierKey(browser.key) || browser.key == "Dead") {
        return page;  // the system's, or the browser composing a character
    }
    const uint32_t named = SingleCodePoint(browser.key);
    // A character: its keypress brings the text, composed as the layout makes it.
    if (named != 0 && !combination) return page;
    const HostKey key = KeyAt(browser.code);
    if (key == HostKey::None && named == 0) return page;
    // Tab and Shift+Tab move the page's focus between its controls and the
    // picture: they are the page's, and the program needs them nowhere.
    if (key == HostKey::Tab && (m & (kBrowserCtrl | kBrowserAlt | kBrowserMeta)) == 0) return page;
    if ((m & kBrowserAlt) != 0 && !altGraph &&
        (key == HostKey::Enter || key == HostKey::NumpadEnter)) {
        page.fullScreen = true;
        page.taken = true;
        return page;
    }
    page.event = HostEvent::KeyPressed(key, KeyCharacter(named), named, HostModifiers(m));
    page.taken = !IsBrowserKey(browser.code, m);
    return page;
}

PageKey KeyPress(const BrowserKey& browser) {
    PageKey page;
    const int m = browser.modifiers;
    const uint32_t text = SingleCodePoint(browser.key);
    // Keys and combinations that the keydown gave already.
    if (text < 0x20 || (m & kBrowserMeta) != 0) return page;
    if ((m & kBrowserAltGraph) == 0 && (m & (kBrowserCtrl | kBrowserAlt)) != 0) return page;
    page.event = HostEvent::KeyPressed(KeyAt(browser.code), 0, text, HostModifiers(m));
    page.taken = true;
    return page;
}

}  // namespace

PageKey TranslateBrowserKey(const BrowserKey& key) {
    if (key.type == "keydown") return KeyDown(key);
    if (key.type == "keypress") return KeyPress(key);
    return PageKey{};
}
