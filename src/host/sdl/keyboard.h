// Keys as the sdl host reports them: the key's place (SDL's scan code), the
// character the layout prints on it (SDL's key code), the text the press
// typed (the SDL_TEXTINPUT that SDL sends right after the key press, dead keys
// and compose sequences already applied) and the modifiers as they were at
// the press. The platform's keyboard turns them into what the BIOS gives.
// Pure functions, so that they are tested natively. Internal to the sdl host.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "host/host.h"

// The host's modifier bits for SDL's modifier state. SDL's mode key is AltGr.
// (X11 gives AltGr as the right Alt key: TranslateKeyDown tells it by the text
// the press typed.)
uint8_t TranslateModifiers(uint16_t sdlModifiers);

// The key's place for SDL's scan code; None for a key of no PC's.
HostKey TranslateScancode(SDL_Scancode scancode);

// The events for one key press, given the text SDL typed with it (UTF-8, or
// null): one KeyPressed, and one more (key None) for each further character
// of the text. A key of no PC's that typed nothing gives none.
void TranslateKeyDown(const SDL_KeyboardEvent& key, const char* text,
                      std::vector<HostEvent>& events);

// Text that came with no key press (an input method's): one event per
// character, key None. Malformed bytes give U+FFFD.
void TranslateText(const char* utf8, std::vector<HostEvent>& events);
