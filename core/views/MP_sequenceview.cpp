// Sequence blend and film strip.

#include "core/views/MP_sequenceview.h"

#include <algorithm>
#include <new>
#include <vector>

#include "core/pixels/MP_display.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/pixels/MP_zoom.h"

namespace {

// Makes two sequence previews: a blend of two weighted frames and a film strip of thumbnails. The
// blend turns its settings into integer factors, stores them in one file-level record and lets
// bands of rows read it, so two blend calls must not overlap. Each band picks the nearest image
// pixel, mixes both frames and their weights, and shows the weight as shading or as opacity over a
// checkerboard. The film strip uses none of that record: it scales frames into local buffers,
// copies them into a strip, adds the border and converts the result.
struct SequenceValues {
    int imageWidth = 0, imageHeight = 0, viewWidth = 0, viewHeight = 0;
    const unsigned short *A = nullptr, *B = nullptr;
    const unsigned short *autoA = nullptr, *autoB = nullptr;
    const short *manA = nullptr, *manB = nullptr;
    std::uint32_t *target = nullptr;
    int f = 0, g = 0, mode = 0;
    int background[3] = {0, 0, 0};
};
SequenceValues SequenceTaskParamsV;

// Adding 32768 maps the signed manual weight to table index 0..65535. The sum is cut off at 0 but
// has no upper limit, which the blend has to allow for.
inline std::int64_t frameWeight(const unsigned short *autoW, const short *manW, std::int64_t i)
{
    const std::int64_t w = std::int64_t(autoW[i]) + 2 * std::int64_t(MP_mwtemp_table[int(manW[i]) + 32768]);
    return w < 0 ? 0 : w;
}

} // namespace

int MP_UI_previewSequenceBlend(int imageWidth, int imageHeight, const unsigned short *imageA,
                               const unsigned short *autoWeightsA, const short *manualWeightsA,
                               const unsigned short *imageB, float position, float weightShading,
                               const unsigned short *autoWeightsB, const short *manualWeightsB, int viewWidth,
                               int viewHeight, std::uint32_t *target, int displayMode, int transitionType)
{
    if (!imageA || !autoWeightsA || !manualWeightsA || !imageB || !autoWeightsB || !manualWeightsB || !target)
        return -2;
    if (imageWidth <= 0 || imageHeight <= 0 || viewWidth <= 0 || viewHeight <= 0)
        return 0;
    if (displayMode < 0 || displayMode > 2)
        return 0;
    SequenceValues &v = SequenceTaskParamsV;
    // The self-comparison is false just for NaN, which then counts as 0.
    const float pos = position == position ? std::clamp(position, 0.0f, 1.0f) : 0.0f;
    const float shade = weightShading == weightShading ? std::clamp(weightShading, 0.0f, 1.0f) : 0.0f;
    // f is the share of frame B in 1/256. Type 1 fades, so position 0.25 gives 64; other types cut
    // from A to B at 0.5.
    v.f = transitionType == 1 ? int(pos * 256.0f) : (pos >= 0.5f ? 256 : 0);
    // Reaches 255 at most, so even full shading keeps 1/256 of the plain colour.
    v.g = int(shade * 255.0f);
    v.imageWidth = imageWidth;
    v.imageHeight = imageHeight;
    v.viewWidth = viewWidth;
    v.viewHeight = viewHeight;
    v.A = imageA;
    v.B = imageB;
    v.autoA = autoWeightsA;
    v.autoB = autoWeightsB;
    v.manA = manualWeightsA;
    v.manB = manualWeightsB;
    v.target = target;
    v.mode = displayMode;
    const int bg = MP_UI_GetBackgroundColor();
    // Clears the lowest bit and moves the channel to the 16-bit scale: 47 becomes 46 * 256 =
    // 11776.
    v.background[0] = (((bg >> 16) & 255) & 0xFE) * 256;
    v.background[1] = (((bg >> 8) & 255) & 0xFE) * 256;
    v.background[2] = ((bg & 255) & 0xFE) * 256;
    TaskFuncParams params;
    params.values = &v;
    MP_RunBands(MP_task_UI_previewSequenceBlend, params, 0, viewHeight, MP_idealThreadCount);
    return 0;
}

void MP_task_UI_previewSequenceBlend(TaskFuncParams params)
{
    const SequenceValues &v = *static_cast<const SequenceValues *>(params.values);
    const std::int64_t f = v.f, g = v.g;
    const float step = (1.0f / float(v.viewWidth)) * float(v.imageWidth);
    for (int y = params.y_start; y < params.y_end; ++y) {
        // The minimum guards against rounding that would reach one row past the image.
        const int sy = std::min(int(float(y) / float(v.viewHeight) * float(v.imageHeight)), v.imageHeight - 1);
        std::uint32_t *out = v.target + std::int64_t(y) * v.viewWidth;
        for (int x = 0; x < v.viewWidth; ++x) {
            const int sx = std::min(int(float(x) * step), v.imageWidth - 1);
            const std::int64_t i = std::int64_t(sy) * v.imageWidth + sx;
            std::int64_t c[3];
            for (int k = 0; k < 3; ++k)
                c[k] = (std::int64_t(v.B[i * 3 + k]) * f + std::int64_t(v.A[i * 3 + k]) * (256 - f)) >> 8;
            const std::int64_t wA = frameWeight(v.autoA, v.manA, i), wB = frameWeight(v.autoB, v.manB, i);
            // Weights times 256, so the shift by 16 below leaves 256 for a weight of 65536.
            const std::int64_t blended = wB * f + wA * (256 - f);
            // Mode 1 shades the whole view and mode 2 its right half; the rest shows the weight as
            // opacity.
            const bool shading = v.mode == 1 || (v.mode == 2 && x >= v.viewWidth / 2);
            int o[3];
            if (shading) {
                // One and a half times the weight serves as brightness. A shifted weight of 171
                // gives 256, which leaves the colour unchanged; larger ones brighten it, hence the
                // limit of 255 below.
                const std::int64_t I = (((blended >> 16) * 3) >> 1);
                for (int k = 0; k < 3; ++k)
                    o[k] = int(std::min<std::int64_t>(255, ((((I * c[k]) >> 8) * g) + c[k] * (256 - g)) >> 16));
            } else {
                const std::int64_t h = blended >> 16;
                const bool even = (x & 8) == (y & 8);
                for (int k = 0; k < 3; ++k) {
                    const std::int64_t b = even ? v.background[k] : v.background[k] / 2;
                    // h can exceed 256 and make the background's share negative, so the result is
                    // clamped at both ends. The shift by 16 then removes the factor 256 of g and
                    // goes from 16 to 8 bits.
                    const std::int64_t m = (b * (256 - h) + c[k] * h) >> 8;
                    o[k] = int(std::clamp<std::int64_t>((m * g + c[k] * (256 - g)) >> 16, 0, 255));
                }
            }
            out[x] = 0xFF000000u | std::uint32_t(o[0] << 16) | std::uint32_t(o[1] << 8) | std::uint32_t(o[2]);
        }
    }
}

