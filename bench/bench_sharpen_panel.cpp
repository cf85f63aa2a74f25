// A slider release on the sharpening panel to the new result pixmap, at the
// preview size of a 24-megapixel image (1500 x 1000), for general sharpness
// and for a de-blur preset; beside the very same kernel calls made directly
// through the kernel runner, and the plain-copy floor of the preview buffer.
// Each runs on 8 threads (MP_BENCH_THREADS, see mpbench::compareThreads)
// and on 1, so that the preview stage's thread scaling can be read off.
#include "bench/BenchCommon.h"
#include "bench/BenchPresetStack.h"
#include "core/execution/openclmanager.h"
#include "core/init/MP_init.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"
#include "processing/HDRPostProcessingDockWidget.h"

#include <QApplication>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kPreviewW = 1500, kPreviewH = 1000;

struct Recorded {
    std::string name;
    std::shared_ptr<MP_Params> block;
    int category;
    float start, length;
    bool up, down;
};

struct Setup {
    std::unique_ptr<QApplication> app;
    std::unique_ptr<HDRPostProcessingDockWidget> dock;
    CPostProcessing pp;
    std::vector<std::uint16_t> preview;
    qint64 pixmapKey = 0; // the last result pixmap
    std::vector<Recorded> *recording = nullptr;
    Setup()
    {
        static int argc = 1;
        static char name[] = "bench_sharpen_panel";
        static char *argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
        MP_UI_Init("", int(std::thread::hardware_concurrency()));
        MP_UI_SetShowExecuteKernelOutput(0);
        preview = mpbench::makeTexture(kPreviewW, kPreviewH);
        HDRPostProcessingDockWidget::Host().builtInCatalogue = QStringLiteral("/nonexistent/PPOperators.xml");
        // The main window's part of a recalculation: the preview-sized run
        // and the pixmap of its result.
        HDRPostProcessingDockWidget::Host().updateCurrentPostProcessing = [this] {
            CPostProcessing::InitBuffer(preview.data(), QSize(kPreviewW, kPreviewH), QSize(kPreviewW, kPreviewH),
                                        false);
            pp.Process(unsigned(mpbench::kWidth), unsigned(mpbench::kHeight), false);
            pixmapKey = pp.CreatePixmap(true, false).cacheKey();
        };
        dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("bench"), nullptr);
        dock->SetCurrentPostProcessing(&pp);
        CPostProcessing::Environment().reportProgress = [](int, float, const QString &) {};
    }
};

Setup &setup()
{
    static Setup s;
    return s;
}

// Puts the panel on preset `preset` of category button `category`, then
// returns the slider a user moves.
HDRSlider *prepare(Setup &s, bool deblur)
{
    (deblur ? s.dock->m_pSharpenPresetCat4Button : s.dock->m_pSharpenPresetCat2Button)->click();
    GUI::CComboBox *c = s.dock->m_pSharpenPresetComboBox;
    c->setCurrentIndex(c->findData(deblur ? 15 : 6));
    return deblur ? s.dock->m_pSharpenCat2IntensitySlider : s.dock->m_pSharpenCat1IntensitySlider;
}

void release(HDRSlider *slider, int position)
{
    QSlider *inner = slider->GetInnerSlider();
    inner->setSliderDown(true);
    inner->setValue(position);
    inner->setSliderDown(false);
}

void runRelease(benchmark::State &state, bool deblur)
{
    Setup &s = setup();
    mpbench::CoreThreads threads(int(state.range(0)));
    HDRSlider *slider = prepare(s, deblur);
    CPostProcessing::Environment().executeKernel = nullptr;
    int k = 0;
    for (auto _ : state) {
        release(slider, 40 + (k++ % 2) * 10); // a new value every time
        benchmark::DoNotOptimize(s.pixmapKey);
    }
    mpbench::setMegapixels(state, std::size_t(kPreviewW) * kPreviewH);
}

void runKernelsAlone(benchmark::State &state, bool deblur)
{
    Setup &s = setup();
    mpbench::CoreThreads threads(int(state.range(0)));
    HDRSlider *slider = prepare(s, deblur);
    std::vector<Recorded> calls;
    CPostProcessing::Environment().executeKernel = [&](const char *name, unsigned, unsigned, float *, float *,
                                                       unsigned, unsigned, MP_Params *block, int category, float start,
                                                       float length, bool up, bool down) {
        calls.push_back({name, std::make_shared<MP_Params>(*block), category, start, length, up, down});
        return 0;
    };
    release(slider, 45);
    CPostProcessing::Environment().executeKernel = nullptr;
    OpenCLManager *runner = OpenCLManager::getInstance();
    std::vector<std::vector<double>> perKernel(calls.size());
    for (auto _ : state) {
        state.PauseTiming();
        CPostProcessing::InitBuffer(s.preview.data(), QSize(kPreviewW, kPreviewH), QSize(kPreviewW, kPreviewH), false);
        state.ResumeTiming();
        float *buffer = reinterpret_cast<float *>(CPostProcessing::GetBuffer());
        for (std::size_t k = 0; k < calls.size(); ++k) {
            const Recorded &c = calls[k];
            const auto t0 = std::chrono::steady_clock::now();
            runner->executeKernel(c.name.c_str(), unsigned(kPreviewW), unsigned(kPreviewH), buffer, buffer, 6, 6,
                                  c.block.get(), c.category, c.start, c.length, c.up, c.down);
            perKernel[k].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        benchmark::DoNotOptimize(CPostProcessing::GetBuffer());
    }
    state.counters["kernels"] = double(calls.size());
    // Each kernel's median and fastest run, so that the thread scaling of
    // every kernel of the preview stage can be read off (the fastest run
    // is the one least disturbed by other work on a shared machine).
    for (std::size_t k = 0; k < calls.size(); ++k) {
        const std::string key = std::to_string(k) + "_" + calls[k].name;
        state.counters[key + "_ms"] = mpbench::medianOf(perKernel[k]);
        state.counters[key + "_min_ms"] = *std::min_element(perKernel[k].begin(), perKernel[k].end());
    }
    mpbench::setMegapixels(state, std::size_t(kPreviewW) * kPreviewH);
}

void BM_ReleaseGeneralSharpness(benchmark::State &state) { runRelease(state, false); }
void BM_KernelsAloneGeneralSharpness(benchmark::State &state) { runKernelsAlone(state, false); }
void BM_ReleaseDeBlurPreset15(benchmark::State &state) { runRelease(state, true); }
void BM_KernelsAloneDeBlurPreset15(benchmark::State &state) { runKernelsAlone(state, true); }

} // namespace

[[maybe_unused]] auto *kFloor = mpbench::registerCopyFloor(std::size_t(kPreviewW) * kPreviewH);
BENCHMARK(BM_ReleaseGeneralSharpness)->ArgName("threads")->Arg(mpbench::compareThreads())->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_KernelsAloneGeneralSharpness)->ArgName("threads")->Arg(mpbench::compareThreads())->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ReleaseDeBlurPreset15)->ArgName("threads")->Arg(mpbench::compareThreads())->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_KernelsAloneDeBlurPreset15)->ArgName("threads")->Arg(mpbench::compareThreads())->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
