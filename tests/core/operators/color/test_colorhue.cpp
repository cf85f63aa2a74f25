// Hue operators: the hexcone model's grey and wrap rules, HSL, AdjustHSL's
// reach, the sector turns on squared channels and the sector exposure;
// the vector rows of these and of the palette operators against their
// pixel-by-pixel rows.

#include "ColorTestUtil.h"

#include "core/operators/color/MP_colorhsv.h"

#include <cmath>

using namespace colortest;

namespace {

std::uint16_t q16(float v) { return MP_frameF2S(v); }

// A pixel of hue h at full saturation and value.
std::array<std::uint16_t, 3> hueColour(float h)
{
    const MP_float3 c = rebuildHsv(h, 1.0f, 1.0f, {0, 0, 0});
    return {q16(c.x), q16(c.y), q16(c.z)};
}

float hueOf(const Buffer16 &b, int i)
{
    return splitHsv(MP_frameLoad(b.data() + 3 * i)).h;
}

MP_Params hslParams(float hue, float sat = 0.5f, float val = 0.5f)
{
    MP_Params p = params();
    p.p[0][0] = hue, p.p[1][0] = sat, p.p[2][0] = val;
    fixtures::setFlatSpline(p, 3, 1.0f);
    fixtures::setLayer(p, 4);
    return p;
}

MP_Params sectorParams(int layerRow, std::initializer_list<std::pair<int, float>> rows)
{
    MP_Params p = params();
    for (int k = 0; k < 6; ++k)
        p.p[k][0] = 0.5f;
    for (auto [r, v] : rows)
        p.p[r][0] = v;
    fixtures::setLayer(p, layerRow);
    return p;
}

} // namespace

// Neutral HSL returns a grey v as (v, v - 0.001, v - 0.001): the hexcone
// model floors the channel spread at 0.001. Black stays black.
TEST(HSL, NeutralKeepsColoursAndLowersGreysByTheSpreadFloor)
{
    const Buffer16 src = pixels({{32768, 32768, 32768}, {0, 0, 0}, {50000, 20000, 3000}});
    const Buffer16 out = apply(MP_calcPixelHSL, hslParams(0.5f), src, 3, 1);
    const float v = 32768 * MP_FRAME_C;
    EXPECT_EQ(out[0], q16(v));
    EXPECT_NEAR(out[1], q16(v - 0.001f), 1);
    EXPECT_NEAR(out[2], q16(v - 0.001f), 1);
    EXPECT_EQ(at(out, 1), (std::array<int, 3>{0, 0, 0}));
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(out[6 + c], src[6 + c], 2);
}

// A turn of 180 degrees turns red into cyan; turns wrap once each way.
TEST(HSL, HueTurnsWrapRound)
{
    const Buffer16 red = pixels({{65535, 0, 0}});
    const Buffer16 cyan = apply(MP_calcPixelHSL, hslParams(1.0f), red, 1, 1);
    EXPECT_LE(cyan[0], 1);
    EXPECT_GE(cyan[1], 65534);
    EXPECT_GE(cyan[2], 65534);
    struct Case {
        float from, turn, to;
    };
    for (Case k : {Case{350.0f, 20.0f, 10.0f}, Case{10.0f, -20.0f, 350.0f}}) {
        const auto c = hueColour(k.from);
        const Buffer16 out = apply(MP_calcPixelHSL, hslParams(0.5f + k.turn / 360.0f), pixels({c}), 1, 1);
        EXPECT_NEAR(hueOf(out, 0), k.to, 0.1f) << k.from;
    }
}

