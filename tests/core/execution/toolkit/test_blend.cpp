/*
 * Holds the layer blend modes to numbers. A table of worked values drives a parameterised suite
 * that runs each row through the raw form and then through the opacity form at full opacity. The
 * plain tests after it cover the label table, single examples with their arithmetic, numbers that
 * name no mode, and NaN, infinite or out-of-range inputs. They also compare the compile-time form
 * with the per-call one, bit for bit. The tests share no changing state, and their random colours
 * come from a fixed seed, so they can run in any order.
 */
#include "core/execution/toolkit/MP_blend.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <set>
#include <string>

namespace {

// s is the source colour and e the colour blended onto it, so mode 0 simply returns e. expect is
// the raw result before any clamp and may leave 0 .. 1: mode 6 expects -0.4 in x and mode 15
// expects -1.985075 in z.
struct WorkedValue {
    int mode;
    MP_float3 s, e, expect;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WorkedValue. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const WorkedValue &w, std::ostream *os) { *os << "mode " << w.mode; }

// One worked value per mode, s = (0.8, 0.4, 0.2) and e = (0.2, 0.6, 0.4),
// worked out in double precision from the formulas (the HSV and HSL rows
// with an independent colour-space conversion); the HSV and HSL modes again
// with the two colours swapped, so that every minimum and maximum picks
// the other side once.
const WorkedValue kWorked[] = {
    {0, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.2f, 0.6f, 0.4f}},
    {1, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.8f, 0.6f, 0.4f}},
    {2, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.2f, 0.4f, 0.2f}},
    {3, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.16f, 0.24f, 0.08f}},
    {4, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.5f, 0.5f, 0.3f}},
    {5, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.2828427f, 0.3464102f, 0.1549193f}},
    {6, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {-0.4f, 0.8f, 0.6f}},
    {7, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.6f, 0.2f, 0.2f}},
    {8, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {1.0f, 1.0f, 0.6f}},
    {9, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.84f, 0.76f, 0.52f}},
    {10, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.68f, 0.52f, 0.44f}},
    {11, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.04993758f, 0.266223f, 0.09975062f}},
    {12, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.3483282f, 0.552f, 0.256f}},
    {13, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.68f, 0.48f, 0.16f}},
    {14, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.9950249f, 0.9983361f, 0.4993758f}},
    {15, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.001248439f, 0.002493766f, -1.985075f}},
    {16, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {1.0f, 1.0f, 0.6f}},
    {17, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.0f, 0.0f, -0.4f}},
    {18, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, -0.2f}},
    {19, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.4987531f, 0.5006242f, -0.4962594f}},
    {20, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.6f, 0.6f, 0.4f}},
    {21, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.0f, 1.0f, 0.0f}},
    {22, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.199005f, 0.5990017f, 0.1997503f}},
    {23, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.7990012f, 0.3990025f, 0.06655574f}},
    {24, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.4f, 0.8f, 0.8f}},
    {25, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.2496879f, 1.496259f, 1.99005f}},
    {26, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.7211103f, 0.5291503f, 0.2683282f}},
    {27, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.5830952f, 0.509902f, 0.3162278f}},
    {28, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.4002f, 0.6002f, 0.3002f}},
    {29, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {-0.0002f, 0.5998f, 0.4998f}},
    {30, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.32f, 0.48f, 0.16f}},
    // Mode 30 weighs the result's grey with 0.33333: a sum of 1.5005 is light.
    {30, {0.2f, 0.2f, 0.2f}, {0.6f, 0.6f, 0.3005f}, {0.36f, 0.36f, -0.1192f}},
    {31, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.96f, 0.64f, 0.44f}},
    {32, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.47972f, 0.50676f, 0.30676f}},
    {33, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.24056f, 0.58648f, 0.38648f}},
    {34, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.52028f, 0.49324f, 0.29324f}},
    {35, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.5800031f, 0.4733323f, 0.2733323f}},
    {36, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.3882217f, 0.5372594f, 0.3372594f}},
    {37, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.2f, 0.4f, 0.2f}},
    {38, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.8f, 0.6f, 0.2f}},
    {39, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.4f}},
    {40, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.8f, 0.6f, 0.4f}},
    {41, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.2f, 0.4f, 0.4f}},
    {42, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.2f, 0.6f, 0.2f}},
    {43, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.6290345f, 0.4569885f, 0.2569885f}},
    {44, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.6695945f, 0.4434685f, 0.2434685f}},
    {45, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {1.0f, 1.0f, 0.6f}},
    {46, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.90676f, 0.72028f, 0.41352f}},
    {47, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.8f, 0.8f, 0.6f}},
    {50, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.2f, 0.8f, 0.5f}},
    {51, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4444444f, 0.2666667f}},
    {52, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.2666667f, 0.8f, 0.5333333f}},
    {53, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.6f, 0.3f, 0.15f}},
    {54, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.6928203f, 0.3662217f, 0.2029224f}},
    {55, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.6f, 0.3f, 0.15f}},
    {56, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.2f}},
    {57, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4444444f, 0.2666667f}},
    {58, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.2f}},
    {60, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.2f, 0.8f, 0.5f}},
    {61, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.75f, 0.4166667f, 0.25f}},
    {62, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.25f, 0.75f, 0.5f}},
    {63, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.64f, 0.32f, 0.16f}},
    {64, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.6921626f, 0.3655639f, 0.2022646f}},
    {65, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.64f, 0.32f, 0.16f}},
    {66, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.2f}},
    {67, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.75f, 0.4166667f, 0.25f}},
    {68, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.2f}},
    {50, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.2f}, {0.6f, 0.3333333f, 0.2f}},
    {51, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.2f}, {0.15f, 0.6f, 0.375f}},
    {52, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.2f}, {0.6f, 0.3f, 0.15f}},
    {53, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.2f}, {0.2666667f, 0.8f, 0.5333333f}},
    {54, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.2f}, {0.2029224f, 0.6928203f, 0.4478713f}},
    {55, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}},
    {56, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.2f}, {0.2666667f, 0.8f, 0.5333333f}},
    {57, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}},
    {58, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.2f}, {0.15f, 0.6f, 0.375f}},
    {60, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.2f}, {0.6f, 0.3333333f, 0.2f}},
    {61, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.2f}, {0.16f, 0.64f, 0.4f}},
    {62, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.2f}, {0.64f, 0.32f, 0.16f}},
    {63, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.2f}, {0.25f, 0.75f, 0.5f}},
    {64, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.2f}, {0.2022646f, 0.6921626f, 0.4472136f}},
    {65, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}},
    {66, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.2f}, {0.25f, 0.75f, 0.5f}},
    {67, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.2f}, {0.2f, 0.6f, 0.4f}},
    {68, {0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.2f}, {0.16f, 0.64f, 0.4f}},
};

