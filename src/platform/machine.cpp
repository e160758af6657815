// The emulated machine as a whole. Each part keeps its own state and its own
// reset; this module alone knows them all and the order they go in.
//
// Relies on: every part of the machine, and the host (whether to run again,
// full screen); help and errors go to the process's standard streams, as the
// machine is not running yet.
#include "platform/machine.h"

#include <cstdio>
#include <new>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "platform/bios/key_buffer.h"
#include "platform/command_line.h"
#include "platform/dos/dos.h"
#include "platform/dos/drives.h"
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

namespace {

void SetUp(const MachineOptions& options) {
    if (!options.drives.empty()) {
        ConfigureDefaultDrives();
        for (const DriveMapping& drive : options.drives)
            MapDrive(drive.letter - 'A', drive.nativeRoot);
    }
    HostSetOpenFullScreen(options.fullScreen);
}

int StartMachineOrThrow(int argc, char** argv, void (*main)()) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    const CommandLineOutcome outcome = ReadCommandLine(args);
    std::fputs(outcome.toStdout.c_str(), stdout);
    std::fputs(outcome.toStderr.c_str(), stderr);
    std::fflush(stdout);
    if (!outcome.run) return outcome.exitCode;
    SetUp(outcome.options);
    return RunProgramWhileAsked(main);
}

}  // namespace

int StartMachine(int argc, char** argv, void (*main)()) {
    // No exception leaves the process: memory running out before the run
    // (reading the command line, mapping its drives) is the exhausted heap too.
    try {
        return StartMachineOrThrow(argc, argv, main);
    } catch (const std::bad_alloc&) {
        return kHeapExhausted;
    }
}
