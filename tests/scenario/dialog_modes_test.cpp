// The dialogs on their own, on the program's screen and on wider screens with
// more colours: the layout chosen by the width, the colours chosen by the
// palette size, answers by click and key, and the screen put back exactly.
#include <gtest/gtest.h>

#include "dialogs/choice_box.h"
#include "dialogs/confirm_box.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/message_box.h"
#include "mouse/cursor.h"
#include "mouse/mouse.h"
#include "platform/runtime/runtime.h"
#include "support/scenario.h"

namespace {

const GraphicsMode kNarrowFour{320, 200, 4};
const GraphicsMode kNarrowSixteen{320, 200, 16};
const GraphicsMode kWideSixteen{640, 350, 16};
const GraphicsMode kWideMany{640, 480, 256};

const std::array<std::string, 3> kColors = {"Green", "Red", "Brown"};

// What the dialog under test answered, and the screen around it.
struct Outcome {
    int answer = -1000;
    Snapshot before;  // just before the dialog opened
    Rect cursorBefore{0, 0, 11, 15};
    Snapshot open;   // while it was open
    Snapshot after;  // right after it closed
};
Outcome Result;

void Capture(Snapshot& into) {
    into = TakeSnapshot();
}

void CaptureBefore() {
    Result.before = TakeSnapshot();
    Result.cursorBefore = CursorRect(MouseState.CursorX, MouseState.CursorY);
}

// Brings the cursor to where the mouse is, as the main loop would have.
void FollowToMouse() {
    ReadMouse(MouseState.Buttons, MouseState.MouseX, MouseState.MouseY);
    MoveCursor(MouseState.MouseX, MouseState.MouseY, MouseState.CursorX, MouseState.CursorY,
               kPointingHandCursor);
    MouseState.CursorX = MouseState.MouseX;
    MouseState.CursorY = MouseState.MouseY;
    MouseState.PrevButtons = MouseState.Buttons;
}

void OpenMessageBox() {
    FollowToMouse();
    CaptureBefore();
    Result.answer = static_cast<uint8_t>(MessageBox("Hit a key or click mouse"));
    Capture(Result.after);
}

void OpenConfirmBox() {
    FollowToMouse();
    CaptureBefore();
    Result.answer = ConfirmBox(100, 80, "Quit?") ? 1 : 0;
    Capture(Result.after);
}

void OpenChoiceBox() {
    FollowToMouse();
    CaptureBefore();
    Result.answer = ChoiceBox(3, "Select a color", kColors);
    Capture(Result.after);
}

// A press already held when the dialog opens, with PrevButtons from before it.
void OpenWithButtonHeld(void (*open)()) {
    do {
        ReadMouse(MouseState.Buttons, MouseState.MouseX, MouseState.MouseY);
    } while (MouseState.Buttons == 0);
    MoveCursor(MouseState.MouseX, MouseState.MouseY, MouseState.CursorX, MouseState.CursorY,
               kPointingHandCursor);
    MouseState.CursorX = MouseState.MouseX;
    MouseState.CursorY = MouseState.MouseY;
    MouseState.PrevButtons = 0;
    CaptureBefore();
    open();
}

struct Panel {
    Rect box;
    uint8_t fill;
    uint8_t outline;
};

void ExpectPanel(const Snapshot& shot, const Panel& panel) {
    const Rect& b = panel.box;
    EXPECT_EQ(shot.At(b.x1, b.y1), panel.fill) << "top-left corner";
    EXPECT_EQ(shot.At(b.x2, b.y2), panel.fill) << "bottom-right corner";
    EXPECT_EQ(shot.At(b.x1 + 3, b.y1 + 10), panel.outline) << "outline";
    EXPECT_EQ(shot.At(b.x2 - 3, b.y2 - 10), panel.outline) << "outline";
}

void ExpectClosedCleanly(const Rect& box) {
    const Rect cursor = CursorRect(MouseState.CursorX, MouseState.CursorY);
    EXPECT_EQ(FirstDifference(Result.before, Result.after, {cursor, Result.cursorBefore}), "");
    EXPECT_GT(CountDifferences(Result.before, Result.open, box), 0) << "the dialog was drawn";
}

class DialogModesTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        Result = {};
    }
    void Run(const GraphicsMode& mode, void (*open)(), uint64_t openShotAt = 300) {
        SetEmulatedMode(mode);
        SnapshotAt(openShotAt, Result.open);
        RunWithDialog(open);
    }
};

