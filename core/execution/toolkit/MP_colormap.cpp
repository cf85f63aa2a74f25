// The tone-mapping colour map and its box blur.

#include "core/execution/toolkit/MP_colormap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_Params.h"

namespace {

// Working buffers, grown on demand; released by MP_free_TMcalcColmap.
unsigned short *st_lumpic = nullptr;
// One sample per pixel, like the luminance buffer; it becomes the weight of the detail blend.
unsigned short *st_detpic = nullptr;
// Three samples per pixel. It receives the blurred map when detail is kept, so that the sharp map
// survives until the two are blended.
unsigned short *st_colmap2 = nullptr;
// Scratch for the box blur, also lent to the mask blur; nothing in it has to last between those
// uses.
unsigned short *st_colmapb = nullptr;
// Size of the last complete allocation. Only the product of the two counts, as the capacity in
// pixels.
int st_sizex = 0;
int st_sizey = 0;

MP_ColmapMaskServices st_services = {nullptr, nullptr, nullptr, nullptr};

// (v / 65535 + 0.001)^p for every 16-bit v: one table per call instead of
// three powers per pixel.
float st_powtable[65536];

struct ColmapValues {
    const unsigned short *source;
    unsigned short *colmap;
    std::int64_t width;
};

// One block serves all bands of a pass. The workers return nothing, so the shared failure flag is
// their only way to report a failed allocation.
struct BlurValues {
    const unsigned short *source;
    unsigned short *dest;
    unsigned short *temp;
    std::int64_t width, height;
    int radius;
    MP_BandFailure *failure;
};

struct BlendValues {
    unsigned short *colmap;
    const unsigned short *blurred;
    const unsigned short *detail;
    std::int64_t width;
};

// Multiplied in 64 bits: 50000 x 50000 is 2.5e9, beyond a 32-bit int.
inline std::int64_t pixelCount(int sizex, int sizey) { return std::int64_t(sizex) * std::int64_t(sizey); }

// Walks the bits upwards and lets later hits overwrite earlier ones: mode 0xA0 from bit 0x20 picks
// values[0], then ends with values[2]. With no bit set, `none` is returned.
int highestBit(int mode, int firstBit, const int *values, int count, int none)
{
    int result = none;
    for (int k = 0; k < count; ++k)
        if (mode & (firstBit << k))
            result = values[k];
    return result;
}

float highestFraction(int mode, int firstBit)
{
    static const float fractions[4] = {0.025f, 0.05f, 0.075f, 0.1f};
    float result = 0.0f;
    for (int k = 0; k < 4; ++k)
        if (mode & (firstBit << k))
            result = fractions[k];
    return result;
}

// Divides the running sum by 2r with the fixed-point reciprocal.
inline unsigned short boxAverage(std::uint64_t sum, std::uint32_t f)
{
    // f is 65536 / 2r, so the two shifts by 8 complete the division. Dropping the low bits first
    // rounds down: four samples of 10000 with r = 2 give 156 * 16384 >> 8 = 9984. The result
    // cannot exceed 65535.
    return (unsigned short)((std::uint64_t(f) * (sum >> 8)) >> 8);
}

} // namespace

MP_ColmapMode MP_decodeColmapMode(int mode)
{
    static const int passes[3] = {2, 3, 4};
    static const int exponents[4] = {1, 2, 3, 4};
    MP_ColmapMode m;
    m.passes = highestBit(mode, 0x20, passes, 3, 1);
    m.exponent = highestBit(mode, 0x100, exponents, 4, 0);
    m.blurFraction = highestFraction(mode, 0x1000);
    m.detailFraction = highestFraction(mode, 0x10000);
    return m;
}

int MP_colmapBlurRadius(int sizex, int sizey, const MP_ColmapMode &mode, float scale)
{
    const int smin = std::min(sizex, sizey);
    // A scale from a record may be NaN or huge: keep the product inside int.
    const float r = MP_clamp(float(smin) * (mode.blurFraction * scale), 0.0f, 1.0e9f);
    // The blur divides this radius by the number of passes, so at least `passes` is needed to
    // leave 1 for each. A smaller side of 100 at 0.025 gives 2, which four passes raise to 4.
    return std::max(mode.passes, int(r));
}

