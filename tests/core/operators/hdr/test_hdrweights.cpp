// The exposure-fusion weights without neighbourhood: the worked numbers of
// the tables, every method against a per-pixel reference, and the run rules
// (threads, in place, missing scratch, cancel, sizes, values outside the
// ranges of direct callers).

#include "core/operators/hdr/MP_hdr.h"

#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace hdrweightstest {

using fixtures::Buffer16;

constexpr int W = 37, H = 29;

struct Method {
    const char *name;
    MP_KernelFunction fn;
};

const Method kTableMethods[] = {
    {"entropy", MP_calcPixelFastHDRentropy},   {"maxentropy", MP_calcPixelFastHDRmaxentropy},
    {"absdist", MP_calcPixelFastHDRabsdist},   {"rgbabsdist", MP_calcPixelFastHDRrgbabsdist},
    {"distance", MP_calcPixelFastHDRdistance}, {"rgrbgb", MP_calcPixelFastHDRrgrbgb},
};

// Rows 1, 2, 3, 5: contrast, exposure weight, target, tone exponent.
MP_Params record(float contrast, float exposure, float target, float tone)
{
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    p.p[1][0] = contrast;
    p.p[2][0] = exposure;
    p.p[3][0] = target;
    p.p[5][0] = tone;
    return p;
}

// Seeded texture with grey, saturated and extreme pixels.
Buffer16 texture(int w = W, int h = H)
{
    std::mt19937 rng(91u);
    Buffer16 img(fixtures::rgbSize(w, h));
    for (std::size_t i = 0; i < img.size(); ++i)
        img[i] = std::uint16_t(rng() % 65536);
    const std::size_t n = std::size_t(w) * h;
    for (std::size_t i = 0; i < n; i += 7) // every seventh pixel grey
        img[3 * i + 1] = img[3 * i + 2] = img[3 * i];
    img[0] = img[1] = img[2] = 0;
    img[3 * (n - 1)] = img[3 * (n - 1) + 1] = img[3 * (n - 1) + 2] = 65535;
    return img;
}

// Runs fn into a map that starts at 4242; the result code goes to *rc.
Buffer16 run(MP_KernelFunction fn, MP_Params p, const Buffer16 &src, int w = W, int h = H, int *rc = nullptr)
{
    Buffer16 s = src, map(std::size_t(w) * h, 4242);
    const int r = fn(w, h, s.data(), map.data(), 6, 2, &p);
    if (rc)
        *rc = r;
    else
        EXPECT_EQ(r, 0);
    EXPECT_EQ(s, src) << "the exposure was written";
    return map;
}

// ---- The reference: every pixel computed on its own ------------------------------

std::uint16_t value(float w)
{
    if (std::isnan(w) || w < 0.0f)
        return 1;
    return w > 1.0f ? 65535 : std::uint16_t(std::trunc(w * 65534.0f + 1.0f));
}

Buffer16 reference(const std::string &method, const MP_Params &p, const Buffer16 &src)
{
    const float k = std::pow(2.0f * p.p[2][0], 3.0f), t = p.p[3][0], g = p.p[5][0];
    const float b = (1.0f - p.p[1][0]) * 1.99f + 0.001f;
    const std::int32_t cR = std::int32_t(p.lumr * 16383.0f), cG = std::int32_t(p.lumg * 16383.0f),
                       cB = std::int32_t(p.lumb * 16383.0f);
    const std::int32_t qR = std::int32_t(p.lumr * 16384.0f), qG = std::int32_t(p.lumg * 16384.0f),
                       qB = std::int32_t(p.lumb * 16384.0f);
    const float step = 1.5259022e-05f;
    auto log2f = [](float x) { return std::log(x) / std::log(2.0f); };
    Buffer16 out(src.size() / 3);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::int32_t R = src[3 * i], G = src[3 * i + 1], B = src[3 * i + 2];
        // 64-bit sums: direct callers may pass luminance weights that sum
        // far above 1 or below 0; the index is then kept in the table.
        const std::int64_t L64 = (std::int64_t(R) * cR + std::int64_t(G) * cG + std::int64_t(B) * cB) >> 14;
        const std::int32_t L = std::int32_t(std::clamp<std::int64_t>(L64, 0, 65535));
        const std::int32_t M = std::max({R, G, B});
        float w = 0.0f;
        if (method == "entropy") {
            const float x = std::pow(float(std::uint32_t(L64) & 0xFFFFu) * step, g);
            w = (1.0f - std::fabs(t - x)) * g * k * std::fabs(1.0f - x);
        } else if (method == "maxentropy") {
            const float x = std::pow((0.999f * float(M) + 0.001f) / 65535.0f, g);
            const float h = -x * log2f(x);
            w = (1.0f - std::fabs(t - h)) * h * k;
        } else if (method == "absdist" || method == "rgbabsdist") {
            const float v = float(method == "absdist" ? L : M) * step;
            const float m = 1.0f + t / 2.0f;
            w = (1.0f - std::fabs(t - v)) * k * g * std::fabs(m - v) / m;
        } else if (method == "distance") {
            const float x = std::pow(float(L) * step, g);
            const float s = std::pow(log2f(2.0f - 2.0f * std::fabs(0.5f - x)), b);
            w = (1.0f - std::fabs(t - s)) * s * k;
        } else if (method == "rgrbgb") {
            const std::int32_t a = (std::abs(R - G) * qB + std::abs(R - B) * qG + std::abs(G - B) * qR) >> 14;
            const std::int32_t l = (R * qR + G * qG + B * qB) >> 14;
            const float A = std::pow(float(a) * step, b);
            const float C = (1.0f - std::fabs(t - std::pow(float(l) * step, g))) * k;
            w = A * C;
        }
        out[i] = value(w);
    }
    return out;
}

