// The script host: every function of the host interface, driven by a virtual
// clock and a list of timed events instead of a window, for the tests. See
// script_host.h for how a test uses it.
//
// The script is a list kept in time order (equal times in the order added).
// An entry is taken off the list before it is acted on, so a callback may add
// entries, even ones already due.
//
// Relies on the host's event queue and wait, and the standard library.
#include "host/script/script_host.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "host/event_queue.h"

namespace {

struct ScriptEntry {
    uint64_t atMs = 0;
    HostEvent event;
    std::function<void()> action;  // set for a callback entry
};

struct ScriptHostState {
    uint64_t now = 0;
    std::deque<ScriptEntry> script;
    uint64_t lastScheduled = 0;
    bool usedUp = false;

    bool displayFails = false;
    bool displayOpen = false;
    bool openFullScreen = false;
    ScriptFrame lastFrame;
    int framesShown = 0;

    std::vector<ScriptTone> tones;
    std::string console;
    bool consoleFails = false;
    std::vector<ShownText> textsShown;
};

ScriptHostState state;

void Schedule(ScriptEntry entry) {
    state.lastScheduled = std::max(state.lastScheduled, entry.atMs);
    auto later =
        std::upper_bound(state.script.begin(), state.script.end(), entry.atMs,
                         [](uint64_t atMs, const ScriptEntry& other) { return atMs < other.atMs; });
    state.script.insert(later, std::move(entry));
}

HostKey NamedKey(uint8_t code) {
    switch (code) {
        case 13:
            return HostKey::Enter;
        case 27:
            return HostKey::Escape;
        case 8:
            return HostKey::Backspace;
        case 9:
            return HostKey::Tab;
        default:
            return HostKey::None;
    }
}

// The US layout's typing keys other than the letters: the character on the key
// and the one Shift gives.
struct UsKey {
    HostKey key;
    char plain;
    char shifted;
};
// clang-format off
constexpr UsKey kUsKeys[] = {
    {HostKey::Digit1, '1', '!'}, {HostKey::Digit2, '2', '@'}, {HostKey::Digit3, '3', '#'},
    {HostKey::Digit4, '4', '$'}, {HostKey::Digit5, '5', '%'}, {HostKey::Digit6, '6', '^'},
    {HostKey::Digit7, '7', '&'}, {HostKey::Digit8, '8', '*'}, {HostKey::Digit9, '9', '('},
    {HostKey::Digit0, '0', ')'}, {HostKey::Minus, '-', '_'},  {HostKey::Equal, '=', '+'},
    {HostKey::BracketLeft, '[', '{'}, {HostKey::BracketRight, ']', '}'},
    {HostKey::Backslash, '\\', '|'}, {HostKey::Semicolon, ';', ':'}, {HostKey::Quote, '\'', '"'},
    {HostKey::Backquote, '`', '~'}, {HostKey::Comma, ',', '<'}, {HostKey::Period, '.', '>'},
    {HostKey::Slash, '/', '?'}, {HostKey::Space, ' ', ' '},
};
// clang-format on

// The US key's character (lower case) and its shifted one, for key.
void UsCharacters(HostKey key, uint32_t& plain, uint32_t& shifted) {
    plain = 0;
    shifted = 0;
    if (key >= HostKey::KeyA && key <= HostKey::KeyZ) {
        const auto index = static_cast<uint32_t>(key) - static_cast<uint32_t>(HostKey::KeyA);
        plain = 'a' + index;
        shifted = 'A' + index;
        return;
    }
    for (const UsKey& us : kUsKeys) {
        if (us.key == key) {
            plain = static_cast<uint8_t>(us.plain);
            shifted = static_cast<uint8_t>(us.shifted);
        }
    }
}

// The US key that types c, and whether it needs Shift; None for no key.
HostKey UsKeyFor(char c, bool& shift) {
    shift = false;
    if (c >= 'a' && c <= 'z')
        return static_cast<HostKey>(static_cast<int>(HostKey::KeyA) + c - 'a');
    if (c >= 'A' && c <= 'Z') {
        shift = true;
        return static_cast<HostKey>(static_cast<int>(HostKey::KeyA) + c - 'A');
    }
    for (const UsKey& us : kUsKeys) {
        if (us.plain == c) return us.key;
        if (us.shifted == c) {
            shift = true;
            return us.key;
        }
    }
    return HostKey::None;
}

bool NextIsDue() {
    return !state.script.empty() && state.script.front().atMs <= state.now;
}

ScriptEntry TakeNext() {
    ScriptEntry entry = std::move(state.script.front());
    state.script.pop_front();
    return entry;
}

// Takes in the next entry that is due, running the callbacks on the way,
// until an event is queued or nothing more is due. One event at a time: a
// callback due after it runs only once the program has taken it.
void TakeIn() {
    while (NextIsDue()) {
        ScriptEntry entry = TakeNext();
        if (!entry.action) {
            QueueHostEvent(std::move(entry.event));
            return;
        }
        entry.action();
    }
}

// The virtual clock jumps to the next entry, or by ms, whichever is first.
// A script used up answers the wait with its end request.
void Sleep(int ms) {
    if (state.script.empty()) {
        state.usedUp = true;
        QueueHostEvent(HostEvent::EndRequested(kScriptEndedExitCode));
        return;
    }
    state.now = std::min(state.now + static_cast<uint64_t>(ms), state.script.front().atMs);
}

}  // namespace

// ---- Building the script

void ScriptReset() {
    state = ScriptHostState{};
    DropHostEvents();
}

void ScriptEvent(uint64_t atMs, const HostEvent& event) {
    Schedule(ScriptEntry{atMs, event, {}});
}

