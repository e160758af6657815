// The console services: text output to the host's console, the BIOS-style key
// buffer behind KeyPressed/ReadKey, the millisecond wait and the PC speaker.
//
// The program's loops poll; the waits here (a key read on an empty buffer, a
// Delay) are the places where it really stops, so the frame is shown first.
// Keys that arrive during a Delay stay pending: nothing is ever discarded. A
// click made and ended during a Delay or a key read is dropped, as the program
// does not read the mouse then (see the input service).
//
// Relies on: the input service (host events, Ctrl-Break), the graphics layer
// (showing the frame) and the run-time (Halt after Ctrl-Break).
#include "platform/console.h"

#include <cstddef>
#include <deque>

#include "platform/graphics.h"
#include "platform/host/host.h"
#include "platform/input.h"
#include "platform/key_buffer.h"
#include "platform/runtime.h"

namespace {

// The BIOS buffer held 15 keys and beeped at the 16th; ours is roomier, but a
// key beyond it is dropped just the same, so a stuck key cannot grow it without
// bound.
constexpr size_t kKeyBufferCapacity = 256;

// The programmable interval timer's input clock; the speaker's pitch is this
// divided by a 16-bit divisor.
constexpr uint32_t kTimerClockHz = 1193181;

// Long enough that the key read's wait loop turns rarely; any key or break ends
// the wait at once.
constexpr uint64_t kKeyWaitSliceMs = uint64_t{60} * 60 * 1000;

constexpr uint8_t kExitCodeBreak = 255;

struct ConsoleState {
    bool directVideo = true;
    std::deque<uint8_t> keys;
    bool toneOn = false;
};

ConsoleState state;

bool KeyOrBreakWaiting() {
    return !KeyBufferEmpty() || CtrlBreakPending();
}

void EndOnCtrlBreak() {
    if (!TakeCtrlBreak()) return;
    WriteText("^C");
    WriteLine();
    Halt(kExitCodeBreak);
}

}  // namespace

void SetDirectVideo(bool direct) {
    state.directVideo = direct;
}

void WriteText(const std::string& text) {
    HostConsoleWrite(text);
}

void WriteInt(int32_t value, int width) {
    WriteText(IntToDecimal(value, width));
}

void WriteLine() {
    WriteText("\n");
}

void KeyBufferPutChar(uint8_t code) {
    if (state.keys.size() + 1 > kKeyBufferCapacity) return;
    state.keys.push_back(code);
}

void KeyBufferPutExtended(uint8_t scanCode) {
    if (state.keys.size() + 2 > kKeyBufferCapacity) return;
    state.keys.push_back(0);
    state.keys.push_back(scanCode);
}

bool KeyBufferEmpty() {
    return state.keys.empty();
}

// A key already waiting answers at once: polling first would make the caller
// sit through an idle wait with work in hand.
bool KeyPressed() {
    if (!state.keys.empty()) return true;
    PollHost();
    return !state.keys.empty();
}

char ReadKey() {
    EndOnCtrlBreak();
    if (state.keys.empty()) {
        PresentFrame(true);
        HostFlushDisplay();
        while (!KeyOrBreakWaiting()) WaitForHost(kKeyWaitSliceMs, KeyOrBreakWaiting);
        EndOnCtrlBreak();
    }
    uint8_t code = state.keys.front();
    state.keys.pop_front();
    return static_cast<char>(code);
}

void Delay(uint16_t milliseconds) {
    PresentFrame(true);
    HostFlushDisplay();
    WaitForHost(milliseconds, nullptr);
}

void Sound(uint16_t hz) {
    if (hz <= 18) return;  // the divisor would not fit the timer's 16 bits
    uint32_t divisor = kTimerClockHz / hz;
    HostToneOn(static_cast<double>(kTimerClockHz) / divisor);
    state.toneOn = true;
}

void NoSound() {
    HostToneOff();
    state.toneOn = false;
}

// A tone still on is silenced; the key buffer starts empty.
void ResetConsole() {
    if (state.toneOn) NoSound();
    state = ConsoleState{};
}
