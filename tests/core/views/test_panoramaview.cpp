/*
 * Draws panorama, texture and super-resolution comparison views into plain ARGB buffers and checks
 * single pixels, untouched padding or whole pictures. The panorama tests use an image whose
 * colours encode the texel position, so a drawn pixel can be traced back to its source and
 * compared with the exact projection. The texture test fills slots with small textures, which
 * needs the texture data set up by the fixture. The comparison tests use flat images to tell the
 * two sources apart, and noise to compare the fast path with the per-pixel task.
 */
#include "core/views/MP_panoramaview.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "tests/support/Fixtures.h"
#include "tests/core/views/ViewTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using fixtures::Buffer16;

namespace {

using Argb = std::vector<std::uint32_t>;

// The texture data is set up after the base class and freed before it, in reverse order.
class PanoramaViews : public ViewSettingsTest
{
protected:
    PanoramaViews() : ViewSettingsTest(3) {}
    void SetUp() override
    {
        ViewSettingsTest::SetUp();
        MP_UI_InitTexturesData();
    }
    void TearDown() override
    {
        MP_UI_FreeTexturesData();
        ViewSettingsTest::TearDown();
    }
};

// Panorama whose red high byte is the column and green high byte the row.
Buffer16 codedPanorama(int pw, int ph)
{
    Buffer16 b(std::size_t(pw) * ph * 3);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            unsigned short *p = &b[(std::size_t(y) * pw + x) * 3];
            // The position has to fit the high byte: column 255 gives 65280, while a panorama
            // wider than 256 would wrap and make columns ambiguous.
            p[0] = (unsigned short)(x << 8);
            p[1] = (unsigned short)(y << 8);
            p[2] = 0x7F00;
        }
    return b;
}

// With no rotation and zoom 1, view pixel (32, 16) of 64 x 32 falls on column 256 / 4 and row 128
// / 2, both 64. The drawn pixel may be one level off, the computed position only a thousandth.
TEST_F(PanoramaViews, ViewCentreLooksAtQuarterWidthHalfHeight)
{
    float u, v;
    MP_PanoramaViewPosition(64, 32, 256, 128, 0, 0, 1, 32, 16, &u, &v);
    EXPECT_NEAR(u, 64.0f, 1e-3);
    EXPECT_NEAR(v, 64.0f, 1e-3);
    const int pw = 256, ph = 128, W = 64, H = 32;
    Buffer16 pano = codedPanorama(pw, ph);
    Argb out(W * H, 0);
    MP_MT_CalcPanoramaView(W, H, W, pw, ph, pano.data(), 0, 0, 1, out.data());
    const std::uint32_t c = out[16 * W + 32];
    EXPECT_NEAR(int((c >> 16) & 255), 64, 1);
    EXPECT_NEAR(int((c >> 8) & 255), 64, 1);
}

// Every pixel shows a texel within a few texels (of arc) of its exact
// position, with the column compared round the seam: no smear across the
// panorama or round a pole.
void expectNearExact(const Argb &out, int W, int H, int pitch, int pw, int ph, float yaw, float pitch_, float zoom)
{
    // pitch is the row stride of the view in pixels, pitch_ the viewing angle. Bad pixels are
    // counted, so a failure tells how far the damage spreads.
    int bad = 0;
    for (int r = 0; r < H; ++r)
        for (int c = 0; c < W; ++c) {
            float u, v;
            MP_PanoramaViewPosition(W, H, pw, ph, yaw, pitch_, zoom, float(c), float(r), &u, &v);
            const std::uint32_t w = out[std::size_t(r) * pitch + c];
            const int gu = (w >> 16) & 255, gv = (w >> 8) & 255;
            // The inner fmod may leave a negative remainder, so a full width is added before the
            // outer one: -3 becomes 253, and 260 becomes 4.
            float du = std::fabs(float(gu) - std::fmod(std::fmod(u, float(pw)) + pw, float(pw)));
            // Takes the shorter way round: columns 254 and 2 are 4 apart, not 252. The cosine
            // below is 1 on the middle row and 0.5 at a sixth of the height, where an error of 12
            // columns thus counts as 6.
            du = std::min(du, float(pw) - du);
            // Columns crowd together towards the poles: weigh by the circle of latitude.
            du *= std::cos((0.5f - v / float(ph)) * 3.1415927f);
            // Rows do not wrap, so the plain difference is enough.
            const float dv = std::fabs(float(gv) - v);
            if (du > 6.0f || dv > 6.0f) // affine blocks stray a few texels; a smear is half the width
                ++bad;
        }
    EXPECT_EQ(bad, 0);
}

