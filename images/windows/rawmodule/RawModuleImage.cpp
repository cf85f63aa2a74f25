/*
 * Shows the picture zoomed, dragged and brightened, and turns mouse actions on it into colour and
 * rotation picks. CalcParam derives m_rcImage from the zoom factor and centre; painting and mouse
 * positions both read that rectangle, so it has to be current. Painting uses two cached images, an
 * overlay with the scaled picture and a canvas that adds background, border and grid, and rebuilds
 * them when their keys change. The mouse handlers follow m_eMode. Picks report through signals,
 * and a running pick ends when its slot is called with false, or in Init.
 */
#include "images/windows/rawmodule/RawModuleImage.h"

#include "gui/base/Helper.h"
#include "gui/widgets/GuiHelpers.h"
#include "gui/widgets/HDRCursor.h"
#include "gui/widgets/ShortcutHelper.h"
#include "images/rawmodule/RawModuleGroupData.h"
#include "images/windows/rawmodule/RawModule.h"
#include "images/windows/rawmodule/RawModuleControl.h"
#include "images/windows/rawmodule/RawModuleControls.h"
#include "images/windows/rawmodule/RawModuleOptions.h"
#include "images/windows/rawmodule/RawModuleTopControls.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <iostream>

Helper::CGrowingBuffer<unsigned short> CRawModuleImage::g_usImageBuffer;

// Names local to this file (its unity batch shares one translation unit).
namespace rmimage {

// (v - lo) / (hi - lo) clamped to 0..1; 0 for an empty or reversed range.
float RelPos(double lo, double hi, double v)
{
    // Written as a negation so that a NaN bound also ends here instead of reaching the division.
    if (!(hi > lo))
        return 0.0f;
    return float(std::clamp((v - lo) / (hi - lo), 0.0, 1.0));
}

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

bool IsNonEmpty(const QRectF &view, const QSizeF &picture)
{
    return view.width() > 0.0 && view.height() > 0.0 && picture.width() > 0.0 && picture.height() > 0.0;
}

} // namespace rmimage


// ---- Pure maths ----------------------------------------------------------------------------

float CRawModuleImage::sZoomFactorMax(const QSizeF &view, const QSizeF &picture)
{
    if (!rmimage::IsNonEmpty(QRectF(QPointF(0, 0), view), picture))
        return 0.0f;
    // The factor scales the fitted picture, so the axis with the larger ratio decides: 6000 x 4000
    // in a 1000 x 1000 view gives 6 and 4, and 6 counts. The third entry keeps the maximum from
    // falling below the minimum factor.
    return std::max({float(fZOOM_SIZE_MAX * picture.width() / view.width()),
                     float(fZOOM_SIZE_MAX * picture.height() / view.height()), fZOOM_FACTOR_MIN});
}

bool CRawModuleImage::sIsZoomEnabled(const QSizeF &view, const QSizeF &picture)
{
    if (!rmimage::IsNonEmpty(QRectF(QPointF(0, 0), view), picture))
        return false;
    // The scale at which the whole picture fits, 1/6 for 6000 x 4000 in 1000 x 1000. A picture
    // that already fits at a scale of fZOOM_ENABLE_SCALE or more offers no zoom.
    const double scale = std::min(view.width() / picture.width(), view.height() / picture.height());
    return scale < fZOOM_ENABLE_SCALE;
}

float CRawModuleImage::sZoomStrengthRel(float factor, float factorMax)
{
    // Measured in powers of fZOOM_DELTA, the wheel's own step, so that equal distances on the
    // strength scale stand for equal numbers of wheel steps.
    return rmimage::RelPos(0.0, Helper::MathLogB(fZOOM_DELTA, factorMax), Helper::MathLogB(fZOOM_DELTA, factor));
}

float CRawModuleImage::sZoomFactorFromStrength(float rel, float factorMax)
{
    const float exponent = Helper::MathLerp(0.0f, Helper::MathLogB(fZOOM_DELTA, factorMax), rel);
    // Inverse of sZoomStrengthRel. With a maximum of 16, a strength of 0 gives factor 1, 0.5 gives
    // 4 and 1 gives 16.
    return std::pow(fZOOM_DELTA, exponent);
}

// `centre` goes in and out: it is the point of the picture, relative to its size, that lies in the
// middle of the view, and it comes back clamped. `fitRatio` is output only. For empty sizes or a
// factor that is not positive both stay untouched and the rectangle is empty.
QRectF CRawModuleImage::sImageRect(const QRectF &view, const QSizeF &picture, float factor, QPointF &centre,
                                   QPointF &fitRatio)
{
    if (!rmimage::IsNonEmpty(view, picture) || !(factor > 0.0f))
        return QRectF(0, 0, 0, 0);
    const QSizeF fit = Helper::MathAdjustAspect(view.size(), picture);
    // View size over fitted size, 1 x 2 for a fit of 1000 x 500 in a 1000 x 1000 view. Dragging
    // needs it to turn a distance in the view into one in the picture.
    fitRatio = QPointF(view.width() / fit.width(), view.height() / fit.height());
    const double w = factor * fit.width();
    const double h = factor * fit.height();
    // On each axis: centred when the picture is not larger than the view,
    // else the centre is held where the picture still covers the view.
    auto axis = [](double viewSize, double size, double c) {
        const double d = viewSize - size;
        const double a = d - 0.5 * viewSize;
        const double b = 0.5 * viewSize;
        if (d >= 0.0)
            return 0.5;
        // The limits are half a view away from each picture edge. For a view of 100 and a size of
        // 300, d is -200, a is -250 and b is 50, so the centre stays between 50/300 and 250/300.
        // As b - a equals the size, the range is not empty here.
        const double lo = rmimage::RelPos(a, b, d);
        const double hi = rmimage::RelPos(a, b, 0.0);
        return std::clamp(c, lo, hi);
    };
    centre.setX(axis(view.width(), w, centre.x()));
    centre.setY(axis(view.height(), h, centre.y()));
    // Puts the centre point on the middle of the view. At the lower limit of the example, 50 - 300
    // * 1/6 is 0, so the picture's left edge meets the view's.
    return QRectF(view.x() + view.width() / 2.0 - w * centre.x(), view.y() + view.height() / 2.0 - h * centre.y(),
                  w, h);
}

