// "Aufloesen" dissolves the picture into grain: in repeated passes every
// pixel takes the value of a randomly chosen neighbour at most 3 pixels
// away, optionally mixed with its own. Every pass is cut into 16 fixed
// bands, each drawing from its own random slot seeded before the pass, so
// the picture is the same for any thread count. Two image buffers of its
// own carry the passes; a last pass applies layer mode, opacity and
// selection.
#include "core/operators/geometry/MP_geometryops.h"
#include "core/operators/geometry/MP_geometry_internal.h"
#include "core/runtime/MP_settings.h"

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

} // namespace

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
    const int passes = MP_geoDissolvePasses(r, MP_geoPreviewScale(params));
    MP_UI_SetRandomSeed(kDissolveSeed);
    MP_frameBegin(width, height, source, 4, -1);
    DissolveValues v;
    v.dissolveMix = int(softening * 256.0f);
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = true;
    for (int p = 0; p < passes && ok; ++p) {
        dissolveSeeds(n);
        MP_frameBlock.input = p == 0 ? source : (p % 2 == 1 ? B : A);
        MP_frameBlock.output = p % 2 == 0 ? B : A;
        ok = MP_frameRunRows(MP_Task_calcPixelDissolve, tp, height, kDissolveBands);
        C_AddMessage(mp_progress::_category,
                     float(p + 1) * 0.9f / float(passes) * mp_progress::_progressdelta + mp_progress::_progressstart);
    }
    unsigned short *dissolved = passes % 2 == 1 ? B : A;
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
