#pragma once
// The program's one top-level window. Its constructor builds, in a fixed
// order, the style, the actions, menus and tool bars, the docks, the
// central image preview and the keyboard shortcuts, then restores the
// layout, offers a rescue project and opens what the program was asked to
// open. Every other component reaches it through g_pHDRMainWindow and its
// public members.

#include "app/Addons.h"
#include "app/ResultSaving.h"
#include "app/StyleSheetEngine.h"
#include "core/paint/SSePa_Data.h"
#include "editors/selectivepainter/SePa_MaskContainer.h"
#include "gui/base/AppServices.h"
#include "gui/base/HostExportArea.h"
#include "gui/base/IProject.h"
#include "images/ExposureSeriesHost.h"
#include "images/exposureseries.h"
#include "processing/PostProcessingServices.h"
#include "views/ViewHost.h"
#include "editors/crop/CropWindow.h"
#include "editors/SystemTextures.h"

#include <QDateTime>
#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QMutex>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QClipboard;
class QDragEnterEvent;
class QDropEvent;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QShortcut;
class QToolBar;
class QUrl;
class CShortcutHelper;
class CFullSizeRun;
namespace textures {
class CTexturesAhead;
}
class HDRStatistic;
class HDRPixmapCreator;
class HDRExposureDockWidget;
class HDROperatorDockWidget;
class IHDROperatorDockHost;
class HDRExifDockwidget;
class HDRHistogramDockWidget;
class HDRPresetsDockWidget;
class HDRPresetGroupBox;
class CPostProcessing;
class HDRPostProcessingDockWidget;
class HDRInfoDockWidget;
class CCompareDockWidget;
class HDRTimelineDockWidget;
class ITimelineHost;
class IHistorySource;
class HDRImagePreview;
class HDRWelcomeWindow;
class FileDownloader;
class HDRAboutWindow;
class HDRRAWDevelopmentWindow;
class HDRRawformatWindow;
class CRawModule;
struct MP_RAWADJUST_DATA;
class HDRShortcutWindow;
class HDRGradientWindow;
class HDROptionsWindow;
class HDRBatchWindow;
class HDRPresetCombineWindow;
class HDRTMStyleWindow;
class HDRStyleSelectWindow;
class HDRPanoramaView;
class HDRHistoryView;
class HDRAlgorithmBrowser;
class HDRStatisticWindow;
class HDRBenchmarkWindow;
class CCropWindow;
class CGeometryPainter;
class CStencilPainter;
class CSequencePlayer;
class ISequenceSource;
class CTextureSelector;
struct SPostProcessingDockHost;
class CSelectivePainter;
class CSRCompareWindow;
class CPostProcessing;
class HDRPresetGroupBox;
class IExposureSeriesHost;
namespace GUI {
class CComboBox;
}

struct FIMEMORY;
using f32 = float;

class HDRMainWindow : public QMainWindow, public IMainWindowServices, public IViewHost, public ICropWindowHost
{
    Q_OBJECT
public:
    enum EDockWidget
    {
        eDockNone = 0,
        eDockExposureSeries = 1,
        eDockHDROperator = 2,
        eDockPresets = 3,
        eDockPostProcessing = 4,
    };

    // The int is accepted and not used; startMessage is what the program
    // was asked to open before the window existed; operatingSystem is the
    // platform description for reports. The window is created hidden.
    HDRMainWindow(int, QString startMessage, QString operatingSystem);
    ~HDRMainWindow() override;

    // ---- Injection points (tests, other platforms) ----
    // Geometry of the primary screen; by default QGuiApplication's.
    static void SetScreenGeometryProvider(std::function<QRect()> provider);
    static QRect PrimaryScreenGeometry();
    // Answers the rescue question (true: load the rescue project); by
    // default a message box.
    static void SetRescueQuestionHandler(std::function<bool()> handler);
    // Display point size for a primary screen of this height.
    static int DisplayPointSizeForScreenHeight(int height);
    // The painting record the post-processing copies for the painted local
    // adjustments of full-size results; by default a reset record (nothing
    // painted).
    static void SetSelectivePainterDataProvider(std::function<SSePa_Data()> provider);
    // The post-processing's painter stage: runs every painted group of a
    // copy of that record over the whole buffer in place, blending toward
    // the run's unprocessed input. When the chain fails the buffer keeps
    // its unpainted pixels and the user is told as of any failed
    // calculation (CPostProcessing::ShowCritical).
    static void ApplySelectivePainter(const unsigned short *unprocessed, unsigned short *buffer, QSize size);
    // True when the painter stage of a full-size run changes the result: the
    // painted adjustments are on and have masks.
    static bool HasPaintedAdjustments();
    // The point size chosen at construction (the core's display setting).
    int m_iDisplayPointSize = 4;

    // ---- Style-sheet engine (the theme is the five style fields below) ----
    QString RGBToHexString(int r, int g, int b, float factor) const;
    QString RGBToString(int r, int g, int b, float factor) const;
    QString ReplaceStyleSheetCodefromColor(QString sheet, int r, int g, int b, bool round, int groups) const;
    // Every code resolved from the current theme; the int has no effect.
    QString ReplaceStyleSheetCodes(const QString &sheet, int) const override;
    // Loads ":/styles/style_flat.css", resolves it and applies it to the
    // window (and so to everything parented to it); an unreadable resource
    // leaves the current sheet.
    void setStyleSheetFromCSS();
    SStyleState StyleState() const;

    // ---- The theme as stored in stylecode.ini of the per-user folder ----
    // Each reader prints a diagnostic line and answers the table's default
    // while the file does not exist.
    int StyleCodeFromFolderSettings() const;
    int StyleColorFromFolderSettings() const;
    bool StyleBorderFromFolderSettings() const;
    int StyleFontSizeFromFolderSettings() const;
    QString StyleFontFamilyFromFolderSettings() const;
    // Stores all five values and makes them the theme in force.
    void StyleCodeToFolderSettings(int code, int colour, bool border, int fontSize, QString family);

    // ---- The button family: theme sheets whose text reads on every state ----
    void SetButtonStyleCancel(QPushButton *button) override;
    void SetButtonStyleApply(QPushButton *button) override;
    void SetButtonStyleRed(QPushButton *button) override;
    void SetButtonStyleGreen(QPushButton *button) override;
    void SetButtonStyleRGB(QPushButton *button, int r, int g, int b);
    void SetButtonStyleSelectColor(QPushButton *button);
    // Backgrounds of the checked, hover, hover-and-checked and normal states.
    void SetButtonStyleRGBChecked(QPushButton *button, int c1, int c2, int c3, int c4, int c5, int c6, int c7,
                                  int c8, int c9, int c10, int c11, int c12) override;
    void SetStylesheetSendResultImageToMenu();

    // ---- Files and projects ----
    // Opens what the text names (image, series, project or host list file);
    // nothing for an empty text. atStart: the file handed over at start-up.
    virtual void InterpretReceivedMessage(const QString &message, bool atStart);
    // Saves the current work as the project `path` while there is work to
    // save (saveProjectAsAct enabled): the path becomes the current project
    // path. True only when the project was written.
    bool SaveProjectFromFilePath(const QString &path);

    // ---- What the widget library asks of the main window ----
    bool IsShowInfoActChecked() const override;
    void SetShowInfoActChecked(bool checked) override;
    void ShowInfoClickedExternal(bool checked) override;
    QRect GetWindowGeometry() const override { return frameGeometry(); }
    void SetRadiusText(const QString &) override {}
    QString GetHomepageUrl() const override { return m_sHomepageUrl; }

