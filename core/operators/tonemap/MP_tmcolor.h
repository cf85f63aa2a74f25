#pragma once
// Colour functions of the local tone mappers: tone compression through the
// LI table, damping of bright and dark results, edge protection through the
// EP table, and six further functions of the same family that no operator
// calls. Colours are three floats, each sample 0..1. Pure functions of their
// arguments and of the two tables (MP_litemp_table, MP_eptemp_table); table
// indices int(v x 65535) are limited to 0..65535, so a sample a rounding
// step above 1 reads the last entry, never entry 0.

#include "core/runtime/MP_math.h"

// d = 0.99c + 0.01, t = L - (1 - d): for t > 0 each channel v becomes
// (1 - u) v + u LI[v] with u = t / d; otherwise the colour is unchanged.
MP_float3 MP_calcTMtonecompressionfromtable(MP_float3 c, float L, float compression);
void MP_calcTMtonecompressionfromtable_Pointer(const MP_float3 *src, MP_float3 *dst, float L, float compression);

// a = clamp(B . w), q = 1 - a d, h = ((0.5 - L) 2)^6:
// ((1 - q)(1 - h) + h) A + q (1 - h) B. The pointer form writes into B.
MP_float3 MP_calcTMdampdark(MP_float3 A, MP_float3 B, float wr, float wg, float wb, float d, float L);
void MP_calcTMdampdark_Pointer(const MP_float3 *A, MP_float3 *B, float wr, float wg, float wb, float d, float L);

// e = EP[D s]: (1 - e) A + e B.
MP_float3 MP_calcTMedgeprotect_table(MP_float3 A, MP_float3 B, float D, float s);

// ---- The family's other functions (no operator calls them) -----------------------
MP_float3 MP_calcTMtonecompression(MP_float3 c, float L, float compression);
MP_float3 MP_calcTMdarkcompression(MP_float3 A, MP_float3 B, float L);
MP_float3 MP_calcTMdampbrightness(MP_float3 A, MP_float3 B, float wr, float wg, float wb, float d);
MP_float3 MP_calcTMdampdetdark(MP_float3 A, MP_float3 B, float wr, float wg, float wb, float d, float t,
                               float detail, float microDetail, float L);
MP_float3 MP_calcTMedgeprotect(MP_float3 A, MP_float3 B, float D, float s, float e, float m);
MP_float3 MP_calcTMdetail(MP_float3 c, float t, float detail, float microDetail);
