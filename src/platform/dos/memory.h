// The emulated machine's conventional memory as the DOS layer sees it: the
// fixed places it keeps (the disk transfer area) and byte copies between native
// buffers and far addresses that wrap at 1 MiB as real-mode addressing does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Far pointers (DS:DX, DS:SI, ES:BX) point into the emulated machine's
// conventional memory; ProgramDataArea gives the program a place there for
// the strings and buffers it hands to DOS.
struct FarAddress {
    uint16_t segment = 0;
    uint16_t offset = 0;
};
constexpr uint16_t kProgramDataSize = 1024;
FarAddress ProgramDataArea();
// The byte at a far address (real-mode addressing, wrapping at 1 MiB).
uint8_t* FarPointer(uint16_t segment, uint16_t offset);

// The default disk transfer area: offset 80h of the program segment prefix.
FarAddress DiskTransferArea();

// Copies count bytes to or from conventional memory, wrapping at 1 MiB.
void CopyToFar(FarAddress to, const void* from, size_t count);
void CopyFromFar(void* to, FarAddress from, size_t count);

// Reads a NUL-terminated string of at most maxLength characters. Returns
// false (and leaves text unspecified) when no NUL comes within the limit.
bool ReadAsciz(FarAddress from, size_t maxLength, std::string& text);

// Zeroes the whole of conventional memory: a fresh machine.
void ClearConventionalMemory();
