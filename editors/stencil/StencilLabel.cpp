// The view side of the stencil canvas: layout and the mappings between
// widget, display and image coordinates, zoom and pan, mouse input and
// drawing.
#include "editors/stencil/StencilLabel.h"

#include "editors/stencil/StencilPainter.h"
#include "gui/base/Helper.h"
#include "gui/widgets/GuiHelpers.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Passes the value through float, so coordinates computed in double carry only float precision.
// The result can differ from the exact product by a tiny fraction of a pixel.
double roundF(double v) { return double(float(v)); }

QColor rgb(unsigned c) { return QColor(QRgb(0xFF000000u | c)); }

// Nearest whole pixel, halves away from zero: 2.5 gives 3 and -2.5 gives -3, so positions left of
// or above the widget's origin round symmetrically.
QPoint rounded(const QPointF &p) { return QPoint(int(std::lround(p.x())), int(std::lround(p.y()))); }

} // namespace

// The slots are filled once and hold the same CStencil objects until the destructor deletes them.
// A slot in use is told from a free one by the stencil's validity, not by a null pointer, so loops
// over the slots need no null check.
CStencilLabel::CStencilLabel(CStencilPainter *painter) : GUI::CBaseLabel(painter), m_pPainter(painter)
{
    // Without tracking, Qt delivers move events only while a button is held, and hovering a
    // stencil would go unnoticed.
    setMouseTracking(true);
    SetBorderSize(fBORDER_SIZE);
    for (unsigned i = 0; i < NUM_SLOTS; ++i)
        m_pStencils[i] = new CStencil(this);
    Reset();
}

CStencilLabel::~CStencilLabel()
{
    for (CStencil *s : m_pStencils)
        delete s;
}

// Resets the view state only; the stencils in the slots stay. The emptied rectangles make
// HasLayout false until CalcParam runs again with an image.
void CStencilLabel::Reset()
{
    m_fZoom = 1.0f;
    m_bPanning = false;
    m_bMouseInside = false;
    m_pntZoomCenter = QPointF(0.5, 0.5);
    m_sizeAspectTransform = QSizeF(1.0, 1.0);
    m_pntMousePosRel = QPointF(0, 0);
    m_pntLastMousePosRel = QPointF(0, 0);
    m_rectImage = QRectF();
    m_rectImageArea = QRectF();
    m_fXLimit = m_fXLimitSpan = m_fYLimit = m_fYLimitSpan = 0.0;
    m_ImagePosRel.Reset();
    m_RawData.Reset();
}

void CStencilLabel::Update()
{
    // Must come first: the stencils clamp themselves against the layout computed here.
    CalcParam();
    // Without a layout (no image) the clamp would take the image as 1 x 1
    // pixel and move every stencil to the top left corner: it waits for an
    // image.
    if (HasLayout())
        for (CStencil *s : m_pStencils)
            s->Update();
    update();
}

// CalcParam leaves m_rectImage empty whenever it can't lay out the image, so this also tells
// whether the last CalcParam succeeded.
bool CStencilLabel::HasLayout() const { return m_rectImage.width() > 0 && m_rectImage.height() > 0; }

// The size of the whole image in widget pixels at zoom 1; CalcParam multiplies it by the zoom. It
// is 0 x 0 without an image or without room, which callers have to test before dividing.
QSizeF CStencilLabel::FittedSize() const
{
    const QRectF contents = SafeContentsRect();
    const Helper::SImageMetric &image = m_pPainter->Image();
    if (contents.isEmpty() || !image.IsValid())
        return QSizeF(0, 0);
    return Helper::MathAdjustAspect(contents.size(), QSizeF(image.size.width(), image.size.height()));
}

