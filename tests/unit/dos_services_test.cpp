// DOS file services over a fixture tree made in a temporary directory: the
// find protocol through registers and the disk transfer area, directory
// changes, the current-directory text, drives, and the promise that browsing
// leaves the native files exactly as they were.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/drives.h"
#include "platform/interrupts.h"
#include "support/fixture_tree.h"
#include "support/machine.h"
#include "support/unprivileged.h"

namespace {

struct Found {
    std::string name;
    uint8_t attribute = 0;
    bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Found& found) {
    return out << found.name << "/" << int(found.attribute);
}

// ---- calling DOS the way the program does

void PutString(const std::string& text) {
    FarAddress data = ProgramDataArea();
    for (size_t i = 0; i <= text.size(); ++i) {
        *FarPointer(data.segment, static_cast<uint16_t>(data.offset + i)) =
            i < text.size() ? static_cast<uint8_t>(text[i]) : 0;
    }
}

Registers Call(uint8_t function, Registers regs = {}) {
    regs.ax = static_cast<uint16_t>((function << 8) | LowByte(regs.ax));
    MsDos(regs);
    return regs;
}

bool CarrySet(const Registers& regs) {
    return (regs.flags & 1) != 0;
}

// Every entry 4Eh/4Fh report, with the attribute byte and the name field.
std::vector<Found> Find(const std::string& pattern, uint8_t attributes) {
    Registers dta = Call(0x2F);
    PutString(pattern);
    Registers regs;
    regs.ds = ProgramDataArea().segment;
    regs.dx = ProgramDataArea().offset;
    regs.cx = attributes;
    regs = Call(0x4E, regs);
    std::vector<Found> found;
    while (LowByte(regs.ax) == 0) {
        EXPECT_FALSE(CarrySet(regs));
        Found entry;
        entry.attribute = *FarPointer(dta.es, static_cast<uint16_t>(dta.bx + 21));
        for (uint16_t i = 0; i < 13; ++i) {
            uint8_t c = *FarPointer(dta.es, static_cast<uint16_t>(dta.bx + 30 + i));
            if (c == 0) break;
            entry.name.push_back(static_cast<char>(c));
        }
        found.push_back(entry);
        regs = Call(0x4F);
    }
    EXPECT_TRUE(CarrySet(regs));
    EXPECT_TRUE(LowByte(regs.ax) == 18 || LowByte(regs.ax) == 2 || LowByte(regs.ax) == 3)
        << int(LowByte(regs.ax));
    return found;
}

// A listing in name order, "." and ".." kept in front: the layer reports
// entries in the native directory order, which tests cannot foresee.
std::vector<Found> InNameOrder(std::vector<Found> found) {
    auto first = found.begin();
    while (first != found.end() && (first->name == "." || first->name == "..")) ++first;
    std::sort(first, found.end(), [](const Found& a, const Found& b) { return a.name < b.name; });
    return found;
}

std::vector<std::string> InNameOrder(std::vector<std::string> names) {
    auto first = names.begin();
    while (first != names.end() && (*first == "." || *first == "..")) ++first;
    std::sort(first, names.end());
    return names;
}

// The program's two scans: directories (attribute 16, keeping entries with the
// directory bit), then files (attribute 0, keeping all).
std::vector<std::string> Directories() {
    std::vector<std::string> names;
    for (const Found& entry : Find("*.*", 0x10)) {
        if (entry.attribute & 0x10) names.push_back(entry.name);
    }
    return names;
}

std::vector<std::string> Files(const std::string& pattern) {
    std::vector<std::string> names;
    for (const Found& entry : Find(pattern, 0)) names.push_back(entry.name);
    return names;
}

// 3Bh; on failure also checks DOS's error code.
bool ChangeDir(const std::string& path) {
    PutString(path);
    Registers regs;
    regs.ds = ProgramDataArea().segment;
    regs.dx = ProgramDataArea().offset;
    regs = Call(0x3B, regs);
    if (CarrySet(regs)) {
        EXPECT_EQ(regs.ax, 3) << path;
    }
    return !CarrySet(regs);
}

// 47h into a 64-byte buffer inside a guarded area of the program data.
constexpr uint16_t kGuard = 32;
constexpr uint8_t kGuardByte = 0xA5;

Registers GetDirRaw(uint8_t drive) {
    FarAddress data = ProgramDataArea();
    for (uint16_t i = 0; i < 64 + 2 * kGuard; ++i) {
        *FarPointer(data.segment, static_cast<uint16_t>(data.offset + i)) = kGuardByte;
    }
    Registers regs;
    regs.dx = drive;
    regs.ds = data.segment;
    regs.si = static_cast<uint16_t>(data.offset + kGuard);
    return Call(0x47, regs);
}

bool GuardsIntact() {
    FarAddress data = ProgramDataArea();
    for (uint16_t i = 0; i < kGuard; ++i) {
        if (*FarPointer(data.segment, static_cast<uint16_t>(data.offset + i)) != kGuardByte) {
            return false;
        }
        uint16_t after = static_cast<uint16_t>(data.offset + kGuard + 64 + i);
        if (*FarPointer(data.segment, after) != kGuardByte) return false;
    }
    return true;
}

std::string GetDir(uint8_t drive) {
    Registers regs = GetDirRaw(drive);
    EXPECT_FALSE(CarrySet(regs));
    EXPECT_TRUE(GuardsIntact());
    FarAddress data = ProgramDataArea();
    std::string text;
    for (uint16_t i = 0; i < 64; ++i) {
        uint8_t c = *FarPointer(data.segment, static_cast<uint16_t>(data.offset + kGuard + i));
        if (c == 0) return text;
        text.push_back(static_cast<char>(c));
    }
    ADD_FAILURE() << "no NUL within 64 bytes";
    return text;
}

uint8_t CurrentDrive() {
    return LowByte(Call(0x19).ax);
}

uint8_t SelectDisk(uint8_t drive) {
    Registers regs;
    regs.dx = drive;
    return LowByte(Call(0x0E, regs).ax);
}

// ---- fixture trees

void MakeDir(const std::string& path) {
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0) << path;
}

