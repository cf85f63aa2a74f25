// The colour module window: its frame, one opening, the lock, the update
// dispatch, the calculation driver and the project section.

#include "editors/colormodule/ColorModule.h"

#include "editors/colormodule/CM_ColorBaseControls.h"
#include "editors/colormodule/CM_ColorControls.h"
#include "editors/colormodule/CM_ColorLayer.h"
#include "editors/colormodule/CM_Host.h"
#include "editors/colormodule/CM_Image.h"
#include "editors/colormodule/CM_RadarHistogram.h"
#include "editors/colormodule/CM_PageControls.h"
#include "gui/base/IProject.h"
#include "gui/widgets/ShortcutHelper.h"
#include "gui/windows/GuiMessages.h"
#include "gui/windows/ScreenFit.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

const float CColorModule::fWINDOW_SCALE = 0.9f;

// The window's place in the project registry, taken only when asked for.
class CColorModule::CNestedProjectParticipant : public IProject
{
public:
    explicit CNestedProjectParticipant(CColorModule *module) : m_pModule(module) {}
    void SaveProject(QSettings &settings, const QString &dataFolder) const override
    {
        m_pModule->SaveProject(settings, dataFolder);
    }
    void LoadProject(QSettings &settings, const QString &dataFolder) override
    {
        m_pModule->LoadProject(settings, dataFolder);
    }

private:
    // Not owned. The module owns this object and drops it first in its destructor, so the pointer
    // stays valid for as long as the participant exists.
    CColorModule *m_pModule;
};

QSize CColorModule::WindowSizeFor(const QSize &screen)
{
    // Each side is scaled on its own: 1920 x 1080 gives 1728 x 972, and 1280 x 1024 gives 1152 x
    // 922, as 921.6 rounds up.
    auto side = [](int s) { return int(std::lround(float(s) * fWINDOW_SCALE)); };
    return QSize(side(screen.width()), side(screen.height()));
}