TEST_F(PanoramaViews, SeamAgainstTheExactPath)
{
    const int pw = 256, ph = 128;
    Buffer16 pano = codedPanorama(pw, ph);
    struct Case { int W, H; float yaw, pitch, zoom; };
    // A yaw of pi / 2 is a quarter turn, 64 of the 256 columns, and moves the centre from column
    // 64 to the seam. The opposite yaw moves it to column 128, half a turn away from the seam.
    const Case cases[] = {
        {64, 32, 3.1415927f / 2, 0.0f, 1.0f},   // the seam (longitude pi) in the view centre
        {64, 32, 3.1415927f / 2 + 0.2f, 0.3f, 1.0f}, // seam off centre, looking up a little
        {64, 32, -3.1415927f / 2, -0.4f, 2.0f},      // seam behind: no seam in view
        {48, 32, 3.1415927f / 2, 0.0f, 1.5f},        // width not a multiple of the block
    };
    for (const Case &c : cases) {
        Argb out(c.W * c.H, 0);
        MP_MT_CalcPanoramaView(c.W, c.H, c.W, pw, ph, pano.data(), c.yaw, c.pitch, c.zoom, out.data());
        expectNearExact(out, c.W, c.H, c.W, pw, ph, c.yaw, c.pitch, c.zoom);
    }
}

TEST_F(PanoramaViews, SizesThatAreNotMultiplesOfTheBlock)
{
    const int pw = 256, ph = 128;
    Buffer16 pano = codedPanorama(pw, ph);
    for (int threads : {1, 4}) {
        // The same picture is drawn with one and with four threads, so the result must not depend
        // on how the work is divided.
        MP_UI_SetIdealThreadCount(threads);
        const int W = 45, H = 37, pitch = 50;
        // Rows are 50 pixels apart but only 45 are drawn. The fill value marks the five spare
        // pixels of each row and three more behind the last row, where writing too far would show.
        Argb out(std::size_t(pitch) * H + 3, 0x11111111u);
        MP_MT_CalcPanoramaView(W, H, pitch, pw, ph, pano.data(), 0.4f, 0.2f, 1.3f, out.data());
        for (int r = 0; r < H; ++r) {
            // The fill has alpha 0x11, so alpha 0xFF proves that the pixel was drawn, including
            // those in the partial blocks at the edges.
            for (int c = 0; c < W; ++c)
                ASSERT_EQ(out[std::size_t(r) * pitch + c] >> 24, 0xFFu) << c << "," << r;
            for (int c = W; c < pitch; ++c)
                ASSERT_EQ(out[std::size_t(r) * pitch + c], 0x11111111u);
        }
        EXPECT_EQ(out[std::size_t(pitch) * H], 0x11111111u);
        expectNearExact(out, W, H, pitch, pw, ph, 0.4f, 0.2f, 1.3f);
    }
    // Nothing drawn for bad arguments.
    Argb out(16, 5);
    // A null panorama and a width of 0 both return without drawing. The function gives no result
    // code, so only the unchanged buffer can show it.
    MP_MT_CalcPanoramaView(4, 4, 4, pw, ph, nullptr, 0, 0, 1, out.data());
    MP_MT_CalcPanoramaView(0, 4, 4, pw, ph, pano.data(), 0, 0, 1, out.data());
    EXPECT_EQ(out, Argb(16, 5));
}