    // ---- Family programs and add-ons ----
    // Fills the sibling list from the shared sibling folder.
    void LoadAllOstelloSeriesIniInformation();
    // Deletes add-on files no index lists, then empty add-on folders.
    void AddonCleanupFiles();
    // Rebuilds m_Addons from the per-user "Addons/" folder.
    void AddonLoadAllInformation();
    void AddonLoadToStructure(const QString &path, sAddon *addon) const { addons::loadToStructure(path, addon); }
    // Installs the package whose descriptor is `path`; every outcome is told
    // in a message box. An empty path does nothing.
    void AddonImport(QString path);
    bool AddonIsValid(int n) const;
    QString AddonGetXmlName(int n) const;
    QString AddonGetPresetPrefix(int n) const;
    // The rich text of the add-on information box.
    QString AddonInformationText() const;

    // ---- What the image preview and its docks ask of the main window ----
    bool IsPreviewMode() const override;
    bool IsRealTimeMode() const override;
    bool IsPostProcessingActChecked() const override;
    void SetSaveProjectEnabled(bool on) override;
    void HandleStatisticValue(const QString &key, int value) override;
    // The pointer's position over the picture (and after a wheel zoom)
    // moves the post-processing dock's loupe.
    void UpdateRadarLabel(float x, float y) override;

    // ---- Window state and title ----
    // true writes window.ini in the per-user folder, false restores from it.
    void persistentWindowState(bool save);
    void updateWindowTitle() override;
    // Reads the caption suffix from the settings folder's link file and sets
    // the page addresses.
    void LoadAllLinkIniInformation();
    // Takes a counter name; the program keeps no online counters.
    virtual void OnlineStatisticCallCounter(QString counter) { Q_UNUSED(counter); }

    // ---- Docks and tool bar ----
    void updateDockWidgets(EDockWidget mode);
    void hideAllSubWindows();
    void setupToolBar(bool full);
    bool IsFullscreen() const;
    // Tool bars to the top, docks to their default places and sizes, the
    // window to 80 % of the screen, centred.
    void restoreDefaultWindowState();
    void SetFullscreenTo(bool on);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void pushToFront();
    void SetLabelFontData(QLabel *label, int size, bool italic);
    void SetButtonFontSize(QPushButton *button, int size);
    // Open state of collapsible panels in collapsibles.ini of the per-user folder.
    void CollapsibleValueToSettings(const QString &key, bool value);
    bool CollapsibleValueContainsSettings(const QString &key) const;
    // The stored open state; true for an empty name or nothing stored.
    bool CollapsibleValueFromSettings(const QString &key) const;

    // ---- Remembered dialog folder, file filter and sibling choice ----
    // Stores a folder under key in lastsaveformat.ini of the per-user folder:
    // backslashes become slashes and, with cutFileName, the part after the
    // last slash goes. False (and reported) when the file was not written.
    bool pathToFolderSettings(QString path, QString key, bool cutFileName);
    // The folder stored under key; empty when nothing is stored (no file is
    // created).
    QString pathfromFolderSettings(QString key) const;
    // The save and load dialogs of the curve editors' files: the chosen
    // path, empty when cancelled. Both start in the presets folder of the
    // options when one is set, else in the remembered dialog folder, else in
    // the per-user folder; the chosen file's folder is remembered only
    // without a presets folder.
    QString SplineSaveFileDialog();
    QString SplineLoadFileDialog();
    // What the operator pages' buttons ask of the window: the texture
    // chooser, the geometry painter, preview mode, the variant browser, the
    // result, the change mark and the sweep's display text.
    void connectOperatorPages(SPostProcessingDockHost &host);
    void connectPainterPanels(SPostProcessingDockHost &host);
    // The image-open filter in lastfilefilter.ini ("FileFilter").
    bool fileFilterToSettings(QString filter);
    QString fileFilterFromSettings() const;
    // The sibling-program box's current entry as "Selected" in
    // selectedexternal.ini; nothing without the box or without siblings.
    bool SaveSelectedOstelloVersionToIni();
    // Selects the box's entry named "Selected" in selectedexternal.ini;
    // without the file, the key or a matching entry the box stays as it is.
    void LoadSelectedOstelloVersionFromIni();
    // Encodes a top-down RGB48 buffer as an 8-bit JPEG into stream when
    // name ends in ".jpg" (any case); nothing otherwise.
    static void SaveJpgImageFileToMemorySimple(FIMEMORY *stream, const QString &name, unsigned short *rgb16,
                                               int quality, int width, int height);
    // The send-to entries take the settings window's slot names.
    void SetExternalMenuEntriesTexts();

    // ---- Pixmaps for worker threads ----
    void CreatePixmapThreadSafe(HDRPixmapCreator *creator);
    // The pixmap creators' route to the main window (installed at start).
    static bool PixmapRequestRoute(HDRPixmapCreator *creator);

    // ---- Appearance submenus ----
    void setStyleCodeMenuActTextIcon();
    void setStyleFontSizeMenuActTextIcon();

