/*
 * Shows the edited picture zoomed and panned, with the mask, the pick preview and the brush on
 * top, and turns mouse input into painter calls. The event handlers change the zoom, the brush
 * position or the painter's open block and then emit SigUpdate with flags; Update() acts on such
 * flags by generating the brush, rebuilding the display copy and repainting. CalcParam() derives
 * the picture's rectangle, scale and visible area from the zoom factor, the centre, the contents
 * and the image, and both the coordinate mapping and the drawing read its results, so it has to
 * run after a change to one of these.
 */
#include "editors/selectivepainter/SePa_Image.h"

#include "core/pixels/MP_display.h"
#include "core/runtime/MP_corelock.h"
#include "editors/selectivepainter/SePa_MaskContainer.h"
#include "editors/selectivepainter/SePa_Painter.h"
#include "gui/widgets/GuiHelpers.h"
#include "gui/widgets/HDRCursor.h"
#include "gui/widgets/ShortcutHelper.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QWheelEvent>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// Relative position of v between a and b, clamped to 0..1; 0 when b <= a.
float posRel(float a, float b, float v)
{
    if (b <= a) return 0.0f;
    return Helper::MathClamp((v - a) / (b - a), 0.0f, 1.0f);
}

// Pixel i of a row of `image` pixels shown over `zoomed` display pixels
// covers [i * zoomed / image, (i + 1) * zoomed / image): the pixel under the
// display offset d, clamped to the row.
int displayToImage(int d, int zoomed, int image)
{
    // With 100 image pixels over 250 display pixels, offset 5 gives 500 / 250 = pixel 2, offset
    // 249 gives 99, and offset 250 would give 100 and is held at 99. The product is formed in 64
    // bits because a large zoom times a large image can exceed an int.
    if (d <= 0 || zoomed < 1) return 0;
    const long long i = (static_cast<long long>(d) * image) / zoomed;
    return int(Helper::MathMin<long long>(i, image - 1));
}

} // namespace

CSePa_Image::CSePa_Image(ISePa_Host *host, QWidget *parent) : GUI::iCBaseLabel(parent), m_pSelectivePainter(host)
{
    iSetBorderSize(0);
    // Moves must arrive with no button held, because the brush and the pick preview follow the
    // bare mouse.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    Reset();
}

CSePa_Image::~CSePa_Image()
{
    // Image first, buffer second, here and in Exit(): the image points into the buffer's memory
    // and does not own it.
    m_Image = QImage();
    m_DisplayBuffer.Destroy();
}

void CSePa_Image::Init()
{
    Exit();
    Reset();
}

void CSePa_Image::Exit()
{
    m_Image = QImage();
    m_DisplayBuffer.Destroy();
}

void CSePa_Image::Reset()
{
    m_bPanning = m_bPanMoved = m_bShowSource = false;
    m_fZoomFactor = m_fProjectionScale = m_fProjectionScaleFit = 1.0f;
    // (-1, -1) stands for "no position"; the mapping methods test for negative coordinates and
    // hand the marker on.
    m_MousePos = m_BrushPos = m_LastPressPos = Helper::CPoint(-1, -1);
    m_PanStartPos = QPoint(0, 0);
    m_PanLastRel = QPointF(0, 0);
    m_ZoomCenter = QPointF(0.5, 0.5);
    m_dViewToFitX = m_dViewToFitY = 1.0;
    m_ImageOffset = QPoint(0, 0);
    m_ImageRect = QRect();
    m_ZoomAera = Helper::CRectF(0, 0, 0, 0);
    ClearPartialRepaint();
}

void CSePa_Image::CreateShortcuts(CShortcutHelper *helper)
{
    if (!helper) return;
    struct SEntry
    {
        const char *name;
        void (CSePa_Image::*slot)();
    };
    const SEntry entries[] = {{"zoomIn", &CSePa_Image::OnZoomIn},
                              {"zoomOut", &CSePa_Image::OnZoomOut},
                              {"zoom1To1", &CSePa_Image::OnZoom1To1}};
    for (const SEntry &e : entries)
        if (QShortcut *s = helper->CreateShortcut(this, QString::fromLatin1(e.name), CShortcutHelper::eModifierNone))
            connect(s, &QShortcut::activated, this, e.slot);
}

// ---- Zoom limits and strength ------------------------------------------------------

