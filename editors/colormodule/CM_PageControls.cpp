// The lock-aware base of the colour module's groups and its close button.

#include "editors/colormodule/CM_PageControls.h"

#include "editors/colormodule/ColorModule.h"
#include "gui/widgets/GUI_PushButton.h"

#include <QHBoxLayout>
#include <QScrollBar>

namespace ColorModule {

// Ties the control groups to the window's lock and keeps the layer list's scroll position across
// disabling and enabling. A group asks IsLocked in its Update and sets its enabled state from the
// answer. The scroll area stores its position before the state changes and restores it afterwards,
// unless a change of the scroll range has cleared it.
template <typename T> CControlBase<T>::CControlBase(CColorModule *module) : T(module), m_pColorModule(module)
{
}

template <typename T> bool CControlBase<T>::IsLocked() const
{
    // A group that sets m_bLockable to false stays usable while the window is locked.
    return m_bLockable && m_pColorModule && m_pColorModule->IsLocked();
}

// The template's members are defined in this source file, so each base class needs an
// instantiation here; a further one would otherwise fail to link.
template class CControlBase<GUI::CGlobalSectionFrame>;
template class CControlBase<CScrollArea>;

CScrollArea::CScrollArea(QWidget *parent) : GUI::CScrollArea(parent, true)
{
    ClearVisibleRegion();
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &CScrollArea::VerticalRangeChanged);
}

void CScrollArea::StoreVisibleRegion() { m_iVisibleRegion = verticalScrollBar()->value(); }

void CScrollArea::RestoreVisibleRegion()
{
    QScrollBar *bar = verticalScrollBar();
    // The position must still lie within the current range, as setValue would otherwise move it to
    // the nearest end.
    if (IsVisibleRegionAvailable() && m_iVisibleRegion >= bar->minimum() && m_iVisibleRegion <= bar->maximum() &&
        m_iVisibleRegion != bar->value())
        bar->setValue(m_iVisibleRegion);
}

// QWidget::setEnabled is not virtual, so a call through a QWidget pointer bypasses the storing and
// restoring.
void CScrollArea::setEnabled(bool enable)
{
    if (isEnabled() == enable)
        return;
    // Read before the state changes, since that may already move the bar.
    if (!enable)
        StoreVisibleRegion();
    QWidget::setEnabled(enable);
    RestoreVisibleRegion();
}

CPageControls::CPageControls(CColorModule *module) : CControlBase<GUI::CGlobalSectionFrame>(module)
{
    setFixedWidth(480);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 14, 12, 18);
    CreateControls(layout);
}

void CPageControls::CreateControls(QBoxLayout *layout)
{
    m_pCloseButton = new GUI::CPushButton(tr("Schließen"), this);
    m_pCloseButton->setFixedSize(454, 34);
    m_pCloseButton->setToolTip("<H3><p>" + tr("tooltip Color Adjust Window Close") + "</p></H3><p></p>");
    layout->addWidget(m_pCloseButton, 0, Qt::AlignHCenter);
}

void CPageControls::Update(uint) { setEnabled(!IsLocked()); }

void CPageControls::OnUpdate(uint flags) { emit SigUpdate(flags); }

} // namespace ColorModule
