#include "core/paint/MP_sp_effects.h"
#include "core/paint/SSePa_Data.h"

#include "core/execution/toolkit/MP_blend.h"
#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/FastPathCheck.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace test_sp_composite_local {

using fixtures::Buffer16;

// Composite 0 on an image of W x H with masks and picture of MW x MH, at
// the neutral settings unless a test changes them.
struct Composite {
    int W, H, MW, MH;
    Buffer16 src, picture, mask;
    float intensity = 1.0f, zoom = 1.0f, scrollH = 0.0f, scrollV = 0.0f, luminance = 1.0f, contrast = 0.5f,
          saturation = 0.5f, aspect = 1.0f;
    int tiling = 0, autoAspect = 0, originalW = 0, originalH = 0, layer = 0;

    Composite(int w, int h, int mw, int mh)
        : W(w), H(h), MW(mw), MH(mh), src(fixtures::noiseRGB48(w, h, 17)), picture(fixtures::noiseRGB48(mw, mh, 23)),
          mask(fixtures::flatGrey16(mw, mh, 65535))
    {
    }

    SSePa_Data record(Buffer16 &hdr, Buffer16 &in, Buffer16 &out) const
    {
        SSePa_Data d;
        d.SetImageResolution(W, H);
        d.SetMaskResolution(MW, MH);
        d.pHDRImage = hdr.data();
        d.pSourceImage = in.data();
        d.pDestImage = out.data();
        d.pCompositeMask[0] = const_cast<std::uint16_t *>(mask.data());
        d.pCompositeImage[0] = const_cast<std::uint16_t *>(picture.data());
        d.iCompositeActive[0] = 1;
        d.fCompositeIntensity[0] = intensity;
        d.fCOM_Zoom[0] = zoom;
        d.fCOM_ScrollH[0] = scrollH;
        d.fCOM_ScrollV[0] = scrollV;
        d.iCOM_Tiling[0] = tiling;
        d.fCOM_Luminance[0] = luminance;
        d.fCOM_Contrast[0] = contrast;
        d.fCOM_Saturation[0] = saturation;
        d.iCOM_AutoAspect[0] = autoAspect;
        d.fCOM_Aspect[0] = aspect;
        d.iCOM_OriginalWidth[0] = originalW;
        d.iCOM_OriginalHeight[0] = originalH;
        d.iCompositeLayerFX[0] = layer;
        return d;
    }

    // Through the chain, into a fresh destination or over `out` with a
    // brush window.
    Buffer16 run(Buffer16 out = {}, int brushX = -1, int brushY = -1, float brushSize = 0.0f) const
    {
        Buffer16 hdr = src, in = src;
        if (out.empty())
            out = fixtures::flatRGB48(W, H, 0, 0, 0);
        SSePa_Data d = record(hdr, in, out);
        d.SetBrush(brushX, brushY, brushSize);
        EXPECT_EQ(0, MP_UI_CalcSPEffects(&d, MP_SP_GROUP_COMPOSITE));
        return out;
    }
};

// A w x h crop (w <= 160, h <= 120) of a photograph decoded once at 160 x 120.
Buffer16 photo(int w, int h, const char *path = "/usr/share/backgrounds/mate/nature/LadyBird.jpg")
{
    static std::map<std::string, Buffer16> decoded;
    auto it = decoded.find(path);
    if (it == decoded.end())
        it = decoded.emplace(path, mptest::photoRGB48(160, 120, path)).first;
    Buffer16 out;
    if (it->second.empty() || w > 160 || h > 120)
        return out;
    for (int y = 0; y < h; ++y)
        out.insert(out.end(), it->second.begin() + std::ptrdiff_t(y) * 160 * 3,
                   it->second.begin() + (std::ptrdiff_t(y) * 160 + w) * 3);
    return out;
}

std::uint16_t at(const Buffer16 &b, int w, int x, int y, int c) { return b[(std::size_t(y) * w + x) * 3 + c]; }

// The plain blend of a pixel d toward a picture value p at weight w.
int blend(int d, int p, int w) { return ((16384 - w) * d + w * p) >> 14; }

