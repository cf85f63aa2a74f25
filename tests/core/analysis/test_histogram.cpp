#include "core/analysis/MP_histogram.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"
#include "tests/core/analysis/SettingsGuards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using fixtures::Buffer16;

namespace {

constexpr std::uint32_t kBg = 0xFF202020u, kDot = 0xFF606060u;

std::uint32_t grey(int g) { return 0xFF000000u | (std::uint32_t(g) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(g); }

struct Picture {
    int B, H;
    std::vector<std::uint32_t> px;
    Picture(int b, int h) : B(b), H(h), px(std::size_t(b) * h, 0x12345678u) {}
    std::uint32_t at(int x, int y) const { return px[std::size_t(y) * B + x]; }
    // Rows 1 .. H-2 of column x holding `value`.
    int countInColumn(int x, std::uint32_t value) const
    {
        int n = 0;
        for (int y = 1; y < H - 1; ++y)
            n += at(x, y) == value;
        return n;
    }
    // Columns whose grey body (level x / B * 255) shows.
    int bodyColumns() const
    {
        int n = 0;
        for (int x = 0; x < B; ++x)
            n += countInColumn(x, grey(int(float(x) / float(B) * 255.0f))) > 0;
        return n;
    }
};

int draw(const Buffer16 *img, Picture &pic, int W, int H, int lum, int r, int g, int b, int cum, int grid)
{
    return MP_UI_calcHistogram(img ? img->data() : nullptr, pic.px.data(), pic.B, W, H, pic.B, pic.H, lum, r, g, b,
                               cum, grid);
}

TEST(Histogram, NullPictureAndBadSizesDrawNothing)
{
    Buffer16 img = fixtures::flatRGB48(8, 8, 100, 100, 100);
    EXPECT_EQ(MP_UI_calcHistogram(img.data(), nullptr, 10, 8, 8, 10, 10, 1, 1, 1, 1, 0, 1), -2);
    Picture pic(10, 10);
    EXPECT_EQ(MP_UI_calcHistogram(img.data(), pic.px.data(), 5, 8, 8, 10, 10, 1, 1, 1, 1, 0, 1), -2); // pitch < bins
    EXPECT_EQ(MP_UI_calcHistogram(img.data(), pic.px.data(), 10, 8, 8, 0, 10, 1, 1, 1, 1, 0, 1), -2);
    EXPECT_EQ(MP_UI_calcHistogram(img.data(), pic.px.data(), 10, 8, 8, 10, -1, 1, 1, 1, 1, 0, 1), -2);
    for (auto v : pic.px)
        ASSERT_EQ(v, 0x12345678u);
}

TEST(Histogram, NullImageDrawsBackgroundAndGrid)
{
    Picture pic(41, 21);
    EXPECT_EQ(draw(nullptr, pic, 0, 0, 1, 1, 1, 1, 0, 1), -2);
    // Steps 4 (rows 20, 16, ..., 0) and 8 (columns 0, 8, ..., 40).
    EXPECT_EQ(pic.at(0, 20), kDot);
    EXPECT_EQ(pic.at(2, 16), kDot);
    EXPECT_EQ(pic.at(1, 16), kBg);
    EXPECT_EQ(pic.at(8, 2), kDot);
    EXPECT_EQ(pic.at(8, 3), kBg);
    EXPECT_EQ(pic.at(3, 3), kBg);
}

TEST(Histogram, GridModeZeroDrawsOnlyTheFrame)
{
    struct Case {
        int B, H;
        bool row0, lastColumn;
    } cases[] = {{41, 21, true, true}, {42, 22, false, false}};
    for (const auto &c : cases) {
        Picture pic(c.B, c.H);
        draw(nullptr, pic, 0, 0, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(pic.at(2, c.H - 1), kDot) << c.B;       // bottom row
        EXPECT_EQ(pic.at(0, 2), kDot) << c.B;             // first column
        EXPECT_EQ(pic.at(2, 0) == kDot, c.row0) << c.B;   // row 0 only when on the step
        EXPECT_EQ(pic.at(c.B - 1, 2) == kDot, c.lastColumn) << c.B;
        EXPECT_EQ(pic.at(8, 2), kBg) << c.B;              // inner grid column not drawn
        EXPECT_EQ(pic.at(2, c.H - 1 - 4), kBg) << c.B;    // inner grid row not drawn
    }
}

TEST(Histogram, TinyPictureDoesNotHang)
{
    Buffer16 img = fixtures::gradientRGB48(20, 20);
    for (int s = 1; s <= 4; ++s) {
        Picture pic(s, s);
        EXPECT_EQ(draw(&img, pic, 20, 20, 1, 1, 1, 1, 0, 1), 0);
    }
}

TEST(Histogram, UniformGreyFillsOneBinSmoothedByRadius)
{
    WeightsGuard guard;
    MP_UI_SetLuminanzConvRGB(1.0f, 0.0f, 0.0f); // luminance bin = red bin
    Buffer16 img = fixtures::flatRGB48(64, 48, 32768, 32768, 32768);
    // Row 13 is no grid row. A single full bin b shows in columns b - 1
    // (the curve rising to it) and b (body under the curve falling from it);
    // smoothing spreads the count over 2r + 1 bins of equal height.
    struct Case {
        int B, bins;
    } cases[] = {{40, 1}, {49, 1}, {50, 3}, {299, 3}, {300, 5}};
    for (const auto &c : cases) {
        Picture pic(c.B, 30);
        ASSERT_EQ(draw(&img, pic, 64, 48, 1, 1, 1, 1, 0, 1), 0);
        int shown = 0, first = -1;
        for (int x = 0; x < c.B; ++x)
            if (pic.at(x, 13) != kBg) {
                ++shown;
                first = first < 0 ? x : first;
            }
        EXPECT_EQ(shown, c.bins + 1) << c.B;
        EXPECT_EQ(first, c.B / 2 - c.bins / 2 - 1) << c.B; // bin (32768 * B) >> 16 in the middle
        if (c.bins > 1) { // a flat top: the body of the middle bin shows
            EXPECT_EQ(pic.at(c.B / 2, 13), grey(int(float(c.B / 2) / float(c.B) * 255.0f))) << c.B;
        }
    }
}

TEST(Histogram, BlackImageFillsColumnZeroOnly)
{
    Buffer16 img = fixtures::flatRGB48(40, 40, 0, 0, 0);
    Picture pic(40, 25);
    ASSERT_EQ(draw(&img, pic, 40, 40, 1, 1, 1, 1, 0, 1), 0);
    EXPECT_GT(pic.countInColumn(0, grey(0)), 25 / 3); // full height under the grid dots and curves
    EXPECT_EQ(pic.bodyColumns(), 1);
}

TEST(Histogram, ColourAboveLuminanceShowsInItsChannel)
{
    WeightsGuard guard;
    MP_UI_SetLuminanzConvRGB(1.0f / 3, 1.0f / 3, 1.0f / 3);
    // Pure red: red bin near the top, luminance a third, green and blue at 0.
    // Red split evenly over bins 36 and 37 (sampled rows alternate), so that
    // the curve runs flat over bin 36 and its body shows.
    Buffer16 img = fixtures::flatRGB48(40, 40, 59000, 0, 0);
    for (int y = 0; y < 40; ++y)
        if ((y / 4) % 2)
            for (int x = 0; x < 40; ++x)
                img[(std::size_t(y) * 40 + x) * 3] = 60700;
    Picture pic(40, 20);
    ASSERT_EQ(draw(&img, pic, 40, 40, 1, 1, 1, 1, 0, 1), 0);
    const int bin = 36;
    const int g = int(float(bin) / 40.0f * 255.0f);
    // The red column holds the full count, no luminance: background plus g in red.
    const std::uint32_t expect = 0xFF000000u | (std::uint32_t(std::min(0x20 + g, 255)) << 16) | 0x2020u;
    EXPECT_GT(pic.countInColumn(bin, expect), 20 / 3);
    EXPECT_EQ(pic.countInColumn(bin, grey(g)), 0); // no luminance in this column
}

TEST(Histogram, AllChannelsOffShowsOnlyTheGrid)
{
    Buffer16 img = fixtures::gradientRGB48(60, 60);
    Picture a(60, 30), b(60, 30);
    EXPECT_EQ(draw(&img, a, 60, 60, 0, 0, 0, 0, 0, 1), 0);
    EXPECT_EQ(draw(nullptr, b, 0, 0, 0, 0, 0, 0, 0, 1), -2);
    EXPECT_EQ(a.px, b.px);
}

TEST(Histogram, CumulativeBodyRisesMonotonically)
{
    Buffer16 img = fixtures::gradientRGB48(200, 100);
    Picture pic(40, 30);
    ASSERT_EQ(draw(&img, pic, 200, 100, 1, 0, 0, 0, 1, 0), 0);
    int last = 0;
    for (int x = 1; x < 39; ++x) {
        int h = 0;
        for (int y = 1; y < 29; ++y)
            if (pic.at(x, y) != kBg)
                ++h;
        EXPECT_GE(h, last) << x;
        last = h;
    }
    EXPECT_GT(last, 20);
}

TEST(Percentile, WorkedExamples)
{
    WeightsGuard guard;
    MP_UI_SetLuminanzConvRGB(1.0f / 3, 1.0f / 3, 1.0f / 3);
    float a = -1, b = -1, c = -1;
    Buffer16 black = fixtures::flatRGB48(30, 30, 0, 0, 0);
    MP_UI_CalcHistogramPercentil(black.data(), 30, 30, &a, &b, &c, 0.05f, 0.5f, 1.0f, 1);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(c, 0.0f);

    // Two halves: 16384 and 49152 (bins 4095 and 12287 with weights 5461 each).
    Buffer16 img(fixtures::rgbSize(10, 10));
    for (int i = 0; i < 100; ++i)
        for (int ch = 0; ch < 3; ++ch)
            img[std::size_t(i) * 3 + ch] = i < 50 ? 16384 : 49152;
    const float lo = float((16384LL * 5461 * 3) >> 16) / 16384.0f;
    const float hi = float((49152LL * 5461 * 3) >> 16) / 16384.0f;
    MP_UI_CalcHistogramPercentil(img.data(), 10, 10, &a, &b, &c, 0.0f, 0.5f, 1.0f, 1);
    EXPECT_EQ(a, 0.0f);  // target 0 is reached at bin 0
    EXPECT_EQ(b, lo);    // 50 samples reached at the lower bin
    EXPECT_EQ(c, hi);    // the brightest sample
    MP_UI_CalcHistogramPercentil(img.data(), 10, 10, &a, nullptr, nullptr, 0.6f, 0, 0, 1);
    EXPECT_EQ(a, hi);
}

TEST(Percentile, BadArgumentsGiveDefinedValues)
{
    Buffer16 img = fixtures::gradientRGB48(16, 16);
    float a = -1, b = -1, c = -1;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    MP_UI_CalcHistogramPercentil(img.data(), 16, 16, &a, &b, &c, nan, -3.0f, 7.0f, 0);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_GT(c, 0.5f);
    EXPECT_LE(c, 1.0f);
    MP_UI_CalcHistogramPercentil(nullptr, 16, 16, &a, &b, &c, 0.5f, 0.5f, 0.5f, 1);
    EXPECT_EQ(c, 0.0f);
    MP_UI_CalcHistogramPercentil(img.data(), 0, 16, &a, &b, &c, 0.5f, 0.5f, 0.5f, 1);
    EXPECT_EQ(c, 0.0f);
}

// The count in bands against the single loop it replaced: the same
// percentiles for every fraction, step and thread count.
TEST(Percentile, BandedCountEqualsTheSingleLoop)
{
    WeightsGuard guard;
    const int saved = MP_UI_GetIdealThreadCount();
    const int W = 123, H = 77;
    const Buffer16 img = fixtures::noiseRGB48(W, H, 99);
    const float fractions[] = {0.0f, 0.05f, 0.25f, 0.5f, 0.75f, 0.95f, 1.0f};
    // Usual weights, weights whose sums pass the last bin, and a negative
    // weight, which needs the 64-bit sums.
    const float weights[3][3] = {{0.299f, 0.587f, 0.114f}, {1.0f, 1.0f, 1.0f}, {-0.25f, 1.0f, 0.25f}};
    for (const auto &wt : weights) {
        for (int step : {1, 3, 200}) {
            MP_UI_SetLuminanzConvRGB(wt[0], wt[1], wt[2]);
            float wR, wG, wB;
            MP_UI_GetLuminanzConvRGB(&wR, &wG, &wB);
            // The former single-threaded count.
            std::vector<std::int32_t> hist(16384, 0);
            std::int64_t n = 0;
            const std::int64_t iwR = std::int64_t(16384.0f * wR), iwG = std::int64_t(16384.0f * wG),
                               iwB = std::int64_t(16384.0f * wB);
            for (int y = 0; y < H; y += step)
                for (int x = 0; x < W; x += step, ++n) {
                    const std::uint16_t *p = &img[3 * (std::size_t(y) * W + x)];
                    ++hist[std::size_t(std::clamp<std::int64_t>((p[0] * iwR + p[1] * iwG + p[2] * iwB) >> 16, 0, 16383))];
                }
            for (float f : fractions) {
                const std::int64_t target = std::int64_t(double(f) * double(n));
                std::int64_t run = 0;
                float expected = 0.0f;
                for (int i = 0; i < 16384; ++i)
                    if ((run += hist[std::size_t(i)]) >= target) {
                        expected = float(i) / 16384.0f;
                        break;
                    }
                for (int threads : {1, 8}) {
                    MP_UI_SetIdealThreadCount(threads);
                    float a = -1;
                    MP_UI_CalcHistogramPercentil(img.data(), W, H, &a, nullptr, nullptr, f, 0, 0, step);
                    EXPECT_EQ(a, expected) << "weight " << wR << " step " << step << " fraction " << f << " threads " << threads;
                }
            }
        }
    }
    MP_UI_SetIdealThreadCount(saved);
}

} // namespace
