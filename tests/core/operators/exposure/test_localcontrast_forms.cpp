// The masked form of local contrast and the iteration form: the frame's
// checks, both equal to the plain operator at matching settings, the mask
// display, and the iteration form's buffers.
#include "core/operators/exposure/MP_exposure.h"
#include "core/execution/toolkit/MP_luts.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"

#include "core/operators/filters/MP_filters.h"
#include "core/operators/masks/MP_mask_pipeline.h"
#include "core/operators/masks/MP_mask_services.h"
#include "core/runtime/MP_settings.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <limits>
#include <thread>
#include <malloc.h>

namespace test_localcontrast_forms_local {

// Present when the address sanitizer's allocator stands in for malloc,
// whose own statistics are empty then.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

using namespace exposuretest;

namespace {

constexpr int W = 31, H = 23;

MP_Params plainParams()
{
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    p.kernel_exponent = 2.0f;
    p.p[0][0] = 0.01f;
    p.p[1][0] = 0.8f;
    fixtures::setFlatSpline(p, 2);
    fixtures::setLayer(p, 3);
    MP_setKernelSuperquadricTable(5, &p);
    return p;
}

// The masked form's record that asks for what the plain one does.
MP_Params maskedParams()
{
    const MP_Params plain = plainParams();
    MP_Params p = plain;
    std::memset(p.p, 0, sizeof p.p);
    p.p[0][0] = plain.p[0][0];
    p.p[1][0] = plain.p[1][0];
    p.p[2][0] = 0.8f; // details
    p.p[3][0] = 0.4f; // mask blur 50 x 0.4 = 20
    p.p[4][0] = 0.5f; // no added luminance
    fixtures::setFlatSpline(p, 7);
    fixtures::setLayer(p, 8);
    return p;
}

Buffer16 apply(MP_KernelFunction fn, MP_Params p, const Buffer16 &src)
{
    Buffer16 s = src, d(src.size(), 0);
    EXPECT_EQ(fn(W, H, s.data(), d.data(), 6, 6, &p), 0);
    return d;
}

} // namespace

// The frame's checks but the comparison of the full task with the split
// one: the full task clamps each channel before mixing, the split one only
// the result, so they part on saturated pixels.
TEST(MaskLocalContrast, KeepsTheFrameRulesAndIsRegistered)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 12);
    const MP_Params p = maskedParams();
    auto sep = [&](Buffer16 &d) {
        MP_Params q = p;
        Buffer16 s = src;
        return MP_calcPixelMaskLocalContrast(W, H, s.data(), d.data(), 6, 6, &q);
    };
    auto inPlace = [&](Buffer16 &img) {
        MP_Params q = p;
        return MP_calcPixelMaskLocalContrast(W, H, img.data(), img.data(), 6, 6, &q);
    };
    Buffer16 one;
    checkThreadsAndInPlace("masked", src, one, sep, inPlace);
    EXPECT_NE(one, src);
    Buffer16 dst(src.size(), 4242);
    checkCancelAndFailure("masked", dst, {64}, sep);
    MP_Params q = p;
    checkMissingImageOrRecord(MP_calcPixelMaskLocalContrast, q, W, H, dst.data());
    // A selection of the left part keeps the right part (up to the conversion).
    MP_Params s = p;
    leftSelection(s, 9);
    Buffer16 ss = src, sel(src.size());
    ASSERT_EQ(MP_calcPixelMaskLocalContrast(W, H, ss.data(), sel.data(), 6, 6, &s), 0);
    for (int y = 0; y < H; ++y)
        for (int x = W / 2; x < W; ++x)
            ASSERT_EQ(sel[3 * (y * W + x)], frameConv(src[3 * (y * W + x)]));
    checkBadValuesOnSizes("masked", {std::numeric_limits<float>::quiet_NaN(), -4.0f, 6.0f}, {{1, 1}, {5, 1}, {1, 4}},
                          [&](float v, int w, int h) {
                              MP_Params b = p;
                              for (int r : {0, 1, 2, 3, 4, 5, 6})
                                  b.p[r][0] = v;
                              b.p[8][0] = v, b.p[8][1] = v;
                              Buffer16 t = fixtures::noiseRGB48(w, h, 3), o(t.size());
                              return MP_calcPixelMaskLocalContrast(w, h, t.data(), o.data(), 6, 6, &b);
                          });
    EXPECT_EQ(registeredKernels(registerExposureKernels).at("MP_calcPixelMaskLocalContrast"),
              &MP_calcPixelMaskLocalContrast);
}

