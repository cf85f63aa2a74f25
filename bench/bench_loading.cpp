// Decoding a 24-megapixel JPEG and a 16-bit TIFF into the working RGB48
// buffer, against FreeImage's own load of the same file and a plain copy of
// the buffer; and the load of an image file into an exposure as the loader
// threads and the series do it, under the import options the RAW
// development window publishes by default, beside the former defaults and
// the former JPEG path (turned upright by FreeImage's own flag). The files
// are written into a temporary folder at start.
#include "core/init/MP_init.h"
#include "images/ImageFileAccess.h"
#include "images/RawImportOptions.h"
#include "images/exposure.h"
#include "bench/BenchCommon.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using namespace mpbench;

struct Files {
    QTemporaryDir dir;
    QString jpeg, tiff;
    std::vector<std::uint16_t> work;
    Files() : work(kPixels * 3)
    {
        // A smooth picture with seeded noise, as a photograph compresses.
        FIBITMAP *b8 = FreeImage_Allocate(kWidth, kHeight, 24);
        FIBITMAP *b16 = FreeImage_AllocateT(FIT_RGB16, kWidth, kHeight);
        std::uint32_t s = 12345;
        for (int y = 0; y < kHeight; ++y) {
            BYTE *l8 = FreeImage_GetScanLine(b8, y);
            FIRGB16 *l16 = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(b16, y));
            for (int x = 0; x < kWidth; ++x) {
                s = s * 1664525u + 1013904223u;
                const int n = int(s >> 28) - 8;
                const int r = (x * 255 / kWidth + n) & 255, g = (y * 255 / kHeight + n) & 255,
                          b = ((x + y) * 255 / (kWidth + kHeight) + n) & 255;
                l8[x * 3 + FI_RGBA_RED] = BYTE(r);
                l8[x * 3 + FI_RGBA_GREEN] = BYTE(g);
                l8[x * 3 + FI_RGBA_BLUE] = BYTE(b);
                l16[x] = {WORD(r * 257 + n), WORD(g * 257), WORD(b * 257)};
            }
        }
        jpeg = dir.path() + "/bench.jpg";
        tiff = dir.path() + "/bench16.tif";
        FreeImage_Save(FIF_JPEG, b8, QFile::encodeName(jpeg).constData(), 90);
        FreeImage_Save(FIF_TIFF, b16, QFile::encodeName(tiff).constData(), TIFF_NONE);
        FreeImage_Unload(b8);
        FreeImage_Unload(b16);
        // Touch the working buffer now, not inside the first timed decode.
        std::memset(work.data(), 1, work.size() * 2);
    }
};

Files &files()
{
    static Files f;
    return f;
}

void FreeImageLoad(benchmark::State &state, const QString &path, FREE_IMAGE_FORMAT format, int flags)
{
    const QByteArray p = QFile::encodeName(path);
    for (auto _ : state) {
        FIBITMAP *b = FreeImage_Load(format, p.constData(), flags);
        benchmark::DoNotOptimize(b);
        FreeImage_Unload(b);
    }
    setMegapixels(state, kPixels);
}

// The program's path: detection, load with the format's flags, conversion
// into the working buffer on the task pool.
void DecodeToWorking(benchmark::State &state, const QString &path)
{
    Files &f = files();
    for (auto _ : state) {
        FiBitmapPtr b = LoadImageToFiBitmap(path, nullptr, false);
        if (!b || !CExposure::own_FreeImage_ConvertToRGB16(b.get(), f.work.data(), true)) {
            state.SkipWithError("decode failed");
            break;
        }
        benchmark::ClobberMemory();
    }
    setMegapixels(state, kPixels);
}

// The conversion alone, from a bitmap already in memory.
void ConvertOnly(benchmark::State &state, const QString &path)
{
    Files &f = files();
    FiBitmapPtr b = LoadImageToFiBitmap(path, nullptr, false);
    for (auto _ : state) {
        CExposure::own_FreeImage_ConvertToRGB16(b.get(), f.work.data(), true);
        benchmark::ClobberMemory();
    }
    setMegapixels(state, kPixels);
}

