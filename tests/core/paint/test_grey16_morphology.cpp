#include "core/paint/MP_grey16_morphology.h"

#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using fixtures::Buffer16;

std::uint16_t at(const Buffer16 &m, int w, int h, int x, int y)
{
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    return m[std::size_t(y) * w + x];
}

// One round of each filter, written plainly.
Buffer16 medianRef(const Buffer16 &m, int w, int h)
{
    Buffer16 out(m.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::vector<std::uint16_t> v;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    v.push_back(at(m, w, h, x + dx, y + dy));
            std::nth_element(v.begin(), v.begin() + 4, v.end());
            out[std::size_t(y) * w + x] = v[4];
        }
    return out;
}

Buffer16 erodeRef(const Buffer16 &m, int w, int h)
{
    Buffer16 out(m.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t f = at(m, w, h, x, y);
            std::uint32_t sum = f, wt = 1;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!dx && !dy)
                        continue;
                    const std::uint32_t n = at(m, w, h, x + dx, y + dy), k = (dx && dy) ? 8 : 16;
                    if (n < f) {
                        sum += k * n;
                        wt += k;
                    }
                }
            out[std::size_t(y) * w + x] = std::uint16_t(sum / wt);
        }
    return out;
}

TEST(Grey16Morphology, MatchesThePlainFiltersForOneAndTwoRounds)
{
    const int sizes[][2] = {{1, 1}, {1, 5}, {6, 1}, {23, 17}};
    for (const auto &s : sizes) {
        const int w = s[0], h = s[1];
        const Buffer16 base = fixtures::noiseGrey16(w, h, 99);
        for (int passes : {1, 2}) {
            for (int threads : {1, 8}) {
                fixtures::ThreadCountGuard guard(threads);
                Buffer16 med = base, ero = base, medExp = base, eroExp = base;
                for (int i = 0; i < passes; ++i) {
                    medExp = medianRef(medExp, w, h);
                    eroExp = erodeRef(eroExp, w, h);
                }
                ASSERT_EQ(MP_MT_CalcSPGrey16Median(passes, w, h, med.data()), 0);
                ASSERT_EQ(MP_MT_CalcSPGrey16Erode(passes, w, h, ero.data()), 0);
                EXPECT_EQ(med, medExp) << w << "x" << h << " passes " << passes;
                EXPECT_EQ(ero, eroExp) << w << "x" << h << " passes " << passes;
            }
        }
    }
}

TEST(Grey16Morphology, SinglePixelConstantMaskAndErrors)
{
    Buffer16 m(7 * 7, 0);
    m[24] = 65535;
    ASSERT_EQ(MP_MT_CalcSPGrey16Erode(1, 7, 7, m.data()), 0);
    EXPECT_EQ(m[24], 675); // 65535 / 97
    Buffer16 flat(5 * 4, 1234), copy = flat;
    EXPECT_EQ(MP_MT_CalcSPGrey16Median(3, 5, 4, flat.data()), 0);
    EXPECT_EQ(MP_MT_CalcSPGrey16Erode(3, 5, 4, flat.data()), 0);
    EXPECT_EQ(flat, copy);
    EXPECT_EQ(MP_MT_CalcSPGrey16Median(0, 5, 4, flat.data()), 0);
    EXPECT_EQ(MP_MT_CalcSPGrey16Median(1, 5, 4, nullptr), -2);
    EXPECT_EQ(MP_MT_CalcSPGrey16Erode(1, 0, 4, flat.data()), -7);
    EXPECT_EQ(MP_MT_CalcSPGrey16Erode(1, 5, -1, flat.data()), -7);
    EXPECT_EQ(flat, copy);
}

} // namespace
