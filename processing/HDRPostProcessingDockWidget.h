#pragma once
// The post-processing dock: the editing modes, the operator catalogue with
// one page of controls per operator, the lists of available and applied
// operators with their filters, and the applied operator stack, whose every
// change ends in a recalculation request to the main window. The panels of
// the sharpening and finishing areas are built by their own source files.

#include "gui/base/HostExportArea.h"
#include "gui/windows/HDRDockWidget.h"

#include <QColor>
#include <QDomElement>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "processing/FilmTypeFile.h"
#include "processing/FinishingPanelKeys.h"
#include "processing/PostProcessing.h"

class QCheckBox;
class QDomDocument;
class QDoubleSpinBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidgetItem;
class QPushButton;
class QSettings;
class QStackedWidget;
class QVBoxLayout;
class HDRAlgorithmBrowser;
class HDRCollapsible;
class HDRPositionPicker;
class HDRSlider;
class HDRTonemappingListWidget;
class HDRPostProcessListWidget;
class _QListWidget;
class _QRadarLabel;
class CExposureSeries;
struct MP_SRCOMPARE_DATA;
namespace GUI {
class CComboBox;
class CLineEdit;
} // namespace GUI

// What the dock asks of the main window; every entry may stay empty (no
// main window: tests, tools). Set before the dock is constructed, since the
// constructor reads the add-on catalogues.
struct SPostProcessingDockHost {
    QString userDataPath;                                   // per-user folder
    std::function<QString(int)> addonXmlName;               // catalogue file name of add-on slot n
    std::function<bool(int)> addonIsValid;
    std::function<void()> updateCurrentPostProcessing;      // the recalculation request
    std::function<void(const QString &)> usageKey;          // usage counter
    std::function<void()> highlight;                        // highlight the dock
    std::function<bool()> confirmationsOn;                  // "Sicherheitsabfragen immer anzeigen"
    // The sharpening panel's colour-space weights (red, green, blue); empty:
    // straight to the core.
    std::function<void(float, float, float)> setLuminanceWeights;
    QString builtInCatalogue;                               // empty: ":/operators/PPOperators.xml"
    // The open states of collapsible panels kept across program runs.
    std::function<void(const QString &, bool)> collapsibleToSettings;
    std::function<bool(const QString &)> collapsibleContainsSettings;
    std::function<bool(const QString &)> collapsibleFromSettings;
    // The series' combined picture (RGB48) with its size; null without one.
    std::function<const std::uint16_t *(int &, int &)> actualHDRBuffer;

    // ---- The operator pages' buttons ----------------------------------------------
    // A yes/no question (title, text): true for "Ja"; empty: a message box.
    std::function<bool(const QString &, const QString &)> askYesNo;
    // The texture chooser of a texture slider: the slider value picked, or
    // below 0 for none. Empty: no chooser, the texture buttons are disabled.
    std::function<int(HDRSlider *)> textureSelectorShow;
    // The geometry painter on a geometry picker with the operator's name:
    // true when the user confirmed. Empty: no painter, the edit buttons are
    // disabled.
    std::function<bool(HDRPositionPicker *, const QString &)> geometryPainterShow;
    // The options' preview flag, and a click on the image preview's
    // preview-mode button.
    std::function<bool()> previewMode;
    std::function<void()> togglePreviewMode;
    // A usage counter of the statistics object (name, amount).
    std::function<void(const QString &, int)> statisticValue;
    // Marks the project changed: save action, change counter, timeline,
    // window title.
    std::function<void()> markProjectChanged;
    // The text the image preview shows over the picture.
    std::function<void(const QString &)> setPreviewDisplayText;
    // The image preview's scroll position, kept and restored around the
    // layer-mode browser.
    std::function<void()> rememberImagePosition;
    std::function<void()> recoverImagePosition;
    std::function<void()> stopPresetPreviews;
    // The current result (RGB48) with its size; null without one.
    std::function<const std::uint16_t *(int &, int &)> actualResultBuffer;
    // The film-type file; empty: FilmTypeFilePath().
    QString filmTypeFile;
    // The main window's variant browser; null or empty: none.
    std::function<HDRAlgorithmBrowser *()> algorithmBrowser;
    // Saves a picture (RGB48, width, height) as an image file; true when written.
    std::function<bool(const QString &, const std::uint16_t *, int, int)> saveImageFile;
    // Milliseconds of a steady clock; empty: the core's clock.
    std::function<double()> clock;
    // Lets pending events through; empty: the application's event loop.
    std::function<void()> processEvents;
    // The animated web export (false) or its movie variant (true) with a
    // JPEG quality, author and title; empty: nothing happens.
    std::function<void(bool, int, const QString &, const QString &)> animExport;

    // ---- Loupe and point of interest ----------------------------------------------
    // The post-processing result (RGB48) with its size; null without one.
    std::function<const std::uint16_t *(int &, int &)> actualPPBuffer;
    // True while the mouse pointer is over the image view's picture.
    std::function<bool()> mouseInsidePicture;
    // Runs the compare window modally on the record.
    std::function<int(const MP_SRCOMPARE_DATA &)> showCompareWindow;
    // The settings window's "switch to full resolution when the point of
    // interest is switched on".
    std::function<bool()> autoPOIFullsize;
    // Scrolls the image view so that the relative position is centred.
    std::function<void(float, float)> moveImageToPosition;

    // ---- The local adjustments panel ------------------------------------------------
    // Runs the selective painter modally on the mask types: true when the
    // user accepted. Empty: the open button is disabled.
    std::function<bool(unsigned int)> showSelectivePainter;
    // The settings window's "automatischen Undo-Punkt vor dem selektiven
    // Zeichnen", and saving an undo point.
    std::function<bool()> autoUndoSelectivePaint;
    std::function<void()> setUndo;
    // Whether the presets dock is there and shown, and rebuilding its
    // previews.
    std::function<bool()> presetsDockVisible;
    std::function<void()> createPresetPreviews;

    // ---- The correction panel and copy to original ---------------------------------
    // Runs the stencil painter modally on a picture (RGB48) of the given
    // size, null without one: true when the user accepted. Empty: the open
    // button is disabled.
    std::function<bool(const std::uint16_t *, int, int)> showStencilPainter;
    // The settings window's "automatischen Undo-Punkt vor der
    // Sensorfehlerkorrektur".
    std::function<bool()> autoUndoStencil;
    // Empty the selective painter's masks and the stencil painter's list.
    std::function<void()> clearSelectivePainter;
    std::function<void()> clearStencilPainter;
    // The image view's real-time button and a click on it.
    std::function<bool()> realTimeMode;
    std::function<void()> toggleRealTimeMode;
    // Recomputes the series' combined picture without refreshing the views.
    std::function<void()> updateHDRForced;
    // The series copy to original writes into; empty: g_pExposureSeries.
    std::function<CExposureSeries *()> exposureSeries;
    // A notice (warning or information, title, text) with one button;
    // empty: a message box.
    std::function<void(bool, const QString &, const QString &)> showNotice;
    // Opens the RAW adjustment window. Empty: the combined panel's RAW
    // button is disabled.
    std::function<void()> openRawModule;
};

