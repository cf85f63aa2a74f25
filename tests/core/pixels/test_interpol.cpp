/*
 * Checks the pixel samplers, the alignment weight table and the row resamplers against hand-worked
 * values, a double-precision reference and each other. Sampler variants are chained: one form is
 * compared with the reference, and sibling forms for other channels, output types or bit depths
 * are then compared with it, mostly for exact equality. The resampler tests depend on the global
 * MP_iinterpoltable, so each calls MP_UI_CalcZoomTable before sampling or building a remap table.
 * The tests that switch curves put curve 1 back at the end.
 */
#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

using fixtures::Buffer16;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Reference bilinear sample in double precision with the same neighbour
// rules, clamp (fractions from the unclamped truncation) or wrap, and the
// weights quantised to 1/16384 as the samplers do.
double refSample(const Buffer16 &img, int w, int h, int ch, double x, double y, bool wrap)
{
    // The cast truncates toward zero, so x = -0.5 gives ix = 0 and fx = -0.5. In the clamp branch
    // that negative fraction survives, which turns the blend into an extrapolation: 1.5 * c(0) -
    // 0.5 * c(1).
    int ix = int(x), iy = int(y);
    double fx = x - ix, fy = y - iy;
    int x0, x1, y0, y1;
    if (wrap) {
        // Subtracting floor(x / w) * w brings negative positions into range, so -0.25 with w = 100
        // becomes 99.75. Adding w to a tiny negative x can round to exactly w, which the ix % w
        // below turns back into column 0.
        const double wx = x - std::floor(x / w) * w, wy = y - std::floor(y / h) * h;
        ix = int(wx);
        iy = int(wy);
        fx = wx - ix;
        fy = wy - iy;
        x0 = ix % w;
        y0 = iy % h;
        x1 = (x0 + 1) % w;
        y1 = (y0 + 1) % h;
    } else {
        // Only the column is clamped and the fraction stays as it was. Past the right edge x0 and
        // x1 are both w - 1, so the fraction cancels out; left of 0 they are columns 0 and 1, so
        // it still counts.
        x0 = std::clamp(ix, 0, w - 1);
        y0 = std::clamp(iy, 0, h - 1);
        x1 = std::min(x0 + 1, w - 1);
        y1 = std::min(y0 + 1, h - 1);
    }
    // trunc drops toward zero for negative fractions too, the same direction as the int(16384.0f *
    // p) used for the worked extrapolation value further down.
    fx = std::trunc(fx * 16384.0) / 16384.0;
    fy = std::trunc(fy * 16384.0) / 16384.0;
    auto c = [&](int px, int py) { return double(img[(std::size_t(py) * w + px) * 3 + ch]); };
    const double left = fy * c(x0, y1) + (1 - fy) * c(x0, y0);
    const double right = fy * c(x1, y1) + (1 - fy) * c(x1, y0);
    return fx * right + (1 - fx) * left;
}

// Each value fills all three channels, so one list describes a grey row. Callers may also read the
// result as several rows, as PixelFormula does with four values as a 2x2 image.
Buffer16 rowImage(std::initializer_list<int> values)
{
    Buffer16 img;
    for (int v : values)
        for (int c = 0; c < 3; ++c)
            img.push_back(std::uint16_t(v));
    return img;
}

// Undoes the samplers' 1/65535 scaling. Rounding to nearest is needed because the scaled float can
// land just below the integer, where a plain cast would lose one.
int toInt(float f) { return int(std::lround(f * 65535.0)); }

} // namespace

