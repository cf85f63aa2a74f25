// One geometry: values, pixel geometry, hit tests, the interaction state
// machine, the exchange with the picker and the drawing.
#include "editors/geometry/GeometryArea.h"

#include "editors/geometry/GeometryHandles.h"
#include "editors/geometry/GeometryLabel.h"
#include "gui/widgets/GuiHelpers.h"
#include "processing/HDRPositionPicker.h"

#include <QMouseEvent>
#include <QPen>

#include <algorithm>
#include <cmath>

// ---- Values ------------------------------------------------------------------------------

void SGeometryData::Reset()
{
    iType = eFREE;
    for (Helper::SRangedValueRel *v :
         {&fRadiusX, &fRadiusY, &fSharpness, &fRoundness, &fIntensity, &fCenterX, &fCenterY})
        *v = 0.0f;
}

// `values` must have room for NUM_FLOATS entries. The positions have to mirror FromFloats exactly,
// because the array carries no labels: swapping two lines here would silently exchange two
// properties on the next read.
void SGeometryData::ToFloats(float *values) const
{
    values[0] = float(iType);
    values[1] = fRadiusX;
    values[2] = fRadiusY;
    values[3] = fSharpness;
    values[4] = fRoundness;
    values[5] = fIntensity;
    values[6] = fCenterX;
    values[7] = fCenterY;
}

void SGeometryData::FromFloats(const float *values)
{
    // Infinity is not NaN and passes through here; for the type, the magnitude test below turns it
    // into 0.
    auto number = [](float v) { return std::isnan(v) ? 0.0f : v; };
    const float t = number(values[0]);
    // The magnitude is tested before rounding, so a huge float is never converted to an int that
    // cannot hold it. A stored 1.8 rounds to 2 and reads as negative, while 5.0 rounds to 5 and
    // leaves the slot free.
    const int type = std::abs(t) < 8.0f ? Helper::MathRound(t) : 0;
    iType = type == ePOSITIVE || type == eNEGATIVE ? type : eFREE;
    fRadiusX = number(values[1]);
    fRadiusY = number(values[2]);
    fSharpness = number(values[3]);
    fRoundness = number(values[4]);
    fIntensity = number(values[5]);
    fCenterX = number(values[6]);
    fCenterY = number(values[7]);
}

bool IsRectValid(const TGeometryRect &r) { return r.Right() >= r.Left() && r.Bottom() >= r.Top(); }

bool RectContains(const TGeometryRect &r, const QPoint &p)
{
    return IsRectValid(r) && p.x() >= r.Left() && p.x() <= r.Right() && p.y() >= r.Top() && p.y() <= r.Bottom();
}

namespace {

// Width is the distance between the inclusive edges, not the pixel count: edges 0 and 100 give
// 100, so the fraction 1.0 lands exactly on the right edge.
int frameWidth(const TGeometryRect &f) { return f.Right() - f.Left(); }
int frameHeight(const TGeometryRect &f) { return f.Bottom() - f.Top(); }
// Stricter than IsRectValid: a frame with left and right both 5 is valid there but empty here,
// because its zero width would be a divisor in SetPos and SetRadius.
bool frameEmpty(const TGeometryRect &f) { return frameWidth(f) <= 0 || frameHeight(f) <= 0; }

// Distance as the hit tests measure it: in float, truncated.
int hitDistance(const QPoint &a, const QPoint &b)
{
    // Truncation widens a hit radius by almost one pixel: an offset of (20, 23) is 30.48 pixels
    // long, becomes 30 and still hits a radius of 30.
    const float dx = float(a.x() - b.x()), dy = float(a.y() - b.y());
    return int(std::sqrt(dx * dx + dy * dy));
}

} // namespace

// ---- Construction ---------------------------------------------------------------------------

CGeometry::CGeometry(CGeometryLabel *owner, unsigned index) : m_uiIndex(index), m_pOwner(owner)
{
    // The handles must exist before Reset, which calls into them.
    m_pSizeControl = new CSizeControl(this);
    Reset();
}

CGeometry::~CGeometry() { delete m_pSizeControl; }