float CSePa_Image::SizeToZoomFactor(float size) const
{
    const QRect c = iContentsRect();
    if (c.isEmpty() || m_Image.isNull() || m_Image.width() < 1 || m_Image.height() < 1) return fZOOM_FACTOR_MIN;
    // A size is display pixels per image pixel, while a zoom factor is relative to the fitted
    // picture. A 3000 x 1500 image in 1000 x 1000 contents fits as 1000 x 500; size 1 gives the
    // ratios 3 and 1.5, and the larger one, 3, brings the fit back to 3000 x 1500. A ratio below
    // fZOOM_FACTOR_MIN is raised to it.
    const float fx = float(m_Image.width()) / float(c.width()) * size;
    const float fy = float(m_Image.height()) / float(c.height()) * size;
    return Helper::MathMax(Helper::MathMax(fx, fy), fZOOM_FACTOR_MIN);
}

float CSePa_Image::GetZoomFactorMax() const
{
    const QRect c = iContentsRect();
    if (c.isEmpty() || m_Image.isNull() || m_Image.width() < 1 || m_Image.height() < 1) return 0.0f;
    const float fx = float(m_Image.width()) / float(c.width()) * fZOOM_SIZE_MAX;
    const float fy = float(m_Image.height()) / float(c.height()) * fZOOM_SIZE_MAX;
    return Helper::MathMax(Helper::MathMax(fx, fy), fZOOM_FACTOR_MIN);
}

// The 1:1 factor depends on the contents and the image size, so the answer can change with a
// resize although the zoom factor stays the same.
bool CSePa_Image::Is1To1Zoom() const { return Helper::MathIsEqualFlt(m_fZoomFactor, SizeToZoomFactor(fZOOM_SIZE_1TO1)); }

float CSePa_Image::CalcProjectionScale(const QSize &size) const
{
    if (size.width() < 1 || size.height() < 1 || m_Image.width() < 1 || m_Image.height() < 1) return 1.0f;
    const float sx = float(size.width()) / float(m_Image.width());
    const float sy = float(size.height()) / float(m_Image.height());
    // Both sides of the shown size are rounded on their own, so the two scales can differ
    // slightly; their mean gives one number, which keeps the brush circle round.
    return (sx + sy) * 0.5f;
}

float CSePa_Image::GetZoomStrengthRel() const
{
    // The strength counts wheel steps, since each step multiplies the factor by fZOOM_DELTA: if
    // the largest factor is 16 steps away, a factor reached after 4 steps gives 0.25.
    const float maxLog = Helper::MathLogB(fZOOM_DELTA, GetZoomFactorMax());
    return posRel(0.0f, maxLog, Helper::MathLogB(fZOOM_DELTA, m_fZoomFactor));
}

void CSePa_Image::SetZoomStrengthRel(float rel)
{
    // Inverse of GetZoomStrengthRel(): the position is interpolated between exponents, so 0 gives
    // factor 1 and 1 gives the largest factor.
    const float maxLog = Helper::MathLogB(fZOOM_DELTA, GetZoomFactorMax());
    SetZoomParam(m_ZoomCenter, std::pow(fZOOM_DELTA, Helper::MathLerp(0.0f, maxLog, rel)));
}

// ---- Applying a zoom ----------------------------------------------------------------

quint32 CSePa_Image::ZoomUpdateFlags() const
{
    const CSePa_Painter &painter = m_pSelectivePainter->Painter();
    // A zoom or pan puts another image pixel under a resting mouse, so what was computed for the
    // old pixel has to be computed again.
    if (painter.IsDrawMode()) return eUPDATE_BRUSH;
    if (painter.IsPickMode()) return eUPDATE_PICK_PREVIEW;
    return eUPDATE_REFRESH;
}

void CSePa_Image::SetZoomParam(const QPointF &center, float factor)
{
    // Stored as given; CalcParam() pulls the centre back into the range the new factor allows, so
    // callers need not limit it.
    m_ZoomCenter = center;
    m_fZoomFactor = Helper::MathClamp(factor, fZOOM_FACTOR_MIN, GetZoomFactorMax());
    // Must come before the signals: the first one carries the visible area computed here, and
    // receivers may map coordinates with the new rectangle.
    CalcParam();
    emit SigSetZoomAera(m_ZoomAera);
    emit SigUpdate(ZoomUpdateFlags());
}

void CSePa_Image::SetZoom(const QPointF &center, float size) { SetZoomParam(center, SizeToZoomFactor(size)); }