// The tolerance sets how far from the picked hue colours still move:
// about 28 degrees at the default, 18 at the sharpest, 162 at the softest.
TEST(AdjustHSL, ToleranceSetsTheReach)
{
    struct Case {
        float tolerance, inside, outside;
    };
    for (Case k : {Case{0.5f, 25.0f, 29.0f}, Case{1.0f, 16.0f, 19.0f}, Case{0.0f, 158.0f, 165.0f}}) {
        MP_Params p = params();
        p.p[0][0] = 0.75f, p.p[1][0] = 0.5f, p.p[2][0] = 0.5f, p.p[3][0] = k.tolerance;
        p.p[4][2] = 1.0f, p.p[4][3] = 0.0f, p.p[4][4] = 0.0f;
        fixtures::setLayer(p, 5);
        const Buffer16 src = pixels({hueColour(k.inside), hueColour(k.outside)});
        const Buffer16 out = apply(MP_calcPixelAdjustHSL, p, src, 2, 1);
        EXPECT_GT(std::fabs(hueOf(out, 0) - hueOf(src, 0)), 0.5f) << k.tolerance;
        EXPECT_NEAR(hueOf(out, 1), hueOf(src, 1), 0.05f) << k.tolerance;
    }
}

// "Rot" at +180 turns pure red into cyan and leaves yellow; hue is measured
// on squared channels, so (65535, 32768, 0) lies at 15 degrees, in the red
// sector.
TEST(HueShift, RedSectorTurnsOnSquaredChannels)
{
    const Buffer16 src = pixels({{65535, 0, 0}, {65535, 65535, 0}, {65535, 32768, 0}});
    const Buffer16 red = apply(MP_calcPixelHueShift, sectorParams(6, {{0, 1.0f}}), src, 3, 1);
    const std::array<int, 3> cyan = at(red, 0);
    EXPECT_LE(cyan[0], 1);
    EXPECT_GE(cyan[1], 65534);
    EXPECT_GE(cyan[2], 65534);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(red[3 + c], src[3 + c], 1);
    const MP_float3 x = MP_frameLoad(src.data() + 6);
    EXPECT_NEAR(splitHsv(x.x * x.x, x.y * x.y, x.z * x.z).h, 15.0f, 0.01f);
    EXPECT_GT(fixtures::maxAbsDiff(Buffer16(red.begin() + 6, red.end()), Buffer16(src.begin() + 6, src.end())), 5000);
    const Buffer16 yellow = apply(MP_calcPixelHueShift, sectorParams(6, {{1, 1.0f}}), src, 3, 1);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(yellow[6 + c], src[6 + c], 2);
}

// Neutral sliders are not the identity: the square and the square-root
// table lower dark channels by some levels.
TEST(HueShift, NeutralLowersDarkChannelsSlightly)
{
    const Buffer16 src = pixels({{65535, 16384, 655}});
    const Buffer16 out = apply(MP_calcPixelHueShift, sectorParams(6, {}), src, 1, 1);
    EXPECT_NEAR(out[0], 65535, 1);
    EXPECT_NEAR(out[1], 16384, 2);
    EXPECT_LT(out[2], 655 - 5);
    EXPECT_GT(out[2], 655 - 40);
}

// Every pixel is scaled by Y / (Y + 0.001), black stays black, and the red
// slider moves dark greys (saturation 0.001 / v^2 of the squares) far more
// than light ones.
TEST(HueExpose, LuminanceFactorAndDarkGreysCountAsRed)
{
    const Buffer16 src = pixels({{32768, 32768, 32768}, {0, 0, 0}, {3277, 3277, 3277}, {52428, 52428, 52428}});
    const Buffer16 neutral = apply(MP_calcPixelHueExpose, sectorParams(6, {}), src, 4, 1);
    const float v = 32768 * MP_FRAME_C;
    EXPECT_NEAR(neutral[0], q16(v * v / (v + 0.001f)), 1);
    EXPECT_EQ(at(neutral, 1), (std::array<int, 3>{0, 0, 0}));
    const Buffer16 red = apply(MP_calcPixelHueExpose, sectorParams(6, {{0, 1.0f}}), src, 4, 1);
    EXPECT_GT(red[6], neutral[6] * 13 / 10);
    EXPECT_LE(red[9] - neutral[9], 100);
}

