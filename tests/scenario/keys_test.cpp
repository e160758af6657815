// Keys end to end, the whole program on the script host: two-code Alt keys,
// Ctrl+letter on another layout, and a key held down against the 15-key
// buffer while the file selector beeps.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/file_actions.h"
#include "platform/bios/key_buffer.h"
#include "platform/runtime/runtime.h"
#include "scenario/file_selector_fixture.h"
#include "support/scenario.h"

namespace {

const Rect kResultArea{200, 80, 319, 115};

class KeysTest : public ScenarioTest {};

bool ShowsResult(const Snapshot& shot, const std::string& text) {
    return CountDifferences(RenderTextsAlone({{200, 100, text, 1}}), shot, kResultArea) == 0;
}

// Alt+X is 0 and then 45: "Hit a key" takes the 0 as a click, and the 45
// ('-') answers the next "Hit a key" as soon as it opens.
TEST_F(KeysTest, AltXAnswersHitAKeyAsAClickAndItsSecondCodeTheNextDialog) {
    Snapshot first, second;
    ClickMenuEntry(20, kHitKeyEntry);
    ScriptKeyPress(300, HostKey::KeyX, kHostAlt);
    SnapshotAt(1000, first);
    ClickMenuEntry(2600, kHitKeyEntry);
    SnapshotAt(2800, second);
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    EXPECT_TRUE(ShowsResult(first, "Mouse clicked"));
    EXPECT_TRUE(ShowsResult(second, "\"-\" key hit")) << "the scan code 45 answered at once";
}

// The same key on a German keyboard: the key labelled Z sits where the US
// keyboard has Y. Ctrl with it is 26 and Alt with it 0, 44, as on the US Z.
TEST_F(KeysTest, CtrlAndAltWithALetterGoByTheLayoutsLetter) {
    struct Case {
        const char* what;
        uint8_t modifiers;
        std::string shown;
    };
    const Case cases[] = {
        {"German Ctrl+Z", kHostCtrl, "\"\x1A\" key hit"},
        {"German Alt+Z", kHostAlt, "Mouse clicked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Snapshot shown;
        ClickMenuEntry(20, kHitKeyEntry);
        ScriptLayoutKey(300, HostKey::KeyY, 'z', c.modifiers == kHostAlt ? 'z' : 0, c.modifiers);
        SnapshotAt(1000, shown);
        ClickMenuEntry(2600, kChooseColorEntry);
        bool answered = false;
        ScriptCall(2800, [&answered] { answered = LiveHeapBlocks() == 1; });
        EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
        EXPECT_TRUE(ShowsResult(shown, c.shown));
        // Alt's second code (44) answers the colour box; Ctrl's 26 leaves none.
        EXPECT_EQ(answered, c.modifiers == kHostAlt);
    }
}

class HeldKeyTest : public FileSelectorScenario {};

// A key held in a full name field: each repeat would beep for 250 ms. The
// buffer keeps 15 of them; the rest are lost, so Esc, pressed a moment after
// the key is let go, closes the selector within 15 beeps.
TEST_F(HeldKeyTest, EscClosesTheSelectorSoonAfterAKeyHeldInAFullNameField) {
    constexpr uint64_t kHoldMs = 3000;
    constexpr uint64_t kRepeatMs = 33;  // about 30 a second
    tree.File("a.exe");
    MapDrives();
    OpenSelector();
    Type(std::string(kMaxTypedLength, 'a'));
    const uint64_t held = Step();
    for (uint64_t t = 0; t <= kHoldMs; t += kRepeatMs) ScriptKey(held + t, 'k');
    const uint64_t esc = held + kHoldMs + 300;
    ScriptKey(esc, 27);
    uint64_t closedAt = 0;
    for (uint64_t t = esc; t < esc + 30000; t += 50) {
        ScriptCall(t, [&closedAt, t] {
            if (closedAt == 0 && LiveHeapBlocks() == 1) closedAt = t;
        });
    }
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    ASSERT_NE(closedAt, 0u) << "the selector never closed";
    EXPECT_LE(closedAt - esc, 6000u);
    // Every beep is a repeat the buffer kept: no more than it holds after the
    // release, and the ones before it one per 250 ms.
    size_t beeps = 0;
    for (const ScriptTone& tone : ScriptTones()) beeps += tone.hz > 0;
    EXPECT_GT(beeps, kHoldMs / 250) << "the name field was not full";
    EXPECT_LE(beeps, kHoldMs / 250 + 1 + kKeyBufferKeys);
    RecordProperty("esc_to_closed_ms", static_cast<int>(closedAt - esc));
    RecordProperty("beeps", static_cast<int>(beeps));
}

}  // namespace
