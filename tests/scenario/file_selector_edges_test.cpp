// The file selector over awkward trees: long, mixed-case, UTF-8 and
// space-holding names, names differing only in case, control characters,
// dot-files, a symbolic-link loop, a path deeper than DOS's 64 bytes, an
// unreadable directory and one removed while it is shown. None may crash,
// hang, draw outside the window or change the native files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "dialogs/file_list.h"
#include "scenario/file_selector_fixture.h"
#include "support/unprivileged.h"

namespace {

const char* const kDeepLevels[] = {"aaaaaaaa", "bbbbbbbb", "cccccccc", "dddddddd",
                                   "eeeeeeee", "ffffffff", "gggggggg", "hhhhhhhh"};

class FileSelectorEdges : public FileSelectorScenario {
protected:
    void OddNames() {
        for (const char* name : {"LongFileName.exe", "MixedCase.Exe",
                                 "\xc3\xbcnic\xc3\xb6"
                                 "de.exe",
                                 "with space.exe", "Same.exe", "same.exe", "ctl\x01name.exe",
                                 "tab\tname.exe", ".hidden.exe", "plain.exe"}) {
            tree.File(name);
        }
        tree.Dir(".hiddendir");
    }

    // Selects and enters a directory by two clicks on its name.
    void Enter(const std::string& name) {
        ClickEntry(name);
        ClickEntry(name);
    }

    // Every row clicked once: each name goes into the field.
    void ClickEveryRow() {
        for (int r = 0; r <= 10; ++r) Click(kRowX, r == 10 ? kSelY + 150 : RowY(r));
    }

    void EndWithEsc() {
        ScriptKey(Step(), 27);
        ScriptCall(Step(3000), [] {});
    }
};

TEST_F(FileSelectorEdges, OddNamesLoopsAndDeepPathsBrowseSafely) {
    OddNames();
    std::string deep = "deep";
    for (const char* level : kDeepLevels) deep += std::string("/") + level;
    tree.File(deep + "/bottom.exe");
    tree.Dir("loop");
    tree.Link("loop/self", ".");
    tree.Link("loop/up", "..");
    const std::string tidy = tree.Digest();

    MapDrives();
    OpenSelector();
    Check([](const Snapshot& shot) {
        // Dot-files are not listed; every other name is, as an 8.3 name.
        EXPECT_EQ(FileSelector.DirCount, 2);
        EXPECT_EQ(FileSelector.FileCount, 9);
        for (int16_t k = 1; k <= EntryTotal(); ++k) {
            EXPECT_LE(EntryAt(k).size(), 12u);
            EXPECT_NE(EntryAt(k)[0], '.');
        }
        EXPECT_NE(ListRow(shot, 9), "");
    });
    ClickEveryRow();
    Click(kArrowX, kDownY);
    ClickEveryRow();
    CheckNothingOutsideWindow();

    Enter("LOOP");
    for (int i = 0; i < 7; ++i) Enter("SELF");
    Check([](const Snapshot& shot) {
        EXPECT_EQ(PathLine(shot).substr(0, 12), "C:\\LOOP\\SELF");
        EXPECT_LE(PathLine(shot).size(), 28u);
    });
    CheckNothingOutsideWindow();
    for (int i = 0; i < 8; ++i) Click(kCloseX, kCloseY);
    Check([](const Snapshot& shot) { EXPECT_EQ(PathLine(shot), "C:\\"); });

    Enter("DEEP");
    for (const char* level : kDeepLevels) {
        std::string dosName = level;
        for (char& c : dosName) c = static_cast<char>(toupper(c));
        Enter(dosName);
    }
    Check([](const Snapshot& shot) {
        // DOS shortens the text to fit its 64 bytes; the line shows 25 of it.
        EXPECT_EQ(PathLine(shot).substr(0, 3), "C:\\");
        EXPECT_EQ(PathLine(shot).size(), 28u);
        EXPECT_EQ(ListRow(shot, 2), "BOTTOM.EXE");
    });
    CheckNothingOutsideWindow();
    ClickEntry("BOTTOM.EXE");
    ClickEntry("BOTTOM.EXE");
    ScriptCall(Step(3000), [] {});

    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    EXPECT_EQ(FileSelector.CurrentName, std::string("BOTTOM.EXE\0", 11));
    EXPECT_EQ(tree.Digest(), tidy);
}

// Names DOS shows as the same 8.3 name get aliases that stay apart, and a
// name with a space or a control character can be picked and returned.
TEST_F(FileSelectorEdges, PickedNamesAreTheShownNames) {
    OddNames();
    MapDrives();
    OpenSelector();
    Check([](const Snapshot&) {
        std::set<std::string> names;
        for (int16_t k = 1; k <= EntryTotal(); ++k) names.insert(EntryAt(k));
        EXPECT_EQ(names.size(), static_cast<size_t>(EntryTotal())) << "two entries share a name";
    });
    ClickRow(0);
    Check([](const Snapshot& shot) {
        const std::string& name = FileSelector.CurrentName;
        EXPECT_EQ(NameField(shot), name.substr(0, name.find('\0')));
    });
    EndWithEsc();
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
}

TEST_F(FileSelectorEdges, DirectoryRemovedWhileShown) {
    tree.File("gone/inner/file.exe");
    tree.File("stay.exe");
    MapDrives();
    OpenSelector();
    Enter("GONE");
    ScriptCall(Step(), [this] { std::filesystem::remove_all(tree.root / "gone"); });
    ClickEntry("INNER");
    ClickEntry("INNER");  // the directory is gone: the same (empty) place again
    Click(kCloseX, kCloseY);
    Click(kCloseX, kCloseY);
    // Wherever that left the selector, its path line says where it is.
    Check([](const Snapshot& shot) {
        if (FileSelector.DriveListMode) {
            EXPECT_EQ(PathLine(shot), "Drives:");
        } else {
            EXPECT_EQ(PathLine(shot).substr(0, 3), "C:\\");
        }
    });
    CheckNothingOutsideWindow();
    EndWithEsc();
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    EXPECT_FALSE(std::filesystem::exists(tree.root / "gone"));
}

TEST_F(FileSelectorEdges, UnreadableDirectory) {
    tree.File("locked/secret.exe");
    chmod((tree.root / "locked").c_str(), 0);
    const std::string tidy = tree.Digest();
    MapDrives();
    OpenSelector();
    Enter("LOCKED");
    Check([](const Snapshot& shot) {
        EXPECT_EQ(PathLine(shot), "C:\\");  // the change failed: the root again
        EXPECT_EQ(FileSelector.DirCount, 1);
    });
    CheckNothingOutsideWindow();
    EndWithEsc();
    if (RunAsOrdinaryUser(tree.root, [] { EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode); })) {
        EXPECT_EQ(tree.Digest(), tidy);  // as root sees it, inside LOCKED too
    }
}

}  // namespace
