// Operator lookup tables, the superquadric kernel table and the spatial
// weight table.

#include "core/execution/toolkit/MP_luts.h"

#include <algorithm>
#include <cmath>

#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_Params.h"

float licomp_act = -1.0f;
float exponent_act = -1.0f;
float multiplier_act = -1.0f;

float localexp[MP_LOCALEXP_SIDE * MP_LOCALEXP_SIDE];

namespace {

// Arguments of the table tasks, set before the bands are queued.
struct TableValues {
    float q;          // tone-compression power
    float exponent;   // edge protection
    float multiplier;
    float c;          // HDR weighting
} st_table;

const float kInv65535 = 1.5259022e-05f;

// Runs task over the 65536 entries in MP_idealThreadCount bands and waits.
// Tables are queued whatever the cancel request says: a table left half
// built would no longer match its key.
void buildTable(MP_TaskFunction task)
{
    const int n = std::max(1, MP_idealThreadCount);
    int start = 0;
    for (int j = 1; j <= n; ++j) {
        const int end = std::min(65536, int(std::int64_t(j) * 65536 / n));
        if (end > start) {
            TaskFuncParams tp;
            tp.x_start = start;
            tp.x_end = end;
            tp.band_index = j - 1;
            tp.band_count = n;
            CKernelThreads::AddFunction([task, tp] { task(tp); }, 0);
        }
        start = end;
    }
    C_WaitTasks();
}

// Entries past 65535 (the tables are a little longer) repeat the last one.
template <typename T, int N>
void fillTail(T (&table)[N])
{
    for (int i = 65536; i < N; ++i)
        table[i] = table[65535];
}

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

} // namespace

void MP_TaskPre_calcPixelLItable(TaskFuncParams params)
{
    const float q = st_table.q;
    for (int i = params.x_start; i < params.x_end; ++i)
        MP_litemp_table[i] = powf(float(i) * kInv65535, q);
}

void MP_TaskPre_calcPixelEPtable(TaskFuncParams params)
{
    const float e = st_table.exponent;
    const float m = st_table.multiplier;
    for (int i = params.x_start; i < params.x_end; ++i)
        MP_eptemp_table[i] = 1.0f - powf(float(i) * kInv65535, e) * m;
}

void MP_TaskPre_calcPixelMWtable(TaskFuncParams params)
{
    const float c = st_table.c;
    for (int i = params.x_start; i < params.x_end; ++i) {
        const float e = float(i - 32768) * (1.0f / 32768.0f);
        float v;
        if (c < 1.0f)
            v = e == 0.0f ? 0.0f : c * MP_sign(e) * powf(std::fabs(e), 0.5f + 0.5f * c);
        else
            v = c * e;
        // The clamp changes nothing for weights of 0..1; it keeps other
        // values (negative c makes the power blow up near 0) convertible.
        MP_mwtemp_table[i] = std::int16_t(int(MP_clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
}

void MP_Pre_calcPixelLItable(float strength)
{
    if (strength == licomp_act)
        return;
    // A strength that is not a number builds the curve of strength 0 rather
    // than a table of NaNs.
    st_table.q = finiteOr(strength, 0.0f) * 0.999f + 1.0f + 0.001f;
    buildTable(MP_TaskPre_calcPixelLItable);
    fillTail(MP_litemp_table);
    licomp_act = strength;
}

void MP_Pre_calcPixelEPtable(float exponent, float multiplier)
{
    if (exponent == exponent_act && multiplier == multiplier_act)
        return;
    st_table.exponent = finiteOr(exponent, 1.0f);
    st_table.multiplier = finiteOr(multiplier, 0.0f);
    buildTable(MP_TaskPre_calcPixelEPtable);
    fillTail(MP_eptemp_table);
    exponent_act = exponent;
    multiplier_act = multiplier;
}

void MP_Pre_calcPixelMWtable(float value)
{
    st_table.c = finiteOr(value + value, 0.0f);
    buildTable(MP_TaskPre_calcPixelMWtable);
    fillTail(MP_mwtemp_table);
}

void MP_setKernelSuperquadricTable(int K, MP_Params *params)
{
    if (!params)
        return;
    // Larger kernels than the table holds are limited to it instead of
    // leaving every row empty with a maximum past the table's end.
    K = MP_clampKernelRadius(K);
    const float inv = 1.0f / MP_max(float(K), 1.0f);
    std::fill(std::begin(params->lx), std::end(params->lx), std::int16_t(0));
    const float e = params->kernel_exponent;
    int wmax = 0;
    for (int i = 0; i <= K; ++i) {
        const float f = powf(1.0f - powf(float(i) * inv, 2.0f / e), e * 0.5f) * float(K);
        // An exponent of 0, below 0 or NaN must still give a width in 0..K.
        int w = int(MP_clamp(f, 0.0f, float(K)));
        if ((w & 1) == 0)
            ++w;
        params->lx[MP_MAX_KERNEL_HEIGHT + i] = std::int16_t(w);
        params->lx[MP_MAX_KERNEL_HEIGHT - i] = std::int16_t(w);
        wmax = std::max(wmax, w);
    }
    params->lx_max = std::int16_t(wmax);
}

int MP_localexpExtent(int r, const MP_Params *params)
{
    int extent = MP_clampKernelRadius(r);
    if (params)
        extent = std::max(extent, int(params->lx_max));
    return MP_clampKernelRadius(extent);
}

void MP_localexpFillGaussian(int dyFirst, int dyLast, int extent, float q)
{
    extent = MP_clampKernelRadius(extent);
    dyFirst = std::max(dyFirst, -extent);
    dyLast = std::min(dyLast, extent);
    for (int dy = dyFirst; dy <= dyLast; ++dy) {
        float *row = localexp + std::int64_t(dy + MP_KERNEL_RADIUS_MAX) * MP_LOCALEXP_SIDE + MP_KERNEL_RADIUS_MAX;
        for (int dx = -extent; dx <= extent; ++dx) {
            const float d = float(dx * dx + dy * dy) * q;
            const int k = int(MP_clamp(d, 0.0f, 65535.0f));
            row[dx] = expf(-float(k) / 65535.0f);
        }
    }
}
