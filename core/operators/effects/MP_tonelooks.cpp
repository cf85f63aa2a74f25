// Tone looks: "Solarize" folds the luminance back and forth, "Posterize"
// brings it down to steps, "Unter Wasser" lets red, then green, then blue
// fade towards the bottom, and "C64 Farben" paints blocks in the nearest
// colour of a 16-colour home-computer palette.
#include "core/operators/effects/MP_effects.h"
#include "core/operators/effects/MP_effects_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

namespace {

// ---- Solarize ------------------------------------------------------------------
struct SolarizeValues {
    float solarizeStrength = 0.0f; // fold gain k = 5 s + 0.999
};

template <bool FULL> void solarizeRows(TaskFuncParams tp)
{
    const float k = MP_frameValues<SolarizeValues>().solarizeStrength;
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    MP_effectPointRows<FULL>(tp, [&](const unsigned short *, MP_float3 c, int, int) {
        const float L = MP_effectLum(lw, c);
        float t = L * k;
        // Two subtractions at most: k < 6 keeps t below 2 afterwards.
        if (t >= 2.0f)
            t -= 2.0f;
        if (t >= 2.0f)
            t -= 2.0f;
        if (!(t > 0.0f && L > 0.0f))
            return c;
        const float f = t <= 1.0f ? t : 2.0f - t;
        const float n = 1.0f / std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z + 0.001f);
        MP_float3 r = {c.x * n, c.y * n, c.z * n};
        const float m = MP_max(r.x, MP_max(r.y, r.z));
        const float g = f / m; // L > 0, so the largest channel is above 0
        return MP_float3{r.x * g, r.y * g, r.z * g};
    });
}

// ---- Posterize -----------------------------------------------------------------
struct PosterizeValues {
    float posterizeStep = 0.0f; // step q, read by the table pre-pass
};

void posterizePre(TaskFuncParams tp) { MP_effectPosterizePiece(tp, MP_frameValues<PosterizeValues>().posterizeStep); }

template <bool FULL> void posterizeRows(TaskFuncParams tp)
{
    const MP_FrameLumWeights w = MP_frameLumWeights(tp.params);
    if (FULL) {
        MP_effectPointRows<true>(tp, [&](const unsigned short *sp, MP_float3, int, int) {
            const float p = MP_temp_table[MP_frameLum14(w, sp[0], sp[1], sp[2])];
            return MP_float3{MP_min(1.0f, float(sp[0]) * p * MP_FRAME_C), MP_min(1.0f, float(sp[1]) * p * MP_FRAME_C),
                             MP_min(1.0f, float(sp[2]) * p * MP_FRAME_C)};
        });
        return;
    }
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t n = std::size_t(b.width) * 3;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *sp = b.source + std::size_t(y) * n;
        unsigned short *op = b.output + std::size_t(y) * n;
        for (std::size_t i = 0; i < n; i += 3) {
            const float p = MP_temp_table[MP_frameLum14(w, sp[i], sp[i + 1], sp[i + 2])];
            for (int ch = 0; ch < 3; ++ch)
                op[i + ch] = MP_frameRaw2S(float(sp[i + ch]) * p);
        }
    }
}

// ---- Unter Wasser --------------------------------------------------------------
// Per row the three absorptions in 14-bit fixed point.
struct UnderWaterValues {
    float waterDepth = 0.0f; // depth d
};

struct Absorb {
    int r, g, b;
};
inline Absorb absorption(int y, int height, float d)
{
    const float g = float(y) / float(height) * 0.2f + d;
    auto keep = [](float a) { return 16384 - int(MP_clamp(a, 0.0f, 1.0f) * 16384.0f); };
    return {keep(1.5f * g), keep(1.5f * (g - 0.25f)), keep(1.5f * (g - 0.5f))};
}

