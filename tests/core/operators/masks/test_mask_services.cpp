/*
 * Checks the mask services on their own: stretching a mask to full range, blurring it, deriving a
 * detail mask from luminance, building the luminance map and showing a mask over an image.
 * Expected values come from hand-worked numbers, from the blur routines underneath, or from plain
 * reference loops written here. Thread count and panorama mode are global settings, so small
 * guards set them for a scope and put them back. The services also leave global lookup tables
 * behind, and several checks read those tables, so they must follow the run that filled them.
 */
#include "core/operators/masks/MP_mask_services.h"

#include "core/pixels/MP_boxblur.h"
#include "core/execution/toolkit/MP_recordblur.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"
#include "core/execution/toolkit/MP_Params.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

using Buf = std::vector<std::uint16_t>;

// Scope guard for the global thread count. The old value is read in the initialiser, before the
// body sets the new one, and the destructor restores it even when a fatal assertion leaves the
// test early.
struct Threads {
    explicit Threads(int n) : old(MP_UI_GetIdealThreadCount()) { MP_UI_SetIdealThreadCount(n); }
    ~Threads() { MP_UI_SetIdealThreadCount(old); }
    int old;
};

// Same pattern for panorama mode, which changes how both the blur and the detail mask treat the
// left and right borders; a mode left on would change the results of later tests.
struct Panorama {
    explicit Panorama(int on) : old(MP_UI_GetPanoramaMode()) { MP_UI_SetPanoramaMode(on); }
    ~Panorama() { MP_UI_SetPanoramaMode(old); }
    int old;
};

Buf noise(std::size_t n, std::uint32_t seed)
{
    // The sequence of mt19937 is fixed by the C++ standard, so a seed gives the same buffer on
    // every platform. Calling the function twice with the same arguments yields equal data, which
    // the one-pixel-wide test relies on.
    std::mt19937 gen(seed);
    Buf b(n);
    for (auto &v : b)
        v = std::uint16_t(gen());
    return b;
}

std::unique_ptr<MP_Params> params(float r, float g, float b)
{
    auto p = std::make_unique<MP_Params>();
    p->lumr = r;
    p->lumg = g;
    p->lumb = b;
    return p;
}

// ---- Normalisation --------------------------------------------------------------

TEST(MaskNormalize, StretchesToZeroAnd65532)
{
    for (int threads : {1, 8}) {
        Threads t(threads);
        Buf m = {100, 200, 200, 100, 150, 100};
        MP_Mask_Normalize(m.data(), 3, 2, nullptr);
        // 150: 4 * trunc(16383 * 50 / 100) = 32764.
        EXPECT_EQ(m, (Buf{0, 65532, 65532, 0, 32764, 0}));
    }
}

TEST(MaskNormalize, FlatMaskIsLeftUnchanged)
{
    // A flat mask has maximum minus minimum = 0 and so no range to stretch; it must keep its
    // level, be it 0, 777 or 65535, instead of jumping to one end.
    for (std::uint16_t v : {0, 777, 65535}) {
        Buf m(7 * 5, v);
        MP_Mask_Normalize(m.data(), 7, 5, nullptr);
        EXPECT_EQ(m, Buf(7 * 5, v));
    }
    MP_Mask_Normalize(nullptr, 7, 5, nullptr); // no buffer: nothing
}

TEST(MaskNormalize, OneRowAndOneColumn)
{
    // The middle level 10 lies halfway between 5 and 15: trunc(16383 * 5 / 10) = 8191, and 4 *
    // 8191 = 32764. Row and column hold the same levels in opposite order, so the shape must not
    // matter.
    Buf row = {5, 10, 15}, col = {15, 10, 5};
    MP_Mask_Normalize(row.data(), 3, 1, nullptr);
    MP_Mask_Normalize(col.data(), 1, 3, nullptr);
    EXPECT_EQ(row, (Buf{0, 32764, 65532}));
    EXPECT_EQ(col, (Buf{65532, 32764, 0}));
}

