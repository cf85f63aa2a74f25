// The post-processing dock's frame: construction in its fixed order with a
// timing line per step, the two editing modes, and the shell operations.
#include "processing/HDRPostProcessingDockWidget.h"
#include "gui/base/RichToolTip.h"

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/widgets/HDRCollapsible.h"
#include "processing/OperatorListWidgets.h"

#include <QHBoxLayout>

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cstdio>

// Builds the post-processing dock in a fixed order, switches it between finishing and expert mode,
// and keeps the named panels that the modes show or hide. The constructor lays out the title bar,
// runs the panel builders, reads the built-in catalogue and then the add-ons, fills the operator
// lists and ends by applying the mode. Outside facilities come through one shared host record,
// which must be filled before the dock is made because the constructor already reads it. This
// pointer and the engine's panel pointer lead other code to the dock, and the destructor clears
// both if they still name it.
HDRPostProcessingDockWidget *g_pHDRPostProcessingDockWidget = nullptr;

// Row backgrounds, indexed by the type number that typeIndex() in the catalogue code returns, so
// the order here must follow its name table. The fourth number is the alpha: 28 of 255 gives a
// tint of about 11 percent.
QColor HDRPostProcessingDockWidget::s_PPOperatorColors[9] = {
    QColor(255, 127, 57, 28), QColor(248, 255, 57, 28), QColor(118, 255, 57, 28),
    QColor(57, 255, 211, 28), QColor(57, 99, 255, 28),  QColor(187, 57, 255, 28),
    QColor(255, 57, 178, 28), QColor(128, 128, 128, 28), QColor(128, 128, 128, 28),
};

// Created on first use and shared by every caller. It is returned by reference so that hooks can
// be set from outside; the code here tests a hook before calling it, and an empty one means the
// feature is absent or a built-in fallback is used.
SPostProcessingDockHost &HDRPostProcessingDockWidget::Host()
{
    static SPostProcessingDockHost host;
    return host;
}

namespace {
// " <ms> ms - <step>" on standard output, the milliseconds truncated.
void timing(double start, const char *literal)
{
    // The unit and the dash belong to the literal, so a step of 12.9 ms prints " 12 ms - Clear
    // Data".
    std::printf(" %d%s\n", int(MP_UI_CalcTimeDifference(start)), literal);
    // Flushed per line, so that when a step hangs or crashes the last line shown names the step
    // before it.
    std::fflush(stdout);
}

using GUI::tip;
} // namespace

