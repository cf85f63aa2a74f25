#pragma once
// The settings window. Built once by the main window, it lives as long as
// the process and its controls are the live store of the settings: other
// parts read them through g_pOptionsWindow on the GUI thread, worker
// threads read the snapshot published on apply (OptionsFile::Current()).
// The options file "options.ini" is written from the controls and read
// back into them (OptionsFile).

#include "gui/base/AppServices.h"
#include "gui/windows/HDRDialogs.h"
#include "tools/OptionsFile.h"

#include <QString>

#include <cstdint>
#include <functional>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;
class HDRSlider;
namespace GUI {
class CComboBox;
class CLineEdit;
} // namespace GUI

class HDROptionsWindow : public HDRInfoDialog, public IOptionsServices
{
    Q_OBJECT
public:
    enum EPaths { ePROJECTS = 0, eSERIES = 1, eSINGLE = 2, eRESULTS = 3, ePRESETS = 4 };
    enum EExternals
    {
        eEXTERNAL_1 = 0, eEXTERNAL_2, eEXTERNAL_3, eEXTERNAL_4, eEXTERNAL_5, eEXTERNAL_6,
        eEXTERNAL_7, eEXTERNAL_8, eEXTERNAL_9, eEXTERNAL_10, eEXTERNAL_11, eEXTERNAL_12
    };

    explicit HDROptionsWindow(QWidget *parent);
    ~HDROptionsWindow() override;

    // ---- Accessors for other parts (GUI thread) ----
    // The row's folder; the current directory when that folder is missing,
    // an empty text for an empty row.
    QString GetPath(EPaths index) const;
    // The slot's application (desktop entry id or program path).
    QString GetExternal(EExternals index) const;
    // Selects slot 0..11; any other value changes nothing.
    void SetExternalCheckboxByIndex(unsigned int index);
    // Sets the luminance sliders and hands their quantised values to the core.
    void SetLuminanceRGBSliderValues(float r, float g, float b);
    // Hands the luminance sliders' values to the core (off the GUI thread:
    // the published weights).
    void SetLuminanceRGBBySliderValues();
    void CloseControlled();
    void CopyExternalNamesToCheckboxes();
    // Sets the groups of the flagged pages (program, export, calculation,
    // storage formats, automatics) to their defaults; writes nothing.
    void defaultClickedSelective(bool program, bool exportPage, bool calc, bool fileFormat, bool automatics);
    void ResetToDefaults(bool program, bool exportPage, bool calc, bool fileFormat, bool automatics);
    // Loads the options file into the controls.
    void FromSettings();
    // Selects the language entry of the current locale.
    void FromLocale();
    // The values the controls hold, as the options file stores them.
    SOptionsValues ValuesFromControls() const;

    // ---- What the widget library asks (any thread: the applied snapshot) ----
    int GetProgressBarIndex() const override;
    bool IsAutoSafeBoxChecked() const override;
    bool AreToolTipsShown() const override;
    bool IsMultithreadCompression() const override;
    void GetLuminanceWeights(float &red, float &green, float &blue) const override;

    // ---- What the window needs of the application ----
    // The display language lives with the application's options object;
    // it registers these before it builds the window. Unset: only "English
    // GB" is offered and nothing is stored.
    struct SLanguageServices
    {
        std::function<bool(const QString &locale)> isLocaleAvailable;
        std::function<QString()> currentLocale;
        std::function<void(const QString &locale)> setLocale;
    };
    static void SetLanguageServices(const SLanguageServices &services);
    // Modal warnings (title, text) go here instead of a message box when
    // set (tests); an empty function restores the message box.
    static void SetWarningHandler(std::function<void(const QString &title, const QString &text)> handler);
    // The core's forced calculation mode; 0 lets the user choose OpenCL.
    static int CalcForceMode();
    static bool LocaleAvailable(const QString &locale);
    static QString CurrentLocale();

    bool m_bApplied = false;
    int m_iExternalIndex = 0;
    QString m_sExternalName[12];