// The struct is copied, so the caller's own need not stay alive.
void MP_SetColmapMaskServices(const MP_ColmapMaskServices *services)
{
    if (services)
        st_services = *services;
    else
        st_services = {nullptr, nullptr, nullptr, nullptr};
}

// The pointers go stale once the buffers are released or grown, so fetch them again after either.
MP_ColmapBuffers MP_getColmapBuffers()
{
    return {st_lumpic, st_detpic, st_colmap2, st_colmapb, pixelCount(st_sizex, st_sizey)};
}

void MP_free_TMcalcColmap()
{
    std::free(st_lumpic);
    std::free(st_detpic);
    std::free(st_colmap2);
    std::free(st_colmapb);
    // Clearing pointers and sizes makes a second release harmless and forces the next allocation
    // to start afresh.
    st_lumpic = st_detpic = st_colmap2 = st_colmapb = nullptr;
    st_sizex = st_sizey = 0;
}

void MP_alloc_TMcalcColmap(int sizex, int sizey)
{
    if (sizex <= 0 || sizey <= 0)
        return;
    const std::int64_t pixels = pixelCount(sizex, sizey);
    // Compares pixel counts, not shapes: buffers made for 4000 x 3000 also serve 3000 x 4000.
    if (pixelCount(st_sizex, st_sizey) >= pixels)
        return;
    // The old set goes first, including leftovers of a partly failed attempt; its contents are not
    // carried over.
    MP_free_TMcalcColmap();
    const std::size_t grey = std::size_t(pixels) * 2;
    const std::size_t rgb = std::size_t(pixels) * 6;
    st_lumpic = static_cast<unsigned short *>(std::malloc(grey));
    st_detpic = static_cast<unsigned short *>(std::malloc(grey));
    st_colmap2 = static_cast<unsigned short *>(std::malloc(rgb));
    st_colmapb = static_cast<unsigned short *>(std::malloc(rgb));
    // Only a complete set records its size, so that a failed allocation is
    // tried again on the next call instead of being taken for success.
    if (st_lumpic && st_detpic && st_colmap2 && st_colmapb) {
        st_sizex = sizex;
        st_sizey = sizey;
    }
}

void MP_task_calcTMcalcColmap(TaskFuncParams params)
{
    const ColmapValues &v = *static_cast<const ColmapValues *>(params.values);
    for (std::int64_t y = params.y_start; y < params.y_end; ++y) {
        const std::int64_t row = y * v.width * 3;
        const unsigned short *s = v.source + row;
        unsigned short *c = v.colmap + row;
        for (std::int64_t x = 0; x < v.width; ++x, s += 3, c += 3) {
            const float cr = st_powtable[s[0]];
            const float cg = st_powtable[s[1]];
            const float cb = st_powtable[s[2]];
            // The 0.001 offset in the table keeps this sum above zero even for black, which comes
            // out as 10922 in each channel. Truncation can leave the three slightly short of
            // 32767.
            const float f = 32767.0f / (cr + cg + cb);
            c[0] = (unsigned short)int(cr * f);
            c[1] = (unsigned short)int(cg * f);
            c[2] = (unsigned short)int(cb * f);
        }
    }
}

void MP_hor_BlurColmap(TaskFuncParams params)
{
    const BlurValues &v = *static_cast<const BlurValues *>(params.values);
    const std::int64_t w = v.width;
    const std::int64_t r = v.radius;
    const std::uint32_t f = std::uint32_t(65536 / (2 * r));
    for (std::int64_t y = params.y_start; y < params.y_end; ++y) {
        const unsigned short *s = v.source + y * w * 3;
        unsigned short *t = v.temp + y * w * 3;
        for (int ch = 0; ch < 3; ++ch) {
            // The sum starts as the window just left of column 0: r copies of the edge sample plus
            // the first r samples. For the row 10, 20, 30 with r = 1 it starts at 20, then becomes
            // 30, 50 and 60 as each step adds the entering sample and subtracts the leaving one.
            std::uint64_t sum = std::uint64_t(r) * s[ch];
            for (std::int64_t i = 0; i < r; ++i)
                sum += s[std::min(i, w - 1) * 3 + ch];
            for (std::int64_t x = 0; x < w; ++x) {
                sum += s[std::min(x + r, w - 1) * 3 + ch];
                sum -= s[std::max(x - r, std::int64_t(0)) * 3 + ch];
                t[x * 3 + ch] = boxAverage(sum, f);
            }
        }
    }
}

