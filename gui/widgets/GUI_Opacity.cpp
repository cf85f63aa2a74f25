/*
 * Paints a label and a group box through a painter set to the opacity kept in their shared base,
 * bypassing the base classes' own painting.
 */
#include "gui/widgets/GUI_Opacity.h"

#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTextOption>

namespace GUI {

COpacityLabel::COpacityLabel(const QString &text, QWidget *parent) : COpacityBase<QLabel>(text, parent) {}

void COpacityLabel::showEvent(QShowEvent *event)
{
    // Setting a style sheet makes Qt restyle the widget, so an unchanged one is skipped; an empty
    // stored sheet leaves the label's present one alone.
    if (!m_sStyleSheet.isEmpty() && m_sStyleSheet != styleSheet()) setStyleSheet(m_sStyleSheet);
    QLabel::showEvent(event);
}

void COpacityLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setOpacity(m_fOpacity);
    p.setPen(palette().color(foregroundRole()));
    p.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    p.drawText(QRectF(contentsRect()), text(), option);
}

COpacityGroupBox::COpacityGroupBox(QWidget *parent) : COpacityBase<QGroupBox>(parent) {}

void COpacityGroupBox::paintEvent(QPaintEvent *)
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    QPainter p(this);
    p.setOpacity(m_fOpacity);
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &p, this);
}

} // namespace GUI
