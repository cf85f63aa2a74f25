// Artefact reduction: the window pyramid, the level count, the first pass
// against a naive per-pixel reference (explicit clamps, no column table),
// the flatness-weighted dither, progress ranges and cancels in either pass,
// and a smaller render against the full size made small.
#include "EnhanceTestUtil.h"

#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/MadeSmaller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

using namespace enhancetest;

namespace {

const OpInfo kOp{"MP_calcPixelRemoveArtifacts", MP_calcPixelRemoveArtifacts, -1, 3, -1, false, {}};

MP_Params params(float korrektur, float streuung, float dither)
{
    MP_Params p = makeParams(kOp);
    p.p[0][0] = korrektur;
    p.p[1][0] = streuung;
    p.p[2][0] = dither;
    return p;
}

unsigned short trunc16(double v) { return (unsigned short)(v <= 0.0 ? 0 : (v >= 65535.0 ? 65535 : int(v))); }

// The operator written out pixel by pixel: every sample clamped on its own,
// window sizes grown until the next half-width passes 2^n or the width, then
// the flatness-weighted error diffusion (layer mode 0, opacity 100, no
// selection).
Buffer16 reference(const Buffer16 &in, int w, int h, float korrektur, float streuung, float dither)
{
    const float g = 1.0f + 8.0f * (1.0f - korrektur);
    const int n = int(1.0f + 8.0f * streuung);
    const float k3 = 1.0f / (3.0f * 65535.0f);
    std::vector<int> D;
    for (int d = 0, l = 0;; ++l) {
        D.push_back(d);
        if (d + (1 << l) > (1 << n) || d + (1 << l) >= w)
            break;
        d += 1 << l;
    }
    auto px = [&](int x, int y) {
        x = x < 0 ? 0 : (x >= w ? w - 1 : x);
        y = y < 0 ? 0 : (y >= h ? h - 1 : y);
        return &in[(std::size_t(y) * w + x) * 3];
    };
    Buffer16 effect(in.size());
    std::vector<unsigned short> flat(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned short *c = px(x, y);
            const float gc = float(c[0] + c[1] + c[2]) * k3;
            double t = 0, M[3] = {0, 0, 0}, Ew = 0;
            long count = 0;
            for (int l = 0; l < int(D.size()); ++l) {
                const int d = D[l];
                const int F = d <= 3 ? 1 : d <= 7 ? 2 : d <= 15 ? 4 : d <= 31 ? 8 : d <= 63 ? 16 : d <= 127 ? 32
                                                                                            : d <= 255 ? 64 : 128;
                long S[3] = {0, 0, 0}, H = 0;
                for (int dy = -d; dy <= d; dy += F, ++H)
                    for (int dx = -d; dx <= d; dx += F) {
                        const unsigned short *q = px(x + dx, y + dy);
                        for (int ch = 0; ch < 3; ++ch)
                            S[ch] += q[ch];
                        const float gd = float(q[0] + q[1] + q[2]) * k3 - gc;
                        t += double(gd * gd);
                    }
                count += H * H;
                const float El = powf(1.0f - float(l) / float(2 * n + 1), g);
                for (int ch = 0; ch < 3; ++ch)
                    M[ch] += double(S[ch]) * (double(El) / double(H * H));
                Ew += El;
            }
            t /= double(count);
            flat[std::size_t(y) * w + x] = trunc16((1.0 - t) * 65535.0);
            const double dd = std::sqrt(t) * 1.5;
            unsigned short *e = &effect[(std::size_t(y) * w + x) * 3];
            for (int ch = 0; ch < 3; ++ch)
                e[ch] = dd > 1.0 ? c[ch] : trunc16(double(c[ch]) * dd + (M[ch] / Ew) * (1.0 - dd));
        }
    // Error diffusion over the effect image.
    const float C = (1.0f - powf(dither, 0.001f)) * 65521.0f + 14.0f, invC = 1.0f / C, k = 1.0f / 65535.0f;
    Buffer16 out(in.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < 3; ++ch) {
                const std::size_t i = (std::size_t(y) * w + x) * 3 + ch;
                const float e = float(effect[i]) * k;
                const float qv = float(int(C * e)) * invC;
                const long E = long((e - qv) * 128.0f);
                auto share = [&](int nx, int ny, long weight) {
                    if (nx < 0 || nx >= w || ny >= h)
                        return;
                    const std::size_t j = (std::size_t(ny) * w + nx) * 3 + ch;
                    const long v = effect[j] + ((weight * flat[std::size_t(ny) * w + nx] * E) >> 11);
                    effect[j] = (unsigned short)(v > 65535 ? 65535 : v);
                };
                share(x + 1, y, 7);
                share(x - 1, y + 1, 3);
                share(x, y + 1, 5);
                share(x + 1, y + 1, 1);
                out[i] = qv >= 1.0f ? 65535 : (unsigned short)int(qv * 65535.0f);
            }
    return out;
}

struct ProgressLog {
    static std::vector<float> values;
    static int cancelAt; // message number (1-based) that raises a cancel request, 0: none
    static void sink(int, float v)
    {
        values.push_back(v);
        if (cancelAt > 0 && int(values.size()) == cancelAt)
            MP_UI_SetIsCalculatingCancelRequest(1);
    }
    ProgressLog(int cancel = 0)
    {
        values.clear();
        cancelAt = cancel;
        oldCat = mp_progress::_category;
        oldStart = mp_progress::_progressstart;
        oldDelta = mp_progress::_progressdelta;
        mp_progress::_category = 0;
        mp_progress::_progressstart = 0.0f;
        mp_progress::_progressdelta = 1.0f;
        MP_SetProgressSink(&ProgressLog::sink);
    }
    ~ProgressLog()
    {
        MP_SetProgressSink(nullptr);
        MP_UI_SetIsCalculatingCancelRequest(0);
        mp_progress::_category = oldCat;
        mp_progress::_progressstart = oldStart;
        mp_progress::_progressdelta = oldDelta;
    }
    int oldCat;
    float oldStart, oldDelta;
};
std::vector<float> ProgressLog::values;
int ProgressLog::cancelAt = 0;

} // namespace

