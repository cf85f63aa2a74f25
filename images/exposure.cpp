// The exposure image model: buffer life cycle and the small accessors.

#include "images/exposure.h"
#include "core/runtime/MP_memory.h"

#include <QCoreApplication>

#include <cstdlib>
#include <cstring>

#include "core/runtime/MP_settings.h"
#include "core/pixels/MP_zoom.h"
#include "gui/base/HDRProgressThread.h"
#include "images/ImageServices.h"

std::uint32_t IExposure::m_uiInstances = 0;
std::uint32_t *IExposure::sm_pbRGBA = nullptr;
std::size_t IExposure::sm_uiRGBASize = 0;
std::uint8_t IExposure::sm_pbBackgroundColor[3] = {46, 46, 46};

namespace {

std::size_t PixelCount(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// malloc of a pixel count times a sample size; null for an empty size, so a
// picture without pixels never gets a buffer.
std::uint16_t *AllocSamples(int width, int height, std::size_t samplesPerPixel)
{
    const std::size_t n = PixelCount(width, height);
    if (n == 0)
        return nullptr;
    return static_cast<std::uint16_t *>(MP_AllocImageMemory(n * samplesPerPixel * sizeof(std::uint16_t)));
}

void FreeSamples(std::uint16_t *&buffer)
{
    std::free(buffer);
    buffer = nullptr;
}

// Clears a one-sample-per-pixel plane, when there is one.
void ZeroSamples(std::uint16_t *plane, int width, int height)
{
    if (plane)
        std::memset(plane, 0, PixelCount(width, height) * sizeof(std::uint16_t));
}

// Allocates the additive weight plane of one resolution, and the manual weight
// plane when it is not held yet (the manual weights survive a rebuild). A new
// manual plane comes zeroed from the allocator, which hands out untouched
// zero pages: nothing is written until the user paints. `fresh` tells whether
// it was made here. False when either allocation fails.
bool AllocWeights(int width, int height, std::uint16_t *&aWeight, std::uint16_t *&mWeight, bool &fresh)
{
    fresh = false;
    aWeight = AllocSamples(width, height, 1);
    if (!aWeight)
        return false;
    if (!mWeight) {
        const std::size_t n = PixelCount(width, height);
        mWeight = n ? static_cast<std::uint16_t *>(std::calloc(n, sizeof(std::uint16_t))) : nullptr;
        if (!mWeight)
            return false;
        fresh = true;
    }
    return true;
}

} // namespace

// ---- IExposure --------------------------------------------------------------

IExposure::IExposure() { ++m_uiInstances; }

IExposure::~IExposure()
{
    --m_uiInstances;
    FreeSamples(m_pBuffer);
    FreeSamples(m_pBufferPrev);
    if (m_uiInstances == 0) {
        std::free(sm_pbRGBA);
        sm_pbRGBA = nullptr;
        sm_uiRGBASize = 0;
        CExposure::ReleaseGeometryTemp();
    }
}

bool IExposure::CreateBuffer()
{
    // Buffers still held are released first, so a second call never leaks.
    FreeSamples(m_pBuffer);
    FreeSamples(m_pBufferPrev);
    m_pBuffer = AllocSamples(m_iWidth, m_iHeight, 3);
    if (!m_pBuffer) {
        SendOutOfMemMessage();
        return false;
    }
    m_pBufferPrev = AllocSamples(m_iWidthPrev, m_iHeightPrev, 3);
    if (!m_pBufferPrev) {
        SendOutOfMemMessage();
        return false;
    }
    // The display buffer grows to the largest picture that needs it, so a
    // render of a larger picture loaded later never writes past its end.
    if (!DisplayBuffer(PixelCount(m_iWidth, m_iHeight) * 4)) {
        SendOutOfMemMessage();
        return false;
    }
    ClearBuffer();
    return true;
}

std::uint32_t *IExposure::DisplayBuffer(std::size_t bytes)
{
    if (bytes == 0)
        return sm_pbRGBA;
    if (sm_pbRGBA && sm_uiRGBASize >= bytes)
        return sm_pbRGBA;
    std::free(sm_pbRGBA);
    sm_pbRGBA = static_cast<std::uint32_t *>(MP_AllocImageMemory(bytes));
    sm_uiRGBASize = sm_pbRGBA ? bytes : 0;
    return sm_pbRGBA;
}

void IExposure::SendOutOfMemMessage()
{
    HDRProgressThread::AddMessage(
        0, QCoreApplication::translate("IExposure", "Es steht nicht genügend Arbeitsspeicher zur Verfügung."), 2);
}

bool IExposure::GetScaledSize(int &width, int &height, unsigned int sourceWidth, unsigned int sourceHeight)
{
    const long long sw = sourceWidth;
    const long long sh = sourceHeight;
    if (width <= 0) {
        const bool result = height > 0;
        width = static_cast<int>(sw);
        height = static_cast<int>(sh);
        return result;
    }
    if (width > sw || height <= 0 || height > sh || sw == 0 || sh == 0) {
        width = static_cast<int>(sw);
        height = static_cast<int>(sh);
        return true;
    }
    const float boxRatio = static_cast<float>(width) / static_cast<float>(height);
    const float sourceRatio = static_cast<float>(sw) / static_cast<float>(sh);
    if (boxRatio >= sourceRatio)
        width = static_cast<int>(static_cast<float>(sw) * (static_cast<float>(height) / static_cast<float>(sh)));
    else
        height = static_cast<int>(static_cast<float>(sh) * (static_cast<float>(width) / static_cast<float>(sw)));
    return true;
}

bool IExposure::GetScaledSize(int &width, int &height) const
{
    return GetScaledSize(width, height, static_cast<unsigned>(std::max(0, ModeWidth())),
                         static_cast<unsigned>(std::max(0, ModeHeight())));
}

std::uint16_t *IExposure::ModeBuffer() const
{
    return ImageServices::IsPreviewMode() ? m_pBufferPrev : m_pBuffer;
}

int IExposure::ModeWidth() const { return ImageServices::IsPreviewMode() ? m_iWidthPrev : m_iWidth; }
int IExposure::ModeHeight() const { return ImageServices::IsPreviewMode() ? m_iHeightPrev : m_iHeight; }

// ---- CExposure ----------------------------------------------------------------

CExposure::~CExposure()
{
    FreeSamples(m_pAWeight);
    FreeSamples(m_pMWeight);
    FreeSamples(m_pAWeightPrev);
    FreeSamples(m_pMWeightPrev);
}

bool CExposure::CreateBuffer()
{
    FreeSamples(m_pAWeight);
    FreeSamples(m_pAWeightPrev);
    bool freshFull = false, freshPreview = false;
    if (!AllocWeights(m_iWidth, m_iHeight, m_pAWeight, m_pMWeight, freshFull) ||
        !AllocWeights(m_iWidthPrev, m_iHeightPrev, m_pAWeightPrev, m_pMWeightPrev, freshPreview)) {
        SendOutOfMemMessage();
        return false;
    }
    // Both manual planes are new and zero already: the first clear is done.
    if (freshFull && freshPreview)
        m_bMWeightCleared = true;
    return IExposure::CreateBuffer();
}

void CExposure::ClearBuffer()
{
    if (!m_bMWeightCleared) {
        ZeroSamples(m_pMWeight, m_iWidth, m_iHeight);
        ZeroSamples(m_pMWeightPrev, m_iWidthPrev, m_iHeightPrev);
    }
    m_bMWeightCleared = true;
}

void CExposure::FreeConvertedBuffers()
{
    FreeSamples(m_pBuffer);
    FreeSamples(m_pBufferPrev);
    FreeSamples(m_pAWeight);
    FreeSamples(m_pAWeightPrev);
}

void CExposure::SetFilePath(const QString &path)
{
    m_sFilePath = path;
    m_sFileName = ExtractFileName(path);
}

QString CExposure::ExtractFileName(const QString &path)
{
    const QString a = path.section(QLatin1Char('\\'), -1, -1);
    const QString b = path.section(QLatin1Char('/'), -1, -1);
    return a.length() < b.length() ? a : b;
}

bool CExposure::RecalcPreview()
{
    float w = 0.0f, h = 0.0f;
    MP_UI_calcPreviewResolution(&w, &h, nullptr, static_cast<float>(m_iWidth), static_cast<float>(m_iHeight),
                                MP_UI_GetPreviewSize());
    m_iWidthPrev = static_cast<int>(w);
    m_iHeightPrev = static_cast<int>(h);
    FreeSamples(m_pBufferPrev);
    FreeSamples(m_pAWeightPrev);
    FreeSamples(m_pMWeightPrev);
    m_pBufferPrev = AllocSamples(m_iWidthPrev, m_iHeightPrev, 3);
    m_pAWeightPrev = AllocSamples(m_iWidthPrev, m_iHeightPrev, 1);
    m_pMWeightPrev = AllocSamples(m_iWidthPrev, m_iHeightPrev, 1);
    if (!m_pBufferPrev || !m_pAWeightPrev || !m_pMWeightPrev) {
        // No half-sized state: without all three buffers the preview is empty.
        FreeSamples(m_pBufferPrev);
        FreeSamples(m_pAWeightPrev);
        FreeSamples(m_pMWeightPrev);
        m_iWidthPrev = 0;
        m_iHeightPrev = 0;
        SendOutOfMemMessage();
        return false;
    }
    std::memset(m_pMWeightPrev, 0, PixelCount(m_iWidthPrev, m_iHeightPrev) * 2);
    return true;
}

// ---- CExposureBatch -------------------------------------------------------------

bool CExposureBatch::CreateBuffer()
{
    FreeSamples(m_pAWeight);
    FreeSamples(m_pAWeightPrev);
    bool fresh = false;
    const bool ok = ImageServices::IsPreviewMode()
                        ? AllocWeights(m_iWidthPrev, m_iHeightPrev, m_pAWeightPrev, m_pMWeightPrev, fresh)
                        : AllocWeights(m_iWidth, m_iHeight, m_pAWeight, m_pMWeight, fresh);
    if (!ok) {
        SendOutOfMemMessage();
        return false;
    }
    return IExposure::CreateBuffer();
}

void CExposureBatch::ClearBuffer()
{
    if (ImageServices::IsPreviewMode()) {
        ZeroSamples(m_pAWeightPrev, m_iWidthPrev, m_iHeightPrev);
        ZeroSamples(m_pMWeightPrev, m_iWidthPrev, m_iHeightPrev);
    } else {
        ZeroSamples(m_pAWeight, m_iWidth, m_iHeight);
        ZeroSamples(m_pMWeight, m_iWidth, m_iHeight);
    }
}
