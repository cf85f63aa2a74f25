#pragma once
// The building blocks of the controls panel's groups: the collapsible group
// that lists the ids of its entries from the top, the headline and the
// separator (layout controls that remember the ids of the controls tied to
// them) and the button that stands for a group number.

#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/HDRCollapsible.h"
#include "images/windows/rawmodule/RawModuleControl.h"

#include <QString>
#include <QVarLengthArray>

class CRawModuleControls;

class CRawModuleGroup : public HDRCollapsible
{
    Q_OBJECT
public:
    explicit CRawModuleGroup(QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // Lists the id and puts the widget at the end of the group, on the
    // hide list.
    void AddItem(QWidget *widget, int id);
    // A gap of `height` pixels, not listed among the items.
    void AddSpacer(int height);
    // The id at `index`; -1 outside the list.
    int Item(int index) const;
    int ItemCount() const { return int(m_vItemIds.size()); }

    int m_iGroupId = -1;

private:
    QVarLengthArray<int, 256> m_vItemIds;
};

class CRawModuleGroupButton : public GUI::CPushButton
{
    Q_OBJECT
public:
    explicit CRawModuleGroupButton(QWidget *parent) : GUI::CPushButton(parent, false) {}
    // -1: all groups.
    int m_iGroupId = -1;
};

struct SRawModuleHeadlineDesc : SRawModuleValueDescBase {
    QString strText;
};

struct SRawModuleSeperatorDesc : SRawModuleValueDescBase {
    int iHeight = 0;
    bool bDividingLine = false;
};

template <typename TWidget, typename TDesc>
class CRawModuleLayoutControlBase : public CRawModuleControl<TWidget, TDesc>
{
public:
    // `parent` is the widget parent: the group the control goes to.
    CRawModuleLayoutControlBase(CRawModuleControls *controls, int group, const TDesc &desc, QWidget *parent);

    // The control with this id, asked of the panel; null when none.
    CRawModuleControlBase *FindControl(int id) const;

    CRawModuleControls *m_pControls = nullptr;
    QVarLengthArray<int, 256> m_vTiedIds;
    QString m_strName{"Unknown"};
};

class CRawModuleLayoutControlHeadline : public CRawModuleLayoutControlBase<QWidget, SRawModuleHeadlineDesc>
{
    Q_OBJECT
public:
    CRawModuleLayoutControlHeadline(CRawModuleControls *controls, int group, const SRawModuleHeadlineDesc &desc,
                                    QWidget *parent);
};

class CRawModuleLayoutControlSeperator : public CRawModuleLayoutControlBase<QWidget, SRawModuleSeperatorDesc>
{
    Q_OBJECT
public:
    CRawModuleLayoutControlSeperator(CRawModuleControls *controls, int group, const SRawModuleSeperatorDesc &desc,
                                     QWidget *parent);
    bool IsSeperator() const override { return true; }

protected:
    void showEvent(QShowEvent *event) override;
};
