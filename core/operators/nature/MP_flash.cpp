// "Blitz" paints a lightning bolt along a line: a main streak walks from
// the line's start towards its end as a damped random walk that fades in,
// thins and darkens as its energy runs out, and spawns branches that spawn
// branches of their own. The streaks gather as coloured light in a float
// buffer that is added to the picture, then blurred into an aura that is
// added on top. The streaks are drawn on the calling thread from the
// generator seeded with 305419896 and "Variation", so a bolt is the same at
// any thread count. Each stage prints its time to standard output.
#include "core/operators/nature/MP_natureops.h"

#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/operators/nature/MP_nature_internal.h"
#include "core/pixels/MP_boxblur.h"
#include "core/pixels/MP_boxblur_kernels.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Streak calls active on the call chain of the running bolt: 0 between
// runs, set to 0 at the start of every run.
int _flashes = 0;

// Streaks nested deeper than this continue without branching.
constexpr int kFlashMaxNested = 300;

struct FlashValues {
    float factor = 1.0f;
    const unsigned short *from = nullptr;
    unsigned short *to = nullptr;
    const float *streaks = nullptr;
    // The faster rows: light lies only in columns x0 .. x1 - 1 of rows
    // y0 .. y1 - 1 (the whole picture by default).
    int x0 = 0, y0 = 0, x1 = 1 << 30, y1 = 1 << 30;
    // Floats a pixel of `streaks` and the one each colour channel reads.
    int channels = 3;
    int slot[3] = {0, 1, 2};
    // The lit work image of the rectangle bx0, by0 .. bx1, by1 the streaks
    // reach (packed rows), when the aura is added straight from the source.
    std::uint16_t *lit = nullptr;
    int bx0 = 0, by0 = 0, bx1 = -1, by1 = -1;
};

// The looks at the cancel request of a bolt's walk and drawing: one after
// about kFlashLookWork units of work (a walk step counts kFlashStepWork, a
// drawn pixel one), a fraction of a millisecond. The walk runs on the
// calling thread from one generator and its discs are drawn by every band
// in the walk's order: without the looks, the walk, the clear of the light
// and the drawing were a stretch of a second at the sliders' top.
constexpr std::int64_t kFlashLookWork = std::int64_t(1) << 17;
constexpr std::int64_t kFlashStepWork = 16;
struct FlashLooks {
    std::int64_t work = 0; // since the last look
    bool stopped = false;  // a cancel request was seen
    // Adds work; looks once enough has gathered. True when stopped.
    bool add(std::int64_t units)
    {
        work += units;
        if (work >= kFlashLookWork) {
            work = 0;
            if (MP_frameCancelled())
                stopped = true;
        }
        return stopped;
    }
};

// A disc of a streak as the walk draws it: centre, reach, 1 / radius^2 and
// energy.
struct FlashDisc {
    int px, py, r;
    float U2, V;
};

// What every streak of one bolt shares.
struct FlashBolt {
    float *buffer;
    int width, height;
    float spread, probStep, inv, q;
    float colour[3];
    // The buffer's floats a pixel: 3, or fewer on the faster path where
    // colour components are equal (they gather the same light); float k
    // holds the light of colour[k].
    int channels = 3;
    MP_Params *params;
    bool selection;
    // When set the discs are listed here instead of drawn, with the
    // rectangle they reach (x0, y0 .. x1, y1; empty while x1 < x0).
    std::vector<FlashDisc> *discs = nullptr;
    int *reach = nullptr;
    // The walk's looks at the cancel request (none when null); a walk that
    // saw one stops.
    FlashLooks *looks = nullptr;
};

// Adds one disc of light to the buffer, in rows from .. to - 1 only;
// returns the pixels it went over.
std::int64_t flashDisc(const FlashBolt &b, int px, int py, int r, float U2, float V, int from = 0, int to = 1 << 30)
{
    const int c0 = px - r > 0 ? px - r : 0, c1 = px + r < b.width - 1 ? px + r : b.width - 1;
    const int l0 = std::max(py - r > 0 ? py - r : 0, from);
    const int l1 = std::min(py + r < b.height - 1 ? py + r : b.height - 1, to - 1);
    if (c0 > c1 || l0 > l1)
        return 0;
    for (int l = l0; l <= l1; ++l)
        for (int c = c0; c <= c1; ++c) {
            const float fx = float(c - px), fy = float(l - py);
            const float e = (fx * fx + fy * fy) / U2;
            if (!(e < 1.0f))
                continue;
            const float o = 1.0f - e, w = o * o * o * o;
            float *p = b.buffer + std::size_t(b.channels) * (std::size_t(l) * std::size_t(b.width) + std::size_t(c));
            for (int k = 0; k < b.channels; ++k)
                p[k] += b.colour[k] * V * w;
        }
    return std::int64_t(l1 - l0 + 1) * std::int64_t(c1 - c0 + 1);
}

// A coordinate in pixels as an integer; far outside values (and NaN) give a
// column or row no picture has.
inline int flashPixel(float v)
{
    if (!(v > -1.0e8f && v < 1.0e8f))
        return -1000000000;
    return int(v);
}

// One streak with all its branches; positions and steps in pixels x
// sqrt(preview scale).
void flashStreak(const FlashBolt &b, bool mainStreak, float A, float E, float energyStep, float initialProb,
                 float x, float y, float dx, float dy)
{
    ++_flashes;
    if (!(E >= 0.001f) || !(A > 0.0f) || (b.looks && b.looks->stopped)) {
        --_flashes;
        return;
    }
    float M = E, N = initialProb, cdx = dx, cdy = dy;
    do {
        const int px = flashPixel(x * b.inv), py = flashPixel(y * b.inv);
        const bool inside = px >= 0 && px < b.width && py >= 0 && py < b.height;
        float U = A;
        if (b.selection && inside)
            U = A * MP_calcGeometryMethodOpacity(px, py, b.width, b.height, 9, b.params);
        float V = M;
        if (mainStreak && M > 0.95f * E)
            V = (E - M) * M / (0.05f * E);
        const int r = int(U);
        if ((r >= 1 || A < 1.0f) && U > 0.0f) {
            const float U2 = U * U;
            if (!b.discs) {
                const std::int64_t drawn = flashDisc(b, px, py, r, U2, V);
                if (b.looks)
                    b.looks->add(drawn);
            } else {
                const int c0 = px - r > 0 ? px - r : 0, c1 = px + r < b.width - 1 ? px + r : b.width - 1;
                const int l0 = py - r > 0 ? py - r : 0, l1 = py + r < b.height - 1 ? py + r : b.height - 1;
                if (c0 <= c1 && l0 <= l1) {
                    b.discs->push_back({px, py, r, U2, V});
                    int *q = b.reach;
                    if (q[2] < q[0]) {
                        q[0] = c0, q[1] = l0, q[2] = c1, q[3] = l1;
                    } else {
                        q[0] = c0 < q[0] ? c0 : q[0], q[1] = l0 < q[1] ? l0 : q[1];
                        q[2] = c1 > q[2] ? c1 : q[2], q[3] = l1 > q[3] ? l1 : q[3];
                    }
                }
            }
        }
        x += cdx;
        y += cdy;
        const int ra = MP_rand(), rb = MP_rand();
        const float Z = 0.5f * M + 0.5f;
        cdx = 0.875f * ((float((ra & 0x7FFF) - 16384) / 16384.0f) * 0.5f * Z * b.spread * b.q + cdx) + 0.125f * dx;
        cdy = 0.875f * ((float((rb & 0x7FFF) - 16384) / 16384.0f) * 0.5f * Z * b.spread * b.q + cdy) + 0.125f * dy;
        M -= energyStep;
        N += b.probStep;
        if (b.looks && b.looks->add(kFlashStepWork))
            break;
        if (_flashes < kFlashMaxNested) {
            const int c = MP_rand() & 0x7FFF;
            if (float(c) < std::floor(32767.0f * N)) {
                const float f = float(MP_rand() & 0x7FFF) / 32767.0f * 0.25f + 0.5f;
                flashStreak(b, false, A * f, M * f, 0.001f, initialProb, x, y, (dx + cdx) * 0.5f,
                            (dy + cdy) * 0.5f);
            }
        }
    } while (M >= 0.001f && !(b.looks && b.looks->stopped));
    --_flashes;
}

