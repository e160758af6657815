// The CPU side of showing a frame in the real window: finding what changed
// (TakeChanges) and blowing it up by whole multiples (BlowUp) into the
// texture's memory, for a full frame at the opening window size (960 x 720:
// 3 x 3, 960 x 600 texels) and at 2 x 2, and for a cursor move, which should
// cost in proportion to its two 12 x 16 rectangles. The upload to the GPU
// comes on top and is not measured here.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/host/sdl/blow_up.h"

namespace {

constexpr int kW = 320;
constexpr int kH = 200;
const uint32_t kPalette[4] = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};

// Two frames that differ in every pixel.
std::vector<uint8_t> Pattern(int shift) {
    std::vector<uint8_t> pixels(static_cast<size_t>(kW) * kH);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i + shift) % 4);
    return pixels;
}

void FullFrame(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const int ky = static_cast<int>(state.range(1));
    const std::vector<uint8_t> frames[2] = {Pattern(0), Pattern(1)};
    std::vector<uint32_t> kept(static_cast<size_t>(kW) * kH, 0);
    std::vector<uint32_t> texture(static_cast<size_t>(kW) * k * kH * ky);
    std::vector<ChangedRect> changed;
    int n = 0;
    for (auto _ : state) {
        TakeChanges(frames[n++ % 2].data(), kPalette, 4, kW, kH, kept.data(), changed);
        for (const ChangedRect& r : changed) {
            uint32_t* at = texture.data() + static_cast<size_t>(r.top) * ky * kW * k + r.left * k;
            BlowUp(kept.data(), kW, r, k, ky, reinterpret_cast<uint8_t*>(at), kW * k * 4);
        }
        benchmark::DoNotOptimize(texture.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(texture.size()) * 4);
}
BENCHMARK(FullFrame)->Args({3, 3})->Args({2, 2})->Unit(benchmark::kMicrosecond);

void BlowUpOnly(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const int ky = static_cast<int>(state.range(1));
    std::vector<uint32_t> kept(static_cast<size_t>(kW) * kH, 0xFF55FFFFu);
    std::vector<uint32_t> texture(static_cast<size_t>(kW) * k * kH * ky);
    for (auto _ : state) {
        BlowUp(kept.data(), kW, {0, 0, kW, kH}, k, ky, reinterpret_cast<uint8_t*>(texture.data()),
               kW * k * 4);
        benchmark::DoNotOptimize(texture.data());
    }
}
BENCHMARK(BlowUpOnly)->Args({3, 3})->Unit(benchmark::kMicrosecond);

// The cursor (a 12 x 16 box) jumps between two places; the rest stays.
void CursorMove(benchmark::State& state) {
    std::vector<uint8_t> frames[2] = {Pattern(0), Pattern(0)};
    for (int n = 0; n < 2; ++n) {
        const int x0 = n == 0 ? 40 : 250;
        const int y0 = n == 0 ? 30 : 150;
        for (int y = y0; y < y0 + 16; ++y) {
            for (int x = x0; x < x0 + 12; ++x) frames[n][static_cast<size_t>(y) * kW + x] = 3;
        }
    }
    std::vector<uint32_t> kept(static_cast<size_t>(kW) * kH, 0);
    std::vector<uint32_t> texture(static_cast<size_t>(kW) * 3 * kH * 3);
    std::vector<ChangedRect> changed;
    TakeChanges(frames[1].data(), kPalette, 4, kW, kH, kept.data(), changed);
    int n = 0;
    for (auto _ : state) {
        TakeChanges(frames[n++ % 2].data(), kPalette, 4, kW, kH, kept.data(), changed);
        for (const ChangedRect& r : changed) {
            uint32_t* at = texture.data() + static_cast<size_t>(r.top) * 3 * kW * 3 + r.left * 3;
            BlowUp(kept.data(), kW, r, 3, 3, reinterpret_cast<uint8_t*>(at), kW * 3 * 4);
        }
        benchmark::DoNotOptimize(texture.data());
    }
    state.counters["rects"] = static_cast<double>(changed.size());
}
BENCHMARK(CursorMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