CColorModule::CColorModule(QWidget *parent, ColorModule::IColorModuleHost *host, bool projectParticipant)
    : GUI::CDialog(parent), m_pHost(host)
{
    // Without a participant the pointer stays null and IsProjectParticipant answers false, but
    // SaveProject and LoadProject can still be called directly.
    if (projectParticipant)
        m_pProjectParticipant = std::make_unique<CNestedProjectParticipant>(this);
    const QScreen *screen = QGuiApplication::primaryScreen();
    m_sizeWindow = WindowSizeFor(screen ? screen->geometry().size() : QSize(0, 0));

    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(m_sizeWindow);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(tr("Color Adjust Window"));
    setWindowOpacity(1.0);

    m_pAbortShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_pAbortShortcut->setContext(Qt::WindowShortcut);
    // Off until EnableAbort turns it on. While disabled it does not take the Escape key, which is
    // then left to the dialog's ordinary key handling.
    m_pAbortShortcut->setEnabled(false);
    connect(m_pAbortShortcut, &QShortcut::activated, this, &CColorModule::OnAbort);

    auto *layout = new QHBoxLayout;
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    setLayout(layout);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    layout->addLayout(left, 0);
    layout->addLayout(right, 0);
    m_pImageControls = new ColorModule::CImageControls(this);
    // A group's SigUpdate ends in Update, which calls all six groups, the sender included. A group
    // must therefore not emit the same flags unconditionally from its own Update, or the two would
    // call each other without end. Nothing may emit before the constructor has made the last group
    // either, since Update uses every pointer unchecked.
    connect(m_pImageControls, &ColorModule::CImageControls::SigUpdate, this, &CColorModule::OnUpdate);
    left->addWidget(m_pImageControls, 0);
    // The radar, histogram and display sections scroll together when, all
    // opened, they are taller than the window has room for; the window
    // keeps its size and the layer list and the close button their place.
    auto *sections = new GUI::CWholeContentsScrollArea(this);
    auto *sectionsPage = new QWidget(sections);
    auto *sectionsColumn = new QVBoxLayout(sectionsPage);
    sectionsColumn->setContentsMargins(0, 0, 0, 0);
    sections->setWidget(sectionsPage);
    right->addWidget(sections, 0);
    m_pRadarControls = new ColorModule::CRadarControls(this);
    connect(m_pRadarControls, &ColorModule::CRadarControls::SigUpdate, this, &CColorModule::OnUpdate);
    sectionsColumn->addWidget(m_pRadarControls, 0);
    // The connections below need the view, so the image controls have to be built before the radar
    // and histogram sections.
    ColorModule::CImage *view = m_pImageControls->View();
    connect(m_pRadarControls->Radar(), &ColorModule::CRadarImage::SigWheel, view, &ColorModule::CImage::OnWheel);
    connect(m_pRadarControls->Radar(), &ColorModule::CRadarImage::SigSetZoomCenter, view,
            &ColorModule::CImage::OnSetZoomCenter);
    connect(view, &ColorModule::CImage::SigSetZoomArea, m_pRadarControls->Radar(),
            &ColorModule::CRadarImage::OnSetZoomArea);
    connect(m_pRadarControls->OneToOneButton(), &QPushButton::pressed, view, &ColorModule::CImage::OnZoom1To1);
    m_pHistogrammControls = new ColorModule::CHistogrammControls(this);
    connect(m_pHistogrammControls, &ColorModule::CHistogrammControls::SigUpdate, this, &CColorModule::OnUpdate);
    sectionsColumn->addWidget(m_pHistogrammControls, 0);
    connect(view, &ColorModule::CImage::SigMouseColor, m_pHistogrammControls,
            &ColorModule::CHistogrammControls::OnSetMouseColor);
    m_pDisplayControls = new ColorModule::CDisplayControls(this);
    connect(m_pDisplayControls, &ColorModule::CDisplayControls::SigUpdate, this, &CColorModule::OnUpdate);
    sectionsColumn->addWidget(m_pDisplayControls, 0);
    m_pColorControls = new ColorModule::CColorControls(this);
    connect(m_pColorControls, &ColorModule::CColorControls::SigUpdate, this, &CColorModule::OnUpdate);
    // The only stretch factor above 0 in this column, so spare height goes to the layer list and
    // not to the sections or the page controls.
    right->addWidget(m_pColorControls, 1);
    connect(m_pImageControls->View(), &ColorModule::CImage::SigSetSrcColor, m_pColorControls,
            &ColorModule::CColorControls::OnSetSrcColor);
    connect(m_pImageControls->View(), &ColorModule::CImage::SigSetDstColor, m_pColorControls,
            &ColorModule::CColorControls::OnSetDstColor);
    m_pPageControls = new ColorModule::CPageControls(this);
    connect(m_pPageControls, &ColorModule::CPageControls::SigUpdate, this, &CColorModule::OnUpdate);
    connect(m_pPageControls->CloseButton(), &QPushButton::clicked, this, &CColorModule::OnClose);
    right->addWidget(m_pPageControls, 0);
    Reset();
}

CColorModule::~CColorModule()
{
    // The participant points back to this module, so it goes before anything that a project save
    // or load would use is torn down.
    m_pProjectParticipant.reset();
    CleanUp();
}

void CColorModule::CreateShortcuts(CShortcutHelper *shortcuts)
{
    if (!shortcuts)
        return;
    // Set before the two groups add their shortcuts, so that the category is in place when they
    // do.
    shortcuts->SetCategory(QStringLiteral("ColorModule"));
    m_pImageControls->View()->CreateShortcuts(shortcuts);
    m_pColorControls->CreateShortcuts(shortcuts);
}

bool CColorModule::Show()
{
    bool result = false;
    // Exit follows even when Init failed halfway, which releases targets already made. The Exit
    // methods of the groups must therefore cope with a group whose Init never ran.
    if (Init())
        result = GUI::CDialog::Show() != GUI::CDialog::eCONTROLLED_CLOSED;
    Exit();
    std::printf("CColorModule::Show() -> Return value: %d\n", result ? 1 : 0);
    std::fflush(stdout);
    return result;
}

bool CColorModule::Init()
{
    try {
        // The old calculation state goes first, then the targets are made, and only then do the
        // groups start, so they find buffers of the right size. An exception derived from
        // std::exception at any step is shown to the user and turns into false, which keeps Show
        // from opening the window.
        Reset();
        tCreateImages();
        m_pImageControls->Init();
        m_pRadarControls->Init();
        m_pColorControls->Init();
    } catch (const std::exception &e) {
        GUI::ExceptionError(e);
        return false;
    }
    return true;
}

