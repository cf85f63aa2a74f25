// Geometric transforms of an exposure: flip, mirror, quarter turns and crop.
// The picture and the painted (manual) weight maps follow; the automatic
// maps are computed anew before they are used again.

#include "images/exposure.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "core/runtime/MP_settings.h"
#include "core/pixels/MP_zoom.h"
#include "core/pixels/MP_zoomweight.h"

namespace {

// Exchanges the rows from both ends, in place.
void FlipInPlace(std::uint16_t *buffer, int w, int h, int channels)
{
    // The row length counts 16-bit samples, not bytes, hence the `* 2` in each memcpy; one spare
    // row is all the extra memory a flip needs.
    const std::size_t row = static_cast<std::size_t>(w) * channels;
    std::vector<std::uint16_t> line(row);
    // Stopping at h / 2 leaves the middle row of an odd height alone: with h = 5, rows 0 and 4
    // then 1 and 3 change places, and row 2 stays. Running to h would swap every pair back.
    for (int y = 0; y < h / 2; ++y) {
        std::uint16_t *a = buffer + static_cast<std::size_t>(y) * row;
        std::uint16_t *b = buffer + static_cast<std::size_t>(h - 1 - y) * row;
        std::memcpy(line.data(), a, row * 2);
        std::memcpy(a, b, row * 2);
        std::memcpy(b, line.data(), row * 2);
    }
}

// Exchanges the pixels from both ends of every row, in place.
template <int C>
void MirrorInPlace(std::uint16_t *buffer, int w, int h)
{
    for (int y = 0; y < h; ++y) {
        std::uint16_t *row = buffer + static_cast<std::size_t>(y) * w * C;
        // The two ends meet in the middle, so an odd width keeps its centre pixel: with w = 5,
        // pixels 0/4 and 1/3 are exchanged.
        for (int x = 0, r = w - 1; x < r; ++x, --r)
            for (int c = 0; c < C; ++c)
                std::swap(row[x * C + c], row[r * C + c]);
    }
}

// A quarter turn of a w x h buffer into `temp` (h x w), then back into the
// buffer. Tiles keep both the rows read and the rows written in the cache.
template <int C>
void TurnThroughTemp(std::uint16_t *buffer, int w, int h, std::uint16_t *temp, bool right)
{
    constexpr int kTile = 64;
    const std::size_t nw = static_cast<std::size_t>(h); // new row length
    for (int y0 = 0; y0 < h; y0 += kTile) {
        const int y1 = std::min(h, y0 + kTile);
        for (int x0 = 0; x0 < w; x0 += kTile) {
            const int x1 = std::min(w, x0 + kTile);
            for (int y = y0; y < y1; ++y) {
                const std::uint16_t *s = buffer + (static_cast<std::size_t>(y) * w + x0) * C;
                for (int x = x0; x < x1; ++x, s += C) {
                    // right: (x, y) -> (h - 1 - y, x); left: (x, y) -> (y, w - 1 - x)
                    const std::size_t nx = right ? static_cast<std::size_t>(h - 1 - y) : static_cast<std::size_t>(y);
                    // For a 3 x 2 picture, pixel (0, 0) goes to (1, 0) on a right turn, index 0 *
                    // 2 + 1 = 1, and to (0, 2) on a left turn, index 2 * 2 + 0 = 4.
                    const std::size_t ny = right ? static_cast<std::size_t>(x) : static_cast<std::size_t>(w - 1 - x);
                    std::uint16_t *d = temp + (ny * nw + nx) * C;
                    for (int c = 0; c < C; ++c)
                        d[c] = s[c];
                }
            }
        }
    }
    // The sample count is the same in both orientations, so the result fits the old allocation.
    // The buffer now has rows of h pixels, while the caller's width and height are still the old
    // ones.
    std::memcpy(buffer, temp, static_cast<std::size_t>(w) * h * C * sizeof(std::uint16_t));
}

// Shrinks the painted (signed) weight map onto the preview's size by the
// core's box mean over the whole picture.
void ShrinkManualWeightmap(const std::uint16_t *src, int sw, int sh, std::uint16_t *dst, int dw, int dh)
{
    // Manual weights are held through unsigned pointers but contain signed values; without the
    // casts a negative weight would be read as a large positive one.
    MP_UI_zoomPreviewWeightmapInterpolateLowQuantize(reinterpret_cast<const std::int16_t *>(src),
                                                     reinterpret_cast<std::int16_t *>(dst), float(dw), float(dh), dw,
                                                     sw, sh, 0.0f, 0.0f, float(sw), float(sh));
}

enum class EOp { Flip, Mirror, Right, Left };

// The temporary of a quarter turn is as large as the picture. Fresh memory
// costs a page fault per page on first touch, more than the turn itself, so
// one temporary is kept and reused; a turn that finds it taken (exposures
// turned side by side) uses memory of its own.
std::mutex s_TempMutex;
// These three are read and written only under s_TempMutex. The size is a capacity in 16-bit
// samples and grows to the largest turn so far, until ReleaseGeometryTemp drops it.
std::uint16_t *s_pTemp = nullptr;
std::size_t s_uiTempSamples = 0;
bool s_bTempInUse = false;

// Holds the memory for one turn: the kept temporary if it is free and can be made large enough,
// otherwise a private block. The destructor hands back or frees whichever it was. get() is null
// when both allocations failed.
class CTempLease
{
public:
    explicit CTempLease(std::size_t samples)
    {
        {
            std::lock_guard<std::mutex> lock(s_TempMutex);
            if (!s_bTempInUse) {
                // The old contents are of no use, so the block is freed before the larger one is
                // allocated instead of being reallocated with a copy. If malloc fails, pointer and
                // size become null and 0 together, and the private allocation below is tried.
                if (s_uiTempSamples < samples) {
                    std::free(s_pTemp);
                    s_pTemp = static_cast<std::uint16_t *>(std::malloc(samples * sizeof(std::uint16_t)));
                    s_uiTempSamples = s_pTemp ? samples : 0;
                }
                if (s_pTemp) {
                    // The flag, not the mutex, reserves the block during the turn, so other
                    // threads wait only for this short bookkeeping.
                    s_bTempInUse = true;
                    m_bPooled = true;
                    m_pTemp = s_pTemp;
                    return;
                }
            }
        }
        m_pTemp = static_cast<std::uint16_t *>(std::malloc(samples * sizeof(std::uint16_t)));
    }
    ~CTempLease()
    {
        if (m_bPooled) {
            std::lock_guard<std::mutex> lock(s_TempMutex);
            s_bTempInUse = false;
        } else {
            std::free(m_pTemp);
        }
    }
    // A copy would release the same memory twice.
    CTempLease(const CTempLease &) = delete;
    CTempLease &operator=(const CTempLease &) = delete;
    std::uint16_t *get() const { return m_pTemp; }

private:
    std::uint16_t *m_pTemp = nullptr;
    bool m_bPooled = false;
};

} // namespace

