// The machine's command line. Anything it does not know ends the machine
// with exit code 2 and a one-line reason before a window opens, so a typing
// slip never starts the program with half the options asked for. A bad word
// wins over --help and --version; --help wins over --version.
//
// Relies on: the native file system (a --drive folder must exist and be
// readable when the machine starts, as the drive's listing will read it).
#include "platform/command_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>

namespace {

constexpr std::string_view kName = "brindlewick";
constexpr std::string_view kDriveOption = "--drive";

// Folded in by the build from the project's version.
#ifndef BRINDLEWICK_VERSION_TEXT
#error "the build defines BRINDLEWICK_VERSION_TEXT"
#endif
constexpr std::string_view kVersion = BRINDLEWICK_VERSION_TEXT;

constexpr std::string_view kHelp =
    "Usage: brindlewick [OPTION]...\n"
    "A mouse-driven graphics demo from the DOS days, in a window of its own.\n"
    "\n"
    "Options (of the emulated machine; the program itself takes none):\n"
    "  --fullscreen          open the window full screen (Alt+Enter toggles it)\n"
    "  --drive LETTER=PATH   show the folder PATH as drive LETTER: (A to Z) in the\n"
    "                        file selector; may be given more than once\n"
    "  -h, --help            show this help and exit\n"
    "  --version             show the version and exit\n"
    "\n"
    "Without options C: is the root folder, starting in the working folder, and\n"
    "D: is your home folder.\n"
    "\n"
    "Exit status: the program's own exit code (0 after Quit or closing the window,\n"
    "255 after Ctrl+Break or Ctrl+C, 143 after SIGTERM, 1 without a display);\n"
    "2 for a command line that is not understood.\n";

struct Reading {
    CommandLineOutcome outcome;
    bool help = false;
    bool version = false;
    std::string error;  // the first word that was not understood, and why
};

void Fail(Reading& reading, std::string why) {
    if (reading.error.empty()) reading.error = std::move(why);
}

// Why path cannot be a drive's root, or "" when it can.
std::string FolderProblem(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return "no such folder";
    if (!S_ISDIR(info.st_mode)) return "not a folder";
    // A listing needs the names (read) and the entries' details (search).
    if (access(path.c_str(), R_OK | X_OK) != 0) return "the folder cannot be read";
    return "";
}

std::string WorkingDirectory() {
    std::array<char, PATH_MAX> buffer{};
    if (getcwd(buffer.data(), buffer.size()) == nullptr) return "/";
    return buffer.data();
}

// The folder as an absolute path without ".", ".." or doubled slashes: the
// program never changes the working directory, but a drive's root should
// not depend on it. ".." is taken lexically, as the drives take it.
std::string AbsoluteFolder(const std::string& path) {
    const std::string full = path.starts_with('/') ? path : WorkingDirectory() + "/" + path;
    std::vector<std::string_view> names;
    const std::string_view text(full);
    for (size_t at = 0; at <= text.size();) {
        size_t slash = text.find('/', at);
        if (slash == std::string_view::npos) slash = text.size();
        const std::string_view name = text.substr(at, slash - at);
        at = slash + 1;
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            if (!names.empty()) names.pop_back();
            continue;
        }
        names.push_back(name);
    }
    std::string absolute;
    for (const std::string_view name : names) absolute += "/" + std::string(name);
    return absolute.empty() ? "/" : absolute;
}

void ReadDrive(Reading& reading, std::string_view value) {
    const std::string shown = std::string(kDriveOption) + " " + std::string(value);
    const size_t equals = value.find('=');
    if (equals == std::string_view::npos) {
        Fail(reading, shown + ": expected LETTER=PATH, such as E=/media/disk");
        return;
    }
    const std::string_view letterText = value.substr(0, equals);
    const std::string path(value.substr(equals + 1));
    char letter = letterText.size() == 1 ? letterText[0] : '\0';
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') {
        Fail(reading, shown + ": the drive letter must be one letter, A to Z");
        return;
    }
    if (path.empty()) {
        Fail(reading, shown + ": no folder given after '='");
        return;
    }
    if (const std::string problem = FolderProblem(path); !problem.empty()) {
        Fail(reading, shown + ": " + problem);
        return;
    }
    for (const DriveMapping& earlier : reading.outcome.options.drives) {
        if (earlier.letter == letter) {
            Fail(reading, shown + ": drive " + letter + ": is given twice");
            return;
        }
    }
    reading.outcome.options.drives.push_back({letter, AbsoluteFolder(path), ""});
}

// Reads one word (and the value after it, for --drive VALUE); returns how
// many words it took.
size_t ReadWord(Reading& reading, const std::vector<std::string_view>& args, size_t at) {
    const std::string_view word = args[at];
    if (word == "--help" || word == "-h") {
        reading.help = true;
    } else if (word == "--version") {
        reading.version = true;
    } else if (word == "--fullscreen") {
        reading.outcome.options.fullScreen = true;
    } else if (word == kDriveOption) {
        if (at + 1 >= args.size()) {
            Fail(reading, "--drive needs LETTER=PATH after it");
            return 1;
        }
        ReadDrive(reading, args[at + 1]);
        return 2;
    } else if (word.starts_with("--drive=")) {
        ReadDrive(reading, word.substr(kDriveOption.size() + 1));
    } else if (word.starts_with("-")) {
        Fail(reading, "unknown option '" + std::string(word) + "'");
    } else {
        Fail(reading,
             "unexpected argument '" + std::string(word) + "' (the program takes no files)");
    }
    return 1;
}

}  // namespace

std::string VersionLine() {
    return std::string(kName) + " " + std::string(kVersion);
}

CommandLineOutcome ReadCommandLine(const std::vector<std::string_view>& args) {
    Reading reading;
    for (size_t at = 0; at < args.size();) at += ReadWord(reading, args, at);
    CommandLineOutcome& outcome = reading.outcome;
    if (!reading.error.empty()) {
        outcome.exitCode = kCommandLineMisuseExitCode;
        outcome.toStderr = std::string(kName) + ": " + reading.error + "\nTry '" +
                           std::string(kName) + " --help' for the options.\n";
    } else if (reading.help) {
        outcome.toStdout = kHelp;
    } else if (reading.version) {
        outcome.toStdout = VersionLine() + "\n";
    } else {
        outcome.run = true;
    }
    if (!outcome.run) outcome.options = MachineOptions{};
    return outcome;
}