void MakeFile(const std::string& path, const std::string& content = "") {
    std::ofstream out(path, std::ios::binary);
    out << content;
    ASSERT_TRUE(out.good()) << path;
}

class DosTree : public MachineTest {
protected:
    FixtureTree tree;
    std::string root = tree.Path();

    void SetUp() override {
        MachineTest::SetUp();
        ASSERT_FALSE(root.empty());
        tree.File("readme.txt", "hello");
        tree.File("program.EXE", "MZ");
        tree.File("LongFileName.exe", "");
        tree.File("LongFileName2.exe", "");
        tree.File("my file.txt", "");
        tree.File("caf\xC3\xA9.exe", "");
        tree.File("tab\tname.exe", "");
        tree.File("noext", "");
        tree.File(".hidden.exe", "");
        tree.Dir(".config");
        tree.Dir("games/sub");
        tree.File("games/sub/deep.exe", "");
        tree.File("games/doom.exe", "doom");
        tree.Dir("Long Directory Name");
        tree.File("case/Readme.txt", "mixed");
        tree.File("case/README.TXT", "upper");
        tree.Dir("case/Sub");
        tree.Dir("case/SUB");
        tree.Link("loop", "loop");
        tree.Dir("selfdir");
        tree.Link("selfdir/again", ".");
        tree.Link("escape", "/");
        ConfigureDrives({{'C', root, ""}}, 'C');
    }

    std::string Native(const std::string& relative) const { return root + relative; }
};

