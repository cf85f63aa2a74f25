// "Aufloesen" dissolves the picture into grain: in repeated passes every
// pixel takes the value of a randomly chosen neighbour at most 3 pixels
// away, optionally mixed with its own. Every pass is cut into 16 fixed
// bands, each drawing from its own random slot seeded before the pass, so
// the picture is the same for any thread count. Two image buffers of its
// own carry the passes; a last pass applies layer mode, opacity and
// selection.
//
// The moves are full-size pixels. A render below the full size shows what
// the full size's grain looks like made as small: each of its pixels the
// mean of many full-size pixels, each taken from where the passes carried
// it, which is the picture blurred by the spread of the passes' moves.
#include "core/operators/geometry/MP_geometryops.h"
#include "core/operators/geometry/MP_geometry_internal.h"
#include "core/runtime/MP_settings.h"

#include <cmath>

namespace {

constexpr int kDissolveBands = 16;
constexpr int kDissolveMaxPasses = 50;
constexpr int kDissolveSeed = 305419896; // 0x12345678

struct DissolveValues {
    int dissolveMix = 0; // q = int(256 x 0.25 "Glättung"), 0..64
};

// One band of one pass: MP_frameBlock.input to MP_frameBlock.output, the
// random slot being the band's number.
void dissolveBand(TaskFuncParams tp)
{
    static const int D[8] = {-3, -2, -1, 0, 0, 1, 2, 3};
    const TaskParamsV &b = MP_frameBlock;
    const int q = MP_frameValues<DissolveValues>().dissolveMix;
    const int w = b.width, h = b.height;
    const std::size_t rowLen = std::size_t(w) * 3;
    std::uint32_t seed = std::uint32_t(MP_arrayrandomseed[tp.band_index & (kDissolveBands - 1)].load());
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        unsigned short *orow = b.output + std::size_t(y) * rowLen;
        const unsigned short *own = b.input + std::size_t(y) * rowLen;
        for (int x = 0; x < w; ++x) {
            seed = MP_randStep(seed);
            const int dx = D[(seed >> 16) & 7];
            seed = MP_randStep(seed);
            const int dy = D[(seed >> 16) & 7];
            const int sx = MP_iclamp(x + dx, 0, w - 1), sy = MP_iclamp(y + dy, 0, h - 1);
            const unsigned short *s = b.input + std::size_t(sy) * rowLen + 3 * std::size_t(sx);
            unsigned short *o = orow + 3 * std::size_t(x);
            if (q == 0) {
                o[0] = s[0], o[1] = s[1], o[2] = s[2];
            } else {
                const unsigned short *p = own + 3 * std::size_t(x);
                for (int c = 0; c < 3; ++c)
                    o[c] = (unsigned short)((int(s[c]) * (256 - q) + int(p[c]) * q) >> 8);
            }
        }
    }
}

// The last pass: the source (the operator's) and the dissolved picture
// (MP_frameBlock.input) through layer mode, opacity and selection into
// MP_frameBlock.output.
void dissolveBlend(TaskFuncParams tp) { MP_entryLayerRows(tp); }

// Slot seeds of one pass: two draws of the main generator per slot, then
// "Zufall" x 100 steps of the slot's own generator.
void dissolveSeeds(int n)
{
    for (int i = 0; i < kDissolveBands; ++i) {
        const int hi = MP_rand(), lo = MP_rand();
        MP_UI_SetArrayRandomSeed(i, ((hi & 0x7fff) << 16) + (lo & 0x7fff));
        for (int k = 0; k < n; ++k) {
            const int h2 = MP_ArrayRand(i), l2 = MP_ArrayRand(i);
            MP_arrayrandomseed[i] = ((h2 & 0x7fff) << 16) + (l2 & 0x7fff);
        }
    }
}

// The blur of a render below the full size: the taps of one axis,
// MP_geoDissolveSpread's (held by the entry, MP_frameBlock.aux), read from
// MP_frameBlock.input and written to MP_frameBlock.output, positions
// clamped to the picture.
struct DissolveSpread {
    int radius = 0;
    bool vertical = false;
    float taps[2 * kDissolveMaxSpread + 1] = {};
    // The grain: the taps summed from -radius on, and how much of a single
    // pixel's grain the render keeps.
    float cumulative[2 * kDissolveMaxSpread + 1] = {};
    float grain = 0.0f;
    const unsigned short *blurred = nullptr;
};

void dissolveSpreadRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const DissolveSpread &v = *static_cast<const DissolveSpread *>(b.aux);
    const int w = b.width, h = b.height, r = v.radius;
    const std::size_t rowLen = std::size_t(w) * 3;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        unsigned short *o = b.output + std::size_t(y) * rowLen;
        for (int x = 0; x < w; ++x) {
            float sum[3] = {0.0f, 0.0f, 0.0f};
            for (int d = -r; d <= r; ++d) {
                const int sx = v.vertical ? x : MP_iclamp(x + d, 0, w - 1);
                const int sy = v.vertical ? MP_iclamp(y + d, 0, h - 1) : y;
                const unsigned short *s = b.input + std::size_t(sy) * rowLen + 3 * std::size_t(sx);
                const float t = v.taps[d + kDissolveMaxSpread];
                sum[0] += t * float(s[0]), sum[1] += t * float(s[1]), sum[2] += t * float(s[2]);
            }
            for (int c = 0; c < 3; ++c)
                o[3 * std::size_t(x) + std::size_t(c)] = (unsigned short)MP_clamp(sum[c] + 0.5f, 0.0f, 65535.0f);
        }
    }
}

// A number 0 .. 1 of pixel (x, y), the same for every band and thread.
inline float dissolveDraw(std::uint32_t x, std::uint32_t y, std::uint32_t k)
{
    std::uint32_t h = x * 0x9E3779B1u ^ (y + 0x7F4A7C15u) * 0x85EBCA77u ^ k * 0xC2B2AE3Du;
    h ^= h >> 16, h *= 0x7FEB352Du, h ^= h >> 15, h *= 0x846CA68Bu, h ^= h >> 16;
    return float(h >> 8) * (1.0f / 16777216.0f);
}

// The grain a render below the full size keeps: every full-size pixel was
// taken from a place of its own, so a render pixel, the mean of many, lies
// off the blur (MP_frameBlock.input's picture, held in the spread as
// `blurred`) by much less than a single pixel taken from one such place
// (the source pixel at an offset drawn by the taps): by the share `grain`
// of it, the render's side against the full size's.
void dissolveGrainRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const DissolveSpread &v = *static_cast<const DissolveSpread *>(b.aux);
    const int w = b.width, h = b.height, r = v.radius;
    const std::size_t rowLen = std::size_t(w) * 3;
    auto offset = [&](float u) {
        int lo = -r, hi = r;
        while (lo < hi) {
            const int mid = (lo + hi) >> 1;
            if (v.cumulative[mid + kDissolveMaxSpread] < u)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    };
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        const unsigned short *e = v.blurred + std::size_t(y) * rowLen;
        unsigned short *o = b.output + std::size_t(y) * rowLen;
        for (int x = 0; x < w; ++x) {
            const int sx = MP_iclamp(x + offset(dissolveDraw(std::uint32_t(x), std::uint32_t(y), 1u)), 0, w - 1);
            const int sy = MP_iclamp(y + offset(dissolveDraw(std::uint32_t(x), std::uint32_t(y), 2u)), 0, h - 1);
            const unsigned short *s = b.source + std::size_t(sy) * rowLen + 3 * std::size_t(sx);
            for (int c = 0; c < 3; ++c) {
                const float m = float(e[3 * std::size_t(x) + std::size_t(c)]);
                o[3 * std::size_t(x) + std::size_t(c)] =
                    (unsigned short)MP_clamp(m + v.grain * (float(s[c]) - m) + 0.5f, 0.0f, 65535.0f);
            }
        }
    }
}

} // namespace

int MP_geoDissolveSpread(int passes, int mix, const MP_RenderScale &scale, float *taps)
{
    for (int d = 0; d <= 2 * kDissolveMaxSpread; ++d)
        taps[d] = d == kDissolveMaxSpread ? 1.0f : 0.0f;
    if (scale.full() || passes < 1)
        return 0;
    // A pass moves a pixel along each axis by -3 .. 3 (0 twice), a variance
    // of 3.5 full-size pixels squared, of which the mixing keeps the share
    // mix / 256 in place; after the passes a full-size pixel comes from a
    // place spread round it about as a Gaussian of this width.
    const double sigma = std::sqrt(double(passes) * 3.5 * (1.0 - double(MP_iclamp(mix, 0, 256)) / 256.0)) *
                         double(scale.scale);
    if (!(sigma > 0.0))
        return 0;
    const int r = MP_iclamp(int(std::ceil(3.0 * sigma + 1.0)), 1, kDissolveMaxSpread);
    // The share of a render pixel's full-size pixels (spread evenly over
    // it) that land on the pixel d away.
    constexpr int kPlaces = 16;
    double sum = 0.0, share[2 * kDissolveMaxSpread + 1] = {};
    for (int d = -r; d <= r; ++d) {
        double s = 0.0;
        for (int k = 0; k < kPlaces; ++k) {
            const double u = (double(k) + 0.5) / double(kPlaces) - 0.5;
            const double hi = (double(d) + 0.5 - u) / (sigma * std::sqrt(2.0)),
                         lo = (double(d) - 0.5 - u) / (sigma * std::sqrt(2.0));
            s += 0.5 * (std::erf(hi) - std::erf(lo));
        }
        share[d + kDissolveMaxSpread] = s;
        sum += s;
    }
    for (int d = -r; d <= r; ++d)
        taps[d + kDissolveMaxSpread] = float(share[d + kDissolveMaxSpread] / sum);
    return r;
}

