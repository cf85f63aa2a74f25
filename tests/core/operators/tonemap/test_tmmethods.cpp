// The local tone mappers against a slow per-pixel reference written from
// the method formulas: every method in its full, reduced and size-1
// variant, with and without the panorama wrap, on seeded noise.

#include "core/operators/tonemap/MP_tm_internal.h"
#include "core/operators/tonemap/MP_tonemap.h"
#include "core/execution/toolkit/MP_blend.h"
#include "core/runtime/MP_tables.h"
#include "tests/core/operators/tonemap/TMTestUtil.h"
#include "tests/support/FastPathCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

namespace test_tmmethods_local {

namespace {

using fixtures::Buffer16;
using tmtest::record;

// The frame is barely taller than the 21-row window of radius 10, so just rows 10 to 12 see it
// whole. Nearly every pixel therefore also exercises the border handling.
constexpr int W = 37, H = 23;
// Scales a 16-bit level to 0..1, so 65535 becomes 1.
constexpr float C = 1.0f / 65535.0f;

// Pairs the kernel under test with the enum value that picks the matching formula in the
// reference's switch. The two must name the same method, or the comparison is meaningless.
struct MethodCase {
    const char *name;
    MP_TMMethod method;
    MP_KernelFunction fn;
};

// Adapts the iterating kernel to the common signature by supplying the luminance and colour
// buffers it expects from its caller. It works on a private copy that starts out as the source, so
// s and d may be the same buffer.
int iterFattalKernel(int w, int h, unsigned short *s, unsigned short *d, int bi, int bo, MP_Params *p)
{
    Buffer16 lum(std::size_t(w) * h), cm(fixtures::rgbSize(w, h));
    Buffer16 out(s, s + fixtures::rgbSize(w, h));
    const int rc = MP_ITER_calcPixelTMfattal(w, h, s, out.data(), bi, bo, p, lum.data(), cm.data());
    // A failed run leaves d as it was, and the caller sees the return code.
    if (rc == 0)
        std::copy(out.begin(), out.end(), d);
    return rc;
}

const MethodCase kMethods[] = {
    {"lummeangrad", MP_TM_LUMMEANGRAD, MP_calcPixelTMlummeangrad},
    {"constgradlum", MP_TM_CONSTGRADLUM, MP_calcPixelTMconstgradlum},
    {"gradlum", MP_TM_GRADLUM, MP_calcPixelTMgradlum},
    {"intense", MP_TM_INTENSE, MP_calcPixelTMintense},
    {"fattal", MP_TM_FATTAL, MP_calcPixelTMfattal},
    {"iterfattal", MP_TM_ITERFATTAL, iterFattalKernel},
    {"meanexp", MP_TM_MEANEXP, MP_calcPixelTMmeanexp},
    {"meanlin", MP_TM_MEANLIN, MP_calcPixelTMmeanlin},
    {"meanlog", MP_TM_MEANLOG, MP_calcPixelTMmeanlog},
    {"meandiff", MP_TM_MEANDIFF, MP_calcPixelTMmeandiff},
    {"sigmoid", MP_TM_SIGMOID, MP_calcPixelTMsigmoid},
};

// ---- The reference -----------------------------------------------------------------

struct RefRun {
    MP_TMMethod m;
    MP_TMVariant v;
    bool pano;
    // Radius and sample spacing of the window in pixels. The comparison with the noise image takes
    // them from MP_tmBlock after the kernel has run.
    int r, step;
    // Opacity is a fraction here, while the record holds percent. An edgeMul below 0.001 turns
    // edge protection off.
    float strength, compression, mask, opacity, edgeExp, edgeMul;
    // Drops the 1..2 limit in the meanlin formula, so a test can show that the limit changes the
    // result.
    bool unlimitedMeanlin = false;
};

// Power curve looked up at a truncated 16-bit index, with an exponent from 1.001 at c = 0 to 2 at
// c = 1. For c = 0.7 the exponent is 1.7003, which takes 0.5 down to about 0.31.
float litab(float v, float c)
{
    const int i = std::clamp(int(v * 65535.0f), 0, 65535);
    return std::pow(float(i) / 65535.0f, 1.001f + 0.999f * c);
}
// Share of the tone-mapped colour that survives edge protection. With e = 1 and m = 0.6 it falls
// from 1 at no local contrast to 0.4 at full contrast.
float eptab(float v, float e, float m)
{
    const int i = std::clamp(int(v * 65535.0f), 0, 65535);
    return 1.0f - std::pow(float(i) / 65535.0f, e) * m;
}
// Similarity weight for a level difference a: 1000 at equal levels and about 1 at a difference of
// 65535. The 0.001 keeps the divisor above zero.
float T0(int a) { return 1.0f / (float(a) * C + 0.001f); }
float kernel(const RefRun &R, int dy, int dx)
{
    const bool gauss = R.m == MP_TM_MEANEXP || R.m == MP_TM_MEANLIN || R.m == MP_TM_MEANLOG;
    // The three mean methods get a Gaussian: at radius 10 the offset (6, 8) gives i = 32767 and a
    // weight of about 0.607. For the others i is the truncated ratio of squared distance to
    // squared radius, a tiny whole number, so their weight stays almost exactly 1.
    const float k = gauss ? 65535.0f / (2.0f * R.r * R.r) : 1.0f / float(R.r * R.r);
    const int i = std::min(65535, int(float(dx * dx + dy * dy) * k));
    return float(std::exp(-double(i) / 65535.0));
}
// Level 0 yields 0.001 instead of log2(1) = 0, which keeps the meanlog divisor above zero.
float log2tab(int L) { return L == 0 ? 0.001f : float(std::log2(1.0 + L / 65535.0)); }

// Computes each pixel on its own in a fixed order: window sums, tone compression, method formula,
// damping, edge protection, mask, then opacity. It reads the luminance weights and the window row
// widths from p, so p must be the record the kernel ran with.
Buffer16 reference(const Buffer16 &src, const MP_Params &p, const RefRun &R)
{
    const bool size1 = R.v == MP_TM_SIZE1;
    Buffer16 lum(std::size_t(W) * H);
    // The weights are cut to 14 fraction bits and the sum is shifted back by 14, so luminance is
    // an integer that rounds down.
    const int wr = int(p.lumr * 16384), wg = int(p.lumg * 16384), wb = int(p.lumb * 16384);
    for (int i = 0; i < W * H; ++i)
        lum[i] = std::uint16_t((wr * src[3 * i] + wg * src[3 * i + 1] + wb * src[3 * i + 2]) >> 14);
    const float s = R.strength;
    Buffer16 out(src.size());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int i = y * W + x;
            const MP_float3 c0{src[3 * i] * C, src[3 * i + 1] * C, src[3 * i + 2] * C};
            float lum0;
            int L0;
            // Here the centre level comes from the float colour, while the neighbours still come
            // from lum. The two roundings can differ, so the centre may show a small difference
            // even from its own entry in lum.
            if ((R.m == MP_TM_FATTAL || R.m == MP_TM_ITERFATTAL) && !size1) {
                lum0 = p.lumr * c0.x + p.lumg * c0.y + p.lumb * c0.z;
                L0 = int(65535.0f * lum0);
            } else {
                L0 = lum[i];
                lum0 = L0 * C;
            }
            float sw = 0, sL = 0, sd = 0, sa = 0, slin = 0, sR = 0, sG = 0, sB = 0;
            // Adds one neighbour under the product of its distance weight K and its similarity
            // weight. The differences are centre minus neighbour, so sd and slin are positive
            // where the centre is the brighter one.
            auto add = [&](int yy, int xx, float K) {
                const int j = yy * W + xx;
                const int Ln = lum[j], dn = L0 - Ln, an = std::abs(dn);
                const float wn = K * T0(an);
                sw += wn;
                sL += Ln * wn;
                sd += dn * wn;
                sa += an * wn;
                slin += (dn > 0 ? 1.0f : dn < 0 ? -1.0f : 0.0f) * std::sqrt(an * C) * wn;
                sR += src[3 * j] * wn;
                sG += src[3 * j + 1] * wn;
                sB += src[3 * j + 2] * wn;
            };
            if (size1) {
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        // The 3x3 window repeats border pixels, so it holds nine samples
                        // everywhere. The larger windows below leave out positions beyond the
                        // border instead.
                        const int yy = std::clamp(y + dy, 0, H - 1);
                        int xx = x + dx;
                        xx = R.pano ? (xx + W) % W : std::clamp(xx, 0, W - 1);
                        float K = kernel(R, dy, dx);
                        // These literals are exp(-1/65535) and exp(-2/65535) to six decimals, the
                        // weights kernel() gives at radius 1 to the methods without a Gaussian.
                        if (R.m == MP_TM_ITERFATTAL)
                            K = dy == 0 && dx == 0 ? 1.0f : (dy == 0 || dx == 0 ? 0.999985f : 0.999969f);
                        add(yy, xx, K);
                    }
            } else {
                // With the wrap the window starts at image row 0 when it would reach above it;
                // without the wrap it advances by whole steps and keeps its phase. For y = 3,
                // radius 10 and step 2 the first dy is -3 with the wrap, which skips the centre
                // row, and -2 without it.
                int y1 = -R.r;
                if (R.pano)
                    y1 = std::max(-R.r, -y);
                else
                    while (y + y1 < 0)
                        y1 += R.step;
                const int y2 = std::min(R.r, H - 1 - y);
                for (int dy = y1; dy <= y2; dy += R.step) {
                    // Half-width of the window in row dy; the table is centred on index 500 so
                    // that negative offsets can index it.
                    const int h = p.lx[500 + dy];
                    if (R.pano) {
                        // The remainder is taken twice because % keeps the sign in C++: column -3
                        // gives -3, then 34 after adding W.
                        for (int dx = -h; dx <= h; dx += R.step)
                            add(y + dy, ((x + dx) % W + W) % W, kernel(R, dy, dx));
                    } else {
                        int x1 = -h;
                        // Columns also advance by whole steps, so clipping at the left border does
                        // not shift the sampling pattern.
                        while (x + x1 < 0)
                            x1 += R.step;
                        for (int dx = x1; dx <= std::min(h, W - 1 - x); dx += R.step)
                            add(y + dy, x + dx, kernel(R, dy, dx));
                    }
                }
            }
            // Divides by the total weight and scales to 0..1 in one factor. Every weight is
            // positive, so one sample is enough to keep sw above zero.
            const float E = (1.0f / sw) * C;
            const float mean = E * sL, dist = E * sa, sdiff = E * sd;
            // Tone compression.
            const float d = 0.99f * R.compression + 0.01f, t = lum0 - (1.0f - d);
            MP_float3 cb = c0;
            if (t > 0) {
                const float u = t / d;
                cb = {(1 - u) * c0.x + u * litab(c0.x, R.compression), (1 - u) * c0.y + u * litab(c0.y, R.compression),
                      (1 - u) * c0.z + u * litab(c0.z, R.compression)};
            }
            const float n2 = cb.x * cb.x + cb.y * cb.y + cb.z * cb.z;
            float f = 1.0f;
            MP_float3 ce;
            // Most methods give a single factor f that scales the compressed colour and keeps its
            // channel ratios. The cases that clear this flag fill ce themselves.
            bool scaled = true;
            switch (R.m) {
            case MP_TM_LUMMEANGRAD: {
                float D = 1.0f / (mean + 0.01f);
                // The power is taken of the magnitude and the sign is put back below, because a
                // negative base with a fractional exponent gives NaN.
                const float q = std::pow(std::clamp(int(std::abs(sdiff) * 65535.0f), 0, 65535) * C, 1.0f - 0.5f * s);
                D += sdiff < 0 ? -q : q;
                f = 1 - s + D * s;
                break;
            }
            case MP_TM_CONSTGRADLUM: {
                // The fourth root of the contrast blends towards 1: at dist = 1 the factor is 1,
                // and at dist = 0 it is set by the local mean alone.
                const float q = std::sqrt(std::sqrt(dist));
                f = (1 - s) + s * (q + (1 - q) * 0.75f / (mean + 0.01f));
                break;
            }
            case MP_TM_GRADLUM: {
                // The share a grows with contrast. In a flat area it is 0, and the term with the
                // colour length drops out.
                const float tt = 0.99f * s, m = 1.0f / (0.01f + lum0), a = mean * m * dist;
                f = (1 - tt + 0.75f * m * tt) * (1 - a) + a / std::sqrt(n2 + 0.001f);
                break;
            }
            case MP_TM_INTENSE: {
                // The exponent falls from 1.5 at black to 0.5 at white. Black gets k = 0, which
                // avoids the division by zero.
                const float k = lum0 > 0 ? 1.5f * (0.4f * s + 0.1f) / lum0 : 0.0f, pp = 1.5f - lum0;
                ce = {std::pow(k * cb.x, pp), std::pow(k * cb.y, pp), std::pow(k * cb.z, pp)};
                scaled = false;
                break;
            }
            case MP_TM_FATTAL: {
                // This equals (mean / s) to the power dist - 0.95, so dark surroundings raise the
                // factor: mean 0.25, s = 1 and no contrast give about 3.7. A zero mean leaves just
                // 1 - s.
                const float J = mean > 0 ? (s / mean) * std::pow(mean / s, 0.05f + dist) : 0.0f;
                f = 1 - s + J * s;
                break;
            }
            case MP_TM_ITERFATTAL: {
                int k = std::clamp(int(mean * 65535.0f), 0, 65535);
                // Without edge protection the size-1 form takes the mean level directly. Scaling
                // it to 0..1 and back could round it to the level below.
                if (size1 && R.edgeMul < 0.001f)
                    k = int(sL / sw);
                const float xk = k * C;
                f = k == 0 ? 1 - s : (s * s / xk) * std::pow(xk / s, 0.0625f) + (1 - s);
                break;
            }
            case MP_TM_MEANEXP: {
                const float pp = 0.999f * s;
                f = mean > 0 ? std::pow((lum0 + pp) * 0.75f / mean, 1.5f * pp) : 1.0f;
                break;
            }
            case MP_TM_MEANLIN: {
                // slin needs no factor C, since its square roots were already taken on a 0..1
                // scale.
                const float G = mean - slin / sw;
                const float I = R.unlimitedMeanlin ? 1 + G : std::clamp(1 + G, 1.0f, 2.0f);
                f = (1 + lum0) / (std::sqrt(n2 + 0.001f) * I) * s + (1 - s);
                break;
            }
            case MP_TM_MEANLOG: {
                const float sl = 0.999f * s;
                // The numerator uses the same table and exponent as the divisor, so f is 1 where
                // the mean level equals that of sl.
                const float c = std::pow(log2tab(int(sl * 65535.0f)), sl);
                f = c / std::pow(log2tab(std::clamp(int(mean * 65535.0f), 0, 65535)), sl);
                break;
            }
            case MP_TM_MEANDIFF: {
                // The colour means share the weights built from luminance, so a neighbour of
                // similar brightness but another hue counts in full.
                const float mR = E * sR, mG = E * sG, mB = E * sB;
                const float k = 1.0f / std::sqrt(std::sqrt(mR * mG * mB + 0.001f));
                const float M = s * (lum0 + 0.001f) / (mean + 0.001f);
                ce = {(1 - s) * cb.x + mR * k * M, (1 - s) * cb.y + mG * k * M, (1 - s) * cb.z + mB * k * M};
                scaled = false;
                break;
            }
            // Handles sigmoid, the one method in the table without a case of its own. The factor
            // lum0 makes f fall to 1 - s at black.
            default: {
                const float e = std::exp(16 * sdiff - (8 * log2tab(L0) - 4));
                f = 1 - s + s * 0.5f * (1 / std::sqrt(n2 + 0.001f) + 1) * (e + 1) * lum0;
                break;
            }
            }
            if (scaled)
                ce = {cb.x * f, cb.y * f, cb.z * f};
            // Damping and edge protection.
            const float a = std::clamp(ce.x * p.lumr + ce.y * p.lumg + ce.z * p.lumb, 0.0f, 1.0f);
            // hh is 1 at black and white and 0 at mid grey, so the extremes keep the compressed
            // colour. ka and kb add up to 1: at mid grey with a = 1, q is 0.3 and the tone-mapped
            // colour gets a 0.3 share.
            const float q = 1 - a * 0.7f, hh = std::pow((0.5f - lum0) * 2.0f, 6.0f);
            const float ka = (1 - q) * (1 - hh) + hh, kb = q * (1 - hh);
            ce = {ka * cb.x + kb * ce.x, ka * cb.y + kb * ce.y, ka * cb.z + kb * ce.z};
            if (R.edgeMul >= 0.001f) {
                // Strong local contrast, scaled by the strength, pulls the result back to the
                // compressed colour.
                const float e = eptab(dist * s, R.edgeExp, R.edgeMul);
                ce = {(1 - e) * cb.x + e * ce.x, (1 - e) * cb.y + e * ce.y, (1 - e) * cb.z + e * ce.z};
            }
            const float g = R.mask;
            // The mask blends with the input colour c0, not with cb, so a mask of 0 also undoes
            // the tone compression.
            MP_float3 res{c0.x * (1 - g) + ce.x * g, c0.y * (1 - g) + ce.y * g, c0.z * (1 - g) + ce.z * g};
            if (R.v == MP_TM_FULL)
                res = MP_calcLayerMethodOpacity(0, c0, res, R.opacity);
            const float rr[3] = {res.x, res.y, res.z};
            // Clamping comes before the conversion, which truncates rather than rounds.
            for (int c = 0; c < 3; ++c)
                out[3 * i + c] = std::uint16_t(std::clamp(rr[c], 0.0f, 1.0f) * 65535.0f);
        }
    return out;
}

