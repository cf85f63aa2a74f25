/*
 * Checks the Helper templates for mean, minimum, maximum, relative position, interpolation and
 * memory fill against exact results. The tests call the templates directly and hold no state
 * between them, so they can run in any order.
 */
#include "gui/base/Helper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace test_helper_templates_local {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(HelperTemplates, MeanMinMax)
{
    // Single precision: 0.95f + 1.05f rounds to exactly 2.
    EXPECT_EQ(Helper::MathMean<float>(0.95f, 1.05f), 1.0f);
    EXPECT_EQ(Helper::MathMean<double>(0.25, 0.5), 0.375);
    // A NaN as first argument loses and the second argument comes back.
    EXPECT_EQ(Helper::MathMin<double>(double(kNaN), 3.0), 3.0);
    EXPECT_EQ(Helper::MathMin<double>(2.0, 3.0), 2.0);
    // EXPECT_EQ could not tell 0.0 from -0.0, since they compare equal, so the sign bit is read.
    EXPECT_TRUE(std::signbit(Helper::MathMin<double>(0.0, -0.0))); // equal: the second
    EXPECT_EQ(Helper::MathMax<float>(1.0f, 5.0f, 3.0f), 5.0f);
    EXPECT_EQ(Helper::MathMax<float>(1.0f, 2.0f, 3.0f), 3.0f);
}

TEST(HelperTemplates, PosRangeFirstValueLast)
{
    // An empty range, a reversed one and a NaN bound all give 0. Otherwise 1 in 0..4 gives 0.25,
    // and 5 is clamped to 1.
    struct {
        float lo, hi, v, want;
    } cases[] = {{2, 2, 5, 0}, {0, 4, 5, 1}, {0, 4, 1, 0.25f}, {4, 0, 1, 0}, {0, 4, -1, 0}, {0, kNaN, 1, 0}};
    for (const auto &c : cases) {
        EXPECT_EQ(Helper::MathPos<float>(c.lo, c.hi, c.v), c.want) << c.lo << " " << c.hi << " " << c.v;
        EXPECT_EQ(Helper::MathPos<double>(c.lo, c.hi, c.v), c.want) << c.lo << " " << c.hi << " " << c.v;
    }
    // Integer arguments must not lead to an integer division, which would give 0.
    EXPECT_EQ(Helper::MathPos(0, 4, 1), 0.25f);
}

TEST(HelperTemplates, LerpClampsBetweenTheEnds)
{
    EXPECT_EQ(Helper::MathLerp<double>(10.0, 20.0, 1.5f), 20.0);
    // Falling ends work too: 20 + (10 - 20) * 0.25 = 17.5.
    EXPECT_EQ(Helper::MathLerp<double>(20.0, 10.0, 0.25f), 17.5);
    EXPECT_EQ(Helper::MathLerp<double>(20.0, 10.0, -1.0f), 20.0);
}

TEST(HelperTemplates, MemFill)
{
    std::vector<unsigned short> s(4, 9);
    Helper::MemFill<unsigned short>(s.data(), 0, 7);
    EXPECT_EQ(s, (std::vector<unsigned short>{9, 9, 9, 9}));
    // The count is in elements, not bytes: three of the four change.
    Helper::MemFill<unsigned short>(s.data(), 3, 7);
    EXPECT_EQ(s, (std::vector<unsigned short>{7, 7, 7, 9}));
    std::vector<unsigned int> u(2, 0);
    // The four bytes of this value differ, so a fill that repeats one byte would fail here.
    Helper::MemFill<unsigned int>(u.data(), 2, 0xDEADBEEFu);
    EXPECT_EQ(u, (std::vector<unsigned int>{0xDEADBEEFu, 0xDEADBEEFu}));
    Helper::MemFill<unsigned int>(nullptr, 2, 1u); // nothing
}

} // namespace test_helper_templates_local