// The worked cases: exact pixel, midpoint, extrapolation, beyond the edge,
// wrap, black border, 8-bit scaling, 64-bit clamp.
TEST(Samplers, WorkedCases)
{
    const Buffer16 row = rowImage({1000, 3000, 500, 7000});
    int r, g, b;
    MP_tex2D16intBilinearToInt(4, 1, row.data(), &r, &g, &b, 0.5f, 0.0f);
    EXPECT_EQ(r, 2000);
    // x = -0.5 extrapolates to 1.5 c(0) - 0.5 c(1) (here with c(0) = 3000).
    const Buffer16 rev = rowImage({3000, 1000});
    MP_tex2D16intBilinearToInt(2, 1, rev.data(), &r, &g, &b, -0.5f, 0.0f);
    EXPECT_EQ(r, 4000);
    // x = 7.7 lies past the last column, so both neighbours are column 3 and the fraction 0.7 has
    // no effect.
    EXPECT_EQ(MP_tex2D16intBilinearGreenToInt(4, 1, row.data(), 4 + 3.7f, 0.0f), 7000);
    EXPECT_EQ(MP_tex2D16intBilinearGreenToInt(4, 1, row.data(), 2.0f, 0.0f), 500);

    // Corner of a 2-D image returns the corner pixel.
    const Buffer16 noise = fixtures::noiseRGB48(7, 5, 3);
    MP_tex2D16intBilinearToInt(7, 5, noise.data(), &r, &g, &b, 6.0f, 4.0f);
    EXPECT_EQ(r, noise[(4 * 7 + 6) * 3]);
    EXPECT_EQ(b, noise[(4 * 7 + 6) * 3 + 2]);

    // Wrap: -0.25 on a width of 100 is 99.75, between columns 99 and 0.
    Buffer16 wide(100 * 3, 0);
    for (int c = 0; c < 3; ++c) {
        wide[c] = 40000;
        wide[99 * 3 + c] = 8000;
    }
    // The fraction 0.75 is 12288/16384 and weights column 0, the right-hand neighbour after
    // wrapping. Column 99 gets the remaining 4096, so the result is 30000 + 2000 = 32000.
    MP_tex2D16intBilinearSeemlessToInt(100, 1, wide.data(), &r, &g, &b, -0.25f, 0.0f);
    EXPECT_EQ(r, (12288 * 40000 + 4096 * 8000) >> 14);

    // Black outside: the last column counts as outside.
    std::uint16_t ur, ug, ub;
    const Buffer16 flat = fixtures::flatRGB48(5, 4, 30000, 30000, 30000);
    MP_tex2D16intBilinearToUShortBlackBorder(5, 4, flat.data(), &ur, &ug, &ub, 4.0f, 1.0f);
    // The three values are unsigned, so a zero sum proves that each one is zero.
    EXPECT_EQ(ur + ug + ub, 0);
    MP_tex2D16intBilinearToUShortBlackBorder(5, 4, flat.data(), &ur, &ug, &ub, 3.5f, 2.5f);
    EXPECT_EQ(ur, 30000);
    MP_tex2D16intBilinearToUShortBlackBorder(5, 4, flat.data(), &ur, &ug, &ub, kNaN, 1.0f);
    EXPECT_EQ(ur, 0);

    // 8-bit 255 becomes 65280.
    const std::vector<std::uint8_t> tex(4 * 4 * 3, 255);
    // The full-scale 8-bit value does not reach 1.0: 255 * 256 / 65535 = 0.99611.
    EXPECT_NEAR(MP_tex2D8intBilinear(4, 4, tex.data(), 1.3f, 2.6f).x, 0.99611f, 1e-5f);
    EXPECT_EQ(MP_tex2D8intBilinearGreenToInt(4, 4, tex.data(), 1.3f, 2.6f), 65280);
    EXPECT_EQ(MP_tex2D8intBilinearSeemlessGToInt(4, 4, tex.data(), -7.3f, 2.6f), 65280);
    MP_tex2D8intToInt(4, 4, tex.data(), &r, &g, &b, 1.0f, 1.0f);
    EXPECT_EQ(g, 65280);

    // 64-bit clamp: x = -2 reads the last column.
    MP_ui64_tex2D16intBilinearToInt(4, 1, row.data(), &r, &g, &b, -2.0f, 0.0f);
    EXPECT_EQ(r, 7000);
    MP_ui64_tex2D16intToInt(4, 1, row.data(), &r, &g, &b, -2.0f, 0.0f);
    EXPECT_EQ(r, 7000);
    MP_ui64_tex2D16intBilinearToInt(4, 1, row.data(), &r, &g, &b, 1.5f, 0.0f);
    EXPECT_EQ(r, 1750);
}

