// The per-pixel work of the local tone mappers: eleven methods, each in a
// full variant (selection and layer blend), a reduced variant (mask curve
// only) and a size-1 variant (fixed 3 x 3 neighbourhood).

#include "core/operators/tonemap/MP_tm_internal.h"

#include <cmath>

#include "core/execution/toolkit/MP_luts.h"
#include "core/operators/frame/MP_framewalk.h"
#include "core/operators/tonemap/MP_tmcolor.h"
#include "core/runtime/MP_tables.h"

MP_TMBlock MP_tmBlock;

namespace {

// Window sums of one pixel, in double: the products of a 16-bit value and a
// float weight and their sums over a window are exact there, so a flat
// window gives its own value back exactly.
struct Sums {
    double w = 0.0, L = 0.0, d = 0.0, a = 0.0, lin = 0.0;
    double r = 0.0, g = 0.0, b = 0.0;
};

template <MP_TMMethod M> inline void addSample(Sums &s, int L0, int Ln, float K, const unsigned short *px)
{
    const int dn = L0 - Ln;
    const int an = dn < 0 ? -dn : dn;
    const float wn = K * MP_temp_table[an];
    s.w += wn;
    s.L += double(Ln) * wn;
    if constexpr (M == MP_TM_LUMMEANGRAD || M == MP_TM_SIGMOID)
        s.d += double(dn) * wn;
    s.a += double(an) * wn;
    if constexpr (M == MP_TM_MEANLIN) {
        const float q = MP_temp2_table[an] * wn;
        s.lin += dn > 0 ? q : (dn < 0 ? -q : 0.0f);
    }
    if constexpr (M == MP_TM_MEANDIFF) {
        s.r += double(px[0]) * wn;
        s.g += double(px[1]) * wn;
        s.b += double(px[2]) * wn;
    }
}

inline float len2(MP_float3 c) { return c.x * c.x + c.y * c.y + c.z * c.z; }
inline MP_float3 scale(MP_float3 c, float f) { return {c.x * f, c.y * f, c.z * f}; }

// Effect colour of a method from the compressed colour c0b and the sums.
// meanIndex: the local mean as a 16-bit level (trunc(mean x 65535));
// sdiffIndex: |sdiff| likewise.
template <MP_TMMethod M> MP_float3 effect(MP_float3 c0b, float lum0, int L0, const Sums &S, float mean, float sdiff,
                                           float dist, float s, int meanIndex, int sdiffIndex)
{
    if constexpr (M == MP_TM_LUMMEANGRAD) {
        float D = 1.0f / (mean + 0.01f);
        if (sdiff < 0.0f)
            D -= MP_temp4_table[sdiffIndex];
        else
            D += MP_temp4_table[sdiffIndex];
        return scale(c0b, 1.0f - s + D * s);
    } else if constexpr (M == MP_TM_CONSTGRADLUM) {
        const float q = std::sqrt(std::sqrt(MP_max(dist, 0.0f)));
        return scale(c0b, (1.0f - s) + s * (q + (1.0f - q) * 0.75f / (mean + 0.01f)));
    } else if constexpr (M == MP_TM_GRADLUM) {
        const float t = 0.99f * s;
        const float m = 1.0f / (0.01f + lum0);
        const float a = mean * m * dist;
        return scale(c0b, (1.0f - t + 0.75f * m * t) * (1.0f - a) + a / std::sqrt(len2(c0b) + 0.001f));
    } else if constexpr (M == MP_TM_INTENSE) {
        const float k = lum0 > 0.0f ? 1.5f * (0.4f * s + 0.1f) / lum0 : 0.0f;
        const float p = 1.5f - lum0;
        return {std::pow(k * c0b.x, p), std::pow(k * c0b.y, p), std::pow(k * c0b.z, p)};
    } else if constexpr (M == MP_TM_FATTAL) {
        const float J = mean > 0.0f ? (s / mean) * std::pow(mean / s, 0.05f + dist) : 0.0f;
        return scale(c0b, 1.0f - s + J * s);
    } else if constexpr (M == MP_TM_ITERFATTAL) {
        return scale(c0b, MP_temp5_table[meanIndex]);
    } else if constexpr (M == MP_TM_MEANEXP) {
        const float p = 0.999f * s;
        const float f = mean > 0.0f ? std::pow((lum0 + p) * 0.75f / mean, 1.5f * p) : 1.0f;
        return scale(c0b, f);
    } else if constexpr (M == MP_TM_MEANLIN) {
        const float G = mean - float(S.lin / S.w);
        const float I = MP_clamp(1.0f + G, 1.0f, 2.0f);
        return scale(c0b, (1.0f + lum0) / (std::sqrt(len2(c0b) + 0.001f) * I) * s + (1.0f - s));
    } else if constexpr (M == MP_TM_MEANLOG) {
        return scale(c0b, MP_temp4_table[meanIndex]);
    } else if constexpr (M == MP_TM_MEANDIFF) {
        const double E = (1.0 / S.w) * (1.0 / 65535.0);
        const float mR = float(E * S.r), mG = float(E * S.g), mB = float(E * S.b);
        const float k = 1.0f / std::sqrt(std::sqrt(mR * mG * mB + 0.001f));
        const float Mf = s * (lum0 + 0.001f) / (mean + 0.001f);
        const float u = 1.0f - s;
        return {u * c0b.x + mR * k * Mf, u * c0b.y + mG * k * Mf, u * c0b.z + mB * k * Mf};
    } else {
        static_assert(M == MP_TM_SIGMOID);
        const float e = std::exp(16.0f * sdiff - (8.0f * MP_log2_table[L0] - 4.0f));
        return scale(c0b, 1.0f - s + s * 0.5f * (1.0f / std::sqrt(len2(c0b) + 0.001f) + 1.0f) * (e + 1.0f) * lum0);
    }
}

constexpr bool freshCentre(MP_TMMethod M) { return M == MP_TM_FATTAL || M == MP_TM_ITERFATTAL; }

// Whether the mask curve is read at trunc(65535 x lum0) instead of L0.
template <MP_TMMethod M, MP_TMVariant V> constexpr bool maskAtLum0()
{
    if (V == MP_TM_SIZE1)
        return false;
    if (M == MP_TM_GRADLUM || M == MP_TM_FATTAL || M == MP_TM_ITERFATTAL)
        return true;
    return V == MP_TM_FULL && (M == MP_TM_MEANEXP || M == MP_TM_MEANLIN || M == MP_TM_MEANLOG);
}

inline float kernelWeight(int dy, int dx)
{
    return localexp[std::size_t(dy + 500) * MP_LOCALEXP_SIDE + 500 + dx];
}

// Everything after the window sums: normalise, compress, effect, damp,
// protect edges; returns the tone-mapped colour before the mask curve.
template <MP_TMMethod M> MP_float3 finishPixel(MP_float3 c0, float lum0, int L0, Sums S, MP_float3 lw,
                                               const unsigned short *sp, int ownLn)
{
    const MP_TMBlock &b = MP_tmBlock;
    if (!(S.w > 0.0f)) {
        // An empty window (the sampling grid skipped every row or column
        // inside the image) counts the pixel itself as its only sample.
        S = Sums{};
        addSample<M>(S, L0, ownLn, kernelWeight(0, 0), sp);
    }
    const double meanRaw = S.L / S.w, sdiffRaw = S.d / S.w;
    const float mean = float(meanRaw * (1.0 / 65535.0)), dist = float(S.a / S.w * (1.0 / 65535.0)),
                sdiff = float(sdiffRaw * (1.0 / 65535.0));
    const int meanIndex = MP_iclamp(int(meanRaw), 0, 65535);
    const int sdiffIndex = MP_iclamp(int(sdiffRaw < 0.0 ? -sdiffRaw : sdiffRaw), 0, 65535);
    const MP_float3 c0b = MP_calcTMtonecompressionfromtable(c0, lum0, b.compression);
    MP_float3 ce = effect<M>(c0b, lum0, L0, S, mean, sdiff, dist, b.strength, meanIndex, sdiffIndex);
    ce = MP_calcTMdampdark(c0b, ce, lw.x, lw.y, lw.z, 0.7f, lum0);
    if (b.edgeProtect)
        ce = MP_calcTMedgeprotect_table(c0b, ce, dist, b.strength);
    return ce;
}

// Centre of a pixel: L0 and lum0, fresh from the colour for fattal and the
// iterative fattal outside the size-1 variant.
template <MP_TMMethod M, MP_TMVariant V>
inline void centre(MP_float3 c0, std::size_t i, MP_float3 w, int *L0, float *lum0)
{
    const MP_TMBlock &b = MP_tmBlock;
    if (freshCentre(M) && V != MP_TM_SIZE1) {
        float l;
        if (b.adaptive) {
            const unsigned short *cm = b.colmap + 3 * i;
            const float k = 3.0518509e-05f;
            l = float(cm[0]) * k * c0.x + float(cm[1]) * k * c0.y + float(cm[2]) * k * c0.z;
        } else {
            l = w.x * c0.x + w.y * c0.y + w.z * c0.z;
        }
        // A colour map whose weights sum above one would carry the centre
        // beyond the range-weight table.
        *L0 = MP_iclamp(int(MP_clamp(65535.0f * l, 0.0f, 65535.0f)), 0, 65535);
        *lum0 = l;
    } else {
        *L0 = b.lum[i];
        *lum0 = float(*L0) * MP_FRAME_C;
    }
}

template <MP_TMMethod M, MP_TMVariant V> void methodTask(TaskFuncParams tp)
{
    const MP_TMBlock &b = MP_tmBlock;
    const MP_Params *params = tp.params;
    const int W = b.width, H = b.height;
    const std::size_t Ws = std::size_t(W);
    const MP_float3 lw = MP_frameLumFloat(params);
    const bool wrap = b.panorama != 0;
    const int *cols = b.columns;
    // Size-1 weights: centre, the four edge neighbours, the four corners.
    float Kc = kernelWeight(0, 0), Ke = kernelWeight(-1, 0), Kk = kernelWeight(-1, -1);
    if constexpr (M == MP_TM_ITERFATTAL) {
        Kc = 1.0f;
        Ke = 0.999985f;
        Kk = 0.999969f;
    }
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * Ws;
        for (int x = 0; x < W; ++x) {
            const std::size_t i = row + std::size_t(x);
            const unsigned short *sp = b.source + 3 * i;
            unsigned short *op = b.output + 3 * i;
            const MP_float3 c0 = MP_frameLoad(sp);
            float o = 1.0f;
            if constexpr (V == MP_TM_FULL) {
                if (params->geometry_needed != 0)
                    o = MP_calcGeometryMethodOpacity(x, y, W, H, 7, params);
                if (!(o > 0.0f)) {
                    MP_frameStore(op, c0);
                    continue;
                }
            }
            int L0;
            float lum0;
            centre<M, V>(c0, i, lw, &L0, &lum0);
            Sums S;
            if constexpr (V == MP_TM_SIZE1) {
                const int ys[3] = {MP_imax(y - 1, 0), y, MP_imin(y + 1, H - 1)};
                const int xs[3] = {x > 0 ? x - 1 : cols[-1], x, x < W - 1 ? x + 1 : cols[W]};
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c) {
                        const std::size_t j = std::size_t(ys[r]) * Ws + std::size_t(xs[c]);
                        const float K = (r == 1 && c == 1) ? Kc : ((r == 1 || c == 1) ? Ke : Kk);
                        addSample<M>(S, L0, b.lum[j], K, b.source + 3 * j);
                    }
            } else {
                MP_frameWalk(x, y, W, H, b.radius, b.step, b.extent, params, wrap, cols,
                             [&](int dy, int dx, int col) {
                                 const std::size_t j = std::size_t(y + dy) * Ws + std::size_t(col);
                                 addSample<M>(S, L0, b.lum[j], kernelWeight(dy, dx), b.source + 3 * j);
                             });
            }
            const MP_float3 ce = finishPixel<M>(c0, lum0, L0, S, lw, sp, b.lum[i]);
            const int gi = maskAtLum0<M, V>() ? MP_lutIndex(lum0) : L0;
            const float g = MP_temp3_table[gi];
            if constexpr (V == MP_TM_SIZE1) {
                const float a = 65535.0f - 65535.0f * g, e = 65535.0f * g;
                op[0] = MP_frameRaw2S(a * c0.x + e * ce.x);
                op[1] = MP_frameRaw2S(a * c0.y + e * ce.y);
                op[2] = MP_frameRaw2S(a * c0.z + e * ce.z);
            } else {
                MP_float3 res = MP_frameToneMix(c0, ce, g);
                if constexpr (V == MP_TM_FULL) {
                    res = MP_frameLayerOpacity(b.layerMode, c0, res, b.opacity);
                    if (o < 1.0f)
                        res = MP_calcGeometryMethodBlend(c0, res, o);
                }
                MP_frameStore(op, res);
            }
        }
    }
}