// One row of samples of flashAddGlowRows: the same operations, the cut as
// a select, so that the loop vectorises.
MP_SIMD_SELECTS MP_SIMD_BODY void flashAddRowBody(const float *__restrict streaks, const std::uint16_t *from,
                                                  std::uint16_t *to, std::size_t n, float factor)
{
    for (std::size_t i = 0; i < n; ++i) {
        const float s = factor * streaks[i] + float(from[i]) * MP_FRAME_C;
        to[i] = s > 1.0f ? std::uint16_t(65535) : std::uint16_t(int(s * 65535.0f));
    }
}
MP_SIMD_DISPATCH_SELECTS(flashAddRow, flashAddRowBody);

// flashAddRowBody where the light is 0, without reading it.
MP_SIMD_SELECTS MP_SIMD_BODY void flashNoLightRowBody(const std::uint16_t *from, std::uint16_t *to, std::size_t n,
                                                      float factor)
{
    for (std::size_t i = 0; i < n; ++i) {
        const float s = factor * 0.0f + float(from[i]) * MP_FRAME_C;
        to[i] = s > 1.0f ? std::uint16_t(65535) : std::uint16_t(int(s * 65535.0f));
    }
}
MP_SIMD_DISPATCH_SELECTS(flashNoLightRow, flashNoLightRowBody);

// flashAddRowBody for `pixels` pixels of a buffer with fewer floats a
// pixel than channels: channel c reads float s<c> of its pixel.
MP_SIMD_SELECTS MP_SIMD_BODY void flashAddSlotsRowBody(const float *__restrict streaks, const std::uint16_t *from,
                                                       std::uint16_t *to, std::size_t pixels, float factor,
                                                       int channels, int s0, int s1, int s2)
{
    for (std::size_t i = 0; i < pixels; ++i) {
        const float *l = streaks + i * std::size_t(channels);
        const float a = factor * l[s0] + float(from[3 * i]) * MP_FRAME_C;
        const float g = factor * l[s1] + float(from[3 * i + 1]) * MP_FRAME_C;
        const float c = factor * l[s2] + float(from[3 * i + 2]) * MP_FRAME_C;
        to[3 * i] = a > 1.0f ? std::uint16_t(65535) : std::uint16_t(int(a * 65535.0f));
        to[3 * i + 1] = g > 1.0f ? std::uint16_t(65535) : std::uint16_t(int(g * 65535.0f));
        to[3 * i + 2] = c > 1.0f ? std::uint16_t(65535) : std::uint16_t(int(c * 65535.0f));
    }
}
MP_SIMD_DISPATCH_SELECTS(flashAddSlotsRow, flashAddSlotsRowBody);

void flashAddGlowRowsFast(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const FlashValues v = MP_frameValues<FlashValues>();
    const std::size_t n = std::size_t(b.width) * 3, lightRow = std::size_t(b.width) * std::size_t(v.channels);
    const std::size_t first = std::size_t(std::clamp(v.x0, 0, b.width));
    const std::size_t last = std::size_t(std::clamp(v.x1, int(first), b.width));
    const std::size_t split = first * 3, end = last * 3;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * n;
        if (y < v.y0 || y >= v.y1 || split == end) {
            flashNoLightRow(v.from + row, v.to + row, n, v.factor);
            continue;
        }
        if (split > 0)
            flashNoLightRow(v.from + row, v.to + row, split, v.factor);
        const float *light = v.streaks + std::size_t(y) * lightRow + first * std::size_t(v.channels);
        if (v.channels == 3)
            flashAddRow(light, v.from + row + split, v.to + row + split, end - split, v.factor);
        else
            flashAddSlotsRow(light, v.from + row + split, v.to + row + split, last - first, v.factor, v.channels,
                             v.slot[0], v.slot[1], v.slot[2]);
        if (end < n)
            flashNoLightRow(v.from + row + end, v.to + row + end, n - end, v.factor);
    }
}

// The lit work image of the streaks' rectangle: rows by0 + y_start .. of
// flashAddGlowRowsFast's image, packed.
void flashLitRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const FlashValues v = MP_frameValues<FlashValues>();
    const std::size_t pixels = std::size_t(v.bx1 - v.bx0 + 1);
    for (int k = tp.y_start; k < tp.y_end; ++k) {
        const int y = v.by0 + k;
        const std::size_t at = std::size_t(y) * std::size_t(b.width) + std::size_t(v.bx0);
        const float *light = v.streaks + at * std::size_t(v.channels);
        std::uint16_t *to = v.lit + std::size_t(k) * pixels * 3;
        if (v.channels == 3)
            flashAddRow(light, v.from + at * 3, to, pixels * 3, v.factor);
        else
            flashAddSlotsRow(light, v.from + at * 3, to, pixels, v.factor, v.channels, v.slot[0], v.slot[1],
                             v.slot[2]);
    }
}

// Both additions of the lightning in one step, for samples without light
// before the blur: the work value of the source (the streak light 0), then
// factor x the aura `light` (0 without it) added to it.
MP_SIMD_SELECTS MP_SIMD_BODY void flashBothRowBody(const std::uint16_t *from, const float *__restrict light,
                                                   std::uint16_t *to, std::size_t n, float factor)
{
    for (std::size_t i = 0; i < n; ++i) {
        const float s = 1.0f * 0.0f + float(from[i]) * MP_FRAME_C;
        const std::uint16_t w = s > 1.0f ? std::uint16_t(65535) : std::uint16_t(int(s * 65535.0f));
        const float u = factor * light[i] + float(w) * MP_FRAME_C;
        to[i] = u > 1.0f ? std::uint16_t(65535) : std::uint16_t(int(u * 65535.0f));
    }
}
MP_SIMD_DISPATCH_SELECTS(flashBothRow, flashBothRowBody);

MP_SIMD_SELECTS MP_SIMD_BODY void flashBothDarkRowBody(const std::uint16_t *from, std::uint16_t *to, std::size_t n,
                                                       float factor)
{
    for (std::size_t i = 0; i < n; ++i) {
        const float s = 1.0f * 0.0f + float(from[i]) * MP_FRAME_C;
        const std::uint16_t w = s > 1.0f ? std::uint16_t(65535) : std::uint16_t(int(s * 65535.0f));
        const float u = factor * 0.0f + float(w) * MP_FRAME_C;
        to[i] = u > 1.0f ? std::uint16_t(65535) : std::uint16_t(int(u * 65535.0f));
    }
}
MP_SIMD_DISPATCH_SELECTS(flashBothDarkRow, flashBothDarkRowBody);

// flashBothRowBody for `pixels` pixels whose aura has C floats a pixel:
// channel k reads float 0, S1, S2 of its pixel (the first colour always
// has float 0), straight from the blur's row instead of a copy spread to
// three floats a pixel.
template <int C, int S1, int S2>
MP_SIMD_SELECTS MP_SIMD_BODY void flashBothSlotsRowBody(const std::uint16_t *from, const float *__restrict light,
                                                        std::uint16_t *to, std::size_t pixels, float factor)
{
    for (std::size_t i = 0; i < pixels; ++i) {
        const float l[3] = {light[i * C], light[i * C + S1], light[i * C + S2]};
        for (std::size_t k = 0; k < 3; ++k) {
            const float s = 1.0f * 0.0f + float(from[3 * i + k]) * MP_FRAME_C;
            const std::uint16_t w = s > 1.0f ? std::uint16_t(65535) : std::uint16_t(int(s * 65535.0f));
            const float u = factor * l[k] + float(w) * MP_FRAME_C;
            to[3 * i + k] = u > 1.0f ? std::uint16_t(65535) : std::uint16_t(int(u * 65535.0f));
        }
    }
}
using FlashBothSlots = void (*)(const std::uint16_t *, const float *, std::uint16_t *, std::size_t, float);