TEST_F(DosTree, RootListsDosNamesWithoutDotsOrDotFiles) {
    const std::vector<Found> expected = {
        {"CAF_~1.EXE", 0x20},   {"CASE", 0x10},         {"ESCAPE", 0x10},
        {"GAMES", 0x10},        {"LONGDI~1", 0x10},     {"LONGFI~1.EXE", 0x20},
        {"LONGFI~2.EXE", 0x20}, {"LOOP", 0x20},         {"MYFILE~1.TXT", 0x20},
        {"NOEXT", 0x20},        {"PROGRAM.EXE", 0x20},  {"README.TXT", 0x20},
        {"SELFDIR", 0x10},      {"TAB_NA~1.EXE", 0x20},
    };
    EXPECT_EQ(InNameOrder(Find("*.*", 0x10)), expected);
}

TEST_F(DosTree, AttributeZeroGivesMatchingFilesOnly) {
    EXPECT_EQ(InNameOrder(Files("*.exe")),
              (std::vector<std::string>{"CAF_~1.EXE", "LONGFI~1.EXE", "LONGFI~2.EXE", "PROGRAM.EXE",
                                        "TAB_NA~1.EXE"}));
    EXPECT_EQ(InNameOrder(Files("*.*")),
              (std::vector<std::string>{"CAF_~1.EXE", "LONGFI~1.EXE", "LONGFI~2.EXE", "LOOP",
                                        "MYFILE~1.TXT", "NOEXT", "PROGRAM.EXE", "README.TXT",
                                        "TAB_NA~1.EXE"}));
    EXPECT_TRUE(Files("*.zip").empty());
    EXPECT_EQ(InNameOrder(Files("read*.t?t")), (std::vector<std::string>{"README.TXT"}));
}

TEST_F(DosTree, SubdirectoryListsDotAndDotDotFirst) {
    ASSERT_TRUE(ChangeDir("GAMES"));
    const std::vector<Found> expected = {
        {".", 0x10}, {"..", 0x10}, {"DOOM.EXE", 0x20}, {"SUB", 0x10}};
    EXPECT_EQ(InNameOrder(Find("*.*", 0x10)), expected);
    EXPECT_EQ(InNameOrder(Directories()), (std::vector<std::string>{".", "..", "SUB"}));
    EXPECT_EQ(InNameOrder(Files("*.exe")), (std::vector<std::string>{"DOOM.EXE"}));
    EXPECT_TRUE(Files("*.*").size() == 1);
}

TEST_F(DosTree, PatternMayCarryAPath) {
    EXPECT_EQ(InNameOrder(Files("GAMES\\SUB\\*.EXE")), (std::vector<std::string>{"DEEP.EXE"}));
    EXPECT_EQ(InNameOrder(Files("C:/games/*.exe")), (std::vector<std::string>{"DOOM.EXE"}));
    EXPECT_TRUE(Find("NOWHERE\\*.*", 0x10).empty());
    EXPECT_EQ(NativeCurrentDirectory('C'), root);
}

TEST_F(DosTree, NamesDifferingOnlyInCaseStayDistinctAndEnterable) {
    ASSERT_TRUE(ChangeDir("CASE"));
    const std::vector<Found> expected = {{".", 0x10},          {"..", 0x10},
                                         {"README.TXT", 0x20}, {"README~1.TXT", 0x20},
                                         {"SUB", 0x10},        {"SUB~1", 0x10}};
    EXPECT_EQ(InNameOrder(Find("*.*", 0x10)), expected);
    ASSERT_TRUE(ChangeDir("sub~1"));
    EXPECT_EQ(NativeCurrentDirectory('C'), Native("/case/Sub"));
    ASSERT_TRUE(ChangeDir("..\\SUB"));
    EXPECT_EQ(NativeCurrentDirectory('C'), Native("/case/SUB"));
}

TEST_F(DosTree, AliasesAreTheSameOnEveryScan) {
    std::vector<Found> first = Find("*.*", 0x10);
    ResetDos();
    EXPECT_EQ(Find("*.*", 0x10), first);
    EXPECT_EQ(Find("*.*", 0x10), first);
}

