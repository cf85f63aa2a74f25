/*
 * Checks the conversions that turn 16-bit samples into 8-bit display pixels: colour images, grey
 * images with gamma, tint and region, and two false-colour maps. Each test builds a small source,
 * fills the target with a marker value, converts, and compares with words assembled by argb, so
 * both wrong pixels and stray writes show up. Thread count and cancel request are state shared
 * with the library, so tests that change them put them back. The grey conversion also leaves its
 * colour map in a shared table, which one test reads right after each call.
 */
#include "core/pixels/MP_display.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using fixtures::Buffer16;
using Words = std::vector<std::uint32_t>;

// Marks words that no conversion has written. Its alpha byte is 0xDE, so an opaque result, whose
// alpha is 255, can never equal it.
constexpr std::uint32_t kCanary = 0xDEADBEEFu;

// Each channel must be within 0..255: nothing is masked, so a larger value would spill into the
// channel above. For example, argb(255, 255, 128, 0) gives 0xFFFF8000.
std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Must be created before the first change of the thread count, because the count is saved at
// construction. The destructor also runs when a failing ASSERT leaves the test early.
struct ThreadCountGuard {
    int saved = MP_UI_GetIdealThreadCount();
    ~ThreadCountGuard() { MP_UI_SetIdealThreadCount(saved); }
};

bool allCanary(const Words &w)
{
    return std::all_of(w.begin(), w.end(), [](std::uint32_t v) { return v == kCanary; });
}

// ---- RGB48 --------------------------------------------------------------------------

TEST(DisplayRGB48, HighBytesAndOpaqueAlpha)
{
    // The samples show truncation to the high byte: 65535 gives 255, 32768 gives 128, and 255
    // gives 0 rather than rounding up to 1.
    const Buffer16 one{65535, 32768, 255};
    Words out(1, kCanary);
    ASSERT_EQ(MP_UI_ConvertRGB48toARGB8888(1, 1, one.data(), out.data()), 0);
    EXPECT_EQ(out[0], argb(255, 255, 128, 0));
    std::vector<std::uint8_t> rgb(3, 7);
    ASSERT_EQ(MP_UI_ConvertRGB48toRGB888(1, 1, one.data(), rgb.data()), 0);
    EXPECT_EQ(rgb, (std::vector<std::uint8_t>{255, 128, 0}));
}

TEST(DisplayRGB48, MatchesReferenceWithOneAndEightThreads)
{
    ThreadCountGuard guard;
    // Includes images with fewer rows than the eight threads, and 77 rows, which eight does not
    // divide evenly.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{37, 1}, std::pair{1, 19}, std::pair{123, 77}}) {
        const Buffer16 src = fixtures::noiseRGB48(w, h, 21);
        const std::size_t n = std::size_t(w) * h;
        Words expectArgb(n);
        std::vector<std::uint8_t> expectRgb(n * 3);
        for (std::size_t i = 0; i < n; ++i) {
            expectArgb[i] = argb(255, src[i * 3] >> 8, src[i * 3 + 1] >> 8, src[i * 3 + 2] >> 8);
            for (int c = 0; c < 3; ++c)
                expectRgb[i * 3 + c] = std::uint8_t(src[i * 3 + c] >> 8);
        }
        // Both thread counts are held to the same expected pixels, so the way the work is split
        // must not affect the result.
        for (int threads : {1, 8}) {
            MP_UI_SetIdealThreadCount(threads);
            Words a(n, kCanary);
            std::vector<std::uint8_t> b(n * 3, 7);
            ASSERT_EQ(MP_UI_ConvertRGB48toARGB8888(w, h, src.data(), a.data()), 0);
            ASSERT_EQ(MP_UI_ConvertRGB48toRGB888(w, h, src.data(), b.data()), 0);
            EXPECT_EQ(a, expectArgb) << w << "x" << h << " " << threads;
            EXPECT_EQ(b, expectRgb) << w << "x" << h << " " << threads;
        }
    }
}

