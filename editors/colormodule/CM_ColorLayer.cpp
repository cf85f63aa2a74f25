// The colour layer panel: its rows and controls, the edits of the layer
// record, colour picking and the refresh from the record.

#include "editors/colormodule/CM_ColorLayer.h"

#include "editors/colormodule/CM_ColorBaseControls.h"
#include "editors/colormodule/CM_ColorControls.h"
#include "editors/colormodule/CM_Image.h"
#include "editors/colormodule/ColorModule.h"
#include "gui/base/AppServices.h"
#include "gui/base/Helper.h"
#include "gui/widgets/GUI_CheckBox.h"
#include "gui/widgets/GUI_ColorElement.h"
#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GUI_Slider.h"
#include "gui/windows/GuiMessages.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cstdio>

namespace ColorModule {

namespace {

// Wraps the text in HTML so Qt shows the tooltip as rich text. The text goes in unescaped, so any
// markup in a translation takes effect.
QString layerTooltip(const QString &text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

// Shared factory for the panel's icon buttons. The parent widget owns the result, side serves as
// both width and height, and a null icon name leaves the button without an icon. Callers connect
// their slots afterwards, so the setup here can't trigger one.
GUI::CPushButton *layerButton(QWidget *parent, int side, const char *icon, const QString &tip, bool wheelPass,
                         bool checkable)
{
    auto *b = new GUI::CPushButton(parent, wheelPass);
    b->setFixedSize(side, side);
    if (icon)
        b->setIcon(QIcon::fromTheme(QLatin1String(icon)));
    b->setToolTip(layerTooltip(tip));
    b->setCheckable(checkable);
    b->setChecked(false);
    return b;
}

// Sets the check state with the button's signals blocked. The refresh relies on this: an unblocked
// toggled would run slots such as OnInvert, which emit SigUpdate again from inside the refresh.
// The blocker restores the earlier signal state when it goes out of scope.
void setCheckedSilently(QAbstractButton *b, bool on)
{
    const QSignalBlocker block(b);
    b->setChecked(on);
}

} // namespace

CColorLayer::CNestedAreaBaseWidget::CNestedAreaBaseWidget(QWidget *parent) : QWidget(parent)
{
    // Must match the #AreaBaseWidget selector in showEvent; with another name the background rule
    // would no longer apply.
    setObjectName(QStringLiteral("AreaBaseWidget"));
}

void CColorLayer::CNestedAreaBaseWidget::showEvent(QShowEvent *event)
{
    // The colour code is resolved at every show, so a container takes the current style colour
    // when it next appears. The id selector keeps the rule to the container and off the controls
    // inside it.
    setStyleSheet(GUI::ReplaceStyleSheetCodes("#AreaBaseWidget { background-color:#STYLE_BACKGROUND+2; }"));
    QWidget::showEvent(event);
}

// The owner is both the Qt parent and the way to the window. Reset comes last because it writes to
// the two swatches that CreateHeaderControls makes. The index stays -1 until SetIndex is called.
CColorLayer::CColorLayer(CColorControls *owner) : QWidget(owner), m_pOwner(owner)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateHeaderControls(layout);
    CreateMainControls(layout);
    Reset();
}

CColorLayer::~CColorLayer()
{
    // The wheel was given this panel as its owner and reaches the layer record through it. Left to
    // Qt, it would be deleted with the other children in the QWidget destructor, when m_Data is
    // already gone. Deleting it here also takes it out of its parent, so it isn't deleted twice.
    delete m_pColorImage;
    m_pColorImage = nullptr;
}

void CColorLayer::CreateHeaderControls(QBoxLayout *layout)
{
    auto *area = new CNestedAreaBaseWidget(this);
    // The same width as the two areas in CreateMainControls, so that the left-aligned blocks line
    // up.
    area->setFixedWidth(439);
    area->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    auto *row = new QHBoxLayout(area);
    row->setSpacing(0);
    layout->addWidget(area, 0, Qt::AlignLeft);

    m_pOpenButton = layerButton(area, 30, "CM_OpenLayer", tr("tooltip Color Adjust Window Open Layer"), true, true);
    connect(m_pOpenButton, &QPushButton::toggled, this, &CColorLayer::OnOpen);
    row->addWidget(m_pOpenButton);
    row->addSpacing(17);
    m_pNumberLabel = new QLabel(area);
    const QFont font(QStringLiteral("Arial"), 10);
    m_pNumberLabel->setFont(font);
    // Room for the widest expected number: LayerName(99) gives "100.", so shorter numbers don't
    // shift the controls beside them. The index is passed explicitly because the panel has none of
    // its own yet.
    m_pNumberLabel->setFixedWidth(QFontMetrics(font).horizontalAdvance(LayerName(99)));
    m_pNumberLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    // AlignAbsolute keeps the number on the right even in a right-to-left layout, where Qt would
    // otherwise mirror AlignRight.
    m_pNumberLabel->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_pNumberLabel);
    row->addSpacing(17);
    m_pActiveCheckBox = new GUI::CCheckBox(area);
    m_pActiveCheckBox->setToolTip(layerTooltip(tr("tooltip Color Adjust Window Layer Active")));
    connect(m_pActiveCheckBox, &QCheckBox::toggled, this, &CColorLayer::OnLayerActive);
    row->addWidget(m_pActiveCheckBox);
    // This expanding spacer and the one after the destination pick button share the free width,
    // which keeps the colour group between the left and right controls.
    row->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pPickSrcButton =
        layerButton(area, 30, "CM_PickFromImage", tr("tooltip Color Adjust Window Pick Source Color"), true, true);
    connect(m_pPickSrcButton, &QPushButton::toggled, this, &CColorLayer::OnPickSrcColor);
    row->addWidget(m_pPickSrcButton);
    row->addSpacing(9);
    m_pSrcColor = new GUI::CColorElement(GUI::CColorElement::eMODE_NONE, QSize(45, 24), area);
    row->addWidget(m_pSrcColor);
    row->addSpacing(9);
    auto *arrow = new QLabel(area);
    arrow->setFixedSize(16, 16);
    arrow->setScaledContents(true);
    arrow->setPixmap(QIcon::fromTheme(QStringLiteral("CM_Arrow")).pixmap(16, 16));
    row->addWidget(arrow);
    row->addSpacing(9);
    m_pDstColor = new GUI::CColorElement(GUI::CColorElement::eMODE_NONE, QSize(45, 24), area);
    row->addWidget(m_pDstColor);
    row->addSpacing(9);
    m_pPickDstButton =
        layerButton(area, 30, "CM_PickColor", tr("tooltip Color Adjust Window Pick Destination Color"), true, true);
    connect(m_pPickDstButton, &QPushButton::toggled, this, &CColorLayer::OnPickDstColor);
    row->addWidget(m_pPickDstButton);
    row->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pRemoveButton = layerButton(area, 30, "CM_DeleteLayer", tr("tooltip Color Adjust Window Remove Layer"), false, false);
    connect(m_pRemoveButton, &QPushButton::clicked, this, &CColorLayer::OnRemove);
    row->addWidget(m_pRemoveButton);
    row->addSpacing(15);
    auto *moves = new QVBoxLayout;
    moves->setSpacing(14);
    // The expanding spacers above and below hold the two small arrows together at mid height.
    moves->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_pMoveUpButton = layerButton(area, 14, "CM_LayerMoveUp", tr("tooltip Color Adjust Window Move Layer Up"), false, false);
    connect(m_pMoveUpButton, &QPushButton::clicked, this, &CColorLayer::OnMoveUp);
    moves->addWidget(m_pMoveUpButton, 0, Qt::AlignTop);
    m_pMoveDownButton =
        layerButton(area, 14, "CM_LayerMoveDown", tr("tooltip Color Adjust Window Move Layer Down"), false, false);
    connect(m_pMoveDownButton, &QPushButton::clicked, this, &CColorLayer::OnMoveDown);
    moves->addWidget(m_pMoveDownButton, 0, Qt::AlignBottom);
    moves->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    row->addLayout(moves);
}

