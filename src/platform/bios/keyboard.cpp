// The emulated BIOS keyboard (see keyboard.h): one table from the keys of the
// PC keyboard, with Shift, Ctrl or Alt, to the codes the BIOS gave.
//
// A host reports each key press once, with the text the layout typed and
// the character the layout prints on the key. The text decides what a plain
// or Shift key types, so every layout, dead key and compose sequence works;
// Ctrl and Alt with a letter go by the layout's letter, so Ctrl+Z is 26 on
// the key labelled Z on every layout. Digits and punctuation go by where the
// key sits, as the BIOS's tables did.
//
// AltGr and the Mac's Option type characters: the hosts report them as
// kHostAltGr (X11 gives AltGr as the right Alt, and browsers on Windows as
// Ctrl+Alt; the hosts tell them apart by the text typed). Alt with a key is the
// BIOS's Alt combination, whatever the key typed. Ctrl+Alt acts as Alt, as the
// BIOS looked at Alt first.
//
// Relies on nothing but the host's event shape.
#include "platform/bios/keyboard.h"

#include <cstddef>

namespace {

// A key's codes with no modifier, Shift, Ctrl and Alt: a character code, or
// Ext(scan) for 0 and then the scan code; kNo for nothing.
constexpr uint16_t kExtended = 0x100;
constexpr uint16_t kNo = 0;
constexpr uint16_t Ext(uint8_t scan) {
    return static_cast<uint16_t>(kExtended | scan);
}

struct KeyCodes {
    HostKey key;
    uint16_t plain;
    uint16_t shift;
    uint16_t ctrl;
    uint16_t alt;
};

// The keys that type no text of their own.
// clang-format off
constexpr KeyCodes kNamedKeys[] = {
    {HostKey::Enter,       13,       13,       10,        Ext(28)},
    {HostKey::NumpadEnter, 13,       13,       10,        Ext(166)},
    {HostKey::Escape,      27,       27,       27,        Ext(1)},
    {HostKey::Backspace,   8,        8,        127,       Ext(14)},
    {HostKey::Tab,         9,        Ext(15),  Ext(148),  Ext(165)},
    {HostKey::Up,          Ext(72),  Ext(72),  Ext(141),  Ext(152)},
    {HostKey::Down,        Ext(80),  Ext(80),  Ext(145),  Ext(160)},
    {HostKey::Left,        Ext(75),  Ext(75),  Ext(115),  Ext(155)},
    {HostKey::Right,       Ext(77),  Ext(77),  Ext(116),  Ext(157)},
    {HostKey::Home,        Ext(71),  Ext(71),  Ext(119),  Ext(151)},
    {HostKey::End,         Ext(79),  Ext(79),  Ext(117),  Ext(159)},
    {HostKey::PageUp,      Ext(73),  Ext(73),  Ext(132),  Ext(153)},
    {HostKey::PageDown,    Ext(81),  Ext(81),  Ext(118),  Ext(161)},
    {HostKey::Insert,      Ext(82),  Ext(82),  Ext(146),  Ext(162)},
    {HostKey::Delete,      Ext(83),  Ext(83),  Ext(147),  Ext(163)},
    {HostKey::F1,  Ext(59),  Ext(84),  Ext(94),  Ext(104)},
    {HostKey::F2,  Ext(60),  Ext(85),  Ext(95),  Ext(105)},
    {HostKey::F3,  Ext(61),  Ext(86),  Ext(96),  Ext(106)},
    {HostKey::F4,  Ext(62),  Ext(87),  Ext(97),  Ext(107)},
    {HostKey::F5,  Ext(63),  Ext(88),  Ext(98),  Ext(108)},
    {HostKey::F6,  Ext(64),  Ext(89),  Ext(99),  Ext(109)},
    {HostKey::F7,  Ext(65),  Ext(90),  Ext(100), Ext(110)},
    {HostKey::F8,  Ext(66),  Ext(91),  Ext(101), Ext(111)},
    {HostKey::F9,  Ext(67),  Ext(92),  Ext(102), Ext(112)},
    {HostKey::F10, Ext(68),  Ext(93),  Ext(103), Ext(113)},
    {HostKey::F11, Ext(133), Ext(135), Ext(137), Ext(139)},
    {HostKey::F12, Ext(134), Ext(136), Ext(138), Ext(140)},
};

// The keypad's keys when they type no digit (Num Lock off, or Shift with it
// on): the grey keys, but Alt with them typed codes by number, which is not
// emulated.
struct KeypadKey {
    HostKey key;
    HostKey grey;
};
constexpr KeypadKey kKeypad[] = {
    {HostKey::Numpad7, HostKey::Home}, {HostKey::Numpad8, HostKey::Up},
    {HostKey::Numpad9, HostKey::PageUp}, {HostKey::Numpad4, HostKey::Left},
    {HostKey::Numpad6, HostKey::Right}, {HostKey::Numpad1, HostKey::End},
    {HostKey::Numpad2, HostKey::Down}, {HostKey::Numpad3, HostKey::PageDown},
    {HostKey::Numpad0, HostKey::Insert}, {HostKey::NumpadDecimal, HostKey::Delete},
};

// The keys that type text: what Ctrl and Alt give with them, by position.
struct ComboCodes {
    HostKey key;
    uint16_t ctrl;
    uint16_t alt;
};
constexpr ComboCodes kTypingKeys[] = {
    {HostKey::Digit1, kNo, Ext(120)}, {HostKey::Digit2, Ext(3), Ext(121)},
    {HostKey::Digit3, kNo, Ext(122)}, {HostKey::Digit4, kNo, Ext(123)},
    {HostKey::Digit5, kNo, Ext(124)}, {HostKey::Digit6, 30, Ext(125)},
    {HostKey::Digit7, kNo, Ext(126)}, {HostKey::Digit8, kNo, Ext(127)},
    {HostKey::Digit9, kNo, Ext(128)}, {HostKey::Digit0, kNo, Ext(129)},
    {HostKey::Minus, 31, Ext(130)},   {HostKey::Equal, kNo, Ext(131)},
    {HostKey::BracketLeft, 27, Ext(26)}, {HostKey::BracketRight, 29, Ext(27)},
    {HostKey::Backslash, 28, Ext(43)},   {HostKey::Semicolon, kNo, Ext(39)},
    {HostKey::Quote, kNo, Ext(40)},      {HostKey::Backquote, kNo, Ext(41)},
    {HostKey::Comma, kNo, Ext(51)},      {HostKey::Period, kNo, Ext(52)},
    {HostKey::Slash, kNo, Ext(53)},      {HostKey::Space, 32, 32},
};

// The scan codes of the letters A to Z, where the US keyboard has them.
constexpr uint8_t kLetterScans[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                      49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

struct Cp437Char {
    uint16_t unicode;
    uint8_t code;
};

// Code page 437 above 127, and the glyphs of its codes below 32. The glyphs
// of the codes that are keys' own (8 Backspace, 9 Tab, 10 Ctrl+Enter,
// 13 Enter, 27 Esc) are left out: typing an arrow must not close a dialog.
constexpr Cp437Char kCp437[] = {
    {0x263A, 1},    {0x263B, 2},    {0x2665, 3},    {0x2666, 4},    {0x2663, 5},
    {0x2660, 6},    {0x2022, 7},    {0x2642, 11},   {0x2640, 12},   {0x266B, 14},
    {0x263C, 15},   {0x25BA, 16},   {0x25C4, 17},   {0x2195, 18},   {0x203C, 19},
    {0x00B6, 20},   {0x00A7, 21},   {0x25AC, 22},   {0x21A8, 23},   {0x2191, 24},
    {0x2193, 25},   {0x2192, 26},   {0x221F, 28},   {0x2194, 29},   {0x25B2, 30},
    {0x25BC, 31},   {0x2302, 127},
    {0x00C7, 0x80}, {0x00FC, 0x81}, {0x00E9, 0x82}, {0x00E2, 0x83}, {0x00E4, 0x84},
    {0x00E0, 0x85}, {0x00E5, 0x86}, {0x00E7, 0x87}, {0x00EA, 0x88}, {0x00EB, 0x89},
    {0x00E8, 0x8A}, {0x00EF, 0x8B}, {0x00EE, 0x8C}, {0x00EC, 0x8D}, {0x00C4, 0x8E},
    {0x00C5, 0x8F}, {0x00C9, 0x90}, {0x00E6, 0x91}, {0x00C6, 0x92}, {0x00F4, 0x93},
    {0x00F6, 0x94}, {0x00F2, 0x95}, {0x00FB, 0x96}, {0x00F9, 0x97}, {0x00FF, 0x98},
    {0x00D6, 0x99}, {0x00DC, 0x9A}, {0x00A2, 0x9B}, {0x00A3, 0x9C}, {0x00A5, 0x9D},
    {0x20A7, 0x9E}, {0x0192, 0x9F}, {0x00E1, 0xA0}, {0x00ED, 0xA1}, {0x00F3, 0xA2},
    {0x00FA, 0xA3}, {0x00F1, 0xA4}, {0x00D1, 0xA5}, {0x00AA, 0xA6}, {0x00BA, 0xA7},
    {0x00BF, 0xA8}, {0x2310, 0xA9}, {0x00AC, 0xAA}, {0x00BD, 0xAB}, {0x00BC, 0xAC},
    {0x00A1, 0xAD}, {0x00AB, 0xAE}, {0x00BB, 0xAF}, {0x2591, 0xB0}, {0x2592, 0xB1},
    {0x2593, 0xB2}, {0x2502, 0xB3}, {0x2524, 0xB4}, {0x2561, 0xB5}, {0x2562, 0xB6},
    {0x2556, 0xB7}, {0x2555, 0xB8}, {0x2563, 0xB9}, {0x2551, 0xBA}, {0x2557, 0xBB},
    {0x255D, 0xBC}, {0x255C, 0xBD}, {0x255B, 0xBE}, {0x2510, 0xBF}, {0x2514, 0xC0},
    {0x2534, 0xC1}, {0x252C, 0xC2}, {0x251C, 0xC3}, {0x2500, 0xC4}, {0x253C, 0xC5},
    {0x255E, 0xC6}, {0x255F, 0xC7}, {0x255A, 0xC8}, {0x2554, 0xC9}, {0x2569, 0xCA},
    {0x2566, 0xCB}, {0x2560, 0xCC}, {0x2550, 0xCD}, {0x256C, 0xCE}, {0x2567, 0xCF},
    {0x2568, 0xD0}, {0x2564, 0xD1}, {0x2565, 0xD2}, {0x2559, 0xD3}, {0x2558, 0xD4},
    {0x2552, 0xD5}, {0x2553, 0xD6}, {0x256B, 0xD7}, {0x256A, 0xD8}, {0x2518, 0xD9},
    {0x250C, 0xDA}, {0x2588, 0xDB}, {0x2584, 0xDC}, {0x258C, 0xDD}, {0x2590, 0xDE},
    {0x2580, 0xDF}, {0x03B1, 0xE0}, {0x00DF, 0xE1}, {0x03B2, 0xE1}, {0x0393, 0xE2},
    {0x03C0, 0xE3}, {0x03A3, 0xE4}, {0x03C3, 0xE5}, {0x00B5, 0xE6}, {0x03BC, 0xE6},
    {0x03C4, 0xE7}, {0x03A6, 0xE8}, {0x0398, 0xE9}, {0x03A9, 0xEA}, {0x2126, 0xEA},
    {0x03B4, 0xEB}, {0x221E, 0xEC}, {0x03C6, 0xED}, {0x03B5, 0xEE}, {0x2229, 0xEF},
    {0x2261, 0xF0}, {0x00B1, 0xF1}, {0x2265, 0xF2}, {0x2264, 0xF3}, {0x2320, 0xF4},
    {0x2321, 0xF5}, {0x00F7, 0xF6}, {0x2248, 0xF7}, {0x00B0, 0xF8}, {0x2219, 0xF9},
    {0x00B7, 0xFA}, {0x221A, 0xFB}, {0x207F, 0xFC}, {0x00B2, 0xFD}, {0x25A0, 0xFE},
    {0x00A0, 0xFF},
};

// Latin-1 letters the code page lacks, typed as the letter without its mark,
// as DOS users wrote them. Other characters it lacks (the euro sign, ³, ¤)
// type nothing.
constexpr Cp437Char kNearLetters[] = {
    {0xC0, 'A'}, {0xC1, 'A'}, {0xC2, 'A'}, {0xC3, 'A'}, {0xC8, 'E'}, {0xCA, 'E'},
    {0xCB, 'E'}, {0xCC, 'I'}, {0xCD, 'I'}, {0xCE, 'I'}, {0xCF, 'I'}, {0xD0, 'D'},
    {0xD2, 'O'}, {0xD3, 'O'}, {0xD4, 'O'}, {0xD5, 'O'}, {0xD8, 'O'}, {0xD9, 'U'},
    {0xDA, 'U'}, {0xDB, 'U'}, {0xDD, 'Y'}, {0xE3, 'a'}, {0xF0, 'd'}, {0xF5, 'o'},
    {0xF8, 'o'}, {0xFD, 'y'},
};
// clang-format on

BiosKey FromCode(uint16_t code) {
    if (code == kNo) return BiosKey{};
    if ((code & kExtended) != 0) {
        return BiosKey{BiosKeyKind::Extended, static_cast<uint8_t>(code & 0xFF)};
    }
    return BiosKey{BiosKeyKind::Character, static_cast<uint8_t>(code)};
}

template <typename Table>
const auto* Find(const Table& table, HostKey key) {
    for (const auto& entry : table) {
        if (entry.key == key) return &entry;
    }
    return static_cast<decltype(&table[0])>(nullptr);
}

// The letter a to z the key stands for: the layout's letter on it, or where
// the layout prints a letter of another alphabet (or the host cannot tell),
// the letter of its place; 0 for none (a French comma sits where the US M
// does, and is no M).
uint32_t LetterOf(const HostEvent& event) {
    const uint32_t printed = event.keyChar;
    if (printed >= 'a' && printed <= 'z') return printed;
    if (printed >= 'A' && printed <= 'Z') return printed - 'A' + 'a';
    const bool otherAlphabet = printed == 0 || printed >= 0x80;
    if (otherAlphabet && event.key >= HostKey::KeyA && event.key <= HostKey::KeyZ) {
        return 'a' + static_cast<uint32_t>(event.key) - static_cast<uint32_t>(HostKey::KeyA);
    }
    return 0;
}

BiosKey Typed(uint32_t text) {
    const uint8_t code = CodePage437(text);
    return code == 0 ? BiosKey{} : BiosKey{BiosKeyKind::Character, code};
}

BiosKey TranslateNamed(const HostEvent& event, const KeyCodes& codes) {
    const uint8_t m = event.modifiers;
    if ((m & kHostAlt) != 0) return FromCode(codes.alt);
    if ((m & kHostCtrl) != 0) return FromCode(codes.ctrl);
    if ((m & kHostShift) != 0) return FromCode(codes.shift);
    return FromCode(codes.plain);
}

BiosKey TranslateCombination(const HostEvent& event, bool alt) {
    if (const uint32_t letter = LetterOf(event)) {
        if (alt) return FromCode(Ext(kLetterScans[letter - 'a']));
        return FromCode(static_cast<uint16_t>(letter - 'a' + 1));
    }
    if (const ComboCodes* combo = Find(kTypingKeys, event.key)) {
        return FromCode(alt ? combo->alt : combo->ctrl);
    }
    return BiosKey{};
}

BiosKey TranslateKey(const HostEvent& event) {
    const uint8_t m = event.modifiers;
    const bool ctrl = (m & kHostCtrl) != 0;
    const bool alt = (m & kHostAlt) != 0;
    if (event.key == HostKey::Pause || event.key == HostKey::ScrollLock) {
        // Ctrl+Pause is Ctrl-Break; keyboards from before the Pause key had
        // Break on Scroll Lock.
        return ctrl ? BiosKey{BiosKeyKind::CtrlBreak, 0} : BiosKey{};
    }
    // AltGr leaves the keys that type nothing as they are.
    if (const KeyCodes* named = Find(kNamedKeys, event.key)) return TranslateNamed(event, *named);
    if ((m & kHostAltGr) != 0) return Typed(event.codePoint);
    if (const KeypadKey* pad = Find(kKeypad, event.key); pad != nullptr && event.codePoint == 0) {
        HostEvent grey = event;
        grey.key = pad->grey;
        return alt ? BiosKey{} : TranslateNamed(grey, *Find(kNamedKeys, pad->grey));
    }
    if (alt) return TranslateCombination(event, true);
    if (ctrl) return TranslateCombination(event, false);
    return Typed(event.codePoint);
}

}  // namespace

uint8_t CodePage437(uint32_t unicode) {
    if (unicode >= 0x20 && unicode < 0x7F) return static_cast<uint8_t>(unicode);
    for (const Cp437Char& c : kCp437) {
        if (c.unicode == unicode) return c.code;
    }
    for (const Cp437Char& c : kNearLetters) {
        if (c.unicode == unicode) return c.code;
    }
    return 0;
}

BiosKey KeyboardTranslate(const HostEvent& event) {
    if (event.kind != HostEventKind::KeyPressed) return BiosKey{};
    return TranslateKey(event);
}