void CSePa_Image::CalcParam()
{
    // The results are cleared first, so that each early return below leaves an empty rectangle,
    // which the mapping and drawing methods take as nothing to show.
    m_ImageRect = QRect();
    m_dViewToFitX = m_dViewToFitY = 1.0;
    m_fProjectionScale = m_fProjectionScaleFit = 1.0f;
    m_ZoomAera = Helper::CRectF(0, 0, 0, 0);

    const QRect c = iContentsRect();
    if (c.isEmpty() || !(m_fZoomFactor > 0.0f) || m_Image.isNull()) return;
    QSize f = Helper::MathAdjustAspect(c.size(), m_Image.size());
    // A very long panorama fits with a side that rounds to 0: show it one
    // pixel thick rather than not at all.
    f = Helper::MathMax(f, QSize(1, 1));
    m_dViewToFitX = float(c.width()) / float(f.width());
    m_dViewToFitY = float(c.height()) / float(f.height());
    const QSize z(Helper::MathRound(m_fZoomFactor * float(f.width())), Helper::MathRound(m_fZoomFactor * float(f.height())));

    // Per axis: the centre range that keeps the view inside the zoomed
    // image (the middle only when the image is smaller than the view) and
    // the offset of the image's near edge for the clamped centre.
    struct SAxis
    {
        int low = 0;
        int high = 0;
        float lo = 0.5f;
        float hi = 0.5f;
    };
    auto axis = [](int view, int zoomed) {
        SAxis a;
        // For a view of 1000 and a zoomed side of 3000, d is -2000, low -2500 and high 500; the
        // centre may then run from 500 / 3000 = 1/6 to 2500 / 3000 = 5/6. For a zoomed side of
        // 600, d is 400, low -100 and high 500, and the centre stays at 0.5.
        const int d = view - zoomed;
        a.low = d + Helper::MathRound(-float(view) / 2.0f);
        a.high = Helper::MathRound(float(view) / 2.0f);
        if (d < 0) {
            a.lo = Helper::MathPos(a.low, a.high, d);
            a.hi = Helper::MathPos(a.low, a.high, 0);
        }
        return a;
    };
    const SAxis ax = axis(c.width(), z.width());
    const SAxis ay = axis(c.height(), z.height());
    m_ZoomCenter = Helper::MathClamp(m_ZoomCenter, QPointF(ax.lo, ay.lo), QPointF(ax.hi, ay.hi));
    // The offset falls as the centre grows, hence 1 - centre. In the 3000 case the centre 1/6
    // gives offset 0 (near edges meet), 0.5 gives -1000 and 5/6 gives -2000 (far edges meet). In
    // the 600 case 0.5 gives 200, which centres the picture.
    m_ImageOffset = QPoint(Helper::MathLerp(ax.low, ax.high, float(1.0 - m_ZoomCenter.x())),
                           Helper::MathLerp(ay.low, ay.high, float(1.0 - m_ZoomCenter.y())));

    const QRect r(c.topLeft() + m_ImageOffset, z);
    if (r.isEmpty()) return;

    // A negative margin is the part cut off at the near edge: margin -1000 with view 1000 and
    // zoomed side 3000 hides 1/3 and shows 1000 / 3000 = 1/3. Otherwise the picture is centred
    // with the same margin on both sides: margin 200 in a view of 1000 leaves 600, the full side
    // of a 600 pixel picture.
    auto visible = [](int margin, int view, int zoomed, double &hidden, double &extent) {
        if (margin < 0) {
            hidden = double(-margin) / double(zoomed);
            extent = view;
        } else {
            hidden = 0.0;
            extent = view - 2 * margin;
        }
    };
    double hx = 0, hy = 0, vx = 0, vy = 0;
    visible(r.left() - c.left(), c.width(), z.width(), hx, vx);
    visible(r.top() - c.top(), c.height(), z.height(), hy, vy);
    m_ZoomAera = Helper::CRectF(hx, hy, vx / z.width(), vy / z.height());

    m_ImageRect = r;
    m_fProjectionScale = CalcProjectionScale(z);
    m_fProjectionScaleFit = CalcProjectionScale(f);
}

// ---- Coordinate mapping -----------------------------------------------------------

QRect CSePa_Image::iPaintingRect() const
{
    const QRect c = iContentsRect();
    if (c.isEmpty() || m_ImageRect.isEmpty()) return QRect(0, 0, -1, -1);
    // Narrower than the contents when the picture does not fill them, so presses in the bare
    // margins do not reach the painter.
    return c.intersected(m_ImageRect);
}

