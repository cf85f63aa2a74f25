// "Lichtschein" and "Linsenreflexion" add the light of a source placed on
// the picture. Both draw with one element renderer: an element is a
// superellipse patch of light with a radial profile, optional rays and an
// RGB weight, centred on the axis from the light source through the
// picture centre. The glow draws two elements at the light source, the
// flare twenty from a fixed table (glow, ghosts, rings and halos). Every
// pixel adds the light of the elements that reach it onto its source
// pixel; sizes follow the picture being processed, not the preview scale.
#include "core/operators/nature/MP_natureops.h"

#include "core/operators/frame/MP_frameentry.h"
#include "core/operators/nature/MP_nature_internal.h"
#include "core/pixels/MP_polytrig.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace {

struct LensElement {
    float t;    // offset along the axis: 0 light source, 1 picture centre
    int kind;   // profile 1..5
    float f;    // radius factor
    float w[3]; // RGB weights
    float q;    // ray share
};

constexpr LensElement kGlowElements[2] = {
    {0.0f, 2, 2.0f, {1.0f, 1.0f, 1.0f}, 1.0f},
    {0.0f, 5, 2.0f, {1.0f, 1.0f, 1.0f}, 0.0f},
};

constexpr LensElement kFlareElements[20] = {
    {-0.72f, 3, 0.11f, {0.12f, 0.12f, 0.26f}, 0.5f}, {-0.55f, 2, 0.04f, {0.12f, 0.28f, 0.16f}, 0.2f},
    {-0.3f, 1, 0.15f, {0.16f, 0.15f, 0.1f}, 0.2f},   {0.0f, 2, 2.0f, {0.8f, 0.8f, 0.8f}, 1.0f},
    {0.0f, 5, 2.0f, {0.8f, 0.8f, 0.8f}, 0.0f},       {0.0f, 4, 0.43f, {0.08f, 0.04f, 0.04f}, 0.3f},
    {0.55f, 3, 0.1f, {0.1f, 0.1f, 0.26f}, 0.5f},     {0.6f, 3, 0.2f, {0.12f, 0.12f, 0.26f}, 0.5f},
    {0.65f, 3, 0.13f, {0.15f, 0.2f, 0.25f}, 0.5f},   {0.9f, 3, 0.11f, {0.18f, 0.17f, 0.12f}, 0.5f},
    {1.05f, 2, 0.01f, {0.1f, 0.3f, 0.1f}, 0.2f},     {1.2f, 2, 0.02f, {0.1f, 0.2f, 0.1f}, 0.2f},
    {1.38f, 3, 0.12f, {0.18f, 0.17f, 0.12f}, 0.5f},  {1.53f, 3, 0.17f, {0.18f, 0.17f, 0.12f}, 0.5f},
    {1.58f, 3, 0.08f, {0.18f, 0.17f, 0.12f}, 0.5f},  {1.82f, 3, 0.09f, {0.08f, 0.14f, 0.06f}, 0.5f},
    {1.85f, 2, 0.04f, {0.06f, 0.08f, 0.16f}, 0.2f},  {2.3f, 3, 0.28f, {0.19f, 0.17f, 0.04f}, 0.5f},
    {2.7f, 4, 0.5f, {0.1f, 0.1f, 0.1f}, 0.3f},       {3.3f, 4, 0.9f, {0.09f, 0.05f, 0.03f}, 0.3f},
};

struct LensValues {
    float gain = 0.0f, size = 0.0f, p = 2.0f, rays = 3.0f, strength = 0.0f;
    float x = 0.5f, y = 0.5f;
    float n[3] = {};
    bool flare = false;
    unsigned short *output = nullptr;
    const struct LensFast *fast = nullptr; // the faster rows' shared tables
};

// One element of a run: its centre, radius, rad^p, 1 / rad^p, the inner
// rad^p of a ring and its channel weights.
struct LensPlaced {
    float cx, cy, rad, radP, invRadP, innerP;
    float w[3];
    float q;
    int kind;
    bool ring;
};

// |v|^p, as v x v when p is 2.
inline float lensPow(float v, float p) { return p == 2.0f ? v * v : std::pow(std::fabs(v), p); }

