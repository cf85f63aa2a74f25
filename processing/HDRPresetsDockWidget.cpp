#include "processing/HDRPresetsDockWidget.h"

#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_scratch.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "gui/widgets/HDRExposureLabel.h"
#include "platform/Paths.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/PostProcessing.h"
#include "processing/FullSizeRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

HDRPresetsDockWidget *g_pHDRPresetsDockWidget = nullptr;
unsigned HDRPresetTimerStopHelper::m_uiRefCnt = 0;

namespace {

QString &BuiltInFolderOverride()
{
    static QString folder;
    return folder;
}

std::function<QString(int)> &AddonPrefixProvider()
{
    static std::function<QString(int)> provider;
    return provider;
}

std::function<void()> &NoPresetsHandler()
{
    static std::function<void()> handler;
    return handler;
}

bool &NextDockDefersEditableCards()
{
    static bool defer = false;
    return defer;
}

void PrintTime(double start, const QString &text)
{
    std::printf(" %d%s\n", int(MP_UI_CalcTimeDifference(start)), text.toLatin1().constData());
    std::fflush(stdout);
}

} // namespace

// ---- Guard -----------------------------------------------------------------------

HDRPresetTimerStopHelper::HDRPresetTimerStopHelper()
{
    // A main-window calculation takes the core: a card's full-size run ends
    // first (it starts again once the previews go on).
    if (m_uiRefCnt == 0 && g_pHDRPresetsDockWidget) {
        g_pHDRPresetsDockWidget->PreviewTimer().stop();
        g_pHDRPresetsDockWidget->StopFullSizeCard();
    }
    ++m_uiRefCnt;
}

