// Brindlewick: a mouse-driven graphics demo and its dialog toolkit, on an
// emulated four-colour PC screen.
#include "app/startup.h"
#include "platform/machine.h"

int main() {
    return RunProgramWhileAsked(BrindlewickMain);
}
