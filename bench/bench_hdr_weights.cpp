// The exposure-fusion weights, the box blur of weight maps and the weight
// map zoom on a real photograph (an installed nature wallpaper scaled to
// 24 megapixels, as RGB48) on 8 threads, beside a plain copy (the floor)
// and, where OpenCV is installed, the nearest job there: cv::LUT on an
// 8-bit luminance plane for the tone-table weight (OpenCV's LUT takes 8-bit
// input only), the weight stage of exposure fusion (contrast x saturation x
// well-exposedness on one exposure) for the neighbourhood weight, three
// cv::blur passes on CV_16U for the box blur, cv::resize INTER_LINEAR for
// the zoom.
#include "bench/BenchCommon.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/init/MP_init.h"
#include "core/operators/hdr/MP_hdr.h"
#include "core/pixels/MP_zoomweight.h"
#include "core/runtime/MP_settings.h"

#include <FreeImage.h>

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace mpbench;

// The initialiser does the work: it registers the plain copy during static initialisation, before
// main starts, and nothing here reads the pointer afterwards.
[[maybe_unused]] auto *const floorCopy = registerCopyFloor(kPixels);

// The first nature wallpaper scaled to 6000 x 4000, RGB48; seeded noise
// when none is installed.
const std::vector<std::uint16_t> &photo()
{
    // Filled on the first call and kept for the process, so every benchmark works on the same
    // pixels and only the first one waits for the decoding. An empty vector means not loaded yet.
    // The callers hold references into it and hand out pointers with const cast away, so it must
    // not be resized or written once filled.
    static std::vector<std::uint16_t> img;
    if (!img.empty())
        return img;
    const QString nature = QStringLiteral("/usr/share/backgrounds/mate/nature/");
    const QStringList photos = QDir(nature).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    FIBITMAP *src = photos.isEmpty() ? nullptr
                                     : FreeImage_Load(FIF_JPEG, QFile::encodeName(nature + photos[0]).constData(), 0);
    // Each step passes a null on to the next, so the single test of rgb16 below covers an empty
    // folder, an unreadable file and a failed scaling or conversion alike.
    FIBITMAP *big = src ? FreeImage_Rescale(src, kWidth, kHeight, FILTER_BILINEAR) : nullptr;
    FIBITMAP *rgb16 = big ? FreeImage_ConvertToRGB16(big) : nullptr;
    if (!rgb16) {
        img = makeRGB48(kPixels);
    } else {
        img.resize(kPixels * 3);
        for (int y = 0; y < kHeight; ++y) {
            // FreeImage stores rows bottom up, while the buffer runs top down: y = 0 reads scan
            // line kHeight - 1, the top row of the picture.
            const auto *row = reinterpret_cast<const FIRGB16 *>(FreeImage_GetScanLine(rgb16, kHeight - 1 - y));
            for (int x = 0; x < kWidth; ++x) {
                std::uint16_t *p = &img[3 * (std::size_t(y) * kWidth + x)];
                p[0] = row[x].red, p[1] = row[x].green, p[2] = row[x].blue;
            }
        }
    }
    // Up to three separate bitmaps exist here, and a chain that broke half way leaves the earlier
    // ones to be released too.
    for (FIBITMAP *b : {src, big, rgb16})
        if (b)
            FreeImage_Unload(b);
    return img;
}

void initCore()
{
    // A function-local static runs its initialiser once, so each benchmark can call this first,
    // whichever of them a filter selects.
    static const bool done = [] {
        MP_UI_Init("/tmp/textures/", 8);
        return true;
    }();
    (void)done;
}

// The radius is given as a fraction that is multiplied by 50 for the kernel table: 0.5 gives
// int(25.0) = 25, and 0 gives 0. The table is filled here, ahead of the timed loop, so its cost
// stays out of the measurement.
MP_Params weightParams(float radius)
{
    MP_Params p = baseParams();
    p.kernel_exponent = 2.0f;
    p.cpu_loopstep_mulitplier = 17.5f;
    p.p[0][0] = radius;
    p.p[1][0] = 0.5f, p.p[2][0] = 0.5f, p.p[3][0] = 0.5f, p.p[5][0] = 1.0f;
    MP_setKernelSuperquadricTable(int(50.0f * radius), &p);
    return p;
}

