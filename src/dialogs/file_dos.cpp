// The file selector's DOS calls.
#include "dialogs/file_dos.h"

#include "platform/runtime/runtime.h"

namespace {

constexpr uint16_t kCarryFlag = 0x0001;

// The directory buffer lies behind the longest path the selector can hand
// over, so the two never overlap.
constexpr uint16_t kPathBytes = 256;
static_assert(kPathBytes + kDirectoryBufferSize <= kProgramDataSize);

Registers Call(uint8_t function) {
    Registers regs{};
    regs.ax = static_cast<uint16_t>(function << 8);
    return regs;
}

// Puts text as ASCIZ at the start of the data area and points DS:DX at it.
// Bytes are written one at a time: far addresses wrap. The selector's texts
// are short strings, so a longer one is a fault of the program: range check
// error 201 rather than a cut path that could name another directory.
void PassPath(Registers& regs, const std::string& text) {
    if (text.size() > kPathBytes - 1) RunError(kRangeCheckError);
    const FarAddress area = ProgramDataArea();
    const size_t length = text.size();
    for (size_t i = 0; i < length; ++i) {
        *FarPointer(area.segment, static_cast<uint16_t>(area.offset + i)) =
            static_cast<uint8_t>(text[i]);
    }
    *FarPointer(area.segment, static_cast<uint16_t>(area.offset + length)) = 0;
    regs.ds = area.segment;
    regs.dx = area.offset;
}

bool Found(const Registers& regs) {
    return LowByte(regs.ax) == 0;
}

}  // namespace

FarAddress DosTransferArea() {
    Registers regs = Call(0x2F);
    MsDos(regs);
    return {regs.es, regs.bx};
}

uint8_t FarByte(FarAddress address, uint16_t offset) {
    return *FarPointer(address.segment, static_cast<uint16_t>(address.offset + offset));
}

bool DosFindFirst(const std::string& pattern, uint16_t attribute) {
    Registers regs = Call(0x4E);
    PassPath(regs, pattern);
    regs.cx = attribute;
    MsDos(regs);
    return Found(regs);
}

bool DosFindNext() {
    Registers regs = Call(0x4F);
    MsDos(regs);
    return Found(regs);
}

int16_t DosCurrentDrive() {
    Registers regs = Call(0x19);
    MsDos(regs);
    return LowByte(regs.ax);
}

int16_t DosSelectDrive(int16_t drive) {
    Registers regs = Call(0x0E);
    regs.dx = static_cast<uint16_t>(drive) & 0xFF;
    MsDos(regs);
    return LowByte(regs.ax);
}

void DosChangeDirectory(const std::string& path) {
    Registers regs = Call(0x3B);
    PassPath(regs, path);
    MsDos(regs);
}

bool DosCurrentDirectory(int16_t drive, DirectoryBuffer& text) {
    const FarAddress area = ProgramDataArea();
    const FarAddress buffer{area.segment, static_cast<uint16_t>(area.offset + kPathBytes)};
    Registers regs = Call(0x47);
    regs.dx = static_cast<uint16_t>(drive) & 0xFF;
    regs.ds = buffer.segment;
    regs.si = buffer.offset;
    MsDos(regs);
    if (regs.flags & kCarryFlag) return false;
    for (size_t i = 0; i < text.size(); ++i) text[i] = FarByte(buffer, static_cast<uint16_t>(i));
    return true;
}