// The mouse is kept inside the contents and measured from the image's near
// edge in display pixels: the relative position of the display pixel under
// it. (Spreading the contents' first to last pixel over C - 1 pixels instead
// would put the far edge one display pixel short and the brush off the
// pixel under the mouse.)
QPointF CSePa_Image::GetImagePosRel(const Helper::CPoint &pos) const
{
    const QRect c = iContentsRect();
    if (pos.x() < 0 || pos.y() < 0 || m_ImageRect.isEmpty() || c.isEmpty()) return QPointF(-1, -1);
    const int dx = Helper::MathClamp(pos.x(), c.left(), c.right()) - m_ImageRect.left();
    const int dy = Helper::MathClamp(pos.y(), c.top(), c.bottom()) - m_ImageRect.top();
    // Not limited to 0..1: with the picture starting at 200 and 600 wide, a mouse at 100 gives
    // -100 / 600, which IsOnImage() rejects, and a mouse at 799 gives 599 / 600, which is still on
    // it.
    return QPointF(double(dx) / double(m_ImageRect.width()), double(dy) / double(m_ImageRect.height()));
}

Helper::CPoint CSePa_Image::GetImagePos(const Helper::CPoint &pos) const
{
    if (pos.x() < 0 || pos.y() < 0 || m_Image.isNull()) return Helper::CPoint(-1, -1);
    const QRect c = iContentsRect();
    if (m_ImageRect.isEmpty() || c.isEmpty()) return Helper::CPoint(0, 0);
    const int dx = Helper::MathClamp(pos.x(), c.left(), c.right()) - m_ImageRect.left();
    const int dy = Helper::MathClamp(pos.y(), c.top(), c.bottom()) - m_ImageRect.top();
    // A mouse beside the picture yields the nearest border pixel and not (-1, -1), so a caller
    // that needs a real hit has to test iPaintingRect() itself, as the release handler does.
    return Helper::CPoint(displayToImage(dx, m_ImageRect.width(), m_Image.width()),
                          displayToImage(dy, m_ImageRect.height(), m_Image.height()));
}

// The upper bound is excluded because 1 is already the position one past the last pixel.
bool CSePa_Image::IsOnImage(const QPointF &rel) { return rel.x() >= 0 && rel.x() < 1 && rel.y() >= 0 && rel.y() < 1; }

void CSePa_Image::SetMousePos(const Helper::CPoint &pos)
{
    m_MousePos = iPaintingRect().contains(pos) ? pos : Helper::CPoint(-1, -1);
}

void CSePa_Image::SetBrushPosition(const Helper::CPoint &pos)
{
    // Forgetting the last press here is what makes a press after a move or a wheel turn count as
    // new, even on the same spot; only a press with neither in between counts as repeated.
    m_BrushPos = m_LastPressPos = Helper::CPoint(-1, -1);
    const QRect r = iPaintingRect();
    if (r.isEmpty()) return;
    // Inside a stroke the brush follows the mouse along the image's edge.
    if (m_pSelectivePainter->Painter().GetBlock() == CSePa_Painter::eBLOCK_DRAW || r.contains(pos))
        m_BrushPos = Helper::MathClamp(QPoint(pos), r.topLeft(), r.bottomRight());
}

// ---- Mouse --------------------------------------------------------------------------

void CSePa_Image::StartPan(const QPoint &pos)
{
    m_PanStartPos = pos;
    m_PanLastRel = iMousePosToRel(pos);
    m_bPanning = true;
}

