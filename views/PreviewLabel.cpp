/*
 * Paints the zoomed pixmap with its overlays and turns mouse input over it into signals. Mouse
 * positions arrive in label coordinates and pass through MapToPixel, which yields the pixmap pixel
 * for the readout, the wheel zoom and the magnifier. The scroll area holds the press state:
 * paintEvent asks it whether a drag is running and then draws the navigator. In draw mode the
 * mouse handlers collect a stroke instead, which is emitted when a button is released. Overlays
 * are placed relative to the scroll area, so they stay put while the label moves beneath it.
 */
#include "views/PreviewLabel.h"

#include "core/runtime/MP_settings.h"
#include "core/views/MP_compareview.h"
#include "images/HDRPixmapCreator.h"
#include "images/exposure.h"
#include "views/PreviewScrollArea.h"
#include "views/ViewHost.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// One flag for all labels: the setter is static, and the mouse handlers read the flag together
// with the override cursor.
bool s_bColourPick = false;
} // namespace

// The loupe gets no parent so that it is a window of its own and can reach beyond the label. Its
// 105 pixels give each of the 7 cells 15 pixels. The reserved stroke takes 1000 points before it
// has to grow.
_QPreviewLabel::_QPreviewLabel(_QScrollArea *scrollArea) : QLabel(scrollArea), m_pScrollArea(scrollArea)
{
    m_pLoupe = new QLabel(nullptr, Qt::SplashScreen | Qt::WindowStaysOnTopHint);
    m_pLoupe->setFixedSize(105, 105);
    m_pLoupe->hide();
    m_aStroke.reserve(1000);
}

// Without a parent, Qt does not delete the loupe along with the label.
_QPreviewLabel::~_QPreviewLabel() { delete m_pLoupe; }

void _QPreviewLabel::SetColourPickActive(bool active) { s_bColourPick = active; }

bool _QPreviewLabel::IsColourPickActive() { return s_bColourPick; }

// One scale, taken from the widths, serves both axes, so the label has to keep the pixmap's
// proportions. With a pixmap 1200 wide in a label 600 wide, s is 2 and position (100, 50) becomes
// pixel (200, 100). The clamp matters during a drag, when positions outside the label still
// arrive.
bool _QPreviewLabel::MapToPixel(const QPoint &pos, QPoint &pixel) const
{
    const QPixmap pm = pixmap();
    // At tiny zooms the label can be 0 pixels wide: no pixel lies under it.
    if (pm.isNull() || width() <= 0)
        return false;
    const float s = float(pm.width()) / float(width());
    const int x = int(std::trunc(float(pos.x()) * s));
    const int y = int(std::trunc(float(pos.y()) * s));
    pixel = QPoint(std::clamp(x, 0, pm.width() - 1), std::clamp(y, 0, pm.height() - 1));
    return true;
}

// The caller provides room for 49 values. In an image 100 wide, x = 0 moves the centre to 3 and
// reads columns 0 to 6; in one 5 wide, x = 4 stays the centre and the columns read are 1, 2, 3, 4,
// 4, 4, 4.
bool _QPreviewLabel::ReadMagnifierBlock(const QImage &image, const QPoint &pixel, std::uint32_t *block)
{
    const int W = image.width(), H = image.height();
    if (W <= 0 || H <= 0 || !block)
        return false;
    // Centre kept 3 pixels inside the image where the image allows it; a
    // smaller image keeps the centre on the image and repeats its edges.
    const int cx = W >= 7 ? std::clamp(pixel.x(), 3, W - 4) : std::clamp(pixel.x(), 0, W - 1);
    const int cy = H >= 7 ? std::clamp(pixel.y(), 3, H - 4) : std::clamp(pixel.y(), 0, H - 1);
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 7; ++i) {
            const int x = std::clamp(cx - 3 + i, 0, W - 1);
            const int y = std::clamp(cy - 3 + j, 0, H - 1);
            block[j * 7 + i] = image.pixel(x, y);
        }
    return true;
}