// Frees the slot and drops any selection or drag without emitting a signal, so a caller that needs
// a refresh has to trigger it.
void CGeometry::Reset()
{
    m_iState = eIDLE;
    m_DragOffset = QPoint(0, 0);
    m_Data.Reset();
    m_pSizeControl->Reset();
}

// Reset comes first because it would wipe the values set below. The new shape starts idle in the
// middle of the frame; on a frame 400 by 200 its radii are 100 and 50 pixels.
void CGeometry::SetDefaults(bool positive)
{
    Reset();
    m_Data.iType = positive ? SGeometryData::ePOSITIVE : SGeometryData::eNEGATIVE;
    m_Data.fRadiusX = 0.25f;
    m_Data.fRadiusY = 0.25f;
    m_Data.fSharpness = 0.5f;
    m_Data.fRoundness = 0.5f;
    m_Data.fIntensity = 1.0f;
    SetDefaultPosition();
}

void CGeometry::SetDefaultPosition()
{
    m_Data.fCenterX = 0.5f;
    m_Data.fCenterY = 0.5f;
}

// Takes over the values alone: index, owner and handles stay this slot's own, and the copy starts
// idle. `other` must be a different geometry, since Reset clears this one's data before the
// assignment.
void CGeometry::CopyData(const CGeometry &other)
{
    Reset();
    m_Data = other.m_Data;
}

// ---- Pixel geometry -------------------------------------------------------------------------

const TGeometryRect &CGeometry::GetImageFrame() const { return m_pOwner->GetImageFrame(); }

const TGeometryRect &CGeometry::GetFrame() const { return m_pOwner->GetFrame(); }

// Turns the stored fractions into canvas pixels. With a frame from 10 to 210 and a centre x of
// 0.25 the result is 10 + 50 = 60. An empty frame yields (0, 0), which a caller cannot tell from a
// real position.
QPoint CGeometry::GetCenter() const
{
    const TGeometryRect &f = GetImageFrame();
    if (frameEmpty(f))
        return QPoint(0, 0);
    const int x = f.Left() + Helper::MathRound(m_Data.fCenterX * float(frameWidth(f)));
    const int y = f.Top() + Helper::MathRound(m_Data.fCenterY * float(frameHeight(f)));
    return QPoint(std::clamp(x, f.Left(), f.Right()), std::clamp(y, f.Top(), f.Bottom()));
}

// Each radius scales with its own axis, so equal fractions look round only on a square frame. A
// radius may reach the full frame width or height, not just half of it.
QPoint CGeometry::GetRadius() const
{
    const TGeometryRect &f = GetImageFrame();
    if (frameEmpty(f))
        return QPoint(0, 0);
    const int w = frameWidth(f), h = frameHeight(f);
    return QPoint(std::clamp(Helper::MathRound(m_Data.fRadiusX * float(w)), 0, w),
                  std::clamp(Helper::MathRound(m_Data.fRadiusY * float(h)), 0, h));
}

// Built from the rounded centre and radius rather than from the fractions, so the outline, the
// centre mark and the handles work with the same pixels.
TGeometryRect CGeometry::GetDimension() const
{
    const TGeometryRect &f = GetImageFrame();
    TGeometryRect r;
    r.CopyRange(f);
    const QPoint c = GetCenter(), rad = GetRadius();
    r.Set(c.x() - rad.x(), c.y() - rad.y(), c.x() + rad.x(), c.y() + rad.y());
    return r;
}

// The inverse of GetCenter: x = 60 in a frame starting at 10 and 200 wide is stored as 0.25.
// Because a fraction is kept, the shape follows the image when the frame changes. An empty frame
// leaves the old position untouched.
void CGeometry::SetPos(const QPoint &p)
{
    const TGeometryRect &f = GetImageFrame();
    if (frameEmpty(f))
        return;
    m_Data.fCenterX = float(p.x() - f.Left()) / float(frameWidth(f));
    m_Data.fCenterY = float(p.y() - f.Top()) / float(frameHeight(f));
}