TEST(MaskLocalContrast, MatchingSlidersGiveThePlainResultAndInvertChangesIt)
{
    const Buffer16 src = fixtures::gaussianNoiseRGB48(W, H, 30000, 6000, 4);
    const Buffer16 plain = apply(MP_calcPixelLocalContrast, plainParams(), src);
    EXPECT_NE(plain, src);
    EXPECT_EQ(apply(MP_calcPixelMaskLocalContrast, maskedParams(), src), plain);
    MP_Params inv = maskedParams();
    inv.p[5][0] = 0.6f;
    EXPECT_NE(apply(MP_calcPixelMaskLocalContrast, inv, src), plain);
}

// At 100 % the display turns the image into the spline-weighted mask: a
// grey image.
TEST(MaskLocalContrast, FullDisplayShowsTheMaskAsGrey)
{
    const Buffer16 src = fixtures::gaussianNoiseRGB48(W, H, 30000, 6000, 5);
    MP_Params p = maskedParams();
    p.p[6][0] = 1.0f;
    const Buffer16 out = apply(MP_calcPixelMaskLocalContrast, p, src);
    bool someNonZero = false;
    for (std::size_t i = 0; i < out.size(); i += 3) {
        ASSERT_EQ(out[i], out[i + 1]);
        ASSERT_EQ(out[i], out[i + 2]);
        someNonZero = someNonZero || out[i] > 0;
    }
    EXPECT_TRUE(someNonZero);
}

// The display goes over the whole picture after the main pass; on one
// thread its band was the whole picture without a look, 0.2 to 0.43 s at
// 24 megapixels. It looks before every row: a run with the display looks
// at least once a row more than one without it.
std::atomic<int> g_looks{0};
void countLook(int) { g_looks.fetch_add(1, std::memory_order_relaxed); }

TEST(MaskLocalContrast, TheDisplayLooksBeforeEveryRow)
{
    const int w = 40, h = 96;
    const Buffer16 src = fixtures::gaussianNoiseRGB48(w, h, 30000, 6000, 6);
    fixtures::ThreadCountGuard one(1);
    auto looksWith = [&](float display) {
        MP_Params p = maskedParams();
        p.p[6][0] = display;
        Buffer16 s = src, d(src.size(), 0);
        g_looks = 0;
        MP_SetCancelLookObserver(countLook);
        MP_SetCancelRequestAfterLooks(1 << 30);
        const int rc = MP_calcPixelMaskLocalContrast(w, h, s.data(), d.data(), 6, 6, &p);
        MP_SetCancelRequestAfterLooks(0);
        MP_SetCancelLookObserver(nullptr);
        EXPECT_EQ(rc, 0);
        return g_looks.load();
    };
    const int without = looksWith(0.0f), with = looksWith(1.0f);
    EXPECT_GE(with - without, h);
}

