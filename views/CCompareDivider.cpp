/*
 * Places, draws and drags a straight line that splits an image frame in two. The position is kept
 * as a fraction of a rail that crosses the frame at right angles to the line, and GetDividerPoints
 * turns it into pixels. Drawing, hit tests and dragging all start from those points, so they agree
 * on where the line is. A press grabs the line or brings it to the pointer, moves shift the
 * fraction by the pointer's distance from the line, and a release ends the drag. Until
 * SetImageFrame has stored a large enough frame, the mouse handlers return early and nothing is
 * drawn.
 */
#include "views/CCompareDivider.h"

#include "core/runtime/MP_settings.h"
#include "gui/widgets/GuiHelpers.h"

#include <QColor>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace {
// QColor::fromRgb ignores the alpha part of the value, so the lines are opaque.
QColor lineColour(int type) { return QColor::fromRgb(QRgb(MP_UI_GetLineColor(type))); }
} // namespace

CCompareDivider::CCompareDivider() { Reset(); }

// Also drops the frame, so the divider stays unavailable until SetImageFrame is called again.
void CCompareDivider::Reset()
{
    m_bMouseOver = false;
    m_bActive = false;
    m_eOrientation = eORIENTATION_NONE;
    m_pntDragOffset = QPoint(0, 0);
    m_fPosRel = 0.0f;
    m_rectImageFrame.Clr();
}

void CCompareDivider::SetOrientation(EOrientation orientation)
{
    m_eOrientation = orientation;
    m_fPosRel = 0.5f;
}

void CCompareDivider::SetImageFrame(const Helper::SRangedRect<int> &rect)
{
    // Cleared before the size check, so a frame that is too small does not leave the previous one
    // in force.
    m_rectImageFrame.Clr();
    if (rect.Width() <= 9 || rect.Height() <= 9)
        return;
    m_rectImageFrame.CopyRange(rect);
    m_rectImageFrame.Set(rect.Left(), rect.Top(), rect.Right(), rect.Bottom());
    // Right and bottom move in by one pixel, because the tests and the drawing here treat both
    // edges as part of the frame.
    m_rectImageFrame.SetBottom(m_rectImageFrame.Bottom() - 1);
    m_rectImageFrame.SetRight(m_rectImageFrame.Right() - 1);
    m_rectImageFrame.InheritRange();
}

// The line through the middle of the frame, before any shift. The order of its end points matters:
// GetDividerPoints derives the rail's direction from it. Position 0 therefore lies at the left for
// a vertical line, at the bottom for a horizontal one, at the top left for DIAGONAL1 and at the
// bottom left for DIAGONAL2.
QLineF CCompareDivider::GetDividerBase() const
{
    if (!IsAvailable())
        return QLineF();
    const Helper::SRangedRect<int> &f = m_rectImageFrame;
    const float L = float(f.Left()), T = float(f.Top()), R = float(f.Right()), B = float(f.Bottom());
    const float W = float(f.Width()), H = float(f.Height());
    switch (m_eOrientation) {
    case eORIENTATION_VERTICAL: {
        const float x = L + 0.5f * W;
        return QLineF(x, T, x, B);
    }
    case eORIENTATION_HORIZONTAL: {
        const float y = T + 0.5f * H;
        return QLineF(L, y, R, y);
    }
    case eORIENTATION_DIAGONAL1:
        return QLineF(R, T, L, B);
    case eORIENTATION_DIAGONAL2:
        return QLineF(L, T, R, B);
    default:
        return QLineF();
    }
}

float CCompareDivider::GetDividerRailLen() const
{
    if (!IsAvailable())
        return 0.0f;
    const float W = float(m_rectImageFrame.Width()), H = float(m_rectImageFrame.Height());
    switch (m_eOrientation) {
    case eORIENTATION_VERTICAL:
        return W;
    case eORIENTATION_HORIZONTAL:
        return H;
    case eORIENTATION_DIAGONAL1:
    case eORIENTATION_DIAGONAL2:
        if (W <= 0.0f || H <= 0.0f)
            return 0.0f;
        // Twice the distance of a corner from the diagonal, so that positions 0 and 1 would put
        // the line through the two corners it does not join. For 300 by 400 this is 240000 / 500 =
        // 480.
        return 2.0f * W * H / std::sqrt(W * W + H * H);
    default:
        return 0.0f;
    }
}

