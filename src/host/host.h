// The host: where the emulated machine meets the world. One fixed list of
// functions, with three implementations picked at link time: sdl (a real
// window, input, audio), web (a canvas in a web page, for the emscripten
// build) and script (tests: a virtual clock and scripted events).
//
// The host knows nothing of the program or of the emulated machine above it;
// everything it needs comes in through these calls. Error numbers and what
// the program makes of an event are the platform's business: a host says yes
// or no, and reports what happened.
//
// What a host may assume about the calls:
// - They come from one thread, one at a time, and never from inside another
//   host call. The platform never ends the program from inside a host call:
//   the end (an exception in the platform) comes after the call returned.
// - The display is opened and closed any number of times in one run, and an
//   open that fails leaves it closed. HostShowFrame comes only while the
//   display is open, with the size it was opened with. HostFlushDisplay may
//   come at any time, and does nothing while the display is closed.
// - HostNextEvent, HostMilliseconds, the speaker and the console are used at
//   any time, with the display open or closed (a key read in text mode waits
//   on HostNextEvent).
// - The program busy-polls: HostNextEvent(event, 0) comes very often, and a
//   poll that found nothing is followed by a short wait, so the host need not
//   slow the polls down itself.
//
// What a host owes in return is written at each call: above all the wait
// (HostNextEvent), the end request (HostEventKind::EndRequested) and the
// directories it maps as drives (HostEventKind::DriveMapped).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

// Opens the display for a framebuffer of width x height. Returns false when
// there is none to open (no window system, no page); the display is then
// closed, and the platform reports it as the graphics library does.
bool HostOpenDisplay(int width, int height);
void HostCloseDisplay();

// Shows a frame: width * height palette numbers, and the palette as
// 0xRRGGBB values; the host copies what it needs before returning. It may
// hold the frame back for up to one display frame (a newer frame replaces a
// held one); HostFlushDisplay shows whatever is held back, at once. The
// platform flushes before the waits the program makes (a delay, a key read,
// an idle poll), and a held frame must also come out during any wait (see
// HostNextEvent).
void HostShowFrame(const uint8_t* pixels, int width, int height, const uint32_t* palette,
                   int colors);
void HostFlushDisplay();

// A key of the PC keyboard, by where it sits: the same key whatever the
// layout prints on it (a German keyboard's Z key is KeyY). What the layout
// makes of it comes with the key event as text and as the key's own
// character (HostEvent). The names are those of the keys' positions in the
// UI Events `code` list (kHostKeyCodes), which browsers report.
enum class HostKey : uint8_t {
    None,
    KeyA,
    KeyB,
    KeyC,
    KeyD,
    KeyE,
    KeyF,
    KeyG,
    KeyH,
    KeyI,
    KeyJ,
    KeyK,
    KeyL,
    KeyM,
    KeyN,
    KeyO,
    KeyP,
    KeyQ,
    KeyR,
    KeyS,
    KeyT,
    KeyU,
    KeyV,
    KeyW,
    KeyX,
    KeyY,
    KeyZ,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Minus,
    Equal,
    BracketLeft,
    BracketRight,
    Backslash,
    Semicolon,
    Quote,
    Backquote,
    Comma,
    Period,
    Slash,
    IntlBackslash,
    Space,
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
    Numpad0,
    Numpad1,
    Numpad2,
    Numpad3,
    Numpad4,
    Numpad5,
    Numpad6,
    Numpad7,
    Numpad8,
    Numpad9,
    NumpadDecimal,
    NumpadEnter,
    NumpadAdd,
    NumpadSubtract,
    NumpadMultiply,
    NumpadDivide,
    Pause,
    ScrollLock,
};

