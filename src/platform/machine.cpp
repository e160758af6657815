// The emulated machine as a whole. Each part keeps its own state and its own
// reset; this module alone knows them all and the order they go in.
//
// Relies on: every part of the machine, and the host (whether to run again).
#include "platform/machine.h"

#include <new>

#include "host/host.h"
#include "platform/bios/key_buffer.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/input.h"
#include "platform/mouse_driver/mouse_driver.h"
#include "platform/runtime/console.h"
#include "platform/runtime/runtime.h"

void ResetMachine() {
    ResetGraphics();
    ResetConsole();
    ResetKeyBuffer();
    ResetInput();
    ResetMouseDriver();
    ResetDos();
    ResetRuntime();
}

namespace {

[[noreturn]] void HeapExhaustedAtStart() {
    RunError(kHeapExhausted);
}

}  // namespace

// No exception leaves a run: the process's allocator running dry while the
// machine is made fresh (the drives read at start) ends the run as an
// exhausted heap, with its report, as it does inside the program (RunToEnd).
int RunProgram(void (*main)()) {
    int code = 0;
    try {
        ResetMachine();
        code = RunToEnd(main);
    } catch (const std::bad_alloc&) {
        code = RunToEnd(HeapExhaustedAtStart);
    }
    ResetConsole();  // a tone left on would outlast the program
    return code;
}

int RunProgramWhileAsked(void (*main)()) {
    int code = 0;
    do {
        code = RunProgram(main);
    } while (HostRunAgain(code));
    return code;
}