// Shared body of the weight benchmarks. Start-up, thread count, photograph, output map and
// parameters are all prepared before the loop, so the clock covers the operator and one copy of
// the parameters.
void runWeight(benchmark::State &state, MP_KernelFunction fn, float radius)
{
    initCore();
    CoreThreads threads(8);
    const std::vector<std::uint16_t> &src = photo();
    std::vector<std::uint16_t> map(kPixels);
    const MP_Params p = weightParams(radius);
    for (auto _ : state) {
        // The operator takes a pointer it may write through, so each iteration gets a fresh copy
        // and starts from the same parameters.
        MP_Params q = p;
        if (fn(kWidth, kHeight, const_cast<std::uint16_t *>(src.data()), map.data(), 6, 2, &q) != 0)
            state.SkipWithError("the operator failed");
        benchmark::DoNotOptimize(map.data());
    }
    setMegapixels(state, kPixels);
}

void BM_FastHDRentropy(benchmark::State &state) { runWeight(state, MP_calcPixelFastHDRentropy, 0.0f); }
void BM_HDRlumentropy_r1(benchmark::State &state) { runWeight(state, MP_calcPixelHDRlumentropy, 0.0f); }
// Radius 25: row 0 = 0.5; the step grows with the radius (1 + 25 / 17).
void BM_HDRlumentropy_r25(benchmark::State &state) { runWeight(state, MP_calcPixelHDRlumentropy, 0.5f); }

// A weight map of the photograph (its luminance) for the blur and zoom.
std::vector<std::uint16_t> lumPlane(std::size_t w, std::size_t h)
{
    // Takes the top left w x h pixels without scaling: the source row step stays kWidth whatever w
    // is. So w and h must not exceed kWidth and kHeight, and half sizes give the upper left
    // quarter of the photograph.
    const std::vector<std::uint16_t> &src = photo();
    std::vector<std::uint16_t> out(w * h);
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint16_t *p = &src[3 * (y * kWidth + x)];
            // The weights add up to 16384 = 2^14, so the shift restores the range: white gives
            // 65535 * 16384 >> 14 = 65535. That largest sum, 1073725440, still fits a 32-bit int.
            out[y * w + x] = std::uint16_t((p[0] * 4899 + p[1] * 9617 + p[2] * 1868) >> 14);
        }
    return out;
}

void BM_BoxBlurR20N3(benchmark::State &state)
{
    initCore();
    CoreThreads threads(8);
    const std::vector<std::uint16_t> plane = lumPlane(kWidth, kHeight);
    std::vector<std::uint16_t> work(plane.size());
    MP_Params p = baseParams();
    p.p[0][0] = 20.0f, p.p[1][0] = 3.0f;
    for (auto _ : state) {
        // The blur writes over its input, so the plane is restored before each run, with the clock
        // stopped. Without this, every iteration would blur the result of the one before.
        state.PauseTiming();
        work = plane;
        state.ResumeTiming();
        MP_Params q = p;
        MP_calcPixelHDRlinBlurHorVer(kWidth, kHeight, work.data(), work.data(), 2, 2, &q);
        benchmark::DoNotOptimize(work.data());
    }
    setMegapixels(state, kPixels);
}

void BM_Zoom4xUp(benchmark::State &state)
{
    initCore();
    CoreThreads threads(8);
    const std::vector<std::uint16_t> small = lumPlane(kWidth / 2, kHeight / 2);
    std::vector<std::uint16_t> out(kPixels);
    for (auto _ : state) {
        // From 3000 x 2000 to 6000 x 4000: twice the size per side, four times the pixels. The
        // rate reported below counts output pixels.
        MP_MT_zoomWeightBufferInterpolate(small.data(), out.data(), kWidth, kHeight, kWidth, kWidth / 2, kHeight / 2,
                                          0.0f, 0.0f, kWidth / 2, kHeight / 2);
        benchmark::DoNotOptimize(out.data());
    }
    setMegapixels(state, kPixels);
}

// Wall-clock time is used because the work is spread over several threads, and the CPU time of the
// calling thread alone would miss the others' share.
BENCHMARK(BM_FastHDRentropy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HDRlumentropy_r1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HDRlumentropy_r25)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoxBlurR20N3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Zoom4xUp)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef MP_BENCH_OPENCV
struct CvThreads {
    // Member initialisers run before the constructor body, so this holds the count from before the
    // change to 8, and the destructor puts it back for whatever runs next.
    int saved = cv::getNumThreads();
    CvThreads() { cv::setNumThreads(8); }
    ~CvThreads() { cv::setNumThreads(saved); }
};

