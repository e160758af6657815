// The back buffer's age through EGL_EXT_buffer_age (see buffer_age.h). SDL's
// OpenGL renderers on Wayland draw through EGL with the context current on
// the program's thread; the EGL functions are looked up in the library SDL
// has loaded, so the program itself needs no EGL library.
#include "host/sdl/buffer_age.h"

#include <dlfcn.h>

#include <cstdint>

namespace {

using Display = void*;
using Surface = void*;
constexpr int32_t kDraw = 0x3059;       // EGL_DRAW
constexpr int32_t kBufferAge = 0x313D;  // EGL_BUFFER_AGE_EXT

struct Egl {
    Display (*currentDisplay)() = nullptr;
    Surface (*currentSurface)(int32_t) = nullptr;
    unsigned (*querySurface)(Display, Surface, int32_t, int32_t*) = nullptr;
    int32_t (*getError)() = nullptr;
};

Egl LoadEgl() {
    Egl egl;
    void* library = dlopen("libEGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) return egl;
    egl.currentDisplay = reinterpret_cast<Display (*)()>(dlsym(library, "eglGetCurrentDisplay"));
    egl.currentSurface =
        reinterpret_cast<Surface (*)(int32_t)>(dlsym(library, "eglGetCurrentSurface"));
    egl.querySurface = reinterpret_cast<unsigned (*)(Display, Surface, int32_t, int32_t*)>(
        dlsym(library, "eglQuerySurface"));
    egl.getError = reinterpret_cast<int32_t (*)()>(dlsym(library, "eglGetError"));
    return egl;
}

}  // namespace

int CurrentBufferAge() {
    static const Egl egl = LoadEgl();
    if (!egl.currentDisplay || !egl.currentSurface || !egl.querySurface || !egl.getError) return 0;
    Display display = egl.currentDisplay();
    Surface surface = egl.currentSurface(kDraw);
    if (!display || !surface) return 0;
    int32_t age = 0;
    if (!egl.querySurface(display, surface, kBufferAge, &age)) {
        egl.getError();  // a surface without the extension: clear its error
        return 0;
    }
    return age > 0 ? age : 0;
}
