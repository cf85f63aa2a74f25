#pragma once
// Row and column kernels of the box blurs (internal to the blur files).
//
// Integer kinds: running sums with the fixed-point weight w = 65536 / (2r + 1).
// The sums are kept in 32 bits when they cannot overflow (r below
// kWideRadius) and in 64 bits beyond; the results are the same either way.

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace mp_boxblur {

// Below this radius a 32-bit signed sum of 2r + 2 values of 16 bits cannot overflow.
constexpr int kWideRadius = 16000;

constexpr bool channelOn(unsigned mask, int c) { return ((mask >> c) & 1u) != 0; }

template <typename Acc, bool Eight>
inline Acc fixNorm(Acc s, Acc w)
{
    if constexpr (Eight)
        return (s * w) >> 16;
    else
        return ((s >> 8) * w) >> 8;
}

inline int wrapIndex(std::int64_t i, int n)
{
    std::int64_t m = i % n;
    if (m < 0)
        m += n;
    return int(m);
}

// One row, clamp to edge. STRIDE values per pixel, MASK the channels blurred
// (the others of `out` are not written). `in` and `out` must not overlap.
template <typename T, int STRIDE, unsigned MASK, typename Acc, bool Eight>
void horRowInt(const T *__restrict in, T *__restrict out, int W, int r)
{
    const Acc w = Acc(65536 / (2 * r + 1));
    Acc S[STRIDE] = {};
    for (int c = 0; c < STRIDE; ++c) {
        if (!channelOn(MASK, c))
            continue;
        Acc s = Acc(r) * Acc(in[c]);
        for (int i = 0; i < r; ++i)
            s += Acc(in[std::size_t(std::min(i, W - 1)) * STRIDE + c]);
        S[c] = s;
    }
    auto step = [&](int x, int add, int sub) {
        const T *a = in + std::size_t(add) * STRIDE;
        const T *b = in + std::size_t(sub) * STRIDE;
        T *o = out + std::size_t(x) * STRIDE;
        for (int c = 0; c < STRIDE; ++c) {
            if (!channelOn(MASK, c))
                continue;
            S[c] += Acc(a[c]);
            o[c] = T(fixNorm<Acc, Eight>(S[c], w));
            S[c] -= Acc(b[c]);
        }
    };
    if (2 * r < W) {
        int x = 0;
        for (; x <= r; ++x) // the window reaches left of the row
            step(x, x + r, 0);
        for (; x <= W - 1 - r; ++x) // inside the row
            step(x, x + r, x - r);
        for (; x < W; ++x) // the window reaches right of the row
            step(x, W - 1, x - r);
    } else {
        for (int x = 0; x < W; ++x)
            step(x, std::min(x + r, W - 1), std::max(x - r, 0));
    }
}

// Columns [x0, x1) of a whole image, clamp to edge. acc holds
// (x1 - x0) * STRIDE entries. `in` and `out` must not overlap.
template <typename T, int STRIDE, unsigned MASK, typename Acc, bool Eight>
void vertBandInt(const T *in, T *out, int W, int H, int r, int x0, int x1, Acc *__restrict acc)
{
    const Acc w = Acc(65536 / (2 * r + 1));
    const std::size_t rowLen = std::size_t(W) * STRIDE;
    const std::size_t i0 = std::size_t(x0) * STRIDE;
    const std::size_t n = std::size_t(x1 - x0) * STRIDE;
    constexpr bool all = MASK == (1u << STRIDE) - 1u;
    auto row = [&](int y) { return in + std::size_t(y) * rowLen + i0; };

    // Window rows -r .. r: r copies of row 0, then rows 0 .. r clamped.
    const int lastFull = std::min(r, H - 1);
    const Acc extra = Acc(r - lastFull);
    for (std::size_t j = 0; j < n; ++j) {
        if (!all && !channelOn(MASK, int(j % STRIDE)))
            continue;
        Acc s = Acc(r) * Acc(row(0)[j]);
        for (int k = 0; k <= lastFull; ++k)
            s += Acc(row(k)[j]);
        s += extra * Acc(row(H - 1)[j]);
        acc[j] = s;
    }
    for (int y = 0; y < H; ++y) {
        const T *__restrict add = row(std::min(y + r + 1, H - 1));
        const T *__restrict sub = row(std::max(y - r, 0));
        T *__restrict o = out + std::size_t(y) * rowLen + i0;
        if constexpr (all) {
            for (std::size_t j = 0; j < n; ++j) {
                o[j] = T(fixNorm<Acc, Eight>(acc[j], w));
                acc[j] += Acc(add[j]) - Acc(sub[j]);
            }
        } else {
            for (std::size_t px = 0; px < n; px += STRIDE) {
                for (int c = 0; c < STRIDE; ++c) {
                    if (!channelOn(MASK, c))
                        continue;
                    const std::size_t j = px + c;
                    o[j] = T(fixNorm<Acc, Eight>(acc[j], w));
                    acc[j] += Acc(add[j]) - Acc(sub[j]);
                }
            }
        }
    }
}

// ---- Float kinds -------------------------------------------------------------------
// Horizontal: Unit divides by 2r + 1 (out = S * c), otherwise the window sum.
template <int STRIDE, bool Unit>
void horRowFloat(const float *__restrict in, float *__restrict out, int W, int r)
{
    const float c = 1.0f / float(2 * r + 1);
    float S[STRIDE];
    for (int ch = 0; ch < STRIDE; ++ch) {
        float s = float(r) * in[ch];
        for (int i = 0; i < r; ++i)
            s += in[std::size_t(std::min(i, W - 1)) * STRIDE + ch];
        S[ch] = s;
    }
    for (int x = 0; x < W; ++x) {
        const float *a = in + std::size_t(std::min(x + r, W - 1)) * STRIDE;
        const float *b = in + std::size_t(std::max(x - r, 0)) * STRIDE;
        float *o = out + std::size_t(x) * STRIDE;
        for (int ch = 0; ch < STRIDE; ++ch) {
            S[ch] += a[ch];
            o[ch] = Unit ? S[ch] * c : S[ch];
            S[ch] -= b[ch];
        }
    }
}

// Vertical: Unit stores max(0, acc / (2r + 1)); otherwise acc times
// (1 / (2r + 1)) / (2r + 1), dividing the horizontal sums by the area.
template <int STRIDE, bool Unit>
void vertBandFloat(const float *in, float *out, int W, int H, int r, int x0, int x1, float *__restrict acc)
{
    const float c = 1.0f / float(2 * r + 1);
    const float area = c / float(2 * r + 1);
    const std::size_t rowLen = std::size_t(W) * STRIDE;
    const std::size_t i0 = std::size_t(x0) * STRIDE;
    const std::size_t n = std::size_t(x1 - x0) * STRIDE;
    auto row = [&](int y) { return in + std::size_t(y) * rowLen + i0; };
    for (std::size_t j = 0; j < n; ++j) {
        float s = float(r) * row(0)[j];
        for (int k = 0; k <= r; ++k)
            s += row(std::min(k, H - 1))[j];
        acc[j] = s;
    }
    for (int y = 0; y < H; ++y) {
        const float *__restrict add = row(std::min(y + r + 1, H - 1));
        const float *__restrict sub = row(std::max(y - r, 0));
        float *__restrict o = out + std::size_t(y) * rowLen + i0;
        for (std::size_t j = 0; j < n; ++j) {
            if constexpr (Unit) {
                const float v = c * acc[j];
                o[j] = v > 0.0f ? v : 0.0f;
            } else {
                o[j] = acc[j] * area;
            }
            acc[j] = acc[j] + add[j] - sub[j];
        }
    }
}

// ---- Cyclic integer kinds (panorama images) -------------------------------------
template <typename T>
void horRowCyclic(const T *__restrict in, T *__restrict out, int W, int r)
{
    const std::int64_t w = 65536 / (2 * r + 1);
    std::int64_t S = 0;
    for (int i = -r; i < r; ++i)
        S += in[wrapIndex(i, W)];
    for (int x = 0; x < W; ++x) {
        S += in[wrapIndex(std::int64_t(x) + r, W)];
        out[x] = T(fixNorm<std::int64_t, false>(S, w));
        S -= in[wrapIndex(std::int64_t(x) - r, W)];
    }
}

template <typename T>
void vertCyclic(const T *in, T *out, int W, int H, int r, std::int64_t *__restrict acc)
{
    const std::int64_t w = 65536 / (2 * r + 1);
    auto row = [&](std::int64_t y) { return in + std::size_t(wrapIndex(y, H)) * std::size_t(W); };
    std::fill(acc, acc + W, std::int64_t(0));
    for (int k = -r; k <= r; ++k) {
        const T *s = row(k);
        for (int x = 0; x < W; ++x)
            acc[x] += s[x];
    }
    for (int y = 0; y < H; ++y) {
        const T *add = row(std::int64_t(y) + r + 1);
        const T *sub = row(std::int64_t(y) - r);
        T *o = out + std::size_t(y) * std::size_t(W);
        for (int x = 0; x < W; ++x) {
            o[x] = T(fixNorm<std::int64_t, false>(acc[x], w));
            acc[x] += std::int64_t(add[x]) - std::int64_t(sub[x]);
        }
    }
}

// Integer rows and column bands with the sum width chosen by the radius.
template <typename T, int STRIDE, unsigned MASK, bool Eight>
void horRows(const T *in, T *out, int W, int r, int y0, int y1)
{
    const std::size_t rowLen = std::size_t(W) * STRIDE;
    for (int y = y0; y < y1; ++y) {
        if (r < kWideRadius)
            horRowInt<T, STRIDE, MASK, std::int32_t, Eight>(in + y * rowLen, out + y * rowLen, W, r);
        else
            horRowInt<T, STRIDE, MASK, std::int64_t, Eight>(in + y * rowLen, out + y * rowLen, W, r);
    }
}

// acc: 8 bytes per entry, (x1 - x0) * STRIDE entries.
template <typename T, int STRIDE, unsigned MASK, bool Eight>
void vertBand(const T *in, T *out, int W, int H, int r, int x0, int x1, void *acc)
{
    if (r < kWideRadius)
        vertBandInt<T, STRIDE, MASK, std::int32_t, Eight>(in, out, W, H, r, x0, x1, static_cast<std::int32_t *>(acc));
    else
        vertBandInt<T, STRIDE, MASK, std::int64_t, Eight>(in, out, W, H, r, x0, x1, static_cast<std::int64_t *>(acc));
}

} // namespace mp_boxblur