// Builds the two blocks that UpdateControls shows only while the layer is open. Their containers
// are kept in m_pToolArea and m_pParamArea, so a whole block can be hidden or disabled in one
// call.
void CColorLayer::CreateMainControls(QBoxLayout *layout)
{
    auto *tools = new CNestedAreaBaseWidget(this);
    tools->setFixedWidth(439);
    tools->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    auto *row = new QHBoxLayout(tools);
    // Keeps the style's side margins and drops only the top and bottom ones, so the tool row stays
    // low.
    const QMargins m = row->contentsMargins();
    row->setContentsMargins(m.left(), 0, m.right(), 0);
    layout->addWidget(tools, 0, Qt::AlignLeft);
    m_pToolArea = tools;
    m_pInvertButton = layerButton(tools, 34, "CM_Invert", tr("tooltip Color Adjust Window Invert Source Color"), true, true);
    connect(m_pInvertButton, &QPushButton::toggled, this, &CColorLayer::OnInvert);
    row->addWidget(m_pInvertButton, 0, Qt::AlignLeft);
    row->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pCopyButton = layerButton(tools, 34, "CM_Copy", tr("tooltip Color Adjust Window Copy Layer Data"), true, false);
    connect(m_pCopyButton, &QPushButton::pressed, this, &CColorLayer::OnCopy);
    row->addWidget(m_pCopyButton, 0, Qt::AlignRight);
    m_pPasteButton = layerButton(tools, 34, "CM_Paste", tr("tooltip Color Adjust Window Paste Layer Data"), true, false);
    connect(m_pPasteButton, &QPushButton::pressed, this, &CColorLayer::OnPaste);
    row->addWidget(m_pPasteButton, 0, Qt::AlignRight);
    row->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pShowMaskButton =
        layerButton(tools, 34, "CM_ShowMask_disabled", tr("tooltip Color Adjust Window Show Modified Mask"), true, true);
    connect(m_pShowMaskButton, &QPushButton::toggled, this, &CColorLayer::OnShowModifiedMask);
    row->addWidget(m_pShowMaskButton, 0, Qt::AlignRight);
    m_pSaveMaskButton =
        layerButton(tools, 34, "CM_SaveMask", tr("tooltip Color Adjust Window Save Modified Mask"), true, false);
    connect(m_pSaveMaskButton, &QPushButton::pressed, this, &CColorLayer::OnSaveModifiedMask);
    row->addWidget(m_pSaveMaskButton, 0, Qt::AlignRight);

    auto *area = new CNestedAreaBaseWidget(this);
    area->setFixedWidth(439);
    area->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    auto *col = new QVBoxLayout(area);
    layout->addWidget(area, 0, Qt::AlignLeft);
    m_pParamArea = area;
    col->addSpacing(10);
    auto *caption = new QLabel(tr("Parameterbereich"), area);
    caption->setFont(QFont(QStringLiteral("Arial"), 10));
    caption->setAlignment(Qt::AlignCenter);
    caption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    caption->setToolTip(layerTooltip(tr("tooltip Color Adjust Window Parameters Area")));
    col->addWidget(caption);
    col->addSpacing(2);
    // The two arguments play different parts: this panel supplies the layer data through
    // IColorWheelOwner, while area is the Qt parent that holds the wheel in the layout.
    m_pColorImage = new CColorImage(this, area);
    m_pColorImage->setFixedSize(412, 412);
    connect(m_pColorImage, &CColorImage::SigUpdate, this, &CColorLayer::OnUpdate);
    col->addWidget(m_pColorImage, 0, Qt::AlignHCenter);
    col->addSpacing(10);
    m_pSrcHeadline = new CHeadlineButton(area);
    m_pSrcHeadline->setText(tr("Quell Parameter"));
    m_pSrcHeadline->setToolTip(layerTooltip(tr("tooltip Color Adjust Window Show Source Base Parameters")));
    connect(m_pSrcHeadline, &QPushButton::pressed, this, &CColorLayer::OnSrcHeadline);
    col->addWidget(m_pSrcHeadline);
    m_pSrcControls = new CColorBaseControls(CColorBaseControls::eMODE_SOURCE, area);
    connect(m_pSrcControls, &CColorBaseControls::SigHueFinished, this, &CColorLayer::OnSrcHue);
    connect(m_pSrcControls, &CColorBaseControls::SigSatFinished, this, &CColorLayer::OnSrcSat);
    connect(m_pSrcControls, &CColorBaseControls::SigValFinished, this, &CColorLayer::OnSrcVal);
    col->addWidget(m_pSrcControls, 0, Qt::AlignHCenter);
    col->addSpacing(10);
    m_pSoftnessSlider =
        new GUI::CSlider(area, tr("Quell Weichheit"), tr("niedrig"), tr("hoch"), QStringLiteral("%"), 0, 100, -1);
    m_pSoftnessSlider->SetStyleSheet("stop:0 #3f3f3f, stop:0.05 #bfbfbf, stop:0.11 #3f3f3f, stop:0.18 #bfbfbf, "
                                     "stop:0.26 #3f3f3f, stop:0.35 #bfbfbf, stop:0.45 #3f3f3f, stop:0.56 #bfbfbf, "
                                     "stop:0.68 #3f3f3f, stop:0.82 #bfbfbf, stop:1 #3f3f3f");
    m_pSoftnessSlider->setFixedWidth(413);
    m_pSoftnessSlider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    m_pSoftnessSlider->setToolTip(layerTooltip(tr("tooltip Color Adjust Window Source Softness")));
    m_pSoftnessSlider->SetResetValueFloat(0.5f);
    m_pSoftnessSlider->SetSmoothUpdate(false);
    connect(m_pSoftnessSlider, &GUI::CSlider::SigControlFinished, this, &CColorLayer::OnSrcSoftness);
    col->addWidget(m_pSoftnessSlider, 0, Qt::AlignHCenter);
    col->addSpacing(15);
    m_pDstHeadline = new CHeadlineButton(area);
    m_pDstHeadline->setIcon(QIcon::fromTheme(QStringLiteral("CM_DestParamCopy")));
    m_pDstHeadline->setText(tr("Ziel Parameter"));
    m_pDstHeadline->setToolTip(layerTooltip(tr("tooltip Color Adjust Window Copy Source Parameters To Destination")));
    // This headline is an action, not a fold switch like the source one: pressing it copies the
    // source colour to the destination after a question.
    connect(m_pDstHeadline, &QPushButton::pressed, this, &CColorLayer::OnDstHeadline);
    col->addWidget(m_pDstHeadline);
    m_pDstControls = new CColorBaseControls(CColorBaseControls::eMODE_DESTINATION, area);
    connect(m_pDstControls, &CColorBaseControls::SigHueFinished, this, &CColorLayer::OnDstHue);
    connect(m_pDstControls, &CColorBaseControls::SigSatFinished, this, &CColorLayer::OnDstSat);
    connect(m_pDstControls, &CColorBaseControls::SigValFinished, this, &CColorLayer::OnDstVal);
    col->addWidget(m_pDstControls, 0, Qt::AlignHCenter);
    col->addSpacing(15);
    // Builds one contrast slider with the settings both share. It also appends the slider to the
    // column, so the order of the calls is the order on screen; the signal is left for the caller
    // to connect.
    auto contrast = [&](const QString &title, const char *groove, const QString &tip) {
        auto *s = new GUI::CSlider(area, title, "", "", QStringLiteral("%"), -100, 100, -1);
        s->SetStyleSheet(QLatin1String(groove));
        s->setFixedWidth(413);
        s->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
        s->setToolTip(layerTooltip(tip));
        s->SetResetValueFloat(0.5f);
        s->SetSmoothUpdate(false);
        col->addWidget(s, 0, Qt::AlignHCenter);
        return s;
    };
    m_pSatContrastSlider = contrast(tr("Ziel Sättigungs Kontrast"),
                                    "stop:0 #877f7f, stop:0.125 #7f8f7f, stop:0.250 #7f7f9f, stop:0.375 #af7f7f, "
                                    "stop:0.500 #7fbf7f, stop:0.675 #7f7fcf, stop:0.750 #df7f7f, stop:0.875 #7fef7f, "
                                    "stop:1.000 #7f7fff",
                                    tr("tooltip Color Adjust Window Destination Saturation Contrast"));
    connect(m_pSatContrastSlider, &GUI::CSlider::SigControlFinished, this, &CColorLayer::OnDstSatContrast);
    m_pValContrastSlider = contrast(tr("Ziel Belichtungs Kontrast"),
                                    "stop:0 #7f7f7f, stop:0.2 #7f7f7f, stop:0.201 #737373, stop:0.4 #737373, "
                                    "stop:0.401 #8f8f8f, stop:0.6 #8f8f8f, stop:0.601 #5f5f5f, stop:0.8 #5f5f5f, "
                                    "stop:0.801 #afafaf, stop:1.0 #afafaf",
                                    tr("tooltip Color Adjust Window Destination Value Contrast"));
    connect(m_pValContrastSlider, &GUI::CSlider::SigControlFinished, this, &CColorLayer::OnDstValContrast);
    col->addSpacing(10);
    m_pResetButton = layerButton(area, 34, "CM_Reset", tr("tooltip Color Adjust Window Reset Color Settings"), true, false);
    connect(m_pResetButton, &QPushButton::pressed, this, &CColorLayer::OnReset);
    col->addWidget(m_pResetButton, 0, Qt::AlignLeft);
}