// ---- The table ---------------------------------------------------------------------

struct VariantCase {
    const char *name;
    MP_TMVariant v;
    float radius;    // radius factor: 10 px with step 2, or 0 for radius 1
    float opacity;   // percent
};
// An opacity below 100 selects the full variant. At 100 the radius decides between reduced and
// size-1, which the first test asserts through MP_tmChooseVariant.
const VariantCase kVariants[] = {
    {"full", MP_TM_FULL, 0.02f, 99.0f},
    {"reduced", MP_TM_REDUCED, 0.02f, 100.0f},
    {"size1", MP_TM_SIZE1, 0.0f, 100.0f},
};

TEST(TMMethods, EveryMethodAndVariantMatchesTheReference)
{
    tmtest::fillCoreTables();
    const Buffer16 src = tmtest::noise(W, H, 4711u);
    for (int pano = 0; pano <= 1; ++pano) {
        tmtest::PanoramaGuard guard(pano);
        for (const MethodCase &mc : kMethods)
            for (const VariantCase &vc : kVariants)
                for (float edge : {0.0f, 0.6f}) {
                    MP_Params p = record(vc.radius, 0.6f, 0.7f, 0.8f, 10, 2, edge);
                    p.p[6][1] = vc.opacity;
                    Buffer16 dst(src.size());
                    Buffer16 in = src;
                    ASSERT_EQ(mc.fn(W, H, in.data(), dst.data(), 6, 6, &p), 0);
                    // Without this check a wrong choice of variant could go unnoticed, as the
                    // reference would be computed for a form that did not run.
                    ASSERT_EQ(MP_tmChooseVariant(0, vc.opacity * 0.01f, &p, MP_tmBlock.radius), vc.v);
                    const RefRun R{mc.method, vc.v, pano != 0, MP_tmBlock.radius, MP_tmBlock.step,
                                   MP_tmStrength(mc.method, 0.6f), 0.7f, 0.8f, vc.opacity * 0.01f, 1.0f, edge};
                    ASSERT_EQ(R.r, vc.v == MP_TM_SIZE1 ? 1 : 10);
                    const Buffer16 ref = reference(src, p, R);
                    const int diff = fixtures::maxAbsDiff(dst, ref);
                    // Three levels of 65535 allow for differing float rounding between kernel and
                    // reference.
                    EXPECT_LE(diff, 3) << mc.name << " " << vc.name << " pano " << pano << " edge " << edge;
                    // A kernel that merely copied its input must not pass.
                    EXPECT_NE(fixtures::maxAbsDiff(dst, src), 0) << mc.name << " " << vc.name;
                }
    }
}