class BlendWorked : public ::testing::TestWithParam<WorkedValue> {};

// The tolerance is absolute, 1e-5, up to a magnitude of 1 and relative above it: an expected
// -1.985075 allows about 2e-5. A NaN result makes the comparison false, so it counts as a
// mismatch.
bool near(float got, float expect)
{
    return std::fabs(got - expect) <= 1e-5f * std::fmax(1.0f, std::fabs(expect));
}

TEST_P(BlendWorked, RawAndClampedValues)
{
    const WorkedValue &w = GetParam();
    const MP_float3 raw = MP_calcLayerMethod(w.mode, w.s, w.e);
    EXPECT_TRUE(near(raw.x, w.expect.x) && near(raw.y, w.expect.y) && near(raw.z, w.expect.z))
        << raw.x << " " << raw.y << " " << raw.z;
    // Opacity 1 leaves no share of the source, so only the clamp separates this from the raw
    // value: for mode 6, (-0.4, 0.8, 0.6) becomes (0, 0.8, 0.6).
    const MP_float3 clamped = MP_calcLayerMethodOpacity(w.mode, w.s, w.e, 1.0f);
    EXPECT_TRUE(near(clamped.x, MP_clamp(w.expect.x, 0, 1)) && near(clamped.y, MP_clamp(w.expect.y, 0, 1)) &&
                near(clamped.z, MP_clamp(w.expect.z, 0, 1)));
}

INSTANTIATE_TEST_SUITE_P(Modes, BlendWorked, ::testing::ValuesIn(kWorked),
                         [](const auto &info) {
                             // Test names must be unique, and several modes have two rows, so the
                             // row index is appended: the two rows of mode 30 become mode30_30 and
                             // mode30_31. A name may hold only letters, digits and underscores,
                             // which rules out a negative mode in the table.
                             return "mode" + std::to_string(info.param.mode) + "_" +
                                    std::to_string(info.index);
                         });

