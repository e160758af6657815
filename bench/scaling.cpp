// The CPU side of showing a frame in the real window: finding what changed
// (TakeChanges) and drawing it at the window's resolution (DrawScaled), for a
// full frame at the opening window size (960 x 720, the picture fills it) and
// at 1920 x 1440, and for a cursor move, which should cost in proportion to
// its two 12 x 16 rectangles. Pushing the pixels to the screen comes on top.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "host/scaling.h"

namespace {

constexpr int kW = 320;
constexpr int kH = 200;
const uint32_t kPalette[4] = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};

// A frame of 8 x 8 checks, shifted by `shift` columns: two shifts differ in
// every pixel, and edges everywhere.
std::vector<uint8_t> Pattern(int shift) {
    std::vector<uint8_t> pixels(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            pixels[static_cast<size_t>(y) * kW + x] =
                static_cast<uint8_t>(((x + shift) / 8 + y / 8) % 2 + 2 * ((x + shift) % 2));
        }
    }
    return pixels;
}

struct Picture {
    PictureRect r;
    std::vector<AxisSample> xs;
    std::vector<AxisSample> ys;
    std::vector<uint32_t> pixels;

    explicit Picture(int w, int h) : r(FitPicture(w, h)) {
        const bool smooth = SmoothScaling(r, kW, kH);
        MapAxis(r.w, kW, smooth, xs);
        MapAxis(r.h, kH, smooth, ys);
        pixels.resize(static_cast<size_t>(r.w) * r.h);
    }
    void Draw(const std::vector<uint32_t>& kept, const ChangedRect& c) {
        ChangedRect area;
        AffectedRange(xs, c.left, c.right, area.left, area.right);
        AffectedRange(ys, c.top, c.bottom, area.top, area.bottom);
        DrawScaled(kept.data(), kW, xs, ys, area, reinterpret_cast<uint8_t*>(pixels.data()),
                   r.w * 4);
    }
};

void FullFrame(benchmark::State& state) {
    Picture picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::vector<uint8_t> frames[2] = {Pattern(0), Pattern(1)};
    std::vector<uint32_t> kept(static_cast<size_t>(kW) * kH, 0);
    std::vector<ChangedRect> changed;
    int n = 0;
    for (auto _ : state) {
        TakeChanges(frames[n++ % 2].data(), kPalette, 4, kW, kH, kept.data(), changed);
        for (const ChangedRect& c : changed) picture.Draw(kept, c);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
    state.counters["Mpixels/s"] = benchmark::Counter(static_cast<double>(picture.pixels.size()),
                                                     benchmark::Counter::kIsIterationInvariantRate,
                                                     benchmark::Counter::kIs1000);
}
BENCHMARK(FullFrame)->Args({960, 720})->Args({1920, 1440})->Unit(benchmark::kMicrosecond);

// The cursor (a 12 x 16 box) jumps between two places; the rest stays.
void CursorMove(benchmark::State& state) {
    Picture picture(960, 720);
    std::vector<uint8_t> frames[2] = {Pattern(0), Pattern(0)};
    for (int n = 0; n < 2; ++n) {
        const int x0 = n == 0 ? 40 : 250;
        const int y0 = n == 0 ? 30 : 150;
        for (int y = y0; y < y0 + 16; ++y) {
            for (int x = x0; x < x0 + 12; ++x) frames[n][static_cast<size_t>(y) * kW + x] = 3;
        }
    }
    std::vector<uint32_t> kept(static_cast<size_t>(kW) * kH, 0);
    std::vector<ChangedRect> changed;
    TakeChanges(frames[1].data(), kPalette, 4, kW, kH, kept.data(), changed);
    int n = 0;
    for (auto _ : state) {
        TakeChanges(frames[n++ % 2].data(), kPalette, 4, kW, kH, kept.data(), changed);
        for (const ChangedRect& c : changed) picture.Draw(kept, c);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
    state.counters["rects"] = static_cast<double>(changed.size());
}
BENCHMARK(CursorMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
