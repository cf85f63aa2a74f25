/*
 * Paints markers, outlines and generated images, fits and translates texts, and does colour
 * arithmetic channel by channel. The shadowed drawing functions hand a lambda to drawShadowed,
 * which runs it twice with different offsets, so a shape and its shadow share one definition.
 * TruncateString searches by calling SplitString with ever fewer characters. The functions keep no
 * state between calls, and the image functions change the QImage passed in.
 */
#include "gui/widgets/GuiHelpers.h"

#include "gui/base/AppServices.h"
#include "gui/base/Helper.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

namespace GUI {

// ---- Drawing ------------------------------------------------------------------

// Draws the shape once moved by (1, 1) in the shadow colour, then in place
// with the caller's pen; the painter's state is left as it was.
static void drawShadowed(QPainter &p, int width, const std::function<void(const QPointF &)> &shape)
{
    p.save();
    const QPen pen = p.pen();
    // Copying the pen keeps its style and caps for the shadow; only the colour and, for a width
    // above 0, the thickness differ.
    QPen shadow = pen;
    shadow.setColor(QColor(46, 46, 46));
    if (width > 0) shadow.setWidth(width);
    p.setPen(shadow);
    shape(QPointF(1, 1));
    p.setPen(pen);
    shape(QPointF(0, 0));
    p.restore();
}

void DrawEllipse(QPainter &p, const QPointF &c, float rx, float ry)
{
    // The negated test rejects NaN radii along with zero and negative ones.
    if (!(rx > 0.0f && ry > 0.0f)) return;
    p.drawEllipse(QRectF(c.x() - rx, c.y() - ry, 2.0 * rx, 2.0 * ry));
}

void DrawEllipse(QPainter &p, const QPointF &c, float r) { DrawEllipse(p, c, r, r); }

void DrawEllipse(QPainter &p, const QPoint &c, int rx, int ry)
{
    if (rx < 1 || ry < 1) return;
    // QRect corners are inclusive: centre 10 and radius 3 span 7 to 13, an odd 7 pixels with the
    // centre in the middle.
    p.drawEllipse(QRect(QPoint(c.x() - rx, c.y() - ry), QPoint(c.x() + rx, c.y() + ry)));
}

void DrawEllipse(QPainter &p, const QPoint &c, int r) { DrawEllipse(p, c, r, r); }

void DrawShadowedEllipse(QPainter &p, const QPoint &c, int r, int width)
{
    drawShadowed(p, width, [&](const QPointF &o) { DrawEllipse(p, c + o.toPoint(), r); });
}

void DrawArc(QPainter &p, const QPointF &c, float r, float start, float span)
{
    if (!(r > 0.0f)) return;
    // Qt counts arc angles in sixteenths of a degree, so 22.5 degrees becomes 360; a positive span
    // runs counter-clockwise.
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2.0 * r, 2.0 * r), Helper::MathRound(16.0f * start),
              Helper::MathRound(16.0f * span));
}

void DrawArc(QPainter &p, const QPoint &c, int r, int start, int span)
{
    if (r < 1) return;
    // The size 2 * r + 1 gives the same square as the integer DrawEllipse, so an arc and a circle
    // of equal radius coincide.
    p.drawArc(QRect(c.x() - r, c.y() - r, 2 * r + 1, 2 * r + 1), start * 16, span * 16);
}

void DrawShadowedArc(QPainter &p, const QPoint &c, int r, int start, int span, int width)
{
    drawShadowed(p, width, [&](const QPointF &o) { DrawArc(p, c + o.toPoint(), r, start, span); });
}

void DrawShadowedArc(QPainter &p, const QRect &rect, int start, int span, int width)
{
    drawShadowed(p, width, [&](const QPointF &o) {
        p.drawArc(QRect(rect.left(), rect.top(), rect.right() - rect.left() + 1, rect.bottom() - rect.top() + 1)
                      .translated(o.toPoint()),
                  start * 16, span * 16);
    });
}

// Snaps a cross to whole pixels. The shadow offset is added before this step: centre (10.3, 20.6)
// becomes (10, 21) and its shadow (11.3, 21.6) becomes (11, 22), still one pixel apart.
static QPointF roundedCentre(const QPointF &c)
{
    return QPointF(Helper::MathRound(float(c.x()), 0), Helper::MathRound(float(c.y()), 0));
}

