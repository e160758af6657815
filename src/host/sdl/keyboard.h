// Keys as the sdl host reports them: which PC key was pressed, with the
// modifiers held, and the text typed as Unicode characters. The platform's
// keyboard turns them into what the BIOS gives. Internal to the sdl host.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "host/host.h"

// The host's modifier bits for SDL's modifier state.
uint8_t TranslateModifiers(uint16_t sdlModifiers);

// A key press of one of the PC keys the host reports (HostKey). Returns false
// for keys that are not among them (a printable key gives its text instead).
bool TranslateKeyDown(const SDL_KeyboardEvent& key, HostEvent& event);

// Typed text (UTF-8), one TextTyped event per character, with the modifiers
// held. Malformed bytes give U+FFFD.
void TranslateText(const char* utf8, uint8_t modifiers, std::vector<HostEvent>& events);
