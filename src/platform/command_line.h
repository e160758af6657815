// The machine's command line: what the person starting the machine asks of
// it (a full-screen window, extra drives), or about it (help, version). The
// program running on the machine takes no command line of its own; these
// words are the machine's switches, read before the program starts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/drives.h"

// The exit code for a command line the machine does not understand, as
// command-line tools give it.
constexpr int kCommandLineMisuseExitCode = 2;

// The machine as the command line sets it up.
struct MachineOptions {
    bool fullScreen = false;
    std::vector<DriveMapping> drives;  // each --drive, in the order given; startDir empty
};

// What to do with a command line: run the program with options, or end at
// once with exitCode after writing toStdout and toStderr.
struct CommandLineOutcome {
    bool run = false;
    MachineOptions options;
    int exitCode = 0;
    std::string toStdout;
    std::string toStderr;
};

// Reads the arguments after the program's name. Every --drive folder is
// checked here (it must be a directory that can be read) and made absolute
// against the working directory.
CommandLineOutcome ReadCommandLine(const std::vector<std::string_view>& args);

// "brindlewick 0.1.0": the first line of --version.
std::string VersionLine();
