// "Würfel" rebuilds the picture from small shaded cubes on a staggered
// grid. Each cell's cube is painted, on the calling thread, in the cell's
// mean colour (or the pixels' own colours by "Transparenz") and shaded by
// the cube tile of slot 3; a mask curve over the brightness then mixes the
// cube picture with the source in row bands.
#include "core/operators/effects/MP_cubify.h"
#include "core/operators/effects/MP_effects.h"
#include "core/operators/effects/MP_effects_internal.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The cube picture of the run, read by the mix pass.
struct CubifyValues {
    const unsigned short *effectImage = nullptr;
};

void cubifyMaskPiece(TaskFuncParams tp) { MP_effectSplinePiece(tp, MP_temp_table, 3); }

template <bool FULL> void cubifyRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const unsigned short *cubes = MP_frameValues<CubifyValues>().effectImage;
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * width * 3;
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t i = row + 3 * x;
            const unsigned short *sp = b.source + i;
            unsigned short *op = b.output + i;
            const MP_float3 c = MP_frameLoad(sp);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, int(x), y, op, c, &w))
                continue;
            const float v =
                MP_temp_table[(unsigned short)(int(float(sp[0] + sp[1] + sp[2]) * 0.33333f))];
            const float keep = 1.0f - v;
            MP_float3 m;
            m.x = (float(sp[0]) * keep + float(cubes[i]) * v) * MP_FRAME_C;
            m.y = (float(sp[1]) * keep + float(cubes[i + 1]) * v) * MP_FRAME_C;
            m.z = (float(sp[2]) * keep + float(cubes[i + 2]) * v) * MP_FRAME_C;
            if (FULL)
                m = {MP_min(1.0f, m.x), MP_min(1.0f, m.y), MP_min(1.0f, m.z)};
            MP_entryStore<FULL>(op, c, m, w);
        }
    }
}

} // namespace

CubifyDerived MP_cubifyDerived(float size, float rand)
{
    CubifyDerived d;
    d.m = MP_iclamp(int(7.0f * size + 1.0f), 1, 8);
    d.o = MP_iclamp(int(8.0f * rand + 0.05f), 0, 8) + 2 * d.m + 1;
    return d;
}

namespace {

// Paints the full-size cubes texel for texel: every cell of the staggered
// grid takes the mean colour of the source pixels under its cube and
// paints its cube's texels over the picture, each row of cells over the
// one above.
bool paintFull(int width, int height, const unsigned short *source, unsigned short *cubes, const unsigned short *tile,
               int tileWidth, int m, int o, float a)
{
    const std::size_t W = std::size_t(width), pitch = std::size_t(tileWidth);
    const std::size_t band = std::size_t(64 * (m - 1));
    const float keep = 1.0f - a;
    int D = 0;
    for (int cy = -2 * o; cy < height + 2 * o; cy += 2 * o - m, D ^= 1) {
        if (MP_frameCancelled())
            return false;
        const int y0 = MP_imax(0, cy - o), y1 = MP_imin(cy + o, height);
        if (y0 >= y1)
            continue;
        for (int cx = D * o - 2 * o; cx < width + 2 * o + D * o; cx += 2 * o) {
            const int x0 = MP_imax(0, cx - o), x1 = MP_imin(cx + o, width);
            if (x0 >= x1)
                continue;
            auto texel = [&](int x, int y) {
                return tile + 3 * ((band + std::size_t(y - (cy - o))) * pitch + std::size_t(x - (cx - o)));
            };
            std::int64_t sum[3] = {0, 0, 0}, n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    if (texel(x, y)[0] == 0)
                        continue;
                    const unsigned short *sp = source + 3 * (std::size_t(y) * W + std::size_t(x));
                    sum[0] += sp[0], sum[1] += sp[1], sum[2] += sp[2], ++n;
                }
            if (n == 0)
                continue;
            const float avg[3] = {float(sum[0] / n), float(sum[1] / n), float(sum[2] / n)};
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const unsigned short *t = texel(x, y);
                    if (t[0] == 0)
                        continue;
                    const unsigned short *sp = source + 3 * (std::size_t(y) * W + std::size_t(x));
                    unsigned short *cp = cubes + 3 * (std::size_t(y) * W + std::size_t(x));
                    for (int ch = 0; ch < 3; ++ch) {
                        const float v = (float(sp[ch]) * a + keep * avg[ch]) * float(t[ch]) * 2.2888533e-05f;
                        cp[ch] = v > 65535.0f ? 65535 : (unsigned short)MP_imax(0, int(v));
                    }
                }
        }
    }
    return true;
}

