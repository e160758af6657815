// The main event loop: the cursor follows the mouse with a shape that tells
// where it is, and a new press on a menu entry runs that entry's action. The
// loop never reads the keyboard, so keys typed at the menu wait for the next
// dialog.
#pragma once

void RunMainLoop();