// ---- The vector rows against the pixel-by-pixel rows ------------------------------
#include "tests/support/ColorHueReference.h"
#include "tests/support/FastPathCheck.h"

void MP_Task_calcPixelHSL(TaskFuncParams);
void MP_Task_calcPixelHSLReduced(TaskFuncParams);
void MP_Task_calcPixelAdjustHSL(TaskFuncParams);
void MP_Task_calcPixelAdjustHSLReduced(TaskFuncParams);
void MP_Task_calcPixelHueShift(TaskFuncParams);
void MP_Task_calcPixelHueShiftReduced(TaskFuncParams);
void MP_Task_calcPixelHueExpose(TaskFuncParams);
void MP_Task_calcPixelHueExposeReduced(TaskFuncParams);
void MP_Task_calcPixelColorPalette(TaskFuncParams);
void MP_Task_calcPixelColorPaletteReduced(TaskFuncParams);
void MP_Task_calcPixelColorSpectrum(TaskFuncParams);
void MP_Task_calcPixelColorSpectrumReduced(TaskFuncParams);

// Each hue and palette operator's rows, computed in vector lanes, give the
// pixels of the per-pixel rows bit for bit: on noise, a photograph and the corner
// colours (greys, black, white, channel ties, pure hues), 301 pixels wide
// (more than one block of lanes, and a part block), at every vector width,
// on 1 and 8 threads, in place and not, in the reduced task and in the full
// task (layer mode and opacity).
TEST(HueOperators, VectorRowsEqualPixelRowsBitForBit)
{
    struct Op {
        const char *name;
        MP_KernelFunction fn;
        int layerRow;
        MP_TaskFunction full, reduced, refFull, refReduced;
        void (*setup)(MP_Params &);
    };
    const Op ops[] = {
        {"HSL", MP_calcPixelHSL, 4, MP_Task_calcPixelHSL, MP_Task_calcPixelHSLReduced, mptest::hueref::hslFull,
         mptest::hueref::hslReduced,
         [](MP_Params &p) {
             p.p[0][0] = 0.63f, p.p[1][0] = 0.7f, p.p[2][0] = 0.45f;
             const float ys[6] = {0.2f, 0.5f, 0.9f, 1.0f, 0.6f, 0.3f};
             fixtures::setSpline(p, 3, ys);
         }},
        {"HSL turned back", MP_calcPixelHSL, 4, MP_Task_calcPixelHSL, MP_Task_calcPixelHSLReduced,
         mptest::hueref::hslFull, mptest::hueref::hslReduced,
         [](MP_Params &p) {
             p.p[0][0] = 0.1f, p.p[1][0] = 0.2f, p.p[2][0] = 0.9f;
             fixtures::setFlatSpline(p, 3, 1.0f);
         }},
        // The ends of the turn sliders: the turned hues reach the ends of
        // [0, 360) that the rows rely on.
        {"HSL turned fully", MP_calcPixelHSL, 4, MP_Task_calcPixelHSL, MP_Task_calcPixelHSLReduced,
         mptest::hueref::hslFull, mptest::hueref::hslReduced,
         [](MP_Params &p) {
             p.p[0][0] = 1.0f, p.p[1][0] = 1.0f, p.p[2][0] = 0.0f;
             fixtures::setFlatSpline(p, 3, 1.0f);
         }},
        {"HueShift at the ends", MP_calcPixelHueShift, 6, MP_Task_calcPixelHueShift, MP_Task_calcPixelHueShiftReduced,
         mptest::hueref::shiftFull, mptest::hueref::shiftReduced,
         [](MP_Params &p) {
             for (int k = 0; k < 6; ++k)
                 p.p[k][0] = float(k % 2);
         }},
        {"AdjustHSL", MP_calcPixelAdjustHSL, 5, MP_Task_calcPixelAdjustHSL, MP_Task_calcPixelAdjustHSLReduced,
         mptest::hueref::adjustFull, mptest::hueref::adjustReduced,
         [](MP_Params &p) {
             p.p[0][0] = 0.8f, p.p[1][0] = 0.9f, p.p[2][0] = 0.3f, p.p[3][0] = 0.4f;
             p.p[4][2] = 0.9f, p.p[4][3] = 0.3f, p.p[4][4] = 0.1f;
         }},
        // A wide tolerance and a chosen hue near red, whose distances from
        // the pixels' hues reach down to 0: the divisions by 360 and by
        // 1 - tolerance in the lanes.
        {"AdjustHSL near red", MP_calcPixelAdjustHSL, 5, MP_Task_calcPixelAdjustHSL,
         MP_Task_calcPixelAdjustHSLReduced, mptest::hueref::adjustFull, mptest::hueref::adjustReduced,
         [](MP_Params &p) {
             p.p[0][0] = 0.3f, p.p[1][0] = 0.2f, p.p[2][0] = 0.8f, p.p[3][0] = 0.93f;
             p.p[4][2] = 0.9f, p.p[4][3] = 0.1f, p.p[4][4] = 0.1000001f;
         }},
        {"HueShift", MP_calcPixelHueShift, 6, MP_Task_calcPixelHueShift, MP_Task_calcPixelHueShiftReduced,
         mptest::hueref::shiftFull, mptest::hueref::shiftReduced,
         [](MP_Params &p) {
             for (int k = 0; k < 6; ++k)
                 p.p[k][0] = 0.15f + 0.14f * float(k);
         }},
        {"HueExpose", MP_calcPixelHueExpose, 6, MP_Task_calcPixelHueExpose, MP_Task_calcPixelHueExposeReduced,
         mptest::hueref::exposeFull, mptest::hueref::exposeReduced,
         [](MP_Params &p) {
             for (int k = 0; k < 6; ++k)
                 p.p[k][0] = 0.9f - 0.15f * float(k);
         }},
        // Strengths at both ends: the saturation reaches both of its limits.
        {"ColorPalette", MP_calcPixelColorPalette, 8, MP_Task_calcPixelColorPalette,
         MP_Task_calcPixelColorPaletteReduced, mptest::hueref::paletteFull, mptest::hueref::paletteReduced,
         [](MP_Params &p) {
             for (int k = 0; k < 8; ++k)
                 p.p[k][0] = float(k % 2);
         }},
        {"ColorSpectrum", MP_calcPixelColorSpectrum, 8, MP_Task_calcPixelColorSpectrum,
         MP_Task_calcPixelColorSpectrumReduced, mptest::hueref::spectrumFull, mptest::hueref::spectrumReduced,
         [](MP_Params &p) {
             for (int k = 0; k < 8; ++k)
                 p.p[k][0] = 0.95f - 0.13f * float(k);
         }},
    };
    const int W = 301, H = 23;
    for (const mptest::CheckPicture &pic : mptest::checkPictures(W, H))
        for (const Op &op : ops)
            for (int full = 0; full < 2; ++full) {
                MP_Params p = params();
                op.setup(p);
                fixtures::setLayer(p, op.layerRow, full ? 3 : 0, full ? 60.0f : 100.0f);
                const MP_TaskFunction fast = full ? op.full : op.reduced;
                const MP_TaskFunction ref = full ? op.refFull : op.refReduced;
                for (int threads : {1, 8})
                    for (bool inPlace : {false, true})
                        for (int bits : {512, 256, 128}) {
                        MP_colorHueLimitLanesForTest(bits);
                        int rcRef = -9, rcFast = -9;
                        const Buffer16 want =
                            mptest::runEntry(op.fn, p, pic.pixels, W, H, threads, inPlace, fast, ref, &rcRef);
                        const Buffer16 got =
                            mptest::runEntry(op.fn, p, pic.pixels, W, H, threads, inPlace, nullptr, nullptr, &rcFast);
                        ASSERT_EQ(rcRef, 0);
                        ASSERT_EQ(rcFast, 0);
                        std::size_t first = 0;
                        EXPECT_EQ(mptest::countDiffering(want, got, &first), 0u)
                            << op.name << " on " << pic.name << (full ? ", full task" : ", reduced task") << ", "
                            << threads << " threads" << (inPlace ? ", in place" : "") << ", " << bits
                            << "-bit lanes; first at sample " << first << ": " << want[first] << " wanted, "
                            << got[first] << " got";
                    }
            }
    MP_colorHueLimitLanesForTest(0);
}