// Here y_start .. y_end are columns.
void MP_vert_BlurColmap(TaskFuncParams params)
{
    const BlurValues &v = *static_cast<const BlurValues *>(params.values);
    const std::int64_t w = v.width;
    const std::int64_t h = v.height;
    const std::int64_t r = v.radius;
    const std::uint32_t f = std::uint32_t(65536 / (2 * r));
    const std::int64_t x0 = params.y_start;
    const std::int64_t n = (std::int64_t(params.y_end) - x0) * 3;
    // One running sum per channel of each column lets the band walk memory row by row instead of
    // jumping down single columns.
    std::vector<std::uint64_t> sums;
    try {
        sums.assign(std::size_t(n), 0);
    } catch (...) {
        // The exception is caught here and turned into the flag; this band's columns of dest are
        // not written in this pass.
        if (v.failure)
            v.failure->set();
        return;
    }
    const unsigned short *t0 = v.temp + x0 * 3;
    // Same start as in the horizontal pass, with the first row standing in for the rows above the
    // image.
    for (std::int64_t k = 0; k < n; ++k)
        sums[k] = std::uint64_t(r) * t0[k];
    for (std::int64_t i = 0; i < r; ++i) {
        const unsigned short *t = v.temp + (std::min(i, h - 1) * w + x0) * 3;
        for (std::int64_t k = 0; k < n; ++k)
            sums[k] += t[k];
    }
    for (std::int64_t y = 0; y < h; ++y) {
        const unsigned short *add = v.temp + (std::min(y + r, h - 1) * w + x0) * 3;
        const unsigned short *sub = v.temp + (std::max(y - r, std::int64_t(0)) * w + x0) * 3;
        unsigned short *d = v.dest + (y * w + x0) * 3;
        for (std::int64_t k = 0; k < n; ++k) {
            sums[k] += add[k];
            sums[k] -= sub[k];
            d[k] = boxAverage(sums[k], f);
        }
    }
}

int MP_MT_BlurColmap(int radius, int passes, int sizex, int sizey, const unsigned short *source,
                     unsigned short *dest, unsigned short *temp, int, int)
{
    if (!source || !dest || !temp)
        return -2;
    if (sizex <= 0 || sizey <= 0)
        return 0;
    // Integer division: radius 7 in 2 passes runs with 3 each.
    int r = passes > 0 ? radius / passes : 0;
    // An image one pixel wide ends up with radius 0 and is only copied.
    r = std::min(r, sizex - 1);
    if (r < 1) {
        // A zero radius is the identity; dest must not keep stale contents.
        if (source != dest)
            std::memmove(dest, source, std::size_t(pixelCount(sizex, sizey)) * 6);
        return 0;
    }
    const int n = MP_GetBandCount();
    MP_BandFailure failure;
    BlurValues v{nullptr, dest, temp, sizex, sizey, r, &failure};
    TaskFuncParams tp;
    tp.values = &v;
    for (int pass = 0; pass < passes; ++pass) {
        // Later passes blur the previous result. The horizontal bands must all be finished before
        // the vertical ones start, since those read temp rows from every band.
        v.source = pass == 0 ? source : dest;
        MP_RunBands(MP_hor_BlurColmap, tp, 0, sizey, n);
        MP_RunBands(MP_vert_BlurColmap, tp, 0, sizex, n);
    }
    // The flag gathers failures over all passes; when it is set, dest may be only partly blurred.
    return failure.isSet() ? -1 : 0;
}

