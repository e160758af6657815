// Keys on the page: the browser's key presses on the canvas become the host's
// key and text events. The canvas takes focus when the page starts and when
// it is touched or clicked, so keys reach the program only while the page has
// focus, and the page's buttons keep their own keys.
//
// The translation knows nothing of the browser's API, so that it is tested
// natively; events.cpp listens to the page.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/host.h"

// What one key press gives, from the DOM's key and code names and the
// modifiers held (kHostShift...): a key event or a typed text event, or
// neither. `taken` says whether the page keeps the key from the browser: the
// browser's own shortcuts (with Ctrl, Alt or Meta, and F5, F11, F12 alone) go
// on to it, and the program still sees the PC keys among them (Ctrl+letter as
// a control code, F5); Ctrl+Break is taken.
struct KeyPress {
    HostEvent key;   // kind None when the press is no key of the PC's
    HostEvent text;  // kind None when it types nothing
    bool taken = false;
};
KeyPress TranslateKeyPress(std::string_view key, std::string_view code, uint8_t modifiers,
                           bool meta);
