/*
 * Fills collapsible groups and builds two layout controls, a headline and a separator. The group
 * records an id for each listed widget in the order of adding, and Item reads them back by
 * position. Both controls start from one layout helper and then add their own content. A lookup of
 * another control by id is handed on to the panel they were constructed with.
 */
#include "images/windows/rawmodule/RawModuleGroup.h"

#include "gui/base/AppServices.h"
#include "images/windows/rawmodule/RawModuleControls.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

int CRawModuleControlBase::g_iId = 0;

// ---- Group ------------------------------------------------------------------------------

CRawModuleGroup::CRawModuleGroup(QWidget *parent, Qt::WindowFlags flags) : HDRCollapsible(parent, flags) {}

void CRawModuleGroup::AddItem(QWidget *widget, int id)
{
    // A spacer goes through AddWidget without an id, so an index into this list is not a position
    // in the group's layout once spacers are present.
    m_vItemIds.append(id);
    AddWidget(widget, true, true);
}

void CRawModuleGroup::AddSpacer(int height)
{
    auto *spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Zero width, so that the gap adds height without asking the group for any width.
    spacer->setFixedSize(0, height);
    AddWidget(spacer, true, true);
}

int CRawModuleGroup::Item(int index) const
{
    return index >= 0 && index < int(m_vItemIds.size()) ? m_vItemIds[index] : -1;
}

// ---- Headlines and separators ----------------------------------------------------------

template <typename TWidget, typename TDesc>
CRawModuleLayoutControlBase<TWidget, TDesc>::CRawModuleLayoutControlBase(CRawModuleControls *controls, int group,
                                                                         const TDesc &desc, QWidget *parent)
    : CRawModuleControl<TWidget, TDesc>(group, desc, parent, Qt::WindowFlags()),
      m_pControls(controls)
{
}

template <typename TWidget, typename TDesc>
CRawModuleControlBase *CRawModuleLayoutControlBase<TWidget, TDesc>::FindControl(int id) const
{
    return m_pControls ? m_pControls->FindControlPrivate(id) : nullptr;
}

// The template's members are defined in this .cpp, so other translation units can link only
// against the combinations instantiated here; a new descriptor type needs its own line.
template class CRawModuleLayoutControlBase<QWidget, SRawModuleHeadlineDesc>;
template class CRawModuleLayoutControlBase<QWidget, SRawModuleSeperatorDesc>;

namespace {
// A layout control spans the group's width at a fixed height; its contents
// stack without margins.
QVBoxLayout *LayOutLayoutControl(QWidget *control)
{
    control->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    // An explicit minimum width takes precedence over the layout's own minimum, so a long headline
    // does not force the group wider.
    control->setMinimumWidth(10);
    auto *layout = new QVBoxLayout(control);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}
} // namespace

CRawModuleLayoutControlHeadline::CRawModuleLayoutControlHeadline(CRawModuleControls *controls, int group,
                                                                 const SRawModuleHeadlineDesc &desc, QWidget *parent)
    : CRawModuleLayoutControlBase(controls, group, desc, parent)
{
    m_strName = "Headline";
    QVBoxLayout *layout = LayOutLayoutControl(this);
    auto *label = new QLabel(this);
    QFont font = label->font();
    font.setPixelSize(12);
    font.setWeight(QFont::Bold);
    label->setFont(font);
    label->setText(desc.strText);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 1, Qt::AlignVCenter);
    layout->addSpacing(8);
}

CRawModuleLayoutControlSeperator::CRawModuleLayoutControlSeperator(CRawModuleControls *controls, int group,
                                                                   const SRawModuleSeperatorDesc &desc,
                                                                   QWidget *parent)
    : CRawModuleLayoutControlBase(controls, group, desc, parent)
{
    m_strName = "Seperator";
    int height = desc.iHeight;
    QVBoxLayout *layout = LayOutLayoutControl(this);
    if (desc.bDividingLine) {
        auto *line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        // The selector in showEvent finds the line by this name; the two have to change together.
        line->setObjectName("DividingLine");
        layout->addWidget(line, 1, Qt::AlignBottom);
        layout->addSpacing(4);
        // Makes room for the line and the gap under it: a height of 10 becomes 17, with 4 pixels
        // of it below the line.
        height += 7;
    }
    setFixedHeight(height);
}

void CRawModuleLayoutControlSeperator::showEvent(QShowEvent *event)
{
    // The line follows a theme change the next time it is shown.
    setStyleSheet(GUI::ReplaceStyleSheetCodes(
        "#DividingLine { background-color:#STYLE_BOXCOLOR; color:#STYLE_BORDERCOLOR; }"));
    QWidget::showEvent(event);
}
