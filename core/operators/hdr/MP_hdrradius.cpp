// The exposure-fusion weights that look at a neighbourhood: each pixel is
// weighed by the tone contrast, colour spread, saturation and lightness,
// entropy or detail energy around it. Every method fills its tone tables,
// then its per-pixel maps, then weighs each pixel over the kernel window
// (rows -r..r sampled every S rows, each row as wide as the kernel shape's
// half-width), or over the four neighbours when the radius is 1.
//
// A row of the widest windows is many milliseconds on a large picture:
// every row of the map and main passes looks at the cancel request first,
// and the driver looks between passes. The weights go to a temporary in the
// scratch buffer and reach the map only when every row is done, so a
// cancelled run leaves the map as it was.
//
// Differences of two 16-bit tones index mirrored tables of 131072 entries:
// entry 65536 + d holds f(d) and entry 65535 - d holds f(d), so a
// difference D reads f(D) for D >= 0 and f(-D - 1) below.

#include "core/operators/hdr/MP_hdr.h"
#include "core/operators/hdr/MP_hdr_internal.h"

#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_geometry.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_simd.h"
#include "core/runtime/MP_tables.h"

#if defined(__x86_64__)
#include <emmintrin.h>
#define MP_HDR_LANES 1
#endif

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace hdrweights;

