/*
 * Checks the effect chain from the outside: the parameter record, its clamping, the window a call
 * copies, the order in which masks run, and the result codes. Most chain tests build a Scene,
 * change its record, call MP_UI_CalcSPEffects and then compare the destination buffer or the list
 * of effects reported to an observer. With no effect running, a call is a plain copy of the
 * source, which is how the window tests see which pixels were reached. The observer, the
 * allocation hook and the timing switch are settings outside the record that outlive a call, so a
 * test that sets one has to put it back.
 */
#include "core/paint/MP_sp_effects.h"
#include "core/paint/SSePa_Data.h"

#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace test_sp_effects_local {

using fixtures::Buffer16;

constexpr int kW = 64, kH = 48;

// Source, destination and HDR images of 64 x 48 and masks of the same size.
struct Scene {
    // The two noise seeds differ, so a copy taken from the HDR image by mistake would not match
    // the source.
    Buffer16 hdr = fixtures::noiseRGB48(kW, kH, 7);
    Buffer16 src = fixtures::noiseRGB48(kW, kH, 11);
    Buffer16 dst = fixtures::flatRGB48(kW, kH, 1234, 2345, 3456);
    Buffer16 mask = fixtures::flatGrey16(kW, kH, 65535);
    // The record holds raw pointers into the buffers above. A copied Scene would still point at
    // the buffers of the first one, so build a new Scene instead of copying.
    SSePa_Data d;
    // The brush is left at the record's defaults, which mean no brush: tests that do not call
    // SetBrush work on the whole image.
    Scene()
    {
        d.SetImageResolution(kW, kH);
        d.SetMaskResolution(kW, kH);
        d.pHDRImage = hdr.data();
        d.pSourceImage = src.data();
        d.pDestImage = dst.data();
    }
    // All indexes share the one mask at 65535. The flag is a parameter because the chain accepts 1
    // alone as on; the skip test passes 2 to show that.
    void standard(int index, float intensity = 1.0f, int active = 1)
    {
        d.pStandardMask[index] = mask.data();
        d.iStandardActive[index] = active;
        d.fStandardIntensity[index] = intensity;
    }
};

// The pixels of the destination that differ from the source, as a count
// and their bounding box; untouched pixels keep the fill of Scene::dst.
struct Touched {
    // The box starts inside out so that the first min and max set it. When no pixel was touched it
    // stays at {0, kW, kH, 0, 0}, the value the table expects for an empty window.
    int count = 0, x0 = kW, y0 = kH, x1 = 0, y1 = 0;
};
// A pixel counts as touched when it no longer holds the fill, and it must then equal the source
// bit for bit. That makes this usable only for runs in which no effect changes a pixel. It reads
// the Scene's own buffer, not d.pDestImage, so it also works after that pointer was set to null.
Touched touched(const Scene &s)
{
    Touched t;
    const Buffer16 fill = fixtures::flatRGB48(kW, kH, 1234, 2345, 3456);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const std::size_t i = (std::size_t(y) * kW + x) * 3;
            // 6 bytes are the three 16-bit channels of one pixel.
            if (std::memcmp(&s.dst[i], &fill[i], 6) == 0)
                continue;
            EXPECT_EQ(0, std::memcmp(&s.dst[i], &s.src[i], 6)) << x << "," << y;
            ++t.count;
            t.x0 = std::min(t.x0, x);
            t.y0 = std::min(t.y0, y);
            // The right and bottom edges are exclusive: a box from 12 to 28 is 16 pixels wide.
            t.x1 = std::max(t.x1, x + 1);
            t.y1 = std::max(t.y1, y + 1);
        }
    return t;
}

// Global because the observer is a plain function pointer with no room for a context argument.
std::vector<std::pair<unsigned, int>> g_seen;
void record(unsigned group, int index) { g_seen.emplace_back(group, index); }
// Attaches the observer for one scope and detaches it on the way out, also when an assertion
// returns early. The list is cleared on entry only, so a second run under the same Spy appends to
// the first.
struct Spy {
    Spy()
    {
        g_seen.clear();
        MP_SP_SetEffectObserver(record);
    }
    ~Spy() { MP_SP_SetEffectObserver(nullptr); }
};