void DrawCross(QPainter &p, const QPointF &c, float size)
{
    const QPointF m = roundedCentre(c);
    // The size is the full extent, so 6 lets the arms reach 3 to each side of the centre.
    const double h = size / 2.0f;
    p.drawLine(QLineF(m.x() - h, m.y() - h, m.x() + h, m.y() + h));
    p.drawLine(QLineF(m.x() + h, m.y() - h, m.x() - h, m.y() + h));
}

void DrawCross2(QPainter &p, const QPointF &c, float size)
{
    const QPointF m = roundedCentre(c);
    const double h = size / 2.0f;
    p.drawLine(QLineF(m.x() - h, m.y(), m.x() + h, m.y()));
    p.drawLine(QLineF(m.x(), m.y() - h, m.x(), m.y() + h));
}

void DrawShadowedCross(QPainter &p, const QPointF &c, float size, int width)
{
    drawShadowed(p, width, [&](const QPointF &o) { DrawCross(p, c + o, size); });
}

void DrawShadowedCross2(QPainter &p, const QPointF &c, float size, int width)
{
    drawShadowed(p, width, [&](const QPointF &o) { DrawCross2(p, c + o, size); });
}

void DrawShadowedLine(QPainter &p, const QLine &line, int width)
{
    drawShadowed(p, width, [&](const QPointF &o) { p.drawLine(line.translated(o.toPoint())); });
}

void DrawShadowedText(QPainter &p, int x, int y, const QString &text)
{
    drawShadowed(p, 0, [&](const QPointF &o) { p.drawText(x + int(o.x()), y + int(o.y()), text); });
}

void DrawRectangle(QPainter &p, const QRect &r, const QColor &color)
{
    if (r.right() < r.left() || r.bottom() < r.top()) return;
    p.save();
    p.setPen(QPen(color, 0));
    // QRect::right() is the last pixel inside, while a one-pixel outline reaches one pixel past
    // the rectangle's width. With left 0 and width 10, right() is 9, the rectangle ends at 8 and
    // the outline covers 0 to 9. The painter's current brush fills the interior.
    p.drawRect(QRect(QPoint(r.left(), r.top()), QPoint(r.right() - 1, r.bottom() - 1)));
    p.restore();
}

void DrawRectangle(QPainter &p, const QRect &r, const QColor &first, const QColor &second)
{
    if (r.right() < r.left() || r.bottom() < r.top()) return;
    p.save();
    p.setPen(QPen(second, 0));
    p.drawLine(r.right(), r.bottom(), r.right(), r.top());
    p.drawLine(r.right(), r.bottom(), r.left(), r.bottom());
    // Drawn after the right and bottom edges, so the shared top-right and bottom-left corners end
    // up in the first colour.
    p.setPen(QPen(first, 0));
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    p.restore();
}

void DrawPolygon(QPainter &p, const QPoint *points, unsigned int count)
{
    p.save();
    if (points && count > 0) {
        QPolygon poly;
        for (unsigned int i = 0; i < count; ++i) poly << points[i];
        QPolygon shadow = poly.translated(1, 1);
        for (int i = 0; i < shadow.size(); ++i) {
            // A shifted point that leaves the polygon goes back to its original place. For a
            // square from (0, 0) to (10, 10) only the corner (0, 0) moves, to (1, 1).
            if (!poly.containsPoint(shadow[i], Qt::OddEvenFill)) shadow[i] = poly[i];
        }
        const QPen pen = p.pen();
        const QBrush brush = p.brush();
        p.setPen(Qt::NoPen);
        // This pass fills with the caller's brush and no pen; the outline follows with the pen and
        // no brush, so it does not paint over the fill.
        p.drawPolygon(shadow, Qt::OddEvenFill);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(poly);
        p.setBrush(brush);
    }
    p.restore();
}

// ---- Texts ----------------------------------------------------------------------

QString SplitString(const QString &text, const QString &insert, int n)
{
    if (n >= text.length()) return text;
    // n counts the kept characters without the insert, and an odd one goes to the right:
    // "abcdefgh" with n = 5 gives "ab", the insert, then "fgh".
    if (n > 1) return text.left(n / 2) + insert + text.right(n - n / 2);
    return QString();
}

QString TruncateString(const QString &text, const QString &insert, const QFont &font, int width)
{
    const QFontMetrics fm(font);
    // Holds back the width of two average characters as a margin.
    const int available = width - 2 * fm.averageCharWidth();
    if (available <= 0) return QString();
    // Counting down from the full length makes the first fit the one that keeps the most
    // characters. If not even two characters and the insert fit, SplitString returns an empty
    // string for a longer text, and that is the result.
    for (int n = int(text.length()); n >= 0; --n) {
        const QString s = SplitString(text, insert, n);
        if (fm.horizontalAdvance(s) <= available) return s;
    }
    return SplitString(text, insert, 0);
}

