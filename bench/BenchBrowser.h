#pragma once
// Helpers of the post-processing stage and variant-browser benchmarks: a
// stage beside its own kernel calls replayed directly, the browser without
// its modal loop, and the process's memory figures.

#include "bench/BenchCommon.h"
#include "bench/BenchPostProcessingMain.h"
#include "core/execution/openclmanager.h"
#include "processing/HDRAlgorithmBrowser.h"
#include "processing/PostProcessing.h"

#include <QDialog>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace mpbench {

// The variant browser without its modal loop: closed at once, keeping how
// many pictures it held and the first one's size.
class ClosedBrowser : public HDRAlgorithmBrowser
{
public:
    ClosedBrowser() : HDRAlgorithmBrowser(nullptr) {}
    int exec() override
    {
        shown = ImageAmount();
        tileW = ImageSize(0).width();
        tileH = ImageSize(0).height();
        m_iResultIndex = -1;
        return QDialog::Rejected;
    }
    int shown = 0, tileW = 0, tileH = 0;
};

// Kilobytes of a line of /proc/self/status ("VmHWM", "VmRSS").
inline long StatusKb(const char *key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            return std::atol(line.c_str() + prefix.size());
    return -1;
}

// Runs `stage(image)` on a fresh copy of `source` per iteration: the stage
// with all its own work, read against the kernel-calls-alone run below.
template <class Stage>
void RunStageAllSteps(benchmark::State &state, const std::vector<std::uint16_t> &source, Stage stage)
{
    std::vector<std::uint16_t> image = source;
    CPostProcessing::Environment().executeKernel = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(source.begin(), source.end(), image.begin());
        state.ResumeTiming();
        stage(image.data());
        benchmark::DoNotOptimize(image.data());
    }
    setMegapixels(state, kPixels);
}

// Records the kernel calls `stage` makes once, then times the very same
// calls made directly through the kernel runner: the difference to the
// stage's own run is what the stage adds around its kernels.
template <class Stage>
void RunStageKernelsAlone(benchmark::State &state, const std::vector<std::uint16_t> &source, Stage stage)
{
    struct Recorded {
        std::string name;
        std::shared_ptr<MP_Params> block;
        int category;
        float start, length;
    };
    std::vector<std::uint16_t> image = source;
    std::vector<Recorded> calls;
    CPostProcessing::Environment().executeKernel = [&](const char *name, unsigned, unsigned, float *, float *,
                                                       unsigned, unsigned, MP_Params *block, int c, float s, float l,
                                                       bool, bool) {
        calls.push_back({name, std::make_shared<MP_Params>(*block), c, s, l});
        return 0;
    };
    stage(image.data());
    CPostProcessing::Environment().executeKernel = nullptr;
    OpenCLManager *runner = OpenCLManager::getInstance();
    int failed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(source.begin(), source.end(), image.begin());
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

// Times `open()` (one browser opening) and reports the resident peak each
// opening adds, the browser's tile figures and the renders per opening.
// `variants` is the number of types the browser shows; `preview` the
// preview size its renders run at.
template <class Open>
void MeasureBrowserOpening(benchmark::State &state, const ClosedBrowser &browser, const int &renders, int variants,
                           QSize preview, Open open)
{
    long peakKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The resident peak is reset so that it measures this run alone.
        { std::ofstream("/proc/self/clear_refs") << "5"; }
        const long before = StatusKb("VmRSS");
        state.ResumeTiming();
        open();
        state.PauseTiming();
        peakKb = std::max(peakKb, StatusKb("VmHWM") - before);
        state.ResumeTiming();
    }
    state.counters["types"] = browser.shown;
    state.counters["renders"] = double(renders) / double(state.iterations() + 1);
    state.counters["preview_w"] = preview.width();
    state.counters["preview_h"] = preview.height();
    state.counters["tile_w"] = browser.tileW;
    state.counters["tile_h"] = browser.tileH;
    state.counters["tiles_MB"] = double(variants) * browser.tileW * browser.tileH * 3 / 1e6;
    state.counters["full_copies_MB"] = double(variants) * preview.width() * preview.height() * 3 / 1e6;
    state.counters["peak_rss_MB"] = double(peakKb) / 1024.0;
}

} // namespace mpbench
