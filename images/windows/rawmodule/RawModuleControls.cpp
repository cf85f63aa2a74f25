/*
 * Builds the RAW window's parameter column and keeps its widgets in step with the record in
 * g_pRawModule. Construction makes the groups, then their items, then the default buttons, and
 * ends in Init, which decides what applies to the current image. A user's change arrives in
 * OnControlUpdated, which compares the controls with the record, writes the differences and emits
 * SigUpdate. The way back is Update, which copies the record into the controls and then refreshes
 * group visibility, modified marks and default buttons. Group choice and opening are only noted in
 * flags, which the next Update of a visible panel carries out.
 */
#include "images/windows/rawmodule/RawModuleControls.h"

#include "core/runtime/MP_settings.h"
#include "gui/base/Helper.h"
#include "gui/widgets/GuiHelpers.h"
#include "gui/windows/GuiMessages.h"
#include "images/exposureseries.h"
#include "images/rawmodule/RawModuleContentManagement.h"
#include "images/rawmodule/RawModuleDescContainer.h"
#include "images/windows/rawmodule/RawModule.h"
#include "images/windows/rawmodule/RawModuleCustomControls.h"
#include "images/windows/rawmodule/RawModuleGroup.h"
#include "images/windows/rawmodule/RawModulePanels.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <iostream>

using CM = CRawModuleContentManagement;

