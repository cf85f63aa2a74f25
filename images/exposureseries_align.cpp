// Series alignment, the exposure latitude optimisation and their entry: the
// searches run as jobs on the alignment scheduler, one exposure a job.

#include "images/exposureseries.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "core/analysis/MP_lumstats.h"
#include "core/execution/openclmanager.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/align/MP_align_mtb.h"
#include "core/operators/align/MP_align_search.h"
#include "core/operators/align/MP_align_settings.h"
#include "core/pixels/MP_interpol.h"
#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"
#include "gui/base/HDRProgressThread.h"
#include "images/AlignmentScheduler.h"
#include "images/ImageServices.h"

namespace {

constexpr unsigned kAlignCategory = 6;
constexpr unsigned kOptimizeCategory = 7;

// The fixed context matches the one in the QT_TRANSLATE_NOOP marks below, so a literal marked in a
// table or passed as a message is found in the catalogue when it is translated here at run time.
QString tr(const char *text) { return QCoreApplication::translate("CExposureSeries", text); }

// Restores the core's kernel-output setting on every way out.
struct SKernelOutput {
    // The member initialiser runs before the constructor body, so the old setting is read before
    // the new one is written. Swapping the two would save the new value and restore nothing.
    int saved = MP_UI_GetShowExecuteKernelOutput();
    explicit SKernelOutput(int on) { MP_UI_SetShowExecuteKernelOutput(on); }
    ~SKernelOutput() { MP_UI_SetShowExecuteKernelOutput(saved); }
};

// Maps every channel through the re-exposure curve that turns p0 into p1.
void ReExpose(MP_Params &record, float p0, float p1, const std::uint16_t *src, std::uint16_t *dst, int w, int h)
{
    // A null picture or an empty size is a quiet no-op, so callers need not test exposures that
    // hold no pixels.
    if (!src || !dst || w < 1 || h < 1)
        return;
    // Only these two fields of the record change between calls. Running the curve again with p0
    // and p1 swapped is how Align takes a temporary exposure back, so both calls must use the same
    // pair of values.
    record.p[0][0] = p0;
    record.p[1][0] = p1;
    // Source and destination may be the same buffer, and Align mostly uses it so. The const_cast
    // only serves the kernel's parameter type.
    OpenCLManager::getInstance()->executeKernel("MP_calcPixelReExposePicture", unsigned(w), unsigned(h),
                                                reinterpret_cast<float *>(const_cast<std::uint16_t *>(src)),
                                                reinterpret_cast<float *>(dst), 6, 6, &record, -1, 0.0f, 0.0f, true,
                                                true);
}

// Returns null when memory is short instead of throwing; Align checks this before it alters any
// picture. Zeroing gives each field that ReExpose leaves alone a defined value.
std::unique_ptr<MP_Params> ZeroedAlignRecord()
{
    std::unique_ptr<MP_Params> r(new (std::nothrow) MP_Params);
    if (r)
        std::memset(r.get(), 0, sizeof(MP_Params));
    return r;
}

// The report text of a search status and its level.
struct SStatusText {
    const char *text;
    unsigned level;
};
// The texts come back untranslated and go through tr() where they are reported. Level 0 is
// success, 1 a search that left the exposure as it was, 2 a failure of memory or input; a status
// without a case of its own counts as no improvement.
SStatusText StatusText(int status)
{
    switch (status) {
    case 0:
        return {QT_TRANSLATE_NOOP("CExposureSeries", "wurde erfolgreich ausgerichtet"), 0};
    case -1:
        return {QT_TRANSLATE_NOOP("CExposureSeries", "nicht genug freier Speicher verfügbar"), 2};
    case -2:
        return {QT_TRANSLATE_NOOP("CExposureSeries", "enthält einen Leerzeiger"), 2};
    case -3:
        return {QT_TRANSLATE_NOOP("CExposureSeries", "enthält zu wenig Information"), 1};
    case -4:
        return {QT_TRANSLATE_NOOP("CExposureSeries", "benötigt keine Ausrichtung"), 1};
    default:
        return {QT_TRANSLATE_NOOP("CExposureSeries", "erreichte keine Verbesserung"), 1};
    }
}

} // namespace

