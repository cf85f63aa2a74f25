#pragma once
// Which parts of the RAW adjustment dialog's fixed content exist
// ("available": a control has been built for them) and which apply to the
// image being adjusted ("active"), for control items, float and bool values
// of the record, and groups. The available sets are recorded once, when the
// dialog is built, and only grow; the active sets are rebuilt every time the
// dialog opens.

#include "images/RawModuleData.h"
#include "images/rawmodule/RawModuleGroupData.h"

#include <QObject>
#include <QString>
#include <QVector>

class IExposure;

class CRawModuleContentManagement
{
public:
    // Nothing creates an instance; everything is static.
    explicit CRawModuleContentManagement(QObject *parent = nullptr);

    static bool sIsItemAvailable(CRawModuleGroupData::EItem item);
    static bool sIsItemActive(CRawModuleGroupData::EItem item);
    static bool sIsValueAvailable(SRawModuleData::EValueFloat value);
    static bool sIsValueActive(SRawModuleData::EValueFloat value);
    static bool sIsValueAvailable(SRawModuleData::EValueBool value);
    static bool sIsValueActive(SRawModuleData::EValueBool value);
    static bool sIsGroupAvailable(int group);
    static bool sIsGroupActive(int group);

    // Each appends to its set unless the element is already there.
    static void sSetItemAvailable(CRawModuleGroupData::EItem item);
    static void sSetItemActive(CRawModuleGroupData::EItem item);
    static void sSetValueAvailable(SRawModuleData::EValueFloat value);
    static void sSetValueActive(SRawModuleData::EValueFloat value);
    static void sSetValueAvailable(SRawModuleData::EValueBool value);
    static void sSetValueActive(SRawModuleData::EValueBool value);
    static void sSetGroupAvailable(int group);
    static void sSetGroupActive(int group);

    // Empties the four active sets; the available sets stay.
    static void sDeactivateContent();

    // The eight status lines, each ended by a line break.
    static QString sContentStatus();
    // Writes them to standard output.
    static void sDBG_ContentStatus();

    // ---- The size rule -----------------------------------------------------
    // The smaller of the series' full-size width and height; -1 without a
    // series or before an image is loaded.
    static int sSmallerSide(const IExposure *series);
    // A control is usable when its minimum image size is 0 or less, or when
    // there is an image (smallerSide > 0) whose smaller side reaches the
    // minimum. A negative smallerSide means there is no series.
    static bool sIsImageSizeUsable(int minImageSize, int smallerSide);

private:
    static QVector<CRawModuleGroupData::EItem> vAVAILABLE_ITEMS;
    static QVector<CRawModuleGroupData::EItem> vACTIVE_ITEMS;
    static QVector<SRawModuleData::EValueFloat> vAVAILABLE_FLOAT_VALUES;
    static QVector<SRawModuleData::EValueBool> vAVAILABLE_BOOL_VALUES;
    static QVector<SRawModuleData::EValueFloat> vACTIVE_FLOAT_VALUES;
    static QVector<SRawModuleData::EValueBool> vACTIVE_BOOL_VALUES;
    static QVector<int> vAVAILABLE_GROUPS;
    static QVector<int> vACTIVE_GROUPS;
};