HDRPresetTimerStopHelper::~HDRPresetTimerStopHelper()
{
    if (m_uiRefCnt != 0) {
        --m_uiRefCnt;
        if (m_uiRefCnt != 0)
            return;
    }
    if (g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->PreviewTimer().start(20);
}

// ---- Folders ---------------------------------------------------------------------

void HDRPresetsDockWidget::SetBuiltInFolder(const QString &folder)
{
    BuiltInFolderOverride() = folder;
}

QString HDRPresetsDockWidget::BuiltInFolder()
{
    if (!BuiltInFolderOverride().isEmpty())
        return BuiltInFolderOverride().endsWith(QLatin1Char('/')) ? BuiltInFolderOverride()
                                                                   : BuiltInFolderOverride() + QLatin1Char('/');
    return platform::programDataFolder() + QStringLiteral("settings/");
}

QString HDRPresetsDockWidget::UserFolder()
{
    return QDir::homePath() + QStringLiteral("/") + QStringLiteral("Varnook") + QStringLiteral(" Ostello") +
           QStringLiteral(" 3 Pro") + QStringLiteral("/");
}

void HDRPresetsDockWidget::SetAddonPresetPrefixProvider(std::function<QString(int)> provider)
{
    AddonPrefixProvider() = std::move(provider);
}

void HDRPresetsDockWidget::SetNoPresetsHandler(std::function<void()> handler)
{
    NoPresetsHandler() = std::move(handler);
}

void HDRPresetsDockWidget::SetNextDockDefersEditableCards(bool defer)
{
    NextDockDefersEditableCards() = defer;
}

SPresetsDockHost &HDRPresetsDockWidget::Host()
{
    static SPresetsDockHost host;
    return host;
}

// ---- Construction ------------------------------------------------------------------

HDRPresetsDockWidget::HDRPresetsDockWidget(const QString &title, QWidget *parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    m_pMainLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_pMainLayout->setContentsMargins(5, 11, 5, 11);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setStyleSheet(GUI::ReplaceStyleSheetCodes(
        QStringLiteral("QScrollArea { background-color: transparent; border: 0px solid #STYLE_MAINCOLOR-2; }")));
    setMinimumHeight(300);

    auto *titleBar = new QWidget();
    titleBar->setFixedWidth(width() - 10);
    auto *titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    auto *titleButton = new QPushButton(tr("Preset Title"), this);
    titleButton->setCheckable(true);
    titleButton->setChecked(true);
    titleButton->setFixedHeight(24);
    titleLayout->addWidget(titleButton);
    setTitleBarWidget(titleBar);

    m_pTitleWidget = CreateTitleWidget();
    m_pMainLayout->addWidget(m_pTitleWidget);

    m_pPresetScrollArea = new QScrollArea(m_pMainWidget);
    m_pMainLayout->addWidget(m_pPresetScrollArea);
    m_pPresetScrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pPresetScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pPresetScrollArea->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pPresetScrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    auto *grid = new QWidget(this);
    m_pPresetGridLayout = new QGridLayout(grid);
    m_pPresetGridLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pPresetGridLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_pPresetGridLayout->setContentsMargins(2, 2, 2, 2);
    m_pPresetGridLayout->setSpacing(5);
    m_pPresetScrollArea->setWidget(grid);

    CreateCards();

    double t = MP_UI_GetActualTime();
    connect(&m_PreviewTimer, &QTimer::timeout, this, &HDRPresetsDockWidget::createOnePreview);
    PrintTime(t, QStringLiteral(" ms - Connect"));
    t = MP_UI_GetActualTime();
    FillFilterTagComboBoxFromPresets();
    PrintTime(t, QStringLiteral(" ms - FillFilterTagComboBoxFromPresets"));
    g_pHDRPresetsDockWidget = this;
    t = MP_UI_GetActualTime();
    resetLabelHighlights();
    PrintTime(t, QStringLiteral(" ms - resetLabelHighlights"));
    t = MP_UI_GetActualTime();
    EnableFilterButtons();
    PrintTime(t, QStringLiteral(" ms - EnableFilterButtons"));
    t = MP_UI_GetActualTime();
    setAllVisibleStates();
    PrintTime(t, QStringLiteral(" ms - ActivateFirstPresetInCategory"));
}

void HDRPresetsDockWidget::CreateCards()
{
    const QDir::Filters files = QDir::Files;
    const bool defer = NextDockDefersEditableCards();
    NextDockDefersEditableCards() = false;
    const auto create = [this, defer](const QString &path) {
        if (defer)
            m_lPendingCards.append({path, true});
        else
            CreateHDRPresetGroupBox(path, true);
    };
    double t = MP_UI_GetActualTime();
    const QString builtIn = BuiltInFolder();
    const QStringList builtInFiles =
        QDir(builtIn).entryList(QStringList() << QStringLiteral("varnookpp_v%1_*.ini").arg(3), files, QDir::Name);
    PrintTime(t, QStringLiteral(" ms - System getPresetsFromFolder"));
    if (builtInFiles.isEmpty()) {
        if (NoPresetsHandler()) {
            NoPresetsHandler()();
            return;
        }
        QMessageBox::critical(nullptr, tr("Critical error"), tr("No post-processing presets found! Please reinstall..."),
                              QMessageBox::Ok);
        std::exit(-1);
    }
    t = MP_UI_GetActualTime();
    for (const QString &file : builtInFiles)
        CreateHDRPresetGroupBox(builtIn + file, false);
    PrintTime(t, QStringLiteral(" ms - System CreatePresetGroupBoxes"));

    const QString user = UserFolder();
    if (AddonPrefixProvider()) {
        QSet<QString> seen;
        const QString addonFolder = user + QStringLiteral("Addons/") + QStringLiteral("settings/");
        for (int n = 0; n < 128; ++n) {
            const QString prefix = AddonPrefixProvider()(n);
            if (prefix.isEmpty())
                continue;
            t = MP_UI_GetActualTime();
            const QStringList list =
                QDir(addonFolder).entryList(QStringList() << prefix + QStringLiteral("*.ini"), files, QDir::Name);
            for (const QString &file : list) {
                const QString path = addonFolder + file;
                if (seen.contains(path))
                    continue;
                seen.insert(path);
                create(path);
            }
            PrintTime(t, QStringLiteral(" ms - Addon ") + prefix + QStringLiteral(" CreatePresetGroupBoxes"));
        }
    }

    t = MP_UI_GetActualTime();
    const QStringList userFiles =
        QDir(user).entryList(QStringList() << QStringLiteral("varnookpp_vu_*.ini"), files, QDir::Name);
    PrintTime(t, QStringLiteral(" ms - User getPresetsFromFolder"));
    t = MP_UI_GetActualTime();
    for (const QString &file : userFiles)
        create(user + file);
    PrintTime(t, QStringLiteral(" ms - User CreatePresetGroupBoxes"));
}

void HDRPresetsDockWidget::CreatePendingCards()
{
    if (m_lPendingCards.isEmpty())
        return;
    const double t = MP_UI_GetActualTime();
    const QList<QPair<QString, bool>> pending = std::exchange(m_lPendingCards, {});
    for (const QPair<QString, bool> &entry : pending) {
        HDRPresetGroupBox *card = CreateHDRPresetGroupBox(entry.first, entry.second);
        for (const auto *set : {&m_PendingStructureData, &m_PendingFilmType, &m_PendingGreyScale})
            if (*set)
                (*set)(*card->GetPostProcessing());
    }
    m_PendingStructureData = m_PendingFilmType = m_PendingGreyScale = nullptr;
    // A new card has no highlight, no current-preset mark and no thumbnail
    // of this pass, as the cards made with the dock after the pass began.
    FillFilterTagComboBoxFromPresets();
    EnableFilterButtons();
    setAllVisibleStates();
    PrintTime(t, QStringLiteral(" ms - CreatePendingCards"));
}

HDRPresetsDockWidget::~HDRPresetsDockWidget()
{
    const double t = MP_UI_GetActualTime();
    m_PreviewTimer.stop();
    m_pFullSizeCard.reset();
    for (int i = m_vecPresetGroupBoxes.size() - 1; i >= 0; --i) {
        delete m_vecPresetGroupBoxes[i];
        m_vecPresetGroupBoxes[i] = nullptr;
    }
    CPostProcessing::DeleteBuffer();
    std::printf("~HDRPresetsDockWidget: %d ms\n", int(MP_UI_CalcTimeDifference(t)));
    std::fflush(stdout);
    // A dock that is gone must not be reached through the global pointer.
    if (g_pHDRPresetsDockWidget == this)
        g_pHDRPresetsDockWidget = nullptr;
}

void HDRPresetsDockWidget::GetInfoText(QString &text)
{
    m_sInfoText = tr("HDRPresetsDockWidget varnook") + QStringLiteral("</br>");
    text = m_sInfoText;
}

HDRPresetGroupBox *HDRPresetsDockWidget::CreateHDRPresetGroupBox(const QString &path, bool editable)
{
    auto *card = new HDRPresetGroupBox(m_pPresetScrollArea, editable);
    card->setToolTip(QStringLiteral("<H3><p>") + tr("tooltip Preset Groupbox") + QStringLiteral("</p></H3><p></p>"));
    card->SetSettingsPath(path);
    connect(card, qOverload<HDRPresetGroupBox *>(&HDRPresetGroupBox::labelClicked), this,
            &HDRPresetsDockWidget::labelClicked);
    connect(card, qOverload<HDRPresetGroupBox *>(&HDRPresetGroupBox::labelClicked), this,
            &HDRPresetsDockWidget::resetLabelHighlights);
    connect(card, &HDRPresetGroupBox::copyPresetClicked, this, &HDRPresetsDockWidget::copyPresetClicked);
    connect(card, &HDRPresetGroupBox::deletePresetClicked, this, &HDRPresetsDockWidget::deletePresetClicked);
    connect(card, &HDRPresetGroupBox::movePresetUpClicked, this, &HDRPresetsDockWidget::movePresetUpClicked);
    connect(card, &HDRPresetGroupBox::movePresetDownClicked, this, &HDRPresetsDockWidget::movePresetDownClicked);
    if (!m_vecPresetGroupBoxes.isEmpty())
        card->setFixedSize(m_vecPresetGroupBoxes.first()->size());
    m_vecPresetGroupBoxes.append(card);
    return card;
}

void HDRPresetsDockWidget::createNewPresetFromFilePath(QString path)
{
    HDRPresetGroupBox *card = CreateHDRPresetGroupBox(path, true);
    EnableFilterButtons();
    if (m_FilterButtons[0]->isChecked() || m_FilterButtons[1]->isChecked()) {
        ReLayout();
    } else {
        m_bSelectFirstVisiblePreset = false;
        m_FilterButtons[1]->click();
        m_bSelectFirstVisiblePreset = true;
    }
    card->reloadClicked(true, false);
    ScrollToEnd();
}

// ---- Layout ------------------------------------------------------------------------

void HDRPresetsDockWidget::ReLayout()
{
    // The cards in view change: a running full-size card starts again for
    // the first card in view that lacks one.
    StopFullSizeCard();
    if (m_vecPresetGroupBoxes.isEmpty())
        return;
    const int W = width();
    const int C = m_vecPresetGroupBoxes.first()->width();
    for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes)
        m_pPresetGridLayout->removeWidget(card);
    const bool floating = isFloating();
    if (floating) {
        QVector<HDRPresetGroupBox *> shown;
        for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes)
            if (card->m_bShown)
                shown.append(card);
        const int columns = std::max(1, W / (C + 8));
        for (int i = 0; i < shown.size(); ++i) {
            shown[i]->setVisible(true);
            m_pPresetGridLayout->addWidget(shown[i], i / columns, i % columns);
        }
    } else {
        int row = 0;
        for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes)
            if (card->m_bShown) {
                card->setVisible(true);
                m_pPresetGridLayout->addWidget(card, row++, 0);
            }
    }
    m_pPresetGridLayout->setVerticalSpacing(20);
    if (W - 12 > 0)
        m_pPresetScrollArea->setFixedWidth(W - 12);
    const int h = height() - m_pTitleWidget->height() - 55 + (floating ? 25 : 0);
    if (h > 0)
        m_pPresetScrollArea->setFixedHeight(h);
}