QString TranslateString(const QString &context, const QString &text)
{
    if (context.isEmpty() || text.isEmpty()) return QString();
    // The translator takes keys as UTF-8; Latin-1 would garble umlauts
    // ("Zurück"), so such keys found no translation and came back broken.
    const QByteArray c = context.toUtf8();
    const QByteArray t = text.toUtf8();
    // Qt returns the source text itself when it finds no translation.
    return QCoreApplication::translate(c.constData(), t.constData());
}

QString TranslateString(const QString &context, const QString &text, const QString &splitBy, const QString &joinWith)
{
    if (context.isEmpty() || text.isEmpty() || splitBy.isEmpty()) return QString();
    // Keeping empty parts preserves the number of joins: "A||B" split at "|" has three parts and
    // therefore two joins.
    const QStringList parts = text.split(splitBy, Qt::KeepEmptyParts, Qt::CaseSensitive);
    QString out;
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0 && !joinWith.isEmpty()) out += joinWith;
        // An empty part has no translation; it contributes nothing.
        out += TranslateString(context, parts[i]);
    }
    return out;
}

QString CreateMemorySizeString(unsigned long bytes)
{
    float v = float(bytes) / 1048576.0f;
    QString unit = "MB";
    // The unit changes at 1000 MB although the divisor is 1024, so 1000 MB is about 0.977 GB
    // before rounding, and 1536 MB becomes 1.5 GB.
    if (v >= 1000.0f) {
        v = v / 1024.0f;
        unit = "GB";
    }
    v = Helper::MathRound(v, 1);
    // Six significant digits hide the noise of widening float to double, and the 'g' format drops
    // trailing zeros.
    return QString("%1 %2").arg(double(v), 0, 'g', 6).arg(unit);
}

// ---- Small helpers ----------------------------------------------------------------

bool IsActionButton(Qt::MouseButton b) { return b == Qt::LeftButton; }
bool IsContextButton(Qt::MouseButton b) { return b == Qt::RightButton; }
// Tests one flag of the set, so other buttons may be held at the same time.
bool IsActionButtonPressed(Qt::MouseButtons b) { return b.testFlag(Qt::LeftButton); }
bool IsContextButtonPressed(Qt::MouseButtons b) { return b.testFlag(Qt::RightButton); }
void AdjustLayout(QGridLayout *layout)
{
    if (layout) layout->setSpacing(20);
}
void AdjustLayout(QHBoxLayout *layout)
{
    if (layout) layout->setSpacing(20);
}
void AdjustLayout(QVBoxLayout *layout)
{
    if (layout) layout->setSpacing(4);
}
// A width of 100 becomes 130 + 6 = 136.
int AdjustWidth(int w) { return Helper::MathRound(float(w) * 1.3f) + 6; }
int AdjustHeight(int h) { return Helper::MathRound(float(h) * 1.3f); }
bool IsPixmapValid(const QPixmap *pixmap) { return pixmap && !pixmap->isNull(); }

} // namespace GUI

