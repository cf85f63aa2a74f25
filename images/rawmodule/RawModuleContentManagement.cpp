/*
 * Records in static lists which items, float values, bool values and groups exist and which of
 * them apply, and answers lookups from the same lists. Setters add through AppendOnce, queries
 * search linearly, and sDeactivateContent empties the active half before a new round of
 * activation. The two halves are independent: activating an element neither requires nor records
 * its availability. The lists have no lock, so calls from several threads must not overlap.
 */
#include "images/rawmodule/RawModuleContentManagement.h"

#include "images/exposure.h"

#include <algorithm>
#include <cstdio>

QVector<CRawModuleGroupData::EItem> CRawModuleContentManagement::vAVAILABLE_ITEMS;
QVector<CRawModuleGroupData::EItem> CRawModuleContentManagement::vACTIVE_ITEMS;
QVector<SRawModuleData::EValueFloat> CRawModuleContentManagement::vAVAILABLE_FLOAT_VALUES;
QVector<SRawModuleData::EValueBool> CRawModuleContentManagement::vAVAILABLE_BOOL_VALUES;
QVector<SRawModuleData::EValueFloat> CRawModuleContentManagement::vACTIVE_FLOAT_VALUES;
QVector<SRawModuleData::EValueBool> CRawModuleContentManagement::vACTIVE_BOOL_VALUES;
QVector<int> CRawModuleContentManagement::vAVAILABLE_GROUPS;
QVector<int> CRawModuleContentManagement::vACTIVE_GROUPS;

namespace {

// Uniqueness lets sContentStatus use the list sizes as element counts. Adding group 3 twice leaves
// one entry, so building the dialog content again in the same process does not inflate the
// numbers.
template <typename T>
void AppendOnce(QVector<T> &set, T element)
{
    if (!set.contains(element)) set.append(element);
}

} // namespace

CRawModuleContentManagement::CRawModuleContentManagement(QObject *) {}

bool CRawModuleContentManagement::sIsItemAvailable(CRawModuleGroupData::EItem item)
{
    return vAVAILABLE_ITEMS.contains(item);
}

bool CRawModuleContentManagement::sIsItemActive(CRawModuleGroupData::EItem item)
{
    return vACTIVE_ITEMS.contains(item);
}

bool CRawModuleContentManagement::sIsValueAvailable(SRawModuleData::EValueFloat value)
{
    return vAVAILABLE_FLOAT_VALUES.contains(value);
}

bool CRawModuleContentManagement::sIsValueActive(SRawModuleData::EValueFloat value)
{
    return vACTIVE_FLOAT_VALUES.contains(value);
}

bool CRawModuleContentManagement::sIsValueAvailable(SRawModuleData::EValueBool value)
{
    return vAVAILABLE_BOOL_VALUES.contains(value);
}

bool CRawModuleContentManagement::sIsValueActive(SRawModuleData::EValueBool value)
{
    return vACTIVE_BOOL_VALUES.contains(value);
}

bool CRawModuleContentManagement::sIsGroupAvailable(int group)
{
    return vAVAILABLE_GROUPS.contains(group);
}

bool CRawModuleContentManagement::sIsGroupActive(int group)
{
    return vACTIVE_GROUPS.contains(group);
}

void CRawModuleContentManagement::sSetItemAvailable(CRawModuleGroupData::EItem item)
{
    AppendOnce(vAVAILABLE_ITEMS, item);
}

void CRawModuleContentManagement::sSetItemActive(CRawModuleGroupData::EItem item)
{
    AppendOnce(vACTIVE_ITEMS, item);
}

void CRawModuleContentManagement::sSetValueAvailable(SRawModuleData::EValueFloat value)
{
    AppendOnce(vAVAILABLE_FLOAT_VALUES, value);
}

void CRawModuleContentManagement::sSetValueActive(SRawModuleData::EValueFloat value)
{
    AppendOnce(vACTIVE_FLOAT_VALUES, value);
}

void CRawModuleContentManagement::sSetValueAvailable(SRawModuleData::EValueBool value)
{
    AppendOnce(vAVAILABLE_BOOL_VALUES, value);
}

void CRawModuleContentManagement::sSetValueActive(SRawModuleData::EValueBool value)
{
    AppendOnce(vACTIVE_BOOL_VALUES, value);
}

// Any integer is accepted without a range check; the constructor of CRawModuleGroupData passes
// indices counted from 0.
void CRawModuleContentManagement::sSetGroupAvailable(int group)
{
    AppendOnce(vAVAILABLE_GROUPS, group);
}

void CRawModuleContentManagement::sSetGroupActive(int group)
{
    AppendOnce(vACTIVE_GROUPS, group);
}

// The four lists have to be emptied together, otherwise elements of the previous image would still
// count as active. Until the next activating call, the active queries return false.
void CRawModuleContentManagement::sDeactivateContent()
{
    vACTIVE_ITEMS.clear();
    vACTIVE_FLOAT_VALUES.clear();
    vACTIVE_BOOL_VALUES.clear();
    vACTIVE_GROUPS.clear();
}

QString CRawModuleContentManagement::sContentStatus()
{
    const QString prefix = QStringLiteral("CRawModuleContentManagement() -> ");
    auto line = [&prefix](const char *what, qsizetype count, qsizetype total) {
        return prefix + QLatin1String(what) + QString::number(count) + QLatin1Char('/') + QString::number(total) +
               QLatin1Char('\n');
    };
    // Available lines count against the enum totals, active lines against what is available: with
    // 3 of 11 available groups active, the last line ends in 3/11.
    return line("Available items: ", vAVAILABLE_ITEMS.size(), CRawModuleGroupData::eITEM_COUNT) +
           line("Active items: ", vACTIVE_ITEMS.size(), vAVAILABLE_ITEMS.size()) +
           line("Available float-values: ", vAVAILABLE_FLOAT_VALUES.size(), SRawModuleData::FLOAT_COUNT) +
           line("Active float-values: ", vACTIVE_FLOAT_VALUES.size(), vAVAILABLE_FLOAT_VALUES.size()) +
           line("Available bool-values: ", vAVAILABLE_BOOL_VALUES.size(), SRawModuleData::BOOL_COUNT) +
           line("Active bool-values: ", vACTIVE_BOOL_VALUES.size(), vAVAILABLE_BOOL_VALUES.size()) +
           line("Available groups: ", vAVAILABLE_GROUPS.size(), CRawModuleGroupData::GROUP_COUNT) +
           line("Active groups: ", vACTIVE_GROUPS.size(), vAVAILABLE_GROUPS.size());
}

void CRawModuleContentManagement::sDBG_ContentStatus()
{
    // The temporary byte array lives until the end of the full expression, so the pointer stays
    // valid while fputs reads it.
    std::fputs(sContentStatus().toUtf8().constData(), stdout);
    std::fflush(stdout);
}

int CRawModuleContentManagement::sSmallerSide(const IExposure *series)
{
    // One side of 0 or less is enough for -1; a series of 6000 x 4000 gives 4000.
    if (!series || series->m_iWidth <= 0 || series->m_iHeight <= 0) return -1;
    return std::min(series->m_iWidth, series->m_iHeight);
}

bool CRawModuleContentManagement::sIsImageSizeUsable(int minImageSize, int smallerSide)
{
    // Tested first so that a control without a minimum stays usable even when smallerSide is -1.
    if (minImageSize <= 0) return true;
    if (smallerSide < 0) return false;
    // The minimum is positive here, so a smallerSide of 0 fails too. The limit is inclusive: for a
    // minimum of 1000, 1000 passes and 999 does not.
    return smallerSide >= minImageSize;
}