TEST(Artefacts, WindowPyramidFollowsStreuungAndWidth)
{
    struct Case {
        int n, width;
        std::vector<int> half;
    };
    const Case cases[] = {
        {1, 100, {0, 1}},                                           // "Streuung" 0: pixel and 3 x 3
        {9, 2000, {0, 1, 3, 7, 15, 31, 63, 127, 255, 511}},         // "Streuung" 1: ten sizes
        {9, 300, {0, 1, 3, 7, 15, 31, 63, 127, 255}},               // narrower than the next half-width
        {3, 8, {0, 1, 3, 7}},
        {3, 7, {0, 1, 3}},
        {9, 1, {0}},
        {9, 2, {0, 1}},
        {0, 100, {0, 1}},  // n below 1 counts as 1
        {40, 5000, {0, 1, 3, 7, 15, 31, 63, 127, 255, 511}}, // n above 9 counts as 9
    };
    for (const Case &c : cases) {
        int half[MP_ARTEFACT_MAX_SIZES];
        const int count = MP_artefactSizes(c.n, c.width, half);
        EXPECT_EQ(std::vector<int>(half, half + count), c.half) << c.n << " " << c.width;
    }
    const int steps[][2] = {{0, 1}, {3, 1}, {7, 2}, {15, 4}, {31, 8}, {63, 16}, {127, 32}, {255, 64}, {511, 128}};
    for (const auto &s : steps)
        EXPECT_EQ(MP_artefactStep(s[0]), s[1]) << s[0];
}

TEST(Artefacts, SliderCountsAreClampedNanSafe)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(MP_artefactScaleCount(0.0f), 1);
    EXPECT_EQ(MP_artefactScaleCount(0.3f), 3);
    EXPECT_EQ(MP_artefactScaleCount(1.0f), 9);
    EXPECT_EQ(MP_artefactScaleCount(nan), 1);
    EXPECT_EQ(MP_artefactScaleCount(1e9f), 9);
    EXPECT_FLOAT_EQ(MP_artefactLevels(0.0f), 65535.0f);
    EXPECT_FLOAT_EQ(MP_artefactLevels(1.0f), 14.0f);
    EXPECT_FLOAT_EQ(MP_artefactLevels(nan), 65535.0f);
    EXPECT_FLOAT_EQ(MP_artefactLevels(-3.0f), 65535.0f);

    // NaN sliders run as their lowest values.
    const Buffer16 src = fixtures::gaussianNoiseRGB48(23, 17, 30000, 3000, 4);
    Buffer16 a(src.size()), b(src.size());
    ASSERT_EQ(run(kOp, params(nan, nan, nan), src, a, 23, 17), 0);
    ASSERT_EQ(run(kOp, params(0.0f, 0.0f, 0.0f), src, b, 23, 17), 0);
    EXPECT_EQ(a, b);
}

