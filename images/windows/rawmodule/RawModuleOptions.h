#pragma once
// How the RAW adjustment window's preview is displayed: smooth scaling, the
// zoom slider and the display brightness. None of them touches the
// settings; they drive the preview view, which the options reach through
// the functions the window hands them.

#include "gui/widgets/GUI_SectionFrame.h"

#include <functional>

namespace GUI {
class CPushButton;
class CSlider;
} // namespace GUI

// What the options read from and give to the preview view.
struct SRawModuleViewAccess {
    std::function<float()> GetZoomStrengthRel;
    std::function<bool()> IsZoomEnabled;
    std::function<float()> GetBrightnessRel;
    std::function<void(float)> SetZoomStrengthRel;
    std::function<void(float)> SetBrightnessRel;
    bool IsSet() const
    {
        return GetZoomStrengthRel && IsZoomEnabled && GetBrightnessRel && SetZoomStrengthRel && SetBrightnessRel;
    }
};

class CRawModuleOptions : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CRawModuleOptions(QWidget *parent);

    void SetViewAccess(SRawModuleViewAccess access) { m_View = std::move(access); }
    // Every opening turns smooth scaling back on.
    void Init() { m_bSmoothTransform = true; }
    void Update() { UpdateControls(); }
    // Shows the stored flag and the view's zoom and brightness without
    // emitting anything.
    void UpdateControls();
    bool IsSmoothTransform() const { return m_bSmoothTransform; }

    GUI::CPushButton *SmoothTransformButton() const { return m_pSmoothTransformButton; }
    GUI::CSlider *ZoomSlider() const { return m_pZoomSlider; }
    GUI::CSlider *BrightnessSlider() const { return m_pBrightnessSlider; }

signals:
    void SigResetZoom();
    // Always 4: the view repaints, nothing is recalculated.
    void SigUpdate(quint32 flags);

private slots:
    void OnSmoothTransformEnable(bool on);
    void OnZoom();
    void OnBrightness();

private:
    bool m_bSmoothTransform = false;
    GUI::CPushButton *m_pSmoothTransformButton = nullptr;
    GUI::CSlider *m_pZoomSlider = nullptr;
    GUI::CSlider *m_pBrightnessSlider = nullptr;
    SRawModuleViewAccess m_View;
};
