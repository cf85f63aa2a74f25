/*
 * Shows the compared pictures at full size with a radar overview and a zoom frame, and pans them
 * by mouse. The position is kept as a centre in fractions of one image; setting it derives a
 * clamped pixel translation. Mouse handlers change that state and then call Update with flags.
 * Update rebuilds the geometry first, then the flagged pixel buffers, then repaints, and
 * paintEvent only draws what is already prepared. The window's record supplies the images and also
 * receives the view parameters for the core call.
 */
#include "views/CSuRe_Image.h"

#include "core/pixels/MP_display.h"
#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_settings.h"
#include "core/views/MP_panoramaview.h"
#include "gui/base/Helper.h"
#include "gui/widgets/GuiHelpers.h"
#include "views/CSRCompareWindow.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

// Fractions of one image's width and height, so 0.5, 0.5 is its middle whatever its size. In
// side-by-side display it still refers to one image, not to the pair.
const QPointF CSuRe_Image::fINITIAL_PIC_CENTER_POS(0.5, 0.5);

namespace {

// Every picture of the view is opaque (alpha 255 from the composer, the
// converter and the checkerboard fill), so the images are wrapped as RGB32:
// the same bytes, drawn without a per-paint alpha conversion.
QImage wrapBuffer(Helper::CARGB32Buffer &buffer)
{
    // QImage uses the buffer's memory without copying it, so the buffer must outlive the image and
    // the image has to be wrapped again after the buffer is created anew.
    return QImage(reinterpret_cast<uchar *>(buffer.GetData()), buffer.GetWidth(), buffer.GetHeight(),
                  4 * buffer.GetWidth(), QImage::Format_RGB32);
}

bool strictlyInside(const QRect &r, const QPoint &p)
{
    // The border pixels themselves do not count as inside: for a rectangle spanning 6 to 793, x
    // hits from 7 to 792. An invalid rectangle is never hit.
    return r.isValid() && p.x() > r.left() && p.x() < r.right() && p.y() > r.top() && p.y() < r.bottom();
}

QColor rgbColor(int rgb) { return QColor::fromRgb(QRgb(unsigned(rgb) & 0xFFFFFFu)); }

} // namespace

CSuRe_Image::CSuRe_Image(CSRCompareWindow *window) : GUI::CBaseLabel(window), m_pWindow(window)
{
    // Without tracking, Qt sends move events only while a button is held, and the zoom frame could
    // not follow a hovering mouse.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    Reset();
}

CSuRe_Image::~CSuRe_Image() { Exit(); }

void CSuRe_Image::Init() { Reset(); }

// Clears geometry and position but leaves the pixel buffers alone; Exit releases those.
void CSuRe_Image::Reset()
{
    m_rWidget = m_rMainFrame = m_rRadarFrame = m_rRadarImage = m_rZoomSize = m_rZoomImage = QRect();
    m_rfZoomRange = QRectF();
    m_ptMouse = QPoint(-1, -1);
    m_ptfCenter = fINITIAL_PIC_CENTER_POS;
    ResetPicTranslation();
    ResetZoom();
}

// Leaves m_ptfCenter untouched, so a picture that is set up again can return to the same image
// point. The empty rectangles make Update and paintEvent skip the picture until InitPicTranslation
// fills them.
void CSuRe_Image::ResetPicTranslation()
{
    m_rPicture = m_rPlacedPicture = m_rView = m_rVisible = m_rRadarView = QRect();
    m_rfViewRange = QRectF();
    m_ptLastDrag = m_ptTranslation = QPoint(0, 0);
    m_iDragMode = 0;
    m_bRadarAvailable = false;
}

void CSuRe_Image::ResetZoom()
{
    m_bZoomFrameVisible = false;
    m_rZoomFrame = QRect();
    m_ptZoomSide = QPoint(1, 1);
    m_iZoomSeparator = 0;
}

