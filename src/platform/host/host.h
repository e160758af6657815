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

// The keys of a PC keyboard that give no text of their own, or that give a
// control code with Ctrl. The platform's keyboard turns them into what the
// BIOS gives; a host only says which key it was.
enum class HostKey : uint8_t {
    None,
    Enter,
    Escape,
    Backspace,
    Tab,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Delete,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Break,   // the Pause/Break key; with Ctrl it is Ctrl-Break
    Letter,  // a letter key, given in codePoint as 'A' to 'Z' (Ctrl+letter control codes)
};

// Modifier bits held with a key or with typed text. AltGr is reported as
// Ctrl+Alt, as PC keyboards give it.
constexpr uint8_t kHostShift = 1;
constexpr uint8_t kHostCtrl = 2;
constexpr uint8_t kHostAlt = 4;

enum class HostEventKind : uint8_t {
    None,
    PointerMoved,    // x, y in framebuffer pixels
    ButtonsChanged,  // buttons: bit 0 left, bit 1 right, bit 2 middle
    KeyPressed,      // key (codePoint for a Letter), modifiers
    TextTyped,       // codePoint: one Unicode character typed; modifiers held
    DriveMapped,     // drive (0: A:) now stands for the directory path; empty: unmapped
    EndRequested,    // window closed or signal: exitCode says which
};

struct HostEvent {
    HostEventKind kind = HostEventKind::None;
    int x = 0;
    int y = 0;
    uint16_t buttons = 0;
    HostKey key = HostKey::None;
    uint32_t codePoint = 0;
    uint8_t modifiers = 0;
    int drive = 0;
    std::string path;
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
