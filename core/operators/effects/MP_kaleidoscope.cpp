// "Kaleidoskop" makes the picture rotationally symmetric about a centre:
// k - 1 passes each take, per pixel, the brighter of itself and its copy
// turned back by one corner's angle (plus a twist that grows with the
// distance, pulled in by the zoom), so every pixel ends with the brightest
// of its k rotated copies. The weighted black and white point stretches the
// result, and a layer pass blends it over the source.
#include "core/operators/effects/MP_effects.h"
#include "core/operators/effects/MP_effects_internal.h"
#include "core/operators/effects/MP_kaleidoscope.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/exposure/MP_exposure_points.h"
#include "core/pixels/MP_interpol.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace {

bool g_skipContrast = false;

struct KaleidoValues {
    float kaleidoAngle = 0.0f;  // A
    float kaleidoTwist = 0.0f;  // radians per pixel of distance
    float kaleidoZoom = 1.0f;   // z
    float kaleidoCentre[2] = {}; // cx, cy in pixels
};

void sinePiece(TaskFuncParams tp)
{
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp_table[i] = sinf(float(i) * 9.5875264e-05f);
}

// Where pixel (x, y) samples the previous pass: the same place in every
// pass.
inline void samplePlace(const KaleidoValues &v, float d, int x, int y, float *sx, float *sy)
{
    const float cx = v.kaleidoCentre[0], cy = v.kaleidoCentre[1];
    const float dx = float(x) - cx, dy = float(y) - cy;
    const float r = sqrtf(dx * dx + dy * dy) * d;
    const float theta = atan2f(dy, dx);
    const float turn = MP_clamp((theta + v.kaleidoAngle + v.kaleidoTwist * r) * 10430.378f, -2.0e9f, 2.0e9f);
    const unsigned i = unsigned(int(turn));
    const float s = MP_temp_table[i & 0xFFFFu], c = MP_temp_table[(i + 16384u) & 0xFFFFu];
    *sx = cx - r * s, *sy = cy + r * c;
}

// The bilinear taps of a sample place (the wrap rule of
// MP_tex2D16intBilinearSeemlessToInt), kept once for all passes: the
// top-left texel and the two 14-bit fractions.
struct Place {
    std::uint16_t x0, y0, fx, fy;
};

inline Place placeTaps(int w, int h, float x, float y)
{
    using namespace mp_interpol;
    x = wrapCoord(x, w);
    y = wrapCoord(y, h);
    const int tx = int(x), ty = int(y);
    Place p;
    p.fx = std::uint16_t(int(16384.0f * (x - float(tx))));
    p.fy = std::uint16_t(int((y - float(ty)) * 16384.0f));
    p.x0 = std::uint16_t(wrapIndex(tx, w)), p.y0 = std::uint16_t(wrapIndex(ty, h));
    return p;
}

// The passes walk tiles of kTile columns: the samples of a tile lie on a
// turned tile of the input, a few hundred rows at most, where a whole
// row's samples would cross thousands of rows (a cache and page-table miss
// a pixel). Each pixel depends on nothing but its place, so the order
// changes no value.
constexpr int kTile = 64;
bool g_wholeRows = false;
bool g_noPlaces = false;
Place *g_places = nullptr; // the sample places of every pixel, or null

inline void brighterOf(const unsigned short *in, unsigned short *out, int sr, int sg, int sb)
{
    out[0] = (unsigned short)MP_imax(in[0], MP_imin(65535, sr));
    out[1] = (unsigned short)MP_imax(in[1], MP_imin(65535, sg));
    out[2] = (unsigned short)MP_imax(in[2], MP_imin(65535, sb));
}

// The sample places of rows [y_start, y_end) into g_places.
void placeRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const KaleidoValues v = MP_frameValues<KaleidoValues>();
    const int width = b.width, height = b.height;
    const float d = (1.0f / v.kaleidoZoom) * 0.9995f;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A band is a quarter of a large picture or more: a cancel is
        // looked at before each row.
        if (MP_frameCancelled())
            return;
        for (int x = 0; x < width; ++x) {
            float sx, sy;
            samplePlace(v, d, x, y, &sx, &sy);
            g_places[std::size_t(y) * std::size_t(width) + std::size_t(x)] = placeTaps(width, height, sx, sy);
        }
    }
}

