// "Streckung" scales each axis about a centre, "Scheren" shears about it,
// "Perspektive korrigieren" scales rows and columns logarithmically with
// their distance from it, "Trapez entzerren" corrects a keystone in both
// directions and stretches towards one side. All four map every output
// pixel back into the source; points outside it are black.
#include "core/operators/geometry/MP_geometryops.h"
#include "core/operators/geometry/MP_geometry_internal.h"

namespace {

// Centre and zoom shared by the first three: zf = 1 / (zoom + 1), the
// centre in pixels.
struct CentreZoom {
    float zoomFactor = 1.0f;
    float centreX = 0.0f, centreY = 0.0f;
};

CentreZoom readCentreZoom(const MP_Params *params, int width, int height, int zoomRow, int positionRow)
{
    CentreZoom c;
    c.zoomFactor = 1.0f / (MP_frameSlider(params, zoomRow) + 1.0f);
    c.centreX = float(width) * MP_frameSlider(params, positionRow, 0);
    c.centreY = float(height) * MP_frameSlider(params, positionRow, 1);
    return c;
}

// ---- Stretch -------------------------------------------------------------------
struct StretchValues {
    float stretchH = 0.0f, stretchV = 0.0f; // dh = 1 - s0 - 0.5, dv = 1 - s1 - 0.5
    CentreZoom cz;
};

template <bool FULL> void stretchRows(TaskFuncParams tp)
{
    const StretchValues v = MP_frameValues<StretchValues>();
    const float dh = v.stretchH, dv = v.stretchV, zf = v.cz.zoomFactor, cx = v.cz.centreX, cy = v.cz.centreY;
    MP_geoWarpRowsByColumns<FULL>(
        tp,
        [=](int x) {
            const float rx = float(x) - cx;
            return (rx * dh + rx) * zf + cx;
        },
        [&](int y) {
            const float ry = float(y) - cy;
            const float sy = (ry + dv * ry) * zf + cy;
            return [=](int, float colX, float *sx, float *syOut) {
                *sx = colX;
                *syOut = sy;
            };
        });
}

// ---- Scissor -------------------------------------------------------------------
struct ScissorValues {
    float shearH = 0.0f, shearV = 0.0f; // eh = s0 - 0.5, ev = 1 - s1 - 0.5
    CentreZoom cz;
};

template <bool FULL> void scissorRows(TaskFuncParams tp)
{
    const ScissorValues v = MP_frameValues<ScissorValues>();
    const TaskParamsV &b = MP_frameBlock;
    const float W = float(b.width), H = float(b.height);
    const float eh = v.shearH, ev = v.shearV, zf = v.cz.zoomFactor, cx = v.cz.centreX, cy = v.cz.centreY;
    // The vertical shift of a column, (x - cx) / W x ev x H, is the same on
    // every row.
    MP_geoWarpRowsByColumns<FULL>(
        tp, [=](int x) { return (float(x) - cx) / W * ev * H; },
        [&](int y) {
            const float ry = float(y) - cy;
            const float shiftX = ry / H * eh * W;
            return [=](int x, float colShift, float *sx, float *sy) {
                const float rx = float(x) - cx;
                *sx = (shiftX + rx) * zf + cx;
                *sy = (colShift + ry) * zf + cy;
            };
        });
}

// ---- Perspective ---------------------------------------------------------------
struct PerspectiveValues {
    float perspV = 0.0f, perspH = 0.0f; // pv = -(s0 - 0.5), ph = -(s1 - 0.5)
    CentreZoom cz;
};

// Per row: tx2 = tx - (tx - cx) u of every column and the argument of its
// logarithm, ph (tx2 - cx) / W + 1.
MP_GEO_ROW_OPTIONS MP_SIMD_BODY void perspectiveArgsBody(int n, float cx, float zf, float u, float ph, float W,
                                                         float *__restrict tx2, float *__restrict arg)
{
    for (int x = 0; x < n; ++x) {
        const float tx = (float(x) - cx) * zf + cx;
        const float t2 = tx - (tx - cx) * u;
        tx2[x] = t2;
        arg[x] = ph * (t2 - cx) / W + 1.0f;
    }
}
constexpr auto perspectiveArgs = &MP_GeoRowBuilds<&perspectiveArgsBody>::call;

template <bool FULL> void perspectiveRows(TaskFuncParams tp)
{
    const PerspectiveValues v = MP_frameValues<PerspectiveValues>();
    const TaskParamsV &b = MP_frameBlock;
    const float W = float(b.width), H = float(b.height);
    const float pv = v.perspV, ph = v.perspH, zf = v.cz.zoomFactor, cx = v.cz.centreX, cy = v.cz.centreY;
    // Per row: every column's moved position and the logarithm of its
    // scale (MP_geoLogRow); columns as whole floats up to 2^24.
    MP_GeoRowScratch &row = MP_geoRowScratch(b.width);
    float *tx2Row = row.sx.data(), *argRow = row.sy.data(), *logRow = row.out0.data();
    int *work = row.index.data();
    double *invc = row.wide0.data(), *logc = row.wide1.data();
    const bool rows = b.width <= 16777216;
    MP_geoWarpRows<FULL>(tp, [&](int y) {
        // Once per row: the row's scale u and its moved position.
        const float ty = (float(y) - cy) * zf + cy;
        const float u = std::log(pv * (ty - cy) / H + 1.0f);
        const float ty2 = ty - (ty - cy) * u;
        if (rows) {
            perspectiveArgs(b.width, cx, zf, u, ph, W, tx2Row, argRow);
            MP_geoLogRow(b.width, argRow, logRow, work, invc, logc);
        }
        return [=](int x, float *sx, float *sy) {
            float tx2, vv;
            if (rows) {
                tx2 = tx2Row[x], vv = logRow[x];
            } else {
                const float tx = (float(x) - cx) * zf + cx;
                tx2 = tx - (tx - cx) * u;
                vv = std::log(ph * (tx2 - cx) / W + 1.0f);
            }
            *sx = tx2 - (tx2 - cx) * vv;
            *sy = ty2 - vv * (ty2 - cy);
        };
    });
}

// ---- Trapez --------------------------------------------------------------------
struct TrapezValues {
    float keystoneV = 0.0f, keystoneH = 0.0f; // tv, th = (s - 0.5) x 2
    float stretchV = 0.0f, stretchH = 0.0f;   // gv, gh
};

// The six steps in their order: vertical keystone (top or bottom), then
// horizontal keystone (left or right) on what that left, then the vertical
// and horizontal stretch.
inline void trapezMap(const TrapezValues &v, float W, float H, float x, float y, float *sx, float *sy)
{
    const float tv = v.keystoneV, th = v.keystoneH, gv = v.stretchV, gh = v.stretchH;
    if (tv < 0.0f) {
        const float a = -tv;
        const float yA = a * H * (2.0f / (2.0f - y / H) - 1.0f) + (1.0f - a) * y;
        const float A = a * (W / 4.0f) * (1.0f - yA / H);
        x = x / W * (W - 2.0f * A) + A;
        y = yA;
    }
    if (tv > 0.0f) {
        const float yB = tv * H * (1.0f - (2.0f / (y / H + 1.0f) - 1.0f)) + (1.0f - tv) * y;
        const float B = tv * (W / 4.0f) * (yB / H);
        x = x / W * (W - 2.0f * B) + B;
        y = yB;
    }
    if (th < 0.0f) {
        const float a = -th;
        const float xA = a * W * (2.0f / (2.0f - x / W) - 1.0f) + (1.0f - a) * x;
        const float A = a * (H / 4.0f) * (1.0f - xA / W);
        y = y / H * (H - 2.0f * A) + A;
        x = xA;
    }
    if (th > 0.0f) {
        const float xB = th * W * (1.0f - (2.0f / (x / W + 1.0f) - 1.0f)) + (1.0f - th) * x;
        const float B = th * (H / 4.0f) * (xB / W);
        y = y / H * (H - 2.0f * B) + B;
        x = xB;
    }
    if (gv < 0.0f)
        y = H - (H - y) * (1.0f + gv / 2.0f);
    else if (gv > 0.0f)
        y = y * (1.0f - gv / 2.0f);
    if (gh < 0.0f)
        x = W - (W - x) * (1.0f + gh / 2.0f);
    else if (gh > 0.0f)
        x = x * (1.0f - gh / 2.0f);
    *sx = x;
    *sy = y;
}

// Without a horizontal keystone every step but the column's x / W depends
// on the row alone: the vertical keystone's row and its margin A (or B),
// and the vertical stretch, are computed once per row and x / W once per
// column, with the same arithmetic as trapezMap.
template <bool FULL> void trapezRowsVertical(TaskFuncParams tp, const TrapezValues &v)
{
    const TaskParamsV &b = MP_frameBlock;
    const float W = float(b.width), H = float(b.height);
    const float tv = v.keystoneV, gv = v.stretchV, gh = v.stretchH;
    MP_geoWarpRowsByColumns<FULL>(
        tp, [=](int x) { return float(x) / W; },
        [&](int yi) {
            float y = float(yi), margin = 0.0f;
            if (tv < 0.0f) {
                const float a = -tv;
                const float yA = a * H * (2.0f / (2.0f - y / H) - 1.0f) + (1.0f - a) * y;
                margin = a * (W / 4.0f) * (1.0f - yA / H);
                y = yA;
            }
            if (tv > 0.0f) {
                const float yB = tv * H * (1.0f - (2.0f / (y / H + 1.0f) - 1.0f)) + (1.0f - tv) * y;
                margin = tv * (W / 4.0f) * (yB / H);
                y = yB;
            }
            if (gv < 0.0f)
                y = H - (H - y) * (1.0f + gv / 2.0f);
            else if (gv > 0.0f)
                y = y * (1.0f - gv / 2.0f);
            const bool keystone = tv != 0.0f;
            const float span = W - 2.0f * margin;
            return [=](int xi, float xn, float *sx, float *sy) {
                float x = keystone ? xn * span + margin : float(xi);
                if (gh < 0.0f)
                    x = W - (W - x) * (1.0f + gh / 2.0f);
                else if (gh > 0.0f)
                    x = x * (1.0f - gh / 2.0f);
                *sx = x;
                *sy = y;
            };
        });
}

template <bool FULL> void trapezRows(TaskFuncParams tp)
{
    const TrapezValues v = MP_frameValues<TrapezValues>();
    if (v.keystoneH == 0.0f) {
        trapezRowsVertical<FULL>(tp, v);
        return;
    }
    const TaskParamsV &b = MP_frameBlock;
    const float W = float(b.width), H = float(b.height);
    MP_geoWarpRows<FULL>(tp, [&](int y) {
        return [&v, W, H, fy = float(y)](int x, float *sx, float *sy) { trapezMap(v, W, H, float(x), fy, sx, sy); };
    });
}

} // namespace