void _QPreviewLabel::PreviewGenerationLines(int mode, float progress, float milliseconds, QString &line1,
                                            QString &line2, QString &line3)
{
    line1.clear();
    line2.clear();
    line3.clear();
    // A literal percent sign needs "%%": a lone "%" at the end of a format is
    // no conversion at all.
    const QString percent = QString::asprintf(" ... %3.0f%%", double(progress * 100.0f));
    if (mode == 1) {
        line1 = tr("Vorschaubilder werden erzeugt") + percent;
        line2 = tr("Bitte einen Moment Geduld");
    } else if (mode == 2) {
        line1 = tr("Galerie wird erstellt") + percent;
        line2 = tr("ESC zum abbrechen");
    }
    // One dot is added on both sides per full tenth, so 0.35 puts three before and three after the
    // text.
    const int dots = int(std::trunc(progress * 10.0f));
    for (int i = 0; i < dots; ++i)
        line2 = ". " + line2 + " .";
    // Both values must be above zero, as progress is a divisor. The time used so far is raised by
    // a tenth and scaled by remaining over finished work: 50 s at 0.4 gives 55 * 0.6 / 0.4 = 82.5,
    // cut to 82 and raised to 83, shown as 1 minute 23 seconds. The added second keeps the
    // estimate from reading 0 near the end.
    if (progress > 0.0f && milliseconds > 0.0f) {
        const int r = int(std::trunc(milliseconds * 1.1f / 1000.0f * (1.0f - progress) / progress)) + 1;
        const int m = r / 60, s = r % 60;
        line3 = tr("verbleibende Berechnungszeit") + ": ";
        if (m >= 2)
            line3 += QString::asprintf("%d", m) + " " + tr("Minuten") + " " + QString::asprintf("%d", s) + " " +
                     tr("Sekunden");
        else if (m == 1)
            line3 += "1 " + tr("Minute") + " " + QString::asprintf("%d", s) + " " + tr("Sekunden");
        else
            line3 += QString::asprintf("%d", s) + " " + tr("Sekunden");
    }
}

void _QPreviewLabel::UpdateMagnifier(const QPoint &pixel, const QPoint &globalPos)
{
    const QPixmap pm = pixmap();
    std::vector<std::uint32_t> block(49), out(105 * 105);
    const QImage image = pm.toImage();
    if (ReadMagnifierBlock(image, pixel, block.data())) {
        MP_UI_previewPixelGrid(105, 105, 7, 7, block.data(), out.data());
        // The image borrows the memory of out without copying it, so out must outlive it; 420 is
        // the row length in bytes, 105 pixels of 4 bytes.
        const QImage grid(reinterpret_cast<const uchar *>(out.data()), 105, 105, 420, QImage::Format_ARGB32);
        HDRPixmapCreator creator(&grid);
        m_pLoupe->setPixmap(creator.GetPixmap());
    }
    // The offset keeps the loupe from covering the pixel being picked.
    m_pLoupe->move(globalPos + QPoint(10, 10));
}

void _QPreviewLabel::mouseMoveEvent(QMouseEvent *event)
{
    QPoint q;
    if (MapToPixel(event->position().toPoint(), q)) {
        const QPixmap pm = pixmap();
        // Copying a single pixel first avoids converting the whole pixmap on each mouse move.
        const QImage one = pm.copy(q.x(), q.y(), 1, 1).toImage();
        const QRgb colour = one.isNull() ? 0 : one.pixel(0, 0);
        emit moveSignal(q, colour);
        if (m_bDrawMode) {
            if (event->buttons() & Qt::LeftButton)
                m_aStroke.append(event->position().toPoint());
            repaint();
        } else if (QApplication::overrideCursor() && s_bColourPick) {
            UpdateMagnifier(q, event->globalPosition().toPoint());
            m_pLoupe->show();
        } else {
            m_pLoupe->hide();
        }
    }
    // QLabel ignores mouse events while it shows a pixmap, so they travel on to the scroll area,
    // which handles the drag.
    QLabel::mouseMoveEvent(event);
}

void _QPreviewLabel::mousePressEvent(QMouseEvent *event)
{
    // The press itself is recorded, so a click without any movement still makes a stroke of one
    // point.
    if (m_bDrawMode && (event->buttons() & Qt::LeftButton)) {
        m_aStroke.append(event->position().toPoint());
        repaint();
    }
    QLabel::mousePressEvent(event);
}