void HDRPresetsDockWidget::resizeEvent(QResizeEvent *event)
{
    HDRDockWidget::resizeEvent(event);
    ReLayout();
}

void HDRPresetsDockWidget::showEvent(QShowEvent *event)
{
    if (isVisible()) {
        if (isFloating()) {
            setMinimumWidth(312);
            setMaximumWidth(16777215);
        } else {
            setFixedWidth(312);
        }
        m_pMainWidget->adjustSize();
    }
    QWidget::showEvent(event);
}

// ---- Selection -------------------------------------------------------------------

void HDRPresetsDockWidget::labelClicked(HDRPresetGroupBox *card)
{
    emit updatePostProcessing(card->GetPostProcessing(), card);
}

void HDRPresetsDockWidget::LabelClicked(HDRPresetGroupBox *card)
{
    resetLabelHighlights();
    emit updatePostProcessing(card->GetPostProcessing(), card);
    card->SetLabelHighlight(true);
}

void HDRPresetsDockWidget::SelectFirstVisiblePreset()
{
    if (!m_bSelectFirstVisiblePreset)
        return;
    for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes)
        if (card->m_bShown) {
            resetCalculatedStates();
            resetLabelHighlights();
            card->SetLabelHighlight(true);
            labelClicked(card);
            ScrollToActivePreset();
            return;
        }
}

