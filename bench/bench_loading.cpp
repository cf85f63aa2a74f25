// Decoding a 24-megapixel JPEG and a 16-bit TIFF into the working RGB48
// buffer, against FreeImage's own load of the same file and a plain copy of
// the buffer. The files are written into a temporary folder at start.
#include "images/ImageFileAccess.h"
#include "images/exposure.h"
#include "bench/BenchCommon.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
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

void BM_FreeImageLoad_Jpeg(benchmark::State &s) { FreeImageLoad(s, files().jpeg, FIF_JPEG, JPEG_ACCURATE | JPEG_EXIFROTATE); }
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

BENCHMARK_MAIN();
