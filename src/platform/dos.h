// DOS and BIOS services reached through software interrupts with a register
// record, as the program calls them: INT 21h for DOS, INT 33h for the mouse
// driver.
//
// Far pointers (DS:DX, DS:SI, ES:BX) point into the emulated machine's
// conventional memory; ProgramDataArea gives the program a place there for
// the strings and buffers it hands to DOS.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Registers {
    uint16_t ax = 0;
    uint16_t bx = 0;
    uint16_t cx = 0;
    uint16_t dx = 0;
    uint16_t bp = 0;
    uint16_t si = 0;
    uint16_t di = 0;
    uint16_t ds = 0;
    uint16_t es = 0;
    uint16_t flags = 0;
};

inline uint8_t HighByte(uint16_t word) {
    return static_cast<uint8_t>(word >> 8);
}
inline uint8_t LowByte(uint16_t word) {
    return static_cast<uint8_t>(word & 0xFF);
}

void Intr(uint8_t interrupt, Registers& regs);
void MsDos(Registers& regs);

// INT 21h itself: the DOS functions 0Eh, 19h, 2Fh, 3Bh, 47h, 4Eh and 4Fh.
void DosInterrupt(Registers& regs);

struct FarAddress {
    uint16_t segment = 0;
    uint16_t offset = 0;
};
constexpr uint16_t kProgramDataSize = 1024;
FarAddress ProgramDataArea();
// The byte at a far address (real-mode addressing, wrapping at 1 MiB).
uint8_t* FarPointer(uint16_t segment, uint16_t offset);

// ---- The emulated machine's side: drives and the native file system.

struct DriveMapping {
    char letter;             // 'A' to 'Z'
    std::string nativeRoot;  // the native directory that is this drive's root
    std::string startDir;    // its current directory at start, relative to nativeRoot ("" = root)
};
// Replaces the drive map, each drive starting in its startDir, and makes
// currentDrive the current drive.
void ConfigureDrives(const std::vector<DriveMapping>& drives, char currentDrive);
// The default map: C: is the file system's root, current on C: is the process's
// working directory.
void ConfigureDefaultDrives();
void ResetDos();
// Maps drive (0 = A:) onto the native directory nativeRoot while the program
// runs, its current directory back at its root; an empty nativeRoot unmaps it.
// The other drives, memory and open searches are left as they are, and the
// drive's directories are read afresh from the next search on. The configured
// map takes the change too, so a reset keeps it.
void MapDrive(int drive, const std::string& nativeRoot);

// The native path of a drive's current directory, for tests.
std::string NativeCurrentDirectory(char driveLetter);