// Signed distance from the angle to the nearest multiple of 90 degrees, in sixtieths of a degree:
// 10 gives -600, 80 gives 600, 100 gives -600. The result repeats every 90 degrees, so a line
// drawn from either end, at 10 or at 190, measures the same. Halfway, at 45, the value jumps to
// 2700.
float CRawModuleImage::sRotateDeviation(float a)
{
    if (a < 90.0f)
        return a < 45.0f ? -60.0f * a : 60.0f * (90.0f - a);
    if (a < 180.0f)
        return a >= 135.0f ? 60.0f * (180.0f - a) : 60.0f * (90.0f - a);
    if (a < 270.0f)
        return a >= 225.0f ? 60.0f * (270.0f - a) : 60.0f * (180.0f - a);
    if (a < 360.0f)
        return a >= 315.0f ? 60.0f * (360.0f - a) : 60.0f * (270.0f - a);
    return 0.0f;
}

int CRawModuleImage::sCalcRotate(float angle, int start, int *sector)
{
    if (sector) {
        // `start` is in sixtieths of a degree, the angle in degrees. The sector is chosen with the
        // present rotation added: a start of 120 and an angle of 44 make 46, which is sector 1,
        // although 44 alone would be sector 0. Sums below 45 and from 315 up share sector 0.
        const float c = float(start / 60) + angle;
        *sector = c < 45.0f ? 0 : c < 135.0f ? 1 : c < 225.0f ? 2 : c < 315.0f ? 3 : 0;
    }
    // The new rotation is absolute, not a change. From a start of 120, an angle of 10 gives 120 +
    // 600 = 720 and an angle of 80 gives 120 - 600 = -480.
    return start - Helper::MathRound(sRotateDeviation(angle));
}

float CRawModuleImage::sBrightnessFromRel(float rel)
{
    const float s = Helper::MathLerp(fBRIGHTNESS_STRENGTH_MIN, fBRIGHTNESS_STRENGTH_MAX, rel);
    // Two exponents bend the scale differently above and below 1. Both branches give 1 at a
    // strength of 1, so the curve has no jump where they meet.
    return s >= 1.0f ? std::pow(s, fUPPER_BRIGHTNESS_EXPONENT) : std::pow(s, fLOWER_BRIGHTNESS_EXPONENT);
}

float CRawModuleImage::sBrightnessRel(float brightness)
{
    // Inverse of sBrightnessFromRel, with the reciprocal exponents. The lower bound of 0 keeps a
    // negative brightness from turning into NaN in the power.
    const float s = brightness >= 1.0f ? std::pow(brightness, 1.0f / fUPPER_BRIGHTNESS_EXPONENT)
                                       : std::pow(std::max(brightness, 0.0f), 1.0f / fLOWER_BRIGHTNESS_EXPONENT);
    return rmimage::RelPos(fBRIGHTNESS_STRENGTH_MIN, fBRIGHTNESS_STRENGTH_MAX, s);
}

void CRawModuleImage::sBrightnessTable(float brightness, std::array<unsigned int, 256> &table)
{
    // A gamma curve, which leaves 0 and 255 in place and bends the values between. With brightness
    // 2 the exponent is 0.5, and entry 64 becomes 127 (127.75, cut off). A brightness of 0 or less
    // uses exponent 1 to avoid the division.
    const float exponent = brightness > 0.0f ? 1.0f / brightness : 1.0f;
    for (int i = 0; i < 256; ++i) {
        const float v = 255.0f * std::pow(float(i) / 255.0f, exponent);
        table[std::size_t(i)] = unsigned(std::clamp(int(v), 0, 255));
    }
}

int CRawModuleImage::sGridSpacing(const QSize &contents, float sizeRel)
{
    // Squaring t gives the small spacings more of the slider's travel. For a shorter side of 600
    // the bounds are 10 and 120; a relative size of 0 gives t * t = 0.0225, so about 12, and 1
    // gives 120. Both bounds are at least 3, which DrawGrid relies on for a positive step.
    const float t = Helper::MathLerp(0.15f, 1.0f, sizeRel);
    const int m = std::min(contents.width(), contents.height());
    const int small = std::max(m / 60, 3);
    const int large = std::max(m / 5, 3);
    return Helper::MathLerp(small, large, t * t);
}

// ---- Life ----------------------------------------------------------------------------------

CRawModuleImage::CRawModuleImage(QWidget *parent) : CRawModuleLabel(parent, false)
{
    // Without tracking, Qt sends move events only while a button is held, and the hover state
    // behind the cursor and the colour display would not follow the mouse.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    setMinimumSize(200, 200);
    SetBorderSize(fBORDER_SIZE);
    Init();
}

CRawModuleImage::~CRawModuleImage() = default;

