// Weight-map previews.

#include "core/views/MP_weightpreview.h"

#include <algorithm>
#include <cmath>

#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/views/MP_viewpixels.h"

namespace {

using mp_views::argb;
using mp_views::toInt;

// The manual map is read without a null check, so callers must have one; a missing automatic map
// counts as 0. The sum is not limited here and can fall below 0 or pass 65535, which each caller
// handles in its own way.
inline int effectiveWeight(const std::uint16_t *automatic, const std::int16_t *manual, std::int64_t i)
{
    // Adding 32768 moves the signed manual value into the table's index range: -32768 reads entry
    // 0, 0 reads entry 32768 and 32767 reads entry 65535.
    return (automatic ? int(automatic[i]) : 0) + 2 * int(MP_mwtemp_table[int(manual[i]) + 32768]);
}

// The weight of one channel of the colour preview.
inline int channelWeight(const std::uint16_t *automatic, const std::int16_t *manual, std::int64_t i)
{
    // This test must come first, because effectiveWeight reads the manual map unconditionally.
    if (manual)
        return std::clamp(effectiveWeight(automatic, manual, i), 0, 65535);
    return automatic ? int(automatic[i]) : 0;
}

// The arguments of one colour preview, gathered so that bands on several threads can read them
// through one pointer. The maps, the picture and the target are borrowed from the caller, not
// owned.
struct FusionValues {
    int width = 0, height = 0, targetStride = 0, sourceStride = 0, sourceHeight = 0;
    const std::uint16_t *image = nullptr;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Share of the weights in 1/16384 steps, 0 to 16384; the picture gets the remainder.
    int r = 0;
    const std::uint16_t *automatic[3] = {nullptr, nullptr, nullptr};
    const std::int16_t *manual[3] = {nullptr, nullptr, nullptr};
    std::uint32_t *target = nullptr;
    bool falseColour = false; // the limit-pixel warning colours as the base
    bool mapBase = false;     // the base through the display gamma table
};
// One block for the whole process, filled and used under MP_CoreLock; a second preview writing
// here would change the values under running bands.
FusionValues FusionTaskParamsV;

// The false-colour base of the limit-pixel mode, as 16-bit values: blue to
// magenta in the shadows, grey in between, yellow to red in the highlights
// (the warning colours of the colour preview).
inline void falseColourBase(const std::uint16_t *p, int base[3])
{
    // Green counts twice, so C is four times a weighted mean and runs from 0 to 262140. The limits
    // below therefore lie at means of 8192 and 57344.
    const int C = int(p[0]) + 2 * int(p[1]) + int(p[2]);
    int r, g, b;
    if (C < 32768) {
        r = C >> 7;
        g = 0;
        b = 255;
    } else if (C < 229376) {
        r = g = b = C >> 10;
    } else {
        r = 255;
        // Green falls as the pixel brightens: C = 229376 gives 2047 - 1792 = 255 (yellow), and the
        // largest C, 262140, gives 2047 - 2047 = 0 (red).
        g = std::clamp(2047 - (C >> 7), 0, 255);
        b = 0;
    }
    // Back to the 16-bit scale, because fusionRows shifts the colours and the weights down
    // together.
    base[0] = r << 8;
    base[1] = g << 8;
    base[2] = b << 8;
}

// Renders the target rows yStart up to but not including yEnd. It writes only those rows and
// otherwise just reads, so bands that do not overlap can run at the same time.
void fusionRows(const FusionValues &v, int yStart, int yEnd)
{
    const int nr = 16384 - v.r;
    for (int i = yStart; i < yEnd; ++i) {
        const float sy = std::min(float(v.sourceHeight - 1), v.y0 + float(i) * (v.y1 - v.y0) / float(v.height));
        const std::int64_t row = std::int64_t(v.sourceStride) * std::clamp(toInt(sy), 0, v.sourceHeight - 1);
        std::uint32_t *out = v.target + std::int64_t(i) * v.targetStride;
        for (int j = 0; j < v.width; ++j) {
            // No source width is passed, so the stride serves as the row length for the clamp.
            const int sx = std::clamp(toInt(v.x0 + float(j) * (v.x1 - v.x0) / float(v.width)), 0, v.sourceStride - 1);
            const std::int64_t s = row + sx;
            // The picture holds three interleaved samples per pixel and the maps one, so s indexes
            // the maps and s * 3 the picture.
            const std::uint16_t *p = v.image + s * 3;
            int base[3];
            if (v.falseColour) {
                falseColourBase(p, base);
            } else {
                for (int c = 0; c < 3; ++c)
                    base[c] = v.mapBase ? std::clamp(int(MP_itemp_table[p[c]]), 0, 65535) : int(p[c]);
            }
            int ch[3];
            for (int c = 0; c < 3; ++c) {
                const std::int64_t W = channelWeight(v.automatic[c], v.manual[c], s);
                // The shift by 22 removes the 14 bits of the blend factor and the low 8 bits of
                // the 16-bit value. With r = 8192, a weight of 65535 over a black base gives
                // 536862720 >> 22 = 127.
                ch[c] = int((W * v.r + std::int64_t(base[c]) * nr) >> 22);
            }
            out[j] = argb(ch[0], ch[1], ch[2]);
        }
    }
}

} // namespace

