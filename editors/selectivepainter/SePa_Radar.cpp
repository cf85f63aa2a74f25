/*
 * Paints a small copy of the host's source image with a frame around the visible area, and turns
 * mouse input into signals. Update() with eUPDATE_SOURCE has UpdateImage() scale the source into
 * the label's pixmap; each paint then runs CalcParam() to centre that pixmap and maps the zoom
 * area onto it. Press and drag go the other way, from widget point to relative image position,
 * using the rectangle left by the last CalcParam(). The widget does not zoom anything itself: a
 * listener has to answer the signals and send the new area back through OnSetZoomAera().
 */
#include "editors/selectivepainter/SePa_Radar.h"

#include "core/pixels/MP_display.h"
#include "core/runtime/MP_corelock.h"
#include "core/pixels/MP_zoom.h"
#include "gui/widgets/GuiHelpers.h"
#include "gui/widgets/ImageBuffer.h"
#include "images/HDRPixmapCreator.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cstdio>

CSePa_Radar::CSePa_Radar(ISePa_Host *host, QWidget *parent) : GUI::iCBaseLabel(parent), m_pSelectivePainter(host)
{
    iSetBorderSize(Helper::MathRound(3.0f));
    // With tracking on, move events also arrive while no button is held, which is why
    // mouseMoveEvent() checks m_bPressed.
    setMouseTracking(true);
    Reset();
}

void CSePa_Radar::Init()
{
    Exit();
    Reset();
}

void CSePa_Radar::Exit() { setPixmap(QPixmap()); }

void CSePa_Radar::Reset()
{
    m_bPressed = false;
    // Width and height of -1 make the rectangle empty; GetImagePosRel() answers (-1, -1) until
    // CalcParam() has found a real one.
    m_ImageRect = QRect(0, 0, -1, -1);
    m_ZoomAera = Helper::CRectF(0, 0, 1, 1);
}

// Stores the area without asking for a repaint: the frame moves at the next paint, for example
// after Update(0).
void CSePa_Radar::OnSetZoomAera(const Helper::CRectF &aera) { m_ZoomAera = aera; }

void CSePa_Radar::Update(unsigned int flags)
{
    if (flags & eUPDATE_SOURCE) UpdateImage();
    update();
}

void CSePa_Radar::UpdateImage()
{
    const Helper::SImageMetric src = m_pSelectivePainter ? m_pSelectivePainter->GetSourceImage() : Helper::SImageMetric();
    const QRect c = iContentsRect();
    // Returning here, or after a failed allocation below, leaves the previous pixmap in place.
    if (!src.IsValid() || c.isEmpty()) return;
    // A long panorama fits with a side that rounds to 0; the overview is
    // then one pixel thick instead of an error thrown into the event loop.
    const QSize f = Helper::MathMax(Helper::MathAdjustAspect(c.size(), QSize(src.size)), QSize(1, 1));
    Helper::CRGB48Buffer rgb48;
    Helper::CARGB32Buffer argb;
    try {
        rgb48.tCreate(Helper::CSize(f), Helper::eCP_ON_CREATE);
        argb.tCreate(Helper::CSize(f), Helper::eCP_ON_CREATE);
    } catch (const std::exception &e) {
        std::printf("CSePa_Radar::UpdateImage() -> %s\n", e.what());
        return;
    }
    const float sw = float(src.size.width());
    const float sh = float(src.size.height());
    {
        // The overview's bands run on the core's task pool: the core is
        // taken for them, so a full-size run in the background ends at its
        // next look first instead of sharing the pool.
        MP_CoreLock core;
        MP_MT_zoomPreviewPicture(src.buffer, rgb48.GetData(), float(f.width()), float(f.height()), float(f.width()), sw,
                                 sh, 0.0f, 0.0f, sw, sh);
        MP_UI_ConvertRGB48toARGB8888(f.width(), f.height(), rgb48.GetData(), argb.GetData());
    }
    // QImage wraps the argb memory without copying it, at 4 bytes per pixel and row, so argb must
    // outlive both the image and its use by the creator.
    const QImage image(reinterpret_cast<const uchar *>(argb.GetData()), f.width(), f.height(), qsizetype(f.width()) * 4,
                       QImage::Format_ARGB32);
    HDRPixmapCreator creator(&image);
    setPixmap(creator.GetPixmap());
}

