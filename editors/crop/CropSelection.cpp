/*
 * Keeps a crop rectangle within an image frame and lets nine handles resize or move it. SetFrame
 * has to supply the frame first; until then mouse events, Update and painting do nothing. Hovering
 * marks a handle, a press makes it active, and each later move turns the pointer into new edges:
 * CalcCropRanges gives the limits, CalcOnEdge moves the edge, AdjustAspectOnEdge applies a locked
 * ratio, and a last clamp stores the result. The caller then runs Update to bring the handles
 * along. GetRel and SetRel translate between pixels and fractions of the frame.
 */
#include "editors/crop/CropSelection.h"

#include "core/runtime/MP_settings.h"
#include "gui/widgets/GuiHelpers.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

using Helper::MathRound;

// ---- Handle ---------------------------------------------------------------------

void CCropHandle::Reset()
{
    m_bEnabled = m_bHover = m_bActive = false;
    m_Pos = m_Offset = QPoint();
}

int CCropHandle::HitDistance() const { return m_pSelection->HandleSizeLarge(); }

bool CCropHandle::IsHitting(const QPoint &p) const
{
    if (!m_bEnabled) return false;
    const float dx = float(p.x() - m_Pos.x()), dy = float(p.y() - m_Pos.y());
    return std::sqrt(dx * dx + dy * dy) <= float(HitDistance());
}

// Hover is refreshed only while no button is down, so a drag can't pick up further handles on its
// way. The centre handle reacts to the whole inside of the selection, the others to a circle
// around their position.
void CCropHandle::OnMouseMoveEvent(const QMouseEvent *e)
{
    if (!m_bEnabled || m_bActive || e->buttons() != Qt::NoButton) return;
    const QPoint p = e->position().toPoint();
    m_bHover = m_eAlignment == eALIGN_CENTER ? m_pSelection->IsHitting(p) : IsHitting(p);
}

void CCropHandle::OnMousePressEvent(const QMouseEvent *e)
{
    if (!m_bEnabled || !m_bHover || !GUI::IsActionButton(e->button())) return;
    // The offset keeps the edge from jumping to the pointer when it is grabbed off centre. A
    // handle at x 100 pressed at 103 stores 3, and a later pointer x of 113 moves it to 110.
    m_Offset = e->position().toPoint() - m_Pos;
    m_bActive = true;
}

void CCropHandle::OnMouseReleaseEvent(const QMouseEvent *e)
{
    if (!m_bEnabled || !GUI::IsActionButton(e->button())) return;
    m_bHover = m_bActive = false;
    m_Offset = QPoint();
    // With the flags cleared, the move handler works out the hover state afresh at the release
    // point, provided no other button is still down.
    OnMouseMoveEvent(e);
}

void CCropHandle::OnLeaveEvent(const QEvent *)
{
    if (!m_bEnabled) return;
    m_bHover = m_bActive = false;
    m_Offset = QPoint();
}

void CCropHandle::OnPaint(QPainter &painter) const
{
    if (!m_bEnabled || m_eAlignment == eALIGN_CENTER) return;
    painter.save();
    painter.setPen(QPen(m_bHover ? QColor(64, 64, 64) : QColor(32, 32, 32), 1, Qt::SolidLine));
    painter.setBrush(QBrush(m_bHover ? QColor(255, 255, 255) : QColor(160, 160, 160), Qt::SolidPattern));
    const unsigned a = m_eAlignment;
    // Corners are tested as pairs of bits before the single sides. Left is 1, top 2, right 4 and
    // bottom 8, so 6 is the top right corner.
    if ((a & (eALIGN_LEFT | eALIGN_TOP)) == (eALIGN_LEFT | eALIGN_TOP))
        DrawCorner(painter, 1, 1);
    else if ((a & (eALIGN_TOP | eALIGN_RIGHT)) == (eALIGN_TOP | eALIGN_RIGHT))
        DrawCorner(painter, -1, 1);
    else if ((a & (eALIGN_RIGHT | eALIGN_BOTTOM)) == (eALIGN_RIGHT | eALIGN_BOTTOM))
        DrawCorner(painter, -1, -1);
    else if ((a & (eALIGN_LEFT | eALIGN_BOTTOM)) == (eALIGN_LEFT | eALIGN_BOTTOM))
        DrawCorner(painter, 1, -1);
    else if (a == eALIGN_LEFT || a == eALIGN_RIGHT)
        DrawSide(painter, false);
    else if (a == eALIGN_TOP || a == eALIGN_BOTTOM)
        DrawSide(painter, true);
    painter.restore();
}

