// One keyboard for both hosts: the same key press, on the same layout, as
// the window's SDL reports it and as the page's browser reports it, goes
// through each host's translation and the machine's keyboard, and must give
// the same BIOS codes. The SDL reports are those SDL 2 gives on X11 (AltGr is
// the right Alt key; the French digit keys are named by their digits); the
// browser's are chromium's keydown and keypress.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/sdl/keyboard.h"
#include "host/web/keys.h"
#include "platform/bios/keyboard.h"

namespace {

struct SdlPress {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    const char* text;  // the SDL_TEXTINPUT that follows, or null
    uint16_t mod;
};

struct PagePress {
    const char* code;
    const char* key;    // keydown's key
    const char* typed;  // the keypress's key, or null when none follows
    int modifiers;
};

struct KeyCase {
    const char* what;
    SdlPress sdl;
    PagePress page;
    std::vector<int> codes;  // what the program reads, in order
};

std::vector<int> Codes(const BiosKey& key) {
    switch (key.kind) {
        case BiosKeyKind::Character:
            return {key.code};
        case BiosKeyKind::Extended:
            return {0, key.code};
        case BiosKeyKind::CtrlBreak:
            return {-1};
        case BiosKeyKind::None:
            break;
    }
    return {};
}

std::vector<int> ThroughSdl(const SdlPress& press) {
    SDL_KeyboardEvent key{};
    key.type = SDL_KEYDOWN;
    key.state = SDL_PRESSED;
    key.keysym.scancode = press.scancode;
    key.keysym.sym = press.sym;
    key.keysym.mod = press.mod;
    std::vector<HostEvent> events;
    TranslateKeyDown(key, press.text, events);
    std::vector<int> codes;
    for (const HostEvent& event : events) {
        for (int code : Codes(KeyboardTranslate(event))) codes.push_back(code);
    }
    return codes;
}

// The keydown, and the keypress only when the page let the keydown through
// (a taken keydown has no keypress).
std::vector<int> ThroughPage(const PagePress& press) {
    std::vector<int> codes;
    const PageKey down = TranslateBrowserKey({"keydown", press.code, press.key, press.modifiers});
    for (int code : Codes(KeyboardTranslate(down.event))) codes.push_back(code);
    if (press.typed != nullptr && !down.taken) {
        const PageKey typed =
            TranslateBrowserKey({"keypress", press.code, press.typed, press.modifiers});
        for (int code : Codes(KeyboardTranslate(typed.event))) codes.push_back(code);
    }
    return codes;
}

constexpr int kShift = kBrowserShift;
constexpr int kCtrl = kBrowserCtrl;
constexpr int kAlt = kBrowserAlt;
constexpr int kAltGraph = kBrowserAltGraph;

// clang-format off
const KeyCase kCases[] = {
    // US
    {"us a", {SDL_SCANCODE_A, 'a', "a", 0}, {"KeyA", "a", "a", 0}, {'a'}},
    {"us Shift+a", {SDL_SCANCODE_A, 'a', "A", KMOD_LSHIFT}, {"KeyA", "A", "A", kShift}, {'A'}},
    {"us Alt+X", {SDL_SCANCODE_X, 'x', "x", KMOD_LALT}, {"KeyX", "x", "x", kAlt}, {0, 45}},
    {"us right Alt+X", {SDL_SCANCODE_X, 'x', "x", KMOD_RALT}, {"KeyX", "x", "x", kAlt}, {0, 45}},
    {"us Alt+Shift+X", {SDL_SCANCODE_X, 'x', "X", KMOD_LALT | KMOD_LSHIFT}, {"KeyX", "X", "X", kAlt | kShift}, {0, 45}},
    {"us Ctrl+Alt+X", {SDL_SCANCODE_X, 'x', nullptr, KMOD_LALT | KMOD_LCTRL}, {"KeyX", "x", nullptr, kCtrl | kAlt}, {0, 45}},
    {"us Alt+1", {SDL_SCANCODE_1, '1', "1", KMOD_LALT}, {"Digit1", "1", "1", kAlt}, {0, 120}},
    {"us Ctrl+C", {SDL_SCANCODE_C, 'c', nullptr, KMOD_LCTRL}, {"KeyC", "c", nullptr, kCtrl}, {3}},
    {"us Ctrl+[", {SDL_SCANCODE_LEFTBRACKET, '[', nullptr, KMOD_LCTRL}, {"BracketLeft", "[", nullptr, kCtrl}, {27}},
    {"us Ctrl+Enter", {SDL_SCANCODE_RETURN, SDLK_RETURN, nullptr, KMOD_LCTRL}, {"Enter", "Enter", nullptr, kCtrl}, {10}},
    {"us Ctrl+Backspace", {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, nullptr, KMOD_LCTRL}, {"Backspace", "Backspace", nullptr, kCtrl}, {127}},
    {"us Shift+F1", {SDL_SCANCODE_F1, SDLK_F1, nullptr, KMOD_LSHIFT}, {"F1", "F1", nullptr, kShift}, {0, 84}},
    {"us Ctrl+F1", {SDL_SCANCODE_F1, SDLK_F1, nullptr, KMOD_LCTRL}, {"F1", "F1", nullptr, kCtrl}, {0, 94}},
    {"us Alt+F1", {SDL_SCANCODE_F1, SDLK_F1, nullptr, KMOD_LALT}, {"F1", "F1", nullptr, kAlt}, {0, 104}},
    {"us Ctrl+Left", {SDL_SCANCODE_LEFT, SDLK_LEFT, nullptr, KMOD_LCTRL}, {"ArrowLeft", "ArrowLeft", nullptr, kCtrl}, {0, 115}},
    {"us Ctrl+Right", {SDL_SCANCODE_RIGHT, SDLK_RIGHT, nullptr, KMOD_LCTRL}, {"ArrowRight", "ArrowRight", nullptr, kCtrl}, {0, 116}},
    {"us Ctrl+Home", {SDL_SCANCODE_HOME, SDLK_HOME, nullptr, KMOD_LCTRL}, {"Home", "Home", nullptr, kCtrl}, {0, 119}},
    {"us Ctrl+End", {SDL_SCANCODE_END, SDLK_END, nullptr, KMOD_LCTRL}, {"End", "End", nullptr, kCtrl}, {0, 117}},
    {"us Ctrl+PgUp", {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, nullptr, KMOD_LCTRL}, {"PageUp", "PageUp", nullptr, kCtrl}, {0, 132}},
    {"us Ctrl+PgDn", {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, nullptr, KMOD_LCTRL}, {"PageDown", "PageDown", nullptr, kCtrl}, {0, 118}},
    {"us keypad 7, Num Lock on", {SDL_SCANCODE_KP_7, SDLK_KP_7, "7", KMOD_NUM}, {"Numpad7", "7", "7", 0}, {'7'}},
    {"us keypad 7, Num Lock off", {SDL_SCANCODE_KP_7, SDLK_KP_7, nullptr, 0}, {"Numpad7", "Home", nullptr, 0}, {0, 71}},
    {"us Ctrl+Pause", {SDL_SCANCODE_PAUSE, SDLK_PAUSE, nullptr, KMOD_LCTRL}, {"Pause", "Cancel", nullptr, kCtrl}, {-1}},

    // German: Z and Y change places; AltGr is the right Alt; ´ is a dead key.
    {"de z", {SDL_SCANCODE_Y, 'z', "z", 0}, {"KeyY", "z", "z", 0}, {'z'}},
    {"de Ctrl+Z", {SDL_SCANCODE_Y, 'z', nullptr, KMOD_LCTRL}, {"KeyY", "z", nullptr, kCtrl}, {26}},
    {"de Ctrl+Y", {SDL_SCANCODE_Z, 'y', nullptr, KMOD_LCTRL}, {"KeyZ", "y", nullptr, kCtrl}, {25}},
    {"de Alt+Z", {SDL_SCANCODE_Y, 'z', "z", KMOD_LALT}, {"KeyY", "z", "z", kAlt}, {0, 44}},
    {"de AltGr+Q", {SDL_SCANCODE_Q, 'q', "@", KMOD_RALT}, {"KeyQ", "@", "@", kAltGraph}, {'@'}},
    {"de AltGr+8", {SDL_SCANCODE_8, '8', "[", KMOD_RALT}, {"Digit8", "[", "[", kAltGraph}, {'['}},
    {"de Shift+3", {SDL_SCANCODE_3, '3', "\xC2\xA7", KMOD_LSHIFT}, {"Digit3", "\xC2\xA7", "\xC2\xA7", kShift}, {21}},
    {"de AltGr+E (euro)", {SDL_SCANCODE_E, 'e', "\xE2\x82\xAC", KMOD_RALT}, {"KeyE", "\xE2\x82\xAC", "\xE2\x82\xAC", kAltGraph}, {}},
    {"de dead ´", {SDL_SCANCODE_EQUALS, 0x0, nullptr, 0}, {"Equal", "Dead", nullptr, 0}, {}},
    {"de then e: é", {SDL_SCANCODE_E, 'e', "\xC3\xA9", 0}, {"KeyE", "e", "\xC3\xA9", 0}, {0x82}},
    {"de Ctrl+Ü: by place, Ctrl+[", {SDL_SCANCODE_LEFTBRACKET, 0xFC, nullptr, KMOD_LCTRL}, {"BracketLeft", "\xC3\xBC", nullptr, kCtrl}, {27}},

    // French: A and Q change places, M is right of L, the digits need Shift.
    {"fr Ctrl+A", {SDL_SCANCODE_Q, 'a', nullptr, KMOD_LCTRL}, {"KeyQ", "a", nullptr, kCtrl}, {1}},
    {"fr Ctrl+Q", {SDL_SCANCODE_A, 'q', nullptr, KMOD_LCTRL}, {"KeyA", "q", nullptr, kCtrl}, {17}},
    {"fr Ctrl+M", {SDL_SCANCODE_SEMICOLON, 'm', nullptr, KMOD_LCTRL}, {"Semicolon", "m", nullptr, kCtrl}, {13}},
    {"fr &", {SDL_SCANCODE_1, '1', "&", 0}, {"Digit1", "&", "&", 0}, {'&'}},
    {"fr Shift+&: 1", {SDL_SCANCODE_1, '1', "1", KMOD_LSHIFT}, {"Digit1", "1", "1", kShift}, {'1'}},
    {"fr Alt+& is Alt+1", {SDL_SCANCODE_1, '1', "&", KMOD_LALT}, {"Digit1", "&", "&", kAlt}, {0, 120}},
    {"fr AltGr+0: @", {SDL_SCANCODE_0, '0', "@", KMOD_RALT}, {"Digit0", "@", "@", kAltGraph}, {'@'}},

    // Norwegian: ø is not in the code page; the o without its stroke.
    {"no ø", {SDL_SCANCODE_SEMICOLON, 0xF8, "\xC3\xB8", 0}, {"Semicolon", "\xC3\xB8", "\xC3\xB8", 0}, {'o'}},
};
// clang-format on

TEST(HostKeys, TheSameKeyGivesTheSameCodesInTheWindowAndOnThePage) {
    for (const KeyCase& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ThroughSdl(c.sdl), c.codes) << "the window";
        EXPECT_EQ(ThroughPage(c.page), c.codes) << "the page";
    }
}

// The one key the hosts share out differently: the page keeps Tab and
// Shift+Tab to move its focus between its controls and the picture.
TEST(HostKeys, ShiftTabIsTheProgramsInTheWindowAndThePagesOnThePage) {
    EXPECT_EQ(ThroughSdl({SDL_SCANCODE_TAB, SDLK_TAB, nullptr, KMOD_LSHIFT}),
              (std::vector<int>{0, 15}));
    EXPECT_EQ(ThroughPage({"Tab", "Tab", nullptr, kShift}), std::vector<int>{});
}

}  // namespace
