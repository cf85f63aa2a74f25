// "Rauch" and "Feuer": light rising from the edges. Both start from a
// contrast-reduced copy of the source and its gradient picture. Smoke
// sends particles up through a swirling vector field and darkens the
// picture towards the smoke colour where they gather; fire sends flame
// streaks up along the gradients, adds them by an alpha rule and softens
// them into an aura. Both work down the picture's columns (task row v is
// picture column x, task column u picture row y) and keep their density or
// glow in the transposed layout, pixel (x, y) at x * height + y.
#include "core/operators/effects/MP_kirlian_internal.h"
#include "core/operators/effects/MP_kirlianregions.h"

#include "core/pixels/MP_boxblur.h"
#include "core/pixels/MP_boxblur_kernels.h"
#include "core/runtime/kernelthreads.h"
#include "core/runtime/MP_simd.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include <immintrin.h>

namespace {

// ---- Smoke -------------------------------------------------------------------------

struct SmokeFrequencies {
    float f[6];
};

// The six frequencies of the vector field, from the fixed seed reseeded
// trunc(9 + 100 x "Variation") times.
SmokeFrequencies smokeFrequencies(int width, int height, float Wb, float Va, int draws[6])
{
    const float w = 0.1f + Wb;
    const float base = (1.0f / float(width + height)) * 3.1415927f * w;
    MP_UI_SetRandomSeed(305419896);
    const int reseeds = int(9.0f + 100.0f * Va);
    for (int k = 0; k < reseeds; ++k) {
        const int a = MP_rand(), b = MP_rand();
        MP_UI_SetRandomSeed(((a & 32767) << 16) + (b & 32767));
    }
    static const float c[6] = {5.71f, 3.64f, 9.43f, 9.93f, 5.37f, 21.43f};
    SmokeFrequencies s;
    for (int k = 0; k < 6; ++k) {
        const int r = MP_rand() % 32767;
        if (draws)
            draws[k] = r;
        s.f[k] = (1.5f + float(r) / 32767.0f) * c[k] * base;
    }
    return s;
}

// The wave table of W + H rows and the field's factors, read by the
// vector-field rows.
struct SmokeField {
    const float *table = nullptr; // six terms a row
    float k = 0.0f;                // 0.2 ("Kohäsion" + 0.1)
    float w = 0.0f;                // 0.1 + "Wirbel"
    // Below the full size a particle makes the full size's steps, each
    // `step` render pixels a full-size pixel, and its length follows the
    // full size's sides.
    float step = 1.0f;
    int fullWidth = 0, fullHeight = 0;
};
SmokeField g_field;

// The pull of a gradient value g (gx or gy) on a particle.
inline float smokePull(const SmokeField &f, unsigned short g) { return (float(g) / 65535.0f - 0.5f) * f.k; }

// The swirl of the two waves through the diagonals of picture column x,
// row y of a picture H rows high: o[2] and o[3] of the field.
inline void smokeSwirlAt(const SmokeField &f, std::size_t x, std::size_t y, std::size_t H, float o[4])
{
    const float *ta = f.table + 6 * (x + y);
    const float *tb = f.table + 6 * (x + H - y);
    o[2] = (ta[0] + tb[1] + tb[2]) * 0.333f * f.w * 1.4f;
    o[3] = ((tb[3] + ta[4] + ta[5]) * 0.333f - 0.2f) * f.w * 1.4f;
}

// The four values of the field at picture column x, row y: the pull of the
// gradients gx and gy, and the swirl.
inline void smokeFieldAt(const SmokeField &f, unsigned short gx, unsigned short gy, std::size_t x, std::size_t y,
                         std::size_t H, float o[4])
{
    o[0] = smokePull(f, gx);
    o[1] = smokePull(f, gy);
    smokeSwirlAt(f, x, y, H, o);
}

// Rows [y_start, y_end) here are picture columns x.
void vectorFieldRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const KirlianValues v = MP_frameValues<KirlianValues>();
    const int W = b.width, H = b.height;
    const SmokeField f = g_field;
    float *V = const_cast<float *>(v.vectorField);
    for (int x = tp.y_start; x < tp.y_end; ++x) {
        // A band is a share of the picture's columns, each read down the
        // picture one cache line a pixel: most of a second on a large
        // picture, so a cancel is looked at before each column.
        if (MP_frameCancelled())
            return;
        for (int y = 0; y < H; ++y) {
            const unsigned short *g = v.gradPicture + 3 * (std::size_t(y) * std::size_t(W) + std::size_t(x));
            smokeFieldAt(f, g[0], g[2], std::size_t(x), std::size_t(y), std::size_t(H),
                         V + 4 * (std::size_t(x) * std::size_t(H) + std::size_t(y)));
        }
    }
}

void waveRows(TaskFuncParams tp)
{
    const float *fr = static_cast<const float *>(tp.band_data2);
    float *t = const_cast<float *>(g_field.table);
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        const float fi = float(i);
        float *r = t + 6 * std::size_t(i);
        r[0] = -std::sin(fi * fr[0]);
        r[1] = std::cos(fr[1] * fi);
        r[2] = std::sin(fr[2] * fi);
        r[3] = std::cos(fr[3] * fi);
        r[4] = std::sin(fr[4] * fi);
        r[5] = std::cos(fr[5] * fi);
    }
}

// One particle: where it is (u along its column, vv across), its speed,
// its deposit and time, its steps taken and allowed.
struct SmokeParticle {
    float u, vv, du, dv, a, t, dt;
    int k, n;
};

// Particles start on every second picture column and every second picture
// row, both counted from 0, so that the starts do not depend on how the
// rounds and the tasks cut them. The particle starting at picture column
// v0, row u0 into p; false when the pixel's contrast starts none. Its
// length is counted in the full size's steps (q4 the fourth root of the
// full size's pixels), its speeds in render pixels (g_field.step of a
// full-size pixel).
inline bool smokeStart(const KirlianValues &v, const MP_Params *params, int W, float q4, int v0, int u0,
                       SmokeParticle &p)
{
    const unsigned short *g = v.gradPicture + 3 * (std::size_t(u0) * std::size_t(W) + std::size_t(v0));
    const float c = float(g[1]) / 65535.0f;
    const float w = MP_frameSelection(params, v0, u0);
    const float len0 = (2.0f * std::fabs(c - 0.5f) - 0.001f) * q4 * float(g_field.fullWidth) * w;
    if (!(len0 >= 1.0f))
        return false;
    const float len = MP_min(float(v.maxLen), len0);
    const int n = int(len);
    if (n <= 0)
        return false;
    const float sp = g_field.step;
    p = {float(u0) + 0.5f, float(v0) + 0.5f, -0.8f * sp, ((float(g[0]) / 65535.0f - 0.5f) + v.streakDirection) * sp,
         v.glowStart, 0.0f, 1.0f / len, 0, n};
    return true;
}

// A particle's step after its deposit, driven by the field V where it was
// and falling by `fall` (0.008 full-size pixels a step, in render pixels);
// false when it has made its last deposit or left the W x H picture.
inline bool smokeStep(SmokeParticle &p, const float *V, float decay, float fall, int W, int H)
{
    p.a *= decay;
    if (++p.k >= p.n)
        return false;
    const float t2 = p.t * p.t, t4 = t2 * t2;
    p.du = 0.998f * (p.du + V[1] + V[3] * t4) - fall * (1.0f - t2);
    p.u += p.du;
    if (p.u < 0.0f || p.u >= float(H))
        return false;
    p.dv = 0.998f * (p.dv + V[0] + V[2] * t4);
    p.vv += p.dv;
    if (p.vv < 0.0f || p.vv >= float(W))
        return false;
    p.t += p.dt;
    return true;
}

// The plain rule: each particle on its own, adding every deposit to the
// density buffer on its own, the field where it is read from the stored
// vector field.
void smokeParticleRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const KirlianValues v = MP_frameValues<KirlianValues>();
    const int W = b.width, H = b.height;
    const std::size_t SH = std::size_t(H);
    if (v.maxLen <= 0)
        return;
    const float q4 = std::sqrt(std::sqrt(float(g_field.fullHeight) * float(g_field.fullWidth)));
    int ua, ue;
    MP_kirlianColumns(tp, H, &ua, &ue);
    MP_KirlianDeposits deposits;
    for (int v0 = tp.y_start + (tp.y_start & 1); v0 < tp.y_end; v0 += 2) {
        // A particle travels up to the picture's width, and a column of a
        // large picture starts thousands: a cancel is looked at before
        // every 64 particles. The deposits made stay in the density buffer,
        // which a cancelled run drops.
        for (int u0 = ua + (ua & 1), k = 0; u0 < ue; u0 += 2, ++k) {
            if ((k & 63) == 0 && MP_frameCancelled())
                return;
            SmokeParticle p;
            if (!smokeStart(v, tp.params, W, q4, v0, u0, p))
                continue;
            for (;;) {
                const std::size_t j = std::size_t(int(p.vv)) * SH + std::size_t(int(p.u));
                deposits.add(v.glowBuffer + j, p.t * p.a);
                float V[4];
                std::memcpy(V, v.vectorField + 4 * j, sizeof V);
                if (!smokeStep(p, V, v.glowDecay, 0.008f * g_field.step, W, H))
                    break;
            }
        }
    }
}

// Smoke's particles worked region by region (MP_kirlianregions.h): a row
// of the density buffer is a picture column, its cells the pixels down it.
// Each particle makes the steps and deposits of the plain rule and reads
// the field where it is from the stored field (four floats a pixel,
// transposed), which fieldColumnRows fills as the plain rule's field.
struct SmokeRegionParticles {
    struct Walker {
        SmokeParticle p;
        int round;
    };
    static constexpr bool kSweepDown = true; // particles rise towards the top row
    static constexpr int kBatch = 256;       // particles a batch, for the lanes of smokeWalkLanes16

    KirlianValues v;
    const MP_Params *params = nullptr;
    int W = 0, H = 0;
    float q4 = 0.0f;
    int lanes = 0; // the particles side by side in vector lanes: 16 on AVX-512, 8 on AVX2, 0 one by one

    void pixel(const Walker &k, int *outer, int *inner) const { *outer = int(k.p.vv), *inner = int(k.p.u); }

    // Particles start on every second picture column and row, both counted
    // from 0.
    template <class Emit> void starts(int vLo, int vHi, int uLo, int uHi, Emit &&emit) const
    {
        for (int u0 = uLo + (uLo & 1); u0 < uHi; u0 += 2)
            for (int v0 = vLo + (vLo & 1); v0 < vHi; v0 += 2) {
                Walker k;
                if (smokeStart(v, params, W, q4, v0, u0, k.p)) {
                    k.round = 0;
                    emit(k, v0);
                }
            }
    }

    void walk(Walker *w, int n, const MP_RegionBox &box, unsigned char *left) const;

