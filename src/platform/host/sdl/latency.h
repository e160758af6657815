// Pointer-to-picture latency log, for the latency benchmark only. When the
// environment names a file in BRINDLEWICK_LATENCY_LOG, each pointer motion the
// host hands out is timed until the next present returns, one line of
// microseconds per motion. Without it these calls do nothing.
#pragma once

void LatencyOpen();
void LatencyClose();
void LatencyMotionTaken();
void LatencyPresented();