// The flashBothSlotsRowBody build for an aura of C floats a pixel read
// through `slot`, or nullptr where there is none (three floats, or slots
// the buffer does not give).
FlashBothSlots flashBothSlotsFor(std::size_t C, const int *slot)
{
    if (slot[0] != 0)
        return nullptr;
    if (C == 1 && slot[1] == 0 && slot[2] == 0)
        return &MP_SimdSelectBuilds<&flashBothSlotsRowBody<1, 0, 0>>::call;
    if (C != 2)
        return nullptr;
    if (slot[1] == 0 && slot[2] == 1)
        return &MP_SimdSelectBuilds<&flashBothSlotsRowBody<2, 0, 1>>::call;
    if (slot[1] == 1 && slot[2] == 0)
        return &MP_SimdSelectBuilds<&flashBothSlotsRowBody<2, 1, 0>>::call;
    if (slot[1] == 1 && slot[2] == 1)
        return &MP_SimdSelectBuilds<&flashBothSlotsRowBody<2, 1, 1>>::call;
    return nullptr;
}

// Destination pixels p0 .. p1 - 1 of one row from their aura (`aura`,
// `C` floats a pixel, spread to three floats through `spread` when the
// buffer holds fewer): columns a .. e - 1 add it to the packed lit work
// image `work`, every other column to the source, through `both` (the
// build for the buffer's slots, reading the aura unspread) when given.
void flashAddPiece(const float *aura, std::size_t C, const int *slot, float *spread, const std::uint16_t *from,
                   const std::uint16_t *work, std::uint16_t *to, std::size_t p0, std::size_t p1, std::size_t a,
                   std::size_t e, float factor, FlashBothSlots both = nullptr)
{
    const std::size_t la = std::clamp(a, p0, p1), le = std::clamp(e, p0, p1);
    if (C != 3 && both) {
        if (la > p0)
            both(from + p0 * 3, aura, to + p0 * 3, la - p0, factor);
        if (le > la) {
            for (std::size_t x = la - p0; x < le - p0; ++x)
                for (std::size_t k = 0; k < 3; ++k)
                    spread[x * 3 + k] = aura[x * C + std::size_t(slot[k])];
            flashAddRow(spread + (la - p0) * 3, work + (la - a) * 3, to + la * 3, (le - la) * 3, factor);
        }
        if (p1 > le)
            both(from + le * 3, aura + (le - p0) * C, to + le * 3, p1 - le, factor);
        return;
    }
    if (C != 3) {
        for (std::size_t x = 0; x < p1 - p0; ++x)
            for (std::size_t k = 0; k < 3; ++k)
                spread[x * 3 + k] = aura[x * C + std::size_t(slot[k])];
        aura = spread;
    }
    if (la > p0)
        flashBothRow(from + p0 * 3, aura, to + p0 * 3, (la - p0) * 3, factor);
    if (le > la)
        flashAddRow(aura + (la - p0) * 3, work + (la - a) * 3, to + la * 3, (le - la) * 3, factor);
    if (p1 > le)
        flashBothRow(from + le * 3, aura + (le - p0) * 3, to + le * 3, (p1 - le) * 3, factor);
}

// Destination rows straight from the source: the streaks' rectangle from
// the packed lit image (flashLitRows), every other pixel through
// flashBothRow; the aura read only in columns x0.. of rows y0.., in pieces
// spread to three floats a pixel when the buffer holds fewer.
void flashFinalRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const FlashValues v = MP_frameValues<FlashValues>();
    const std::size_t W = std::size_t(b.width), C = std::size_t(v.channels);
    constexpr std::size_t kPiece = 256;
    float spread[kPiece * 3];
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * W;
        const std::uint16_t *from = v.from + row * 3;
        std::uint16_t *to = v.to + row * 3;
        if (y < v.y0 || v.x0 >= b.width) {
            flashBothDarkRow(from, to, W * 3, v.factor);
            continue;
        }
        const std::size_t x0 = std::size_t(v.x0);
        if (x0 > 0)
            flashBothDarkRow(from, to, x0 * 3, v.factor);
        const bool lit = y >= v.by0 && y <= v.by1 && v.bx1 >= v.bx0;
        const std::size_t a = lit ? std::size_t(v.bx0) : W, e = lit ? std::size_t(v.bx1) + 1 : W;
        const std::uint16_t *work = lit ? v.lit + std::size_t(y - v.by0) * (e - a) * 3 : nullptr;
        for (std::size_t p0 = x0; p0 < W; p0 += kPiece) {
            const std::size_t p1 = p0 + kPiece < W ? p0 + kPiece : W;
            flashAddPiece(v.streaks + (row + p0) * C, C, v.slot, spread, from, work, to, p0, p1, a, e, v.factor);
        }
    }
}

// The window sums of R rows side by side, as mp_boxblur::horRowFloat<C,
// false> carries them: start() sums the window of column 0 (the first
// sample r times, then samples 0 .. r - 1 read at at(i)), step() writes
// column x and moves the window on (adds the sample at a, takes away the
// one at b).
template <int C, int R> struct FlashRowWindow {
    float S[R][C];
    template <class At> void start(const float *const *in, int r, At at)
    {
        for (int k = 0; k < R; ++k)
            for (int ch = 0; ch < C; ++ch) {
                float s = float(r) * in[k][ch];
                for (int i = 0; i < r; ++i)
                    s += in[k][at(i) + ch];
                S[k][ch] = s;
            }
    }
    void step(const float *const *in, float *const *out, int x, std::size_t a, std::size_t b)
    {
        const std::size_t o = std::size_t(x) * C;
        for (int k = 0; k < R; ++k)
            for (int ch = 0; ch < C; ++ch) {
                S[k][ch] += in[k][a + ch];
                out[k][o + ch] = S[k][ch];
                S[k][ch] -= in[k][b + ch];
            }
    }
};

// mp_boxblur::horRowFloat<C, false> (window sums along a row) on R rows
// at once: each row's sums are carried in the same order, the rows side by
// side, so that their additions overlap instead of waiting on each other.
template <int C, int R>
void flashRowSums(const float *const *in, float *const *out, int W, int r)
{
    FlashRowWindow<C, R> win;
    win.start(in, r, [W](int i) { return std::size_t(std::min(i, W - 1)) * C; });
    auto step = [&](int x, std::size_t a, std::size_t b) { win.step(in, out, x, a, b); };
    // The columns whose window reaches past an end of the row, and between
    // them those whose window lies inside it, without the clamps.
    const int inner0 = std::min(r, W), inner1 = std::max(inner0, W - 1 - r);
    int x = 0;
    for (; x < inner0; ++x)
        step(x, std::size_t(std::min(x + r, W - 1)) * C, 0);
    for (; x < inner1; ++x)
        step(x, std::size_t(x + r) * C, std::size_t(x - r) * C);
    for (; x < W; ++x)
        step(x, std::size_t(W - 1) * C, std::size_t(std::max(x - r, 0)) * C);
}

// The first horizontal pass of flashBlurRegion: rows y0.. of `light`
// (light only in the rectangle `lit`) into the same rows of `temp`. False
// when a row of zeros cannot be had.
template <int C>
bool flashFirstRowSums(int W, int H, int x0, int y0, int radius, const float *light, float *temp, const int *lit)
{
    const std::size_t rowLen = std::size_t(W) * C, len = std::size_t(W - x0) * C;
    std::atomic<bool> failed{false};
    MP_ForEveryBand(y0, H - y0, MP_GetBandCount(), [&](int start, int end, int) {
        thread_local std::vector<float> padded;
        try {
            if (padded.size() < len)
                padded.assign(len, 0.0f);
        } catch (const std::bad_alloc &) {
            failed = true;
            return;
        }
        const std::size_t a = std::size_t(lit[0] - x0) * C, piece = std::size_t(lit[2] - lit[0] + 1) * C;
        for (int y = start; y < end; ++y) {
            float *out = temp + std::size_t(y) * rowLen + std::size_t(x0) * C;
            if (y < lit[1] || y > lit[3]) {
                std::memset(out, 0, len * sizeof(float));
                continue;
            }
            std::memcpy(padded.data() + a, light + std::size_t(y) * rowLen + std::size_t(lit[0]) * C,
                        piece * sizeof(float));
            mp_boxblur::horRowFloat<C, false>(padded.data(), out, W - x0, radius);
        }
        std::memset(padded.data() + a, 0, piece * sizeof(float));
    });
    return !failed.load();
}