void CRawModuleImage::Init()
{
    Exit();
    CRawModuleLabel::Init();
    // Has to come before the mode is reset, since the mode is what tells that a pick may still
    // hold the window blocked.
    if (m_eMode == eM_PICK_COLOR || m_eMode == eM_PICK_ROTATE)
        UnblockWindowAfterPick();
    m_eMode = eM_NONE;
    m_bMouseOnImage = false;
    m_bResetZoom = false;
    m_bGridDrawn = false;
    m_fZoomFactor = 1.0f;
    m_fBrightness = 1.0f;
    m_ptZoomCenterRel = QPointF(0.5, 0.5);
    m_ptFitRatio = QPointF(1.0, 1.0);
    m_ptDragLastRel = QPointF(0.0, 0.0);
    m_rcImage = QRectF();
    InitRotate();
    // Pairs the cleared table with a brightness of 0, so that SetupBrightnessTable8 computes a new
    // one for the first brightness that differs.
    m_fBrightnessTable = 0.0f;
    m_uiBrightnessTable.fill(0);
}

void CRawModuleImage::Exit()
{
    // A null canvas needs no flag of its own: paintEvent finds it, creates a new one and clears
    // m_bCanvasValid then.
    m_imgCanvas = QImage();
    m_imgOverlay = QImage();
    m_bOverlayValid = false;
    setPixmap(QPixmap());
}

void CRawModuleImage::CreateShortcuts(CShortcutHelper *helper)
{
    if (!helper)
        return;
    if (QShortcut *in = helper->CreateShortcut(this, "zoomIn", CShortcutHelper::eModifierNone))
        connect(in, &QShortcut::activated, this, &CRawModuleImage::OnZoomIn);
    if (QShortcut *out = helper->CreateShortcut(this, "zoomOut", CShortcutHelper::eModifierNone))
        connect(out, &QShortcut::activated, this, &CRawModuleImage::OnZoomOut);
}

void CRawModuleImage::Update(bool calc, int index, const SRawModuleData &data)
{
    bool started = false;
    if (calc)
        SetNeedsCalc(true);
    if (NeedsCalc()) {
        StartCalc(unsigned(index), data);
        started = true;
    } else {
        // repaint() paints before it returns. The need is asked again afterwards, so that a
        // calculation requested while painting starts in this call.
        repaint();
        if (NeedsCalc()) {
            StartCalc(unsigned(index), data);
            started = true;
        }
    }
    if (!started)
        UpdateCursor();
    // Runs in either case, because the picture under a resting mouse can change without any mouse
    // event.
    MouseColor();
}

void CRawModuleImage::UpdateCursor()
{
    // The window sets the forbidden cursor when a pick blocks its input;
    // over the picture it becomes the pick's own.
    if (!QApplication::overrideCursor() || !HDRCursor::IsInitialised())
        return;
    if (m_eMode == eM_PICK_COLOR)
        QApplication::changeOverrideCursor(m_bMouseOnImage ? HDRCursor::Pipette : QCursor(Qt::ForbiddenCursor));
    else if (m_eMode == eM_PICK_ROTATE)
        QApplication::changeOverrideCursor(m_bMouseOnImage ? HDRCursor::Cross : QCursor(Qt::ForbiddenCursor));
}

void CRawModuleImage::SpecialUpdate(const SRawModuleImageParam &picture)
{
    if (g_pRawModule && g_pRawModule->TopControls())
        g_pRawModule->TopControls()->UpdateHistogramm(picture);
    // A one-time request: the flag is cleared after use, so later updates keep the zoom the user
    // has chosen.
    if (m_bResetZoom) {
        SetZoom(QPointF(0.5, 0.5), fDOUBLE_CLICK_ZOOM_SIZE);
        m_bResetZoom = false;
    }
}

// ---- Zoom ----------------------------------------------------------------------------------

bool CRawModuleImage::HasContent() const
{
    return rmimage::IsNonEmpty(SafeContentsRect(), PixmapRect().size());
}

float CRawModuleImage::GetZoomFactorMax() const
{
    return sZoomFactorMax(SafeContentsRect().size(), PixmapRect().size());
}

void CRawModuleImage::SetZoomFactor(float factor)
{
    if (!HasContent())
        return;
    // std::clamp requires its lower bound not to exceed the upper one; the inner maximum
    // guarantees that.
    m_fZoomFactor = std::clamp(factor, fZOOM_FACTOR_MIN, std::max(fZOOM_FACTOR_MIN, GetZoomFactorMax()));
}

void CRawModuleImage::SetZoom(const QPointF &ptRel, float size)
{
    if (!HasContent())
        return;
    const QSizeF view = SafeContentsRect().size();
    const QSizeF picture = PixmapRect().size();
    // `size` is the display scale wanted on the axis with the larger ratio. For 6000 x 4000 in a
    // 1000 x 800 view the ratios are 6 and 5, so size 1 asks for factor 6 and size 0.5 for 3, both
    // before clamping.
    SetZoomFactor(float(std::max(picture.width() / view.width() * size, picture.height() / view.height() * size)));
    // Stored as given; the next CalcParam pulls it back to where the picture covers the view.
    m_ptZoomCenterRel = ptRel;
}

void CRawModuleImage::Zoom(float step)
{
    if (HasContent())
        SetZoomFactor(step * m_fZoomFactor);
}

bool CRawModuleImage::IsZoomEnabled() const { return sIsZoomEnabled(SafeContentsRect().size(), PixmapRect().size()); }

float CRawModuleImage::GetZoomStrengthRel() const { return sZoomStrengthRel(m_fZoomFactor, GetZoomFactorMax()); }

void CRawModuleImage::SetZoomStrengthRel(float rel) { SetZoomFactor(sZoomFactorFromStrength(rel, GetZoomFactorMax())); }

