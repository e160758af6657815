// Random input over the whole program: long runs of pointer moves (off the
// screen too), every button mask, printable keys, control codes and extended
// keys, aimed often enough at the menu entries and the dialogs' controls that
// dialogs open and close all the time. The file selector browses two fixture
// drives, never the real file system.
//
// What must hold whatever the input:
//   - the program ends only by Quit (0) or because the script ran out (254),
//     with nothing on the console and the display back in text mode;
//   - the heap holds the cursor buffer and at most one dialog's save-under:
//     after every dialog closes only the cursor buffer is left;
//   - when a dialog closes, the screen outside the cursor is the screen from
//     just before it opened, and the cursor is the open hand;
//   - the menu screen (cursor taken away) is the same at every opening;
//   - the fixture trees are left exactly as they were.
//
// Dialogs are seen opening and closing through the machine's heap probe
// (SetHeapObserver): every dialog takes its save-under block right after it
// has taken the cursor away and before it draws, and gives it back right after
// it has put the screen back and shown the cursor. The first block of a run
// is the cursor buffer.
//
// Reproducible: std::mt19937 from a fixed seed, with ranges cut by hand (the
// standard distributions differ between libraries). A failure names its seed,
// the number of events handed out and the virtual time. To replay or to run
// long:
//     BRINDLEWICK_RANDOM_SEED=<n>      only that seed
//     BRINDLEWICK_RANDOM_EVENTS=<n>    events per seed (default 5000)
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/confirm_box.h"
#include "mouse/mouse.h"
#include "platform/dos/dos.h"
#include "platform/dos/drives.h"
#include "platform/interrupts.h"
#include "platform/machine.h"
#include "platform/runtime/runtime.h"
#include "scenario/file_selector_screen.h"
#include "support/fixture_tree.h"
#include "support/scenario.h"

namespace {

constexpr uint32_t kSeeds[] = {1, 7, 1987, 40503};
constexpr uint64_t kDefaultEventsPerSeed = 5000;
constexpr size_t kMaxFailuresKept = 5;

// ---- Dice: mt19937 is the same everywhere; the ranges are cut here.

struct Dice {
    std::mt19937 engine;
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>(engine() % n); }
    int Between(int low, int high) { return low + static_cast<int>(Below(high - low + 1)); }
    bool OneIn(uint32_t n) { return Below(n) == 0; }
    template <typename T, size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(N)];
    }
};

struct Point {
    int x, y;
};

// Where a click is worth aiming. The menu entries, and the controls of every
// dialog: a click meant for one dialog lands harmlessly in another.
const Point kMenuTargets[] = {
    {40, 50}, {100, 53}, {40, 60}, {140, 63}, {40, 70}, {22, 73}, {40, 80}, {150, 85},
};
const Point kDialogTargets[] = {
    // Quit?: YES and NO (the box is at (100, 80))
    {100 + 57, 80 + 33},
    {100 + 142, 80 + 33},
    // Select a color: the three circles (the box is at (88, 55))
    {88 + 12, 55 + 36},
    {88 + 12, 55 + 56},
    {88 + 12, 55 + 76},
    // The file selector: buttons, arrows, the bar, the rows
    {kOkX, kOkY},
    {kCloseX, kCloseY},
    {kCancelX, kCancelY},
    {kArrowX, kUpY},
    {kArrowX, kDownY},
    {kArrowX, kSelY + 100},
    {kRowX, RowY(0)},
    {kRowX, RowY(1)},
    {kRowX, RowY(2)},
    {kRowX, RowY(3)},
    {kRowX, RowY(5)},
    {kRowX, RowY(9)},
    {kRowX, kSelY + 150},
};
// Keys that answer or steer a dialog: Esc, Enter, Backspace, yes, no, the
// options, and a few letters for the name field.
const char kDialogKeys[] = {27, 13, 8, 'y', 'n', 'N', '1', '2', '3', 'a', 'Z', '.', '*', ':'};
// Keys a host reports, from None to Letter (the last).
constexpr uint32_t kHostKeyCount = static_cast<uint32_t>(HostKey::Letter) + 1;