// mp_boxblur::horRowFloat<C, false> on rows start .. end - 1: row y read
// at in(y), written at out(y).
template <int C, class In, class Out>
void flashRowSumsRows(int start, int end, int n, int radius, In in, Out out)
{
    int y = start;
    for (; y + 4 <= end; y += 4) {
        const float *i[4] = {in(y), in(y + 1), in(y + 2), in(y + 3)};
        float *o[4] = {out(y), out(y + 1), out(y + 2), out(y + 3)};
        flashRowSums<C, 4>(i, o, n, radius);
    }
    for (; y < end; ++y)
        mp_boxblur::horRowFloat<C, false>(in(y), out(y), n, radius);
}

// The horizontal passes' rows in this many bands a thread: rows are
// independent, and small bands let the threads that are free take the
// rows of one held up (on a busy machine), where a band a thread would
// leave the others waiting.
constexpr int kFlashRowBandsPerThread = 4;

// flashRowSums on R rows whose input is known in columns 0 .. n - 1 only:
// every later column of a row equals its column n - 1 (n <= W). Once the
// window lies wholly in that constant tail, a step adds and takes away the
// same value t; when that leaves a row's sum as it was, every later step
// does the same, so every later output equals this one. The sums stop when
// all R rows got there: out is written in columns 0 .. the returned column
// (at least `bound`, at most W - 1), and every later column of a row
// equals that column. The same operations in the same order as
// flashRowSums up to there, so the same bits.
template <int C, int R>
int flashTailRowSums(const float *const *in, float *const *out, int W, int n, int r, int bound)
{
    auto at = [n](int i) { return std::size_t(std::min(i, n - 1)) * C; };
    FlashRowWindow<C, R> win;
    win.start(in, r, [&](int i) { return at(std::min(i, W - 1)); });
    auto step = [&](int x, std::size_t a, std::size_t b) { win.step(in, out, x, a, b); };
    auto &S = win.S;
    // From column xt on both ends of the window read the tail.
    const int xt = int(std::min<std::int64_t>(W, std::int64_t(n) - 1 + r));
    const int inner0 = std::min(r, xt), inner1 = std::max(inner0, std::min(xt, n - 1 - r));
    int x = 0;
    for (; x < inner0; ++x)
        step(x, at(std::min(x + r, W - 1)), at(std::max(x - r, 0)));
    for (; x < inner1; ++x)
        step(x, std::size_t(x + r) * C, std::size_t(x - r) * C);
    for (; x < xt; ++x)
        step(x, at(std::min(x + r, W - 1)), at(x - r));
    int last = W - 1;
    const std::size_t t = at(n - 1);
    for (; x < W; ++x) {
        bool still = true;
        const std::size_t o = std::size_t(x) * C;
        for (int k = 0; k < R; ++k)
            for (int ch = 0; ch < C; ++ch) {
                const float s0 = S[k][ch];
                S[k][ch] += in[k][t + ch];
                out[k][o + ch] = S[k][ch];
                S[k][ch] -= in[k][t + ch];
                still = still && S[k][ch] == s0;
            }
        if (still) {
            last = x;
            break;
        }
    }
    const int end = std::min(std::max(last, bound), W - 1);
    for (int k = 0; k < R; ++k)
        for (int c = last + 1; c <= end; ++c)
            for (int ch = 0; ch < C; ++ch)
                out[k][std::size_t(c) * C + ch] = out[k][std::size_t(last) * C + ch];
    return end;
}

// flashTailRowSums on rows start .. end - 1 (row y read at in(y), written
// at out(y)) whose first `zeros` columns are to be 0, four at a time: the
// column up to which row y is written goes to done[y]. The four rows are
// copied whole into rows of the thread's own (the zeros put there only),
// summed there and copied out, so that memory sees long runs instead of
// eight interleaved streams of single floats; when those rows cannot be
// had, and for the last rows, the zeros are put in the row and it is
// summed in place.
template <int C, class In, class Out>
void flashTailRowSumsRows(int start, int end, int W, int n, int zeros, int r, int bound, In in, Out out, int *done)
{
    thread_local std::vector<float> rows;
    const std::size_t len = std::size_t(W) * C, lead = std::size_t(zeros) * C;
    bool copy = true;
    try {
        if (end - start >= 4 && rows.size() < 8 * len)
            rows.resize(8 * len);
    } catch (const std::bad_alloc &) {
        copy = false;
    }
    auto inPlace = [&](int y) {
        float *row = in(y);
        std::memset(row, 0, lead * sizeof(float));
        return row;
    };
    int y = start;
    for (; y + 4 <= end; y += 4) {
        const float *i[4];
        float *o[4];
        for (int k = 0; k < 4; ++k) {
            if (!copy) {
                i[k] = inPlace(y + k), o[k] = out(y + k);
                continue;
            }
            float *b = rows.data() + std::size_t(k) * len;
            std::memset(b, 0, lead * sizeof(float));
            std::memcpy(b + lead, in(y + k) + lead, (std::size_t(n) * C - lead) * sizeof(float));
            i[k] = b, o[k] = rows.data() + std::size_t(4 + k) * len;
        }
        const int d = flashTailRowSums<C, 4>(i, o, W, n, r, bound);
        if (copy)
            for (int k = 0; k < 4; ++k)
                std::memcpy(out(y + k), o[k], std::size_t(d + 1) * C * sizeof(float));
        done[y] = done[y + 1] = done[y + 2] = done[y + 3] = d;
    }
    for (; y < end; ++y) {
        const float *i[1] = {inPlace(y)};
        float *o[1] = {out(y)};
        done[y] = flashTailRowSums<C, 1>(i, o, W, n, r, bound);
    }
}

// The aura's five box blurs (MP_MT_BlurFloat3BufferKernelSize, radius
// kernel / 5 each) over the columns x0.. of the rows y0.. only: outside
// them the light is 0 before the blur and stays exactly 0 through every
// pass, and inside the running sums start from the same exact zeros, so
// `temp` is as large as the light buffer, `acc` as one row of it; C floats
// a pixel. Before the blur the light lies only in the rectangle `lit`
// (bx0, by0, bx1, by1), and only that part of `light` holds it: the first
// pass reads each row from a copy of the rectangle's piece in a row of
// zeros, and gives the rows without light rows of zeros. False, with the
// blur not done, when such a row cannot be had.
template <int C>
bool flashBlurRegion(int kernel, int W, int H, int x0, int y0, float *light, float *temp, float *acc, const int *lit)
{
    const int step = kernel / 5;
    if (step <= 0 || x0 >= W || y0 >= H)
        return true;
    const int radius = step < W - 1 ? step : W - 1;
    const std::size_t rowLen = std::size_t(W) * C;
    const int n = MP_GetBandCount();
    for (int pass = 0; pass < 5; ++pass) {
        if (pass == 0) {
            if (!flashFirstRowSums<C>(W, H, x0, y0, radius, light, temp, lit))
                return false;
        } else {
            MP_ForEveryBand(y0, H - y0, n, [&](int start, int end, int) {
                auto at = [&](float *p) {
                    return [=](int y) { return p + std::size_t(y) * rowLen + std::size_t(x0) * C; };
                };
                flashRowSumsRows<C>(start, end, W - x0, radius, at(light), at(temp));
            });
        }
        MP_ForEveryBand(x0, W - x0, n, [&](int start, int end, int) {
            mp_boxblur::vertBandFloat<C, false>(temp + std::size_t(y0) * rowLen, light + std::size_t(y0) * rowLen, W,
                                               H - y0, radius, start, end, acc + std::size_t(start) * C);
        });
    }
    return true;
}

