// Preset thumbnails: one 254 x 170 thumbnail of a three-operator preset
// taken from a 24-megapixel image (the dock renders up to two per 20 ms
// tick, so one should stay below 10 ms), and the down-scaling into the
// thumbnail buffer on its own beside OpenCV's area resize of the same image.
#include "bench/BenchCommon.h"
#include "bench/BenchPresetStack.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "processing/PostProcessing.h"

#include <thread>
#include <vector>

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

// Shared by the benchmarks in this group. The constructor starts the core before anything calls
// InitBuffer, then makes the one source picture they read.
struct Setup {
    std::vector<std::uint16_t> source;
    Setup()
    {
        MP_UI_Init("", int(std::thread::hardware_concurrency()));
        MP_UI_SetShowExecuteKernelOutput(0);
        source = mpbench::makeRGB48(mpbench::kPixels, 777, 17, 8000);
        // An empty callback takes the place of progress reporting, so no interface is needed here.
        CPostProcessing::Environment().reportProgress = [](int, float, const QString &) {};
    }
};

// The static is built on the first call. Each benchmark calls this before its timed loop, so
// starting the core and making the picture are not measured.
Setup &setup()
{
    static Setup s;
    return s;
}

// "Klar und frisch": local contrast, vibrance, brightness and contrast.
void threeOperators(CPostProcessing &pp)
{
    // Six points as x, y pairs, from (0, 1) to (1, 1) in steps of 0.2: the curve stays at 1 over
    // its whole range.
    const SParameter flat = mpbench::stackParam(PP_PARAM_SPLINE, {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1});
    const SParameter normal = mpbench::stackParam(PP_PARAM_LAYERCOMBO, {0.0f, 100.0f});
    const SParameter geo = mpbench::stackParam(PP_PARAM_GEOMETRY, {});
    pp.Operators().append(mpbench::stackOperator("MP_calcPixelLocalContrast",
                             {mpbench::stackParam(PP_PARAM_SLIDER, {0.3f}), mpbench::stackParam(PP_PARAM_SLIDER, {0.38f}), flat, normal, geo}));
    pp.Operators().append(mpbench::stackOperator("MP_calcPixelColorVibrance", {mpbench::stackParam(PP_PARAM_SLIDER, {0.6f}), flat, normal, geo}));
    pp.Operators().append(mpbench::stackOperator("MP_calcPixelBasicTools", {mpbench::stackParam(PP_PARAM_SLIDER, {0.5f}), mpbench::stackParam(PP_PARAM_SLIDER, {0.56f}),
                                                        mpbench::stackParam(PP_PARAM_SLIDER, {0.5f}), flat, normal, geo}));
}

void BM_PresetThumbnailFrom24MP(benchmark::State &state)
{
    Setup &s = setup();
    CPostProcessing pp;
    threeOperators(pp);
    const QSize size(mpbench::kWidth, mpbench::kHeight);
    for (auto _ : state) {
        // The buffer is filled from the full picture in each iteration, so the time covers both
        // the down-scaling and the three operators. The operator list itself is built once,
        // outside the loop.
        CPostProcessing::InitBuffer(s.source.data(), size, QSize(254, 170), true);
        pp.Process(unsigned(size.width()), unsigned(size.height()), true);
        benchmark::DoNotOptimize(CPostProcessing::GetPreviewBuffer());
    }
    // The rate counts source pixels, not the 254 x 170 = 43180 pixels of the thumbnail.
    mpbench::setMegapixels(state, mpbench::kPixels);
}

void BM_InitBufferDownscale24MP(benchmark::State &state)
{
    Setup &s = setup();
    const QSize size(mpbench::kWidth, mpbench::kHeight);
    for (auto _ : state) {
        // The same call with the same arguments as in BM_PresetThumbnailFrom24MP, so the
        // difference between the two times is roughly the cost of the operators.
        CPostProcessing::InitBuffer(s.source.data(), size, QSize(254, 170), true);
        benchmark::DoNotOptimize(CPostProcessing::GetPreviewBuffer());
    }
    mpbench::setMegapixels(state, mpbench::kPixels);
}

#ifdef MP_BENCH_OPENCV
void BM_OpenCVAreaResize24MP(benchmark::State &state)
{
    Setup &s = setup();
    // The Mat only wraps the shared picture without copying it, rows before columns. The picture
    // must outlive it.
    const cv::Mat src(mpbench::kHeight, mpbench::kWidth, CV_16UC3, s.source.data());
    cv::Mat small;
    for (auto _ : state) {
        // With the size given, the zero factors are worked out from it. The output is allocated in
        // the first iteration and reused afterwards.
        cv::resize(src, small, cv::Size(254, 169), 0, 0, cv::INTER_AREA);
        benchmark::DoNotOptimize(small.data);
    }
    mpbench::setMegapixels(state, mpbench::kPixels);
}
BENCHMARK(BM_OpenCVAreaResize24MP)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

[[maybe_unused]] auto *kFloor = mpbench::registerCopyFloor(mpbench::kPixels);
BENCHMARK(BM_PresetThumbnailFrom24MP)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InitBufferDownscale24MP)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
