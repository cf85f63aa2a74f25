// "Regenbogen" adds a rainbow: an arc of spectral colours, red outside and
// violet inside, over the upper half of a circle whose centre lies 0.3
// picture heights below the chosen position, with soft ends and a gently
// wavering width and whiteness along the arc. Every pixel is computed on
// its own and the rainbow light is added onto the source, in a work image
// that reaches the destination only whole.
#include "core/operators/nature/MP_natureops.h"

#include "core/operators/frame/MP_frameentry.h"
#include "core/operators/nature/MP_nature_internal.h"
#include "core/runtime/MP_scratch.h"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr float kRainbowPi = 3.1415927f;

// The spectrum across the band from its inner edge (0) to its outer edge
// (22), in 256ths.
constexpr unsigned char kSpectrum[23][3] = {
    {0, 0, 0},       {135, 2, 127},   {125, 6, 182},   {69, 21, 228},   {18, 57, 244},   {8, 118, 249},
    {4, 183, 238},   {5, 229, 203},   {9, 248, 143},   {27, 253, 78},   {70, 254, 31},   {135, 254, 10},
    {196, 252, 5},   {235, 247, 4},   {250, 234, 4},   {253, 209, 4},   {254, 172, 5},   {254, 126, 11},
    {253, 83, 19},   {253, 49, 25},   {250, 26, 21},   {176, 12, 12},   {0, 0, 0},
};

struct RainbowValues {
    float intensity = 0.0f; // I
    float radius = 0.0f;    // Rad
    float inner = 1.0f;     // rho = 1 - (0.01 + 0.24 "Breite")
    float left = 0.0f;      // Lft = 0.4 "Bogen links"
    float rightMargin = 0.0f; // Rm = 0.5 - (0.4 "Bogen rechts" + 0.1)
    float x = 0.5f, y = 0.5f;
    unsigned short *output = nullptr;
    const int *rowStart = nullptr; // the faster reduced task's row table, or none
};

// Envelope table: entry j = (j / 65535)^0.85.
void rainbowEnvelopePiece(TaskFuncParams tp)
{
    for (int j = tp.y_start; j < tp.y_end; ++j)
        MP_temp2_table[j] = std::pow(float(j) * 1.5259022e-05f, 0.85f);
}

// The per-run geometry of the circle, computed once per task.
struct RainbowCircle {
    float cx, cy, rIn2, rOut2, invOut, invSpan, outer, inner;
    float table[23][3];
};

RainbowCircle rainbowCircle(const RainbowValues &v, int width, int height)
{
    RainbowCircle c;
    const float M = float(width > height ? width : height);
    c.inner = v.inner;
    c.outer = 2.0f - v.inner;
    c.cx = v.x * float(width);
    c.cy = (v.y + 0.3f) * float(height);
    const float rIn = c.inner * M * v.radius, rOut = c.outer * M * v.radius;
    c.rIn2 = rIn * rIn;
    c.rOut2 = rOut * rOut;
    c.invOut = c.rOut2 > 0.0f ? 1.0f / c.rOut2 : 1.0f;
    c.invSpan = c.outer - c.inner > 0.0f ? 1.0f / (c.outer - c.inner) : 1.0f;
    for (int i = 0; i < 23; ++i)
        for (int ch = 0; ch < 3; ++ch)
            c.table[i][ch] = float(kSpectrum[i][ch]) / 256.0f;
    return c;
}

