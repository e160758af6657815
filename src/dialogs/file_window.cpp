// The file selector's window and list view.
#include "dialogs/file_window.h"

#include <algorithm>

#include "dialogs/dialog_frame.h"
#include "dialogs/panel.h"
#include "mouse/cursor.h"
#include "platform/graphics/graphics.h"
#include "platform/runtime/console.h"

namespace {

constexpr DialogPoint kNarrowOrigin = {50, 0};
constexpr DialogPoint kWideOrigin = {100, 90};

constexpr size_t kTitleShown = 28;
constexpr size_t kDirectoryShown = 25;

constexpr int16_t kCharWidth = 8;
constexpr int16_t kRowHeight = 10;
// The scroll bar is 100 pixels long, so its thumb works in percent.
constexpr int32_t kBarLength = 100;

constexpr uint16_t kBeepHz = 440;
constexpr uint16_t kBeepMs = 250;

struct SelectorColors {
    uint16_t panelFill;
    uint16_t panelOutline;
    uint16_t okButton;
    uint16_t otherButtons;  // Close and Cancel
    uint16_t label;         // "Name:", its underline and the arrows
    uint16_t title;
    uint16_t text;
    uint16_t field;
};

// In four colours the field colour 7 paints as 3, the panel's own colour.
// clang-format off
constexpr SelectorColors kManyColors    = {241, 3, 18, 229, 3, 110, 3, 241};
constexpr SelectorColors kSixteenColors = {  7, 1,  2,   8, 1,   5, 1,   7};
constexpr SelectorColors kFourColors    = {  3, 0,  0,   0, 0,   1, 0,   7};
// clang-format on

const SelectorColors& ColorsForTier() {
    switch (CurrentColorTier()) {
        case ColorTier::Many:
            return kManyColors;
        case ColorTier::Sixteen:
            return kSixteenColors;
        case ColorTier::Four:
        default:
            return kFourColors;
    }
}

// Text centred in a button, lifted for fonts that sit lower.
void DrawButton(uint16_t color, int16_t top, int16_t labelY, const char* label) {
    SetColor(color);
    Rectangle(WindowX(176), WindowY(top), WindowX(240), WindowY(top + 14));
    OutTextXY(WindowX(208), WindowY(labelY - TextLift()), label);
}

void DrawFrameLines() {
    SetColor(0);
    SetTextJustify(CenterText, CenterText);
    Rectangle(WindowX(16), WindowY(40), WindowX(160), WindowY(160));
    Line(WindowX(144), WindowY(40), WindowX(144), WindowY(160));
    Line(WindowX(144), WindowY(50), WindowX(160), WindowY(50));
    Line(WindowX(144), WindowY(150), WindowX(160), WindowY(150));
}

void DrawLabels(const SelectorColors& colors) {
    SetColor(colors.label);
    SetTextJustify(LeftText, BottomText);
    OutTextXY(WindowX(16), WindowY(180), "Name:");
    Line(WindowX(64), WindowY(182), WindowX(240), WindowY(182));
    OutTextXY(WindowX(149), WindowY(50), std::string(1, '\x18'));
    OutTextXY(WindowX(149), WindowY(160), std::string(1, '\x19'));
}

// The path line's text, on whatever background is already there.
void WritePath(const std::string& directory) {
    OutTextXY(WindowX(16), WindowY(35),
              std::string(1, static_cast<char>('A' + FileSelector.CurrentDrive)));
    OutTextXY(WindowX(24), WindowY(35), ":\\" + directory.substr(0, kDirectoryShown));
}

void FillPathLine() {
    SetFillStyle(SolidFill, FileSelector.FieldColor);
    Bar(WindowX(16), WindowY(27), WindowX(240), WindowY(35));
}

void ClearListArea() {
    SetFillStyle(SolidFill, FileSelector.FieldColor);
    Bar(WindowX(24), WindowY(50), WindowX(128), WindowY(150));
    Bar(WindowX(146), WindowY(51), WindowX(158), WindowY(149));
}

void DrawDriveRows() {
    for (int16_t d = 0; d <= FileSelector.LastDrive; ++d) {
        const std::string label = {static_cast<char>('A' + d), ':'};
        OutTextXY(WindowX(32), WindowY(60 + kRowHeight * d), label);
    }
}

// The thumb's length is the share of the list that ten rows show, its place
// the share scrolled past. A click low on the bar can scroll past the last
// full page; the thumb then stays at the bar's bottom instead of running
// over the down arrow, whose box nothing redraws.
void DrawThumb(int32_t total) {
    const int32_t height = std::min<int32_t>(1000 / total, kBarLength);
    const int32_t place =
        std::min<int32_t>(int32_t{FileSelector.ListTop} * kBarLength / total, kBarLength - height);
    SetFillStyle(InterleaveFill, FileSelector.FieldColor);
    Bar3D(WindowX(146), WindowY(50 + place), WindowX(158), WindowY(50 + place + height), 0, false);
}

// A small right-pointing triangle left of a directory's name.
void DrawDirectoryMark(int16_t row) {
    MoveTo(WindowX(24), WindowY(48 + TextLift() + kRowHeight * row));
    LineRel(3, -3);
    LineRel(-3, -3);
    LineRel(0, 6);
}

void DrawEntryRows() {
    const int16_t total = EntryTotal();
    for (int16_t row = 1; row <= kListRows; ++row) {
        const int32_t k = int32_t{FileSelector.ListTop} + row;
        if (k > total) break;
        const auto entry = static_cast<int16_t>(k);
        if (EntryIsDirectory(entry)) DrawDirectoryMark(row);
        OutTextXY(WindowX(32), WindowY(50 + kRowHeight * row), EntryAt(entry));
    }
}

// The name field's cells: character n (from 1) starts at x + 56 + 8n.
int16_t NameCellX(size_t n) {
    return WindowX(56 + kCharWidth * static_cast<int32_t>(n));
}

}  // namespace

