/*
 * Builds a group box that folds its content under a clickable header. A press on the header
 * travels through clicked() and collapseClicked() to Collapse, which applies the new state to the
 * registered widgets and layouts, the arrow and the box margins, then emits collapse().
 * Registering only records an item; the fold state reaches it at the next Collapse. The arrow icon
 * follows both the open and the modified state.
 */
#include "gui/widgets/HDRCollapsible.h"

#include "gui/base/AppServices.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// The STYLE_ codes are not valid Qt style syntax; GUI::ReplaceStyleSheetCodes must process the
// text before it is set. The two title styles differ only in the hover colour.
const char *const kTitleEnabled =
    "QLabel { font-size: STYLE_FONTSIZEHEADLINE; font-weight: bold; } QLabel:hover { color: #STYLE_TEXTCOLOR-4; }";
const char *const kTitleDisabled =
    "QLabel { font-size: STYLE_FONTSIZEHEADLINE; font-weight: bold; } QLabel:hover { color: #STYLE_TEXTCOLOR-1; }";

} // namespace

HDRCollapsibleHeader::HDRCollapsibleHeader(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

void HDRCollapsibleHeader::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // Emitted for whichever mouse button was pressed.
    emit clicked();
}

HDRCollapsible::HDRCollapsible(QWidget *parent, Qt::WindowFlags) : QGroupBox(parent)
{
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setAlignment(Qt::AlignTop);
    m_pLayout->setSpacing(3);
    updateContentsMargins();

    auto *headerLayout = new QHBoxLayout;
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    headerLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    m_pHeader = new HDRCollapsibleHeader(this);
    m_pHeader->setLayout(headerLayout);
    m_pLayout->addWidget(m_pHeader);
    connect(m_pHeader, &HDRCollapsibleHeader::clicked, this, &HDRCollapsible::collapseClicked);

    // Must exist before SetIcon runs, since that writes to the label without a null check.
    m_pArrowLabel = new QLabel(m_pHeader);
    m_pArrowLabel->setFixedSize(22, 22);
    m_pArrowLabel->setAlignment(Qt::AlignCenter);
    headerLayout->addWidget(m_pArrowLabel);
    SetIcon();

    m_pTitleLabel = new QLabel(m_pHeader);
    m_pTitleLabel->setFixedWidth(200);
    m_pTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTitleLabel->setStyleSheet(GUI::ReplaceStyleSheetCodes(kTitleEnabled));
    headerLayout->addWidget(m_pTitleLabel);
}

void HDRCollapsible::SetHeader(const QString &title) { m_pTitleLabel->setText(title); }

void HDRCollapsible::SetModified(bool modified)
{
    if (modified == m_bModified) return;
    m_bModified = modified;
    SetIcon();
}

QString HDRCollapsible::GetIconName() const
{
    // A folded, modified box yields "CollapsableArrowDown_Changed".
    QString name = m_bOpened ? "CollapsableArrowUp" : "CollapsableArrowDown";
    if (m_bModified) name += "_Changed";
    return name;
}

void HDRCollapsible::SetIcon()
{
    m_pArrowLabel->setPixmap(QIcon::fromTheme(GetIconName()).pixmap(16, 16));
}

// The two flags are independent: a widget placed elsewhere can still fold with the box. The hide
// list keeps plain pointers and has no removal, so a registered widget must outlive the last
// Collapse.
void HDRCollapsible::AddWidget(QWidget *widget, bool addToLayout, bool hideable)
{
    if (!widget) return;
    if (addToLayout) m_pLayout->addWidget(widget);
    if (hideable) m_HideList.append(widget);
}

void HDRCollapsible::AddWidgetToHideList(QWidget *widget)
{
    if (widget) m_HideList.append(widget);
}

void HDRCollapsible::InsertLayout(QLayout *layout, bool hideable)
{
    if (!layout) return;
    m_pLayout->addLayout(layout);
    if (hideable) {
        m_LayoutList.append(layout);
        // Kept at the same index as the layout in m_LayoutList. Margins changed after this point
        // are overwritten at the next unfold.
        m_MarginList.append(layout->contentsMargins());
    }
}

void HDRCollapsible::InsertSpacing(int pixels) { m_pLayout->addSpacing(pixels); }

QWidget *HDRCollapsible::AddVSpacer(int height, bool addToLayout, bool hideable)
{
    auto *w = new QWidget(this);
    AddWidget(w, addToLayout, hideable);
    w->setFixedHeight(height);
    w->setStyleSheet(GUI::ReplaceStyleSheetCodes("background: transparent;"));
    return w;
}

QWidget *HDRCollapsible::AddLineWidget(int space, bool addToLayout, bool hideable)
{
    auto *w = new QWidget(this);
    AddWidget(w, addToLayout, hideable);
    w->setFixedHeight(2);
    w->setStyleSheet(GUI::ReplaceStyleSheetCodes("border: 1px outset #STYLE_BACKGROUND+3;"));
    // The spacer follows the line with the same flags, but only the line is returned.
    if (space > 0) AddVSpacer(space, addToLayout, hideable);
    return w;
}

void HDRCollapsible::Collapse(bool open)
{
    if (!m_bCollapseEnabled) return;
    // Unfolding shows every registered widget, even one that other code had hidden.
    for (QWidget *w : m_HideList) w->setVisible(open);
    for (qsizetype i = 0; i < m_LayoutList.size(); ++i)
        m_LayoutList[i]->setContentsMargins(open ? m_MarginList[i] : QMargins(0, 0, 0, 0));
    // Set before SetIcon and updateContentsMargins, which both read it; the signal comes last so
    // that listeners see the finished state.
    m_bOpened = open;
    SetIcon();
    updateContentsMargins();
    emit collapse();
}

void HDRCollapsible::collapseClicked()
{
    if (m_bCollapseEnabled) Collapse(!m_bOpened);
}

void HDRCollapsible::EnableCollapse(bool enable)
{
    if (enable == m_bCollapseEnabled) return;
    if (!enable) {
        // Collapse returns early while folding is disabled, so the box is opened before the flag
        // is cleared, and the flag is set again before the old state is restored. A folded box
        // thus opens when disabled and folds again when enabled.
        m_bOpenedBeforeDisable = m_bOpened;
        Collapse(true);
        m_bCollapseEnabled = false;
        m_pArrowLabel->hide();
        m_pTitleLabel->setStyleSheet(GUI::ReplaceStyleSheetCodes(kTitleDisabled));
    } else {
        m_bCollapseEnabled = true;
        m_pArrowLabel->show();
        m_pTitleLabel->setStyleSheet(GUI::ReplaceStyleSheetCodes(kTitleEnabled));
        Collapse(m_bOpenedBeforeDisable);
    }
}

// Call this after setting the box's tooltip; a second call without a new one would clear the
// title's tooltip.
void HDRCollapsible::TransferTooltipToTitle()
{
    m_pTitleLabel->setToolTip(toolTip());
    setToolTip(QString());
}

void HDRCollapsible::updateContentsMargins()
{
    m_pLayout->setContentsMargins(11, 2, 11, m_bOpened ? 11 : 2);
}
