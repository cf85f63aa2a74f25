// Gradient-adaptive sharpening: an unsharp mask whose local mean is taken
// along two perpendicular lines through the pixel, one along the gradient
// of a strongly smoothed luminance image and one across it, each as long as
// that gradient is strong. Noise damping, artefact protection and colour
// correction then temper the sharpened colour.
#include "core/operators/sharpen/MP_gradientsharpen.h"

#include "core/pixels/MP_boxblur.h"
#include "core/pixels/MP_interpol.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/execution/toolkit/MP_renderscale.h"

#include <cmath>
#include <cstring>

namespace {

// Values of the running operator besides the frame's task block.
struct GradBlock {
    const unsigned short *smoothed = nullptr; // blurred luminance image
    int radius = 1;
    float amount = 0.0f;
    float artefacts = 0.0f;
    float noise = 0.0f;
    float colour = 0.0f;
    float spread = 1.0f; // the render's scale, by which the noise damping's deviation is taken
    float share = 1.0f;  // of the sharpening, below 1 where the window is wider than the radius made small
    MP_float3 lw{0.0f, 0.0f, 0.0f};
};
GradBlock g_block;

inline float lumOf(const MP_float3 &w, const MP_float3 &c) { return w.x * c.x + w.y * c.y + w.z * c.z; }

// The operator's colour for pixel (x, y) before the layer step.
MP_float3 gradientPixel(int x, int y, const MP_float3 &S)
{
    const TaskParamsV &b = MP_frameBlock;
    const GradBlock &g = g_block;
    const int W = b.width, H = b.height;
    const std::ptrdiff_t Wp = W;

    // Gradient of the smoothed luminance over the window clipped to the image.
    const int half = MP_imax(1, g.radius / 2);
    const int left = MP_imax(-half, -x), right = MP_imin(half, W - 1 - x);
    const int top = MP_imax(-half, -y), bottom = MP_imin(half, H - 1 - y);
    const unsigned short *M = g.smoothed;
    const int J = M[std::ptrdiff_t(y) * Wp + x];
    float gx = 0.0f, gy = 0.0f;
    for (int r = top; r <= bottom; ++r) {
        const unsigned short *row = M + (std::ptrdiff_t(y) + r) * Wp + x;
        int sumL = 0, sumR = 0;
        for (int c = left; c < 0; ++c)
            sumL += J - row[c];
        for (int c = 1; c <= right; ++c)
            sumR += J - row[c];
        gx += float(sumL - sumR);
        const int all = sumL + sumR + (J - row[0]);
        if (r < 0)
            gy += float(all);
        else if (r > 0)
            gy -= float(all);
    }
    const float count = float((right - left + 1) * (bottom - top + 1));
    const float k = (0.0030518044f / count) * (float(g.radius) * g.amount);
    const float hx = gx * k, hy = gy * k;

    // Sampling cross: line A along (hx, hy), line B across it.
    const float fx = float(x), fy = float(y);
    const float dxl = (hx + fx) - (fx - hx), dyl = (fy + hy) - (fy - hy);
    int n = int(std::sqrt(std::sqrt(dxl * dxl + dyl * dyl)));
    if (n < 1)
        n = 1;
    const float ax0 = fx - hx, ay0 = fy - hy, ax1 = fx + hx, ay1 = fy + hy;
    const float bx0 = fx - hy, by0 = fy + hx, bx1 = fx + hy, by1 = fy - hx;
    const float invn = 1.0f / float(n);
    int sr = 0, sg = 0, sb = 0;
    for (int i = 0; i <= n; ++i) {
        const float t = float(i) * invn;
        MP_tex2D16intBilinearAddToInt(W, H, b.source, &sr, &sg, &sb, ax0 + (ax1 - ax0) * t, ay0 + (ay1 - ay0) * t);
        MP_tex2D16intBilinearAddToInt(W, H, b.source, &sr, &sg, &sb, bx0 + (bx1 - bx0) * t, by0 + (by1 - by0) * t);
    }
    const float ns = float(2 * n + 2);
    const MP_float3 mean{float(sr) * MP_FRAME_C / ns, float(sg) * MP_FRAME_C / ns, float(sb) * MP_FRAME_C / ns};

    // Noise damping from the 5 x 5 luminance neighbourhood.
    const unsigned short *Y = b.lum;
    const int Q = Y[std::ptrdiff_t(y) * Wp + x];
    const int x0 = MP_imax(0, x - 2), x1 = MP_imin(x + 2, W - 1);
    const int y0 = MP_imax(0, y - 2), y1 = MP_imin(y + 2, H - 1);
    int dev = 0;
    for (int yy = y0; yy <= y1; ++yy) {
        const unsigned short *row = Y + std::ptrdiff_t(yy) * Wp;
        for (int xx = x0; xx <= x1; ++xx)
            dev += std::abs(Q - int(row[xx]));
    }
    float m = float(dev) / float((x1 - x0 + 1) * (y1 - y0 + 1));
    if (g.spread < 1.0f)
        m *= g.spread;
    const float a = (std::sqrt(m / 65535.0f) - 1.0f) * g.noise + 1.0f;

    const float u1 = 1.0f - a;
    const MP_float3 c1{S.x * u1 + (S.x - (mean.x - S.x) * g.amount) * a,
                       S.y * u1 + (S.y - (mean.y - S.y) * g.amount) * a,
                       S.z * u1 + (S.z - (mean.z - S.z) * g.amount) * a};

    // Artefact protection: less where the luminance changes much.
    const float d = std::fabs(lumOf(g.lw, c1) - float(Q) / 65535.0f);
    const float od = 1.0f - d;
    const float w = od * od * od * g.artefacts + (1.0f - g.artefacts);
    const float uw = 1.0f - w;
    const MP_float3 c2{S.x * uw + c1.x * w, S.y * uw + c1.y * w, S.z * uw + c1.z * w};

    // Colour correction: the source's hue and saturation at the new luminance.
    const float len2 = S.x * S.x + S.y * S.y + S.z * S.z;
    MP_float3 u{0.57734996f, 0.57734996f, 0.57734996f};
    if (len2 > 0.0f) {
        const float inv = 1.0f / std::sqrt(len2);
        u = {S.x * inv, S.y * inv, S.z * inv};
    }
    float L = lumOf(g.lw, u);
    if (L <= 0.0f)
        L = 0.001f;
    const float Wc = lumOf(g.lw, c2) / L * g.colour;
    const float uc = 1.0f - g.colour;
    const MP_float3 c3{u.x * Wc + c2.x * uc, u.y * Wc + c2.y * uc, u.z * Wc + c2.z * uc};
    if (!(g.share < 1.0f))
        return c3;
    return {S.x + (c3.x - S.x) * g.share, S.y + (c3.y - S.y) * g.share, S.z + (c3.z - S.z) * g.share};
}

template <bool FULL>
void gradientTask(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::ptrdiff_t W = b.width;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // At the largest radius each pixel samples two long lines: a chunk's
        // band on one thread is a long stretch, so each row looks first.
        if (MP_frameCancelled())
            return;
        const unsigned short *s = b.source + std::ptrdiff_t(y) * W * 3;
        unsigned short *o = b.output + std::ptrdiff_t(y) * W * 3;
        for (int x = 0; x < b.width; ++x, s += 3, o += 3) {
            const MP_float3 S = MP_frameLoad(s);
            if (FULL) {
                const float sel = MP_frameSelection(tp.params, x, y);
                if (!(sel > 0.0f)) {
                    MP_frameStore(o, S);
                    continue;
                }
                const MP_float3 r = gradientPixel(x, y, S);
                const MP_float3 rc{MP_clamp(r.x, 0.0f, 1.0f), MP_clamp(r.y, 0.0f, 1.0f), MP_clamp(r.z, 0.0f, 1.0f)};
                MP_frameStore(o, MP_frameLayerBlend(S, rc, sel));
            } else {
                MP_frameStore(o, gradientPixel(x, y, S));
            }
        }
    }
}

} // namespace

