// The console services: text output to the host's console, KeyPressed and
// ReadKey over the BIOS key buffer, the millisecond wait and the PC speaker.
//
// The program's loops poll; the waits here (a key read on an empty buffer, a
// Delay) are the places where it really stops, so the frame is shown first.
// Keys that arrive during a Delay stay pending: nothing is ever discarded. A
// click made and ended during a Delay or a key read is dropped, as the program
// does not read the mouse then (see the input service).
//
// A console write the host could not make ends the program with the disk
// write error (101), after its exit procedures, as the run-time's check of the
// I/O result after each write did; but not once the program is ending, nor for
// the "^C" that Ctrl-Break writes on its way out: the reason the program ends
// (and its exit code) stays that reason.
//
// Relies on: the input service (waiting for host events), the key buffer,
// the graphics layer (showing the frame) and the run-time (Halt after
// Ctrl-Break).
#include "platform/runtime/console.h"

#include "host/host.h"
#include "platform/bios/key_buffer.h"
#include "platform/graphics/graphics.h"
#include "platform/input.h"
#include "platform/runtime/runtime.h"

namespace {

// The programmable interval timer's input clock; the speaker's pitch is this
// divided by a 16-bit divisor.
constexpr uint32_t kTimerClockHz = 1193181;

// Long enough that the key read's wait loop turns rarely; any key or break ends
// the wait at once.
constexpr uint64_t kKeyWaitSliceMs = uint64_t{60} * 60 * 1000;

constexpr uint8_t kExitCodeBreak = 255;

struct ConsoleState {
    bool directVideo = true;
    bool toneOn = false;
};

ConsoleState state;

bool KeyOrBreakWaiting() {
    return !KeyBufferEmpty() || KeyBufferBreakPending();
}

void EndOnCtrlBreak() {
    if (!KeyBufferTakeBreak()) return;
    // The program is ending by the break: a lost "^C" changes nothing.
    HostConsoleWrite("^C\n");
    Halt(kExitCodeBreak);
}

}  // namespace

void SetDirectVideo(bool direct) {
    state.directVideo = direct;
}

void WriteText(const std::string& text) {
    if (!HostConsoleWrite(text) && !ProgramEnding()) RunError(kDiskWriteError);
}

void WriteInt(int32_t value, int width) {
    WriteText(IntToDecimal(value, width));
}

void WriteLine() {
    WriteText("\n");
}

// A key already waiting answers at once: polling first would make the caller
// sit through an idle wait with work in hand.
bool KeyPressed() {
    if (!KeyBufferEmpty()) return true;
    PollHost();
    return !KeyBufferEmpty();
}

char ReadKey() {
    EndOnCtrlBreak();
    if (KeyBufferEmpty()) {
        PresentFrame(true);
        HostFlushDisplay();
        while (!KeyOrBreakWaiting()) WaitForHost(kKeyWaitSliceMs, KeyOrBreakWaiting);
        EndOnCtrlBreak();
    }
    return static_cast<char>(KeyBufferTake());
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

// A tone still on is silenced.
void ResetConsole() {
    if (state.toneOn) NoSound();
    state = ConsoleState{};
}