// Shifts the base line along the rail. For a vertical line in a frame with left 0 and width 400,
// position 0.25 gives d = 100 and a shift of -100 from the middle, so the line stands at x = 100.
QLine CCompareDivider::GetDividerPoints() const
{
    if (!IsAvailable())
        return QLine();
    const float rail = GetDividerRailLen();
    const QLineF base = GetDividerBase();
    const float p1x = float(base.x1()), p1y = float(base.y1()), p2x = float(base.x2()), p2y = float(base.y2());
    const float mx = 0.5f * (p1x + p2x), my = 0.5f * (p1y + p2y);
    // The rail runs across the base line: the base direction turned by a
    // right angle.
    float ux = p2y - p1y, uy = -(p2x - p1x);
    // Scaled to length 1, so that distances along the rail are in pixels. A base line without
    // length gets no direction and is not shifted.
    const float len = std::sqrt(ux * ux + uy * uy);
    if (len > 0.0f) {
        ux /= len;
        uy /= len;
    } else {
        ux = uy = 0.0f;
    }
    const float sx = mx - ux * rail / 2.0f, sy = my - uy * rail / 2.0f;
    const float margin = (m_eOrientation == eORIENTATION_VERTICAL || m_eOrientation == eORIENTATION_HORIZONTAL)
                             ? 10.0f
                             : 20.0f;
    float d;
    // The line keeps the margin from both ends of the rail: with a rail of 400 and a margin of 10,
    // position 0 is shown at 10 and position 1 at 390. A rail too short for two margins puts it in
    // the middle. The stored position is not changed.
    if (rail > 2.0f * margin)
        d = Helper::MathClamp(m_fPosRel.Get() * rail, margin, Helper::MathMax(rail - margin, margin));
    else
        d = rail / 2.0f;
    const float dx = sx + ux * d - mx, dy = sy + uy * d - my;
    const QLine moved(Helper::MathRound(p1x + dx), Helper::MathRound(p1y + dy), Helper::MathRound(p2x + dx),
                      Helper::MathRound(p2y + dy));
    // A shifted diagonal reaches beyond the frame and has to be cut back to it.
    return ClipToRect(moved, m_rectImageFrame);
}

// The end points as fractions of the frame, independent of its place and size in the view: x = 100
// in a frame with left 0 and width 400 becomes 0.25.
QPair<Helper::SRangedPointRel, Helper::SRangedPointRel> CCompareDivider::GetDividerPointsRel() const
{
    QPair<Helper::SRangedPointRel, Helper::SRangedPointRel> out;
    if (!IsAvailable())
        return out;
    const QLine line = GetDividerPoints();
    const float L = float(m_rectImageFrame.Left()), T = float(m_rectImageFrame.Top());
    const float W = float(m_rectImageFrame.Width()), H = float(m_rectImageFrame.Height());
    out.first.Set((float(line.x1()) - L) / W, (float(line.y1()) - T) / H);
    out.second.Set((float(line.x2()) - L) / W, (float(line.y2()) - T) / H);
    return out;
}

// The middle of the clipped line, so on a diagonal it is the middle of the visible part. Activate
// measures the grab offset from it.
QPoint CCompareDivider::GetDividerCenterPos() const
{
    const QLine line = GetDividerPoints();
    return QPoint(Helper::MathRound(float(line.x1() + line.x2()) / 2.0f),
                  Helper::MathRound(float(line.y1() + line.y2()) / 2.0f));
}

QLine CCompareDivider::ClipToRect(const QLine &line, const Helper::SRangedRect<int> &rect) const
{
    const int L = rect.Left(), T = rect.Top(), R = rect.Right(), B = rect.Bottom();
    const float dx = float(line.x2() - line.x1()), dy = float(line.y2() - line.y1());
    // Slopes for both directions. A vertical or horizontal line gets 0, which avoids the division
    // and leaves the other coordinate alone.
    const float a = dx != 0.0f ? dy / dx : 0.0f;
    const float b = dy != 0.0f ? dx / dy : 0.0f;
    auto clip = [&](QPoint p) {
        int x = p.x(), y = p.y();
        // Each end point slides along the line to the edge it has passed. With the left edge at 0
        // and a slope of 2, (-10, 50) becomes (0, 70).
        if (x < L) {
            y -= int(std::trunc(float(x - L) * a));
            x = L;
        }
        if (y < T) {
            x -= int(std::trunc(float(y - T) * b));
            y = T;
        }
        if (x > R) {
            y -= int(std::trunc(float(x - R) * a));
            x = R;
        }
        if (y > B) {
            x -= int(std::trunc(float(y - B) * b));
            y = B;
        }
        return QPoint(x, y);
    };
    return QLine(clip(line.p1()), clip(line.p2()));
}

float CCompareDivider::GetDistance(const QPoint &p) const
{
    const QLine line = GetDividerPoints();
    const float ax = float(line.x1()), ay = float(line.y1()), bx = float(line.x2()), by = float(line.y2());
    const float len = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
    if (len == 0.0f)
        return FLT_MAX;
    // Cross product divided by the line's length. Points further along the rail give negative
    // values: 40 pixels right of a vertical line is -40. That is why the callers subtract the
    // result from the position.
    return ((bx - ax) * (float(p.y()) - ay) - (by - ay) * (float(p.x()) - ax)) / len;
}

bool CCompareDivider::IsHittingFrame(const QPoint &p) const
{
    return IsAvailable() && m_rectImageFrame.Left() <= p.x() && p.x() <= m_rectImageFrame.Right() &&
           m_rectImageFrame.Top() <= p.y() && p.y() <= m_rectImageFrame.Bottom();
}

