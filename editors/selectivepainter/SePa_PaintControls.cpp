/*
 * Provides the painting tool bar: edit buttons, brush and pick modes, and sliders, all acting on
 * the parameter set of the selected mask. One set exists per slot of every mask type, plus a
 * fallback for when no valid mask is selected. A control's handler writes into the set found by
 * SelectedParam and emits SigUpdate with flags; Update carries the set back to the controls. Edit
 * buttons go through OnEdit to SetPainterActive, which switches the painter, and EnableControls
 * then shows the controls that suit the painter's mode. The sets must be created before Clear,
 * Init or any lookup runs.
 */
#include "editors/selectivepainter/SePa_PaintControls.h"

#include "core/paint/MP_sp_brush.h"
#include "editors/selectivepainter/SePa_Host.h"
#include "editors/selectivepainter/SePa_MaskContainer.h"
#include "editors/selectivepainter/SePa_MaskDescription.h"
#include "gui/widgets/GUI_ButtonGroup.h"
#include "gui/widgets/GUI_HideCapsule.h"
#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GUI_Slider.h"
#include "gui/widgets/ShortcutHelper.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QSettings>
#include <QShortcut>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

#include <cstdio>

namespace {

using MD = CSePa_MaskDescription;

QString paintControlsTooltip(const QString &text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

// First set of each mask type, in type order (Standard, Composite, Texture,
// 3-D, Colorfilter, Colorize); the sets of a type follow in slot order.
constexpr int kTypeOffset[MD::kNumTypes] = {0, 14, 18, 34, 35, 43};

// The icon of a theme name with its "_disabled" variant for the disabled
// state; both empty when the theme has no such picture.
void themeIcons(const char *name, QIcon &normal, QIcon &disabled)
{
    const QString n = QLatin1String(name);
    normal = QIcon::fromTheme(n, QIcon());
    disabled = QIcon::fromTheme(n + QStringLiteral("_disabled"), QIcon());
}

// The position of a row in the table is the button id that OnEdit receives. The tooltip is a
// translation key that is only translated when the button is made.
struct SEditButton
{
    const char *icon;
    const char *tooltip;
    int spacingAfter;
};

// The spacing after a button groups them as [add, add clip] [subtract,
// subtract clip] [smooth] [pick, fill].
const SEditButton kEditButtons[CSePa_PaintControls::kNumEditButtons] = {
    {"SP_paint_add", QT_TRANSLATE_NOOP("CSePa_PaintControls", "tooltip Selective Painter Window Paint Mode Add"), 0},
    {"SP_paint_add_clip",
     QT_TRANSLATE_NOOP("CSePa_PaintControls", "tooltip Selective Painter Window Paint Mode Add Clip"), 10},
    {"SP_paint_sub", QT_TRANSLATE_NOOP("CSePa_PaintControls", "tooltip Selective Painter Window Paint Mode Subtract"),
     0},
    {"SP_paint_sub_clip",
     QT_TRANSLATE_NOOP("CSePa_PaintControls", "tooltip Selective Painter Window Paint Mode Subtract Clip"), 10},
    {"SP_paint_smooth", QT_TRANSLATE_NOOP("CSePa_PaintControls", "tooltip Selective Painter Window Paint Mode Smooth"),
     10},
    {"SP_create_mask", QT_TRANSLATE_NOOP("CSePa_PaintControls", "tooltip Selective Painter Window Paint Mode Pick"), 0},
    {"SP_fill_mask", QT_TRANSLATE_NOOP("CSePa_PaintControls", "tooltip Selective Painter Window Paint Mode Fill"), 0},
};

struct SModeButton
{
    const char *icon;
    const char *tooltip;
};

// Position 0: region growth / pick by colour; position 1: ray casting /
// pick by luminance.
const SModeButton kBrushModeButtons[2] = {
    {"SP_mode_fill", QT_TRANSLATE_NOOP("CSePa_PaintControls", "tooltip Selective Painter Window Brush Mode Fill")},
    {"SP_mode_raycast",
     QT_TRANSLATE_NOOP("CSePa_PaintControls", "tooltip Selective Painter Window Brush Mode Raycast")},
};
const SModeButton kPickModeButtons[2] = {
    {"SP_create_fromcolor",
     QT_TRANSLATE_NOOP("CSePa_PaintControls", "tooltip Selective Painter Window Pick Mode Color")},
    {"SP_create_fromluminance",
     QT_TRANSLATE_NOOP("CSePa_PaintControls", "tooltip Selective Painter Window Pick Mode Luminanz")},
};

// The defaults of a set in the sliders' percentages.
struct SDefaults
{
    // The sets below are filled by position, so swapping two members would silently swap their
    // defaults.
    float size, opacity, edgeDetect, softness, tolerance;
};
constexpr SDefaults kDefaultSet{50.0f, 50.0f, 50.0f, 50.0f, 50.0f};
constexpr SDefaults kRedEyesSet{15.0f, 75.0f, 0.0f, 50.0f, 50.5f};
constexpr SDefaults kBeautySet{75.0f, 50.0f, 65.0f, 100.0f, 50.0f};
constexpr SDefaults kCompositeSet{100.0f, 100.0f, 50.0f, 75.0f, 50.0f};

// Both modes start off, which selects position 0 in each mode group: region growth and picking by
// colour.
SSePa_PaintParamDefaults makeDefaults(const SDefaults &d)
{
    SSePa_PaintParamDefaults r;
    r.SetRayCastEnabled(false);
    r.SetPickLuminanceEnabled(false);
    r.SetBrushSizeRel(d.size);
    r.SetOpacityRel(d.opacity);
    r.SetEdgedetectRrel(d.edgeDetect);
    r.SetSoftnessRel(d.softness);
    r.SetToleranceRel(d.tolerance);
    return r;
}

} // namespace

CSePa_PaintControls::CSePa_PaintControls(ISePa_Host *host, QWidget *parent)
    : GUI::CGlobalSectionFrame(parent), m_pSelectivePainter(host)
{
    auto *rows = new QVBoxLayout(this);
    m_pTopRow = new QHBoxLayout;
    m_pBottomRow = new QHBoxLayout;
    rows->addLayout(m_pTopRow);
    rows->addLayout(m_pBottomRow);

    m_pStopShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_pStopShortcut->setContext(Qt::WindowShortcut);
    // Escape is claimed only while the painter is active; otherwise the key stays free for the
    // window.
    m_pStopShortcut->setEnabled(false);
    connect(m_pStopShortcut, &QShortcut::activated, this, &CSePa_PaintControls::OnStopPainting);

    // Without a host the narrow spacing is used.
    const bool wide = host && host->DialogFixedWidth() >= 1500;
    const int groupSpacing = wide ? 30 : 0;
    m_pTopRow->addStretch();
    CreateEditButtons(m_pTopRow);
    m_pTopRow->addSpacing(groupSpacing);
    CreateModeButtons(m_pTopRow);
    m_pTopRow->addSpacing(groupSpacing);
    // The sliders sit in a widget of their own so that SetSlidersBelow can move them between the
    // rows in one piece.
    m_pSliderPanel = new QWidget(this);
    auto *sliderRow = new QHBoxLayout(m_pSliderPanel);
    sliderRow->setContentsMargins(0, 0, 0, 0);
    CreateSliders(sliderRow, wide ? 20 : 10);
    m_pTopRow->addWidget(m_pSliderPanel, 1);
    m_pTopRow->addStretch();
    // Two stretches wait in the bottom row so that the panel can be inserted between them and be
    // centred.
    m_pBottomRow->addStretch();
    m_pBottomRow->addStretch();

    // Clear goes through every set without a null test, so the sets have to be created first.
    CreateParamSets();
    Clear();
    EnableControls();
}

CSePa_PaintControls::~CSePa_PaintControls() = default;

void CSePa_PaintControls::FitToWidth(int width)
{
    // Each slider as wide as its title, value and ends need in the fonts it
    // shows, and each capsule as wide as the widest of its sliders.
    for (GUI::CSliderHideCapsule *capsule :
         {m_pCapsuleSizeTolerance, m_pCapsuleOpacity, m_pCapsuleEdgeDetect, m_pCapsuleSoftness}) {
        // Starts from the fixed minimum, so a slider with short texts does not become narrower
        // than that.
        int least = kSliderMinimumWidth;
        for (int i = 0; i < capsule->ObjectCount(); ++i)
            least = std::max(least, capsule->GetObject(i)->minimumSizeHint().width());
        for (int i = 0; i < capsule->ObjectCount(); ++i)
            capsule->GetObject(i)->setMinimumWidth(least);
        // Size and tolerance share a capsule; giving it the width of the wider one keeps the row
        // from shifting when the mode changes.
        capsule->setMinimumWidth(least);
        // Page 0 is the empty page shown when no slider is active. It gets the same width, so that
        // hiding a slider does not shrink the capsule's minimum.
        if (QWidget *placeholder = capsule->widget(0)) placeholder->setMinimumWidth(least);
    }
    // The sliders go back to the top row first, because the width to be tested is that of the
    // single-row arrangement. Left below, they would make the bar look narrow enough.
    SetSlidersBelow(false);
    Relayout();
    // A bar that needs exactly the given width stays in one row.
    SetSlidersBelow(layout()->totalMinimumSize().width() > width);
    Relayout();
}

bool CSePa_PaintControls::AreSlidersBelow() const
{
    return m_pBottomRow->indexOf(m_pSliderPanel) >= 0;
}

// Does nothing when the panel is already in the wanted row. The insert position is counted in the
// target row: the bottom row holds 2 stretches, giving position 1, and the top row holds 6 items
// without the panel, giving position 5, just before its last stretch.
void CSePa_PaintControls::SetSlidersBelow(bool below)
{
    QHBoxLayout *from = below ? m_pTopRow : m_pBottomRow;
    QHBoxLayout *to = below ? m_pBottomRow : m_pTopRow;
    if (to->indexOf(m_pSliderPanel) >= 0) return;
    from->removeWidget(m_pSliderPanel);
    // Between the two stretches that centre the row.
    to->insertWidget(to->count() - 1, m_pSliderPanel, 1);
}

void CSePa_PaintControls::Relayout()
{
    // The layouts keep the sizes they measured until they are told: the
    // new widths reach the rows only once every level is laid out again.
    for (QLayout *l : {m_pSliderPanel->layout(), layout()}) {
        // The inner layout comes first, since the outer one builds its minimum from the panel's.
        l->invalidate();
        l->activate();
    }
}

void CSePa_PaintControls::CreateEditButtons(QHBoxLayout *panel)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    m_pEditButtonGroup = new GUI::CButtonGroup(true, this);
    connect(m_pEditButtonGroup, &GUI::CButtonGroup::SigButtonPressed, this, &CSePa_PaintControls::OnEdit);
    for (int id = 0; id < kNumEditButtons; ++id) {
        const SEditButton &d = kEditButtons[id];
        auto *button = new GUI::CPushButton(this);
        QIcon normal, disabled;
        themeIcons(d.icon, normal, disabled);
        button->SetIcon(normal, disabled);
        button->setIcon(normal);
        button->setCheckable(true);
        button->setChecked(false);
        button->setFixedSize(30, 30);
        button->setToolTip(paintControlsTooltip(tr(d.tooltip)));
        m_pEditButtonGroup->AddButton(button, id);
        m_apEditButtons[size_t(id)] = button;
        row->addWidget(button);
        if (d.spacingAfter > 0) row->addSpacerItem(new QSpacerItem(d.spacingAfter, 1, QSizePolicy::Fixed, QSizePolicy::Fixed));
    }
    panel->addLayout(row, 1);
}