namespace test_colorhue_local {
// Each operator with settings that reach its lanes' awkward cases, run in
// the reduced task against the per-pixel rows.
struct ReducedOp {
    const char *name;
    MP_KernelFunction fn;
    int layerRow;
    MP_TaskFunction reduced, refReduced;
    void (*setup)(MP_Params &);
};
const ReducedOp reducedOps[] = {
    {"HSL, tone curve", MP_calcPixelHSL, 4, MP_Task_calcPixelHSLReduced, mptest::hueref::hslReduced,
     [](MP_Params &p) {
         p.p[0][0] = 0.63f, p.p[1][0] = 0.7f, p.p[2][0] = 0.45f;
         const float ys[6] = {0.2f, 0.5f, 0.9f, 1.0f, 0.6f, 0.3f};
         fixtures::setSpline(p, 3, ys);
     }},
    {"HSL, lowered", MP_calcPixelHSL, 4, MP_Task_calcPixelHSLReduced, mptest::hueref::hslReduced,
     [](MP_Params &p) {
         p.p[0][0] = 0.0f, p.p[1][0] = 0.0f, p.p[2][0] = 0.0f;
         fixtures::setFlatSpline(p, 3, 1.0f);
     }},
    {"AdjustHSL", MP_calcPixelAdjustHSL, 5, MP_Task_calcPixelAdjustHSLReduced, mptest::hueref::adjustReduced,
     [](MP_Params &p) {
         p.p[0][0] = 0.8f, p.p[1][0] = 0.9f, p.p[2][0] = 0.3f, p.p[3][0] = 0.4f;
         p.p[4][2] = 0.9f, p.p[4][3] = 0.3f, p.p[4][4] = 0.1f;
     }},
    {"AdjustHSL lowered near red", MP_calcPixelAdjustHSL, 5, MP_Task_calcPixelAdjustHSLReduced,
     mptest::hueref::adjustReduced,
     [](MP_Params &p) {
         p.p[0][0] = 0.3f, p.p[1][0] = 0.0f, p.p[2][0] = 0.0f, p.p[3][0] = 1.0f;
         p.p[4][2] = 0.9f, p.p[4][3] = 0.1f, p.p[4][4] = 0.1000001f;
     }},
    {"HueShift", MP_calcPixelHueShift, 6, MP_Task_calcPixelHueShiftReduced, mptest::hueref::shiftReduced,
     [](MP_Params &p) {
         for (int k = 0; k < 6; ++k)
             p.p[k][0] = float(k % 2);
     }},
    {"HueExpose", MP_calcPixelHueExpose, 6, MP_Task_calcPixelHueExposeReduced, mptest::hueref::exposeReduced,
     [](MP_Params &p) {
         for (int k = 0; k < 6; ++k)
             p.p[k][0] = 0.9f - 0.15f * float(k);
     }},
    {"ColorPalette", MP_calcPixelColorPalette, 8, MP_Task_calcPixelColorPaletteReduced,
     mptest::hueref::paletteReduced,
     [](MP_Params &p) {
         for (int k = 0; k < 8; ++k)
             p.p[k][0] = float((k + 1) % 2);
     }},
    {"ColorPalette, neutral", MP_calcPixelColorPalette, 8, MP_Task_calcPixelColorPaletteReduced,
     mptest::hueref::paletteReduced,
     [](MP_Params &p) {
         for (int k = 0; k < 8; ++k)
             p.p[k][0] = 0.5f;
     }},
    // Families of strength 0 among the others, and all of them at 0: the
    // lanes leave those families out.
    {"ColorPalette, two families", MP_calcPixelColorPalette, 8, MP_Task_calcPixelColorPaletteReduced,
     mptest::hueref::paletteReduced,
     [](MP_Params &p) {
         for (int k = 0; k < 8; ++k)
             p.p[k][0] = 0.5f;
         p.p[1][0] = 0.8f, p.p[6][0] = 0.1f;
     }},
    {"ColorSpectrum", MP_calcPixelColorSpectrum, 8, MP_Task_calcPixelColorSpectrumReduced,
     mptest::hueref::spectrumReduced,
     [](MP_Params &p) {
         for (int k = 0; k < 8; ++k)
             p.p[k][0] = float(k % 2);
     }},
    {"ColorSpectrum, neutral", MP_calcPixelColorSpectrum, 8, MP_Task_calcPixelColorSpectrumReduced,
     mptest::hueref::spectrumReduced,
     [](MP_Params &p) {
         for (int k = 0; k < 8; ++k)
             p.p[k][0] = 0.5f;
     }},
};
} // namespace test_colorhue_local
using test_colorhue_local::reducedOps;
using test_colorhue_local::ReducedOp;

