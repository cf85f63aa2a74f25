// "Offset" shifts the picture cyclically: what leaves one edge comes back at
// the opposite one. "Spiegelung links-rechts" and "Spiegelung oben-unten"
// mirror one side of a column or a row onto the other, cross-faded with the
// picture by the direction slider.
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/geometry/MP_geometryops.h"
#include "core/operators/geometry/MP_geometry_internal.h"
#include "core/runtime/MP_settings.h"

#include <cmath>
#include <cstring>

namespace {

// ---- Offset --------------------------------------------------------------------
struct OffsetValues {
    float offsetX = 0.0f; // horizontal shift as a fraction of the width, 0.5 - s0
    float offsetY = 0.0f; // vertical shift as a fraction of the height
};

// A shift by whole pixels in the reduced task: every sample falls on a
// pixel, so each row is a source row turned round by whole columns (two
// copies), bit for bit what the sampler gives.
void offsetWholeRows(TaskFuncParams tp, int shiftX, int shiftY)
{
    const TaskParamsV &b = MP_frameBlock;
    const int w = b.width, h = b.height;
    const std::size_t rowLen = std::size_t(w) * 3;
    const int s = ((shiftX % w) + w) % w;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const int sy = ((y + shiftY) % h + h) % h;
        const unsigned short *srow = b.source + std::size_t(sy) * rowLen;
        unsigned short *orow = b.output + std::size_t(y) * rowLen;
        std::memcpy(orow, srow + 3 * std::size_t(s), 3 * std::size_t(w - s) * sizeof(unsigned short));
        std::memcpy(orow + 3 * std::size_t(w - s), srow, 3 * std::size_t(s) * sizeof(unsigned short));
    }
}

template <bool FULL> void offsetRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const OffsetValues v = MP_frameValues<OffsetValues>();
    const int w = b.width, h = b.height;
    const float dx = v.offsetX * float(w), dy = v.offsetY * float(h);
    if (!FULL && dx == std::floor(dx) && dy == std::floor(dy) && std::fabs(dx) < 8388608.0f &&
        std::fabs(dy) < 8388608.0f) {
        offsetWholeRows(tp, int(dx), int(dy));
        return;
    }
    const std::size_t rowLen = std::size_t(w) * 3;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const float sy = float(y) + dy;
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * rowLen + 3 * std::size_t(x);
            unsigned short *op = b.output + i;
            const float sx = float(x) + dx;
            if (FULL) {
                const MP_float3 c = MP_frameLoad(b.source + i);
                float wt = 1.0f;
                if (!MP_entrySelected<true>(tp.params, x, y, op, c, &wt))
                    continue;
                MP_entryStoreFull(op, c, MP_tex2D16intBilinearSeemless(w, h, b.source, sx, sy), wt);
            } else {
                int r, g, bl;
                MP_tex2D16intBilinearSeemlessToInt(w, h, b.source, &r, &g, &bl, sx, sy);
                op[0] = mp_interpol::toUShort(r), op[1] = mp_interpol::toUShort(g), op[2] = mp_interpol::toUShort(bl);
            }
        }
    }
}

// ---- Mirrors -------------------------------------------------------------------
struct MirrorValues {
    float mirrorDirection = 0.0f; // e = 2 s0 - 1
    int mirrorAxis = 0;           // trunc(width x px) or trunc(height x py)
    // Below the full size: the full size's mirror line, through the middle
    // of its pixel trunc(size x p), made as small as the render (in the
    // render's pixels, 0 at the picture's edge); the mirror image is read
    // between pixels there. At the full size (and where that line is the
    // render's own axis) negative: the whole-pixel mirror.
    float mirrorLine = -1.0f;
};