TEST(SPComposite, BrightnessCurve)
{
    EXPECT_EQ(1.0f, MP_SP_CompositeCurveExponent(1.0f));
    EXPECT_NEAR(3.61f, MP_SP_CompositeCurveExponent(0.1f), 1e-5f);
    EXPECT_NEAR(0.325f, MP_SP_CompositeCurveExponent(1.9f), 1e-6f);

    SSePa_Data d;
    d.fCOM_Luminance[2] = 1.0f;
    for (int threads : {1, 8}) {
        fixtures::ThreadCountGuard guard(threads);
        std::fill(MP_itemp_table, MP_itemp_table + 65536, -1);
        MP_Pre_CalcSPEffects_Composite(&d, 2);
        for (int v = 0; v < 65536; ++v)
            ASSERT_EQ(v, MP_itemp_table[v]) << v << " at " << threads;
    }
    // Darker at 0.1 (0.5^3.61 of white at mid grey), brighter at 1.9
    // (0.5^0.325); the ends stay.
    struct Row {
        float luminance;
        int mid;
    };
    // A luminance that is not a number is the neutral one.
    for (Row r : {Row{0.1f, 5367}, Row{1.9f, 52316}, Row{std::numeric_limits<float>::quiet_NaN(), 32768}}) {
        d.fCOM_Luminance[2] = r.luminance;
        MP_Pre_CalcSPEffects_Composite(&d, 2);
        EXPECT_NEAR(r.mid, MP_itemp_table[32768], 1) << r.luminance;
        EXPECT_EQ(0, MP_itemp_table[0]);
        EXPECT_EQ(65535, MP_itemp_table[65535]);
        EXPECT_TRUE(std::is_sorted(MP_itemp_table, MP_itemp_table + 65536));
    }
}

TEST(SPComposite, ContrastSaturationStep)
{
    struct Row {
        const char *name;
        int in[3], contrast, saturation, out[3];
    };
    const Row rows[] = {
        {"neutral", {40000, 20000, 30000}, 1024, 0, {40000, 20000, 30000}},
        {"more contrast", {40000, 40000, 40000}, 2048, 0, {45635, 45635, 45635}},
        {"least contrast", {40000, 40000, 40000}, 204, 0, {35486, 35486, 35486}},
        {"more contrast, dark", {10000, 10000, 10000}, 2048, 0, {3062, 3062, 3062}},
        {"black, white, mid grey keep", {0, 65535, 32768}, 2048, 0, {0, 65535, 32768}},
        {"black, white, mid grey keep at 204", {0, 65535, 32768}, 204, 0, {0, 65535, 32768}},
        {"saturation doubles the distance", {40000, 20000, 30000}, 1024, 1024, {50000, 10000, 30000}},
        {"saturation clamps", {40000, 20000, 30000}, 1024, 2048, {60000, 0, 30000}},
        {"no saturation: grey", {40000, 20000, 30000}, 1024, -1024, {30000, 30000, 30000}},
        {"both", {60000, 20000, 30000}, 2048, 2048, {65535, 0, 12885}},
    };
    for (const Row &r : rows) {
        int o[3];
        MP_CalcSPEffects_Composite_ContrastSaturation(r.in[0], r.in[1], r.in[2], r.contrast, r.saturation, &o[0],
                                                      &o[1], &o[2]);
        EXPECT_EQ((std::vector<int>{r.out[0], r.out[1], r.out[2]}), (std::vector<int>{o[0], o[1], o[2]})) << r.name;
    }
    // Factors and samples far out of range stay within 16 bits (and, under
    // the sanitizers, without an overflow).
    for (int f : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        int o[3];
        MP_CalcSPEffects_Composite_ContrastSaturation(-5, 70000, 40000, f, f, &o[0], &o[1], &o[2]);
        for (int v : o) {
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 65535);
        }
    }
}

// Zoom 1, aspect 1, scroll 0 and neutral tone: every pixel becomes the
// picture's pixel (w = 16383 keeps 1/16384 of the image), also when the
// masks and picture have half the image's size.
TEST(SPComposite, NeutralSettingsGiveThePicture)
{
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        Composite c(64, 48, 64 / scale, 48 / scale);
        c.picture = photo(c.MW, c.MH);
        ASSERT_FALSE(c.picture.empty());
        const Buffer16 out = c.run();
        int worst = 0;
        for (int y = 0; y < c.H; ++y)
            for (int x = 0; x < c.W; ++x)
                for (int k = 0; k < 3; ++k) {
                    // Half-size masks: image pixel (x, y) falls at picture
                    // position (x / 2, y / 2), between pixels when odd.
                    const int px = x / scale, py = y / scale;
                    const int qx = std::min(px + x % scale, c.MW - 1), qy = std::min(py + y % scale, c.MH - 1);
                    const int expect = (at(c.picture, c.MW, px, py, k) + at(c.picture, c.MW, qx, py, k) +
                                        at(c.picture, c.MW, px, qy, k) + at(c.picture, c.MW, qx, qy, k)) /
                                       4;
                    const int diff = std::abs(blend(at(c.src, c.W, x, y, k), expect, 16383) - at(out, c.W, x, y, k));
                    worst = std::max(worst, diff);
                }
        EXPECT_LE(worst, scale == 1 ? 2 : 3); // the rounding of up to four taps
    }
}