template <bool FULL> void underWaterRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const float depth = MP_frameValues<UnderWaterValues>().waterDepth;
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const Absorb a = absorption(y, b.height, depth);
        const std::size_t row = std::size_t(y) * width * 3;
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned short *sp = b.source + row + 3 * x;
            unsigned short *op = b.output + row + 3 * x;
            const unsigned short r = (unsigned short)((sp[0] * a.r) >> 14);
            const unsigned short g = (unsigned short)((sp[1] * a.g) >> 14);
            const unsigned short bl = (unsigned short)((sp[2] * a.b) >> 14);
            if (!FULL) {
                op[0] = r, op[1] = g, op[2] = bl;
                continue;
            }
            const MP_float3 c = MP_frameLoad(sp);
            float w = 1.0f;
            if (!MP_entrySelected<true>(tp.params, int(x), y, op, c, &w))
                continue;
            MP_entryStoreFull(op, c, MP_float3{MP_frameS2F(r), MP_frameS2F(g), MP_frameS2F(bl)}, w);
        }
    }
}

// ---- C64 Farben ----------------------------------------------------------------
// Palette order matters: on equal distance the lower entry wins.
const int kPalette[16][3] = {{0, 0, 0},       {255, 255, 255}, {104, 55, 43},  {112, 164, 178},
                             {111, 61, 134},  {88, 141, 67},   {53, 40, 121},  {184, 199, 111},
                             {111, 79, 37},   {67, 57, 0},     {154, 103, 89}, {68, 68, 68},
                             {108, 108, 108}, {154, 210, 132}, {108, 94, 181}, {149, 149, 149}};

int nearestEntry(int r, int g, int b)
{
    int best = 134217727, entry = 0;
    for (int i = 0; i < 16; ++i) {
        const int dr = r - kPalette[i][0], dg = g - kPalette[i][1], db = b - kPalette[i][2];
        const int d = dr * dr + dg * dg + db * db;
        if (d < best)
            best = d, entry = i;
    }
    return entry;
}