// Every clamp and wrap variant against the double reference at seeded
// positions, including negative ones and ones beyond the edges; odd sizes,
// one row and 1x1.
TEST(Samplers, MatchReferenceAllVariants)
{
    struct Size {
        int w, h;
    };
    // With a width or height of 1 both neighbours on that axis are the same pixel, so these sizes
    // exercise the neighbour limits as well as the blend.
    for (Size s : {Size{1, 1}, Size{9, 1}, Size{1, 6}, Size{13, 7}}) {
        const Buffer16 img = fixtures::noiseRGB48(s.w, s.h, 11);
        // The high and low bytes of the same noise give two textures with different content, so a
        // sampler that reads the wrong one shows up in the five-sum check below.
        std::vector<std::uint8_t> tex(img.size()), uv(img.size());
        for (std::size_t i = 0; i < img.size(); ++i) {
            tex[i] = std::uint8_t(img[i] >> 8);
            uv[i] = std::uint8_t(img[i] & 255);
        }
        Buffer16 tex16(img.size()), uv16(img.size()), grey(std::size_t(s.w) * s.h);
        for (std::size_t i = 0; i < img.size(); ++i) {
            tex16[i] = std::uint16_t(tex[i] * 256);
            uv16[i] = std::uint16_t(uv[i] * 256);
        }
        // The grey plane is a copy of the green channel, which lets the one-channel sampler be
        // compared directly with f.y.
        for (std::size_t i = 0; i < grey.size(); ++i)
            grey[i] = img[i * 3 + 1];
        // The generator is reseeded for each size, so the positions of one size do not depend on
        // how many were drawn for another. The trace below prints the position when a check fails.
        std::mt19937 rng(5);
        // Positions below 0 (negative fractions, extrapolation) and beyond
        // the far edges.
        std::uniform_real_distribution<float> dx(-3.0f, float(s.w) + 3.0f), dy(-3.0f, float(s.h) + 3.0f);
        for (int n = 0; n < 300; ++n) {
            const float x = dx(rng), y = dy(rng);
            SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " at " << x << "," << y);
            // Shift truncation; the wrap reference also differs from the
            // float wrap by rounding of x + w.
            const double tol = 3.5, wrapTol = 8.0;
            // Clamp rule, 16-bit.
            const MP_float3 f = MP_tex2D16intBilinear(s.w, s.h, img.data(), x, y);
            // The comparisons act as 0 or 1 factors that pick one member of f for channel c.
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(f.x * (c == 0) + f.y * (c == 1) + f.z * (c == 2),
                            refSample(img, s.w, s.h, c, x, y, false) / 65535.0, tol / 65535.0);
            int r, g, b;
            MP_tex2D16intBilinearToInt(s.w, s.h, img.data(), &r, &g, &b, x, y);
            // From here on the checks are exact: the integer, single-channel and grey forms must
            // do the same arithmetic as f, not merely come close to it.
            EXPECT_EQ(toInt(f.x), r);
            EXPECT_EQ(toInt(f.y), g);
            EXPECT_EQ(toInt(f.z), b);
            EXPECT_EQ(MP_tex2D16intBilinearR(s.w, s.h, img.data(), x, y), f.x);
            EXPECT_EQ(MP_tex2D16intBilinearG(s.w, s.h, img.data(), x, y), f.y);
            EXPECT_EQ(MP_tex2D16intBilinearB(s.w, s.h, img.data(), x, y), f.z);
            EXPECT_EQ(MP_tex2D16intBilinearGreenToInt(s.w, s.h, img.data(), x, y), g);
            EXPECT_EQ(MP_tex2D16ushortBilinearGrey(s.w, s.h, grey.data(), x, y), f.y);
            // Distinct non-zero start values show that the call adds to its outputs instead of
            // overwriting them, and that no channels are swapped.
            int ar = 5, ag = 6, ab = 7;
            MP_tex2D16intBilinearAddToInt(s.w, s.h, img.data(), &ar, &ag, &ab, x, y);
            EXPECT_EQ(ar, r + 5);
            EXPECT_EQ(ag, g + 6);
            EXPECT_EQ(ab, b + 7);
            std::uint16_t ur, ug, ub, vr, vg;
            MP_tex2D16intBilinearToUShort(s.w, s.h, img.data(), &ur, &ug, &ub, x, y);
            // r can be negative or above 65535 when x or y is negative, so the 16-bit result is
            // compared with the clamped integer and not with r itself.
            EXPECT_EQ(ur, std::clamp(r, 0, 65535));
            EXPECT_EQ(ub, std::clamp(b, 0, 65535));
            MP_tex2D16intBilinearToUShortRG(s.w, s.h, img.data(), &vr, &vg, x, y);
            EXPECT_EQ(vr, ur);
            EXPECT_EQ(vg, ug);
            const float mean = 0.4f;
            // The expected value repeats the float steps in the same order: scale each channel,
            // sum, multiply by 0.3333f, subtract the mean, then square. Using 1/3 would shift the
            // result beyond what EXPECT_FLOAT_EQ accepts.
            const float var = (float(r) * 1.5259022e-05f + float(g) * 1.5259022e-05f + float(b) * 1.5259022e-05f) *
                              0.3333f - mean;
            EXPECT_FLOAT_EQ(MP_tex2D16intBilinearAddVar(s.w, s.h, img.data(), mean, x, y), var * var);
            // Negative positions are left out because the 64-bit variant reads the last column
            // there, while r comes from extrapolation at the first.
            if (x >= 0.0f && y >= 0.0f) {
                int qr, qg, qb;
                MP_ui64_tex2D16intBilinearToInt(s.w, s.h, img.data(), &qr, &qg, &qb, x, y);
                EXPECT_EQ(qr, r);
                EXPECT_EQ(qb, b);
            }

            // Wrap rule, 16-bit.
            const MP_float3 sf = MP_tex2D16intBilinearSeemless(s.w, s.h, img.data(), x, y);
            EXPECT_NEAR(sf.x, refSample(img, s.w, s.h, 0, x, y, true) / 65535.0, wrapTol / 65535.0);
            EXPECT_NEAR(sf.z, refSample(img, s.w, s.h, 2, x, y, true) / 65535.0, wrapTol / 65535.0);
            MP_tex2D16intBilinearSeemlessToInt(s.w, s.h, img.data(), &r, &g, &b, x, y);
            EXPECT_EQ(toInt(sf.y), g);
            EXPECT_EQ(MP_tex2D16intBilinearSeemlessG(s.w, s.h, img.data(), x, y), sf.y);
            // The two-channel result packs red and blue, so its y member is compared with blue,
            // not green.
            const MP_float2 rb = MP_tex2D16intBilinearSeemlessRB(s.w, s.h, img.data(), x, y);
            EXPECT_EQ(rb.x, sf.x);
            EXPECT_EQ(rb.y, sf.z);

            // 8-bit: exactly the 16-bit sampler over the values times 256.
            const MP_float3 t8 = MP_tex2D8intBilinear(s.w, s.h, tex.data(), x, y);
            // tex16 holds the bytes times 256, so both calls blend the same integers and the
            // floats must be identical.
            const MP_float3 t16 = MP_tex2D16intBilinear(s.w, s.h, tex16.data(), x, y);
            EXPECT_EQ(t8.x, t16.x);
            EXPECT_EQ(t8.z, t16.z);
            const MP_float2 rg8 = MP_tex2D8intBilinearRG(s.w, s.h, tex.data(), x, y);
            EXPECT_EQ(rg8.x, t8.x);
            EXPECT_EQ(rg8.y, t8.y);
            EXPECT_EQ(toInt(t8.y), MP_tex2D8intBilinearGreenToInt(s.w, s.h, tex.data(), x, y));
            const MP_float3 s8 = MP_tex2D8intBilinearSeemless(s.w, s.h, tex.data(), x, y);
            const MP_float3 s16 = MP_tex2D16intBilinearSeemless(s.w, s.h, tex16.data(), x, y);
            EXPECT_EQ(s8.y, s16.y);
            EXPECT_EQ(MP_tex2D8intBilinearSeemlessG(s.w, s.h, tex.data(), x, y), s8.y);
            EXPECT_EQ(toInt(s8.y), MP_tex2D8intBilinearSeemlessGToInt(s.w, s.h, tex.data(), x, y));
            const MP_float2 srb = MP_tex2D8intBilinearSeemlessRB(s.w, s.h, tex.data(), x, y);
            EXPECT_EQ(srb.x, s8.x);
            EXPECT_EQ(srb.y, s8.z);
            // The first three sums come from tex and the last two from channels 0 and 2 of uv. The
            // start values 1 to 5 are subtracted below, so overwriting or mixing up the sums would
            // fail.
            int acc[5] = {1, 2, 3, 4, 5};
            MP_tex2D8intBilinearSeemlessRGBUVaddToInt(s.w, s.h, tex.data(), uv.data(), &acc[0], &acc[1], &acc[2],
                                                      &acc[3], &acc[4], x, y);
            EXPECT_EQ(acc[0] - 1, toInt(s8.x));
            EXPECT_EQ(acc[1] - 2, toInt(s8.y));
            EXPECT_EQ(acc[2] - 3, toInt(s8.z));
            const MP_float3 suv = MP_tex2D8intBilinearSeemless(s.w, s.h, uv.data(), x, y);
            EXPECT_EQ(acc[3] - 4, toInt(suv.x));
            EXPECT_EQ(acc[4] - 5, toInt(suv.z));
        }
    }
}