// Derives the display rectangle from contents, image, zoom and centre. Example: contents 800 x 600
// at the origin, fitted size 800 x 400, zoom 2 and centre 0.5/0.5 give a displayed size of 1600 x
// 800 at offset -400/-100. It has to run again after a change to any of these inputs, since the
// coordinate mappings read only its results.
void CStencilLabel::CalcParam()
{
    // Cleared before the checks, so that an early return leaves no layout. The zoom centre, the
    // limits and the aspect factors then keep their previous values.
    m_rectImage = QRectF();
    m_rectImageArea = QRectF();
    const QRectF contents = SafeContentsRect();
    const Helper::SImageMetric &image = m_pPainter->Image();
    if (contents.isEmpty() || !image.IsValid() || !(m_fZoom > 0.0f))
        return;
    m_rectImage = QRectF(0, 0, image.size.width(), image.size.height());
    const QSizeF fitted = FittedSize();
    const double cw = contents.width(), ch = contents.height();
    const double fw = fitted.width(), fh = fitted.height();
    // Written as a negated comparison so that NaN is rejected too. The image rectangle is already
    // set at this point and must be emptied again, or HasLayout would report a layout.
    if (!(fw > 0 && fh > 0)) {
        m_rectImage = QRectF();
        return;
    }
    // Converts a shift measured as a share of the contents into a share of the image at zoom 1;
    // panning uses it. In the example above it is 1.0 by 1.5.
    m_sizeAspectTransform = QSizeF(cw / fw, ch / fh);
    const double dw = fw * m_fZoom, dh = fh * m_fZoom;
    const double dx = cw - dw, dy = ch - dh;
    // When the image is wider than the contents, the centre must stay half a visible width away
    // from either edge. With 800 of 1600 pixels visible, the limit is 0.25 and the span 0.5, so
    // the centre runs from 0.25 to 0.75. An image that fits is pinned to 0.5.
    if (dx < 0) {
        m_fXLimit = 0.5 * cw / dw;
        m_fXLimitSpan = (1.0 - 0.5 * cw / dw) - m_fXLimit;
    } else {
        m_fXLimit = 0.5;
        m_fXLimitSpan = 0.0;
    }
    if (dy < 0) {
        m_fYLimit = 0.5 * ch / dh;
        m_fYLimitSpan = (1.0 - 0.5 * ch / dh) - m_fYLimit;
    } else {
        m_fYLimit = 0.5;
        m_fYLimitSpan = 0.0;
    }
    // NaN needs its own test because std::clamp would pass it through; it becomes the lower limit.
    auto clampCentre = [](double v, double lo, double span) {
        const float f = std::isnan(float(v)) ? float(lo) : float(v);
        return double(std::clamp(f, float(lo), float(lo + span)));
    };
    // The corrected centre is stored back. Panning and OnSetZoomCenter can therefore write
    // unchecked values and rely on the next CalcParam to bring them into range.
    m_pntZoomCenter = QPointF(clampCentre(m_pntZoomCenter.x(), m_fXLimit, m_fXLimitSpan),
                              clampCentre(m_pntZoomCenter.y(), m_fYLimit, m_fYLimitSpan));
    // The image point at the zoom centre lies at the centre of the contents;
    // the offset stays between dx - cw/2 and cw/2 so the image covers the
    // contents whenever it is larger.
    const float ox = std::clamp(float(0.5 * cw - dw * m_pntZoomCenter.x()), float(std::min(dx, 0.0) - 0.0),
                                float(std::max(dx, 0.0)));
    // The bounds are dy to 0 for an image taller than the contents and 0 to dy for a smaller one.
    // With dy = 200 the centre is fixed at 0.5, so the offset is 100 and the image sits in the
    // middle.
    const float oy = std::clamp(float(0.5 * ch - dh * m_pntZoomCenter.y()), float(std::min(dy, 0.0) - 0.0),
                                float(std::max(dy, 0.0)));
    m_rectImageArea = QRectF(contents.x() + ox, contents.y() + oy, dw, dh);
}

// Maps a share of the image to widget coordinates. With the display rectangle at -400/-100 and
// 1600 x 800 in size, 0.5/0.25 maps to 400/100. GetImagePosRel is the inverse.
QPointF CStencilLabel::GetImagePos(const QPointF &rel) const
{
    if (m_rectImageArea.isEmpty())
        return QPointF(0, 0);
    return QPointF(roundF(m_rectImageArea.width() * rel.x() + m_rectImageArea.x()),
                   roundF(m_rectImageArea.height() * rel.y() + m_rectImageArea.y()));
}

