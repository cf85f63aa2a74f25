#pragma once
// The panel of one colour layer in the layer list: a header row (open
// button, number, active switch, source and destination swatches with their
// pick buttons, remove and move buttons) and, while the layer is open, a
// tool row (invert, copy, paste, show and save the modified-area mask) and
// the parameter area (colour wheel, source and destination value controls,
// softness, two contrasts, reset). The panel holds the layer record; every
// edit changes it at once and is announced with SigUpdate(flags); the
// window's update dispatch then refreshes the controls from the record.

#include "editors/colormodule/CM_ColorImage.h"
#include "editors/colormodule/CM_LayerData.h"

#include <QWidget>

class QBoxLayout;
class QLabel;

namespace GUI {
class CCheckBox;
class CColorElement;
class CPushButton;
class CSlider;
} // namespace GUI

namespace ColorModule {

class CColorControls;
class CColorBaseControls;
class CHeadlineButton;

class CColorLayer : public QWidget, public IColorWheelOwner
{
    Q_OBJECT
public:
    // The container of a row or area, in the style's panel colour.
    class CNestedAreaBaseWidget : public QWidget
    {
    public:
        explicit CNestedAreaBaseWidget(QWidget *parent);

    protected:
        void showEvent(QShowEvent *event) override;
    };

    explicit CColorLayer(CColorControls *owner);
    ~CColorLayer() override;

    void Init();
    void Exit();
    void Reset();
    void SetIndex(int index) { m_iIndex = index; }
    int Index() const { return m_iIndex; }
    QString LayerName(int index) const;
    QString GroupName() const;
    void tSave(QSettings &ini) const;
    void tLoad(const QSettings &ini);

    bool IsOpen() const { return m_bOpen; }
    bool IsPickingSrcColor() const { return m_bPickingSrc; }
    bool IsPickingDstColor() const { return m_bPickingDst; }
    void Open() { OnOpen(true); }
    void Close() { OnOpen(false); }
    void StopPickingColor();
    void SetSrcResetValues();
    void SetDstResetValues();
    void Update(uint flags);
    void UpdateControls();
    void UpdateColorElements();

    SLayerData &Data() { return m_Data; }
    const SLayerData &Data() const { return m_Data; }

    // IColorWheelOwner
    SLayerData &WheelLayerData() override { return m_Data; }
    const SLayerData &WheelLayerData() const override { return m_Data; }
    bool IsWheelPanelEnabled() const override { return isEnabled(); }
    bool IsRealtimeUpdate() const override;

    // The controls, for the list's shortcuts and for tests.
    CColorImage *Wheel() const { return m_pColorImage; }
    GUI::CPushButton *OpenButton() const { return m_pOpenButton; }
    GUI::CCheckBox *ActiveSwitch() const { return m_pActiveCheckBox; }
    GUI::CPushButton *PickSrcButton() const { return m_pPickSrcButton; }
    GUI::CPushButton *PickDstButton() const { return m_pPickDstButton; }
    GUI::CPushButton *PasteButton() const { return m_pPasteButton; }
    GUI::CPushButton *ResetButton() const { return m_pResetButton; }
    GUI::CPushButton *MoveUpButton() const { return m_pMoveUpButton; }
    GUI::CPushButton *MoveDownButton() const { return m_pMoveDownButton; }
    GUI::CSlider *SoftnessSlider() const { return m_pSoftnessSlider; }
    GUI::CSlider *SatContrastSlider() const { return m_pSatContrastSlider; }
    GUI::CSlider *ValContrastSlider() const { return m_pValContrastSlider; }
    CColorBaseControls *SrcControls() const { return m_pSrcControls; }
    CColorBaseControls *DstControls() const { return m_pDstControls; }
    QLabel *NumberLabel() const { return m_pNumberLabel; }
    QWidget *ParameterArea() const { return m_pParamArea; }

signals:
    void SigUpdate(uint flags);
    void SigRemoveLayer(int index);
    void SigSaveModifiedMask();
    void SigMoveUp(int index);
    void SigMoveDown(int index);

public slots:
    void OnOpen(bool open);
    void OnPickSrcColor(bool on);
    void OnPickDstColor(bool on);
    void OnInvert(bool on);
    void OnMoveUp();
    void OnMoveDown();
    void OnCopy();
    void OnPaste();
    void OnShowModifiedMask(bool on);
    void OnSaveModifiedMask();
    void OnReset();

private slots:
    void OnRemove();
    void OnLayerActive(bool on);
    void OnUpdate(uint flags);
    void OnSrcHeadline();
    void OnSrcHue();
    void OnSrcSat();
    void OnSrcVal();
    void OnSrcSoftness();
    void OnDstHeadline();
    void OnDstHue();
    void OnDstSat();
    void OnDstVal();
    void OnDstSatContrast();
    void OnDstValContrast();

private:
    void CreateHeaderControls(QBoxLayout *layout);
    void CreateMainControls(QBoxLayout *layout);
    bool Ask(const QString &title, const QString &text);

    CColorControls *m_pOwner = nullptr;
    int m_iIndex = -1;
    SLayerData m_Data;
    bool m_bOpen = false;
    bool m_bPickingSrc = false;
    bool m_bPickingDst = false;

    GUI::CPushButton *m_pOpenButton = nullptr;
    QLabel *m_pNumberLabel = nullptr;
    GUI::CCheckBox *m_pActiveCheckBox = nullptr;
    GUI::CPushButton *m_pPickSrcButton = nullptr;
    GUI::CColorElement *m_pSrcColor = nullptr;
    GUI::CColorElement *m_pDstColor = nullptr;
    GUI::CPushButton *m_pPickDstButton = nullptr;
    GUI::CPushButton *m_pRemoveButton = nullptr;
    GUI::CPushButton *m_pMoveUpButton = nullptr;
    GUI::CPushButton *m_pMoveDownButton = nullptr;
    QWidget *m_pToolArea = nullptr;
    GUI::CPushButton *m_pInvertButton = nullptr;
    GUI::CPushButton *m_pCopyButton = nullptr;
    GUI::CPushButton *m_pPasteButton = nullptr;
    GUI::CPushButton *m_pShowMaskButton = nullptr;
    GUI::CPushButton *m_pSaveMaskButton = nullptr;
    QWidget *m_pParamArea = nullptr;
    CColorImage *m_pColorImage = nullptr;
    CHeadlineButton *m_pSrcHeadline = nullptr;
    CColorBaseControls *m_pSrcControls = nullptr;
    GUI::CSlider *m_pSoftnessSlider = nullptr;
    CHeadlineButton *m_pDstHeadline = nullptr;
    CColorBaseControls *m_pDstControls = nullptr;
    GUI::CSlider *m_pSatContrastSlider = nullptr;
    GUI::CSlider *m_pValContrastSlider = nullptr;
    GUI::CPushButton *m_pResetButton = nullptr;
};

} // namespace ColorModule