int lensPlace(const LensValues &v, int width, int height, LensPlaced *out)
{
    const LensElement *table = v.flare ? kFlareElements : kGlowElements;
    const int count = v.flare ? 20 : 2;
    const float lx = v.x * float(width), ly = v.y * float(height);
    const float ax = 0.5f * float(width) - lx, ay = 0.5f * float(height) - ly;
    const float halfMin = 0.5f * float(width < height ? width : height), sizeFactor = 2.0f * v.size;
    for (int e = 0; e < count; ++e) {
        const LensElement &el = table[e];
        LensPlaced &o = out[e];
        o.cx = lx + el.t * ax;
        o.cy = ly + el.t * ay;
        o.rad = halfMin * el.f * sizeFactor;
        o.radP = lensPow(o.rad, v.p);
        o.invRadP = o.radP == 0.0f ? 1.0f : 1.0f / o.radP;
        o.ring = v.flare && el.kind == 4;
        o.innerP = lensPow(0.85f * o.rad, v.p);
        for (int c = 0; c < 3; ++c)
            o.w[c] = v.gain * v.n[c] * el.w[c];
        o.q = el.q;
        o.kind = el.kind;
    }
    return count;
}

// The profile H of an element at G; false when a ring skips the pixel.
inline bool lensProfile(int kind, float G, float *H)
{
    switch (kind) {
    case 1: {
        const float I = 1.0f - G;
        *H = I < 0.9f ? I / 0.9f : 1.0f - 10.0f * (I - 0.9f);
        return true;
    }
    case 2:
        *H = G * G;
        return true;
    case 3: {
        const float x = 1.0f - std::pow(G, 0.75f);
        *H = x < 0.9f ? x / 0.9f : 1.0f - 10.0f * (x - 0.9f);
        return true;
    }
    case 4: {
        const float I = 1.0f - G;
        if (I < 0.9f)
            return false;
        *H = I < 0.95f ? 20.0f * (I - 0.9f) : 1.0f - 20.0f * (I - 0.95f);
        return true;
    }
    default:
        *H = G * G * G * G;
        return true;
    }
}

// Drawing rows: the source plus the light of every element that reaches
// the pixel, in table order, cut to 0..65535. Elements whose rows or
// columns cannot reach a pixel are passed over.
// One row of lensRows.
void lensRowPlain(const LensValues &v, const LensPlaced *el, int count, int i)
{
    const TaskParamsV &b = MP_frameBlock;
    const int w = b.width;
    int active[20];
    float dyP[20];
    int x0[20], x1[20];
    int n = 0;
    for (int e = 0; e < count; ++e) {
        const float dy = el[e].cy - float(i);
        if (!(std::fabs(dy) <= el[e].rad))
            continue;
        dyP[n] = lensPow(dy, v.p);
        const float lo = std::ceil(el[e].cx - el[e].rad), hi = std::floor(el[e].cx + el[e].rad);
        // One column more on either side: the pixel test itself decides.
        x0[n] = lo > 1.0f ? (lo < float(w) ? int(lo) - 1 : w) : 0;
        x1[n] = hi < float(w - 2) ? (hi >= 0.0f ? int(hi) + 1 : -1) : w - 1;
        active[n++] = e;
    }
    const std::size_t row = std::size_t(i) * std::size_t(w) * 3;
    for (int j = 0; j < w; ++j) {
        const unsigned short *s = b.source + row + 3 * std::size_t(j);
        float r = float(s[0]) * MP_FRAME_C, g = float(s[1]) * MP_FRAME_C, bl = float(s[2]) * MP_FRAME_C;
        for (int k = 0; k < n; ++k) {
            if (j < x0[k] || j > x1[k])
                continue;
            const LensPlaced &e = el[active[k]];
            const float dx = e.cx - float(j), dy = e.cy - float(i);
            const float d = lensPow(dx, v.p) + dyP[k];
            if (!(d < e.radP) || (e.ring && !(d > e.innerP)))
                continue;
            const float fall = 1.0f - std::sqrt(d * e.invRadP);
            // Without a ray share, or at "Stärke" 0 (ray 0.5), the angle
            // cannot change G: the sine is not taken. The polynomial angle
            // functions give the faster rows' bits on every vector path.
            float ray = 0.5f;
            if (e.q != 0.0f && v.strength != 0.0f)
                ray = v.strength * MP_polySin(MP_polyAtan2(dy, dx) * v.rays) * 0.5f + 0.5f;
            const float G = (ray * e.q + (1.0f - e.q)) * fall;
            float H;
            if (!lensProfile(e.kind, G, &H))
                continue;
            r += e.w[0] * H;
            g += e.w[1] * H;
            bl += e.w[2] * H;
        }
        unsigned short *o = v.output + row + 3 * std::size_t(j);
        o[0] = MP_frameF2S(r);
        o[1] = MP_frameF2S(g);
        o[2] = MP_frameF2S(bl);
    }
}

