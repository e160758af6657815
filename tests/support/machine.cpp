// The emulated machine's reset for the tests.
#include "support/machine.h"

#include <utility>

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/host/script/script_host.h"
#include "platform/input.h"
#include "platform/mouse_driver.h"
#include "platform/runtime.h"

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
    ResetGraphics();
    ResetConsole();
    ResetInput();
    ResetMouseDriver();
    ResetDos();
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