void CSuRe_Image::Exit()
{
    // The images refer to the buffers' memory, so they are dropped before the buffers are
    // destroyed.
    m_CheckerboardImage = m_ViewImage = m_RadarImage = m_ZoomImage = m_ZoomCheckerboardImage = QImage();
    for (Helper::CARGB32Buffer *buffer :
         {&m_CheckerboardBuffer, &m_ViewBuffer, &m_RadarBuffer, &m_ZoomBuffer, &m_ZoomCheckerboardBuffer})
        buffer->Destroy();
}

int CSuRe_Image::DisplayModeType() const { return m_pWindow->TopControls()->GetDisplayModeType(); }

// The point of the view where the centre position of the left or only picture is placed. For an
// 800 x 600 view it is (400, 300) on the separator, or (200, 300), the middle of the left half, in
// display type 1.
QPoint CSuRe_Image::Anchor() const
{
    const int divisor = DisplayModeType() == 1 ? 4 : 2;
    return QPoint(m_rView.width() / divisor, m_rView.height() / 2);
}

// The switch alone is not enough: Update must also have found that part of the picture can be out
// of view.
bool CSuRe_Image::ShowRadar() const { return m_bRadarAvailable && m_pWindow->TopControls()->m_bRadarEnabled; }

bool CSuRe_Image::ShowZoom() const { return m_pWindow->TopControls()->m_bZoomEnabled; }

// The steps depend on each other: checkerboards need the frame sizes, the picture setup needs the
// main frame, the radar marker needs the radar rectangle, and the view image needs the visible
// part. Even with flags 0 the geometry is recalculated, but nothing is repainted.
void CSuRe_Image::Update(unsigned int flags)
{
    const MP_SRCOMPARE_DATA &data = m_pWindow->Data();
    m_rWidget = QRect(0, 0, width(), height());
    // QRect's corner constructor includes both corners, so this leaves a 6 pixel border on each
    // side: a widget 800 wide gives 6 to 793, a width of 788.
    m_rMainFrame = QRect(QPoint(6, 6), QPoint(width() - 7, height() - 7));
    m_rZoomSize = QRect(0, 0, Helper::MathRound(fZOOM_IMAGE_SCALE * float(m_rMainFrame.width())),
                        Helper::MathRound(fZOOM_IMAGE_SCALE * float(m_rMainFrame.height())));
    bool repaintWanted = flags & eUF_REPAINT;

    if (flags & eUF_CHECKERBOARDS) {
        CreateCheckerboard(m_rMainFrame, 60, m_CheckerboardBuffer, m_CheckerboardImage);
        CreateCheckerboard(m_rZoomSize, 45, m_ZoomCheckerboardBuffer, m_ZoomCheckerboardImage);
    }
    // Without eUF_CENTER_FROM_RECORD the current centre is reused, which keeps the same image
    // point in focus when the picture is set up for another size or display mode.
    if (flags & eUF_INIT_PICTURE)
        InitPicTranslation((flags & eUF_CENTER_FROM_RECORD) ? QPointF(data.fCenterX, data.fCenterY) : m_ptfCenter);
    if (flags & eUF_RESET_ZOOM)
        ResetZoom();

    if (m_rMainFrame.isValid()) {
        const int mw = m_rMainFrame.width(), mh = m_rMainFrame.height();
        const QSize radar = Helper::MathAdjustAspect(QSize(qRound(mw / 4.0), qRound(mh / 4.0)),
                                                     QSize(data.iResultWidth, data.iResultHeight));
        const int mode = m_pWindow->TopControls()->m_eDisplayMode;
        const int top = (m_rMainFrame.bottom() - m_rMainFrame.top()) - 29 - radar.height();
        // The radar lies on the side that shows the source image: left in modes 1 and 3, right
        // otherwise. With its 6 pixel border the frame stays 30 pixels from the main frame's edge.
        // For a main frame of 6 to 793 and a radar 200 wide, left is 787 - 29 - 200 = 558, and the
        // frame ends at 763.
        const int left = (mode == 1 || mode == 3) ? 42 : (m_rMainFrame.right() - m_rMainFrame.left()) - 29 - radar.width();
        m_rRadarImage = QRect(left, top, radar.width(), radar.height());
        m_rRadarFrame = m_rRadarImage.adjusted(-6, -6, 6, 6);
        if ((flags & eUF_RADAR_IMAGE) && UpdateRadarImage())
            repaintWanted = true;
    }

    if (m_rPicture.isValid() && m_rView.isValid()) {
        // UpdateImage and ViewRange both read the placed and visible rectangles, so these must
        // follow the current translation before either runs.
        m_rPlacedPicture = m_rPicture.translated(m_ptTranslation);
        m_rVisible = m_rPlacedPicture & m_rView;
        if ((flags & eUF_VIEW_IMAGE) && UpdateImage())
            repaintWanted = true;
        const QRect limit = PicTranslationLimit();
        // Measures the visible share at both ends of the allowed translation. The radar is offered
        // only if some share falls below 95 percent. Two 1000 pixel images side by side in a 2000
        // pixel view give 1999 / 2000, so width alone does not call for it.
        const QRectF r1 = ViewRange(m_rPicture.translated(limit.topLeft()), false);
        const QRectF r2 = ViewRange(m_rPicture.translated(limit.bottomRight()), false);
        m_bRadarAvailable = std::min({r1.width(), r1.height(), r2.width(), r2.height()}) < 0.95;
    }

    // The zoom frame's repaint also shows a new view image, so returning here avoids painting
    // twice. If the zoom update yields nothing, a wanted repaint still happens below.
    if ((flags & eUF_ZOOM_AT_MOUSE) && UpdateZoom(m_ptMouse) && UpdateZoomImage()) {
        repaint();
        return;
    }
    if (repaintWanted)
        repaint();
}