// Drawing rows: the source plus the light of every element that reaches
// the pixel, in table order, cut to 0..65535. Elements whose rows or
// columns cannot reach a pixel are passed over.
void lensRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const LensValues v = MP_frameValues<LensValues>();
    LensPlaced el[20];
    const int count = lensPlace(v, b.width, b.height, el);
    for (int i = tp.y_start; i < tp.y_end; ++i)
        lensRowPlain(v, el, count, i);
}

// ---- Faster rows ----------------------------------------------------------
// The same sums as lensRows, worked out element by element along a row
// (each pixel still adds the elements in table order), with the parts that
// repeat taken once:
// - |dx|^p of an element depends only on its column: a table per centre,
//   made once per task;
// - sin(atan2(dy, dx) x rays) depends only on the centre: one row of sines
//   per centre serves every element drawn round it;
// - rows mirrored about a centre row (dy and -dy exactly) take the same
//   |dy|^p and the negated sines, since MP_polyAtan2 and MP_polySin are
//   exactly odd and the products by rays and "Stärke" change only their
//   sign.
// The element loops are built for each vector path with the same
// operations in the same order (no contraction), so the sums are the same
// bits. They take the square root as the builtin: a build with the row
// options does not inline std::sqrt (an out-of-line call per pixel, which
// keeps the loop scalar), and the instruction gives the same correctly
// rounded root.

struct LensRowArgs {
    float dyP, radP, invRadP, innerLimit, q, strength, sign;
    float w[3];
};

template <int KIND, bool RAYS>
MP_NATURE_ROW_OPTIONS MP_SIMD_BODY void lensElementRowBody(float *__restrict r, float *__restrict g,
                                                           float *__restrict bl, const float *__restrict colP,
                                                           const float *__restrict sines, const LensRowArgs *a,
                                                           int j0, int j1)
{
    const float dyP = a->dyP, radP = a->radP, invRadP = a->invRadP, innerLimit = a->innerLimit;
    const float q = a->q, strength = a->strength, sign = a->sign;
    const float w0 = a->w[0], w1 = a->w[1], w2 = a->w[2];
    for (int j = j0; j <= j1; ++j) {
        const float d = colP[j] + dyP;
        bool in = d < radP && d > innerLimit;
        const float fall = 1.0f - __builtin_sqrtf(d * invRadP);
        float ray = 0.5f;
        if constexpr (RAYS)
            ray = strength * (sign * sines[j]) * 0.5f + 0.5f;
        const float G = (ray * q + (1.0f - q)) * fall;
        float H;
        if constexpr (KIND == 1) {
            const float I = 1.0f - G;
            H = I < 0.9f ? I / 0.9f : 1.0f - 10.0f * (I - 0.9f);
        } else if constexpr (KIND == 2) {
            H = G * G;
        } else if constexpr (KIND == 3) {
            const float x = 1.0f - std::pow(G, 0.75f);
            H = x < 0.9f ? x / 0.9f : 1.0f - 10.0f * (x - 0.9f);
        } else if constexpr (KIND == 4) {
            const float I = 1.0f - G;
            in = in && !(I < 0.9f);
            H = I < 0.95f ? 20.0f * (I - 0.9f) : 1.0f - 20.0f * (I - 0.95f);
        } else {
            H = G * G * G * G;
        }
        // Outside, 0 is added: a sum is never -0 (it starts at a source
        // value, +0 or more, and an exact cancellation gives +0), so adding
        // 0 keeps every sum as it is, infinities and NaN included. Every
        // sum is thus read and written whole, where a select of the sum
        // becomes a store under a condition, which is slow.
        r[j] = r[j] + (in ? w0 * H : 0.0f);
        g[j] = g[j] + (in ? w1 * H : 0.0f);
        bl[j] = bl[j] + (in ? w2 * H : 0.0f);
    }
}

