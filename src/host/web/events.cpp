// The web host's input: what the page reports queues here, and the wait for
// it is where the program yields to the browser.
//
// The page's pointer events come through WebPointer and WebButtons, keys
// through WebKey (translated by keys.cpp), a folder chosen for D: through
// WebFolderChosen. They are all called from the browser's event handlers
// while the program waits, and the page then ends the wait.
#include <emscripten.h>

#include <algorithm>
#include <deque>

#include "host/web/keys.h"
#include "host/web/page.h"

namespace {

struct EventState {
    std::deque<HostEvent> queued;
};

EventState state;

}  // namespace

void QueueEvent(const HostEvent& event) {
    state.queued.push_back(event);
}

void DropQueuedEvents() {
    state.queued.clear();
}

bool HostNextEvent(HostEvent& event, int timeoutMs) {
    const uint64_t deadline = HostMilliseconds() + static_cast<uint64_t>(std::max(timeoutMs, 0));
    for (;;) {
        if (!state.queued.empty()) {
            event = std::move(state.queued.front());
            state.queued.pop_front();
            return true;
        }
        const uint64_t now = HostMilliseconds();
        if (now >= deadline) return false;
        DrawPendingFrame();
        web_wait(static_cast<int>(deadline - now));
    }
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void WebPointer(int x, int y) {
    HostEvent e;
    e.kind = HostEventKind::PointerMoved;
    e.x = x;
    e.y = y;
    QueueEvent(e);
}

// A keydown or keypress on the page (keys.h). Returns bit 0 when the page
// keeps it from the browser, bit 1 when it toggles full screen.
EMSCRIPTEN_KEEPALIVE int WebKey(const char* type, const char* code, const char* key,
                                int modifiers) {
    const PageKey page = TranslateBrowserKey(BrowserKey{type, code, key, modifiers});
    if (page.event.kind != HostEventKind::None) QueueEvent(page.event);
    return (page.taken ? 1 : 0) | (page.fullScreen ? 2 : 0);
}

EMSCRIPTEN_KEEPALIVE void WebButtons(int buttons) {
    HostEvent e;
    e.kind = HostEventKind::ButtonsChanged;
    e.buttons = static_cast<uint16_t>(buttons);
    QueueEvent(e);
}

}  // extern "C"