// The clamp rule's extrapolation at negative coordinates can leave 0..65535
// and, near x = y = -1, exceeds 32 bits in the horizontal step: the int
// results carry the exact extrapolated value and the 16-bit stores clamp
// instead of wrapping around.
TEST(Samplers, ExtrapolationClampsAtUShortStore)
{
    // c(0,0) = 65535, the rest 0: at (-0.99, -0.99) the value is far above 65535.
    Buffer16 img = fixtures::flatRGB48(2, 2, 0, 0, 0);
    img[0] = img[1] = img[2] = 65535;
    const float p = -0.99993896f; // fraction -16383/16384
    int r, g, b;
    MP_tex2D16intBilinearToInt(2, 2, img.data(), &r, &g, &b, p, p);
    // fx is -16383, so each step multiplies by 32767. The first gives 131066; the second product,
    // 4294639622, is about twice the largest 32-bit int, hence the 64-bit arithmetic here. After
    // the shift the result is 262124. The other three pixels are 0, so their terms are left out.
    const std::int64_t fx = int(16384.0f * p);
    const std::int64_t left = ((16384 - fx) * 65535) >> 14;
    const std::int64_t expected = ((16384 - fx) * left) >> 14;
    EXPECT_EQ(r, expected);
    EXPECT_GT(r, 65535);
    std::uint16_t ur, ug, ub;
    MP_tex2D16intBilinearToUShort(2, 2, img.data(), &ur, &ug, &ub, p, p);
    EXPECT_EQ(ur, 65535);
    MP_tex2D16intBilinearToUShortRG(2, 2, img.data(), &ur, &ug, p, p);
    EXPECT_EQ(ug, 65535);
    // Negative extrapolation: 0 then 65535 along the row at x = -0.5.
    const Buffer16 ramp = rowImage({0, 65535, 65535});
    // The blend is 1.5 * 0 - 0.5 * 65535 = -32767.5, which the int result keeps as a negative
    // number and the 16-bit store must turn into 0.
    MP_tex2D16intBilinearToInt(3, 1, ramp.data(), &r, &g, &b, -0.5f, 0.0f);
    EXPECT_LT(r, 0);
    MP_tex2D16intBilinearToUShort(3, 1, ramp.data(), &ur, &ug, &ub, -0.5f, 0.0f);
    EXPECT_EQ(ur, 0);
    // Black-border store clamps too (x in (-1, 0) truncates to column 0,
    // which is inside): 1.5 * 65535 is stored as 65535, not 32767.
    const Buffer16 edge = rowImage({65535, 0, 0, 65535, 0, 0});
    MP_tex2D16intBilinearToInt(3, 2, edge.data(), &r, &g, &b, -0.5f, 0.0f);
    // 1.5 * 65535 is 98302.5, and the shift drops the half.
    EXPECT_EQ(r, 98302);
    MP_tex2D16intBilinearToUShortBlackBorder(3, 2, edge.data(), &ur, &ug, &ub, -0.5f, 0.0f);
    EXPECT_EQ(ur, 65535);
}

