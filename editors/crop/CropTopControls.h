#pragma once
// The strip above the crop canvas: the aspect list with the A and B fields
// and the reset of the selection, the centre-crop toggle, the four guide
// buttons, the centre-mark toggle and the two mirror toggles of the spiral.
// Every control writes straight into the crop window's record.

#include "gui/widgets/GUI_SectionFrame.h"
#include "images/CropData.h"

#include <QVector>

class CCropWindow;
class QButtonGroup;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
namespace GUI {
class CComboBox;
class CPushButton;
} // namespace GUI

class CCropTopControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    static const QString strDESC_SEPARATOR;
    static const QString pstrASPECT_ITEM_DESC[CAspectRatio::eRATIO_COUNT];
    static const CAspectRatio::ERatios peASPECT_ITEM_RATIO[CAspectRatio::eRATIO_COUNT];

    explicit CCropTopControls(CCropWindow *window);
    ~CCropTopControls() override;

    void SetUpAspectRatios();
    void SyncData(const SCropData &data);
    void UpdateControls(bool moveFocus);
    void Reset();

    GUI::CComboBox *AspectComboBox() const { return m_pAspectComboBox; }
    QDoubleSpinBox *AspectSpinBox(int i) const { return m_pAspectSpinBoxes[i]; }
    QPushButton *HelperButton(int i) const { return m_pHelperButtons[i]; }
    QButtonGroup *HelperButtonGroup() const { return m_pHelperButtonGroup; }
    GUI::CPushButton *CenterCropButton() const { return m_pCenterCropButton; }
    GUI::CPushButton *CenterMarkButton() const { return m_pCenterMarkButton; }
    GUI::CPushButton *FlipXButton() const { return m_pFlipXButton; }
    GUI::CPushButton *FlipYButton() const { return m_pFlipYButton; }
    QPushButton *AspectResetButton() const { return m_pAspectResetButton; }

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnAspectSelected(int row);
    void OnAspectValueChanged(int which);
    void OnAspectReset();
    void OnHelperChanged(int id);
    void OnEnableCenter(bool on);
    void OnCenterCrop(bool on);
    void OnHelperFlipX(bool on);
    void OnHelperFlipY(bool on);

private:
    CCropWindow *m_pCropWindow;
    QPushButton *m_pAspectResetButton = nullptr;
    GUI::CPushButton *m_pCenterMarkButton = nullptr;
    GUI::CPushButton *m_pCenterCropButton = nullptr;
    GUI::CPushButton *m_pFlipXButton = nullptr;
    GUI::CPushButton *m_pFlipYButton = nullptr;
    GUI::CComboBox *m_pAspectComboBox = nullptr;
    QLabel *m_pColonLabel = nullptr;
    QButtonGroup *m_pHelperButtonGroup = nullptr;
    QDoubleSpinBox *m_pAspectSpinBoxes[2] = {nullptr, nullptr};
    QPushButton *m_pHelperButtons[4] = {nullptr, nullptr, nullptr, nullptr};
    QVector<CAspectRatio::ERatios> m_vecItemRatios;
    QVector<int> m_vecItemIndices;
    bool m_bAspectsSetUp = false;
};
