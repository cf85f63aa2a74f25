// The pattern looks on a 24-megapixel RGB48 buffer (a textured picture),
// beside a copy of the same buffer on the same pool (the floor), on 8
// threads: the ornament beside OpenCV's circle for as many dots, the photo
// mosaics beside the same block search by norm(NORM_L1) with an early
// out, the kaleidoscope beside k - 1 remaps each followed by a max, the
// motifs and flags beside a resize of their picture and a multiply,
// Bubble-Tea beside an area resize to its cells and a circle a cell (both
// drawing on one thread), the
// cubes and bubbles alone, and aging beside its five steps run alone. The
// OpenCV runs take the 16-bit picture.
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/effects/MP_effects.h"
#include "core/operators/effects/MP_mosaic.h"
#include "core/operators/effects/MP_ornament.h"
#include "core/operators/effects/MP_aging.h"
#include "core/operators/effects/MP_bubbles.h"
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

// ---- Motifs, flags, cubes, bubbles, aging at their page defaults -------------------
void drawnTextures()
{
    static bool made = false;
    if (made)
        return;
    made = true;
    auto load = [](int slot, int w, int h, const std::vector<std::uint16_t> &px, bool eightBit) {
        MP_UI_AllocTextureData(slot, w, h, eightBit ? 3 : 6, 0);
        if (eightBit) {
            auto *t = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(slot));
            for (std::size_t i = 0; i < px.size(); ++i)
                t[i] = std::uint8_t(px[i] >> 8);
        } else {
            std::memcpy(MP_UI_GetTexturePointer(slot), px.data(), px.size() * 2);
        }
    };
    load(360, 1024, 768, textures::DrawFlag(360, 1024, 768), true);
    load(420, 1024, 768, textures::DrawMotif(420, 1024, 768), true);
    load(3, 512, 512, textures::DrawCubeSheet(3, 512, 512), false);
    for (int slot = 40; slot <= 45; ++slot)
        load(slot, 128, 128, textures::DrawBubble(slot, 128, 128), false);
}

MP_Params overlay()
{
    MP_Params p = baseParams();
    p.p[0][0] = 0.0f, p.p[1][0] = 0.25f, p.p[2][1] = 100.0f;
    return p;
}
MP_Params cubes()
{
    MP_Params p = baseParams();
    p.p[0][0] = 0.43f, p.p[1][0] = 0.0f, p.p[2][0] = 0.125f;
    for (int i = 0; i < 6; ++i)
        p.p[3][2 * i] = 0.2f * float(i), p.p[3][2 * i + 1] = 1.0f;
    p.p[4][1] = 100.0f;
    return p;
}
MP_Params bubbleOverlay(bool soap)
{
    MP_Params p = baseParams();
    p.p[0][0] = 0.495f, p.p[1][0] = soap ? 0.8f : 0.495f, p.p[2][0] = soap ? 0.5f : 0.3f;
    p.p[3][0] = soap ? 0.85f : 0.1f, p.p[4][0] = p.p[4][1] = 0.5f;
    p.p[5][1] = 100.0f;
    return p;
}
MP_Params bubbleTea()
{
    MP_Params p = baseParams();
    p.p[0][0] = 0.25f, p.p[1][0] = 0.5f, p.p[2][0] = 0.65f, p.p[2][1] = 0.35f;
    p.p[3][1] = 100.0f;
    return p;
}
MP_Params aging()
{
    MP_Params p = baseParams();
    p.p[0][0] = 0.5f, p.p[1][0] = 0.5f, p.p[2][2] = 0.7f, p.p[2][3] = 0.5f, p.p[2][4] = 0.2f;
    p.p[3][1] = 100.0f;
    return p;
}

void BM_Flags(benchmark::State &state)
{
    drawnTextures();
    runLook(state, MP_calcPixelFlags, overlay());
}
BENCHMARK(BM_Flags)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(5);

void BM_Motiv(benchmark::State &state)
{
    drawnTextures();
    runLook(state, MP_calcPixelMotiv, overlay());
}
BENCHMARK(BM_Motiv)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(5);

void BM_Cubify(benchmark::State &state)
{
    drawnTextures();
    runLook(state, MP_calcPixelCubify, cubes());
}
BENCHMARK(BM_Cubify)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

void BM_SoapBubbles(benchmark::State &state)
{
    drawnTextures();
    runLook(state, MP_calcPixelSoapBubbles, bubbleOverlay(true));
}
BENCHMARK(BM_SoapBubbles)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

void BM_AirBubbles(benchmark::State &state)
{
    drawnTextures();
    runLook(state, MP_calcPixelAirBubbles, bubbleOverlay(false));
}
BENCHMARK(BM_AirBubbles)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

void BM_BubbleTea(benchmark::State &state) { runLook(state, MP_calcPixelBubble, bubbleTea()); }
BENCHMARK(BM_BubbleTea)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

