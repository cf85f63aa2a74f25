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
#include <functional>

class CShortcutHelper;
class QButtonGroup;
class QGroupBox;
class QLayout;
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

// What the composite page needs of the application. The editor window
// hands in the main window's functions; tests put their own in.
struct SSePa_CompositeServices
{
    // Asks for a picture file to open; empty when cancelled. When not given,
    // the mask container's file dialog asks.
    std::function<QString()> imageFileDialog;
    // Loads a picture into an RGB48 buffer of width x height, rescaled to
    // exactly that size, and reports the picture's own size; 0 on success,
    // -1 unreadable or no memory, -2 no samples, -7 bad size, -8 no path.
    // When not given, the image loader with its progress window.
    std::function<int(const QString &path, int width, int height, unsigned short *samples, int *loadedWidth,
                      int *loadedHeight)>
        loadImageToRGB48Buffer;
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

    void SetCompositeServices(SSePa_CompositeServices services) { m_CompositeServices = std::move(services); }

    // The composite page: asks for a picture and loads it, stretched to the
    // image size, into the selected composite mask's picture; true when a
    // picture was loaded. RemoveImage paints that picture with the
    // checkerboard. UpdateImageParam rebuilds what the page's thumbnail
    // shows from the selected mask.
    bool LoadImage();
    void RemoveImage();
    void UpdateImageParam();
    // The texture page: rebuilds what its thumbnail shows.
    void UpdateTextureParam();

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

    // The composite page's sliders in page order, and the texture page's.
    enum ECompositeSlider
    {
        eCOM_ASPECT = 0,
        eCOM_ZOOM,
        eCOM_SCROLL_H,
        eCOM_SCROLL_V,
        eCOM_LUMINANCE,
        eCOM_CONTRAST,
        eCOM_SATURATION,
        eNUM_COM_SLIDERS,
    };
    enum ETextureSlider
    {
        eTXT_SCALE = 0,
        eTXT_SCALE_H,
        eTXT_SCALE_V,
        eTXT_OFFSET_H,
        eTXT_OFFSET_V,
        eTXT_LUMINANCE,
        eTXT_CONTRAST,
        eTXT_GAMMA_R,
        eTXT_GAMMA_G,
        eTXT_GAMMA_B,
        eTXT_COLOR_SOURCE,
        eTXT_SPECULARITY,
        eTXT_IMAGE_STRUCTURE,
        eTXT_DISTORT_H,
        eTXT_DISTORT_V,
        eNUM_TXT_SLIDERS,
    };
    CSePa_Thumbnail *ImageThumbnail() const { return m_pImageThumbnail; }
    GUI::CPushButton *TilingButton() const { return m_pTilingButton; }
    GUI::CPushButton *AutoAspectButton() const { return m_pAutoAspectButton; }
    GUI::CPushButton *FlipXButton() const { return m_pFlipXButton; }
    GUI::CPushButton *FlipYButton() const { return m_pFlipYButton; }
    GUI::CSlider *CompositeSlider(int i) const { return m_apCompositeSliders[size_t(i)]; }
    GUI::CPushButton *ImageDefaultsButton() const { return m_pImageDefaultsButton; }
    const CSePa_Thumbnail::SIconParam &ImageIconParam() const { return m_ImageIconParam; }
    CSePa_Thumbnail *TextureThumbnail() const { return m_pTextureThumbnail; }
    GUI::CSlider *TextureSlider(int i) const { return m_apTextureSliders[size_t(i)]; }
    GUI::CPushButton *TextureDefaultsButton() const { return m_pTextureDefaultsButton; }
    const CSePa_Thumbnail::SIconParam &TextureIconParam() const { return m_TextureIconParam; }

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

    // The composite page.
    void COM_OnImageClicked();
    void COM_OnTiling();
    void COM_OnAutoAspect();
    void COM_OnImageFlipX();
    void COM_OnImageFlipY();
    void COM_OnAspect() { COM_OnSlider(eCOM_ASPECT); }
    void COM_OnZoom() { COM_OnSlider(eCOM_ZOOM); }
    void COM_OnScrollH() { COM_OnSlider(eCOM_SCROLL_H); }
    void COM_OnScrollV() { COM_OnSlider(eCOM_SCROLL_V); }
    void COM_OnLuminance() { COM_OnSlider(eCOM_LUMINANCE); }
    void COM_OnContrast() { COM_OnSlider(eCOM_CONTRAST); }
    void COM_OnSaturation() { COM_OnSlider(eCOM_SATURATION); }