TEST(SePaData, ResetGivesNoBrushNoMasksAndEmptyTextureSlots)
{
    SSePa_Data d;
    d.iMaskWidth = 5;
    d.fCOM_Zoom[2] = 1.2f;
    d.iTXT_TextureIdx[3] = 7;
    // Any non-null address will do here: the test only looks at whether Reset clears it and never
    // reads through it.
    d.pStandardMask[4] = reinterpret_cast<std::uint16_t *>(&d);
    d.Reset();
    EXPECT_EQ(-1, d.iBrushX);
    EXPECT_EQ(-1, d.iBrushY);
    EXPECT_EQ(0.0f, d.fBrushSize);
    EXPECT_EQ(0, d.iMaskWidth);
    EXPECT_EQ(0, d.iImageHeight);
    EXPECT_EQ(nullptr, d.pStandardMask[4]);
    EXPECT_EQ(0.0f, d.fCOM_Zoom[2]);
    for (int i = 0; i < SEPA_TEXTURE_MASKS; ++i)
        EXPECT_EQ(-1, d.iTXT_TextureIdx[i]);

    d.SetBrush(12, 34, 0.25f);
    d.SetImageResolution(640, 480);
    d.SetMaskResolution(320, 240);
    EXPECT_EQ(12, d.iBrushX);
    EXPECT_EQ(34, d.iBrushY);
    EXPECT_EQ(0.25f, d.fBrushSize);
    EXPECT_EQ(640, d.iImageWidth);
    EXPECT_EQ(480, d.iImageHeight);
    EXPECT_EQ(320, d.iMaskWidth);
    EXPECT_EQ(240, d.iMaskHeight);
}

// The record crosses program parts as one block: its fields keep their order
// and widths (int and float 4 bytes, pointers 8).
TEST(SePaData, FieldsKeepTheirOrderAndWidths)
{
    EXPECT_EQ(0u, offsetof(SSePa_Data, iBrushX));
    EXPECT_EQ(8u, offsetof(SSePa_Data, fBrushSize));
    EXPECT_EQ(24u, offsetof(SSePa_Data, pHDRImage));
    EXPECT_EQ(48u, offsetof(SSePa_Data, iMaskWidth));
    // Offset 56 is 48 plus the two mask sizes. Each standard mask then takes 16 bytes, 8 for the
    // pointer and 4 each for flag and intensity, so the 14 masks end at 56 + 224 = 280, where the
    // colour filters begin.
    EXPECT_EQ(56u, offsetof(SSePa_Data, pStandardMask));
    EXPECT_EQ(56u + 14 * 8, offsetof(SSePa_Data, iStandardActive));
    EXPECT_EQ(56u + 14 * 16, offsetof(SSePa_Data, pColorfilterMask));
    EXPECT_EQ(offsetof(SSePa_Data, pColorfilterMask) + 8 * 16, offsetof(SSePa_Data, pCompositeMask));
    EXPECT_EQ(offsetof(SSePa_Data, pCompositeMask) + 4 * 16 + 14 * 4 * 4, offsetof(SSePa_Data, pTextureMask));
    EXPECT_EQ(offsetof(SSePa_Data, pTextureMask) + 16 * 8 + 22 * 16 * 4, offsetof(SSePa_Data, iTextureLayerFX));
    // The last array has to end exactly at the size of the struct, so a field appended behind it,
    // or padding at the end, fails here.
    EXPECT_EQ(offsetof(SSePa_Data, iTextureLayerFX) + 16 * 4, sizeof(SSePa_Data));
}