TEST(Artefacts, MatchesNaiveReferenceOnOddSizesAndThreadCounts)
{
    struct Case {
        int w, h;
        float korrektur, streuung, dither;
    };
    const Case cases[] = {
        {1, 1, 0.3f, 0.3f, 0.5f},   {1, 9, 0.3f, 1.0f, 0.5f},   {13, 1, 1.0f, 1.0f, 0.8f},
        {37, 29, 0.3f, 0.3f, 0.0f}, {37, 29, 1.0f, 0.0f, 1.0f}, {37, 29, 0.01f, 0.5f, 0.3f},
        {70, 5, 0.5f, 1.0f, 1.0f},  {9, 70, 0.5f, 1.0f, 0.6f},
    };
    for (const Case &c : cases) {
        const Buffer16 src = fixtures::gaussianNoiseRGB48(c.w, c.h, 32000, 2500, 17);
        const Buffer16 want = reference(src, c.w, c.h, c.korrektur, c.streuung, c.dither);
        for (int threads : {1, 8}) {
            Threads t(threads);
            Buffer16 dst(src.size());
            ASSERT_EQ(run(kOp, params(c.korrektur, c.streuung, c.dither), src, dst, c.w, c.h), 0);
            EXPECT_EQ(fixtures::maxAbsDiff(dst, want), 0)
                << c.w << "x" << c.h << " " << c.korrektur << "/" << c.streuung << "/" << c.dither << " t" << threads;
        }
    }
}

TEST(Artefacts, UniformImageKeepsItsColourWithoutDither)
{
    const Buffer16 flat = fixtures::flatRGB48(31, 19, 12345, 40000, 65535);
    Buffer16 dst(flat.size());
    ASSERT_EQ(run(kOp, params(0.3f, 1.0f, 0.0f), flat, dst, 31, 19), 0);
    EXPECT_LE(fixtures::maxAbsDiff(flat, dst), 1);
}

TEST(Artefacts, FullDitherCutsFlatAreasToFourteenLevelsAndKeepsTheMean)
{
    const int w = 64, h = 48;
    const Buffer16 flat = fixtures::flatRGB48(w, h, 30000, 30000, 30000);
    Buffer16 dst(flat.size());
    ASSERT_EQ(run(kOp, params(0.3f, 0.3f, 1.0f), flat, dst, w, h), 0);
    std::set<int> levels(dst.begin(), dst.end());
    EXPECT_GE(levels.size(), 2u); // the error really diffuses
    EXPECT_LE(levels.size(), 15u);
    double mean = 0;
    for (auto v : dst)
        mean += v;
    mean /= double(dst.size());
    EXPECT_NEAR(mean, 30000.0, 65535.0 / 14.0 / 2.0);
}

TEST(Artefacts, StrongEdgePixelIsKeptAndBordersRepeat)
{
    // A white dot on black: its grey differs from most samples by full
    // scale, so it stays; its neighbours are flat enough to be smoothed.
    const int w = 9, h = 7;
    Buffer16 img(std::size_t(w) * h * 3, 0);
    for (int ch = 0; ch < 3; ++ch)
        img[(3 * w + 4) * 3 + ch] = 65535;
    Buffer16 dst(img.size());
    ASSERT_EQ(run(kOp, params(1.0f, 0.0f, 0.0f), img, dst, w, h), 0);
    EXPECT_GE(dst[(3 * w + 4) * 3], 65534); // kept; the level conversion may take one unit
    EXPECT_GT(dst[(3 * w + 5) * 3], 0);
    EXPECT_EQ(dst[0], 0); // far from the dot nothing changes

    // A dot in the corner: the repeated border rows and columns count as
    // samples, so the corner's 3 x 3 window holds four white samples.
    Buffer16 corner(img.size(), 0);
    for (int ch = 0; ch < 3; ++ch)
        corner[ch] = 65535;
    ASSERT_EQ(run(kOp, params(1.0f, 0.0f, 0.0f), corner, dst, w, h), 0);
    EXPECT_EQ(fixtures::maxAbsDiff(dst, reference(corner, w, h, 1.0f, 0.0f, 0.0f)), 0);
    // t = 5/10 (one dot sample at size 0 is the centre itself): d > 1 keeps it.
    EXPECT_GE(dst[0], 65534);
}