void CRawModuleImage::OnWheel(int delta)
{
    // Zooming is locked during a drag or a pick, whose stored positions belong to the present
    // zoom.
    if (m_eMode != eM_NONE)
        return;
    // The amount of the delta does not matter, so 120 and 240 both make one step. The two steps
    // are reciprocal and cancel out unless a limit cut one of them.
    Zoom(delta >= 0 ? fZOOM_DELTA : 1.0f / fZOOM_DELTA);
    emit SigUpdate(4);
}

void CRawModuleImage::CalcParam()
{
    // Call after a change of zoom factor, centre, view or pixmap before positions are converted;
    // until then m_rcImage describes the earlier state. The centre and the fit ratio are updated
    // in place.
    m_rcImage = sImageRect(SafeContentsRect(), PixmapRect().size(), m_fZoomFactor, m_ptZoomCenterRel, m_ptFitRatio);
}

// ---- Positions -----------------------------------------------------------------------------

QPointF CRawModuleImage::GetImagePosRel(const QPoint &pos) const
{
    const QRectF sc = SafeContentsRect();
    const QRectF &r = m_rcImage;
    // Without a picture rectangle the result is -1, -1, which IsOnImage and PickColor both reject
    // as off the picture.
    if (!(sc.width() > 0.0 && sc.height() > 0.0 && r.width() > 0.0 && r.height() > 0.0))
        return QPointF(-1.0, -1.0);
    const QPointF rel = MousePosToRel(pos);
    const double border2 = 2.0 * fBORDER_SIZE;
    // The relative mouse position is stretched over the view plus a border on both sides, which
    // gives pixels, and the picture's origin is taken off. With the picture at x = -50 and 400
    // wide, a mouse at 150 gives (150 + 50) / 400 = 0.5.
    return QPointF(rmimage::Lerp(-r.x(), -r.x() + sc.width() + border2, rel.x()) / r.width(),
                   rmimage::Lerp(-r.y(), -r.y() + sc.height() + border2, rel.y()) / r.height());
}

bool CRawModuleImage::IsOnImage(const QPoint &pos) const
{
    // The picture's rectangle reaches beyond the view when zoomed in, so the widget's own area has
    // to be tested as well. The `true` excludes the outermost pixels.
    if (!contentsRect().contains(pos, true))
        return false;
    const QPointF p = GetImagePosRel(pos);
    return p.x() >= 0.0 && p.x() < 1.0 && p.y() >= 0.0 && p.y() < 1.0;
}

// ---- Mouse ---------------------------------------------------------------------------------

void CRawModuleImage::StartDragging(const QPoint &pos)
{
    m_eMode = eM_DRAG;
    // Gives the first move a position to measure from; an old value would make the picture jump.
    m_ptDragLastRel = MousePosToRel(pos);
}

void CRawModuleImage::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && IsOnImage(pos)) {
        // The same button press serves a pick or a drag, depending on the mode. For a rotation it
        // sets the first end of the line; the release sets the other.
        if (m_eMode == eM_PICK_COLOR)
            PickColor(GetImagePosRel(pos));
        else if (m_eMode == eM_PICK_ROTATE)
            PickRotate(pos);
        else if (m_eMode == eM_NONE)
            StartDragging(pos);
    }
    // The right button shows the source picture while it is held and mouseReleaseEvent brings the
    // calculated one back. During a rotation pick it cancels the pick instead.
    if (event->button() == Qt::RightButton) {
        if (m_eMode == eM_NONE)
            ShowSourceImage();
        else if (m_eMode == eM_PICK_ROTATE)
            emit SigPickRotate(false);
    }
    emit SigUpdate(4);
    QLabel::mousePressEvent(event);
}

void CRawModuleImage::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        if (m_eMode == eM_DRAG)
            StopDragging();
        else if (m_eMode == eM_PICK_ROTATE) {
            // Letting go off the picture cancels the pick, so no rotation is taken from a line
            // whose end lies outside.
            if (IsOnImage(pos))
                PickRotate(pos);
            else
                emit SigPickRotate(false);
        }
    } else if (event->button() == Qt::RightButton && m_eMode == eM_NONE) {
        ShowCalcImage();
    }
    emit SigUpdate(4);
    QLabel::mouseReleaseEvent(event);
}

void CRawModuleImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint pos = event->position().toPoint();
        // Toggles: any other factor goes back to 1, and from 1 the view zooms in on the point
        // clicked.
        if (!Helper::MathIsEqualFlt(m_fZoomFactor, 1.0f))
            SetZoomFactor(1.0f);
        else if (IsOnImage(pos))
            SetZoom(GetImagePosRel(pos), fDOUBLE_CLICK_ZOOM_SIZE);
        emit SigUpdate(4);
    }
    // Qt's default handler passes a double click on to mousePressEvent. Over the picture, with no
    // pick running, it therefore also starts a drag, which the release ends.
    QLabel::mouseDoubleClickEvent(event);
}