// Brush and pick buttons share two places: each capsule holds one of each, and EnableControls
// decides which is shown. The two exclusive groups keep the brush choice and the pick choice
// independent of each other.
void CSePa_PaintControls::CreateModeButtons(QHBoxLayout *panel)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    m_pBrushModeGroup = new QButtonGroup(this);
    m_pBrushModeGroup->setExclusive(true);
    m_pPickModeGroup = new QButtonGroup(this);
    m_pPickModeGroup->setExclusive(true);
    connect(m_pBrushModeGroup, &QButtonGroup::idPressed, this, &CSePa_PaintControls::OnBrushMode);
    connect(m_pPickModeGroup, &QButtonGroup::idPressed, this, &CSePa_PaintControls::OnPickMode);

    auto makeButton = [this](const SModeButton &d) {
        auto *button = new GUI::CPushButton(this);
        QIcon normal, disabled;
        themeIcons(d.icon, normal, disabled);
        button->SetIcon(normal, disabled);
        button->setIcon(normal);
        button->setCheckable(true);
        button->setChecked(false);
        button->setFixedSize(30, 30);
        button->setToolTip(paintControlsTooltip(tr(d.tooltip)));
        return button;
    };
    for (int pos = 0; pos < 2; ++pos) {
        auto *capsule = new GUI::CPushButtonHideCapsule(this);
        QPushButton *brush = makeButton(kBrushModeButtons[pos]);
        QPushButton *pick = makeButton(kPickModeButtons[pos]);
        // The objects are added in the same order to both capsules, so a single index pair, kept
        // from the last pass, serves both.
        m_iIdxBrushMode = capsule->AddObject(brush);
        m_iIdxPickMode = capsule->AddObject(pick);
        m_pBrushModeGroup->addButton(brush, pos);
        m_pPickModeGroup->addButton(pick, pos);
        m_apModeCapsules[size_t(pos)] = capsule;
        row->addWidget(capsule, 0, Qt::AlignVCenter);
    }
    panel->addLayout(row, 1);
}