TEST(Artefacts, OpacityZeroReturnsTheInput)
{
    const Buffer16 src = fixtures::gaussianNoiseRGB48(21, 13, 30000, 4000, 2);
    MP_Params p = params(0.3f, 0.3f, 1.0f);
    p.p[3][1] = 0.0f;
    Buffer16 dst(src.size());
    ASSERT_EQ(run(kOp, p, src, dst, 21, 13), 0);
    EXPECT_LE(fixtures::maxAbsDiff(src, dst), 1);
}

TEST(Artefacts, ProgressCoversFirstPassThenScan)
{
    Threads t(1);
    const int w = 16, h = 200; // three chunks
    const Buffer16 src = fixtures::noiseRGB48(w, h, 8);
    Buffer16 dst(src.size());
    ProgressLog log;
    ASSERT_EQ(run(kOp, params(0.3f, 0.3f, 0.5f), src, dst, w, h), 0);
    ASSERT_EQ(log.values.size(), 4u); // three chunks, then the scan's row 0
    EXPECT_LT(log.values[0], 0.7f);
    EXPECT_NEAR(log.values[2], 0.7f, 1e-6);
    EXPECT_NEAR(log.values[3], 0.7f, 1e-6);
    EXPECT_NEAR(mp_progress::_progressdelta, 1.0f, 0.0f); // the span is restored after the first pass
}

TEST(Artefacts, CancelInEitherPassLeavesDestinationUntouched)
{
    Threads t(1);
    const int w = 16, h = 200;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 9);
    for (int at : {1, 4}) { // after the first chunk; in the scan after row 0
        {
            ProgressLog log(at);
            Buffer16 dst(src.size(), 999);
            EXPECT_EQ(run(kOp, params(0.3f, 0.3f, 0.5f), src, dst, w, h), -3) << at;
            EXPECT_EQ(dst, Buffer16(src.size(), 999)) << at;
        }
        {
            ProgressLog log(at);
            Buffer16 img = src;
            EXPECT_EQ(runInPlace(kOp, params(0.3f, 0.3f, 0.5f), img, w, h), -3) << at;
            EXPECT_EQ(img, src) << at;
        }
    }
}

// A render at a preview's and a card's scale on soft ramps of near-white
// light above and mid-grey below (no detail a render lacks, so the full
// size made small is what it can reach) with the package preset's values:
// its smoothing and dither show the full size's made small, in mean and in
// the share of white. The full size's fine speckle near white averages,
// made small, to white; the render's own pixels dithered singly were each
// one of the speckle's levels, most below white; and its windows in its
// own pixels smoothed over up to ten times the part of the picture the
// full size smooths over. What is left: the speckle of a render pixel's
// few points against the full size's many, and the samples of the
// windows placed to the nearest render pixel.
TEST(Artefacts, SmallerRenderShowsTheFullSizeMadeSmall)
{
    const int W = 960, H = 640;
    Buffer16 src(std::size_t(W) * H * 3);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < 3; ++c)
                src[3 * (std::size_t(y) * W + std::size_t(x)) + std::size_t(c)] =
                    (unsigned short)(y < H / 2 ? 63000 + (x * 2535) / W : 20000 + (x * 20000) / W + c * 3000);
    Buffer16 full(src.size());
    ASSERT_EQ(run(kOp, params(1.0f, 1.0f, 0.5f), src, full, W, H), 0);
    for (const float s : {0.4f, 0.1f}) {
        SCOPED_TRACE(testing::Message() << "scale " << s);
        const int w = int(float(W) * s + 0.5f), h = int(float(H) * s + 0.5f);
        const Buffer16 want = fixtures::madeSmaller(full, W, H, w, h);
        MP_Params p = params(1.0f, 1.0f, 0.5f);
        p.previewscalingfactor = s;
        Buffer16 got(want.size());
        ASSERT_EQ(run(kOp, p, fixtures::madeSmaller(src, W, H, w, h), got, w, h), 0);
        EXPECT_LT(fixtures::meanLevels(got, want), 0.6);
        EXPECT_NEAR(lookmeasure::whiteShare(lookmeasure::rgb(got)), lookmeasure::whiteShare(lookmeasure::rgb(want)),
                    0.005);
    }
}
