// The stencil painter dialog: construction, opening, the preview pixmaps,
// the enabling rules of the controls, the slots and the shortcuts.
#include "editors/stencil/StencilPainter.h"

#include "core/paint/MP_stencil.h"
#include "core/pixels/MP_display.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_scratch.h"
#include "editors/stencil/StencilLabel.h"
#include "editors/stencil/StencilRadar.h"
#include "gui/base/HDRProgressThread.h"
#include "gui/base/Helper.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_Opacity.h"
#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GUI_SectionFrame.h"
#include "gui/widgets/GUI_Slider.h"
#include "gui/widgets/GuiHelpers.h"
#include "gui/widgets/HDRSlider.h"
#include "gui/widgets/ShortcutHelper.h"
#include "gui/windows/GuiMessages.h"
#include "images/HDRPixmapCreator.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>

namespace {

// Gradient stops from dark to light, passed as a fragment to the variation slider's constructor
// and to SetStyleSheet of both size sliders, so the three grooves match.
const char *const kGroove = "stop:0 #3f3f3f, stop:1 #dfdfdf";
// Shared by the four group boxes and the frame of the finish button. Their contents are sized to
// fit inside it, for example the 332 wide radar and finish button.
constexpr int kPanelWidth = 358;
// OpenCategory and AddMessage in OnRecalcAll must name the same category, or the progress would go
// to one that was never opened.
constexpr unsigned kRecalcCategory = 19;

// The shortcut names in the order of the painter's shortcut table.
const char *const kShortcutNames[9] = {"zoomIn",   "zoomOut",   "enableStencils", "newStencil",   "deleteSelected",
                                       "sizePlus", "sizeMinus", "selectPrevious", "selectNext"};
// The order must match the cases of k % 4 in MoveStep: left, right, up, down. CreateShortcuts
// pairs the two by index alone.
const char *const kMoveNames[4] = {"moveLeft", "moveRight", "moveUp", "moveDown"};

// The text goes in unescaped between the tags, so markup inside a translation takes effect.
QString tooltip(const QString &text) { return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>"); }

// The empty fallback icon means that a name unknown to the theme yields a button without a
// picture, not an error.
QIcon themeIcon(const char *name) { return QIcon::fromTheme(QString::fromLatin1(name), QIcon()); }

// The button class is a template argument so that callers get back the exact type they store, with
// or without opacity support. The parent owns the button.
template <class TButton> TButton *iconButton(QWidget *parent, const QIcon &icon, const QString &tip, int w, bool checkable)
{
    auto *b = new TButton(parent);
    b->setIcon(icon);
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(w, 34);
    b->setCheckable(checkable);
    b->setToolTip(tooltip(tip));
    return b;
}

// Accepts mixed widgets from UpdateControls and finds the opacity interface by cast; a widget of
// neither class is left as it is. The comparison avoids a repaint on each refresh, as
// UpdateControls runs after nearly every slot.
void setOpacity(QWidget *w, float opacity)
{
    if (auto *b = dynamic_cast<GUI::COpacityPushButton *>(w)) {
        if (b->GetOpacity() != opacity) {
            b->SetOpacityValue(opacity);
            b->update();
        }
    } else if (auto *g = dynamic_cast<GUI::COpacityGroupBox *>(w)) {
        if (g->GetOpacity() != opacity) {
            g->SetOpacityValue(opacity);
            g->update();
        }
    }
}

// A null button or an unchanged state does nothing. The second case ends the chain between
// OnSetNewStencil and OnNewStencil, since a button already in the wanted state sends no signal.
void setChecked(QPushButton *b, bool on)
{
    // A change of the check state runs the button's slot, as a click would.
    if (b && b->isChecked() != on)
        b->setChecked(on);
}

} // namespace

// Texts looked up by key: the translator gives them their wording.
[[maybe_unused]] static const char *const kKeys[] = {
    QT_TRANSLATE_NOOP("CStencilPainter", "StencilQualityFast"),
    QT_TRANSLATE_NOOP("CStencilPainter", "StencilQualityGood"),
    QT_TRANSLATE_NOOP("CStencilPainter", "StencilQualityExcellent"),
    QT_TRANSLATE_NOOP("CStencilPainter", "StencilQualityWiderange"),
    QT_TRANSLATE_NOOP("CStencilPainter", "StencilQualityUltrawiderange"),
};

// Builds the whole dialog once, for reuse over many calls of Show. The image and its buffers are
// not needed here; they come and go with each Show.
CStencilPainter::CStencilPainter(QWidget *parent, FScreenSize screen) : GUI::CDialog(parent)
{
    // The size comes from the passed function if there is one, else from the primary screen; 1440
    // by 900 remains when there is no screen either.
    QSize screenSize(1440, 900);
    if (screen)
        screenSize = screen();
    else if (QScreen *s = QGuiApplication::primaryScreen())
        screenSize = s->geometry().size();
    // Both sides must be known before the controls are built, because CreateRadarControl derives
    // the height of the radar from them. The cast drops the fraction.
    m_iWidth = int(float(screenSize.width()) * fWINDOW_SCALE);
    m_iHeight = int(float(screenSize.height()) * fWINDOW_SCALE);

    setFixedSize(m_iWidth, m_iHeight);
    setWindowModality(Qt::WindowModal);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(tr("Stencil Painter"));
    setWindowOpacity(1.0);
    m_iQuality = eQUALITY_GOOD;
    qRegisterMetaType<EQualities>("CStencilPainter::EQualities");

    auto *row = new QHBoxLayout(this);
    GUI::AdjustLayout(row);
    row->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label has to exist before CreateRadarControl, which connects the radar's signals to it.
    m_pStencilLabel = new CStencilLabel(this);
    m_pStencilLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *canvasColumn = new QVBoxLayout();
    canvasColumn->addWidget(m_pStencilLabel);
    row->addLayout(canvasColumn, 1);
    row->addSpacing(GUI::AdjustWidth(3));
    auto *column = new QVBoxLayout();
    column->setSpacing(6);
    CreateRadarControl(column);
    CreateStencilParameterControl(column);
    CreateStencilControl(column);
    CreateSelectedStencilControl(column);
    column->addStretch(1);
    CreatePageControls(column);
    row->addLayout(column, 0);

    connect(m_pStencilLabel, &CStencilLabel::SigUpdate, this, &CStencilPainter::OnUpdate);
    // The direct connection runs the slot inside the emit, so m_bNewStencil already has its new
    // value when the label carries on.
    connect(m_pStencilLabel, &CStencilLabel::SigSetNewStencil, this, &CStencilPainter::OnSetNewStencil,
            Qt::DirectConnection);
    connect(m_pStencilLabel, &CStencilLabel::SigToggleBestMatch, this, &CStencilPainter::OnToggleBestMatch);
    connect(m_pStencilLabel, &CStencilLabel::SigCreatePixmap, this, &CStencilPainter::OnCreatePixmap,
            Qt::DirectConnection);
    // Must come last. Checking the stencil button in Clear sends toggled, which leads through
    // OnEnableStencils and Update to UpdateControls, and that dereferences controls from every one
    // of the create methods.
    Clear();
}

// The pixmap creators are plain objects without a Qt parent, so they have to be deleted here; the
// widgets go with their parents.
CStencilPainter::~CStencilPainter() { FreeResources(); }

// ---- Construction of the controls -------------------------------------------------

void CStencilPainter::CreateRadarControl(QVBoxLayout *column)
{
    auto *group = new QGroupBox(tr("Allgemeine Elemente"), this);
    group->setFixedWidth(kPanelWidth);
    auto *layout = new QVBoxLayout(group);
    m_pRadarLabel = new CStencilPainterRadarLabel(this);
    // Gives the radar the aspect ratio of the window: at 1600 by 900 the height is 332 * 0.5625 =
    // 186.75, rounded to 187. The max keeps a zero width from dividing by zero.
    m_pRadarLabel->setFixedSize(332, Helper::MathRound(332.0f * float(m_iHeight) / float(std::max(m_iWidth, 1))));
    // The radar drives the label directly. This dialog learns of the change only through the
    // label's own signals.
    connect(m_pRadarLabel, &CStencilPainterRadarLabel::SigSetZoomCenter, m_pStencilLabel,
            &CStencilLabel::OnSetZoomCenter);
    connect(m_pRadarLabel, &CStencilPainterRadarLabel::SigWheel, m_pStencilLabel, &CStencilLabel::OnWheel);
    layout->addWidget(m_pRadarLabel, 0, Qt::AlignHCenter);

    m_pZoomSlider = new GUI::CSlider(group, tr("Zoom"), tr("-"), tr("+"));
    m_pZoomSlider->setToolTip(tooltip(tr("tooltip Stencil Window Zoom")));
    // Only a start value: showEvent replaces it with the zoom the label has chosen for the opened
    // image.
    m_pZoomSlider->SetResetValue(0);
    m_pZoomSlider->SetSmoothUpdate(true);
    connect(m_pZoomSlider, &GUI::CSlider::SigValueChanged, this, &CStencilPainter::OnZoomUpdated);
    layout->addWidget(m_pZoomSlider);

    auto *variation = new QHBoxLayout();
    m_pShowVariationButton =
        iconButton<QPushButton>(group, themeIcon("StencilShowVariation"), tr("tooltip Stencil Window Show Variation"), 34, true);
    connect(m_pShowVariationButton, &QPushButton::toggled, this, &CStencilPainter::OnEnableVariation);
    variation->addWidget(m_pShowVariationButton);
    m_pVariationIntensitySlider = new HDRSlider(group, QString(), tr("-"), tr("+"), QString(), 0, 100, 5, 1, true,
                                                QString::fromLatin1(kGroove), false);
    m_pVariationIntensitySlider->setFixedWidth(264);
    m_pVariationIntensitySlider->SetValueVisible(false);
    m_pVariationIntensitySlider->SetCenterValueF(0.5f);
    m_pVariationIntensitySlider->setToolTip(tooltip(tr("tooltip Stencil Window Variation Intensity")));
    connect(m_pVariationIntensitySlider, &HDRSlider::valueUpdated, this, &CStencilPainter::OnVariationIntensityUpdated);
    variation->addWidget(m_pVariationIntensitySlider);
    layout->addLayout(variation);

    auto *switches = new QHBoxLayout();
    m_pStencilsActiveButton =
        iconButton<QPushButton>(group, themeIcon("StencilActive"), tr("tooltip Stencil Window Stencil Active"), 106, true);
    // Reacts to toggled, not clicked, so that a change made by setChecked in Clear runs the slot
    // as well.
    connect(m_pStencilsActiveButton, &QPushButton::toggled, this, &CStencilPainter::OnEnableStencils);
    m_pShowSourcesButton =
        iconButton<QPushButton>(group, themeIcon("StencilShowSources"), tr("tooltip Stencil Window Show Sources"), 106, true);
    connect(m_pShowSourcesButton, &QPushButton::toggled, this, &CStencilPainter::OnShowSources);
    switches->addWidget(m_pStencilsActiveButton);
    switches->addWidget(m_pShowSourcesButton);
    switches->addStretch(1);
    layout->addLayout(switches);
    column->addWidget(group);
}

void CStencilPainter::CreateStencilParameterControl(QVBoxLayout *column)
{
    m_pParameterGroupBox = new GUI::COpacityGroupBox(this);
    m_pParameterGroupBox->setTitle(tr("Stencil Parameter"));
    m_pParameterGroupBox->setFixedWidth(kPanelWidth);
    auto *layout = new QVBoxLayout(m_pParameterGroupBox);
    m_pQualityComboBox = new GUI::CComboBox(m_pParameterGroupBox);
    // The order is binding: the index is cast to EQualities, stored by OnQualitySelected as
    // m_iQuality and written back as the current index by UpdateControls.
    const char *const items[5] = {"StencilQualityFast", "StencilQualityGood", "StencilQualityExcellent",
                                  "StencilQualityWiderange", "StencilQualityUltrawiderange"};
    for (int i = 0; i < 5; ++i)
        m_pQualityComboBox->addItem(tr(items[i]), QVariant::fromValue(EQualities(i)));
    m_pQualityComboBox->setToolTip(tooltip(tr("tooltip Stencil Window Qualities")));
    m_pQualityComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    m_pQualityComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pQualityComboBox->setMaxVisibleItems(5);
    // Connected only after the items are in. Adding the first item to an empty combo box makes it
    // current and emits index 0, which would overwrite the quality set in the constructor.
    connect(m_pQualityComboBox, &QComboBox::currentIndexChanged, this, &CStencilPainter::OnQualitySelected);
    layout->addWidget(m_pQualityComboBox);
    column->addWidget(m_pParameterGroupBox);
}

void CStencilPainter::CreateStencilControl(QVBoxLayout *column)
{
    m_pStencilsGroupBox = new GUI::COpacityGroupBox(this);
    // Shown by no refreshed dialog: UpdateControls replaces the title with the translated one and
    // the stencil count.
    m_pStencilsGroupBox->setTitle(QStringLiteral("Placeholder"));
    m_pStencilsGroupBox->setFixedWidth(kPanelWidth);
    auto *layout = new QVBoxLayout(m_pStencilsGroupBox);
    auto *first = new QHBoxLayout();
    m_pNewStencilButton = iconButton<GUI::COpacityPushButton>(m_pStencilsGroupBox, themeIcon("StencilNew"),
                                                              tr("tooltip Stencil Window New Stencil"), 34, true);
    // With toggled, a button state set by OnSetNewStencil takes the same path through OnNewStencil
    // as a click of the user.
    connect(m_pNewStencilButton, &QPushButton::toggled, this, &CStencilPainter::OnNewStencil);
    first->addWidget(m_pNewStencilButton);
    m_pNewSizeSlider = new GUI::CSlider(m_pStencilsGroupBox, tr("Größe"), tr("-"), tr("+"));
    m_pNewSizeSlider->setFixedWidth(264);
    m_pNewSizeSlider->SetStyleSheet(QString::fromLatin1(kGroove));
    // The slider works in percent, the stencil data in a relative radius; the reset value passes
    // through the same conversion that UpdateControls uses for the current value.
    m_pNewSizeSlider->SetResetValueFloat(SStencilData::RadiusRelToPercent(0.025f));
    m_pNewSizeSlider->SetSmoothUpdate(true);
    m_pNewSizeSlider->setToolTip(tooltip(tr("tooltip Stencil Window New Stencil Size")));
    connect(m_pNewSizeSlider, &GUI::CSlider::SigValueChanged, this, &CStencilPainter::OnNewSizeUpdated);
    first->addWidget(m_pNewSizeSlider);
    layout->addLayout(first);
    auto *second = new QHBoxLayout();
    m_pRecalcAllButton = iconButton<GUI::COpacityPushButton>(m_pStencilsGroupBox, themeIcon("StencilRecalcAll"),
                                                             tr("tooltip Stencil Window Recalc All"), 106, false);
    connect(m_pRecalcAllButton, &QPushButton::clicked, this, &CStencilPainter::OnRecalcAll);
    m_pDeleteAllButton = iconButton<GUI::COpacityPushButton>(m_pStencilsGroupBox, themeIcon("StencilDeleteAll"),
                                                             tr("tooltip Stencil Window Delete All"), 106, false);
    connect(m_pDeleteAllButton, &QPushButton::clicked, this, &CStencilPainter::OnDeleteAll);
    second->addWidget(m_pRecalcAllButton);
    second->addWidget(m_pDeleteAllButton);
    second->addStretch(1);
    layout->addLayout(second);
    column->addWidget(m_pStencilsGroupBox);
}

void CStencilPainter::CreateSelectedStencilControl(QVBoxLayout *column)
{
    m_pSelectedGroupBox = new GUI::COpacityGroupBox(this);
    m_pSelectedGroupBox->setTitle(tr("Selektierter Bereich"));
    m_pSelectedGroupBox->setFixedWidth(kPanelWidth);
    auto *layout = new QVBoxLayout(m_pSelectedGroupBox);
    m_pSizeSlider = new GUI::CSlider(m_pSelectedGroupBox, tr("Größe"), tr("-"), tr("+"));
    m_pSizeSlider->setFixedWidth(332);
    m_pSizeSlider->SetStyleSheet(QString::fromLatin1(kGroove));
    m_pSizeSlider->SetResetValueFloat(SStencilData::RadiusRelToPercent(0.025f));
    m_pSizeSlider->SetSmoothUpdate(true);
    m_pSizeSlider->setToolTip(tooltip(tr("tooltip Stencil Window Stencil Size")));
    // Two signals split the work: while the slider moves only the radius is stored, and the
    // stencil data is updated once when the control is finished.
    connect(m_pSizeSlider, &GUI::CSlider::SigValueChanged, this, &CStencilPainter::OnSizeUpdated);
    connect(m_pSizeSlider, &GUI::CSlider::SigControlFinished, this, &CStencilPainter::OnSizeUpdateFinished);
    layout->addWidget(m_pSizeSlider);
    auto *buttons = new QHBoxLayout();
    m_pBestMatchButton = iconButton<GUI::COpacityPushButton>(m_pSelectedGroupBox, themeIcon("StencilBestMatch"),
                                                             tr("tooltip Stencil Window Best Match"), 106, false);
    connect(m_pBestMatchButton, &QPushButton::clicked, this, &CStencilPainter::OnBestMatch);
    m_pDeleteButton = iconButton<GUI::COpacityPushButton>(m_pSelectedGroupBox, themeIcon("StencilDelete"),
                                                          tr("tooltip Stencil Window Delete"), 106, false);
    connect(m_pDeleteButton, &QPushButton::clicked, this, &CStencilPainter::OnDeleteSelected);
    buttons->addWidget(m_pBestMatchButton);
    buttons->addWidget(m_pDeleteButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    column->addWidget(m_pSelectedGroupBox);
}

void CStencilPainter::CreatePageControls(QVBoxLayout *column)
{
    auto *frame = new GUI::CGlobalSectionFrame(this);
    frame->setFixedWidth(kPanelWidth);
    auto *layout = new QVBoxLayout(frame);
    m_pFinishButton = new QPushButton(tr("Beenden"), frame);
    m_pFinishButton->setFixedSize(332, 34);
    m_pFinishButton->setToolTip(tooltip(tr("tooltip Stencil Window Finish")));
    connect(m_pFinishButton, &QPushButton::clicked, this, &CStencilPainter::OnFinish);
    layout->addWidget(m_pFinishButton, 0, Qt::AlignHCenter);
    column->addWidget(frame);
}

// ---- Opening and resources ----------------------------------------------------------

bool CStencilPainter::Show(unsigned short *image, unsigned int width, unsigned int height)
{
    // Stays false for a null image, a zero side or a failed allocation, and then the dialog never
    // opens. Otherwise it tells whether the dialog ended in some other way than a controlled
    // close.
    bool result = false;
    if (image && width > 0 && height > 0 && CreateResources(width, height)) {
        // Set after the resources, whose capacity was computed from the same width and height.
        // GetPixmap refuses to draw if the two do not fit together.
        m_Image.Set(image, Helper::CSize(int(width), int(height)));
        result = GUI::CDialog::Show() != GUI::CDialog::eCONTROLLED_CLOSED;
    }
    // Runs on the failed path too, where it finds nothing left to free.
    FreeResources();
    // The caller's buffer may be freed once we return: the image is
    // forgotten, and every later refresh or paint draws nothing.
    m_Image.Reset();
    // Both views recompute their parameters after the reset, so that none are kept from an image
    // that is gone.
    m_pStencilLabel->CalcParam();
    m_pRadarLabel->CalcParam();
    std::printf("CStencilPainter::Show() -> Return value: %d\n", result ? 1 : 0);
    std::fflush(stdout);
    return result;
}

bool CStencilPainter::CreateResources(unsigned int width, unsigned int height)
{
    // Starts from nothing, so buffers of an earlier image with another size cannot be mixed with
    // the new ones.
    FreeResources();
    if (width == 0 || height == 0)
        return false;
    try {
        // Widened before multiplying: 70000 by 70000 pixels make 4.9 billion, which no longer fits
        // 32 bits.
        const size_t pixels = size_t(width) * size_t(height);
        // The work buffer holds three 16-bit samples per pixel, the display buffer one 32-bit
        // word: 1000 by 800 pixels need 2400000 samples and 800000 words.
        m_WorkBuffer.tCreate(pixels * 3, Helper::eCP_ON_CREATE);
        m_DisplayBuffer.tCreate(pixels, Helper::eCP_ON_CREATE);
    } catch (const std::exception &) {
        // If the second allocation throws, the first has already succeeded and is given back here.
        FreeResources();
        return false;
    }
    m_pPixmapCreators[0] = new HDRPixmapCreator();
    m_pPixmapCreators[1] = new HDRPixmapCreator();
    return true;
}

void CStencilPainter::FreeResources()
{
    // The loop variable is a reference to the pointer, so the member itself becomes null. That
    // allows repeated calls, which do occur: from CreateResources, Show and the destructor.
    for (HDRPixmapCreator *&c : m_pPixmapCreators) {
        delete c;
        c = nullptr;
    }
    m_WorkBuffer.Destroy();
    m_DisplayBuffer.Destroy();
}

bool CStencilPainter::AreResourcesValid() const
{
    return m_WorkBuffer.GetData() && m_WorkBuffer.GetCapacity() && m_DisplayBuffer.GetData() &&
           m_DisplayBuffer.GetCapacity() && m_pPixmapCreators[0] && m_pPixmapCreators[1];
}

QPixmap *CStencilPainter::GetPixmap(unsigned int index)
{
    // Index 0 is the image with the stencils applied, index 1 the same image without them; the
    // variation view applies to both. The returned pixmap belongs to its creator and lives until
    // FreeResources. Callers must expect null whenever no image is open.
    if (index > 1 || !AreResourcesValid() || !m_Image.IsValid())
        return nullptr;
    const int w = m_Image.size.width(), h = m_Image.size.height();
    const size_t samples = size_t(w) * size_t(h) * 3;
    // Checked again here because image and buffers are set separately; a larger image would make
    // the copy below write past the end.
    if (samples > m_WorkBuffer.GetCapacity() || size_t(w) * size_t(h) > m_DisplayBuffer.GetCapacity())
        return nullptr;
    // Both pixmaps are brought up to date whichever was asked for. They share one dirty flag, so
    // rendering just one would leave the other stale once the flag is cleared.
    for (unsigned k = 0; k < 2; ++k) {
        if (!m_bPixmapDirty && !m_pPixmapCreators[k]->GetPixmap().isNull())
            continue;
        unsigned short *work = m_WorkBuffer.GetRawData();
        // Each pass starts from a fresh copy. The caller's image is not written here, and
        // corrections do not pile up from one refresh to the next.
        std::memcpy(work, m_Image.buffer, samples * sizeof(unsigned short));
        {
            // The stencils and the conversion run on the core's task pool and
            // its scratch buffer: the core is taken for them, so a full-size
            // run in the background ends at its next look first.
            MP_CoreLock core;
            if (k == 0) {
                if (m_bStencilsEnabled) {
                    // Every stencil copies from the unchanged image, never from
                    // pixels another stencil has already corrected.
                    const SStencilRawData &raw = m_pStencilLabel->GetStencilRawData();
                    // Takes the work buffer as target and the caller's image as source.
                    MP_UI_StencilCopyAll(int(raw.uiNumStencils), raw.fDstX, raw.fDstY, raw.fRadius, raw.fSrcX,
                                         raw.fSrcY, w, h, work, m_Image.buffer);
                }
                // Runs in place and after the stencils, so the first pixmap shows the variation of
                // the corrected pixels.
                if (m_bVariationEnabled)
                    MP_UI_StencilCalcVariationToBuffer(w, h, work, work, m_fVariationIntensity);
            }
            MP_UI_ConvertRGB48toARGB8888(w, h, work, m_DisplayBuffer.GetRawData());
        }
        // The image only wraps the display buffer, with rows of w * 4 bytes: 4000 for a width of
        // 1000. The next pass overwrites that buffer, so Create must have finished with the view
        // when it returns.
        const QImage view(reinterpret_cast<const uchar *>(m_DisplayBuffer.GetRawData()), w, h, qsizetype(w) * 4,
                          QImage::Format_ARGB32);
        m_pPixmapCreators[k]->Create(&view);
    }
    m_bPixmapDirty = false;
    return &m_pPixmapCreators[index]->m_Pixmap;
}

QRectF CStencilPainter::GetZoomRect() const { return m_pStencilLabel->GetZoomRect(); }

// ---- Data -----------------------------------------------------------------------------

void CStencilPainter::Clear()
{
    // Drops the stencils and the view switches, while Reset only ends the placing of a new
    // stencil. The chosen quality survives both.
    m_pStencilLabel->Clear();
    // The members are set before the buttons, since each button that changes triggers a full
    // Update, which should already see the final values.
    m_fVariationIntensity = fDEFAULT_VARIATION_INTENSITY;
    m_NewStencilData.Reset();
    m_bVariationEnabled = false;
    m_bStencilsEnabled = true;
    m_bShowSources = false;
    setChecked(m_pShowVariationButton, false);
    setChecked(m_pStencilsActiveButton, true);
    setChecked(m_pShowSourcesButton, false);
    Reset();
}

void CStencilPainter::Reset()
{
    m_pStencilLabel->Reset();
    m_bPixmapDirty = true;
    m_bNewStencil = false;
    if (m_pNewStencilButton) {
        // Without the blocker the toggle would run OnNewStencil and with it an Update, which Reset
        // leaves to its callers.
        QSignalBlocker block(m_pNewStencilButton);
        m_pNewStencilButton->setChecked(false);
    }
}

unsigned CStencilPainter::GetNumStencils() const { return m_pStencilLabel->GetNumStencils(); }

const SStencilData &CStencilPainter::GetStencilData(unsigned i) const { return m_pStencilLabel->GetStencilData(i); }

void CStencilPainter::SetStencilData(unsigned i, const SStencilData &data) { m_pStencilLabel->SetStencilData(i, data); }

const SStencilRawData &CStencilPainter::GetStencilRawData() { return m_pStencilLabel->GetStencilRawData(); }

SStencilRawData CStencilPainter::PackedStencils() const { return m_pStencilLabel->PackedStencils(); }

// The signed variant lets a negative slot stand for no stencil: reading yields default data, and
// the matching setter does nothing.
SStencilData CStencilPainter::StencilData(int slot) const
{
    return slot < 0 ? SStencilData() : GetStencilData(unsigned(slot));
}

void CStencilPainter::SetStencilData(int slot, const SStencilData &data)
{
    if (slot >= 0)
        SetStencilData(unsigned(slot), data);
}

// ---- Refreshing -------------------------------------------------------------------------

void CStencilPainter::Update()
{
    // Does not mark the pixmaps as outdated. A slot that changes pixels has to set m_bPixmapDirty
    // before calling this, or the old pixmaps are reused.
    m_pStencilLabel->Update();
    m_pRadarLabel->Update();
    UpdateControls();
}

void CStencilPainter::UpdateControls()
{
    // Writes the state of the dialog and the label into the controls, never the other way round.
    // Being called after almost every slot, it must not set off those slots again.
    const unsigned n = GetNumStencils();
    const bool editing = m_pStencilLabel->IsStencilEditEnabled();
    float opacity = 1.0f;
    if (editing) {
        // The button goes dead once every slot is taken.
        m_pNewStencilButton->setEnabled(n < CStencilLabel::NUM_SLOTS);
        // Placing a new stencil has priority over a selection. At most one of the two size sliders
        // is enabled, depending on the mode.
        if (m_bNewStencil) {
            m_pNewSizeSlider->SetEnabled(true);
            m_pSizeSlider->SetEnabled(false);
            m_pDeleteButton->setEnabled(false);
            m_pBestMatchButton->setEnabled(false);
        } else if (m_pStencilLabel->IsSelected()) {
            const SStencilData &d = m_pStencilLabel->GetStencilData(m_pStencilLabel->SelectedIdx());
            m_pSizeSlider->SetValueFloat(SStencilData::RadiusRelToPercent(d.fRadiusRel), true);
            m_pSizeSlider->SetEnabled(true);
            m_pDeleteButton->setEnabled(true);
            // Offered only while the stencil's own flag is off; with the flag on, a click would
            // change nothing.
            m_pBestMatchButton->setEnabled(!d.bFindBestMatch);
            m_pNewSizeSlider->SetEnabled(false);
        } else {
            m_pNewSizeSlider->SetEnabled(false);
            m_pSizeSlider->SetEnabled(false);
            m_pDeleteButton->setEnabled(false);
            m_pBestMatchButton->setEnabled(false);
        }
    } else {
        m_pNewStencilButton->setEnabled(false);
        m_pNewSizeSlider->SetEnabled(false);
        m_pSizeSlider->SetEnabled(false);
        m_pDeleteButton->setEnabled(false);
        m_pBestMatchButton->setEnabled(false);
        // Outside edit mode the stencil controls are dimmed as well as disabled.
        opacity = 0.25f;
    }
    m_pZoomSlider->SetValueFloat(m_pStencilLabel->GetZoomStrengthRel(), true);
    for (QWidget *w : std::initializer_list<QWidget *>{m_pStencilsGroupBox, m_pParameterGroupBox, m_pSelectedGroupBox,
                                                       m_pNewStencilButton, m_pBestMatchButton, m_pDeleteButton,
                                                       m_pRecalcAllButton, m_pDeleteAllButton})
        setOpacity(w, opacity);
    m_pNewSizeSlider->SetOpacity(opacity);
    m_pSizeSlider->SetOpacity(opacity);
    m_pVariationIntensitySlider->SetEnabled(m_bVariationEnabled);
    {
        // A valueUpdated signal from here would run OnVariationIntensityUpdated, which marks the
        // pixmaps dirty and calls Update, and so would lead back into this method.
        QSignalBlocker block(m_pVariationIntensitySlider);
        m_pVariationIntensitySlider->SetValueF(m_fVariationIntensity);
    }
    // Shows used and available slots, for instance "( 3/" followed by NUM_SLOTS. Only the words
    // before it are translated.
    m_pStencilsGroupBox->setTitle(tr("Korrektureinheiten") + QStringLiteral("  ") +
                                  QString::asprintf("( %i/%i )", int(n), int(CStencilLabel::NUM_SLOTS)));
    m_pNewSizeSlider->SetValueFloat(SStencilData::RadiusRelToPercent(m_NewStencilData.fRadiusRel), true);
    // These two depend on the stencil count alone, not on edit mode.
    m_pRecalcAllButton->setEnabled(n > 0);
    m_pDeleteAllButton->setEnabled(n > 0);
    {
        // Keeps the programmatic change from being taken for a choice of the user in
        // OnQualitySelected.
        QSignalBlocker block(m_pQualityComboBox);
        m_pQualityComboBox->setCurrentIndex(m_iQuality);
    }
    UpdateShortcuts();
}

void CStencilPainter::UpdateShortcuts()
{
    // UpdateControls already gets here during construction, before CreateShortcuts has filled the
    // table.
    if (!m_bShortcutsCreated)
        return;
    const bool inside = m_bMouseInside;
    const bool editing = inside && m_pStencilLabel->IsStencilEditEnabled();
    // Three rules by table index: zooming, 0 and 1, is always active; switching the stencils, 2,
    // needs the mouse inside; everything from 3 on needs edit mode too.
    for (int i = 0; i < iNUM_SHORTCUTS; ++i) {
        if (!m_pShortcuts[i])
            continue;
        bool active = editing;
        if (i <= 1)
            active = true;
        else if (i == 2)
            active = inside;
        // The shortcut stays registered and merely keeps silent, so its activated signal does not
        // reach the action.
        m_pShortcuts[i]->blockSignals(!active);
    }
}

// ---- Events -----------------------------------------------------------------------------

void CStencilPainter::enterEvent(QEnterEvent *event)
{
    // Set before Update, because UpdateShortcuts reads it there.
    m_bMouseInside = true;
    Update();
    GUI::CDialog::enterEvent(event);
}

void CStencilPainter::leaveEvent(QEvent *event)
{
    // A leave event alone does not prove that the mouse is outside. The position is tested against
    // the whole frame including the title bar, so moving onto the title bar leaves the shortcuts
    // active.
    if (!frameGeometry().contains(QCursor::pos())) {
        m_bMouseInside = false;
        Update();
    }
    GUI::CDialog::leaveEvent(event);
}

void CStencilPainter::showEvent(QShowEvent *event)
{
    // The order counts: the label computes its parameters for the new image, then picks the
    // initial zoom, and only then can that zoom be read as the slider's reset value.
    Reset();
    m_pStencilLabel->CalcParam();
    m_pStencilLabel->SetInitialZoom();
    m_pZoomSlider->SetResetValueFloat(m_pStencilLabel->GetZoomStrengthRel());
    Update();
    setFocus();
    GUI::CDialog::showEvent(event);
}

// ---- Slots ------------------------------------------------------------------------------

void CStencilPainter::OnUpdate() { Update(); }

// Just marks the pixmaps; the costly rendering waits for the next GetPixmap, so several changes in
// a row cost one run.
void CStencilPainter::OnCreatePixmap() { m_bPixmapDirty = true; }

void CStencilPainter::OnSetNewStencil(bool on)
{
    // Assigned here as well as in OnNewStencil, since no slot runs when the button is already in
    // the wanted state.
    m_bNewStencil = on;
    setChecked(m_pNewStencilButton, on);
}

void CStencilPainter::OnNewStencil(bool on)
{
    // Placing and selecting exclude each other, so the selection is dropped on entering the mode.
    if (on)
        m_pStencilLabel->Deselect();
    m_bNewStencil = on;
    Update();
}

void CStencilPainter::OnNewSizeUpdated()
{
    // Affects only stencils still to be placed, so the pixmaps remain valid.
    m_NewStencilData.fRadiusRel = SStencilData::PercentToRadiusRel(m_pNewSizeSlider->GetValueFloat());
    Update();
}

void CStencilPainter::OnSizeUpdated()
{
    UpdateSelectedSize(false);
    Update();
}

void CStencilPainter::OnSizeUpdateFinished()
{
    UpdateSelectedSize(true);
    Update();
}

void CStencilPainter::OnBestMatch()
{
    UpdateBestMatch(false);
    Update();
}

void CStencilPainter::OnToggleBestMatch()
{
    UpdateBestMatch(true);
    Update();
}

void CStencilPainter::UpdateBestMatch(bool toggle)
{
    // An index of NUM_SLOTS or above means that nothing is selected.
    const unsigned s = m_pStencilLabel->SelectedIdx();
    if (s >= CStencilLabel::NUM_SLOTS)
        return;
    SStencilData d = m_pStencilLabel->GetStencilData(s);
    // The button can only switch the search on, while the label's toggle signal can also switch it
    // off.
    d.bFindBestMatch = toggle ? !d.bFindBestMatch : true;
    m_pStencilLabel->Stencil(s)->SetData(d);
    // Switching off needs no new calculation: the copied data goes back with only the flag
    // changed.
    if (d.bFindBestMatch)
        m_pStencilLabel->UpdateStencilData(s, false);
    m_bPixmapDirty = true;
}

void CStencilPainter::UpdateSelectedSize(bool finished)
{
    const unsigned s = m_pStencilLabel->SelectedIdx();
    if (s >= CStencilLabel::NUM_SLOTS)
        return;
    SStencilData d = m_pStencilLabel->GetStencilData(s);
    d.fRadiusRel = SStencilData::PercentToRadiusRel(m_pSizeSlider->GetValueFloat());
    // A new size turns the search on again, even if it was off for this stencil.
    d.bFindBestMatch = true;
    m_pStencilLabel->Stencil(s)->SetData(d);
    // Left out while the slider is still moving, so dragging stays quick; the preview shows the
    // new radius all the same.
    if (finished)
        m_pStencilLabel->UpdateStencilData(s, true);
    m_bPixmapDirty = true;
}

void CStencilPainter::OnShowSources(bool on)
{
    m_bShowSources = on;
    m_bPixmapDirty = true;
    Update();
}

void CStencilPainter::OnEnableStencils(bool on)
{
    m_bStencilsEnabled = on;
    m_bPixmapDirty = true;
    Update();
}

void CStencilPainter::OnEnableVariation(bool on)
{
    m_bVariationEnabled = on;
    m_bPixmapDirty = true;
    Update();
}

void CStencilPainter::OnVariationIntensityUpdated()
{
    m_fVariationIntensity = m_pVariationIntensitySlider->GetValueF();
    m_bPixmapDirty = true;
    Update();
}

void CStencilPainter::OnZoomUpdated()
{
    // The zoom changes how the pixmaps are shown, not their content, so they are not marked dirty.
    m_pStencilLabel->SetZoomStrengthRel(m_pZoomSlider->GetValueFloat());
    Update();
}

void CStencilPainter::OnQualitySelected(int i)
{
    std::printf("CStencilPainter::OnQualitySelected(): %d\n", i);
    std::fflush(stdout);
    // Qt reports -1 when no item is current; such an index is ignored. The choice is only stored,
    // and existing stencils are not recalculated.
    if (i >= 0 && i < m_pQualityComboBox->count())
        m_iQuality = i;
}

void CStencilPainter::OnSelectOther(int forward)
{
    m_pStencilLabel->SelectOther(m_pStencilLabel->SelectedIdx(), forward != 0);
    Update();
}

QPoint CStencilPainter::MoveStep(int k)
{
    // Codes 0 to 11 combine a step length, k / 4, with a direction, k % 4. For k = 6 the length
    // index is 1, thus 5, and the direction 2 is up: (0, -5). Any other code means no movement.
    if (k < 0 || k > 11)
        return QPoint(0, 0);
    static const int steps[3] = {1, 5, 10};
    const int s = steps[k / 4];
    switch (k % 4) {
    case 0:
        return QPoint(-s, 0);
    case 1:
        return QPoint(s, 0);
    case 2:
        return QPoint(0, -s);
    default:
        return QPoint(0, s);
    }
}

void CStencilPainter::OnMoveStencil(int k)
{
    m_pStencilLabel->MoveSelected(MoveStep(k));
    m_bPixmapDirty = true;
    Update();
}

void CStencilPainter::OnSizePlus()
{
    // Both sliders are asked to step, so one shortcut serves placing as well as a selected
    // stencil.
    m_pNewSizeSlider->SingleStepPlus();
    m_pSizeSlider->SingleStepPlus();
}

void CStencilPainter::OnSizeMinus()
{
    m_pNewSizeSlider->SingleStepMinus();
    m_pSizeSlider->SingleStepMinus();
}

bool CStencilPainter::Ask(const QString &title, const QString &text)
{
    // A question function that has been set answers in place of the message box, so no window
    // opens.
    if (m_Question)
        return m_Question(title, text);
    return GUI::SecurityQuery(this, title, text, tr("Ja"), tr("Nein"), true, true);
}

void CStencilPainter::OnDeleteSelected()
{
    if (Ask(tr("Korrektur löschen"), tr("Soll die ausgewählte Korrektur wirklich gelöscht werden?")))
        m_pStencilLabel->DeleteSelected();
    Update();
}

void CStencilPainter::OnDeleteAll()
{
    if (Ask(tr("Alle Korrekturen löschen"), tr("Sollen alle Korrekturen wirklich gelöscht werden?"))) {
        // Clears only the label's stencils. The dialog's own Clear would also reset the view
        // switches and the variation intensity.
        m_pStencilLabel->Clear();
        m_bPixmapDirty = true;
    }
    Update();
}

void CStencilPainter::OnRecalcAll()
{
    const unsigned n = GetNumStencils();
    if (n > 0) {
        // Lives until the end of this block, so the progress covers the loop and the pause after
        // it.
        HDRProgressThread progress(1, QCoreApplication::translate("ProgressWindowTitle", "Neuberechnung"), 0);
        HDRProgressThread::OpenCategory(kRecalcCategory, false);
        const double start = MP_UI_GetActualTime();
        unsigned done = 0;
        // Walks over all slots, not just the first n, since the used ones need not lie together.
        for (unsigned slot = 0; slot < CStencilLabel::NUM_SLOTS; ++slot) {
            if (m_pStencilLabel->UpdateStencilData(slot, false))
                ++done;
            // Counts finished stencils, not visited slots: with n = 4 the second success reports 2
            // / 4 = 0.5, and a slot that was not updated repeats the last value. The test on n
            // above rules out a division by zero.
            HDRProgressThread::AddMessage(kRecalcCategory, float(done) / float(n));
        }
        std::printf("OnRecalcAll: %.3f ms\n", MP_UI_CalcTimeDifference(start));
        std::fflush(stdout);
        // Keeps the progress object alive a little longer after the last message. The time was
        // printed before, so the pause is not part of it.
        Helper::CSleep::msleep(250);
    }
    Update();
}

void CStencilPainter::OnFinish() { accept(); }

// ---- Shortcuts ------------------------------------------------------------------------------

void CStencilPainter::CreateShortcuts(CShortcutHelper *helper)
{
    if (!helper)
        return;
    helper->SetCategory(QStringLiteral("StencilPainter"));
    // Stores the result even when it is null, which UpdateShortcuts skips. New shortcuts start
    // silent until the rules are applied at the end.
    auto make = [&](int index, const char *name, CShortcutHelper::EModifier modifier) {
        QShortcut *s = helper->CreateShortcut(this, QString::fromLatin1(name), modifier);
        m_pShortcuts[index] = s;
        if (s)
            s->blockSignals(true);
        return s;
    };
    // Same order as kShortcutNames. Where a button exists its click is used instead of the slot:
    // Qt ignores click on a disabled button, so the enabling rules hold for the keyboard too.
    const std::function<void()> actions[9] = {
        [this] { m_pStencilLabel->OnZoomIn(); },      [this] { m_pStencilLabel->OnZoomOut(); },
        [this] { m_pStencilsActiveButton->click(); }, [this] { m_pNewStencilButton->click(); },
        [this] { m_pDeleteButton->click(); },         [this] { OnSizePlus(); },
        [this] { OnSizeMinus(); },                    [this] { OnSelectOther(0); },
        [this] { OnSelectOther(1); }};
    for (int i = 0; i < 9; ++i)
        if (QShortcut *s = make(i, kShortcutNames[i], CShortcutHelper::eModifierNone))
            connect(s, &QShortcut::activated, this, actions[i]);
    // The position selects the step length in MoveStep: no modifier moves by 1, shift by 5,
    // control by 10.
    const CShortcutHelper::EModifier modifiers[3] = {CShortcutHelper::eModifierNone, CShortcutHelper::eModifierShift,
                                                     CShortcutHelper::eModifierCtrl};
    for (int m = 0; m < 3; ++m)
        for (int n = 0; n < 4; ++n) {
            // For m = 2 and n = 1 this is 9: control with moveRight, stored at index 18 and moving
            // by (10, 0). The twelve moves fill indices 9 to 20.
            const int k = 4 * m + n;
            if (QShortcut *s = make(9 + k, kMoveNames[n], modifiers[m])) {
                // Holding the key down moves the stencil once; each further step needs a new
                // press.
                s->setAutoRepeat(false);
                connect(s, &QShortcut::activated, this, [this, k] { OnMoveStencil(k); });
            }
        }
    // Must be set before the call below, which returns at once without it and would leave every
    // shortcut silent.
    m_bShortcutsCreated = true;
    UpdateShortcuts();
}