TEST(DisplayRGB48, BadInputWritesNothing)
{
    const Buffer16 src = fixtures::noiseRGB48(2, 2, 1);
    Words out(4, kCanary);
    EXPECT_EQ(MP_UI_ConvertRGB48toARGB8888(0, 2, src.data(), out.data()), -2);
    EXPECT_EQ(MP_UI_ConvertRGB48toARGB8888(2, -1, src.data(), out.data()), -2);
    EXPECT_EQ(MP_UI_ConvertRGB48toARGB8888(2, 2, nullptr, out.data()), -2);
    EXPECT_EQ(MP_UI_ConvertRGB48toARGB8888(2, 2, src.data(), nullptr), -2);
    EXPECT_EQ(MP_UI_ConvertRGB48toRGB888(2, 2, src.data(), nullptr), -2);
    MP_UI_SetIsCalculatingCancelRequest(1);
    const int rc = MP_UI_ConvertRGB48toARGB8888(2, 2, src.data(), out.data());
    // Cleared before the checks so that the request cannot cancel conversions in later tests. A
    // pending request makes the call return 1 with the target untouched, unlike the -2 for bad
    // arguments.
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(rc, 1);
    EXPECT_TRUE(allCanary(out));
}

// ---- Grey16 --------------------------------------------------------------------------

struct GreyCase {
    std::uint16_t sample;
    float gamma;
    // With 0 the pixel is opaque; with 1 its alpha is the grey value after gamma but before tint.
    int alphaFlag;
    // Signed and wider than a byte so that tints outside 0..255, such as 999 and -5, can be passed
    // in.
    int r, g, b;
    std::uint32_t expect;
};

TEST(DisplayGrey16, GammaTintAndAlpha)
{
    // Samples are reduced to the high byte, put through gamma, then tinted by (v * tint) >> 8.
    // Full white therefore ends at (255 * 255) >> 8 = 254, not 255. At gamma 0.001, 0x4000 gives
    // 64, then 254 after gamma, then 253 after tint; NaN gives the same result.
    const GreyCase cases[] = {
        {65535, 1.0f, 0, 255, 255, 255, argb(255, 254, 254, 254)},
        {65535, 1.0f, 1, 255, 255, 255, argb(255, 254, 254, 254)},
        {255, 1.0f, 1, 255, 255, 255, argb(0, 0, 0, 0)},
        {255, 1.0f, 0, 255, 255, 255, argb(255, 0, 0, 0)},
        {0x8000, 2.0f, 0, 255, 255, 255, argb(255, 63, 63, 63)},      // v = (int)64.25, tinted (64 * 255) >> 8
        {0x8000, 1.0f, 1, 255, 0, 128, argb(128, 127, 0, 64)},        // tint per channel, alpha untinted
        {0x4000, 0.0f, 0, 255, 255, 255, argb(255, 253, 253, 253)},   // gamma clamped to 0.001
        {0x4000, std::numeric_limits<float>::quiet_NaN(), 0, 255, 255, 255, argb(255, 253, 253, 253)},
        {0xFF00, 1.0f, 0, 999, -5, 255, argb(255, 254, 0, 254)},      // tints clamped to 0..255
    };
    for (const GreyCase &c : cases) {
        const std::uint16_t src = c.sample;
        std::uint32_t out = kCanary;
        ASSERT_EQ(MP_MT_ConvertGrey16toARGB8888(1, 1, 0, 0, 1, 1, c.gamma, 1, 1, &src, &out, c.alphaFlag, c.r, c.g,
                                                c.b),
                  0);
        EXPECT_EQ(out, c.expect) << std::hex << c.sample << " gamma " << c.gamma;
        // Read before the next case converts, since cases sharing a high byte can expect different
        // entries: sample 255 uses index 0 with either alpha setting.
        EXPECT_EQ(std::uint32_t(MP_itemp_table[c.sample >> 8]), c.expect); // the map stays in the shared table
    }
}

TEST(DisplayGrey16, GammaOneIsTheIdentityBeforeTint)
{
    std::vector<std::uint16_t> src(256);
    // The low byte is at its maximum, so any rounding up to the next high byte would show.
    for (int i = 0; i < 256; ++i)
        src[i] = std::uint16_t(i << 8 | 0xFF);
    Words out(256, kCanary);
    ASSERT_EQ(MP_MT_ConvertGrey16toARGB8888(256, 1, 0, 0, 256, 1, 1.0f, 256, 1, src.data(), out.data(), 0, 255,
                                            255, 255),
              0);
    for (std::uint32_t i = 0; i < 256; ++i) {
        // The tint lowers every non-zero level by one, for example 128 to 127. A gamma step that
        // truncated one level too low would therefore still be noticed from level 2 upwards.
        const std::uint32_t v = (i * 255) >> 8;
        EXPECT_EQ(out[i], argb(255, v, v, v)) << i;
    }
}