    // A particle's next step waits for the field where its last step took
    // it, a chain of float operations and a read: sixteen particles go
    // side by side, a step of each in turn, so that the chains overlap.
    void walkScalar(Walker *w, int n, const MP_RegionBox &box, unsigned char *left) const
    {
        const std::size_t SH = std::size_t(H);
        constexpr int kLanes = 16;
        int lane[kLanes];
        int active = 0, next = 0;
        while (active < kLanes && next < n)
            lane[active++] = next++;
        while (active > 0) {
            for (int i = 0; i < active;) {
                SmokeParticle &p = w[lane[i]].p;
                const std::size_t j = std::size_t(int(p.vv)) * SH + std::size_t(int(p.u));
                MP_kirlianAddOwned(v.glowBuffer + j, MP_kirlianFixedValue(p.t * p.a));
                float V[4];
                std::memcpy(V, v.vectorField + 4 * j, sizeof V);
                int done = -1;
                if (!smokeStep(p, V, v.glowDecay, 0.008f * g_field.step, W, H))
                    done = 0;
                else if (!box.contains(int(p.vv), int(p.u)))
                    done = 1;
                if (done >= 0) {
                    left[lane[i]] = (unsigned char)done;
                    if (next < n) {
                        lane[i] = next++;
                    } else {
                        lane[i] = lane[--active];
                        continue;
                    }
                }
                ++i;
            }
        }
    }
};

// The lanes of the smoke's walks side by side (smokeWalkLanes16 and
// smokeWalkLanes8): each lane's particle while the registers are written
// out, the batch's particles taken in and handed back. A lane without a
// particle rests on the middle of the tile's first pixel, which this
// thread owns, and adds zeros.
template <int L> struct SmokeLanes {
    alignas(64) float u[L], vv[L], du[L], dv[L], a[L], t[L], dt[L];
    alignas(64) int k[L], nn[L], which[L];
    int active = 0; // lanes with a particle
    const float idleU, idleV;

    SmokeLanes(SmokeRegionParticles::Walker *w, int n, const MP_RegionBox &box, int H, int W)
        : idleU(float(box.innerLo) + 0.5f), idleV(float(box.outerLo) + 0.5f), w_(w), n_(n), H_(H), W_(W)
    {
        for (int l = 0; l < L; ++l)
            take(l);
        for (int l = 0; l < L; ++l)
            active += which[l] >= 0;
    }

    bool more() const { return next_ < n_; }
    // The batch's next particle, now lane l's.
    const SmokeParticle &takeNext(int l)
    {
        which[l] = next_;
        return w_[next_++].p;
    }
    // Lane l takes the batch's next particle into the arrays, or rests.
    void take(int l)
    {
        if (!more()) {
            which[l] = -1, u[l] = idleU, vv[l] = idleV;
            du[l] = dv[l] = a[l] = t[l] = dt[l] = 0.0f;
            k[l] = 0, nn[l] = 0x7fffffff;
            return;
        }
        const SmokeParticle &p = takeNext(l);
        u[l] = p.u, vv[l] = p.vv, du[l] = p.du, dv[l] = p.dv, a[l] = p.a, t[l] = p.t, dt[l] = p.dt;
        k[l] = p.k, nn[l] = p.n;
    }
    // Lane l's particle ended or left its tile, its state written out: back
    // to the batch, left[] 0 when it ended or left the picture, else 1 with
    // its state at the first pixel outside the tile.
    void handBack(int l, unsigned char *left)
    {
        SmokeParticle &p = w_[which[l]].p;
        if (k[l] >= nn[l] || u[l] < 0.0f || u[l] >= float(H_) || vv[l] < 0.0f || vv[l] >= float(W_)) {
            left[which[l]] = 0;
        } else {
            p.u = u[l], p.vv = vv[l], p.du = du[l], p.dv = dv[l], p.a = a[l], p.t = t[l], p.k = k[l];
            left[which[l]] = 1;
        }
    }

private:
    SmokeRegionParticles::Walker *w_;
    int n_, next_ = 0, H_, W_;
};

// GCC 12 takes the undefined upper halves its AVX-512 headers leave on
// purpose for uninitialised values.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// The fields of the pixels at[l], at[l + 4], at[l + 8], at[l + 12] in the
// four 128-bit blocks of a register.
__attribute__((target("arch=x86-64-v4"), always_inline)) inline __m512 smokeFieldQuad(const float *field, const int *at,
                                                                                       int l)
{
    auto at4 = [&](int i) { return field + 4 * std::size_t(unsigned(at[i])); };
    __m512 r = _mm512_castps128_ps512(_mm_loadu_ps(at4(l)));
    r = _mm512_insertf32x4(r, _mm_loadu_ps(at4(l + 4)), 1);
    r = _mm512_insertf32x4(r, _mm_loadu_ps(at4(l + 8)), 2);
    return _mm512_insertf32x4(r, _mm_loadu_ps(at4(l + 12)), 3);
}

// Sixteen particles side by side in the lanes of AVX-512 registers. Each
// lane makes the float operations of smokeStep on its particle in the same
// order, so every lane gives the bits of the particle walked alone. The
// field of the sixteen pixels comes in with one 16-byte load each and is
// turned into its four values across the lanes. Every step each lane adds
// its deposit to its cell (quantised as MP_kirlianFixedValue does: the
// float times 2^32 is exact, so its truncation is the same integer), one
// lane after the other; a lane without a particle stays on a pixel of the
// tile, which this thread owns, and adds zeros.
__attribute__((target("arch=x86-64-v4"))) void smokeWalkLanes16(const SmokeRegionParticles &o,
                                                                SmokeRegionParticles::Walker *w, int n,
                                                                const MP_RegionBox &box, unsigned char *left)
{
    constexpr int L = 16;
    const int H = o.H, W = o.W;
    const float *field = o.v.vectorField;
    std::int64_t *glow = o.v.glowBuffer;
    SmokeLanes<L> s(w, n, box, H, W);
    const __m512i height = _mm512_set1_epi32(H), one = _mm512_set1_epi32(1);
    const __m512i oLo = _mm512_set1_epi32(box.outerLo), oHi = _mm512_set1_epi32(box.outerHi);
    const __m512i iLo = _mm512_set1_epi32(box.innerLo), iHi = _mm512_set1_epi32(box.innerHi);
    const __m512 decay = _mm512_set1_ps(o.v.glowDecay), fix = _mm512_set1_ps(4294967296.0f);
    const __m512 zero = _mm512_setzero_ps(), fH = _mm512_set1_ps(float(H)), fW = _mm512_set1_ps(float(W));
    const __m512 c998 = _mm512_set1_ps(0.998f), c1 = _mm512_set1_ps(1.0f);
    const __m512 c008 = _mm512_set1_ps(0.008f * g_field.step);
    const __m512 restU = _mm512_set1_ps(s.idleU), restV = _mm512_set1_ps(s.idleV);
    __m512 U = _mm512_load_ps(s.u), V = _mm512_load_ps(s.vv), DU = _mm512_load_ps(s.du), DV = _mm512_load_ps(s.dv);
    __m512 A = _mm512_load_ps(s.a), T = _mm512_load_ps(s.t), DT = _mm512_load_ps(s.dt);
    __m512i K = _mm512_load_si512(s.k), N = _mm512_load_si512(s.nn);
    __mmask16 live = _mm512_cmpgt_epi32_mask(_mm512_load_si512(s.which), _mm512_set1_epi32(-1));
    while (s.active > 0) {
        __mmask16 events;
        for (;;) {
            const __m512i J = _mm512_add_epi32(_mm512_mullo_epi32(_mm512_cvttps_epi32(V), height), _mm512_cvttps_epi32(U));
            // The lanes' cells and deposits go through memory: read back
            // one by one, they take loads where taking them out of the
            // registers would take shuffles, which the field's loads need.
            alignas(64) int at[L];
            _mm512_store_si512(at, J);
            asm volatile("" : "+m"(at));
            // The deposits, t x a of each lane.
            const __m512 q = _mm512_mul_ps(_mm512_mul_ps(T, A), fix);
            alignas(64) std::int64_t qi[L];
            _mm512_store_si512(qi, _mm512_cvttps_epi64(_mm512_castps512_ps256(q)));
            _mm512_store_si512(qi + 8, _mm512_cvttps_epi64(_mm512_extractf32x8_ps(q, 1)));
            asm volatile("" : "+m"(qi));
            for (int l = 0; l < L; ++l)
                MP_kirlianAddOwned(glow + std::size_t(unsigned(at[l])), qi[l]);
            // The field: lanes l, l + 4, l + 8, l + 12 in register l % 4,
            // then each 128-bit block transposed.
            const __m512 z0 = smokeFieldQuad(field, at, 0), z1 = smokeFieldQuad(field, at, 1);
            const __m512 z2 = smokeFieldQuad(field, at, 2), z3 = smokeFieldQuad(field, at, 3);
            const __m512d t0 = _mm512_castps_pd(_mm512_unpacklo_ps(z0, z1));
            const __m512d t1 = _mm512_castps_pd(_mm512_unpackhi_ps(z0, z1));
            const __m512d t2 = _mm512_castps_pd(_mm512_unpacklo_ps(z2, z3));
            const __m512d t3 = _mm512_castps_pd(_mm512_unpackhi_ps(z2, z3));
            const __m512 V0 = _mm512_castpd_ps(_mm512_unpacklo_pd(t0, t2));
            const __m512 V1 = _mm512_castpd_ps(_mm512_unpackhi_pd(t0, t2));
            const __m512 V2 = _mm512_castpd_ps(_mm512_unpacklo_pd(t1, t3));
            const __m512 V3 = _mm512_castpd_ps(_mm512_unpackhi_pd(t1, t3));
            // smokeStep, lane by lane.
            A = _mm512_mul_ps(A, decay);
            K = _mm512_add_epi32(K, one);
            __mmask16 ended = _mm512_cmpge_epi32_mask(K, N);
            const __m512 T2 = _mm512_mul_ps(T, T);
            const __m512 T4 = _mm512_mul_ps(T2, T2);
            DU = _mm512_sub_ps(_mm512_mul_ps(c998, _mm512_add_ps(_mm512_add_ps(DU, V1), _mm512_mul_ps(V3, T4))),
                               _mm512_mul_ps(c008, _mm512_sub_ps(c1, T2)));
            U = _mm512_add_ps(U, DU);
            ended |= _mm512_cmp_ps_mask(U, zero, _CMP_LT_OQ) | _mm512_cmp_ps_mask(U, fH, _CMP_GE_OQ);
            DV = _mm512_mul_ps(c998, _mm512_add_ps(_mm512_add_ps(DV, V0), _mm512_mul_ps(V2, T4)));
            V = _mm512_add_ps(V, DV);
            ended |= _mm512_cmp_ps_mask(V, zero, _CMP_LT_OQ) | _mm512_cmp_ps_mask(V, fW, _CMP_GE_OQ);
            T = _mm512_add_ps(T, DT);
            const __m512i NU = _mm512_cvttps_epi32(U), NV = _mm512_cvttps_epi32(V);
            __mmask16 inside = _mm512_mask_cmpge_epi32_mask(live, NV, oLo);
            inside = _mm512_mask_cmplt_epi32_mask(inside, NV, oHi);
            inside = _mm512_mask_cmpge_epi32_mask(inside, NU, iLo);
            inside = _mm512_mask_cmplt_epi32_mask(inside, NU, iHi);
            events = __mmask16(live & (ended | ~inside));
            // A lane without a particle stays where it is.
            U = _mm512_mask_mov_ps(restU, live, U);
            V = _mm512_mask_mov_ps(restV, live, V);
            if (events)
                break;
        }
        // A lane ended or left its tile: its particle out (the lanes' state
        // read from the arrays), a new one into its lane of the registers.
        _mm512_store_ps(s.u, U), _mm512_store_ps(s.vv, V), _mm512_store_ps(s.du, DU), _mm512_store_ps(s.dv, DV);
        _mm512_store_ps(s.a, A), _mm512_store_ps(s.t, T), _mm512_store_si512(s.k, K);
        for (unsigned m = events; m != 0; m &= m - 1) {
            const int l = __builtin_ctz(m);
            const __mmask16 bit = __mmask16(1u << l);
            s.handBack(l, left);
            if (s.more()) {
                const SmokeParticle &q = s.takeNext(l);
                s.nn[l] = q.n;
                U = _mm512_mask_mov_ps(U, bit, _mm512_set1_ps(q.u));
                V = _mm512_mask_mov_ps(V, bit, _mm512_set1_ps(q.vv));
                DU = _mm512_mask_mov_ps(DU, bit, _mm512_set1_ps(q.du));
                DV = _mm512_mask_mov_ps(DV, bit, _mm512_set1_ps(q.dv));
                A = _mm512_mask_mov_ps(A, bit, _mm512_set1_ps(q.a));
                T = _mm512_mask_mov_ps(T, bit, _mm512_set1_ps(q.t));
                DT = _mm512_mask_mov_ps(DT, bit, _mm512_set1_ps(q.dt));
                K = _mm512_mask_mov_epi32(K, bit, _mm512_set1_epi32(q.k));
                N = _mm512_mask_mov_epi32(N, bit, _mm512_set1_epi32(q.n));
            } else {
                // No particle left: the lane rests on the tile's pixel,
                // adding zeros.
                s.which[l] = -1;
                live = __mmask16(live & ~bit);
                --s.active;
                U = _mm512_mask_mov_ps(U, bit, restU);
                V = _mm512_mask_mov_ps(V, bit, restV);
                A = _mm512_mask_mov_ps(A, bit, zero);
                T = _mm512_mask_mov_ps(T, bit, zero);
            }
        }
    }
}

