#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/pixels/MP_compress.h"
#include "tests/support/Fixtures.h"

namespace {

using fixtures::Buffer16;

Buffer16 convertTo(const Buffer16 &image, int w, int h, int mode)
{
    Buffer16 stored(image.size(), 0xBEEF);
    EXPECT_EQ(MP_UI_ConvertToCompress(image.data(), stored.data(), w, h, mode), 0);
    return stored;
}

Buffer16 convertFrom(Buffer16 stored, int w, int h, int mode)
{
    EXPECT_EQ(MP_UI_ConvertFromCompress(stored.data(), w, h, mode), 0);
    return stored;
}

Buffer16 roundTrip(const Buffer16 &image, int w, int h, int mode)
{
    return convertFrom(convertTo(image, w, h, mode), w, h, mode);
}

double rms(const Buffer16 &a, const Buffer16 &b)
{
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
    return std::sqrt(sum / double(a.size()));
}

// Channel c of an RGB48 buffer as a plane.
Buffer16 plane(const Buffer16 &rgb, int c)
{
    Buffer16 p(rgb.size() / 3);
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = rgb[i * 3 + c];
    return p;
}

// The JPEG zig-zag sequence, built by walking the anti-diagonals.
std::vector<std::pair<int, int>> zigZag()
{
    std::vector<std::pair<int, int>> seq; // (u, v)
    for (int s = 0; s < 15; ++s)
        for (int i = 0; i <= s; ++i) {
            const int a = s % 2 == 0 ? i : s - i; // even diagonals go up the columns
            const int u = a, v = s - a;
            if (u < 8 && v < 8)
                seq.emplace_back(u, v);
        }
    return seq;
}

// The mode-8 layout written out literally: planes, Dct of each into a copy,
// then the zig-zag groups, the right margin and the bottom rows.
Buffer16 referenceMode8(const Buffer16 &image, int w, int h)
{
    const int w8 = w / 8 * 8, h8 = h / 8 * 8;
    const auto zz = zigZag();
    Buffer16 out;
    for (int c = 0; c < 3; ++c) {
        const Buffer16 src = plane(image, c);
        Buffer16 coef = src;
        Dct(src.data(), coef.data(), w, h);
        if (w >= 8 && h >= 8)
            for (const auto &[u, v] : zz)
                for (int by = 0; by < h8; by += 8)
                    for (int bx = 0; bx < w8; bx += 8)
                        out.push_back(coef[std::size_t(by + v) * w + bx + u]);
        for (int y = 0; y < h8 && w >= 8; ++y)
            for (int x = w8; x < w; ++x)
                out.push_back(src[std::size_t(y) * w + x]);
        for (int y = (w >= 8 ? h8 : 0); y < h; ++y)
            for (int x = 0; x < w; ++x)
                out.push_back(src[std::size_t(y) * w + x]);
    }
    return out;
}

// Orthonormal 2-D DCT-II of one 8 x 8 block divided by 64, in double.
double referenceDct(const std::uint16_t *s, int stride, int u, int v)
{
    const double pi = 3.14159265358979323846;
    double sum = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            sum += s[y * stride + x] * std::cos((2 * x + 1) * u * pi / 16) * std::cos((2 * y + 1) * v * pi / 16);
    const double cu = u == 0 ? std::sqrt(0.125) : 0.5, cv = v == 0 ? std::sqrt(0.125) : 0.5;
    return cu * cv * sum / 64.0;
}

// ---- Row differences and byte planes --------------------------------------------

TEST(Compress, RowDifferenceExample)
{
    // Red carries the worked example; green and blue other rows.
    const Buffer16 image = {1001, 7, 0, 1000, 8, 65535, 65535, 9, 1};
    const Buffer16 diffs = convertTo(image, 3, 1, MP_COMPRESS_ROWDIFF);
    EXPECT_EQ(plane(diffs, 0), (Buffer16{1001, 32768, 65035}));
    EXPECT_EQ(plane(diffs, 2), (Buffer16{0, 65535, 1}));
    EXPECT_EQ(plane(roundTrip(image, 3, 1, 3), 0), (Buffer16{1001, 1001, 65535}));
    EXPECT_EQ(plane(roundTrip(image, 3, 1, 3), 1), (Buffer16{7, 9, 9}));

    // A row of one pixel is unchanged.
    const Buffer16 one = {12345, 1, 65535, 0, 2, 3};
    EXPECT_EQ(convertTo(one, 1, 2, MP_COMPRESS_ROWDIFF), one);
}

TEST(Compress, LosslessModesRoundTripOnOddSizes)
{
    for (auto [w, h] : {std::pair{1, 1}, {1, 5}, {7, 1}, {13, 9}, {21, 10}}) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        const Buffer16 image = fixtures::noiseRGB48(w, h, std::uint32_t(w * 100 + h));
        EXPECT_EQ(roundTrip(image, w, h, 0), image);
        EXPECT_EQ(roundTrip(image, w, h, MP_COMPRESS_BYTEPLANES), image);
        // Row differences keep the upper 15 bits; the lowest bit comes from
        // the row's first sample.
        Buffer16 expected = image;
        for (int y = 0; y < h; ++y)
            for (int x = 1; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    const std::size_t row = std::size_t(y) * w * 3;
                    auto &s = expected[row + x * 3 + c];
                    s = std::uint16_t((s >> 1) * 2 + (image[row + c] & 1));
                }
        EXPECT_EQ(roundTrip(image, w, h, MP_COMPRESS_ROWDIFF), expected);
        EXPECT_EQ(roundTrip(image, w, h, 3), expected);
    }
}

