// Exposure pixmaps and histograms, rendered into the shared display buffer.

#include "images/exposure.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/pixels/MP_zoom.h"
#include "core/analysis/MP_histogram.h"
#include "core/analysis/MP_lumstats.h"
#include "images/HDRPixmapCreator.h"
#include "images/ImageServices.h"

namespace {

bool DisplayGamma() { return ImageServices::IsDisplayGammaView() && MP_UI_GetDisplayGammaHDRMode() != 0; }

QPixmap WrapDisplayBuffer(unsigned width, unsigned height)
{
    if (!IExposure::sm_pbRGBA || width == 0 || height == 0)
        return QPixmap();
    const QImage image(reinterpret_cast<const uchar *>(IExposure::sm_pbRGBA), static_cast<int>(width),
                       static_cast<int>(height), static_cast<qsizetype>(width) * 4, QImage::Format_ARGB32);
    HDRPixmapCreator creator(&image);
    return creator.GetPixmap();
}

// A reused RGB48 temporary for the scaled picture (renders never overlap).
std::uint16_t *ScaledTemp(std::size_t pixels)
{
    static std::vector<std::uint16_t> temp;
    try {
        if (temp.size() < pixels * 3)
            temp.resize(pixels * 3);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    return temp.data();
}

// Renders a whole RGB48 picture into the display buffer at the display size
// (bilinear or averaging reduction), with display gamma when asked.
bool RenderColour(const std::uint16_t *src, unsigned w, unsigned h, unsigned dw, unsigned dh, bool gamma)
{
    const std::size_t pixels = static_cast<std::size_t>(dw) * dh;
    std::uint32_t *dst = IExposure::DisplayBuffer(pixels * 4);
    std::uint16_t *scaled = ScaledTemp(pixels);
    if (!src || !dst || !scaled || pixels == 0)
        return false;
    if (MP_MT_zoomPreviewPicture(src, scaled, static_cast<float>(dw), static_cast<float>(dh), static_cast<float>(dw),
                                 static_cast<float>(w), static_cast<float>(h), 0.0f, 0.0f, static_cast<float>(w),
                                 static_cast<float>(h)) != 0)
        return false;
    std::uint8_t lut[256];
    for (int i = 0; i < 256; ++i)
        lut[i] = gamma ? static_cast<std::uint8_t>(std::pow(i / 255.0, 1.0 / 2.2) * 255.0 + 0.5)
                       : static_cast<std::uint8_t>(i);
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint16_t *p = scaled + i * 3;
        dst[i] = 0xFF000000u | (static_cast<std::uint32_t>(lut[p[0] >> 8]) << 16) |
                 (static_cast<std::uint32_t>(lut[p[1] >> 8]) << 8) | lut[p[2] >> 8];
    }
    return true;
}

// Nearest sample of a one-channel map at a display pixel.
inline std::uint16_t SampleMap(const std::uint16_t *map, unsigned w, unsigned h, unsigned dw, unsigned dh, unsigned x,
                               unsigned y)
{
    const std::size_t sx = std::min<std::size_t>(w - 1, static_cast<std::size_t>(x) * w / dw);
    const std::size_t sy = std::min<std::size_t>(h - 1, static_cast<std::size_t>(y) * h / dh);
    return map[sy * w + sx];
}

void DisplaySize(unsigned &dw, unsigned &dh)
{
    unsigned w = 0, h = 0;
    MP_UI_CalcImageSize(static_cast<int>(dw), static_cast<int>(dh), &w, &h);
    dw = w;
    dh = h;
}

void BorderColourFromDisplay(unsigned w, unsigned h)
{
    MP_UI_GetBorderColorFromBuffer(static_cast<int>(w), static_cast<int>(h), IExposure::sm_pbRGBA,
                                   &IExposure::sm_pbBackgroundColor[0], &IExposure::sm_pbBackgroundColor[1],
                                   &IExposure::sm_pbBackgroundColor[2]);
}

} // namespace

QPixmap IExposure::CreatePixmap(const std::uint16_t *buffer, unsigned int width, unsigned int height,
                                unsigned int displayWidth, unsigned int displayHeight)
{
    if (!buffer || width == 0 || height == 0)
        return QPixmap();
    DisplaySize(displayWidth, displayHeight);
    if (!RenderColour(buffer, width, height, displayWidth, displayHeight, DisplayGamma()))
        return QPixmap();
    return WrapDisplayBuffer(displayWidth, displayHeight);
}