// A mask that spans one level stretches its two levels to 0 and 65532; the
// stretch table leaves int range there (16383 x 65535 x 4) and must still
// send every level below the mask to 0 and every level above it to 65535.
TEST(MaskNormalize, OneLevelRangeStretchesWithoutOverflow)
{
    // The ends are chosen on purpose: with 0 there is no level below the mask, and with 65534 its
    // upper level is 65535, so there is none above it.
    for (int lo : {0, 1000, 65534}) {
        SCOPED_TRACE(lo);
        Buf m = {std::uint16_t(lo), std::uint16_t(lo + 1), std::uint16_t(lo + 1), std::uint16_t(lo)};
        MP_Mask_Normalize(m.data(), 2, 2, nullptr);
        EXPECT_EQ(m, (Buf{0, 65532, 65532, 0}));
        EXPECT_EQ(MP_itemp2_table[0], 0);
        // Entry 65535 lies above the mask for the first two cases and reads 65535. With lo = 65534
        // it is the mask's own top level, which stretches to 4 * 16383 = 65532.
        EXPECT_EQ(MP_itemp2_table[65535], lo + 1 < 65535 ? 65535 : 65532);
        EXPECT_EQ(MP_itemp2_table[lo / 2], 0);
    }
}

// ---- Blur ----------------------------------------------------------------------------

TEST(MaskBlur, RadiusTable)
{
    const int W = 31, H = 17;
    const Buf src = noise(std::size_t(W) * H, 3);
    Buf temp(src.size());
    // Each call blurs a fresh copy, so src stays the unblurred reference and the table rows below
    // do not depend on their order.
    auto viaMask = [&](float r) {
        Buf m = src;
        MP_Mask_BlurNoAlloc(m.data(), W, H, temp.data(), r);
        return m;
    };
    auto viaDriver = [&](int K, int P) {
        Buf m = src;
        EXPECT_EQ(MP_MT_BlurUnsignedShortBufferKernelSizeNoAlloc(K, P, W, H, m.data(), m.data(), 2, 2, temp.data()), 0);
        return m;
    };
    // Panorama mode is held off because it takes the wrapping blur instead, which has other pass
    // radii and does its work without a scratch buffer, as the next test shows.
    Panorama off(0);
    EXPECT_EQ(viaMask(0.9f), src);                          // below 1: nothing
    EXPECT_EQ(viaMask(std::nanf("")), src);                 // not a number: nothing
    EXPECT_EQ(viaMask(1.0f), viaDriver(1, 1));              // one pass of radius 1
    EXPECT_NE(viaMask(1.0f), src);
    // This form halves the whole radius for two equal passes, unlike MP_Mask_Blur, which gives 1.5
    // one pass of radius 1. Likewise 7.9 becomes 7, then 7 / 2 = 3 twice, a reach of 6 instead of
    // 4 + 3 = 7.
    EXPECT_EQ(viaMask(1.5f), src);                          // 2 passes of radius 1 / 2 = 0
    EXPECT_EQ(viaMask(7.9f), viaDriver(6, 2));              // two passes of radius 3
    Buf m = src;
    MP_Mask_BlurNoAlloc(m.data(), W, H, nullptr, 7.9f);     // no scratch: unblurred
    EXPECT_EQ(m, src);
}

TEST(MaskBlur, PanoramaModeWrapsAround)
{
    const int W = 24, H = 10;
    Buf src(std::size_t(W) * H, 0);
    for (int y = 0; y < H; ++y)
        src[std::size_t(y) * W] = 60000; // bright first column
    Panorama on(1);
    Buf m = src;
    // The scratch pointer may be null here: in panorama mode the mask is blurred all the same,
    // whereas outside it the same call leaves the mask as it was.
    MP_Mask_BlurNoAlloc(m.data(), W, H, nullptr, 7.9f);
    // Radii 4 and 3 (blur size 7, step (7 + 1) / 2) with wrapped borders.
    auto rec = std::make_unique<MP_Params>();
    rec->p[0][0] = 7.0f;
    rec->p[1][0] = 2.0f;
    Buf ref = src;
    ASSERT_EQ(MP_BlurUnsignedShortBufferNoClip(W, H, ref.data(), ref.data(), 2, 2, rec.get()), 0);
    EXPECT_EQ(m, ref);
    // The two passes reach 4 + 3 = 7 columns. Column 23 is 23 columns to the right of the bright
    // one but its direct neighbour across the seam, so light there can only have come round the
    // border.
    EXPECT_GT(m[W - 1], 0);
}

