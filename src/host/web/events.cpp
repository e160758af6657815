// The web host's input: what the page reports queues here, and the wait for
// it is where the program yields to the browser.
//
// The page's pointer events come through WebPointer and WebButtons, a folder
// chosen for D: through WebFolderChosen; keys come through the html5 key
// callback (keys.cpp). They are all called from the browser's event handlers
// while the program waits, and the page then ends the wait.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <deque>

#include "host/web/keys.h"
#include "host/web/page.h"

namespace {

struct EventState {
    std::deque<HostEvent> queued;
    bool listening = false;  // to the page's keys
};

EventState state;

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
    uint8_t modifiers = 0;
    if (event->shiftKey) modifiers |= kHostShift;
    if (event->ctrlKey) modifiers |= kHostCtrl;
    if (event->altKey) modifiers |= kHostAlt;
    const KeyPress press =
        TranslateKeyPress(event->key, event->code, modifiers, event->metaKey != 0);
    if (press.key.kind != HostEventKind::None) QueueEvent(press.key);
    if (press.text.kind != HostEventKind::None) QueueEvent(press.text);
    web_wake();
    return press.taken ? EM_TRUE : EM_FALSE;
}

// Keys go to the canvas, which has focus whenever the program is used.
void ListenForKeys() {
    if (state.listening) return;
    state.listening = true;
    emscripten_set_keydown_callback("#screen", nullptr, EM_FALSE, OnKeyDown);
}

}  // namespace

void QueueEvent(const HostEvent& event) {
    state.queued.push_back(event);
}

void DropQueuedEvents() {
    state.queued.clear();
}

bool HostNextEvent(HostEvent& event, int timeoutMs) {
    ListenForKeys();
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

EMSCRIPTEN_KEEPALIVE void WebButtons(int buttons) {
    HostEvent e;
    e.kind = HostEventKind::ButtonsChanged;
    e.buttons = static_cast<uint16_t>(buttons);
    QueueEvent(e);
}

}  // extern "C"