namespace hdrradius {

constexpr int kMirror = 131072;
constexpr int kQEntries = 524288;

enum class Method { Linear, LumRgb, LogLinear, QuadricLinear, SatLig, LumEntropy, Detail, RgbDetail };

// What every band task reads; the driver fills it before the passes.
struct RadiusValues {
    Method method = Method::Linear;
    int width = 0, height = 0;
    int r = 1, S = 1;
    float t = 0, k = 0, b = 0, g = 0;
    float lumr = 0, lumg = 0, lumb = 0;
    std::int64_t cR = 0, cG = 0, cB = 0; // x 16383
    std::int64_t qR = 0, qG = 0, qB = 0; // x 16384
    const unsigned short *source = nullptr;
    unsigned short *map = nullptr;
    std::int16_t lx[2 * MP_KERNEL_RADIUS_MAX + 1] = {};
    // Per-pixel maps.
    std::uint16_t *m16 = nullptr;
    std::int32_t *mi = nullptr, *mi2 = nullptr;
    float *mf = nullptr, *mf2 = nullptr;
    float *Q = nullptr; // loglinear's private table
};

// The file's task record and value block, shared by its operators.
TaskFuncParams s_taskParams;
RadiusValues s_taskValues;

const RadiusValues &values(const TaskFuncParams &tp) { return *static_cast<const RadiusValues *>(tp.values); }

// Lumentropy's range weight V and tone-distance term E of one mirrored
// difference side by side, so that one load gives both; the table
// pre-pass writes the same values here and into the shared tables.
struct RangeAndDistance {
    float v, e;
};
alignas(64) RangeAndDistance s_rangeDistance[kMirror];

// Test hook: every pixel takes the plain per-pixel window loop.
bool s_reference = false;

std::int64_t fixedWeight(float w, float scale)
{
    if (!std::isfinite(w))
        return 0;
    return std::int64_t(MP_clamp(w, -64.0f, 64.0f) * scale);
}

inline int tone(std::int64_t v) { return int(std::clamp<std::int64_t>(v, 0, kTones - 1)); }

inline int lum(const RadiusValues &v, const unsigned short *px)
{
    return tone((px[0] * v.cR + px[1] * v.cG + px[2] * v.cB) >> 14);
}
inline int lumLow16(const RadiusValues &v, const unsigned short *px)
{
    return int(std::uint32_t((px[0] * v.cR + px[1] * v.cG + px[2] * v.cB) >> 14) & 0xFFFFu);
}
inline int lum16(const RadiusValues &v, const unsigned short *px)
{
    return tone((px[0] * v.qR + px[1] * v.qG + px[2] * v.qB) >> 14);
}

// trunc(65535 x f) kept in 0..65535 (the tables read it as a tone).
inline int toTone(float f) { return clampIndex(65535.0f * f, 65535); }

inline float U(int kx, int ky) { return localexp[std::size_t(ky + 500) * MP_LOCALEXP_SIDE + std::size_t(kx + 500)]; }

// A signed difference of two tones as an index of a mirrored table.
inline int mirror(int d) { return std::clamp(65536 + d, 0, kMirror - 1); }

// Log difference as an index of Q: the low 19 bits of trunc(d x 524287);
// a difference that is no finite number reads entry 0.
inline int qIndex(float d)
{
    const float x = d * 524287.0f;
    if (!(x >= 0.0f) || x >= 2147483520.0f)
        return 0;
    return int(x) & 0x7FFFF;
}

inline float shapeQuarter(float w) { return std::sqrt(std::sqrt(!(w > 0.0f) ? 0.0f : std::min(w, 1.0f))); }
inline float shapeEighth(float w) { return std::sqrt(shapeQuarter(w)); }
inline float shapeHalf(float w) { return std::sqrt(!(w > 0.0f) ? 0.0f : std::min(w, 1.0f)); }
// trunc(65534 s + 1) for a shaped weight s in 0..1.
inline std::uint16_t shaped(float s) { return std::uint16_t(int(65534.0f * s + 1.0f)); }

// ---- Table pre-pass -------------------------------------------------------------

void tablePiece(TaskFuncParams tp)
{
    const RadiusValues &v = values(tp);
    for (int i = tp.x_start; i < tp.x_end; ++i) {
        const float x = float(i) * kToneStep;
        auto mirrored = [i](auto *table, auto value) {
            table[65536 + i] = value;
            table[65535 - i] = value;
        };
        switch (v.method) {
        case Method::Linear: {
            mirrored(MP_itemp_table, std::int32_t(toTone(std::pow(x, v.b))));
            MP_itemp2_table[i] = toTone(std::pow(x, v.g));
            MP_temp2_table[i] = (1.0f - std::fabs(v.t - float(MP_itemp2_table[i]) / 65535.0f)) * v.k;
            break;
        }
        case Method::LumRgb:
            MP_temp_table[i] = std::pow(4.0f * x, v.b);
            mirrored(MP_temp4_table, 1.0f / (x + 0.001f));
            MP_temp5_table[i] = (1.0f - std::fabs(v.t - x)) * v.k;
            break;
        case Method::LogLinear:
            MP_temp2_table[i] = std::pow(x, v.g);
            MP_temp3_table[i] = MP_log2(MP_temp2_table[i]);
            break;
        case Method::QuadricLinear: {
            const float V = 1.0f / (x + 0.001f);
            mirrored(MP_temp4_table, V);
            mirrored(MP_temp_table, std::pow(x, 4.0f * v.b) * V);
            MP_temp5_table[i] = (1.0f - std::fabs(v.t - x)) * v.k * 150.0f;
            MP_itemp_table[i] = toTone(std::pow(x, v.g));
            break;
        }
        case Method::SatLig:
            mirrored(MP_temp_table, std::pow(x, v.b));
            mirrored(MP_temp4_table, 1.0f / (x + 0.001f));
            MP_temp5_table[i] = (1.0f - std::fabs(v.t - x)) * v.k * 10.0f;
            break;
        case Method::LumEntropy: {
            const float e = std::pow(x, 0.1f), V = 1.0f / (x + 0.001f);
            mirrored(MP_temp_table, e);
            MP_temp2_table[i] = -x * MP_log2(0.999f * x + 0.001f);
            MP_temp3_table[i] = std::pow(2.0f * x, v.b);
            mirrored(MP_temp4_table, V);
            mirrored(s_rangeDistance, RangeAndDistance{V, e});
            MP_temp5_table[i] = (1.0f - std::fabs(v.t - x)) * v.k;
            MP_itemp_table[i] = toTone(std::pow(x, v.g));
            break;
        }
        case Method::Detail:
            MP_temp_table[i] = 65535.0f * std::pow(x, std::pow(v.g, 0.5f));
            MP_temp5_table[i] = (1.0f - std::fabs(v.t - x)) * 0.2f * v.k;
            break;
        case Method::RgbDetail:
            MP_itemp_table[i] = toTone(std::pow(x, std::pow(v.g, 1.5f)));
            MP_temp5_table[i] = (1.0f - std::fabs(v.t - x)) * 0.2f * v.k;
            break;
        }
    }
}

// Loglinear's second table: Q[i] = q^b' with q = (i s)^2 (q itself when b'
// is within 0.001 of 1).
void qPiece(TaskFuncParams tp)
{
    const RadiusValues &v = values(tp);
    const bool plain = std::fabs(1.0f - v.b) <= 0.001f;
    for (int i = tp.x_start; i < tp.x_end; ++i) {
        const float s = float(i) * 1.9073523e-06f;
        const float q = s * s;
        v.Q[i] = plain ? q : std::pow(q, v.b);
    }
}

// ---- Map pre-pass -----------------------------------------------------------------

inline const unsigned short *pixel(const RadiusValues &v, int x, int y)
{
    return v.source + 3 * (std::size_t(y) * std::size_t(v.width) + std::size_t(x));
}

// The four neighbours of the plus shape, clamped to the picture: up, down,
// left, right.
struct Plus {
    std::size_t n[4];
};
inline Plus plus(const RadiusValues &v, int x, int y)
{
    const std::size_t w = std::size_t(v.width);
    return {{std::size_t(std::max(y - 1, 0)) * w + std::size_t(x), std::size_t(std::min(y + 1, v.height - 1)) * w + std::size_t(x),
             std::size_t(y) * w + std::size_t(std::max(x - 1, 0)), std::size_t(y) * w + std::size_t(std::min(x + 1, v.width - 1))}};
}

void mapBand(TaskFuncParams tp)
{
    const RadiusValues &v = values(tp);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        for (int x = 0; x < v.width; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(v.width) + std::size_t(x);
            const unsigned short *px = pixel(v, x, y);
            switch (v.method) {
            case Method::Linear:
                v.m16[i] = std::uint16_t(lum(v, px));
                break;
            case Method::LumRgb: {
                const int l = lum16(v, px);
                v.mi[i] = l;
                v.mf[i] = float((std::abs(px[0] - l) + std::abs(px[1] - l) + std::abs(px[2] - l)) >> 2);
                break;
            }
            case Method::LogLinear: {
                const int L = lumLow16(v, px);
                v.mf[i] = MP_temp2_table[L];
                v.mf2[i] = MP_temp3_table[L];
                break;
            }
            case Method::QuadricLinear:
                v.m16[i] = std::uint16_t(MP_itemp_table[lum16(v, px)]);
                break;
            case Method::LumEntropy:
                v.m16[i] = std::uint16_t(MP_itemp_table[lum16(v, px)]);
                v.mf[i] = MP_temp2_table[v.m16[i]];
                break;
            case Method::SatLig: {
                v.m16[i] = std::uint16_t(lum16(v, px));
                const int m = std::max({px[0], px[1], px[2]});
                const int lo = std::min({px[0], px[1], px[2]});
                v.mi[i] = m;
                v.mi2[i] = m == 0 ? 0 : int(std::int64_t(65535) * lo / m);
                break;
            }
            case Method::Detail: {
                const Plus p = plus(v, x, y);
                const float c = MP_temp_table[lumLow16(v, px)];
                float z = 0.0f;
                for (std::size_t n : p.n) {
                    const float d = MP_temp_table[lumLow16(v, v.source + 3 * n)] - c;
                    z += d * d;
                }
                v.mf[i] = z;
                break;
            }
            case Method::RgbDetail: {
                const Plus p = plus(v, x, y);
                int z = 0;
                for (std::size_t n : p.n) {
                    const unsigned short *q = v.source + 3 * n;
                    int m = 0;
                    for (int c = 0; c < 3; ++c)
                        m = std::max(m, std::abs(MP_itemp_table[q[c]] - MP_itemp_table[px[c]]));
                    z += m;
                }
                v.mf[i] = float(z);
                break;
            }
            }
        }
    }
}