void CSuRe_Image::InitPicTranslation(const QPointF &center)
{
    // Done before the checks, so that an early return leaves an empty picture and not the previous
    // one.
    ResetPicTranslation();
    const int W = m_pWindow->Data().iResultWidth, H = m_pWindow->Data().iResultHeight;
    if (!m_rMainFrame.isValid() || W < 0 || H < 0)
        return;
    // Display type 0 lays both images over each other in one picture area; otherwise the area is
    // two images wide.
    m_rPicture = DisplayModeType() == 0 ? QRect(0, 0, W, H) : QRect(0, 0, 2 * W, H);
    // The view may be two images wide even in type 0, because a single picture can be moved to
    // either side of the separator.
    m_rView = QRect(0, 0, std::min(2 * W, m_rMainFrame.width()), std::min(H, m_rMainFrame.height()));
    SetPicCenterPos(center);
}

// The rectangle is only a pair of points: top left holds the smallest translation, bottom right
// the largest.
QRect CSuRe_Image::PicTranslationLimit() const
{
    if (!m_rPicture.isValid() || !m_rView.isValid())
        return QRect(QPoint(0, 0), QPoint(0, 0));
    const int pW = m_rPicture.width(), pH = m_rPicture.height(), vW = m_rView.width(), vH = m_rView.height();
    // The picture's left or right edge may move as far as the middle of the view. For a 1000 pixel
    // picture in an 800 pixel view, x runs from -600 to 400.
    if (DisplayModeType() == 0)
        return QRect(QPoint(vW / 2 - pW, vH - pH), QPoint(vW / 2, 0));
    // Here each half must stay filled. Two 1000 pixel images in an 800 pixel view allow x from 400
    // - 1000 = -600 to 0.
    return QRect(QPoint(vW / 2 - pW / 2, vH - pH), QPoint(0, 0));
}

void CSuRe_Image::CommitPicTranslation(const QPoint &translation)
{
    const QRect limit = PicTranslationLimit();
    m_ptTranslation = Helper::MathClamp(translation, limit.topLeft(), limit.bottomRight());
}