GUI::CSlider *CSePa_PaintControls::CreateSlider(const QString &name, int min, int max, const char *tooltipKey)
{
    auto *slider = new GUI::CSlider(this, name, tr("-"), tr("+"), QStringLiteral("%"), min, max, -1);
    slider->SetStyleSheet(QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"));
    slider->setMinimumWidth(kSliderMinimumWidth);
    slider->setMaximumWidth(220);
    // A provisional reset value; Update replaces it with the default of the selected set.
    slider->SetResetValue(min);
    // The key is translated here at run time; callers wrap the text in QT_TR_NOOP so that the
    // translation tools find it.
    slider->setToolTip(paintControlsTooltip(tr(tooltipKey)));
    return slider;
}

void CSePa_PaintControls::CreateSliders(QHBoxLayout *panel, int spacing)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    // The size starts at 1 while the other sliders start at 0, so the slider can't ask for a brush
    // without extent.
    m_pSliderSize = CreateSlider(tr("Size"), 1, 100, QT_TR_NOOP("tooltip Selective Painter Window Brush Size"));
    m_pSliderSize->SetQuantisationEnabled(true);
    m_pSliderTolerance =
        CreateSlider(tr("Toleranz"), 0, 100, QT_TR_NOOP("tooltip Selective Painter Window Pick Tolerance"));
    m_pSliderOpacity =
        CreateSlider(tr("Opacity"), 0, 100, QT_TR_NOOP("tooltip Selective Painter Window Brush Opacity"));
    m_pSliderEdgeDetect =
        CreateSlider(tr("Edgedetect"), 0, 100, QT_TR_NOOP("tooltip Selective Painter Window Brush Edgedetect"));
    m_pSliderSoftness =
        CreateSlider(tr("Softness"), 0, 100, QT_TR_NOOP("tooltip Selective Painter Window Brush Softness"));
    connect(m_pSliderSize, &GUI::CSlider::SigValueChanged, this, &CSePa_PaintControls::OnBrushSize);
    connect(m_pSliderTolerance, &GUI::CSlider::SigValueChanged, this, &CSePa_PaintControls::OnTolerance);
    connect(m_pSliderOpacity, &GUI::CSlider::SigValueChanged, this, &CSePa_PaintControls::OnOpacity);
    connect(m_pSliderEdgeDetect, &GUI::CSlider::SigValueChanged, this, &CSePa_PaintControls::OnEdgeDetect);
    connect(m_pSliderSoftness, &GUI::CSlider::SigValueChanged, this, &CSePa_PaintControls::OnSoftness);

    // Size is needed only for drawing and tolerance only for picking, so one capsule can hold
    // both. AddObject returns the index that EnableControls later passes to SetActiveObject.
    m_pCapsuleSizeTolerance = new GUI::CSliderHideCapsule(this);
    m_iIdxSize = m_pCapsuleSizeTolerance->AddObject(m_pSliderSize);
    m_iIdxTolerance = m_pCapsuleSizeTolerance->AddObject(m_pSliderTolerance);
    m_pCapsuleOpacity = new GUI::CSliderHideCapsule(this);
    m_iIdxOpacity = m_pCapsuleOpacity->AddObject(m_pSliderOpacity);
    m_pCapsuleEdgeDetect = new GUI::CSliderHideCapsule(this);
    m_iIdxEdgeDetect = m_pCapsuleEdgeDetect->AddObject(m_pSliderEdgeDetect);
    m_pCapsuleSoftness = new GUI::CSliderHideCapsule(this);
    m_iIdxSoftness = m_pCapsuleSoftness->AddObject(m_pSliderSoftness);

    bool first = true;
    for (GUI::CSliderHideCapsule *capsule :
         {m_pCapsuleSizeTolerance, m_pCapsuleOpacity, m_pCapsuleEdgeDetect, m_pCapsuleSoftness}) {
        // The gap goes before each capsule except the first, so the row has no spare space at its
        // ends.
        if (!first) row->addSpacing(spacing);
        first = false;
        row->addWidget(capsule, 0, Qt::AlignVCenter);
    }
    panel->addLayout(row, 1);
}

