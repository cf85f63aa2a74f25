// Non-local-means luminance denoise on a 4-megapixel noisy RGB48 image, with
// a plain copy of the same buffer as the floor.
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/sharpen/MP_nlm.h"
#include "bench/BenchCommon.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Static initialisers register the copy floor and the denoise benchmark before main runs; each
// denoise run builds its picture and parameters outside the timed loop, so only the kernel call
// and a small parameter copy are measured.
constexpr int kWidth = 2448, kHeight = 1632; // 4 megapixels
constexpr std::size_t kPixels = std::size_t(kWidth) * kHeight;

using mpbench::setMegapixels;

std::vector<std::uint16_t> noisyImage()
{
    std::vector<std::uint16_t> img(kPixels * 3);
    // The fixed seed gives every quality setting the same noise.
    std::mt19937 rng(7);
    std::normal_distribution<float> noise(0.0f, 1500.0f);
    for (std::size_t i = 0; i < img.size(); ++i) {
        // i / 3 gives a pixel's three samples the same ramp value, 20000 at the left edge to 44470
        // at column 2447, while each sample draws its own noise.
        const float v = 20000.0f + float((i / 3) % kWidth) * 10.0f + noise(rng);
        // Clamping comes first because converting an out-of-range float to uint16_t is undefined.
        img[i] = std::uint16_t(v < 0.0f ? 0.0f : (v > 65535.0f ? 65535.0f : v));
    }
    return img;
}

MP_Params denoiseParams(float quality)
{
    MP_Params p;
    // Must precede the assignments; entries not set below stay zero.
    std::memset(&p, 0, sizeof p);
    p.lumr = 0.25f;
    p.lumg = 0.5f;
    p.lumb = 0.25f;
    p.previewscalingfactor = 1.0f;
    p.p[0][0] = 0.3f;
    p.p[1][0] = quality;
    for (int k = 0; k < 6; ++k) {
        p.p[2][2 * k] = 0.2f * float(k);
        p.p[2][2 * k + 1] = 1.0f;
    }
    p.p[3][1] = 100.0f;
    return p;
}

[[maybe_unused]] auto *const copyFloor = mpbench::registerCopyFloor(kPixels);

// Argument: quality slider x 1000 (0: patch 1 radius 1; 223: the default,
// patch 2 radius 3; 1000: patch 2 radius 10).
void BM_NlmDenoiseLumHD(benchmark::State &state)
{
    const std::vector<std::uint16_t> src = noisyImage();
    std::vector<std::uint16_t> dst(src.size());
    MP_Params p = denoiseParams(float(state.range(0)) / 1000.0f);
    for (auto _ : state) {
        // A fresh copy each pass, since the kernel receives a mutable pointer.
        MP_Params run = p;
        benchmark::DoNotOptimize(
            MP_calcPixelDeNoiseLumHD(kWidth, kHeight, const_cast<std::uint16_t *>(src.data()), dst.data(), 6, 6, &run));
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_NlmDenoiseLumHD)->Arg(0)->Arg(223)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