void ScriptMove(uint64_t atMs, int x, int y) {
    ScriptEvent(atMs, HostEvent::PointerMoved(x, y));
}

void ScriptButtons(uint64_t atMs, uint16_t mask) {
    ScriptEvent(atMs, HostEvent::ButtonsChanged(mask));
}

void ScriptLayoutKey(uint64_t atMs, HostKey key, uint32_t keyChar, uint32_t text,
                     uint8_t modifiers) {
    ScriptEvent(atMs, HostEvent::KeyPressed(key, keyChar, text, modifiers));
}

void ScriptKeyPress(uint64_t atMs, HostKey key, uint8_t modifiers) {
    uint32_t plain = 0;
    uint32_t shifted = 0;
    UsCharacters(key, plain, shifted);
    uint32_t text = (modifiers & kHostShift) != 0 ? shifted : plain;
    if ((modifiers & kHostCtrl) != 0) text = 0;
    ScriptLayoutKey(atMs, key, plain, text, modifiers);
}

void ScriptText(uint64_t atMs, uint32_t codePoint, uint8_t modifiers) {
    ScriptEvent(atMs, HostEvent::TextTyped(codePoint, modifiers));
}

void ScriptKey(uint64_t atMs, char code) {
    const auto byte = static_cast<uint8_t>(code);
    bool shift = false;
    if (const HostKey named = NamedKey(byte); named != HostKey::None) {
        ScriptKeyPress(atMs, named);
    } else if (byte >= 1 && byte <= 26) {
        ScriptKeyPress(atMs, static_cast<HostKey>(static_cast<int>(HostKey::KeyA) + byte - 1),
                       kHostCtrl);
    } else if (const HostKey key = UsKeyFor(code, shift); key != HostKey::None && byte < 0x80) {
        ScriptKeyPress(atMs, key, shift ? kHostShift : 0);
    } else {
        ScriptText(atMs, byte);
    }
}

void ScriptType(uint64_t atMs, const std::string& text) {
    for (char c : text) ScriptKey(atMs, c);
}

void ScriptCtrlBreak(uint64_t atMs) {
    ScriptKeyPress(atMs, HostKey::Pause, kHostCtrl);
}

void ScriptMapDrive(uint64_t atMs, int drive, const std::string& path) {
    ScriptEvent(atMs, HostEvent::DriveMapped(drive, path));
}

void ScriptEnd(uint64_t atMs, int exitCode) {
    ScriptEvent(atMs, HostEvent::EndRequested(exitCode));
}

void ScriptCall(uint64_t atMs, std::function<void()> action) {
    Schedule(ScriptEntry{atMs, HostEvent{}, std::move(action)});
}

void ScriptClick(uint64_t atMs, int x, int y, uint16_t mask) {
    ScriptMove(atMs, x, y);
    ScriptButtons(atMs, mask);
    ScriptButtons(atMs + kScriptClickHoldMs, 0);
}

void ScriptTap(uint64_t atMs, int x, int y, uint16_t mask) {
    ScriptMove(atMs, x, y);
    ScriptButtons(atMs, mask);
    ScriptButtons(atMs, 0);
}

uint64_t ScriptLastTime() {
    return state.lastScheduled;
}

void ScriptFailDisplay(bool fail) {
    state.displayFails = fail;
}

void ScriptFailConsole(bool fails) {
    state.consoleFails = fails;
}

// ---- What the run left behind

const ScriptFrame& ScriptLastFrame() {
    return state.lastFrame;
}

int ScriptFramesShown() {
    return state.framesShown;
}

bool ScriptDisplayOpen() {
    return state.displayOpen;
}

bool ScriptOpenFullScreen() {
    return state.openFullScreen;
}

const std::vector<ScriptTone>& ScriptTones() {
    return state.tones;
}

const std::string& ScriptConsole() {
    return state.console;
}

const std::vector<ShownText>& ScriptTextsShown() {
    return state.textsShown;
}

bool ScriptUsedUp() {
    return state.usedUp;
}

size_t ScriptEventsLeft() {
    return state.script.size();
}

// ---- The host interface

bool HostOpenDisplay(int /*width*/, int /*height*/) {
    if (state.displayFails) return false;
    state.displayOpen = true;
    return true;
}

void HostCloseDisplay() {
    state.displayOpen = false;
}

void HostShowFrame(const uint8_t* pixels, int width, int height, const uint32_t* palette,
                   int colors) {
    ScriptFrame& frame = state.lastFrame;
    frame.width = width;
    frame.height = height;
    frame.pixels.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
    frame.palette.assign(palette, palette + colors);
    ++state.framesShown;
}

void HostFlushDisplay() {}

bool HostNextEvent(HostEvent& event, int timeoutMs) {
    constexpr HostEventSource kSource{TakeIn, nullptr, Sleep};
    return WaitForHostEvent(event, timeoutMs, kSource);
}

uint64_t HostMilliseconds() {
    return state.now;
}

void HostToneOn(double hz) {
    state.tones.push_back(ScriptTone{state.now, hz});
}

void HostToneOff() {
    state.tones.push_back(ScriptTone{state.now, 0.0});
}

bool HostConsoleWrite(const std::string& text) {
    if (state.consoleFails) return false;
    state.console += text;
    return true;
}

void HostTextShown(int x, int y, const std::string& text) {
    state.textsShown.push_back(ShownText{x, y, text});
}

bool HostRunAgain(int) {
    return false;
}

void HostSetOpenFullScreen(bool fullScreen) {
    state.openFullScreen = fullScreen;
}
