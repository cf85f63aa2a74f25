/*
 * Builds the RAW adjustment window, holds the settings being edited in m_Data and connects the
 * panels around them. The panels' update requests arrive as flags in OnUpdate and go on to Update,
 * which refreshes the panels and passes m_Data to the preview image and the strip. Choosing a
 * profile or resetting to defaults first changes m_Data and then takes the same path. Show readies
 * the panels, runs the dialog and hands the settings to the apply handler only if it was accepted.
 * DisableControls and EnableControls form a pair around work during which the program must take no
 * input, using an event filter on the application.
 */
#include "images/windows/rawmodule/RawModule.h"

#include "gui/widgets/ShortcutHelper.h"
#include "gui/windows/GuiMessages.h"
#include "images/exposureseries.h"
#include "images/rawmodule/RawModuleDescContainer.h"
#include "images/rawmodule/RawModuleGroupData.h"
#include "images/windows/rawmodule/RawModuleControls.h"
#include "images/windows/rawmodule/RawModulePanels.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

CRawModule *g_pRawModule = nullptr;

namespace {
CRawModule::FScreenGeometry s_screenGeometry = nullptr;

// An installed source wins over the real screen. Without either, a 1024 x 768 screen is assumed,
// so the window still gets a usable size.
QRect PrimaryScreenGeometry()
{
    if (s_screenGeometry)
        return s_screenGeometry();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}
} // namespace

void CRawModule::SetScreenGeometrySource(FScreenGeometry source) { s_screenGeometry = source; }

QSize CRawModule::WindowSizeForScreen(const QRect &screen)
{
    // QRect::right() is left + width - 1, hence the + 1 to get the full width; bottom() works the
    // same way. The casts below cut off the fraction: a 1024 x 768 screen gives 921.6 x 691.2 and
    // so a window of 921 x 691.
    const float w = float(screen.right() + 1 - screen.left()) * fWINDOW_SCALE;
    const float h = float(screen.bottom() + 1 - screen.top()) * fWINDOW_SCALE;
    return QSize(int(w), int(h));
}

