// Brindlewick on a web page. A page passes no command line, so the machine
// starts as it is (the page maps its own drives) and runs the program for as
// long as the page asks; the command-line reader stays out of the page's
// download.
#include "app/startup.h"
#include "platform/machine.h"

int main() {
    return RunProgramWhileAsked(BrindlewickMain);
}
