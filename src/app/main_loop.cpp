// The main event loop.
//
// The passes run back to back, as the program always did; the emulated mouse
// driver turns a poll that finds nothing new into a short wait, so an idle
// menu does not burn a core.
#include "app/main_loop.h"

#include "app/menu_actions.h"
#include "app/quit_request.h"
#include "mouse/cursor.h"
#include "mouse/mouse.h"

namespace {

// The mouse range keeps the whole 12 x 16 cursor on the 320 x 200 screen.
constexpr int16_t kMouseMaxX = 308;
constexpr int16_t kMouseMaxY = 184;

void PrepareMouseAndCursor() {
    if (ResetMouse() == -1) {
        SetMouseRange(0, kMouseMaxX, 0, kMouseMaxY);
        SetMousePos(0, 0);
    }
    MouseState.CursorX = 0;
    MouseState.CursorY = 0;
    MouseState.PrevButtons = 0;
    AllocateCursorSaveBuffer();
    ShowCursor(MouseState.CursorX, MouseState.CursorY, kPointingHandCursor);
    QuitRequested = false;
}

CursorShape ShapeForZone(int16_t zone) {
    if (zone == kNoMenuZone) return kArrowCursor;
    if (zone == kMenuPanelZone) return kOpenHandCursor;
    return kPointingHandCursor;
}

void FollowMouseOverMenu() {
    if (MouseState.MouseX == MouseState.CursorX && MouseState.MouseY == MouseState.CursorY) return;
    const int16_t zone = FindZone(MouseState.MouseX, MouseState.MouseY, kMenuZoneCount, kMenuZones);
    MoveCursor(MouseState.MouseX, MouseState.MouseY, MouseState.CursorX, MouseState.CursorY,
               ShapeForZone(zone));
    MouseState.CursorX = MouseState.MouseX;
    MouseState.CursorY = MouseState.MouseY;
}

void RunEntry(int16_t zone) {
    switch (zone) {
        case kLoadFileZone:
            LoadFileAction();
            break;
        case kChooseColorZone:
            ChooseColorAction();
            break;
        case kHitKeyZone:
            HitKeyAction();
            break;
        case kQuitZone:
            QuitAction();
            break;
        default:
            break;
    }
}

}  // namespace

void RunMainLoop() {
    PrepareMouseAndCursor();
    do {
        ReadMouse(MouseState.Buttons, MouseState.MouseX, MouseState.MouseY);
        FollowMouseOverMenu();
        if (MouseState.Buttons != MouseState.PrevButtons && MouseState.Buttons > 0) {
            RunEntry(FindZone(MouseState.CursorX, MouseState.CursorY, kMenuZoneCount, kMenuZones));
        }
        MouseState.PrevButtons = MouseState.Buttons;
    } while (!QuitRequested);
}
