#pragma once
// Geometry sets: soft-edged superellipses that confine a pixel operator to,
// or keep it out of, parts of the image. MP_calcPrepareGeometry turns the
// sets of one parameter row into per-column and per-row fixed-point terms,
// per-row lists of the sets that reach each row and one fall-off curve per
// set; the per-pixel weight is then a few table reads, with no power
// function evaluated per pixel.
//
// A set is eight floats of one parameter row (set i at floats 8i .. 8i + 7):
// direction (0 empty, 1 additive, 2 subtractive), horizontal and vertical
// radius, sharpness, roundness, intensity, centre x and centre y. The
// preparation rewrites slots 1, 2, 3, 4, 6 and 7 in place into inverse radii
// in pixels, fall-off power, shape exponent and centre in pixels, so a row
// is prepared once per run.
//
// The tables are process-wide and describe the operator prepared last. The
// preparation runs on the operator's thread before its band tasks start;
// the band tasks then read the tables concurrently without locks.

#include <cmath>
#include <cstdint>

#include "core/runtime/MP_math.h"
#include "core/runtime/kernelthreads.h"
#include "core/execution/toolkit/MP_Params.h"

#define MP_GEOMETRY_SHARPNESS_EXP 0.08f
#define MP_GEOMETRY_LOW_CLIPPING 0.0025f
#define MP_GEOMETRY_CURVE_SIZE 16384
// Fixed point of the terms: a^e scaled by 2^28; 2^29 marks "outside".
#define MP_GEOMETRY_FIXED_ONE 268435456
#define MP_GEOMETRY_OUTSIDE 536870912

// Per set, 2 terms per index: entry 2x the column term of column x, entry
// 2y + 1 the row term of row y.
extern std::int32_t *MP_geo_table[MP_MAX_GEOMETRYSETS];
// Capacity of each set array in index pairs.
extern int MP_geo_size[MP_MAX_GEOMETRYSETS];
// Fall-off curve per set and the (power, exponent, intensity) it was built
// from; a curve is rebuilt only when its triple changes.
extern float MP_geo_exponent2[MP_MAX_GEOMETRYSETS][MP_GEOMETRY_CURVE_SIZE];
extern float MP_geo_exponent2_par[MP_MAX_GEOMETRYSETS][3];
// Per image row: the numbers of the additive (subtractive) sets whose row
// term marks the row as inside (32 bytes per row) and how many.
extern unsigned char *MP_geo_lineaddidx;
extern unsigned char *MP_geo_linesubidx;
extern std::int32_t *MP_geo_lineaddam;
extern std::int32_t *MP_geo_linesubam;
extern int MP_geo_lineaddsize;
// Image size of the last complete preparation (0 x 0 when there is none).
// The tables hold defined values only inside it; the weight clamps pixel
// positions to it.
extern int MP_geo_filledx;
extern int MP_geo_filledy;

// The task value block of the preparation's band workers.
struct MP_GeometryTaskValues {
    int sizex = 0;
    int sizey = 0;
    int set = 0;
    int row = 0;
    MP_Params *params = nullptr;
};

// Grow-only tables: every set array to max(sizex, sizey) index pairs, the
// row arrays to sizey rows. Returns 0, or -1 when memory ran out (the tables
// are then released).
int MP_geometryAllocBuffers(int sizex, int sizey);
void MP_geometryFreeBuffers();

// Prepares the sets of parameter row `row` for an image of sizex x sizey
// pixels: rewrites the row in place and fills geometry_addidx/addam,
// geometry_subidx/subam and geometry_needed. A row outside the parameter
// array, an empty image or a failed allocation leaves the row untouched and
// gives geometry_needed 0 (weight 1 everywhere).
void MP_calcPrepareGeometry(int sizex, int sizey, int row, MP_Params *params);

// Band workers of the preparation; `values` points to MP_GeometryTaskValues
// and [y_start, y_end) is the range of entries (curve index, column or row).
void MP_TaskPre_calcPrepareGeometry(TaskFuncParams p);
void MP_TaskPre_calcPrepareGeometryXTable(TaskFuncParams p);
void MP_TaskPre_calcPrepareGeometryYTable(TaskFuncParams p);
void MP_TaskPre_calcPrepareGeometryLineTable(TaskFuncParams p);