void MP_TaskPre2_calcPixelGradientSharpen(TaskFuncParams tp) { MP_frameLumRows(tp); }
void MP_Task_calcPixelGradientSharpen(TaskFuncParams tp) { gradientTask<true>(tp); }
void MP_Task_calcPixelGradientSharpenReduced(TaskFuncParams tp) { gradientTask<false>(tp); }

void MP_Task_calcPixelGradientSharpenPath(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::ptrdiff_t W = b.width;
    const float amount = g_block.amount;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *s = b.source + std::ptrdiff_t(y) * W * 3;
        unsigned short *o = b.output + std::ptrdiff_t(y) * W * 3;
        for (int x = 0; x < b.width; ++x, s += 3, o += 3) {
            const MP_float3 S = MP_frameLoad(s);
            const float sel = MP_frameSelection(tp.params, x, y);
            if (!(sel > 0.0f)) {
                MP_frameStore(o, S);
                continue;
            }
            MP_float3 sum{0.0f, 0.0f, 0.0f};
            for (int j = 0; j <= 4; ++j) {
                const MP_float3 v = MP_tex2D16intBilinear(b.width, b.height, b.source, float(x - j), float(y + j));
                sum = {sum.x + v.x, sum.y + v.y, sum.z + v.z};
            }
            const float u = 1.0f - amount;
            const MP_float3 r{S.x * u + sum.x / 5.0f * amount, S.y * u + sum.y / 5.0f * amount,
                              S.z * u + sum.z / 5.0f * amount};
            MP_frameStore(o, MP_frameLayerBlend(S, r, sel));
        }
    }
}

