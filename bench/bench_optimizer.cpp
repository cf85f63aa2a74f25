// The optimiser's second pass on 24 megapixels with every step on, beside
// the very same kernel calls made directly through the kernel runner (the
// difference is the pass's own work: its four image measurements and the
// blocks) and the plain-copy floor; and the optimiser's variant browser over
// its eight types at the preview size of a 24-megapixel image, with the
// memory its tiles take at their peak.
#include "bench/BenchBrowser.h"
#include "bench/BenchCommon.h"
#include "core/execution/openclmanager.h"
#include "core/init/MP_init.h"
#include "core/pixels/MP_zoom.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRCursor.h"
#include "processing/HDRAlgorithmBrowser.h"
#include "processing/HDRPostProcessingDockWidget.h"

#include <QApplication>
#include <QPushButton>
#include <QThread>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace mpbench;

SPostProcessingSettings AllSteps()
{
    SPostProcessingSettings s;
    for (bool &on : s.looks.abOptimizeOn)
        on = true;
    s.looks.iOptimizeType = 4; // contrast and soft detail both
    return s;
}

const std::vector<std::uint16_t> &Source()
{
    static const std::vector<std::uint16_t> s = makeRGB48(kPixels, 991, 17, 8000);
    return s;
}

struct Recorded {
    std::string name;
    std::shared_ptr<MP_Params> block;
    int category;
    float start, length;
};

void BM_OptimizerPass2AllSteps(benchmark::State &state)
{
    std::vector<std::uint16_t> image = Source();
    CPostProcessing pp;
    pp.UseSettings(AllSteps());
    CPostProcessing::Environment().executeKernel = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(Source().begin(), Source().end(), image.begin());
        state.ResumeTiming();
        pp.ProcessOptimizerPass2(unsigned(kWidth), unsigned(kHeight), false, image.data(), QSize(kWidth, kHeight));
        benchmark::DoNotOptimize(image.data());
    }
    setMegapixels(state, kPixels);
}

void BM_OptimizerPass2KernelsAlone(benchmark::State &state)
{
    std::vector<std::uint16_t> image = Source();
    std::vector<Recorded> calls;
    CPostProcessing pp;
    pp.UseSettings(AllSteps());
    CPostProcessing::Environment().executeKernel = [&](const char *name, unsigned, unsigned, float *, float *,
                                                       unsigned, unsigned, MP_Params *block, int c, float s, float l,
                                                       bool, bool) {
        calls.push_back({name, std::make_shared<MP_Params>(*block), c, s, l});
        return 0;
    };
    pp.ProcessOptimizerPass2(unsigned(kWidth), unsigned(kHeight), false, image.data(), QSize(kWidth, kHeight));
    CPostProcessing::Environment().executeKernel = nullptr;
    OpenCLManager *runner = OpenCLManager::getInstance();
    int failed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(Source().begin(), Source().end(), image.begin());
        state.ResumeTiming();
        float *buffer = reinterpret_cast<float *>(image.data());
        for (const Recorded &c : calls)
            failed += runner->executeKernel(c.name.c_str(), unsigned(kWidth), unsigned(kHeight), buffer, buffer, 6, 6,
                                            c.block.get(), c.category, c.start, c.length, true, true) < 0
                          ? 1
                          : 0;
        benchmark::DoNotOptimize(image.data());
    }
    state.counters["kernels"] = double(calls.size());
    state.counters["failed"] = double(failed);
    setMegapixels(state, kPixels);
}

// ---- Browser -------------------------------------------------------------------------

// Each render runs the optimiser's second pass (without sharpening, as at
// preview size) on the preview.
void BM_OptimizerBrowser8Types(benchmark::State &state)
{
    float pw = 0, ph = 0;
    MP_UI_calcPreviewResolution(&pw, &ph, nullptr, float(kWidth), float(kHeight), MP_UI_GetPreviewSize());
    const QSize size = QSize(int(pw), int(ph));
    std::vector<std::uint16_t> preview =
        makeRGB48(std::size_t(size.width()) * std::size_t(size.height()), 4242, 17, 8000);
    HDRAlgorithmBrowser::ScreenGeometry() = [] { return QRect(0, 0, 1920, 1080); };
    ClosedBrowser browser;
    CPostProcessing pp;
    SPostProcessingDockHost &host = HDRPostProcessingDockWidget::Host();
    host = SPostProcessingDockHost{};
    host.builtInCatalogue = QStringLiteral("/nonexistent/PPOperators.xml");
    host.previewMode = [] { return true; };
    host.algorithmBrowser = [&browser]() -> HDRAlgorithmBrowser * { return &browser; };
    host.askYesNo = [](const QString &, const QString &) { return true; };
    int renders = 0;
    HDRPostProcessingDockWidget *dockPtr = nullptr;
    host.updateCurrentPostProcessing = [&] {
        CPostProcessing::InitBuffer(preview.data(), size, size, true);
        SPostProcessingSettings s;
        if (dockPtr)
            dockPtr->FillSettings(s);
        pp.UseSettings(s);
        pp.ProcessOptimizerPass2(unsigned(kWidth), unsigned(kHeight), true, CPostProcessing::GetPreviewBuffer(),
                                 CPostProcessing::GetPreviewBufferSize());
        ++renders;
    };
    host.actualResultBuffer = [](int &w, int &h) -> const std::uint16_t * {
        w = CPostProcessing::GetPreviewBufferSize().width();
        h = CPostProcessing::GetPreviewBufferSize().height();
        return CPostProcessing::GetPreviewBuffer();
    };
    auto dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("bench"), nullptr);
    dockPtr = dock.get();
    dock->SetCurrentPostProcessing(&pp);
    for (int r = 0; r < 4; ++r)
        dock->OptimizerRow(r).m_pButton->setChecked(true);
    host.updateCurrentPostProcessing();
    long peakKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        { std::ofstream("/proc/self/clear_refs") << "5"; }
        const long before = StatusKb("VmRSS");
        state.ResumeTiming();
        dock->optimizeTypBrowserButtonClicked();
        state.PauseTiming();
        peakKb = std::max(peakKb, StatusKb("VmHWM") - before);
        state.ResumeTiming();
    }
    state.counters["types"] = browser.shown;
    state.counters["renders"] = double(renders) / double(state.iterations() + 1);
    state.counters["preview_w"] = size.width();
    state.counters["preview_h"] = size.height();
    state.counters["tile_w"] = browser.tileW;
    state.counters["tile_h"] = browser.tileH;
    state.counters["tiles_MB"] = 8.0 * browser.tileW * browser.tileH * 3 / 1e6;
    state.counters["full_copies_MB"] = 8.0 * size.width() * size.height() * 3 / 1e6;
    state.counters["peak_rss_MB"] = double(peakKb) / 1024.0;
    dock.reset();
    host = SPostProcessingDockHost{};
    HDRAlgorithmBrowser::ScreenGeometry() = nullptr;
}

} // namespace

[[maybe_unused]] auto *kFloor = registerCopyFloor(kPixels);
BENCHMARK(BM_OptimizerPass2AllSteps)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_OptimizerPass2KernelsAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_OptimizerBrowser8Types)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MP_UI_Init("", QThread::idealThreadCount());
    MP_UI_SetShowExecuteKernelOutput(0);
    HDRCursor::Init();
    CPostProcessing::Environment().reportProgress = [](int, float, const QString &) {};
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CPostProcessing::DeleteBuffer();
    MP_UI_Release();
    return 0;
}
