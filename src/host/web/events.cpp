// The web host's input: what the page reports goes into the host's event
// queue, and the wait for it is where the program yields to the browser.
//
// The page's pointer events come through WebPointer and WebButtons, a folder
// chosen for D: through WebFolderChosen; keys through WebKey (a keydown or
// keypress, translated by keys.cpp): the keyboard's, the page's on-screen keys
// as the keys they stand for, and its text field's characters as keypresses.
// They are all called from the browser's event handlers while the program
// waits, and the page then ends the wait.
#include <emscripten.h>

#include "host/event_queue.h"
#include "host/web/keys.h"
#include "host/web/page.h"

namespace {

struct EventState {
    // The framebuffer pixel last reported; a run starts with none, so that
    // its first pointer event is reported wherever the pointer is.
    int pointerX = -1;
    int pointerY = -1;
};

EventState state;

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
