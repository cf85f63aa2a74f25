// The alignment scheduler and its jobs.

#include "images/AlignmentScheduler.h"

#include <atomic>

#include "core/execution/toolkit/MP_recordblur.h"
#include "core/runtime/MP_settings.h"
#include "images/exposure.h"

namespace {
std::atomic<IAlignmentJobRunner *> s_pRunner{nullptr};
} // namespace

// ---- CAlignmentThread ---------------------------------------------------------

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
            if (!m_pWeightMap || !m_pBlurParams || m_iWidth < 1 || m_iHeight < 1) {
                m_iResult = -2;
                return;
            }
            m_iResult = MP_UI_GetPainterPanoramaMode() == 1
                            ? MP_BlurSignedShortBufferNoClip(m_iWidth, m_iHeight, m_pWeightMap, m_pWeightMap, 2, 2,
                                                             m_pBlurParams)
                            : MP_BlurSignedShortBuffer(m_iWidth, m_iHeight, m_pWeightMap, m_pWeightMap, 2, 2,
                                                       m_pBlurParams);
            return;
        }
        // The work of this kind is not available in this build.
        m_iResult = -2;
        return;
    }
    if (!m_pExposure) {
        m_iResult = -2;
        return;
    }
    switch (kind) {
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
