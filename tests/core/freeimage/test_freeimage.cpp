/*
 * Checks the conversions between FreeImage bitmaps and packed top-down RGB buffers of 16-bit or
 * float components. Each test builds a bitmap through a small owning wrapper that hides the
 * bottom-up scanline order, runs one conversion and compares the result with values worked out by
 * hand or by formula. The conversions depend on global state, namely the HDR gamma, the thread
 * count, the cancel flag and an output switch. The fixture therefore sets the gamma before each
 * test and puts gamma, cancel flag and thread count back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "core/runtime/MP_settings.h"
#include "core/freeimage/MP_freeimage.h"
#include "core/runtime/kernelthreads.h"
#include "tests/support/Fixtures.h"

namespace {

// Brackets the whole test run with FreeImage's start and shutdown, so that no test has to do it
// itself.
class FreeImageEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { FreeImage_Initialise(FALSE); }
    void TearDown() override { FreeImage_DeInitialise(); }
};
// The initialiser registers the environment before main runs the tests. GoogleTest takes ownership
// of the object and deletes it, so it must not be deleted here.
const auto *const freeImageEnv = ::testing::AddGlobalTestEnvironment(new FreeImageEnvironment);

// Owns a bitmap for one test.
struct Bitmap {
    FIBITMAP *bmp;
    // bpp matters only for FIT_BITMAP; the other types used here fix their own pixel size. An
    // allocation can fail and leave bmp null, hence the checks in the tests.
    Bitmap(FREE_IMAGE_TYPE type, int w, int h, int bpp = 8) : bmp(FreeImage_AllocateT(type, w, h, bpp)) {}
    ~Bitmap() { FreeImage_Unload(bmp); }
    // A copy would hold the same handle and unload it a second time.
    Bitmap(const Bitmap &) = delete;
    Bitmap &operator=(const Bitmap &) = delete;
    // Bytes per scanline including padding to a multiple of 4: five RGB16 pixels take 30 bytes but
    // have a pitch of 32.
    unsigned pitch() const { return FreeImage_GetPitch(bmp); }
    // Pixel x of buffer row y (scanline h - 1 - y).
    BYTE *pixel(int x, int y, int bytesPerPixel) const
    {
        // FreeImage counts scanlines from the bottom, so in a bitmap three rows high buffer row 0
        // is scanline 2.
        return FreeImage_GetScanLine(bmp, FreeImage_GetHeight(bmp) - 1 - y) + x * bytesPerPixel;
    }
    // 12 bytes are three floats, so this fits FIT_RGBF bitmaps only.
    float *rgbf(int x, int y) const { return reinterpret_cast<float *>(pixel(x, y, 12)); }
};

class FreeImageConversion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedGamma = MP_UI_GetHDRGammaValue();
        // The expected numbers in the tests are calculated for a gamma of 2.2.
        MP_UI_SetHDRGammaValue(2.2f);
    }
    void TearDown() override
    {
        MP_UI_SetHDRGammaValue(savedGamma);
        // TearDown also runs after a failed ASSERT, so a cancel request or an unusual thread count
        // does not leak into the next test.
        MP_UI_SetIsCalculatingCancelRequest(0);
        CKernelThreads::SetThreadCount(MP_UI_GetIdealThreadCount());
    }
    float savedGamma = 1.0f;
};

// ---- 8-bit colour bitmaps --------------------------------------------------------

TEST_F(FreeImageConversion, EightBitBitmapsShiftBytesAndFlipRows)
{
    for (int bpp : {24, 32}) {
        SCOPED_TRACE(bpp);
        const int w = 3, h = 2, bytes = bpp / 8;
        Bitmap b(FIT_BITMAP, w, h, bpp);
        ASSERT_NE(b.bmp, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                BYTE *p = b.pixel(x, y, bytes);
                // The FI_RGBA constants give the byte position of each channel, which depends on
                // the platform's colour order. Every channel and pixel gets its own value, so
                // swapped channels or rows are noticed.
                p[FI_RGBA_RED] = BYTE(10 * y + x + 1);
                p[FI_RGBA_GREEN] = BYTE(100 + 10 * y + x);
                p[FI_RGBA_BLUE] = BYTE(200 + 10 * y + x);
                if (bytes == 4)
                    p[FI_RGBA_ALPHA] = 7;
            }
        // A white pixel becomes 65280, not 65535.
        BYTE *white = b.pixel(2, 1, bytes);
        white[0] = white[1] = white[2] = 255;

        // The fill value 1 cannot result from a shift by 8, whose low byte is 0, so an unwritten
        // component is noticed.
        std::vector<std::uint16_t> dest(fixtures::rgbSize(w, h), 1);
        ASSERT_EQ(MP_own_FreeImage_frombitmap(w, h, b.bmp, b.pitch(), dest.data()), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint16_t *d = &dest[(std::size_t(y) * w + x) * 3];
                if (x == 2 && y == 1) {
                    EXPECT_EQ(d[0], 65280);
                    EXPECT_EQ(d[1], 65280);
                    EXPECT_EQ(d[2], 65280);
                    continue;
                }
                // The byte moves to the upper half: red at x = 0, y = 1 is 11 and becomes 2816.
                // The alpha of 7 in the 32-bit case has no place in the three-component result.
                EXPECT_EQ(d[0], (10 * y + x + 1) << 8) << x << "," << y;
                EXPECT_EQ(d[1], (100 + 10 * y + x) << 8);
                EXPECT_EQ(d[2], (200 + 10 * y + x) << 8);
            }
    }
}

// ---- 16-bit RGB --------------------------------------------------------------------

TEST_F(FreeImageConversion, Rgb16CopiesRowsUnchangedTopDown)
{
    const int w = 5, h = 3;
    Bitmap b(FIT_RGB16, w, h);
    ASSERT_NE(b.bmp, nullptr);
    const auto src = fixtures::noiseRGB48(w, h, 11);
    // Copied row by row because the bitmap's rows are padded and stored bottom-up, while src is
    // packed and top-down.
    for (int y = 0; y < h; ++y)
        std::memcpy(b.pixel(0, y, 6), &src[std::size_t(y) * w * 3], std::size_t(w) * 6);
    std::vector<std::uint16_t> dest(src.size(), 0);
    ASSERT_EQ(MP_own_FreeImage_fromrgb16(w, h, b.bmp, b.pitch(), dest.data()), 0);
    EXPECT_EQ(dest, src);
}

// ---- Float RGB to RGB48 --------------------------------------------------------------

struct RgbfCase {
    const char *name;
    std::vector<float> components; // one row, three per pixel
    std::vector<std::uint16_t> expected;
};

TEST_F(FreeImageConversion, RgbfNormalisesByRangeAndGamma)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The add term of a range of 4: ln(ln 4 + 1).
    const float add4 = std::log(std::log(4.0f) + 1.0f);
    const auto at4 = [&](float v) {
        return std::uint16_t(int(std::pow(v / 4.0f, 1.0f / (2.2f + add4)) * 65535.0f));
    };
    // Values are scaled from the finite range, with negatives as 0, to 0..1, raised to 1 / (gamma
    // + add) and truncated: 0.5 in a range of 0..1 gives 0.7297 * 65535 = 47823. In the last case
    // neighbouring floats near 5e7 are 4 apart, so a tiny widening of the range is lost, yet the
    // result must be 0.
    const std::vector<RgbfCase> cases = {
        {"flat 0.5 gives 0", {0.5f, 0.5f, 0.5f}, {0, 0, 0}},
        {"range 0..1 uses 1/gamma", {0.0f, 0.5f, 1.0f}, {0, 47823, 65535}},
        {"negatives count as 0", {-3.0f, 0.5f, 1.0f}, {0, 47823, 65535}},
        {"range 4 adds to the gamma", {0.0f, 2.0f, 4.0f}, {0, at4(2.0f), 65535}},
        {"NaN and -Inf give 0", {nan, -inf, 0.5f, 0.0f, 1.0f, 0.25f}, {0, 0, 47823, 0, 65535, std::uint16_t(int(std::pow(0.25f, 1.0f / 2.2f) * 65535.0f))}},
        {"+Inf gives 65535 and leaves the range alone", {inf, 0.5f, 1.0f, 0.0f, inf, inf}, {65535, 47823, 65535, 0, 65535, 65535}},
        {"only +Inf", {inf, inf, inf}, {65535, 65535, 65535}},
        {"large equal values stay finite", {5e7f, 5e7f, 5e7f}, {0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int w = int(c.components.size() / 3), h = 1;
        Bitmap b(FIT_RGBF, w, h);
        ASSERT_NE(b.bmp, nullptr);
        // A single copy is enough as each case has just one row.
        std::memcpy(b.rgbf(0, 0), c.components.data(), c.components.size() * sizeof(float));
        std::vector<std::uint16_t> dest(c.expected.size(), 12345);
        ASSERT_EQ(MP_own_FreeImage_fromrgbf(w, h, b.bmp, b.pitch(), dest.data()), 0);
        EXPECT_EQ(dest, c.expected);
        // The caller's bitmap is only read.
        EXPECT_EQ(std::memcmp(b.rgbf(0, 0), c.components.data(), c.components.size() * sizeof(float)), 0);
    }
}

TEST_F(FreeImageConversion, RgbfPrintsRangeAndFlipsRows)
{
    const int w = 1, h = 2;
    Bitmap b(FIT_RGBF, w, h);
    ASSERT_NE(b.bmp, nullptr);
    const float top[3] = {0.5f, 0.5f, 0.5f}, bottom[3] = {0.5f, 0.5f, 0.5f};
    std::memcpy(b.rgbf(0, 0), top, sizeof top);
    std::memcpy(b.rgbf(0, 1), bottom, sizeof bottom);
    std::vector<std::uint16_t> dest(6, 1);
    // The switch is global and not handled by the fixture, so the test restores it itself.
    const int saved = MP_show_executeKernel_output;
    MP_show_executeKernel_output = 1;
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(MP_own_FreeImage_fromrgbf(w, h, b.bmp, b.pitch(), dest.data()), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    MP_show_executeKernel_output = saved;
    // Equal values would make a range of 0, so the maximum is raised by 0.001. The components sit
    // at the minimum and thus become 0.
    EXPECT_EQ(out, "Min: 0.500000 | Max: 0.501000 -> add: 0.000000\r\n");
    EXPECT_EQ(dest, std::vector<std::uint16_t>(6, 0));

    // Orientation: top row 1.0, bottom row 0.
    const float one[3] = {1, 1, 1}, zero[3] = {0, 0, 0};
    std::memcpy(b.rgbf(0, 0), one, sizeof one);
    std::memcpy(b.rgbf(0, 1), zero, sizeof zero);
    MP_show_executeKernel_output = 0;
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(MP_own_FreeImage_fromrgbf(w, h, b.bmp, b.pitch(), dest.data()), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    MP_show_executeKernel_output = saved;
    EXPECT_EQ(dest, (std::vector<std::uint16_t>{65535, 65535, 65535, 0, 0, 0}));
}

// ---- To float RGB ------------------------------------------------------------------

TEST_F(FreeImageConversion, Rgb48ToRgbfAppliesGammaAndRoundTrips)
{
    const int w = 7, h = 5;
    auto src = fixtures::noiseRGB48(w, h, 3);
    src[0] = 0; // full range, so the way back has range 0..1
    src[1] = 65535;
    Bitmap b(FIT_RGBF, w, h);
    ASSERT_NE(b.bmp, nullptr);
    ASSERT_EQ(MP_own_FreeImage_torgbf(w, h, b.bmp, src.data()), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const float v = src[(std::size_t(y) * w + x) * 3 + c];
                // The factor is 1 / 65535, which brings the component to 0..1 before the gamma is
                // applied; the comparison is exact, so the operations must stay in this order.
                ASSERT_EQ(b.rgbf(x, y)[c], std::pow(v * 1.5259022e-05f, 2.2f)) << x << "," << y;
            }
    EXPECT_EQ(b.rgbf(0, 0)[1], 1.0f);

    std::vector<std::uint16_t> back(src.size());
    ASSERT_EQ(MP_own_FreeImage_fromrgbf(w, h, b.bmp, b.pitch(), back.data()), 0);
    // The range 0..1 adds nothing to the gamma, so the way back is the inverse power. Float
    // rounding and the final truncation account for the allowed difference of 2.
    EXPECT_LE(fixtures::maxAbsDiff(src, back), 2);
}

TEST_F(FreeImageConversion, Float3ToRgbfAppliesGammaWithoutScaling)
{
    const int w = 2, h = 3;
    std::vector<float> src(fixtures::rgbSize(w, h));
    // The values run up to 0.25 * 17 = 4.25, so a conversion that scaled or limited to 1 would be
    // caught.
    for (std::size_t i = 0; i < src.size(); ++i)
        src[i] = 0.25f * float(i);
    Bitmap b(FIT_RGBF, w, h);
    ASSERT_NE(b.bmp, nullptr);
    ASSERT_EQ(MP_own_FreeImage_torgbf_fromf32(w, h, b.bmp, src.data()), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(b.rgbf(x, y)[c], std::pow(src[(std::size_t(y) * w + x) * 3 + c], 2.2f));
}

// ---- Bands, errors, cancel ------------------------------------------------------

TEST_F(FreeImageConversion, ResultsDoNotDependOnThreadCount)
{
    const int w = 37, h = 29;
    const auto src = fixtures::noiseRGB48(w, h, 5);
    std::vector<std::uint16_t> results[2];
    std::vector<float> floats[2];
    // 29 rows cannot be shared evenly among 7 threads, so bands of unequal height are exercised as
    // well.
    const int counts[2] = {1, 7};
    for (int k = 0; k < 2; ++k) {
        CKernelThreads::SetThreadCount(counts[k]);
        Bitmap f(FIT_RGBF, w, h);
        ASSERT_EQ(MP_own_FreeImage_torgbf(w, h, f.bmp, src.data()), 0);
        floats[k].resize(src.size());
        for (int y = 0; y < h; ++y)
            std::memcpy(&floats[k][std::size_t(y) * w * 3], f.rgbf(0, y), std::size_t(w) * 12);
        results[k].resize(src.size());
        ASSERT_EQ(MP_own_FreeImage_fromrgbf(w, h, f.bmp, f.pitch(), results[k].data()), 0);
    }
    // Exact equality holds only if neither a pixel nor the range found over the whole image
    // depends on how the rows are divided.
    EXPECT_EQ(floats[0], floats[1]);
    EXPECT_EQ(results[0], results[1]);
}

TEST_F(FreeImageConversion, WrongTypeSizeOrMissingBufferIsRejected)
{
    Bitmap rgbf(FIT_RGBF, 4, 3), rgb16(FIT_RGB16, 4, 3), grey(FIT_BITMAP, 4, 3, 8);
    std::vector<std::uint16_t> dest(fixtures::rgbSize(4, 3), 77);
    const auto untouched = dest;
    EXPECT_EQ(MP_own_FreeImage_fromrgbf(4, 3, rgb16.bmp, rgb16.pitch(), dest.data()), -2);
    EXPECT_EQ(MP_own_FreeImage_fromrgbf(5, 3, rgbf.bmp, rgbf.pitch(), dest.data()), -2);
    // The pitch has to match the bitmap's own: four float pixels take 48 bytes, so 52 is refused.
    EXPECT_EQ(MP_own_FreeImage_fromrgbf(4, 3, rgbf.bmp, rgbf.pitch() + 4, dest.data()), -2);
    // 48 would be the right pitch, so the null bitmap alone causes the refusal.
    EXPECT_EQ(MP_own_FreeImage_fromrgbf(4, 3, nullptr, 48, dest.data()), -2);
    EXPECT_EQ(MP_own_FreeImage_fromrgb16(4, 3, rgb16.bmp, 8, dest.data()), -2);
    EXPECT_EQ(MP_own_FreeImage_fromrgb16(4, 4, rgb16.bmp, rgb16.pitch(), dest.data()), -2);
    // The type FIT_BITMAP is right here, but 8 bits per pixel are not enough; the next call has
    // the wrong type instead.
    EXPECT_EQ(MP_own_FreeImage_frombitmap(4, 3, grey.bmp, grey.pitch(), dest.data()), -2);
    EXPECT_EQ(MP_own_FreeImage_frombitmap(4, 3, rgbf.bmp, rgbf.pitch(), dest.data()), -2);
    // A refused call must return before it writes to the destination.
    EXPECT_EQ(dest, untouched);
    EXPECT_EQ(MP_own_FreeImage_fromrgb16(4, 3, rgb16.bmp, rgb16.pitch(), nullptr), -2);
    EXPECT_EQ(MP_own_FreeImage_torgbf(4, 3, rgbf.bmp, nullptr), -2);
    EXPECT_EQ(MP_own_FreeImage_torgbf(4, 3, rgb16.bmp, dest.data()), -2);
    const std::vector<float> f3(fixtures::rgbSize(4, 3), 0.5f);
    EXPECT_EQ(MP_own_FreeImage_torgbf_fromf32(3, 3, rgbf.bmp, f3.data()), -2);
}

TEST_F(FreeImageConversion, CancelRequestIsReported)
{
    const int w = 4, h = 9;
    Bitmap b(FIT_RGB16, w, h);
    std::vector<std::uint16_t> dest(fixtures::rgbSize(w, h), 5);
    // The request is raised before the call, so the conversion has to notice it before writing its
    // first row; the fill value 5 must survive in the whole buffer.
    MP_UI_SetIsCalculatingCancelRequest(1);
    EXPECT_EQ(MP_own_FreeImage_fromrgb16(w, h, b.bmp, b.pitch(), dest.data()), MP_FREEIMAGE_CANCELLED);
    EXPECT_EQ(dest, std::vector<std::uint16_t>(dest.size(), 5));
    // The flag stays set until it is cleared, and only then does the same call succeed.
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(MP_own_FreeImage_fromrgb16(w, h, b.bmp, b.pitch(), dest.data()), 0);
}

} // namespace
