// Saving a 24-megapixel result: the writer's JPEG and 16-bit TIFF (with
// conversion, metadata step and temporary-file rename) beside FreeImage's
// own save of the already converted bitmap with the same flags; and the
// caption shadow over a caption-sized area beside OpenCV's boxFilter of the
// same window on the same area. The plain copy of the image is the floor.
#include "core/runtime/MP_settings.h"
#include "core/views/MP_cropview.h"
#include "images/ImageWriter.h"
#include "bench/BenchCommon.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

namespace {

using namespace mpbench;

// A smooth picture with some noise, as a photograph compresses.
const std::vector<std::uint16_t> &picture()
{
    static const std::vector<std::uint16_t> v = [] {
        std::vector<std::uint16_t> p = makeRGB48(kPixels, 7, 22);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                for (int c = 0; c < 3; ++c)
                    p[(std::size_t(y) * kWidth + x) * 3 + c] += std::uint16_t(x * 8 + y * 4 + c * 5000);
        return p;
    }();
    return v;
}

QString folder()
{
    static QTemporaryDir dir;
    return dir.path();
}

SImageWriterOptions options()
{
    SImageWriterOptions o;
    o.tifCompression = 0; // uncompressed: the conversion and the writing, not LZW
    return o;
}

[[maybe_unused]] auto *const copyFloor = registerCopyFloor(kPixels);

// Argument: 0 JPEG (quality 95), 1 16-bit TIFF.
void BM_WriterSave(benchmark::State &state)
{
    MP_UI_InitSettings(2);
    const SImageWriterOptions o = options();
    SImageWriteRequest r;
    r.fileName = folder() + (state.range(0) == 0 ? "/w.jpg" : "/w.tiff");
    r.image = picture().data();
    r.quality = 95;
    r.width = kWidth;
    r.height = kHeight;
    r.options = &o;
    for (auto _ : state)
        benchmark::DoNotOptimize(ImageWriter::SaveImageFile(r));
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_WriterSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// FreeImage alone, on the bitmap the writer would have made.
void BM_FreeImageSave(benchmark::State &state)
{
    const bool jpeg = state.range(0) == 0;
    FiBitmapPtr bitmap(jpeg ? FreeImage_AllocateT(FIT_BITMAP, kWidth, kHeight, 24)
                            : FreeImage_AllocateT(FIT_RGB16, kWidth, kHeight));
    const auto &p = picture();
    for (int r = 0; r < kHeight; ++r) {
        BYTE *line = FreeImage_GetScanLine(bitmap.get(), r);
        const std::uint16_t *row = p.data() + std::size_t(kHeight - 1 - r) * kWidth * 3;
        for (int x = 0; x < kWidth; ++x) {
            if (jpeg) {
                line[x * 3 + FI_RGBA_RED] = BYTE(row[x * 3] >> 8);
                line[x * 3 + FI_RGBA_GREEN] = BYTE(row[x * 3 + 1] >> 8);
                line[x * 3 + FI_RGBA_BLUE] = BYTE(row[x * 3 + 2] >> 8);
            } else {
                FIRGB16 *px = reinterpret_cast<FIRGB16 *>(line) + x;
                px->red = row[x * 3];
                px->green = row[x * 3 + 1];
                px->blue = row[x * 3 + 2];
            }
        }
    }
    const QByteArray name = QFile::encodeName(folder() + (jpeg ? "/f.jpg" : "/f.tiff"));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            FreeImage_Save(jpeg ? FIF_JPEG : FIF_TIFF, bitmap.get(), name.constData(), jpeg ? 95 : TIFF_NONE));
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_FreeImageSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The caption of a bottom caption at eTXT_NORMAL on a 6000 x 4000 crop:
// a box of about 2000 x 160 pixels whose middle third holds letters.
constexpr int kBoxLeft = 2000, kBoxTop = 3650, kBoxWidth = 2000, kBoxHeight = 160;

const std::vector<std::uint16_t> &captionMask()
{
    static const std::vector<std::uint16_t> m = [] {
        std::vector<std::uint16_t> v(kPixels * 3, 0);
        for (int y = kBoxTop + 40; y < kBoxTop + kBoxHeight - 40; ++y)
            for (int x = kBoxLeft + 20; x < kBoxLeft + kBoxWidth - 20; ++x)
                if ((x / 7 + y / 11) % 3 == 0)
                    v[(std::size_t(y) * kWidth + x) * 3] = 65535;
        return v;
    }();
    return m;
}

void BM_CaptionShadow(benchmark::State &state)
{
    MP_UI_InitSettings(2);
    std::vector<std::uint16_t> work = picture();
    const auto &mask = captionMask();
    for (auto _ : state) {
        MP_UI_calcCropViewShadowedText(work.data(), mask.data(), kWidth, kWidth, kHeight, kBoxLeft + 20,
                                       kBoxLeft + kBoxWidth - 21, kBoxTop + 40, kBoxTop + kBoxHeight - 41, 0,
                                       kWidth, 0, kHeight);
        benchmark::DoNotOptimize(work.data());
    }
    setMegapixels(state, std::size_t(kBoxWidth) * kBoxHeight);
}
BENCHMARK(BM_CaptionShadow)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef MP_BENCH_OPENCV
// OpenCV on the same job: the 11 x 11 share of letter pixels over the same
// area (boxFilter of the letter mask) and the darkening multiply.
void BM_OpenCVBoxFilterShadow(benchmark::State &state)
{
    cv::setNumThreads(2);
    cv::Mat letters(kBoxHeight, kBoxWidth, CV_32F);
    const auto &mask = captionMask();
    for (int y = 0; y < kBoxHeight; ++y)
        for (int x = 0; x < kBoxWidth; ++x)
            letters.at<float>(y, x) =
                mask[(std::size_t(y + kBoxTop) * kWidth + x + kBoxLeft) * 3] ? 1.0f : 0.0f;
    std::vector<std::uint16_t> work = picture();
    cv::Mat image(kHeight, kWidth, CV_16UC3, work.data());
    cv::Mat area = image(cv::Rect(kBoxLeft, kBoxTop, kBoxWidth, kBoxHeight));
    cv::Mat share, keep, keep3, areaF;
    for (auto _ : state) {
        cv::boxFilter(letters, share, CV_32F, cv::Size(11, 11));
        cv::subtract(cv::Scalar::all(1.0), share, keep);
        cv::merge(std::vector<cv::Mat>{keep, keep, keep}, keep3);
        area.convertTo(areaF, CV_32FC3);
        cv::multiply(areaF, keep3, areaF);
        areaF.convertTo(area, CV_16UC3);
        benchmark::DoNotOptimize(work.data());
    }
    setMegapixels(state, std::size_t(kBoxWidth) * kBoxHeight);
}
BENCHMARK(BM_OpenCVBoxFilterShadow)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

BENCHMARK_MAIN();
