#pragma once
// The overview navigator of the selective painter: the whole source image
// with a white frame around the part the image view shows. A click or a
// drag moves the view's centre there; the wheel zooms the view.

#include "editors/selectivepainter/SePa_Host.h"
#include "gui/base/Helper.h"
#include "gui/widgets/GUI_BaseLabel.h"

#include <QPointF>
#include <QRect>

class CSePa_Radar : public GUI::iCBaseLabel
{
    Q_OBJECT

public:
    explicit CSePa_Radar(ISePa_Host *host, QWidget *parent = nullptr);

    void Init();
    void Exit();
    void Reset();
    // Rebuilds the overview on eUPDATE_SOURCE; repaints in every case.
    void Update(unsigned int flags);

    // Widget point of a relative image position (0, 0 while the image
    // rectangle is 1 x 1 or smaller) and the widget rectangle of a relative
    // area, both corners inclusive.
    QPoint iMapToImageAera(const QPointF &rel) const;
    QRect iMapToImageAera(const Helper::CRectF &rect) const;
    QPointF GetImagePosRel(const Helper::CPoint &pos) const;

    const QRect &GetImageRect() const { return m_ImageRect; }
    const Helper::CRectF &GetZoomAera() const { return m_ZoomAera; }
    bool IsPressed() const { return m_bPressed; }
    // The geometry of the next paint: where the pixmap goes.
    void CalcParam();

public slots:
    void OnSetZoomAera(const Helper::CRectF &aera);

signals:
    void SigUpdate(quint32 flags);
    void SigSetZoomCenter(const QPointF &center);
    void SigWheel(int delta);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void UpdateImage();

    ISePa_Host *m_pSelectivePainter;
    bool m_bPressed = false;
    QRect m_ImageRect{0, 0, -1, -1};
    Helper::CRectF m_ZoomAera{0, 0, 1, 1};
};