void CSuRe_Image::SetPicCenterPos(const QPointF &center)
{
    if (!m_rPicture.isValid() || !m_rView.isValid())
        return;
    // The width of one image, also when m_rPicture spans two, because the centre is a fraction of
    // a single image.
    const int pw = m_pWindow->Data().iResultWidth, pH = m_pWindow->Data().iResultHeight;
    const QPoint anchor = Anchor();
    if (pw <= 0 || pH <= 0 || anchor == QPoint(0, 0))
        return;
    const QPoint lo(0, 0), hi(pw - 1, pH - 1);
    QPoint p = Helper::MathClamp(QPoint(Helper::MathRound(float(pw * center.x())), Helper::MathRound(float(pH * center.y()))),
                                 lo, hi);
    CommitPicTranslation(anchor - p);
    // The centre is read back from the clamped translation, so it never runs ahead of what is
    // shown. Side by side with a 1000 pixel image and an 800 pixel view, a wanted centre of 0 asks
    // for translation 200, gets 0, and is stored as 200 / 1000 = 0.2.
    p = Helper::MathClamp(anchor - m_ptTranslation, lo, hi);
    m_ptfCenter = QPointF(double(p.x()) / pw, double(p.y()) / pH);
}

void CSuRe_Image::SetDragPicTranslation(const QPoint &pos)
{
    // Last position minus new one: dragging 10 pixels to the right moves the centre 10 pixels to
    // the left in the image, so the picture follows the mouse.
    const QPoint d = m_ptLastDrag - pos;
    m_ptLastDrag = pos;
    const int pw = m_pWindow->Data().iResultWidth, pH = m_pWindow->Data().iResultHeight;
    if (d == QPoint(0, 0) || !m_rPicture.isValid() || pw <= 0 || pH <= 0)
        return;
    SetPicCenterPos(m_ptfCenter + QPointF(double(d.x()) / pw, double(d.y()) / pH));
}

// The clicked point becomes the centre: 50 pixels into a radar 200 wide gives 0.25. A drag that
// leaves the radar gives fractions outside 0 to 1, which SetPicCenterPos clamps.
void CSuRe_Image::SetRadarPicTranslation(const QPoint &pos)
{
    if (!m_rRadarImage.isValid())
        return;
    SetPicCenterPos(QPointF(double(pos.x() - m_rRadarImage.left()) / m_rRadarImage.width(),
                            double(pos.y() - m_rRadarImage.top()) / m_rRadarImage.height()));
}

// The visible part of a placed picture as fractions of its size. Only the hidden left and top come
// from the argument; the extent comes from m_rVisible, which must be current. With 800 of 1000
// columns visible from -100, the range is 0.1 to 0.9 if inclusive, otherwise it ends at the last
// column's index, 0.899.
QRectF CSuRe_Image::ViewRange(const QRect &placed, bool inclusive) const
{
    if (!placed.isValid() || !m_rPicture.isValid())
        return QRectF(0, 0, 0, 0);
    const int e = inclusive ? 0 : -1;
    const int pW = m_rPicture.width(), pH = m_rPicture.height();
    const int maxRow = pH + e, maxCol = pW + e;
    const int vsW = m_rVisible.width(), vsH = m_rVisible.height();
    const int top = Helper::MathClamp(-std::min(placed.top(), 0), 0, maxRow);
    const int left = Helper::MathClamp(-std::min(placed.left(), 0), 0, maxCol);
    const int bottom = Helper::MathClamp(vsH + e + top, 0, maxRow);
    const int right = Helper::MathClamp(vsW + e + left, 0, maxCol);
    const auto rel = [](int v, int size) { return Helper::MathClamp(float(v) / float(size), 0.0f, 1.0f); };
    const float l = rel(left, pW), t = rel(top, pH), r = rel(right, pW), b = rel(bottom, pH);
    return QRectF(l, t, r - l, b - t);
}

// Maps view coordinates, which start at 0, to widget coordinates: the view is centred in the main
// frame, plus the 6 pixel border. A 600 pixel view in a 788 pixel frame starts at 94 + 6 = 100.
QPoint CSuRe_Image::ImageDrawTranslation() const
{
    if (!m_rMainFrame.isValid() || !m_rView.isValid())
        return QPoint(0, 0);
    return QPoint(std::max(0, (m_rMainFrame.width() - m_rView.width()) / 2 + 6),
                  std::max(0, (m_rMainFrame.height() - m_rView.height()) / 2 + 6));
}

