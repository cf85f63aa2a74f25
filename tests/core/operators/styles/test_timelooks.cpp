// Time of day and season: the hour and season tables, the daytime pixel
// rule computed here from its integer steps, and the season's three steps
// through the recorder.

#include "core/analysis/MP_lumstats.h"
#include "core/execution/toolkit/MP_spline.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/styles/MP_styles.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/views/MP_drawings.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"
#include "tests/core/operators/styles/StyleTestUtil.h"
#include "tests/support/FastPathCheck.h"
#include "tests/support/KernelRecords.h"
#include "tests/support/PhotoFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace {

using fixtures::Buffer16;
using namespace styletest;

// Checks the time-of-day and season looks against values worked out here. MP_daytimeLook turns a
// position in the day into daylight, an exponent and a colour temperature, and daytimeByRule
// carries these on to pixels that MP_calcPixelDaytime must match. For the season, MP_yeartimeRow
// supplies the settings and the recorder shows which of three steps receives which row. The last
// tests stop the season style early, by a cancel request or a refused allocation, and expect that
// no step has run.
TEST(Daytime, HourTableLooks)
{
    struct Case {
        float u, daylight, dayExp, kelvin;
    };
    // A position u stands for hour u * 24 * 0.9999. The last row is chosen to hit hour 17 exactly,
    // while 0.5 lands at 11.9988, just short of noon, so its values are not quite round. The
    // exponents agree with (1.995 - 0.995 * daylight) squared: 1.995 squared is 3.980025 at
    // daylight 0, and 0.8 gives 1.199 squared.
    const Case cases[] = {
        {0.0f, 0.0f, 3.980025f, 4875.0f},
        {1.0f, 0.0f, 3.980025f, 4875.0f},
        {0.5f, 1.000012f, 0.999988f, 6483.9f},
        {17.0f / (24.0f * 0.9999f), 0.8f, 1.199f * 1.199f, 7975.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.u);
        const MP_DaytimeLook look = MP_daytimeLook(c.u);
        EXPECT_NEAR(look.daylight, c.daylight, 2e-6f);
        EXPECT_NEAR(look.dayExp, c.dayExp, 2e-5f);
        EXPECT_NEAR(look.kelvin, c.kelvin, 0.2f);
    }
}

