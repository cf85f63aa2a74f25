// Geometry of the whole series (turns, flip, mirror, crop) as one job per
// exposure on the alignment scheduler, and the preview rebuild for a new
// preview size.

#include "images/exposureseries.h"
#include "core/runtime/MP_memory.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/execution/openclmanager.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"
#include "images/AlignmentScheduler.h"

namespace {

void PrintThreads(int count)
{
    if (MP_UI_GetShowExecuteKernelOutput())
        std::printf("Using up to %d threads at 32BIT\n", count);
}

} // namespace

// Queues one job per exposure, runs them, and then adjusts the series' own sizes. The kind is
// passed on as an EAlignmentType, so it must be one of its values. The result buffers are not
// touched here: swapping the sides leaves width times height, and so the bytes they need,
// unchanged.
int CExposureSeries::Turn(int kind, const char *name)
{
    // The turns free the core's scratch buffer and make the previews small
    // on its task pool: a run in the background that holds the core ends at
    // its next look first. So does the crop below.
    const MP_CoreLock core;
    const double start = MP_UI_GetActualTime();
    MP_ClearBuffer();
    const int threads = MP_UI_getPossibleThreadsFromMemorySize(static_cast<unsigned>(m_iWidth + 20),
                                                               static_cast<unsigned>(m_iHeight + 20), 6);
    PrintThreads(threads);
    {
        CAlignmentScheduler scheduler(threads);
        for (CExposure *e : m_vExposures)
            scheduler.Enqueue(static_cast<EAlignmentType>(kind))->m_pExposure = e;
        scheduler.Process();
    }
    // A quarter turn exchanges the sides, so a 6000 by 4000 series becomes 4000 by 6000, and the
    // preview sizes must follow. Flip and mirror keep both.
    if (kind == eRotateRight || kind == eRotateLeft) {
        std::swap(m_iWidth, m_iHeight);
        std::swap(m_iWidthPrev, m_iHeightPrev);
    }
    std::printf("%11.4f ms %s\n", MP_UI_CalcTimeDifference(start), name);
    return 0;
}

int CExposureSeries::RotateRight() { return Turn(eRotateRight, "RotateRight"); }
int CExposureSeries::RotateLeft() { return Turn(eRotateLeft, "RotateLeft"); }
int CExposureSeries::Flip() { return Turn(eFlip, "Flip"); }
int CExposureSeries::Mirror() { return Turn(eMirror, "Mirror"); }

// Crops every exposure to the rectangle and refits the series' buffers to it. The right and bottom
// edges are exclusive: x1 = 100 and x2 = 500 leave 400 columns, and 0, 0, width, height is
// accepted as the whole image. Returns 0 when done and -1 for a refused rectangle. The flag just
// selects which of the two crop jobs runs.
int CExposureSeries::Resize(int x1, int y1, int x2, int y2, bool flag)
{
    // A rectangle outside the image would move memory out of bounds in every
    // exposure: it is refused and nothing changes.
    if (x1 < 0 || y1 < 0 || x2 > m_iWidth || y2 > m_iHeight || x2 <= x1 || y2 <= y1)
        return -1;
    const MP_CoreLock core;
    const double start = MP_UI_GetActualTime();
    MP_ClearBuffer();
    // Estimated from the size before the crop, because the members still hold the old dimensions
    // here.
    const int threads =
        MP_UI_getPossibleThreadsFromMemorySize(static_cast<unsigned>(m_iWidth), static_cast<unsigned>(m_iHeight), 6);
    {
        CAlignmentScheduler scheduler(threads);
        for (CExposure *e : m_vExposures) {
            CAlignmentThread *job = scheduler.Enqueue(flag ? eCropExposureFlagged : eCropExposure);
            job->m_pExposure = e;
            job->m_iLeft = x1;
            job->m_iTop = y1;
            job->m_iRight = x2;
            job->m_iBottom = y2;
        }
        scheduler.Process();
    }
    m_iWidth = x2 - x1;
    m_iHeight = y2 - y1;
    const std::size_t pixels = static_cast<std::size_t>(m_iWidth) * static_cast<std::size_t>(m_iHeight);
    // A result buffer is replaced only where one existed; an absent one stays absent until HDRPass
    // allocates it. The old picture is not carried over, so the new memory has no defined content
    // before the next recalculation. Each pixel takes 6 bytes: 3000 by 2000 needs 36,000,000.
    if (m_pBuffer) {
        std::free(m_pBuffer);
        m_pBuffer = static_cast<std::uint16_t *>(MP_AllocImageMemory(pixels * 6));
    }
    // The shared display buffer only ever grows: a smaller crop must not
    // leave it too small for a larger picture rendered later.
    DisplayBuffer(pixels * 4);
    float pw = 0.0f, ph = 0.0f;
    MP_UI_calcPreviewResolution(&pw, &ph, nullptr, static_cast<float>(m_iWidth), static_cast<float>(m_iHeight),
                                MP_UI_GetPreviewSize());
    m_iWidthPrev = static_cast<int>(pw);
    m_iHeightPrev = static_cast<int>(ph);
    // The sizes are clamped at zero so that a negative one cannot turn into a huge unsigned byte
    // count. If the allocation fails the pointer is null, which HDRPass treats as a missing
    // buffer.
    if (m_pBufferPrev) {
        std::free(m_pBufferPrev);
        m_pBufferPrev = static_cast<std::uint16_t *>(
            std::malloc(static_cast<std::size_t>(std::max(0, m_iWidthPrev)) * std::max(0, m_iHeightPrev) * 6));
    }
    if (MP_UI_GetShowExecuteKernelOutput())
        std::printf("CExposureSeries::Resize: %f ms\n", MP_UI_CalcTimeDifference(start));
    return 0;
}