// The dock's own grain, film-type and hidden finishing panels answer the
// project section's keys of those panels (IGrainKeys, IFilmTypeKeys,
// IHiddenFinishingKeys).
class HDRPostProcessingDockWidget : public HDRDockWidget,
                                    public IPostProcessingPanel,
                                    public IFilmTypeKeys,
                                    public IGrainKeys,
                                    public IHiddenFinishingKeys,
                                    public IHostExportArea
{
    Q_OBJECT
    friend class HDRPostProcessListWidget;

public:
    // The controls of one operator page, one entry per element of its kind.
    struct SParameterSet {
        QVarLengthArray<GUI::CComboBox *, 256> m_pComboBoxes;
        QVarLengthArray<QDoubleSpinBox *, 256> m_pOpacitySpinBoxes;
        QVarLengthArray<HDRSlider *, 256> m_pSliders;
        QVarLengthArray<QPushButton *, 256> m_pTextureButtons;
        QVarLengthArray<HDRPositionPicker *, 256> m_pPositionPickers;
        QVarLengthArray<HDRPositionPicker *, 256> m_pLinePickers;
        QVarLengthArray<HDRPositionPicker *, 256> m_pColorPickers;
        QVarLengthArray<HDRPositionPicker *, 256> m_pSplinePickers;
        QVarLengthArray<HDRPositionPicker *, 256> m_pGeometryPickers;
        QVarLengthArray<QPushButton *, 256> m_pGeometryEditButtons;
        QVarLengthArray<QPushButton *, 256> m_pGeometryCopyButtons;
        QVarLengthArray<QPushButton *, 256> m_pGeometryPasteButtons;
        QVarLengthArray<QPushButton *, 256> m_pGeometryDeleteButtons;
    };

    HDRPostProcessingDockWidget(const QString &title, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRPostProcessingDockWidget() override;

    static SPostProcessingDockHost &Host();
    // Starts reading the built-in catalogue (Host().builtInCatalogue, or the
    // resource) on a worker thread, for the next dock to take instead of
    // reading it itself: the program calls it early in its start, so the
    // reading runs beside the building of the windows before the dock.
    static void PrefetchBuiltInCatalogue();
    static QColor s_PPOperatorColors[9];

    void GetInfoText(QString &text) override;

    // ---- Main window calls ----------------------------------------------------
    void SetInitialUserPath(const QString &path) { m_sInitialUserPath = path; }
    void CollapsiblesFromSettings();
    void CollapsiblesToSettings();
    // The loupe's tool tip names the key that locks it.
    void UpdateRadarTooltip(const QString &key);
    // Moves the loupe to a relative pixel centre of the picture (unless it
    // is locked) and repaints it; a negative coordinate repaints in place.
    void UpdateRadarLabel(float x, float y);
    const QString &RadarKey() const { return m_sRadarKey; }
    void SetDynamicStyleSheets();
    void ResetAllFilterButtons();
    void Resize();

    // ---- Modes ------------------------------------------------------------------
    void InitializeEditingMode();
    void SetupDockWidgetByMode();
    QWidget *InsertSeparator() { return nullptr; }

    // ---- Catalogue and lists ---------------------------------------------------
    void AddToStackedWidgetFromDoc(const QDomDocument &doc);
    // Reads one catalogue file (add-on path or resource); prints the parse
    // error or, for add-ons, the success line.
    void AddCatalogueFile(const QString &path, bool addon);
    // The add-on catalogue path for a name, or empty when the name is not a
    // plain file name.
    static QString AddonCataloguePath(const QString &userDataPath, const QString &name);
    void AddEffectsToListWidgets();
    bool IsKernelInWidgetList(const QString &kernel) const;
    // How many controls of a parameter kind (PP_PARAM_*) the kernel's page
    // has; -1 for a kernel the catalogue did not build.
    int PageControlCount(const QString &kernel, int kind) const;
    // Makes the preset reader keep only the operators the dock's catalogues
    // built (IsKernelInWidgetList) whose parameters fit their pages
    // (PageControlCount), asked of the dock g_pHDRPostProcessingDockWidget
    // names at each read; without a dock every operator is kept.
    static void InstallPresetChecks();
    static bool caseInsensitiveLessThan(const QString &a, const QString &b);

    // ---- Stack -------------------------------------------------------------------
    void UpdatePostProcessing(bool markChanged, bool markPanel);
    int FindOperatorListItemIdx(unsigned int hash) const;
    QListWidgetItem *FindOperatorListItem(unsigned int hash) const;
    int FindOperatorListItemIdxByRow(unsigned int row) const;
    QListWidgetItem *addOperator(QListWidgetItem *item, bool select);
    void SetCurrentPostProcessing(CPostProcessing *pp);
    CPostProcessing *GetCurrentPostProcessing() const { return m_pCurrentPostProcessing; }
    void clearOperatorList();
    // Sets the blend-mode icon and tool tip of every applied row.
    void updateAllLayerIcons();
    // Icon and tool tip of an applied row for a layer icon index
    // (CPostProcessing::GetLayerIconIndex).
    void setOperatorLayerIcon(QListWidgetItem *item, int index);
    // The theme icon name and the mode text of a layer icon index; an empty
    // name leaves the icon as it is.
    static QString LayerIconName(int index);
    static QString LayerModeText(int index);
    // Appends the blend modes, grouped, each with its mode id as item data.
    void FillLayerEffectComboBox(GUI::CComboBox *box);
    // True when the applied row's kernel is not in the catalogue: the row is
    // shown unavailable and no page is loaded from or written for it.
    bool IsRowUnavailable(int row) const;
    // The slider sweep of the texture button `button` of the current row's
    // page (the sweep slot's sender): the slider runs up to its end, down to
    // its start and back, recalculating as fast as the machine allows.
    void SweepSlider(QObject *button);
    // Saves the current result as an image file.
    void SaveBrowserImage(const QString &name);
    // The host's preview-size mode, its switch, and the end of a browser
    // session (one recalculation in the former mode, the view back).
    static bool HostPreviewMode();
    static void HostTogglePreview();
    void EndBrowserView(bool previewBefore);
    // The 32 geometries of the copy and paste buttons, eight values each.
    const float *GeometryClipboard() const { return m_fGeometryClipboard; }

    // ---- Read access for the main window and tests ---------------------------------
    QPushButton *ModeExpertButton() const { return m_pModeExpertButton; }
    QPushButton *ModeFinishButton() const { return m_pModeFinishButton; }

    // ---- Host export area (in the title bar, below the mode buttons) ----
    void SetExportAreaByImportApplication(const QString &application, const QString &mode) override;
    void SetExportAreaHandlers(std::function<void()> exportToHost, std::function<void()> cancel) override;
    QPushButton *m_pExportLRButton = nullptr;
    QPushButton *m_pExportPSButton = nullptr;
    QPushButton *m_pExportPSEButton = nullptr;
    QPushButton *m_pExportCancelButton = nullptr;
public slots:
    // All three hand the result to the recorded host, whichever was pressed.
    void exportLRButtonClicked();
    void exportPSButtonClicked();
    void exportPSEButtonClicked();
    // Ends the program without asking to save the project.
    void exportCancelButtonClicked();

public:
    _QListWidget *OperatorListWidget() const { return m_pOperatorListWidget; }
    HDRTonemappingListWidget *TonemappingListWidget() const { return m_pTonemappingListWidget; }
    HDRPostProcessListWidget *PostProcessListWidget() const { return m_pPostProcessListWidget; }
    HDRCollapsible *TonemappingCollapsible() const { return m_pTonemappingCollapsible; }
    HDRCollapsible *PostProcessCollapsible() const { return m_pPostProcessCollapsible; }
    QGroupBox *ChoosenFilterGroupBox() const { return m_pChoosenFilterGroupBox; }
    QStackedWidget *OperatorStackedWidget() const { return m_pOperatorStackedWidget; }
    GUI::CLineEdit *FilterLineEdit() const { return m_pFilterLineEdit; }
    const QStringList &KernelList() const { return m_slKernelList; }
    const QStringList &TypeList() const { return m_slTypeList; }
    const QVector<SOperator> &OperatorTemplates() const { return m_vOperatorTemplates; }
    bool IsPanoramaOperator(int i) const { return m_vPanorama.value(i); }
    int ParameterSetCount() const { return int(m_aParameterSets.size()); }
    // The controls of catalogue operator i, built on first use.
    SParameterSet &ParameterSet(int i);
    QWidget *Page(int i);
    QListWidgetItem *CatalogueItem(int i) const { return m_aOperatorListItems[i]; }
    // The panel a builder made (named by the builder), or null.
    QWidget *Panel(const QString &builder) const { return m_mPanels.value(builder); }

    QPushButton *m_pFilterAllButton = nullptr, *m_pFilterEnhanceButton = nullptr,
                *m_pFilterGeometryButton = nullptr, *m_pFilterExposureButton = nullptr,
                *m_pFilterColorizeButton = nullptr, *m_pFilterSmoothButton = nullptr,
                *m_pFilterArtisticButton = nullptr, *m_pFilterMaskButton = nullptr,
                *m_pFilterPanoramaButton = nullptr, *m_pFilterNoneButton = nullptr;
    QPushButton *m_pFilterAllActivateButton = nullptr, *m_pFilterAllToggleButton = nullptr,
                *m_pFilterAllSingleButton = nullptr, *m_pFilterAllDeactivateButton = nullptr;
    QCheckBox *m_pPanoramaModeCheckBox = nullptr;
    QPushButton *m_pRadiusDisplayButton = nullptr;

    // ==== Sharpening panel ("Bildschärfe"; PPDockSharpen*.cpp) ====================
public:
    // Values the engine reads. On the GUI thread they come from the widgets;
    // any other thread (batch, preview workers) gets the values published by
    // the last change on the GUI thread and never touches a widget.
    void FillSettings(SPostProcessingSettings &settings) const override;
    void SharpenCat2PrimeValuesByButton() override;
    void SetSharpenPSFSource(const QPixmap &pixmap, float value) override;
    void SetSharpenPSFDestination(const QPixmap &pixmap, float value) override;
    // Takes the panel's values for other threads; every change path calls it.
    void PublishSharpenSettings();

    int GetSharpenCategory() const;
    int GetSharpenCat1Typ() const;
    float GetSharpenCat1IntensityValue() const;
    float GetSharpenCat1QualityValue() const;
    float GetSharpenCat1DeNoiseValue() const;
    float GetSharpenCat2GradientValue() const;
    float GetSharpenCat2IntensityValue() const;
    float GetSharpenCat2RadiusValue() const;
    float GetSharpenCat2QualityValue() const;
    float GetSharpenCat2FeinheitValue() const;
    float GetSharpenCat2DeNoiseValue() const;
    float GetSharpenCat3IntensityValue() const;
    float GetSharpenCat3FeinheitValue() const;
    float GetSharpenCat3DeNoiseValue() const;
    float GetSharpenGeneralFogValue() const;
    float GetSharpenGeneralBrillanceValue() const;
    float GetSharpenGeneralBrightnessValue() const;
    float GetSharpenGeneralColorValue() const;
    float GetSharpenGeneralDetailValue() const;
    QLabel *GetSharpenPSFsrcLabel() const { return m_pSharpenCat2PSFsrcLabel; }
    QLabel *GetSharpenPSFdstLabel() const { return m_pSharpenCat2PSFdstLabel; }

    // Methods, categories, resets.
    void SharpenRecalcImage();
    void SharpenSetVisibleCategoryElements();
    void SetSharpenDefaultCategory();
    void ClearSharpenCategoryRestoreValues();
    bool IsRestoreSharpenCategoryValuesFilled() const;
    void SetSharpenCategoryRestoreValues();
    void RestoreSharpenCategoryValues();
    void SharpenResetGeneralButtonEnable();
    void SharpenResetCat1ButtonEnable();
    void SharpenResetCat2ButtonEnable();
    void SharpenResetCat3ButtonEnable();
    void SharpenResetGeneralSliderValues();
    void SharpenResetCat1SliderValues();
    void SharpenResetCat2SliderValues();
    void SharpenResetCat3SliderValues();
    void ResetSharpenIterationButton();
    void SetSharpenAreaStyleSheets();

    // Built-in presets.
    struct SSharpenPreset {
        const char *name;
        int method;  // 0 general sharpness, 1 de-blur, 2 portrait
        int type;    // 0 Lum, 1 RGB
        float fog, brillance, brightness, color, detail;
        float gInt, gQual, gDeN;
        float dInt, dRad, dQual, dFein, dDeN;
        float pInt, pFein, pDeN;
    };
    // Presets 1..48; null outside.
    static const SSharpenPreset *SharpenPreset(int number);
    // The preset numbers of a category's list (0..6), 0 first, -1 for a
    // separator.
    static QVector<int> SharpenPresetList(int category);
    void SetSharpenPresetComboBoxByCategory();
    void SetSharpenPresetByIndex(int number);
    void SetSharpenPresetByComboBoxIndex();
    void SharpenPresetComboBoxToIndex(int index);
    void SharpenSetPresetResetVisibility();

    // De-blur controls.
    void SetSharpenCat2PSFKernelDivStepByValues();
    void ResetSharpenPrimeButton();
    void ResetSharpenRGBButtons();
    void SetSharpenRGBByButtonState();
    void ResetSharpenRGBModeButton();
    void SetSharpenRGBModeButtonText();
    void ResetSharpenPSFGradientModeSlider();
    // Opens the de-blur compare view for two RGB48 pictures of n x n; a
    // replaceable hook so tests need no modal window.
    static std::function<void(const QString &title, const QString &caption1, const QString &caption2,
                              unsigned short *first, unsigned short *second, int n)> &SharpenCompareHook();

public slots:
    int GetSharpenIterations() const;
    void SharpenCat1SliderEnabled();
    void SharpenCat2SliderEnabled();
    void SharpenCat3SliderEnabled();
    void SharpenTypButtonClicked();
    void SharpenCat1TypButtonClicked();
    void SharpenCatButtonClicked();
    void SharpenGeneralSliderChanged();
    void SharpenCat1SliderChanged();
    void SharpenCat2SliderChanged();
    void SharpenCat3SliderChanged();
    void SharpenGeneralResetButtonClicked();
    void SharpenCat1ResetButtonClicked();
    void SharpenCat2ResetButtonClicked();
    void SharpenCat3ResetButtonClicked();
    void SharpenCatResetButtonClicked();
    void SharpenIterationButtonClicked();
    void SharpenPresetComboBoxChanged(int index);
    void SharpenCat2GradientSliderChanged();
    void SharpenCat2PrimeButtonClicked();
    void SharpenRGBButtonClicked();
    void SharpenCat2RGBModeButtonClicked();
    void SharpenCat2CompareButtonClicked();

public:
    QGroupBox *m_pSharpenGroupBox = nullptr;
    QPushButton *m_pSharpenPresetCat1Button = nullptr, *m_pSharpenPresetCat2Button = nullptr,
                *m_pSharpenPresetCat3Button = nullptr, *m_pSharpenPresetCat4Button = nullptr,
                *m_pSharpenPresetCat5Button = nullptr, *m_pSharpenPresetCat6Button = nullptr,
                *m_pSharpenPresetCat7Button = nullptr;
    GUI::CComboBox *m_pSharpenPresetComboBox = nullptr;
    QPushButton *m_pSharpenCat1AutoButton = nullptr, *m_pSharpenCat2AutoButton = nullptr,
                *m_pSharpenCat3AutoButton = nullptr, *m_pSharpenCatResetButton = nullptr;
    QLabel *m_pSharpenCategoryLabel = nullptr;
    QPushButton *m_pSharpenCategory1Button = nullptr, *m_pSharpenCategory2Button = nullptr,
                *m_pSharpenCategory3Button = nullptr;
    QLabel *m_pSharpenRGBLabel = nullptr;
    QPushButton *m_pSharpenRGB0Button = nullptr, *m_pSharpenRGB1Button = nullptr, *m_pSharpenRGB2Button = nullptr,
                *m_pSharpenRGB3Button = nullptr, *m_pSharpenRGB4Button = nullptr, *m_pSharpenRGB5Button = nullptr,
                *m_pSharpenRGB6Button = nullptr, *m_pSharpenRGB7Button = nullptr, *m_pSharpenRGB8Button = nullptr,
                *m_pSharpenRGB9Button = nullptr;
    QWidget *m_pSharpenIterationSeparator = nullptr;
    QLabel *m_pSharpenIterationLabel = nullptr;
    QPushButton *m_pSharpenIterationButton1 = nullptr, *m_pSharpenIterationButton2 = nullptr;
    QWidget *m_pSharpenCat1Separator = nullptr;
    QPushButton *m_pSharpenCat1ResetButton = nullptr;
    QLabel *m_pSharpenCat1Label = nullptr;
    QPushButton *m_pSharpenCat1TypLumButton = nullptr, *m_pSharpenCat1TypRGBButton = nullptr;
    HDRSlider *m_pSharpenCat1IntensitySlider = nullptr, *m_pSharpenCat1QualitySlider = nullptr,
              *m_pSharpenCat1DeNoiseSlider = nullptr;
    QPushButton *m_pSharpenCat2ResetButton = nullptr;
    QLabel *m_pSharpenCat2Label = nullptr;
    QPushButton *m_pSharpenCat2PrimeButton1 = nullptr, *m_pSharpenCat2PrimeButton2 = nullptr,
                *m_pSharpenCat2PrimeButton3 = nullptr, *m_pSharpenCat2PrimeButtonInf = nullptr;
    HDRSlider *m_pSharpenCat2IntensitySlider = nullptr, *m_pSharpenCat2RadiusSlider = nullptr,
              *m_pSharpenCat2QualitySlider = nullptr, *m_pSharpenCat2FeinheitSlider = nullptr,
              *m_pSharpenCat2DeNoiseSlider = nullptr, *m_pSharpenCat2GradientSlider = nullptr;
    QPushButton *m_pSharpenCat2RGBModeButton = nullptr;
    QLabel *m_pSharpenCat2SpacerLabel = nullptr, *m_pSharpenCat2AnalysisLabel = nullptr,
           *m_pSharpenCat2PSFsrcLabel = nullptr, *m_pSharpenCat2ArrowLabel = nullptr,
           *m_pSharpenCat2PSFdstLabel = nullptr;
    QPushButton *m_pSharpenCat2CompareButton = nullptr, *m_pSharpenCat2GradientHelpButton = nullptr;
    QPushButton *m_pSharpenCat3ResetButton = nullptr;
    QLabel *m_pSharpenCat3Label = nullptr;
    HDRSlider *m_pSharpenCat3IntensitySlider = nullptr, *m_pSharpenCat3FeinheitSlider = nullptr,
              *m_pSharpenCat3DeNoiseSlider = nullptr;
    QWidget *m_pSharpenGeneralSeparator = nullptr;
    QPushButton *m_pSharpenGeneralResetButton = nullptr;
    QLabel *m_pSharpenGeneralLabel = nullptr;
    HDRSlider *m_pSharpenGeneralFogSlider = nullptr, *m_pSharpenGeneralBrillanceSlider = nullptr,
              *m_pSharpenGeneralBrightnessSlider = nullptr, *m_pSharpenGeneralColorSlider = nullptr,
              *m_pSharpenGeneralDetailSlider = nullptr;
    QWidget *m_pSharpenCopyToOriginalSeparator = nullptr;
    QPushButton *m_pSharpenCopyToOriginalButton = nullptr;

    // What a preset category remembers of the user's values.
    struct SSharpenRestoreValues {
        bool filled = false;
        int presetEntry = 0;
        float fog = 0, brillance = 0, brightness = 0, color = 0, detail = 0;
        bool method[3] = {false, false, false};
        bool lum = false, rgb = false;
        float cat1[3] = {0, 0, 0};
        float cat2[5] = {0, 0, 0, 0, 0};
        float cat3[3] = {0, 0, 0};
    };
    SSharpenRestoreValues m_SharpenRestoreValues[7];
    // The category whose slot the restore operations use; -1 for none.
    int SharpenCurrentCategory() const;

private:
    void SharpenBuildSliders();
    QPushButton *SharpenButton(const QString &text, const QString &tooltipKey);
    QString SharpenTooltip(const char *key) const;
    QPushButton *const *SharpenRGBButtons() const { return &m_pSharpenRGBButtonList[0]; }
    QPushButton *m_pSharpenRGBButtonList[10] = {};
    mutable std::mutex m_SharpenSettingsMutex;
    SPostProcessingSettings m_SharpenPublished;
    int m_iSharpenPublishedPrime = 0;
    // ==== end of the sharpening panel ==============================================

    // ==== Grain panel ("Filmkorn"; PPDockGrainEngine.cpp) ============================
public:
    void GrainAnalogReset();
    void GrainFraktalReset();
    // Visibility and enabling from the panel's state; also publishes the
    // panel's values for worker threads.
    void GrainAreaUpdate();
    void GrainRecalcImage();
    // The random value that follows v: the core's generator seeded from v.
    static float GrainNextRandomValue(float v);
    // The banded grey groove of the ISO sliders.
    static QString GrainISOGrooveStops();

    QGroupBox *m_pGrainGroupBox = nullptr;
    QPushButton *m_pGrainAnalogResetButton = nullptr, *m_pGrainAnalogButton = nullptr,
                *m_pGrainAnalogRandomButton = nullptr;
    float m_pGrainAnalogRandomValue = 0.5f;
    QLabel *m_pGrainAnalogFormLabel = nullptr;
    QPushButton *m_pGrainAnalogFormButton1 = nullptr, *m_pGrainAnalogFormButton2 = nullptr,
                *m_pGrainAnalogFormButton3 = nullptr, *m_pGrainAnalogFormButton4 = nullptr,
                *m_pGrainAnalogFormButton5 = nullptr, *m_pGrainAnalogFormButton6 = nullptr;
    HDRSlider *m_pGrainAnalogISOSlider = nullptr, *m_pGrainAnalogSizeSlider = nullptr;
    QLabel *m_pGrainAnalogMaskLabel = nullptr;
    QPushButton *m_pGrainAnalogMaskButton1 = nullptr, *m_pGrainAnalogMaskButton2 = nullptr,
                *m_pGrainAnalogMaskButton3 = nullptr, *m_pGrainAnalogMaskButton4 = nullptr;
    QPushButton *m_pGrainFraktalResetButton = nullptr, *m_pGrainFraktalButton = nullptr,
                *m_pGrainFraktalRandomButton = nullptr;
    float m_pGrainFraktalRandomValue = 0.5f;
    HDRSlider *m_pGrainFraktalISOSlider = nullptr, *m_pGrainFraktalIterationSlider = nullptr;

public slots:
    void GrainAnalogResetButtonClicked();
    void GrainAnalogButtonClicked();
    void GrainAnalogRandomButtonClicked();
    void GrainAnalogFormButtonClicked();
    void GrainAnalogISOSliderChanged();
    void GrainAnalogSizeSliderChanged();
    void GrainAnalogMaskButtonClicked();
    void GrainFraktalResetButtonClicked();
    void GrainFraktalButtonClicked();
    void GrainFraktalRandomButtonClicked();
    void GrainFraktalISOSliderChanged();
    void GrainFraktalIterationSliderChanged();

public:
    // The panel's controls as the project keys name them.
    SGrainKeys GrainKeys() const override;
    void SetGrainKeys(const SGrainKeys &keys) override;

private:
    void FillGrainSettings(SPostProcessingSettings &settings) const;
    void GrainExclusiveClick(QPushButton *const *row, int count);
    void GrainUsage(const char *key);

    // ==== Film types panel ("Filmtyp"; PPDockFilmtypes.cpp) ===========================
public:
    // The film-type index of the combobox's current row (0 for a separator
    // or an empty list) and the number of film types read.
    int GetFilmTypIndex() const;
    int GetFilmTypCount() const { return int(m_pFilmTypValues.size()); }
    // The box of a browser tile for n tiles of an image of `image` pixels:
    // two grid cells of the browser's view, at least 160 pixels on its
    // longer side, never larger than the image.
    static QSize FilmBrowserTileSize(int n, QSize image);
    // An RGB48 picture reduced by area averaging to an 8-bit RGB tile.
    static void FilmBrowserDownscale(const std::uint16_t *source, int width, int height, unsigned char *tile,
                                     int tileWidth, int tileHeight);

    QGroupBox *m_pFilmTypGroupBox = nullptr;
    QPushButton *m_pFilmTypResetButton = nullptr, *m_pFilmTypBrowserButton = nullptr;
    GUI::CComboBox *m_pFilmTypComboBox = nullptr;
    QPushButton *m_pFilmTypPreButton = nullptr, *m_pFilmTypPostButton = nullptr;
    HDRSlider *m_pFilmTypIntensitySlider = nullptr, *m_pFilmTypGrainingSlider = nullptr;
    // The film types' numbers by film-type index (at most 512).
    QVector<FilmTypeValues> m_pFilmTypValues;

public slots:
    void handleFilmTypIndexChanged();
    void SetFilmTypPrePost();
    void filmTypResetButtonClicked();
    void filmTypeTypBrowserButtonClicked();
    void filmTypIndexChanged();
    void filmTypPreButtonClicked();
    void filmTypPostButtonClicked();
    void filmTypIntensitySliderChanged();
    void filmTypGrainingSliderChanged();

public:
    // The panel's controls as the project keys name them.
    int FilmTypeIndex() const override;
    float FilmIntensity() const override;
    float FilmGraining() const override;
    int FilmTypeToFirstEntry() override;
    void SetFilmTypeResetEnabled(bool enabled) override;
    float FilmGrainStrength(int type) const override;
    void CentreFilmGraining(float centre) override;
    void SetFilmPrePostButtons(bool after) override;

private:
    void FillFilmTypeSettings(SPostProcessingSettings &settings) const;
    void FilmTypRecalcImage();
    // ==== end of the finishing panels of grain and film types =======================

    // ==== Hidden finishing panels: grey conversion, optimiser, colour tones, light effect
    // (PPDockGreyConversion.cpp, PPDockOptimizerArea.cpp, PPDockColorTones.cpp,
    // PPDockMultipleTonemapping.cpp). Built and kept hidden in both editing modes;
    // their values travel with the project and the engine's look passes read
    // them from the run's settings.
public:
    // Grey conversion.
    void SetGreyScaleResetEnabled();
    int GetGreyColorspaceModeFromButton() const { return 1; }
    QGroupBox *m_pGreyScaleGroupBox = nullptr;
    QPushButton *m_pColorFilterResetButton = nullptr, *m_pColorFilterWhiteButton = nullptr,
                *m_pColorFilterRedButton = nullptr, *m_pColorFilterOrangeButton = nullptr,
                *m_pColorFilterYellowButton = nullptr, *m_pColorFilterGreenButton = nullptr,
                *m_pColorFilterCyanButton = nullptr, *m_pColorFilterBlueButton = nullptr,
                *m_pColorFilterPurpleButton = nullptr;
    HDRSlider *m_pGreyScaleColorSlider = nullptr, *m_pGreyScaleIntensitySlider = nullptr;

    // Optimiser: five rows of an estimate (optimal) and the user's offset
    // from it (trend).
    struct SOptimizerRow {
        QPushButton *m_pButton = nullptr;
        HDRSlider *m_pSlider = nullptr;
        float m_fOptimal = 0.5f;
        float m_fTrend = 0.0f;
        float m_fTrendDefault = 0.0f;
    };
    enum { iOPTIMIZER_ROWS = 5 };
    // Row 0 denoise, 1 tonal value, 2 clarity, 3 colour dynamics, 4 sharpness.
    SOptimizerRow &OptimizerRow(int row);
    const SOptimizerRow &OptimizerRow(int row) const
    {
        return const_cast<HDRPostProcessingDockWidget *>(this)->OptimizerRow(row);
    }
    void SetOptimizeDenoiseSliderValueF(float x) { SetOptimizeRowValueF(0, x); }
    void SetOptimizeGammaSliderValueF(float x) { SetOptimizeRowValueF(1, x); }
    void SetOptimizeContrastSliderValueF(float x) { SetOptimizeRowValueF(2, x); }
    void SetOptimizeColorSliderValueF(float x) { SetOptimizeRowValueF(3, x); }
    void SetOptimizeSharpenSliderValueF(float x) { SetOptimizeRowValueF(4, x); }
    static QString CalcOptimizeSliderStylesheet(float optimal, float current);
    void OptimizeReset();
    // The engine's estimate of a row; from another thread it is queued to
    // the GUI thread.
    void SetOptimizerEstimate(int row, float value) override;
    // Methods kept for their callers; they do nothing.
    void OptimizerDataToSettings() {}
    float GetSingleTrendFromSettings(const QString &) const { return 0.0f; }
    void EnableOptimizerResetButton() {}
    void RememberOptimizerForBatchProcessing() {}
    void RecoverOptimizerForBatchProcessing() {}
    void SetAllOptimizerButtonsActive() {}
    void SetAllOptimizerButtonsInActive() {}
    void SetAllActiveInactiveButtonState() {}
    void OptimizerAllTrendsFromSettings() {}
    void SetupOptimizeSlidersByButtons() {}
    int IsOptimizerPass1Active() const { return 0; }
    int IsOptimizerPass2Active() const { return 0; }
    QGroupBox *m_pOptimizeGroupBox = nullptr;
    QPushButton *m_pOptimizeTypBrowserButton = nullptr;
    GUI::CComboBox *m_pOptimizeTypComboBox = nullptr;
    QPushButton *m_pOptimizeResetButton = nullptr, *m_pOptimizeAllActiveButton = nullptr,
                *m_pOptimizeAllInActiveButton = nullptr;
    HDRSlider *m_pOptimizeOpacitySlider = nullptr;
    SOptimizerRow m_OptimizerDeNoise, m_OptimizerGamma, m_OptimizerContrast, m_OptimizerColor, m_OptimizerSharpen;

    // Colour tones.
    void UpdateColorTonesArea();
    void SetColorTonesSaturationSliderStylesheet();
    void GetColorTonesColors(float *r1, float *g1, float *b1, float *r2, float *g2, float *b2) const;
    static void SaturateColorTones(float r, float g, float b, float power, float *rOut, float *gOut, float *bOut);
    int GetColorTonesMode() const;
    float GetColorTonesAngle() const;
    float GetColorTonesSaturation() const;
    float GetColorTonesIntensity() const;
    // The colour-spectrum panel that is never built.
    void SetFarbSpektrumSliderVisibility() {}
    void SetFarbSpektrumResetEnabled() {}
    void FarbSpectrumResetSlider() {}
    void GetFarbSpektrumColorValues(float *a, float *b, float *c, float *d, float *e, float *f, float *g,
                                    float *h) const;
    QGroupBox *m_pColorTonesGroupBox = nullptr;
    QPushButton *m_pColorTonesResetButton = nullptr;
    QPushButton *m_pColorTonesButton[8] = {};
    HDRSlider *m_pColorTonesIntensitySlider = nullptr, *m_pColorTonesSaturationSlider = nullptr,
              *m_pColorTonesAngleSlider = nullptr;

    // Light effect: the core's light mode and edge-protect exponent.
    void setTonemappingMultipleModeByButtonState();
    void setTonemappingMultipleButtonStateByMode();
    QGroupBox *m_pTonemappingMultipleGroupBox = nullptr;
    QPushButton *m_pTonemappingDaylightButton = nullptr, *m_pTonemappingTwilightButton = nullptr,
                *m_pTonemappingNightButton = nullptr;
    HDRSlider *m_pTonemappingEdgeProtectSlider = nullptr;

    // The hidden panels as the project keys name them.
    float GreyScaleColor() const override;
    float GreyScaleSaturation() const override;
    void SetGreyScale(float colour, float saturation) override;
    float EdgeProtectValue() const override;
    void EdgeProtectToCentre() override;
    void SetTonemappingButtonsByMode() override { setTonemappingMultipleButtonStateByMode(); }
    float OptimizeOpacity() const override;
    bool OptimizerChecked(int row) const override;
    float OptimizerTrend(int row) const override;

public slots:
    void GreyScaleChanged();
    void greyScaleColorSliderChanged();
    void greyScaleIntensitySliderChanged();
    void greyScaleColorSpaceBrowserButtonClicked() {}
    void greycolorspaceButtonClicked() {}
    void farbfilterButtonClicked();
    void optimizeTypBrowserButtonClicked();
    void optimizeTypComboBoxChanged(int index);
    void optimizeResetButtonClicked();
    void optimizeAllActiveButtonClicked();
    void optimizeAllInActiveButtonClicked();
    void optimizeOpacitySliderChanged();
    void optimizeDenoiseButtonClicked() { OptimizeRowButtonClicked(0); }
    void optimizeGammaButtonClicked() { OptimizeRowButtonClicked(1); }
    void optimizeContrastButtonClicked() { OptimizeRowButtonClicked(2); }
    void optimizeColorButtonClicked() { OptimizeRowButtonClicked(3); }
    void optimizeSharpenButtonClicked() { OptimizeRowButtonClicked(4); }
    void optimizeDenoiseSliderChanged() { OptimizeRowSliderChanged(0); }
    void optimizeGammaSliderChanged() { OptimizeRowSliderChanged(1); }
    void optimizeContrastSliderChanged() { OptimizeRowSliderChanged(2); }
    void optimizeColorSliderChanged() { OptimizeRowSliderChanged(3); }
    void optimizeSharpenSliderChanged() { OptimizeRowSliderChanged(4); }
    void colortonesButtonClicked();
    void ColorTonesChanged();
    void farbspektrumSliderRedChanged() {}
    void farbspektrumSliderOrangeChanged() {}
    void farbspektrumSliderYellowChanged() {}
    void farbspektrumSliderGreenChanged() {}
    void farbspektrumSliderCyanChanged() {}
    void farbspektrumSliderBlueChanged() {}
    void farbspektrumSliderPurpleChanged() {}
    void farbspektrumSliderMagentaChanged() {}
    void farbspektrumSliderChanged() {}
    void farbspectrumButtonClicked() {}
    void farbspectrumResetButtonClicked() {}
    void infoAreaClearButtonClicked() {}
    void tonemappingMultipleButtonClicked();
    void tonemappingEdgeProtectSliderClicked();

private:
    void SetOptimizeRowValueF(int row, float x);
    void OptimizeRowButtonClicked(int row);
    void OptimizeRowSliderChanged(int row);
    // Steps 6 and 7 of the constructor: centres 0.5, stored trends into the
    // offsets.
    void SetupOptimizerTrends();
    void FillLookSettings(SPostProcessingSettings &settings) const;
    void RecalcWithPreviews();
    // ==== end of the hidden finishing panels ========================================

signals:
    void updateCurrentPostProcessing();

public slots:
    // The lock shortcut: only while the dock is visible and the pointer is
    // over the picture.
    void OnRadarLock();
    void RadarLabelClicked();
    void RadarWindowButtonClicked();
    void radarTypIndexChanged() { UpdateRadarLabel(-1, -1); }
    // Point of interest.
    void POIButtonClicked();
    void POISliderChanged();
    void POIPositionChanged();
    void POIResetButtonClicked();
    void modeButtonClicked();
    void finishModeButtonClicked();
    QListWidgetItem *addOperator(QListWidgetItem *item) { return addOperator(item, true); }
    QListWidgetItem *addNewOperator(QListWidgetItem *) { return nullptr; }
    QListWidgetItem *copyOperator(QListWidgetItem *) { return nullptr; }
    void removeAllOperators();
    void removeOperator(QListWidgetItem *) {}
    void resetOperator(QListWidgetItem *item);
    void operatorItemChanged(QListWidgetItem *item);
    void selectOperator(int row);
    void operatorOrderChanged();
    void PPIntensityChanged() {}
    void listItemEntered(QListWidgetItem *item);
    void parameterValueChanged();
    void opactiySpinBoxValueChanged();
    void sliderButtonPressed();
    void textureButtonPressed();
    void geometryButtonPressed();
    void layermodeTypBrowserButtonClicked();
    void updateListHeader();
    void updateFilterList();
    void updateFilterTMList();
    void filterButtonClicked();
    void choosenFilterButtonClicked();
    void removeFilterButtonMargins();
    void panoramaModeClicked();
    void radiusDisplayClicked();
    // Writes the current result into the source exposures and resets the
    // finishing controls, so that further work starts from the result.
    void copyToOriginalClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Builders of the sharpening and finishing panels, one source file each.
    void InitializeExportArea();
    void InitializeRadarLabel();
    void InitializePointOfInterestArea();
    void InitializeGreyConversion();
    void InitializeFilmtypes();
    void InitializeMultipleTonemapping();
    void InitializeStructureDetection();
    void InitializeSharpenArea();
    void InitializeOptimizerArea();
    void InitializeColorTones();
    void InitializeGrainEngine();
    void InitializeSelectivePainter();
    void InitializeStencilPainter();
    void InitializeWebAnimArea();
    // ---- The web animation panel (built hidden) ----
public:
    // The JPEG quality the panel hands to the export: 10 + 90 x the slider
    // value, truncated, within 1..100.
    int WebAnimQuality() const;
    QGroupBox *m_pWebAnimGroupBox = nullptr;
    GUI::CLineEdit *m_pWebAnimTitleEdit = nullptr;
    GUI::CLineEdit *m_pWebAnimAuthorEdit = nullptr;
    HDRSlider *m_pWebAnimQualitySlider = nullptr;
    QPushButton *m_pWebAnimSaveButton = nullptr;
public slots:
    void webAnimSaveButtonClicked();
    void webAnimVideoSaveButtonClicked();
    // Members of the panel that do nothing.
    void webAnimResetButtonClicked() {}
    void webAnimDetailsButtonClicked() {}
    void webAnimAnaglyphButtonClicked() {}
    void webAnim3DButtonClicked() {}
    void webAnimLightButtonClicked() {}
    void webAnimFocusButtonClicked() {}
    void vrmlResetButtonClicked() {}
    void vrmlExportButtonClicked() {}
private:
    void SetWebAnimDetailsByButtonsState() {}
    // A stand-in panel appended to the content layout under the builder's
    // name, until the panel's own code is in place.
    QWidget *AddPanel(const QString &builder, const QString &title);

    void InitializeTonemappingPostprocessList(QWidget *parent);
    void InitializeFilterStack(QWidget *parent);
    void RebuildActiveList();
    // Builds the controls of page `index` unless built already; pages are
    // built when they become current or are asked for.
    void EnsurePage(int index);
    // The catalogue elements of pages whose controls are not built yet (null
    // once built), by catalogue index, and what building took per phase.
    struct SPendingPages {
        QVector<QDomElement> elements;
        double ms[7] = {};
    };
    std::unique_ptr<SPendingPages> m_pPendingPages;
    // Loads the stack operator of `row` into page `page` without a signal.
    void LoadOperatorPage(int row, int page);
    void MarkUnavailable(QListWidgetItem *item) const;

    QString m_sInfoText;
    QString m_sInitialUserPath;
    QString m_sRadarKey;
    QPushButton *m_pModeExpertButton = nullptr;
    QPushButton *m_pModeFinishButton = nullptr;
    std::function<void()> m_ExportToHost, m_ExportCancel;
    void SetExportAreaStyleSheets();
    QGroupBox *m_pChoosenFilterGroupBox = nullptr;
    HDRCollapsible *m_pTonemappingCollapsible = nullptr;
    HDRCollapsible *m_pPostProcessCollapsible = nullptr;
    QHBoxLayout *m_pFilterButtonLayout = nullptr;
    HDRTonemappingListWidget *m_pTonemappingListWidget = nullptr;
    HDRPostProcessListWidget *m_pPostProcessListWidget = nullptr;
    _QListWidget *m_pOperatorListWidget = nullptr;
    int m_iOperatorListMaxRows = 30;
    QPushButton *m_pCopyToOriginalButton = nullptr;
    GUI::CLineEdit *m_pFilterLineEdit = nullptr;
    QVarLengthArray<QListWidgetItem *, 256> m_aOperatorListItems;
    QVector<SOperator> m_vOperatorTemplates;
    QVector<bool> m_vPanorama; // panorama flag per catalogue operator
    // Controls per parameter kind (PP_PARAM_*) of each catalogue operator's
    // page, known before the page is built.
    QVector<std::array<int, 7>> m_vControlCounts;
    QVarLengthArray<bool, 256> m_bOperatorActiveList;
    QStackedWidget *m_pOperatorStackedWidget = nullptr;
    QVarLengthArray<SParameterSet, 16> m_aParameterSets;
    float m_fGeometryClipboard[256] = {};
    // Set by the first copy: paste buttons of pages built later start enabled.
    bool m_bGeometryClipboardFilled = false;
    // The yes/no question of the dock's buttons; true for "Ja".
    bool AskYesNo(const QString &title, const QString &text);
    bool ConfirmationsOn() const;
    // The current row's page and its controls; null without a row that a
    // page can be loaded from.
    SParameterSet *CurrentRowControls(int *row = nullptr, int *page = nullptr);
    double Now() const;
    void ProcessEvents() const;
    CPostProcessing *m_pCurrentPostProcessing = nullptr;
    QStringList m_slKernelList;
    QStringList m_slTypeList;
    QMap<QString, QList<QListWidgetItem *>> m_mTypeListItems;
    QMap<QString, QWidget *> m_mPanels;
    QList<QListWidgetItem *> m_lOwnedCatalogueItems; // items that never reached a list

    // ---- Project section, loupe state and structure assistant -------------------
public:
    // The dock's section "PostProcessingDock/" of a project file. The data
    // folder is not used: the section holds plain keys only.
    void SaveProject(QSettings &settings, const QString &dataFolder) const;
    void LoadProject(QSettings &settings, const QString &dataFolder);
    // The dock-level keys in writing order (after "PostProcessingDock/").
    static QStringList ProjectDockKeys();

    // Loupe: position (0.5, 0.5), unlocked, mode 0; no repaint.
    void ResetRadarLabel();
    // Shows the empty loupe: the background with the middle line.
    void ClearRadarLabel();
    // Stores the position only.
    void SetRadarPosition(float x, float y);
    // The loupe picture's size.
    static constexpr int iRADAR_WIDTH = 262, iRADAR_HEIGHT = 196;
    HDRCollapsible *m_pRadarCollapsible = nullptr;
    QPushButton *m_pRadarWindowButton = nullptr;
    _QRadarLabel *m_pRadarLabel = nullptr;
    int m_iRadarMode = 0;
    float m_fRadarActualX = 0.5f, m_fRadarActualY = 0.5f;
    bool m_bRadarLocked = false;
    float m_fRadarLastX = 0.5f, m_fRadarLastY = 0.5f;

    // Point of interest: a position with a size that the operators' geometry
    // parameters follow while it is on; handed to the core on every change.
    void UpdatePOIArea();
    // Off, centred, default size, removed from saved images; no recalculation.
    void ResetPOIArea();
    // Switch the point off before a result is saved and on again afterwards;
    // with `recalculate` the result is recalculated before the call returns.
    void PreparePOIforSaveImage(bool recalculate);
    void RecoverPOIforSaveImage(bool recalculate);
    // On and removed from saved images: what the result saving asks.
    bool IsPOIRemovedOnSave() const;
    QGroupBox *m_pPOIGroupBox = nullptr;
    QPushButton *m_pPOIResetButton = nullptr;
    QPushButton *m_pPOIActiveButton = nullptr;
    QPushButton *m_pPOIOnSaveActiveButton = nullptr;
    HDRSlider *m_pPOISizeSlider = nullptr;
    HDRPositionPicker *m_pPOIPositionPicker = nullptr;

    // ---- Finishing panels' project keys ----------------------------------------------
    // The panels behind the keys. A null argument puts back the default: the
    // dock's own film-type, grain and hidden panels, the stand-in of the
    // painters.
    void SetFinishingKeys(IHiddenFinishingKeys *hidden, IFilmTypeKeys *film, IGrainKeys *grain,
                          IPainterKeys *painters);
    IHiddenFinishingKeys *HiddenFinishingKeys() const { return m_pHiddenKeys; }
    IFilmTypeKeys *FilmTypeKeys() const { return m_pFilmKeys; }
    IGrainKeys *GrainPanelKeys() const { return m_pGrainKeys; }
    IPainterKeys *PainterKeys() const { return m_pPainterKeys; }
    // The stencils saved into and set back from a project: the stencil
    // painter. SetFinishingKeys puts back its painters (or the stand-in);
    // null here does the same.
    void SetStencilKeys(IStencilKeys *stencils) { m_pStencilKeys = stencils ? stencils : m_pPainterKeys; }
    IStencilKeys *StencilKeys() const { return m_pStencilKeys; }
    // The core's stencil copy and selective painting modes from the painters'
    // on buttons.
    void SetStencilActiveModefromButton();
    void SetSelectiveCalcModefromButton();

    // The panel "lokale Anpassungen": the selective painter's open button
    // and its on button, whose state the core's selective calculation mode
    // follows. The reset checks the on button without touching the mode.
    void ResetSelectivePainterArea();
    QGroupBox *m_pSelectivePainterGroupBox = nullptr;
    QPushButton *m_pSelectivePainterOpenButton = nullptr;
    QPushButton *m_pSelectivePainterActiveButton = nullptr;

    // The panel "Kratzer/Sensorverunreinigungen": the stencil painter's open
    // button and its on button, whose state the core's stencil copy mode
    // follows.
    QGroupBox *m_pStencilGroupBox = nullptr;
    QPushButton *m_pStencilOpenButton = nullptr;
    QPushButton *m_pStencilActiveButton = nullptr;
    QPushButton *CopyToOriginalButton() const { return m_pCopyToOriginalButton; }

    // How a result is copied into the exposures of a series.
    enum class ECopyToSeries { eCOPIED, eNO_RESULT, eSIZE_MISMATCH };
    // Copies the result (RGB48, width x height) into the full-size picture
    // of every exposure that is neither synthetic nor a dark or flat frame
    // and rebuilds its preview; then the synthetics follow the master and
    // are switched inactive. When one such exposure has another size,
    // nothing is copied and `expected` receives its size.
    static ECopyToSeries CopyResultToSeries(CExposureSeries &series, const std::uint16_t *result, int width,
                                            int height, QSize *expected = nullptr);

    // The combined panel of RAW window, local adjustments and correction
    // window with an information button per row. Nothing builds it.
    void InitializeCombinedRAWSelectiveStencilArea();
    HDRCollapsible *m_pCombinedRAWSelectiveStencilCollapsible = nullptr;
    QPushButton *m_pCombinedRAWOpenButton = nullptr;
    QPushButton *m_pCombinedRAWInfoButton = nullptr;
    QPushButton *m_pCombinedSelectivePainterOpenButton = nullptr;
    QPushButton *m_pCombinedSelectivePainterInfoButton = nullptr;
    QPushButton *m_pCombinedStencilOpenButton = nullptr;
    QPushButton *m_pCombinedStencilInfoButton = nullptr;

    // Panels without content, kept for their callers.
    void InitializeVRMLExportArea() {}
    void InitializeHSLBlendArea() {}
    void InitializeEmotionArea() {}
    void InitializeWeatherArea() {}
    void InitializeExpertInfoArea() {}
    void RecalcExpertInfoArea() {}
    void InitializeDocumentArea() {}
    void InitializeSCAArea() {}
    void SetDenoiseAreaStyleSheets() {}
    void InitializeDeNoiseArea() {}

    // Structure assistant: eleven scene types with four weighted classes.
    int getStructureType() const;
    void setStructureType(int type);
    void setStructureSliderValues(float smooth, float value1, float value2, float value3, float value4);
    QGroupBox *m_pStructureDetectionGroupBox = nullptr;
    QPushButton *m_pStructureTypButton[11] = {};
    QPushButton *m_pStructureShowButton = nullptr;
    QPushButton *m_pStructureToZeroButton = nullptr;
    QPushButton *m_pStructureToFullButton = nullptr;
    QWidget *m_pStructureLine1 = nullptr;
    QWidget *m_pStructureLine2 = nullptr;
    HDRSlider *m_pStructureValueSlider[4] = {};
    HDRSlider *m_pStructureSmoothSlider = nullptr;
    int m_iStructureColor[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    float m_fStructureRecoverValues[11][4];

public slots:
    void selectivePainterOpenButtonClicked();
    void selectivePainterActiveButtonClicked();
    void selectivePainterOptimizerButtonClicked();
    void selectivePainterCalcTexturedSequence() {}
    void stencilOpenButtonClicked();
    void stencilActiveButtonClicked();
    void rawOpenButtonClicked();
    void combinedRAWSelectiveStencilInfoButtonClicked();
    void structureTypButtonClicked();
    void structureSliderChanged();
    void structureTypToZeroButtonClicked();
    void structureTypToFullButtonClicked();

private:
    void SaveProjectDock(QSettings &settings) const;
    void SaveProjectStructure(QSettings &settings) const;
    void SaveProjectRadar(QSettings &settings) const;
    void SaveProjectGreyFilmLight(QSettings &settings) const;
    void SaveProjectOptimizerPOIPainters(QSettings &settings) const;
    void SaveProjectGrain(QSettings &settings) const;
    void LoadProjectGreyFilmLight(QSettings &settings);
    void LoadProjectPOI(QSettings &settings);
    void LoadProjectPainters(QSettings &settings);
    // The frame of a painter run from the dock: the result recalculated in
    // the preview mode the painter works in (the mode found is returned),
    // and afterwards the recalculation when accepted and the preview mode
    // found, also after a cancel.
    bool BeginPainterRun(bool previewWanted);
    void EndPainterRun(bool accepted, bool previewBefore);
    // Checks or unchecks a painter's on button without its signal.
    static void ShowOnButtonState(QPushButton *button, bool on);
    void LoadProjectGrain(QSettings &settings);
    void PaintRadar(const std::uint32_t *picture);
    CFinishingKeysStandIn m_FinishingStandIn;
    IHiddenFinishingKeys *m_pHiddenKeys = this;
    IFilmTypeKeys *m_pFilmKeys = this;
    IGrainKeys *m_pGrainKeys = this;
    IPainterKeys *m_pPainterKeys = &m_FinishingStandIn;
    IStencilKeys *m_pStencilKeys = &m_FinishingStandIn;
    void LoadProjectDock(QSettings &settings);
    void LoadProjectEditingMode(QSettings &settings);
    void SaveProjectSharpen(QSettings &settings) const;
    void LoadProjectSharpen(QSettings &settings);
    void HandOnStructureData();

    // ---- Sharpening protect masks, automatic estimates, contour analysis --------
public:
    void FillAreaProtectComboBox(GUI::CComboBox *combo);
    void UpdateSharpenProtectArea();
    void ResetSharpenProtectArea();
    int GetSharpenProtectButtonStatus() const;
    int GetSharpenProtectComboBoxIndex() const;
    int GetSharpenProtectShowActive() const;
    // The image measurements of the last main calculation.
    void SetHistogramPercentiles(float p05, float p50, float p95) override;
    // Shows a notice (title, text, minimum button width); a replaceable
    // hook so tests need no modal box.
    static std::function<void(const QString &, const QString &, int)> &SharpenNoticeHook();

    QWidget *m_pSharpenProtectSeparator = nullptr;
    QPushButton *m_pSharpenProtectResetButton = nullptr;
    QLabel *m_pSharpenProtectLabel = nullptr;
    GUI::CComboBox *m_pSharpenProtectComboBox = nullptr;
    QPushButton *m_pSharpenProtectShowButton = nullptr;
    HDRSlider *m_pSharpenProtectGaussSlider = nullptr;
    QPushButton *m_pSharpenProtectButton1 = nullptr, *m_pSharpenProtectButton2 = nullptr,
                *m_pSharpenProtectButton3 = nullptr;
    // Until the first main calculation the image counts as sharp and
    // brilliant: the automatic buttons advise against a correction.
    float m_fSharpenBlurEstimate = 0.0f;
    float m_fSharpenLumPercentil05 = 0.0f, m_fSharpenLumPercentil50 = 0.5f, m_fSharpenLumPercentil95 = 1.0f;

public slots:
    float GetSharpenProtectGaussSliderValue() const;
    void SharpenProtectResetButtonClicked();
    void SharpenProtectComboBoxChanged(int index);
    void SharpenProtectShowButtonClicked();
    void SharpenProtectGaussSliderChanged();
    void SharpenProtectButtonClicked();
    void SharpenCat1AutoButtonClicked();
    void SharpenCat2AutoButtonClicked();
    void SharpenCat3AutoButtonClicked();
    void SharpenCat2GradientHelpButtonClicked();

private:
    void InitializeSharpenProtectArea(QVBoxLayout *panel);
    void ConnectSharpenAutoButtons();
    void FillSharpenProtectSettings(SPostProcessingSettings &settings) const;
    void SharpenAutoChoice(int index, int message);
    int SharpenCheckedPresetCategory() const;
};

// The one dock; null until it is constructed.
extern HDRPostProcessingDockWidget *g_pHDRPostProcessingDockWidget;