void CSePa_PaintControls::CreateParamSets()
{
    auto make = [this](int index, SSePa_ParamBase::EType kind, std::uint32_t slot, const SDefaults &d) {
        m_apPaintParams[size_t(index)] = std::make_unique<CSePa_PaintParam>(kind, slot, makeDefaults(d));
    };
    for (int type = 0; type < MD::kNumTypes; ++type) {
        // Relies on the paint kinds following ePT_PAINT_STANDARD in the same order as the mask
        // types.
        const auto kind = SSePa_ParamBase::EType(SSePa_ParamBase::ePT_PAINT_STANDARD + type);
        const unsigned count = MD::sMaxSubTypes(MD::EType(type));
        // Covers every slot, offered or not, so that each index sParamIndex can return has a set
        // behind it: 14 + 4 + 16 + 1 + 8 + 5 = 48.
        for (unsigned slot = 0; slot < count; ++slot) {
            SDefaults d = kDefaultSet;
            // Slots 12 and 13 are eST_REDEYES and eST_BEAUTY, since a Standard slot equals the
            // sub-type's value.
            if (type == MD::eMT_STANDARD && slot == 12) d = kRedEyesSet;
            if (type == MD::eMT_STANDARD && slot == 13) d = kBeautySet;
            if (type == MD::eMT_COMPOSITE) d = kCompositeSet;
            make(kTypeOffset[type] + int(slot), kind, slot, d);
        }
    }
    // The fallback has no kind and no slot index, which sets it apart from the sets of real masks.
    make(kFallbackSet, SSePa_ParamBase::ePT_NONE, SSePa_ParamBase::kNoIndex, kDefaultSet);
}

