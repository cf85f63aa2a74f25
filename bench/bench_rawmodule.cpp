// The RAW adjustment window on a 24-megapixel exposure: from a change of the
// settings to the new pixmap on the preview (worker thread, input block,
// conversion, pixmap, refresh), beside the chain plus the conversion and
// the pixmap run directly, for the neutral defaults and a typical record;
// and the display conversion beside OpenCV's convertTo and cvtColor (or a
// plain loop without OpenCV).

#include "bench/BenchCommon.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/init/MP_init.h"
#include "core/pixels/MP_display.h"
#include "core/runtime/MP_settings.h"
#include "images/exposureseries.h"
#include "images/windows/rawmodule/RawModule.h"
#include "images/windows/rawmodule/RawModuleControls.h"
#include "images/windows/rawmodule/RawModuleLabel.h"
#include "images/windows/rawmodule/RawModulePanels.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

using namespace mpbench;

namespace {

using E = SRawModuleData;

double Ms(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

struct SRig {
    CExposureSeries series;
    std::unique_ptr<CRawModule> dialog;
    std::vector<std::uint16_t> result;
    std::vector<std::uint32_t> display;

    SRig()
    {
        auto *e = new CExposure();
        e->m_iWidth = kWidth;
        e->m_iHeight = kHeight;
        e->m_iWidthPrev = kWidth / 8;
        e->m_iHeightPrev = kHeight / 8;
        e->CreateBuffer();
        const std::vector<std::uint16_t> picture = makeRGB48(kPixels, 4711, 17, 8000);
        std::copy(picture.begin(), picture.end(), e->m_pBuffer);
        e->m_bMaster = true;
        series.m_iWidth = kWidth;
        series.m_iHeight = kHeight;
        series.m_vExposures.append(e);
        g_pExposureSeries = &series;
        dialog = std::make_unique<CRawModule>(nullptr);
        dialog->InitPanels();
        dialog->show();
        WaitIdle();
        result.resize(kPixels * 3);
        display.resize(kPixels);
    }
    ~SRig()
    {
        dialog.reset();
        g_pExposureSeries = nullptr;
    }
    void WaitIdle()
    {
        // Sleeps in the event loop as the program does, so that waiting takes
        // no processor time from the worker.
        while (CRawModuleLabel::RunningThread() || dialog->Image()->NeedsCalc())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // A change through the window: the record, the update, the worker, the
    // pixmap on the preview.
    double ThroughWindow(const SRawModuleData &d)
    {
        const auto t0 = std::chrono::steady_clock::now();
        dialog->Data().CopySettings(d);
        dialog->Update(7);
        WaitIdle();
        return Ms(t0);
    }
    // The same work called directly: chain, conversion, pixmap.
    double Direct(const SRawModuleData &d)
    {
        const auto t0 = std::chrono::steady_clock::now();
        series.CalcRAWAdjustOnBuffer(d, kWidth, kHeight, series.GetExposures()[0]->m_pBuffer, result.data(), -1, 0,
                                     1, 1, CExposureSeries::RAWLuminanceFromOptions());
        MP_UI_ConvertRGB48toARGB8888(kWidth, kHeight, result.data(), display.data());
        const QImage image(reinterpret_cast<const uchar *>(display.data()), kWidth, kHeight, qsizetype(kWidth) * 4,
                           QImage::Format_ARGB32);
        const QPixmap pixmap = QPixmap::fromImage(image);
        benchmark::DoNotOptimize(pixmap.cacheKey());
        return Ms(t0);
    }
};

SRawModuleData Typical(const SRawModuleData &defaults)
{
    SRawModuleData d = defaults;
    d.SetValue(E::eWHITEBALANCE_TEMPERATURE, 0.42f);
    d.SetValue(E::eEXPOSE_EV, 0.56f);
    d.SetValue(E::eDETAIL_CLARITY, 0.45f);
    d.SetValue(E::eCOLOR_DYNAMIC, 0.6f);
    d.SetValue(E::eDISTORTION_LENS, 0.55f);
    d.SetValue(E::eDENOISE_SHARPEN, 0.3f);
    return d;
}

// Window and direct in turns, so that a busy machine weighs on both alike;
// the overhead is read from the fastest of each.
void CompareWindow(SRig &rig, const char *name, const SRawModuleData &d, const SRawModuleData &other, int rounds)
{
    double bestWindow = 1e30, bestDirect = 1e30;
    for (int i = 0; i < rounds; ++i) {
        // Alternate the record so that every round is a real change.
        rig.ThroughWindow(other);
        bestWindow = std::min(bestWindow, rig.ThroughWindow(d));
        bestDirect = std::min(bestDirect, rig.Direct(d));
    }
    std::printf("%-9s change -> pixmap %.1f ms, chain + conversion + pixmap alone %.1f ms, overhead %.2f %%\n", name,
                bestWindow, bestDirect, 100.0 * (bestWindow / bestDirect - 1.0));
    std::fflush(stdout);
}

// ---- The display conversion -------------------------------------------------------------

void BM_ConvertRGB48toARGB8888(benchmark::State &state)
{
    const std::vector<std::uint16_t> src = makeRGB48(kPixels);
    std::vector<std::uint32_t> dst(kPixels);
    for (auto _ : state)
        MP_UI_ConvertRGB48toARGB8888(kWidth, kHeight, src.data(), dst.data());
    setMegapixels(state, kPixels);
}

#ifdef MP_BENCH_OPENCV
void BM_ConvertOpenCV(benchmark::State &state)
{
    std::vector<std::uint16_t> src = makeRGB48(kPixels);
    const cv::Mat in(kHeight, kWidth, CV_16UC3, src.data());
    cv::Mat bytes(kHeight, kWidth, CV_8UC3), out(kHeight, kWidth, CV_8UC4);
    // OpenCV sets itself up on its first call; that is not the conversion.
    in.convertTo(bytes, CV_8UC3, 1.0 / 256.0);
    cv::cvtColor(bytes, out, cv::COLOR_RGB2BGRA);
    for (auto _ : state) {
        in.convertTo(bytes, CV_8UC3, 1.0 / 256.0);
        cv::cvtColor(bytes, out, cv::COLOR_RGB2BGRA);
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_ConvertOpenCV)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

// The conversion as a plain loop on one thread.
void BM_ConvertPlainLoop(benchmark::State &state)
{
    const std::vector<std::uint16_t> src = makeRGB48(kPixels);
    std::vector<std::uint32_t> dst(kPixels);
    for (auto _ : state) {
        const std::uint16_t *s = src.data();
        for (std::size_t i = 0; i < kPixels; ++i, s += 3)
            dst[i] = 0xFF000000u | (std::uint32_t(s[0] >> 8) << 16) | (std::uint32_t(s[1] >> 8) << 8) | (s[2] >> 8);
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, kPixels);
}

BENCHMARK(BM_ConvertRGB48toARGB8888)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvertPlainLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
[[maybe_unused]] auto *const copyFloor = registerCopyFloor(kPixels);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MP_UI_Init("", QThread::idealThreadCount());
    MP_UI_SetShowExecuteKernelOutput(0);
    {
        SRig rig;
        const SRawModuleData defaults = rig.dialog->Controls()->m_DefaultData;
        const SRawModuleData typical = Typical(defaults);
        CompareWindow(rig, "defaults", defaults, typical, 5);
        CompareWindow(rig, "typical", typical, defaults, 3);
    }
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    MP_UI_Release();
    return 0;
}