// The first horizontal pass of flashBlurDirect with flashTailRowSums: rows
// 0 .. R - 1 of the region (rows y0.., columns x0..) of `light`, with light
// only in the rectangle `lit` (absolute columns and rows), into `out` (the
// region of `temp`), each written at least up to column `bound` of the
// region and how far in done[y]. Right of the rectangle the light is 0:
// the input is known up to the first column past it. False when the rows
// holding a copy of the rectangle's pieces cannot be had.
template <int C>
bool flashFirstTailRowSums(int W, int x0, int y0, int R, int radius, const float *light, float *out, const int *lit,
                           int bound, int *done)
{
    const std::size_t rowLen = std::size_t(W) * C;
    const int n = std::min(W, lit[2] + 2) - x0;
    const std::size_t len = std::size_t(n) * C, a = std::size_t(lit[0] - x0) * C;
    const std::size_t piece = std::size_t(lit[2] - lit[0] + 1) * C;
    std::atomic<bool> failed{false};
    MP_ForEveryBand(0, R, MP_GetBandCount() * kFlashRowBandsPerThread, [&](int start, int end, int) {
        thread_local std::vector<float> padded;
        try {
            if (padded.size() < 4 * len)
                padded.resize(4 * len);
        } catch (const std::bad_alloc &) {
            failed = true;
            return;
        }
        std::fill(padded.begin(), padded.begin() + std::ptrdiff_t(4 * len), 0.0f);
        auto row = [&](int y) { return out + std::size_t(y) * rowLen; };
        const int l0 = std::clamp(lit[1] - y0, start, end), l1 = std::clamp(lit[3] - y0 + 1, l0, end);
        for (int y = start; y < end; ++y) {
            if (y >= l0 && y < l1)
                continue;
            std::memset(row(y), 0, std::size_t(bound + 1) * C * sizeof(float));
            done[y] = bound;
        }
        auto copy = [&](int k, int y) {
            std::memcpy(padded.data() + std::size_t(k) * len + a,
                        light + std::size_t(y0 + y) * rowLen + std::size_t(lit[0]) * C, piece * sizeof(float));
            return padded.data() + std::size_t(k) * len;
        };
        int y = l0;
        for (; y + 4 <= l1; y += 4) {
            const float *i[4] = {copy(0, y), copy(1, y + 1), copy(2, y + 2), copy(3, y + 3)};
            float *o[4] = {row(y), row(y + 1), row(y + 2), row(y + 3)};
            const int d = flashTailRowSums<C, 4>(i, o, W - x0, n, radius, bound);
            done[y] = done[y + 1] = done[y + 2] = done[y + 3] = d;
        }
        for (; y < l1; ++y) {
            const float *i[1] = {copy(0, y)};
            float *o[1] = {row(y)};
            done[y] = flashTailRowSums<C, 1>(i, o, W - x0, n, radius, bound);
        }
    });
    return !failed.load();
}

void flashTiming(double start, const char *stage);

// The pixels of a row the last vertical pass hands to the addition at a
// time (while they are still in the cache).
constexpr int kFlashPiecePixels = 256;

// mp_boxblur::vertBandFloat<C, false>'s window sums of floats j0 .. j1 - 1
// of the rows of `in` (R rows, rowLen floats apart), started: acc[j] as
// the pass starts it.
inline void flashColumnStart(const float *in, std::size_t rowLen, int R, int r, float *acc, std::size_t j0,
                             std::size_t j1)
{
    for (std::size_t j = j0; j < j1; ++j)
        acc[j] = float(r) * in[j];
    for (int k = 0; k <= r; ++k) {
        const float *row = in + std::size_t(std::min(k, R - 1)) * rowLen;
        for (std::size_t j = j0; j < j1; ++j)
            acc[j] += row[j];
    }
}

// One row of that pass: o = the sums times `area`, then the sums carried
// to the next row (add the row entering the window, less the one leaving).
MP_SIMD_BODY void flashColumnRowBody(const float *__restrict add, const float *__restrict sub, float *__restrict acc,
                                     float *__restrict o, std::size_t n, float area)
{
    for (std::size_t j = 0; j < n; ++j) {
        o[j] = acc[j] * area;
        acc[j] = acc[j] + add[j] - sub[j];
    }
}
MP_SIMD_DISPATCH(flashColumnRow, flashColumnRowBody);

// Four rows of that pass at once: each column's sums go through the same
// operations in the same order as four calls of flashColumnRowBody, held
// in a register between the rows, and four rows are read at a time (more
// reads in flight on rows far apart in memory).
MP_SIMD_BODY void flashColumnRows4Body(const float *__restrict a0, const float *__restrict s0,
                                       const float *__restrict a1, const float *__restrict s1,
                                       const float *__restrict a2, const float *__restrict s2,
                                       const float *__restrict a3, const float *__restrict s3, float *__restrict acc,
                                       float *__restrict o0, float *__restrict o1, float *__restrict o2,
                                       float *__restrict o3, std::size_t n, float area)
{
    for (std::size_t j = 0; j < n; ++j) {
        float s = acc[j];
        o0[j] = s * area;
        s = s + a0[j] - s0[j];
        o1[j] = s * area;
        s = s + a1[j] - s1[j];
        o2[j] = s * area;
        s = s + a2[j] - s2[j];
        o3[j] = s * area;
        acc[j] = s + a3[j] - s3[j];
    }
}
MP_SIMD_DISPATCH(flashColumnRows4, flashColumnRows4Body);

// Rows y0 .. y1 - 1 of that pass over floats j0 .. j1 - 1: row y written
// at out + (y - y0) x outLen, the sums carried on in acc.
inline void flashColumnRows(const float *in, std::size_t rowLen, int R, int r, float area, float *acc,
                            std::size_t j0, std::size_t j1, int y0, int y1, float *out, std::size_t outLen)
{
    int y = y0;
    for (; y + 4 <= y1; y += 4) {
        auto add = [&](int k) { return in + std::size_t(std::min(y + k + r + 1, R - 1)) * rowLen + j0; };
        auto sub = [&](int k) { return in + std::size_t(std::max(y + k - r, 0)) * rowLen + j0; };
        float *o = out + std::size_t(y - y0) * outLen + j0;
        flashColumnRows4(add(0), sub(0), add(1), sub(1), add(2), sub(2), add(3), sub(3), acc + j0, o, o + outLen,
                         o + 2 * outLen, o + 3 * outLen, j1 - j0, area);
    }
    for (; y < y1; ++y) {
        const float *add = in + std::size_t(std::min(y + r + 1, R - 1)) * rowLen;
        const float *sub = in + std::size_t(std::max(y - r, 0)) * rowLen;
        flashColumnRow(add + j0, sub + j0, acc + j0, out + std::size_t(y - y0) * outLen + j0, j1 - j0, area);
    }
}

// What the last pass of flashBlurDirect writes: the destination rows of
// flashFinalRows, computed from the aura as it leaves the blur.
struct FlashFinal {
    const std::uint16_t *from;
    std::uint16_t *to;
    const std::uint16_t *lit;
    int bx0, by0, bx1, by1;
    float factor;
    int slot[3];
};