// One cell of the full-size cube picture as sums over rectangles: every
// cell's cube is the same band of the sheet, and only the next row of
// cells (2o - m lower, o aside) lies over a cell's cube, so what the full
// size shows of each cell is the same pattern of texels. Held as sums
// from the cell's corner ((side + 1)^2 entries of 4: the cube's texels, 1
// each, and each channel's shade where the picture shows this cell's
// cube), the sum up to a fractional corner is the bilinear blend of the
// sums around it: the exact integral of the texels up to there.
struct CellSums {
    int side = 0;
    std::vector<double> sums;

    void build(const unsigned short *tile, std::size_t pitch, int m, int o)
    {
        side = 2 * o;
        const std::size_t r = std::size_t(side + 1);
        sums.assign(r * r * 4u, 0.0);
        const std::size_t band = std::size_t(64 * (m - 1));
        auto texel = [&](int x, int y) { return tile + 3 * ((band + std::size_t(y)) * pitch + std::size_t(x)); };
        const int down = 2 * o - m;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const unsigned short *t = texel(x, y);
                const bool inCube = t[0] != 0;
                const bool covered = y >= down && texel(x < o ? x + o : x - o, y - down)[0] != 0;
                const double own[4] = {inCube ? 1.0 : 0.0, inCube && !covered ? double(t[0]) : 0.0,
                                       inCube && !covered ? double(t[1]) : 0.0,
                                       inCube && !covered ? double(t[2]) : 0.0};
                double *at = &sums[4u * (std::size_t(y + 1) * r + std::size_t(x + 1))];
                const double *left = at - 4, *up = at - 4 * r, *corner = up - 4;
                for (int k = 0; k < 4; ++k)
                    at[k] = own[k] + left[k] + up[k] - corner[k];
            }
    }
    // The sums over [0, u) x [0, v) of the cell, u and v within [0, side].
    void corner(double u, double v, double *out) const
    {
        const int i = MP_imin(int(u), side - 1), j = MP_imin(int(v), side - 1);
        const double fu = u - double(i), fv = v - double(j);
        const std::size_t r = std::size_t(side + 1);
        const double *a = &sums[4u * (std::size_t(j) * r + std::size_t(i))], *b = a + 4, *c = a + 4 * r, *d = c + 4;
        for (int k = 0; k < 4; ++k)
            out[k] = a[k] + fu * (b[k] - a[k]) + fv * (c[k] - a[k]) + fu * fv * (d[k] - c[k] - b[k] + a[k]);
    }
};