// The sines of a centre's row: sin(atan2(dy, cx - j) x rays) into s[j]
// for the columns j0 .. j1, as lensRowPlain takes them.
MP_NATURE_ROW_OPTIONS MP_SIMD_BODY void lensSinesRowBody(float *__restrict s, float dy, float cx, float rays, int j0,
                                                         int j1)
{
    for (int j = j0; j <= j1; ++j)
        s[j] = MP_polySin(MP_polyAtan2(dy, cx - float(j)) * rays);
}
MP_NATURE_ROW_DISPATCH(lensSinesRow, lensSinesRowBody);

using LensElementRow = void (*)(float *, float *, float *, const float *, const float *, const LensRowArgs *, int, int);

template <int KIND, bool RAYS> LensElementRow lensElementRowFor()
{
    return MP_NatureRowBuilds<&lensElementRowBody<KIND, RAYS>>::call;
}

// A glow with rays (profile 2) followed in the table by a plain glow
// (profile 5) of the same centre and size, as both looks start: one
// distance and square root for the two, each pixel adding the first and
// then the second as lensElementRowBody would.
MP_NATURE_ROW_OPTIONS MP_SIMD_BODY void lensGlowPairRowBody(float *__restrict r, float *__restrict g,
                                                            float *__restrict bl, const float *__restrict colP,
                                                            const float *__restrict sines, const LensRowArgs *a,
                                                            const LensRowArgs *a2, int j0, int j1)
{
    const float dyP = a->dyP, radP = a->radP, invRadP = a->invRadP;
    const float q = a->q, strength = a->strength, sign = a->sign, q2 = a2->q;
    const float w0 = a->w[0], w1 = a->w[1], w2 = a->w[2];
    const float v0 = a2->w[0], v1 = a2->w[1], v2 = a2->w[2];
    for (int j = j0; j <= j1; ++j) {
        const float d = colP[j] + dyP;
        const bool in = d < radP;
        const float fall = 1.0f - __builtin_sqrtf(d * invRadP);
        const float ray = strength * (sign * sines[j]) * 0.5f + 0.5f;
        const float G = (ray * q + (1.0f - q)) * fall;
        const float H = G * G;
        const float G2 = (0.5f * q2 + (1.0f - q2)) * fall;
        const float H2 = G2 * G2 * G2 * G2;
        // Outside, 0 is added twice (see lensElementRowBody).
        r[j] = (r[j] + (in ? w0 * H : 0.0f)) + (in ? v0 * H2 : 0.0f);
        g[j] = (g[j] + (in ? w1 * H : 0.0f)) + (in ? v1 * H2 : 0.0f);
        bl[j] = (bl[j] + (in ? w2 * H : 0.0f)) + (in ? v2 * H2 : 0.0f);
    }
}
MP_NATURE_ROW_DISPATCH(lensGlowPairRow, lensGlowPairRowBody);

// lensLoadRow, lensGlowPairRow and lensStoreRow in one loop over the
// pixels j0 .. j1 of a row (s and o at the row's start, other images):
// the same operations on each pixel, without the sums going through the
// row buffers.
MP_NATURE_ROW_OPTIONS MP_SIMD_BODY void lensGlowPairDirectBody(const unsigned short *__restrict s,
                                                               unsigned short *__restrict o,
                                                               const float *__restrict colP,
                                                               const float *__restrict sines, const LensRowArgs *a,
                                                               const LensRowArgs *a2, int j0, int j1)
{
    const float dyP = a->dyP, radP = a->radP, invRadP = a->invRadP;
    const float q = a->q, strength = a->strength, sign = a->sign, q2 = a2->q;
    const float w0 = a->w[0], w1 = a->w[1], w2 = a->w[2];
    const float v0 = a2->w[0], v1 = a2->w[1], v2 = a2->w[2];
    for (int j = j0; j <= j1; ++j) {
        const float d = colP[j] + dyP;
        const bool in = d < radP;
        const float fall = 1.0f - __builtin_sqrtf(d * invRadP);
        const float ray = strength * (sign * sines[j]) * 0.5f + 0.5f;
        const float G = (ray * q + (1.0f - q)) * fall;
        const float H = G * G;
        const float G2 = (0.5f * q2 + (1.0f - q2)) * fall;
        const float H2 = G2 * G2 * G2 * G2;
        const float r = float(s[3 * j]) * MP_FRAME_C, g = float(s[3 * j + 1]) * MP_FRAME_C,
                    bl = float(s[3 * j + 2]) * MP_FRAME_C;
        const float c[3] = {(r + (in ? w0 * H : 0.0f)) + (in ? v0 * H2 : 0.0f),
                            (g + (in ? w1 * H : 0.0f)) + (in ? v1 * H2 : 0.0f),
                            (bl + (in ? w2 * H : 0.0f)) + (in ? v2 * H2 : 0.0f)};
        // Cut as lensStoreRow cuts.
        for (int k = 0; k < 3; ++k) {
            const float v = c[k] > 0.0f ? c[k] : 0.0f;
            o[3 * j + k] = (unsigned short)int((v < 1.0f ? v : 1.0f) * 65535.0f);
        }
    }
}
MP_NATURE_ROW_DISPATCH(lensGlowPairDirect, lensGlowPairDirectBody);

