#pragma once
// The building blocks of the colour module window's control groups: the
// base that disables a group while the window is locked, the scroll area of
// the layer list and the group with the close button.

#include "gui/widgets/GUI_ScrollArea.h"
#include "gui/widgets/GUI_SectionFrame.h"

#include <QtGlobal>

class CColorModule;
class QBoxLayout;

namespace GUI {
class CPushButton;
}

namespace ColorModule {

// A control group that obeys the window's lock (a colour being picked).
template <typename T> class CControlBase : public T
{
public:
    explicit CControlBase(CColorModule *module);
    bool IsLocked() const;

protected:
    CColorModule *m_pColorModule = nullptr;
    bool m_bLockable = true;
};

// A scroll area that keeps its vertical position while it is disabled and
// enabled again, unless the scroll range changed in between.
class CScrollArea : public GUI::CScrollArea
{
    Q_OBJECT
public:
    explicit CScrollArea(QWidget *parent);
    void ClearVisibleRegion() { m_iVisibleRegion = -1; }
    bool IsVisibleRegionAvailable() const { return m_iVisibleRegion >= 0; }
    void StoreVisibleRegion();
    void RestoreVisibleRegion();
    void setEnabled(bool enable);

private slots:
    void VerticalRangeChanged(int, int) { ClearVisibleRegion(); }

private:
    int m_iVisibleRegion = -1;
};

// The close button under the layer list.
class CPageControls : public CControlBase<GUI::CGlobalSectionFrame>
{
    Q_OBJECT
public:
    explicit CPageControls(CColorModule *module);
    void Update(uint flags);
    GUI::CPushButton *CloseButton() const { return m_pCloseButton; }

signals:
    void SigUpdate(uint flags);

public slots:
    void OnUpdate(uint flags);

private:
    void CreateControls(QBoxLayout *layout);
    GUI::CPushButton *m_pCloseButton = nullptr;
};

} // namespace ColorModule
