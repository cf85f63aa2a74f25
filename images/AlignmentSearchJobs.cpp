/*
 * Turns the core's alignment searches, exposure optimisation, blur, weight-map zoom and JPEG
 * saving into job bodies: a job's fields become the arguments of core calls, and the return value
 * becomes the job's result. The registration function at the end enters these bodies in a runner's
 * table and supplies the threshold-bitmap measures; the runner's constructor calls it. The shift,
 * rotation and zoom searches share the rectangle stored in the job, which is reset to the whole
 * picture once and then passed by address through each step. The bodies run on worker threads and
 * keep no static state.
 */
#include "images/AlignmentSearchJobs.h"

#include "core/operators/align/MP_align_latitude.h"
#include "core/operators/align/MP_align_mtb.h"
#include "core/operators/align/MP_align_search.h"
#include "core/operators/hdr/MP_hdr.h"
#include "core/pixels/MP_zoomweight.h"
#include "images/AlignmentJobRunner.h"
#include "images/ImageFileAccess.h"
#include "images/exposure.h"

#include <cstdint>

namespace {

// Sets the starting rectangle; an 800 x 600 job gets 0, 0, 800, 600, so right and bottom lie one
// past the last pixel. Call it once, before the first search: between two steps it would discard
// what the earlier step left in the rectangle.
void FullRectangle(CAlignmentThread &job)
{
    job.m_iLeft = 0;
    job.m_iTop = 0;
    job.m_iRight = job.m_iWidth;
    job.m_iBottom = job.m_iHeight;
}

int Scroll(CAlignmentThread &job)
{
    // The task index keeps the band tasks of jobs in one batch on separate lists. Both congruences
    // and the rectangle go in by address, so the core can update them in the job.
    return MP_UI_buildAlignmentScroll(job.m_iTaskIndex, job.m_pBuffer, job.m_pImage, job.m_pImage2, job.m_iWidth,
                                      job.m_iHeight, job.m_fSearch1, job.m_fSearch2, &job.m_fCongruenceBefore,
                                      &job.m_fCongruenceAfter, &job.m_iLeft, &job.m_iTop, &job.m_iRight,
                                      &job.m_iBottom, job.m_pReference);
}

// The level is a parameter so that a combined search can run a further pass without changing the
// job's own level.
int Rotate(CAlignmentThread &job, int level)
{
    // The argument order differs from the shift search: the height comes after the search values,
    // not next to the width.
    return MP_UI_buildAlignmentRotate(level, job.m_iTaskIndex, job.m_pBuffer, job.m_pImage, job.m_pImage2,
                                      job.m_iWidth, job.m_fSearch1, 0.1f, job.m_fSearch4, job.m_iHeight,
                                      job.m_iSearch5, &job.m_fCongruenceBefore, &job.m_fCongruenceAfter,
                                      &job.m_iLeft, &job.m_iTop, &job.m_iRight, &job.m_iBottom, job.m_pReference);
}

int Zoom(CAlignmentThread &job)
{
    return MP_UI_buildAlignmentZoom(job.m_iLevel, job.m_iTaskIndex, job.m_pBuffer, job.m_pImage, job.m_pImage2,
                                    job.m_iWidth, job.m_fSearch1, 0.1f, job.m_fSearch4, job.m_iHeight,
                                    job.m_iSearch5, &job.m_fCongruenceBefore, &job.m_fCongruenceAfter, &job.m_iLeft,
                                    &job.m_iTop, &job.m_iRight, &job.m_iBottom, job.m_pReference);
}

int AlignScroll(CAlignmentThread &job)
{
    FullRectangle(job);
    return Scroll(job);
}

int AlignDetail(CAlignmentThread &job)
{
    // The detail searches take no rectangle, so it is not reset here and the job's four edges keep
    // the caller's values.
    return MP_UI_buildAlignmentDetail(job.m_iTaskIndex, job.m_pBuffer, job.m_pImage, job.m_pImage2, job.m_iWidth,
                                      job.m_iHeight, job.m_fSearch1, job.m_fSearch2, job.m_fSearch4, job.m_iSearch5,
                                      job.m_iSearch3, &job.m_fCongruenceBefore, &job.m_fCongruenceAfter,
                                      job.m_pReference);
}

int AlignMicroDetail(CAlignmentThread &job)
{
    return MP_UI_buildAlignmentMicroDetail(job.m_iTaskIndex, job.m_pBuffer, job.m_pImage, job.m_pImage2,
                                           job.m_iWidth, job.m_iHeight, job.m_iSearch5, &job.m_fCongruenceBefore,
                                           &job.m_fCongruenceAfter, job.m_pReference);
}

int AlignRotate(CAlignmentThread &job)
{
    FullRectangle(job);
    return Rotate(job, job.m_iLevel);
}

int AlignZoom(CAlignmentThread &job)
{
    FullRectangle(job);
    return Zoom(job);
}

// Rotation, a second rotation one pass further unless the first found
// nothing, then shift and zoom; the result is the zoom's.
int AlignRotateScrollZoom(CAlignmentThread &job)
{
    FullRectangle(job);
    // With a job level of 2, the passes use levels 2 and 3. Only MP_ALIGN_NOT_BETTER skips the
    // second pass; any other code lets it run.
    if (Rotate(job, job.m_iLevel) != MP_ALIGN_NOT_BETTER)
        Rotate(job, job.m_iLevel + 1);
    // The shift's result code is dropped, so the zoom runs whatever the shift found.
    Scroll(job);
    return Zoom(job);
}

// Shift, a second shift unless the first found nothing, then rotation and
// zoom; the result is the zoom's.
int AlignScrollRotateZoom(CAlignmentThread &job)
{
    FullRectangle(job);
    // The second shift gets the same search values, but starts from the rectangle as the first one
    // left it.
    if (Scroll(job) != MP_ALIGN_NOT_BETTER)
        Scroll(job);
    // Here the rotation runs once, at the job's own level, and its code is not looked at.
    Rotate(job, job.m_iLevel);
    return Zoom(job);
}

int BlurMap(CAlignmentThread &job)
{
    // Nothing is checked before the call: the caller must have set both pictures, the size and the
    // blur record.
    return MP_calcPixelHDRlinBlurHorVer(job.m_iWidth, job.m_iHeight, job.m_pImage, job.m_pImage2, 2, 2,
                                        job.m_pBlurParams);
}

int OptimizeByGamma(CAlignmentThread &job)
{
    // Takes the same fields as the exposure-value variant below, so a caller fills both kinds
    // alike: two pictures in the full size and two previews in the preview size.
    return MP_UI_OptimizeSingleExpose_ByGammaCorrection(job.m_iWidth, job.m_iHeight, job.m_iPreviewWidth,
                                                         job.m_iPreviewHeight, job.m_pImage, job.m_pImage2,
                                                         job.m_fOptimize1, job.m_fOptimize2, job.m_pPreview,
                                                         job.m_pPreview2);
}

int OptimizeByExposureValue(CAlignmentThread &job)
{
    return MP_UI_OptimizeSingleExpose_ByExposureValue(job.m_iWidth, job.m_iHeight, job.m_iPreviewWidth,
                                                       job.m_iPreviewHeight, job.m_pImage, job.m_pImage2,
                                                       job.m_fOptimize1, job.m_fOptimize2, job.m_pPreview,
                                                       job.m_pPreview2);
}

// The exposure's painted map shrunk onto its preview map.
int ZoomPreviewWeightmap(CAlignmentThread &job)
{
    CExposure *e = job.m_pExposure;
    // Sizes and maps come from the exposure, not from the job's own fields, so the caller needs to
    // set only the exposure pointer.
    if (!e || !e->m_pMWeight || !e->m_pMWeightPrev || e->m_iWidth < 1 || e->m_iHeight < 1 || e->m_iWidthPrev < 1 ||
        e->m_iHeightPrev < 1)
        return -2;
    // The source region is the whole map: a 6000 x 4000 exposure with a 600 x 400 preview passes
    // 0, 0, 6000, 4000 as region and 600 x 400 as target. The casts convert no values; they only
    // make the core read and write both maps as signed 16-bit numbers.
    MP_UI_zoomPreviewWeightmapInterpolateLowQuantize(
        reinterpret_cast<const std::int16_t *>(e->m_pMWeight), reinterpret_cast<std::int16_t *>(e->m_pMWeightPrev),
        float(e->m_iWidthPrev), float(e->m_iHeightPrev), e->m_iWidthPrev, e->m_iWidth, e->m_iHeight, 0.0f, 0.0f,
        float(e->m_iWidth), float(e->m_iHeight));
    return 0;
}

int SaveJpeg(CAlignmentThread &job)
{
    // 0 means saved and 1 means failed, the reverse of the scheduler's buffer-saving kinds, where
    // 1 is success.
    return SaveJpgImageFileSimple(job.m_sFileName, job.m_pImage, 90, job.m_iWidth, job.m_iHeight) ? 0 : 1;
}

// The core function takes three more pointers than the measure's signature allows, so its address
// cannot be stored directly; this wrapper passes null for them.
void ConvertToMTB(int slot, const std::uint16_t *rgb, std::uint8_t *bitmap, int width, int height)
{
    MP_convertToMTB(slot, rgb, bitmap, width, height, nullptr, nullptr, nullptr);
}

} // namespace

