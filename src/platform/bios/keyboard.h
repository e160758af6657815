// The emulated BIOS keyboard: turns a key the host reports (where it sits,
// what the layout made of it, the modifiers held) into what a PC's BIOS gave
// the program: a code page 437 character, or 0 and a scan code for the keys
// and combinations that have no character (the grey keys, F1-F12, Alt with a
// letter or digit, Shift+Tab, Ctrl with the cursor keys), the Ctrl+letter
// control codes, and Ctrl-Break.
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

// What the BIOS gives for a KeyPressed event (None for any other).
BiosKey KeyboardTranslate(const HostEvent& event);

// The code page 437 character for a Unicode character, or for one the code
// page lacks a near one (a Latin letter without its mark); 0 for none.
uint8_t CodePage437(uint32_t unicode);
