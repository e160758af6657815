// How failing checks print the host's and the keyboard's enumerations: by
// name, not as the bytes of an unknown object.
#pragma once

#include <cstddef>
#include <iterator>
#include <ostream>

#include "host/host.h"
#include "platform/bios/keyboard.h"

inline void PrintTo(HostEventKind kind, std::ostream* out) {
    constexpr const char* kNames[] = {"None",       "PointerMoved", "ButtonsChanged",
                                      "KeyPressed", "DriveMapped",  "EndRequested"};
    const auto index = static_cast<size_t>(kind);
    if (index < std::size(kNames)) {
        *out << kNames[index];
    } else {
        *out << "HostEventKind " << index;
    }
}

inline void PrintTo(HostKey key, std::ostream* out) {
    const auto index = static_cast<size_t>(key);
    if (index == 0) {
        *out << "None";
    } else if (index < std::size(kHostKeyCodes)) {
        *out << kHostKeyCodes[index];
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
