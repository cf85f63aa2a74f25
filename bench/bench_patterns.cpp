// The pattern looks on a 24-megapixel RGB48 buffer (a textured picture),
// beside a copy of the same buffer on the same pool (the floor), on 8
// threads: the ornament beside OpenCV's circle for as many dots, the photo
// mosaics beside the same block search by norm(NORM_L1) with an early
// out, the kaleidoscope beside k - 1 remaps each followed by a max. The
// OpenCV runs take the 16-bit picture.
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/effects/MP_effects.h"
#include "core/operators/effects/MP_mosaic.h"
#include "core/operators/effects/MP_ornament.h"
#include "bench/BenchCommon.h"
#include "resources/generate/TextureShapes.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace mpbench;

[[maybe_unused]] auto *const copyFloor = registerPoolCopyFloor(kPixels);

const std::vector<std::uint16_t> &picture()
{
    static const std::vector<std::uint16_t> pic = makeTexture(kWidth, kHeight);
    return pic;
}

void runLook(benchmark::State &state, MP_KernelFunction fn, const MP_Params &p)
{
    CoreThreads threads(int(state.range(0)));
    std::vector<std::uint16_t> src = picture(), dst(kPixels * 3);
    for (auto _ : state) {
        MP_Params q = p;
        if (fn(kWidth, kHeight, src.data(), dst.data(), 6, 6, &q) != 0)
            state.SkipWithError("the look failed");
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, kPixels);
}

// The defaults of the operator pages.
MP_Params ornament()
{
    MP_Params p = baseParams();
    const float rows[7] = {0.5f, 0.4f, 0.35f, 0.75f, 0.5f, 0.5f, 0.5f};
    for (int r = 0; r < 7; ++r)
        p.p[r][0] = rows[r];
    p.p[7][2] = p.p[7][3] = p.p[7][4] = 1.0f;
    p.p[8][1] = 100.0f;
    return p;
}
MP_Params mosaic(bool theme)
{
    MP_Params p = baseParams();
    if (theme)
        p.p[0][0] = 0.0f, p.p[1][0] = 0.75f;
    else
        p.p[0][0] = 0.75f, p.p[1][0] = 0.56f;
    p.p[2][0] = 0.5f;
    p.p[3][1] = 100.0f;
    return p;
}
MP_Params kaleido()
{
    MP_Params p = baseParams();
    p.p[0][0] = 0.25f, p.p[1][0] = 0.5f, p.p[2][0] = 0.0f, p.p[3][0] = 0.5f;
    p.p[4][0] = p.p[4][1] = 0.5f;
    p.p[5][1] = 100.0f;
    return p;
}

void themeSheet()
{
    static bool made = false;
    if (made)
        return;
    made = true;
    const std::vector<std::uint16_t> sheet = textures::DrawThemeSheet(540, 384, 384);
    MP_UI_AllocTextureData(540, 384, 384, 6, 0);
    std::memcpy(MP_UI_GetTexturePointer(540), sheet.data(), sheet.size() * 2);
}

void BM_Ornament(benchmark::State &state) { runLook(state, MP_calcPixelOrnament, ornament()); }
BENCHMARK(BM_Ornament)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

void BM_ThemeMosaik(benchmark::State &state)
{
    themeSheet();
    runLook(state, MP_calcPixelThemeMosaik, mosaic(true));
}
BENCHMARK(BM_ThemeMosaik)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);

void BM_FotoMosaik(benchmark::State &state) { runLook(state, MP_calcPixelFotoMosaik, mosaic(false)); }
BENCHMARK(BM_FotoMosaik)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);

void BM_Kaleidoskop(benchmark::State &state) { runLook(state, MP_calcPixelKaleidoskop, kaleido()); }
BENCHMARK(BM_Kaleidoskop)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

#ifdef MP_BENCH_OPENCV
const cv::Mat &picture16()
{
    static const cv::Mat m = [] {
        cv::Mat out(kHeight, kWidth, CV_16UC3);
        std::memcpy(out.data, picture().data(), kPixels * 6);
        return out;
    }();
    return m;
}

