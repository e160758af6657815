// The script host: the host for tests. Instead of a window it has a virtual
// clock and a script of timed events, and it keeps what the program showed,
// played and wrote so that a test can look at it afterwards.
//
// How a test uses it:
//
//     ScriptReset();                          // empty script, clock at 0
//     ScriptClick(100, 30, 50);               // at 100 ms: move to (30, 50), press left
//                                             //   at 100 + kScriptClickHoldMs: release
//     ScriptKey(300, 'y');                    // at 300 ms: the key 'y'
//     ScriptCall(2500, [] { shot = ScriptLastFrame(); });   // test code at 2500 ms
//     int code = RunProgram(ProgramMain);     // the whole program, in-process
//     EXPECT_EQ(ScriptConsole(), "");
//
// The clock. Times are virtual milliseconds since ScriptReset. The clock moves
// only when the program waits on the host (HostNextEvent with a timeout: the
// idle wait of a poll that found nothing, kIdleWaitMs; a Delay; a key read on
// an empty buffer). It then jumps straight to the next scripted event, or to
// the end of the wait, whichever is first; nothing really sleeps, so a
// two-second Delay costs no real time. Busy work (drawing) takes no virtual
// time at all. HostMilliseconds() is the virtual now.
//
// The events. An event is handed to the program at the first host call at or
// after its time; events with the same time keep the order they were added in.
// An event scheduled during a Delay is taken during that Delay: a key stays
// pending in the key buffer, pointer and buttons reach the mouse driver, but
// the program sees a press only if the buttons are still down at its next
// read. So script a click after any wait the program is in. While the program
// polls, the mouse driver hands every button change to a read, so a press and
// its release at the same time (ScriptTap) are a click too.
//
// Callbacks (ScriptCall) run inside HostNextEvent when their time is due, with
// the program stopped in that call: the place to take a snapshot, look at the
// machine's state, change the file system under the program, or add more
// events. The frame that the program last presented is ScriptLastFrame(); the
// program presents before every wait, so at a callback it is up to date.
//
// The end. When every event has been used and the program waits, the host
// answers with an end request, exit code kScriptEndedExitCode, so every
// scenario ends; ScriptUsedUp() then says so. A program that should have
// ended by itself returns its own code instead. To let a final wait (such as
// a two-second result display) finish, schedule something after it, e.g. a
// ScriptCall that does nothing, or a ScriptEnd(t, code). A unit test that polls
// outside RunProgram has nobody to catch that end (Halt would terminate the
// test), so it keeps the script alive with ScriptCall(1000000, [] {}).
//
// The machine's settings (heap size, mouse driver present, drives, graphics
// mode) belong to the platform layer, not to this host: set them there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/host.h"

// The exit code of the end request that the host makes up when the script has
// run out while the program waits for more.
constexpr int kScriptEndedExitCode = 254;

// How long ScriptClick keeps the buttons down.
constexpr uint64_t kScriptClickHoldMs = 100;

// ---- Building the script. atMs: virtual milliseconds since ScriptReset.

// Everything back to defaults: no events, clock at 0, display closed and able
// to open, empty logs.
void ScriptReset();

void ScriptEvent(uint64_t atMs, const HostEvent& event);
void ScriptMove(uint64_t atMs, int x, int y);
void ScriptButtons(uint64_t atMs, uint16_t mask);
// A key press as the US layout gives it: the key's character on it and the
// text it types (the shifted character with Shift, none with Ctrl; Alt types
// as X11 does); a key that types nothing (Enter, F1) has neither.
void ScriptKeyPress(uint64_t atMs, HostKey key, uint8_t modifiers = 0);
// A key press as any layout gives it: keyChar is what the layout prints on the
// key (lower case), text what the press typed (0: nothing), as a host reports.
void ScriptLayoutKey(uint64_t atMs, HostKey key, uint32_t keyChar, uint32_t text,
                     uint8_t modifiers = 0);
// One Unicode character typed by no one key (an input method, a compose
// sequence), with modifiers held.
void ScriptText(uint64_t atMs, uint32_t codePoint, uint8_t modifiers = 0);
// A character as a PC keyboard with the US layout makes it: '\r', 27, 8 and 9
// as Enter, Esc, Backspace and Tab; the other codes 1 to 26 as Ctrl+letter;
// printable ASCII by its key (with Shift where the US layout needs it); any
// other code typed as text, a code above 127 being the Latin-1 character of
// that number.
void ScriptKey(uint64_t atMs, char code);
// Each character of text as ScriptKey, all at atMs, in order.
void ScriptType(uint64_t atMs, const std::string& text);
// Ctrl with the Pause (Break) key.
void ScriptCtrlBreak(uint64_t atMs);
// Drive (0 = A:) now stands for the directory path; an empty path unmaps it.
void ScriptMapDrive(uint64_t atMs, int drive, const std::string& path);
// The window closed, or a signal: the program ends with exitCode.
void ScriptEnd(uint64_t atMs, int exitCode);
// Runs action at atMs (see Callbacks above).
void ScriptCall(uint64_t atMs, std::function<void()> action);
// At atMs: move to (x, y) and press mask; at atMs + kScriptClickHoldMs: release.
void ScriptClick(uint64_t atMs, int x, int y, uint16_t mask = 1);
// At atMs: move to (x, y), press mask and release, all at the same time, as a
// touchpad tap reaches the host.
void ScriptTap(uint64_t atMs, int x, int y, uint16_t mask = 1);
// The time of the latest event scheduled since ScriptReset (0 for none): for scripts
// written as steps, ScriptClick(ScriptLastTime() + 500, ...).
uint64_t ScriptLastTime();

// HostOpenDisplay fails from now on (no display), or with false succeeds
// again.
void ScriptFailDisplay(bool fail = true);
// From now on every console write fails (true) and leaves nothing in the log,
// as a write to a full disk or a closed output does; false: writes work again.
void ScriptFailConsole(bool fails);

// ---- What the run left behind.

struct ScriptFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;    // width * height palette numbers, row by row
    std::vector<uint32_t> palette;  // 0xRRGGBB
    uint8_t At(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};
// The last frame passed to HostShowFrame (empty before the first).
const ScriptFrame& ScriptLastFrame();
int ScriptFramesShown();

// Whether the display is open (graphics shown) or closed (text mode).
bool ScriptDisplayOpen();

// Whether the display was last asked to open full screen.
bool ScriptOpenFullScreen();

struct ScriptTone {
    uint64_t atMs;
    double hz;  // 0: tone off
};
const std::vector<ScriptTone>& ScriptTones();

// Everything written to the console, line ends as "\n".
const std::string& ScriptConsole();

// Every text drawn on the display, in order, as the host was told of it.
struct ShownText {
    int x = 0;
    int y = 0;
    std::string text;
};
const std::vector<ShownText>& ScriptTextsShown();

// Whether the host has answered a wait with kScriptEndedExitCode.
bool ScriptUsedUp();
// Events (callbacks included) not handed out yet.
size_t ScriptEventsLeft();
