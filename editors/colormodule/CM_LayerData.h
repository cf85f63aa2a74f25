#pragma once
// One colour layer of the colour module: which source colours it selects (a
// hue range that may run through red, a saturation range, a value and a
// softness, and where the source colour was picked) and what they become
// (destination hue, saturation and value with two contrasts), with its
// active and inverted flags and a few flags for its panel. All values are
// relative (0 .. 1; hue 1 is a full turn). Writes that need a clamp go
// through the setters.

#include <QColor>
#include <QPointF>
#include <QSettings>
#include <QString>
#include <QVarLengthArray>

namespace ColorModule {

struct SLayerData
{
    // The parameters the calculation uses; compared exactly.
    struct SLayerParamData
    {
        bool m_bInverted;
        float m_fSrcHue;
        float m_fSrcHueMin;
        float m_fSrcHueMax;
        float m_fSrcHueReset;
        float m_fSrcSat;
        float m_fSrcSatMin;
        float m_fSrcSatMax;
        float m_fSrcSatReset;
        float m_fSrcVal;
        float m_fSrcValReset;
        float m_fSrcSoftness;
        float m_fDstHue;
        float m_fDstHueReset;
        float m_fDstSat;
        float m_fDstSatReset;
        float m_fDstVal;
        float m_fDstValReset;
        float m_fDstSatContrast;
        float m_fDstValContrast;

        // Not inverted, every float 0 except the softness and the two
        // contrasts (0.5).
        void Reset();
        bool operator==(const SLayerParamData &o) const;
        bool operator!=(const SLayerParamData &o) const { return !(*this == o); }
    };

    static const float fLOWER_SAT_LIMIT;
    static const float fLOWER_VAL_LIMIT;
    static const float fMIN_SAT_SPAN;
    static const float fMIN_HUE_SPAN;
    static const float fDEFAULT_SOFTNESS;
    static const float fDEFAULT_SAT_CONTRAST;
    static const float fDEFAULT_VAL_CONTRAST;
    static const QColor colDEFAULT_COLOR;
    static const QPointF pntfIMAGE_POS_NONE;

    bool m_bActive;
    bool m_bSrcFirstSet;
    bool m_bDstFirstSet;
    bool m_bShowModifiedMask;
    bool m_bShowSrcBaseCtrls;
    QPointF m_pntSrcImagePosRel;
    QPointF m_pntDstImagePosRel;
    SLayerParamData m_ParamData;

    // A new layer is in the reset state.
    SLayerData();

    void SetActive(bool v) { m_bActive = v; }
    void SetInverted(bool v) { m_ParamData.m_bInverted = v; }
    void SetShowModifiedMask(bool v) { m_bShowModifiedMask = v; }
    void SetShowSrcBaseCtrls(bool v) { m_bShowSrcBaseCtrls = v; }
    void ClearSrcFirstSet() { m_bSrcFirstSet = false; }
    void ClearDstFirstSet() { m_bDstFirstSet = false; }
    void SetSrcPosRel(const QPointF &p) { m_pntSrcImagePosRel = p; }
    void SetDstPosRel(const QPointF &p) { m_pntDstImagePosRel = p; }

    // Clamped to [0, 1] (saturation bounds to [fLOWER_SAT_LIMIT, 1]); no
    // order between a minimum and its maximum is imposed, nothing wraps.
    void SetSrcHueMin(float v);
    void SetSrcHueMax(float v);
    void SetSrcHueReset(float v);
    void SetSrcSatMin(float v);
    void SetSrcSatMax(float v);
    void SetSrcSatReset(float v);
    void SetSrcValReset(float v);
    void SetSrcSoftness(float v);
    void SetDstHue(float v);
    void SetDstHueReset(float v);
    void SetDstSat(float v);
    void SetDstSatReset(float v);
    void SetDstVal(float v);
    void SetDstValReset(float v);
    void SetDstSatContrast(float v);
    void SetDstValContrast(float v);

    // The source selection around a centre; the deltas are signed offsets
    // from it. The hue range wraps, the saturation range is clamped, and the
    // centre is then recomputed from the clamped ranges.
    void SetSrcColorParam(float hue, float sat, float val, float dHueMin, float dHueMax, float dSatMin, float dSatMax);
    // A picked source colour: ranges of +-fMIN_HUE_SPAN and +-fMIN_SAT_SPAN.
    void SetSrcColor(const QColor &colour, const QPointF &posRel);
    // A picked destination colour: hue and saturation; the value stays.
    void SetDstColor(const QColor &colour, const QPointF &posRel);
    // The centre hue and saturation from the ranges.
    void UpdateSrcColor();
    void Reset();

    // Length of the cyclic range from `from` to `to` (both clamped to 0 .. 1).
    float CalcCyclicalSpanRel(float from, float to) const;
    float SrcHueSpan() const;
    float SrcSatSpan() const;
    float SrcDSatMin() const;
    float SrcDSatMax() const;
    float SrcDHueMin() const;
    float SrcDHueMax() const;
    QColor GetSrcColor() const;
    QColor GetDstColor() const;

    // Flags equal, positions within 1e-12, parameters exactly equal.
    bool operator==(const SLayerData &o) const;
    bool operator!=(const SLayerData &o) const { return !(*this == o); }

    // Every field under its own name into the settings' current group.
    void tSave(QSettings &ini) const;
    // Every field from the keys group + "/" + name. Files are outside input:
    // a missing, unreadable or NaN value reads as the reset value and every
    // value passes its setter's clamp (the centre values to [0, 1]).
    void tLoad(const QSettings &ini, const QString &group);
};

// A layer list in list order; never more than six layers.
using TLayerList = QVarLengthArray<SLayerData, 256>;

} // namespace ColorModule