TEST_F(PanoramaViews, TextureTypes)
{
    // 16 x 16 texture of 8-bit texels: magenta key on the left half.
    const int tw = 16, th = 16;
    // Allocated with malloc and passed on to the texture slot; the test does not free it
    // afterwards.
    auto *data = static_cast<std::uint8_t *>(std::malloc(tw * th * 3));
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            std::uint8_t *p = data + (y * tw + x) * 3;
            if (x < 8)
                p[0] = 255, p[1] = 0, p[2] = 255;
            else
                p[0] = 200, p[1] = 100, p[2] = 50;
        }
    MP_UI_SetTextureData(5, tw, th, data, 3);
    // The view is twice the texture size, so pixel (26, 20) shows texel (13, 10) in the coloured
    // half and pixel (2, 2) lies in the key half.
    const int vw = 32, vh = 32;
    Argb out(vw * vh, 0);
    struct Case { int type; std::uint32_t right; };
    const int r16 = 200 * 256, g16 = 100 * 256, b16 = 50 * 256; // the 8-bit samplers scale by 256
    // Type 0 shows green as grey, here 100, and type 1 the colour itself. Type 2 averages each
    // channel with mid grey, so red is (51200 + 32767) >> 9 = 163. Type 3 is the mean of red and
    // green, 150.
    const Case cases[] = {
        {0, 0xFF000000u | std::uint32_t((g16 >> 8) * 0x010101)},
        {1, 0xFF000000u | std::uint32_t((r16 >> 8) << 16 | (g16 >> 8) << 8 | (b16 >> 8))},
        {2, 0xFF000000u | std::uint32_t(((r16 + 32767) >> 9) << 16 | ((g16 + 32767) >> 9) << 8 | ((b16 + 32767) >> 9))},
        {3, 0xFF000000u | std::uint32_t(((r16 + g16) >> 9) * 0x010101)},
    };
    for (const Case &c : cases) {
        MP_textureTyp[5] = c.type;
        ASSERT_EQ(MP_UI_previewTextureView(vw, vh, out.data(), 5), 1);
        EXPECT_EQ(out[20 * vw + 26], c.right) << c.type;
        if (c.type == 1) {
            // Type 1 replaces the magenta key by a checkerboard of 8-pixel squares counted in view
            // pixels: (2, 2) is on a dark square, (10, 2) on a light one.
            EXPECT_EQ(out[2 * vw + 2], 0xFF2F2F2Fu);  // (x & 8) == (y & 8)
            EXPECT_EQ(out[2 * vw + 10], 0xFF4F4F4Fu);
        }
    }
    // Letterbox of a wide texture in a square view: background bars.
    auto *wide = static_cast<std::uint8_t *>(std::calloc(32 * 8 * 3, 1));
    MP_UI_SetTextureData(6, 32, 8, wide, 3);
    MP_textureTyp[6] = 3;
    ASSERT_EQ(MP_UI_previewTextureView(vw, vh, out.data(), 6), 1);
    EXPECT_EQ(out[0], 0xFF2E2E2Eu);
    EXPECT_EQ(out[16 * vw + 5], 0xFF000000u);
    // Slot 7 was given no texture in this test; that and a null view both return 0.
    EXPECT_EQ(MP_UI_previewTextureView(vw, vh, out.data(), 7), 0);
    EXPECT_EQ(MP_UI_previewTextureView(vw, vh, nullptr, 5), 0);
}

