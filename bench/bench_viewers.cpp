// The pictures of the panorama viewer and the sequence player from
// 24-megapixel RGB48 images: one panorama frame of 1728 x 864 (the view on
// a full-HD screen) beside OpenCV's remap with precomputed maps plus the
// 16-to-8-bit conversion, and one cross-faded player picture of
// 1536 x 720 beside OpenCV's nearest-neighbour resize of both images plus
// addWeighted; the plain copy of the source is the floor. Argument: the
// core's thread count (OpenCV runs with the same count).
#include "core/runtime/MP_settings.h"
#include "core/views/MP_panoramaview.h"
#include "core/views/MP_sequenceview.h"
#include "bench/BenchCommon.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstdint>
#include <vector>

namespace {

using namespace mpbench;

// A 2:1 panorama of 24 megapixels.
constexpr int kPanoW = 6928, kPanoH = 3464;
constexpr int kViewW = 1728, kViewH = 864;
constexpr int kPlayerW = 1536, kPlayerH = 720;
constexpr float kYaw = 0.4f, kPitch = 0.2f, kZoom = 1.3f;

const std::vector<std::uint16_t> &panorama()
{
    static const std::vector<std::uint16_t> v = makeRGB48Mt(std::size_t(kPanoW) * kPanoH, 3);
    return v;
}
const std::vector<std::uint16_t> &first()
{
    static const std::vector<std::uint16_t> v = makeRGB48Mt(kPixels, 1);
    return v;
}
const std::vector<std::uint16_t> &second()
{
    static const std::vector<std::uint16_t> v = makeRGB48Mt(kPixels, 2);
    return v;
}
const std::vector<std::uint16_t> &weights()
{
    static const std::vector<std::uint16_t> v(kPixels, 43690);
    return v;
}
const std::vector<short> &manual()
{
    static const std::vector<short> v(kPixels, 0);
    return v;
}

[[maybe_unused]] auto *const copyFloor = registerCopyFloor(kPixels);

void BM_PanoramaFrame(benchmark::State &state)
{
    MP_UI_InitSettings(2);
    const CoreThreads threads(int(state.range(0)));
    std::vector<std::uint32_t> out(std::size_t(kViewW) * kViewH);
    benchmark::DoNotOptimize(panorama().data());
    for (auto _ : state) {
        MP_MT_CalcPanoramaView(kViewW, kViewH, kViewW, kPanoW, kPanoH, panorama().data(), kYaw, kPitch, kZoom,
                               out.data());
        benchmark::DoNotOptimize(out.data());
    }
    setMegapixels(state, std::size_t(kViewW) * kViewH);
}
BENCHMARK(BM_PanoramaFrame)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SequenceBlend(benchmark::State &state)
{
    MP_UI_InitSettings(2);
    const CoreThreads threads(int(state.range(0)));
    std::vector<std::uint32_t> out(std::size_t(kPlayerW) * kPlayerH);
    benchmark::DoNotOptimize(first().data());
    benchmark::DoNotOptimize(second().data());
    benchmark::DoNotOptimize(weights().data());
    benchmark::DoNotOptimize(manual().data());
    for (auto _ : state) {
        MP_UI_previewSequenceBlend(kWidth, kHeight, first().data(), weights().data(), manual().data(), second().data(),
                                   0.4f, 0.0f, weights().data(), manual().data(), kPlayerW, kPlayerH, out.data(), 1,
                                   1);
        benchmark::DoNotOptimize(out.data());
    }
    setMegapixels(state, std::size_t(kPlayerW) * kPlayerH);
}
BENCHMARK(BM_SequenceBlend)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef MP_BENCH_OPENCV
// The same view through cv::remap with maps computed once from the core's
// own mapping, nearest sample, then 16 to 8 bits.
void BM_OpenCVRemap(benchmark::State &state)
{
    cv::setNumThreads(int(state.range(0)));
    const cv::Mat src(kPanoH, kPanoW, CV_16UC3, const_cast<std::uint16_t *>(panorama().data()));
    cv::Mat map(kViewH, kViewW, CV_32FC2);
    for (int r = 0; r < kViewH; ++r)
        for (int c = 0; c < kViewW; ++c) {
            float u = 0, v = 0;
            MP_PanoramaViewPosition(kViewW, kViewH, kPanoW, kPanoH, kYaw, kPitch, kZoom, float(c), float(r), &u, &v);
            map.at<cv::Vec2f>(r, c) = cv::Vec2f(u, v);
        }
    cv::Mat remapped, out;
    for (auto _ : state) {
        cv::remap(src, remapped, map, cv::noArray(), cv::INTER_NEAREST, cv::BORDER_WRAP);
        remapped.convertTo(out, CV_8UC3, 1.0 / 256.0);
        benchmark::DoNotOptimize(out.data);
    }
    setMegapixels(state, std::size_t(kViewW) * kViewH);
}
BENCHMARK(BM_OpenCVRemap)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenCVResizeAddWeighted(benchmark::State &state)
{
    cv::setNumThreads(int(state.range(0)));
    const cv::Mat a(kHeight, kWidth, CV_16UC3, const_cast<std::uint16_t *>(first().data()));
    const cv::Mat b(kHeight, kWidth, CV_16UC3, const_cast<std::uint16_t *>(second().data()));
    cv::Mat sa, sb, mixed, out;
    const cv::Size size(kPlayerW, kPlayerH);
    for (auto _ : state) {
        cv::resize(a, sa, size, 0, 0, cv::INTER_NEAREST);
        cv::resize(b, sb, size, 0, 0, cv::INTER_NEAREST);
        cv::addWeighted(sa, 0.6, sb, 0.4, 0.0, mixed);
        mixed.convertTo(out, CV_8UC3, 1.0 / 256.0);
        benchmark::DoNotOptimize(out.data);
    }
    setMegapixels(state, std::size_t(kPlayerW) * kPlayerH);
}
BENCHMARK(BM_OpenCVResizeAddWeighted)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

BENCHMARK_MAIN();