// Values from stored projects: out-of-range and non-finite values come back
// within the ranges the effects are written for.
TEST(SePaData, ClampValuesBringsOutsideInputIntoRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    SSePa_Data d;
    d.fStandardIntensity[0] = nan;
    d.fStandardIntensity[1] = inf;
    d.fStandardIntensity[2] = 1.7f;
    d.fStandardIntensity[3] = -0.5f;
    d.fStandardIntensity[4] = 0.3f;
    d.fColorfilterIntensity[0] = -inf;
    d.fCOM_Zoom[0] = 0.0f;
    d.fCOM_Zoom[1] = nan;
    d.fCOM_Luminance[0] = nan;
    d.fCOM_Aspect[0] = 0.0f;
    d.fCOM_Contrast[0] = nan;
    d.fTXT_Scale[0] = 0.0f;
    d.fTXT_Specularity[0] = 1e9f;
    d.fTXT_GammaG[0] = nan;
    d.iTXT_TextureQuality[0] = 99;
    d.iTXT_TextureQuality[1] = -3;
    MP_SePa_ClampValues(d);
    EXPECT_EQ(0.0f, d.fStandardIntensity[0]);
    // Infinity does not go to the nearest limit: like NaN it becomes 0, which turns the effect
    // off, while the finite 1.7 becomes 1.
    EXPECT_EQ(0.0f, d.fStandardIntensity[1]);
    EXPECT_EQ(1.0f, d.fStandardIntensity[2]);
    EXPECT_EQ(0.0f, d.fStandardIntensity[3]);
    EXPECT_EQ(0.3f, d.fStandardIntensity[4]);
    EXPECT_EQ(0.0f, d.fColorfilterIntensity[0]);
    EXPECT_EQ(0.5f, d.fCOM_Zoom[0]);
    // NaN has no nearest limit, so each field has its own replacement: 1 for zoom and luminance,
    // 0.5 for contrast and gamma. A finite zoom of 0 goes to the lower limit 0.5 instead.
    EXPECT_EQ(1.0f, d.fCOM_Zoom[1]);
    EXPECT_EQ(1.0f, d.fCOM_Luminance[0]);
    EXPECT_EQ(0.1f, d.fCOM_Aspect[0]);
    EXPECT_EQ(0.5f, d.fCOM_Contrast[0]);
    EXPECT_EQ(1.0f, d.fTXT_Scale[0]);
    EXPECT_EQ(256.0f, d.fTXT_Specularity[0]);
    EXPECT_EQ(0.5f, d.fTXT_GammaG[0]);
    EXPECT_EQ(4, d.iTXT_TextureQuality[0]);
    EXPECT_EQ(0, d.iTXT_TextureQuality[1]);
    EXPECT_EQ(-1, d.iTXT_TextureIdx[0]); // slots are the chain's to check
}