// A picture tall enough for nine chunks of the main pass on 8 threads (two
// progress messages before the end), all queued at once under one wait, 41
// pixels wide (a part block of lanes every row) and 4613 rows (bands of
// unequal height): every row comes out as the per-pixel rows give it on one
// thread, on 1 and 8 threads, in place and not, on noise, a photograph and
// the corner colours. A band that the schedule skipped or ran twice (in
// place) shows.
TEST(HueOperators, ManyChunksEqualPixelRowsBitForBit)
{
    const int W = 41, H = 4613;
    ASSERT_GT([&] {
        const int saved = MP_UI_GetIdealThreadCount();
        MP_UI_SetIdealThreadCount(8);
        const int chunks = MP_frameChunkCount(H);
        MP_UI_SetIdealThreadCount(saved);
        return chunks;
    }(), 8);
    for (const mptest::CheckPicture &pic : mptest::checkPictures(W, H))
        for (const ReducedOp &op : reducedOps) {
            MP_Params p = params();
            op.setup(p);
            fixtures::setLayer(p, op.layerRow);
            int rcRef = -9;
            const Buffer16 want =
                mptest::runEntry(op.fn, p, pic.pixels, W, H, 1, false, op.reduced, op.refReduced, &rcRef);
            ASSERT_EQ(rcRef, 0);
            for (int threads : {1, 8})
                for (bool inPlace : {false, true}) {
                    int rcFast = -9;
                    const Buffer16 got =
                        mptest::runEntry(op.fn, p, pic.pixels, W, H, threads, inPlace, nullptr, nullptr, &rcFast);
                    ASSERT_EQ(rcFast, 0);
                    std::size_t first = 0;
                    EXPECT_EQ(mptest::countDiffering(want, got, &first), 0u)
                        << op.name << " on " << pic.name << ", " << threads << " threads"
                        << (inPlace ? ", in place" : ", apart") << "; first at row " << first / (3 * W);
                }
        }
}