    QPushButton *m_pLogoButton = nullptr;
    // Opens the manual of the interface language.
    QAction *helpAct = nullptr;
    QAction *newProjectAct = nullptr, *openProjectAct = nullptr, *exampleProject1Act = nullptr,
            *exampleProject2Act = nullptr, *exampleProject3Act = nullptr, *saveProjectAct = nullptr,
            *saveProjectAsAct = nullptr, *loadImageAct = nullptr, *imageBrowserAct = nullptr, *historyAct = nullptr,
            *saveResultImageAct = nullptr, *printResultImageAct = nullptr, *clipboardResultImageAct = nullptr,
            *sendResultImageToOstelloAct = nullptr;
    GUI::CComboBox *m_pSiblingComboBox = nullptr;
    QAction *sendResultImageToAct = nullptr;
    QMenu *m_pSendResultImageToMenu = nullptr;
    QAction *sendResultImageToNo1Act = nullptr, *sendResultImageToNo2Act = nullptr,
            *sendResultImageToNo3Act = nullptr, *sendResultImageToNo4Act = nullptr,
            *sendResultImageToNo5Act = nullptr, *sendResultImageToNo6Act = nullptr,
            *sendResultImageToNo7Act = nullptr, *sendResultImageToNo8Act = nullptr,
            *sendResultImageToNo9Act = nullptr, *sendResultImageToNo10Act = nullptr,
            *sendResultImageToNo11Act = nullptr, *sendResultImageToNo12Act = nullptr;
    // The twelve send-to entries in menu order.
    QAction *SendResultImageToNoAct(int n) const;
    // An entry whose feature this version does not build: disabled for
    // good, with a tool tip that says so.
    void MarkUnavailable(QAction *action);
    static bool IsUnavailable(const QAction *action);
    // Every disabled entry of the menus and the main tool bar says in its
    // tool tip and status tip why it is disabled in the window's present
    // state; an enabled one gets its own tips back.
    void ExplainDisabledActions();
    QString DisabledReason(const QAction *action) const;
    QAction *createExposureSeriesAct = nullptr, *setUndoAct = nullptr, *getUndoAct = nullptr,
            *timelineWindowAct = nullptr, *sequencePlayerAct = nullptr, *panoramaViewAct = nullptr,
            *compareWindowAct = nullptr, *exitAct = nullptr, *rawModuleAct = nullptr, *postProcessingAct = nullptr,
            *rawDevelopmentAct = nullptr, *restoreDefaultWindowStateAct = nullptr, *propertiesAct = nullptr,
            *resetInterfaceAct = nullptr, *resetCalcAct = nullptr, *batchProcessingAct = nullptr,
            *homepageAct = nullptr, *orderpageAct = nullptr, *statisticAct = nullptr, *benchmarkAct = nullptr,
            *updateCheckAct = nullptr, *aboutAct = nullptr, *shortcutWindowAct = nullptr,
            *rawformatWindowAct = nullptr, *showInfoAct = nullptr, *showExifAct = nullptr,
            *showHistogramAct = nullptr, *showHistogramMenuAct = nullptr, *showFullscreenAct = nullptr,
            *addonImportAct = nullptr, *addonRemoveAct = nullptr, *addonInfoAct = nullptr;
    QAction *styleSheet1Act = nullptr, *styleSheet2Act = nullptr, *styleSheet3Act = nullptr,
            *styleSheet4Act = nullptr, *styleSheet5Act = nullptr, *styleSheet6Act = nullptr,
            *styleSheet7Act = nullptr, *styleSheetFreeAct = nullptr;
    QAction *m_pFontFamilyActs[100] = {};
    QString m_sFontFamilyNames[100];
    QAction *fontSize1Act = nullptr, *fontSize2Act = nullptr, *fontSize3Act = nullptr, *frameColorAct = nullptr;
    QMenu *m_pFileMenu = nullptr, *m_pProjectMenu = nullptr, *m_pEditMenu = nullptr, *m_pViewMenu = nullptr,
          *m_pExtrasMenu = nullptr, *m_pInfoMenu = nullptr, *m_pStyleMenu = nullptr, *m_pResetMenu = nullptr,
          *m_pAddonMenu = nullptr, *m_pFontFamilyMenu = nullptr, *m_pFontSizeMenu = nullptr;
    QToolBar *m_pToolBar = nullptr, *m_pToolBarImage = nullptr;
    QShortcut *m_pZoomInShortcut = nullptr, *m_pZoomOutShortcut = nullptr, *m_pZoomFitToScreenShortcut = nullptr,
              *m_pZoomActualSizeShortcut = nullptr, *m_pRealtimeModeShortcut = nullptr,
              *m_pMagnifierLockShortcut = nullptr;
    CShortcutHelper *m_pShortcutHelper = nullptr;
    QString m_sImageOpenFilter, m_sImageSaveFilter, m_sOpenProjectFilter, m_sSaveProjectFilter;
    QString m_sUpdateText, m_sNewsText;
    QString m_sWelcomeWindowText, m_sStartPageText;
    QString m_sCaptionText, m_sHomepageUrl, m_sOrderpageUrl;

    HDRExposureDockWidget *m_pExposureSeriesDock = nullptr;
    HDROperatorDockWidget *m_pHDROperatorDock = nullptr;
    // What the operator dock's controls ask of the window (de-ghosting,
    // result buffer, questions, preview mode, counters).
    std::unique_ptr<IHDROperatorDockHost> m_pHDROperatorDockHost;
    bool askHDROperatorQuestion(const QString &title, const QString &text)
    {
        return runMessageBox(QMessageBox::Question, title, text, tr("Ja"), tr("Nein"), true);
    }
    HDRExifDockwidget *m_pExifDock = nullptr;
    HDRHistogramDockWidget *m_pHistogramDock = nullptr;
    HDRPresetsDockWidget *m_pPresetsDockWidget = nullptr;
    HDRPostProcessingDockWidget *m_pPostProcessingDockWidget = nullptr;
    HDRInfoDockWidget *m_pInfoDockWidget = nullptr;
    HDRInfoDockWidget *m_pInfoDockWidgetStart = nullptr;
    CCompareDockWidget *m_pCompareDock = nullptr;
    HDRTimelineDockWidget *m_pTimelineDock = nullptr;
    HDRImagePreview *m_pImagePreview = nullptr;
    HDRRAWDevelopmentWindow *m_pRAWDevelopmentWindow = nullptr;
    HDRWelcomeWindow *m_pWelcomeWindow = nullptr;
    HDRAboutWindow *m_pAboutWindow = nullptr;
    HDRShortcutWindow *m_pShortcutWindow = nullptr;
    HDRRawformatWindow *m_pRawformatWindow = nullptr;
    HDRGradientWindow *m_pGradientWindow = nullptr;
    HDROptionsWindow *m_pOptionsWindow = nullptr;
    HDRBatchWindow *m_pBatchWindow = nullptr;
    HDRPresetCombineWindow *m_pPresetCombineWindow = nullptr;
    HDRTMStyleWindow *m_pTMStyleWindow = nullptr;
    HDRStyleSelectWindow *m_pStyleSelectWindow = nullptr;
    HDRPanoramaView *m_pPanoramaView = nullptr;
    HDRHistoryView *m_pHistoryView = nullptr;
    HDRAlgorithmBrowser *m_pAlgorithmBrowser = nullptr;
    HDRStatisticWindow *m_pStatisticWindow = nullptr;
    HDRBenchmarkWindow *m_pBenchmarkWindow = nullptr;
    CCropWindow *m_pCropWindow = nullptr;
    CGeometryPainter *m_pGeometryPainter = nullptr;
    CStencilPainter *m_pStencilPainter = nullptr;
    CSequencePlayer *m_pSequencePlayer = nullptr;
    CTextureSelector *m_pTextureSelector = nullptr;
    CRawModule *m_pRawModule = nullptr;
    CSelectivePainter *m_pSelectivePainter = nullptr;
    CSRCompareWindow *m_pSRCompareWindow = nullptr;

    HDRStatistic *m_pHDRStatistic = nullptr;
    // The installed sibling programs of the family found at start: display
    // names and application identifiers, index for index.
    QStringList m_slSiblingDisplayNames, m_slSiblingApplications, m_slSiblingExecutables;
    // The installed add-ons as loaded at start (read-only afterwards), and
    // the descriptors imported and removed during this run, which take
    // effect at the next start.
    std::vector<sAddon> m_Addons = std::vector<sAddon>(addons::kSlots);
    QStringList m_ImportedAddons, m_RemovedAddons;

    int m_iStyleCode = 2;
    int m_iStyleColor = 0x5f5f5f;
    bool m_bStyleBorder = false;
    int m_iStyleFontSize = 1;
    QString m_sStyleFontFamily;

    QString m_sProjectPath;
    QString m_sPluginSourcePath, m_sImportApplication, m_sPluginType, m_sPluginExportImage, m_sPluginImportPath,
        m_sPluginExportPath;
    int m_iUndoLevel = -1, m_iUndoLevelMax = -1;
    bool m_bIsActualProjectUndo = false;
    int m_iSaveMode = 8;
    int m_iWelcomeHandled = 0;
    bool m_bTexturesLoaded = false;
    // The system textures decoded ahead of the first load of a start that
    // names a photo; taken (and gone) at that load.
    std::unique_ptr<textures::CTexturesAhead> m_pTexturesAhead;
    double m_dConstructionEnd = 0.0;
    QString m_sUserDataPath;
    bool m_bFirstCalculation = true, m_bIsExampleProject = false;
    QString m_sOperatingSystemText;
    unsigned m_uiStartTimeUtc = 0;

