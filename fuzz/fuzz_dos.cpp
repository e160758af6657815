// Fuzzes the DOS calls over a tree the input makes, and changes between the
// calls: files, folders and symbolic links appear, go, are renamed and made
// unreadable while searches are open and directories are current.
//
// After every call:
//   - conventional memory changed only where the call may write: the find data
//     in the disk transfer area (4Eh, 4Fh) and the 64 bytes at DS:SI (47h);
//   - every drive's current directory stays inside its root: no step is empty,
//     "." or "..", and function 47h's text is at most 63 characters;
//   - a search ends: 4Fh fails within as many calls as the directory could
//     have entries, and a search never shows one name twice.
// The drives: C: is the tree's root, D: one folder in it (remapped, unmapped
// and mapped again by the input too).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/drives.h"
#include "platform/dos/memory.h"
#include "platform/dos/names.h"

#include "fuzz/fuzz_support.h"

namespace {

constexpr uint32_t kMemorySize = 1u << 20;
constexpr size_t kMaxOperations = 96;
constexpr size_t kFindDataSize = 43;
constexpr size_t kDirectoryBufferSize = 64;
constexpr uint16_t kCarryFlag = 1;

// Names worth having in the tree: 8.3 names, long ones, ones that collide
// when upper-cased or aliased, hidden ones, odd bytes.
const char* const kNames[] = {"a",
                              "A",
                              "readme.txt",
                              "README.TXT",
                              "Long Name.html",
                              "secret",
                              ".secret",
                              "secret~1",
                              "SECRET~1",
                              "x.y.z",
                              "\xc3\xbc.txt",
                              "verylongfilename.c",
                              "verylongfilename.h",
                              "a b",
                              "~",
                              "name.",
                              "GAMES",
                              "games",
                              "Program Files",
                              "sub",
                              "SUB",
                              "e.exe",
                              "0",
                              "__"};

const uint8_t kFunctions[] = {0x0E, 0x19, 0x2F, 0x3B, 0x47, 0x4E, 0x4F, 0x4E, 0x4F, 0x99};

// Pattern and path pieces for the DOS side.
const char* const kPieces[] = {
    "C:",  "D:",    "E:", "\\",         "/",        "..",           ".",          "*",
    "?",   "*.*",   "A",  "README.TXT", "SECRET~1", "LONGNA~1.HTM", "VERYLO~1.C", "GAMES",
    "SUB", "E.EXE", "~",  "Z:",         "a",        "..\\..",       "\\\\",       "*.EXE"};

struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool Empty() const { return at >= size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    uint16_t Word() { return static_cast<uint16_t>(Byte() | (Byte() << 8)); }
    template <typename T, size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Byte() % N];
    }
};

struct Run {
    std::filesystem::path root;
    std::vector<std::filesystem::path> directories;  // relative, "" is the root
    size_t entriesMade = 0;
    // What conventional memory must hold: what the fuzzer put there and what
    // the calls were allowed to write.
    std::vector<uint8_t> expected = std::vector<uint8_t>(kMemorySize, 0);
};

Run run;

void MakeRoot() {
    run.root = MakeScratchFolder("fuzz-dos");
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(run.root, error);
    });
}

void ClearRoot() {
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(
             run.root, std::filesystem::directory_options::skip_permission_denied, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_directory(error) && !it->is_symlink(error)) chmod(it->path().c_str(), 0755);
    }
    for (const auto& entry : std::filesystem::directory_iterator(run.root, error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
    chmod(run.root.c_str(), 0755);
    run.directories.assign(1, std::filesystem::path());
    run.entriesMade = 0;
}

std::string NativeName(Input& in) {
    if (in.Byte() % 4 != 0) return in.Pick(kNames);
    std::string name;
    const size_t length = 1 + in.Byte() % 20;
    for (size_t i = 0; i < length; ++i) {
        char c = static_cast<char>(in.Byte());
        if (c == '/' || c == '\0') c = '_';
        name += c;
    }
    return name == "." || name == ".." ? "dots" : name;
}

std::filesystem::path Where(Input& in) {
    return run.root / run.directories[in.Byte() % run.directories.size()];
}

// One change to the tree.
void ChangeTree(Input& in) {
    const std::filesystem::path at = Where(in);
    const std::string name = NativeName(in);
    const std::filesystem::path path = at / name;
    std::error_code error;
    switch (in.Byte() % 7) {
        case 0:
            if (std::filesystem::create_directory(path, error)) {
                run.directories.push_back(std::filesystem::relative(path, run.root, error));
                ++run.entriesMade;
            }
            break;
        case 1: {
            const int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
            if (fd >= 0) {
                close(fd);
                ++run.entriesMade;
            }
            break;
        }
        case 2:
            std::filesystem::remove_all(path, error);
            break;
        case 3:
            std::filesystem::rename(path, at / in.Pick(kNames), error);
            ++run.entriesMade;  // a rename onto an existing name may leave both names seen
            break;
        case 4: {
            // Links to the root (a loop), to themselves, to a sibling, to nothing;
            // all inside the tree, so that a search's bound holds.
            const std::string targets[] = {run.root.string(), ".", "a", "missing",
                                           (run.root / "sub").string()};
            std::filesystem::create_symlink(in.Pick(targets), path, error);
            if (!error) ++run.entriesMade;
            break;
        }
        case 5:
            chmod(path.c_str(), (in.Byte() & 1) ? 0 : 0755);
            break;
        default:
            chmod(at.c_str(), (in.Byte() & 1) ? 0 : 0755);
            break;
    }
}

uint32_t Linear(FarAddress address) {
    return (static_cast<uint32_t>(address.segment) * 16u + address.offset) & (kMemorySize - 1);
}

// The bytes from start (count of them, wrapping at 1 MiB) may differ.
void AllowWrite(std::vector<uint8_t>& before, FarAddress start, size_t count) {
    const uint8_t* now = FarPointer(0, 0);
    const uint32_t at = Linear(start);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t byte = (at + i) & (kMemorySize - 1);
        before[byte] = now[byte];
    }
}