void MP_Task_calcPixelStretch(TaskFuncParams tp) { stretchRows<true>(tp); }
void MP_Task_calcPixelStretchReduced(TaskFuncParams tp) { stretchRows<false>(tp); }
void MP_Task_calcPixelScissor(TaskFuncParams tp) { scissorRows<true>(tp); }
void MP_Task_calcPixelScissorReduced(TaskFuncParams tp) { scissorRows<false>(tp); }
void MP_Task_calcPixelPerspective(TaskFuncParams tp) { perspectiveRows<true>(tp); }
void MP_Task_calcPixelPerspectiveReduced(TaskFuncParams tp) { perspectiveRows<false>(tp); }
void MP_Task_calcPixelTrapez(TaskFuncParams tp) { trapezRows<true>(tp); }
void MP_Task_calcPixelTrapezReduced(TaskFuncParams tp) { trapezRows<false>(tp); }

MP_GEOMETRY_ENTRY(Stretch)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return MP_geoEntry(
        width, height, source, destination, params, 4, 5,
        [&](TaskFuncParams) {
            StretchValues v;
            v.stretchH = 1.0f - MP_frameSlider(params, 0) - 0.5f;
            v.stretchV = 1.0f - MP_frameSlider(params, 1) - 0.5f;
            v.cz = readCentreZoom(params, width, height, 2, 3);
            MP_frameSetValues(v);
            return true;
        },
        MP_Task_calcPixelStretch, MP_Task_calcPixelStretchReduced);
}

