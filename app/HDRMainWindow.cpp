#include "app/HDRMainWindow.h"
#include "processing/FullSizeRun.h"
#include "images/exposureseries.h"
#include "images/HDRPixmapCreator.h"

#include "app/ButtonStyles.h"
#include "app/CGlobalState.h"
#include "app/COptions.h"
#include "app/HDRStatistic.h"
#include "app/MainWindowTextureOps.h"
#include "core/execution/openclmanager.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/widgets/HDRCursor.h"
#include "gui/windows/HDRAboutWindow.h"
#include "gui/windows/HDRDialogs.h"
#include "gui/windows/HDRGradientWindow.h"
#include "gui/windows/HDRShortcutWindow.h"
#include "gui/windows/HDRWelcomeWindow.h"
#include "app/VersionCheck.h"
#include "app/HDRStyleSelectWindow.h"
#include "core/paint/MP_stencil.h"
#include "editors/EditorWindows.h"
#include "editors/crop/CropWindow.h"
#include "editors/selectivepainter/SePa_ImageContainer.h"
#include "editors/selectivepainter/SePa_MaskContainer.h"
#include "editors/TextureLoader.h"
#include "editors/textures/TextureDatabase.h"
#include "images/windows/RawWindows.h"
#include "processing/ProcessingWindows.h"
#include "tools/OptionsFile.h"
#include "tools/ToolWindows.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "views/CSRCompareWindow.h"
#include "views/ViewWindows.h"
#include "gui/base/CalculationHold.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "processing/PostProcessing.h"
#include "processing/HDRPositionPicker.h"
#include "views/PreviewLabel.h"
#include "images/rawprofiles/RawModuleProfile.h"
#include "processing/ProcessingDocks.h"
#include "views/HDRImagePreview.h"
#include "views/ViewDocks.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QThread>
#include <QToolBar>

#include "app/HDROperatorDockHost.h"

#include <cstdio>
#include <iostream>
#include <string>

HDRMainWindow *g_pHDRMainWindow = nullptr;

namespace {
void printTiming(double start, const char *step)
{
    std::cout << int(MP_UI_CalcTimeDifference(start)) << step << std::endl;
}

std::function<QRect()> &screenProvider()
{
    static std::function<QRect()> provider;
    return provider;
}

std::function<bool()> &rescueHandler()
{
    static std::function<bool()> handler;
    return handler;
}
} // namespace

void HDRMainWindow::LoadAllLinkIniInformation()
{
    // A missing file or value leaves the suffix empty.
    const QString file = platform::programDataFolder() + QStringLiteral("/settings/link_varnook.ini");
    QString caption;
    if (QFileInfo(file).isFile())
        caption = QSettings(file, QSettings::IniFormat).value(QStringLiteral("captiontext")).toString();
    m_sCaptionText = caption.isEmpty() ? QString() : QStringLiteral(" - ") + caption;
    m_sServerAddress = QFileInfo(file).isFile() ? VersionCheck::ServerAddressFromLinkFile(file) : QString();
    m_sHomepageUrl = tr("HomepageURL VARNOOK PRO");
    m_sOrderpageUrl = QString();
}

void HDRMainWindow::SetScreenGeometryProvider(std::function<QRect()> provider)
{
    // The compare window sizes itself from the same screen.
    CSRCompareWindow::SetScreenGeometryProvider(provider);
    screenProvider() = std::move(provider);
}

