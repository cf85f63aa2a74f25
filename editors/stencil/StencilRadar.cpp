/*
 * Draws a reduced view of the painter's image and turns mouse input on it into signals. Update()
 * has CalcParam() fit the image into the widget and queues a repaint; painting and the mouse
 * mapping both read the rectangles cached there, so they have no effect or a fixed answer until it
 * has run. The visible part is not cached: it is fetched from the painter for each drawing. Clicks
 * leave as relative image positions and the wheel as its raw delta; nothing here changes the zoom
 * itself.
 */
#include "editors/stencil/StencilRadar.h"

#include "editors/stencil/StencilPainter.h"
#include "gui/base/Helper.h"
#include "gui/widgets/GuiHelpers.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

CStencilPainterRadarLabel::CStencilPainterRadarLabel(CStencilPainter *painter)
    : GUI::CBaseLabel(painter), m_pPainter(painter)
{
    // Moves now arrive without a pressed button too, which is why mouseMoveEvent() has to test
    // m_bDragging.
    setMouseTracking(true);
    Reset();
}

void CStencilPainterRadarLabel::Reset()
{
    m_bDragging = false;
    m_rectContents = m_rectImage = m_rectImageArea = QRectF();
}

void CStencilPainterRadarLabel::Update()
{
    CalcParam();
    update();
}

void CStencilPainterRadarLabel::CalcParam()
{
    // Cleared first, so that an early return leaves empty rectangles, which the paint and mapping
    // code test for.
    m_rectContents = m_rectImage = m_rectImageArea = QRectF();
    const QRect contents = contentsRect();
    const Helper::SImageMetric &image = m_pPainter->Image();
    if (contents.isEmpty() || !image.IsValid())
        return;
    m_rectContents = QRectF(contents);
    m_rectImage = QRectF(0, 0, image.size.width(), image.size.height());
    const QSizeF fitted =
        Helper::MathAdjustAspect(QSizeF(contents.width() - 2.0 * fBORDER, contents.height() - 2.0 * fBORDER),
                                 m_rectImage.size());
    // Written as a negation so that a NaN size is turned away as well.
    if (!(fitted.width() > 0 && fitted.height() > 0))
        return;
    // Relative to the corner of the contents, not of the widget; paintEvent() adds that offset.
    // Contents of 206 x 106 with a fitted size of 200 x 100 give an origin of (3, 3).
    m_rectImageArea = QRectF(float(0.5 * std::max(contents.width() - fitted.width(), 0.0)),
                             float(0.5 * std::max(contents.height() - fitted.height(), 0.0)), fitted.width(),
                             fitted.height());
}

QPointF CStencilPainterRadarLabel::MapToImageAera(const QPointF &rel) const
{
    if (m_rectImageArea.isEmpty())
        return QPointF(0, 0);
    return QPointF(m_rectImageArea.width() * rel.x() + m_rectImageArea.x(),
                   m_rectImageArea.height() * rel.y() + m_rectImageArea.y());
}

QRectF CStencilPainterRadarLabel::MapToImageAera(const QRectF &rel) const
{
    return QRectF(MapToImageAera(rel.topLeft()), MapToImageAera(QPointF(rel.x() + rel.width(), rel.y() + rel.height())));
}

QPointF CStencilPainterRadarLabel::GetImagePosRel(const QPoint &p) const
{
    if (m_rectImageArea.isEmpty())
        return QPointF(-1, -1);
    const QPointF rel = MousePosToRel(p);
    const QRectF &a = m_rectImageArea;
    // The margin around the image counts too: with an area 200 wide at x = 3 the result runs from
    // -0.015 to 1.015, so a drag can reach slightly past the image edge.
    const double px = std::clamp(rel.x() * m_rectContents.width() - a.x(), -a.x(), a.width() + a.x());
    const double py = std::clamp(rel.y() * m_rectContents.height() - a.y(), -a.y(), a.height() + a.y());
    return QPointF(px / a.width(), py / a.height());
}

QRectF CStencilPainterRadarLabel::ZoomMarker() const
{
    QRectF r = MapToImageAera(m_pPainter->GetZoomRect());
    // A one-pixel outline covers one pixel more than the rectangle's width and height.
    r.setWidth(r.width() - 1.0);
    r.setHeight(r.height() - 1.0);
    return r;
}

bool CStencilPainterRadarLabel::DrawsCross() const
{
    const QRectF r = ZoomMarker();
    return !(r.width() >= fZOOM_RECT_MIN_SIZE && r.height() >= fZOOM_RECT_MIN_SIZE);
}

void CStencilPainterRadarLabel::mousePressEvent(QMouseEvent *event)
{
    m_bDragging = true;
    emit SigSetZoomCenter(GetImagePosRel(event->position().toPoint()));
    GUI::CBaseLabel::mousePressEvent(event);
}

void CStencilPainterRadarLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bDragging)
        emit SigSetZoomCenter(GetImagePosRel(event->position().toPoint()));
    GUI::CBaseLabel::mouseMoveEvent(event);
}

void CStencilPainterRadarLabel::mouseReleaseEvent(QMouseEvent *event)
{
    m_bDragging = false;
    GUI::CBaseLabel::mouseReleaseEvent(event);
}

void CStencilPainterRadarLabel::wheelEvent(QWheelEvent *event)
{
    emit SigWheel(event->angleDelta().y(), event->position().toPoint());
    GUI::CBaseLabel::wheelEvent(event);
}

void CStencilPainterRadarLabel::paintEvent(QPaintEvent *)
{
    const QPixmap *pixmap = m_pPainter->GetPixmap(1);
    if (!GUI::IsPixmapValid(pixmap) || m_rectImage.isEmpty() || m_rectImageArea.isEmpty())
        return;
    QPainter painter(this);
    // Background and image replace what is there; the frame or cross is then blended over them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.fillRect(contentsRect(), BackgroundColor());
    painter.drawPixmap(m_rectImageArea.translated(m_rectContents.topLeft()), *pixmap, m_rectImage);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QPen(QColor(255, 255, 255, 255), 1, Qt::SolidLine));
    const QRectF r = ZoomMarker().translated(m_rectContents.topLeft());
    if (!DrawsCross())
        painter.drawRect(r);
    else
        GUI::DrawCross(painter, r.center(), fCROSS_SIZE);
}
