#pragma once
// The tool bar of the selective painter: seven edit buttons choosing the
// painter's tool, the brush-mode and pick-mode buttons, and the sliders of
// the brush and pick settings. It owns one set of paint settings per mask
// type and slot, so every mask keeps its own brush; the sliders always show
// and edit the set of the selected mask. It shows only the controls the
// active tool uses, provides the tool shortcuts and stores the sets in the
// project section.

#include "editors/selectivepainter/SePa_Painter.h"
#include "editors/selectivepainter/SePa_Params.h"
#include "gui/widgets/GUI_SectionFrame.h"

#include <QPair>

#include <array>
#include <memory>

class CShortcutHelper;
class CSePa_MaskDescription;
class ISePa_Host;
class QButtonGroup;
class QHBoxLayout;
class QPushButton;
class QSettings;
class QShortcut;

namespace GUI {
class CButtonGroup;
class CPushButton;
class CPushButtonHideCapsule;
class CSlider;
class CSliderHideCapsule;
} // namespace GUI

class CSePa_PaintControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT

public:
    enum EEditButton
    {
        eEDIT_ADD = 0,
        eEDIT_ADD_CLIP = 1,
        eEDIT_SUBTRACT = 2,
        eEDIT_SUBTRACT_CLIP = 3,
        eEDIT_SMOOTH = 4,
        eEDIT_PICK = 5,
        eEDIT_FILL = 6,
    };
    static constexpr int kNumEditButtons = 7;
    // 14 Standard, 4 Composite, 16 Texture, 1 3-D, 8 Colorfilter,
    // 5 Colorize slots and the fallback set.
    static constexpr int kNumParamSets = 49;
    static constexpr int kFallbackSet = 48;

    explicit CSePa_PaintControls(ISePa_Host *host, QWidget *parent = nullptr);
    ~CSePa_PaintControls() override;

    // One opening of the editor: every set's brush range scaled to the
    // source image, all edit buttons unchecked without a signal.
    void Init();
    // Every set back to its defaults (and not initialised).
    void Clear();
    // Fits the tool row to the `width` the window gives it: the sliders
    // widen to what their titles need, and they go below the buttons when
    // buttons and sliders side by side would be wider.
    void FitToWidth(int width);
    bool AreSlidersBelow() const;

    // The set of a mask; a description that names no set gets the fallback
    // set, reset each time, so edits made to it do not last.
    CSePa_PaintParam *GetPaintParam(const CSePa_MaskDescription &desc);
    const CSePa_PaintParam *GetPaintParam(const CSePa_MaskDescription &desc) const;
    // Index of the set a description names; kFallbackSet for none.
    static int sParamIndex(const CSePa_MaskDescription &desc);

    // Activates the painter from outside (external, with a data id) or from
    // the edit buttons (not external, data id -1); other combinations
    // activate nothing. Escape is enabled exactly while the painter is
    // active.
    void SetPainterActive(CSePa_Painter::EMode mode, int dataId, bool external);
    void SetPainterActive(CSePa_Painter::EMode mode, int dataId) { SetPainterActive(mode, dataId, true); }

    // Sliders and mode buttons show the selected mask's set; then the
    // visibility of the controls.
    void Update();
    void EnableControls();
    void CreateShortcuts(CShortcutHelper *helper);

    void tSave(QSettings &settings) const;
    void tLoad(QSettings &settings, QPair<int, int> &version);

    // The controls, for the editor window and the tests.
    GUI::CPushButton *EditButton(int id) const;
    QPushButton *BrushModeButton(int position) const;
    QPushButton *PickModeButton(int position) const;
    GUI::CSlider *SizeSlider() const { return m_pSliderSize; }
    GUI::CSlider *ToleranceSlider() const { return m_pSliderTolerance; }
    GUI::CSlider *OpacitySlider() const { return m_pSliderOpacity; }
    GUI::CSlider *EdgeDetectSlider() const { return m_pSliderEdgeDetect; }
    GUI::CSlider *SoftnessSlider() const { return m_pSliderSoftness; }
    // The slider a capsule shows; null when it shows nothing.
    GUI::CSlider *ShownSlider(int capsule) const;
    // The button a mode capsule shows; null when it shows nothing.
    QPushButton *ShownModeButton(int position) const;
    QShortcut *StopShortcut() const { return m_pStopShortcut; }
    bool IsExternalActivation() const { return m_bExternalActivation; }

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnEdit(int id);
    void OnStopPainting();
    void OnBrushMode(int id);
    void OnPickMode(int id);
    void OnBrushSize();
    void OnTolerance();
    void OnOpacity();
    void OnEdgeDetect();
    void OnSoftness();
    void OnRestoreEditFocus();

private:
    void CreateEditButtons(QHBoxLayout *panel);
    void CreateModeButtons(QHBoxLayout *panel);
    void CreateSliders(QHBoxLayout *panel, int spacing);
    GUI::CSlider *CreateSlider(const QString &name, int min, int max, const char *tooltipKey);
    void CreateParamSets();
    CSePa_PaintParam &SelectedParam();
    void SetSlidersBelow(bool below);
    void Relayout();

    static constexpr int kSliderMinimumWidth = 110;
    QHBoxLayout *m_pTopRow = nullptr;
    QHBoxLayout *m_pBottomRow = nullptr;
    QWidget *m_pSliderPanel = nullptr;

    ISePa_Host *m_pSelectivePainter;
    GUI::CSliderHideCapsule *m_pCapsuleSizeTolerance = nullptr;
    GUI::CSliderHideCapsule *m_pCapsuleOpacity = nullptr;
    GUI::CSliderHideCapsule *m_pCapsuleEdgeDetect = nullptr;
    GUI::CSliderHideCapsule *m_pCapsuleSoftness = nullptr;
    GUI::CButtonGroup *m_pEditButtonGroup = nullptr;
    std::array<GUI::CPushButton *, kNumEditButtons> m_apEditButtons{};
    std::array<GUI::CPushButtonHideCapsule *, 2> m_apModeCapsules{};
    QShortcut *m_pStopShortcut = nullptr;
    int m_iIdxBrushMode = -1;
    int m_iIdxPickMode = -1;
    int m_iIdxSize = -1;
    int m_iIdxTolerance = -1;
    int m_iIdxOpacity = -1;
    int m_iIdxEdgeDetect = -1;
    int m_iIdxSoftness = -1;
    bool m_bExternalActivation = false;
    std::array<std::unique_ptr<CSePa_PaintParam>, kNumParamSets> m_apPaintParams;

    QButtonGroup *m_pBrushModeGroup = nullptr;
    QButtonGroup *m_pPickModeGroup = nullptr;
    GUI::CSlider *m_pSliderSize = nullptr;
    GUI::CSlider *m_pSliderTolerance = nullptr;
    GUI::CSlider *m_pSliderOpacity = nullptr;
    GUI::CSlider *m_pSliderEdgeDetect = nullptr;
    GUI::CSlider *m_pSliderSoftness = nullptr;
};