void CColorModule::tCreateImages()
{
    std::printf("CColorModule::tCreateImages()\n");
    const Helper::SImageMetric src = GetSourceImage();
    // Tested before the first allocation, so a source without width or height leaves both targets
    // untouched.
    if (src.size.width() < 1 || src.size.height() < 1)
        throw Helper::CExceptionInvalidParameter();
    for (Helper::CRGB48Buffer *b : {&m_DestImage, &m_MaskImage}) {
        b->tCreate(src.size, Helper::eCP_ON_CREATE);
        // A pixel is three unsigned shorts, and the count is in values, not bytes: 1920 x 1080 is
        // 2073600 pixels and so 6220800 values. The zeros make both pictures start black instead
        // of with leftover memory.
        Helper::MemFill<unsigned short>(b->GetData(), unsigned(b->GetPixelCount() * 3), 0);
    }
}

void CColorModule::Exit()
{
    // Groups end in the reverse order of Init, with the histogram added. The targets go last
    // because GetDestImage and GetMaskImage hand out raw pointers into them, which a group could
    // still hold until its Exit.
    m_pColorControls->Exit();
    m_pHistogrammControls->Exit();
    m_pRadarControls->Exit();
    m_pImageControls->Exit();
    CleanUp();
}

// Runs at the end of each opening and again from the destructor, so Destroy has to accept a buffer
// that is already released.
void CColorModule::CleanUp()
{
    std::printf("CColorModule::CleanUp()\n");
    m_DestImage.Destroy();
    m_MaskImage.Destroy();
}

// Touches the calculation alone; the layers and display settings survive, which is what carries
// them from one opening to the next. Clear is the call that resets those as well.
void CColorModule::Reset() { m_Calculation.Reset(); }

void CColorModule::Clear()
{
    std::printf("CColorModule::Clear()\n");
    Reset();
    m_pRadarControls->Clear();
    m_pHistogrammControls->Clear();
    m_pDisplayControls->Clear();
    m_pColorControls->Clear();
}

// Layer indexes start at 0 and a negative value means that no layer is picking, hence the test for
// >= 0; testing for > 0 would miss the first layer.
bool CColorModule::IsLocked() const { return PickingSrcColorLayer() >= 0 || PickingDstColorLayer() >= 0; }

int CColorModule::PickingSrcColorLayer() const { return m_pColorControls->PickingSrcColorLayer(); }
int CColorModule::PickingDstColorLayer() const { return m_pColorControls->PickingDstColorLayer(); }

void CColorModule::StartPickingColor(int layer, bool source)
{
    // An index for which there is no layer yields null and the request is ignored.
    if (ColorModule::CColorLayer *l = m_pColorControls->Layer(layer)) {
        if (source)
            l->OnPickSrcColor(true);
        else
            l->OnPickDstColor(true);
    }
}

void CColorModule::StopPickingColor() { m_pColorControls->StopPickingColor(); }

// The groups in their fixed order: radar, display, layer list, image view,
// histogram, page controls.
void CColorModule::Update(unsigned int flags)
{
    m_pRadarControls->Update(flags);
    m_pDisplayControls->Update(flags);
    m_pColorControls->Update(flags);
    m_pImageControls->Update(flags);
    m_pHistogrammControls->Update(flags);
    m_pPageControls->Update(flags);
}

const ColorModule::SDisplaySettings &CColorModule::Display() const { return m_pDisplayControls->Settings(); }

void CColorModule::SetDisplay(const ColorModule::SDisplaySettings &display)
{
    m_pDisplayControls->SetSettings(display);
}

void CColorModule::OnUpdate(uint flags) { Update(flags); }

ColorModule::TLayerList CColorModule::Layers() const { return m_pColorControls->GetData(); }

bool CColorModule::SetLayers(const ColorModule::TLayerList &layers)
{
    // Tested before SetData so that a refused list changes nothing; a list of exactly eMAX_LAYERS
    // is still accepted.
    if (layers.size() > ColorModule::CProjectSection::eMAX_LAYERS)
        return false;
    m_pColorControls->SetData(layers);
    return true;
}

QString CColorModule::SettingsFilepath(const QString &folder) const
{
    return ColorModule::CProjectSection::SettingsFilepath(folder);
}

// The settings object is left unused: the section goes to its own file under dataFolder. A failure
// is reported with its reason and not thrown, so the caller carries on.
void CColorModule::SaveProject(QSettings &, const QString &dataFolder) const
{
    QString error;
    if (!ColorModule::CProjectSection::Save(dataFolder, Display(), Layers(), &error))
        IProject::ReportSaveFailure(tr("Der Abschnitt des Farbmoduls konnte nicht gespeichert werden") + ": " + error);
}

