// The colour layer record: setters with their clamps, the source selection
// around a picked colour, cyclic hue spans, equality and the project keys.

#include "editors/colormodule/CM_LayerData.h"

#include "gui/base/Helper.h"

#include <QVariant>

#include <cmath>

namespace ColorModule {

// Turns picked colours into a layer's selection ranges, answers questions about those ranges and
// moves the layer to and from the project settings. SetSrcColor feeds SetSrcColorParam, which
// writes clamped or wrapped bounds through the setters and ends in UpdateSrcColor, so the stored
// centre follows from the bounds and not directly from the pick. Hue is cyclic: a maximum below
// its minimum means a range that runs through red, and the span and centre code adds a turn for
// it. tSave and tLoad share the key tables near the end, and tLoad falls back to what the layer
// already holds.
const float SLayerData::fLOWER_SAT_LIMIT = 0.1f;
const float SLayerData::fLOWER_VAL_LIMIT = 0.1f;
const float SLayerData::fMIN_SAT_SPAN = 0.2f;
const float SLayerData::fMIN_HUE_SPAN = 0.05f;
const float SLayerData::fDEFAULT_SOFTNESS = 0.5f;
const float SLayerData::fDEFAULT_SAT_CONTRAST = 0.5f;
const float SLayerData::fDEFAULT_VAL_CONTRAST = 0.5f;
const QColor SLayerData::colDEFAULT_COLOR = QColor(255, 0, 0);
const QPointF SLayerData::pntfIMAGE_POS_NONE = QPointF(-1.0, -1.0);

namespace {

// Out-of-range values stick to the nearer end here, while cyclic carries them round: 1.05 gives
// 1.0 from rel but about 0.05 from cyclic.
float rel(float v) { return Helper::MathClamp(v, 0.0f, 1.0f); }
// Hue arithmetic: whole turns removed, 1.0 itself becomes 0.0.
float cyclic(float v) { return Helper::MathNormalize(v, 0.0f, 1.0f, true); }

} // namespace

void SLayerData::SLayerParamData::Reset()
{
    m_bInverted = false;
    // Written directly and not through the setters, so the saturation bounds are 0 here, below the
    // 0.1 that the setters hold. SLayerData::Reset calls SetSrcColor afterwards and so brings them
    // back into range.
    m_fSrcHue = m_fSrcHueMin = m_fSrcHueMax = m_fSrcHueReset = 0.0f;
    m_fSrcSat = m_fSrcSatMin = m_fSrcSatMax = m_fSrcSatReset = 0.0f;
    m_fSrcVal = m_fSrcValReset = 0.0f;
    m_fSrcSoftness = fDEFAULT_SOFTNESS;
    m_fDstHue = m_fDstHueReset = m_fDstSat = m_fDstSatReset = m_fDstVal = m_fDstValReset = 0.0f;
    m_fDstSatContrast = fDEFAULT_SAT_CONTRAST;
    m_fDstValContrast = fDEFAULT_VAL_CONTRAST;
}

// The reset values take part too, so two records with the same visible colours can still differ. A
// NaN in a float field would make a record unequal even to itself, which is one reason why tLoad
// drops NaN before it reaches a field.
bool SLayerData::SLayerParamData::operator==(const SLayerParamData &o) const
{
    return m_bInverted == o.m_bInverted && m_fSrcHue == o.m_fSrcHue && m_fSrcHueMin == o.m_fSrcHueMin &&
           m_fSrcHueMax == o.m_fSrcHueMax && m_fSrcHueReset == o.m_fSrcHueReset && m_fSrcSat == o.m_fSrcSat &&
           m_fSrcSatMin == o.m_fSrcSatMin && m_fSrcSatMax == o.m_fSrcSatMax && m_fSrcSatReset == o.m_fSrcSatReset &&
           m_fSrcVal == o.m_fSrcVal && m_fSrcValReset == o.m_fSrcValReset && m_fSrcSoftness == o.m_fSrcSoftness &&
           m_fDstHue == o.m_fDstHue && m_fDstHueReset == o.m_fDstHueReset && m_fDstSat == o.m_fDstSat &&
           m_fDstSatReset == o.m_fDstSatReset && m_fDstVal == o.m_fDstVal && m_fDstValReset == o.m_fDstValReset &&
           m_fDstSatContrast == o.m_fDstSatContrast && m_fDstValContrast == o.m_fDstValContrast;
}

// Reset gives the flags, positions and parameters their real starting values; the zero points only
// last until then.
SLayerData::SLayerData() : m_pntSrcImagePosRel(0.0, 0.0), m_pntDstImagePosRel(0.0, 0.0) { Reset(); }

// Clamps and never wraps, so a caller that adds an offset to a hue has to normalise the sum first,
// as SetSrcColorParam does. Otherwise a lower bound of -0.05 would end at 0.0 instead of 0.95.
void SLayerData::SetSrcHueMin(float v) { m_ParamData.m_fSrcHueMin = rel(v); }
void SLayerData::SetSrcHueMax(float v) { m_ParamData.m_fSrcHueMax = rel(v); }
void SLayerData::SetSrcHueReset(float v) { m_ParamData.m_fSrcHueReset = rel(v); }
void SLayerData::SetSrcSatMin(float v) { m_ParamData.m_fSrcSatMin = Helper::MathClamp(v, fLOWER_SAT_LIMIT, 1.0f); }
void SLayerData::SetSrcSatMax(float v) { m_ParamData.m_fSrcSatMax = Helper::MathClamp(v, fLOWER_SAT_LIMIT, 1.0f); }
void SLayerData::SetSrcSatReset(float v) { m_ParamData.m_fSrcSatReset = rel(v); }
void SLayerData::SetSrcValReset(float v) { m_ParamData.m_fSrcValReset = rel(v); }
void SLayerData::SetSrcSoftness(float v) { m_ParamData.m_fSrcSoftness = rel(v); }
void SLayerData::SetDstHue(float v) { m_ParamData.m_fDstHue = rel(v); }
void SLayerData::SetDstHueReset(float v) { m_ParamData.m_fDstHueReset = rel(v); }
void SLayerData::SetDstSat(float v) { m_ParamData.m_fDstSat = rel(v); }
void SLayerData::SetDstSatReset(float v) { m_ParamData.m_fDstSatReset = rel(v); }
void SLayerData::SetDstVal(float v) { m_ParamData.m_fDstVal = rel(v); }
void SLayerData::SetDstValReset(float v) { m_ParamData.m_fDstValReset = rel(v); }
void SLayerData::SetDstSatContrast(float v) { m_ParamData.m_fDstSatContrast = rel(v); }
void SLayerData::SetDstValContrast(float v) { m_ParamData.m_fDstValContrast = rel(v); }

void SLayerData::SetSrcColorParam(float hue, float sat, float val, float dHueMin, float dHueMax, float dSatMin,
                                  float dSatMax)
{
    SLayerParamData &p = m_ParamData;
    // The centre is stored first because the four bounds below are offsets from it. It is
    // provisional: UpdateSrcColor overwrites hue and saturation at the end, while the value stays
    // as given.
    p.m_fSrcHue = rel(hue);
    p.m_fSrcSat = rel(sat);
    p.m_fSrcVal = rel(val);
    // For red, hue 0 with offsets of -0.05 and 0.05 gives a minimum of about 0.95 and a maximum of
    // 0.05. The minimum being the larger one is what marks the range as wrapped.
    SetSrcHueMin(cyclic(p.m_fSrcHue + dHueMin));
    SetSrcHueMax(cyclic(p.m_fSrcHue + dHueMax));
    // Saturation has no wrap, so a bound that hits its limit makes the range lopsided: 1.0 with
    // offsets of -0.2 and 0.2 becomes 0.8 to 1.0, and the centre then moves to 0.9.
    SetSrcSatMin(p.m_fSrcSat + dSatMin);
    SetSrcSatMax(p.m_fSrcSat + dSatMax);
    UpdateSrcColor();
}

void SLayerData::SetSrcColor(const QColor &colour, const QPointF &posRel)
{
    // Qt reports a hue of -1 for colours without one, such as grey; the clamp in SetSrcColorParam
    // turns that into 0, so a grey pick selects around red.
    SetSrcColorParam(float(colour.hsvHueF()), float(colour.hsvSaturationF()), float(colour.valueF()), -fMIN_HUE_SPAN,
                     fMIN_HUE_SPAN, -fMIN_SAT_SPAN, fMIN_SAT_SPAN);
    SetSrcPosRel(posRel);
}

void SLayerData::SetDstColor(const QColor &colour, const QPointF &posRel)
{
    // A grey pick has the hue -1 in Qt and is stored as hue 0 by the clamp. Unlike the source, no
    // range is involved, so hue and saturation are kept as picked.
    SetDstHue(float(colour.hsvHueF()));
    SetDstSat(float(colour.hsvSaturationF()));
    SetDstPosRel(posRel);
}

void SLayerData::UpdateSrcColor()
{
    SLayerParamData &p = m_ParamData;
    // Equal bounds count as an empty range and not as a full turn. In a wrapped range the maximum
    // is lifted by one turn before averaging: 0.95 and 0.05 average 0.95 and 1.05 to 1.0, which
    // cyclic brings back to 0.0. A plain mean would give 0.5, the opposite side of the colour
    // circle.
    if (p.m_fSrcHueMax >= p.m_fSrcHueMin)
        p.m_fSrcHue = Helper::MathMean<float>(p.m_fSrcHueMin, p.m_fSrcHueMax);
    else
        p.m_fSrcHue = cyclic(Helper::MathMean<float>(p.m_fSrcHueMin, p.m_fSrcHueMax + 1.0f));
    p.m_fSrcSat = Helper::MathMean<float>(p.m_fSrcSatMin, p.m_fSrcSatMax);
}

void SLayerData::Reset()
{
    m_bActive = false;
    m_bSrcFirstSet = true;
    m_bDstFirstSet = true;
    m_bShowModifiedMask = false;
    m_bShowSrcBaseCtrls = false;
    m_pntSrcImagePosRel = pntfIMAGE_POS_NONE;
    m_pntDstImagePosRel = pntfIMAGE_POS_NONE;
    // Has to come before SetSrcColor, as it would otherwise wipe out the ranges set there.
    m_ParamData.Reset();
    // Goes through the same path as a pick, so the default red gets regular ranges and its centre
    // saturation ends at about 0.9 and not at 1.0.
    SetSrcColor(colDEFAULT_COLOR, pntfIMAGE_POS_NONE);
    // Taken after the centre has been recomputed, so that going back to the reset values gives the
    // centre that belongs to the ranges. The destination below starts from the same centre.
    m_ParamData.m_fSrcHueReset = m_ParamData.m_fSrcHue;
    m_ParamData.m_fSrcSatReset = m_ParamData.m_fSrcSat;
    m_ParamData.m_fSrcValReset = m_ParamData.m_fSrcVal;
    SetDstHue(m_ParamData.m_fSrcHue);
    SetDstSat(m_ParamData.m_fSrcSat);
    SetDstVal(m_ParamData.m_fSrcVal);
    SetDstHueReset(m_ParamData.m_fDstHue);
    SetDstSatReset(m_ParamData.m_fDstSat);
    SetDstValReset(m_ParamData.m_fDstVal);
}

float SLayerData::CalcCyclicalSpanRel(float from, float to) const
{
    from = rel(from);
    to = rel(to);
    // From 0.95 to 0.05 the span is 0.05 + 1 - 0.95 = 0.1. Equal ends give 0; only 0 to 1 gives a
    // full turn of 1.
    return rel(to >= from ? to - from : to + 1.0f - from);
}

float SLayerData::SrcHueSpan() const { return CalcCyclicalSpanRel(m_ParamData.m_fSrcHueMin, m_ParamData.m_fSrcHueMax); }
float SLayerData::SrcSatSpan() const { return rel(m_ParamData.m_fSrcSatMax - m_ParamData.m_fSrcSatMin); }
// The setters allow a minimum above the centre or the maximum, and the clamp turns the negative
// difference into 0.
float SLayerData::SrcDSatMin() const { return rel(m_ParamData.m_fSrcSat - m_ParamData.m_fSrcSatMin); }
float SLayerData::SrcDSatMax() const { return rel(m_ParamData.m_fSrcSatMax - m_ParamData.m_fSrcSat); }

float SLayerData::SrcDHueMin() const
{
    // Distance from the lower bound up to the centre. With the centre at 0.0 and the minimum at
    // 0.95 the centre is lifted to 1.0, which leaves 0.05. A distance of exactly one turn comes
    // out of cyclic as 0.
    float h = m_ParamData.m_fSrcHue;
    if (h < m_ParamData.m_fSrcHueMin)
        h += 1.0f;
    return cyclic(h - m_ParamData.m_fSrcHueMin);
}

float SLayerData::SrcDHueMax() const
{
    // The counterpart upwards: here the maximum is lifted when it lies past red, so a centre of
    // 0.98 and a maximum of 0.03 give 0.05.
    float h = m_ParamData.m_fSrcHueMax;
    if (h < m_ParamData.m_fSrcHue)
        h += 1.0f;
    return cyclic(h - m_ParamData.m_fSrcHue);
}

QColor SLayerData::GetSrcColor() const
{
    QColor c;
    c.setHsvF(m_ParamData.m_fSrcHue, m_ParamData.m_fSrcSat, m_ParamData.m_fSrcVal, 1.0f);
    return c;
}

QColor SLayerData::GetDstColor() const
{
    QColor c;
    c.setHsvF(m_ParamData.m_fDstHue, m_ParamData.m_fDstSat, m_ParamData.m_fDstVal, 1.0f);
    return c;
}

bool SLayerData::operator==(const SLayerData &o) const
{
    // The tolerance is absolute, so positions near 0 are measured like those near 1. A NaN
    // coordinate fails both comparisons and makes the layers unequal.
    auto near = [](const QPointF &a, const QPointF &b) {
        return std::fabs(a.x() - b.x()) <= 1e-12 && std::fabs(a.y() - b.y()) <= 1e-12;
    };
    return m_bActive == o.m_bActive && m_bSrcFirstSet == o.m_bSrcFirstSet && m_bDstFirstSet == o.m_bDstFirstSet &&
           m_bShowModifiedMask == o.m_bShowModifiedMask && m_bShowSrcBaseCtrls == o.m_bShowSrcBaseCtrls &&
           near(m_pntSrcImagePosRel, o.m_pntSrcImagePosRel) && near(m_pntDstImagePosRel, o.m_pntDstImagePosRel) &&
           m_ParamData == o.m_ParamData;
}

// ---- Project keys ---------------------------------------------------------------

namespace {

// The float fields in the order of the section, with the setter that clamps
// a loaded value (null: clamped to 0 .. 1).
struct SFloatKey {
    // This text is the key in the project file, so changing it makes values stored under the
    // former key read as missing.
    const char *name;
    float SLayerData::SLayerParamData::*field;
    void (SLayerData::*setter)(float);
};

// Saving and loading both walk this table, so a new float parameter needs a row here or it is
// neither written nor read. The three source centre values have no setter of their own and are
// clamped directly. They are loaded as stored and not recomputed from the bounds.
const SFloatKey kFloatKeys[] = {
    {"m_fSrcHue", &SLayerData::SLayerParamData::m_fSrcHue, nullptr},
    {"m_fSrcHueMin", &SLayerData::SLayerParamData::m_fSrcHueMin, &SLayerData::SetSrcHueMin},
    {"m_fSrcHueMax", &SLayerData::SLayerParamData::m_fSrcHueMax, &SLayerData::SetSrcHueMax},
    {"m_fSrcHueReset", &SLayerData::SLayerParamData::m_fSrcHueReset, &SLayerData::SetSrcHueReset},
    {"m_fSrcSat", &SLayerData::SLayerParamData::m_fSrcSat, nullptr},
    {"m_fSrcSatMin", &SLayerData::SLayerParamData::m_fSrcSatMin, &SLayerData::SetSrcSatMin},
    {"m_fSrcSatMax", &SLayerData::SLayerParamData::m_fSrcSatMax, &SLayerData::SetSrcSatMax},
    {"m_fSrcSatReset", &SLayerData::SLayerParamData::m_fSrcSatReset, &SLayerData::SetSrcSatReset},
    {"m_fSrcVal", &SLayerData::SLayerParamData::m_fSrcVal, nullptr},
    {"m_fSrcValReset", &SLayerData::SLayerParamData::m_fSrcValReset, &SLayerData::SetSrcValReset},
    {"m_fSrcSoftness", &SLayerData::SLayerParamData::m_fSrcSoftness, &SLayerData::SetSrcSoftness},
    {"m_fDstHue", &SLayerData::SLayerParamData::m_fDstHue, &SLayerData::SetDstHue},
    {"m_fDstHueReset", &SLayerData::SLayerParamData::m_fDstHueReset, &SLayerData::SetDstHueReset},
    {"m_fDstSat", &SLayerData::SLayerParamData::m_fDstSat, &SLayerData::SetDstSat},
    {"m_fDstSatReset", &SLayerData::SLayerParamData::m_fDstSatReset, &SLayerData::SetDstSatReset},
    {"m_fDstVal", &SLayerData::SLayerParamData::m_fDstVal, &SLayerData::SetDstVal},
    {"m_fDstValReset", &SLayerData::SLayerParamData::m_fDstValReset, &SLayerData::SetDstValReset},
    {"m_fDstSatContrast", &SLayerData::SLayerParamData::m_fDstSatContrast, &SLayerData::SetDstSatContrast},
    {"m_fDstValContrast", &SLayerData::SLayerParamData::m_fDstValContrast, &SLayerData::SetDstValContrast},
};

// Covers flags held by the layer itself. m_bInverted belongs to the parameter record, which this
// pointer type cannot reach, so tSave and tLoad handle it separately.
struct SBoolKey {
    const char *name;
    bool SLayerData::*field;
};

const SBoolKey kLeadingBools[] = {
    {"m_bActive", &SLayerData::m_bActive},
    {"m_bSrcFirstSet", &SLayerData::m_bSrcFirstSet},
    {"m_bDstFirstSet", &SLayerData::m_bDstFirstSet},
    {"m_bShowModifiedMask", &SLayerData::m_bShowModifiedMask},
    {"m_bShowSrcBaseCtrls", &SLayerData::m_bShowSrcBaseCtrls},
};

bool readBool(const QSettings &ini, const QString &key, bool fallback)
{
    const QVariant v = ini.value(key);
    if (!v.isValid())
        return fallback;
    // Compared as text because QVariant::toBool takes nearly any non-empty string as true. Here "
    // TRUE " is true, while "yes" leaves the fallback in place.
    const QString s = v.toString().trimmed().toLower();
    if (s == QLatin1String("true") || s == QLatin1String("1"))
        return true;
    if (s == QLatin1String("false") || s == QLatin1String("0"))
        return false;
    return fallback;
}

QPointF readPoint(const QSettings &ini, const QString &key, const QPointF &fallback)
{
    const QVariant v = ini.value(key);
    // A missing entry or one of another type, such as plain text, keeps the fallback; a real point
    // with bad coordinates is handled below and becomes "none" instead.
    if (!v.isValid() || !v.canConvert<QPointF>())
        return fallback;
    const QPointF p = v.toPointF();
    // Relative positions: inside 0 .. 1 or "none"; anything else is none.
    auto inside = [](double c) { return c >= 0.0 && c <= 1.0; };
    // Written as a negated test of being inside, so NaN, which fails every comparison, also ends
    // as "none". The stored marker (-1, -1) takes the same way and comes back unchanged.
    if (!(inside(p.x()) && inside(p.y())))
        return SLayerData::pntfIMAGE_POS_NONE;
    return p;
}

} // namespace

void SLayerData::tSave(QSettings &ini) const
{
    // The keys are bare names, so the caller has to open the layer's group first; without it
    // several layers would overwrite one another's values.
    for (const SBoolKey &k : kLeadingBools)
        ini.setValue(QLatin1String(k.name), this->*(k.field));
    ini.setValue(QStringLiteral("m_pntSrcImagePosRel"), m_pntSrcImagePosRel);
    ini.setValue(QStringLiteral("m_pntDstImagePosRel"), m_pntDstImagePosRel);
    ini.setValue(QStringLiteral("m_bInverted"), m_ParamData.m_bInverted);
    for (const SFloatKey &k : kFloatKeys)
        ini.setValue(QLatin1String(k.name), QVariant::fromValue(m_ParamData.*(k.field)));
}

void SLayerData::tLoad(const QSettings &ini, const QString &group)
{
    // beginGroup is not const and the settings are, so the group is put in front of each key
    // instead. An empty group reads from the current level.
    const QString prefix = group.isEmpty() ? QString() : group + QLatin1Char('/');
    // The present content of each field is its fallback. Missing entries therefore only read as
    // reset values when the layer is freshly constructed, as it is in CProjectSection::Load.
    for (const SBoolKey &k : kLeadingBools)
        this->*(k.field) = readBool(ini, prefix + QLatin1String(k.name), this->*(k.field));
    m_pntSrcImagePosRel = readPoint(ini, prefix + QStringLiteral("m_pntSrcImagePosRel"), m_pntSrcImagePosRel);
    m_pntDstImagePosRel = readPoint(ini, prefix + QStringLiteral("m_pntDstImagePosRel"), m_pntDstImagePosRel);
    m_ParamData.m_bInverted = readBool(ini, prefix + QStringLiteral("m_bInverted"), m_ParamData.m_bInverted);
    for (const SFloatKey &k : kFloatKeys) {
        const QVariant v = ini.value(prefix + QLatin1String(k.name));
        // Stays false when the entry is missing, so missing and unreadable values leave by the
        // same test. NaN needs its own check because toFloat can accept it and a clamp built on
        // comparisons need not catch it.
        bool ok = false;
        const float f = v.isValid() ? v.toFloat(&ok) : 0.0f;
        if (!ok || std::isnan(f))
            continue; // the field keeps its reset value
        if (k.setter)
            (this->*(k.setter))(f);
        else
            m_ParamData.*(k.field) = rel(f);
    }
}

} // namespace ColorModule
