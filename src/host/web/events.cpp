// The web host's input: what the page reports goes into the host's event
// queue, and the wait for it is where the program yields to the browser.
//
// The page's pointer events come through WebPointer and WebButtons, a folder
// chosen for D: through WebFolderChosen; keys through WebKey (translated by
// keys.cpp). They are all called from the browser's event handlers
// while the program waits, and the page then ends the wait.
#include <emscripten.h>

#include "host/event_queue.h"
#include "host/web/keys.h"
#include "host/web/page.h"

namespace {

// Draws the frame held back, then yields to the browser until the page
// wakes the program or ms pass.
void Sleep(int ms) {
    DrawPendingFrame();
    web_wait(ms);
}

}  // namespace

bool HostNextEvent(HostEvent& event, int timeoutMs) {
    constexpr HostEventSource kSource{nullptr, nullptr, Sleep};
    return WaitForHostEvent(event, timeoutMs, kSource);
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void WebPointer(int x, int y) {
    QueueHostEvent(HostEvent::PointerMoved(x, y));
}

// A keydown or keypress on the page (keys.h). Returns bit 0 when the page
// keeps it from the browser, bit 1 when it toggles full screen.
EMSCRIPTEN_KEEPALIVE int WebKey(const char* type, const char* code, const char* key,
                                int modifiers) {
    const PageKey page = TranslateBrowserKey(BrowserKey{type, code, key, modifiers});
    if (page.event.kind != HostEventKind::None) QueueHostEvent(page.event);
    return (page.taken ? 1 : 0) | (page.fullScreen ? 2 : 0);
}

EMSCRIPTEN_KEEPALIVE void WebButtons(int buttons) {
    QueueHostEvent(HostEvent::ButtonsChanged(static_cast<uint16_t>(buttons)));
}

}  // extern "C"