// The pixel rule in 1.14 and 1.15 fixed point, from the record and the
// tables' definitions.
Buffer16 daytimeByRule(const Buffer16 &src, int w, int h, const MP_Params &p)
{
    const MP_DaytimeLook look = MP_daytimeLook(p.p[0][0]);
    float tr, tg, tb;
    MP_UI_GetRGBFromTemperatur(&tr, &tg, &tb, look.kelvin);
    const float avg = MP_UI_GetAverageLuminance(src.data(), float(w), float(h));
    // An average of 0.5 gives exponent 1 and changes nothing. At 0.7 it is 1.34, which darkens,
    // and at 0.3 it is 0.66, which brightens; for averages from 0 to 1 it stays between 0.15 and
    // 1.85.
    const float lumExp = (avg - 0.5f) * 1.7f + 1.0f;
    const float *s = p.p[1];
    auto norm = [&](int v) { return int(std::min(65535.0f, std::pow(float(v) * (1.0f / 65535.0f), lumExp) * 65535.0f)); };
    auto dark = [&](int v) { return int(std::pow(float(v) * (1.0f / 65535.0f), look.dayExp) * 65535.0f); };
    // Returns the weight in 1.15, where 32767 stands for 1. The record stores the curve as x, y
    // pairs, but the spline takes the six x values first and then the six y values.
    auto mask = [&](int l) {
        const float x = float(l) * (1.0f / 65535.0f);
        return int(MP_cubicSpline(1, x, s[0], s[2], s[4], s[6], s[8], s[10], s[1], s[3], s[5], s[7], s[9], s[11]) *
                   32767.0f);
    };
    // Each weight is limited to 1.0 in 1.14, so weights of 1, 1, 1 stay as they are and may sum to
    // 3.
    const int kr = std::min(16384, int(p.lumr * 16384)), kg = std::min(16384, int(p.lumg * 16384)),
              kb = std::min(16384, int(p.lumb * 16384));
    // One plus the mean gain, from which each channel's own gain is taken. Gains of 1.0, 0.9 and
    // 0.8 give factors of 0.9, 1.0 and 1.1, so the channel with the highest gain is lowered.
    const int base = int((tr + tg + tb) / 3.0f * 16384.0f) + 16384;
    const int f[3] = {base - int(tr * 16384.0f), base - int(tg * 16384.0f), base - int(tb * 16384.0f)};
    Buffer16 out(src.size());
    for (std::size_t i = 0; i < src.size(); i += 3) {
        int n3[3], t3[3];
        for (int c = 0; c < 3; ++c) {
            n3[c] = norm(src[i + c]);
            // A factor above 1 can carry a bright sample past 65535, so the product is clamped
            // before it goes through the exponent.
            t3[c] = std::clamp((f[c] * n3[c]) >> 14, 0, 65535);
        }
        // With three full weights the sum reaches 3 * 16384 * 65535, about 3.2e9, more than a
        // 32-bit int holds. The luminance comes from the normalised samples, before the tint.
        const int lum = int(std::min<long long>(65535, ((long long)kg * n3[1] + (long long)kr * n3[0] + (long long)kb * n3[2]) >> 14));
        // The two weights add up to 32767 while the shift divides by 32768, so a sample of 65535
        // on both sides comes out as 65533. The kernel has to match this to the count.
        const int m = mask(lum), n = 32767 - m;
        for (int c = 0; c < 3; ++c)
            out[i + c] = (unsigned short)((m * dark(t3[c]) + n * n3[c]) >> 15);
    }
    return out;
}

// On every vector path, on a picture narrower and one wider than the
// stretches the rows are worked in.
TEST(Daytime, PixelsFollowTheIntegerRule)
{
    struct Case {
        const char *label;
        float u;
        std::array<float, 6> mask;
        float lum[3];
    };
    // The third row has mask 0 throughout, which leaves the normalised samples alone. The last
    // drives the luminance into its limit.
    const Case cases[] = {
        {"evening, midtone mask", 0.75f, {0, 0.8f, 1, 1, 0.8f, 0}, {0.299f, 0.587f, 0.114f}},
        {"night, full mask", 0.0f, {1, 1, 1, 1, 1, 1}, {0.299f, 0.587f, 0.114f}},
        {"noon, no mask: exposure only", 0.5f, {0, 0, 0, 0, 0, 0}, {0.299f, 0.587f, 0.114f}},
        {"weights summing to 3", 0.3f, {0, 0.2f, 0.4f, 0.6f, 0.8f, 0.3f}, {1, 1, 1}},
    };
    for (const auto &[w, h] : {std::pair{48, 32}, std::pair{300, 5}}) {
        const Buffer16 src = mptest::photoRGB48(w, h);
        for (const int path : mptest::rowPaths()) {
            // Keeps the chosen row path in force for the cases inside this loop.
            mptest::RowPath forced(path);
            for (const Case &c : cases) {
                SCOPED_TRACE(std::string(c.label) + ", " + std::to_string(w) + " wide, " + mptest::rowPathName(path));
                MP_Params p = dock("Daytime", w, h);
                p.p[0][0] = c.u;
                // Writes the mask as pairs, with x at 0, 0.2 and so on to 1.
                for (int k = 0; k < 6; ++k) {
                    p.p[1][2 * k] = 0.2f * float(k);
                    p.p[1][2 * k + 1] = c.mask[k];
                }
                p.lumr = c.lum[0], p.lumg = c.lum[1], p.lumb = c.lum[2];
                // Whatever lies beyond the mask table must not be read.
                std::fill(MP_itemp_table + 65536, MP_itemp_table + 3 * 65536, 30000);
                Buffer16 s = src, d(src.size(), 4242);
                ASSERT_EQ(MP_calcPixelDaytime(w, h, s.data(), d.data(), 6, 6, &p), 0);
                const Buffer16 want = daytimeByRule(src, w, h, p);
                for (std::size_t i = 0; i < d.size(); ++i)
                    ASSERT_EQ(d[i], want[i]) << "sample " << i;
            }
        }
    }
}