void MP_task_calcTMblendDetailBlurColmap(TaskFuncParams params)
{
    const BlendValues &v = *static_cast<const BlendValues *>(params.values);
    for (std::int64_t y = params.y_start; y < params.y_end; ++y) {
        unsigned short *c = v.colmap + y * v.width * 3;
        const unsigned short *b = v.blurred + y * v.width * 3;
        const unsigned short *d = v.detail + y * v.width;
        for (std::int64_t x = 0; x < v.width; ++x) {
            // Halving the mask gives a weight of 0..32767, so the products below fit in 32 bits.
            const std::uint32_t w = d[x] >> 1;
            for (int ch = 0; ch < 3; ++ch) {
                const std::int64_t k = x * 3 + ch;
                // High detail keeps the sharp map, low detail takes the blurred one. The weights
                // add up to 32767 but the shift divides by 32768, so two equal values of 10000
                // give 9999.
                c[k] = (unsigned short)((b[k] * (32767u - w) + c[k] * w) >> 15);
            }
        }
    }
}

// The power table and the working buffers are shared by all calls, so two calls must not overlap.
void MP_calcTMcalcColmap(const unsigned short *source, unsigned short *colmap, int sizex, int sizey, int bppIn,
                         int bppOut, float scale)
{
    if (!source || !colmap || sizex <= 0 || sizey <= 0)
        return;
    const int modeBits = MP_UI_GetAdaptiveLumPerPixelMode();
    const MP_ColmapMode mode = MP_decodeColmapMode(modeBits);
    const int n = MP_GetBandCount();

    if (mode.exponent > 0) {
        // The table has to be complete before the bands start, as they only read it.
        for (int i = 0; i < 65536; ++i)
            st_powtable[i] = powf(float(i) * 1.5259022e-05f + 0.001f, float(mode.exponent));
        ColmapValues v{source, colmap, sizex};
        TaskFuncParams tp;
        tp.values = &v;
        MP_RunBands(MP_task_calcTMcalcColmap, tp, 0, sizey, n);
    }
    // Tested apart from the exponent: with blur bits but no exponent bit, whatever colmap already
    // holds is blurred.
    if (mode.blurFraction <= 0.0f)
        return;

    MP_alloc_TMcalcColmap(sizex, sizey);
    const int r = MP_colmapBlurRadius(sizex, sizey, mode, scale);
    // All four services are required; a partly filled set counts as none.
    const bool haveServices = st_services.luminanceMap && st_services.calcDetailMask && st_services.normalize &&
                              st_services.blurNoAlloc;

    if (mode.detailFraction <= 0.0f || !haveServices) {
        // The plain blur needs only this scratch buffer, so it still runs if another allocation
        // failed. Without it the map stays sharp.
        if (st_colmapb)
            MP_MT_BlurColmap(r, mode.passes, sizex, sizey, colmap, colmap, st_colmapb, bppIn, bppOut);
        return;
    }
    if (!st_lumpic || !st_detpic || !st_colmap2 || !st_colmapb)
        return;

    MP_Params record;
    std::memset(&record, 0, sizeof(record));
    record.loopstep = 1;
    MP_UI_GetLuminanzConvRGB(&record.lumr, &record.lumg, &record.lumb);
    record.previewscalingfactor = 1.0f;
    record.kernel_exponent = 2.0f;

    // The order matters: the luminance is built from the finished colour map, and the detail mask
    // is built from that luminance.
    st_services.luminanceMap(source, colmap, st_lumpic, sizex, sizey, &record);
    st_services.calcDetailMask(1, n, sizex, sizey, st_lumpic, st_detpic, 0.5f, 0.0f, 1.0f, &record);
    const float d = float(std::min(sizex, sizey)) * mode.detailFraction;
    if (d >= 0.001f) {
        st_services.normalize(st_detpic, sizex, sizey, &record);
        st_services.blurNoAlloc(st_detpic, sizex, sizey, st_colmapb, d);
    }
    // Normalised again because the blur has changed the mask's values.
    st_services.normalize(st_detpic, sizex, sizey, &record);
    if (MP_MT_BlurColmap(r, mode.passes, sizex, sizey, colmap, st_colmap2, st_colmapb, bppIn, bppOut) != 0)
        return; // a failed blur leaves the sharp map rather than a partial one

    // The blend writes into colmap itself, reading each sharp sample just before replacing it.
    BlendValues v{colmap, st_colmap2, st_detpic, sizex};
    TaskFuncParams tp;
    tp.values = &v;
    MP_RunBands(MP_task_calcTMblendDetailBlurColmap, tp, 0, sizey, n);
}