    // What the full-screen switch saves and restores.
    QRect m_rNormalGeometry;
    bool m_bWasMaximized = false;
    bool m_bVisibleBeforeFullscreen[10] = {};

    // ==== Undo points and the timeline (MainWindowUndo.cpp) ====
public:
    // Writes the current work as undo point m_iUndoLevel + 1 into the folder
    // "temp<n>" of the per-user folder and adds its timeline entry. A point
    // whose project could not be written gets no entry and the level goes
    // back; false then.
    bool SaveUndo();
    // "Undopunkt setzen" for other parts: the point, then the trimming.
    void SetUndo();
    // Saves the project m_sProjectPath names, or asks for one.
    bool saveProjectUndo();
    // Makes undo point n the current work; the project path, the undo level
    // and the timeline's entries stay as they were.
    void RestoreTimeline(int n);
    // Trims the oldest undo points to the options' number and free space;
    // with ask, after a question when safety questions are on.
    void AutoDeleteTimeline(bool ask);
    // The picture size of an undo point: a third of the screen width, 4:3.
    static void GetTimeLineImageSize(int *width, int *height);
    // Shows the timeline exactly when it has entries.
    void SetTimelineVisibleByEntryAmount();
    // Deletes a folder tree without following links; true when it is gone.
    bool removeDir(const QString &path);
    // The maximum number of undo points of the options' choice.
    static int UndoMaximumFromIndex(int index);
    void SetTimelineAllUnselected() override;
    // A change of the picture (the preview's refresh button comes on): one
    // more change since the last undo point; the new count.
    int IncreaseChangeCounter() override { return ++m_iChangeCounter; }
public slots:
    void setUndo();
    void getUndo();

private:
    void connectUndo();
    // The timeline entries of a project's undo points 0..level, from its
    // data folder.
    void RebuildTimelineFromProject(const QString &dataFolder, int level);
    std::unique_ptr<ITimelineHost> m_pTimelineHost;
    // ==== end of undo points ====

    // ==== Presets dock and main-window commands (MainWindowCommands.cpp) ====
public:
    // Sets up and connects the presets dock (before and after it is built).
    void preparePresetsDock();
    void connectPresetsDock();
    // The undo level's display: -1 (none) .. 10 and more.
    void setUndoLevel(int level);
    // Mean of the width x height 16-bit values; 0 for an empty buffer.
    static double GetAverageWeightFromExposure(const unsigned short *buffer, int width, int height);
    // Develops the current series with the RAW module's settings under a
    // progress report (category 22), then recalculates; nothing without a
    // series.
    void UpdateRAWAdjust(MP_RAWADJUST_DATA data);
    // True when the reset may go ahead: the settings ask no safety
    // questions, or the user said yes.
    bool askBeforeReset(const QString &title, const QString &text);
    // The notice box; tests replace it.
    virtual void showNotice(const QString &title, const QString &text) { runMessageBox(QMessageBox::Information, title, text, QString(), tr("Ok")); }
public slots:
    // A preset chosen in the presets dock: made current under a progress report.
    void updatePostProcessing(CPostProcessing *processing, HDRPresetGroupBox *card);
    void previewModeToggled(bool preview) override;
    void presetCombineClicked();
    // ==== end of presets dock and commands ====

public slots:
    void updateDockWidgetsSlot(int mode) { updateDockWidgets(EDockWidget(mode)); }
    void showInfoClicked();
    void infoDockClosed();
    void exifDockClosed();
    void histogramDockClosed();
    void OnTimelineWindowAct();
    void OnTimelineWindowClosed();
    void OnCompareWindowClosed();
    void OnCompareWindowAct();
    void showExifClicked();
    void showHistogramClicked();
    void frameColorClicked(bool checked);
    void styleSheetActClicked();
    void dockVisibilityChanged(bool visible);
    void showFullscreenClicked();
    // The default layout, and the welcome window shown at start again.
    void resetWindowState();
    // Runs the about window.
    void about();
    void benchmark();
    void statistic();
    // Opens the program's home page in the browser.
    void homepage();
    // The maker's logo: the news when there are any, else the home page.
    void hallornLogo();
    // After a question (when the settings ask for safety questions): the
    // third theme, the middle font size, the default layout.
    void resetInterfaceSettings();
    // After a question: the RAW development choices back to their defaults,
    // and the fused image recalculated outside the post-processing view.
    void resetGfxCalcSettings();
    void rawDevelopmentActionClicked();
    // Runs the RAW development window; what it confirms applies to the
    // loads that follow.
    void rawDevelopment();
    void exit();
    // Runs the shortcut list window modally.
    void shortcut();
    // Runs the supported-camera window modally.
    void rawformat();
    // Runs the settings window modally.
    void properties();
    // Opens the manual of the user-interface language.
    void help();
    void SelectedOstelloComboBoxChanged(int);
    void CreatePixmapThreadSafeSlot();
    // Deletes every undo folder ("temp" and a number) of the per-user
    // folder and empties the timeline; the undo level stays.
    virtual void clearUndo();
    void importAddonClicked();
    void removeAddonClicked();
    void infoAddonClicked();

    // ==== Send-to, host return and series export (app/MainWindowSendTo.cpp) ======
public:
    // Starts the program the identifier names (its desktop entry, an
    // installed sibling, or a settings slot's program) with the files, each
    // one argument, never through a shell. When nothing starts, a warning
    // "<identifier>: ..." says why (not installed, a file missing, the
    // start refused); false then.
    bool startExternalProgram(QString identifier, QStringList files);
    // The chosen external program entry holds no program: says so, naming
    // the entry.
    void reportNoExternalProgram();
    // Hands a web address or a local file to the desktop's opener; when
    // none takes it, says so with the address. True when it was handed on.
    bool openAddress(const QUrl &address);
    // Records the host that started the program and shows its export button
    // (and in filter mode the cancel button) in both docks.
    void SetImportApplication(QString application, QString pluginType);
    QString ImportApplication() const { return m_sImportApplication; }
    // The private folder (mode 0700) the send-to writes into when the file
    // does not go beside the master image.
    static QString SendToFolder();
    // The clock of the date-and-time names (tests); empty: the local time.
    static void SetSendToClock(std::function<QDateTime()> clock);
    // The HDR operator dock's export area as the main window reaches it;
    // tests put a fake in its place. Null: the dock itself.
    void SetOperatorExportArea(IHostExportArea *area);

public slots:
    void sendResultImageToAction();
    void sendResultImageToNo1Action();
    void sendResultImageToNo2Action();
    void sendResultImageToNo3Action();
    void sendResultImageToNo4Action();
    void sendResultImageToNo5Action();
    void sendResultImageToNo6Action();
    void sendResultImageToNo7Action();
    void sendResultImageToNo8Action();
    void sendResultImageToNo9Action();
    void sendResultImageToNo10Action();
    void sendResultImageToNo11Action();
    void sendResultImageToNo12Action();
    void sendResultImageToNo1();
    void sendResultImageToNo2();
    void sendResultImageToNo3();
    void sendResultImageToNo4();
    void sendResultImageToNo5();
    void sendResultImageToNo6();
    void sendResultImageToNo7();
    void sendResultImageToNo8();
    void sendResultImageToNo9();
    void sendResultImageToNo10();
    void sendResultImageToNo11();
    void sendResultImageToNo12();
    // Sends to the external program selected in the settings window.
    void sendResultImageTo();
    // Sends to the sibling chosen in the tool bar's combo box.
    void sendResultImageToOstello();
    // Looks for the program first (a missing one is said, and nothing is
    // calculated or written); then writes the result under a generated name
    // and starts the program with it; in filter mode writes it where the
    // host expects it and ends the run. True when the file was written and
    // handed on.
    bool saveResultImageAndSendTo(QString identifier, bool useOriginalPath, QString extension);
    // The host export buttons: the result goes back to the recorded host.
    void SendToImportApplication();
    // Writes every exposure of the series as an RGBA TIFF and opens them all
    // in the selected external program. An empty name asks for one.
    void exportExposureSeries(QString fileName);
    void exportExposureSeries() { exportExposureSeries(QString()); }

