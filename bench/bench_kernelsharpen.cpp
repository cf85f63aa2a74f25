// Camera-shake reduction at the panel's default settings on a 24-megapixel
// RGB48 buffer and on the 768 x 768 image of the benchmark window, beside a
// plain copy of the same buffer; and the local-PSF variant at several radii
// on a one-megapixel crop, reported as the time per 24 megapixels (its cost
// is linear in the pixels), beside the pixel-by-pixel window sums of the
// operator's first form at the smallest radius.
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/runtime/MP_scratch.h"
#include "core/operators/sharpen/MP_kernelsharpen_tasks.h"
#include "core/operators/sharpen/MP_sharpen.h"
#include "bench/BenchCommon.h"
#include "tests/support/KernelSharpenReference.h"

#include <algorithm>
#include <chrono>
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


// range(0): radius; range(1): 1 box sums (the operator), 0 window sums.
void BM_LocalKernelSharpen(benchmark::State &state)
{
    const int R = int(state.range(0));
    const int w = 1200, h = 800;
    const auto src = mpbench::makeTexture(w, h);
    std::vector<std::uint16_t> img(src.size());
    auto params = defaults();
    // The slider that gives radius R (R = int(1 + slider x (Rmax - 1) + 0.05)).
    params->p[0][0] = float(R - 1) / float(MP_LOCALKERNEL_MAX_RADIUS - 1);
    params->p[1][0] = 0.5f;
    params->p[2][0] = 0.75f;
    params->p[3][0] = 0.5f;
    params->p[4][1] = 100.0f;
    if (MP_KernelSharpen_LocalRadius(params->p[0][0], 1.0f) != R) {
        state.SkipWithError("radius out of range");
        return;
    }
    if (state.range(1) == 0)
        MP_KernelSharpen_SetLocalTaskForTest(mptest::localKernelSharpenReferenceTask);
    double elapsed = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        img = src;
        state.ResumeTiming();
        MP_Params q = *params;
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(MP_calcPixelLocalKernelSharpen(w, h, img.data(), img.data(), 6, 6, &q));
        elapsed += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    MP_KernelSharpen_SetLocalTaskForTest(nullptr);
    state.SetLabel(state.range(1) ? "box sums" : "window sums");
    mpbench::setMegapixels(state, std::size_t(w) * h);
    state.counters["s_per_24MP"] = elapsed / double(state.iterations()) * 24e6 / (double(w) * h);
}
BENCHMARK(BM_LocalKernelSharpen)
    ->ArgNames({"radius", "box"})
    ->Args({4, 0})
    ->Args({4, 1})
    ->Args({10, 1})
    ->Args({int(MP_LOCALKERNEL_MAX_RADIUS), 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