// Far coordinates wrap by fmod (adding the width to 2^30 changes nothing, so
// a loop of additions never ends); NaN and infinities read the border
// pixel at 0.
TEST(Samplers, WrapFarAndNonFiniteCoordinates)
{
    const int w = 100, h = 3;
    const Buffer16 img = fixtures::noiseRGB48(w, h, 21);
    std::vector<std::uint8_t> tex(img.size()), uv(img.size());
    for (std::size_t i = 0; i < img.size(); ++i) {
        tex[i] = std::uint8_t(img[i] >> 8);
        uv[i] = std::uint8_t(img[i]);
    }
    // Pairs a far or non-finite x with the in-range position that must give identical samples.
    struct Case {
        float x, same; // x wraps to `same`
    };
    const float big = 1073741824.0f; // 2^30; 2^30 mod 100 = 24
    // For negative x the expected position is the width minus the remainder: -2^30 gives 100 - 24
    // = 76 and -250.5 gives 100 - 50.5 = 49.5. The two largest cases compute their remainder in
    // double from the float actually passed, since 1e30f is not exactly 10^30.
    for (Case c : {Case{big, 24.0f}, Case{-big, 76.0f}, Case{big * 1024.0f, float(std::fmod(double(big) * 1024, 100))},
                   Case{-1e30f, float(100 - std::fmod(double(1e30f), 100.0))}, Case{kNaN, 0.0f}, Case{kInf, 0.0f},
                   Case{-kInf, 0.0f}, Case{250.5f, 50.5f}, Case{-250.5f, 49.5f}}) {
        SCOPED_TRACE(testing::Message() << "x = " << c.x);
        const float y = 1.25f;
        const MP_float3 a = MP_tex2D16intBilinearSeemless(w, h, img.data(), c.x, y);
        const MP_float3 e = MP_tex2D16intBilinearSeemless(w, h, img.data(), c.same, y);
        EXPECT_EQ(a.x, e.x);
        EXPECT_EQ(a.z, e.z);
        EXPECT_EQ(MP_tex2D8intBilinearSeemless(w, h, tex.data(), c.x, y).y,
                  MP_tex2D8intBilinearSeemless(w, h, tex.data(), c.same, y).y);
        // Both arrays start at zero because the call accumulates; equal sums then mean equal
        // samples from both textures.
        int a5[5] = {}, e5[5] = {};
        MP_tex2D8intBilinearSeemlessRGBUVaddToInt(w, h, tex.data(), uv.data(), &a5[0], &a5[1], &a5[2], &a5[3], &a5[4],
                                                  c.x, y);
        MP_tex2D8intBilinearSeemlessRGBUVaddToInt(w, h, tex.data(), uv.data(), &e5[0], &e5[1], &e5[2], &e5[3], &e5[4],
                                                  c.same, y);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(a5[k], e5[k]);
        const MP_float3 n = MP_tex2D16intSeemless(w, h, img.data(), c.x, y);
        const MP_float3 ne = MP_tex2D16intSeemless(w, h, img.data(), c.same, y);
        // The nearest reader runs for every case but is compared only for x from 0 up to 2^31.
        // Truncation comes before wrapping, so -250.5 becomes -250 and column 50, while its
        // partner 49.5 reads column 49. NaN fails both comparisons and is skipped as well.
        if (c.x >= 0.0f && c.x < big * 2) {
            EXPECT_EQ(n.x, ne.x);
        }
    }
    // NaN under the clamp rules reads the border at 0 as well.
    EXPECT_EQ(MP_tex2D16intBilinear(w, h, img.data(), kNaN, kNaN).y, float(img[1]) * 1.5259022e-05f);
    // Each axis is handled separately: NaN selects column 0 while the huge y clamps to the last
    // row, 2.
    EXPECT_EQ(MP_tex2D16intGreenToInt(w, h, img.data(), kNaN, 1e30f), img[(2 * w) * 3 + 1]);
    // Far clamp positions read the edge pixel.
    EXPECT_EQ(MP_tex2D16intBilinearGreenToInt(w, h, img.data(), 1e30f, -1e30f), img[(w - 1) * 3 + 1]);
}