LensElementRow lensElementRow(int kind, bool rays)
{
    switch (kind) {
    case 1: return rays ? lensElementRowFor<1, true>() : lensElementRowFor<1, false>();
    case 2: return rays ? lensElementRowFor<2, true>() : lensElementRowFor<2, false>();
    case 3: return rays ? lensElementRowFor<3, true>() : lensElementRowFor<3, false>();
    case 4: return rays ? lensElementRowFor<4, true>() : lensElementRowFor<4, false>();
    default: return rays ? lensElementRowFor<5, true>() : lensElementRowFor<5, false>();
    }
}

// The source row as floats, channel by channel.
MP_NATURE_ROW_OPTIONS MP_SIMD_BODY void lensLoadRowBody(const unsigned short *__restrict s, float *__restrict r,
                                                        float *__restrict g, float *__restrict bl, int w)
{
    for (int j = 0; j < w; ++j) {
        r[j] = float(s[3 * j]) * MP_FRAME_C;
        g[j] = float(s[3 * j + 1]) * MP_FRAME_C;
        bl[j] = float(s[3 * j + 2]) * MP_FRAME_C;
    }
}
MP_NATURE_ROW_DISPATCH(lensLoadRow, lensLoadRowBody);

// The sums cut to 0..65535 as MP_frameF2S cuts them.
MP_NATURE_ROW_OPTIONS MP_SIMD_BODY void lensStoreRowBody(const float *__restrict r, const float *__restrict g,
                                                         const float *__restrict bl, unsigned short *__restrict o,
                                                         int w)
{
    for (int j = 0; j < w; ++j) {
        // NaN and up to 0 give 0, 1 and more 65535 (1 x 65535 exactly),
        // the others int(v x 65535).
        const float c[3] = {r[j], g[j], bl[j]};
        for (int k = 0; k < 3; ++k) {
            const float v = c[k] > 0.0f ? c[k] : 0.0f;
            o[3 * j + k] = (unsigned short)int((v < 1.0f ? v : 1.0f) * 65535.0f);
        }
    }
}
MP_NATURE_ROW_DISPATCH(lensStoreRow, lensStoreRowBody);

// What the faster rows of one run share: the placed elements with their
// column ranges, the centres with their |dx|^p tables, and the order of
// the rows (pairs mirrored about the light's row first, then the others).
struct LensFast {
    LensPlaced el[20];
    int count = 0;
    int x0[20], x1[20]; // columns an element may reach, as lensRows finds them
    int groupOf[20];
    // Element e and e + 1 go through lensGlowPairRow: a glow with rays and
    // a plain glow of one centre, radius and column range, neither a ring.
    bool pairNext[20];
    struct Group {
        float cx, cy, maxRadP;
        int x0, x1;       // union of the members' columns
        std::size_t at;   // offset of its columns in the tables
        bool mirrored;    // its centre row is the pairs' centre
    } group[20];
    int groups = 0;
    std::size_t tableSize = 0;
    const float *colP = nullptr; // |cx - j|^p of each centre at table offset + j - x0
    // Unit u < pairs: rows pA + u and c2 - pA - u; later units the rows
    // left over, top to bottom.
    int pairs = 0, pA = 0, pB = -1, c2 = 0, middle = 0, height = 0;

    int singleRow(int s) const
    {
        if (s < pA)
            return s;
        s -= pA;
        if (s < middle)
            return pB + 1 + s;
        s -= middle;
        return c2 - pA + 1 + s;
    }
};

