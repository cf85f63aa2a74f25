/*
 * Implements the stateful and branching half of the toolkit: random draws, in-place 16-bit sorts
 * and colour conversions. The draws share two sets of atomic seeds, which a single
 * compare-and-swap helper advances, while the position hash only reads the main seed. The sorts
 * split a range, recurse into the left part and loop on the right. The colour functions keep no
 * state and write through their pointers, with hue as a fraction of the circle; the two
 * likelihoods turn HSV into a soft mask value.
 */
#include "core/runtime/MP_math.h"

#include <utility>

// ---- Random numbers --------------------------------------------------------
namespace {
// Advances an atomic generator state by one step and returns the new state.
// The arithmetic wraps in unsigned 32 bits, which is what the recurrence
// means; the compare-and-swap keeps concurrent draws from losing steps.
std::uint32_t advance(std::atomic<std::int32_t> &state)
{
    std::int32_t cur = state.load(std::memory_order_relaxed);
    std::uint32_t next;
    do {
        // A failed exchange reloads cur with the state another thread stored, so next must be
        // recomputed inside the loop.
        next = MP_randStep(std::uint32_t(cur));
    } while (!state.compare_exchange_weak(cur, std::int32_t(next), std::memory_order_relaxed));
    return next;
}
} // namespace

int MP_rand()
{
    return MP_randOutput(advance(MP_randomseed));
}

void MP_UI_SetNewRandomSeed()
{
    // The new state is itself a draw, hence 0 .. 32767, and follows entirely from the old state.
    MP_randomseed.store(MP_rand());
}

int MP_ArrayRand(int i)
{
    return MP_randOutput(advance(MP_arrayrandomseed[i & 1023]));
}

int MP_randXY(int x, int y)
{
    const std::uint32_t ux = std::uint32_t(x), uy = std::uint32_t(y);
    const std::uint32_t state = std::uint32_t(MP_randomseed.load(std::memory_order_relaxed));
    const std::uint32_t a = (uy + 17u) * (ux + 7u) + 117u;
    const std::uint32_t b = (uy + 11u) * (ux * 51379u + 667927u) + 5292037u;
    // With state 0, pixel (0, 0) gives a = 236 and b = 12639234; bits 16 to 30 of the product are
    // 12746. Any MP_rand call in between changes the state and so the whole pattern.
    const std::uint32_t h = a * b + state * 2134756169u;
    // Arithmetic shift of the signed value, then the 15-bit mask: the mask
    // removes every bit the sign could have filled in.
    return int((h >> 16) & 0x7FFFu);
}

// ---- Sorting ---------------------------------------------------------------
void MP_UI_insertionSort_ushort_single(unsigned short *values, int first, int end)
{
    for (int k = first + 1; k < end; ++k) {
        const unsigned short key = values[k];
        int j = k - 1;
        while (j >= first && values[j] > key) {
            values[j + 1] = values[j];
            --j;
        }
        values[j + 1] = key;
    }
}