void _QPreviewLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_bDrawMode) {
        if (!m_aStroke.isEmpty()) {
            SViewSeries series;
            // The diameter is a twentieth of the longer image side times the brush scale: 6000 x
            // 4000 at scale 1 gives 300. It counts in full-image pixels, whereas the points stay
            // in label coordinates. Without a series it is 0.
            const float m = views::Host().GetCurrentSeries(series)
                                ? float(std::max(series.iWidth, series.iHeight))
                                : 0.0f;
            emit drawEnded(QVarLengthArray<QPoint>(m_aStroke.begin(), m_aStroke.end()),
                           m * 0.1f * 0.5f * m_fBrushScale, m_fBrushValue);
        }
        m_aStroke.clear();
        repaint();
    }
    QLabel::mouseReleaseEvent(event);
}

void _QPreviewLabel::wheelEvent(QWheelEvent *event)
{
    // No zoom while a stroke is being drawn: its points are label positions, and a new label size
    // would shift them against the image.
    if (!(m_bDrawMode && (event->buttons() & Qt::LeftButton))) {
        QPoint q;
        if (!MapToPixel(event->position().toPoint(), q))
            q = QPoint(0, 0);
        emit wheelZoom(event->angleDelta().y(), q);
    }
    // Not passed on: the wheel zooms and never scrolls.
    event->accept();
}

void _QPreviewLabel::enterEvent(QEnterEvent *event)
{
    m_bMouseInside = true;
    if (!m_bDrawMode)
        m_pLoupe->setVisible(QApplication::overrideCursor() && s_bColourPick);
    QLabel::enterEvent(event);
}

void _QPreviewLabel::leaveEvent(QEvent *event)
{
    m_bMouseInside = false;
    emit leaveSignal();
    // The loupe is a separate topmost window and would stay on the screen after the mouse has
    // gone.
    if (!m_bDrawMode)
        m_pLoupe->hide();
    QLabel::leaveEvent(event);
}

// The text is centred in a rectangle that starts 30 pixels below the top of the scroll area, so
// height sets the line's position: 30, 72 and 114 put the centres at 45, 66 and 87. A label lower
// than the scroll area enlarges the rectangle by the difference and moves all lines down by half
// of it. The black copy, 2 pixels off, is drawn first so that it lies underneath.
void _QPreviewLabel::PaintMessage(QPainter &painter, const QString &text, int pointSize, int height,
                                  const QColor &colour)
{
    const int A = m_pScrollArea->width();
    const int extra = std::max(0, m_pScrollArea->height() - this->height());
    QFont font("Arial");
    font.setPointSize(pointSize);
    painter.setFont(font);
    const QPoint shadow = mapFrom(m_pScrollArea, QPoint(2, 32));
    const QPoint origin = mapFrom(m_pScrollArea, QPoint(0, 30));
    painter.setPen(QColor(0, 0, 0, 255));
    painter.drawText(QRect(shadow, QSize(A, height + extra)), Qt::AlignCenter, text);
    painter.setPen(colour);
    painter.drawText(QRect(origin, QSize(A, height + extra)), Qt::AlignCenter, text);
}

