/*
 * Builds the row of category buttons and turns a press on one into SigGroupSelected. The
 * constructor makes a button for each available group and keeps them in m_vButtons, which the
 * other methods walk. Init checks the all-groups button, announces that choice and then lets
 * EnableSelectors hide the groups the current image does not use. Update takes the marks from the
 * controls' state at that moment, so it has to be called again after values change.
 */
#include "images/windows/rawmodule/RawModuleSelector.h"

#include "core/runtime/MP_settings.h"
#include "images/rawmodule/RawModuleContentManagement.h"
#include "images/rawmodule/RawModuleGroupData.h"
#include "images/windows/rawmodule/RawModule.h"
#include "images/windows/rawmodule/RawModuleControls.h"
#include "images/windows/rawmodule/RawModuleGroup.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>

#include <cstdio>

namespace {

// Position 0 shows all groups and positions 1 to 11 stand for groups 0 to 10; pszICONS must keep
// this order.
constexpr int iBUTTON_COUNT = 12;

// By position: the icon and the group (-1: all groups).
const char *const pszICONS[iBUTTON_COUNT] = {
    "Raw_Cat00_All",     "Raw_Cat01_WhiteBalance", "Raw_Cat02_DeNoise",       "Raw_Cat03_ColorBalance",
    "Raw_Cat04_Luminance", "Raw_Cat05_Detail",     "Raw_Cat11_Colorfilter",   "Raw_Cat06_Color",
    "Raw_Cat07_Palette", "Raw_Cat08_Verzeichnung", "Raw_Cat10_FX",            "Raw_Cat09_General"};

} // namespace

CRawModuleSelector::CRawModuleSelector(QWidget *parent) : GUI::CGlobalSectionFrame(parent)
{
    setFixedWidth(390);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(18);
    layout->setContentsMargins(12, 14, 12, 18);
    layout->addSpacing(6);

    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    connect(group, &QButtonGroup::idPressed, this, &CRawModuleSelector::OnSelection);

    // The low 24 bits are the colour; fromRgb makes the result opaque.
    const QColor modified = QColor::fromRgb(QRgb(unsigned(MP_UI_GetSliderIsChangedColor()) & 0xFFFFFFu));
    for (int position = 0; position < iBUTTON_COUNT; ++position) {
        const int groupIdx = position - 1;
        // A group that is not available gets no button at all, whereas EnableSelectors merely
        // hides one that can come back.
        if (groupIdx >= 0 && !CRawModuleContentManagement::sIsGroupAvailable(groupIdx))
            continue;
        const QString tip =
            groupIdx < 0 ? tr("tooltip Raw Adjust Window Category Selector All")
                         : tr("tooltip Raw Adjust Window Category Selector %1")
                               .arg(CRawModuleGroupData::sGetGroupName(groupIdx));
        auto *button = new CRawModuleGroupButton(nullptr);
        button->setFixedSize(26, 26);
        button->setIcon(QIcon::fromTheme(QString::fromLatin1(pszICONS[position]), QIcon()));
        button->setCheckable(true);
        button->SetModifiedColor(modified);
        button->setToolTip(QStringLiteral("<H3><p>") + tip + QStringLiteral("</p></H3><p></p>"));
        // Stays -1 for the all-groups button, although its id in the button group differs: a press
        // on it emits -2, which also means all groups.
        button->m_iGroupId = groupIdx;
        m_vButtons.append(button);
        // Id -1 lets the group choose a negative id of its own (below -1).
        group->addButton(button, groupIdx);
        if (position == 0)
            layout->addWidget(button, 0, Qt::AlignLeft);
        else
            layout->addWidget(button, position == 1 ? 1 : 0, Qt::AlignRight);
    }
    layout->addSpacing(6);
}

void CRawModuleSelector::Init()
{
    for (CRawModuleGroupButton *button : m_vButtons) {
        if (button->m_iGroupId == -1) {
            button->setChecked(true);
            // Checking a button from code does not raise idPressed, so the selection has to be
            // announced here.
            OnSelection(-1);
            break;
        }
    }
    EnableSelectors();
}

void CRawModuleSelector::EnableSelectors()
{
    for (CRawModuleGroupButton *button : m_vButtons) {
        const int group = button->m_iGroupId;
        const bool visible = group == -1 || CRawModuleContentManagement::sIsGroupActive(group);
        if (!visible) {
            std::printf("CRawModuleSelector::EnableSelectors() -> Disable selector: %d\n", group);
            std::fflush(stdout);
        }
        button->setVisible(visible);
    }
}

void CRawModuleSelector::Update()
{
    const CRawModuleControls *controls = g_pRawModule ? g_pRawModule->Controls() : nullptr;
    for (CRawModuleGroupButton *button : m_vButtons) {
        const int group = button->m_iGroupId;
        // Without a window or controls the marks are cleared; the range test keeps -1 away from
        // IsGroupModified.
        button->SetModified(controls && group >= 0 && group <= 10 && controls->IsGroupModified(group));
    }
}