// ---- Detail mask ---------------------------------------------------------------------

Buf detail(const Buf &lum, int W, int H, float amount, float lumAdd = 0.0f, float sign = 1.0f, int rebuild = 1)
{
    // Starts at 1, a value none of the flat responses has, so a pixel that the service skips shows
    // up in those tests. The default rebuild = 1 makes the table anew for the given amount;
    // passing 0 reuses the table from an earlier call.
    Buf out(lum.size(), 1);
    MP_Mask_CalcDetailMask(rebuild, MP_GetBandCount(), W, H, lum.data(), out.data(), amount, lumAdd, sign, nullptr);
    return out;
}

TEST(MaskDetail, FlatMapValues)
{
    // With no spread the index depends on the floor E alone. At amount 0.5, E = ((1 - 0.495) *
    // 0.99 + 0.01) * 0.0001 = 0.000050995, and times 524288 that is 26.7, so index 26. A larger
    // amount lowers the floor.
    struct Case {
        float amount;
        std::uint16_t value;
    };
    // Flat areas take T[trunc(E * 524288)]: index 26 at 0.5, 52 at 0, 1 at 1.
    const Case cases[] = {{0.5f, 6203}, {0.0f, 41}, {1.0f, 61354}};
    // The narrow sizes have pixels that lack neighbours on several sides, down to 1x1 with none at
    // all. Since the map is flat, the answer must be the same whichever neighbours are counted.
    const std::pair<int, int> sizes[] = {{9, 7}, {1, 5}, {2, 3}, {6, 1}, {1, 1}};
    for (const Case &c : cases)
        for (auto [W, H] : sizes)
            for (int pano : {0, 1}) {
                Panorama p(pano);
                const Buf lum(std::size_t(W) * H, 12345);
                EXPECT_EQ(detail(lum, W, H, c.amount), Buf(lum.size(), c.value))
                    << "amount " << c.amount << " " << W << "x" << H << " panorama " << pano;
            }
}

// The border rule written plainly: neighbours outside the image are left
// out (panorama: the columns left of the first and right of the last wrap
// round), weights 4, 2 and 1, the plain mean. The index may differ by one
// from the optimised single-precision sums.
void expectBorderRule(const Buf &lum, const Buf &m, int W, int H, float amount, bool pano)
{
    // The factor 0.99 keeps 1 - a at 0.01 or more for amounts up to 1, so the floor E stays above
    // zero.
    const double a = 0.99 * amount, E = ((1.0 - a) * 0.99 + 0.01) * 0.0001;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            double v[9], sum = 0.0, S = 0.0, wsum = 0.0;
            int w[9], n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int xx = x + dx;
                    const int yy = y + dy;
                    if (yy < 0 || yy >= H)
                        continue;
                    if (xx < 0 || xx >= W) {
                        if (!pano)
                            continue;
                        // With W = 1 both sides map to column 0, so the pixel's own column is
                        // counted three times; with W = 2 both sides map to the one other column,
                        // which counts twice.
                        xx = xx < 0 ? W - 1 : 0;
                    }
                    v[n] = lum[std::size_t(yy) * W + xx];
                    w[n] = (dx == 0 && dy == 0) ? 4 : ((dx == 0 || dy == 0) ? 2 : 1);
                    sum += v[n];
                    ++n;
                }
            // The mean is unweighted over the n neighbours found; the weights enter only the
            // spread below. Dividing by wsum keeps border pixels comparable: a full neighbourhood
            // weighs 16, a corner without wrapping 4 + 2 + 2 + 1 = 9.
            const double mu = sum / n;
            for (int i = 0; i < n; ++i) {
                S += w[i] * (mu - v[i]) * (mu - v[i]);
                wsum += w[i];
            }
            const int idx = int((S / (65535.0 * 65535.0 * wsum) * (1.0 - E) + E) * 524288.0);
            // The comparison goes through MP_itemp_table as the last rebuild left it, so the mask
            // must have been made with the same amount. Index 0 has no lower neighbour, hence the
            // max.
            const int got = m[std::size_t(y) * W + x];
            EXPECT_TRUE(got == MP_itemp_table[idx] || got == MP_itemp_table[std::max(0, idx - 1)] ||
                        got == MP_itemp_table[idx + 1])
                << W << "x" << H << " (" << x << "," << y << ") panorama " << pano << ": " << got << " vs "
                << MP_itemp_table[idx];
        }
}