void CRawModuleImage::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    m_bMouseOnImage = IsOnImage(pos);
    if (m_eMode == eM_DRAG && m_fZoomFactor > 0.0f) {
        const QPointF rel = MousePosToRel(pos);
        const QPointF prev = m_ptDragLastRel;
        // Updated off the picture too, so that a drag which leaves it and comes back goes on from
        // the point of return without a jump.
        m_ptDragLastRel = rel;
        if (m_bMouseOnImage) {
            // The centre moves against the mouse so that the picture follows it. With a fit ratio
            // of 1 and a factor of 4, a move of 0.2 of the view shifts the centre by 0.05 of the
            // picture.
            m_ptZoomCenterRel.rx() -= (rel.x() - prev.x()) * m_ptFitRatio.x() / m_fZoomFactor;
            m_ptZoomCenterRel.ry() -= (rel.y() - prev.y()) * m_ptFitRatio.y() / m_fZoomFactor;
            // Clamp at once: a centre pushed past an edge would otherwise
            // have to be dragged back before the picture moves again.
            CalcParam();
        }
    } else if (m_eMode == eM_PICK_ROTATE && m_iRotatePickState == 2) {
        // The result is kept up to date with each move because painting colours the line by it,
        // and the release in PickRotate takes the last value stored here.
        m_lineRotate.setP2(pos);
        m_iRotateResult = CalcRotate();
        m_bRotateInRange = IsRotateInRange(m_iRotateResult);
    }
    emit SigUpdate(0);
    QLabel::mouseMoveEvent(event);
}

void CRawModuleImage::wheelEvent(QWheelEvent *event)
{
    OnWheel(event->angleDelta().y());
    QWidget::wheelEvent(event);
}

void CRawModuleImage::leaveEvent(QEvent *event)
{
    m_bMouseOnImage = false;
    emit SigUpdate(0);
    QWidget::leaveEvent(event);
}

// ---- Colour --------------------------------------------------------------------------------

bool CRawModuleImage::BlockWindowForPick()
{
    // A pick blocks the rest of the window, only this view's mouse passes.
    // While something else blocks it already, no pick starts.
    return !g_pRawModule || g_pRawModule->DisableControls(this);
}

void CRawModuleImage::UnblockWindowAfterPick()
{
    // Only the block this view set is lifted.
    if (g_pRawModule && g_pRawModule->AbortObject() == this)
        g_pRawModule->EnableControls();
}

void CRawModuleImage::StartPickingColor()
{
    if (!BlockWindowForPick()) {
        // Tells the listeners that the pick is off again. The mode was not changed, so an
        // OnPickColor(false) that answers this does nothing.
        emit SigPickColor(false);
        return;
    }
    m_eMode = eM_PICK_COLOR;
}

void CRawModuleImage::StopPickingColor()
{
    m_eMode = eM_NONE;
    UnblockWindowAfterPick();
}

bool CRawModuleImage::PickColor(QColor &colour, const QPointF &ptRel) const
{
    // The output is defined even on failure: opaque black.
    colour = QColor(0, 0, 0, 255);
    // Samples the pixmap, not the overlay, so the display brightness does not enter the picked
    // colour.
    const QPixmap shown = pixmap();
    if (!GUI::IsPixmapValid(&shown) || shown.width() < 1 || shown.height() < 1)
        return false;
    // Positions off the picture (negative, or 1 and more) would sample
    // nothing; a relative position exactly 1 is the last column or row.
    if (!(ptRel.x() >= 0.0 && ptRel.y() >= 0.0 && ptRel.x() <= 1.0 && ptRel.y() <= 1.0))
        return false;
    // For a width of 400, a position of 0.5 gives column 200, and exactly 1 gives 400, which the
    // clamp brings back to 399.
    const int px = std::clamp(int(shown.width() * ptRel.x()), 0, shown.width() - 1);
    const int py = std::clamp(int(shown.height() * ptRel.y()), 0, shown.height() - 1);
    // Copies one pixel before converting, as this runs on every update and turning the whole
    // pixmap into an image would be costly.
    const QImage sample = shown.copy(px, py, 1, 1).toImage();
    if (sample.width() != 1 || sample.height() != 1)
        return false;
    colour = sample.pixelColor(0, 0);
    colour.setAlpha(255);
    return true;
}

void CRawModuleImage::PickColor(const QPointF &ptRel)
{
    QColor colour;
    // The end of the pick is signalled before the colour. A failed sample emits nothing, and the
    // pick stays on for another click.
    if (PickColor(colour, ptRel)) {
        emit SigPickColor(false);
        emit SigSetColor(colour);
    }
}

void CRawModuleImage::MouseColor()
{
    QColor colour(0, 0, 0, 255);
    bool valid = false;
    // Update calls this without a mouse event, so the position comes from the global cursor. The
    // signal is sent with `valid` false as well, so that listeners learn when there is no colour
    // to show.
    if ((m_eMode == eM_NONE || m_eMode == eM_PICK_COLOR) && m_bMouseOnImage)
        valid = PickColor(colour, GetImagePosRel(mapFromGlobal(QCursor::pos())));
    emit SigMouseColor(valid, colour);
}

void CRawModuleImage::OnPickColor(bool on)
{
    std::cout << "CRawModuleImage::OnPickColor: " << (on ? 1 : 0) << std::endl;
    // The mode guards both directions: a pick does not start over a drag or another pick, and
    // switching off leaves a mode that is not a colour pick alone.
    if (on && m_eMode == eM_NONE)
        StartPickingColor();
    else if (!on && m_eMode == eM_PICK_COLOR) {
        StopPickingColor();
        if (QWidget *under = QApplication::widgetAt(QCursor::pos()))
            under->update();
    }
}

// ---- Rotation ------------------------------------------------------------------------------

void CRawModuleImage::InitRotate()
{
    // The pick's steps: 1 waits for the first point, 2 has the line following the mouse, 0 is
    // finished.
    m_iRotatePickState = 1;
    m_iRotateStart = 0;
    m_iRotateResult = 0;
    m_iRotateMax = 0;
    m_iRotateSector = 0;
    m_bRotateInRange = false;
    m_lineRotate = QLineF();
}

