/*
 * Builds the mask panel of the selective painter and keeps it in step with the mask container. A
 * type index ties the static tables, the type buttons and the control pages together. Init decides
 * which types are offered, and showing the panel selects the first of them; choosing a type fills
 * the sub-type list, and choosing an entry there emits SigSelected with the mask's description.
 * Edits by the user go straight into the selected mask's record and then through Recompute. Update
 * carries the state the other way, from the container into the widgets.
 */
#include "editors/selectivepainter/SePa_MaskControls.h"

#include "gui/base/AppServices.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GUI_Slider.h"
#include "gui/widgets/GuiHelpers.h"
#include "gui/windows/GuiMessages.h"

#include <QButtonGroup>
#include <QEnterEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

using MD = CSePa_MaskDescription;

// Mask type by type index. The tables below and the button ids use the same index, so a change of
// order here has to be made in all of them.
const MD::EType CSePa_MaskControls::s_pType[kNumTypes] = {MD::eMT_STANDARD, MD::eMT_COMPOSITE,   MD::eMT_TEXTURE,
                                                          MD::eMT_3D,       MD::eMT_COLORFILTER, MD::eMT_COLORIZE};
// Bit of each type index in the mask given to Init. The bits do not follow the index: a mask of 5
// (1 + 4) enables the standard and composite types, indexes 0 and 1.
const unsigned int CSePa_MaskControls::s_puiTypeMask[kNumTypes] = {1, 4, 8, 32, 2, 16};
// Slot shown at each list position of the standard type: position 1 shows slot 12 and the last
// position slot 6. Each slot from 0 to 13 must appear exactly once, or a mask would be missing
// from the list or listed twice.
const unsigned int CSePa_MaskControls::s_puiStandardOrder[14] = {0, 12, 13, 1, 2, 5, 3, 4, 7, 8, 9, 10, 11, 6};