#pragma GCC diagnostic pop

// Eight particles side by side in the lanes of AVX2 registers, with the
// operations of smokeWalkLanes16 lane by lane in the same order, so the
// same bits. Each lane's deposit is quantised on its own (the float times
// 2^32 truncated, as MP_regionDeposit3 does).
__attribute__((target("avx2"))) void smokeWalkLanes8(const SmokeRegionParticles &o, SmokeRegionParticles::Walker *w,
                                                     int n, const MP_RegionBox &box, unsigned char *left)
{
    constexpr int L = 8;
    const int H = o.H, W = o.W;
    const float *field = o.v.vectorField;
    std::int64_t *glow = o.v.glowBuffer;
    SmokeLanes<L> s(w, n, box, H, W);
    const __m256i height = _mm256_set1_epi32(H), one = _mm256_set1_epi32(1), ones = _mm256_set1_epi32(-1);
    const __m256i oLo = _mm256_set1_epi32(box.outerLo - 1), oHi = _mm256_set1_epi32(box.outerHi);
    const __m256i iLo = _mm256_set1_epi32(box.innerLo - 1), iHi = _mm256_set1_epi32(box.innerHi);
    const __m256 decay = _mm256_set1_ps(o.v.glowDecay), fix = _mm256_set1_ps(4294967296.0f);
    const __m256 zero = _mm256_setzero_ps(), fH = _mm256_set1_ps(float(H)), fW = _mm256_set1_ps(float(W));
    const __m256 c998 = _mm256_set1_ps(0.998f), c1 = _mm256_set1_ps(1.0f);
    const __m256 c008 = _mm256_set1_ps(0.008f * g_field.step);
    const __m256 restU = _mm256_set1_ps(s.idleU), restV = _mm256_set1_ps(s.idleV);
    while (s.active > 0) {
        __m256 U = _mm256_load_ps(s.u), V = _mm256_load_ps(s.vv), DU = _mm256_load_ps(s.du), DV = _mm256_load_ps(s.dv);
        __m256 A = _mm256_load_ps(s.a), T = _mm256_load_ps(s.t);
        const __m256 DT = _mm256_load_ps(s.dt);
        __m256i K = _mm256_load_si256((const __m256i *)s.k);
        const __m256i N = _mm256_load_si256((const __m256i *)s.nn);
        const __m256i liveI = _mm256_cmpgt_epi32(_mm256_load_si256((const __m256i *)s.which), ones);
        const __m256 live = _mm256_castsi256_ps(liveI);
        int events;
        for (;;) {
            const __m256i J = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_cvttps_epi32(V), height), _mm256_cvttps_epi32(U));
            alignas(32) int at[L];
            alignas(32) float q[L];
            _mm256_store_si256((__m256i *)at, J);
            _mm256_store_ps(q, _mm256_mul_ps(_mm256_mul_ps(T, A), fix));
            asm volatile("" : "+m"(at), "+m"(q));
            for (int l = 0; l < L; ++l)
                MP_kirlianAddOwned(glow + std::size_t(unsigned(at[l])), _mm_cvttss_si64(_mm_load_ss(q + l)));
            auto f4 = [&](int l) { return _mm_loadu_ps(field + 4 * std::size_t(unsigned(at[l]))); };
            const __m256 z0 = _mm256_insertf128_ps(_mm256_castps128_ps256(f4(0)), f4(4), 1);
            const __m256 z1 = _mm256_insertf128_ps(_mm256_castps128_ps256(f4(1)), f4(5), 1);
            const __m256 z2 = _mm256_insertf128_ps(_mm256_castps128_ps256(f4(2)), f4(6), 1);
            const __m256 z3 = _mm256_insertf128_ps(_mm256_castps128_ps256(f4(3)), f4(7), 1);
            const __m256d t0 = _mm256_castps_pd(_mm256_unpacklo_ps(z0, z1));
            const __m256d t1 = _mm256_castps_pd(_mm256_unpackhi_ps(z0, z1));
            const __m256d t2 = _mm256_castps_pd(_mm256_unpacklo_ps(z2, z3));
            const __m256d t3 = _mm256_castps_pd(_mm256_unpackhi_ps(z2, z3));
            const __m256 V0 = _mm256_castpd_ps(_mm256_unpacklo_pd(t0, t2));
            const __m256 V1 = _mm256_castpd_ps(_mm256_unpackhi_pd(t0, t2));
            const __m256 V2 = _mm256_castpd_ps(_mm256_unpacklo_pd(t1, t3));
            const __m256 V3 = _mm256_castpd_ps(_mm256_unpackhi_pd(t1, t3));
            A = _mm256_mul_ps(A, decay);
            K = _mm256_add_epi32(K, one);
            __m256 ended = _mm256_castsi256_ps(_mm256_xor_si256(_mm256_cmpgt_epi32(N, K), ones)); // k >= n
            const __m256 T2 = _mm256_mul_ps(T, T);
            const __m256 T4 = _mm256_mul_ps(T2, T2);
            DU = _mm256_sub_ps(_mm256_mul_ps(c998, _mm256_add_ps(_mm256_add_ps(DU, V1), _mm256_mul_ps(V3, T4))),
                               _mm256_mul_ps(c008, _mm256_sub_ps(c1, T2)));
            U = _mm256_add_ps(U, DU);
            ended = _mm256_or_ps(ended, _mm256_or_ps(_mm256_cmp_ps(U, zero, _CMP_LT_OQ), _mm256_cmp_ps(U, fH, _CMP_GE_OQ)));
            DV = _mm256_mul_ps(c998, _mm256_add_ps(_mm256_add_ps(DV, V0), _mm256_mul_ps(V2, T4)));
            V = _mm256_add_ps(V, DV);
            ended = _mm256_or_ps(ended, _mm256_or_ps(_mm256_cmp_ps(V, zero, _CMP_LT_OQ), _mm256_cmp_ps(V, fW, _CMP_GE_OQ)));
            T = _mm256_add_ps(T, DT);
            const __m256i NU = _mm256_cvttps_epi32(U), NV = _mm256_cvttps_epi32(V);
            const __m256i inside = _mm256_and_si256(
                _mm256_and_si256(_mm256_cmpgt_epi32(NV, oLo), _mm256_cmpgt_epi32(oHi, NV)),
                _mm256_and_si256(_mm256_cmpgt_epi32(NU, iLo), _mm256_cmpgt_epi32(iHi, NU)));
            events = _mm256_movemask_ps(
                _mm256_and_ps(live, _mm256_or_ps(ended, _mm256_castsi256_ps(_mm256_xor_si256(inside, ones)))));
            // A lane without a particle stays where it is.
            U = _mm256_blendv_ps(restU, U, live);
            V = _mm256_blendv_ps(restV, V, live);
            if (events)
                break;
        }
        // A lane ended or left its tile: the state of every lane to the
        // arrays, the particle of that lane out, a new one in.
        _mm256_store_ps(s.u, U), _mm256_store_ps(s.vv, V), _mm256_store_ps(s.du, DU), _mm256_store_ps(s.dv, DV);
        _mm256_store_ps(s.a, A), _mm256_store_ps(s.t, T), _mm256_store_si256((__m256i *)s.k, K);
        for (int m = events; m != 0; m &= m - 1) {
            const int l = __builtin_ctz(unsigned(m));
            s.handBack(l, left);
            s.take(l);
            s.active -= s.which[l] < 0;
        }
    }
}

void SmokeRegionParticles::walk(Walker *w, int n, const MP_RegionBox &box, unsigned char *left) const
{
    if (lanes == 16)
        smokeWalkLanes16(*this, w, n, box, left);
    else if (lanes == 8)
        smokeWalkLanes8(*this, w, n, box, left);
    else
        walkScalar(w, n, box, left);
}

int smokeRegionPass(TaskFuncParams tp)
{
    static MP_RegionWalk<SmokeRegionParticles> walk; // its threads' lists are kept from run to run
    SmokeRegionParticles ops;
    ops.v = MP_frameValues<KirlianValues>();
    ops.params = tp.params;
    ops.W = MP_frameBlock.width, ops.H = MP_frameBlock.height;
    ops.q4 = std::sqrt(std::sqrt(float(g_field.fullHeight) * float(g_field.fullWidth)));
    if (ops.v.maxLen <= 0)
        return MP_frameCancelled() ? MP_ERR_CANCELLED : 0;
    // The lanes index the cells in 32 bits.
    if (MP_simdPath() >= MP_SIMD_AVX2 && MP_framePixels(ops.W, ops.H) <= std::size_t(0x7fffffff))
        ops.lanes = MP_simdPath() >= MP_SIMD_AVX512 ? 16 : 8;
    return walk.run(ops, ops.W, ops.H, MP_regionRowsFor(ops.W), MP_tileCellsFor(ops.H),
                    8 * MP_imax(1, MP_idealThreadCount));
}

