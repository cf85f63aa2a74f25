// "Farbschema": recolours the picture after a colour scheme given as a
// texture. The texture's channel quantiles give per-channel tone curves,
// its hue distribution a hue weighting; both go into a 17^3 colour table
// that intensity, brightness, contrast, saturation and skin and sky
// protection then shape and that every pixel reads by trilinear
// interpolation.
#include "core/operators/looks/MP_looks.h"

#include "core/execution/toolkit/MP_colorlut.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/runtime/MP_textures.h"

#include <cmath>
#include <cstring>

int MP_calcPixelColorHarmonic_lutfromtexture(const std::uint16_t *texture, int textureWidth, int textureHeight,
                                             float *table, int size, int mode)
{
    if (!texture || !table || textureWidth < 1 || textureHeight < 1 || size < 2 || size > 64)
        return -1;
    auto *count = static_cast<std::uint32_t *>(MP_frameAlloc(3u * 65536u * sizeof(std::uint32_t)));
    if (!count)
        return -1;
    std::memset(count, 0, 3u * 65536u * sizeof(std::uint32_t));
    const std::size_t N = std::size_t(textureWidth) * std::size_t(textureHeight);
    for (std::size_t k = 0; k < N; ++k)
        for (int c = 0; c < 3; ++c)
            ++count[c * 65536 + texture[k * 3 + c]];
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v < 65535; ++v)
            count[c * 65536 + v + 1] += count[c * 65536 + v];

    // Channel quantiles: the lower half counts strictly above its share,
    // the upper half at or above, so l = 0 is the smallest value present.
    int q[3][64];
    const int half = size / 2;
    for (int c = 0; c < 3; ++c) {
        const std::uint32_t *cum = count + c * 65536;
        for (int l = 0; l < size; ++l) {
            const std::uint64_t t = std::uint64_t(N) * std::uint64_t(l) / std::uint64_t(size - 1);
            int found = 65536;
            for (int v = 0; v < 65536; ++v)
                if (l < half ? std::uint64_t(cum[v]) > t : std::uint64_t(cum[v]) >= t) {
                    found = v;
                    break;
                }
            q[c][l] = found;
        }
    }
    MP_frameFree(count);

    // Hue weights: summed saturation per hue bin, smoothed over +-60 bins
    // round the circle.
    float weight[360];
    for (float &w : weight)
        w = 1.0f;
    if (mode == 2) {
        float bins[360] = {};
        for (std::size_t k = 0; k < N; ++k) {
            float h, s, v;
            MP_UI_RGBtoHSV(&h, &s, &v, float(texture[k * 3]) * MP_FRAME_C, float(texture[k * 3 + 1]) * MP_FRAME_C,
                           float(texture[k * 3 + 2]) * MP_FRAME_C);
            bins[MP_iclamp(int(359.0f * h), 0, 359)] += s;
        }
        for (float &b : bins)
            b = b / float(N) * 30.0f;
        for (int i = 0; i < 360; ++i) {
            double sum = 0.0, norm = 0.0;
            for (int d = -60; d <= 60; ++d) {
                const double k = ((60.0 - std::abs(d)) / 60.0) * ((60.0 - std::abs(d)) / 60.0);
                sum += k * double(bins[((i + d) % 360 + 360) % 360]);
                norm += k;
            }
            weight[i] = MP_clamp(float(sum / norm), 0.0f, 1.0f);
        }
    }

    float e[3];
    for (int c = 0; c < 3; ++c)
        e[c] = 1.0f + 1.1f * (0.5f - float(q[c][half]) * (1.0f / 65536.0f));
    const float step = 1.0f / float(size - 1);
    for (int b = 0; b < size; ++b)
        for (int g = 0; g < size; ++g)
            for (int r = 0; r < size; ++r) {
                const float xr = float(r) * step, xg = float(g) * step, xb = float(b) * step;
                float R = powf(0.4f * float(q[0][r]) / 65536.0f + 0.6f * xr, e[0]);
                float G = powf(0.6f * xg + 0.4f * float(q[1][g]) / 65536.0f, e[1]);
                float B = powf(0.6f * xb + 0.4f * float(q[2][b]) / 65536.0f, e[2]);
                if (mode == 2) {
                    float h, s, v;
                    MP_UI_RGBtoHSV(&h, &s, &v, xr, xg, xb);
                    const float E = powf(weight[MP_iclamp(int(359.0f * h), 0, 359)], 0.25f);
                    const float Y = 0.299f * R + 0.587f * G + 0.114f * B;
                    R = E * R + (1.0f - E) * Y;
                    G = E * G + (1.0f - E) * Y;
                    B = E * B + (1.0f - E) * Y;
                }
                float *cell = table + 3 * (std::size_t(r) + std::size_t(size) * (std::size_t(g) + std::size_t(size) * std::size_t(b)));
                cell[0] = R;
                cell[1] = G;
                cell[2] = B;
            }
    return 0;
}

