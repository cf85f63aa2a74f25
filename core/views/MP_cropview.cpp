// Crop view and caption shadow.

#include "core/views/MP_cropview.h"

#include <algorithm>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"
#include "core/views/MP_letterbox.h"

namespace {

struct CropViewValues {
    std::uint32_t *target = nullptr;
    int viewWidth = 0;
    int imageWidth = 0, imageHeight = 0;
    const unsigned short *image = nullptr;
    MP_LetterboxRect box;
    int Lc = 0, Tc = 0, Rc = 0, Bc = 0;
    // Sample offset of the source column of each column of the image
    // rectangle; kept between calls, it only grows.
    std::vector<std::int64_t> columns;
    int spanStart = 0, spanEnd = 0;
    // Columns before this one take their pixels from left of the image's
    // last column, so an 8-byte read of their pixel stays inside the image.
    int vectorEnd = 0;
};
CropViewValues CropTaskParamsV;

struct ShadowValues {
    unsigned short *image = nullptr;
    const unsigned short *mask = nullptr;
    int imageWidth = 0, maskWidth = 0, maskHeight = 0;
    int x0 = 0, x1 = 0, boxLeft = 0, boxTop = 0;
};
ShadowValues ShadowTaskParamsV;

void writePlacement(const MP_LetterboxRect &r, int viewWidth, int viewHeight, float *outLeft, float *outTop,
                    float *outRight, float *outBottom)
{
    if (outLeft)
        *outLeft = float(r.left) / float(viewWidth);
    if (outTop)
        *outTop = float(r.top) / float(viewHeight);
    if (outRight)
        *outRight = float(r.right) / float(viewWidth);
    if (outBottom)
        *outBottom = float(r.bottom) / float(viewHeight);
}

// The view's colours from the high bytes of the 16-bit samples: the pixel
// itself inside the crop, a lightened grey outside it.
inline std::uint32_t colourPixel(const unsigned short *p)
{
    return 0xFF000000u | (std::uint32_t(p[0] >> 8) << 16) | (std::uint32_t(p[1] >> 8) << 8) |
           std::uint32_t(p[2] >> 8);
}

inline std::uint32_t greyPixel(const unsigned short *p)
{
    const int r = p[0] >> 8, g = p[1] >> 8, bl = p[2] >> 8;
    return 0xFF000000u | std::uint32_t((((r + 2 * g + bl) >> 2) + 32) >> 1) * 0x010101u;
}

#if defined(__SSE2__)
// Four pixels at a time with SSE2 (every x86-64 has it). Each pixel is read
// with one 8-byte load: its three samples and the first of the next pixel,
// which the caller guarantees to exist (`vectorEnd`).
inline __m128i loadTwoPixels(const unsigned short *srow, const std::int64_t *columns, int i)
{
    const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(srow + columns[i]));
    const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(srow + columns[i + 1]));
    return _mm_unpacklo_epi64(a, b);
}

// Words r g b . of two pixels to the bytes b g r A of two ARGB pixels (the
// alpha byte is set by the caller).
inline __m128i highBytesBGR(__m128i v)
{
    v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 0, 1, 2));
    v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(3, 0, 1, 2));
    return _mm_srli_epi16(v, 8);
}

// r + 2 g + b of the high bytes of two pixels, in 32-bit lanes 0 and 2.
inline __m128i weightedSum(__m128i v)
{
    const __m128i m = _mm_madd_epi16(_mm_srli_epi16(v, 8), _mm_setr_epi16(1, 2, 1, 0, 1, 2, 1, 0));
    return _mm_add_epi32(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(2, 3, 0, 1)));
}
#endif

void cropViewColourRun(std::uint32_t *out, const unsigned short *srow, const std::int64_t *columns, int x0, int x1,
                       int vectorEnd)
{
    int i = x0;
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    for (const int end = std::min(x1, vectorEnd) - 3; i < end; i += 4) {
        const __m128i lo = highBytesBGR(loadTwoPixels(srow, columns, i));
        const __m128i hi = highBytesBGR(loadTwoPixels(srow, columns, i + 2));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_or_si128(_mm_packus_epi16(lo, hi), alpha));
    }
#else
    (void)vectorEnd;
#endif
    for (; i < x1; ++i)
        out[i] = colourPixel(srow + columns[i]);
}

