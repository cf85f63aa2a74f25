/*
 * Checks the luminance sharpening and denoising kernels whose effect is steered by a detail mask.
 * The blend step is first run alone on single pixels with known results. Whole runs then show
 * where the mask lets the change through, what inverting and displaying it do, and how bad
 * parameters, a memory limit and a cancel request are handled. Most pictures have a faint and a
 * strong half, so that the mask has something to tell apart. The last test counts how often a run
 * looks for a cancel request, through an observer that is global and has to be taken out again.
 */
#include "core/operators/sharpen/MP_nlm.h"
#include "core/operators/sharpen/MP_nlm_core.h"

#include "nlm_testutil.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>

using namespace nlmtest;
using fixtures::Buffer16;

namespace {

// Strength, quality, details, mask blur, luminance add, invert, show;
// tone spline row 7, layer row 8.
MP_Params maskParams(float strength, float invert, float show = 0.0f, float blur = 0.1f)
{
    MP_Params p = makeParams(strength, 0.223f, 1.0f, 7, 8);
    p.p[2][0] = 0.5f;
    p.p[3][0] = blur;
    p.p[4][0] = 0.5f;
    p.p[5][0] = invert;
    p.p[6][0] = show;
    return p;
}

// Left half a faint texture, right half a strong one.
Buffer16 halfTextured(int w, int h)
{
    // Both noise pictures have the same mean, so the halves differ in texture and not in
    // brightness. For odd widths the middle column belongs to the strong half.
    Buffer16 faint = fixtures::gaussianNoiseRGB48(w, h, 30000, 300, 3);
    const Buffer16 strong = fixtures::gaussianNoiseRGB48(w, h, 30000, 9000, 4);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                faint[(std::size_t(y) * w + x) * 3 + c] = strong[(std::size_t(y) * w + x) * 3 + c];
    return faint;
}

// Mean absolute difference per sample over the columns x0 up to but not including x1, all three
// channels together. The range must not be empty, as the sum is divided by the number of samples.
double meanChange(const Buffer16 &a, const Buffer16 &b, int w, int x0, int x1, int h)
{
    double s = 0;
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c, ++n)
                s += std::abs(int(a[(std::size_t(y) * w + x) * 3 + c]) - int(b[(std::size_t(y) * w + x) * 3 + c]));
    return s / n;
}

} // namespace

TEST(NlmMasked, BlendTable)
{
    // The expected values repeat the integer steps of the blend, where a factor of 1.0 counts as
    // 256. A full mask gives (256 * 65535) >> 10 = 16383, just under 16384, so a change of 2000
    // becomes 1999 and the first case ends at 2999, not 3000. In the last case the half mask gives
    // 8192 and the change of -10000 becomes exactly -5000.
    struct Case {
        std::uint16_t src, nlm, mask;
        float f;
        int expected;
    } cases[] = {
        {1000, 3000, 65535, 1.0f, 1000 + ((2000 * ((256 * 65535) >> 10)) >> 14)},
        {1000, 3000, 0, 1.75f, 1000},
        {60000, 65535, 65535, 1.75f, 65535}, // 1.75 x the change, clamped
        {5000, 1000, 65535, 1.75f, 0},
        {20000, 10000, 32768, 1.0f, 20000 + ((-10000 * ((256 * 32768) >> 10)) >> 14)},
    };
    for (const Case &c : cases) {
        std::uint16_t src[3] = {c.src, c.src, c.src}, out[3] = {c.nlm, c.nlm, c.nlm}, mask[1] = {c.mask};
        // The task takes its buffers from the global frame block, which is filled by hand here.
        // The output buffer has two roles: it holds the filter result on entry and the blended
        // pixel afterwards.
        MP_frameBegin(1, 1, src, 9, 7);
        MP_frameBlock.output = out;
        MP_frameBlock.mask.mask = mask;
        MP_frameBlock.f[0] = c.f;
        TaskFuncParams tp;
        tp.y_start = 0;
        tp.y_end = 1;
        MP_TaskBlend_calcPixelMaskHDLumSharpen(tp);
        EXPECT_EQ(int(out[0]), c.expected) << c.src << " " << c.nlm << " " << c.mask;
    }
}

