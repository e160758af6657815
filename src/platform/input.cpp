// The input service: takes the host's events into the emulated machine.
// Pointer and buttons go to the mouse driver, keys and text through the
// keyboard to the key buffer, Ctrl-Break to a flag that the next key read
// acts on, a mapped drive to DOS, and an end request (window closed, signal,
// the end of a test script) ends the program.
//
// The program busy-polls by design; PollHost turns a poll that finds nothing
// into a short wait on the host, so an idle program sleeps instead of spinning,
// and any event ends that wait at once. A button change that the mouse driver
// holds for its next read is work in hand too: the poll then does not wait.
//
// Relies on: the host, the mouse driver, the keyboard and its key buffer, the DOS drives, the
// graphics layer (the frame is shown before any wait) and the run-time (Halt).
#include "platform/input.h"

#include <algorithm>
#include <climits>

#include "host/host.h"
#include "platform/bios/key_buffer.h"
#include "platform/bios/keyboard.h"
#include "platform/dos/drives.h"
#include "platform/graphics/graphics.h"
#include "platform/mouse_driver/mouse_driver.h"
#include "platform/runtime/runtime.h"

namespace {

struct InputState {
    int emptyPolls = 0;  // polls in a row that found nothing
};

InputState state;

// A key that finds the buffer full is lost, as on the PC (whose BIOS beeped
// then; the program's own beeps are the only sound here).
void TakeKey(const BiosKey& key) {
    switch (key.kind) {
        case BiosKeyKind::Character:
            KeyBufferPut(BufferedKey{key.code, 0});
            break;
        case BiosKeyKind::Extended:
            KeyBufferPut(BufferedKey{0, key.code});
            break;
        case BiosKeyKind::CtrlBreak:
            KeyBufferBreak();
            break;
        case BiosKeyKind::None:
            break;
    }
}

// mouseRead: whether the program reads the mouse around this event (its polls
// do; a Delay or a key read does not).
void TakeEvent(const HostEvent& event, bool mouseRead = true) {
    state.emptyPolls = 0;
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
        case HostEventKind::KeyPressed:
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

void TakeHostEvents() {
    TakePendingEvents();
}

void PollHost() {
    PresentFrame(false);
    if (TakePendingEvents() || MouseDriverChangeWaiting()) return;
    HostFlushDisplay();
    HostEvent event;
    const int wait = state.emptyPolls >= kPollsBeforeQuiet ? kQuietWaitMs : kIdleWaitMs;
    if (HostNextEvent(event, wait)) {
        TakeEvent(event);
        TakePendingEvents();
    } else {
        ++state.emptyPolls;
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

void ResetInput() {
    state = InputState{};
}
