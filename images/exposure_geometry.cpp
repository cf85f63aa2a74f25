// Geometric transforms of an exposure: flip, mirror, quarter turns and crop.
// The picture and the painted (manual) weight maps follow; the automatic
// maps are computed anew before they are used again.

#include "images/exposure.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/runtime/MP_settings.h"
#include "core/pixels/MP_zoom.h"

namespace {

// Transforms one buffer of `channels` samples per pixel through the
// temporary: (x, y) -> (nx, ny) in a picture of the new width.
template <class Map>
void Transform(std::uint16_t *buffer, int w, int h, int channels, std::uint16_t *temp, int newWidth, Map map)
{
    if (!buffer || w <= 0 || h <= 0)
        return;
    const std::size_t n = static_cast<std::size_t>(w) * h * channels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int nx, ny;
            map(x, y, nx, ny);
            const std::uint16_t *s = buffer + (static_cast<std::size_t>(y) * w + x) * channels;
            std::uint16_t *d = temp + (static_cast<std::size_t>(ny) * newWidth + nx) * channels;
            for (int c = 0; c < channels; ++c)
                d[c] = s[c];
        }
    std::memcpy(buffer, temp, n * sizeof(std::uint16_t));
}

// Reduces a one-channel 16-bit map by averaging the source pixels that fall
// into each target pixel (nearest sample when enlarging).
void ZoomWeightmapAverage(const std::uint16_t *src, int sw, int sh, std::uint16_t *dst, int dw, int dh)
{
    for (int y = 0; y < dh; ++y) {
        const int y0 = static_cast<int>(static_cast<std::int64_t>(y) * sh / dh);
        const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<std::int64_t>(y + 1) * sh / dh));
        for (int x = 0; x < dw; ++x) {
            const int x0 = static_cast<int>(static_cast<std::int64_t>(x) * sw / dw);
            const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<std::int64_t>(x + 1) * sw / dw));
            std::uint64_t sum = 0;
            for (int yy = y0; yy < y1 && yy < sh; ++yy)
                for (int xx = x0; xx < x1 && xx < sw; ++xx)
                    sum += src[static_cast<std::size_t>(yy) * sw + xx];
            const std::uint64_t count = static_cast<std::uint64_t>(std::min(y1, sh) - y0) * (std::min(x1, sw) - x0);
            dst[static_cast<std::size_t>(y) * dw + x] = static_cast<std::uint16_t>(count ? sum / count : 0);
        }
    }
}

enum class EOp { Flip, Mirror, Right, Left };

} // namespace

static void ApplyGeometry(CExposure &e, EOp op)
{
    if (e.m_iWidth <= 0 || e.m_iHeight <= 0)
        return;
    const std::size_t full = static_cast<std::size_t>(e.m_iWidth) * e.m_iHeight * 3;
    std::uint16_t *temp = static_cast<std::uint16_t *>(std::malloc(full * sizeof(std::uint16_t)));
    if (!temp)
        return; // nothing changed
    auto apply = [&](std::uint16_t *buffer, int w, int h, int channels) {
        switch (op) {
        case EOp::Flip:
            Transform(buffer, w, h, channels, temp, w, [h](int x, int y, int &nx, int &ny) { nx = x; ny = h - 1 - y; });
            break;
        case EOp::Mirror:
            Transform(buffer, w, h, channels, temp, w, [w](int x, int y, int &nx, int &ny) { nx = w - 1 - x; ny = y; });
            break;
        case EOp::Right:
            Transform(buffer, w, h, channels, temp, h, [h](int x, int y, int &nx, int &ny) { nx = h - 1 - y; ny = x; });
            break;
        case EOp::Left:
            Transform(buffer, w, h, channels, temp, h, [w](int x, int y, int &nx, int &ny) { nx = y; ny = w - 1 - x; });
            break;
        }
    };
    apply(e.m_pBuffer, e.m_iWidth, e.m_iHeight, 3);
    apply(e.m_pMWeight, e.m_iWidth, e.m_iHeight, 1);
    apply(e.m_pBufferPrev, e.m_iWidthPrev, e.m_iHeightPrev, 3);
    apply(e.m_pMWeightPrev, e.m_iWidthPrev, e.m_iHeightPrev, 1);
    std::free(temp);
    if (op == EOp::Right || op == EOp::Left) {
        std::swap(e.m_iWidth, e.m_iHeight);
        std::swap(e.m_iWidthPrev, e.m_iHeightPrev);
    }
}