void MP_Task_calcPixelDissolve(TaskFuncParams tp) { dissolveBand(tp); }
void MP_Taskblend_calcPixelDissolve(TaskFuncParams tp) { dissolveBlend(tp); }

// Passes for "Radius" r at the preview scale: int(r x 49 x scale + 1),
// limited to 1 .. 50 whatever the scale.
int MP_geoDissolvePasses(float radius, float previewScale)
{
    const float p = radius * 49.0f * previewScale + 1.0f;
    if (!(p >= 1.0f))
        return 1;
    return p >= float(kDissolveMaxPasses) ? kDissolveMaxPasses : int(p);
}

MP_GEOMETRY_ENTRY(Dissolve)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float r = MP_frameSlider(params, 0);
    const int n = int(100.0f * MP_frameSlider(params, 1));
    const float softening = 0.25f * MP_frameSlider(params, 2);
    const std::size_t npix = MP_framePixels(width, height);
    const std::uint64_t len = std::uint64_t(npix) * 6u;
    auto *A = static_cast<unsigned short *>(MP_frameAlloc(len));
    auto *B = A ? static_cast<unsigned short *>(MP_frameAlloc(len)) : nullptr;
    if (!B) {
        MP_frameFree(A);
        return -1;
    }
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    const int mix = int(softening * 256.0f);
    DissolveSpread spread;
    spread.radius = MP_geoDissolveSpread(MP_geoDissolvePasses(r, 1.0f), mix, rs, spread.taps);
    MP_frameBegin(width, height, source, 4, -1);
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = true;
    unsigned short *dissolved = nullptr;
    if (!rs.full()) {
        // Below the full size: the blur by the moves' spread, across and
        // then down, and its grain (one pass and its report each).
        float sum = 0.0f;
        for (int d = 0; d <= 2 * kDissolveMaxSpread; ++d)
            spread.cumulative[d] = sum += spread.taps[d];
        spread.grain = rs.scale;
        spread.blurred = B;
        MP_frameBlock.aux = &spread;
        dissolved = A;
        for (int p = 0; p < 3 && ok; ++p) {
            spread.vertical = p == 1;
            MP_frameBlock.input = p == 1 ? A : source;
            MP_frameBlock.output = p == 1 ? B : A;
            ok = MP_frameRunRows(p == 2 ? dissolveGrainRows : dissolveSpreadRows, tp, height, kDissolveBands);
            C_AddMessage(mp_progress::_category,
                         float(p + 1) * 0.3f * mp_progress::_progressdelta + mp_progress::_progressstart);
        }
    } else {
        const int passes = MP_geoDissolvePasses(r, rs.scale);
        MP_UI_SetRandomSeed(kDissolveSeed);
        DissolveValues v;
        v.dissolveMix = mix;
        MP_frameSetValues(v);
        for (int p = 0; p < passes && ok; ++p) {
            dissolveSeeds(n);
            MP_frameBlock.input = p == 0 ? source : (p % 2 == 1 ? B : A);
            MP_frameBlock.output = p % 2 == 0 ? B : A;
            ok = MP_frameRunRows(MP_Task_calcPixelDissolve, tp, height, kDissolveBands);
            C_AddMessage(mp_progress::_category, float(p + 1) * 0.9f / float(passes) * mp_progress::_progressdelta +
                                                     mp_progress::_progressstart);
        }
        dissolved = passes % 2 == 1 ? B : A;
    }
    unsigned short *result = dissolved;
    if (ok) {
        const int layer = MP_frameLayerMode(params, 3);
        const float opacity = MP_frameOpacity(params, 3);
        MP_calcPrepareGeometry(width, height, 4, params);
        if (MP_frameIsFull(layer, opacity, params)) {
            MP_frameBlock.layerMode = layer;
            MP_frameBlock.opacity = opacity;
            MP_frameBlock.input = dissolved;
            result = dissolved == A ? B : A;
            MP_frameBlock.output = result;
            ok = MP_frameRunRows(MP_Taskblend_calcPixelDissolve, tp, height, kDissolveBands);
        }
    }
    const int rc = MP_frameFinish(ok, result, destination, npix);
    if (rc == 0)
        C_AddMessage(mp_progress::_category, mp_progress::_progressstart + mp_progress::_progressdelta);
    MP_frameFree(A);
    MP_frameFree(B);
    return rc;
}