QPixmap IExposure::CreatePixmap(int width, int height)
{
    const bool scaled = GetScaledSize(width, height);
    if (width <= 0 || height <= 0)
        return QPixmap();
    const bool small = width < 500 || height < 500;
    const std::uint16_t *src = small ? m_pBufferPrev : ModeBuffer();
    const int sw = small ? m_iWidthPrev : ModeWidth();
    const int sh = small ? m_iHeightPrev : ModeHeight();
    if (!src || sw <= 0 || sh <= 0)
        return QPixmap();
    unsigned dw = static_cast<unsigned>(width), dh = static_cast<unsigned>(height);
    DisplaySize(dw, dh);
    if (!RenderColour(src, static_cast<unsigned>(sw), static_cast<unsigned>(sh), dw, dh, DisplayGamma()))
        return QPixmap();
    if (!scaled)
        BorderColourFromDisplay(dw, dh);
    return WrapDisplayBuffer(dw, dh);
}

QPixmap IExposure::CreatePixmapWeighted(const std::uint16_t *buffer, unsigned int width, unsigned int height,
                                        unsigned int displayWidth, unsigned int displayHeight, float weight,
                                        const CExposure *first, const CExposure *second, const CExposure *third)
{
    if (!buffer || width == 0 || height == 0)
        return QPixmap();
    DisplaySize(displayWidth, displayHeight);
    if (!RenderColour(buffer, width, height, displayWidth, displayHeight, DisplayGamma()))
        return QPixmap();
    // Overlay: each exposure's automatic plus manual weight tints the picture
    // in its own colour (red, green, blue), scaled by `weight`.
    const bool preview = ImageServices::IsPreviewMode();
    const CExposure *exposures[3] = {first, second, third};
    const float w = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
    for (int e = 0; e < 3; ++e) {
        const CExposure *x = exposures[e];
        if (!x)
            continue;
        const std::uint16_t *a = preview ? x->m_pAWeightPrev : x->m_pAWeight;
        const std::uint16_t *m = preview ? x->m_pMWeightPrev : x->m_pMWeight;
        if ((!a && !m) || static_cast<unsigned>(preview ? x->m_iWidthPrev : x->m_iWidth) != width ||
            static_cast<unsigned>(preview ? x->m_iHeightPrev : x->m_iHeight) != height)
            continue;
        const int shift = 16 - 8 * e;
        for (unsigned y = 0; y < displayHeight; ++y)
            for (unsigned xx = 0; xx < displayWidth; ++xx) {
                const unsigned v = (a ? SampleMap(a, width, height, displayWidth, displayHeight, xx, y) : 0) +
                                   (m ? SampleMap(m, width, height, displayWidth, displayHeight, xx, y) : 0);
                const unsigned add = static_cast<unsigned>(std::min(255.0f, (v >> 8) * w));
                std::uint32_t &px = sm_pbRGBA[static_cast<std::size_t>(y) * displayWidth + xx];
                const unsigned c = std::min(255u, ((px >> shift) & 0xFF) + add);
                px = (px & ~(0xFFu << shift)) | (c << shift);
            }
    }
    return WrapDisplayBuffer(displayWidth, displayHeight);
}

QPixmap IExposure::CreatePixmapWeighted(int width, int height, float weight, const CExposure *first,
                                        const CExposure *second, const CExposure *third)
{
    GetScaledSize(width, height);
    if (width <= 0 || height <= 0)
        return QPixmap();
    const bool small = width < 500 || height < 500;
    const bool preview = small || ImageServices::IsPreviewMode();
    const QPixmap result =
        preview ? CreatePixmapWeighted(m_pBufferPrev, static_cast<unsigned>(std::max(0, m_iWidthPrev)),
                                       static_cast<unsigned>(std::max(0, m_iHeightPrev)), static_cast<unsigned>(width),
                                       static_cast<unsigned>(height), weight, first, second, third)
                : CreatePixmapWeighted(m_pBuffer, static_cast<unsigned>(std::max(0, m_iWidth)),
                                       static_cast<unsigned>(std::max(0, m_iHeight)), static_cast<unsigned>(width),
                                       static_cast<unsigned>(height), weight, first, second, third);
    sm_pbBackgroundColor[0] = sm_pbBackgroundColor[1] = sm_pbBackgroundColor[2] = 46;
    return result;
}

