// The emulated machine's reset for the tests.
#include "support/machine.h"

#include <utility>

#include "host/script/script_host.h"
#include "platform/dos/dos.h"
#include "platform/dos/drives.h"
#include "platform/graphics/graphics.h"
#include "platform/interrupts.h"
#include "platform/machine.h"
#include "platform/mouse_driver/mouse_driver.h"
#include "platform/runtime/console.h"
#include "platform/runtime/runtime.h"

namespace {

std::function<void()> programBody;

}  // namespace

void ResetEmulatedMachine() {
    ScriptReset();
    SetEmulatedMode(GraphicsMode{});
    SetMouseDriverPresent(true);
    SetHeapLimit(kDefaultHeapLimit);
    SetHeapFailureAt(0);
    SetHeapObserver(nullptr);
    ConfigureDefaultDrives();
    ResetMachine();
}

void MachineTest::SetUp() {
    ResetEmulatedMachine();
}

void MachineTest::TearDown() {
    ResetEmulatedMachine();
}

int RunAsProgram(std::function<void()> body) {
    programBody = std::move(body);
    return RunProgram([] { programBody(); });
}
