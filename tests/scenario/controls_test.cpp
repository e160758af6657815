// The table of controls that the C++, window and browser tests click
// (support/controls.txt) against the program's own zone tables: each point
// lies in the zone the table names, found as the program finds it, with the
// dialog of that table open. A control moved in the program, or a point
// mistyped in the table, fails here rather than as a click that misses in a
// test far away.
#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>

#include "dialogs/choice_box.h"
#include "dialogs/confirm_box.h"
#include "dialogs/file_list.h"
#include "mouse/mouse.h"
#include "support/scenario.h"

namespace {

class ControlsTest : public ScenarioTest {};

// The zone the program finds at each control of `table`, into found.
void FindAll(const std::string& table, std::span<const HotZone> zones,
             std::map<std::string, int>& found) {
    for (const Control& control : Controls()) {
        if (control.table != table) continue;
        found[control.name] =
            FindZone(static_cast<int16_t>(control.x), static_cast<int16_t>(control.y),
                     static_cast<int16_t>(zones.size()), zones);
    }
}

// The zone tables of the dialogs are made when a dialog opens: each is read
// while its dialog is open.
struct Dialog {
    const char* table;
    MenuEntry opener;
    void (*find)(std::map<std::string, int>& found);
};

constexpr int kColors = 3;

const Dialog kDialogs[] = {
    {"yes_no", kQuitEntry, [](auto& found) { FindAll("yes_no", YesNoZones, found); }},
    {"choice", kChooseColorEntry,
     [](auto& found) { FindAll("choice", std::span(OptionZones).first(kColors), found); }},
    {"file_selector", kLoadFileEntry,
     [](auto& found) { FindAll("file_selector", FileSelector.FileZones, found); }},
};

TEST_F(ControlsTest, EveryControlLiesInTheZoneTheProgramFindsThere) {
    std::map<std::string, int> found;
    FindAll("menu", kMenuZones, found);
    for (const Dialog& dialog : kDialogs) {
        SCOPED_TRACE(dialog.table);
        SetUp();
        bool looked = false;
        ClickMenuEntry(20, dialog.opener);
        ScriptCall(500, [&] {
            dialog.find(found);
            looked = true;
        });
        ScriptKey(600, 27);  // Esc closes each of them
        RunBrindlewick();
        EXPECT_TRUE(looked) << "the program ended before the dialog was looked at";
    }
    ASSERT_FALSE(Controls().empty());
    for (const Control& control : Controls()) {
        SCOPED_TRACE(control.name);
        ASSERT_TRUE(found.contains(control.name)) << "no zone table named " << control.table;
        EXPECT_EQ(found[control.name], control.zone)
            << "(" << control.x << ", " << control.y << ") in the " << control.table << " table";
    }
}

}  // namespace