// The composite written plainly, one pixel at a time with the core's
// samplers and layer blend, on the clamped record; the picture covers
// 0 <= position < size.
Buffer16 referenceComposite(const Composite &setup)
{
    Buffer16 hdr = setup.src, in = setup.src, out = setup.src;
    SSePa_Data d = setup.record(hdr, in, out);
    MP_SePa_ClampValues(d);
    const int W = d.iImageWidth, H = d.iImageHeight, MW = d.iMaskWidth, MH = d.iMaskHeight;
    const float p = MP_SP_CompositeCurveExponent(d.fCOM_Luminance[0]);
    auto curve = [p](int v) { return int(std::pow(float(v) / 65535.0f, p) * 65535.0f); };
    const float z = 1.0f / std::pow(d.fCOM_Zoom[0], 5.0f);
    int C = int(d.fCOM_Contrast[0] * 2.0f * 1024.0f);
    if (C <= 1023)
        C = C * 80 / 100 + 204;
    int S = int((d.fCOM_Saturation[0] - 0.5f) * 2.0f * 1024.0f);
    if (S >= 1)
        S *= 2;
    float a = d.fCOM_Aspect[0];
    if (d.iCOM_AutoAspect[0] == 1)
        a = std::sqrt((float(std::max(1, MW)) / float(std::max(1, MH))) /
                      (float(std::max(1, d.iCOM_OriginalWidth[0])) / float(std::max(1, d.iCOM_OriginalHeight[0]))));
    else if (a > 1.0f)
        a = a * a;
    else if (a < 1.0f)
        a = std::sqrt(a);
    const float zx = z * a, zy = z / a, ox = 0.5f * zx * d.fCOM_ScrollH[0], oy = 0.5f * zy * d.fCOM_ScrollV[0];
    const int k = int(16384.0f * d.fCompositeIntensity[0]);
    std::vector<int> cols(W), rows(H);
    MP_SP_BuildMaps(d, cols.data(), rows.data());
    for (int y = 0; y < H; ++y) {
        const float v = ((float(y) / float(H) - 0.5f) * zy + 0.5f - oy) * float(MH);
        for (int x = 0; x < W; ++x) {
            const int m = setup.mask[std::size_t(rows[y]) * MW + cols[x]];
            if (m == 0)
                continue;
            const float u = ((float(x) * (1.0f / float(W)) - 0.5f) * zx + 0.5f - ox) * float(MW);
            int r, g, b;
            if (d.iCOM_Tiling[0]) {
                MP_tex2D16intBilinearSeemlessToInt(MW, MH, setup.picture.data(), &r, &g, &b, u, v);
            } else {
                if (v < 0.0f || v >= float(MH) || u < 0.0f || u >= float(MW))
                    continue;
                MP_tex2D16intBilinearToInt(MW, MH, setup.picture.data(), &r, &g, &b, u, v);
            }
            int c[3];
            MP_CalcSPEffects_Composite_ContrastSaturation(r, g, b, C, S, &c[0], &c[1], &c[2]);
            std::uint16_t *px = &out[(std::size_t(y) * W + x) * 3];
            const int w = (m * k) >> 16;
            if (d.iCompositeLayerFX[0] <= 0) {
                for (int i = 0; i < 3; ++i)
                    px[i] = std::uint16_t(((16384 - w) * px[i] + w * curve(c[i])) >> 14);
                continue;
            }
            const MP_float3 X = MP_calcLayerMethod(
                d.iCompositeLayerFX[0], {px[0] / 65535.0f, px[1] / 65535.0f, px[2] / 65535.0f},
                {curve(c[0]) / 65535.0f, curve(c[1]) / 65535.0f, curve(c[2]) / 65535.0f});
            const float xs[3] = {X.x, X.y, X.z};
            for (int i = 0; i < 3; ++i) {
                const long long P = xs[i] < 0.0f ? 0 : xs[i] > 1.0f ? w * 65535LL : w * (long long)int(xs[i] * 65535.0f);
                px[i] = std::uint16_t((P + (16384 - w) * (long long)int(px[i] / 65535.0f * 65535.0f)) >> 14);
            }
        }
    }
    return out;
}

