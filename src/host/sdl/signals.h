// The process's signals and standard descriptors, for the sdl host. SDL's own
// signal handlers are kept out (SDL_HINT_NO_SIGNAL_HANDLERS) so that these
// are the only ones. Internal to the sdl host.
#pragma once

// Once per process, before anything else of the host: standard input, output
// and error made to exist (see the .cpp), standard output unbuffered, SIGPIPE
// and SIGXFSZ ignored (a failed console write is reported, not fatal), and
// the termination signals handled. A termination signal sets its flag, makes
// SignalWakeFd readable, so that a wait on that descriptor ends at once, and
// starts the end watchdog. Runs before main; the host entries call it too.
void InstallSignalHandlers();
// The exit code a signal that arrived asks for, or 0 for none: 255 for SIGINT,
// as Ctrl-Break ends the program; 128 + the signal's number for the others,
// as a shell reports a death by signal (SIGTERM 143, SIGHUP 129). Taking it
// clears it.
int TakeSignalExitCode();
// A descriptor that is readable while a signal waits to be taken; -1 when
// none could be made (a wait must then come back in short slices).
int SignalWakeFd();

// How long the program has, after the first termination signal, to run its
// exit procedures and end by itself; then the watchdog ends the process with
// the signal's exit code, whatever the program is stuck in (a display server
// that no longer answers).
constexpr int kEndWatchdogMs = 1500;
// Stops the watchdog a signal started, for a process that takes a signal's
// end request and goes on living (the tests of these signals).
void StopEndWatchdog();