bool CCompareDivider::IsHittingDivider(const QPoint &p) const
{
    const float d = GetDistance(p);
    // The largest float stands for "no line": never a hit.
    if (!(std::fabs(d) <= 12.0f + 1.0f))
        return false;
    // The cast drops the fraction, so 12.9 still hits and 13 does not. The test above also keeps
    // the largest float away from the cast, which could not hold it.
    return std::abs(int(d)) <= 12;
}

// Starts a drag if the last hover test found the pointer on the line. The result tells
// OnMousePressEvent whether the line is held or has to be moved first.
bool CCompareDivider::Activate(const QPoint &p)
{
    if (m_bActive)
        return true;
    if (!m_bMouseOver)
        return false;
    // Keeps where the line was grabbed, so it does not jump to the pointer on the first move.
    m_pntDragOffset = p - GetDividerCenterPos();
    m_bActive = true;
    return true;
}

void CCompareDivider::OnMouseMove(const QPoint &p, bool hoverCheck)
{
    if (m_bActive) {
        const float rail = GetDividerRailLen();
        // The distance in pixels becomes a share of the rail: 40 pixels on a rail of 400 move the
        // position by 0.1. Hover is not tested during a drag, so the highlight stays.
        if (rail > 0.0f)
            m_fPosRel = m_fPosRel.Get() - GetDistance(p - m_pntDragOffset) / rail;
    } else if (hoverCheck) {
        m_bMouseOver = IsHittingFrame(p) && IsHittingDivider(p);
    }
}

void CCompareDivider::OnMousePressEvent(const QMouseEvent *event)
{
    if (!event || !IsAvailable())
        return;
    const QPoint p = event->position().toPoint();
    if (!IsHittingFrame(p) || !GUI::IsActionButton(event->button()))
        return;
    if (Activate(p))
        return;
    const float rail = GetDividerRailLen();
    if (rail > 0.0f) {
        m_fPosRel = m_fPosRel.Get() - GetDistance(p) / rail;
        // The line is now near the pointer, but Activate relies on the hover flag, so that is
        // tested again first.
        OnMouseMove(p, true);
        Activate(p);
    }
}

void CCompareDivider::OnMouseMoveEvent(const QMouseEvent *event)
{
    if (!event || !IsAvailable())
        return;
    // Hover is tested only with no button held; a running drag is followed in either case.
    OnMouseMove(event->position().toPoint(), event->buttons() == Qt::NoButton);
}

void CCompareDivider::OnMouseReleaseEvent(const QMouseEvent *event)
{
    if (!event || !IsAvailable() || !GUI::IsActionButton(event->button()))
        return;
    m_bMouseOver = false;
    m_bActive = false;
    m_pntDragOffset = QPoint(0, 0);
    // Must come after m_bActive is cleared, or it would count as another drag step. It restores
    // the highlight if the pointer is still on the line.
    OnMouseMove(event->position().toPoint(), true);
}

void CCompareDivider::OnLeaveEvent(const QEvent *)
{
    if (!IsAvailable())
        return;
    m_bMouseOver = false;
    m_bActive = false;
    m_pntDragOffset = QPoint(0, 0);
}

void CCompareDivider::DrawDivider(QPainter &painter)
{
    painter.save();
    if (IsAvailable()) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        const QLine line = GetDividerPoints();
        // A 3 pixel line with a 1 pixel line on top. Under the pointer both move up one colour,
        // from 0 and 1 to 1 and 2.
        QPen wide(m_bMouseOver ? lineColour(1) : lineColour(0), 3, Qt::SolidLine, Qt::FlatCap);
        QPen thin(m_bMouseOver ? lineColour(2) : lineColour(1), 1, Qt::SolidLine, Qt::FlatCap);
        painter.setPen(wide);
        painter.drawLine(line);
        painter.setPen(thin);
        painter.drawLine(line);
    }
    painter.restore();
}

void CCompareDivider::OnPaint(QPainter &painter)
{
    painter.save();
    if (IsAvailable()) {
        const Helper::SRangedRect<int> &f = m_rectImageFrame;
        painter.setClipRect(QRect(QPoint(f.Left(), f.Top()), QPoint(f.Right(), f.Bottom())));
        DrawDivider(painter);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(lineColour(0), 1, Qt::SolidLine, Qt::FlatCap));
        // With a 1 pixel pen drawRect reaches one pixel past the QRect at the right and bottom,
        // hence the smaller corners. In a frame from 0 to 99 the inner outline covers 1 to 98 and
        // the outer one 0 to 99.
        painter.drawRect(QRect(QPoint(f.Left() + 1, f.Top() + 1), QPoint(f.Right() - 2, f.Bottom() - 2)));
        painter.setPen(QPen(lineColour(1), 1, Qt::SolidLine, Qt::FlatCap));
        painter.drawRect(QRect(QPoint(f.Left(), f.Top()), QPoint(f.Right() - 1, f.Bottom() - 1)));
    }
    painter.restore();
}