void RegisterAlignmentSearchJobs(CAlignmentJobRunner &runner)
{
    runner.SetJobBody(eAlignScroll, AlignScroll);
    runner.SetJobBody(eAlignDetail, AlignDetail);
    runner.SetJobBody(eAlignMicroDetail, AlignMicroDetail);
    runner.SetJobBody(eBlurMap, BlurMap);
    runner.SetJobBody(eOptimizeByGamma, OptimizeByGamma);
    runner.SetJobBody(eOptimizeByExposureValue, OptimizeByExposureValue);
    runner.SetJobBody(eZoomPreviewWeightmap, ZoomPreviewWeightmap);
    runner.SetJobBody(eAlignRotate, AlignRotate);
    runner.SetJobBody(eAlignZoom, AlignZoom);
    runner.SetJobBody(eAlignRotateScrollZoom, AlignRotateScrollZoom);
    runner.SetJobBody(eAlignScrollRotateZoom, AlignScrollRotateZoom);
    runner.SetJobBody(eSaveJpeg, SaveJpeg);
    // All four members must be set before the hand-over, since the runner treats a partly filled
    // set as none.
    CAlignmentJobRunner::SThresholdMeasures measures;
    measures.convertToMTB = ConvertToMTB;
    measures.smoothMTB = MP_smoothMTB;
    measures.calcMTBCongruence = MP_calcMTBcongruence;
    measures.calcImageCongruenceConstantSrc = MP_UI_CalcImageCongruenceConstantSrc;
    runner.SetThresholdMeasures(measures);
}
