// The run of a preset on a 24-megapixel RGB48 image (a de-blur setting of
// the sharpening panel, and a stack of five operators) beside the very same
// kernel calls made directly through the kernel runner: the difference is
// what the pipeline itself costs. Also one preset thumbnail of 254 x 170
// pixels, scaled from a series preview, and the plain-copy floor. The
// Process benchmarks also report the share of their time spent outside the
// kernel runner ("overhead%"), which stays readable on a busy machine.
#include "bench/BenchCommon.h"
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

std::vector<std::uint16_t> texture(int w, int h)
{
    std::vector<std::uint16_t> img(std::size_t(w) * h * 3);
    std::uint32_t s = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s = s * 1664525u + 1013904223u;
            const double v = 30000 + 12000 * std::sin(x * 0.05) + 8000 * std::sin(y * 0.07 + x * 0.02) +
                             double(s >> 20) - 2048;
            for (int c = 0; c < 3; ++c)
                img[3 * (std::size_t(y) * w + x) + c] =
                    std::uint16_t(std::max(0.0, std::min(65535.0, v * (0.8 + 0.1 * c))));
        }
    return img;
}

struct Panel : IPostProcessingPanel {
    SPostProcessingSettings values;
    void FillSettings(SPostProcessingSettings &s) const override { s = values; }
};

SParameter param(int kind, std::initializer_list<float> v)
{
    SParameter p;
    p.eType = kind;
    int k = 0;
    for (float x : v)
        p.pfValues[k++] = x;
    return p;
}

SOperator op(const char *kernel, std::initializer_list<SParameter> params)
{
    SOperator o;
    o.sKernel = kernel;
    o.uiKernelHash = 0;
    o.eType = 0;
    o.bActive = true;
    o.iprecalcSmooth = 0;
    o.bReadBWPoint = o.bCalcBW = o.bCalcGradation = false;
    for (const SParameter &p : params)
        o.lParameters.append(p);
    return o;
}

const SParameter kFlat = param(PP_PARAM_SPLINE, {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1});
const SParameter kNormal = param(PP_PARAM_LAYERCOMBO, {0.0f, 100.0f});
const SParameter kGeo = param(PP_PARAM_GEOMETRY, {});

// Five operators of the exposure and enhance families.
void fiveOperators(CPostProcessing &pp)
{
    pp.Operators().append(op("MP_calcPixelGradationLagrange",
                             {param(PP_PARAM_SPLINE, {0, 0, 0.2f, 0.25f, 0.4f, 0.45f, 0.6f, 0.62f, 0.8f, 0.8f, 1, 1}),
                              kNormal, kGeo}));
    pp.Operators().append(op("MP_calcPixelBasicTools", {param(PP_PARAM_SLIDER, {0.55f}), param(PP_PARAM_SLIDER, {0.6f}),
                                                        param(PP_PARAM_SLIDER, {0.5f}), kFlat, kNormal, kGeo}));
    pp.Operators().append(op("MP_calcPixelSharpen", {param(PP_PARAM_SLIDER, {0.4f}), kFlat, kNormal, kGeo}));
    pp.Operators().append(op("MP_calcPixelLocalContrast", {param(PP_PARAM_SLIDER, {0.3f}), param(PP_PARAM_SLIDER, {0.5f}),
                                                           kFlat, kNormal, kGeo}));
    pp.Operators().append(op("MP_calcPixelVignette",
                             {param(PP_PARAM_SLIDER, {0.7f}), param(PP_PARAM_SLIDER, {0.1f}), param(PP_PARAM_SLIDER, {1.0f}),
                              param(PP_PARAM_POSITION, {0.5f, 0.5f}), param(PP_PARAM_COLOR, {0, 0, 1, 1, 1}), kNormal,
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
        source = texture(mpbench::kWidth, mpbench::kHeight);
        previewSource = texture(1500, 1000);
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