void cropViewGreyRun(std::uint32_t *out, const unsigned short *srow, const std::int64_t *columns, int x0, int x1,
                     int vectorEnd)
{
    int i = x0;
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    const __m128i half = _mm_set1_epi32(32);
    for (const int end = std::min(x1, vectorEnd) - 3; i < end; i += 4) {
        const __m128i s01 = weightedSum(loadTwoPixels(srow, columns, i));
        const __m128i s23 = weightedSum(loadTwoPixels(srow, columns, i + 2));
        const __m128i sum = _mm_castps_si128(
            _mm_shuffle_ps(_mm_castsi128_ps(s01), _mm_castsi128_ps(s23), _MM_SHUFFLE(2, 0, 2, 0)));
        const __m128i g = _mm_srli_epi32(_mm_add_epi32(_mm_srli_epi32(sum, 2), half), 1);
        const __m128i grey = _mm_or_si128(_mm_or_si128(g, _mm_slli_epi32(g, 8)), _mm_slli_epi32(g, 16));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_or_si128(grey, alpha));
    }
#else
    (void)vectorEnd;
#endif
    for (; i < x1; ++i)
        out[i] = greyPixel(srow + columns[i]);
}

inline int nearInt(float v)
{
    if (!(v == v))
        return 0;
    return MP_f2int(std::max(-1.0e9f, std::min(v, 1.0e9f)));
}

} // namespace

int MP_UI_previewCropView(int viewWidth, int viewHeight, std::uint32_t *target, int imageWidth, int imageHeight,
                          const unsigned short *image, float cropLeft, float cropTop, float cropRight,
                          float cropBottom, float *outLeft, float *outTop, float *outRight, float *outBottom)
{
    if (!target || !image || viewWidth <= 0 || viewHeight <= 0 || imageWidth <= 0 || imageHeight <= 0) {
        for (float *o : {outLeft, outTop, outRight, outBottom})
            if (o)
                *o = -1.0f;
        return 0;
    }
    const MP_LetterboxRect box = MP_letterbox(viewWidth, viewHeight, imageWidth, imageHeight);
    if (outLeft && outTop && outRight) {
        writePlacement(box, viewWidth, viewHeight, outLeft, outTop, outRight, outBottom);
        return 1;
    }
    // The bands paint every pixel of the image rectangle, so only the bars
    // around it get the background.
    MP_fillLetterboxBorder(target, viewWidth, viewHeight, box, MP_viewBackgroundARGB());
    const int W = box.width(), H = box.height();
    if (W > 0 && H > 0) {
        CropViewValues &v = CropTaskParamsV;
        v.target = target;
        v.viewWidth = viewWidth;
        v.imageWidth = imageWidth;
        v.imageHeight = imageHeight;
        v.image = image;
        v.box = box;
        v.Lc = box.left + nearInt(float(W - 1) * cropLeft) - (cropLeft >= 0.5f ? 1 : 0);
        v.Tc = box.top + nearInt(float(H - 1) * cropTop) - (cropTop >= 0.5f ? 1 : 0);
        v.Rc = box.left + nearInt(float(W - 1) * cropRight) + (cropRight <= 0.5f ? 1 : 0);
        v.Bc = box.top + nearInt(float(H - 1) * cropBottom) + (cropBottom <= 0.5f ? 1 : 0);
        // The source column of every view column, as a sample offset into a
        // source row, worked out once instead of at every pixel of every row.
        v.columns.resize(std::size_t(W));
        const float fW = float(W), fIW = float(imageWidth);
        for (int i = 0; i < W; ++i) {
            const int sx = std::min(int(float(i) / fW * fIW), imageWidth - 1);
            v.columns[std::size_t(i)] = std::int64_t(sx) * 3;
        }
        v.vectorEnd = W;
        while (v.vectorEnd > 0 && v.columns[std::size_t(v.vectorEnd) - 1] == std::int64_t(imageWidth - 1) * 3)
            --v.vectorEnd;
        // The colour span of the rows inside the crop, in view columns
        // relative to the image rectangle: (Lc, Rc) cut to the rectangle.
        v.spanStart = std::clamp(v.Lc + 1 - box.left, 0, W);
        v.spanEnd = std::clamp(v.Rc - box.left, v.spanStart, W);
        TaskFuncParams params;
        params.values = &v;
        // Every band runs, whatever another calculation's cancel request
        // says: a displayed picture is never left half-drawn.
        MP_RunEveryBand(MP_task_previewCropView, params, box.top, H, MP_idealThreadCount);
    }
    writePlacement(box, viewWidth, viewHeight, outLeft, outTop, outRight, outBottom);
    return 1;
}

