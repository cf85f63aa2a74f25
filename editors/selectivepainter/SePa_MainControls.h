#pragma once
// The top of the selective painter's right column: the radar overview in a
// collapsible box whose open state lasts across program runs, with the 1:1
// button and the zoom slider below it.

#include "editors/selectivepainter/SePa_ControlBase.h"

class CSePa_Radar;
class HDRCollapsible;
class QPushButton;

namespace GUI {
class CSlider;
}

class CSePa_MainControls : public CSePa_ControlBase<GUI::CGlobalSectionFrame>
{
    Q_OBJECT

public:
    // The key the collapsible's open state is kept under.
    static const char *const kCollapsibleKey;

    explicit CSePa_MainControls(ISePa_Host *host, QWidget *parent = nullptr);

    // The radar afresh; the collapsible opens as it was left.
    void Init();
    // With store, the collapsible's state is kept first.
    void Exit(bool store);
    void Update(quint32 flags);

    CSePa_Radar *Radar() const { return m_pRadar; }
    HDRCollapsible *Collapsible() const { return m_pCollapsible; }
    QPushButton *ZoomOneToOneButton() const { return m_p1To1Button; }
    GUI::CSlider *ZoomSlider() const { return m_pZoomSlider; }

signals:
    // Connected to the dialog; nothing emits it.
    void SigUpdate(quint32 flags);

public slots:
    void OnZoom();
    // The view shows the picture at one screen pixel per image pixel.
    void OnZoom1To1();

private:
    HDRCollapsible *m_pCollapsible = nullptr;
    CSePa_Radar *m_pRadar = nullptr;
    QPushButton *m_p1To1Button = nullptr;
    GUI::CSlider *m_pZoomSlider = nullptr;
};