TEST_F(DialogModesTest, MessageBoxByLayoutAndTier) {
    struct Case {
        GraphicsMode mode;
        Panel panel;
    };
    const Case cases[] = {
        {kNarrowFour, {{48, 100, 272, 150}, 1, 0}},
        {kNarrowSixteen, {{48, 100, 272, 150}, 7, 5}},
        {kWideSixteen, {{108, 250, 332, 300}, 7, 5}},
        {kWideMany, {{108, 250, 332, 300}, 7, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.width * 1000 + c.mode.colors);
        SetUp();
        ScriptMove(5, 10, 10);
        ScriptKey(400, 'z');
        Run(c.mode, OpenMessageBox);
        EXPECT_EQ(Result.answer, 'z');
        ExpectPanel(Result.open, c.panel);
        EXPECT_GT(CountColor(Result.open,
                             {c.panel.box.x1 + 16, c.panel.box.y1 + 22, c.panel.box.x2 - 16,
                              c.panel.box.y1 + 29},
                             c.panel.outline),
                  40)
            << "text in the outline colour";
        ExpectClosedCleanly(c.panel.box);
    }
}

TEST_F(DialogModesTest, ConfirmBoxByTier) {
    struct Case {
        GraphicsMode mode;
        Panel panel;
    };
    const Case cases[] = {
        {kNarrowFour, {{100, 80, 300, 130}, 2, 0}},
        {kNarrowSixteen, {{100, 80, 300, 130}, 7, 4}},
        {kWideSixteen, {{100, 80, 300, 130}, 7, 4}},
        {kWideMany, {{100, 80, 300, 130}, 247, 108}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.width * 1000 + c.mode.colors);
        SetUp();
        ScriptMove(5, 10, 10);
        ScriptClick(400, 150, 110);  // YES in every layout
        Run(c.mode, OpenConfirmBox);
        EXPECT_EQ(Result.answer, 1);
        ExpectPanel(Result.open, c.panel);
        EXPECT_EQ(Result.open.At(125, 106), c.panel.outline) << "YES frame";
        ExpectClosedCleanly(c.panel.box);
    }
}

TEST_F(DialogModesTest, ChoiceBoxByLayoutAndTier) {
    struct Case {
        GraphicsMode mode;
        Panel panel;
        uint8_t title;
        uint8_t options;
        int option2X, option2Y;  // inside option 2's zone
    };
    const Case cases[] = {
        {kNarrowFour, {{88, 55, 232, 145}, 1, 0}, 0, 0, 100, 110},
        {kNarrowSixteen, {{88, 55, 232, 145}, 7, 6}, 5, 1, 100, 110},
        {kWideSixteen, {{248, 130, 392, 220}, 7, 6}, 5, 1, 260, 185},
        {kWideMany, {{248, 130, 392, 220}, 7, 6}, 5, 1, 260, 185},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.width * 1000 + c.mode.colors);
        SetUp();
        ScriptMove(5, 10, 10);
        ScriptClick(400, c.option2X, c.option2Y);
        Run(c.mode, OpenChoiceBox);
        EXPECT_EQ(Result.answer, 2);
        ExpectPanel(Result.open, c.panel);
        const Rect& b = c.panel.box;
        EXPECT_GT(CountColor(Result.open, {b.x1 + 16, b.y1 + 12, b.x1 + 16 + 14 * 8 - 1, b.y1 + 19},
                             c.title),
                  30)
            << "title";
        EXPECT_EQ(Result.open.At(b.x1 + 24, b.y1 + 36), c.options) << "first circle's right edge";
        ExpectClosedCleanly(b);
    }
}

TEST_F(DialogModesTest, AButtonHeldAtOpeningCountsInTheModalLoopOnly) {
    // Held on YES when "Quit?" opens: the first pass takes it as a new press.
    ScriptMove(5, 150, 110);
    ScriptButtons(6, 1);
    ScriptButtons(500, 0);
    ScriptKey(600, 'n');
    SetEmulatedMode(kNarrowFour);
    RunWithDialog(
        [] { OpenWithButtonHeld([] { Result.answer = ConfirmBox(100, 80, "Quit?") ? 1 : 0; }); });
    EXPECT_EQ(Result.answer, 1);

    // Held when the message box opens: it has to be released and pressed again.
    SetUp();
    ScriptMove(5, 150, 110);
    ScriptButtons(6, 1);
    ScriptButtons(200, 0);
    ScriptKey(300, 'm');
    RunWithDialog([] {
        OpenWithButtonHeld([] { Result.answer = static_cast<uint8_t>(MessageBox("Hello")); });
    });
    EXPECT_EQ(Result.answer, 'm');
}