TEST(Samplers, NearestReaders)
{
    const int w = 5, h = 3;
    const Buffer16 img = fixtures::noiseRGB48(w, h, 8);
    auto px = [&](int x, int y, int c) { return float(img[(std::size_t(y) * w + x) * 3 + c]) * 1.5259022e-05f; };
    EXPECT_EQ(MP_tex2D16intClip(-4, 9, w, h, img.data()).x, px(0, 2, 0));
    EXPECT_EQ(MP_tex2D16intClip(3, 1, w, h, img.data()).z, px(3, 1, 2));
    // Truncation comes first, then the wrap: -1.5 becomes -1 and column 4, and row 4 becomes row
    // 1. In the next check 12.9 becomes 12 and column 2, and row -4 becomes row 2.
    EXPECT_EQ(MP_tex2D16intSeemless(w, h, img.data(), -1.5f, 4.0f).y, px(4, 1, 1));
    EXPECT_EQ(MP_tex2D16intSeemless(w, h, img.data(), 12.9f, -4.0f).y, px(2, 2, 1));
    int r, g, b;
    MP_tex2D16intToInt(w, h, img.data(), &r, &g, &b, 2.9f, 7.0f);
    EXPECT_EQ(b, img[(2 * w + 2) * 3 + 2]);
    EXPECT_EQ(MP_tex2D16intGreenToInt(w, h, img.data(), -3.0f, 1.2f), img[(1 * w) * 3 + 1]);
    MP_ui64_tex2D16intToInt(w, h, img.data(), &r, &g, &b, 7.0f, 1.0f);
    EXPECT_EQ(r, img[(1 * w + 4) * 3]);
    const float v = (px(1, 1, 0) + px(1, 1, 1) + px(1, 1, 2)) * 0.3333f - 0.25f;
    EXPECT_FLOAT_EQ(MP_tex2D16intClipAddVar(1, 1, w, h, img.data(), 0.25f), v * v);

    std::vector<float> f3(w * h * 3), f1(w * h);
    // Each element holds its own index, so a wrong result tells directly which element was read.
    for (std::size_t i = 0; i < f3.size(); ++i)
        f3[i] = float(i);
    for (std::size_t i = 0; i < f1.size(); ++i)
        f1[i] = float(i) * 0.5f;
    EXPECT_EQ(MP_tex2D(f3.data(), 9.0f, 1.7f, float(w), float(h)).y, f3[(1 * w + 4) * 3 + 1]);
    EXPECT_EQ(MP_val2D(f1.data(), -2.0f, 2.2f, float(w), float(h)), f1[2 * w]);
    // Empty images sample as 0 instead of reading outside.
    EXPECT_EQ(MP_tex2D16intBilinear(0, 3, img.data(), 0.0f, 0.0f).x, 0.0f);
    EXPECT_EQ(MP_tex2D16intBilinearSeemlessG(3, 0, img.data(), 0.0f, 0.0f), 0.0f);
    EXPECT_EQ(MP_val2D(f1.data(), 0.0f, 0.0f, 0.0f, 4.0f), 0.0f);
}