// The UI Events `code` of each HostKey, in the enumeration's order ("" for
// None).
inline constexpr const char* kHostKeyCodes[] = {
    "",
    "KeyA",
    "KeyB",
    "KeyC",
    "KeyD",
    "KeyE",
    "KeyF",
    "KeyG",
    "KeyH",
    "KeyI",
    "KeyJ",
    "KeyK",
    "KeyL",
    "KeyM",
    "KeyN",
    "KeyO",
    "KeyP",
    "KeyQ",
    "KeyR",
    "KeyS",
    "KeyT",
    "KeyU",
    "KeyV",
    "KeyW",
    "KeyX",
    "KeyY",
    "KeyZ",
    "Digit0",
    "Digit1",
    "Digit2",
    "Digit3",
    "Digit4",
    "Digit5",
    "Digit6",
    "Digit7",
    "Digit8",
    "Digit9",
    "Minus",
    "Equal",
    "BracketLeft",
    "BracketRight",
    "Backslash",
    "Semicolon",
    "Quote",
    "Backquote",
    "Comma",
    "Period",
    "Slash",
    "IntlBackslash",
    "Space",
    "Enter",
    "Escape",
    "Backspace",
    "Tab",
    "ArrowUp",
    "ArrowDown",
    "ArrowLeft",
    "ArrowRight",
    "Home",
    "End",
    "PageUp",
    "PageDown",
    "Insert",
    "Delete",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "Numpad0",
    "Numpad1",
    "Numpad2",
    "Numpad3",
    "Numpad4",
    "Numpad5",
    "Numpad6",
    "Numpad7",
    "Numpad8",
    "Numpad9",
    "NumpadDecimal",
    "NumpadEnter",
    "NumpadAdd",
    "NumpadSubtract",
    "NumpadMultiply",
    "NumpadDivide",
    "Pause",
    "ScrollLock",
};
static_assert(std::size(kHostKeyCodes) == static_cast<size_t>(HostKey::ScrollLock) + 1);

// Modifier bits held at a key event, as they were when the key went down.
// AltGr is its own bit where the host can tell it apart (the browser's
// AltGraph, SDL's mode key); some hosts report it as (right) Alt, or as
// Ctrl+Alt, and the keyboard then goes by the text the key typed.
constexpr uint8_t kHostShift = 1;
constexpr uint8_t kHostCtrl = 2;
constexpr uint8_t kHostAlt = 4;
constexpr uint8_t kHostAltGr = 8;

enum class HostEventKind : uint8_t {
    None,
    PointerMoved,    // x, y in framebuffer pixels
    ButtonsChanged,  // buttons: bit 0 left, bit 1 right, bit 2 middle
    KeyPressed,      // key, keyChar, codePoint (the text typed), modifiers
    DriveMapped,     // drive (0: A:) now stands for the native directory path; empty: unmapped
    EndRequested,    // window closed or signal: exitCode says which
};

// One thing that happened. Made with the constructor of its kind, which sets
// the fields that kind uses and leaves the others at their defaults.
struct HostEvent {
    HostEventKind kind = HostEventKind::None;
    int x = 0;
    int y = 0;
    uint16_t buttons = 0;
    // A key press (and each repeat of a held key): the key's position (None
    // for text that came from no one key, such as an input method's); the
    // character the layout prints on the key, lower case, as typed without
    // Shift (0 where the host does not know it: a keypress on the page); the
    // one Unicode character the press typed, composed characters included
    // (0 when it typed none: a dead key, Ctrl+letter); and the modifiers.
    HostKey key = HostKey::None;
    uint32_t keyChar = 0;
    uint32_t codePoint = 0;
    uint8_t modifiers = 0;
    int drive = 0;
    std::string path;
    int exitCode = 0;