namespace Helper {

bool DrawCheckerboard(QImage &image, int squares, const QColor &first, const QColor &second)
{
    if (image.isNull() || squares < 1 || !first.isValid() || !second.isValid()) return false;
    QPainter p(&image);
    // Source mode replaces pixels instead of blending, so translucent colours arrive with their
    // own alpha.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(image.rect(), first);
    // Cells are at least 16 pixels wide: 100 pixels in 10 squares would give 10, so 16 is used and
    // cells starting past the edge are skipped below.
    const double s = std::max(double(std::max(image.width(), image.height())) / squares, 16.0);
    for (int i = 0; i < squares; ++i) {
        for (int j = 0; j < squares; ++j) {
            if (((i + j) & 1) == 0) continue;
            if (!(j * s < image.width() && i * s < image.height())) continue;
            // The extra pixel in the last column and row covers a gap that fractional cell sizes
            // could leave at the far edge.
            const double w = (j == squares - 1) ? s + 1 : s;
            const double h = (i == squares - 1) ? s + 1 : s;
            p.fillRect(QRectF(j * s, i * s, w, h), second);
        }
    }
    return true;
}

bool DrawColorCircle(QImage &image, float margin, float innerRadius, QPair<float, float> saturation, float value,
                     bool fill, bool opaque)
{
    const float inner = std::max(innerRadius, 0.0f);
    saturation = MathClamp(saturation, qMakePair(0.0f, 0.0f), qMakePair(1.0f, 1.0f));
    if (image.isNull()) return false;
    // The margin loses its fraction: a 200 x 100 image with margin 5.9 gives 50 - 5 = 45. An inner
    // radius above this result is refused before a pixel is written.
    const int outerI =
        std::max(MathRound(0.5f * float(std::min(image.width(), image.height()))) - int(std::max(margin, 0.0f)), 0);
    const float outer = float(outerI);
    if (!(outer > 0.0f && outer >= inner)) return false;
    const QPointF centre(MathRound(image.width() * 0.5f), MathRound(image.height() * 0.5f));
    if (fill) image.fill(QColor(0, 0, 0, opaque ? 255 : 0));
    const float span = outer - inner;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPointF px(x, y);
            const float d = MathDist(px, centre);
            // Pixels outside the ring are left alone, so without fill the earlier picture stays
            // visible there.
            if (d < inner || d > outer) continue;
            // t is 0 at the inner edge and 1 at the outer; with radii 20 and 100 a distance of 60
            // gives 0.5. Equal radii would divide by zero, hence the fixed 0.
            const float t = span > 0.0f ? (d - inner) / span : 0.0f;
            // fromHsvF takes the hue as a fraction from 0 to 1, hence the division by 360 and the
            // clamp.
            const float hue = MathClamp(MathNormalizeAngleDeg(360.0f - MathAngle(px, centre) - 90.0f) / 360.0f,
                                        0.0f, 1.0f);
            const float sat = MathLerp(saturation.second, saturation.first, t);
            image.setPixelColor(x, y, QColor::fromHsvF(hue, sat, MathClamp(value, 0.0f, 1.0f), 1.0f));
        }
    }
    return true;
}

bool ConvertToGreyscale(QImage &image)
{
    if (image.isNull()) return false;
    // The QRgb access below needs four bytes per pixel. Other depths are converted in place, so
    // the caller's image format can change.
    if (image.depth() != 32) image.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            // The weights add up to 32, which the shift divides out: white stays 255, and (200,
            // 100, 50) gives 4050 >> 5 = 126.
            const int g = (11 * qRed(c) + 16 * qGreen(c) + 5 * qBlue(c)) >> 5;
            line[x] = qRgba(g, g, g, qAlpha(c));
        }
    }
    return true;
}

// Alpha is interpolated like the other channels, and t is passed on without a clamp here.
QColor MathLerp(const QColor &a, const QColor &b, float t)
{
    return QColor(MathLerp(a.red(), b.red(), t), MathLerp(a.green(), b.green(), t), MathLerp(a.blue(), b.blue(), t),
                  MathLerp(a.alpha(), b.alpha(), t));
}

QColor MathCycle(const QColor &a, QColor b, float phase)
{
    return QColor(MathCycle(a.red(), b.red(), phase), MathCycle(a.green(), b.green(), phase),
                  MathCycle(a.blue(), b.blue(), phase), MathCycle(a.alpha(), b.alpha(), phase));
}

QColor MathMean(const QColor &a, const QColor &b)
{
    return QColor(MathMean(a.red(), b.red()), MathMean(a.green(), b.green()), MathMean(a.blue(), b.blue()),
                  MathMean(a.alpha(), b.alpha()));
}

// Sums the red, green and blue differences and ignores alpha, so the result runs from 0 to 765,
// the distance from black to white.
int MathDist(const QColor &a, const QColor &b)
{
    return MathAbs(a.red() - b.red()) + MathAbs(a.green() - b.green()) + MathAbs(a.blue() - b.blue());
}

// Scales the largest channel to 1 and keeps the ratios and alpha: (0.2, 0.4, 0.5) has k = 2 and
// becomes (0.4, 0.8, 1). Black, and colours held in another model such as HSV, come back
// unchanged.
QColor MathNormalizeColorMax(const QColor &c)
{
    QColor out = c;
    if (c.spec() != QColor::Rgb) return out;
    const float m = float(std::max({c.redF(), c.greenF(), c.blueF()}));
    if (m > 0.0f) {
        const float k = 1.0f / m;
        // The clamp stops float rounding from pushing a channel just above 1.
        out.setRgbF(MathClamp(float(c.redF()) * k, 0.0f, 1.0f), MathClamp(float(c.greenF()) * k, 0.0f, 1.0f),
                    MathClamp(float(c.blueF()) * k, 0.0f, 1.0f), c.alphaF());
    }
    return out;
}

} // namespace Helper
