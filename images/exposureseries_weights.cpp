// Global HDR weights of the exposures (the weight presets and their rules),
// clearing of the painted weight maps and the congruence of a further image
// with the series.

#include "images/exposureseries.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/analysis/MP_lumstats.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "images/AlignmentScheduler.h"
#include "images/ExposureSeriesHost.h"

namespace {

// The argument order matters for NaN: max(0, NaN) compares false and yields 0, so an undefined
// weight becomes 0 instead of spreading.
float Clamp01(float x) { return std::min(1.0f, std::max(0.0f, x)); }

// The luminance-dominant rules keep their measures in a table of this many
// entries; larger series get equal weights from them.
constexpr int kLuminanceTable = 4;

// Three preview-sized byte buffers, freed together.
struct SBitmaps {
    // Zero bytes leave all pointers null, so ok() is false for an empty preview just as for a
    // failed allocation, and callers need one test. After a partial failure the destructor still
    // frees what was obtained, as free accepts null.
    explicit SBitmaps(std::size_t bytes)
    {
        if (bytes == 0)
            return;
        a = static_cast<std::uint8_t *>(std::malloc(bytes));
        b = static_cast<std::uint8_t *>(std::malloc(bytes));
        c = static_cast<std::uint8_t *>(std::malloc(bytes));
    }
    ~SBitmaps()
    {
        std::free(a);
        std::free(b);
        std::free(c);
    }
    bool ok() const { return a && b && c; }
    std::uint8_t *a = nullptr, *b = nullptr, *c = nullptr;
};

// Takes what follows the last dot, so "a.b.nef" gives "nef". A name without a dot is returned
// whole.
QString Extension(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? name.mid(dot + 1) : name;
}

} // namespace

// A missing preview, or one whose size differs from that of the series, counts as 0, which the
// rules treat like a black picture. The size test also keeps the measurement within the buffer.
float CExposureSeries::PreviewLuminance(const CExposure *e) const
{
    if (!e->m_pBufferPrev || e->m_iWidthPrev != m_iWidthPrev || e->m_iHeightPrev != m_iHeightPrev)
        return 0.0f;
    return MP_MT_GetAverageLuminanceFull(e->m_pBufferPrev, static_cast<float>(m_iWidthPrev),
                                         static_cast<float>(m_iHeightPrev));
}

// Runs one weight rule, which writes m_fGlobalWeight directly into the exposures. An index outside
// 1 to 8 changes no weight.
void CExposureSeries::CalcGlobalHDRWeights(int index)
{
    // The rules measure the previews on the core's task pool and set its
    // bitmap level: the exposure dock's choice asks a run in the background
    // that holds the core to end at its next look first.
    const MP_CoreLock core;
    const double start = MP_UI_GetActualTime();
    const int levels = MP_UI_GetAlignMTBSize();
    // The rules run at bitmap level 4. The level is global, so it is put back below while the lock
    // is still held.
    if (levels != 4)
        MP_UI_SetAlignMTBSize(4);
    switch (index) {
    case 1:
        CalcGlobalHDRWeightsEqual();
        break;
    case 2:
        CalcGlobalHDRWeightsLuminance();
        break;
    case 3:
        CalcGlobalHDRWeightsCongruence();
        break;
    case 4:
        CalcGlobalHDRWeightsLuminanceCongruence();
        break;
    case 5:
        CalcGlobalHDRWeightsMasterDominant();
        break;
    case 6:
        CalcGlobalHDRWeightsDarkDominant();
        break;
    case 7:
        CalcGlobalHDRWeightsMidtoneDominant();
        break;
    case 8:
        CalcGlobalHDRWeightsLightDominant();
        break;
    default:
        break;
    }
    if (levels != 4)
        MP_UI_SetAlignMTBSize(levels);
    if (MP_UI_GetShowExecuteKernelOutput())
        std::printf("%11.4f ms - CalcGlobalHDRWeights, Index %d \r\n", MP_UI_CalcTimeDifference(start), index);
}

void CExposureSeries::CalcGlobalHDRWeightsBySelectedIndex()
{
    if (!m_pHost)
        return;
    // A negative index stops here, while 0 goes on and ends in the default branch, also without
    // effect.
    const int index = m_pHost->WeightPresetIndex();
    if (index >= 0)
        CalcGlobalHDRWeights(index);
}

