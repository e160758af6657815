// The run-time: the heap, the exit-procedure chain, program end and the
// run-time error report, and the two small text conversions.
//
// Program end is an exception (ProgramEnd) that only RunToEnd catches, so
// every road out of the program - the end of main, Halt, a run-time error -
// meets in one place, where the exit procedures run and the report is written.
//
// The heap hands out blocks from the process's allocator but keeps DOS-sized
// books: a limit on the bytes in use, the size of every live block (a release
// must name the size the block was allocated with) and a counter that lets a
// test make one chosen allocation fail.
//
// GetMem(0) gives a real, unique block of no usable bytes; it is released with
// FreeMem(block, 0) like any other. That keeps "every block is released with
// its own size" true without a special case in the callers.
//
// The process's own allocator running dry (std::bad_alloc, under a memory
// limit) is the exhausted heap too: anywhere in the program or in its exit
// procedures it is run-time error 203, through the exit procedures like any
// other end, so that no exception ever leaves a run. (The DOS services catch
// it earlier, as their own failure.)
//
// Once the program is ending - from the moment its end is caught until the
// run is over - a console write that fails is not another error: the program
// ends with the code of the reason it is ending (see ProgramEnding).
//
// Relies on: the host's console (the report goes straight to it, as the
// run-time's own report did, past the console's buffering).
#include "platform/runtime/runtime.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <new>

#include "host/host.h"

namespace {

// Thrown by Halt and RunError; caught only by RunProgram.
struct ProgramEnd {
    int code = 0;
    bool runError = false;
};

struct RuntimeState {
    ExitProcedure exitProc = nullptr;

    std::map<const void*, uint16_t> liveBlocks;  // block -> its size
    uint32_t bytesInUse = 0;
    uint32_t allocations = 0;  // GetMem calls since the run started

    uint32_t heapLimit = kDefaultHeapLimit;  // setting: kept across runs
    uint32_t failureAt = 0;                  // setting: kept across runs
    HeapObserver observer = nullptr;         // setting: kept across runs

    bool ending = false;  // the end was caught: exit procedures and report
};

RuntimeState state;

void ReleaseAllBlocks() {
    for (const auto& [block, size] : state.liveBlocks) {
        std::free(const_cast<void*>(block));
    }
    state.liveBlocks.clear();
    state.bytesInUse = 0;
}

// Runs the registered exit procedures, each taken off the registration before
// it runs. A procedure may register another (its predecessor) and may itself
// end the program again: that ends only the procedure, and its code counts.
ProgramEnd RunExitChain(ProgramEnd end) {
    while (state.exitProc != nullptr) {
        ExitProcedure procedure = state.exitProc;
        state.exitProc = nullptr;
        try {
            procedure();
        } catch (const ProgramEnd& again) {
            end = again;
        } catch (const std::bad_alloc&) {
            end = ProgramEnd{kHeapExhausted, true};
        }
    }
    return end;
}

// The program has no real code addresses; the report names offset 0 of the
// program's first segment, as a run-time error outside any known routine would.
void ReportRunError(int errorNumber) {
    // Filled in by hand: no allocation (the heap may be what ran out), and no
    // printf, which would weigh on the web page's download for this alone.
    // Error numbers are bytes: three digits.
    char text[] = "Runtime error 000 at 0000:0000.\n";
    constexpr size_t kDigits = 14;
    const int number = std::clamp(errorNumber, 0, 999);
    text[kDigits] = static_cast<char>('0' + number / 100);
    text[kDigits + 1] = static_cast<char>('0' + number / 10 % 10);
    text[kDigits + 2] = static_cast<char>('0' + number % 10);
    // The report is the last word: without room for it, or with a console that
    // takes nothing, the exit code alone tells.
    try {
        HostConsoleWrite(text);
    } catch (const std::bad_alloc&) {
    }
}

}  // namespace

ExitProcedure GetExitProc() {
    return state.exitProc;
}

void SetExitProc(ExitProcedure procedure) {
    state.exitProc = procedure;
}

void Halt(int code) {
    throw ProgramEnd{code, false};
}

void RunError(int errorNumber) {
    throw ProgramEnd{errorNumber, true};
}

void* GetMem(uint16_t size) {
    ++state.allocations;
    if (state.allocations == state.failureAt || state.bytesInUse + size > state.heapLimit) {
        RunError(kHeapExhausted);
    }
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) RunError(kHeapExhausted);
    state.liveBlocks[block] = size;
    state.bytesInUse += size;
    if (state.observer != nullptr) state.observer(true, block, size);
    return block;
}

void FreeMem(void* block, uint16_t size) {
    auto found = state.liveBlocks.find(block);
    if (found == state.liveBlocks.end() || found->second != size) RunError(kInvalidPointer);
    state.liveBlocks.erase(found);
    state.bytesInUse -= size;
    if (state.observer != nullptr) state.observer(false, block, size);
    std::free(block);
}

char UpCase(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string IntToDecimal(int32_t value, int width) {
    std::string digits = std::to_string(value);
    if (width > static_cast<int>(digits.size())) {
        digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
    }
    return digits;
}

int RunToEnd(void (*main)()) {
    ProgramEnd end;
    state.ending = false;
    try {
        main();
    } catch (const ProgramEnd& ended) {
        end = ended;
    } catch (const std::bad_alloc&) {
        end = ProgramEnd{kHeapExhausted, true};
    }
    state.ending = true;
    end = RunExitChain(end);
    if (end.runError) ReportRunError(end.code);
    ReleaseAllBlocks();
    state.ending = false;
    return end.code;
}

bool ProgramEnding() {
    return state.ending;
}

void ResetRuntime() {
    ReleaseAllBlocks();
    state.ending = false;
    state.allocations = 0;
    state.exitProc = nullptr;
}

void SetHeapLimit(uint32_t bytes) {
    state.heapLimit = bytes;
}

void SetHeapFailureAt(uint32_t allocationNumber) {
    state.failureAt = allocationNumber;
}

uint32_t LiveHeapBlocks() {
    return static_cast<uint32_t>(state.liveBlocks.size());
}

void SetHeapObserver(HeapObserver observer) {
    state.observer = observer;
}
