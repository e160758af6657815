// The emulated BIOS keyboard (see keyboard.h).
//
// A key press and the text it types come from the host separately, so each
// character must come from exactly one of them: key presses give the keys
// that have no text (Enter, Esc, Backspace, Tab, the grey and function keys)
// and the Ctrl+letter control codes; text gives every character. Text typed
// with Ctrl held (and not Alt) is dropped, since its key press already gave
// the control code; Ctrl+Alt is AltGr on many layouts, and types.
//
// Relies on nothing but the host's event shape.
#include "platform/bios/keyboard.h"

namespace {

struct KeyCode {
    HostKey key;
    uint8_t code;
};

constexpr KeyCode kCharacterKeys[] = {
    {HostKey::Enter, 13},
    {HostKey::Escape, 27},
    {HostKey::Backspace, 8},
    {HostKey::Tab, 9},
};

// Keys that the BIOS reports as 0 followed by the scan code.
constexpr KeyCode kExtendedKeys[] = {
    {HostKey::Insert, 82}, {HostKey::Home, 71},     {HostKey::PageUp, 73}, {HostKey::Delete, 83},
    {HostKey::End, 79},    {HostKey::PageDown, 81}, {HostKey::Up, 72},     {HostKey::Left, 75},
    {HostKey::Down, 80},   {HostKey::Right, 77},    {HostKey::F1, 59},     {HostKey::F2, 60},
    {HostKey::F3, 61},     {HostKey::F4, 62},       {HostKey::F5, 63},     {HostKey::F6, 64},
    {HostKey::F7, 65},     {HostKey::F8, 66},       {HostKey::F9, 67},     {HostKey::F10, 68},
    {HostKey::F11, 133},   {HostKey::F12, 134},
};

struct Latin1Letter {
    uint16_t unicode;
    uint8_t cp437;
};

// Latin-1 characters that code page 437 has, and where it has them.
constexpr Latin1Letter kLatin1[] = {
    {0xA0, 0xFF}, {0xA1, 0xAD}, {0xA2, 0x9B}, {0xA3, 0x9C}, {0xA5, 0x9D}, {0xAA, 0xA6},
    {0xAB, 0xAE}, {0xAC, 0xAA}, {0xB0, 0xF8}, {0xB1, 0xF1}, {0xB2, 0xFD}, {0xB5, 0xE6},
    {0xB7, 0xFA}, {0xBA, 0xA7}, {0xBB, 0xAF}, {0xBC, 0xAC}, {0xBD, 0xAB}, {0xBF, 0xA8},
    {0xC4, 0x8E}, {0xC5, 0x8F}, {0xC6, 0x92}, {0xC7, 0x80}, {0xC9, 0x90}, {0xD1, 0xA5},
    {0xD6, 0x99}, {0xDC, 0x9A}, {0xDF, 0xE1}, {0xE0, 0x85}, {0xE1, 0xA0}, {0xE2, 0x83},
    {0xE4, 0x84}, {0xE5, 0x86}, {0xE6, 0x91}, {0xE7, 0x87}, {0xE8, 0x8A}, {0xE9, 0x82},
    {0xEA, 0x88}, {0xEB, 0x89}, {0xEC, 0x8D}, {0xED, 0xA1}, {0xEE, 0x8C}, {0xEF, 0x8B},
    {0xF1, 0xA4}, {0xF2, 0x95}, {0xF3, 0xA2}, {0xF4, 0x93}, {0xF6, 0x94}, {0xF7, 0xF6},
    {0xF9, 0x97}, {0xFA, 0xA3}, {0xFB, 0x96}, {0xFC, 0x81}, {0xFF, 0x98},
};

bool CtrlWithoutAlt(uint8_t modifiers) {
    return (modifiers & kHostCtrl) != 0 && (modifiers & kHostAlt) == 0;
}

BiosKey Key(BiosKeyKind kind, uint8_t code = 0) {
    return BiosKey{kind, code};
}

template <typename Table>
const KeyCode* Find(const Table& table, HostKey key) {
    for (const KeyCode& entry : table) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

BiosKey TranslateKeyPress(const HostEvent& event) {
    if (event.key == HostKey::Break) {
        return (event.modifiers & kHostCtrl) != 0 ? Key(BiosKeyKind::CtrlBreak) : BiosKey{};
    }
    if (event.key == HostKey::Letter) {
        const uint32_t letter = event.codePoint;
        if (!CtrlWithoutAlt(event.modifiers) || letter < 'A' || letter > 'Z') return BiosKey{};
        return Key(BiosKeyKind::Character, static_cast<uint8_t>(letter - 'A' + 1));
    }
    if (const KeyCode* plain = Find(kCharacterKeys, event.key)) {
        return Key(BiosKeyKind::Character, plain->code);
    }
    if (const KeyCode* extended = Find(kExtendedKeys, event.key)) {
        return Key(BiosKeyKind::Extended, extended->code);
    }
    return BiosKey{};
}

BiosKey TranslateText(const HostEvent& event) {
    if (CtrlWithoutAlt(event.modifiers)) return BiosKey{};
    const uint32_t unicode = event.codePoint;
    if (unicode >= 0x20 && unicode < 0x7F) {
        return Key(BiosKeyKind::Character, static_cast<uint8_t>(unicode));
    }
    for (const Latin1Letter& letter : kLatin1) {
        if (letter.unicode == unicode) return Key(BiosKeyKind::Character, letter.cp437);
    }
    return BiosKey{};
}

}  // namespace

BiosKey KeyboardTranslate(const HostEvent& event) {
    switch (event.kind) {
        case HostEventKind::KeyPressed:
            return TranslateKeyPress(event);
        case HostEventKind::TextTyped:
            return TranslateText(event);
        default:
            return BiosKey{};
    }
}
