// The iterated box blur of a Grey16 plane: the off-centre window, the
// fixed-point darkening, panorama columns, iteration in place only, and
// the cases with nothing to blur.

#include "core/operators/hdr/MP_hdr.h"

#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace hdrboxblurtest {

using fixtures::Buffer16;

MP_Params record(float radius, float passes)
{
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    p.p[0][0] = radius;
    p.p[1][0] = passes;
    return p;
}

Buffer16 blur(const Buffer16 &src, int w, int h, float radius, float passes, int bytes = 2, int *rc = nullptr)
{
    Buffer16 s = src, d(src.size(), 4242);
    MP_Params p = record(radius, passes);
    const int r = MP_calcPixelHDRlinBlurHorVer(w, h, s.data(), d.data(), 2, bytes, &p);
    if (rc)
        *rc = r;
    else
        EXPECT_EQ(r, 0);
    EXPECT_EQ(s, src);
    return d;
}

struct PanoramaGuard {
    int old = MP_panoramamode;
    explicit PanoramaGuard(int on) { MP_panoramamode = on; }
    ~PanoramaGuard() { MP_panoramamode = old; }
};

// The blur computed value by value: for every value the 2r values of its
// window (clamped, or wrapped columns), horizontally, then vertically.
Buffer16 reference(const Buffer16 &src, int w, int h, int r, bool pano)
{
    const std::int64_t scale = 65536 / (2 * r);
    Buffer16 tmp(src.size()), out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::int64_t sum = 0;
            for (int k = x - r + 1; k <= x + r; ++k)
                sum += src[std::size_t(y) * w + (pano ? ((k % w) + w) % w : std::clamp(k, 0, w - 1))];
            tmp[std::size_t(y) * w + x] = std::uint16_t((scale * (sum >> 8)) >> 8);
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::int64_t sum = 0;
            for (int k = y - r + 1; k <= y + r; ++k)
                sum += tmp[std::size_t(std::clamp(k, 0, h - 1)) * w + x];
            out[std::size_t(y) * w + x] = std::uint16_t((scale * (sum >> 8)) >> 8);
        }
    return out;
}

TEST(HdrBoxBlur, EqualsTheWindowSumsAndDarkensAConstantPlane)
{
    EXPECT_EQ(blur(fixtures::flatGrey16(9, 7, 65535), 9, 7, 1.0f, 1.0f), Buffer16(63, 65408));
    const Buffer16 noise = fixtures::noiseGrey16(41, 23, 7);
    for (const bool pano : {false, true})
        for (const auto &[R, N] : {std::pair{3.0f, 1.0f}, std::pair{20.0f, 3.0f}, std::pair{100.0f, 1.0f}}) {
            PanoramaGuard g(pano);
            SCOPED_TRACE(std::to_string(R) + " / " + std::to_string(N) + (pano ? " panorama" : ""));
            const int r = std::min(int(R / N), 40);
            EXPECT_EQ(blur(noise, 41, 23, R, N), reference(noise, 41, 23, r, pano));
        }
}

