// Pointer-to-picture latency log (see latency.h). Relies on SDL's performance
// counter, which runs without SDL being initialised.
#include "platform/host/sdl/latency.h"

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

LatencyState g;

}  // namespace

void LatencyOpen() {
    if (g.log) return;
    const char* path = std::getenv("BRINDLEWICK_LATENCY_LOG");
    if (path && *path) g.log = std::fopen(path, "w");
}

void LatencyClose() {
    if (g.log) std::fclose(g.log);
    g = LatencyState{};
}

void LatencyMotionTaken() {
    if (g.log) g.pending.push_back({SDL_GetPerformanceCounter(), 0});
}

void LatencyFrameReady() {
    if (!g.log) return;
    const uint64_t now = SDL_GetPerformanceCounter();
    for (PendingMotion& motion : g.pending) {
        if (motion.ready == 0) motion.ready = now;
    }
}

void LatencyPresented() {
    if (!g.log || g.pending.empty()) return;
    const uint64_t now = SDL_GetPerformanceCounter();
    const double perMicro = static_cast<double>(SDL_GetPerformanceFrequency()) / 1e6;
    for (const PendingMotion& motion : g.pending) {
        const uint64_t ready = motion.ready != 0 ? motion.ready : now;
        std::fprintf(g.log, "%.0f %.0f\n", static_cast<double>(ready - motion.taken) / perMicro,
                     static_cast<double>(now - motion.taken) / perMicro);
    }
    g.pending.clear();
    std::fflush(g.log);
}
