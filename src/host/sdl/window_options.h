// How the sdl host's window opens, as the machine's command line asked.
// Internal to the sdl host.
#pragma once

// True when the window is to open full screen (--fullscreen).
bool WindowOpensFullScreen();
