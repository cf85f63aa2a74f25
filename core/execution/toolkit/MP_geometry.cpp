/*
 * Turns the geometry sets of one parameter row into lookup tables, so that weighing a pixel costs
 * an integer addition and a curve read per set. A preparation first resets the counts and the
 * filled size, then grows the tables, rewrites each active set and runs its curve, column and row
 * passes in bands, and builds the row lists last because they read the finished row terms. The
 * passes share the process-wide tables, and each band writes only its own entries. The filled size
 * is stored at the very end, and while it is zero the weight reads no table.
 */
#include "core/execution/toolkit/MP_geometry.h"

#include <new>

#include "core/runtime/MP_settings.h"

std::int32_t *MP_geo_table[MP_MAX_GEOMETRYSETS] = {};
int MP_geo_size[MP_MAX_GEOMETRYSETS] = {};
float MP_geo_exponent2[MP_MAX_GEOMETRYSETS][MP_GEOMETRY_CURVE_SIZE] = {};
// Matches no valid set, so the first preparation of each set builds its
// curve. The zero triples of the other sets describe their all-zero curves
// correctly (intensity 0 gives 0 everywhere).
float MP_geo_exponent2_par[MP_MAX_GEOMETRYSETS][3] = {{-1.0f, 0.0f, 0.0f}};
unsigned char *MP_geo_lineaddidx = nullptr;
unsigned char *MP_geo_linesubidx = nullptr;
std::int32_t *MP_geo_lineaddam = nullptr;
std::int32_t *MP_geo_linesubam = nullptr;
int MP_geo_lineaddsize = 0;
int MP_geo_filledx = 0;
int MP_geo_filledy = 0;

namespace {

float *setValues(MP_Params *params, int row, int set)
{
    // Sets lie eight floats apart. The pointer is writable, and MP_calcPrepareGeometry uses it to
    // replace the settings that the workers then read through the same function.
    return &params->p[row][8 * set];
}

// The fixed-point term of a normalised distance a: a^e x 2^28 truncated when
// a <= 1, else 2^29. Anything that is not a number, or a power that leaves
// 0 .. 1 (an exponent out of range), counts as outside rather than reaching
// an undefined float-to-int conversion.
std::int32_t geometryTerm(float a, float e)
{
    // A NaN distance fails this comparison and falls through to outside. For example, a = 0.5 with
    // e = 2 gives 0.25 x 2^28 = 67108864. An outside term added to an inside one stays below 2^30,
    // so the reader's 32-bit sum cannot overflow.
    if (a <= 1.0f) {
        const float f = powf(a, e) * 268435456.0f;
        if (f >= 0.0f && f <= 268435456.0f)
            return std::int32_t(f);
    }
    return MP_GEOMETRY_OUTSIDE;
}

void releaseRowArrays()
{
    delete[] MP_geo_lineaddidx;
    delete[] MP_geo_linesubidx;
    delete[] MP_geo_lineaddam;
    delete[] MP_geo_linesubam;
    MP_geo_lineaddidx = nullptr;
    MP_geo_linesubidx = nullptr;
    MP_geo_lineaddam = nullptr;
    MP_geo_linesubam = nullptr;
    // A capacity of zero makes the next allocation for a non-empty image build all four arrays
    // again.
    MP_geo_lineaddsize = 0;
}

// Runs one pass over `count` entries in bands and waits. The pool drops
// bands while a cancel is requested; the tables must still be complete
// (the operator reads them for every pixel it does process), so a pass that
// lost bands is redone on this thread.
void runPass(MP_TaskFunction task, MP_GeometryTaskValues *values, int count)
{
    TaskFuncParams tp;
    tp.values = values;
    tp.params = values->params;
    const int n = MP_idealThreadCount > 0 ? MP_idealThreadCount : 1;
    const int queued = MP_RunBands(task, tp, 0, count, n);
    // The redo covers the whole range as a single band. Repeating finished entries is harmless,
    // since a worker computes each entry from its index and the settings alone.
    if (!MP_BandsComplete(count, n, queued)) {
        tp.y_start = 0;
        tp.y_end = count;
        tp.band_index = 0;
        tp.band_count = 1;
        task(tp);
    }
}

} // namespace

