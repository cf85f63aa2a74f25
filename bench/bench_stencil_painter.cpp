// The stencil painter's work per change at the preview size the painter
// meets on a common screen (1536 x 864, reduced from 24 megapixels): a copy
// of the image, 200 stencils copied onto it and the conversion to display
// pixels, beside OpenCV's resize of the same picture followed by the same
// copies; and one best-match search beside cv::matchTemplate over the same
// area. Each beside a copy of the same buffer on the same pool threads.
#include "core/paint/MP_paint_services.h"
#include "core/paint/MP_stencil.h"
#include "core/pixels/MP_display.h"
#include "core/pixels/MP_zoom.h"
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

constexpr int kPreviewW = 1536, kPreviewH = 864;
constexpr std::size_t kPreviewPixels = std::size_t(kPreviewW) * kPreviewH;

#ifdef MP_BENCH_OPENCV
[[maybe_unused]] const bool openCvThreads = addPeerThreadSetter([](int n) { cv::setNumThreads(n); });
#endif

// 200 stencils spread over the picture, radii over the whole range, sources
// beside their destinations (as the search places them).
struct SStencils {
    float dx[200], dy[200], sx[200], sy[200], r[200];
    SStencils()
    {
        std::uint32_t s = 99;
        auto next = [&s] {
            s = s * 1664525u + 1013904223u;
            return float(s >> 8) / float(1u << 24);
        };
        for (int i = 0; i < 200; ++i) {
            r[i] = 0.009f + 0.041f * next();
            dx[i] = 0.06f + 0.88f * next();
            dy[i] = 0.06f + 0.88f * next();
            sx[i] = dx[i] + (next() < 0.5f ? -0.05f : 0.05f);
            sy[i] = dy[i];
        }
    }
};

struct SPreviewBuffers {
    std::shared_ptr<const std::vector<std::uint16_t>> full;
    std::vector<std::uint16_t> preview = std::vector<std::uint16_t>(kPreviewPixels * 3);
    std::vector<std::uint16_t> work = std::vector<std::uint16_t>(kPreviewPixels * 3);
    std::vector<std::uint32_t> display = std::vector<std::uint32_t>(kPreviewPixels);
    SStencils stencils;

    // What the painter does per change: copy, stencils from the unchanged
    // preview, display pixels.
    void render()
    {
        std::memcpy(work.data(), preview.data(), work.size() * sizeof(std::uint16_t));
        const SStencils &s = stencils;
        MP_UI_StencilCopyAll(200, s.dx, s.dy, s.r, s.sx, s.sy, kPreviewW, kPreviewH, work.data(), preview.data());
        MP_UI_ConvertRGB48toARGB8888(kPreviewW, kPreviewH, work.data(), display.data());
        benchmark::DoNotOptimize(display.data());
    }
};

[[maybe_unused]] auto *const preview = registerComparison(
    "stencil preview 1536x864, 200 stencils",
    [] {
        bool isPhoto = false;
        auto b = std::make_shared<SPreviewBuffers>();
        b->full = std::make_shared<const std::vector<std::uint16_t>>(photo24RGB48(&isPhoto));
        MP_MT_zoomPreviewPicture(b->full->data(), b->preview.data(), kPreviewW, kPreviewH, kPreviewW, kWidth, kHeight,
                                 0, 0, kWidth, kHeight);
        std::vector<CompareJob> jobs;
#ifdef MP_BENCH_OPENCV
        jobs.push_back({"OpenCV resize + copies", true, [b] {
                            const cv::Mat src(kHeight, kWidth, CV_16UC3, const_cast<std::uint16_t *>(b->full->data()));
                            cv::Mat dst(kPreviewH, kPreviewW, CV_16UC3, b->preview.data());
                            cv::resize(src, dst, dst.size(), 0, 0, cv::INTER_AREA);
                            b->render();
                        }});
#endif
        jobs.push_back({"reduce + copies", false, [b] {
                            MP_MT_zoomPreviewPicture(b->full->data(), b->preview.data(), kPreviewW, kPreviewH,
                                                     kPreviewW, kWidth, kHeight, 0, 0, kWidth, kHeight);
                            b->render();
                        }});
        jobs.push_back({"copies only (per change)", false, [b] { b->render(); }});
        return jobs;
    },
    kPixels);

// One search for a dust spot of 0.8 % of the shorter side (a 65-pixel
// disc) over the whole picture at full size; the peer slides a template of
// the same disc's bounding square over the same picture (8-bit grey, as
// matchTemplate takes it; the conversion is outside the timing).
[[maybe_unused]] auto *const search = registerComparison("stencil best match vs matchTemplate", [] {
    MP_StencilSetupTables();
    MP_StencilSetQualityMode(1);
    bool isPhoto = false;
    auto img = std::make_shared<const std::vector<std::uint16_t>>(photo24RGB48(&isPhoto));
    std::vector<CompareJob> jobs;
#ifdef MP_BENCH_OPENCV
    auto grey = std::make_shared<cv::Mat>();
    {
        const cv::Mat src(kHeight, kWidth, CV_16UC3, const_cast<std::uint16_t *>(img->data()));
        cv::Mat rgb8;
        src.convertTo(rgb8, CV_8UC3, 1.0 / 257.0);
        cv::cvtColor(rgb8, *grey, cv::COLOR_RGB2GRAY);
    }
    const int R = int(0.008f * kHeight);
    auto templ = std::make_shared<cv::Mat>((*grey)(cv::Rect(int(0.52f * kWidth) - R, int(0.41f * kHeight) - R,
                                                            2 * R + 1, 2 * R + 1)).clone());
    jobs.push_back({"cv::matchTemplate SQDIFF", true, [grey, templ] {
                        cv::Mat result;
                        cv::matchTemplate(*grey, *templ, result, cv::TM_SQDIFF);
                        double minV = 0;
                        cv::Point at;
                        cv::minMaxLoc(result, &minV, nullptr, &at, nullptr);
                        benchmark::DoNotOptimize(at);
                    }});
#endif
    jobs.push_back({std::string("best match") + (isPhoto ? " photo" : " noise"), false, [img] {
                        static const float xs[] = {0.52f}, ys[] = {0.41f}, rs[] = {0.008f};
                        float bx = 0, by = 0;
                        MP_MT_StencilFindBestMatch(1, 0, xs, ys, rs, kWidth, kHeight, 1.0f, img->data(), &bx, &by);
                        benchmark::DoNotOptimize(bx);
                    }});
    return jobs;
});

} // namespace

BENCHMARK_MAIN();