    // ==== Synthetic exposure series (app/MainWindowSyntheticSeries.cpp) ====
    // Writes 3 to 11 darker and brighter copies of the shown picture after
    // three questions; an empty path asks for the target file.
    void createExposureSeries(QString path);
    void createExposureSeries() { createExposureSeries(QString()); }

protected:
    // Question 0 (count), 1 (range) or 2 (method): the index of the chosen
    // button, -1 when the box was closed otherwise. Tests replace it.
    virtual int askSyntheticSeriesQuestion(int question, const QString &text, const QStringList &buttons);
    // The target file of the synthetic series; filter is the selected filter
    // on entry and return. Empty when cancelled. Tests replace it.
    virtual QString askSyntheticSeriesTarget(const QString &title, const QString &path, const QString &filters,
                                             QString *filter);
    // ==== end of synthetic exposure series ====

    // ==== Series analysis (app/MainWindowSeriesAnalysis.cpp) ====
public:
    // Flags dark, bright and blurred images and switches off the chosen ones.
    void AnalyseExposureSeries();
    // Switches every image of the series on again and recalculates.
    void ResetAnalyseExposureSeries();
    // The significance test: removes the images that add nothing and offers
    // to load the remaining files again.
    void RemoveUnusedImagesFromExposureSeries();
    // The exposure dock's analysis: counted, then run.
    void analyseExposureSeriesFromDock();

protected:
    // A question of the analysis: the index of the chosen action button, -1
    // for the reject button or any other way of closing. widths replaces
    // the buttons' "min-width:500px; min-height: 30px;". Tests replace it.
    virtual int runAnalysisBox(QMessageBox::Icon icon, const QString &text, const QString &informative,
                               const QStringList &actions, const QString &reject, const QString &widths,
                               bool applyFirst);
    // ==== end of series analysis ====

    // ==== Image stacking (app/MainWindowStacking.cpp) ====
public slots:
    // Averages a sequence of bias, dark, flat or light frames into one
    // master image; no menu entry reaches it.
    void loadAndStackImages();

public:
    void CalcLoadAndStackImages();

protected:
    // The kind box: 1 bias, 2 dark, 3 flat, 4 light, 0 cancelled. Tests
    // replace it, the file and the save dialogs.
    virtual int askStackKind();
    virtual QStringList askStackFiles(const QString &caption, const QString &folder);
    virtual QString askStackSaveName(const QString &caption, const QString &path, const QString &selectedFilter);
    // The save dialog of images: a name without an ending takes the ending
    // of the chosen file type. Empty when cancelled.
    QString askImageSaveName(const QString &title, const QString &path, const QString &filters,
                             const QString &selectedFilter);
public:
    // The folder a save dialog starts in: `folder` (remembered or set in
    // the settings) when it names one, else that of `photo` (the current
    // photo when empty), or the home folder when the photo has none.
    QString saveDialogFolder(const QString &folder, const QString &photo = QString()) const;
protected:
    // ==== end of image stacking ====
public:

private:
    void connectSendTo();
    // The docks' host export buttons reach SendToImportApplication and the
    // cancel that ends the run.
    void connectHostExportAreas();
    // The menu entry n (1..12): the filter-mode guard, then the worker.
    void sendToEntry(int n);
    // The worker n (1..12): select slot n, then send.
    void sendToWorker(int n);
    // True (after the notice) in filter mode or an example project.
    bool refuseSendInFilterMode();
    bool refuseSendOfExample();
    // True (after a message that says why and that nothing was saved) when
    // the program a send would start is not there to start.
    bool refuseSendToMissingProgram(const QString &identifier);
    // The program entered in external program slot `index` (0..11).
    QString externalProgramOfSlot(int index) const;
    // The save dialog of the series export; empty when cancelled.
    QString askSeriesExportName();
    // Ends the run without the save question (the host's cancel button and
    // a finished hand-over in filter mode).
    void exitWithoutSaveQuestion();
    IHostExportArea *m_pOperatorExportArea = nullptr;
    // ==== end of send-to ==========================================================

    // ==== Saving results (app/MainWindowSave.cpp) ================================
public:
    // The writer of finished images (images/ImageWriter.h) with the settings
    // window's options and the master exposure's resolution; true when the
    // file was written. Failures are posted to the progress window and
    // printed; interactive callers show them.
    bool SaveImageFile(const QString &fileName, unsigned short *image, int quality, bool hdrSource, float *floatImage,
                       int width, int height, const QString &sourcePath, SCropData *crop, QString *error = nullptr);
    bool SaveSuperResolutionImageFile(const QString &fileName, unsigned short *image, int quality, bool hdrSource,
                                      int width, int height, const QString &sourcePath, SCropData *crop);
    bool SaveImageFileFromFiBitmap(const QString &fileName, int width, int height, FIBITMAP *bitmap);
    bool ExportExposureFile(const QString &fileName, unsigned short *image, unsigned short *automaticWeights,
                            short *manualWeights, int width, int height, int exposureIndex, const QString &sourcePath);
public slots:
    void saveResultImage() { saveResultImage(QString(), false); }
    void saveResultImage(QString fileName) { saveResultImage(fileName, false); }
    // Also the image view's SAVE button (through IViewHost).
    void saveResultImage(const QString &fileName, bool sendTo) override;
    void SaveGrey16BufferToImage(int width, int height, unsigned short *grey);
    // Loads a picture scaled to width x height (Catmull-Rom, aspect not
    // kept) as grey (R + G + B) / 3 into grey, under a progress window.
    // 0 on success; -2 no buffer, -7 bad size, -8 no path, -1 unreadable or
    // no memory. The picture is decoded into a temporary first, so a failed
    // load leaves grey unchanged.
    int LoadImageToGrey16Buffer(const QString &path, int width, int height, unsigned short *grey);
    // The selective painter's mask services on this window: file dialog,
    // mask loading and saving.
    SSePa_MaskServices SelectivePainterMaskServices();
    void SaveDepthMap();

protected:
    // What the save commands read of the window: docks, settings, dialogs.
    // The series, its buffers, the point of interest and the crop window are
    // filled in by the parts that own them (an empty hook means absent).
    virtual ResultSaving::SHost resultSaveHost();

private:
    // Connects the save action and installs the settings window's file
    // options as the writer's options.
    void setupResultSaving();
    // The toolbars are disabled while a calculation holds the user's input
    // back (gui/base/CalculationHold.h).
    void setupCalculationHold();
    int m_iCalculationHoldObserver = -1;
    // ==== End of saving results ===================================================