// The rainbow's colour and envelope at pixel (px, py); false outside the
// arc (the pixel stays as it is).
inline bool rainbowAt(const RainbowValues &v, const RainbowCircle &c, int px, int py, float colour[3], float *env)
{
    const float dx = c.cx - float(px), dy = c.cy - float(py);
    const float d2 = dx * dx + dy * dy;
    if (!(c.rIn2 < d2 && d2 < c.rOut2))
        return false;
    const float a = std::atan2(dy, dx) / kRainbowPi;
    if (!(v.left <= a && a <= 1.0f - v.rightMargin))
        return false;
    const float t = (std::sqrt(d2 * c.invOut) * c.outer - c.inner) * c.invSpan;
    const float p = (std::sin(6.35f * kRainbowPi * a) + std::cos(5.39f * kRainbowPi * a)) * 0.03f + 1.0f;
    const float vv = t > 0.5f ? 0.5f + 0.5f * std::pow((t - 0.5f) * 2.0f, p)
                              : 0.5f - 0.5f * std::pow((0.5f - t) * 2.0f, p);
    const float w = 22.0f * vv;
    float e = MP_temp2_table[int((std::fabs(w - 11.0f) * -0.0909091f + 1.0f) * 65535.0f) & 0xffff];
    if (a < v.left + 0.1f)
        e *= std::pow((a - v.left) * 10.0f, 0.75f);
    if (a > 0.9f - v.rightMargin)
        e *= std::pow((a - (0.9f - v.rightMargin)) * -10.0f + 1.0f, 0.75f);
    const float b = ((std::sin(7.31f * kRainbowPi * a) + std::cos(5.73f * kRainbowPi * a)) * 0.5f * 0.29f + 0.3f) * e;
    // w reaches 22 only at the outer edge (where the envelope is 0): the
    // lookup then blends entries 21 and 22.
    int idx = int(w);
    idx = idx < 0 ? 0 : (idx > 21 ? 21 : idx);
    const float fr = w - float(idx);
    for (int ch = 0; ch < 3; ++ch)
        colour[ch] = (c.table[idx][ch] * (1.0f - fr) + c.table[idx + 1][ch] * fr) * (1.0f - b) + 0.5f * b;
    *env = e;
    return true;
}

template <bool FULL> void rainbowRows(TaskFuncParams tp)
{
    const TaskParamsV &bk = MP_frameBlock;
    const RainbowValues v = MP_frameValues<RainbowValues>();
    const RainbowCircle c = rainbowCircle(v, bk.width, bk.height);
    const std::size_t rowLen = std::size_t(bk.width) * 3;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        for (int x = 0; x < bk.width; ++x) {
            const std::size_t i = std::size_t(y) * rowLen + 3 * std::size_t(x);
            const unsigned short *s = bk.source + i;
            unsigned short *o = v.output + i;
            float colour[3], env = 0.0f;
            const bool on = rainbowAt(v, c, x, y, colour, &env);
            if (!FULL) {
                if (!on) {
                    o[0] = s[0], o[1] = s[1], o[2] = s[2];
                    continue;
                }
                for (int ch = 0; ch < 3; ++ch) {
                    const float add = colour[ch] * env * v.intensity * 65535.0f;
                    const int sum = int(s[ch]) + (add > 0.0f ? int(add) : 0);
                    o[ch] = (unsigned short)(sum < 65535 ? sum : 65535);
                }
                continue;
            }
            const MP_float3 src = MP_frameLoad(s);
            const float K = MP_frameSelection(tp.params, x, y);
            MP_float3 out = src;
            if (on) {
                auto add = [&](float sc, int ch) {
                    const float r = sc + v.intensity * colour[ch] * env;
                    return r < 1.0f ? r : 1.0f;
                };
                out = {add(src.x, 0), add(src.y, 1), add(src.z, 2)};
            }
            MP_entryStoreFull(o, src, out, K);
        }
    }
}

// One pixel of the reduced task (source s, output o).
inline void rainbowReducedPixel(const RainbowValues &v, const RainbowCircle &c, int x, int y, const unsigned short *s,
                                unsigned short *o)
{
    float colour[3], env = 0.0f;
    if (!rainbowAt(v, c, x, y, colour, &env)) {
        o[0] = s[0], o[1] = s[1], o[2] = s[2];
        return;
    }
    for (int ch = 0; ch < 3; ++ch) {
        const float add = colour[ch] * env * v.intensity * 65535.0f;
        const int sum = int(s[ch]) + (add > 0.0f ? int(add) : 0);
        o[ch] = (unsigned short)(sum < 65535 ? sum : 65535);
    }
}

constexpr int kRainbowPiece = 128;

