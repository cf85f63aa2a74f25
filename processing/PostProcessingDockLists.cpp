// The dock's lists of operators: the two lists of available operators with
// their type filter and search text, the applied list with its group
// switches, and the counts in their headers.
#include "processing/HDRPostProcessingDockWidget.h"
#include "gui/base/RichToolTip.h"

#include "gui/widgets/GUI_LineEdit.h"
#include "gui/widgets/HDRCollapsible.h"
#include "processing/OperatorListWidgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidgetItem>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
using GUI::tip;

// Formats the colour's four channels as integers from 0 to 255, alpha included, so an opaque red
// becomes "rgba(255,0,0,255)".
QString tintSheet(const QColor &c)
{
    return QString::asprintf("QPushButton { background: rgba(%i,%i,%i,%i); }", c.red(), c.green(), c.blue(), c.alpha());
}

// Shared setup for the two lists of available operators and the applied list. All three have a
// fixed width of 256, so the horizontal bar is switched off, and the vertical bar offers no
// context menu of its own.
void listSetup(QListWidget *list)
{
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
}
} // namespace

// Builds the tonemapping section and the post-processing section, both hidden at the end. It needs
// m_pMainLayout to exist and has to run before InitializeFilterStack, which connects the lists,
// the collapsible and the filter buttons created here.
void HDRPostProcessingDockWidget::InitializeTonemappingPostprocessList(QWidget *parent)
{
    QObject *host = parent;
    auto highlight = [host]() {
        if (HDRPostProcessingDockWidget::Host().highlight)
            HDRPostProcessingDockWidget::Host().highlight();
        (void)host;
    };
    m_pTonemappingCollapsible = new HDRCollapsible(this);
    m_pTonemappingCollapsible->SetHeader(tr("Tonemapping"));
    m_pTonemappingCollapsible->setMinimumWidth(285);
    m_pTonemappingCollapsible->setMaximumWidth(285);
    m_pMainLayout->addWidget(m_pTonemappingCollapsible);
    m_pTonemappingCollapsible->setStyleSheet(QStringLiteral("padding-top: 0px;"));
    m_pTonemappingCollapsible->setToolTip(tip(tr("tooltip Tonemapping groupBox")));
    m_pTonemappingCollapsible->TransferTooltipToTitle();
    m_pTonemappingListWidget = new HDRTonemappingListWidget(this);
    m_pTonemappingCollapsible->AddWidget(m_pTonemappingListWidget, true, true);
    m_pTonemappingListWidget->setFixedWidth(256);
    listSetup(m_pTonemappingListWidget);
    m_pTonemappingCollapsible->hide();

    m_pPostProcessCollapsible = new HDRCollapsible(this);
    m_pPostProcessCollapsible->SetHeader(tr("Post-Processing Filter"));
    m_pPostProcessCollapsible->setMinimumWidth(285);
    m_pPostProcessCollapsible->setMaximumWidth(285);
    m_pMainLayout->addWidget(m_pPostProcessCollapsible);
    m_pPostProcessCollapsible->setStyleSheet(QStringLiteral("padding-top: 0px;"));
    m_pPostProcessCollapsible->setToolTip(tip(tr("tooltip Post-Processing Filter groupBox")));
    m_pPostProcessCollapsible->TransferTooltipToTitle();
    m_pFilterButtonLayout = new QHBoxLayout;
    m_pFilterButtonLayout->setContentsMargins(11, 5, 11, 5);
    // Replaces the margins set just above with zero and clears the spacing too.
    removeFilterButtonMargins();

    // Each entry holds the address of a member pointer, so the loop can store the new button in
    // it. The tint is an index into s_PPOperatorColors, and -1 marks the two icon buttons. An
    // entry without an icon must carry a valid tint, because the loop then reads the colour table
    // with it.
    const struct {
        QPushButton **button;
        const char *icon;
        int tint;
        QString tooltip;
    } buttons[] = {
        {&m_pFilterAllButton, "FilterListAllActive", -1, tr("alle aktivieren")},
        {&m_pFilterMaskButton, nullptr, 7, tr("Masken Filter")},
        {&m_pFilterEnhanceButton, nullptr, 1, tr("Kantenfilter")},
        {&m_pFilterGeometryButton, nullptr, 2, tr("Geometriefilter")},
        {&m_pFilterExposureButton, nullptr, 3, tr("Belichtungsfilter")},
        {&m_pFilterColorizeButton, nullptr, 4, tr("Farbfilter")},
        {&m_pFilterSmoothButton, nullptr, 5, tr("Glättungsfilter")},
        {&m_pFilterArtisticButton, nullptr, 6, tr("künstlerische Filter")},
        {&m_pFilterPanoramaButton, nullptr, 8, tr("Panorama Filter")},
        {&m_pFilterNoneButton, "FilterListAllInActive", -1, tr("alle deaktivieren")},
    };
    for (const auto &b : buttons) {
        auto *button = new QPushButton(this);
        *b.button = button;
        m_pFilterButtonLayout->addWidget(button);
        if (b.icon)
            button->setIcon(QIcon::fromTheme(QLatin1String(b.icon)));
        else
            button->setStyleSheet(tintSheet(s_PPOperatorColors[b.tint]));
        button->setToolTip(tip(b.tooltip));
        // Tinted buttons are toggles whose checked state is the filter setting; the two icon
        // buttons, with tint -1, only trigger an action and hold no state.
        button->setCheckable(b.tint >= 0);
        button->setFixedSize(18, 18);
        // The slots run in the order they are connected: the filter is applied first, then the
        // host's highlight callback runs.
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::filterButtonClicked);
        connect(button, &QPushButton::clicked, this, highlight);
    }

    m_pFilterLineEdit = new GUI::CLineEdit(GUI::CLineEdit::eFLAGS_CLEARBUTTON, QStringLiteral("LineeditSearch"), this);
    m_pPostProcessCollapsible->AddWidget(m_pFilterLineEdit, true, true);
    m_pFilterLineEdit->setToolTip(tip(tr("Tooltip PP Effekt Suchfilter")));
    m_pFilterLineEdit->setMaxLength(100);
    m_pFilterLineEdit->setFixedSize(256, 24);
    m_pFilterLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    // textChanged also fires when code sets the text. The slot walks the post-process list and
    // refreshes the header of the applied list, neither of which exists yet at this point, so the
    // text must stay untouched until both initialisers have run.
    connect(m_pFilterLineEdit, &QLineEdit::textChanged, this, &HDRPostProcessingDockWidget::updateFilterList);

    m_pPostProcessListWidget = new HDRPostProcessListWidget(this);
    m_pPostProcessCollapsible->AddWidget(m_pPostProcessListWidget, true, true);
    m_pPostProcessListWidget->setFixedHeight(207);
    m_pPostProcessListWidget->setFixedWidth(256);
    listSetup(m_pPostProcessListWidget);
    m_pPostProcessCollapsible->hide();
}