// ---- Plain operations ----------------------------------------------------------------------

void CColorLayer::Init()
{
    // The flags are cleared directly, not through the pick slots, so no SigUpdate goes out and the
    // window's abort state is left alone.
    m_bPickingSrc = false;
    m_bPickingDst = false;
    m_pColorImage->Init();
}

void CColorLayer::Exit() { m_pColorImage->Exit(); }

// Returns the panel to a closed state with a fresh record and black swatches, but keeps its index.
// Nothing is emitted, so the other controls show the new state only after the next UpdateControls.
void CColorLayer::Reset()
{
    m_bOpen = false;
    m_bPickingSrc = false;
    m_bPickingDst = false;
    m_pSrcColor->Set(QColor(0, 0, 0));
    m_pDstColor->Set(QColor(0, 0, 0));
    m_Data.Reset();
}

// A negative index stands for the panel's own, which is how UpdateControls calls it. Names count
// from one: index 0 gives "1.". If the panel has no index either, the result is empty.
QString CColorLayer::LayerName(int index) const
{
    const int i = index < 0 ? m_iIndex : index;
    return i < 0 ? QString() : QStringLiteral("%1.").arg(i + 1);
}

// The settings group counts from zero, unlike the visible number: the layer shown as "1." is
// stored under "Layer0". It follows the current index, so a layer that has moved is saved under
// its new position. Changing the pattern would cut off settings already stored.
QString CColorLayer::GroupName() const { return m_iIndex < 0 ? QString() : QStringLiteral("Layer%1").arg(m_iIndex); }