// The light each pixel of a piece gets, channel by channel: the colour
// at width position w[i] blended towards white by b[i], times the
// envelope env[i], the intensity and 65535, as rainbowAt and
// rainbowReducedPixel work it out; built for each vector path.
MP_NATURE_ROW_OPTIONS MP_SIMD_BODY void rainbowLightBody(const float *__restrict w, const float *__restrict b,
                                                         const float *__restrict env, const float (*table)[3],
                                                         float gain, float *__restrict r, float *__restrict g,
                                                         float *__restrict bl, int m)
{
    const float *__restrict tab = &table[0][0];
    for (int i = 0; i < m; ++i) {
        const float wi = w[i], bi = b[i], ei = env[i];
        int idx = int(wi);
        idx = idx < 0 ? 0 : (idx > 21 ? 21 : idx);
        const float fr = wi - float(idx), rest = 1.0f - fr, keep = 1.0f - bi, white = 0.5f * bi;
        const int k = 3 * idx;
        r[i] = ((tab[k] * rest + tab[k + 3] * fr) * keep + white) * ei * gain * 65535.0f;
        g[i] = ((tab[k + 1] * rest + tab[k + 4] * fr) * keep + white) * ei * gain * 65535.0f;
        bl[i] = ((tab[k + 2] * rest + tab[k + 5] * fr) * keep + white) * ei * gain * 65535.0f;
    }
}
MP_NATURE_ROW_DISPATCH(rainbowLight, rainbowLightBody);

// Columns [x0, x1) of a row copied (nothing to do in place).
inline void rainbowCopy(const unsigned short *s, unsigned short *o, int x0, int x1)
{
    if (x1 > x0 && o != s)
        std::memcpy(o + 3 * std::size_t(x0), s + 3 * std::size_t(x0), 3 * sizeof(unsigned short) * std::size_t(x1 - x0));
}

// The sums of rainbowReducedPixel over n samples: the source plus the
// whole number added, at most 65535; into another image or in place.
MP_NATURE_ROW_OPTIONS MP_SIMD_BODY void rainbowAddBody(const unsigned short *__restrict s, unsigned short *__restrict o,
                                                       const int *__restrict added, int n)
{
    for (int k = 0; k < n; ++k) {
        const int sum = int(s[k]) + added[k];
        o[k] = (unsigned short)(sum < 65535 ? sum : 65535);
    }
}
MP_NATURE_ROW_DISPATCH(rainbowAdd, rainbowAddBody);

MP_NATURE_ROW_OPTIONS MP_SIMD_BODY void rainbowAddInPlaceBody(unsigned short *__restrict p,
                                                              const int *__restrict added, int n)
{
    for (int k = 0; k < n; ++k) {
        const int sum = int(p[k]) + added[k];
        p[k] = (unsigned short)(sum < 65535 ? sum : 65535);
    }
}
MP_NATURE_ROW_DISPATCH(rainbowAddInPlace, rainbowAddInPlaceBody);