// At opacity 50 % (the per-pixel layer blend) every sample lies halfway
// between the source and the rule's result, on a picture wider than a
// stretch.
TEST(Daytime, HalfOpacityBlendsTheRuleIntoTheSource)
{
    const int w = 300, h = 4;
    const Buffer16 src = mptest::photoRGB48(w, h);
    MP_Params p = dock("Daytime", w, h);
    p.p[0][0] = 0.8f;
    for (int k = 0; k < 6; ++k)
        p.p[1][2 * k] = 0.2f * float(k), p.p[1][2 * k + 1] = 0.7f;
    // Taken with the rule alone, which does not read the layer block, so the opacity set below has
    // no part in it.
    const Buffer16 rule = daytimeByRule(src, w, h, p);
    p.p[2][0] = 0.0f;
    p.p[2][1] = 50.0f;
    Buffer16 s = src, d(src.size(), 4242);
    ASSERT_EQ(MP_calcPixelDaytime(w, h, s.data(), d.data(), 6, 6, &p), 0);
    // The room of 1.5 allows for rounding in the blend: 20000 and 30001 have their middle at
    // 25000.5, so 24999 to 25002 pass.
    for (std::size_t i = 0; i < d.size(); ++i)
        ASSERT_NEAR(d[i], (int(src[i]) + int(rule[i])) / 2.0, 1.5) << "sample " << i;
}

