// The edge-preserving neighbourhood operators. Each weighs the samples of
// its window by a spatial weight (localexp) times a range weight looked up
// from the luminance difference to a reference (a difference table), and
// turns the weighted sums into its colour. Every per-sample weight is a
// table look-up.
#include "core/operators/smoothing/MP_bilateral.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <emmintrin.h>

namespace {

// Each operator's values come in its value struct (MP_smoothing.h); an
// operator reads them once per band.
const float *diffAt(const float *table, int ref) { return table + 65536 - ref; }

// A footprint whose weights sum to 0 (cannot happen for a pixel inside the
// picture, but a caller's kernel table may be empty) keeps the source pixel.
template <bool FULL> void keepSource(const TaskParamsV &b, std::size_t p, float w, unsigned short *o)
{
    // Pixels are three interleaved samples, so pixel p starts at index 3 * p; the luminance image
    // is indexed by p itself.
    const unsigned short *s = b.source + 3 * p;
    MP_entryStoreUnchanged<FULL>(o, s, MP_frameLoad(s), w);
}

using SumAcc = MP_BilSums;

// ---- ImageSmooth and ColorSmooth: range 1 / (d + 0.05), edge measure d^g --------
template <bool COLOR> struct SmoothOp {
    using Acc = SumAcc;
    // The flags restate facts of the operator's code and have to change with it: hasQ goes with an
    // add() that fills Q, twoPass with a working between() and add2(), block8 with a sums8(), and
    // sums with the shared SumAcc accumulator.
    static constexpr bool twoPass = false, sums = true, hasQ = true, block8 = false;
    // Held by reference, so the block has to outlive the operator.
    const TaskParamsV &b;
    const unsigned short *lum;
    const unsigned short *src;
    MP_float3 ref{};
    SmoothOp(const TaskParamsV &blk, const MP_Params *) : b(blk), lum(blk.lum), src(blk.source)
    {
        if constexpr (COLOR) {
            // Only the COLOR variant reads its values here. The 0.001 offsets keep a black
            // reference colour from being a zero vector when it is normalised; end() adds the same
            // offsets to the summed colour.
            const MP_ColorSmoothValues v = MP_frameValues<MP_ColorSmoothValues>(blk);
            ref = MP_normalize({v.refColour[0] + 0.001f, v.refColour[1] + 0.001f, v.refColour[2] + 0.001f});
        }
    }
    Acc begin(std::size_t p) const
    {
        Acc a;
        a.Lc = lum[p];
        // The pointer is shifted by the centre's luminance, so that add() can index it with the
        // sample's luminance directly. With Lc = 30000, R[30100] is entry 65636 of the table, the
        // one for a difference of +100. For 16-bit values the index stays within 1 to 131071.
        a.R = diffAt(MP_temp4_table, a.Lc);
        a.E = diffAt(MP_temp_table, a.Lc);
        return a;
    }
    void add(Acc &a, std::size_t i, float sw) const
    {
        const int L = lum[i];
        const float w = sw * a.R[L];
        const unsigned short *n = src + 3 * i;
        a.W += w;
        // Q gathers the edge measure under the same weights as the colour, so Q / W in end() is
        // its weighted mean.
        a.Q += w * a.E[L];
        a.S0 += w * float(n[0]);
        a.S1 += w * float(n[1]);
        a.S2 += w * float(n[2]);
    }
    void add2(Acc &, std::size_t, float) const {}
    void between(Acc &) const {}
    template <bool FULL> void end(const Acc &a, std::size_t p, float w, unsigned short *o) const
    {
        // The negated comparison is also true for a NaN sum, which a test for W <= 0 would let
        // through to the divisions below. The other operators' end() methods rely on the same
        // form.
        if (!(a.W > 0.0f))
            return keepSource<FULL>(b, p, w, o);
        const unsigned short *s = src + 3 * p;
        // G is the share of the source that survives because the window holds edges: near 0 in an
        // even area, where the average takes over, and larger where luminances differ strongly
        // from the centre.
        const float G = a.Q / a.W;
        float K;
        if (COLOR) {
            const MP_float3 v = MP_normalize({a.S0 + 0.001f, a.S1 + 0.001f, a.S2 + 0.001f});
            // D sums the channel distances between the normalised reference and the normalised
            // window sum; the sum needs no division by W, since only its direction counts. D = 0
            // looks up 1, while D = 0.3 looks up about 0.9, whose 24th power is about 0.08, so the
            // effect fades quickly away from the reference colour.
            const float D = std::fabs(ref.x - v.x) + std::fabs(ref.y - v.y) + std::fabs(ref.z - v.z);
            K = MP_temp2_table[MP_smoothIndex(1.0f - 0.33333f * D)];
        } else {
            // Without a reference colour the strength comes from the spline table at the centre's
            // luminance.
            K = MP_temp2_table[a.Lc];
        }
        const float inv = 1.0f / a.W;
        const float S[3] = {a.S0, a.S1, a.S2};
        if (!FULL && !COLOR) {
            // This is the general blend below multiplied out, done directly on 16-bit values
            // without loading the colour. With K = 0.5 and G = 0.2, keep is 0.6 and the average
            // gets (1 - 0.2) * 0.5 = 0.4, so the two shares add up to 1. A change to one form has
            // to be made in the other.
            const float keep = 1.0f - K + G * K;
            const float mix = (1.0f - G) * inv * K;
            for (int c = 0; c < 3; ++c)
                o[c] = MP_frameRaw2S(float(s[c]) * keep + S[c] * mix);
            return;
        }
        const MP_float3 c = MP_frameLoad(s);
        const float cv[3] = {c.x, c.y, c.z};
        float r[3];
        for (int k = 0; k < 3; ++k) {
            // MP_FRAME_C brings the 16-bit average to the scale of the loaded colour, so the two
            // can be mixed.
            const float av = S[k] * inv * MP_FRAME_C;
            const float sm = av * (1.0f - G) + cv[k] * G;
            r[k] = cv[k] * (1.0f - K) + sm * K;
        }
        MP_entryStore<FULL>(o, c, {r[0], r[1], r[2]}, w);
    }
};

// ---- The walk shared by ChannelSmooth, ColorContrast and LocalWhitebalance:
// the neighbours' RGB summed with range weights read from a table by their
// luminance difference from the centre's reference.
struct RgbSumsOp {
    using Acc = SumAcc;
    // hasQ is false because add() leaves Q alone; the derived operators inherit these flags
    // together with add().
    static constexpr bool twoPass = false, sums = true, hasQ = false, block8 = false;
    const TaskParamsV &b;
    explicit RgbSumsOp(const TaskParamsV &blk) : b(blk) {}
    // The derived begin() methods choose the reference and the range table, and this sets both so
    // that they fit together. The table has to be a difference table, as diffAt() shifts it to its
    // middle.
    Acc start(int reference, const float *table) const
    {
        Acc a;
        a.Lc = reference;
        a.R = diffAt(table, a.Lc);
        return a;
    }
    void add(Acc &a, std::size_t i, float sw) const
    {
        const float w = sw * a.R[b.lum[i]];
        const unsigned short *n = b.source + 3 * i;
        a.W += w;
        a.S0 += w * float(n[0]);
        a.S1 += w * float(n[1]);
        a.S2 += w * float(n[2]);
    }
    void add2(Acc &, std::size_t, float) const {}
    void between(Acc &) const {}
};

// ---- ChannelSmooth: the bilateral average per channel by its amount -------------
struct ChannelOp : RgbSumsOp {
    const MP_ChannelSmoothValues v;
    ChannelOp(const TaskParamsV &blk, const MP_Params *)
        : RgbSumsOp(blk), v(MP_frameValues<MP_ChannelSmoothValues>(blk))
    {
    }
    Acc begin(std::size_t p) const { return start(b.lum[p], MP_temp4_table); }
    template <bool FULL> void end(const Acc &a, std::size_t p, float w, unsigned short *o) const
    {
        if (!(a.W > 0.0f))
            return keepSource<FULL>(b, p, w, o);
        const unsigned short *s = b.source + 3 * p;
        const float inv = 1.0f / a.W;
        const float S[3] = {a.S0, a.S1, a.S2};
        // The amounts blend per channel: 0 keeps the source and 1 gives the average. A source of
        // 1000 with an average of 2000 and an amount of 0.25 gives 1250.
        const float *m = v.channelAmount;
        if (!FULL) {
            for (int c = 0; c < 3; ++c)
                o[c] = MP_frameRaw2S(float(s[c]) * (1.0f - m[c]) + S[c] * inv * m[c]);
            return;
        }
        const MP_float3 c = MP_frameLoad(s);
        const float cv[3] = {c.x, c.y, c.z};
        float r[3];
        for (int k = 0; k < 3; ++k)
            r[k] = cv[k] * (1.0f - m[k]) + S[k] * inv * MP_FRAME_C * m[k];
        MP_entryStore<FULL>(o, c, {r[0], r[1], r[2]}, w);
    }
};

// ---- ColorContrast: deviation from the local mean colour, relative to Y ---------
struct ContrastOp : RgbSumsOp {
    const float strength;
    const MP_float3 lw;
    ContrastOp(const TaskParamsV &blk, const MP_Params *params)
        : RgbSumsOp(blk), strength(MP_frameValues<MP_ColorContrastValues>(blk).strength), lw(MP_frameLumFloat(params))
    {
    }
    // The centre's reference is its luminance with the record's weights in
    // floats (the neighbours take the luminance image), in both tasks.
    float centreY(std::size_t p) const
    {
        // begin() and end() both go through this method, so the Y used in the blend is the one
        // behind the table index kept in Lc.
        const MP_float3 c = MP_frameLoad(b.source + 3 * p);
        return lw.x * c.x + lw.y * c.y + lw.z * c.z;
    }
    Acc begin(std::size_t p) const { return start(MP_smoothIndex(centreY(p)), MP_temp_table); }
    template <bool FULL> void end(const Acc &a, std::size_t p, float w, unsigned short *o) const
    {
        if (!(a.W > 0.0f))
            return keepSource<FULL>(b, p, w, o);
        const unsigned short *s = b.source + 3 * p;
        const MP_float3 c = MP_frameLoad(s);
        const float Y = centreY(p);
        const int Lc = a.Lc;
        const float t = strength / 7.0f;
        // Division by the weight sum and scaling to the loaded colour's range are folded into one
        // factor.
        const float inv = MP_FRAME_C / a.W;
        const float S[3] = {a.S0, a.S1, a.S2};
        const float cv[3] = {c.x, c.y, c.z};
        float e[3];
        for (int k = 0; k < 3; ++k) {
            const float av = S[k] * inv;
            // The base lies between the pixel's own Y and the local mean of the channel. At
            // strength 0, t is 0 and the deviation table holds zeros, so base stays Y and the
            // result is almost the source: with Y = 0.5 it is the source times 0.5 / 0.501. A
            // negative strength makes t and the table values negative, which turns both effects
            // round.
            float base = t * av + (1.0f - t) * Y;
            const float d = cv[k] - av;
            // The deviation table is indexed by size only, so the sign is handled here: a channel
            // below its local mean lowers the base and one above it raises the base, for a
            // positive strength.
            if (d < 0.0f)
                base -= MP_temp4_table[MP_smoothIndex(-d)];
            else
                base += MP_temp4_table[MP_smoothIndex(d)];
            // The factor base / Y scales the channel, and the 0.001 keeps the division finite for
            // a black pixel. The clamp comes before the mix with N, so an overshoot cannot
            // outweigh the source there.
            e[k] = MP_clamp(base * cv[k] / (Y + 0.001f), 0.0f, 1.0f);
        }
        const float N = MP_temp2_table[Lc];
        if (!FULL) {
            // The 16-bit scale is folded into the mix weights: with N = 0.5 both the source and
            // the result are multiplied by 32767.5, which is the half-and-half mix already in
            // 16-bit units.
            const float M = 65535.0f * N;
            for (int k = 0; k < 3; ++k)
                o[k] = MP_frameRaw2S(cv[k] * (65535.0f - M) + e[k] * M);
            return;
        }
        MP_entryStore<FULL>(o, c, MP_frameToneMix(c, {e[0], e[1], e[2]}, N), w);
    }
};

// ---- LocalWhitebalance: gains against the cast of the local mean ----------------
struct WhiteOp : RgbSumsOp {
    const float strength;
    WhiteOp(const TaskParamsV &blk, const MP_Params *)
        : RgbSumsOp(blk), strength(MP_frameValues<MP_LocalWhitebalanceValues>(blk).strength)
    {
    }
    Acc begin(std::size_t p) const { return start(b.lum[p], MP_temp4_table); }
    template <bool FULL> void end(const Acc &a, std::size_t p, float w, unsigned short *o) const
    {
        if (!(a.W > 0.0f))
            return keepSource<FULL>(b, p, w, o);
        const unsigned short *s = b.source + 3 * p;
        const float S[3] = {a.S0, a.S1, a.S2};
        float f[3];
        // The mean goes back to a 16-bit level to index the table of squares, so f holds the
        // squared mean per channel. The clamp keeps the index inside the table if rounding takes
        // the mean above full scale.
        for (int k = 0; k < 3; ++k)
            f[k] = MP_temp_table[MP_iclamp(int(S[k] * MP_FRAME_C / a.W * 65535.0f), 0, 65535)];
        float N = std::max(f[0], std::max(f[1], f[2]));
        // Scaling by the largest square makes the strongest channel 1. For a black window N is 0,
        // which gives O = 1 and g = 1 below, so the pixel keeps its colour and nothing is divided
        // by zero.
        N = N > 0.0f ? 1.0f / N : 0.0f;
        // O is one more than the mean of the scaled squares. Window means of 0.8, 0.8 and 0.4 have
        // squares 0.64, 0.64 and 0.16, scaled 1, 1 and 0.25, so O is 1.75 and g becomes 0.75, 0.75
        // and 1.5: the weak channel is raised and the strong ones are lowered. A grey window gives
        // g of about 1 in every channel.
        const float O = (f[0] * N + f[1] * N + f[2] * N) * 0.33333f + 1.0f;
        const float u = strength;
        const MP_float3 c = MP_frameLoad(s);
        const float cv[3] = {c.x, c.y, c.z};
        float r[3];
        for (int k = 0; k < 3; ++k) {
            const float g = O - f[k] * N;
            // The squared gain is mixed with 1 by the strength. With u = 0.45 the g of 1.5 above
            // becomes 2.25 * 0.45 + 0.55 = 1.5625.
            r[k] = (g * g * u + (1.0f - u)) * cv[k];
        }
        if (!FULL) {
            for (int k = 0; k < 3; ++k)
                o[k] = MP_frameF2S(r[k]);
            return;
        }
        MP_entryStore<FULL>(o, c, {r[0], r[1], r[2]}, w);
    }
};

// ---- ChromaticAberration: colour difference to like-bright neighbours -----------
struct AberrationOp {
    // The centre's colour travels with the sums, so add() and sums8() can compare samples to it
    // without reading the centre again.
    struct Acc {
        float W = 0.0f, D = 0.0f;
        const float *R = nullptr;
        int C0 = 0, C1 = 0, C2 = 0, Lc = 0;
    };
    static constexpr bool twoPass = false, sums = false, hasQ = false, block8 = true;
    const TaskParamsV &b;
    const float strength;
    AberrationOp(const TaskParamsV &blk, const MP_Params *)
        : b(blk), strength(MP_frameValues<MP_ChromaticAberrationValues>(blk).strength)
    {
    }
    // Eight neighbouring interior pixels over a sample list, the weights and
    // weighted differences four to a vector register; every pixel adds the
    // same products in the same order as add().
    void sums8(Acc *a, const std::int64_t *off, const float *sw, std::size_t n, std::int64_t p0) const
    {
        // The running sums are taken up from a[] and written back at the end, so begin() must have
        // filled the eight accumulators, and a sample list may be worked off in several calls.
        __m128 W0 = _mm_setr_ps(a[0].W, a[1].W, a[2].W, a[3].W), W1 = _mm_setr_ps(a[4].W, a[5].W, a[6].W, a[7].W);
        __m128 D0 = _mm_setr_ps(a[0].D, a[1].D, a[2].D, a[3].D), D1 = _mm_setr_ps(a[4].D, a[5].D, a[6].D, a[7].D);
        const float *R[8];
        alignas(16) std::uint16_t cen[24];
        for (int j = 0; j < 8; ++j) {
            R[j] = a[j].R;
            // The centres are packed in the interleaved layout of the source, channel c of pixel j
            // at 3 * j + c, so that three registers of eight values line up with the sample loads
            // below. The casts lose nothing, as begin() took these values from 16-bit samples.
            cen[3 * j] = std::uint16_t(a[j].C0), cen[3 * j + 1] = std::uint16_t(a[j].C1);
            cen[3 * j + 2] = std::uint16_t(a[j].C2);
        }
        const __m128i c0 = _mm_load_si128(reinterpret_cast<const __m128i *>(cen));
        const __m128i c1 = _mm_load_si128(reinterpret_cast<const __m128i *>(cen + 8));
        const __m128i c2 = _mm_load_si128(reinterpret_cast<const __m128i *>(cen + 16));
        const unsigned short *lum = b.lum, *src = b.source;
        alignas(16) std::uint16_t d[24];
        for (std::size_t s = 0; s < n; ++s) {
            // q is the sample of the first pixel; the other seven use q + 1 to q + 7. The loads
            // take exactly the 24 values of these eight pixels, so all eight have to lie inside
            // the picture. Offsets can be negative, hence the signed arithmetic.
            const std::int64_t q = p0 + off[s];
            const __m128 v = _mm_set1_ps(sw[s]);
            const unsigned short *l = lum + q;
            // The table pointers differ per pixel, being shifted by each centre's own luminance,
            // so the eight weights are looked up one by one and only the arithmetic is done in
            // vectors.
            const __m128 w0 = _mm_mul_ps(v, _mm_setr_ps(R[0][l[0]], R[1][l[1]], R[2][l[2]], R[3][l[3]]));
            const __m128 w1 = _mm_mul_ps(v, _mm_setr_ps(R[4][l[4]], R[5][l[5]], R[6][l[6]], R[7][l[7]]));
            W0 = _mm_add_ps(W0, w0);
            W1 = _mm_add_ps(W1, w1);
            // |centre - sample| per channel: the larger of the two
            // saturating differences of the 16-bit values.
            const __m128i *c = reinterpret_cast<const __m128i *>(src + 3 * q);
            const __m128i u0 = _mm_loadu_si128(c), u1 = _mm_loadu_si128(c + 1), u2 = _mm_loadu_si128(c + 2);
            // One of the two saturating differences is 0, so OR yields the other: centre 100 and
            // sample 130 give 0 and 30, hence 30.
            _mm_store_si128(reinterpret_cast<__m128i *>(d), _mm_or_si128(_mm_subs_epu16(c0, u0), _mm_subs_epu16(u0, c0)));
            _mm_store_si128(reinterpret_cast<__m128i *>(d + 8), _mm_or_si128(_mm_subs_epu16(c1, u1), _mm_subs_epu16(u1, c1)));
            _mm_store_si128(reinterpret_cast<__m128i *>(d + 16), _mm_or_si128(_mm_subs_epu16(c2, u2), _mm_subs_epu16(u2, c2)));
            int t[8];
            for (int j = 0; j < 8; ++j)
                t[j] = int(d[3 * j]) + int(d[3 * j + 1]) + int(d[3 * j + 2]);
            D0 = _mm_add_ps(D0, _mm_mul_ps(w0, _mm_setr_ps(float(t[0]), float(t[1]), float(t[2]), float(t[3]))));
            D1 = _mm_add_ps(D1, _mm_mul_ps(w1, _mm_setr_ps(float(t[4]), float(t[5]), float(t[6]), float(t[7]))));
        }
        alignas(16) float o[4][4];
        _mm_store_ps(o[0], W0), _mm_store_ps(o[1], W1), _mm_store_ps(o[2], D0), _mm_store_ps(o[3], D1);
        for (int j = 0; j < 4; ++j) {
            a[j].W = o[0][j], a[j + 4].W = o[1][j];
            a[j].D = o[2][j], a[j + 4].D = o[3][j];
        }
    }
    Acc begin(std::size_t p) const
    {
        Acc a;
        a.Lc = b.lum[p];
        a.R = diffAt(MP_temp_table, a.Lc);
        const unsigned short *s = b.source + 3 * p;
        a.C0 = s[0], a.C1 = s[1], a.C2 = s[2];
        return a;
    }
    void add(Acc &a, std::size_t i, float sw) const
    {
        const float w = sw * a.R[b.lum[i]];
        const unsigned short *n = b.source + 3 * i;
        // This scalar form has to stay equal in result to sums8(), or pixels would differ
        // depending on which of the two handled them.
        const int d = std::abs(a.C0 - int(n[0])) + std::abs(a.C1 - int(n[1])) + std::abs(a.C2 - int(n[2]));
        a.W += w;
        a.D += w * float(d);
    }
    void add2(Acc &, std::size_t, float) const {}
    void between(Acc &) const {}
    template <bool FULL> void end(const Acc &a, std::size_t p, float w, unsigned short *o) const
    {
        if (!(a.W > 0.0f))
            return keepSource<FULL>(b, p, w, o);
        const unsigned short *s = b.source + 3 * p;
        // The factor maps the largest possible difference sum, 196605, to just under 1, and 0.02
        // is a dead zone: mean differences below about 3932 leave the pixel alone. A mean of 10000
        // gives about 0.0309, which a strength of 20 turns into e = 0.617.
        const float e = MP_clamp((5.085832e-6f * a.D / a.W - 0.02f) * strength, 0.0f, 1.0f);
        if (!FULL) {
            // The pixel moves towards its own luminance by e, so e = 1 leaves pure grey. This
            // happens in 16-bit units here and in the loaded colour's scale below.
            const float grey = float(a.Lc) * e;
            for (int k = 0; k < 3; ++k)
                o[k] = MP_frameRaw2S(float(s[k]) * (1.0f - e) + grey);
            return;
        }
        const MP_float3 c = MP_frameLoad(s);
        const float g = float(a.Lc) * MP_FRAME_C * e;
        MP_entryStore<FULL>(o, c, {c.x * (1.0f - e) + g, c.y * (1.0f - e) + g, c.z * (1.0f - e) + g}, w);
    }
};

// ---- ArtworkEnhance: two walks around the local bilateral mean luminance --------
struct ArtworkOp {
    struct Acc {
        float W = 0.0f, SL = 0.0f, W2 = 0.0f, Q = 0.0f;
        const float *R = nullptr, *R2 = nullptr, *E = nullptr;
        int Lc = 0;
    };
    // This operator makes real use of the second pass: add() over the window, then between(), then
    // add2() over the window, since add2() needs the pointers that between() sets.
    static constexpr bool twoPass = true, sums = false, hasQ = false, block8 = false;
    const TaskParamsV &b;
    ArtworkOp(const TaskParamsV &blk, const MP_Params *) : b(blk) {}
    Acc begin(std::size_t p) const
    {
        Acc a;
        a.Lc = b.lum[p];
        a.R = diffAt(MP_temp4_table, a.Lc);
        return a;
    }
    // The mean is summed as offsets from the centre, so that a neighbourhood
    // of equal luminances gives exactly that luminance (a plain weighted sum
    // can come out a rounding step below it and truncate to the next level).
    void add(Acc &a, std::size_t i, float sw) const
    {
        const int L = b.lum[i];
        const float w = sw * a.R[L];
        a.W += w;
        a.SL += w * float(L - a.Lc);
    }
    void between(Acc &a) const
    {
        // floor() rounds a negative mean offset downwards where a plain cast would round it
        // towards the centre: an offset of -0.5 from 1000 gives 999. An empty first pass uses 0
        // only to have valid pointers for the second.
        const int m = a.W > 0.0f ? MP_iclamp(a.Lc + int(std::floor(a.SL / a.W)), 0, 65535) : 0;
        // The second pass measures from the local mean m and not from the centre, for the range
        // weight as well as for the signed detail value.
        a.R2 = diffAt(MP_temp4_table, m);
        a.E = diffAt(MP_temp_table, m);
    }
    void add2(Acc &a, std::size_t i, float sw) const
    {
        const int L = b.lum[i];
        const float w = sw * a.R2[L];
        a.W2 += w;
        a.Q += w * a.E[L];
    }
    template <bool FULL> void end(const Acc &a, std::size_t p, float w, unsigned short *o) const
    {
        if (!(a.W2 > 0.0f))
            return keepSource<FULL>(b, p, w, o);
        // The table is negative for samples brighter than m and positive for darker ones, so a
        // window weighted towards darker samples brightens the pixel and one weighted towards
        // brighter samples darkens it. Equal shares cancel and leave a gain of 1.
        const float g = a.Q / a.W2 + 1.0f;
        const MP_float3 c = MP_frameLoad(b.source + 3 * p);
        const MP_float3 r{c.x * g, c.y * g, c.z * g};
        if (!FULL)
            return MP_frameStore(o, r);
        MP_entryStore<FULL>(o, c, r, w);
    }
};

// ---- Tables ---------------------------------------------------------------------
void imageSmoothTables(TaskFuncParams tp)
{
    // The exponent has to stay above 0, so that a zero difference gives 0 and not pow(0, 0) = 1;
    // the entry's slider mapping sees to that.
    const float g = MP_frameValues<MP_ImageSmoothValues>().smoothsharp;
    // The constant limits the weight of equal luminances to 20 where the bare reciprocal would be
    // infinite; a full-range difference still weighs about 0.95.
    MP_smoothDiffPiece(MP_temp4_table, tp.y_start, tp.y_end, [](float x) { return 1.0f / (x + 0.05f); });
    MP_smoothDiffPiece(MP_temp_table, tp.y_start, tp.y_end, [g](float x) { return std::pow(x, g); });
    // The 2 is the spline's row and has to match the splineRow that the entry hands to plan().
    MP_smoothSplinePiece(tp.y_start, tp.y_end, MP_temp2_table, tp.params, 2);
}
void channelSmoothTables(TaskFuncParams tp)
{
    MP_smoothDiffPiece(MP_temp4_table, tp.y_start, tp.y_end, [](float x) { return 1.0f / (x + 0.05f); });
}
void colorSmoothTables(TaskFuncParams tp)
{
    const float g = MP_frameValues<MP_ColorSmoothValues>().smoothsharp;
    MP_smoothDiffPiece(MP_temp4_table, tp.y_start, tp.y_end, [](float x) { return 1.0f / (x + 0.05f); });
    MP_smoothDiffPiece(MP_temp_table, tp.y_start, tp.y_end, [g](float x) { return std::pow(x, g); });
    // A plain table, indexed by closeness to the reference colour and not by a luminance
    // difference.
    MP_smoothPlainPiece(MP_temp2_table, tp.y_start, tp.y_end, [](float x) { return std::pow(x, 24.0f); });
}
void contrastTables(TaskFuncParams tp)
{
    const float s = MP_frameValues<MP_ColorContrastValues>().strength;
    // The roles are swapped against the smoothing operators: here MP_temp_table holds the range
    // weights, and MP_temp4_table is a plain table indexed by the size of a deviation. As the
    // operators share these tables with different contents, each needs its own fill before its
    // pixel task.
    MP_smoothDiffPiece(MP_temp_table, tp.y_start, tp.y_end, [](float x) { return 1.0f / (x + 0.0100000007f); });
    // The growing exponent leaves small deviations nearly linear and holds larger ones back: 0.5
    // becomes 0.5 cubed, or 0.125, before the strength.
    MP_smoothPlainPiece(MP_temp4_table, tp.y_start, tp.y_end,
                        [s](float x) { return std::pow(x, 1.0f + 4.0f * x) * s; });
    MP_smoothSplinePiece(tp.y_start, tp.y_end, MP_temp2_table, tp.params, 2);
}
void whiteTables(TaskFuncParams tp)
{
    MP_smoothPlainPiece(MP_temp_table, tp.y_start, tp.y_end, [](float x) { return x * x; });
    // The small constant makes this weight much steeper than the smoothing one: 1000 for equal
    // luminances, but only about 9.9 at a difference of 0.1.
    MP_smoothDiffPiece(MP_temp4_table, tp.y_start, tp.y_end, [](float x) { return 1.0f / (x + 0.001f); });
}
void aberrationTables(TaskFuncParams tp)
{
    MP_smoothDiffPiece(MP_temp_table, tp.y_start, tp.y_end, [](float x) { return 1.0f / (x + 0.05f); });
}
void artworkTables(TaskFuncParams tp)
{
    const float d = MP_frameValues<MP_ArtworkEnhanceValues>().detailPower;
    // The y range counts table entries here, not picture rows, and must stay within 0 to 65535.
    // Each k writes one entry on either side of the middle, so separate ranges never touch the
    // same entry.
    for (int k = tp.y_start; k < tp.y_end; ++k) {
        const float v = std::pow(float(k) * MP_FRAME_C, d);
        // Samples k levels above the reference read -v, and those k + 1 levels below it read +v.
        MP_temp_table[65536 + k] = -v;
        MP_temp_table[65535 - k] = v;
    }
    MP_smoothDiffPiece(MP_temp4_table, tp.y_start, tp.y_end, [](float x) { return 1.0f / (x + 0.001f); });
}

// Collects what MP_bilateralRun needs to know about an operator. Slider 0 sets the kernel, and a
// splineRow of -1 marks an operator that has no spline table. With null params the kernel keeps
// its default state.
MP_BilPlan plan(const MP_Params *params, bool flat, int layerRow, int geometryRow, int splineRow,
                MP_TaskFunction tables, MP_TaskFunction full, MP_TaskFunction split, bool lumFirst)
{
    MP_BilPlan p;
    if (params)
        p.kernel = MP_frameEffectKernel(500.0f, MP_frameSlider(params, 0), params, flat);
    p.layerRow = layerRow, p.geometryRow = geometryRow, p.splineRow = splineRow;
    p.tables = tables, p.full = full, p.split = split, p.lumFirst = lumFirst;
    return p;
}

} // namespace