// ---- Tests -------------------------------------------------------------------------

TEST(HdrWeights, WeightToValue)
{
    const struct {
        float w;
        int v;
    } cases[] = {{NAN, 1}, {-INFINITY, 1}, {-0.25f, 1}, {0.0f, 1}, {0.5f, 32768}, {1.0f, 65535}, {2.0f, 65535}, {INFINITY, 65535}};
    for (const auto &c : cases)
        EXPECT_EQ(MP_hdrWeightValue(c.w), c.v) << c.w;
}

// Every table method equals the per-pixel reference, over a spread of rows.
TEST(HdrWeights, TableMethodsEqualThePerPixelReference)
{
    const Buffer16 src = texture();
    const MP_Params rows[] = {record(0.5f, 0.5f, 0.5f, 1.0f), record(0.1f, 0.8f, 0.2f, 0.35f),
                              record(0.9f, 0.3f, 0.9f, 2.5f), record(0.0f, 1.0f, 0.0f, 0.7f)};
    for (const Method &m : kTableMethods)
        for (const MP_Params &p : rows) {
            SCOPED_TRACE(std::string(m.name) + " rows " + std::to_string(p.p[1][0]) + " " + std::to_string(p.p[2][0]) +
                         " " + std::to_string(p.p[3][0]) + " " + std::to_string(p.p[5][0]));
            const Buffer16 map = run(m.fn, p, src);
            EXPECT_EQ(map, reference(m.name, p, src));
            EXPECT_EQ(*std::min_element(map.begin(), map.end()) >= 1, true);
        }
}

// Luminance weights that sum past what 32-bit sums hold, and negative
// ones, as direct callers may pass them: the tone-table methods still equal
// the per-pixel reference.
TEST(HdrWeights, WideAndNegativeLuminanceWeightsEqualThePerPixelReference)
{
    const Buffer16 src = texture();
    const float weights[][3] = {{0.9f, 0.9f, 0.9f}, {1.5f, -0.6f, 0.2f}, {0.7f, -0.2f, 0.1f}, {-0.3f, -0.3f, -0.3f}};
    for (const auto &lw : weights)
        for (const char *name : {"entropy", "absdist", "distance", "maxentropy"}) {
            MP_Params p = record(0.4f, 0.6f, 0.3f, 0.8f);
            p.lumr = lw[0], p.lumg = lw[1], p.lumb = lw[2];
            const Method *m = std::find_if(std::begin(kTableMethods), std::end(kTableMethods),
                                           [&](const Method &k) { return std::string(k.name) == name; });
            SCOPED_TRACE(std::string(name) + " " + std::to_string(lw[0]) + " " + std::to_string(lw[1]) + " " +
                         std::to_string(lw[2]));
            EXPECT_EQ(run(m->fn, p, src), reference(name, p, src));
        }
}

