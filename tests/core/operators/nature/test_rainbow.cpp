// The rainbow: the whole picture against a plain reference of the arc's
// formula, across widths, arcs, positions and thread counts; neutral
// settings; nothing at or below the circle's centre; the band's half width.

#include "NatureTestUtil.h"

#include <cmath>

using namespace naturetest;

namespace test_rainbow_local {

// One set of values for the arc, handed both to the operator, as a parameter record, and to a
// reference that works out each pixel on its own. The reference finds the pixel's distance and
// angle from the circle's centre, turns the distance into a colour and a strength, and adds the
// product to the source. The tests then compare whole pictures exactly, so the order and float
// precision of the reference's steps matter.
struct Bow {
    float intensity = 0.5f, radius = 0.5f, width = 0.4f, left = 0.1f, right = 0.9f, x = 0.5f, y = 0.5f;
};

// Starts from the operator's defaults and overwrites slots 0 to 5; slot 5 carries the position as
// a pair.
MP_Params bowRecord(const Bow &b, int w, int h)
{
    MP_Params p = defaults("Regenbogen", w, h);
    p.p[0][0] = b.intensity, p.p[1][0] = b.radius, p.p[2][0] = b.width, p.p[3][0] = b.left, p.p[4][0] = b.right;
    p.p[5][0] = b.x, p.p[5][1] = b.y;
    return p;
}

// Colour stops from the band's inner edge (0) to its outer edge (22), blended between neighbours.
const int kSpectrum[23][3] = {
    {0, 0, 0},     {135, 2, 127}, {125, 6, 182}, {69, 21, 228},  {18, 57, 244},  {8, 118, 249},  {4, 183, 238},
    {5, 229, 203}, {9, 248, 143}, {27, 253, 78}, {70, 254, 31},  {135, 254, 10}, {196, 252, 5},  {235, 247, 4},
    {250, 234, 4}, {253, 209, 4}, {254, 172, 5}, {254, 126, 11}, {253, 83, 19},  {253, 49, 25},  {250, 26, 21},
    {176, 12, 12}, {0, 0, 0}};

// The arc pixel by pixel as the formula reads; nullopt-like false outside.
bool referenceAt(const Bow &b, int w, int h, int px, int py, float colour[3], float *env)
{
    const float pi = 3.1415927f, M = float(std::max(w, h));
    // Inner and outer radius factors, 1 - hw and 1 + hw: width 0.4 gives hw 0.106, so 0.894 and
    // 1.106.
    const float rho = 1.0f - (0.01f + 0.24f * b.width), o = 2.0f - rho;
    // The arc runs from lft to 1 - rm in half turns: left 0.1 and right 0.9 give 0.04 to 0.96.
    // With both settings in 0 to 1 it keeps at least 0.4 to 0.6.
    const float lft = 0.4f * b.left, rm = 0.5f - (0.4f * b.right + 0.1f);
    const float cx = b.x * float(w), cy = (b.y + 0.3f) * float(h);
    const float rin = rho * M * b.radius, rout = o * M * b.radius;
    const float dx = cx - float(px), dy = cy - float(py), d2 = dx * dx + dy * dy;
    // The comparisons are strict, so radius 0 lets no pixel through and the division by rout
    // squared below is never reached with 0.
    if (!(rin * rin < d2 && d2 < rout * rout))
        return false;
    // With these signs the angle is 0 to the left of the centre, 0.5 straight above and 1 to the
    // right; below the centre it is negative and fails the next test.
    const float a = std::atan2(dy, dx) / pi;
    if (!(lft <= a && a <= 1.0f - rm))
        return false;
    // Position across the band, 0 at the inner radius and 1 at the outer.
    const float t = (std::sqrt(d2 * (1.0f / (rout * rout))) * o - rho) * (1.0f / (o - rho));
    // An exponent within 0.94 to 1.06 that varies along the arc. It shifts the colours slightly
    // but leaves the edges and the middle of the band in place.
    const float p = (std::sin(6.35f * pi * a) + std::cos(5.39f * pi * a)) * 0.03f + 1.0f;
    const float v = t > 0.5f ? 0.5f + 0.5f * std::pow((t - 0.5f) * 2.0f, p) : 0.5f - 0.5f * std::pow((0.5f - t) * 2.0f, p);
    const float wv = 22.0f * v;
    // A triangle over the band, 1 at stop 11 and 0 at both edges, cut to 16 bits: wv 5.5 gives
    // 32767.
    const int j = int((std::fabs(wv - 11.0f) * -0.0909091f + 1.0f) * 65535.0f) & 0xffff;
    float e = std::pow(float(j) * 1.5259022e-05f, 0.85f);
    // Fades in over the first tenth of a half turn: halfway through it the factor is 0.5 to the
    // power 0.75, about 0.59.
    if (a < lft + 0.1f)
        e *= std::pow((a - lft) * 10.0f, 0.75f);
    if (a > 0.9f - rm)
        e *= std::pow((a - (0.9f - rm)) * -10.0f + 1.0f, 0.75f);
    // Share of mid grey mixed into the colour, between 0.01 and 0.59 of the envelope.
    const float bw = ((std::sin(7.31f * pi * a) + std::cos(5.73f * pi * a)) * 0.5f * 0.29f + 0.3f) * e;
    // The cap keeps idx + 1 inside the table when wv reaches 22.
    const int idx = std::min(int(wv), 21);
    const float fr = wv - float(idx);
    for (int c = 0; c < 3; ++c)
        colour[c] = (float(kSpectrum[idx][c]) / 256.0f * (1.0f - fr) + float(kSpectrum[idx + 1][c]) / 256.0f * fr) *
                        (1.0f - bw) + 0.5f * bw;
    *env = e;
    return true;
}

Buffer16 referenceBow(const Bow &b, const Buffer16 &src, int w, int h)
{
    Buffer16 out = src;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float colour[3], env;
            if (!referenceAt(b, w, h, x, y, colour, &env))
                continue;
            for (int c = 0; c < 3; ++c) {
                std::uint16_t &o = out[3 * (std::size_t(y) * w + x) + c];
                // The light is cut to an integer before it is added, and the sum stops at 65535
                // instead of wrapping.
                o = std::uint16_t(std::min(65535, int(o) + int(colour[c] * env * b.intensity * 65535.0f)));
            }
        }
    return out;
}