// Region placement and clamping; the target height now bounds the rows
// written (it used to take part only in the size check, so a region taller
// than the target wrote past it).
struct RegionCase {
    const char *name;
    // Right and bottom are exclusive: 2 to 9 covers seven columns.
    int left, top, right, bottom;
    // Row length is the distance in words between target rows and may exceed the region's width.
    int rowLength, targetHeight;
    // Also half-open; pixel (x0, y0) lands at the target's first word. All zeros means that
    // nothing is written.
    int x0, y0, x1, y1; // source rectangle expected in the target
};

TEST(DisplayGrey16, RegionIsClampedToSourceAndTarget)
{
    ThreadCountGuard guard;
    const int sw = 13, sh = 11;
    const Buffer16 src = fixtures::noiseGrey16(sw, sh, 8);
    // Clamping moves the origin too: left -4 becomes 0, and source column 0 lands in target column
    // 0, not 4. A narrow target cuts the right side: left 1 with row length 5 ends at column 6
    // instead of 13.
    const RegionCase cases[] = {
        {"Inside", 2, 3, 9, 10, 7, 7, 2, 3, 9, 10},
        {"RowLengthWider", 2, 3, 9, 10, 10, 7, 2, 3, 9, 10},
        {"OutsideClamped", -4, -2, 40, 30, 13, 11, 0, 0, 13, 11},
        {"TargetShorterThanRegion", 0, 0, 13, 11, 13, 4, 0, 0, 13, 4},
        {"TargetNarrowerThanRegion", 1, 2, 13, 11, 5, 9, 1, 2, 6, 11},
        {"OneRow", 0, 5, 13, 6, 13, 1, 0, 5, 13, 6},
        {"Empty", 5, 5, 5, 9, 4, 4, 0, 0, 0, 0},
        {"Reversed", 9, 9, 3, 3, 4, 4, 0, 0, 0, 0},
    };
    for (const RegionCase &c : cases) {
        for (int threads : {1, 8}) {
            MP_UI_SetIdealThreadCount(threads);
            // The target is exactly rowLength x targetHeight words.
            Words out(std::size_t(c.rowLength) * c.targetHeight, kCanary);
            // Empty and reversed regions also return 0: they are nothing to do, not errors.
            ASSERT_EQ(MP_MT_ConvertGrey16toARGB8888(sw, sh, c.left, c.top, c.right, c.bottom, 1.0f, c.rowLength,
                                                    c.targetHeight, src.data(), out.data(), 0, 255, 255, 255),
                      0)
                << c.name;
            for (int ty = 0; ty < c.targetHeight; ++ty)
                for (int tx = 0; tx < c.rowLength; ++tx) {
                    const int sx = c.x0 + tx, sy = c.y0 + ty;
                    const std::uint32_t got = out[std::size_t(ty) * c.rowLength + tx];
                    if (sx < c.x1 && sy < c.y1) {
                        const std::uint32_t v = ((src[std::size_t(sy) * sw + sx] >> 8) * 255u) >> 8;
                        EXPECT_EQ(got, argb(255, v, v, v)) << c.name << " " << tx << "," << ty;
                    } else {
                        // Covers the gap at the end of wide rows: in RowLengthWider, columns 7 to
                        // 9 must keep the marker.
                        EXPECT_EQ(got, kCanary) << c.name << " " << tx << "," << ty;
                    }
                }
        }
    }
}

TEST(DisplayGrey16, BadInputWritesNothing)
{
    const Buffer16 src = fixtures::flatGrey16(4, 4, 1000);
    Words out(16, kCanary);
    // Unlike an empty region, a target or source without a positive size is an error.
    EXPECT_EQ(MP_MT_ConvertGrey16toARGB8888(4, 4, 0, 0, 4, 4, 1.0f, 4, 0, src.data(), out.data(), 0, 255, 255, 255),
              -2);
    EXPECT_EQ(MP_MT_ConvertGrey16toARGB8888(4, 4, 0, 0, 4, 4, 1.0f, 0, 4, src.data(), out.data(), 0, 255, 255, 255),
              -2);
    EXPECT_EQ(MP_MT_ConvertGrey16toARGB8888(0, 4, 0, 0, 4, 4, 1.0f, 4, 4, src.data(), out.data(), 0, 255, 255, 255),
              -2);
    EXPECT_EQ(MP_MT_ConvertGrey16toARGB8888(4, 4, 0, 0, 4, 4, 1.0f, 4, 4, nullptr, out.data(), 0, 255, 255, 255), -2);
    EXPECT_EQ(MP_MT_ConvertRGB16toARGB8888_Hi(4, 4, 0, 0, 4, 4, 4, 4, src.data(), nullptr, 0), -2);
    EXPECT_EQ(MP_MT_ConvertRGB16toARGB8888_HiLo(4, -4, 0, 0, 4, 4, 4, 4, src.data(), out.data(), 0), -2);
    EXPECT_TRUE(allCanary(out));
}

