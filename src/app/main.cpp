// Brindlewick: a mouse-driven graphics demo and its dialog toolkit, on an
// emulated four-colour PC screen.
#include "app/startup.h"
#include "platform/machine.h"

int main(int argc, char** argv) {
#ifdef BRINDLEWICK_NO_COMMAND_LINE
    // The web page passes no words, and carries no reader for them.
    (void)argc;
    (void)argv;
    return StartMachineWithoutCommandLine(BrindlewickMain);
#else
    // The words are the machine's switches; the program itself reads none.
    return StartMachine(argc, argv, BrindlewickMain);
#endif
}
