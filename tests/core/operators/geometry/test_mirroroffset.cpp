// Offset and the two mirrors against the expected pixels of their rules,
// on small pictures: the neutral offset is the source bit for bit, whole
// shifts wrap round, a quarter-pixel shift mixes the last and the first
// column; mirrors copy whole pixels about their axis and leave the axis
// and the other side alone.

#include "GeometryTestUtil.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_settings.h"

#include <cmath>

using namespace geotest;

namespace test_mirroroffset_local {

// Offset: (sliders, width) -> the source column and row every output pixel
// must show, or a mix of two columns for a fraction of a pixel.
struct OffsetCase {
    const char *what;
    float s0, s1;
    int w, h;
    int shiftX, shiftY; // content moves right and down by this many pixels
};

TEST(GeometryOffset, WholeShiftsWrapRound)
{
    const OffsetCase cases[] = {
        {"neutral", 0.5f, 0.5f, 9, 7, 0, 0},
        {"right by a quarter of 8", 0.75f, 0.5f, 8, 5, 2, 0},
        {"left by a quarter of 8", 0.25f, 0.5f, 8, 5, -2, 0},
        {"down by half of 6", 0.5f, 1.0f, 7, 6, 0, 3},
        {"half either way", 0.0f, 0.0f, 8, 4, -4, -2},
    };
    for (const OffsetCase &c : cases) {
        SCOPED_TRACE(c.what);
        const Buffer16 src = fixtures::noiseRGB48(c.w, c.h, 31);
        MP_Params p = defaults("Offset");
        p.p[0][0] = c.s0, p.p[1][0] = c.s1;
        const Buffer16 out = apply(MP_calcPixelOffset, p, src, c.w, c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const int sx = ((x - c.shiftX) % c.w + c.w) % c.w, sy = ((y - c.shiftY) % c.h + c.h) % c.h;
                ASSERT_EQ(px(out, c.w, x, y), px(src, c.w, sx, sy)) << x << "," << y;
            }
    }
}

// A quarter-pixel shift to the left: the last column reads a quarter of
// the way from itself to the first one (its neighbour round the edge).
TEST(GeometryOffset, QuarterPixelMixesTheLastAndTheFirstColumn)
{
    const int w = 8, h = 3;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 32);
    MP_Params p = defaults("Offset");
    p.p[0][0] = 0.46875f; // 0.5 - s0 = 1/32: a quarter of a pixel on 8 columns
    const Buffer16 out = apply(MP_calcPixelOffset, p, src, w, h);
    for (int y = 0; y < h; ++y)
        for (int c = 0; c < 3; ++c) {
            const int last = px(src, w, w - 1, y)[c], first = px(src, w, 0, y)[c];
            EXPECT_EQ(px(out, w, w - 1, y)[c], (first * 4096 + last * 12288) >> 14) << y << " " << c;
        }
}

// Mirror cases: kernel, direction slider, axis position, size, and the
// source column (or row) each output column (row) must show: -1 for "its
// own", through the 0..1 float form.
struct MirrorCase {
    const char *what;
    MP_KernelFunction fn;
    bool horizontal;
    float s0, pos;
    int w, h;
    std::vector<int> from; // per output column (row)
};

TEST(GeometryMirror, WholePixelsAboutTheAxis)
{
    const std::vector<int> own9(9, -1);
    const MirrorCase cases[] = {
        {"axis 0, right onto left", MP_calcPixelHorMirror, true, 0.0f, 0.0f, 9, 3, own9},
        {"axis 0, half left", MP_calcPixelHorMirror, true, 0.25f, 0.0f, 9, 3, own9},
        {"axis 0, half right", MP_calcPixelHorMirror, true, 0.75f, 0.0f, 9, 3, own9},
        {"axis 0, left onto right", MP_calcPixelHorMirror, true, 1.0f, 0.0f, 9, 3, own9},
        {"axis 4 of 9, left onto right", MP_calcPixelHorMirror, true, 1.0f, 0.5f, 9, 3,
         {-1, -1, -1, -1, -1, 3, 2, 1, 0}},
        {"axis 4 of 9, right onto left", MP_calcPixelHorMirror, true, 0.0f, 0.5f, 9, 3,
         {8, 7, 6, 5, -1, -1, -1, -1, -1}},
        {"axis 2 of 9: columns beyond 4 have no mirror", MP_calcPixelHorMirror, true, 1.0f, 0.25f, 9, 3,
         {-1, -1, -1, 1, 0, -1, -1, -1, -1}},
        {"rows: defaults, lower half upside down", MP_calcPixelVerMirror, false, 1.0f, 0.5f, 3, 8,
         {-1, -1, -1, -1, -1, 3, 2, 1}},
        {"rows: upper half from the lower", MP_calcPixelVerMirror, false, 0.0f, 0.5f, 3, 8,
         {-1, 7, 6, 5, -1, -1, -1, -1}},
    };
    for (const MirrorCase &c : cases) {
        SCOPED_TRACE(c.what);
        const Buffer16 src = fixtures::noiseRGB48(c.w, c.h, 33);
        MP_Params p = defaults(c.horizontal ? "HorMirror" : "VerMirror");
        p.p[0][0] = c.s0;
        p.p[1][0] = p.p[1][1] = c.pos;
        const Buffer16 out = apply(c.fn, p, src, c.w, c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const int k = c.from[std::size_t(c.horizontal ? x : y)];
                const int sx = c.horizontal && k >= 0 ? k : x, sy = !c.horizontal && k >= 0 ? k : y;
                const auto s = px(src, c.w, sx, sy);
                ASSERT_EQ(px(out, c.w, x, y), (std::array<int, 3>{conv(s[0]), conv(s[1]), conv(s[2])}))
                    << x << "," << y;
            }
    }
}

