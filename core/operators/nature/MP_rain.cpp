// "Regen" draws slanted, anti-aliased rain streaks that pull the pixels
// they cross towards a light grey. Drops are spread evenly over the height
// by index, their columns and lengths drawn from the seeded generator; a
// streak that leaves the picture continues at the opposite edge. Drops are
// drawn in groups whose columns cannot meet, so groups run side by side
// and the picture does not depend on the thread count.
#include "core/operators/nature/MP_natureops.h"

#include "core/operators/frame/MP_frameentry.h"
#include "core/operators/nature/MP_nature_internal.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

struct RainValues {
    float density = 0.01f; // D
    float dir = 0.0f;      // horizontal travel per row
    int drops = 0;         // N
    int firstGroup = 0;    // the group of the pass's row 0
    const float *x = nullptr;
    const float *strength = nullptr;
    const float *length = nullptr;
    const int *group = nullptr;
    // The band drawing (null: the groups are drawn one after another):
    // the drop indices of the groups 0, 1, 2, 3, 10, 11 and -1, each in
    // index order, with their counts, the first row of every drop, the
    // longest streak and whether the first rows of each group never fall
    // (so that a band finds its drops by bisection).
    const int *order = nullptr;
    int groupCount[7] = {};
    const int *firstRow = nullptr;
    int longest = 0;
    bool sorted = false;
};

// The drop count for a picture: (height + width) x 50 x D, computed in
// single precision; bounded by what the arrays may hold.
int rainDrops(int width, int height, float density)
{
    const float n = float(std::int64_t(height) + width) * 50.0f * density;
    return n < 1.0f ? 0 : (n < 2.0e9f ? int(n) : 2000000000);
}

// One step of a streak at row `row`, column position u: the pixel at
// trunc(u) and its right neighbour (wrapping to column 0) are pulled toward
// the rain's light grey, split by the fraction of u, P out of 16384 in all.
inline void rainStreakStep(unsigned short *img, int w, int row, float u, float P)
{
    int cx = int(u);
    cx = cx >= w ? w - 1 : (cx < 0 ? 0 : cx);
    const float f = 1.0f - (u - float(cx));
    const std::int64_t J = std::int64_t(f * P), M = std::int64_t((1.0f - f) * P);
    unsigned short *rowp = img + std::size_t(row) * std::size_t(w) * 3;
    unsigned short *a = rowp + 3 * std::size_t(cx);
    unsigned short *b = rowp + 3 * std::size_t(cx + 1 < w ? cx + 1 : 0);
    for (int c = 0; c < 3; ++c)
        a[c] = (unsigned short)((J * 52428 + std::int64_t(a[c]) * (16384 - J)) >> 14);
    for (int c = 0; c < 3; ++c)
        b[c] = (unsigned short)((M * 52428 + std::int64_t(b[c]) * (16384 - M)) >> 14);
}

// One streak: rows from its first row down, the column moving by dir a
// row, each step wrapped once into the picture.
void rainDrawDrop(unsigned short *img, int w, int h, const RainValues &v, int i, float rowStep, bool prefetch)
{
    float u = v.x[i];
    const float len = v.length[i];
    const int cnt = int(len);
    int row = int(float(i) * rowStep);
    row = row >= h ? row - h : row;
    row = row < 0 ? 0 : (row >= h ? h - 1 : row);
    const float strength = v.strength[i] * 16384.0f;
    for (int k = 0; k < cnt; ++k) {
        if (u < 0.0f)
            u += float(w);
        else if (u >= float(w))
            u -= float(w);
        if (row >= h)
            row = 0;
        const float t = float(k) / len;
        const float P = (t < 0.8f ? 1.25f * t : 1.0f - 5.0f * (t - 0.8f)) * strength;
        if (prefetch) {
            // A hint only: the pixel a few steps further down, where the
            // streak will be (near enough; wrapping is ignored), is asked
            // into the cache while this one is worked on.
            const int ahead = row + 6;
            const float ua = u + 6.0f * v.dir;
            if (ahead < h && ua >= 0.0f && ua < float(w - 1))
                __builtin_prefetch(img + (std::size_t(ahead) * std::size_t(w) + std::size_t(ua)) * 3, 1);
        }
        rainStreakStep(img, w, row, u, P);
        ++row;
        u += v.dir;
    }
}