// The smoke's density (transposed, pixel (x, y) at x * height + y) into
// the picture's row order at tp.band_data2; rows [y_start, y_end) here
// are picture columns, 16 at a time, each read down in blocks of 16
// pixels, so that both sides go a cache line at a time.
void densityRowOrderRows(TaskFuncParams tp)
{
    const KirlianValues v = MP_frameValues<KirlianValues>();
    const std::size_t W = std::size_t(MP_frameBlock.width), H = std::size_t(MP_frameBlock.height);
    float *rows = static_cast<float *>(tp.band_data2);
    for (int x0 = tp.y_start; x0 < tp.y_end; x0 += 16) {
        if (MP_frameCancelled())
            return;
        const int x1 = MP_imin(x0 + 16, tp.y_end);
        for (std::size_t y0 = 0; y0 < H; y0 += 16) {
            const std::size_t y1 = std::min(H, y0 + 16);
            for (int x = x0; x < x1; ++x) {
                const float *in = v.glowPlane + std::size_t(x) * H;
                for (std::size_t y = y0; y < y1; ++y)
                    rows[y * W + std::size_t(x)] = in[y];
            }
        }
    }
}

// Smoke merge: towards the smoke colour by 1 - sqrt(3 d), then layer mode
// and opacity; the density in the picture's row order.
void smokeMergeRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const KirlianValues v = MP_frameValues<KirlianValues>();
    const std::size_t W = std::size_t(b.width);
    const MP_float3 col = {v.hueColour[0], v.hueColour[1], v.hueColour[2]};
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        for (std::size_t x = 0; x < W; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * W + x);
            const MP_float3 s = MP_frameLoad(b.source + i);
            const float d = v.glowPlane[std::size_t(y) * W + x];
            float m = 1.0f - std::sqrt(3.0f * d);
            if (!(m >= 0.0f))
                m = 0.0f;
            const MP_float3 e = {s.x * m + col.x * (1.0f - m), s.y * m + col.y * (1.0f - m),
                                 s.z * m + col.z * (1.0f - m)};
            MP_frameStore(b.output + i, MP_frameLayerOpacity(b.layerMode, s, e, b.opacity));
        }
    }
}

// ---- Fire --------------------------------------------------------------------------

// The pixels the flames' gradients have been scaled and transposed over so
// far, added as each row or 16 columns end (MP_fireGradientPixelsForTest).
std::atomic<std::int64_t> g_gradientPrepPixels{0};

// Channels 0 and 2 of the gradient picture scaled by the cohesion, with a
// look at the cancel request before every 16th row: on one thread the
// band is the whole picture.
void fireScaleRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const KirlianValues v = MP_frameValues<KirlianValues>();
    const std::size_t W = std::size_t(b.width);
    const float k = v.cohesion;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if ((y - tp.y_start) % 16 == 0 && MP_frameCancelled())
            return;
        unsigned short *g = v.gradPicture + std::size_t(y) * W * 3;
        for (std::size_t x = 0; x < W; ++x)
            for (int ch : {0, 2}) {
                const int t = 32767 + int(float(int(g[3 * x + ch]) - 32767) * k * MP_FRAME_C * 32767.0f);
                g[3 * x + ch] = (unsigned short)MP_iclamp(t, 0, 65535);
            }
        g_gradientPrepPixels.fetch_add(std::int64_t(W), std::memory_order_relaxed);
    }
}

// A flame from the corner of picture pixel (column v0, row u0): its
// number of deposits, its colour, which fades from the source colour
// towards the hue colour, and its first speed across the columns; false
// when the pixel's contrast starts none.
struct FlameStart {
    int n;
    MP_float3 col, step;
    float dv;
};
inline bool flameStart(const KirlianValues &v, const MP_Params *params, int W, float q4, int v0, int u0,
                       FlameStart &f)
{
    const std::size_t i0 = std::size_t(u0) * std::size_t(W) + std::size_t(v0);
    const unsigned short *g = v.gradPicture + 3 * i0;
    const float c = float(g[1]) / 65535.0f;
    const float w = MP_frameSelection(params, v0, u0);
    const float len0 = (2.0f * std::fabs(c - 0.5f) - 0.005f) * q4 * float(W) * w;
    if (!(len0 >= 1.0f))
        return false;
    const float len = MP_min(float(v.maxLen), len0);
    f.n = int(len);
    if (f.n <= 0)
        return false;
    f.col = MP_frameLoad(MP_frameBlock.source + 3 * i0);
    f.step = {(v.hueColour[0] - f.col.x) / len, (v.hueColour[1] - f.col.y) / len, (v.hueColour[2] - f.col.z) / len};
    f.dv = (float(g[0]) / 65535.0f - 0.5f) + v.streakDirection;
    return true;
}

// The plain rule: flames from every picture row of the task's picture
// columns (its share of the round's columns), each on its own, every
// deposit added to the glow buffer on its own. The region walk below
// makes the same flames.
template <bool FIXED, bool COLUMNS> void flameRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const KirlianValues v = MP_frameValues<KirlianValues>();
    const int W = b.width, H = b.height;
    const std::size_t SW = std::size_t(W), SH = std::size_t(H);
    if (v.maxLen <= 0)
        return;
    const float q4 = std::sqrt(std::sqrt(float(H) * float(W)));
    const float cs = v.cohesion * MP_FRAME_C;
    int va, ve;
    MP_kirlianColumns(tp, tp.y_end - tp.y_start, &va, &ve);
    MP_KirlianDeposits deposits;
    for (int v0 = tp.y_start + va; v0 < tp.y_start + ve; ++v0) {
        for (int u0 = 0; u0 < H; ++u0) {
            // A flame climbs up to the picture's width, and a column of a
            // large picture starts thousands: a cancel is looked at before
            // every 64 flames. The deposits made stay in the glow buffer,
            // which a cancelled run drops.
            if ((u0 & 63) == 0 && MP_frameCancelled())
                return;
            FlameStart st;
            if (!flameStart(v, tp.params, W, q4, v0, u0, st))
                continue;
            const int n = st.n;
            MP_float3 col = st.col;
            const MP_float3 step = st.step;
            float a = v.glowStart;
            float du = -0.8f, dv = st.dv;
            float fu = float(u0), fv = float(v0);
            std::int64_t iu = std::int64_t(u0) * kKirlianPosScale, iv = std::int64_t(v0) * kKirlianPosScale;
            std::int64_t idu = std::int64_t(-0.8f * float(kKirlianPosScale)), idv = std::int64_t(dv * float(kKirlianPosScale));
            int pu = FIXED ? int(iu >> 15) : u0, pv = FIXED ? int(iv >> 15) : v0;
            float sr = 0.0f, sg = 0.0f, sb = 0.0f;
            auto flush = [&] {
                std::int64_t *cell = v.glowBuffer + 3 * (std::size_t(pv) * SH + std::size_t(pu));
                deposits.add(cell, sr);
                deposits.add(cell + 1, sg);
                deposits.add(cell + 2, sb);
                sr = sg = sb = 0.0f;
            };
            for (int k = 0;;) {
                sr += col.x * a, sg += col.y * a, sb += col.z * a;
                // gx and gy where the flame is: from the transposed copy or
                // from the picture itself.
                const unsigned short *gg = COLUMNS ? v.gradColumns + 2 * (std::size_t(pv) * SH + std::size_t(pu))
                                                   : v.gradPicture + 3 * (std::size_t(pu) * SW + std::size_t(pv));
                const unsigned short gx = gg[0], gy = gg[COLUMNS ? 1 : 2];
                a *= v.glowDecay;
                col.x += step.x, col.y += step.y, col.z += step.z;
                if (++k >= n)
                    break;
                const auto inc = [cs](unsigned short g) { return float(int(g) - 32767) * cs; };
                const int nu = MP_kirlianTraceStep<FIXED>(gy, idu, iu, du, fu, inc);
                if (nu < 0 || nu >= H)
                    break;
                const int nv = MP_kirlianTraceStep<FIXED>(gx, idv, iv, dv, fv, inc);
                if (nv < 0 || nv >= W)
                    break;
                if (nu != pu || nv != pv) {
                    flush();
                    pu = nu, pv = nv;
                }
            }
            flush();
        }
    }
}

void flameTask(TaskFuncParams tp)
{
    const bool columns = MP_frameValues<KirlianValues>().gradColumns != nullptr;
    if (MP_kirlianFixed(MP_frameBlock.width, MP_frameBlock.height))
        columns ? flameRows<true, true>(tp) : flameRows<true, false>(tp);
    else
        columns ? flameRows<false, true>(tp) : flameRows<false, false>(tp);
}

// Fire's flames worked region by region (MP_kirlianregions.h): a row of
// the glow buffer is a picture column v, its cells the pixels u down it.
// Each flame makes the steps and deposits of the plain rule; it reads gx
// and gy from the transposed copy, whose column it climbs through one
// cache line after another. Colour, its sum on the current pixel and the
// intensity go four lanes wide (the fourth 0), each lane the operations of
// the plain rule's channel.
template <bool FIXED> struct FireRegionFlames {
    using Pos = std::conditional_t<FIXED, std::int64_t, float>;
    struct Walker {
        Pos u, v, du, dv;      // where the flame is and its speed (fixed point: 1/32767 pixel)
        float a;               // intensity of its next deposit
        float col[3], step[3]; // colour of its next deposit, its change a deposit
        int left;              // deposits still to make
        int round;
    };
    static constexpr bool kSweepDown = true; // flames climb towards the top row
    static constexpr int kBatch = 256;       // flames a batch, for the lanes of fireWalkLanes16
    // A flame's position and speed along the glow rows and across them.
    template <class K> static auto axes(K &k) { return std::tie(k.u, k.v, k.du, k.dv); }

    KirlianValues v;
    const MP_Params *params = nullptr;
    int W = 0, H = 0;
    float q4 = 0.0f, cs = 0.0f;

    static int pixelOf(Pos p)
    {
        if constexpr (FIXED)
            return int(p >> 15);
        else
            return int(p);
    }
    void pixel(const Walker &k, int *outer, int *inner) const { *outer = pixelOf(k.v), *inner = pixelOf(k.u); }

    template <class Emit> void starts(int vLo, int vHi, int uLo, int uHi, Emit &&emit) const
    {
        for (int u0 = uLo; u0 < uHi; ++u0)
            for (int v0 = vLo; v0 < vHi; ++v0) {
                FlameStart st;
                if (!flameStart(v, params, W, q4, v0, u0, st))
                    continue;
                Walker k;
                if constexpr (FIXED) {
                    k.u = std::int64_t(u0) * kKirlianPosScale, k.v = std::int64_t(v0) * kKirlianPosScale;
                    k.du = std::int64_t(-0.8f * float(kKirlianPosScale));
                    k.dv = std::int64_t(st.dv * float(kKirlianPosScale));
                } else {
                    k.u = float(u0), k.v = float(v0), k.du = -0.8f, k.dv = st.dv;
                }
                k.a = v.glowStart;
                k.col[0] = st.col.x, k.col[1] = st.col.y, k.col[2] = st.col.z;
                k.step[0] = st.step.x, k.step[1] = st.step.y, k.step[2] = st.step.z;
                k.left = st.n;
                k.round = 0;
                emit(k, v0);
            }
    }

    // One axis of a step, driven by the gradient value g.
    Pos advance(unsigned short g, Pos &speed, Pos &p) const
    {
        if constexpr (FIXED)
            speed += int(g) - 32767;
        else
            speed += float(int(g) - 32767) * cs;
        p += speed;
        return p;
    }

    // The walk of flames side by side (fixed point, positions within 32
    // bits): 16 lanes on AVX-512, 8 on AVX2, 0 for one flame after another.
    int lanes = 0;

    void walk(Walker *w, int n, const MP_RegionBox &box, unsigned char *left) const
    {
        if constexpr (FIXED) {
            if (lanes == 16) {
                fireWalkLanes16(*this, w, n, box, left);
                return;
            }
            if (lanes == 8) {
                fireWalkLanes(*this, w, n, box, left);
                return;
            }
        }
        for (int i = 0; i < n; ++i)
            left[i] = (unsigned char)walkOne(w[i], box);
    }

    int walkOne(Walker &k, const MP_RegionBox &box) const
    {
        const std::size_t SH = std::size_t(H);
        const unsigned short *gc = v.gradColumns;
        std::int64_t *glow = v.glowBuffer;
        Pos u = k.u, vv = k.v, du = k.du, dv = k.dv;
        int pu = pixelOf(u), pv = pixelOf(vv);
        std::size_t j = std::size_t(pv) * SH + std::size_t(pu);
        __m128 a = _mm_set1_ps(k.a);
        __m128 col = _mm_setr_ps(k.col[0], k.col[1], k.col[2], 0.0f);
        const __m128 step = _mm_setr_ps(k.step[0], k.step[1], k.step[2], 0.0f);
        const __m128 decay = _mm_set1_ps(v.glowDecay);
        __m128 s = _mm_setzero_ps();
        int left = k.left;
        for (;;) {
            s = _mm_add_ps(s, _mm_mul_ps(col, a));
            const unsigned short gx = gc[2 * j], gy = gc[2 * j + 1];
            a = _mm_mul_ps(a, decay);
            col = _mm_add_ps(col, step);
            if (--left == 0)
                break;
            // Both axes move before either is looked at: a flame that
            // leaves the picture along u ends where it is whatever its move
            // along v. The tile lies in the picture, so one test finds both
            // a flame leaving the picture and one leaving the tile.
            const int nu = pixelOf(advance(gy, du, u));
            const int nv = pixelOf(advance(gx, dv, vv));
            if (!box.contains(nv, nu)) {
                if (nu < 0 || nu >= H || nv < 0 || nv >= W)
                    break;
                MP_regionDeposit3(glow + 3 * j, s);
                k.u = u, k.v = vv, k.du = du, k.dv = dv;
                k.a = _mm_cvtss_f32(a);
                alignas(16) float c[4];
                _mm_store_ps(c, col);
                k.col[0] = c[0], k.col[1] = c[1], k.col[2] = c[2];
                k.left = left;
                return 1;
            }
            if (nu != pu || nv != pv) {
                MP_regionDeposit3(glow + 3 * j, s);
                s = _mm_setzero_ps();
                pu = nu, pv = nv;
                j = std::size_t(pv) * SH + std::size_t(pu);
            }
        }
        MP_regionDeposit3(glow + 3 * j, s);
        return 0;
    }
};

