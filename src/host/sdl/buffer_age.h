// How old the picture in the window's back buffer is, where the renderer
// draws through EGL: a renderer that knows can draw only what changed since.
// Internal to the sdl host.
#pragma once

// The number of frames ago the buffer about to be drawn into was shown (1:
// it holds the last frame), or 0 where that is not known (its contents are
// then undefined and everything must be drawn).
int CurrentBufferAge();
