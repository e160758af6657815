// The input service: takes the host's events into the emulated machine.
// Pointer and buttons go to the mouse driver, keys and text through the
// keyboard to the key buffer, Ctrl-Break to a flag that the next key read
// acts on, a mapped drive to DOS, and an end request (window closed, signal,
// the end of a test script) ends the program.
//
// The program busy-polls by design; PollHost turns a poll that finds nothing
// into a short wait on the host, so an idle program sleeps instead of spinning,
// and any event ends that wait at once.
//
// Relies on: the host, the mouse driver, the keyboard and the console's key
// buffer, the DOS drives, the graphics layer (the frame is shown before any
// wait) and the run-time (Halt).
#include "platform/input.h"

#include <algorithm>
#include <climits>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/host/host.h"
#include "platform/key_buffer.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/runtime.h"

namespace {

struct InputState {
    bool ctrlBreak = false;
};

InputState state;

void TakeKey(const BiosKey& key) {
    switch (key.kind) {
        case BiosKeyKind::Character:
            KeyBufferPutChar(key.code);
            break;
        case BiosKeyKind::Extended:
            KeyBufferPutExtended(key.code);
            break;
        case BiosKeyKind::CtrlBreak:
            state.ctrlBreak = true;
            break;
        case BiosKeyKind::None:
            break;
    }
}

void TakeEvent(const HostEvent& event) {
    switch (event.kind) {
        case HostEventKind::PointerMoved:
            MouseDriverPointerAt(event.x, event.y);
            break;
        case HostEventKind::ButtonsChanged:
            MouseDriverButtons(event.buttons);
            break;
        case HostEventKind::KeyPressed:
        case HostEventKind::TextTyped:
            TakeKey(KeyboardTranslate(event));
            break;
        case HostEventKind::DriveMapped:
            MapDrive(event.drive, event.path);
            break;
        case HostEventKind::EndRequested:
            Halt(event.exitCode);
        case HostEventKind::None:
            break;
    }
}

// A change of the buttons ends a batch of events, so that every button state
// reaches at least one poll: a quick click whose press and release arrive
// together would otherwise never be seen.
bool EndsBatch(const HostEvent& event) {
    return event.kind == HostEventKind::ButtonsChanged;
}

// Takes the events that are already there, up to the end of a batch; tells
// whether there was any.
bool TakePendingEvents() {
    bool any = false;
    HostEvent event;
    while (HostNextEvent(event, 0)) {
        TakeEvent(event);
        any = true;
        if (EndsBatch(event)) break;
    }
    return any;
}

}  // namespace

void PollHost() {
    PresentFrame(false);
    if (TakePendingEvents()) return;
    HostFlushDisplay();
    HostEvent event;
    if (HostNextEvent(event, kIdleWaitMs)) {
        TakeEvent(event);
        if (!EndsBatch(event)) TakePendingEvents();
    }
}

void WaitForHost(uint64_t timeoutMs, bool (*stopWhen)()) {
    const uint64_t deadline = HostMilliseconds() + timeoutMs;
    HostEvent event;
    while (stopWhen == nullptr || !stopWhen()) {
        const uint64_t now = HostMilliseconds();
        if (now >= deadline) return;
        const int slice = static_cast<int>(std::min<uint64_t>(deadline - now, INT_MAX));
        if (HostNextEvent(event, slice)) TakeEvent(event);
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