// The preview of a 6000-pixel-wide photograph (1024 x 683, scale 1024 /
// 6000), where the cubes and the spheres are laid out in full-size pixels
// on a finer lattice and averaged, and the mosaics' cells are the full
// size's, beside the same picture drawn by the full size's rules (scale
// 1): what a slider move on the preview costs.
void runPreview(benchmark::State &state, MP_KernelFunction fn, MP_Params p)
{
    constexpr int w = 1024, h = 683;
    CoreThreads threads(8);
    static const std::vector<std::uint16_t> src = makeTexture(w, h);
    std::vector<std::uint16_t> dst(std::size_t(w) * h * 3);
    p.previewscalingfactor = state.range(0) ? 1024.0f / 6000.0f : 1.0f;
    for (auto _ : state) {
        MP_Params q = p;
        if (fn(w, h, const_cast<std::uint16_t *>(src.data()), dst.data(), 6, 6, &q) != 0)
            state.SkipWithError("the look failed");
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, std::size_t(w) * h);
}
void BM_CubifyPreview(benchmark::State &state)
{
    drawnTextures();
    runPreview(state, MP_calcPixelCubify, cubes());
}
BENCHMARK(BM_CubifyPreview)->ArgName("preview")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
void BM_BubbleTeaPreview(benchmark::State &state)
{
    drawnTextures();
    runPreview(state, MP_calcPixelBubble, bubbleTea());
}
BENCHMARK(BM_BubbleTeaPreview)->ArgName("preview")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
void BM_ThemeMosaikPreview(benchmark::State &state)
{
    themeSheet();
    runPreview(state, MP_calcPixelThemeMosaik, mosaic(true));
}
BENCHMARK(BM_ThemeMosaikPreview)->ArgName("preview")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
void BM_FotoMosaikPreview(benchmark::State &state) { runPreview(state, MP_calcPixelFotoMosaik, mosaic(false)); }
BENCHMARK(BM_FotoMosaikPreview)->ArgName("preview")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_Aging(benchmark::State &state) { runLook(state, MP_calcPixelAging, aging()); }
BENCHMARK(BM_Aging)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

// The five steps of aging alone, on one work image, with the records the
// look writes: the figure aging is held against.
void BM_AgingStepsAlone(benchmark::State &state)
{
    CoreThreads threads(int(state.range(0)));
    std::vector<std::uint16_t> src = picture(), work(kPixels * 3);
    const float colour[3] = {0.7f, 0.5f, 0.2f};
    for (auto _ : state) {
        MP_Params p = aging();
        for (int s = 0; s < 5; ++s) {
            MP_agingStepRecord(s, 0.5f, 0.5f, colour, p);
            if (MP_agingStepKernel(s)(kWidth, kHeight, s == 0 ? src.data() : work.data(), work.data(), 6, 6, &p) != 0)
                state.SkipWithError("a step failed");
        }
        benchmark::DoNotOptimize(work.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_AgingStepsAlone)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

#ifdef MP_BENCH_OPENCV
// The motif picture (8-bit, 1024 x 768) resized to the photograph
// (bilinear), widened to 16 bits and multiplied in: the work of a motif
// at full intensity.
void BM_OpenCVResizeMultiply(benchmark::State &state)
{
    drawnTextures();
    const cv::Mat motif(768, 1024, CV_8UC3, MP_UI_GetTexturePointer(420));
    runOpenCV(state, [&](const cv::Mat &src) {
        cv::Mat big, big16, out;
        cv::resize(motif, big, cv::Size(kWidth, kHeight), 0, 0, cv::INTER_LINEAR);
        big.convertTo(big16, CV_16UC3, 257.0);
        cv::multiply(src, big16, out, 1.0 / 65535.0);
        benchmark::DoNotOptimize(out.data);
    });
}
BENCHMARK(BM_OpenCVResizeMultiply)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(5);

// Bubble-Tea's cells by an area resize (one mean a cell of its default
// size) and one filled circle a cell of the sphere's radius in that mean.
void BM_OpenCVAreaResizeCircles(benchmark::State &state)
{
    const BubbleTeaDerived d = MP_bubbleTeaDerived(kWidth, kHeight, 0.25f, 0.5f, 0.65f, 0.35f);
    runOpenCV(state, [&](const cv::Mat &src) {
        cv::Mat means;
        const int cw = (kWidth + d.t - 1) / d.t, ch = (kHeight + d.t - 1) / d.t;
        cv::resize(src, means, cv::Size(cw, ch), 0, 0, cv::INTER_AREA);
        cv::Mat out(kHeight, kWidth, CV_16UC3, cv::Scalar(0, 0, 0));
        // One thread draws, as Bubble-Tea paints its spheres on the calling
        // thread.
        for (int cy = 0; cy < ch; ++cy)
            for (int cx = 0; cx < cw; ++cx) {
                const cv::Vec3w m = means.at<cv::Vec3w>(cy, cx);
                const float rho = (float(m[0] + m[1] + m[2]) / 65535.0f + 0.5f) * 0.3333f * d.g;
                cv::circle(out, cv::Point(cx * d.t + d.t / 2, cy * d.t + d.t / 2), int(rho),
                           cv::Scalar(m[0], m[1], m[2]), cv::FILLED);
            }
        benchmark::DoNotOptimize(out.data);
    });
}
BENCHMARK(BM_OpenCVAreaResizeCircles)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
#endif

} // namespace

BENCHMARK_MAIN();