// ---- One seed's run, as the heap probe and the event maker see it.

struct RandomRun {
    Dice dice;
    uint32_t seed = 0;
    uint64_t eventsWanted = 0;
    uint64_t eventsMade = 0;
    uint64_t eventsHandedOut = 0;
    uint64_t lastGroupSize = 0;

    // Per program run (the program may quit and be started again).
    const void* cursorBuffer = nullptr;
    int dialogBlocks = 0;
    Snapshot beforeOpen;
    Snapshot menuScreen;

    uint64_t programRuns = 0;
    uint64_t dialogsOpened = 0;
    uint64_t dialogsClosed = 0;
    std::set<uint16_t> saveUnderSizes;  // one per kind of dialog
    uint64_t failureCount = 0;
    std::vector<std::string> failures;

    void Fail(const std::string& what) {
        ++failureCount;
        if (failures.size() >= kMaxFailuresKept) return;
        std::ostringstream out;
        out << "seed " << seed << ", within the first " << eventsMade << " events, at "
            << HostMilliseconds() << " ms: " << what;
        failures.push_back(out.str());
    }
};

RandomRun* run = nullptr;  // the run the heap probe reports to

void DialogOpening(uint16_t size) {
    ++run->dialogsOpened;
    run->saveUnderSizes.insert(size);
    run->beforeOpen = TakeSnapshot();
    if (run->menuScreen.pixels.empty()) {
        run->menuScreen = run->beforeOpen;
    } else if (const std::string diff = FirstDifference(run->menuScreen, run->beforeOpen);
               !diff.empty()) {
        run->Fail("the menu screen changed since the first dialog: " + diff);
    }
}

void DialogClosed() {
    ++run->dialogsClosed;
    if (LiveHeapBlocks() != 1) {
        run->Fail("after a dialog closed " + std::to_string(LiveHeapBlocks()) +
                  " heap blocks are live, expected only the cursor buffer");
    }
    const Snapshot after = TakeSnapshot();
    const int x = MouseState.CursorX;
    const int y = MouseState.CursorY;
    if (const std::string diff = FirstDifference(run->beforeOpen, after, {CursorRect(x, y)});
        !diff.empty()) {
        run->Fail("the screen after a dialog closed differs from before it opened: " + diff);
    }
    if (CursorShapeAt(after, run->beforeOpen, x, y) != kOpenHandCursor) {
        run->Fail("after a dialog closed the cursor at (" + std::to_string(x) + ", " +
                  std::to_string(y) + ") is not the open hand");
    }
}

void WatchHeap(bool allocated, const void* block, uint16_t size) {
    if (allocated) {
        if (run->cursorBuffer == nullptr) {
            run->cursorBuffer = block;
            return;
        }
        if (run->dialogBlocks++ == 0) DialogOpening(size);
        if (LiveHeapBlocks() != 2) {
            run->Fail("a dialog opened with " + std::to_string(LiveHeapBlocks()) +
                      " heap blocks live, expected the cursor buffer and its own");
        }
        return;
    }
    if (block == run->cursorBuffer) run->Fail("the cursor buffer was released");
    if (--run->dialogBlocks == 0) DialogClosed();
    if (run->dialogBlocks < 0) run->Fail("more blocks released than a dialog took");
}

// ---- The event maker. Each group of events ends with a call that makes the
// next group, so it can aim at the menu or at the open dialog, and so a long
// run never holds more than one group in the script.

void Move(uint64_t at, int x, int y) {
    ScriptMove(at, x, y);
    ++run->eventsMade;
}
void Buttons(uint64_t at, uint16_t mask) {
    ScriptButtons(at, mask);
    ++run->eventsMade;
}
void Key(uint64_t at, char code) {
    ScriptKey(at, code);
    ++run->eventsMade;
}
// Any key with any modifiers but Ctrl-Break; a Letter key with any code point.
void AnyKeyPress(uint64_t at, Dice& dice) {
    const auto key = static_cast<HostKey>(dice.Below(kHostKeyCount));
    auto modifiers = static_cast<uint8_t>(dice.Below(8));
    // Ctrl-Break would end the run; the plain Break key must do nothing.
    if (key == HostKey::Break) modifiers &= static_cast<uint8_t>(~kHostCtrl);
    const auto letter =
        static_cast<uint32_t>(dice.OneIn(4) ? dice.Between(0, 255) : dice.Between('A', 'Z'));
    ScriptKeyPress(at, key, modifiers, key == HostKey::Letter ? letter : 0);
    ++run->eventsMade;
}

