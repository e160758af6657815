// INT 21h: the DOS functions the program calls, over the native file system.
//
// Registers in, registers out, as DOS does it: a failure sets the carry flag
// (bit 0 of the flags) and puts the error code in AX; success clears the
// carry. The drives, listings, names and searches live in the dos_* modules
// beside this one. Nothing here creates, writes, renames or deletes anything
// in the native file system.
//
// The process's allocator running dry inside a call (a directory of a hundred
// thousand names under a memory limit) fails that call with DOS's own
// "insufficient memory" (8): a search then finds nothing, and the program goes
// on. What the call had built is given back as the exception unwinds.
//
// When the program issues a DOS call before any drive map was configured, the
// default map (C: the file system's root, current directory the working directory)
// comes into force.
#include "platform/dos/dos.h"

#include <algorithm>
#include <new>
#include <string>

#include "platform/dos/drives.h"
#include "platform/dos/find.h"
#include "platform/dos/listing.h"
#include "platform/dos/memory.h"

namespace {

constexpr uint16_t kCarryFlag = 0x0001;
constexpr uint16_t kInvalidFunction = 1;
constexpr uint16_t kInsufficientMemory = 8;
constexpr uint16_t kInvalidDrive = 15;
constexpr size_t kMaxPathText = 127;
constexpr size_t kDirectoryBufferSize = 64;

void Succeed(Registers& regs) {
    regs.flags &= static_cast<uint16_t>(~kCarryFlag);
}

void Fail(Registers& regs, uint16_t error) {
    regs.ax = error;
    regs.flags |= kCarryFlag;
}

void SetAl(Registers& regs, uint8_t value) {
    regs.ax = static_cast<uint16_t>((regs.ax & 0xFF00) | value);
}

void SelectDisk(Registers& regs) {
    SelectDrive(LowByte(regs.dx));
    SetAl(regs, static_cast<uint8_t>(LogicalDriveCount()));
}

void GetCurrentDisk(Registers& regs) {
    SetAl(regs, static_cast<uint8_t>(CurrentDriveNumber()));
}

void GetTransferArea(Registers& regs) {
    FarAddress dta = DiskTransferArea();
    regs.es = dta.segment;
    regs.bx = dta.offset;
}

void ChangeCurrentDirectory(Registers& regs) {
    std::string path;
    if (!ReadAsciz({regs.ds, regs.dx}, kMaxPathText, path) || !ChangeDirectory(path)) {
        Fail(regs, kDosPathNotFound);
        return;
    }
    Succeed(regs);
}

void GetCurrentDirectory(Registers& regs) {
    int drive = LowByte(regs.dx) == 0 ? CurrentDriveNumber() : LowByte(regs.dx) - 1;
    if (!IsDriveMapped(drive)) {
        Fail(regs, kInvalidDrive);
        return;
    }
    std::string text = DosCurrentDirectoryText(drive);
    text.resize(std::min(text.size(), kDirectoryBufferSize - 1));
    CopyToFar({regs.ds, regs.si}, text.c_str(), text.size() + 1);
    Succeed(regs);
}

void Finish(Registers& regs, uint16_t error) {
    if (error != 0) {
        Fail(regs, error);
        return;
    }
    regs.ax = 0;
    Succeed(regs);
}

void FindFirstEntry(Registers& regs) {
    std::string pattern;
    if (!ReadAsciz({regs.ds, regs.dx}, kMaxPathText, pattern)) {
        Fail(regs, kDosPathNotFound);
        return;
    }
    Finish(regs, FindFirst(pattern, LowByte(regs.cx), DiskTransferArea()));
}

void FindNextEntry(Registers& regs) {
    Finish(regs, FindNext(DiskTransferArea()));
}

void Dispatch(Registers& regs) {
    EnsureDrivesConfigured();
    switch (HighByte(regs.ax)) {
        case 0x0E:
            SelectDisk(regs);
            break;
        case 0x19:
            GetCurrentDisk(regs);
            break;
        case 0x2F:
            GetTransferArea(regs);
            break;
        case 0x3B:
            ChangeCurrentDirectory(regs);
            break;
        case 0x47:
            GetCurrentDirectory(regs);
            break;
        case 0x4E:
            FindFirstEntry(regs);
            break;
        case 0x4F:
            FindNextEntry(regs);
            break;
        default:
            Fail(regs, kInvalidFunction);
            break;
    }
}

}  // namespace

void DosInterrupt(Registers& regs) {
    try {
        Dispatch(regs);
    } catch (const std::bad_alloc&) {
        Fail(regs, kInsufficientMemory);
    }
}

void ResetDos() {
    ForgetSearches();
    ResetDrives();
    ClearConventionalMemory();
}