// Derives a new preview size from the view and rebuilds the previews if the resulting resolution
// differs from the current one.
void CExposureSeries::RecalcPreviewSeries(int viewWidth, int viewHeight)
{
    // One exposure without its full-size picture ends the call before any setting is changed.
    for (const CExposure *e : m_vExposures)
        if (!e->m_pBuffer)
            return;
    const int oldW = m_iWidthPrev, oldH = m_iHeightPrev;
    // Put back after the resolution has been calculated, so the scaling factor is the same on the
    // early return and during the rebuild.
    const float savedScale = MP_UI_GetPreviewScalingFactor();
    const int mode = MP_UI_GetPreviewScaleMode();
    if (mode > 0 && viewWidth > 150 && viewHeight > 150) {
        float W = static_cast<float>(m_iWidth), H = static_cast<float>(m_iHeight);
        // Shrinks both sides by 0.1 percent per step, which keeps the aspect ratio, until both are
        // more than 10 pixels below the view. A 6000 by 4000 series in a 1500 by 1000 view ends at
        // about 1484 by 989.
        while (static_cast<int>(W) >= viewWidth - 10 || static_cast<int>(H) >= viewHeight - 10) {
            W *= 0.999f;
            H *= 0.999f;
        }
        // The mode divides each side before the megapixels are taken: 1484 by 989 in mode 2 gives
        // 742 by 494, about 0.37 megapixels. The next line limits the value to 0.3 to 2.5.
        const float mp = static_cast<float>(static_cast<int>(H / mode)) * static_cast<float>(static_cast<int>(W / mode)) /
                         1000000.0f;
        MP_UI_SetPreviewSize(std::min(2.5f, std::max(0.3f, mp)));
        std::printf("%d,%d -> %d,%d\n", viewWidth, viewHeight, static_cast<int>(W), static_cast<int>(H));
    }
    float pw = 0.0f, ph = 0.0f;
    MP_UI_calcPreviewResolution(&pw, &ph, nullptr, static_cast<float>(m_iWidth), static_cast<float>(m_iHeight),
                                MP_UI_GetPreviewSize());
    MP_UI_SetPreviewScalingFactor(savedScale);
    if (static_cast<int>(pw) == oldW && static_cast<int>(ph) == oldH)
        return;
    std::printf("%s\nPreviews neu erzeugen: %d,%d -> %d,%d\n", QByteArray(61, '_').constData(), oldW, oldH,
                static_cast<int>(pw), static_cast<int>(ph));
    RecalcPreview();
    const double start = MP_UI_GetActualTime();
    const int threads =
        MP_UI_getPossibleThreadsFromMemorySize(static_cast<unsigned>(m_iWidth), static_cast<unsigned>(m_iHeight), 0);
    PrintThreads(threads);
    const CExposure *master = nullptr;
    for (const CExposure *e : m_vExposures)
        if (e->m_bMaster)
            master = e;
    CAlignmentScheduler scheduler(threads);
    for (CExposure *e : m_vExposures) {
        // A synthetic exposure is calculated again from the master's full-size picture before its
        // preview job is queued. Without a master, it keeps the pixels it has.
        if (e->m_bSynthetic && master && master != e) {
            auto r = std::make_unique<MP_Params>();
            std::memset(r.get(), 0, sizeof(MP_Params));
            r->p[0][0] = 0.5f;
            r->p[1][0] = e->m_fExposureValue;
            OpenCLManager::getInstance()->executeKernel(
                "MP_calcPixelReExposePicture", static_cast<unsigned>(m_iWidth), static_cast<unsigned>(m_iHeight),
                reinterpret_cast<float *>(master->m_pBuffer), reinterpret_cast<float *>(e->m_pBuffer), 6, 6, r.get(), -1,
                0.0f, 0.0f, true, true);
        }
        scheduler.Enqueue(eRebuildPreview)->m_pExposure = e;
    }
    scheduler.Process();
    std::printf("%11.4f ms build Preview exposure\n", MP_UI_CalcTimeDifference(start));
}