// ---- Main pass ----------------------------------------------------------------------

// Calls f(kx, ky, n) for every sample of the window at (x, y), n the
// sample's pixel index.
template <class F> inline void forWindow(const RadiusValues &v, int x, int y, int step, F &&f)
{
    const int W = v.width, H = v.height, r = v.r;
    const int y1 = y - r < 0 ? -y : -r;
    const int y2 = y + r >= H - 1 ? H - 1 - y : r;
    for (int ky = y1; ky <= y2; ky += step) {
        const int lx = v.lx[500 + ky];
        const int x1 = x - lx < 0 ? -x : -lx;
        const int x2 = x + lx >= W - 1 ? W - 1 - x : lx;
        const std::size_t row = std::size_t(y + ky) * std::size_t(W);
        for (int kx = x1; kx <= x2; kx += step)
            f(kx, ky, row + std::size_t(x + kx));
    }
}

// The measure's index into P2 of a sum e of entropy and distance terms.
inline int lumEntropyIndex(float e)
{
    int q;
    if (!(e >= 0.0f))
        q = 0;
    else if (e > 2.0f)
        q = 65535;
    else
        q = int(e * 32767.5f) & 0xFFFF;
    return q;
}

inline float lumEntropyMeasure(int c, int xn)
{
    return MP_temp3_table[lumEntropyIndex(MP_temp2_table[xn] + MP_temp_table[mirror(c - xn)])];
}

inline std::uint16_t lumEntropyValue(const RadiusValues &v, int T, int c, float num, float den)
{
    const float w = (1.0f - float(std::abs(T - c)) / 65535.0f) * v.k * num / den;
    return MP_hdrWeightValue(w);
}

std::uint16_t weighWindow(const RadiusValues &v, int x, int y)
{
    const std::size_t p = std::size_t(y) * std::size_t(v.width) + std::size_t(x);
    switch (v.method) {
    case Method::Linear: {
        const int c = MP_itemp2_table[v.m16[p]];
        std::int64_t s = 0;
        int n = 0;
        forWindow(v, x, y, v.S, [&](int, int, std::size_t q) {
            s += MP_itemp_table[mirror(MP_itemp2_table[v.m16[q]] - c)];
            ++n;
        });
        const float w = (1.0f - std::fabs(v.t - float(c) / 65535.0f)) * v.k * (float(s) / 65535.0f) / float(n);
        return MP_hdrWeightValue(w);
    }
    case Method::LumRgb: {
        const unsigned short *px = v.source + 3 * p;
        const float F = float(px[0]) * v.lumr / 65535.0f + float(px[1]) * v.lumg / 65535.0f +
                        float(px[2]) * v.lumb / 65535.0f;
        const int h = clampIndex(65535.0f * F, 65535);
        const float I = 1.0f / (F + 0.001f);
        float num = 0.0f, den = 0.0f;
        forWindow(v, x, y, v.S, [&](int kx, int ky, std::size_t q) {
            const float ur = U(kx, ky) * MP_temp4_table[mirror(h - v.mi[q])];
            num += ur * MP_temp_table[clampIndex(I * v.mf[q], 65535)];
            den += ur;
        });
        return MP_hdrWeightValue((1.0f - std::fabs(v.t - F)) * v.k * num / den);
    }
    case Method::LogLinear: {
        const float xp = v.mf[p], yp = v.mf2[p];
        if (!std::isfinite(yp))
            return 1; // tone 0 with a positive exponent: no weight is defined
        float num = 0.0f, den = 0.0f;
        forWindow(v, x, y, v.S, [&](int kx, int ky, std::size_t q) {
            const float d = std::fabs(v.mf2[q] - yp);
            const float ur = U(kx, ky) * (1.0f / (d + 0.001f));
            num += ur * v.Q[qIndex(d)];
            den += ur;
        });
        const float w = (1.0f - std::fabs(v.t - xp)) * v.k * 150.0f * num / den;
        return shaped(shapeQuarter(w));
    }
    case Method::QuadricLinear: {
        const int c = v.m16[p];
        float num = 0.0f, den = 0.0f;
        forWindow(v, x, y, v.S, [&](int kx, int ky, std::size_t q) {
            const int d = mirror(c - v.m16[q]);
            const float u = U(kx, ky);
            num += u * MP_temp4_table[d] * MP_temp_table[d];
            den += u * MP_temp4_table[d];
        });
        return shaped(shapeEighth(MP_temp5_table[c] * num / den));
    }
    case Method::SatLig: {
        const int lp = v.m16[p], mp = v.mi[p], sp = v.mi2[p];
        float num = 0.0f, den = 0.0f;
        forWindow(v, x, y, v.S, [&](int kx, int ky, std::size_t q) {
            const float ur = U(kx, ky) * MP_temp4_table[mirror(lp - v.m16[q])];
            num += ur * (MP_temp_table[mirror(v.mi2[q] - sp)] + MP_temp_table[mirror(v.mi[q] - mp)]);
            den += ur;
        });
        return shaped(shapeHalf(MP_temp5_table[lp] * num / den));
    }
    case Method::LumEntropy: {
        const int c = v.m16[p];
        const int T = clampIndex(65535.0f * v.t, 65535);
        float num = 0.0f, den = 0.0f;
        forWindow(v, x, y, v.S, [&](int kx, int ky, std::size_t q) {
            const int xn = v.m16[q];
            const float ur = U(kx, ky) * MP_temp4_table[mirror(c - xn)];
            num += ur * lumEntropyMeasure(c, xn);
            den += ur;
        });
        return lumEntropyValue(v, T, c, num, den);
    }
    case Method::Detail:
    case Method::RgbDetail: {
        double Z = 0.0;
        forWindow(v, x, y, 1, [&](int, int, std::size_t q) { Z += v.mf[q]; });
        const unsigned short *px = v.source + 3 * p;
        const int idx = ((px[0] + px[1] + px[2]) * 5461) >> 14;
        return MP_hdrWeightValue(float(std::sqrt(Z)) / 65535.0f * MP_temp5_table[idx]);
    }
    }
    return 1;
}

