// Brindlewick: a mouse-driven graphics demo and its dialog toolkit, on an
// emulated four-colour PC screen.
#include "app/startup.h"
#include "platform/runtime.h"

int main() {
    return RunProgramWhileAsked(BrindlewickMain);
}