// A direction of 0 keeps the picture up to the last unit (257 comes back as
// 256 through the float form); half way cross-fades the two sides.
TEST(GeometryMirror, DirectionZeroKeepsAndHalfWayCrossFades)
{
    const int w = 9, h = 2;
    Buffer16 src = fixtures::noiseRGB48(w, h, 34);
    src[0] = 257;
    MP_Params p = defaults("HorMirror");
    p.p[0][0] = 0.5f;
    const Buffer16 same = apply(MP_calcPixelHorMirror, p, src, w, h);
    EXPECT_LE(fixtures::maxAbsDiff(same, src), 1);
    EXPECT_EQ(same[0], 256);
    p.p[0][0] = 0.75f; // e = 0.5
    const Buffer16 half = apply(MP_calcPixelHorMirror, p, src, w, h);
    for (int c = 0; c < 3; ++c) {
        const float a = MP_frameS2F(std::uint16_t(px(src, w, 6, 1)[c])), b = MP_frameS2F(std::uint16_t(px(src, w, 2, 1)[c]));
        EXPECT_EQ(px(half, w, 6, 1)[c], MP_frameF2S(a * 0.5f + b * 0.5f)) << c;
    }
}

// A render below the full size mirrors about the full size's line made as
// small, between its pixels where it falls there. Its own whole-pixel axis
// put the line up to a pixel off: at a quarter of 120 columns the render's
// axis 15 stands for the full size's 60.5 / 4 = 15.125, and the mirrored
// half came out 0.75 of a render pixel aside. Made small by area, a ramp's
// full-size mirror is the render's mirror up to rounding.
TEST(GeometryMirror, ASmallerRenderIsTheFullSizeMadeSmall)
{
    struct Case {
        const char *what;
        MP_KernelFunction fn;
        bool horizontal;
        float s0, pos;
        int full, small;                    // the mirrored side at the full size and in the render
        int across = 8, acrossSmall = 2;    // the other side
        int tol = 8;                        // away from the line: rounding
    };
    // The last: rows of a wide picture, whose truncated short side stands
    // for more of the full size than the scale (the long side's share)
    // says; the full size is set as the pipeline sets it. Its footprints of
    // 4.1 rows average the ramp's whole-row steps unevenly, by up to a
    // quarter of a step over the footprint (400 / 4 / 4.1 = 24 levels),
    // where the render reads its input as a straight ramp. The line taken
    // from the scale alone put the mirrored half hundreds of levels off.
    const Case cases[] = {
        {"columns, left onto right at the middle", MP_calcPixelHorMirror, true, 1.0f, 0.5f, 120, 30},
        {"columns, right onto left at 0.3", MP_calcPixelHorMirror, true, 0.0f, 0.3f, 160, 42},
        {"rows, upper onto lower at the middle", MP_calcPixelVerMirror, false, 1.0f, 0.5f, 120, 30},
        {"rows of a wide picture, upper onto lower at 0.8", MP_calcPixelVerMirror, false, 1.0f, 0.8f, 119, 29, 160,
         40, 24},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int W = c.horizontal ? c.full : c.across, H = c.horizontal ? c.across : c.full;
        const int w = c.horizontal ? c.small : c.acrossSmall, h = c.horizontal ? c.acrossSmall : c.small;
        Buffer16 src(fixtures::rgbSize(W, H));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                for (int ch = 0; ch < 3; ++ch)
                    src[3 * (std::size_t(y) * W + x) + ch] = std::uint16_t(400 * (c.horizontal ? x : y) + 700);
        MP_Params p = defaults(c.horizontal ? "HorMirror" : "VerMirror", W, H);
        p.p[0][0] = c.s0;
        p.p[1][0] = p.p[1][1] = c.pos;
        const Buffer16 saved = apply(c.fn, p, src, W, H);
        Buffer16 savedSmall(fixtures::rgbSize(w, h)), input(fixtures::rgbSize(w, h));
        ASSERT_EQ(MP_MT_zoomAreaAverage(saved.data(), savedSmall.data(), w, h, W, H), 0);
        ASSERT_EQ(MP_MT_zoomAreaAverage(src.data(), input.data(), w, h, W, H), 0);
        MP_Params q = defaults(c.horizontal ? "HorMirror" : "VerMirror", w, h);
        q.p[0][0] = c.s0;
        q.p[1][0] = q.p[1][1] = c.pos;
        q.previewscalingfactor = MP_UI_GetPreviewScalingFactorFromResolution(W, H, w, h);
        // The run tells the full size, as the pipeline does.
        const MP_RenderScaleRun run(MP_RenderScale::of(W, H, w, h));
        const Buffer16 render = apply(c.fn, q, input, w, h);
        // The footprint cut by the mirror line averages two ramps into one
        // value the render splits between its halves: that pixel alone may
        // differ by up to a pixel's rise of the ramp (400 x the step).
        const int line = int(std::floor(std::floor(c.full * c.pos) * c.small / double(c.full)));
        for (int k = 0; k < c.small; ++k) {
            const int x = c.horizontal ? k : 0, y = c.horizontal ? 0 : k;
            const int tol = std::abs(k - line) <= 1 ? 400 * c.full / c.small : c.tol;
            EXPECT_NEAR(px(render, w, x, y)[0], px(savedSmall, w, x, y)[0], tol) << k;
        }
    }
}

} // namespace test_mirroroffset_local

