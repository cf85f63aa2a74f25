// "Artefakte reduzieren": smooths flat areas, where steps and blocks show
// most, and dithers them. The first pass measures for every pixel how much
// the grey value varies over a pyramid of ever larger square windows around
// it; where the variation is small the pixel becomes a weighted mean over
// those windows, and its flatness goes into a flatness image. The second
// pass quantises the smoothed image by error diffusion with shares in
// proportion to the flatness, so the dither lands in the flat areas, and
// applies the layer block and the selection.
//
// Working images (one scratch request): the RGB48 effect image, which the
// second pass then uses as its error image, and the Grey16 flatness image.
// The second pass writes each finished pixel back into the effect image
// behind the scan (no later pixel reads that slot again), and the result is
// copied to the destination only when both passes ran to the end.
//
// A render below the full size computes what the full size made small
// shows: the pyramid follows the full size's width and every window reads
// the full size's sample places, each made a render pixel's offset, so a
// window covers the part of the picture it covers at full size (its own
// sides in render pixels covered up to twelve times more of a card); and
// the scan dithers each render pixel as a lattice of points and gives it
// their mean (MP_ditherScanFine), as the full size's fine speckle made
// small averages back to the tone it dithers, where the speckle of the
// render's own pixels left flats near white below white.
#include "core/operators/enhance/MP_enhance_internal.h"
#include "core/operators/enhance/MP_dither.h"

#include "core/execution/toolkit/MP_renderscale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

struct ArtefactSize {
    int D = 0;       // half-width
    int F = 1;       // sampling step
    double w = 0.0;  // level weight / samples
};

// The most samples a side of a window: D = 2^l - 1 read every F-th pixel.
constexpr int kArtefactMostSamples = 8;

struct ArtefactRun {
    ArtefactSize sizes[MP_ARTEFACT_MAX_SIZES];
    // A render below the full size: the full size's sample offsets of each
    // window in render pixels, by axis (null: the full size's own).
    const int (*offX)[kArtefactMostSamples] = nullptr;
    const int (*offY)[kArtefactMostSamples] = nullptr;
    int count = 0;
    double Ew = 0.0;          // sum of the level weights
    int reach = 0;            // largest half-width
    const int *cols = nullptr; // clamped column of x + dx at cols[x + dx]
};
ArtefactRun g_art;

} // namespace

float MP_artefactLevels(float dither) { return (1.0f - powf(MP_clamp(dither, 0.0f, 1.0f), 0.001f)) * 65521.0f + 14.0f; }

int MP_artefactScaleCount(float spread) { return int(1.0f + 8.0f * MP_clamp(spread, 0.0f, 1.0f)); }

int MP_artefactStep(int D)
{
    if (D <= 3)
        return 1;
    if (D <= 7)
        return 2;
    if (D <= 15)
        return 4;
    if (D <= 31)
        return 8;
    if (D <= 63)
        return 16;
    if (D <= 127)
        return 32;
    if (D <= 255)
        return 64;
    if (D < 512)
        return 128;
    return 256;
}

int MP_artefactSizes(int n, int width, int *halfWidths)
{
    n = MP_iclamp(n, 1, MP_ARTEFACT_MAX_SIZES - 1);
    int count = 0, D = 0;
    for (int l = 0;; ++l) {
        halfWidths[count++] = D;
        const int next = D + (1 << l);
        if (next > (1 << n) || next >= width)
            break;
        D = next;
    }
    return count;
}

void MP_TaskLayer_calcPixelRemoveArtifacts(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const ArtefactRun &a = g_art;
    const int width = b.width, height = b.height;
    const std::size_t w3 = std::size_t(width) * 3;
    const float k3 = 1.0f / (3.0f * 65535.0f);
    const int *cols = a.cols;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // At the largest windows a row is milliseconds of work and a
        // chunk's band hundreds: each row looks first.
        if (MP_frameCancelled())
            return;
        const std::size_t row = std::size_t(y) * w3;
        for (int x = 0; x < width; ++x) {
            const unsigned short *c = b.source + row + 3 * std::size_t(x);
            const float gc = float((int(c[0]) + int(c[1])) + int(c[2])) * k3;
            double t = 0.0, M[3] = {0.0, 0.0, 0.0};
            std::int64_t count = 0;
            for (int s = 0; s < a.count; ++s) {
                const int D = a.sizes[s].D, F = a.sizes[s].F;
                const int H = (2 * D) / F + 1;
                std::int64_t S[3] = {0, 0, 0};
                if (a.offX) {
                    for (int j = 0; j < H; ++j) {
                        const unsigned short *r =
                            b.source + std::size_t(MP_frameClampRow(y + a.offY[s][j], height)) * w3;
                        for (int i = 0; i < H; ++i) {
                            const unsigned short *q = r + 3 * std::size_t(cols[x + a.offX[s][i]]);
                            S[0] += q[0];
                            S[1] += q[1];
                            S[2] += q[2];
                            const float g = float(int(q[0]) + int(q[1]) + int(q[2])) * k3 - gc;
                            t += double(g * g);
                        }
                    }
                }
                for (int dy = -D; !a.offX && dy <= D; dy += F) {
                    const unsigned short *r = b.source + std::size_t(MP_frameClampRow(y + dy, height)) * w3;
                    for (int dx = -D; dx <= D; dx += F) {
                        const unsigned short *q = r + 3 * std::size_t(cols[x + dx]);
                        S[0] += q[0];
                        S[1] += q[1];
                        S[2] += q[2];
                        const float g = float(int(q[0]) + int(q[1]) + int(q[2])) * k3 - gc;
                        t += double(g * g);
                    }
                }
                count += std::int64_t(H) * H;
                for (int ch = 0; ch < 3; ++ch)
                    M[ch] += double(S[ch]) * a.sizes[s].w;
            }
            t /= double(count);
            const double flat = (1.0 - t) * 65535.0;
            b.lum[std::size_t(y) * width + x] = (unsigned short)(flat <= 0.0 ? 0 : (flat >= 65535.0 ? 65535 : int(flat)));
            unsigned short *e = b.output + row + 3 * std::size_t(x);
            const double d = std::sqrt(t) * 1.5;
            if (d > 1.0) {
                e[0] = c[0];
                e[1] = c[1];
                e[2] = c[2];
                continue;
            }
            for (int ch = 0; ch < 3; ++ch) {
                const double v = double(c[ch]) * d + (M[ch] / a.Ew) * (1.0 - d);
                e[ch] = (unsigned short)(v <= 0.0 ? 0 : (v >= 65535.0 ? 65535 : int(v)));
            }
        }
    }
}