// The size-1 window sums a row piece at a time against every pixel on its
// own: bit for bit for every method (those with more sums than weight,
// level and distance keep the per-pixel form), on noise, a photograph and
// corner colours, at 1 and 8 threads, in place and not; with edge
// protection and a flat mask curve, and without edge protection under a
// curved and a flat one; on every vector path the processor runs.
TEST(TMMethods, SizeOneRowPiecesEqualThePixelByPixelSums)
{
    tmtest::fillCoreTables();
    const int w = 301, h = 29;
    struct Case {
        float edge;
        bool curved;
    };
    for (const mptest::CheckPicture &pic : mptest::checkPictures(w, h))
        for (const MethodCase &mc : kMethods)
            for (const Case &cs : {Case{0.6f, false}, Case{0.0f, true}, Case{0.0f, false}})
                for (const auto &[threads, inPlace] : {std::pair{1, false}, std::pair{8, true}}) {
                    MP_Params p = record(0.0f, 0.6f, 0.7f, 0.8f, 10, 2, cs.edge);
                    if (cs.curved) {
                        const float ys[6] = {0.2f, 0.5f, 0.9f, 1.0f, 0.7f, 0.4f};
                        fixtures::setSpline(p, 5, ys);
                    }
                    // The switch outlives the call, so it has to be cleared before the runs under
                    // test; otherwise the per-pixel form would be compared with itself.
                    MP_tmPerPixelForTest(true);
                    const Buffer16 want = mptest::runEntry(mc.fn, p, pic.pixels, w, h, threads, inPlace);
                    MP_tmPerPixelForTest(false);
                    for (int path : mptest::rowPaths()) {
                        // The chosen path holds while rp lives, so the run has to stay inside this
                        // scope.
                        mptest::RowPath rp(path);
                        const Buffer16 got = mptest::runEntry(mc.fn, p, pic.pixels, w, h, threads, inPlace);
                        std::size_t first = 0;
                        EXPECT_EQ(mptest::countDiffering(want, got, &first), 0u)
                            << mc.name << " on " << pic.name << ", edge " << cs.edge << (cs.curved ? ", curved" : "")
                            << ", " << threads << " threads" << (inPlace ? ", in place" : "") << ", "
                            << mptest::rowPathName(path) << "; first at sample " << first;
                    }
                }
}