// The column range of lensRows for an element.
inline void lensColumns(const LensPlaced &e, int w, int *x0, int *x1)
{
    const float lo = std::ceil(e.cx - e.rad), hi = std::floor(e.cx + e.rad);
    *x0 = lo > 1.0f ? (lo < float(w) ? int(lo) - 1 : w) : 0;
    *x1 = hi < float(w - 2) ? (hi >= 0.0f ? int(hi) + 1 : -1) : w - 1;
}

// Rows of the faster path: units of LensFast's row order.
void lensRowsFast(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const LensValues v = MP_frameValues<LensValues>();
    const LensFast &f = *v.fast;
    const int w = b.width;
    thread_local std::vector<float> acc, sines;
    int sinesRow[20];
    for (int &r : sinesRow)
        r = -1;
    bool ready = true;
    try {
        acc.resize(std::size_t(w) * 3);
        sines.resize(f.tableSize);
    } catch (const std::bad_alloc &) {
        ready = false;
    }
    // The arguments of element e in row i, its sines made (or, in the
    // partner row, taken negated); false when it does not reach the row.
    auto prepare = [&](int e, int i, int partner, LensRowArgs *a, const float **colP, float **sn, bool *rays) {
        const LensPlaced &E = f.el[e];
        const float dy = E.cy - float(i);
        if (!(std::fabs(dy) <= E.rad) || f.x0[e] > f.x1[e])
            return false;
        const int gi = f.groupOf[e];
        const LensFast::Group &G = f.group[gi];
        a->dyP = lensPow(dy, v.p);
        a->radP = E.radP, a->invRadP = E.invRadP;
        a->innerLimit = E.ring ? E.innerP : -std::numeric_limits<float>::infinity();
        a->q = E.q, a->strength = v.strength, a->sign = 1.0f;
        for (int c = 0; c < 3; ++c)
            a->w[c] = E.w[c];
        *colP = f.colP + G.at - std::size_t(G.x0);
        float *s = sines.data() + G.at - std::size_t(G.x0);
        *sn = s;
        *rays = E.q != 0.0f && v.strength != 0.0f;
        if (*rays) {
            if (partner >= 0 && G.mirrored && sinesRow[gi] == partner) {
                a->sign = -1.0f;
            } else if (sinesRow[gi] != i) {
                // The sines from the first to the last column inside the
                // group's widest element with rays, in one loop (the
                // columns between lie inside as well: |cx - j|^p grows
                // away from the centre).
                const float *cp = *colP;
                int j0 = G.x0, j1 = G.x1;
                while (j0 <= j1 && !(cp[j0] + a->dyP < G.maxRadP))
                    ++j0;
                while (j1 >= j0 && !(cp[j1] + a->dyP < G.maxRadP))
                    --j1;
                if (j0 <= j1)
                    lensSinesRow(s, dy, G.cx, v.rays, j0, j1);
                sinesRow[gi] = i;
            }
        }
        return true;
    };
    // The pair's arguments of element e + 1 from those of e.
    auto pairArgs = [&](int e, const LensRowArgs &a) {
        LensRowArgs a2 = a;
        a2.q = f.el[e + 1].q;
        for (int c = 0; c < 3; ++c)
            a2.w[c] = f.el[e + 1].w[c];
        return a2;
    };
    auto drawRow = [&](int i, int partner) {
        float *r = acc.data(), *g = r + w, *bl = g + w;
        const std::size_t row = std::size_t(i) * std::size_t(w) * 3;
        LensRowArgs a;
        const float *colP;
        float *s;
        bool rays;
        // A look of one pair alone (the glow) into another image: the
        // pair's columns straight from the source to the output, the
        // others through the row buffers.
        if (f.count == 2 && f.pairNext[0] && v.output != b.source && prepare(0, i, partner, &a, &colP, &s, &rays) &&
            rays) {
            const LensRowArgs a2 = pairArgs(0, a);
            const int x0 = f.x0[0], x1 = f.x1[0];
            if (x0 > 0) {
                lensLoadRow(b.source + row, r, g, bl, x0);
                lensStoreRow(r, g, bl, v.output + row, x0);
            }
            lensGlowPairDirect(b.source + row, v.output + row, colP, s, &a, &a2, x0, x1);
            if (x1 + 1 < w) {
                const std::size_t at = row + 3 * std::size_t(x1 + 1);
                lensLoadRow(b.source + at, r, g, bl, w - x1 - 1);
                lensStoreRow(r, g, bl, v.output + at, w - x1 - 1);
            }
            return;
        }
        lensLoadRow(b.source + row, r, g, bl, w);
        for (int e = 0; e < f.count; ++e) {
            if (!prepare(e, i, partner, &a, &colP, &s, &rays))
                continue;
            if (e + 1 < f.count && f.pairNext[e] && rays) {
                const LensRowArgs a2 = pairArgs(e, a);
                lensGlowPairRow(r, g, bl, colP, s, &a, &a2, f.x0[e], f.x1[e]);
                ++e;
                continue;
            }
            lensElementRow(f.el[e].kind, rays)(r, g, bl, colP, s, &a, f.x0[e], f.x1[e]);
        }
        lensStoreRow(r, g, bl, v.output + row, w);
    };
    // Without its row buffers a task draws its rows as lensRows does.
    auto draw = [&](int i, int partner) {
        if (ready)
            drawRow(i, partner);
        else
            lensRowPlain(v, f.el, f.count, i);
    };
    for (int u = tp.y_start; u < tp.y_end; ++u) {
        if (u < f.pairs) {
            const int i = f.pA + u;
            draw(i, -1);
            draw(f.c2 - i, i);
        } else {
            draw(f.singleRow(u - f.pairs), -1);
        }
    }
}