void _QPreviewLabel::PaintNavigator(QPainter &painter)
{
    const QPixmap pm = pixmap();
    const int A = m_pScrollArea->width(), B = m_pScrollArea->height();
    const int W = pm.width(), H = pm.height();
    int w = std::clamp(int(float(A) * 0.3f), 0, W);
    int h = std::clamp(int(float(B) * 0.3f), 0, H);
    IExposure::GetScaledSize(w, h, unsigned(W), unsigned(H));
    // The label's width and height are divisors further down, and an empty thumbnail cannot be
    // scaled.
    if (w <= 0 || h <= 0 || width() <= 0 || height() <= 0)
        return;
    // The wanted place is the lower left corner of the scroll area, 25 pixels in. If the label
    // does not reach that far, the navigator is moved back inside it.
    QPoint o = mapFrom(m_pScrollArea, QPoint(25, B - h - 25));
    if (o.x() < 0)
        o.setX(25);
    if (o.y() > height() - h - 22)
        o.setY(height() - h - 25);
    const int ox = o.x(), oy = o.y();

    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPen frame(QColor(Qt::gray), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(ox - 6, oy - 6), QPoint(ox + w + 4, oy + h + 4)));
    frame.setColor(QColor(Qt::darkGray));
    painter.setPen(frame);
    const QRect inner(QPoint(ox - 5, oy - 5), QPoint(ox + w + 4, oy + h + 4));
    painter.drawRect(inner);
    painter.fillRect(inner, QColor::fromRgb(QRgb(MP_UI_GetBackgroundColor())).darker(300));

    // The fast first step leaves only four times the target's pixels for the costly smooth one.
    const QPixmap thumb = pm.scaled(2 * w, 2 * h, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                              .scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(ox, oy, thumb);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The whole thumbnail is darkened here; the visible part is drawn again below at full
    // brightness. QRect includes its second corner point, hence the - 1.
    painter.fillRect(QRect(QPoint(ox, oy), QPoint(ox + w - 1, oy + h - 1)), QColor(0, 0, 0, 128));

    // P and Q are the scroll area's corners in label coordinates, cut to the label. In a label
    // 2000 wide showing 1000 to 1500, a thumbnail 200 wide has its bright part from 100 to 150.
    QPoint P = mapFrom(m_pScrollArea, QPoint(0, 0));
    QPoint Q = mapFrom(m_pScrollArea, QPoint(A, B));
    P = QPoint(std::max(P.x(), 0), std::max(P.y(), 0));
    Q = QPoint(std::min(Q.x(), width()), std::min(Q.y(), height()));
    const int x1 = int(float(P.x()) / float(width()) * float(w));
    const int y1 = int(float(P.y()) / float(height()) * float(h));
    const int x2 = int(float(w) * float(Q.x()) / float(width()));
    const int y2 = int(float(h) * float(Q.y()) / float(height()));
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawPixmap(QPoint(ox + x1, oy + y1), thumb, QRect(x1, y1, x2 - x1, y2 - y1));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setPen(QPen(QColor(224, 224, 255, 255), 2));
    painter.drawRect(QRect(QPoint(ox + x1, oy + y1), QPoint(ox + x2 - 1, oy + y2 - 1)));
}

void _QPreviewLabel::paintEvent(QPaintEvent *)
{
    const QPixmap pm = pixmap();
    if (pm.isNull())
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, MP_UI_GetDisplayQualityMode() == 1);
    painter.drawPixmap(rect(), pm);

    const bool larger = width() > m_pScrollArea->width() || height() > m_pScrollArea->height();
    // A left press shows the navigator at once, another button only after a drag of at least 5
    // pixels, as 3 and 4 across and down give 25. Once shown it stays until the release, even if
    // the mouse returns to its start.
    if (m_pScrollArea->IsPressed() && larger &&
        (m_bOverviewShown || m_pScrollArea->IsLeftPress() || m_pScrollArea->GetDragDistance2() > 24)) {
        m_bOverviewShown = true;
        PaintNavigator(painter);
    } else {
        m_bOverviewShown = false;
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    if (MP_UI_GetBlockUserMode() > 0) {
        const QString text = MP_UI_GetBlockUserMode() == 1 ? tr("Geisterbild Optimierung wird durchgeführt") : QString();
        PaintMessage(painter, text, 18, 30, QColor(255, 255, 255, 255));
    }
    const int generation = MP_UI_GetShowPreviewGenerationMode();
    if (generation > 0) {
        QString l1, l2, l3;
        PreviewGenerationLines(generation, MP_UI_GetPreviewGenerationProgress(),
                               MP_UI_GetPreviewGenerationProgressTime(), l1, l2, l3);
        PaintMessage(painter, l1, 18, 30, QColor(255, 255, 255, 255));
        PaintMessage(painter, l2, 12, 72, QColor(255, 255, 192, 255));
        if (!l3.isEmpty())
            PaintMessage(painter, l3, 11, 114, QColor(255, 255, 255, 255));
    }
}
