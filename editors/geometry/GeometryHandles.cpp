// The resize handles: placement, hit radius, dragging about the fixed
// centre and drawing.
#include "editors/geometry/GeometryHandles.h"

#include "editors/geometry/GeometryArea.h"
#include "editors/geometry/GeometryLabel.h"
#include "gui/widgets/GuiHelpers.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// Room a handle needs from the centre: more where its edge lies on the
// image border, where the handle would sit half outside the picture.
constexpr int kCornerRoom = 10;
constexpr int kBorderRoom = 22;
// Room along an edge for a handle in its middle. The comparison is strict: 42 pixels hide the
// handle, 43 show it.
constexpr int kSideRoom = 42;

// The outlines, offsets from the handle position: an L-shaped bracket for a
// corner, a bar for a side (row 0 horizontal, row 1 vertical).
const int kCornerX[11] = {-1, 7, 9, 9, 7, 3, 3, 1, -1, -3, -3};
// Entry j of both corner tables forms one point. The arms run right and down, which suits the top
// left corner; DrawCorner mirrors them for the other three.
const int kCornerY[11] = {-3, -3, -1, 1, 3, 3, 7, 9, 9, 7, -1};
// Row 0 spans 18 by 6 pixels, row 1 is the same bar turned upright.
const int kSideX[2][8] = {{-9, -7, 7, 9, 9, 7, -7, -9}, {-3, -1, 1, 3, 3, 1, -1, -3}};
const int kSideY[2][8] = {{-1, -3, -3, -1, 1, 3, 3, 1}, {-7, -9, -9, -7, 7, 9, 9, 7}};

} // namespace

// ---- One handle ------------------------------------------------------------------------------

CSizeHandle::CSizeHandle(CSizeControl *owner, unsigned alignment) : m_pOwner(owner), m_uiAlignment(alignment)
{
    Reset();
}

void CSizeHandle::Reset()
{
    m_bShown = m_bMouseOver = m_bActive = false;
    m_Pos = m_GrabOffset = QPoint(0, 0);
}

CGeometry *CSizeHandle::Geometry() const { return m_pOwner->Geometry(); }

void CSizeHandle::Update()
{
    // Hidden until proven otherwise, so the early return leaves a handle that neither draws nor
    // takes the mouse. The active and hover flags are not touched, which lets a drag survive a
    // refresh.
    m_bShown = false;
    const CGeometry *g = Geometry();
    const TGeometryRect d = g->GetDimension();
    const TGeometryRect &f = g->GetImageFrame();
    if (!IsRectValid(d) || !IsRectValid(f))
        return;
    const QPoint c = g->GetCenter();
    // One axis: the handle's coordinate and whether there is room on it.
    auto axis = [](bool low, bool high, int lo, int hi, int frameLo, int frameHi, int centre, int &at) {
        // With the centre at 100 and the edge at 85 there are 15 pixels, enough inside the picture
        // (10). If that edge were the image border, 22 would be needed and the handle would be
        // hidden.
        if (low) {
            at = lo;
            return centre - lo >= (lo == frameLo ? kBorderRoom : kCornerRoom);
        }
        if (high) {
            at = hi;
            return hi - centre >= (hi == frameHi ? kBorderRoom : kCornerRoom);
        }
        // A handle without a side on this axis sits level with the centre, and the longer half of
        // the edge decides whether it fits.
        at = centre;
        return std::max(centre - lo, hi - centre) > kSideRoom;
    };
    int x = 0, y = 0;
    const bool xOk = axis(m_uiAlignment & eLEFT, m_uiAlignment & eRIGHT, d.Left(), d.Right(), f.Left(), f.Right(),
                          c.x(), x);
    const bool yOk = axis(m_uiAlignment & eTOP, m_uiAlignment & eBOTTOM, d.Top(), d.Bottom(), f.Top(), f.Bottom(),
                          c.y(), y);
    m_Pos = QPoint(x, y);
    // Both axes must have room, so a flat shape can lose its corners even if it is wide.
    m_bShown = xOk && yOk;
}

int CSizeHandle::GetHitDistance() const
{
    const int d = Geometry()->GetMinHandleDistance(m_uiAlignment);
    // Half the gap to the nearest neighbour, less one, keeps hit circles apart: a gap of 50 gives
    // 24, and with the truncation in IsHitting each circle ends just short of 25. The lower limit
    // of 10 wins for narrow gaps. INT_MAX, meaning no neighbour, ends at 30.
    return std::clamp(d / 2 - 1, 10, 30);
}

