#pragma once
// The post-processing dock: the editing modes, the operator catalogue with
// one page of controls per operator, the lists of available and applied
// operators with their filters, and the applied operator stack, whose every
// change ends in a recalculation request to the main window. The panels of
// the sharpening and finishing areas are built by their own source files.

#include "gui/windows/HDRDockWidget.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>

#include <functional>

#include "processing/PostProcessing.h"

class QCheckBox;
class QDomDocument;
class QDoubleSpinBox;
class QGroupBox;
class QHBoxLayout;
class QListWidgetItem;
class QPushButton;
class QSettings;
class QStackedWidget;
class HDRCollapsible;
class HDRPositionPicker;
class HDRSlider;
class HDRTonemappingListWidget;
class HDRPostProcessListWidget;
class _QListWidget;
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
    QString builtInCatalogue;                               // empty: ":/operators/PPOperators.xml"
    // The open states of collapsible panels kept across program runs.
    std::function<void(const QString &, bool)> collapsibleToSettings;
    std::function<bool(const QString &)> collapsibleContainsSettings;
    std::function<bool(const QString &)> collapsibleFromSettings;
};

class HDRPostProcessingDockWidget : public HDRDockWidget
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
    static QColor s_PPOperatorColors[9];

    void GetInfoText(QString &text) override;

    // ---- Main window calls ----------------------------------------------------
    void SetInitialUserPath(const QString &path) { m_sInitialUserPath = path; }
    void CollapsiblesFromSettings();
    void CollapsiblesToSettings();
    // The magnifier's tool tip names the key that locks it.
    void UpdateRadarTooltip(const QString &key) { m_sRadarKey = key; }
    // The loupe follows the result's pointer position (0..1, -1 for none);
    // the dock has no loupe yet.
    void UpdateRadarLabel(float, float) {}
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
    void updateAllLayerIcons() {}
    // True when the applied row's kernel is not in the catalogue: the row is
    // shown unavailable and no page is loaded from or written for it.
    bool IsRowUnavailable(int row) const;

    // ---- Read access for the main window and tests ---------------------------------
    QPushButton *ModeExpertButton() const { return m_pModeExpertButton; }
    QPushButton *ModeFinishButton() const { return m_pModeFinishButton; }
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
    const SParameterSet &ParameterSet(int i) const { return m_aParameterSets[i]; }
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

signals:
    void updateCurrentPostProcessing();

public slots:
    void OnRadarLock() {}
    void modeButtonClicked();
    void finishModeButtonClicked();
    QListWidgetItem *addOperator(QListWidgetItem *item) { return addOperator(item, true); }
    QListWidgetItem *addNewOperator(QListWidgetItem *) { return nullptr; }
    QListWidgetItem *copyOperator(QListWidgetItem *) { return nullptr; }
    void removeAllOperators();
    void removeOperator(QListWidgetItem *) {}
    void resetOperator(QListWidgetItem *) {}
    void operatorItemChanged(QListWidgetItem *item);
    void selectOperator(int row);
    void operatorOrderChanged();
    void PPIntensityChanged() {}
    void listItemEntered(QListWidgetItem *item);
    void parameterValueChanged() {}
    void opactiySpinBoxValueChanged() {}
    void sliderButtonPressed() {}
    void textureButtonPressed() {}
    void geometryButtonPressed() {}
    void layermodeTypBrowserButtonClicked() {}
    void updateListHeader();
    void updateFilterList();
    void updateFilterTMList();
    void filterButtonClicked();
    void choosenFilterButtonClicked();
    void removeFilterButtonMargins();
    void panoramaModeClicked();
    void radiusDisplayClicked();
    void copyToOriginalClicked() {}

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
    // A stand-in panel appended to the content layout under the builder's
    // name, until the panel's own code is in place.
    QWidget *AddPanel(const QString &builder, const QString &title);

    void InitializeTonemappingPostprocessList(QWidget *parent);
    void InitializeFilterStack(QWidget *parent);
    void RebuildActiveList();
    // Loads the stack operator of `row` into page `page`; done by the
    // operator-parameter code.
    void LoadOperatorPage(int row, int page);
    void MarkUnavailable(QListWidgetItem *item) const;

    QString m_sInfoText;
    QString m_sInitialUserPath;
    QString m_sRadarKey;
    QPushButton *m_pModeExpertButton = nullptr;
    QPushButton *m_pModeFinishButton = nullptr;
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
    QVarLengthArray<bool, 256> m_bOperatorActiveList;
    QStackedWidget *m_pOperatorStackedWidget = nullptr;
    QVarLengthArray<SParameterSet, 16> m_aParameterSets;
    float m_fGeometryClipboard[256] = {};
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

    // Loupe: position (0.5, 0.5), unlocked, mode 0.
    void ResetRadarLabel();
    HDRCollapsible *m_pRadarCollapsible = nullptr;
    int m_iRadarMode = 0;
    float m_fRadarActualX = 0.5f, m_fRadarActualY = 0.5f;
    bool m_bRadarLocked = false;
    float m_fRadarLastX = 0.5f, m_fRadarLastY = 0.5f;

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
    void structureTypButtonClicked();
    void structureSliderChanged();
    void structureTypToZeroButtonClicked();
    void structureTypToFullButtonClicked();

private:
    void SaveProjectDock(QSettings &settings) const;
    void SaveProjectStructure(QSettings &settings) const;
    void SaveProjectRadar(QSettings &settings) const;
    void LoadProjectDock(QSettings &settings);
    void LoadProjectEditingMode(QSettings &settings);
    void HandOnStructureData();
};

// The one dock; null until it is constructed.
extern HDRPostProcessingDockWidget *g_pHDRPostProcessingDockWidget;
