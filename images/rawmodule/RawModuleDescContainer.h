#pragma once
// The three parameter tables of the RAW adjustment dialog (sliders, spin
// boxes, check boxes) and the value container that bundles them. The
// tables are built once, in the containers' constructors, and are read-only
// afterwards; an index outside a table reads its default row, whose item
// (-1) matches nothing.

#include "gui/base/Helper.h"
#include "images/rawmodule/RawModuleGroupData.h"
#include "images/rawmodule/RawModuleValueDesc.h"

#include <QObject>
#include <QVarLengthArray>

template <typename T>
class CRawModuleDescContainer : public QObject
{
public:
    static constexpr int ROWS_IN_PLACE = 256;

    CRawModuleDescContainer() : QObject(nullptr) {}

    int Count() const { return int(m_vRows.size()); }
    // The row at `index`, or the default row for any index outside the table.
    const T &At(int index) const
    {
        return Helper::MathIsIndexValid(index, Count()) ? m_vRows[index] : m_DefaultRow;
    }
    const T &DefaultRow() const { return m_DefaultRow; }

    // The index of the first row that carries the item; -1 when none does.
    int IndexOfItem(CRawModuleGroupData::EItem item) const
    {
        for (int i = 0; i < Count(); ++i)
            if (m_vRows[i].eItem == item) return i;
        return -1;
    }
    // The first row that carries the item; null when none does.
    const T *FindItem(CRawModuleGroupData::EItem item) const
    {
        const int i = IndexOfItem(item);
        return i < 0 ? nullptr : &m_vRows[i];
    }

protected:
    void Append(const T &row) { m_vRows.append(row); }

private:
    T m_DefaultRow;
    QVarLengthArray<T, ROWS_IN_PLACE> m_vRows;
};

// 90 rows, one per float value edited by a slider.
class CRawModuleSliderDescContainer : public CRawModuleDescContainer<SRawModuleSliderDesc>
{
    Q_OBJECT
public:
    CRawModuleSliderDescContainer();
};

// 3 rows: the red, green and blue of the white-balance colour.
class CRawModuleSpinBoxDescContainer : public CRawModuleDescContainer<SRawModuleSpinBoxDesc>
{
    Q_OBJECT
public:
    CRawModuleSpinBoxDescContainer();
};

// 2 rows: auto-fit and panorama mode.
class CRawModuleCheckBoxDescContainer : public CRawModuleDescContainer<SRawModuleCheckBoxDesc>
{
    Q_OBJECT
public:
    CRawModuleCheckBoxDescContainer();
};

class CRawModuleValueContainer : public QObject
{
    Q_OBJECT
public:
    explicit CRawModuleValueContainer(QObject *parent = nullptr);

    const CRawModuleSliderDescContainer &Sliders() const { return m_Sliders; }
    const CRawModuleSpinBoxDescContainer &SpinBoxes() const { return m_SpinBoxes; }
    const CRawModuleCheckBoxDescContainer &CheckBoxes() const { return m_CheckBoxes; }

private:
    // Built in this order, destroyed in the reverse order.
    CRawModuleSliderDescContainer m_Sliders;
    CRawModuleSpinBoxDescContainer m_SpinBoxes;
    CRawModuleCheckBoxDescContainer m_CheckBoxes;
};
