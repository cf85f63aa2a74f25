// Neon light: a mask of the pixels whose colour direction is close to a
// chosen colour, blurred, added as glowing colour over the darkened image.
#include "core/operators/smoothing/MP_smoothing_internal.h"

#include "core/pixels/MP_boxblur.h"

#include <algorithm>

namespace {

// Values in MP_NeonLightValues; aux is the mask plane (0..32767 per pixel).
void neonTablePiece(TaskFuncParams tp)
{
    // The exponent is 1 or more (see its formula in MP_calcPixelNeonLight), so for x in 0..1 the
    // table keeps or darkens a value and does not brighten it.
    const float e = MP_frameValues<MP_NeonLightValues>().darkenExponent;
    MP_smoothPlainPiece(MP_temp_table, tp.y_start, tp.y_end, [e](float x) { return std::pow(x, e); });
}

// Each row reads its own source pixels and writes its own mask entries, so the rows can be split
// into bands at will. The mask is still sharp here; it is blurred before neonRows reads it.
void neonMaskRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    auto *mask = static_cast<std::int16_t *>(b.aux);
    const MP_NeonLightValues v = MP_frameValues<MP_NeonLightValues>(b);
    // The added 0.001 keeps black from being a vector of length zero. Black then has the direction
    // of neutral grey, so a grey reference colour matches black pixels too.
    const MP_float3 u = MP_normalize({v.refColour[0] + 0.001f, v.refColour[1] + 0.001f, v.refColour[2] + 0.001f});
    const std::size_t W = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // The mask runs one band a thread, a whole picture on one: a
        // cancel is looked at before each row.
        if (MP_frameCancelled())
            return;
        for (std::size_t x = 0; x < W; ++x) {
            const std::size_t i = std::size_t(y) * W + x;
            const MP_float3 c = MP_frameLoad(b.source + 3 * i);
            const MP_float3 q = MP_normalize({c.x + 0.001f, c.y + 0.001f, c.z + 0.001f});
            const float D = std::max(std::fabs(u.x - q.x), std::max(std::fabs(u.y - q.y), std::fabs(u.z - q.z)));
            // A D above 0.6 makes t negative and leaves the mask at 0. The fourth power lets the
            // mask fall off fast: D = 0.3 gives t = 0.3, t1 = 0.5, v = 0.0625 and m = 2047.
            const float t = 1.0f - D - 0.4f;
            std::int16_t m = 0;
            if (t >= 0.0f) {
                const float t1 = t / 0.6f;
                const float v = t1 * t1 * t1 * t1;
                m = v > 1.0f ? std::int16_t(32767) : std::int16_t(int(32767.0f * v));
            }
            mask[i] = m;
        }
    }
}

// FULL asks MP_entrySelected about each pixel and stores with the weight w; the reduced form
// shades each pixel and stores it unweighted.
template <bool FULL> void neonRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const auto *mask = static_cast<const std::int16_t *>(b.aux);
    const MP_NeonLightValues v = MP_frameValues<MP_NeonLightValues>(b);
    const float *col = v.refColour;
    // Takes out the mask's scale of 32767, so that a full mask gives F = glowStrength.
    const float g = v.glowStrength / 32767.0f;
    const std::size_t W = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (std::size_t x = 0; x < W; ++x) {
            const std::size_t i = std::size_t(y) * W + x;
            const unsigned short *s = b.source + 3 * i;
            unsigned short *o = b.output + 3 * i;
            const float F = g * float(mask[i]);
            if (!FULL) {
                for (int k = 0; k < 3; ++k) {
                    const float v = MP_temp_table[s[k]] + col[k] * F;
                    o[k] = v > 1.0f ? 65535 : MP_frameF2S(v);
                }
                continue;
            }
            const MP_float3 c = MP_frameLoad(s);
            float w = 1.0f;
            if (!MP_entrySelected<true>(tp.params, int(x), y, o, c, &w))
                continue;
            const float cv[3] = {c.x, c.y, c.z};
            float r[3];
            // The glow alone can pass 1, hence the cap. The table is indexed here from the float
            // colour, in the reduced form by the 16-bit source value itself.
            for (int k = 0; k < 3; ++k)
                r[k] = std::min(1.0f, col[k] * F + MP_temp_table[MP_smoothIndex(cv[k])]);
            MP_entryStoreFull(o, c, {r[0], r[1], r[2]}, w);
        }
}

} // namespace

void MP_pre2Task_calcPixelNeonLight(TaskFuncParams tp) { neonTablePiece(tp); }
void MP_pre1Task_calcPixelNeonLight(TaskFuncParams tp) { neonMaskRows(tp); }
void MP_Task_calcPixelNeonLight(TaskFuncParams tp) { neonRows<true>(tp); }
void MP_Task_calcPixelNeonLightReduced(TaskFuncParams tp) { neonRows<false>(tp); }

int MP_calcPixelNeonLight(int width, int height, unsigned short *source, unsigned short *destination, int, int,
                          MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    MP_EntryPass pass;
    // In panorama mode the cyclic blur's temporary lies behind the mask.
    const bool pano = MP_framePanorama();
    pass.extraBytes = std::uint64_t(npix) * (pano ? 4u : 2u);
    // From here on each return goes through MP_entryFinish; the returns up to this one do not.
    if (!MP_entryBegin(&pass, width, height, source, params, 4, 5, -1, false))
        return MP_FRAME_NOBUFFER;
    auto *mask = static_cast<std::int16_t *>(pass.extra);
    const float a = MP_frameSlider(params, 2);
    MP_frameBlock.aux = mask;
    MP_NeonLightValues v;
    v.glowStrength = 5.0f * MP_frameSlider(params, 0);
    for (int k = 0; k < 3; ++k)
        v.refColour[k] = MP_frameSlider(params, 3, 2 + k);
    // The square makes the slider gentle near 0: a = 0 gives 1 (no darkening), a = 0.5 gives 3.5,
    // a = 1 gives 11.
    v.darkenExponent = 1.0f + 10.0f * a * a;
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    // The tasks read aux and the values from the frame's shared state, so both are set before
    // this. Despite its name pre2 runs before pre1; neither needs the other's result.
    if (!MP_frameRunTable(MP_pre2Task_calcPixelNeonLight, tp) ||
        !MP_frameRunRows(MP_pre1Task_calcPixelNeonLight, tp, height, MP_frameBands()))
        return MP_entryFinish(&pass, false, destination, width, height);
    const float soft = MP_frameSlider(params, 1);
    // A longer side of 1200 with soft = 0.5 gives 1200 x 0.075 x 0.48 - 1 = 42.2, so S = 42. The
    // floor of 2 keeps the S / 2 of panorama mode at 1 or more.
    const int S = std::max(int(float(std::max(width, height)) * (0.1f * soft + 0.025f) * 0.48f - 1.0f), 2);
    // One blur call a pass: the two in one call were a stretch of 300 ms at
    // 24 megapixels.
    const int rc = pano ? MP_frameCyclicBlur(mask, mask + npix, width, height, S / 2, 2)
                        : MP_frameBlurPasses(mask, nullptr, width, height, S, 2);
    if (rc != 0) {
        // The result is dropped, as the next line tells a cancel from a failed blur by rc and the
        // cancel state.
        MP_entryFinish(&pass, false, destination, width, height);
        return rc == MP_ERR_CANCELLED || MP_frameCancelled() ? MP_FRAME_CANCELLED : MP_FRAME_NOBUFFER;
    }
    const bool ok = MP_entryRunMain(MP_Task_calcPixelNeonLight, MP_Task_calcPixelNeonLightReduced, tp, height, 8);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