void CColorLayer::tSave(QSettings &ini) const
{
    const QString group = GroupName();
    // Without an index there is no group, and writing on would put the values at the level the
    // caller has open.
    if (group.isEmpty())
        return;
    ini.beginGroup(group);
    m_Data.tSave(ini);
    ini.endGroup();
}

// The settings object is const and beginGroup is not, so the group name is handed on instead of
// being opened as in tSave. Without an index the record stays as it is. No signal is sent; the
// caller has to refresh the panel.
void CColorLayer::tLoad(const QSettings &ini)
{
    const QString group = GroupName();
    if (!group.isEmpty())
        m_Data.tLoad(ini, group);
}

bool CColorLayer::IsRealtimeUpdate() const { return m_pOwner->Window()->Display().m_bRealtimeUpdate; }

// Goes through the slots so that the abort state, the colour wheel in the image view and the
// refresh are handled too. For a pick that isn't running, the slot returns at once.
void CColorLayer::StopPickingColor()
{
    OnPickSrcColor(false);
    OnPickDstColor(false);
}

// Makes the present source colour the point its controls reset to. The values reach the controls
// with the next UpdateControls of an open layer.
void CColorLayer::SetSrcResetValues()
{
    m_Data.SetSrcHueReset(m_Data.m_ParamData.m_fSrcHue);
    m_Data.SetSrcSatReset(m_Data.m_ParamData.m_fSrcSat);
    m_Data.SetSrcValReset(m_Data.m_ParamData.m_fSrcVal);
    std::printf("ColorModule::CColorLayer::SetSrcResetValues()\n");
}

