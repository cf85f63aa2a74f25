#pragma once
// Operator lookup tables shared by the tone-mapping and fusion operators
// (the global tables MP_litemp_table, MP_eptemp_table and MP_mwtemp_table of
// MP_scratch.h, 65536 entries each, entry i standing for x = i / 65535), the
// superquadric kernel row widths and the spatial weight table `localexp`.

#include <cstdint>

#include "core/runtime/kernelthreads.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_scratch.h"

struct MP_Params;

// ---- Tone compression, edge protection, HDR weighting ------------------------
// Keys of the first two tables: the arguments they were last built for
// (-1 at start, so the first call builds).
extern float licomp_act;
extern float exponent_act;
extern float multiplier_act;

// Tone compression: entry = powf(x, strength * 0.999 + 1.0 + 0.001).
// Rebuilt when strength differs from the key (or either is NaN).
void MP_Pre_calcPixelLItable(float strength);
// Edge protection: entry = 1 - powf(x, exponent) * multiplier, not clamped.
// Rebuilt whenever either key differs, so the table always holds the curve
// of its keys.
void MP_Pre_calcPixelEPtable(float exponent, float multiplier);
// HDR weighting over e = (i - 32768) / 32768, with c = 2 * value: for c < 1
// (int)(c * sign(e) * |e|^(0.5 + 0.5 c) * 32767), else
// (int)(clamp(c * e, -1, 1) * 32767). Rebuilt on every call.
void MP_Pre_calcPixelMWtable(float value);

// Band tasks of the three builders: entries x_start .. x_end - 1.
void MP_TaskPre_calcPixelLItable(TaskFuncParams params);
void MP_TaskPre_calcPixelEPtable(TaskFuncParams params);
void MP_TaskPre_calcPixelMWtable(TaskFuncParams params);

// Index of a table value x in 0..1: (int)(x * 65535) limited to 0..65535,
// NaN giving 0. A value a rounding step above 1 reads the last entry instead
// of wrapping round to entry 0 as a 16-bit index would.
inline int MP_lutIndex(float x) { return int(MP_clamp(x * 65535.0f, 0.0f, 65535.0f)); }
inline int MP_lutIndex(int i) { return MP_iclamp(i, 0, 65535); }
inline float MP_litemp_lookup(float x) { return MP_litemp_table[MP_lutIndex(x)]; }
inline float MP_eptemp_lookup(float x) { return MP_eptemp_table[MP_lutIndex(x)]; }
inline float MP_litemp_at(int i) { return MP_litemp_table[MP_lutIndex(i)]; }
inline float MP_eptemp_at(int i) { return MP_eptemp_table[MP_lutIndex(i)]; }
inline std::int16_t MP_mwtemp_at(int i) { return MP_mwtemp_table[MP_lutIndex(i)]; }

// ---- Superquadric kernel ----------------------------------------------------
enum { MP_KERNEL_RADIUS_MAX = 500, MP_LOCALEXP_SIDE = 1001 };

// A kernel radius limited to what the tables hold: 0 .. 500.
inline int MP_clampKernelRadius(int r) { return MP_iclamp(r, 0, MP_KERNEL_RADIUS_MAX); }

// Fills `lx` (entry 500 + dy: the odd half-width of kernel row dy) and
// `lx_max` of params for kernel radius K (limited to 0 .. 500), shaped by
// `kernel_exponent`: |x/K|^(2/e) + |y/K|^(2/e) = 1. Rows beyond K are 0.
void MP_setKernelSuperquadricTable(int K, MP_Params *params);

// ---- Spatial weight table ---------------------------------------------------
// 1001 x 1001 floats, the weight of kernel offset (dx, dy) at
// (dy + 500) * 1001 + dx + 500. Each operator fills the part it reads
// before its main tasks start.
extern float localexp[MP_LOCALEXP_SIDE * MP_LOCALEXP_SIDE];

// Half-side of the square an operator with radius r and the superquadric
// table of params walks: the larger of r and lx_max, limited to 500. A
// neighbourhood walk reaches column offsets up to lx[dy + 500], which can
// exceed r (half-widths are odd), so its weights must be filled that far.
int MP_localexpExtent(int r, const MP_Params *params);

// Gaussian spatial weights for kernel rows dyFirst .. dyLast (inclusive,
// limited to -extent .. extent) and every dx in -extent .. extent:
// exp(-min(65535, (int)((dx^2 + dy^2) * q)) / 65535). Bands of rows may be
// filled in parallel.
void MP_localexpFillGaussian(int dyFirst, int dyLast, int extent, float q);
