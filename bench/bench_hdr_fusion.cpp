// The series' float fusion and luminance heat map on a real photograph (an
// installed nature wallpaper scaled to 24 megapixels, RGB48): the float
// bitmap of a 32-bit save through the fusion record beside the float
// bitmap made from the 16-bit image (MP_own_FreeImage_torgbf) and a plain
// copy (the floor); the heat map in one call and in the series' 32 bands
// beside OpenCV's nearest job (cv::cvtColor to grey, then cv::LUT with a
// colour table on the 8-bit grey).
#include "bench/BenchCommon.h"
#include "bench/BenchPhoto.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/freeimage/MP_freeimage.h"
#include "core/init/MP_init.h"
#include "core/operators/hdr/MP_hdrfusion.h"
#include "core/runtime/MP_settings.h"

#include <FreeImage.h>

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstdint>
#include <thread>
#include <vector>

namespace {

using namespace mpbench;

[[maybe_unused]] auto *const floorCopy = registerCopyFloor(kPixels);

const std::vector<std::uint16_t> &photo()
{
    static const std::vector<std::uint16_t> img = [] {
        std::vector<std::uint16_t> p = loadPhotoRGB48("/usr/share/backgrounds/mate/nature/LadyBird.jpg");
        return p.empty() ? makeRGB48(kPixels) : p;
    }();
    return img;
}

void initCore()
{
    static const bool done = [] {
        MP_UI_Init("/tmp/textures/", 8);
        MP_Pre_calcPixelMWtable(0.5f);
        return true;
    }();
    (void)done;
}

struct SBitmap {
    FIBITMAP *b = FreeImage_AllocateT(FIT_RGBF, kWidth, kHeight);
    ~SBitmap() { FreeImage_Unload(b); }
};

void BM_FloatSaveBitmap_Fusion(benchmark::State &state)
{
    initCore();
    CoreThreads threads(int(state.range(0)));
    const std::vector<std::uint16_t> &src = photo();
    std::vector<std::uint16_t> autoWeight(kPixels, 0);
    std::vector<std::int16_t> manual(kPixels, 0);
    SBitmap bitmap;
    SHDRFusionData r{};
    r.iWidth = kWidth;
    r.iHeight = kHeight;
    r.pImage = const_cast<std::uint16_t *>(src.data());
    r.pAutoWeight = autoWeight.data();
    r.pManualWeight = manual.data();
    r.pBitmap = bitmap.b;
    for (auto _ : state) {
        MP_UI_calcHDRfusionIntegralf32toFiBitmap(&r, 0, kHeight, 4);
        benchmark::DoNotOptimize(FreeImage_GetBits(bitmap.b));
    }
    setMegapixels(state, kPixels);
}

void BM_FloatSaveBitmap_From16Bit(benchmark::State &state)
{
    initCore();
    CoreThreads threads(int(state.range(0)));
    const std::vector<std::uint16_t> &src = photo();
    SBitmap bitmap;
    for (auto _ : state) {
        MP_own_FreeImage_torgbf(kWidth, kHeight, bitmap.b, src.data());
        benchmark::DoNotOptimize(FreeImage_GetBits(bitmap.b));
    }
    setMegapixels(state, kPixels);
}

// The heat map as the series makes it: 32 bands on as many threads, or one
// call over every row.
void BM_HeatMap(benchmark::State &state)
{
    initCore();
    const std::vector<std::uint16_t> &src = photo();
    std::vector<std::uint16_t> out(kPixels * 3);
    SHDRFusionData r{};
    r.iWidth = kWidth;
    r.iHeight = kHeight;
    r.pImage = const_cast<std::uint16_t *>(src.data());
    r.pResult = out.data();
    const int bands = int(state.range(0));
    for (auto _ : state) {
        if (bands == 1) {
            MP_UI_calcHDRLuminanceMap(&r, 0, kHeight);
        } else {
            std::vector<std::thread> jobs;
            int first = 0;
            for (int i = 1; i <= bands; ++i) {
                const int end = std::min(kHeight, int(double(i) * kHeight / bands));
                jobs.emplace_back([&r, first, end] { MP_UI_calcHDRLuminanceMap(&r, first, end); });
                first = end;
            }
            for (std::thread &t : jobs)
                t.join();
        }
        benchmark::DoNotOptimize(out.data());
    }
    setMegapixels(state, kPixels);
}

BENCHMARK(BM_FloatSaveBitmap_Fusion)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloatSaveBitmap_From16Bit)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HeatMap)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef MP_BENCH_OPENCV
void BM_cvHeatMap(benchmark::State &state)
{
    const int saved = cv::getNumThreads();
    cv::setNumThreads(int(state.range(0)));
    const std::vector<std::uint16_t> &src = photo();
    const cv::Mat img16(kHeight, kWidth, CV_16UC3, const_cast<std::uint16_t *>(src.data()));
    cv::Mat table(1, 256, CV_8UC3);
    for (int i = 0; i < 256; ++i) {
        unsigned short rgb[3];
        MP_hdrLuminanceRamp(i, rgb);
        table.at<cv::Vec3b>(0, i) = cv::Vec3b(std::uint8_t(rgb[0] >> 8), std::uint8_t(rgb[1] >> 8), std::uint8_t(rgb[2] >> 8));
    }
    cv::Mat grey16, grey8, grey8c3, out;
    for (auto _ : state) {
        cv::cvtColor(img16, grey16, cv::COLOR_RGB2GRAY);
        grey16.convertTo(grey8, CV_8U, 1.0 / 256.0);
        cv::cvtColor(grey8, grey8c3, cv::COLOR_GRAY2RGB);
        cv::LUT(grey8c3, table, out);
        benchmark::DoNotOptimize(out.data);
    }
    cv::setNumThreads(saved);
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_cvHeatMap)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace
BENCHMARK_MAIN();
