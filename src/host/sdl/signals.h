// Termination signals, turned into the host's end request. SDL's own handlers
// are kept out (SDL_HINT_NO_SIGNAL_HANDLERS) so that these are the only ones.
// Internal to the sdl host.
#pragma once

// Installs the handlers, once. A signal sets its flag and makes
// SignalWakeFd readable, so that a wait on that descriptor ends at once.
void InstallSignalHandlers();
// The exit code a signal that arrived asks for (255 for SIGINT, as Ctrl-Break
// ends the program; 143 for SIGTERM, as a shell reports it), or 0 for none.
// Taking it clears it.
int TakeSignalExitCode();
// A descriptor that is readable while a signal waits to be taken; -1 when
// none could be made (a wait must then come back in short slices).
int SignalWakeFd();
