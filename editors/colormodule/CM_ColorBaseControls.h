#pragma once
// The colour module's small controls: the column of hue, saturation and
// value sliders of a layer panel (source or destination), the flat button
// that heads a parameter group, and the display section with the real-time
// switch and the two mask colours.

#include "editors/colormodule/CM_PageControls.h"
#include "editors/colormodule/CM_ProjectSection.h"
#include "gui/widgets/GUI_PushButton.h"

#include <QColor>
#include <QWidget>

class HDRCollapsible;
class QBoxLayout;
class QPushButton;

namespace GUI {
class CSlider;
}

namespace ColorModule {

// Hue 0 .. 359 degrees, saturation and value in percent. Converts between
// slider positions and components 0 .. 1; only a change by the user is
// reported (the setters are silent).
class CColorBaseControls : public QWidget
{
    Q_OBJECT
public:
    enum EMode { eMODE_SOURCE = 0, eMODE_DESTINATION = 1 };
    // The float nearest to 360 / 359: a turn's 360 degrees on 359 steps.
    static const float fHUE_ADJUST;

    CColorBaseControls(EMode mode, QWidget *parent);

    float HueF() const; // v / 360
    float SatF() const; // v / 100
    float ValF() const; // v / 100
    void SetHueF(float h); // v = round(360 h) within 0 .. 359
    void SetHueResetF(float h);
    void SetSatF(float s); // v = integer part of 100 s, clamped by the slider
    void SetSatResetF(float s);
    void SetValF(float v);
    void SetValResetF(float v);

    GUI::CSlider *HueSlider() const { return m_pHueSlider; }
    GUI::CSlider *SatSlider() const { return m_pSatSlider; }
    GUI::CSlider *ValSlider() const { return m_pValSlider; }

signals:
    void SigHueFinished();
    void SigSatFinished();
    void SigValFinished();

private slots:
    void OnHue();
    void OnSat();
    void OnVal();

private:
    void CreateControls(QBoxLayout *layout);

    EMode m_eMode;
    GUI::CSlider *m_pHueSlider = nullptr;
    GUI::CSlider *m_pSatSlider = nullptr;
    GUI::CSlider *m_pValSlider = nullptr;
};

// The flat button heading the source and destination groups of a panel.
class CHeadlineButton : public GUI::CPushButton
{
    Q_OBJECT
public:
    explicit CHeadlineButton(QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;
};

// The display section: real-time update of the wheel, the colour of the
// modified-area mask (8 choices) and of the pick mask (black or white).
// It stays enabled while a colour is being picked.
class CDisplayControls : public CControlBase<GUI::CGlobalSectionFrame>
{
    Q_OBJECT
public:
    static const bool bDEFAULT_COLLAPS_STATE;
    enum { eMM_COLORS = SDisplaySettings::eMM_COLORS };

    explicit CDisplayControls(CColorModule *module);

    void Update(uint flags);
    // Shows the settings; emits nothing.
    void UpdateControls();
    void Reset();
    void Clear() { Reset(); }

    QColor GetPickMaskColor() const;
    QColor GetModifiedMaskColor() const;
    static QColor ModifiedMaskColor(int index);

    const SDisplaySettings &Settings() const { return m_Settings; }
    // Loaded settings; the controls follow at the next Update.
    void SetSettings(const SDisplaySettings &s) { m_Settings = s; }
    bool IsRealtimeUpdate() const { return m_Settings.m_bRealtimeUpdate; }

    GUI::CPushButton *RealtimeButton() const { return m_pRealtimeButton; }
    GUI::CPushButton *PickMaskColorButton() const { return m_pPickMaskColorButton; }
    QPushButton *ModifiedMaskColorButton(int i) const { return m_pMMColorButtons[i]; }
    HDRCollapsible *Section() const { return m_pSection; }

signals:
    void SigUpdate(uint flags);

private slots:
    void OnRealtimeUpdate(bool on);
    void OnMMColorChanged(int index);
    void OnPMColorChanged(bool white);

private:
    void CreateControls(QBoxLayout *layout);
    void CreateModifiedMaskColorControls(QBoxLayout *layout);

    HDRCollapsible *m_pSection = nullptr;
    GUI::CPushButton *m_pRealtimeButton = nullptr;
    GUI::CPushButton *m_pPickMaskColorButton = nullptr;
    QPushButton *m_pMMColorButtons[eMM_COLORS] = {};
    SDisplaySettings m_Settings;
};

} // namespace ColorModule
