/*
 * Checks a colour lookup table from its shaping to its use on 16-bit pixels. A source table is
 * shaped into a final one, which is then read entry by entry, interpolated for single colours, or
 * applied to a small picture in place, whole or in groups of rows. The thread count and the output
 * switch are process-wide settings, so the tests that change them save the old value and put it
 * back before they check results.
 */
#include "core/execution/toolkit/MP_colorlut.h"
#include "core/runtime/MP_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// 17 points make 16 steps, and sixteenths are exact in binary floating point.
const int kN = 17;

// A mix of 0 starts from the identity and 1 from the source table. 0.5 is neutral for brightness
// and saturation, and the other arguments are held at their neutral values.
std::vector<float> shaped(const std::vector<float> &source, float mix, float brightness = 0.5f,
                          float saturation = 0.5f)
{
    // No expected entry is negative, so one left unwritten would stand out as -1.
    std::vector<float> target(source.size(), -1.0f);
    MP_calcLUTtoFinalLUT(kN, source.data(), target.data(), mix, brightness, 0.5f, saturation, 0.5f, 0.5f, 0.5f,
                         0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    return target;
}

float entry(const std::vector<float> &t, int i, int j, int k, int ch)
{
    // Red runs fastest and blue slowest, three floats to an entry: (8, 4, 2) is entry 8 + 68 + 578
    // = 654, and its green is float 1963.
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
        // The three channels move at different rates, so the path crosses cells of the cube and
        // does not stay on the grey diagonal.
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
    // V is 0.5, so E is 0.375 and the entry rises to 0.6875. At white E is 0.75 and 0.25 + 0.75
    // stays 1.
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
    // 17 is no multiple of 5, so the threads cannot all get equal shares of an axis.
    MP_UI_SetIdealThreadCount(5);
    const std::vector<float> many = shaped(source, 0.7f, 0.8f, 0.3f);
    MP_UI_SetIdealThreadCount(saved);
    // The equality is exact: an entry must not depend on where a thread's share begins.
    EXPECT_EQ(one, many);
}

// In groups of rows the table gives the bits of one call over the whole
// picture and one timing line; a group refused leaves it and the rows
// after it as they were.
TEST(ColourLut, GroupsOfRowsGiveTheWholePictureAndOneTimingLine)
{
    std::vector<float> source(kN * kN * kN * 3);
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = float((i * 53) % 97) / 96.0f;
    const std::vector<float> table = shaped(source, 0.6f, 0.7f, 0.4f);
    const int w = 9, h = 7;
    std::vector<unsigned short> picture(std::size_t(w) * h * 3);
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<unsigned short>((i * 7919u) % 65536u);
    std::vector<unsigned short> whole = picture;
    // The picture is both input and output, so each run below starts from its own copy.
    MP_calcLUTtoImage(w, h, kN, table.data(), 0, whole.data());

    const int saved = MP_UI_GetShowExecuteKernelOutput();
    MP_UI_SetShowExecuteKernelOutput(1);
    std::vector<unsigned short> grouped = picture;
    std::vector<std::pair<int, int>> groups;
    testing::internal::CaptureStdout();
    // The callback gets the first row and the row after the last, and is asked before the group is
    // changed. With 7 rows in threes the last group holds a single row.
    const bool done = MP_calcLUTtoImageInGroups(w, h, kN, table.data(), 0, grouped.data(), 3, [&](int y0, int y1) {
        groups.emplace_back(y0, y1);
        return true;
    });
    const std::string out = testing::internal::GetCapturedStdout();
    MP_UI_SetShowExecuteKernelOutput(saved);
    EXPECT_TRUE(done);
    EXPECT_EQ(grouped, whole);
    EXPECT_EQ(groups, (std::vector<std::pair<int, int>>{{0, 3}, {3, 6}, {6, 7}}));
    const std::string line = " ms MP_calcLUTtoImage \r\n";
    // Without this guard the unsigned subtraction below could wrap on short output.
    ASSERT_GE(out.size(), line.size()) << out;
    // The first match ends the output, so the line occurs exactly once.
    EXPECT_EQ(out.find(line), out.size() - line.size()) << out;
    EXPECT_EQ(out.find('\n'), out.size() - 1) << out;

    std::vector<unsigned short> stopped = picture;
    EXPECT_FALSE(MP_calcLUTtoImageInGroups(w, h, kN, table.data(), 0, stopped.data(), 3,
                                           [](int y0, int) { return y0 < 3; }));
    // Three rows of nine pixels are 81 of the 189 samples.
    const std::size_t rows3 = std::size_t(w) * 3 * 3;
    EXPECT_TRUE(std::equal(stopped.begin(), stopped.begin() + rows3, whole.begin()));
    EXPECT_TRUE(std::equal(stopped.begin() + rows3, stopped.end(), picture.begin() + rows3));
}
