// The main program's own flag: the user has confirmed Quit. The Quit action
// sets it; the main loop ends after the pass that set it.
#pragma once

extern bool QuitRequested;