TEST(IterLocalContrast, EqualsThePlainRunAndFillsTheCallersBuffers)
{
    const Buffer16 src = fixtures::gaussianNoiseRGB48(W, H, 30000, 6000, 6);
    const Buffer16 plain = apply(MP_calcPixelLocalContrast, plainParams(), src);
    Buffer16 img = src, mask(std::size_t(W) * H, 0), work(src.size(), 0);
    MP_Params p = plainParams();
    EXPECT_EQ(MP_ITER_calcPixelLocalContrast(W, H, img.data(), img.data(), 6, 6, &p, nullptr, nullptr, work.data()), -1);
    EXPECT_EQ(MP_ITER_calcPixelLocalContrast(W, H, img.data(), img.data(), 6, 6, &p, mask.data(), nullptr, nullptr), -1);
    EXPECT_EQ(img, src);
    const float start = mp_progress::_progressstart, delta = mp_progress::_progressdelta;
    ASSERT_EQ(MP_ITER_calcPixelLocalContrast(W, H, img.data(), img.data(), 6, 6, &p, mask.data(), nullptr, work.data()),
              0);
    EXPECT_EQ(img, plain);
    EXPECT_EQ(mp_progress::_progressstart, start);
    EXPECT_EQ(mp_progress::_progressdelta, delta);
    EXPECT_NE(mask, Buffer16(mask.size(), 0));
    EXPECT_LE(fixtures::maxAbsDiff(work, src), 30000);
    EXPECT_NE(work, Buffer16(work.size(), 0));
    // One thread and eight give the same image; bad sliders on tiny images
    // still give a complete result.
    for (int threads : {1, 8}) {
        fixtures::ThreadCountGuard t(threads);
        Buffer16 i2 = src;
        MP_Params q = plainParams();
        ASSERT_EQ(MP_ITER_calcPixelLocalContrast(W, H, i2.data(), i2.data(), 6, 6, &q, mask.data(), nullptr, work.data()),
                  0);
        EXPECT_EQ(i2, plain) << threads;
    }
    checkBadValuesOnSizes("iteration", {std::numeric_limits<float>::quiet_NaN(), -4.0f, 6.0f}, {{1, 1}, {5, 1}, {1, 4}},
                          [&](float v, int w, int h) {
                              MP_Params b = plainParams();
                              b.p[0][0] = b.p[1][0] = b.p[3][0] = b.p[3][1] = v;
                              Buffer16 t = fixtures::noiseRGB48(w, h, 3), m(std::size_t(w) * h), wk(t.size());
                              return MP_ITER_calcPixelLocalContrast(w, h, t.data(), t.data(), 6, 6, &b, m.data(),
                                                                    nullptr, wk.data());
                          });
    // Cancel: the image stays.
    Buffer16 again = src;
    MP_UI_SetIsCalculatingCancelRequest(1);
    EXPECT_EQ(MP_ITER_calcPixelLocalContrast(W, H, again.data(), again.data(), 6, 6, &p, mask.data(), nullptr,
                                             work.data()),
              MP_ERR_CANCELLED);
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(again, src);
}

