// The exposure-fusion weights over a neighbourhood: every method against a
// slow reference that computes each pixel on its own from the formulas (no
// tables), at radius 1 (the plus shape) and 6 with step 2, and the run
// rules (threads, in place, scratch, cancel, radii beyond the tables,
// pictures one pixel wide).

#include "core/operators/hdr/MP_hdr.h"

#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/init/MP_init.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_tables.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace hdrradiustest {

using fixtures::Buffer16;

// Both sides are odd, so they are not multiples of the step of 2, and both are larger than the 13
// pixels a radius of 6 spans: some pixels see a full window, others a clipped one.
constexpr int W = 37, H = 29;
// 1 / 65535 as a float: turns a 16-bit level into a value from 0 to 1.
constexpr float kStep = 1.5259022e-05f;

// An operator with the name under which the reference knows its formula.
struct Method {
    const char *name;
    MP_KernelFunction fn;
};

// The names are the strings Ref::at compares with. A name it does not know falls through to the
// branch for detail and rgbdetail at its end, so a new method needs its own branch there.
const Method kMethods[] = {
    {"linear", MP_calcPixelHDRlinear},       {"lumrgb", MP_calcPixelHDRlumrgb},
    {"loglinear", MP_calcPixelHDRloglinear}, {"quadriclinear", MP_calcPixelHDRquadriclinear},
    {"satlig", MP_calcPixelHDRsatlig},       {"lumentropy", MP_calcPixelHDRlumentropy},
    {"detail", MP_calcPixelHDRdetail},       {"rgbdetail", MP_calcPixelHDRrgbdetail},
};

class HdrRadius : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { MP_UI_Init("/tmp/textures/", 4); }
    // Releases first, then puts the settings back, so that suites run later in the same process do
    // not inherit them.
    static void TearDownTestSuite()
    {
        MP_UI_Release();
        MP_UI_ResetSettingsToInitial();
    }
};

// Radius slider row 0, step `loopstep` (the step multiplier is large enough
// that the radius adds nothing to it); rows 1, 2, 3, 5 as named.
MP_Params record(float radius, int loopstep, float contrast, float exposure, float target, float tone)
{
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    p.previewscalingfactor = 1.0f;
    p.unit_kernel_multiplier = 1.0f;
    p.kernel_exponent = 2.0f;
    p.loopstep = loopstep;
    // The step grows by radius / 1000 in whole numbers, so a radius of 6 adds 0 and the step stays
    // at loopstep.
    p.cpu_loopstep_mulitplier = 1000.0f;
    p.p[0][0] = radius;
    p.p[1][0] = contrast;
    p.p[2][0] = exposure;
    p.p[3][0] = target;
    p.p[5][0] = tone;
    // Built last, after the exponent and multipliers are set, and for the radius the run will use:
    // int(50 * 0.121) = 6. Ref::window reads the row widths from the same record. Changing the
    // radius or a multiplier later calls for a new table.
    MP_setKernelSuperquadricTable(int(50.0f * radius), &p);
    return p;
}

