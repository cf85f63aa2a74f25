/*
 * Pairs each section frame with the image widget it shows: the frame takes the window's calls, the
 * image widget holds the picture and paints it. The window drives the sections through Exit, Clear
 * and Update, and requests travel the other way as SigUpdate, which the window answers by updating
 * its groups. The radar also exchanges signals with the image view: wheel steps and a new centre
 * go out, the visible area comes back. Exit ends one opening but leaves the widgets in place for
 * the next.
 */
#pragma once
// The two side sections of the colour module window: the radar (the whole
// source small, the part the image view shows marked; click or drag to
// move it, the wheel to zoom, a 1:1 button and a zoom slider) and the
// histogram of the result with the colour under the pointer. Neither is
// disabled while a colour is picked.

#include "editors/colormodule/CM_PageControls.h"
#include "gui/widgets/GUI_BaseLabel.h"
#include "gui/widgets/ImageBuffer.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>

class HDRCollapsible;
class QBoxLayout;
class QPushButton;

namespace GUI {
class CColorElement;
class CSlider;
} // namespace GUI

namespace ColorModule {

class CRadarControls;
class CHistogrammControls;

class CRadarImage : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    static const float fCROSS_SIZE;
    static const float fZOOM_RECT_MIN_SIZE;

    explicit CRadarImage(CRadarControls *section, CColorModule *window);
    ~CRadarImage() override;
    void Init() { Reset(); }
    void Reset();
    void Exit() { CleanUp(); }
    void CleanUp();
    void Update(unsigned int flags);
    void UpdateImage();
    void CalcParam();
    QPointF MapToImageArea(const QPointF &rel) const;
    QRectF MapToImageArea(const QRectF &rel) const;
    QPointF GetImagePosRel(const QPointF &pos) const;
    QRectF ImageRect() const { return m_rectImage; }
    QRectF ZoomAreaRel() const { return m_rectZoomAreaRel; }
    const QImage &Image() const { return m_RadarImage; }

signals:
    void SigUpdate(unsigned int flags);
    // The window's constructor connects this and SigSetZoomCenter straight to the image view, past
    // the section, so a changed signature here needs a changed slot there.
    void SigWheel(int delta);
    void SigSetZoomCenter(QPointF rel);

public slots:
    // Connected to the view's SigSetZoomArea, the return path of SigSetZoomCenter: the radar asks
    // for a centre, the view reports the area.
    void OnSetZoomArea(QRectF area);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    CColorModule *m_pWindow = nullptr;
    bool m_bPressed = false;
    Helper::CARGB32Buffer m_RadarBuffer;
    QImage m_RadarImage;
    QRectF m_rectImage;
    // Held as fractions of the picture: x 0, y 0, width 1, height 1 covers all of it, which serves
    // until the view reports an area.
    QRectF m_rectZoomAreaRel{0, 0, 1, 1};
};

class CRadarControls : public CControlBase<GUI::CGlobalSectionFrame>
{
    Q_OBJECT
public:
    static const bool bDEFAULT_COLLAPS_STATE;
    explicit CRadarControls(CColorModule *window);
    ~CRadarControls() override;
    // Uses m_pRadar unchecked, so the radar must have been created before the window starts an
    // opening.
    void Init() { m_pRadar->Init(); }
    void Exit() { m_pRadar->Exit(); }
    void Reset();
    void Clear() { Reset(); }
    void Update(unsigned int flags);
    void UpdateControls();
    CRadarImage *Radar() const { return m_pRadar; }
    QPushButton *OneToOneButton() const { return m_p1To1Button; }
    GUI::CSlider *ZoomSlider() const { return m_pZoomSlider; }

signals:
    void SigUpdate(unsigned int flags);

public slots:
    // The window listens to the section's SigUpdate, not to the one of CRadarImage, so flags from
    // the image widget need a relay such as this.
    void OnUpdate(unsigned int flags) { emit SigUpdate(flags); }
    void OnZoom();

private:
    void CreateControls(QBoxLayout *layout);
    HDRCollapsible *m_pSection = nullptr;
    CRadarImage *m_pRadar = nullptr;
    QPushButton *m_p1To1Button = nullptr;
    GUI::CSlider *m_pZoomSlider = nullptr;
};

class CHistogrammImage : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    CHistogrammImage(CHistogrammControls *section, CColorModule *window);
    ~CHistogrammImage() override;
    void Init() {}
    void Exit() { CleanUp(); }
    void CleanUp();
    void Update(unsigned int flags);
    bool UpdateImage();
    const QImage &Image() const { return m_HistogramImage; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CColorModule *m_pWindow = nullptr;
    Helper::CARGB32Buffer m_HistogramBuffer;
    QImage m_HistogramImage;
};

class CHistogrammControls : public CControlBase<GUI::CGlobalSectionFrame>
{
    Q_OBJECT
public:
    static const bool bDEFAULT_COLLAPS_STATE;
    explicit CHistogrammControls(CColorModule *window);
    ~CHistogrammControls() override;
    // Empty, and CColorModule::Init does not call it; work added here needs a call there too.
    void Init() {}
    void Exit() { m_pHistogram->Exit(); }
    void Reset();
    void Clear() { Reset(); }
    void Update(unsigned int flags);
    CHistogrammImage *Histogram() const { return m_pHistogram; }
    GUI::CColorElement *Swatch() const { return m_pSwatch; }

signals:
    void SigUpdate(unsigned int flags);

public slots:
    void OnSetMouseColor(bool valid, QColor colour);

private:
    HDRCollapsible *m_pSection = nullptr;
    CHistogrammImage *m_pHistogram = nullptr;
    GUI::CColorElement *m_pSwatch = nullptr;
    GUI::CColorElement *m_pRGB = nullptr;
    GUI::CColorElement *m_pHSL = nullptr;
};

} // namespace ColorModule