void CRawModuleImage::StartPickingRotate()
{
    // Clears the last pick's line and range result before anything else, so a refused or
    // incomplete start leaves no old values behind.
    InitRotate();
    if (!BlockWindowForPick()) {
        emit SigPickRotate(false);
        return;
    }
    m_eMode = eM_PICK_ROTATE;
    if (!g_pRawModule)
        return;
    CRawModuleControls *controls = g_pRawModule->Controls();
    auto *slider = controls ? dynamic_cast<CRawModuleSlider *>(
                                  controls->FindControlPrivate(CRawModuleGroupData::eITEM_DISTORTION_ROTATE))
                            : nullptr;
    // The pick is already on at this point; without the slider it goes on with a start and a
    // maximum of 0.
    if (!slider)
        return;
    m_iRotateStart = slider->GetValue();
    // The smaller side of the slider's range becomes a symmetric limit: -2700 to 2400 gives 2400.
    m_iRotateMax = std::min(std::abs(slider->GetMinimum()), std::abs(slider->GetMaximum()));
    std::cout << "CRawModuleImage::StartPickingRotate() -> Max rotate: +-" << m_iRotateMax << std::endl;
}

void CRawModuleImage::PickRotate(const QPoint &pos)
{
    const QPixmap shown = pixmap();
    if (!GUI::IsPixmapValid(&shown) || shown.width() <= 0 || shown.height() <= 0) {
        emit SigPickRotate(false);
        return;
    }
    switch (m_iRotatePickState) {
    case 1:
        m_iRotatePickState = 2;
        // Both ends coincide at first. paintEvent leaves out such a null line, so nothing is drawn
        // until the mouse moves.
        m_lineRotate = QLineF(pos, pos);
        break;
    case 2:
        m_iRotatePickState = 0;
        // False since InitRotate if the mouse never moved, so a plain click sets no rotation.
        if (m_bRotateInRange)
            emit SigSetRotate(m_iRotateResult);
        else
            std::cout << "CRawModuleImage::PickRotate -> Skipping rotate since angle is out of bounds." << std::endl;
        emit SigPickRotate(false);
        break;
    default:
        emit SigPickRotate(false);
        break;
    }
}

// QLineF measures counter-clockwise from the right, from 0 up to but not including 360, which is
// the range sRotateDeviation covers. The sector is stored as a side result for
// DrawRotateValidSpan.
int CRawModuleImage::CalcRotate() { return sCalcRotate(float(m_lineRotate.angle()), m_iRotateStart, &m_iRotateSector); }

void CRawModuleImage::StopPickingRotate()
{
    m_iRotatePickState = 0;
    m_eMode = eM_NONE;
    UnblockWindowAfterPick();
}

void CRawModuleImage::OnPickRotate(bool on)
{
    std::cout << "CRawModuleImage::OnPickRotate: " << (on ? 1 : 0) << std::endl;
    if (on && m_eMode == eM_NONE)
        StartPickingRotate();
    else if (!on && m_eMode == eM_PICK_ROTATE) {
        StopPickingRotate();
        if (QWidget *under = QApplication::widgetAt(QCursor::pos()))
            under->update();
    }
}

void CRawModuleImage::OnAbort()
{
    std::cout << "CRawModuleImage::OnAbort - m_eMode: " << int(m_eMode) << std::endl;
    // Only signals the end. The mode and the window block are released by OnPickColor(false) or
    // OnPickRotate(false).
    if (m_eMode == eM_PICK_COLOR)
        emit SigPickColor(false);
    else if (m_eMode == eM_PICK_ROTATE)
        emit SigPickRotate(false);
}

// ---- Painting ------------------------------------------------------------------------------

CRawModuleImage::SCanvasKey CRawModuleImage::CanvasKey() const
{
    // Collects what the canvas shows. Anything new that is drawn into the canvas has to be added
    // here, or paintEvent keeps showing the old frame after it changes.
    SCanvasKey key;
    const QPixmap shown = pixmap();
    key.overlay = {shown.cacheKey(), m_rcImage, m_imgOverlay.size(), m_fBrightness, m_bSmoothTransform};
    const CRawModuleControls *controls = g_pRawModule ? g_pRawModule->Controls() : nullptr;
    key.grid = controls && controls->IsGridEnabled();
    // Filled in only with the grid on, so that changes to a hidden grid do not cause a new
    // composition. `centre` follows DrawCenter, which draws at factor 1.
    if (key.grid) {
        key.gridSize = controls->GetGridSizeRel();
        key.gridOpacity = controls->GetGridOpacityRel();
        key.centre = Helper::MathIsEqualFlt(m_fZoomFactor, 1.0f);
    }
    key.background = BackgroundColor().rgba();
    return key;
}

