// The program's runner of the alignment job kinds built outside the
// scheduler.

#include "images/AlignmentJobRunner.h"

#include "images/AlignmentSearchJobs.h"

#include "core/operators/hdr/MP_hdrdeghost.h"
#include "core/operators/hdr/MP_hdrfusion.h"
#include "core/paint/MP_weight_brush.h"
#include "core/runtime/MP_settings.h"

namespace {

// The job carries its fusion record as an untyped pointer and this cast checks nothing, so whoever
// queues a fusion-record job must have stored an SHDRFusionData there. A null pointer passes
// through as null.
SHDRFusionData *Record(CAlignmentThread &job) { return static_cast<SHDRFusionData *>(job.m_pFusion); }

int Fusion(CAlignmentThread &job)
{
    MP_UI_calcHDRfusion(Record(job), job.m_iFirstRow, job.m_iEndRow);
    // The result is 0 whenever the core call returns; no status comes back from it.
    return 0;
}

int NormalizeWeightmaps(CAlignmentThread &job)
{
    MP_UI_normalizeWeightmaps(Record(job), job.m_iFirstRow, job.m_iEndRow, job.m_iFusionParam);
    return 0;
}

int LuminanceMap(CAlignmentThread &job)
{
    MP_UI_calcHDRLuminanceMap(Record(job), job.m_iFirstRow, job.m_iEndRow);
    return 0;
}

int DepthMap(CAlignmentThread &job)
{
    MP_UI_calcDepthMapFusion(Record(job), job.m_iFirstRow, job.m_iEndRow, job.m_iFusionParam);
    return 0;
}

// Unlike the fusion-record bodies, this one passes on the core's own result code. The preview size
// goes before the full size; all four are plain ints, so a swap would still compile.
int DeGhost(CAlignmentThread &job)
{
    return MP_CalcDeGhost(job.m_iPreviewWidth, job.m_iPreviewHeight, job.m_iWidth, job.m_iHeight, job.m_pImage2,
                          job.m_pReference, job.m_fDeGhostStrength, job.m_pWeightMapPreview, job.m_pWeightMap);
}

// The brush at the job's position and, in the painter's panorama mode,
// once more a picture width to the left and to the right, so that a dab
// near one edge continues across the seam.
template <typename F> int AtPositions(CAlignmentThread &job, F &&brush)
{
    // Refuses a job without map or size with -2, the same code a kind without a body gives.
    if (!job.m_pWeightMap || job.m_iWidth < 1 || job.m_iHeight < 1)
        return -2;
    brush(job.m_fBrushX);
    // With a width of 1000 and a brush at x = 990, the extra calls use -10 and 1990; the one at
    // -10 can reach the first columns.
    if (MP_UI_GetPainterPanoramaMode() == 1) {
        brush(job.m_fBrushX - float(job.m_iWidth));
        brush(job.m_fBrushX + float(job.m_iWidth));
    }
    return 0;
}

int BrushSmooth(CAlignmentThread &job)
{
    return AtPositions(job, [&](float x) {
        MP_UI_BrushSmooth(job.m_iWidth, job.m_iHeight, job.m_pWeightMap, x, job.m_fBrushY, job.m_fBrushSize);
    });
}

int BrushPaint(CAlignmentThread &job)
{
    return AtPositions(job, [&](float x) {
        MP_UI_BrushPaint(job.m_iWidth, job.m_iHeight, job.m_pWeightMap, x, job.m_fBrushY, job.m_fBrushSize,
                         job.m_fBrushStrength);
    });
}

} // namespace

CAlignmentJobRunner::CAlignmentJobRunner()
{
    SetJobBody(eFusion, Fusion);
    SetJobBody(eNormalizeWeightmaps, NormalizeWeightmaps);
    // Once a runner is installed, the scheduler no longer reaches its own fallback for this kind,
    // so without this entry ghost-map blurs would return -2.
    SetJobBody(eBlurGhostMap, CAlignmentThread::BlurGhostMap);
    SetJobBody(eDeGhost, DeGhost);
    SetJobBody(eBrushSmooth, BrushSmooth);
    SetJobBody(eBrushPaint, BrushPaint);
    SetJobBody(eLuminanceMap, LuminanceMap);
    SetJobBody(eDepthMapFusion, DepthMap);
    // Runs while the constructor is still active, which works because the table and the measures
    // are already initialised. Being last, it would replace a body set above for the same kind.
    RegisterAlignmentSearchJobs(*this);
}