TEST(Yeartime, SeasonRows)
{
    // "Tag" 1 lies 99.96 % of the way from October to January, whose
    // column equals the first: the same January look within 0.03 %.
    for (int r = 0; r < 10; ++r)
        EXPECT_NEAR(MP_yeartimeRow(r, 0.0f), MP_yeartimeRow(r, 1.0f), 3e-4f) << "row " << r;
    // By the same 0.9999, 0.5 lies at 1.9998 of four quarters. A trace of 0.02 % of the column
    // before remains, which is why rows 2 and 8 give 0.620036 and 0.49998.
    EXPECT_NEAR(MP_yeartimeRow(0, 0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(MP_yeartimeRow(2, 0.5f), 0.620036f, 1e-6f);
    EXPECT_NEAR(MP_yeartimeRow(8, 0.5f), 0.49998f, 1e-6f);
}

TEST(Yeartime, StepsGetTheSeasonAndTheUntouchedSelection)
{
    const int w = 6, h = 5;
    RecorderScope rec;
    MP_Params p = dock("Yeartime", w, h);
    const Buffer16 src(fixtures::rgbSize(w, h), 30000);
    Buffer16 s = src, d(src.size(), 4242);
    ASSERT_EQ(MP_calcPixelYeartime(w, h, s.data(), d.data(), 6, 6, &p), 0);
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[0].kernel, "MP_calcPixelColorPalette");
    EXPECT_EQ(g_calls[1].kernel, "MP_calcPixelColorTemperature");
    EXPECT_EQ(g_calls[2].kernel, "MP_calcPixelLightShadow");
    const MP_Params &a = g_calls[0].work, &b = g_calls[1].work, &c = g_calls[2].work;
    // The ten rows are shared out: 0 to 7 go to the palette, one to a block, 8 to the temperature
    // and 9 to block 2 of the light and shadow step.
    for (int r = 0; r < 8; ++r)
        EXPECT_FLOAT_EQ(a.p[r][0], MP_yeartimeRow(r, 0.5f)) << "palette row " << r;
    EXPECT_NEAR(a.p[0][0], 0.5f, 1e-6f);
    EXPECT_NEAR(a.p[2][0], 0.620036f, 1e-6f);
    EXPECT_NEAR(b.p[0][0], 0.49998f, 1e-6f);
    expectCurve(b, 1, {1, 1, 1, 1, 1, 1});
    EXPECT_EQ(c.p[0][0], 1.0f);
    EXPECT_EQ(c.p[1][0], 0.0f);
    EXPECT_FLOAT_EQ(c.p[2][0], MP_yeartimeRow(9, 0.5f));
    EXPECT_EQ(c.p[3][0], 0.5f);
    // Each step is laid on in full, with method 0 and opacity 100, in the layer block of its own
    // kernel.
    for (auto [q, layer] : {std::pair{&a, 8}, {&b, 2}, {&c, 4}}) {
        EXPECT_EQ(q->p[layer][0], 0.0f);
        EXPECT_EQ(q->p[layer][1], 100.0f);
    }
    EXPECT_EQ(g_calls[0].source, s.data());
    EXPECT_EQ(g_calls[1].source, g_calls[0].destination);
    EXPECT_EQ(g_calls[2].destination, g_calls[0].destination);
    // Not layered: exactly the third step's output.
    Buffer16 want = src;
    // The recorded steps add 100, 200 and 300 in turn, so 30000 must arrive as 30600; a step left
    // out or run twice would change the sum.
    for (int n = 1; n <= 3; ++n)
        for (auto &v : want)
            v = (unsigned short)(v + 100 * n);
    EXPECT_EQ(d, want);
}

TEST(Yeartime, StepsGetTheSelectionAsItCame)
{
    const int w = 6, h = 5;
    RecorderScope rec;
    MP_Params p = dock("Yeartime", w, h);
    std::memcpy(p.p[2], kernelrecords::kSelection, sizeof kernelrecords::kSelection);
    // The whole block is kept, not just the copied part, because the comparison below runs over
    // all its entries.
    float entry[MP_MAX_PARAMETERSETS];
    std::memcpy(entry, p.p[2], sizeof entry);
    Buffer16 s(fixtures::rgbSize(w, h), 30000), d(s.size());
    ASSERT_EQ(MP_calcPixelYeartime(w, h, s.data(), d.data(), 6, 6, &p), 0);
    ASSERT_EQ(g_calls.size(), 3u);
    // Each is the block right after the step's layer block, 8, 2 and 4. The chain styles zero this
    // block, while the season passes it on.
    const int blocks[] = {9, 3, 5};
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(0, std::memcmp(g_calls[k].work.p[blocks[k]], entry, sizeof entry)) << "step " << k + 1;
}

// The temporary image is filled in rows that look at the cancel request
// first: a request halfway through the fill ends the style before any step
// runs, with the destination and the record as they were.
TEST(Yeartime, ACancelWhileTheTemporaryIsFilledRunsNoStep)
{
    const int w = 6, h = 8;
    // The request comes at row 4 of 8, when part of the temporary image is already filled.
    expectCancelDuringFillRunsNoStep(MP_calcPixelYeartime, "Yeartime", Buffer16(fixtures::rgbSize(w, h), 30000), w, h,
                                     h / 2);
}

TEST(Yeartime, NoTemporaryImageLeavesEverythingAlone)
{
    const int w = 6, h = 5;
    RecorderScope rec;
    MP_Params p = dock("Yeartime", w, h);
    const MP_Params before = p;
    Buffer16 s(fixtures::rgbSize(w, h), 30000), d(s.size(), 4242);
    // Makes the request for a temporary image fail. The limit is global, so it is lifted right
    // after the call and before any check.
    MP_frameSetAllocLimit(16);
    const int rc = MP_calcPixelYeartime(w, h, s.data(), d.data(), 6, 6, &p);
    MP_frameSetAllocLimit(0);
    EXPECT_EQ(rc, -1);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(d, Buffer16(s.size(), 4242));
    EXPECT_EQ(0, std::memcmp(&p, &before, sizeof p));
}

} // namespace