CRawModule::CRawModule(QWidget *parent) : GUI::CDialog(parent)
{
    // Set before any panel is built, so a panel's constructor can already reach the window. The
    // pointers to panels created further down are still null at that point.
    g_pRawModule = this;
    const QSize size = WindowSizeForScreen(PrimaryScreenGeometry());
    m_iWidth = size.width();
    m_iHeight = size.height();

    setWindowTitle(tr("Raw Adjust Window"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    // Window modality holds back only the windows this one belongs to. Blocking the whole program
    // is the job of DisableControls.
    setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(m_iWidth, m_iHeight);
    setWindowOpacity(1.0);

    auto *outer = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout();
    outer->addLayout(columns);
    auto *left = new QVBoxLayout();
    auto *middle = new QVBoxLayout();
    auto *right = new QVBoxLayout();
    columns->addLayout(left);
    // The stretch of 1 gives the middle column, with the preview image, the width the outer two
    // leave over.
    columns->addLayout(middle, 1);
    columns->addLayout(right);

    m_pExposureSeries = new CRawModuleExposureSeries(this);
    left->addWidget(m_pExposureSeries, 0);
    connect(m_pExposureSeries, &CRawModuleExposureSeries::SigUpdate, this, &CRawModule::OnUpdate);

    m_pProfileControls = new CRawModuleProfileControls(this);
    middle->addWidget(m_pProfileControls, 0);
    connect(m_pProfileControls, &CRawModuleProfileControls::SigProfileDataSet, this, &CRawModule::OnProfileDataSet);
    connect(m_pProfileControls, &CRawModuleProfileControls::SigUpdate, this, &CRawModule::OnUpdate);
    // Built before the options and the controls, because the connections and the view access below
    // need the pointer.
    m_pImage = new CRawModuleImage(this);
    middle->addWidget(m_pImage, 0);
    connect(m_pImage, &CRawModuleLabel::SigUpdate, this, &CRawModule::OnUpdate);

    m_pValueContainer = new CRawModuleValueContainer(this);

    m_pOptions = new CRawModuleOptions(this);
    right->addWidget(m_pOptions, 0);
    connect(m_pOptions, &CRawModuleOptions::SigResetZoom, m_pImage, &CRawModuleImage::OnResetZoom);
    {
        // The functions capture the bare pointer, so the options panel may call them only while
        // the image view exists. The destructor deletes the view before the base class destroys
        // the remaining children.
        CRawModuleImage *view = m_pImage;
        SRawModuleViewAccess access;
        access.GetZoomStrengthRel = [view] { return view->GetZoomStrengthRel(); };
        access.IsZoomEnabled = [view] { return view->IsZoomEnabled(); };
        access.GetBrightnessRel = [view] { return view->GetBrightnessRel(); };
        access.SetZoomStrengthRel = [view](float rel) { view->SetZoomStrengthRel(rel); };
        access.SetBrightnessRel = [view](float rel) { view->SetBrignessRel(rel); };
        m_pOptions->SetViewAccess(access);
    }
    connect(m_pOptions, &CRawModuleOptions::SigUpdate, this, &CRawModule::OnUpdate);
    m_pTopControls = new CRawModuleTopControls(this);
    right->addWidget(m_pTopControls, 0);
    connect(m_pTopControls, &CRawModuleTopControls::SigUpdate, this, &CRawModule::OnUpdate);
    m_pGroupData = new CRawModuleGroupData(this);
    m_pSelector = new CRawModuleSelector(this);
    right->addWidget(m_pSelector, 0);
    m_pControls = new CRawModuleControls(this);
    right->addWidget(m_pControls, 0);
    connect(m_pControls, &CRawModuleControls::SigUpdate, this, &CRawModule::OnUpdate);

    // Picking runs in both directions: the controls ask the image view for a colour or rotation
    // pick, and the view reports the state of the pick and the picked value back to them.
    connect(m_pControls, &CRawModuleControls::SigPickColor, m_pImage, &CRawModuleImage::OnPickColor);
    connect(m_pControls, &CRawModuleControls::SigPickRotate, m_pImage, &CRawModuleImage::OnPickRotate);
    connect(m_pImage, &CRawModuleImage::SigPickColor, m_pControls, &CRawModuleControls::OnPickColor);
    connect(m_pImage, &CRawModuleImage::SigSetColor, m_pControls, &CRawModuleControls::OnSetColor);
    connect(m_pImage, &CRawModuleImage::SigPickRotate, m_pControls, &CRawModuleControls::OnPickRotate);
    connect(m_pImage, &CRawModuleImage::SigSetRotate, m_pControls, &CRawModuleControls::OnSetRotate);
    connect(m_pImage, &CRawModuleImage::SigMouseColor, m_pTopControls, &CRawModuleTopControls::OnSetMouseColor);
    connect(m_pSelector, &CRawModuleSelector::SigGroupSelected, m_pControls, &CRawModuleControls::OnGroupSelected);

    m_pLowerControls = new CRawModuleLowerControls(this);
    right->addWidget(m_pLowerControls, 0);
}

CRawModule::~CRawModule()
{
    // No worker outlives the window: cancel and wait before the views go.
    CRawModuleLabel::StopCalcThread();
    // The override cursor belongs to the application, not to this window, and would stay in place
    // after the window is gone.
    if (m_bControlsDisabled)
        EnableControls();
    // Deleted by hand so that they go right after the calculation thread has stopped; the other
    // panels are left to Qt's parent ownership. Clearing the pointers keeps Image() and
    // ExposureSeries() from returning dead objects.
    delete m_pImage;
    m_pImage = nullptr;
    delete m_pExposureSeries;
    m_pExposureSeries = nullptr;
    // A window built later may have taken over the global pointer, and that one must not be
    // cleared.
    if (g_pRawModule == this)
        g_pRawModule = nullptr;
}

void CRawModule::CreateShortcuts(CShortcutHelper *helper)
{
    if (!helper)
        return;
    helper->SetCategory("RawModule");
    m_pImage->CreateShortcuts(helper);
}

void CRawModule::Show()
{
    const CExposureSeries *series = g_pExposureSeries;
    // Leaves before InitPanels, so the panels are never readied for a missing or empty series.
    if (!series || series->GetCount() == 0)
        return;
    InitPanels();
    const EResult result = GUI::CDialog::Show();
    // Any other result leaves the settings unapplied. Without a handler, accepting merely closes
    // the window.
    if (result == eACCEPTED && m_Apply)
        m_Apply(m_Data.Record());
    // Reached after accepting and after cancelling alike, and only after the apply handler has
    // returned.
    m_pImage->Exit();
    m_pExposureSeries->Exit();
}

void CRawModule::InitPanels()
{
    // The controls come before the selector because its SigGroupSelected is connected to them; a
    // selection signalled during its Init then meets controls that are ready.
    m_pOptions->Init();
    m_pControls->Init();
    m_pSelector->Init();
    m_pImage->Init();
    m_pExposureSeries->Init();
    m_pTopControls->Init();
    m_pProfileControls->Init();
}

void CRawModule::showEvent(QShowEvent *event)
{
    // Done before the base class handles the event. Profile data signalled from here reaches
    // OnProfileDataSet and is in m_Data before the window is first painted.
    m_pProfileControls->OnSetAutoProfile();
    setFocus(Qt::OtherFocusReason);
    GUI::CDialog::showEvent(event);
}

void CRawModule::UpdateControls()
{
    m_pProfileControls->UpdateControls();
    m_pLowerControls->UpdateControls();
}

// Each panel is called whatever the flags are; a flag only tells its panel whether to do the
// larger update. Flags of 5 (1 + 4) pass true to the image and the controls and false to the
// strip.
void CRawModule::Update(quint32 flags)
{
    UpdateControls();
    m_pOptions->Update();
    m_pControls->Update((flags & eUPDATE_CONTROLS) != 0);
    m_pImage->Update((flags & eUPDATE_IMAGE) != 0, m_pExposureSeries->GetSelectedExposureSourceIdx(), m_Data);
    m_pExposureSeries->Update((flags & eUPDATE_STRIP) != 0, m_Data);
    m_pSelector->Update();
}

bool CRawModule::DisableControls(QObject *abortObject)
{
    // Blocking does not nest, as there is no counter. A caller that gets false must not call
    // EnableControls, or it would end the block of whoever set it up first.
    if (m_bControlsDisabled)
        return false;
    m_pAbortObject = abortObject;
    // A filter on the application object sees the events of all objects in the main thread, so
    // windows other than this one are blocked too.
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::ForbiddenCursor);
    // Connected by name because only a QObject is known here. The OnAbort() slot is looked up at
    // run time: if it is missing, Qt prints a warning and SigAbort has no effect on the object.
    if (abortObject)
        connect(this, SIGNAL(SigAbort()), abortObject, SLOT(OnAbort()));
    m_bControlsDisabled = true;
    return true;
}

void CRawModule::EnableControls()
{
    if (!m_bControlsDisabled)
        return;
    // Cuts every connection of SigAbort, not just the one made in DisableControls. The abort
    // object itself is not touched, only its pointer is tested.
    if (m_pAbortObject)
        disconnect(this, &CRawModule::SigAbort, nullptr, nullptr);
    m_pAbortObject = nullptr;
    qApp->removeEventFilter(this);
    // Qt keeps override cursors on a stack, so this must match the single setOverrideCursor call;
    // the check at the top ensures that.
    QApplication::restoreOverrideCursor();
    m_bControlsDisabled = false;
}

// Returning true swallows the event. Keys, wheel, hover and tooltips are stopped for the abort
// object as well, while types not listed, such as paint and timer events, go on so that windows
// keep redrawing.
bool CRawModule::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ToolTip:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        // Only events addressed to the abort object itself get through; for a child widget of it,
        // `watched` differs and the event is dropped. With no abort object, all three types are
        // blocked.
        return !(m_pAbortObject && watched == m_pAbortObject);
    default:
        return GUI::CDialog::eventFilter(watched, event);
    }
}

