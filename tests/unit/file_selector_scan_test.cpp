// The file selector's directory scan and current-directory read, over fixture
// trees mapped as drives: how names are copied from the find data (the NUL
// that a short name keeps), which entries each scan accepts, the lists'
// capacity, and the directory text.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "dialogs/file_dos.h"
#include "dialogs/file_list.h"
#include "host/script/script_host.h"
#include "platform/dos/dos.h"
#include "platform/dos/drives.h"
#include "platform/interrupts.h"
#include "platform/machine.h"
#include "platform/runtime/runtime.h"
#include "support/fixture_tree.h"
#include "support/machine.h"

namespace {

using namespace std::string_literals;

// DOS reports a directory in its own order, so the names are compared in
// sorted order; "." and ".." must still come first.
std::vector<std::string> Names(const EntryList& list, int16_t count) {
    std::vector<std::string> names(list.begin(), list.begin() + count);
    const auto dots = std::find_if(names.begin(), names.end(),
                                   [](const std::string& name) { return name[0] != '.'; });
    std::sort(dots, names.end());
    return names;
}

class FileScanTest : public MachineTest {
protected:
    FixtureTree tree;

    void MapDrive(const std::string& startDir = "") {
        ConfigureDrives({{'C', tree.Path(), startDir}}, 'C');
        ResetDos();
        FileSelector.CurrentDrive = 2;
    }

    std::vector<std::string> Scan(const std::string& pattern, uint16_t attribute) {
        EntryList names;
        int16_t count = -1;
        ScanDirectory(pattern, names, count, attribute);
        return Names(names, count);
    }
};

TEST_F(FileScanTest, NamesShorterThanTwelveKeepTheirNul) {
    tree.File("readme.txt");
    tree.File("abcdefgh.txt");
    tree.File("a");
    MapDrive();
    EXPECT_EQ(Scan("*.*", 0), (std::vector<std::string>{"A\0"s, "ABCDEFGH.TXT"s, "README.TXT\0"s}));
}

TEST_F(FileScanTest, DirectoryScanTakesOnlyDirectoriesWithDotsInSubdirectories) {
    tree.Dir("games/sub");
    tree.File("games/play.exe");
    tree.File("top.exe");
    MapDrive();
    EXPECT_EQ(Scan("*.*", kDirectoryAttribute), (std::vector<std::string>{"GAMES\0"s}));
    EXPECT_EQ(Scan("*.exe", 0), (std::vector<std::string>{"TOP.EXE\0"s}));

    MapDrive("games");
    EXPECT_EQ(Scan("*.*", kDirectoryAttribute),
              (std::vector<std::string>{".\0"s, "..\0"s, "SUB\0"s}));
    EXPECT_EQ(Scan("*.exe", 0), (std::vector<std::string>{"PLAY.EXE\0"s}));
    EXPECT_TRUE(Scan("*.com", 0).empty());
}

// DOS can report more than the lists hold: the rest is left out, and nothing
// is written past either list.
TEST_F(FileScanTest, ListsStopAtTwoHundredNames) {
    for (int i = 0; i < 230; ++i) {
        const std::string number = std::to_string(1000 + i);
        tree.File("f" + number + ".exe");
        tree.Dir("d" + number);
    }
    MapDrive();
    FileSelector.FileMask = "*.exe";
    ListCurrentDirectory();
    ASSERT_EQ(FileSelector.DirCount, kMaxEntries);
    ASSERT_EQ(FileSelector.FileCount, kMaxEntries);
    const std::set<std::string> dirs(FileSelector.DirNames.begin(), FileSelector.DirNames.end());
    const std::set<std::string> files(FileSelector.FileNames.begin(), FileSelector.FileNames.end());
    EXPECT_EQ(dirs.size(), 200u);
    EXPECT_EQ(files.size(), 200u);
    EXPECT_EQ(dirs.begin()->substr(0, 1), "D");
    EXPECT_EQ(files.begin()->substr(0, 1), "F");
    EXPECT_EQ(EntryTotal(), 400);
    EXPECT_EQ(EntryAt(400), FileSelector.FileNames[199]);
}

// An entry number outside the combined list is a fault of the caller: it ends
// the program with range check error 201 in every build, instead of reading
// a name that is not in the list.
int16_t AskedEntry = 0;
void ReadAskedEntry() {
    FileSelector.DirCount = 2;
    FileSelector.FileCount = 3;
    FileSelector.FileNames[2] = "LAST.EXE";
    EXPECT_EQ(EntryAt(AskedEntry), "LAST.EXE");
}

class ProgramFaultTest : public MachineTest {};

TEST_F(ProgramFaultTest, AnEntryOutsideTheListIsRangeCheckError) {
    struct Case {
        int16_t entry;
        int exitCode;
        const char* console;
    };
    const Case cases[] = {
        {5, 0, ""},
        {0, kRangeCheckError, "Runtime error 201 at 0000:0000.\n"},
        {-1, kRangeCheckError, "Runtime error 201 at 0000:0000.\n"},
        {6, kRangeCheckError, "Runtime error 201 at 0000:0000.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ResetEmulatedMachine();
        AskedEntry = c.entry;
        EXPECT_EQ(RunProgram(ReadAskedEntry), c.exitCode);
        EXPECT_EQ(ScriptConsole(), c.console);
    }
}

// The texts handed to DOS go through a 256-byte place in the program's data:
// 255 characters and the NUL fit; a longer text is range check error 201, not
// a cut path that could name some other directory.
size_t PassedLength = 0;
void ChangeToLongPath() {
    DosChangeDirectory(std::string(PassedLength, 'A'));
}
void FindLongPattern() {
    EXPECT_FALSE(DosFindFirst(std::string(PassedLength, 'A'), 0));
}

TEST_F(ProgramFaultTest, ATextLongerThanTheDataPlaceIsRangeCheckError) {
    struct Case {
        const char* name;
        void (*call)();
        size_t length;
        int exitCode;
    };
    const Case cases[] = {
        {"change directory, 255", ChangeToLongPath, 255, 0},
        {"change directory, 256", ChangeToLongPath, 256, kRangeCheckError},
        {"find first, 255", FindLongPattern, 255, 0},
        {"find first, 1000", FindLongPattern, 1000, kRangeCheckError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEmulatedMachine();
        PassedLength = c.length;
        EXPECT_EQ(RunProgram(c.call), c.exitCode);
        EXPECT_EQ(ScriptConsole(), c.exitCode == 0 ? "" : "Runtime error 201 at 0000:0000.\n");
    }
}

TEST_F(FileScanTest, CurrentDirectoryTextEndsWithItsNul) {
    tree.Dir("games/sub");
    MapDrive();
    EXPECT_EQ(ReadCurrentDirectory(), "\0"s);
    DosChangeDirectory("GAMES\\SUB");
    EXPECT_EQ(ReadCurrentDirectory(), "GAMES\\SUB\0"s);
}

// A drive that DOS does not know gives no text: the path line shows a root.
TEST_F(FileScanTest, UnknownDriveReadsAsRoot) {
    MapDrive();
    FileSelector.CurrentDrive = 7;
    EXPECT_EQ(ReadCurrentDirectory(), "\0"s);
}

TEST_F(FileScanTest, RefusedDriveLeavesTheCurrentOne) {
    MapDrive();
    const int16_t drives = DosSelectDrive(16);
    EXPECT_GE(drives, 3);
    EXPECT_EQ(DosCurrentDrive(), 2);
}

}  // namespace