    QWidget *m_pProgramPage = nullptr;
    QLabel *m_pPathLabel[5] = {};
    GUI::CLineEdit *m_pPathLineEdit[5] = {};
    QPushButton *m_pPathSelectButton[5] = {};
    QDoubleSpinBox *m_pGammaSpinBox = nullptr;
    QCheckBox *m_pGammaViewCheckBox = nullptr;
    QLabel *m_pLanguageLabel = nullptr;
    GUI::CComboBox *m_pLanguageComboBox = nullptr;
    QLabel *m_pLanguageRestartLabel = nullptr;
    QGroupBox *m_pOpenCLGroupBox = nullptr;
    QCheckBox *m_pOpenCLCheckBox = nullptr;
    QCheckBox *m_pToolTipsCheckBox = nullptr;
    QLabel *m_pProgressBarLabel = nullptr;
    GUI::CComboBox *m_pProgressBarComboBox = nullptr;
    HDRSlider *m_pCompressionLevelSlider = nullptr;
    QCheckBox *m_pMultithreadCompressionCheckBox = nullptr;
    QCheckBox *m_pUndoSaveCheckBox = nullptr;
    GUI::CComboBox *m_pUndoMaxAmount = nullptr;
    QDoubleSpinBox *m_pUndoSafetyMemSpinBox = nullptr;
    QPushButton *m_pPreviewFullSizeButton = nullptr;
    QPushButton *m_pPreviewFastButton = nullptr;
    QDoubleSpinBox *m_pPreviewSizeSpinBox = nullptr;

    QWidget *m_pExportPage = nullptr;
    QLabel *m_pExportFormatLabel = nullptr;
    GUI::CComboBox *m_pExportFormatComboBox = nullptr;
    QCheckBox *m_pUseOriginalPathCheckBox = nullptr;
    QLabel *m_pExportPrefixLabel = nullptr;
    QLabel *m_pExportSuffixLabel = nullptr;
    GUI::CLineEdit *m_pExportPrefixLineEdit = nullptr;
    GUI::CLineEdit *m_pExportSuffixLineEdit = nullptr;
    QLabel *m_pExportFileNameLabel = nullptr;
    QCheckBox *m_pExternalCheckBox[12] = {};
    QPushButton *m_pExternalRenameButton[12] = {};
    GUI::CLineEdit *m_pExternalLineEdit[12] = {};
    QPushButton *m_pExternalSelectButton[12] = {};

