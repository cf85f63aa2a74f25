/*
 * Adds panel behaviour to Qt's push button by filtering its events: showing or enabling picks the
 * icon, hovering becomes signals, and tooltips and the wheel can be handled specially before the
 * rest goes to the base class. The two smaller buttons override the context menu and paint
 * handlers.
 */
#include "gui/widgets/GUI_PushButton.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QToolTip>
#include <QWheelEvent>

namespace GUI {

CPushButton::CPushButton(const QIcon &icon, const QString &text, QWidget *parent, bool wheelWhileDisabled)
    : QPushButton(icon, text, parent)
{
    Construct(wheelWhileDisabled);
}

CPushButton::CPushButton(QWidget *parent, bool wheelWhileDisabled) : QPushButton(parent)
{
    Construct(wheelWhileDisabled);
}

CPushButton::CPushButton(const QString &text, QWidget *parent, bool wheelWhileDisabled) : QPushButton(text, parent)
{
    Construct(wheelWhileDisabled);
}

void CPushButton::Construct(bool wheelWhileDisabled)
{
    m_bWheelWhileDisabled = wheelWhileDisabled;
    m_bTooltipEnabled = true;
    m_ModifiedColor = Qt::red;
    // A dialog makes its buttons auto-default, so Return could click this one; both settings turn
    // that off.
    setDefault(false);
    setAutoDefault(false);
    // Makes Qt send the hover events that event() turns into signals.
    setAttribute(Qt::WA_Hover);
}

void CPushButton::SetIcon(const QIcon &icon, const QIcon &disabledIcon)
{
    m_Icon = icon;
    m_DisabledIcon = disabledIcon;
}

void CPushButton::UtilizeIcon()
{
    // Without a stored icon, the one given to the constructor stays.
    if (m_Icon.isNull()) return;
    setIcon(!m_DisabledIcon.isNull() && !isEnabled() ? m_DisabledIcon : m_Icon);
}

void CPushButton::SetChecked(bool checked, bool silent)
{
    blockSignals(silent);
    setChecked(checked);
    blockSignals(false);
}

void CPushButton::SetModified(bool modified)
{
    // Stays empty when not modified, which removes the border along with any other sheet set on
    // the button.
    QString wanted;
    if (modified) wanted = QString("QPushButton { border: 2px solid COLOR_TAG; }").replace("COLOR_TAG", m_ModifiedColor.name());
    if (styleSheet() != wanted) setStyleSheet(wanted);
}

bool CPushButton::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::Show:
    case QEvent::EnabledChange: UtilizeIcon(); break;
    case QEvent::HoverEnter:
        if (isEnabled()) emit SigEnter();
        break;
    case QEvent::HoverLeave:
        if (isEnabled()) emit SigLeave();
        break;
    case QEvent::ToolTip:
        if (!m_bTooltipEnabled) {
            // An empty text hides a tooltip that is still showing; returning here keeps the base
            // class from opening a new one.
            QToolTip::showText(QPoint(), QString());
            e->accept();
            return true;
        }
        break;
    case QEvent::Wheel:
        if (!isEnabled() && m_bWheelWhileDisabled) {
            // QWidget::event() drops wheel events for a disabled widget, so the handler is called
            // directly.
            wheelEvent(static_cast<QWheelEvent *>(e));
            return true;
        }
        break;
    default: break;
    }
    return QPushButton::event(e);
}

CContextMenuPushButton::CContextMenuPushButton(QWidget *parent) : QPushButton(parent) {}

void CContextMenuPushButton::contextMenuEvent(QContextMenuEvent *e)
{
    if (isEnabled() && m_iContextMenuId != -1 && (!m_bCheckedOnly || isChecked()))
        emit SigContextMenu(m_iContextMenuId, e->globalPos());
    QPushButton::contextMenuEvent(e);
}

COpacityPushButton::COpacityPushButton(QWidget *parent) : COpacityBase<QPushButton>(parent) {}

void COpacityPushButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setOpacity(m_fOpacity);
    QStyleOptionButton option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_PushButton, &option, &p, this);
}

} // namespace GUI
