// Mask picking and flood fill on 24 megapixels, beside OpenCV where it has
// the same job: a pick (the clicked colour's difference to every pixel and
// the test against the tolerance) beside cv::absdiff + cv::inRange on the
// same RGB48 photograph, and the fill of a 16-bit mask beside cv::floodFill
// of the same barriers in an 8-bit picture. Every job runs warm, at least
// five times, beside the pool copy of the same run
// (mpbench::registerComparison). The pick is timed as a click that finds its
// blurred copy made (the painter's second and later clicks); the copy itself
// is timed on its own.
#include "bench/BenchCommon.h"
#include "bench/BenchPhoto.h"
#include "core/paint/MP_paint_services.h"
#include "core/paint/MP_sp_pick.h"
#include "core/pixels/MP_boxblur.h"
#include "core/runtime/MP_settings.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace mpbench;

struct Setup {
    Setup()
    {
        MP_UI_SetIdealThreadCount(int(std::max(1u, std::thread::hardware_concurrency())));
        // MP_BENCH_KERNEL_OUTPUT=1 keeps the core's timing lines (the fill's
        // prepare, fill and finalize steps).
        const char *e = std::getenv("MP_BENCH_KERNEL_OUTPUT");
        MP_UI_SetShowExecuteKernelOutput(e && e[0] == '1' ? 1 : 0);
    }
};
const Setup setup;

#ifdef MP_BENCH_OPENCV
[[maybe_unused]] const bool peerThreads = addPeerThreadSetter([](int n) { cv::setNumThreads(n); });
#endif

constexpr int kX = 3000, kY = 2000;
constexpr float kTolerance = 0.3f;

std::vector<CompareJob> pickJobs(int kind)
{
    auto img = std::make_shared<std::vector<std::uint16_t>>(photo24RGB48());
    auto mask = std::make_shared<std::vector<std::uint16_t>>(kPixels, 0);
    std::vector<CompareJob> jobs;
#ifdef MP_BENCH_OPENCV
    int r = 0, g = 0, b = 0;
    MP_CreateBlurredRGBFromPos(kX, kY, kWidth, kHeight, img->data(), 3, &r, &g, &b);
    const double t = double(kTolerance * kTolerance * 16383.0f) * 4.0;
    auto diff = std::make_shared<cv::Mat>(), bin = std::make_shared<cv::Mat>();
    jobs.push_back({"absdiff + inRange", true, [=] {
                        const cv::Mat in(kHeight, kWidth, CV_16UC3, img->data());
                        cv::absdiff(in, cv::Scalar(r, g, b), *diff);
                        cv::inRange(*diff, cv::Scalar(0, 0, 0), cv::Scalar(t, t, t), *bin);
                        benchmark::DoNotOptimize(bin->data);
                    }});
#endif
    jobs.push_back({kind == 0 ? "pick by luminance, solid" : "pick by colour, solid", false, [=] {
                        MP_UI_CreateMaskAtPos(kind, 0, kX, kY, kWidth, kHeight, kTolerance, mask->data(),
                                              img->data());
                        benchmark::DoNotOptimize(mask->data());
                    }});
    jobs.push_back({kind == 0 ? "pick by luminance, additive" : "pick by colour, additive", false, [=] {
                        MP_UI_CreateMaskAtPos(kind, 1, kX, kY, kWidth, kHeight, kTolerance, mask->data(),
                                              img->data());
                        benchmark::DoNotOptimize(mask->data());
                    }});
    return jobs;
}

[[maybe_unused]] auto *const pickLum =
    registerComparison("pick by luminance, photograph, 24 MP", [] { return pickJobs(0); });
[[maybe_unused]] auto *const pickCol =
    registerComparison("pick by colour, photograph, 24 MP", [] { return pickJobs(1); });

// The blurred copy a first click makes (image copy or chromaticity, then
// the blur of kernel 6 in two passes).
[[maybe_unused]] auto *const copies = registerComparison("create-mask copy, photograph, 24 MP", [] {
    auto img = std::make_shared<std::vector<std::uint16_t>>(photo24RGB48());
    std::vector<CompareJob> jobs;
    for (int mode : {0, 1})
        jobs.push_back({mode == 0 ? "copy and blur" : "chromaticity and blur", false, [=] {
                            MP_UI_ReleaseCreateMaskBuffer();
                            benchmark::DoNotOptimize(MP_UI_AllocCreateMaskBuffer(kWidth, kHeight, img->data(), mode));
                        }});
    // The blur alone into a buffer that is kept: what the copy costs beyond
    // its fresh memory.
    auto kept = std::make_shared<std::vector<std::uint16_t>>(kPixels * 3, 0);
    jobs.push_back({"blur alone into a kept buffer", false, [=] {
                        MP_MT_BlurUnsignedShort3BufferKernelSize(6, 2, kWidth, kHeight, img->data(), kept->data(),
                                                                 6, 6);
                        benchmark::DoNotOptimize(kept->data());
                    }});
    return jobs;
});

// Barriers of seeded discs over about a third of the picture: the region
// around the seed winds between them over most of the rest.
std::vector<std::uint16_t> discMask(int *seedX, int *seedY)
{
    std::vector<std::uint16_t> m(kPixels, 0);
    std::mt19937 gen(77);
    std::uniform_int_distribution<int> px(0, kWidth - 1), py(0, kHeight - 1), pr(4, 60);
    for (int i = 0; i < 4200; ++i) {
        const int cx = px(gen), cy = py(gen), r = pr(gen);
        for (int y = std::max(0, cy - r); y <= std::min(kHeight - 1, cy + r); ++y)
            for (int x = std::max(0, cx - r); x <= std::min(kWidth - 1, cx + r); ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                    m[std::size_t(y) * kWidth + x] = 65535;
    }
    *seedX = kWidth / 2;
    *seedY = kHeight / 2;
    while (m[std::size_t(*seedY) * kWidth + *seedX] != 0)
        ++*seedX;
    return m;
}

[[maybe_unused]] auto *const fill = registerComparison("flood fill, disc barriers, 24 MP", [] {
    int sx = 0, sy = 0;
    auto mask = std::make_shared<std::vector<std::uint16_t>>(discMask(&sx, &sy));
    std::vector<CompareJob> jobs;
#ifdef MP_BENCH_OPENCV
    auto bytes = std::make_shared<cv::Mat>(kHeight, kWidth, CV_8UC1);
    for (std::size_t i = 0; i < kPixels; ++i)
        bytes->data[i] = (*mask)[i] ? 255 : 0;
    auto newVal = std::make_shared<int>(1);
    jobs.push_back({"floodFill 8-bit, 4-connected", true, [=] {
                        // Refills the region it filled last time: 1 and 2 take turns.
                        cv::floodFill(*bytes, cv::Point(sx, sy), cv::Scalar(*newVal), nullptr, cv::Scalar(0),
                                      cv::Scalar(0), 4);
                        *newVal = 3 - *newVal;
                        benchmark::DoNotOptimize(bytes->data);
                    }});
#endif
    auto value = std::make_shared<unsigned>(1000);
    jobs.push_back({"MP_UI_FillMaskAtPos (prepare, fill, finalize)", false, [=] {
                        // Each fill takes a value above the last, so it fills the same region again.
                        MP_UI_FillMaskAtPos(sx, sy, kWidth, kHeight, mask->data(), 192 + (*value)++);
                        benchmark::DoNotOptimize(mask->data());
                    }});
    return jobs;
});

} // namespace

BENCHMARK_MAIN();
