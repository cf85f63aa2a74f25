#pragma once
// How the selected mask is drawn over the photograph: its opacity and one
// of eight colours. A shortcut overrides the opacity (fully transparent or,
// with Shift, fully opaque) until it is pressed again, while the slider
// keeps its value. No mask is changed here.

#include "editors/selectivepainter/SePa_ControlBase.h"

#include <QColor>
#include <QString>

#include <array>

class CShortcutHelper;
class QButtonGroup;
class QPushButton;

namespace GUI {
class CSlider;
}

class CSePa_MaskDisplayControls : public CSePa_ControlBase<GUI::CGlobalSectionFrame>
{
    Q_OBJECT

public:
    static constexpr int kNumColors = 8;
    static constexpr int kDefaultColor = 3; // yellow
    static constexpr float fMASK_OPACITY_OVERWRITE_MIN = 0.0f;
    static constexpr float fMASK_OPACITY_OVERWRITE_MAX = 1.0f;

    explicit CSePa_MaskDisplayControls(ISePa_Host *host, QWidget *parent = nullptr);
    ~CSePa_MaskDisplayControls() override;

    // The override value while the override is on, else the slider's
    // opacity.
    float GetMaskOpacity() const;
    // The colour of the current index; white for an index outside 0..7.
    QColor GetMaskColor() const;
    static QColor sMaskColor(int index);
    int GetMaskColorIndex() const { return m_iMaskColorIdx; }
    bool IsOpacityOverwritten() const { return m_bMaskOpacityOverwrite; }

    // The slider takes the opacity silently and is enabled exactly while
    // the override is off. The flags are not used.
    void Update(unsigned int flags);
    // Opacity 0.5, override off, yellow; emits nothing, leaves the slider.
    void Clear();
    // On with the value; off when already on with the same value.
    void ToggleMaskOpacityOverwrite(float value);
    // The slider's groove runs from dark grey to the darkened mask colour.
    void SetMaskOpacitySliderStyle();
    const QString &MaskOpacitySliderStyle() const { return m_sSliderStyle; }
    void CreateShortcuts(CShortcutHelper *helper);

    GUI::CSlider *OpacitySlider() const { return m_pMaskOpacitySlider; }
    QPushButton *ColorButton(int index) const;

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnMaskOpacity();
    void OnOpacityOverwriteMin();
    void OnOpacityOverwriteMax();
    void OnMaskColorChanged(int index);

private:
    void CreateMaskColorControls(class QVBoxLayout *layout);

    GUI::CSlider *m_pMaskOpacitySlider = nullptr;
    std::array<QPushButton *, kNumColors> m_apMaskColorButtons{};
    float m_fMaskOpacity = 0.5f;
    float m_fMaskOpacityOverwriteValue = 0.0f;
    bool m_bMaskOpacityOverwrite = false;
    int m_iMaskColorIdx = kDefaultColor;
    QButtonGroup *m_pColorGroup = nullptr;
    QString m_sSliderStyle;
};