void CSePa_Image::mousePressEvent(QMouseEvent *event)
{
    // While a pan runs, a further button must not open a painter block or restart the pan.
    if (m_bPanning) {
        GUI::iCBaseLabel::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    quint32 flags = eUPDATE_REFRESH;
    if (iPaintingRect().contains(pos)) {
        const bool onControls = IsHittingOnMaskControls(pos);
        if (onControls) MousePressOnMaskControls(pos);
        CSePa_Painter &painter = m_pSelectivePainter->Painter();
        if (GUI::IsActionButton(event->button()) && !onControls) {
            // A double click repeats the press without a move: it must not
            // open a second pick or fill on the same spot.
            const bool repeated = pos == QPoint(m_LastPressPos);
            if (painter.IsDrawMode()) {
                // The refresh flag sent at the end does not make Update() commit, so the brush is
                // committed here; without this a click with no move would not apply it. The block
                // is opened first so that this commit belongs to the stroke.
                painter.BeginDrawBlock();
                painter.CommitBrush();
            } else if (painter.IsPickMode()) {
                // Picking, mask picking and filling only open their block on the press; the work
                // is done on release. A repeated press opens none, so the release after it finds
                // nothing to do.
                if (!repeated) painter.BeginPickBlock();
            } else if (painter.IsPickMaskMode()) {
                if (!repeated) painter.BeginPickMaskBlock();
            } else if (painter.IsFillMode()) {
                if (!repeated) painter.BeginFillBlock();
            } else {
                StartPan(pos);
            }
        } else if (GUI::IsContextButton(event->button()) && !onControls) {
            // Holds while the button is down. Set before the signal, because the rebuild asked for
            // by eUPDATE_RESULT reads it to choose between the source image and the painter's
            // result.
            m_bShowSource = true;
            StartPan(pos);
            flags = eUPDATE_RESULT;
        }
    }
    // Recorded after the comparison above; set earlier, it would make every press look repeated.
    m_LastPressPos = pos;
    emit SigUpdate(flags);
}

void CSePa_Image::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    SetMousePos(pos);
    // Has to precede the signals below, since Update() generates the brush and the pick preview
    // from this position.
    SetBrushPosition(pos);
    const CSePa_Painter &painter = m_pSelectivePainter->Painter();
    if (!m_bPanning) {
        if (OnMaskControlsAvailable()) MouseMoveOnMaskControls(pos);
        if (painter.IsDrawMode())
            emit SigUpdate(eUPDATE_BRUSH | eUPDATE_PARTIAL);
        else if (painter.IsPickMode())
            emit SigUpdate(eUPDATE_PICK_PREVIEW);
        else if (painter.IsPickMaskMode() || painter.IsFillMode() || OnMaskControlsAvailable())
            emit SigUpdate(eUPDATE_REFRESH);
        return;
    }
    if (!(m_fZoomFactor > 0.0f)) return;
    // The distance is squared: a shift of 2 by 2 pixels gives 8 and keeps the brush on screen,
    // while 3 pixels along one axis give 9 and hide it until the pan ends.
    if (painter.IsDrawMode() && Helper::MathDistSQ(pos, m_PanStartPos) > 8) m_bPanMoved = true;
    const QPointF u = iMousePosToRel(pos);
    // Each move is measured from the one before and applied to the already limited centre. Pushing
    // against an edge therefore builds up no excess, and the picture follows at once when the
    // mouse turns back.
    const QPointF last = m_PanLastRel;
    m_PanLastRel = u;
    // The centre moves against the mouse, so the image follows it.
    QPointF center = m_ZoomCenter;
    // Turns a movement relative to the contents into one relative to the picture. With contents
    // 1000 wide, a fit of 500 (ratio 2) and factor 4, the picture is 2000 wide; moving by 0.1, or
    // 100 pixels, shifts the centre by 0.1 * 2 / 4 = 0.05, again 100 pixels.
    center.rx() -= (u.x() - last.x()) * m_dViewToFitX / m_fZoomFactor;
    center.ry() -= (u.y() - last.y()) * m_dViewToFitY / m_fZoomFactor;
    SetZoomParam(center, m_fZoomFactor);
}

void CSePa_Image::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    quint32 flags = eUPDATE_REFRESH;
    if (m_bPanning) {
        m_bPanning = m_bPanMoved = false;
        // Lets Update() generate the brush anew where the pan ended.
        flags = eUPDATE_BRUSH;
    } else if (OnMaskControlsControlled()) {
        MouseReleaseOnMaskControls(pos);
        if (OnMaskControlsModified()) {
            // The result is computed before eUPDATE_RESULT goes out, because UpdateImage()
            // converts the painter's result as it stands.
            m_pSelectivePainter->Painter().CalcResult(SSePa_Brush());
            flags = eUPDATE_RESULT;
        }
    } else {
        CSePa_Painter &painter = m_pSelectivePainter->Painter();
        // The mode alone is not enough: a press in the margin, on the mask controls or repeated on
        // the same spot opened no block, and then the release must not act.
        const CSePa_Painter::EBlock block = painter.GetBlock();
        const bool inside = iPaintingRect().contains(pos);
        bool changed = false;
        if (painter.IsDrawMode() && block == CSePa_Painter::eBLOCK_DRAW) {
            changed = painter.EndDrawBlock();
        } else if (painter.IsPickMode() && block == CSePa_Painter::eBLOCK_PICK) {
            // A release outside the picture skips the pick but still ends the block; left open,
            // the block would outlast the mouse button. Mask picking and filling follow the same
            // pattern.
            if (inside) painter.Pick(GetImagePos(pos), false);
            changed = painter.EndPickBlock();
        } else if (painter.IsPickMaskMode() && block == CSePa_Painter::eBLOCK_PICK_MASK) {
            if (inside) painter.PickMask(GetImagePos(pos));
            changed = painter.EndPickMaskBlock();
        } else if (painter.IsFillMode() && block == CSePa_Painter::eBLOCK_FILL) {
            if (inside) painter.Fill(GetImagePos(pos));
            changed = painter.EndFillBlock();
        }
        if (changed) flags = eUPDATE_RESULT;
    }
    if (m_bShowSource) {
        // Cleared before the signal, so that the rebuild returns to the painter's result. The flag
        // is added with |= to keep the brush update set by the end of the pan.
        m_bShowSource = false;
        flags |= eUPDATE_RESULT;
    }
    emit SigUpdate(flags);
}