void HDRPresetsDockWidget::ScrollToActivePreset()
{
    if (m_vecPresetGroupBoxes.isEmpty())
        return;
    HDRPresetGroupBox *target = m_vecPresetGroupBoxes.first();
    for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes)
        if (card->m_bShown && card->IsLabelHighlighted()) {
            target = card;
            break;
        }
    m_pPresetScrollArea->ensureWidgetVisible(target, 50, 50);
}

void HDRPresetsDockWidget::BringActivePresetIntoView()
{
    // A filter that has just placed the cards again has its layout done
    // now, so that the card's place is its place in the list.
    m_pPresetGridLayout->activate();
    const HDRPresetGroupBox *card = GetSelectedPresetGroupBox();
    if (!card || !card->m_bShown || card->isHidden())
        return;
    const QWidget *viewport = m_pPresetScrollArea->viewport();
    if (viewport->isAncestorOf(card) &&
        viewport->rect().contains(QRect(card->mapTo(viewport, QPoint(0, 0)), card->size())))
        return;
    ScrollToActivePreset();
}

void HDRPresetsDockWidget::ScrollToEnd()
{
    m_pPresetScrollArea->verticalScrollBar()->setValue(m_pPresetScrollArea->verticalScrollBar()->maximum());
    m_pPresetScrollArea->horizontalScrollBar()->setValue(m_pPresetScrollArea->horizontalScrollBar()->maximum());
}

void HDRPresetsDockWidget::ScrollToStart()
{
    m_pPresetScrollArea->verticalScrollBar()->setValue(0);
    m_pPresetScrollArea->horizontalScrollBar()->setValue(0);
}

HDRPresetGroupBox *HDRPresetsDockWidget::GetSelectedPresetGroupBox() const
{
    for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes)
        if (card->IsLabelHighlighted())
            return card;
    return nullptr;
}

HDRPresetGroupBox *HDRPresetsDockWidget::GetPresetGroupBoxByTitle(const QString &title) const
{
    for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes)
        if (card->title() == title)
            return card;
    return nullptr;
}

void HDRPresetsDockWidget::ResetAllPresets()
{
    for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes) {
        card->GetPostProcessing()->FromSettings();
        card->SetReloadButtonEnabledState(false);
    }
}

void HDRPresetsDockWidget::SetAllStructureData(int type, float smoothing, float v1, float v2, float v3, float v4,
                                               bool flag, int i1, int i2, int i3, int i4)
{
    if (!m_lPendingCards.isEmpty())
        m_PendingStructureData = [=](CPostProcessing &preset) {
            preset.SetStructureData(type, smoothing, v1, v2, v3, v4, flag, i1, i2, i3, i4);
        };
    for (int i = m_vecPresetGroupBoxes.size() - 1; i >= 0; --i)
        m_vecPresetGroupBoxes[i]->GetPostProcessing()->SetStructureData(type, smoothing, v1, v2, v3, v4, flag, i1, i2,
                                                                         i3, i4);
}