    QWidget *m_pCalcPage = nullptr;
    QWidget *m_pFileFormatPage = nullptr;
    QWidget *m_pAutomaticsPage = nullptr;
    HDRSlider *m_pQualitySlider = nullptr;
    HDRSlider *m_pSuperquadricSlider = nullptr;
    QLabel *m_pQualityLabel = nullptr;
    QPushButton *m_pSampleRateButton[6] = {};
    QLabel *m_pBlurModeLabel = nullptr;
    GUI::CComboBox *m_pBlurModeComboBox = nullptr;
    HDRSlider *m_pOptimizeSlider = nullptr;
    QLabel *m_pOptimizeLabel = nullptr;
    HDRSlider *m_pTM3dRSlider = nullptr;
    QLabel *m_pLuminancePresetsLabel = nullptr;
    GUI::CComboBox *m_pLuminancePresetsComboBox = nullptr;
    HDRSlider *m_pLuminanceRSlider = nullptr;
    HDRSlider *m_pLuminanceGSlider = nullptr;
    HDRSlider *m_pLuminanceBSlider = nullptr;
    QLabel *m_pLuminanceColorLabel = nullptr;
    QLabel *m_pLuminanceArrowLabel = nullptr;
    QLabel *m_pLuminanceGrayLabel = nullptr;
    std::uint32_t *m_pColorCircleBuffer = nullptr;
    HDRSlider *m_pFFjpgQualitySlider = nullptr;
    QCheckBox *m_pFFjpgProgressiveCheckBox = nullptr;
    QCheckBox *m_pFFjpgOptimizeCheckBox = nullptr;
    QLabel *m_pFFtifCompressionLabel = nullptr;
    GUI::CComboBox *m_pFFtifCompressionComboBox = nullptr;
    QLabel *m_pFFpngCompressionLabel = nullptr;
    GUI::CComboBox *m_pFFpngCompressionComboBox = nullptr;
    QCheckBox *m_pFFpngInterlaceCheckBox = nullptr;
    QLabel *m_pAutoFirstImageLabel = nullptr;
    GUI::CComboBox *m_pAutoFirstImageComboBox = nullptr;
    QCheckBox *m_pAutoSafeBoxCheckBox = nullptr;
    QCheckBox *m_pAutoInfoBoxCheckBox = nullptr;
    QCheckBox *m_pAutoUndoRAWCheckBox = nullptr;
    QCheckBox *m_pAutoUndoHDRpaintCheckBox = nullptr;
    QCheckBox *m_pAutoUndoStencilCheckBox = nullptr;
    QCheckBox *m_pAutoUndoSelectivePaintCheckBox = nullptr;
    QCheckBox *m_pAutoUndoColorModuleCheckBox = nullptr;
    QCheckBox *m_pAutoRawDevOnImportCheckBox = nullptr;
    QCheckBox *m_pAutoResetSharpenSettingsCheckBox = nullptr;
    QCheckBox *m_pAutoResetSharpenProtectCheckBox = nullptr;
    QCheckBox *m_pResetGrainEngineCheckBox = nullptr;
    QCheckBox *m_pAutoPOIFullsizeCheckBox = nullptr;
    QCheckBox *m_pAutoSaveImageCropWindowCheckBox = nullptr;
    QCheckBox *m_pBatchRecsursiveCheckBox = nullptr;
    QCheckBox *m_pBatchAutoLoadCheckBox = nullptr;
    QCheckBox *m_pBatchAutoAddExtensionCheckBox = nullptr;
    QPushButton *m_pDefaultButton = nullptr;
    QPushButton *m_pConfirmButton = nullptr;
    QPushButton *m_pCancelButton = nullptr;
    QPushButton *m_pApplyButton = nullptr;
    QTabWidget *m_pTabWidget = nullptr;
    // Holds the tabs: on a screen lower than the window they scroll, and
    // the buttons below stay on the screen.
    QScrollArea *m_pTabScrollArea = nullptr;

signals:
    // A slot's display name changed or the names were reloaded: the main
    // window renames its send-to entries.
    void externalNamesChanged();

public slots:
    void selectPathClicked();
    void selectExternalCheckboxClicked();
    void selectRenameExternalClicked();
    void selectExternalClicked();
    void defaultClicked();
    void confirmClicked();
    void cancelClicked();
    void applyClicked();
    void CompressionLevelChanged();
    void UndoSaveChanged();
    void previewSizeClicked();
    void sampleRateClicked();
    void qualityChanged();
    void optimizeChanged();
    void TM3dChanged();
    void luminancePresetSelected();
    void luminanceSliderUpdated();
    void luminanceUpdated();
    void tabChanged(int index);
    void anythingChanged();
    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildProgramPage();
    void buildExportPage();
    void buildCalcPage();
    void buildFileFormatPage();
    void buildAutomaticsPage();
    void buildTabsAndButtons();
    void ControlsFromValues(const SOptionsValues &values);
    OptionsFile::SContext Context() const;
    void PublishSnapshot();
    QCheckBox *AutomaticsCheckBox(int i) const;
    bool OnGuiThread() const;
    // The prefix, suffix and example name are shown while export files go
    // beside their source.
    void ShowExportNameRow(bool show);
    // A modal warning with one Ok button.
    void Warn(const QString &title, const QString &text);
    // Shows the picture in the label.
    static void ShowPixels(QLabel *label, const std::uint32_t *pixels, int width, int height);

    QGroupBox *m_pPathGroupBox = nullptr;
    QString m_sSavedInfoText;
    // What the last apply wrote; the snapshot for other threads is built
    // from it and the luminance sliders.
    SOptionsValues m_AppliedValues;
};

// The settings window; null until it exists.
extern HDROptionsWindow *g_pOptionsWindow;