TEST_F(DialogModesTest, ChangesOfTheButtonMaskCountAsPresses) {
    // With one mask held as the message box opens: a second button, or
    // releasing one of two, ends it; releasing the last one does not.
    struct Case {
        uint16_t held, then;
        int answer;
    };
    const Case cases[] = {{1, 3, 0}, {3, 1, 0}, {1, 0, 'e'}};
    static uint16_t held = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held * 10 + c.then);
        SetUp();
        held = c.held;
        ScriptMove(5, 10, 10);
        ScriptButtons(6, c.held);
        ScriptButtons(200, c.then);
        ScriptKey(300, 'e');
        RunWithDialog([] {
            do {
                FollowToMouse();
            } while (MouseState.Buttons != held);
            Result.answer = static_cast<uint8_t>(MessageBox("Press"));
        });
        EXPECT_EQ(Result.answer, c.answer);
    }
}

TEST_F(DialogModesTest, EmptyMessageDrawsNothingButStillWaits) {
    Snapshot during;
    ScriptMove(5, 10, 10);
    SnapshotAt(100, during);
    ScriptKey(200, 'q');
    SetEmulatedMode(kNarrowFour);
    RunWithDialog([] {
        FollowToMouse();
        CaptureBefore();
        Result.answer = static_cast<uint8_t>(MessageBox(""));
    });
    EXPECT_EQ(Result.answer, 'q');
    EXPECT_EQ(FirstDifference(Result.before, during), "");
}

}  // namespace