TEST(Blend, EveryModeHasAWorkedValue)
{
    // The set folds modes with two rows into one entry: 0 to 47, 50 to 58 and 60 to 68 make 48 + 9
    // + 9 = 66.
    std::set<int> covered;
    for (const WorkedValue &w : kWorked)
        covered.insert(w.mode);
    for (const MP_LayerMethodLabel &l : MP_layerMethodLabels)
        EXPECT_TRUE(covered.count(l.mode)) << l.mode;
    // The loop above only finds labelled modes that lack a row. Comparing the sizes also catches
    // the reverse, a row whose number has no label, as well as a count constant that was not
    // updated with the table.
    EXPECT_EQ(covered.size(), size_t(MP_LAYER_METHOD_COUNT));
}

TEST(Blend, Labels)
{
    // A new mode changes this number and the two set sizes below, and it needs a row in kWorked as
    // well.
    ASSERT_EQ(sizeof(MP_layerMethodLabels) / sizeof(MP_layerMethodLabels[0]), 66u);
    std::set<std::string> labels;
    std::set<int> modes;
    for (const MP_LayerMethodLabel &l : MP_layerMethodLabels) {
        labels.insert(l.label);
        modes.insert(l.mode);
        EXPECT_EQ(std::strncmp(l.label, "Blendmode ", 10), 0) << l.label;
    }
    // Sets drop duplicates, so a size equal to the table's length proves that no label and no mode
    // number occurs twice.
    EXPECT_EQ(labels.size(), 66u);
    EXPECT_EQ(modes.size(), 66u);
    struct Case {
        int mode;
        const char *label;
    };
    // The comparison is byte by byte, so the umlauts match only while this file and the label
    // table are compiled with the same character encoding.
    const Case cases[] = {
        {0, "Blendmode Normal"},
        {5, "Blendmode Länge"},
        {6, "Blendmode Doppelte Stärke"},
        {30, "Blendmode Überblenden"},
        {33, "Blendmode Mitteltöne dominieren"},
        {41, "Blendmode kein Grünkanal"},
        {47, "Blendmode Differenz Addieren"},
        {51, "Blendmode HSV Sättigung"},
        {58, "Blendmode HSV Maximum Farbe"},
        {60, "Blendmode HSL Farbton"},
        {68, "Blendmode HSL Maximum Farbe"},
    };
    for (const Case &c : cases)
        EXPECT_STREQ(MP_layerMethodLabel(c.mode), c.label);
    // 48, 49 and 59 are gaps inside the numbering, the others lie outside it. The lookup answers
    // both with a null pointer, so its callers have to check before they use the text.
    for (int mode : {-1, 48, 49, 59, 69, INT_MAX})
        EXPECT_EQ(MP_layerMethodLabel(mode), nullptr) << mode;
}