// Below the full size: each render pixel stands for a rectangle of the
// full size (its share of each axis) and takes the mean of the full-size
// cube picture over it, computed cell by cell from the cell's sums. A
// cell's colour is the mean of the render pixels under its cube, each by
// the area of the cube it holds. The shares of a pixel's cells gather in
// `sums` (3 floats a pixel).
bool paintSmaller(int width, int height, const unsigned short *source, unsigned short *cubes, float *sums,
                  const unsigned short *tile, int tileWidth, int m, int o, float a, double qx, double qy)
{
    CellSums cell;
    cell.build(tile, std::size_t(tileWidth), m, o);
    const std::size_t W = std::size_t(width);
    const float keep = 1.0f - a;
    const float k = float(qx * qy) * 2.2888533e-05f;
    const std::size_t values = W * std::size_t(height) * 3u;
    const int down = 2 * o - m;
    if (double(2 * o) * double(down) * qx * qy < 1.0 / 64.0) {
        // More than 64 cells a pixel (a card far below its full size): a
        // pixel's cells take its own colour, and every area of 2o x (2o -
        // m) full-size pixels shows one cell's shades, so the pixel is its
        // colour times their mean; the work stays the render's own.
        const std::size_t last = 4u * (std::size_t(2 * o + 1) * std::size_t(2 * o + 1)) - 4u;
        const float shade[3] = {float(cell.sums[last + 1] / (double(2 * o) * double(down))),
                                float(cell.sums[last + 2] / (double(2 * o) * double(down))),
                                float(cell.sums[last + 3] / (double(2 * o) * double(down)))};
        for (std::size_t i = 0; i < values; ++i) {
            const float value = float(source[i]) * shade[i % 3] * 2.2888533e-05f;
            cubes[i] = value > 65535.0f ? 65535 : (unsigned short)MP_imax(0, int(value + 0.5f));
        }
        return true;
    }
    std::memset(sums, 0, values * sizeof(float));
    const int fullW = int(std::ceil(double(width) / qx)), fullH = int(std::ceil(double(height) / qy));
    // The render pixels [*p0, *p1) a cell's full-size span from f touches,
    // and their edges in the cell's coordinates, within [0, side].
    const double side = double(2 * o);
    auto span = [&](int f, double q, int n, int *p0, int *p1, std::vector<double> &edges) {
        *p0 = MP_imax(0, int(std::floor(double(f) * q)));
        *p1 = MP_imin(n, int(std::ceil(double(f + 2 * o) * q)));
        edges.clear();
        for (int p = *p0; p <= *p1; ++p)
            edges.push_back(std::clamp(double(p) / q - double(f), 0.0, side));
    };
    std::vector<double> ex, ey, grid, shown;
    int D = 0;
    for (int cy = -2 * o; cy < fullH + 2 * o; cy += down, D ^= 1) {
        if (MP_frameCancelled())
            return false;
        int y0, y1;
        span(cy - o, qy, height, &y0, &y1, ey);
        if (y0 >= y1)
            continue;
        for (int cx = D * o - 2 * o; cx < fullW + 2 * o + D * o; cx += 2 * o) {
            int x0, x1;
            span(cx - o, qx, width, &x0, &x1, ex);
            if (x0 >= x1)
                continue;
            // The cell's sums at every corner of its pixels, then each
            // pixel's share of the cube and of the shades.
            const std::size_t nx = std::size_t(x1 - x0), ny = std::size_t(y1 - y0), gr = nx + 1;
            grid.resize(4u * gr * (ny + 1));
            for (std::size_t j = 0; j <= ny; ++j)
                for (std::size_t i = 0; i <= nx; ++i)
                    cell.corner(ex[i], ey[j], &grid[4u * (j * gr + i)]);
            shown.resize(3u * nx * ny);
            double sum[3] = {0.0, 0.0, 0.0}, n = 0.0;
            for (std::size_t j = 0; j < ny; ++j)
                for (std::size_t i = 0; i < nx; ++i) {
                    const double *g00 = &grid[4u * (j * gr + i)], *g01 = g00 + 4, *g10 = g00 + 4 * gr,
                                 *g11 = g10 + 4;
                    double w[4];
                    for (int k = 0; k < 4; ++k)
                        w[k] = g11[k] - g10[k] - g01[k] + g00[k];
                    for (int k = 0; k < 3; ++k)
                        shown[3u * (j * nx + i) + std::size_t(k)] = w[k + 1];
                    if (!(w[0] > 0.0))
                        continue;
                    const unsigned short *sp =
                        source + 3 * ((std::size_t(y0) + j) * W + std::size_t(x0) + i);
                    sum[0] += w[0] * sp[0], sum[1] += w[0] * sp[1], sum[2] += w[0] * sp[2], n += w[0];
                }
            if (!(n > 0.0))
                continue;
            const float avg[3] = {float(sum[0] / n), float(sum[1] / n), float(sum[2] / n)};
            for (std::size_t j = 0; j < ny; ++j)
                for (std::size_t i = 0; i < nx; ++i) {
                    const std::size_t at = 3 * ((std::size_t(y0) + j) * W + std::size_t(x0) + i);
                    const double *w = &shown[3u * (j * nx + i)];
                    for (int ch = 0; ch < 3; ++ch)
                        if (w[ch] > 0.0)
                            sums[at + std::size_t(ch)] += float((float(source[at + std::size_t(ch)]) * a + keep * avg[ch]) * w[ch]);
                }
        }
    }
    // Each pixel's mean over its rectangle of 1 / (qx qy) full-size pixels.
    for (std::size_t i = 0; i < values; ++i) {
        const float value = sums[i] * k;
        cubes[i] = value > 65535.0f ? 65535 : (unsigned short)MP_imax(0, int(value + 0.5f));
    }
    return true;
}

} // namespace

