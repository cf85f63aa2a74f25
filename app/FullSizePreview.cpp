// The preview's full-size run in the background (see the header).

#include "app/FullSizePreview.h"

#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_memory.h"
#include "core/runtime/MP_settings.h"
#include "images/ProtectMasks.h"
#include "platform/Machine.h"
#include "processing/HDRPresetsDockWidget.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

// A slice of the copy of the full-size picture: a few milliseconds of the
// interface thread between its events.
constexpr std::size_t kSliceBytes = std::size_t(4) << 20;

// A run that gave the core way to another thread starts again at most this
// often for one change; a thread that keeps asking for the core wins.
constexpr int kMostRestarts = 4;

// The run that holds the core and yields it, for the core lock's yield
// function; guarded by the mutex.
std::mutex &YieldMutex()
{
    static std::mutex m;
    return m;
}
CFullSizePreview *g_pYielding = nullptr;

int g_iRestarts = 0;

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

std::size_t PictureBytes(QSize size) { return std::size_t(size.width()) * std::size_t(size.height()) * 6u; }

} // namespace

CFullSizePreview::CFullSizePreview(ShowFunction show, QObject *parent)
    : QObject(parent), m_Show(std::move(show))
{
    m_CopyTimer.setInterval(0);
    connect(&m_CopyTimer, &QTimer::timeout, this, &CFullSizePreview::copySlice);
}

CFullSizePreview::~CFullSizePreview() { Release(); }

bool CFullSizePreview::Start(const CPostProcessing &preset, const SPostProcessingSettings &settings,
                             SourceFunction source, QSize full, QSize preview)
{
    Stop();
    g_iRestarts = 0;
    const bool smaller = preview.width() > 0 && preview.height() > 0 && preview.width() <= full.width() &&
                         preview.height() <= full.height() && preview != full;
    if (!smaller || !source)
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
    m_Small.resize(std::size_t(preview.width()) * std::size_t(preview.height()) * 3u);
    m_pPreset = std::make_unique<CPostProcessing>(preset);
    m_pPreset->SetAccordingExposureSeries(nullptr);
    m_Settings = settings;
    m_Source = std::move(source);
    m_Full = full;
    m_Preview = preview;
    m_pSourceAtStart = picture;
    m_uiCopiedRows = 0;
    ++m_uiGeneration;
    m_CopyTimer.start();
    return true;
}

void CFullSizePreview::copySlice()
{
    // The picture is read on this thread, where it is changed: a source
    // that went away or moved (another photograph, a new series) ends the
    // run before it began.
    const unsigned short *picture = m_Source ? m_Source() : nullptr;
    if (!picture || picture != m_pSourceAtStart || !m_pFullBuffer) {
        m_CopyTimer.stop();
        return;
    }
    const std::size_t row = std::size_t(m_Full.width()) * 3u;
    const std::size_t rows = std::max<std::size_t>(1, kSliceBytes / (row * sizeof(unsigned short)));
    const std::size_t height = std::size_t(m_Full.height());
    const std::size_t n = std::min(rows, height - m_uiCopiedRows);
    std::memcpy(m_pFullBuffer + m_uiCopiedRows * row, picture + m_uiCopiedRows * row,
                n * row * sizeof(unsigned short));
    m_uiCopiedRows += n;
    if (m_uiCopiedRows < height)
        return;
    m_CopyTimer.stop();
    startWorker();
}

void CFullSizePreview::startWorker()
{
    join();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bCancel = false;
        m_bHolding = false;
        m_bYielded = false;
    }
    const std::uint64_t generation = m_uiGeneration.load();
    m_Thread = std::thread([this, generation] { work(generation); });
}

