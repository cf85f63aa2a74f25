// Added grain: the noise hash and amplitude, its dependence on the random
// state, the luminance weighting, and the frame's checks.
#include "core/operators/exposure/MP_exposure_grain.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "tests/core/operators/enhance/EnhanceTestUtil.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace test_grain_local {

using namespace enhancetest;

namespace {
// Exercises the added grain and the analog grain, from their helper functions for amplitude, noise
// and colour weights up to whole kernel runs. The OpInfo constants describe a kernel, makeParams
// turns them into a record, and run or runInPlace executes it. Added grain depends on the global
// random state, so its tests pin that with Seed; analog grain ends in a fixed state and instead
// needs textures in global slots, which GrainTextures must fill before a run can succeed. Both
// guards undo their work when they go out of scope.
const OpInfo kAdd = {"MP_calcPixelAddGrain", MP_calcPixelAddGrain, 2, 3, -1, false, {{0, 0.5f}, {1, 0.1f}}};

// Sets the global random state for one scope. The member initialiser reads the old state before
// the constructor body replaces it, so the destructor can put it back even when an ASSERT leaves
// the test early.
struct Seed {
    int old = MP_UI_GetRandomSeed();
    explicit Seed(int s) { MP_UI_SetRandomSeed(s); }
    ~Seed() { MP_UI_SetRandomSeed(old); }
};

// Selects the full task for kAdd through row 3; the analog kernel has its own entry in row 6. The
// tests allow the result to differ by a level or two from the run without it.
void makeFull(MP_Params &p) { p.p[3][1] = 99.9999f; }
constexpr int W = 37, H = 29;
} // namespace