// ---- Sets -------------------------------------------------------------------------------

int CSePa_PaintControls::sParamIndex(const CSePa_MaskDescription &desc)
{
    // An unset description ends here, before its type of -1 could be used as an array index.
    if (!desc.IsValid()) return kFallbackSet;
    const int type = int(desc.m_eType);
    if (type < 0 || type >= MD::kNumTypes) return kFallbackSet;
    const unsigned slot = desc.SubTypeIdx();
    if (slot >= MD::sMaxSubTypes(desc.m_eType)) return kFallbackSet;
    // eST_COMPOSITE_3 has type 1 and slot 2, so it uses set 14 + 2 = 16.
    return kTypeOffset[type] + int(slot);
}

// The set stays owned by the controls and the result is not null once the sets exist.
CSePa_PaintParam *CSePa_PaintControls::GetPaintParam(const CSePa_MaskDescription &desc)
{
    const int index = sParamIndex(desc);
    CSePa_PaintParam *set = m_apPaintParams[size_t(index)].get();
    // The fallback is reset at each lookup, so a setting changed while no mask is selected does
    // not carry over to the next lookup.
    if (index == kFallbackSet) set->Reset();
    return set;
}

const CSePa_PaintParam *CSePa_PaintControls::GetPaintParam(const CSePa_MaskDescription &desc) const
{
    const int index = sParamIndex(desc);
    CSePa_PaintParam *set = m_apPaintParams[size_t(index)].get();
    // Even this const version resets the fallback: const covers the owning pointer, not the set it
    // points to.
    if (index == kFallbackSet) set->Reset();
    return set;
}

// Looked up anew on each call, so a handler writes to the mask selected at that moment. Without a
// host the empty description leads to the fallback.
CSePa_PaintParam &CSePa_PaintControls::SelectedParam()
{
    static const CSePa_MaskDescription none;
    return *GetPaintParam(m_pSelectivePainter ? m_pSelectivePainter->MaskContainer().GetSelectedMask() : none);
}

void CSePa_PaintControls::Init()
{
    m_bExternalActivation = false;
    // Used as it stands when there is no host or no valid source image.
    float factor = 0.5f;
    if (m_pSelectivePainter) {
        const Helper::SImageMetric source = m_pSelectivePainter->GetSourceImage();
        if (source.IsValid())
            factor = MP_UI_MatchSPBrushSizeToReferenceSize(source.size.width(), source.size.height(), 1.0f);
    }
    // The same factor goes to every set, the fallback included, so that all are initialised for
    // the same image size.
    for (auto &set : m_apPaintParams) set->Init(factor);
    m_pEditButtonGroup->SetEnabledButtonById(-1, true);
}

// Resets the sets but not the controls; the sliders show the new values after Update.
void CSePa_PaintControls::Clear()
{
    m_bExternalActivation = false;
    for (auto &set : m_apPaintParams) set->Reset();
}

// ---- Painter ------------------------------------------------------------------------------

void CSePa_PaintControls::SetPainterActive(CSePa_Painter::EMode mode, int dataId, bool external)
{
    m_bExternalActivation = false;
    // Accepts two combinations: an external request that names a data id, or an internal one with
    // -1. Other calls, such as an internal one with id 3, leave the painter as it is and only
    // switch Escape off.
    if (m_pSelectivePainter && ((external && dataId != -1) || (!external && dataId == -1))) {
        m_bExternalActivation = external;
        CSePa_Painter &painter = m_pSelectivePainter->Painter();
        painter.SetActive(mode, dataId);
        // Read after SetActive, so that choosing no mode also releases the Escape key.
        m_pStopShortcut->setEnabled(painter.IsActive());
        return;
    }
    m_pStopShortcut->setEnabled(false);
}