// The first row of drop i (row step o = height / N), wrapped into the
// picture.
inline int rainFirstRow(int i, float rowStep, int h)
{
    int row = int(float(i) * rowStep);
    row = row >= h ? row - h : row;
    return row < 0 ? 0 : (row >= h ? h - 1 : row);
}

// rainDrawDrop for the rows [y0, y1) only: the streak is followed from its
// first step as there (the same column sums and wraps), and only its
// steps on those rows change pixels.
void rainDrawDropRows(unsigned short *img, int w, int h, const RainValues &v, int i, int firstRow, int y0, int y1)
{
    float u = v.x[i];
    const float len = v.length[i];
    const int cnt = int(len);
    int row = firstRow;
    const float strength = v.strength[i] * 16384.0f;
    const bool wraps = firstRow + cnt > h;
    for (int k = 0; k < cnt; ++k, ++row, u += v.dir) {
        if (u < 0.0f)
            u += float(w);
        else if (u >= float(w))
            u -= float(w);
        if (row >= h)
            row = 0;
        if (row < y0)
            continue;
        if (row >= y1) {
            if (!wraps)
                break;
            continue;
        }
        const float t = float(k) / len;
        const float P = (t < 0.8f ? 1.25f * t : 1.0f - 5.0f * (t - 0.8f)) * strength;
        // A hint only, as in rainDrawDrop.
        const int ahead = row + 6;
        const float ua = u + 6.0f * v.dir;
        if (ahead < y1 && ua >= 0.0f && ua < float(w - 1))
            __builtin_prefetch(img + (std::size_t(ahead) * std::size_t(w) + std::size_t(ua)) * 3, 1);
        rainStreakStep(img, w, row, u, P);
    }
}

// The place of a group in the drawing order 0, 1, 2, 3, 10, 11, -1.
inline int rainGroupPlace(int group) { return group >= 0 && group <= 3 ? group : (group == -1 ? 6 : group - 6); }