void CGeometry::SetRadius(const QPoint &r)
{
    const TGeometryRect &f = GetImageFrame();
    if (frameEmpty(f))
        return;
    m_Data.fRadiusX = std::max(float(r.x()) / float(frameWidth(f)), 0.0f);
    m_Data.fRadiusY = std::max(float(r.y()) / float(frameHeight(f)), 0.0f);
}

int CGeometry::GetMinHandleDistance(unsigned alignment) const
{
    return m_pSizeControl->GetMinHandleDistance(alignment);
}

QColor CGeometry::GetColor() const
{
    switch (m_Data.iType) {
    case SGeometryData::ePOSITIVE:
        return QColor(128, 255, 128, 255);
    case SGeometryData::eNEGATIVE:
        return QColor(255, 128, 128, 255);
    default:
        return QColor(0, 0, 0, 255);
    }
}

// Black doubles as the sign for "no outline": DrawBoundery and DrawDimension return on it, so an
// idle geometry shows only its centre.
QColor CGeometry::GetLineColor() const { return m_iState == eIDLE ? QColor(Qt::black) : QColor(Qt::white); }

// White in difference mode inverts the picture beneath, which keeps the lines of a selected
// geometry visible on bright and dark areas alike. A hovered one is drawn plainly.
QPainter::CompositionMode CGeometry::GetLineCompositionMode(const QPainter &painter) const
{
    return m_iState >= eSELECTED ? QPainter::CompositionMode_Difference : painter.compositionMode();
}

// ---- Selection and motion ----------------------------------------------------------------------

void CGeometry::Select(bool on)
{
    if (on) {
        // The state is set before the signal, so a directly connected slot already sees the
        // geometry as selected. Deselecting emits nothing.
        m_iState = eSELECTED;
        emit SigSelectionChanged();
    } else {
        m_iState = eIDLE;
    }
}

void CGeometry::Select()
{
    if (m_iState == eIDLE)
        Select(true);
}

void CGeometry::Deselect()
{
    // This also ends a mere hover, since any state other than idle passes the test.
    if (m_iState != eIDLE)
        Select(false);
}

void CGeometry::Drag(bool on, const QPoint &p)
{
    if (on) {
        m_iState = eMOVING;
        // Keeps the grab point under the pointer. Grabbing at (105, 98) with the centre at (100,
        // 100) stores (5, -2); moving the pointer to (125, 98) then puts the centre at (120, 100)
        // instead of jumping onto the pointer.
        m_DragOffset = p - GetCenter();
    } else {
        m_iState = eSELECTED;
        m_DragOffset = QPoint(0, 0);
    }
}

void CGeometry::Resizing(bool on) { m_iState = on ? eRESIZING : eSELECTED; }

void CGeometry::Move(const QPoint &delta)
{
    // A shift is ignored while the mouse is moving or resizing the shape, so the two cannot
    // compete for the centre.
    if (m_iState == eSELECTED)
        SetPos(GetCenter() + delta);
}

// ---- Hit tests ----------------------------------------------------------------------------------

bool CGeometry::IsHittingCenter(const QPoint &p) const
{
    // The centre is a target only until the geometry is selected; from then on OnMousePressEvent
    // uses IsHitting with the whole rectangle and the handles.
    return m_pOwner->IsHittingFrame(p) && IsCenterHitEnabled() && hitDistance(p, GetCenter()) <= iCENTER_HIT_RADIUS;
}

bool CGeometry::IsHittingDimension(const QPoint &p) const { return RectContains(GetDimension(), p); }

// The handles are asked as well because their hit circles reach beyond the rectangle's edges.
bool CGeometry::IsHitting(const QPoint &p) const { return m_pSizeControl->IsMouseOver() || IsHittingDimension(p); }

// ---- Exchange -------------------------------------------------------------------------------------

void CGeometry::GetData(HDRPositionPicker *picker) const
{
    if (!picker)
        return;
    float v[SGeometryData::NUM_FLOATS];
    m_Data.ToFloats(v);
    picker->SetGeometry(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], m_uiIndex);
}

void CGeometry::SetData(const HDRPositionPicker *picker)
{
    // Reset runs before the null check, so a missing picker leaves the slot free instead of
    // keeping old values.
    Reset();
    if (!picker)
        return;
    float v[SGeometryData::NUM_FLOATS] = {};
    picker->GetGeometry(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], m_uiIndex);
    m_Data.FromFloats(v);
}