// The points describe an L for the top left corner, and sx and sy mirror it for the others. With a
// handle size of 4 the arms reach 12 into the selection and the shape extends 4 outside it; the
// outer corners are cut by 2.
void CCropHandle::DrawCorner(QPainter &painter, int sx, int sy) const
{
    const int h = m_pSelection->HandleSize(), L = 3 * h;
    const QPoint raw[11] = {{-(h - 2), -h}, {L - 2, -h}, {L, -(h - 2)}, {L, h - 2}, {L - 2, h}, {h, h},
                            {h, L - 2},     {h - 2, L},  {-(h - 2), L}, {-h, L - 2}, {-h, -(h - 2)}};
    QPoint pts[11];
    for (int i = 0; i < 11; ++i) pts[i] = m_Pos + QPoint(raw[i].x() * sx, raw[i].y() * sy);
    GUI::DrawPolygon(painter, pts, 11);
}

// The bar is listed lying flat, 24 by 8 for a handle size of 4; swapping x and y stands it upright
// for the left and right sides.
void CCropHandle::DrawSide(QPainter &painter, bool horizontal) const
{
    const int h = m_pSelection->HandleSize(), L = 3 * h;
    const QPoint raw[8] = {{-L, -(h - 2)}, {-(L - 2), -h}, {L - 2, -h}, {L, -(h - 2)},
                           {L, h - 2},     {L - 2, h},     {-(L - 2), h}, {-L, h - 2}};
    QPoint pts[8];
    for (int i = 0; i < 8; ++i)
        pts[i] = m_Pos + (horizontal ? raw[i] : QPoint(raw[i].y(), raw[i].x()));
    GUI::DrawPolygon(painter, pts, 8);
}

// ---- Selection --------------------------------------------------------------------

CCropSelection::CCropSelection(const SCropData *data, int handleSize) : m_pData(data), m_iHandleSize(handleSize)
{
    // The order is tied to Update, which places handles by the same index: four corners clockwise
    // from the top left, then top, bottom, left, right and centre. Changing one table without the
    // other would make handles drag the wrong edges.
    static const unsigned alignments[eHANDLE_COUNT] = {3, 6, 12, 9, 2, 8, 1, 4, 16};
    for (unsigned i = 0; i < eHANDLE_COUNT; ++i) {
        m_apHandles[i] = std::make_unique<CCropHandle>(this);
        m_apHandles[i]->SetAlignment(alignments[i]);
    }
    Reset();
}

CCropSelection::~CCropSelection() = default;

// Emptying the frame is what allows SetFrame to take a new one, and -1 marks the spiral direction
// as undecided.
void CCropSelection::Reset()
{
    m_fRatioMin = m_fRatioMax = 1.0f;
    m_iSpiralStart = -1;
    m_Frame = Rect();
    m_DefaultSelection = Rect();
    m_Selection = Rect();
    m_vDrawnX.clear();
    m_vDrawnY.clear();
    for (auto &h : m_apHandles) h->Reset();
}

void CCropSelection::SetFrame(const Rect &r)
{
    // A frame that is already set wins, so repeated calls don't throw away the user's selection.
    if (!m_Frame.IsEmpty()) return;
    m_Frame = r;
    // The edges are stored as the last pixel inside the frame: 8 to 408 becomes 8 to 407.
    m_Frame.SetBottom(m_Frame.Bottom() - 1);
    m_Frame.SetRight(m_Frame.Right() - 1);
    m_Frame.InheritRange();
    m_DefaultSelection = GetDefaultSelection(m_Frame);
    m_Selection = m_DefaultSelection;
    const float m = float(SizeMin());
    // These are the most extreme ratios a selection can reach. With a SizeMin of 32 and a 640 by
    // 480 frame they are 32 / 480, about 0.067, and 640 / 32, which is 20.
    m_fRatioMin = r.Height() > 0 ? m / float(r.Height()) : 1.0f;
    m_fRatioMax = float(r.Width()) / m;
}