// Radii are relative to the shorter displayed side, so they grow with the zoom: 0.05 of 1600 x 800
// is 40 pixels.
float CStencilLabel::RadiusRelToRadius(float r) const
{
    if (m_rectImageArea.isEmpty())
        return 0.0f;
    return r * float(std::min(m_rectImageArea.width(), m_rectImageArea.height()));
}

// The point is first held inside the contents, so a drag that leaves the widget stops at its edge.
// Results below 0 or above 1 still occur where the image doesn't fill the contents. Without a
// layout the result is -1/-1, a point off the image.
QPointF CStencilLabel::GetImagePosRel(const QPoint &p) const
{
    if (SafeContentsRect().isEmpty() || m_rectImageArea.isEmpty())
        return QPointF(-1, -1);
    const QRectF c = ContentsRect();
    const double x = std::clamp(double(p.x()), c.left(), c.left() + c.width());
    const double y = std::clamp(double(p.y()), c.top(), c.top() + c.height());
    return QPointF((x - m_rectImageArea.x()) / m_rectImageArea.width(),
                   (y - m_rectImageArea.y()) / m_rectImageArea.height());
}

// Editing depends on the zoom: even the smallest permitted stencil must measure at least
// fRADIUS_MIN pixels on screen. The answer rests on the last CalcParam, so it is out of date
// between SetZoomFactor and the next layout.
bool CStencilLabel::IsStencilEditEnabled() const
{
    return RadiusRelToRadius(SStencilData::fRADIUS_REL_MIN) >= fRADIUS_MIN;
}

bool CStencilLabel::ShowSources() const { return m_pPainter->IsShowSources(); }

// The larger ratio of image to contents is the zoom at which one image pixel covers one widget
// pixel: 4000 x 2000 in 800 x 600 gives 5. fZOOM_MAX multiplies that. The result is never below 1,
// which keeps the bounds of the clamp in SetZoomFactor in order.
float CStencilLabel::GetZoomFactorMax() const
{
    const QRectF contents = SafeContentsRect();
    const Helper::SImageMetric &image = m_pPainter->Image();
    if (contents.isEmpty() || !image.IsValid())
        return 1.0f;
    return std::max(1.0f, fZOOM_MAX * float(std::max(image.size.width() / contents.width(),
                                                      image.size.height() / contents.height())));
}

// Only stores the factor; the display rectangle stays as it was until CalcParam runs.
void CStencilLabel::SetZoomFactor(float z)
{
    if (std::isnan(z))
        z = 1.0f;
    m_fZoom = std::clamp(z, 1.0f, GetZoomFactorMax());
}

void CStencilLabel::Zoom(float f)
{
    if (SafeContentsRect().isEmpty() || !HasLayout())
        return;
    SetZoomFactor(f * m_fZoom);
    // Recomputed at once because OnWheel maps the pointer through the new display rectangle right
    // after this call.
    CalcParam();
}

// Solves the condition of IsStencilEditEnabled for the zoom, using the size at zoom 1. If the
// minimum radius were 8 pixels and the smallest relative radius 0.01, a shorter side of 400 would
// need zoom 2.
float CStencilLabel::CalcEnableZoomFactor() const
{
    const QSizeF fitted = FittedSize();
    const float m = float(std::min(fitted.width(), fitted.height()));
    const float z = m > 0.0f ? (fRADIUS_MIN / SStencilData::fRADIUS_REL_MIN) / m : 1.0f;
    return std::max(z, 1.0f);
}

void CStencilLabel::SetInitialZoom()
{
    const float z = CalcEnableZoomFactor();
    // The extra 10 % keeps the zoom clear of the threshold, where rounding could switch editing
    // off. SetZoomFactor still caps the value, so editing can stay disabled when the maximum zoom
    // is too low.
    SetZoomFactor(z > 1.0f ? z * 1.1f : 1.0f);
}