TEST(Grain, AmplitudeAndNoiseRange)
{
    // The expected values fit grain x side / 4000 x 32767, cut to an integer, plus 1 and capped at
    // 32767: 0.5 at side 400 is 1638.35 and gives 1639. Zero and NaN both end at the minimum of 1.
    struct Case {
        float grain;
        int side, expect;
    } cases[] = {{0.0f, 4000, 1}, {1.0f, 4000, 32767}, {0.5f, 4000, 16384}, {1.0f, 100000, 32767},
                 {0.5f, 400, 1639}, {std::numeric_limits<float>::quiet_NaN(), 4000, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(MP_addGrainAmplitude(c.grain, c.side), c.expect) << c.grain << " " << c.side;
    // Amplitude 1: the raw values are -1 and 0; amplitude A: -A .. A-1.
    for (int A : {1, 700, 32767}) {
        // The starting values lie at the opposite ends of the range, so the first samples already
        // move them.
        int lo = 0, hi = -A;
        for (int i = 0; i < 60; ++i)
            for (int j = 0; j < 60; ++j) {
                const int n = MP_addGrainNoise(j, i, 12345, A);
                lo = std::min(lo, n);
                hi = std::max(hi, n);
            }
        EXPECT_GE(lo, -A);
        EXPECT_LE(hi, A - 1);
        // The range checks alone would accept noise that is constantly 0; these two demand spread.
        // For A = 1 the integer division makes this lo < 0, so a -1 must occur.
        EXPECT_LT(lo, -A / 2) << A;
        EXPECT_GE(hi, A / 2 - 1) << A;
    }
    // g = 7i + 236 + j(i + 17), h = 667927i + 12639234 + j(51379i + 565169),
    // hash = g h + S x 2134756169, wrapping; worked for (j, i) = (3, 2), S = 5.
    const std::uint32_t g = 7u * 2 + 236u + 3u * 19u, h = 667927u * 2 + 12639234u + 3u * (51379u * 2 + 565169u);
    // Unsigned arithmetic gives the wrapping for free; the result is 2694391740.
    const std::uint32_t hash = g * h + 5u * 2134756169u;
    // Fifteen bits of the hash, 0..32767, are scaled to 0..2A-1 and shifted down by A. The upper
    // half of this hash is 41113, masked to 8345; 8345 x 2000 >> 15 is 509, so the noise is -491.
    EXPECT_EQ(MP_addGrainNoise(3, 2, 5, 1000), int((((hash >> 16) & 0x7FFF) * 2000) >> 15) - 1000);
}

TEST(Grain, SameStateSameGrainOtherStateOtherGrain)
{
    const Buffer16 src = fixtures::flatRGB48(W, H, 30000, 30000, 30000);
    const MP_Params p = makeParams(kAdd);
    Buffer16 a(src.size()), b(src.size()), c(src.size());
    {
        Seed s(77);
        ASSERT_EQ(run(kAdd, p, src, a, W, H), 0);
        ASSERT_EQ(run(kAdd, p, src, b, W, H), 0);
        // As the run leaves the state alone, the second run above starts from the same value,
        // which is what makes a and b comparable.
        EXPECT_EQ(MP_UI_GetRandomSeed(), 77); // read, not changed
    }
    {
        Seed s(78);
        ASSERT_EQ(run(kAdd, p, src, c, W, H), 0);
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_GT(fixtures::maxAbsDiff(a, src), 0);
    // One grain value for the three channels of a pixel.
    for (std::size_t i = 0; i < a.size(); i += 3) {
        EXPECT_EQ(a[i], a[i + 1]);
        EXPECT_EQ(a[i], a[i + 2]);
    }
}

TEST(Grain, LuminanceWeightAndFullTask)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 31);
    // One state for the whole test, so the runs with and without the full task, and with full and
    // half weight, carry the same grain and can be compared sample by sample.
    Seed s(5);
    for (int full = 0; full < 2; ++full) {
        MP_Params p = makeParams(kAdd);
        p.p[0][0] = 1.0f;
        if (full)
            makeFull(p);
        // A weight curve of 0 cancels the grain even at the strongest setting; the full task may
        // still be off by one level.
        fixtures::setFlatSpline(p, 2, 0.0f);
        Buffer16 dst(src.size());
        ASSERT_EQ(run(kAdd, p, src, dst, W, H), 0);
        EXPECT_LE(fixtures::maxAbsDiff(dst, src), full ? 1 : 0) << full;
    }
    MP_Params p = makeParams(kAdd);
    Buffer16 red(src.size()), fullOut(src.size());
    ASSERT_EQ(run(kAdd, p, src, red, W, H), 0);
    makeFull(p);
    ASSERT_EQ(run(kAdd, p, src, fullOut, W, H), 0);
    EXPECT_LE(fixtures::maxAbsDiff(red, fullOut), 2);
    // Half weight: the change is half that of full weight (within rounding).
    MP_Params half = makeParams(kAdd);
    fixtures::setFlatSpline(half, 2, 0.5f);
    const Buffer16 flat = fixtures::flatRGB48(W, H, 30000, 30000, 30000);
    Buffer16 one(flat.size()), two(flat.size());
    ASSERT_EQ(run(kAdd, makeParams(kAdd), flat, one, W, H), 0);
    ASSERT_EQ(run(kAdd, half, flat, two, W, H), 0);
    // Dividing by 2.0 keeps the half levels of odd changes, and the tolerance of 1 covers the
    // rounding of both runs.
    for (std::size_t i = 0; i < flat.size(); ++i)
        EXPECT_NEAR(int(two[i]) - 30000, (int(one[i]) - 30000) / 2.0, 1.0);
}

TEST(Grain, InPlaceThreadsAndPanorama)
{
    const Buffer16 src = fixtures::noiseRGB48(W, 150, 4);
    Seed s(99);
    for (int pano = 0; pano < 2; ++pano) {
        // Lives for one round of the loop, so each setting gets its own object.
        Panorama pm(pano);
        for (int full = 0; full < 2; ++full) {
            MP_Params p = makeParams(kAdd);
            p.p[1][0] = 0.5f;
            if (full)
                makeFull(p);
            Buffer16 one;
            // The first callback writes to a separate buffer and the second works in the image
            // itself. The result comes back in one, which the check below uses.
            exposuretest::checkThreadsAndInPlace(
                std::to_string(pano) + std::to_string(full), src, one,
                [&](Buffer16 &d) { return run(kAdd, p, src, d, W, 150); },
                [&](Buffer16 &img) { return runInPlace(kAdd, p, img, W, 150); });
            // Agreement between runs would also hold for a kernel that does nothing, so a visible
            // change is required too.
            EXPECT_GT(fixtures::maxAbsDiff(one, src), 0);
        }
    }
}

TEST(Grain, CancelFailureBadSlidersAndRegistry)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 5);
    // The fill value marks the destination, so that writes by a cancelled or failed run can be
    // seen.
    Buffer16 dst(src.size(), 4242);
    exposuretest::checkCancelAndFailure(kAdd.name, dst, {64, std::uint64_t(W) * H * 2 + 1}, [&](Buffer16 &d) {
        return run(kAdd, makeParams(kAdd), src, d, W, H);
    });

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int sizes[][2] = {{1, 1}, {5, 1}, {1, 4}, {W, H}};
    for (float v : {nan, -5.0f, 1e9f, std::numeric_limits<float>::infinity()}) {
        for (int pano = 0; pano < 2; ++pano) {
            Panorama pm(pano);
            MP_Params p = makeParams(kAdd);
            // Fills whole rows, not just the sliders, so the entry that makeFull sets receives the
            // bad value as well.
            for (int r = 0; r < 5; ++r)
                for (int e = 0; e < 12; ++e)
                    p.p[r][e] = v;
            p.lumb = v;
            for (const auto &sz : sizes) {
                const Buffer16 s = fixtures::noiseRGB48(sz[0], sz[1], 21);
                Buffer16 d(s.size());
                // Just the return code is checked: with such settings the run must finish,
                // whatever picture comes out.
                EXPECT_EQ(run(kAdd, p, s, d, sz[0], sz[1]), 0) << v << " " << sz[0] << "x" << sz[1];
            }
        }
    }

    Buffer16 img(6, 7);
    MP_Params p = makeParams(kAdd);
    exposuretest::checkMissingImageOrRecord(MP_calcPixelAddGrain, p, 1, 1, img.data());
    std::map<std::string, MP_KernelFunction> seen = exposuretest::registeredKernels(registerExposureGrainKernels);
    // The size is checked before the lookups because operator[] on a map inserts a null entry for
    // a missing name.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen["MP_calcPixelAddGrain"], MP_calcPixelAddGrain);
    EXPECT_EQ(seen["MP_calcPixelAnalogGrain"], MP_calcPixelAnalogGrain);
    EXPECT_EQ(seen["MP_calcPixelFractalGrain"], MP_calcPixelFractalGrain);
}