// Gives the largest centred rectangle of the wanted ratio, or the whole frame when the ratio isn't
// positive. For 400 by 300 and a ratio of 1 the height limits it: w and h are 300 and ox is 50, so
// it runs from 50 to 350 across.
CCropSelection::Rect CCropSelection::GetDefaultSelection(const Rect &F) const
{
    const float u = m_pData->fAspectRatio;
    if (u <= 0.0f || F.Height() <= 0) return F;
    const float W = float(F.Width()), H = float(F.Height());
    float w, h;
    if (W / H >= u) {
        w = H * u;
        h = H;
    } else {
        w = W;
        h = W / u;
    }
    const float ox = std::max(0.0f, (W - w) * 0.5f), oy = std::max(0.0f, (H - h) * 0.5f);
    Rect out = F;
    out.Set(MathRound(float(F.Left()) + ox), MathRound(float(F.Top()) + oy), MathRound(float(F.Left()) + w + ox),
            MathRound(float(F.Top()) + h + oy));
    return out;
}

static bool sameCoords(const Helper::SRangedRect<int> &a, const Helper::SRangedRect<int> &b)
{
    return a.Left() == b.Left() && a.Top() == b.Top() && a.Right() == b.Right() && a.Bottom() == b.Bottom();
}

bool CCropSelection::HasDefaultSelection() const
{
    return !m_Frame.IsEmpty() && sameCoords(m_Selection, m_DefaultSelection);
}

// With eRATIO_FREE_AB_FIXED the default rectangle counts as no selection. With the other choices
// only the full frame does, so a default rectangle narrowed by a fixed ratio is already a
// selection.
bool CCropSelection::HasSelection() const
{
    if (m_Frame.IsEmpty()) return false;
    if (m_pData->cAspectRatio.Choice() == CAspectRatio::eRATIO_FREE_AB_FIXED)
        return !sameCoords(m_Selection, m_DefaultSelection);
    return !sameCoords(m_Selection, m_Frame);
}

bool CCropSelection::IsHitting(const QPoint &p) const
{
    return HasSelection() && p.x() >= m_Selection.Left() && p.x() <= m_Selection.Right() &&
           p.y() >= m_Selection.Top() && p.y() <= m_Selection.Bottom();
}

QPoint CCropSelection::Center() const
{
    return QPoint((m_Selection.Left() + m_Selection.Right()) / 2, (m_Selection.Top() + m_Selection.Bottom()) / 2);
}

// A press can activate the centre handle together with an edge or corner under the pointer. The
// centre has the highest index, so resizing wins. The value for none is above eHANDLE_COUNT, which
// OnMouseMoveEvent tests.
unsigned CCropSelection::GetActiveHandle() const
{
    for (unsigned i = 0; i < eHANDLE_COUNT; ++i)
        if (m_apHandles[i]->IsActive()) return i;
    return unsigned(-1);
}

// None of the methods here that change the selection call this, so the caller must do so after
// each change. A centre drag measures its shift from the handle's stored position, and a stale
// position would add the same shift again at the next move.
void CCropSelection::Update()
{
    if (m_Frame.IsEmpty()) return;
    const int l = m_Selection.Left(), t = m_Selection.Top(), r = m_Selection.Right(), b = m_Selection.Bottom();
    const int mx = (l + r) / 2, my = (t + b) / 2;
    const QPoint pos[eHANDLE_COUNT] = {{l, t}, {r, t}, {r, b}, {l, b}, {mx, t}, {mx, b}, {l, my}, {r, my}, {mx, my}};
    const bool wOK = m_Selection.Width() >= SizeMin(), hOK = m_Selection.Height() >= SizeMin(), free = !KeepAspect();
    for (unsigned i = 0; i < eHANDLE_COUNT; ++i) {
        m_apHandles[i]->SetPos(pos[i]);
        bool on = true;
        // Corner handles need both sides to be at least SizeMin and an unlocked ratio; the centre
        // handle stays on at any size.
        if (i < 4) on = wOK && hOK && free;
        else if (i == 4 || i == 5) on = hOK;
        else if (i == 6 || i == 7) on = wOK;
        m_apHandles[i]->SetEnable(on);
    }
}

// Fractions are measured from the frame's left and top over right - left and bottom - top, so the
// frame's own edges give exactly 0 and 1. Without a selection the result is the full 0 to 1.
// SetRel multiplies by the same lengths to get back.
Helper::SRangedRectRel CCropSelection::GetRel() const
{
    Helper::SRangedRectRel rel;
    rel.Set(0.0f, 0.0f, 1.0f, 1.0f);
    const int fw = m_Frame.Width(), fh = m_Frame.Height();
    if (HasSelection() && fw > 0 && fh > 0) {
        rel.SetLeft(float(std::max(0, m_Selection.Left() - m_Frame.Left())) / float(fw));
        rel.SetRight(float(std::max(0, m_Selection.Right() - m_Frame.Left())) / float(fw));
        rel.SetTop(float(std::max(0, m_Selection.Top() - m_Frame.Top())) / float(fh));
        rel.SetBottom(float(std::max(0, m_Selection.Bottom() - m_Frame.Top())) / float(fh));
    }
    return rel;
}