    static HostEvent PointerMoved(int x, int y) {
        HostEvent e;
        e.kind = HostEventKind::PointerMoved;
        e.x = x;
        e.y = y;
        return e;
    }
    static HostEvent ButtonsChanged(uint16_t buttons) {
        HostEvent e;
        e.kind = HostEventKind::ButtonsChanged;
        e.buttons = buttons;
        return e;
    }
    // A key press: the key, what the layout prints on it, the text it typed.
    static HostEvent KeyPressed(HostKey key, uint32_t keyChar, uint32_t codePoint,
                                uint8_t modifiers) {
        HostEvent e;
        e.kind = HostEventKind::KeyPressed;
        e.key = key;
        e.keyChar = keyChar;
        e.codePoint = codePoint;
        e.modifiers = modifiers;
        return e;
    }
    // Text that came from no one key (an input method's, a later character
    // of a key's text).
    static HostEvent TextTyped(uint32_t codePoint, uint8_t modifiers = 0) {
        return KeyPressed(HostKey::None, 0, codePoint, modifiers);
    }
    static HostEvent DriveMapped(int drive, std::string path) {
        HostEvent e;
        e.kind = HostEventKind::DriveMapped;
        e.drive = drive;
        e.path = std::move(path);
        return e;
    }
    static HostEvent EndRequested(int exitCode) {
        HostEvent e;
        e.kind = HostEventKind::EndRequested;
        e.exitCode = exitCode;
        return e;
    }
};

// Takes the next event. Waits up to timeoutMs for one (0: does not wait).
// Returns false when none came. (host/event_queue.h is the queue and the wait
// that every host builds this from.)
//
// A wait must:
// - end at once when an event comes, and give it;
// - keep presenting: a frame that was held back is shown when its display
//   frame is due, not when the wait ends;
// - notice a termination request (a signal, the window or page closing)
//   promptly, within a small fraction of a second, however long timeoutMs
//   is: the key read asks for an hour at a time. The request is given as an
//   EndRequested event. A wait may also return false before timeoutMs has
//   passed; the platform then waits again for what is left.
//
// Events come in the order they happened, each one once. ButtonsChanged
// gives the whole state after each change, and every change is reported:
// a quick click is a press and a release even when both happened between
// two calls. Pointer positions are framebuffer pixels; a pointer outside the
// picture is given at the nearest edge (picture.h). A key held down repeats
// as further KeyPressed events; text of several characters from one key
// comes as one event per character, the later ones with key None.
//
// An end request ends the program: the platform ends it with exitCode
// (window or page closed: 0; SIGINT: 255, as Ctrl-Break; SIGTERM: 143; a
// host with a reason of its own picks a code of its own). On its way out
// the program may still close the display and write to the console, so the
// host keeps working until the program has ended.
//
// A drive map hands the program a native directory (an absolute path) as a
// DOS drive. The DOS layer reads it with the POSIX calls and nothing else:
// open(O_DIRECTORY) or opendir on a directory's path, readdir to list it (the
// entry's type, or fstatat on the listed name where the type is a link or
// unknown, tells folders from files), and stat on the path, whose device,
// inode and status-change time say whether a listing it kept still holds. It
// goes down into sub-folders by their paths. So a mapped path must answer
// those calls, as any POSIX file system does, for as long as it stays mapped,
// whatever stands behind it (the real file system, or a host's in-memory one).
bool HostNextEvent(HostEvent& event, int timeoutMs);

// Milliseconds since an arbitrary start (virtual in the script host); never
// goes back.
uint64_t HostMilliseconds();

// The speaker: a square wave at hz, or silence.
void HostToneOn(double hz);
void HostToneOff();

// Console output (stdout, or the script host's log). False when the text
// could not be written whole (a full disk, a closed output, a reader that has
// gone); the host then gives up on that text, and tries afresh with the next.
// A host never lets a failed write end the process (no SIGPIPE).
bool HostConsoleWrite(const std::string& text);

// Text the program has just drawn on the display, its top-left corner at
// (x, y) in framebuffer pixels, in the machine's character set (code page
// 437). A host that can say in words what the picture shows (the web page,
// to screen readers) passes it on; the others ignore it or keep it.
void HostTextShown(int x, int y, const std::string& text);

// The program has ended with exitCode. True when the host has been asked
// for a fresh run in the same process (the web page's "Run again");
// false where the process just ends (the window, the tests).
bool HostRunAgain(int exitCode);

// The display opens full screen from now on (the machine's --fullscreen), or
// as a window (the default). Hosts whose display has no such choice (the web
// page, the script host) only keep the wish.
void HostSetOpenFullScreen(bool fullScreen);
