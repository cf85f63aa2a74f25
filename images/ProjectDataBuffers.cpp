/*
 * Turns parallel arrays that describe raw buffers into jobs on a scheduler that lives only for the
 * call. The two public functions choose just the job kind and the log label; the shared helper
 * checks the arguments, fills the jobs, runs them and counts the failures. The log line is written
 * for refused calls too.
 */
#include "images/ProjectDataBuffers.h"

#include <cstdint>
#include <iostream>

#include "core/runtime/MP_scratch.h"
#include "images/AlignmentScheduler.h"

namespace ProjectData {

namespace {

// Queues one job of `kind` per present buffer, runs them and returns the
// result of the list (see the header), with its log line.
int RunBufferJobs(const char *label, EAlignmentType kind, int count, const QString *names, unsigned char **pixels,
                  const int *widths, const int *heights, const int *bytesPerPixel)
{
    const double start = MP_UI_GetActualTime();
    std::cout << label;
    int result = 0;
    if (!names || !pixels || !widths || !heights || !bytesPerPixel) {
        result = -2;
    } else {
        // Every size is checked before the first job is queued, so one negative entry refuses the
        // whole list, even if its pixel pointer is null.
        for (int i = 0; i < count; ++i)
            if (widths[i] < 0 || heights[i] < 0 || bytesPerPixel[i] < 0)
                result = -3;
        if (result == 0) {
            CAlignmentScheduler scheduler(CAlignmentScheduler::MAX_BATCH);
            for (int i = 0; i < count; ++i) {
                if (!pixels[i])
                    continue;
                CAlignmentThread *job = scheduler.Enqueue(kind);
                // The job works on the caller's memory, which therefore has to stay allocated
                // until Process returns.
                job->m_pBuffer = pixels[i];
                job->m_sBufferFileName = names[i];
                job->m_iWidth = widths[i];
                job->m_iHeight = heights[i];
                job->m_iBytesPerPixel = bytesPerPixel[i];
            }
            scheduler.Process();
            // The result is still 0 here and becomes the failure count: five entries with one null
            // pointer and two failing jobs give 2.
            for (const CAlignmentThread *job : scheduler.Threads())
                if (job->m_iResult != 0)
                    ++result;
        }
    }
    std::cout << " - Error:" << result << " - Time: " << MP_UI_CalcTimeDifference(start) << " ms" << std::endl;
    return result;
}

} // namespace

int MT_SaveDataBuffer(int count, const QString *names, unsigned char **pixels, const int *widths,
                      const int *heights, const int *bytesPerPixel)
{
    return RunBufferJobs("MT_SaveDataBuffer", eSaveDataBuffer, count, names, pixels, widths, heights,
                         bytesPerPixel);
}

int MT_LoadDataBuffer(int count, const QString *names, unsigned char **pixels, const int *widths,
                      const int *heights, const int *bytesPerPixel)
{
    return RunBufferJobs("MT_LoadDataBuffer", eLoadDataBuffer, count, names, pixels, widths, heights,
                         bytesPerPixel);
}

} // namespace ProjectData