bool CSuRe_Image::IsHittingMainFrame(const QPoint &pos) const { return strictlyInside(m_rMainFrame, pos); }
bool CSuRe_Image::IsHittingRadar(const QPoint &pos) const { return strictlyInside(m_rRadarFrame, pos); }
bool CSuRe_Image::IsHittingRadarImage(const QPoint &pos) const { return strictlyInside(m_rRadarImage, pos); }

bool CSuRe_Image::IsHittingImage(const QPoint &pos) const
{
    // m_rVisible is in view coordinates and the mouse in widget coordinates, so the same shift as
    // in painting is applied.
    return m_rVisible.isValid() && strictlyInside(m_rVisible.translated(ImageDrawTranslation()), pos);
}

bool CSuRe_Image::UpdateImage()
{
    if (!m_rView.isValid() || !m_rVisible.isValid() || !m_rPicture.isValid())
        return false;
    const CSuRe_TopControls *controls = m_pWindow->TopControls();
    const int pW = m_rPicture.width();
    // The middle of the view, counted from the first visible column, since the bitmap holds only
    // the visible part. In an 800 pixel view with the picture starting at 200, it is 399 - 200 =
    // 199.
    const int separator = Helper::MathClamp((m_rView.left() + m_rView.right()) / 2 - m_rVisible.left(), 0, pW - 1);
    m_rfViewRange = ViewRange(m_rPlacedPicture, false);
    const int mode = controls->m_eDisplayMode;
    const int displayMode = (mode == 1 || mode == 2 || mode == 3) ? mode : 0;
    // Side by side, the ranges are fractions of the double width; k turns them into fractions of
    // one image. A left edge at 300 of 2000 is 0.15, which becomes 0.3 of a 1000 pixel image.
    const float k = DisplayModeType() == 0 ? 1.0f : 2.0f;
    const int interpolation = controls->m_iInterpolation == 1 ? 1 : 0;

    const QRectF r = ViewRange(m_rPlacedPicture, true);
    const int rw = m_rRadarImage.width(), rh = m_rRadarImage.height();
    // The width is not scaled by k: 800 visible columns of 2000 are 0.4, and each half shows 400
    // of 1000 columns, the same share. Only the marker's position needs the factor.
    const QSize marker(Helper::MathRound(float(rw * r.width())), Helper::MathRound(float(rh * r.height())));
    m_rRadarView = QRect(m_rRadarImage.topLeft(), marker)
                       .translated(Helper::MathClamp(Helper::MathRound(float(rw * r.x() * k)), 0, rw - marker.width()),
                                   Helper::MathClamp(Helper::MathRound(float(rh * r.y())), 0, rh - marker.height()));

    m_ViewBuffer.tCreate(Helper::CSize(m_rVisible.width(), m_rVisible.height()), Helper::eCP_NO_CLEAR);
    MP_SRCOMPARE_DATA &data = m_pWindow->Data();
    const QRectF &v = m_rfViewRange;
    // The window's record carries the request to the core, so these fields are overwritten on each
    // run. The bitmap memory stays owned by m_ViewBuffer, and the record only points to it.
    data.pViewBitmap = m_ViewBuffer.GetData();
    data.iViewWidth = m_rVisible.width();
    data.iViewHeight = m_rVisible.height();
    data.iSeparator = separator;
    data.fTop = float(v.y());
    data.fLeft = k * float(v.x());
    data.fBottom = float(v.y() + v.height());
    data.fRight = k * float(v.x() + v.width());
    data.iDisplayMode = displayMode;
    data.iInterpolation = interpolation;
    if (MP_UI_CalcSRCompareViewBitmap(&data) != 0)
        return false;
    m_ViewImage = QImage(reinterpret_cast<uchar *>(m_ViewBuffer.GetData()), data.iViewWidth, data.iViewHeight,
                         4 * data.iViewWidth, QImage::Format_RGB32);
    return true;
}

