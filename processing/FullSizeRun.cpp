// A look run at the full size in the background (see the header).

#include "processing/FullSizeRun.h"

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

namespace fullsizerun_local {

// A slice of the copy of the full-size picture: a few milliseconds of the
// interface thread between its events.
constexpr std::size_t kSliceBytes = std::size_t(4) << 20;

// A run that gave the core way to another thread starts again at most this
// often for one Start; a thread that keeps asking for the core wins.
constexpr int kMostRestarts = 4;

std::size_t PictureBytes(QSize size) { return std::size_t(size.width()) * std::size_t(size.height()) * 6u; }

// The one full-size picture of every runner and the runner whose run holds
// it; used on the interface thread only (a worker gets the picture's
// address when it starts).
struct SShared {
    unsigned short *picture = nullptr;
    std::size_t bytes = 0;
    CFullSizeRun *holder = nullptr;
};
SShared &Shared()
{
    static SShared shared;
    return shared;
}

// The run that holds the core and yields it, for the core lock's yield
// function; guarded by the mutex.
std::mutex &YieldMutex()
{
    static std::mutex m;
    return m;
}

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

} // namespace fullsizerun_local

using namespace fullsizerun_local;

namespace {
CFullSizeRun *g_pYieldingRun = nullptr;
} // namespace

bool CFullSizeRun::Render(CPostProcessing &preset, const SPostProcessingSettings &settings, unsigned short *picture,
                          QSize full, unsigned short *small, QSize size)
{
    if (!picture || !small || full.isEmpty() || size.isEmpty())
        return false;
    CProtectMasksOnly series(full);
    if (!preset.ProcessDetachedInto(picture, unsigned(full.width()), unsigned(full.height()), settings, &series))
        return false;
    // Made small by area: every pixel of the full size counts by the part of
    // it under the small pixel, as the saved result is made small.
    return MP_MT_zoomWholePicture(picture, small, size.width(), size.height(), full.width(), full.height()) == 0;
}

CFullSizeRun::CFullSizeRun(ERank rank, QObject *parent) : QObject(parent), m_eRank(rank)
{
    m_CopyTimer.setInterval(0);
    connect(&m_CopyTimer, &QTimer::timeout, this, &CFullSizeRun::copySlice);
}

CFullSizeRun::~CFullSizeRun() { Release(); }

CFullSizeRun::EStart CFullSizeRun::Start(const CPostProcessing &preset, const SPostProcessingSettings &settings,
                                         SourceFunction source, QSize full, QSize size, const void *owner)
{
    Stop();
    m_iRestarts = 0;
    m_bGaveWay = false;
    if (size.isEmpty() || full.width() < size.width() || full.height() < size.height() || full == size || !source)
        return eRefused;
    const unsigned short *picture = source();
    if (!picture)
        return eRefused;
    // The shared picture: a run of a higher rank keeps it; one of this rank
    // or below gives it up.
    SShared &shared = Shared();
    if (shared.holder && shared.holder != this) {
        if (shared.holder->m_eRank > m_eRank)
            return eBusy;
        shared.holder->Stop();
    }
    // The run's picture, and the unprocessed copy a run of looks that blend
    // with their input takes beside it: a run that would take the memory
    // the program and the user's other work need is not started.
    const std::size_t bytes = PictureBytes(full);
    const std::size_t fresh = bytes == shared.bytes ? 0 : bytes;
    const platform::MemoryFigures memory = platform::memoryFigures();
    if (memory.ok && memory.availableBytes < fresh + bytes + bytes / 2)
        return eRefused;
    if (fresh) {
        std::free(shared.picture);
        shared.picture = static_cast<unsigned short *>(MP_AllocImageMemory(bytes));
        shared.bytes = shared.picture ? bytes : 0;
        if (!shared.picture)
            return eRefused;
    }
    m_Small.resize(std::size_t(size.width()) * std::size_t(size.height()) * 3u);
    m_pPreset = std::make_unique<CPostProcessing>(preset);
    m_pPreset->SetAccordingExposureSeries(nullptr);
    m_Settings = settings;
    m_Source = std::move(source);
    m_Full = full;
    m_Size = size;
    m_pOwner = owner;
    m_pSourceAtStart = picture;
    shared.holder = this;
    begin();
    return eStarted;
}

void CFullSizeRun::begin()
{
    m_uiCopiedRows = 0;
    ++m_uiGeneration;
    m_CopyTimer.start();
}