void HDRPresetsDockWidget::SetAllFilmTypes(int type)
{
    if (!m_lPendingCards.isEmpty())
        m_PendingFilmType = [type](CPostProcessing &preset) { preset.SetFilmTyp(type); };
    for (int i = m_vecPresetGroupBoxes.size() - 1; i >= 0; --i)
        m_vecPresetGroupBoxes[i]->GetPostProcessing()->SetFilmTyp(type);
}

void HDRPresetsDockWidget::SetAllGreyScale(float hue, float saturation)
{
    if (!m_lPendingCards.isEmpty())
        m_PendingGreyScale = [hue, saturation](CPostProcessing &preset) {
            preset.SetGreyScaleColor(hue);
            preset.SetGreyScaleSaturation(saturation);
        };
    for (int i = m_vecPresetGroupBoxes.size() - 1; i >= 0; --i) {
        m_vecPresetGroupBoxes[i]->GetPostProcessing()->SetGreyScaleColor(hue);
        m_vecPresetGroupBoxes[i]->GetPostProcessing()->SetGreyScaleSaturation(saturation);
    }
}

// ---- Previews ----------------------------------------------------------------------

void HDRPresetsDockWidget::resetLabelHighlights()
{
    for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes)
        card->SetLabelHighlight(false);
}

void HDRPresetsDockWidget::resetCalculatedStates()
{
    for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes)
        card->m_bCurrentPreset = false;
}

void HDRPresetsDockWidget::CreateAllPreviews(bool timer)
{
    StopAllPreviews();
    // The pass selects a card among those that exist: the waiting ones are
    // made first when the selected card could be one of them.
    if (!m_lPendingCards.isEmpty() &&
        std::none_of(m_vecPresetGroupBoxes.begin(), m_vecPresetGroupBoxes.end(),
                     [](const HDRPresetGroupBox *card) { return card->m_bCurrentPreset || card->m_bShown; }))
        CreatePendingCards();
    if (m_vecPresetGroupBoxes.isEmpty())
        return;
    bool any = false;
    for (int j = m_vecPresetGroupBoxes.size() - 1; j >= 0; --j)
        if (m_vecPresetGroupBoxes[j]->m_bCurrentPreset) {
            m_vecPresetGroupBoxes[j]->SetLabelHighlight(true);
            any = true;
        }
    if (!any)
        for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes)
            if (card->m_bShown) {
                card->SetLabelHighlight(true);
                break;
            }
    for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes) {
        card->m_bPreviewDone = false;
        card->m_bFullSizeDone = false;
        card->m_dThumbnailArea = card->m_dShownArea = 0.0;
    }
    int a = 0;
    for (int j = 0; j < m_vecPresetGroupBoxes.size(); ++j) {
        HDRPresetGroupBox *card = m_vecPresetGroupBoxes[j];
        if (!timer) {
            emit updatePostProcessing(card->GetPostProcessing(), card, true);
            card->m_bPreviewDone = true;
        }
        if (card->IsLabelHighlighted())
            a = j;
    }
    HDRPresetGroupBox *selected = m_vecPresetGroupBoxes[a];
    if (timer) {
        // The main window renders the selected card's thumbnail at its full
        // size as part of applying it.
        emit updatePostProcessing(selected->GetPostProcessing(), selected, true);
        selected->m_bPreviewDone = true;
        const QSize full = selected->ThumbnailSize();
        selected->m_dThumbnailArea = selected->m_dShownArea = double(full.width()) * double(full.height());
    }
    emit updatePostProcessing(selected->GetPostProcessing(), selected, false);
    if (timer)
        m_PreviewTimer.start(20);
    if (m_iRestoreScrollVerPos >= 0) {
        m_pPresetScrollArea->verticalScrollBar()->setValue(m_iRestoreScrollVerPos);
        m_iRestoreScrollVerPos = -1;
    }
    if (m_iRestoreScrollHorPos >= 0) {
        m_pPresetScrollArea->horizontalScrollBar()->setValue(m_iRestoreScrollHorPos);
        m_iRestoreScrollHorPos = -1;
    }
    // The first pass for a new photo or a loaded project shows the card of
    // the look that is on: carried over from the last photo, or restored
    // with a project or an undo point, it may lie far down the list, where
    // the emptied search or the restored scroll position leaves it unseen.
    // That is done once the window has settled: the docks that come back
    // with the work (the timeline of an undo point) change this dock's
    // height after the pass.
    if (m_bActivePresetIntoView) {
        m_bActivePresetIntoView = false;
        QTimer::singleShot(0, this, &HDRPresetsDockWidget::BringActivePresetIntoView);
    }
}

