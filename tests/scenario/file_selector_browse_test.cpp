// The file selector in the running program: entering and leaving directories
// by click, second click, OK and Close; the drive list; typing into the name
// field; the ways out (Enter, Esc, Cancel) and the result the menu action
// writes; the screen and the native files as they were afterwards.
#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/file_list.h"
#include "scenario/file_selector_fixture.h"

namespace {

using namespace std::string_literals;

// The rows shown, up to the first blank one. DOS lists a directory in its
// own order: directories come first, "." and ".." lead, the rest is compared
// as sorted groups.
std::vector<std::string> ShownRows(const Snapshot& shot) {
    std::vector<std::string> rows;
    for (int r = 0; r < 10; ++r) {
        const std::string row = ListRow(shot, r);
        if (row.empty()) break;
        rows.push_back(row);
    }
    return rows;
}

void ExpectRows(const Snapshot& shot, std::vector<std::string> dirs,
                std::vector<std::string> files) {
    std::vector<std::string> rows = ShownRows(shot);
    ASSERT_EQ(rows.size(), dirs.size() + files.size()) << ::testing::PrintToString(rows);
    const auto firstFile = rows.begin() + static_cast<long>(dirs.size());
    const auto dots =
        std::find_if(rows.begin(), firstFile, [](const std::string& row) { return row[0] != '.'; });
    std::sort(dots, firstFile);
    std::sort(firstFile, rows.end());
    dirs.insert(dirs.end(), files.begin(), files.end());
    EXPECT_EQ(rows, dirs);
}

// The result lines of "Load a file", read while they are shown.
struct ResultText {
    std::string heading;
    std::string name;
};

class FileSelectorBrowse : public FileSelectorScenario {
protected:
    ResultText result;

    void SetUp() override {
        FileSelectorScenario::SetUp();
        tree.File("games/sub/deep.exe");
        tree.File("games/play.exe");
        tree.File("games/notes.txt");
        tree.Dir("tools");
        tree.File("prog.exe");
        tree.File("readme.txt");
        tree.File("zeta.exe");
    }

    // Reads the result lines a second into their two-second showing, then
    // lets the wipe happen.
    void ReadResultAfterClose() {
        ScriptCall(Step(1000), [this] {
            const Snapshot shot = TakeSnapshot();
            result = {ReadCells(shot, 200, 90, 15, 1), ReadCells(shot, 200, 100, 15, 1)};
        });
        ScriptCall(Step(2000), [] {});
    }

