// The BIOS keyboard buffer. The program reads keys one code at a time; an
// extended key arrives as a 0 and then its scan code, which the next read gives.
//
// Relies on: nothing.
#include "platform/bios/key_buffer.h"

#include <cstddef>
#include <deque>

namespace {

// The BIOS buffer held 15 keys and beeped at the 16th; ours is roomier, but a
// key beyond it is dropped just the same, so a stuck key cannot grow it without
// bound.
constexpr size_t kKeyBufferCapacity = 256;

struct KeyBufferState {
    std::deque<uint8_t> codes;
    bool ctrlBreak = false;
};

KeyBufferState state;

}  // namespace

void KeyBufferPutChar(uint8_t code) {
    if (state.codes.size() + 1 > kKeyBufferCapacity) return;
    state.codes.push_back(code);
}

void KeyBufferPutExtended(uint8_t scanCode) {
    if (state.codes.size() + 2 > kKeyBufferCapacity) return;
    state.codes.push_back(0);
    state.codes.push_back(scanCode);
}

bool KeyBufferEmpty() {
    return state.codes.empty();
}

uint8_t KeyBufferTake() {
    const uint8_t code = state.codes.front();
    state.codes.pop_front();
    return code;
}

void KeyBufferBreak() {
    state.ctrlBreak = true;
}

bool KeyBufferBreakPending() {
    return state.ctrlBreak;
}

bool KeyBufferTakeBreak() {
    const bool pending = state.ctrlBreak;
    state.ctrlBreak = false;
    return pending;
}

void ResetKeyBuffer() {
    state = KeyBufferState{};
}