void CAlignmentJobRunner::SetJobBody(int kind, FJobBody body)
{
    // Kinds outside 0 to eSaveJpeg are ignored without a message. The table has one slot per value
    // up to 34, so a new kind beyond eSaveJpeg needs a larger array first.
    if (kind >= 0 && kind < int(m_aBodies.size()))
        m_aBodies[std::size_t(kind)] = body;
}

CAlignmentJobRunner::FJobBody CAlignmentJobRunner::JobBody(int kind) const
{
    return kind >= 0 && kind < int(m_aBodies.size()) ? m_aBodies[std::size_t(kind)] : nullptr;
}

void CAlignmentJobRunner::SetThresholdMeasures(const SThresholdMeasures &measures) { m_Measures = measures; }

int CAlignmentJobRunner::Run(CAlignmentThread &job)
{
    // Jobs of one batch come through here at the same time; this only reads the table, so no lock
    // is taken.
    const FJobBody body = JobBody(int(job.m_eType));
    return body ? body(job) : -2;
}

bool CAlignmentJobRunner::HasThresholdMeasures() const
{
    // One missing pointer switches off all four measures, so the series never mixes real results
    // with defaults.
    return m_Measures.convertToMTB && m_Measures.smoothMTB && m_Measures.calcMTBCongruence &&
           m_Measures.calcImageCongruenceConstantSrc;
}

void CAlignmentJobRunner::ConvertToMTB(int slot, const std::uint16_t *rgb, std::uint8_t *bitmap, int width, int height)
{
    // Without the measures the bitmap keeps what the caller had in it.
    if (HasThresholdMeasures())
        m_Measures.convertToMTB(slot, rgb, bitmap, width, height);
}

void CAlignmentJobRunner::SmoothMTB(int slot, int radius, int width, int height, std::uint8_t *bitmap,
                                    std::uint8_t *scratch)
{
    if (HasThresholdMeasures())
        m_Measures.smoothMTB(slot, radius, width, height, bitmap, scratch);
}

float CAlignmentJobRunner::CalcMTBCongruence(const std::uint8_t *a, const std::uint8_t *b, int width, int height)
{
    return HasThresholdMeasures() ? m_Measures.calcMTBCongruence(a, b, width, height) : 0.0f;
}

float CAlignmentJobRunner::CalcImageCongruenceConstantSrc(int slot, const std::uint8_t *smoothed,
                                                          std::uint8_t *scratch1, std::uint8_t *scratch2,
                                                          const std::uint16_t *rgb, int width, int height)
{
    return HasThresholdMeasures()
               ? m_Measures.calcImageCongruenceConstantSrc(slot, smoothed, scratch1, scratch2, rgb, width, height)
               : 0.0f;
}

void CAlignmentJobRunner::ConvertToDeGhostMTB(bool local, const std::uint16_t *rgb, std::uint8_t *bitmap, int width,
                                              int height)
{
    // Calls the core directly, not through the measures, so it works even when
    // HasThresholdMeasures is false.
    if (local)
        MP_convertToDeGhostMTBlocal(rgb, bitmap, width, height, nullptr, nullptr);
    else
        MP_convertToDeGhostMTB(rgb, bitmap, width, height, nullptr, nullptr);
}

CAlignmentJobRunner &CAlignmentJobRunner::Production()
{
    // Built on the first call and kept until the program ends, which matters because the scheduler
    // holds only an unowned pointer to it.
    static CAlignmentJobRunner runner;
    return runner;
}

void CAlignmentJobRunner::InstallProduction()
{
    // A second call changes nothing. A test's runner stays in place only if it was set before this
    // call.
    if (!CAlignmentThread::GetJobRunner())
        CAlignmentThread::SetJobRunner(&Production());
}