// Eight flames side by side in the lanes of AVX2 registers: a flame's next
// step waits for the gradients where its last step took it, and eight
// flames a step share the operations. Each lane makes the operations of
// the plain walk on its flame, in 32-bit integers where the plain walk has
// 64-bit ones (the entry takes this walk only where every position and
// speed of a flame stays within 32 bits), so every lane gives the bits of
// the flame walked alone. The deposits go out of the lanes one by one, in
// lane order, so that two lanes on one cell add one after the other.
__attribute__((target("avx2"))) void fireWalkLanes(const FireRegionFlames<true> &f, FireRegionFlames<true>::Walker *w,
                                                   int n, const MP_RegionBox &box, unsigned char *left)
{
    constexpr int L = 8;
    const int H = f.H, W = f.W;
    const int *gc = reinterpret_cast<const int *>(f.v.gradColumns); // gx (low half), gy a pixel
    std::int64_t *glow = f.v.glowBuffer;
    // The lanes' state: the registers below, spilled to these arrays when
    // a lane takes a new flame.
    MP_WalkLanes<L, FireRegionFlames<true>> s(w, n, box, H, W);
    const __m256i bias = _mm256_set1_epi32(32767), low = _mm256_set1_epi32(0xffff);
    const __m256i oLo = _mm256_set1_epi32(box.outerLo - 1), oHi = _mm256_set1_epi32(box.outerHi);
    const __m256i iLo = _mm256_set1_epi32(box.innerLo - 1), iHi = _mm256_set1_epi32(box.innerHi);
    const __m256i height = _mm256_set1_epi32(H), one = _mm256_set1_epi32(1), zero = _mm256_setzero_si256();
    const __m256i ones = _mm256_set1_epi32(-1);
    const __m256 decay = _mm256_set1_ps(f.v.glowDecay), fix = _mm256_set1_ps(4294967296.0f);
    MP_LaneRegs8 r;
    auto &[U, V, DU, DV, J, R, A, CR, CG, CB, SR, SG, SB, TR, TG, TB] = r;
    while (s.active > 0) {
        MP_lanesLoad(s, r);
        __m256i live = _mm256_cmpgt_epi32(_mm256_load_si256((const __m256i *)s.which), _mm256_set1_epi32(-1));
        int events;
        for (;;) {
            SR = _mm256_add_ps(SR, _mm256_mul_ps(CR, A));
            SG = _mm256_add_ps(SG, _mm256_mul_ps(CG, A));
            SB = _mm256_add_ps(SB, _mm256_mul_ps(CB, A));
            const __m256i G = _mm256_mask_i32gather_epi32(zero, gc, J, live, 4);
            A = _mm256_mul_ps(A, decay);
            CR = _mm256_add_ps(CR, TR), CG = _mm256_add_ps(CG, TG), CB = _mm256_add_ps(CB, TB);
            R = _mm256_sub_epi32(R, one);
            DU = _mm256_add_epi32(DU, _mm256_sub_epi32(_mm256_srli_epi32(G, 16), bias));
            U = _mm256_add_epi32(U, DU);
            const __m256i NU = _mm256_srai_epi32(U, 15);
            DV = _mm256_add_epi32(DV, _mm256_sub_epi32(_mm256_and_si256(G, low), bias));
            V = _mm256_add_epi32(V, DV);
            const __m256i NV = _mm256_srai_epi32(V, 15);
            const __m256i inside = _mm256_and_si256(
                _mm256_and_si256(_mm256_cmpgt_epi32(NV, oLo), _mm256_cmpgt_epi32(oHi, NV)),
                _mm256_and_si256(_mm256_cmpgt_epi32(NU, iLo), _mm256_cmpgt_epi32(iHi, NU)));
            const __m256i ended = _mm256_cmpeq_epi32(R, zero);
            const __m256i NJ = _mm256_add_epi32(_mm256_mullo_epi32(NV, height), NU);
            const __m256i moved = _mm256_andnot_si256(_mm256_cmpeq_epi32(NJ, J), live);
            // A lane ends, leaves its tile or moves: its sum goes out.
            const __m256i rare = _mm256_and_si256(_mm256_or_si256(ended, _mm256_xor_si256(inside, ones)), live);
            const __m256i out = _mm256_or_si256(moved, rare);
            const int deposits = _mm256_movemask_ps(_mm256_castsi256_ps(out));
            events = _mm256_movemask_ps(_mm256_castsi256_ps(rare));
            if (deposits) {
                alignas(32) float qr[L], qg[L], qb[L];
                alignas(32) int oj[L];
                _mm256_store_ps(qr, _mm256_mul_ps(SR, fix));
                _mm256_store_ps(qg, _mm256_mul_ps(SG, fix));
                _mm256_store_ps(qb, _mm256_mul_ps(SB, fix));
                _mm256_store_si256((__m256i *)oj, J);
                for (int m = deposits; m != 0; m &= m - 1) {
                    const int l = __builtin_ctz(unsigned(m));
                    std::int64_t *cell = glow + 3 * std::size_t(oj[l]);
                    MP_kirlianAddOwned(cell, _mm_cvttss_si64(_mm_set_ss(qr[l])));
                    MP_kirlianAddOwned(cell + 1, _mm_cvttss_si64(_mm_set_ss(qg[l])));
                    MP_kirlianAddOwned(cell + 2, _mm_cvttss_si64(_mm_set_ss(qb[l])));
                }
                const __m256 keep = _mm256_castsi256_ps(out);
                SR = _mm256_andnot_ps(keep, SR), SG = _mm256_andnot_ps(keep, SG), SB = _mm256_andnot_ps(keep, SB);
                J = NJ;
            }
            if (events)
                break;
        }
        // A lane ended or left its tile: the state of every lane to the
        // arrays, the flame of that lane out, a new one in.
        MP_lanesStore(r, s);
        s.handBack(unsigned(events), left);
    }
}