// flashBlurRegion's blur (light only in the rectangle `lit`) followed by
// flashFinalRows, with one sweep over memory less: the last vertical pass
// hands each row, piece by piece, to the addition, which writes the
// destination; the blurred light is never stored. Rows y0.. get the aura
// from the column where it may be other than 0 (x0 or right of it), the
// rest of the destination flashBothDarkRow (the same bits as an aura of
// 0). The same sums in the same order, so the same bits. Prints the blur's timing
// line before the addition and restarts *blurStart. False with the
// destination untouched when a cancel request or a failure came before
// the addition, or a row of zeros could not be had.
template <int C>
bool flashBlurDirect(int kernel, int reach, int W, int H, int x0, int y0, float *light, float *temp, float *acc,
                     const int *lit, const FlashFinal &f, double *blurStart)
{
    const int radius = std::min(kernel / 5, W - 1);
    const std::size_t rowLen = std::size_t(W) * C;
    const int R = H - y0, n = MP_GetBandCount();
    const float c = 1.0f / float(2 * radius + 1), area = c / float(2 * radius + 1);
    // The region: rows from y0, columns from x0.
    float *sums = temp + std::size_t(y0) * rowLen + std::size_t(x0) * C;
    float *blurred = light + std::size_t(y0) * rowLen + std::size_t(x0) * C;
    auto floats = [&](int x) { return std::size_t(x - x0) * C; };
    // Right of the streaks the light is 0, so every row of every pass ends
    // in a run of equal values (flashTailRowSums): the columns right of
    // `tail` equal column `tail` in every row of the buffer a vertical pass
    // reads, which makes the columns it writes there equal too. Passes
    // store and read the columns up to `tail` only. Each horizontal pass
    // writes up to `reach` + 3 columns further right than the last one
    // reached, whatever the aura's radius (so that the time stays with the
    // widest aura), or further where the equal values start later; `done`
    // holds how far each row went, and the rows that stopped short are
    // filled up to the furthest.
    std::vector<int> done;
    try {
        done.assign(std::size_t(R), 0);
    } catch (const std::bad_alloc &) {
        if (MP_frameBlock.failure)
            MP_frameBlock.failure->set();
        return false;
    }
    auto bound = [&](int t) { return int(std::min<std::int64_t>(W - 1, std::int64_t(t) + reach + 3)); };
    // Each horizontal pass spreads the light at most `reach` + 1 columns
    // further left, so after the p-th the columns left of
    // bx0 - p x (reach + 1) are exactly 0: the p-th horizontal pass and the
    // vertical pass after it start there (`from` of the pass before). The
    // horizontal pass's sums start from the same exact 0 there as they
    // would further left; the next horizontal pass starts another
    // `reach` + 1 columns further left, over zeros it is given.
    auto leftOf = [&](int p) {
        return int(std::max<std::int64_t>(x0, std::int64_t(lit[0]) - std::int64_t(p) * (reach + 1)));
    };
    int tail = std::min(W - 1, lit[2] + 1), from = leftOf(1);
    if (!flashFirstTailRowSums<C>(W, from, y0, R, radius, light, sums + floats(from), lit, bound(tail) - from,
                                  done.data())) {
        if (MP_frameBlock.failure)
            MP_frameBlock.failure->set();
        return false;
    }
    auto widen = [&](int from) {
        const int furthest = *std::max_element(done.begin(), done.end());
        if (furthest > bound(tail) - from)
            MP_ForEveryBand(0, R, n * kFlashRowBandsPerThread, [&](int start, int end, int) {
                for (int y = start; y < end; ++y) {
                    float *row = sums + std::size_t(y) * rowLen + floats(from);
                    for (int x = done[std::size_t(y)] + 1; x <= furthest; ++x)
                        std::memcpy(row + std::size_t(x) * C, row + std::size_t(done[std::size_t(y)]) * C,
                                    C * sizeof(float));
                }
            });
        tail = from + furthest;
    };
    widen(from);
    // The first four vertical passes into the light buffer, each followed
    // by the next horizontal pass back into `temp`.
    for (int pass = 1; pass < 5; ++pass) {
        if (MP_frameCancelled())
            return false;
        const int last = from;
        from = leftOf(pass + 1);
        MP_ForEveryBand(last, tail + 1 - last, n, [&](int start, int end, int) {
            flashColumnStart(sums, rowLen, R, radius, acc, floats(start), floats(end));
            flashColumnRows(sums, rowLen, R, radius, area, acc, floats(start), floats(end), 0, R, blurred, rowLen);
        });
        const int width = tail + 1 - from, next = bound(tail) - from;
        MP_ForEveryBand(0, R, n * kFlashRowBandsPerThread, [&](int start, int end, int) {
            flashTailRowSumsRows<C>(
                start, end, W - from, width, last - from, radius, next,
                [&](int y) { return blurred + std::size_t(y) * rowLen + floats(from); },
                [&](int y) { return sums + std::size_t(y) * rowLen + floats(from); }, done.data());
        });
        widen(from);
    }
    flashTiming(*blurStart, "gauss-soften Aura");
    *blurStart = MP_UI_GetActualTime();
    if (MP_frameCancelled() || (MP_frameBlock.failure && MP_frameBlock.failure->isSet()))
        return false;
    // From here on the run completes whatever a cancel request says, so
    // that the destination ends either untouched or complete. Columns right
    // of `tail` take the aura of column `tail`, which a band that does not
    // hold it sums on its own.
    const float *in = sums;
    const FlashBothSlots both = flashBothSlotsFor(C, f.slot);
    // Four rows at a time: the column sums of a piece for four rows, then
    // their additions.
    constexpr int kRows = 4;
    constexpr std::size_t kAuraRow = std::size_t(kFlashPiecePixels) * C;
    auto columns = [&](int start, int end) {
        float aura[kRows * kAuraRow], spread[kFlashPiecePixels * 3];
        const int dense = std::min(end, tail + 1), same = std::max(start, tail + 1);
        float edge[kRows * C], edgeAcc[C];
        if (start < dense)
            flashColumnStart(in, rowLen, R, radius, acc, floats(start), floats(dense));
        if (same < end)
            flashColumnStart(in + floats(tail), rowLen, R, radius, edgeAcc, 0, C);
        for (int y = 0; y < R; y += kRows) {
            const int rows = std::min(kRows, R - y);
            const std::uint16_t *from[kRows], *work[kRows];
            std::uint16_t *to[kRows];
            std::size_t a[kRows], e[kRows];
            for (int k = 0; k < rows; ++k) {
                const int Y = y0 + y + k;
                const std::size_t row = std::size_t(Y) * std::size_t(W) * 3;
                from[k] = f.from + row, to[k] = f.to + row;
                const bool lit = Y >= f.by0 && Y <= f.by1 && f.bx1 >= f.bx0;
                a[k] = lit ? std::size_t(f.bx0) : std::size_t(W);
                e[k] = lit ? std::size_t(f.bx1) + 1 : std::size_t(W);
                work[k] = lit ? f.lit + std::size_t(Y - f.by0) * (e[k] - a[k]) * 3 : nullptr;
            }
            for (int q0 = start; q0 < dense; q0 += kFlashPiecePixels) {
                const std::size_t p0 = std::size_t(q0), p1 = std::size_t(std::min(q0 + kFlashPiecePixels, dense));
                const std::size_t j0 = floats(q0);
                flashColumnRows(in + j0, rowLen, R, radius, area, acc + j0, 0, (p1 - p0) * C, y, y + rows, aura,
                                kAuraRow);
                for (int k = 0; k < rows; ++k)
                    flashAddPiece(aura + std::size_t(k) * kAuraRow, C, f.slot, spread, from[k], work[k], to[k], p0,
                                  p1, a[k], e[k], f.factor, both);
            }
            if (same >= end)
                continue;
            flashColumnRows(in + floats(tail), rowLen, R, radius, area, edgeAcc, 0, C, y, y + rows, edge, C);
            const int fill = std::min(end - same, kFlashPiecePixels);
            for (int k = 0; k < rows; ++k) {
                for (int x = 0; x < fill; ++x)
                    for (int ch = 0; ch < C; ++ch)
                        aura[x * C + ch] = edge[k * C + ch];
                for (int q0 = same; q0 < end; q0 += kFlashPiecePixels) {
                    const std::size_t p0 = std::size_t(q0), p1 = std::size_t(std::min(q0 + kFlashPiecePixels, end));
                    flashAddPiece(aura, C, f.slot, spread, from[k], work[k], to[k], p0, p1, a[k], e[k], f.factor,
                                  both);
                }
            }
        }
    };
    // The rest of the destination (rows above y0, columns left of `from`)
    // takes no aura: it goes in row bands queued after the column bands,
    // so that the threads whose columns are done early (right of `tail`,
    // or not held up on a busy machine) take it while the others finish,
    // instead of all waiting for the slowest column band first.
    auto dark = [&](int start, int end) {
        for (int y = start; y < end; ++y) {
            const std::size_t row = std::size_t(y) * std::size_t(W) * 3;
            const std::size_t count = y < y0 ? std::size_t(W) * 3 : std::size_t(from) * 3;
            if (count > 0)
                flashBothDarkRow(f.from + row, f.to + row, count, f.factor);
        }
    };
    const int darkBands = n * kFlashRowBandsPerThread;
    MP_ForEveryBand(0, n + darkBands, n + darkBands, [&](int b, int, int) {
        if (b < n) {
            const int start = b == 0 ? from : MP_BandEnd(from, W - from, b, n);
            const int end = MP_BandEnd(from, W - from, b + 1, n);
            if (end > start)
                columns(start, end);
            return;
        }
        const int d = b - n, start = d == 0 ? 0 : MP_BandEnd(0, H, d, darkBands);
        const int end = MP_BandEnd(0, H, d + 1, darkBands);
        if (end > start)
            dark(start, end);
    });
    return true;
}