// ---- Thumbnail scheduling ------------------------------------------------------------

namespace {

std::function<double()> &ThumbnailClockHook()
{
    static std::function<double()> clock;
    return clock;
}

} // namespace

void HDRPresetsDockWidget::SetThumbnailClock(std::function<double()> clock)
{
    ThumbnailClockHook() = std::move(clock);
}

double HDRPresetsDockWidget::ThumbnailClock()
{
    if (ThumbnailClockHook())
        return ThumbnailClockHook()();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool HDRPresetsDockWidget::IsCardInView(const HDRPresetGroupBox *card) const
{
    if (!card || !card->m_bShown || card->isHidden())
        return false;
    const QWidget *viewport = m_pPresetScrollArea->viewport();
    if (!viewport->isAncestorOf(card))
        return false;
    const QRect area(card->mapTo(viewport, QPoint(0, 0)), card->size());
    return area.intersects(viewport->rect());
}

HDRPresetsDockWidget::SNextRender HDRPresetsDockWidget::NextRender(const HDRPresetGroupBox *card) const
{
    const QSize full = card->ThumbnailSize();
    if (full.isEmpty())
        return {};
    const double fullArea = double(full.width()) * double(full.height());
    const double budget = kThumbnailBudgetMs * presetthumbs::kPlanShare;
    const presetthumbs::SCost &cost = card->m_ThumbnailCost;
    // A look drawn from finer detail than the card's pixel shows first a
    // render at the card's area (or the part of it the budget holds) made
    // small to the first render's size: as cheap as a card, and with the
    // look its card will show. Once every card in view has its picture,
    // that is replaced by the card made from the photograph.
    const bool finer = card->NeedsFinerSource();
    if (!card->m_bPreviewDone) {
        if (finer) {
            const double render = cost.area <= 0.0 ? fullArea : presetthumbs::NextArea(fullArea, cost, budget);
            return {render * presetthumbs::kProbeShare, false, render, false};
        }
        const double area = presetthumbs::NextArea(fullArea, cost, budget);
        return {area, false, area, false};
    }
    if (finer && (card->m_dThumbnailArea > card->m_dShownArea || card->m_dShownArea >= fullArea)) {
        // The first picture is followed by the card at its size from the
        // card's area, which the budget that holds no card at its size
        // leaves out; the card made from the photograph replaces either in
        // the background (NextFullSizeCard).
        if (card->m_dShownArea < fullArea && presetthumbs::NextArea(fullArea, cost, budget) >= fullArea)
            return {fullArea, false, fullArea, true};
        return {};
    }
    if (presetthumbs::WorthRefining(card->m_dShownArea, fullArea, cost, budget)) {
        const double area = presetthumbs::NextArea(fullArea, cost, budget);
        return {area, false, area, false};
    }
    const double timing = presetthumbs::TimingArea(card->m_dShownArea, fullArea, cost, budget);
    return {timing, true, timing, false};
}

bool HDRPresetsDockWidget::NeedsRefining(const HDRPresetGroupBox *card) const
{
    if (!card->m_bPreviewDone)
        return false;
    const SNextRender next = NextRender(card);
    return next.area > 0.0 && !next.larger;
}

HDRPresetGroupBox *HDRPresetsDockWidget::NextThumbnail() const
{
    // Every card in view gets its picture at its size before any is made
    // again from a larger picture.
    HDRPresetGroupBox *refine = nullptr, *larger = nullptr;
    for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes) {
        if (!IsCardInView(card))
            continue;
        if (!card->m_bPreviewDone)
            return card;
        if (refine)
            continue;
        const SNextRender next = NextRender(card);
        if (next.area <= 0.0)
            continue;
        if (!next.larger)
            refine = card;
        else if (!larger)
            larger = card;
    }
    return refine ? refine : larger;
}

bool HDRPresetsDockWidget::ThumbnailsInViewDone() const
{
    for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes)
        if (IsCardInView(card) && (!card->m_bPreviewDone || NeedsRefining(card)))
            return false;
    return true;
}