bool CSizeHandle::IsHitting(const QPoint &p) const
{
    const float dx = float(p.x() - m_Pos.x()), dy = float(p.y() - m_Pos.y());
    return int(std::sqrt(dx * dx + dy * dy)) <= GetHitDistance();
}

void CSizeHandle::OnMousePressEvent(const QMouseEvent *event)
{
    // No hit test happens here: the press relies on the hover flag set by an earlier move event.
    // The offset stops the edge from jumping to the pointer.
    if (m_bShown && m_bMouseOver && GUI::IsActionButton(event->button())) {
        m_GrabOffset = event->position().toPoint() - m_Pos;
        m_bActive = true;
    }
}

void CSizeHandle::OnMouseMoveEvent(const QMouseEvent *event)
{
    CGeometry *g = Geometry();
    if (!m_bShown || !IsRectValid(g->GetImageFrame()))
        return;
    // Before a grab the offset is zero, so the hover test below sees the plain pointer position.
    const QPoint p = event->position().toPoint() - m_GrabOffset;
    if (m_bActive) {
        // Resized about the fixed centre: dragging one edge moves the
        // opposite one the other way, and no radius falls below 11 pixels.
        const QPoint c = g->GetCenter(), r = g->GetRadius();
        // Starting from the current radii keeps the axis this handle does not control: a left
        // handle changes rx alone. With the centre at 100 and the pointer at 95, the distance 5 is
        // raised to 11.
        int rx = r.x(), ry = r.y();
        if (m_uiAlignment & eLEFT)
            rx = std::max(c.x() - p.x(), iMIN_RADIUS);
        else if (m_uiAlignment & eRIGHT)
            rx = std::max(p.x() - c.x(), iMIN_RADIUS);
        if (m_uiAlignment & eTOP)
            ry = std::max(c.y() - p.y(), iMIN_RADIUS);
        else if (m_uiAlignment & eBOTTOM)
            ry = std::max(p.y() - c.y(), iMIN_RADIUS);
        g->SetRadius(QPoint(rx, ry));
    } else if (event->buttons() == Qt::NoButton) {
        // Hover is settled only with no button down, so the flag stays put through a drag.
        m_bMouseOver = g->Owner()->IsHittingFrame(p) && IsHitting(p);
    }
}

void CSizeHandle::OnMouseReleaseEvent(const QMouseEvent *event)
{
    if (m_bShown && GUI::IsActionButton(event->button())) {
        // Hover is cleared too; the move event that CGeometry sends after the release sets it
        // again if the pointer is still on the handle.
        m_bMouseOver = m_bActive = false;
        m_GrabOffset = QPoint(0, 0);
    }
}

// The active flag is kept, so a resize goes on when the pointer leaves the canvas.
void CSizeHandle::OnLeaveEvent(const QEvent *) { m_bMouseOver = false; }

void CSizeHandle::Draw(QPainter &painter) const
{
    if (!m_bShown)
        return;
    painter.save();
    painter.setBrush(m_bMouseOver ? QColor(Qt::white) : QColor(160, 160, 160));
    painter.setPen(QPen(QColor(32, 32, 32), 1.0, Qt::SolidLine));
    const unsigned a = m_uiAlignment;
    const bool horizontalEdge = a & (eLEFT | eRIGHT), verticalEdge = a & (eTOP | eBOTTOM);
    // A corner's signs turn the bracket's arms inwards, along the two edges that meet there.
    if (horizontalEdge && verticalEdge)
        DrawCorner(painter, (a & eLEFT) ? 1 : -1, (a & eTOP) ? 1 : -1);
    else
        DrawSide(painter, verticalEdge);
    painter.restore();
}

void CSizeHandle::DrawCorner(QPainter &painter, int signX, int signY) const
{
    QPoint points[11];
    for (int j = 0; j < 11; ++j)
        points[j] = QPoint(m_Pos.x() + signX * kCornerX[j], m_Pos.y() + signY * kCornerY[j]);
    GUI::DrawPolygon(painter, points, 11);
}

void CSizeHandle::DrawSide(QPainter &painter, bool horizontal) const
{
    const int row = horizontal ? 0 : 1;
    QPoint points[8];
    for (int i = 0; i < 8; ++i)
        points[i] = QPoint(m_Pos.x() + kSideX[row][i], m_Pos.y() + kSideY[row][i]);
    GUI::DrawPolygon(painter, points, 8);
}