    // ==== Print, clipboard and tool launchers (app/MainWindowPrint.cpp) ==========
public:
    // The system clipboard; null when the application has none.
    QClipboard *GetClipboardPointer() const;
    // Puts the pixmap on the clipboard (standard mode); nothing without one.
    void SetPixmapToClipboard(const QPixmap &pixmap);
public slots:
    // Prints the result on one page through the print dialog (a replaceable
    // step, app/ResultPrinting.h). In preview mode the full-size picture is
    // calculated and printed; the preview mode, the image position and the
    // preset previews are back as they were on every way out.
    void printResultImage();
    // The picture the image view shows, at the size it was calculated, on
    // the clipboard.
    void clipboardResultImage();
    // The batch window with post-processing (HDR mode 0) or fusion (1)
    // output: RAW options first, then the batch window; what it hands back
    // is loaded, else an empty project remains. Refused in filter mode.
    void batchProcessing() { runBatchProcessing(0); }
    void batchProcessingHDR32() { runBatchProcessing(1); }
    // The RAW adjustment window, with an undo point first when the options
    // ask for one; the image position and the preset previews come back.
    void rawModule();

private:
    void runBatchProcessing(int hdrMode);
    // Runs the batch window in windowMode (0 batch, 1 image browser) and
    // loads what it hands back; closed without a choice, an empty project
    // with nothing to save remains.
    void runBatchWindowAndTakeOver(int windowMode, int hdrMode);
    // Fills what the batch window asks of the main window; before it is built.
    void prepareBatchWindowHost();
    // ==== end of print, clipboard and tool launchers ============================

    // ==== Projects: file, commands, received files, history ====================
    // (app/MainWindowProject.cpp, app/MainWindowMessages.cpp, app/MainWindowHistory.cpp)
public:
    // Writes the current work as the project m_sProjectPath; true only when
    // the project file and its data folder were written completely. A
    // failure keeps the previous project and is reported.
    bool saveProjectFile();
    // Reads the project m_sProjectPath into a reset window.
    void openProjectFile();
    // Closes the tool windows, asks about unsaved work, and returns the window
    // to its empty state; false only when the user cancelled.
    bool resetProject();
    // Resets, asks for a file when path is empty, then loads it.
    void openProject(QString path = QString());
    // 1 saved, 0 not saved, -1 cancelled (also when "Ja" led to a save that
    // did not happen, so a reset never discards the work).
    int askToSaveProject(bool withCancel);
    // The three-button save question as a box; closing it counts as "Nein".
    static int RunThreeButtonSaveQuestion(QWidget *styleSource);
    // Answers the save question instead of a box (1 yes, 0 no, -1 cancel);
    // empty: the boxes.
    static void SetSaveQuestionHandler(std::function<int(bool withCancel)> handler);
    // The example projects' file: n is 1, 2 or 3.
    static QString ExampleProjectPath(int n);
    bool m_bExampleProject = false;

    // ---- History of opened images and saved projects ----
    QString GetHistoryPath() const;
    int GetHistoryIndex() const;
    void SetHistoryIndex(int index);
    void HistoryCreateEntry(bool isProject);
    bool IsHistoryEntryValid(const QString &entryPath) const;
    bool IsHistoryEntryValid(int n) const;
    bool IsHistoryEntryProject(int n) const;
    QString GetHistoryEntryTimeDate(const QString &entryPath) const;
    // Readers of one key of an entry file each; a missing key (or a path
    // that is no entry file) gives the default, and nothing is created.
    static int GetHistoryEntryWidth(const QString &entryPath);         // -1
    static int GetHistoryEntryHeight(const QString &entryPath);        // -1
    static int GetHistoryEntryProductFamily(const QString &entryPath); // -1
    static int GetHistoryEntryImages(const QString &entryPath);        // 1
    static int GetHistoryEntryJulianDay(const QString &entryPath);     // 134217727
    static QString GetHistoryEntryProjectPath(const QString &entryPath);
    static QString GetHistoryEntryCameraData(const QString &entryPath);
    static bool IsHistoryEntryProject(const QString &entryPath);
    // The image paths "ImagePath_%05d" below the count "Images"; a path
    // missing below the last one there is reads as empty.
    static QStringList GetHistoryEntryFilePaths(const QString &entryPath);
    void HistoryRemoveDoubleEntriesByIndex(int n);
    void CreateHistoryLists(QStringList *projects, QStringList *images, bool wantProjects, bool wantImages,
                            bool showProgress);
    void CreateHistoryList(QStringList *list, bool wantProjects, bool wantImages);
    void CleanupHistoryEntries();
    void LoadFromHistoryEntry(const QString &entryPath);
    void LoadFromHistoryEntry(int n);
    // Deletes every file of the history folder, "index.ini" included.
    void HistoryClearAll();
    // Deletes the stored user texture of the selective painter's slot n
    // (800..863: "textures/sp_000.dat" .. "sp_063.dat" of the per-user
    // folder); -10 for another slot, else 0.
    int SelectivePainterRemoveUserTexture(int n);
    // All 64 of them; 0.
    int SelectivePainterRemoveAllUserTextures();

    // ---- User textures and texture databases (MainWindowUserTextures.cpp) ----
    // Results: 0 success, -1 failed (picture unreadable, file not written),
    // -2 no working memory, -8 no path, -10 slot outside 800..863, -11 a
    // question cancelled.
    void SelectivePainterLoadTextures();
    void SelectivePainterUpdateTextures();
    int SelectivePainterSaveUserTextureAsImage(QString path, int slot);
    // Fills every empty cell by interpolating between the present ones (no
    // control calls it).
    void SelectivePainterCreateAllTexturesFromUserTextures();
    int SelectivePainterLoadAndCreateUserTexture(QString path, int slot);
    bool SelectivePainterIsUserTexture(int slot) const;
    void SelectivePainterFreeTextures();
    void FreeAllTextures();
    QString TextureDatabaseLoadFileDialog();
    QString TextureDatabaseSaveFileDialog();
    int SelectivePainterLoadTextureDatabase(QString path);
    int SelectivePainterSaveTextureDatabase(QString path);
    int LoadTextureDatabase(QString path);
    int SaveTextureDatabase(QString path);
    // Runs the history browser and reopens the entry chosen in it.
    void historyShow();
    // Gives the history browser the history to read and delete.
    void connectHistoryView();
    std::unique_ptr<IHistorySource> m_pHistorySource;
    // Size of a history thumbnail for a result of width x height (about
    // 50,000 pixels with the result's proportions).
    static void HistoryThumbnailSize(int width, int height, int &thumbWidth, int &thumbHeight);
    // No entries are made while this is false (batch runs, reopening one).
    bool m_bCreateHistory = true;

    // ---- Animation exports (app/MainWindowAnimExport.cpp) ----
    // The 14-frame wipe from the series image to the result and back, as a
    // QuickTime movie of 800 x 600 JPEG frames or as a web page with its
    // image sequence. Arguments: metadata from the master exposure, unused,
    // JPEG quality, frame width (0: default), focal-length, light and
    // rotation bits, stereo mode, author, title.
    void CalcVideoAnim(bool metaFromSource, int unused, int quality, int width, int focal, int light, int rotation,
                       int stereo, QString author, QString title);
    void CalcWebAnim(bool metaFromSource, int unused, int quality, int width, int focal, int light, int rotation,
                     int stereo, QString author, QString title);
    // Dialog injection for tests; empty members: the real dialogs.
    struct SAnimExportDialogs
    {
        std::function<QString(const QString &caption, const QString &start, const QString &filter)> saveName;
        std::function<QString(const QString &caption, const QString &start)> folder;
        std::function<bool(SCropData &crop)> crop; // false: not accepted
        // The clock of the names and the page's date line.
        std::function<QDateTime()> now;
    };
    static void SetAnimExportDialogs(SAnimExportDialogs dialogs);
    // The export folder dialog and the clock of the exports' names.
    QString animExportFolder(const QString &caption, const QString &start);
    static QDateTime animExportNow();
    // The depth map as a VRML relief textured with the result: density,
    // size, height scale, bottom mode (0..2), edge fall-off, base offset.
    // The folder dialog is SAnimExportDialogs::folder in tests.
    void ExportVrml(float density, float size, float height, int bottom, bool falloff, float base);
    // The series' depth map (RGB48, depth in channel 1) with its size; null
    // without one. Empty: the series' own map.
    std::function<const std::uint16_t *(int &width, int &height)> m_DepthMapSource;