// rainbowReducedPixel over the n pixels from column x0 of row y (s and o
// at the row's start), a step at a time for the whole piece: the ring
// test, the angles, the angle test, then the width profile, the envelope,
// the whiteness and the colours, each step over the pixels still on the
// arc. The same operations on the same values as rainbowAt: the library
// functions are called one loop each, the arithmetic between them runs in
// loops of its own (vector loops: the file is built without errno, so the
// square root is the vector instruction, the same correctly rounded
// value). The sums are made over the whole piece, 0 added off the arc.
void rainbowReducedPiece(const RainbowValues &v, const RainbowCircle &c, int x0, int n, int y, const unsigned short *s,
                         unsigned short *o)
{
    alignas(32) float a[kRainbowPiece], d2[kRainbowPiece], t[kRainbowPiece], e[kRainbowPiece], w[kRainbowPiece],
        u[kRainbowPiece];
    alignas(32) int at[kRainbowPiece], entry[kRainbowPiece];
    const float dy = c.cy - float(y), dyy = dy * dy;
    // The squared distances, then the pixels on the ring.
    for (int j = 0; j < n; ++j) {
        const float dx = c.cx - float(x0 + j);
        u[j] = dx;
        d2[j] = dx * dx + dyy;
    }
    int m = 0;
    for (int j = 0; j < n; ++j) {
        at[m] = x0 + j, t[m] = u[j], w[m] = d2[j];
        m += (c.rIn2 < d2[j] && d2[j] < c.rOut2) ? 1 : 0;
    }
    if (m == 0) {
        rainbowCopy(s, o, x0, x0 + n);
        return;
    }
    for (int i = 0; i < m; ++i)
        a[i] = std::atan2(dy, t[i]);
    for (int i = 0; i < m; ++i)
        a[i] = a[i] / kRainbowPi;
    // The pixels on the arc.
    const float lo = v.left, hi = 1.0f - v.rightMargin;
    int k = 0;
    for (int i = 0; i < m; ++i) {
        at[k] = at[i], a[k] = a[i], d2[k] = w[i];
        k += (lo <= a[i] && a[i] <= hi) ? 1 : 0;
    }
    m = k;
    for (int i = 0; i < m; ++i)
        t[i] = (std::sqrt(d2[i] * c.invOut) * c.outer - c.inner) * c.invSpan;
    // p, kept in e; the base of the power, kept in w.
    for (int i = 0; i < m; ++i)
        u[i] = 6.35f * kRainbowPi * a[i];
    for (int i = 0; i < m; ++i)
        e[i] = std::sin(u[i]);
    for (int i = 0; i < m; ++i)
        u[i] = 5.39f * kRainbowPi * a[i];
    for (int i = 0; i < m; ++i)
        u[i] = std::cos(u[i]);
    for (int i = 0; i < m; ++i) {
        e[i] = (e[i] + u[i]) * 0.03f + 1.0f;
        w[i] = t[i] > 0.5f ? (t[i] - 0.5f) * 2.0f : (0.5f - t[i]) * 2.0f;
    }
    for (int i = 0; i < m; ++i)
        u[i] = std::pow(w[i], e[i]);
    // The width position w and its envelope entry.
    for (int i = 0; i < m; ++i) {
        const float vv = t[i] > 0.5f ? 0.5f + 0.5f * u[i] : 0.5f - 0.5f * u[i];
        w[i] = 22.0f * vv;
        entry[i] = int((std::fabs(w[i] - 11.0f) * -0.0909091f + 1.0f) * 65535.0f) & 0xffff;
    }
    for (int i = 0; i < m; ++i)
        e[i] = MP_temp2_table[entry[i]];
    // The soft ends.
    const float leftEnd = v.left + 0.1f, rightEnd = 0.9f - v.rightMargin;
    for (int i = 0; i < m; ++i) {
        if (a[i] < leftEnd)
            e[i] *= std::pow((a[i] - v.left) * 10.0f, 0.75f);
        if (a[i] > rightEnd)
            e[i] *= std::pow((a[i] - rightEnd) * -10.0f + 1.0f, 0.75f);
    }
    // The whiteness b, kept in t.
    for (int i = 0; i < m; ++i)
        u[i] = 7.31f * kRainbowPi * a[i];
    for (int i = 0; i < m; ++i)
        t[i] = std::sin(u[i]);
    for (int i = 0; i < m; ++i)
        u[i] = 5.73f * kRainbowPi * a[i];
    for (int i = 0; i < m; ++i)
        u[i] = std::cos(u[i]);
    for (int i = 0; i < m; ++i)
        t[i] = ((t[i] + u[i]) * 0.5f * 0.29f + 0.3f) * e[i];
    // The light to add, channel by channel (kept in d2, u and a), then the
    // sums.
    rainbowLight(w, t, e, c.table, v.intensity, d2, u, a, m);
    // The whole numbers added, 0 off the arc, then the sums over the
    // piece.
    alignas(32) int added[3 * kRainbowPiece];
    std::memset(added, 0, sizeof(int) * 3 * std::size_t(n));
    const float *add[3] = {d2, u, a};
    for (int i = 0; i < m; ++i)
        for (int ch = 0; ch < 3; ++ch) {
            const float ad = add[ch][i];
            added[3 * (at[i] - x0) + ch] = ad > 0.0f ? int(ad) : 0;
        }
    if (o == s)
        rainbowAddInPlace(o + 3 * std::size_t(x0), added, 3 * n);
    else
        rainbowAdd(s + 3 * std::size_t(x0), o + 3 * std::size_t(x0), added, 3 * n);
}

