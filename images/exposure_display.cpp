// Exposure pixmaps and histograms, rendered into the shared display buffer.

#include "images/exposure.h"

#include <QImage>

#include <algorithm>

#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/analysis/MP_histogram.h"
#include "core/analysis/MP_lumstats.h"
#include "core/views/MP_compareview.h"
#include "core/views/MP_weightpreview.h"
#include "gui/base/AppServices.h"
#include "images/HDRPixmapCreator.h"
#include "images/ImageServices.h"

namespace {

bool DisplayGamma() { return ImageServices::IsDisplayGammaView() && MP_UI_GetDisplayGammaHDRMode() != 0; }

// `opaque`: every pixel of the buffer has alpha 255 (the colour previews).
// The pixmap of an image with an alpha channel but no transparent pixel is
// an opaque RGB32 one anyway; saying so spares the scan for transparent
// pixels and the per-pixel conversion, so the pixmap is a plain copy with
// the same pixels and format.
QPixmap WrapDisplayBuffer(unsigned width, unsigned height, bool opaque = false)
{
    if (!IExposure::sm_pbRGBA || width == 0 || height == 0)
        return QPixmap();
    const QImage wrapped(reinterpret_cast<const uchar *>(IExposure::sm_pbRGBA), static_cast<int>(width),
                         static_cast<int>(height), static_cast<qsizetype>(width) * 4,
                         opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    // A pixmap of the pixmap's own format would share the display buffer,
    // which the next picture overwrites: it gets its own copy.
    const QImage image = opaque ? wrapped.copy() : wrapped;
    HDRPixmapCreator creator(&image);
    return creator.GetPixmap();
}

// Renders a whole RGB48 picture into dst (dw x dh, rows of dw pixels)
// through the core's colour preview (display gamma, limit-pixel warnings).
void RenderColourInto(const std::uint16_t *src, unsigned w, unsigned h, std::uint32_t *dst, unsigned dw, unsigned dh,
                      bool gamma)
{
    // The preview rebuilds the core's gamma table: not while an operator
    // on another thread uses it.
    MP_CoreLock lock;
    MP_UI_previewColor(src, dst, gamma ? 1 : 0, static_cast<float>(dw), static_cast<float>(dh), static_cast<float>(dw),
                       static_cast<float>(w), static_cast<float>(h), 0.0f, 0.0f, static_cast<float>(w),
                       static_cast<float>(h));
}

// Renders a whole RGB48 picture into the display buffer at the display size.
bool RenderColour(const std::uint16_t *src, unsigned w, unsigned h, unsigned dw, unsigned dh, bool gamma)
{
    const std::size_t pixels = static_cast<std::size_t>(dw) * dh;
    std::uint32_t *dst = IExposure::DisplayBuffer(pixels * 4);
    if (!src || !dst || pixels == 0 || w == 0 || h == 0)
        return false;
    RenderColourInto(src, w, h, dst, dw, dh, gamma);
    return true;
}

// An opaque dw x dh picture to render a colour preview into, which its
// pixmap then shares instead of copying the display buffer. The pictures of
// the last calls are kept: one that no pixmap holds any more (the view has
// gone on to a newer one) is written again, so a new picture neither
// allocates nor touches fresh pages. Four: the view's and a thumbnail's
// shown pictures and a spare of each. Per thread, as the pixmaps are made
// on any thread.
QImage &ColourImage(unsigned dw, unsigned dh)
{
    thread_local QImage kept[4];
    thread_local unsigned next = 0;
    const QSize size(static_cast<int>(dw), static_cast<int>(dh));
    for (QImage &image : kept)
        if (image.size() == size && image.isDetached())
            return image;
    // A free place first, then one of another size that nothing shows.
    for (QImage &image : kept)
        if (image.isNull())
            return image = QImage(size, QImage::Format_RGB32);
    for (QImage &image : kept)
        if (image.isDetached())
            return image = QImage(size, QImage::Format_RGB32);
    return kept[next++ % 4] = QImage(size, QImage::Format_RGB32);
}

// The colour preview of a whole picture at dw x dh as a pixmap, rendered
// straight into the pixmap's own pixels; the frame's colour from its border
// when asked. The same pixels as rendering into the display buffer and
// copying them.
QPixmap RenderColourPixmap(const std::uint16_t *src, unsigned w, unsigned h, unsigned dw, unsigned dh, bool gamma,
                           bool border)
{
    // The display buffer keeps the size of the largest picture shown, as
    // with the render through it.
    if (!src || w == 0 || h == 0 || dw == 0 || dh == 0 ||
        !IExposure::DisplayBuffer(static_cast<std::size_t>(dw) * dh * 4))
        return QPixmap();
    // Written in place: a second reference to its pixels would make the
    // write copy them first.
    QImage &image = ColourImage(dw, dh);
    if (image.isNull() || image.bytesPerLine() != static_cast<qsizetype>(dw) * 4)
        return QPixmap();
    std::uint32_t *dst = reinterpret_cast<std::uint32_t *>(image.bits());
    RenderColourInto(src, w, h, dst, dw, dh, gamma);
    if (border)
        MP_UI_GetBorderColorFromBuffer(static_cast<int>(dw), static_cast<int>(dh), dst,
                                       &IExposure::sm_pbBackgroundColor[0], &IExposure::sm_pbBackgroundColor[1],
                                       &IExposure::sm_pbBackgroundColor[2]);
    HDRPixmapCreator creator(&image);
    return creator.GetPixmap();
}

// The automatic and manual weight maps of an exposure that fit a picture of
// w x h: the preview maps or the full-size ones, whichever have that size
// (the mode's first); none when neither does, so a map is never read with
// another picture's rows.
void WeightMapsFor(const CExposure *x, unsigned w, unsigned h, const std::uint16_t *&automatic,
                   const std::int16_t *&manual)
{
    automatic = nullptr;
    manual = nullptr;
    if (!x)
        return;
    const bool previewFits = static_cast<unsigned>(std::max(0, x->m_iWidthPrev)) == w &&
                             static_cast<unsigned>(std::max(0, x->m_iHeightPrev)) == h;
    const bool fullFits = static_cast<unsigned>(std::max(0, x->m_iWidth)) == w &&
                          static_cast<unsigned>(std::max(0, x->m_iHeight)) == h;
    const bool usePreview = previewFits && (ImageServices::IsPreviewMode() || !fullFits);
    if (!usePreview && !fullFits)
        return;
    automatic = usePreview ? x->m_pAWeightPrev : x->m_pAWeight;
    manual = reinterpret_cast<const std::int16_t *>(usePreview ? x->m_pMWeightPrev : x->m_pMWeight);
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
    // Rendered through the display buffer, which the callers may read
    // afterwards (the post-processing measures its border there).
    if (!RenderColour(buffer, width, height, displayWidth, displayHeight, DisplayGamma()))
        return QPixmap();
    return WrapDisplayBuffer(displayWidth, displayHeight, true);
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
    if (!GUI::PlainDisplay())
        return RenderColourPixmap(src, static_cast<unsigned>(sw), static_cast<unsigned>(sh), dw, dh, DisplayGamma(),
                                  !scaled);
    if (!RenderColour(src, static_cast<unsigned>(sw), static_cast<unsigned>(sh), dw, dh, DisplayGamma()))
        return QPixmap();
    if (!scaled)
        BorderColourFromDisplay(dw, dh);
    return WrapDisplayBuffer(dw, dh, true);
}

QPixmap IExposure::CreatePixmapWeighted(const std::uint16_t *buffer, unsigned int width, unsigned int height,
                                        unsigned int displayWidth, unsigned int displayHeight, float weight,
                                        const CExposure *first, const CExposure *second, const CExposure *third)
{
    if (!buffer || width == 0 || height == 0)
        return QPixmap();
    DisplaySize(displayWidth, displayHeight);
    std::uint32_t *dst = DisplayBuffer(static_cast<std::size_t>(displayWidth) * displayHeight * 4);
    if (!dst || displayWidth == 0 || displayHeight == 0)
        return QPixmap();
    const std::uint16_t *automatic[3];
    const std::int16_t *manual[3];
    const CExposure *exposures[3] = {first, second, third};
    for (int i = 0; i < 3; ++i)
        WeightMapsFor(exposures[i], width, height, automatic[i], manual[i]);
    MP_UI_previewWeightmapFusion(static_cast<float>(displayWidth), static_cast<float>(displayHeight),
                                 static_cast<int>(displayWidth), static_cast<int>(width), static_cast<int>(height), buffer,
                                 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), weight, automatic[0],
                                 automatic[1], automatic[2], manual[0], manual[1], manual[2], dst, DisplayGamma() ? 1 : 0);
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
    const std::int16_t *m = reinterpret_cast<const std::int16_t *>(preview ? m_pMWeightPrev : m_pMWeight);
    const int mw = ModeWidth(), mh = ModeHeight();
    if (bw <= 0 || bh <= 0 || mw <= 0 || mh <= 0 || !a || !m)
        return QPixmap();
    const unsigned dw = static_cast<unsigned>(bw), dh = static_cast<unsigned>(bh);
    std::uint32_t *dst = DisplayBuffer(static_cast<std::size_t>(dw) * dh * 4);
    if (!dst)
        return QPixmap();
    MP_UI_previewWeightmap(a, m, dst, static_cast<float>(dw), static_cast<float>(dh), bw, mw, 0.0f, 0.0f,
                           static_cast<float>(mw), static_cast<float>(mh));
    if (!scaled)
        BorderColourFromDisplay(dw, dh);
    return WrapDisplayBuffer(dw, dh);
}