void CExposureSeries::CalcGlobalHDRWeightsEqual()
{
    for (CExposure *e : m_vExposures)
        e->m_fGlobalWeight = 0.5f;
}

void CExposureSeries::CalcGlobalHDRWeightsLuminance()
{
    // The weight peaks at a luminance of 0.4 and the root makes it fall steeply near the peak:
    // 0.65 is 0.25 away, and 1 - sqrt(0.25) gives 0.5.
    for (CExposure *e : m_vExposures)
        e->m_fGlobalWeight = Clamp01(1.0f - std::pow(std::fabs(0.4f - PreviewLuminance(e)), 0.5f));
}

void CExposureSeries::CalcGlobalHDRWeightsMidtoneDominant()
{
    // This rule fills no table itself, but follows the same limit as the dark and light rules:
    // from five exposures on, each gets 0.5.
    if (m_vExposures.size() > kLuminanceTable) {
        CalcGlobalHDRWeightsEqual();
        return;
    }
    // Luminance 0.5 gives 1, 0.125 gives sqrt(0.25) = 0.5, and both 0 and 1 give 0. Outside that
    // range the base is negative and pow returns NaN, which Clamp01 turns into 0.
    for (CExposure *e : m_vExposures)
        e->m_fGlobalWeight = Clamp01(std::pow(1.0f - 2.0f * std::fabs(0.5f - PreviewLuminance(e)), 0.5f));
}

void CExposureSeries::CalcGlobalHDRWeightsDarkDominant()
{
    // Must come before the table is filled, as L has room for kLuminanceTable entries.
    if (m_vExposures.size() > kLuminanceTable) {
        CalcGlobalHDRWeightsEqual();
        return;
    }
    float L[kLuminanceTable];
    float lmin = 1.0f, lmax = 0.0f;
    for (int i = 0; i < m_vExposures.size(); ++i) {
        L[i] = PreviewLuminance(m_vExposures[i]);
        lmin = std::min(lmin, L[i]);
        lmax = std::max(lmax, L[i]);
    }
    if (lmin >= lmax)
        lmax = lmin + 0.001f;
    // The extra 0.1 keeps the brightest exposure above zero. Luminances 0.1, 0.3 and 0.5 give a
    // range of 0.5 and weights of 1, 0.6 and 0.2.
    const float range = lmax + 0.1f - lmin;
    for (int i = 0; i < m_vExposures.size(); ++i)
        m_vExposures[i]->m_fGlobalWeight = Clamp01(1.0f - (L[i] - lmin) / range);
}

void CExposureSeries::CalcGlobalHDRWeightsLightDominant()
{
    if (m_vExposures.size() > kLuminanceTable) {
        CalcGlobalHDRWeightsEqual();
        return;
    }
    float L[kLuminanceTable];
    float lmin = 1.0f, lmax = 0.0f;
    for (int i = 0; i < m_vExposures.size(); ++i) {
        L[i] = PreviewLuminance(m_vExposures[i]);
        lmin = std::min(lmin, L[i]);
        lmax = std::max(lmax, L[i]);
    }
    // Equal luminances would make the range zero and the division below undefined. Each exposure
    // then sits at lmin and gets the lowest weight of this rule, about 0.18.
    if (lmin >= lmax)
        lmax = lmin + 0.001f;
    // The term 0.001 keeps the darkest exposure at about 0.18 instead of 0, and the fourth root
    // lifts the middle: halfway between darkest and brightest gives about 0.84, the brightest 1.
    const float range = lmax - lmin;
    for (int i = 0; i < m_vExposures.size(); ++i)
        m_vExposures[i]->m_fGlobalWeight = Clamp01(std::pow((L[i] - lmin) / range * 0.999f + 0.001f, 0.25f));
}

