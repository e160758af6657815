// The emulated BIOS keyboard: turns the keys and text a host reports into what
// a PC's BIOS gives the program. Code page 437 characters, extended keys as 0
// and a scan code, Ctrl+letter control codes, AltGr typing and Ctrl-Break.
#pragma once

#include <cstdint>

#include "host/host.h"

enum class BiosKeyKind : uint8_t {
    None,       // the event gives nothing (a character code page 437 lacks, a bare modifier)
    Character,  // code: a code page 437 character or control code
    Extended,   // code: the scan code, read after a 0
    CtrlBreak,
};

struct BiosKey {
    BiosKeyKind kind = BiosKeyKind::None;
    uint8_t code = 0;
};

// What the BIOS gives for a KeyPressed or TextTyped event (None for any other).
BiosKey KeyboardTranslate(const HostEvent& event);
