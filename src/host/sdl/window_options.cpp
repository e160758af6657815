// How the sdl host's window opens. Kept apart from the display so that the
// wish can be given before SDL or the display exist.
#include "host/sdl/window_options.h"

#include "host/host.h"

namespace {

struct WindowOptionsState {
    bool fullScreen = false;
};

WindowOptionsState state;

}  // namespace

void HostSetOpenFullScreen(bool fullScreen) {
    state.fullScreen = fullScreen;
}

bool WindowOpensFullScreen() {
    return state.fullScreen;
}