void CFullSizeRun::copySlice()
{
    // The picture is read on this thread, where it is changed: one that
    // went away or moved (another photograph, a new series) ends the run
    // before it began.
    const unsigned short *picture = m_Source ? m_Source() : nullptr;
    unsigned short *copy = Shared().picture;
    if (!picture || picture != m_pSourceAtStart || !copy || Shared().holder != this) {
        m_CopyTimer.stop();
        m_pOwner = nullptr;
        endHold();
        emit ended();
        return;
    }
    const std::size_t row = std::size_t(m_Full.width()) * 3u;
    const std::size_t rows = std::max<std::size_t>(1, kSliceBytes / (row * sizeof(unsigned short)));
    const std::size_t height = std::size_t(m_Full.height());
    const std::size_t n = std::min(rows, height - m_uiCopiedRows);
    std::memcpy(copy + m_uiCopiedRows * row, picture + m_uiCopiedRows * row, n * row * sizeof(unsigned short));
    m_uiCopiedRows += n;
    if (m_uiCopiedRows < height)
        return;
    m_CopyTimer.stop();
    startWorker();
}

void CFullSizeRun::startWorker()
{
    join();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bCancel = false;
        m_bHolding = false;
        m_bYielded = false;
    }
    const std::uint64_t generation = m_uiGeneration;
    m_Thread = std::thread([this, generation] { work(generation); });
}

void CFullSizeRun::work(std::uint64_t generation)
{
    // The core is taken only when nobody else holds it (a batch, a card's
    // render on the interface thread, a load): the run waits, and a stop
    // ends the wait.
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
                g_pYieldingRun = this;
                MP_CoreYield().store(&CFullSizeRun::yieldCore);
            }
        }
        if (run) {
            // The shared picture is this run's from its Start to its end.
            whole = Render(*m_pPreset, m_Settings, Shared().picture, m_Full, m_Small.data(), m_Size);
            std::lock_guard<std::mutex> yieldLock(YieldMutex());
            std::lock_guard<std::mutex> lock(m_Mutex);
            MP_CoreYield().store(nullptr);
            g_pYieldingRun = nullptr;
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
        this, [this, generation, whole, yielded] { workEnded(generation, whole, yielded); }, Qt::QueuedConnection);
}

void CFullSizeRun::yieldCore()
{
    std::lock_guard<std::mutex> yieldLock(YieldMutex());
    CFullSizeRun *run = g_pYieldingRun;
    if (!run)
        return;
    std::lock_guard<std::mutex> lock(run->m_Mutex);
    if (!run->m_bHolding || run->m_bCancel)
        return;
    run->m_bYielded = true;
    run->m_bCancel = true;
    MP_UI_SetIsCalculatingCancelRequest(1);
}

void CFullSizeRun::workEnded(std::uint64_t generation, bool whole, bool yielded)
{
    join();
    if (generation != m_uiGeneration)
        return;
    if (whole) {
        m_bResult = true;
        endHold();
        emit finished();
        emit ended();
        return;
    }
    // Given way to another thread: once the interface is idle again the run
    // starts afresh (it worked on its picture in place).
    if (yielded && m_iRestarts < kMostRestarts && m_Source && m_Source() == m_pSourceAtStart &&
        Shared().holder == this) {
        ++m_iRestarts;
        begin();
        return;
    }
    // Given way as often as it may: the threads that asked for the core win.
    m_bGaveWay = yielded;
    endHold();
    const std::uint64_t current = m_uiGeneration;
    emit ended();
    if (current == m_uiGeneration)
        m_pOwner = nullptr;
}

void CFullSizeRun::endHold()
{
    if (Shared().holder == this)
        Shared().holder = nullptr;
}

void CFullSizeRun::Stop()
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
    endHold();
}

void CFullSizeRun::Release()
{
    Stop();
    SShared &shared = Shared();
    if (!shared.holder) {
        std::free(shared.picture);
        shared.picture = nullptr;
        shared.bytes = 0;
    }
    std::vector<unsigned short>().swap(m_Small);
    m_pPreset.reset();
}

void CFullSizeRun::DropResult()
{
    m_bResult = false;
    m_pOwner = nullptr;
}

bool CFullSizeRun::IsBusy() const { return m_CopyTimer.isActive() || m_Thread.joinable(); }

bool CFullSizeRun::IsRunning() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bHolding;
}

void CFullSizeRun::join()
{
    if (m_Thread.joinable())
        m_Thread.join();
}