// Builds the applied-operator section and wires up all three lists. It connects to widgets made by
// InitializeTonemappingPostprocessList, so that method has to run first.
void HDRPostProcessingDockWidget::InitializeFilterStack(QWidget *)
{
    auto highlight = []() {
        if (HDRPostProcessingDockWidget::Host().highlight)
            HDRPostProcessingDockWidget::Host().highlight();
    };
    m_pChoosenFilterGroupBox = new QGroupBox(tr("gewählte Filter"), this);
    m_pChoosenFilterGroupBox->setMinimumWidth(285);
    m_pChoosenFilterGroupBox->setMaximumWidth(285);
    m_pMainLayout->addWidget(m_pChoosenFilterGroupBox);
    auto *groupLayout = new QVBoxLayout(m_pChoosenFilterGroupBox);
    groupLayout->setContentsMargins(11, 5, 11, 11);
    groupLayout->setSpacing(3);
    m_pChoosenFilterGroupBox->setToolTip(tip(tr("tooltip gewählte Filter groupBox")));

    auto *switchRow = new QHBoxLayout; // never installed: the switches stay hidden
    // Same scheme as the filter button table: the loop writes each new button through the stored
    // address into its member.
    const struct {
        QPushButton **button;
        const char *icon;
        QString tooltip;
    } switches[] = {
        {&m_pFilterAllActivateButton, "StacklistAllActive", tr("alle gewählten Filter aktivieren")},
        {&m_pFilterAllToggleButton, "StacklistUptothis", tr("alle bis zum selektierten Filter einschalten")},
        {&m_pFilterAllSingleButton, "StacklistOnlythis", tr("nur selektierten Filter einschalten")},
        {&m_pFilterAllDeactivateButton, "StacklistAllInActive", tr("alle gewählten Filter deaktivieren")},
    };
    for (const auto &s : switches) {
        auto *button = new QPushButton(QIcon::fromTheme(QLatin1String(s.icon)), QString(), this);
        *s.button = button;
        button->setToolTip(tip(s.tooltip));
        button->setFixedSize(18, 18);
        switchRow->addWidget(button);
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::choosenFilterButtonClicked);
        connect(button, &QPushButton::clicked, this, highlight);
    }
    // Deleting the layout frees only its layout items. The four buttons were created with the dock
    // as parent, so they survive and serve as click targets for the context menu signals connected
    // below.
    delete switchRow;

    m_pOperatorListWidget = new _QListWidget(this);
    groupLayout->addWidget(m_pOperatorListWidget);
    // The row limit and the starting height belong together: by the formula in updateListHeader,
    // 30 rows give 30 * 20.9 = 627, plus 2 makes 629. Change one and the other has to follow.
    m_iOperatorListMaxRows = 30;
    m_pOperatorListWidget->setFixedHeight(629);
    m_pOperatorListWidget->setFixedWidth(256);
    listSetup(m_pOperatorListWidget);

    // The cast gives both list pointers the same type, which the braced list needs. Double click
    // and context menu both end in addNewOperator.
    for (HDRTonemappingListWidget *l : {m_pTonemappingListWidget, static_cast<HDRTonemappingListWidget *>(m_pPostProcessListWidget)}) {
        connect(l, &QListWidget::itemDoubleClicked, this, &HDRPostProcessingDockWidget::addNewOperator);
        connect(l, &HDRTonemappingListWidget::contextItemAdd, this, &HDRPostProcessingDockWidget::addNewOperator);
    }
    connect(m_pPostProcessCollapsible, &HDRCollapsible::collapse, this,
            &HDRPostProcessingDockWidget::removeFilterButtonMargins);
    // The menu signals press the matching buttons instead of calling the filter code. That way a
    // toggle flips its checked state first, and filterButtonClicked finds the button as its
    // sender. click() works on a hidden button, but not on a disabled one.
    auto *pl = m_pPostProcessListWidget;
    connect(pl, &HDRPostProcessListWidget::contextFilterAll, m_pFilterAllButton, &QPushButton::click);
    connect(pl, &HDRPostProcessListWidget::contextFilterEnhance, m_pFilterEnhanceButton, &QPushButton::click);
    connect(pl, &HDRPostProcessListWidget::contextFilterGeometry, m_pFilterGeometryButton, &QPushButton::click);
    connect(pl, &HDRPostProcessListWidget::contextFilterExposure, m_pFilterExposureButton, &QPushButton::click);
    connect(pl, &HDRPostProcessListWidget::contextFilterColorize, m_pFilterColorizeButton, &QPushButton::click);
    connect(pl, &HDRPostProcessListWidget::contextFilterSmooth, m_pFilterSmoothButton, &QPushButton::click);
    connect(pl, &HDRPostProcessListWidget::contextFilterArtistic, m_pFilterArtisticButton, &QPushButton::click);
    connect(pl, &HDRPostProcessListWidget::contextFilterMask, m_pFilterMaskButton, &QPushButton::click);
    connect(pl, &HDRPostProcessListWidget::contextFilterPanorama, m_pFilterPanoramaButton, &QPushButton::click);
    connect(pl, &HDRPostProcessListWidget::contextFilterNone, m_pFilterNoneButton, &QPushButton::click);
    // The buttons are hidden but still needed: updateFilterList reads the filter settings from
    // their checked states.
    for (QPushButton *b : {m_pFilterAllButton, m_pFilterEnhanceButton, m_pFilterGeometryButton, m_pFilterExposureButton,
                           m_pFilterColorizeButton, m_pFilterSmoothButton, m_pFilterArtisticButton, m_pFilterMaskButton,
                           m_pFilterPanoramaButton, m_pFilterNoneButton})
        b->hide();
    auto *ol = m_pOperatorListWidget;
    // A direct connection runs the slot inside the emitting call, so its effects are complete
    // before the list's own code carries on.
    const auto direct = Qt::DirectConnection;
    connect(ol, &_QListWidget::itemContextRemoveAllClicked, this, &HDRPostProcessingDockWidget::removeAllOperators, direct);
    connect(ol, &QListWidget::itemDoubleClicked, this, &HDRPostProcessingDockWidget::removeOperator, direct);
    connect(ol, &_QListWidget::itemContextRemoveClicked, this, &HDRPostProcessingDockWidget::removeOperator, direct);
    connect(ol, &_QListWidget::itemContextCopyClicked, this, &HDRPostProcessingDockWidget::copyOperator, direct);
    connect(ol, &_QListWidget::itemContextResetClicked, this, &HDRPostProcessingDockWidget::resetOperator, direct);
    // itemChanged reports any change of item data, including icon, tool tip and check state. Code
    // that rewrites rows in bulk therefore blocks the list's signals, or this slot would run for
    // every single change.
    connect(ol, &QListWidget::itemChanged, this, &HDRPostProcessingDockWidget::operatorItemChanged, direct);
    // The row passed on is -1 when the list has no current item, for example once it is empty.
    connect(ol, &QListWidget::currentRowChanged, this, &HDRPostProcessingDockWidget::selectOperator, direct);
    connect(ol, &_QListWidget::orderChanged, this, &HDRPostProcessingDockWidget::operatorOrderChanged, direct);
    // As with the type filters, the menu entries press hidden buttons, because
    // choosenFilterButtonClicked decides by its sender what to do.
    connect(ol, &_QListWidget::contextFilterAllActivate, m_pFilterAllActivateButton, &QPushButton::click);
    connect(ol, &_QListWidget::contextFilterAllToggle, m_pFilterAllToggleButton, &QPushButton::click);
    connect(ol, &_QListWidget::contextFilterAllSingle, m_pFilterAllSingleButton, &QPushButton::click);
    connect(ol, &_QListWidget::contextFilterAllDeactivate, m_pFilterAllDeactivateButton, &QPushButton::click);
    for (QPushButton *b : {m_pFilterAllActivateButton, m_pFilterAllToggleButton, m_pFilterAllSingleButton,
                           m_pFilterAllDeactivateButton})
        b->hide();
    for (QListWidget *l : {static_cast<QListWidget *>(m_pTonemappingListWidget),
                           static_cast<QListWidget *>(m_pPostProcessListWidget), static_cast<QListWidget *>(ol)}) {
        connect(l, &QListWidget::itemClicked, this, highlight);
        // Without mouse tracking, itemEntered would arrive only while a mouse button is held down,
        // and listItemEntered would miss plain hovering.
        l->setAttribute(Qt::WA_MouseTracking);
        connect(l, &QListWidget::itemEntered, this, &HDRPostProcessingDockWidget::listItemEntered);
    }

    auto *toggles = new QHBoxLayout;
    groupLayout->addLayout(toggles);
    m_pPanoramaModeCheckBox = new QCheckBox(tr("360 Grad Panorama mode"), this);
    toggles->addWidget(m_pPanoramaModeCheckBox, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_pPanoramaModeCheckBox->setToolTip(tip(tr("tooltip 360 Grad Panorama mode")));
    // clicked does not fire on setChecked, so code can set the box to match a state without
    // running the slot.
    connect(m_pPanoramaModeCheckBox, &QCheckBox::clicked, this, &HDRPostProcessingDockWidget::panoramaModeClicked);
    m_pPanoramaModeCheckBox->hide();
    m_pRadiusDisplayButton = new QPushButton(QIcon::fromTheme(QStringLiteral("RadiusDisplay")), QString(), this);
    toggles->addWidget(m_pRadiusDisplayButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    m_pRadiusDisplayButton->setToolTip(tip(tr("Tooltip Radiusanzeige ein/aus")));
    m_pRadiusDisplayButton->setCheckable(true);
    m_pRadiusDisplayButton->setChecked(false);
    m_pRadiusDisplayButton->setFixedSize(18, 18);
    connect(m_pRadiusDisplayButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::radiusDisplayClicked);
    m_pRadiusDisplayButton->hide();

    m_pCopyToOriginalButton = new QPushButton(QIcon::fromTheme(QStringLiteral("Copy2Original")),
                                              QStringLiteral("  ") + tr("copy2original"), this);
    m_pCopyToOriginalButton->setToolTip(tip(tr("Tooltip CopyToOriginalButton")));
    m_pCopyToOriginalButton->setFlat(true);
    m_pCopyToOriginalButton->setFixedHeight(26);
    groupLayout->addWidget(m_pCopyToOriginalButton);
    connect(m_pCopyToOriginalButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::copyToOriginalClicked);

    m_pMainLayout->addSpacing(-14);
    m_pOperatorStackedWidget = new QStackedWidget(this);
    m_pMainLayout->addWidget(m_pOperatorStackedWidget);
}

// ---- Filling and headers ------------------------------------------------------------

bool HDRPostProcessingDockWidget::caseInsensitiveLessThan(const QString &a, const QString &b)
{
    // Names differing only in case count as equal. The comparison goes by character code, not by
    // locale, so a name starting with an umlaut sorts after those starting with "z".
    return a.toLower() < b.toLower();
}

// Hands the prepared items to the lists, one type after another in the order of m_slTypeList.
// Sorting happens within a type, so the post-process list shows consecutive sorted blocks, not one
// alphabetical run. The lists take ownership, and Qt allows an item to be added only once, so the
// same items must not pass through here again.
void HDRPostProcessingDockWidget::AddEffectsToListWidgets()
{
    for (const QString &type : m_slTypeList) {
        // A type without an entry yields an empty list and adds nothing.
        const QList<QListWidgetItem *> items = m_mTypeListItems.value(type);
        // Each item once, sorted by name; equal names keep catalogue order.
        QList<QListWidgetItem *> sorted = items;
        std::stable_sort(sorted.begin(), sorted.end(), [](QListWidgetItem *a, QListWidgetItem *b) {
            return caseInsensitiveLessThan(a->text(), b->text());
        });
        // Only the exact, lower-case type "tonemapping" goes to the tonemapping list; every other
        // type lands in the post-process list.
        QListWidget *list = type == QLatin1String("tonemapping") ? static_cast<QListWidget *>(m_pTonemappingListWidget)
                                                                 : m_pPostProcessListWidget;
        for (QListWidgetItem *item : sorted)
            list->addItem(item);
    }
}

// Matches the whole kernel name regardless of case; a partial name is not found.
bool HDRPostProcessingDockWidget::IsKernelInWidgetList(const QString &kernel) const
{
    return m_slKernelList.contains(kernel, Qt::CaseInsensitive);
}

// Refreshes the counts of all three lists and fits the height of the applied list to its rows. For
// the available operators the pair is visible/total, so 40 entries with 12 hidden show "(28/40)";
// for the applied list it is checked/total. It has to run after any change to visibility, check
// states or row count.
void HDRPostProcessingDockWidget::updateListHeader()
{
    auto counts = [](QListWidget *list, int &n, int &hidden) {
        n = list->count();
        hidden = 0;
        for (int i = 0; i < n; ++i)
            hidden += list->item(i)->isHidden() ? 1 : 0;
    };
    int n, h;
    counts(m_pTonemappingListWidget, n, h);
    m_pTonemappingCollapsible->SetHeader(tr("Tonemapping") + QStringLiteral(" (%1/%2)").arg(n - h).arg(n));
    counts(m_pPostProcessListWidget, n, h);
    m_pPostProcessCollapsible->SetHeader(tr("Post-Processing Filter") + QStringLiteral(" (%1/%2)").arg(n - h).arg(n));
    n = m_pOperatorListWidget->count();
    int active = 0;
    for (int i = 0; i < n; ++i)
        active += m_pOperatorListWidget->item(i)->checkState() == Qt::Checked ? 1 : 0;
    m_pChoosenFilterGroupBox->setTitle(tr("gewählte Filter") + QStringLiteral(" (%1/%2)").arg(active).arg(n));
    // One spare row is added before the limit applies. An empty list gives r = 1 and a height of
    // 20 + 2 = 22; five operators give r = 6, 125.4 cut to 125, and so 127. From 29 operators on,
    // a limit of 30 keeps the height at 629 and the list scrolls. The outer max matters only if
    // the limit were below 1.
    const int r = std::max(1, std::min(n + 1, m_iOperatorListMaxRows));
    m_pOperatorListWidget->setFixedHeight(int(float(r) * 20.9f) + 2);
}

// ---- Filters --------------------------------------------------------------------------

void HDRPostProcessingDockWidget::filterButtonClicked()
{
    // sender() is valid only while a signal runs this slot. Called directly, the method changes no
    // button and merely applies the current settings again.
    QObject *s = sender();
    if (s == m_pFilterAllButton || s == m_pFilterNoneButton) {
        const bool on = s == m_pFilterAllButton;
        // setChecked does not emit clicked, so this loop does not re-enter the slot. The panorama
        // button is left out because it narrows the result instead of admitting a type: switching
        // it on along with the others would hide every operator not marked for panorama.
        for (QPushButton *b : {m_pFilterEnhanceButton, m_pFilterGeometryButton, m_pFilterExposureButton,
                               m_pFilterColorizeButton, m_pFilterSmoothButton, m_pFilterArtisticButton,
                               m_pFilterMaskButton})
            b->setChecked(on);
    }
    // A toggle has already flipped when clicked arrives, so for a type button or the panorama
    // button re-evaluating the list is enough.
    updateFilterList();
}

// Decides row by row what the post-process list shows. The search text comes first and settles the
// matter if it fails; then the type button shows or hides the row; the panorama filter comes last.
// That order counts, since the type step can show a row again, while the panorama step only hides.
void HDRPostProcessingDockWidget::updateFilterList()
{
    // Position n belongs to s_PPOperatorColors[n], with the same numbers as the tints in the
    // button table; position 0 is a filler. An item with colour 3, for instance, follows the
    // exposure button. Colours, tints and this array have to be changed together.
    QPushButton *typeButtons[8] = {nullptr,
                                   m_pFilterEnhanceButton,
                                   m_pFilterGeometryButton,
                                   m_pFilterExposureButton,
                                   m_pFilterColorizeButton,
                                   m_pFilterSmoothButton,
                                   m_pFilterArtisticButton,
                                   m_pFilterMaskButton};
    const QString text = m_pFilterLineEdit->text();
    for (int i = 0; i < m_pPostProcessListWidget->count(); ++i) {
        QListWidgetItem *item = m_pPostProcessListWidget->item(i);
        // The item stores an operator number, which is translated to a catalogue index here. A row
        // whose index falls outside the catalogue is skipped and keeps its present visibility.
        const int c = FindOperatorListItemIdx(item->data(Qt::UserRole).toUInt());
        if (c < 0 || c >= m_vOperatorTemplates.size())
            continue;
        // The search looks at the catalogue caption, not at the item's text, and finds the text
        // anywhere in it, ignoring case. An empty search text is contained in every caption, so it
        // excludes nothing.
        if (!m_vOperatorTemplates[c].sCaption.contains(text, Qt::CaseInsensitive)) {
            item->setHidden(true);
            continue;
        }
        // The background colour is what identifies an item's type here. Giving an item another
        // background would detach it from its type button.
        const QColor bg = item->background().color();
        for (int n = 1; n <= 7; ++n)
            if (bg == s_PPOperatorColors[n])
                item->setHidden(!typeButtons[n]->isChecked());
        // value() returns a default for an index without an entry, so an operator lacking a
        // panorama mark counts as unsuited and is hidden while this filter is on.
        if (m_pFilterPanoramaButton->isChecked() && !m_vPanorama.value(c))
            item->setHidden(true);
    }
    updateListHeader();
}

// Shows every tonemapping row, as neither search text nor type buttons apply to this list, and
// fits the height to the row count.
void HDRPostProcessingDockWidget::updateFilterTMList()
{
    int visible = 0;
    for (int i = 0; i < m_pTonemappingListWidget->count(); ++i) {
        m_pTonemappingListWidget->item(i)->setHidden(false);
        ++visible;
    }
    // 18 pixels a row, less 2, but never under 70: three rows give 52 and are raised to 70, four
    // give exactly 70, five give 88. An empty list gives -2 and also ends at 70.
    const int h = 18 * visible - 2;
    m_pTonemappingListWidget->setFixedHeight(h <= 69 ? 70 : h);
    updateListHeader();
}

// Goes through a real click, so filterButtonClicked checks the seven type buttons and filters the
// list again before this returns. New toggles start unchecked, which would hide all items of those
// types. The host's highlight callback runs as well.
void HDRPostProcessingDockWidget::ResetAllFilterButtons() { m_pFilterAllButton->click(); }

// Needs m_pFilterButtonLayout to exist. Besides the call during construction, it runs each time
// the post-process section emits collapse.
void HDRPostProcessingDockWidget::removeFilterButtonMargins()
{
    m_pFilterButtonLayout->setSpacing(0);
    m_pFilterButtonLayout->setContentsMargins(0, 0, 0, 0);
}

// Switches applied operators on or off in bulk. The check states are rewritten first, then the
// active flags are rebuilt and copied into the operators, and a single update follows for the
// whole change.
void HDRPostProcessingDockWidget::choosenFilterButtonClicked()
{
    QObject *s = sender();
    _QListWidget *list = m_pOperatorListWidget;
    // Each setCheckState would otherwise emit itemChanged and run operatorItemChanged row by row.
    // The previous blocking state is kept and restored afterwards, so a block set by a caller
    // stays in force.
    const bool blocked = list->blockSignals(true);
    if (s == m_pFilterAllActivateButton || s == m_pFilterAllDeactivateButton) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(s == m_pFilterAllActivateButton ? Qt::Checked : Qt::Unchecked);
    } else if (s == m_pFilterAllToggleButton) {
        // Checks everything up to and including the selected row and unchecks the rest: with row 2
        // of five selected, rows 0 to 2 are on and 3 and 4 off. With no selection, last stays 0
        // and only the first row is on.
        int last = 0;
        const QList<QListWidgetItem *> selected = list->selectedItems();
        if (!selected.isEmpty())
            last = list->row(selected.last());
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(i <= last ? Qt::Checked : Qt::Unchecked);
    } else if (s == m_pFilterAllSingleButton) {
        // With nothing selected, this unchecks every row.
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(list->item(i)->isSelected() ? Qt::Checked : Qt::Unchecked);
    }
    list->blockSignals(blocked);
    // Has to come after the check states are final and before the flags are copied to the
    // operators below.
    RebuildActiveList();
    if (m_pCurrentPostProcessing) {
        // Taken by reference, so the flags are written into the processing object itself. The loop
        // stops at the shorter of the two lists; operators beyond it keep their flag.
        QVector<SOperator> &ops = m_pCurrentPostProcessing->Operators();
        for (int i = 0; i < int(m_bOperatorActiveList.size()) && i < ops.size(); ++i)
            ops[i].bActive = m_bOperatorActiveList[i];
    }
    UpdatePostProcessing(true, false);
    // The title counts checked rows, which have just changed while the list's signals were
    // blocked.
    updateListHeader();
}
