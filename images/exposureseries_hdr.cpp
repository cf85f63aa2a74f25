// The series' recalculation (the result image the post-processing starts
// from) and the marking of moving objects (de-ghosting).

#include "images/exposureseries.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_memory.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/execution/openclmanager.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/operators/hdr/MP_hdrfusion.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"
#include "gui/base/CalculationHold.h"
#include "gui/base/HDRProgressThread.h"
#include "images/AlignmentScheduler.h"
#include "images/ExposureSeriesHost.h"
#include "images/ImageServices.h"
#include "images/RawImportOptions.h"

namespace {

// The context must match the one in the QT_TRANSLATE_NOOP marks below, or the lookup misses and
// the untranslated text is shown.
QString Tr(const char *text) { return QCoreApplication::translate("CExposureSeries", text); }
const QByteArray kRule(61, '_');

// Time stamp of the previous pass of any recalculation (0: none yet).
double s_dLastPassTime = 0.0;

// Clears the whole record, so a caller sets just the fields its kernel needs and the rest are
// zero.
std::unique_ptr<MP_Params> ZeroParams()
{
    auto r = std::make_unique<MP_Params>();
    std::memset(r.get(), 0, sizeof(MP_Params));
    return r;
}

void PrintThreads(int count)
{
    if (MP_UI_GetShowExecuteKernelOutput())
        std::printf("Using up to %d threads at 32BIT\n", count);
}

} // namespace

// Gives the exclusive end row of band i of 32, since 0.03125 is 1/32. With 1000 rows, band 1 ends
// at 31 (31.25 cut off), band 2 at 62 and band 32 at 1000. Because each band starts where the
// previous one ended, rounding neither skips nor repeats a row. With fewer than 32 rows some bands
// are empty.
int CExposureSeries::LuminanceMapBandEnd(int i, int height)
{
    return std::min(height, static_cast<int>(static_cast<double>(i) * height * 0.03125));
}

// The radius grows with the longer side and shrinks as the strength rises. For a longer side of
// 1000 pixels, strength 0 gives 1000 * 0.5 * 0.48 - 1 = 239 and strength 1 gives 1000 * 0.02 *
// 0.48 - 1 = 8.6.
float CExposureSeries::DeGhostBlurRadius(int width, int height, float strength)
{
    return static_cast<float>(std::max(width, height)) * (0.5f - 0.48f * strength) * 0.48f - 1.0f;
}

