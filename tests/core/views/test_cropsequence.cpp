/*
 * Checks the crop preview, the shadow around caption text, the blend of two sequence frames and
 * the film strip on small synthetic 16-bit RGB images, so that expected pixels can be worked out
 * by hand. The previews write opaque 32-bit pixels keeping the high byte of a sample (0x8000
 * becomes 0x80), while the caption shadow changes its 16-bit image in place. The sequence tests
 * call the blend mainly through SeqFixture and also depend on MP_mwtemp_table, a shared table they
 * must fill before the first call.
 */
#include "core/views/MP_cropview.h"
#include "core/views/MP_sequenceview.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"
#include "tests/core/views/ViewTestFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using fixtures::Buffer16;

namespace {

using Argb = std::vector<std::uint32_t>;

class CropSequence : public ViewSettingsTest
{
protected:
    CropSequence() : ViewSettingsTest(3) {}
};

// The multiplication copies g into all three colour bytes; g must stay within 0 .. 255, or it
// carries into the neighbouring channel and the alpha.
std::uint32_t grey(int g) { return 0xFF000000u | std::uint32_t(g) * 0x010101u; }

TEST_F(CropSequence, FullCropDimsOnlyTheOuterRing)
{
    const int vw = 20, vh = 10, iw = 10, ih = 10;
    Buffer16 img = fixtures::flatRGB48(iw, ih, 0x8000, 0x4000, 0x2000);
    Argb out(vw * vh, 0);
    ASSERT_EQ(MP_UI_previewCropView(vw, vh, out.data(), iw, ih, img.data(), 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                    nullptr),
              1);
    const std::uint32_t colour = 0xFF804020u;
    // Dimming takes the luma (r + 2g + b) / 4 and averages it with 32: (128 + 128 + 32) >> 2 = 72,
    // then (72 + 32) >> 1 = 52, so dimmed pixels are grey 0x34.
    const std::uint32_t dim = grey((((0x80 + 2 * 0x40 + 0x20) >> 2) + 32) >> 1);
    // Image area columns 5 .. 14.
    EXPECT_EQ(out[0], 0xFF2E2E2Eu);
    EXPECT_EQ(out[4 * vw + 4], 0xFF2E2E2Eu);
    EXPECT_EQ(out[4 * vw + 15], 0xFF2E2E2Eu);
    EXPECT_EQ(out[0 * vw + 8], dim);
    EXPECT_EQ(out[9 * vw + 8], dim);
    EXPECT_EQ(out[4 * vw + 5], dim);
    EXPECT_EQ(out[4 * vw + 14], dim);
    EXPECT_EQ(out[1 * vw + 6], colour);
    EXPECT_EQ(out[8 * vw + 13], colour);
    // Crossing crop lines dim the whole image area.
    MP_UI_previewCropView(vw, vh, out.data(), iw, ih, img.data(), 0.7f, 0, 0.3f, 1, nullptr, nullptr, nullptr,
                          nullptr);
    for (int y = 0; y < vh; ++y)
        for (int x = 5; x < 15; ++x)
            ASSERT_EQ(out[y * vw + x], dim) << x << "," << y;
}

TEST_F(CropSequence, CropLinesAtHalf)
{
    // Eleven pixels give a last index of 10, so the crop line at 0.5 falls on a whole column, and
    // image and view match one to one.
    const int vw = 11, vh = 11;
    Buffer16 img = fixtures::flatRGB48(vw, vh, 0xFF00, 0xFF00, 0xFF00);
    Argb out(vw * vh, 0);
    float r = 0;
    // Left half crop: Lc = 0 (a crop line, dimmed), Rc = near(10 * 0.5) + 1 = 6.
    MP_UI_previewCropView(vw, vh, out.data(), vw, vh, img.data(), 0, 0, 0.5f, 1, nullptr, nullptr, &r, nullptr);
    EXPECT_NE(out[5 * vw + 0], 0xFFFFFFFFu);
    EXPECT_EQ(out[5 * vw + 1], 0xFFFFFFFFu);
    EXPECT_EQ(out[5 * vw + 5], 0xFFFFFFFFu);
    EXPECT_NE(out[5 * vw + 6], 0xFFFFFFFFu);
    // The reported edge belongs to the image area in the view, not to the crop: it is 1.0 although
    // the crop ends at 0.5. Asking for this one edge still draws the picture.
    EXPECT_FLOAT_EQ(r, 1.0f);
}

TEST_F(CropSequence, ReportOnlyLeavesTargetAndMissingBuffersGiveMinusOne)
{
    Buffer16 img = fixtures::flatRGB48(40, 80, 1, 2, 3);
    Argb out(100 * 50, 7);
    float l, t, r, b;
    // With all four edge pointers given, the call only reports and leaves the target as it was.
    // The 40 x 80 image is scaled by 50 / 80 to 25 columns, starting at (100 - 25) / 2 = 37 after
    // truncation and ending at 62, hence 0.37 and 0.62 of the view width.
    EXPECT_EQ(MP_UI_previewCropView(100, 50, out.data(), 40, 80, img.data(), 0, 0, 1, 1, &l, &t, &r, &b), 1);
    EXPECT_EQ(out, Argb(100 * 50, 7));
    EXPECT_FLOAT_EQ(l, 0.37f);
    EXPECT_FLOAT_EQ(t, 0.0f);
    EXPECT_FLOAT_EQ(r, 0.62f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    // Without an image the result is 0 and the edges asked for become -1; a null edge pointer is
    // accepted here.
    EXPECT_EQ(MP_UI_previewCropView(100, 50, out.data(), 40, 80, nullptr, 0, 0, 1, 1, &l, nullptr, &r, &b), 0);
    EXPECT_EQ(l, -1.0f);
    EXPECT_EQ(r, -1.0f);
    EXPECT_EQ(b, -1.0f);
}

// Naive shadow: every pixel of the text rectangle plus the radius.
TEST_F(CropSequence, CaptionShadowAgainstNaiveWindowCount)
{
    const int iw = 30, ih = 20, mw = 20, mh = 10, bl = 5, bt = 6;
    Buffer16 mask(std::size_t(mw) * mh * 3, 0);
    for (int y = 3; y < 7; ++y)
        for (int x = 6; x < 12; ++x)
            mask[(std::size_t(y) * mw + x) * 3] = 1;
    Buffer16 img = fixtures::noiseRGB48(iw, ih, 11), ref = img;
    // The text bounds are in image coordinates, with right and bottom exclusive: the mask's
    // columns 6 .. 11 and rows 3 .. 6 shifted by the box origin.
    const int tl = bl + 6, tr = bl + 12, tt = bt + 3, tb = bt + 7;
    for (int y = std::max(tt - 5, bt); y < std::min(tb + 5, bt + mh); ++y)
        for (int x = std::max(tl - 5, bl); x < std::min(tr + 5, bl + mw); ++x) {
            const int mx = x - bl, my = y - bt;
            // Text pixels keep their value; only their surroundings are darkened.
            if (mask[(std::size_t(my) * mw + mx) * 3])
                continue;
            int a = 0, n = 0;
            // The 11 x 11 window is cut at the mask's edges, and a counts just the pixels inside,
            // so the shadow does not fade near the border. Mask pixel (5, 3) sees a = 11 * 9 = 99
            // and n = 5 * 4 = 20, giving w = int(79 / 99 * 256) = 204.
            for (int wy = my - 5; wy <= my + 5; ++wy)
                for (int wx = mx - 5; wx <= mx + 5; ++wx)
                    if (wy >= 0 && wy < mh && wx >= 0 && wx < mw) {
                        ++a;
                        n += mask[(std::size_t(wy) * mw + wx) * 3] != 0;
                    }
            const int w = int(float(a - n) / float(a) * 256.0f);
            for (int c = 0; c < 3; ++c) {
                unsigned short &s = ref[(std::size_t(y) * iw + x) * 3 + c];
                s = (unsigned short)((int(s) * w) >> 8);
            }
        }
    MP_UI_calcCropViewShadowedText(img.data(), mask.data(), iw, mw, mh, tl, tr, tt, tb, bl, bl + mw, bt, bt + mh);
    EXPECT_EQ(img, ref);
    // Text outside the box changes nothing.
    Buffer16 before = img;
    MP_UI_calcCropViewShadowedText(img.data(), mask.data(), iw, mw, mh, 100, 110, 100, 110, bl, bl + mw, bt, bt + mh);
    EXPECT_EQ(img, before);
}

// The buffers are sized for 8 x 4 and run() passes raw pointers, so a test that changes w or h
// must resize every one of them before calling it.
struct SeqFixture {
    int w = 8, h = 4;
    Buffer16 A = fixtures::flatRGB48(8, 4, 0x1000, 0x2000, 0x3000);
    Buffer16 B = fixtures::flatRGB48(8, 4, 0x9000, 0xA000, 0xB000);
    std::vector<unsigned short> autoA = std::vector<unsigned short>(32, 20000);
    std::vector<unsigned short> autoB = std::vector<unsigned short>(32, 60000);
    std::vector<short> manA = std::vector<short>(32, 0), manB = std::vector<short>(32, 0);
    Argb out = Argb(8 * 4, 0);
    int run(float pos, float shade, int mode, int type)
    {
        return MP_UI_previewSequenceBlend(w, h, A.data(), autoA.data(), manA.data(), B.data(), pos, shade,
                                          autoB.data(), manB.data(), w, h, out.data(), mode, type);
    }
};

TEST_F(CropSequence, SequenceCutAndFade)
{
    // Manual weights are signed and index this table from its middle, 32768. Clearing it keeps
    // entries set by another test from adding to the weights.
    std::fill_n(MP_mwtemp_table, 65536, 0);
    SeqFixture s;
    ASSERT_EQ(s.run(0.49f, 0.0f, 1, 0), 0);
    EXPECT_EQ(s.out[5], 0xFF102030u); // frame A only
    s.run(0.5f, 0.0f, 1, 0);
    EXPECT_EQ(s.out[5], 0xFF90A0B0u); // frame B only
    s.run(0.5f, 0.0f, 1, 1);          // f = 128: an even mix
    EXPECT_EQ(s.out[5], 0xFF506070u);
    // Shading 0 ignores the weights whatever they are.
    std::fill(s.autoB.begin(), s.autoB.end(), 0);
    s.run(0.5f, 0.0f, 1, 1);
    EXPECT_EQ(s.out[5], 0xFF506070u);
    EXPECT_EQ(MP_UI_previewSequenceBlend(s.w, s.h, s.A.data(), nullptr, s.manA.data(), s.B.data(), 0, 0,
                                         s.autoB.data(), s.manB.data(), s.w, s.h, s.out.data(), 1, 0),
              -2);
}

TEST_F(CropSequence, SequenceShadingAndCheckerboard)
{
    std::fill_n(MP_mwtemp_table, 65536, 0);
    MP_mwtemp_table[32768 + 100] = 5000;
    SeqFixture s;
    std::fill(s.manA.begin(), s.manA.end(), short(100));
    // Mode 1, full shading, frame A only: w = 20000 + 2 * 5000 = 30000.
    s.run(0.0f, 1.0f, 1, 0);
    // I = ((30000 * 256 >> 16) * 3) >> 1 = (117 * 3) >> 1 = 175, so weight is turned into a gain
    // where 256 would leave the colour unchanged.
    const std::int64_t I = (((std::int64_t(30000) * 256 >> 16) * 3) >> 1);
    // Full shading still mixes 255 parts shaded with 1 part plain colour. For 0x1000: (175 * 4096)
    // >> 8 = 2800, then (2800 * 255 + 4096) >> 16 = 10.
    auto shaded = [&](std::int64_t c) { return std::min<std::int64_t>(255, (((I * c) >> 8) * 255 + c * 1) >> 16); };
    EXPECT_EQ(s.out[0], 0xFF000000u | std::uint32_t(shaded(0x1000) << 16 | shaded(0x2000) << 8 | shaded(0x3000)));
    // Mode 0 with zero weight and full shading shows the checkerboard.
    std::fill(s.autoA.begin(), s.autoA.end(), 0);
    std::fill(s.manA.begin(), s.manA.end(), short(0));
    // The squares are 8 pixels wide, so the default 8 x 4 picture would show only one; 16 x 16
    // holds two each way.
    SeqFixture big;
    big.w = 16;
    big.h = 16;
    big.A = fixtures::flatRGB48(16, 16, 0x1000, 0x2000, 0x3000);
    big.B = big.A;
    big.autoA.assign(256, 0);
    big.autoB.assign(256, 0);
    big.manA.assign(256, 0);
    big.manB.assign(256, 0);
    big.out.assign(256, 0);
    big.run(0.0f, 1.0f, 0, 0);
    const int bgc = (0x2E & 0xFE) * 256;
    // At zero weight the background replaces the shaded colour, and the plain colour keeps its 1
    // part in 256. Blue comes to 46 on an even square and 23 on an odd one.
    auto chk = [&](int b, int c) { return ((std::int64_t(b) * 256 >> 8) * 255 + std::int64_t(c) * 1) >> 16; };
    EXPECT_EQ(big.out[0] & 0xFF, std::uint32_t(chk(bgc, 0x3000)));            // even square
    EXPECT_EQ(big.out[8] & 0xFF, std::uint32_t(chk(bgc / 2, 0x3000)));        // odd square
    EXPECT_EQ(big.out[8 * 16 + 8] & 0xFF, std::uint32_t(chk(bgc, 0x3000)));   // even again
    // Mode 2: left half as mode 0, right half as mode 1.
    big.run(0.0f, 1.0f, 2, 0);
    EXPECT_EQ(big.out[0] & 0xFF, std::uint32_t(chk(bgc, 0x3000)));
    EXPECT_EQ(big.out[8] & 0xFFFFFF, 0u); // zero weight shades to black
}

TEST_F(CropSequence, FilmStripOfThreeFrames)
{
    // Square frames and a strip three times as wide as it is high give one whole thumbnail per
    // frame.
    const int iw = 16, ih = 16, sh = 16, tw = 16, sw = 3 * tw;
    Buffer16 f0 = fixtures::flatRGB48(iw, ih, 0x1000, 0x1000, 0x1000);
    Buffer16 f1 = fixtures::flatRGB48(iw, ih, 0x5000, 0x5000, 0x5000);
    Buffer16 f2 = fixtures::flatRGB48(iw, ih, 0x9000, 0x9000, 0x9000);
    const unsigned short *frames[3] = {f0.data(), f1.data(), f2.data()};
    Argb out(sw * sh, 0);
    ASSERT_EQ(MP_UI_previewSequenceTimeline(iw, ih, sw, sh, 3, frames, out.data(), 0), 0);
    EXPECT_EQ(out[8 * sw + 5], grey(0x10));
    EXPECT_EQ(out[8 * sw + tw + 5], grey(0x50));
    EXPECT_EQ(out[8 * sw + 2 * tw + 5], grey(0x90));
    // Film border and sprocket holes: rows 0 .. 6 grey 46 except holes in rows 3 .. 5.
    EXPECT_EQ(out[0 * sw + 3], grey(0x2E));
    EXPECT_EQ(out[4 * sw + 1], grey(0x2E));
    EXPECT_EQ(out[4 * sw + 3], grey(0x10));          // hole shows the thumbnail
    EXPECT_EQ(out[(sh - 5) * sw + 2 * tw + 2], grey(0x90));
    EXPECT_EQ(out[(sh - 1) * sw + 2], grey(0x2E));
    // Interpolated: thumbnail 1 at p = 16, w = 16 * 2 / 48 = 0.667 between frames 0 and 1.
    ASSERT_EQ(MP_UI_previewSequenceTimeline(iw, ih, sw, sh, 3, frames, out.data(), 1), 0);
    const float w = 16.0f * 2 / 48;
    // The fraction is truncated to 256ths: d = int(170.67) = 170, so the sample is (4096 * 86 +
    // 20480 * 170) >> 8 = 14976 and the grey level 58.
    const int d = int(w * 256);
    EXPECT_EQ(out[8 * sw + tw + 5], grey(((0x1000 * (256 - d) + 0x5000 * d) >> 8) >> 8));
    // A frame count of zero is refused with -2 even though the pointers are valid.
    EXPECT_EQ(MP_UI_previewSequenceTimeline(iw, ih, sw, sh, 0, frames, out.data(), 0), -2);
}

} // namespace