bool MP_cubifyPaint(int width, int height, const unsigned short *source, unsigned short *cubes,
                    const unsigned short *tile, int tileWidth, int m, int o, float a,
                    const MP_RenderScale &scale, float *sums)
{
    if (scale.full())
        return paintFull(width, height, source, cubes, tile, tileWidth, m, o, a);
    // Each axis by its own share: the short side, truncated, covers up to
    // a pixel more of the full size than the long side's scale says.
    return paintSmaller(width, height, source, cubes, sums, tile, tileWidth, m, o, a, double(scale.shareX),
                        double(scale.shareY));
}

void MP_TaskPre1_calcPixelCubify(TaskFuncParams tp) { cubifyMaskPiece(tp); }
void MP_Task_calcPixelCubify(TaskFuncParams tp) { cubifyRows<true>(tp); }
void MP_Task_calcPixelCubifyReduced(TaskFuncParams tp) { cubifyRows<false>(tp); }

// The cubes are painted into a cleared picture of their own beside the
// output image and read only the source, so in place gives the same
// picture as separate images; a cancelled run leaves the destination.
MP_EFFECT_ENTRY(Cubify)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const auto *tile = static_cast<const unsigned short *>(MP_UI_GetTexturePointer(3));
    const int tw = MP_UI_GetTextureSizeX(3), th = MP_UI_GetTextureSizeY(3);
    if (!tile || tw < 512 || th < 512 || MP_UI_GetTextureItemsize(3) != 6)
        return -1;
    const CubifyDerived d = MP_cubifyDerived(MP_frameSlider(params, 0), MP_frameSlider(params, 2));
    const float a = MP_frameSlider(params, 1);
    const std::size_t npix = MP_framePixels(width, height);
    const MP_RenderScale scale = MP_runRenderScale(params, width, height);
    // Below the full size each pixel's sums (3 floats) lie after the cube
    // picture, on a 64-byte boundary.
    const std::size_t sumsAt = (npix * 6u + 63u) & ~std::size_t(63);
    MP_EntryPass pass;
    pass.extraBytes = scale.full() ? std::uint64_t(npix) * 6u : std::uint64_t(sumsAt + npix * 3u * sizeof(float));
    if (!MP_entryBegin(&pass, width, height, source, params, 4, 5, 3, false))
        return -1;
    auto *cubes = static_cast<unsigned short *>(pass.extra);
    float *sums = scale.full() ? nullptr : reinterpret_cast<float *>(static_cast<unsigned char *>(pass.extra) + sumsAt);
    CubifyValues v;
    v.effectImage = cubes;
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunTable(MP_TaskPre1_calcPixelCubify, tp);
    if (ok) {
        std::memset(cubes, 0, npix * 6u);
        ok = MP_cubifyPaint(width, height, source, cubes, tile, tw, d.m, d.o, a, scale, sums) &&
             MP_entryRunMain(MP_Task_calcPixelCubify, MP_Task_calcPixelCubifyReduced, tp, height, 8);
    }
    return MP_entryFinish(&pass, ok, destination, width, height);
}
