// Functions 4Eh and 4Fh: finding directory entries by DOS pattern, with the
// search carried from call to call in the disk transfer area.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/dos/memory.h"

// DOS error codes the find functions give (0 = found).
constexpr uint16_t kDosFileNotFound = 2;
constexpr uint16_t kDosPathNotFound = 3;
constexpr uint16_t kDosNoMoreFiles = 18;

// Starts a search for pattern (which may begin with a drive and a path) with
// the search attributes, leaving the first entry's find data at dta.
uint16_t FindFirst(std::string_view pattern, uint8_t attributes, FarAddress dta);
// Continues the search whose state the find data at dta holds.
uint16_t FindNext(FarAddress dta);

void ForgetSearches();
