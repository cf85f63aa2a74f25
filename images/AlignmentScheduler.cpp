// The alignment scheduler and its jobs.

#include "images/AlignmentScheduler.h"

#include <atomic>
#include <cstdlib>

#include "core/execution/toolkit/MP_recordblur.h"
#include "core/pixels/MP_compress.h"
#include "core/runtime/MP_memory.h"
#include "core/runtime/MP_settings.h"
#include "images/exposure.h"
#include "images/ImageFileAccess.h"
#include "images/RawImportOptions.h"
#include "images/exposureseries.h"

namespace {
std::atomic<IAlignmentJobRunner *> s_pRunner{nullptr};

// Byte count of a w x h buffer of `depth` bytes per pixel, in 64 bits; 0
// for a negative side.
std::uint64_t BufferBytes(int width, int height, int depth)
{
    if (width < 0 || height < 0 || depth < 0)
        return 0;
    return std::uint64_t(width) * std::uint64_t(height) * std::uint64_t(depth);
}

// Job 16: the exposure's image file (unless synthetic) and its manual weight
// map. The picture in memory is never changed, not even for a moment.
int SaveExposureData(const CAlignmentThread &job)
{
    return CExposureSeries::SaveExposureFiles(*job.m_pExposure, job.m_sFileName, job.m_sFileName2,
                                              job.m_iCompressionFlags, job.m_sEarlierFolder)
               ? 0
               : 1;
}

// Job 17: reads them back. A missing, short or undecodable file is a failure
// (result 1), never a picture of whatever the buffer held.
int LoadExposureData(const CAlignmentThread &job)
{
    return CExposureSeries::LoadExposureFiles(*job.m_pExposure, job.m_sFileName, job.m_sFileName2,
                                              job.m_iCompressionFlags)
               ? 0
               : 1;
}
} // namespace

// ---- CAlignmentThread ---------------------------------------------------------

int CAlignmentThread::BlurGhostMap(CAlignmentThread &job)
{
    if (!job.m_pWeightMap || !job.m_pBlurParams || job.m_iWidth < 1 || job.m_iHeight < 1)
        return -2;
    return MP_UI_GetPainterPanoramaMode() == 1
               ? MP_BlurSignedShortBufferNoClip(job.m_iWidth, job.m_iHeight, job.m_pWeightMap, job.m_pWeightMap, 2, 2,
                                                job.m_pBlurParams)
               : MP_BlurSignedShortBuffer(job.m_iWidth, job.m_iHeight, job.m_pWeightMap, job.m_pWeightMap, 2, 2,
                                          job.m_pBlurParams);
}

CAlignmentThread::CAlignmentThread() : QThread(nullptr) {}

CAlignmentThread::~CAlignmentThread()
{
    // A job is only deleted by its scheduler after Process has waited for
    // it; wait anyway so a thread object never outlives its running thread.
    wait();
}

void CAlignmentThread::SetJobRunner(IAlignmentJobRunner *runner) { s_pRunner.store(runner); }
IAlignmentJobRunner *CAlignmentThread::GetJobRunner() { return s_pRunner.load(); }

bool CAlignmentThread::IsBuiltInKind(int kind)
{
    switch (kind) {
    case eCropExposure:
    case eRebuildPreview:
    case eRebuildPreviewAfterLoad:
    case eRotateLeft:
    case eRotateRight:
    case eMirror:
    case eFlip:
    case eCropExposureFlagged:
    case eSaveExposureData:
    case eLoadExposureData:
    case eSaveBufferPart:
    case eSaveDataBuffer:
    case eLoadDataBuffer:
    case eLoadImage:
        return true;
    default:
        return false;
    }
}

