// The web host's input: what the page reports goes into the host's event
// queue, and the wait for it is where the program yields to the browser.
//
// The page's pointer events come through WebPointer and WebButtons, a folder
// chosen for D: through WebFolderChosen; keys come through the html5 key
// callback, and the page's own on-screen keys and text field through WebKey
// and WebText, all translated alike (keys.cpp). They are all called from the
// browser's event handlers while the program waits, and the page then ends
// the wait.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <string_view>

#include "host/event_queue.h"
#include "host/web/keys.h"
#include "host/web/page.h"

namespace {

struct EventState {
    bool listening = false;  // to the page's keys
    // The framebuffer pixel last reported; a run starts with none, so that
    // its first pointer event is reported wherever the pointer is.
    int pointerX = -1;
    int pointerY = -1;
};

EventState state;

bool QueueKeyPress(std::string_view key, std::string_view code, uint8_t modifiers, bool meta) {
    const KeyPress press = TranslateKeyPress(key, code, modifiers, meta);
    if (press.key.kind != HostEventKind::None) QueueHostEvent(press.key);
    if (press.text.kind != HostEventKind::None) QueueHostEvent(press.text);
    web_wake();
    return press.taken;
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
    uint8_t modifiers = 0;
    if (event->shiftKey) modifiers |= kHostShift;
    if (event->ctrlKey) modifiers |= kHostCtrl;
    if (event->altKey) modifiers |= kHostAlt;
    return QueueKeyPress(event->key, event->code, modifiers, event->metaKey != 0) ? EM_TRUE
                                                                                  : EM_FALSE;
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

void ForgetPointer() {
    state.pointerX = -1;
    state.pointerY = -1;
}

bool HostNextEvent(HostEvent& event, int timeoutMs) {
    ListenForKeys();
    constexpr HostEventSource kSource{nullptr, nullptr, Sleep};
    return WaitForHostEvent(event, timeoutMs, kSource);
}

extern "C" {

// The pointer at canvas pixel (x, y); reported when it is over another
// framebuffer pixel.
EMSCRIPTEN_KEEPALIVE void WebPointer(int x, int y) {
    int frameX = 0;
    int frameY = 0;
    CanvasToFrame(x, y, frameX, frameY);
    if (frameX == state.pointerX && frameY == state.pointerY) return;
    state.pointerX = frameX;
    state.pointerY = frameY;
    QueueHostEvent(HostEvent::PointerMoved(frameX, frameY));
}

EMSCRIPTEN_KEEPALIVE void WebButtons(int buttons) {
    QueueHostEvent(HostEvent::ButtonsChanged(static_cast<uint16_t>(buttons)));
}

// A key of the page's own (its on-screen keys), by the DOM's key and code
// names, as a key pressed on the keyboard.
EMSCRIPTEN_KEEPALIVE void WebKey(const char* key, const char* code, int modifiers) {
    QueueKeyPress(key, code, static_cast<uint8_t>(modifiers), false);
}

// One character typed into the page's text field (a phone's keyboard).
EMSCRIPTEN_KEEPALIVE void WebText(int codePoint) {
    if (codePoint <= 0) return;
    QueueHostEvent(HostEvent::TextTyped(static_cast<uint32_t>(codePoint)));
    web_wake();
}

}  // extern "C"
