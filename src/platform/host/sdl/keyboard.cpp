// Key translation for the sdl host (see keyboard.h). SDL delivers characters
// as UTF-8 text and everything else as key presses; the BIOS keyboard the
// program expects speaks code page 437 and scan codes.
#include "platform/host/sdl/keyboard.h"

#include <cstddef>

namespace {

struct ExtendedKey {
    SDL_Scancode key;
    uint8_t scanCode;
};

// Keys that the BIOS reports as 0 followed by the scan code, laid out as the
// grey block and the function key row.
// clang-format off
constexpr ExtendedKey kExtendedKeys[] = {
    {SDL_SCANCODE_INSERT, 82}, {SDL_SCANCODE_HOME, 71}, {SDL_SCANCODE_PAGEUP, 73},
    {SDL_SCANCODE_DELETE, 83}, {SDL_SCANCODE_END, 79},  {SDL_SCANCODE_PAGEDOWN, 81},

                               {SDL_SCANCODE_UP, 72},
    {SDL_SCANCODE_LEFT, 75},   {SDL_SCANCODE_DOWN, 80}, {SDL_SCANCODE_RIGHT, 77},

    {SDL_SCANCODE_F1, 59}, {SDL_SCANCODE_F2, 60}, {SDL_SCANCODE_F3,  61}, {SDL_SCANCODE_F4,  62},
    {SDL_SCANCODE_F5, 63}, {SDL_SCANCODE_F6, 64}, {SDL_SCANCODE_F7,  65}, {SDL_SCANCODE_F8,  66},
    {SDL_SCANCODE_F9, 67}, {SDL_SCANCODE_F10, 68}, {SDL_SCANCODE_F11, 133}, {SDL_SCANCODE_F12, 134},
};

// The keypad with Num Lock off: the same keys as the grey block.
constexpr ExtendedKey kKeypadKeys[] = {
    {SDL_SCANCODE_KP_7, 71}, {SDL_SCANCODE_KP_8, 72}, {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_4, 75},                          {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_1, 79}, {SDL_SCANCODE_KP_2, 80}, {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_KP_0, 82},                          {SDL_SCANCODE_KP_PERIOD, 83},
};
// clang-format on

struct PlainKey {
    SDL_Scancode key;
    uint8_t code;
};

constexpr PlainKey kControlKeys[] = {
    {SDL_SCANCODE_RETURN, 13},   {SDL_SCANCODE_KP_ENTER, 13}, {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_TAB, 9},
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

HostEvent Typed(uint8_t code, uint8_t scanCode = 0) {
    HostEvent e;
    e.kind = HostEventKind::KeyTyped;
    e.code = code;
    e.scanCode = scanCode;
    return e;
}

template <typename Entry, size_t N>
const Entry* Find(const Entry (&table)[N], SDL_Scancode key) {
    for (const Entry& entry : table) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

bool ToCp437(uint32_t unicode, uint8_t& code) {
    if (unicode >= 0x20 && unicode < 0x7F) {
        code = static_cast<uint8_t>(unicode);
        return true;
    }
    for (const Latin1Letter& letter : kLatin1) {
        if (letter.unicode == unicode) {
            code = letter.cp437;
            return true;
        }
    }
    return false;
}

// One UTF-8 sequence from text; advances text. Malformed bytes give U+FFFD.
uint32_t NextCodePoint(const char*& text) {
    const auto lead = static_cast<unsigned char>(*text++);
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (lead >= 0x80 && more == 0) return 0xFFFD;
    uint32_t cp = more == 0 ? lead : lead & (0x3Fu >> more);
    for (; more > 0; --more) {
        const auto next = static_cast<unsigned char>(*text);
        if ((next & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (next & 0x3Fu);
        ++text;
    }
    return cp;
}

}  // namespace

bool TranslateKeyDown(const SDL_KeyboardEvent& key, HostEvent& event) {
    const SDL_Scancode sc = key.keysym.scancode;
    const uint16_t mod = key.keysym.mod;
    const bool ctrl = (mod & KMOD_CTRL) != 0;
    if (ctrl && sc == SDL_SCANCODE_PAUSE) {
        event = HostEvent{};
        event.kind = HostEventKind::CtrlBreak;
        return true;
    }
    if (const PlainKey* plain = Find(kControlKeys, sc)) {
        event = Typed(plain->code);
        return true;
    }
    if (ctrl && !(mod & KMOD_ALT) && sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        event = Typed(static_cast<uint8_t>(sc - SDL_SCANCODE_A + 1));
        return true;
    }
    const ExtendedKey* extended = Find(kExtendedKeys, sc);
    if (!extended && !(mod & KMOD_NUM)) extended = Find(kKeypadKeys, sc);
    if (!extended) return false;
    event = Typed(0, extended->scanCode);
    return true;
}

void TranslateText(const char* utf8, std::vector<HostEvent>& events) {
    while (*utf8) {
        uint8_t code = 0;
        if (ToCp437(NextCodePoint(utf8), code)) events.push_back(Typed(code));
    }
}