namespace {

// The tags make Qt treat the tooltip as rich text, which it wraps over several lines. The text
// goes in unescaped, so markup inside a translation takes effect.
QString RichTooltip(const QString &text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

// The setting is a packed integer; this overload of fromRgb ignores its alpha bits, so the colour
// is opaque.
QColor ModifiedColor() { return QColor::fromRgb(QRgb(unsigned(MP_UI_GetSliderIsChangedColor()))); }

} // namespace

// The steps at the end depend on each other: items need their groups, the default buttons go in
// after the items, and Init walks the finished lists. g_pRawModule must already be set, because
// the default record and the items are read through it.
CRawModuleControls::CRawModuleControls(QWidget *parent) : GUI::CScrollArea(parent, true)
{
    setFixedWidth(390);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there keeps the usable width constant while groups open and close; the
    // groups have a fixed width of 354 within the panel's 390.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    auto *inner = new QWidget();
    auto *layout = new QVBoxLayout(inner);
    layout->setSpacing(0);
    // The inner widget follows the layout's size hint, so the scroll range grows and shrinks as
    // groups are opened, closed or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The layout has to be installed before this call, as QScrollArea requires; the scroll area
    // then owns the inner widget.
    setWidget(inner);

    m_pAbortShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_pAbortShortcut->setContext(Qt::WindowShortcut);
    // Enabled only through the pick slots. An active window-wide shortcut would take Escape away
    // from the rest of the window.
    m_pAbortShortcut->setEnabled(false);
    connect(m_pAbortShortcut, &QShortcut::activated, this, &CRawModuleControls::OnAbort);

    SetUpDefaultData();
    CreateGroups(layout);
    CreateGroupItems();
    CreateGroupDefaultButtons();
    Init();
}

// Nothing is deleted by hand: the lists hold plain pointers, and the widgets go with their Qt
// parents.
CRawModuleControls::~CRawModuleControls() = default;

// Dereferences g_pRawModule and its container unchecked, so both must exist before the panel is
// constructed.
const CRawModuleValueContainer &CRawModuleControls::Values() const { return *g_pRawModule->ValueContainer(); }

bool CRawModuleControls::IsAbortShortcutEnabled() const { return m_pAbortShortcut->isEnabled(); }

// ---- Construction ---------------------------------------------------------------------

void CRawModuleControls::SetUpDefaultData()
{
    // Sliders and spin boxes store their defaults in relative form, the form the record uses, so
    // OnGroupDefaults can copy them without conversion. If a slider and a spin box describe the
    // same value, the spin box's default is written later and stays.
    const CRawModuleValueContainer &v = Values();
    for (int i = 0; i < v.Sliders().Count(); ++i)
        m_DefaultData.SetValue(v.Sliders().At(i).eValue, v.Sliders().At(i).GetDefaultRel());
    for (int i = 0; i < v.SpinBoxes().Count(); ++i)
        m_DefaultData.SetValue(v.SpinBoxes().At(i).eValue, v.SpinBoxes().At(i).GetDefaultRel());
    for (int i = 0; i < v.CheckBoxes().Count(); ++i)
        m_DefaultData.SetValue(v.CheckBoxes().At(i).eValue, v.CheckBoxes().At(i).GetDefault());
}

// Every widget is made in the parent it ends in (the groups in the inner
// widget, the controls in their group): moving a finished widget to another
// parent under the program's style sheet sends every widget inside it a
// style change, which costs the start more than building it in place.
void CRawModuleControls::CreateGroups(QBoxLayout *layout)
{
    // This is the inner widget, because the constructor installed the layout on it.
    QWidget *inner = layout->parentWidget();
    for (int i = 0; i < GROUP_COUNT; ++i) {
        auto *spacer = new QWidget(inner);
        // The spacer stands above its group: nothing above the first, 16 pixels above the last
        // (index 10) and 6 above those between.
        spacer->setFixedSize(0, i == 0 ? 0 : (i == GROUP_COUNT - 1 ? 16 : 6));
        // Spacers and groups are appended in the same pass, so one index serves both lists;
        // EnableGroup relies on that.
        m_vGroupSpacers.append(spacer);
        auto *group = new CRawModuleGroup(inner);
        group->setFixedWidth(354);
        group->setStyleSheet("QGroupBox { padding-top: 0px; }");
        group->SetHeader(CRawModuleGroupData::sGetGroupName(i));
        // The id equals the list index here. GetGroupIdx searches by id, while MarkModifiedGroups
        // uses a control's group number directly as an index, so the two must stay equal.
        group->m_iGroupId = i;
        m_vControlGroups.append(group);
        connect(group, &HDRCollapsible::collapse, this, &CRawModuleControls::OnCollapseGroup);
        layout->addWidget(spacer, 0);
        layout->addWidget(group, 0);
    }
}

void CRawModuleControls::CreateGroupItems()
{
    const CRawModuleGroupData *data = g_pRawModule->GroupData();
    for (int g = 0; g < data->GroupCount(); ++g) {
        const QVector<CRawModuleGroupData::SItem> &items = data->Group(g);
        // Layout groups beyond the panel's own are skipped. An empty group gets no items, yet it
        // still receives a default button later.
        if (items.isEmpty() || !IsValidGroup(g))
            continue;
        m_vControlGroups[g]->AddSpacer(15);
        // Both pointers carry over from item to item: a control is tied to the latest separator
        // and the latest headline above it in its group. A new headline does not end the reach of
        // a separator, nor the other way round.
        CRawModuleLayoutControlSeperator *seperator = nullptr;
        CRawModuleLayoutControlHeadline *headline = nullptr;
        for (const CRawModuleGroupData::SItem &item : items) {
            if (item.eItem == CRawModuleGroupData::eITEM_SEPERATOR) {
                SRawModuleSeperatorDesc desc;
                desc.eItem = item.eItem;
                // A minimum of zero or less means no size limit in IsValueUsable. Separators do
                // not pass through that test anyway; ActivateControls derives their state from the
                // tied controls.
                desc.iMinImageSize = -1;
                desc.iHeight = item.iParam;
                desc.bDividingLine = item.bParam;
                seperator = CreateSeperatorItem(g, desc);
            } else if (item.eItem == CRawModuleGroupData::eITEM_HEADLINE) {
                SRawModuleHeadlineDesc desc;
                desc.eItem = item.eItem;
                desc.iMinImageSize = -1;
                desc.strText = item.strParam;
                headline = CreateHeadlineItem(g, desc);
            } else {
                // The item names no control type, so the creators are tried in turn and the first
                // that knows the item wins. An item known to both the slider and the spin box
                // table becomes a slider here; one that none of them knows is left out.
                CRawModuleControlBase *control = CreateSliderItem(item, g);
                if (!control)
                    control = CreateSpinBoxItem(item, g);
                if (!control)
                    control = CreateCheckBoxItem(item, g);
                if (!control)
                    control = CreateCustomItem(item, g);
                if (control) {
                    ConnectControlWithSeperator(control, seperator);
                    ConnectControlWithHeadline(control, headline);
                }
            }
        }
    }
}

// Makes and registers the slider but neither adds it to the group's item list nor connects it;
// CreateSliderItem does both. The group index is used unchecked, so the caller must have validated
// it.
CRawModuleSlider *CRawModuleControls::CreateSlider(EItem item, int group)
{
    const SRawModuleSliderDesc *desc = Values().Sliders().FindItem(item);
    if (!desc)
        return nullptr;
    auto *slider = new CRawModuleSlider(m_vControlGroups[group], group, *desc);
    slider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    slider->SetStyleSheet(desc->strGradient);
    slider->SetNeutralValueEnabled(true);
    // The neutral value is the default. MarkModifiedGroups later asks HasNeutralValue, so this
    // decides when a group counts as modified.
    slider->SetNeutralValueFloat(desc->GetDefaultRel());
    // Zero is only a starting position; Update brings in the record's value, and SetResetValues
    // replaces the reset value below.
    slider->SetValueFloat(0.0f, true);
    slider->SetResetValueFloat(0.0f);
    slider->SetModifiedColor(ModifiedColor());
    slider->setToolTip(RichTooltip(desc->strTooltip));
    m_vSliders.append(slider);
    CM::sSetValueAvailable(desc->eValue);
    // SetValuesActive passes over items that were never reported as available, so without this
    // call the control would stay inactive.
    CM::sSetItemAvailable(desc->eItem);
    return slider;
}

// Counterpart of CreateSlider, with the same duties left to the caller. The box works in whole
// numbers between the descriptor's minimum and maximum, while the record holds a relative value.
CRawModuleSpinBox *CRawModuleControls::CreateSpinBox(EItem item, int group)
{
    const SRawModuleSpinBoxDesc *desc = Values().SpinBoxes().FindItem(item);
    if (!desc)
        return nullptr;
    auto *box = new CRawModuleSpinBox(m_vControlGroups[group], group, *desc);
    box->setFixedWidth(40);
    // The rules that flatten the arrow buttons come last, so they win over equally specific rules
    // in the descriptor's own style sheet.
    box->SetStyleSheet(desc->strStyleSheet +
                       "QSpinBox::up-button { width: 0px; height: 0px; } "
                       "QSpinBox::down-button { width: 0px; height: 0px; }");
    box->SetNeutralValueEnabled(true);
    box->SetNeutralValue(desc->iDefault);
    // The minimum corresponds to the relative value 0, the same starting point as a slider's.
    box->SetValue(desc->iMinimum, true);
    box->SetModifiedColor(ModifiedColor());
    box->setToolTip(RichTooltip(desc->strTooltip));
    m_vSpinBoxes.append(box);
    CM::sSetValueAvailable(desc->eValue);
    CM::sSetItemAvailable(desc->eItem);
    return box;
}

// No starting value is set beyond the neutral one; the state to show comes with the first
// effective Update.
CRawModuleCheckBox *CRawModuleControls::CreateCheckBox(EItem item, int group)
{
    const SRawModuleCheckBoxDesc *desc = Values().CheckBoxes().FindItem(item);
    if (!desc)
        return nullptr;
    auto *box = new CRawModuleCheckBox(m_vControlGroups[group], group, *desc);
    box->SetNeutralValueEnabled(true);
    box->SetNeutralValue(desc->bDefault);
    box->SetModifiedColor(ModifiedColor());
    box->setToolTip(RichTooltip(desc->strTooltip));
    m_vCheckBoxes.append(box);
    CM::sSetValueAvailable(desc->eValue);
    CM::sSetItemAvailable(desc->eItem);
    return box;
}

CRawModuleControlBase *CRawModuleControls::CreateSliderItem(const CRawModuleGroupData::SItem &item, int group)
{
    // Must come before the creation, because CreateSlider indexes the group list without a check.
    if (!IsValidGroup(group))
        return nullptr;
    CRawModuleSlider *slider = CreateSlider(item.eItem, group);
    if (!slider)
        return nullptr;
    m_vControlGroups[group]->AddItem(slider, slider->m_iId);
    // The slot gets no hint of which control has changed, so spin boxes, check boxes and pickers
    // can share it; it finds the change by comparing with the record.
    connect(slider, &GUI::CSlider::SigControlFinished, this, &CRawModuleControls::OnControlUpdated);
    return slider;
}

CRawModuleControlBase *CRawModuleControls::CreateSpinBoxItem(const CRawModuleGroupData::SItem &item, int group)
{
    if (!IsValidGroup(group))
        return nullptr;
    CRawModuleSpinBox *box = CreateSpinBox(item.eItem, group);
    if (!box)
        return nullptr;
    m_vControlGroups[group]->AddItem(box, box->m_iId);
    connect(box, &GUI::CSpinBoxExt::SigValueChanged, this, &CRawModuleControls::OnControlUpdated);
    return box;
}

CRawModuleControlBase *CRawModuleControls::CreateCheckBoxItem(const CRawModuleGroupData::SItem &item, int group)
{
    if (!IsValidGroup(group))
        return nullptr;
    CRawModuleCheckBox *box = CreateCheckBox(item.eItem, group);
    if (!box)
        return nullptr;
    m_vControlGroups[group]->AddItem(box, box->m_iId);
    connect(box, &GUI::CCheckBox::SigValueChanged, this, &CRawModuleControls::OnControlUpdated);
    return box;
}

// Builds the controls that have no entry in the value tables. For an item it does not know it
// returns null before anything is registered.
CRawModuleControlBase *CRawModuleControls::CreateCustomItem(const CRawModuleGroupData::SItem &item, int group)
{
    if (!IsValidGroup(group))
        return nullptr;
    const SRawModuleCustomControlDesc desc(item.eItem, -1);
    CRawModuleCustomControl *control = nullptr;
    if (item.eItem == CRawModuleGroupData::eITEM_WHITEBALANCE_COLORPICKER) {
        auto *picker = new CRawModuleColorPicker(this, group, desc, m_vControlGroups[group]);
        connect(picker, &CRawModuleColorPicker::SigControlUpdate, this, &CRawModuleControls::OnControlUpdated);
        // The pick state makes a round trip: the picker's signal reaches OnPickColor, which emits
        // the panel's SigPickColor, and that is connected back to the picker. A picker slot that
        // answered every call with the same signal would therefore recurse without end.
        connect(picker, &CRawModuleColorPicker::SigPickColor, this, &CRawModuleControls::OnPickColor);
        connect(this, &CRawModuleControls::SigSetColor, picker, &CRawModuleColorPicker::OnSetColor);
        connect(this, &CRawModuleControls::SigPickColor, picker, &CRawModuleColorPicker::OnPickColor);
        control = picker;
    } else if (item.eItem == CRawModuleGroupData::eITEM_DISTORTION_GRID) {
        auto *grid = new CRawModuleGridControl(this, group, desc, m_vControlGroups[group]);
        // The grid's updates are passed on with their flags unchanged and without a comparison of
        // the controls with the record.
        connect(grid, &CRawModuleGridControl::SigUpdate, this, &CRawModuleControls::OnUpdate);
        control = grid;
    } else if (item.eItem == CRawModuleGroupData::eITEM_DISTORTION_ROTATEPICKER) {
        auto *picker = new CRawModuleRotatePicker(this, group, desc, m_vControlGroups[group]);
        connect(picker, &CRawModuleRotatePicker::SigControlUpdate, this, &CRawModuleControls::OnControlUpdated);
        // Wired as a round trip like the colour picker; in addition its SigUpdate is passed
        // straight on through OnUpdate.
        connect(picker, &CRawModuleRotatePicker::SigPickRotate, this, &CRawModuleControls::OnPickRotate);
        connect(picker, &CRawModuleRotatePicker::SigUpdate, this, &CRawModuleControls::OnUpdate);
        connect(this, &CRawModuleControls::SigSetRotate, picker, &CRawModuleRotatePicker::OnSetRotate);
        connect(this, &CRawModuleControls::SigPickRotate, picker, &CRawModuleRotatePicker::OnPickRotate);
        control = picker;
    } else {
        return nullptr;
    }
    m_vCustomControls.append(control);
    CM::sSetItemAvailable(item.eItem);
    m_vControlGroups[group]->AddItem(control, control->m_iId);
    return control;
}

// Headlines are not reported as available items. Their tied ids are filled in afterwards, and
// ActivateControls shows a headline only if one of those controls is active.
CRawModuleLayoutControlHeadline *CRawModuleControls::CreateHeadlineItem(int group, const SRawModuleHeadlineDesc &desc)
{
    if (!IsValidGroup(group))
        return nullptr;
    auto *headline = new CRawModuleLayoutControlHeadline(this, group, desc, m_vControlGroups[group]);
    m_vControlGroups[group]->AddItem(headline, headline->m_iId);
    m_vHeadlines.append(headline);
    return headline;
}

// Works like CreateHeadlineItem, and the result is also kept in its own list so that lookups by id
// can find it.
CRawModuleLayoutControlSeperator *CRawModuleControls::CreateSeperatorItem(int group,
                                                                          const SRawModuleSeperatorDesc &desc)
{
    if (!IsValidGroup(group))
        return nullptr;
    auto *seperator = new CRawModuleLayoutControlSeperator(this, group, desc, m_vControlGroups[group]);
    m_vControlGroups[group]->AddItem(seperator, seperator->m_iId);
    m_vSeperators.append(seperator);
    return seperator;
}

void CRawModuleControls::ConnectControlWithHeadline(const CRawModuleControlBase *control,
                                                    CRawModuleLayoutControlHeadline *headline)
{
    // The id is stored, not the pointer, and ActivateControls resolves it over all control lists.
    // An id must therefore be unique across every kind of control. Controls above the first
    // headline stay untied.
    if (control && headline)
        headline->m_vTiedIds.append(control->m_iId);
}

void CRawModuleControls::ConnectControlWithSeperator(const CRawModuleControlBase *control,
                                                     CRawModuleLayoutControlSeperator *seperator)
{
    if (control && seperator)
        seperator->m_vTiedIds.append(control->m_iId);
}

void CRawModuleControls::CreateGroupDefaultButtons()
{
    // Runs after the items have been added and gives each group one button, so the button list has
    // the same length and order as the group list.
    for (int p = 0; p < int(m_vControlGroups.size()); ++p) {
        CRawModuleGroup *group = m_vControlGroups[p];
        auto *gap = new QWidget(group);
        gap->setFixedSize(0, GUI::AdjustHeight(20));
        group->AddWidget(gap, true, true);
        auto *row = new QHBoxLayout();
        group->InsertLayout(row, true);
        auto *button = new GUI::CPushButton(group, false);
        button->setFixedSize(30, 30);
        button->setFlat(true);
        button->setIcon(QIcon::fromTheme(QStringLiteral("RAWToDefault")));
        button->setToolTip(RichTooltip(tr("tooltip Raw Adjust Window Group Defaults")));
        row->addWidget(button, 0, Qt::AlignLeft);
        m_vGroupDefaultButtons.append(button);
        group->AddWidgetToHideList(button);
        // The group's number travels with the click (in place of a signal
        // mapper).
        const int number = group->m_iGroupId;
        // The lambda captures the number by value, so it does not depend on the loop variable.
        // With the panel as context object, Qt drops the connection when the panel is destroyed.
        connect(button, &QPushButton::clicked, this, [this, number] { OnGroupDefaults(number); });
    }
}

// ---- Opening --------------------------------------------------------------------------

void CRawModuleControls::Init()
{
    // Resets the panel for the current image without rebuilding widgets. SetValuesActive has to
    // precede ActivateControls, which reads the flags it sets. Group visibility is only marked as
    // pending and changes with the next effective Update.
    m_bOpenModifiedGroups = false;
    m_bEnableGroupPending = true;
    m_iSelectedGroup = -1;
    SetValuesActive();
    InitControls();
    ActivateControls();
    // Despite its name, Collapse(true) opens a group, as its use in OpenModifiedGroups shows; so
    // every group starts closed.
    for (CRawModuleGroup *group : m_vControlGroups)
        group->Collapse(false);
}

bool CRawModuleControls::IsValueUsable(int minImageSize) const
{
    // Without a limit the current image is not consulted at all.
    if (minImageSize <= 0)
        return true;
    return CM::sIsImageSizeUsable(minImageSize, CM::sSmallerSide(g_pExposureSeries));
}

void CRawModuleControls::SetValuesActive()
{
    // Clears the flags of the previous image first; otherwise items too demanding for the new one
    // would remain active.
    CM::sDeactivateContent();
    // One usable item is enough to make its group active. A group in which no item qualifies stays
    // inactive, and EnableGroup hides it.
    auto activate = [this](const SRawModuleValueDescBase &desc, int group) {
        if (CM::sIsItemAvailable(desc.eItem) && IsValueUsable(desc.iMinImageSize)) {
            CM::sSetItemActive(desc.eItem);
            CM::sSetGroupActive(group);
            desc.SetValueActive();
        }
    };
    for (CRawModuleSlider *c : m_vSliders)
        activate(c->m_Desc, c->m_iGroupIdx);
    for (CRawModuleSpinBox *c : m_vSpinBoxes)
        activate(c->m_Desc, c->m_iGroupIdx);
    for (CRawModuleCheckBox *c : m_vCheckBoxes)
        activate(c->m_Desc, c->m_iGroupIdx);
    for (CRawModuleCustomControl *c : m_vCustomControls)
        activate(c->m_Desc, c->m_iGroupIdx);
    CM::sDBG_ContentStatus();
}

void CRawModuleControls::InitControls()
{
    for (CRawModuleCustomControl *c : m_vCustomControls)
        c->Init();
}

void CRawModuleControls::ActivateControls()
{
    // Copies the flags from the content management into the controls. This has to be complete
    // before the separators and headlines are judged, since they look at the m_bActive of their
    // tied controls.
    for (CRawModuleSlider *c : m_vSliders)
        c->m_bActive = CM::sIsItemActive(c->m_Desc.eItem);
    for (CRawModuleSpinBox *c : m_vSpinBoxes)
        c->m_bActive = CM::sIsItemActive(c->m_Desc.eItem);
    for (CRawModuleCheckBox *c : m_vCheckBoxes)
        c->m_bActive = CM::sIsItemActive(c->m_Desc.eItem);
    for (CRawModuleCustomControl *c : m_vCustomControls)
        c->m_bActive = CM::sIsItemActive(c->m_Desc.eItem);

    // An id that resolves to no control counts as inactive, and an empty list gives false, so a
    // separator or headline with nothing tied to it disappears.
    auto anyTiedActive = [this](const QVarLengthArray<int, 256> &ids) {
        return std::any_of(ids.begin(), ids.end(), [this](int id) {
            const CRawModuleControlBase *c = FindControlPrivate(id);
            return c && c->m_bActive;
        });
    };
    std::cout << "CRawModuleControls::EnableControls() -> Number of control seperators: " << m_vSeperators.size()
              << std::endl;
    for (CRawModuleLayoutControlSeperator *s : m_vSeperators)
        s->m_bActive = anyTiedActive(s->m_vTiedIds);
    std::cout << "CRawModuleControls::EnableControls() -> Number of control headlines: " << m_vHeadlines.size()
              << std::endl;
    for (CRawModuleLayoutControlHeadline *h : m_vHeadlines)
        h->m_bActive = anyTiedActive(h->m_vTiedIds);

    // No group begins with a gap or a dividing line.
    for (int p = 0; p < int(m_vControlGroups.size()); ++p) {
        const CRawModuleGroup *group = m_vControlGroups[p];
        const int n = group->ItemCount();
        std::cout << "CRawModuleControls::ActivateControls-> Group: " << p << " - Number of items: " << n
                  << std::endl;
        for (int j = 0; j < n; ++j) {
            // Walks down from the top of the group, skipping inactive items and switching off
            // separators until the first other active control. Example: separator 0 belongs to
            // inactive slider 1, separator 2 to active slider 3. Items 0 and 1 are skipped, 2 is
            // switched off, and 3 ends the walk. An active headline ends it too, so a separator
            // below a headline stays.
            CRawModuleControlBase *c = FindControlPrivate(group->Item(j));
            if (!c || !c->m_bActive)
                continue;
            if (!c->IsSeperator())
                break;
            c->m_bActive = false;
            std::cout << "CRawModuleControls::ActivateControls-> Item: " << j
                      << " - Topmost active seperator deactivated." << std::endl;
        }
    }
}

// ---- Record and controls --------------------------------------------------------------

bool CRawModuleControls::SetValue(SRawModuleData::EValueFloat value, float v)
{
    SRawModuleData &data = g_pRawModule->Data();
    // Returns true only if the record was written. OnControlUpdated uses the result both to mark
    // the item as handled and to decide whether to emit an update.
    if (Helper::MathIsEqualFlt(data.GetValue(value), v))
        return false;
    data.SetValue(value, v);
    return true;
}

bool CRawModuleControls::SetValue(SRawModuleData::EValueBool value, bool v)
{
    SRawModuleData &data = g_pRawModule->Data();
    if (data.GetValue(value) == v)
        return false;
    data.SetValue(value, v);
    return true;
}

void CRawModuleControls::OnControlUpdated()
{
    std::cout << "CRawModuleControls::OnControlUpdated" << std::endl;
    // Items whose value has already been taken from one control in this pass. If a slider and a
    // spin box show the same item, the first one that differs from the record wins. Example:
    // record 0.5, slider moved to 0.75, box still at 50 of 0 to 100. The slider writes 0.75 and
    // the box is skipped; otherwise it would put 0.5 back.
    QVarLengthArray<int, 256> handled;
    bool changed = false;
    auto take = [&](int item, bool didChange) {
        // An unchanged control does not claim its item, so a later control for the same item can
        // still deliver its change: if only the spin box was edited, the slider matches the record
        // and the box is read.
        if (didChange) {
            handled.append(item);
            changed = true;
        }
    };
    auto seen = [&](int item) { return std::find(handled.begin(), handled.end(), item) != handled.end(); };
    for (CRawModuleSlider *s : m_vSliders)
        if (!seen(s->m_Desc.eItem))
            take(s->m_Desc.eItem, SetValue(s->m_Desc.eValue, s->GetValueFloat()));
    for (CRawModuleSpinBox *s : m_vSpinBoxes)
        if (!seen(s->m_Desc.eItem))
            take(s->m_Desc.eItem,
                 SetValue(s->m_Desc.eValue, Helper::MathPos(s->m_Desc.iMinimum, s->m_Desc.iMaximum, s->GetValue())));
    for (CRawModuleCheckBox *c : m_vCheckBoxes)
        if (!seen(c->m_Desc.eItem))
            take(c->m_Desc.eItem, SetValue(c->m_Desc.eValue, c->GetValue()));
    // However many values differ, one request goes out; if nothing differs, none does.
    if (changed)
        emit SigUpdate(7);
}

void CRawModuleControls::Update(bool controls)
{
    // Nothing is consumed on this early return, so pending group changes survive until the panel
    // is visible and updated with `controls` set.
    if (!testAttribute(Qt::WA_WState_Visible) || !controls)
        return;
    const SRawModuleData &data = g_pRawModule->Data();
    // The flag `true` keeps the write silent; a reported change would lead back into
    // OnControlUpdated while other controls still hold old values.
    for (CRawModuleSlider *s : m_vSliders)
        s->SetValueFloat(data.GetValue(s->m_Desc.eValue), true);
    // Converts the relative value to the box's range: 0.75 between -100 and 100 gives 50.
    for (CRawModuleSpinBox *s : m_vSpinBoxes)
        s->SetValue(Helper::MathLerp(s->m_Desc.iMinimum, s->m_Desc.iMaximum, data.GetValue(s->m_Desc.eValue)), true);
    for (CRawModuleCheckBox *c : m_vCheckBoxes)
        c->SetValue(data.GetValue(c->m_Desc.eValue), true);
    for (CRawModuleCustomControl *c : m_vCustomControls)
        c->Update();
    // The marks are computed from the values just written, and the two calls after them read those
    // marks, so MarkModifiedGroups must run after the loops and before both.
    EnableGroup();
    MarkModifiedGroups();
    OpenModifiedGroups();
    EnableGroupDefaultButtons();
}

void CRawModuleControls::SetResetValues()
{
    // Makes the present record, not the defaults, the point to which sliders and spin boxes reset.
    // Check boxes have no reset value here.
    const SRawModuleData &data = g_pRawModule->Data();
    for (CRawModuleSlider *s : m_vSliders)
        s->SetResetValueFloat(data.GetValue(s->m_Desc.eValue));
    for (CRawModuleSpinBox *s : m_vSpinBoxes)
        s->SetResetValue(Helper::MathLerp(s->m_Desc.iMinimum, s->m_Desc.iMaximum, data.GetValue(s->m_Desc.eValue)));
}

// ---- Groups -----------------------------------------------------------------------------

int CRawModuleControls::GetGroupIdx(int group) const
{
    // Returns -1 for an id that no group has, including the selection -1; EnableGroup takes that
    // as the request to show all groups.
    for (int p = 0; p < int(m_vControlGroups.size()); ++p)
        if (m_vControlGroups[p]->m_iGroupId == group)
            return p;
    return -1;
}

bool CRawModuleControls::IsGroupModified(int group) const
{
    const int p = GetGroupIdx(group);
    return p >= 0 && m_vControlGroups[p]->IsModified();
}

void CRawModuleControls::EnableGroup()
{
    // Visibility is touched only after Init or a new selection, so ordinary value updates leave
    // the groups' layout alone.
    if (m_bEnableGroupPending) {
        const int p = GetGroupIdx(m_iSelectedGroup);
        for (int i = 0; i < int(m_vControlGroups.size()); ++i) {
            CRawModuleGroup *group = m_vControlGroups[i];
            // With one group chosen, the spacers vanish and the group cannot be collapsed. Even
            // the chosen group stays hidden if none of its items is active for this image.
            if (p >= 0) {
                m_vGroupSpacers[i]->setVisible(false);
                group->setVisible(i == p && CM::sIsGroupActive(group->m_iGroupId));
                group->EnableCollapse(false);
            } else {
                const bool active = CM::sIsGroupActive(group->m_iGroupId);
                m_vGroupSpacers[i]->setVisible(active);
                group->setVisible(active);
                group->EnableCollapse(active);
            }
        }
    }
    m_bEnableGroupPending = false;
}

void CRawModuleControls::MarkModifiedGroups()
{
    // All marks are cleared first, because the second step only ever sets them; a group returned
    // to its defaults would otherwise stay marked.
    for (CRawModuleGroup *group : m_vControlGroups)
        group->SetModified(false);
    // A single control away from its neutral value marks the whole group. Custom controls are not
    // asked.
    auto mark = [this](bool neutral, int groupIdx) {
        if (!neutral && IsValidGroup(groupIdx))
            m_vControlGroups[groupIdx]->SetModified(true);
    };
    for (CRawModuleSlider *s : m_vSliders)
        mark(s->HasNeutralValue(), s->m_iGroupIdx);
    for (CRawModuleSpinBox *s : m_vSpinBoxes)
        mark(s->HasNeutralValue(), s->m_iGroupIdx);
    for (CRawModuleCheckBox *c : m_vCheckBoxes)
        mark(c->HasNeutralValue(), c->m_iGroupIdx);
}

void CRawModuleControls::OpenModifiedGroups()
{
    // Works once per request: the flag is cleared at the end, so later updates do not undo what
    // the user opens or closes by hand.
    if (!m_bOpenModifiedGroups)
        return;
    for (CRawModuleGroup *group : m_vControlGroups)
        group->Collapse(IsGroupModified(group->m_iGroupId));
    m_bOpenModifiedGroups = false;
}

void CRawModuleControls::EnableGroupDefaultButtons()
{
    // Buttons and groups are matched by index, which makes sense only while both lists have the
    // same length.
    if (m_vGroupDefaultButtons.isEmpty() || m_vGroupDefaultButtons.size() != m_vControlGroups.size())
        return;
    for (int i = 0; i < int(m_vGroupDefaultButtons.size()); ++i) {
        // Focus is given up before the button may be disabled, because Qt would otherwise move it
        // on to the next widget in the tab order.
        m_vGroupDefaultButtons[i]->clearFocus();
        m_vGroupDefaultButtons[i]->setEnabled(IsGroupModified(m_vControlGroups[i]->m_iGroupId));
    }
}

void CRawModuleControls::OnGroupDefaults(int group)
{
    std::cout << "CRawModuleControls::OnGroupDefaults: " << group << std::endl;
    if (!Helper::MathIsIndexValid(group, GROUP_COUNT))
        return;
    // Declining leaves the record untouched.
    if (!GUI::SecurityQuery(this, tr("Bereich zurücksetzen"),
                            tr("Sollen die Einstellungen von diesem Bereich auf Standardwerte zurückgesetzt werden?"),
                            tr("Ja"), tr("Nein"), true, true))
        return;
    // The defaults go into the record, not into the widgets; the widgets follow with the next
    // Update. Controls are chosen by their group number, so a value also used by a control in
    // another group changes there as well.
    SRawModuleData &data = g_pRawModule->Data();
    for (CRawModuleSlider *s : m_vSliders)
        if (s->m_iGroupIdx == group)
            data.SetValue(s->m_Desc.eValue, m_DefaultData.GetValue(s->m_Desc.eValue));
    for (CRawModuleSpinBox *s : m_vSpinBoxes)
        if (s->m_iGroupIdx == group)
            data.SetValue(s->m_Desc.eValue, m_DefaultData.GetValue(s->m_Desc.eValue));
    for (CRawModuleCheckBox *c : m_vCheckBoxes)
        if (c->m_iGroupIdx == group)
            data.SetValue(c->m_Desc.eValue, m_DefaultData.GetValue(c->m_Desc.eValue));
    // Refreshes the reset points of all groups, not just this one, from the record as it now
    // stands.
    SetResetValues();
    emit SigUpdate(7);
}

void CRawModuleControls::OnGroupSelected(int group)
{
    // A number outside 0 to 10 means all groups. Returning to that view also asks for the modified
    // groups to be opened, which happens in the next effective Update.
    if (!m_vControlGroups.isEmpty() && !Helper::MathIsIndexValid(group, GROUP_COUNT))
        m_bOpenModifiedGroups = true;
    m_bEnableGroupPending = true;
    m_iSelectedGroup = group;
    emit SigUpdate(4);
}

void CRawModuleControls::OnCollapseGroup()
{
    const CRawModuleImage *image = g_pRawModule ? g_pRawModule->Image() : nullptr;
    const bool drawn = image && image->IsGridDrawn();
    // Opening or closing a group matters to the preview only if it changes whether the grid should
    // be seen, so other clicks cause no redraw. Without an image the grid counts as not drawn.
    if (IsGridEnabled() != drawn) {
        std::cout << "CRawModuleControls::OnCollapseGroup -> Redraw grid." << std::endl;
        emit SigUpdate(0);
    }
}

// ---- Lookup and queries -----------------------------------------------------------------

template <typename F> CRawModuleControlBase *CRawModuleControls::FindFirst(F match) const
{
    // The lists hold different pointer types, so both lambdas are generic and the result is
    // converted to the common base. Once a match is found, later ones are ignored; the order of
    // the calls below thus sets the priority, with a slider before a spin box of the same item.
    CRawModuleControlBase *found = nullptr;
    auto search = [&](const auto &list) {
        for (auto *c : list)
            if (!found && match(*c))
                found = c;
    };
    search(m_vSliders);
    search(m_vSpinBoxes);
    search(m_vCheckBoxes);
    search(m_vCustomControls);
    search(m_vSeperators);
    search(m_vHeadlines);
    return found;
}

CRawModuleControlBase *CRawModuleControls::FindControlPrivate(EItem item) const
{
    // All separators share one item value, and so do all headlines, so this finds only the first
    // of them; the lookup by id tells them apart.
    return FindFirst([item](const auto &c) { return c.m_Desc.eItem == item; });
}

CRawModuleControlBase *CRawModuleControls::FindControlPrivate(int id) const
{
    return FindFirst([id](const auto &c) { return c.m_iId == id; });
}

CRawModuleGridControl *CRawModuleControls::GridControl() const
{
    // The cast yields null both when the item was not built and when the match has another type,
    // so callers must test the result.
    return dynamic_cast<CRawModuleGridControl *>(FindControlPrivate(CRawModuleGroupData::eITEM_DISTORTION_GRID));
}

CRawModuleRotatePicker *CRawModuleControls::RotatePicker() const
{
    return dynamic_cast<CRawModuleRotatePicker *>(
        FindControlPrivate(CRawModuleGroupData::eITEM_DISTORTION_ROTATEPICKER));
}

bool CRawModuleControls::IsGridEnabled() const
{
    const CRawModuleGridControl *grid = GridControl();
    if (!grid || !grid->m_bGridEnabled)
        return false;
    // With a single group chosen, the grid shows only if it belongs to that group, whether or not
    // the group counts as opened. In the view of all groups, its own group has to be open.
    if (Helper::MathIsIndexValid(m_iSelectedGroup, GROUP_COUNT))
        return m_iSelectedGroup == grid->m_iGroupIdx;
    return IsValidGroup(grid->m_iGroupIdx) && m_vControlGroups[grid->m_iGroupIdx]->IsOpened();
}

float CRawModuleControls::GetGridSizeRel() const
{
    const CRawModuleGridControl *grid = GridControl();
    // The query methods stay usable when the layout has no such control: size and opacity fall
    // back to 0, the line thickness to 1 and the valid span to true.
    return grid ? grid->m_fGridSizeRel : 0.0f;
}

float CRawModuleControls::GetGridOpacityRel() const
{
    const CRawModuleGridControl *grid = GridControl();
    return grid ? grid->m_fGridOpacityRel : 0.0f;
}

int CRawModuleControls::GetRotateLineThickness() const
{
    const CRawModuleRotatePicker *picker = RotatePicker();
    return picker ? picker->m_iRotateLineThickness : 1;
}

bool CRawModuleControls::IsRotateValidSpanEnabled() const
{
    const CRawModuleRotatePicker *picker = RotatePicker();
    return picker ? picker->m_bRotateValidSpanEnabled : true;
}

// ---- Picking ----------------------------------------------------------------------------

void CRawModuleControls::OnPickColor(bool state)
{
    // Escape is armed for exactly as long as the picker reports a running pick; the relayed signal
    // then informs the listeners, the picker among them.
    m_pAbortShortcut->setEnabled(state);
    emit SigPickColor(state);
}

void CRawModuleControls::OnPickRotate(bool state)
{
    m_pAbortShortcut->setEnabled(state);
    emit SigPickRotate(state);
}

void CRawModuleControls::OnAbort()
{
    // The image knows which pick is running, so without one there is nothing to cancel.
    const CRawModuleImage *image = g_pRawModule ? g_pRawModule->Image() : nullptr;
    if (!image)
        return;
    // Only the pick that is in progress is ended, and colour is checked first. The signal reaches
    // the picker directly, not by way of OnPickColor or OnPickRotate.
    if (image->IsPickingColor())
        emit SigPickColor(false);
    else if (image->IsPickingRotate())
        emit SigPickRotate(false);
}
