// The latency hooks of the shipped window: they do nothing. The latency bench
// builds the program again as brindlewick_latency with its own definitions
// (bench/latency/latency_log.cpp) linked ahead of this library, so the
// linker never takes these there, and the shipped binary has no way to turn
// the log on.
#include "host/sdl/latency.h"

void LatencyOpen() {}
void LatencyClose() {}
void LatencyMotionTaken() {}
void LatencyFrameReady() {}
void LatencyPresented() {}
