// The selective painter's brush and the brush-to-mask operations.

#include "core/paint/MP_sp_brush.h"

#include "core/pixels/MP_boxblur.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_simd.h"
#include "core/runtime/kernelthreads.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

std::uint16_t MP_SP_Brush[MP_SP_BRUSH_PIXELS];
std::uint16_t MP_SP_BrushPic[MP_SP_BRUSH_PIXELS * 3];
std::uint16_t MP_SP_BrushLumBase[MP_SP_BRUSH_PIXELS];
std::uint8_t MP_SP_BrushDone[MP_SP_BRUSH_PIXELS];
std::uint16_t MP_SP_BrushEdgeTable[65536];
float MP_SP_BrushEdgeDetect = -1.0f;
int MP_SP_Brush1am = 0;
int MP_SP_Brush2am = 0;

namespace spbrush {

constexpr int kSide = MP_SP_BRUSH_SIDE;
constexpr int kCentre = MP_SP_BRUSH_CENTRE;

// A ray stamps its strength on the pixel it stands on and on that pixel's
// four neighbours, keeping the larger value. A band of rays writes its
// strengths only where its rays stand, in a map of its own, so that no two
// threads ever write one pixel; the driver then takes the maximum of the
// bands' maps and of each pixel's four neighbours, which is every stamp
// (the result is the same at any thread count). The box holds the rows
// [r0, r1) and columns [c0, c1) the band's rays stood on; the band clears
// them before its next rays, so its map is 0 elsewhere. `centre` is set
// when a ray too short for a direction stamped the centre pixel alone,
// `outside` when a ray stood outside the window, where the stamps are kept
// inside it in another way (the driver then casts again without maps).
struct RayBand {
    std::unique_ptr<std::uint16_t[]> pixels;
    int r0 = 0, r1 = 0, c0 = 0, c1 = 0;
    bool centre = false, outside = false;
    bool cast = false; // set by the band's task: it ran this time
};

// What the band tasks of one step read; written by the driver before it
// queues them.
struct BrushValues {
    // window copy
    const std::uint16_t *image = nullptr;
    std::int64_t x = 0, y = 0;
    int width = 0, height = 0;
    // edge table
    float shapedEdge = 0.0f;
    // window blur and edge strength
    int gradientRadius = 1;
    int blurRow0 = 0, blurRow1 = 0; // the blurred rows
    void *const *windowScratch = nullptr; // one block per band
    // region growth
    int growRadius = 1;
    int growThreshold = 65536;
    float growScale = 0.0f;
    int growR0 = 0, growR1 = 0, growC0 = 0, growC1 = 0;
    // rays
    int rayCount = 0;
    int radius = 1;
    int threshold = 65536;
    int stampScale = 0;
    RayBand *rayBands = nullptr; // one per band
    int rayBandCount = 0;
    int rayR0 = 0, rayR1 = 0, rayC0 = 0, rayC1 = 0; // the bands' boxes together
    std::uint16_t *rayStrengths = nullptr;           // the unscaled footprint, or null
    const std::uint16_t *rayScaleFrom = nullptr;     // footprint that the scaling task reads
    // brush to mask
    std::uint16_t *mask = nullptr;
    int col0 = 0, col1 = 0; // brush columns of the window
    std::uint32_t limit = 0;
    int direction = 0;
    const std::uint16_t *copy = nullptr; // the blur's scratch copy of the mask
    int blurRadius = 0;
};
BrushValues g_values;

int bandCount() { return std::max(1, MP_UI_GetIdealThreadCount()); }

void runBands(MP_TaskFunction task, int begin, int end)
{
    if (end <= begin)
        return;
    TaskFuncParams p;
    p.values = &g_values;
    MP_RunEveryBand(task, p, begin, end - begin, bandCount());
}

// The ray bands' maps, at least n of them; grown on demand and kept for
// the next brush. Null when the memory cannot be had.
RayBand *rayBands(int n)
{
    static std::vector<RayBand> bands;
    if (int(bands.size()) < n) {
        try {
            bands.reserve(std::size_t(n));
        } catch (const std::bad_alloc &) {
            return nullptr;
        }
    }
    while (int(bands.size()) < n) {
        RayBand band;
        band.pixels.reset(new (std::nothrow) std::uint16_t[MP_SP_BRUSH_PIXELS]());
        if (!band.pixels)
            return nullptr;
        bands.push_back(std::move(band));
    }
    return bands.data();
}

inline float brushFraction(float v)
{
    if (std::isnan(v))
        return 0.0f;
    return std::min(1.0f, std::max(0.0f, v));
}

float shapedEdge(float edgeDetect)
{
    float e = brushFraction(edgeDetect);
    if (e < 0.001f)
        e = 0.0f;
    return std::pow(e, 0.166f);
}

int thresholdFor(float shaped)
{
    if (shaped < 0.001f)
        return 65536;
    return int((1.0f - shaped) * 16384.0f + (1.0f - 0.99f * shaped) * 2048.0f);
}

inline int clampIndex(int v) { return v < 0 ? 0 : (v > kSide - 1 ? kSide - 1 : v); }

// Ray k of n at radius R: its step in 1/65536 pixel and the strength it
// loses per step; false for a ray too short to have a direction.
struct RayStep {
    int sx = 0, sy = 0, loss = 0;
};
inline bool rayStep(int k, int n, int R, RayStep &st)
{
    const float a = 6.2831855f * float(k) / float(n);
    const int dy = -int(std::cos(a) * float(R));
    const int dx = -int(std::sin(a) * float(R));
    const float L = std::sqrt(float(dx * dx + dy * dy));
    if (L == 0.0f)
        return false;
    st.sx = int(float(dx) / L * 65536.0f);
    st.sy = int(float(dy) / L * 65536.0f);
    st.loss = int(65536.0f / L);
    return true;
}

// The strength a ray loses on the pixel `at` for its edge strength above
// the threshold T (without a branch: rays cross edges at random).
inline int edgeLoss(std::size_t at, int T)
{
    const int excess = int(MP_SP_BrushLumBase[at]) - T;
    const int loss = MP_SP_BrushEdgeTable[excess > 0 ? excess : 0];
    return excess > 0 ? loss : 0;
}

// The columns [j0, j1) of row i inside the brush circle of radius R
// (dx^2 + dy^2 <= R^2); false when the row misses it.
inline bool circleColumns(int i, int R, int &j0, int &j1)
{
    const int dy = i - kCentre, rest = R * R - dy * dy;
    if (rest < 0)
        return false;
    int w = int(std::sqrt(float(rest)));
    while (w * w > rest)
        --w;
    while ((w + 1) * (w + 1) <= rest)
        ++w;
    j0 = kCentre - w;
    j1 = kCentre + w + 1;
    return true;
}

inline std::uint16_t max16(std::uint16_t a, std::uint16_t b) { return a > b ? a : b; }
inline std::uint16_t min16(std::uint16_t a, std::uint16_t b) { return a < b ? a : b; }

// The edge strength of pixels [j0, j1) of the middle one of five
// consecutive RGB48 rows: over the three channels, the largest absolute
// difference of a sample to the same sample of the twelve neighbours at
// city-block distance 1 or 2. That difference is the larger of (largest
// neighbour - sample) and (sample - smallest neighbour); with the sample
// itself taken among the neighbours both are at least 0 and the result the
// same, and 24 comparisons replace twelve differences. `best` holds
// 3 x (j1 - j0) samples. The caller keeps the columns j0 - 2 and j1 + 1
// inside the rows.
MP_SIMD_BODY
void edgeStrengthRowBody(const std::uint16_t *const *rows, std::uint16_t *__restrict best,
                         std::uint16_t *__restrict out, int j0, int j1)
{
    const std::size_t s0 = std::size_t(j0) * 3, count = std::size_t(j1 - j0) * 3;
    const std::uint16_t *c = rows[2] + s0, *up = rows[1] + s0, *down = rows[3] + s0;
    const std::uint16_t *up2 = rows[0] + s0, *down2 = rows[4] + s0;
    for (std::size_t s = 0; s < count; ++s) {
        const std::uint16_t a = c[s];
        std::uint16_t hi = max16(max16(max16(c[s - 3], c[s + 3]), max16(c[s - 6], c[s + 6])),
                                 max16(max16(up[s], down[s]), max16(up2[s], down2[s])));
        hi = max16(max16(hi, a), max16(max16(up[s - 3], up[s + 3]), max16(down[s - 3], down[s + 3])));
        std::uint16_t lo = min16(min16(min16(c[s - 3], c[s + 3]), min16(c[s - 6], c[s + 6])),
                                 min16(min16(up[s], down[s]), min16(up2[s], down2[s])));
        lo = min16(min16(lo, a), min16(min16(up[s - 3], up[s + 3]), min16(down[s - 3], down[s + 3])));
        best[s] = max16(std::uint16_t(hi - a), std::uint16_t(a - lo));
    }
    std::uint16_t *o = out + j0;
    for (int j = 0; j < j1 - j0; ++j)
        o[j] = max16(max16(best[3 * j], best[3 * j + 1]), best[3 * j + 2]);
}
MP_SIMD_DISPATCH(edgeStrengthRow, edgeStrengthRowBody);

// The largest and smallest of each sample and its neighbours one pixel
// left and right, for samples [s0, s1) of a row.
MP_SIMD_BODY
void rowMaxMin3Body(const std::uint16_t *__restrict row, std::uint16_t *__restrict hi, std::uint16_t *__restrict lo,
                    int s0, int s1)
{
    for (int s = s0; s < s1; ++s) {
        const std::uint16_t a = row[s - 3], b = row[s], c = row[s + 3];
        hi[s] = max16(max16(a, b), c);
        lo[s] = min16(min16(a, b), c);
    }
}
MP_SIMD_DISPATCH(rowMaxMin3, rowMaxMin3Body);

// edgeStrengthRow from the three-pixel maxima and minima of the rows
// above, at and below the pixel's (hi[0..2], lo[0..2]) and the rows two
// above and below (up2, down2): the twelve neighbours and the sample are
// the three-pixel runs of the rows beside, the runs left and right of the
// sample in its own row, and the samples two rows away.
MP_SIMD_BODY
void edgeStrengthFromRunsBody(const std::uint16_t *__restrict row, const std::uint16_t *__restrict up2,
                              const std::uint16_t *__restrict down2, const std::uint16_t *const *hi,
                              const std::uint16_t *const *lo, std::uint16_t *__restrict best,
                              std::uint16_t *__restrict out, int j0, int j1)
{
    const int s0 = j0 * 3, count = (j1 - j0) * 3;
    const std::uint16_t *c = row + s0, *u2 = up2 + s0, *d2 = down2 + s0;
    const std::uint16_t *hu = hi[0] + s0, *hc = hi[1] + s0, *hd = hi[2] + s0;
    const std::uint16_t *lu = lo[0] + s0, *lc = lo[1] + s0, *ld = lo[2] + s0;
    for (int s = 0; s < count; ++s) {
        const std::uint16_t a = c[s], v2 = u2[s], w2 = d2[s];
        const std::uint16_t h = max16(max16(max16(hu[s], hd[s]), max16(hc[s - 3], hc[s + 3])), max16(v2, w2));
        const std::uint16_t l = min16(min16(min16(lu[s], ld[s]), min16(lc[s - 3], lc[s + 3])), min16(v2, w2));
        best[s] = max16(std::uint16_t(h - a), std::uint16_t(a - l));
    }
    std::uint16_t *o = out + j0;
    for (int j = 0; j < j1 - j0; ++j)
        o[j] = max16(max16(best[3 * j], best[3 * j + 1]), best[3 * j + 2]);
}
MP_SIMD_DISPATCH(edgeStrengthFromRuns, edgeStrengthFromRunsBody);

// dst[j] = max(dst[j], src[j]) for j in [j0, j1).
MP_SIMD_BODY
void maxIntoBody(std::uint16_t *__restrict dst, const std::uint16_t *__restrict src, int j0, int j1)
{
    for (int j = j0; j < j1; ++j)
        dst[j] = max16(dst[j], src[j]);
}
MP_SIMD_DISPATCH(maxInto, maxIntoBody);

// The stamps of a row of ray strengths for columns [j0, j1), 1 <= j0 and
// j1 <= kSide - 1: the maximum of the pixel's own strength and those of
// its four neighbours (rows `up` and `down`), scaled by k / 16384 into
// `out` and, when `keep` is not null, kept unscaled there.
MP_SIMD_BODY
void stampRowBody(const std::uint16_t *__restrict up, const std::uint16_t *__restrict row,
                  const std::uint16_t *__restrict down, std::uint16_t *__restrict out, std::uint16_t *__restrict keep,
                  int j0, int j1, std::uint32_t k)
{
    if (keep) {
        for (int j = j0; j < j1; ++j) {
            const std::uint16_t m = max16(max16(max16(up[j], down[j]), max16(row[j - 1], row[j + 1])), row[j]);
            keep[j] = m;
            out[j] = std::uint16_t((k * m) >> 14);
        }
    } else {
        for (int j = j0; j < j1; ++j) {
            const std::uint16_t m = max16(max16(max16(up[j], down[j]), max16(row[j - 1], row[j + 1])), row[j]);
            out[j] = std::uint16_t((k * m) >> 14);
        }
    }
}
MP_SIMD_DISPATCH(stampRow, stampRowBody);

// out[j] = (k x in[j]) >> 14 for j in [0, n).
MP_SIMD_BODY
void scaleRowBody(const std::uint16_t *__restrict in, std::uint16_t *__restrict out, int n, std::uint32_t k)
{
    for (int j = 0; j < n; ++j)
        out[j] = std::uint16_t((k * in[j]) >> 14);
}
MP_SIMD_DISPATCH(scaleRow, scaleRowBody);

// The region growth's paraboloid int((base - dx^2) x scale) for columns
// [j0, j1) of a row (base = R^2 - dy^2, dx = j - kCentre); when `done` is
// set, only on the pixels taken (2), 0 elsewhere.
MP_SIMD_BODY
void paraboloidRowBody(std::uint16_t *__restrict out, const std::uint8_t *__restrict done, int j0, int j1, int base,
                       float scale)
{
    if (!done) {
        for (int j = j0; j < j1; ++j) {
            const int dx = j - kCentre;
            out[j] = std::uint16_t(int(float(base - dx * dx) * scale));
        }
        return;
    }
    for (int j = j0; j < j1; ++j) {
        const int dx = j - kCentre;
        const int value = int(float(base - dx * dx) * scale);
        out[j] = std::uint16_t(value & -int(done[j] == 2));
    }
}
MP_SIMD_DISPATCH(paraboloidRow, paraboloidRowBody);

// Whether a footprint row holds anything but 0.
MP_SIMD_BODY
bool rowHasAnyBody(const std::uint16_t *__restrict row)
{
    std::uint16_t any = 0;
    for (int j = 0; j < kSide; ++j)
        any |= row[j];
    return any != 0;
}
MP_SIMD_DISPATCH(rowHasAny, rowHasAnyBody);

// Blocked pixels (3) become free (0) again, for j in [j0, j1).
MP_SIMD_BODY
void unblockRowBody(std::uint8_t *__restrict done, int j0, int j1)
{
    for (int j = j0; j < j1; ++j)
        done[j] = done[j] == 3 ? std::uint8_t(0) : done[j];
}
MP_SIMD_DISPATCH(unblockRow, unblockRowBody);

// done[j] = 0 where the edge strength is below T, else 3, for j in [j0, j1).
MP_SIMD_BODY
void markFreeBody(const std::uint16_t *__restrict lum, std::uint8_t *__restrict done, int j0, int j1, int T)
{
    for (int j = j0; j < j1; ++j)
        done[j] = int(lum[j]) < T ? std::uint8_t(0) : std::uint8_t(3);
}
MP_SIMD_DISPATCH(markFree, markFreeBody);

// The window blur: one box pass of this radius (blur size 4, one pass, as
// the core's RGB48 box blur takes it), with its fixed-point weight.
constexpr int kBlurRadius = 4;
constexpr std::int32_t kBlurWeight = 65536 / (2 * kBlurRadius + 1);
constexpr int kRowSamples = kSide * 3;
constexpr int kHalo = kBlurRadius * 3; // samples of the repeated edge pixel on either side of a row
constexpr int kHRing = 2 * kBlurRadius + 2; // horizontal rows a band keeps

// A window sum S stored as ((S >> 8) x w) >> 8, as the core's blur does.
// (S >> 8) x w stays below 2^24, so the float product by w / 256 (a power
// of two away from w) is exact and its integer part the same: float
// multiplies are cheap on every path, 32-bit integer ones are not.
inline std::uint16_t boxNorm(std::int32_t sum)
{
    static_assert(kBlurWeight == 7281 && (9 * 65535 >> 8) * 7281 < (1 << 24), "exact in float");
    return std::uint16_t(std::int32_t(float(sum >> 8) * (7281.0f / 256.0f)));
}

// The horizontal box along a window row: the sum of the nine samples
// s - 12, s - 9, ..., s + 12 of `in` (which holds kHalo samples before and
// after the row), normalised; as three sums of three (`three` holds
// kRowSamples + 2 x kHalo entries).
MP_SIMD_BODY
void boxRowBody(const std::uint16_t *__restrict in, std::uint16_t *__restrict out, std::int32_t *__restrict three)
{
    for (int s = 0; s < kRowSamples + 2 * kHalo - 6; ++s)
        three[s] = std::int32_t(in[s - kHalo]) + std::int32_t(in[s - kHalo + 3]) + std::int32_t(in[s - kHalo + 6]);
    for (int s = 0; s < kRowSamples; ++s)
        out[s] = boxNorm(three[s] + three[s + 9] + three[s + 18]);
}
MP_SIMD_DISPATCH(boxRow, boxRowBody);

// The vertical sums of nine horizontal rows.
MP_SIMD_BODY
void boxColumnsStartBody(std::int32_t *__restrict acc, const std::uint16_t *const *rows)
{
    for (int s = 0; s < kRowSamples; ++s)
        acc[s] = 0;
    for (int t = 0; t <= 2 * kBlurRadius; ++t) {
        const std::uint16_t *__restrict row = rows[t];
        for (int s = 0; s < kRowSamples; ++s)
            acc[s] += row[s];
    }
}
MP_SIMD_DISPATCH(boxColumnsStart, boxColumnsStartBody);

// One blurred row from the vertical sums, which then move a row down.
MP_SIMD_BODY
void boxColumnsStepBody(std::int32_t *__restrict acc, const std::uint16_t *__restrict add,
                        const std::uint16_t *__restrict sub, std::uint16_t *__restrict out)
{
    for (int s = 0; s < kRowSamples; ++s) {
        out[s] = boxNorm(acc[s]);
        acc[s] += std::int32_t(add[s]) - std::int32_t(sub[s]);
    }
}
MP_SIMD_DISPATCH(boxColumnsStep, boxColumnsStepBody);

// Window row i as the image has it: image pixel (x - 512 + j, y - 512 + i),
// clamped to the image.
void copyWindowRow(const BrushValues &v, int i, std::uint16_t *out)
{
    // Brush columns [jLo, jHi) lie inside the image; those left and right of
    // it repeat the image's first and last column.
    const std::int64_t first = v.x - kCentre;
    const int jLo = int(std::clamp<std::int64_t>(-first, 0, kSide));
    const int jHi = int(std::clamp<std::int64_t>(std::int64_t(v.width) - first, 0, kSide));
    const std::int64_t yi = std::clamp<std::int64_t>(v.y - kCentre + i, 0, v.height - 1);
    const std::uint16_t *row = v.image + std::size_t(yi) * std::size_t(v.width) * 3;
    for (int j = 0; j < jLo; ++j)
        std::memcpy(out + 3 * j, row, 6);
    if (jHi > jLo)
        std::memcpy(out + 3 * jLo, row + std::size_t(first + jLo) * 3, std::size_t(jHi - jLo) * 6);
    const std::uint16_t *last = row + std::size_t(v.width - 1) * 3;
    for (int j = jHi; j < kSide; ++j)
        std::memcpy(out + 3 * j, last, 6);
}

// Row i of the edge strength: inside the circle of radius rg the edge
// strength of the blurred rows around it (rowAt(k) is blurred row k),
// 65535 elsewhere. `best` holds kRowSamples samples.
template <typename RowAt>
void edgeStrengthOf(int i, int rg, std::uint16_t *best, RowAt rowAt)
{
    std::uint16_t *out = MP_SP_BrushLumBase + std::size_t(i) * kSide;
    const int d = std::abs(i - kCentre);
    if (d > rg) {
        std::fill(out, out + kSide, std::uint16_t(65535));
        return;
    }
    // Columns [j0, j1) with w <= 509 lie at least two columns inside the
    // window, so the neighbours need no clamping across columns.
    const int w = int(std::sqrt(float(rg * rg - d * d)));
    const int j0 = kCentre - w, j1 = kCentre + w;
    std::fill(out, out + j0, std::uint16_t(65535));
    std::fill(out + j1, out + kSide, std::uint16_t(65535));
    if (j1 <= j0)
        return;
    const std::uint16_t *rows[5];
    for (int k = -2; k <= 2; ++k)
        rows[k + 2] = rowAt(clampIndex(i + k));
    edgeStrengthRow(rows, best, out, j0, j1);
}

// A band's rows for the window task, in one block kept for the next brush.
struct WindowScratch {
    std::int32_t *acc;     // vertical sums, kRowSamples
    std::int32_t *three;   // sums of three for the horizontal box, kRowSamples + 2 x kHalo
    std::uint16_t *padded; // a window row with kHalo samples on either side
    std::uint16_t *hRows;  // kHRing horizontal rows
    std::uint16_t *margin; // the blurred rows two above and two below the band
    std::uint16_t *runs;   // three-pixel maxima of three rows, then their minima
    std::uint16_t *best;   // the edge strength's samples
    static constexpr std::size_t kBytes = std::size_t(2 * kRowSamples + 2 * kHalo) * 4 +
                                          std::size_t(kRowSamples + 2 * kHalo + (kHRing + 4 + 6 + 1) * kRowSamples) * 2;
    explicit WindowScratch(void *block)
        : acc(static_cast<std::int32_t *>(block)), three(acc + kRowSamples),
          padded(reinterpret_cast<std::uint16_t *>(three + kRowSamples + 2 * kHalo)),
          hRows(padded + kRowSamples + 2 * kHalo), margin(hRows + std::size_t(kHRing) * kRowSamples),
          runs(margin + std::size_t(4) * kRowSamples), best(runs + std::size_t(6) * kRowSamples)
    {
    }
};

// The blocks of n bands; null when the memory cannot be had.
void *const *windowScratch(int n)
{
    static std::vector<std::unique_ptr<std::int32_t[]>> blocks;
    static std::vector<void *> pointers;
    try {
        while (int(blocks.size()) < n) {
            std::unique_ptr<std::int32_t[]> block(new (std::nothrow) std::int32_t[WindowScratch::kBytes / 4 + 1]);
            if (!block)
                return nullptr;
            blocks.push_back(std::move(block));
            pointers.push_back(blocks.back().get());
        }
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    return pointers.data();
}

// The brush window inside a width x height mask for a brush at (x, y):
// brush columns [c0, c1) and rows [r0, r1); false when empty.
bool maskWindow(std::int64_t x, std::int64_t y, int width, int height, int &c0, int &c1, int &r0, int &r1)
{
    const std::int64_t a0 = std::max<std::int64_t>(0, kCentre - x), a1 = std::min<std::int64_t>(kSide, std::int64_t(width) - x + kCentre);
    const std::int64_t b0 = std::max<std::int64_t>(0, kCentre - y), b1 = std::min<std::int64_t>(kSide, std::int64_t(height) - y + kCentre);
    if (a1 <= a0 || b1 <= b0)
        return false;
    c0 = int(a0), c1 = int(a1), r0 = int(b0), r1 = int(b1);
    return true;
}

// One pixel moved towards the limit by the brush weight o (0 .. 8191), twice.
inline std::uint16_t towardsLimit(std::uint32_t m, std::uint32_t limit, std::uint32_t o, int direction)
{
    for (int pass = 0; pass < 2; ++pass) {
        if ((direction > 0 && m < limit) || (direction < 0 && m > limit))
            m = ((16384u - o) * m + limit * o) >> 14;
    }
    return std::uint16_t(m);
}

} // namespace spbrush

// The definitions below use the helpers above by their plain names; the
// directive sits in each body so that it cannot reach other files of a
// batch build.

// ---- Band tasks -------------------------------------------------------------------

void MP_TaskPre_CalcSPBrush(TaskFuncParams p)
{
    using namespace spbrush;
    const BrushValues &v = *static_cast<const BrushValues *>(p.values);
    const float e = v.shapedEdge;
    const float exponent = 1.0f - e / 4.0f;
    for (int i = p.y_start; i < p.y_end; ++i) {
        const float t = std::pow(float(i) / 65535.0f, exponent) * e * 65535.0f;
        MP_SP_BrushEdgeTable[i] = std::uint16_t(std::min(65535, int(t)));
    }
}

void MP_TaskCopy_CalcSPBrush(TaskFuncParams p)
{
    using namespace spbrush;
    const BrushValues &v = *static_cast<const BrushValues *>(p.values);
    for (int i = p.y_start; i < p.y_end; ++i)
        copyWindowRow(v, i, MP_SP_BrushPic + std::size_t(i) * kRowSamples);
}

void MP_TaskGradient_CalcSPBrush(TaskFuncParams p)
{
    using namespace spbrush;
    const BrushValues &v = *static_cast<const BrushValues *>(p.values);
    std::uint16_t best[kRowSamples];
    for (int i = p.y_start; i < p.y_end; ++i)
        edgeStrengthOf(i, v.gradientRadius, best,
                       [](int row) -> const std::uint16_t * { return MP_SP_BrushPic + std::size_t(row) * kRowSamples; });
}

void MP_TaskWindow_CalcSPBrush(TaskFuncParams p)
{
    using namespace spbrush;
    const BrushValues &v = *static_cast<const BrushValues *>(p.values);
    const int a = p.y_start, b = p.y_end;
    const int B0 = v.blurRow0, B1 = v.blurRow1, rg = v.gradientRadius;
    WindowScratch w(v.windowScratch[p.band_index]);
    std::uint16_t *const pic = MP_SP_BrushPic;
    auto picRow = [pic](int i) { return pic + std::size_t(i) * kRowSamples; };

    // The rows outside the blurred band are the window as it is.
    for (int i = a; i < b; ++i)
        if (i < B0 || i >= B1)
            copyWindowRow(v, i, picRow(i));

    // The blurred rows this band makes: its own, and the two beyond either
    // end that its edge strength reads (kept here: they are another band's
    // to write).
    int m0 = std::max(a, B0), m1 = std::min(b, B1);
    const int g0 = std::max(a, kCentre - rg), g1 = std::min(b, kCentre + rg + 1);
    if (g0 < g1) {
        m0 = std::min(m0, std::max(0, g0 - 2));
        m1 = std::max(m1, std::min(kSide, g1 + 2));
    }
    auto blurredRow = [&](int m) -> std::uint16_t * {
        if (m >= a && m < b)
            return picRow(m);
        return w.margin + std::size_t(m < a ? m - (a - 2) : 2 + m - b) * kRowSamples;
    };
    // The three-pixel maxima and minima of three blurred rows, each made
    // when a row of edge strength first needs it, over the columns that the
    // edge strength of its row and the two beside it reads.
    int runRow[3] = {-1, -1, -1};
    auto runs = [&](int r) {
        const int slot = r % 3;
        if (runRow[slot] != r) {
            const int d = std::max(0, std::abs(r - kCentre) - 1);
            const int half = d > rg ? 0 : int(std::sqrt(float(rg * rg - d * d)));
            rowMaxMin3(blurredRow(r), w.runs + std::size_t(slot) * kRowSamples,
                       w.runs + std::size_t(3 + slot) * kRowSamples, 3 * (kCentre - half - 1),
                       3 * (kCentre + half + 1));
            runRow[slot] = r;
        }
        return slot;
    };
    int g = a; // the next row of edge strength
    auto edgesUpTo = [&](int ready) {
        for (; g < b; ++g) {
            const int d = std::abs(g - kCentre);
            std::uint16_t *out = MP_SP_BrushLumBase + std::size_t(g) * kSide;
            if (d > rg) {
                std::fill(out, out + kSide, std::uint16_t(65535));
                continue;
            }
            if (std::min(g + 2, kSide - 1) > ready)
                break;
            // As in edgeStrengthOf.
            const int half = int(std::sqrt(float(rg * rg - d * d)));
            const int j0 = kCentre - half, j1 = kCentre + half;
            std::fill(out, out + j0, std::uint16_t(65535));
            std::fill(out + j1, out + kSide, std::uint16_t(65535));
            if (j1 <= j0)
                continue;
            const int up = runs(clampIndex(g - 1)), at = runs(g), down = runs(clampIndex(g + 1));
            const std::uint16_t *hi[3] = {w.runs + std::size_t(up) * kRowSamples, w.runs + std::size_t(at) * kRowSamples,
                                          w.runs + std::size_t(down) * kRowSamples};
            const std::uint16_t *lo[3] = {hi[0] + 3 * std::size_t(kRowSamples), hi[1] + 3 * std::size_t(kRowSamples),
                                          hi[2] + 3 * std::size_t(kRowSamples)};
            edgeStrengthFromRuns(blurredRow(g), blurredRow(clampIndex(g - 2)), blurredRow(clampIndex(g + 2)), hi, lo,
                                 w.best, out, j0, j1);
        }
    };
    if (m0 < m1) {
        // Horizontal rows in a ring, the vertical sums running down the
        // band: the sums and rounding of the core's RGB48 box blur on the
        // rows [B0, B1), which repeats its first and last row.
        auto hRow = [&](int k) { return w.hRows + std::size_t(k % kHRing) * kRowSamples; };
        auto makeHRow = [&](int k) {
            std::uint16_t *row = w.padded + kHalo;
            copyWindowRow(v, k, row);
            for (int t = 0; t < kHalo; t += 3)
                for (int c = 0; c < 3; ++c) {
                    row[t - kHalo + c] = row[c];
                    row[kRowSamples + t + c] = row[kRowSamples - 3 + c];
                }
            boxRow(row, hRow(k), w.three);
        };
        auto clampB = [&](int k) { return std::clamp(k, B0, B1 - 1); };
        for (int k = clampB(m0 - kBlurRadius); k <= clampB(m0 + kBlurRadius); ++k)
            makeHRow(k);
        const std::uint16_t *start[2 * kBlurRadius + 1];
        for (int t = -kBlurRadius; t <= kBlurRadius; ++t)
            start[t + kBlurRadius] = hRow(clampB(m0 + t));
        boxColumnsStart(w.acc, start);
        for (int m = m0; m < m1; ++m) {
            if (m + kBlurRadius + 1 < B1)
                makeHRow(m + kBlurRadius + 1);
            boxColumnsStep(w.acc, hRow(clampB(m + kBlurRadius + 1)), hRow(clampB(m - kBlurRadius)), blurredRow(m));
            edgesUpTo(m);
        }
    }
    edgesUpTo(kSide);
}

// Rows [y_start, y_end) of the region growth's start: the brush circle's
// pixels free (0) where the edge strength is below the threshold and
// blocked (3) elsewhere, the rest of the array outside (1), the footprint
// 0. Without edge detection the growth takes the whole circle (the digital
// circle is 4-connected): its pixels are taken (2) and get the paraboloid
// at once.
void MP_TaskGrowMark_CalcSPBrush(TaskFuncParams p)
{
    using namespace spbrush;
    const BrushValues &v = *static_cast<const BrushValues *>(p.values);
    const int R = v.growRadius, T = v.growThreshold;
    const bool all = T > 65535;
    for (int i = p.y_start; i < p.y_end; ++i) {
        std::uint8_t *done = MP_SP_BrushDone + std::size_t(i) * kSide;
        std::uint16_t *out = MP_SP_Brush + std::size_t(i) * kSide;
        int j0, j1;
        if (!circleColumns(i, R, j0, j1)) {
            std::memset(done, 1, kSide);
            std::memset(out, 0, kSide * sizeof(std::uint16_t));
            continue;
        }
        std::memset(done, 1, std::size_t(j0));
        std::memset(done + j1, 1, std::size_t(kSide - j1));
        std::memset(out, 0, std::size_t(j0) * sizeof(std::uint16_t));
        std::memset(out + j1, 0, std::size_t(kSide - j1) * sizeof(std::uint16_t));
        if (all) {
            std::memset(done + j0, 2, std::size_t(j1 - j0));
            const int dy = i - kCentre;
            paraboloidRow(out, nullptr, j0, j1, R * R - dy * dy, v.growScale);
        } else {
            markFree(MP_SP_BrushLumBase + std::size_t(i) * kSide, done, j0, j1, T);
            std::memset(out + j0, 0, std::size_t(j1 - j0) * sizeof(std::uint16_t));
        }
    }
}

// Rows [y_start, y_end) after a region growth with edges: the paraboloid
// on the pixels taken (inside the box of the region, rows [growR0, growR1)
// and columns [growC0, growC1); the footprint is 0 elsewhere already);
// blocked pixels are free (0) again.
void MP_TaskGrowFill_CalcSPBrush(TaskFuncParams p)
{
    using namespace spbrush;
    const BrushValues &v = *static_cast<const BrushValues *>(p.values);
    const int R = v.growRadius;
    for (int i = p.y_start; i < p.y_end; ++i) {
        int j0, j1;
        if (!circleColumns(i, R, j0, j1))
            continue;
        std::uint8_t *done = MP_SP_BrushDone + std::size_t(i) * kSide;
        if (i >= v.growR0 && i < v.growR1) {
            const int dy = i - kCentre;
            paraboloidRow(MP_SP_Brush + std::size_t(i) * kSide, done, std::max(j0, v.growC0), std::min(j1, v.growC1),
                          R * R - dy * dy, v.growScale);
        }
        unblockRow(done, j0, j1);
    }
}

void MP_TaskRayCast_CalcSPBrush(TaskFuncParams p)
{
    using namespace spbrush;
    const BrushValues &v = *static_cast<const BrushValues *>(p.values);
    RayBand &band = v.rayBands[p.band_index];
    std::uint16_t *const map = band.pixels.get();
    for (int i = band.r0; i < band.r1; ++i)
        std::memset(map + std::size_t(i) * kSide + band.c0, 0, std::size_t(band.c1 - band.c0) * sizeof(std::uint16_t));
    const int R = v.radius, T = v.threshold;
    const bool edges = T <= 65535;
    int r0 = kCentre, r1 = kCentre + 1, c0 = kCentre, c1 = kCentre + 1;
    bool centre = false, outside = false;
    for (int k = p.y_start; k < p.y_end && !outside; ++k) {
        RayStep st;
        if (!rayStep(k, v.rayCount, R, st)) {
            centre = true;
            continue;
        }
        int px = kCentre << 16, py = kCentre << 16;
        int strength = 65535;
        int cx = kCentre, cy = kCentre;
        while (strength > 0) {
            cx = px >> 16;
            cy = py >> 16;
            if (unsigned(cx) >= unsigned(kSide) || unsigned(cy) >= unsigned(kSide)) {
                outside = true;
                break;
            }
            const std::size_t at = std::size_t(cy) * kSide + std::size_t(cx);
            map[at] = max16(map[at], std::uint16_t(strength));
            if (edges)
                strength -= edgeLoss(at, T);
            strength -= st.loss;
            px += st.sx;
            py += st.sy;
        }
        // A ray is a straight line from the centre: its last position and
        // the centre bound every position.
        r0 = std::min(r0, clampIndex(cy));
        r1 = std::max(r1, clampIndex(cy) + 1);
        c0 = std::min(c0, clampIndex(cx));
        c1 = std::max(c1, clampIndex(cx) + 1);
    }
    if (outside) // rays were left half cast: the whole map is cleared next time
        r0 = 0, r1 = kSide, c0 = 0, c1 = kSide;
    band.r0 = r0, band.r1 = r1, band.c0 = c0, band.c1 = c1;
    band.centre = centre;
    band.outside = outside;
    band.cast = true;
}

// Rows [y_start, y_end) of the footprint from the ray bands' maps: every
// stamp (the maximum over the bands and over each pixel's four
// neighbours), scaled by the opacity; and unscaled into rayStrengths when
// it is set.
void MP_TaskRayMerge_CalcSPBrush(TaskFuncParams p)
{
    using namespace spbrush;
    const BrushValues &v = *static_cast<const BrushValues *>(p.values);
    const std::uint32_t k = std::uint32_t(v.stampScale);
    // The rows and columns the stamps reach: the positions' box, one pixel
    // wider.
    const int r0 = std::max(0, v.rayR0 - 1), r1 = std::min(kSide, v.rayR1 + 1);
    const int c0 = std::max(0, v.rayC0 - 1), c1 = std::min(kSide, v.rayC1 + 1);
    // Three rows of the bands' maps together, each with a column of 0 on
    // either side; only the positions' columns ever hold anything else.
    std::uint16_t ring[3][kSide + 2];
    std::memset(ring, 0, sizeof ring);
    auto load = [&](int i) -> const std::uint16_t * {
        std::uint16_t *row = ring[(i + 3) % 3] + 1;
        std::memset(row + v.rayC0, 0, std::size_t(v.rayC1 - v.rayC0) * sizeof(std::uint16_t));
        for (int b = 0; b < v.rayBandCount; ++b) {
            const RayBand &band = v.rayBands[b];
            if (band.cast && i >= band.r0 && i < band.r1)
                maxInto(row, band.pixels.get() + std::size_t(i) * kSide, band.c0, band.c1);
        }
        return row;
    };
    auto row = [&](int i) -> const std::uint16_t * { return ring[(i + 3) % 3] + 1; };
    const int i0 = std::max(p.y_start, r0), i1 = std::min(p.y_end, r1);
    if (i0 < i1) {
        load(i0 - 1);
        load(i0);
    }
    for (int i = p.y_start; i < p.y_end; ++i) {
        std::uint16_t *out = MP_SP_Brush + std::size_t(i) * kSide;
        std::uint16_t *keep = v.rayStrengths ? v.rayStrengths + std::size_t(i) * kSide : nullptr;
        if (i < i0 || i >= i1) {
            std::memset(out, 0, kSide * sizeof(std::uint16_t));
            if (keep)
                std::memset(keep, 0, kSide * sizeof(std::uint16_t));
            continue;
        }
        load(i + 1);
        std::memset(out, 0, std::size_t(c0) * sizeof(std::uint16_t));
        std::memset(out + c1, 0, std::size_t(kSide - c1) * sizeof(std::uint16_t));
        if (keep) {
            std::memset(keep, 0, std::size_t(c0) * sizeof(std::uint16_t));
            std::memset(keep + c1, 0, std::size_t(kSide - c1) * sizeof(std::uint16_t));
        }
        stampRow(row(i - 1), row(i), row(i + 1), out, keep, c0, c1, k);
    }
}

// Rows [y_start, y_end) of the footprint: the unscaled footprint
// rayScaleFrom, scaled by the opacity.
void MP_TaskRayScale_CalcSPBrush(TaskFuncParams p)
{
    using namespace spbrush;
    const BrushValues &v = *static_cast<const BrushValues *>(p.values);
    for (int i = p.y_start; i < p.y_end; ++i)
        scaleRow(v.rayScaleFrom + std::size_t(i) * kSide, MP_SP_Brush + std::size_t(i) * kSide, kSide,
                 std::uint32_t(v.stampScale));
}

void MP_Task_ClrSPBrushToMask(TaskFuncParams p)
{
    using namespace spbrush;
    const BrushValues &v = *static_cast<const BrushValues *>(p.values);
    for (int i = p.y_start; i < p.y_end; ++i) {
        const std::uint16_t *b = MP_SP_Brush + std::size_t(i) * kSide;
        std::uint16_t *m = v.mask + std::size_t(v.y - kCentre + i) * std::size_t(v.width);
        for (int j = v.col0; j < v.col1; ++j) {
            const std::size_t col = std::size_t(v.x - kCentre + j);
            m[col] = towardsLimit(m[col], v.limit, std::uint32_t(b[j] >> 3), v.direction);
        }
    }
}

void MP_Task_BlurSPBrushToMask(TaskFuncParams p)
{
    using namespace spbrush;
    const BrushValues &v = *static_cast<const BrushValues *>(p.values);
    const int r = v.blurRadius;
    const std::int64_t W = v.width, H = v.height;
    // Column sums of the scratch copy over the rows of one box, for the
    // columns of the window widened by r.
    const std::int64_t xa = std::max<std::int64_t>(0, v.x - kCentre + v.col0 - r);
    const std::int64_t xb = std::min<std::int64_t>(W, v.x - kCentre + v.col1 + r);
    std::vector<std::uint32_t> colSum(std::size_t(xb - xa));
    for (int i = p.y_start; i < p.y_end; ++i) {
        const std::uint16_t *b = MP_SP_Brush + std::size_t(i) * kSide;
        int first = v.col0;
        while (first < v.col1 && b[first] <= 7)
            ++first;
        if (first == v.col1)
            continue;
        const std::int64_t row = v.y - kCentre + i;
        const std::int64_t ya = std::max<std::int64_t>(0, row - r), yb = std::min<std::int64_t>(H - 1, row + r);
        std::fill(colSum.begin(), colSum.end(), 0u);
        for (std::int64_t yy = ya; yy <= yb; ++yy) {
            const std::uint16_t *src = v.copy + std::size_t(yy) * std::size_t(W);
            for (std::int64_t xx = xa; xx < xb; ++xx)
                colSum[std::size_t(xx - xa)] += src[xx];
        }
        const std::uint32_t rows = std::uint32_t(yb - ya + 1);
        std::uint16_t *m = v.mask + std::size_t(row) * std::size_t(W);
        for (int j = first; j < v.col1; ++j) {
            const std::uint32_t B = b[j];
            if (B <= 7)
                continue;
            const std::int64_t col = v.x - kCentre + j;
            const std::int64_t c0 = std::max<std::int64_t>(0, col - r), c1 = std::min<std::int64_t>(W - 1, col + r);
            std::uint64_t sum = 0;
            for (std::int64_t xx = c0; xx <= c1; ++xx)
                sum += colSum[std::size_t(xx - xa)];
            const std::uint64_t avg = sum / (std::uint64_t(rows) * std::uint64_t(c1 - c0 + 1));
            const std::uint64_t o = B >> 3;
            m[col] = std::uint16_t((avg * o + (16384u - o) * std::uint64_t(m[col])) >> 14);
        }
    }
}

// ---- Footprint -------------------------------------------------------------------

int MP_SP_BrushRadius(float sizeRel) { return std::max(1, int(spbrush::brushFraction(sizeRel) * 510.0f)); }

int MP_SP_BrushEdgeThreshold(float edgeDetect) { return spbrush::thresholdFor(spbrush::shapedEdge(edgeDetect)); }

void MP_UI_ClearSPBrush() { std::memset(MP_SP_Brush, 0, sizeof MP_SP_Brush); }

std::uint16_t *MP_UI_GetSPBrushPointer() { return MP_SP_Brush; }

std::uint16_t *MP_UI_GetSPLumBaseBrushPointer() { return MP_SP_BrushLumBase; }

void MP_SP_BrushGrowRegion(int radius, float opacity, int threshold)
{
    using namespace spbrush;
    const int R = std::clamp(radius, 1, int(MP_SP_BRUSH_MAX_RADIUS));
    const float o = brushFraction(opacity);
    g_values.growRadius = R;
    g_values.growThreshold = threshold;
    g_values.growScale = o * 65535.0f / float(std::max(1, R * R));
    runBands(MP_TaskGrowMark_CalcSPBrush, 0, kSide);
    const std::size_t centre = std::size_t(kCentre) * kSide + kCentre;
    MP_SP_Brush1am = MP_SP_Brush2am = 0;
    if (threshold > 65535) {
        MP_SP_Brush[centre] = std::uint16_t(int(o * 65535.0f));
        return;
    }

    // The centre is taken whatever its edge strength. The region is filled
    // a row span at a time: a span is widened both ways as far as the free
    // pixels go, and every run of free pixels beside it in the rows above
    // and below is noted as a seed. The pixels taken are those a 4-connected
    // growth from the centre reaches, in any order. The seeds hold any
    // number of runs the circle allows.
    std::uint8_t *const done = MP_SP_BrushDone;
    done[centre] = 0;
    static std::vector<std::uint32_t> seeds;
    seeds.clear();
    seeds.push_back(std::uint32_t(centre));
    int r0 = kCentre, r1 = kCentre + 1, c0 = kCentre, c1 = kCentre + 1;
    while (!seeds.empty()) {
        const std::uint32_t seed = seeds.back();
        seeds.pop_back();
        if (done[seed] != 0)
            continue;
        // The circle lies two pixels inside the array and everything
        // outside it is marked 1: a span always ends inside its row.
        std::uint8_t *row = done + std::size_t(seed / kSide) * kSide;
        int l = int(seed % kSide), r = l;
        while (row[l - 1] == 0)
            --l;
        while (row[r + 1] == 0)
            ++r;
        std::memset(row + l, 2, std::size_t(r - l + 1));
        const int i = int(seed / kSide);
        r0 = std::min(r0, i), r1 = std::max(r1, i + 1);
        c0 = std::min(c0, l), c1 = std::max(c1, r + 1);
        for (std::uint8_t *beside : {row - kSide, row + kSide}) {
            for (int j = l; j <= r; ++j) {
                if (beside[j] != 0)
                    continue;
                seeds.push_back(std::uint32_t((beside - done) + j));
                while (j < r && beside[j + 1] == 0)
                    ++j;
            }
        }
    }
    g_values.growR0 = r0, g_values.growR1 = r1, g_values.growC0 = c0, g_values.growC1 = c1;
    runBands(MP_TaskGrowFill_CalcSPBrush, 0, kSide);
    MP_SP_Brush[centre] = std::uint16_t(int(o * 65535.0f));
}

namespace spbrush {

// Every ray's stamps straight into `target` (all 0 before), unscaled, on
// one thread: for when the bands' maps cannot be had or a ray stood
// outside the window, where each stamp and its neighbours are kept inside
// the array.
void castRaysDirect(std::uint16_t *target, int R, int T, int rayCount)
{
    const bool edges = T <= 65535;
    auto stamp = [target](int row, int col, std::uint16_t s) {
        std::uint16_t &q = target[std::size_t(row) * kSide + std::size_t(col)];
        q = max16(q, s);
    };
    for (int k = 0; k < rayCount; ++k) {
        RayStep st;
        if (!rayStep(k, rayCount, R, st)) {
            stamp(kCentre, kCentre, 65535);
            continue;
        }
        int px = kCentre << 16, py = kCentre << 16;
        int strength = 65535;
        while (strength > 0) {
            const int cx = px >> 16, cy = py >> 16;
            const int xc = clampIndex(cx), yc = clampIndex(cy);
            const std::uint16_t s = std::uint16_t(strength);
            stamp(yc, xc, s);
            stamp(yc, clampIndex(cx - 1), s);
            stamp(yc, clampIndex(cx + 1), s);
            stamp(clampIndex(cy - 1), xc, s);
            stamp(clampIndex(cy + 1), xc, s);
            if (edges)
                strength -= edgeLoss(std::size_t(yc) * kSide + std::size_t(xc), T);
            strength -= st.loss;
            px += st.sx;
            py += st.sy;
        }
    }
}

// Without edge detection no ray ever meets an edge, so the strengths the
// rays stamp depend on the radius alone: the last unscaled footprint is
// kept and scaled again while the painter moves a brush of the same size.
struct RayCache {
    std::unique_ptr<std::uint16_t[]> pixels;
    int radius = -1;
};
RayCache g_rayCache;

// The rays stamp their strength (65535 falling to 0); the footprint is it
// scaled by stampScale / 16384. Scaling is monotonic, so the largest
// scaled stamp is the largest stamp scaled: the same footprint as scaling
// each stamp.
void castRays(int R, int T, int stampScale)
{
    const bool edgeFree = T > 65535;
    g_values.stampScale = stampScale;
    if (edgeFree && g_rayCache.pixels && g_rayCache.radius == R) {
        g_values.rayScaleFrom = g_rayCache.pixels.get();
        runBands(MP_TaskRayScale_CalcSPBrush, 0, kSide);
        return;
    }
    g_values.rayCount = int(float(R) * 6.2831855f);
    g_values.radius = R;
    g_values.threshold = T;
    std::uint16_t *keep = nullptr;
    if (edgeFree) {
        if (!g_rayCache.pixels)
            g_rayCache.pixels.reset(new (std::nothrow) std::uint16_t[MP_SP_BRUSH_PIXELS]);
        g_rayCache.radius = -1;
        keep = g_rayCache.pixels.get();
    }
    const int bands = std::max(1, std::min(bandCount(), g_values.rayCount));
    RayBand *maps = rayBands(bands);
    bool done = false;
    if (maps) {
        for (int b = 0; b < bands; ++b)
            maps[b].cast = false;
        g_values.rayBands = maps;
        g_values.rayBandCount = bands;
        TaskFuncParams p;
        p.values = &g_values;
        MP_RunEveryBand(MP_TaskRayCast_CalcSPBrush, p, 0, g_values.rayCount, bands);
        bool outside = false, centre = false;
        int r0 = kCentre, r1 = kCentre + 1, c0 = kCentre, c1 = kCentre + 1;
        for (int b = 0; b < bands; ++b) {
            RayBand &band = maps[b];
            if (!band.cast)
                continue; // it ran no ray: its map is left out (and cleared when it next runs)
            outside = outside || band.outside;
            centre = centre || band.centre;
            r0 = std::min(r0, band.r0), r1 = std::max(r1, band.r1);
            c0 = std::min(c0, band.c0), c1 = std::max(c1, band.c1);
        }
        if (!outside) {
            g_values.rayR0 = r0, g_values.rayR1 = r1, g_values.rayC0 = c0, g_values.rayC1 = c1;
            g_values.rayStrengths = keep;
            runBands(MP_TaskRayMerge_CalcSPBrush, 0, kSide);
            if (centre) {
                const std::size_t at = std::size_t(kCentre) * kSide + kCentre;
                MP_SP_Brush[at] = max16(MP_SP_Brush[at], std::uint16_t((stampScale * 65535) >> 14));
                if (keep)
                    keep[at] = 65535;
            }
            done = true;
        }
    }
    if (!done) {
        MP_UI_ClearSPBrush();
        castRaysDirect(MP_SP_Brush, R, T, g_values.rayCount);
        if (keep)
            std::memcpy(keep, MP_SP_Brush, sizeof MP_SP_Brush);
        for (std::uint16_t &q : MP_SP_Brush)
            q = std::uint16_t((std::uint32_t(stampScale) * q) >> 14);
    }
    if (keep)
        g_rayCache.radius = R;
}

} // namespace spbrush

void MP_UI_CalcSPBrush(int type, int x, int y, int width, int height, const std::uint16_t *image, float sizeRel,
                       float opacity, float edgeDetect, float softness)
{
    using namespace spbrush;
    // Nothing to follow, or a size or strength that is no number: no
    // footprint, so that a stroke after it changes nothing.
    if (!image || width < 1 || height < 1 || !std::isfinite(sizeRel) || !std::isfinite(opacity)) {
        MP_UI_ClearSPBrush();
        return;
    }
    const int R = MP_SP_BrushRadius(sizeRel);
    const float o = brushFraction(opacity);
    const float e = shapedEdge(edgeDetect);
    const int T = thresholdFor(e);

    if (e != MP_SP_BrushEdgeDetect) {
        MP_SP_BrushEdgeDetect = e;
        g_values.shapedEdge = e;
        runBands(MP_TaskPre_CalcSPBrush, 0, 65536);
    }

    g_values.image = image;
    g_values.x = x;
    g_values.y = y;
    g_values.width = width;
    g_values.height = height;
    g_values.gradientRadius = std::max(1, int(brushFraction(sizeRel) * 509.0f));

    // Only the rows the brush circle can reach are blurred: the edge
    // strength of the circle's rows 512 - R .. 512 + R reads two rows
    // further, and the blur of those rows reads kBlurRadius rows further still.
    // With that margin every row the edge strength reads comes out as if
    // the whole window were blurred; a narrower band left the circle's top
    // and bottom rows comparing raw pixels with blurred ones, which read as
    // edges and cut every footprint flat there. (The band v .. 1023 - v is
    // centred between rows 511 and 512, hence one row more.)
    //
    // Each band copies, blurs and measures its rows in one go, so that the
    // rows are read back from the caches. Without memory for that the steps
    // run one after the other over the whole window.
    const int v = std::max(0, kCentre - R - 2 - kBlurRadius - 1);
    g_values.blurRow0 = v;
    g_values.blurRow1 = kSide - v;
    g_values.windowScratch = windowScratch(bandCount());
    if (g_values.windowScratch) {
        runBands(MP_TaskWindow_CalcSPBrush, 0, kSide);
    } else {
        runBands(MP_TaskCopy_CalcSPBrush, 0, kSide);
        MP_MT_BlurUnsignedShort3BufferKernelSize(kBlurRadius, 1, kSide, kSide - 2 * v,
                                                 MP_SP_BrushPic + std::size_t(v) * kRowSamples,
                                                 MP_SP_BrushPic + std::size_t(v) * kRowSamples, 6, 6);
        runBands(MP_TaskGradient_CalcSPBrush, 0, kSide);
    }

    if (type == 2) {
        MP_SP_BrushGrowRegion(R, o, T);
    } else if (type == 1) {
        castRays(R, T, int(16384.0f * o));
    }

    const float soft = brushFraction(softness);
    const int k = int(std::pow(soft, 1.5f) * float(R) * 0.1f);
    if (k < 1)
        return;
    // The passes spread the footprint by k rows in all: rows further from
    // it stay 0. Only the rows it can reach are blurred, as a picture of
    // their own with a row of 0 beyond either end, which the blur repeats
    // where the whole window would show more rows of 0: the same values.
    int r0 = 0, r1 = kSide;
    while (r0 < kSide && !rowHasAny(MP_SP_Brush + std::size_t(r0) * kSide))
        ++r0;
    while (r1 > r0 && !rowHasAny(MP_SP_Brush + std::size_t(r1 - 1) * kSide))
        --r1;
    if (r1 <= r0)
        return;
    r0 = std::max(0, r0 - k - 1);
    r1 = std::min(kSide, r1 + k + 1);
    std::uint16_t *rows = MP_SP_Brush + std::size_t(r0) * kSide;
    if (k >= 2)
        MP_MT_BlurUnsignedShortBufferKernelSize(k, 2, kSide, r1 - r0, rows, rows, 2, 2);
    else
        MP_MT_BlurUnsignedShortBufferKernelSize(1, 1, kSide, r1 - r0, rows, rows, 2, 2);
}

float MP_UI_MatchSPBrushSizeToReferenceSize(int width, int height, float size)
{
    using namespace spbrush;
    if (!std::isfinite(size) || width < 1 || height < 1)
        return 0.0f;
    const double f = std::sqrt(double(width) * double(height) / 24000000.0);
    return float(double(size) * std::min(1.0, f));
}

// ---- Brush to mask -----------------------------------------------------------------

void MP_UI_ClrSPBrushToMask(int x, int y, int width, int height, std::uint16_t *mask, unsigned limit, int direction)
{
    using namespace spbrush;
    if (!mask || width < 1 || height < 1 || (direction != 1 && direction != -1))
        return;
    int c0, c1, r0, r1;
    if (!maskWindow(x, y, width, height, c0, c1, r0, r1))
        return;
    g_values.mask = mask;
    g_values.x = x;
    g_values.y = y;
    g_values.width = width;
    g_values.height = height;
    g_values.col0 = c0;
    g_values.col1 = c1;
    g_values.limit = std::min(limit, 65535u);
    g_values.direction = direction;
    runBands(MP_Task_ClrSPBrushToMask, r0, r1);
}

void MP_UI_AddSPBrushToMask(int x, int y, int width, int height, std::uint16_t *mask)
{
    using namespace spbrush;
    MP_UI_ClrSPBrushToMask(x, y, width, height, mask, 65535, 1);
}

void MP_UI_AddSPBrushToMaskClip(int x, int y, int width, int height, std::uint16_t *mask, int limit)
{
    using namespace spbrush;
    MP_UI_ClrSPBrushToMask(x, y, width, height, mask, unsigned(std::clamp(limit, 0, 65535)), 1);
}

void MP_UI_SubSPBrushToMask(int x, int y, int width, int height, std::uint16_t *mask)
{
    using namespace spbrush;
    MP_UI_ClrSPBrushToMask(x, y, width, height, mask, 0, -1);
}

void MP_UI_SubSPBrushToMaskClip(int x, int y, int width, int height, std::uint16_t *mask, int limit)
{
    using namespace spbrush;
    MP_UI_ClrSPBrushToMask(x, y, width, height, mask, unsigned(std::clamp(limit, 0, 65535)), -1);
}

int MP_CalcBlurBrushSizeFromImageSize(int width, int height)
{
    using namespace spbrush;
    const double M = double(width) * double(height) / 1000000.0;
    if (M < 8.0)
        return 4;
    return M < 33.0 ? 5 : 6;
}

void MP_UI_BlurSPBrushToMask(int x, int y, int width, int height, std::uint16_t *mask)
{
    using namespace spbrush;
    if (!mask || width < 1 || height < 1)
        return;
    int c0, c1, r0, r1;
    if (!maskWindow(x, y, width, height, c0, c1, r0, r1))
        return;
    const int r = MP_CalcBlurBrushSizeFromImageSize(width, height);
    const std::uint64_t samples = std::uint64_t(width) * std::uint64_t(height);
    auto *copy = static_cast<std::uint16_t *>(MP_UpdateBuffer(samples * 2));
    if (!copy)
        return;
    // The window widened by r, at the same positions as in the mask.
    const std::int64_t xa = std::max<std::int64_t>(0, std::int64_t(x) - kCentre + c0 - r);
    const std::int64_t xb = std::min<std::int64_t>(width, std::int64_t(x) - kCentre + c1 + r);
    const std::int64_t ya = std::max<std::int64_t>(0, std::int64_t(y) - kCentre + r0 - r);
    const std::int64_t yb = std::min<std::int64_t>(height, std::int64_t(y) - kCentre + r1 + r);
    for (std::int64_t row = ya; row < yb; ++row) {
        const std::size_t at = std::size_t(row) * std::size_t(width) + std::size_t(xa);
        std::memcpy(copy + at, mask + at, std::size_t(xb - xa) * sizeof(std::uint16_t));
    }
    g_values.mask = mask;
    g_values.copy = copy;
    g_values.x = x;
    g_values.y = y;
    g_values.width = width;
    g_values.height = height;
    g_values.col0 = c0;
    g_values.col1 = c1;
    g_values.blurRadius = r;
    runBands(MP_Task_BlurSPBrushToMask, r0, r1);
}