// The import options as they were before the window published its full
// set: adaptation and optimisation off, rotation on, colour space 0, no
// scaling filter, 5700 K, blend 0.
SRawImportOptions FormerDefaults()
{
    SRawImportOptions o;
    o.matchCameraPreview = false;
    o.rawOptimize = false;
    o.autoRotate = true;
    o.denoiseQuality = 1;
    o.denoiseStrength = 0.5f;
    o.denoiseDark = false;
    o.whiteBalanceKelvin = 5700.0f;
    o.colorspaceIndex = 0;
    o.scaleMethod = 0;
    o.deGhostBlend = 0.0f;
    o.deGhostLocal = false;
    return o;
}

// One file into an exposure: the snapshot taken as a loader thread takes
// it, the decode, the orientation step, then Load and Prepare of the
// exposure (conversion, import options, preview). `formerJpegPath`: the
// JPEG is decoded turned upright by FreeImage, as before.
void LoadIntoExposure(benchmark::State &state, const SRawImportOptions &options, bool formerJpegPath)
{
    static bool core = false;
    if (!core) {
        MP_UI_Init("", int(std::thread::hardware_concurrency()));
        core = true;
    }
    const QString path = files().jpeg;
    const QByteArray p = QFile::encodeName(path);
    SetRawImportOptions(options);
    std::fflush(stdout);
    for (auto _ : state) {
        const SRawImportOptions snapshot = GetRawImportOptions();
        FiBitmapPtr b;
        if (formerJpegPath) {
            b.reset(FreeImage_Load(FIF_JPEG, p.constData(), JPEG_ACCURATE | JPEG_EXIFROTATE));
            b = RotateFreeImageByExifOrientation(std::move(b), snapshot.autoRotate);
        } else {
            b = RotateFreeImageByExifOrientation(LoadImageToFiBitmap(path, nullptr, snapshot.matchCameraPreview),
                                                 snapshot.autoRotate);
        }
        CExposure e;
        if (!b || !e.Load(path, b.get()) || !e.Prepare(std::move(b), -1.0f)) {
            state.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(e.m_pBuffer);
    }
    SetRawImportOptions(SRawImportOptions());
    setMegapixels(state, kPixels);
}

void BM_LoadExposure_Jpeg_FullSnapshot(benchmark::State &s) { LoadIntoExposure(s, SRawImportOptions(), false); }
void BM_LoadExposure_Jpeg_FormerDefaults(benchmark::State &s) { LoadIntoExposure(s, FormerDefaults(), false); }
void BM_LoadExposure_Jpeg_FormerPath(benchmark::State &s) { LoadIntoExposure(s, FormerDefaults(), true); }

void BM_FreeImageLoad_Jpeg(benchmark::State &s) { FreeImageLoad(s, files().jpeg, FIF_JPEG, JPEG_ACCURATE); }
void BM_DecodeToWorking_Jpeg(benchmark::State &s) { DecodeToWorking(s, files().jpeg); }
void BM_ConvertOnly_Jpeg(benchmark::State &s) { ConvertOnly(s, files().jpeg); }
void BM_FreeImageLoad_Tiff16(benchmark::State &s) { FreeImageLoad(s, files().tiff, FIF_TIFF, 0); }
void BM_DecodeToWorking_Tiff16(benchmark::State &s) { DecodeToWorking(s, files().tiff); }
void BM_ConvertOnly_Tiff16(benchmark::State &s) { ConvertOnly(s, files().tiff); }

} // namespace

[[maybe_unused]] auto *const copyFloor = mpbench::registerCopyFloor(mpbench::kPixels);
BENCHMARK(BM_FreeImageLoad_Jpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeToWorking_Jpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvertOnly_Jpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FreeImageLoad_Tiff16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeToWorking_Tiff16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvertOnly_Tiff16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadExposure_Jpeg_FullSnapshot)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadExposure_Jpeg_FormerDefaults)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadExposure_Jpeg_FormerPath)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