bool CSuRe_Image::UpdateRadarImage()
{
    if (!m_rRadarImage.isValid())
        return false;
    const MP_SRCOMPARE_DATA &data = m_pWindow->Data();
    if (!data.pResultImage || data.iResultWidth < 1 || data.iResultHeight < 1)
        return false;
    const int rw = m_rRadarImage.width(), rh = m_rRadarImage.height();
    // Three 16-bit channels for each radar pixel, an intermediate that is converted to 32-bit
    // pixels for display.
    std::vector<std::uint16_t> scaled(size_t(rw) * size_t(rh) * 3);
    m_RadarBuffer.tCreate(Helper::CSize(rw, rh), Helper::eCP_NO_CLEAR);
    {
        // The overview's bands run on the core's task pool: the core is
        // taken for them, so a full-size run in the background ends at its
        // next look first instead of sharing the pool.
        MP_CoreLock core;
        MP_MT_zoomPreviewPicture(data.pResultImage, scaled.data(), float(rw), float(rh), float(rw),
                                 float(data.iResultWidth), float(data.iResultHeight), 0.0f, 0.0f,
                                 float(data.iResultWidth), float(data.iResultHeight));
        MP_UI_ConvertRGB48toARGB8888(rw, rh, scaled.data(), m_RadarBuffer.GetData());
    }
    m_RadarImage = wrapBuffer(m_RadarBuffer);
    return true;
}

bool CSuRe_Image::CreateCheckerboard(const QRect &rect, int brightness, Helper::CARGB32Buffer &buffer, QImage &image)
{
    const QColor dark = rgbColor(MP_UI_GetCheckerBoardColor(brightness - 10));
    const QColor light = rgbColor(MP_UI_GetCheckerBoardColor(brightness));
    if (!rect.isValid())
        return false;
    buffer.tCreate(Helper::CSize(rect.width(), rect.height()), Helper::eCP_NO_CLEAR);
    std::fill_n(buffer.GetData(), buffer.GetPixelCount(), 0u);
    image = wrapBuffer(buffer);
    if (image.isNull())
        return false;
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(image.rect(), dark);
    // Cells of 10 x 10 pixels; those with an odd column and row sum get the light colour over the
    // dark fill. Cells cut by the right or bottom edge are clipped by the painter.
    for (int r = 0; 10 * r < image.height(); ++r)
        for (int c = 0; 10 * c < image.width(); ++c)
            if ((c + r) % 2 == 1)
                painter.fillRect(QRect(10 * c, 10 * r, 10, 10), light);
    return true;
}

void CSuRe_Image::DrawSeparator(QPainter &painter, const QRect &rect)
{
    if (!rect.isValid())
        return;
    // A 3 pixel line with a 1 pixel line on top gives the separator an outline on both sides.
    const int x = rect.left() + rect.width() / 2;
    const QLine line(x, rect.top(), x, rect.bottom() + 1);
    painter.setPen(QPen(rgbColor(MP_UI_GetLineColor(1)), 3, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(line);
    painter.setPen(QPen(rgbColor(MP_UI_GetLineColor(2)), 1, Qt::SolidLine));
    painter.drawLine(line);
}

void CSuRe_Image::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The pictures are opaque, so source mode simply replaces the pixels below. Later layers cover
    // earlier ones: background, checkerboard, view, radar, then zoom frame.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QColor dark = rgbColor(MP_UI_GetBackgroundColor()).darker(300);
    if (m_rWidget.isValid())
        painter.fillRect(m_rWidget, dark);
    if (!m_CheckerboardImage.isNull() && m_rMainFrame.isValid())
        painter.drawImage(m_rMainFrame, m_CheckerboardImage);
    if (m_rVisible.isValid() && m_rWidget.isValid() && !m_ViewImage.isNull()) {
        painter.drawImage(m_rVisible.translated(ImageDrawTranslation()).topLeft(), m_ViewImage);
        DrawSeparator(painter, m_rWidget);
        GUI::DrawRectangle(painter, m_rWidget, Qt::gray, Qt::darkGray);
    }
    if (m_rRadarImage.isValid() && m_rRadarView.isValid() && !m_RadarImage.isNull() && ShowRadar()) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(m_rRadarFrame, dark);
        painter.drawImage(m_rRadarImage, m_RadarImage);
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        // Dims the radar outside the marker: multiplying by 128 of 255 roughly halves each
        // channel, so 200 becomes about 100. The clip leaves out the marker, and both clip and
        // mode are restored before the outlines are drawn.
        painter.setClipRegion(QRegion(m_rRadarFrame).subtracted(QRegion(m_rRadarView)));
        painter.fillRect(m_rRadarFrame, QColor(128, 128, 128, 255));
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setClipping(false);
        GUI::DrawRectangle(painter, m_rRadarView, Qt::white);
        GUI::DrawRectangle(painter, m_rRadarFrame, Qt::gray, Qt::darkGray);
    }
    // The zoom frame is not drawn during a drag, as mouse moves then update only the view image
    // and its content would be out of date.
    if (m_rZoomFrame.isValid() && m_rZoomImage.isValid() && !m_ZoomImage.isNull() && ShowZoom() &&
        m_bZoomFrameVisible && m_iDragMode == 0) {
        painter.setClipRect(m_rMainFrame);
        painter.fillRect(m_rZoomFrame, dark);
        if (!m_ZoomCheckerboardImage.isNull())
            painter.drawImage(m_rZoomFrame.adjusted(6, 6, -6, -6), m_ZoomCheckerboardImage);
        painter.drawImage(m_rZoomImage.translated(6, 6).topLeft(), m_ZoomImage);
        DrawSeparator(painter, m_rZoomFrame);
        GUI::DrawRectangle(painter, m_rZoomFrame, Qt::gray, Qt::darkGray);
    }
}