void CRawModuleImage::paintEvent(QPaintEvent *event)
{
    if (g_pRawModule && g_pRawModule->Options())
        m_bSmoothTransform = g_pRawModule->Options()->IsSmoothTransform();
    // Comes first because the keys, the drawing and the clip below read m_rcImage.
    CalcParam();
    const QRect contents = contentsRect();
    if (m_imgCanvas.isNull() || m_imgCanvas.size() != contents.size()) {
        m_imgCanvas = QImage(contents.size(), QImage::Format_RGB32);
        // A new canvas can reach the screen before it is composed, when a calculation is pending;
        // the fill keeps undefined pixels out of view.
        m_imgCanvas.fill(BackgroundColor());
        m_bCanvasValid = false;
        std::cout << "CRawModuleImage::paintEvent -> Image created ( " << m_imgCanvas.width() << " x "
                  << m_imgCanvas.height() << " )" << std::endl;
    }
    const QRectF sc = SafeContentsRect();
    // Rounds to whole pixels, 799.5 to 800. The overlay covers the safe contents, the canvas the
    // full contents.
    const QSize overlaySize(int(std::floor(sc.width() + 0.5)), int(std::floor(sc.height() + 0.5)));
    if (m_imgOverlay.isNull() || m_imgOverlay.size() != overlaySize) {
        // Premultiplied: the picture is opaque inside and transparent
        // outside, where both forms agree, and this form blends fastest.
        m_imgOverlay = QImage(overlaySize, QImage::Format_ARGB32_Premultiplied);
        m_imgOverlay.fill(BackgroundColor());
        m_bOverlayValid = false;
        std::cout << "CRawModuleImage::paintEvent -> Overlay image created ( " << m_imgOverlay.width() << " x "
                  << m_imgOverlay.height() << " )" << std::endl;
    }
    // Remains null when the contents have no area, and a painter cannot be opened on a null image.
    if (m_imgCanvas.isNull()) {
        CRawModuleLabel::paintEvent(event);
        return;
    }
    // While a calculation is pending the canvas keeps the previous frame.
    // Otherwise it is composed again only when what it shows changed: a
    // mouse move alone repaints the composed canvas.
    if (!NeedsCalc()) {
        // Taken after the overlay has been sized above, since its size is part of the key.
        const SCanvasKey key = CanvasKey();
        if (!m_bCanvasValid || !(key == m_CanvasKey)) {
            QPainter p(&m_imgCanvas);
            // The canvas is in the contents' coordinates, drawn at their origin.
            p.translate(-contents.topLeft());
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.fillRect(contents, BackgroundColor());
            // The order is the stacking: the picture over the border, the grid over both. The
            // painter ends with this block, before the canvas is drawn to the widget.
            DrawBorder(p);
            DrawImage(p);
            m_bGridDrawn = DrawGrid(p);
            m_CanvasKey = key;
            m_bCanvasValid = true;
        }
    }
    QPainter widget(this);
    widget.drawImage(contents.topLeft(), m_imgCanvas);
    // The pick line goes over the canvas, so that it is not composed again
    // at every move of the line.
    if (m_eMode == eM_PICK_ROTATE) {
        widget.setClipRect(m_rcImage, Qt::ReplaceClip);
        // The line is hidden while the mouse is off the picture, where a release would cancel the
        // pick.
        if (m_iRotatePickState == 2 && m_bMouseOnImage && !m_lineRotate.isNull()) {
            DrawRotateValidSpan(widget);
            DrawRotateLine(widget);
        }
    }
    // Qt allows one active painter on a widget at a time, so this one has to end before the base
    // class paints.
    widget.end();
    CRawModuleLabel::paintEvent(event);
}

void CRawModuleImage::DrawImage(QPainter &painter)
{
    const QPixmap shown = pixmap();
    const QRectF sc = SafeContentsRect();
    if (!(sc.width() > 0.0 && sc.height() > 0.0) || !GUI::IsPixmapValid(&shown) || m_imgOverlay.isNull())
        return;
    const QRectF pm = PixmapRect();
    if (!(pm.width() > 0.0 && pm.height() > 0.0))
        return;
    // Holds the same five values as the overlay part of CanvasKey. A change of grid or background
    // composes the canvas anew but reuses the scaled picture.
    const SOverlayKey key{shown.cacheKey(), m_rcImage, m_imgOverlay.size(), m_fBrightness, m_bSmoothTransform};
    if (!m_bOverlayValid || !(key == m_OverlayKey)) {
        m_imgOverlay.fill(Qt::transparent);
        QPainter overlay(&m_imgOverlay);
        overlay.setCompositionMode(QPainter::CompositionMode_Source);
        overlay.setRenderHint(QPainter::SmoothPixmapTransform, m_bSmoothTransform);
        // m_rcImage is in widget coordinates while the overlay starts at the safe contents'
        // corner, hence the shift. Parts beyond the overlay are cut off.
        overlay.drawPixmap(m_rcImage.translated(-sc.topLeft()), shown, pm);
        // The painter has to be finished before AdjustBrightness writes to the same image's pixels
        // directly.
        overlay.end();
        AdjustBrightness();
        m_OverlayKey = key;
        m_bOverlayValid = true;
        ++m_iOverlayBuilds;
    }
    painter.save();
    // The canvas is opaque, where source-atop and source-over agree.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(sc.topLeft(), m_imgOverlay);
    painter.restore();
}

void CRawModuleImage::SetupBrightnessTable8()
{
    if (Helper::MathIsEqualFlt(m_fBrightness, m_fBrightnessTable))
        return;
    sBrightnessTable(m_fBrightness, m_uiBrightnessTable);
    m_fBrightnessTable = m_fBrightness;
}

void CRawModuleImage::AdjustBrightness()
{
    // At brightness 1 the overlay stays as drawn and the pass over all pixels is saved.
    if (Helper::MathIsEqualFlt(m_fBrightness, 1.0f) || m_imgOverlay.isNull())
        return;
    SetupBrightnessTable8();
    const auto &t = m_uiBrightnessTable;
    const int w = m_imgOverlay.width();
    for (int y = 0; y < m_imgOverlay.height(); ++y) {
        // The overlay's format holds one 32-bit QRgb per pixel, which makes this cast valid;
        // another format would need a different loop.
        auto *row = reinterpret_cast<QRgb *>(m_imgOverlay.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb c = row[x];
            const unsigned a = qAlpha(c);
            // Opaque pixels have equal plain and premultiplied forms and take the short way. Fully
            // transparent ones carry no colour and are skipped.
            if (a == 255)
                row[x] = qRgba(int(t[qRed(c)]), int(t[qGreen(c)]), int(t[qBlue(c)]), 255);
            else if (a != 0) {
                // A smoothed edge pixel: the table applies to the colour,
                // not to its premultiplied form.
                const QRgb u = qUnpremultiply(c);
                // At alpha 128 a stored red of 64 stands for about 128, so looking up 64 would
                // darken or brighten the edge by the wrong entry.
                row[x] = qPremultiply(qRgba(int(t[qRed(u)]), int(t[qGreen(u)]), int(t[qBlue(u)]), int(a)));
            }
        }
    }
}

