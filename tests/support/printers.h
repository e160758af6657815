// How failing checks print the host's and the keyboard's enumerations: by
// name, not as the bytes of an unknown object.
#pragma once

#include <cstddef>
#include <iterator>
#include <ostream>

#include "host/host.h"
#include "platform/bios/keyboard.h"

inline void PrintTo(HostEventKind kind, std::ostream* out) {
    constexpr const char* kNames[] = {"None",      "PointerMoved", "ButtonsChanged", "KeyPressed",
                                      "TextTyped", "DriveMapped",  "EndRequested"};
    const auto index = static_cast<size_t>(kind);
    if (index < std::size(kNames)) {
        *out << kNames[index];
    } else {
        *out << "HostEventKind " << index;
    }
}

inline void PrintTo(HostKey key, std::ostream* out) {
    constexpr const char* kNames[] = {
        "None",  "Enter", "Escape", "Backspace", "Tab",      "Up",     "Down",   "Left",
        "Right", "Home",  "End",    "PageUp",    "PageDown", "Insert", "Delete", "F1",
        "F2",    "F3",    "F4",     "F5",        "F6",       "F7",     "F8",     "F9",
        "F10",   "F11",   "F12",    "Break",     "Letter"};
    const auto index = static_cast<size_t>(key);
    if (index < std::size(kNames)) {
        *out << kNames[index];
    } else {
        *out << "HostKey " << index;
    }
}

inline void PrintTo(BiosKeyKind kind, std::ostream* out) {
    constexpr const char* kNames[] = {"None", "Character", "Extended", "CtrlBreak"};
    const auto index = static_cast<size_t>(kind);
    if (index < std::size(kNames)) {
        *out << kNames[index];
    } else {
        *out << "BiosKeyKind " << index;
    }
}
