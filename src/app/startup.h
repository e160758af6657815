// The program's entry: start-up of the graphics mode, the fixed screen, and
// the exit procedure that returns the display to text mode however the
// program ends.
#pragma once

#include <string>

// The whole program: start-up, the fixed screen, then the main loop.
void BrindlewickMain();

// A failed driver registration: one console line, exit code 1.
[[noreturn]] void ReportDriverError(const std::string& driverName);
// Registers ShutdownGraphics and starts the four-colour mode; on failure two
// console lines and exit code 1.
void StartGraphics();
// The exit procedure: lets the earlier exit procedures run after it, and
// closes graphics.
void ShutdownGraphics();