// ---- Alignment interpolation table and resamplers -----------------------------
TEST(ZoomTable, CurvesAndOutput)
{
    // The flag is a global shared with other tests, so its value is kept and put back at the end.
    const int saved = MP_show_executeKernel_output;
    MP_show_executeKernel_output = 0;
    MP_UI_CalcZoomTable(1);
    EXPECT_EQ(MP_iinterpoltable[0], 0);
    // Curve 1 is a straight line over 255 steps with the fraction dropped: 128 * 16384 / 255 =
    // 8224.1 and 129 * 16384 / 255 = 8288.4.
    EXPECT_EQ(MP_iinterpoltable[128], 8224);
    EXPECT_EQ(MP_iinterpoltable[129], 8288);
    EXPECT_EQ(MP_iinterpoltable[255], 16384);
    for (int type = 1; type <= 6; ++type) {
        MP_UI_CalcZoomTable(type);
        SCOPED_TRACE(type);
        EXPECT_EQ(MP_iinterpoltable[0], 0);
        EXPECT_EQ(MP_iinterpoltable[255], 16384);
        for (int k = 0; k < 256; ++k) {
            if (k > 0) {
                EXPECT_GE(MP_iinterpoltable[k], MP_iinterpoltable[k - 1]);
            }
            // Every curve is odd-symmetric about the middle.
            EXPECT_NEAR(MP_iinterpoltable[k] + MP_iinterpoltable[255 - k], 16384, 1);
        }
    }
    // Steeper in the middle than linear for the root curves, flatter for sine.
    MP_UI_CalcZoomTable(2);
    EXPECT_LT(MP_iinterpoltable[120], 8224 - 1000);
    MP_UI_CalcZoomTable(4);
    // The straight line has 2056 at entry 32, so curve 4 must rise more slowly than linear at its
    // start.
    EXPECT_LT(MP_iinterpoltable[32], 32 * 16384 / 255);
    // Numbers outside 1 to 6 yield an all-zero table. Curve 4 is still loaded before the first of
    // these calls, so the zeros must have been written by it. ASSERT_EQ stops at the first
    // mismatch instead of reporting up to 256.
    for (int type : {0, 7, -1}) {
        MP_UI_CalcZoomTable(type);
        for (int k = 0; k < 256; ++k)
            ASSERT_EQ(MP_iinterpoltable[k], 0) << type;
    }

    testing::internal::CaptureStdout();
    MP_UI_CalcZoomTable(3);
    // Reading the captured text also ends the capture, which has to happen before CaptureStdout
    // can be called again.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    MP_show_executeKernel_output = 1;
    testing::internal::CaptureStdout();
    MP_UI_CalcZoomTable(3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "MP_UI_CalcZoomTable: 3\r\n");
    MP_show_executeKernel_output = saved;
    MP_UI_CalcZoomTable(1);
}

TEST(AlignResamplers, RemapTableWorkedCase)
{
    MP_UI_CalcZoomTable(1);
    // Each output pixel owns four ints: the sample offsets of the left and right neighbours
    // (column times 3), the blend weight and a validity flag. The -7 fill makes entries that were
    // never written visible.
    std::vector<int> table(8 * 4, -7);
    MP_calcremaptablezoomAlignToUShort(8, table.data(), -1.5f, 1.0f);
    EXPECT_EQ(table[3], 0);     // position -1.5: invalid
    EXPECT_EQ(table[4 + 3], 1); // position -0.5 truncates to 0
    EXPECT_EQ(table[4 + 0], 0);
    EXPECT_EQ(table[4 + 1], 3);
    // A fraction of -0.5 uses entry 129, which fits -0.5 * 255 truncated to -127 and reduced to a
    // byte: 256 - 127 = 129. The positive half at position 5.5 uses entry 127.
    EXPECT_EQ(table[4 + 2], MP_iinterpoltable[129]);
    EXPECT_EQ(table[7 * 4 + 0], 5 * 3); // position 5.5
    EXPECT_EQ(table[7 * 4 + 2], MP_iinterpoltable[127]);
}