// The frame on 64 x 48: result code and the pixels the window copy reaches.
TEST(SPEffectChain, FrameTable)
{
    struct Case {
        const char *name;
        int brushX, brushY;
        float brushSize;
        int maskW, maskH;
        unsigned groups;
        int result;
        // Worked from the brush: centre 20 with reach 8 covers 12 to 28 on both axes, 16 x 16
        // pixels. At 60, 2 the span 52 to 68 is cut at 64 and -6 to 10 is cut at 0, leaving 12 x
        // 10. With half-size masks the brush is in mask pixels: 10 with reach 4 is 6 to 14 there,
        // which is 12 to 28 in the image.
        Touched expect;
    };
    // Brush size s reaches int(s x 512) mask pixels from the centre.
    const Case cases[] = {
        {"no brush: every pixel", -1, -1, 0.0f, kW, kH, 63, 0, {kW * kH, 0, 0, kW, kH}},
        {"brush x only negative", -1, 5, 0.01f, kW, kH, 63, 0, {kW * kH, 0, 0, kW, kH}},
        {"size 0: empty window", 20, 20, 0.0f, kW, kH, 63, 0, {0, kW, kH, 0, 0}},
        {"inside", 20, 20, 8.0f / 512, kW, kH, 63, 0, {16 * 16, 12, 12, 28, 28}},
        {"clipped at the edge", 60, 2, 8.0f / 512, kW, kH, 63, 0, {12 * 10, 52, 0, 64, 10}},
        {"huge brush", 20, 20, 1e30f, kW, kH, 63, 0, {kW * kH, 0, 0, kW, kH}},
        {"NaN brush size", 20, 20, std::numeric_limits<float>::quiet_NaN(), kW, kH, 63, 0, {0, kW, kH, 0, 0}},
        {"half-size masks", 10, 10, 4.0f / 512, kW / 2, kH / 2, 63, 0, {16 * 16, 12, 12, 28, 28}},
        {"mask 0 x 0", -1, -1, 0.0f, 0, 0, 63, 0, {0, kW, kH, 0, 0}},
        {"mask width 0", -1, -1, 0.0f, 0, kH, 63, 0, {0, kW, kH, 0, 0}},
        {"mask height 0", 3, 3, 0.5f, kW, 0, 63, 0, {0, kW, kH, 0, 0}},
        {"colorize only", -1, -1, 0.0f, kW, kH, 16, 0, {kW * kH, 0, 0, kW, kH}},
        {"3-D only", -1, -1, 0.0f, kW, kH, 32, 0, {kW * kH, 0, 0, kW, kH}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new Scene per case restores the fill that touched() compares against.
        Scene s;
        s.d.SetBrush(c.brushX, c.brushY, c.brushSize);
        s.d.SetMaskResolution(c.maskW, c.maskH);
        // No mask is active, so the destination shows the bare window copy. Groups 16 and 32 still
        // copy every pixel, so the copy does not depend on an effect group being chosen. A mask
        // size of 0 is a valid call that returns 0 and copies nothing.
        ASSERT_EQ(c.result, MP_UI_CalcSPEffects(&s.d, c.groups));
        const Touched t = touched(s);
        EXPECT_EQ(c.expect.count, t.count);
        EXPECT_EQ(c.expect.x0, t.x0);
        EXPECT_EQ(c.expect.y0, t.y0);
        EXPECT_EQ(c.expect.x1, t.x1);
        EXPECT_EQ(c.expect.y1, t.y1);
    }
}

TEST(SPEffectChain, NullPointersGiveMinusTwoAndTouchNothing)
{
    EXPECT_EQ(MP_SP_ZEROPOINTER, MP_UI_CalcSPEffects(nullptr, 63));
    // Takes away one of the three image pointers at a time, so each check is shown to work without
    // the others.
    for (int which = 0; which < 3; ++which) {
        Scene s;
        (which == 0 ? s.d.pHDRImage : which == 1 ? s.d.pSourceImage : s.d.pDestImage) = nullptr;
        EXPECT_EQ(MP_SP_ZEROPOINTER, MP_UI_CalcSPEffects(&s.d, 63)) << which;
        EXPECT_EQ(0, touched(s).count);
    }
}

// Each of the three per-call buffers (column map, row map, scratch) failing
// gives -1 with the destination bit-identical, even with an effect active.
TEST(SPEffectChain, AllocationFailureLeavesTheDestination)
{
    for (int n = 1; n <= 3; ++n) {
        Scene s;
        s.standard(10);
        const Buffer16 before = s.dst;
        // The number picks which allocation of the next call fails. The setting lies outside the
        // Scene, so it goes back to 0 below before the next round.
        MP_SP_FailAllocationForTest(n);
        EXPECT_EQ(MP_SP_OUTOFMEMORY, MP_UI_CalcSPEffects(&s.d, 63)) << n;
        MP_SP_FailAllocationForTest(0);
        EXPECT_EQ(before, s.dst) << n;
    }
}

TEST(SPEffectChain, RunsGroupsAndEffectsInTheFixedOrder)
{
    Scene s;
    Buffer16 composite = fixtures::flatRGB48(kW, kH, 100, 200, 300);
    for (int i = 0; i < SEPA_STANDARD_MASKS; ++i)
        s.standard(i, 0.5f);
    for (int i = 0; i < SEPA_COLORFILTER_MASKS; ++i) {
        s.d.pColorfilterMask[i] = s.mask.data();
        s.d.iColorfilterActive[i] = 1;
        s.d.fColorfilterIntensity[i] = 0.5f;
    }
    for (int i = 0; i < SEPA_COMPOSITE_MASKS; ++i) {
        s.d.pCompositeMask[i] = s.mask.data();
        s.d.pCompositeImage[i] = composite.data();
        s.d.iCompositeActive[i] = 1;
        s.d.fCompositeIntensity[i] = 0.5f;
    }
    for (int i = 0; i < SEPA_TEXTURE_MASKS; ++i) {
        s.d.pTextureMask[i] = s.mask.data();
        s.d.iTextureActive[i] = 1;
        s.d.fTextureIntensity[i] = 0.5f;
        // A texture mask needs a slot index within range as well as a mask, a flag and an
        // intensity; the default of -1 would keep it from running.
        s.d.iTXT_TextureIdx[i] = i;
    }
    // Pairs of group bit and mask index in running order: composites (4), textures (8), colour
    // filters (2), then standard masks (1). The bits are therefore not in numeric order.
    std::vector<std::pair<unsigned, int>> expected;
    for (int i = 0; i < 4; ++i)
        expected.emplace_back(4u, i);
    for (int i = 0; i < 16; ++i)
        expected.emplace_back(8u, i);
    for (int i = 0; i < 8; ++i)
        expected.emplace_back(2u, i);
    // The standard masks run in this fixed sequence, not by index. Effects work on the result of
    // earlier ones, so changing the sequence can change the picture.
    for (int i : {7, 0, 12, 13, 1, 2, 8, 9, 5, 3, 4, 10, 11, 6})
        expected.emplace_back(1u, i);
    {
        Spy spy;
        EXPECT_EQ(0, MP_UI_CalcSPEffects(&s.d, 63));
        EXPECT_EQ(expected, g_seen);
    }
    // Groups 16 and 32 run nothing; a group bit alone runs only its group.
    for (unsigned groups : {16u, 32u, 4u}) {
        Spy spy;
        EXPECT_EQ(0, MP_UI_CalcSPEffects(&s.d, groups));
        for (const auto &seen : g_seen)
            EXPECT_EQ(groups, seen.first);
        // Without the count, a run that reported nothing would pass the loop above. Group 4 has to
        // report its four composites, groups 16 and 32 none.
        EXPECT_EQ(groups == 4u ? 4u : 0u, g_seen.size());
    }
}

// Masks that are present but must not run.
TEST(SPEffectChain, SkipsInactiveEmptyAndOutOfRangeMasks)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Scene s;
    s.standard(0, 0.0f);      // intensity 0
    s.standard(1, 1.0f, 2);   // active flag 2
    s.standard(2, nan);       // not a number
    s.standard(3, -1.0f);     // negative
    s.standard(4, 1.0f, 0);   // off
    s.d.fStandardIntensity[5] = 1.0f; // no mask pointer
    s.d.iStandardActive[5] = 1;
    s.standard(10, 0.5f);     // the one that runs
    // Valid slots are 0 to 1023. The first three values lie outside and the last is the highest
    // valid one, so texture mask 3 alone may run.
    const int slots[] = {-1, 1024, 5000, 1023};
    for (int i = 0; i < 4; ++i) {
        s.d.pTextureMask[i] = s.mask.data();
        s.d.iTextureActive[i] = 1;
        s.d.fTextureIntensity[i] = 1.0f;
        s.d.iTXT_TextureIdx[i] = slots[i];
    }
    // The mask, flag and intensity are all set, so the null image pointer is the one reason left
    // to skip it.
    s.d.pCompositeMask[0] = s.mask.data(); // no composite image
    s.d.iCompositeActive[0] = 1;
    s.d.fCompositeIntensity[0] = 1.0f;
    s.d.pColorfilterMask[0] = s.mask.data();
    s.d.iColorfilterActive[0] = 2;
    s.d.fColorfilterIntensity[0] = 1.0f;
    Spy spy;
    EXPECT_EQ(0, MP_UI_CalcSPEffects(&s.d, 63));
    const std::vector<std::pair<unsigned, int>> expected = {{8u, 3}, {1u, 10}};
    EXPECT_EQ(expected, g_seen);

    // No masks created: nothing runs, nothing is copied.
    g_seen.clear();
    // Taken after the first run, so it holds that run's output and not the fill; the call without
    // masks must leave exactly this.
    const Buffer16 before = s.dst;
    s.d.SetMaskResolution(0, 0);
    EXPECT_EQ(0, MP_UI_CalcSPEffects(&s.d, 63));
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(before, s.dst);
}

