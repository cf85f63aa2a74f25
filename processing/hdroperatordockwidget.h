#pragma once
// The HDR operator dock: which fusion operator computes the weights of the
// exposure series (the operator list, read from the operator catalogue
// ":/operators/HDROperators.xml"), the values of its parameters (one page of
// sliders per operator), the presets that set operator and values in one
// step and the smoothing shortcut; and the host export area at the top. The
// dock does not fuse: it reports changes through operatorUpdated() and
// operatorUpdatedForced(), and before every fusion the main window asks it
// for the kernel name and the parameter block.
//
// Only the export area and the presets group are shown; every other control
// exists, keeps its value and drives the fusion.

#include "gui/base/HostExportArea.h"
#include "gui/windows/HDRDockWidget.h"
#include "images/RawImportOptions.h"

#include <QByteArray>
#include <QImage>
#include <QListWidget>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class HDRSlider;
class QAction;
class QCheckBox;
class QLabel;
class QGroupBox;
class QListWidgetItem;
class QPushButton;
class QSettings;
class QStackedWidget;
namespace GUI {
class CComboBox;
}

// The operator list: a right click on an item offers "zurücksetzen", which
// reports the clicked item (not the current one).
class _QListWidgetWithContextMenu : public QListWidget
{
    Q_OBJECT
public:
    explicit _QListWidgetWithContextMenu(QWidget *parent);

    QAction *m_pResetAction = nullptr;
    // The item under the mouse at the last menu request; null over empty
    // space, so the action never fires for a stale item.
    QListWidgetItem *m_pContextItem = nullptr;

    // Runs the menu at a global position; tests replace it to choose an
    // entry without a modal loop. Returns the chosen action or null.
    std::function<QAction *(QWidget *parent, const QList<QAction *> &, const QPoint &)> m_MenuRunner;

signals:
    void itemContextResetClicked(QListWidgetItem *item);

public slots:
    void contextClick();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};

// One operator of the catalogue as the dock builds it.
struct SHDRCatalogueParameter {
    int position = 0; // index among the operator's parameter elements
    QString name, low, high, unit, tooltip, style;
    int minimum = 0, maximum = 100, grating = 0;
    float defaultValue = 0.0f;
};
struct SHDRCatalogueOperator {
    QString name, kernel;
    int whiteOpacity = 0;
    // The visible sliders in page order (by `order`, ties in document order).
    std::vector<SHDRCatalogueParameter> sliders;
};
// Reads a catalogue document: the operators with visible "1" and version at
// most 300, in document order. A malformed document prints
// "ERROR in HDROperators.xml: <message> at line <l> column <c>" and gives
// no operator.
std::vector<SHDRCatalogueOperator> ReadHDROperatorCatalogue(const QByteArray &xml);

// What the dock's fusion, de-ghosting, sigmoid and depth-map controls need
// of the main window. Without a host those requests are dropped.
class IHDROperatorDockHost
{
public:
    virtual ~IHDROperatorDockHost() = default;
    virtual void DeGhostFull(bool again) = 0;
    virtual void DeGhostErase(bool again) = 0;
    virtual void DeGhostHDROnly() = 0;
    // The current fused result (null when there is none).
    virtual const std::uint16_t *ActualHDRBuffer(int &width, int &height) = 0;
    virtual void SaveDepthMap() = 0;
    // Usage counters: the online counter (names like "0313_DepthMapInvert")
    // and the statistics object (keys like "m_iHDRDynamicOptimalUsed").
    virtual void CountCall(const QString &name) { (void)name; }
    virtual void CountUsage(const QString &key) { (void)key; }
    // The options' "Sicherheitsabfragen immer anzeigen".
    virtual bool AlwaysAskSafetyQuestions() const = 0;
    // A yes/no question; true for "Ja".
    virtual bool AskYesNo(const QString &heading, const QString &text) = 0;
    virtual bool PreviewModeOn() const = 0;
    virtual bool PreviewButtonVisible() const = 0;
    virtual void TogglePreviewMode() = 0;
    virtual void RememberImagePosition() {}
    virtual void RecoverImagePosition() {}
    // The series' dynamic-range ratio; false without a series.
    virtual bool DynamicRangeRatio(float &ratio) const = 0;
};

class HDROperatorDockWidget : public HDRDockWidget, public IDeGhostMirror, public IHostExportArea
{
    Q_OBJECT
public:
    static constexpr int kParameterRows = 11;
    static constexpr int kParameterColumns = 256;
    static constexpr int kPresetRows = 79;
    static constexpr int kPresetValues = 5;
    // Row 0 stands for "no preset"; preset entry i is row i + 1. Columns:
    // operator row, then the values of parameter positions 0..4.
    static const float s_aPresets[kPresetRows][1 + kPresetValues];