// The window sums of the full and reduced variants, a piece of a row's
// interior columns at a time in vector lanes, against every pixel's own
// walk: bit for bit for every method (those with more sums than weight,
// level and distance keep the per-pixel form), with and without the
// panorama wrap, on noise, a photograph and corner colours, at 1 and 8
// threads, in place and not. 301 columns hold more than one piece of
// interior columns besides the edge columns.
TEST(TMMethods, WindowPiecesEqualThePixelByPixelWalk)
{
    tmtest::fillCoreTables();
    const int w = 301, h = 23;
    struct Radius {
        float factor;
        int K, loopstep;
    };
    // Radius 10 on steps of 2, and radius 5 on every column.
    const Radius radii[] = {{0.02f, 10, 2}, {0.01f, 5, 1}};
    // The reduced variant on 1 thread, the full one (opacity below 100) on
    // 8 threads in place.
    const std::tuple<int, bool, float> runs[] = {{1, false, 100.0f}, {8, true, 99.0f}};
    for (const mptest::CheckPicture &pic : mptest::checkPictures(w, h))
        for (int pano = 0; pano <= 1; ++pano) {
            tmtest::PanoramaGuard guard(pano);
            for (const MethodCase &mc : kMethods) {
                if (mc.method == MP_TM_ITERFATTAL)
                    continue; // its own entry runs the size-1 variant only
                for (const Radius &rad : radii)
                    for (const auto &[threads, inPlace, opacity] : runs) {
                        MP_Params p = record(rad.factor, 0.6f, 0.7f, 0.8f, rad.K, rad.loopstep, 0.6f);
                        p.p[6][1] = opacity;
                        MP_tmPerPixelForTest(true);
                        const Buffer16 want = mptest::runEntry(mc.fn, p, pic.pixels, w, h, threads, inPlace);
                        MP_tmPerPixelForTest(false);
                        const Buffer16 got = mptest::runEntry(mc.fn, p, pic.pixels, w, h, threads, inPlace);
                        // Radius 1 would select the size-1 code and leave the window walk
                        // untested.
                        ASSERT_GT(MP_tmBlock.radius, 1);
                        std::size_t first = 0;
                        EXPECT_EQ(mptest::countDiffering(want, got, &first), 0u)
                            << mc.name << " on " << pic.name << ", pano " << pano << ", radius " << MP_tmBlock.radius
                            << ", opacity " << opacity << ", " << threads << " threads"
                            << (inPlace ? ", in place" : "") << "; first at sample " << first;
                    }
            }
        }
}