TEST(NlmMasked, FlatAndTinyImagesUnchanged)
{
    struct Size {
        int w, h;
    } sizes[] = {{1, 1}, {13, 1}, {1, 8}, {21, 17}};
    for (MP_KernelFunction f : {MP_calcPixelMaskHDLumSharpen, MP_calcPixelMaskDeNoiseLumHD})
        for (const Size &s : sizes) {
            const Buffer16 flat = fixtures::flatRGB48(s.w, s.h, 30000, 20000, 10000);
            EXPECT_LE(fixtures::maxAbsDiff(flat, run(f, flat, s.w, s.h, maskParams(1.0f, 0.0f))), 1);
        }
}

// The mask restricts the change to detailed areas; inverted, to the others.
TEST(NlmMasked, MaskSelectsRegions)
{
    const int W = 64, H = 32;
    const Buffer16 src = halfTextured(W, H);
    const Buffer16 sharp = run(MP_calcPixelMaskHDLumSharpen, src, W, H, maskParams(1.0f, 0.0f, 0.0f, 0.0f));
    const Buffer16 plain = run(MP_calcPixelHDLumSharpen, src, W, H, makeParams(1.0f, 0.223f));
    // The four columns on either side of the seam are left out, because patches there see both
    // textures. In the strong half the masked run must keep over 30 % of the unmasked change. In
    // the faint half it must stay below 50 %, plus half a level so that rounding does not decide
    // when the change is tiny.
    EXPECT_GT(meanChange(src, sharp, W, W / 2 + 4, W, H), 0.3 * meanChange(src, plain, W, W / 2 + 4, W, H));
    EXPECT_LT(meanChange(src, sharp, W, 0, W / 2 - 4, H), 0.5 * meanChange(src, plain, W, 0, W / 2 - 4, H) + 0.5);

    const Buffer16 inv = run(MP_calcPixelMaskDeNoiseLumHD, src, W, H, maskParams(1.0f, 1.0f, 0.0f, 0.0f));
    const Buffer16 noinv = run(MP_calcPixelMaskDeNoiseLumHD, src, W, H, maskParams(1.0f, 0.0f, 0.0f, 0.0f));
    // The inverted mask must reverse the order: less change than the normal mask in the strong
    // half, more in the faint one.
    EXPECT_LT(meanChange(src, inv, W, W / 2 + 4, W, H), meanChange(src, noinv, W, W / 2 + 4, W, H));
    EXPECT_GT(meanChange(src, inv, W, 0, W / 2 - 4, H), meanChange(src, noinv, W, 0, W / 2 - 4, H));
    // The switch turns at 0.6.
    EXPECT_EQ(run(MP_calcPixelMaskDeNoiseLumHD, src, W, H, maskParams(1.0f, 0.59f, 0.0f, 0.0f)), noinv);
    // Inverting is a switch and not a blend: 0.59 must give the same picture as 0, and 0.6 the
    // same as 1.
    EXPECT_EQ(run(MP_calcPixelMaskDeNoiseLumHD, src, W, H, maskParams(1.0f, 0.6f, 0.0f, 0.0f)), inv);
}

TEST(NlmMasked, FullOverlayIsGrey)
{
    const int W = 30, H = 20;
    const Buffer16 src = halfTextured(W, H);
    const Buffer16 out = run(MP_calcPixelMaskHDLumSharpen, src, W, H, maskParams(0.5f, 0.0f, 1.0f));
    // The source channels hold noise that differs between them, so equal channels in each pixel
    // show that no source colour is left at full overlay.
    for (std::size_t i = 0; i < out.size(); i += 3) {
        ASSERT_EQ(out[i], out[i + 1]);
        ASSERT_EQ(out[i], out[i + 2]);
    }
}