namespace {

// Whether a card ends as its look run at the full size and made small: a
// look drawn from finer detail than the card's pixel, and one whose last
// render took a picture-wide figure (a glow's peak, the black and white
// points) from the card alone because no full-size run of this photograph
// and chain measured it yet. The full-size run records the figures, so the
// next pass's render of that card takes them and needs no run of its own.
bool EndsAsFullSizeCard(const HDRPresetGroupBox *card)
{
    return card->NeedsFinerSource() || card->GetPostProcessing()->LacksRenderFigures();
}

} // namespace

bool HDRPresetsDockWidget::ThumbnailsInViewFinished() const
{
    for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes)
        if (IsCardInView(card) && (!card->m_bPreviewDone || NextRender(card).area > 0.0 ||
                                   (EndsAsFullSizeCard(card) && !card->m_bFullSizeDone)))
            return false;
    return true;
}

void HDRPresetsDockWidget::StopFullSizeCard()
{
    if (m_pFullSizeCard)
        m_pFullSizeCard->Stop();
}

bool HDRPresetsDockWidget::IsFullSizeCardBusy() const
{
    return m_pFullSizeCard && (m_pFullSizeCard->IsBusy() || m_pFullSizeCard->HasResult());
}

const HDRPresetGroupBox *HDRPresetsDockWidget::FullSizeCardOwner() const
{
    return m_pFullSizeCard ? static_cast<const HDRPresetGroupBox *>(m_pFullSizeCard->Owner()) : nullptr;
}

void HDRPresetsDockWidget::fullSizeCardFinished()
{
    // Shown at once when the core is free (the picture goes through the
    // cards' shared result buffer), else by the next tick.
    if (m_iPreviewsInProgress > 0)
        return;
    std::unique_lock<std::recursive_mutex> core(MP_CoreMutex(), std::try_to_lock);
    if (core.owns_lock())
        ShowFinishedFullSizeCard();
}

void HDRPresetsDockWidget::ShowFinishedFullSizeCard()
{
    if (!m_pFullSizeCard || !m_pFullSizeCard->HasResult())
        return;
    auto *card = static_cast<HDRPresetGroupBox *>(const_cast<void *>(m_pFullSizeCard->Owner()));
    // Only a card that is still there, of the photograph the run began
    // with, at the size it had.
    QSize photoSize;
    const unsigned short *photo = HDRPresetGroupBox::FullSizePicture(&photoSize);
    if (card && m_vecPresetGroupBoxes.contains(card) && photo && photo == m_pFullSizeCard->SourceAtStart() &&
        card->ThumbnailSize() == m_pFullSizeCard->ResultSize())
        card->ShowFullSizeCard(m_pFullSizeCard->Result(), m_pFullSizeCard->ResultSize());
    m_pFullSizeCard->DropResult();
}

void HDRPresetsDockWidget::NextFullSizeCard()
{
    ShowFinishedFullSizeCard();
    if ((m_pFullSizeCard && m_pFullSizeCard->IsBusy()) || !ThumbnailsInViewDone())
        return;
    // A card that shows nothing of its look yet (its render held back) is
    // made before one that shows a cheaper picture of it.
    HDRPresetGroupBox *next = nullptr;
    for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes) {
        if (!IsCardInView(card) || card->m_bFullSizeDone || !card->m_bPreviewDone || NextRender(card).area > 0.0 ||
            !EndsAsFullSizeCard(card))
            continue;
        if (!next || (card->HoldsBackRender() && !next->HoldsBackRender()))
            next = card;
        if (next->HoldsBackRender())
            break;
    }
    if (HDRPresetGroupBox *card = next) {
        QSize full;
        const unsigned short *photo = HDRPresetGroupBox::FullSizePicture(&full);
        const QSize size = card->ThumbnailSize();
        if (!photo || !size.isValid())
            return;
        if (!m_pFullSizeCard) {
            m_pFullSizeCard = std::make_unique<CFullSizeRun>(CFullSizeRun::eCard);
            connect(m_pFullSizeCard.get(), &CFullSizeRun::finished, this, &HDRPresetsDockWidget::fullSizeCardFinished);
            // A run that kept giving the core way to another thread (a
            // window that draws its frames with the core) is not asked for
            // again in this pass: the card keeps the picture it has.
            connect(m_pFullSizeCard.get(), &CFullSizeRun::ended, this, [this] {
                auto *card = static_cast<HDRPresetGroupBox *>(const_cast<void *>(m_pFullSizeCard->Owner()));
                if (m_pFullSizeCard->GaveWay() && card && m_vecPresetGroupBoxes.contains(card)) {
                    card->m_bFullSizeDone = true;
                    card->ShowHeldBackRender();
                }
            });
        }
        const auto source = [] { return HDRPresetGroupBox::FullSizePicture(nullptr); };
        // While the main window's preview run holds the full-size picture
        // the card waits for a later tick.
        if (m_pFullSizeCard->Start(*card->GetPostProcessing(), card->RunSettings(), source, full, size, card) ==
            CFullSizeRun::eRefused) {
            // No larger picture or no memory for it: the card keeps the
            // picture it has, or shows the render it held back.
            card->m_bFullSizeDone = true;
            card->ShowHeldBackRender();
        }
        return;
    }
}