namespace test_mirroroffset_local {

// Shifts by whole pixels need no image of their own: in place without a
// shift nothing is written, into a separate destination the rows go there
// straight. In place and separate still agree, a cancel before the call
// still leaves the destination as it was, and a cancel raised during the
// straight pass lets it finish.
TEST(GeometryOffset, WholePixelShiftsWithoutAWorkingImage)
{
    const int w = 8, h = 700;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 35);
    for (float s0 : {0.5f, 0.75f}) {
        SCOPED_TRACE(s0);
        MP_Params p = defaults("Offset", w, h);
        p.p[0][0] = s0, p.p[1][0] = 0.0f; // 0 or 2 columns right, half the height
        const Buffer16 sep = apply(MP_calcPixelOffset, p, src, w, h);
        Buffer16 in = src;
        MP_Params q = p;
        ASSERT_EQ(MP_calcPixelOffset(w, h, in.data(), in.data(), 6, 6, &q), 0);
        EXPECT_EQ(in, sep);
        EXPECT_EQ(px(sep, w, 0, 0), px(src, w, (s0 == 0.5f ? 0 : 6), h / 2));

        // No buffer is asked for into a separate destination, and in place
        // without a shift.
        MP_ClearBuffer();
        MP_frameSetAllocLimit(64);
        Buffer16 s = src, d(src.size(), 4242);
        q = p;
        EXPECT_EQ(MP_calcPixelOffset(w, h, s.data(), d.data(), 6, 6, &q), 0);
        EXPECT_EQ(d, sep);
        MP_frameSetAllocLimit(0);

        // A cancel before the call: -3, nothing written, in place and not.
        MP_UI_SetIsCalculatingCancelRequest(1);
        for (bool inPlace : {false, true}) {
            Buffer16 a = src, b(src.size(), 4242);
            q = p;
            EXPECT_EQ(MP_calcPixelOffset(w, h, a.data(), inPlace ? a.data() : b.data(), 6, 6, &q), MP_ERR_CANCELLED);
            EXPECT_EQ(inPlace ? a : b, inPlace ? src : Buffer16(src.size(), 4242));
        }
        MP_UI_SetIsCalculatingCancelRequest(0);
    }

    // A cancel raised by the first progress report of the straight pass:
    // the pass runs to its end and the result is complete.
    static int reports;
    reports = 0;
    MP_SetProgressSink([](int, float) {
        if (reports++ == 0)
            MP_UI_SetIsCalculatingCancelRequest(1);
    });
    const int oldCategory = mp_progress::_category;
    mp_progress::_category = 1;
    MP_Params p = defaults("Offset", w, h);
    p.p[0][0] = 0.75f;
    const Buffer16 want = [&] {
        MP_SetProgressSink(nullptr);
        Buffer16 r = apply(MP_calcPixelOffset, p, src, w, h);
        MP_SetProgressSink([](int, float) {
            if (reports++ == 0)
                MP_UI_SetIsCalculatingCancelRequest(1);
        });
        return r;
    }();
    Buffer16 s = src, d(src.size(), 4242);
    int rc;
    {
        fixtures::ThreadCountGuard t(1);
        rc = MP_calcPixelOffset(w, h, s.data(), d.data(), 6, 6, &p);
    }
    MP_UI_SetIsCalculatingCancelRequest(0);
    MP_SetProgressSink(nullptr);
    mp_progress::_category = oldCategory;
    EXPECT_GT(reports, 0);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(d, want);
}

} // namespace test_mirroroffset_local
