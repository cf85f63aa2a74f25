// The run of a preset on a 24-megapixel RGB48 image (a de-blur setting of
// the sharpening panel, and a stack of five operators) beside the very same
// kernel calls made directly through the kernel runner: the difference is
// what the pipeline itself costs. Also one preset thumbnail of 254 x 170
// pixels, scaled from a series preview, and the plain-copy floor. The
// Process benchmarks also report the share of their time spent outside the
// kernel runner ("overhead%"), which stays readable on a busy machine.
#include "bench/BenchCommon.h"
#include "bench/BenchPresetStack.h"
#include "core/execution/openclmanager.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "processing/PostProcessing.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Panel : IPostProcessingPanel {
    SPostProcessingSettings values;
    void FillSettings(SPostProcessingSettings &s) const override { s = values; }
};

const SParameter kFlat = mpbench::stackParam(PP_PARAM_SPLINE, {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1});
const SParameter kNormal = mpbench::stackParam(PP_PARAM_LAYERCOMBO, {0.0f, 100.0f});
const SParameter kGeo = mpbench::stackParam(PP_PARAM_GEOMETRY, {});

// Five operators of the exposure and enhance families.
void fiveOperators(CPostProcessing &pp)
{
    pp.Operators().append(mpbench::stackOperator("MP_calcPixelGradationLagrange",
                             {mpbench::stackParam(PP_PARAM_SPLINE, {0, 0, 0.2f, 0.25f, 0.4f, 0.45f, 0.6f, 0.62f, 0.8f, 0.8f, 1, 1}),
                              kNormal, kGeo}));
    pp.Operators().append(mpbench::stackOperator("MP_calcPixelBasicTools", {mpbench::stackParam(PP_PARAM_SLIDER, {0.55f}), mpbench::stackParam(PP_PARAM_SLIDER, {0.6f}),
                                                        mpbench::stackParam(PP_PARAM_SLIDER, {0.5f}), kFlat, kNormal, kGeo}));
    pp.Operators().append(mpbench::stackOperator("MP_calcPixelSharpen", {mpbench::stackParam(PP_PARAM_SLIDER, {0.4f}), kFlat, kNormal, kGeo}));
    pp.Operators().append(mpbench::stackOperator("MP_calcPixelLocalContrast", {mpbench::stackParam(PP_PARAM_SLIDER, {0.3f}), mpbench::stackParam(PP_PARAM_SLIDER, {0.5f}),
                                                           kFlat, kNormal, kGeo}));
    pp.Operators().append(mpbench::stackOperator("MP_calcPixelVignette",
                             {mpbench::stackParam(PP_PARAM_SLIDER, {0.7f}), mpbench::stackParam(PP_PARAM_SLIDER, {0.1f}), mpbench::stackParam(PP_PARAM_SLIDER, {1.0f}),
                              mpbench::stackParam(PP_PARAM_POSITION, {0.5f, 0.5f}), mpbench::stackParam(PP_PARAM_COLOR, {0, 0, 1, 1, 1}), kNormal,
                              kGeo}));
}

void deBlur(Panel &panel)
{
    panel.values = SPostProcessingSettings();
    panel.values.iSharpenCategory = 1;
    panel.values.fCat2Radius = 0.2f;
    panel.values.fCat2Intensity = 0.5f;
    panel.values.fCat2Quality = 0.5f;
    panel.values.fCat2Feinheit = 0.5f;
}

struct Recorded {
    std::string name;
    std::shared_ptr<MP_Params> block;
    int category;
    float start, length;
    bool up, down;
};

struct Setup {
    std::vector<std::uint16_t> source;
    std::vector<std::uint16_t> previewSource;
    Panel panel;
    Setup()
    {
        MP_UI_Init("", int(std::thread::hardware_concurrency()));
        MP_UI_SetShowExecuteKernelOutput(0);
        // The dock's previews (point-spread functions, percentiles) are not
        // kernels of the run; batch mode leaves them out, as in batch runs.
        MP_UI_SetIsBatchMode(1);
        source = mpbench::makeTexture(mpbench::kWidth, mpbench::kHeight);
        previewSource = mpbench::makeTexture(1500, 1000);
        CPostProcessing::Environment().pPanel = &panel;
        CPostProcessing::Environment().reportProgress = [](int, float, const QString &) {};
    }
};

Setup &setup()
{
    static Setup s;
    return s;
}