int MP_UI_previewSequenceTimeline(int imageWidth, int imageHeight, int stripWidth, int stripHeight, int frameCount,
                                  const unsigned short *const *frames, std::uint32_t *target, int interpolate)
{
    if (!frames || !target || frameCount < 1 || imageWidth <= 0 || imageHeight <= 0 || stripWidth <= 0 ||
        stripHeight <= 0)
        return -2;
    for (int k = 0; k < frameCount; ++k)
        if (!frames[k])
            return -2;
    // Thumbnail width at the frame's aspect ratio: 1920 x 1080 in a strip 90 high gives 160.
    const int tw = int(float(imageWidth) * float(stripHeight) / float(imageHeight));
    if (tw < 1)
        return -2;
    std::vector<unsigned short> thumbA, thumbB, strip;
    try {
        thumbA.resize(std::size_t(tw) * stripHeight * 3);
        thumbB.resize(std::size_t(tw) * stripHeight * 3);
        // The same dark grey as the film border, so gaps between thumbnails look like film.
        strip.assign(std::size_t(stripWidth) * stripHeight * 3, 0x2E00);
    } catch (const std::bad_alloc &) {
        return -1;
    }
    const int n = std::max(1, stripWidth / tw);
    const float fw = float(imageWidth), fh = float(imageHeight);
    auto scale = [&](int frame, std::vector<unsigned short> &thumb) {
        MP_MT_zoomPreviewPicture(frames[frame], thumb.data(), float(tw), float(stripHeight), float(tw), fw, fh, 0,
                                 0, fw, fh);
    };
    for (int k = 0; k < n; ++k) {
        // Spreads the thumbnails so that the first starts at 0 and the last ends at the right
        // edge. A strip of 1000 with tw = 160 holds 6, at 0, 168, 336, 504, 672 and 840.
        const int p = int(float(k) / float(std::max(1, n - 1)) * float(stripWidth - tw));
        int d = 0;
        if (!interpolate) {
            const int idx = std::min(frameCount - 1, int(float(p) * float(frameCount) / float(stripWidth)));
            scale(idx, thumbA);
        } else {
            // Position in the sequence as a fractional frame number. With 24 frames, p = 504 gives
            // 11.592: frames 11 and 12 with d = 151. A single frame is blended with itself.
            const float w = float(p) * float(std::max(1, frameCount - 1)) / float(stripWidth);
            const int a = std::min(frameCount - 1, int(w)), b = std::min(frameCount - 1, int(w) + 1);
            scale(a, thumbA);
            scale(b, thumbB);
            d = int((w - float(a)) * 256.0f);
        }
        for (int y = 0; y < stripHeight; ++y)
            for (int x = 0; x < tw; ++x) {
                const int sx = p + x;
                // A thumbnail wider than the strip is cut off at the right edge.
                if (sx < 0 || sx >= stripWidth)
                    continue;
                unsigned short *o = &strip[(std::size_t(y) * stripWidth + sx) * 3];
                const unsigned short *ta = &thumbA[(std::size_t(y) * tw + x) * 3];
                const unsigned short *tb = &thumbB[(std::size_t(y) * tw + x) * 3];
                for (int c = 0; c < 3; ++c)
                    o[c] = interpolate ? (unsigned short)((int(ta[c]) * (256 - d) + int(tb[c]) * d) >> 8) : ta[c];
            }
    }
    // Film border with sprocket holes 4 pixels wide every 8 pixels.
    for (int y = 0; y < stripHeight; ++y) {
        // Seven rows at each edge; a strip of 14 rows or fewer is therefore all border apart from
        // the holes.
        const bool top = y <= 6, bottom = y >= stripHeight - 7;
        if (!top && !bottom)
            continue;
        const bool holes = (y >= 3 && y <= 5) || (y >= stripHeight - 6 && y <= stripHeight - 4);
        for (int x = 0; x < stripWidth; ++x) {
            // Hole pixels are skipped, so the thumbnail stays visible through them. This needs the
            // thumbnails to be in the strip already.
            if (holes && (x % 8) >= 2 && (x % 8) <= 5)
                continue;
            unsigned short *o = &strip[(std::size_t(y) * stripWidth + x) * 3];
            o[0] = o[1] = o[2] = 0x2E00;
        }
    }
    MP_UI_ConvertRGB48toARGB8888(stripWidth, stripHeight, strip.data(), target);
    return 0;
}