// ---- Tasks ------------------------------------------------------------------------
#define MP_BIL_TASKS(Name, Op)                                                                                    \
    void MP_Task_calcPixel##Name(TaskFuncParams tp) { MP_bilateralRows<Op, true, true>(tp); }                    \
    void MP_Task_calcPixel##Name##Reduced_split(TaskFuncParams tp) { MP_bilateralRows<Op, false, true>(tp); }    \
    void MP_Task_calcPixel##Name##Reduced(TaskFuncParams tp) { MP_bilateralRows<Op, false, false>(tp); }
// The two smoothing operators are one template; the flag decides whether the blend follows the
// centre's luminance or the closeness to a reference colour.
MP_BIL_TASKS(ImageSmooth, SmoothOp<false>)
MP_BIL_TASKS(ColorSmooth, SmoothOp<true>)
MP_BIL_TASKS(ChannelSmooth, ChannelOp)
MP_BIL_TASKS(ColorContrast, ContrastOp)
MP_BIL_TASKS(LocalWhitebalance, WhiteOp)
MP_BIL_TASKS(ChromaticAberration, AberrationOp)
MP_BIL_TASKS(ArtworkEnhance, ArtworkOp)
#undef MP_BIL_TASKS
void MP_TaskPre1_calcPixelImageSmooth(TaskFuncParams tp) { imageSmoothTables(tp); }
// The fills sit in the unnamed namespace; these wrappers give them external names in the form the
// entries pass to plan().
void MP_TaskPre1_calcPixelChannelSmooth(TaskFuncParams tp) { channelSmoothTables(tp); }
void MP_TaskPre1_calcPixelColorSmooth(TaskFuncParams tp) { colorSmoothTables(tp); }
void MP_TaskPre1_calcPixelColorContrast(TaskFuncParams tp) { contrastTables(tp); }
void MP_TaskPre1_calcPixelLocalWhitebalance(TaskFuncParams tp) { whiteTables(tp); }
void MP_TaskPre1_calcPixelChromaticAberration(TaskFuncParams tp) { aberrationTables(tp); }
void MP_TaskPre1_calcPixelArtworkEnhance(TaskFuncParams tp) { artworkTables(tp); }