// The task's rows of the source into the output, then all drops on them,
// group after group in the drawing order:
// every pixel gets the steps of the drops that cross it in the order the
// group passes give them (its group among 0..3 in index order, then its
// group 10 or 11, then group -1), as when the groups are drawn over the
// whole picture one pass after another, so the bands run side by side.
// A group at a time keeps the rows of a few streak lengths of a quarter
// or half of the picture in the cache.
void rainBandTask(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const RainValues v = MP_frameValues<RainValues>();
    const int w = b.width, h = b.height, y0 = tp.y_start, y1 = tp.y_end;
    const std::size_t rowLen = 3 * std::size_t(w);
    const int *list = v.order;
    for (int g = 0; g < 7; list += v.groupCount[g], ++g) {
        // Before group k of 0..3, the band's part of its quarter of the
        // columns starts as the source (the quarter's drops reach no other
        // column); the later groups find all columns copied.
        if (g < 4 && b.output != b.source) {
            const std::size_t c0 = std::size_t(std::int64_t(g) * w / 4), c1 = std::size_t(std::int64_t(g + 1) * w / 4);
            for (int y = y0; y < y1; ++y)
                std::memcpy(b.output + std::size_t(y) * rowLen + 3 * c0, b.source + std::size_t(y) * rowLen + 3 * c0,
                            (c1 - c0) * 3 * sizeof(unsigned short));
        }
        if (!list)
            continue;
        const int n = v.groupCount[g];
        auto draw = [&](int p0, int p1) {
            for (int p = p0; p < p1; ++p) {
                const int i = list[p], first = v.firstRow[i];
                const int cnt = int(v.length[i]);
                // Rows first .. first + cnt - 1, wrapping past the bottom.
                if (first + cnt <= h && (first >= y1 || first + cnt <= y0))
                    continue;
                rainDrawDropRows(b.output, w, h, v, i, first, y0, y1);
            }
        };
        if (!v.sorted || 2 * v.longest >= h) {
            draw(0, n);
            continue;
        }
        // The drops starting on rows y0 - longest .. y1 - 1, then those that
        // may wrap onto the band from the bottom, in index order.
        auto firstAt = [&](int row) {
            int lo = 0, hi = n;
            while (lo < hi) {
                const int mid = lo + (hi - lo) / 2;
                if (v.firstRow[list[mid]] < row)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            return lo;
        };
        const int a0 = firstAt(y0 - v.longest), a1 = firstAt(y1);
        draw(a0, a1);
        if (y0 < v.longest) {
            const int t0 = firstAt(h - v.longest);
            draw(t0 > a1 ? t0 : a1, n);
        }
    }
}

// The drops of one group (the task's row number picks it among the
// pass's groups), in index order.
void rainGroupTask(TaskFuncParams tp)
{
    static const int kGroups[] = {0, 1, 2, 3, 10, 11, -1};
    const TaskParamsV &b = MP_frameBlock;
    const RainValues v = MP_frameValues<RainValues>();
    const float rowStep = (1.0f / float(v.drops)) * float(b.height);
    const bool prefetch = !MP_natureReference();
    for (int g = tp.y_start; g < tp.y_end; ++g) {
        const int group = kGroups[v.firstGroup + g];
        for (int i = 0; i < v.drops; ++i)
            if (v.group[i] == group)
                rainDrawDrop(b.output, b.width, b.height, v, i, rowStep, prefetch);
    }
}

// What the drops are made from: the four arrays and the values of the
// draws.
struct RainArrays {
    float *x = nullptr, *strength = nullptr, *length = nullptr;
    int *group = nullptr;
    int width = 0;
    float lengthScale = 0.0f, transparency = 0.0f;
};

// Drop i from its three draws r0, r1, r2: column, strength, length and
// group.
inline void rainDropOf(const RainArrays &a, int i, int r0, int r1, int r2)
{
    const int width = a.width, half = width / 2;
    a.x[i] = float(r0 & 0x7FFF) * float(width) / 32768.0f;
    a.strength[i] = float(r1 & 0x7FFF) * ((1.0f - a.transparency) * 0.4f / 32768.0f);
    const float len = (float(r2 & 0x7FFF) / 32768.0f * 0.5f + 0.5f) * a.lengthScale;
    a.length[i] = len < 1.0f ? 1.0f : len;
    const std::int64_t al = std::int64_t(a.length[i]), c = std::int64_t(a.x[i]);
    const std::int64_t left = c - al - 1, right = c + al + 1;
    int g = -2;
    for (int k = 0; k < 4 && g == -2; ++k) {
        const std::int64_t qk = std::int64_t(k) * width / 4, qk1 = std::int64_t(k + 1) * width / 4;
        if (left >= qk && right < qk1)
            g = k;
    }
    if (g == -2)
        g = (left < 0 || right >= width) ? -1 : (right < half ? 10 : (left >= half ? 11 : -1));
    a.group[i] = g;
}

// The generator's state `steps` draws after `state`: the step s -> a s + c
// composed with itself by squaring.
std::uint32_t rainJump(std::uint32_t state, std::uint64_t steps)
{
    std::uint32_t c = MP_randStep(0u), a = MP_randStep(1u) - c;
    std::uint32_t A = 1u, C = 0u;
    for (; steps; steps >>= 1) {
        if (steps & 1u)
            C = a * C + c, A = a * A;
        c = a * c + c, a = a * a;
    }
    return A * state + C;
}

// The setup of the band drawing, in pieces of the drop indices on the
// pool: the drops, their first rows, and per piece the drops of each group
// in the drawing order (then where that group's drops of the piece go in
// the order array), the longest streak and whether the first rows rise.
struct RainSetup {
    RainArrays a;
    int *firstRow = nullptr, *order = nullptr;
    int *pieces = nullptr; // kRainPieceInts per piece
    std::uint32_t seed = 0;
    int height = 0;
    float rowStep = 0.0f;
};
// Per piece: 7 group counts, the longest streak, 1 + whether the first
// rows rise (0: the piece did not run), the first rows of its first and
// last drops.
constexpr int kRainPieceInts = 11;
constexpr int kRainMaxPieces = 256;

void rainSetupTask(TaskFuncParams tp)
{
    const RainSetup s = MP_frameValues<RainSetup>();
    int *piece = s.pieces + kRainPieceInts * tp.band_index;
    std::uint32_t state = rainJump(s.seed, 3u * std::uint64_t(tp.y_start));
    int last = -1;
    bool rising = true;
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        int r[3];
        for (int k = 0; k < 3; ++k) {
            state = MP_randStep(state);
            r[k] = MP_randOutput(state);
        }
        rainDropOf(s.a, i, r[0], r[1], r[2]);
        ++piece[rainGroupPlace(s.a.group[i])];
        const int first = rainFirstRow(i, s.rowStep, s.height), cnt = int(s.a.length[i]);
        s.firstRow[i] = first;
        piece[7] = cnt > piece[7] ? cnt : piece[7];
        rising = rising && first >= last;
        last = first;
    }
    piece[8] = rising ? 2 : 1;
    piece[9] = s.firstRow[tp.y_start];
    piece[10] = last;
}

