// Pointer-to-picture latency hooks. In the shipped window they do nothing
// (latency.cpp). The latency bench's own build of the program,
// brindlewick_latency (bench/latency/latency_log.cpp), defines them instead:
// when its environment names a file in BRINDLEWICK_LATENCY_LOG, each pointer
// motion the host hands out is timed twice, one line per motion with two figures in
// microseconds: until the program's new frame is ready in the texture (our
// own processing: the poll, the cursor drawing, the palette conversion), and
// until the present that follows returns (adding the wait for the next
// display frame and the renderer's own work).
#pragma once

void LatencyOpen();
void LatencyClose();
void LatencyMotionTaken();
void LatencyFrameReady();
void LatencyPresented();
