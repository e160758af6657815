// Keys on the page: the browser's key events on the canvas become the host's
// key events. The canvas takes focus when the page starts and when it is
// touched or clicked, so keys reach the program only while the page has
// focus, and the page's buttons keep their own keys.
//
// A key that types a character is taken from the keypress that follows its
// keydown, never from the keydown: after a dead key, chromium's keydown for e
// still says "e", and only the keypress says "é". Keys that type nothing
// (Enter, the arrows, F1) and the Ctrl and Alt combinations are taken from the
// keydown, which the page then keeps from the browser, so no keypress follows.
//
// The translation knows nothing of the browser's API, so that it is tested
// natively; events.cpp and page.js listen to the page.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/host.h"

// What the page saw: a "keydown" or a "keypress", its `code` and `key`, and
// the modifiers at that event (the keyboard event's shiftKey, ctrlKey, altKey,
// metaKey and getModifierState('AltGraph')).
constexpr int kBrowserShift = 1;
constexpr int kBrowserCtrl = 2;
constexpr int kBrowserAlt = 4;
constexpr int kBrowserMeta = 8;
constexpr int kBrowserAltGraph = 16;

struct BrowserKey {
    std::string_view type;
    std::string_view code;
    std::string_view key;
    int modifiers = 0;
};

// What the page does with it: the event for the program (kind None: none, or
// none yet, as the keypress brings the text), whether the page keeps the key
// from the browser (preventDefault), and whether it toggles full screen
// (Alt+Enter, as in the window).
struct PageKey {
    HostEvent event;
    bool taken = false;
    bool fullScreen = false;
};
PageKey TranslateBrowserKey(const BrowserKey& key);
