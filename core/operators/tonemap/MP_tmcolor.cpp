/*
 * Blends a toned colour B back towards a reference colour A, or compresses or scales a single
 * colour, by weights drawn from luminance, detail or a level difference. No function keeps state,
 * but the table forms read the LI and EP tables, so those must be built before the pixels run, as
 * MP_tmPrepare does. The two pointer functions forward to the inline forms in the header.
 */
#include "core/operators/tonemap/MP_tmcolor.h"

#include <cmath>

#include "core/execution/toolkit/MP_luts.h"

namespace {

inline float clamp01(float v) { return MP_clamp(v, 0.0f, 1.0f); }
inline float dot(MP_float3 c, float wr, float wg, float wb) { return c.x * wr + c.y * wg + c.z * wb; }
using mp_tmcolor::darkWeight;
using mp_tmcolor::mix2;

// Detail factor of a colour: (1 - detail) + detail x ((1 + 1.3t)(1 - micro)
// + (1 + 5t / |c|) micro).
float detailFactor(MP_float3 c, float t, float detail, float micro)
{
    const float len = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
    // Black has no length to divide by, so its fine term stays 1. Elsewhere this term lengthens
    // the colour by 5t: t = 0.1 and |c| = 0.5 give a factor of 2.
    const float fine = len > 0.0f ? 1.0f + 5.0f * t / len : 1.0f;
    return (1.0f - detail) + detail * ((1.0f + 1.3f * t) * (1.0f - micro) + fine * micro);
}

} // namespace

void MP_calcTMtonecompressionfromtable_Pointer(const MP_float3 *src, MP_float3 *dst, float L, float compression)
{
    *dst = MP_calcTMtonecompressionfromtable(*src, L, compression);
}

void MP_calcTMdampdark_Pointer(const MP_float3 *A, MP_float3 *B, float wr, float wg, float wb, float d, float L)
{
    *B = MP_calcTMdampdark(*A, *B, wr, wg, wb, d, L);
}

MP_float3 MP_calcTMedgeprotect_table(MP_float3 A, MP_float3 B, float D, float s)
{
    const float e = MP_eptemp_lookup(D * s);
    return mix2(A, 1.0f - e, B, e);
}

MP_float3 MP_calcTMtonecompression(MP_float3 c, float L, float compression)
{
    // For compression 0 to 1, d runs from 0.01 to 1, so the division below holds and u reaches 1
    // at L = 1.
    const float d = 0.99f * compression + 0.01f;
    const float t = L - (1.0f - d);
    if (!(t > 0.0f))
        return c;
    const float u = t / d;
    const float p = 0.999f * compression + 1.001f;
    auto ch = [&](float v) { return (1.0f - u) * v + u * std::pow(MP_max(v, 0.0f), p); };
    return {ch(c.x), ch(c.y), ch(c.z)};
}

MP_float3 MP_calcTMdarkcompression(MP_float3 A, MP_float3 B, float L)
{
    const float h = darkWeight(L);
    return mix2(A, h, B, 1.0f - h);
}

MP_float3 MP_calcTMdampbrightness(MP_float3 A, MP_float3 B, float wr, float wg, float wb, float d)
{
    const float q = 1.0f - clamp01(dot(B, wr, wg, wb)) * d;
    return mix2(B, q, A, 1.0f - q);
}

MP_float3 MP_calcTMdampdetdark(MP_float3 A, MP_float3 B, float wr, float wg, float wb, float d, float t,
                               float detail, float microDetail, float L)
{
    const float q = 1.0f - clamp01(dot(B, wr, wg, wb)) * d;
    const float f = detailFactor(B, t, detail, microDetail);
    const float h = darkWeight(L);
    // The two weights sum to f (1 - h) + h, not to 1: the detail factor scales both colours and
    // fades out as h nears 1.
    return mix2(A, (1.0f - q) * f * (1.0f - h) + h, B, q * f * (1.0f - h));
}

MP_float3 MP_calcTMedgeprotect(MP_float3 A, MP_float3 B, float D, float s, float e, float m)
{
    // With D s = 0.5, e = 2 and m = 2, p is 0.5; larger differences move the result towards A.
    const float p = clamp01(1.0f - std::pow(MP_max(D * s, 0.0f), e) * m);
    return mix2(A, 1.0f - p, B, p);
}

MP_float3 MP_calcTMdetail(MP_float3 c, float t, float detail, float microDetail)
{
    const float f = detailFactor(c, t, detail, microDetail);
    return {f * c.x, f * c.y, f * c.z};
}
