// The line blurs: "gerichtete Weichzeichnung" smears each pixel along a
// quarter of the drawn line, "horizontale" and "vertikale Weichzeichnung"
// along a box of an eighth of the handle's extent. All three mix the blur
// with a glow of pixel and blur, and the tone spline of row 2 decides how
// much of it each luminance takes.
#include "core/operators/blur/MP_blur_internal.h"

#include "core/pixels/MP_boxblur.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct LineRun {
    float glow = 0.0f;
    MP_float3 lum{};
    // Direction blur: the factor that turns channel sums into means.
    float scale = 0.0f;
    const unsigned short *blurred = nullptr; // horizontal and vertical blur
};
LineRun g_line;

// Mask value of a source pixel from the tone-spline table.
inline float maskOf(MP_float3 c)
{
    return MP_temp_table[MP_lutIndex(g_line.lum.x * c.x + g_line.lum.y * c.y + g_line.lum.z * c.z)];
}

inline MP_float3 glowPixel(MP_float3 c, MP_float3 b)
{
    const float m = maskOf(c);
    const float g = g_line.glow;
    return {blur::glowMix(c.x, b.x, m, g), blur::glowMix(c.y, b.y, m, g), blur::glowMix(c.z, b.z, m, g)};
}

void splineTable(TaskFuncParams tp) { blur::splinePiece(tp.params, 2, tp.y_start, tp.y_end, MP_temp_table); }

// Sample offsets of the direction blur, the same for every pixel: sample k
// lies at floor(a + k i) from the pixel, a the start offset and i the
// increment (each in x and y).
struct LineOffsets {
    std::vector<int> dx, dy;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
};
LineOffsets g_offsets;

// Mean of the direction blur's samples for pixel (x, y) in 0..1, each
// sample clamped to the image (or, in panorama mode, its column wrapped
// round once).
inline MP_float3 lineMeanEdge(int x, int y, int width, int height, const unsigned short *src, bool wrap)
{
    const LineOffsets &o = g_offsets;
    std::int64_t s0 = 0, s1 = 0, s2 = 0;
    for (std::size_t k = 0; k < o.dx.size(); ++k) {
        int sx = x + o.dx[k];
        if (wrap) {
            if (sx < 0)
                sx += width;
            else if (sx >= width)
                sx -= width;
        }
        sx = MP_iclamp(sx, 0, width - 1);
        const int sy = MP_iclamp(y + o.dy[k], 0, height - 1);
        const unsigned short *q = src + (std::size_t(sy) * std::size_t(width) + std::size_t(sx)) * 3;
        s0 += q[0];
        s1 += q[1];
        s2 += q[2];
    }
    const float k = g_line.scale;
    return {float(s0) * k, float(s1) * k, float(s2) * k};
}

template <bool FULL> inline void linePixel(TaskFuncParams tp, int x, int y, MP_float3 bl)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t i = (std::size_t(y) * std::size_t(b.width) + std::size_t(x)) * 3;
    const MP_float3 c = MP_frameLoad(b.source + i);
    float o = 1.0f;
    if (!MP_entrySelected<FULL>(tp.params, x, y, b.output + i, c, &o))
        return;
    MP_entryStore<FULL>(b.output + i, c, glowPixel(c, bl), o);
}

