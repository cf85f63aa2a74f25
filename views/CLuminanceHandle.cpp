/*
 * Keeps the state of one handle on the luminance bar: its relative position, whether it is
 * hovered, and whether it is being dragged. A move sets the hover flag, a press on a hovered
 * handle starts the drag, and release or leave ends it. The handle doesn't move itself: the label
 * reads the drag offset and sets the new position.
 */
#include "views/CLuminanceHandle.h"

#include "core/runtime/MP_settings.h"
#include "gui/widgets/GuiHelpers.h"
#include "views/CLuminanceLabel.h"

#include <QColor>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <cstdlib>

namespace {
QColor lineColour(int type) { return QColor::fromRgb(QRgb(MP_UI_GetLineColor(type))); }
} // namespace

CLuminanceHandle::CLuminanceHandle(CLuminanceLabel *label) : m_pLabel(label) { Reset(); }

void CLuminanceHandle::Reset()
{
    m_bMouseOver = false;
    m_bActive = false;
    m_iDragOffset = 0;
    m_fPosRel = 0.0f;
}

int CLuminanceHandle::GetPos() const { return m_pLabel ? m_pLabel->GetPos(m_fPosRel) : 0; }

bool CLuminanceHandle::IsHitting(int x) const { return std::abs(x - GetPos()) <= 8; }

// Hover is frozen during a drag and while a button is held, so sliding onto a handle with the
// button down doesn't grab it.
void CLuminanceHandle::OnMouseMove(int x, bool hoverCheck)
{
    if (!m_bActive && hoverCheck)
        m_bMouseOver = IsHitting(x);
}

void CLuminanceHandle::OnMousePressEvent(const QMouseEvent *event)
{
    if (!event || !m_bMouseOver || !GUI::IsActionButton(event->button()))
        return;
    // Remembers where the handle was gripped: at column 100 and pressed at 97 the offset is 3,
    // which the label adds to later mouse positions so that the handle doesn't jump.
    m_iDragOffset = GetPos() - int(event->position().x());
    m_bActive = true;
}

void CLuminanceHandle::OnMouseMoveEvent(const QMouseEvent *event)
{
    if (event)
        OnMouseMove(int(event->position().x()), event->buttons() == Qt::NoButton);
}

void CLuminanceHandle::OnMouseReleaseEvent(const QMouseEvent *event)
{
    if (!event || !GUI::IsActionButton(event->button()))
        return;
    // The active flag must be cleared before OnMouseMove(), which skips the hover test during a
    // drag.
    m_bMouseOver = false;
    m_bActive = false;
    m_iDragOffset = 0;
    OnMouseMove(int(event->position().x()), true);
}

void CLuminanceHandle::OnLeaveEvent(const QEvent *)
{
    m_bMouseOver = false;
    m_bActive = false;
    m_iDragOffset = 0;
}

void CLuminanceHandle::OnPaint(QPainter &painter)
{
    if (!m_pLabel)
        return;
    painter.save();
    const QRect r = m_pLabel->GetGradientRect();
    const int x = GetPos();
    painter.setPen(QPen(m_bMouseOver ? QColor(255, 0, 0) : QColor(192, 0, 0), 1));
    painter.drawLine(x, r.top(), x, r.bottom());
    DrawGrip(painter, QPoint(x, r.bottom()));
    painter.restore();
}

void CLuminanceHandle::DrawGrip(QPainter &painter, const QPoint &apex)
{
    painter.save();
    const QColor pen = m_bMouseOver ? lineColour(1) : lineColour(0);
    const QColor brush = m_bMouseOver ? lineColour(2) : lineColour(1);
    painter.setPen(QPen(pen, 1, Qt::SolidLine));
    painter.setBrush(QBrush(brush, Qt::SolidPattern));
    painter.setRenderHint(QPainter::Antialiasing, true);
    // With the apex at (100, 20) the base runs from (96, 28) to (104, 28).
    const QPoint left(apex.x() - 4, apex.y() + 8), right(apex.x() + 4, apex.y() + 8);
    const QPoint triangle[3] = {apex, left, right};
    painter.drawPolygon(triangle, 3);
    painter.drawLine(apex, left);
    painter.drawLine(apex, right);
    painter.drawLine(right, left);
    painter.restore();
}