void CSePa_PaintControls::OnEdit(int id)
{
    std::printf("CSePa_PaintControls::OnEdit() -> Button id: %d\n", id);
    // Stays at no mode for an unlisted id such as -1; this is how unchecking the buttons switches
    // the painter off.
    CSePa_Painter::EMode mode = CSePa_Painter::eMODE_NONE;
    quint32 flags = eUPDATE_REFRESH;
    switch (id) {
    case eEDIT_ADD: mode = CSePa_Painter::eMODE_ADD; flags = eUPDATE_BRUSH; break;
    case eEDIT_ADD_CLIP: mode = CSePa_Painter::eMODE_ADD_CLIP; flags = eUPDATE_BRUSH; break;
    case eEDIT_SUBTRACT: mode = CSePa_Painter::eMODE_SUBTRACT; flags = eUPDATE_BRUSH; break;
    case eEDIT_SUBTRACT_CLIP: mode = CSePa_Painter::eMODE_SUBTRACT_CLIP; flags = eUPDATE_BRUSH; break;
    case eEDIT_SMOOTH: mode = CSePa_Painter::eMODE_SMOOTH; flags = eUPDATE_BRUSH; break;
    case eEDIT_PICK: mode = CSePa_Painter::eMODE_PICK; flags = eUPDATE_PICK_PREVIEW; break;
    // Fill keeps the plain refresh flag, unlike the brush modes and pick.
    case eEDIT_FILL: mode = CSePa_Painter::eMODE_FILL; break;
    default: break;
    }
    // The painter is switched before the signal, so that receivers already see the new mode.
    SetPainterActive(mode, -1, false);
    emit SigUpdate(flags);
}

void CSePa_PaintControls::OnStopPainting()
{
    // Ends an external activation as well, so that the next EnableControls no longer holds the
    // edit buttons back for it.
    m_bExternalActivation = false;
    m_pStopShortcut->setEnabled(false);
    // Unchecks every edit button and reports id -1, which switches the
    // painter off through OnEdit.
    m_pEditButtonGroup->SetEnabledButtonById(-1, false);
}

// Gives the keyboard focus back to the checked edit button; when none is checked the focus stays
// where it is.
void CSePa_PaintControls::OnRestoreEditFocus()
{
    for (GUI::CPushButton *button : m_apEditButtons)
        if (button->isChecked()) {
            button->setFocus(Qt::OtherFocusReason);
            return;
        }
}

// ---- Settings of the selected mask -----------------------------------------------------

void CSePa_PaintControls::OnBrushMode(int id)
{
    // The id is the button's position, where 1 stands for ray casting; Update uses the same
    // mapping in reverse.
    SelectedParam().m_sUser.m_bRayCastEnabled = id == 1;
    emit SigUpdate(eUPDATE_BRUSH);
}

void CSePa_PaintControls::OnPickMode(int id)
{
    SelectedParam().m_sUser.m_bPickLuminanceEnabled = id == 1;
    emit SigUpdate(eUPDATE_REFRESH);
}

void CSePa_PaintControls::OnBrushSize()
{
    // Handlers of the sliders store the value on the same scale on which Update shows it, so no
    // conversion is needed on either way.
    SelectedParam().SetBrushSizeRel(m_pSliderSize->GetValueFloat());
    emit SigUpdate(eUPDATE_BRUSH | eUPDATE_PARTIAL);
}

void CSePa_PaintControls::OnTolerance()
{
    SelectedParam().SetToleranceRel(m_pSliderTolerance->GetValueFloat());
    emit SigUpdate(eUPDATE_BRUSH | eUPDATE_PARTIAL);
}

void CSePa_PaintControls::OnOpacity()
{
    SelectedParam().SetOpacityRel(m_pSliderOpacity->GetValueFloat());
    emit SigUpdate(eUPDATE_BRUSH | eUPDATE_PARTIAL);
}

void CSePa_PaintControls::OnEdgeDetect()
{
    // Writes only the selected mask's set; the edge detection of other masks keeps its own value.
    SelectedParam().SetEdgeDetectRel(m_pSliderEdgeDetect->GetValueFloat());
    emit SigUpdate(eUPDATE_BRUSH | eUPDATE_PARTIAL);
}

void CSePa_PaintControls::OnSoftness()
{
    SelectedParam().SetSoftnessRel(m_pSliderSoftness->GetValueFloat());
    emit SigUpdate(eUPDATE_BRUSH | eUPDATE_PARTIAL);
}

// ---- Display --------------------------------------------------------------------------------