QRect HDRMainWindow::PrimaryScreenGeometry()
{
    if (screenProvider())
        return screenProvider()();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

void HDRMainWindow::SetRescueQuestionHandler(std::function<bool()> handler)
{
    rescueHandler() = std::move(handler);
}

int HDRMainWindow::DisplayPointSizeForScreenHeight(int height)
{
    int size = 4;
    if (height > 1439)
        size = 5;
    if (height > 2159)
        size = 6;
    return size;
}

HDRMainWindow::HDRMainWindow(int, QString startMessage, QString operatingSystem)
    : QMainWindow(nullptr)
    , m_sOperatingSystemText(std::move(operatingSystem))
{
    m_pMagnifierLockShortcut = nullptr;
    // The operator catalogue is read while the windows before the dock are built.
    HDRPostProcessingDockWidget::PrefetchBuiltInCatalogue();
    OpenCLManager::getInstance();
    m_uiStartTimeUtc = unsigned(QDateTime::currentSecsSinceEpoch());
    m_bFirstCalculation = true;
    m_bIsExampleProject = false;
    const double t0 = MP_UI_GetActualTime();
    m_bTexturesLoaded = false;

    g_pHDRMainWindow = this;
    views::SetHost(this);
    RegisterSelectivePainterTextureOps(this);

    m_sUserDataPath = platform::userFolder();
    CRawModuleProfile::sSetHomePath(QDir::homePath());
    m_sPluginSourcePath = QString();
    m_sPluginType = QString();
    m_sPluginExportImage = QString();

    double t = MP_UI_GetActualTime();
    LoadAllOstelloSeriesIniInformation();
    printTiming(t, " ms - LoadAllOstelloSeriesIniInformation");
    t = MP_UI_GetActualTime();
    LoadAllLinkIniInformation();
    printTiming(t, " ms - LoadAllLinkIniInformation");
    t = MP_UI_GetActualTime();
    m_ImportedAddons.clear();
    m_RemovedAddons.clear();
    AddonCleanupFiles();
    // A texture database load that a kill interrupted is finished or
    // dropped before any texture file is read.
    usertextures::FinishInterruptedLoads(m_sUserDataPath);
    AddonLoadAllInformation();
    printTiming(t, " ms - AddonLoadAllInformation");
    // With a photo to open, the add-ons' textures are decoded while the
    // window is built.
    if (!startMessage.isEmpty())
        startTexturesAhead();

    HDRCursor::Init();
    connect(this, &HDRMainWindow::CreatePixmapThreadSafeSignal, this, &HDRMainWindow::CreatePixmapThreadSafeSlot);
    HDRPixmapCreator::SetRequestRoute(&HDRMainWindow::PixmapRequestRoute);

    t = MP_UI_GetActualTime();
    m_pHDRStatistic = new HDRStatistic(m_sUserDataPath);
    m_pHDRStatistic->HandleValue(QStringLiteral("m_iProgramStarted"), 1);
    m_pHDRStatistic->Flush(); // the start is in the file from the first moment
    readStartTimeFile();
    printTiming(t, " ms - Create m_pHDRStatistic");

    t = MP_UI_GetActualTime();
    loadStyleSettings();
    setStyleSheetFromCSS();
    QIcon::setThemeName(QStringLiteral("silk"));
    GUI::SetMainWindowServices(this);
    printTiming(t, " ms - setStyleSheetFromCSS");

    t = MP_UI_GetActualTime();
    HDROptionsWindow::SetLanguageServices(
        {[](const QString &locale) { return COptions::getInstance()->IsLocaleAvailable(locale); },
         [] { return COptions::getInstance()->m_sLocale; },
         [](const QString &locale) { COptions::getInstance()->SetLocale(locale); }});
    m_pOptionsWindow = new HDROptionsWindow(this);
    m_pOptionsWindow->setObjectName(QStringLiteral("options_window"));
    connect(m_pOptionsWindow, &HDROptionsWindow::externalNamesChanged, this,
            &HDRMainWindow::SetExternalMenuEntriesTexts);
    printTiming(t, " ms - createOptionsWindow");

    t = MP_UI_GetActualTime();
    createActions();
    setupResultSaving();
    createMenus();
    createToolBar();
    setupCalculationHold();
    printTiming(t, " ms - createToolBars");

    setContextMenuPolicy(Qt::NoContextMenu);

    t = MP_UI_GetActualTime();
    m_pExposureSeriesDock = new HDRExposureDockWidget(tr("Belichtungsreihe"), this);
    m_pExposureSeriesDock->setObjectName(QStringLiteral("m_pExposureSeriesDock"));
    m_pExposureSeriesDock->hide();
    connect(m_pExposureSeriesDock, &QDockWidget::visibilityChanged, this, &HDRMainWindow::dockVisibilityChanged);
    m_pExposureSeriesDock->SetAnalysisHandlers([this] { analyseExposureSeriesFromDock(); },
                                               [this] { RemoveUnusedImagesFromExposureSeries(); },
                                               [this] { ResetAnalyseExposureSeries(); });
    printTiming(t, " ms - createExposureDock");

    t = MP_UI_GetActualTime();
    m_pHDROperatorDock = new HDROperatorDockWidget(tr("HDR Algorithmen"), this);
    m_pHDROperatorDock->setObjectName(QStringLiteral("m_pHDROperatorDock"));
    m_pHDROperatorDock->hide();
    connect(m_pHDROperatorDock, &QDockWidget::visibilityChanged, this, &HDRMainWindow::dockVisibilityChanged);
    printTiming(t, " ms - createHDROperatorDock");

    t = MP_UI_GetActualTime();
    m_pExifDock = new HDRExifDockwidget(tr("Exif-Informationen"), this);
    m_pExifDock->setObjectName(QStringLiteral("m_pExifDock"));
    m_pExifDock->hide();
    connect(m_pExifDock, &HDRExifDockwidget::closeClicked, this, &HDRMainWindow::exifDockClosed);
    printTiming(t, " ms - createExifDock");

    t = MP_UI_GetActualTime();
    m_pHistogramDock = new HDRHistogramDockWidget(tr("HDR-Histogramm"), this);
    m_pHistogramDock->setObjectName(QStringLiteral("m_pHistogramDock"));
    m_pHistogramDock->hide();
    connect(m_pHistogramDock, &HDRHistogramDockWidget::closeClicked, this, &HDRMainWindow::histogramDockClosed);
    printTiming(t, " ms - createHistogramDock");

    t = MP_UI_GetActualTime();
    // What the post-processing dock asks of the main window while it is
    // built (the add-on catalogues) and afterwards (pick mode, usage keys).
    GUI::SetPickModeStarter([](IGlobalStateReceiver *receiver) { CGlobalState::Activate(receiver); });
    {
        SPostProcessingDockHost &host = HDRPostProcessingDockWidget::Host();
        host.userDataPath = m_sUserDataPath;
        host.addonXmlName = [this](int n) { return AddonGetXmlName(n); };
        host.addonIsValid = [this](int n) { return AddonIsValid(n); };
        host.usageKey = [this](const QString &key) { OnlineStatisticCallCounter(key); };
        host.animExport = [this](bool video, int quality, const QString &author, const QString &title) {
            if (video)
                CalcVideoAnim(false, 1, quality, 0, 0, 0, 0, 0, author, title);
            else
                CalcWebAnim(false, 1, quality, 0, 0, 0, 0, 0, author, title);
        };
        // The sharpening panel's colour buttons choose the luminance weights
        // of every later calculation: they move the settings window's
        // sliders, which hold the weights for the main window's runs and
        // for a batch run's snapshot alike.
        host.setLuminanceWeights = [](float r, float g, float b) {
            if (g_pOptionsWindow)
                g_pOptionsWindow->SetLuminanceRGBSliderValues(r, g, b);
            else
                MP_UI_SetLuminanzConvRGB(r, g, b);
        };
        host.collapsibleToSettings = [this](const QString &key, bool open) { CollapsibleValueToSettings(key, open); };
        host.collapsibleContainsSettings = [this](const QString &key) { return CollapsibleValueContainsSettings(key); };
        host.collapsibleFromSettings = [this](const QString &key) { return CollapsibleValueFromSettings(key); };
        host.actualHDRBuffer = [this](int &w, int &h) { return GetActualHDRBuffer(w, h); };
        // The loupe, its compare window and the point of interest.
        host.actualPPBuffer = [this](int &w, int &h) { return GetActualPPBuffer(w, h); };
        host.mouseInsidePicture = [this] {
            return m_pImagePreview && m_pImagePreview->PreviewLabel() &&
                   m_pImagePreview->PreviewLabel()->IsMouseInside();
        };
        host.showCompareWindow = [this](const MP_SRCOMPARE_DATA &data) {
            return m_pSRCompareWindow ? m_pSRCompareWindow->Show(data) : CSRCompareWindow::iREFUSED;
        };
        host.autoPOIFullsize = [] {
            return OptionsFile::Current()->values.automatics[OptionsFile::eAUTO_POI_FULLSIZE];
        };
        host.moveImageToPosition = [this](float x, float y) {
            if (m_pImagePreview)
                m_pImagePreview->MoveToPosition(x, y);
        };
        // A change on the dock recalculates the result before the call returns.
        host.updateCurrentPostProcessing = [this] { updateCurrentPostProcessing(); };
        // The panel "lokale Anpassungen" opens the selective painter.
        host.showSelectivePainter = [this](unsigned int types) {
            return m_pSelectivePainter && m_pSelectivePainter->Show(types);
        };
        host.autoUndoSelectivePaint = [] {
            return OptionsFile::Current()->values.automatics[OptionsFile::eAUTO_UNDO_SELECTIVE_PAINT];
        };
        host.setUndo = [this] { SetUndo(); };
        host.presetsDockVisible = [this] { return m_pPresetsDockWidget && m_pPresetsDockWidget->isVisible(); };
        host.createPresetPreviews = [this] {
            if (m_pPresetsDockWidget)
                m_pPresetsDockWidget->CreateAllPreviews(true);
        };
        connectOperatorPages(host);
        connectPainterPanels(host);
    }
    // The curve editors' clipboard and file dialogs.
    HDRPositionPicker::Host().userDataPath = m_sUserDataPath;
    HDRPositionPicker::Host().splineSaveFileDialog = [this] { return SplineSaveFileDialog(); };
    HDRPositionPicker::Host().splineLoadFileDialog = [this] { return SplineLoadFileDialog(); };
    m_pPostProcessingDockWidget = new HDRPostProcessingDockWidget(tr("Expertenmodus"), this);
    m_pPostProcessingDockWidget->setObjectName(QStringLiteral("m_pPostProcessingDockWidget"));
    m_pPostProcessingDockWidget->hide();
    m_pPostProcessingDockWidget->SetInitialUserPath(m_sUserDataPath);
    m_pPostProcessingDockWidget->CollapsiblesFromSettings();
    // Presets keep only the operators the dock's catalogue built, and only
    // those whose parameters fit the operator's page.
    HDRPostProcessingDockWidget::InstallPresetChecks();
    // Full-size results run the painted local adjustments.
    CPostProcessing::Environment().selectivePainter = &HDRMainWindow::ApplySelectivePainter;
    // Built-in presets show their names in the interface language.
    CPostProcessing::Environment().uiLocale = [] {
        const COptions *options = COptions::getInstancePtr();
        return options && !options->m_sLocale.isEmpty() ? options->m_sLocale : QStringLiteral("de_DE");
    };
    printTiming(t, " ms - createPostProcessingDock");

    t = MP_UI_GetActualTime();
    preparePresetsDock();
    // With a photo to open, the cards of the add-ons and of the user are
    // made once it is shown (below), while the splash screen is still up.
    HDRPresetsDockWidget::SetNextDockDefersEditableCards(!startMessage.isEmpty());
    m_pPresetsDockWidget = new HDRPresetsDockWidget(tr("Voreinstellungen"), this);
    connectPresetsDock();
    m_pPresetsDockWidget->setObjectName(QStringLiteral("m_pPresetsDockWidget"));
    m_pPresetsDockWidget->hide();
    connect(m_pPresetsDockWidget, &QDockWidget::visibilityChanged, this, &HDRMainWindow::dockVisibilityChanged);
    printTiming(t, " ms - createPresetDock");
    registerProjectParticipants();

    connect(m_pPostProcessingDockWidget, &QDockWidget::visibilityChanged, this,
            &HDRMainWindow::dockVisibilityChanged);

    t = MP_UI_GetActualTime();
    m_sStartPageText = tr("Varnook Ostello Start");
    m_sStartPageText.replace(QStringLiteral("startup.png"), QStringLiteral("varnookstartuppro.png"),
                             Qt::CaseInsensitive);
    m_sStartPageText.replace(QStringLiteral("<img src=\"images\\"), QStringLiteral("<img src=\"../images/"),
                             Qt::CaseInsensitive);
    m_sStartPageText.replace(QStringLiteral("CODE_HOMEPAGEURL"), m_sHomepageUrl, Qt::CaseInsensitive);
    m_sWelcomeWindowText = m_sStartPageText;
    m_pWelcomeWindow = new HDRWelcomeWindow(m_sWelcomeWindowText, m_sUserDataPath, true, this);
    m_pWelcomeWindow->setObjectName(QStringLiteral("m_pWelcomeWindow"));
    // The docks show the offline start page in the theme's background.
    setDefaultWelcomeTextWithBackground();
    printTiming(t, " ms - createStartScreen");

    t = MP_UI_GetActualTime();
    m_pInfoDockWidget = new HDRInfoDockWidget(tr("Informationen"), this);
    m_pInfoDockWidget->setObjectName(QStringLiteral("m_pInfoDockWidget"));
    m_pInfoDockWidget->hide();
    connect(m_pInfoDockWidget, &HDRInfoDockWidget::closeClicked, this, &HDRMainWindow::infoDockClosed);
    g_pInfoDockWidget = m_pInfoDockWidget;
    // Dialogs and highlighted docks put their help text into it.
    GUI::SetInfoDockServices(m_pInfoDockWidget);
    printTiming(t, " ms - createInfoDock");

    t = MP_UI_GetActualTime();
    m_pInfoDockWidgetStart = new HDRInfoDockWidget(QString(), this);
    m_pInfoDockWidgetStart->setObjectName(QStringLiteral("m_pInfoDockWidgetStart"));
    m_pInfoDockWidgetStart->SetIsTitleScreen(true);
    m_pInfoDockWidgetStart->setTitleBarWidget(new QWidget(m_pInfoDockWidgetStart));
    m_pInfoDockWidgetStart->EnableFixedSize(false);
    // The start page names its picture relative to the program's bin
    // folder, wherever the working folder is.
    for (HDRInfoDockWidget *dock : {m_pInfoDockWidget, m_pInfoDockWidgetStart})
        dock->TextView()->setSearchPaths({platform::programDataFolder() + QStringLiteral("bin")});
    printTiming(t, " ms - createInfoDockStart");

    // The tool windows; each is created once and kept for the life of the
    // window.
    auto timed = [](auto create, const char *name, const char *step) {
        const double start = MP_UI_GetActualTime();
        auto *window = create();
        if (name)
            window->setObjectName(QLatin1String(name));
        if (step)
            printTiming(start, step);
        return window;
    };
    m_pRAWDevelopmentWindow = timed([this] { return new HDRRAWDevelopmentWindow(this); }, nullptr,
                                    " ms - createRAWDevelopmentWindow");
    // The de-ghosting controls of the window and of the HDR operator dock
    // follow each other.
    if (m_pHDROperatorDock) {
        m_pRAWDevelopmentWindow->SetDeGhostMirror(m_pHDROperatorDock);
        m_pHDROperatorDock->SetDeGhostChangedHandler(
            [raw = m_pRAWDevelopmentWindow] { raw->SetDeGhostValuesFromHDROperator(); });
        m_pRAWDevelopmentWindow->SendDeGhostValuesToHDROperator();
        m_pHDROperatorDockHost = MakeHDROperatorDockHost(this);
        m_pHDROperatorDock->SetHost(m_pHDROperatorDockHost.get());
    }
    m_pAboutWindow = timed([this] { return new HDRAboutWindow(this); }, "about_window", " ms - createAboutWindow");
    m_pShortcutWindow = timed([this] { return new HDRShortcutWindow(this); },
                              "shortcut_window", " ms - createShortcutWindow");
    m_pRawformatWindow = timed([this] { return new HDRRawformatWindow(this); },
                               "Rawformat window", " ms - createRawformatWindow");
    m_pTMStyleWindow = timed([this] { return new HDRTMStyleWindow(this); },
                             "tmstyle_window", " ms - createTMStyleWindow");
    m_pGradientWindow = timed([this] { return new HDRGradientWindow(this); },
                              "gradient_window", " ms - createGradientWindow");
    m_pStyleSelectWindow = timed([this] { return new HDRStyleSelectWindow(this); },
                                  "styleseelect_window", " ms - createStyleSelectWindow");
    m_pPanoramaView = timed(
        [this] {
            return new HDRPanoramaView(this, PrimaryScreenGeometry(),
                                       [this](int &w, int &h) { return GetActualResultBuffer(w, h); });
        },
        "panorama_window", " ms - createPanoramaWindow");
    m_pHistoryView = timed([this] { return new HDRHistoryView(this, PrimaryScreenGeometry().size()); },
                           "history_window", " ms - createHistoryWindow");
    connectHistoryView();
    // The variant browser sizes its view from the screen the window uses.
    HDRAlgorithmBrowser::ScreenGeometry() = [] { return PrimaryScreenGeometry(); };
    m_pAlgorithmBrowser = timed([this] { return new HDRAlgorithmBrowser(this); },
                                 "HDRalgorithmbrowser", " ms - createAlgorithmBrowserWindow");
    m_pGeometryPainter = timed(
        [this] {
            return new CGeometryPainter(this, [] { return PrimaryScreenGeometry().size(); },
                                        [this](int &w, int &h) { return GetActualResultBuffer(w, h); });
        },
        "geometry_painter_window", " ms - createGeometyPainterWindow");
    m_pStencilPainter = timed([this] { return new CStencilPainter(this, [] { return PrimaryScreenGeometry().size(); }); },
                               "stencil_painter_window", " ms - createStencilPainterWindow");
    // The stencils of a project are the painter's; the post-processing
    // copies them into every result while the stencil mode is on, from a
    // copy of the packed list taken at that moment.
    m_pPostProcessingDockWidget->SetStencilKeys(m_pStencilPainter);
    CPostProcessing::Environment().stencilCopy = [painter = m_pStencilPainter](unsigned short *buffer, QSize size) {
        const SStencilRawData raw = painter->PackedStencils();
        MP_UI_StencilCopyAll(int(raw.uiNumStencils), raw.fDstX, raw.fDstY, raw.fRadius, raw.fSrcX, raw.fSrcY,
                             size.width(), size.height(), buffer, buffer);
    };
    // The player reads the series the window holds at each moment.
    m_pSequenceSource = std::make_unique<CSeriesSequenceSource>([this] { return m_pExposureSeries; });
    m_pSequencePlayer = timed(
        [this] { return new CSequencePlayer(this, PrimaryScreenGeometry(), m_pSequenceSource.get()); },
        "sequence_player_window", " ms - createSequencePlayerWindow");

    t = MP_UI_GetActualTime();
    m_pCompareDock = new CCompareDockWidget(this);
    m_pCompareDock->setObjectName(QStringLiteral("compare_window"));
    m_pCompareDock->hide();
    connect(m_pCompareDock, &CCompareDockWidget::SigClosed, this, &HDRMainWindow::OnCompareWindowClosed);
    printTiming(t, " ms - createCompareDock");

    t = MP_UI_GetActualTime();
    m_pTimelineDock = new HDRTimelineDockWidget(tr("Timeline Window"), this);
    m_pTimelineDock->setObjectName(QStringLiteral("timeline_window"));
    m_pTimelineDock->hide();
    connect(m_pTimelineDock, &HDRTimelineDockWidget::SigClosed, this, &HDRMainWindow::OnTimelineWindowClosed);
    connectUndo();
    printTiming(t, " ms - createTimelineDock");

    m_pRawModule = timed([this] { return new CRawModule(this); }, "raw_adjust_window", " ms - createRAWModule");
    // The painter's window lists the dock's blend modes and keeps its radar
    // box open or closed across runs, through this window.
    {
        const QPointer<HDRMainWindow> window(this);
        SSePa_DialogServices &services = CSelectivePainter::Services();
        services.fillLayerEffects = [window](GUI::CComboBox *box) {
            if (window && window->m_pPostProcessingDockWidget)
                window->m_pPostProcessingDockWidget->FillLayerEffectComboBox(box);
        };
        services.collapsibleFromSettings = [window](const QString &key) {
            return !window || window->CollapsibleValueFromSettings(key);
        };
        services.collapsibleToSettings = [window](const QString &key, bool open) {
            if (window)
                window->CollapsibleValueToSettings(key, open);
        };
    }
    m_pSelectivePainter = timed([this] { return new CSelectivePainter(this); },
                                 "selective_painter_window", " ms - createSelectivePainter");
    // Full-size results apply the painter's masks. The guard empties when
    // the painter goes with its window, and the record is a reset one then.
    // The masks are edited on the GUI thread; a calculation elsewhere would
    // read them while a stroke or a crop changes them, so it gets none.
    SetSelectivePainterDataProvider([painter = QPointer<CSelectivePainter>(m_pSelectivePainter)] {
        if (!painter)
            return SSePa_Data();
        if (QThread::currentThread() != painter->thread()) {
            std::printf("HDRMainWindow -> Selective painter masks are only applied on the GUI thread.\n");
            return SSePa_Data();
        }
        return painter->ExternalData();
    });
    // The RAW development warps the painter's masks and composite pictures
    // in place with the lens geometry, through the painter's own buffers:
    // every painted mask, switched on or not, so that it still fits the
    // picture when it is switched on later; and only composite pictures the
    // user placed (an empty slot shows the shared checkerboard).
    CExposureSeries::SetRAWMaskBlockSource([painter = QPointer<CSelectivePainter>(m_pSelectivePainter)](SSePa_Data &block) {
        if (!painter)
            return false;
        block = painter->ExternalData();
        CSePa_MaskContainer &masks = painter->MaskContainer();
        CSePa_ImageContainer &images = painter->ImageContainer();
        auto painted = [&masks](CSePa_MaskDescription::EType type, unsigned index) -> std::uint16_t * {
            const CSePa_MaskDescription desc(type, index);
            if (!masks.NamesMask(desc))
                return nullptr;
            TSePa_MaskBuffer &buffer = masks.AccessMaskBuffer(desc);
            return buffer.IsOccupied() && buffer.IsValidBuffer() ? buffer.GetData() : nullptr;
        };
        for (unsigned i = 0; i < SEPA_STANDARD_MASKS; ++i)
            block.pStandardMask[i] = painted(CSePa_MaskDescription::eMT_STANDARD, i);
        for (unsigned i = 0; i < SEPA_COMPOSITE_MASKS; ++i) {
            block.pCompositeMask[i] = painted(CSePa_MaskDescription::eMT_COMPOSITE, i);
            TSePa_ImageBuffer &picture = images.AccessCompositeImageBuffer(i);
            block.pCompositeImage[i] = picture.IsOccupied() && picture.IsValidBuffer() ? picture.GetData() : nullptr;
        }
        return true;
    });
    m_pSelectivePainter->SetMaskFileServices(SelectivePainterMaskServices());
    // The editor paints on the current post-processing result and reads
    // the unprocessed image beside it; the painter only reads both.
    m_pSelectivePainter->SetImageProviders(
        [this] {
            int w = 0, h = 0;
            const std::uint16_t *b = GetActualPPBuffer(w, h);
            return Helper::SImageMetric(const_cast<unsigned short *>(b), Helper::CSize(w, h));
        },
        [this] {
            int w = 0, h = 0;
            const std::uint16_t *b = GetActualHDRBuffer(w, h);
            return Helper::SImageMetric(const_cast<unsigned short *>(b), Helper::CSize(w, h));
        });
    m_pSRCompareWindow = timed([this] { return new CSRCompareWindow(this); },
                               "super_resolution_compare_window", nullptr);
    // The sharpening panel's compare button shows its two point-spread
    // pictures in this window.
    HDRPostProcessingDockWidget::SharpenCompareHook() =
        [window = m_pSRCompareWindow](const QString &title, const QString &caption1, const QString &caption2,
                                      unsigned short *first, unsigned short *second, int n) {
            const std::wstring t = title.toStdWString();
            const std::wstring c1 = caption1.toStdWString();
            const std::wstring c2 = caption2.toStdWString();
            MP_SRCOMPARE_DATA data;
            data.pTitle = t.c_str();
            data.pSourceCaption = c1.c_str();
            data.pResultCaption = c2.c_str();
            data.pSourceImage = first;
            data.iSourceWidth = n;
            data.iSourceHeight = n;
            data.pResultImage = second;
            data.iResultWidth = n;
            data.iResultHeight = n;
            data.fCenterX = 0.5f;
            data.fCenterY = 0.5f;
            window->Show(data);
        };
    m_pTextureSelector = timed([this] { return new CTextureSelector(this); },
                                "texture_selector_window", " ms - createTextureSelector");
    m_pTextureSelector->SetScreenGeometry([] { return PrimaryScreenGeometry(); });
    m_pStatisticWindow = timed([this] { return new HDRStatisticWindow(this); },
                               "statistic_window", " ms - createStatisticWindow");
    m_pStatisticWindow->SetTextSource([this] { return m_pHDRStatistic ? m_pHDRStatistic->CreateText() : QString(); });
    m_pBenchmarkWindow = timed([this] { return new HDRBenchmarkWindow(this); },
                               "benchmark_window", " ms - createBenchmarkWindow");
    m_pBenchmarkWindow->SetStatisticSink([this](const QString &code) { OnlineStatisticCallCounter(code); });
    m_pBenchmarkWindow->SetLocaleSource([] { return COptions::getInstance()->Locale(); });
    m_pCropWindow = timed([this] { return new CCropWindow(this, this); }, "crop_window", " ms - createCropWindow");
    m_pBatchWindow =
        timed([this] { prepareBatchWindowHost(); return new HDRBatchWindow(this, m_pHDROperatorDock, m_pPresetsDockWidget); }, "batch_window",
              " ms - createBatchWindow");
    m_pPresetCombineWindow =
        timed([this] { return new HDRPresetCombineWindow(this, m_pPresetsDockWidget); }, "preset_combine_window",
              " ms - createPresetCombineWindow");

    t = MP_UI_GetActualTime();
    m_pImagePreview = new HDRImagePreview(this, m_pToolBarImage, nullptr);
    // The position pickers of the operator pages pick on this view.
    HDRPositionPicker::s_pPreviewLabel = m_pImagePreview->PreviewLabel();
    setCentralWidget(m_pImagePreview);
    m_pImagePreview->hide();
    m_pToolBarImage->hide();
    // Cropping, mirroring and turning the source are not built in this
    // version; their buttons say so instead of doing nothing.
    m_pImagePreview->SetSourceGeometryUnavailable(tr("Diese Funktion ist in dieser Version nicht verfügbar."));
    connect(frameColorAct, &QAction::toggled, m_pImagePreview, &HDRImagePreview::updateFrameColor);
    printTiming(t, " ms - createImagePreview");
    connectCalculationControl();
    connectHostExportAreas();

    t = MP_UI_GetActualTime();
    createShortcuts();
    printTiming(t, " ms - createShortCuts");
    if (m_pPostProcessingDockWidget && m_pMagnifierLockShortcut)
        m_pPostProcessingDockWidget->UpdateRadarTooltip(
            m_pMagnifierLockShortcut->key().toString(QKeySequence::NativeText));

    buildFileFilters();

    updateWindowTitle();
    setAcceptDrops(true);
    restoreDefaultWindowState();
    // The restore counted a reset, which the start must not count.
    m_pHDRStatistic->HandleValue(QStringLiteral("m_iWindowsResetted"), -1);
    persistentWindowState(false);
    hideAllSubWindows();
    m_iDisplayPointSize = DisplayPointSizeForScreenHeight(PrimaryScreenGeometry().height());
    MP_UI_SetDisplayPointSize(m_iDisplayPointSize);
    m_pInfoDockWidget->UpdateText(m_sStartPageText);
    m_pInfoDockWidgetStart->UpdateText(m_sStartPageText);
    // The start page's pictures are read on the first turn of the event
    // loop, while the splash screen is still up, instead of when the page
    // is first laid out as the window shows.
    QMetaObject::invokeMethod(
        m_pInfoDockWidgetStart, [dock = m_pInfoDockWidgetStart] { dock->PreloadPictures(); }, Qt::QueuedConnection);

    printTiming(t0, " ms - MainWindow Init");
    m_dConstructionEnd = MP_UI_GetActualTime();

    // A rescue project left by a crash is offered only when nothing else
    // was asked to be opened; a refused one is deleted so it is offered once.
    const QString rescue = rescueProjectPath();
    bool asked = false;
    bool loadRescue = false;
    if (startMessage.isEmpty() && QFileInfo::exists(rescue))
    {
        asked = true;
        if (rescueHandler())
            loadRescue = rescueHandler()();
        else
        {
            HDRMessageBox box(this, QMessageBox::Question, tr("Automatisch gespeichertes Projekt"),
                              tr("Es wurde ein automatisch gespeichertes Projekt gefunden. Wollen Sie dieses "
                                 "einladen?"),
                              tr("Ja"), tr("Nein"));
            box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
            box.SetYesIsStandardButton();
            box.exec();
            loadRescue = box.YesClicked();
        }
        if (loadRescue)
            startMessage = rescue;
    }

    InterpretReceivedMessage(startMessage, true);
    // The first turn of the event loop, before any input can reach the
    // window, makes the preset cards the start left waiting.
    QMetaObject::invokeMethod(
        m_pPresetsDockWidget, [dock = m_pPresetsDockWidget] { dock->CreatePendingCards(); }, Qt::QueuedConnection);

    if (asked && QFileInfo::exists(rescue))
    {
        QFile::remove(rescue);
        // The data folder lies in the program's own per-user folder;
        // removeRecursively deletes links, it does not follow them.
        QDir(m_sUserDataPath + QStringLiteral("Recover.varnookdata")).removeRecursively();
        if (loadRescue)
        {
            m_sProjectPath = QString();
            updateWindowTitle();
            if (saveProjectAct)
                saveProjectAct->setEnabled(true);
        }
    }
    // The welcome page and the version file, only from a configured server.
    startDownloads();

    QCoreApplication::instance()->installEventFilter(this);
}

HDRMainWindow::~HDRMainWindow()
{
    // The preview's background run ends before anything it could meet goes.
    if (m_pFullSizePreview)
        m_pFullSizePreview->Release();
    CCalculationHold::RemoveObserver(m_iCalculationHoldObserver);
    // The dock outlives the window's members by a moment.
    if (m_pHDROperatorDock)
        m_pHDROperatorDock->SetHost(nullptr);
    HDRPostProcessingDockWidget::SharpenCompareHook() = nullptr;
    CExposureSeries::SetRAWMaskBlockSource(nullptr);
    HDRPositionPicker::Host() = HDRPositionPicker::SHost{};
    HDRPresetsDockWidget::Host() = SPresetsDockHost{};
    CSelectivePainter::Services() = SSePa_DialogServices{};
    if (m_pImagePreview && HDRPositionPicker::s_pPreviewLabel == m_pImagePreview->PreviewLabel())
        HDRPositionPicker::s_pPreviewLabel = nullptr;
    // The base class hides the children when it closes the window; the
    // docks' visibility signals must not reach a window that is half gone.
    for (QObject *dock : std::initializer_list<QObject *>{m_pExposureSeriesDock, m_pHDROperatorDock,
                                                          m_pPresetsDockWidget, m_pPostProcessingDockWidget})
        if (dock)
            disconnect(dock, nullptr, this, nullptr);
    if (GUI::MainWindowServices() == this)
        GUI::SetMainWindowServices(nullptr);
    if (g_pInfoDockWidget == m_pInfoDockWidget)
        g_pInfoDockWidget = nullptr;
    if (GUI::InfoDockServices() == m_pInfoDockWidget)
        GUI::SetInfoDockServices(nullptr);
    if (&views::Host() == this)
        views::SetHost(nullptr);
    UnregisterSelectivePainterTextureOps(this);
    if (g_pHDRMainWindow == this)
        g_pHDRMainWindow = nullptr;
    // The series and the post-processing services go with the window.
    if (CPostProcessing::Environment().pHost == m_pPostProcessingHost.get())
        CPostProcessing::Environment().pHost = nullptr;
    // The stencil stage reads this window's painter.
    CPostProcessing::Environment().stencilCopy = nullptr;
    m_pCurrentPostProcessing = nullptr;
    if (g_pExposureSeries == m_pExposureSeries)
        g_pExposureSeries = nullptr;
    delete m_pExposureSeries;
    m_pExposureSeries = nullptr;
    delete m_pHDRStatistic;
    m_pHDRStatistic = nullptr;
}

QString HDRMainWindow::rescueProjectPath() const
{
    return m_sUserDataPath + QStringLiteral("Recover") + QStringLiteral(".varnookProject");
}

void HDRMainWindow::readStartTimeFile()
{
    const QString path = m_sUserDataPath + QStringLiteral("starttime.ini");
    const QSettings settings(path, QSettings::IniFormat);
    const unsigned now = unsigned(QDateTime::currentSecsSinceEpoch());
    unsigned last = now;
    unsigned difference = 0;
    if (settings.contains(QStringLiteral("StartTime")))
    {
        last = settings.value(QStringLiteral("StartTime")).toUInt();
        difference = last < now ? now - last : 0;
    }
    std::cout << "Start at Current Time: " << now << std::endl;
    std::cout << "Start at Last Time   : " << last << std::endl;
    std::cout << "Start at Difference  : " << difference << std::endl;
    platform::writeIniFile(path, [now](QSettings &out) { out.setValue(QStringLiteral("StartTime"), now); }, true);
}

void HDRMainWindow::buildFileFilters()
{
    m_sImageOpenFilter =
        tr("Alle Dateien") + " (*.*)" + ";;JPEG (*.jpeg *.jpg *.jp2 *.jif)" + ";;TIFF (*.tif *.tiff *.tif32)"
        + ";;Jpeg-XR (*.jxr *.hdp *.wdp)" + ";;BMP (*.bmp)" + ";;PNG (*.png)" + ";;PSD (*.psd)" + ";;PCX (*.pcx)"
        + ";;TARGA (*.tga)" + ";;Open EXR (*.exr)" + ";;Radiance RGBE (*.hdr)" + ";;Portable Floatmap (*.pfm)"
        + ";;Digital Negative (*.dng)" + ";;Canon RAW (*.cr2 *.crw)" + ";;Fuji RAW (*.raf)"
        + ";;Hasselblad RAW (*.fff *.3fr)" + ";;Leica RAW (*.rwl)" + ";;Kodak RAW (*.kdc *.dcr)"
        + ";;Mamiya Leaf RAW (*.iiq)" + ";;Minolta RAW (*.mrw)" + ";;Nikon RAW (*.nef *.nrw *.nrf)"
        + ";;Olympus RAW (*.orf)" + ";;Panasonic RAW (*.rw2 *.raw *.rwl)" + ";;Pentax RAW (*.pef)"
        + ";;Sigma RAW (*.x3f)" + ";;Samsung RAW (*.srw)" + ";;Sony RAW (*.sr2 *.srf *.arw)"
        + ";;Photo CD (*.pcd)" + ";;Portable Pixmap (*.ppm)"
        + ";;others (*.koa *.iff *.lbm *.pict *.pct *.pic *.sgi)";
    m_sImageSaveFilter = QStringLiteral("TIF 8-Bit (*.tif)") + ";;Jpeg 8-Bit (*.jpg)" + ";;TIFF 16-Bit (*.tiff)"
                         + ";;PNG 16-Bit (*.png)" + ";;PPM 16-Bit (*.ppm)" + ";;Jpeg 16-Bit (*.jp2)";
    m_sSaveProjectFilter = tr("Varnook-Ostello Projektdatei") + "(*" + ".varnookProject" + ")";
    m_sOpenProjectFilter =
        m_sSaveProjectFilter + ";;" + tr("Varnook-Ostello Projektdatei") + "(*" + "UNUSED_STRING" + ")";
}

void HDRMainWindow::showEvent(QShowEvent *event) { QWidget::showEvent(event); }

SStyleState HDRMainWindow::StyleState() const
{
    SStyleState s;
    s.iStyleCode = m_iStyleCode;
    s.iStyleColor = m_iStyleColor;
    s.bStyleBorder = m_bStyleBorder;
    s.iStyleFontSize = m_iStyleFontSize;
    s.sStyleFontFamily = m_sStyleFontFamily;
    return s;
}

QString HDRMainWindow::RGBToHexString(int r, int g, int b, float factor) const
{
    return StyleSheetEngine::RGBToHexString(r, g, b, factor);
}

QString HDRMainWindow::RGBToString(int r, int g, int b, float factor) const
{
    return StyleSheetEngine::RGBToString(r, g, b, factor);
}

QString HDRMainWindow::ReplaceStyleSheetCodefromColor(QString sheet, int r, int g, int b, bool round,
                                                      int groups) const
{
    return StyleSheetEngine::ReplaceStyleSheetCodefromColor(std::move(sheet), r, g, b, round, groups);
}

QString HDRMainWindow::ReplaceStyleSheetCodes(const QString &sheet, int) const
{
    return StyleSheetEngine::ReplaceStyleSheetCodes(sheet, StyleState());
}

void HDRMainWindow::setStyleSheetFromCSS()
{
    QFile file(QStringLiteral(":/styles/style_flat.css"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString sheet = QString::fromUtf8(file.readAll());
    file.close();
    // Themes whose text colour reads badly on a face get black or white
    // text there instead.
    setStyleSheet(ButtonStyles::EnsureReadableText(ReplaceStyleSheetCodes(sheet, 0)));
}

bool HDRMainWindow::SaveProjectFromFilePath(const QString &path)
{
    if (!saveProjectAsAct || !saveProjectAsAct->isEnabled())
        return false;
    m_sProjectPath = path;
    // The rescue copy of an example goes to its own path: the example mark,
    // which only guards the example's files, must not stop it.
    const bool example = m_bExampleProject;
    m_bExampleProject = false;
    const bool saved = saveProject();
    m_bExampleProject = example;
    return saved;
}