void CSePa_Image::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (!IsHittingOnMaskControls(pos)) {
        const CSePa_Painter &painter = m_pSelectivePainter->Painter();
        const Qt::MouseButton b = event->button();
        // Painting modes keep the action button's double click for painting.
        const bool counted = (painter.IsDrawMode() || painter.IsPickMode() || painter.IsPickMaskMode())
                                 ? GUI::IsContextButton(b)
                                 : (GUI::IsActionButton(b) || GUI::IsContextButton(b));
        if (counted) OnDoubleClick(GetImagePosRel(pos));
    }
    // The base hands the second press to the press handler.
    GUI::iCBaseLabel::mouseDoubleClickEvent(event);
}

void CSePa_Image::wheelEvent(QWheelEvent *event)
{
    // The zoom's own update generates the brush, so the position must be current by then. The zoom
    // itself keeps its centre and does not aim at the mouse.
    SetBrushPosition(event->position().toPoint());
    OnWheel(event->angleDelta().y());
}

void CSePa_Image::enterEvent(QEnterEvent *event)
{
    emit SigImageEntered();
    GUI::iCBaseLabel::enterEvent(event);
}

void CSePa_Image::leaveEvent(QEvent *event)
{
    m_MousePos = Helper::CPoint(-1, -1);
    CSePa_Painter &painter = m_pSelectivePainter->Painter();
    // The overlay previews a pick under the mouse and would stay on screen once the mouse is gone.
    if (painter.IsPickMode()) m_pSelectivePainter->MaskContainer().ClearOverlayMask();
    quint32 flags = eUPDATE_REFRESH;
    // During a stroke the brush keeps its place, so that painting can go on along the edge while
    // the button is held outside.
    if (painter.GetBlock() != CSePa_Painter::eBLOCK_DRAW) {
        m_BrushPos = Helper::CPoint(-1, -1);
        flags = eUPDATE_BRUSH;
    }
    emit SigUpdate(flags);
    // An override cursor applies to the whole application and would otherwise follow the mouse
    // onto other widgets. It is removed after the signal, because an update can set it again
    // through UpdateCursor().
    RestoreCursor();
    GUI::iCBaseLabel::leaveEvent(event);
}

void CSePa_Image::hideEvent(QHideEvent *event)
{
    RestoreCursor();
    GUI::iCBaseLabel::hideEvent(event);
}

// ---- Zoom slots ---------------------------------------------------------------------

void CSePa_Image::OnWheel(int delta)
{
    if (!isVisible()) return;
    SetZoomParam(m_ZoomCenter, m_fZoomFactor * (delta >= 0 ? fZOOM_DELTA : fZOOM_DELTA_INV));
}

void CSePa_Image::OnZoomIn() { OnWheel(1); }
void CSePa_Image::OnZoomOut() { OnWheel(-1); }

void CSePa_Image::OnZoom1To1()
{
    if (!isVisible()) return;
    SetZoom(IsOnImage(m_ZoomCenter) ? m_ZoomCenter : QPointF(0.5, 0.5), fZOOM_SIZE_1TO1);
}

void CSePa_Image::OnZoomMin() { SetZoomParam(m_ZoomCenter, fZOOM_FACTOR_MIN); }

void CSePa_Image::OnSetZoomCenter(const QPointF &center)
{
    if (!isVisible()) return;
    SetZoomParam(center, m_fZoomFactor);
}

