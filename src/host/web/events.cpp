// The web host's input: what the page reports goes into the host's event
// queue, and the wait for it is where the program yields to the browser.
//
// The page's pointer events come through WebPointer and WebButtons, a folder
// chosen for D: through WebFolderChosen; keys come through the html5 key
// callback (keys.cpp). They are all called from the browser's event handlers
// while the program waits, and the page then ends the wait.
#include <emscripten.h>
#include <emscripten/html5.h>

#include "host/event_queue.h"
#include "host/web/keys.h"
#include "host/web/page.h"

namespace {

struct EventState {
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
    if (press.key.kind != HostEventKind::None) QueueHostEvent(press.key);
    if (press.text.kind != HostEventKind::None) QueueHostEvent(press.text);
    web_wake();
    return press.taken ? EM_TRUE : EM_FALSE;
}

// Keys go to the canvas, which has focus whenever the program is used.
void ListenForKeys() {
    if (state.listening) return;
    state.listening = true;
    emscripten_set_keydown_callback("#screen", nullptr, EM_FALSE, OnKeyDown);
}

// Draws the frame held back, then yields to the browser until the page
// wakes the program or ms pass.
void Sleep(int ms) {
    DrawPendingFrame();
    web_wait(ms);
}

}  // namespace

bool HostNextEvent(HostEvent& event, int timeoutMs) {
    ListenForKeys();
    constexpr HostEventSource kSource{nullptr, nullptr, Sleep};
    return WaitForHostEvent(event, timeoutMs, kSource);
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void WebPointer(int x, int y) {
    QueueHostEvent(HostEvent::PointerMoved(x, y));
}

EMSCRIPTEN_KEEPALIVE void WebButtons(int buttons) {
    QueueHostEvent(HostEvent::ButtonsChanged(static_cast<uint16_t>(buttons)));
}

}  // extern "C"
