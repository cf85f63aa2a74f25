#pragma once
// The mask panel of the selective painter: the mask type buttons, the
// sub-type selector with the switch and remove buttons, the intensity and
// the layer blend mode of the selected mask, the 17 buttons that edit the
// selected mask as a whole, and a stack of pages with the settings of the
// composite and texture masks. The panel keeps no mask data: every value
// belongs to the mask container's selected mask.

#include "editors/selectivepainter/SePa_ControlBase.h"
#include "editors/selectivepainter/SePa_MaskContainer.h"
#include "editors/selectivepainter/SePa_MaskDescription.h"
#include "editors/selectivepainter/SePa_Thumbnail.h"

#include <QIcon>
#include <QStackedWidget>
#include <QVector>
#include <QWidget>

#include <array>

class CShortcutHelper;
class QButtonGroup;
class QGroupBox;
class QPushButton;
class QVBoxLayout;

namespace GUI {
class CComboBox;
class CPushButton;
class CSlider;
} // namespace GUI

// The pages of the mask types: page 0 is empty, page k + 1 belongs to the
// type index k. The page shown follows the current type while the selected
// mask is switched on.
class CSePa_TypeControlStack : public QStackedWidget
{
    Q_OBJECT

public:
    // A page that paints the group box's gradient on, so that it does not
    // stand out as a block of its own.
    class CNestedTypeControl : public QWidget
    {
    public:
        CNestedTypeControl(QWidget *box, QWidget *parent);
        void SetBackground();

    protected:
        void resizeEvent(QResizeEvent *event) override;
        void showEvent(QShowEvent *event) override;

    private:
        QWidget *m_pBox;
    };

    explicit CSePa_TypeControlStack(QWidget *parent);

    // Stores the type; the page changes with the next ShowCurrentIndex.
    void SetCurrentIndex(int typeIdx) { m_iCurrentIndex = typeIdx; }
    int GetCurrentIndex() const { return m_iCurrentIndex; }
    void ShowCurrentIndex(bool enabled);

signals:
    void SigEnter();
    void SigLeave();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int m_iCurrentIndex = -1;
};

class CSePa_MaskControls : public CSePa_ControlBase<CSePa_ScrollArea>
{
    Q_OBJECT

public:
    static constexpr int kNumTypes = CSePa_MaskDescription::kNumTypes;
    // Mask type per type index, and its bit in a set of mask types.
    static const CSePa_MaskDescription::EType s_pType[kNumTypes];
    static const unsigned int s_puiTypeMask[kNumTypes];
    // Order in which the Standard slots are offered.
    static const unsigned int s_puiStandardOrder[14];

    explicit CSePa_MaskControls(ISePa_Host *host, QWidget *parent = nullptr);
    ~CSePa_MaskControls() override;

    // Offers the types of the set; throws Helper::CExceptionInvalidParameter
    // when it holds no type that has sub-types.
    void Init(unsigned int mask);
    void Update(unsigned int flags);
    void CreateShortcuts(CShortcutHelper *helper);

    static bool IsTypeIdxValid(int i) { return i >= 0 && i < kNumTypes; }
    static bool IsAvailable(int i);
    static bool IsEnabled(int i, unsigned int mask);
    static unsigned int MapToSubTypeIdx(int typeIdx, unsigned int position);
    static QString SubTypeName(int typeIdx, unsigned int slot);
    bool IsMaskAvailable(const CSePa_MaskDescription &desc) const;
    bool AreControlsEnabled() const;

    void ShowLayerMethodControls(bool visible);
    void DeactivateDependantMasks() {}
    // Forgets the composite picture and the texture the pages show.
    void Reset();

    int NumAvailableTypes() const { return m_iNumAvailableTypes; }
    int NumEnabledTypes() const { return m_iNumEnabledTypes; }
    int FirstEnabledTypeIdx() const { return m_iFirstEnabledTypeIdx; }
    int CurrentTypeIdx() const { return m_pTypeStack->GetCurrentIndex(); }

    // The controls, for the editor window and the tests.
    QPushButton *TypeButton(int typeIdx) const { return m_apTypeButtons[size_t(typeIdx)]; }
    GUI::CComboBox *SubTypeSelector() const { return m_pSubTypeSelector; }
    GUI::CComboBox *LayerFXSelector() const { return m_pLayerFXSelector; }
    GUI::CPushButton *ActivateButton() const { return m_pActivateButton; }
    GUI::CPushButton *RemoveButton() const { return m_pRemoveButton; }
    GUI::CSlider *IntensitySlider() const { return m_pIntensitySlider; }
    CSePa_TypeControlStack *TypeStack() const { return m_pTypeStack; }
    GUI::CPushButton *UndoButton() const { return m_pUndoButton; }
    GUI::CPushButton *RedoButton() const { return m_pRedoButton; }
    // 0..5 the morphology buttons, 6 Invert, 7 Clear, 8 Copy.
    GUI::CPushButton *GeneralButton(int i) const { return m_apGeneralButtons[size_t(i)]; }
    GUI::CPushButton *PasteButton() const { return m_vPasteButtons.value(0); }
    // 0 Max, 1 Min, 2 MaxSubMin.
    GUI::CPushButton *PasteModeButton(int i) const { return m_vPasteModeButtons.value(i); }
    GUI::CPushButton *SaveButton() const { return m_pSaveButton; }
    GUI::CPushButton *LoadButton() const { return m_pLoadButton; }

