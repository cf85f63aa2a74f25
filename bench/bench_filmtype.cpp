// The film-type stage on 24 megapixels with a film type that runs all its
// steps, beside the very same kernel calls made directly through the kernel
// runner and the plain-copy floor; and the film-type browser over 64 film
// types at the preview size of a 24-megapixel image, with the memory its
// tiles take at their peak.
#include "bench/BenchBrowser.h"
#include "bench/BenchCommon.h"
#include "core/execution/openclmanager.h"
#include "core/init/MP_init.h"
#include "core/pixels/MP_zoom.h"
#include "gui/widgets/HDRCursor.h"
#include "processing/FilmTypeFile.h"
#include "processing/HDRAlgorithmBrowser.h"
#include "processing/HDRPostProcessingDockWidget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace mpbench;

// A film type that runs every step (sharpening as its denoise/sharpen step).
SPostProcessingSettings AllStepsFilm()
{
    FilmTypeValues v = NeutralFilmTypeValues();
    const std::pair<int, float> set[] = {
        {FT_Gradation, 0.1f},   {FT_Brightness, 0.55f}, {FT_Contrast, 0.62f},  {FT_DenoiseSharp, 0.2f},
        {FT_Saturation, 0.6f},  {FT_Temperature, 0.32f}, {FT_GrainSize, 0.3f}, {FT_PalRed, 0.6f},
        {FT_PalBlue, 0.4f},     {FT_Infrared, 0.3f},    {FT_ColorizeI, 0.2f},  {FT_ColorizeR, 0.9f},
        {FT_ColorizeG, 0.7f},   {FT_ColorizeB, 0.4f},   {FT_Aura, 0.3f},       {FT_Vignette, -0.3f},
        {FT_BlackPoint, 0.02f}, {FT_WhitePoint, 0.97f}};
    for (const auto &[k, value] : set)
        v[std::size_t(k)] = value;
    SPostProcessingSettings s;
    s.iFilmType = 1;
    s.fFilmIntensity = 1.0f;
    s.fFilmGrain = 0.25f;
    s.iFilmTypeCount = 2;
    for (int k = 0; k < kFilmTypeValueCount; ++k)
        s.afFilmValues[k] = v[std::size_t(k)];
    return s;
}

const std::vector<std::uint16_t> &Source()
{
    static const std::vector<std::uint16_t> s = makeRGB48(kPixels, 777, 17, 8000);
    return s;
}

struct Recorded {
    std::string name;
    std::shared_ptr<MP_Params> block;
};

void BM_FilmTypeAllSteps(benchmark::State &state)
{
    std::vector<std::uint16_t> image = Source();
    CPostProcessing pp;
    pp.UseSettings(AllStepsFilm());
    CPostProcessing::Environment().executeKernel = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(Source().begin(), Source().end(), image.begin());
        state.ResumeTiming();
        pp.ProcessFilmType(unsigned(kWidth), unsigned(kHeight), false, image.data(), QSize(kWidth, kHeight));
        benchmark::DoNotOptimize(image.data());
    }
    setMegapixels(state, kPixels);
}

void BM_FilmTypeKernelsAlone(benchmark::State &state)
{
    std::vector<std::uint16_t> image = Source();
    std::vector<Recorded> calls;
    CPostProcessing pp;
    pp.UseSettings(AllStepsFilm());
    CPostProcessing::Environment().executeKernel = [&](const char *name, unsigned, unsigned, float *, float *,
                                                       unsigned, unsigned, MP_Params *block, int, float, float, bool,
                                                       bool) {
        calls.push_back({name, std::make_shared<MP_Params>(*block)});
        return 0;
    };
    pp.ProcessFilmType(unsigned(kWidth), unsigned(kHeight), false, image.data(), QSize(kWidth, kHeight));
    CPostProcessing::Environment().executeKernel = nullptr;
    OpenCLManager *runner = OpenCLManager::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(Source().begin(), Source().end(), image.begin());
        state.ResumeTiming();
        float *buffer = reinterpret_cast<float *>(image.data());
        for (const Recorded &c : calls)
            runner->executeKernel(c.name.c_str(), unsigned(kWidth), unsigned(kHeight), buffer, buffer, 6, 6,
                                  c.block.get(), -1, 0.0f, 0.0f, true, true);
        benchmark::DoNotOptimize(image.data());
    }
    state.counters["kernels"] = double(calls.size());
    setMegapixels(state, kPixels);
}

