/*
 * Moves a play position between 0 and 1 through a series of images and translates it into two
 * neighbouring images and a blend weight. SPlayParam holds mode, speed, direction and position,
 * SSequenceMetric the values derived from the image count, and SPlayClock::Tick advances the
 * position using both. The metric needs its Init with at least two images before Update has any
 * effect.
 */
#include "views/SequencePlay.h"

#include "gui/base/Helper.h"

#include <cmath>

void SPlayParam::Reset()
{
    fSpeedMin = fSPEED_MIN;
    fSpeedMax = fSPEED_MAX;
    fSpeedDefault = 0.0f;
    ePlayMode = ePM_NONE;
    bImageBlend = false;
    fSpeed = 0.0f;
    fDirection = 0.0f;
    fSequencePos = 0.0f;
    fWeightBlend = 0.0f;
    // Comes last because it copies fSpeedDefault. The speed thus ends at 0, which Init later
    // replaces as too small.
    SetDefault();
}

void SPlayParam::SetDefault()
{
    bImageBlend = bDEFAULT_IMAGE_BLEND;
    fSpeed = fSpeedDefault;
    fWeightBlend = fDEFAULT_WEIGHT_BLEND_REL;
    SetPlayMode(eDEFAULT_MODE);
}

bool SPlayParam::IsDefault() const
{
    // A speed within a hundredth of the range still counts as default: with limits 1 and 21 it may
    // be off by 0.2.
    return ePlayMode == ePM_PINGPONG && bImageBlend && std::abs(fSpeed - fSpeedDefault) <= (fSpeedMax - fSpeedMin) * 0.01f &&
           std::abs(fWeightBlend - fDEFAULT_WEIGHT_BLEND_REL) <= 0.01f;
}

void SPlayParam::SetPlayMode(EPlayMode mode)
{
    ePlayMode = mode;
    switch (mode) {
    // Ping-pong keeps a backward direction; a direction of 0 becomes forward.
    case ePM_PINGPONG: fDirection = fDirection < 0.0f ? -1.0f : 1.0f; break;
    case ePM_FORWARD: fDirection = 1.0f; break;
    case ePM_BACKWARD: fDirection = -1.0f; break;
    default: fDirection = 0.0f; break;
    }
}

void SPlayParam::Init(int n)
{
    if (n < 2) {
        Reset();
        return;
    }
    // The speed counts images per second, so n / 2.5 plays the series in 2.5 seconds. Ten images
    // give 4, with limits of 0.8 and 20 before clamping.
    const float b = float(n) / 2.5f;
    fSpeedMin = Helper::MathClamp<float>(b * 0.2f, fSPEED_MIN, 1.0f);
    fSpeedMax = Helper::MathClamp<float>(b * 5.0f, 5.0f, fSPEED_MAX);
    fSpeedDefault = Helper::MathClamp<float>(b, fSpeedMin, fSpeedMax);
    if (fSpeed < 0.2f)
        fSpeed = fSpeedDefault;
    fSpeed = Helper::MathClamp<float>(fSpeed, fSpeedMin, fSpeedMax);
}

float SPlayParam::SpeedToPercent(float speed) const
{
    float r = 0.0f;
    // An empty range would divide by zero and yields 0 instead. With limits 1 and 5, speed 2 gives
    // 0.25, and PercentToSpeed turns that back into 2.
    if (fSpeedMax - fSpeedMin > 0.0f)
        r = (Helper::MathClamp<float>(speed, fSpeedMin, fSpeedMax) - fSpeedMin) / (fSpeedMax - fSpeedMin);
    return Helper::MathClamp<float>(r, 0.0f, 1.0f);
}

float SPlayParam::PercentToSpeed(float percent) const
{
    const float p = Helper::MathClamp<float>(percent, 0.0f, 1.0f);
    return Helper::MathClamp<float>(fSpeedMin + (fSpeedMax - fSpeedMin) * p, fSpeedMin, fSpeedMax);
}