// On a flat image all level differences are zero and the weights cancel in the means, so clipped
// windows at the border must give the same colour as whole ones. No particular colour is expected.
TEST(TMMethods, FlatImageStaysFlat)
{
    tmtest::fillCoreTables();
    const Buffer16 src = fixtures::flatRGB48(W, H, 20000, 30000, 25000);
    for (const MethodCase &mc : kMethods)
        for (const VariantCase &vc : kVariants) {
            MP_Params p = record(vc.radius, 0.6f, 0.7f, 0.8f, 10, 2, 0.6f);
            p.p[6][1] = vc.opacity;
            Buffer16 dst(src.size());
            Buffer16 in = src;
            ASSERT_EQ(mc.fn(W, H, in.data(), dst.data(), 6, 6, &p), 0);
            // Compares every sample with the same channel of the first pixel, hence the start at
            // 3.
            for (std::size_t i = 3; i < dst.size(); ++i)
                ASSERT_EQ(dst[i], dst[i % 3]) << mc.name << " " << vc.name << " sample " << i;
        }
}

TEST(TMMethods, MeanlinLimitsItsGradientTerm)
{
    // A dark centre in a black window (G < 0) and a bright centre in a
    // white window (G > 1): the centre matches the reference that limits
    // 1 + G to 1..2 and not the one that does not.
    tmtest::fillCoreTables();
    struct Case {
        std::uint16_t centre, around;
    };
    // With 1300 in black, slin is positive and outweighs the tiny mean, so G is negative. With
    // 60000 in white, each neighbour adds about -0.29 times its weight to slin while the mean is
    // near 1, so G passes 1.
    for (const Case c : {Case{1300, 0}, Case{60000, 65535}}) {
        Buffer16 src = fixtures::flatRGB48(W, H, c.around, c.around, c.around);
        // Row 11, column 18 is the middle of the image, at least 11 pixels from each border, so
        // the window of radius 10 is not clipped.
        const int at = 3 * (11 * W + 18);
        for (int k = 0; k < 3; ++k)
            src[at + k] = c.centre;
        // Compression 0 and mask 1 keep the other stages from hiding the gradient term.
        MP_Params p = record(0.02f, 0.8f, 0.0f, 1.0f, 10, 1);
        Buffer16 dst(src.size());
        Buffer16 in = src;
        ASSERT_EQ(MP_calcPixelTMmeanlin(W, H, in.data(), dst.data(), 6, 6, &p), 0);
        ASSERT_EQ(MP_tmBlock.radius, 10);
        RefRun R{MP_TM_MEANLIN, MP_TM_REDUCED, false, 10, MP_tmBlock.step, MP_tmStrength(MP_TM_MEANLIN, 0.8f), 0.0f, 1.0f, 1.0f, 1.0f,
                 0.0f};
        const Buffer16 limited = reference(src, p, R);
        R.unlimitedMeanlin = true;
        const Buffer16 unlimited = reference(src, p, R);
        EXPECT_NEAR(dst[at], limited[at], 2) << c.centre;
        // The gap of more than 100 levels shows that the limit is active at this pixel; without it
        // the tolerance of 2 above would prove nothing about the limit.
        EXPECT_GT(std::abs(int(unlimited[at]) - int(limited[at])), 100) << c.centre;
    }
}

} // namespace

} // namespace test_tmmethods_local