// The band tasks against the plain reference, bit for bit, over a table of
// settings on photographs.
TEST(SPComposite, MatchesThePlainReference)
{
    struct Row {
        int mw, mh;
        float zoom, scrollH, scrollV, aspect, luminance, contrast, saturation;
        int tiling, autoAspect, layer;
    };
    const Row rows[] = {
        {80, 60, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f, 0.5f, 0, 0, 0},
        {40, 30, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f, 0.5f, 0, 0, 0},
        {37, 41, 0.7f, 0.4f, -0.6f, 1.6f, 0.3f, 0.1f, 0.8f, 0, 0, 0},
        {37, 41, 0.7f, 0.4f, -0.6f, 1.6f, 0.3f, 0.1f, 0.8f, 1, 0, 0},
        {80, 60, 1.3f, -1.0f, 1.0f, 0.2f, 1.7f, 0.9f, 0.2f, 1, 1, 0},
        {80, 60, 0.55f, 0.1f, 0.2f, 1.0f, 1.2f, 0.6f, 0.6f, 0, 1, 12},
        {80, 60, 0.9f, 0.0f, 0.3f, 1.0f, 0.8f, 0.5f, 0.7f, 1, 0, 16},
        {53, 47, 1.0f, 0.2f, 0.0f, 0.7f, 1.0f, 0.4f, 0.3f, 1, 0, 53},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.mw * 1000 + r.layer);
        Composite c(80, 60, r.mw, r.mh);
        c.src = photo(c.W, c.H);
        c.picture = photo(c.MW, c.MH, "/usr/share/backgrounds/mate/nature/Aqua.jpg");
        ASSERT_FALSE(c.picture.empty());
        c.mask = fixtures::noiseGrey16(c.MW, c.MH, 4);
        c.intensity = 0.9f;
        c.zoom = r.zoom;
        c.scrollH = r.scrollH;
        c.scrollV = r.scrollV;
        c.aspect = r.aspect;
        c.luminance = r.luminance;
        c.contrast = r.contrast;
        c.saturation = r.saturation;
        c.tiling = r.tiling;
        c.autoAspect = r.autoAspect;
        c.originalW = 1200;
        c.originalH = 1000;
        c.layer = r.layer;
        EXPECT_EQ(referenceComposite(c), c.run());
    }
}

// Scroll 1 moves the picture half an image to the right (or down): the
// other half keeps the image even where painted, this half shows the
// picture's first half.
TEST(SPComposite, ScrollMovesThePictureByHalfTheImage)
{
    struct Row {
        float h, v;
    };
    for (Row r : {Row{1.0f, 0.0f}, Row{0.0f, 1.0f}, Row{-1.0f, 0.0f}}) {
        Composite c(64, 48, 64, 48);
        c.scrollH = r.h;
        c.scrollV = r.v;
        const Buffer16 out = c.run();
        for (int y = 0; y < c.H; ++y)
            for (int x = 0; x < c.W; ++x) {
                // Picture pixel under (x, y), or -1 where none is.
                const int px = x - int(r.h * c.W / 2), py = y - int(r.v * c.H / 2);
                for (int k = 0; k < 3; ++k) {
                    const int d = at(c.src, c.W, x, y, k);
                    if (px < 0 || px >= c.W || py < 0 || py >= c.H) {
                        ASSERT_EQ(d, at(out, c.W, x, y, k)) << r.h << " " << r.v << " " << x << "," << y;
                    } else {
                        // A position may fall a float rounding beside the pixel and
                        // take up to 1/16384 of a neighbour: at most 4 on noise.
                        ASSERT_NEAR(blend(d, at(c.picture, c.MW, px, py, k), 16383), at(out, c.W, x, y, k), 4)
                            << r.h << " " << r.v << " " << x << "," << y;
                    }
                }
            }
    }
}