// ---- Analog grain ------------------------------------------------------------------

namespace {
// Start values are given for rows 0 to 3; the tint sits in row 5 and is set by analogParams.
const OpInfo kAnalog = {"MP_calcPixelAnalogGrain", MP_calcPixelAnalogGrain, 4, 6, -1, false,
                        {{0, 0.0f}, {1, 0.5f}, {2, 0.251f}, {3, 0.5f}}};

// Grain textures in slots 900..917: a round bump in the second channel,
// nonsense in the others; removed again at the end of the test.
struct GrainTextures {
    GrainTextures()
    {
        for (int slot = 900; slot <= 917; ++slot) {
            MP_UI_AllocTextureData(slot, 64, 64, 6, 0);
            auto *t = static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(slot));
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    // The distance is measured from the centre between texels 31 and 32, and
                    // reaches 1 near the border. The four central texels have d = 0.022 and so a
                    // value of 64086; beyond d = 1 the bump is 0.
                    const double d = std::hypot(x - 31.5, y - 31.5) / 32.0;
                    std::uint16_t *px = t + 3 * (y * 64 + x);
                    px[0] = 123;
                    px[1] = std::uint16_t(d < 1.0 ? 65535.0 * (1.0 - d) : 0.0);
                    px[2] = std::uint16_t(slot);
                }
        }
    }
    ~GrainTextures()
    {
        // Slots are global, so textures left behind would be visible to later tests, including the
        // one that expects an empty slot to fail.
        for (int slot = 900; slot <= 917; ++slot)
            MP_UI_FreeTextureData(slot);
    }
};

// The tint goes into entries 2 to 4 of row 5; the default is white.
MP_Params analogParams(float r = 1.0f, float g = 1.0f, float b = 1.0f)
{
    MP_Params p = makeParams(kAnalog);
    p.p[5][2] = r;
    p.p[5][3] = g;
    p.p[5][4] = b;
    return p;
}
} // namespace

TEST(Grain, AnalogColourWeights)
{
    // With blue largest, the weights are divided by it: 0.2, 0.4, 0.8 become 0.25, 0.5, 1. With
    // red largest or tied, red becomes 1 while green and blue stay as given. Black, and the case
    // with NaN and a negative value, give full weight to all three.
    struct Case {
        float in[3], out[3];
    } cases[] = {{{0, 0, 0}, {1, 1, 1}},         {{0.5f, 0.25f, 0.25f}, {1, 0.25f, 0.25f}},
                 {{1, 0, 0}, {1, 0, 0}},         {{0.2f, 0.4f, 0.8f}, {0.25f, 0.5f, 1}},
                 {{0.5f, 0.5f, 0.5f}, {1, 0.5f, 0.5f}}, {{std::nanf(""), -1, 0}, {1, 1, 1}}};
    for (const Case &c : cases) {
        float w[3];
        MP_analogGrainWeights(c.in[0], c.in[1], c.in[2], w);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(w[k], c.out[k], 1e-6) << c.in[0] << " " << c.in[1] << " " << c.in[2] << " " << k;
    }
}

