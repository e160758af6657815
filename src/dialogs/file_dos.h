// The DOS services the file selector uses, each one INT 21h call through a
// register record: the disk transfer area and the directory search (2Fh, 4Eh,
// 4Fh), the current drive (19h, 0Eh) and the current directory (3Bh, 47h).
//
// Strings go to DOS as ASCIZ in the program's data area, and the current
// directory comes back in a 64-byte buffer there; the selector never sets a
// disk transfer area of its own and reads whatever one DOS reports.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/interrupts.h"

// The search attribute of a directory scan; 0 asks for plain files.
constexpr uint16_t kDirectoryAttribute = 16;
// The size of the buffer that function 47h fills.
constexpr uint16_t kDirectoryBufferSize = 64;

// Function 2Fh: where the find calls leave each entry's data.
FarAddress DosTransferArea();
// The byte at offset bytes past a far address; far addresses wrap, so
// memory is read a byte at a time.
uint8_t FarByte(FarAddress address, uint16_t offset);
// The texts handed to DOS (a pattern, a path) are short strings: a longer
// one than 255 characters is run-time error 201.
// Functions 4Eh and 4Fh: true when an entry was found (AL = 0).
bool DosFindFirst(const std::string& pattern, uint16_t attribute);
bool DosFindNext();

// Function 19h: the current drive, 0 = A.
int16_t DosCurrentDrive();
// Function 0Eh: selects the drive (0 = A) and answers the number of logical
// drives. DOS quietly keeps its current drive when it does not accept one.
int16_t DosSelectDrive(int16_t drive);
// Function 3Bh. The path ends at its first NUL; a failed change is not
// reported, the directory simply stays.
void DosChangeDirectory(const std::string& path);
using DirectoryBuffer = std::array<uint8_t, kDirectoryBufferSize>;
// Function 47h for drive (1 = A), through the buffer in the program's data
// area. False when DOS reports an error (carry set).
bool DosCurrentDirectory(int16_t drive, DirectoryBuffer& text);