TEST(Rainbow, MatchesThePlainReferenceEverywhere)
{
    const int w = 61, h = 43;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 31);
    const Bow cases[] = {
        {},                                                // defaults
        {1.0f, 0.4f, 1.0f, 0.0f, 1.0f, 0.5f, 0.3f},        // widest band, whole half circle
        {1.0f, 0.4f, 0.0f, 1.0f, 0.0f, 0.4f, 0.3f},        // narrowest band, short arc 0.4 .. 0.6
        {0.8f, 0.7f, 0.6f, 0.2f, 0.7f, 0.3f, 0.95f},       // centre below the picture
    };
    for (const Bow &b : cases)
        for (int threads : {1, 3, 8}) {
            SCOPED_TRACE(testing::Message() << "width " << b.width << " left " << b.left << " threads " << threads);
            fixtures::ThreadCountGuard t(threads);
            const Buffer16 want = referenceBow(b, src, w, h);
            // Makes sure the case really draws something; otherwise an operator that does nothing
            // would pass.
            EXPECT_NE(want, src);
            EXPECT_EQ(apply(MP_calcPixelRegenbogen, bowRecord(b, w, h), src, w, h), want);
        }
}

// "Radius" 0 and "Intensität" 0 leave the picture as it is; the rows at and
// below the circle's centre never change.
TEST(Rainbow, NeutralSettingsAndNothingBelowTheCentre)
{
    const int w = 50, h = 40;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 5);
    Bow none;
    none.radius = 0.0f;
    EXPECT_EQ(apply(MP_calcPixelRegenbogen, bowRecord(none, w, h), src, w, h), src);
    none = Bow{};
    none.intensity = 0.0f;
    EXPECT_EQ(apply(MP_calcPixelRegenbogen, bowRecord(none, w, h), src, w, h), src);

    // The arc spans the whole half circle, so its ends reach down to the centre's row. The band's
    // radii, 11.25 to 18.75 around row 20, fit above it.
    Bow low;
    low.intensity = 1.0f, low.radius = 0.3f, low.width = 1.0f, low.left = 0.0f, low.right = 1.0f, low.y = 0.2f;
    const Buffer16 out = apply(MP_calcPixelRegenbogen, bowRecord(low, w, h), src, w, h);
    const int centreRow = int(std::ceil((0.2f + 0.3f) * float(h))); // cy = 20: rows 20 and below
    bool above = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool changed = px(out, w, x, y) != px(src, w, x, y);
            if (y >= centreRow) {
                ASSERT_FALSE(changed) << x << "," << y;
            }
            above = above || changed;
        }
    EXPECT_TRUE(above);
}

// The band straight above the centre spans the radii M x Rad x (1 -+ hw)
// with hw = 0.01 + 0.24 "Breite": 0.01 at 0 and 0.25 at 1.
TEST(Rainbow, BandHalfWidthFollowsBreite)
{
    const int w = 401, h = 401; // M = 401
    const Buffer16 black(std::size_t(w) * h * 3, 0);
    for (const auto &[breite, hw] : {std::pair{0.0f, 0.01f}, std::pair{1.0f, 0.25f}}) {
        Bow b;
        // Puts the centre at row 401, just under the picture, and at x 200.5, so column 200 runs
        // almost straight up through the band.
        b.intensity = 1.0f, b.radius = 0.5f, b.width = breite, b.x = 0.5f, b.y = 0.7f;
        const Buffer16 out = apply(MP_calcPixelRegenbogen, bowRecord(b, w, h), black, w, h);
        const float cy = (0.7f + 0.3f) * float(h), mid = 401.0f * 0.5f;
        int first = -1, last = -1;
        for (int y = 0; y < h; ++y)
            if (px(out, w, 200, y) != std::array<int, 3>{0, 0, 0}) {
                last = y;
                if (first < 0)
                    first = y;
            }
        ASSERT_GE(first, 0) << breite;
        // Lit rows lie inside the band (the envelope is 0 at its edges).
        EXPECT_GE(float(first), cy - mid * (1.0f + hw) - 1.0f) << breite;
        EXPECT_LE(float(last), cy - mid * (1.0f - hw) + 1.0f) << breite;
        // Guards against a band that is too thin: at least 2 lit rows for 0.01 and 98 for 0.25.
        EXPECT_GE(float(last - first + 1), 2.0f * mid * hw - 3.0f) << breite;
    }
}

} // namespace test_rainbow_local