// GCC 12 takes the undefined upper halves its AVX-512 headers leave on
// purpose for uninitialised values.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// Sixteen flames side by side in the lanes of AVX-512 registers, with the
// operations of fireWalkLanes lane by lane in the same order, so the same
// bits. The deposits go out without branching on which lanes make one: a
// lane's three sums are quantised in the registers, those of a lane that
// makes none are zero, and every lane adds its three to its cell (its red
// and green in one 128-bit addition, its blue on its own). Each lane's cell
// lies in the tile, which this thread owns: a lane without a flame keeps
// the tile's first cell, so that its additions of zero change nothing. Two
// lanes on one cell add one after the other.
__attribute__((target("arch=x86-64-v4"))) void fireWalkLanes16(const FireRegionFlames<true> &f,
                                                               FireRegionFlames<true>::Walker *w, int n,
                                                               const MP_RegionBox &box, unsigned char *left)
{
    constexpr int L = 16;
    const int H = f.H, W = f.W;
    const int *gc = reinterpret_cast<const int *>(f.v.gradColumns); // gx (low half), gy a pixel
    std::int64_t *glow = f.v.glowBuffer;
    MP_WalkLanes<L, FireRegionFlames<true>> s(w, n, box, H, W);
    const __m512i bias = _mm512_set1_epi32(32767), low = _mm512_set1_epi32(0xffff);
    const __m512i oLo = _mm512_set1_epi32(box.outerLo), oHi = _mm512_set1_epi32(box.outerHi);
    const __m512i iLo = _mm512_set1_epi32(box.innerLo), iHi = _mm512_set1_epi32(box.innerHi);
    const __m512i height = _mm512_set1_epi32(H), one = _mm512_set1_epi32(1), zero = _mm512_setzero_si512();
    const __m512 decay = _mm512_set1_ps(f.v.glowDecay);
    MP_LaneRegs16 r;
    auto &[U, V, DU, DV, J, R, A, CR, CG, CB, SR, SG, SB, TR, TG, TB] = r;
    while (s.active > 0) {
        MP_lanesLoad(s, r);
        const __mmask16 live = _mm512_cmpgt_epi32_mask(_mm512_load_si512(s.which), _mm512_set1_epi32(-1));
        __mmask16 events;
        for (;;) {
            SR = _mm512_add_ps(SR, _mm512_mul_ps(CR, A));
            SG = _mm512_add_ps(SG, _mm512_mul_ps(CG, A));
            SB = _mm512_add_ps(SB, _mm512_mul_ps(CB, A));
            // The lanes' gradients, loaded one by one: a gather waits far
            // longer for its elements than single loads do, and this load
            // starts every step's chain. Every lane's cell lies in the
            // picture (a lane without a flame keeps the tile's first).
            alignas(64) int at[L];
            _mm512_store_si512(at, J);
            const __m512i G = _mm512_setr_epi32(gc[at[0]], gc[at[1]], gc[at[2]], gc[at[3]], gc[at[4]], gc[at[5]],
                                                gc[at[6]], gc[at[7]], gc[at[8]], gc[at[9]], gc[at[10]], gc[at[11]],
                                                gc[at[12]], gc[at[13]], gc[at[14]], gc[at[15]]);
            A = _mm512_mul_ps(A, decay);
            CR = _mm512_add_ps(CR, TR), CG = _mm512_add_ps(CG, TG), CB = _mm512_add_ps(CB, TB);
            R = _mm512_sub_epi32(R, one);
            DU = _mm512_add_epi32(DU, _mm512_sub_epi32(_mm512_srli_epi32(G, 16), bias));
            U = _mm512_add_epi32(U, DU);
            const __m512i NU = _mm512_srai_epi32(U, 15);
            DV = _mm512_add_epi32(DV, _mm512_sub_epi32(_mm512_and_si512(G, low), bias));
            V = _mm512_add_epi32(V, DV);
            const __m512i NV = _mm512_srai_epi32(V, 15);
            __mmask16 inside = _mm512_mask_cmpge_epi32_mask(live, NV, oLo);
            inside = _mm512_mask_cmplt_epi32_mask(inside, NV, oHi);
            inside = _mm512_mask_cmpge_epi32_mask(inside, NU, iLo);
            inside = _mm512_mask_cmplt_epi32_mask(inside, NU, iHi);
            const __mmask16 ended = _mm512_mask_cmpeq_epi32_mask(live, R, zero);
            const __m512i NJ = _mm512_add_epi32(_mm512_mullo_epi32(NV, height), NU);
            const __mmask16 moved = _mm512_mask_cmpneq_epi32_mask(live, NJ, J);
            // A lane ends, leaves its tile or moves: its sum goes out.
            events = __mmask16(ended | (live & ~inside));
            const __mmask16 out = __mmask16(moved | events);
            if (out) {
                alignas(64) std::int64_t rg[2 * L], qB[L];
                alignas(64) int oj[L];
                MP_regionQuantise16(out, SR, SG, SB, rg, qB);
                _mm512_store_si512(oj, J);
                for (int l = 0; l < L; ++l) {
                    std::int64_t *cell = glow + 3 * std::size_t(unsigned(oj[l]));
                    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(cell));
                    _mm_storeu_si128(reinterpret_cast<__m128i *>(cell),
                                     _mm_add_epi64(c, _mm_load_si128(reinterpret_cast<const __m128i *>(rg + 2 * l))));
                    MP_kirlianAddOwned(cell + 2, qB[l]);
                }
                SR = _mm512_maskz_mov_ps(__mmask16(~out), SR);
                SG = _mm512_maskz_mov_ps(__mmask16(~out), SG);
                SB = _mm512_maskz_mov_ps(__mmask16(~out), SB);
                J = _mm512_mask_mov_epi32(J, live, NJ);
            }
            if (events)
                break;
        }
        // A lane ended or left its tile: the state of every lane to the
        // arrays, the flame of that lane out, a new one in.
        MP_lanesStore(r, s);
        s.handBack(events, left);
    }
}

#pragma GCC diagnostic pop

template <bool FIXED> int fireRegionPass(TaskFuncParams tp)
{
    static MP_RegionWalk<FireRegionFlames<FIXED>> walk; // its threads' lists are kept from run to run
    FireRegionFlames<FIXED> ops;
    ops.v = MP_frameValues<KirlianValues>();
    ops.params = tp.params;
    ops.W = MP_frameBlock.width, ops.H = MP_frameBlock.height;
    ops.q4 = std::sqrt(std::sqrt(float(ops.H) * float(ops.W)));
    ops.cs = ops.v.cohesion * MP_FRAME_C;
    if (ops.v.maxLen <= 0)
        return MP_frameCancelled() ? MP_ERR_CANCELLED : 0;
    // In fixed point a flame's position stays below 2^30 within the picture
    // (sides up to 32766) and its speed grows by at most 32768 a step from
    // at most 65534: with at most 32766 deposits both and their sum stay
    // within 32 bits.
    if (FIXED && ops.v.maxLen <= 32766)
        ops.lanes = MP_simdPath() >= MP_SIMD_AVX512 ? 16 : MP_simdPath() >= MP_SIMD_AVX2 ? 8 : 0;
    return walk.run(ops, ops.W, ops.H, MP_regionRowsFor(ops.W), MP_tileCellsFor(ops.H),
                    8 * MP_imax(1, MP_idealThreadCount));
}

// Channels 0 and 2 of the gradient picture into values.gradColumns,
// transposed; rows [y_start, y_end) here are picture columns, taken 16 at
// a time so that the reads stay in a few cache lines of each row, with a
// look at the cancel request before each 16: on one thread the band is the
// whole picture, a fifth of a second and more at 24 megapixels.
void gradColumnRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const KirlianValues v = MP_frameValues<KirlianValues>();
    const std::size_t W = std::size_t(b.width), H = std::size_t(b.height);
    for (int x0 = tp.y_start; x0 < tp.y_end; x0 += 16) {
        if (MP_frameCancelled())
            return;
        const int x1 = MP_imin(x0 + 16, tp.y_end);
        for (std::size_t y = 0; y < H; ++y) {
            const unsigned short *g = v.gradPicture + 3 * (y * W + std::size_t(x0));
            for (int x = x0; x < x1; ++x, g += 3) {
                unsigned short *o = v.gradColumns + 2 * (std::size_t(x) * H + y);
                o[0] = g[0], o[1] = g[2];
            }
        }
        g_gradientPrepPixels.fetch_add(std::int64_t(x1 - x0) * std::int64_t(H), std::memory_order_relaxed);
    }
}

// The smoke's vector field (smokeFieldAt) into values.vectorField,
// transposed as the plain rule's vectorFieldRows stores it; rows
// [y_start, y_end) here are picture columns, taken 16 at a time so that
// the reads stay in a few cache lines of each row.
void fieldColumnRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const KirlianValues v = MP_frameValues<KirlianValues>();
    const SmokeField f = g_field;
    const std::size_t W = std::size_t(b.width), H = std::size_t(b.height);
    float *field = const_cast<float *>(v.vectorField);
    for (int x0 = tp.y_start; x0 < tp.y_end; x0 += 16) {
        if (MP_frameCancelled())
            return;
        const int x1 = MP_imin(x0 + 16, tp.y_end);
        for (std::size_t y = 0; y < H; ++y) {
            const unsigned short *g = v.gradPicture + 3 * (y * W + std::size_t(x0));
            for (int x = x0; x < x1; ++x, g += 3)
                smokeFieldAt(f, g[0], g[2], std::size_t(x), y, H, field + 4 * (std::size_t(x) * H + y));
        }
    }
}

// Fixed-point glow into floats, times the normalisation factor. The cells
// go in 65536 pieces, with a look at the cancel request before every 64th:
// the whole glow of a large picture is hundreds of megabytes.
void glowToFloatRows(TaskFuncParams tp)
{
    const KirlianValues v = MP_frameValues<KirlianValues>();
    const std::size_t n = std::size_t(MP_frameBlock.width) * std::size_t(MP_frameBlock.height) * std::size_t(tp.x_start);
    for (int k = tp.y_start; k < tp.y_end; ++k) {
        if ((k - tp.y_start) % 64 == 0 && MP_frameCancelled())
            return;
        const std::size_t a = n * std::size_t(k) / 65536u, e = n * std::size_t(k + 1) / 65536u;
        for (std::size_t i = a; i < e; ++i)
            v.glowPlane[i] = MP_kirlianGlow(v.glowBuffer[i]) * v.glowFactor;
    }
}

// Rows a call of fire's merges (MP_kirlianRunMergeRows).
constexpr int kFireMergeRows = 16;

// Alpha merge of the input picture (block.input) and glowFactor x glow.
template <bool FULL> void alphaMergeRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const KirlianValues v = MP_frameValues<KirlianValues>();
    const std::size_t W = std::size_t(b.width), H = std::size_t(b.height);
    const float gf = v.glowFactor;
    // The glow plane is transposed: the rows go kFireMergeRows at a time,
    // column after column, so that its reads run along memory (a row alone
    // read every pixel's glow from another cache line).
    for (int y0 = tp.y_start; y0 < tp.y_end; y0 += kFireMergeRows) {
        const int y1 = MP_imin(tp.y_end, y0 + kFireMergeRows);
        for (std::size_t x = 0; x < W; ++x) {
            const float *g = v.glowPlane + 3 * (x * H + std::size_t(y0));
            for (int y = y0; y < y1; ++y, g += 3) {
                const std::size_t i = 3 * (std::size_t(y) * W + x);
                const MP_float3 s = MP_frameLoad(b.input + i);
                const MP_float3 l = {gf * g[0], gf * g[1], gf * g[2]};
                const float alpha = (l.x + l.y + l.z + 1.0f) / (s.x + s.y + s.z + 1.0f);
                const MP_float3 e = {s.x + alpha * l.x, s.y + alpha * l.y, s.z + alpha * l.z};
                MP_frameStore(b.output + i, FULL ? MP_frameLayerOpacity(b.layerMode, s, e, b.opacity) : e);
            }
        }
    }
}

// The steps both share: the contrast-reduced picture A, the luminance
// plane, the gradient picture B (A freed after it), the smoothing. Fills
// *grad and *glow (all zeros when zeroedGlow); 0, -1 or -3.
int riseBegin(int width, int height, unsigned short *source, MP_Params *params, const KirlianScale &sc,
              KirlianClock &clock, std::uint64_t glowBytes, unsigned short **grad,
              std::int64_t **glow, bool zeroedGlow = false)
{
    const std::size_t npix = MP_framePixels(width, height);
    KirlianProgress progress;
    auto *A = static_cast<unsigned short *>(MP_kirlianAlloc(npix * 6u));
    if (!A)
        return -1;
    // A is fresh memory, which the reduction's final copy, running to its
    // end once started, would touch first: hundreds of milliseconds on a
    // large picture. It is touched here, in rows that look at a cancel
    // request.
    if (!MP_frameTouchRows(A, std::size_t(width) * 6u, height)) {
        MP_frameFree(A);
        return MP_ERR_CANCELLED;
    }
    progress.beforeStep();
    const int step = MP_kirlianReduceContrast(width, height, source, A, params);
    progress.afterStep();
    progress.start0 = mp_progress::_progressstart, progress.delta0 = mp_progress::_progressdelta;
    if (step != 0) {
        MP_frameFree(A);
        return step == MP_ERR_CANCELLED ? MP_ERR_CANCELLED : -1;
    }
    clock.line("reduce LocalContrast");
    auto *lum = static_cast<float *>(MP_kirlianScratch(npix * 4u));
    *grad = lum ? static_cast<unsigned short *>(MP_kirlianAlloc(npix * 6u)) : nullptr;
    *glow = !*grad ? nullptr
                   : static_cast<std::int64_t *>(zeroedGlow ? MP_kirlianAllocZeroed(glowBytes) : MP_kirlianAlloc(glowBytes));
    if (!*glow) {
        MP_frameFree(A);
        return -1;
    }
    MP_calcPrepareGeometry(width, height, 9, params);
    MP_frameBegin(width, height, source, 9, -1);
    MP_frameBlock.layerMode = MP_frameLayerMode(params, 8);
    MP_frameBlock.opacity = MP_frameOpacity(params, 8);
    KirlianValues v;
    v.lumPlane = lum;
    v.gradPicture = *grad;
    v.glowBuffer = *glow;
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    int rc = MP_kirlianLumPass(tp, A);
    MP_kirlianWeights(sc.R);
    if (rc == 0)
        clock.line("create tables"), rc = MP_kirlianGradientPass(tp, A, sc.R);
    MP_frameFree(A);
    if (rc != 0)
        return rc;
    clock.line("create gradient data");
    return 0;
}