HDRPostProcessingDockWidget::HDRPostProcessingDockWidget(const QString &title, QWidget *parent,
                                                         Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    m_sInfoText = QString();
    // One start time serves all the steps and must be taken again before each measured one,
    // otherwise a line would include the steps before it.
    double t = MP_UI_GetActualTime();
    // The position of a kernel in this list is also the index of its page, template and control
    // record, so the list has to start empty.
    m_slKernelList.clear();
    m_slTypeList.clear();

    auto *titleBar = new QWidget;
    titleBar->setFixedWidth(width() - 10);
    auto *titleLayout = new QVBoxLayout;
    titleBar->setLayout(titleLayout);
    // Must precede InitializeEditingMode, which fetches this widget and its layout again through
    // titleBarWidget() to add the mode buttons.
    setTitleBarWidget(titleBar);

    // Holds 32 geometries of 8 floats. The zeros are not pasted by accident, because the paste
    // buttons stay disabled until a first copy fills the clipboard.
    std::fill(std::begin(m_fGeometryClipboard), std::end(m_fGeometryClipboard), 0.0f);

    m_pMainLayout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // Ties the size of the dock's content to the layout's size hint, so the content shrinks and
    // grows as panels are hidden and shown.
    m_pMainLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_pMainLayout->setSpacing(19);
    m_pMainLayout->setContentsMargins(9, 11, 7, 11);

    g_pHDRPostProcessingDockWidget = this;
    timing(t, " ms - Clear Data");
    t = MP_UI_GetActualTime();
    SetupOptimizerTrends();
    timing(t, " ms - SetupOptimizerTrends");

    // Builder and timing text stand side by side, so reordering a row moves both. The order of the
    // rows is the order in which the builders run.
    const struct {
        void (HDRPostProcessingDockWidget::*build)();
        const char *literal;
    } first[] = {
        {&HDRPostProcessingDockWidget::InitializeEditingMode, " ms - InitializeEditingMode"},
        {&HDRPostProcessingDockWidget::InitializeExportArea, " ms - InitializeExportArea"},
        {&HDRPostProcessingDockWidget::InitializeRadarLabel, " ms - InitializeRadarLabel"},
    };
    for (const auto &b : first) {
        t = MP_UI_GetActualTime();
        (this->*b.build)();
        timing(t, b.literal);
    }
    InsertSeparator();
    t = MP_UI_GetActualTime();
    InitializePointOfInterestArea();
    timing(t, " ms - InitializePointOfInterestArea");
    t = MP_UI_GetActualTime();
    InitializeExpertInfoArea();
    timing(t, " ms - InitializeExpertInfoArea");
    t = MP_UI_GetActualTime();
    // Called outside the tables because it takes the parent; the member pointers there fit only
    // builders without arguments. InitializeFilterStack is called separately for the same reason.
    InitializeTonemappingPostprocessList(parent);
    timing(t, " ms - InitializeTonemappingPostprocessList");
    const struct {
        void (HDRPostProcessingDockWidget::*build)();
        const char *literal;
    } panels[] = {
        {&HDRPostProcessingDockWidget::InitializeGreyConversion, " ms - InitializeGreyConversion"},
        {&HDRPostProcessingDockWidget::InitializeFilmtypes, " ms - InitializeFilmtypes"},
        {&HDRPostProcessingDockWidget::InitializeMultipleTonemapping, " ms - InitializeMultipleTonemapping"},
        {&HDRPostProcessingDockWidget::InitializeStructureDetection, " ms - InitializeStructureDetection"},
        {&HDRPostProcessingDockWidget::InitializeSharpenArea, " ms - InitializeSharpenArea"},
        {&HDRPostProcessingDockWidget::InitializeOptimizerArea, " ms - InitializeOptimizerArea"},
        {&HDRPostProcessingDockWidget::InitializeColorTones, " ms - InitializeColorTones"},
        {&HDRPostProcessingDockWidget::InitializeGrainEngine, " ms - InitializeGrainEngine"},
        {&HDRPostProcessingDockWidget::InitializeSelectivePainter, " ms - InitializeSelectivePainter"},
        {&HDRPostProcessingDockWidget::InitializeStencilPainter, " ms - InitializeStencilPainter"},
        {&HDRPostProcessingDockWidget::InitializeWebAnimArea, " ms - InitializeWebAnimArea"},
    };
    for (const auto &b : panels) {
        t = MP_UI_GetActualTime();
        (this->*b.build)();
        timing(t, b.literal);
    }
    t = MP_UI_GetActualTime();
    InitializeFilterStack(parent);
    timing(t, " ms - InitializeFilterStack");

    t = MP_UI_GetActualTime();
    // The built-in catalogue goes first. A kernel already listed is skipped later, so an add-on
    // can add operators but cannot replace a built-in one.
    AddCatalogueFile(Host().builtInCatalogue.isEmpty() ? QStringLiteral(":/operators/PPOperators.xml")
                                                       : Host().builtInCatalogue,
                     false);
    timing(t, " ms - AddEffectsToStackedWidget");
    t = MP_UI_GetActualTime();
    const SPostProcessingDockHost &host = Host();
    if (host.addonXmlName) {
        // An empty or invalid slot is skipped and does not end the search, so add-ons in slots 0
        // and 5 are both found.
        for (int i = 0; i < 128; ++i) {
            const QString name = host.addonXmlName(i);
            if (name.isEmpty() || (host.addonIsValid && !host.addonIsValid(i)))
                continue;
            const QString path = AddonCataloguePath(host.userDataPath, name);
            if (path.isEmpty()) {
                std::printf("Addon XML name refused: %s\n", name.toLocal8Bit().constData());
                continue;
            }
            AddCatalogueFile(path, true);
        }
    }
    timing(t, " ms - Addons AddEffectsToStackedWidget");

    t = MP_UI_GetActualTime();
    // Has to wait until the built-in and the add-on catalogues are read, since they create the
    // list items.
    AddEffectsToListWidgets();
    timing(t, " ms - AddEffectsToListWidgets");
    t = MP_UI_GetActualTime();
    RecalcExpertInfoArea();
    timing(t, " ms - RecalcExpertInfoArea");
    t = MP_UI_GetActualTime();
    updateListHeader();
    timing(t, " ms - updateListHeader");
    updateFilterTMList();
    t = MP_UI_GetActualTime();
    SetDynamicStyleSheets();
    timing(t, " ms - SetDynamicStyleSheets");
    t = MP_UI_GetActualTime();
    ResetAllFilterButtons();
    timing(t, " ms - ResetAllFilterButtons");
    t = MP_UI_GetActualTime();
    // Comes last because it shows and hides panels, the operator list and the page stack, which
    // must all exist by then.
    SetupDockWidgetByMode();
    timing(t, " ms - SetupDockWidgetByMode");
    // The engine reads the panels' values through the dock.
    CPostProcessing::Environment().pPanel = this;
}

