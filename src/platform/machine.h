// The emulated machine as a whole: the reset that makes it fresh, and a run of
// the program on it. The hosts' main functions and the tests call this; no part
// of the machine does.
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