// Mostly the left button, but every mask turns up.
uint16_t PressMask(Dice& dice) {
    return dice.OneIn(3) ? static_cast<uint16_t>(dice.Between(1, 7)) : 1;
}

// Returns the time after the gesture.
uint64_t ClickAt(uint64_t at, Point p, Dice& dice) {
    Move(at, p.x + dice.Between(-3, 3), p.y + dice.Between(-3, 3));
    at += static_cast<uint64_t>(dice.Between(0, 30));
    Buttons(at, PressMask(dice));
    at += static_cast<uint64_t>(dice.Between(20, 150));
    Buttons(at, 0);
    return at;
}

int WildCoordinate(Dice& dice, int screenSize) {
    switch (dice.Below(6)) {
        case 0:
            return dice.Between(-32768, 32767);
        case 1:
            return dice.Between(-50, -1);
        case 2:
            return dice.Between(screenSize, screenSize + 50);
        default:
            return dice.Between(0, screenSize - 1);
    }
}

uint64_t AnyKey(uint64_t at, Dice& dice) {
    switch (dice.Below(5)) {
        case 0:
            Key(at, static_cast<char>(dice.Between(1, 31)));
            break;
        case 1:
            AnyKeyPress(at, dice);
            break;
        case 2:
            Key(at, static_cast<char>(dice.Between(0, 255)));
            break;
        default:
            Key(at, static_cast<char>(dice.Between(32, 126)));
            break;
    }
    return at;
}

uint64_t AnyGesture(uint64_t at, Dice& dice) {
    switch (dice.Below(6)) {
        case 0:
            Move(at, WildCoordinate(dice, 320), WildCoordinate(dice, 200));
            return at;
        case 1:
            Buttons(at, static_cast<uint16_t>(dice.Between(0, 7)));
            return at;
        case 2: {  // a drag: buttons held over a few moves
            Buttons(at, PressMask(dice));
            const int steps = dice.Between(2, 6);
            for (int i = 0; i < steps; ++i) {
                at += static_cast<uint64_t>(dice.Between(5, 40));
                Move(at, dice.Between(-20, 340), dice.Between(-20, 220));
            }
            Buttons(at += 20, 0);
            return at;
        }
        case 3:
            return ClickAt(at, {dice.Between(0, 319), dice.Between(0, 199)}, dice);
        default:
            return AnyKey(at, dice);
    }
}

uint64_t AimedGesture(uint64_t at, Dice& dice, bool dialogOpen) {
    if (!dialogOpen) {
        if (dice.Below(10) < 4) return ClickAt(at, dice.Pick(kMenuTargets), dice);
        return AnyGesture(at, dice);
    }
    const uint32_t roll = dice.Below(10);
    if (roll < 4) return ClickAt(at, dice.Pick(kDialogTargets), dice);
    if (roll < 6) {
        Key(at, dice.Pick(kDialogKeys));
        return at;
    }
    return AnyGesture(at, dice);
}

void MakeNextGroup() {
    run->eventsHandedOut += run->lastGroupSize;
    if (run->eventsMade >= run->eventsWanted) return;  // the script runs out: the run ends
    Dice& dice = run->dice;
    const uint64_t before = run->eventsMade;
    uint64_t at = HostMilliseconds() + static_cast<uint64_t>(dice.OneIn(8) ? dice.Between(100, 600)
                                                                           : dice.Between(1, 80));
    at = AimedGesture(at, dice, run->dialogBlocks > 0);
    run->lastGroupSize = run->eventsMade - before;
    ScriptCall(at, MakeNextGroup);
}

// ---- The fixture: two drives of directories and *.EXE files.