// Brightens or darkens the master and extreme exposures for the search, runs the chosen searches
// in one or more passes with an optional crop after each, then takes the exposures back and
// rebuilds synthetics and previews. With "only" set, just that exposure is aligned, though a crop
// still resizes the series. The unnamed bool has no effect.
void CExposureSeries::Align(int firstDetailPass, bool shift, bool rotate, bool zoom, bool detail, bool microDetail,
                            float searchRadius, float accuracy, bool autoCrop, int interpolation, bool multiPass,
                            CExposure *only, bool, int quality)
{
    HDRProgressThread::OpenCategory(kAlignCategory, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bildausrichtung"));
    MP_UI_SetAlignQualityValues(quality);
    std::unique_ptr<MP_Params> record = ZeroedAlignRecord();
    SKernelOutput output(1);
    MP_UI_CalcZoomTable(interpolation);
    std::printf("%s\nAlignment -> Radius: %f Quality: %f\n", QByteArray(61, '_').constData(), double(searchRadius),
                double(accuracy));
    HDRProgressThread::AddMessage(kAlignCategory, tr("Berechne Bildausrichtung"), 0, 0.0f);

    // Looks the master up afresh on each call, since its buffer has to be fetched again after
    // Resize. It gives null if no exposure is the master, and the last one if several are marked.
    auto masterBuffer = [this]() -> std::uint16_t * {
        std::uint16_t *m = nullptr;
        for (CExposure *e : m_vExposures)
            if (e->m_bMaster)
                m = e->m_pBuffer;
        return m;
    };
    std::uint16_t *master = masterBuffer();
    const int searches = int(shift) + int(rotate) + int(zoom) + int(detail) + int(microDetail);
    // Share of the progress bar for the searches, split evenly among the enabled kinds: shift,
    // rotate and detail together give 0.85 / 3, about 0.283 each. With shift, 0.1 is left for
    // cropping and the rest for the closing steps.
    const float base = shift ? 0.85f : 0.95f;
    float step = searches > 0 ? base / float(searches) : base;
    MP_ClearBuffer();
    CreateLuminanceRGBFromMaster();
    // Leaving here needs no undo, because no exposure has been re-exposed yet.
    if (!master || !record)
        return;
    int width = m_iWidth, height = m_iHeight;

    HDRProgressThread::AddMessage(kAlignCategory, tr("Masterbild wird temporär umbelichtet"), 0);
    // The mean must be taken before the master is changed, as l0 is also needed to undo the step.
    // A mean of 0.3 moves 0.5 to 0.7, so a dark master is brightened and a bright one darkened.
    const float l0 = MP_UI_GetAverageLuminance(master, float(width), float(height));
    ReExpose(*record, 0.5f, 1.0f - l0, master, master, width, height);

    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    std::unique_ptr<std::uint8_t[]> bitmap(new (std::nothrow) std::uint8_t[pixels]);
    std::unique_ptr<std::uint8_t[]> scratch(new (std::nothrow) std::uint8_t[pixels]);
    // The master is already re-exposed at this point, so a failed allocation has to run the
    // reverse curve before leaving.
    if (!bitmap || !scratch) {
        ReExpose(*record, 1.0f - l0, 0.5f, master, master, width, height);
        return;
    }

    const int count = int(m_vExposures.size());
    // Synthetic exposures are left out because they are derived from the master further down, and
    // the master because it is the reference itself.
    auto eligible = [&](const CExposure *e) { return !e->m_bSynthetic && !e->m_bMaster && (!only || e == only); };
    int eligibleCount = 0;
    for (const CExposure *e : m_vExposures)
        eligibleCount += eligible(e);
    std::printf("%d Pictures found for alignment\n", eligibleCount);

    // Indexed like m_vExposures. The value -1 means not re-exposed; 0 cannot serve as the marker,
    // since a mean of 1.0 gives a factor of exactly 0.
    std::vector<float> factor(std::size_t(count), -1.0f);
    std::vector<int> skip(std::size_t(count), 0), aligned(std::size_t(count), 0);
    const double reexposeStart = MP_UI_GetActualTime();
    if (searches > 0 && eligibleCount > 0) {
        for (int i = 0; i < count; ++i) {
            CExposure *e = m_vExposures[i];
            if (!eligible(e))
                continue;
            const float l = MP_UI_GetAverageLuminance(e->m_pBuffer, float(width), float(height));
            // Only nearly black or nearly white exposures are changed for the search. A mean of
            // 0.01 gives 0.99 * 0.99 = 0.9801 and is strongly brightened; a mean of 0.99 gives
            // 0.0001 and is strongly darkened.
            if (l <= 0.02f || l >= 0.98f) {
                const float f = (1.0f - l) * (1.0f - l);
                std::printf("Umbelichtung von %f auf %f0\n", double(l), double(f));
                HDRProgressThread::AddMessage(kAlignCategory,
                                              e->m_sFileName + QLatin1Char(' ') + tr("wird temporär umbelichtet"), 0);
                factor[std::size_t(i)] = f;
                ReExpose(*record, 0.5f, f, e->m_pBuffer, e->m_pBuffer, width, height);
            }
        }
        std::printf("%11.4f ms Umbelichtung\n", MP_UI_GetActualTime() - reexposeStart);
    }

    MP_UI_SetAlignMultiPassMode(multiPass ? 1 : 0);
    const bool several = MP_UI_GetAlignMultiPassMode() != 0;
    // The limit is raised to at least 1 because the progress steps are divided by it. The mode is
    // read back from the setting just written, not taken from the parameter.
    const int maxPasses = several ? std::max(MP_align_mulitpass_maxpasses, 1) : 1;
    const int minPasses = several ? 2 : 1;

    const double fullStart = MP_UI_GetActualTime();
    const int threads = MP_UI_getPossibleThreadsFromMemorySize(unsigned(width), unsigned(height), 8);
    std::printf("Using up to %d threads at 32BIT\n", threads);
    int real = 0;
    for (const CExposure *e : m_vExposures)
        real += !e->m_bSynthetic && !e->m_bMaster;
    // Scratch of the search jobs, taken in turn; a job whose scratch could
    // not be had gets none and its search allocates its own.
    std::vector<std::unique_ptr<std::uint8_t[]>> scratches(std::size_t(std::min(32, real)));
    // One buffer for each real exposure, at most 32, and none if there is only the master. At 8
    // bytes a pixel, a 6000 x 4000 picture needs 192,000,000 bytes each, so a failed allocation is
    // expected and tolerated.
    for (auto &b : scratches) {
        b.reset(new (std::nothrow) std::uint8_t[pixels * 8]);
        if (!b)
            std::printf("Alignment: no scratch of %zu bytes; the search allocates its own\n", pixels * 8);
    }

    // Each kind's share is spread over the most passes that may run. If the loop ends sooner the
    // bar stays behind until the final message sets it to 1.
    step /= float(maxPasses);
    float progress = 0.0f;
    // The starting averages decide nothing: pass 0 is below minPasses, so the loop is entered
    // without looking at them, and each pass overwrites all five.
    float avgS = 1.0f, avgR = 1.0f, avgZ = 1.0f, avgD = 1.0f, avgM = 1.0f, overall = 0.0f;
    bool detailDone = false, microDone = false;
    int pass = 0;
    // The minimum number of passes runs regardless of gain. After that another pass needs the
    // summed improvement of the last one to exceed the configured minimum, so with two minimum
    // passes the third depends on what the second achieved.
    while (pass < minPasses ||
           (pass < maxPasses && MP_align_multipass_minimumimprove < avgS + avgR + avgZ + avgD + avgM)) {
        ++pass;
        // The master's bitmap is the searches' reference: made only when a
        // search has an exposure to move (a lone master has none).
        bool anySearch = false;
        for (int i = 0; i < count; ++i)
            anySearch = anySearch || (eligible(m_vExposures[i]) && !skip[std::size_t(i)]);
        if (searches > 0 && anySearch) {
            // Rebuilt in every pass because a crop may have changed the master's size and buffer.
            // The bitmap was allocated for the first size and still fits, as the crop rectangle
            // stays inside the picture.
            MP_convertToMTB(-1, master, bitmap.get(), width, height, nullptr, nullptr, nullptr);
            MP_smoothMTB(-1, 2, width, height, bitmap.get(), scratch.get());
        }
        // This record covers one pass only, while skip lasts until the end of the alignment.
        std::fill(aligned.begin(), aligned.end(), 0);
        // Starts as the whole picture; each job that moves a picture as a whole can only narrow
        // it.
        int left = 0, top = 0, right = width, bottom = height;

        // Runs one kind over the eligible exposures not skipped; returns
        // the kind's average improvement.
        auto runKind = [&](EAlignmentType kind, const char *message, const char *timing, bool *done) -> float {
            const double start = MP_UI_GetActualTime();
            // A scheduler of its own for each kind makes the kinds run one after another:
            // Process() is called and the results are read before the next kind queues anything.
            CAlignmentScheduler scheduler(threads);
            HDRProgressThread::AddMessage(kAlignCategory, tr(message), 0);
            std::vector<std::pair<int, CAlignmentThread *>> jobs;
            int j = 0;
            for (int i = 0; i < count; ++i) {
                CExposure *e = m_vExposures[i];
                if (!eligible(e) || skip[std::size_t(i)])
                    continue;
                CAlignmentThread *job = scheduler.Enqueue(kind);
                job->m_pExposure = e;
                job->m_pImage = master;
                job->m_pImage2 = e->m_pBuffer;
                job->m_iWidth = width;
                job->m_iHeight = height;
                // Micro detail jobs keep their own defaults for accuracy and radius.
                if (kind != eAlignMicroDetail) {
                    job->m_fSearch1 = accuracy;
                    job->m_fSearch2 = searchRadius;
                }
                if (kind == eAlignDetail || kind == eAlignRotate || kind == eAlignZoom)
                    job->m_fSearch4 = 0.9f;
                if (kind == eAlignDetail)
                    job->m_iSearch3 = 64;
                job->m_pReference = bitmap.get();
                job->m_iTag = i;
                job->m_iSearch5 = interpolation;
                job->m_iLevel = pass;
                job->m_pBuffer = scratches.empty() ? nullptr : scratches[std::size_t(j) % scratches.size()].get();
                // The index is kept with the job because skipped exposures leave gaps, so the
                // position in this list is not the position in the series. The pointers are used
                // only while the scheduler is in scope.
                jobs.emplace_back(i, job);
                ++j;
            }
            scheduler.Process();
            // Assumes the kind is finished and takes that back below as soon as one exposure
            // improves. If three exposures are searched and none succeeds, the flag stays true and
            // later passes leave the kind out.
            if (done)
                *done = true;
            float sum = 0.0f;
            const bool local = kind == eAlignDetail || kind == eAlignMicroDetail;
            int n = 0;
            for (const auto &[i, job] : jobs) {
                const int status = job->m_iResult;
                const SStatusText t = StatusText(status);
                HDRProgressThread::AddMessage(kAlignCategory,
                                              m_vExposures[i]->m_sFileName + QLatin1Char(' ') + tr(t.text), t.level,
                                              progress);
                if (status == 0) {
                    // Only successful jobs add to the gain, so a failed search cannot pull the
                    // average down.
                    sum += job->m_fCongruenceAfter - job->m_fCongruenceBefore;
                    aligned[std::size_t(i)] = 1;
                    if (done && local)
                        *done = false;
                } else if (status == -3 || (status == -4 && local)) {
                    // Too little information rules an exposure out for all remaining kinds and
                    // passes. "Needs no alignment" does so only for the detail kinds; after a
                    // shift, rotate or zoom search the exposure stays in, since another kind may
                    // still improve it.
                    skip[std::size_t(i)] = 1;
                }
                std::printf("%d to Master - from %f to %f - Error:%d\n", n++, double(job->m_fCongruenceBefore),
                            double(job->m_fCongruenceAfter), status);
                // Keeps the area common to all pictures: left edges of 12 and 20 give 20, right
                // edges of 3990 and 3980 give 3980. Detail searches do not take part in the crop.
                if (!local) {
                    left = std::max(left, job->m_iLeft);
                    top = std::max(top, job->m_iTop);
                    right = std::min(right, job->m_iRight);
                    bottom = std::min(bottom, job->m_iBottom);
                }
            }
            std::printf(timing, MP_UI_GetActualTime() - start);
            std::printf("\n");
            progress += step;
            HDRProgressThread::AddMessage(kAlignCategory, progress);
            // Divides by all eligible exposures, including those skipped in this pass. If two of
            // four gain 0.02 each, the result is 0.01, so the loop's stop test sees less gain as
            // exposures drop out.
            return eligibleCount > 0 ? sum / float(eligibleCount) : 0.0f;
        };

        // A kind that is off or finished yields 0 and so adds nothing to the sum that decides on
        // another pass.
        avgR = rotate ? runKind(eAlignRotate, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Rotate-Bildausrichtung"),
                                "%11.4f ms AlignRotate Gesamt", nullptr)
                      : 0.0f;
        avgS = shift ? runKind(eAlignScroll,
                               QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Verschiebungs-Bildausrichtung"),
                               "%11.4f ms AlignScroll Gesamt", nullptr)
                     : 0.0f;
        avgZ = zoom ? runKind(eAlignZoom, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Zoom-Bildausrichtung"),
                              "%11.4f ms AlignZoom Gesamt", nullptr)
                    : 0.0f;
        // Detail and micro detail wait for firstDetailPass, so the coarser kinds go first. With a
        // value of 2 both contribute 0 in pass 1.
        avgD = (detail && !detailDone && pass >= firstDetailPass)
                   ? runKind(eAlignDetail, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Detail-Bildausrichtung"),
                             "%11.4f ms AlignDetail Gesamt", &detailDone)
                   : 0.0f;
        avgM = (microDetail && !microDone && pass >= firstDetailPass)
                   ? runKind(eAlignMicroDetail,
                             QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Mikrodetail-Bildausrichtung"),
                             "%11.4f ms AlignMikro Gesamt", &microDone)
                   : 0.0f;

        // Under this setting an exposure that no kind improved in this pass is left out of the
        // later ones. Ineligible exposures get marked too, which changes nothing for them.
        if (MP_align_skip_on_no_change == 1)
            for (int i = 0; i < count; ++i)
                if (!aligned[std::size_t(i)])
                    skip[std::size_t(i)] = 1;

        if (autoCrop && (left > 0 || top > 0 || right < width || bottom < height)) {
            const double start = MP_UI_GetActualTime();
            HDRProgressThread::AddMessage(kAlignCategory, tr("Unnötige Bereiche werden entfernt"), 0);
            std::printf("Cropping Images\nOld size: %d/%d - %d/%d\nPlanned Size: %d,%d - %d,%d\n", width, height,
                        m_iWidthPrev, m_iHeightPrev, left, top, right, bottom);
            // Keep the rectangle inside the image, then widen it to at
            // least 500 pixels each way.
            left = std::clamp(left, 0, width);
            right = std::clamp(right, left, width);
            top = std::clamp(top, 0, height);
            bottom = std::clamp(bottom, top, height);
            int steps = 0;
            // Each step adds a pixel on both sides, so 300 to 700 becomes 250 to 750 after 50
            // steps. At a picture border only the free side grows. A picture under 500 pixels can
            // never meet the test, and the step limit ends the loop.
            for (; steps < 1000; ++steps) {
                if (right - left < 500) {
                    --left;
                    ++right;
                    if (bottom - top < 500) {
                        --top;
                        ++bottom;
                    }
                } else if (bottom - top >= 500) {
                    break;
                } else {
                    --top;
                    ++bottom;
                }
                left = std::max(left, 0);
                top = std::max(top, 0);
                right = std::min(right, width);
                bottom = std::min(bottom, height);
            }
            std::printf("Count: %d Cropped Size: %d,%d - %d,%d\n", steps, left, top, right, bottom);
            Resize(left, top, right, bottom, false);
            // Size and master pointer must be renewed together after Resize, because the next pass
            // and the steps after the loop use these locals.
            width = m_iWidth;
            height = m_iHeight;
            master = masterBuffer();
            std::printf("New size: %d/%d - %d/%d\n", width, height, m_iWidthPrev, m_iHeightPrev);
            progress += 0.1f / float(maxPasses);
            HDRProgressThread::AddMessage(kAlignCategory, progress);
            std::printf("%11.4f ms Alignment Rescale\n", MP_UI_GetActualTime() - start);
        }
        std::printf("Alignment Pass %d - avg.Improvement S:%6.4f R:%6.4f Z:%6.4f D:%6.4f M:%6.4f\n", pass,
                    double(avgS), double(avgR), double(avgZ), double(avgD), double(avgM));
        overall += avgS + avgR + avgZ + avgD + avgM;
    }
    std::printf("Overall Improvement: %7.5f\n", double(overall));
    // Frees the search scratch before the previews are built, which need memory of their own.
    scratches.clear();

    // Reverses the temporary exposure with the stored factor, at the size the pictures have after
    // cropping. Exposures still marked -1 were not changed and are passed over.
    if (searches > 0 && eligibleCount > 0) {
        const double start = MP_UI_GetActualTime();
        for (int i = 0; i < count; ++i)
            if (factor[std::size_t(i)] >= 0.0f)
                ReExpose(*record, factor[std::size_t(i)], 0.5f, m_vExposures[i]->m_pBuffer,
                         m_vExposures[i]->m_pBuffer, width, height);
        std::printf("%11.4f ms Zurückbelichtung\n", MP_UI_GetActualTime() - start);
    }
    std::printf("%11.4f ms Alignment Full\n", MP_UI_GetActualTime() - fullStart);
    master = masterBuffer();
    HDRProgressThread::AddMessage(kAlignCategory, tr("Masterbild wird wieder hergestellt"), 0);
    // Has to come before the synthetic exposures are rebuilt, as they are computed from the
    // master's pixels and would otherwise inherit its temporary exposure.
    ReExpose(*record, 1.0f - l0, 0.5f, master, master, width, height);

    const double previewStart = MP_UI_GetActualTime();
    HDRProgressThread::AddMessage(kAlignCategory, tr("Erstelle Preview Belichtungsreihe"), 0);
    const int previewThreads = MP_UI_getPossibleThreadsFromMemorySize(unsigned(width), unsigned(height), 0);
    std::printf("Using up to %d threads at 32BIT\n", previewThreads);
    {
        CAlignmentScheduler scheduler(previewThreads);
        for (CExposure *e : m_vExposures) {
            // A synthetic exposure is computed anew from the restored master with its own exposure
            // value, before its preview job is queued. Previews are rebuilt for the whole series,
            // even when a single exposure was aligned.
            if (e->m_bSynthetic)
                ReExpose(*record, 0.5f, e->m_fExposureValue, master, e->m_pBuffer, width, height);
            scheduler.Enqueue(eRebuildPreview)->m_pExposure = e;
        }
        scheduler.Process();
    }
    std::printf("%11.4f ms build Preview exposure\n", MP_UI_GetActualTime() - previewStart);
    HDRProgressThread::AddMessage(kAlignCategory, 1.0f);
}

namespace {

// Latitude optimisation: the real exposures' mean luminances climb in
// series order along a power curve from the darkest to the brightest.
void OptimizeLatitude(const QVector<CExposure *> &exposures, int width, int height, int pw, int ph, bool gamma)
{
    SKernelOutput output(0);
    const double start = MP_UI_GetActualTime();
    HDRProgressThread::OpenCategory(kOptimizeCategory, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Belichtungsoptimierung"));
    const float exponent = MP_UI_GetLatitudeOptimizeExponent();
    std::printf("%s\n%s%f\n", QByteArray(61, '_').constData(),
                gamma ? "OptimizeLatitude (GammaCorrction)-> Exponent: " : "OptimizeLatitude(ExposureValue) -> Exponent: ",
                double(exponent));
    HDRProgressThread::AddMessage(kOptimizeCategory, tr("Berechne Belichtungsreihen Optimierung"), 0, 0.0f);
    HDRProgressThread::AddMessage(kOptimizeCategory, tr("Belichtungen werden ermittelt"), 0);
    // Works on the small preview, not the full picture. The gamma variant judges by midtone
    // luminance, the other by the plain mean.
    auto measure = [&](const CExposure *e) {
        return gamma ? MP_UI_GetAverageMidtoneLuminanceFull(e->m_pBufferPrev, float(pw), float(ph))
                     : MP_UI_GetAverageLuminanceFull(e->m_pBufferPrev, float(pw), float(ph));
    };
    auto counted = [](const CExposure *e) { return !e->m_bSynthetic && e->m_pBufferPrev; };
    const int n = int(exposures.size());
    // Starts with the limits reversed so that the first measured value replaces both.
    float lmin = 1.0f, lmax = 0.0f;
    int m = 0;
    for (int i = 0; i < n; ++i) {
        if (counted(exposures[i])) {
            const float l = measure(exposures[i]);
            lmin = std::min(lmin, l);
            lmax = std::max(lmax, l);
            ++m;
        }
        HDRProgressThread::AddMessage(kOptimizeCategory, float(i + 1) * 0.1f / float(n));
    }
    std::printf("Bilder:%d Min: %f Max:%f\n", m, double(lmin), double(lmax));
    // A series with too little spread is stretched at both ends. Means of 0.40 and 0.45 become
    // about 0.22 and 0.62, since a power above 1 lowers a value between 0 and 1 and a power below
    // 1 raises it.
    if (lmax - lmin < 0.1f) {
        lmin = std::pow(lmin, 1.6666666f);
        lmax = std::pow(lmax, 0.6f);
        std::printf("Belichtungsdistanz vergrößern Min: %f Max:%f\n", double(lmin), double(lmax));
    }
    // At least three counted exposures are needed: with two there is nothing between the ends to
    // place. This also keeps the divisor m - 1 above zero. Negative preview sizes are raised to 0
    // before they become unsigned.
    if (MP_UpdateBuffer(std::uint64_t(std::max(pw, 0)) * std::uint64_t(std::max(ph, 0)) * 6) && m > 2) {
        CAlignmentScheduler scheduler(MP_UI_getPossibleThreadsFromMemorySize(unsigned(pw), unsigned(ph), 7));
        int k = 0;
        for (int i = 0; i < n; ++i) {
            CExposure *e = exposures[i];
            if (counted(e)) {
                const float l = measure(e);
                if (l >= lmin && l <= lmax) {
                    // The first exposure gets lmin, the last lmax. For the third of five, share is
                    // 0.5; with limits 0.2 and 0.8, exponent 1 gives 0.5, while exponent 2 gives
                    // 0.25 * 0.6 + 0.2 = 0.35. The order of the series decides the target, not the
                    // measured brightness.
                    const double share = double(float(k) / float(m - 1));
                    const float target = float(std::pow(share, double(MP_UI_GetLatitudeOptimizeExponent())) *
                                                   double(lmax - lmin) +
                                               double(lmin));
                    std::printf("%s: %6.4f dlum: %6.4f\n", e->m_sFileName.toLatin1().constData(), double(l),
                                double(target));
                    CAlignmentThread *job = scheduler.Enqueue(gamma ? eOptimizeByGamma : eOptimizeByExposureValue);
                    job->m_pExposure = e;
                    job->m_iWidth = width;
                    job->m_iHeight = height;
                    job->m_iPreviewWidth = pw;
                    job->m_iPreviewHeight = ph;
                    job->m_pImage = job->m_pImage2 = e->m_pBuffer;
                    job->m_pPreview = job->m_pPreview2 = e->m_pBufferPrev;
                    job->m_fOptimize1 = l;
                    job->m_fOptimize2 = target;
                    // Counts queued jobs instead of using i, so that synthetic exposures leave no
                    // gaps in the curve.
                    ++k;
                }
            }
            // Measuring takes the first tenth of the bar and queueing moves it from 0.1 to 0.8;
            // the closing message completes it.
            HDRProgressThread::AddMessage(kOptimizeCategory, float(i + 1) * 0.7f / float(n) + 0.1f);
        }
        scheduler.Process();
        for (const CExposure *e : exposures)
            if (counted(e))
                std::printf("%s: %6.4f\n", e->m_sFileName.toLatin1().constData(), double(measure(e)));
    }
    HDRProgressThread::AddMessage(kOptimizeCategory, tr("Belichtungsreihen Optimierung abgeschlossen"), 0, 1.0f);
    std::printf("%6.2f ms OptimizeLatitude Full\n", MP_UI_GetActualTime() - start);
}

} // namespace

// Measures by the plain mean and has the jobs change the exposure value.
void CExposureSeries::OptimizeLatitudeExpose_ByExposureValue()
{
    OptimizeLatitude(m_vExposures, m_iWidth, m_iHeight, m_iWidthPrev, m_iHeightPrev, false);
}

// Measures by midtone luminance and has the jobs change the gamma instead of the exposure value.
void CExposureSeries::OptimizeLatitudeExpose_ByGammaCorrection()
{
    OptimizeLatitude(m_vExposures, m_iWidth, m_iHeight, m_iWidthPrev, m_iHeightPrev, true);
}

// The order matters: alignment may crop and restore the pictures, the optimisation then measures
// the previews it rebuilt, synthetics are updated from that result, and the ghost weights are
// computed last on the final pictures.
void CExposureSeries::AlignAndOptimize(const SRawImportOptions &options, CExposure *exposure, bool flag)
{
    ImageServices::ApplyLuminanceSliders();
    // The group switch alone is not enough; without at least one kind of search Align is not
    // called, and so no crop or preview rebuild takes place.
    const bool align = options.alignmentGroup && (options.alignDisplacement || options.alignRotate ||
                                                  options.alignZoom || options.alignDetail ||
                                                  options.alignMicroDetails);
    if (align)
        Align(2, options.alignDisplacement, options.alignRotate, options.alignZoom, options.alignDetail,
              options.alignMicroDetails, options.alignSearchRadius, options.alignAccuracy, options.alignAutoCrop,
              options.alignInterpolation, options.alignGenetic, exposure, flag, options.alignQuality);
    if (options.optimizeGroup && options.optimizeExposure)
        OptimizeLatitudeExpose_ByExposureValue();
    // The optimise group alone triggers this update, even when its exposure option is off.
    if (align || options.optimizeGroup)
        UpdateSynthetics();
    // The ghost weights are left alone when only a single exposure was handled.
    if (options.deGhostGroup && !exposure)
        CalcDeGhostWeights(options.deGhostStrength);
}

void CExposureSeries::CalcUnusedSidesValues(float threshold, float leftScale, float rightScale, float topScale,
                                            float bottomScale, int *left, int *right, int *top, int *bottom)
{
    // Margins in per cent of the side length. Each picture's result becomes the limit for the
    // next, so later scans stop early and the smallest margin wins; 50 keeps opposite sides from
    // meeting.
    int minLeft = 50, minRight = 50, minTop = 50, minBottom = 50;
    const int count = int(m_vExposures.size());
    for (int i = 0; i < count; ++i) {
        CExposure *e = m_vExposures[i];
        // Samples the master and the exposures a quarter and three quarters through the series
        // instead of all of them: with 8 exposures these are indices 2 and 6.
        if (!(e->m_bMaster || i == int(0.25 * count) || i == int(0.75 * count)) || !e->m_pBuffer)
            continue;
        int l = 0, r = 0, t = 0, b = 0;
        CalcSingleUnusedSideValues(threshold, m_iWidth, m_iHeight, e->m_pBuffer, minLeft, minRight, minTop,
                                   minBottom, &l, &r, &t, &b);
        minLeft = std::min(minLeft, l);
        minRight = std::min(minRight, r);
        minTop = std::min(minTop, t);
        minBottom = std::min(minBottom, b);
    }
    auto put = [](int *out, int minimum, float scale) {
        // Takes 5 points off as a reserve and stops at 0: a margin of 12 at scale 1 gives 7, a
        // margin of 4 gives 0. Outputs the caller does not want may be null.
        if (out)
            *out = std::max(0, int(float(minimum) * scale) - 5);
    };
    put(left, minLeft, leftScale);
    put(right, minRight, rightScale);
    put(top, minTop, topScale);
    put(bottom, minBottom, bottomScale);
}

// Finds how far each side can be entered, in per cent, before picture detail begins: scales the
// picture down, builds a map of neighbour differences and grows a band from each side. If a buffer
// is missing or the size is empty, all four results are 0.
void CExposureSeries::CalcSingleUnusedSideValues(float threshold, int width, int height, unsigned short *buffer,
                                                 int leftLimit, int rightLimit, int topLimit, int bottomLimit,
                                                 int *left, int *right, int *top, int *bottom)
{
    float fw = float(width), fh = float(height);
    // Shrinks both sides by one per cent until about a million pixels remain, keeping the aspect
    // ratio. For 6000 x 4000 this takes 159 steps and gives 1213 x 809.
    for (int i = 0; i < 1000 && fw * fh > 1000000.0f; ++i) {
        fw *= 0.99f;
        fh *= 0.99f;
    }
    const int sw = std::max(1, int(fw)), sh = std::max(1, int(fh));
    int results[4] = {0, 0, 0, 0}; // left, right, top, bottom
    // Three 16-bit channels a pixel, in the buffer provided by MP_UpdateBuffer; it is not released
    // here.
    auto *scaled = static_cast<std::uint16_t *>(MP_UpdateBuffer(std::uint64_t(sw) * std::uint64_t(sh) * 6));
    std::unique_ptr<float[]> edge(new (std::nothrow) float[std::size_t(sw) * std::size_t(sh)]);
    if (buffer && scaled && edge && width > 0 && height > 0) {
        MP_MT_zoomPreviewPicture(buffer, scaled, float(sw), float(sh), float(sw), float(width), float(height), 0.0f,
                                 0.0f, float(width), float(height));
        const float m = MP_UI_GetAverageLuminanceFull(scaled, float(sw), float(sh));
        std::printf("AvgLum: %f", double(m));
        // Raises the differences of very dark or very bright pictures, whose contrast is low. A
        // mean of 0.15 or 0.85 gives 1.4, anything from 0.25 to 0.75 gives 1, and the extremes
        // give 2.
        const float mul = m < 0.25f ? (0.25f - m) * 4.0f + 1.0f : (m > 0.75f ? (m - 0.75f) * 4.0f + 1.0f : 1.0f);
        // Brings a difference of channel sums to the range 0 to 1 before the multiplier: a third
        // for the three channels, 65535 for the full 16-bit value.
        const float v = mul * 0.33333f / 65535.0f;
        std::printf(" - Mul: %f\n", double(mul));
        auto s = [&](int x, int y) {
            const std::uint16_t *p = scaled + (std::size_t(y) * std::size_t(sw) + std::size_t(x)) * 3;
            return float(p[0]) + float(p[1]) + float(p[2]);
        };
        auto e = [&](int x, int y) -> float & { return edge[std::size_t(y) * std::size_t(sw) + std::size_t(x)]; };
        std::fill(edge.get(), edge.get() + std::size_t(sw) * std::size_t(sh), 0.0f);
        // The outermost pixels lack a neighbour and stay at the 0 filled in before.
        for (int y = 1; y + 1 < sh; ++y)
            for (int x = 1; x + 1 < sw; ++x) {
                const float c = s(x, y);
                e(x, y) = v * (std::fabs(c - s(x - 1, y)) + std::fabs(c - s(x, y - 1)) + std::fabs(c - s(x, y + 1)) +
                               std::fabs(c - s(x + 1, y)));
            }
        // The first column holds each row's sum.
        for (int y = 0; y < sh; ++y) {
            float sum = 0.0f;
            for (int x = 1; x < sw; ++x)
                sum += e(x, y);
            e(0, y) = sum;
        }
        // The first is the highest mean difference a quiet band may have, the second the most it
        // may grow from one band to the next. A threshold of 1 gives 0.0045 and 1.015, a growth of
        // 1.5 per cent.
        const float a = threshold * 0.0045f, g = threshold * 1.015f;
        // Grows one side by one per cent of its length at a time while its
        // band stays quiet and calm.
        auto side = [&](int limit, bool rows, bool fromEnd) {
            // A threshold under about 0.985 leaves no room for growth, and a limit below 2 no band
            // to test, so the side ends at the smallest value.
            if (!(a > -1.0f && g > 1.0f) || limit < 2)
                return 1;
            const int length = rows ? sh : sw;
            const int lineLength = rows ? sw : sh;
            // A negative start makes the first ratio at most 0, so the first band is judged by its
            // mean alone.
            float previous = -1.0f;
            int k = 1;
            for (;;) {
                // The band is measured anew from the edge each time: at a length of 809 and k = 3
                // it covers 24 lines, and very short sides still get one.
                const int c = std::max(1, int(float(k) * float(length) / 100.0f));
                double sum = 0.0;
                for (int i = 0; i < c; ++i) {
                    // Starts one line inside the picture, because the outermost line holds no
                    // differences and column 0 carries the row sums.
                    const int line = fromEnd ? length - 2 - i : 1 + i;
                    if (line < 0 || line >= length)
                        continue;
                    if (rows)
                        sum += e(0, line);
                    else
                        for (int y = 0; y < sh; ++y)
                            sum += e(line, y);
                }
                // Averages over the four differences of each inner pixel, so bands of different
                // width and direction compare against the same limit.
                const float mean = float(sum / double(std::max(1, 4 * c * (lineLength - 2))));
                // Counted up before the test, so the result lies one above the band that failed:
                // if 1 and 2 pass and 3 fails, 4 is returned. It cannot exceed the limit.
                ++k;
                if (!(mean < a && k < limit && mean / previous < g))
                    break;
                previous = mean;
            }
            return k;
        };
        results[2] = side(topLimit, true, false);
        results[3] = side(bottomLimit, true, true);
        results[0] = side(leftLimit, false, false);
        results[1] = side(rightLimit, false, true);
        std::printf("T: %d B: %d L: %d R: %d\n", results[2], results[3], results[0], results[1]);
    }
    if (left)
        *left = results[0];
    if (right)
        *right = results[1];
    if (top)
        *top = results[2];
    if (bottom)
        *bottom = results[3];
}
