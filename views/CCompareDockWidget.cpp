/*
 * Builds a dock around a compare image, with orientation and flip buttons above it and luminance
 * controls below. The control handlers change one piece of state and then call Update, which
 * passes the combined state to the luminance label and the compare label and redraws the dock.
 * Signals from the two labels end in the same Update. An update lock holds this back while the
 * state goes on changing, and unlocking can catch up with a refresh. The size is fixed while
 * docked and free while floating.
 */
#include "views/CCompareDockWidget.h"

#include "gui/widgets/GuiHelpers.h"
#include "views/CCompareLabel.h"
#include "views/CLuminanceLabel.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cstdio>

const char *const pcCOMPARE_WINDOW_CHECKED_ID = "comparewindowact/checked";

namespace {

// The icon names of one orientation button for both flip states, and the key of its tooltip.
struct SOrientationIcons
{
    const char *normal;
    const char *flipped;
    const char *tooltip;
};

// The order is that of the button ids and of the table in OnOrientationChanged; the three must
// stay in step. QT_TRANSLATE_NOOP only marks the keys for translation, the lookup happens in
// tooltip().
const SOrientationIcons kOrientations[4] = {
    {"CompareVertikal", "CompareVertikalFlipped", QT_TRANSLATE_NOOP("CCompareDockWidget", "tooltip Compare Window Vertikal")},
    {"CompareHorizontal", "CompareHorizontalFlipped",
     QT_TRANSLATE_NOOP("CCompareDockWidget", "tooltip Compare Window Horizontal")},
    {"CompareDiagonal1", "CompareDiagonal1Flipped",
     QT_TRANSLATE_NOOP("CCompareDockWidget", "tooltip Compare Window Diagonal1")},
    {"CompareDiagonal2", "CompareDiagonal2Flipped",
     QT_TRANSLATE_NOOP("CCompareDockWidget", "tooltip Compare Window Diagonal2")},
};

// Indexed by m_iLuminanceMode, 0 to 2.
const char *const kLuminanceModeIcons[3] = {"CompareLuminanceSelect1", "CompareLuminanceSelect2",
                                            "CompareLuminanceSelect3"};

QString tooltip(const char *key)
{
    return "<H3><p>" + CCompareDockWidget::tr(key) + "</p></H3><p></p>";
}

// A name the theme lacks gives an empty icon.
QIcon themeIcon(const char *name) { return QIcon::fromTheme(QString::fromLatin1(name), QIcon()); }

// Placed at both ends of a row, where the two expanding spacers keep the controls centred. The
// layout takes ownership.
QSpacerItem *sideSpacer()
{
    return new QSpacerItem(GUI::AdjustWidth(0), 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

QPushButton *squareButton(QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setFixedSize(30, 30);
    return b;
}

} // namespace

CCompareDockWidget::CCompareDockWidget(QWidget *parent, Qt::WindowFlags flags) : QDockWidget(parent, flags)
{
    m_strTitle = tr("Compare Window");
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setContentsMargins(0, 0, 0, 0);
    SetFixedSize();

    auto *content = new QWidget(this);
    setWidget(content);
    content->adjustSize();
    auto *layout = new QVBoxLayout(content);
    GUI::AdjustLayout(layout);

    CreateUpperControls(layout);
    CreateImage(layout);
    CreateLowerControls(layout);
    // Has to come last: it uses the buttons and labels the three Create methods have just made.
    Reset();
}

CCompareDockWidget::~CCompareDockWidget() = default;

void CCompareDockWidget::CreateUpperControls(QVBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    GUI::AdjustLayout(row);
    layout->addLayout(row);
    layout->addSpacing(3);
    row->addSpacerItem(sideSpacer());
    m_pOrientationGroup = new QButtonGroup(this);
    m_pOrientationGroup->setExclusive(true);
    for (int i = 0; i < 4; ++i) {
        QPushButton *b = squareButton(this);
        b->setCheckable(true);
        b->setChecked(false);
        b->setToolTip(tooltip(kOrientations[i].tooltip));
        // The id is the index into kOrientations and arrives in OnOrientationChanged.
        m_pOrientationGroup->addButton(b, i);
        row->addWidget(b, 0, Qt::AlignHCenter);
        m_pOrientationButtons[i] = b;
    }
    // idPressed reacts to a press by the user, not to setChecked. Reset therefore sets the label's
    // orientation itself.
    connect(m_pOrientationGroup, &QButtonGroup::idPressed, this, &CCompareDockWidget::OnOrientationChanged);
    row->addSpacing(GUI::AdjustWidth(10));
    m_pFlipButton = squareButton(this);
    m_pFlipButton->setIcon(themeIcon("CompareBufferFlip"));
    m_pFlipButton->setCheckable(true);
    m_pFlipButton->setChecked(false);
    m_pFlipButton->setToolTip(tooltip(QT_TR_NOOP("tooltip Compare Window Buffer Flip")));
    row->addWidget(m_pFlipButton, 0, Qt::AlignHCenter);
    // toggled also fires when code changes the state, so Reset can reach OnFlipSide through
    // setChecked. The same holds for the luminance switch.
    connect(m_pFlipButton, &QPushButton::toggled, this, &CCompareDockWidget::OnFlipSide);
    row->addSpacerItem(sideSpacer());
}

void CCompareDockWidget::CreateImage(QVBoxLayout *layout)
{
    m_pCompareLabel = new CCompareLabel(this);
    layout->addWidget(m_pCompareLabel, 0);
    connect(m_pCompareLabel, &CCompareLabel::SigUpdate, this, &CCompareDockWidget::OnUpdate);
}

void CCompareDockWidget::CreateLowerControls(QVBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    GUI::AdjustLayout(row);
    layout->addLayout(row);
    row->addSpacerItem(sideSpacer());
    m_pGreyButton = nullptr;
    m_pLuminanceToggleButton = squareButton(this);
    m_pLuminanceToggleButton->setIcon(themeIcon("CompareLuminanceSelectOnOff"));
    m_pLuminanceToggleButton->setCheckable(true);
    m_pLuminanceToggleButton->setChecked(false);
    m_pLuminanceToggleButton->setToolTip(tooltip(QT_TR_NOOP("tooltip Compare Window Luminance Toggle")));
    row->addWidget(m_pLuminanceToggleButton, 0, Qt::AlignRight);
    connect(m_pLuminanceToggleButton, &QPushButton::toggled, this, &CCompareDockWidget::OnLuminanceEnable);
    m_pLuminanceModeButton = squareButton(this);
    m_pLuminanceModeButton->setCheckable(false);
    m_pLuminanceModeButton->setToolTip(tooltip(QT_TR_NOOP("tooltip Compare Window Luminance Mode")));
    row->addWidget(m_pLuminanceModeButton, 0, Qt::AlignRight);
    // Not checkable: each press steps to the next mode.
    connect(m_pLuminanceModeButton, &QPushButton::pressed, this, &CCompareDockWidget::OnLuminanceMode);
    m_pLuminanceLabel = new CLuminanceLabel(this);
    m_pLuminanceLabel->setFixedHeight(29);
    m_pLuminanceLabel->setMinimumWidth(30);
    m_pLuminanceLabel->setMaximumWidth(600);
    m_pLuminanceLabel->setToolTip(tooltip(QT_TR_NOOP("tooltip Compare Window Luminance Thresholds")));
    // The stretch of 1 gives the strip the spare width of the row, within its limits of 30 and 600
    // pixels.
    row->addWidget(m_pLuminanceLabel, 1, Qt::AlignBottom);
    connect(m_pLuminanceLabel, &CLuminanceLabel::SigUpdate, this, &CCompareDockWidget::OnUpdate);
    row->addSpacerItem(sideSpacer());
}

// Returns the labels, the buttons and the state to their starting values. It also lifts an update
// lock, without a refresh of its own.
void CCompareDockWidget::Reset()
{
    m_pCompareLabel->Reset();
    m_pLuminanceLabel->Reset();
    m_pOrientationButtons[0]->setChecked(true);
    m_pCompareLabel->SetOrientation(CCompareDivider::eORIENTATION_VERTICAL);
    m_pFlipButton->setChecked(false);
    m_pLuminanceToggleButton->setChecked(false);
    // Set explicitly, because a button that was already unchecked emits no signal and its handler
    // does not run.
    m_bFlipped = false;
    m_bLuminanceEnabled = false;
    m_bGrey = false;
    m_bUpdateLocked = false;
    m_iLuminanceMode = 0;
    SetOrientationModeIcon();
    SetLuminanceModeIcon();
}

// Returns false and does nothing while the dock is hidden; showEvent updates it when it appears.
bool CCompareDockWidget::Refresh()
{
    if (!isVisible())
        return false;
    Update();
    return true;
}

void CCompareDockWidget::SetUpdateLocked(bool lock, bool refresh)
{
    // The lock is a flag, not a counter: locking twice is undone by a single unlock, and a call
    // that changes nothing prints nothing.
    if (lock == m_bUpdateLocked)
        return;
    m_bUpdateLocked = lock;
    // Works only because the flag is already cleared; Update returns at once while it is set.
    if (!lock && refresh)
        Refresh();
    std::printf("CCompareDockWidget::SetUpdateLocked(): %d\n", lock ? 1 : 0);
    std::fflush(stdout);
}

void CCompareDockWidget::SetDefaultSizing(bool adjust)
{
    // A floating dock is a window of its own and may be resized; a docked one is held at 312 by
    // 312.
    if (windowFlags() & Qt::Window) {
        SetDynamicSize();
        if (adjust)
            adjustSize();
    } else {
        SetFixedSize();
    }
}

void CCompareDockWidget::SetFixedSize() { setFixedSize(312, 312); }

void CCompareDockWidget::SetDynamicSize()
{
    // setFixedSize sets both the minimum and the maximum, so both have to be set again to free the
    // size. 16777215 is Qt's largest widget size, meaning no upper limit.
    setMinimumSize(312, 312);
    setMaximumSize(16777215, 16777215);
}

void CCompareDockWidget::Update()
{
    // State changed under the lock is kept and shows with the next update after it.
    if (m_bUpdateLocked)
        return;
    // 0 means luminance is off, so the stored modes 0 to 2 are passed on as 1 to 3.
    const unsigned int mode = m_bLuminanceEnabled ? m_iLuminanceMode + 1 : 0;
    UpdateTitle();
    // Updated first, because the compare label is handed this label in the next call.
    m_pLuminanceLabel->Update(mode);
    m_pCompareLabel->Update(mode, m_bFlipped, m_bGrey, m_pLuminanceLabel);
    // Asks the compare label whether a comparison is available, so it follows that label's update.
    EnableControls();
    repaint();
}

void CCompareDockWidget::UpdateTitle() { setWindowTitle(m_strTitle); }

// The orientation and flip buttons depend on an available comparison, the luminance mode and strip
// only on the luminance switch.
void CCompareDockWidget::EnableControls()
{
    const bool available = m_pCompareLabel->IsCompareAvailable();
    for (QPushButton *b : m_pOrientationButtons)
        b->setEnabled(available);
    m_pFlipButton->setEnabled(available);
    m_pLuminanceModeButton->setEnabled(m_bLuminanceEnabled);
    m_pLuminanceLabel->setEnabled(m_bLuminanceEnabled);
}

void CCompareDockWidget::SetOrientationModeIcon()
{
    for (int i = 0; i < 4; ++i)
        m_pOrientationButtons[i]->setIcon(
            themeIcon(m_bFlipped ? kOrientations[i].flipped : kOrientations[i].normal));
}

void CCompareDockWidget::SetLuminanceModeIcon()
{
    // Keeps the index inside the three icon names; any other mode leaves the icon as it is.
    if (m_iLuminanceMode < 3)
        m_pLuminanceModeButton->setIcon(themeIcon(kLuminanceModeIcons[m_iLuminanceMode]));
}

void CCompareDockWidget::OnUpdate() { Update(); }

void CCompareDockWidget::OnOrientationChanged(int id)
{
    // Translates button ids, which start at 0, to orientations, which start at 1 because 0 is
    // eORIENTATION_NONE. An id outside 0 to 3 keeps the orientation but still updates.
    static const CCompareDivider::EOrientation kIds[4] = {
        CCompareDivider::eORIENTATION_VERTICAL, CCompareDivider::eORIENTATION_HORIZONTAL,
        CCompareDivider::eORIENTATION_DIAGONAL1, CCompareDivider::eORIENTATION_DIAGONAL2};
    if (id >= 0 && id < 4)
        m_pCompareLabel->SetOrientation(kIds[id]);
    Update();
}

void CCompareDockWidget::OnFlipSide(bool flip)
{
    m_bFlipped = flip;
    // Changed directly, so the icons follow the flip even while updates are locked.
    SetOrientationModeIcon();
    Update();
}

void CCompareDockWidget::OnGreyEnable(bool grey)
{
    m_bGrey = grey;
    Update();
}

void CCompareDockWidget::OnLuminanceEnable(bool on)
{
    m_bLuminanceEnabled = on;
    Update();
}

void CCompareDockWidget::OnLuminanceMode()
{
    // Runs 0, 1, 2 and back to 0. The mode can be stepped while luminance is off in code, although
    // EnableControls then disables the button.
    m_iLuminanceMode = m_iLuminanceMode + 1 >= 3 ? 0 : m_iLuminanceMode + 1;
    SetLuminanceModeIcon();
    Update();
}

void CCompareDockWidget::resizeEvent(QResizeEvent *event)
{
    Update();
    QDockWidget::resizeEvent(event);
}

void CCompareDockWidget::closeEvent(QCloseEvent *event)
{
    // Sent before the base class handles the event, so receivers connected directly run while the
    // dock is still closing.
    emit SigClosed();
    QDockWidget::closeEvent(event);
}

void CCompareDockWidget::showEvent(QShowEvent *event)
{
    // The dock may have changed between docked and floating, so the limits are set again. Passing
    // false keeps a floating dock at its present size.
    SetDefaultSizing(false);
    Update();
    QDockWidget::showEvent(event);
}