void CSePa_PaintControls::Update()
{
    const CSePa_PaintParam &set = SelectedParam();
    const CSePa_PaintParam::SUserParam &u = set.m_sUser;
    const SSePa_PaintParamDefaults &d = u.m_sDefaults;
    // The second argument sets the value without a change signal; otherwise showing a set would
    // run the handlers and send SigUpdate again.
    m_pSliderSize->SetValueFloat(u.m_fBrushSizeRel, true);
    m_pSliderTolerance->SetValueFloat(u.m_fToleranceRel, true);
    m_pSliderOpacity->SetValueFloat(u.m_fOpacityRel, true);
    m_pSliderEdgeDetect->SetValueFloat(u.m_fEdgeDetectRel, true);
    m_pSliderSoftness->SetValueFloat(u.m_fSoftnessRel, true);
    // Resetting a slider returns to the default of this mask type and slot: for red eyes the size
    // goes back to 15, for a composite mask to 100.
    m_pSliderSize->SetResetValueFloat(d.m_fBrushSizeRel);
    m_pSliderTolerance->SetResetValueFloat(d.m_fToleranceRel);
    m_pSliderOpacity->SetResetValueFloat(d.m_fOpacityRel);
    m_pSliderEdgeDetect->SetResetValueFloat(d.m_fEdgeDetectRel);
    m_pSliderSoftness->SetResetValueFloat(d.m_fSoftnessRel);
    // Checking a button from code does not emit idPressed, so OnBrushMode is not run by this.
    if (QAbstractButton *b = m_pBrushModeGroup->button(u.m_bRayCastEnabled ? 1 : 0)) b->setChecked(true);
    if (QAbstractButton *b = m_pPickModeGroup->button(u.m_bPickLuminanceEnabled ? 1 : 0)) b->setChecked(true);
    // Comes last, as the painter's mode may also have changed since the controls were last shown.
    EnableControls();
}

// Derives what is visible from the painter's mode. Drawing shows the brush modes, size, opacity,
// edge detection and softness; picking shows the pick modes and tolerance; filling shows opacity
// alone. Without a host or an active image everything but the disabled edit buttons is hidden.
void CSePa_PaintControls::EnableControls()
{
    const bool image = m_pSelectivePainter && m_pSelectivePainter->IsImageActive();
    bool draw = false, pick = false, fill = false, maskSelected = false;
    if (m_pSelectivePainter) {
        const CSePa_Painter &painter = m_pSelectivePainter->Painter();
        draw = image && painter.IsDrawMode();
        pick = image && painter.IsPickMode();
        fill = image && painter.IsFillMode();
        maskSelected = m_pSelectivePainter->MaskContainer().IsMaskSelected();
    }
    // While another part of the editor has activated the painter, the edit buttons are blocked so
    // that they can't change its mode midway.
    m_pEditButtonGroup->SetEnabled(!m_bExternalActivation && image && maskSelected);

    // The index -1 selects no object, which leaves the capsule on its empty page.
    const int mode = draw ? m_iIdxBrushMode : (pick ? m_iIdxPickMode : -1);
    for (GUI::CPushButtonHideCapsule *capsule : m_apModeCapsules) capsule->SetActiveObject(mode);
    m_pCapsuleSizeTolerance->SetActiveObject(draw ? m_iIdxSize : (pick ? m_iIdxTolerance : -1));
    m_pCapsuleOpacity->SetActiveObject(draw || fill ? m_iIdxOpacity : -1);
    m_pCapsuleEdgeDetect->SetActiveObject(draw ? m_iIdxEdgeDetect : -1);
    m_pCapsuleSoftness->SetActiveObject(draw ? m_iIdxSoftness : -1);
}

GUI::CPushButton *CSePa_PaintControls::EditButton(int id) const
{
    return id >= 0 && id < kNumEditButtons ? m_apEditButtons[size_t(id)] : nullptr;
}

QPushButton *CSePa_PaintControls::BrushModeButton(int position) const
{
    return qobject_cast<QPushButton *>(m_pBrushModeGroup->button(position));
}

QPushButton *CSePa_PaintControls::PickModeButton(int position) const
{
    return qobject_cast<QPushButton *>(m_pPickModeGroup->button(position));
}

// Takes the capsule's position in the row from 0 to 3 and returns null for other numbers or when
// the capsule shows its empty page.
GUI::CSlider *CSePa_PaintControls::ShownSlider(int capsule) const
{
    const GUI::CSliderHideCapsule *c[4] = {m_pCapsuleSizeTolerance, m_pCapsuleOpacity, m_pCapsuleEdgeDetect,
                                           m_pCapsuleSoftness};
    if (capsule < 0 || capsule >= 4 || c[capsule]->currentIndex() < 1) return nullptr;
    // Page 0 is the empty one, so the object index is one less than the page: page 2 of the first
    // capsule is object 1, the tolerance slider.
    return c[capsule]->GetObject(c[capsule]->currentIndex() - 1);
}