void PlaceFileWindow() {
    const bool wide = WideLayout();
    FileSelector.FileZones = wide ? kFileZonesWide : kFileZonesNarrow;
    FileSelector.DialogOrigin = wide ? kWideOrigin : kNarrowOrigin;
}

int16_t WindowX(int32_t offset) {
    return static_cast<int16_t>(FileSelector.DialogOrigin.x + offset);
}

int16_t WindowY(int32_t offset) {
    return static_cast<int16_t>(FileSelector.DialogOrigin.y + offset);
}

void DrawFileWindow(const std::string& title, const std::string& directory) {
    const SelectorColors& colors = ColorsForTier();
    FileSelector.FieldColor = colors.field;
    DrawPanel(WindowX(0), WindowY(0), WindowX(kWindowWidth), WindowY(kWindowHeight),
              static_cast<int16_t>(colors.panelFill), static_cast<int16_t>(colors.panelOutline));
    DrawFrameLines();
    DrawButton(colors.okButton, 101, 109, "OK");
    DrawButton(colors.otherButtons, 121, 129, "Close");
    DrawButton(colors.otherButtons, 141, 149, "Cancel");
    DrawLabels(colors);
    SetColor(colors.title);
    OutTextXY(WindowX(16), WindowY(15), title.substr(0, kTitleShown));
    SetColor(colors.text);
    WritePath(directory);
}

void DrawPathLine(const std::string& directory) {
    FillPathLine();
    WritePath(directory);
}

void DrawDrivesHeading() {
    FillPathLine();
    OutTextXY(WindowX(16), WindowY(35), "Drives:");
}

void ClearNameField() {
    SetFillStyle(SolidFill, FileSelector.FieldColor);
    Bar(WindowX(64), WindowY(170), WindowX(240), WindowY(180));
}

void DrawNameField() {
    OutTextXY(WindowX(64), WindowY(180), FileSelector.CurrentName);
}

void DrawTypedCharacter(size_t n) {
    OutTextXY(NameCellX(n), WindowY(180), FileSelector.CurrentName.substr(n - 1, 1));
}

void WipeNameCell(size_t n) {
    SetFillStyle(SolidFill, FileSelector.FieldColor);
    Bar(NameCellX(n + 1), WindowY(170), static_cast<int16_t>(NameCellX(n + 1) + kCharWidth),
        WindowY(180));
}

void DrawFileList() {
    HideCursor(MouseState.CursorX, MouseState.CursorY);
    ClearListArea();
    if (FileSelector.DriveListMode) {
        DrawDriveRows();
    } else {
        const int16_t total = EntryTotal();
        if (total > 0) DrawThumb(total);
        DrawEntryRows();
    }
    ShowCursor(MouseState.CursorX, MouseState.CursorY, kPointingHandCursor);
}

// The arrows and the bar scroll against the directory's counts even while
// the drive list is shown; the drive list ignores ListTop.
void ScrollUp() {
    if (FileSelector.ListTop > 0) {
        --FileSelector.ListTop;
        DrawFileList();
    } else {
        Beep();
    }
}

void ScrollDown() {
    if (FileSelector.ListTop < EntryTotal() - kListRows) {
        ++FileSelector.ListTop;
        DrawFileList();
    } else {
        Beep();
    }
}

// The bar maps the pointer's place to the share of the list scrolled past.
// It may land past the last full page: the list then shows fewer rows.
void ScrollToPointer() {
    const int32_t share = (int32_t{MouseState.CursorY} - WindowY(45)) *
                          (int32_t{EntryTotal()} - kListRows) / kBarLength;
    FileSelector.ListTop = static_cast<int16_t>(std::max<int32_t>(share, 0));
    DrawFileList();
}

void Beep() {
    Sound(kBeepHz);
    Delay(kBeepMs);
    NoSound();
}
