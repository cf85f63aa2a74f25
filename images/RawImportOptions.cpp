/*
 * Keeps one process-wide options record behind a mutex and lets a thread override it for the
 * length of a scope. Records are sanitised before they are stored in either place, and readers
 * receive copies. A lookup tries the calling thread's override first and takes the mutex only when
 * there is none.
 */
#include "images/RawImportOptions.h"

#include <cmath>
#include <mutex>

namespace {
std::mutex s_optionsMutex;
SRawImportOptions s_options;

int clampIndex(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

float clampUnit(float v, float fallback)
{
    if (std::isnan(v))
        return fallback;
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
} // namespace

SRawImportOptions SRawImportOptions::Sanitized() const
{
    const SRawImportOptions d;
    SRawImportOptions o = *this;
    o.imageType = clampIndex(o.imageType, 0, 9);
    o.denoiseQuality = clampIndex(o.denoiseQuality, 0, 2);
    o.denoiseStrength = clampUnit(o.denoiseStrength, d.denoiseStrength);
    // Zero is not automatic: 0 and 500 both become 1000, while 20000 becomes 16500.
    if (std::isnan(o.whiteBalanceKelvin) || o.whiteBalanceKelvin < 0.0f)
        o.whiteBalanceKelvin = kAutomaticWhiteBalance;
    else
        o.whiteBalanceKelvin = std::fmin(std::fmax(o.whiteBalanceKelvin, 1000.0f), 16500.0f);
    o.colorspaceIndex = clampIndex(o.colorspaceIndex, 0, 15);
    o.alignQuality = clampIndex(o.alignQuality, 0, 4);
    if (o.alignMTBLevels != 2 && o.alignMTBLevels != 4 && o.alignMTBLevels != 6)
        o.alignMTBLevels = 4;
    // Only a floor is applied, because the field already holds the mapped slider value: 0.1
    // becomes 0.2, not the 0.26 that RawAlignSliderValue would give.
    o.alignAccuracy = std::fmax(clampUnit(o.alignAccuracy, d.alignAccuracy), 0.2f);
    o.alignSearchRadius = std::fmax(clampUnit(o.alignSearchRadius, d.alignSearchRadius), 0.2f);
    o.alignInterpolation = clampIndex(o.alignInterpolation, 0, 6);
    // The negated range test also catches NaN, which takes the default; 5 becomes 10 and infinity
    // 900.
    if (!(o.scalePercent >= 10.0 && o.scalePercent <= 900.0))
        o.scalePercent = std::isnan(o.scalePercent) ? d.scalePercent : (o.scalePercent < 10.0 ? 10.0 : 900.0);
    o.scaleMethod = clampIndex(o.scaleMethod, 0, 5);
    o.deGhostLocalMethod = clampIndex(o.deGhostLocalMethod, 0, 3);
    o.deGhostBlend = clampUnit(o.deGhostBlend, d.deGhostBlend);
    o.deGhostStrength = clampUnit(o.deGhostStrength, d.deGhostStrength);
    return o;
}

void SetRawImportOptions(const SRawImportOptions &options)
{
    const SRawImportOptions clean = options.Sanitized();
    std::lock_guard<std::mutex> lock(s_optionsMutex);
    s_options = clean;
}

namespace {
thread_local const SRawImportOptions *t_threadOptions = nullptr;
} // namespace

CThreadRawImportOptions::CThreadRawImportOptions(const SRawImportOptions &options)
    : m_pPrevious(t_threadOptions), m_Options(options.Sanitized())
{
    // The pointer refers to this object's own member, so scopes must end on the thread that opened
    // them, in reverse order.
    t_threadOptions = &m_Options;
}

CThreadRawImportOptions::~CThreadRawImportOptions() { t_threadOptions = m_pPrevious; }

SRawImportOptions GetRawImportOptions()
{
    if (t_threadOptions)
        return *t_threadOptions;
    std::lock_guard<std::mutex> lock(s_optionsMutex);
    return s_options;
}

float RawAlignSliderValue(float v)
{
    if (std::isnan(v))
        v = 0.5f;
    // Both branches meet at 0.5 (0.6 x 0.5 + 0.2), so the mapping has no jump; 0.25 gives 0.35.
    return v >= 0.5f ? v : 0.6f * v + 0.2f;
}

int RawMTBLevelsOfIndex(int index)
{
    if (index == 0)
        return 2;
    if (index == 2)
        return 6;
    return 4;
}
