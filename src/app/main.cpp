// Brindlewick: a mouse-driven graphics demo and its dialog toolkit, on an
// emulated four-colour PC screen.
#include "app/startup.h"
#include "platform/host/host.h"
#include "platform/runtime.h"

int main() {
    int code = 0;
    do {
        code = RunProgram(BrindlewickMain);
    } while (HostRunAgain(code));
    return code;
}