MP_GEOMETRY_ENTRY(Scissor)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return MP_geoEntry(
        width, height, source, destination, params, 4, 5,
        [&](TaskFuncParams) {
            ScissorValues v;
            v.shearH = MP_frameSlider(params, 0) - 0.5f;
            v.shearV = 1.0f - MP_frameSlider(params, 1) - 0.5f;
            v.cz = readCentreZoom(params, width, height, 2, 3);
            MP_frameSetValues(v);
            return true;
        },
        MP_Task_calcPixelScissor, MP_Task_calcPixelScissorReduced);
}

MP_GEOMETRY_ENTRY(Perspective)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return MP_geoEntry(
        width, height, source, destination, params, 4, 5,
        [&](TaskFuncParams) {
            PerspectiveValues v;
            v.perspV = -(MP_frameSlider(params, 0) - 0.5f);
            v.perspH = -(MP_frameSlider(params, 1) - 0.5f);
            v.cz = readCentreZoom(params, width, height, 2, 3);
            MP_frameSetValues(v);
            return true;
        },
        MP_Task_calcPixelPerspective, MP_Task_calcPixelPerspectiveReduced);
}

MP_GEOMETRY_ENTRY(Trapez)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return MP_geoEntry(
        width, height, source, destination, params, 4, 5,
        [&](TaskFuncParams) {
            TrapezValues v;
            v.keystoneV = (MP_frameSlider(params, 0) - 0.5f) * 2.0f;
            v.keystoneH = (MP_frameSlider(params, 1) - 0.5f) * 2.0f;
            v.stretchV = (MP_frameSlider(params, 2) - 0.5f) * 2.0f;
            v.stretchH = (MP_frameSlider(params, 3) - 0.5f) * 2.0f;
            MP_frameSetValues(v);
            return true;
        },
        MP_Task_calcPixelTrapez, MP_Task_calcPixelTrapezReduced);
}
