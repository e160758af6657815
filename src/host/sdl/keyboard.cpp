// Key translation for the sdl host (see keyboard.h). SDL names a key by its
// place (the scan code, the same on every layout), by what the layout prints
// on it (the key code) and gives what it typed as UTF-8 text in an event of
// its own; the host puts the three together in one key event.
#include "host/sdl/keyboard.h"

#include <cstddef>

namespace {

struct PcKey {
    SDL_Scancode scancode;
    HostKey key;
};

// clang-format off
constexpr PcKey kPcKeys[] = {
    {SDL_SCANCODE_MINUS, HostKey::Minus},           {SDL_SCANCODE_EQUALS, HostKey::Equal},
    {SDL_SCANCODE_LEFTBRACKET, HostKey::BracketLeft}, {SDL_SCANCODE_RIGHTBRACKET, HostKey::BracketRight},
    {SDL_SCANCODE_BACKSLASH, HostKey::Backslash},   {SDL_SCANCODE_NONUSHASH, HostKey::Backslash},
    {SDL_SCANCODE_SEMICOLON, HostKey::Semicolon},   {SDL_SCANCODE_APOSTROPHE, HostKey::Quote},
    {SDL_SCANCODE_GRAVE, HostKey::Backquote},       {SDL_SCANCODE_COMMA, HostKey::Comma},
    {SDL_SCANCODE_PERIOD, HostKey::Period},         {SDL_SCANCODE_SLASH, HostKey::Slash},
    {SDL_SCANCODE_NONUSBACKSLASH, HostKey::IntlBackslash}, {SDL_SCANCODE_SPACE, HostKey::Space},

    {SDL_SCANCODE_RETURN, HostKey::Enter},  {SDL_SCANCODE_ESCAPE, HostKey::Escape},
    {SDL_SCANCODE_BACKSPACE, HostKey::Backspace}, {SDL_SCANCODE_TAB, HostKey::Tab},

    {SDL_SCANCODE_UP, HostKey::Up},         {SDL_SCANCODE_DOWN, HostKey::Down},
    {SDL_SCANCODE_LEFT, HostKey::Left},     {SDL_SCANCODE_RIGHT, HostKey::Right},
    {SDL_SCANCODE_HOME, HostKey::Home},     {SDL_SCANCODE_END, HostKey::End},
    {SDL_SCANCODE_PAGEUP, HostKey::PageUp}, {SDL_SCANCODE_PAGEDOWN, HostKey::PageDown},
    {SDL_SCANCODE_INSERT, HostKey::Insert}, {SDL_SCANCODE_DELETE, HostKey::Delete},

    {SDL_SCANCODE_F1, HostKey::F1},   {SDL_SCANCODE_F2, HostKey::F2},
    {SDL_SCANCODE_F3, HostKey::F3},   {SDL_SCANCODE_F4, HostKey::F4},
    {SDL_SCANCODE_F5, HostKey::F5},   {SDL_SCANCODE_F6, HostKey::F6},
    {SDL_SCANCODE_F7, HostKey::F7},   {SDL_SCANCODE_F8, HostKey::F8},
    {SDL_SCANCODE_F9, HostKey::F9},   {SDL_SCANCODE_F10, HostKey::F10},
    {SDL_SCANCODE_F11, HostKey::F11}, {SDL_SCANCODE_F12, HostKey::F12},

    {SDL_SCANCODE_KP_0, HostKey::Numpad0}, {SDL_SCANCODE_KP_1, HostKey::Numpad1},
    {SDL_SCANCODE_KP_2, HostKey::Numpad2}, {SDL_SCANCODE_KP_3, HostKey::Numpad3},
    {SDL_SCANCODE_KP_4, HostKey::Numpad4}, {SDL_SCANCODE_KP_5, HostKey::Numpad5},
    {SDL_SCANCODE_KP_6, HostKey::Numpad6}, {SDL_SCANCODE_KP_7, HostKey::Numpad7},
    {SDL_SCANCODE_KP_8, HostKey::Numpad8}, {SDL_SCANCODE_KP_9, HostKey::Numpad9},
    {SDL_SCANCODE_KP_PERIOD, HostKey::NumpadDecimal}, {SDL_SCANCODE_KP_ENTER, HostKey::NumpadEnter},
    {SDL_SCANCODE_KP_PLUS, HostKey::NumpadAdd},  {SDL_SCANCODE_KP_MINUS, HostKey::NumpadSubtract},
    {SDL_SCANCODE_KP_MULTIPLY, HostKey::NumpadMultiply}, {SDL_SCANCODE_KP_DIVIDE, HostKey::NumpadDivide},

    {SDL_SCANCODE_PAUSE, HostKey::Pause},   {SDL_SCANCODE_SCROLLLOCK, HostKey::ScrollLock},
};
// clang-format on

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

// What the layout prints on the key, lower case; 0 for a key that prints no
// character (SDL then gives a scan-code-based key code).
uint32_t KeyCharacter(SDL_Keycode sym) {
    if (sym < 0x20 || sym == 0x7F || (sym & SDLK_SCANCODE_MASK) != 0) return 0;
    const auto c = static_cast<uint32_t>(sym);
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// X11 gives AltGr as the right Alt key: a right Alt press that typed a
// character other than the key's own is AltGr's. (A left Alt press may type
// another character too: SDL names the French digit keys by their digits.)
uint8_t Modifiers(const SDL_Keysym& keysym, uint32_t keyChar, uint32_t typed) {
    uint8_t modifiers = TranslateModifiers(keysym.mod);
    const bool rightAltOnly = (keysym.mod & KMOD_ALT) == KMOD_RALT;
    const uint32_t lower = typed >= 'A' && typed <= 'Z' ? typed - 'A' + 'a' : typed;
    if (rightAltOnly && typed >= 0x20 && typed != 0x7F && lower != keyChar) {
        modifiers = static_cast<uint8_t>((modifiers & ~kHostAlt) | kHostAltGr);
    }
    return modifiers;
}

void PushText(const char* text, std::vector<HostEvent>& events) {
    while (*text) events.push_back(HostEvent::TextTyped(NextCodePoint(text)));
}

}  // namespace

uint8_t TranslateModifiers(uint16_t sdlModifiers) {
    uint8_t modifiers = 0;
    if (sdlModifiers & KMOD_SHIFT) modifiers |= kHostShift;
    if (sdlModifiers & KMOD_CTRL) modifiers |= kHostCtrl;
    if (sdlModifiers & KMOD_ALT) modifiers |= kHostAlt;
    if (sdlModifiers & KMOD_MODE) modifiers |= kHostAltGr;
    return modifiers;
}

HostKey TranslateScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        return static_cast<HostKey>(static_cast<int>(HostKey::KeyA) + (sc - SDL_SCANCODE_A));
    }
    // SDL has the digits in the keyboard's order, 1 to 9 and then 0.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) {
        return static_cast<HostKey>(static_cast<int>(HostKey::Digit1) + (sc - SDL_SCANCODE_1));
    }
    if (sc == SDL_SCANCODE_0) return HostKey::Digit0;
    for (const PcKey& entry : kPcKeys) {
        if (entry.scancode == sc) return entry.key;
    }
    return HostKey::None;
}

void TranslateKeyDown(const SDL_KeyboardEvent& key, const char* text,
                      std::vector<HostEvent>& events) {
    const uint32_t typed = text != nullptr && *text != '\0' ? NextCodePoint(text) : 0;
    const uint32_t keyChar = KeyCharacter(key.keysym.sym);
    const HostEvent event = HostEvent::KeyPressed(TranslateScancode(key.keysym.scancode), keyChar,
                                                  typed, Modifiers(key.keysym, keyChar, typed));
    if (event.key == HostKey::None && typed == 0) return;
    events.push_back(event);
    if (text != nullptr) PushText(text, events);
}

void TranslateText(const char* utf8, std::vector<HostEvent>& events) {
    PushText(utf8, events);
}