bool CRawModuleImage::DrawGrid(QPainter &painter)
{
    const CRawModuleControls *controls = g_pRawModule ? g_pRawModule->Controls() : nullptr;
    if (!contentsRect().isValid() || !controls || !controls->IsGridEnabled())
        return false;
    painter.save();
    const int spacing = sGridSpacing(contentsRect().size(), controls->GetGridSizeRel());
    // The spacing is taken from the full contents, but drawing is limited to the safe contents, so
    // the lines do not run over the border.
    painter.setClipRect(SafeContentsRect(), Qt::ReplaceClip);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(controls->GetGridOpacityRel());
    DrawCenter(painter, Qt::white);
    // The dark lines lie one pixel to the right and below and are drawn first; the white ones on
    // top stay readable on bright and dark pictures.
    DrawGrid(painter, QColor(0x2E2E2E), QPoint(1, 1), spacing);
    DrawGrid(painter, Qt::white, QPoint(0, 0), spacing);
    painter.restore();
    return true;
}

void CRawModuleImage::DrawGrid(QPainter &painter, const QColor &colour, const QPoint &offset, int spacing)
{
    // A step of 0 would keep the loops below from ending.
    if (spacing <= 0)
        return;
    painter.setPen(QPen(colour, 1, Qt::SolidLine));
    const QRect c = contentsRect();
    const int x1 = c.left(), y1 = c.top(), x2 = c.right(), y2 = c.bottom();
    // The lines start half a step to either side of the middle, so the centre falls inside a cell:
    // with xc 200 and spacing 40 they stand at 180, 140 and 220, 260.
    const int xc = (x1 + x2) / 2, yc = (y1 + y2) / 2, half = spacing / 2;
    for (const int dir : {-1, 1}) {
        for (int x = xc + dir * half; c.contains(x, yc); x += dir * spacing)
            painter.drawLine(x + offset.x(), y1 + offset.y(), x + offset.x(), y2 + offset.y());
        for (int y = yc + dir * half; c.contains(xc, y); y += dir * spacing)
            painter.drawLine(x1 + offset.x(), y + offset.y(), x2 + offset.x(), y + offset.y());
    }
}

void CRawModuleImage::DrawCenter(QPainter &painter, const QColor &colour)
{
    // The dotted lines mark the middle of the view, which is sure to be the picture's middle only
    // while it is not zoomed.
    if (!Helper::MathIsEqualFlt(m_fZoomFactor, 1.0f))
        return;
    painter.setPen(QPen(colour, 1, Qt::DotLine));
    const QRect c = contentsRect();
    const int xc = (c.left() + c.right()) / 2, yc = (c.top() + c.bottom()) / 2;
    GUI::DrawShadowedLine(painter, QLine(c.left(), yc, c.right(), yc), -1);
    GUI::DrawShadowedLine(painter, QLine(xc, c.top(), xc, c.bottom()), -1);
}

void CRawModuleImage::DrawRotateLine(QPainter &painter)
{
    const CRawModuleControls *controls = g_pRawModule ? g_pRawModule->Controls() : nullptr;
    const int t = controls ? controls->GetRotateLineThickness() : 1;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Two pixels wider than the line drawn over it, which leaves a dark rim of one pixel on each
    // side. Red on top means that releasing now would set no rotation.
    painter.setPen(QPen(QColor(0x2E2E2E), t + 2, Qt::SolidLine));
    painter.drawLine(m_lineRotate);
    painter.setPen(QPen(m_bRotateInRange ? QColor(Qt::white) : QColor(Qt::red), t, Qt::SolidLine));
    painter.drawLine(m_lineRotate);
    painter.restore();
}

void CRawModuleImage::DrawRotateValidSpan(QPainter &painter)
{
    const CRawModuleControls *controls = g_pRawModule ? g_pRawModule->Controls() : nullptr;
    if (controls && !controls->IsRotateValidSpanEnabled())
        return;
    const double len = m_lineRotate.length();
    if (len < fMIN_ROTATE_VALID_SPAN_RADIUS)
        return;
    // Grows by a fifth of the length beyond the minimum: 100 pixels more make the radius 20
    // larger. Shorter lines show no span at all.
    const double r = fMIN_ROTATE_VALID_SPAN_RADIUS + std::max(len - fMIN_ROTATE_VALID_SPAN_RADIUS, 0.0) * 0.2;
    const QRectF square(m_lineRotate.x1() - r, m_lineRotate.y1() - r, 2 * r, 2 * r);
    const int f = Helper::MathRound(float(m_iRotateStart / 60.0));
    // Qt counts pie angles in sixteenths of a degree, so 640 is 40 degrees, centred where the
    // resulting rotation is 0. For a start of 120, f is 2; in sector 1 the pie runs from 68 to 108
    // degrees around 88, and sCalcRotate gives 120 - 120 = 0 there.
    const int startAngle = (m_iRotateSector * 90 - f - 20) * 16;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x2E2E2E), 3, Qt::SolidLine));
    painter.drawPie(square, startAngle, 640);
    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine));
    painter.drawPie(square, startAngle, 640);
    painter.restore();
}