// Seeded texture: smooth ramps with noise, grey and saturated pixels.
Buffer16 texture(int w = W, int h = H)
{
    // The standard fixes the number sequence of mt19937 for a given seed, and the plain remainder
    // below avoids the library's distributions, which may differ between platforms.
    std::mt19937 rng(2091u);
    Buffer16 img(fixtures::rgbSize(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const int base = 2000 * x + 1500 * y + 9000 * c;
                // The ramps reach 2000 * 36 + 1500 * 28 + 18000 = 132000, so the lower right is
                // clamped to 65535 and gives saturated pixels, while the upper left keeps dark,
                // noisy ones.
                img[3 * (std::size_t(y) * w + x) + c] = std::uint16_t(std::clamp(base + int(rng() % 9000), 0, 65535));
            }
    // Copies red into green and blue at each fifth pixel, which gives pixels with no colour spread
    // between coloured ones.
    for (std::size_t i = 0; i < std::size_t(w) * h; i += 5)
        img[3 * i + 1] = img[3 * i + 2] = img[3 * i];
    return img;
}

// Runs one operator on copies: the record comes by value and the exposure is copied, because the
// operator takes both through writable pointers. A caller that passes rc judges the return code
// itself; without it anything but 0 fails.
Buffer16 run(MP_KernelFunction fn, MP_Params p, const Buffer16 &src, int w = W, int h = H, int *rc = nullptr)
{
    // The map starts at 4242, which the failure and cancel tests use to see that nothing was
    // written.
    Buffer16 s = src, map(std::size_t(w) * h, 4242);
    const int r = fn(w, h, s.data(), map.data(), 6, 2, &p);
    if (rc)
        *rc = r;
    else
        EXPECT_EQ(r, 0);
    // Checked whatever the return code, so a failed or cancelled run must not touch the exposure
    // either.
    EXPECT_EQ(s, src) << "the exposure was written";
    return map;
}

// ---- The reference -------------------------------------------------------------

std::uint16_t value(float w)
{
    // NaN and negative weights become 1, the least weight: 0 is never written. A weight of 0 also
    // gives 1, 0.5 gives 32768, and 1 or more gives 65535.
    if (std::isnan(w) || w < 0.0f)
        return 1;
    return w > 1.0f ? 65535 : std::uint16_t(std::trunc(w * 65534.0f + 1.0f));
}
// NaN has to be caught by name, since it fails each comparison; a 0 / 0 from a window without
// usable samples ends here as 0.
float clamp01(float w) { return std::isnan(w) || w < 0.0f ? 0.0f : std::min(w, 1.0f); }
// Expects a value already held to 0..1: 0 becomes 1 and 1 becomes 65535.
std::uint16_t shaped(float s) { return std::uint16_t(std::trunc(65534.0f * s + 1.0f)); }
// The logarithm of 0 is minus infinity here, which the loglinear branch relies on when it tests
// with isfinite.
float log2f_(float x) { return std::log(x) / std::log(2.0f); }
// f of a signed difference as the mirrored tables give it.
int mirrorArg(int d) { return d >= 0 ? d : -d - 1; }
// Truncates, does not round: 0.5 becomes 32767. f has to be a number, because NaN passes through
// the clamp into the conversion.
int toTone(float f) { return int(std::trunc(std::clamp(65535.0f * f, 0.0f, 65535.0f))); }

// Computes the weight of one pixel from the exposure and the record, with no state carried from
// pixel to pixel, so neither order nor threads can matter. It keeps a reference to the exposure,
// which must outlive it. Rounding, truncation and the type of each sum are part of the formula,
// since the maps are compared bit for bit.
struct Ref {
    std::string m;
    MP_Params p;
    const Buffer16 &src;
    int w, h;
    int r = 1, S = 1;
    float t, k, b, g;

    Ref(const std::string &method, const MP_Params &params, const Buffer16 &s, int width, int height)
        : m(method), p(params), src(s), w(width), h(height)
    {
        // The exposure row acts with the third power: 0.5 gives 1, 0.6 gives 1.2^3 = 1.728.
        k = std::pow(2.0f * p.p[2][0], 3.0f);
        t = p.p[3][0];
        g = p.p[5][0];
        // The contrast row runs backwards: a higher contrast gives a lower exponent. 0.4 gives 0.6
        // * 1.99 + 0.001 = 1.195, and 1.0 still leaves 0.001, so the exponent does not reach 0.
        // Loglinear uses 1.999 in its place.
        b = (1.0f - p.p[1][0]) * (m == "loglinear" ? 1.999f : 1.99f) + 0.001f;
        const int r0 = int(50.0f * p.p[0][0] * p.previewscalingfactor * p.unit_kernel_multiplier);
        S = p.loopstep + r0 / int(p.cpu_loopstep_mulitplier);
        // Rounds the radius down to a multiple of the step, so that an unclipped run from -r in
        // steps of S meets the centre at 0. Radius 6 with step 2 stays 6; radius 0 or 1 becomes 0
        // and is raised to 1, the plus shape.
        r = r0 - r0 % S;
        if (r <= 0)
            r = 1;
    }
    const std::uint16_t *px(int x, int y) const { return &src[3 * (std::size_t(y) * w + x)]; }
    // Luminance in fixed point. The weights are truncated one by one and scaled by 16383, so white
    // does not reach the top: 4898 + 9616 + 1867 = 16381, and 65535 * 16381 >> 14 is 65523.
    int L(int x, int y) const
    {
        const auto *q = px(x, y);
        return (q[0] * int(p.lumr * 16383.0f) + q[1] * int(p.lumg * 16383.0f) + q[2] * int(p.lumb * 16383.0f)) >> 14;
    }
    // The same with a scale of 16384: the weights sum to 16382 and white gives 65527. The two are
    // not interchangeable: linear, loglinear and detail use L, while lumrgb, quadriclinear, satlig
    // and lumentropy use L16.
    int L16(int x, int y) const
    {
        const auto *q = px(x, y);
        return (q[0] * int(p.lumr * 16384.0f) + q[1] * int(p.lumg * 16384.0f) + q[2] * int(p.lumb * 16384.0f)) >> 14;
    }
    float U(int kx, int ky) const
    {
        // Distance weight, read from the program's own exponential table. The squared distance
        // relative to r * r is truncated to an index, so the weight falls in steps: at radius 6
        // the offset (4, 4) gives 32 / 36 and entry 0, the offset (6, 4) gives 52 / 36 and entry
        // 1.
        const float inv = r == 1 ? 1.0f : 1.0f / float(r * r);
        return MP_exp_table[std::min(65535, int(float(kx * kx + ky * ky) * inv))];
    }
    // Tone weight, large for similar tones: a difference of 0 or -1 gives 1 / 0.001 = 1000, the
    // full range about 1. It is always positive, so the sums of weights that use it do not become
    // 0 for finite differences.
    float V(int d) const { return 1.0f / (float(mirrorArg(d)) * kStep + 0.001f); }
    // An exponent of 0 sends every level, 0 included, to 65535, because pow(0, 0) is 1. The test
    // with tone exponent 0 builds on this.
    int G(int i, float e) const { return toTone(std::pow(float(i) * kStep, e)); }
    // Samples: the window sampled every `step`, or the plus shape.
    struct Sample {
        // kx and ky are the offset that sets the distance weight, x and y the pixel that is read.
        // They can disagree at the border, where plus() moves the pixel but keeps the offset.
        int kx, ky, x, y;
    };
    std::vector<Sample> window(int x, int y, int step) const
    {
        std::vector<Sample> s;
        // Clipping moves the start of the sampling grid, not only its end: for y = 1 and r = 6 the
        // rows start at -1 and, with step 2, go on to 1, 3 and 5, so the centre row is not
        // sampled.
        const int y1 = y - r < 0 ? -y : -r, y2 = y + r >= h - 1 ? h - 1 - y : r;
        for (int ky = y1; ky <= y2; ky += step) {
            // Half the width of the window in this row. Index 500 is the centre row, so ky must
            // stay within -500..500.
            const int lx = p.lx[500 + ky];
            const int x1 = x - lx < 0 ? -x : -lx, x2 = x + lx >= w - 1 ? w - 1 - x : lx;
            for (int kx = x1; kx <= x2; kx += step)
                s.push_back({kx, ky, x + kx, y + ky});
        }
        return s;
    }
    std::vector<Sample> plus(int x, int y) const
    {
        // There are always four samples and the centre is not among them. A neighbour outside the
        // picture is replaced by the border pixel, which is the centre itself and adds a
        // difference of 0.
        return {{0, -1, x, std::max(y - 1, 0)}, {0, 1, x, std::min(y + 1, h - 1)},
                {-1, 0, std::max(x - 1, 0), y}, {1, 0, std::min(x + 1, w - 1), y}};
    }
    // Tones and measures of the methods.
    float Q(float d) const
    {
        const float x = d * 524287.0f;
        // The index wraps and is not clamped: a difference of 1.5 gives 786430, which the mask
        // turns into 262142, so it counts like about 0.5. An infinite difference takes entry 0.
        const int j = std::isfinite(x) ? int(x) & 0x7FFFF : 0;
        const float s = float(j) * 1.9073523e-06f, q = s * s;
        // The difference is squared before b is applied, so the effective exponent is 2 * b. Close
        // to b = 1 the plain square is used, without pow and its rounding.
        return std::fabs(1.0f - b) <= 0.001f ? q : std::pow(q, b);
    }
    float entropyMeasure(int c, int xn) const
    {
        const float vn = float(xn) * kStep;
        // Two parts: the entropy term of the neighbour's own tone, and the tone difference to the
        // power 0.1, which makes even small differences count.
        const float e = -vn * log2f_(0.999f * vn + 0.001f) + std::pow(float(mirrorArg(c - xn)) * kStep, 0.1f);
        // Packs 0..2 into 16 bits: 1.0 becomes 32767, more than 2 becomes 65535, and NaN or a
        // negative value 0. The next line undoes the scale with 2 * q / 65535 before applying b.
        const int q = !(e >= 0.0f) ? 0 : e > 2.0f ? 65535 : int(e * 32767.5f) & 0xFFFF;
        return std::pow(2.0f * float(q) * kStep, b);
    }
    // Local contrast at one pixel over its four neighbours. For detail it is a float sum of
    // squared luminance differences, for rgbdetail an integer sum of the largest channel
    // difference per neighbour. The tone exponent also differs: g^0.5 for the one, g^1.5 for the
    // other.
    float detailZ(int x, int y) const
    {
        if (m == "detail") {
            const float e = std::pow(g, 0.5f);
            auto T = [&](int xx, int yy) { return 65535.0f * std::pow(float(L(xx, yy) & 0xFFFF) * kStep, e); };
            float z = 0.0f;
            for (const Sample &n : plus(x, y)) {
                const float d = T(n.x, n.y) - T(x, y);
                z += d * d;
            }
            return z;
        }
        const float e = std::pow(g, 1.5f);
        int z = 0;
        for (const Sample &n : plus(x, y)) {
            int mx = 0;
            for (int c = 0; c < 3; ++c)
                mx = std::max(mx, std::abs(G(px(n.x, n.y)[c], e) - G(px(x, y)[c], e)));
            z += mx;
        }
        return float(z);
    }

    std::uint16_t at(int x, int y) const
    {
        const bool one = r == 1;
        // The plus shape leaves out the centre, while an unclipped window contains it. The
        // branches below that need the centre at radius 1 add it by hand.
        const auto samples = one ? plus(x, y) : window(x, y, S);
        const float u0 = U(0, 0), u1 = U(1, 0);
        if (m == "linear") {
            auto A = [&](int d) { return toTone(std::pow(float(mirrorArg(d)) * kStep, b)); };
            const int c = G(L(x, y), g);
            // The sum is kept in whole numbers, so it is exact and does not depend on the order of
            // the samples.
            std::int64_t s = 0;
            for (const Sample &n : samples)
                s += A(G(L(n.x, n.y), g) - c);
            // At radius 1 the sum of the four samples is scaled by a fixed factor. The window is
            // divided by its number of samples, so a clipped window at the border still gives a
            // mean.
            if (one)
                return value(float(s) * 6.103888e-05f * ((1.0f - std::fabs(t - float(c) / 65535.0f)) * k));
            return value((1.0f - std::fabs(t - float(c) / 65535.0f)) * k * (float(s) / 65535.0f) / float(samples.size()));
        }
        if (m == "lumrgb") {
            auto d = [&](int xx, int yy) {
                const int l = L16(xx, yy);
                const auto *q = px(xx, yy);
                // Sum of the distances of the three channels from the luminance, shifted down by 2
                // bits; P multiplies by 4 again. A sum of 403 gives 100, so the lowest two bits
                // are lost.
                return float((std::abs(q[0] - l) + std::abs(q[1] - l) + std::abs(q[2] - l)) >> 2);
            };
            auto P = [&](float f) { return std::pow(4.0f * float(std::min(65535, int(f))) * kStep, b); };
            const auto *q = px(x, y);
            const float F = float(q[0]) * p.lumr / 65535.0f + float(q[1]) * p.lumg / 65535.0f + float(q[2]) * p.lumb / 65535.0f;
            // The centre's luminance comes from the fixed-point weights at radius 1, but from the
            // float sum F for the window. The two can differ by several levels, which shifts the
            // tone weights below.
            const int hh = one ? L16(x, y) : int(65535.0f * F);
            const float I = one ? V(hh) : 1.0f / (F + 0.001f);
            float num = 0, den = 0;
            for (const Sample &n : samples) {
                const float ur = (one ? 1.0f : U(n.kx, n.ky)) * V(hh - L16(n.x, n.y));
                if (one) {
                    num += ur * P(I * d(n.x, n.y));
                } else {
                    num += ur * P(I * d(n.x, n.y));
                }
                den += ur;
            }
            if (one)
                return value((1.0f - std::fabs(t - float(hh) * kStep)) * k * num / den);
            return value((1.0f - std::fabs(t - F)) * k * num / den);
        }
        if (m == "loglinear") {
            auto X = [&](int xx, int yy) { return std::pow(float(L(xx, yy) & 0xFFFF) * kStep, g); };
            const float xp = X(x, y), yp = log2f_(xp);
            // A centre at tone 0 has no finite logarithm and takes the least weight at once.
            if (!std::isfinite(yp))
                return 1;
            float num = 0, den = 0;
            for (const Sample &n : samples) {
                // For a neighbour at tone 0 the difference is infinite: its weight becomes 0 and Q
                // gives 0, so it drops out of both sums and leaves no NaN behind.
                const float dd = std::fabs(log2f_(X(n.x, n.y)) - yp);
                const float ur = (one ? 1.0f : U(n.kx, n.ky)) * (1.0f / (dd + 0.001f));
                num += ur * Q(dd);
                den += ur;
            }
            float wv;
            if (one) {
                // At radius 1 only a centre darker than the target loses weight: with t = 0.45, a
                // tone of 0.25 gives 0.8 and a tone of 0.9 gives 1. The window treats both sides
                // alike, so 0.9 gives 0.55 there.
                const float f = t >= xp ? 1.0f - (t - xp) : 1.0f;
                wv = 150.0f * k * f * num / den;
            } else {
                wv = (1.0f - std::fabs(t - xp)) * k * 150.0f * num / den;
            }
            // The two roots make a fourth root, which lifts small weights: 0.0001 becomes 0.1, or
            // 6554 in the map.
            return shaped(std::sqrt(std::sqrt(clamp01(wv))));
        }
        if (m == "quadriclinear") {
            auto x_ = [&](int xx, int yy) { return G(L16(xx, yy), g); };
            // T already contains the tone weight V. The window branch multiplies by V again, so V
            // enters its numerator squared but its denominator once; at radius 1 it is there once
            // in each.
            auto T = [&](int dd) { return std::pow(float(mirrorArg(dd)) * kStep, 4.0f * b) * V(dd); };
            const int c = x_(x, y);
            float num = 0, den = 0;
            for (const Sample &n : samples) {
                const int dd = c - x_(n.x, n.y);
                if (one) {
                    num += T(dd);
                    den += V(dd);
                } else {
                    const float u = U(n.kx, n.ky);
                    num += u * V(dd) * T(dd);
                    den += u * V(dd);
                }
            }
            const float C = (1.0f - std::fabs(t - float(c) * kStep)) * k * 150.0f;
            // Three nested roots give the eighth root.
            return shaped(std::sqrt(std::sqrt(std::sqrt(clamp01(C * num / den)))));
        }
        if (m == "satlig") {
            auto mx = [&](int xx, int yy) { return int(*std::max_element(px(xx, yy), px(xx, yy) + 3)); };
            auto sat = [&](int xx, int yy) {
                const int M = mx(xx, yy), lo = *std::min_element(px(xx, yy), px(xx, yy) + 3);
                // Smallest channel over the largest, so grey gives 65535 and a pure colour 0.
                // Black is caught first to avoid a division by 0, and the product needs 64 bits,
                // as 65535 * 65535 does not fit an int.
                return M == 0 ? 0 : int(std::int64_t(65535) * lo / M);
            };
            auto P = [&](int dd) { return std::pow(float(mirrorArg(dd)) * kStep, b); };
            const int lp = L16(x, y);
            float num = 0, den = 0;
            for (const Sample &n : samples) {
                const float ur = (one ? 1.0f : U(n.kx, n.ky)) * V(lp - L16(n.x, n.y));
                num += ur * (P(sat(n.x, n.y) - sat(x, y)) + P(mx(n.x, n.y) - mx(x, y)));
                den += ur;
            }
            const float C = (1.0f - std::fabs(t - float(lp) * kStep)) * k * 10.0f;
            // The centre is missing from the plus shape but counts in the denominator. It adds
            // nothing to the numerator, because its differences to itself are 0.
            const float wv = one ? C * u1 * num / (u1 * den + u0 * V(0)) : C * num / den;
            return shaped(std::sqrt(clamp01(wv)));
        }
        if (m == "lumentropy") {
            auto x_ = [&](int xx, int yy) { return G(L16(xx, yy), g); };
            const int c = x_(x, y);
            float num = 0, den = 0;
            for (const Sample &n : samples) {
                const int xn = x_(n.x, n.y);
                const float ur = (one ? 1.0f : U(n.kx, n.ky)) * V(c - xn);
                num += ur * entropyMeasure(c, xn);
                den += ur;
            }
            if (one) {
                const float C = (1.0f - std::fabs(t - float(c) * kStep)) * k;
                // Unlike in satlig, the centre belongs in both sums at radius 1: its difference is
                // 0, but the entropy term of its own tone need not be.
                const float centre = u0 * V(0);
                return value(C * (u1 * num + centre * entropyMeasure(c, c)) / (u1 * den + centre));
            }
            // The window compares with a target cut to a whole level: 0.45 gives 29490. At radius
            // 1 the target stays a float.
            const int T = int(65535.0f * t);
            return value((1.0f - float(std::abs(T - c)) / 65535.0f) * k * num / den);
        }
        // detail, rgbdetail
        double Z = 0.0;
        // At radius 1 the contrast is summed over the centre and its four neighbours, each with
        // its own four neighbours, so pixels up to two steps away take part.
        if (one) {
            Z = detailZ(x, y);
            for (const Sample &n : samples)
                Z += detailZ(n.x, n.y);
        } else {
            // The window is read at step 1 here, whatever S is, so each pixel in it counts.
            for (const Sample &n : window(x, y, 1))
                Z += detailZ(n.x, n.y);
        }
        const auto *q = px(x, y);
        // Mean of the channels, with 5461 / 16384 for one third: white gives 196605 * 5461 >> 14 =
        // 65531. The product stays below 2^31.
        const float v = float(((q[0] + q[1] + q[2]) * 5461) >> 14) * kStep;
        const float C = (1.0f - std::fabs(t - v)) * 0.2f * k;
        return value(float(std::sqrt(Z)) / 65535.0f * C);
    }
};

Buffer16 reference(const std::string &m, const MP_Params &p, const Buffer16 &src, int w = W, int h = H)
{
    const Ref ref(m, p, src, w, h);
    Buffer16 out(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[std::size_t(y) * w + x] = ref.at(x, y);
    return out;
}

// ---- Tests -------------------------------------------------------------------------

TEST_F(HdrRadius, EveryMethodEqualsThePerPixelReference)
{
    const Buffer16 src = texture();
    // The third row changes contrast, exposure, target and tone together: b falls from 1.195 to
    // 0.399 and k rises from 1.728 to 5.832, and a tone exponent other than 1 makes the tone curve
    // take part.
    const struct {
        const char *label;
        MP_Params p;
    } rows[] = {
        {"radius 1", record(0.0f, 2, 0.4f, 0.6f, 0.45f, 1.0f)},
        {"radius 6, step 2", record(0.121f, 2, 0.4f, 0.6f, 0.45f, 1.0f)},
        {"radius 6, other rows", record(0.121f, 2, 0.8f, 0.9f, 0.1f, 0.6f)},
    };
    for (const auto &row : rows)
        for (const Method &m : kMethods) {
            SCOPED_TRACE(std::string(m.name) + ", " + row.label);
            const Buffer16 map = run(m.fn, row.p, src);
            const Buffer16 ref = reference(m.name, row.p, src);
            std::size_t differ = 0;
            // Counts the differing pixels first, so that a wrong method gives one message with the
            // count and the first index, not one per pixel.
            for (std::size_t i = 0; i < map.size(); ++i)
                differ += map[i] != ref[i];
            EXPECT_EQ(differ, 0u) << "first at " << std::distance(map.begin(), std::mismatch(map.begin(), map.end(), ref.begin()).first);
            // Keeps the comparison meaningful: two maps that hold the same constant throughout
            // would agree as well.
            EXPECT_GT(*std::max_element(map.begin(), map.end()), *std::min_element(map.begin(), map.end()));
        }
}

// A flat exposure has no tone difference, and a tone exponent of 0 maps
// every tone to the same value: the methods that weigh differences write
// the least weight everywhere.
TEST_F(HdrRadius, FlatPicturesAndToneExponentZeroGiveTheLeastWeight)
{
    const std::size_t n = std::size_t(W) * H;
    const Buffer16 colour = fixtures::flatRGB48(W, H, 30000, 20000, 9000);
    const Buffer16 grey = fixtures::flatRGB48(W, H, 25000, 25000, 25000);
    const Buffer16 src = texture();
    for (const float radius : {0.0f, 0.121f}) {
        const MP_Params p = record(radius, 2, 0.4f, 0.6f, 0.45f, 1.0f);
        const MP_Params toneZero = record(radius, 2, 0.4f, 0.6f, 0.45f, 0.0f);
        for (const Method &m : kMethods) {
            const std::string name = m.name;
            SCOPED_TRACE(name + " radius " + std::to_string(radius));
            if (name == "lumrgb") {
                // The colour spread of a grey pixel about its 14-bit
                // luminance is 0 when the fixed-point weights sum to 1.
                MP_Params q = p;
                // 4096 + 8192 + 4096 is exactly 16384, so grey 25000 keeps its luminance of 25000.
                // The usual weights sum to 16382 and give 24996, which leaves a spread of 3 * 4 >>
                // 2 = 3 and a weight above the least.
                q.lumr = 0.25f, q.lumg = 0.5f, q.lumb = 0.25f;
                EXPECT_EQ(run(m.fn, q, grey), Buffer16(n, 1)) << "grey";
            } else if (name != "lumentropy") {
                // Lumentropy is left out because the entropy term of the tone itself remains on a
                // flat picture.
                EXPECT_EQ(run(m.fn, p, colour), Buffer16(n, 1)) << "flat";
            }
            // Lumrgb and satlig do not use the tone exponent, so it cannot flatten them.
            // Lumentropy does belong here: all tones become 1, whose entropy term is about 0.
            if (name != "lumrgb" && name != "satlig") {
                EXPECT_EQ(run(m.fn, toneZero, src), Buffer16(n, 1)) << "tone exponent 0";
            }
        }
    }
}

// A picture one pixel wide, and a tall one that runs several waves.
TEST_F(HdrRadius, NarrowAndTallPicturesEqualTheReference)
{
    // At width 1 the side neighbours are the pixel itself and the window shrinks to one column. At
    // height 300 the ramp passes 65535 from row 44 on, so the lower part is saturated and flat.
    for (const auto &[w, h] : {std::pair{1, 23}, std::pair{3, 300}}) {
        const Buffer16 src = texture(w, h);
        for (const float radius : {0.0f, 0.121f})
            for (const Method &m : kMethods) {
                SCOPED_TRACE(std::string(m.name) + " " + std::to_string(w) + "x" + std::to_string(h) + " radius " +
                             std::to_string(radius));
                const MP_Params p = record(radius, 2, 0.3f, 0.7f, 0.6f, 0.9f);
                EXPECT_EQ(run(m.fn, p, src, w, h), reference(m.name, p, src, w, h));
            }
    }
}

// Loglinear at tone 0 with a positive exponent (log tone minus infinity)
// writes the least weight, and its neighbours stay numbers.
TEST_F(HdrRadius, LogLinearAtToneZero)
{
    Buffer16 src = texture();
    const std::size_t centre = std::size_t(10) * W + 12;
    // Blacks out the pixel in column 12, row 10, far enough from the border for a full window of
    // radius 6. Pixels around it then meet an infinite logarithm among their samples.
    std::fill_n(&src[3 * centre], 3, std::uint16_t(0));
    for (const float radius : {0.0f, 0.121f}) {
        const MP_Params p = record(radius, 2, 0.4f, 0.6f, 0.45f, 1.0f);
        const Buffer16 map = run(MP_calcPixelHDRloglinear, p, src);
        EXPECT_EQ(map[centre], 1);
        EXPECT_EQ(map, reference("loglinear", p, src));
    }
}

// One thread and eight, two runs, and a map sharing the exposure's memory
// give the same bits.
TEST_F(HdrRadius, ThreadsRepeatsAndInPlaceAgree)
{
    const Buffer16 src = texture();
    for (const float radius : {0.0f, 0.121f})
        for (const Method &m : kMethods) {
            SCOPED_TRACE(std::string(m.name) + " radius " + std::to_string(radius));
            const MP_Params p = record(radius, 2, 0.4f, 0.6f, 0.45f, 1.0f);
            Buffer16 one, eight;
            {
                // The guard holds the thread count for its block only, so the in-place run further
                // down uses the count set before.
                fixtures::ThreadCountGuard t(1);
                one = run(m.fn, p, src);
            }
            {
                fixtures::ThreadCountGuard t(8);
                eight = run(m.fn, p, src);
                EXPECT_EQ(run(m.fn, p, src), eight);
            }
            EXPECT_EQ(one, eight);
            Buffer16 img = src;
            MP_Params q = p;
            // The map has one value per pixel and the exposure three, so it overwrites the first
            // third of the buffer. The operator must not read a tone there after writing over it.
            ASSERT_EQ(m.fn(W, H, img.data(), img.data(), 6, 2, &q), 0);
            EXPECT_TRUE(std::equal(one.begin(), one.end(), img.begin())) << "in place differs";
        }
}

// A radius multiplier of 40 asks for a radius of 2000: it is held to the
// 500 of the tables (the same map as a multiplier of 10), and a missing
// scratch buffer, a cancel request and an empty picture behave as the
// other weight operators.
TEST_F(HdrRadius, RadiusBeyondTheTablesFailureAndCancel)
{
    const Buffer16 src = texture(9, 7);
    MP_Params big = record(1.0f, 2, 0.4f, 0.6f, 0.45f, 1.0f), limit = big;
    // record() built the table for int(50 * 1.0) = 50, while both runs here reach 500, so it is
    // built again. The copy has to follow, or limit would keep the smaller table; after it the two
    // records differ only in the multiplier: 50 * 40 = 2000 against 50 * 10 = 500.
    MP_setKernelSuperquadricTable(500, &big);
    limit = big;
    big.unit_kernel_multiplier = 40.0f;
    limit.unit_kernel_multiplier = 10.0f;
    const Buffer16 untouched(std::size_t(W) * H, 4242);
    int rc = 0;
    for (const Method &m : kMethods) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(run(m.fn, big, src, 9, 7), run(m.fn, limit, src, 9, 7));
        const MP_Params p = record(0.121f, 2, 0.4f, 0.6f, 0.45f, 1.0f);
        // Clears the buffer before the limit is set, so the run has to ask for memory and meets
        // the limit of 64. It must then return -1 and leave the map as it was.
        MP_ClearBuffer();
        MP_frameSetAllocLimit(64);
        EXPECT_EQ(run(m.fn, p, texture(), W, H, &rc), untouched);
        EXPECT_EQ(rc, -1);
        // Lifts the limit again before the next run; left in place, it would make the later cases
        // fail for want of memory.
        MP_frameSetAllocLimit(0);
        run(m.fn, p, src, 0, 0, &rc);
        EXPECT_EQ(rc, 0) << "0 x 0";
        MP_UI_SetIsCalculatingCancelRequest(1);
        EXPECT_EQ(run(m.fn, p, texture(), W, H, &rc), untouched);
        // The request is a program-wide flag, so it is taken back at once; otherwise the next
        // method's first run would be cancelled too.
        MP_UI_SetIsCalculatingCancelRequest(0);
        EXPECT_EQ(rc, MP_ERR_CANCELLED);
    }
}

} // namespace hdrradiustest