// HSL's tone weight, computed in the lanes from the tone spline's segments
// instead of looked up, gives the per-pixel rows' pixels on greys of all
// 65536 levels (every luminance entry) under curves with inner points in
// order, out of order and coinciding, at every vector width.
TEST(HueOperators, ToneCurveInLanesEqualsTheTableOnEveryLevel)
{
    const int W = 256, H = 256;
    Buffer16 greys(std::size_t(W) * H * 3);
    for (std::size_t i = 0; i < greys.size(); ++i)
        greys[i] = std::uint16_t(i / 3);
    const float curves[][12] = {
        {0, 0.1f, 0.2f, 0.9f, 0.4f, 0.2f, 0.6f, 1.0f, 0.8f, 0.5f, 1, 0.3f},
        {0, 0.8f, 0.7f, 0.1f, 0.2f, 1.0f, 0.9f, 0.0f, 0.4f, 0.6f, 1, 0.4f},  // out of order
        {0, 0.0f, 0.5f, 1.0f, 0.5f, 0.2f, 0.5f, 0.9f, 0.5f, 1.5f, 1, 1.0f},  // coinciding, overshooting
    };
    for (const auto &curve : curves) {
        MP_Params p = params();
        p.p[0][0] = 0.3f, p.p[1][0] = 0.9f, p.p[2][0] = 0.6f;
        for (int k = 0; k < 12; ++k)
            p.p[3][k] = curve[k];
        fixtures::setLayer(p, 4);
        for (int bits : {512, 256, 128}) {
            MP_colorHueLimitLanesForTest(bits);
            int rcRef = -9, rcFast = -9;
            const Buffer16 want = mptest::runEntry(MP_calcPixelHSL, p, greys, W, H, 1, false,
                                                   MP_Task_calcPixelHSLReduced, mptest::hueref::hslReduced, &rcRef);
            const Buffer16 got = mptest::runEntry(MP_calcPixelHSL, p, greys, W, H, 1, false, nullptr, nullptr, &rcFast);
            ASSERT_EQ(rcRef, 0);
            ASSERT_EQ(rcFast, 0);
            std::size_t first = 0;
            EXPECT_EQ(mptest::countDiffering(want, got, &first), 0u)
                << bits << "-bit lanes; first at sample " << first << ": " << want[first] << " wanted, " << got[first]
                << " got";
        }
    }
    MP_colorHueLimitLanesForTest(0);
}

