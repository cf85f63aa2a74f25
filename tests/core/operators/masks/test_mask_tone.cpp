#include "core/operators/masks/MP_masks.h"
#include "core/operators/masks/MP_masks_shape.h"

#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/masks/MP_mask_pipeline.h"
#include "core/operators/masks/MP_mask_services.h"
#include "core/paint/MP_paint_services.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace test_mask_tone_local {

namespace {

using fixtures::Buffer16;

enum Kind { Shaped, MinMax, Gradation };

struct Op {
    const char *name;
    MP_KernelFunction fn;
    Kind kind;
};

const Op kOps[] = {
    {"Luminance", MP_calcPixelMaskLuminance, Shaped},   {"Shadows", MP_calcPixelMaskShadows, Shaped},
    {"Midtones", MP_calcPixelMaskMidtones, Shaped},     {"Highlights", MP_calcPixelMaskHighlights, Shaped},
    {"Saturation", MP_calcPixelMaskSaturation, Shaped}, {"Color", MP_calcPixelMaskColor, Shaped},
    {"ChannelR", MP_calcPixelMaskChannelR, Shaped},     {"ChannelG", MP_calcPixelMaskChannelG, Shaped},
    {"ChannelB", MP_calcPixelMaskChannelB, Shaped},     {"MinMax", MP_calcPixelMaskMinMax, MinMax},
    {"Gradation", MP_calcPixelMaskGradation, Gradation},
};

// Rows of smoothing, luminance addition, invert and display per kind.
int firstCommonRow(Kind k) { return k == MinMax ? 2 : (k == Gradation ? 0 : 1); }

// A record with every slider at its default; weights summing to exactly
// 16384 / 16384 so that a grey pixel's luminance is its value.
MP_Params defaults(Kind k)
{
    MP_Params p = fixtures::makeOperatorParams(0.25f, 0.5f, 0.25f);
    const int c = firstCommonRow(k);
    if (k == Shaped)
        p.p[0][0] = 0.5f;
    if (k == MinMax) {
        p.p[0][0] = 0.251f;
        p.p[1][0] = 0.750f;
    }
    p.p[c][0] = 0.10f;
    p.p[c + 1][0] = 0.5f;
    p.p[c + 2][0] = 0.0f;
    p.p[c + 3][0] = 0.0f;
    p.p[5][2] = p.p[5][3] = p.p[5][4] = 0.5f;
    if (k == Gradation)
        for (int i = 0; i < 6; ++i)
            p.p[4][2 * i] = p.p[4][2 * i + 1] = float(i) / 5.0f;
    return p;
}

void setCommon(MP_Params &p, Kind k, float smooth, float lumAdd, float invert = 0.0f, float show = 0.0f)
{
    const int c = firstCommonRow(k);
    p.p[c][0] = smooth;
    p.p[c + 1][0] = lumAdd;
    p.p[c + 2][0] = invert;
    p.p[c + 3][0] = show;
}

Buffer16 finalMask(int w, int h) { return Buffer16(MP_FXMaskBufferGetMask(), MP_FXMaskBufferGetMask() + w * h); }
Buffer16 calcMask(int w, int h)
{
    return Buffer16(MP_FXMaskBufferGetCalcBuffer(), MP_FXMaskBufferGetCalcBuffer() + w * h);
}

Buffer16 normalized(Buffer16 m, int w, int h)
{
    MP_Mask_Normalize(m.data(), w, h, nullptr);
    return m;
}

// A naive per-pixel reference of the raw mask value, before any
// normalisation, smoothing or merging.
int referenceValue(const std::string &name, const MP_Params &p, const std::uint16_t *rgb)
{
    const int wR = int(16384.0f * p.lumr), wG = int(16384.0f * p.lumg), wB = int(16384.0f * p.lumb);
    const int Y = int((std::int64_t(rgb[0]) * wR + std::int64_t(rgb[1]) * wG + std::int64_t(rgb[2]) * wB) >> 14);
    const double y = Y / 65535.0;
    const double R = rgb[0] / 65535.0, G = rgb[1] / 65535.0, B = rgb[2] / 65535.0;
    int V = 0;
    if (name == "MinMax") {
        const double black = 0.999 * p.p[0][0];
        double white = 0.999 * p.p[1][0] + 0.001;
        if (white <= black)
            white = black + 0.001;
        V = (y >= black && y <= white) ? 65535 : 0;
    } else if (name == "Gradation") {
        V = int(65535.0f * MP_temp_table[Y]);
    } else {
        double b = 0;
        if (name == "Luminance")
            b = y;
        else if (name == "Shadows")
            b = std::max(0.0, 1.0 - 2.0 * y);
        else if (name == "Midtones")
            b = 1.0 - 2.0 * std::fabs(0.5 - y);
        else if (name == "Highlights")
            b = std::max(0.0, 2.0 * y - 1.0);
        else if (name == "Saturation") {
            const double M = std::max({R, G, B}), m = std::min({R, G, B});
            const double d = M - m > 0 ? M - m : 0.001;
            b = M == 0 ? 0.0 : std::min(1.0, d / M);
        } else if (name == "Color") {
            const double c = (std::pow(1 - std::fabs(p.p[5][2] - R), 2) + std::pow(1 - std::fabs(p.p[5][3] - G), 2) +
                              std::pow(1 - std::fabs(p.p[5][4] - B), 2)) /
                             3.0;
            b = std::pow(c, 4);
        } else {
            const int ch = name == "ChannelR" ? 0 : (name == "ChannelG" ? 1 : 2);
            b = std::pow(double(rgb[ch]) / (int(rgb[0]) + rgb[1] + rgb[2] + 1), 2);
        }
        const double s = p.p[0][0];
        const double E = ((1 - s) * 0.99 + 0.01) * 0.0001;
        const double q = 1.999 * (s - 0.5);
        const double pw = s >= 0.5 ? 1 - q * q : 1 + 4 * q * q;
        V = int(65535.0 * std::pow(b * (1 - E) + E, pw));
    }
    const double t = p.p[firstCommonRow(name == "MinMax" ? MinMax : name == "Gradation" ? Gradation : Shaped) + 1][0];
    const double L = (t > 0.5 ? 1 : (t < 0.5 ? -1 : 0)) * std::pow(2 * (t - 0.5), 2);
    if (L > 0)
        V += int(L * 2 * std::max(0, Y - 32768));
    else if (L < 0)
        V += int(L * -(65534 - 2 * std::min(32767, Y)));
    return std::min(V, 65535);
}

class ToneMask : public ::testing::Test {
protected:
    void SetUp() override
    {
        MP_FXMaskBufferFree();
        oldAdaptive = MP_UI_GetAdaptiveLumPerPixelMode();
        oldPanorama = MP_UI_GetPanoramaMode();
        MP_UI_SetAdaptiveLumPerPixelMode(0);
        MP_UI_SetPanoramaMode(0);
    }
    void TearDown() override
    {
        MP_FXMaskBufferFree();
        MP_UI_SetAdaptiveLumPerPixelMode(oldAdaptive);
        MP_UI_SetPanoramaMode(oldPanorama);
    }
    // Runs the operator in place on a copy of `img` with fresh FX buffers of
    // the image's size (unless keep is set); returns the image after it.
    Buffer16 run(const Op &op, const Buffer16 &img, int w, int h, MP_Params &p, bool keep = false, int *rc = nullptr)
    {
        if (!keep)
            MP_FXMaskBufferFree();
        MP_FXMaskBufferCreate(unsigned(w), unsigned(h));
        Buffer16 out = img;
        const int r = op.fn(w, h, out.data(), out.data(), 6, 6, &p);
        if (rc)
            *rc = r;
        else
            EXPECT_EQ(r, 0) << op.name;
        return out;
    }
    int oldAdaptive = 0, oldPanorama = 0;
};

// Every member against the naive reference, over strengths and luminance
// additions; no smoothing, so the calc buffer is the normalised raw mask.
TEST_F(ToneMask, MatchesNaiveReference)
{
    const int W = 23, H = 9;
    const Buffer16 img = fixtures::noiseRGB48(W, H, 77);
    for (const Op &op : kOps)
        for (float s : {0.0f, 0.5f, 0.83f})
            for (float t : {0.5f, 0.1f, 0.9f}) {
                MP_Params p = defaults(op.kind);
                setCommon(p, op.kind, 0.0f, t);
                if (op.kind == Shaped)
                    p.p[0][0] = s;
                if (op.kind == MinMax) {
                    p.p[0][0] = s * 0.5f;
                    p.p[1][0] = 0.3f + s * 0.5f;
                }
                if (op.kind == Gradation) {
                    const float ys[6] = {0.1f, 0.7f, 0.2f, s, 0.9f, 0.4f};
                    fixtures::setSpline(p, 4, ys);
                }
                if (std::string(op.name) == "Color") {
                    p.p[5][2] = 0.9f;
                    p.p[5][3] = 0.2f;
                    p.p[5][4] = s;
                }
                const Buffer16 out = run(op, img, W, H, p);
                EXPECT_EQ(out, img) << op.name;
                Buffer16 raw(std::size_t(W) * H);
                for (std::size_t i = 0; i < raw.size(); ++i)
                    raw[i] = std::uint16_t(referenceValue(op.name, p, &img[3 * i]));
                const Buffer16 expect = normalized(raw, W, H);
                const Buffer16 calc = calcMask(W, H);
                // Single against double precision may move a value by one
                // step of the normalisation.
                EXPECT_LE(fixtures::maxAbsDiff(calc, expect), 4) << op.name << " s=" << s << " t=" << t;
                EXPECT_EQ(finalMask(W, H), calc) << op.name; // first mask: min(65535, calc), normalised
            }
}

// Luminance addition at its ends saturates at 65535 instead of wrapping:
// the extreme pixel stays the brightest value of the mask.
TEST_F(ToneMask, LuminanceAdditionSaturates)
{
    struct Case {
        const Op &op;
        float t;
        std::uint16_t extreme, middle;
    } cases[] = {{kOps[1], 1.0f, 65535, 49152}, {kOps[3], 0.0f, 0, 16384}};
    for (const Case &c : cases) {
        Buffer16 img = {c.extreme, c.extreme, c.extreme, c.middle, c.middle, c.middle};
        MP_Params p = defaults(Shaped);
        setCommon(p, Shaped, 0.0f, c.t);
        run(c.op, img, 2, 1, p);
        EXPECT_EQ(finalMask(2, 1), (Buffer16{65532, 0})) << c.op.name;
    }
}

// Shadows at the default strength on a bright image: a flat floor of 3
// (exactly 3 unsmoothed; the smoothing's fixed-point weights may lower it),
// and the next operator's blend leaves the image as it was.
TEST_F(ToneMask, ShadowsOnBrightImageLeavesFloor)
{
    const int W = 9, H = 5;
    const Buffer16 img = fixtures::gaussianNoiseRGB48(W, H, 50000, 3000, 5);
    for (float smooth : {0.0f, 0.1f}) {
        MP_Params p = defaults(Shaped);
        setCommon(p, Shaped, smooth, 0.5f);
        run(kOps[1], img, W, H, p);
        const Buffer16 m = finalMask(W, H);
        EXPECT_LE(m[0], 3);
        EXPECT_EQ(m, Buffer16(m.size(), smooth == 0.0f ? 3 : m[0]));
        Buffer16 result(img.size(), 65535);
        MP_MT_BlendMaskToImage(W, H, img.data(), result.data(), MP_FXMaskBufferGetMask());
        EXPECT_EQ(result, img);
    }
}

// Full mask through a blend: before 0, result 65535 gives 65531.
TEST_F(ToneMask, BlendThroughBrightestPixel)
{
    Buffer16 img = {65535, 65535, 65535, 1000, 1000, 1000};
    MP_Params p = defaults(Shaped);
    setCommon(p, Shaped, 0.0f, 0.5f);
    run(kOps[0], img, 2, 1, p);
    EXPECT_EQ(finalMask(2, 1)[0], 65532);
    const Buffer16 before(6, 0);
    Buffer16 result(6, 65535);
    MP_MT_BlendMaskToImage(2, 1, before.data(), result.data(), MP_FXMaskBufferGetMask());
    EXPECT_EQ(result[0], 65531);
    EXPECT_EQ(result[3], 0);
}

TEST_F(ToneMask, InvertThreshold)
{
    const int W = 11, H = 4;
    const Buffer16 img = fixtures::noiseRGB48(W, H, 3);
    MP_Params p = defaults(Shaped);
    setCommon(p, Shaped, 0.0f, 0.5f, 0.0f);
    run(kOps[0], img, W, H, p);
    const Buffer16 plain = calcMask(W, H);
    for (float inv : {0.59f, 0.6f, 1.0f}) {
        setCommon(p, Shaped, 0.0f, 0.5f, inv);
        run(kOps[0], img, W, H, p);
        Buffer16 expect = plain;
        if (inv >= 0.6f)
            for (auto &v : expect)
                v = std::uint16_t(65535 - v);
        EXPECT_EQ(calcMask(W, H), expect) << inv;
    }
}

// Missing or mis-sized FX buffers, no record or no image: -2 and nothing
// touched (the display overlay is on, so a touched image would show).
TEST_F(ToneMask, MissingOrWrongSizeBuffersGiveMinus2)
{
    const int W = 8, H = 6;
    const Buffer16 img = fixtures::noiseRGB48(W, H, 9);
    enum Setup { None, NoCalc, NoMask, WiderBuffers, LowerBuffers, NoParams, NoImage };
    for (const Op &op : kOps)
        for (Setup s : {None, NoCalc, NoMask, WiderBuffers, LowerBuffers, NoParams, NoImage}) {
            MP_FXMaskBufferFree();
            if (s != None)
                MP_FXMaskBufferCreate(s == WiderBuffers ? W - 1 : W, s == LowerBuffers ? H + 1 : H);
            if (MP_fxmask_maskbuffer) {
                std::fill(MP_fxmask_maskbuffer, MP_fxmask_maskbuffer + MP_fxmask_width * MP_fxmask_height, 1234);
            }
            unsigned short *savedCalc = MP_fxmask_calcbuffer, *savedMask = MP_fxmask_maskbuffer;
            if (s == NoCalc)
                MP_fxmask_calcbuffer = nullptr;
            if (s == NoMask)
                MP_fxmask_maskbuffer = nullptr;
            MP_Params p = defaults(op.kind);
            setCommon(p, op.kind, 0.1f, 0.5f, 1.0f, 1.0f);
            Buffer16 out = img;
            const int rc = op.fn(W, H, s == NoImage ? nullptr : out.data(), out.data(), 6, 6,
                                 s == NoParams ? nullptr : &p);
            MP_fxmask_calcbuffer = savedCalc;
            MP_fxmask_maskbuffer = savedMask;
            EXPECT_EQ(rc, -2) << op.name << " case " << s;
            EXPECT_EQ(out, img) << op.name << " case " << s;
            if (savedMask) {
                for (std::size_t i = 0; i < std::size_t(MP_fxmask_width) * MP_fxmask_height; ++i)
                    ASSERT_EQ(savedMask[i], 1234) << op.name << " case " << s;
            }
        }
}

// Two mask operators in a row: the final mask is the normalised minimum of
// the first final mask and the second calc mask.
TEST_F(ToneMask, SuccessiveMasksIntersect)
{
    const int W = 17, H = 13;
    const Buffer16 img = fixtures::noiseRGB48(W, H, 21);
    MP_Params a = defaults(Shaped), b = defaults(Shaped);
    a.p[0][0] = 0.7f;
    b.p[0][0] = 0.3f;
    run(kOps[0], img, W, H, a);
    const Buffer16 first = finalMask(W, H);
    run(kOps[4], img, W, H, b, true);
    const Buffer16 second = calcMask(W, H);
    Buffer16 expect(first.size());
    for (std::size_t i = 0; i < expect.size(); ++i)
        expect[i] = std::min(first[i], second[i]);
    EXPECT_EQ(finalMask(W, H), normalized(expect, W, H));
    EXPECT_NE(finalMask(W, H), first);
}

TEST_F(ToneMask, SameResultWithOneAndEightThreads)
{
    const int W = 41, H = 67;
    const Buffer16 img = fixtures::noiseRGB48(W, H, 11);
    for (const Op &op : kOps) {
        Buffer16 res[2];
        int i = 0;
        for (int threads : {1, 8}) {
            fixtures::ThreadCountGuard guard(threads);
            MP_Params p = defaults(op.kind);
            setCommon(p, op.kind, 0.08f, 0.7f, 0.0f, 0.5f); // smoothing radius 4, overlay on
            Buffer16 out = run(op, img, W, H, p);
            res[i] = finalMask(W, H);
            res[i].insert(res[i].end(), out.begin(), out.end());
            ++i;
        }
        EXPECT_EQ(res[0], res[1]) << op.name;
    }
}

// NaN takes each slider's default (and the straight line for the curve);
// out-of-range values are clamped to the slider's ends.
TEST_F(ToneMask, NaNAndOutOfRangeSliders)
{
    const int W = 13, H = 7;
    const Buffer16 img = fixtures::noiseRGB48(W, H, 4);
    for (const Op &op : kOps) {
        MP_Params ref = defaults(op.kind);
        run(op, img, W, H, ref);
        const Buffer16 expectDefault = finalMask(W, H);
        MP_Params nan = defaults(op.kind);
        for (int r = 0; r < 6; ++r)
            for (int k = 0; k < 12; ++k)
                nan.p[r][k] = NAN;
        nan.previewscalingfactor = NAN;
        run(op, img, W, H, nan);
        EXPECT_EQ(finalMask(W, H), expectDefault) << op.name;

        MP_Params clamped = defaults(op.kind), wild = defaults(op.kind);
        setCommon(clamped, op.kind, 1.0f, 0.0f, 1.0f, 0.0f);
        setCommon(wild, op.kind, 7.0f, -3.0f, 1e30f, -INFINITY);
        clamped.p[0][0] = 1.0f;
        wild.p[0][0] = 12.0f;
        const Buffer16 a = run(op, img, W, H, clamped);
        const Buffer16 fa = finalMask(W, H);
        const Buffer16 b = run(op, img, W, H, wild);
        EXPECT_EQ(finalMask(W, H), fa) << op.name;
        EXPECT_EQ(a, b) << op.name;
    }
}

// Tiny and thin images, with the smoothing radius far beyond them.
TEST_F(ToneMask, TinyImages)
{
    for (auto [W, H] : {std::pair{1, 1}, std::pair{17, 1}, std::pair{1, 9}, std::pair{2, 2}}) {
        const Buffer16 img = fixtures::noiseRGB48(W, H, 8);
        for (const Op &op : kOps) {
            MP_Params p = defaults(op.kind);
            setCommon(p, op.kind, 1.0f, 0.2f, 1.0f, 0.3f);
            run(op, img, W, H, p);
        }
        if (W * H == 1) {
            // A single pixel is a flat mask: the normalisations leave it.
            MP_Params p = defaults(Shaped);
            setCommon(p, Shaped, 0.0f, 0.5f);
            run(kOps[0], fixtures::flatRGB48(1, 1, 0, 0, 0), 1, 1, p);
            EXPECT_EQ(finalMask(1, 1)[0], 3);
        }
    }
}

// Worked bases at strength 0.5 (p = 1): a pixel of the target colour and a
// saturated or very dark grey pixel reach the top, black the floor, a grey
// of 655 the base 65.535 / 655.
TEST_F(ToneMask, WorkedBaseValues)
{
    const float E = (0.5f * 0.99f + 0.01f) * 0.0001f;
    auto shaped = [E](double b) { return std::uint16_t(65535.0f * (float(b) * (1.0f - E) + E)); };
    struct Case {
        const Op &op;
        Buffer16 img;
        Buffer16 raw;
    } cases[] = {
        {kOps[4], {0, 0, 0, 655, 655, 655, 65, 65, 65, 65535, 0, 0},
         {3, shaped(65.535 / 655.0), 65535, 65535}},
        {kOps[5], {52428, 13107, 32768, 0, 0, 0, 65535, 65535, 65535, 52428, 13107, 0}, {65535, 0, 0, 0}},
    };
    for (Case &c : cases) {
        MP_Params p = defaults(Shaped);
        setCommon(p, Shaped, 0.0f, 0.5f);
        p.p[5][2] = 0.8f; // 52428 / 65535
        p.p[5][3] = 0.2f; // 13107 / 65535
        p.p[5][4] = 0.5f; // 32768 / 65535, within rounding
        run(c.op, c.img, 4, 1, p);
        const Buffer16 m = finalMask(4, 1);
        if (c.raw[1] != 0) {
            EXPECT_EQ(m, normalized(c.raw, 4, 1)) << c.op.name;
        } else {
            // Only the pixel of the target colour has base 1.
            EXPECT_EQ(m[0], 65532) << c.op.name;
            for (int i = 1; i < 4; ++i)
                EXPECT_LT(m[i], 65532) << c.op.name;
        }
    }
}

// A cancel request, with the adaptive colour map on (whose rows a cancel
// may leave unwritten), ends the run with MP_ERR_CANCELLED and leaves the
// image and both FX mask buffers as they were; without it the run
// completes.
TEST_F(ToneMask, CancelRequestIsReportedAndChangesNothing)
{
    const int W = 21, H = 70;
    const Buffer16 img = fixtures::noiseRGB48(W, H, 12);
    MP_Params p = defaults(Shaped);
    setCommon(p, Shaped, 0.2f, 0.3f);
    MP_UI_SetAdaptiveLumPerPixelMode(0x100);
    MP_FXMaskBufferCreate(unsigned(W), unsigned(H));
    for (int i = 0; i < W * H; ++i)
        MP_FXMaskBufferGetMask()[i] = std::uint16_t(30000 + i);
    const Buffer16 maskBefore = finalMask(W, H), calcBefore = calcMask(W, H);
    MP_UI_SetIsCalculatingCancelRequest(1);
    int rc = 0;
    const Buffer16 out = run(kOps[2], img, W, H, p, true, &rc);
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(rc, MP_ERR_CANCELLED);
    EXPECT_EQ(out, img);
    EXPECT_EQ(finalMask(W, H), maskBefore);
    EXPECT_EQ(calcMask(W, H), calcBefore);
    run(kOps[2], img, W, H, p, true, &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_NE(finalMask(W, H), maskBefore);
}

// "Schwarzpunkt" above "Weißpunkt": the window is [black, black + 0.001].
TEST_F(ToneMask, MinMaxWindowWhenBlackAboveWhite)
{
    const std::uint16_t greys[] = {32700, 32735, 32768, 32800, 32850};
    Buffer16 img;
    for (std::uint16_t g : greys)
        img.insert(img.end(), {g, g, g});
    MP_Params p = defaults(MinMax);
    p.p[0][0] = 0.5f; // black 0.4995
    p.p[1][0] = 0.2f; // window 0.4995 .. 0.5005
    setCommon(p, MinMax, 0.0f, 0.5f);
    run(kOps[9], img, 5, 1, p);
    EXPECT_EQ(finalMask(5, 1), (Buffer16{0, 65532, 65532, 65532, 0}));
}

TEST_F(ToneMask, DisplayOverlay)
{
    const int W = 7, H = 3;
    const Buffer16 img = fixtures::noiseRGB48(W, H, 6);
    MP_Params p = defaults(Shaped);
    setCommon(p, Shaped, 0.1f, 0.5f, 0.0f, 0.0001f);
    EXPECT_EQ(run(kOps[0], img, W, H, p), img);
    setCommon(p, Shaped, 0.1f, 0.5f, 0.0f, 1.0f);
    const Buffer16 out = run(kOps[0], img, W, H, p);
    const Buffer16 m = finalMask(W, H);
    for (std::size_t i = 0; i < m.size(); ++i)
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(out[3 * i + c], m[i]);
}

// A flat curve gives a flat mask of its height.
TEST_F(ToneMask, GradationFlatCurve)
{
    const int W = 6, H = 4;
    MP_Params p = defaults(Gradation);
    fixtures::setFlatSpline(p, 4, 0.3f);
    setCommon(p, Gradation, 0.0f, 0.5f);
    run(kOps[10], fixtures::noiseRGB48(W, H, 2), W, H, p);
    EXPECT_EQ(finalMask(W, H), Buffer16(std::size_t(W) * H, 19660));
}

// With the adaptive setting on but no exponent bit the colour map stays
// unwritten: the plain weights must serve, as with the setting off.
TEST_F(ToneMask, AdaptiveSettingWithoutColourMapUsesWeights)
{
    const int W = 19, H = 11;
    const Buffer16 img = fixtures::noiseRGB48(W, H, 31);
    MP_Params p = defaults(Shaped);
    run(kOps[0], img, W, H, p);
    const Buffer16 plain = finalMask(W, H);
    for (int mode : {1, 0x20, 0x1000}) {
        MP_UI_SetAdaptiveLumPerPixelMode(mode);
        run(kOps[0], img, W, H, p);
        EXPECT_EQ(finalMask(W, H), plain) << mode;
    }
    MP_UI_SetAdaptiveLumPerPixelMode(0x100);
    run(kOps[0], img, W, H, p);
}

TEST_F(ToneMask, RemoveFreesBuffersAndKeepsImage)
{
    const int W = 5, H = 4;
    const Buffer16 img = fixtures::noiseRGB48(W, H, 1);
    MP_Params p = defaults(Shaped);
    run(kOps[0], img, W, H, p);
    Buffer16 out = img;
    EXPECT_EQ(MP_calcPixelMaskRemove(W, H, out.data(), out.data(), 6, 6, nullptr), 0);
    EXPECT_EQ(out, img);
    EXPECT_EQ(MP_FXMaskBufferGetMask(), nullptr);
    EXPECT_EQ(MP_FXMaskBufferGetCalcBuffer(), nullptr);
    EXPECT_EQ(MP_calcPixelMaskLuminance(W, H, out.data(), out.data(), 6, 6, &p), -2);
    MP_FXMaskBufferCreate(W, H);
    EXPECT_EQ(finalMask(W, H), Buffer16(std::size_t(W) * H, 65535));
}

TEST_F(ToneMask, RegistersEveryOperator)
{
    static std::map<std::string, MP_KernelFunction> seen;
    seen.clear();
    registerMaskKernels(nullptr);
    registerMaskKernels([](const char *name, MP_KernelFunction f) {
        seen[name] = f;
        return true;
    });
    EXPECT_EQ(seen["MP_calcPixelMaskRemove"], &MP_calcPixelMaskRemove);
    for (const Op &op : kOps)
        EXPECT_EQ(seen[std::string("MP_calcPixelMask") + op.name], op.fn) << op.name;
    // The twelve above plus the seven detail, shape, sky and skin masks.
    EXPECT_EQ(seen.size(), 19u);
    EXPECT_EQ(seen["MP_calcPixelMaskSky"], &MP_calcPixelMaskSky);
}

} // namespace

} // namespace test_mask_tone_local
