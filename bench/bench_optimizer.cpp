// The optimiser's second pass on 24 megapixels with every step on, beside
// the very same kernel calls made directly through the kernel runner (the
// difference is the pass's own work: its four image measurements and the
// blocks) and the plain-copy floor; and the optimiser's variant browser over
// its eight types at the preview size of a 24-megapixel image, with the
// memory its tiles take at their peak.
#include "bench/BenchBrowser.h"
#include "bench/BenchCommon.h"
#include "core/pixels/MP_zoom.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "processing/HDRAlgorithmBrowser.h"
#include "processing/HDRPostProcessingDockWidget.h"

#include <QPushButton>

#include <memory>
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

void BM_OptimizerPass2AllSteps(benchmark::State &state)
{
    CPostProcessing pp;
    pp.UseSettings(AllSteps());
    RunStageAllSteps(state, Source(), [&](std::uint16_t *image) {
        pp.ProcessOptimizerPass2(unsigned(kWidth), unsigned(kHeight), false, image, QSize(kWidth, kHeight));
    });
}

void BM_OptimizerPass2KernelsAlone(benchmark::State &state)
{
    CPostProcessing pp;
    pp.UseSettings(AllSteps());
    RunStageKernelsAlone(state, Source(), [&](std::uint16_t *image) {
        pp.ProcessOptimizerPass2(unsigned(kWidth), unsigned(kHeight), false, image, QSize(kWidth, kHeight));
    });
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
    MeasureBrowserOpening(state, browser, renders, 8, size, [&] { dock->optimizeTypBrowserButtonClicked(); });
    dock.reset();
    host = SPostProcessingDockHost{};
    HDRAlgorithmBrowser::ScreenGeometry() = nullptr;
}

} // namespace

[[maybe_unused]] auto *kFloor = registerCopyFloor(kPixels);
BENCHMARK(BM_OptimizerPass2AllSteps)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_OptimizerPass2KernelsAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_OptimizerBrowser8Types)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char **argv) { return RunPostProcessingBenchmarks(argc, argv); }