void CFullSizePreview::work(std::uint64_t generation)
{
    // The core is taken only when nobody else holds it (a batch, a card's
    // render): the run waits, and a stop ends the wait.
    std::unique_lock<std::recursive_mutex> core(MP_CoreMutex(), std::defer_lock);
    while (!core.try_lock()) {
        std::unique_lock<std::mutex> lock(m_Mutex);
        if (m_bCancel)
            break;
        m_Wake.wait_for(lock, std::chrono::milliseconds(5));
    }
    bool whole = false, yielded = false;
    if (core.owns_lock()) {
        bool run = false;
        {
            std::lock_guard<std::mutex> yieldLock(YieldMutex());
            std::lock_guard<std::mutex> lock(m_Mutex);
            run = !m_bCancel;
            if (run) {
                m_bHolding = true;
                g_pYielding = this;
                MP_CoreYield().store(&CFullSizePreview::yieldCore);
            }
        }
        if (run) {
            CProtectMasksOnly series(m_Full);
            whole = m_pPreset->ProcessDetachedInto(m_pFullBuffer, unsigned(m_Full.width()),
                                                   unsigned(m_Full.height()), m_Settings, &series);
            // Made small by area, as the preview's picture is made from the
            // full size.
            if (whole)
                whole = MP_MT_zoomAreaAverage(m_pFullBuffer, m_Small.data(), m_Preview.width(), m_Preview.height(),
                                              m_Full.width(), m_Full.height()) == 0;
            std::lock_guard<std::mutex> yieldLock(YieldMutex());
            std::lock_guard<std::mutex> lock(m_Mutex);
            MP_CoreYield().store(nullptr);
            g_pYielding = nullptr;
            m_bHolding = false;
            yielded = m_bYielded;
            // A cancelled run ends with the request cleared, as every
            // full-size run does, before the core goes to the next one.
            if (MP_UI_GetIsCalculatingCancelRequest() != 0) {
                whole = false;
                MP_UI_SetIsCalculatingCancelRequest(0);
            }
        }
        core.unlock();
    }
    QMetaObject::invokeMethod(
        this, [this, generation, whole, yielded] { finished(generation, whole, yielded); }, Qt::QueuedConnection);
}

void CFullSizePreview::yieldCore()
{
    std::lock_guard<std::mutex> yieldLock(YieldMutex());
    CFullSizePreview *run = g_pYielding;
    if (!run)
        return;
    std::lock_guard<std::mutex> lock(run->m_Mutex);
    if (!run->m_bHolding || run->m_bCancel)
        return;
    run->m_bYielded = true;
    run->m_bCancel = true;
    MP_UI_SetIsCalculatingCancelRequest(1);
}

void CFullSizePreview::finished(std::uint64_t generation, bool whole, bool yielded)
{
    join();
    if (generation != m_uiGeneration.load())
        return;
    // The cards that found the core taken render on, unless a calculation
    // of the main window holds them.
    const auto renderCards = [] {
        if (g_pHDRPresetsDockWidget && HDRPresetTimerStopHelper::m_uiRefCnt == 0 &&
            !g_pHDRPresetsDockWidget->PreviewTimer().isActive())
            g_pHDRPresetsDockWidget->PreviewTimer().start(20);
    };
    if (whole) {
        if (m_Show)
            m_Show(m_Small.data(), m_Preview);
        renderCards();
        emit previewReplaced();
        return;
    }
    renderCards();
    // Given way to another thread: once the interface is idle again the run
    // starts afresh (it worked on its picture in place).
    if (yielded && g_iRestarts < kMostRestarts && m_Source && m_Source() == m_pSourceAtStart) {
        ++g_iRestarts;
        m_uiCopiedRows = 0;
        ++m_uiGeneration;
        m_CopyTimer.start();
    }
}

void CFullSizePreview::Stop()
{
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
}

void CFullSizePreview::Release()
{
    Stop();
    std::free(m_pFullBuffer);
    m_pFullBuffer = nullptr;
    m_uiFullBytes = 0;
    std::vector<unsigned short>().swap(m_Small);
    m_pPreset.reset();
}

void CFullSizePreview::join()
{
    if (m_Thread.joinable())
        m_Thread.join();
}

bool CFullSizePreview::IsBusy() const { return m_CopyTimer.isActive() || m_Thread.joinable(); }

bool CFullSizePreview::IsRunning() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bHolding;
}