// One symmetry pass over rows [y_start, y_end) from MP_frameBlock.input
// into MP_frameBlock.output, from the kept places when there are any.
void symmetryRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const KaleidoValues v = MP_frameValues<KaleidoValues>();
    const int width = b.width, height = b.height;
    const float d = (1.0f / v.kaleidoZoom) * 0.9995f;
    const int tile = g_wholeRows ? width : kTile;
    const std::int64_t W = width;
    for (int xt = 0; xt < width; xt += tile) {
        const int xe = MP_imin(width, xt + tile);
        for (int y = tp.y_start; y < tp.y_end; ++y) {
            // A band of a pass is a quarter of a large picture or more, and
            // the first tile of a pass into a fresh work image touches every
            // page of the band: a cancel is looked at before each row of a
            // tile. The pass then reports it and no pass after it runs.
            if (MP_frameCancelled())
                return;
            const std::size_t row = std::size_t(y) * std::size_t(width);
            const unsigned short *in = b.input + 3 * row;
            unsigned short *out = b.output + 3 * row;
            if (g_places) {
                const Place *places = g_places + row;
                for (int x = xt; x < xe; ++x) {
                    const Place &p = places[x];
                    const int x1 = p.x0 + 1 == width ? 0 : p.x0 + 1, y1 = p.y0 + 1 == height ? 0 : p.y0 + 1;
                    mp_interpol::Taps t;
                    t.fx = p.fx, t.fy = p.fy;
                    const std::int64_t r0 = std::int64_t(p.y0) * W, r1 = std::int64_t(y1) * W;
                    t.o00 = (r0 + p.x0) * 3, t.o01 = (r1 + p.x0) * 3, t.o10 = (r0 + x1) * 3, t.o11 = (r1 + x1) * 3;
                    brighterOf(in + 3 * x, out + 3 * x, mp_interpol::lerp16(b.input, t),
                               mp_interpol::lerp16(b.input + 1, t), mp_interpol::lerp16(b.input + 2, t));
                }
                continue;
            }
            for (int x = xt; x < xe; ++x) {
                float sx, sy;
                samplePlace(v, d, x, y, &sx, &sy);
                int sr, sg, sb;
                MP_tex2D16intBilinearSeemlessToInt(width, height, b.input, &sr, &sg, &sb, sx, sy);
                brighterOf(in + 3 * x, out + 3 * x, sr, sg, sb);
            }
        }
    }
}

} // namespace

void MP_kaleidoscopeSkipContrastForTest(bool skip) { g_skipContrast = skip; }
void MP_kaleidoscopeWholeRowsForTest(bool on) { g_wholeRows = g_noPlaces = on; }

int MP_kaleidoscopeCorners(float ecken)
{
    if (!(ecken >= 0.0f))
        ecken = 0.0f;
    return MP_imax(3, MP_imin(16, int(13.0f * MP_min(ecken, 1.0f) + 3.05f + 0.001f)));
}