// Position of the zoom on a logarithmic scale from 0 to 1, so equal steps multiply the zoom
// equally. With a maximum of 16, zoom 4 gives 0.5. A maximum of 1 has logarithm 0 and returns
// early to avoid the division.
float CStencilLabel::GetZoomStrengthRel() const
{
    const float max = Helper::MathLogB(fZOOM_DELTA, GetZoomFactorMax());
    if (max <= 0.0f)
        return 0.0f;
    return std::clamp(Helper::MathLogB(fZOOM_DELTA, m_fZoom) / max, 0.0f, 1.0f);
}

// Inverse of GetZoomStrengthRel: 0.5 with a maximum of 16 gives zoom 4. The layout is not
// recomputed here.
void CStencilLabel::SetZoomStrengthRel(float s)
{
    s = std::isnan(s) ? 0.0f : std::clamp(s, 0.0f, 1.0f);
    SetZoomFactor(std::pow(fZOOM_DELTA, s * Helper::MathLogB(fZOOM_DELTA, GetZoomFactorMax())));
}

// The visible part of the image in shares of its size. An offset of -400 with a displayed width of
// 1600 in contents 800 wide gives x 0.25 and width 0.5. An image that fits is centred, so its
// width comes out as 1.
QRectF CStencilLabel::GetZoomRect() const
{
    const QRectF contents = SafeContentsRect();
    if (contents.isEmpty() || m_rectImageArea.isEmpty())
        return QRectF(0, 0, 0, 0);
    const double cw = contents.width(), ch = contents.height();
    const double dw = m_rectImageArea.width(), dh = m_rectImageArea.height();
    const double ox = m_rectImageArea.x() - contents.x(), oy = m_rectImageArea.y() - contents.y();
    QRectF r;
    if (ox >= 0) {
        // QRectF::setX moves the left edge and keeps the right one, which changes the width; the
        // width therefore has to be set afterwards.
        r.setX(0);
        r.setWidth((cw - 2 * ox) / dw);
    } else {
        r.setX(-ox / dw);
        r.setWidth(cw / dw);
    }
    if (oy >= 0) {
        r.setY(0);
        r.setHeight((ch - 2 * oy) / dh);
    } else {
        r.setY(-oy / dh);
        r.setHeight(ch / dh);
    }
    return r;
}

// ---- Slots ------------------------------------------------------------------------

void CStencilLabel::OnSetZoomCenter(const QPointF &c)
{
    m_pntZoomCenter = c;
    emit SigUpdate();
}

void CStencilLabel::OnWheel(int delta, const QPoint &p)
{
    // Only the sign of delta counts; its size doesn't change the step. The zoom holds the zoom
    // centre, not the point under the pointer, so the pointer's image position is mapped again
    // below.
    Zoom(delta >= 0 ? fZOOM_DELTA : 1.0f / fZOOM_DELTA);
    m_pntMousePosRel = MousePosToRel(p);
    m_ImagePosRel = GetImagePosRel(p);
    // Zooming out can make stencils too small to edit, and placing a new one is then called off.
    if (!IsStencilEditEnabled())
        emit SigSetNewStencil(false);
    emit SigUpdate();
}

// Any positive number would do, since OnWheel reads only the sign. The real cursor position is
// passed so that the stored pointer position stays correct.
void CStencilLabel::OnZoomIn() { OnWheel(+1, mapFromGlobal(QCursor::pos())); }
void CStencilLabel::OnZoomOut() { OnWheel(-1, mapFromGlobal(QCursor::pos())); }

// ---- Mouse ------------------------------------------------------------------------