// Images one pixel wide: the first column is also the last; its
// neighbourhood is the column above and below (in panorama mode the column
// is its own left and right neighbour).
TEST(MaskDetail, OnePixelWideImagesFollowTheBorderRule)
{
    const int H = 9;
    Buf lum(H);
    // Rows 0 to 3 hold 3000, so row 0 sees only equal values and gives the flat response. Row 4
    // has 3000 above and 60000 below it, the strongest contrast being at this step.
    for (int y = 0; y < H; ++y)
        lum[y] = std::uint16_t(y < 4 ? 3000 : (y == 4 ? 40000 : 60000));
    for (int pano : {0, 1}) {
        Panorama p(pano);
        const Buf m = detail(lum, 1, H, 0.5f);
        expectBorderRule(lum, m, 1, H, 0.5f, pano != 0);
        EXPECT_EQ(m[0], 6203);     // flat above the step
        EXPECT_GT(m[4], m[0]);     // the step stands out
        // With two columns each one is a border column, so the reference rule covers the whole
        // image here too. The same seed rebuilds the identical input for the check.
        const Buf wide = detail(noise(std::size_t(2) * H, 3), 2, H, 0.5f);
        expectBorderRule(noise(std::size_t(2) * H, 3), wide, 2, H, 0.5f, pano != 0);
    }
}

TEST(MaskDetail, SingleBrightPixelRaisesOnlyItsNeighbourhood)
{
    const int W = 9, H = 7;
    Buf lum(std::size_t(W) * H, 0);
    // The pixel lies well inside the image, so its 3x3 neighbourhood touches no side border and
    // the result does not hinge on panorama mode.
    lum[3 * W + 4] = 65535;
    const Buf m = detail(lum, W, H, 0.5f);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool near = std::abs(x - 4) <= 1 && std::abs(y - 3) <= 1;
            if (near)
                EXPECT_GT(m[std::size_t(y) * W + x], 6203) << x << "," << y;
            else
                EXPECT_EQ(m[std::size_t(y) * W + x], 6203) << x << "," << y;
        }
    // The centre: mean 65535 / 9, weighted spread 12 mu^2 + 4 (mu - 65535)^2 over 16.
    const double mu = 65535.0 / 9.0, E = ((1.0 - 0.495) * 0.99 + 0.01) * 0.0001;
    // The eight dark neighbours weigh 16 - 4 = 12 and the centre 4. In units of 65535 that is (12
    // / 81 + 4 * 64 / 81) / 16 = 0.2068, which puts the index near 108,400.
    const double var = (12.0 * mu * mu + 4.0 * (mu - 65535.0) * (mu - 65535.0)) / (16.0 * 65535.0 * 65535.0);
    const int idx = int((var * (1.0 - E) + E) * 524288.0);
    const int got = m[3 * W + 4];
    EXPECT_TRUE(got == MP_itemp_table[idx] || got == MP_itemp_table[idx - 1] || got == MP_itemp_table[idx + 1]) << got;
}

