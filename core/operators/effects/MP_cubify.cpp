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

#include <cmath>
#include <cstdint>
#include <new>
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

// Paints the cubes, laid out in full-size pixels, onto a lattice of
// `width` x `height` points, `qx` lattice points to a full-size pixel
// across and `qy` down (fewer than one below the full size, more on a
// lattice finer than the full size); lattice point (x, y) takes its colour
// from source pixel (x / step, y / step). At q = 1 and step = 1 the
// lattice is the picture itself and every cube is copied texel for texel.
bool paintLattice(int width, int height, const unsigned short *source, std::size_t sourceWidth, int step,
                  unsigned short *cubes, const unsigned short *tile, int tileWidth, int m, int o, float qx, float qy,
                  float a)
{
    const std::size_t W = std::size_t(width), pitch = std::size_t(tileWidth);
    const std::size_t band = std::size_t(64 * (m - 1));
    const float keep = 1.0f - a;
    const bool exact = qx == 1.0f && qy == 1.0f;
    // The lattice's extent in full-size pixels, and the first lattice
    // point at or after full-size position f.
    const int fullW = exact ? width : int(std::ceil(float(width) / qx));
    const int fullH = exact ? height : int(std::ceil(float(height) / qy));
    auto first = [exact](int f, float q) { return exact ? f : int(std::ceil(float(f) * q - 0.5f)); };
    // Full-size position of lattice point x, as an offset into a cell that
    // starts at full-size position f.
    auto into = [o, exact](int x, int f, float q) {
        if (exact)
            return std::size_t(x - f);
        return std::size_t(MP_iclamp(int(std::floor((float(x) + 0.5f) / q)) - f, 0, 2 * o - 1));
    };
    auto src = [&](int x, int y) {
        return source + 3 * (std::size_t(y / step) * sourceWidth + std::size_t(x / step));
    };
    int D = 0;
    for (int cy = -2 * o; cy < fullH + 2 * o; cy += 2 * o - m, D ^= 1) {
        if (MP_frameCancelled())
            return false;
        const int y0 = MP_imax(0, first(cy - o, qy)), y1 = MP_imin(first(cy + o, qy), height);
        if (y0 >= y1)
            continue;
        for (int cx = D * o - 2 * o; cx < fullW + 2 * o + D * o; cx += 2 * o) {
            const int x0 = MP_imax(0, first(cx - o, qx)), x1 = MP_imin(first(cx + o, qx), width);
            if (x0 >= x1)
                continue;
            auto texel = [&](int x, int y) {
                return tile + 3 * ((band + into(y, cy - o, qy)) * pitch + into(x, cx - o, qx));
            };
            std::int64_t sum[3] = {0, 0, 0}, n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    if (texel(x, y)[0] == 0)
                        continue;
                    const unsigned short *sp = src(x, y);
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
                    const unsigned short *sp = src(x, y);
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

// At most this many lattice points (6 bytes each) a render. The cubes are
// painted on one thread: the preview of a large photograph (about 0.7
// megapixels) gets two points a pixel across and down, about a tenth of a
// second, where four took a third of a second at every slider move. A card
// (about 40,000 pixels) and its first render get up to 16, about one a
// full-size pixel: cubes of 17 to 25 full-size pixels are 2 to 3 card
// pixels, and 4 points a pixel left a card of sharp-edged shades 4 levels
// and a first render (a cube smaller than its pixel) up to 16 levels off.
constexpr std::size_t kLatticePoints = std::size_t(1) << 22;
constexpr int kMostPoints = 16;

} // namespace

int MP_cubifyLattice(const MP_RenderScale &scale) { return scale.lattice(kLatticePoints, kMostPoints); }

bool MP_cubifyPaint(int width, int height, const unsigned short *source, unsigned short *cubes,
                    const unsigned short *tile, int tileWidth, int m, int o, float a,
                    const MP_RenderScale &scale, unsigned short *lattice)
{
    const int S = MP_cubifyLattice(scale);
    // Render pixels to a full-size pixel across and down: each axis's own
    // share (the short side, truncated, covers up to a pixel more of the
    // full size than the long side's scale says; one scale for both put
    // the cubes at the far edge most of a render pixel aside).
    const float qx = scale.full() ? 1.0f : scale.shareX, qy = scale.full() ? 1.0f : scale.shareY;
    if (S == 1)
        return paintLattice(width, height, source, std::size_t(width), 1, cubes, tile, tileWidth, m, o, qx, qy, a);
    // A render below the full size shows the full-size cubes made smaller:
    // they are painted on S x S lattice points a pixel (one, point sampled,
    // where the picture is too large for more) and each pixel takes
    // their mean, black points (no cube) included, as the full-size
    // picture's pixels are averaged when it is made smaller.
    const int lw = width * S, lh = height * S;
    if (!paintLattice(lw, lh, source, std::size_t(width), S, lattice, tile, tileWidth, m, o, qx * float(S),
                      qy * float(S), a))
        return false;
    const std::size_t LW = std::size_t(lw), n = std::size_t(S) * std::size_t(S);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int ch = 0; ch < 3; ++ch) {
                std::size_t sum = 0;
                for (int j = 0; j < S; ++j)
                    for (int i = 0; i < S; ++i)
                        sum += lattice[3 * ((std::size_t(y) * S + j) * LW + std::size_t(x) * S + i) + ch];
                cubes[3 * (std::size_t(y) * std::size_t(width) + std::size_t(x)) + ch] =
                    (unsigned short)((sum + n / 2) / n);
            }
    return true;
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
    MP_EntryPass pass;
    pass.extraBytes = std::uint64_t(npix) * 6u;
    if (!MP_entryBegin(&pass, width, height, source, params, 4, 5, 3, false))
        return -1;
    auto *cubes = static_cast<unsigned short *>(pass.extra);
    CubifyValues v;
    v.effectImage = cubes;
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunTable(MP_TaskPre1_calcPixelCubify, tp);
    const MP_RenderScale scale = MP_runRenderScale(params, width, height);
    const int S = MP_cubifyLattice(scale);
    std::vector<unsigned short> lattice;
    if (ok && S > 1) {
        try {
            lattice.assign(npix * 3u * std::size_t(S) * std::size_t(S), 0);
        } catch (const std::bad_alloc &) {
            // No memory for the finer lattice: a failure, not a cancel.
            if (MP_frameBlock.failure)
                MP_frameBlock.failure->set();
            ok = false;
        }
    }
    if (ok) {
        std::memset(cubes, 0, npix * 6u);
        ok = MP_cubifyPaint(width, height, source, cubes, tile, tw, d.m, d.o, a, scale, lattice.data()) &&
             MP_entryRunMain(MP_Task_calcPixelCubify, MP_Task_calcPixelCubifyReduced, tp, height, 8);
    }
    return MP_entryFinish(&pass, ok, destination, width, height);
}