void CRawModule::OnProfileDataSet(bool openModifiedGroups, bool updateImages)
{
    const SRawModuleData &profile = m_pProfileControls->GetCurrentProfileData();
    // A copy, so later edits in the window leave the profile's own data alone. It is made before
    // the controls and panels refresh, which have to see the new settings.
    m_Data = profile;
    m_pControls->SetResetValues();
    m_pControls->SetOpenModifiedGroups(openModifiedGroups);
    // 7 is image, strip and controls together (1 + 2 + 4); 4 refreshes the parameter controls
    // without asking for new images.
    Update(updateImages ? 7 : 4);
}

void CRawModule::OnResetToDefaults()
{
    if (!GUI::SecurityQuery(this, tr("Einstellungen zurücksetzen"),
                            tr("Sollen alle Einstellungen auf Standardwerte zurückgesetzt werden?"), tr("Ja"),
                            tr("Nein"), true, true))
        return;
    // Goes through CopySettings, unlike a profile change, which assigns the whole object.
    m_Data.CopySettings(m_pControls->m_DefaultData);
    m_pControls->SetResetValues();
    m_pControls->SetOpenModifiedGroups(true);
    Update(7);
}

void CRawModule::accept()
{
    // Asked while the window is still open. The answer cannot hold back the closing, since no
    // result is checked.
    m_pProfileControls->SaveProfileQuestion();
    GUI::CDialog::accept();
}

void CRawModule::reject()
{
    // The event filter does not stop close events, so a request to close can still arrive while
    // input is blocked. It is ignored until EnableControls has run.
    if (m_bControlsDisabled)
        return;
    // When the window is closed from code, the user is not asked about saving the profile.
    if (!m_bClosedControlled)
        m_pProfileControls->SaveProfileQuestion(true);
    GUI::CDialog::reject();
}