namespace {

struct STypeEntry
{
    const char *icon;
    const char *tooltip;
};
// Indexed by type index. QT_TRANSLATE_NOOP only marks the keys for translation; ToolTip translates
// them when the button is built.
const STypeEntry kTypeTable[CSePa_MaskControls::kNumTypes] = {
    {"SP_ModeEffects", QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Type Select Standard")},
    {"SP_ModeComposite",
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Type Select Composite")},
    {"SP_ModeTexture", QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Type Select Texture")},
    {"SP_Mode3D", QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Type Select 3D")},
    {"SP_ModeColorFilter", QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Type Colorfilter")},
    {"SP_ModeColorize", QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Type Colorize")},
};
// Order of the type buttons in their row, by type index.
const int kTypeRowOrder[CSePa_MaskControls::kNumTypes] = {0, 4, 5, 1, 2, 3};

// A name the theme lacks gives an empty icon, so the button stays usable but shows no picture.
QIcon themeIcon(const char *name) { return QIcon::fromTheme(QString::fromLatin1(name), QIcon()); }

QIcon squareIcon(const QColor &colour)
{
    QPixmap pixmap(5, 5);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// Reads plain hex digits such as "3f3f3f"; a leading # makes the conversion fail. On failure the
// colour is left untouched and false is returned.
bool parseHexColour(const QString &text, QColor &colour)
{
    bool ok = false;
    const uint rgb = text.trimmed().toUInt(&ok, 16);
    if (ok) colour = QColor(QRgb(rgb));
    return ok;
}

} // namespace

// ---- CSePa_TypeControlStack ----------------------------------------------------

CSePa_TypeControlStack::CNestedTypeControl::CNestedTypeControl(QWidget *box, QWidget *parent)
    : QWidget(parent), m_pBox(box)
{
    // With an ignored height a page asks for no room until ShowCurrentIndex makes it the visible
    // one.
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Ignored);
    // The style sheet in SetBackground selects by this name, so the gradient applies to the page
    // and not to the controls in it.
    setObjectName(QStringLiteral("TypeControl"));
    new QVBoxLayout(this);
}

// Gives the page a darker cut-out of the gradient between the two box colours. The page's top and
// bottom are taken as fractions of the box height: in a box 400 high, a page at y 100 with height
// 200 runs from 0.25 to 0.75. A page without a box, such as the empty one, is left plain.
void CSePa_TypeControlStack::CNestedTypeControl::SetBackground()
{
    if (!m_pBox) return;
    // Settles the box at its present content first, since the fractions below depend on its
    // height.
    m_pBox->adjustSize();
    const int boxHeight = m_pBox->height();
    float t0 = 0.0f, t1 = 0.0f;
    if (boxHeight > 0) {
        // mapTo needs the box to be an ancestor of the page, which holds because the stack sits in
        // the box's layout.
        const int y = mapTo(m_pBox, QPoint(0, 0)).y();
        t0 = float(y) / float(boxHeight);
        t1 = float(y + height()) / float(boxHeight);
    }
    QColor a, b;
    // If a style code does not resolve to a hex colour, the previous style sheet stays.
    if (!parseHexColour(GUI::ReplaceStyleSheetCodes(QStringLiteral("STYLE_BOXCOLOR+1")), a) ||
        !parseHexColour(GUI::ReplaceStyleSheetCodes(QStringLiteral("STYLE_BOXCOLOR")), b))
        return;
    const QColor start = Helper::MathLerp(a, b, t0).darker(115);
    const QColor end = Helper::MathLerp(a, b, t1).darker(115);
    QString sheet = QStringLiteral("#TypeControl { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
                                   "#ColorStart, stop: 1 #ColorEnd); }");
    // name() returns "#rrggbb" and the template already has the #, so the first character is cut
    // off.
    sheet.replace(QStringLiteral("ColorStart"), start.name().mid(1));
    sheet.replace(QStringLiteral("ColorEnd"), end.name().mid(1));
    setStyleSheet(sheet);
}

// The page's place in the box is only known once it is laid out, so the gradient is worked out
// again on every resize and show.
void CSePa_TypeControlStack::CNestedTypeControl::resizeEvent(QResizeEvent *event)
{
    SetBackground();
    QWidget::resizeEvent(event);
}

void CSePa_TypeControlStack::CNestedTypeControl::showEvent(QShowEvent *event)
{
    SetBackground();
    QWidget::showEvent(event);
}

// Page 0 is an empty page shown while the controls are disabled. The page of type index i is
// therefore page i + 1.
CSePa_TypeControlStack::CSePa_TypeControlStack(QWidget *parent) : QStackedWidget(parent)
{
    auto *empty = new CNestedTypeControl(nullptr, this);
    empty->layout()->setContentsMargins(0, 0, 0, 0);
    addWidget(empty);
}

// Shows the page of the chosen type, or the empty page when disabled. m_iCurrentIndex is a type
// index while currentIndex() is a page number: type index 2 is page 3. A page number out of range
// falls back to the empty page.
void CSePa_TypeControlStack::ShowCurrentIndex(bool enabled)
{
    int wanted = enabled ? m_iCurrentIndex + 1 : 0;
    if (wanted < 0 || wanted >= count()) wanted = 0;
    if (currentIndex() == wanted) return;
    setCurrentIndex(wanted);
    // The stack's size hint is the largest of its pages, and an ignored height counts as zero.
    // Letting only the visible page ask for height makes the stack shrink to it.
    for (int i = 0; i < count(); ++i)
        widget(i)->setSizePolicy(QSizePolicy::MinimumExpanding,
                                 i == wanted ? QSizePolicy::Maximum : QSizePolicy::Ignored);
    adjustSize();
}

// Type index 3 is the 3D type. The test is on the chosen type, so the signal also comes while the
// empty page is showing.
void CSePa_TypeControlStack::enterEvent(QEnterEvent *event)
{
    if (m_iCurrentIndex == 3) emit SigEnter();
    QStackedWidget::enterEvent(event);
}

void CSePa_TypeControlStack::leaveEvent(QEvent *event)
{
    if (m_iCurrentIndex == 3) emit SigLeave();
    QStackedWidget::leaveEvent(event);
}

// ---- Construction ----------------------------------------------------------------

CSePa_MaskControls::CSePa_MaskControls(ISePa_Host *host, QWidget *parent)
    : CSePa_ControlBase<CSePa_ScrollArea>(host, parent)
{
    // Runs before the thumbnails are created, which is why Reset checks them for null.
    Reset();
    // A transparent square instead of no icon keeps the entry's text in place when a mask is
    // switched on or off.
    m_InactiveMaskIcon = squareIcon(QColor(0, 0, 0, 0));
    m_ActiveMaskIcon = squareIcon(QColor(Qt::green));

    setFixedWidth(350);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll bar that is always there keeps the width left for the content the same for every
    // type page.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);

    // Built in the viewport, where setWidget puts it.
    auto *content = new QWidget(viewport());
    auto *contentLayout = new QVBoxLayout(content);
    // The content follows its layout's size hint, so it grows and shrinks with the type page.
    // setWidgetResizable(false) below keeps the scroll area from overriding that size.
    contentLayout->setSizeConstraint(QLayout::SetFixedSize);
    contentLayout->addSpacing(14);
    auto *box = new QGroupBox(tr("Mask control"), content);
    box->setFixedWidth(320);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    auto *boxLayout = new QVBoxLayout(box);
    contentLayout->addWidget(box);

    CreateTypeSelector(boxLayout);
    boxLayout->addSpacing(10);
    CreateMaskSelector(boxLayout);
    CreateMaskControls(boxLayout);
    CreateGeneralControls(box);
    boxLayout->addSpacing(10);
    CreateTypeControls(box, boxLayout);

    setWidget(content);
    setWidgetResizable(false);
}

CSePa_MaskControls::~CSePa_MaskControls() = default;

// The widget a layout belongs to, used as the parent of new controls so that none of them starts
// as a window of its own. Falls back to the panel.
QWidget *CSePa_MaskControls::LayoutOwner(QLayout *layout)
{
    return layout && layout->parentWidget() ? layout->parentWidget() : this;
}

// The markup makes Qt treat the text as rich text, which it wraps over several lines.
QString CSePa_MaskControls::ToolTip(const char *key) const
{
    return QStringLiteral("<H3><p>") + tr(key) + QStringLiteral("</p></H3><p></p>");
}

// Counts the available types and creates a button for every type, available or not, so that button
// ids and array places equal the type index. All stay hidden until ShowTypeSelectors.
void CSePa_MaskControls::CreateTypeSelector(QVBoxLayout *layout)
{
    for (int i = 0; i < kNumTypes; ++i) {
        if (!IsAvailable(i)) continue;
        ++m_iNumAvailableTypes;
        if (!IsTypeIdxValid(m_iFirstAvailableTypeIdx)) m_iFirstAvailableTypeIdx = i;
    }
    auto *row = new QHBoxLayout();
    layout->addLayout(row);
    m_pTypeGroup = new QButtonGroup(this);
    m_pTypeGroup->setExclusive(true);
    // idPressed comes when the button goes down, not on release, and carries the type index.
    connect(m_pTypeGroup, &QButtonGroup::idPressed, this, qOverload<int>(&CSePa_MaskControls::OnTypeSelected));
    for (int i = 0; i < kNumTypes; ++i) {
        auto *b = new QPushButton(LayoutOwner(layout));
        // lround rounds the half upwards, so the button is 47 pixels wide.
        b->setFixedSize(int(std::lround(46.5)), 30);
        b->setCheckable(true);
        b->setChecked(false);
        b->setIcon(themeIcon(kTypeTable[i].icon));
        b->setToolTip(ToolTip(kTypeTable[i].tooltip));
        b->hide();
        m_pTypeGroup->addButton(b, i);
        m_apTypeButtons[size_t(i)] = b;
    }
    // Adds the buttons in display order: standard, colour filter, colorize, composite, texture,
    // 3D.
    for (int i : kTypeRowOrder)
        row->addWidget(m_apTypeButtons[size_t(i)]);
    row->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Fixed));
}

void CSePa_MaskControls::CreateMaskSelector(QVBoxLayout *layout)
{
    auto *row = new QHBoxLayout();
    layout->addLayout(row);

    m_pActivateButton = new GUI::CPushButton(LayoutOwner(layout));
    m_pActivateButton->setFixedSize(30, 30);
    m_pActivateButton->setToolTip(ToolTip(QT_TR_NOOP("tooltip Selective Painter Window Activate Mask")));
    m_pActivateButton->setCheckable(true);
    m_pActivateButton->setChecked(false);
    row->addWidget(m_pActivateButton, 0, Qt::AlignLeft);
    connect(m_pActivateButton, &QPushButton::clicked, this, &CSePa_MaskControls::OnActivate);

    m_pSubTypeSelector = new GUI::CComboBox(LayoutOwner(layout));
    m_pSubTypeSelector->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_pSubTypeSelector->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pSubTypeSelector->setToolTip(ToolTip(QT_TR_NOOP("tooltip Selective Painter Window Subtype Selector")));
    row->addWidget(m_pSubTypeSelector);
    // This signal also fires when code changes the index or the entries, so code that fills the
    // list blocks it.
    connect(m_pSubTypeSelector, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CSePa_MaskControls::OnSubTypeSelected);

    m_pRemoveButton = new GUI::CPushButton(LayoutOwner(layout));
    m_pRemoveButton->setFixedSize(30, 30);
    m_pRemoveButton->setIcon(themeIcon("SP_RemoveMask"));
    m_pRemoveButton->setToolTip(ToolTip(QT_TR_NOOP("tooltip Selective Painter Window Remove Mask")));
    row->addWidget(m_pRemoveButton, 0, Qt::AlignRight);
    connect(m_pRemoveButton, &QPushButton::clicked, this, &CSePa_MaskControls::OnRemove);
}

void CSePa_MaskControls::CreateMaskControls(QVBoxLayout *layout)
{
    auto *column = new QVBoxLayout();
    layout->addLayout(column);

    m_pIntensitySlider = new GUI::CSlider(LayoutOwner(layout), tr("Intensity"), tr("-"), tr("+"));
    m_pIntensitySlider->SetStyleSheet(QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"));
    m_pIntensitySlider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    m_pIntensitySlider->setToolTip(ToolTip(QT_TR_NOOP("tooltip Selective Painter Window Mask Intensity")));
    m_pIntensitySlider->SetResetValueFloat(SSePa_MaskBufferParam::sDefaultIntensityRel());
    column->addWidget(m_pIntensitySlider);
    connect(m_pIntensitySlider, &GUI::CSlider::SigValueChanged, this, &CSePa_MaskControls::OnIntensity);

    m_pLayerFXSelector = new GUI::CComboBox(LayoutOwner(layout));
    m_pLayerFXSelector->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_pLayerFXSelector->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pLayerFXSelector->setToolTip(ToolTip(QT_TR_NOOP("tooltip Selective Painter Window Layer FX Selector")));
    // Filled before the connect below. Otherwise the first entry would call OnLayerFXSelected,
    // which reads the type stack, and that is created later in the constructor.
    if (m_pSelectivePainter) m_pSelectivePainter->FillLayerEffectComboBox(m_pLayerFXSelector);
    m_pLayerFXSelector->setMaxVisibleItems(28);
    column->addWidget(m_pLayerFXSelector);
    connect(m_pLayerFXSelector, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CSePa_MaskControls::OnLayerFXSelected);
}

void CSePa_MaskControls::CreateTypeControls(QGroupBox *box, QVBoxLayout *layout)
{
    // The image view listens to SigEnter and SigLeave; the editor window
    // connects them, since it owns both panels.
    m_pTypeStack = new CSePa_TypeControlStack(this);
    m_pTypeStack->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    layout->addWidget(m_pTypeStack);
    // Pages are added in type index order behind the empty page; ShowCurrentIndex relies on that.
    // A type without controls still gets its page, so the numbers stay aligned.
    for (int i = 0; i < kNumTypes; ++i) {
        auto *page = new CSePa_TypeControlStack::CNestedTypeControl(box, m_pTypeStack);
        // The cast holds because the page's constructor installs a QVBoxLayout.
        auto *pageLayout = static_cast<QVBoxLayout *>(page->layout());
        switch (s_pType[i]) {
        case MD::eMT_STANDARD: CreateStandardControls(pageLayout); break;
        case MD::eMT_COLORFILTER: CreateColorfilterControls(pageLayout); break;
        case MD::eMT_COMPOSITE: CreateCompositeControls(pageLayout); break;
        case MD::eMT_TEXTURE: CreateTextureControls(pageLayout); break;
        default: break;
        }
        // The margins of an empty layout would still take up height.
        if (pageLayout->count() == 0) pageLayout->setContentsMargins(0, 0, 0, 0);
        m_pTypeStack->addWidget(page);
    }
}

// ---- Queries ---------------------------------------------------------------------

bool CSePa_MaskControls::IsAvailable(int i)
{
    // The index test comes first because s_pType is read with it.
    return IsTypeIdxValid(i) && MD::sNumEnabled(s_pType[i]) != 0;
}

// Needs both an enabled slot in the type and the type's bit in the mask. With mask 5, composite
// (bit 4) passes, while texture (bit 8) does not.
bool CSePa_MaskControls::IsEnabled(int i, unsigned int mask)
{
    return IsTypeIdxValid(i) && IsAvailable(i) && (mask & s_puiTypeMask[i]) == s_puiTypeMask[i];
}

// Turns a list position into a slot. Only the standard type is reordered: its position 1 gives
// slot 12, while position 1 of another type gives slot 1. An invalid type, or a standard position
// from 14 on, gives unsigned(-1).
unsigned int CSePa_MaskControls::MapToSubTypeIdx(int typeIdx, unsigned int position)
{
    if (!IsTypeIdxValid(typeIdx)) return unsigned(-1);
    if (s_pType[typeIdx] == MD::eMT_STANDARD)
        return position < std::size(s_puiStandardOrder) ? s_puiStandardOrder[position] : unsigned(-1);
    return position;
}

QString CSePa_MaskControls::SubTypeName(int typeIdx, unsigned int slot) { return SePa_SubTypeName(typeIdx, slot); }

// A master mask can always be chosen; another one only while its master is active.
bool CSePa_MaskControls::IsMaskAvailable(const MD &desc) const
{
    if (!m_pSelectivePainter) return false;
    CSePa_MaskContainer &masks = Masks();
    if (masks.GetBufferParam(desc).bMaster) return true;
    return masks.GetMasterBufferParam(desc).bActive;
}

bool CSePa_MaskControls::AreControlsEnabled() const
{
    if (!m_pSelectivePainter) return false;
    return Masks().GetSelectedMaskMasterBufferParam().bActive;
}

void CSePa_MaskControls::ShowLayerMethodControls(bool visible) { m_pLayerFXSelector->setVisible(visible); }

// Forgets the remembered image and texture settings with their "set" flags and clears both
// thumbnails. The masks themselves are not touched.
void CSePa_MaskControls::Reset()
{
    m_ImageIconParam.Reset();
    m_bImageIconSet = false;
    m_TextureIconParam.Reset();
    m_bTextureIconSet = false;
    if (m_pImageThumbnail) m_pImageThumbnail->Clear();
    if (m_pTextureThumbnail) m_pTextureThumbnail->Clear();
}

// ---- Types and sub-types -----------------------------------------------------------

void CSePa_MaskControls::Init(unsigned int mask)
{
    // Call before the panel is shown, since showing it selects the first type enabled here. Throws
    // when the mask enables none of the available types.
    ShowTypeSelectors(mask);
    if (!IsTypeIdxValid(m_iFirstEnabledTypeIdx)) throw Helper::CExceptionInvalidParameter();
}

// Counts first and shows afterwards, because the buttons appear only from two types on. With mask
// 1 at most the standard type is enabled and the row stays empty.
void CSePa_MaskControls::ShowTypeSelectors(unsigned int mask)
{
    m_iNumEnabledTypes = 0;
    m_iFirstEnabledTypeIdx = -1;
    for (QPushButton *b : m_apTypeButtons)
        b->hide();
    for (int i = 0; i < kNumTypes; ++i) {
        if (!IsEnabled(i, mask)) continue;
        ++m_iNumEnabledTypes;
        if (!IsTypeIdxValid(m_iFirstEnabledTypeIdx)) m_iFirstEnabledTypeIdx = i;
    }
    // A single type needs no choice.
    if (m_iNumEnabledTypes < 2) return;
    for (int i = 0; i < kNumTypes; ++i)
        if (IsEnabled(i, mask)) m_apTypeButtons[size_t(i)]->show();
}

// Every show starts again at the first enabled type, whatever was chosen before.
void CSePa_MaskControls::showEvent(QShowEvent *event)
{
    InitTypeSelector();
    CSePa_ControlBase<CSePa_ScrollArea>::showEvent(event);
}

void CSePa_MaskControls::InitTypeSelector()
{
    std::printf("CSePa_MaskControls::InitTypeSelector() -> Num available type(s): %d - First available index: %d - "
                "First enabled index: %d\n",
                m_iNumAvailableTypes, m_iFirstAvailableTypeIdx, m_iFirstEnabledTypeIdx);
    std::fflush(stdout);
    if (!IsTypeIdxValid(m_iFirstEnabledTypeIdx)) return;
    // setChecked does not emit idPressed, so the handler is called directly. It is forced because
    // the stack may already hold this index, and the mask has to be selected again all the same.
    m_apTypeButtons[size_t(m_iFirstEnabledTypeIdx)]->setChecked(true);
    OnTypeSelected(m_iFirstEnabledTypeIdx, true);
}

// Switches the type: the index is stored first, since the two Init calls read it back from the
// stack. Filling the sub-type list already selects its first mask, so SigSelected goes out before
// SigUpdate. The visible page changes only later, in UpdateControls. Pressing the current type
// again does nothing unless forced.
void CSePa_MaskControls::OnTypeSelected(int typeIdx, bool forced)
{
    if (!IsTypeIdxValid(typeIdx)) return;
    if (!forced && typeIdx == m_pTypeStack->GetCurrentIndex()) return;
    std::printf("CSePa_MaskControls::OnTypeSelected() -> %d - Forced: %s\n", typeIdx, forced ? "Yes" : "No");
    std::fflush(stdout);
    m_pTypeStack->SetCurrentIndex(typeIdx);
    InitSubTypeSelector();
    InitTypeControls();
    emit SigUpdate(eUPDATE_MASK_SELECTION);
}

void CSePa_MaskControls::InitSubTypeSelector()
{
    {
        // Clearing, adding the first entry and setting the index would each trigger
        // OnSubTypeSelected. With the signals blocked, the single call at the end selects one mask
        // once.
        const QSignalBlocker block(m_pSubTypeSelector);
        m_pSubTypeSelector->clear();
        const int typeIdx = m_pTypeStack->GetCurrentIndex();
        if (!IsTypeIdxValid(typeIdx)) return;
        const MD::EType type = s_pType[typeIdx];
        const unsigned int numSlots = MD::sMaxSubTypes(type);
        m_pSubTypeSelector->setMaxVisibleItems(int(numSlots));
        // Walks the positions and skips disabled slots, so an entry's place in the list may match
        // neither position nor slot. The slot is stored as the entry's data, and the other methods
        // read it from there.
        for (unsigned int p = 0; p < numSlots; ++p) {
            const unsigned int slot = MapToSubTypeIdx(typeIdx, p);
            if (MD::sIsEnabled(type, slot)) m_pSubTypeSelector->addItem(QIcon(), SubTypeName(typeIdx, slot), slot);
        }
        // Without an enabled slot no mask is selected and the earlier selection stays.
        if (m_pSubTypeSelector->count() == 0) return;
        m_pSubTypeSelector->setCurrentIndex(0);
    }
    OnSubTypeSelected(0);
}

void CSePa_MaskControls::InitTypeControls()
{
    const int typeIdx = m_pTypeStack->GetCurrentIndex();
    if (IsTypeIdxValid(typeIdx)) {
        if (s_pType[typeIdx] == MD::eMT_COMPOSITE && m_pImageThumbnail) m_pImageThumbnail->Clear();
        if (s_pType[typeIdx] == MD::eMT_TEXTURE && m_pTextureThumbnail) m_pTextureThumbnail->Clear();
    }
    std::printf("CSePa_MaskControls::InitTypeControls() -> Num available layer FX: %d\n",
                m_pLayerFXSelector->NumSelectableItems());
    std::fflush(stdout);
}

// Reached from the combo box and from InitSubTypeSelector. Announces the mask by type and slot;
// the container is not changed here directly.
void CSePa_MaskControls::OnSubTypeSelected(int position)
{
    const int typeIdx = m_pTypeStack->GetCurrentIndex();
    if (!IsTypeIdxValid(typeIdx) || position < 0 || position >= m_pSubTypeSelector->count()) return;
    const unsigned int slot = m_pSubTypeSelector->itemData(position).toUInt();
    const MD desc(s_pType[typeIdx], slot);
    std::printf("CSePa_MaskControls::OnSubTypeSelected() -> Type: %d - Slot: %u\n", int(s_pType[typeIdx]), slot);
    std::fflush(stdout);
    emit SigSelected(desc);
    emit SigStopPainting();
}

// ---- Update --------------------------------------------------------------------------

void CSePa_MaskControls::Update(unsigned int flags)
{
    // Marks every entry of the list, not just the selected one, so the user sees which masks of
    // this type are active.
    const int typeIdx = m_pTypeStack->GetCurrentIndex();
    if (IsTypeIdxValid(typeIdx) && m_pSelectivePainter) {
        for (int p = 0; p < m_pSubTypeSelector->count(); ++p) {
            const MD desc(s_pType[typeIdx], m_pSubTypeSelector->itemData(p).toUInt());
            if (!desc.IsValid()) continue;
            m_pSubTypeSelector->setItemIcon(
                p, Masks().GetBufferParam(desc).bActive ? m_ActiveMaskIcon : m_InactiveMaskIcon);
        }
    }
    // The image and texture settings are only read again when another mask was selected, not after
    // every stroke or slider move.
    if (flags & eUPDATE_MASK_SELECTION) {
        UpdateImageParam();
        UpdateTextureParam();
    }
    UpdateControls();
    CSePa_ControlBase<CSePa_ScrollArea>::Update();
}

void CSePa_MaskControls::UpdateSubTypeSelector()
{
    // Each entry carries its slot; the availability is that of the entry's
    // own mask, whatever its place in the list.
    const int typeIdx = m_pTypeStack->GetCurrentIndex();
    if (!IsTypeIdxValid(typeIdx)) return;
    const MD::EType type = s_pType[typeIdx];
    for (int p = 0; p < m_pSubTypeSelector->count(); ++p) {
        const unsigned int slot = m_pSubTypeSelector->itemData(p).toUInt();
        m_pSubTypeSelector->EnableEntry(p, IsMaskAvailable(MD(type, slot)));
    }
}

// Copies the selected mask's state into the widgets. Three conditions decide what is enabled: the
// mask is active, it is active and occupied, or its master is active.
void CSePa_MaskControls::UpdateControls()
{
    if (!m_pSelectivePainter) return;
    CSePa_MaskContainer &masks = Masks();
    const SSePa_MaskBufferParam &param = masks.GetSelectedMaskBufferParam();
    const bool active = param.bActive;
    const bool filled = active && param.bOccupied;
    const bool enabled = AreControlsEnabled();
    const bool clipboard = masks.IsClipboardAvailable();

    {
        const QSignalBlocker block(m_pActivateButton);
        m_pActivateButton->setChecked(active);
        const QIcon icon = themeIcon(active ? "SP_MaskActive" : "SP_MaskInActive");
        m_pActivateButton->SetIcon(icon, icon);
        m_pActivateButton->UtilizeIcon();
    }
    m_pIntensitySlider->SetValueFloat(param.fIntensityRel, true);
    m_pIntensitySlider->SetEnabled(enabled);
    m_pRemoveButton->setEnabled(active);
    UpdateSubTypeSelector();
    // While the master is inactive this shows the empty page, so the type's controls disappear
    // rather than turn grey.
    m_pTypeStack->ShowCurrentIndex(enabled);
    {
        // Without the block, setting the entry would run OnLayerFXSelected, which writes the value
        // back and recalculates the result. A value not in the list leaves the entry as it is.
        const QSignalBlocker block(m_pLayerFXSelector);
        const int entry = m_pLayerFXSelector->findData(int(param.iLayerFX));
        if (entry >= 0) m_pLayerFXSelector->setCurrentIndex(entry);
    }
    m_pLayerFXSelector->setEnabled(enabled);

    for (int i = eGB_ERODE_LIGHT; i <= eGB_SMOOTH_STRONG; ++i)
        m_apGeneralButtons[size_t(i)]->setEnabled(filled);
    m_apGeneralButtons[eGB_COPY]->setEnabled(filled);
    // Invert needs no content: on an empty mask it gives a full one.
    m_apGeneralButtons[eGB_INVERT]->setEnabled(active);
    m_apGeneralButtons[eGB_CLEAR]->setEnabled(filled);
    // A plain paste replaces the mask and makes it active and occupied itself, so the clipboard
    // alone is enough.
    for (GUI::CPushButton *b : m_vPasteButtons)
        b->setEnabled(clipboard);
    // The other paste modes combine two masks. They need content in the selected mask and a
    // clipboard taken from a different one.
    const bool pasteModes = filled && clipboard && !masks.ClipboardEquatesSelected();
    for (GUI::CPushButton *b : m_vPasteModeButtons)
        b->setEnabled(pasteModes);
    m_pUndoButton->setEnabled(active && masks.IsUndoRedoAvailable(CSePa_MaskContainer::eUR_UNDO));
    m_pRedoButton->setEnabled(active && masks.IsUndoRedoAvailable(CSePa_MaskContainer::eUR_REDO));
    m_pSaveButton->setEnabled(filled);
    // Loading makes the mask active and occupied, so it is allowed on an inactive one too.
    m_pLoadButton->setEnabled(true);

    const int typeIdx = m_pTypeStack->GetCurrentIndex();
    if (!IsTypeIdxValid(typeIdx)) return;
    // Chooses the controls that apply to the type: the layer effect for composite, texture and
    // colorize, the intensity for every type but 3D. Composite and texture also refresh their own
    // page.
    switch (s_pType[typeIdx]) {
    case MD::eMT_STANDARD:
    case MD::eMT_COLORFILTER:
        m_pIntensitySlider->setVisible(true);
        ShowLayerMethodControls(false);
        break;
    case MD::eMT_COMPOSITE:
        m_pIntensitySlider->setVisible(true);
        ShowLayerMethodControls(true);
        UpdateCompositeControls();
        break;
    case MD::eMT_TEXTURE:
        m_pIntensitySlider->setVisible(true);
        ShowLayerMethodControls(true);
        UpdateTextureControls();
        break;
    case MD::eMT_3D:
        m_pIntensitySlider->setVisible(false);
        ShowLayerMethodControls(false);
        break;
    case MD::eMT_COLORIZE:
        m_pIntensitySlider->setVisible(true);
        ShowLayerMethodControls(true);
        break;
    default: break;
    }
}

// ---- Mask state --------------------------------------------------------------------

void CSePa_MaskControls::Recompute()
{
    // Calculates before it signals, so a listener to SigUpdate finds the new result. Callers check
    // m_pSelectivePainter first, as it is used here without a test.
    m_pSelectivePainter->Painter().CalcResult(SSePa_Brush());
    emit SigUpdate(eUPDATE_RESULT);
}

void CSePa_MaskControls::OnActivate()
{
    if (!m_pSelectivePainter) return;
    // The click has already toggled the button, so isChecked() is the new state. Only the flag
    // changes; the samples stay and return when the mask is switched on again.
    Masks().GetSelectedMaskBufferParam().bActive = m_pActivateButton->isChecked();
    Recompute();
}

void CSePa_MaskControls::OnIntensity()
{
    if (!m_pSelectivePainter) return;
    // Stores the relative intensity in the mask's record; the samples are not scaled.
    Masks().GetSelectedMaskBufferParam().fIntensityRel = m_pIntensitySlider->GetValueFloat();
    Recompute();
}

void CSePa_MaskControls::OnLayerFXSelected(int position)
{
    if (!m_pSelectivePainter || !IsTypeIdxValid(m_pTypeStack->GetCurrentIndex()) || position < 0 ||
        position >= m_pLayerFXSelector->count())
        return;
    // The stored value is the entry's data, not its position. UpdateControls finds the entry again
    // by this value, so the list can be reordered without changing stored masks.
    const unsigned int value = m_pLayerFXSelector->itemData(position).toUInt();
    Masks().GetSelectedMaskBufferParam().iLayerFX = std::int32_t(value);
    std::printf("CSePa_MaskControls::OnLayerFXSelected() -> Position: %d - Value: %u\n", position, value);
    std::fflush(stdout);
    Recompute();
}

// Removes the mask after a question: its history, samples and state, and for a master mask also
// its composite and texture settings. The history is dropped too, so a removal can't be undone.
void CSePa_MaskControls::OnRemove()
{
    if (!m_pSelectivePainter) return;
    CSePa_MaskContainer &masks = Masks();
    if (!masks.IsMaskSelected()) return;
    SSePa_MaskBufferParam &param = masks.GetSelectedMaskBufferParam();
    // Read before param.Reset() below, which may change it; it picks the question and decides
    // whether the settings go as well.
    const bool master = param.bMaster;
    const QString question = master ? tr("Soll die Maske inklusive aller Einstellungen gelöscht werden?")
                                    : tr("Soll die untergeordnete Maske wirklich gelöscht werden?");
    // Nothing has been changed up to here, so declining leaves the mask as it was.
    if (!GUI::SecurityQuery(this, tr("Maske Löschen"), question, tr("Ja"), tr("Nein"), true, true)) return;
    RemoveImage();
    Reset();
    masks.ClearUndoRedo(CSePa_MaskContainer::eUR_BOTH);
    masks.ClearSelectedMask();
    // Resets the rest of the state, including the active flag, which ClearSelectedMask leaves
    // alone. The reference still names the right record because the selection does not change in
    // between.
    param.Reset();
    if (master) masks.GetSelectedMaskParam().Reset();
    Recompute();
}
