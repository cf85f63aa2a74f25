#include "core/execution/toolkit/MP_colorlut.h"
#include "core/runtime/MP_settings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const int kN = 17;

std::vector<float> shaped(const std::vector<float> &source, float mix, float brightness = 0.5f,
                          float saturation = 0.5f)
{
    std::vector<float> target(source.size(), -1.0f);
    MP_calcLUTtoFinalLUT(kN, source.data(), target.data(), mix, brightness, 0.5f, saturation, 0.5f, 0.5f, 0.5f,
                         0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    return target;
}

float entry(const std::vector<float> &t, int i, int j, int k, int ch)
{
    return t[(i + kN * j + kN * kN * k) * 3 + ch];
}

} // namespace

TEST(ColourLut, NeutralTableIsTheIdentity)
{
    // Mix 0 and every other value neutral: the identity table. Its top
    // entry is white; stepping by 1/n instead made it 16/17 and turned
    // white into 61680.
    const std::vector<float> source(kN * kN * kN * 3, 0.3f);
    const std::vector<float> t = shaped(source, 0.0f);
    EXPECT_EQ(entry(t, 16, 16, 16, 0), 1.0f);
    EXPECT_EQ(entry(t, 16, 0, 0, 0), 1.0f);
    EXPECT_EQ(entry(t, 16, 0, 0, 1), 0.0f);
    EXPECT_FLOAT_EQ(entry(t, 8, 4, 2, 1), 4.0f / 16.0f);
    // Every sample comes back unchanged, white among them.
    for (int v = 0; v < 65536; ++v) {
        const float x = v / 65535.0f;
        const MP_float3 c = MP_lutInterpolate(t.data(), kN, x, 1.0f - x, 0.5f * x);
        ASSERT_EQ(MP_lutToSample(c.x), v);
        ASSERT_EQ(MP_lutToSample(c.y), 65535 - v);
        ASSERT_EQ(MP_lutToSample(c.z), int(0.5f * x * 65535.0f + 0.5f));
    }
}

TEST(ColourLut, MixAndBrightness)
{
    std::vector<float> source(kN * kN * kN * 3);
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = float(i % 7) / 6.0f;
    // Mix 1 with neutral shaping gives the source table.
    const std::vector<float> m = shaped(source, 1.0f);
    for (std::size_t i = 0; i < source.size(); ++i)
        ASSERT_NEAR(m[i], source[i], 1e-6f) << i;
    // Full brightness on the identity: E = 0.75 V, c (1 - E) + E.
    const std::vector<float> t = shaped(source, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(entry(t, 8, 8, 8, 0), 0.5f * (1.0f - 0.375f) + 0.375f);
    EXPECT_EQ(entry(t, 16, 16, 16, 2), 1.0f);
    // Saturation 0 makes every entry grey.
    const std::vector<float> g = shaped(source, 0.0f, 0.5f, 0.0f);
    EXPECT_FLOAT_EQ(entry(g, 16, 0, 0, 0), entry(g, 16, 0, 0, 1));
}

TEST(ColourLut, OneAndManyThreadsAgree)
{
    std::vector<float> source(kN * kN * kN * 3);
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = float((i * 37) % 101) / 100.0f;
    const int saved = MP_UI_GetIdealThreadCount();
    MP_UI_SetIdealThreadCount(1);
    const std::vector<float> one = shaped(source, 0.7f, 0.8f, 0.3f);
    MP_UI_SetIdealThreadCount(5);
    const std::vector<float> many = shaped(source, 0.7f, 0.8f, 0.3f);
    MP_UI_SetIdealThreadCount(saved);
    EXPECT_EQ(one, many);
}