TEST(Grain, AnalogGrainTintDeterminismAndSeeds)
{
    GrainTextures tex;
    const Buffer16 src = fixtures::flatRGB48(W, 150, 30000, 30000, 30000);
    // Red only: green and blue stay exactly.
    Buffer16 red(src.size());
    ASSERT_EQ(run(kAnalog, analogParams(1, 0, 0), src, red, W, 150), 0);
    // The random state is left 14 steps after 305419896.
    std::uint32_t state = 305419896u;
    for (int i = 0; i < 14; ++i)
        state = MP_randStep(state);
    // The count starts from a fixed number and not from the state before the run, so repeated runs
    // agree without a Seed guard.
    EXPECT_EQ(std::uint32_t(MP_UI_GetRandomSeed()), state);
    int changed = 0;
    for (std::size_t i = 0; i < red.size(); i += 3) {
        EXPECT_EQ(red[i + 1], 30000);
        EXPECT_EQ(red[i + 2], 30000);
        changed += red[i] != 30000;
    }
    // The buffer holds three samples a pixel, so a sixth of its size is half the pixels: more than
    // 2775 of the 5550 must have changed.
    EXPECT_GT(changed, int(red.size() / 6));
    // Black gives grey grain, the same in the three channels; threads,
    // in place and a second run do not change it.
    for (int full = 0; full < 2; ++full) {
        // A black tint yields the weights 1, 1, 1, as the table in the colour weight test shows.
        MP_Params p = analogParams(0, 0, 0);
        if (full)
            p.p[6][1] = 99.9999f;
        Buffer16 one;
        exposuretest::checkThreadsAndInPlace(
            std::to_string(full), src, one, [&](Buffer16 &d) { return run(kAnalog, p, src, d, W, 150); },
            [&](Buffer16 &img) { return runInPlace(kAnalog, p, img, W, 150); });
        for (std::size_t i = 0; i < one.size(); i += 3) {
            EXPECT_EQ(one[i], one[i + 1]);
            EXPECT_EQ(one[i], one[i + 2]);
        }
        // Red has weight 1 under both tints, so the red channels must agree exactly. The full task
        // is left out because the red run was made without it.
        if (!full) {
            for (std::size_t i = 0; i < one.size(); i += 3)
                EXPECT_EQ(one[i], red[i]);
        }
    }
    // A weight curve of 0 leaves the image.
    MP_Params p = analogParams();
    // Slot 4 holds this kernel's weight curve, where added grain uses slot 2. The match must be
    // exact here.
    fixtures::setFlatSpline(p, 4, 0.0f);
    Buffer16 dst(src.size());
    ASSERT_EQ(run(kAnalog, p, src, dst, W, 150), 0);
    EXPECT_EQ(dst, src);
}

TEST(Grain, AnalogGrainFailuresAndTinyImages)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 5);
    Buffer16 dst(src.size(), 4242);
    // No texture in the slot.
    EXPECT_EQ(run(kAnalog, analogParams(), src, dst, W, H), -1);
    EXPECT_EQ(dst, Buffer16(src.size(), 4242));
    GrainTextures tex;
    // A texture of one byte a texel in the slot.
    MP_UI_AllocTextureData(900, 64, 64, 1, 0);
    EXPECT_EQ(run(kAnalog, analogParams(), src, dst, W, H), -1);
    EXPECT_EQ(dst, Buffer16(src.size(), 4242));
    // Fills the slots once more, replacing the one-byte texture in slot 900, so that the runs
    // below find usable textures.
    GrainTextures again;
    exposuretest::checkCancelAndFailure(kAnalog.name, dst, {64}, [&](Buffer16 &d) {
        return run(kAnalog, analogParams(), src, d, W, H);
    });

    // Grains far larger than the image wrap round it without leaving it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int sizes[][2] = {{1, 1}, {5, 1}, {1, 4}, {W, H}};
    for (float v : {nan, -5.0f, 1e9f, 1.0f}) {
        MP_Params p = analogParams(v, v, v);
        // Together with the tint, this gives the first entry of rows 0 to 4 the tested value.
        for (int r = 0; r < 5; ++r)
            p.p[r][0] = v;
        p.previewscalingfactor = v == 1.0f ? 1.0f : v;
        for (const auto &sz : sizes) {
            const Buffer16 s = fixtures::noiseRGB48(sz[0], sz[1], 21);
            Buffer16 d(s.size());
            EXPECT_EQ(run(kAnalog, p, s, d, sz[0], sz[1]), 0) << v << " " << sz[0] << "x" << sz[1];
            // A visible change is demanded just for the valid setting 1; for NaN, negative and
            // huge values it is enough that the run returns 0.
            if (v == 1.0f) {
                EXPECT_GT(fixtures::maxAbsDiff(d, s), 0) << sz[0] << "x" << sz[1];
            }
        }
    }
}

} // namespace test_grain_local
