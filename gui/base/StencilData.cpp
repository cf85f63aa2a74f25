/*
 * Holds the defaults, the comparison and the range rules of stencil records. Radii are mapped
 * linearly to and from a slider position, and BoundedStencilData repairs a stored record field by
 * field.
 */
#include "gui/base/StencilData.h"

#include <algorithm>
#include <cmath>

void SStencilData::Reset()
{
    bFindBestMatch = true;
    fRadiusRel = 0.025f;
    fOpacity = 1.0f;
    pntDstPosRel = QPointF(0.5, 0.5);
    pntSrcPosRel = QPointF(0.5, 0.5);
}

bool SStencilData::operator==(const SStencilData &o) const
{
    // Coordinates are compared one by one because QPointF's own operator== is approximate and
    // would miss tiny moves.
    return bFindBestMatch == o.bFindBestMatch && fRadiusRel == o.fRadiusRel && fOpacity == o.fOpacity &&
           pntDstPosRel.x() == o.pntDstPosRel.x() && pntDstPosRel.y() == o.pntDstPosRel.y() &&
           pntSrcPosRel.x() == o.pntSrcPosRel.x() && pntSrcPosRel.y() == o.pntSrcPosRel.y();
}

float SStencilData::RadiusRelToPercent(float r)
{
    // std::clamp lets a NaN through, so it is replaced first. For example, 0.025 gives (0.025 -
    // 0.009) / 0.041, about 0.39.
    if (std::isnan(r))
        r = fRADIUS_REL_MIN;
    r = std::clamp(r, fRADIUS_REL_MIN, fRADIUS_REL_MAX);
    return std::clamp((r - fRADIUS_REL_MIN) / fRADIUS_REL_SPAN, 0.0f, 1.0f);
}

float SStencilData::PercentToRadiusRel(float p)
{
    if (std::isnan(p))
        p = 0.0f;
    p = std::clamp(p, 0.0f, 1.0f);
    // 0.5 gives 0.0295; the outer clamp catches rounding that would step just past a limit.
    return std::clamp(p * fRADIUS_REL_SPAN + fRADIUS_REL_MIN, fRADIUS_REL_MIN, fRADIUS_REL_MAX);
}

void SStencilRawData::Reset()
{
    uiNumStencils = 0;
    std::fill(std::begin(fDstX), std::end(fDstX), 0.0f);
    std::fill(std::begin(fDstY), std::end(fDstY), 0.0f);
    std::fill(std::begin(fSrcX), std::end(fSrcX), 0.0f);
    std::fill(std::begin(fSrcY), std::end(fSrcY), 0.0f);
    std::fill(std::begin(fRadius), std::end(fRadius), 0.0f);
}

namespace {
// Infinities take the fallback too, rather than the nearer edge: 1.7 becomes 1, but infinity
// becomes 0.5 for a centre.
double unitOr(double v, double fallback) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : fallback; }
} // namespace

SStencilData BoundedStencilData(const SStencilData &stored)
{
    const SStencilData defaults;
    SStencilData d = stored;
    d.fRadiusRel = std::isfinite(d.fRadiusRel)
                       ? std::clamp(d.fRadiusRel, SStencilData::fRADIUS_REL_MIN, SStencilData::fRADIUS_REL_MAX)
                       : defaults.fRadiusRel;
    d.fOpacity = std::isfinite(d.fOpacity) ? std::clamp(d.fOpacity, 0.0f, 1.0f) : defaults.fOpacity;
    d.pntDstPosRel = QPointF(unitOr(d.pntDstPosRel.x(), 0.5), unitOr(d.pntDstPosRel.y(), 0.5));
    d.pntSrcPosRel = QPointF(unitOr(d.pntSrcPosRel.x(), 0.5), unitOr(d.pntSrcPosRel.y(), 0.5));
    return d;
}
