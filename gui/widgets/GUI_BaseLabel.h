#pragma once
// Label bases of the editors' image views: they know where their contents
// lie, turn a mouse position into a relative position on the contents and
// draw a one-pixel border in the theme's border colour. CBaseLabel computes
// in floating point, iCBaseLabel in integers (the selective painter's views).

#include <QColor>
#include <QLabel>
#include <QPointF>
#include <QRect>
#include <QRectF>

class QPainter;

namespace GUI {

// The theme colour of a code such as "STYLE_BACKGROUND" (looked up anew on
// every call); black when the code does not yield a hexadecimal colour.
QColor ThemeColor(const QString &code);

class CBaseLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CBaseLabel(QWidget *parent = nullptr);

    void SetBorderSize(float size);
    float GetBorderSize() const { return m_fBorderSize; }

    QRectF ContentsRect() const;
    // The contents moved in by the border size on every side; the empty
    // rectangle at the origin when the border leaves nothing.
    QRectF SafeContentsRect() const;
    // The pixmap's own rectangle, empty without a valid pixmap.
    QRectF PixmapRect() const;
    // Position relative to the contents size, each coordinate clamped to
    // 0..1; (0, 0) while the contents have no area.
    QPointF MousePosToRel(const QPointF &pos) const;
    QPointF MousePosToRel(const QPoint &pos) const;
    QColor ForegroundColor() const;
    QColor BackgroundColor() const;
    void DrawBorder(QPainter &painter) const;

private:
    float m_fBorderSize = 0.0f;
};

class iCBaseLabel : public QLabel
{
    Q_OBJECT
public:
    explicit iCBaseLabel(QWidget *parent = nullptr);

    void iSetBorderSize(int size);
    int iGetBorderSize() const { return m_iBorderSize; }

    QRect iContentsRect() const;
    // The contents shrunk by the border size on every side; the null
    // rectangle when the border leaves nothing.
    QRect iSafeContentsRect() const;
    QRect iPixmapRect() const;
    QPointF iMousePosToRel(const QPoint &pos) const;
    QColor iBackgroundColor() const;
    void iDrawBorder(QPainter &painter) const;

private:
    int m_iBorderSize = 0;
};

} // namespace GUI