    // `catalogue` is the catalogue document; an empty one reads the
    // built-in resource.
    HDROperatorDockWidget(const QString &title, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags(),
                          const QByteArray &catalogue = QByteArray());
    ~HDROperatorDockWidget() override;

    void GetInfoText(QString &text) override;

    // Asked before every fusion: the kernel of the current operator (empty
    // without operators) and its 11 x 256 float parameter block (row i,
    // element 0 = the normalised value of the slider at parameter position
    // i; everything else 0). `block` holds at least 11 x 256 floats.
    QString GetKernelName() const;
    void GetParameterValues(float *block) const;

    QString GetOperatorName(int row) const;
    QString GetHDRAlgorithmText(int row) const;
    int GetHDRAlgorithmAmount() const;
    int GetCurrentHDRAlgorithmIndex() const;
    // Makes `row` current without any signal.
    void SetOperatorByIndex(int row);
    unsigned int OperatorCount() const { return m_uiOperatorCount; }
    // The slider of operator `row` at parameter position `position`, or null.
    HDRSlider *ParameterSlider(int row, int position) const;

    bool IsChangedToPreset() const;
    // Applies preset entry 3 as a user choice would.
    void ResetPreset();
    void ResetValues(unsigned int row);
    // Every operator's sliders to their defaults and the second operator
    // current; emits nothing itself (callers block the dock's signals).
    void ResetAllValues();
    void updateSmoothingComboBox();

    // ---- The project section "OperatorDock/" and the profile files ----
    void SaveProject(QSettings &settings, const QString &dataFolder) const;
    // Restores the section with the dock's own signals blocked (the list's
    // and the preset box's reactions still run); absent keys give the
    // defaults, values out of range are clamped.
    void LoadProject(QSettings &settings, const QString &dataFolder);
    // A stand-alone INI file with version keys and the same keys; false
    // (and `error`) when it could not be written.
    bool SaveProfile(const QString &path, QString *error = nullptr) const;
    // Returns the operator row after loading.
    int LoadProfile(const QString &path);
    // 1 compatible, -1 other family, -2 other format version, -3 newer build.
    static int IsProfileCompatible(const QString &path);

    void SetHost(IHDROperatorDockHost *host) { m_pHost = host; }

    // ---- Fusion, de-ghosting, sigmoid and depth map ----
    void SetHdrFusionButtonState();
    void SetDeGhostComboBoxTypeDisabledState();
    void SetDeGhostPanoramaByState(bool state);
    void SetDepthmapGroupboxVisible(bool) {}
    void UpdateHDRSigmoidLabel();
    void ResetSigmoidValue();
    void UpdateHDRContrastLabel();
    // Sets the sigmoid from the brightness of the result it gives; at most
    // 10 passes. Returns the number of passes.
    int optimizeSigmoidByValue(float exponent);
    // The picture last drawn for the curve label.
    const QImage &SigmoidCurveImage() const { return m_SigmoidImage; }

    // The de-ghosting controls as the RAW development window shares them.
    SDeGhostValues GetDeGhostValues() const override;
    // Takes the window's values with the controls' signals blocked: no
    // handler runs, nothing is recalculated.
    void SetDeGhostValuesFromRAWDevelopment(const SDeGhostValues &values) override;
    // A change of the dock's own de-ghosting controls; the window is told
    // through the function set here (the main window connects it).
    void ChangeDeGhostValues(const SDeGhostValues &values);
    void SetDeGhostChangedHandler(std::function<void()> handler) { m_DeGhostChanged = std::move(handler); }

    void SetOperatorStackedWidgetStylesheet();
    // The theme's green export buttons and red cancel button.
    void SetDynamicStyleSheets();

    void SetExportAreaByImportApplication(const QString &application, const QString &mode) override;
    void SetExportAreaHandlers(std::function<void()> exportToHost, std::function<void()> cancel) override;

