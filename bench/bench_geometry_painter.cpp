// The geometry painter's work per change at the view size the painter
// meets on a common screen (1536 x 864): the result picture of 24
// megapixels sampled into the view with the weights of 32 geometries laid
// over it, beside OpenCV's resize of the same picture into the same fitted
// area followed by the copies into 32-bit view pixels; and the same preview
// without geometries (the display mode "none"). Each beside a copy of the
// same buffer on the same pool threads.
#include "core/views/MP_geometryview.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_geometry.h"
#include "bench/BenchCommon.h"
#include "bench/BenchPhoto.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace mpbench;

constexpr int kViewW = 1536, kViewH = 864;
constexpr std::size_t kViewPixels = std::size_t(kViewW) * kViewH;

#ifdef MP_BENCH_OPENCV
[[maybe_unused]] const bool openCvThreads = addPeerThreadSetter([](int n) { cv::setNumThreads(n); });
#endif

// 32 geometries over the picture, alternately positive and negative, with
// shapes, edges and strengths over their ranges.
struct SGeometries {
    float v[256];
    SGeometries()
    {
        std::uint32_t s = 7;
        auto next = [&s] {
            s = s * 1664525u + 1013904223u;
            return float(s >> 8) / float(1u << 24);
        };
        for (int i = 0; i < 32; ++i) {
            float *g = v + 8 * i;
            g[0] = i % 3 == 2 ? 2.0f : 1.0f;
            g[1] = 0.05f + 0.2f * next();
            g[2] = 0.05f + 0.2f * next();
            g[3] = next();
            g[4] = next();
            g[5] = 0.5f + 0.5f * next();
            g[6] = next();
            g[7] = next();
        }
    }
};

struct SViewBuffers {
    std::shared_ptr<const std::vector<std::uint16_t>> full;
    std::vector<std::uint32_t> view = std::vector<std::uint32_t>(kViewPixels);
    SGeometries geometries;
};

[[maybe_unused]] auto *const preview = registerComparison(
    "geometry preview 1536x864 from 24 MP, 32 geometries",
    [] {
        bool isPhoto = false;
        auto b = std::make_shared<SViewBuffers>();
        b->full = std::make_shared<const std::vector<std::uint16_t>>(photo24RGB48(&isPhoto));
        std::vector<CompareJob> jobs;
#ifdef MP_BENCH_OPENCV
        // The area the preview fits the picture into, and its letterbox.
        float l = 0, t = 0, r = 1, btm = 1;
        MP_UI_previewGeometryViewCalcValues(kViewW, kViewH, kWidth, kHeight, &l, &t, &r, &btm);
        const cv::Rect area(int(l * kViewW), int(t * kViewH), int((r - l) * kViewW), int((btm - t) * kViewH));
        auto scaled = std::make_shared<cv::Mat>();
        auto eight = std::make_shared<cv::Mat>();
        jobs.push_back({"OpenCV resize + copies", true, [b, area, scaled, eight] {
                            const cv::Mat src(kHeight, kWidth, CV_16UC3, const_cast<std::uint16_t *>(b->full->data()));
                            cv::resize(src, *scaled, area.size(), 0, 0, cv::INTER_LINEAR);
                            scaled->convertTo(*eight, CV_8UC3, 1.0 / 256.0);
                            cv::Mat view(kViewH, kViewW, CV_8UC4, b->view.data());
                            view.setTo(cv::Scalar(40, 40, 40, 255));
                            cv::Mat inside = view(area);
                            cv::cvtColor(*eight, inside, cv::COLOR_RGB2BGRA);
                            benchmark::DoNotOptimize(b->view.data());
                        }});
#endif
        jobs.push_back({"preview, 32 geometries", false, [b] {
                            MP_UI_previewGeometryViewGeometries(kViewW, kViewH, b->view.data(), kWidth, kHeight,
                                                                b->full->data(), 0.5f, b->geometries.v, 256);
                            benchmark::DoNotOptimize(b->view.data());
                        }});
        // The part of the first job that turns the geometries into tables.
        jobs.push_back({"preparation of the geometries", false, [b] {
                            MP_Params p;
                            std::memset(static_cast<void *>(&p), 0, sizeof(p));
                            std::copy(b->geometries.v, b->geometries.v + 256, p.p[0]);
                            MP_calcPrepareGeometry(kViewW * 27 / 32, kViewH, 0, &p);
                            benchmark::DoNotOptimize(p.geometry_needed);
                        }});
        jobs.push_back({"preview, no geometries", false, [b] {
                            MP_UI_previewGeometryViewGeometries(kViewW, kViewH, b->view.data(), kWidth, kHeight,
                                                                b->full->data(), 0.5f, nullptr, 0);
                            benchmark::DoNotOptimize(b->view.data());
                        }});
        return jobs;
    },
    kPixels);

} // namespace

BENCHMARK_MAIN();
