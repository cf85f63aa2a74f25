#pragma once
// Colour functions of the local tone mappers: tone compression through the
// LI table, damping of bright and dark results, edge protection through the
// EP table, and six further functions of the same family that no operator
// calls. Colours are three floats, each sample 0..1. Pure functions of their
// arguments and of the two tables (MP_litemp_table, MP_eptemp_table); table
// indices int(v x 65535) are limited to 0..65535, so a sample a rounding
// step above 1 reads the last entry, never entry 0.

#include "core/execution/toolkit/MP_luts.h"
#include "core/runtime/MP_math.h"

// Helpers of the inline functions below.
namespace mp_tmcolor {
inline MP_float3 mix2(MP_float3 A, float a, MP_float3 B, float b)
{
    return {a * A.x + b * B.x, a * A.y + b * B.y, a * A.z + b * B.z};
}
// ((0.5 - L) x 2)^6: 1 at L = 0 and L = 1, 0 at L = 0.5.
inline float darkWeight(float L)
{
    const float h = (0.5f - L) * 2.0f;
    const float h2 = h * h;
    return h2 * h2 * h2;
}
inline float toneChannel(float v, float u) { return (1.0f - u) * v + u * MP_litemp_lookup(v); }
} // namespace mp_tmcolor

// d = 0.99c + 0.01, t = L - (1 - d): for t > 0 each channel v becomes
// (1 - u) v + u LI[v] with u = t / d; otherwise the colour is unchanged.
// Inline: the tone mappers call it for every pixel.
inline MP_float3 MP_calcTMtonecompressionfromtable(MP_float3 c, float L, float compression)
{
    const float d = 0.99f * compression + 0.01f;
    const float t = L - (1.0f - d);
    if (!(t > 0.0f))
        return c;
    const float u = t / d;
    return {mp_tmcolor::toneChannel(c.x, u), mp_tmcolor::toneChannel(c.y, u), mp_tmcolor::toneChannel(c.z, u)};
}
void MP_calcTMtonecompressionfromtable_Pointer(const MP_float3 *src, MP_float3 *dst, float L, float compression);

// a = clamp(B . w), q = 1 - a d, h = ((0.5 - L) 2)^6:
// ((1 - q)(1 - h) + h) A + q (1 - h) B. The pointer form writes into B.
inline MP_float3 MP_calcTMdampdark(MP_float3 A, MP_float3 B, float wr, float wg, float wb, float d, float L)
{
    const float a = MP_clamp(B.x * wr + B.y * wg + B.z * wb, 0.0f, 1.0f);
    const float q = 1.0f - a * d;
    const float h = mp_tmcolor::darkWeight(L);
    return mp_tmcolor::mix2(A, (1.0f - q) * (1.0f - h) + h, B, q * (1.0f - h));
}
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
