// Printing and copying a 24-megapixel result: the conversion of the RGB48
// result into the ARGB8888 picture a page or the clipboard takes, beside
// OpenCV's convertTo to 8 bits followed by cvtColor to BGRA (the byte order
// of ARGB32 in memory), on the same thread count, beside the pool copy of
// the same image (mpbench::registerComparison).
#include "core/pixels/MP_display.h"
#include "bench/BenchCommon.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using mpbench::CompareJob;
using mpbench::kHeight;
using mpbench::kPixels;
using mpbench::kWidth;

#ifdef MP_BENCH_OPENCV
[[maybe_unused]] const bool peerThreads = mpbench::addPeerThreadSetter([](int n) { cv::setNumThreads(n); });
#endif

std::vector<CompareJob> printJobs()
{
    auto src = std::make_shared<const std::vector<std::uint16_t>>(mpbench::makeRGB48(kPixels, 4242));
    std::vector<CompareJob> jobs;
#ifdef MP_BENCH_OPENCV
    {
        auto eight = std::make_shared<cv::Mat>(kHeight, kWidth, CV_8UC3);
        auto out = std::make_shared<cv::Mat>(kHeight, kWidth, CV_8UC4);
        jobs.push_back({"convertTo 8 bit + cvtColor RGB>BGRA", true, [src, eight, out] {
                            const cv::Mat in(kHeight, kWidth, CV_16UC3, const_cast<std::uint16_t *>(src->data()));
                            in.convertTo(*eight, CV_8U, 1.0 / 256.0);
                            cv::cvtColor(*eight, *out, cv::COLOR_RGB2BGRA);
                            benchmark::DoNotOptimize(out->data);
                        }});
    }
#endif
    auto dst = std::make_shared<std::vector<std::uint32_t>>(kPixels);
    jobs.push_back({"RGB48 to ARGB8888 (print and clipboard)", false, [src, dst] {
                        MP_UI_ConvertRGB48toARGB8888(kWidth, kHeight, src->data(), dst->data());
                        benchmark::DoNotOptimize(dst->data());
                    }});
    return jobs;
}

[[maybe_unused]] auto *const print = mpbench::registerComparison("print and clipboard picture", printJobs);

} // namespace

BENCHMARK_MAIN();