// Fills `f` for a run; false when its tables cannot be had.
bool lensFastPrepare(const LensValues &v, int width, int height, LensFast *f, std::vector<float> *table)
{
    f->count = lensPlace(v, width, height, f->el);
    f->height = height;
    f->groups = 0;
    std::size_t at = 0;
    for (int e = 0; e < f->count; ++e) {
        const LensPlaced &E = f->el[e];
        lensColumns(E, width, &f->x0[e], &f->x1[e]);
        int gi = 0;
        while (gi < f->groups && !(f->group[gi].cx == E.cx && f->group[gi].cy == E.cy))
            ++gi;
        LensFast::Group &G = f->group[gi];
        if (gi == f->groups) {
            ++f->groups;
            G.cx = E.cx, G.cy = E.cy;
            G.maxRadP = -std::numeric_limits<float>::infinity();
            G.x0 = width, G.x1 = -1;
            G.mirrored = false;
        }
        f->groupOf[e] = gi;
        if (f->x0[e] <= f->x1[e]) {
            G.x0 = f->x0[e] < G.x0 ? f->x0[e] : G.x0;
            G.x1 = f->x1[e] > G.x1 ? f->x1[e] : G.x1;
        }
        if (E.q != 0.0f && E.radP > G.maxRadP)
            G.maxRadP = E.radP;
    }
    for (int gi = 0; gi < f->groups; ++gi) {
        LensFast::Group &G = f->group[gi];
        if (G.x1 < G.x0)
            G.x0 = 0, G.x1 = -1;
        G.at = at;
        at += std::size_t(G.x1 - G.x0 + 1);
    }
    f->tableSize = at;
    for (int e = 0; e < f->count; ++e) {
        const LensPlaced &E = f->el[e];
        f->pairNext[e] = false;
        if (e + 1 >= f->count)
            continue;
        const LensPlaced &N = f->el[e + 1];
        f->pairNext[e] = E.kind == 2 && !E.ring && E.q != 0.0f && N.kind == 5 && !N.ring && N.q == 0.0f &&
                         f->groupOf[e] == f->groupOf[e + 1] && E.rad == N.rad && E.radP == N.radP &&
                         E.invRadP == N.invRadP && f->x0[e] == f->x0[e + 1] && f->x1[e] == f->x1[e + 1];
    }
    try {
        table->resize(at);
    } catch (const std::bad_alloc &) {
        return false;
    }
    for (int gi = 0; gi < f->groups; ++gi) {
        const LensFast::Group &G = f->group[gi];
        for (int j = G.x0; j <= G.x1; ++j)
            (*table)[G.at + std::size_t(j - G.x0)] = lensPow(G.cx - float(j), v.p);
    }
    f->colP = table->data();
    // Rows i and c2 - i lie at dy and -dy exactly from a centre row at c2 / 2
    // when c2 is a whole number: the light's row.
    f->pairs = 0, f->pA = height, f->pB = height - 1, f->c2 = 0, f->middle = 0;
    const float c2 = 2.0f * (v.y * float(height));
    if (c2 >= 1.0f && c2 <= float(2 * (height - 1)) && c2 == std::floor(c2)) {
        const int c = int(c2);
        const int pA = c - (height - 1) > 0 ? c - (height - 1) : 0, pB = (c - 1) / 2;
        if (pA <= pB) {
            f->c2 = c, f->pA = pA, f->pB = pB, f->pairs = pB - pA + 1;
            f->middle = c - 2 * pB - 1;
            for (int gi = 0; gi < f->groups; ++gi)
                f->group[gi].mirrored = 2.0f * f->group[gi].cy == c2;
        }
    }
    return true;
}