void CExposureSeries::CalcGlobalHDRWeightsMasterDominant()
{
    const int n = m_vExposures.size();
    if (n == 0)
        return;
    // Without a master the middle position serves as the centre; with several, the last one wins.
    int c = n / 2;
    for (int i = 0; i < n; ++i)
        if (m_vExposures[i]->m_bMaster)
            c = i;
    // Distance is counted in list positions, not brightness. With n = 5 and the centre at 2, the
    // neighbours get about 0.70 and the ends about 0.50. The distance stays below n, so no weight
    // reaches 0.
    for (int i = 0; i < n; ++i)
        m_vExposures[i]->m_fGlobalWeight =
            1.0f - std::pow(static_cast<float>(std::abs(c - i)) / static_cast<float>(n), 0.75f);
}

void CExposureSeries::CalcGlobalHDRWeightsCongruence() { CalcGlobalHDRWeightsCongruenceImpl(false); }
void CExposureSeries::CalcGlobalHDRWeightsLuminanceCongruence() { CalcGlobalHDRWeightsCongruenceImpl(true); }

// Compares each real exposure's threshold bitmap with the master's. The caller,
// CalcGlobalHDRWeights, has already taken the lock and set the bitmap level.
void CExposureSeries::CalcGlobalHDRWeightsCongruenceImpl(bool withLuminance)
{
    std::printf("%s\nGlobal HDR Weights\n", QByteArray(61, '_').constData());
    IAlignmentJobRunner *measures = CAlignmentThread::GetJobRunner();
    const CExposure *master = nullptr;
    for (const CExposure *e : m_vExposures)
        if (e->m_bMaster)
            master = e;
    // Without the threshold-bitmap measures or a master there is nothing to
    // compare with: the weights stay as they are.
    if (!measures || !measures->HasThresholdMeasures() || !master || !master->m_pBufferPrev || master->m_iWidthPrev != m_iWidthPrev ||
        master->m_iHeightPrev != m_iHeightPrev)
        return;
    const int pw = m_iWidthPrev, ph = m_iHeightPrev;
    SBitmaps buffers(pw > 0 && ph > 0 ? static_cast<std::size_t>(pw) * ph : 0);
    if (!buffers.ok())
        return;
    // The master's bitmap is made once and stays in a for the whole loop; b is refilled for each
    // exposure, and c is handed to every smoothing call.
    measures->ConvertToMTB(-1, master->m_pBufferPrev, buffers.a, pw, ph);
    measures->SmoothMTB(-1, 2, pw, ph, buffers.a, buffers.c);
    for (CExposure *e : m_vExposures) {
        // The master and the synthetics keep 1 for both factors and so end at weight 1 in either
        // variant.
        float c = 1.0f;
        float b = 1.0f;
        if (!e->m_bMaster && !e->m_bSynthetic) {
            // Stays 0 when there is no preview of the right size, so that exposure gets weight 0.
            c = 0.0f;
            if (e->m_pBufferPrev && e->m_iWidthPrev == pw && e->m_iHeightPrev == ph) {
                measures->ConvertToMTB(-1, e->m_pBufferPrev, buffers.b, pw, ph);
                measures->SmoothMTB(-1, 2, pw, ph, buffers.b, buffers.c);
                c = measures->CalcMTBCongruence(buffers.a, buffers.b, pw, ph);
            }
            b = 2.0f * std::fabs(0.5f - PreviewLuminance(e));
        }
        // Squaring widens the gap between good and poor matches: 0.8 becomes 0.64. With luminance,
        // a preview at 0.5 has b = 0 and is halved to 0.32, whereas one at 0 or 1 keeps the full
        // 0.64.
        e->m_fGlobalWeight = withLuminance ? (std::pow(b, 0.25f) * 0.5f + 0.5f) * c * c : c * c;
    }
}

void CExposureSeries::ClearManualWeightmaps()
{
    const std::size_t full = m_iWidth > 0 && m_iHeight > 0 ? static_cast<std::size_t>(m_iWidth) * m_iHeight : 0;
    const std::size_t prev =
        m_iWidthPrev > 0 && m_iHeightPrev > 0 ? static_cast<std::size_t>(m_iWidthPrev) * m_iHeightPrev : 0;
    for (CExposure *e : m_vExposures) {
        // The byte count comes from the series' size, so a map is cleared only if its exposure has
        // that size; others are left as they are. Each weight takes two bytes.
        if (e->m_pMWeight && e->m_iWidth == m_iWidth && e->m_iHeight == m_iHeight)
            std::memset(e->m_pMWeight, 0, full * 2);
        if (e->m_pMWeightPrev && e->m_iWidthPrev == m_iWidthPrev && e->m_iHeightPrev == m_iHeightPrev)
            std::memset(e->m_pMWeightPrev, 0, prev * 2);
    }
}

