// The script host on its own: the virtual clock, the order in which scripted
// events come out, callbacks, the made-up end of a used-up script, and the
// logs and settings a scenario test relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/script/script_host.h"
#include "support/machine.h"
#include "support/printers.h"

namespace {

class ScriptHostTest : public MachineTest {
protected:
    void SetUp() override { ScriptReset(); }
};

TEST_F(ScriptHostTest, ANoWaitCallNeitherMovesTheClockNorEndsTheScript) {
    HostEvent event;
    EXPECT_FALSE(HostNextEvent(event, 0));
    ScriptKey(100, 'a');
    EXPECT_FALSE(HostNextEvent(event, 0));
    EXPECT_EQ(HostMilliseconds(), 0u);
    EXPECT_FALSE(ScriptUsedUp());
}

TEST_F(ScriptHostTest, AWaitAdvancesToTheNextEventOrToItsEnd) {
    ScriptKey(100, 'a');
    HostEvent event;
    EXPECT_FALSE(HostNextEvent(event, 30));
    EXPECT_EQ(HostMilliseconds(), 30u);
    EXPECT_FALSE(HostNextEvent(event, 70 - 1));
    EXPECT_EQ(HostMilliseconds(), 99u);
    ASSERT_TRUE(HostNextEvent(event, 1000));
    EXPECT_EQ(HostMilliseconds(), 100u);
    EXPECT_EQ(event.kind, HostEventKind::TextTyped);
    EXPECT_EQ(event.codePoint, static_cast<uint32_t>('a'));
}

TEST_F(ScriptHostTest, EventsComeOutInTimeOrderAndEqualTimesInTheOrderAdded) {
    ScriptKey(50, 'c');
    ScriptType(10, "ab");
    ScriptKeyPress(50, HostKey::Left);
    ScriptKey(20, 'x');
    std::string order;
    HostEvent event;
    while (HostNextEvent(event, 1000) && event.kind != HostEventKind::EndRequested) {
        order += event.kind == HostEventKind::TextTyped ? static_cast<char>(event.codePoint) : '^';
    }
    EXPECT_EQ(order, "abxc^");
    EXPECT_EQ(event.kind, HostEventKind::EndRequested);
}

TEST_F(ScriptHostTest, ScriptKeyMakesACharacterAsAPcKeyboardWould) {
    struct Case {
        char code;
        HostEventKind kind;
        HostKey key;
        uint32_t codePoint;
        uint8_t modifiers;
    };
    const Case cases[] = {
        {'\r', HostEventKind::KeyPressed, HostKey::Enter, 0, 0},
        {27, HostEventKind::KeyPressed, HostKey::Escape, 0, 0},
        {8, HostEventKind::KeyPressed, HostKey::Backspace, 0, 0},
        {9, HostEventKind::KeyPressed, HostKey::Tab, 0, 0},
        {1, HostEventKind::KeyPressed, HostKey::Letter, 'A', kHostCtrl},
        {26, HostEventKind::KeyPressed, HostKey::Letter, 'Z', kHostCtrl},
        {'z', HostEventKind::TextTyped, HostKey::None, 'z', 0},
        {'\xe9', HostEventKind::TextTyped, HostKey::None, 0xE9, 0},
        {31, HostEventKind::TextTyped, HostKey::None, 31, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(static_cast<uint8_t>(c.code)));
        ScriptReset();
        ScriptKey(10, c.code);
        HostEvent event;
        ASSERT_TRUE(HostNextEvent(event, 100));
        EXPECT_EQ(event.kind, c.kind);
        EXPECT_EQ(event.key, c.key);
        EXPECT_EQ(event.codePoint, c.codePoint);
        EXPECT_EQ(event.modifiers, c.modifiers);
    }
}

TEST_F(ScriptHostTest, ClickMovesAndPressesTogetherAndReleasesAfterTheHold) {
    ScriptClick(200, 33, 44, 2);
    HostEvent event;
    ASSERT_TRUE(HostNextEvent(event, 1000));
    EXPECT_EQ(event.kind, HostEventKind::PointerMoved);
    EXPECT_EQ(event.x, 33);
    EXPECT_EQ(event.y, 44);
    ASSERT_TRUE(HostNextEvent(event, 0));
    EXPECT_EQ(event.kind, HostEventKind::ButtonsChanged);
    EXPECT_EQ(event.buttons, 2);
    EXPECT_FALSE(HostNextEvent(event, 0));
    ASSERT_TRUE(HostNextEvent(event, 1000));
    EXPECT_EQ(event.kind, HostEventKind::ButtonsChanged);
    EXPECT_EQ(event.buttons, 0);
    EXPECT_EQ(HostMilliseconds(), 200 + kScriptClickHoldMs);
    EXPECT_EQ(ScriptLastTime(), 200 + kScriptClickHoldMs);  // used events still count
}

TEST_F(ScriptHostTest, TapMovesPressesAndReleasesAllAtOnce) {
    ScriptTap(200, 33, 44, 4);
    HostEvent event;
    ASSERT_TRUE(HostNextEvent(event, 1000));
    EXPECT_EQ(event.kind, HostEventKind::PointerMoved);
    EXPECT_EQ(event.x, 33);
    EXPECT_EQ(event.y, 44);
    ASSERT_TRUE(HostNextEvent(event, 0));
    EXPECT_EQ(event.kind, HostEventKind::ButtonsChanged);
    EXPECT_EQ(event.buttons, 4);
    ASSERT_TRUE(HostNextEvent(event, 0));
    EXPECT_EQ(event.kind, HostEventKind::ButtonsChanged);
    EXPECT_EQ(event.buttons, 0);
    EXPECT_EQ(HostMilliseconds(), 200);
}

TEST_F(ScriptHostTest, CallbacksRunInsideTheWaitAndMayAddEventsThatAreDueAtOnce) {
    std::vector<uint64_t> calledAt;
    ScriptCall(40, [&calledAt] {
        calledAt.push_back(HostMilliseconds());
        ScriptKey(HostMilliseconds(), 'n');
    });
    ScriptKey(60, 'm');
    HostEvent event;
    ASSERT_TRUE(HostNextEvent(event, 1000));
    EXPECT_EQ(calledAt, std::vector<uint64_t>{40});
    EXPECT_EQ(event.codePoint, static_cast<uint32_t>('n'));
    EXPECT_EQ(HostMilliseconds(), 40u);
    ASSERT_TRUE(HostNextEvent(event, 1000));
    EXPECT_EQ(event.codePoint, static_cast<uint32_t>('m'));
}

TEST_F(ScriptHostTest, ACallbackDoesNotStretchTheWait) {
    ScriptCall(10, [] {});
    ScriptKey(100, 'a');
    HostEvent event;
    EXPECT_FALSE(HostNextEvent(event, 20));
    EXPECT_EQ(HostMilliseconds(), 20u);
}

TEST_F(ScriptHostTest, AUsedUpScriptAnswersAWaitWithTheEndRequest) {
    ScriptCall(10, [] {});
    HostEvent event;
    ASSERT_TRUE(HostNextEvent(event, 20));
    EXPECT_EQ(event.kind, HostEventKind::EndRequested);
    EXPECT_EQ(event.exitCode, kScriptEndedExitCode);
    EXPECT_TRUE(ScriptUsedUp());
    EXPECT_EQ(ScriptEventsLeft(), 0u);
}

TEST_F(ScriptHostTest, ScriptedEndAndCtrlBreakCarryTheirData) {
    ScriptCtrlBreak(5);
    ScriptEnd(6, 17);
    HostEvent event;
    ASSERT_TRUE(HostNextEvent(event, 100));
    EXPECT_EQ(event.kind, HostEventKind::KeyPressed);
    EXPECT_EQ(event.key, HostKey::Break);
    EXPECT_EQ(event.modifiers, kHostCtrl);
    ASSERT_TRUE(HostNextEvent(event, 100));
    EXPECT_EQ(event.kind, HostEventKind::EndRequested);
    EXPECT_EQ(event.exitCode, 17);
    EXPECT_FALSE(ScriptUsedUp());
}

TEST_F(ScriptHostTest, DisplayOpensUnlessAFailureIsInjected) {
    EXPECT_TRUE(HostOpenDisplay(320, 200));
    EXPECT_TRUE(ScriptDisplayOpen());
    HostCloseDisplay();
    EXPECT_FALSE(ScriptDisplayOpen());
    ScriptFailDisplay();
    EXPECT_FALSE(HostOpenDisplay(320, 200));
    EXPECT_FALSE(ScriptDisplayOpen());
    ScriptFailDisplay(false);
    EXPECT_TRUE(HostOpenDisplay(320, 200));
    HostCloseDisplay();
    ScriptFailDisplay();
    ScriptReset();
    EXPECT_TRUE(HostOpenDisplay(320, 200));
}

TEST_F(ScriptHostTest, KeepsACopyOfTheLastFrame) {
    std::vector<uint8_t> pixels = {0, 1, 2, 3, 3, 2};
    const uint32_t palette[4] = {0x000000, 0x00AA00, 0xAA0000, 0xAA5500};
    HostShowFrame(pixels.data(), 3, 2, palette, 4);
    pixels[4] = 0;  // the host must not keep a reference to the program's buffer
    const ScriptFrame& frame = ScriptLastFrame();
    EXPECT_EQ(frame.width, 3);
    EXPECT_EQ(frame.height, 2);
    EXPECT_EQ(frame.At(1, 1), 3);
    EXPECT_EQ(frame.At(2, 0), 2);
    EXPECT_EQ(frame.palette, (std::vector<uint32_t>{0x000000, 0x00AA00, 0xAA0000, 0xAA5500}));
    EXPECT_EQ(ScriptFramesShown(), 1);
}

TEST_F(ScriptHostTest, LogsTonesAndConsoleTextAndResetClearsEverything) {
    HostEvent event;
    ScriptCall(100, [] {});
    ScriptCall(500, [] {});
    EXPECT_FALSE(HostNextEvent(event, 100));
    HostToneOn(440.0);
    HostConsoleWrite("one\n");
    HostConsoleWrite("two");
    ASSERT_EQ(ScriptTones().size(), 1u);
    EXPECT_EQ(ScriptTones()[0].atMs, 100u);
    EXPECT_EQ(ScriptTones()[0].hz, 440.0);
    HostToneOff();
    EXPECT_EQ(ScriptTones().back().hz, 0.0);
    EXPECT_EQ(ScriptConsole(), "one\ntwo");
    EXPECT_EQ(ScriptLastTime(), 500u);

    HostOpenDisplay(320, 200);
    ScriptReset();
    EXPECT_EQ(HostMilliseconds(), 0u);
    EXPECT_TRUE(ScriptTones().empty());
    EXPECT_EQ(ScriptConsole(), "");
    EXPECT_EQ(ScriptEventsLeft(), 0u);
    EXPECT_FALSE(ScriptDisplayOpen());
    EXPECT_EQ(ScriptFramesShown(), 0);
}

}  // namespace