TEST_F(DosTree, EveryListedDirectoryCanBeEnteredByItsShownName) {
    for (const std::string& name : Directories()) {
        ASSERT_TRUE(ChangeDir(name)) << name;
        EXPECT_NE(NativeCurrentDirectory('C'), root) << name;
        ASSERT_TRUE(ChangeDir(".."));
        EXPECT_EQ(NativeCurrentDirectory('C'), root);
    }
    ASSERT_TRUE(ChangeDir("LONGDI~1"));
    EXPECT_EQ(NativeCurrentDirectory('C'), Native("/Long Directory Name"));
    EXPECT_EQ(GetDir(0), "LONGDI~1");
}

TEST_F(DosTree, ChangeDirectoryAcceptsDosPaths) {
    struct Case {
        const char* path;
        const char* nativeAfter;  // relative to the drive's root
    };
    const Case cases[] = {
        {"GAMES", "/games"},
        {"sub", "/games/sub"},
        {"..", "/games"},
        {".", "/games"},
        {"SUB\\..\\SUB", "/games/sub"},
        {"\\", ""},
        {"C:\\GAMES\\SUB", "/games/sub"},
        {"c:/games", "/games"},
        {"/case/", "/case"},
        {"C:..", ""},
        {"\\ESCAPE", "/escape"},
        {"C:", "/escape"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(ChangeDir(c.path)) << c.path;
        EXPECT_EQ(NativeCurrentDirectory('C'), root + c.nativeAfter) << c.path;
    }
    // A link to the file system's root is entered as a directory of the drive; ".."
    // from it goes back up lexically, never to the parent of "/".
    ASSERT_TRUE(ChangeDir(".."));
    EXPECT_EQ(NativeCurrentDirectory('C'), root);
}

TEST_F(DosTree, FailedChangesChangeNothing) {
    ConfigureDrives({{'C', root, "games"}, {'D', root + "/case", ""}}, 'C');
    const char* failing[] = {
        "NOPE",
        "DOOM.EXE",
        "\\README.TXT",
        "\\.config",
        "\\CONFIG~1",
        "\\LOOP",
        "SUB\\NOPE",
        "",
        "X:\\",
        "1:",
        "D:..",
        "\\..",
        "SUB\\DEEP.EXE\\..",
        "\\GAMES\\SUB\\..\\..\\..",
    };
    for (const char* path : failing) {
        EXPECT_FALSE(ChangeDir(path)) << path;
        EXPECT_EQ(NativeCurrentDirectory('C'), Native("/games")) << path;
        EXPECT_EQ(NativeCurrentDirectory('D'), Native("/case")) << path;
        EXPECT_EQ(CurrentDrive(), 2) << path;
    }
}

TEST_F(DosTree, ADriveLetterChangesThatDrivesDirectoryOnly) {
    ConfigureDrives({{'C', root, ""}, {'D', root + "/case", ""}}, 'C');
    ASSERT_TRUE(ChangeDir("D:SUB"));
    EXPECT_EQ(CurrentDrive(), 2);
    EXPECT_EQ(NativeCurrentDirectory('C'), root);
    EXPECT_EQ(NativeCurrentDirectory('D'), Native("/case/SUB"));
    EXPECT_EQ(GetDir(4), "SUB");
    EXPECT_EQ(GetDir(0), "");
    ASSERT_TRUE(ChangeDir("d:\\"));
    EXPECT_EQ(NativeCurrentDirectory('D'), Native("/case"));
}

TEST_F(DosTree, SelectingADriveKeepsTheCurrentOneWhenUnmapped) {
    ConfigureDrives({{'C', root, ""}, {'D', root + "/case", ""}}, 'C');
    EXPECT_EQ(SelectDisk(0), 5);
    EXPECT_EQ(CurrentDrive(), 2);
    EXPECT_EQ(SelectDisk(25), 5);
    EXPECT_EQ(CurrentDrive(), 2);
    EXPECT_EQ(SelectDisk(3), 5);
    EXPECT_EQ(CurrentDrive(), 3);
    EXPECT_EQ(InNameOrder(Files("*.TXT")),
              (std::vector<std::string>{"README.TXT", "README~1.TXT"}));
    ConfigureDrives({{'C', root, ""}, {'G', root, ""}}, 'C');
    EXPECT_EQ(SelectDisk(2), 7);
}

TEST_F(DosTree, CurrentDirectoryTextAndUnmappedDrive) {
    EXPECT_EQ(GetDir(0), "");
    EXPECT_EQ(GetDir(3), "");
    ASSERT_TRUE(ChangeDir("GAMES\\SUB"));
    EXPECT_EQ(GetDir(0), "GAMES\\SUB");
    EXPECT_EQ(GetDir(3), "GAMES\\SUB");

    Registers regs = GetDirRaw(2);  // B: is not mapped
    EXPECT_TRUE(CarrySet(regs));
    EXPECT_EQ(regs.ax, 15);
    FarAddress data = ProgramDataArea();
    for (uint16_t i = 0; i < 64 + 2 * kGuard; ++i) {
        EXPECT_EQ(*FarPointer(data.segment, static_cast<uint16_t>(data.offset + i)), kGuardByte);
    }
}

TEST_F(DosTree, DeepPathsNeverOverflowTheDirectoryBuffer) {
    std::string path = root;
    std::string dosPath;
    for (int level = 10; level < 30; ++level) {
        std::string name = "level" + std::to_string(level);
        path += "/" + name;
        MakeDir(path);
        ASSERT_TRUE(ChangeDir(name));
        dosPath += (dosPath.empty() ? "" : "\\") + std::string("LEVEL") + std::to_string(level);
        std::string text = GetDir(0);
        EXPECT_LE(text.size(), 63u);
        if (dosPath.size() <= 63) {
            EXPECT_EQ(text, dosPath);
        }
    }
    ASSERT_GT(dosPath.size(), 63u);
    EXPECT_EQ(NativeCurrentDirectory('C'), path);
    // The deepest names that fit, whole, after "...\".
    std::string text = GetDir(0);
    ASSERT_EQ(text.substr(0, 4), "...\\");
    std::string tail = text.substr(4);
    ASSERT_LT(tail.size(), dosPath.size());
    EXPECT_EQ(dosPath.substr(dosPath.size() - tail.size()), tail);
    EXPECT_EQ(dosPath[dosPath.size() - tail.size() - 1], '\\');
    EXPECT_GT(text.size() + 8, 63u);
}

TEST_F(DosTree, DirectoryBufferAtTheEndOfMemoryWraps) {
    EXPECT_EQ(FarPointer(0xFFFF, 0x0010), FarPointer(0, 0));
    ASSERT_TRUE(ChangeDir("GAMES\\SUB"));
    Registers regs;
    regs.ds = 0xFFFF;
    regs.si = 0x000A;  // linear FFFFAh: six bytes before the 1 MiB end
    regs = Call(0x47, regs);
    ASSERT_FALSE(CarrySet(regs));
    std::string text;
    for (uint16_t i = 0; i < 10; ++i)
        text.push_back(char(*FarPointer(0xFFFF, uint16_t(0x000A + i))));
    EXPECT_EQ(text, std::string("GAMES\\SUB\0", 10));
    EXPECT_EQ(*FarPointer(0, 0), 'S');
    EXPECT_EQ(*FarPointer(0, 3), 0);
}

TEST_F(DosTree, SymlinkLoopsEndInAFailureNotAHang) {
    int entered = 0;
    ASSERT_TRUE(ChangeDir("SELFDIR"));
    while (entered < 200 && ChangeDir("AGAIN")) {
        ++entered;
        EXPECT_LE(GetDir(0).size(), 63u);
    }
    EXPECT_LT(entered, 200);
    EXPECT_GT(entered, 0);
    while (ChangeDir("..")) {
    }
    EXPECT_EQ(NativeCurrentDirectory('C'), root);
    EXPECT_FALSE(ChangeDir("LOOP"));
}

TEST_F(DosTree, ADirectoryRemovedWhileCurrentFailsCleanly) {
    MakeDir(Native("/games/doomed"));
    ASSERT_TRUE(ChangeDir("GAMES\\DOOMED"));
    ASSERT_EQ(rmdir(Native("/games/doomed").c_str()), 0);
    EXPECT_TRUE(Find("*.*", 0x10).empty());
    EXPECT_TRUE(Files("*.*").empty());
    EXPECT_FALSE(ChangeDir("."));
    EXPECT_EQ(GetDir(0), "GAMES\\DOOMED");
    ASSERT_TRUE(ChangeDir(".."));
    EXPECT_EQ(NativeCurrentDirectory('C'), Native("/games"));
    EXPECT_EQ(InNameOrder(Directories()), (std::vector<std::string>{".", "..", "SUB"}));
}

TEST_F(DosTree, ListingsFollowChangesToTheDirectory) {
    EXPECT_EQ(InNameOrder(Files("*.bat")), std::vector<std::string>{});
    MakeFile(Native("/new.bat"));
    EXPECT_EQ(InNameOrder(Files("*.bat")), (std::vector<std::string>{"NEW.BAT"}));
    ASSERT_EQ(unlink(Native("/new.bat").c_str()), 0);
    EXPECT_EQ(InNameOrder(Files("*.bat")), std::vector<std::string>{});
}

TEST_F(DosTree, FindNextWithoutASearchEndsTheScan) {
    Registers dta = Call(0x2F);
    for (uint16_t i = 0; i < 43; ++i) *FarPointer(dta.es, uint16_t(dta.bx + i)) = 0;
    Registers regs = Call(0x4F);
    EXPECT_TRUE(CarrySet(regs));
    EXPECT_EQ(regs.ax, 18);
}

TEST_F(DosTree, ResetReturnsToTheConfiguredStart) {
    ConfigureDrives({{'C', root, "games"}, {'D', root + "/case", "SUB"}}, 'D');
    EXPECT_EQ(CurrentDrive(), 3);
    SelectDisk(2);
    ASSERT_TRUE(ChangeDir("SUB"));
    ASSERT_TRUE(ChangeDir("D:.."));
    ResetDos();
    EXPECT_EQ(CurrentDrive(), 3);
    EXPECT_EQ(NativeCurrentDirectory('C'), Native("/games"));
    EXPECT_EQ(NativeCurrentDirectory('D'), Native("/case/SUB"));
    EXPECT_EQ(GetDir(3), "GAMES");
    EXPECT_EQ(NativeCurrentDirectory('E'), "");
}

// A drive mapped while the program runs: a search that is open goes on where
// it was, memory and the other drives' directories stay, the drive starts at
// its root, and the configured map (what a reset returns to) takes it too.
TEST_F(DosTree, MappingADriveWhileRunningChangesThatDriveOnly) {
    ConfigureDrives({{'C', root, "games"}, {'D', root + "/case", "SUB"}}, 'C');
    const std::vector<Found> wholeScan = Find("*.*", 0x10);
    ASSERT_GE(wholeScan.size(), 3u);

    const FarAddress data = ProgramDataArea();
    uint8_t* kept = FarPointer(data.segment, static_cast<uint16_t>(data.offset + 600));
    *kept = 0x5A;
    const Registers dta = Call(0x2F);
    auto nameInTransferArea = [&dta] {
        std::string name;
        for (uint16_t i = 0; i < 13; ++i) {
            const uint8_t c = *FarPointer(dta.es, static_cast<uint16_t>(dta.bx + 30 + i));
            if (c == 0) break;
            name.push_back(static_cast<char>(c));
        }
        return name;
    };
    PutString("*.*");
    Registers regs;
    regs.ds = data.segment;
    regs.dx = data.offset;
    regs.cx = 0x10;
    ASSERT_FALSE(CarrySet(Call(0x4E, regs)));
    std::vector<std::string> scanned = {nameInTransferArea()};

    MapDrive(3, Native("/games"));
    MapDrive(5, Native("/case"));

    for (regs = Call(0x4F); !CarrySet(regs); regs = Call(0x4F)) {
        scanned.push_back(nameInTransferArea());
    }
    std::vector<std::string> expected;
    for (const Found& found : wholeScan) expected.push_back(found.name);
    EXPECT_EQ(scanned, expected) << "the open search on C: went on where it was";
    EXPECT_EQ(*kept, 0x5A) << "memory kept";
    EXPECT_EQ(CurrentDrive(), 2);
    EXPECT_EQ(NativeCurrentDirectory('C'), Native("/games"));
    EXPECT_EQ(NativeCurrentDirectory('D'), Native("/games")) << "remapped, at its root";
    EXPECT_EQ(GetDir(4), "");
    EXPECT_EQ(SelectDisk(2), 6) << "F: is mapped now";
    ASSERT_TRUE(ChangeDir("F:SUB"));
    EXPECT_EQ(NativeCurrentDirectory('F'), Native("/case/SUB"));

    MapDrive(3, "");
    EXPECT_EQ(NativeCurrentDirectory('D'), "");
    EXPECT_FALSE(ChangeDir("D:\\"));
    EXPECT_EQ(GetDirRaw(4).ax, 15) << "D: is unmapped";
    MapDrive(26, Native("/games"));  // no such drive letter: nothing changes
    EXPECT_EQ(SelectDisk(2), 6);

    ResetDos();
    EXPECT_EQ(NativeCurrentDirectory('C'), Native("/games"));
    EXPECT_EQ(NativeCurrentDirectory('D'), "");
    EXPECT_EQ(NativeCurrentDirectory('F'), Native("/case"));
}

TEST_F(DosTree, BrowsingLeavesTheTreeUnchanged) {
    const std::string before = tree.Digest();
    for (const std::string& directory : Directories()) {
        if (directory == "SELFDIR" || directory == "ESCAPE") continue;
        ASSERT_TRUE(ChangeDir(directory));
        for (const std::string& inner : Directories()) {
            if (inner == "." || inner == "..") continue;
            ASSERT_TRUE(ChangeDir(inner));
            Files("*.*");
            ChangeDir("..");
        }
        Files("*.exe");
        ASSERT_TRUE(ChangeDir(".."));
    }
    ChangeDir("NOPE");
    GetDir(0);
    EXPECT_EQ(tree.Digest(), before);
}

// 4Eh for directories and files; true when it fails with an error code.
bool FindFirstRefused(const std::string& pattern) {
    PutString(pattern);
    Registers regs;
    regs.ds = ProgramDataArea().segment;
    regs.dx = ProgramDataArea().offset;
    regs.cx = 0x10;
    regs = Call(0x4E, regs);
    return CarrySet(regs) && LowByte(regs.ax) != 0;
}

// Root reads every directory: as root, these run as an ordinary user.
void ExpectUnreadableDirectoryRefused(const std::string& root) {
    ConfigureDrives({{'C', root, ""}}, 'C');
    EXPECT_FALSE(ChangeDir("LOCKED"));
    EXPECT_EQ(NativeCurrentDirectory('C'), root);
    ConfigureDrives({{'C', root, "locked"}}, 'C');
    EXPECT_TRUE(FindFirstRefused("*.*"));
    EXPECT_TRUE(ChangeDir(".."));
}

TEST_F(DosTree, UnreadableDirectoriesCannotBeEnteredOrListed) {
    MakeDir(Native("/locked"));
    MakeFile(Native("/locked/secret.exe"));
    ASSERT_EQ(chmod(Native("/locked").c_str(), 0), 0);
    RunAsOrdinaryUser(root, [this] { ExpectUnreadableDirectoryRefused(root); });
}

// Listings are stamped with the coarse clock, and kept for reuse only when
// the directory's last change lies before the stamp. A file system without
// nanoseconds is taken to count in two-second steps.
bool ClockHasPassed(const timespec& changed) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    if (changed.tv_nsec == 0) return changed.tv_sec + 2 <= now.tv_sec;
    return changed.tv_sec < now.tv_sec ||
           (changed.tv_sec == now.tv_sec && changed.tv_nsec < now.tv_nsec);
}

