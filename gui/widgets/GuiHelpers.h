#pragma once
// Shared painting, image, colour and text helpers of the editors and widgets:
// markers with a one-pixel dark shadow (#2E2E2E, one pixel right and down) so
// they stay visible on any picture, checkerboards and colour rings, colour
// arithmetic and fitting texts into a width. The standard message boxes are
// in gui/windows/GuiMessages.h.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QPair>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>

class QGridLayout;
class QHBoxLayout;
class QPainter;
class QPixmap;
class QVBoxLayout;
class QWidget;

namespace GUI {

// ---- Drawing ------------------------------------------------------------------
void DrawEllipse(QPainter &p, const QPointF &c, float rx, float ry);
void DrawEllipse(QPainter &p, const QPointF &c, float r);
void DrawEllipse(QPainter &p, const QPoint &c, int rx, int ry);
void DrawEllipse(QPainter &p, const QPoint &c, int r);
void DrawShadowedEllipse(QPainter &p, const QPoint &c, int r, int width);
void DrawArc(QPainter &p, const QPointF &c, float r, float start, float span);
void DrawArc(QPainter &p, const QPoint &c, int r, int start, int span);
void DrawShadowedArc(QPainter &p, const QPoint &c, int r, int start, int span, int width);
void DrawShadowedArc(QPainter &p, const QRect &rect, int start, int span, int width);
void DrawCross(QPainter &p, const QPointF &c, float size);
void DrawCross2(QPainter &p, const QPointF &c, float size);
void DrawShadowedCross(QPainter &p, const QPointF &c, float size, int width);
void DrawShadowedCross2(QPainter &p, const QPointF &c, float size, int width);
void DrawShadowedLine(QPainter &p, const QLine &line, int width);
void DrawShadowedText(QPainter &p, int x, int y, const QString &text);
void DrawRectangle(QPainter &p, const QRect &r, const QColor &color);
void DrawRectangle(QPainter &p, const QRect &r, const QColor &first, const QColor &second);
void DrawPolygon(QPainter &p, const QPoint *points, unsigned int count);

// ---- Texts ----------------------------------------------------------------------
QString SplitString(const QString &text, const QString &insert, int n);
QString TruncateString(const QString &text, const QString &insert, const QFont &font, int width);
QString TranslateString(const QString &context, const QString &text);
QString TranslateString(const QString &context, const QString &text, const QString &splitBy, const QString &joinWith);
QString CreateMemorySizeString(unsigned long bytes);

// ---- Small helpers ----------------------------------------------------------------
bool IsActionButton(Qt::MouseButton b);
bool IsContextButton(Qt::MouseButton b);
bool IsActionButtonPressed(Qt::MouseButtons b);
bool IsContextButtonPressed(Qt::MouseButtons b);
void AdjustLayout(QGridLayout *layout);
void AdjustLayout(QHBoxLayout *layout);
void AdjustLayout(QVBoxLayout *layout);
int AdjustWidth(int w);
int AdjustHeight(int h);
bool IsPixmapValid(const QPixmap *pixmap);

} // namespace GUI

namespace Helper {

// ---- Image operations on 32-bit pixels; false for a null image ---------------------
bool DrawCheckerboard(QImage &image, int squares, const QColor &first, const QColor &second);
bool DrawColorCircle(QImage &image, float margin, float innerRadius, QPair<float, float> saturation, float value,
                     bool fill, bool opaque);
bool ConvertToGreyscale(QImage &image);

// ---- Colour arithmetic ------------------------------------------------------------
QColor MathLerp(const QColor &a, const QColor &b, float t);
QColor MathCycle(const QColor &a, QColor b, float phase);
QColor MathMean(const QColor &a, const QColor &b);
int MathDist(const QColor &a, const QColor &b);
QColor MathNormalizeColorMax(const QColor &c);

} // namespace Helper