std::uint16_t weighPlus(const RadiusValues &v, int x, int y)
{
    const std::size_t p = std::size_t(y) * std::size_t(v.width) + std::size_t(x);
    const Plus pl = plus(v, x, y);
    switch (v.method) {
    case Method::Linear: {
        const int c = MP_itemp2_table[v.m16[p]];
        std::int64_t s4 = 0;
        for (std::size_t q : pl.n)
            s4 += MP_itemp_table[mirror(MP_itemp2_table[v.m16[q]] - c)];
        return MP_hdrWeightValue(float(s4) * 6.103888e-05f * MP_temp2_table[v.m16[p]]);
    }
    case Method::LumRgb: {
        const int h = v.mi[p];
        const float I = MP_temp4_table[65536 + h];
        float num = 0.0f, den = 0.0f;
        for (std::size_t q : pl.n) {
            const float rho = MP_temp4_table[mirror(h - v.mi[q])];
            num += rho * MP_temp_table[clampIndex(I * v.mf[q], 65535)];
            den += rho;
        }
        return MP_hdrWeightValue(MP_temp5_table[h] * num / den);
    }
    case Method::LogLinear: {
        const float xp = v.mf[p], yp = v.mf2[p];
        if (!std::isfinite(yp))
            return 1;
        float num = 0.0f, den = 0.0f;
        for (std::size_t q : pl.n) {
            const float d = std::fabs(v.mf2[q] - yp);
            const float rho = 1.0f / (d + 0.001f);
            num += rho * v.Q[qIndex(d)];
            den += rho;
        }
        const float f = v.t >= xp ? 1.0f - (v.t - xp) : 1.0f;
        const float w = 150.0f * v.k * f * num / den;
        return shaped(shapeQuarter(w));
    }
    case Method::QuadricLinear: {
        const int c = v.m16[p];
        float num = 0.0f, den = 0.0f;
        for (std::size_t q : pl.n) {
            const int d = mirror(c - v.m16[q]);
            num += MP_temp_table[d];
            den += MP_temp4_table[d];
        }
        return shaped(shapeEighth(MP_temp5_table[c] * num / den));
    }
    case Method::SatLig: {
        const int lp = v.m16[p], mp = v.mi[p], sp = v.mi2[p];
        const float u0 = U(0, 0), u1 = U(1, 0);
        float num = 0.0f, den = 0.0f;
        for (std::size_t q : pl.n) {
            const float rho = MP_temp4_table[mirror(lp - v.m16[q])];
            num += rho * (MP_temp_table[mirror(v.mi2[q] - sp)] + MP_temp_table[mirror(v.mi[q] - mp)]);
            den += rho;
        }
        const float w = MP_temp5_table[lp] * u1 * num / (u1 * den + u0 * MP_temp4_table[65536]);
        return shaped(shapeHalf(w));
    }
    case Method::LumEntropy: {
        const int c = v.m16[p];
        const float u0 = U(0, 0), u1 = U(1, 0);
        float num = 0.0f, den = 0.0f;
        for (std::size_t q : pl.n) {
            const int xn = v.m16[q];
            const float rho = MP_temp4_table[mirror(c - xn)];
            num += rho * lumEntropyMeasure(c, xn);
            den += rho;
        }
        const float centre = u0 * MP_temp4_table[65536];
        const float w =
            MP_temp5_table[c] * (u1 * num + centre * lumEntropyMeasure(c, c)) / (u1 * den + centre);
        return MP_hdrWeightValue(w);
    }
    case Method::Detail:
    case Method::RgbDetail: {
        double Z = v.mf[p];
        for (std::size_t q : pl.n)
            Z += v.mf[q];
        const unsigned short *px = v.source + 3 * p;
        const int idx = ((px[0] + px[1] + px[2]) * 5461) >> 14;
        return MP_hdrWeightValue(float(std::sqrt(Z)) / 65535.0f * MP_temp5_table[idx]);
    }
    }
    return 1;
}