// Line resamplers against the one-pixel resampler at the accumulated
// positions; clip variants leave pixels outside the row untouched; the
// remap-table forms equal the direct ones.
TEST(AlignResamplers, LinesMatchPixelResampler)
{
    // One output row: source size, first position, step per pixel, source row position and weight
    // curve.
    struct Case {
        int w, h;
        float xstart, xstep, y;
        int curve;
    };
    // The second case leaves the row at both ends: it starts at -3.2 and the last pixel is at -3.2
    // + 12 * 1.37 = 13.24, past column 12. The final case makes both coordinates NaN.
    for (Case c : {Case{13, 5, -1.5f, 1.0f, 2.3f, 1}, Case{13, 5, -3.2f, 1.37f, 4.9f, 4},
                   Case{13, 5, 2.25f, 0.61f, -0.4f, 2}, Case{1, 1, -0.5f, 0.5f, 0.0f, 6},
                   Case{9, 1, 0.1f, 0.9f, 0.0f, 3}, Case{7, 4, kNaN, 1.0f, kNaN, 1}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " start " << c.xstart << " step " << c.xstep);
        MP_UI_CalcZoomTable(c.curve);
        const Buffer16 src = fixtures::noiseRGB48(c.w, c.h, 4);
        const std::size_t n = std::size_t(c.w) * 3;
        // 777 marks pixels that the clip variants must not touch; it stays in expectClip wherever
        // the position is outside the row.
        Buffer16 line(n), clip(n, 777), remapLine(n), remapClip(n, 777), expect(n), expectClip(n, 777);
        float x = c.xstart;
        // x is built by repeated addition, because start + i * step rounds differently and could
        // select another weight entry.
        for (int i = 0; i < c.w; ++i, x += c.xstep) {
            MP_tex2D16intAlignToUShort(c.w, c.h, src.data(), &expect[i * 3], x, c.y);
            // NaN is tested first because converting it to int is undefined. Positions between -1
            // and 0 truncate to column 0 and count as inside.
            const bool inside = !(x != x) && int(x) >= 0 && int(x) < c.w;
            // NaN positions count as drawn: the clip variants write the same pixel as the plain
            // ones there.
            if (inside || x != x)
                std::copy(&expect[i * 3], &expect[i * 3] + 3, &expectClip[i * 3]);
        }
        MP_line2D16intAlignToUShort(c.w, c.h, src.data(), line.data(), c.xstart, c.xstep, c.y);
        MP_lineclip2D16intAlignToUShort(c.w, c.h, src.data(), clip.data(), c.xstart, c.xstep, c.y);
        std::vector<int> table(std::size_t(c.w) * 4);
        // The remap table takes its weights from the curve loaded at this moment, so it has to be
        // built after MP_UI_CalcZoomTable and again whenever the curve changes.
        MP_calcremaptablezoomAlignToUShort(c.w, table.data(), c.xstart, c.xstep);
        MP_line2D16intAlignToUShortRemapTable(c.w, c.h, src.data(), remapLine.data(), table.data(), c.y);
        MP_lineclip2D16intAlignToUShortRemapTable(c.w, c.h, src.data(), remapClip.data(), table.data(), c.y);
        EXPECT_EQ(line, expect);
        EXPECT_EQ(clip, expectClip);
        EXPECT_EQ(remapLine, expect);
        EXPECT_EQ(remapClip, expectClip);
    }
    MP_UI_CalcZoomTable(1);
}

TEST(AlignResamplers, PixelFormula)
{
    MP_UI_CalcZoomTable(1);
    // Two rows: 1000 / 3000 on top, 5000 / 9000 below; at (0.5, 0.5) with
    // the linear table (weight 8224 for index 127) the result is exact.
    Buffer16 src = rowImage({1000, 3000, 5000, 9000});
    std::uint16_t out[3];
    MP_tex2D16intAlignToUShort(2, 2, src.data(), out, 0.5f, 0.5f);
    const int wx = MP_iinterpoltable[127], wy = wx;
    // The columns are blended vertically first and the two results horizontally, with a shift
    // after each step. Swapping the order could change which fractions are dropped, and the
    // comparison is exact.
    const int left = (wy * 5000 + (16384 - wy) * 1000) >> 14;
    const int right = (wy * 9000 + (16384 - wy) * 3000) >> 14;
    EXPECT_EQ(out[0], (wx * right + (16384 - wx) * left) >> 14);
    // At the pixel itself, and clamped beyond the corner.
    MP_tex2D16intAlignToUShort(2, 2, src.data(), out, 1.0f, 0.0f);
    EXPECT_EQ(out[1], 3000);
    MP_tex2D16intAlignToUShort(2, 2, src.data(), out, 40.0f, 40.0f);
    EXPECT_EQ(out[2], 9000);
}