void rainOrderTask(TaskFuncParams tp)
{
    const RainSetup s = MP_frameValues<RainSetup>();
    int *at = s.pieces + kRainPieceInts * tp.band_index;
    for (int i = tp.y_start; i < tp.y_end; ++i)
        s.order[at[rainGroupPlace(s.a.group[i])]++] = i;
}

// The drops and the tables of the band drawing into v (the arrays after
// the four drop arrays hold the order and the first rows); the generator
// left where the draws of all drops leave it. False when a cancel request
// stopped it.
bool rainTables(RainValues *v, const RainArrays &a, int height, TaskFuncParams tp)
{
    const int n = v->drops;
    const int pieceCount = MP_frameBands() < kRainMaxPieces ? MP_frameBands() : kRainMaxPieces;
    int pieces[kRainMaxPieces * kRainPieceInts] = {};
    RainSetup s;
    s.a = a;
    s.order = a.group + n;
    s.firstRow = s.order + n;
    s.pieces = pieces;
    s.seed = std::uint32_t(MP_UI_GetRandomSeed());
    s.height = height;
    s.rowStep = (1.0f / float(n)) * float(height);
    MP_frameSetValues(s);
    bool ok = MP_frameRunRows(rainSetupTask, tp, n, pieceCount);
    if (ok) {
        // Each piece's drops of a group go after those of the pieces before
        // it (the order pass cuts the pieces at the same drops).
        bool sorted = true;
        int at[7] = {}, lastFirst = -1;
        for (int p = 0; p < pieceCount; ++p) {
            const int *piece = pieces + kRainPieceInts * p;
            for (int g = 0; g < 7; ++g)
                v->groupCount[g] += piece[g];
            v->longest = piece[7] > v->longest ? piece[7] : v->longest;
        }
        for (int g = 1; g < 7; ++g)
            at[g] = at[g - 1] + v->groupCount[g - 1];
        for (int p = 0; p < pieceCount; ++p) {
            int *piece = pieces + kRainPieceInts * p;
            if (piece[8] != 0) {
                sorted = sorted && piece[8] == 2 && piece[9] >= lastFirst;
                lastFirst = piece[10];
            }
            for (int g = 0; g < 7; ++g) {
                const int count = piece[g];
                piece[g] = at[g];
                at[g] += count;
            }
        }
        v->sorted = sorted;
        v->order = s.order, v->firstRow = s.firstRow;
        ok = MP_frameRunRows(rainOrderTask, tp, n, pieceCount);
    }
    MP_UI_SetRandomSeed(std::int32_t(rainJump(s.seed, 3u * std::uint64_t(n))));
    return ok;
}

} // namespace