void CSePa_Image::OnDoubleClick(const QPointF &rel)
{
    if (!isVisible()) return;
    // Works as a toggle: from a zoomed view back to the smallest factor, and from there to 1:1 at
    // the clicked point. A click beside the picture in the smallest view changes nothing.
    if (!Helper::MathIsEqualFlt(m_fZoomFactor, fZOOM_FACTOR_MIN))
        SetZoomParam(m_ZoomCenter, fZOOM_FACTOR_MIN);
    else if (IsOnImage(rel))
        SetZoom(rel, fZOOM_SIZE_1TO1);
}

// ---- Update and display -------------------------------------------------------------

void CSePa_Image::Update(unsigned int flags)
{
    CSePa_Painter &painter = m_pSelectivePainter->Painter();
    if (painter.IsDrawMode() && (flags & eUPDATE_BRUSH)) {
        // Brush work comes before the rebuild below, so that a result rebuilt in the same call
        // already holds the commit. With no brush position, GetImagePos() passes (-1, -1) on to
        // the painter.
        painter.GenerateBrush(m_BrushPos, GetImagePos(m_BrushPos));
        painter.CommitBrush();
    }
    // The true marks a preview; the release handler makes the real pick with false.
    if (painter.IsPickMode() && (flags & eUPDATE_PICK_PREVIEW)) painter.Pick(GetImagePos(m_BrushPos), true);
    if (flags & eUPDATE_RESULT) UpdateImage();
    UpdateCursor();
    // Called on every update and after the brush was generated, so that the two squares keep step
    // with where the brush was and where it is now.
    UpdatePartialRepaint();
    if ((flags & eUPDATE_PARTIAL) && !(flags & eUPDATE_RESULT)) {
        const QRegion region = GetPartialRepaintRegion();
        // An invalid brush has just emptied both squares; the full repaint below then takes the
        // old brush off the screen.
        if (!region.isEmpty()) {
            repaint(region);
            return;
        }
    }
    repaint();
}

void CSePa_Image::UpdateImage()
{
    const Helper::SImageMetric src =
        m_bShowSource ? m_pSelectivePainter->GetSourceImage() : m_pSelectivePainter->Painter().GetDestImage();
    // With no valid picture to convert, the one shown last stays as it is.
    if (!src.IsValid()) return;
    // The image wraps the buffer: let go of it before the buffer may move.
    m_Image = QImage();
    try {
        m_DisplayBuffer.tCreate(src.size, Helper::eCP_ON_CREATE);
    } catch (const std::exception &e) {
        std::printf("CSePa_Image::UpdateImage() -> %s\n", e.what());
        // The image is null at this point, so this clears the rectangles, and drawing and mapping
        // find nothing until a later rebuild succeeds.
        CalcParam();
        return;
    }
    const int w = src.size.width();
    const int h = src.size.height();
    std::uint32_t *dst = m_DisplayBuffer.GetData();
    {
        // The conversion runs by bands on the core's task pool: the core is
        // taken for it, so a full-size run in the background ends at its
        // next look first instead of sharing the pool.
        MP_CoreLock core;
        MP_UI_ConvertRGB48toARGB8888(w, h, src.buffer, dst);
    }
    // Wraps the converted pixels without copying them, at 4 bytes a pixel and with no padding
    // between rows. The new picture may differ in size from the last one, so the geometry is
    // computed again afterwards.
    m_Image = QImage(reinterpret_cast<uchar *>(dst), w, h, qsizetype(w) * 4, QImage::Format_RGB32);
    CalcParam();
}

void CSePa_Image::paintEvent(QPaintEvent *)
{
    if (iContentsRect().isEmpty()) return;
    QPainter painter(this);
    DrawImage(painter);
    if (m_pSelectivePainter->Painter().IsDrawMode() && !m_bPanMoved) DrawBrush(painter);
    DrawOnMaskControls(painter);
}

