#pragma once
// The parameter descriptors of the RAW adjustment dialog: one constant row
// per value the user edits with a standard control. A row names the layout
// item that shows the value, the record value it edits, the control's
// integer scale with its default, its texts, and the smallest image on
// which the value may be used. All rows are plain value types.

#include "images/RawModuleData.h"
#include "images/rawmodule/RawModuleContentManagement.h"
#include "images/rawmodule/RawModuleGroupData.h"

#include <QString>

struct SRawModuleValueDescBase {
    SRawModuleValueDescBase() = default;
    SRawModuleValueDescBase(CRawModuleGroupData::EItem item, int minImageSize)
        : eItem(item), iMinImageSize(minImageSize)
    {
    }
    SRawModuleValueDescBase(const SRawModuleValueDescBase &) = default;
    SRawModuleValueDescBase &operator=(const SRawModuleValueDescBase &) = default;
    virtual ~SRawModuleValueDescBase() = default;

    // Records the row's value as active (content management); nothing for
    // rows that edit no value (headlines, separators, custom controls).
    virtual void SetValueActive() const {}

    CRawModuleGroupData::EItem eItem = CRawModuleGroupData::EItem(-1);
    // The value may be used only while the smaller side of the series'
    // full-size image is at least this; 0 or less: always.
    int iMinImageSize = -1;
};

// Item, minimum image size and the record value a row edits; every table
// row is built from one of these.
template <typename TValue>
struct SRawModuleValueDesc : SRawModuleValueDescBase {
    SRawModuleValueDesc() = default;
    SRawModuleValueDesc(CRawModuleGroupData::EItem item, int minImageSize, TValue value)
        : SRawModuleValueDescBase(item, minImageSize), eValue(value)
    {
    }

    void SetValueActive() const override;

    TValue eValue = TValue(-1);
};

using SRawModuleValueDescFloat = SRawModuleValueDesc<SRawModuleData::EValueFloat>;
using SRawModuleValueDescBool = SRawModuleValueDesc<SRawModuleData::EValueBool>;

template <typename TValue>
void SRawModuleValueDesc<TValue>::SetValueActive() const
{
    CRawModuleContentManagement::sSetValueActive(eValue);
}

struct SRawModuleValueFloatDesc : SRawModuleValueDescFloat {
    SRawModuleValueFloatDesc() = default;
    SRawModuleValueFloatDesc(const SRawModuleValueDescFloat &value, int minimum, int maximum, int def);

    int GetDefault() const { return iDefault; }
    // The default as a relative position 0..1; 0 for an empty range.
    float GetDefaultRel() const;

    // A control position as the record's relative value: (position -
    // minimum) / (maximum - minimum) clamped to 0..1, 0 for an empty range.
    float PositionToRelative(int position) const;
    // A relative value as a control position: minimum + (maximum - minimum)
    // x relative in single precision, rounded half away from zero and
    // clamped to the range.
    int RelativeToPosition(float relative) const;

    int iMinimum = 0;
    int iMaximum = 0;
    int iDefault = 0;
};

struct SRawModuleValueBoolDesc : SRawModuleValueDescBool {
    SRawModuleValueBoolDesc() = default;
    SRawModuleValueBoolDesc(const SRawModuleValueDescBool &value, bool def);

    bool GetDefault() const { return bDefault; }

    bool bDefault = false;
};

struct SRawModuleSliderDesc : SRawModuleValueFloatDesc {
    SRawModuleSliderDesc() = default;
    // Note the order: caption, labels and unit come before the gradient.
    SRawModuleSliderDesc(const SRawModuleValueDescFloat &value, int minimum, int maximum, int def,
                         const QString &caption, const QString &leftLabel, const QString &rightLabel,
                         const QString &unit, const QString &gradient, const QString &tooltip);

    QString strGradient{""};  // colour stops of the groove, not translated
    QString strCaption{""};
    QString strLeftLabel{""};
    QString strRightLabel{""};
    QString strUnit{""};  // not translated
    QString strTooltip{""};
};

struct SRawModuleSpinBoxDesc : SRawModuleValueFloatDesc {
    SRawModuleSpinBoxDesc() = default;
    SRawModuleSpinBoxDesc(const SRawModuleValueDescFloat &value, int minimum, int maximum, int def,
                          const QString &styleSheet, const QString &tooltip);

    QString strStyleSheet{""};  // put in front of the spin box's own style
    QString strTooltip{""};
};

struct SRawModuleCheckBoxDesc : SRawModuleValueBoolDesc {
    SRawModuleCheckBoxDesc() = default;
    SRawModuleCheckBoxDesc(const SRawModuleValueDescBool &value, bool def, int extraParam, const QString &caption,
                           const QString &tooltip);

    int iExtraParam = 0;  // set by the table, read by nobody
    QString strCaption{""};
    QString strTooltip{""};
};
