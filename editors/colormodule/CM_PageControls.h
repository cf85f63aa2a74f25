#pragma once
// The building blocks of the colour module window's control groups: the
// base that disables a group while the window is locked, and the group with
// the close button.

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