void CStencilLabel::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    m_pntMousePosRel = MousePosToRel(p);
    m_ImagePosRel = GetImagePosRel(p);
    const bool action = GUI::IsActionButton(event->button());
    // Comes before any hit handling, so a press beside every stencil clears the selection.
    Deselect();
    if (m_ImagePosRel.IsHittingImage()) {
        if (m_pPainter->IsNewStencilMode()) {
            // Any press on the image ends the mode, even with another button or with editing
            // disabled; one activation places at most one stencil.
            emit SigSetNewStencil(false);
            if (IsStencilEditEnabled() && action) {
                const unsigned n = AddStencil(m_ImagePosRel.ToPointF());
                // An index of NUM_SLOTS or more means that no stencil was added, and it must not
                // be used on the array.
                if (n < NUM_SLOTS) {
                    OnMouseMove(p, m_ImagePosRel, true);
                    m_pStencils[n]->OnMousePress(m_ImagePosRel, true);
                }
            }
        } else if (IsMouseOver()) {
            // With editing disabled, a press on a hovered stencil does nothing and does not start
            // panning either.
            if (IsStencilEditEnabled())
                m_pStencils[MouseOverIdx()]->OnMousePress(m_ImagePosRel, action);
        } else if (action) {
            m_pntLastMousePosRel = MousePosToRel(p);
            m_bPanning = true;
        }
    }
    emit SigUpdate();
    GUI::CBaseLabel::mousePressEvent(event);
}

void CStencilLabel::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    m_pntMousePosRel = MousePosToRel(p);
    m_ImagePosRel = GetImagePosRel(p);
    if (m_bPanning && m_fZoom > 0.0f) {
        // Subtracted so that the image follows the pointer. At zoom 2 and aspect factor 1, a
        // relative move of 0.1 lowers the centre by 0.05, which is 80 of 1600 displayed pixels.
        m_pntZoomCenter.rx() -=
            (m_pntMousePosRel.x() - m_pntLastMousePosRel.x()) * m_sizeAspectTransform.width() / m_fZoom;
        m_pntZoomCenter.ry() -=
            (m_pntMousePosRel.y() - m_pntLastMousePosRel.y()) * m_sizeAspectTransform.height() / m_fZoom;
        // Each move applies only the step since the previous one; without this line earlier steps
        // would be added again.
        m_pntLastMousePosRel = m_pntMousePosRel;
    } else if (IsStencilEditEnabled()) {
        OnMouseMove(p, m_ImagePosRel, GUI::IsActionButtonPressed(event->buttons()));
    }
    emit SigUpdate();
    GUI::CBaseLabel::mouseMoveEvent(event);
}

void CStencilLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Panning changes only the view, so its end requests no new pixmap. After an edit, the
    // selected stencil's data is updated before the pixmap is requested.
    if (!m_bPanning) {
        if (IsSelected())
            UpdateStencilData(SelectedIdx(), false);
        emit SigCreatePixmap();
    }
    m_bPanning = false;
    m_pntLastMousePosRel = QPointF(0, 0);
    emit SigUpdate();
    GUI::CBaseLabel::mouseReleaseEvent(event);
}

// Qt sends this in place of the second press, so mousePressEvent doesn't run for it. Away from an
// editable stencil it returns to zoom 1.
void CStencilLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (IsStencilEditEnabled() && IsMouseOver()) {
        if (m_pStencils[MouseOverIdx()]->MouseOverElement() == 2)
            emit SigToggleBestMatch();
    } else {
        SetZoomFactor(1.0f);
        emit SigUpdate();
    }
    GUI::CBaseLabel::mouseDoubleClickEvent(event);
}

void CStencilLabel::wheelEvent(QWheelEvent *event)
{
    OnWheel(event->angleDelta().y(), event->position().toPoint());
    GUI::CBaseLabel::wheelEvent(event);
}

void CStencilLabel::enterEvent(QEnterEvent *event)
{
    m_bMouseInside = true;
    emit SigUpdate();
    GUI::CBaseLabel::enterEvent(event);
}

void CStencilLabel::leaveEvent(QEvent *event)
{
    m_bMouseInside = false;
    emit SigUpdate();
    GUI::CBaseLabel::leaveEvent(event);
}

// ---- Drawing ----------------------------------------------------------------------