    // ---- Panorama viewer and sequence player ----
    // Each counts its opening and runs its window with the presets dock's
    // previews paused.
    void panoramaView();
    void sequencePlayer();
    std::unique_ptr<ISequenceSource> m_pSequenceSource;

    // ---- Received files ----
    // The questions that resets ask are off while a message loads.
    bool m_bAskForSaveProject = true;

public slots:
    bool newProjectFromAction();
    void openProjectFromAction(QString path = QString());
    void exampleProject();
    bool saveProjectAs();
    void receiveMessage(QString text);

protected:
    // The save question (tests replace it): 1 yes, 0 no, -1 cancel.
    virtual int runSaveQuestion(bool withCancel);
    // Loads what a received message names: one image, or a series.
    virtual void loadReceivedFiles(const QStringList &files, bool single);
    // A path to save to, chosen by the user; empty when cancelled.
    virtual QString askSaveFileName(const QString &caption, const QString &proposal, const QString &filter);
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The participants of the project file in slot order: the docks, with
    // stand-ins holding the slots of participants that do not exist yet.
    void registerProjectParticipants();
    std::vector<std::unique_ptr<IProject>> m_ProjectParticipants;
    // ==== end of projects =======================================================

signals:
    void CreatePixmapThreadSafeSignal();

    // ======== Opening images, calculation control, textures, post-load ========
    // (MainWindowOpen.cpp, MainWindowCalc.cpp, MainWindowTextures.cpp)
public:
    // ---- Opening images and series ----
    // One image; an empty path asks with the single-image dialog. With
    // newProject false the image is added to the loaded series.
    void loadImage(QString path = QString(), bool newProject = true);
    // A list of images; an empty list asks with the series dialog.
    void loadExposureLatitude(QStringList files = QStringList(), bool newProject = true);
    void loadExposureLatitudeFromAction(QStringList files = QStringList(), bool newProject = true);
    // Adds prepared entries to the series and finishes the load. With flag
    // set and a series loaded, the entries start a new project once they
    // have loaded; entries that load nothing leave the window as it was and
    // are reported.
    void loadExposureLatitudeVecSExp(std::vector<SExposure> &entries, bool flag = true);
    // Tells the user which files could not be loaded and why.
    void reportUnloadableImages(const std::vector<SExposure> &entries, const QStringList &errors);
    // The single-image open dialog of the editors; empty when cancelled.
    QString ImageFileDialog();
    // Where an open dialog starts: the remembered folder, replaced by the
    // default folder when one is set, else the pictures folder; a plug-in
    // source folder (when given) replaces everything.
    static QString DialogStartFolder(const QString &remembered, const QString &defaultFolder,
                                     const QString &pictures, const QString &pluginFolder = QString());
    // Dialog injection for tests: (caption, folder, filter, selected filter)
    // -> chosen files. Empty: the Qt file dialogs.
    using OpenFilesDialog =
        std::function<QStringList(const QString &, const QString &, const QString &, QString *)>;
    static void SetOpenFilesDialog(OpenFilesDialog dialog);
    // Shows the numbered filter-plug-in notice (0..5).
    void ShowFilterPluginModeInformation(int n);
    // Starts an empty project: the series goes, the view empties. False when
    // the user cancelled.
    virtual bool newProject();

    // ---- Calculation control ----
    void updateCurrentPostProcessing();
    void updatePostProcessing(CPostProcessing *pp, HDRPresetGroupBox *card, bool thumbnailOnly);
    void postProcessing();
    void refreshClicked() override;
    void realTimeModeToggled(bool on) override;
    bool prepareExposureSeries();
    const std::uint16_t *GetActualMasterBuffer(int &width, int &height) override;
    const std::uint16_t *GetActualHDRBuffer(int &width, int &height) override;
    const std::uint16_t *GetActualPPBuffer(int &width, int &height) override;
    const std::uint16_t *GetActualResultBuffer(int &width, int &height) override;
    // ---- Crop and turns of the source images ----
    void OnImageCrop() override;
    void RotateRight() override;
    void RotateLeft() override;
    void RotateSource(bool right);
    void CalcCropSizeInPixel(SCropData *data, int *width, int *height) override;
    // The record's rectangle on the full-size series, widened to 500 x 500;
    // 0, -9 (widened) or -2 (no data or series).
    int CalcCropRectCoordsFromCropData(SCropData *data, int *left, int *right, int *top, int *bottom);
    // False when the series could not be cropped (it is then unchanged).
    bool CropExposureSeriesFromCropData(SCropData *data);
    QPixmap GetSourceImage() override;
    QPixmap GetResultImage() override;
    bool GetCurrentSeries(SViewSeries &series) const override;
    void CreatePixmap(QPixmap &target, const std::uint16_t *buffer, int width, int height) const;
    void updateExposureDisplay(bool keep, bool showImage, bool dockFlag);
    void updateHistogramDisplay(IExposure *exposure, bool usePostProcessing, int width, int height, bool toDock);
    // The size of the histogram dock's picture, (-1, -1) without the dock.
    QSize histogramDockBox() const;
    void UpdateCompareWindow();
    void FitToScreenOnFirstCalculation();
    void CenterImageOnFirstCalculation();
    int getProgressThreadDelay() const { return 0; }
    // Marks a change: save action on, change counter up, title.
    void markChanged();
    // For its life, calculations that only put the work out again (a
    // picture saved from preview mode is calculated at its full size
    // first) leave the change mark and counter as they were; a change that
    // waited for the refresh button and is carried out meanwhile counts.
    class CUnchangedWorkHold
    {
    public:
        explicit CUnchangedWorkHold(HDRMainWindow &w);
        ~CUnchangedWorkHold();
        CUnchangedWorkHold(const CUnchangedWorkHold &) = delete;
        CUnchangedWorkHold &operator=(const CUnchangedWorkHold &) = delete;

    private:
        HDRMainWindow &m_w;
        bool m_bHolding = false, m_bChanged = false;
        int m_iChangeCounter = 0;
    };

    // ---- Textures and the post-load step ----
    void LoadTexture(QString name, int slot, int width, int height, int itemSize, int textureType, int flag,
                     int toRGB888);
    void LoadAllTextures();
    void LoadAllTexturesIfNeeded();
    // The families of the system textures that the accepted add-ons declare.
    textures::STextureFamilies declaredTextureFamilies() const;
    // Starts decoding the system textures the first load will put into the
    // store, before that load (nothing once they are loaded or under way).
    void startTexturesAhead();
    void postLoad(bool fromProject, bool projectInPostProcessingView, bool flag);
    // Watches the titles of the progress reports this part opens (tests).
    static void SetProgressTitleObserver(std::function<void(const QString &)> observer);