void CGeometry::GetData(float *values) const
{
    if (!values)
        return;
    // `values` is the start of the array for all slots: slot 3 writes floats 24 to 31. When the
    // condition fails, those floats stay as the caller left them.
    if (m_pOwner->DisplayMode() == 2 || m_iState != eIDLE)
        m_Data.ToFloats(values + std::size_t(SGeometryData::NUM_FLOATS) * m_uiIndex);
}

// ---- Mouse --------------------------------------------------------------------------------------

void CGeometry::OnMousePressEvent(const QMouseEvent *event, bool forced)
{
    if (!IsInUse() || !event)
        return;
    const QPoint pos = event->position().toPoint();
    const bool left = GUI::IsActionButton(event->button());
    // Other geometries are deselected before this one is selected, as the reverse order could
    // clear the new selection. The second call then finds eSELECTED, so one press both selects and
    // starts the drag. It is forced because the centre's hit circle can extend beyond a very small
    // rectangle.
    if (m_iState == eCENTER_HOVERED && left) {
        m_pOwner->DeselectGeometries();
        Select(true);
        OnMousePressEvent(event, true);
    } else if (m_iState == eSELECTED && left) {
        if (IsHitting(pos) || forced) {
            // The handles see the press first: if one takes hold, the press resizes, otherwise it
            // moves the shape.
            m_pSizeControl->OnMousePressEvent(event);
            if (m_pSizeControl->IsActive())
                Resizing(true);
            else
                Drag(true, pos);
        } else {
            Select(false);
        }
    }
}

void CGeometry::OnMouseMoveEvent(const QMouseEvent *event)
{
    if (!IsInUse() || !event)
        return;
    const QPoint pos = event->position().toPoint();
    switch (m_iState) {
    case eIDLE:
    case eCENTER_HOVERED:
        // Hover is left alone while a button is down, so a drag that began elsewhere does not
        // light up centres it passes over.
        if (event->buttons() == Qt::NoButton)
            m_iState = IsHittingCenter(pos) ? eCENTER_HOVERED : eIDLE;
        break;
    case eSELECTED:
    case eRESIZING:
        m_pSizeControl->OnMouseMoveEvent(event);
        break;
    case eMOVING:
        SetPos(pos - m_DragOffset);
        break;
    default:
        break;
    }
}

void CGeometry::OnMouseReleaseEvent(const QMouseEvent *event)
{
    if (!IsInUse() || !event)
        return;
    // The handles let go before the state changes. The OnMouseMoveEvent calls below then only
    // refresh their hover flags and do not apply another resize step.
    m_pSizeControl->OnMouseReleaseEvent(event);
    const bool left = GUI::IsActionButton(event->button());
    if (m_iState == eMOVING && left) {
        Drag(false, QPoint(0, 0));
        OnMouseMoveEvent(event);
        // The update signal comes once at the end of a drag, not with each move, and also after a
        // click that moved nothing.
        emit SigUpdateGeometry();
    } else if (m_iState == eRESIZING && left) {
        Resizing(false);
        OnMouseMoveEvent(event);
        emit SigUpdateGeometry();
    } else {
        OnMouseMoveEvent(event);
    }
}

void CGeometry::OnLeaveEvent(const QEvent *event) { m_pSizeControl->OnLeaveEvent(event); }

void CGeometry::Update()
{
    // Handle positions are stored, not computed on demand. SetPos and SetRadius do not refresh
    // them, so this has to run after a change of values or frame.
    if (IsInUse())
        m_pSizeControl->Update();
}

// ---- Drawing ------------------------------------------------------------------------------------

void CGeometry::OnPaint(QPainter &painter) const
{
    // The order below is the stacking order: lines at the bottom, then the centre mark, with the
    // handles on top.
    if (!IsInUse() || !m_pOwner->ShowGeometries())
        return;
    painter.save();
    DrawBoundery(painter);
    DrawDimension(painter);
    DrawCenter(painter);
    DrawSizeControls(painter);
    painter.restore();
}