// ---- The set of eight --------------------------------------------------------------------------

CSizeControl::CSizeControl(CGeometry *owner) : m_pOwner(owner)
{
    using H = CSizeHandle;
    // Each mask occurs once, which GetMinHandleDistance needs to find a handle by its alignment.
    // The order is also the drawing order, so side bars lie above corner brackets.
    const unsigned alignments[NUM_HANDLES] = {H::eLEFT | H::eTOP,    H::eRIGHT | H::eTOP, H::eRIGHT | H::eBOTTOM,
                                              H::eLEFT | H::eBOTTOM, H::eLEFT,            H::eTOP,
                                              H::eRIGHT,             H::eBOTTOM};
    for (int i = 0; i < NUM_HANDLES; ++i)
        m_pHandles[i] = new CSizeHandle(this, alignments[i]);
}

CSizeControl::~CSizeControl()
{
    for (CSizeHandle *h : m_pHandles)
        delete h;
}

void CSizeControl::Reset()
{
    for (CSizeHandle *h : m_pHandles)
        h->Reset();
}

void CSizeControl::Update()
{
    for (CSizeHandle *h : m_pHandles)
        h->Update();
}

void CSizeControl::Draw(QPainter &painter) const
{
    for (const CSizeHandle *h : m_pHandles)
        h->Draw(painter);
}

void CSizeControl::OnMousePressEvent(const QMouseEvent *event)
{
    // All handles get the press; only those shown and hovered react, and IsActive then tells
    // CGeometry whether to resize or move.
    for (CSizeHandle *h : m_pHandles)
        h->OnMousePressEvent(event);
}

void CSizeControl::OnMouseMoveEvent(const QMouseEvent *event)
{
    for (CSizeHandle *h : m_pHandles)
        h->OnMouseMoveEvent(event);
}

void CSizeControl::OnMouseReleaseEvent(const QMouseEvent *event)
{
    for (CSizeHandle *h : m_pHandles)
        h->OnMouseReleaseEvent(event);
}

void CSizeControl::OnLeaveEvent(const QEvent *event)
{
    for (CSizeHandle *h : m_pHandles)
        h->OnLeaveEvent(event);
}

bool CSizeControl::IsActive() const
{
    return std::any_of(std::begin(m_pHandles), std::end(m_pHandles), [](const CSizeHandle *h) { return h->IsActive(); });
}

bool CSizeControl::IsMouseOver() const
{
    return std::any_of(std::begin(m_pHandles), std::end(m_pHandles),
                       [](const CSizeHandle *h) { return h->IsMouseOver(); });
}

// Lowers `current` to the distance between two points if their masks agree in one of two bit
// groups. Agreement on 10u measures along x, on 5u along y, and y wins if both agree. With
// `current` at 60 and x values of 140 and 100, agreement on 10u returns 40. Without agreement
// `current` comes back unchanged.
int CSizeControl::DetermineMinDistane(int current, unsigned a, unsigned b, const QPoint &pA, const QPoint &pB)
{
    bool counts = false;
    int distance = 0;
    if ((a & 10u) == (b & 10u)) {
        distance = std::abs(pA.x() - pB.x());
        counts = true;
    }
    if ((a & 5u) == (b & 5u)) {
        distance = std::abs(pA.y() - pB.y());
        counts = true;
    }
    return counts ? std::max(std::min(current, distance), 0) : current;
}

int CSizeControl::GetMinHandleDistance(unsigned alignment) const
{
    int d = INT_MAX;
    const CSizeHandle *self = nullptr;
    for (const CSizeHandle *h : m_pHandles)
        if (h->IsShown() && h->Alignment() == alignment)
            self = h;
    // A hidden handle has no neighbours to respect and keeps INT_MAX.
    if (!self)
        return d;
    // The centre takes part as mask 0, so it counts only on an axis where this alignment has no
    // bit set in the group tested.
    d = DetermineMinDistane(d, alignment, 0u, self->GetPos(), m_pOwner->GetCenter());
    for (const CSizeHandle *h : m_pHandles)
        if (h != self && h->IsShown())
            d = DetermineMinDistane(d, alignment, h->Alignment(), self->GetPos(), h->GetPos());
    return d;
}