void runProcess(benchmark::State &state, bool deblurSetting)
{
    Setup &s = setup();
    CPostProcessing pp;
    if (deblurSetting)
        deBlur(s.panel);
    else {
        s.panel.values = SPostProcessingSettings();
        fiveOperators(pp);
    }
    const QSize size(mpbench::kWidth, mpbench::kHeight);
    // The time inside the kernel runner, summed over the run: the rest of
    // Process is the pipeline's own cost, measured under the same load.
    double kernelMs = 0.0, processMs = 0.0;
    OpenCLManager *runner = OpenCLManager::getInstance();
    CPostProcessing::Environment().executeKernel = [&](const char *name, unsigned w, unsigned h, float *src,
                                                       float *dst, unsigned bi, unsigned bo, MP_Params *block,
                                                       int category, float start, float length, bool up, bool down) {
        const double t0 = MP_UI_GetActualTime();
        const int r = runner->executeKernel(name, w, h, src, dst, bi, bo, block, category, start, length, up, down);
        kernelMs += MP_UI_CalcTimeDifference(t0);
        return r;
    };
    for (auto _ : state) {
        state.PauseTiming();
        CPostProcessing::InitBuffer(s.source.data(), size, size, false);
        state.ResumeTiming();
        const double t0 = MP_UI_GetActualTime();
        pp.Process(unsigned(size.width()), unsigned(size.height()), false);
        processMs += MP_UI_CalcTimeDifference(t0);
        benchmark::DoNotOptimize(CPostProcessing::GetBuffer());
    }
    CPostProcessing::Environment().executeKernel = nullptr;
    state.counters["overhead%"] = kernelMs > 0.0 ? 100.0 * (processMs - kernelMs) / kernelMs : 0.0;
    mpbench::setMegapixels(state, mpbench::kPixels);
}

// The same kernel calls, recorded from one run, made directly.
void runKernelsAlone(benchmark::State &state, bool deblurSetting)
{
    Setup &s = setup();
    CPostProcessing pp;
    if (deblurSetting)
        deBlur(s.panel);
    else {
        s.panel.values = SPostProcessingSettings();
        fiveOperators(pp);
    }
    const QSize size(mpbench::kWidth, mpbench::kHeight);
    std::vector<Recorded> calls;
    CPostProcessing::Environment().executeKernel = [&](const char *name, unsigned, unsigned, float *, float *,
                                                       unsigned, unsigned, MP_Params *block, int category, float start,
                                                       float length, bool up, bool down) {
        calls.push_back({name, std::make_shared<MP_Params>(*block), category, start, length, up, down});
        return 0;
    };
    CPostProcessing::InitBuffer(s.source.data(), size, size, false);
    pp.Process(unsigned(size.width()), unsigned(size.height()), false);
    CPostProcessing::Environment().executeKernel = nullptr;
    OpenCLManager *runner = OpenCLManager::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        CPostProcessing::InitBuffer(s.source.data(), size, size, false);
        state.ResumeTiming();
        float *buffer = reinterpret_cast<float *>(CPostProcessing::GetBuffer());
        for (const Recorded &c : calls)
            runner->executeKernel(c.name.c_str(), unsigned(size.width()), unsigned(size.height()), buffer, buffer, 6, 6,
                                  c.block.get(), c.category, c.start, c.length, c.up, c.down);
        benchmark::DoNotOptimize(CPostProcessing::GetBuffer());
    }
    state.counters["kernels"] = double(calls.size());
    mpbench::setMegapixels(state, mpbench::kPixels);
}

void BM_ProcessDeBlur(benchmark::State &state) { runProcess(state, true); }
void BM_KernelsAloneDeBlur(benchmark::State &state) { runKernelsAlone(state, true); }
void BM_ProcessFiveOperators(benchmark::State &state) { runProcess(state, false); }
void BM_KernelsAloneFiveOperators(benchmark::State &state) { runKernelsAlone(state, false); }

// One preset thumbnail: the series preview scaled into the card's label
// and the stack run on it.
void BM_Thumbnail254x170(benchmark::State &state)
{
    Setup &s = setup();
    s.panel.values = SPostProcessingSettings();
    CPostProcessing pp;
    fiveOperators(pp);
    const QSize src(1500, 1000);
    for (auto _ : state) {
        CPostProcessing::InitBuffer(s.previewSource.data(), src, QSize(254, 170), true);
        pp.Process(unsigned(mpbench::kWidth), unsigned(mpbench::kHeight), true);
        benchmark::DoNotOptimize(CPostProcessing::GetPreviewBuffer());
    }
    state.counters["size"] = double(CPostProcessing::GetPreviewBufferSize().width() * 1000 +
                                    CPostProcessing::GetPreviewBufferSize().height());
}

} // namespace

[[maybe_unused]] auto *kFloor = mpbench::registerCopyFloor(mpbench::kPixels);
BENCHMARK(BM_ProcessDeBlur)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_KernelsAloneDeBlur)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ProcessFiveOperators)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_KernelsAloneFiveOperators)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_Thumbnail254x170)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
