// The RAW development chain on a 24-megapixel RGB48 picture: a typical set
// of settings (white balance, exposure, clarity, vibrance, lens, sharpening)
// beside the same kernel runs started directly, so that the driver's own
// cost shows; the neutral chain beside a plain copy; and each step's time
// beside its progress weight.

#include "bench/BenchCommon.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/execution/openclmanager.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "images/RawModuleData.h"
#include "images/exposureseries.h"

using namespace mpbench;

namespace {

using E = SRawModuleData;

// Works by overwriting: all values are set to 0 first, then those whose neutral position lies
// elsewhere are raised. The zero loop must stay first, or it would wipe the others.
SRawModuleData Neutral()
{
    SRawModuleData d;
    for (int e = 0; e < SRawModuleData::FLOAT_COUNT; ++e)
        d.SetValue(E::EValueFloat(e), 0.0f);
    for (int e : {E::eCOLORBALANCE_CR, E::eCOLORBALANCE_MG, E::eCOLORBALANCE_YB, E::eEXPOSE_EV, E::eEXPOSE_EV_FINE,
                  E::eEXPOSE_GAMMA, E::eEXPOSE_DYN_BRIGHTNESS, E::eEXPOSE_CONTRAST, E::eEXPOSE_SHADOWS,
                  E::eEXPOSE_LIGHTS, E::eEXPOSE_SOFTCONTRAST, E::eDETAIL_SOFTDETAIL, E::eCOLOR_CA_GREEN,
                  E::eCOLOR_CA_BLUE, E::eCOLOR_CA_RED, E::eCOLOR_DYNAMIC, E::eCOLOR_INTENSITY, E::eCOLOR_SHADOWS,
                  E::eCOLOR_LIGHTS, E::eCOLOR_HUE, E::eFX_ND_TOP, E::eFX_ND_BOTTOM, E::eFX_ND_LEFT,
                  E::eFX_ND_RIGHT})
        d.SetValue(E::EValueFloat(e), 0.5f);
    // This loop and the two after it walk ranges of the enum, so a value inserted between the two
    // ends is set to 0.5 as well.
    for (int e = E::eCOLORBALANCE_WHITE; e <= E::eCOLORBALANCE_BLACK_YB; ++e)
        d.SetValue(E::EValueFloat(e), 0.5f);
    for (int e = E::ePALETTE_RED; e <= E::ePALETTE_MAGENTA; ++e)
        d.SetValue(E::EValueFloat(e), 0.5f);
    for (int e = E::eDISTORTION_VIGNETTE; e <= E::eDISTORTION_SCROLLV; ++e)
        d.SetValue(E::EValueFloat(e), 0.5f);
    d.SetValue(E::eWHITEBALANCE_TEMPERATURE, 0.3481481f);
    // These settings rest at neither 0 nor 0.5 here: clarity and micro detail at 0.25, the white
    // point at 1.
    d.SetValue(E::eDETAIL_CLARITY, 0.25f);
    d.SetValue(E::eDETAIL_MICRODETAIL, 0.25f);
    d.SetValue(E::eEXPOSE_WHITEPOINT, 1.0f);
    return d;
}

SRawModuleData Typical()
{
    SRawModuleData d = Neutral();
    d.SetValue(E::eWHITEBALANCE_TEMPERATURE, 0.42f);
    d.SetValue(E::eEXPOSE_EV, 0.56f);
    d.SetValue(E::eDETAIL_CLARITY, 0.45f);
    for (auto e : {E::eDETAIL_CLARITY_SHADOWS, E::eDETAIL_CLARITY_MIDTONES, E::eDETAIL_CLARITY_LIGHTS})
        d.SetValue(e, 0.5f);
    d.SetValue(E::eCOLOR_DYNAMIC, 0.6f);
    d.SetValue(E::eDISTORTION_LENS, 0.55f);
    d.SetValue(E::eDENOISE_SHARPEN, 0.3f);
    return d;
}

// The kernel runs of one chain call, recorded while they run for real.
struct SRecordedRun {
    std::string name;
    MP_Params params;
};
// Filled by RecordingRunner, which only appends. PrintStepTimes, CompareDriver and
// BM_RawChainKernelsAlone replay it in the recorded order.
std::vector<SRecordedRun> s_recorded;

// Runs one kernel in place: the same buffer is source and destination. The cast to float only fits
// the call's signature; the data stays 16-bit.
int RealKernel(const char *name, unsigned w, unsigned h, unsigned short *image, MP_Params *params)
{
    float *b = reinterpret_cast<float *>(image);
    return OpenCLManager::getInstance()->executeKernel(name, w, h, b, b, 6, 6, params, -1, 0.0f, 0.0f, true, true);
}

int RecordingRunner(const char *name, unsigned w, unsigned h, unsigned short *image, MP_Params *params, int,
                    float, float)
{
    // Recorded before the kernel runs, so the record holds what the chain handed over. The kernel
    // then runs for real, because the next step works on its output.
    s_recorded.push_back({name, *params});
    return RealKernel(name, w, h, image, params);
}

CExposureSeries &Series()
{
    static CExposureSeries series;
    series.m_iWidth = kWidth;
    series.m_iHeight = kHeight;
    return series;
}

// Made once and kept as the untouched original. Callers that develop in place must copy it first,
// or later runs would start from a changed picture.
std::vector<std::uint16_t> &Picture()
{
    static std::vector<std::uint16_t> p = makeRGB48(kPixels, 4711, 17, 8000);
    return p;
}

void BM_RawChainTypical(benchmark::State &state)
{
    std::vector<std::uint16_t> image = Picture();
    const SRawModuleData d = Typical();
    for (auto _ : state) {
        // Developing happens in place, so each iteration needs the original again. The copy is
        // kept out of the measured time.
        state.PauseTiming();
        image = Picture();
        state.ResumeTiming();
        Series().CalcRAWAdjustOnBuffer(d, kWidth, kHeight, image.data(), image.data(), -1, 0, 1, 1, {});
    }
    setMegapixels(state, kPixels);
}

// The same runs with the same records, started directly.
void BM_RawChainKernelsAlone(benchmark::State &state)
{
    std::vector<std::uint16_t> image = Picture();
    // Only needed when nothing has been recorded yet; main() calls PrintStepTimes first, which
    // already fills the list.
    if (s_recorded.empty()) {
        CExposureSeries::SetRAWKernelRunner(RecordingRunner);
        Series().CalcRAWAdjustOnBuffer(Typical(), kWidth, kHeight, image.data(), image.data(), -1, 0, 1, 1, {});
        CExposureSeries::SetRAWKernelRunner(nullptr);
    }
    for (auto _ : state) {
        state.PauseTiming();
        image = Picture();
        state.ResumeTiming();
        // Each kernel works on the output of the one before, as in the chain. The loop takes
        // references because RealKernel wants a pointer to changeable parameters.
        for (SRecordedRun &r : s_recorded)
            RealKernel(r.name.c_str(), kWidth, kHeight, image.data(), &r.params);
    }
    setMegapixels(state, kPixels);
}

void BM_RawChainNeutral(benchmark::State &state)
{
    const std::vector<std::uint16_t> &src = Picture();
    // Filling the target with 1 touches its memory before the timing starts, so the first
    // iteration does not pay for fresh pages.
    std::vector<std::uint16_t> dst(src.size(), 1);
    const SRawModuleData d = Neutral();
    for (auto _ : state)
        Series().CalcRAWAdjustOnBuffer(d, kWidth, kHeight, const_cast<std::uint16_t *>(src.data()), dst.data(), -1,
                                       0, 1, 1, {});
    setMegapixels(state, kPixels);
}

BENCHMARK(BM_RawChainTypical)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_RawChainKernelsAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_RawChainNeutral)->Unit(benchmark::kMillisecond)->UseRealTime();
[[maybe_unused]] auto *const copyFloor = registerCopyFloor(kPixels);