TEST(Compress, BytePlanesStartWithLowRedBytes)
{
    const int w = 4, h = 2;
    const Buffer16 image = fixtures::noiseRGB48(w, h, 9);
    const Buffer16 stored = convertTo(image, w, h, MP_COMPRESS_BYTEPLANES);
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(stored.data());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bytes[i], image[i * 3] & 0xff) << i;
    // The high blue plane is the last.
    const std::size_t n = std::size_t(w) * h;
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_EQ(bytes[5 * n + i], image[i * 3 + 2] >> 8);
}

// The byte planes a slice at a time give the bytes of the whole transform
// at every range (across plane borders, a single byte, the last byte, the
// whole layout), and the pixels rebuilt in bands of any split are the
// ones the whole inverse gives; ranges beyond the layout write nothing.
TEST(Compress, BytePlaneSlicesAndBandsMatchTheWholeTransform)
{
    const struct {
        int w, h;
    } sizes[] = {{1, 1}, {1, 7}, {17, 9}, {64, 40}};
    for (const auto &size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        const std::uint64_t n = std::uint64_t(size.w) * size.h, bytes = n * 6;
        const Buffer16 image = fixtures::noiseRGB48(size.w, size.h, 31);
        const Buffer16 stored = convertTo(image, size.w, size.h, MP_COMPRESS_BYTEPLANES);
        const auto *layout = reinterpret_cast<const std::uint8_t *>(stored.data());
        const std::uint64_t ranges[][2] = {{0, bytes},     {0, 1},         {bytes - 1, 1}, {n - 1, 2},
                                           {n / 2, 3 * n}, {5 * n, n},     {1, bytes - 2}, {bytes, 0}};
        for (const auto &r : ranges) {
            std::vector<std::uint8_t> slice(r[1] + 1, 0xA5);
            ASSERT_TRUE(MP_BytePlanesSlice(image.data(), n, r[0], r[1], slice.data())) << r[0] << "+" << r[1];
            EXPECT_EQ(0, std::memcmp(slice.data(), layout + r[0], r[1])) << r[0] << "+" << r[1];
            EXPECT_EQ(slice[r[1]], 0xA5) << "written past the slice";
        }
        std::vector<std::uint8_t> untouched(8, 0xA5);
        EXPECT_FALSE(MP_BytePlanesSlice(image.data(), n, bytes - 1, 2, untouched.data()));
        EXPECT_FALSE(MP_BytePlanesSlice(image.data(), n, bytes + 1, 0, untouched.data()));
        EXPECT_EQ(untouched, std::vector<std::uint8_t>(8, 0xA5));

        const Buffer16 expected = convertFrom(stored, size.w, size.h, MP_COMPRESS_BYTEPLANES);
        for (std::uint64_t bands : {std::uint64_t(1), std::uint64_t(3), std::uint64_t(8), n}) {
            Buffer16 rebuilt(image.size(), 0xBEEF);
            for (std::uint64_t b = 0; b < bands; ++b) {
                const std::uint64_t first = n * b / bands, end = n * (b + 1) / bands;
                ASSERT_TRUE(MP_PixelsFromBytePlanes(layout, n, first, end - first, rebuilt.data()));
            }
            EXPECT_EQ(rebuilt, expected) << bands << " bands";
        }
        Buffer16 kept(image.size(), 0xBEEF);
        EXPECT_FALSE(MP_PixelsFromBytePlanes(layout, n, n - 1, 2, kept.data()));
        EXPECT_EQ(kept, Buffer16(image.size(), 0xBEEF));
    }
}