// This body runs before the base class deletes the child widgets, so the lists still exist and an
// item can be asked which list holds it.
HDRPostProcessingDockWidget::~HDRPostProcessingDockWidget()
{
    // Catalogue items that no list took are ours to delete; the others go
    // with their list.
    for (QListWidgetItem *item : m_lOwnedCatalogueItems)
        if (!item->listWidget())
            delete item;
    // The filter row is never installed in a widget: it is ours.
    delete m_pFilterButtonLayout;
    // The test matters when a second dock has registered itself meanwhile: the older one must not
    // wipe out the newer one's pointer.
    if (g_pHDRPostProcessingDockWidget == this)
        g_pHDRPostProcessingDockWidget = nullptr;
    if (CPostProcessing::Environment().pPanel == this)
        CPostProcessing::Environment().pPanel = nullptr;
}

// ---- Modes -------------------------------------------------------------------------

void HDRPostProcessingDockWidget::InitializeEditingMode()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    titleBarWidget()->layout()->addItem(row);
    // Exactly one of the two buttons is checked from the start, and the click handlers keep it so.
    // SetupDockWidgetByMode relies on it.
    m_pModeFinishButton = new QPushButton(tr("Finalisieren"), this);
    m_pModeFinishButton->setCheckable(true);
    m_pModeFinishButton->setChecked(true);
    m_pModeFinishButton->setToolTip(tip(tr("tooltip Finalisieren Button")));
    m_pModeExpertButton = new QPushButton(tr("Experte"), this);
    m_pModeExpertButton->setCheckable(true);
    m_pModeExpertButton->setChecked(false);
    m_pModeExpertButton->setToolTip(tip(tr("tooltip Expertenmodus Button")));
    for (QPushButton *b : {m_pModeFinishButton, m_pModeExpertButton}) {
        b->setFixedHeight(24);
        row->addWidget(b);
        // clicked comes from a press and not from setChecked, so the handler can correct both
        // buttons without calling itself.
        connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::modeButtonClicked);
    }
    m_pModeExpertButton->hide();
}

