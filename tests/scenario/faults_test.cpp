// The program under faults: the heap failing at each allocation in turn, no
// display or a refused graphics mode, an end request (window closed, SIGINT,
// SIGTERM) at every place the program can wait, Ctrl-Break inside the dialogs,
// and the file system changing under an open file selector.
//
// However it ends, the display must be back in text mode, the exit code must
// be the one the fault calls for, the console must say what the user is told
// and nothing else, and nothing that was still scripted may have been taken.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <new>
#include <regex>
#include <string>

#include "app/startup.h"
#include "dialogs/file_list.h"
#include "platform/machine.h"
#include "platform/runtime/console.h"
#include "platform/runtime/runtime.h"
#include "scenario/file_selector_fixture.h"
#include "support/unprivileged.h"

namespace {

// ---- An exit procedure registered before the program's own, to see the
// order of the end: it must run after ShutdownGraphics and before the report.

struct EarlierExitProcedure {
    bool ran = false;
    bool displayOpenWhenRun = false;
};
EarlierExitProcedure earlier;

void RecordEarlierExit() {
    earlier.ran = true;
    earlier.displayOpenWhenRun = ScriptDisplayOpen();
    WriteText("earlier exit procedure");
    WriteLine();
}

void BrindlewickAfterAnExitProcedure() {
    SetExitProc(RecordEarlierExit);
    BrindlewickMain();
}

int RunWithEarlierExitProcedure() {
    earlier = EarlierExitProcedure{};
    return RunProgram(BrindlewickAfterAnExitProcedure);
}

// Opens every dialog once, answering each, then quits: "Load a file" (Esc),
// "Choose a color" (1), "Hit a key" (x), "Quit" (n), "Quit" (y). Each result
// has its two seconds before the next click.
constexpr int kDialogsOpenedByTheTour = 5;
void ScriptTourOfEveryDialog() {
    const MenuEntry entries[] = {kLoadFileEntry, kChooseColorEntry, kHitKeyEntry, kQuitEntry,
                                 kQuitEntry};
    const char answers[] = {27, '1', 'x', 'n', 'y'};
    for (int i = 0; i < kDialogsOpenedByTheTour; ++i) {
        const uint64_t at = 100 + 3000 * static_cast<uint64_t>(i);
        ClickMenuEntry(at, entries[i]);
        ScriptKey(at + 500, answers[i]);
    }
}

const std::regex kRunError203(
    R"(earlier exit procedure\nRuntime error 203 at [0-9A-F]{4}:[0-9A-F]{4}\.\n)");

class FaultsTest : public FileSelectorScenario {
protected:
    void SetUp() override {
        FileSelectorScenario::SetUp();
        tree.File("stay.exe");
        tree.File("games/alpha.exe");
        tree.File("games/beta.exe");
        MapDrives();
    }
};

// Allocation 1 is the cursor buffer, then one save-under block for each
// dialog the tour opens. Failing any of them is run-time error 203; failing
// none lets the tour end by Quit.
TEST_F(FaultsTest, HeapFailingAtEachAllocationEndsWithRunError203) {
    uint32_t failingPoints = 0;
    for (uint32_t n = 1; n <= 50; ++n) {
        SCOPED_TRACE(::testing::Message() << "allocation " << n << " fails");
        ScriptReset();
        SetHeapFailureAt(n);
        ScriptTourOfEveryDialog();
        const int code = RunWithEarlierExitProcedure();
        EXPECT_FALSE(ScriptDisplayOpen());
        EXPECT_TRUE(earlier.ran);
        EXPECT_FALSE(earlier.displayOpenWhenRun)
            << "the display was still open after ShutdownGraphics";
        EXPECT_EQ(LiveHeapBlocks(), 0u);
        if (code != kHeapExhausted) {
            EXPECT_EQ(code, 0) << "the tour should end by Quit";
            EXPECT_EQ(ScriptConsole(), "earlier exit procedure\n");
            break;
        }
        ++failingPoints;
        EXPECT_TRUE(std::regex_match(ScriptConsole(), kRunError203)) << ScriptConsole();
        EXPECT_GT(ScriptEventsLeft(), 0u) << "the program went on after the failure";
    }
    EXPECT_EQ(failingPoints, 1u + kDialogsOpenedByTheTour);
}

// No display: two console lines, exit code 1, and the program's exit
// procedure has run without anything to close.
TEST_F(FaultsTest, FailedGraphicsStartReportsOnTheConsole) {
    ScriptReset();
    ScriptFailDisplay();
    ClickMenuEntry(100, kHitKeyEntry);
    EXPECT_EQ(RunWithEarlierExitProcedure(), 1);
    EXPECT_EQ(ScriptConsole(),
              "Cannot initialize graphics, error #-2\nGraphics hardware not detected\n"
              "earlier exit procedure\n");
    EXPECT_FALSE(ScriptDisplayOpen());
    EXPECT_EQ(ScriptFramesShown(), 0);
    EXPECT_EQ(ScriptEventsLeft(), 3u) << "a failed start takes no input";
}

// ---- End requests: wherever the program waits, an end request ends it at
// once with the request's code.

struct Place {
    const char* name;
    // Scripts the way there; returns the time it is reached.
    uint64_t (*reach)();
    // Holds once it is reached.
    bool (*reached)();
};

bool AtTheMenu() {
    return LiveHeapBlocks() == 1;
}
bool InADialog() {
    return LiveHeapBlocks() == 2;
}
bool InTheDriveList() {
    return InADialog() && FileSelector.DriveListMode;
}
bool ShowingAResult() {
    return AtTheMenu() && CountColor(TakeSnapshot(), {200, 80, 319, 115}, 1) > 0;
}

const Place kPlaces[] = {
    {"the menu", [] { return uint64_t{300}; }, AtTheMenu},
    {"the message box",
     [] {
         ClickMenuEntry(100, kHitKeyEntry);
         return uint64_t{400};
     },
     InADialog},
    {"the Yes/No box",
     [] {
         ClickMenuEntry(100, kQuitEntry);
         return uint64_t{400};
     },
     InADialog},
    {"the choice box",
     [] {
         ClickMenuEntry(100, kChooseColorEntry);
         return uint64_t{400};
     },
     InADialog},
    {"the file selector",
     [] {
         ClickMenuEntry(100, kLoadFileEntry);
         return uint64_t{400};
     },
     InADialog},
    {"the drive list",
     [] {
         ClickMenuEntry(100, kLoadFileEntry);
         ScriptClick(500, kCloseX, kCloseY);  // Close at the root lists the drives
         return uint64_t{900};
     },
     InTheDriveList},
    {"a result's two seconds",
     [] {
         ClickMenuEntry(100, kHitKeyEntry);
         ScriptKey(400, 'x');
         return uint64_t{1200};
     },
     ShowingAResult},
};

TEST_F(FaultsTest, EndRequestEndsAtOnceWhereverTheProgramWaits) {
    const int codes[] = {0, 255, 143};  // window closed, SIGINT, SIGTERM
    int i = 0;
    for (const Place& place : kPlaces) {
        for (const int code : codes) {
            SCOPED_TRACE(::testing::Message() << "in " << place.name << ", exit code " << code);
            ScriptReset();
            const uint64_t there = place.reach();
            bool wasThere = false;
            ScriptCall(there, [&] { wasThere = place.reached(); });
            const uint64_t end = there + 10 + static_cast<uint64_t>(i++ % 7);
            ScriptEnd(end, code);
            bool tookMore = false;
            ScriptCall(end + 10, [&] { tookMore = true; });
            ClickMenuEntry(end + 20, kQuitEntry);
            ScriptKey(end + 30, 'y');

            EXPECT_EQ(RunWithEarlierExitProcedure(), code);
            EXPECT_TRUE(wasThere);
            EXPECT_EQ(HostMilliseconds(), end) << "the program went on after the request";
            EXPECT_FALSE(tookMore);
            EXPECT_EQ(ScriptEventsLeft(), 5u);
            EXPECT_FALSE(ScriptDisplayOpen());
            EXPECT_FALSE(earlier.displayOpenWhenRun);
            EXPECT_EQ(ScriptConsole(), "earlier exit procedure\n");
        }
    }
}

// ---- Ctrl-Break: not a key for the key test, but the next key read writes
// "^C" and ends the program with 255, whatever the key would have done.

TEST_F(FaultsTest, CtrlBreakEndsTheProgramAtTheNextKeyRead) {
    struct Case {
        const char* where;
        MenuEntry entry;
        uint64_t breakAt;  // before the click (at the menu) or after it
        char key;          // what the key would have done: answer, quit, pick
    };
    const Case cases[] = {
        {"the message box", kHitKeyEntry, 400, 'x'},
        {"the Yes/No box", kQuitEntry, 400, 'y'},
        {"the choice box", kChooseColorEntry, 400, '2'},
        {"the file selector", kLoadFileEntry, 400, 27},
        {"the menu, read by the next dialog", kQuitEntry, 50, 'y'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ScriptReset();
        ScriptCtrlBreak(c.breakAt);
        ClickMenuEntry(100, c.entry);
        bool dialogStillOpen = false;
        ScriptCall(600, [&] { dialogStillOpen = InADialog(); });
        ScriptKey(700, c.key);
        ScriptCall(800, [] {});
        ScriptKey(900, 'y');

        EXPECT_EQ(RunWithEarlierExitProcedure(), 255);
        EXPECT_TRUE(dialogStillOpen) << "the break alone ended the dialog";
        EXPECT_EQ(ScriptConsole(), "^C\nearlier exit procedure\n");
        EXPECT_EQ(HostMilliseconds(), 700u);
        EXPECT_EQ(ScriptEventsLeft(), 2u);
        EXPECT_FALSE(ScriptDisplayOpen());
    }
}

// ---- The file system changing under an open selector. The selector must
// not crash, must show where it is, and must still pick a file afterwards.

class SelectorUnderChange : public FaultsTest {
protected:
    std::string heading;
    std::string picked;

    void EnterGames() {
        OpenSelector();
        ClickEntry("GAMES");
        ClickEntry("GAMES");
        Check([](const Snapshot& shot) { EXPECT_EQ(PathLine(shot), "C:\\GAMES"); });
    }

    // Up to the root with Close, then STAY.EXE by two clicks, and the result
    // read while it is shown.
    void GoUpAndPickStay() {
        Click(kCloseX, kCloseY);
        PickStay();
    }

    void PickStay() {
        Check([](const Snapshot& shot) { EXPECT_EQ(PathLine(shot), "C:\\"); });
        ClickEntry("STAY.EXE");
        ClickEntry("STAY.EXE");
        ScriptCall(Step(1000), [this] {
            const Snapshot shot = TakeSnapshot();
            heading = ReadCells(shot, 200, 90, 15, 1);
            picked = ReadCells(shot, 200, 100, 15, 1);
        });
        ScriptCall(Step(2000), [] {});
    }

    void ExpectStayPicked() {
        EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
        EXPECT_EQ(heading, "You selected:");
        EXPECT_EQ(picked, "STAY.EXE");
        EXPECT_EQ(LiveHeapBlocks(), 0u);
    }
};

TEST_F(SelectorUnderChange, ShownDirectoryRemoved) {
    EnterGames();
    ScriptCall(Step(), [this] { std::filesystem::remove_all(tree.root / "games"); });
    ClickEntry("ALPHA.EXE");  // still listed: the name goes into the field
    Check([](const Snapshot& shot) { EXPECT_EQ(NameField(shot), "ALPHA.EXE"); });
    CheckNothingOutsideWindow();
    GoUpAndPickStay();
    ExpectStayPicked();
}

// The ordinary user owns games, so that the script can take its rights away.
TEST_F(SelectorUnderChange, ShownDirectoryMadeUnreadable) {
    const std::filesystem::path games = tree.root / "games";
    EnterGames();
    ScriptCall(Step(), [games] { EXPECT_EQ(chmod(games.c_str(), 0), 0); });
    ClickEntry("BETA.EXE");
    ClickEntry("BETA.EXE");  // a file: the selector returns it without reading it
    ScriptCall(Step(2500), [] {});
    ClickMenuEntry(Step(), kLoadFileEntry);  // opens in the unreadable directory
    Check([](const Snapshot& shot) {
        EXPECT_EQ(PathLine(shot), "C:\\GAMES");
        EXPECT_EQ(EntryTotal(), 0);
    });
    // Nothing listed, not even "..": Close lists the drives, and picking C:
    // opens ".." of the directory C: is in.
    Click(kCloseX, kCloseY);
    Check([](const Snapshot& shot) { EXPECT_EQ(PathLine(shot), "Drives:"); });
    Click(kRowX, RowY(2));
    Click(kRowX, RowY(2));
    PickStay();
    RunAsOrdinaryUser(tree.root, [this] { ExpectStayPicked(); }, {games});
}

// The drive shown in the list vanishes: picking it leaves the selector on a
// drive it can read.
TEST_F(SelectorUnderChange, DriveRootRemovedWhileTheDriveListIsShown) {
    FixtureTree other;
    other.File("elsewhere.exe");
    MapDrives("", {{'D', other.Path(), ""}});
    OpenSelector();
    Click(kCloseX, kCloseY);
    Check([](const Snapshot& shot) { EXPECT_EQ(PathLine(shot), "Drives:"); });
    ScriptCall(Step(), [&other] { std::filesystem::remove_all(other.root); });
    Click(kRowX, RowY(3));  // D:
    Click(kRowX, RowY(3));
    Check([](const Snapshot& shot) {
        EXPECT_FALSE(FileSelector.DriveListMode);
        EXPECT_EQ(PathLine(shot).substr(0, 3), FileSelector.CurrentDrive == 3 ? "D:\\" : "C:\\");
    });
    CheckNothingOutsideWindow();
    Click(kCloseX, kCloseY);
    Click(kRowX, RowY(2));  // C:
    Click(kRowX, RowY(2));
    ClickEntry("STAY.EXE");
    ClickEntry("STAY.EXE");
    ScriptCall(Step(1000), [this] { picked = ReadCells(TakeSnapshot(), 200, 100, 15, 1); });
    ScriptCall(Step(2000), [] {});
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    EXPECT_EQ(picked, "STAY.EXE");
}

// ---- The process's own memory running out (std::bad_alloc, as under a
// memory limit) and console writes that fail. Each ends the program through
// its exit procedures with the code the fault calls for; nothing escapes the
// run.

[[noreturn]] void ThrowOutOfMemory() {
    throw std::bad_alloc();
}

void ExitProcedureOutOfMemory() {
    RecordEarlierExit();
    ThrowOutOfMemory();
}

void BrindlewickWithAnExitProcedureOutOfMemory() {
    SetExitProc(ExitProcedureOutOfMemory);
    BrindlewickMain();
}

TEST_F(FaultsTest, HostMemoryRunningOutIsRunError203AfterTheExitProcedures) {
    struct Case {
        const char* where;
        void (*main)();
        void (*script)();
    };
    const Case cases[] = {
        // The host's own allocation failing while the program waits in it.
        {"in a wait at the menu", BrindlewickAfterAnExitProcedure,
         [] { ScriptCall(300, ThrowOutOfMemory); }},
        {"in a wait in the file selector", BrindlewickAfterAnExitProcedure,
         [] {
             ClickMenuEntry(100, kLoadFileEntry);
             ScriptCall(600, ThrowOutOfMemory);
         }},
        {"in an exit procedure", BrindlewickWithAnExitProcedureOutOfMemory,
         [] {
             ClickMenuEntry(100, kQuitEntry);
             ScriptKey(400, 'y');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ScriptReset();
        earlier = EarlierExitProcedure{};
        c.script();
        EXPECT_EQ(RunProgram(c.main), kHeapExhausted);
        EXPECT_TRUE(earlier.ran);
        EXPECT_FALSE(ScriptDisplayOpen());
        EXPECT_TRUE(std::regex_match(ScriptConsole(), kRunError203)) << ScriptConsole();
        EXPECT_EQ(LiveHeapBlocks(), 0u);
    }
}

// A console that takes nothing: a write the running program makes is the disk
// write error (101) after the exit procedures; one made while it is already
// ending (Ctrl-Break's "^C", an exit procedure's text, a run-time error's
// report) leaves the code of the reason it ends.
TEST_F(FaultsTest, AFailedConsoleWriteIsError101UnlessTheProgramIsEnding) {
    struct Case {
        const char* what;
        void (*script)();
        int exitCode;
    };
    const Case cases[] = {
        {"the graphics error, without a display", [] { ScriptFailDisplay(); }, kDiskWriteError},
        {"Ctrl-Break's ^C",
         [] {
             ClickMenuEntry(100, kHitKeyEntry);
             ScriptCtrlBreak(400);
             ScriptKey(500, 'x');
         },
         255},
        {"a run-time error's report",
         [] {
             SetHeapFailureAt(2);  // the message box's save-under
             ClickMenuEntry(100, kHitKeyEntry);
         },
         kHeapExhausted},
        {"nothing written: Quit",
         [] {
             ClickMenuEntry(100, kQuitEntry);
             ScriptKey(400, 'y');
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptReset();
        SetHeapFailureAt(0);
        ScriptFailConsole(true);
        c.script();
        EXPECT_EQ(RunWithEarlierExitProcedure(), c.exitCode);
        EXPECT_TRUE(earlier.ran);
        EXPECT_FALSE(ScriptDisplayOpen());
        EXPECT_EQ(ScriptConsole(), "");
    }
}

}  // namespace