void mainBand(TaskFuncParams tp)
{
    const RadiusValues &v = values(tp);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        unsigned short *out = v.map + std::size_t(y) * std::size_t(v.width);
        for (int x = 0; x < v.width; ++x)
            out[x] = weighWindow(v, x, y);
    }
}

#ifdef MP_HDR_LANES
// Lumentropy's main pass. Pixels whose window the picture's left or right
// edge does not clip go in groups of eight along the row, one pixel in each
// lane of two vectors: the group walks the window once, and every lane does
// the plain loop's operations on its own sums in the plain loop's order,
// so the bits are those of weighWindow. The range weight and distance term
// (one load for both), and the measure come from the tables one lane at a
// time (gathers cost more than scalar loads on some processors); the
// entropy term of every sample comes from its map. The measure's index
// needs neither clamp nor mask here: the entropy term lies in 0..0.54 and
// the distance term in 0..1 (fixed tables), so e lies in 0..1.54 and
// trunc(e x 32767.5) within 0..65535. The other pixels take the plain
// loop.
//
// Rows whose window the top and bottom edges do not clip walk the window as
// one list of taps (offset of the sample from the pixel, spatial weight),
// in the plain loop's order: one loop for the whole window, with no row
// ends to leave, lets every look-up be issued two samples ahead of the sums
// that take it. The other rows walk the window row by row.
constexpr int kGroup = 8;

struct Tap {
    std::int32_t offset; // ky x width + kx
    float u;             // the spatial weight U(kx, ky)
};
// The taps of the unclipped window, the last one repeated twice behind them
// (the loop reads two taps ahead); none when the window has more taps than
// fit or an offset would not fit 32 bits.
constexpr int kTapsMax = 8192;
Tap s_taps[kTapsMax + 2];
int s_tapCount = 0;

// Four lanes' samples in two halves: the first takes the differences
// cc - xn to the spatial-and-range weight ur and the measure's index q (from
// the entropy terms h), the second looks the measures up and adds to num
// and den. The loop runs the first half of the next sample before the
// second half of this one, so that the processor overlaps the two chains
// of dependent look-ups.
struct LanesHalf {
    __m128 ur;
    __m128i q;
};

MP_SIMD_BODY LanesHalf lumEntropyFront(__m128i cc, __m128i xn, __m128 h, __m128 u, const __m64 *pairs)
{
    const __m128i d = _mm_sub_epi32(cc, xn);
    const auto d01 = std::uint64_t(_mm_cvtsi128_si64(d));
    const auto d23 = std::uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(d, d)));
    const __m128 ab = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), pairs + std::uint32_t(d01)), pairs + (d01 >> 32));
    const __m128 cd = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), pairs + std::uint32_t(d23)), pairs + (d23 >> 32));
    const __m128 V = _mm_shuffle_ps(ab, cd, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 E = _mm_shuffle_ps(ab, cd, _MM_SHUFFLE(3, 1, 3, 1));
    return {_mm_mul_ps(u, V), _mm_cvttps_epi32(_mm_mul_ps(_mm_add_ps(h, E), _mm_set1_ps(32767.5f)))};
}

MP_SIMD_BODY void lumEntropyBack(LanesHalf f, const float *__restrict p2, __m128 &num, __m128 &den)
{
    const auto q01 = std::uint64_t(_mm_cvtsi128_si64(f.q));
    const auto q23 = std::uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(f.q, f.q)));
    const __m128 p01 =
        _mm_unpacklo_ps(_mm_load_ss(p2 + std::uint32_t(q01)), _mm_load_ss(p2 + std::uint32_t(q01 >> 32)));
    const __m128 p23 =
        _mm_unpacklo_ps(_mm_load_ss(p2 + std::uint32_t(q23)), _mm_load_ss(p2 + std::uint32_t(q23 >> 32)));
    num = _mm_add_ps(num, _mm_mul_ps(f.ur, _mm_movelh_ps(p01, p23)));
    den = _mm_add_ps(den, f.ur);
}