namespace {
constexpr int CELLS = 17;
constexpr std::size_t TABLE_FLOATS = std::size_t(CELLS) * CELLS * CELLS * 3;
// Pixels of one group of rows copied and recoloured between two looks at
// cancel: a few tens of milliseconds on one thread.
constexpr int kLutGroupPixels = 1 << 16;

void progress(float share)
{
    C_AddMessage(mp_progress::_category, mp_progress::_progressstart + share * mp_progress::_progressdelta);
}
} // namespace

void MP_Task_blendPixelColorHarmonic(TaskFuncParams tp) { MP_entryLayerRows(tp); }

MP_LOOK_ENTRY(ColorHarmonic)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const int slot = 950 + int(29.0f * MP_frameSlider(params, 0) + 0.05f);
    const auto *texture = static_cast<const std::uint16_t *>(MP_UI_GetTexturePointer(slot));
    const int tw = MP_UI_GetTextureSizeX(slot), th = MP_UI_GetTextureSizeY(slot);
    // The scheme is read as RGB48; anything else is no scheme.
    if (!texture || MP_UI_GetTextureItemsize(slot) != 6 || tw < 1 || th < 1)
        return -1;
    const float p1 = MP_frameSlider(params, 1), p2 = MP_frameSlider(params, 2), p3 = MP_frameSlider(params, 3);
    const float p4 = MP_frameSlider(params, 4), p5 = MP_frameSlider(params, 5), p6 = MP_frameSlider(params, 6);
    const std::size_t npix = MP_framePixels(width, height);
    auto *scheme = static_cast<float *>(MP_frameAlloc(TABLE_FLOATS * sizeof(float)));
    auto *final = static_cast<float *>(MP_frameAlloc(TABLE_FLOATS * sizeof(float)));
    auto *work = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u));
    auto done = [&](int rc) {
        MP_frameFree(scheme);
        MP_frameFree(final);
        MP_frameFree(work);
        return rc;
    };
    if (!scheme || !final || !work)
        return done(-1);
    const int layer = MP_frameLayerMode(params, 7);
    const float opacity = MP_frameOpacity(params, 7);
    MP_calcPrepareGeometry(width, height, 8, params);
    const bool full = MP_frameIsFull(layer, opacity, params);
    progress(0.01f);
    // A scheme whose statistics cannot be gathered is a failure, never a
    // table of whatever the memory held.
    if (MP_calcPixelColorHarmonic_lutfromtexture(texture, tw, th, scheme, CELLS, 2) != 0)
        return done(-1);
    progress(0.1f);
    MP_calcLUTtoFinalLUT(CELLS, scheme, final, p1, p2, powf(p3, 1.0f - 0.5f * p1), powf(p4, 1.0f - 0.25f * p1), 0.5f,
                         0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 1.0f - p6, 1.0f - p5);
    progress(0.2f);
    // The source is copied into the work image and the table applied to it
    // in groups of rows, each pixel on its own, with a look at cancel before
    // each group: the copy into fresh memory and the table over the whole
    // picture were one stretch of most of the run on a large picture.
    bool ok = MP_calcLUTtoImageInGroups(
        width, height, CELLS, final, 0, work, MP_imax(1, kLutGroupPixels / width), [&](int y0, int y1) {
            if (MP_frameCancelled())
                return false;
            const std::size_t at = std::size_t(y0) * std::size_t(width) * 3u;
            MP_CopyInBands(work + at, source + at, std::size_t(y1 - y0) * std::size_t(width) * 6u);
            return true;
        });
    progress(0.6f);
    ok = ok && !MP_frameCancelled();
    if (ok && full) {
        MP_frameBegin(width, height, source, 8, -1);
        MP_frameBlock.input = work;
        MP_frameBlock.output = work;
        MP_frameBlock.layerMode = layer;
        MP_frameBlock.opacity = opacity;
        ok = MP_frameRunRows(MP_Task_blendPixelColorHarmonic, MP_frameTask(params), height, MP_frameBands());
    }
    if (!ok || MP_frameCancelled())
        return done(MP_FRAME_CANCELLED);
    MP_CopyInBands(destination, work, npix * 6u);
    progress(1.0f);
    return done(0);
}