QPixmap IExposure::CreateHistogram(const std::uint16_t *buffer, unsigned int width, unsigned int height,
                                   unsigned int displayWidth, unsigned int displayHeight, bool luminance, bool red,
                                   bool green, bool blue, bool cumulative)
{
    unsigned hw = std::min(width, displayWidth), hh = std::min(height, displayHeight);
    DisplaySize(hw, hh);
    if (!buffer || hw == 0 || hh == 0)
        return QPixmap();
    std::uint32_t *dst = DisplayBuffer(static_cast<std::size_t>(hw) * hh * 4);
    if (!dst)
        return QPixmap();
    MP_UI_SetTime();
    if (MP_UI_calcHistogram(buffer, dst, static_cast<int>(hw), static_cast<int>(width), static_cast<int>(height),
                            static_cast<int>(hw), static_cast<int>(hh), luminance, red, green, blue, cumulative,
                            1) == -2)
        return QPixmap();
    sm_pbBackgroundColor[0] = sm_pbBackgroundColor[1] = sm_pbBackgroundColor[2] = 46;
    return WrapDisplayBuffer(hw, hh);
}

QPixmap IExposure::CreateHistogram(int width, int height, bool luminance, bool red, bool green, bool blue,
                                   bool cumulative)
{
    if (width < 0 && height < 0) {
        width = 0;
        height = 0;
        GetScaledSize(width, height);
    }
    if (width >= 500 && height >= 500)
        return CreateHistogram(ModeBuffer(), static_cast<unsigned>(std::max(0, ModeWidth())),
                               static_cast<unsigned>(std::max(0, ModeHeight())), static_cast<unsigned>(width),
                               static_cast<unsigned>(height), luminance, red, green, blue, cumulative);
    return CreateHistogram(m_pBufferPrev, static_cast<unsigned>(std::max(0, m_iWidthPrev)),
                           static_cast<unsigned>(std::max(0, m_iHeightPrev)), static_cast<unsigned>(std::max(0, width)),
                           static_cast<unsigned>(std::max(0, height)), luminance, red, green, blue, cumulative);
}

QPixmap CExposure::CreatePixmapFromWeightmap(int width, int height)
{
    const bool scaled = GetScaledSize(width, height);
    int bw = 0, bh = 0;
    MP_UI_CalcImageSizeSigned(width, height, &bw, &bh);
    const bool preview = ImageServices::IsPreviewMode();
    const std::uint16_t *a = preview ? m_pAWeightPrev : m_pAWeight;
    const std::uint16_t *m = preview ? m_pMWeightPrev : m_pMWeight;
    const int mw = ModeWidth(), mh = ModeHeight();
    if (bw <= 0 || bh <= 0 || mw <= 0 || mh <= 0 || (!a && !m))
        return QPixmap();
    const unsigned dw = static_cast<unsigned>(bw), dh = static_cast<unsigned>(bh);
    std::uint32_t *dst = DisplayBuffer(static_cast<std::size_t>(dw) * dh * 4);
    if (!dst)
        return QPixmap();
    // Automatic weight as grey, painted weight in red.
    for (unsigned y = 0; y < dh; ++y)
        for (unsigned x = 0; x < dw; ++x) {
            const unsigned g = a ? SampleMap(a, static_cast<unsigned>(mw), static_cast<unsigned>(mh), dw, dh, x, y) >> 8 : 0;
            const unsigned r = m ? SampleMap(m, static_cast<unsigned>(mw), static_cast<unsigned>(mh), dw, dh, x, y) >> 8 : 0;
            dst[static_cast<std::size_t>(y) * dw + x] = 0xFF000000u | (std::max(g, r) << 16) | (g << 8) | g;
        }
    if (!scaled)
        BorderColourFromDisplay(dw, dh);
    return WrapDisplayBuffer(dw, dh);
}