namespace {

// The detail mask of a plain run rebuilt from the mask services: the
// pre-smoothing, the luminance, the detail mask, normalised, blurred with
// MP_Mask_Blur (radius 20 x preview scale) and normalised again.
std::vector<std::uint16_t> referenceMask(const Buffer16 &src, int w, int h, MP_Params p)
{
    MP_Params pre = p;
    pre.p[0][0] = 0.5f;
    for (int k = 0; k < 6; ++k) {
        pre.p[1][2 * k] = 0.2f * float(k);
        pre.p[1][2 * k + 1] = 1.0f;
    }
    pre.p[2][0] = 0.0f;
    pre.p[2][1] = 100.0f;
    std::memset(pre.p[3], 0, sizeof pre.p[3]);
    Buffer16 s = src, work(src.size());
    EXPECT_EQ(MP_calcPixelDeNoiseMinMax(w, h, s.data(), work.data(), 6, 6, &pre), 0);
    std::vector<std::uint16_t> lum(std::size_t(w) * h), mask(lum.size());
    MP_Mask_LuminanceMap(work.data(), nullptr, lum.data(), w, h, &p);
    // The steps between neighbours read per full-size pixel.
    MP_Mask_CalcDetailMaskOfSlopes(MP_frameBands(), w, h, lum.data(), mask.data(), 0.8f, 0.0f,
                                   MP_localContrastStrength(p.p[1][0]), p.previewscalingfactor);
    MP_Mask_Normalize(mask.data(), w, h, &p);
    MP_Mask_Blur(mask.data(), w, h, 20.0f * p.previewscalingfactor);
    MP_Mask_Normalize(mask.data(), w, h, &p);
    return mask;
}

std::size_t heapInUse()
{
    if (__sanitizer_get_current_allocated_bytes)
        return __sanitizer_get_current_allocated_bytes();
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

} // namespace

// The mask is blurred as MP_Mask_Blur blurs it at every preview scale
// (scale 0.25 gives radius 5, split 3 + 2 where an even split gives 2 + 2),
// and the plain run uses the same mask as the iteration form.
TEST(LocalContrast, MaskBlurMatchesTheMaskServiceAtPreviewScales)
{
    const int w = 64, h = 48;
    const Buffer16 src = fixtures::gaussianNoiseRGB48(w, h, 30000, 6000, 9);
    for (float scale : {1.0f, 0.5f, 0.25f}) {
        MP_Params p = plainParams();
        p.previewscalingfactor = scale;
        const std::vector<std::uint16_t> want = referenceMask(src, w, h, p);
        Buffer16 img = src, mask(std::size_t(w) * h), work(src.size());
        MP_Params q = p;
        ASSERT_EQ(MP_ITER_calcPixelLocalContrast(w, h, img.data(), img.data(), 6, 6, &q, mask.data(), nullptr,
                                                 work.data()),
                  0);
        EXPECT_EQ(std::vector<std::uint16_t>(mask.begin(), mask.end()), want) << scale;
        Buffer16 plainSrc = src, plain(src.size());
        q = p;
        ASSERT_EQ(MP_calcPixelLocalContrast(w, h, plainSrc.data(), plain.data(), 6, 6, &q), 0);
        EXPECT_EQ(plain, img) << scale;
    }
}

// Peak heap beyond source and destination, sampled while a run with the
// colour map goes on: 16 bytes per pixel (mask, work copy, colour map,
// luminance), not the 22 of a separate output image beside them.
TEST(LocalContrast, PeakMemoryIsSixteenBytesPerPixel)
{
    const int w = 800, h = 600;
    const std::size_t npix = std::size_t(w) * h;
    const Buffer16 src = fixtures::gaussianNoiseRGB48(w, h, 30000, 6000, 10);
    Buffer16 s = src, d(src.size());
    const int savedMode = MP_UI_GetAdaptiveLumPerPixelMode();
    MP_UI_SetAdaptiveLumPerPixelMode(1);
    MP_Params p = plainParams();
    // One run first: what a process builds once and keeps (tables, the
    // workers' thread-local row buffers) is not the run's memory, and the
    // figure must not depend on whether an earlier test built it.
    {
        Buffer16 ws = src, wd(src.size());
        MP_Params wp = p;
        ASSERT_EQ(MP_calcPixelLocalContrast(w, h, ws.data(), wd.data(), 6, 6, &wp), 0);
    }
    MP_ClearBuffer();
    const std::size_t base = heapInUse();
    std::atomic<bool> running{true};
    std::atomic<std::size_t> peak{base};
    std::thread sampler([&] {
        while (running.load()) {
            const std::size_t now = heapInUse();
            if (now > peak.load())
                peak.store(now);
            std::this_thread::yield();
        }
    });
    const int rc = MP_calcPixelLocalContrast(w, h, s.data(), d.data(), 6, 6, &p);
    running.store(false);
    sampler.join();
    MP_UI_SetAdaptiveLumPerPixelMode(savedMode);
    ASSERT_EQ(rc, 0);
    const double perPixel = double(peak.load() - base) / double(npix);
    std::printf("local contrast: peak %.2f bytes per pixel\n", perPixel);
    EXPECT_GT(perPixel, 15.0); // the sampler saw the run
    EXPECT_LE(perPixel, 16.5);
}

} // namespace test_localcontrast_forms_local