    enum EGeneralButton
    {
        eGB_ERODE_LIGHT = 0,
        eGB_ERODE_STRONG = 1,
        eGB_DILATE_LIGHT = 2,
        eGB_DILATE_STRONG = 3,
        eGB_SMOOTH_LIGHT = 4,
        eGB_SMOOTH_STRONG = 5,
        eGB_INVERT = 6,
        eGB_CLEAR = 7,
        eGB_COPY = 8,
        eNUM_GENERAL_BUTTONS = 9,
    };

signals:
    void SigSelected(CSePa_MaskDescription desc);
    void SigSelectTexture(int index);
    void SigOpenColorWheel(int id, QColor colour);
    void SigStopPainting();
    void SigUpdate(quint32 flags);

public slots:
    void OnTypeSelected(int typeIdx) { OnTypeSelected(typeIdx, false); }
    void OnTypeSelected(int typeIdx, bool forced);
    void OnSubTypeSelected(int position);
    void OnImageEntered() {}
    void OnLayerFXSelected(int position);
    void OnActivate();
    void OnIntensity();
    void OnRemove();

    // The editing buttons.
    void OnUndo();
    void OnRedo();
    void OnInvert();
    void OnClear();
    void OnCopy();
    void OnSave();
    void OnLoad();
    void OnOperation(int id);
    void OnPaste(int mode);
    // One morphology step on the selected mask after an undo point; a step
    // the container refuses leaves the result and the panels as they are.
    void PerformOperation(int op, bool strong);
    void Common_OnDefaults();

protected:
    void showEvent(QShowEvent *event) override;

private:
    CSePa_MaskContainer &Masks() const { return m_pSelectivePainter->MaskContainer(); }
    // The painter recalculates the whole result; the panels follow.
    void Recompute();
    QString ToolTip(const char *key) const;

    void CreateTypeSelector(QVBoxLayout *layout);
    void CreateMaskSelector(QVBoxLayout *layout);
    void CreateMaskControls(QVBoxLayout *layout);
    void CreateGeneralControls(QGroupBox *box);
    void CreateTypeControls(QGroupBox *box, QVBoxLayout *layout);
    GUI::CPushButton *CreateEditButton(const char *icon, const char *tooltip);
    void CreateCommonControls(QVBoxLayout *layout, GUI::CPushButton **defaultsButton);
    void CreateStandardControls(QVBoxLayout *layout) { CreateCommonControls(layout, nullptr); }
    void CreateColorfilterControls(QVBoxLayout *layout) { CreateCommonControls(layout, nullptr); }
    // The composite and texture pages: their controls are built, refreshed
    // and reset here once those pages exist.
    void CreateCompositeControls(QVBoxLayout *layout) { (void)layout; }
    void CreateTextureControls(QVBoxLayout *layout) { (void)layout; }
    void UpdateImageParam() {}
    void UpdateTextureParam() {}
    void UpdateCompositeControls() {}
    void UpdateTextureControls() {}
    void RemoveImage() {}

    void ShowTypeSelectors(unsigned int mask);
    void InitTypeSelector();
    void InitSubTypeSelector();
    void InitTypeControls();
    void UpdateSubTypeSelector();
    void UpdateControls();

    int m_iNumAvailableTypes = 0;
    int m_iNumEnabledTypes = 0;
    int m_iFirstAvailableTypeIdx = -1;
    int m_iFirstEnabledTypeIdx = -1;
    QIcon m_InactiveMaskIcon;
    QIcon m_ActiveMaskIcon;
    GUI::CComboBox *m_pSubTypeSelector = nullptr;
    GUI::CComboBox *m_pLayerFXSelector = nullptr;
    GUI::CPushButton *m_pActivateButton = nullptr;
    GUI::CPushButton *m_pRemoveButton = nullptr;
    GUI::CSlider *m_pIntensitySlider = nullptr;

    GUI::CPushButton *m_pUndoButton = nullptr;
    GUI::CPushButton *m_pRedoButton = nullptr;
    std::array<GUI::CPushButton *, eNUM_GENERAL_BUTTONS> m_apGeneralButtons{};
    QVector<GUI::CPushButton *> m_vPasteButtons;
    QVector<GUI::CPushButton *> m_vPasteModeButtons;
    GUI::CPushButton *m_pSaveButton = nullptr;
    GUI::CPushButton *m_pLoadButton = nullptr;

    // What the composite and texture pages show; their thumbnails exist
    // once the pages are built.
    CSePa_Thumbnail::SIconParam m_COM_IconParam;
    CSePa_Thumbnail::SIconParam m_TXT_IconParam;
    CSePa_Thumbnail *m_pCOM_Thumbnail = nullptr;
    CSePa_Thumbnail *m_pTXT_Thumbnail = nullptr;

    CSePa_TypeControlStack *m_pTypeStack = nullptr;
    std::array<QPushButton *, kNumTypes> m_apTypeButtons{};
    QButtonGroup *m_pTypeGroup = nullptr;
};