template <class F> void runOpenCV(benchmark::State &state, F &&f)
{
    const int saved = cv::getNumThreads();
    cv::setNumThreads(int(state.range(0)));
    const cv::Mat &src = picture16();
    for (auto _ : state)
        f(src);
    cv::setNumThreads(saved);
    setMegapixels(state, kPixels);
}

// As many filled anti-aliased circles as the ornament stamps dots at its
// defaults (int(R) rays x N steps, most of them skipped as they move by
// less than half a pixel: one dot per pixel of path, estimated from the
// path length), at the middle radius, each eightfold.
void BM_OpenCVCircles(benchmark::State &state)
{
    const OrnamentDerived d = MP_ornamentDerived(0.5f, 0.35f, 0.5f, 0.75f);
    const int dots = int(d.rays) * 8 * 400;
    const int radius = int(1.0f + 49.0f * 0.4f);
    runOpenCV(state, [&](const cv::Mat &src) {
        cv::Mat out = src.clone();
        for (int i = 0; i < dots; ++i) {
            const int x = (i * 7919) % kWidth, y = (i * 104729) % kHeight;
            cv::circle(out, cv::Point(x, y), radius, cv::Scalar(65535, 65535, 65535), cv::FILLED, cv::LINE_AA);
        }
        benchmark::DoNotOptimize(out.data);
    });
}
BENCHMARK(BM_OpenCVCircles)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

// The photo mosaic's search by norm(NORM_L1) with an early out: every cell
// of the default cell size against the 20 n^2 blocks (here cut from the
// picture itself, without gammas).
void BM_OpenCVMosaicSearch(benchmark::State &state)
{
    const MosaicDerived d = MP_mosaicDerived(false, kWidth, kHeight, 0.75f, 0.56f, 0.0f);
    runOpenCV(state, [&](const cv::Mat &src) {
        std::vector<cv::Mat> blocks;
        for (int b = 0; b < d.blocks; ++b) {
            const int x = (b * 977) % (kWidth - d.g), y = (b * 613) % (kHeight - d.m);
            blocks.push_back(src(cv::Rect(x, y, d.g, d.m)));
        }
        const int rows = kHeight / d.m;
        cv::parallel_for_(cv::Range(0, rows), [&](const cv::Range &r) {
            for (int cy = r.start; cy < r.end; ++cy)
                for (int cx = 0; cx + d.g <= kWidth; cx += d.g) {
                    const cv::Mat cell = src(cv::Rect(cx, cy * d.m, d.g, d.m));
                    double best = 1e300;
                    for (const cv::Mat &b : blocks) {
                        const double n = cv::norm(cell, b, cv::NORM_L1);
                        if (n < best)
                            best = n;
                    }
                    benchmark::DoNotOptimize(best);
                }
        });
    });
}
BENCHMARK(BM_OpenCVMosaicSearch)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);

// k - 1 remaps (bilinear, wrapped), each followed by a channel max: the
// kaleidoscope's passes at its default 6 corners.
void BM_OpenCVRemapMax(benchmark::State &state)
{
    const int k = 6;
    static cv::Mat mapX, mapY;
    if (mapX.empty()) {
        mapX.create(kHeight, kWidth, CV_32FC1), mapY.create(kHeight, kWidth, CV_32FC1);
        const float cx = kWidth * 0.5f, cy = kHeight * 0.5f, a = -2.0f * float(M_PI) / k;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const float dx = x - cx, dy = y - cy;
                mapX.at<float>(y, x) = cx + dx * std::cos(a) - dy * std::sin(a);
                mapY.at<float>(y, x) = cy + dx * std::sin(a) + dy * std::cos(a);
            }
    }
    runOpenCV(state, [&](const cv::Mat &src) {
        cv::Mat cur = src.clone(), turned;
        for (int j = 0; j < k - 1; ++j) {
            cv::remap(cur, turned, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_WRAP);
            cv::max(cur, turned, cur);
        }
        benchmark::DoNotOptimize(cur.data);
    });
}
BENCHMARK(BM_OpenCVRemapMax)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
#endif

} // namespace

BENCHMARK_MAIN();