MP_NATURE_ENTRY(Rain)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    RainValues v;
    v.density = 0.99f * MP_frameSlider(params, 0) + 0.01f;
    v.drops = rainDrops(width, height, v.density);
    // Four arrays of N entries: x, strength, length (floats) and group;
    // for the band drawing two more: the drawing order and the first rows.
    const bool bands = !MP_natureReference();
    const std::uint64_t arrayBytes = std::uint64_t(v.drops) * 4u;
    void *arrays = v.drops > 0 ? MP_frameAlloc(arrayBytes * (bands ? 6u : 4u)) : nullptr;
    if (v.drops > 0 && !arrays)
        return -1;
    // The drops are drawn into a work image, which reaches the destination
    // only whole: the drawing is most of the run and looks at the cancel
    // request as each band starts, so a cancel leaves the destination as
    // it was.
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 4, 5, -1, false)) {
        MP_frameFree(arrays);
        return -1;
    }
    // The work image starts as the source, copied in bands on the pool
    // (the band drawing copies each band's rows itself).
    if (!bands)
        MP_CopyInBands(pass.out, source, MP_framePixels(width, height) * 3 * sizeof(unsigned short));

    RainArrays ar;
    ar.x = static_cast<float *>(arrays);
    ar.strength = ar.x + v.drops;
    ar.length = ar.strength + v.drops;
    ar.group = reinterpret_cast<int *>(ar.length + v.drops);
    ar.width = width;
    ar.lengthScale = (0.99f * MP_frameSlider(params, 1) + 0.01f) * std::pow(float(height), 0.6f);
    v.dir = (MP_frameSlider(params, 2) - 0.5f) * 2.0f;
    ar.transparency = MP_frameSlider(params, 3);
    MP_UI_SetRandomSeed(305419896);
    v.x = ar.x, v.strength = ar.strength, v.length = ar.length, v.group = ar.group;
    const TaskFuncParams tp = MP_frameTask(params);
    if (!bands) {
        MP_NatureDraws draws;
        for (int i = 0; i < v.drops; ++i) {
            const int r0 = draws.next(), r1 = draws.next(), r2 = draws.next();
            rainDropOf(ar, i, r0, r1, r2);
        }
    } else if (v.drops > 0 && !rainTables(&v, ar, height, tp)) {
        MP_frameFree(arrays);
        return MP_entryFinishDirect(&pass, false, width, height);
    }

    // Groups 0..3 side by side, then 10 and 11, then -1 alone.
    bool ok = true;
    // Bands of a few dozen rows keep a quarter of their rows in the cache.
    const int bandCount = height / 32 > MP_frameBands() ? height / 32 : MP_frameBands();
    if (bands) {
        MP_frameSetValues(v);
        ok = MP_frameRunRows(rainBandTask, tp, height, bandCount);
    } else if (v.drops > 0) {
        const int passes[][2] = {{0, 4}, {4, 2}, {6, 1}};
        for (const auto &p : passes) {
            v.firstGroup = p[0];
            MP_frameSetValues(v);
            if (!(ok = MP_frameRunRows(rainGroupTask, tp, p[1], p[1])))
                break;
        }
    }
    MP_frameFree(arrays);
    if (!ok || !MP_entryIsFull(params))
        return MP_entryFinish(&pass, ok, destination, width, height);
    // Layer mode, opacity or selection: the rain blended over the source
    // straight into the destination (each pixel reads only the pixels it
    // replaces).
    MP_frameBlock.input = pass.out;
    MP_frameBlock.output = destination;
    const bool ran = MP_entryRunDirect(MP_entryLayerRows, tp, height, MP_frameMainTasks(), 8);
    return MP_entryFinishDirect(&pass, ran, width, height);
}