void CExposure::Flip() { ApplyGeometry(*this, EOp::Flip); }
void CExposure::Mirror() { ApplyGeometry(*this, EOp::Mirror); }
void CExposure::RotateRight() { ApplyGeometry(*this, EOp::Right); }
void CExposure::RotateLeft() { ApplyGeometry(*this, EOp::Left); }

bool CExposure::Resize(int left, int top, int right, int bottom, bool updatePreview)
{
    if (left < 0 || top < 0 || right > m_iWidth || bottom > m_iHeight || right <= left || bottom <= top || !m_pBuffer)
        return false;
    const int nw = right - left;
    const int nh = bottom - top;
    for (int y = 0; y < nh; ++y) {
        std::memmove(m_pBuffer + static_cast<std::size_t>(y) * nw * 3,
                     m_pBuffer + (static_cast<std::size_t>(top + y) * m_iWidth + left) * 3,
                     static_cast<std::size_t>(nw) * 6);
        if (m_pMWeight)
            std::memmove(m_pMWeight + static_cast<std::size_t>(y) * nw,
                         m_pMWeight + static_cast<std::size_t>(top + y) * m_iWidth + left,
                         static_cast<std::size_t>(nw) * 2);
    }
    const std::size_t oldPreviewPixels =
        m_iWidthPrev > 0 && m_iHeightPrev > 0 ? static_cast<std::size_t>(m_iWidthPrev) * m_iHeightPrev : 0;
    m_iWidth = nw;
    m_iHeight = nh;
    float pw = 0.0f, ph = 0.0f;
    MP_UI_calcPreviewResolution(&pw, &ph, nullptr, static_cast<float>(nw), static_cast<float>(nh), MP_UI_GetPreviewSize());
    m_iWidthPrev = static_cast<int>(pw);
    m_iHeightPrev = static_cast<int>(ph);
    const std::size_t newPreviewPixels = static_cast<std::size_t>(m_iWidthPrev) * m_iHeightPrev;
    if (newPreviewPixels > oldPreviewPixels || !m_pBufferPrev || !m_pAWeightPrev || !m_pMWeightPrev) {
        std::free(m_pBufferPrev);
        std::free(m_pAWeightPrev);
        std::free(m_pMWeightPrev);
        m_pBufferPrev = static_cast<std::uint16_t *>(std::malloc(newPreviewPixels * 6));
        m_pAWeightPrev = static_cast<std::uint16_t *>(std::malloc(newPreviewPixels * 2));
        m_pMWeightPrev = static_cast<std::uint16_t *>(std::malloc(newPreviewPixels * 2));
        if (!m_pBufferPrev || !m_pAWeightPrev || !m_pMWeightPrev) {
            std::free(m_pBufferPrev);
            std::free(m_pAWeightPrev);
            std::free(m_pMWeightPrev);
            m_pBufferPrev = m_pAWeightPrev = m_pMWeightPrev = nullptr;
            m_iWidthPrev = m_iHeightPrev = 0;
            SendOutOfMemMessage();
            return false;
        }
    }
    std::memset(m_pMWeightPrev, 0, newPreviewPixels * 2);
    if (updatePreview) {
        const float W = static_cast<float>(nw), H = static_cast<float>(nh);
        MP_UI_zoomPreviewPicture(m_pBuffer, m_pBufferPrev, pw, ph, static_cast<float>(m_iWidthPrev), W, H, 0.0f, 0.0f, W, H);
        if (m_pMWeight)
            ZoomWeightmapAverage(m_pMWeight, nw, nh, m_pMWeightPrev, m_iWidthPrev, m_iHeightPrev);
    }
    return true;
}

bool CExposure::RebuildPreviewFromFullSize()
{
    if (!m_pBuffer || !m_pBufferPrev || m_iWidth < 1 || m_iHeight < 1 || m_iWidthPrev < 1 || m_iHeightPrev < 1)
        return false;
    const float W = static_cast<float>(m_iWidth), H = static_cast<float>(m_iHeight);
    const float pw = static_cast<float>(m_iWidthPrev), ph = static_cast<float>(m_iHeightPrev);
    MP_UI_zoomPreviewPicture(m_pBuffer, m_pBufferPrev, pw, ph, pw, W, H, 0.0f, 0.0f, W, H);
    if (m_pMWeight && m_pMWeightPrev)
        ZoomWeightmapAverage(m_pMWeight, m_iWidth, m_iHeight, m_pMWeightPrev, m_iWidthPrev, m_iHeightPrev);
    return true;
}