// Below the full size the full size's blocks (c x 2c full-size pixels laid
// from the top left corner) are shown made as small as the render: each
// block takes the palette colour nearest to the render's mean over the
// block (over a render pixel round its centre when the block is smaller),
// and each render pixel the mean of the blocks' colours by the share of it
// each covers. Blocks counted in the render's own pixels drew a card's
// blocks ten times too large. A block is kept at least 1/32 of a render
// pixel wide, which bounds the work of a render far below the full size.
bool c64Smaller(int width, int height, const unsigned short *source, const MP_EntryPass &pass, MP_Params *params,
                int c, float psf, bool blend)
{
    const double bw = std::max(2.0 * double(c) * double(psf), 1.0 / 32.0), bh = 0.5 * bw;
    const std::size_t nbx = std::size_t(std::ceil(double(width) / bw));
    const std::size_t nby = std::size_t(std::ceil(double(height) / bh));
    std::vector<std::uint8_t> entry;
    try {
        entry.resize(nbx * nby);
    } catch (const std::bad_alloc &) {
        return false;
    }
    const std::size_t W = std::size_t(width);
    // A span [a0, a1) of one block along an axis of n pixels, at least a
    // pixel wide round its centre.
    auto span = [](double a0, double a1, int n, double *s0, double *s1) {
        a1 = std::min(a1, double(n));
        if (a1 - a0 < 1.0) {
            const double m = 0.5 * (a0 + a1);
            a0 = m - 0.5, a1 = m + 0.5;
        }
        *s0 = std::max(a0, 0.0), *s1 = std::min(a1, double(n));
    };
    for (std::size_t ky = 0; ky < nby; ++ky) {
        if (MP_frameCancelled())
            return false;
        double y0, y1;
        span(double(ky) * bh, double(ky + 1) * bh, height, &y0, &y1);
        for (std::size_t kx = 0; kx < nbx; ++kx) {
            double x0, x1;
            span(double(kx) * bw, double(kx + 1) * bw, width, &x0, &x1);
            double sum[3] = {0.0, 0.0, 0.0}, area = 0.0;
            for (int y = int(y0); y < height && double(y) < y1; ++y) {
                const double fy = std::min(y1, y + 1.0) - std::max(y0, double(y));
                for (int x = int(x0); x < width && double(x) < x1; ++x) {
                    const double f = fy * (std::min(x1, x + 1.0) - std::max(x0, double(x)));
                    const unsigned short *sp = source + 3 * (std::size_t(y) * W + std::size_t(x));
                    sum[0] += f * sp[0], sum[1] += f * sp[1], sum[2] += f * sp[2];
                    area += f;
                }
            }
            const double inv = area > 0.0 ? 1.0 / area : 0.0;
            entry[ky * nbx + kx] = std::uint8_t(nearestEntry(int(sum[0] * inv) >> 8, int(sum[1] * inv) >> 8,
                                                             int(sum[2] * inv) >> 8));
        }
    }
    for (int y = 0; y < height; ++y) {
        if (MP_frameCancelled())
            return false;
        const std::size_t ky0 = std::size_t(double(y) / bh);
        for (int x = 0; x < width; ++x) {
            const std::size_t kx0 = std::size_t(double(x) / bw);
            double sum[3] = {0.0, 0.0, 0.0};
            for (std::size_t ky = ky0; ky < nby && double(ky) * bh < y + 1.0; ++ky) {
                const double fy = std::min(double(ky + 1) * bh, y + 1.0) - std::max(double(ky) * bh, double(y));
                if (!(fy > 0.0))
                    continue;
                for (std::size_t kx = kx0; kx < nbx && double(kx) * bw < x + 1.0; ++kx) {
                    const double f =
                        fy * (std::min(double(kx + 1) * bw, x + 1.0) - std::max(double(kx) * bw, double(x)));
                    if (!(f > 0.0))
                        continue;
                    const int *pal = kPalette[entry[ky * nbx + kx]];
                    sum[0] += f * pal[0], sum[1] += f * pal[1], sum[2] += f * pal[2];
                }
            }
            const std::size_t i = 3 * (std::size_t(y) * W + std::size_t(x));
            unsigned short *op = pass.out + i;
            const unsigned short v[3] = {(unsigned short)std::lround(std::min(256.0 * sum[0], 65535.0)),
                                         (unsigned short)std::lround(std::min(256.0 * sum[1], 65535.0)),
                                         (unsigned short)std::lround(std::min(256.0 * sum[2], 65535.0))};
            if (!blend) {
                op[0] = v[0], op[1] = v[1], op[2] = v[2];
                continue;
            }
            const MP_float3 pf = {float(v[0]) * MP_FRAME_C, float(v[1]) * MP_FRAME_C, float(v[2]) * MP_FRAME_C};
            MP_entryStoreFull(op, MP_frameLoad(source + i), pf, MP_frameSelection(params, x, y));
        }
    }
    return true;
}

} // namespace

void MP_Task_calcPixelColorSolarize(TaskFuncParams tp) { solarizeRows<true>(tp); }
void MP_Task_calcPixelColorSolarizeReduced(TaskFuncParams tp) { solarizeRows<false>(tp); }
void MP_TaskPre1_calcPixelPosterize(TaskFuncParams tp) { posterizePre(tp); }
void MP_Task_calcPixelPosterize(TaskFuncParams tp) { posterizeRows<true>(tp); }
void MP_Task_calcPixelPosterizeReduced(TaskFuncParams tp) { posterizeRows<false>(tp); }
void MP_Task_calcPixelUnderWater(TaskFuncParams tp) { underWaterRows<true>(tp); }
void MP_Task_calcPixelUnderWaterReduced(TaskFuncParams tp) { underWaterRows<false>(tp); }