bool HDRPresetsDockWidget::RenderThumbnail(HDRPresetGroupBox *card)
{
    const QSize full = card->ThumbnailSize();
    const SNextRender next = NextRender(card);
    if (full.isEmpty() || next.area <= 0.0)
        return false;
    const QSize box = presetthumbs::BoxOfArea(full, next.area);
    // A render that is only timed leaves the card showing what it showed.
    const QPixmap shown = next.timingOnly ? card->GetLabel()->pixmap() : QPixmap();
    const double shownArea = card->m_dShownArea, renderedArea = card->m_dThumbnailArea;
    // Without a loaded image nothing is rendered and no flag changes. The
    // card times the render and records it in its cost.
    if (!card->UpdatePostProcessingInternal(box == full ? QSize() : box, next.renderArea))
        return false;
    if (next.timingOnly) {
        card->GetLabel()->setPixmap(shown);
        card->m_dShownArea = shownArea;
        card->m_dThumbnailArea = renderedArea;
    }
    card->m_bPreviewDone = true;
    m_dLongestThumbnailMs = std::max(m_dLongestThumbnailMs, card->m_dLastRenderMs);
    return true;
}

void HDRPresetsDockWidget::createOnePreview()
{
    ++m_iPreviewsInProgress;
    // Thumbnails render only between main calculations: not from inside a
    // render that processes events, not while a main-window operation holds
    // a guard, and not while a worker thread holds the core.
    const bool busy = m_iPreviewsInProgress > 1 || HDRPresetTimerStopHelper::m_uiRefCnt > 0;
    if (busy || !isVisible()) {
        if (!isVisible())
            StopFullSizeCard();
        --m_iPreviewsInProgress;
        return;
    }
    std::unique_lock<std::recursive_mutex> core(MP_CoreMutex(), std::try_to_lock);
    if (!core.owns_lock() && m_pFullSizeCard && m_pFullSizeCard->IsBusy() && NextThumbnail()) {
        // A card scrolled into view has no picture yet: the full-size card
        // gives way and starts again once every card in view has one.
        StopFullSizeCard();
        core.try_lock();
    }
    if (!core.owns_lock()) {
        --m_iPreviewsInProgress;
        return;
    }
    // Where the cards lie decides which render: a filter that has just
    // placed them again has its layout done now.
    m_pPresetGridLayout->activate();
    // Cards in view first: every one gets a thumbnail before any is rendered
    // larger. A tick goes on while the next render still ends within the
    // budget, so the interface answers between ticks.
    const double start = ThumbnailClock();
    int renders = 0;
    while (!m_bStopRequested) {
        HDRPresetGroupBox *card = NextThumbnail();
        if (!card)
            break;
        if (renders > 0) {
            const double next = presetthumbs::PredictedMs(NextRender(card).renderArea, card->m_ThumbnailCost);
            if (ThumbnailClock() - start + next > kThumbnailBudgetMs)
                break;
        }
        if (!RenderThumbnail(card))
            break;
        ++renders;
    }
    if (renders > 0 && !m_bStopRequested)
        m_PreviewTimer.start(20);
    else if (!m_bStopRequested)
        NextFullSizeCard();
    --m_iPreviewsInProgress;
    if (m_iPreviewsInProgress == 0)
        m_bStopRequested = false;
}

void HDRPresetsDockWidget::StopAllPreviews()
{
    m_PreviewTimer.stop();
    StopFullSizeCard();
    // Thumbnails render on this thread, so a render can only be running when
    // this is reached from inside it (through event processing). It cannot
    // be waited for here; it finishes when control returns to it, and then
    // no further thumbnail follows and the timer stays stopped.
    if (m_iPreviewsInProgress > 0)
        m_bStopRequested = true;
}

void HDRPresetsDockWidget::ClearAllPreviews()
{
    m_PreviewTimer.stop();
    StopFullSizeCard();
    m_bActivePresetIntoView = true;
    for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes)
        card->ClearLabel();
}

void HDRPresetsDockWidget::SetAllPresetsCalculated()
{
    m_PreviewTimer.stop();
    for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes)
        card->m_bPreviewDone = true;
}
