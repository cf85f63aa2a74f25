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
};

// The drop count for a picture: (height + width) x 50 x D, computed in
// single precision; bounded by what the arrays may hold.
int rainDrops(int width, int height, float density)
{
    const float n = float(std::int64_t(height) + width) * 50.0f * density;
    return n < 1.0f ? 0 : (n < 2.0e9f ? int(n) : 2000000000);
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
        int cx = int(u);
        cx = cx >= w ? w - 1 : (cx < 0 ? 0 : cx);
        const float f = 1.0f - (u - float(cx));
        const std::int64_t J = std::int64_t(f * P), M = std::int64_t((1.0f - f) * P);
        unsigned short *rowp = img + std::size_t(row) * std::size_t(w) * 3;
        if (prefetch) {
            // A hint only: the pixel a few steps further down, where the
            // streak will be (near enough; wrapping is ignored), is asked
            // into the cache while this one is worked on.
            const int ahead = row + 6;
            const float ua = u + 6.0f * v.dir;
            if (ahead < h && ua >= 0.0f && ua < float(w - 1))
                __builtin_prefetch(img + (std::size_t(ahead) * std::size_t(w) + std::size_t(ua)) * 3, 1);
        }
        unsigned short *a = rowp + 3 * std::size_t(cx);
        unsigned short *b = rowp + 3 * std::size_t(cx + 1 < w ? cx + 1 : 0);
        for (int c = 0; c < 3; ++c)
            a[c] = (unsigned short)((J * 52428 + std::int64_t(a[c]) * (16384 - J)) >> 14);
        for (int c = 0; c < 3; ++c)
            b[c] = (unsigned short)((M * 52428 + std::int64_t(b[c]) * (16384 - M)) >> 14);
        ++row;
        u += v.dir;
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
    // Four arrays of N entries: x, strength, length (floats) and group.
    const std::uint64_t arrayBytes = std::uint64_t(v.drops) * 4u;
    void *arrays = v.drops > 0 ? MP_frameAlloc(arrayBytes * 4u) : nullptr;
    if (v.drops > 0 && !arrays)
        return -1;
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 4, 5, -1, false)) {
        MP_frameFree(arrays);
        return -1;
    }
    // The work image starts as the source, copied in bands on the pool.
    MP_CopyInBands(pass.out, source, MP_framePixels(width, height) * 3 * sizeof(unsigned short));

    float *xs = static_cast<float *>(arrays);
    float *strength = xs + v.drops;
    float *length = strength + v.drops;
    int *group = reinterpret_cast<int *>(length + v.drops);
    const float lengthScale = (0.99f * MP_frameSlider(params, 1) + 0.01f) * std::pow(float(height), 0.6f);
    v.dir = (MP_frameSlider(params, 2) - 0.5f) * 2.0f;
    const float transparency = MP_frameSlider(params, 3);
    MP_UI_SetRandomSeed(305419896);
    const int half = width / 2;
    MP_NatureDraws draws;
    for (int i = 0; i < v.drops; ++i) {
        xs[i] = float(draws.next() & 0x7FFF) * float(width) / 32768.0f;
        strength[i] = float(draws.next() & 0x7FFF) * ((1.0f - transparency) * 0.4f / 32768.0f);
        const float len = (float(draws.next() & 0x7FFF) / 32768.0f * 0.5f + 0.5f) * lengthScale;
        length[i] = len < 1.0f ? 1.0f : len;
        const std::int64_t a = std::int64_t(length[i]), c = std::int64_t(xs[i]);
        const std::int64_t left = c - a - 1, right = c + a + 1;
        int g = -2;
        for (int k = 0; k < 4 && g == -2; ++k) {
            const std::int64_t qk = std::int64_t(k) * width / 4, qk1 = std::int64_t(k + 1) * width / 4;
            if (left >= qk && right < qk1)
                g = k;
        }
        if (g == -2)
            g = (left < 0 || right >= width) ? -1 : (right < half ? 10 : (left >= half ? 11 : -1));
        group[i] = g;
    }
    v.x = xs, v.strength = strength, v.length = length, v.group = group;

    // Groups 0..3 side by side, then 10 and 11, then -1 alone.
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = true;
    if (v.drops > 0) {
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