void CStencilLabel::paintEvent(QPaintEvent *)
{
    const QPixmap *pixmap = m_pPainter->GetPixmap(0);
    const QRectF contents = SafeContentsRect();
    if (!GUI::IsPixmapValid(pixmap) || contents.isEmpty() || m_rectImageArea.isEmpty() || !HasLayout())
        return;
    QPainter painter(this);
    // Source mode replaces the pixels without blending. The stencils need SourceOver later,
    // because their antialiased edges must mix with the image.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(contentsRect(), BackgroundColor());
    DrawBorder(painter);
    painter.setClipRect(contents);
    painter.drawPixmap(m_rectImageArea, *pixmap, m_rectImage);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (m_pPainter->IsMouseInside()) {
        // Narrowed to the displayed image, so a stencil near its edge doesn't spill onto the
        // background beside it.
        painter.setClipRect(contents.intersected(m_rectImageArea));
        DrawStencils(painter);
        DrawNewStencilCursor(painter);
    }
}

// Three passes set the stacking: idle stencils at the bottom, then the hovered one, then the
// selected one on top. A stencil that is both hovered and selected is painted in both later
// passes.
void CStencilLabel::DrawStencils(QPainter &painter) const
{
    for (const CStencil *s : m_pStencils)
        if (!s->IsMouseOver() && !s->IsSelected())
            s->OnPaint(painter);
    for (const CStencil *s : m_pStencils)
        if (s->IsMouseOver())
            s->OnPaint(painter);
    for (const CStencil *s : m_pStencils)
        if (s->IsSelected())
            s->OnPaint(painter);
}

void CStencilLabel::DrawNewStencilCursor(QPainter &painter) const
{
    if (!m_pPainter->IsNewStencilMode() || !m_bMouseInside || !m_ImagePosRel.IsHittingImage())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(rgb(CStencil::RGB_NEW), 1, Qt::SolidLine));
    GUI::DrawShadowedEllipse(painter, rounded(GetImagePos(m_ImagePosRel.ToPointF())),
                             int(RadiusRelToRadius(m_pPainter->NewStencilData().fRadiusRel)), 2);
    painter.restore();
}

void CStencilLabel::DBG_Print(QPainter &painter) const
{
    painter.save();
    // Lifts the clip so the text isn't cut off at the image; restore brings it back.
    painter.setClipping(false);
    painter.setPen(Qt::white);
    const QRectF c = SafeContentsRect();
    auto line = [&](int y, const QString &text) { GUI::DrawShadowedText(painter, 20, y, text); };
    line(20, QString::asprintf("ImageSize: w=%6.1f  h=%6.1f", m_rectImage.width(), m_rectImage.height()));
    line(30, QString::asprintf("RectContent: x=%6.1f  y=%6.1f  w=%6.1f  h=%6.1f", c.x(), c.y(), c.width(), c.height()));
    line(40, QString::asprintf("RectImageAera: x=%6.1f  y=%6.1f  w=%6.1f  h=%6.1f", m_rectImageArea.x(),
                               m_rectImageArea.y(), m_rectImageArea.width(), m_rectImageArea.height()));
    line(50, QString::asprintf("AspectTransform: w=%4.3f  h=%4.3f", m_sizeAspectTransform.width(),
                               m_sizeAspectTransform.height()));
    line(70, QString::asprintf("Center: x=%4.3f  y=%4.3f", m_pntZoomCenter.x(), m_pntZoomCenter.y()));
    line(80, QString::asprintf("XLimit: l=%4.3f  r=%4.3f", m_fXLimit, m_fXLimit + m_fXLimitSpan));
    line(90, QString::asprintf("YLimit: t=%4.3f  b=%4.3f", m_fYLimit, m_fYLimit + m_fYLimitSpan));
    line(110, QString::asprintf("MousePosRel: x=%4.3f  y=%4.3f", m_pntMousePosRel.x(), m_pntMousePosRel.y()));
    line(120, QString::asprintf("LastMousePosRel: x=%4.3f  y=%4.3f", m_pntLastMousePosRel.x(),
                                m_pntLastMousePosRel.y()));
    line(130, QString::asprintf("ImagePosRel: x=%4.3f  y=%4.3f", m_ImagePosRel.x, m_ImagePosRel.y));
    int y = 140;
    // Only valid stencils take a row, but the number printed is the slot index, so numbers may
    // skip. Of the two flags, the first marks hovered and the second selected.
    for (unsigned i = 0; i < NUM_SLOTS; ++i) {
        const CStencil *s = m_pStencils[i];
        if (!s->IsValid())
            continue;
        const SStencilData &d = s->GetData();
        line(y, QString::asprintf("Stencil%i -> Dest: %4.3f/%4.3f - Source: %4.3f/%4.3f - Radius: %4.3f - Flags: %s%s",
                                  int(i), d.pntDstPosRel.x(), d.pntDstPosRel.y(), d.pntSrcPosRel.x(),
                                  d.pntSrcPosRel.y(), double(d.fRadiusRel), s->IsMouseOver() ? "*" : "-",
                                  s->IsSelected() ? "*" : "-"));
        y += 10;
    }
    painter.restore();
}