// ---- Entries ----------------------------------------------------------------------
#define MP_BIL_ARGS int width, int height, unsigned short *source, unsigned short *destination, int, int, MP_Params *params

// The entries share one order: build the plan, turn sliders into the operator's values, then run.
// The value struct passed to MP_bilateralRun has to be the type that the operator or its table
// fill asks for through MP_frameValues.
int MP_calcPixelImageSmooth(MP_BIL_ARGS)
{
    MP_BilPlan p = plan(params, false, 3, 4, 2, MP_TaskPre1_calcPixelImageSmooth, MP_Task_calcPixelImageSmooth,
                        MP_Task_calcPixelImageSmoothReduced_split, false);
    MP_ImageSmoothValues v;
    // Maps a slider of 0 to 1 onto an exponent of 0.002 to 2. A low exponent lifts the edge
    // measure of small differences towards 1 and so keeps the source; a high one lets the average
    // through.
    if (params)
        v.smoothsharp = (MP_frameSlider(params, 1) * 0.999f + 0.001f) * 2.0f;
    return MP_bilateralRun(width, height, source, destination, params, p, v);
}

int MP_calcPixelChannelSmooth(MP_BIL_ARGS)
{
    // Three channel sliders take rows 1 to 3, which moves the layer and geometry rows to 4 and 5.
    MP_BilPlan p = plan(params, false, 4, 5, -1, MP_TaskPre1_calcPixelChannelSmooth, MP_Task_calcPixelChannelSmooth,
                        MP_Task_calcPixelChannelSmoothReduced_split, false);
    MP_ChannelSmoothValues v;
    if (params)
        for (int c = 0; c < 3; ++c)
            v.channelAmount[c] = MP_frameSlider(params, 1 + c);
    return MP_bilateralRun(width, height, source, destination, params, p, v);
}