void CSuRe_Image::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    m_ptMouse = pos;
    if (IsHittingMainFrame(pos)) {
        // The radar takes precedence over the picture beneath it. A press on its border, outside
        // the radar image, starts no drag at all.
        if (ShowRadar() && IsHittingRadar(pos)) {
            if (IsHittingRadarImage(pos)) {
                SetRadarPicTranslation(pos);
                Update(eUF_VIEW_IMAGE);
                m_iDragMode = 2;
            }
        } else if (IsHittingImage(pos)) {
            m_ptLastDrag = pos;
            m_iDragMode = 1;
        }
    }
    GUI::CBaseLabel::mousePressEvent(event);
}

void CSuRe_Image::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    m_ptMouse = pos;
    unsigned int flags = 0;
    // A drag and the zoom exclude each other: while dragging, only the view image is rebuilt.
    if (m_iDragMode == 1) {
        SetDragPicTranslation(pos);
        flags |= eUF_VIEW_IMAGE;
    } else if (m_iDragMode == 2) {
        SetRadarPicTranslation(pos);
        flags |= eUF_VIEW_IMAGE;
    } else if (ShowZoom()) {
        flags |= eUF_ZOOM_AT_MOUSE;
    }
    if (flags)
        Update(flags);
    GUI::CBaseLabel::mouseMoveEvent(event);
}

void CSuRe_Image::mouseReleaseEvent(QMouseEvent *event)
{
    m_ptMouse = event->position().toPoint();
    unsigned int flags = 0;
    if (m_iDragMode != 0) {
        m_iDragMode = 0;
        // Requests a view update so that the repaint, now with the drag mode cleared, can show the
        // zoom frame again.
        flags |= eUF_VIEW_IMAGE;
    }
    if (ShowZoom())
        flags |= eUF_ZOOM_AT_MOUSE;
    Update(flags);
    GUI::CBaseLabel::mouseReleaseEvent(event);
}

void CSuRe_Image::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    m_ptMouse = pos;
    // A double click recentres the picture, except on a shown radar, where quick clicks are meant
    // for positioning.
    if (IsHittingMainFrame(pos) && !(ShowRadar() && IsHittingRadar(pos))) {
        SetPicCenterPos(fINITIAL_PIC_CENTER_POS);
        Update(eUF_VIEW_IMAGE);
    }
    GUI::CBaseLabel::mouseDoubleClickEvent(event);
}

void CSuRe_Image::leaveEvent(QEvent *event)
{
    std::printf("CSuRe_Image::leaveEvent()\n");
    // Standard output may be buffered when it does not go to a terminal; flushing makes the line
    // appear at once.
    std::fflush(stdout);
    if (ShowZoom() && HideZoomFrame())
        Update(eUF_REPAINT);
    GUI::CBaseLabel::leaveEvent(event);
}