// Combined bits apply in the order 2, 1, 4, 8 and undo in the order 8, 4, 1, 2.
TEST(Compress, CombinedModesApplyInOrder)
{
    const int w = 17, h = 9;
    const Buffer16 image = fixtures::noiseRGB48(w, h, 21);
    const struct {
        int mode, first, second;
    } cases[] = {{3, 2, 1}, {9, 1, 8}, {6, 2, 4}, {12, 4, 8}, {5, 1, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(convertTo(image, w, h, c.mode), convertTo(convertTo(image, w, h, c.first), w, h, c.second));
        EXPECT_EQ(convertFrom(image, w, h, c.mode), convertFrom(convertFrom(image, w, h, c.second), w, h, c.first));
    }
}

// ---- DCT ---------------------------------------------------------------------------

TEST(Compress, DctMatchesOrthonormalTransform)
{
    const int w = 16, h = 8;
    const Buffer16 src = fixtures::noiseGrey16(w, h, 4);
    Buffer16 coef(src.size(), 0);
    Dct(src.data(), coef.data(), w, h);
    double worst = 0;
    for (int bx = 0; bx < w; bx += 8)
        for (int v = 0; v < 8; ++v)
            for (int u = 0; u < 8; ++u) {
                const double ref = referenceDct(&src[bx], w, u, v);
                worst = std::max(worst, std::abs(double(coef[v * w + bx + u]) - 32767.0 - ref));
            }
    // Only the 11-bit integer cosines of the row pass separate the two.
    EXPECT_LT(worst, 3.0);

    // Flat block: DC = 64 x value / 512, every other coefficient 0.
    const Buffer16 flat(64, 8000);
    Buffer16 fc(64, 0);
    Dct(flat.data(), fc.data(), 8, 8);
    EXPECT_EQ(fc[0], 32767 + 1000);
    for (int k = 1; k < 64; ++k)
        EXPECT_EQ(fc[k], 32767) << k;
}

TEST(Compress, DctLeavesSamplesOutsideBlocksAndSmallPlanesAlone)
{
    const int w = 11, h = 9;
    const Buffer16 src = fixtures::noiseGrey16(w, h, 6);
    Buffer16 dst(src.size(), 4242);
    Dct(src.data(), dst.data(), w, h);
    IDct(src.data(), dst.data(), w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x >= 8 || y >= 8) {
                EXPECT_EQ(dst[std::size_t(y) * w + x], 4242);
            }
    Buffer16 small(7 * 20, 1);
    Dct(src.data(), small.data(), 7, 20);
    IDct(src.data(), small.data(), 20, 7);
    EXPECT_EQ(small, Buffer16(7 * 20, 1));
}

TEST(Compress, FlatBlocksComeBackAsStated)
{
    const struct {
        std::uint16_t in, out;
    } cases[] = {{1000, 999}, {32768, 32767}, {1, 0}, {0, 0}, {65535, 65535}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        const Buffer16 image = fixtures::flatRGB48(8, 8, c.in, c.in, c.in);
        EXPECT_EQ(roundTrip(image, 8, 8, MP_COMPRESS_DCT_ZIGZAG), Buffer16(image.size(), c.out));
        EXPECT_EQ(roundTrip(image, 8, 8, MP_COMPRESS_DCT), Buffer16(image.size(), c.out));
    }
    // Block area 32767, margin unchanged.
    const int w = 21, h = 10;
    const Buffer16 back = roundTrip(fixtures::flatRGB48(w, h, 32768, 32768, 32768), w, h, MP_COMPRESS_DCT_ZIGZAG);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(back[(std::size_t(y) * w + x) * 3 + c], x < 16 && y < 8 ? 32767 : 32768) << x << "," << y;
}

TEST(Compress, DctModesStayWithinStatedErrorOnRandomData)
{
    const int w = 64, h = 48;
    const Buffer16 image = fixtures::noiseRGB48(w, h, 77);
    for (int mode : {MP_COMPRESS_DCT, MP_COMPRESS_DCT_ZIGZAG}) {
        SCOPED_TRACE(mode);
        const double e = rms(image, roundTrip(image, w, h, mode));
        EXPECT_GT(e, 21.0) << e;
        EXPECT_LT(e, 25.0) << e;
    }
    // Smooth content comes back much closer.
    const Buffer16 grad = fixtures::gradientRGB48(w, h);
    EXPECT_LT(rms(grad, roundTrip(grad, w, h, MP_COMPRESS_DCT_ZIGZAG)), 8.0);
}

// ---- Mode-8 layout -----------------------------------------------------------------

TEST(Compress, ZigZagLayoutMatchesLiteralConstruction)
{
    for (auto [w, h] : {std::pair{21, 10}, {8, 8}, {16, 17}, {1, 1}, {7, 7}, {5, 10}, {21, 5}}) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        const Buffer16 image = fixtures::noiseRGB48(w, h, std::uint32_t(w + 7 * h));
        EXPECT_EQ(convertTo(image, w, h, MP_COMPRESS_DCT_ZIGZAG), referenceMode8(image, w, h));
    }
}

