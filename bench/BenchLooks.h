#pragma once
// The set-up the benchmarks of the artistic looks share: the textured
// picture they run on, a flat spline row, the timed run of a look's kernel
// on a copy of a picture, and (with OpenCV) the same picture in 8 bits with
// the timed run of an OpenCV counterpart.

#include "bench/BenchCommon.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#endif

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mpbench {

// The textured picture (waves and grain) of kWidth x kHeight, RGB48.
inline const std::vector<std::uint16_t> &lookPicture()
{
    static const std::vector<std::uint16_t> pic = makeTexture(kWidth, kHeight);
    return pic;
}

// A spline row that leaves every value as it is.
inline void flatSpline(MP_Params &p, int row)
{
    for (int k = 0; k < 6; ++k)
        p.p[row][2 * k] = 0.2f * float(k), p.p[row][2 * k + 1] = 1.0f;
}

// Times `fn` with the record `p` on the threads of the run's argument, on
// the first `w` x `h` pixels of `picture`; with `warm` set, after one
// untimed run on the same buffers.
inline void runLookOn(benchmark::State &state, MP_KernelFunction fn, const MP_Params &p,
                      const std::vector<std::uint16_t> &picture, int w = kWidth, int h = kHeight, bool warm = false)
{
    CoreThreads threads(int(state.range(0)));
    const std::size_t n = std::size_t(w) * std::size_t(h);
    std::vector<std::uint16_t> src(picture.begin(), picture.begin() + std::ptrdiff_t(n * 3)), dst(n * 3);
    if (warm) {
        MP_Params q = p;
        if (fn(w, h, src.data(), dst.data(), 6, 6, &q) != 0)
            state.SkipWithError("the look failed");
    }
    for (auto _ : state) {
        MP_Params q = p;
        if (fn(w, h, src.data(), dst.data(), 6, 6, &q) != 0)
            state.SkipWithError("the look failed");
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, n);
}

#ifdef MP_BENCH_OPENCV
// The textured picture in 8 bits, BGR as OpenCV keeps it.
inline const cv::Mat &lookPicture8()
{
    static const cv::Mat m = [] {
        cv::Mat out(kHeight, kWidth, CV_8UC3);
        const std::vector<std::uint16_t> &pic = lookPicture();
        for (std::size_t i = 0; i < kPixels; ++i) {
            out.data[3 * i] = std::uint8_t(pic[3 * i + 2] >> 8);
            out.data[3 * i + 1] = std::uint8_t(pic[3 * i + 1] >> 8);
            out.data[3 * i + 2] = std::uint8_t(pic[3 * i] >> 8);
        }
        return out;
    }();
    return m;
}

// Times `f` on the 8-bit picture with OpenCV on the threads of the run's
// argument.
template <class F> void runOpenCV(benchmark::State &state, F &&f)
{
    const int saved = cv::getNumThreads();
    cv::setNumThreads(int(state.range(0)));
    const cv::Mat &src = lookPicture8();
    for (auto _ : state)
        f(src);
    cv::setNumThreads(saved);
    setMegapixels(state, kPixels);
}
#endif

} // namespace mpbench
