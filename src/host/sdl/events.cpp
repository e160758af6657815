// The sdl host's input: SDL events become the host's events, and the wait for
// them is where an idle program sleeps.
//
// The wait sleeps in poll() on the window's connection (X11's or Wayland's)
// and on the pipe a termination signal writes to (see signals.h), so input
// and signals both end it at once however long it is; that is SDL's own event
// wait with the signal added. It wakes early for a frame the display is
// holding back and to close the speaker's device once it has gone quiet. On
// Wayland a held key repeats by the client's own clock, inside SDL's event
// pump, so while a key is down the wait comes back every kRepeatSliceMs to
// let it. Where SDL gives no connection, SDL's event wait is used in slices
// of at most kSliceMs so that a signal is still noticed promptly. One SDL
// event can give several host events (typed text, a click that also moves the
// pointer); they wait in the host's event queue.
//
// Relies on SDL2's event queue, the host's event queue and wait, the display
// (for the picture's place in the window) and the signal flags.
#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "host/event_queue.h"
#include "host/host.h"
#include "host/sdl/connection.h"
#include "host/sdl/display.h"
#include "host/sdl/keyboard.h"
#include "host/sdl/latency.h"
#include "host/sdl/signals.h"
#include "host/sdl/speaker.h"

namespace {

constexpr int kSliceMs = 20;
// Finer than any key repeat a desktop offers (at most 50 a second).
constexpr int kRepeatSliceMs = 10;
constexpr int kClosedExitCode = 0;

struct EventState {
    bool queuedSome = false;  // since the last look at the queue
    std::vector<HostEvent> typed;
    uint16_t buttons = 0;
    int frameX = -1;
    int frameY = -1;
    bool closeSent = false;  // the window's close comes again as SDL_QUIT
};

EventState state;

void Queue(HostEvent event) {
    QueueHostEvent(std::move(event));
    state.queuedSome = true;
}

uint16_t ButtonBit(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 4;
        default:
            return 0;
    }
}

void QueuePointer(int windowX, int windowY) {
    DisplayTrackPointer(windowX, windowY);
    int x = 0;
    int y = 0;
    DisplayPointerToFrame(windowX, windowY, x, y);
    if (x == state.frameX && y == state.frameY) return;
    state.frameX = x;
    state.frameY = y;
    Queue(HostEvent::PointerMoved(x, y));
}

void QueueButton(const SDL_MouseButtonEvent& button) {
    QueuePointer(button.x, button.y);
    const uint16_t bit = ButtonBit(button.button);
    const uint16_t now = button.state == SDL_PRESSED ? state.buttons | bit : state.buttons & ~bit;
    if (now == state.buttons) return;
    state.buttons = now;
    Queue(HostEvent::ButtonsChanged(now));
}

void QueueKey(const SDL_KeyboardEvent& key) {
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    if (alt && key.keysym.scancode == SDL_SCANCODE_RETURN) {
        if (!key.repeat) DisplayToggleFullScreen();
        return;
    }
    HostEvent e;
    if (TranslateKeyDown(key, e)) Queue(e);
}

// The text goes with the modifiers held as it was typed: the keyboard drops
// what Ctrl typed, since the key press gave its control code.
void QueueText(const char* text) {
    state.typed.clear();
    TranslateText(text, TranslateModifiers(SDL_GetModState()), state.typed);
    for (const HostEvent& typed : state.typed) Queue(typed);
}

void QueueWindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            Queue(HostEvent::EndRequested(kClosedExitCode));
            state.closeSent = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            DisplayRedraw();
            break;
        default:
            break;
    }
}

void Translate(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_QUIT:
            if (!state.closeSent) Queue(HostEvent::EndRequested(kClosedExitCode));
            state.closeSent = false;
            break;
        case SDL_WINDOWEVENT:
            QueueWindowEvent(ev.window);
            break;
        case SDL_MOUSEMOTION:
            QueuePointer(ev.motion.x, ev.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            QueueButton(ev.button);
            break;
        case SDL_KEYDOWN:
            QueueKey(ev.key);
            break;
        case SDL_TEXTINPUT:
            QueueText(ev.text.text);
            break;
        default:
            break;
    }
}

// Takes in a signal's end request, and what SDL has now, without waiting:
// SDL's events one at a time, until one gave something.
void TakeIn() {
    state.queuedSome = false;
    if (const int code = TakeSignalExitCode()) Queue(HostEvent::EndRequested(code));
    if (!DisplayIsOpen()) return;
    SDL_Event ev;
    while (!state.queuedSome && SDL_PollEvent(&ev)) Translate(ev);
}

// Sleeps until the descriptor (when there is one) or the signal pipe is
// readable, or ms pass.
void PollFor(int fd, int ms) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {SignalWakeFd(), POLLIN, 0}};
    poll(fds, 2, ms);
}

// A key that repeats while held: any but the modifiers.
bool RepeatingKeyHeld() {
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    for (int code = 0; code < count; ++code) {
        if (keys[code] && (code < SDL_SCANCODE_LCTRL || code > SDL_SCANCODE_RGUI)) return true;
    }
    return false;
}

// The earliest of the display's held frame and the speaker's close, or -1.
int MsUntilHostDue() {
    const int frame = DisplayMsUntilDue();
    const int speaker = SpeakerMsUntilClose();
    if (frame < 0) return speaker;
    return speaker < 0 ? frame : std::min(frame, speaker);
}

// While nothing is queued: a held frame that is due, a quiet speaker's close.
void Idle() {
    DisplayPresentIfDue();
    SpeakerCloseIfDue();
}

// Sleeps at most ms, and only until the held frame or the speaker's close is
// due.
void Sleep(int ms) {
    const int due = MsUntilHostDue();
    if (due >= 0) ms = std::clamp(due, 1, ms);
    if (SignalWakeFd() < 0) ms = std::min(ms, kSliceMs);
    if (!DisplayIsOpen()) {
        PollFor(-1, ms);
        return;
    }
    const uint32_t window = DisplayWindowId();
    const int connection = WindowConnectionFd(window);
    if (connection < 0) {
        SDL_Event ev;
        if (SDL_WaitEventTimeout(&ev, std::min(ms, kSliceMs))) Translate(ev);
        return;
    }
    // Events that SDL, Xlib or libwayland already read off the connection
    // would not wake the poll: take them in first. The pump also sends what
    // SDL has queued for the server.
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    if (WindowOnWayland(window) && RepeatingKeyHeld()) ms = std::min(ms, kRepeatSliceMs);
    PollFor(connection, ms);
}

}  // namespace

bool HostNextEvent(HostEvent& event, int timeoutMs) {
    InstallSignalHandlers();
    constexpr HostEventSource kSource{TakeIn, Idle, Sleep};
    if (!WaitForHostEvent(event, timeoutMs, kSource)) return false;
    if (event.kind == HostEventKind::PointerMoved) LatencyMotionTaken();
    return true;
}