// With tiling every painted pixel receives a picture value whatever the
// zoom, scroll and aspect; without it a small picture leaves most of the
// image as it was. Unpainted pixels never change.
TEST(SPComposite, TilingFillsEveryPaintedPixel)
{
    struct Row {
        float zoom, scrollH, scrollV, aspect;
    };
    const Row rows[] = {{0.5f, 0.0f, 0.0f, 1.0f}, {0.5f, 0.7f, -0.3f, 1.9f}, {1.5f, -1.0f, 1.0f, 0.1f},
                        {0.8f, 0.25f, 0.5f, 0.6f}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.zoom);
        Composite c(61, 47, 61, 47);
        c.picture = fixtures::flatRGB48(c.MW, c.MH, 50000, 10000, 20000);
        c.mask = fixtures::noiseGrey16(c.MW, c.MH, 8);
        for (std::size_t i = 0; i < c.mask.size(); i += 4)
            c.mask[i] = 0;
        c.zoom = r.zoom;
        c.scrollH = r.scrollH;
        c.scrollV = r.scrollV;
        c.aspect = r.aspect;
        for (int tiling : {1, 0}) {
            c.tiling = tiling;
            const Buffer16 out = c.run();
            int filled = 0, painted = 0;
            for (std::size_t i = 0; i < c.mask.size(); ++i) {
                const int m = c.mask[i], w = (m * 16384) >> 16;
                bool got = true;
                for (int k = 0; k < 3; ++k) {
                    const int d = c.src[i * 3 + k], p = c.picture[k];
                    if (m == 0) {
                        ASSERT_EQ(d, out[i * 3 + k]) << i;
                    }
                    got = got && out[i * 3 + k] == blend(d, p, w);
                }
                painted += m != 0;
                filled += m != 0 && got;
            }
            if (tiling) {
                EXPECT_EQ(painted, filled);
            } else if (r.zoom == 0.5f) {
                EXPECT_LT(filled, painted / 10);
            }
        }
    }
}

// Automatic aspect from a file of the masks' proportions is aspect 1; a file
// of other proportions stretches the picture.
TEST(SPComposite, AutomaticAspect)
{
    Composite manual(64, 48, 64, 48);
    manual.zoom = 0.8f; // the picture smaller than the image: its edges show the aspect
    const Buffer16 plain = manual.run();
    Composite automatic = manual;
    automatic.autoAspect = 1;
    automatic.aspect = 1.7f; // not read
    automatic.originalW = 4000;
    automatic.originalH = 3000;
    EXPECT_EQ(plain, automatic.run());
    automatic.originalW = 3000;
    automatic.originalH = 4000;
    EXPECT_NE(plain, automatic.run());
    automatic.originalW = automatic.originalH = 0; // no file size: taken as 1 x 1
    EXPECT_NE(plain, automatic.run());
}

// Layer mode 0 (and a negative one) is the plain blend; a positive mode
// blends through the layer method with its result clamped to 0..1.
TEST(SPComposite, LayerModes)
{
    const int w = 8, h = 6;
    const Buffer16 image = fixtures::flatRGB48(w, h, 40000, 20000, 60000);
    struct Row {
        const char *name;
        int mode;
        float intensity;
        int out[3]; // from image (40000, 20000, 60000) and picture (30000, 50000, 10000)
    };
    // Half intensity: w = (65535 x 8192) >> 16 = 8191.
    const Row rows[] = {
        {"plain", 0, 0.5f, {blend(40000, 30000, 8191), blend(20000, 50000, 8191), blend(60000, 10000, 8191)}},
        {"negative mode: plain", -4, 0.5f, {blend(40000, 30000, 8191), blend(20000, 50000, 8191), blend(60000, 10000, 8191)}},
        {"lighten", 1, 0.5f, {40000, blend(20000, 50000, 8191), 60000}},
        {"darken", 2, 0.5f, {blend(40000, 30000, 8191), 20000, blend(60000, 10000, 8191)}},
        // Add: every channel's sum exceeds white.
        {"add clamps", 16, 1.0f, {blend(40000, 65535, 16383), blend(20000, 65535, 16383), blend(60000, 65535, 16383)}},
        {"unknown mode: the layer", 49, 1.0f, {blend(40000, 30000, 16383), blend(20000, 50000, 16383), blend(60000, 10000, 16383)}},
    };
    for (const Row &r : rows) {
        Composite c(w, h, w, h);
        c.src = image;
        c.picture = fixtures::flatRGB48(w, h, 30000, 50000, 10000);
        c.layer = r.mode;
        c.intensity = r.intensity;
        EXPECT_EQ(fixtures::flatRGB48(w, h, r.out[0], r.out[1], r.out[2]), c.run()) << r.name;
    }
}