// Takes over whatever the destination holds at the moment of the call, so it matters whether it
// runs before or after the destination is changed; OnDstHeadline uses both orders.
void CColorLayer::SetDstResetValues()
{
    m_Data.SetDstHueReset(m_Data.m_ParamData.m_fDstHue);
    m_Data.SetDstSatReset(m_Data.m_ParamData.m_fDstSat);
    m_Data.SetDstValReset(m_Data.m_ParamData.m_fDstVal);
    std::printf("ColorModule::CColorLayer::SetDstResetValues()\n");
}

// Callers go ahead only on true, so every change that depends on the answer must come after this
// call.
bool CColorLayer::Ask(const QString &title, const QString &text)
{
    return GUI::SecurityQuery(this, title, text, tr("Ja"), tr("Nein"), true, true);
}

// ---- Slots -------------------------------------------------------------------------------------

void CColorLayer::OnOpen(bool open)
{
    // Repeated calls of Open or Close end here, without a signal or a resize.
    if (open == m_bOpen)
        return;
    if (open) {
        const bool mask = m_Data.m_bShowModifiedMask;
        // The others are closed while m_bOpen is still false, so this panel is not closed again by
        // the same call. Setting the flag first would let CloseAllLayers undo it.
        m_pOwner->CloseAllLayers();
        m_bOpen = true;
        // An open layer with its mask switched on sends 0x73 instead of 0x33, which adds 0x40, the
        // value OnShowModifiedMask sends when the mask is switched on.
        emit SigUpdate(mask ? 0x73 : 0x33);
    } else {
        m_bOpen = false;
        emit SigUpdate(0x23);
    }
    // Runs after the signal, so the new size takes in the areas which a refresh during the signal
    // has shown or hidden.
    adjustSize();
}

void CColorLayer::OnLayerActive(bool on)
{
    if (on == m_Data.m_bActive)
        return;
    m_Data.SetActive(on);
    // An inactive layer must not go on picking a source colour. If a pick was running, this sends
    // a SigUpdate of its own before the one below; the record is already changed, so both
    // refreshes see the inactive layer.
    if (!on)
        OnPickSrcColor(false);
    emit SigUpdate(0x63);
}

