// Conventional memory: one mebibyte, addressed as segment * 16 + offset and
// wrapped at 1 MiB, so no far address the program forms can reach outside it.
//
// Layout: the program segment prefix sits at segment 0800h with the default
// disk transfer area at its offset 80h; the program's data area follows at
// segment 0900h. Both lie far below the 1 MiB end, yet every copy still goes
// through the wrapping arithmetic so a buffer near the end stays inside.
#include "platform/dos/memory.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kMemorySize = 1u << 20;
constexpr uint16_t kPspSegment = 0x0800;
constexpr uint16_t kDtaOffset = 0x0080;
constexpr uint16_t kDataSegment = 0x0900;

struct MemoryState {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(kMemorySize, 0);
};

MemoryState state;

uint32_t Linear(FarAddress address) {
    return (static_cast<uint32_t>(address.segment) * 16u + address.offset) & (kMemorySize - 1);
}

}  // namespace

uint8_t* FarPointer(uint16_t segment, uint16_t offset) {
    return &state.bytes[Linear({segment, offset})];
}

FarAddress ProgramDataArea() {
    return {kDataSegment, 0};
}

FarAddress DiskTransferArea() {
    return {kPspSegment, kDtaOffset};
}

void CopyToFar(FarAddress to, const void* from, size_t count) {
    const auto* source = static_cast<const uint8_t*>(from);
    uint32_t at = Linear(to);
    while (count > 0) {
        size_t run = std::min<size_t>(count, kMemorySize - at);
        std::memcpy(&state.bytes[at], source, run);
        source += run;
        count -= run;
        at = 0;
    }
}

void CopyFromFar(void* to, FarAddress from, size_t count) {
    auto* target = static_cast<uint8_t*>(to);
    uint32_t at = Linear(from);
    while (count > 0) {
        size_t run = std::min<size_t>(count, kMemorySize - at);
        std::memcpy(target, &state.bytes[at], run);
        target += run;
        count -= run;
        at = 0;
    }
}

bool ReadAsciz(FarAddress from, size_t maxLength, std::string& text) {
    text.clear();
    uint32_t at = Linear(from);
    for (size_t i = 0; i <= maxLength; ++i) {
        uint8_t byte = state.bytes[(at + i) & (kMemorySize - 1)];
        if (byte == 0) return true;
        text.push_back(static_cast<char>(byte));
    }
    return false;
}

void ClearConventionalMemory() {
    std::fill(state.bytes.begin(), state.bytes.end(), uint8_t{0});
}
