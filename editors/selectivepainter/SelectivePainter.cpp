/*
 * Runs the selective painter's window and owns what it works on: the mask container, the composite
 * image container and the painter, with the panels built around them. Show checks the pictures,
 * sets up model and panels, runs the dialog and shuts the parts down again. While the window is
 * open, the panels, the image view and the painter report changes as update flags to OnUpdate,
 * which hands them to all panels through Update. Transforms, cropping and the project functions
 * act on the containers without opening the window and have the painter prepare its data again
 * afterwards. Failures end here as a message, a log line or the text in m_sLastError and do not
 * leave as exceptions.
 */
#include "editors/selectivepainter/SelectivePainter.h"

#include "core/runtime/MP_scratch.h"
#include "editors/selectivepainter/SePa_CentralControls.h"
#include "editors/selectivepainter/SePa_ImageContainer.h"
#include "editors/selectivepainter/SePa_Image.h"
#include "editors/selectivepainter/SePa_MainControls.h"
#include "editors/selectivepainter/SePa_MaskControls.h"
#include "editors/selectivepainter/SePa_MaskDisplayControls.h"
#include "editors/selectivepainter/SePa_PageControls.h"
#include "editors/selectivepainter/SePa_PaintControls.h"
#include "editors/selectivepainter/SePa_Painter.h"
#include "editors/selectivepainter/SePa_Params.h"
#include "editors/selectivepainter/SePa_Project.h"
#include "editors/selectivepainter/SePa_Radar.h"
#include "editors/selectivepainter/SePa_Record.h"
#include "editors/selectivepainter/SePa_Selector.h"
#include "gui/base/IProject.h"
#include "gui/widgets/ShortcutHelper.h"
#include "gui/windows/GuiMessages.h"
#include "gui/windows/ScreenFit.h"
#include "platform/Machine.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

using MD = CSePa_MaskDescription;

// What a turn, flip or mirror needs beyond the buffers it has: one work
// buffer of a container's size, one container at a time.
std::uint64_t transformWorkBytes(const Helper::CSize &size, std::uint64_t bytesPerPixel)
{
    if (size.width() < 1 || size.height() < 1) return 0;
    // Widened before multiplying: 40000 x 20000 pixels of 6 bytes are 4.8 billion bytes, more than
    // 32 bits hold.
    return std::uint64_t(size.width()) * std::uint64_t(size.height()) * bytesPerPixel;
}

// A buffer whose size is not its container's after a transform failed part
// way is emptied at the container's size (or freed when even that cannot
// be had), so that no record ever reads past a buffer's end.
template <typename T_BUFFER> void settleBuffer(T_BUFFER &buffer, const Helper::CSize &size, const char *what)
{
    // A buffer that was never allocated stays so; one that already has the container's size keeps
    // its contents.
    if (!buffer.GetRawData() || buffer.GetCapacity() == 0) return;
    if (buffer.GetWidth() == size.width() && buffer.GetHeight() == size.height()) return;
    std::printf("CSelectivePainter::Settle() -> %s of %d x %d emptied at %d x %d.\n", what, buffer.GetWidth(),
                buffer.GetHeight(), size.width(), size.height());
    // Read before the release, because the new buffer is to get the same policy.
    const Helper::EClearPolicy policy = buffer.GetClearPolicy();
    buffer.Release();
    try {
        buffer.tCreateReset(size, policy);
    } catch (const std::exception &) {
        // Released again after a failed creation, so that the buffer ends up either at the
        // container's size or empty.
        buffer.Release();
    }
}

} // namespace

// One set of hooks shared by all painter windows and created at first use. The constructor already
// asks for the screen size, so a hook for that must be set before a window is made; a hook that is
// not set falls back to the real screen or message box.
SSePa_DialogServices &CSelectivePainter::Services()
{
    static SSePa_DialogServices services;
    return services;
}

QSize CSelectivePainter::sFixedSize(const QSize &screen)
{
    // Fractions are cut off: a screen of 1366 x 768 gives 1229 x 691.
    return QSize(int(0.9 * screen.width()), int(0.9 * screen.height()));
}

