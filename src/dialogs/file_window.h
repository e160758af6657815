// The file selector's window: its two layouts, its colours by colour tier,
// the path line, the name field, the list view with its scroll bar, and the
// scroll operations of the arrows and the bar.
//
// Everything is drawn relative to FileSelector.DialogOrigin, inside the
// window (x, y) to (x + 256, y + 190). The text colour is the last colour set
// while the window is drawn; nothing changes it while the selector is open,
// so the list rows, marks, thumb outline and name field are drawn in it.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/file_list.h"

constexpr int16_t kWindowWidth = 256;
constexpr int16_t kWindowHeight = 190;

// The list shows this many rows.
constexpr int16_t kListRows = 10;
// The drive list has no scrolling: it shows at most one row per list row.
constexpr int16_t kMaxDriveRow = kListRows - 1;

// The controls, in screen coordinates: the same relative layout moved to the
// narrow origin (50, 0) and the wide origin (100, 90).
// clang-format off
constexpr FileZoneTable kFileZonesNarrow = {{
    // xMin xMax yMin yMax
    {226, 290, 100, 115},  // 1 OK
    {226, 290, 120, 135},  // 2 Close
    {226, 290, 140, 155},  // 3 Cancel
    {194, 210,  40,  50},  // 4 up arrow
    {194, 210, 150, 160},  // 5 down arrow
    { 82, 178,  50, 150},  // 6 list area
    {194, 210,  50, 150},  // 7 scroll bar: between the arrows, which come first
}};
constexpr FileZoneTable kFileZonesWide = {{
    // xMin xMax yMin yMax
    {276, 340, 190, 205},  // 1 OK
    {276, 340, 210, 225},  // 2 Close
    {276, 340, 230, 245},  // 3 Cancel
    {244, 260, 130, 140},  // 4 up arrow
    {244, 260, 240, 250},  // 5 down arrow
    {132, 228, 140, 240},  // 6 list area
    {244, 260, 140, 240},  // 7 scroll bar
}};
// clang-format on

enum FileZone : int16_t {
    kNoZone = 0,
    kOkZone = 1,
    kCloseZone = 2,
    kCancelZone = 3,
    kUpArrowZone = 4,
    kDownArrowZone = 5,
    kListZone = 6,
    kScrollBarZone = 7,
};

// Chooses the layout from the screen width: DialogOrigin and FileZones.
void PlaceFileWindow();

// An absolute coordinate from one relative to the window's origin.
int16_t WindowX(int32_t offset);
int16_t WindowY(int32_t offset);

// Draws the whole window in the colour tier's colours and sets FieldColor.
// The path line shows directory, the text ReadCurrentDirectory gave.
void DrawFileWindow(const std::string& title, const std::string& directory);

// The path line for a directory: drive letter, ":\" and the directory text.
void DrawPathLine(const std::string& directory);
// The path line while the drive list is shown.
void DrawDrivesHeading();

// The name field: wiped, drawn with CurrentName, one character added or
// removed. n is the name's length after the change.
void ClearNameField();
void DrawNameField();
void DrawTypedCharacter(size_t n);
void WipeNameCell(size_t n);

// Redraws the list background, the scroll bar and thumb, and the rows; then
// shows the cursor as shape 2.
void DrawFileList();

void ScrollUp();
void ScrollDown();
void ScrollToPointer();

// 440 Hz for a quarter of a second: the answer to a refused scroll or key.
void Beep();