void MP_gradientSharpenPrepare(const unsigned short *smoothed, const MP_Params *params, const MP_RenderScale &rs)
{
    g_block = GradBlock{};
    g_block.smoothed = smoothed;
    const float scale = rs.scale;
    g_block.radius = int(MP_frameSlider(params, 0) * 24.0f * scale) + 1;
    // The full size's radius made as small. The window is a whole number of
    // pixels, at least one: the difference of a pixel to the mean around
    // it, which grows with the square of the radius, is taken by the share
    // of the radius made small to the window's (a card's first render at a
    // thirtieth sharpened at 1 pixel where the full size's 13 pixels make
    // 0.4 of one). At full size the two are the same.
    const float reach = (float(int(MP_frameSlider(params, 0) * 24.0f)) + 1.0f) * scale;
    const float ratio = reach / float(g_block.radius);
    if (ratio < 1.0f)
        g_block.share = ratio * ratio;
    // The noise damping reads the deviation of a 5 x 5 neighbourhood, which
    // on a render at scale s spans 1/s times the full size's: on a slope
    // the deviation grows with the span, and is taken back by s.
    g_block.spread = scale;
    g_block.amount = std::sqrt(MP_frameSlider(params, 1)) * 4.0f;
    g_block.artefacts = MP_frameSlider(params, 3);
    g_block.noise = MP_frameSlider(params, 4);
    g_block.colour = MP_frameSlider(params, 5);
    g_block.lw = MP_frameLumFloat(params);
}

int MP_calcPixelGradientSharpen(int width, int height, unsigned short *source, unsigned short *destination, int, int,
                                MP_Params *params)
{
    if (!source || !destination || !params)
        return -2;
    const std::size_t npix = MP_framePixels(width, height);
    if (npix == 0)
        return MP_FRAME_OK;
    auto *lum = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 2u));
    auto *smoothed = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 2u));
    auto *output = static_cast<unsigned short *>(MP_frameScratch(std::uint64_t(npix) * 6u));
    if (!lum || !smoothed || !output) {
        MP_frameFree(lum);
        MP_frameFree(smoothed);
        return MP_FRAME_NOBUFFER;
    }
    MP_calcPrepareGeometry(width, height, 7, params);
    MP_frameBegin(width, height, source, 7, 0);
    MP_frameBlock.lum = lum;
    MP_frameBlock.output = output;
    MP_frameBlock.layerMode = MP_frameLayerMode(params, 6);
    MP_frameBlock.opacity = MP_frameOpacity(params, 6);
    TaskFuncParams tp = MP_frameTask(params);
    bool complete = MP_frameRunRows(MP_TaskPre2_calcPixelGradientSharpen, tp, height,
                                    MP_idealThreadCount > 0 ? MP_idealThreadCount : 1);

    // The smoothed luminance: three box passes whose radii add up to a
    // fraction of the image width ("Glättung" in whole percent).
    std::memcpy(smoothed, lum, npix * 2u);
    const int percent = int(MP_frameSlider(params, 2) * 100.0f);
    const int size = MP_imax(3, int(float(width) * 0.75f * float(percent) / 100.0f));
    int rc = MP_FRAME_OK;
    if (complete) {
        // One blur call a pass: the three in one call were a stretch of a
        // fifth of a second at 24 megapixels.
        const int blurred = MP_frameBlurPassesCeiling(smoothed, width, height, size, 3);
        if (blurred == MP_ERR_CANCELLED)
            rc = MP_FRAME_CANCELLED;
        else if (blurred != 0)
            rc = MP_FRAME_NOBUFFER;
    }
    if (rc == MP_FRAME_OK) {
        MP_gradientSharpenPrepare(smoothed, params, MP_runRenderScale(params, width, height));
        const bool full = MP_frameIsFull(MP_frameBlock.layerMode, MP_frameBlock.opacity, params);
        complete = MP_frameRunMain(full ? MP_Task_calcPixelGradientSharpen : MP_Task_calcPixelGradientSharpenReduced,
                                   tp, height, 1) &&
                   complete;
        rc = MP_frameFinish(complete, output, destination, npix);
    }
    MP_frameFree(lum);
    MP_frameFree(smoothed);
    return rc;
}