void CGeometry::DrawBoundery(QPainter &painter) const
{
    const QColor lineColor = GetLineColor();
    const TGeometryRect r = GetDimension();
    if (lineColor == QColor(Qt::black) || !IsRectValid(r))
        return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setCompositionMode(GetLineCompositionMode(painter));
    const qreal l = r.Left(), t = r.Top(), rr = r.Right(), b = r.Bottom();
    // Opposite edges are paired and run in opposite directions, so their dashes start from
    // diagonally opposite corners. Both edges of a pair have the same length and can share one
    // pen.
    const QLineF pairs[2][2] = {{QLineF(l, t, rr, t), QLineF(rr, b, l, b)}, {QLineF(l, t, l, b), QLineF(rr, b, rr, t)}};
    for (const auto &pair : pairs) {
        // Dash lengths count in pen widths, here 1. An edge of 640 pixels gets dashes of 10 and
        // gaps of 20, so the number of dashes stays the same at any size.
        const qreal len = pair[0].length();
        QPen pen(lineColor, 1.0, Qt::CustomDashLine);
        // A zero-length pattern is invalid: a degenerate edge is drawn solid.
        if (len > 0.0)
            pen.setDashPattern({len / 64.0, len / 32.0});
        else
            pen.setStyle(Qt::SolidLine);
        painter.setPen(pen);
        painter.drawLine(pair[0]);
        painter.drawLine(pair[1]);
    }
    painter.restore();
}

void CGeometry::DrawDimension(QPainter &painter) const
{
    const QColor lineColor = GetLineColor();
    if (frameEmpty(GetImageFrame()) || lineColor == QColor(Qt::black))
        return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setCompositionMode(GetLineCompositionMode(painter));
    painter.setPen(QPen(lineColor, 1.0, Qt::DotLine));
    const QPoint c = GetCenter();
    const TGeometryRect r = GetDimension();
    // Each arm starts at the centre, so the dots spread evenly outwards from it.
    painter.drawLine(c, QPoint(r.Left(), c.y()));
    painter.drawLine(c, QPoint(r.Right(), c.y()));
    painter.drawLine(c, QPoint(c.x(), r.Top()));
    painter.drawLine(c, QPoint(c.x(), r.Bottom()));
    painter.restore();
}

void CGeometry::DrawCenter(QPainter &painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QColor fill = GetColor();
    QColor ring = Qt::black;
    if (m_iState == eIDLE) {
        // Idle centres pulse, fill and ring half a period apart.
        const float phase = m_pOwner->PulsePhase();
        const float t0 = Helper::MathLimitToMax(phase, CGeometryLabel::fFLASH_TIME, 0.0f);
        const float t1 = Helper::MathLimitToMax(phase, CGeometryLabel::fFLASH_TIME, 0.5f);
        fill = Helper::MathCycle(QColor(64, 64, 64), GetColor(), t0);
        ring = Helper::MathCycle(QColor(Qt::black), QColor(128, 128, 128), t1);
    }
    const QPoint c = GetCenter();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ring);
    // The discs are painted from large to small, each leaving a rim of the one before: ring, fill,
    // lighter core.
    GUI::DrawEllipse(painter, c, 6);
    painter.setBrush(fill);
    GUI::DrawEllipse(painter, c, 5);
    painter.setBrush(fill.lighter(120));
    GUI::DrawEllipse(painter, c, 3);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setOpacity(0.4);
    painter.setPen(QPen(QColor(Qt::black), 1.0, Qt::SolidLine));
    // The horizontal stroke alone reads as a minus; a positive geometry gets the vertical one too
    // and shows a plus.
    painter.drawLine(c.x() - 3, c.y(), c.x() + 3, c.y());
    if (m_Data.iType == SGeometryData::ePOSITIVE)
        painter.drawLine(c.x(), c.y() - 3, c.x(), c.y() + 3);
    painter.restore();
}

void CGeometry::DrawSizeControls(QPainter &painter) const
{
    // Handles disappear while the shape is being moved, and come back when the drag ends in
    // eSELECTED.
    if (m_iState == eSELECTED || m_iState == eRESIZING)
        m_pSizeControl->Draw(painter);
}