// Each run of the typical chain timed alone, beside the weight the chain
// gives it for its progress.
void PrintStepTimes()
{
    // Matched to the recorded runs by kernel name. The last weight is a product: 0.1 x 678.6 =
    // 67.86.
    struct {
        const char *kernel;
        float weight;
    } const weights[] = {{"MP_calcPixelColorTemperature", 24.7f}, {"MP_calcPixelExposureValue", 131.2f},
                         {"MP_calcPixelLocalContrast", 845.1f},    {"MP_calcPixelColorVibrance", 65.8f},
                         {"MP_calcPixelRAWGeometry", 361.2f},      {"MP_calcPixelHDLumSharpen", 0.1f * 678.6f}};
    std::vector<std::uint16_t> image = Picture();
    // Without this, runs recorded earlier would stay in the list and be timed twice, here and in
    // CompareDriver.
    s_recorded.clear();
    CExposureSeries::SetRAWKernelRunner(RecordingRunner);
    Series().CalcRAWAdjustOnBuffer(Typical(), kWidth, kHeight, image.data(), image.data(), -1, 0, 1, 1, {});
    CExposureSeries::SetRAWKernelRunner(nullptr);
    std::printf("%-32s %10s %8s %10s\n", "kernel", "ms", "weight", "ms/weight");
    for (SRecordedRun &r : s_recorded) {
        // Each kernel gets the original picture here, not the output of the step before, and the
        // copy stays outside the timing.
        image = Picture();
        const auto t0 = std::chrono::steady_clock::now();
        RealKernel(r.name.c_str(), kWidth, kHeight, image.data(), &r.params);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // Stays 0 for a kernel that is not in the table; the last column then prints 0 instead of
        // dividing by zero. Similar values in that column mean that the weights fit the measured
        // times.
        float w = 0.0f;
        for (const auto &x : weights)
            if (r.name == x.kernel)
                w = x.weight;
        std::printf("%-32s %10.1f %8.1f %10.3f\n", r.name.c_str(), ms, w, w > 0 ? ms / w : 0.0);
    }
    std::fflush(stdout);
}

