// "Schärfen" (the 3 x 3 luminance-range sharpen) on a 24-megapixel RGB48
// picture, seeded noise and a natural photograph, beside the pool copy of
// the same run and, when OpenCV is installed, a float 3 x 3 cv::filter2D
// including the conversions from and back to 16 bits. Every job runs warm,
// on 8 and on 1 thread, at least five times (mpbench::registerComparison);
// the goal is at most 3 x the copy.
#include "core/runtime/MP_settings.h"
#include "core/operators/enhance/MP_enhance.h"
#include "core/execution/toolkit/MP_Params.h"
#include "bench/BenchCommon.h"
#include "bench/BenchPhoto.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace mpbench;

#ifdef MP_BENCH_OPENCV
[[maybe_unused]] const bool peerThreads = addPeerThreadSetter([](int n) { cv::setNumThreads(n); });
#endif

// Strength 0.5, tone spline flat at 1 (or falling, so that the tone mix
// runs), layer block off.
MP_Params sharpenParams(bool toneMix)
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.lumr = 0.299f, p.lumg = 0.587f, p.lumb = 0.114f;
    p.p[0][0] = 0.5f;
    const float xs[6] = {0, 0.2f, 0.4f, 0.6f, 0.8f, 1};
    for (int k = 0; k < 6; ++k)
        p.p[1][2 * k] = xs[k], p.p[1][2 * k + 1] = toneMix ? 1.0f - 0.1f * float(k) : 1.0f;
    p.p[2][1] = 100.0f;
    return p;
}

std::vector<CompareJob> sharpenJobs(std::vector<std::uint16_t> picture)
{
    auto src = std::make_shared<std::vector<std::uint16_t>>(std::move(picture));
    auto dst = std::make_shared<std::vector<std::uint16_t>>(kPixels * 3);
    auto inPlace = std::make_shared<std::vector<std::uint16_t>>(*src);
    std::vector<CompareJob> jobs;
#ifdef MP_BENCH_OPENCV
    {
        auto f = std::make_shared<cv::Mat>(), g = std::make_shared<cv::Mat>();
        jobs.push_back({"filter2D 3x3 float, from and to 16 bits", true, [src, dst, f, g] {
                            static const float k[9] = {0, -0.25f, 0, -0.25f, 2.0f, -0.25f, 0, -0.25f, 0};
                            const cv::Mat kernel(3, 3, CV_32F, const_cast<float *>(k));
                            const cv::Mat in(kHeight, kWidth, CV_16UC3, src->data());
                            cv::Mat out(kHeight, kWidth, CV_16UC3, dst->data());
                            in.convertTo(*f, CV_32F, 1.0 / 65535.0);
                            cv::filter2D(*f, *g, CV_32F, kernel, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
                            g->convertTo(out, CV_16U, 65535.0);
                            benchmark::DoNotOptimize(dst->data());
                        }});
    }
#endif
    for (int tone = 0; tone < 2; ++tone) {
        const MP_Params p = sharpenParams(tone != 0);
        jobs.push_back({tone ? "Sharpen, tone mix" : "Sharpen", false, [p, src, dst] {
                            MP_Params q = p;
                            MP_calcPixelSharpen(kWidth, kHeight, src->data(), dst->data(), 6, 6, &q);
                            benchmark::DoNotOptimize(dst->data());
                        }});
    }
    const MP_Params p = sharpenParams(false);
    jobs.push_back({"Sharpen in place", false, [p, inPlace] {
                        MP_Params q = p;
                        MP_calcPixelSharpen(kWidth, kHeight, inPlace->data(), inPlace->data(), 6, 6, &q);
                        benchmark::DoNotOptimize(inPlace->data());
                    }});
    return jobs;
}

[[maybe_unused]] auto *const noise =
    registerComparison("Sharpen, noise", [] { return sharpenJobs(makeRGB48(kPixels)); });
[[maybe_unused]] auto *const photo =
    registerComparison("Sharpen, photograph", [] { return sharpenJobs(photo24RGB48()); });

} // namespace

BENCHMARK_MAIN();
