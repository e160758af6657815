// The host: where the emulated machine meets the world. One fixed list of
// functions, with two implementations picked at link time: sdl (a real window,
// input, audio) and script (tests: a virtual clock and scripted events).
//
// The host knows nothing of the program or of the emulated machine above it;
// everything it needs comes in through these calls.
#pragma once

#include <cstdint>
#include <string>

// Opens the display for a framebuffer of width x height. Returns 0, or a
// graphics error code (-2: no display).
int16_t HostOpenDisplay(int width, int height);
void HostCloseDisplay();

// Shows a frame: width * height palette numbers, and the palette as
// 0xRRGGBB values. The host may hold it back for up to one display frame;
// HostFlushDisplay shows whatever is held back.
void HostShowFrame(const uint8_t* pixels, int width, int height, const uint32_t* palette,
                   int colors);
void HostFlushDisplay();

enum class HostEventKind : uint8_t {
    None,
    PointerMoved,    // x, y in framebuffer pixels
    ButtonsChanged,  // buttons: bit 0 left, bit 1 right, bit 2 middle
    KeyTyped,        // code: a character code; or 0 with scanCode for an extended key
    CtrlBreak,
    EndRequested,  // window closed or signal: exitCode says which
};

struct HostEvent {
    HostEventKind kind = HostEventKind::None;
    int x = 0;
    int y = 0;
    uint16_t buttons = 0;
    uint8_t code = 0;
    uint8_t scanCode = 0;
    int exitCode = 0;
};

// Takes the next event. Waits up to timeoutMs for one (0: does not wait).
// Returns false when none came.
bool HostNextEvent(HostEvent& event, int timeoutMs);

// Milliseconds since an arbitrary start (virtual in the script host).
uint64_t HostMilliseconds();

// The speaker: a square wave at hz, or silence.
void HostToneOn(double hz);
void HostToneOff();

// Console output (stdout, or the script host's log).
void HostConsoleWrite(const std::string& text);

// The program has ended with exitCode. True when the host has been asked
// for a fresh run in the same process (the web page's "Run again");
// false where the process just ends (the window, the tests).
bool HostRunAgain(int exitCode);