// Direction blur rows: where every sample of a pixel lies inside the image
// the channel sums of a whole row segment grow by one shifted source row
// per sample; the other pixels clamp or wrap each sample.
template <bool FULL> void directionRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const int width = b.width, height = b.height;
    const bool wrap = b.panorama != 0;
    const LineOffsets &o = g_offsets;
    const int xl = MP_imin(width, MP_imax(0, -o.minX)), xr = MP_imax(xl, width - MP_imax(0, o.maxX));
    static thread_local std::vector<std::int32_t> sums;
    sums.assign(std::size_t(xr - xl) * 3, 0);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row of the longest lines, clamped or wrapped sample by sample
        // near the borders, is many milliseconds on a large picture: a
        // cancel is looked at before each.
        if (MP_frameCancelled())
            return;
        const bool rowInside = y + o.minY >= 0 && y + o.maxY < height;
        const int il = rowInside ? xl : width, ir = rowInside ? xr : width;
        for (int x = 0; x < MP_imin(il, width); ++x)
            linePixel<FULL>(tp, x, y, lineMeanEdge(x, y, width, height, b.source, wrap));
        if (il < ir) {
            std::fill(sums.begin(), sums.end(), 0);
            const std::size_t len = std::size_t(ir - il) * 3;
            std::int32_t *acc = sums.data();
            for (std::size_t k = 0; k < o.dx.size(); ++k) {
                const unsigned short *q =
                    b.source + (std::size_t(y + o.dy[k]) * std::size_t(width) + std::size_t(il + o.dx[k])) * 3;
                for (std::size_t j = 0; j < len; ++j)
                    acc[j] += q[j];
            }
            const float k = g_line.scale;
            for (int x = il; x < ir; ++x) {
                const std::int32_t *a = acc + std::size_t(x - il) * 3;
                linePixel<FULL>(tp, x, y, {float(a[0]) * k, float(a[1]) * k, float(a[2]) * k});
            }
        }
        for (int x = MP_imax(ir, MP_imin(il, width)); x < width; ++x)
            if (x >= ir || x < il)
                linePixel<FULL>(tp, x, y, lineMeanEdge(x, y, width, height, b.source, wrap));
    }
}

template <bool FULL> void boxPixels(TaskFuncParams tp)
{
    const int width = MP_frameBlock.width;
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (int x = 0; x < width; ++x)
            linePixel<FULL>(tp, x, y,
                            MP_frameLoad(g_line.blurred + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3));
}

// Start of the three entries: output image (and the blurred image), the
// selection of row 4, layer row 3, glow and luminance weights.
bool lineBegin(MP_EntryPass *pass, int width, int height, unsigned short *source, MP_Params *params,
               bool wantBlurred, bool pano)
{
    if (wantBlurred)
        pass->extraBytes = std::uint64_t(MP_framePixels(width, height)) * 6u;
    if (!MP_entryBegin(pass, width, height, source, params, 3, 4, 2, false, -1, pano))
        return false;
    g_line = LineRun{};
    g_line.glow = MP_frameSlider(params, 0);
    g_line.lum = MP_frameLumFloat(params);
    if (wantBlurred)
        g_line.blurred = static_cast<unsigned short *>(pass->extra);
    return true;
}

// Horizontal or vertical blur: one box pass of an eighth of the handle's
// extent into the blurred image, then the glow mix.
int boxLineBlur(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *params,
                bool vertical)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_EntryPass pass;
    if (!lineBegin(&pass, width, height, source, params, true, MP_framePanorama()))
        return -1;
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunTable(splineTable, tp);
    const int a = vertical ? 1 : 0, e = vertical ? 3 : 2;
    const float size = float(vertical ? height : width);
    const float extent = fabsf(blur::fraction(params, 1, e) * size - blur::fraction(params, 1, a) * size);
    const int r = int(MP_clamp(extent * 0.125f, 0.0f, float(vertical ? height : width)));
    auto *blurred = static_cast<unsigned short *>(pass.extra);
    if (ok) {
        if (r <= 0)
            std::memcpy(blurred, source, MP_framePixels(width, height) * 6);
        else if (vertical)
            MP_MT_VerBlurUnsignedShort3BufferKernelSize(r, width, height, source, blurred);
        else
            MP_MT_HorBlurUnsignedShort3BufferKernelSize(r, width, height, source, blurred);
        ok = !MP_frameCancelled();
    }
    if (ok)
        ok = MP_entryRunMain(boxPixels<true>, boxPixels<false>, tp, height, 1);
    return MP_entryFinish(&pass, ok, destination, width, height);
}

} // namespace