MP_SIMD_BODY void lumEntropyGroupsBody(const RadiusValues *vp, const RangeAndDistance *__restrict ve, int x0,
                                       int groups, int y, int y1, int y2, float *__restrict sums)
{
    const RadiusValues &v = *vp;
    const std::size_t W = std::size_t(v.width);
    const int S = v.S;
    const float *__restrict p2 = MP_temp3_table;
    // (__m64 may alias any object: one 8-byte load of a pair.)
    const __m64 *pairs = reinterpret_cast<const __m64 *>(ve);
    const __m128i zero = _mm_setzero_si128(), offset = _mm_set1_epi32(65536);
    for (int g = 0; g < groups; ++g) {
        const std::size_t x = std::size_t(x0 + kGroup * g);
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(v.m16 + std::size_t(y) * W + x));
        const __m128i ccA = _mm_add_epi32(_mm_unpacklo_epi16(c, zero), offset);
        const __m128i ccB = _mm_add_epi32(_mm_unpackhi_epi16(c, zero), offset);
        __m128 numA = _mm_setzero_ps(), denA = _mm_setzero_ps(), numB = _mm_setzero_ps(), denB = _mm_setzero_ps();
        for (int ky = y1; ky <= y2; ky += S) {
            const int lx = v.lx[500 + ky];
            const std::size_t at = std::size_t(y + ky) * W + x;
            const std::uint16_t *row = v.m16 + at;
            const float *hn = v.mf + at;
            const float *u = localexp + std::size_t(ky + 500) * MP_LOCALEXP_SIDE + 500;
            // The first half of sample k.
            auto front = [&](int k, LanesHalf &a, LanesHalf &b) {
                const __m128i xn = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + k));
                const __m128 uk = _mm_set1_ps(u[k]);
                a = lumEntropyFront(ccA, _mm_unpacklo_epi16(xn, zero), _mm_loadu_ps(hn + k), uk, pairs);
                b = lumEntropyFront(ccB, _mm_unpackhi_epi16(xn, zero), _mm_loadu_ps(hn + k + 4), uk, pairs);
            };
            LanesHalf a, b;
            front(-lx, a, b);
            for (int kx = -lx; kx + S <= lx; kx += S) {
                LanesHalf na, nb;
                front(kx + S, na, nb);
                lumEntropyBack(a, p2, numA, denA);
                lumEntropyBack(b, p2, numB, denB);
                a = na;
                b = nb;
            }
            lumEntropyBack(a, p2, numA, denA);
            lumEntropyBack(b, p2, numB, denB);
        }
        float *o = sums + 2 * kGroup * g;
        _mm_storeu_ps(o, numA);
        _mm_storeu_ps(o + 4, numB);
        _mm_storeu_ps(o + kGroup, denA);
        _mm_storeu_ps(o + kGroup + 4, denB);
    }
}
MP_SIMD_DISPATCH(lumEntropyGroups, lumEntropyGroupsBody);

// The groups of a row whose window is whole, over the list of taps in three
// stages: the differences of tap t + 2, the range weights, distance terms
// and measure indices of tap t + 1, the measures and sums of tap t.
MP_SIMD_BODY void lumEntropyTapsBody(const RadiusValues *vp, const RangeAndDistance *__restrict ve,
                                     const Tap *__restrict taps, int count, int x0, int groups, int y,
                                     float *__restrict sums)
{
    const RadiusValues &v = *vp;
    const std::size_t W = std::size_t(v.width);
    const float *__restrict p2 = MP_temp3_table;
    const __m64 *pairs = reinterpret_cast<const __m64 *>(ve);
    for (int g = 0; g < groups; ++g) {
        const std::size_t at = std::size_t(y) * W + std::size_t(x0 + kGroup * g);
        const std::uint16_t *m = v.m16 + at;
        const float *hp = v.mf + at;
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(m));
        const __m128i offset = _mm_set1_epi32(65536);
        const __m128i ccA = _mm_add_epi32(_mm_unpacklo_epi16(c, _mm_setzero_si128()), offset);
        const __m128i ccB = _mm_add_epi32(_mm_unpackhi_epi16(c, _mm_setzero_si128()), offset);
        __m128 numA = _mm_setzero_ps(), denA = _mm_setzero_ps(), numB = _mm_setzero_ps(), denB = _mm_setzero_ps();
        // The tones of a tap's eight samples.
        auto tones = [&](const Tap *t) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(m + t->offset)); };
        struct Halves {
            LanesHalf a, b;
        };
        auto front = [&](__m128i xn, const Tap *t) {
            const __m128 uk = _mm_set1_ps(t->u);
            const float *h = hp + t->offset;
            return Halves{lumEntropyFront(ccA, _mm_unpacklo_epi16(xn, _mm_setzero_si128()), _mm_loadu_ps(h), uk, pairs),
                          lumEntropyFront(ccB, _mm_unpackhi_epi16(xn, _mm_setzero_si128()), _mm_loadu_ps(h + 4), uk, pairs)};
        };
        const Tap *t = taps;
        const Tap *const last = taps + count - 1;
        Halves f = front(tones(t), t);
        __m128i next = tones(t + 1); // (past the last tap: its repeat, unused)
        for (; t < last; ++t) {
            const __m128i after = tones(t + 2);
            const Halves nf = front(next, t + 1);
            lumEntropyBack(f.a, p2, numA, denA);
            lumEntropyBack(f.b, p2, numB, denB);
            f = nf;
            next = after;
        }
        lumEntropyBack(f.a, p2, numA, denA);
        lumEntropyBack(f.b, p2, numB, denB);
        float *o = sums + 2 * kGroup * g;
        _mm_storeu_ps(o, numA);
        _mm_storeu_ps(o + 4, numB);
        _mm_storeu_ps(o + kGroup, denA);
        _mm_storeu_ps(o + kGroup + 4, denB);
    }
}
MP_SIMD_DISPATCH(lumEntropyTaps, lumEntropyTapsBody);