// The mirror's colour of pixel (x, y) about a line between pixels (a render
// below the full size): the pixel's middle mirrored about the line, the
// mirror image read there between its two nearest pixels, cross-faded as
// the whole-pixel mirror does where the direction asks for it and the
// mirrored middle lies inside the picture.
template <bool HORIZONTAL>
MP_float3 mirrorBetweenPixels(const TaskParamsV &b, const MirrorValues &v, int x, int y, MP_float3 c)
{
    const int size = HORIZONTAL ? b.width : b.height;
    const float e = v.mirrorDirection;
    const float middle = float(HORIZONTAL ? x : y) + 0.5f;
    const float q = 2.0f * v.mirrorLine - middle - 0.5f; // as a pixel index
    float other = 0.0f;
    if (e < 0.0f && middle < v.mirrorLine && q <= float(size - 1))
        other = -e;
    else if (e > 0.0f && middle > v.mirrorLine && q >= 0.0f)
        other = e;
    if (other == 0.0f)
        return c;
    const float qc = MP_clamp(q, 0.0f, float(size - 1));
    const int k0 = int(qc), k1 = MP_imin(k0 + 1, size - 1);
    const float f = qc - float(k0);
    const std::size_t rowLen = std::size_t(b.width) * 3;
    auto at = [&](int k) {
        return MP_frameLoad(b.source + (HORIZONTAL ? std::size_t(y) * rowLen + 3 * std::size_t(k)
                                                   : std::size_t(k) * rowLen + 3 * std::size_t(x)));
    };
    const MP_float3 s0 = at(k0), s1 = at(k1);
    const MP_float3 s = {s0.x + (s1.x - s0.x) * f, s0.y + (s1.y - s0.y) * f, s0.z + (s1.z - s0.z) * f};
    const float own = 1.0f - other;
    return {c.x * own + s.x * other, c.y * own + s.y * other, c.z * own + s.z * other};
}

// The mirror's colour of pixel (x, y): the pixel's own value cross-faded with
// that of its mirror column (HORIZONTAL) or row k = 2 axis - position, where
// the direction asks for it and the mirror lies inside the picture.
template <bool FULL, bool HORIZONTAL> void mirrorRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MirrorValues v = MP_frameValues<MirrorValues>();
    const int w = b.width, h = b.height;
    const float e = v.mirrorDirection;
    const int a = v.mirrorAxis;
    const int size = HORIZONTAL ? w : h;
    const std::size_t rowLen = std::size_t(w) * 3;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * rowLen + 3 * std::size_t(x);
            unsigned short *op = b.output + i;
            const MP_float3 c = MP_frameLoad(b.source + i);
            float wt = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, x, y, op, c, &wt))
                continue;
            const int pos = HORIZONTAL ? x : y;
            if (v.mirrorLine >= 0.0f) {
                MP_entryStore<FULL>(op, c, mirrorBetweenPixels<HORIZONTAL>(b, v, x, y, c), wt);
                continue;
            }
            const int k = 2 * a - pos;
            float own = 1.0f, other = 0.0f;
            if (e < 0.0f && pos < a && k < size)
                own = 1.0f + e, other = -e;
            else if (e > 0.0f && pos > a && k >= 0)
                own = 1.0f - e, other = e;
            MP_float3 m = c;
            if (other != 0.0f) {
                const std::size_t j = HORIZONTAL ? std::size_t(y) * rowLen + 3 * std::size_t(k)
                                                 : std::size_t(k) * rowLen + 3 * std::size_t(x);
                const MP_float3 s = MP_frameLoad(b.source + j);
                m = {c.x * own + s.x * other, c.y * own + s.y * other, c.z * own + s.z * other};
            }
            MP_entryStore<FULL>(op, c, m, wt);
        }
    }
}

// The axis trunc(size x p) of a position 0..1 (taken at the nearest end).
int mirrorAxis(int size, float p) { return int(float(size) * p); }

// A render's mirror line at scale s below 1: the full size (size / s pixels)
// mirrors about the middle of its pixel trunc(full x p), made s times
// smaller; a render that takes its own whole-pixel axis puts the line up
// to a pixel of its own off, so that the mirrored half stands up to two
// render pixels apart from the saved result's made small. -1 at the full
// size, or when the line falls on the render's own whole-pixel axis.
float mirrorLine(int size, float p, const MP_RenderScale &scale, bool horizontal)
{
    if (scale.full() || size < 1)
        return -1.0f;
    // The side's own share of the full size: the scale is the long side's,
    // and a truncated short side covers up to a pixel more of the full size.
    const double full = double(horizontal ? scale.fullWidth : scale.fullHeight);
    const double line = (std::floor(full * double(p)) + 0.5) * (double(size) / full);
    const double own = double(mirrorAxis(size, p)) + 0.5;
    if (!(line >= 0.0 && line <= double(size)) || std::fabs(line - own) < 1e-6)
        return -1.0f;
    return float(line);
}

} // namespace

