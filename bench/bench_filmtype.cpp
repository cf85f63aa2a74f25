// The film-type stage on 24 megapixels with a film type that runs all its
// steps, beside the very same kernel calls made directly through the kernel
// runner and the plain-copy floor; and the film-type browser over 64 film
// types at the preview size of a 24-megapixel image, with the memory its
// tiles take at their peak.
#include "bench/BenchBrowser.h"
#include "bench/BenchCommon.h"
#include "core/pixels/MP_zoom.h"
#include "processing/FilmTypeFile.h"
#include "processing/HDRAlgorithmBrowser.h"
#include "processing/HDRPostProcessingDockWidget.h"

#include <QDir>
#include <QFile>

#include <memory>
#include <vector>

namespace {

using namespace mpbench;

// A film type that runs every step (sharpening as its denoise/sharpen step).
SPostProcessingSettings AllStepsFilm()
{
    // Neutral values first, so a step that the list below doesn't name keeps its neutral setting.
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
    // Film type 1 lies below the count of 2 set further down; the two have to stay consistent.
    s.iFilmType = 1;
    s.fFilmIntensity = 1.0f;
    s.fFilmGrain = 0.25f;
    s.iFilmTypeCount = 2;
    for (int k = 0; k < kFilmTypeValueCount; ++k)
        s.afFilmValues[k] = v[std::size_t(k)];
    return s;
}

// Built on the first call and kept, so both stage benchmarks work from the same pixels and the
// noise isn't generated twice.
const std::vector<std::uint16_t> &Source()
{
    static const std::vector<std::uint16_t> s = makeRGB48(kPixels, 777, 17, 8000);
    return s;
}

void BM_FilmTypeAllSteps(benchmark::State &state)
{
    CPostProcessing pp;
    pp.UseSettings(AllStepsFilm());
    RunStageAllSteps(state, Source(), [&](std::uint16_t *image) {
        pp.ProcessFilmType(unsigned(kWidth), unsigned(kHeight), false, image, QSize(kWidth, kHeight));
    });
}

// The callback is the whole stage again, with the settings of BM_FilmTypeAllSteps. The helper is
// given nothing else that names the kernels, so a change to the settings or the stage reaches both
// benchmarks and their times stay comparable.
void BM_FilmTypeKernelsAlone(benchmark::State &state)
{
    CPostProcessing pp;
    pp.UseSettings(AllStepsFilm());
    RunStageKernelsAlone(state, Source(), [&](std::uint16_t *image) {
        pp.ProcessFilmType(unsigned(kWidth), unsigned(kHeight), false, image, QSize(kWidth, kHeight));
    });
}

// ---- Browser -------------------------------------------------------------------------

void BM_FilmBrowser64Types(benchmark::State &state)
{
    // 64 film types, each running a few steps.
    const QString file = QDir::tempPath() + QStringLiteral("/bench_filmtypes_64.xml");
    {
        // The inner scope destroys the QFile at its end, which flushes and closes the file before
        // the dock is pointed at it.
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write("<filmtypes>\n");
        // The types form an 8 x 8 grid: i % 8 steps the contrast from 0.4 to 0.7, and the integer
        // division i / 8 steps the saturation from 0.3 to 0.7. Film 13 has column 5 and row 1, so
        // contrast is about 0.614 and saturation about 0.357.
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
    // A fixed screen keeps the result independent of the machine's display. The hook is shared
    // state and is cleared at the end.
    HDRAlgorithmBrowser::ScreenGeometry() = [] { return QRect(0, 0, 1920, 1080); };
    ClosedBrowser browser;
    CPostProcessing pp;
    SPostProcessingDockHost &host = HDRPostProcessingDockWidget::Host();
    // The host is shared by reference, so it is reset to defaults before its hooks are filled in.
    host = SPostProcessingDockHost{};
    host.builtInCatalogue = QStringLiteral("/nonexistent/PPOperators.xml");
    host.filmTypeFile = file;
    host.previewMode = [] { return true; };
    host.algorithmBrowser = [&browser]() -> HDRAlgorithmBrowser * { return &browser; };
    int renders = 0;
    host.updateCurrentPostProcessing = [&] {
        // Each render hands over the untouched preview picture again, so that one film type isn't
        // applied on top of another. Process gets the full image size although the buffer has the
        // preview size.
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
    // One render before the measurement gives actualResultBuffer a picture to return. It also
    // means that `renders` is already above zero when the measurement starts.
    host.updateCurrentPostProcessing();
    // The 64 must match the number of types written to the file above.
    MeasureBrowserOpening(state, browser, renders, 64, size, [&] { dock->filmTypeTypBrowserButtonClicked(); });
    // The dock goes first, while the hooks it may call still exist. The host is then reset because
    // its lambdas hold references to locals of this function, which would dangle after the return.
    dock.reset();
    host = SPostProcessingDockHost{};
    HDRAlgorithmBrowser::ScreenGeometry() = nullptr;
    QFile::remove(file);
}

} // namespace

// The pointer is never read; its initialiser registers the floor before main runs.
[[maybe_unused]] auto *kFloor = registerCopyFloor(kPixels);
BENCHMARK(BM_FilmTypeAllSteps)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_FilmTypeKernelsAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
// A fixed count of three openings, instead of repeating until a minimum time is reached.
BENCHMARK(BM_FilmBrowser64Types)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char **argv) { return RunPostProcessingBenchmarks(argc, argv); }
