// "Alterung": the result is its five steps run by hand; age 0 tones
// nothing; the variation swaps the two grains' randomness; a failed or
// cancelled step fails the run; progress stays within the run's span; the
// selection is its row 4.

#include "EffectsTestUtil.h"
#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/operators/color/MP_color.h"
#include "core/operators/effects/MP_aging.h"
#include "core/operators/exposure/MP_exposure_grain.h"
#include "core/operators/exposure/MP_exposure_tone.h"

#include <cmath>
#include <vector>

using namespace effectstest;

namespace {

MP_Params aging(float age, float variation)
{
    MP_Params p = params();
    p.p[0][0] = age, p.p[1][0] = variation;
    p.p[2][2] = 0.7f, p.p[2][3] = 0.5f, p.p[2][4] = 0.2f;
    fixtures::setLayer(p, 3);
    return p;
}

void agingCurve(MP_Params &p, int row, std::initializer_list<float> y)
{
    int i = 0;
    for (float v : y)
        p.p[row][2 * i] = 0.2f * float(i), p.p[row][2 * i + 1] = v, ++i;
}

void agingPlain(MP_Params &p, int layer)
{
    p.p[layer][0] = 0.0f, p.p[layer][1] = 100.0f;
    for (float &f : p.p[layer + 1])
        f = 0.0f;
}

std::vector<MP_Params> g_agingRecords;
std::vector<float> g_agingProgress;
int g_agingFailAt = -1, g_agingFailCode = 0;

int recordStep(int step, int w, int h, unsigned short *s, unsigned short *d, int bi, int bo, MP_Params *p)
{
    g_agingRecords.push_back(*p);
    if (step == g_agingFailAt)
        return g_agingFailCode;
    return MP_agingStepKernel(step)(w, h, s, d, bi, bo, p);
}

} // namespace

// The result equals the five steps of the Part run by hand on one record
// copy: grain, colour intensity, sepia, brightness-contrast-gamma, grain.
TEST(Aging, EqualsItsFiveStepsByHand)
{
    const int W = 40, H = 30;
    const float A = 0.7f, V = 0.3f;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 21);
    MP_Params p = aging(A, V);
    const Buffer16 out = apply(MP_calcPixelAging, p, src, W, H);

    MP_Params r = p;
    Buffer16 s = src, work(src.size());
    r.p[0][0] = 0.13f * A, r.p[1][0] = powf(V, 0.81f), r.p[2][0] = 0.5f + 0.5f * A;
    agingCurve(r, 3, {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f});
    agingPlain(r, 4);
    ASSERT_EQ(MP_calcPixelFractalGrain(W, H, s.data(), work.data(), 6, 6, &r), 0);
    r.p[0][0] = 0.5f - 0.25f * A;
    agingCurve(r, 1, {1, 1, 1, 1, 1, 1});
    agingPlain(r, 2);
    ASSERT_EQ(MP_calcPixelColorIntensity(W, H, work.data(), work.data(), 6, 6, &r), 0);
    agingCurve(r, 0, {A, 0.9f * A, 0.6f * A, 0.4f * A, 0.1f * A, 0.0f});
    r.p[1][2] = 0.7f, r.p[1][3] = 0.5f, r.p[1][4] = 0.2f;
    agingPlain(r, 2);
    ASSERT_EQ(MP_calcPixelSepia(W, H, work.data(), work.data(), 6, 6, &r), 0);
    r.p[0][0] = 0.5f, r.p[1][0] = 0.5f - 0.2f * A, r.p[2][0] = 0.5f;
    agingCurve(r, 3, {1, 1, 1, 1, 1, 1});
    agingPlain(r, 4);
    ASSERT_EQ(MP_calcPixelBasicTools(W, H, work.data(), work.data(), 6, 6, &r), 0);
    r.p[0][0] = 0.11f * A, r.p[1][0] = powf(1.0f - V, 0.75f), r.p[2][0] = 0.5f + 0.5f * A;
    agingCurve(r, 3, {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f});
    agingPlain(r, 4);
    ASSERT_EQ(MP_calcPixelFractalGrain(W, H, work.data(), work.data(), 6, 6, &r), 0);
    EXPECT_EQ(out, work);
    EXPECT_NE(out, src);
}