int MP_calcPixelColorSmooth(MP_BIL_ARGS)
{
    MP_BilPlan p = plan(params, false, 3, 4, -1, MP_TaskPre1_calcPixelColorSmooth, MP_Task_calcPixelColorSmooth,
                        MP_Task_calcPixelColorSmoothReduced_split, false);
    MP_ColorSmoothValues v;
    if (params) {
        v.smoothsharp = (MP_frameSlider(params, 1) * 0.999f + 0.001f) * 2.0f;
        for (int c = 0; c < 3; ++c)
            v.refColour[c] = MP_frameSlider(params, 2, 2 + c);
    }
    return MP_bilateralRun(width, height, source, destination, params, p, v);
}

int MP_calcPixelColorContrast(MP_BIL_ARGS)
{
    MP_BilPlan p = plan(params, false, 3, 4, 2, MP_TaskPre1_calcPixelColorContrast, MP_Task_calcPixelColorContrast,
                        MP_Task_calcPixelColorContrastReduced_split, false);
    MP_ColorContrastValues v;
    if (params)
        v.strength = (MP_frameSlider(params, 1) - 0.25f) * 8.0f;
    return MP_bilateralRun(width, height, source, destination, params, p, v);
}

int MP_calcPixelLocalWhitebalance(MP_BIL_ARGS)
{
    MP_BilPlan p = plan(params, false, 2, 3, -1, MP_TaskPre1_calcPixelLocalWhitebalance,
                        MP_Task_calcPixelLocalWhitebalance, MP_Task_calcPixelLocalWhitebalanceReduced_split, true);
    MP_LocalWhitebalanceValues v;
    if (params)
        v.strength = 0.45f * MP_frameSlider(params, 1);
    return MP_bilateralRun(width, height, source, destination, params, p, v);
}