// Columns x0 .. x1 - 1 of rows y0 .. y1 - 1 of a light buffer of C floats
// a pixel, W pixels a row, set to 0, in row bands that look at the cancel
// request before each row. False when a cancel request stopped it.
bool flashClearRegion(float *light, int C, int W, int x0, int y0, int x1, int y1)
{
    if (x0 >= x1 || y0 >= y1)
        return !MP_frameCancelled();
    const std::size_t rowLen = std::size_t(W) * std::size_t(C);
    std::atomic<bool> stopped{false};
    MP_ForEachBand(y0, y1 - y0, MP_GetBandCount(), [&](int start, int end, int) {
        for (int y = start; y < end; ++y) {
            if (MP_frameCancelled()) {
                stopped.store(true, std::memory_order_relaxed);
                return;
            }
            std::memset(light + std::size_t(y) * rowLen + std::size_t(x0) * std::size_t(C), 0,
                        std::size_t(x1 - x0) * std::size_t(C) * sizeof(float));
        }
    });
    return !stopped.load() && !MP_frameCancelled();
}

// Rows of `to` = factor x streak light + `from`, per channel, cut at white.
void flashAddGlowRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const FlashValues v = MP_frameValues<FlashValues>();
    const std::size_t n = std::size_t(b.width) * 3;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * n;
        for (std::size_t i = 0; i < n; ++i) {
            const float s = v.factor * v.streaks[row + i] + float(v.from[row + i]) * MP_FRAME_C;
            v.to[row + i] = s > 1.0f ? 65535 : (unsigned short)(int(s * 65535.0f));
        }
    }
}

// Rows of the destination: the layer step of the lit work image
// (MP_frameBlock.input) over the source. No selection here: it acted
// through the streaks' thickness.
void flashLayerRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t n = std::size_t(b.width) * 3;
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (std::size_t i = std::size_t(y) * n, e = i + n; i < e; i += 3)
            MP_frameStore(b.output + i, MP_frameLayerOpacity(b.layerMode, MP_frameLoad(b.source + i),
                                                             MP_frameLoad(b.input + i), b.opacity));
}

// Milliseconds since `start`, printed under the stage's name.
void flashTiming(double start, const char *stage)
{
    std::printf("%8.2f ms %s\r\n", MP_UI_CalcTimeDifference(start), stage);
    std::fflush(stdout);
}

void flashProgress(float share)
{
    C_AddMessage(mp_progress::_category, mp_progress::_progressstart + share * mp_progress::_progressdelta);
}

} // namespace