// Plain and layer blends, with and without tiling, on a photograph: the
// same at 1 and 8 threads, and a brush window over the whole-image result
// changes nothing.
TEST(SPComposite, ThreadsAndWindowRuns)
{
    Composite c(96, 64, 48, 32);
    c.src = photo(c.W, c.H);
    c.picture = photo(c.MW, c.MH, "/usr/share/backgrounds/mate/nature/Aqua.jpg");
    ASSERT_FALSE(c.src.empty());
    ASSERT_FALSE(c.picture.empty());
    c.mask = fixtures::noiseGrey16(c.MW, c.MH, 2);
    c.intensity = 0.8f;
    c.zoom = 0.7f;
    c.scrollH = 0.3f;
    c.luminance = 1.4f;
    c.contrast = 0.2f;
    c.saturation = 0.9f;
    for (int layer : {0, 12, 53})
        for (int tiling : {0, 1}) {
            SCOPED_TRACE(layer * 10 + tiling);
            c.layer = layer;
            c.tiling = tiling;
            Buffer16 one, eight;
            {
                fixtures::ThreadCountGuard threads(1);
                one = c.run();
            }
            {
                fixtures::ThreadCountGuard threads(8);
                eight = c.run();
            }
            EXPECT_EQ(one, eight);
            EXPECT_NE(c.src, one);
            EXPECT_EQ(one, c.run(one, 20, 16, 9.0f / 512));
        }
}

// Values from a stored project: zoom 0 (1/0) is the smallest zoom, values
// that are not numbers are the neutral ones, intensities above 1 are 1,
// through the chain and through the composite called on its own.
TEST(SPComposite, OutsideInputIsBroughtIntoRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    Composite ref(40, 30, 40, 30);
    ref.zoom = 0.5f;
    Buffer16 smallest;
    for (int tiling : {1, 0}) {
        ref.tiling = tiling;
        const Buffer16 expect = ref.run();
        if (tiling)
            smallest = expect;
        for (float zoom : {0.0f, -3.0f, 0.1f}) {
            Composite c = ref;
            c.zoom = zoom;
            EXPECT_EQ(expect, c.run()) << zoom << " " << tiling;
        }
    }
    ref.tiling = 1;
    ref.zoom = 1.0f;
    const Buffer16 neutral = ref.run();
    Composite c = ref;
    c.zoom = c.scrollH = c.scrollV = c.luminance = c.contrast = c.saturation = c.aspect = nan;
    c.intensity = 3.0f;
    EXPECT_EQ(neutral, c.run());
    c.intensity = inf;
    EXPECT_EQ(c.src, c.run()); // counts as 0: nothing painted

    // Called on its own, with the table of the neutral curve.
    Composite direct = ref;
    direct.zoom = 0.0f;
    direct.luminance = direct.contrast = direct.saturation = nan;
    Buffer16 hdr = ref.src, in = ref.src, out = ref.src;
    SSePa_Data d = direct.record(hdr, in, out);
    std::vector<int> cols(d.iImageWidth), rows(d.iImageHeight);
    MP_SP_BuildMaps(d, cols.data(), rows.data());
    MP_Pre_CalcSPEffects_Composite(&d, 0);
    MP_CalcSPEffects_Composite(&d, 0, 0, 0, d.iImageWidth, d.iImageHeight, cols.data(), rows.data());
    EXPECT_EQ(smallest, out);
    EXPECT_EQ(0.0f, d.fCOM_Zoom[0]); // the caller's record is left as it was
}

// The table and the composite each print their line.
TEST(SPComposite, TimingLines)
{
    const int old = MP_UI_GetShowExecuteKernelOutput();
    MP_UI_SetShowExecuteKernelOutput(1);
    Composite c(8, 6, 8, 6);
    c.zoom = 1.25f;
    c.scrollH = -0.5f;
    testing::internal::CaptureStdout();
    c.run();
    const std::string out = testing::internal::GetCapturedStdout();
    MP_UI_SetShowExecuteKernelOutput(old);
    const std::regex lines("[ 0-9]{2}[0-9]\\.[0-9]{2} ms - Composite create table \r\n"
                           "[ 0-9]{2}[0-9]\\.[0-9]{2} ms - Compositemask: 0 - Active: 1 - Scale:1.250000 - "
                           "Scroll H:-0.500000 V:0.000000 \r\n"
                           "[ 0-9]{2}[0-9]\\.[0-9]{2} ms - MP_UI_CalcSPEffects Full \r\n");
    EXPECT_TRUE(std::regex_match(out, lines)) << out;
}

} // namespace test_sp_composite_local
