/*
 * Turns mouse presses and drags into signals and keeps the press state that the label inside reads
 * while painting. A press stores the mouse and scroll positions, moves report their distance from
 * it, and a release ends it. Scrolling itself is left to the receiver of cursorDrag.
 */
#include "views/PreviewScrollArea.h"

#include "gui/widgets/HDRCursor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

_QScrollArea::_QScrollArea(QWidget *parent) : QScrollArea(parent) {}

void _QScrollArea::mousePressEvent(QMouseEvent *event)
{
    if (!m_bDrawMode) {
        setCursor(HDRCursor::ClosedHand);
        m_ptPress = event->position().toPoint();
        m_iDragDistance2 = 0;
        m_bLeftPress = event->button() == Qt::LeftButton;
        m_iPressScrollX = horizontalScrollBar()->value();
        m_iPressScrollY = verticalScrollBar()->value();
        // A second button restarts the drag above but needs no new repaint. The widget is updated
        // so that the label can draw its navigator.
        if (!m_bPressed) {
            m_bPressed = true;
            update();
            if (widget())
                widget()->update();
        }
    }
    if (event->button() == Qt::RightButton)
        emit SigSwapImage(true);
    QScrollArea::mousePressEvent(event);
}

void _QScrollArea::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_bDrawMode && !QApplication::overrideCursor()) {
        // Start minus current position, so a drag to the left gives a positive dx, matching a
        // growing scroll value. The scroll values from the press go along, which keeps steps from
        // adding up.
        const QPoint d = m_ptPress - event->position().toPoint();
        m_iDragDistance2 = d.x() * d.x() + d.y() * d.y();
        emit cursorDrag(d.x(), d.y(), quint32(m_iPressScrollX), quint32(m_iPressScrollY));
    }
    QScrollArea::mouseMoveEvent(event);
}

void _QScrollArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_bDrawMode)
        setCursor(HDRCursor::OpenHand);
    // Releasing one button ends the press even while another is held.
    if (m_bPressed) {
        m_bPressed = false;
        update();
        if (widget())
            widget()->update();
    }
    if (event->button() == Qt::RightButton)
        emit SigSwapImage(false);
    QScrollArea::mouseReleaseEvent(event);
}

void _QScrollArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_bDrawMode && event->button() == Qt::LeftButton)
        emit doubleClick();
    QScrollArea::mouseDoubleClickEvent(event);
}

void _QScrollArea::resizeEvent(QResizeEvent *event)
{
    // Directly connected receivers run before QScrollArea adjusts its scroll bars.
    emit sizeUpdated();
    QScrollArea::resizeEvent(event);
}