    // The texture page.
    void TXT_OnTextureClicked();
    void TXT_OnSelect(int index);
    void TXT_OnScale() { TXT_OnSlider(eTXT_SCALE); }
    void TXT_OnScaleH() { TXT_OnSlider(eTXT_SCALE_H); }
    void TXT_OnScaleV() { TXT_OnSlider(eTXT_SCALE_V); }
    void TXT_OnOffsetH() { TXT_OnSlider(eTXT_OFFSET_H); }
    void TXT_OnOffsetV() { TXT_OnSlider(eTXT_OFFSET_V); }
    void TXT_OnLuminance() { TXT_OnSlider(eTXT_LUMINANCE); }
    void TXT_OnContrast() { TXT_OnSlider(eTXT_CONTRAST); }
    void TXT_OnGammaR() { TXT_OnSlider(eTXT_GAMMA_R); }
    void TXT_OnGammaG() { TXT_OnSlider(eTXT_GAMMA_G); }
    void TXT_OnGammaB() { TXT_OnSlider(eTXT_GAMMA_B); }
    void TXT_OnColorSource() { TXT_OnSlider(eTXT_COLOR_SOURCE); }
    void TXT_OnSpecularity() { TXT_OnSlider(eTXT_SPECULARITY); }
    void TXT_OnImageStructure() { TXT_OnSlider(eTXT_IMAGE_STRUCTURE); }
    void TXT_OnDistortH() { TXT_OnSlider(eTXT_DISTORT_H); }
    void TXT_OnDistortV() { TXT_OnSlider(eTXT_DISTORT_V); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    CSePa_MaskContainer &Masks() const { return m_pSelectivePainter->MaskContainer(); }
    // The painter recalculates the whole result; the panels follow.
    void Recompute();
    QString ToolTip(const char *key) const;

    // The widget that layout lays out (the panel itself while the layout
    // has none): controls are built there, so that adding them to the
    // layout does not move them, and a moved widget has its style worked
    // out again for every widget inside it.
    QWidget *LayoutOwner(QLayout *layout);
    void CreateTypeSelector(QVBoxLayout *layout);
    void CreateMaskSelector(QVBoxLayout *layout);
    void CreateMaskControls(QVBoxLayout *layout);
    void CreateGeneralControls(QGroupBox *box);
    void CreateTypeControls(QGroupBox *box, QVBoxLayout *layout);
    GUI::CPushButton *CreateEditButton(const char *icon, const char *tooltip);
    void CreateCommonControls(QVBoxLayout *layout, GUI::CPushButton **defaultsButton);
    void CreateStandardControls(QVBoxLayout *layout) { CreateCommonControls(layout, nullptr); }
    void CreateColorfilterControls(QVBoxLayout *layout) { CreateCommonControls(layout, nullptr); }
    // The composite and texture pages: built once, refreshed from the
    // selected mask by every update while their type is current.
    void CreateCompositeControls(QVBoxLayout *layout);
    void CreateTextureControls(QVBoxLayout *layout);
    void UpdateCompositeControls();
    void UpdateTextureControls();
    // One slider moved: its relative value into the selected mask's
    // record, then the result is recalculated.
    void COM_OnSlider(int slider);
    void TXT_OnSlider(int slider);
    // Flips the selected composite picture left-right (mirror) or
    // top-bottom.
    void COM_FlipImage(bool mirror);
    // Recalculates the result and has the thumbnails rebuilt too.
    void RecomputeAndReselect();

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

    // The texture page.
    CSePa_Thumbnail *m_pTextureThumbnail = nullptr;
    std::array<GUI::CSlider *, eNUM_TXT_SLIDERS> m_apTextureSliders{};
    GUI::CPushButton *m_pTextureDefaultsButton = nullptr;
    CSePa_Thumbnail::SIconParam m_TextureIconParam;
    // False until the thumbnail shows the current m_TextureIconParam.
    bool m_bTextureIconSet = false;

    // The composite page.
    CSePa_Thumbnail *m_pImageThumbnail = nullptr;
    GUI::CPushButton *m_pTilingButton = nullptr;
    GUI::CPushButton *m_pAutoAspectButton = nullptr;
    GUI::CPushButton *m_pFlipXButton = nullptr;
    GUI::CPushButton *m_pFlipYButton = nullptr;
    std::array<GUI::CSlider *, eNUM_COM_SLIDERS> m_apCompositeSliders{};
    GUI::CPushButton *m_pImageDefaultsButton = nullptr;
    CSePa_Thumbnail::SIconParam m_ImageIconParam;
    bool m_bImageIconSet = false;
    SSePa_CompositeServices m_CompositeServices;

    CSePa_TypeControlStack *m_pTypeStack = nullptr;
    std::array<QPushButton *, kNumTypes> m_apTypeButtons{};
    QButtonGroup *m_pTypeGroup = nullptr;
};