namespace {

// ---- Calls beyond the dialogs' stated limits: more than 15 options, texts
// ---- and panels that do not fit the screen. The dialogs draw what fits,
// ---- never write outside the framebuffer or their zone table, and put the
// ---- screen back exactly.

std::vector<std::string> ManyOptions;
std::string LongText;

void OpenManyOptions() {
    FollowToMouse();
    CaptureBefore();
    Result.answer =
        ChoiceBox(static_cast<int16_t>(ManyOptions.size()), LongText.substr(0, 60), ManyOptions);
    Capture(Result.after);
}

void OpenLongMessage() {
    FollowToMouse();
    CaptureBefore();
    Result.answer = static_cast<uint8_t>(MessageBox(LongText));
    Capture(Result.after);
}

void OpenConfirmOffScreen() {
    FollowToMouse();
    CaptureBefore();
    Result.answer = ConfirmBox(static_cast<int16_t>(GetMaxX() - 60),
                               static_cast<int16_t>(GetMaxY() - 20), LongText)
                        ? 1
                        : 0;
    Capture(Result.after);
}

class DialogLimitsTest : public DialogModesTest {};

TEST_F(DialogLimitsTest, OversizedDialogsDrawWhatFitsAndRestoreExactly) {
    struct Case {
        const char* name;
        GraphicsMode mode;
        size_t options;
        size_t textLength;
        void (*open)();
        char key;
        int answer;
    };
    const Case cases[] = {
        {"20 options, narrow", kNarrowFour, 20, 40, OpenManyOptions, '7', 7},
        {"15 long options, wide 256 colours", kWideMany, 15, 200, OpenManyOptions, '1', 1},
        {"36 characters, narrow", kNarrowFour, 0, 36, OpenLongMessage, 'a', 'a'},
        {"255 characters, narrow", kNarrowFour, 0, 255, OpenLongMessage, 'b', 'b'},
        {"255 characters, wide", kWideSixteen, 0, 255, OpenLongMessage, 'c', 'c'},
        {"Yes/No past the corner", kNarrowFour, 0, 255, OpenConfirmOffScreen, 'y', 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ManyOptions.assign(c.options, std::string(c.textLength, 'o'));
        LongText.assign(c.textLength, 'W');
        ScriptMove(5, 10, 10);
        ScriptKey(400, c.key);
        Run(c.mode, c.open);
        EXPECT_EQ(Result.answer, c.answer);
        EXPECT_GT(CountDifferences(Result.before, Result.open,
                                   {0, 0, c.mode.width - 1, c.mode.height - 1}),
                  0)
            << "something was drawn";
        EXPECT_EQ(FirstDifference(
                      Result.before, Result.after,
                      {CursorRect(MouseState.CursorX, MouseState.CursorY), Result.cursorBefore}),
                  "");
    }
}

// A save-under on a 4000-pixel-wide 256-colour screen takes 15 rows a band;
// the frame keeps 64 bands, so 960 rows fit and 961 do not. What does not fit
// ends the program with range check error 201 before any band is taken (the
// default heap could not even hold the first 64), never a partial restore.
int16_t SavedRows = 0;
void SaveAndRestoreTallArea() {
    CaptureBefore();
    const auto bottom = static_cast<int16_t>(SavedRows - 1);
    SaveDialogArea(0, 0, 3999, bottom);
    SetFillStyle(SolidFill, 3);
    Bar(0, 0, 3999, bottom);
    RestoreDialogArea(0, 0, 3999, bottom);
    Capture(Result.after);
}

TEST_F(DialogLimitsTest, AnAreaBeyondTheBandsKeptIsRangeCheckError) {
    struct Case {
        int16_t rows;
        uint32_t heapLimit;
        int exitCode;
        const char* console;
    };
    const Case cases[] = {
        {960, 8u << 20, 0, ""},
        {961, 8u << 20, kRangeCheckError, "Runtime error 201 at 0000:0000.\n"},
        {961, kDefaultHeapLimit, kRangeCheckError, "Runtime error 201 at 0000:0000.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, heap " << c.heapLimit);
        SetUp();
        SetHeapLimit(c.heapLimit);
        SavedRows = c.rows;
        SetEmulatedMode({4000, c.rows, 256});
        EXPECT_EQ(RunWithDialog(SaveAndRestoreTallArea), c.exitCode);
        EXPECT_EQ(ScriptConsole(), c.console);
        if (c.exitCode == 0) {
            EXPECT_EQ(FirstDifference(Result.before, Result.after,
                                      {CursorRect(MouseState.CursorX, MouseState.CursorY),
                                       Result.cursorBefore}),
                      "");
        }
    }
}

TEST_F(DialogLimitsTest, OptionsBeyondFifteenCannotBeClicked) {
    // Twenty options asked for: fifteen are shown, and the place where a
    // sixteenth circle would be is no zone.
    ManyOptions.assign(20, "Opt");
    LongText = "Title";
    // Panel for 15 options in the wide layout: y1 = 160 - 150 = 10, so a
    // sixteenth circle would sit at y 346, inside the 480-row screen.
    const int y1 = 10;
    const int x1 = 304 - 4 * 7;
    ScriptMove(5, 10, 10);
    ScriptClick(300, x1 + 12, y1 + 16 + 20 * 16);  // where option 16's circle would be
    ScriptClick(600, x1 + 12, y1 + 16 + 20 * 15);  // option 15
    Run(kWideMany, OpenManyOptions);
    EXPECT_EQ(Result.answer, 15);
}

}  // namespace

namespace {

// Texts longer than their box: a Yes/No prompt past the box's right edge, and
// message and choice texts beyond the 255 characters their boxes are sized
// for (on a screen wide enough to show the excess). Whatever was drawn must go
// when the box closes: the screen is the screen from before it opened.
const std::string kLongPrompt(30, 'W');
const std::string kOverlongText(300, 'W');

void OpenConfirmWithLongPrompt() {
    FollowToMouse();
    CaptureBefore();
    Result.answer = ConfirmBox(10, 10, kLongPrompt) ? 1 : 0;
    Capture(Result.after);
}

void OpenMessageWithOverlongText() {
    FollowToMouse();
    CaptureBefore();
    Result.answer = static_cast<uint8_t>(MessageBox(kOverlongText));
    Capture(Result.after);
}

void OpenChoiceWithOverlongTexts() {
    FollowToMouse();
    CaptureBefore();
    const std::array<std::string, 1> options = {kOverlongText};
    Result.answer = ChoiceBox(1, kOverlongText, options);
    Capture(Result.after);
}

}  // namespace

TEST_F(DialogModesTest, TextOutrunningItsBoxLeavesNothingBehind) {
    const GraphicsMode kVeryWide{2600, 350, 16};
    struct Case {
        const char* what;
        GraphicsMode mode;
        void (*open)();
        Rect box;  // inside the saved area, for "the box was drawn"
    };
    const Case cases[] = {
        {"a 30-character Yes/No prompt", kNarrowFour, OpenConfirmWithLongPrompt, {10, 10, 210, 60}},
        {"a 300-character message", kVeryWide, OpenMessageWithOverlongText, {0, 250, 1256, 300}},
        {"a 300-character choice title and option",
         kVeryWide,
         OpenChoiceWithOverlongTexts,
         {0, 140, 1356, 210}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ScriptMove(5, 300, 190);
        ScriptKey(400, 'n');
        Run(c.mode, c.open);
        ExpectClosedCleanly(c.box);
    }
}