CSelectivePainter::CSelectivePainter(QWidget *parent) : GUI::CDialog(parent)
{
    QSize screen;
    if (Services().screenSize)
        screen = Services().screenSize();
    else if (QScreen *primary = QGuiApplication::primaryScreen())
        screen = primary->geometry().size();
    const QSize fixed = sFixedSize(screen);
    m_iFixedWidth = fixed.width();
    m_iFixedHeight = fixed.height();
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(m_iFixedWidth, m_iFixedHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(tr("Selective Painter Window"));
    setWindowOpacity(1.0);

    // Registered by name so that Qt can carry these types as arguments of queued signals.
    qRegisterMetaType<Helper::CRectF>("CRectF");
    qRegisterMetaType<CSePa_MaskDescription>("CSePa_MaskDescription");
    qRegisterMetaType<unsigned short>("TSePa_MaskBuffer_Pixel");

    // Handed out by GetPaintParam when the paint controls have no parameters for a mask, so that
    // it can return a reference in any case.
    m_pFallbackPaintParam = std::make_unique<CSePa_PaintParam>(SSePa_ParamBase::ePT_PAINT_STANDARD, 0u,
                                                               SSePa_PaintParamDefaults());
    // The model is made before the panels, which receive this window and look at the model through
    // it. The connections need the finished panels, and Clear needs both panels and model, so it
    // comes last.
    m_pMaskContainer = new CSePa_MaskContainer(this);
    m_pImageContainer = new CSePa_ImageContainer(this);
    m_pPainter = new CSePa_Painter(this);
    // Empty services at first; the call still installs the two callbacks that the window supplies
    // itself.
    SetMaskFileServices(SSePa_MaskServices());

    CreateLayout();
    CreateConnections();
    Clear();
}

CSelectivePainter::~CSelectivePainter()
{
    // Runs first, while the panels, the painter and the containers it calls all exist.
    Clear();
    // The panels go before the model they look at; the painter before the
    // containers it is hooked to.
    delete m_pPageControls;
    // Set to null at once because the getters test these pointers: a call that arrives during the
    // teardown gets a default instead of a deleted panel.
    m_pPageControls = nullptr;
    delete m_pMaskControls;
    m_pMaskControls = nullptr;
    delete m_pMaskDisplayControls;
    m_pMaskDisplayControls = nullptr;
    delete m_pMainControls;
    m_pMainControls = nullptr;
    delete m_pCentralControls;
    m_pCentralControls = nullptr;
    delete m_pPaintControls;
    m_pPaintControls = nullptr;
    delete m_pPainter;
    m_pPainter = nullptr;
    delete m_pImageContainer;
    m_pImageContainer = nullptr;
    delete m_pMaskContainer;
    m_pMaskContainer = nullptr;
}

void CSelectivePainter::CreateLayout()
{
    auto *columns = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    m_pPaintControls = new CSePa_PaintControls(this, this);
    m_pCentralControls = new CSePa_CentralControls(this, this);
    left->addWidget(m_pPaintControls, 0);
    left->addWidget(m_pCentralControls, 0);

    // The radar and mask display sections scroll together when they are
    // taller than the window (90 % of a laptop's screen) leaves them beside
    // the mask panel, which scrolls on its own; the window keeps its size
    // and the close button its place.
    auto *sections = new GUI::CWholeContentsScrollArea(this);
    auto *sectionsPage = new QWidget(sections);
    auto *sectionsColumn = new QVBoxLayout(sectionsPage);
    sectionsColumn->setContentsMargins(0, 0, 0, 0);
    sections->setWidget(sectionsPage);
    sections->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    right->addWidget(sections, 0);
    // The radar and mask display panels are children of the scrolled page, whereas the mask and
    // page controls belong to the window itself and so stay out of the scrolling.
    m_pMainControls = new CSePa_MainControls(this, sectionsPage);
    m_pMaskDisplayControls = new CSePa_MaskDisplayControls(this, sectionsPage);
    m_pMaskControls = new CSePa_MaskControls(this, this);
    m_pPageControls = new CSePa_PageControls(this, this);
    sectionsColumn->addWidget(m_pMainControls, 0);
    sectionsColumn->addWidget(m_pMaskDisplayControls, 0);
    // The stretch of 1 gives the mask panel the height that the sections above and the close
    // button below leave over.
    right->addWidget(m_pMaskControls, 1);
    right->addWidget(m_pPageControls, 0);
}

void CSelectivePainter::CreateConnections()
{
    CSePa_Image *view = m_pCentralControls->ImageView();
    CSePa_Radar *radar = m_pMainControls->Radar();
    connect(m_pMaskContainer, &CSePa_MaskContainer::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(m_pPainter, &CSePa_Painter::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(m_pPaintControls, &CSePa_PaintControls::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(m_pPainter, &CSePa_Painter::SigRestoreEditFocus, m_pPaintControls,
            &CSePa_PaintControls::OnRestoreEditFocus);
    connect(m_pCentralControls, &CSePa_CentralControls::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(view, &CSePa_Image::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(m_pCentralControls, &CSePa_CentralControls::SigStopPainting, m_pPaintControls,
            &CSePa_PaintControls::OnStopPainting);
    // View and radar are linked both ways: the view reports the zoomed area to the radar, and the
    // radar sends a new centre or a wheel turn back to the view.
    connect(view, &CSePa_Image::SigSetZoomAera, radar, &CSePa_Radar::OnSetZoomAera);
    // Choosing a texture is a round trip: the mask controls' SigSelectTexture, connected below,
    // opens the selector, and the selected slot comes back to them here.
    connect(m_pCentralControls->Selector(), &CSePa_Selector::SigTextureSelect, m_pMaskControls,
            &CSePa_MaskControls::TXT_OnSelect);
    connect(m_pCentralControls, &CSePa_CentralControls::SigZoomMin, view, &CSePa_Image::OnZoomMin);
    connect(this, &CSelectivePainter::SigResetSelector, m_pCentralControls, &CSePa_CentralControls::OnResetSelector);
    connect(m_pMainControls, &CSePa_MainControls::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(radar, &CSePa_Radar::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(radar, &CSePa_Radar::SigSetZoomCenter, view, &CSePa_Image::OnSetZoomCenter);
    connect(radar, &CSePa_Radar::SigWheel, view, &CSePa_Image::OnWheel);
    connect(m_pMaskDisplayControls, &CSePa_MaskDisplayControls::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(m_pMaskControls, &CSePa_MaskControls::SigStopPainting, m_pPaintControls,
            &CSePa_PaintControls::OnStopPainting);
    connect(m_pMaskControls, &CSePa_MaskControls::SigSelected, m_pMaskContainer, &CSePa_MaskContainer::OnSelectMask);
    connect(m_pMaskControls, &CSePa_MaskControls::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(m_pMaskControls, &CSePa_MaskControls::SigSelectTexture, m_pCentralControls,
            &CSePa_CentralControls::OnOpenSelector);
    connect(m_pMaskControls, &CSePa_MaskControls::SigOpenColorWheel, m_pCentralControls,
            &CSePa_CentralControls::OnOpenColorWheel);
    connect(view, &CSePa_Image::SigImageEntered, m_pMaskControls, &CSePa_MaskControls::OnImageEntered);

    // The mask panel's type pages show and hide the controls drawn on the
    // image while the pointer is over them.
    connect(m_pMaskControls->TypeStack(), &CSePa_TypeControlStack::SigEnter, view, &CSePa_Image::OnShowOnMaskControls);
    connect(m_pMaskControls->TypeStack(), &CSePa_TypeControlStack::SigLeave, view, &CSePa_Image::OnHideOnMaskControls);
    connect(m_pPageControls->CloseButton(), &QPushButton::clicked, this, &CSelectivePainter::OnClose);
}

// ---- Opening and closing ----------------------------------------------------------

bool CSelectivePainter::Show(unsigned int typeMask)
{
    bool result = false;
    // True for any way of closing other than by the program; a refused or failed Init gives false
    // without showing the window.
    if (Init(typeMask)) result = GUI::CDialog::Show() != GUI::CDialog::eCONTROLLED_CLOSED;
    // Also runs when Init refused or stopped part way, so the Exit of each part must cope with
    // never having been set up.
    Exit();
    std::printf("CSelectivePainter::Show() -> Return value: %s\n", result ? "true" : "false");
    std::fflush(stdout);
    return result;
}

bool CSelectivePainter::Init(unsigned int typeMask)
{
    const double start = MP_UI_GetActualTime();
    m_sLastError.clear();
    // Everything that can be checked beforehand is, so that a refusal
    // leaves the masks as they are.
    const Helper::SImageMetric source = GetSourceImage();
    // The unprocessed picture has to match the result picture in size, since masks and composite
    // images are both created at the size of the result alone.
    const Helper::SImageMetric hdr = GetHDRImage();
    QString refusal;
    if (!source.buffer || source.size.width() < 1 || source.size.height() < 1)
        refusal = tr("Es gibt kein aktuelles Ergebnisbild, auf dem gemalt werden könnte.");
    else if (!hdr.buffer || hdr.size != source.size)
        refusal = tr("Das unbearbeitete Bild fehlt oder hat nicht die Größe des Ergebnisbildes.");
    else if ((typeMask & kAllTypes) == 0)
        refusal = tr("Es ist keine Maskenart ausgewählt.");
    bool done = refusal.isEmpty();
    if (!done) {
        m_sLastError = refusal;
        std::printf("CSelectivePainter::Init() -> Refused: %s\n", qPrintable(refusal));
        ShowError(refusal);
    } else {
        try {
            // The containers come first because the painter works on them, and the panels last
            // because they show the state of both. An exception skips the remaining steps.
            m_pMaskContainer->tCreateMasks(source.size);
            m_pMaskContainer->tInit();
            m_pImageContainer->tCreateImages(source.size);
            m_pImageContainer->tInit();
            m_pPainter->tInit(typeMask);
            m_pCentralControls->Init();
            m_pMainControls->Init();
            m_pMaskControls->Init(typeMask);
            m_pPaintControls->Init();
        } catch (const std::exception &e) {
            // The masks stay: a later opening or the post-processing can
            // still use them.
            m_sLastError = QString::fromLocal8Bit(e.what());
            // False keeps the masks; Show still calls Exit afterwards.
            ProcessException(e, false);
            done = false;
        }
    }
    std::printf("CSelectivePainter::Init() -> Time: %.0f ms\n", MP_UI_CalcTimeDifference(start));
    std::fflush(stdout);
    return done;
}

void CSelectivePainter::Exit()
{
    // Panels first, then the painter, then the containers: each part stops before the one it
    // depends on.
    m_pMainControls->Exit(true);
    m_pCentralControls->Exit();
    m_pPainter->Exit();
    m_pImageContainer->Exit();
    m_pMaskContainer->Exit();
}

void CSelectivePainter::showEvent(QShowEvent *event)
{
    // The window is laid out in its fonts by now: the tool row takes the
    // width the left column has.
    m_pPaintControls->FitToWidth(m_pPaintControls->width());
    // Init sends no update of its own, so this is where the window asks all panels to take up the
    // result and the source picture before it appears.
    Update(eUPDATE_RESULT | eUPDATE_SOURCE);
    emit SigResetSelector();
    GUI::CDialog::showEvent(event);
}

void CSelectivePainter::reject()
{
    // While the texture selector or the colour wheel is shown, Escape and
    // the close request belong to them; a close by the program always goes.
    if (m_bClosedControlled || m_pCentralControls->IsImageActive()) GUI::CDialog::reject();
}

void CSelectivePainter::OnClose()
{
    // Accepting does not pass through the test in reject, so the close button also works while the
    // texture selector or the colour wheel is shown.
    accept();
}

// ---- The images and the model -----------------------------------------------------

void CSelectivePainter::SetImageProviders(std::function<Helper::SImageMetric()> source,
                                          std::function<Helper::SImageMetric()> hdr)
{
    // The providers are asked anew at each request and nothing is cached here. Without a provider
    // the getters return an empty metric, which Init refuses.
    m_SourceImage = std::move(source);
    m_HDRImage = std::move(hdr);
}

void CSelectivePainter::SetMaskFileServices(const SSePa_MaskServices &services)
{
    m_FileServices = services;
    SSePa_MaskServices all = services;
    // These two replace whatever the caller put there: colour and recalculation come from this
    // window. The lambdas hold a plain this pointer, which is sound because the window deletes the
    // mask container itself.
    all.maskColor = [this] { return GetMaskColor(); };
    all.calcResult = [this] { m_pPainter->CalcResult(SSePa_Brush()); };
    m_pMaskContainer->SetServices(std::move(all));
}

Helper::SImageMetric CSelectivePainter::GetSourceImage() const
{
    return m_SourceImage ? m_SourceImage() : Helper::SImageMetric();
}

Helper::SImageMetric CSelectivePainter::GetHDRImage() const
{
    return m_HDRImage ? m_HDRImage() : Helper::SImageMetric();
}

const SSePa_Data *CSelectivePainter::GetData() const
{
    return &m_pPainter->Data();
}

// The result is always usable, but the fallback is one object shared by all masks without
// parameters of their own, so a change written to it belongs to no particular mask.
CSePa_PaintParam &CSelectivePainter::GetPaintParam(const CSePa_MaskDescription &desc)
{
    if (m_pPaintControls)
        if (CSePa_PaintParam *param = m_pPaintControls->GetPaintParam(desc)) return *param;
    return *m_pFallbackPaintParam;
}

QColor CSelectivePainter::GetMaskColor() const
{
    // Yellow, like the opacity of 0.5 below, stands in while there is no display panel, as in the
    // destructor once that panel is deleted.
    return m_pMaskDisplayControls ? m_pMaskDisplayControls->GetMaskColor() : QColor(Qt::yellow);
}

float CSelectivePainter::GetMaskOpacity() const
{
    return m_pMaskDisplayControls ? m_pMaskDisplayControls->GetMaskOpacity() : 0.5f;
}

bool CSelectivePainter::IsImageActive() const
{
    // Without central controls no selector or colour wheel can cover the image, so it counts as
    // active.
    return !m_pCentralControls || m_pCentralControls->IsImageActive();
}

CSePa_Image *CSelectivePainter::ImageView()
{
    return m_pCentralControls ? m_pCentralControls->ImageView() : nullptr;
}

CSePa_Radar *CSelectivePainter::Radar()
{
    return m_pMainControls ? m_pMainControls->Radar() : nullptr;
}

void CSelectivePainter::FillLayerEffectComboBox(GUI::CComboBox *box)
{
    if (box && Services().fillLayerEffects) Services().fillLayerEffects(box);
}

SSePa_Data CSelectivePainter::ExternalData() const
{
    // A fresh record filled from the containers at each call, whereas GetData points to the record
    // the painter keeps. It needs no open window.
    SSePa_Data data;
    SePa_FillRecord(data, *m_pMaskContainer, *m_pImageContainer);
    return data;
}

void CSelectivePainter::Clear()
{
    std::printf("CSelectivePainter::Clear()\n");
    // The panels and the painter's record let go first; the masks and images they refer to are
    // destroyed after that.
    m_pMaskDisplayControls->Clear();
    m_pPaintControls->Clear();
    m_pPainter->ResetData();
    m_pMaskContainer->DestroyMasks();
    m_pImageContainer->DestroyImages();
}

// ---- Updates and shortcuts --------------------------------------------------------

void CSelectivePainter::Update(quint32 flags)
{
    // Runs inside the sender's signal. A panel that sent SigUpdate from its own Update would come
    // straight back here, so updating must not report a change.
    m_pCentralControls->Update(flags);
    m_pMainControls->Update(flags);
    m_pMaskDisplayControls->Update(flags);
    m_pPaintControls->Update();
    m_pMaskControls->Update(flags);
    m_pPageControls->Update();
}

void CSelectivePainter::OnUpdate(quint32 flags)
{
    Update(flags);
}

void CSelectivePainter::CreateShortcuts(CShortcutHelper *helper)
{
    if (!helper) return;
    // Set before the panels register, so that their shortcuts are filed under this category.
    helper->SetCategory(QStringLiteral("SelectivePainter"));
    m_pMaskDisplayControls->CreateShortcuts(helper);
    m_pCentralControls->CreateShortcuts(helper);
    m_pPaintControls->CreateShortcuts(helper);
    m_pMaskControls->CreateShortcuts(helper);
}

// ---- Errors -----------------------------------------------------------------------

void CSelectivePainter::ShowError(const QString &text) const
{
    // A hook replaces the message box completely; nothing is shown besides it.
    if (Services().showError) {
        Services().showError(text);
        return;
    }
    GUI::Error(const_cast<CSelectivePainter *>(this), tr("Selective Painter Window"), text, tr("Ok"), true);
}

void CSelectivePainter::ProcessException(const std::exception &e, bool clear)
{
    // The model is emptied before the message appears. Init passes false to keep the masks,
    // LoadProject passes true so that no half-loaded project remains.
    if (clear) Clear();
    std::printf("CSelectivePainter::ProcessException() -> %s\n", e.what());
    if (Services().showError)
        Services().showError(QStringLiteral("A system error has occurred: %1.").arg(QString::fromLocal8Bit(e.what())));
    else
        GUI::ExceptionError(e);
}

// ---- Transforms -------------------------------------------------------------------

bool CSelectivePainter::Transform(int task)
{
    m_sLastError.clear();
    const auto eTask = SSePa_BufferContainerTypes::ETask(task);
    // Checked before anything changes: both containers' sizes and the
    // memory of the larger work buffer.
    const bool masks = m_pMaskContainer->IsCreated(), images = m_pImageContainer->IsCreated();
    const Helper::CSize maskSize = m_pMaskContainer->GetCreatedSize();
    const Helper::CSize imageSize = m_pImageContainer->GetCreatedSize();
    if ((masks && (maskSize.width() < 1 || maskSize.height() < 1)) ||
        (images && (imageSize.width() < 1 || imageSize.height() < 1)))
        m_sLastError = tr("Die Masken haben keine gültige Größe.");
    // The larger of the two and not their sum, as one container is transformed at a time. At 6000
    // x 4000 pixels the masks need 48 million bytes and the images 144 million, so 144 million
    // must be free. A container that was not created counts as 0.
    const std::uint64_t need = std::max(masks ? transformWorkBytes(maskSize, 2) : 0,
                                        images ? transformWorkBytes(imageSize, 6) : 0);
    const platform::MemoryFigures memory = platform::memoryFigures();
    // If the system gives no memory figures the test is skipped, and a shortage then shows up as
    // an exception below.
    if (m_sLastError.isEmpty() && memory.ok && need > memory.availableBytes)
        m_sLastError = tr("Für das Drehen oder Spiegeln der Masken ist nicht genug Arbeitsspeicher frei.");
    if (!m_sLastError.isEmpty()) {
        // Logged but not shown: the caller gets false and finds the reason in m_sLastError.
        std::printf("CSelectivePainter::Transform() -> Refused: %s\n", qPrintable(m_sLastError));
        return false;
    }

    bool done = true;
    const SSePa_BufferContainerTypes::SSePa_BufferDesc all;
    try {
        // Masks before images: if the masks fail, the images have not been touched. The recovery
        // below relies on this order when it takes the mask container's size as the one that
        // counts.
        m_pMaskContainer->tTransform(eTask, all);
        m_pImageContainer->tTransform(eTask, all);
    } catch (const std::exception &e) {
        m_sLastError = QString::fromLocal8Bit(e.what());
        std::printf("CSelectivePainter::Transform() -> %s\n", e.what());
        done = false;
    }
    if (!done) {
        // Part way: every mask that was transformed or not touched stays;
        // a buffer left at another size is emptied, and composite pictures
        // that no longer fit the masks go.
        const Helper::CSize size = m_pMaskContainer->GetCreatedSize();
        for (int t = 0; t < MD::kNumTypes; ++t)
            for (unsigned int i = 0; i < MD::sMaxSubTypes(MD::EType(t)); ++i) {
                // Not each pair of type and number names a mask, so the container is asked before
                // the buffer is fetched.
                const MD desc(MD::EType(t), i);
                if (m_pMaskContainer->NamesMask(desc))
                    settleBuffer(m_pMaskContainer->AccessMaskBuffer(desc), size, "Mask");
            }
        // Happens when the masks were turned and the images failed: masks of 4000 x 6000 beside
        // images still at 6000 x 4000. The images are dropped as a whole; with equal sizes the
        // slots are settled one by one.
        if (m_pImageContainer->IsCreated() && m_pImageContainer->GetCreatedSize() != size)
            m_pImageContainer->DestroyImages();
        else
            for (unsigned int i = 0; i < CSePa_ImageContainer::kSlots; ++i)
                settleBuffer(m_pImageContainer->AccessCompositeImageBuffer(i), size, "Composite image");
    }
    // Needed after a failure too, since buffers may have been turned, emptied or freed and the
    // painter's data must follow them.
    m_pPainter->PrepareData(false);
    return done;
}

bool CSelectivePainter::RotateRight() { return Transform(SSePa_BufferContainerTypes::eT_ROTATE_RIGHT); }
bool CSelectivePainter::RotateLeft() { return Transform(SSePa_BufferContainerTypes::eT_ROTATE_LEFT); }
bool CSelectivePainter::Flip() { return Transform(SSePa_BufferContainerTypes::eT_FLIP); }
bool CSelectivePainter::Mirror() { return Transform(SSePa_BufferContainerTypes::eT_MIRROR); }

bool CSelectivePainter::Crop(const Helper::CRect &rect)
{
    m_sLastError.clear();
    // A rectangle without width or height, or with its sides swapped, is refused before the
    // containers are asked: left 100 and right 100 counts as empty.
    if (rect.right() <= rect.left() || rect.bottom() <= rect.top()) {
        m_sLastError = tr("Der Zuschnitt-Bereich ist leer.");
        std::printf("CSelectivePainter::Crop() -> Refused: %s\n", qPrintable(m_sLastError));
        return false;
    }
    bool done = true;
    try {
        // Both containers check the rectangle before either changes.
        SePa_tCropContainers(*m_pMaskContainer, *m_pImageContainer, rect);
    } catch (const std::exception &e) {
        // The reason is kept for the caller and not shown here, as in Transform.
        m_sLastError = QString::fromLocal8Bit(e.what());
        std::printf("CSelectivePainter::Crop() -> %s\n", e.what());
        done = false;
    }
    // Runs whether or not the crop succeeded, so that the painter's data match the containers as
    // they are now.
    m_pPainter->PrepareData(false);
    return done;
}

// ---- Project ----------------------------------------------------------------------

void CSelectivePainter::SaveProject(QSettings &, const QString &dataFolder) const
{
    std::printf("CSelectivePainter::SaveProject() -> %s\n", qPrintable(dataFolder));
    try {
        // The section's Save takes a painter that is not const, hence the cast. An exception is
        // reported and goes no further, so the caller does not learn of it from this call.
        CSePa_ProjectSection().Save(const_cast<CSelectivePainter &>(*this), dataFolder);
    } catch (const std::exception &e) {
        // The project writer keeps the previous project and says so.
        IProject::ReportSaveFailure(tr("Die Masken des selektiven Pinsels konnten nicht gespeichert werden") + ": " +
                                    QString::fromLocal8Bit(e.what()));
    }
}

void CSelectivePainter::LoadProject(QSettings &, const QString &dataFolder)
{
    std::printf("CSelectivePainter::tLoadProject() -> %s\n", qPrintable(dataFolder));
    // Empties the model before reading, so that masks of the former project cannot mix with the
    // loaded ones.
    Clear();
    try {
        CSePa_ProjectSection().Load(*this, dataFolder);
        // Inside the try on purpose: if preparing the data fails, the loaded masks are cleared as
        // well.
        m_pPainter->PrepareData(false);
    } catch (const std::exception &e) {
        ProcessException(e, true);
    }
}