QPushButton *CSePa_PaintControls::ShownModeButton(int position) const
{
    if (position < 0 || position >= 2) return nullptr;
    const GUI::CPushButtonHideCapsule *c = m_apModeCapsules[size_t(position)];
    // Same page rule as in ShownSlider.
    if (c->currentIndex() < 1) return nullptr;
    return c->GetObject(c->currentIndex() - 1);
}

// ---- Shortcuts ----------------------------------------------------------------------------

void CSePa_PaintControls::CreateShortcuts(CShortcutHelper *helper)
{
    if (!helper) return;
    // Connects a named shortcut to a method of a control. The control's own signals then run the
    // usual handlers, so keys and mouse share one path; a null shortcut is skipped.
    auto bind = [this, helper](const char *key, auto *target, auto method) {
        if (QShortcut *sc = helper->CreateShortcut(this, QLatin1String(key), CShortcutHelper::eModifierNone))
            connect(sc, &QShortcut::activated, target, method);
    };
    // Must follow the order of the button ids, since the loop pairs key and button by position.
    static const char *const kEditKeys[kNumEditButtons] = {"paintModeAdd",   "paintModeAddClip", "paintModeSubtract",
                                                           "paintModeSubtractClip", "paintModeSmooth",
                                                           "paintModePick",  "paintModeFill"};
    for (int id = 0; id < kNumEditButtons; ++id)
        bind(kEditKeys[id], m_apEditButtons[size_t(id)], &QAbstractButton::click);
    // A click from code emits the pressed signal too, so the group reports the id and OnBrushMode
    // runs. A disabled button ignores it.
    bind("brushModeFill", m_pBrushModeGroup->button(0), &QAbstractButton::click);
    bind("brushModeRaycast", m_pBrushModeGroup->button(1), &QAbstractButton::click);
    // Two shortcut names lead to the same step, so the size can be bound to two different keys.
    bind("brushSizePlusA", m_pSliderSize, &GUI::CSlider::SingleStepPlus);
    bind("brushSizePlusB", m_pSliderSize, &GUI::CSlider::SingleStepPlus);
    bind("brushSizeMinusA", m_pSliderSize, &GUI::CSlider::SingleStepMinus);
    bind("brushSizeMinusB", m_pSliderSize, &GUI::CSlider::SingleStepMinus);
    bind("brushOpacityPlus", m_pSliderOpacity, &GUI::CSlider::SingleStepPlus);
    bind("brushOpacityMinus", m_pSliderOpacity, &GUI::CSlider::SingleStepMinus);
    bind("brushEdgeDetectPlus", m_pSliderEdgeDetect, &GUI::CSlider::SingleStepPlus);
    bind("brushEdgeDetectMinus", m_pSliderEdgeDetect, &GUI::CSlider::SingleStepMinus);
    bind("brushSoftnessPlus", m_pSliderSoftness, &GUI::CSlider::SingleStepPlus);
    bind("brushSoftnessMinus", m_pSliderSoftness, &GUI::CSlider::SingleStepMinus);
}

// ---- Project section ------------------------------------------------------------------------

void CSePa_PaintControls::tSave(QSettings &settings) const
{
    std::printf("CSePa_PaintControls::tSave()\n");
    // Saves 23 sets: 11 Standard, 4 Composite and 8 Colorfilter. The other slots are skipped, and
    // sIsEnabled prints a line for each of them. The fallback set lies outside the loops and is
    // not written.
    for (int type = 0; type < MD::kNumTypes; ++type)
        for (unsigned slot = 0; slot < MD::sMaxSubTypes(MD::EType(type)); ++slot)
            if (MD::sIsEnabled(MD::EType(type), slot)) m_apPaintParams[size_t(kTypeOffset[type] + int(slot))]->Save(settings);
}

void CSePa_PaintControls::tLoad(QSettings &settings, QPair<int, int> &version)
{
    std::printf("CSePa_PaintControls::tLoad()\n");
    // Walks the same slots as tSave, so both must use the same condition. Sets of slots that are
    // not offered keep the values they have.
    for (int type = 0; type < MD::kNumTypes; ++type)
        for (unsigned slot = 0; slot < MD::sMaxSubTypes(MD::EType(type)); ++slot)
            if (MD::sIsEnabled(MD::EType(type), slot))
                m_apPaintParams[size_t(kTypeOffset[type] + int(slot))]->Load(settings, version);
}
