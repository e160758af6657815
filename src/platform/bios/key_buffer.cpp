// The BIOS keyboard buffer. A held key fills it while the program is busy;
// what does not fit is lost, so a stuck key leaves at most 15 keys behind it.
//
// Relies on: nothing.
#include "platform/bios/key_buffer.h"

#include <deque>

namespace {

struct KeyBufferState {
    std::deque<BufferedKey> keys;
    bool ctrlBreak = false;
};

KeyBufferState state;

}  // namespace

bool KeyBufferPut(BufferedKey key) {
    if (state.keys.size() >= kKeyBufferKeys) return false;
    state.keys.push_back(key);
    return true;
}

bool KeyBufferEmpty() {
    return state.keys.empty();
}

BufferedKey KeyBufferTake() {
    const BufferedKey key = state.keys.front();
    state.keys.pop_front();
    return key;
}

void KeyBufferBreak() {
    state.keys.clear();
    state.keys.push_back(BufferedKey{});
    state.ctrlBreak = true;
}

bool KeyBufferTakeBreak() {
    const bool pending = state.ctrlBreak;
    state.ctrlBreak = false;
    return pending;
}

void ResetKeyBuffer() {
    state = KeyBufferState{};
}