    CExposureSeries *m_pExposureSeries = nullptr;
    CPostProcessing *m_pCurrentPostProcessing = nullptr;
    int m_iChangeCounter = 0;
    // The single exposure the view shows instead of the fused image (not
    // owned; null: the fused image), as its colour image or weight map.
    CExposure *m_pDisplayedExposure = nullptr;
    bool m_bDisplayedAsColour = false;
    // The histogram icon the histogram action shows (null: the theme's).
    QImage m_histogramIcon;
    void TonemappingStyleModeFromSettings();

    // The preview's full-size run in the background after a fast render in
    // preview mode (MainWindowCalc.cpp); null until the calculation
    // control is connected.
    std::unique_ptr<CFullSizeRun> m_pFullSizePreview;

public slots:
    void loadImageFromAction();
    void exposureSeriesBrowse();
    void postProcessingFromAction();
    void updatePostProcessingSlot(CPostProcessing *pp, HDRPresetGroupBox *card, bool thumbnailOnly)
    {
        updatePostProcessing(pp, card, thumbnailOnly);
    }

    // ---- Changes of the series and the HDR view (MainWindowSeries.cpp) ----
    // The exposure card's signals reach these by their signatures.
    void activateExposure(CExposure *exposure, bool active);
    void deleteExposure(CExposure *exposure);
    void globalWeightChanged(CExposure *exposure, f32 weight);
    void synExposureValueChanged(CExposure *exposure, f32 value);
    // A second click on the same choice shows the fused image again.
    void displayExposureColour(CExposure *exposure);
    void displayExposureWeightmap(CExposure *exposure);
    // The exposure's picture (colour) or weight map in the central view.
    void displayExposure(CExposure *exposure, bool colour);
    void showResultImage();
    void weightSliderUpdated() { showResultImage(); }
    void operatorUpdated();
    void operatorUpdatedForced();
    void UpdateHDRForced(bool refresh);
    void DeGhostHDROnly();
    void DeGhostErase(bool again);
    void DeGhostFull(bool again);
    void showHeatmapClicked();
    void editWeightMaps(bool unused);
    void editExposureLatitude();
    void geometryClicked();
    void showLimitsClicked();
    void updateHistogram();
    void showHistogram();
    void highlightPresetsDockWidget();
    void highlightPostProcessingDockWidget();
    void ClearAllSelectedExposureDockStates();

private:
    void connectCalculationControl();
    // Recalculates the fused image after a change of the series: with real
    // time on under a progress report, refreshing the view when a new image
    // resulted; with it off only the refresh button is enabled.
    void recalculateSeries(bool force, bool keep, bool showImage, bool dockFlag);
    // The forced post-processing pass, the preview recreation and the
    // refresh-button reset that follow a geometry or limits change in the
    // post-processing view.
    void forcedPostProcessingAfterSourceChange();
    void setProgressTitle(const QString &title);
    std::unique_ptr<IExposureSeriesHost> m_pSeriesHost;
    std::unique_ptr<CPostProcessingSeriesOf<CExposureSeries>> m_pPostProcessingSeries;
    // The series the post-processing runs on: an injected one, else the
    // window's own; null without an image.
    IPostProcessingSeries *calculationSeries() const;
    std::unique_ptr<IPostProcessingHost> m_pPostProcessingHost;
    // After a fast render in preview mode: the full-size run in the
    // background of a look that needs it, and its result made small in the
    // view.
    void startFullSizePreview(const CPostProcessing &pp);
    void showFullSizePreview(const unsigned short *picture, QSize size);
    // ======== end of opening and calculation control ========

    // ==== Start page, welcome page and version check (MainWindowWelcome.cpp) ====
public:
    // The offline start page: the start picture on the interface's
    // background colour; kept as m_sStartPageText.
    void setDefaultWelcomeTextWithBackground();
    // Several images chosen in the open dialog; empty when cancelled.
    QStringList ImageFilesDialog();
    // The update notice when there is one; otherwise, asked by the user,
    // the box saying the version in use is current, or why no check could
    // be made.
    void ShowUpdateDialog(bool askedByUser);
    // Why the update check could not be made: no server set up, no
    // network, no answer (yet), an answer that could not be used.
    QString updateCheckFailureReason() const;
    // The name of this program and edition in the version file: the
    // translated "VERSION_NAME VARNOOK" and "VARNOOK VERSION_PRO" without "#".
    static QString VersionKeyPrefix();
    // At start: the welcome window when its "Fenster immer anzeigen" box is
    // checked and nothing was opened from outside.
    void ShowWelcomeWindowAtStart();
    // The server the welcome page and the version file come from
    // ("https://host[:port]", key "serveraddress" of the link file); empty
    // (the default) means nothing is ever requested.
    QString m_sServerAddress;
    FileDownloader *m_pWelcomeDownloader = nullptr;
    FileDownloader *m_pVersionDownloader = nullptr;
    // The raw text of the version file last taken in time.
    QString m_sVersionText;
    // The program's clock in milliseconds; results of the downloads count
    // only within 2000 ms of m_dConstructionEnd. Tests replace it.
    std::function<double()> m_Clock;
public slots:
    void getDownloadedWelcomeText();
    void getDownloadedVersionText();
    void updateCheckOnMenu();
    void showWelcomeWindow();
    void getDownloadedText();
private:
    void startDownloads();
    double msSinceConstruction() const;
    // ==== end of start page, welcome page and version check ====

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // The current image series for the title: false while there is none;
    // otherwise its master image's path (empty without master) and its
    // number of images.
    virtual bool currentSeriesForTitle(QString &masterPath, int &count) const;
    // A modal message box (the style of the add-on boxes); true when the yes
    // button was clicked. The no button is the default (Enter) unless
    // yesIsDefault. Tests replace it.
    virtual bool runMessageBox(QMessageBox::Icon icon, const QString &title, const QString &text,
                               const QString &yes, const QString &no, bool yesIsDefault = false);
    // A file to open, chosen by the user; empty when cancelled.
    virtual QString askOpenFileName(const QString &caption, const QString &folder, const QString &filter);
    // Batch processing runs: the title keeps what it shows.
    virtual bool isBatchModeForTitle() const { return false; }
    // Saves under the current path, or asks for one; true when written.
    // Examples are refused.
    virtual bool saveProject();

private:
    void createActions();
    void createMenus();
    // Reads the five style fields from stylecode.ini.
    void loadStyleSettings();
    // Brings every window built so far to the theme in force.
    void restyleWindows();
    void setButtonSheet(QPushButton *button, const QString &sheet) const;
    void createToolBar();
    void createShortcuts();
    void setShortcut(QAction *action, const QString &name);
    void readStartTimeFile();
    void buildFileFilters();
    QString rescueProjectPath() const;

    // Pixmap hand-over: one request at a time. m_RequestMutex serialises
    // the requests of several worker threads; m_PixmapMutex guards the
    // done flag the GUI thread sets.
    HDRPixmapCreator *m_pPixmapCreator = nullptr;
    QMutex m_RequestMutex;
    QMutex m_PixmapMutex;
    QWaitCondition m_PixmapCondition;
    bool m_bPixmapCreated = false;
};

// The main window, or null before it is built and after it is destroyed.
extern HDRMainWindow *g_pHDRMainWindow;
