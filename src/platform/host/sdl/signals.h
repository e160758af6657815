// Termination signals, turned into the host's end request. SDL's own handlers
// are kept out (SDL_HINT_NO_SIGNAL_HANDLERS) so that these are the only ones.
// Internal to the sdl host.
#pragma once

// Also makes a signal push an SDL user event, which ends an SDL event wait.
void InstallSignalHandlers();
// The exit code a signal that arrived asks for (255 for SIGINT, as Ctrl-Break
// ends the program; 143 for SIGTERM, as a shell reports it), or 0 for none.
// Taking it clears it.
int TakeSignalExitCode();