TEST(MaskDetail, PanoramaNeighboursWrapAtTheBorders)
{
    const int W = 8, H = 5;
    Buf lum(std::size_t(W) * H, 1000);
    for (int y = 0; y < H; ++y)
        lum[std::size_t(y) * W + W - 1] = 60000; // bright last column
    Buf wrapped, clamped;
    {
        Panorama on(1);
        wrapped = detail(lum, W, H, 0.5f);
    }
    {
        Panorama off(0);
        clamped = detail(lum, W, H, 0.5f);
    }
    for (int y = 0; y < H; ++y) {
        EXPECT_GT(wrapped[std::size_t(y) * W], 6203) << y;  // column 0 sees the last column
        EXPECT_EQ(clamped[std::size_t(y) * W], 6203) << y;  // and does not outside panorama mode
        // Column 1 sees columns 0 to 2, which are all 1000, so it gives the flat response even
        // while its neighbour, column 0, reacts to the last column.
        EXPECT_EQ(wrapped[std::size_t(y) * W + 1], 6203);   // interior columns never wrap
    }
}

TEST(MaskDetail, InversionLuminanceAdditionAndReuse)
{
    // The level 50000 lies above 32768, so a positive addition acts on it, while the negative one,
    // which raises dark pixels, adds nothing.
    const int W = 5, H = 4;
    Buf lum(std::size_t(W) * H, 50000);
    EXPECT_EQ(detail(lum, W, H, 0.5f, 0.0f, -1.0f), Buf(lum.size(), 65535 - 6203));
    // L = 0.5 on a flat 50000: D + trunc(0.5 * 2 * (50000 - 32768)).
    EXPECT_EQ(detail(lum, W, H, 0.5f, 0.5f), Buf(lum.size(), 6203 + 17232));
    // L = -1 on 50000: a = -(65534 - 65534) = 0.
    EXPECT_EQ(detail(lum, W, H, 0.5f, -1.0f), Buf(lum.size(), 6203));
    // rebuild = 0 keeps the table of the last rebuild and uses the amount
    // unscaled for the floor: amount 0 then reads index 52 of the 0.5 table.
    const Buf reused = detail(lum, W, H, 0.0f, 0.0f, 1.0f, 0);
    EXPECT_EQ(reused, Buf(lum.size(), std::uint16_t(MP_itemp_table[52])));
    EXPECT_NE(reused[0], 41);
}

TEST(MaskDetail, SameResultWithOneAndEightThreadsAndNullBuffers)
{
    const int W = 57, H = 33;
    const Buf lum = noise(std::size_t(W) * H, 17);
    Buf one, eight;
    {
        Threads t(1);
        one = detail(lum, W, H, 0.7f, 0.3f);
    }
    {
        Threads t(8);
        eight = detail(lum, W, H, 0.7f, 0.3f);
    }
    EXPECT_EQ(one, eight);
    Buf out(lum.size(), 9);
    // A null source or destination makes the call do nothing. The first call has a real
    // destination, which must keep its fill of 9.
    MP_Mask_CalcDetailMask(1, 4, W, H, nullptr, out.data(), 0.5f, 0, 1, nullptr);
    MP_Mask_CalcDetailMask(1, 4, W, H, lum.data(), nullptr, 0.5f, 0, 1, nullptr);
    EXPECT_EQ(out, Buf(lum.size(), 9));
}

// ---- Luminance map ---------------------------------------------------------------------