// A non-finite or too large intensity is read within 0..1, and the caller's
// record is not changed by the clamping.
TEST(SPEffectChain, IntensityOutsideInputIsClampedOnACopy)
{
    const float inf = std::numeric_limits<float>::infinity();
    Scene ref;
    ref.src = fixtures::flatRGB48(kW, kH, 40000, 40000, 40000);
    // The assignment above can give src new storage, so the pointer stored by the constructor has
    // to be set again. The same holds for the scenes below.
    ref.d.pSourceImage = ref.src.data();
    ref.standard(10, 1.0f);
    ASSERT_EQ(0, MP_UI_CalcSPEffects(&ref.d, 63));
    // Fixes the reference itself to a number: 40000 at full intensity gives 47232. Otherwise a
    // chain that changed nothing would still match itself in the loop below.
    EXPECT_EQ(47232, ref.dst[0]);

    for (float intensity : {7.0f, 1e30f}) {
        Scene s;
        s.src = ref.src;
        s.d.pSourceImage = s.src.data();
        s.standard(10, intensity);
        ASSERT_EQ(0, MP_UI_CalcSPEffects(&s.d, 63));
        EXPECT_EQ(ref.dst, s.dst) << intensity;
        // The caller still sees 7 or 1e30 after the call, although the effect ran as if it were 1.
        EXPECT_EQ(intensity, s.d.fStandardIntensity[10]);
    }
    Scene s;
    s.src = ref.src;
    s.d.pSourceImage = s.src.data();
    s.standard(10, inf);
    ASSERT_EQ(0, MP_UI_CalcSPEffects(&s.d, 63));
    EXPECT_EQ(s.src, s.dst); // counts as 0: copied, not changed
}