void CCropSelection::SetRel(const Helper::SRangedRectRel &rel)
{
    const int W = m_Frame.Width(), H = m_Frame.Height();
    if (W <= 0 || H <= 0) return;
    m_Selection.SetLeft(MathRound(rel.Left() * float(W)) + m_Frame.Left());
    m_Selection.SetRight(MathRound(rel.Right() * float(W)) + m_Frame.Left());
    m_Selection.SetTop(MathRound(rel.Top() * float(H)) + m_Frame.Top());
    m_Selection.SetBottom(MathRound(rel.Bottom() * float(H)) + m_Frame.Top());
}

void CCropSelection::SetSelection(int l, int t, int r, int b)
{
    m_Selection.SetLeft(l);
    m_Selection.SetTop(t);
    m_Selection.SetRight(r);
    m_Selection.SetBottom(b);
}

// ---- Drag rules ---------------------------------------------------------------------

void CCropSelection::CalcCropRanges(Range &LR, Range &RR, Range &TR, Range &BR) const
{
    const float m = float(SizeMin());
    const Rect &F = m_Frame, &S = m_Selection;
    const QPoint c = Center();
    const int cx = c.x(), cy = c.y();
    const bool centred = m_pData->bCenterCrop;
    if (!centred) {
        LR.Set(F.Left(), MathRound(float(S.Right()) - m));
        RR.Set(MathRound(float(S.Left()) + m), F.Right());
        TR.Set(F.Top(), MathRound(float(S.Bottom()) - m));
        BR.Set(MathRound(float(S.Top()) + m), F.Bottom());
    } else {
        const float k = m * 0.5f;
        LR.Set(2 * cx - F.Right(), MathRound(float(cx) - k));
        RR.Set(MathRound(float(cx) + k), 2 * cx - F.Left());
        TR.Set(2 * cy - F.Bottom(), MathRound(float(cy) - k));
        BR.Set(MathRound(float(cy) + k), 2 * cy - F.Top());
    }
    // The mirrored limits can lie outside the frame, such as 200 - 399 = -199 for the left edge
    // above, and the ratio step rounds its bounds again, so the clamp runs before and after it.
    auto clampAll = [&] {
        auto cl = [](Range &r, int lo, int hi) {
            r.Set(Helper::MathClamp(r.min, lo, hi), Helper::MathClamp(r.max, lo, hi));
        };
        cl(LR, F.Left(), F.Right());
        cl(RR, F.Left(), F.Right());
        cl(TR, F.Top(), F.Bottom());
        cl(BR, F.Top(), F.Bottom());
    };
    clampAll();
    if (centred && KeepAspect()) {
        const float u = m_pData->fAspectRatio;
        const float a = float(RR.min - LR.max), b = float(RR.max - LR.min);
        const float cc = float(BR.min - TR.max), d = float(BR.max - TR.min);
        // a and b are the smallest and largest width, cc and d the smallest and largest height.
        // Both ends must fit the ratio, so the least size may only grow and the greatest only
        // shrink. With u 2 and a and cc both 32, k is 32 and the least width becomes 64. With b
        // 400 and d 100, the greatest width becomes 200.
        if (cc > a / u) {
            const float k = u * cc * 0.5f;
            RR.min = MathRound(float(cx) + k);
            LR.max = MathRound(float(cx) - k);
        }
        if (b / u > d) {
            const float k = u * d * 0.5f;
            RR.max = MathRound(float(cx) + k);
            LR.min = MathRound(float(cx) - k);
        }
        if (a / u > cc) {
            const float k = a / u * 0.5f;
            BR.min = MathRound(float(cy) + k);
            TR.max = MathRound(float(cy) - k);
        }
        if (d > b / u) {
            const float k = b / u * 0.5f;
            BR.max = MathRound(float(cy) + k);
            TR.min = MathRound(float(cy) - k);
        }
        clampAll();
    }
}