// Worked numbers: gain 0 and tone exponent 0 write the least weight, the
// average writes its row, the distance table at its worked point.
TEST(HdrWeights, WorkedNumbers)
{
    const Buffer16 src = texture();
    const std::size_t n = std::size_t(W) * H;
    for (const Method &m : kTableMethods) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(run(m.fn, record(0.5f, 0.0f, 0.5f, 1.0f), src), Buffer16(n, 1)) << "gain 0";
        const Buffer16 toneZero = run(m.fn, record(0.5f, 0.5f, 0.7f, 0.0f), src);
        if (std::string(m.name) == "rgrbgb") {
            EXPECT_GT(*std::max_element(toneZero.begin(), toneZero.end()), 1) << "C = t k still varies";
            EXPECT_EQ(toneZero, reference(m.name, record(0.5f, 0.5f, 0.7f, 0.0f), src));
        } else {
            EXPECT_EQ(toneZero, Buffer16(n, 1)) << "tone exponent 0";
        }
    }
    const struct {
        float row2;
        int v;
    } average[] = {{0.0f, 1}, {0.5f, 32768}, {1.0f, 65535}, {3.0f, 65535}, {-1.0f, 1}, {NAN, 1}};
    for (const auto &c : average)
        EXPECT_EQ(run(MP_calcPixelHDRaverage, record(0.5f, c.row2, 0.5f, 1.0f), src), Buffer16(n, c.v)) << c.row2;
    // t = 0.5, k = 1, g = 1: entry 0 of the distance table has w = 0.5.
    const Buffer16 black = fixtures::flatRGB48(3, 2, 0, 0, 0);
    for (MP_KernelFunction fn : {MP_calcPixelFastHDRabsdist, MP_calcPixelFastHDRrgbabsdist})
        EXPECT_EQ(run(fn, record(0.5f, 0.5f, 0.5f, 1.0f), black, 3, 2), Buffer16(6, 32768));
    // A grey pixel has no colour difference: the least weight.
    const Buffer16 grey = fixtures::flatRGB48(3, 2, 30000, 30000, 30000);
    EXPECT_EQ(run(MP_calcPixelFastHDRrgrbgb, record(0.3f, 1.0f, 0.5f, 1.0f), grey, 3, 2), Buffer16(6, 1));
}

// Pixels with the same luminance index (the brightest channel) get the same
// value whatever their colour.
TEST(HdrWeights, SameIndexSameValue)
{
    // A grey pixel and a red-green one of the same fixed-point luminance
    // index, found by search.
    const std::int32_t cR = std::int32_t(0.299f * 16383.0f), cG = std::int32_t(0.587f * 16383.0f),
                       cB = std::int32_t(0.114f * 16383.0f);
    Buffer16 pair{20000, 20000, 20000, 0, 0, 0};
    const std::int32_t L = (20000 * (cR + cG + cB)) >> 14;
    for (int r = 40000; r < 65536; ++r) {
        const std::int32_t rest = (L << 14) - r * cR;
        const std::int32_t g = rest / cG;
        if (g > 0 && g < 65536 && ((r * cR + g * cG) >> 14) == L) {
            pair[3] = std::uint16_t(r), pair[4] = std::uint16_t(g), pair[5] = 0;
            break;
        }
    }
    ASSERT_NE(pair[3], 0);
    const MP_Params p = record(0.4f, 0.7f, 0.6f, 1.3f);
    for (MP_KernelFunction fn : {MP_calcPixelFastHDRentropy, MP_calcPixelFastHDRabsdist, MP_calcPixelFastHDRdistance}) {
        const Buffer16 map = run(fn, p, pair, 2, 1);
        EXPECT_EQ(map[0], map[1]);
    }
    const Buffer16 brightest{20000, 30000, 5000, 30000, 0, 30000};
    for (MP_KernelFunction fn : {MP_calcPixelFastHDRmaxentropy, MP_calcPixelFastHDRrgbabsdist}) {
        const Buffer16 map = run(fn, p, brightest, 2, 1);
        EXPECT_EQ(map[0], map[1]);
    }
}

// One thread and eight, two runs and a map that shares memory with the
// exposure all give the same bits; a tall picture runs several waves.
TEST(HdrWeights, ThreadsRepeatsAndInPlaceAgree)
{
    const MP_Params p = record(0.3f, 0.6f, 0.4f, 0.8f);
    for (const auto &[w, h] : {std::pair{W, H}, std::pair{5, 1100}, std::pair{1, 1}}) {
        const Buffer16 src = texture(w, h);
        for (const Method &m : kTableMethods) {
            SCOPED_TRACE(std::string(m.name) + " " + std::to_string(w) + "x" + std::to_string(h));
            Buffer16 one, eight;
            {
                fixtures::ThreadCountGuard t(1);
                one = run(m.fn, p, src, w, h);
            }
            {
                fixtures::ThreadCountGuard t(8);
                eight = run(m.fn, p, src, w, h);
                EXPECT_EQ(run(m.fn, p, src, w, h), eight);
            }
            EXPECT_EQ(one, eight);
            EXPECT_EQ(one, reference(m.name, p, src));
            Buffer16 img = src;
            MP_Params q = p;
            ASSERT_EQ(m.fn(w, h, img.data(), img.data(), 6, 2, &q), 0);
            EXPECT_TRUE(std::equal(one.begin(), one.end(), img.begin())) << "in place differs";
        }
    }
}