// Lists the taps of the unclipped window of v (its spatial weights filled),
// or none when they do not fit.
void buildTaps(const RadiusValues &v, int extent)
{
    s_tapCount = 0;
    if (std::int64_t(v.r) * v.width + extent >= std::int64_t(INT32_MAX))
        return;
    int n = 0;
    for (int ky = -v.r; ky <= v.r; ky += v.S) {
        const int lx = v.lx[500 + ky];
        for (int kx = -lx; kx <= lx; kx += v.S) {
            if (n == kTapsMax)
                return;
            s_taps[n++] = Tap{ky * v.width + kx, U(kx, ky)};
        }
    }
    if (n == 0)
        return;
    s_taps[n] = s_taps[n + 1] = s_taps[n - 1];
    s_tapCount = n;
}

void lumEntropyBand(TaskFuncParams tp)
{
    const RadiusValues &v = values(tp);
    const int W = v.width, H = v.height, r = v.r;
    int reach = 0; // the widest half-width of the sampled rows
    for (int ky = -r; ky <= r; ++ky)
        reach = std::max<int>(reach, v.lx[500 + ky]);
    const int T = clampIndex(65535.0f * v.t, 65535);
    // Unclipped: reach <= x and x + reach <= W - 1.
    const int xa = std::min(reach, W), xb = W - 1 - reach;
    const int groups = std::max(0, (xb - xa + 1) / kGroup);
    constexpr int kChunk = 32; // groups per call: their sums stay on the stack
    float sums[2 * kGroup * kChunk];
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        unsigned short *out = v.map + std::size_t(y) * std::size_t(W);
        const std::uint16_t *tones = v.m16 + std::size_t(y) * std::size_t(W);
        const int y1 = y - r < 0 ? -y : -r;
        const int y2 = y + r >= H - 1 ? H - 1 - y : r;
        int x = 0;
        for (; x < xa; ++x)
            out[x] = weighWindow(v, x, y);
        for (int g0 = 0; g0 < groups; g0 += kChunk) {
            const int n = std::min(kChunk, groups - g0);
            if (s_tapCount > 0 && y1 == -r && y2 == r)
                lumEntropyTaps(&v, s_rangeDistance, s_taps, s_tapCount, x, n, y, sums);
            else
                lumEntropyGroups(&v, s_rangeDistance, x, n, y, y1, y2, sums);
            for (int g = 0; g < n; ++g)
                for (int j = 0; j < kGroup; ++j, ++x)
                    out[x] = lumEntropyValue(v, T, tones[x], sums[2 * kGroup * g + j], sums[2 * kGroup * g + kGroup + j]);
        }
        for (; x < W; ++x)
            out[x] = weighWindow(v, x, y);
    }
}
#endif

void size1Band(TaskFuncParams tp)
{
    const RadiusValues &v = values(tp);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        unsigned short *out = v.map + std::size_t(y) * std::size_t(v.width);
        for (int x = 0; x < v.width; ++x)
            out[x] = weighPlus(v, x, y);
    }
}

// ---- Driver ---------------------------------------------------------------------------

// Bytes of per-pixel maps each method keeps in the scratch buffer.
std::uint64_t mapBytesPerPixel(Method m)
{
    switch (m) {
    case Method::Linear:
    case Method::QuadricLinear:
        return 2;
    case Method::LumEntropy:
        return 6; // tone, then its entropy term from the next 4-byte boundary
    case Method::LumRgb:
    case Method::LogLinear:
        return 8;
    case Method::SatLig:
        return 10;
    case Method::Detail:
    case Method::RgbDetail:
        return 4;
    }
    return 0;
}

bool usesSpatialWeights(Method m)
{
    return m == Method::LumRgb || m == Method::LogLinear || m == Method::QuadricLinear || m == Method::SatLig ||
           m == Method::LumEntropy;
}