void MP_UI_previewWeightmap(const std::uint16_t *automaticMap, const std::int16_t *manualMap, std::uint32_t *target,
                            float targetWidth, float targetHeight, int targetStride, int sourceStride, float x0,
                            float y0, float x1, float y1)
{
    const int tw = toInt(targetWidth), th = toInt(targetHeight);
    if (!automaticMap || !manualMap || !target || tw <= 0 || th <= 0 || sourceStride <= 0)
        return;
    // Columns are stepped in fixed point with 14 fractional bits. Showing source columns 0 to 400
    // in 200 target pixels gives a step of 32768, so pos >> 14 runs 0, 2, 4 and so on.
    const std::int64_t start = toInt(x0 * 16384.0f);
    const std::int64_t step = toInt((x1 - x0) / targetWidth * 16384.0f);
    for (int i = 0; i < th; ++i) {
        // Only the lower end is limited, as the map height is not known here: the caller must keep
        // y0 and y1 inside the map.
        const std::int64_t row = std::int64_t(std::max(0, toInt(y0 + float(i) * (y1 - y0) / targetHeight))) * sourceStride;
        std::uint32_t *out = target + std::int64_t(i) * targetStride;
        std::int64_t pos = start;
        for (int j = 0; j < tw; ++j, pos += step) {
            const std::int64_t sx = std::clamp<std::int64_t>(pos >> 14, 0, sourceStride - 1);
            // Shifting before the test keeps the sign: a weight of -1 stays -1 and turns black,
            // while 65536 becomes 256 and turns white.
            const int v = effectiveWeight(automaticMap, manualMap, row + sx) >> 8;
            out[j] = v < 0 ? argb(0, 0, 0) : v > 255 ? argb(255, 255, 255) : argb(v, v, v);
        }
    }
}

void MP_UI_previewWeightmapFusion(float targetWidth, float targetHeight, int targetStride, int sourceStride,
                                  int sourceHeight, const std::uint16_t *image, float x0, float y0, float x1, float y1,
                                  float blend, const std::uint16_t *automatic1, const std::uint16_t *automatic2,
                                  const std::uint16_t *automatic3, const std::int16_t *manual1,
                                  const std::int16_t *manual2, const std::int16_t *manual3, std::uint32_t *target,
                                  int gammaTable)
{
    const int tw = toInt(targetWidth), th = toInt(targetHeight);
    if (!image || !target || tw <= 0 || th <= 0 || sourceStride <= 0 || sourceHeight <= 0)
        return;
    // The task value block and the gamma table are the core's: one render
    // or calculation at a time.
    MP_CoreLock lock;
    if (gammaTable) {
        const float g = MP_hdrgammavalue;
        for (int i = 0; i < 65536; ++i)
            MP_itemp_table[i] = int(std::pow(float(i) / 65535.0f, g) * 65535.0f);
    }
    FusionValues &v = FusionTaskParamsV;
    // Clears what the previous preview left, above all falseColour, which is only ever set to true
    // below.
    v = FusionValues();
    v.width = tw;
    v.height = th;
    v.targetStride = targetStride;
    v.sourceStride = sourceStride;
    v.sourceHeight = sourceHeight;
    v.image = image;
    v.x0 = x0;
    v.y0 = y0;
    v.x1 = x1;
    v.y1 = y1;
    // A NaN blend fails the self-comparison and counts as 0, which shows the picture only; 0.25
    // becomes 4096.
    v.r = int(std::clamp(blend == blend ? blend : 0.0f, 0.0f, 1.0f) * 16384.0f);
    v.automatic[0] = automatic1;
    v.automatic[1] = automatic2;
    v.automatic[2] = automatic3;
    v.manual[0] = manual1;
    v.manual[1] = manual2;
    v.manual[2] = manual3;
    v.target = target;
    // This mode renders all rows on the calling thread, without band tasks and still under the
    // lock.
    if (MP_UI_GetLimitPixelMode() != 0) {
        v.falseColour = true;
        fusionRows(v, 0, th);
        return;
    }
    TaskFuncParams params;
    params.values = &FusionTaskParamsV;
    // A picture is never shown half rendered: every band runs.
    MP_RunEveryBand(MP_task_previewWeightmapFusion, params, 0, th, std::max(1, MP_idealThreadCount));
}

void MP_task_previewWeightmapFusion(TaskFuncParams params)
{
    // The cast must match the type whose address the preview puts into params.values.
    const FusionValues &v = *static_cast<const FusionValues *>(params.values);
    fusionRows(v, params.y_start, params.y_end);
}