TEST(MaskLuminanceMap, WeightsFromTheRecordOrTheColourMap)
{
    const int W = 7, H = 3;
    const Buf src = noise(std::size_t(W) * H * 3, 5), cmap = noise(std::size_t(W) * H * 3, 6);
    // The weights become 4096, 8192 and 4096 in 14-bit fixed point. They add up to 16384, so the
    // weighted sum shifted by 14 stays within 16 bits.
    auto p = params(0.25f, 0.5f, 0.25f);
    for (int adaptive : {0, 1}) {
        const int old = MP_UI_GetAdaptiveLumPerPixelMode();
        MP_UI_SetAdaptiveLumPerPixelMode(adaptive);
        Buf out(std::size_t(W) * H, 0), plain(out.size(), 0);
        MP_Mask_LuminanceMap(src.data(), cmap.data(), out.data(), W, H, p.get());
        MP_Mask_LuminanceMap(src.data(), nullptr, plain.data(), W, H, p.get());
        // The mode is put back before the assertions run, because a failing ASSERT returns at once
        // and would otherwise leave the global setting changed.
        MP_UI_SetAdaptiveLumPerPixelMode(old);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const std::int64_t R = src[3 * i], G = src[3 * i + 1], B = src[3 * i + 2];
            const auto fixed = std::uint16_t((R * 4096 + G * 8192 + B * 4096) >> 14);
            // A product of two 16-bit samples needs 64-bit sums here. After the shift by 15 the
            // sum can still pass 65535, and the cast keeps the low 16 bits; the service must give
            // that same value. Without a colour map the record's weights apply in both modes.
            const auto mapped = std::uint16_t((R * cmap[3 * i] + G * cmap[3 * i + 1] + B * cmap[3 * i + 2]) >> 15);
            ASSERT_EQ(plain[i], fixed);
            ASSERT_EQ(out[i], adaptive ? mapped : fixed) << "adaptive " << adaptive;
        }
    }
}

// ---- Overlay ------------------------------------------------------------------------------

TEST(MaskShow, StrengthTable)
{
    const int W = 4, H = 3;
    const Buf img = noise(std::size_t(W) * H * 3, 8), mask = noise(std::size_t(W) * H, 9);
    Buf a = img;
    // A strength this small must be skipped, not blended: with strength 2 a sample of 60000 over
    // mask 0 would come out as 59992. Because nothing is written, a still equals img for the next
    // call.
    MP_Mask_Show(a.data(), mask.data(), W, H, 2, nullptr);
    EXPECT_EQ(a, img);
    MP_Mask_Show(a.data(), mask.data(), W, H, 16384, nullptr);
    for (std::size_t i = 0; i < mask.size(); ++i)
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(a[3 * i + c], mask[i]);
    Buf b = img;
    MP_Mask_Show(b.data(), mask.data(), W, H, 4096, nullptr);
    // The two weights add up to 16384, so the sum is at most 65535 * 16384, which fits a 32-bit
    // int.
    for (std::size_t i = 0; i < mask.size(); ++i)
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(b[3 * i + c], (mask[i] * 4096 + img[3 * i + c] * 12288) >> 14);
    Buf d = img;
    MP_Mask_Show(d.data(), mask.data(), W, H, 100000, nullptr); // beyond full strength: as 16384
    EXPECT_EQ(d, a);
}

} // namespace

