// The input service: takes the host's events into the emulated machine.
// Pointer and buttons go to the mouse driver, keys to the key buffer,
// Ctrl-Break to a flag that the next key read acts on, and an end request
// (window closed, signal, the end of a test script) ends the program.
//
// The program busy-polls by design; PollHost turns a poll that finds nothing
// into a short wait on the host, so an idle program sleeps instead of spinning,
// and any event ends that wait at once. A button change that the mouse driver
// holds for its next read is work in hand too: the poll then does not wait.
//
// Relies on: the host, the mouse driver, the console's key buffer, the
// graphics layer (the frame is shown before any wait) and the run-time (Halt).
#include "platform/input.h"

#include <algorithm>
#include <climits>

#include "platform/graphics.h"
#include "platform/host/host.h"
#include "platform/key_buffer.h"
#include "platform/mouse_driver.h"
#include "platform/runtime.h"

namespace {

struct InputState {
    bool ctrlBreak = false;
};

InputState state;

// mouseRead: whether the program reads the mouse around this event (its polls
// do; a Delay or a key read does not).
void TakeEvent(const HostEvent& event, bool mouseRead = true) {
    switch (event.kind) {
        case HostEventKind::PointerMoved:
            MouseDriverPointerAt(event.x, event.y);
            break;
        case HostEventKind::ButtonsChanged:
            if (mouseRead) {
                MouseDriverButtons(event.buttons);
            } else {
                MouseDriverButtonsDuringWait(event.buttons);
            }
            break;
        case HostEventKind::KeyTyped:
            if (event.code != 0) {
                KeyBufferPutChar(event.code);
            } else {
                KeyBufferPutExtended(event.scanCode);
            }
            break;
        case HostEventKind::CtrlBreak:
            state.ctrlBreak = true;
            break;
        case HostEventKind::EndRequested:
            Halt(event.exitCode);
        case HostEventKind::None:
            break;
    }
}

// Takes the events that are already there; tells whether there was any. The
// mouse driver queues every button change, so a whole batch can be taken.
bool TakePendingEvents() {
    bool any = false;
    HostEvent event;
    while (HostNextEvent(event, 0)) {
        TakeEvent(event);
        any = true;
    }
    return any;
}

}  // namespace

void PollHost() {
    PresentFrame(false);
    if (TakePendingEvents() || MouseDriverChangeWaiting()) return;
    HostFlushDisplay();
    HostEvent event;
    if (HostNextEvent(event, kIdleWaitMs)) {
        TakeEvent(event);
        TakePendingEvents();
    }
}

// The program does not read the mouse while it waits here, so a click made and
// ended meanwhile is dropped, not kept for after the wait: see
// MouseDriverButtonsDuringWait.
void WaitForHost(uint64_t timeoutMs, bool (*stopWhen)()) {
    const uint64_t deadline = HostMilliseconds() + timeoutMs;
    HostEvent event;
    while (stopWhen == nullptr || !stopWhen()) {
        const uint64_t now = HostMilliseconds();
        if (now >= deadline) return;
        const int slice = static_cast<int>(std::min<uint64_t>(deadline - now, INT_MAX));
        if (HostNextEvent(event, slice)) TakeEvent(event, false);
    }
}

bool TakeCtrlBreak() {
    const bool pending = state.ctrlBreak;
    state.ctrlBreak = false;
    return pending;
}

bool CtrlBreakPending() {
    return state.ctrlBreak;
}

void ResetInput() {
    state = InputState{};
}