TEST(SPEffectChain, TimingLinesKeepTheirFormat)
{
    const int old = MP_UI_GetShowExecuteKernelOutput();
    MP_UI_SetShowExecuteKernelOutput(1);
    Scene s;
    s.standard(10);
    s.standard(1);
    s.d.pColorfilterMask[2] = s.mask.data();
    s.d.iColorfilterActive[2] = 1;
    s.d.fColorfilterIntensity[2] = 1.0f;
    // Only one stdout capture can be open at a time, so the first is read back before the second
    // one starts.
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, MP_UI_CalcSPEffects(&s.d, 63));
    const std::string out = testing::internal::GetCapturedStdout();
    MP_UI_SetShowExecuteKernelOutput(0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, MP_UI_CalcSPEffects(&s.d, 63));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    MP_UI_SetShowExecuteKernelOutput(old);
    // The whole output has to match, so an extra line fails too. Two standard masks and one colour
    // filter are set, yet three lines are expected: the filter, one standard effect and the total.
    // The time is padded to six characters, such as "  0.42", and each line ends in a space, CR
    // and LF.
    const std::regex lines("[ 0-9]{2}[0-9]\\.[0-9]{2} ms - MP_CalcSPEffects_ColorFilter, Layer: 2 \r\n"
                           "[ 0-9]{2}[0-9]\\.[0-9]{2} ms - MP_CalcSPEffects_Contrast \r\n"
                           "[ 0-9]{2}[0-9]\\.[0-9]{2} ms - MP_UI_CalcSPEffects Full \r\n");
    EXPECT_TRUE(std::regex_match(out, lines)) << out;
}

TEST(SPEffectChain, ThreeDEntryPointsAreConstants)
{
    EXPECT_EQ(0, MP_IsActive_SPEffects_3D_Light());
    EXPECT_EQ(0.5f, MP_SP_GetZFromPosition(0, 0));
    // Positions far outside an image give the same 0.5, so the arguments play no part in the
    // result.
    EXPECT_EQ(0.5f, MP_SP_GetZFromPosition(-5, 1 << 30));
    MP_CalcSPEffects_3D_Light(); // empty bodies: nothing to observe but that they return
    MP_CalcSPuvMap();
}

// Mask and image of different sizes: the truncating map takes the mask pixel
// toward the top-left, the last image column below the mask width.
TEST(SPEffectChain, MapsTruncateTowardTheTopLeft)
{
    SSePa_Data d;
    d.SetImageResolution(10, 7);
    d.SetMaskResolution(3, 7);
    // The caller provides the maps, one entry per image column and one per image row.
    std::vector<int> cols(10), rows(7);
    MP_SP_BuildMaps(d, cols.data(), rows.data());
    // Each entry is x * 3 / 10 in whole numbers: column 3 gives 9 / 10 = 0, column 4 gives 12 / 10
    // = 1, and column 9 gives 27 / 10 = 2, still below the mask width of 3. Rows have equal sizes,
    // so their map is the identity.
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 1, 1, 1, 2, 2, 2}), cols);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6}), rows);
}

} // namespace test_sp_effects_local