// Applies the checked mode to the panels. Panels are looked up by the name of their builder, and a
// name without a panel is passed over.
void HDRPostProcessingDockWidget::SetupDockWidgetByMode()
{
    // Hidden in both modes, though the constructor still builds them.
    const char *hiddenAlways[] = {"InitializeGreyConversion",     "InitializeFilmtypes",
                                  "InitializeMultipleTonemapping", "InitializeStructureDetection",
                                  "InitializeOptimizerArea",       "InitializeWebAnimArea"};
    const char *finishOnly[] = {"InitializeGrainEngine", "InitializeStencilPainter", "InitializeSelectivePainter"};
    auto apply = [&](bool expert) {
        m_pTonemappingCollapsible->hide();
        m_pPostProcessCollapsible->hide();
        for (const char *p : hiddenAlways)
            if (QWidget *w = Panel(QLatin1String(p)))
                w->hide();
        if (QWidget *w = Panel(QStringLiteral("InitializePointOfInterestArea")))
            w->show();
        for (const char *p : finishOnly)
            if (QWidget *w = Panel(QLatin1String(p)))
                w->setVisible(!expert);
        m_pChoosenFilterGroupBox->setVisible(expert);
        // With an empty operator list there is no page to show, so the stack stays hidden even in
        // expert mode.
        m_pOperatorStackedWidget->setVisible(expert && m_pOperatorListWidget->count() > 0);
    };
    if (m_pModeExpertButton->isChecked())
        apply(true);
    if (m_pModeFinishButton->isChecked())
        apply(false);
}

// A checkable button has already toggled when clicked arrives, so pressing the active mode has
// just unchecked it. Both states are therefore set explicitly, which leaves the mode as it was
// instead of leaving neither button checked.
void HDRPostProcessingDockWidget::modeButtonClicked()
{
    QObject *s = sender();
    if (s == m_pModeExpertButton) {
        // Checked here means that this click switched the mode on. A click on the already active
        // button arrives unchecked and is not counted.
        if (m_pModeExpertButton->isChecked() && Host().usageKey)
            Host().usageKey(QStringLiteral("0701_ExpertMode"));
        m_pModeExpertButton->setChecked(true);
        m_pModeFinishButton->setChecked(false);
    }
    if (s == m_pModeFinishButton) {
        m_pModeExpertButton->setChecked(false);
        m_pModeFinishButton->setChecked(true);
    }
    SetupDockWidgetByMode();
}

// Returns to finishing mode without looking at the sender, so it works whatever triggers it.
void HDRPostProcessingDockWidget::finishModeButtonClicked()
{
    m_pModeExpertButton->setChecked(false);
    m_pModeFinishButton->setChecked(true);
    SetupDockWidgetByMode();
}

// ---- Shell ---------------------------------------------------------------------------

void HDRPostProcessingDockWidget::showEvent(QShowEvent *event) { QWidget::showEvent(event); }

void HDRPostProcessingDockWidget::paintEvent(QPaintEvent *event) { QDockWidget::paintEvent(event); }

void HDRPostProcessingDockWidget::Resize() { m_pMainWidget->adjustSize(); }

void HDRPostProcessingDockWidget::SetDynamicStyleSheets()
{
    SetSharpenAreaStyleSheets();
    SetExportAreaStyleSheets();
}

void HDRPostProcessingDockWidget::radiusDisplayClicked()
{
    // Set before the update, so that the recalculation already sees the new mode.
    MP_UI_SetRadiusDisplayMode(m_pRadiusDisplayButton->isChecked() ? 1 : 0);
    UpdatePostProcessing(true, true);
}

void HDRPostProcessingDockWidget::panoramaModeClicked()
{
    MP_UI_SetPanoramaMode(m_pPanoramaModeCheckBox->isChecked() ? 1 : 0);
    UpdatePostProcessing(true, true);
}

// Makes a titled box with a placeholder text and appends it to the main layout. The box is
// registered under the builder's name, and SetupDockWidgetByMode uses the same spelling to name
// panels.
QWidget *HDRPostProcessingDockWidget::AddPanel(const QString &builder, const QString &title)
{
    auto *box = new QGroupBox(title, this);
    box->setObjectName(builder);
    box->setFixedWidth(285);
    auto *layout = new QVBoxLayout(box);
    auto *label = new QLabel(tr("Bereich folgt"), box);
    label->setStyleSheet(QStringLiteral("font: italic"));
    layout->addWidget(label);
    m_pMainLayout->addWidget(box);
    m_mPanels.insert(builder, box);
    return box;
}