void CSePa_Radar::CalcParam()
{
    m_ImageRect = QRect(0, 0, -1, -1);
    const QRect safe = iSafeContentsRect();
    const QRect pm = iPixmapRect();
    if (safe.isEmpty() || pm.isEmpty()) return;
    const QSize f = Helper::MathAdjustAspect(safe.size(), pm.size());
    // Half of the spare room goes to the left: a 100 x 100 pixmap in a 200 x 100 area gives dx =
    // 50 and dy = 0.
    const int dx = Helper::MathRound(float(Helper::MathMax(safe.width() - f.width(), 0)) * 0.5f);
    const int dy = Helper::MathRound(float(Helper::MathMax(safe.height() - f.height(), 0)) * 0.5f);
    m_ImageRect = QRect(safe.topLeft() + QPoint(dx, dy), f);
}

QPoint CSePa_Radar::iMapToImageAera(const QPointF &rel) const
{
    if (!Helper::MathIsGreater(m_ImageRect, QSize(1, 1))) return QPoint(0, 0);
    const QRect &r = m_ImageRect;
    // QRect::right() is left + width - 1, so 1.0 lands on the last pixel inside the image. With
    // left 10 and width 101, right is 110 and 0.5 maps to 10 + 50 = 60.
    return QPoint(r.left() + Helper::MathRound(float(r.right() - r.left()) * float(rel.x())),
                  r.top() + Helper::MathRound(float(r.bottom() - r.top()) * float(rel.y())));
}

QRect CSePa_Radar::iMapToImageAera(const Helper::CRectF &rect) const
{
    return QRect(iMapToImageAera(rect.topLeft()), iMapToImageAera(rect.bottomRight()));
}

QPointF CSePa_Radar::GetImagePosRel(const Helper::CPoint &pos) const
{
    const QRect c = iContentsRect();
    if (m_ImageRect.isEmpty() || c.isEmpty()) return QPointF(-1, -1);
    const QPointF u = iMousePosToRel(pos);
    auto axis = [](int left, int extent, double rel, int size) {
        // The clamp holds the point inside the contents, not inside the image, so the margins give
        // values below 0 or above 1. With image left 50 and width 100 in contents 200 wide, rel 0
        // gives -50 / 100 = -0.5 and rel 1 gives 149 / 100 = 1.49.
        const int d = Helper::MathClamp(-left + Helper::MathRound(float(extent - 1) * float(rel)), -left, -left + extent - 1);
        return double(d) / double(size);
    };
    return QPointF(axis(m_ImageRect.left(), c.width(), u.x(), m_ImageRect.width()),
                   axis(m_ImageRect.top(), c.height(), u.y(), m_ImageRect.height()));
}

void CSePa_Radar::paintEvent(QPaintEvent *)
{
    // Recomputed on every paint, so the geometry follows a resize or a new pixmap without extra
    // calls; the mouse handlers then read the same m_ImageRect.
    CalcParam();
    const QRect c = iContentsRect();
    if (m_ImageRect.isEmpty() || c.isEmpty()) return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.fillRect(c, iBackgroundColor());
    const QPixmap pm = pixmap();
    if (GUI::IsPixmapValid(&pm)) painter.drawPixmap(m_ImageRect, pm, pm.rect());
    painter.setPen(QPen(QColor(255, 255, 255, 255), 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    // At high zoom the visible area may shrink to a few pixels here; below 5 x 5 a cross at its
    // centre stands in for the frame.
    const QRect r = iMapToImageAera(m_ZoomAera);
    if (Helper::MathIsGreaterOrEqual(r, QSize(5, 5)))
        // A one-pixel outline covers width + 1 pixels: pull the far edges in.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    else
        GUI::DrawCross(painter, QPointF((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2), 6.0f);
}

void CSePa_Radar::mousePressEvent(QMouseEvent *event)
{
    m_bPressed = true;
    emit SigSetZoomCenter(GetImagePosRel(event->position().toPoint()));
    GUI::iCBaseLabel::mousePressEvent(event);
}

void CSePa_Radar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bPressed) emit SigSetZoomCenter(GetImagePosRel(event->position().toPoint()));
    GUI::iCBaseLabel::mouseMoveEvent(event);
}

void CSePa_Radar::mouseReleaseEvent(QMouseEvent *event)
{
    m_bPressed = false;
    GUI::iCBaseLabel::mouseReleaseEvent(event);
}

void CSePa_Radar::wheelEvent(QWheelEvent *event)
{
    // Qt counts in eighths of a degree, so a common mouse wheel notch arrives as 120 or -120.
    emit SigWheel(event->angleDelta().y());
    GUI::iCBaseLabel::wheelEvent(event);
}