// Sets up the process-wide calculation state and then runs HDRPass once or twice. Returns false
// when nothing has changed and the call is not forced, and also when a pass could not get its
// result buffer. The host is optional: without one, the steps that update the window are left out.
bool CExposureSeries::HDR(bool force, bool)
{
    const int panorama = MP_UI_GetPanoramaMode();
    if (MP_UI_GetPainterPanoramaMode() == 1)
        MP_UI_SetPanoramaMode(1);
    if (!force && !HasStateChanged(true))
        return false;
    // The passes use the core's tables and its scratch buffer: a run in the
    // background that holds the core (the preview's full-size run) ends at
    // its next look at the cancel request before they start.
    const MP_CoreLock core;
    // The full-size passes on the GUI thread take long: what the user
    // clicks meanwhile is held back and dropped, not carried out afterwards.
    const CCalculationHold hold(!ImageServices::IsPreviewMode());
    MP_UI_SetIsCalculatingMode(1);
    // A batch run keeps the global weights as they are instead of deriving them from the
    // selection.
    if (!MP_UI_GetIsBatchMode())
        CalcGlobalHDRWeightsBySelectedIndex();
    MP_UI_SetIntegralHDRMultiplier(0.0f);
    MP_UI_SetIntegralHDRFusionMetric(0);
    if (m_pHost) {
        m_pHost->EnableSaveProjectAction();
        if (m_pHost->IncrementRecalculationCounter() > 2)
            m_pHost->TimelineSetAllUnselected();
        m_pHost->UpdateWindowTitle();
    }
    const double start = MP_UI_GetActualTime();
    HDRProgressThread::OpenCategory(3, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bildvorbereitung"));
    if (m_pHost)
        m_pHost->FitToScreenOnFirstCalculation();
    MP_Pre_calcPixelMWtable(GetRawImportOptions().deGhostBlend);
    MP_UI_SetFocusNormalizeMode(1);

    // The passes work at an explicit size; the process-wide preview mode is
    // only read, so a series recalculated on a worker thread never changes
    // what the interface shows.
    const bool previewMode = ImageServices::IsPreviewMode();
    // Preview mode runs a single pass that is both the preview pass and the last one. Otherwise
    // the preview pass comes first and the full-size pass second, and a failed preview pass stops
    // the loop before the full size is tried.
    const int passes = previewMode ? 1 : 2;
    bool ok = true;
    for (int p = 0; p < passes && ok; ++p)
        ok = HDRPass(p == 0, p == passes - 1, start);

    if (ok && m_pHost && !m_pHost->IsPostProcessingDockVisible())
        m_pHost->UpdateCompareWindow();
    MP_UI_SetPanoramaMode(panorama);
    MP_UI_SetIsCalculatingMode(0);
    return ok;
}

// Picks the exposure the result is based on, as an index into the given list; -1 is returned for
// an empty list only. A master wins, the last one if several are flagged. Otherwise it is the last
// exposure with an average luminance below 0.5, so 0.2, 0.4, 0.7 gives index 1. If none is that
// dark the middle one is taken: index 2 of four.
int CExposureSeries::ReferenceIndex(const QVector<const CExposure *> &active)
{
    int chosen = -1;
    for (int i = 0; i < active.size(); ++i)
        if (active[i]->m_bMaster)
            chosen = i;
    if (chosen < 0 && !active.isEmpty()) {
        for (int i = 0; i < active.size(); ++i)
            if (active[i]->m_fAvgLuminance < 0.5f)
                chosen = i;
        if (chosen < 0)
            chosen = int(active.size() / 2);
    }
    return chosen;
}

// Uses the same choice among the active exposures as HDRPass, so this is the picture a full-size
// pass copies into its result. The pointer refers to the exposure's own buffer and must not be
// freed by the caller. It is null without an active exposure, and also when the chosen one has no
// full-size picture.
const std::uint16_t *CExposureSeries::FullSizeSource() const
{
    QVector<const CExposure *> active;
    for (const CExposure *e : m_vExposures)
        if (e->m_bActive)
            active.append(e);
    const int chosen = ReferenceIndex(active);
    if (chosen < 0)
        return nullptr;
    const CExposure *e = active[chosen];
    // A synthetic reference is made at the pass; a picture of another size
    // is not read.
    if (e->m_bSynthetic || e->m_iWidth != m_iWidth || e->m_iHeight != m_iHeight)
        return nullptr;
    return e->m_pBuffer;
}

// Calculates the result at one size: synthetic exposures are brought to that size, the reference
// is chosen and its picture is copied to the result buffer. The preview is then sharpened, and in
// heatmap mode the luminance map jobs follow. Returns false only if there is no result buffer.
bool CExposureSeries::HDRPass(bool previewPass, bool lastPass, double start)
{
    if (lastPass)
        HDRProgressThread::AddMessage(3, Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Berechne HDR-Bild")), 0, 0.0f);
    const double sinceLast = MP_UI_CalcTimeDifference(s_dLastPassTime);
    s_dLastPassTime = MP_UI_GetActualTime();
    if (MP_UI_GetShowExecuteKernelOutput())
        std::printf("%s\n%11.4f ms Time since last HDR - MP_buffer_size: %llu\n", kRule.constData(), sinceLast,
                    static_cast<unsigned long long>(MP_buffer_size));

    // Synthetic exposures made for the other pass size are made again from the master. This has to
    // come before the image pointers are gathered below, so that those refer to the pictures of
    // this pass.
    for (CExposure *e : m_vExposures)
        if (e->m_bSynthetic && m_pMaster && e != m_pMaster && e->m_bSyntheticPreview != previewPass)
            e->SyntheticAt(m_pMaster, e->m_fExposureValue, previewPass);

    const int width = previewPass ? m_iWidthPrev : m_iWidth;
    const int height = previewPass ? m_iHeightPrev : m_iHeight;
    // The fusion record holds one exposure: the pass's reference with its
    // weight maps. The active exposures are listed beside it, as the
    // reference is chosen among them.
    auto record = std::make_unique<SHDRFusionData>();
    // The zeroed pointers carry meaning: pMaster stays null unless a reference with a fitting
    // picture is found, and the copy and the luminance map both test it.
    std::memset(record.get(), 0, sizeof(SHDRFusionData));
    auto params = ZeroParams();
    record->iWidth = width;
    record->iHeight = height;
    record->fScale = previewPass ? MP_UI_GetPreviewScalingFactor() : 1.0f;
    record->fSigmoid = m_pHost ? m_pHost->HDRCompression() : 0.0f;

    struct SActive {
        std::uint16_t *image = nullptr;
        std::uint16_t *autoWeight = nullptr;
        std::uint16_t *manualWeight = nullptr;
        const CExposure *exposure = nullptr;
    };
    QVector<SActive> active;
    const SActive *reference = nullptr;
    for (CExposure *e : m_vExposures) {
        if (!e->m_bActive)
            continue;
        // Only pictures of the pass size can be read as such.
        const bool fits = previewPass ? (e->m_iWidthPrev == width && e->m_iHeightPrev == height)
                                      : (e->m_iWidth == width && e->m_iHeight == height);
        SActive a;
        // An exposure of another size still gets an entry, with null pointers, so that it takes
        // part in the choice of the reference. If it is chosen, no other exposure steps in:
        // pMaster is null, the result keeps its content and the pass still returns true.
        a.image = fits ? (previewPass ? e->m_pBufferPrev : e->m_pBuffer) : nullptr;
        a.autoWeight = fits ? (previewPass ? e->m_pAWeightPrev : e->m_pAWeight) : nullptr;
        a.manualWeight = fits ? (previewPass ? e->m_pMWeightPrev : e->m_pMWeight) : nullptr;
        a.exposure = e;
        active.append(a);
    }
    {
        // Built in the same order as the active list, so the chosen index is valid in both. The
        // pointer taken into the active list holds because nothing is appended to it afterwards.
        QVector<const CExposure *> exposures;
        for (const SActive &a : active)
            exposures.append(a.exposure);
        const int chosen = ReferenceIndex(exposures);
        if (chosen >= 0)
            reference = &active[chosen];
    }
    if (reference) {
        record->pImage = reference->image;
        record->pAutoWeight = reference->autoWeight;
        record->pManualWeight = reinterpret_cast<short *>(reference->manualWeight);
        record->iSynthetic = reference->exposure->m_bSynthetic ? 1 : 0;
        record->fGlobalWeight = reference->exposure->m_fGlobalWeight;
        record->fAvgLuminance = reference->exposure->m_fAvgLuminance;
        record->pMaster = reference->image;
    }

    // The result buffer of the pass, when it is missing. A preview-mode
    // calculation makes no full-size result: that stays absent rather than
    // unwritten until a full-size pass fills it. Without memory the
    // calculation ends with the message; the process and the user's work stay.
    std::uint16_t *&result = previewPass ? m_pBufferPrev : m_pBuffer;
    if (!result && width > 0 && height > 0)
        result = static_cast<std::uint16_t *>(MP_AllocImageMemory(static_cast<std::size_t>(width) * height * 6));
    if (!result) {
        if (m_pHost)
            m_pHost->ShowCriticalOutOfMemory();
        else
            ReportOutOfMemory();
        return false;
    }
    record->pResult = result;
    CreateLuminanceRGBFromMaster();
    for (int p = 0; p < 5; ++p)
        record->aParams[p][0] = m_afFusionParameters[p][0];
    params->loopstep = MP_UI_GetLoopstep();
    MP_UI_GetLuminanzConvRGB(&params->lumr, &params->lumg, &params->lumb);
    params->previewscalingfactor = record->fScale;
    params->kernel_exponent = MP_UI_GetKernelExponent();
    if (MP_UI_GetShowExecuteKernelOutput())
        std::printf("Resolution (%d,%d) - Megapixel: %f - Preview scaling: %f\n", width, height,
                    static_cast<double>(width) * height / 1000000.0, record->fScale);
    if (lastPass) {
        HDRProgressThread::AddMessage(3, Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Erzeuge Gewichtungsmaps")), 0, 0.01f);
        HDRProgressThread::AddMessage(3, Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Fusioniere Belichtungsreihe")), 0, 0.7f);
    }

    MP_UI_SetTime();
    MP_ClearBuffer();
    MP_UI_SetIsHDRLuminanceBalanceNeeded(0);
    // Without an active exposure there is no reference: nothing is copied
    // and the result keeps what it held.
    if (record->pMaster) {
        std::memcpy(result, record->pMaster, static_cast<std::size_t>(width) * height * 6);
        if (MP_UI_GetShowExecuteKernelOutput())
            std::printf("%11.4f ms copy image to HDR\n", MP_UI_GetTimeDifference());
        // Only the preview is sharpened, in place, with the result as both source and target; the
        // full-size result remains a plain copy of the reference. Clearing p leaves the fields set
        // above, such as the loop step and the luminance weights, intact.
        if (previewPass) {
            std::memset(params->p, 0, sizeof(params->p));
            params->p[0][0] = 0.4f;
            const float points[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
            std::memcpy(params->p[1], points, sizeof(points));
            params->p[2][0] = 0.0f;
            params->p[2][1] = 100.0f;
            OpenCLManager::getInstance()->executeKernel("MP_calcPixelSharpen", static_cast<unsigned>(width),
                                                        static_cast<unsigned>(height), reinterpret_cast<float *>(result),
                                                        reinterpret_cast<float *>(result), 6, 6, params.get(), -1, 0.0f,
                                                        0.0f, true, true);
        }
    }
    if (MP_UI_GetShowExecuteKernelOutput()) {
        // Measured from the start of HDR(), so the figure of a second pass includes the first.
        // Pixels per millisecond divided by 1000 are megapixels per second: 24,000,000 pixels in
        // 100 ms give 240.
        const double ms = MP_UI_CalcTimeDifference(start);
        std::printf("%11.4f ms HDR calculation time - MP_buffer_size: %llu (%5.2f Megapixel/s)\n", ms,
                    static_cast<unsigned long long>(MP_buffer_size),
                    ms > 0.0 ? static_cast<double>(width) * height / ms / 1000.0 : 0.0);
    }
    if (MP_UI_GetHeatmapMode() && record->pMaster) {
        if (lastPass)
            HDRProgressThread::AddMessage(3, Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Erzeuge Luminanz-Karte")), 0, 0.94f);
        const double mapStart = MP_UI_GetActualTime();
        // One job for each of the 32 row bands. The jobs hold a plain pointer to the fusion
        // record, which must therefore stay alive until Process() has returned.
        CAlignmentScheduler scheduler(32);
        int first = 0;
        for (int i = 1; i <= 32; ++i) {
            CAlignmentThread *job = scheduler.Enqueue(eLuminanceMap);
            job->m_pFusion = record.get();
            job->m_iFirstRow = first;
            job->m_iEndRow = LuminanceMapBandEnd(i, height);
            first = job->m_iEndRow;
        }
        scheduler.Process();
        if (MP_UI_GetShowExecuteKernelOutput())
            std::printf("%11.4f ms Luminance Map\n", MP_UI_CalcTimeDifference(mapStart));
    }
    if (lastPass)
        HDRProgressThread::AddMessage(3, Tr(QT_TRANSLATE_NOOP("CExposureSeries", "HDR-Berechnung abgeschlossen")), 0, 1.0f);
    return true;
}

// Searches each real exposure for moving objects against the reference exposure, then blurs the
// weight maps of those whose job reported 1, at full size and at preview size. The maps belong to
// the exposures and are changed through the pointers handed to the jobs. The strength goes to the
// search jobs and also sets the blur radius.
void CExposureSeries::CalcDeGhostWeights(float strength)
{
    // The ghost search frees the core's scratch buffer, sets its ghost and
    // brush modes and runs on its task pool (also in the jobs it waits for).
    const MP_CoreLock core;
    HDRProgressThread::OpenCategory(8, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Geisterbildkorrektur"));
    HDRProgressThread::AddMessage(8, Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Ermittle Geisterbilder")), 0, 0.0f);
    std::printf("%s\nAutomatic De-Ghosting\n", kRule.constData());
    MP_ClearBuffer();
    // The alignment setting is shared by the whole process, so its old value is kept here and put
    // back on both ways out.
    const int levels = MP_UI_GetAlignMTBSize();
    MP_UI_SetAlignMTBSize(4);
    const int w = m_iWidth, h = m_iHeight, pw = m_iWidthPrev, ph = m_iHeightPrev;
    CreateLuminanceRGBFromMaster();
    MP_UI_SetDeGhostLocalMode(GetRawImportOptions().deGhostLocal ? 1 : 0);
    MP_UI_SetDeGhostLocalMethod(0);

    const std::size_t previewPixels = pw > 0 && ph > 0 ? static_cast<std::size_t>(pw) * ph : 0;
    // One byte per preview pixel, zeroed so that its content is defined even when the conversion
    // below is skipped. Without preview pixels or memory the search ends here, with the progress
    // set to complete.
    std::uint8_t *reference = previewPixels ? static_cast<std::uint8_t *>(std::calloc(previewPixels, 1)) : nullptr;
    if (!reference) {
        HDRProgressThread::AddMessage(8, 1.0f);
        MP_UI_SetAlignMTBSize(levels);
        return;
    }
    std::printf("Find best exposure:\n");
    // The last exposure flagged as master is the reference; without a master it is the first one
    // in the series.
    int refIndex = 0;
    for (int i = 0; i < m_vExposures.size(); ++i)
        if (m_vExposures[i]->m_bMaster)
            refIndex = i;
    std::printf("Best Exposure is %d: %d\n", refIndex, 0);
    const CExposure *ref = m_vExposures.isEmpty() ? nullptr : m_vExposures[refIndex];
    double t = MP_UI_GetActualTime();
    IAlignmentJobRunner *runner = CAlignmentThread::GetJobRunner();
    // The reference bitmap serves the ghost jobs only: none without another
    // real exposure.
    bool anyJob = false;
    for (const CExposure *e : m_vExposures)
        anyJob = anyJob || (!e->m_bSynthetic && e != ref);
    // The conversion reads the preview as pw by ph pixels, so a reference exposure whose preview
    // has another size must not be passed in.
    if (anyJob && ref && runner && ref->m_pBufferPrev && ref->m_iWidthPrev == pw && ref->m_iHeightPrev == ph)
        runner->ConvertToDeGhostMTB(MP_UI_GetDeGhostLocalMode() != 0, ref->m_pBufferPrev, reference, pw, ph);
    std::printf("%11.4f ms Reference MTB\n", MP_UI_CalcTimeDifference(t));
    HDRProgressThread::AddMessage(8, 0.2f);

    // Stays 0 for exposures that get no job, which are the reference and the synthetic ones, so
    // the blur passes them over.
    QVector<int> status(m_vExposures.size(), 0);
    t = MP_UI_GetActualTime();
    {
        const int threads = MP_UI_getPossibleThreadsFromMemorySize(static_cast<unsigned>(w), static_cast<unsigned>(h), 1);
        PrintThreads(threads);
        // The ghost dabs are round. The jobs run side by side, so the brush
        // type is set once around all of them, not by each job.
        const int brushType = MP_UI_GetBrushTypeMode();
        MP_UI_SetBrushTypeMode(0);
        // The destructor puts the brush type back at the end of the block. The scheduler is
        // declared after it and is therefore destroyed first, so the type is not changed back
        // while the scheduler still exists.
        struct SRestoreBrush {
            int type;
            ~SRestoreBrush() { MP_UI_SetBrushTypeMode(type); }
        } restoreBrush{brushType};
        CAlignmentScheduler scheduler(threads);
        for (int i = 0; i < m_vExposures.size(); ++i) {
            CExposure *e = m_vExposures[i];
            if (e->m_bSynthetic || e == ref)
                continue;
            CAlignmentThread *job = scheduler.Enqueue(eDeGhost);
            job->m_pExposure = e;
            job->m_iWidth = w;
            job->m_iHeight = h;
            job->m_iPreviewWidth = pw;
            job->m_iPreviewHeight = ph;
            job->m_pImage2 = e->m_pBufferPrev;
            job->m_pReference = reference;
            job->m_pWeightMapPreview = reinterpret_cast<std::int16_t *>(e->m_pMWeightPrev);
            job->m_pWeightMap = reinterpret_cast<std::int16_t *>(e->m_pMWeight);
            job->m_fDeGhostStrength = strength;
            // Exposures are skipped, so job numbers and exposure numbers differ: with four real
            // exposures and the reference at index 1, the three jobs carry the tags 0, 2 and 3.
            // The tag leads each result back to its exposure.
            job->m_iTag = i;
        }
        scheduler.Process();
        // The results are valid after Process() and must be read inside this block, since the job
        // objects are reached through the scheduler.
        for (const CAlignmentThread *job : scheduler.Threads())
            if (job->m_iTag >= 0 && job->m_iTag < status.size())
                status[job->m_iTag] = job->m_iResult;
    }
    std::printf("%11.4f ms CalcDeGhostWeights()\n", MP_UI_CalcTimeDifference(t));
    HDRProgressThread::AddMessage(8, Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Glätte Geisterbildbereiche")), 0, 0.7f);

    // Blurs the ghost maps of one size. The radius follows that size, so the soft edge covers
    // about the same part of the picture in both: at strength 0.5, a side of 6000 gives 747.8 and
    // a side of 1500 gives 186.2.
    auto blur = [&](bool preview) {
        const int bw = preview ? pw : w, bh = preview ? ph : h;
        const double bt = MP_UI_GetActualTime();
        // All jobs of this call share the one parameter record. It is declared before the
        // scheduler and so outlives it.
        auto params = ZeroParams();
        params->p[0][0] = DeGhostBlurRadius(bw, bh, strength);
        params->p[1][0] = 2.0f;
        const int threads =
            MP_UI_getPossibleThreadsFromMemorySize(static_cast<unsigned>(bw), static_cast<unsigned>(bh), 2);
        PrintThreads(threads);
        CAlignmentScheduler scheduler(threads);
        for (int i = 0; i < m_vExposures.size(); ++i) {
            if (status[i] != 1)
                continue;
            CExposure *e = m_vExposures[i];
            CAlignmentThread *job = scheduler.Enqueue(eBlurGhostMap);
            job->m_pExposure = e;
            job->m_pWeightMap = reinterpret_cast<std::int16_t *>(preview ? e->m_pMWeightPrev : e->m_pMWeight);
            job->m_iWidth = bw;
            job->m_iHeight = bh;
            job->m_pBlurParams = params.get();
            job->m_iTag = i;
        }
        scheduler.Process();
        if (MP_UI_GetShowExecuteKernelOutput())
            std::printf(preview ? "%11.4f ms CalcDeGhostBlur()-Preview\n" : "%11.4f ms CalcDeGhostBlur()-Fullsize\n",
                        MP_UI_CalcTimeDifference(bt));
    };
    blur(false);
    blur(true);
    HDRProgressThread::AddMessage(8, 1.0f);
    // The search jobs read this bitmap through a plain pointer, so it can be released only after
    // their scheduler has finished. The blur jobs do not receive it.
    std::free(reference);
    MP_UI_SetAlignMTBSize(levels);
}
