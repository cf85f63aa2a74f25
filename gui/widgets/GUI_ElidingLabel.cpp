/*
 * Paints the text itself, fitted to the present width. ShownText() is the common source:
 * paintEvent() draws it, and updateToolTip() compares it with text() to decide whether a tooltip
 * is needed.
 */
#include "gui/widgets/GUI_ElidingLabel.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace GUI {

CElidingLabel::CElidingLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QString CElidingLabel::ShownText() const
{
    const QString whole = text();
    // A negative indent, QLabel's default, counts as zero: a contents width of 100 with margin 2
    // and indent -1 leaves 96 pixels.
    const int room = contentsRect().width() - 2 * margin() - std::max(0, indent());
    if (whole.isEmpty() || fontMetrics().horizontalAdvance(whole) <= room)
        return whole;
    return fontMetrics().elidedText(whole, Qt::ElideMiddle, std::max(0, room));
}

QSize CElidingLabel::minimumSizeHint() const
{
    // As narrow as the ellipsis with a character on each side; as high as
    // the label's one line.
    const QSize line = QLabel::minimumSizeHint();
    const int frame = width() - contentsRect().width() + 2 * margin() + std::max(0, indent());
    const int least = fontMetrics().horizontalAdvance(QStringLiteral("W\u2026W")) + frame;
    // The smaller width wins: a 300-pixel text with a least width of 40 may shrink to 40, while a
    // 25-pixel text asks for just 25.
    return QSize(std::min(line.width(), least), line.height());
}

void CElidingLabel::paintEvent(QPaintEvent *)
{
    // The text can change without a resize, so the tooltip is brought up to date on painting as
    // well.
    updateToolTip();
    QPainter painter(this);
    drawFrame(&painter);
    QStyleOption option;
    option.initFrom(this);
    const QRect inside = contentsRect().adjusted(margin() + std::max(0, indent()), margin(), -margin(), -margin());
    style()->drawItemText(&painter, inside, QStyle::visualAlignment(layoutDirection(), alignment()), option.palette,
                          isEnabled(), ShownText(), foregroundRole());
}

void CElidingLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateToolTip();
}

void CElidingLabel::updateToolTip()
{
    // A tooltip set from outside is left alone.
    if (toolTip() != m_sToolTipSet)
        return;
    m_sToolTipSet = IsElided() ? text() : QString();
    if (toolTip() != m_sToolTipSet)
        setToolTip(m_sToolTipSet);
}

} // namespace GUI
