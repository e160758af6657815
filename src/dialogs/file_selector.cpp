// The file selector's entry point and dialog loop: it lists the current
// directory of the current drive, lets the user browse and pick, and leaves
// DOS's current drive and directory where the user left them, also after a
// cancel, so the next selector starts there.
#include "dialogs/file_selector.h"

#include "dialogs/dialog_frame.h"
#include "dialogs/file_actions.h"
#include "dialogs/file_dos.h"
#include "dialogs/file_list.h"
#include "dialogs/file_window.h"
#include "mouse/cursor.h"
#include "platform/runtime/console.h"

namespace {

constexpr char kEscKey = 27;
constexpr char kEnterKey = 13;
constexpr char kBackspaceKey = 8;

void MarkCancelled() {
    FileSelector.CurrentName.resize(kCancelMarkerLength);
}

// The state is set up anew at each opening; the drive and directory are
// DOS's own.
void ResetSelector(const std::string& mask) {
    PlaceFileWindow();
    FileSelector.DriveListMode = false;
    FileSelector.SelectionIsDir = false;
    FileSelector.FileMask = mask.substr(0, kMaxNameLength);
    FileSelector.CurrentDrive = DosCurrentDrive();
}

// True when the press closes the selector.
bool HandlePress() {
    switch (
        FindZone(MouseState.CursorX, MouseState.CursorY, kFileZoneCount, FileSelector.FileZones)) {
        case kOkZone:
            return OpenSelection();
        case kCloseZone:
            CloseDirectory();
            return false;
        case kCancelZone:
            MarkCancelled();
            return true;
        case kUpArrowZone:
            ScrollUp();
            return false;
        case kDownArrowZone:
            ScrollDown();
            return false;
        case kListZone:
            return PickListRow();
        case kScrollBarZone:
            ScrollToPointer();
            return false;
        default:
            Delay(1);
            return false;
    }
}

// True when the key closes the selector. Enter hands back the field as it
// is, without opening it.
bool HandleKey(char key) {
    switch (key) {
        case kEscKey:
            MarkCancelled();
            return true;
        case kEnterKey:
            return true;
        case kBackspaceKey:
            EraseLastCharacter();
            return false;
        default:
            TypeCharacter(key);
            return false;
    }
}

}  // namespace

std::string SelectFile(const std::string& mask, const std::string& title) {
    ApplyTextLift();
    ResetSelector(mask);
    const std::string directory = ReadCurrentDirectory();
    SaveDialogArea(WindowX(0), WindowY(0), WindowX(kWindowWidth), WindowY(kWindowHeight));
    FileSelector.CurrentName.clear();
    ListCurrentDirectory();
    DrawFileWindow(title, directory);
    FileSelector.ListTop = 0;
    ShowCursor(MouseState.CursorX, MouseState.CursorY, kPointingHandCursor);
    DrawFileList();

    RunModalLoop(HandlePress, HandleKey);
    RestoreDialogArea(WindowX(0), WindowY(0), WindowX(kWindowWidth), WindowY(kWindowHeight));
    return FileSelector.CurrentName;
}
