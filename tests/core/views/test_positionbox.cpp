#include "core/views/MP_positionbox.h"
#include "core/views/MP_drawings.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_tables.h"
#include "core/execution/toolkit/MP_spline.h"
#include "tests/core/views/ViewTestFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Argb = std::vector<std::uint32_t>;

class PositionBox : public ViewSettingsTest
{
protected:
    PositionBox() : ViewSettingsTest(2) {}
    void SetUp() override
    {
        ViewSettingsTest::SetUp();
        MP_UI_SetDisplayPointSize(2);
    }
    void TearDown() override
    {
        MP_ClearBuffer();
        ViewSettingsTest::TearDown();
    }
    static const int W = 60, H = 40;
    Argb out = Argb(W * H, 0);
    float v[12] = {0.5f, 0.5f, 0.25f, 0.25f, 0.75f, 0.75f, 0, 0, 0, 0, 0, 0};
    int draw(int mode, int type = 0, int colourMode = 0, int identity = 0, const float *vals = nullptr)
    {
        const int m[5] = {mode == 0, mode == 1, mode == 2, mode == 3, mode == 4};
        return MP_UI_positionBox(0, 0, nullptr, W, H, out.data(), vals ? vals : v, 0x2E00, 0x2E00, 0x2E00, 1, 0,
                                 m[0], m[1], m[2], m[3], m[4], type, colourMode, identity);
    }
    std::uint32_t at(int x, int y) const { return out[std::size_t(y) * W + x]; }
    int countWhite() const
    {
        int n = 0;
        for (std::uint32_t w : out)
            n += w == 0xFFFFFFFFu;
        return n;
    }
};

TEST_F(PositionBox, NoModeShowsPlainBackground)
{
    ASSERT_EQ(draw(5), 0);
    for (std::uint32_t w : out)
        ASSERT_EQ(w, 0xFF2E2E2Eu);
    EXPECT_EQ(MP_UI_positionBox(0, 0, nullptr, W, H, nullptr, v, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0), -2);
}

TEST_F(PositionBox, PositionTypes)
{
    ASSERT_EQ(draw(0, 0), 0);
    // Grid corner (0xBFFF shows as 0xBF), crosshair arm and point.
    EXPECT_EQ(at(0, 0), 0xFFBFBFBFu);
    EXPECT_EQ(at(30, 24), 0xFFFFFFFFu); // crosshair below the point
    EXPECT_EQ(at(36, 20), 0xFFFFFFFFu); // crosshair to the right
    const int withCross = countWhite();
    // Rayed marker: neither crosshair nor point, but black and yellow rays.
    draw(0, 1);
    EXPECT_EQ(countWhite(), 0);
    int black = 0, yellow = 0;
    for (std::uint32_t w : out) {
        black += w == 0xFF000000u;
        yellow += w == 0xFFFFFF00u;
    }
    EXPECT_GT(black, 8);
    EXPECT_GT(yellow, 8);
    EXPECT_EQ(at(30, 24), 0xFFFFFF00u); // ray a = 0, yellow over black
    // Type 4 or more: only the grid.
    draw(0, 4);
    EXPECT_EQ(countWhite(), 0);
    EXPECT_EQ(at(30, 24), 0xFF2E2E2Eu);
    EXPECT_GT(withCross, 10);
    // Type 3: horizontal guide across the whole width in guide grey.
    draw(0, 3);
    EXPECT_EQ(at(2, 21), 0xFFCBCBCBu);
    EXPECT_EQ(at(57, 19), 0xFFCBCBCBu);
}

TEST_F(PositionBox, TwoAndThreePoints)
{
    // Two points: the guide runs past both points to the box edges.
    float two[12] = {0.25f, 0.5f, 0.75f, 0.5f};
    draw(1, 0, 0, 0, two);
    EXPECT_EQ(at(1, 20), 0xFFCBCBCBu);
    EXPECT_EQ(at(58, 20), 0xFFCBCBCBu);
    EXPECT_EQ(at(0, 0), 0xFFBFBFBFu); // grid
    // Coinciding points: no line, markers still drawn.
    float same[12] = {0.5f, 0.5f, 0.5f, 0.5f};
    draw(1, 0, 0, 0, same);
    EXPECT_EQ(at(5, 20), 0xFF2E2E2Eu);
    EXPECT_EQ(at(30, 20), 0xFFFFFFFFu);
    // Three points: no grid.
    draw(2);
    EXPECT_EQ(at(0, 0), 0xFF2E2E2Eu);
    EXPECT_EQ(at(30, 20), 0xFFFFFFFFu); // point B's centre
}

TEST_F(PositionBox, CurveConvertsTheBackground)
{
    // Identity curve, equal luminance weights.
    float curve[12] = {0, 0, 0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f, 0.8f, 0.8f, 1, 1};
    ASSERT_EQ(draw(3, 0, 0, 0, curve), 0);
    float wr, wg, wb;
    MP_UI_GetLuminanzConvRGB(&wr, &wg, &wb);
    const int l = (0x2E00 * int(16384 * wr) + 0x2E00 * int(16384 * wg) + 0x2E00 * int(16384 * wb)) >> 14;
    const float t = MP_cubicSpline(1, float(l >> 8) / 255.0f, 0, 0.2f, 0.4f, 0.6f, 0.8f, 1, 0, 0.2f, 0.4f, 0.6f, 0.8f, 1);
    const int g = int((float(l) / 65535.0f * 0.1f + t * 0.9f) * 32767.0f) >> 8;
    // A pixel away from grid, curve and strip.
    EXPECT_EQ(at(13, 5), 0xFF000000u | std::uint32_t(g * 0x010101)) << l;
    // Strip: first row reversed ramp, tint below.
    const int x = 33;
    const int ramp = int(float(x) / W * 65535.0f);
    EXPECT_EQ(at(x, H - 12) & 0xFF, std::uint32_t(((77823 - ramp) >> 1) >> 8));
    EXPECT_EQ(at(x, H - 6) & 0xFF, std::uint32_t(((255 * ramp) >> 8) >> 8));
    // Colour mode 1 tints the strip red.
    draw(3, 0, 1, 0, curve);
    EXPECT_EQ((at(x, H - 6) >> 8) & 0xFF, std::uint32_t(((96 * ramp) >> 8) >> 8));
}

TEST_F(PositionBox, ColourCornersAndCircle)
{
    // A recognisable circle picture.
    for (int i = 0; i < MP_COLORCIRCLE_SIZE * MP_COLORCIRCLE_SIZE * 3; ++i)
        MP_pic_colorcicle[i] = 0x1000;
    float c[12] = {0.5f, 0.5f, 1.0f, 0.5f, 0.0f};
    ASSERT_EQ(draw(4, 0, 0, 0, c), 0);
    const std::uint32_t mark = 0xFFFF7F00u;
    EXPECT_EQ(at(0, 0), mark);
    EXPECT_EQ(at(29, 0), mark);
    EXPECT_EQ(at(0, 30), mark);
    EXPECT_EQ(at(15, 15), mark);
    EXPECT_EQ(at(16, 15), 0xFF101010u); // |dx| + |dy| > 30
    EXPECT_EQ(at(W - 1, H - 1), mark);
    EXPECT_EQ(at(W - 29, H - 1), mark);
    EXPECT_EQ(at(W - 30, H - 1), 0xFF101010u);
    EXPECT_EQ(at(30, 26), 0xFFFFFFFFu); // crosshair
    std::fill_n(MP_pic_colorcicle, MP_COLORCIRCLE_SIZE * MP_COLORCIRCLE_SIZE * 3, 0);
}

} // namespace