// "Alter" 0: grain "ISO" 0 in both grains, a sepia curve of 0 (no
// toning), "Kontrast" 0.5 and "Stärke" 0.5. "Variation" 0 and 1 give the
// two grains randomness 0 and 1 in swapped order.
TEST(Aging, AgeAndVariationSetTheSteps)
{
    struct Case {
        float age, variation;
        float first, second;
    };
    for (Case c : {Case{0.0f, 0.0f, 0.0f, 1.0f}, Case{0.0f, 1.0f, 1.0f, 0.0f}, Case{1.0f, 0.5f, powf(0.5f, 0.81f),
                                                                                    powf(0.5f, 0.75f)}}) {
        g_agingRecords.clear();
        MP_agingSetStepRunnerForTest(recordStep);
        apply(MP_calcPixelAging, aging(c.age, c.variation), fixtures::noiseRGB48(8, 6, 2), 8, 6);
        MP_agingSetStepRunnerForTest(nullptr);
        ASSERT_EQ(g_agingRecords.size(), 5u);
        EXPECT_FLOAT_EQ(g_agingRecords[0].p[1][0], c.first) << c.variation;
        EXPECT_FLOAT_EQ(g_agingRecords[4].p[1][0], c.second) << c.variation;
        EXPECT_FLOAT_EQ(g_agingRecords[0].p[0][0], 0.13f * c.age);
        EXPECT_FLOAT_EQ(g_agingRecords[4].p[0][0], 0.11f * c.age);
        EXPECT_FLOAT_EQ(g_agingRecords[1].p[0][0], 0.5f - 0.25f * c.age);
        EXPECT_FLOAT_EQ(g_agingRecords[3].p[1][0], 0.5f - 0.2f * c.age);
        for (int i = 0; i < 6 && c.age == 0.0f; ++i)
            EXPECT_EQ(g_agingRecords[2].p[0][2 * i + 1], 0.0f) << i;
        EXPECT_FLOAT_EQ(g_agingRecords[2].p[1][2], 0.7f);
    }
    // Age 0 with the sepia step left out gives the same picture: it tones
    // nothing.
    const Buffer16 src = fixtures::noiseRGB48(16, 12, 3);
    const Buffer16 all = apply(MP_calcPixelAging, aging(0.0f, 0.4f), src, 16, 12);
    MP_agingSetStepRunnerForTest([](int step, int w, int h, unsigned short *s, unsigned short *d, int bi, int bo,
                                    MP_Params *p) { return step == 2 ? 0 : MP_agingStepKernel(step)(w, h, s, d, bi, bo, p); });
    const Buffer16 noSepia = apply(MP_calcPixelAging, aging(0.0f, 0.4f), src, 16, 12);
    MP_agingSetStepRunnerForTest(nullptr);
    EXPECT_LE(fixtures::maxAbsDiff(all, noSepia), 1);
}

// A step that fails ends the run with -1, one that is cancelled with -3;
// the destination stays as it was either way.
TEST(Aging, FailedOrCancelledStepFailsTheRun)
{
    const Buffer16 src = fixtures::noiseRGB48(9, 7, 4);
    for (int code : {-1, int(MP_ERR_CANCELLED)})
        for (int step : {0, 2, 4}) {
            g_agingFailAt = step, g_agingFailCode = code;
            MP_agingSetStepRunnerForTest(recordStep);
            Buffer16 s = src, d(src.size(), 4242);
            MP_Params p = aging(0.5f, 0.5f);
            EXPECT_EQ(MP_calcPixelAging(9, 7, s.data(), d.data(), 6, 6, &p), code) << step;
            MP_agingSetStepRunnerForTest(nullptr);
            EXPECT_EQ(d, Buffer16(src.size(), 4242)) << step;
        }
    g_agingFailAt = -1;
}

// Every progress message of the five steps lies within start .. start +
// span, rising through the steps' fifths, and the span is given back.
TEST(Aging, ProgressStaysWithinTheSpan)
{
    const int oldCategory = mp_progress::_category;
    const float oldStart = mp_progress::_progressstart, oldDelta = mp_progress::_progressdelta;
    mp_progress::_category = 1, mp_progress::_progressstart = 0.2f, mp_progress::_progressdelta = 0.5f;
    g_agingProgress.clear();
    MP_SetProgressSink([](int, float v) { g_agingProgress.push_back(v); });
    apply(MP_calcPixelAging, aging(0.5f, 0.5f), fixtures::noiseRGB48(16, 700, 2), 16, 700);
    MP_SetProgressSink(nullptr);
    EXPECT_FLOAT_EQ(mp_progress::_progressstart, 0.2f);
    EXPECT_FLOAT_EQ(mp_progress::_progressdelta, 0.5f);
    mp_progress::_category = oldCategory, mp_progress::_progressstart = oldStart;
    mp_progress::_progressdelta = oldDelta;
    ASSERT_FALSE(g_agingProgress.empty());
    for (float v : g_agingProgress) {
        EXPECT_GE(v, 0.2f - 1e-6f);
        EXPECT_LE(v, 0.7f + 1e-6f);
    }
    EXPECT_GT(g_agingProgress.back(), 0.6f);
}

// The dispatcher prepares the look's selection from its row 4, the row
// after its layer block.
TEST(Aging, SelectionIsRowFour) { EXPECT_EQ(MP_UI_getKernelGeometryIndex("MP_calcPixelAging"), 4); }
