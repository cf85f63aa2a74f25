#pragma once
// The label inside the image preview's scroll area: it paints the pixmap at
// the current zoom with the navigator, the messages of a blocked
// calculation and of a running preview generation on top, reports the
// pixel under the mouse, and shows the magnifier during a colour pick.

#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QString>
#include <QVarLengthArray>

#include <cstdint>

class _QScrollArea;

class _QPreviewLabel : public QLabel
{
    Q_OBJECT
public:
    explicit _QPreviewLabel(_QScrollArea *scrollArea);
    ~_QPreviewLabel() override;

    // The pixmap pixel under a label position; false while there is no
    // pixmap or the label has no width (tiny zooms). The pixel lies inside
    // the pixmap.
    bool MapToPixel(const QPoint &pos, QPoint &pixel) const;
    bool IsMouseInside() const { return m_bMouseInside; }
    bool IsOverviewShown() const { return m_bOverviewShown; }
    QLabel *Loupe() const { return m_pLoupe; }

    // The position picker's colour pick is running: the magnifier follows
    // the mouse over the label.
    static void SetColourPickActive(bool active);
    static bool IsColourPickActive();

    // The 7 x 7 block of `image` around `pixel`, row by row, moved inside
    // the image at its edges; on images smaller than 7 pixels the outer
    // cells repeat the edge pixels. False for an empty image.
    static bool ReadMagnifierBlock(const QImage &image, const QPoint &pixel, std::uint32_t *block);

    // The three message lines of a running preview or gallery generation
    // (mode 1 or 2) at progress p (0..1) after t milliseconds.
    static void PreviewGenerationLines(int mode, float progress, float milliseconds, QString &line1, QString &line2,
                                       QString &line3);

signals:
    void drawEnded(QVarLengthArray<QPoint> points, float diameter, float value);
    void moveSignal(QPoint pixel, QRgb colour);
    void leaveSignal();
    void wheelZoom(qint32 delta, QPoint pixel);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void UpdateMagnifier(const QPoint &pixel, const QPoint &globalPos);
    void PaintNavigator(class QPainter &painter);
    void PaintMessage(class QPainter &painter, const QString &text, int pointSize, int height, const QColor &colour);

    _QScrollArea *m_pScrollArea = nullptr;
    QLabel *m_pLoupe = nullptr;
    bool m_bDrawMode = false;
    bool m_bMouseInside = false;
    bool m_bOverviewShown = false;
    float m_fBrushScale = 1.0f;
    float m_fBrushValue = 0.0f;
    QImage m_imgBrush;
    int m_iBrushRed = 0;
    int m_iBrushGreen = 0;
    int m_iBrushBlue = 0;
    QVarLengthArray<QPoint, 256> m_aStroke;
};
