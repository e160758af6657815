// Brindlewick: a mouse-driven graphics demo and its dialog toolkit, on an
// emulated four-colour PC screen.
#include "app/startup.h"
#include "platform/machine.h"

int main(int argc, char** argv) {
    // The words are the machine's switches; the program itself reads none.
    return StartMachine(argc, argv, BrindlewickMain);
}
