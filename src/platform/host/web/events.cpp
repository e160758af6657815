// The web host's input: what the page reports queues here, and the wait for
// it is where the program yields to the browser.
//
// The page's pointer events come through WebPointer and WebButtons, a folder
// chosen for D: through WebFolderChosen; keys come through the html5 key
// callback (keys.cpp). They are all called from the browser's event handlers
// while the program waits, and the page then ends the wait.
//
// The program reads the buttons' state, not clicks, and it reads them between
// other polls: in a dialog, the key test's poll can take a press that the
// mouse read right after never sees, because the release of a quick click
// (a tap lasts a few milliseconds) is already there; or a short Delay takes a
// release that no mouse read sees before the next press. So a change of the
// buttons is handed out no sooner than kButtonsSettleMs after the one before:
// time for every polling loop to read the mouse at least once in between.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <deque>

#include "platform/host/web/keys.h"
#include "platform/host/web/page.h"

namespace {

// Two idle polls of kIdleWaitMs and then some.
constexpr uint64_t kButtonsSettleMs = 50;

struct EventState {
    std::deque<HostEvent> queued;
    uint64_t buttonsFreeAt = 0;  // when the next change of the buttons may go out
    bool listening = false;      // to the page's keys
};

EventState g;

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
    if (g.listening) return;
    g.listening = true;
    emscripten_set_keydown_callback("#screen", nullptr, EM_FALSE, OnKeyDown);
}

// When the next queued event may go out (0: none is queued).
uint64_t NextDue() {
    if (g.queued.empty()) return 0;
    return g.queued.front().kind == HostEventKind::ButtonsChanged
               ? std::max<uint64_t>(g.buttonsFreeAt, 1)
               : 1;
}

// The next event the program may have now.
bool TakeQueued(HostEvent& event, uint64_t now) {
    const uint64_t due = NextDue();
    if (due == 0 || due > now) return false;
    event = std::move(g.queued.front());
    g.queued.pop_front();
    if (event.kind == HostEventKind::ButtonsChanged) g.buttonsFreeAt = now + kButtonsSettleMs;
    return true;
}

}  // namespace

void QueueEvent(const HostEvent& event) {
    g.queued.push_back(event);
}

void DropQueuedEvents() {
    g.queued.clear();
    g.buttonsFreeAt = 0;
}

bool HostNextEvent(HostEvent& event, int timeoutMs) {
    ListenForKeys();
    const uint64_t deadline = HostMilliseconds() + static_cast<uint64_t>(std::max(timeoutMs, 0));
    for (;;) {
        const uint64_t now = HostMilliseconds();
        if (TakeQueued(event, now)) return true;
        if (now >= deadline) return false;
        DrawPendingFrame();
        const uint64_t due = NextDue();
        const uint64_t until = due > now ? std::min(deadline, due) : deadline;
        web_wait(static_cast<int>(until - now));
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