int runRadius(Method method, int width, int height, unsigned short *source, unsigned short *destination,
              MP_Params *params)
{
    if (!params || width < 0 || height < 0)
        return -2;
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    if (pixels > 0 && (!destination || !source))
        return -2;
    if (MP_UI_GetIsCalculatingCancelRequest() != 0)
        return MP_ERR_CANCELLED;

    RadiusValues &v = s_taskValues;
    v = RadiusValues{};
    v.method = method;
    v.width = width;
    v.height = height;
    const float row1 = params->p[1][0], row2 = params->p[2][0];
    v.k = MP_pow(2.0f * row2, 3.0f);
    v.t = params->p[3][0];
    v.g = params->p[5][0];
    v.b = method == Method::LogLinear ? (1.0f - row1) * 1.999f + 0.001f : (1.0f - row1) * 1.99f + 0.001f;
    // Radius and step; the radius is held to the 500 of the kernel shape
    // and spatial weight tables.
    const int r0 = MP_frameKernelRadius(50.0f, params->p[0][0], params, MP_KERNEL_RADIUS_MAX);
    v.S = MP_calcLoopstep(params->loopstep, r0, params);
    v.r = r0 - r0 % v.S;
    if (v.r <= 0)
        v.r = 1;
    v.r = std::min(v.r, int(MP_KERNEL_RADIUS_MAX));
    // The kernel shape's half-widths, each within what localexp holds.
    int extent = v.r;
    for (int ky = -v.r; ky <= v.r; ++ky) {
        v.lx[500 + ky] = std::int16_t(std::clamp<int>(params->lx[500 + ky], 0, MP_KERNEL_RADIUS_MAX));
        extent = std::max<int>(extent, v.lx[500 + ky]);
    }
    v.lumr = params->lumr;
    v.lumg = params->lumg;
    v.lumb = params->lumb;
    v.cR = fixedWeight(params->lumr, 16383.0f);
    v.cG = fixedWeight(params->lumg, 16383.0f);
    v.cB = fixedWeight(params->lumb, 16383.0f);
    v.qR = fixedWeight(params->lumr, 16384.0f);
    v.qG = fixedWeight(params->lumg, 16384.0f);
    v.qB = fixedWeight(params->lumb, 16384.0f);
    v.source = source;

    // Scratch: the maps, then the temporary weight map (a cancelled run
    // leaves the map as it was, and a map sharing memory with the exposure
    // reads an unchanged exposure); loglinear's Q in a private block.
    // (4 bytes over the maps for the alignment of a float map behind a
    // 16-bit one.)
    const std::uint64_t mapsBytes = (std::uint64_t(pixels) * mapBytesPerPixel(method) + 4 + 63) / 64 * 64;
    const std::uint64_t bytes = std::max<std::uint64_t>(64, mapsBytes + std::uint64_t(pixels) * 2);
    char *scratch = static_cast<char *>(MP_frameScratch(bytes));
    if (!scratch)
        return -1;
    float *Q = nullptr;
    if (method == Method::LogLinear) {
        Q = static_cast<float *>(MP_frameAlloc(std::uint64_t(kQEntries) * sizeof(float)));
        if (!Q)
            return -1;
    }
    if (pixels == 0) {
        MP_frameFree(Q);
        return 0;
    }
    v.Q = Q;
    switch (method) {
    case Method::Linear:
    case Method::QuadricLinear:
        v.m16 = reinterpret_cast<std::uint16_t *>(scratch);
        break;
    case Method::LumEntropy:
        v.m16 = reinterpret_cast<std::uint16_t *>(scratch);
        v.mf = reinterpret_cast<float *>(scratch + (pixels * 2 + 3) / 4 * 4);
        break;
    case Method::LumRgb:
        v.mi = reinterpret_cast<std::int32_t *>(scratch);
        v.mf = reinterpret_cast<float *>(scratch + pixels * 4);
        break;
    case Method::LogLinear:
        v.mf = reinterpret_cast<float *>(scratch);
        v.mf2 = reinterpret_cast<float *>(scratch + pixels * 4);
        break;
    case Method::SatLig:
        v.mi = reinterpret_cast<std::int32_t *>(scratch);
        v.mi2 = reinterpret_cast<std::int32_t *>(scratch + pixels * 4);
        v.m16 = reinterpret_cast<std::uint16_t *>(scratch + pixels * 8);
        break;
    case Method::Detail:
    case Method::RgbDetail:
        v.mf = reinterpret_cast<float *>(scratch);
        break;
    }
    v.map = reinterpret_cast<unsigned short *>(scratch + mapsBytes);

    s_taskParams = TaskFuncParams{};
    s_taskParams.params = params;
    s_taskParams.values = &s_taskValues;
    // Tables before the maps that read them.
    runTablePass(tablePiece, s_taskParams, kTones);
    if (method == Method::LogLinear)
        runTablePass(qPiece, s_taskParams, kQEntries);
    runRowPass(mapBand, s_taskParams, height, true);
    if (MP_frameCancelled()) {
        MP_frameFree(Q);
        return MP_ERR_CANCELLED;
    }
    if (usesSpatialWeights(method)) {
        const float inv = v.r == 1 ? 1.0f : 1.0f / float(v.r * v.r);
        for (int ky = -extent; ky <= extent; ++ky)
            for (int kx = -extent; kx <= extent; ++kx)
                localexp[std::size_t(ky + 500) * MP_LOCALEXP_SIDE + std::size_t(kx + 500)] =
                    MP_exp_table[clampIndex(float(kx * kx + ky * ky) * inv, 65535)];
    }
    MP_TaskFunction band = v.r == 1 ? size1Band : mainBand;
#ifdef MP_HDR_LANES
    if (v.r > 1 && method == Method::LumEntropy && !s_reference) {
        buildTaps(v, extent);
        band = lumEntropyBand;
    }
#endif
    runRowPass(band, s_taskParams, height);
    MP_frameFree(Q);
    if (MP_frameCancelled())
        return MP_ERR_CANCELLED;
    std::memcpy(destination, v.map, pixels * 2);
    return 0;
}

} // namespace hdrradius

using namespace hdrradius;

void MP_hdrRadiusReferenceForTest(bool on) { hdrradius::s_reference = on; }

#define MP_HDR_RADIUS(name, method)                                                                                \
    MP_HDR_ENTRY(name)                                                                                             \
    {                                                                                                              \
        (void)bytesPerPixelIn;                                                                                     \
        (void)bytesPerPixelOut;                                                                                    \
        return runRadius(method, width, height, source, destination, params);                                     \
    }

MP_HDR_RADIUS(HDRlinear, Method::Linear)
MP_HDR_RADIUS(HDRlumrgb, Method::LumRgb)
MP_HDR_RADIUS(HDRloglinear, Method::LogLinear)
MP_HDR_RADIUS(HDRquadriclinear, Method::QuadricLinear)
MP_HDR_RADIUS(HDRsatlig, Method::SatLig)
MP_HDR_RADIUS(HDRlumentropy, Method::LumEntropy)
MP_HDR_RADIUS(HDRdetail, Method::Detail)
MP_HDR_RADIUS(HDRrgbdetail, Method::RgbDetail)
