// The history browser's window: its controls, the entry lists and their
// filters, clearing, the keyboard shortcuts, and what a showing and a
// closing do. The animated view, its cache and its input are in
// HistoryViewRender.cpp.

#include "views/HDRHistoryView.h"

#include "core/runtime/MP_settings.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "gui/widgets/HDRCursor.h"
#include "gui/widgets/ShortcutHelper.h"
#include "gui/windows/ScreenFit.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <iostream>

namespace {

QString historyTooltip(const QString &text) { return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>"); }

// One row of the age choice; label is only marked for translation here and is looked up with tr()
// when the combo box is filled.
struct SDaysBack {
    const char *label;
    const char *icon;
    qint64 days;
};
// The order is the combo box's index order, which DaysBack relies on, so a new row also needs its
// bounds and the preselected index 5 changed.
const SDaysBack kDaysBack[6] = {
    {QT_TRANSLATE_NOOP("HDRHistoryView", "heute"), "HistoryDays_1", 0},
    {QT_TRANSLATE_NOOP("HDRHistoryView", "1 Woche"), "HistoryDays_7", 7},
    {QT_TRANSLATE_NOOP("HDRHistoryView", "1 Monat"), "HistoryDays_30", 30},
    {QT_TRANSLATE_NOOP("HDRHistoryView", "3 Monate"), "HistoryDays_90", 90},
    {QT_TRANSLATE_NOOP("HDRHistoryView", "1 Jahr"), "HistoryDays_365", 365},
    {QT_TRANSLATE_NOOP("HDRHistoryView", "alle"), "HistoryDays_all", HDRHistoryView::kAllDays},
};

} // namespace

// Tries 0.9 of the screen width, with half of that as height, and takes 0.05 off the factor until
// the height is below the screen's. 1920 x 1080 gives 1728 x 864 at once; 3440 x 1440 fails with
// heights 1548 and 1462 and ends at 2751 x 1375.
QSize HDRHistoryView::ViewSizeForScreen(QSize screen)
{
    // In single precision: f lowered twice by 0.05 lies just below 0.8.
    const float sw = float(screen.width()), sh = float(screen.height());
    float f = 0.9f;
    int width = 0, height = 0;
    // The 17 attempts take the factor from 0.9 down to about 0.1; if none fits, the last size is
    // returned. An empty size therefore ends the loop too, with width 0.
    for (int attempt = 0; attempt < 17; ++attempt) {
        const float x = f * sw;
        width = int(x);
        height = int(0.5f * x);
        if (float(height) < sh)
            break;
        f -= 0.05f;
    }
    return QSize(width, height);
}

float HDRHistoryView::ClampPosition(float value, float last)
{
    // The lower bound is tested first, so a negative value gives 0 even when last is -1, while a
    // value of 0 or more then gives -1.
    if (value < 0.0f)
        return 0.0f;
    if (value > last)
        return last;
    return value;
}

// Index 5 and anything out of range, such as the -1 of a combo box without a selection, mean no
// age limit.
qint64 HDRHistoryView::DaysBack(int index) { return index >= 0 && index < 5 ? kDaysBack[index].days : kAllDays; }

HDRHistoryView::HDRHistoryView(QWidget *parent, QSize screen) : HDRInfoDialog(parent)
{
    m_Today = [] { return QDate::currentDate(); };
    // A given size wins over the system's; without a primary screen the size stays empty and the
    // lower limit of 1 below keeps the view valid.
    if (screen.isEmpty() && QGuiApplication::primaryScreen())
        screen = QGuiApplication::primaryScreen()->geometry().size();
    const QSize view = ViewSizeForScreen(screen);
    m_iViewWidth = std::max(view.width(), 1);
    m_iViewHeight = std::max(view.height(), 1);
    // Kept apart from m_iViewWidth and m_iViewHeight, which fitViewToScreen may reduce, so each
    // showing starts again from the unreduced size.
    m_RuleViewSize = QSize(m_iViewWidth, m_iViewHeight);

    setWindowTitle(tr("History Viewer"));
    auto *column = new QVBoxLayout;
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_pMainLayout->addLayout(column);

    auto *top = new QHBoxLayout;
    column->addLayout(top);
    m_pSearchEdit = new GUI::CLineEdit(GUI::CLineEdit::eFLAGS_CLEARBUTTON, QStringLiteral("LineeditSearch"), this);
    m_pSearchEdit->setMaxLength(100);
    m_pSearchEdit->setFixedSize(242, 24);
    m_pSearchEdit->setContextMenuPolicy(Qt::NoContextMenu);
    top->addWidget(m_pSearchEdit, 0, Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_pSearchEdit, &QLineEdit::textChanged, this, &HDRHistoryView::filterEntryLists);

    m_pImagesButton = new QPushButton(tr("Bilder"), this);
    m_pImagesButton->setFixedSize(146, 34);
    m_pImagesButton->setCheckable(true);
    m_pImagesButton->setChecked(true);
    top->addWidget(m_pImagesButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    // Uses clicked, which setChecked does not emit, so the two button slots can set both buttons
    // without calling each other.
    connect(m_pImagesButton, &QPushButton::clicked, this, &HDRHistoryView::imageButtonClicked);

    m_pProjectButton = new QPushButton(tr("Projekte"), this);
    m_pProjectButton->setFixedSize(146, 34);
    m_pProjectButton->setCheckable(true);
    m_pProjectButton->setChecked(false);
    top->addWidget(m_pProjectButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_pProjectButton, &QPushButton::clicked, this, &HDRHistoryView::projectButtonClicked);

    m_pDaysBackCombo = new GUI::CComboBox(this, false);
    m_pDaysBackCombo->setFixedSize(130, 34);
    m_pDaysBackCombo->setMaxVisibleItems(20);
    for (const SDaysBack &d : kDaysBack)
        m_pDaysBackCombo->addItem(QIcon::fromTheme(QLatin1String(d.icon), QIcon()),
                                  QStringLiteral("  ") + tr(d.label));
    // Filling the box and choosing "alle" change the current index; connecting only afterwards
    // keeps the filter from running during construction.
    m_pDaysBackCombo->setCurrentIndex(5);
    top->addWidget(m_pDaysBackCombo, 0, Qt::AlignRight | Qt::AlignVCenter);
    connect(m_pDaysBackCombo, &QComboBox::currentIndexChanged, this, &HDRHistoryView::daysBackIndexChanged);

    m_pScrollArea = new historyviewQScrollArea(this);
    m_pScrollArea->setAlignment(Qt::AlignCenter);
    m_pScrollArea->setCursor(HDRCursor::OpenHand);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Area and label get the same size, so there is nothing to scroll; drags and the wheel reach
    // this class as signals instead.
    m_pScrollArea->setFixedSize(m_iViewWidth, m_iViewHeight);
    m_pScrollArea->setMouseTracking(true);
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    m_pViewLabel = new historyviewQLabel(m_pScrollArea);
    m_pViewLabel->setScaledContents(true);
    m_pViewLabel->setFixedSize(m_iViewWidth, m_iViewHeight);
    m_pViewLabel->setMouseTracking(true);
    m_pScrollArea->setWidget(m_pViewLabel);
    column->addWidget(m_pScrollArea);
    connect(m_pScrollArea, &historyviewQScrollArea::doubleClick, this, &HDRHistoryView::doubleClick);
    connect(m_pScrollArea, &historyviewQScrollArea::wheelZoom, this, &HDRHistoryView::wheelZoom);
    connect(m_pScrollArea, &historyviewQScrollArea::cursorDrag, this, &HDRHistoryView::cursorDrag);
    connect(m_pScrollArea, &historyviewQScrollArea::mousePressed, this, &HDRHistoryView::mousePressed);

    auto *bottom = new QHBoxLayout;
    column->addLayout(bottom);
    m_pClearButton = new QPushButton(tr("History löschen"), this);
    m_pClearButton->setFixedSize(136, 34);
    bottom->addWidget(m_pClearButton, 0, Qt::AlignLeft | Qt::AlignBottom);
    connect(m_pClearButton, &QPushButton::clicked, this, &HDRHistoryView::clearClicked);
    m_pAutomaticButton = new QPushButton(tr("Automatisch"), this);
    m_pAutomaticButton->setFixedSize(136, 34);
    m_pAutomaticButton->setCheckable(true);
    bottom->addWidget(m_pAutomaticButton, 0, Qt::AlignHCenter | Qt::AlignBottom);
    m_pExitButton = new QPushButton(tr("History Exit"), this);
    m_pExitButton->setFixedSize(136, 34);
    bottom->addWidget(m_pExitButton, 0, Qt::AlignRight | Qt::AlignBottom);
    connect(m_pExitButton, &QPushButton::clicked, this, &HDRHistoryView::exitClicked);

    m_pSearchEdit->setToolTip(historyTooltip(tr("Tooltip Historyview Suchfilter")));
    m_pImagesButton->setToolTip(historyTooltip(tr("tooltip Histoyview ImageButton")));
    m_pProjectButton->setToolTip(historyTooltip(tr("tooltip Histoyview ProjectButton")));
    m_pDaysBackCombo->setToolTip(historyTooltip(tr("Tooltip History Daysback")));
    m_pClearButton->setToolTip(historyTooltip(tr("tooltip History löschen")));
    m_pAutomaticButton->setToolTip(historyTooltip(tr("tooltip History automatisch")));
    m_pExitButton->setToolTip(historyTooltip(tr("tooltip Historyview verlassen")));

    ClearImageCache();
}

HDRHistoryView::~HDRHistoryView() = default;

// The images button alone decides the kind. The value is also the index into m_fShownPos,
// m_fTargetPos and m_fMaxIndex.
int HDRHistoryView::ShownKind() const { return m_pImagesButton->isChecked() ? 0 : 1; }

const QStringList &HDRHistoryView::shownList() const
{
    return ShownKind() == 0 ? m_slImageEntries : m_slProjectEntries;
}

void HDRHistoryView::CloseControlled() { reject(); }

// Any negative position means "not placed"; the next run of filterEntryLists replaces it.
void HDRHistoryView::ResetPosition(bool project) { m_fShownPos[project ? 1 : 0] = -1.0f; }

void HDRHistoryView::SetPixmap(const QPixmap &pixmap) { m_pViewLabel->setPixmap(pixmap); }

void HDRHistoryView::CreateShortcuts(CShortcutHelper *shortcuts)
{
    if (!shortcuts)
        return;
    shortcuts->SetCategory(QStringLiteral("HistoryViewer"));
    struct SKey {
        const char *name;
        QShortcut **member;
        void (HDRHistoryView::*slot)();
    };
    const SKey keys[6] = {{"previousPage", &m_pPreviousPageShortcut, &HDRHistoryView::previousPage},
                          {"nextPage", &m_pNextPageShortcut, &HDRHistoryView::nextPage},
                          {"toStart", &m_pToStartShortcut, &HDRHistoryView::toStart},
                          {"toEnd", &m_pToEndShortcut, &HDRHistoryView::toEnd},
                          {"toPrev", &m_pToPrevShortcut, &HDRHistoryView::toPrev},
                          {"toNext", &m_pToNextShortcut, &HDRHistoryView::toNext}};
    // The helper may return null for a name; that member then stays null and its slot has no key.
    for (const SKey &k : keys) {
        *k.member = shortcuts->CreateShortcut(this, QLatin1String(k.name), CShortcutHelper::eModifierNone);
        if (*k.member)
            connect(*k.member, &QShortcut::activated, this, k.slot);
    }
}

// ---- Entries and filters ------------------------------------------------------------

HDRHistoryView::SEntry &HDRHistoryView::entry(const QString &path, bool caption)
{
    // Each entry file is read once per showing: the filters run at every
    // keystroke and the caption at every frame.
    SEntry &e = m_Entries[path];
    // The flag is set even if the source returns nothing useful, so an entry is not asked for
    // again until resetData clears m_Entries. Without a source the defaults stay and the flag
    // remains unset.
    if (!e.read && m_pSource) {
        e.read = true;
        e.day = m_pSource->GetHistoryEntryJulianDay(path);
        e.paths = m_pSource->GetHistoryEntryFilePaths(path);
    }
    // The caption data is read separately, on first need, so filtering a long history costs only
    // the day and the paths of each entry.
    if (caption && !e.captionRead && m_pSource) {
        e.captionRead = true;
        e.projectPath = m_pSource->GetHistoryEntryProjectPath(path);
        e.images = m_pSource->GetHistoryEntryImages(path);
        e.width = m_pSource->GetHistoryEntryWidth(path);
        e.height = m_pSource->GetHistoryEntryHeight(path);
        e.cameraData = m_pSource->GetHistoryEntryCameraData(path);
        e.timeDate = m_pSource->GetHistoryEntryTimeDate(path);
    }
    // The reference points into m_Entries: a later call may insert another path and move the
    // elements, so use it before calling entry again.
    return e;
}

// Starts a showing afresh: drops the hover, the choice and everything read of the entries, then
// fetches the lists and filters them. The positions are left alone, so the view reopens where it
// was unless ResetPosition was called.
void HDRHistoryView::resetData()
{
    m_sCaptionText.clear();
    m_fCaptionOpacity = 0.0f;
    m_SliderZone[0] = m_SliderZone[1] = 2147483647;
    m_SliderZone[2] = m_SliderZone[3] = 0;
    m_sHoveredEntry.clear();
    m_sSelectedEntry.clear();
    // CreateHistoryLists appends, so without this clearing a second showing would list the entries
    // twice.
    m_slAllProjectEntries.clear();
    m_slAllImageEntries.clear();
    m_Entries.clear();
    if (m_pSource)
        m_pSource->CreateHistoryLists(&m_slAllProjectEntries, &m_slAllImageEntries);
    daysBackIndexChanged();
    m_pAutomaticButton->setChecked(false);
    m_fAutoPhase = 0.01f;
    if (MP_UI_GetShowExecuteKernelOutput()) {
        std::cout << "History Viewer initialized... " << std::endl;
        std::cout << "Image Entries found: " << m_slImageEntries.size() << std::endl;
        std::cout << "Project Entries found: " << m_slProjectEntries.size() << std::endl;
    }
}

// Rebuilds both shown lists from the full ones, whichever kind is visible, then brings positions
// and button counts into line. An entry must pass the age and have at least one image path
// containing the search text; one without paths is never listed, even with an empty search.
void HDRHistoryView::filterEntryLists()
{
    m_slImageEntries.clear();
    m_slProjectEntries.clear();
    const qint64 today = m_Today ? m_Today().toJulianDay() : QDate::currentDate().toJulianDay();
    const qint64 daysBack = DaysBack(m_pDaysBackCombo->currentIndex());
    const QString search = m_pSearchEdit->text();
    const QStringList *all[2] = {&m_slAllImageEntries, &m_slAllProjectEntries};
    QStringList *shown[2] = {&m_slImageEntries, &m_slProjectEntries};
    for (int k = 0; k < 2; ++k) {
        for (const QString &path : *all[k]) {
            // The age limit is inclusive: with 7 days an entry exactly 7 days old stays and one of
            // 8 days goes. With 0 only entries of today, or dated later, remain.
            const SEntry &e = entry(path, false);
            // An entry without a day passes every age.
            if (today - e.day > daysBack)
                continue;
            // Only the image paths are searched, also for projects.
            for (const QString &image : e.paths)
                if (image.contains(search, Qt::CaseInsensitive)) {
                    shown[k]->append(path);
                    // One matching path is enough; going on would append the entry once per match.
                    break;
                }
        }
        // An empty list gives -1.
        m_fMaxIndex[k] = float(shown[k]->size() - 1);
        if (m_fShownPos[k] < 0.0f) {
            // Not placed yet: open at the newest entry, the last quarter
            // sliding in.
            m_fShownPos[k] = m_fMaxIndex[k] - 0.25f;
            m_fTargetPos[k] = m_fMaxIndex[k];
        }
    }
    // A narrower filter can leave a position beyond the end: at position 40 with five entries
    // left, both values drop to 4.
    for (int k = 0; k < 2; ++k) {
        m_fShownPos[k] = ClampPosition(m_fShownPos[k], m_fMaxIndex[k]);
        m_fTargetPos[k] = ClampPosition(m_fTargetPos[k], m_fMaxIndex[k]);
    }
    m_pImagesButton->setText(tr("Bilder") + QString::asprintf(" (%d)", int(m_slImageEntries.size())));
    m_pProjectButton->setText(tr("Projekte") + QString::asprintf(" (%d)", int(m_slProjectEntries.size())));
}

// The index need not be passed on, since filterEntryLists reads the combo box itself.
void HDRHistoryView::daysBackIndexChanged() { filterEntryLists(); }

// Limits only the targets; the shown positions stay as they are.
void HDRHistoryView::clampTargets()
{
    for (int k = 0; k < 2; ++k)
        m_fTargetPos[k] = ClampPosition(m_fTargetPos[k], m_fMaxIndex[k]);
}

void HDRHistoryView::imageButtonClicked()
{
    // A click on the checked button has just unchecked it, so it is set again; exactly one of the
    // two buttons stays checked.
    m_pImagesButton->setChecked(true);
    m_pProjectButton->setChecked(false);
    clampTargets();
}

void HDRHistoryView::projectButtonClicked()
{
    m_pImagesButton->setChecked(false);
    m_pProjectButton->setChecked(true);
    clampTargets();
}

// Blocks until the box is answered. Being virtual, it lets a subclass answer without a dialog.
bool HDRHistoryView::runClearQuestion()
{
    HDRMessageBox box(this, QMessageBox::Question, tr("History löschen?"),
                      tr("Wollen Sie alle History Einträge endgültig löschen?"), tr("Ja"), tr("Nein"));
    box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    box.SetYesIsStandardButton();
    box.exec();
    return box.YesClicked();
}

void HDRHistoryView::clearClicked()
{
    const IOptionsServices *options = GUI::OptionsServices();
    // The question is skipped only if the options exist and have the setting off; without options
    // services it is asked.
    if ((!options || options->IsAutoSafeBoxChecked()) && !runClearQuestion())
        return;
    if (m_pSource)
        m_pSource->HistoryClearAll();
    // The cached thumbnails are looked up by path and belong to the history just cleared. The
    // entry lists are not touched here; the next showing rebuilds them in resetData.
    ClearImageCache();
    close();
}

void HDRHistoryView::exitClicked() { close(); }

// ---- Showing and closing ----------------------------------------------------------------

void HDRHistoryView::fitViewToScreen()
{
    // The rule reads the screen's whole height; the window's rows, the
    // screen's panels and the title bar take some of it. The view gives up
    // what the window lacks, keeping its proportions, so that the title
    // bar and the buttons stay on the screen.
    m_pScrollArea->setFixedWidth(m_RuleViewSize.width());
    // Back to the full size first, so that a reduction from an earlier showing does not carry over
    // into this measurement.
    m_pViewLabel->setFixedSize(m_RuleViewSize);
    const int height = GUI::FitPartHeight(this, m_pScrollArea, m_RuleViewSize.height(),
                                          std::min(m_RuleViewSize.height(), 200));
    // Scales the width with the height: for 1728 x 864, a height of 800 gives a width of 1600. The
    // product is formed in 64 bits and the divisor is kept at 1 or more.
    const int width = int(qint64(m_RuleViewSize.width()) * height / std::max(m_RuleViewSize.height(), 1));
    m_iViewWidth = std::max(width, 1);
    m_iViewHeight = std::max(height, 1);
    m_pScrollArea->setFixedSize(m_iViewWidth, m_iViewHeight);
    m_pViewLabel->setFixedSize(m_iViewWidth, m_iViewHeight);
    // Applies the new sizes at once instead of with a later layout event.
    layout()->activate();
}

void HDRHistoryView::showEvent(QShowEvent *event)
{
    // The order matters: the view gets its final size, then the entries are loaded, and only then
    // are frames drawn and timed.
    fitViewToScreen();
    resetData();
    // The frame interval follows the drawing time of this machine: 1.5 times
    // the mean of five frames, raised to the next of 16, 33, 50, 66, 100 ms.
    float sum = 0.0f;
    // Six frames are drawn but the first is not counted, so work done once per showing stays out
    // of the mean.
    for (int i = 0; i < 6; ++i) {
        calcView();
        if (i > 0)
            sum += m_pViewLabel->m_fCalcTime;
    }
    // A mean of 20 ms gives 30, which is below 32 and selects 33.33; the timer then runs at 33 ms,
    // as the fraction is cut off.
    const float measured = sum / 5.0f * 1.5f;
    if (measured < 16.0f)
        m_fSyncTime = 16.66f;
    else if (measured < 32.0f)
        m_fSyncTime = 33.33f;
    else if (measured < 49.0f)
        m_fSyncTime = 50.0f;
    else if (measured < 65.0f)
        m_fSyncTime = 66.66f;
    else
        m_fSyncTime = 100.0f;
    if (MP_UI_GetShowExecuteKernelOutput())
        std::cout << "Synctime " << measured << " to " << m_fSyncTime << std::endl;
    // A window hidden without done() still has its stopped timer; replacing it prevents two timers
    // from driving calcView.
    delete m_pTimer;
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &HDRHistoryView::calcView);
    m_pTimer->start(int(m_fSyncTime));
    // Keeps the focus out of the search field, so keys are not taken as search text until the user
    // goes there.
    m_pExitButton->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

// Ends the animation before the dialog closes. The pointer must be null by then, because the base
// call hides the window and hideEvent tests it.
void HDRHistoryView::done(int r)
{
    delete m_pTimer;
    m_pTimer = nullptr;
    QDialog::done(r);
}

// Only stops the timer, for a hide that does not go through done(); showEvent creates a new one.
void HDRHistoryView::hideEvent(QHideEvent *event)
{
    if (m_pTimer)
        m_pTimer->stop();
    QDialog::hideEvent(event);
}
