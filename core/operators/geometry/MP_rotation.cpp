// "Drehung" turns the picture about a centre, with a twist that grows with
// the distance from it; "Horizont ausrichten" turns it by at most ten
// degrees; "Motiv verkleinern" shrinks it about the centre inside a black
// frame. All three scale by m = (1 / zoom) x 0.9995, so even 1:1 magnifies
// by 1/0.9995. The turns take their sines from a 65536-entry table filled
// before the rows.
#include "core/operators/geometry/MP_geometryops.h"
#include "core/operators/geometry/MP_geometry_internal.h"

namespace {

struct RotateValues {
    float rotateOffset = 0.0f; // angle offset theta0 in radians
    float rotateTwist = 0.0f;  // twist tau in radians per pixel of scaled radius
    float rotateScale = 1.0f;  // m = (1 / z) x 0.9995
    float centreX = 0.0f, centreY = 0.0f;
};

struct AddFrameValues {
    float frameScale = 1.0f; // m
    float centreX = 0.0f, centreY = 0.0f;
};

void rotateSinePiece(TaskFuncParams tp)
{
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp_table[i] = std::sin(float(i) * 9.5875264e-05f);
}

void horizonSinePiece(TaskFuncParams tp)
{
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp_table[i] = std::sin(((float(i) * 1.5259022e-05f) * 2.0f) * MP_GEO_PI);
}

// The turn of Rotate and Horizon: the source point of (x, y) lies at angle
// phi + theta0 + tau r about the centre, at the scaled radius r.
template <bool FULL> void rotateRows(TaskFuncParams tp)
{
    const RotateValues v = MP_frameValues<RotateValues>();
    const TaskParamsV &b = MP_frameBlock;
    const float *T = MP_temp_table;
    const float cx = v.centreX, cy = v.centreY, m = v.rotateScale, tau = v.rotateTwist, th0 = v.rotateOffset;
    // Per row of a block of columns: the scaled radius, the twist tau r and
    // the sine-table index of every column.
    MP_GeoRowScratch &row = MP_geoRowScratch(b.width);
    float *rad = row.radius.data(), *twist = row.add.data();
    int *index = row.index.data();
    MP_geoWarpBlocks<FULL>(tp, MP_GEO_TURN_BLOCK, [&](int y, int x0, int x1) {
        const int n = x1 - x0;
        const float dy = float(y) - cy;
        MP_geoRadiusRow(n, x0, cx, dy * dy, m, rad);
        for (int i = 0; i < n; ++i)
            twist[i] = tau * rad[i];
        MP_geoAngleIndices(n, x0, cx, dy, twist, th0, MP_GEO_TURN_INDEX, index);
        return [=](int x, float *sx, float *sy) {
            const float r = rad[x - x0];
            const int i = index[x - x0];
            *sx = cx - T[i] * r;
            *sy = T[(i + 16384) & 0xffff] * r + cy;
        };
    });
}

template <bool FULL> void addFrameRows(TaskFuncParams tp)
{
    const AddFrameValues v = MP_frameValues<AddFrameValues>();
    const float cx = v.centreX, cy = v.centreY, m = v.frameScale;
    MP_geoWarpRowsByColumns<FULL>(
        tp, [=](int x) { return (float(x) - cx) * m + cx; },
        [&](int y) {
            const float sy = (float(y) - cy) * m + cy;
            return [=](int, float colX, float *sx, float *syOut) {
                *sx = colX;
                *syOut = sy;
            };
        });
}

} // namespace

void MP_TaskPre1_calcPixelRotate(TaskFuncParams tp) { rotateSinePiece(tp); }
void MP_TaskPre1_calcPixelHorizon(TaskFuncParams tp) { horizonSinePiece(tp); }
void MP_Task_calcPixelRotate(TaskFuncParams tp) { rotateRows<true>(tp); }
void MP_Task_calcPixelRotateReduced(TaskFuncParams tp) { rotateRows<false>(tp); }
void MP_Task_calcPixelHorizon(TaskFuncParams tp) { rotateRows<true>(tp); }
void MP_Task_calcPixelHorizonReduced(TaskFuncParams tp) { rotateRows<false>(tp); }
void MP_Task_calcPixelAddFrame(TaskFuncParams tp) { addFrameRows<true>(tp); }
void MP_Task_calcPixelAddFrameReduced(TaskFuncParams tp) { addFrameRows<false>(tp); }

MP_GEOMETRY_ENTRY(Rotate)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    return MP_geoEntry(
        width, height, source, destination, params, 4, 5,
        [&](TaskFuncParams tp) {
            RotateValues v;
            v.rotateOffset = (1.0f - MP_frameSlider(params, 0) - 0.75f) * 2.0f * MP_GEO_PI;
            v.rotateTwist = (1.0f - MP_frameSlider(params, 1) - 0.5f) * 0.01f / rs.scale;
            v.rotateScale = (1.0f / (1.0f + MP_frameSlider(params, 2))) * 0.9995f;
            v.centreX = float(width) * MP_frameSlider(params, 3, 0);
            v.centreY = float(height) * MP_frameSlider(params, 3, 1);
            MP_frameSetValues(v);
            return MP_frameRunTable(MP_TaskPre1_calcPixelRotate, tp);
        },
        MP_Task_calcPixelRotate, MP_Task_calcPixelRotateReduced);
}

MP_GEOMETRY_ENTRY(Horizon)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return MP_geoEntry(
        width, height, source, destination, params, 3, 4,
        [&](TaskFuncParams tp) {
            RotateValues v;
            v.rotateOffset = ((MP_frameSlider(params, 0) - 0.5f) / -18.0f + 1.0f + 0.5f - 0.75f) * 2.0f * MP_GEO_PI;
            v.rotateTwist = 0.0f;
            v.rotateScale = (1.0f / (1.0f + MP_frameSlider(params, 1))) * 0.9995f;
            v.centreX = float(width) * MP_frameSlider(params, 2, 0);
            v.centreY = float(height) * MP_frameSlider(params, 2, 1);
            MP_frameSetValues(v);
            return MP_frameRunTable(MP_TaskPre1_calcPixelHorizon, tp);
        },
        MP_Task_calcPixelHorizon, MP_Task_calcPixelHorizonReduced);
}

MP_GEOMETRY_ENTRY(AddFrame)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return MP_geoEntry(
        width, height, source, destination, params, 2, 3,
        [&](TaskFuncParams) {
            AddFrameValues v;
            v.frameScale = (1.0f / (0.5f + MP_frameSlider(params, 0) * 0.5f)) * 0.9995f;
            v.centreX = float(width) * MP_frameSlider(params, 1, 0);
            v.centreY = float(height) * MP_frameSlider(params, 1, 1);
            MP_frameSetValues(v);
            return true;
        },
        MP_Task_calcPixelAddFrame, MP_Task_calcPixelAddFrameReduced);
}