// A DOS path or pattern of a few pieces, NUL-terminated in the program's data
// area (or, now and then, anywhere at all).
FarAddress PutText(Input& in) {
    std::string text;
    const size_t pieces = in.Byte() % 6;
    for (size_t i = 0; i < pieces; ++i) {
        if (in.Byte() % 5 == 0) {
            text += static_cast<char>(in.Byte());
        } else {
            text += in.Pick(kPieces);
        }
        if (in.Byte() % 2) text += '\\';
    }
    if (in.Byte() % 16 == 0) text.append(in.Byte(), 'X');  // past the 127 a path may have
    FarAddress to = ProgramDataArea();
    if (in.Byte() % 8 == 0) to = {in.Word(), in.Word()};
    CopyToFar(to, text.c_str(), text.size() + 1);
    AllowWrite(run.expected, to, text.size() + 1);
    return to;
}

// The whole mebibyte costs a hundred microseconds to compare, so after each
// call only the first 64 KiB of the program's segment, the DTA's and the
// data area's are, and the whole of it at the end of the input: a stray write
// anywhere still fails the input.
void CheckMemory(const std::vector<uint8_t>& expected, bool whole = false) {
    const uint8_t* now = FarPointer(0, 0);
    if (whole) {
        Require(std::memcmp(expected.data(), now, kMemorySize) == 0);
        return;
    }
    for (const FarAddress near : {DiskTransferArea(), ProgramDataArea()}) {
        const uint32_t at = Linear({near.segment, 0});
        const size_t count = std::min<size_t>(0x10000, kMemorySize - at);
        Require(std::memcmp(expected.data() + at, now + at, count) == 0);
    }
}

// Both drives' roots lie in the tree, so every current directory must too,
// lexically: one "." or ".." step would let a path climb out of its drive.
void CheckDrives() {
    for (char letter : {'C', 'D'}) {
        const std::string native = NativeCurrentDirectory(letter);
        if (native.empty()) continue;
        Require(native.rfind(run.root.string(), 0) == 0);
        const std::string rest = native.substr(run.root.string().size()) + "/";
        Require(rest.front() == '/');
        Require(rest.find("//") == std::string::npos || rest == "/");
        Require(rest.find("/./") == std::string::npos && rest.find("/../") == std::string::npos);
    }
}

// Calls 4Fh until the search ends, as a scan does, and checks it ends.
void FinishSearch(const char* firstName) {
    std::set<std::string> seen{firstName};
    const size_t most = run.entriesMade + 3;
    for (size_t calls = 0;; ++calls) {
        Require(calls <= most);
        Registers regs;
        regs.ax = 0x4F00;
        DosInterrupt(regs);
        AllowWrite(run.expected, DiskTransferArea(), kFindDataSize);
        CheckMemory(run.expected);
        if (regs.flags & kCarryFlag) return;
        const char* name = reinterpret_cast<const char*>(
            FarPointer(DiskTransferArea().segment, DiskTransferArea().offset) + 30);
        Require(std::memchr(name, 0, 13) != nullptr);
        Require(seen.insert(name).second);
    }
}

void CallDos(Input& in) {
    Registers regs;
    const uint8_t function = in.Pick(kFunctions);
    regs.ax = static_cast<uint16_t>(function << 8 | in.Byte());
    regs.cx = in.Byte() % 2 ? 0x10 : in.Byte();
    regs.dx = in.Byte() % 8;  // a drive number for 0Eh and 47h
    FarAddress text{};
    if (function == 0x3B || function == 0x4E) {
        text = PutText(in);
        regs.ds = text.segment;
        regs.dx = text.offset;
    }
    if (function == 0x47) {
        regs.ds = ProgramDataArea().segment;
        regs.si = static_cast<uint16_t>(in.Byte() % 8 == 0 ? in.Word() : 256);
    }
    std::vector<uint8_t>& before = run.expected;
    DosInterrupt(regs);
    if (function == 0x4E || function == 0x4F) AllowWrite(before, DiskTransferArea(), kFindDataSize);
    if (function == 0x47) AllowWrite(before, {regs.ds, regs.si}, kDirectoryBufferSize);
    CheckMemory(before);
    if (function == 0x47 && !(regs.flags & kCarryFlag)) {
        const char* text47 = reinterpret_cast<const char*>(FarPointer(regs.ds, regs.si));
        Require(std::memchr(text47, 0, kDirectoryBufferSize) != nullptr);
    }
    if (function == 0x4E && !(regs.flags & kCarryFlag) && in.Byte() % 2) {
        const char* name = reinterpret_cast<const char*>(
            FarPointer(DiskTransferArea().segment, DiskTransferArea().offset) + 30);
        FinishSearch(name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MakeRoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ClearRoot();
    Input in{data, size};
    ConfigureDrives({{'C', run.root.string(), ""}, {'D', run.root.string() + "/sub", ""}}, 'C');
    ResetDos();
    std::fill(run.expected.begin(), run.expected.end(), 0);
    for (size_t i = 0; i < kMaxOperations && !in.Empty(); ++i) {
        const uint8_t what = in.Byte();
        if (what < 96) {
            ChangeTree(in);
        } else if (what < 104) {
            MapDrive(3, what & 1 ? "" : (Where(in)).string());
        } else {
            CallDos(in);
        }
        CheckDrives();
    }
    CheckMemory(run.expected, true);
    return 0;
}