// Rates how well a further image fits the series. A different size or file extension gives 0 at
// once; otherwise the mean bitmap congruence with a sample of the exposures is scaled by the root
// of a time factor.
float CExposureSeries::CalcCongruence(CExposure *candidate)
{
    if (!candidate || m_vExposures.isEmpty() || candidate->m_iWidth != m_iWidth || candidate->m_iHeight != m_iHeight)
        return 0.0f;
    if (Extension(candidate->m_sFileName) != Extension(m_vExposures.first()->m_sFileName))
        return 0.0f;
    float tf = 1.0f;
    const std::int64_t t = candidate->m_iDateTimeStamp;
    // Applied from three exposures on, and only if the candidate has a non-negative stamp. With
    // stamps from 1000 to 1060, a candidate at 1360 is 300 past the end and gets 1 - 300/1200 =
    // 0.75; inside the span it stays 1.
    if (t >= 0 && m_vExposures.size() > 2) {
        std::int64_t tmin = INT32_MAX, tmax = 0;
        for (const CExposure *e : m_vExposures) {
            if (e->m_iDateTimeStamp < 0)
                continue;
            tmin = std::min(tmin, e->m_iDateTimeStamp);
            tmax = std::max(tmax, e->m_iDateTimeStamp);
        }
        if (t < tmin)
            tf = tmax < t ? 1.0f - static_cast<float>(t - tmax) / 1200.0f : 1.0f - static_cast<float>(tmin - t) / 1200.0f;
        else if (t > tmax)
            tf = 1.0f - static_cast<float>(t - tmax) / 1200.0f;
        // A distance beyond 1200 would go negative and make the square root at the end undefined.
        if (tf < 0.0f)
            tf = 0.0f;
    }
    IAlignmentJobRunner *measures = CAlignmentThread::GetJobRunner();
    const int pw = m_iWidthPrev, ph = m_iHeightPrev;
    if (!measures || !measures->HasThresholdMeasures() || !candidate->m_pBufferPrev || candidate->m_iWidthPrev != pw || candidate->m_iHeightPrev != ph)
        return 0.0f;
    SBitmaps buffers(pw > 0 && ph > 0 ? static_cast<std::size_t>(pw) * ph : 0);
    if (!buffers.ok())
        return 0.0f;
    // The threshold bitmaps are made on the core's task pool at the core's
    // bitmap level (the batch window's grouping asks on the interface
    // thread).
    const MP_CoreLock core;
    // The early returns all lie above this point, so none of them can leave the level changed.
    const int levels = MP_UI_GetAlignMTBSize();
    MP_UI_SetAlignMTBSize(4);
    measures->ConvertToMTB(-1, candidate->m_pBufferPrev, buffers.a, pw, ph);
    measures->SmoothMTB(-1, 2, pw, ph, buffers.a, buffers.b);
    // Limits the cost for long series: 10 exposures give a step of 3 and compare positions 0, 3, 6
    // and 9, while up to three exposures are all compared.
    const int step = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(m_vExposures.size()))));
    double sum = 0.0;
    int samples = 0;
    for (int i = 0; i < m_vExposures.size(); i += step) {
        const CExposure *e = m_vExposures[i];
        // Skipped exposures are not counted in samples, so they do not pull the mean down.
        if (!e->m_pBufferPrev || e->m_iWidthPrev != pw || e->m_iHeightPrev != ph)
            continue;
        sum += measures->CalcImageCongruenceConstantSrc(-1, buffers.a, buffers.b, buffers.c, e->m_pBufferPrev, pw, ph);
        ++samples;
    }
    MP_UI_SetAlignMTBSize(levels);
    // With no usable sample the sum is 0 and the divisor 1, which gives 0 rather than a division
    // by zero.
    return static_cast<float>(sum / std::max(1, samples) * std::sqrt(static_cast<double>(tf)));
}