// ---- Browser -------------------------------------------------------------------------

void BM_FilmBrowser64Types(benchmark::State &state)
{
    // 64 film types, each running a few steps.
    const QString file = QDir::tempPath() + QStringLiteral("/bench_filmtypes_64.xml");
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write("<filmtypes>\n");
        for (int i = 0; i < 64; ++i)
            f.write(QStringLiteral("<operator visible=\"1\" name=\"Film %1\" contrast=\"%2\" saturation=\"%3\" "
                                   "brightness=\"0.5\" temperature=\"0.36\" whitepoint=\"1\" vignette=\"-0.2\"/>\n")
                        .arg(i)
                        .arg(0.4 + 0.3 * (i % 8) / 7.0)
                        .arg(0.3 + 0.4 * (i / 8) / 7.0)
                        .toUtf8());
        f.write("</filmtypes>\n");
    }
    float pw = 0, ph = 0;
    MP_UI_calcPreviewResolution(&pw, &ph, nullptr, float(kWidth), float(kHeight), MP_UI_GetPreviewSize());
    const QSize size = QSize(int(pw), int(ph));
    std::vector<std::uint16_t> preview = makeRGB48(std::size_t(size.width()) * std::size_t(size.height()), 4242, 17, 8000);
    HDRAlgorithmBrowser::ScreenGeometry() = [] { return QRect(0, 0, 1920, 1080); };
    ClosedBrowser browser;
    CPostProcessing pp;
    SPostProcessingDockHost &host = HDRPostProcessingDockWidget::Host();
    host = SPostProcessingDockHost{};
    host.builtInCatalogue = QStringLiteral("/nonexistent/PPOperators.xml");
    host.filmTypeFile = file;
    host.previewMode = [] { return true; };
    host.algorithmBrowser = [&browser]() -> HDRAlgorithmBrowser * { return &browser; };
    int renders = 0;
    host.updateCurrentPostProcessing = [&] {
        CPostProcessing::InitBuffer(preview.data(), size, size, false);
        pp.Process(unsigned(kWidth), unsigned(kHeight), false);
        ++renders;
    };
    host.actualResultBuffer = [](int &w, int &h) -> const std::uint16_t * {
        w = CPostProcessing::GetBufferSize().width();
        h = CPostProcessing::GetBufferSize().height();
        return CPostProcessing::GetBuffer();
    };
    auto dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("bench"), nullptr);
    dock->SetCurrentPostProcessing(&pp);
    host.updateCurrentPostProcessing();
    long peakKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The resident peak is reset so that it measures this run alone.
        { std::ofstream("/proc/self/clear_refs") << "5"; }
        const long before = StatusKb("VmRSS");
        state.ResumeTiming();
        dock->filmTypeTypBrowserButtonClicked();
        state.PauseTiming();
        peakKb = std::max(peakKb, StatusKb("VmHWM") - before);
        state.ResumeTiming();
    }
    const double full = 64.0 * size.width() * size.height() * 3 / 1e6;
    state.counters["types"] = browser.shown;
    state.counters["renders"] = double(renders) / double(state.iterations() + 1);
    state.counters["preview_w"] = size.width();
    state.counters["preview_h"] = size.height();
    state.counters["tile_w"] = browser.tileW;
    state.counters["tile_h"] = browser.tileH;
    state.counters["tiles_MB"] = 64.0 * browser.tileW * browser.tileH * 3 / 1e6;
    state.counters["full_copies_MB"] = full;
    state.counters["peak_rss_MB"] = double(peakKb) / 1024.0;
    dock.reset();
    host = SPostProcessingDockHost{};
    HDRAlgorithmBrowser::ScreenGeometry() = nullptr;
    QFile::remove(file);
}

} // namespace

[[maybe_unused]] auto *kFloor = registerCopyFloor(kPixels);
BENCHMARK(BM_FilmTypeAllSteps)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_FilmTypeKernelsAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_FilmBrowser64Types)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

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