// A missing scratch buffer, a cancel request and an empty picture.
TEST(HdrWeights, FailureCancelAndEmptyPictures)
{
    const Buffer16 src = texture();
    const MP_Params p = record(0.5f, 0.5f, 0.5f, 1.0f);
    const Buffer16 untouched(std::size_t(W) * H, 4242);
    int rc = 0;
    for (const Method &m : kTableMethods) {
        SCOPED_TRACE(m.name);
        MP_ClearBuffer();
        MP_frameSetAllocLimit(64);
        const bool needsScratch = std::string(m.name) != "rgrbgb";
        Buffer16 map = run(m.fn, p, src, W, H, &rc);
        EXPECT_EQ(rc, needsScratch ? -1 : 0);
        if (needsScratch) {
            EXPECT_EQ(map, untouched);
            run(m.fn, p, src, 0, 0, &rc);
            EXPECT_EQ(rc, -1) << "0 x 0 without scratch";
        }
        MP_frameSetAllocLimit(0);
        run(m.fn, p, src, 0, 0, &rc);
        EXPECT_EQ(rc, 0) << "0 x 0";
    }
    for (MP_KernelFunction fn : {MP_calcPixelHDRaverage, MP_calcPixelFastHDRentropy, MP_calcPixelFastHDRrgrbgb}) {
        MP_UI_SetIsCalculatingCancelRequest(1);
        const Buffer16 map = run(fn, p, src, W, H, &rc);
        MP_UI_SetIsCalculatingCancelRequest(0);
        EXPECT_EQ(rc, MP_ERR_CANCELLED);
        EXPECT_EQ(map, untouched);
    }
}

// The colour-difference weight, whose pixels are dear, goes through a
// temporary map where each thread has a large share of the picture: its
// rows look at the cancel request, a cancel leaves the map untouched, and
// the map is the one the pass straight into it gives.
TEST(HdrWeights, TheColourDifferenceWeightOnALargeShareLooksInItsRows)
{
    const Buffer16 src = texture();
    const MP_Params p = record(0.5f, 0.5f, 0.5f, 1.0f);
    const Buffer16 direct = run(MP_calcPixelFastHDRrgrbgb, p, src);
    struct Share {
        Share() { MP_frameSetDirectPixelsPerThreadForTest(64); }
        ~Share() { MP_frameSetDirectPixelsPerThreadForTest(0); }
    } share;
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        fixtures::ThreadCountGuard guard(threads);
        constexpr int kMany = 1 << 20;
        MP_SetCancelRequestAfterLooks(kMany);
        const Buffer16 map = run(MP_calcPixelFastHDRrgrbgb, p, src);
        const int looks = kMany - MP_CancelRequestLooksLeft();
        MP_SetCancelRequestAfterLooks(0);
        EXPECT_EQ(map, direct);
        EXPECT_GE(looks, H);
        int rc = 0;
        MP_SetCancelRequestAfterLooks(looks / 2);
        const Buffer16 cancelled = run(MP_calcPixelFastHDRrgrbgb, p, src, W, H, &rc);
        MP_SetCancelRequestAfterLooks(0);
        MP_UI_SetIsCalculatingCancelRequest(0);
        EXPECT_EQ(rc, MP_ERR_CANCELLED);
        EXPECT_EQ(cancelled, Buffer16(std::size_t(W) * H, 4242));
    }
}

// Direct callers bypass the front door: luminance weights far above 1 or no
// number keep the indices inside the tables (the sanitizer watches).
TEST(HdrWeights, LuminanceWeightsOutsideTheirRangeStayInsideTheTables)
{
    const Buffer16 src = texture();
    for (const float lum : {3.0f, -2.0f, NAN, 1.0e9f}) {
        MP_Params p = record(0.5f, 0.5f, 0.5f, 1.0f);
        p.lumr = p.lumg = p.lumb = lum;
        for (const Method &m : kTableMethods) {
            SCOPED_TRACE(std::string(m.name) + " " + std::to_string(lum));
            const Buffer16 map = run(m.fn, p, src);
            EXPECT_GE(*std::min_element(map.begin(), map.end()), 1);
        }
    }
}

} // namespace hdrweightstest
