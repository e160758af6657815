// How the window behaves towards the desktop around it: its name, icon and
// the screen saver. Internal to the sdl host.
#pragma once

struct SDL_Window;

// Before SDL's video starts: the names the desktop knows the program by,
// the screen saver allowed, and no session bus started for the program.
void PrepareDesktop();
// The program's own pointing hand as the window's icon.
void GiveWindowIcon(SDL_Window* window);