MP_NATURE_ENTRY(Flash)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float s = MP_runRenderScale(params, width, height).scale, q = std::sqrt(s);
    const float breite = MP_frameSlider(params, 0), energy = MP_frameSlider(params, 1);
    const float teilung = MP_frameSlider(params, 2), aura = MP_frameSlider(params, 3);
    const float dynamik = MP_frameSlider(params, 4), variation = MP_frameSlider(params, 5);
    const int auraKernel = int(float(width < height ? width : height) * 0.45f * aura * s);
    const std::size_t npix = MP_framePixels(width, height);

    // The light buffer and the work image: one block of the scratch buffer,
    // which is kept from run to run (a fresh block of this size costs its
    // first touch on every run), or the work image on its own for the
    // reference. The faster path keeps the blur's temporary and its row of
    // sums in the same block (light, temporary, sums, work image) or, when
    // that much cannot be had, blurs with the blur's own temporary as the
    // reference does.
    const bool reference = MP_natureReference();
    const std::uint64_t regionBytes =
        std::uint64_t(npix) * 30u + std::uint64_t(width) * 12u;
    float *streaks = reference ? nullptr : static_cast<float *>(MP_frameScratch(regionBytes));
    float *blurTemp = nullptr, *blurAcc = nullptr;
    unsigned short *work = nullptr;
    if (streaks) {
        blurTemp = streaks + npix * 3;
        blurAcc = blurTemp + npix * 3;
        work = reinterpret_cast<unsigned short *>(blurAcc + std::size_t(width) * 3);
    } else {
        streaks = static_cast<float *>(MP_frameScratch(std::uint64_t(npix) * (reference ? 12u : 18u)));
        if (streaks)
            work = reference ? static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u))
                             : reinterpret_cast<unsigned short *>(streaks + npix * 3);
    }
    const bool region = blurTemp != nullptr;
    if (!streaks || !work) {
        if (reference)
            MP_frameFree(work);
        flashProgress(1.0f);
        return -1;
    }
    const MP_TaskFunction addGlowRows = reference ? flashAddGlowRows : flashAddGlowRowsFast;
    MP_calcPrepareGeometry(width, height, 9, params);
    MP_frameBegin(width, height, source, 9, -1);
    MP_frameBlock.layerMode = MP_frameLayerMode(params, 8);
    MP_frameBlock.opacity = MP_frameOpacity(params, 8);
    const bool layered = MP_entryIsFull(params);
    auto seed = [variation] {
        MP_UI_SetRandomSeed(305419896);
        for (int i = int(variation * 1000.0f); i > 0; --i) {
            const int a = MP_rand(), b = MP_rand();
            MP_UI_SetRandomSeed(((a & 0x7FFF) << 16) + (b & 0x7FFF));
        }
        _flashes = 0;
    };
    auto mapped = [q](float v) { return (v * 1.04f - 0.02f) * q; };
    const float X1 = mapped(MP_frameSlider(params, 6, 0)), Y1 = mapped(MP_frameSlider(params, 6, 1));
    const float DX = (mapped(MP_frameSlider(params, 6, 2)) - X1) * float(width);
    const float DY = (mapped(MP_frameSlider(params, 6, 3)) - Y1) * float(height);
    const float L = std::sqrt(DX * DX + DY * DY);
    // A line of zero length: no step, and the whole energy spent on the
    // first disc, which lies at the start.
    const float k = L > 0.0f ? q * 0.70710677f / L : 0.0f;
    const float energyStep = L > 0.0f ? 0.5f * q / L : 2.0f;
    FlashBolt bolt;
    bolt.buffer = streaks;
    bolt.width = width, bolt.height = height;
    bolt.spread = 2.0f * dynamik;
    bolt.probStep = std::pow(teilung, 1.5f) * 7.0e-05f;
    bolt.inv = 1.0f / q, bolt.q = q;
    for (int c = 0; c < 3; ++c)
        bolt.colour[c] = MP_frameSlider(params, 7, 2 + c);
    bolt.params = params;
    bolt.selection = params->geometry_needed != 0;
    FlashLooks looks;
    bolt.looks = &looks;
    auto walk = [&] {
        seed();
        flashStreak(bolt, true, (1.0f + 15.0f * breite) * s, energy, energyStep, 0.0f, X1 * float(width),
                    Y1 * float(height), DX * k, DY * k);
    };
    // The faster path walks the bolt once listing its discs, clears only
    // the columns and rows the aura can reach from them, then draws the
    // discs in the walk's order: the same sums. The reference (or a list
    // that cannot be had) clears everything and draws as it walks.
    int lightX0 = 0, lightY0 = 0, reachRadius = 0;
    FlashValues v;
    std::vector<FlashDisc> discs;
    bool listed = false;
    double t = MP_UI_GetActualTime();
    if (region) {
        // Equal colour components gather the same light: each distinct one
        // gets a float of the buffer, which the channels share.
        const float colour[3] = {bolt.colour[0], bolt.colour[1], bolt.colour[2]};
        int channels = 0;
        for (int c = 0; c < 3; ++c) {
            int k = 0;
            while (k < channels && !(bolt.colour[k] == colour[c]))
                ++k;
            if (k == channels)
                bolt.colour[channels++] = colour[c];
            v.slot[c] = k;
        }
        v.channels = channels;
        int reach[4] = {0, 0, -1, -1};
        bolt.discs = &discs, bolt.reach = reach;
        try {
            walk();
            listed = true;
        } catch (const std::bad_alloc &) {
            discs = std::vector<FlashDisc>();
        }
        bolt.discs = nullptr, bolt.reach = nullptr;
        if (!listed) {
            for (int c = 0; c < 3; ++c)
                bolt.colour[c] = colour[c], v.slot[c] = c;
            v.channels = 3;
        }
        if (listed) {
            // The reach of the widest aura of the slider (the kernel at
            // "Aura" 1) or of this one, if wider: the region, and with it
            // the blur's time, does not change with "Aura".
            const int widest = int(float(width < height ? width : height) * 0.45f * s);
            const int step = (auraKernel > widest ? auraKernel : widest) / 5;
            const int radius = step <= 0 ? 0 : (step < width - 1 ? step : width - 1);
            reachRadius = radius;
            const std::int64_t margin = 5 * (std::int64_t(radius) + 1) + 2;
            lightX0 = width, lightY0 = height;
            if (reach[2] >= reach[0]) {
                v.bx0 = reach[0], v.by0 = reach[1], v.bx1 = reach[2], v.by1 = reach[3];
                lightX0 = int(std::max<std::int64_t>(0, reach[0] - margin));
                lightY0 = int(std::max<std::int64_t>(0, reach[1] - margin));
            }
            // The streaks' time is the walk's and the drawing's.
            const double walkTime = MP_UI_GetActualTime() - t;
            t = MP_UI_GetActualTime();
            // With a blur only the streaks' rectangle is read before the
            // blur writes the region; without one the whole region is.
            const bool cleared =
                !looks.stopped &&
                (auraKernel / 5 > 0 && v.bx1 >= v.bx0
                     ? flashClearRegion(streaks, v.channels, width, v.bx0, v.by0, v.bx1 + 1, v.by1 + 1)
                     : flashClearRegion(streaks, v.channels, width, lightX0, lightY0, width, height));
            if (cleared) {
                flashTiming(t, "Clear Buffer");
                t = MP_UI_GetActualTime();
                // By row bands, each band drawing its rows of every disc
                // in the walk's order: each pixel gets the same sums. A
                // band looks at the cancel request as its work gathers
                // (a disc it passes by counts as a pixel).
                bolt.channels = v.channels;
                std::atomic<bool> stopped{false};
                if (v.by1 >= v.by0)
                    MP_ForEachBand(v.by0, v.by1 - v.by0 + 1, MP_GetBandCount(), [&](int start, int end, int) {
                        FlashLooks band;
                        for (const FlashDisc &d : discs) {
                            const std::int64_t drawn = d.py - d.r < end && d.py + d.r >= start
                                                           ? flashDisc(bolt, d.px, d.py, d.r, d.U2, d.V, start, end)
                                                           : 0;
                            if (band.add(drawn + 1)) {
                                stopped.store(true, std::memory_order_relaxed);
                                return;
                            }
                        }
                    });
                looks.stopped = stopped.load() || MP_frameCancelled();
                if (!looks.stopped)
                    flashTiming(t - walkTime, "Calc Streaks");
            } else {
                looks.stopped = true;
            }
        }
    }
    if (!listed) {
        // On the calling thread, looking at the cancel request before
        // each row.
        t = MP_UI_GetActualTime();
        const std::size_t rowFloats = std::size_t(width) * 3u;
        for (int y = 0; y < height && !looks.stopped; ++y) {
            looks.stopped = MP_frameCancelled();
            if (!looks.stopped)
                std::memset(streaks + std::size_t(y) * rowFloats, 0, rowFloats * sizeof(float));
        }
        if (!looks.stopped) {
            flashTiming(t, "Clear Buffer");
            t = MP_UI_GetActualTime();
            walk();
            if (!looks.stopped)
                flashTiming(t, "Calc Streaks");
        }
    }
    flashProgress(0.1f);
    // A cancel request that stopped the streaks: nothing was written.
    if (looks.stopped) {
        if (reference)
            MP_frameFree(work);
        flashProgress(1.0f);
        return MP_frameFinish(false, nullptr, nullptr, npix);
    }

    const TaskFuncParams tp = MP_frameTask(params);
    t = MP_UI_GetActualTime();
    v.factor = 1.0f, v.from = source, v.to = work, v.streaks = streaks;
    // Before the blur the light lies in the streaks' rectangle, and only
    // that part of the buffer was cleared when the blur follows.
    if (listed && auraKernel / 5 > 0)
        v.x0 = v.bx0, v.y0 = v.by0, v.x1 = v.bx1 + 1, v.y1 = v.by1 + 1;
    else
        v.x0 = lightX0, v.y0 = lightY0;
    // Without layer step the aura is added straight from the source: the
    // work image is needed only where the streaks lie, packed in its place.
    const bool direct = listed && !layered;
    bool ok;
    if (direct) {
        v.lit = work;
        MP_frameSetValues(v);
        ok = v.by1 < v.by0 || MP_frameRunRows(flashLitRows, tp, v.by1 - v.by0 + 1, MP_frameBands());
    } else {
        MP_frameSetValues(v);
        ok = MP_frameRunRows(addGlowRows, tp, height, MP_frameBands());
    }
    flashTiming(t, "Add Streaks to Image");
    flashProgress(0.2f);

    // Straight from the source with a blur over a region that holds light:
    // the blur hands its last pass to the addition of the aura.
    if (ok && direct && auraKernel / 5 > 0 && lightX0 < width && lightY0 < height) {
        t = MP_UI_GetActualTime();
        FlashFinal f{source, destination, work, v.bx0, v.by0, v.bx1, v.by1, 16.0f * aura, {v.slot[0], v.slot[1], v.slot[2]}};
        const int lit[4] = {v.bx0, v.by0, v.bx1, v.by1};
        const auto blur = v.channels == 1   ? flashBlurDirect<1>
                          : v.channels == 2 ? flashBlurDirect<2>
                                            : flashBlurDirect<3>;
        ok = !MP_frameCancelled() &&
             blur(auraKernel, reachRadius, width, height, lightX0, lightY0, streaks, blurTemp, blurAcc, lit, f, &t);
        if (ok)
            flashTiming(t, "Add Aura to Image");
        flashProgress(1.0f);
        return ok ? 0 : MP_frameFinish(false, nullptr, nullptr, npix);
    }
    if (ok) {
        t = MP_UI_GetActualTime();
        // The blur's own temporary missing is a failure of the run.
        if (listed) {
            ok = !MP_frameCancelled();
            const int lit[4] = {v.bx0, v.by0, v.bx1, v.by1};
            const auto blur = v.channels == 1   ? flashBlurRegion<1>
                              : v.channels == 2 ? flashBlurRegion<2>
                                                : flashBlurRegion<3>;
            const bool blurred =
                !ok || blur(auraKernel, width, height, lightX0, lightY0, streaks, blurTemp, blurAcc, lit);
            if (!blurred && MP_frameBlock.failure)
                MP_frameBlock.failure->set();
            ok = ok && blurred && !MP_frameCancelled();
        } else {
            ok = MP_MT_BlurFloat3BufferKernelSize(auraKernel, 5, width, height, streaks, streaks, 12, 12) == 0 &&
                 !MP_frameCancelled();
        }
        flashTiming(t, "gauss-soften Aura");
    }
    if (!ok) {
        if (reference)
            MP_frameFree(work);
        flashProgress(1.0f);
        return MP_frameFinish(false, nullptr, nullptr, npix);
    }
    t = MP_UI_GetActualTime();
    v.x0 = lightX0, v.y0 = lightY0, v.x1 = 1 << 30, v.y1 = 1 << 30;
    v.factor = 16.0f * aura, v.from = work, v.to = layered ? work : destination;
    MP_frameSetValues(v);
    if (layered) {
        ok = MP_frameRunRows(addGlowRows, tp, height, MP_frameBands());
        flashTiming(t, "Add Aura to Image");
        flashProgress(0.9f);
        MP_frameBlock.input = work;
        MP_frameBlock.output = destination;
        ok = ok && MP_entryRunDirect(flashLayerRows, tp, height, MP_frameBands());
    } else if (direct) {
        v.from = source;
        MP_frameSetValues(v);
        ok = MP_entryRunDirect(flashFinalRows, tp, height, MP_frameBands());
        flashTiming(t, "Add Aura to Image");
    } else {
        ok = MP_entryRunDirect(addGlowRows, tp, height, MP_frameBands());
        flashTiming(t, "Add Aura to Image");
        flashProgress(0.9f);
    }
    if (reference)
        MP_frameFree(work);
    flashProgress(1.0f);
    return ok ? 0 : MP_frameFinish(false, nullptr, nullptr, npix);
}