// ---- Drawing of one stencil -----------------------------------------------------------

QPen CStencil::LinePen() const
{
    // Selected wins over hovered. With editing disabled both states are ignored and the idle
    // colour is used.
    unsigned c = RGB_IDLE;
    if (m_pLabel->IsStencilEditEnabled()) {
        if (IsSelected())
            c = RGB_SELECTED;
        else if (IsMouseOver())
            c = RGB_MOUSE_OVER;
    }
    return QPen(rgb(c), 1, Qt::SolidLine);
}

QPen CStencilElement::Pen() const { return m_pStencil->LinePen(); }

void CStencil::OnPaint(QPainter &painter) const
{
    if (!m_bValid)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF src = SrcPos(), dst = DstPos();
    QPointF start = src, end = dst;
    if (m_pLabel->IsStencilEditEnabled()) {
        const float r = Radius();
        const QPointF d = dst - src;
        const double len = std::hypot(d.x(), d.y());
        // Shortens the line to run from rim to rim: 100 pixels apart with radius 30, it covers 30
        // to 70. Overlapping circles, say 40 apart, give a negative length, which is cut to 0.
        // Coinciding centres skip the step, as there is no direction to divide out.
        if (len > 0.0) {
            const QPointF unit = d / len;
            start = src + unit * double(r);
            end = start + unit * std::max(len - 2.0 * double(r), 0.0);
        }
    }
    if (m_pLabel->ShowSources() || IsMouseOver() || IsSelected()) {
        painter.setPen(LinePen());
        GUI::DrawShadowedLine(painter, QLine(rounded(start), rounded(end)), 2);
        m_pElements[1]->OnPaint(painter);
    }
    // Element 0 is drawn for every valid stencil, and last, so it covers the line and element 1
    // where they overlap.
    m_pElements[0]->OnPaint(painter);
    painter.restore();
}

void CStencilElement::OnPaint(QPainter &painter) const
{
    painter.save();
    painter.setPen(Pen());
    const QPoint c = rounded(Pos());
    const int r = int(Radius());
    if (m_pStencil->Label()->IsStencilEditEnabled()) {
        if (m_eType == eTYPE_DESTINATION) {
            GUI::DrawShadowedEllipse(painter, c, r, 2);
        } else {
            // Eight arcs of 22 degrees centred on multiples of 45 form a dashed ring: the first
            // spans -11 to 11, the next 34 to 56, with gaps of 23.
            for (int k = 0; k < 8; ++k)
                GUI::DrawShadowedArc(painter, c, r, -11 + k * 45, 22, 2);
            // Without best match, four diagonal strokes are added, from the corners of the
            // enclosing square halfway to the centre. For radius 20 one runs from 20/20 to 10/10
            // and so crosses the ring.
            if (!m_pStencil->GetData().bFindBestMatch) {
                const int corners[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
                for (const auto &k : corners) {
                    const QPoint corner(c.x() + k[0] * r, c.y() + k[1] * r);
                    const QPoint half(c.x() + k[0] * r / 2, c.y() + k[1] * r / 2);
                    GUI::DrawShadowedLine(painter, QLine(corner, half), 2);
                }
            }
        }
    } else {
        // The cross has a fixed size, so the position stays visible at zooms where the circle
        // would be too small.
        GUI::DrawShadowedCross(painter, QPointF(c), fCROSS_SIZE, 2);
    }
    painter.restore();
}