void CColorModule::LoadProject(QSettings &, const QString &dataFolder)
{
    // The groups are cleared first, and Load fills fresh records instead of the current ones, so
    // that no layer or setting of the previous project is carried over.
    Clear();
    ColorModule::SDisplaySettings display;
    ColorModule::TLayerList layers;
    ColorModule::CProjectSection::Load(dataFolder, display, layers);
    m_pDisplayControls->SetSettings(display);
    m_pColorControls->SetData(layers);
}

ColorModule::CImage *CColorModule::ImageView() const { return m_pImageControls->View(); }

bool CColorModule::SaveMask(int width, int height, const unsigned short *grey) const
{
    // Without a host the right side is not evaluated and the result is false.
    return m_pHost && m_pHost->SaveGrey16BufferToImage(width, height, grey);
}

bool CColorModule::IsProjectParticipant() const
{
    return m_pProjectParticipant && m_pProjectParticipant->IsRegistered();
}

ColorModule::SData &CColorModule::GetData()
{
    // Passes -1 for all layers and two empty pictures, since the consumer brings its own. The
    // result is a reference, not a copy, so changes a caller makes are made to the shared record.
    return m_Calculation.Prepare(ColorModule::SData::eEXTERNAL, Layers(), -1, {}, {});
}

ColorModule::SData &CColorModule::GetDataInternal(int count, bool mask)
{
    const ColorModule::TLayerList layers = Layers();
    // The flag selects both the kind of record and its target, so calculating a mask does not
    // overwrite the preview in m_DestImage.
    if (mask)
        return m_Calculation.Prepare(ColorModule::SData::eMASK, layers, count, GetSourceImage(), GetMaskImage());
    return m_Calculation.Prepare(ColorModule::SData::eRESULT, layers, count, GetSourceImage(), GetDestImage());
}

bool CColorModule::CalcImage(ColorModule::SData &data) { return m_Calculation.CalcImage(data); }

Helper::SImageMetric CColorModule::GetSourceImage() const
{
    return m_pHost ? m_pHost->GetSourceImage() : Helper::SImageMetric();
}

Helper::SImageMetric CColorModule::GetDestImage() const
{
    // Wraps the buffer without copying it. The pointer is good only until CleanUp or the next
    // tCreateImages, so fetch it anew for each opening.
    return Helper::SImageMetric(m_DestImage.GetData(), m_DestImage.GetSize());
}

Helper::SImageMetric CColorModule::GetMaskImage() const
{
    return Helper::SImageMetric(m_MaskImage.GetData(), m_MaskImage.GetSize());
}

void CColorModule::EnableAbort(bool enable)
{
    // Repeated calls with the same value change nothing, so callers need not track the present
    // state.
    if (m_pAbortShortcut->isEnabled() != enable)
        m_pAbortShortcut->setEnabled(enable);
}

bool CColorModule::IsAbortEnabled() const { return m_pAbortShortcut->isEnabled(); }

void CColorModule::OnAbort()
{
    std::printf("CColorModule;:OnAbort()\n");
    if (PickingSrcColorLayer() >= 0 || PickingDstColorLayer() >= 0)
        StopPickingColor();
}

void CColorModule::ProcessException(const std::exception &e, bool clear)
{
    // Clearing comes before the message, so the layers and settings that led to the error are
    // already gone when the user sees it.
    if (clear)
        Clear();
    GUI::ExceptionError(e);
}

void CColorModule::reject()
{
    // A colour being picked keeps the window open; a close from code does not
    // wait for it.
    if (IsLocked() && !m_bClosedControlled)
        return;
    // Reached when no colour is being picked, or when m_bClosedControlled marks a close from code.
    GUI::CDialog::reject();
}

void CColorModule::OnClose() { accept(); }

void CColorModule::showEvent(QShowEvent *event)
{
    // Gives the focus to the window itself, not to one of its controls.
    setFocus(Qt::OtherFocusReason);
    // 0xFB is 1111 1011 in binary: every EUpdate flag except eUPDATE_CURSOR (0x04). It runs before
    // the base class handles the event, so all groups are brought up to date first. A flag added
    // to EUpdate above 0x80 would not be covered by this value.
    Update(0xFB);
    GUI::CDialog::showEvent(event);
}