// ---- False colour ------------------------------------------------------------------------

struct FalseColourCase {
    // High byte of the sample, which selects the map entry.
    int index;
    // The alpha variants keep the colour and change only alpha. For Hi, alpha equals the index;
    // for HiLo it falls from 255 at index 0 to 0 at 128, then rises to 253 at 255.
    std::uint32_t hi, hiAlpha, hiLo, hiLoAlpha;
};

TEST(DisplayFalseColour, MapEntries)
{
    // The indices sit on both sides of the points where the ramps change. In Hi, red and green
    // rise together to 128, after which green falls: index 191 gives 190 and 65. In HiLo, red
    // peaks at index 64 and reaches 0 at 128, where the second ramp starts.
    const FalseColourCase cases[] = {
        {0, argb(255, 0, 0, 0), argb(0, 0, 0, 0), argb(255, 0, 0, 255), argb(255, 0, 0, 255)},
        {63, argb(255, 63, 63, 0), argb(63, 63, 63, 0), argb(255, 126, 0, 130), argb(129, 126, 0, 130)},
        {64, argb(255, 64, 64, 0), argb(64, 64, 64, 0), argb(255, 128, 0, 128), argb(127, 128, 0, 128)},
        {127, argb(255, 127, 127, 0), argb(127, 127, 127, 0), argb(255, 2, 0, 2), argb(1, 2, 0, 2)},
        {128, argb(255, 128, 128, 0), argb(128, 128, 128, 0), argb(255, 0, 0, 0), argb(0, 0, 0, 0)},
        {191, argb(255, 190, 65, 0), argb(191, 190, 65, 0), argb(255, 126, 126, 0), argb(125, 126, 126, 0)},
        {192, argb(255, 191, 64, 0), argb(192, 191, 64, 0), argb(255, 128, 128, 0), argb(127, 128, 128, 0)},
        {255, argb(255, 254, 1, 0), argb(255, 254, 1, 0), argb(255, 253, 2, 0), argb(253, 253, 2, 0)},
    };
    for (const FalseColourCase &c : cases) {
        const std::uint16_t s = std::uint16_t(c.index << 8 | 0x7F);
        std::uint32_t out[4];
        // No expected value equals the marker, so a call that leaves its word untouched fails the
        // comparison.
        std::fill(out, out + 4, kCanary);
        MP_MT_ConvertRGB16toARGB8888_Hi(1, 1, 0, 0, 1, 1, 1, 1, &s, &out[0], 0);
        MP_MT_ConvertRGB16toARGB8888_Hi(1, 1, 0, 0, 1, 1, 1, 1, &s, &out[1], 1);
        MP_MT_ConvertRGB16toARGB8888_HiLo(1, 1, 0, 0, 1, 1, 1, 1, &s, &out[2], 0);
        MP_MT_ConvertRGB16toARGB8888_HiLo(1, 1, 0, 0, 1, 1, 1, 1, &s, &out[3], 1);
        EXPECT_EQ(out[0], c.hi) << c.index;
        EXPECT_EQ(out[1], c.hiAlpha) << c.index;
        EXPECT_EQ(out[2], c.hiLo) << c.index;
        EXPECT_EQ(out[3], c.hiLoAlpha) << c.index;
    }
}

TEST(DisplayFalseColour, TargetHeightAndThreadsRespected)
{
    ThreadCountGuard guard;
    const Buffer16 src = fixtures::noiseGrey16(17, 9, 3);
    Words ref;
    for (int threads : {1, 8}) {
        MP_UI_SetIdealThreadCount(threads);
        Words out(std::size_t(17) * 5, kCanary);
        // The region has seven rows, 2 to 8, but the target holds five, so only source rows 2 to 6
        // fit.
        ASSERT_EQ(MP_MT_ConvertRGB16toARGB8888_HiLo(17, 9, 0, 2, 17, 9, 17, 5, src.data(), out.data(), 1), 0);
        EXPECT_TRUE(std::none_of(out.begin(), out.end(), [](std::uint32_t v) { return v == kCanary; }));
        if (ref.empty())
            ref = out;
        // The first pass stores the single-thread result; the second compares eight threads
        // against it.
        EXPECT_EQ(out, ref);
    }
}

} // namespace
