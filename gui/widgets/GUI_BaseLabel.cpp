/*
 * Gives two QLabel variants, one measuring mainly in floating point and one in integers, the same
 * helpers: contents and pixmap rectangles, an inset by the border size, mouse positions as
 * fractions, and theme colours. Both draw their border through one file-local function. Theme
 * codes are resolved again at each call, so no colour is stored in the labels.
 */
#include "gui/widgets/GUI_BaseLabel.h"

#include "gui/base/AppServices.h"
#include "gui/base/Helper.h"
#include "gui/widgets/GuiHelpers.h"

#include <QPainter>
#include <QPixmap>

namespace GUI {

QColor ThemeColor(const QString &code)
{
    bool ok = false;
    // The replaced code must be bare hexadecimal digits; a leading "#" or a code left unreplaced
    // fails to parse and gives black.
    const uint rgb = ReplaceStyleSheetCodes(code).toUInt(&ok, 16);
    return ok ? QColor::fromRgb(QRgb(rgb | 0xFF000000u)) : QColor(Qt::black);
}

namespace {

// The four edges of the contents, one pixel wide, in the border colour;
// nothing when the theme has no border colour.
void drawContentsBorder(QPainter &painter, const QRect &r)
{
    if (!r.isValid() || r.isEmpty()) return;
    bool ok = false;
    const uint rgb = ReplaceStyleSheetCodes("STYLE_BORDERCOLOR").toUInt(&ok, 16);
    // Unlike ThemeColor there is no black fallback here, so a theme can leave the border out.
    if (!ok) return;
    painter.save();
    painter.setPen(QPen(QColor::fromRgb(QRgb(rgb | 0xFF000000u)), 1, Qt::SolidLine));
    // QRect's right and bottom are the last pixels inside it, so all four lines fall within the
    // contents.
    painter.drawLine(r.bottomRight(), r.bottomLeft());
    painter.drawLine(r.bottomRight(), r.topRight());
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.restore();
}

} // namespace

// ---- CBaseLabel -------------------------------------------------------------------

CBaseLabel::CBaseLabel(QWidget *parent) : QLabel(parent) {}

// Negative sizes become 0, and so does a NaN, since it fails the comparison.
void CBaseLabel::SetBorderSize(float size) { m_fBorderSize = size > 0.0f ? size : 0.0f; }

QRectF CBaseLabel::ContentsRect() const { return QRectF(contentsRect()); }

QRectF CBaseLabel::SafeContentsRect() const
{
    const QRectF r = ContentsRect();
    const double b = m_fBorderSize;
    // The contents must be strictly larger than both borders together: with a border of 10, 100 x
    // 50 shrinks to 80 x 30, while a width of 20 gives the empty rectangle.
    if (r.width() > 2.0 * b && r.height() > 2.0 * b) return QRectF(r.x() + b, r.y() + b, r.width() - 2.0 * b, r.height() - 2.0 * b);
    return QRectF(0, 0, 0, 0);
}

QRectF CBaseLabel::PixmapRect() const
{
    const QPixmap pm = pixmap();
    if (!IsPixmapValid(&pm)) return QRectF(0, 0, 0, 0);
    // The size is the pixmap's own, placed at the origin; it does not tell where the label draws
    // it.
    return QRectF(QPointF(0, 0), QSizeF(pm.size()));
}

QPointF CBaseLabel::MousePosToRel(const QPointF &pos) const
{
    const QRectF r = ContentsRect();
    const double w = r.width(), h = r.height();
    // The negated test guards the divisions below. In contents 200 wide, x = 150 gives 0.75, and x
    // = 260 is clamped to 1.
    if (!(w > 0.0 && h > 0.0)) return QPointF(0, 0);
    return QPointF(Helper::MathClamp(pos.x() / w, 0.0, 1.0), Helper::MathClamp(pos.y() / h, 0.0, 1.0));
}

QPointF CBaseLabel::MousePosToRel(const QPoint &pos) const { return MousePosToRel(QPointF(pos)); }

QColor CBaseLabel::ForegroundColor() const { return ThemeColor("STYLE_BACKGROUND+2"); }

QColor CBaseLabel::BackgroundColor() const { return ThemeColor("STYLE_BACKGROUND"); }

void CBaseLabel::DrawBorder(QPainter &painter) const { drawContentsBorder(painter, contentsRect()); }

// ---- iCBaseLabel ------------------------------------------------------------------

iCBaseLabel::iCBaseLabel(QWidget *parent) : QLabel(parent) {}

void iCBaseLabel::iSetBorderSize(int size) { m_iBorderSize = size > 0 ? size : 0; }

QRect iCBaseLabel::iContentsRect() const { return contentsRect(); }

QRect iCBaseLabel::iSafeContentsRect() const
{
    const Helper::CRect r(iContentsRect());
    // A null QRect is the answer when no room is left, so callers should test the result before
    // using it.
    if (!r.isValid() || !r.IsGreater(Helper::CSize(2 * m_iBorderSize, 2 * m_iBorderSize))) return QRect();
    const int b = m_iBorderSize;
    return r.adjusted(b, b, -b, -b);
}

QRect iCBaseLabel::iPixmapRect() const
{
    const QPixmap pm = pixmap();
    if (!IsPixmapValid(&pm)) return QRect();
    return QRect(QPoint(0, 0), pm.size());
}

QPointF iCBaseLabel::iMousePosToRel(const QPoint &pos) const
{
    const QRect r = iContentsRect();
    if (!r.isValid() || r.isEmpty()) return QPointF(0, 0);
    // The conversion to float comes before the division; dividing the integers would cut nearly
    // every position to 0.
    const float x = float(pos.x()) / float(r.width());
    const float y = float(pos.y()) / float(r.height());
    return QPointF(Helper::MathClamp(x, 0.0f, 1.0f), Helper::MathClamp(y, 0.0f, 1.0f));
}

QColor iCBaseLabel::iBackgroundColor() const { return ThemeColor("STYLE_BACKGROUND"); }

void iCBaseLabel::iDrawBorder(QPainter &painter) const { drawContentsBorder(painter, contentsRect()); }

} // namespace GUI
