// Fuzzes the whole program on the script host, aimed at the file selector:
// the input is a stream of mouse and keyboard events (moves anywhere, every
// button mask, clicks, taps, keys, extended keys, typed text, "Load a file"
// clicked again, a drive mapped and unmapped while the selector is open).
// The selector browses a small tree made once for the whole run: long,
// lower-case and colliding names, a folder with more entries than the list
// shows, an unreadable folder and a link that loops.
//
// Whatever the input, the program ends by Quit (0) or because the events ran
// out (the script host's end request), with nothing written to the console
// (a run-time error would write its report there), or by Ctrl-Break (255),
// with "^C" and nothing else.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/startup.h"
#include "host/script/script_host.h"
#include "platform/dos/drives.h"
#include "platform/machine.h"

#include "fuzz/fuzz_support.h"

namespace {

constexpr size_t kMaxEvents = 256;
constexpr int kCtrlBreakExitCode = 255;
constexpr int kScreenW = 320;
constexpr int kScreenH = 200;
constexpr int kLoadFileX = 40;
constexpr int kLoadFileY = 50;

struct Tree {
    std::filesystem::path root;
};

Tree tree;

void MakeTree() {
    tree.root = MakeScratchFolder("fuzz-sel");
    const auto file = [](const std::filesystem::path& path) { std::ofstream(path) << "x"; };
    namespace fs = std::filesystem;
    for (const char* dir : {"GAMES", "games", "Program Files", "sub/deeper/deepest", ".secret",
                            "secret~1", "many", "locked"}) {
        fs::create_directories(tree.root / dir);
    }
    for (const char* name : {"README.TXT", "Readme.txt", "a.exe", "B.EXE", "verylongname.exe",
                             "verylongname.exx", "x.y.z", "sub/one.exe", "sub/deeper/two.exe",
                             ".secret/hidden.exe", "secret~1/shown.exe", "\xc3\xbc.exe"}) {
        file(tree.root / name);
    }
    for (int i = 0; i < 40; ++i) file(tree.root / "many" / ("file" + std::to_string(i) + ".exe"));
    fs::create_directory_symlink(tree.root, tree.root / "sub" / "loop");
    chmod((tree.root / "locked").c_str(), 0);
    std::atexit([] {
        std::error_code error;
        chmod((tree.root / "locked").c_str(), 0755);
        std::filesystem::remove_all(tree.root, error);
    });
}

struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool Empty() const { return at >= size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
};

void ScriptOne(Input& in, uint64_t& now) {
    now += in.Byte() % 4 == 0 ? in.Byte() * 4 : in.Byte() % 16;
    const int x = in.Byte() * kScreenW / 256;
    const int y = in.Byte() * kScreenH / 256;
    switch (in.Byte() % 12) {
        case 0:
        case 1:
            ScriptMove(now, x, y);
            break;
        case 2:
            ScriptButtons(now, in.Byte() % 8);
            break;
        case 3:
        case 4:
            ScriptClick(now, x, y, 1 + in.Byte() % 7);
            break;
        case 5:
            ScriptTap(now, x, y);
            break;
        case 6:
            ScriptKey(now, static_cast<char>(in.Byte()));
            break;
        case 7:
            // Any key on any layout: the character on it and the text it
            // types are the fuzzer's too.
            ScriptLayoutKey(
                now, static_cast<HostKey>(in.Byte() % (static_cast<int>(HostKey::ScrollLock) + 1)),
                in.Byte(), in.Byte() % 4 == 0 ? 0 : in.Byte(), static_cast<uint8_t>(in.Byte() % 8));
            break;
        case 8:
            ScriptText(now, in.Byte() | (in.Byte() % 4 == 0 ? in.Byte() << 8 : 0),
                       static_cast<uint8_t>(in.Byte() % 8));
            break;
        case 9:
            ScriptClick(now, kLoadFileX, kLoadFileY);
            break;
        case 10:
            ScriptMapDrive(now, 3, in.Byte() % 2 ? "" : (tree.root / "sub").string());
            break;
        default:
            ScriptType(now, "..\\*.EXE\r");
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MakeTree();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ScriptReset();
    ConfigureDrives({{'C', tree.root.string(), ""}, {'D', (tree.root / "many").string(), ""}}, 'C');
    Input in{data, size};
    uint64_t now = 50;
    ScriptClick(now, kLoadFileX, kLoadFileY);
    for (size_t i = 0; i < kMaxEvents && !in.Empty(); ++i) ScriptOne(in, now);
    const int code = RunProgram(BrindlewickMain);
    const bool quietEnd = (code == 0 || code == kScriptEndedExitCode) && ScriptConsole().empty();
    const bool ctrlBreak = code == kCtrlBreakExitCode && ScriptConsole() == "^C\n";
    if (!quietEnd && !ctrlBreak) {
        std::fprintf(stderr, "The program ended with %d, and wrote \"%s\"\n", code,
                     ScriptConsole().c_str());
        std::abort();
    }
    return 0;
}
