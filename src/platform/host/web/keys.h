// Keys on the page: the browser's key presses on the canvas become the host's
// key and text events. The canvas takes focus when the page starts and when
// it is touched or clicked, so keys reach the program only while the page has
// focus, and the page's buttons keep their own keys.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/host/host.h"

// Listens to the page's key presses from now on (once; later calls do nothing).
void ListenForKeys();

// What one key press gives, from the DOM's key and code names and the
// modifiers held (kHostShift...): up to one key event and one typed text
// event. `taken` says whether the page keeps the key from the browser;
// the browser's own shortcuts (with Ctrl, Alt or Meta, and F5, F11, F12) go
// on to it.
struct KeyPress {
    HostEvent key;   // kind None when the press is no key of the PC's
    HostEvent text;  // kind None when it types nothing
    bool taken = false;
};
KeyPress TranslateKeyPress(std::string_view key, std::string_view code, uint8_t modifiers,
                           bool meta);
