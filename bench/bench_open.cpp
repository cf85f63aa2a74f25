// Opening a 24-megapixel JPEG through the main window up to the first result
// in the central view, beside FreeImage's own decode of the same file;
// opening a 24-megapixel photograph with every alignment option of the RAW
// development window on (all searches, auto-crop, cubic interpolation,
// several passes, the exposure optimisation and de-ghosting) beside all of
// them off; and
// packing a 1024 x 1024 texture from RGB48 to RGB888, beside OpenCV's
// convertTo where OpenCV is installed.
#include "app/HDRMainWindow.h"
#include "bench/BenchCommon.h"
#include "core/init/MP_init.h"
#include "core/pixels/MP_display.h"
#include "images/RawImportOptions.h"
#include "platform/Paths.h"

#include <FreeImage.h>
#include <QThread>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#endif

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace mpbench;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A smooth picture with seeded noise, as a photograph compresses.
const QString &jpeg()
{
    static const QString path = [] {
        FIBITMAP *b8 = FreeImage_Allocate(kWidth, kHeight, 24);
        std::uint32_t s = 12345;
        for (int y = 0; y < kHeight; ++y) {
            BYTE *l8 = FreeImage_GetScanLine(b8, y);
            for (int x = 0; x < kWidth; ++x) {
                s = s * 1664525u + 1013904223u;
                const int n = int(s >> 28) - 8;
                l8[x * 3 + FI_RGBA_RED] = BYTE((x * 255 / kWidth + n) & 255);
                l8[x * 3 + FI_RGBA_GREEN] = BYTE((y * 255 / kHeight + n) & 255);
                l8[x * 3 + FI_RGBA_BLUE] = BYTE(((x + y) * 255 / (kWidth + kHeight) + n) & 255);
            }
        }
        const QString p = folder().path() + "/open.jpg";
        FreeImage_Save(FIF_JPEG, b8, QFile::encodeName(p).constData(), 90);
        FreeImage_Unload(b8);
        return p;
    }();
    return path;
}

void BM_FreeImageDecodeJpeg(benchmark::State &state)
{
    const QByteArray path = QFile::encodeName(jpeg());
    for (auto _ : state) {
        FIBITMAP *b = FreeImage_Load(FIF_JPEG, path.constData(), JPEG_ACCURATE);
        benchmark::DoNotOptimize(b);
        FreeImage_Unload(b);
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_FreeImageDecodeJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

// loadImage to the first result shown: check pass, decode, series, the
// first calculation and the view.
void BM_OpenToFirstResult(benchmark::State &state)
{
    HDRMainWindow::SetScreenGeometryProvider([] { return QRect(0, 0, 1920, 1080); });
    HDRMainWindow::SetRescueQuestionHandler([] { return false; });
    HDRMainWindow::SetSaveQuestionHandler([](bool) { return 0; }); // "Nein": the next picture replaces this one
    HDRMainWindow window(-1, QString(), QStringLiteral("bench"));
    window.m_bTexturesLoaded = true; // textures are loaded once per process, not per image
    for (auto _ : state)
        window.loadImage(jpeg(), true);
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenToFirstResult)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A natural photograph scaled to 24 megapixels, as a JPEG.
const QString &photoJpeg()
{
    static const QString path = [] {
        const char *source = "/usr/share/backgrounds/mate/nature/Garden.jpg";
        FIBITMAP *src = FreeImage_Load(FreeImage_GetFileType(source, 0), source, 0);
        FIBITMAP *scaled = src ? FreeImage_Rescale(src, kWidth, kHeight, FILTER_BILINEAR) : nullptr;
        if (src)
            FreeImage_Unload(src);
        if (!scaled)
            return jpeg(); // the photographs are not installed: the generated picture
        const QString p = folder().path() + "/photo.jpg";
        FreeImage_Save(FIF_JPEG, scaled, QFile::encodeName(p).constData(), 90);
        FreeImage_Unload(scaled);
        return p;
    }();
    return path;
}

// Opening the photograph with the alignment options all off (0) or all on
// (1); a photograph opened alone is a series of one exposure, so the
// searches find nothing to move and the optimisation re-exposes it.
void BM_OpenAlignmentOptions(benchmark::State &state)
{
    SRawImportOptions options;
    if (state.range(0) != 0) {
        options.alignmentGroup = options.alignDisplacement = options.alignRotate = options.alignZoom = true;
        options.alignDetail = options.alignMicroDetails = options.alignAutoCrop = options.alignGenetic = true;
        options.alignInterpolation = 3;
        options.optimizeGroup = options.optimizeExposure = true;
        options.deGhostGroup = true;
    }
    HDRMainWindow::SetScreenGeometryProvider([] { return QRect(0, 0, 1920, 1080); });
    HDRMainWindow::SetRescueQuestionHandler([] { return false; });
    HDRMainWindow::SetSaveQuestionHandler([](bool) { return 0; });
    HDRMainWindow window(-1, QString(), QStringLiteral("bench"));
    window.m_bTexturesLoaded = true;
    // After the window: its RAW development window publishes its own
    // options when it is built.
    SetRawImportOptions(options);
    const QString &path = photoJpeg();
    window.loadImage(path, true); // warm: the first opening of a process fills caches
    for (auto _ : state)
        window.loadImage(path, true);
    SetRawImportOptions(SRawImportOptions());
    state.SetLabel(state.range(0) != 0 ? "all alignment options on" : "all alignment options off");
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenAlignmentOptions)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(5);

void BM_PackTextureRGB888(benchmark::State &state)
{
    const std::size_t n = 1024 * 1024;
    const std::vector<std::uint16_t> src = makeRGB48(n);
    std::vector<std::uint8_t> dst(n * 3, 1);
    for (auto _ : state) {
        MP_UI_ConvertRGB48toRGB888(1024, 1024, src.data(), dst.data());
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, n);
}
BENCHMARK(BM_PackTextureRGB888)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CopyFloor1024(benchmark::State &state) { copyFloor(state, 1024 * 1024); }
BENCHMARK(BM_CopyFloor1024)->Unit(benchmark::kMicrosecond)->UseRealTime();

#ifdef MP_BENCH_OPENCV
void BM_OpenCVConvertTo8Bit(benchmark::State &state)
{
    const std::vector<std::uint16_t> src = makeRGB48(1024 * 1024);
    const cv::Mat in(1024, 1024, CV_16UC3, const_cast<std::uint16_t *>(src.data()));
    cv::Mat out;
    for (auto _ : state) {
        in.convertTo(out, CV_8UC3, 1.0 / 256.0);
        benchmark::DoNotOptimize(out.data);
    }
    setMegapixels(state, 1024 * 1024);
}
BENCHMARK(BM_OpenCVConvertTo8Bit)->Unit(benchmark::kMicrosecond)->UseRealTime();
#endif

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The per-user folder of this run lies in a temporary home.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    QDir().mkpath(platform::userFolder());
    MP_UI_Init("", QThread::idealThreadCount()); // as the program starts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    MP_UI_Release();
    return 0;
}
