// The web host's parts and the page's functions they call (page.js). The
// page's functions run in the browser's JavaScript; web_wait is the one place
// where the program yields to the browser.
#pragma once

#include <cstdint>

#include "host/host.h"

extern "C" {
void web_open_canvas(int width, int height);
int web_canvas_width();
int web_canvas_height();
// rects: count rectangles as x, y, w, h, the parts of the canvas to draw.
void web_draw(const uint8_t* rgba, int width, int height, const int* rects, int count);
void web_close_canvas();
void web_wait(int ms);
void web_tone(double hz);
void web_console_write(const char* text, int length);
void web_show_end(int exitCode);
int web_take_run_again();
void web_text_shown(int x, int y, const char* text, int length);
}

// Draws the frame held back, if it differs from the one on the canvas
// (display.cpp).
void DrawPendingFrame();

// A run starts with no pointer position reported, so that its first pointer
// event is reported wherever the pointer is (events.cpp).
void ForgetPointer();

// The framebuffer pixel under canvas pixel (canvasX, canvasY), clamped to
// the framebuffer (display.cpp).
void CanvasToFrame(int canvasX, int canvasY, int& frameX, int& frameY);

// Makes the built-in drive's tree once, and queues the drive map once a run
// (drives.cpp).
void MapDrivesForRun();
void DrivesRunEnded();
