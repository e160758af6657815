// Key translation for the sdl host (see keyboard.h). SDL delivers characters
// as UTF-8 text and everything else as key presses; the host reports the
// first as Unicode characters and the second as PC key identities.
#include "host/sdl/keyboard.h"

#include <cstddef>

namespace {

struct PcKey {
    SDL_Scancode scancode;
    HostKey key;
};

// clang-format off
constexpr PcKey kPcKeys[] = {
    {SDL_SCANCODE_RETURN, HostKey::Enter},  {SDL_SCANCODE_KP_ENTER, HostKey::Enter},
    {SDL_SCANCODE_ESCAPE, HostKey::Escape}, {SDL_SCANCODE_BACKSPACE, HostKey::Backspace},
    {SDL_SCANCODE_TAB, HostKey::Tab},       {SDL_SCANCODE_PAUSE, HostKey::Break},

    {SDL_SCANCODE_INSERT, HostKey::Insert}, {SDL_SCANCODE_HOME, HostKey::Home},
    {SDL_SCANCODE_PAGEUP, HostKey::PageUp}, {SDL_SCANCODE_DELETE, HostKey::Delete},
    {SDL_SCANCODE_END, HostKey::End},       {SDL_SCANCODE_PAGEDOWN, HostKey::PageDown},

    {SDL_SCANCODE_UP, HostKey::Up},         {SDL_SCANCODE_LEFT, HostKey::Left},
    {SDL_SCANCODE_DOWN, HostKey::Down},     {SDL_SCANCODE_RIGHT, HostKey::Right},

    {SDL_SCANCODE_F1, HostKey::F1},   {SDL_SCANCODE_F2, HostKey::F2},
    {SDL_SCANCODE_F3, HostKey::F3},   {SDL_SCANCODE_F4, HostKey::F4},
    {SDL_SCANCODE_F5, HostKey::F5},   {SDL_SCANCODE_F6, HostKey::F6},
    {SDL_SCANCODE_F7, HostKey::F7},   {SDL_SCANCODE_F8, HostKey::F8},
    {SDL_SCANCODE_F9, HostKey::F9},   {SDL_SCANCODE_F10, HostKey::F10},
    {SDL_SCANCODE_F11, HostKey::F11}, {SDL_SCANCODE_F12, HostKey::F12},
};

// The keypad with Num Lock off: the same keys as the grey block.
constexpr PcKey kKeypadKeys[] = {
    {SDL_SCANCODE_KP_7, HostKey::Home},   {SDL_SCANCODE_KP_8, HostKey::Up},
    {SDL_SCANCODE_KP_9, HostKey::PageUp}, {SDL_SCANCODE_KP_4, HostKey::Left},
    {SDL_SCANCODE_KP_6, HostKey::Right},  {SDL_SCANCODE_KP_1, HostKey::End},
    {SDL_SCANCODE_KP_2, HostKey::Down},   {SDL_SCANCODE_KP_3, HostKey::PageDown},
    {SDL_SCANCODE_KP_0, HostKey::Insert}, {SDL_SCANCODE_KP_PERIOD, HostKey::Delete},
};
// clang-format on

template <size_t N>
const PcKey* Find(const PcKey (&table)[N], SDL_Scancode scancode) {
    for (const PcKey& entry : table) {
        if (entry.scancode == scancode) return &entry;
    }
    return nullptr;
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

uint8_t TranslateModifiers(uint16_t sdlModifiers) {
    uint8_t modifiers = 0;
    if (sdlModifiers & KMOD_SHIFT) modifiers |= kHostShift;
    if (sdlModifiers & KMOD_CTRL) modifiers |= kHostCtrl;
    if (sdlModifiers & KMOD_ALT) modifiers |= kHostAlt;
    // AltGr: SDL reports it as its own modifier; PC keyboards give Ctrl+Alt.
    if (sdlModifiers & KMOD_MODE) modifiers |= kHostCtrl | kHostAlt;
    return modifiers;
}

bool TranslateKeyDown(const SDL_KeyboardEvent& key, HostEvent& event) {
    const SDL_Scancode sc = key.keysym.scancode;
    const uint8_t modifiers = TranslateModifiers(key.keysym.mod);
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        const auto letter = static_cast<uint32_t>('A' + (sc - SDL_SCANCODE_A));
        event = HostEvent::KeyPressed(HostKey::Letter, modifiers, letter);
        return true;
    }
    const PcKey* pc = Find(kPcKeys, sc);
    if (!pc && !(key.keysym.mod & KMOD_NUM)) pc = Find(kKeypadKeys, sc);
    if (!pc) return false;
    event = HostEvent::KeyPressed(pc->key, modifiers);
    return true;
}

void TranslateText(const char* utf8, uint8_t modifiers, std::vector<HostEvent>& events) {
    while (*utf8) {
        events.push_back(HostEvent::TextTyped(NextCodePoint(utf8), modifiers));
    }
}
