// Camera-shake reduction at the panel's default settings on a 24-megapixel
// RGB48 buffer and on the 768 x 768 image of the benchmark window, beside a
// plain copy of the same buffer.
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/sharpen/MP_sharpen.h"
#include "bench/BenchCommon.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<MP_Params> defaults()
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->lumr = 0.299f;
    p->lumg = 0.587f;
    p->lumb = 0.114f;
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    p->p[0][0] = 0.5f;    // "Verwacklung"
    p->p[1][0] = 0.0f;    // "Typ"
    p->p[2][0] = 0.5f;    // "Stärke"
    p->p[3][0] = 0.499f;  // "Feinheit"
    p->p[4][0] = 0.4975f; // "Qualität"
    p->p[5][0] = 0.75f;   // "Artefakte"
    p->p[6][0] = 0.5f;    // "Rauschreduktion"
    p->p[7][1] = 100.0f;
    return p;
}

void BM_CopyRGB48(benchmark::State &state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    mpbench::copyFloor(state, std::size_t(w) * h);
}
BENCHMARK(BM_CopyRGB48)->Args({6000, 4000})->Args({768, 768})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KernelSharpen(benchmark::State &state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    MP_UI_SetDeBlurSize(50);
    MP_UI_SetDeBlurKernelDivStep(93);
    // Textured, so that the PSF estimate keeps taps and every level runs
    // its deconvolution pass.
    const auto src = mpbench::makeTexture(w, h);
    std::vector<std::uint16_t> img(src.size());
    auto params = defaults();
    for (auto _ : state) {
        state.PauseTiming();
        img = src;
        state.ResumeTiming();
        benchmark::DoNotOptimize(MP_calcPixelKernelSharpen(w, h, img.data(), img.data(), 6, 6, params.get()));
    }
    mpbench::setMegapixels(state, std::size_t(w) * h);
}
BENCHMARK(BM_KernelSharpen)->Args({6000, 4000})->Args({768, 768})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