// Every colour of a lattice over the RGB cube (64 levels a channel, the
// lowest and highest four levels among them, so ties, black, white,
// near-greys and pure hues all occur) comes out of the lane rows as out of
// the per-pixel rows, at every vector width: a dense check of the lanes'
// maxima, minima, clamps and sample conversions against the selects they
// replace.
TEST(HueOperators, ColourLatticeEqualsPixelRowsBitForBit)
{
    std::uint16_t levels[64];
    for (int k = 0; k < 4; ++k)
        levels[k] = std::uint16_t(k), levels[60 + k] = std::uint16_t(65532 + k);
    for (int k = 4; k < 60; ++k)
        levels[k] = std::uint16_t(4 + (k - 4) * 1171);
    const int W = 512, H = 512;
    Buffer16 lattice(std::size_t(W) * H * 3);
    for (std::size_t i = 0; i < std::size_t(W) * H; ++i) {
        lattice[3 * i] = levels[i % 64];
        lattice[3 * i + 1] = levels[(i / 64) % 64];
        lattice[3 * i + 2] = levels[i / 4096];
    }
    for (const ReducedOp &op : reducedOps) {
        MP_Params p = params();
        op.setup(p);
        fixtures::setLayer(p, op.layerRow);
        int rcRef = -9;
        const Buffer16 want = mptest::runEntry(op.fn, p, lattice, W, H, 1, false, op.reduced, op.refReduced, &rcRef);
        ASSERT_EQ(rcRef, 0);
        for (int bits : {512, 256, 128}) {
            MP_colorHueLimitLanesForTest(bits);
            int rcFast = -9;
            const Buffer16 got = mptest::runEntry(op.fn, p, lattice, W, H, 1, false, nullptr, nullptr, &rcFast);
            ASSERT_EQ(rcFast, 0);
            std::size_t first = 0;
            EXPECT_EQ(mptest::countDiffering(want, got, &first), 0u)
                << op.name << ", " << bits << "-bit lanes; first at sample " << first << " (" << lattice[first]
                << " in): " << want[first] << " wanted, " << got[first] << " got";
        }
    }
    MP_colorHueLimitLanesForTest(0);
}
