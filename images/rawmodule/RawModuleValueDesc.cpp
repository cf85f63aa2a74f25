/*
 * Builds the rows that describe the dialog's controls and converts between a control's integer
 * position and the record's relative value. The constructors pass the value down the base chain
 * and keep the scale, default and texts. PositionToRelative and RelativeToPosition are the two
 * directions of one mapping over iMinimum..iMaximum, and GetDefaultRel sends the default through
 * the first.
 */
#include "images/rawmodule/RawModuleValueDesc.h"

#include "gui/base/Helper.h"

SRawModuleValueFloatDesc::SRawModuleValueFloatDesc(const SRawModuleValueDescFloat &value, int minimum, int maximum,
                                                   int def)
    : SRawModuleValueDescFloat(value), iMinimum(minimum), iMaximum(maximum), iDefault(def)
{
}

float SRawModuleValueFloatDesc::GetDefaultRel() const
{
    return PositionToRelative(iDefault);
}

// With a scale of -100..100, position 50 gives (50 + 100) / 200 = 0.75.
float SRawModuleValueFloatDesc::PositionToRelative(int position) const
{
    return Helper::MathPos(iMinimum, iMaximum, position);
}

// The way back: 0.75 on a scale of -100..100 gives -100 + 200 x 0.75 = 50. NaN fails the first
// comparison below and so becomes 0, the minimum.
int SRawModuleValueFloatDesc::RelativeToPosition(float relative) const
{
    if (iMaximum <= iMinimum) return iMinimum;
    // A value from outside (a profile file, a hand-written record) may be
    // out of range or not a number; it must not reach the float-to-int
    // conversion unbounded.
    const float t = relative > 0.0f ? (relative < 1.0f ? relative : 1.0f) : 0.0f;
    return Helper::MathLerp(iMinimum, iMaximum, t);
}

SRawModuleValueBoolDesc::SRawModuleValueBoolDesc(const SRawModuleValueDescBool &value, bool def)
    : SRawModuleValueDescBool(value), bDefault(def)
{
}

// The strings share one type, so the compiler does not notice swapped arguments. The initialisers
// follow the member order, which puts the gradient first, not the parameter order.
SRawModuleSliderDesc::SRawModuleSliderDesc(const SRawModuleValueDescFloat &value, int minimum, int maximum, int def,
                                           const QString &caption, const QString &leftLabel,
                                           const QString &rightLabel, const QString &unit, const QString &gradient,
                                           const QString &tooltip)
    : SRawModuleValueFloatDesc(value, minimum, maximum, def),
      strGradient(gradient),
      strCaption(caption),
      strLeftLabel(leftLabel),
      strRightLabel(rightLabel),
      strUnit(unit),
      strTooltip(tooltip)
{
}

SRawModuleSpinBoxDesc::SRawModuleSpinBoxDesc(const SRawModuleValueDescFloat &value, int minimum, int maximum, int def,
                                             const QString &styleSheet, const QString &tooltip)
    : SRawModuleValueFloatDesc(value, minimum, maximum, def), strStyleSheet(styleSheet), strTooltip(tooltip)
{
}

SRawModuleCheckBoxDesc::SRawModuleCheckBoxDesc(const SRawModuleValueDescBool &value, bool def, int extraParam,
                                               const QString &caption, const QString &tooltip)
    : SRawModuleValueBoolDesc(value, def), iExtraParam(extraParam), strCaption(caption), strTooltip(tooltip)
{
}
