// Key translation for the web host (see keys.h). The DOM names a key by what
// it does in the current layout (key: "Enter", "ArrowUp", "a", "é") and by
// where it sits (code: "KeyA", "Pause"). Keys are taken by their key name, so
// the keypad with Num Lock off gives the grey keys as on the PC; a key name
// that is one character is typed text. Tab is left to the page, to move
// between its controls and the picture: the program needs it nowhere.
#include "host/web/keys.h"

#include <cstddef>

namespace {

struct NamedKey {
    std::string_view name;
    HostKey key;
};

// clang-format off
constexpr NamedKey kNamedKeys[] = {
    {"Enter", HostKey::Enter},   {"Escape", HostKey::Escape}, {"Backspace", HostKey::Backspace},
    {"ArrowUp", HostKey::Up},    {"ArrowDown", HostKey::Down}, {"ArrowLeft", HostKey::Left},
    {"ArrowRight", HostKey::Right},
    {"Home", HostKey::Home},     {"End", HostKey::End},       {"PageUp", HostKey::PageUp},
    {"PageDown", HostKey::PageDown}, {"Insert", HostKey::Insert}, {"Delete", HostKey::Delete},
    {"F1", HostKey::F1}, {"F2", HostKey::F2}, {"F3", HostKey::F3},   {"F4", HostKey::F4},
    {"F5", HostKey::F5}, {"F6", HostKey::F6}, {"F7", HostKey::F7},   {"F8", HostKey::F8},
    {"F9", HostKey::F9}, {"F10", HostKey::F10}, {"F11", HostKey::F11}, {"F12", HostKey::F12},
    // Ctrl+Pause is named Cancel on some systems.
    {"Pause", HostKey::Break},   {"Cancel", HostKey::Break},
};
// clang-format on

// Keys the browser itself answers when pressed alone: reload, full screen
// and its developer tools.
constexpr HostKey kBrowserKeys[] = {HostKey::F5, HostKey::F11, HostKey::F12};

HostKey NamedKeyOf(std::string_view name, std::string_view code) {
    if (code == "Pause") return HostKey::Break;
    for (const NamedKey& named : kNamedKeys) {
        if (named.name == name) return named.key;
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

// The letter A..Z a key stands for, by what it types, or else by where it
// sits (Ctrl can change what a key name says); 0 when none.
uint32_t LetterOf(uint32_t typed, std::string_view code) {
    if (typed >= 'a' && typed <= 'z') return typed - 'a' + 'A';
    if (typed >= 'A' && typed <= 'Z') return typed;
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
        return static_cast<uint32_t>(code[3]);
    }
    return 0;
}

bool IsBrowserKey(HostKey key) {
    for (HostKey browser : kBrowserKeys) {
        if (browser == key) return true;
    }
    return false;
}

}  // namespace

KeyPress TranslateKeyPress(std::string_view key, std::string_view code, uint8_t modifiers,
                           bool meta) {
    KeyPress press;
    const bool ctrl = (modifiers & kHostCtrl) != 0;
    const bool alt = (modifiers & kHostAlt) != 0;
    const HostKey named = NamedKeyOf(key, code);
    const uint32_t typed = named == HostKey::None ? SingleCodePoint(key) : 0;
    if (named != HostKey::None) {
        press.key = HostEvent::KeyPressed(named, modifiers);
        const bool ctrlBreak = named == HostKey::Break && ctrl;
        press.taken = ctrlBreak || (!ctrl && !alt && !meta && !IsBrowserKey(named));
        return press;
    }
    if (meta || typed == 0) return press;
    if (ctrl && !alt) {
        // A control code for the program; the browser keeps its shortcut.
        if (const uint32_t letter = LetterOf(typed, code)) {
            press.key = HostEvent::KeyPressed(HostKey::Letter, modifiers, letter);
        }
        return press;
    }
    if (alt && !ctrl) return press;  // the browser's menu keys
    // Plain typing, or AltGr (Ctrl+Alt), where browsers have no shortcuts.
    press.text = HostEvent::TextTyped(typed, modifiers);
    press.taken = true;
    return press;
}