int MP_geometryAllocBuffers(int sizex, int sizey)
{
    if (sizex < 0)
        sizex = 0;
    if (sizey < 0)
        sizey = 0;
    // Column and row terms are interleaved in one array, so the longer side sets its length: 6000
    // x 4000 pixels need 6000 pairs, or 12000 integers.
    const int n = sizex > sizey ? sizex : sizey;
    for (int i = 0; i < MP_MAX_GEOMETRYSETS; ++i) {
        if (MP_geo_size[i] >= n)
            continue;
        // The old terms are dropped rather than copied, because a preparation refills the entries
        // it uses. If the allocation fails, the full release also resets this set's size, which
        // still holds the old capacity here.
        delete[] MP_geo_table[i];
        MP_geo_table[i] = new (std::nothrow) std::int32_t[2 * std::size_t(n)];
        if (!MP_geo_table[i]) {
            MP_geometryFreeBuffers();
            return -1;
        }
        MP_geo_size[i] = n;
    }
    // The row arrays depend on the height alone, so a wider image of the same height keeps them.
    if (MP_geo_lineaddsize < sizey) {
        releaseRowArrays();
        const std::size_t rows = std::size_t(sizey);
        MP_geo_lineaddidx = new (std::nothrow) unsigned char[rows * MP_MAX_GEOMETRYSETS];
        MP_geo_linesubidx = new (std::nothrow) unsigned char[rows * MP_MAX_GEOMETRYSETS];
        MP_geo_lineaddam = new (std::nothrow) std::int32_t[rows];
        MP_geo_linesubam = new (std::nothrow) std::int32_t[rows];
        if (!MP_geo_lineaddidx || !MP_geo_linesubidx || !MP_geo_lineaddam || !MP_geo_linesubam) {
            MP_geometryFreeBuffers();
            return -1;
        }
        MP_geo_lineaddsize = sizey;
    }
    return 0;
}

void MP_geometryFreeBuffers()
{
    for (int i = 0; i < MP_MAX_GEOMETRYSETS; ++i) {
        delete[] MP_geo_table[i];
        MP_geo_table[i] = nullptr;
        MP_geo_size[i] = 0;
    }
    // The curves and their keys are static arrays and survive the release, so an unchanged set
    // needs no new curve afterwards.
    releaseRowArrays();
    MP_geo_filledx = 0;
    MP_geo_filledy = 0;
}

void MP_TaskPre_calcPrepareGeometry(TaskFuncParams p)
{
    const auto *v = static_cast<const MP_GeometryTaskValues *>(p.values);
    const float *g = setValues(v->params, v->row, v->set);
    const float q = g[3];
    const float e = g[4];
    const float intensity = g[5];
    const float c = 1.0f / 16383.0f;
    // Entry k holds (1 - (k / 16383)^inv)^q x intensity, falling from the full intensity at the
    // centre towards 0 at the edge. The reader shifts a sum below 2^28 right by 14, which gives
    // exactly the indices 0 to 16383.
    const float inv = 1.0f / (MP_GEOMETRY_SHARPNESS_EXP * e + 0.92f);
    float *curve = MP_geo_exponent2[v->set];
    const int end = p.y_end < MP_GEOMETRY_CURVE_SIZE ? p.y_end : MP_GEOMETRY_CURVE_SIZE;
    for (int k = p.y_start < 0 ? 0 : p.y_start; k < end; ++k)
        curve[k] = powf(1.0f - powf(float(k) * c, inv), q) * intensity;
}

void MP_TaskPre_calcPrepareGeometryXTable(TaskFuncParams p)
{
    const auto *v = static_cast<const MP_GeometryTaskValues *>(p.values);
    const float *g = setValues(v->params, v->row, v->set);
    const float invr = g[1];
    const float e = g[4];
    const float cx = g[6];
    const float w = float(v->sizex);
    const bool wrap = MP_panoramamode != 0;
    std::int32_t *terms = MP_geo_table[v->set];
    for (int x = p.y_start; x < p.y_end; ++x) {
        const float fx = float(x);
        float d = std::fabs(fx - cx);
        // In panorama mode the left and right borders meet, so the shortest way round counts. With
        // w = 1000 and cx = 950, column 20 is 930 away directly but only 70 across the seam.
        if (wrap) {
            const float left = std::fabs(fx - w - cx);
            const float right = std::fabs(fx + w - cx);
            if (left < d)
                d = left;
            if (right < d)
                d = right;
        }
        // Only even entries are written here; the odd ones belong to the row pass, so neither pass
        // disturbs the other.
        terms[2 * std::size_t(x)] = geometryTerm(std::fabs(d * invr), e);
    }
}

void MP_TaskPre_calcPrepareGeometryYTable(TaskFuncParams p)
{
    const auto *v = static_cast<const MP_GeometryTaskValues *>(p.values);
    const float *g = setValues(v->params, v->row, v->set);
    const float invr = g[2];
    const float e = g[4];
    const float cy = g[7];
    std::int32_t *terms = MP_geo_table[v->set];
    for (int y = p.y_start; y < p.y_end; ++y)
        terms[2 * std::size_t(y) + 1] = geometryTerm(std::fabs((float(y) - cy) * invr), e);
}