void CAlignmentThread::run()
{
    const int kind = static_cast<int>(m_eType);
    if (kind < eAlignScroll || kind > eSaveJpeg)
        return;
    if (!IsBuiltInKind(kind)) {
        if (IAlignmentJobRunner *runner = s_pRunner.load()) {
            m_iResult = runner->Run(*this);
            return;
        }
        if (kind == eBlurGhostMap) {
            // The record blurs of the core serve until a runner takes over.
            m_iResult = BlurGhostMap(*this);
            return;
        }
        // The work of this kind is not available in this build.
        m_iResult = -2;
        return;
    }
    // The buffer and file kinds work on a buffer or a file, not on an exposure.
    switch (kind) {
    case eLoadImage:
        m_pBitmap = RotateFreeImageByExifOrientation(
                        LoadImageToFiBitmap(m_sBufferFileName, &m_fLoadValue, m_bMatchCameraPreview), m_bAutoRotate)
                        .release();
        if (!m_pBitmap)
            m_fLoadValue = -1.0f;
        m_iResult = m_pBitmap ? 0 : -1;
        return;
    case eSaveBufferPart:
        m_iResult = CExposureSeries::SaveSingleDataBuffer(m_pBuffer, m_iPartOffset, m_iPartLength, m_sBufferFileName)
                        ? 1
                        : 0;
        return;
    case eSaveDataBuffer:
    case eLoadDataBuffer:
        if (!m_pBuffer || m_iWidth < 0 || m_iHeight < 0 || m_iBytesPerPixel < 0) {
            m_iResult = -2;
            return;
        }
        if (kind == eSaveDataBuffer)
            m_iResult = CExposureSeries::SaveDataBuffer(m_pBuffer, BufferBytes(m_iWidth, m_iHeight, m_iBytesPerPixel),
                                                        m_sBufferFileName)
                            ? 1
                            : 0;
        else
            m_iResult = CExposureSeries::LoadDataBuffer(m_pBuffer, BufferBytes(m_iWidth, m_iHeight, m_iBytesPerPixel),
                                                        m_sBufferFileName)
                            ? 1
                            : 0;
        return;
    default:
        break;
    }
    if (!m_pExposure) {
        m_iResult = -2;
        return;
    }
    switch (kind) {
    case eSaveExposureData:
        m_iResult = SaveExposureData(*this);
        break;
    case eLoadExposureData:
        m_iResult = LoadExposureData(*this);
        break;
    case eCropExposure:
        m_iResult = m_pExposure->Resize(m_iLeft, m_iTop, m_iRight, m_iBottom, false) ? 0 : -1;
        break;
    case eCropExposureFlagged:
        m_iResult = m_pExposure->Resize(m_iLeft, m_iTop, m_iRight, m_iBottom, true) ? 0 : -1;
        break;
    case eRebuildPreview:
    case eRebuildPreviewAfterLoad:
        m_iResult = m_pExposure->RebuildPreviewFromFullSize() ? 0 : -2;
        break;
    case eRotateLeft:
        m_pExposure->RotateLeft();
        break;
    case eRotateRight:
        m_pExposure->RotateRight();
        break;
    case eMirror:
        m_pExposure->Mirror();
        break;
    case eFlip:
        m_pExposure->Flip();
        break;
    default:
        break;
    }
}

// ---- CAlignmentScheduler ------------------------------------------------------

CAlignmentScheduler::CAlignmentScheduler(int /*threads*/)
    : m_iMaxThreads(MP_UI_GetUseMultithreadingMode() != 0 ? MAX_BATCH : 1)
{
}

CAlignmentScheduler::~CAlignmentScheduler() { DestroyThreads(); }

CAlignmentThread *CAlignmentScheduler::Enqueue(EAlignmentType type)
{
    auto *job = new CAlignmentThread();
    job->m_eType = type;
    if (type == eLoadImage) {
        const SRawImportOptions options = GetRawImportOptions();
        job->m_bMatchCameraPreview = options.matchCameraPreview;
        job->m_bAutoRotate = options.autoRotate;
    }
    m_vThreads.append(job);
    return job;
}

bool CAlignmentScheduler::AllFinished() const
{
    for (const CAlignmentThread *t : m_vThreads)
        if (!t->isFinished())
            return false;
    return true;
}

bool CAlignmentScheduler::Process()
{
    while (!AllFinished()) {
        int started = 0;
        for (CAlignmentThread *t : m_vThreads) {
            if (t->isRunning() || t->isFinished())
                continue;
            t->m_iTaskIndex = started;
            t->start(QThread::InheritPriority);
            if (++started >= m_iMaxThreads)
                break;
        }
        if (started == 0 && !AllFinished())
            return false; // nothing could be started: never spin
        for (CAlignmentThread *t : m_vThreads)
            if (t->isRunning())
                t->wait();
    }
    return true;
}

void CAlignmentScheduler::DestroyThreads()
{
    for (CAlignmentThread *&t : m_vThreads) {
        delete t;
        t = nullptr;
    }
    m_vThreads = QVector<CAlignmentThread *>();
}
