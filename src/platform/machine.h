// The emulated machine as a whole: its start from a command line, the reset
// that makes it fresh, and a run of the program on it. The program's main
// function and the tests call this; no part of the machine does.
#pragma once

// Every part back to a machine that was just switched on: graphics, console,
// key buffer, input, mouse driver, DOS and the run-time, in that order. Settings
// that outlive a run (the emulated mode, the drive map, the heap's limits) are
// kept.
void ResetMachine();

// Runs main as the program on a fresh machine, then the exit chain. Returns
// the exit code.
int RunProgram(void (*main)());

// Runs main as the program, and again for as long as the host asks for a
// fresh run in the same process (a web page's Run again button). Returns the
// last run's exit code.
int RunProgramWhileAsked(void (*main)());

// Starts the machine as the process's command line asks (see command_line.h):
// prints help, the version or what was wrong and returns 0 or 2 without
// running anything; otherwise sets the machine up (drives, full screen) and
// runs main as RunProgramWhileAsked does, returning its exit code.
int StartMachine(int argc, char** argv, void (*main)());