static void ApplyGeometry(CExposure &e, EOp op)
{
    if (e.m_iWidth <= 0 || e.m_iHeight <= 0)
        return;
    const bool turn = op == EOp::Right || op == EOp::Left;
    std::unique_ptr<CTempLease> lease;
    std::uint16_t *temp = nullptr;
    if (turn) {
        // One lease serves all the buffers turned below, so it is sized for the larger of picture
        // and preview at three samples per pixel: 6000 x 4000 needs 72,000,000 samples. The
        // one-channel weight maps use a third of it.
        const std::size_t prev = e.m_iWidthPrev > 0 && e.m_iHeightPrev > 0
                                     ? static_cast<std::size_t>(e.m_iWidthPrev) * e.m_iHeightPrev
                                     : 0;
        const std::size_t full = std::max(static_cast<std::size_t>(e.m_iWidth) * e.m_iHeight, prev) * 3;
        // Taken before any buffer is touched, so a failed allocation cannot leave the picture
        // turned and its weight map not. Flips and mirrors work in place and take no lease.
        lease = std::make_unique<CTempLease>(full);
        temp = lease->get();
        if (!temp)
            return; // nothing changed
    }
    auto apply = [&](std::uint16_t *buffer, int w, int h, int channels) {
        if (!buffer || w <= 0 || h <= 0)
            return;
        switch (op) {
        case EOp::Flip:
            FlipInPlace(buffer, w, h, channels);
            break;
        case EOp::Mirror:
            channels == 3 ? MirrorInPlace<3>(buffer, w, h) : MirrorInPlace<1>(buffer, w, h);
            break;
        case EOp::Right:
        case EOp::Left:
            channels == 3 ? TurnThroughTemp<3>(buffer, w, h, temp, op == EOp::Right)
                          : TurnThroughTemp<1>(buffer, w, h, temp, op == EOp::Right);
            break;
        }
    };
    apply(e.m_pBuffer, e.m_iWidth, e.m_iHeight, 3);
    apply(e.m_pMWeight, e.m_iWidth, e.m_iHeight, 1);
    apply(e.m_pBufferPrev, e.m_iWidthPrev, e.m_iHeightPrev, 3);
    apply(e.m_pMWeightPrev, e.m_iWidthPrev, e.m_iHeightPrev, 1);
    // Only after all four buffers are done, since each call needs the old row length. The preview
    // sizes are swapped too, even if a preview buffer is null.
    if (turn) {
        std::swap(e.m_iWidth, e.m_iHeight);
        std::swap(e.m_iWidthPrev, e.m_iHeightPrev);
    }
}

void CExposure::ReleaseGeometryTemp()
{
    std::lock_guard<std::mutex> lock(s_TempMutex);
    // A running turn is still using the block, so it is kept; a later call can release it.
    if (s_bTempInUse)
        return;
    std::free(s_pTemp);
    s_pTemp = nullptr;
    s_uiTempSamples = 0;
}