MP_EFFECT_ENTRY(ColorSolarize)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return MP_effectEntry(
        width, height, source, destination, params, 1, 2,
        [&](TaskFuncParams) {
            MP_frameSetValues(SolarizeValues{5.0f * MP_frameSlider(params, 0) + 0.999f});
            return true;
        },
        MP_Task_calcPixelColorSolarize, MP_Task_calcPixelColorSolarizeReduced, 8);
}

MP_EFFECT_ENTRY(Posterize)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return MP_effectEntry(
        width, height, source, destination, params, 1, 2,
        [&](TaskFuncParams tp) {
            const float s = MP_frameSlider(params, 0);
            MP_frameSetValues(PosterizeValues{(0.3f - 0.3f * s) * 0.99f + 0.005f});
            return MP_frameRunTable(MP_TaskPre1_calcPixelPosterize, tp);
        },
        MP_Task_calcPixelPosterize, MP_Task_calcPixelPosterizeReduced, 4);
}

MP_EFFECT_ENTRY(UnderWater)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return MP_effectEntry(
        width, height, source, destination, params, 1, 2,
        [&](TaskFuncParams) {
            MP_frameSetValues(UnderWaterValues{MP_frameSlider(params, 0)});
            return true;
        },
        MP_Task_calcPixelUnderWater, MP_Task_calcPixelUnderWaterReduced, 8);
}

MP_EFFECT_ENTRY(C64)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const int c = int(9.0f * MP_frameSlider(params, 0) + 1.0f + 0.05f);
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 1, 2, -1, false))
        return -1;
    const bool blend = MP_entryIsFull(params);
    const float psf = params->previewscalingfactor;
    if (psf > 0.0f && psf < 1.0f)
        return MP_entryFinish(&pass, c64Smaller(width, height, source, pass, params, c, psf, blend), destination,
                              width, height);
    const std::size_t W = std::size_t(width);
    bool complete = true;
    for (int by = 0; by < height && complete; by += c) {
        if (MP_frameCancelled()) {
            complete = false;
            break;
        }
        const int yEnd = MP_imin(by + c, height);
        for (int bx = 0; bx < width; bx += 2 * c) {
            const int xEnd = MP_imin(bx + 2 * c, width);
            std::int64_t sum[3] = {0, 0, 0};
            for (int y = by; y < yEnd; ++y)
                for (int x = bx; x < xEnd; ++x) {
                    const unsigned short *sp = source + 3 * (std::size_t(y) * W + std::size_t(x));
                    sum[0] += sp[0], sum[1] += sp[1], sum[2] += sp[2];
                }
            const std::int64_t count = std::int64_t(yEnd - by) * std::int64_t(xEnd - bx);
            const int e = nearestEntry(int(sum[0] / count) >> 8, int(sum[1] / count) >> 8, int(sum[2] / count) >> 8);
            const unsigned short pal[3] = {(unsigned short)(256 * kPalette[e][0]), (unsigned short)(256 * kPalette[e][1]),
                                           (unsigned short)(256 * kPalette[e][2])};
            const MP_float3 pf = {float(pal[0]) * MP_FRAME_C, float(pal[1]) * MP_FRAME_C, float(pal[2]) * MP_FRAME_C};
            for (int y = by; y < yEnd; ++y)
                for (int x = bx; x < xEnd; ++x) {
                    const std::size_t i = 3 * (std::size_t(y) * W + std::size_t(x));
                    unsigned short *op = pass.out + i;
                    if (!blend) {
                        op[0] = pal[0], op[1] = pal[1], op[2] = pal[2];
                        continue;
                    }
                    MP_entryStoreFull(op, MP_frameLoad(source + i), pf, MP_frameSelection(params, x, y));
                }
        }
        if (yEnd % 1024 == 0)
            C_AddMessage(mp_progress::_category,
                         mp_progress::_progressstart + float(yEnd) / float(height) * mp_progress::_progressdelta);
    }
    return MP_entryFinish(&pass, complete, destination, width, height);
}