void MP_TaskPre1_calcPixelDirBlur(TaskFuncParams tp) { splineTable(tp); }
void MP_TaskPre1_calcPixelHorBlur(TaskFuncParams tp) { splineTable(tp); }
void MP_TaskPre1_calcPixelVerBlur(TaskFuncParams tp) { splineTable(tp); }
void MP_Task_calcPixelDirBlur(TaskFuncParams tp) { directionRows<true>(tp); }
void MP_Task_calcPixelDirBlur_reduced(TaskFuncParams tp) { directionRows<false>(tp); }
void MP_Task_calcPixelHorBlur(TaskFuncParams tp) { boxPixels<true>(tp); }
void MP_Task_calcPixelHorBlur_reduced(TaskFuncParams tp) { boxPixels<false>(tp); }
void MP_Task_calcPixelVerBlur(TaskFuncParams tp) { boxPixels<true>(tp); }
void MP_Task_calcPixelVerBlur_reduced(TaskFuncParams tp) { boxPixels<false>(tp); }

MP_BLUR_ENTRY(DirBlur)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_EntryPass pass;
    if (!lineBegin(&pass, width, height, source, params, false, MP_framePanorama()))
        return -1;
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    // The segment is a quarter of the line, centred on the pixel.
    const float dx = (blur::fraction(params, 1, 2) - blur::fraction(params, 1, 0)) * float(width);
    const float dy = (blur::fraction(params, 1, 3) - blur::fraction(params, 1, 1)) * float(height);
    int L = int(sqrtf(0.0625f * dx * dx + 0.0625f * dy * dy));
    // Lines beyond a few thousand pixels space their samples further apart.
    const int s = MP_imax(1, int(powf(float(MP_imax(L - 1000, 0)), 0.125f)));
    L = MP_imax(1, MP_imin(L, int(rs.scale * 500.0f)));
    const float w = float(s) / float(L);
    const float ax = -0.125f * dx, ay = -0.125f * dy, ix = 0.25f * dx * w, iy = 0.25f * dy * w;
    const int n = (L + s - 1) / s;
    g_line.scale = w * MP_FRAME_C;
    LineOffsets &o = g_offsets;
    o.dx.resize(std::size_t(n));
    o.dy.resize(std::size_t(n));
    // Below the full size each sample reads the pixel nearest to the middle
    // of its step: the full size's samples, from the segment's start and
    // each the pixel up and left of it, sit about a full-size pixel before
    // the segment's middle, but the same rule in a render's pixels put the
    // whole blur about a render pixel aside, many full-size pixels on a
    // card.
    const bool smaller = !rs.full();
    const double mid = smaller ? 0.5 : 0.0, round = smaller ? 0.5 : 0.0;
    for (int k = 0; k < n; ++k) {
        o.dx[std::size_t(k)] = int(std::floor(double(ax) + (double(k) + mid) * double(ix) + round));
        o.dy[std::size_t(k)] = int(std::floor(double(ay) + (double(k) + mid) * double(iy) + round));
    }
    o.minX = *std::min_element(o.dx.begin(), o.dx.end());
    o.maxX = *std::max_element(o.dx.begin(), o.dx.end());
    o.minY = *std::min_element(o.dy.begin(), o.dy.end());
    o.maxY = *std::max_element(o.dy.begin(), o.dy.end());
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunTable(MP_TaskPre1_calcPixelDirBlur, tp);
    if (ok)
        ok = MP_entryRunMain(MP_Task_calcPixelDirBlur, MP_Task_calcPixelDirBlur_reduced, tp, height, 1);
    return MP_entryFinish(&pass, ok, destination, width, height);
}

MP_BLUR_ENTRY(HorBlur)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return boxLineBlur(width, height, source, destination, params, false);
}

MP_BLUR_ENTRY(VerBlur)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return boxLineBlur(width, height, source, destination, params, true);
}