int MP_calcPixelChromaticAberration(MP_BIL_ARGS)
{
    // Null params keep plan() from building its usual kernel, as this operator sets its own below.
    MP_BilPlan p = plan(nullptr, true, 2, 3, -1, MP_TaskPre1_calcPixelChromaticAberration,
                        MP_Task_calcPixelChromaticAberration, MP_Task_calcPixelChromaticAberrationReduced_split, true);
    if (params) {
        // Dense sampling (step 1) over a small radius and flat spatial weights.
        const int k = MP_imax(1, MP_frameKernelRadius(30.0f, MP_frameSlider(params, 0), params, MP_FRAME_RADIUS_MAX));
        p.kernel.k = k;
        p.kernel.step = 1;
        p.kernel.kernelScale = 1.0f / float(k * k);
        p.kernel.extent = MP_localexpExtent(k, params);
    }
    MP_ChromaticAberrationValues v;
    if (params)
        v.strength = 20.0f * MP_frameSlider(params, 1);
    return MP_bilateralRun(width, height, source, destination, params, p, v);
}

int MP_calcPixelArtworkEnhance(MP_BIL_ARGS)
{
    MP_BilPlan p = plan(params, true, 2, 3, -1, MP_TaskPre1_calcPixelArtworkEnhance, MP_Task_calcPixelArtworkEnhance,
                        MP_Task_calcPixelArtworkEnhanceReduced_split, true);
    MP_ArtworkEnhanceValues v;
    // The exponent runs from 0.501 at slider 0 down to 0.001 at slider 1. At a difference of 0.01
    // that takes the detail value from about 0.1 to 0.995, so a higher slider makes faint detail
    // count almost fully. The added 0.001 keeps the exponent above 0, without which equal
    // luminances would give 1 and not 0.
    if (params)
        v.detailPower = 0.5f - 0.5f * MP_frameSlider(params, 1) + 0.001f;
    return MP_bilateralRun(width, height, source, destination, params, p, v);
}