namespace {

// The interior columns of the detail mask as they were computed one pixel
// at a time, with the table the run left behind: the row sweeps must give
// the same values to the bit.
Buf detailInteriorReference(const Buf &lum, int W, int H, float amount, float lumAdd, float sign)
{
    // The arithmetic stays in float with these constants and this order of operations, because the
    // test asks for equality to the bit; rewriting it in double, or dividing by 9 below, could
    // move an index.
    const float a = std::min(1.0f, std::max(0.0f, amount)) * 0.99f;
    const float E = ((1.0f - a) * 0.99f + 0.01f) * 0.0001f;
    // The constant is 1 / (16 * 65535 * 65535), where 16 is the total of the nine weights, so the
    // spread is scaled to the range of 0 to 1 in one multiplication.
    const float scale = (1.0f - E) * 1.4552359e-11f;
    Buf out(lum.size(), 0);
    for (int y = 0; y < H; ++y) {
        // In interior columns the first and last row stand in for the row missing above or below.
        // This differs from expectBorderRule, which leaves such neighbours out and is applied here
        // to widths 1 and 2, where there are no interior columns.
        const std::uint16_t *up = &lum[std::size_t(y > 0 ? y - 1 : y) * W];
        const std::uint16_t *mid = &lum[std::size_t(y) * W];
        const std::uint16_t *down = &lum[std::size_t(y < H - 1 ? y + 1 : y) * W];
        for (int x = 1; x < W - 1; ++x) {
            const float a0 = up[x - 1], a1 = up[x], a2 = up[x + 1];
            const float b0 = mid[x - 1], b1 = mid[x], b2 = mid[x + 1];
            const float c0 = down[x - 1], c1 = down[x], c2 = down[x + 1];
            const float mu = (a0 + a1 + a2 + b0 + b1 + b2 + c0 + c1 + c2) * 0.11111111f;
            auto sq = [mu](float t) {
                const float d = mu - t;
                return d * d;
            };
            const float S = sq(a0) + 2.0f * sq(a1) + sq(a2) + 2.0f * sq(b0) + 4.0f * sq(b1) + 2.0f * sq(b2) + sq(c0) +
                            2.0f * sq(c1) + sq(c2);
            // The index is taken modulo the table size, in 64 bits before narrowing, so it cannot
            // run past the end of the table.
            const int index = int(std::int64_t((S * scale + E) * 524288.0f) % MP_DETAIL_TABLE_SIZE);
            std::int32_t d = MP_itemp_table[index];
            const int centre = mid[x];
            if (lumAdd != 0.0f || sign < 0.0f) {
                // The addition never lowers d. For lumAdd 0.4 and a centre of 50000 it is 0.4 *
                // 34464, so bright pixels rise; for -0.6 and a centre of 10000 it is -0.6 * -45534
                // = 27320, so dark ones rise.
                int add = 0;
                if (lumAdd > 0.0f)
                    add = 2 * std::max(0, centre - 32768);
                else if (lumAdd < 0.0f)
                    add = -(65534 - 2 * std::min(32767, centre));
                // The cap at 65535 comes before the inversion, so 65535 - d cannot become
                // negative.
                d = std::min(d + int(lumAdd * float(add)), 65535);
                if (sign < 0.0f)
                    d = 65535 - d;
            }
            out[std::size_t(y) * W + x] = std::uint16_t(d);
        }
    }
    return out;
}

} // namespace

TEST(MaskDetail, RowSweepsEqualThePixelByPixelForm)
{
    struct Case {
        float amount, lumAdd, sign;
    };
    // The cases cover the plain path, an addition for bright pixels, one for dark pixels with
    // inversion, and inversion alone.
    const Case cases[] = {{0.5f, 0.0f, 1.0f}, {0.9f, 0.4f, 1.0f}, {0.2f, -0.6f, -1.0f}, {1.0f, 0.0f, -1.0f}};
    // A row longer than one sweep piece; noise and a smooth ramp with
    // steps, so that both the table's low and high ends are read.
    const int W = 1500, H = 9;
    // These locals hide the noise function of the same name, so the random values are drawn by
    // hand below.
    Buf noise(std::size_t(W) * H), ramp(std::size_t(W) * H);
    std::mt19937 gen(99);
    for (std::size_t i = 0; i < noise.size(); ++i) {
        noise[i] = std::uint16_t(gen());
        // The sum can reach 59960 + 18000 + 20000 and then wraps at 16 bits, which adds more sharp
        // jumps to the smooth stretches.
        ramp[i] = std::uint16_t((i % W) * 40 + ((i / W) % 3) * 9000 + ((i % 97) < 3 ? 20000 : 0));
    }
    for (const Buf *lum : {&noise, &ramp})
        for (const Case &c : cases) {
            Buf m = detail(*lum, W, H, c.amount, c.lumAdd, c.sign);
            // Must come after detail(): the reference reads the table that this run built for its
            // amount, and the cases use different amounts.
            const Buf ref = detailInteriorReference(*lum, W, H, c.amount, c.lumAdd, c.sign);
            for (int y = 0; y < H; ++y)
                for (int x = 1; x < W - 1; ++x)
                    ASSERT_EQ(m[std::size_t(y) * W + x], ref[std::size_t(y) * W + x])
                        << "amount " << c.amount << " lumAdd " << c.lumAdd << " sign " << c.sign << " at " << x
                        << "," << y;
        }
}