// Puts one edge at the pointer, held within its range. In centred mode the opposite edge is
// reflected: with the centre at 100, a left edge dragged to 70 sends the right one to 130. The
// centre is that of the stored selection, not of the rectangle passed in.
QRect CCropSelection::CalcOnEdge(CCropHandle::EAlignment edge, const QRect &in, const Range &LR, const Range &RR,
                                 const Range &TR, const Range &BR, const QPoint &p) const
{
    QRect q = in;
    const QPoint c = Center();
    const bool centred = m_pData->bCenterCrop;
    auto cl = [](int v, const Range &r) { return Helper::MathClamp(v, r.min, r.max); };
    switch (edge) {
    case CCropHandle::eALIGN_LEFT:
        q.setLeft(cl(p.x(), LR));
        if (centred) q.setRight(cl(2 * c.x() - q.left(), RR));
        break;
    case CCropHandle::eALIGN_TOP:
        q.setTop(cl(p.y(), TR));
        if (centred) q.setBottom(cl(2 * c.y() - q.top(), BR));
        break;
    case CCropHandle::eALIGN_RIGHT:
        q.setRight(cl(p.x(), RR));
        if (centred) q.setLeft(cl(2 * c.x() - q.right(), LR));
        break;
    case CCropHandle::eALIGN_BOTTOM:
        q.setBottom(cl(p.y(), BR));
        if (centred) q.setTop(cl(2 * c.y() - q.bottom(), TR));
        break;
    default: break;
    }
    return q;
}

// Widths and heights here are right - left and bottom - top, as everywhere
// else in the canvas, so a locked square stays square.
QRect CCropSelection::AdjustAspectOnEdge(CCropHandle::EAlignment edge, const QRect &in) const
{
    const float u = m_pData->fAspectRatio;
    if (u <= 0.0f) return in;
    QRect q = in;
    const float m = float(SizeMin());
    const QPoint c = Center();
    const float cx = float(c.x()), cy = float(c.y());
    const Rect &F = m_Frame;
    float d = 0.0f;
    if (edge == CCropHandle::eALIGN_LEFT || edge == CCropHandle::eALIGN_RIGHT) {
        // The height spreads evenly around the vertical centre, so the nearer of the top and
        // bottom frame sides sets the limit. A width of 200 with a ratio of 2 gives half = 200 / 4
        // = 50, provided the frame leaves that much room.
        const float limit = std::min(cy - float(F.Top()), float(F.Bottom()) - cy);
        const float w = float(in.right() - in.left());
        const float half = Helper::MathClamp(w / (2.0f * u), m * 0.5f, limit);
        d = float(in.bottom() - in.top()) * u;
        q.setTop(MathRound(cy - half));
        q.setBottom(MathRound(cy + half));
    } else if (edge == CCropHandle::eALIGN_TOP || edge == CCropHandle::eALIGN_BOTTOM) {
        const float limit = std::min(cx - float(F.Left()), float(F.Right()) - cx);
        const float h = float(in.bottom() - in.top());
        const float half = Helper::MathClamp(float(MathRound(0.5f * u * h)), m * 0.5f, limit);
        d = float(in.right() - in.left()) / u;
        q.setLeft(MathRound(cx - half));
        q.setRight(MathRound(cx + half));
    } else {
        return in;
    }
    if (!m_pData->bCenterCrop) {
        switch (edge) {
        case CCropHandle::eALIGN_LEFT: q.setLeft(MathRound(float(in.right()) - d)); break;
        case CCropHandle::eALIGN_RIGHT: q.setRight(MathRound(float(in.left()) + d)); break;
        case CCropHandle::eALIGN_TOP: q.setTop(MathRound(float(in.bottom()) - d)); break;
        case CCropHandle::eALIGN_BOTTOM: q.setBottom(MathRound(float(in.top()) + d)); break;
        default: break;
        }
    }
    return q;
}

// ---- Mouse and moving ----------------------------------------------------------------

