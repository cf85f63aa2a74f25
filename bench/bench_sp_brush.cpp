// The selective painter's brush at its largest radius (510): one footprint
// per mouse move, so one computation should fit in 16 ms. Region growth and
// ray casting, with and without edge detection (the edge-free ray
// footprint is kept while the radius stays and scaled to the opacity, so it
// is also run with a new opacity and, in a comparison of its own, with a
// new radius at every move, which casts the rays every time), on a
// 24-megapixel photograph (seeded noise when it is not installed), beside
// the pool copy of the 1024 x 1024 RGB48 window the brush works on. When OpenCV is
// installed, the nearest job it has runs on the same window: a
// morphological gradient (the local edge strength) and a 4-connected flood
// fill into a mask (the region growth).
#include "core/paint/MP_sp_brush.h"
#include "core/runtime/MP_settings.h"
#include "bench/BenchCommon.h"
#include "bench/BenchPhoto.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace mpbench;

#ifdef MP_BENCH_OPENCV
[[maybe_unused]] const bool peerThreads = addPeerThreadSetter([](int n) { cv::setNumThreads(n); });
#endif

constexpr int kSide = MP_SP_BRUSH_SIDE;

// The peer's job on the window under the brush (none without OpenCV).
void addPeer(std::vector<CompareJob> &jobs, const std::shared_ptr<std::vector<std::uint16_t>> &image)
{
#ifdef MP_BENCH_OPENCV
    // The window under the brush, as the brush copies it.
    auto window = std::make_shared<cv::Mat>(kSide, kSide, CV_16UC3);
    for (int i = 0; i < kSide; ++i)
        std::memcpy(window->ptr<std::uint16_t>(i),
                    image->data() + (std::size_t(kHeight / 2 - kSide / 2 + i) * kWidth + (kWidth / 2 - kSide / 2)) * 3,
                    std::size_t(kSide) * 6);
    auto grey = std::make_shared<cv::Mat>();
    cv::Mat(window->clone()).convertTo(*grey, CV_8UC3, 1.0 / 257.0);
    auto gradient = std::make_shared<cv::Mat>();
    auto mask = std::make_shared<cv::Mat>(kSide + 2, kSide + 2, CV_8UC1);
    auto element = std::make_shared<cv::Mat>(cv::getStructuringElement(cv::MORPH_CROSS, cv::Size(5, 5)));
    jobs.push_back({"morphologyEx gradient + floodFill (mask), 1024 x 1024", true, [=] {
                        cv::morphologyEx(*window, *gradient, cv::MORPH_GRADIENT, *element);
                        mask->setTo(0);
                        cv::floodFill(*grey, *mask, cv::Point(kSide / 2, kSide / 2), cv::Scalar(255), nullptr,
                                      cv::Scalar(8, 8, 8), cv::Scalar(8, 8, 8),
                                      4 | cv::FLOODFILL_MASK_ONLY | (255 << 8));
                        benchmark::DoNotOptimize(mask->data);
                    }});
#else
    (void)jobs;
    (void)image;
#endif
}

std::vector<CompareJob> brushJobs()
{
    auto image = std::make_shared<std::vector<std::uint16_t>>(photo24RGB48());
    std::vector<CompareJob> jobs;
    addPeer(jobs, image);
    const struct {
        const char *name;
        int type;
        float edge, softness;
    } brushes[] = {
        {"growth R 510, edges 0.5", 2, 0.5f, 0.0f},
        {"growth R 510, no edges", 2, 0.0f, 0.0f},
        {"growth R 510, no edges, softness 1", 2, 0.0f, 1.0f},
        {"rays R 510, edges 0.5", 1, 0.5f, 0.0f},
        {"rays R 510, no edges", 1, 0.0f, 0.0f},
    };
    for (const auto &b : brushes)
        jobs.push_back({b.name, false, [image, b] {
                            MP_UI_CalcSPBrush(b.type, kWidth / 2, kHeight / 2, kWidth, kHeight, image->data(), 1.0f,
                                              1.0f, b.edge, b.softness);
                            benchmark::DoNotOptimize(MP_SP_Brush[0]);
                        }});
    // Without edges the ray footprint is kept while the radius stays; here
    // the opacity changes at every move (the kept footprint is scaled).
    auto flip = std::make_shared<bool>(false);
    jobs.push_back({"rays R 510, no edges, new opacity each move", false, [image, flip] {
                        *flip = !*flip;
                        MP_UI_CalcSPBrush(1, kWidth / 2, kHeight / 2, kWidth, kHeight, image->data(), 1.0f,
                                          *flip ? 1.0f : 0.999f, 0.0f, 0.0f);
                        benchmark::DoNotOptimize(MP_SP_Brush[0]);
                    }});
    return jobs;
}

// A new radius at every move: every run casts the edge-free rays. A
// comparison of its own, so that it does not replace the footprint the
// jobs above keep.
std::vector<CompareJob> castJobs()
{
    auto image = std::make_shared<std::vector<std::uint16_t>>(photo24RGB48());
    std::vector<CompareJob> jobs;
    addPeer(jobs, image);
    auto flipSize = std::make_shared<bool>(false);
    jobs.push_back({"rays R 510 / 509, no edges, new radius each move", false, [image, flipSize] {
                        *flipSize = !*flipSize;
                        MP_UI_CalcSPBrush(1, kWidth / 2, kHeight / 2, kWidth, kHeight, image->data(),
                                          *flipSize ? 1.0f : 0.999f, 1.0f, 0.0f, 0.0f);
                        benchmark::DoNotOptimize(MP_SP_Brush[0]);
                    }});
    return jobs;
}

[[maybe_unused]] auto *const brush =
    registerComparison("selective painter brush, 1024 x 1024 window", brushJobs, std::size_t(kSide) * kSide);
[[maybe_unused]] auto *const cast =
    registerComparison("selective painter brush, rays cast anew, 1024 x 1024 window", castJobs,
                       std::size_t(kSide) * kSide);

} // namespace

BENCHMARK_MAIN();