TEST(Compress, Mode8LayoutOf21By10)
{
    const int w = 21, h = 10;
    const Buffer16 image = fixtures::noiseRGB48(w, h, 5);
    const Buffer16 stored = convertTo(image, w, h, MP_COMPRESS_DCT_ZIGZAG);
    const std::size_t n = std::size_t(w) * h;
    for (int c = 0; c < 3; ++c) {
        const Buffer16 src = plane(image, c);
        const std::uint16_t *p = stored.data() + c * n;
        // 64 groups of 2 coefficients; group 0 holds the two DC words.
        Buffer16 coef(n, 0);
        Dct(src.data(), coef.data(), w, h);
        EXPECT_EQ(p[0], coef[0]);
        EXPECT_EQ(p[1], coef[8]);
        EXPECT_EQ(p[2], coef[1]); // (1, 0) of the first block
        EXPECT_EQ(p[127], coef[7 * w + 15]);
        // 5 margin words for each of the first 8 rows, then 2 full rows.
        std::size_t pos = 128;
        for (int y = 0; y < 8; ++y)
            for (int x = 16; x < 21; ++x)
                ASSERT_EQ(p[pos++], src[std::size_t(y) * w + x]);
        for (int y = 8; y < 10; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(p[pos++], src[std::size_t(y) * w + x]);
        EXPECT_EQ(pos, n);
    }
}

TEST(Compress, SmallImagesBecomePlanesOfUnchangedSamples)
{
    for (auto [w, h] : {std::pair{1, 1}, {7, 7}, {3, 12}, {12, 3}, {1, 9}}) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        const Buffer16 image = fixtures::noiseRGB48(w, h, 3);
        Buffer16 planes;
        for (int c = 0; c < 3; ++c) {
            const Buffer16 p = plane(image, c);
            planes.insert(planes.end(), p.begin(), p.end());
        }
        for (int mode : {MP_COMPRESS_DCT, MP_COMPRESS_DCT_ZIGZAG}) {
            EXPECT_EQ(convertTo(image, w, h, mode), planes);
            EXPECT_EQ(roundTrip(image, w, h, mode), image);
        }
    }
}

// ---- The image, errors ---------------------------------------------------------

TEST(Compress, ImageIsNeverChangedBySaving)
{
    const int w = 19, h = 11;
    const Buffer16 image = fixtures::noiseRGB48(w, h, 8);
    for (int mode : {1, 2, 3, 4, 8, 15}) {
        Buffer16 copy = image;
        Buffer16 stored(image.size());
        ASSERT_EQ(MP_UI_ConvertToCompress(copy.data(), stored.data(), w, h, mode), 0);
        EXPECT_EQ(copy, image) << mode;
    }
    // The stored form may not overlap the image.
    Buffer16 copy = image;
    EXPECT_EQ(MP_UI_ConvertToCompress(copy.data(), copy.data(), w, h, 8), -2);
    EXPECT_EQ(MP_UI_ConvertToCompress(copy.data(), copy.data() + 3, w, h - 1, 8), -2);
    EXPECT_EQ(copy, image);
}

TEST(Compress, FailuresAreReportedAndWriteNothing)
{
    Buffer16 image(48, 5), stored(48, 9);
    EXPECT_EQ(MP_UI_ConvertToCompress(nullptr, stored.data(), 4, 4, 8), -2);
    EXPECT_EQ(MP_UI_ConvertToCompress(image.data(), nullptr, 4, 4, 8), -2);
    EXPECT_EQ(MP_UI_ConvertToCompress(image.data(), stored.data(), -4, 4, 8), -2);
    EXPECT_EQ(MP_UI_ConvertFromCompress(nullptr, 4, 4, 8), -2);
    EXPECT_EQ(MP_UI_ConvertFromCompress(stored.data(), 4, -1, 3), -2);
    // A temporary far beyond any address space cannot be had: an error, not
    // a layout with the stage left out. Nothing is touched before that.
    for (int mode : {1, 4, 8, 3}) {
        // Byte planes alone are written straight into the stored copy without
        // a temporary; a size no buffer can have is refused all the same.
        if (mode == 1)
            EXPECT_LT(MP_UI_ConvertToCompress(image.data(), stored.data(), 1 << 30, 1 << 20, mode), 0);
        else
            EXPECT_EQ(MP_UI_ConvertToCompress(image.data(), stored.data(), 1 << 30, 1 << 20, mode), -1) << mode;
        EXPECT_EQ(MP_UI_ConvertFromCompress(stored.data(), 1 << 30, 1 << 20, mode), -1) << mode;
    }
    EXPECT_EQ(stored, Buffer16(48, 9));
    EXPECT_EQ(image, Buffer16(48, 5));
    // Empty images are nothing to do.
    EXPECT_EQ(MP_UI_ConvertToCompress(image.data(), stored.data(), 0, 4, 8), 0);
    EXPECT_EQ(MP_UI_ConvertFromCompress(stored.data(), 4, 0, 8), 0);
}

} // namespace
