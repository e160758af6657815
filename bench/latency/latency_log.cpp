// Pointer-to-picture latency log (see latency.h), for the bench build of the
// program only: linked ahead of the sdl host's library, these definitions
// replace its empty hooks. Relies on SDL's performance counter, which runs
// without SDL being initialised.
#include "host/sdl/latency.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct PendingMotion {
    uint64_t taken = 0;
    uint64_t ready = 0;  // 0 until a frame after it is ready
};

struct LatencyState {
    FILE* log = nullptr;
    std::vector<PendingMotion> pending;  // motions not yet presented
};

LatencyState state;

}  // namespace

void LatencyOpen() {
    if (state.log) return;
    const char* path = std::getenv("BRINDLEWICK_LATENCY_LOG");
    if (path && *path) state.log = std::fopen(path, "w");
}

void LatencyClose() {
    if (state.log) std::fclose(state.log);
    state = LatencyState{};
}

void LatencyMotionTaken() {
    if (state.log) state.pending.push_back({SDL_GetPerformanceCounter(), 0});
}

void LatencyFrameReady() {
    if (!state.log) return;
    const uint64_t now = SDL_GetPerformanceCounter();
    for (PendingMotion& motion : state.pending) {
        if (motion.ready == 0) motion.ready = now;
    }
}

void LatencyPresented() {
    if (!state.log || state.pending.empty()) return;
    const uint64_t now = SDL_GetPerformanceCounter();
    const double perMicro = static_cast<double>(SDL_GetPerformanceFrequency()) / 1e6;
    for (const PendingMotion& motion : state.pending) {
        const uint64_t ready = motion.ready != 0 ? motion.ready : now;
        std::fprintf(state.log, "%.0f %.0f\n", static_cast<double>(ready - motion.taken) / perMicro,
                     static_cast<double>(now - motion.taken) / perMicro);
    }
    state.pending.clear();
    std::fflush(state.log);
}