void MP_task_previewCropView(TaskFuncParams params)
{
    const CropViewValues &v = *static_cast<const CropViewValues *>(params.values);
    const MP_LetterboxRect &b = v.box;
    const float H = float(b.height());
    const int W = b.width();
    const std::int64_t *columns = v.columns.data();
    const std::uint32_t *previous = nullptr;
    int previousSy = -1;
    bool previousInside = false;
    for (int y = params.y_start; y < params.y_end; ++y) {
        const int sy = std::min(int(float(y - b.top) / H * float(v.imageHeight)), v.imageHeight - 1);
        std::uint32_t *out = v.target + std::int64_t(y) * v.viewWidth + b.left;
        const bool rowInside = v.Tc < y && y < v.Bc;
        // A view taller than the image repeats source rows: the row drawn
        // just before from the same source row is copied.
        if (previous && sy == previousSy && rowInside == previousInside) {
            std::copy_n(previous, W, out);
            previous = out;
            continue;
        }
        const unsigned short *srow = v.image + std::int64_t(sy) * v.imageWidth * 3;
        const int colourStart = rowInside ? v.spanStart : W;
        const int colourEnd = rowInside ? v.spanEnd : W;
        cropViewGreyRun(out, srow, columns, 0, colourStart, v.vectorEnd);
        cropViewColourRun(out, srow, columns, colourStart, colourEnd, v.vectorEnd);
        cropViewGreyRun(out, srow, columns, colourEnd, W, v.vectorEnd);
        previous = out;
        previousSy = sy;
        previousInside = rowInside;
    }
}

void MP_UI_calcCropViewShadowedText(unsigned short *image, const unsigned short *mask, int imageWidth,
                                    int maskWidth, int maskHeight, int textLeft, int textRight, int textTop,
                                    int textBottom, int boxLeft, int boxRight, int boxTop, int boxBottom)
{
    const int radius = 5;
    if (!image || !mask || imageWidth <= 0 || maskWidth <= 0 || maskHeight <= 0)
        return;
    int x0 = std::clamp(textLeft - radius, boxLeft, boxRight);
    int x1 = std::clamp(textRight + radius, boxLeft, boxRight);
    int y0 = std::clamp(textTop - radius, boxTop, boxBottom);
    int y1 = std::clamp(textBottom + radius, boxTop, boxBottom);
    // Only where both the image row and the mask exist.
    x0 = std::max({x0, 0, boxLeft});
    x1 = std::min({x1, imageWidth, boxLeft + maskWidth});
    y0 = std::max({y0, 0, boxTop});
    y1 = std::min(y1, boxTop + maskHeight);
    if (x0 >= x1 || y0 >= y1)
        return;
    ShadowValues &v = ShadowTaskParamsV;
    v.image = image;
    v.mask = mask;
    v.imageWidth = imageWidth;
    v.maskWidth = maskWidth;
    v.maskHeight = maskHeight;
    v.x0 = x0;
    v.x1 = x1;
    v.boxLeft = boxLeft;
    v.boxTop = boxTop;
    TaskFuncParams params;
    params.values = &v;
    MP_RunBands(MP_task_calcCropViewShadowedText, params, y0, y1 - y0, MP_GetBandCount());
}

void MP_task_calcCropViewShadowedText(TaskFuncParams params)
{
    const ShadowValues &v = *static_cast<const ShadowValues *>(params.values);
    const int radius = 5;
    auto letter = [&](int mx, int my) { return v.mask[(std::int64_t(my) * v.maskWidth + mx) * 3] != 0; };
    for (int y = params.y_start; y < params.y_end; ++y) {
        const int my = y - v.boxTop;
        for (int x = v.x0; x < v.x1; ++x) {
            const int mx = x - v.boxLeft;
            if (letter(mx, my))
                continue;
            const int ry0 = std::max(0, my - radius), ry1 = std::min(v.maskHeight - 1, my + radius);
            const int rx0 = std::max(0, mx - radius), rx1 = std::min(v.maskWidth - 1, mx + radius);
            const int a = (ry1 - ry0 + 1) * (rx1 - rx0 + 1);
            int n = 0;
            for (int wy = ry0; wy <= ry1; ++wy)
                for (int wx = rx0; wx <= rx1; ++wx)
                    n += letter(wx, wy);
            if (a <= 0)
                continue;
            const int w = int(float(a - n) / float(a) * 256.0f);
            unsigned short *p = v.image + (std::int64_t(y) * v.imageWidth + x) * 3;
            for (int c = 0; c < 3; ++c)
                p[c] = (unsigned short)((int(p[c]) * w) >> 8);
        }
    }
}