void CColorLayer::OnPickSrcColor(bool on)
{
    if (on == m_bPickingSrc)
        return;
    if (on) {
        // Earlier picks are ended before this one is marked as running, so the call can't cancel
        // the new pick. It also has to come before EnableAbort(true), because a pick that ends
        // switches the abort off.
        m_pOwner->StopPickingColor();
        m_pOwner->Window()->EnableAbort(true);
    } else {
        m_pOwner->Window()->EnableAbort(false);
    }
    // Set before the signal, because the refresh takes the button's check state from this flag.
    m_bPickingSrc = on;
    emit SigUpdate(0x63);
}

// Works like OnPickSrcColor, with the same order of steps, but also shows the colour wheel in the
// image view for as long as the pick lasts.
void CColorLayer::OnPickDstColor(bool on)
{
    if (on == m_bPickingDst)
        return;
    if (on) {
        m_pOwner->StopPickingColor();
        m_pOwner->Window()->EnableAbort(true);
    } else {
        m_pOwner->Window()->EnableAbort(false);
    }
    m_bPickingDst = on;
    m_pOwner->Window()->ImageView()->ShowColorWheel(on);
    emit SigUpdate(0x63);
}

void CColorLayer::OnInvert(bool on)
{
    m_Data.SetInverted(on);
    emit SigUpdate(0x73);
}

void CColorLayer::OnShowModifiedMask(bool on)
{
    m_Data.SetShowModifiedMask(on);
    // Switching off sends a different bit, 0x04, not merely a smaller set: the two cases ask for
    // different work.
    emit SigUpdate(on ? 0x40 : 0x04);
}

// Carries no index, unlike the remove and move signals, so the receiver has to find out in another
// way which layer is meant.
void CColorLayer::OnSaveModifiedMask() { emit SigSaveModifiedMask(); }

void CColorLayer::OnCopy()
{
    m_pOwner->CopyToBuffer(m_Data);
    // No flag bits are needed as the record is unchanged, but the signal still matters: the
    // refresh enables the paste button once the owner has a copy.
    emit SigUpdate(0);
}

// Replaces the whole record, including the active switch and the view switches kept in it. Index,
// open state and running picks belong to the panel and stay. An empty buffer ends the call before
// the question is asked.
void CColorLayer::OnPaste()
{
    if (!m_pOwner->HasCopyBuffer())
        return;
    if (!Ask(tr("Layer kopieren"), tr("Soll dieser Layer wirklich durch die kopierten Daten ersetzt werden?")))
        return;
    m_Data = m_pOwner->GetCopyBuffer();
    // Comes after the new record is in place and before the signal, so the wheel's refresh already
    // finds the mark cleared.
    m_pColorImage->ClearGreyscaleGenerated();
    emit SigUpdate(0x73);
}

void CColorLayer::OnReset()
{
    if (!Ask(tr("Farbeinstellungen zurücksetzen"), tr("Sollen die Farbeinstellungen wirklich zurückgesetzt werden?")))
        return;
    // Only the parameter part is replaced by that of a new record. This includes the inversion and
    // the stored reset values, while the active switch, the mask display and m_bDstFirstSet keep
    // their state.
    m_Data.m_ParamData = SLayerData().m_ParamData;
    emit SigUpdate(0x73);
}

// Remove and move only report the index and change nothing here; the receiver does the work.
void CColorLayer::OnRemove() { emit SigRemoveLayer(m_iIndex); }
void CColorLayer::OnMoveUp() { emit SigMoveUp(m_iIndex); }
void CColorLayer::OnMoveDown() { emit SigMoveDown(m_iIndex); }
void CColorLayer::OnUpdate(uint flags) { emit SigUpdate(flags); }

void CColorLayer::OnSrcHeadline()
{
    m_Data.SetShowSrcBaseCtrls(!m_Data.m_bShowSrcBaseCtrls);
    // Applied directly so that adjustSize can already work with the new height.
    m_pSrcControls->setVisible(m_Data.m_bShowSrcBaseCtrls);
    adjustSize();
    emit SigUpdate(0);
}

void CColorLayer::OnSrcHue()
{
    const SLayerData::SLayerParamData &p = m_Data.m_ParamData;
    // Only the hue is new; saturation, value and the present range go back in unchanged. The last
    // four arguments are offsets from the source colour, so the lower ones are passed as
    // negatives.
    m_Data.SetSrcColorParam(m_pSrcControls->HueF(), p.m_fSrcSat, p.m_fSrcVal, -m_Data.SrcDHueMin(), m_Data.SrcDHueMax(),
                            -m_Data.SrcDSatMin(), m_Data.SrcDSatMax());
    emit SigUpdate(0x73);
}

