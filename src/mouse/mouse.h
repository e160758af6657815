// The mouse module: one shared view of the mouse for the main loop and every
// dialog loop. It wraps the mouse driver's functions, owns the shared mouse
// variables (MouseState) and hit-tests points against tables of hot zones.
//
// The program polls: it never asks the driver to call it back, and the
// driver's own pointer is never shown (the software cursor stands in for it).
#pragma once

#include <array>
#include <cstdint>
#include <span>

// The shared mouse variables, read and written by whichever loop is running.
struct MouseVariables {
    int16_t PrevButtons;  // the mask the running loop last recorded
    int16_t Buttons;      // the mask read by the last poll
    int16_t CursorX;      // where the software cursor was last drawn
    int16_t CursorY;
    int16_t MouseX;  // the position read by the last poll
    int16_t MouseY;
};
extern MouseVariables MouseState;

// A screen rectangle; all four bounds belong to the zone.
struct HotZone {
    int16_t xMin;
    int16_t xMax;
    int16_t yMin;
    int16_t yMax;
};

// Returns -1 when a driver answers (it has reset itself), 0 when none does.
int16_t ResetMouse();
void SetMousePos(int16_t x, int16_t y);
void ReadMouse(int16_t& buttons, int16_t& x, int16_t& y);
void SetMouseRange(int16_t xMin, int16_t xMax, int16_t yMin, int16_t yMax);

// The number (from 1) of the first of the first `count` zones that holds the
// point, or 0. Zones past the end of the table are never read.
int16_t FindZone(int16_t x, int16_t y, int16_t count, std::span<const HotZone> zones);

// The main menu's zones by number, as FindZone reports them with kMenuZones.
enum MenuZone : int16_t {
    kNoMenuZone = 0,  // off the panel
    kLoadFileZone = 1,
    kChooseColorZone = 2,
    kHitKeyZone = 3,
    kQuitZone = 4,
    kMenuPanelZone = 5,  // the panel, not on an entry
};
constexpr int16_t kMenuZoneCount = 5;

// The main menu: the four entries, then the whole panel around them. An entry
// wins over the panel because it comes first.
constexpr std::array<HotZone, kMenuZoneCount> kMenuZones = {{
    // xMin xMax yMin yMax
    {20, 150, 46, 55},  // 1 "Load a file"
    {20, 150, 56, 65},  // 2 "Choose a color"
    {20, 150, 66, 75},  // 3 "Hit a key"
    {20, 150, 76, 85},  // 4 "Quit"
    {0, 160, 25, 95},   // 5 the rest of the panel
}};