void MP_TaskPre_calcPrepareGeometryLineTable(TaskFuncParams p)
{
    const auto *v = static_cast<const MP_GeometryTaskValues *>(p.values);
    const MP_Params *params = v->params;
    for (int y = p.y_start; y < p.y_end; ++y) {
        const std::size_t ry = 2 * std::size_t(y) + 1;
        // Every row owns a fixed slice with room for all sets, so bands can fill their lists
        // without sharing a position.
        const std::size_t line = std::size_t(y) * MP_MAX_GEOMETRYSETS;
        int count = 0;
        for (int k = 0; k < params->geometry_addam; ++k) {
            const int c = params->geometry_addidx[k];
            // Column terms are never negative, so a row term of 2^28 or more already puts every
            // pixel of the row outside. Leaving the set out saves work without changing a weight.
            if (MP_geo_table[c][ry] <= MP_GEOMETRY_FIXED_ONE - 1)
                MP_geo_lineaddidx[line + count++] = static_cast<unsigned char>(c);
        }
        MP_geo_lineaddam[y] = count;
        count = 0;
        for (int k = 0; k < params->geometry_subam; ++k) {
            const int c = params->geometry_subidx[k];
            if (MP_geo_table[c][ry] <= MP_GEOMETRY_FIXED_ONE - 1)
                MP_geo_linesubidx[line + count++] = static_cast<unsigned char>(c);
        }
        MP_geo_linesubam[y] = count;
    }
}

void MP_calcPrepareGeometry(int sizex, int sizey, int row, MP_Params *params)
{
    if (!params)
        return;
    // Cleared before the early returns, so a rejected call leaves no sets from an earlier run
    // behind.
    params->geometry_addam = 0;
    params->geometry_subam = 0;
    params->geometry_needed = 0;
    // The tables describe no image until this preparation completes.
    MP_geo_filledx = 0;
    MP_geo_filledy = 0;
    if (sizex <= 0 || sizey <= 0 || row < 0 || row >= MP_MAX_PARAMETER)
        return;
    if (MP_geometryAllocBuffers(sizex, sizey) != 0)
        return;

    const float w = float(sizex);
    const float h = float(sizey);
    MP_GeometryTaskValues values;
    values.sizex = sizex;
    values.sizey = sizey;
    values.row = row;
    values.params = params;
    int counter = 0;
    for (int i = 0; i < MP_MAX_GEOMETRYSETS; ++i) {
        float *g = setValues(params, row, i);
        const float direction = g[0];
        // An empty set keeps whatever terms its table held; neither list names it, so they are not
        // read.
        if (direction == 0.0f)
            continue;
        if (direction == 1.0f)
            params->geometry_addidx[params->geometry_addam++] = i;
        else if (direction == 2.0f)
            params->geometry_subidx[params->geometry_subam++] = i;

        // 0.001 keeps radii, power and exponent away from 0: a radius of 0
        // becomes a thousandth of the image, sharpness 1 a power of 0.001.
        g[1] = 1.0f / ((0.999f * g[1] + 0.001f) * w);
        g[2] = 1.0f / ((0.999f * g[2] + 0.001f) * h);
        // Sharpness 0 gives a power of 2 and sharpness 1 gives 0.001.
        g[3] = (1.0f - g[3]) * 1.999f + 0.001f;
        // The roundness maps to a shape exponent from 1.002 to 18. Both branches give 2, an
        // ellipse, at t = 0.5, so the shape does not jump there.
        const float t = 0.999f * g[4] + 0.001f;
        if (t < 0.5f) {
            g[4] = 2.0f * t + 1.0f;
        } else {
            const float u = 8.0f * (t - 0.5f);
            g[4] = u * u + 2.0f;
        }
        g[6] = g[6] * w;
        g[7] = g[7] * h;

        values.set = i;
        // The key is compared after the rewrite, since the curve is built from the converted
        // values. Radii, centre and image size do not affect the curve, so moving or resizing a
        // set rebuilds only its terms.
        float *key = MP_geo_exponent2_par[i];
        if (key[0] != g[3] || key[1] != g[4] || key[2] != g[5]) {
            runPass(MP_TaskPre_calcPrepareGeometry, &values, MP_GEOMETRY_CURVE_SIZE);
            key[0] = g[3];
            key[1] = g[4];
            key[2] = g[5];
        }
        runPass(MP_TaskPre_calcPrepareGeometryXTable, &values, sizex);
        runPass(MP_TaskPre_calcPrepareGeometryYTable, &values, sizey);
        ++counter;
    }
    // Must follow the loop, because it reads the row terms of every listed set.
    runPass(MP_TaskPre_calcPrepareGeometryLineTable, &values, sizey);
    params->geometry_needed = counter;
    MP_geo_filledx = sizex;
    MP_geo_filledy = sizey;
}