void CColorLayer::OnSrcVal()
{
    const SLayerData::SLayerParamData &p = m_Data.m_ParamData;
    m_Data.SetSrcColorParam(p.m_fSrcHue, p.m_fSrcSat, m_pSrcControls->ValF(), -m_Data.SrcDHueMin(), m_Data.SrcDHueMax(),
                            -m_Data.SrcDSatMin(), m_Data.SrcDSatMax());
    emit SigUpdate(0x73);
}

void CColorLayer::OnSrcSat()
{
    const SLayerData::SLayerParamData &p = m_Data.m_ParamData;
    const float half = m_Data.SrcSatSpan() * 0.5f;
    // Keeps the centre half a span away from both ends. With a span of 0.4, half is 0.2 and the
    // upper bound 0.8: a control value of 0.95 is stored as 0.8, and the range ends at 1.0. The
    // next refresh moves the control to the stored value.
    const float sat = Helper::MathClamp(m_pSrcControls->SatF(), half + SLayerData::fLOWER_SAT_LIMIT, 1.0f - half);
    // The range is passed as equal halves, so an uneven one becomes centred on the new saturation,
    // unlike in OnSrcHue and OnSrcVal, which keep both sides as they were.
    m_Data.SetSrcColorParam(p.m_fSrcHue, sat, p.m_fSrcVal, -m_Data.SrcDHueMin(), m_Data.SrcDHueMax(), -half, half);
    emit SigUpdate(0x73);
}

void CColorLayer::OnSrcSoftness()
{
    m_Data.SetSrcSoftness(m_pSoftnessSlider->GetValueFloat());
    emit SigUpdate(0x73);
}

void CColorLayer::OnDstHeadline()
{
    if (!Ask(tr("Quell Farbe kopieren"), tr("Soll die Quell Farbe wirklich ins Ziel kopiert werden?")))
        return;
    const SLayerData::SLayerParamData &p = m_Data.m_ParamData;
    // p refers into the live record, so the three values are taken out before the setters change
    // it.
    const float h = p.m_fSrcHue, s = p.m_fSrcSat, v = p.m_fSrcVal;
    // The order decides what a later reset returns to. Say the source hue is 0.6 and the
    // destination hue 0.2. On the first copy the values are set first, so the reset hue becomes
    // 0.6; on later copies the reset values are taken first, so it becomes 0.2 and the former
    // destination can be brought back.
    if (m_Data.m_bDstFirstSet) {
        m_Data.SetDstHue(h);
        m_Data.SetDstSat(s);
        m_Data.SetDstVal(v);
        SetDstResetValues();
        m_Data.ClearDstFirstSet();
    } else {
        SetDstResetValues();
        m_Data.SetDstHue(h);
        m_Data.SetDstSat(s);
        m_Data.SetDstVal(v);
    }
    emit SigUpdate(0x23);
}

void CColorLayer::OnDstHue()
{
    m_Data.SetDstHue(m_pDstControls->HueF());
    // Destination edits send 0x63, while source edits send 0x73, which adds 0x10. A new slot
    // should follow the side it changes.
    emit SigUpdate(0x63);
}

void CColorLayer::OnDstSat()
{
    m_Data.SetDstSat(m_pDstControls->SatF());
    emit SigUpdate(0x63);
}

void CColorLayer::OnDstVal()
{
    m_Data.SetDstVal(m_pDstControls->ValF());
    emit SigUpdate(0x63);
}

void CColorLayer::OnDstSatContrast()
{
    m_Data.SetDstSatContrast(m_pSatContrastSlider->GetValueFloat());
    emit SigUpdate(0x63);
}

void CColorLayer::OnDstValContrast()
{
    m_Data.SetDstValContrast(m_pValContrastSlider->GetValueFloat());
    emit SigUpdate(0x63);
}

// ---- Refresh --------------------------------------------------------------------------------------

void CColorLayer::Update(uint flags)
{
    // The flags matter only to the wheel, and only while the layer is open. The controls are
    // refreshed whatever the flags, which is why SigUpdate(0) is enough for changes that touch
    // only them.
    if (m_bOpen)
        m_pColorImage->Update(flags);
    UpdateControls();
}

void CColorLayer::UpdateColorElements()
{
    // Each arg call fills the lowest marker left, so red, green and blue go to %1, %2 and %3.
    // Translations must keep all three markers.
    auto tip = [](const QString &text, const QColor &c) {
        return "<H3><p><p style='white-space:pre'>" + text.arg(c.red()).arg(c.green()).arg(c.blue()) +
               "</p></H3><p></p>";
    };
    const QColor src = m_Data.GetSrcColor(), dst = m_Data.GetDstColor();
    m_pSrcColor->setEnabled(m_Data.m_bActive);
    m_pSrcColor->Set(src);
    m_pSrcColor->setToolTip(tip(tr("tooltip Source Color<br/>R: %1<br/>G: %2<br/>B: %3"), src));
    m_pDstColor->setEnabled(m_Data.m_bActive);
    m_pDstColor->Set(dst);
    m_pDstColor->setToolTip(tip(tr("tooltip Destination Color<br/>R: %1<br/>G: %2<br/>B: %3"), dst));
}