// The columns of row y that may lie on the ring: up to two segments
// [seg[k][0], seg[k][1]); the others cannot. A row at least one pixel below
// the centre has none (its angles are negative); in the other rows the
// columns far enough outside the outer circle or inside the inner one that
// the rounding of the squared distance cannot bring them onto the ring are
// left out (bounds worked out in double precision with a relative margin
// of 10^-6, far above the few float roundings of dx, dx^2, dy^2 and their
// sum, and two pixels to spare). Without finite bounds the whole row.
void rainbowSegments(const RainbowCircle &c, int w, int height, int y, int seg[2][2])
{
    seg[0][0] = 0, seg[0][1] = w, seg[1][0] = seg[1][1] = w;
    const bool bounded = std::isfinite(c.cx) && std::isfinite(c.cy) && std::isfinite(c.rOut2) &&
                         std::isfinite(c.rIn2) && w < (1 << 24) && height < (1 << 24);
    if (!bounded)
        return;
    const float dy = c.cy - float(y);
    const double dy2 = double(dy) * double(dy);
    const double outer = double(c.rOut2) / (1.0 - 1.0e-6) - dy2;
    if (dy <= -1.0f || !(outer > 0.0)) {
        seg[0][0] = seg[0][1] = w;
        return;
    }
    const double xo = std::sqrt(outer) + 2.0;
    const double a = std::floor(double(c.cx) - xo), b = std::ceil(double(c.cx) + xo) + 1.0;
    const int xa = a < 0.0 ? 0 : (a > double(w) ? w : int(a));
    const int xb = b < 0.0 ? 0 : (b > double(w) ? w : int(b));
    seg[0][0] = xa, seg[0][1] = xb;
    const double inner = double(c.rIn2) / (1.0 + 1.0e-6) - dy2;
    if (inner > 0.0) {
        const double xi = std::sqrt(inner) - 2.0;
        // Columns ha .. hb - 1 lie inside the inner circle.
        const double ha = std::ceil(double(c.cx) - xi), hb = std::floor(double(c.cx) + xi);
        if (xi > 0.0 && hb > ha) {
            const int h0 = ha < double(xa) ? xa : (ha > double(xb) ? xb : int(ha));
            const int h1 = hb < double(h0) ? h0 : (hb > double(xb) ? xb : int(hb));
            seg[0][1] = h0;
            seg[1][0] = h1, seg[1][1] = xb;
        }
    }
}

// The reduced task with the pixels that cannot lie on the arc copied a
// piece of a row at a time (rainbowSegments), the remaining pixels worked
// out as rainbowRows<false> does. Its units are rows, or with a row table
// (v.rowStart) unit u the rows rowStart[u] .. rowStart[u + 1] - 1.
void rainbowRowsFast(TaskFuncParams tp)
{
    const TaskParamsV &bk = MP_frameBlock;
    const RainbowValues v = MP_frameValues<RainbowValues>();
    const RainbowCircle c = rainbowCircle(v, bk.width, bk.height);
    const int w = bk.width;
    const std::size_t rowLen = std::size_t(w) * 3;
    const int y0 = v.rowStart ? v.rowStart[tp.y_start] : tp.y_start;
    const int y1 = v.rowStart ? v.rowStart[tp.y_end] : tp.y_end;
    for (int y = y0; y < y1; ++y) {
        // The tasks are queued all at once and run after a cancel request
        // too: each row looks first.
        if (MP_frameCancelled())
            return;
        const unsigned short *s = bk.source + std::size_t(y) * rowLen;
        unsigned short *o = v.output + std::size_t(y) * rowLen;
        int seg[2][2];
        rainbowSegments(c, w, bk.height, y, seg);
        int x = 0;
        for (const auto &sg : seg) {
            if (sg[0] >= sg[1])
                continue;
            rainbowCopy(s, o, x, sg[0]);
            for (int x0 = sg[0]; x0 < sg[1]; x0 += kRainbowPiece)
                rainbowReducedPiece(v, c, x0, sg[1] - x0 < kRainbowPiece ? sg[1] - x0 : kRainbowPiece, y, s, o);
            x = sg[1];
        }
        rainbowCopy(s, o, x, w);
    }
}

