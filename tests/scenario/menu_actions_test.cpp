// The three dialogs as the menu opens them, end to end: geometry and colours
// on the program's screen, answers by click and by key, the results written
// beside the menu and wiped two seconds later, and the screen put back.
#include <gtest/gtest.h>

#include "support/golden.h"
#include "support/scenario.h"

namespace {

const Rect kResultArea{200, 80, 319, 115};
constexpr int kEsc = 27;

// Where the click that opens a dialog leaves the cursor.
int CursorYOn(MenuEntry entry) {
    return EntryY(entry);
}

class MenuActionsTest : public ScenarioTest {};

// ---- "Hit a key": the message box

TEST_F(MenuActionsTest, MessageBoxGeometryAndColours) {
    Snapshot open;
    ::testing::AssertionResult matched = ::testing::AssertionFailure() << "never compared";
    ClickMenuEntry(20, kHitKeyEntry);
    SnapshotAt(300, open);
    ScriptCall(310, [&] { matched = MatchesGolden("message_box"); });
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    EXPECT_TRUE(matched);
    // The box (48, 100) to (272, 150) in colour 1, its outline and text in 0.
    EXPECT_EQ(open.At(48, 100), 1);
    EXPECT_EQ(open.At(272, 150), 1);
    EXPECT_EQ(open.At(47, 120), 0);
    EXPECT_EQ(open.At(273, 120), 0);
    EXPECT_EQ(open.At(51, 120), 0) << "outline";
    EXPECT_GT(CountColor(open, {64, 122, 64 + 24 * 8 - 1, 129}, 0), 40) << "text";
    EXPECT_EQ(CountColor(open, {64, 131, 255, 147}, 0), 0) << "nothing below the text line";
}

TEST_F(MenuActionsTest, MessageBoxAnswers) {
    struct Case {
        const char* name;
        void (*answer)(uint64_t atMs);
        std::string shown;
    };
    const Case cases[] = {
        {"key a", [](uint64_t t) { ScriptKey(t, 'a'); }, "\"a\" key hit"},
        {"click outside the box", [](uint64_t t) { ScriptClick(t, 100, 170); }, "Mouse clicked"},
        {"right click", [](uint64_t t) { ScriptClick(t, 100, 170, 2); }, "Mouse clicked"},
        {"function key", [](uint64_t t) { ScriptKeyPress(t, HostKey::F1); }, "Mouse clicked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Snapshot shown, wiped;
        ClickMenuEntry(20, kHitKeyEntry);
        c.answer(300);
        SnapshotAt(1000, shown);
        SnapshotAt(2600, wiped);
        EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
        const Snapshot expected = RenderTextsAlone({{200, 100, c.shown, 1}});
        EXPECT_EQ(CountDifferences(expected, shown, kResultArea), 0);
        EXPECT_EQ(CountColor(wiped, kResultArea, 0), 120 * 36) << "wiped to black";
    }
}

TEST_F(MenuActionsTest, MessageBoxIgnoresTheButtonHeldWhenItOpens) {
    Snapshot stillOpen, shown;
    ScriptMove(10, EntryX(), EntryY(kHitKeyEntry));
    ScriptButtons(20, 1);
    ScriptButtons(500, 0);  // releasing is no press
    SnapshotAt(600, stillOpen);
    ScriptKey(700, 'k');
    SnapshotAt(1000, shown);
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    EXPECT_EQ(stillOpen.At(52, 104), 1);
    EXPECT_EQ(
        CountDifferences(RenderTextsAlone({{200, 100, "\"k\" key hit", 1}}), shown, kResultArea),
        0);
}

TEST_F(MenuActionsTest, PendingKeysAnswerTheNextDialog) {
    // Typed at the menu: the message box takes 'q' at once; a function key's
    // second code then answers "Quit?" with no.
    Snapshot first, quitBox;
    ScriptType(5, "q");
    ClickMenuEntry(20, kHitKeyEntry);
    SnapshotAt(1000, first);
    ScriptKeyPress(2500, HostKey::F2);
    ClickMenuEntry(2600, kHitKeyEntry);
    ClickMenuEntry(5000, kQuitEntry);
    SnapshotAt(5300, quitBox);
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    EXPECT_EQ(
        CountDifferences(RenderTextsAlone({{200, 100, "\"q\" key hit", 1}}), first, kResultArea),
        0);
    EXPECT_EQ(quitBox.At(102, 100), 0) << "the box answered and closed at once";
}

TEST_F(MenuActionsTest, DialogsPutTheScreenBackAndLeaveTheOpenHand) {
    struct Case {
        MenuEntry entry;
        void (*answer)(uint64_t atMs);
    };
    const Case cases[] = {
        {kHitKeyEntry, [](uint64_t t) { ScriptKey(t, 'x'); }},
        {kChooseColorEntry, [](uint64_t t) { ScriptKey(t, '9'); }},
        {kQuitEntry, [](uint64_t t) { ScriptKey(t, 'n'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        SetUp();
        Snapshot background, before, after;
        SnapshotAt(5, background);
        ScriptMove(10, EntryX(), CursorYOn(c.entry));
        SnapshotAt(15, before);
        ScriptButtons(20, 1);
        ScriptButtons(120, 0);
        c.answer(300);
        SnapshotAt(1000, after);
        EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
        const Rect cursor = CursorRect(EntryX(), CursorYOn(c.entry));
        EXPECT_EQ(FirstDifference(before, after, {cursor, kResultArea}), "");
        EXPECT_EQ(CursorShapeAt(after, background, EntryX(), CursorYOn(c.entry)), kOpenHandCursor);
    }
}

// ---- "Choose a color": the choice box

TEST_F(MenuActionsTest, ChoiceBoxGeometryAndColours) {
    Snapshot open;
    ::testing::AssertionResult matched = ::testing::AssertionFailure() << "never compared";
    ClickMenuEntry(20, kChooseColorEntry);
    SnapshotAt(300, open);
    ScriptCall(310, [&] { matched = MatchesGolden("choice_box"); });
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    EXPECT_TRUE(matched);
    // The panel (88, 55) to (232, 145) in colour 1, everything on it in 0.
    EXPECT_EQ(open.At(88, 55), 1);
    EXPECT_EQ(open.At(232, 145), 1);
    EXPECT_EQ(open.At(233, 100), 0);
    EXPECT_EQ(open.At(91, 57), 0) << "outline";
    EXPECT_GT(CountColor(open, {104, 67, 104 + 14 * 8 - 1, 74}, 0), 30) << "title";
    for (int centreY : {91, 111, 131}) {
        EXPECT_EQ(open.At(112, centreY), 0) << "circle's right edge at y " << centreY;
        EXPECT_EQ(open.At(105, centreY), 1) << "circle's inside at y " << centreY;
    }
    EXPECT_GT(CountColor(open, {120, 128, 120 + 8 * 8 - 1, 135}, 0), 20) << "third option";
}

TEST_F(MenuActionsTest, ChoiceBoxAnswers) {
    struct Case {
        const char* name;
        void (*answer)(uint64_t atMs);
        const char* colorName;  // nullptr: only the first line
        uint16_t color;
    };
    const Case cases[] = {
        {"click option 2", [](uint64_t t) { ClickControl(t, "color_red"); }, "Red", 2},
        {"click option 1's zone edge", [](uint64_t t) { ScriptClick(t, 93, 84); }, "Green", 1},
        {"click option 3's zone edge", [](uint64_t t) { ScriptClick(t, 108, 138); }, "Brown", 3},
        {"key 2", [](uint64_t t) { ScriptKey(t, '2'); }, "Red", 2},
        {"key 3", [](uint64_t t) { ScriptKey(t, '3'); }, "Brown", 3},
        {"key 5", [](uint64_t t) { ScriptKey(t, '5'); }, nullptr, 0},
        {"key 0", [](uint64_t t) { ScriptKey(t, '0'); }, nullptr, 0},
        {"Esc", [](uint64_t t) { ScriptKey(t, static_cast<char>(kEsc)); }, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Snapshot shown, wiped;
        ClickMenuEntry(20, kChooseColorEntry);
        c.answer(300);
        SnapshotAt(1000, shown);
        SnapshotAt(2700, wiped);
        EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
        std::vector<TextItem> texts = {{200, 100, "Your color is: ", 3}};
        if (c.colorName != nullptr) texts.push_back({200, 110, c.colorName, c.color});
        EXPECT_EQ(CountDifferences(RenderTextsAlone(texts), shown, kResultArea), 0);
        EXPECT_EQ(CountColor(wiped, kResultArea, 0), 120 * 36) << "wiped to black";
    }
}

TEST_F(MenuActionsTest, ClicksBetweenTheOptionsChangeNothing) {
    Snapshot open, afterMisses;
    ClickMenuEntry(20, kChooseColorEntry);
    SnapshotAt(300, open);
    ScriptClick(400, 100, 100);  // between options 1 and 2
    ScriptClick(600, 150, 111);  // on option 2's text, outside its zone
    ScriptClick(800, 20, 20);    // outside the box
    ScriptMove(1000, 300, 20);
    SnapshotAt(1100, afterMisses);
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    EXPECT_EQ(
        FirstDifference(open, afterMisses,
                        {CursorRect(EntryX(), EntryY(kChooseColorEntry)), CursorRect(300, 20)}),
        "");
}

// ---- "Quit": the Yes/No box

TEST_F(MenuActionsTest, ConfirmBoxGeometryAndColours) {
    Snapshot open;
    ::testing::AssertionResult matched = ::testing::AssertionFailure() << "never compared";
    ClickMenuEntry(20, kQuitEntry);
    SnapshotAt(300, open);
    ScriptCall(310, [&] { matched = MatchesGolden("confirm_box"); });
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    EXPECT_TRUE(matched);
    EXPECT_EQ(open.At(100, 80), 2);
    EXPECT_EQ(open.At(300, 130), 2);
    EXPECT_EQ(open.At(301, 130), 0);
    for (auto [x, y] : {std::pair{125, 106}, {190, 120}, {210, 106}, {275, 120}}) {
        EXPECT_EQ(open.At(x, y), 0) << "button frame corner (" << x << ", " << y << ")";
    }
    EXPECT_GT(CountColor(open, {116, 87, 116 + 5 * 8 - 1, 94}, 0), 10) << "prompt";
    EXPECT_GT(CountColor(open, {126, 107, 189, 119}, 0), 10) << "YES label";
}

TEST_F(MenuActionsTest, QuitAnswers) {
    struct Case {
        const char* name;
        void (*answer)(uint64_t atMs);
        bool quits;
    };
    const Case cases[] = {
        {"click YES", [](uint64_t t) { ClickControl(t, "quit_yes"); }, true},
        {"click YES's right edge", [](uint64_t t) { ScriptClick(t, 190, 120); }, true},
        {"click NO", [](uint64_t t) { ClickControl(t, "quit_no"); }, false},
        {"key y", [](uint64_t t) { ScriptKey(t, 'y'); }, true},
        {"key Y", [](uint64_t t) { ScriptKey(t, 'Y'); }, true},
        {"key n", [](uint64_t t) { ScriptKey(t, 'n'); }, false},
        {"Enter", [](uint64_t t) { ScriptKey(t, 13); }, false},
        {"cursor key", [](uint64_t t) { ScriptKeyPress(t, HostKey::Up); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Snapshot before, after;
        SnapshotAt(5, before);
        ClickMenuEntry(20, kQuitEntry);
        c.answer(300);
        SnapshotAt(900, after);
        const int code = RunBrindlewick();
        EXPECT_FALSE(ScriptDisplayOpen()) << "display back in text mode";
        if (c.quits) {
            EXPECT_EQ(code, 0);
        } else {
            EXPECT_EQ(code, kScriptEndedExitCode);
            EXPECT_EQ(FirstDifference(before, after,
                                      {CursorRect(0, 0), CursorRect(EntryX(), EntryY(kQuitEntry)),
                                       ControlCursorRect("quit_no")}),
                      "")
                << "back at the menu with nothing written";
        }
    }
}

TEST_F(MenuActionsTest, ClicksBesideTheButtonsOnlyWait) {
    Snapshot open, after;
    ClickMenuEntry(20, kQuitEntry);
    SnapshotAt(300, open);
    ScriptClick(400, 191, 110);  // between YES and NO
    ScriptClick(600, 20, 190);   // outside the box
    ScriptMove(800, 250, 20);
    SnapshotAt(900, after);
    ScriptKey(1000, 'y');
    EXPECT_EQ(RunBrindlewick(), 0);
    EXPECT_EQ(FirstDifference(open, after,
                              {CursorRect(EntryX(), EntryY(kQuitEntry)), CursorRect(250, 20)}),
              "");
}

TEST_F(MenuActionsTest, TypedYAtTheMenuQuitsOnTheClick) {
    ScriptType(5, "y");
    ClickMenuEntry(20, kQuitEntry);
    EXPECT_EQ(RunBrindlewick(), 0);
    EXPECT_GE(ScriptEventsLeft(), 1u) << "ended before the release was even needed";
}

}  // namespace