MP_EFFECT_ENTRY(Kaleidoskop)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const int k = MP_kaleidoscopeCorners(MP_frameSlider(params, 0));
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    const float scale = rs.scale;
    KaleidoValues v;
    v.kaleidoTwist = (0.5f - MP_frameSlider(params, 1)) * 0.0007f / scale;
    v.kaleidoZoom = powf(MP_frameSlider(params, 2), 1.8f) + 1.0f;
    const float spread = 0.01f + 0.99f * MP_frameSlider(params, 3);
    v.kaleidoCentre[0] = float(width) * MP_frameSlider(params, 4, 0);
    v.kaleidoCentre[1] = float(height) * MP_frameSlider(params, 4, 1);
    if (!rs.full()) {
        // The centre is the full size's point (W x, H y) of the position
        // (x, y): below the full size it is that point made as small on
        // each axis by the axis's own share, pixel centre on pixel centre
        // (a short side's share lies below the long side's scale), not the
        // render's own point (w x, h y), which lay up to half a render
        // pixel (many full-size pixels) aside, and every turn about it with
        // it.
        v.kaleidoCentre[0] = rs.toRenderX(float(rs.fullWidth) * MP_frameSlider(params, 4, 0));
        v.kaleidoCentre[1] = rs.toRenderY(float(rs.fullHeight) * MP_frameSlider(params, 4, 1));
    }
    v.kaleidoAngle = (1.0f - (0.5f / float(k) * 2.0f + 0.5f) - 0.75f) * 2.0f * float(M_PI);

    const std::size_t npix = MP_framePixels(width, height);
    unsigned short *W1 = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u));
    unsigned short *W2 = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u));
    std::unique_ptr<MP_Params> copy(new (std::nothrow) MP_Params(*params));
    auto release = [&] {
        MP_frameFree(W1);
        MP_frameFree(W2);
    };
    if (!W1 || !W2 || !copy) {
        release();
        return MP_FRAME_NOBUFFER;
    }

    MP_frameBegin(width, height, source, 6, -1);
    MP_frameSetValues(v);
    TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunTable(sinePiece, tp);
    // Every pass samples the same places: they are found once, into the
    // scratch buffer, where it can be had and the sides fit 16 bits (else
    // each pass finds them again).
    g_places = nullptr;
    if (ok && !g_noPlaces && width <= 65535 && height <= 65535)
        g_places = static_cast<Place *>(MP_frameScratch(std::uint64_t(npix) * sizeof(Place)));
    if (g_places)
        ok = MP_frameRunRows(placeRows, tp, height, MP_frameBands());
    // Passes alternate source -> W2 -> W1 -> W2 ...; the last lands in W1
    // for an odd k and in W2 for an even one.
    const unsigned short *in = source;
    unsigned short *result = W2;
    for (int j = 0; ok && j < k - 1; ++j) {
        result = (j % 2 == 0) ? W2 : W1;
        MP_frameBlock.input = in;
        MP_frameBlock.output = result;
        ok = MP_frameRunRows(symmetryRows, tp, height, MP_frameBands());
        in = result;
        if (ok)
            C_AddMessage(mp_progress::_category, mp_progress::_progressstart + float(j + 1) * 0.8f / float(k) *
                                                                                 mp_progress::_progressdelta);
    }
    g_places = nullptr;
    if (!ok) {
        release();
        return MP_frameCancelled() ? MP_FRAME_CANCELLED : MP_FRAME_NOBUFFER;
    }

    // The contrast step writes W1 only when it completes; a failed or
    // cancelled step ends the run, so no earlier pass in W1 is taken for
    // its result.
    if (!g_skipContrast) {
        copy->p[0][0] = spread;
        copy->p[1][0] = 0.0f, copy->p[1][1] = 100.0f;
        for (float &f : copy->p[2])
            f = 0.0f;
        copy->geometry_needed = 0;
        // The step reports within 80 .. 90 % of the run's span.
        const float start = mp_progress::_progressstart, span = mp_progress::_progressdelta;
        mp_progress::_progressstart = start + 0.8f * span;
        mp_progress::_progressdelta = 0.1f * span;
        const int rc = MP_calcPixelWeighedBW(width, height, result, W1, 6, 6, copy.get());
        mp_progress::_progressstart = start;
        mp_progress::_progressdelta = span;
        if (rc != 0) {
            release();
            return rc == MP_FRAME_CANCELLED ? MP_FRAME_CANCELLED : MP_FRAME_NOBUFFER;
        }
    } else if (result != W1) {
        std::memcpy(W1, result, npix * 6u);
    }
    C_AddMessage(mp_progress::_category, mp_progress::_progressstart + 0.9f * mp_progress::_progressdelta);

    // Layer pass over W1 in place (each pixel reads only itself).
    MP_frameBegin(width, height, source, 6, -1);
    MP_calcPrepareGeometry(width, height, 6, params);
    MP_frameBlock.layerMode = MP_frameLayerMode(params, 5);
    MP_frameBlock.opacity = MP_frameOpacity(params, 5);
    MP_frameBlock.input = W1;
    MP_frameBlock.output = W1;
    tp = MP_frameTask(params);
    if (MP_entryIsFull(params))
        ok = MP_frameRunRows(MP_entryLayerRows, tp, height, MP_frameBands());
    const int rc = MP_frameFinish(ok, W1, destination, npix);
    if (rc == 0)
        C_AddMessage(mp_progress::_category, mp_progress::_progressstart + mp_progress::_progressdelta);
    release();
    return rc;
}