TEST(Blend, Examples)
{
    // Mode 0 with opacity 1 clamps the result.
    MP_float3 r = MP_calcLayerMethodOpacity(0, {0.5f, 0.5f, 0.5f}, {1.5f, -0.2f, 0.3f}, 1.0f);
    // Exact comparison is right here, because the clamp returns the bound itself and not a rounded
    // value near it.
    EXPECT_EQ(r.x, 1.0f);
    EXPECT_EQ(r.y, 0.0f);
    EXPECT_FLOAT_EQ(r.z, 0.3f);
    // Mode 3 with opacity 0.25.
    r = MP_calcLayerMethodOpacity(3, {0.8f, 0.4f, 0.2f}, {0.5f, 0.5f, 0.5f}, 0.25f);
    // The opacity weighs the blended value against the source: 0.25 x 0.4 + 0.75 x 0.8 = 0.7.
    EXPECT_FLOAT_EQ(r.x, 0.25f * 0.8f * 0.5f + 0.75f * 0.8f);
    EXPECT_FLOAT_EQ(r.y, 0.25f * 0.4f * 0.5f + 0.75f * 0.4f);
    // Mode 9 with s = e = 0.5.
    r = MP_calcLayerMethodOpacity(9, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, 1.0f);
    // The values fit s + e - s x e, here 0.5 + 0.5 - 0.25.
    EXPECT_FLOAT_EQ(r.x, 0.75f);
    // Mode 14 with s = 1, e = 0.5: 500 raw, 1 after the clamp.
    EXPECT_NEAR(MP_calcLayerMethod(14, {1, 1, 1}, {0.5f, 0.5f, 0.5f}).x, 500.0f, 1e-3);
    // The worked rows and this one fit e / (1 - s + 0.001). The small term keeps the divisor above
    // zero at s = 1, which gives 0.5 / 0.001 = 500.
    EXPECT_EQ(MP_calcLayerMethodOpacity(14, {1, 1, 1}, {0.5f, 0.5f, 0.5f}, 1.0f).x, 1.0f);
    // Mode 12 treats a negative e as 0.
    for (float s : {0.3f, 0.8f}) {
        // The worked rows fit 2e(1 - s) + sqrt(e)(2s - 1) for s = 0.8 and 2se + e x e x (1 - 2s)
        // for s below 0.5, so the two values of s take one formula each. The root of a negative e
        // would be NaN, which fails EXPECT_EQ even against another NaN.
        const MP_float3 neg = MP_calcLayerMethod(12, {s, s, s}, {-0.5f, -2.0f, -0.01f});
        const MP_float3 zero = MP_calcLayerMethod(12, {s, s, s}, {0, 0, 0});
        EXPECT_EQ(neg.x, zero.x);
        EXPECT_EQ(neg.y, zero.y);
        EXPECT_EQ(neg.z, zero.z);
    }
    // Mode 45 with s = 0.7, e = 0.6.
    EXPECT_EQ(MP_calcLayerMethod(45, {0.7f, 0.7f, 0.7f}, {0.6f, 0.6f, 0.6f}).x, 1.0f);
    // Mode 36 on a source with no distance from its grey value (d_s = 0)
    // returns the source. The grey value weighs with 0.333, so only black is
    // exactly that; a mid grey (0.4, 0.4, 0.4) has d_s = 0.0012 and takes
    // (0.333 x 0.0012)^(1/4) = 0.141 of the result.
    r = MP_calcLayerMethod(36, {0.0f, 0.0f, 0.0f}, {0.9f, 0.1f, 0.3f});
    EXPECT_EQ(r.x, 0.0f);
    EXPECT_EQ(r.y, 0.0f);
    EXPECT_EQ(r.z, 0.0f);
    r = MP_calcLayerMethod(36, {0.4f, 0.4f, 0.4f}, {0.9f, 0.1f, 0.3f});
    // The grey of (0.4, 0.4, 0.4) is 0.333 x 1.2 = 0.3996, so each channel is 0.0004 away and the
    // three add up to 0.0012. The expected x is then about 0.141 x 0.9 + 0.859 x 0.4 = 0.47.
    const float w = std::sqrt(std::sqrt(0.333f * 0.0012f));
    EXPECT_NEAR(r.x, w * 0.9f + (1 - w) * 0.4f, 1e-4);
}

// A random source and result per case, seeded.
struct Pair {
    MP_float3 s, e;
};
// Each call seeds its own generator, so equal arguments give equal pairs within one build. The
// standard fixes the generator's sequence but not the distribution's algorithm, so another
// standard library may yield other colours. Values lie in lo .. hi with hi excluded.
std::vector<Pair> randomPairs(int n, float lo, float hi)
{
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> d(lo, hi);
    std::vector<Pair> out;
    for (int i = 0; i < n; ++i)
        out.push_back({{d(rng), d(rng), d(rng)}, {d(rng), d(rng), d(rng)}});
    return out;
}

TEST(Blend, HardMixGivesOnlyZeroOrOne)
{
    // The raw form is used on purpose of the check: a clamp would turn values beyond the range
    // into 0 or 1. In the worked rows mode 21 gives 0, 1, 0 where mode 19 gives 0.4988, 0.5006,
    // -0.4963, which fits a cut at 0.5.
    for (const Pair &p : randomPairs(500, 0.0f, 1.0f)) {
        const MP_float3 r = MP_calcLayerMethod(21, p.s, p.e);
        for (float v : {r.x, r.y, r.z})
            EXPECT_TRUE(v == 0.0f || v == 1.0f) << v;
    }
}

TEST(Blend, NumbersThatNameNoModeActAsNormal)
{
    const MP_float3 s{0.8f, 0.4f, 0.2f}, e{0.2f, 0.6f, 0.4f};
    for (int mode : {-1, -1000, INT_MIN, 48, 49, 59, 69, 70, 1000, INT_MAX}) {
        // The partial opacity shows that such a number still goes through the mix and does not
        // just return e: x becomes 0.3 x 0.2 + 0.7 x 0.8 = 0.62.
        for (float opacity : {1.0f, 0.3f}) {
            const MP_float3 a = MP_calcLayerMethodOpacity(mode, s, e, opacity);
            const MP_float3 b = MP_calcLayerMethodOpacity(0, s, e, opacity);
            EXPECT_EQ(a.x, b.x) << mode;
            EXPECT_EQ(a.y, b.y) << mode;
            EXPECT_EQ(a.z, b.z) << mode;
        }
        const MP_float3 raw = MP_calcLayerMethod(mode, s, e);
        EXPECT_EQ(raw.x, e.x);
        EXPECT_EQ(raw.z, e.z);
    }
}

