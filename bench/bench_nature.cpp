// The sky and lens looks on a 24-megapixel RGB48 buffer (a textured picture
// with waves and grain), beside a copy of the same buffer on the same pool
// (the floor) and a plain memcpy, each at its page's defaults on 8 threads and on 1, with the textures
// the build draws in slots 1, 32 and 520..527. Besides: the snow at
// "Dichte" 1 on 1 and 8 threads, the lightning's aura at "Aura" 0.1, 0.5
// and 1 (beside OpenCV's box blur of the same float picture, five passes
// of the same radius), and the lens flare with circles (p = 2) beside
// another shape.
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_operatortable.h"
#include "core/operators/nature/MP_natureops.h"
#include "core/operators/nature/MP_nature_internal.h"
#include "bench/BenchCommon.h"
#include "bench/BenchLooks.h"
#include "resources/generate/TextureShapes.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace mpbench;

[[maybe_unused]] auto *const copyFloor = registerPoolCopyFloor(kPixels);
[[maybe_unused]] auto *const memcpyFloor = registerCopyFloor(kPixels);

// The textures as the build draws them: 8-bit RGB for the moon and the fog,
// 16-bit for the snow atlas.
void textures()
{
    static bool drawn = [] {
        auto put = [](int slot, int w, int h, const std::vector<std::uint16_t> &px, bool eightBit) {
            MP_UI_AllocTextureData(slot, w, h, eightBit ? 3 : 6, 0);
            void *t = MP_UI_GetTexturePointer(slot);
            if (!eightBit) {
                std::memcpy(t, px.data(), px.size() * 2);
                return;
            }
            auto *b = static_cast<std::uint8_t *>(t);
            for (std::size_t i = 0; i < px.size(); ++i)
                b[i] = std::uint8_t(px[i] >> 8);
        };
        put(1, 1000, 1000, textures::DrawMoon(1, 1000, 1000), true);
        put(32, 576, 640, textures::DrawSnowAtlas(32, 576, 640), false);
        for (int slot = 520; slot <= 527; ++slot)
            put(slot, 512, 512, textures::DrawFog(slot, 512, 512), true);
        return true;
    }();
    (void)drawn;
}

// The record of an operator page at its defaults: sliders, positions,
// lines and colours as the table gives them, layer Normal at 100 %.
MP_Params pageDefaults(const char *name)
{
    textures();
    MP_Params p = baseParams();
    const MP_OperatorRow *op = MP_OperatorTableFind((std::string("MP_calcPixel") + name).c_str());
    if (!op)
        return p;
    int row = 0;
    for (const MP_OperatorRow &c : MP_OperatorTableControls(op)) {
        switch (c.kind) {
        case MP_OperatorRow::Slider: p.p[row][0] = c.values[0]; break;
        case MP_OperatorRow::Position: p.p[row][0] = c.values[0], p.p[row][1] = c.values[1]; break;
        case MP_OperatorRow::Line:
            for (int i = 0; i < 4; ++i)
                p.p[row][i] = c.values[i];
            break;
        case MP_OperatorRow::Color:
            for (int i = 0; i < 3; ++i)
                p.p[row][2 + i] = c.values[i];
            break;
        case MP_OperatorRow::Combo: p.p[row][0] = 0.0f, p.p[row][1] = 100.0f; break;
        default: break;
        }
        ++row;
    }
    return p;
}

void runNature(benchmark::State &state, MP_KernelFunction fn, const MP_Params &p, bool warm = false)
{
    runLookOn(state, fn, p, lookPicture(), kWidth, kHeight, warm);
}

#define MP_NATURE_BENCH(name)                                                                                      \
    void BM_##name(benchmark::State &state) { runNature(state, MP_calcPixel##name, pageDefaults(#name)); }       \
    BENCHMARK(BM_##name)->ArgName("threads")->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()               \
        ->MeasureProcessCPUTime()->Iterations(3)

MP_NATURE_BENCH(Moon);
MP_NATURE_BENCH(Stars);
MP_NATURE_BENCH(Regenbogen);
MP_NATURE_BENCH(PolarLight);
MP_NATURE_BENCH(Snow);
MP_NATURE_BENCH(Rain);
// The lightning after one untimed run, as a slider moves it: the core
// keeps its scratch buffer (light, blur and work image, 720 MB at 24 MP)
// from run to run, so only a picture's first run pays the first touch of
// those pages; timed cold, that one run outweighed the others.
void BM_Flash(benchmark::State &state) { runNature(state, MP_calcPixelFlash, pageDefaults("Flash"), true); }
BENCHMARK(BM_Flash)->ArgName("threads")->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->MeasureProcessCPUTime()->Iterations(3);
MP_NATURE_BENCH(TiltFog);
MP_NATURE_BENCH(Reflection);
MP_NATURE_BENCH(LensGlow);
MP_NATURE_BENCH(LensFlare);

// The snow at "Dichte" 1 (400,000 flakes) on 1 and 8 threads.
void BM_SnowDense(benchmark::State &state)
{
    MP_Params p = pageDefaults("Snow");
    p.p[0][0] = 1.0f;
    runNature(state, MP_calcPixelSnow, p);
}
BENCHMARK(BM_SnowDense)->ArgName("threads")->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);