#define MP_TM_TASKS(M) {methodTask<M, MP_TM_FULL>, methodTask<M, MP_TM_REDUCED>, methodTask<M, MP_TM_SIZE1>}
const MP_TaskFunction kTasks[MP_TM_METHOD_COUNT][3] = {
    MP_TM_TASKS(MP_TM_LUMMEANGRAD), MP_TM_TASKS(MP_TM_CONSTGRADLUM), MP_TM_TASKS(MP_TM_GRADLUM),
    MP_TM_TASKS(MP_TM_INTENSE),     MP_TM_TASKS(MP_TM_FATTAL),       MP_TM_TASKS(MP_TM_ITERFATTAL),
    MP_TM_TASKS(MP_TM_MEANEXP),     MP_TM_TASKS(MP_TM_MEANLIN),      MP_TM_TASKS(MP_TM_MEANLOG),
    MP_TM_TASKS(MP_TM_MEANDIFF),    MP_TM_TASKS(MP_TM_SIGMOID),
};
#undef MP_TM_TASKS

} // namespace

MP_TaskFunction MP_tmTask(MP_TMMethod method, MP_TMVariant variant)
{
    if (method < 0 || method >= MP_TM_METHOD_COUNT)
        return nullptr;
    return kTasks[method][variant];
}