void CExposure::Flip() { ApplyGeometry(*this, EOp::Flip); }
void CExposure::Mirror() { ApplyGeometry(*this, EOp::Mirror); }
void CExposure::RotateRight() { ApplyGeometry(*this, EOp::Right); }
void CExposure::RotateLeft() { ApplyGeometry(*this, EOp::Left); }

// Crops to the half-open rectangle [left, right) x [top, bottom) in full-size pixels. An empty or
// outlying rectangle is refused before anything changes. The full-size buffers keep their
// allocation and are only packed to shorter rows.
bool CExposure::Resize(int left, int top, int right, int bottom, bool updatePreview)
{
    if (left < 0 || top < 0 || right > m_iWidth || bottom > m_iHeight || right <= left || bottom <= top || !m_pBuffer)
        return false;
    const int nw = right - left;
    const int nh = bottom - top;
    // Rows must go from top to bottom: each target ends at or before the source of the next row,
    // so no unread row is overwritten. Within a row source and target can overlap, hence memmove.
    // Cropping a 10-wide picture to columns 2 to 7 moves row 0 from pixels 2..7 to 0..5.
    for (int y = 0; y < nh; ++y) {
        std::memmove(m_pBuffer + static_cast<std::size_t>(y) * nw * 3,
                     m_pBuffer + (static_cast<std::size_t>(top + y) * m_iWidth + left) * 3,
                     static_cast<std::size_t>(nw) * 6);
        if (m_pMWeight)
            std::memmove(m_pMWeight + static_cast<std::size_t>(y) * nw,
                         m_pMWeight + static_cast<std::size_t>(top + y) * m_iWidth + left,
                         static_cast<std::size_t>(nw) * 2);
    }
    // Taken before the preview sizes are overwritten below, to tell whether the existing preview
    // buffers are large enough.
    const std::size_t oldPreviewPixels =
        m_iWidthPrev > 0 && m_iHeightPrev > 0 ? static_cast<std::size_t>(m_iWidthPrev) * m_iHeightPrev : 0;
    m_iWidth = nw;
    m_iHeight = nh;
    float pw = 0.0f, ph = 0.0f;
    MP_UI_calcPreviewResolution(&pw, &ph, nullptr, static_cast<float>(nw), static_cast<float>(nh), MP_UI_GetPreviewSize());
    m_iWidthPrev = static_cast<int>(pw);
    m_iHeightPrev = static_cast<int>(ph);
    const std::size_t newPreviewPixels = static_cast<std::size_t>(m_iWidthPrev) * m_iHeightPrev;
    // The three preview buffers are replaced together or reused together, so one size is valid for
    // all of them.
    if (newPreviewPixels > oldPreviewPixels || !m_pBufferPrev || !m_pAWeightPrev || !m_pMWeightPrev) {
        std::free(m_pBufferPrev);
        std::free(m_pAWeightPrev);
        std::free(m_pMWeightPrev);
        m_pBufferPrev = static_cast<std::uint16_t *>(std::malloc(newPreviewPixels * 6));
        m_pAWeightPrev = static_cast<std::uint16_t *>(std::malloc(newPreviewPixels * 2));
        m_pMWeightPrev = static_cast<std::uint16_t *>(std::malloc(newPreviewPixels * 2));
        // All or nothing: whichever blocks were obtained are freed, and the sizes become 0 so that
        // ApplyGeometry and RebuildPreviewFromFullSize skip the preview.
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
    // The map holds either uninitialised memory or weights of the uncropped picture. It stays zero
    // when there is no full-size manual map or no preview update was asked for.
    std::memset(m_pMWeightPrev, 0, newPreviewPixels * 2);
    if (updatePreview) {
        MP_UI_zoomWholePicture(m_pBuffer, m_pBufferPrev, m_iWidthPrev, m_iHeightPrev, nw, nh);
        if (m_pMWeight)
            ShrinkManualWeightmap(m_pMWeight, nw, nh, m_pMWeightPrev, m_iWidthPrev, m_iHeightPrev);
    }
    return true;
}

// Refills the existing preview buffers at their present size and allocates nothing, so the preview
// sizes must already suit the picture. It can follow a Resize called without the preview update.
bool CExposure::RebuildPreviewFromFullSize()
{
    if (!m_pBuffer || !m_pBufferPrev || m_iWidth < 1 || m_iHeight < 1 || m_iWidthPrev < 1 || m_iHeightPrev < 1)
        return false;
    MP_UI_zoomWholePicture(m_pBuffer, m_pBufferPrev, m_iWidthPrev, m_iHeightPrev, m_iWidth, m_iHeight);
    if (m_pMWeight && m_pMWeightPrev)
        ShrinkManualWeightmap(m_pMWeight, m_iWidth, m_iHeight, m_pMWeightPrev, m_iWidthPrev, m_iHeightPrev);
    return true;
}
