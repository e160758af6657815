// The run-time: heap blocks, the exit-procedure chain, program end, run-time
// errors and the small text conversions the program uses.
//
// Program end unwinds: Halt throws, RunToEnd catches it, runs the exit
// procedures (last registered first) and returns the exit code. That keeps the
// whole program runnable in-process, which is how the tests drive it.
#pragma once

#include <cstdint>
#include <string>

using ExitProcedure = void (*)();

// The exit-procedure chain: one procedure registered at a time.
ExitProcedure GetExitProc();
void SetExitProc(ExitProcedure procedure);

// Ends the program with the exit code. Does not return. Only RunToEnd
// catches the end: outside a run it terminates the process.
[[noreturn]] void Halt(int code);

// Ends the program with a run-time error: the exit procedures run, then
// "Runtime error NNN at SSSS:OOOO." goes to the console and the exit code is
// the error number.
[[noreturn]] void RunError(int errorNumber);

constexpr int kHeapExhausted = 203;
// A console write that failed (a full disk, a closed or broken output): the
// disk write error, as a failed write to any output file gave it.
constexpr int kDiskWriteError = 101;
constexpr int kInvalidPointer = 204;
// An index past the end of a fixed table, or a count beyond one's room: the
// program's own invariants fail this way, loudly in every build, rather than
// reading or saving only part of what they hold.
constexpr int kRangeCheckError = 201;

// Heap blocks by 16-bit byte count; a block is released with the count it was
// allocated with. An exhausted heap is run-time error 203, the release of
// anything that is not a live block of that size is 204. GetMem(0) gives a
// unique block with no usable bytes, released with FreeMem(block, 0).
void* GetMem(uint16_t size);
void FreeMem(void* block, uint16_t size);

// Upper-cases a-z; every other character stays as it is.
char UpCase(char c);

// The decimal text of value, right-aligned with spaces in width (never cut).
std::string IntToDecimal(int32_t value, int width);

// Runs main until the program ends, then the exit chain and a run-time
// error's report, and releases every heap block. Returns the exit code. The
// machine module wraps this in a whole run (platform/machine.h). The process's
// allocator failing (std::bad_alloc) anywhere in main or in an exit procedure
// ends the program as an exhausted heap does (203); nothing else leaves it.
int RunToEnd(void (*main)());

// True while the program is ending: from its end (Halt, a run-time error, the
// end of main) through the exit procedures and the report. A console write
// that fails then keeps the exit code of the reason the program ends.
bool ProgramEnding();

// Back to a run-time with no heap blocks and no exit procedure; the settings
// below are kept.
void ResetRuntime();

// ---- Settings of the emulated machine, for the tests.

// Bytes the heap can hand out in all (default: DOS-sized, about 400 KiB).
constexpr uint32_t kDefaultHeapLimit = 400 * 1024;
void SetHeapLimit(uint32_t bytes);
// The allocation with this number (1 = the first) fails as if the heap were
// exhausted; 0 turns it off.
void SetHeapFailureAt(uint32_t allocationNumber);
// Blocks allocated and not released.
uint32_t LiveHeapBlocks();

// The machine's instrumentation: a probe on the heap's books, as a hardware
// tracer on the memory bus would be. The observer is called after every
// successful allocation (allocated = true) and after every release (false),
// with the block and its size; the books already show the change. The
// program knows nothing of it. nullptr turns it off; it is kept across runs.
using HeapObserver = void (*)(bool allocated, const void* block, uint16_t size);
void SetHeapObserver(HeapObserver observer);