// Largest curve value of the listed sets that contain pixel (x, y), -1 when
// none does. x and y must lie inside the prepared size.
inline float MP_geometryListWeight(const unsigned char *list, int count, int x, int y)
{
    float best = -1.0f;
    const std::int64_t cx = 2 * std::int64_t(x);
    const std::int64_t ry = 2 * std::int64_t(y) + 1;
    for (int k = 0; k < count; ++k) {
        const int c = list[k];
        const std::int32_t *terms = MP_geo_table[c];
        const std::int32_t tx = terms[cx];
        if (tx <= MP_GEOMETRY_FIXED_ONE - 1) {
            const std::int32_t sum = tx + terms[ry];
            if (sum <= MP_GEOMETRY_FIXED_ONE - 1) {
                const float v = MP_geo_exponent2[c][sum >> 14];
                if (v > best) // a NaN curve value never wins
                    best = v;
            }
        }
    }
    return best;
}

// Selection weight of pixel (x, y): 0, or 0.0025 .. 1. Reads the tables of
// the last preparation and geometry_addam; sizex, sizey and row are not
// used. Positions outside the prepared image are clamped to its border.
inline float MP_calcGeometryMethodOpacity(int x, int y, int sizex, int sizey, int row,
                                          const MP_Params *params)
{
    (void)sizex;
    (void)sizey;
    (void)row;
    float add = -1.0f;
    float sub = -1.0f;
    if (MP_geo_filledx > 0 && MP_geo_filledy > 0) {
        x = x < 0 ? 0 : (x >= MP_geo_filledx ? MP_geo_filledx - 1 : x);
        y = y < 0 ? 0 : (y >= MP_geo_filledy ? MP_geo_filledy - 1 : y);
        const std::size_t line = std::size_t(y) * MP_MAX_GEOMETRYSETS;
        add = MP_geometryListWeight(MP_geo_lineaddidx + line, MP_geo_lineaddam[y], x, y);
        sub = MP_geometryListWeight(MP_geo_linesubidx + line, MP_geo_linesubam[y], x, y);
    }
    if (add < 0.0f)
        add = (params && params->geometry_addam > 0) ? 0.0f : 1.0f;
    if (sub >= 0.0f)
        add = add - sub;
    if (!(add >= MP_GEOMETRY_LOW_CLIPPING))
        return 0.0f;
    return add < 1.0f ? add : 1.0f;
}

// Per channel opacity x result + (1 - opacity) x source.
inline MP_float3 MP_calcGeometryMethodBlend(MP_float3 source, MP_float3 result, float opacity)
{
    const float inv = 1.0f - opacity;
    return {opacity * result.x + inv * source.x, opacity * result.y + inv * source.y,
            opacity * result.z + inv * source.z};
}

inline MP_float3 MP_calcGeometryMethod(MP_float3 source, MP_float3 result, int x, int y, int sizex,
                                       int sizey, int row, const MP_Params *params)
{
    return MP_calcGeometryMethodBlend(source, result,
                                      MP_calcGeometryMethodOpacity(x, y, sizex, sizey, row, params));
}

// Step of an operator's kernel loop: loopstep + kernelsize / (int)multiplier.
// A multiplier below 1 or not a number counts as 1 (it divides), and the
// step is at least 1 so that a kernel loop always advances.
inline int MP_calcLoopstep(int loopstep, int kernelsize, const MP_Params *params)
{
    int divisor = 1;
    if (params) {
        const float m = params->cpu_loopstep_mulitplier;
        if (m >= 1.0f)
            divisor = m < 2147483520.0f ? int(m) : 2147483520;
    }
    const std::int64_t step = std::int64_t(loopstep) + kernelsize / divisor;
    if (step < 1)
        return 1;
    return step > 2147483647 ? 2147483647 : int(step);
}