    QGroupBox *m_pPresetGroupBox = nullptr;
    GUI::CComboBox *m_pPresetComboBox = nullptr;
    _QListWidgetWithContextMenu *m_pOperatorList = nullptr;
    QGroupBox *m_pSmoothingGroupBox = nullptr;
    GUI::CComboBox *m_pSmoothingComboBox = nullptr;
    QGroupBox *m_pOperatorGroupBox = nullptr;
    QStackedWidget *m_pOperatorStackedWidget = nullptr;
    QPushButton *m_pExportLRButton = nullptr;
    QPushButton *m_pExportPSButton = nullptr;
    QPushButton *m_pExportPSEButton = nullptr;
    QPushButton *m_pExportCancelButton = nullptr;
    QGroupBox *m_pHDRMethodGroupBox = nullptr;
    GUI::CComboBox *m_pFusionComboBox = nullptr;
    QPushButton *m_pHDRMode1Button = nullptr, *m_pHDRMode2Button = nullptr;
    QLabel *m_pScenarioLabel = nullptr;
    GUI::CComboBox *m_pFusionMetricComboBox = nullptr;
    QGroupBox *m_pFusionSumGroupBox = nullptr;
    QPushButton *m_pFusionSumButton = nullptr, *m_pFusionSum2Button = nullptr, *m_pFusionSum3Button = nullptr,
                *m_pFusionSharpButton = nullptr;
    QGroupBox *m_pDynamicsGroupBox = nullptr;
    HDRSlider *m_pSigmoidSlider = nullptr;
    QLabel *m_pSigmoidCurveLabel = nullptr;
    QPushButton *m_pSigmoidDarkButton = nullptr, *m_pSigmoidOptimalButton = nullptr, *m_pSigmoidBrightButton = nullptr;
    QLabel *m_pDynamicsLabel = nullptr;
    QGroupBox *m_pDeGhostGroupBox = nullptr;
    QCheckBox *m_pDeGhostLocalCheckBox = nullptr;
    GUI::CComboBox *m_pDeGhostLocalComboBox = nullptr;
    HDRSlider *m_pDeGhostBlendSlider = nullptr, *m_pDeGhostSlider = nullptr;
    QCheckBox *m_pDeGhostPanoramaCheckBox = nullptr;
    QGroupBox *m_pDepthmapGroupBox = nullptr;
    HDRSlider *m_pDepthmapSmoothSlider = nullptr, *m_pDepthmapErodeSlider = nullptr;
    QPushButton *m_pDepthmapInvertButton = nullptr, *m_pDepthmapSaveButton = nullptr;

signals:
    void operatorUpdated();
    void operatorUpdatedForced();

public slots:
    void operatorSelected(int row);
    void itemDoubleClicked(QListWidgetItem *item);
    void listItemEntered(QListWidgetItem *item);
    void comboBoxIndexChanged(int index);
    void smoothingSelected(int index);
    void parameterSliderValueChanged();
    void exportLRButtonClicked();
    void exportPSButtonClicked();
    void exportPSEButtonClicked();
    void exportCancelButtonClicked();
    void hdrFusionButtonClicked();
    void fusionComboBoxIndexChanged(int index);
    void fusionMetricComboBoxIndexChanged(int index);
    void hdrFusionSumButtonClicked();
    void deGhostGroupBoxClicked();
    void deGhostLocalCheckBoxClicked();
    void deGhostLocalComboBoxIndexChanged(int index);
    void deGhostSliderValueChanged();
    void deGhostBlendSliderValueChanged();
    void deGhostPanoramaCheckBoxClicked();
    void deghostOptimizeButtonClicked() {}
    void sigmoidSliderValueChanged();
    void sigmoidDarkButtonClicked();
    void sigmoidOptimalButtonClicked();
    void sigmoidBrightButtonClicked();
    void depthmapSmoothSliderValueChanged();
    void depthmapErodeSliderValueChanged();
    void depthmapInvertButtonClicked();
    void depthmapSaveButtonClicked();
    void bwCheckBoxChanged();

private:
    void BuildFusionGroups();
    void BuildDeGhostDepthAndDynamicsGroups();
    void CopyDeGhostToRAWDevelopment();
    void CountCall(const char *name);
    void SigmoidButton(const char *usageKey, const char *counter, float exponent);
    void InitializeExportArea();
    void BuildOperatorPages(const std::vector<SHDRCatalogueOperator> &operators);
    // Shows preset entry 0 without applying it when the values no longer
    // match the selected preset.
    void MarkPresetChanged();
    QString Tooltip(const char *key) const;

    // [operator row][parameter position]; null where the operator has no
    // visible parameter at that position.
    std::vector<std::vector<HDRSlider *>> m_pParameterSliders;
    unsigned int m_uiOperatorCount = 0;
    std::function<void()> m_ExportToHost, m_ExportCancel;
    std::function<void()> m_DeGhostChanged;
    IHDROperatorDockHost *m_pHost = nullptr;
    QImage m_SigmoidImage;
};

// The one dock, set by its constructor; GUI thread only.
extern HDROperatorDockWidget *g_pHDROperatorDockWidget;