    void CheckRestoredAfterWipe() {
        ScriptMove(Step(), kParkX, kParkY);
        ScriptCall(Step(), [this] {
            EXPECT_EQ(FirstDifference(before, TakeSnapshot(), {CursorRect(kParkX, kParkY)}), "");
        });
    }
};

TEST_F(FileSelectorBrowse, WalksDownAndUpAndPicksAFile) {
    const std::string tidy = tree.Digest();
    MapDrives();
    OpenSelector();
    Check([](const Snapshot& shot) {
        EXPECT_EQ(PathLine(shot), "C:\\");
        ExpectRows(shot, {"GAMES", "TOOLS"}, {"PROG.EXE", "ZETA.EXE"});
    });
    CheckNothingOutsideWindow();

    ClickEntry("GAMES");  // first click selects
    Check([](const Snapshot& shot) {
        EXPECT_EQ(NameField(shot), "GAMES");
        EXPECT_EQ(FileSelector.CurrentName, "GAMES\0"s);
        EXPECT_TRUE(FileSelector.SelectionIsDir);
    });
    ClickEntry("GAMES");  // a second click on the same name enters it
    Check([](const Snapshot& shot) {
        EXPECT_EQ(PathLine(shot), "C:\\GAMES");
        ExpectRows(shot, {".", "..", "SUB"}, {"PLAY.EXE"});
        EXPECT_EQ(NameField(shot), "");
    });
    ClickEntry("SUB");
    Click(kOkX, kOkY);  // OK enters the selected directory
    Check([](const Snapshot& shot) {
        EXPECT_EQ(PathLine(shot), "C:\\GAMES\\SUB");
        ExpectRows(shot, {".", ".."}, {"DEEP.EXE"});
    });
    Click(kCloseX, kCloseY);
    Check([](const Snapshot& shot) { EXPECT_EQ(PathLine(shot), "C:\\GAMES"); });
    Click(kCloseX, kCloseY);
    Check([](const Snapshot& shot) {
        EXPECT_EQ(PathLine(shot), "C:\\");
        ExpectRows(shot, {"GAMES", "TOOLS"}, {"PROG.EXE", "ZETA.EXE"});
    });
    ClickEntry("ZETA.EXE");
    ClickEntry("ZETA.EXE");
    ReadResultAfterClose();
    CheckRestoredAfterWipe();

    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    EXPECT_EQ(result.heading, "You selected:");
    EXPECT_EQ(result.name, "ZETA.EXE");
    EXPECT_EQ(FileSelector.CurrentName, "ZETA.EXE\0"s);
    EXPECT_EQ(tree.Digest(), tidy);
}

TEST_F(FileSelectorBrowse, DriveListPicksADrive) {
    FixtureTree other;
    other.File("disk.exe");
    MapDrives("", {{'D', other.Path(), ""}});
    OpenSelector();
    Click(kCloseX, kCloseY);  // at the root, Close lists the drives
    Check([](const Snapshot& shot) {
        EXPECT_EQ(PathLine(shot), "Drives:");
        EXPECT_EQ(ShownRows(shot), (std::vector<std::string>{"A:", "B:", "C:", "D:", "E:"}));
        EXPECT_TRUE(FileSelector.DriveListMode);
    });
    Click(kOkX, kOkY);  // nothing picked yet: the list stays
    Check([](const Snapshot&) { EXPECT_TRUE(FileSelector.DriveListMode); });
    ClickRow(7);  // below the drives: nothing picked
    Check([](const Snapshot&) { EXPECT_EQ(FileSelector.CurrentName, ""); });
    ClickRow(3);
    Check([](const Snapshot& shot) { EXPECT_EQ(NameField(shot), "D:"); });
    ClickRow(3);
    Check([](const Snapshot& shot) {
        EXPECT_EQ(PathLine(shot), "D:\\");
        ExpectRows(shot, {}, {"DISK.EXE"});
        EXPECT_FALSE(FileSelector.DriveListMode);
        EXPECT_EQ(FileSelector.CurrentDrive, 3);
    });
    CheckNothingOutsideWindow();
    ScriptKey(Step(), 27);
    ScriptCall(Step(3000), [] {});

    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    // The drive the user reached stays current after a cancel.
    EXPECT_EQ(NativeCurrentDirectory('D'), other.Path());
}

// A drive mapped anew while the selector shows it, as a host mounts another
// folder: the list stays as it was read until the selector reads the
// directory again, which then lists the new folder from its root. C: keeps
// its directory.
TEST_F(FileSelectorBrowse, ADriveRemappedWhileShownIsListedAfresh) {
    FixtureTree first;
    first.File("old/inside.exe");
    first.File("first.exe");
    FixtureTree second;
    second.Dir("new");
    second.File("second.exe");
    ConfigureDrives({{'C', tree.Path(), "games"}, {'D', first.Path(), "old"}}, 'D');
    OpenSelector();
    Check([](const Snapshot& shot) {
        EXPECT_EQ(PathLine(shot), "D:\\OLD");
        ExpectRows(shot, {".", ".."}, {"INSIDE.EXE"});
    });
    ScriptMapDrive(Step(), 3, second.Path());
    Check([](const Snapshot& shot) {
        EXPECT_EQ(PathLine(shot), "D:\\OLD");
        ExpectRows(shot, {".", ".."}, {"INSIDE.EXE"});
    });
    ClickEntry(".");
    ClickEntry(".");  // enters ".": the selector reads the directory again
    Check([](const Snapshot& shot) {
        EXPECT_EQ(PathLine(shot), "D:\\");
        ExpectRows(shot, {"NEW"}, {"SECOND.EXE"});
    });
    ClickEntry("NEW");
    ClickEntry("NEW");
    Check([](const Snapshot& shot) {
        EXPECT_EQ(PathLine(shot), "D:\\NEW");
        ExpectRows(shot, {".", ".."}, {});
    });
    CheckNothingOutsideWindow();
    ScriptKey(Step(), 27);
    ScriptCall(Step(3000), [] {});

    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    EXPECT_EQ(NativeCurrentDirectory('C'), tree.Path() + "/games");
    EXPECT_EQ(NativeCurrentDirectory('D'), second.Path() + "/new");
}

// A drive DOS does not accept leaves its current drive current, and the
// selector shows that drive rather than a path that is not there.
TEST_F(FileSelectorBrowse, RefusedDriveShowsTheCurrentDrive) {
    MapDrives("games");
    OpenSelector();
    Click(kCloseX, kCloseY);
    Click(kCloseX, kCloseY);
    Type("Q:");
    Click(kOkX, kOkY);
    Check([](const Snapshot& shot) {
        EXPECT_FALSE(FileSelector.DriveListMode);
        EXPECT_EQ(FileSelector.CurrentDrive, 2);
        EXPECT_EQ(PathLine(shot), "C:\\");
        ExpectRows(shot, {"GAMES", "TOOLS"}, {"PROG.EXE", "ZETA.EXE"});
    });
    // A typed drive is taken in either case.
    Click(kCloseX, kCloseY);
    Type("c:");
    Click(kOkX, kOkY);
    Check([](const Snapshot& shot) { EXPECT_EQ(PathLine(shot), "C:\\"); });
    ScriptKey(Step(), 27);
    ScriptCall(Step(3000), [] {});
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
}

TEST_F(FileSelectorBrowse, TypingBeepsAtTheFifteenthCharacter) {
    MapDrives();
    OpenSelector();
    Type("ABCDEFGHIJKLMN");
    Check([](const Snapshot& shot) {
        EXPECT_EQ(NameField(shot), "ABCDEFGHIJKLMN") << FileSelector.CurrentName;
    });
    const uint64_t fifteenth = Step();
    ScriptKey(fifteenth, 'O');
    Check([](const Snapshot& shot) { EXPECT_EQ(NameField(shot), "ABCDEFGHIJKLMN"); });
    ScriptKey(Step(), 8);
    ScriptKey(Step(), 8);
    Type("Z");
    Check([](const Snapshot& shot) { EXPECT_EQ(NameField(shot), "ABCDEFGHIJKLZ"); });
    CheckNothingOutsideWindow();
    ScriptKey(Step(), 13);
    ReadResultAfterClose();

    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    std::vector<ScriptTone> beeps;
    for (const ScriptTone& tone : ScriptTones()) {
        if (tone.hz != 0) beeps.push_back(tone);
    }
    ASSERT_EQ(beeps.size(), 1u);
    // The speaker's timer divisor makes 440 Hz a little sharp.
    EXPECT_NEAR(beeps[0].hz, 440.0, 0.5);
    EXPECT_GE(beeps[0].atMs, fifteenth);
    EXPECT_EQ(result.name, "ABCDEFGHIJKLZ");
}

// A name picked from the list ends with its NUL: what is typed after it lands
// one cell further right, and the first Backspace takes the NUL.
TEST_F(FileSelectorBrowse, TypingAfterAPickedName) {
    MapDrives();
    OpenSelector();
    ClickEntry("PROG.EXE");
    Type("X");
    Check([](const Snapshot& shot) {
        EXPECT_EQ(NameField(shot), "PROG.EXE X");
        EXPECT_EQ(FileSelector.CurrentName, "PROG.EXE\0X"s);
    });
    ScriptKey(Step(), 8);
    ScriptKey(Step(), 8);
    Check([](const Snapshot& shot) {
        EXPECT_EQ(NameField(shot), "PROG.EXE");
        EXPECT_EQ(FileSelector.CurrentName, "PROG.EXE"s);
    });
    ScriptKey(Step(), 13);
    ReadResultAfterClose();
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    EXPECT_EQ(result.name, "PROG.EXE");
}

// With more drives than list rows the drive list shows the first ten, all
// inside the list; a drive past them can still be typed.
TEST_F(FileSelectorBrowse, MoreDrivesThanRows) {
    FixtureTree other;
    other.File("far.exe");
    MapDrives("", {{'P', other.Path(), ""}});
    OpenSelector();
    Click(kCloseX, kCloseY);
    Check([](const Snapshot& shot) {
        EXPECT_EQ(
            ShownRows(shot),
            (std::vector<std::string>{"A:", "B:", "C:", "D:", "E:", "F:", "G:", "H:", "I:", "J:"}));
        EXPECT_EQ(FileSelector.LastDrive, 9);
    });
    CheckNothingOutsideWindow();
    Click(kRowX, kSelY + 150);  // the eleventh row is no drive here
    Check([](const Snapshot&) { EXPECT_EQ(FileSelector.CurrentName, ""); });
    Type("P:");
    Click(kOkX, kOkY);
    Check([](const Snapshot& shot) {
        EXPECT_EQ(PathLine(shot), "P:\\");
        ExpectRows(shot, {}, {"FAR.EXE"});
    });
    ScriptKey(Step(), 27);
    ScriptCall(Step(3000), [] {});
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
}

// The press on "Load a file" is still held when the selector's loop starts,
// and counts there: where the entry overlaps the list, it picks the first row.
TEST_F(FileSelectorBrowse, PressThatOpensPicksTheFirstRowUnderIt) {
    MapDrives();
    ScriptClick(100, 100, 50);
    now = 100;
    Check([](const Snapshot& shot) {
        EXPECT_EQ(FileSelector.CurrentName, EntryAt(1));
        EXPECT_EQ(NameField(shot), EntryAt(1).substr(0, EntryAt(1).find('\0')));
    });
    ScriptKey(Step(), 27);
    ScriptCall(Step(3000), [] {});
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
}

struct WayOut {
    const char* name;
    std::function<void(FileSelectorBrowse&)> act;
    ResultText expected;
};

TEST_F(FileSelectorBrowse, WaysOutAndWhatTheActionWrites) {
    const std::vector<WayOut> ways = {
        {"Esc", [](FileSelectorBrowse& t) { ScriptKey(t.Step(), 27); }, {"", "Aborted"}},
        {"Cancel", [](FileSelectorBrowse& t) { t.Click(kCancelX, kCancelY); }, {"", "Aborted"}},
        {"Enter, empty",
         [](FileSelectorBrowse& t) { ScriptKey(t.Step(), 13); },
         {"You selected:", ""}},
        {"OK, empty", [](FileSelectorBrowse& t) { t.Click(kOkX, kOkY); }, {"", "Aborted"}},
        {"Enter on a directory",
         [](FileSelectorBrowse& t) {
             t.ClickEntry("GAMES");
             ScriptKey(t.Step(), 13);
         },
         {"You selected:", "GAMES"}},
        {"OK on a file",
         [](FileSelectorBrowse& t) {
             t.ClickEntry("PROG.EXE");
             t.Click(kOkX, kOkY);
         },
         {"You selected:", "PROG.EXE"}},
        {"Esc in the drive list",
         [](FileSelectorBrowse& t) {
             t.Click(kCloseX, kCloseY);
             ScriptKey(t.Step(), 27);
         },
         {"", "Aborted"}},
    };
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.name);
        ScriptReset();
        result = {};
        MapDrives();
        OpenSelector();
        way.act(*this);
        ReadResultAfterClose();
        CheckRestoredAfterWipe();
        EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
        EXPECT_EQ(result.heading, way.expected.heading);
        EXPECT_EQ(result.name, way.expected.name);
    }
}

}  // namespace
