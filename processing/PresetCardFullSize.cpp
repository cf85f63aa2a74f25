// The full-size card of a look drawn from finer detail than a card's pixel
// (see the header).

#include "processing/PresetCardFullSize.h"

#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_memory.h"
#include "core/runtime/MP_settings.h"
#include "images/ProtectMasks.h"
#include "platform/Machine.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

// A slice of the copy of the photograph: a few milliseconds of the
// interface thread between its events.
constexpr std::size_t kSliceBytes = std::size_t(4) << 20;

std::size_t PictureBytes(QSize size) { return std::size_t(size.width()) * std::size_t(size.height()) * 6u; }

// The series as the run sees it: the protect masks are built on the run's
// own picture (they read nothing else of the series); the run never reads
// the program's series.
class CProtectMasksOnly : public IPostProcessingSeries
{
public:
    explicit CProtectMasksOnly(QSize full) : m_Full(full) {}
    int GetWidth() const override { return m_Full.width(); }
    int GetHeight() const override { return m_Full.height(); }
    int GetPreviewWidth() const override { return 0; }
    int GetPreviewHeight() const override { return 0; }
    unsigned short *GetBuffer() const override { return nullptr; }
    unsigned short *GetPreviewBuffer() const override { return nullptr; }
    void ProcessProtectMasks(unsigned short *image, QSize size, unsigned fullWidth, unsigned fullHeight, int showMask,
                             int maskIndex, float smoothing) override
    {
        ::ProcessProtectMasks(image, size, fullWidth, fullHeight, showMask, maskIndex, smoothing);
    }

private:
    QSize m_Full;
};

} // namespace

namespace presetthumbs {

bool RenderFullSizeCard(CPostProcessing &preset, const SPostProcessingSettings &settings, unsigned short *picture,
                        QSize full, unsigned short *small, QSize card)
{
    if (!picture || !small || full.isEmpty() || card.isEmpty())
        return false;
    CProtectMasksOnly series(full);
    if (!preset.ProcessDetachedInto(picture, unsigned(full.width()), unsigned(full.height()), settings, &series))
        return false;
    // Made small by area: every pixel of the full size counts by the part of
    // it under the card's pixel, as the saved result is made small.
    return MP_MT_zoomWholePicture(picture, small, card.width(), card.height(), full.width(), full.height()) == 0;
}

} // namespace presetthumbs

CPresetCardFullSize::CPresetCardFullSize(QObject *parent) : QObject(parent)
{
    m_CopyTimer.setInterval(0);
    connect(&m_CopyTimer, &QTimer::timeout, this, &CPresetCardFullSize::copySlice);
}

CPresetCardFullSize::~CPresetCardFullSize() { Release(); }

bool CPresetCardFullSize::Start(const CPostProcessing &preset, const SPostProcessingSettings &settings,
                                SourceFunction source, QSize full, QSize card, const void *owner)
{
    Stop();
    if (card.isEmpty() || full.width() < card.width() || full.height() < card.height() || full == card || !source)
        return false;
    const unsigned short *picture = source();
    if (!picture)
        return false;
    // The run's picture, and the unprocessed copy a run of looks that blend
    // with their input takes beside it: a run that would take the memory
    // the program and the user's other work need is not started.
    const std::size_t bytes = PictureBytes(full);
    const std::size_t fresh = bytes == m_uiFullBytes ? 0 : bytes;
    const platform::MemoryFigures memory = platform::memoryFigures();
    if (memory.ok && memory.availableBytes < fresh + bytes + bytes / 2)
        return false;
    if (fresh) {
        std::free(m_pFullBuffer);
        m_pFullBuffer = static_cast<unsigned short *>(MP_AllocImageMemory(bytes));
        m_uiFullBytes = m_pFullBuffer ? bytes : 0;
        if (!m_pFullBuffer)
            return false;
    }
    m_Small.resize(std::size_t(card.width()) * std::size_t(card.height()) * 3u);
    m_pPreset = std::make_unique<CPostProcessing>(preset);
    m_pPreset->SetAccordingExposureSeries(nullptr);
    m_Settings = settings;
    m_Source = std::move(source);
    m_Full = full;
    m_Card = card;
    m_pOwner = owner;
    m_pSourceAtStart = picture;
    m_uiCopiedRows = 0;
    ++m_uiGeneration;
    m_CopyTimer.start();
    return true;
}

