// Pointer-to-picture latency log (see latency.h). Relies on SDL's performance
// counter, which runs without SDL being initialised.
#include "platform/host/sdl/latency.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct LatencyState {
    FILE* log = nullptr;
    std::vector<uint64_t> pending;  // counters of motions not yet presented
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
    if (g.log) g.pending.push_back(SDL_GetPerformanceCounter());
}

void LatencyPresented() {
    if (!g.log || g.pending.empty()) return;
    const uint64_t now = SDL_GetPerformanceCounter();
    const double perMicro = static_cast<double>(SDL_GetPerformanceFrequency()) / 1e6;
    for (uint64_t taken : g.pending) {
        std::fprintf(g.log, "%.0f\n", static_cast<double>(now - taken) / perMicro);
    }
    g.pending.clear();
    std::fflush(g.log);
}