// The pixels of the row and column passes softened so far, added as each
// band ends (MP_smokeSoftenPixelsForTest).
std::atomic<std::int64_t> g_softenPixels{0};

// The smoke's density softened in place: P box passes of radius K / P
// (each cut to W - 1) over a W x H float plane, rows then columns, edges
// repeated, with `temp` (W x H floats) between. The same row and column
// sums as the blur of one thread, MP_BlurFloatBufferKernelSize; the rows
// and the columns of a pass go to the pool's threads in bands, each band
// looking at the cancel request first (a pass over a large picture is a
// tenth of a second and more on one thread). MP_ERR_CANCELLED when a
// request stopped it, the plane then part-softened.
int softenDensity(int K, int P, int W, int H, float *plane, float *temp)
{
    const int r = P > 0 ? K / P : 0;
    if (r <= 0)
        return 0;
    const int rc = MP_imin(r, W - 1);
    // At least 16 bands, so that one thread too looks every sixteenth.
    const int bands = MP_imax(MP_frameBands(), 16);
    const std::size_t SW = std::size_t(W);
    for (int pass = 0; pass < P; ++pass) {
        MP_ForEveryBand(0, H, MP_imin(bands, MP_imax(H, 1)), [&](int y0, int y1, int) {
            if (MP_frameCancelled())
                return;
            for (int y = y0; y < y1; ++y)
                mp_boxblur::horRowFloat<1, true>(plane + std::size_t(y) * SW, temp + std::size_t(y) * SW, W, rc);
            g_softenPixels.fetch_add(std::int64_t(y1 - y0) * W, std::memory_order_relaxed);
        });
        if (MP_frameCancelled())
            return MP_ERR_CANCELLED;
        // Columns in bands of whole cache lines (16 floats).
        const int groups = (W + 15) / 16;
        MP_ForEveryBand(0, groups, MP_imin(bands, groups), [&](int g0, int g1, int) {
            if (MP_frameCancelled())
                return;
            const int x0 = 16 * g0, x1 = MP_imin(W, 16 * g1);
            std::unique_ptr<float[]> acc(new float[std::size_t(x1 - x0)]);
            mp_boxblur::vertBandFloat<1, true>(temp, plane, W, H, rc, x0, x1, acc.get());
            g_softenPixels.fetch_add(std::int64_t(x1 - x0) * H, std::memory_order_relaxed);
        });
        if (MP_frameCancelled())
            return MP_ERR_CANCELLED;
    }
    return 0;
}

// Below the full size the density is softened as the full size's is, made
// small: P box passes of a radius that need not be whole (`radius`, the
// full size's made smaller at the same variance, MP_kirlianFineRadius),
// each taking the 2n + 1 values about a pixel and the two beyond them with
// the radius's fraction, edges repeated, over a W x H float plane, rows
// then columns, in bands that look at the cancel request first. A whole
// pass of the full size's radius counted in the render's pixels spread a
// card's density over many times the full size's reach. MP_ERR_CANCELLED
// when a request stopped it, -1 without memory.
void fineDensityLine(float *line, std::size_t step, int n, int whole, double edge, int passes, double *pad)
{
    const int r = whole + 1;
    const double norm = 1.0 / (2.0 * double(whole) + 1.0 + 2.0 * edge);
    for (int pass = 0; pass < passes; ++pass) {
        // pad[k] is the sum of the first k values of the line extended by
        // r on either side; value i's window spans extended values
        // i + 1 .. i + 2r - 1, its fractional taps i and i + 2r.
        double sum = 0.0;
        pad[0] = 0.0;
        for (int k = 0; k < n + 2 * r; ++k) {
            sum += double(line[std::size_t(MP_iclamp(k - r, 0, n - 1)) * step]);
            pad[std::size_t(k) + 1u] = sum;
        }
        for (int i = 0; i < n; ++i) {
            const std::size_t k = std::size_t(i), e = k + 2u * std::size_t(r);
            const double inner = pad[e] - pad[k + 1u];
            const double outer = (pad[k + 1u] - pad[k]) + (pad[e + 1u] - pad[e]);
            line[k * step] = float((inner + edge * outer) * norm);
        }
    }
}

int softenDensityFine(float radius, int P, int W, int H, float *plane)
{
    if (!(radius > 0.0f) || P <= 0 || W < 1 || H < 1)
        return 0;
    const int whole = int(MP_min(radius, 1000.0f));
    const double edge = MP_min(double(radius) - double(whole), 0.999999);
    const std::size_t padLength = std::size_t(MP_imax(W, H)) + 2u * std::size_t(whole) + 3u;
    const int bands = MP_imax(MP_frameBands(), 16);
    std::atomic<bool> failed{false};
    const auto lines = [&](int count, std::size_t step, std::size_t next, int n) {
        MP_ForEveryBand(0, count, MP_imin(bands, count), [&](int a, int b, int) {
            std::unique_ptr<double[]> pad(new (std::nothrow) double[padLength]);
            if (!pad) {
                failed.store(true);
                return;
            }
            for (int i = a; i < b; ++i) {
                if (MP_frameCancelled())
                    return;
                fineDensityLine(plane + std::size_t(i) * next, step, n, whole, edge, P, pad.get());
            }
        });
    };
    lines(H, 1, std::size_t(W), W);
    if (!failed.load() && !MP_frameCancelled())
        lines(W, std::size_t(W), 1, H);
    if (failed.load())
        return -1;
    return MP_frameCancelled() ? MP_ERR_CANCELLED : 0;
}

// The glow as floats times `factor` into `plane` (cells per pixel `per`);
// false when a cancel request stopped it.
bool glowToFloat(TaskFuncParams tp, float *plane, float factor, int per)
{
    KirlianValues v = MP_frameValues<KirlianValues>();
    v.glowPlane = plane;
    v.glowFactor = factor;
    MP_frameSetValues(v);
    tp.x_start = per;
    return MP_frameRunRows(glowToFloatRows, tp, 65536, MP_frameBands());
}

} // namespace

void MP_Task_calcPixelSmokeStreaks(TaskFuncParams tp)
{
    if (!MP_frameCancelled())
        smokeParticleRows(tp);
}
void MP_Task_calcPixelKirlianMergeDarkenReduced(TaskFuncParams tp) { smokeMergeRows(tp); }
void MP_Task_calcPixelFireStreaks(TaskFuncParams tp)
{
    if (!MP_frameCancelled())
        flameTask(tp);
}
void MP_Task_calcPixelKirlianMergeAlpha(TaskFuncParams tp) { alphaMergeRows<true>(tp); }
void MP_Task_calcPixelKirlianMergeAlphaReduced(TaskFuncParams tp) { alphaMergeRows<false>(tp); }

namespace {
std::atomic<int> g_auraSizeForTest{-1};
} // namespace

void MP_kirlianFireAuraSizeForTest(int size) { g_auraSizeForTest.store(size); }

std::int64_t MP_smokeSoftenPixelsForTest() { return g_softenPixels.load(std::memory_order_relaxed); }
std::int64_t MP_fireGradientPixelsForTest() { return g_gradientPrepPixels.load(std::memory_order_relaxed); }

void MP_kirlianSmokeDrawsForTest(int width, int height, float wirbel, float variation, int draws[6])
{
    smokeFrequencies(width, height, wirbel, variation, draws);
}

