/*
 * Runs the stacking pipeline's two kinds of batch, each on a scheduler made for that one call.
 * Both take the same path: one job is queued per input, Process runs them, and the results are
 * read back in queue order through the kept job pointers. DecodeBatch hands bitmaps on to its
 * caller, while AlignBatch leaves its results in the frames and returns one code per job.
 */
#include "images/StackJobs.h"

#include "core/operators/align/MP_align_search.h"
#include "images/AlignmentScheduler.h"

namespace Stacking {

void FillAlignmentJob(CAlignmentThread &thread, const SAlignJob &job)
{
    thread.m_eType = eAlignScrollRotateZoom;
    thread.m_pImage = job.frame;
    thread.m_pImage2 = job.frame;
    thread.m_iWidth = job.width;
    thread.m_iHeight = job.height;
    thread.m_fSearch1 = job.accuracy;
    thread.m_fSearch2 = job.search;
    thread.m_iSearch3 = 64;
    thread.m_fSearch4 = job.threshold;
    thread.m_iSearch5 = job.artefactReduction;
    thread.m_iLevel = 1;
    thread.m_pBuffer = nullptr;
    thread.m_pReference = const_cast<std::uint8_t *>(job.reference);
    thread.m_iTag = job.worker;
}

int AlignmentCode(int jobResult)
{
    return (jobResult == MP_ALIGN_NO_MEMORY || jobResult == MP_ALIGN_NO_IMAGE) ? -1 : 0;
}

std::vector<SDecoded> CSchedulerStackJobs::DecodeBatch(const QStringList &paths, int parallel)
{
    CAlignmentScheduler scheduler(parallel);
    std::vector<CAlignmentThread *> queued;
    for (const QString &path : paths) {
        CAlignmentThread *job = scheduler.Enqueue(eLoadImage);
        job->m_sBufferFileName = path;
        // Minus one stands for no preview luminance, should the job not set a value.
        job->m_fLoadValue = -1.0f;
        job->m_bMatchCameraPreview = m_bMatchCameraPreview;
        // The pipeline turns every frame upright itself.
        job->m_bAutoRotate = false;
        queued.push_back(job);
    }
    scheduler.Process();
    std::vector<SDecoded> decoded(queued.size());
    for (std::size_t i = 0; i < queued.size(); ++i) {
        decoded[i].bitmap = queued[i]->m_pBitmap;
        decoded[i].previewLuminance = queued[i]->m_pBitmap ? queued[i]->m_fLoadValue : -1.0f;
        // Ownership moves to the returned entry, so the job must not keep the pointer when the
        // scheduler goes away at the end of this method.
        queued[i]->m_pBitmap = nullptr;
    }
    return decoded;
}

std::vector<int> CSchedulerStackJobs::AlignBatch(const std::vector<SAlignJob> &jobs, int parallel)
{
    CAlignmentScheduler scheduler(parallel);
    std::vector<CAlignmentThread *> queued;
    for (const SAlignJob &job : jobs) {
        CAlignmentThread *thread = scheduler.Enqueue(eAlignScrollRotateZoom);
        FillAlignmentJob(*thread, job);
        queued.push_back(thread);
    }
    scheduler.Process();
    std::vector<int> codes(queued.size(), -1);
    for (std::size_t i = 0; i < queued.size(); ++i)
        codes[i] = AlignmentCode(queued[i]->m_iResult);
    return codes;
}

} // namespace Stacking