void BM_cvLUT_luminance8(benchmark::State &state)
{
    CvThreads t;
    const std::vector<std::uint16_t> plane = lumPlane(kWidth, kHeight);
    cv::Mat lum8(kHeight, kWidth, CV_8U), out;
    for (std::size_t i = 0; i < kPixels; ++i)
        lum8.data[i] = std::uint8_t(plane[i] >> 8);
    cv::Mat table(1, 256, CV_8U);
    // A tent over the grey levels: 0 and 255 map to 0, while 127 and 128 both map to 254.
    for (int i = 0; i < 256; ++i)
        table.data[i] = std::uint8_t(255 - std::abs(2 * i - 255));
    for (auto _ : state) {
        cv::LUT(lum8, table, out);
        benchmark::DoNotOptimize(out.data);
    }
    setMegapixels(state, kPixels);
}

// The weight stage of exposure fusion on one exposure: |Laplacian| of the
// grey picture x standard deviation of the channels x the product of the
// channels' well-exposedness.
void BM_cvFusionWeights(benchmark::State &state)
{
    CvThreads t;
    const std::vector<std::uint16_t> &src = photo();
    const cv::Mat img16(kHeight, kWidth, CV_16UC3, const_cast<std::uint16_t *>(src.data()));
    cv::Mat img;
    // Converted once outside the loop, with 65535 becoming 1.0, so the timing covers the weights
    // but not the change to float.
    img16.convertTo(img, CV_32FC3, 1.0 / 65535.0);
    cv::Mat grey, contrast, weight, mean, dev, wexp;
    std::vector<cv::Mat> ch;
    for (auto _ : state) {
        cv::cvtColor(img, grey, cv::COLOR_RGB2GRAY);
        cv::Laplacian(grey, contrast, CV_32F);
        contrast = cv::abs(contrast);
        cv::split(img, ch);
        mean = (ch[0] + ch[1] + ch[2]) / 3.0f;
        // Both planes gather over the three channels, so each iteration resets them to the neutral
        // value: 0 for the sum of squares, 1 for the product.
        dev = cv::Mat::zeros(kHeight, kWidth, CV_32F);
        wexp = cv::Mat::ones(kHeight, kWidth, CV_32F);
        for (cv::Mat &c : ch) {
            cv::Mat d = c - mean;
            dev += d.mul(d);
            cv::Mat e = c - 0.5f;
            cv::Mat g;
            // A bell curve around mid grey, with 0.08 = 2 * 0.2 * 0.2: a channel at 0.5 gives 1,
            // one at 0 or 1 gives exp(-3.125), about 0.044.
            cv::exp(e.mul(e) / -0.08f, g);
            wexp = wexp.mul(g);
        }
        cv::sqrt(dev / 3.0f, dev);
        weight = contrast.mul(dev).mul(wexp);
        benchmark::DoNotOptimize(weight.data);
    }
    setMegapixels(state, kPixels);
}

void BM_cvBlur3x(benchmark::State &state)
{
    CvThreads t;
    const std::vector<std::uint16_t> plane = lumPlane(kWidth, kHeight);
    const cv::Mat in(kHeight, kWidth, CV_16U, const_cast<std::uint16_t *>(plane.data()));
    cv::Mat a, b;
    for (auto _ : state) {
        // The passes alternate between a and b and leave the input untouched, so no restoring is
        // needed between iterations. Three passes of width 13 reach 3 * 6 = 18 pixels to each
        // side.
        cv::blur(in, a, cv::Size(13, 13));
        cv::blur(a, b, cv::Size(13, 13));
        cv::blur(b, a, cv::Size(13, 13));
        benchmark::DoNotOptimize(a.data);
    }
    setMegapixels(state, kPixels);
}

void BM_cvResize4xUp(benchmark::State &state)
{
    CvThreads t;
    const std::vector<std::uint16_t> small = lumPlane(kWidth / 2, kHeight / 2);
    // The matrix only wraps the vector's memory, so small has to outlive it. The cast is needed
    // because the constructor takes a non-const pointer; resize only reads from it.
    const cv::Mat in(kHeight / 2, kWidth / 2, CV_16U, const_cast<std::uint16_t *>(small.data()));
    cv::Mat out;
    for (auto _ : state) {
        cv::resize(in, out, cv::Size(kWidth, kHeight), 0, 0, cv::INTER_LINEAR);
        benchmark::DoNotOptimize(out.data);
    }
    setMegapixels(state, kPixels);
}

BENCHMARK(BM_cvLUT_luminance8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_cvFusionWeights)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_cvBlur3x)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_cvResize4xUp)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

BENCHMARK_MAIN();