void FillFixture(const FixtureTree& tree) {
    tree.File("c/COMMAND.EXE");
    tree.File("c/readme.txt");
    tree.File("c/LongFileName.exe");
    for (int i = 0; i < 24; ++i) tree.File("c/games/game" + std::to_string(i) + ".exe");
    tree.File("c/games/sub/deep/bottom.exe");
    tree.Dir("c/tools/empty");
    tree.File("c/tools/fix.exe");
    tree.File("d/setup.exe");
    tree.File("d/data/level1.dat");
}

uint64_t EventsPerSeed() {
    const char* text = std::getenv("BRINDLEWICK_RANDOM_EVENTS");
    return text != nullptr ? std::strtoull(text, nullptr, 10) : kDefaultEventsPerSeed;
}

std::vector<uint32_t> Seeds() {
    if (const char* text = std::getenv("BRINDLEWICK_RANDOM_SEED")) {
        return {static_cast<uint32_t>(std::strtoul(text, nullptr, 10))};
    }
    return {std::begin(kSeeds), std::end(kSeeds)};
}

class RandomInputTest : public ScenarioTest {
protected:
    FixtureTree tree;

    void SetUp() override {
        ScenarioTest::SetUp();
        FillFixture(tree);
    }
    void TearDown() override {
        run = nullptr;
        ScenarioTest::TearDown();
    }

    // One program run, from start-up to Quit or to the end of the events.
    int RunProgramOnce(RandomRun& r) {
        ScriptReset();
        ConfigureDrives(
            {{'C', (tree.root / "c").string(), ""}, {'D', (tree.root / "d").string(), ""}}, 'C');
        r.cursorBuffer = nullptr;
        r.dialogBlocks = 0;
        r.menuScreen = Snapshot{};
        r.lastGroupSize = 0;
        ++r.programRuns;
        ScriptCall(1, MakeNextGroup);
        const int code = RunBrindlewick();
        if (code != 0 && code != kScriptEndedExitCode) {
            r.Fail("the program ended with exit code " + std::to_string(code));
        }
        if (!ScriptConsole().empty()) r.Fail("console output: " + ScriptConsole());
        if (ScriptDisplayOpen()) r.Fail("the display was left in graphics mode");
        return code;
    }
};

TEST_F(RandomInputTest, SurvivesLongRandomInputOverEveryDialog) {
    const std::string tidy = tree.Digest();
    const uint64_t eventsPerSeed = EventsPerSeed();
    for (const uint32_t seed : Seeds()) {
        SCOPED_TRACE(::testing::Message() << "replay with BRINDLEWICK_RANDOM_SEED=" << seed
                                          << " BRINDLEWICK_RANDOM_EVENTS=" << eventsPerSeed);
        RandomRun r;
        r.seed = seed;
        r.dice.engine.seed(seed);
        r.eventsWanted = eventsPerSeed;
        run = &r;
        SetHeapObserver(WatchHeap);

        const auto start = std::chrono::steady_clock::now();
        while (r.eventsMade < r.eventsWanted && r.failures.empty()) RunProgramOnce(r);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        SetHeapObserver(nullptr);
        run = nullptr;
        std::cout << "[ random   ] seed " << seed << ": " << r.eventsHandedOut << " events in "
                  << seconds << " s ("
                  << static_cast<uint64_t>(static_cast<double>(r.eventsHandedOut) / seconds)
                  << " events/s), " << r.programRuns << " program runs, " << r.dialogsOpened
                  << " dialogs opened, " << r.dialogsClosed << " closed\n";

        for (const std::string& failure : r.failures) ADD_FAILURE() << failure;
        EXPECT_EQ(r.failureCount, r.failures.size()) << "more failures were left out";
        EXPECT_EQ(LiveHeapBlocks(), 0u);
        // The input has to reach the dialogs for any of this to mean much:
        // every kind opens, and dialogs open and close often.
        EXPECT_EQ(r.saveUnderSizes.size(), 4u) << "not every kind of dialog opened";
        EXPECT_GE(r.dialogsClosed * 100, r.eventsHandedOut) << "dialogs rarely opened";
    }
    EXPECT_EQ(tree.Digest(), tidy) << "the fixture trees were changed";
}

}  // namespace