QString SPlayParam::ToString(EPlayMode mode)
{
    switch (mode) {
    case ePM_PINGPONG: return QStringLiteral("ePM_PINGPONG");
    case ePM_FORWARD: return QStringLiteral("ePM_FORWARD");
    case ePM_BACKWARD: return QStringLiteral("ePM_BACKWARD");
    default: return QStringLiteral("ePM_NONE");
    }
}

// The names must match those of ToString; any other text gives ePM_NONE.
SPlayParam::EPlayMode SPlayParam::FromString(const QString &text)
{
    if (text == QLatin1String("ePM_PINGPONG"))
        return ePM_PINGPONG;
    if (text == QLatin1String("ePM_FORWARD"))
        return ePM_FORWARD;
    if (text == QLatin1String("ePM_BACKWARD"))
        return ePM_BACKWARD;
    return ePM_NONE;
}

void SSequenceMetric::Reset()
{
    uiImageIdx = 0;
    uiNextImageIdx = 0;
    fBlendRel = 0.0f;
    fPosPerMs = 0.0f;
    uiStepCount = 0;
    uiImageCount = 0;
}

void SSequenceMetric::Init(int n)
{
    Reset();
    if (n <= 1)
        return;
    uiImageCount = unsigned(n);
    fPosPerMs = (1.0f / float(n)) * 0.001f;
    // This is 255 steps per neighbouring pair plus one for the end: three images give 511.
    uiStepCount = 255u * unsigned(n) - 254u;
}

void SSequenceMetric::SetImageIdx(unsigned int i)
{
    const unsigned int last = uiImageCount ? uiImageCount - 1 : 0;
    uiImageIdx = Helper::MathClamp<unsigned int>(i, 0u, last);
    // On the last image both indices are equal, which Update uses to detect the end.
    uiNextImageIdx = Helper::MathClamp<unsigned int>(i + 1, 0u, last);
}

void SSequenceMetric::Update(float pos)
{
    if (uiImageCount < 2 || uiStepCount == 0)
        return;
    // The product is truncated toward zero; a position outside 0..1 (or NaN)
    // is held to the step range before it becomes an index.
    const float product = float(uiStepCount) * pos;
    unsigned int a = 0;
    if (product >= float(uiStepCount))
        a = uiStepCount;
    else if (product > 0.0f)
        a = unsigned(product);
    // With three images, position 0.25 gives step 127, so images 0 and 1 at 127 / 256. Position 1
    // gives step 511 and index 2, which has no successor; the pair then becomes 1 and 2 at full
    // weight.
    const unsigned int i = a / 255u;
    SetImageIdx(i);
    if (uiImageIdx < uiNextImageIdx) {
        fBlendRel = float(a - 255u * i) * (1.0f / 256.0f);
    } else {
        SetImageIdx(uiImageCount - 2);
        fBlendRel = 1.0f;
    }
}

bool SPlayClock::Tick(float dt, bool dragging, SPlayParam &param, const SSequenceMetric &metric)
{
    if (bPlaying && !dragging) {
        // Dragging holds the position, while the image clock below keeps running. Past an end,
        // ping-pong turns round and the clamp drops the overshoot; the other modes jump to the
        // opposite end.
        float p = param.fSpeed * metric.fPosPerMs * dt * param.fDirection + param.fSequencePos;
        if (p > 1.0f) {
            if (param.ePlayMode == SPlayParam::ePM_PINGPONG)
                param.fDirection = -1.0f;
            else
                p = 0.0f;
        } else if (p < 0.0f) {
            if (param.ePlayMode == SPlayParam::ePM_PINGPONG)
                param.fDirection = 1.0f;
            else
                p = 1.0f;
        }
        param.fSequencePos = Helper::MathClamp<float>(p, 0.0f, 1.0f);
    }
    fImageTime += dt;
    if (fImageTime >= SPlayParam::fIMAGE_INTERVAL) {
        // The remainder is carried over, so uneven ticks do not slow the image rate. Only one
        // interval is taken off per tick.
        fImageTime = Helper::MathMax<float>(fImageTime - SPlayParam::fIMAGE_INTERVAL, 0.0f);
        return true;
    }
    return false;
}