void MP_Task_calcPixelOffset(TaskFuncParams tp) { offsetRows<true>(tp); }
void MP_Task_calcPixelOffsetReduced(TaskFuncParams tp) { offsetRows<false>(tp); }
void MP_Task_calcPixelHorMirror(TaskFuncParams tp) { mirrorRows<true, true>(tp); }
void MP_Task_calcPixelHorMirrorReduced(TaskFuncParams tp) { mirrorRows<false, true>(tp); }
void MP_Task_calcPixelVerMirror(TaskFuncParams tp) { mirrorRows<true, false>(tp); }
void MP_Task_calcPixelVerMirrorReduced(TaskFuncParams tp) { mirrorRows<false, false>(tp); }

static void offsetUnmovedRows(TaskFuncParams) {}

// The shift in whole pixels when both shifts are whole (every sample then
// falls on a pixel), else false.
static bool offsetWholeShift(const OffsetValues &v, int width, int height, int *sx, int *sy)
{
    const float dx = v.offsetX * float(width), dy = v.offsetY * float(height);
    if (!(dx == std::floor(dx) && dy == std::floor(dy) && std::fabs(dx) < 8388608.0f && std::fabs(dy) < 8388608.0f))
        return false;
    *sx = int(dx), *sy = int(dy);
    return true;
}

MP_GEOMETRY_ENTRY(Offset)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    OffsetValues v;
    v.offsetX = 1.0f - MP_frameSlider(params, 0) - 0.5f;
    v.offsetY = 1.0f - MP_frameSlider(params, 1) - 0.5f;
    // The plain effect by whole pixels needs no image of its own: in place
    // without a shift the picture is already the result, and into a separate
    // destination the rows are copied straight there (every band runs once
    // the pass has started, so the destination ends untouched or complete).
    MP_EntryPass pass;
    pass.wantOutput = false; // MP_entryBegin asks for it when the full task runs
    if (!MP_entryBegin(&pass, width, height, source, params, 2, 3, -1, false))
        return -1;
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    const std::size_t npix = MP_framePixels(width, height);
    int shiftX = 0, shiftY = 0;
    if (!pass.out && offsetWholeShift(v, width, height, &shiftX, &shiftY)) {
        // In place without a shift the bands have nothing to do; they still
        // run, so that progress goes as with a separate destination.
        const bool unmoved = shiftX % width == 0 && shiftY % height == 0 && source == destination;
        if (unmoved || !MP_frameOverlap(source, destination, npix)) {
            MP_frameBlock.output = destination;
            const bool ran = MP_entryRunDirect(unmoved ? offsetUnmovedRows : MP_Task_calcPixelOffsetReduced, tp,
                                               height, MP_frameMainTasks(), 8);
            return MP_entryFinishDirect(&pass, ran, width, height);
        }
    }
    if (!pass.out) {
        if (!MP_frameWorkImages(width, height, true, false, &pass.out, &pass.lum))
            return -1;
        MP_frameBlock.output = pass.out;
    }
    const bool ok = MP_entryRunMain(MP_Task_calcPixelOffset, MP_Task_calcPixelOffsetReduced, tp, height, 8);
    return MP_entryFinish(&pass, ok, destination, width, height);
}

// The two mirrors: "Richtung" and "Position", the axis a column (about the
// width, the position's first value) or a row (about the height, its
// second value).
static int mirrorEntry(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *params,
                       bool aboutColumn, MP_TaskFunction full, MP_TaskFunction reduced)
{
    return MP_geoEntry(
        width, height, source, destination, params, 2, 3,
        [&](TaskFuncParams) {
            MirrorValues v;
            v.mirrorDirection = 2.0f * MP_frameSlider(params, 0) - 1.0f;
            const int size = aboutColumn ? width : height;
            const float p = MP_frameSlider(params, 1, aboutColumn ? 0 : 1);
            v.mirrorAxis = mirrorAxis(size, p);
            v.mirrorLine = mirrorLine(size, p, MP_runRenderScale(params, width, height), aboutColumn);
            MP_frameSetValues(v);
            return true;
        },
        full, reduced);
}

MP_GEOMETRY_ENTRY(HorMirror)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return mirrorEntry(width, height, source, destination, params, true, MP_Task_calcPixelHorMirror,
                       MP_Task_calcPixelHorMirrorReduced);
}

MP_GEOMETRY_ENTRY(VerMirror)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return mirrorEntry(width, height, source, destination, params, false, MP_Task_calcPixelVerMirror,
                       MP_Task_calcPixelVerMirrorReduced);
}