int lensEntry(bool flare, int width, int height, unsigned short *source, unsigned short *destination,
              MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    auto *copy = static_cast<unsigned short *>(MP_frameScratch(std::uint64_t(npix) * 6u));
    if (!copy)
        return -1;
    MP_EntryPass pass;
    const int layer = MP_frameLayerMode(params, 7);
    const float opacity = MP_frameOpacity(params, 7);
    MP_calcPrepareGeometry(width, height, 8, params);
    MP_frameBegin(width, height, source, 8, -1);
    MP_frameBlock.layerMode = layer;
    MP_frameBlock.opacity = opacity;
    const bool layered = MP_entryIsFull(params);

    LensValues v;
    v.flare = flare;
    const float intensity = MP_frameSlider(params, 0);
    v.gain = flare ? 2.0f * intensity : intensity;
    v.size = MP_frameSlider(params, 1);
    v.p = (0.5f + (MP_frameSlider(params, 2) - 0.5f) * 0.8f) * 4.0f;
    if (flare && std::fabs(v.p - 2.0f) < 0.001f)
        v.p = 2.0f;
    const float rays = MP_frameSlider(params, 3);
    v.rays = flare ? float(int((0.01f + rays) * 47.0f) + 3) : 47.0f * rays + 3.0f;
    v.strength = MP_frameSlider(params, 4);
    v.x = MP_frameSlider(params, 5, 0), v.y = MP_frameSlider(params, 5, 1);
    float len = 0.0f;
    for (int c = 0; c < 3; ++c) {
        v.n[c] = MP_frameSlider(params, 6, 2 + c) + 0.001f;
        len += v.n[c] * v.n[c];
    }
    len = std::sqrt(len);
    for (int c = 0; c < 3; ++c)
        v.n[c] /= len;
    const TaskFuncParams tp = MP_frameTask(params);
    // The faster rows, unless the reference is asked for or their tables
    // cannot be had; they run over units of their own row order.
    LensFast fast;
    std::vector<float> fastTable;
    MP_TaskFunction rows = lensRows;
    int units = height;
    if (!MP_natureReference() && lensFastPrepare(v, width, height, &fast, &fastTable)) {
        v.fast = &fast;
        rows = lensRowsFast;
        units = height - fast.pairs;
    }
    if (!layered) {
        // The light drawn into the scratch image, whose chunks look at the
        // cancel request, and copied to the destination when complete:
        // drawn straight into the destination the pass could not stop, and
        // on one thread it was the whole run.
        v.output = pass.out = copy;
        MP_frameSetValues(v);
        const bool ok = MP_frameRunMain(rows, tp, units, 1);
        return MP_entryFinish(&pass, ok, destination, width, height);
    }
    // Layer mode, opacity or selection: the light drawn into the scratch
    // image, then blended over the source into the destination (each pixel
    // reads only the pixels it replaces), so a cancel request before the
    // blend leaves the destination as it was.
    v.output = copy;
    MP_frameSetValues(v);
    if (!MP_frameRunMain(rows, tp, units, 1))
        return MP_entryFinishDirect(&pass, false, width, height);
    MP_frameBlock.input = copy;
    MP_frameBlock.output = destination;
    const bool ran = MP_entryRunDirect(MP_entryLayerRows, tp, height, MP_frameMainTasks(), 0);
    return MP_entryFinishDirect(&pass, ran, width, height);
}

} // namespace

MP_NATURE_ENTRY(LensGlow)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return lensEntry(false, width, height, source, destination, params);
}

MP_NATURE_ENTRY(LensFlare)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return lensEntry(true, width, height, source, destination, params);
}