// Copies state one way, from the record and the panel's flags to the controls. Check states are
// set silently, so a refresh doesn't look like a user's edit.
void CColorLayer::UpdateControls()
{
    const SLayerData::SLayerParamData &p = m_Data.m_ParamData;
    UpdateColorElements();
    setCheckedSilently(m_pOpenButton, m_bOpen);
    m_pOpenButton->setIcon(QIcon::fromTheme(m_bOpen ? "CM_CloseLayer" : "CM_OpenLayer"));
    m_pNumberLabel->setText(LayerName(-1));
    setCheckedSilently(m_pActiveCheckBox, m_Data.m_bActive);
    setCheckedSilently(m_pPickSrcButton, m_bPickingSrc);
    m_pPickDstButton->setEnabled(m_Data.m_bActive);
    setCheckedSilently(m_pPickDstButton, m_bPickingDst);
    m_pMoveUpButton->setEnabled(m_iIndex > 0);
    // The last layer can't move down: with three layers, index 2 fails 2 < 2. A single layer at
    // index 0 fails 0 < 0.
    m_pMoveDownButton->setEnabled(m_iIndex < qMax(0, m_pOwner->LayerCount() - 1));
    m_pToolArea->setVisible(m_bOpen);
    m_pParamArea->setVisible(m_bOpen);
    m_pParamArea->setEnabled(m_Data.m_bActive);
    // The controls below sit in the hidden areas, so a closed layer skips them and they may hold
    // old values until the layer is opened and refreshed. Anything visible in the header has to be
    // set above this line.
    if (!m_bOpen)
        return;
    m_pInvertButton->setEnabled(m_Data.m_bActive);
    setCheckedSilently(m_pInvertButton, p.m_bInverted);
    m_pPasteButton->setEnabled(m_pOwner->HasCopyBuffer());
    m_pShowMaskButton->setEnabled(m_Data.m_bActive);
    setCheckedSilently(m_pShowMaskButton, m_Data.m_bShowModifiedMask);
    m_pShowMaskButton->setIcon(
        QIcon::fromTheme(m_Data.m_bShowModifiedMask ? "CM_ShowMask" : "CM_ShowMask_disabled"));
    m_pSaveMaskButton->setEnabled(m_Data.m_bActive);
    m_pSrcHeadline->setIcon(
        QIcon::fromTheme(m_Data.m_bShowSrcBaseCtrls ? "CM_SourceShowValues_on" : "CM_SourceShowValues_off"));
    m_pSrcControls->setVisible(m_Data.m_bShowSrcBaseCtrls);
    m_pSrcControls->SetHueF(p.m_fSrcHue);
    m_pSrcControls->SetHueResetF(p.m_fSrcHueReset);
    m_pSrcControls->SetSatF(p.m_fSrcSat);
    m_pSrcControls->SetSatResetF(p.m_fSrcSatReset);
    m_pSrcControls->SetValF(p.m_fSrcVal);
    m_pSrcControls->SetValResetF(p.m_fSrcValReset);
    m_pSoftnessSlider->SetValueFloat(p.m_fSrcSoftness, true);
    m_pDstControls->SetHueF(p.m_fDstHue);
    m_pDstControls->SetHueResetF(p.m_fDstHueReset);
    m_pDstControls->SetSatF(p.m_fDstSat);
    m_pDstControls->SetSatResetF(p.m_fDstSatReset);
    m_pDstControls->SetValF(p.m_fDstVal);
    m_pDstControls->SetValResetF(p.m_fDstValReset);
    m_pSatContrastSlider->SetValueFloat(p.m_fDstSatContrast, true);
    m_pValContrastSlider->SetValueFloat(p.m_fDstValContrast, true);
    // Compares what the controls hold, not the record, so it must stay below the calls that fill
    // them. The copy is offered only if at least one of the three values differs.
    m_pDstHeadline->setEnabled(m_pSrcControls->HueF() != m_pDstControls->HueF() ||
                               m_pSrcControls->SatF() != m_pDstControls->SatF() ||
                               m_pSrcControls->ValF() != m_pDstControls->ValF());
    // Tests against the same defaults that OnReset restores, so the button is off when a reset
    // would change nothing.
    m_pResetButton->setEnabled(p != SLayerData().m_ParamData);
}

} // namespace ColorModule