MP_ENHANCE_ENTRY(MP_calcPixelRemoveArtifacts)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float g = 1.0f + 8.0f * (1.0f - MP_frameSlider(params, 0));
    const int n = MP_artefactScaleCount(MP_frameSlider(params, 1));
    const float levels = MP_artefactLevels(MP_frameSlider(params, 2));
    const int layer = MP_frameLayerMode(params, 3);
    const float opacity = MP_frameOpacity(params, 3);

    // The pyramid of the full size's width (at full size the render's own).
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    int half[MP_ARTEFACT_MAX_SIZES];
    const int sizes = MP_artefactSizes(n, rs.fullWidth, half);
    int offX[MP_ARTEFACT_MAX_SIZES][kArtefactMostSamples] = {}, offY[MP_ARTEFACT_MAX_SIZES][kArtefactMostSamples] = {};
    int reach = half[sizes - 1]; // below the width
    if (!rs.full()) {
        // Sample j of a window lies d = -D + j F full-size pixels from its
        // centre: d x share render pixels, to the nearest.
        reach = 0;
        for (int l = 0; l < sizes; ++l) {
            const int D = half[l], F = MP_artefactStep(D);
            for (int j = 0; j < (2 * D) / F + 1 && j < kArtefactMostSamples; ++j) {
                const float d = float(-D + j * F);
                offX[l][j] = int(std::lround(d * rs.shareX));
                offY[l][j] = int(std::lround(d * rs.shareY));
                reach = std::max(reach, std::abs(offX[l][j]));
            }
        }
    }

    const std::size_t npix = MP_framePixels(width, height);
    auto *effect = static_cast<unsigned short *>(MP_frameScratch(std::uint64_t(npix) * 8u));
    if (!effect)
        return MP_FRAME_NOBUFFER;
    unsigned short *flatness = effect + npix * 3;
    // Columns x + dx for x in [0, width), |dx| <= reach, clamped into the row.
    const std::uint64_t ncols = std::uint64_t(width) + 2u * std::uint64_t(reach);
    int *cols = static_cast<int *>(MP_frameAlloc(ncols * sizeof(int)));
    if (!cols)
        return MP_FRAME_NOBUFFER;
    for (std::int64_t i = 0; i < std::int64_t(ncols); ++i) {
        const std::int64_t c = i - reach;
        cols[i] = int(c < 0 ? 0 : (c >= width ? width - 1 : c));
    }

    MP_calcPrepareGeometry(width, height, 4, params);
    MP_frameBegin(width, height, source, 4, 0);
    MP_frameBlock.output = effect;
    MP_frameBlock.lum = flatness;
    MP_frameBlock.layerMode = layer;
    MP_frameBlock.opacity = opacity;

    g_art = ArtefactRun{};
    g_art.count = sizes;
    g_art.reach = reach;
    g_art.cols = cols + reach;
    if (!rs.full())
        g_art.offX = offX, g_art.offY = offY;
    for (int l = 0; l < sizes; ++l) {
        const int D = half[l], F = MP_artefactStep(D);
        const int H = (2 * D) / F + 1;
        const float El = powf(1.0f - float(l) / float(2 * n + 1), g);
        g_art.sizes[l] = {D, F, double(El) / double(H * H)};
        g_art.Ew += double(El);
    }

    // The first pass covers 0 .. 0.7 of the progress span, the scan the rest.
    const float delta = mp_progress::_progressdelta;
    mp_progress::_progressdelta = delta * 0.7f;
    const bool ok = MP_frameRunMain(MP_TaskLayer_calcPixelRemoveArtifacts, MP_frameTask(params), height, 1);
    mp_progress::_progressdelta = delta;
    MP_frameFree(cols);
    g_art.cols = nullptr;
    if (!ok)
        return MP_frameFinish(false, effect, destination, npix);

    MP_DitherScan d;
    d.width = width;
    d.height = height;
    d.base = source;
    d.error = effect;
    d.output = effect;
    d.flatness = flatness;
    d.levels = levels;
    d.errorScale = 128.0f;
    d.layerMode = layer;
    d.opacity = opacity;
    d.geometryRow = 4;
    // The lattice's points are bounded by the full size's pixels: the scan
    // of a render never costs more than the full size's own, and a
    // preview of a large photograph still dithers each pixel as points.
    const std::size_t fullPixels = std::size_t(rs.fullWidth) * std::size_t(rs.fullHeight);
    const int rc = rs.full() ? MP_ditherScan(d, params) : MP_ditherScanFine(d, rs.lattice(fullPixels, 4), params);
    if (rc != MP_FRAME_OK)
        return rc;
    return MP_frameFinish(true, effect, destination, npix);
}