void CCropSelection::OnMouseMoveEvent(const QMouseEvent *e)
{
    if (m_Frame.IsEmpty()) return;
    const unsigned a = GetActiveHandle();
    if (a >= eHANDLE_COUNT) {
        for (auto &h : m_apHandles) h->OnMouseMoveEvent(e);
        return;
    }
    CCropHandle &handle = *m_apHandles[a];
    QPoint p = e->position().toPoint() - handle.GetOffset();
    p = QPoint(Helper::MathClamp(p.x(), m_Frame.Left(), m_Frame.Right()),
               Helper::MathClamp(p.y(), m_Frame.Top(), m_Frame.Bottom()));
    const unsigned align = handle.GetAlignment();
    if (align == CCropHandle::eALIGN_CENTER) {
        OnMoveSelection(p - handle.GetPos());
        return;
    }
    Range LR, RR, TR, BR;
    CalcCropRanges(LR, RR, TR, BR);
    QRect q = QRect(m_Selection);
    const bool corner = align == 3 || align == 6 || align == 12 || align == 9;
    if (KeepAspect()) {
        // With a locked ratio a corner leaves q unchanged; Update disables the corner handles in
        // that state.
        if (!corner) {
            const auto edge = CCropHandle::EAlignment(align);
            q = CalcOnEdge(edge, q, LR, RR, TR, BR, p);
            q = AdjustAspectOnEdge(edge, q);
        }
    } else {
        // A corner is handled as two edges in turn: 6 moves the top and then the right one, the
        // second call working on the result of the first.
        for (unsigned bit : {1u, 2u, 4u, 8u})
            if (align & bit) q = CalcOnEdge(CCropHandle::EAlignment(bit), q, LR, RR, TR, BR, p);
    }
    m_Selection.SetLeft(Helper::MathClamp(q.left(), LR.min, LR.max));
    m_Selection.SetTop(Helper::MathClamp(q.top(), TR.min, TR.max));
    m_Selection.SetRight(Helper::MathClamp(q.right(), RR.min, RR.max));
    m_Selection.SetBottom(Helper::MathClamp(q.bottom(), BR.min, BR.max));
}

void CCropSelection::OnMousePressEvent(const QMouseEvent *e)
{
    if (m_Frame.IsEmpty()) return;
    for (auto &h : m_apHandles) h->OnMousePressEvent(e);
}

void CCropSelection::OnMouseReleaseEvent(const QMouseEvent *e)
{
    if (m_Frame.IsEmpty()) return;
    for (auto &h : m_apHandles) h->OnMouseReleaseEvent(e);
}

void CCropSelection::OnLeaveEvent(const QEvent *e)
{
    if (m_Frame.IsEmpty()) return;
    for (auto &h : m_apHandles) h->OnLeaveEvent(e);
}

// Serves both the move keys and the centre drag. The selection stops at the frame without
// shrinking: 350 to 390 moved by 20 in a frame that ends at 399 becomes 359 to 399.
void CCropSelection::OnMoveSelection(const QPoint &delta)
{
    if (delta.isNull() || m_Selection.IsEmpty() || m_Frame.IsEmpty()) return;
    const int w = m_Selection.Width(), h = m_Selection.Height();
    int L = m_Selection.Left() + delta.x(), T = m_Selection.Top() + delta.y();
    int R = m_Selection.Right() + delta.x(), B = m_Selection.Bottom() + delta.y();
    if (L < m_Frame.Left()) {
        L = m_Frame.Left();
        R = m_Frame.Left() + w;
    }
    if (T < m_Frame.Top()) {
        T = m_Frame.Top();
        B = m_Frame.Top() + h;
    }
    if (R > m_Frame.Right()) {
        R = m_Frame.Right();
        L = m_Frame.Right() - w;
    }
    if (B > m_Frame.Bottom()) {
        B = m_Frame.Bottom();
        T = m_Frame.Bottom() - h;
    }
    SetSelection(L, T, R, B);
}

// ---- Painting ------------------------------------------------------------------------

void CCropSelection::OnPaint(QPainter &painter)
{
    if (m_Frame.IsEmpty()) return;
    painter.save();
    QColor line = QColor::fromRgb(QRgb(unsigned(MP_UI_GetLineColor(1))));
    line.setAlpha(255);
    painter.setPen(QPen(line, 1, Qt::DashDotLine));
    const int l = m_Selection.Left(), t = m_Selection.Top(), r = m_Selection.Right(), b = m_Selection.Bottom();
    painter.drawLine(l, t, r, t);
    painter.drawLine(l, t, l, b);
    painter.drawLine(r, t, r, b);
    painter.drawLine(l, b, r, b);
    DrawHelper(painter);
    // Handles come last so that they lie over the outline and guides, and they are hidden during a
    // drag to leave the image visible.
    if (!IsHandleActive())
        for (auto &h : m_apHandles) h->OnPaint(painter);
    painter.restore();
}
