#pragma once
// The scroll area of the image preview: a drag on the image pans it, a left
// double click switches between fit to screen and 1:1, and the right button
// shows the source image while it is held.

#include <QPoint>
#include <QScrollArea>

class _QScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit _QScrollArea(QWidget *parent);

    bool IsPressed() const { return m_bPressed; }
    bool IsLeftPress() const { return m_bLeftPress; }
    int GetDragDistance2() const { return m_iDragDistance2; }
    bool IsDrawMode() const { return m_bDrawMode; }

signals:
    void cursorDrag(qint32 dx, qint32 dy, quint32 scrollX, quint32 scrollY);
    void sizeUpdated();
    void drawQuit();
    void doubleClick();
    void SigSwapImage(bool source);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPoint m_ptPress;
    int m_iPressScrollX = 0;
    int m_iPressScrollY = 0;
    bool m_bDrawMode = false;
    bool m_bPressed = false;
    int m_iDragDistance2 = 0;
    bool m_bLeftPress = false;
};