void CPresetCardFullSize::copySlice()
{
    // The photograph is read on this thread, where it is changed: one that
    // went away or moved ends the run before it began.
    const unsigned short *picture = m_Source ? m_Source() : nullptr;
    if (!picture || picture != m_pSourceAtStart || !m_pFullBuffer) {
        m_CopyTimer.stop();
        m_pOwner = nullptr;
        return;
    }
    const std::size_t row = std::size_t(m_Full.width()) * 3u;
    const std::size_t rows = std::max<std::size_t>(1, kSliceBytes / (row * sizeof(unsigned short)));
    const std::size_t height = std::size_t(m_Full.height());
    const std::size_t n = std::min(rows, height - m_uiCopiedRows);
    std::memcpy(m_pFullBuffer + m_uiCopiedRows * row, picture + m_uiCopiedRows * row, n * row * sizeof(unsigned short));
    m_uiCopiedRows += n;
    if (m_uiCopiedRows < height)
        return;
    m_CopyTimer.stop();
    join();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bCancel = false;
        m_bHolding = false;
    }
    const std::uint64_t generation = m_uiGeneration;
    m_Thread = std::thread([this, generation] { work(generation); });
}

void CPresetCardFullSize::work(std::uint64_t generation)
{
    // The core is taken only when nobody else holds it (a card's render on
    // the interface thread, a background preview, a load): the run waits,
    // and a stop ends the wait.
    std::unique_lock<std::recursive_mutex> core(MP_CoreMutex(), std::defer_lock);
    while (!core.try_lock()) {
        std::unique_lock<std::mutex> lock(m_Mutex);
        if (m_bCancel)
            break;
        m_Wake.wait_for(lock, std::chrono::milliseconds(5));
    }
    bool whole = false;
    if (core.owns_lock()) {
        bool run = false;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            run = !m_bCancel;
            m_bHolding = run;
        }
        if (run) {
            whole = presetthumbs::RenderFullSizeCard(*m_pPreset, m_Settings, m_pFullBuffer, m_Full, m_Small.data(),
                                                     m_Card);
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_bHolding = false;
            // A cancelled run ends with the request cleared, as every run
            // does, before the core goes to the next one.
            if (MP_UI_GetIsCalculatingCancelRequest() != 0) {
                whole = false;
                MP_UI_SetIsCalculatingCancelRequest(0);
            }
        }
        core.unlock();
    }
    QMetaObject::invokeMethod(this, [this, generation, whole] { ended(generation, whole); }, Qt::QueuedConnection);
}

void CPresetCardFullSize::ended(std::uint64_t generation, bool whole)
{
    if (generation != m_uiGeneration)
        return;
    join();
    if (!whole) {
        m_pOwner = nullptr;
        return;
    }
    m_bResult = true;
    emit finished();
}

void CPresetCardFullSize::Stop()
{
    // Every queued end of an earlier run is stale from here on.
    ++m_uiGeneration;
    m_CopyTimer.stop();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bCancel = true;
        if (m_bHolding)
            MP_UI_SetIsCalculatingCancelRequest(1);
    }
    m_Wake.notify_all();
    join();
    m_bResult = false;
    m_pOwner = nullptr;
}

void CPresetCardFullSize::Release()
{
    Stop();
    std::free(m_pFullBuffer);
    m_pFullBuffer = nullptr;
    m_uiFullBytes = 0;
    std::vector<unsigned short>().swap(m_Small);
    m_pPreset.reset();
}

void CPresetCardFullSize::DropResult()
{
    m_bResult = false;
    m_pOwner = nullptr;
}

bool CPresetCardFullSize::IsBusy() const { return m_CopyTimer.isActive() || m_Thread.joinable(); }

void CPresetCardFullSize::join()
{
    if (m_Thread.joinable())
        m_Thread.join();
}