// The snow at "Dichte" 1 on the preview of a 6000-pixel-wide photograph
// (1024 x 683, scale 1024 / 6000): the full size's flakes drawn as small
// as the preview, beside the same picture drawn by the full size's rules
// (scale 1), on 8 threads.
void BM_SnowDensePreview(benchmark::State &state)
{
    MP_Params p = pageDefaults("Snow");
    p.p[0][0] = 1.0f;
    p.previewscalingfactor = state.range(0) ? 1024.0f / 6000.0f : 1.0f;
    CoreThreads threads(8);
    std::vector<std::uint16_t> src = makeTexture(1024, 683), dst(src.size());
    for (auto _ : state) {
        MP_Params q = p;
        if (MP_calcPixelSnow(1024, 683, src.data(), dst.data(), 6, 6, &q) != 0)
            state.SkipWithError("the look failed");
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, src.size() / 3);
}
BENCHMARK(BM_SnowDensePreview)->ArgName("preview")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The lightning across "Aura" (argument in hundredths): the box blur's cost
// does not grow with its radius.
void BM_FlashAura(benchmark::State &state)
{
    MP_Params p = pageDefaults("Flash");
    p.p[3][0] = float(state.range(1)) / 100.0f;
    runNature(state, MP_calcPixelFlash, p);
}
BENCHMARK(BM_FlashAura)->ArgNames({"threads", "aura"})->Args({8, 10})->Args({8, 50})->Args({8, 100})->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

// The flare with circles ("Form" 0.5, p = 2) and with another shape
// ("Form" 0.3, p = 1.36): argument "Form" in hundredths.
void BM_LensFlareForm(benchmark::State &state)
{
    MP_Params p = pageDefaults("LensFlare");
    p.p[2][0] = float(state.range(1)) / 100.0f;
    runNature(state, MP_calcPixelLensFlare, p);
}
BENCHMARK(BM_LensFlareForm)->ArgNames({"threads", "form"})->Args({8, 50})->Args({8, 30})->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

// Glow, flare and lightning at their defaults on their plain reference
// loops (the same bits), beside the faster paths above in the same run.
void BM_NatureReference(benchmark::State &state, const char *name, MP_KernelFunction fn)
{
    MP_natureReferenceForTest(true);
    runNature(state, fn, pageDefaults(name));
    MP_natureReferenceForTest(false);
}
BENCHMARK_CAPTURE(BM_NatureReference, LensGlow, "LensGlow", MP_calcPixelLensGlow)->ArgName("threads")->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_NatureReference, LensFlare, "LensFlare", MP_calcPixelLensFlare)->ArgName("threads")->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_NatureReference, Flash, "Flash", MP_calcPixelFlash)->ArgName("threads")->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

#ifdef MP_BENCH_OPENCV
// The aura's blur as OpenCV makes it: a CV_32FC3 picture of 24 megapixels,
// five box blurs of radius auraKernel / 5 (auraKernel = 4000 x 0.45 x
// "Aura", argument in hundredths).
void BM_OpenCVBlurFloat3(benchmark::State &state)
{
    const int saved = cv::getNumThreads();
    cv::setNumThreads(int(state.range(0)));
    cv::Mat src(kHeight, kWidth, CV_32FC3), dst;
    cv::randu(src, 0.0f, 1.0f);
    const int r = int(float(kHeight) * 0.45f * float(state.range(1)) / 100.0f) / 5;
    for (auto _ : state) {
        cv::Mat a = src.clone();
        for (int pass = 0; pass < 5; ++pass) {
            cv::blur(a, dst, cv::Size(2 * r + 1, 2 * r + 1), cv::Point(-1, -1), cv::BORDER_REPLICATE);
            std::swap(a, dst);
        }
        benchmark::DoNotOptimize(a.data);
    }
    cv::setNumThreads(saved);
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCVBlurFloat3)->ArgNames({"threads", "aura"})->Args({8, 10})->Args({8, 50})->Args({8, 100})->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
#endif

} // namespace

BENCHMARK_MAIN();