TEST_F(PanoramaViews, SuperResolutionSplits)
{
    const int sw = 8, sh = 8, ew = 16, eh = 16, tw = 10, th = 4;
    Buffer16 src = fixtures::flatRGB48(sw, sh, 0x1000, 0x1000, 0x1000);
    Buffer16 big = fixtures::flatRGB48(ew, eh, 0x9000, 0x9000, 0x9000);
    Argb out(tw * th, 0);
    MP_SRCOMPARE_DATA d;
    d.pSourceImage = src.data();
    d.iSourceWidth = sw;
    d.iSourceHeight = sh;
    d.pResultImage = big.data();
    d.iResultWidth = ew;
    d.iResultHeight = eh;
    d.pViewBitmap = out.data();
    d.iViewWidth = tw;
    d.iViewHeight = th;
    d.fBottom = 1;
    d.fRight = 1;
    // Both images are flat, so one pixel tells which of them was sampled, whatever the position or
    // interpolation.
    const std::uint32_t S = 0xFF101010u, E = 0xFF909090u;
    struct Case { int mode, split, bilinear; std::uint32_t first, last; };
    // iSeparator is the first column of the right part. Modes 0 and 2 show the result on the left
    // and the source on the right, modes 1 and 3 the reverse. A split of 0 or of the full width
    // leaves just one of the two images.
    const Case cases[] = {
        {0, 0, 0, S, S}, {0, tw, 0, E, E}, {0, 5, 1, E, S}, {1, 5, 0, S, E}, {2, 5, 1, E, S}, {3, 5, 0, S, E},
    };
    for (const Case &c : cases) {
        d.iDisplayMode = c.mode;
        d.iSeparator = c.split;
        d.iInterpolation = c.bilinear;
        ASSERT_EQ(MP_UI_CalcSRCompareViewBitmap(&d), 0);
        EXPECT_EQ(out[tw + 0], c.first) << c.mode << " " << c.split;
        EXPECT_EQ(out[tw + tw - 1], c.last) << c.mode << " " << c.split;
    }
    // Side by side shows the same region twice: with a gradient source the
    // right copy starts where the left one did.
    Buffer16 g = fixtures::gradientRGB48(sw, sh), ge = fixtures::gradientRGB48(sw, sh);
    d.pSourceImage = g.data();
    d.pResultImage = ge.data();
    d.iResultWidth = sw;
    d.iResultHeight = sh;
    d.iDisplayMode = 2;
    d.iSeparator = 5;
    d.iInterpolation = 0;
    d.fLeft = 0.25f;
    d.fRight = 0.75f;
    MP_UI_CalcSRCompareViewBitmap(&d);
    EXPECT_EQ(out[tw + 0], out[tw + 5]);
    d.pSourceImage = nullptr;
    EXPECT_EQ(MP_UI_CalcSRCompareViewBitmap(&d), -2);
}

} // namespace

namespace {

// The column-table path of the nearest-pixel composition against the
// per-pixel task run over all rows, for every mode, split, region and a
// source of another size.
TEST_F(PanoramaViews, SuperResolutionNearestMatchesThePerPixelPath)
{
    // The result is twice the source size, so both images need their own column positions for the
    // same region.
    const int sw = 37, sh = 23, rw = 74, rh = 46, tw = 61, th = 19;
    Buffer16 src = fixtures::noiseRGB48(sw, sh, 3), res = fixtures::noiseRGB48(rw, rh, 4);
    struct Region { float left, top, right, bottom; };
    // The last region ends at twice the image width, where both paths have to treat columns beyond
    // the border alike.
    const Region regions[] = {{0, 0, 1, 1}, {0.13f, 0.21f, 0.77f, 0.93f}, {0.5f, 0.5f, 1.0f, 1.0f}, {0, 0, 2, 1}};
    for (int mode = 0; mode < 4; ++mode)
        for (int split : {0, 7, 30, tw})
            for (const Region &r : regions) {
                MP_SRCOMPARE_DATA d;
                d.pSourceImage = src.data();
                d.iSourceWidth = sw;
                d.iSourceHeight = sh;
                d.pResultImage = res.data();
                d.iResultWidth = rw;
                d.iResultHeight = rh;
                d.iViewWidth = tw;
                d.iViewHeight = th;
                d.iSeparator = split;
                d.iDisplayMode = mode;
                d.fLeft = r.left, d.fTop = r.top, d.fRight = r.right, d.fBottom = r.bottom;
                // Different fill values make a pixel that neither path draws count as a
                // difference.
                Argb fast(tw * th, 0), slow(tw * th, 1);
                d.pViewBitmap = fast.data();
                ASSERT_EQ(MP_UI_CalcSRCompareViewBitmap(&d), 0);
                d.pViewBitmap = slow.data();
                // Runs the task directly as one strip over rows 0 to th. It reads the same d, so
                // only the target bitmap changes between the two runs.
                TaskFuncParams p;
                p.y_start = 0;
                p.y_end = th;
                p.values = &d;
                MP_task_CalcSRCompareViewBitmap(p);
                ASSERT_EQ(fast, slow) << mode << " " << split << " " << r.left;
            }
}

} // namespace