// The chain and its kernels alone, in turns, so that a busy machine weighs
// on both alike; the driver's share is read from the fastest of each.
void CompareDriver(int rounds)
{
    std::vector<std::uint16_t> image;
    // Start values far above any real time, so the first round replaces them.
    double bestChain = 1e30, bestAlone = 1e30;
    const SRawModuleData d = Typical();
    for (int i = 0; i < rounds; ++i) {
        image = Picture();
        auto t0 = std::chrono::steady_clock::now();
        Series().CalcRAWAdjustOnBuffer(d, kWidth, kHeight, image.data(), image.data(), -1, 0, 1, 1, {});
        const double chain = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        image = Picture();
        t0 = std::chrono::steady_clock::now();
        // Relies on the list PrintStepTimes recorded from the same settings. With an empty list
        // the time would be close to zero and the ratio meaningless.
        for (SRecordedRun &r : s_recorded)
            RealKernel(r.name.c_str(), kWidth, kHeight, image.data(), &r.params);
        const double alone = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("round %d: chain %.1f ms, kernels alone %.1f ms, ratio %.4f\n", i, chain, alone, chain / alone);
        bestChain = std::min(bestChain, chain);
        bestAlone = std::min(bestAlone, alone);
    }
    // The two fastest times may come from different rounds. For example, 1010 ms against 1000 ms
    // gives 1.00 %; noise can also make the figure negative.
    std::printf("fastest: chain %.1f ms, kernels alone %.1f ms, difference %.2f %%\n", bestChain, bestAlone,
                100.0 * (bestChain / bestAlone - 1.0));
    // The driver's own work (on-tests, records, settings, progress) with
    // kernels that return at once: what the chain adds to its kernels,
    // free of the machine's load on the kernels themselves.
    CExposureSeries::SetRAWKernelRunner([](const char *, unsigned, unsigned, unsigned short *, MP_Params *, int, float,
                                           float) { return 0; });
    double driver = 1e30;
    // The kernels do nothing now, so a run is short and the smallest of twenty is cheap to get.
    // The replacement never writes to the picture, so it is not refilled between runs.
    for (int i = 0; i < 20; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        Series().CalcRAWAdjustOnBuffer(d, kWidth, kHeight, image.data(), image.data(), -1, 0, 1, 1, {});
        driver = std::min(driver,
                          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    // Must be undone before the benchmarks start, or they would time a chain whose kernels do
    // nothing.
    CExposureSeries::SetRAWKernelRunner(nullptr);
    // For example, 0.5 ms beside 1000 ms of kernels prints as 0.0500 %.
    std::printf("driver alone %.3f ms = %.4f %% of the kernels alone\n", driver, 100.0 * driver / bestAlone);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    MP_UI_Init("", QThread::idealThreadCount());
    MP_UI_SetShowExecuteKernelOutput(0);
    // The order matters: this call records the runs that CompareDriver replays. Both come before
    // the benchmark library reads its arguments, so they run whatever filter is given.
    PrintStepTimes();
    CompareDriver(3);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    // Comes last, after everything that runs kernels has finished.
    MP_UI_Release();
    return 0;
}