// The compile-time form the pixel loops use gives the same values as the
// per-call switch, for every mode including the numbers that name none.
TEST(Blend, CompileTimeFormMatchesPerCallForm)
{
    // The range reaches past 0 and 1 on both sides, so the clamp is compared as well as the
    // formulas.
    const auto pairs = randomPairs(64, -0.2f, 1.2f);
    for (int mode = -2; mode <= 70; ++mode) {
        // The mode arrives as the type of m, not as a run-time value, which is what lets
        // decltype(m)::value serve as a template argument. The generic lambda is compiled once for
        // each type it is called with.
        MP_withLayerMethod(mode, [&](auto m) {
            for (const Pair &p : pairs) {
                const MP_float3 a = MP_calcLayerMethodOpacityT<decltype(m)::value>(p.s, p.e, 0.7f);
                const MP_float3 b = MP_calcLayerMethodOpacity(mode, p.s, p.e, 0.7f);
                // Comparing bytes is stricter than ==, since it also tells -0 from +0.
                EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << mode;
            }
        });
    }
}

// Values from presets may be NaN or out of range: every mode still gives
// channels in 0 .. 1, never NaN.
TEST(Blend, NanAndOutOfRangeInputsGiveDefinedResults)
{
    const float nan = std::nanf("");
    const float inf = INFINITY;
    std::vector<Pair> pairs = randomPairs(16, -3.0f, 3.0f);
    // The NaN sits in s for one channel and in e for another, so both operands are tried. The HSV
    // and HSL modes mix channels, so one NaN can reach all three.
    pairs.push_back({{nan, 0.5f, 0.5f}, {0.5f, nan, 0.5f}});
    // Infinities of opposite sign turn a plain sum into NaN, even where neither input was one.
    pairs.push_back({{inf, -inf, 0.0f}, {-inf, inf, nan}});
    // Pure black and white have no saturation and put 0 and 1 into both operands, the values at
    // which divisors such as e or 1 - s vanish.
    pairs.push_back({{0, 0, 0}, {1, 1, 1}});
    pairs.push_back({{1, 1, 1}, {0, 0, 0}});
    for (int mode = -1; mode <= 70; ++mode) {
        for (const Pair &p : pairs) {
            for (float opacity : {nan, -1.0f, 0.0f, 0.5f, 1.0f, 7.0f, inf, -inf}) {
                const MP_float3 r = MP_calcLayerMethodOpacity(mode, p.s, p.e, opacity);
                // Any comparison with NaN is false, so this one condition rejects NaN together
                // with values out of range.
                for (float v : {r.x, r.y, r.z})
                    ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << "mode " << mode << " opacity " << opacity;
            }
        }
    }
}

TEST(Blend, OpacityOutsideZeroToOne)
{
    const MP_float3 s{0.8f, 0.4f, 0.2f}, e{0.2f, 0.6f, 0.4f};
    const float nan = std::nanf("");
    // NaN and values above 1 apply the mode fully, values below 0 keep the source.
    struct Case {
        float opacity;
        MP_float3 expect;
    };
    // Mode 0 makes the blended colour e itself, so each expectation is plainly e or s. Clamping
    // only the result would not do: opacity 2 would give y = 2 x 0.6 - 0.4 = 0.8 instead of 0.6,
    // and -INFINITY would mix infinities of opposite sign into NaN. The opacity has to be limited
    // before the mix.
    const Case cases[] = {{nan, e}, {2.0f, e}, {1.0f, e}, {0.0f, s}, {-0.5f, s}, {-INFINITY, s}};
    for (const Case &c : cases) {
        const MP_float3 r = MP_calcLayerMethodOpacity(0, s, e, c.opacity);
        EXPECT_FLOAT_EQ(r.x, c.expect.x) << c.opacity;
        EXPECT_FLOAT_EQ(r.y, c.expect.y) << c.opacity;
        EXPECT_FLOAT_EQ(r.z, c.expect.z) << c.opacity;
    }
}

} // namespace