// A bright value spreads r to the left and up, r - 1 to the right and
// down; in panorama mode it wraps round the columns, never the rows.
TEST(HdrBoxBlur, BrightValueSpreadsOffCentreAndPanoramaWrapsColumnsOnly)
{
    const int w = 16, h = 12;
    Buffer16 one(std::size_t(w) * h, 0);
    one[std::size_t(6) * w + 8] = 65535;
    const Buffer16 out = blur(one, w, h, 3.0f, 1.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(out[std::size_t(y) * w + x] > 0, x >= 5 && x <= 10 && y >= 3 && y <= 8) << x << "," << y;
    Buffer16 corner(std::size_t(w) * h, 0);
    corner[0] = 65535;
    for (const bool pano : {false, true}) {
        PanoramaGuard g(pano);
        const Buffer16 c = blur(corner, w, h, 2.0f, 1.0f);
        EXPECT_EQ(c[w - 1] > 0, pano) << "last column";
        EXPECT_EQ(c[w - 2] > 0, pano) << "second to last column";
        EXPECT_EQ(c[w - 3], 0);
        EXPECT_EQ(c[std::size_t(h - 1) * w], 0) << "last row";
    }
}

// The pool's thread count changes nothing: 1, 3 and 8 threads give the
// window sums.
TEST(HdrBoxBlur, BandsOfAnyThreadCountGiveTheWindowSums)
{
    const int w = 301, h = 97;
    const Buffer16 noise = fixtures::noiseGrey16(w, h, 11);
    const int saved = MP_UI_GetIdealThreadCount();
    for (const bool pano : {false, true}) {
        PanoramaGuard g(pano);
        const Buffer16 want = reference(noise, w, h, 9, pano);
        for (const int threads : {1, 3, 8}) {
            MP_UI_SetIdealThreadCount(threads);
            EXPECT_EQ(blur(noise, w, h, 9.0f, 1.0f), want) << threads << " threads" << (pano ? " panorama" : "");
        }
    }
    MP_UI_SetIdealThreadCount(saved);
}

// A window of 2 x 16385 white values sums past 2^31: such radii keep wide
// sums. Flat planes give every value in closed form.
TEST(HdrBoxBlur, RadiiWhoseSumsPassThirtyOneBitsStayExact)
{
    const int w = 16390, h = 2, r = 16385;
    const std::int64_t scale = 65536 / (2 * r);
    const std::int64_t once = (scale * ((2 * r * std::int64_t(65535)) >> 8)) >> 8;
    const std::int64_t twice = (scale * ((2 * r * once) >> 8)) >> 8;
    EXPECT_EQ(blur(fixtures::flatGrey16(w, h, 65535), w, h, float(r), 1.0f),
              Buffer16(std::size_t(w) * h, std::uint16_t(twice)));
}

// In place the passes iterate; a separate destination gets one pass.
TEST(HdrBoxBlur, IteratesInPlaceOnly)
{
    const Buffer16 noise = fixtures::noiseGrey16(30, 20, 3);
    Buffer16 thrice = noise;
    for (int n = 0; n < 3; ++n)
        thrice = blur(thrice, 30, 20, 2.0f, 1.0f);
    Buffer16 img = noise;
    MP_Params p = record(6.0f, 3.0f);
    ASSERT_EQ(MP_calcPixelHDRlinBlurHorVer(30, 20, img.data(), img.data(), 2, 2, &p), 0);
    EXPECT_EQ(img, thrice);
    EXPECT_EQ(blur(noise, 30, 20, 6.0f, 3.0f), blur(noise, 30, 20, 2.0f, 1.0f));
}

// Nothing to blur: no pass, a radius below 1 or a value that is no number
// leave the destination as it was; a plane one value wide is copied; a
// temporary plane asked for below 16 bits still holds 16-bit values.
TEST(HdrBoxBlur, NothingToBlurNarrowPlanesFailureAndCancel)
{
    const Buffer16 noise = fixtures::noiseGrey16(10, 6, 9);
    const Buffer16 untouched(noise.size(), 4242);
    for (const auto &[R, N] : {std::pair{5.0f, 0.0f}, std::pair{2.0f, 3.0f}, std::pair{NAN, 1.0f}, std::pair{4.0f, NAN}})
        EXPECT_EQ(blur(noise, 10, 6, R, N), untouched) << R << " / " << N;
    EXPECT_EQ(blur(noise, 1, 60, 5.0f, 1.0f), noise) << "one value wide";
    EXPECT_EQ(blur(noise, 10, 6, 4.0f, 2.0f, 1), blur(noise, 10, 6, 4.0f, 2.0f, 2)) << "sixth argument 1";
    int rc = 0;
    MP_frameSetAllocLimit(16);
    EXPECT_EQ(blur(noise, 10, 6, 4.0f, 1.0f, 2, &rc), untouched);
    EXPECT_EQ(rc, -1);
    MP_frameSetAllocLimit(0);
    MP_UI_SetIsCalculatingCancelRequest(1);
    EXPECT_EQ(blur(noise, 10, 6, 4.0f, 1.0f, 2, &rc), untouched);
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(rc, MP_ERR_CANCELLED);
}

// A cancel between the passes of an in-place blur returns the cancel code
// and leaves the plane as it was, wherever it comes; a separate
// destination needs one pass only and is cancelled before it.
TEST(HdrBoxBlur, CancelBetweenPassesLeavesThePlaneAsItWas)
{
    const Buffer16 noise = fixtures::noiseGrey16(30, 20, 5);
    MP_Params p = record(9.0f, 3.0f);
    for (int look = 1; look <= 3; ++look) {
        Buffer16 img = noise;
        MP_SetCancelRequestAfterLooks(look);
        const int rc = MP_calcPixelHDRlinBlurHorVer(30, 20, img.data(), img.data(), 2, 2, &p);
        MP_SetCancelRequestAfterLooks(0);
        MP_UI_SetIsCalculatingCancelRequest(0);
        EXPECT_EQ(rc, MP_ERR_CANCELLED) << "look " << look;
        EXPECT_EQ(img, noise) << "look " << look;
    }
    // Uncancelled, the cancel request is looked at once before each pass.
    Buffer16 img = noise;
    MP_SetCancelRequestAfterLooks(1000);
    ASSERT_EQ(MP_calcPixelHDRlinBlurHorVer(30, 20, img.data(), img.data(), 2, 2, &p), 0);
    EXPECT_EQ(MP_CancelRequestLooksLeft(), 1000 - 4);
    MP_SetCancelRequestAfterLooks(0);
}

#ifndef NDEBUG
// The alignment threads blur beside a calculation that holds the pool: the
// blur queues nothing there, so the pool sees no second calculation, and
// four blurs at once each give the window sums.
TEST(HdrBoxBlur, ConcurrentBlursBesideAPoolCalculationStayOffThePool)
{
    const int w = 203, h = 71;
    const int saved = MP_UI_GetIdealThreadCount();
    MP_UI_SetIdealThreadCount(4);
    CKernelThreads::ResetOverlapReports();
    std::atomic<bool> release{false};
    // The calculation runs until the blurs are done, or until the pool
    // has seen a second calculation (which would otherwise wait for it).
    CKernelThreads::AddFunction([&release] {
        while (!release.load() && CKernelThreads::OverlapReports() == 0)
            std::this_thread::yield();
    });
    std::vector<Buffer16> planes, results(4);
    for (int i = 0; i < 4; ++i)
        planes.push_back(fixtures::noiseGrey16(w, h, 20 + i));
    std::vector<std::thread> blurs;
    for (int i = 0; i < 4; ++i)
        blurs.emplace_back([&, i] {
            Buffer16 d(planes[i].size());
            MP_Params p = record(14.0f, 2.0f);
            if (MP_calcPixelHDRlinBlurHorVer(w, h, planes[i].data(), d.data(), 2, 2, &p) == 0)
                results[i] = d;
        });
    for (std::thread &t : blurs)
        t.join();
    release = true;
    C_WaitTasks();
    EXPECT_EQ(CKernelThreads::OverlapReports(), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(results[i], reference(planes[i], w, h, 7, false)) << "blur " << i;
    MP_UI_SetIdealThreadCount(saved);
}
#endif

} // namespace hdrboxblurtest
