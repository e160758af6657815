// The file selector's actions.
#include "dialogs/file_actions.h"

#include <algorithm>

#include "dialogs/file_dos.h"
#include "dialogs/file_list.h"
#include "dialogs/file_window.h"
#include "mouse/cursor.h"
#include "platform/runtime/runtime.h"

namespace {

// The open hand while DOS changes drive or directory and the list is read
// again; DrawFileList brings back the pointing hand.
void ShowBusyCursor() {
    MoveCursor(MouseState.CursorX, MouseState.CursorY, MouseState.CursorX, MouseState.CursorY,
               kOpenHandCursor);
}

// A drive label: a letter and a colon, picked from the drive list or typed.
bool NamesDrive(const std::string& name) {
    if (name.size() < 2 || name[1] != ':') return false;
    const char letter = UpCase(name[0]);
    return letter >= 'A' && letter <= 'Z';
}

// DOS keeps its current drive when it does not accept the pick, so the
// selector asks which drive is current rather than showing a drive whose
// directory it cannot read.
void SelectPickedDrive() {
    DosSelectDrive(static_cast<int16_t>(UpCase(FileSelector.CurrentName[0]) - 'A'));
    FileSelector.CurrentDrive = DosCurrentDrive();
}

// A failed change is not reported: the same directory is listed again.
void EnterDirectory() {
    ShowBusyCursor();
    DosChangeDirectory(FileSelector.CurrentName);
    ListCurrentDirectory();
    FileSelector.ListTop = 0;
    DrawPathLine(ReadCurrentDirectory());
    ClearNameField();
    FileSelector.CurrentName.clear();
    DrawFileList();
}

// At a drive's root: one row per logical drive, as many as the list shows.
void ShowDriveList() {
    const int16_t drives = DosSelectDrive(FileSelector.CurrentDrive);
    FileSelector.LastDrive = std::min<int16_t>(static_cast<int16_t>(drives - 1), kMaxDriveRow);
    FileSelector.ListTop = 0;
    FileSelector.DriveListMode = true;
    FileSelector.SelectionIsDir = false;
    DrawDrivesHeading();
    // The field keeps showing the old text until something is picked.
    FileSelector.CurrentName.clear();
    DrawFileList();
}

void PickDriveRow(int16_t row) {
    if (row < 0 || row > FileSelector.LastDrive) {
        FileSelector.CurrentName.clear();
    } else {
        FileSelector.CurrentName = {static_cast<char>('A' + row), ':'};
    }
}

// Row r of the list shows entry ListTop + r + 1; below the entries the
// name empties. The lowest pixel row of the list area counts as an
// eleventh row, which the list does not show.
void PickEntryRow(int16_t row) {
    const int32_t k = int32_t{FileSelector.ListTop} + row + 1;
    const bool exists = k >= 1 && k <= EntryTotal();
    const auto entry = static_cast<int16_t>(k);
    FileSelector.CurrentName = exists ? EntryAt(entry) : EntryName();
    FileSelector.SelectionIsDir = exists && EntryIsDirectory(entry);
}

// The name field lies where the cursor may be while keys are typed.
void DrawInNameField(void (*draw)(size_t length), size_t length) {
    HideCursor(MouseState.CursorX, MouseState.CursorY);
    draw(length);
    ShowCursor(MouseState.CursorX, MouseState.CursorY, kPointingHandCursor);
}

}  // namespace

bool OpenSelection() {
    if (FileSelector.DriveListMode) {
        // OK with no drive picked has nothing to open: the list stays.
        if (!NamesDrive(FileSelector.CurrentName)) return false;
        ShowBusyCursor();
        SelectPickedDrive();
        FileSelector.CurrentName = "..";
        FileSelector.DriveListMode = false;
        FileSelector.SelectionIsDir = true;
    }
    if (!FileSelector.SelectionIsDir) {
        if (FileSelector.CurrentName.empty()) FileSelector.CurrentName.resize(kCancelMarkerLength);
        return true;
    }
    EnterDirectory();
    return false;
}

// In a subdirectory DOS reports "." and ".." first, so the second name
// leads to the parent; at a root there is no such name and the drives are
// listed instead.
void CloseDirectory() {
    const EntryName& second = FileSelector.DirNames[1];
    if (FileSelector.DirCount >= 2 && !second.empty() && second[0] == '.') {
        FileSelector.CurrentName = second;
        FileSelector.SelectionIsDir = true;
        OpenSelection();
        return;
    }
    ShowDriveList();
}

bool PickListRow() {
    const std::string previous = FileSelector.CurrentName;
    const auto row = static_cast<int16_t>((MouseState.CursorY - WindowY(50)) / 10);
    if (FileSelector.DriveListMode) {
        PickDriveRow(row);
    } else {
        PickEntryRow(row);
    }
    ClearNameField();
    DrawNameField();
    // Only the names are compared: the second click need not be soon, and
    // scrolling in between does not matter.
    if (FileSelector.CurrentName == previous && !FileSelector.CurrentName.empty()) {
        return OpenSelection();
    }
    return false;
}

void EraseLastCharacter() {
    std::string& name = FileSelector.CurrentName;
    if (name.empty()) return;
    name.pop_back();
    DrawInNameField(WipeNameCell, name.size());
}

void TypeCharacter(char c) {
    std::string& name = FileSelector.CurrentName;
    if (name.size() >= kMaxTypedLength) {
        Beep();
        return;
    }
    name += c;
    DrawInNameField(DrawTypedCharacter, name.size());
}
