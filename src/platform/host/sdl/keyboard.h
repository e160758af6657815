// Keys as a PC keyboard's BIOS reports them: a code page 437 character, or 0
// and a scan code for an extended key. Internal to the sdl host.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/host/host.h"

// A key press that produces no text: Enter, Esc, Backspace, Tab, Ctrl+letter,
// the cursor and function keys, Ctrl+Break. Printable characters are left to
// TranslateText, so no key arrives twice. Returns false for keys that give
// nothing here.
bool TranslateKeyDown(const SDL_KeyboardEvent& key, HostEvent& event);

// Typed text (UTF-8) as code page 437 characters; characters that code page
// 437 lacks are dropped.
void TranslateText(const char* utf8, std::vector<HostEvent>& events);