MP_EFFECT_ENTRY(Smoke)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float Gl = MP_frameSlider(params, 0), Di = MP_frameSlider(params, 2), Wi = MP_frameSlider(params, 3);
    const float Ko = MP_frameSlider(params, 4), Wb = MP_frameSlider(params, 5), Va = MP_frameSlider(params, 6);
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    const KirlianScale sc = MP_kirlianScale(rs, params->unit_kernel_multiplier);
    const std::size_t npix = MP_framePixels(width, height);
    KirlianClock clock;
    unsigned short *B = nullptr;
    std::int64_t *G = nullptr;
    float *table = nullptr;
    int rc = riseBegin(width, height, source, params, sc, clock, npix * 8u, &B, &G);
    auto done = [&](int r) {
        MP_frameFree(B);
        MP_frameFree(G);
        MP_frameFree(table);
        return r;
    };
    if (rc != 0)
        return done(rc);
    // Below the full size the gradients are smoothed by the full size's
    // passes made small and scaled to the full size's, as Kirlian's are
    // (the glow figures of this scale are not read).
    const KirlianGlowScale gs = MP_kirlianGlowScale(sc, Gl, 0.0f, 1.0f);
    rc = MP_kirlianSmoothGradientAt(B, width, height, gs);
    if (rc == 0)
        rc = MP_kirlianGradientAtScale(MP_frameTask(params), B, width, height, params, sc, gs);
    if (rc != 0)
        return done(rc);
    clock.line("smooth gradient data");

    SmokeFrequencies fr = smokeFrequencies(width, height, Wb, Va, nullptr);
    const std::size_t rows = std::size_t(width) + std::size_t(height);
    table = static_cast<float *>(MP_kirlianAlloc(rows * 6u * sizeof(float)));
    if (!table)
        return done(-1);
    // A particle makes the full size's steps at every render size, each
    // sc.psf times as many render pixels: its pull and swirl, its first
    // speeds and its fall are the full size's times that scale, and it
    // moves across the picture, deposits and fades as the full size's
    // does. (Counted in render pixels, a card's particle swept ten and
    // more full-size pixels a step.)
    const float sp = sc.psf;
    g_field = {table, 0.2f * (Ko + 0.1f) * sp, (0.1f + Wb) * sp, sp, sc.psf >= 1.0f ? width : rs.fullWidth,
               sc.psf >= 1.0f ? height : rs.fullHeight};
    TaskFuncParams tp = MP_frameTask(params);
    tp.band_data2 = fr.f;
    if (!MP_frameRunRows(waveRows, tp, int(rows), MP_frameBands()))
        return done(MP_ERR_CANCELLED);
    KirlianValues v = MP_frameValues<KirlianValues>();
    // The whole field, four floats a pixel, transposed. The scratch then
    // holds more than the density takes after the particles, so that it
    // does not grow (fresh memory) between.
    auto *V = static_cast<float *>(MP_kirlianScratch(npix * 16u));
    if (!V)
        return done(-1);
    v.vectorField = V;
    MP_frameSetValues(v);
    // The plain rule reads the gradient picture column by column; the
    // fast path 16 columns at a time.
    if (!MP_frameRunRows(MP_kirlianReferenceWalk() ? vectorFieldRows : fieldColumnRows, tp, width, MP_frameBands()))
        return done(MP_ERR_CANCELLED);
    clock.line("create alldata vector field");
    // The particles read the picture with swapped coordinates: nothing is
    // transposed, the source stays as the caller gave it.
    clock.line("Rotate Buffer");

    rc = MP_kirlianClearGlow(G, width, std::size_t(height));
    if (rc != 0)
        return done(rc);
    v.glowStart = ((Di * 1.2f) * (Di * 1.2f)) * 2.0f * 0.006f + 0.001f;
    v.glowDecay = 0.01f * 0.70710677f + 0.989f;
    v.streakDirection = 1.5f * (2.0f * Wi - 1.0f);
    for (int c = 0; c < 3; ++c)
        v.hueColour[c] = MP_frameSlider(params, 7, 2 + c);
    v.maxLen = MP_kirlianMaxLen(v.glowStart, v.glowDecay, g_field.fullWidth);
    MP_frameSetValues(v);
    rc = MP_kirlianReferenceWalk()
             ? MP_kirlianRunRounds(MP_Task_calcPixelSmokeStreaks, tp, width, 8 * MP_imax(1, MP_idealThreadCount))
             : smokeRegionPass(tp);
    if (rc != 0)
        return done(rc);
    v.vectorField = nullptr; // its memory takes the density as floats next
    MP_frameSetValues(v);
    MP_frameFree(table);
    table = nullptr;
    clock.line("calc streaks");
    clock.line("rotate Back");

    // Density as floats in the scratch memory the particles' field was
    // read from, then softened with the memory after it as the blur's
    // temporary (touched already: no fresh pages to fault in).
    auto *Gf = static_cast<float *>(MP_kirlianScratch(npix * 8u));
    if (!Gf)
        return done(-1);
    if (!glowToFloat(tp, Gf, 1.0f, 1))
        return done(MP_ERR_CANCELLED);
    const int S = int(25.0f * Gl);
    if (sc.psf < 1.0f)
        rc = softenDensityFine(MP_kirlianFineRadius((2 * S + 6) / 3, sc.psf), 3, height, width, Gf);
    else
        rc = MP_kirlianReferenceWalk() ? MP_BlurFloatBufferKernelSize(2 * S + 6, 3, height, width, Gf, Gf, 4, 4)
                                       : softenDensity(2 * S + 6, 3, height, width, Gf, Gf + npix);
    if (rc != 0)
        return done(rc == MP_ERR_CANCELLED ? rc : -1);
    // The merge goes along the picture's rows: the density into their
    // order, in the memory after it, so that the merge reads it a cache
    // line at a time.
    tp.band_data2 = Gf + npix;
    if (!MP_frameRunRows(densityRowOrderRows, tp, width, MP_frameBands()))
        return done(MP_ERR_CANCELLED);
    v = MP_frameValues<KirlianValues>();
    v.glowPlane = Gf + npix;
    MP_frameSetValues(v);
    clock.line("soften");

    // The gradient picture, no longer read, takes the merge's result.
    rc = MP_kirlianRunMerge(MP_Task_calcPixelKirlianMergeDarkenReduced, tp, height, B, destination);
    if (rc == 0)
        clock.line("merge");
    return done(rc);
}

namespace {

// Fire's flames and aura at every render size (the glow's start and fading
// as MP_kirlianGlowScale gives them). Below the full size the gradients
// are smoothed by the whole-pixel passes of radius 25 x flames x psf, as
// they are read unscaled and the glow is not spread: the fine passes, the
// scaled gradients and the spread deposits that Kirlian's streaks take
// brought fire's cards of three of four photographs nearer the saved
// result, but put the preview of a room interior 10.2 levels from it
// where these rules keep 5.8. The bend of a flame per deposit (the
// cohesion) is 1 / psf times the full size's, as a flame makes psf times
// as many deposits, and the aura keeps its size relative to the picture.
// At the full size each is the value it always had.
struct FireScale {
    KirlianGlowScale glow;
    float cohesion; // bend of a flame per deposit
    int aura;       // size of the aura's blur
};

FireScale fireScale(const KirlianScale &sc, int width, int height, float Fl, float La, float Hi, float Ko)
{
    FireScale f;
    f.glow = MP_kirlianGlowScale(sc, Fl, Hi, La);
    if (sc.psf >= 1.0f) {
        f.cohesion = 0.1f * (Ko + 0.1f);
        f.aura = int(0.2f * float(width + height) * sc.sqrtPsf);
        return f;
    }
    f.glow.smoothing = int(25.0f * Fl * sc.psf);
    f.glow.fineSmoothing = 0.0f;
    f.cohesion = 0.1f * (Ko + 0.1f) / sc.psf;
    f.aura = int(0.2f * float(width + height));
    return f;
}

} // namespace

MP_EFFECT_ENTRY(Fire)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float Fl = MP_frameSlider(params, 0), La = MP_frameSlider(params, 1), Hi = MP_frameSlider(params, 2);
    const float Au = MP_frameSlider(params, 3), Wi = MP_frameSlider(params, 4), Ko = MP_frameSlider(params, 5);
    const KirlianScale sc = MP_kirlianScale(params, width, height);
    const FireScale fs = fireScale(sc, width, height, Fl, La, Hi, Ko);
    const std::size_t npix = MP_framePixels(width, height);
    KirlianClock clock;
    unsigned short *B = nullptr, *O = nullptr;
    std::int64_t *G = nullptr;
    // The glow comes zeroed from fresh pages: clearing it again was half a
    // gigabyte written on a large picture.
    int rc = riseBegin(width, height, source, params, sc, clock, npix * 24u, &B, &G, true);
    auto done = [&](int r) {
        MP_frameFree(B);
        MP_frameFree(G);
        MP_frameFree(O);
        return r;
    };
    if (rc != 0)
        return done(rc);
    rc = MP_kirlianSmoothGradient(B, width, height, fs.glow.smoothing);
    if (rc != 0)
        return done(rc);
    clock.line("smooth gradient data");
    // The flames do not read a random field; none is drawn.
    const float k = fs.cohesion;
    clock.line("create random vector field");

    TaskFuncParams tp = MP_frameTask(params);
    KirlianValues v = MP_frameValues<KirlianValues>();
    v.cohesion = k;
    MP_frameSetValues(v);
    if (MP_kirlianFixed(width, height) &&
        !MP_frameRunRows(fireScaleRows, tp, height, MP_frameBands()))
        return done(MP_ERR_CANCELLED);
    // The flames climb the picture's columns: they read gx and gy from a
    // transposed copy in the scratch memory (free again until the glow
    // becomes floats), so that a climb walks along memory.
    if (!MP_kirlianReferenceWalk()) {
        v.gradColumns = static_cast<unsigned short *>(MP_kirlianScratch(npix * 4u));
        if (!v.gradColumns)
            return done(-1);
        MP_frameSetValues(v);
        if (!MP_frameRunRows(gradColumnRows, tp, width, MP_frameBands()))
            return done(MP_ERR_CANCELLED);
    }
    clock.line("Rotate Buffer");

    if (MP_frameCancelled())
        return done(MP_ERR_CANCELLED);
    v.glowStart = fs.glow.glowStart;
    v.glowDecay = fs.glow.glowDecay;
    v.streakDirection = 1.5f * (2.0f * Wi - 1.0f);
    const float hr = MP_frameSlider(params, 7, 2), hg = MP_frameSlider(params, 7, 3), hb = MP_frameSlider(params, 7, 4);
    const float hn = std::sqrt(MP_max(hr * hr + hg * hg + hb * hb, 0.001f));
    v.hueColour[0] = hr / hn, v.hueColour[1] = hg / hn, v.hueColour[2] = hb / hn;
    v.maxLen = MP_kirlianMaxLen(v.glowStart, v.glowDecay, width);
    MP_frameSetValues(v);
    if (MP_kirlianReferenceWalk())
        rc = MP_kirlianRunRounds(MP_Task_calcPixelFireStreaks, tp, width, 8 * MP_imax(1, MP_idealThreadCount));
    else
        rc = MP_kirlianFixed(width, height) ? fireRegionPass<true>(tp) : fireRegionPass<false>(tp);
    if (rc != 0)
        return done(rc);
    v.gradColumns = nullptr; // its memory takes the glow as floats next
    MP_frameSetValues(v);
    clock.line("calc streaks");
    clock.line("rotate Back");

    double mean = 0.0;
    const float m = MP_kirlianGlowMax(tp, G, npix * 3u, &mean);
    const float f = MP_kirlianGlowFactor(kFireGlowTag, 10.0f, Hi, sc.psf, m, mean, width, height);
    auto *Gf = static_cast<float *>(MP_kirlianScratch(npix * 12u));
    if (!Gf)
        return done(-1);
    // The glow's largest value is read in pieces that look at cancel too,
    // so that a request during it is answered here.
    if (!glowToFloat(tp, Gf, f, 3))
        return done(MP_ERR_CANCELLED);
    clock.lineWithFactor("normalize glow", f);

    const int forced = g_auraSizeForTest.load();
    const int A2 = forced >= 0 ? forced : fs.aura;
    v = MP_frameValues<KirlianValues>();
    v.glowFactor = 1.0f - 0.5f * Au;
    MP_frameSetValues(v);
    MP_frameBlock.input = source;
    // The gradient picture, no longer read, takes the merges' results on
    // their way to the destination.
    if (A2 <= 0) {
        rc = MP_kirlianRunMergeRows(MP_Task_calcPixelKirlianMergeAlpha, tp, height, B, destination, kFireMergeRows);
        if (rc == 0)
            clock.line("merge base");
        return done(rc);
    }
    // The base merge goes into a picture of its own, so that a cancel or a
    // failed soften leaves the destination as it was.
    O = static_cast<unsigned short *>(MP_kirlianAlloc(npix * 6u));
    if (!O)
        return done(-1);
    rc = MP_kirlianRunMergeRows(MP_Task_calcPixelKirlianMergeAlphaReduced, tp, height, O, nullptr, kFireMergeRows);
    if (rc != 0)
        return done(rc);
    clock.line("merge base");
    // The five passes of radius A2 / 5, one blur call each: a call looks at
    // the cancel request when it starts and then runs to its end, and all
    // five were more than a second on a large picture. A call of five
    // passes keeps the floats between its passes as separate calls do: the
    // same bits.
    for (int pass = 0; pass < 5 && rc == 0; ++pass)
        rc = MP_MT_BlurFloat3BufferKernelSize(A2 / 5, 1, height, width, Gf, Gf, 12, 12);
    if (rc != 0)
        return done(rc == MP_ERR_CANCELLED ? rc : -1);
    clock.line("soften");
    v.glowFactor = 2.0f * Au;
    MP_frameSetValues(v);
    MP_frameBlock.input = O;
    rc = MP_kirlianRunMergeRows(MP_Task_calcPixelKirlianMergeAlpha, tp, height, B, destination, kFireMergeRows);
    if (rc == 0)
        clock.line("merge");
    return done(rc);
}