TEST(NlmMasked, ThreadsInPlaceClampsAndFailures)
{
    const int W = 41, H = 27;
    const Buffer16 src = halfTextured(W, H);
    MP_Params p = maskParams(0.8f, 0.0f, 0.0f, 0.2f);
    ASSERT_NO_FATAL_FAILURE(expectThreadsAndInPlaceAgree(MP_calcPixelMaskHDLumSharpen, src, W, H, p));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each bad value is paired with the one it must act as: not-a-number strength, quality and
    // blur become 0, the invert value 7 and the details value 4 become 1, and the show value -1
    // becomes 0.
    MP_Params bad = maskParams(nan, 7.0f, -1.0f, nan);
    bad.p[1][0] = nan;
    bad.p[2][0] = 4.0f;
    MP_Params good = maskParams(0.0f, 1.0f, 0.0f, 0.0f);
    good.p[1][0] = 0.0f;
    good.p[2][0] = 1.0f;
    EXPECT_EQ(run(MP_calcPixelMaskDeNoiseLumHD, src, W, H, bad), run(MP_calcPixelMaskDeNoiseLumHD, src, W, H, good));

    {
        // One byte less than a whole picture at 6 bytes a pixel: 41 * 27 * 6 - 1 = 6641.
        LimitGuard limit(W * H * 6 - 1); // the filter result cannot be had
        int rc = 0;
        EXPECT_EQ(run(MP_calcPixelMaskDeNoiseLumHD, src, W, H, p, &rc), Buffer16(src.size(), 7));
        EXPECT_EQ(rc, -1);
    }
    {
        ProgressRecorder rec;
        // The request is already set when the kernel starts, so the run must report the cancel and
        // leave no picture data in the result.
        MP_UI_SetIsCalculatingCancelRequest(1);
        int rc = 0;
        EXPECT_EQ(run(MP_calcPixelMaskHDLumSharpen, src, W, H, p, &rc), Buffer16(src.size(), 7));
        EXPECT_EQ(rc, MP_FRAME_CANCELLED);
    }
}

// The mask display goes over the whole picture after the blend; on one
// thread its band was the whole picture without a look, 0.26 to 0.47 s at
// 24 megapixels. It looks before every row: a run with the display looks
// at least once a row more than one without it, in both kernels.
namespace {
// Atomic because the observer may be called from worker threads. Relaxed order is enough, as only
// the total is read, after the run has returned.
std::atomic<int> g_looks{0};
void countLook(int) { g_looks.fetch_add(1, std::memory_order_relaxed); }
} // namespace

TEST(NlmMasked, TheDisplayLooksBeforeEveryRow)
{
    const int W = 24, H = 80;
    const Buffer16 src = halfTextured(W, H);
    fixtures::ThreadCountGuard one(1);
    for (MP_KernelFunction f : {MP_calcPixelMaskHDLumSharpen, MP_calcPixelMaskDeNoiseLumHD}) {
        auto looksWith = [&](float show) {
            g_looks = 0;
            MP_SetCancelLookObserver(countLook);
            // The limit is far above the number of looks in such a small run, so the looks are
            // counted without a cancel. The check for rc == 0 below confirms that the run was
            // completed.
            MP_SetCancelRequestAfterLooks(1 << 30);
            int rc = -7;
            run(f, src, W, H, maskParams(0.8f, 0.0f, show), &rc);
            // Both settings are global and would otherwise act on later runs.
            MP_SetCancelRequestAfterLooks(0);
            MP_SetCancelLookObserver(nullptr);
            EXPECT_EQ(rc, 0);
            return g_looks.load();
        };
        const int without = looksWith(0.0f), with = looksWith(1.0f);
        // Both runs use one thread and the same picture, so the display accounts for the
        // difference. With 80 rows it must add at least 80 looks.
        EXPECT_GE(with - without, H) << (f == MP_calcPixelMaskHDLumSharpen ? "sharpen" : "denoise");
    }
}