void CSePa_Image::DrawImage(QPainter &painter)
{
    const QRect c = iContentsRect();
    if (m_ImageRect.isEmpty() || c.isEmpty() || m_Image.isNull()) return;
    painter.setClipRect(c, Qt::ReplaceClip);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setOpacity(1.0);
    painter.drawImage(m_ImageRect, m_Image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const CSePa_MaskContainer &masks = m_pSelectivePainter->MaskContainer();
    const QImage &mask = masks.GetSelectedMaskImage();
    // A mask of another size would be stretched over the picture and mark the wrong places, so it
    // is left out until the sizes agree.
    if (!mask.isNull() && mask.size() == m_Image.size()) {
        painter.setOpacity(m_pSelectivePainter->GetMaskOpacity());
        painter.drawImage(m_ImageRect, mask);
    }
    if (m_pSelectivePainter->Painter().IsPickMode()) {
        const QImage &overlay = masks.GetOverlayMaskImage();
        if (!overlay.isNull() && overlay.size() == m_Image.size()) {
            painter.setOpacity(1.0);
            painter.drawImage(m_ImageRect, overlay);
        }
    }
    painter.setOpacity(1.0);
}

void CSePa_Image::DrawBrush(QPainter &painter)
{
    const QRect paintRect = iPaintingRect();
    if (m_ImageRect.isEmpty() || paintRect.isEmpty() || m_Image.isNull()) return;
    const SSePa_Brush &brush = m_pSelectivePainter->Painter().GetBrush();
    if (!brush.IsValid()) return;
    const float s = m_fProjectionScale;
    // Keeps a brush near the edge from spilling into the margins around the picture.
    painter.setClipRect(paintRect, Qt::ReplaceClip);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QColor(210, 210, 210));
    painter.setBrush(QColor(0x2E2E2E));
    painter.setOpacity(0.25);
    // The brush size is a diameter in image pixels: size 80 at scale 0.5 gives a radius of 20 and
    // a circle 40 display pixels wide.
    const int r = Helper::MathRound(float(brush.iSize) * 0.5f * s);
    painter.drawEllipse(QRect(brush.ptView - QPoint(r, r), QSize(2 * r, 2 * r)));
    painter.setOpacity(1.0);
    // The brush image is laid out with a fixed side in image pixels, whatever the brush size, and
    // takes the same scale as the circle so that both stay aligned.
    const int side = Helper::MathRound(float(CSePa_Painter::kBrushImageSide) * s);
    const int half = Helper::MathRound(float(CSePa_Painter::kBrushImageSide) * s * 0.5f);
    painter.drawImage(QRect(brush.ptView - QPoint(half, half), QSize(side, side)), brush.imgBrush);
    // The on-mask controls are drawn next with this painter and must not be cut at the picture's
    // edge.
    painter.setClipping(false);
}

// ---- Partial repaint ----------------------------------------------------------------

void CSePa_Image::ClearPartialRepaint() { m_PartialRepaint = {QRect(), QRect()}; }

void CSePa_Image::UpdatePartialRepaint()
{
    const CSePa_Painter &painter = m_pSelectivePainter->Painter();
    const SSePa_Brush &brush = painter.GetBrush();
    if (!painter.IsDrawMode() || !brush.IsValid()) {
        ClearPartialRepaint();
        return;
    }
    const float extent = float(brush.iSize + 40) * m_fProjectionScale;
    const int d = Helper::MathRound(extent);
    const int half = Helper::MathRound(extent * 0.5f);
    // The last square is kept beside the new one: the old place has to be repainted to erase the
    // brush there. Size 60 at scale 0.5 gives (60 + 40) * 0.5 = 50 pixels a side.
    m_PartialRepaint[0] = m_PartialRepaint[1];
    m_PartialRepaint[1] = QRect(brush.ptView - QPoint(half, half), QSize(d, d));
}

QRegion CSePa_Image::GetPartialRepaintRegion() const
{
    QRegion region;
    for (const QRect &r : m_PartialRepaint)
        if (!r.isEmpty()) region += r.adjusted(-2, -2, 2, 2);
    return region;
}

// ---- Cursor -------------------------------------------------------------------------

void CSePa_Image::UpdateCursor()
{
    const CSePa_Painter &painter = m_pSelectivePainter->Painter();
    const bool tool = painter.IsPickMode() || painter.IsPickMaskMode() || painter.IsFillMode();
    // Asks for the real mouse position, since an update can come from another panel while the
    // mouse is not over this view.
    if (tool && iPaintingRect().contains(mapFromGlobal(QCursor::pos()))) {
        // The main window loads the cursors at start; a view shown without
        // it (a test window) loads them here.
        if (!HDRCursor::IsInitialised()) HDRCursor::Init();
        SetCursor(painter.IsFillMode() ? HDRCursor::Fill : HDRCursor::Pipette);
    } else {
        RestoreCursor();
    }
}

void CSePa_Image::SetCursor(const QCursor &cursor)
{
    HDRCursor::SetOverride(cursor);
}

void CSePa_Image::RestoreCursor()
{
    // Does nothing when no override is set, so leaving, hiding and updating can each call it
    // without keeping count.
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}