// Lists the current directory once it is old enough for its listing to be
// kept, makes it unreadable, and lists it again.
void ExpectKeptListingDroppedWhenUnreadable(const std::string& directory) {
    struct stat info {};
    ASSERT_EQ(stat(directory.c_str(), &info), 0);
    const timespec pause{0, 1000000};
    while (!ClockHasPassed(info.st_ctim)) nanosleep(&pause, nullptr);
    ASSERT_EQ(InNameOrder(Directories()), (std::vector<std::string>{".", "..", "SUB"}));
    ASSERT_EQ(chmod(directory.c_str(), 0), 0);
    EXPECT_TRUE(FindFirstRefused("*.*"));
}

// The program scans a directory twice in a row, so its listing is kept; once
// the directory is made unreadable, what was kept must not be listed.
TEST_F(DosTree, ADirectoryMadeUnreadableIsNotListedFromAKeptListing) {
    const std::string games = Native("/games");
    ConfigureDrives({{'C', root, "games"}}, 'C');
    RunAsOrdinaryUser(root, [&games] { ExpectKeptListingDroppedWhenUnreadable(games); }, {games});
}

}  // namespace

// A start folder that is hidden in its parent gets a name that no entry of the
// parent has: beside a real "secret~1" (SECRET~1), ".secret" must not show as
// SECRET~1 too, or two folders would have one path. Also one level down.
TEST_F(DosTree, AHiddenStartFolderGetsANameNoEntryBesideItHas) {
    struct Case {
        const char* startDir;
        const char* shown;
    };
    tree.Dir(".secret/inner");
    tree.Dir("secret~1");
    tree.Dir("games/.secret");
    tree.Dir("games/secret~1");
    tree.Dir("games/secret~2");
    const Case cases[] = {
        {".secret", "SECRET~2"},
        {".secret/inner", "SECRET~2\\INNER"},
        {"games/.secret", "GAMES\\SECRET~3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startDir);
        ConfigureDrives({{'C', root, c.startDir}}, 'C');
        ResetDos();
        EXPECT_EQ(GetDir(3), c.shown);
        EXPECT_EQ(NativeCurrentDirectory('C'), root + "/" + c.startDir);
    }
}

// A working directory the system cannot name - deleted, or deeper than
// PATH_MAX - starts C: at its root.
TEST_F(DosTree, AStartFolderThatCannotBeNamedStartsAtTheRoot) {
    const int home = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(home, 0);
    const std::string level(200, 'd');
    const int depth = PATH_MAX / 200 + 2;

    // Deleted: the folder is gone under the process.
    tree.Dir("gone");
    ASSERT_EQ(chdir((root + "/gone").c_str()), 0);
    ASSERT_EQ(rmdir((root + "/gone").c_str()), 0);
    ConfigureDefaultDrives();
    EXPECT_EQ(NativeCurrentDirectory('C'), "/") << "deleted";

    // Too deep: made one level at a time, as no path to it fits PATH_MAX.
    ASSERT_EQ(chdir(root.c_str()), 0);
    for (int i = 0; i < depth; ++i) {
        ASSERT_EQ(mkdir(level.c_str(), 0755), 0);
        ASSERT_EQ(chdir(level.c_str()), 0);
    }
    ConfigureDefaultDrives();
    EXPECT_EQ(NativeCurrentDirectory('C'), "/") << "deeper than PATH_MAX";
    for (int i = 0; i < depth; ++i) {
        ASSERT_EQ(chdir(".."), 0);
        ASSERT_EQ(rmdir(level.c_str()), 0);
    }
    ASSERT_EQ(fchdir(home), 0);
    close(home);
    ConfigureDrives({{'C', root, ""}}, 'C');
}