// The row table of the faster reduced task: `units` units of about equal
// work, a row's work counted as the columns it may have on the ring plus
// a 32nd of its width for the copy. False when it cannot be had.
bool rainbowRowTable(const RainbowValues &v, int width, int height, int units, std::vector<int> *rowStart)
{
    try {
        rowStart->assign(std::size_t(units) + 1, height);
    } catch (const std::bad_alloc &) {
        return false;
    }
    const RainbowCircle c = rainbowCircle(v, width, height);
    std::vector<double> cost;
    try {
        cost.resize(std::size_t(height));
    } catch (const std::bad_alloc &) {
        return false;
    }
    double total = 0.0;
    for (int y = 0; y < height; ++y) {
        int seg[2][2];
        rainbowSegments(c, width, height, y, seg);
        cost[std::size_t(y)] = double(seg[0][1] - seg[0][0] + seg[1][1] - seg[1][0]) + double(width) / 32.0 + 1.0;
        total += cost[std::size_t(y)];
    }
    // Unit u starts at the first row whose work before it reaches u / units
    // of the whole.
    double before = 0.0;
    int u = 0;
    for (int y = 0; y < height && u <= units; ++y) {
        while (u <= units && before >= total * double(u) / double(units))
            (*rowStart)[std::size_t(u++)] = y;
        before += cost[std::size_t(y)];
    }
    (*rowStart)[0] = 0;
    (*rowStart)[std::size_t(units)] = height;
    return true;
}

} // namespace

MP_NATURE_ENTRY(Regenbogen)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    // The pass writes a work image (each pixel reads only the source pixel
    // it replaces), whose rows look at the cancel request: the work image
    // reaches the destination only whole, so a cancelled run leaves the
    // destination as it was. The faster task has a row table besides
    // (without it the task runs over rows).
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 6, 7, -1, false))
        return -1;
    RainbowValues v;
    v.intensity = MP_frameSlider(params, 0);
    v.radius = MP_frameSlider(params, 1);
    v.inner = 1.0f - (0.01f + 0.24f * MP_frameSlider(params, 2));
    v.left = 0.4f * MP_frameSlider(params, 3);
    v.rightMargin = 0.5f - (0.4f * MP_frameSlider(params, 4) + 0.1f);
    v.x = MP_frameSlider(params, 5, 0);
    v.y = MP_frameSlider(params, 5, 1);
    v.output = pass.out;
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    if (!MP_frameRunTable(rainbowEnvelopePiece, tp))
        return MP_entryFinishDirect(&pass, false, width, height);
    if (MP_entryIsFull(params) || MP_natureReference()) {
        const MP_TaskFunction task = MP_entryIsFull(params) ? rainbowRows<true> : rainbowRows<false>;
        const bool ok = MP_frameRunMain(task, tp, height, 8);
        return MP_entryFinish(&pass, ok, destination, width, height);
    }
    // The faster reduced task over units of equal work (the ring covers
    // only some rows, and those unevenly), all queued at once: its tasks
    // keep nothing per band.
    std::vector<int> rowStart;
    if (rainbowRowTable(v, width, height, height, &rowStart)) {
        v.rowStart = rowStart.data();
        MP_frameSetValues(v);
    }
    // Every task runs and returns at its first row after a cancel request;
    // the finish then copies nothing.
    MP_frameRunMainEveryBandMerged(rainbowRowsFast, tp, height, 8);
    return MP_entryFinish(&pass, true, destination, width, height);
}
