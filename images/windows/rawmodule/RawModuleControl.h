#pragma once
// The control widgets of the RAW adjustment window's groups: what every one
// of them shares (an active flag, an id unique in the process, its group),
// the template that joins a widget with that base and a copy of the row it
// was built from, the three value controls and the abstract custom control.
// An inactive control refuses to become visible, so opening a group leaves
// the controls that do not apply to the current image hidden.

#include "gui/widgets/GUI_CheckBox.h"
#include "gui/widgets/GUI_Slider.h"
#include "gui/widgets/GUI_SpinBox.h"
#include "images/rawmodule/RawModuleValueDesc.h"

#include <QWidget>

#include <cstdio>
#include <utility>

class CRawModuleControlBase
{
public:
    CRawModuleControlBase() = default;
    virtual ~CRawModuleControlBase() = default;

    // Takes the next id of the process; called once by every control's
    // constructor.
    void Construct(int groupIdx, bool active)
    {
        m_iId = g_iId++;
        m_iGroupIdx = groupIdx;
        m_bActive = active;
    }
    virtual bool IsSeperator() const { return false; }

    bool m_bActive = false;
    int m_iId = -1;
    int m_iGroupIdx = -1;

    // The next id to hand out; never reset, shared by every kind of control.
    static int g_iId;
};

// The custom controls' row: the item and no value of their own.
struct SRawModuleCustomControlDesc : SRawModuleValueDescBase {
    SRawModuleCustomControlDesc() = default;
    SRawModuleCustomControlDesc(CRawModuleGroupData::EItem item, int minImageSize)
        : SRawModuleValueDescBase(item, minImageSize)
    {
    }
};

template <typename TWidget, typename TDesc> class CRawModuleControl : public TWidget, public CRawModuleControlBase
{
public:
    template <typename... TArgs>
    CRawModuleControl(int groupIdx, const TDesc &desc, TArgs &&...widgetArgs)
        : TWidget(std::forward<TArgs>(widgetArgs)...), CRawModuleControlBase()
    {
        Construct(groupIdx, false);
        m_Desc = desc;
    }

    void setVisible(bool visible) override
    {
        if (visible && !m_bActive) {
            std::printf("CRawModuleControl::setVisible() -> Hide control %d since it's not active.\n", m_iId);
            std::fflush(stdout);
            visible = false;
        }
        TWidget::setVisible(visible);
    }

    TDesc m_Desc;
};

class CRawModuleSlider : public CRawModuleControl<GUI::CSlider, SRawModuleSliderDesc>
{
    Q_OBJECT
public:
    CRawModuleSlider(QWidget *parent, int groupIdx, const SRawModuleSliderDesc &desc)
        : CRawModuleControl(groupIdx, desc, parent, desc.strCaption, desc.strLeftLabel, desc.strRightLabel,
                            desc.strUnit, desc.iMinimum, desc.iMaximum, 40)
    {
    }
};

class CRawModuleSpinBox : public CRawModuleControl<GUI::CSpinBoxExt, SRawModuleSpinBoxDesc>
{
    Q_OBJECT
public:
    CRawModuleSpinBox(QWidget *parent, int groupIdx, const SRawModuleSpinBoxDesc &desc)
        : CRawModuleControl(groupIdx, desc, parent, desc.iMinimum, desc.iMaximum)
    {
    }
};

class CRawModuleCheckBox : public CRawModuleControl<GUI::CCheckBox, SRawModuleCheckBoxDesc>
{
    Q_OBJECT
public:
    CRawModuleCheckBox(QWidget *parent, int groupIdx, const SRawModuleCheckBoxDesc &desc)
        : CRawModuleControl(groupIdx, desc, parent)
    {
        setText(desc.strCaption);
    }
};

// A control with widgets of its own (colour picker, grid, rotate picker).
class CRawModuleCustomControl : public CRawModuleControl<QWidget, SRawModuleCustomControlDesc>
{
    Q_OBJECT
public:
    CRawModuleCustomControl(QWidget *parent, int groupIdx, const SRawModuleCustomControlDesc &desc)
        : CRawModuleControl(groupIdx, desc, parent, Qt::WindowFlags())
    {
    }
    // Puts the control's own settings back to their defaults (each opening).
    virtual void Init() = 0;
    // Shows the current settings in the control's widgets.
    virtual void Update() = 0;
};