void MP_UI_quickSortInsertion_ushort_single(unsigned short *values, int first, int last)
{
    if (first >= last)
        return;
    while (last - first > 15) {
        // The pivot is a value from the range, so both scans stop at it or at a swapped element
        // without bounds checks.
        const unsigned short pivot = values[(first + last) / 2];
        int i = first, j = last;
        do {
            while (values[i] < pivot)
                ++i;
            while (values[j] > pivot)
                --j;
            if (i <= j) {
                std::swap(values[i], values[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j > first)
            MP_UI_quickSortInsertion_ushort_single(values, first, j);
        if (i >= last)
            return;
        first = i;
    }
    // Ranges of at most 16 values end here; the insertion sort takes an exclusive end, hence last
    // + 1.
    MP_UI_insertionSort_ushort_single(values, first, last + 1);
}

int MP_partition_ushort_single(unsigned short *values, int first, int last)
{
    const unsigned short pivot = values[first];
    int i = first + 1, j = last;
    for (;;) {
        while (i <= j && values[i] <= pivot)
            ++i;
        while (i <= j && values[j] > pivot)
            --j;
        if (i >= j)
            break;
        std::swap(values[i], values[j]);
    }
    // The scans have crossed, so j is the last value not above the pivot, or first itself. For 5 8
    // 3 the swap gives 5 3 8, j ends at 1, and the result is 3 5 8.
    std::swap(values[first], values[j]);
    return j;
}

void MP_UI_quickSort_ushort_single(unsigned short *values, int first, int last)
{
    while (first < last) {
        const int p = MP_partition_ushort_single(values, first, last);
        MP_UI_quickSort_ushort_single(values, first, p - 1);
        first = p + 1;
    }
}

// ---- Colour spaces ---------------------------------------------------------
void MP_UI_RGBtoHSV(float *h, float *s, float *v, float r, float g, float b)
{
    // Each swap towards r >= g, b records in k the hue offset it causes. Pure blue swaps twice: k
    // becomes -1, then -1/3 + 1 = 2/3, which is its hue. The 1e-20 terms keep grey and black from
    // dividing by zero.
    float k = 0.0f;
    if (g < b) {
        std::swap(g, b);
        k = -1.0f;
    }
    if (r < g) {
        std::swap(r, g);
        k = -1.0f / 3.0f - k;
    }
    const float chroma = r - (g < b ? g : b);
    *h = std::fabs(k + (g - b) / (6.0f * chroma + 1e-20f));
    *s = chroma / (r + 1e-20f);
    *v = r;
}

void MP_UI_RGBtoSV(float *s, float *v, float r, float g, float b)
{
    const float mx = MP_max(MP_max(r, g), b);
    const float mn = MP_min(MP_min(r, g), b);
    if (mx == 0.0f) {
        *s = 0.0f;
        *v = 0.0f;
        return;
    }
    float d = mx - mn;
    // Greys get a small saturation instead of 0: level 0.5 gives 0.001 / 0.5 = 0.002.
    if (!(d > 0.0f))
        d = 0.001f;
    *v = mx;
    *s = d / mx;
}

void MP_UI_HSVtoRGB(float *r, float *g, float *b, float h, float s, float v)
{
    if (s == 0.0f) {
        *r = *g = *b = v;
        return;
    }
    // Hues outside 0 .. 1 wrap around the colour circle.
    if (!(h >= 0.0f && h < 1.0f)) {
        h = h - std::floor(h);
        // A tiny negative hue can round to exactly 1 after the wrap, and a NaN or infinite one is
        // still no number; both become 0.
        if (!(h >= 0.0f && h < 1.0f))
            h = 0.0f;
    }
    const float h6 = h * 6.0f;
    int i = int(std::floor(h6));
    if (i > 5)
        i = 5;
    const float f = h6 - float(i);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - f * s);
    const float t = v * (1.0f - (1.0f - f) * s);
    switch (i) {
    case 0: *r = v; *g = t; *b = p; break;
    case 1: *r = q; *g = v; *b = p; break;
    case 2: *r = p; *g = v; *b = t; break;
    case 3: *r = p; *g = q; *b = v; break;
    case 4: *r = t; *g = p; *b = v; break;
    default: *r = v; *g = p; *b = q; break;
    }
}

void MP_UI_RGBtoHSL(float *h, float *s, float *l, float r, float g, float b)
{
    const float mx = MP_max(MP_max(r, g), b);
    const float mn = MP_min(MP_min(r, g), b);
    *l = (mx + mn) / 2.0f;
    if (mx == mn) {
        *h = 0.0f;
        *s = 0.0f;
        return;
    }
    const float d = mx - mn;
    *s = (*l > 0.5f) ? d / (2.0f - mx - mn) : d / (mx + mn);
    // Red as maximum puts the hue around 0, so a negative difference is lifted by 6: (1, 0, 0.5)
    // gives 5.5 / 6.
    if (r == mx)
        *h = ((g - b) / d + (g < b ? 6.0f : 0.0f)) / 6.0f;
    else if (g == mx)
        *h = ((b - r) / d + 2.0f) / 6.0f;
    else
        *h = ((r - g) / d + 4.0f) / 6.0f;
}

float MP_hue2rgb(float p, float q, float t)
{
    // One wrap each way is enough only while the caller's hue lies in 0 .. 1, which keeps t within
    // -1/3 .. 4/3.
    if (t < 0.0f)
        t += 1.0f;
    if (t > 1.0f)
        t -= 1.0f;
    if (t < 1.0f / 6.0f)
        return p + (q - p) * 6.0f * t;
    if (t < 1.0f / 2.0f)
        return q;
    if (t < 2.0f / 3.0f)
        return p + (q - p) * (2.0f / 3.0f - t) * 6.0f;
    return p;
}

void MP_UI_HSLtoRGB(float *r, float *g, float *b, float h, float s, float l)
{
    if (s == 0.0f) {
        *r = *g = *b = l;
        return;
    }
    const float q = l < 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float p = 2.0f * l - q;
    *r = MP_hue2rgb(p, q, h + 1.0f / 3.0f);
    *g = MP_hue2rgb(p, q, h);
    *b = MP_hue2rgb(p, q, h - 1.0f / 3.0f);
}

float MP_UI_HSVToSkyIntensity(float h, float s, float v, float tolerance)
{
    // Half-width of the accepted hue band around 0.6: 0.0625 at tolerance 0, 0.125 at tolerance 1.
    const float w = (tolerance * 0.5f + 0.5f) * 0.125f;
    if (h < 0.6f - w || h > 0.6f + w)
        return 0.0f;
    float a = 1.0f - std::fabs(0.6f - h) / w;
    if (s < 0.7f)
        a *= 1.0f - (0.7f - s) / 0.7f;
    else
        a *= std::sqrt(MP_max(0.0f, 1.0f - (s - 0.7f) / 0.3f));
    float base;
    if (v < 0.1f) {
        base = 0.0f;
    } else if (v < 0.45f) {
        const float t = v - 0.1f;
        // The squared factor reaches 1 at v = 0.45, so this dark-end curve joins the linear branch
        // without a step.
        base = (t * a / 0.9f) * (t / 0.35f) * (t / 0.35f);
    } else {
        base = (v - 0.1f) * a / 0.9f;
    }
    // A higher tolerance lowers the exponent from 1 to 0.2, which lifts weak likelihoods; the
    // maximum keeps a negative base out of pow.
    return std::pow(MP_max(base, 0.0f), (1.0f - tolerance) * 0.8f + 0.2f);
}

float MP_UI_HSVToSkinIntensity(float h, float s, float v, float tolerance)
{
    // The shift brings reds on both sides of hue 0 into one interval: 0.98 becomes 0.01, near 0.03
    // for hue 0.
    float hs = h + 0.03f;
    if (hs >= 1.0f)
        hs -= 1.0f;
    const float w = (tolerance * 0.5f + 0.5f) * 0.113f;
    if (hs < 0.113f - w || hs > 0.113f + w)
        return 0.0f;
    float a = 1.0f - std::fabs(0.113f - hs) / w;
    if (s < 0.35f)
        a *= std::sqrt(MP_max(0.0f, 1.0f - (0.35f - s) / 0.35f));
    else
        a *= 1.0f - (s - 0.35f) / 0.65f;
    if (v < 0.6f)
        a *= 1.0f - (0.6f - v) / 0.6f;
    return std::pow(MP_max(a, 0.0f), (1.0f - tolerance) * 0.85f + 0.15f);
}
