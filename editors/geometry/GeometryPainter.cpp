// The geometry painter dialog and its two control rows: construction,
// opening, the enabling rules, the slots, the pulse timer and the shortcuts.
#include "editors/geometry/GeometryPainter.h"

#include "core/runtime/MP_scratch.h"
#include "editors/geometry/GeometryLabel.h"
#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GUI_SpinBox.h"
#include "gui/widgets/GuiHelpers.h"
#include "gui/widgets/HDRSlider.h"
#include "gui/widgets/ShortcutHelper.h"
#include "gui/windows/GuiMessages.h"
#include "processing/HDRPositionPicker.h"

#include <QButtonGroup>
#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

// Lets the user edit the geometries of an HDRPositionPicker in a dialog with a slider row, a
// canvas and a button row. Show loads the picker into the canvas and holds it until the base
// dialog's Show returns. Edits change a canvas slot first and then reach OnUpdateGeometry, which
// writes the slots to the picker and forces a value update; changes of display or selection go to
// OnUpdate, which just redraws. The control rows keep no geometry data and work on the canvas's
// selection. Showing and hiding the dialog starts and stops the pulse timer, while the mouse
// entering and leaving switches the shortcuts.
CGeometryPainter *g_pGeometryPainter = nullptr;

namespace {

const char *const kGroove = "stop:0 #3f3f3f, stop:1 #dfdfdf";
// The order must match the directions in MoveStep, because the index becomes the low part of the
// move id.
const char *const kMoveNames[4] = {"moveLeft", "moveRight", "moveUp", "moveDown"};

QIcon themeIcon(const char *name) { return QIcon::fromTheme(QString::fromLatin1(name)); }

QString tooltip(const QString &text) { return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>"); }

void trace(const char *line)
{
    std::printf("%s\n", line);
    // Flushed at once, so the line appears even when stdout is buffered.
    std::fflush(stdout);
}

} // namespace

// ---- Top controls: the sliders of the selected geometry ----------------------------------------

CGePaTopControls::CGePaTopControls(CGeometryPainter *owner) : GUI::CGlobalSectionFrame(owner), m_pOwner(owner)
{
    CreateControls();
}

void CGePaTopControls::CreateControls()
{
    auto *row = new QHBoxLayout(this);
    GUI::AdjustLayout(row);
    // A share of the window width, but at least 20. The dialog must therefore have set its fixed
    // size before it builds this row.
    m_iGap = std::max(Helper::MathRound(float(m_pOwner->FixedSize().width()) * fSLIDER_SPACER_SCALE), 20);
    // QT_TR_NOOP just marks the texts for translation; tr looks them up in the loop below. The
    // order fixes the slider indexes that SyncSliderControls uses: 0 roundness, 1 sharpness, 2
    // intensity.
    const struct {
        const char *name, *left, *right, *tip;
    } specs[3] = {
        {QT_TR_NOOP("Rundung"), QT_TR_NOOP("Raute"), QT_TR_NOOP("Rechteck"),
         QT_TR_NOOP("tooltip Geometry Window Exponent")},
        {QT_TR_NOOP("Schärfe"), QT_TR_NOOP("Weich"), QT_TR_NOOP("Scharf"),
         QT_TR_NOOP("tooltip Geometry Window Sharpness")},
        {QT_TR_NOOP("Stärke"), QT_TR_NOOP("Gering"), QT_TR_NOOP("Hoch"),
         QT_TR_NOOP("tooltip Geometry Window Intensity")},
    };
    // Spacers on both sides keep the sliders centred.
    row->addSpacerItem(new QSpacerItem(GUI::AdjustWidth(0), 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    for (int i = 0; i < 3; ++i) {
        // Gaps go between the sliders and not before the first, so the outer spacers stay equal.
        if (i > 0)
            row->addSpacing(m_iGap);
        auto *s = new HDRSlider(this, tr(specs[i].name), tr(specs[i].left), tr(specs[i].right), true);
        s->SetStyleSheet(QString::fromLatin1(kGroove));
        s->setFixedWidth(200);
        // 28 pixels, or what "100" needs in the field's font, so that the
        // largest value is not clipped.
        if (const QWidget *field = s->GetValueField())
            s->SetValueWidth(std::max(28, field->fontMetrics().horizontalAdvance(QStringLiteral("100")) + 10));
        s->SetCenterValueF(0.5f);
        s->m_bContinuousUpdate = true;
        s->setToolTip(tooltip(tr(specs[i].tip)));
        connect(s, &HDRSlider::controlUpdated, this, &CGePaTopControls::OnSliderControlUpdated);
        connect(s, &HDRSlider::controlFinished, this, &CGePaTopControls::OnSliderControlFinished);
        row->addWidget(s, 0, Qt::AlignHCenter);
        m_pSliders[i] = s;
    }
    row->addSpacerItem(new QSpacerItem(GUI::AdjustWidth(0), 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
}

// Copies the three values between the sliders and the selected slot, in the direction given.
// Without a selection neither side changes.
void CGePaTopControls::SyncSliderControls(bool toSliders)
{
    CGeometryLabel *canvas = m_pOwner->Canvas();
    if (!canvas->IsGeometrySelected())
        return;
    // A copy of the whole record, so that writing back three values keeps the other fields, such
    // as the type.
    SGeometryData d = canvas->GetSelectedData();
    if (toSliders) {
        m_pSliders[0]->SetValueF(d.fRoundness);
        m_pSliders[1]->SetValueF(d.fSharpness);
        m_pSliders[2]->SetValueF(d.fIntensity);
    } else {
        d.fRoundness = m_pSliders[0]->GetValueF();
        d.fSharpness = m_pSliders[1]->GetValueF();
        d.fIntensity = m_pSliders[2]->GetValueF();
        canvas->SetSelectedData(d);
    }
}

void CGePaTopControls::OnSliderControlUpdated()
{
    // The slot changes and the preview is redrawn, but the picker is not written yet; that waits
    // for OnSliderControlFinished.
    SyncSliderControls(false);
    emit SigUpdate();
}

void CGePaTopControls::OnSliderControlFinished()
{
    // The values are stored in the slot before the signal, because OnUpdateGeometry reads the
    // slots to fill the picker.
    SyncSliderControls(false);
    emit SigUpdateGeometry();
}

void CGePaTopControls::Update()
{
    // Without a selected slot, SyncSliderControls would drop whatever the sliders are set to, so
    // they are disabled.
    const bool selected = m_pOwner->Canvas()->IsGeometrySelected();
    for (HDRSlider *s : m_pSliders)
        s->SetEnabled(selected);
}

void CGePaTopControls::ResetsDialogControls()
{
    for (HDRSlider *s : m_pSliders)
        s->SetValueF(0.5f);
}

// ---- Bottom controls: the buttons ----------------------------------------------------------------

CGePaBottomControls::CGePaBottomControls(CGeometryPainter *owner) : GUI::CGlobalSectionFrame(owner), m_pOwner(owner)
{
    CreateControls();
}

void CGePaBottomControls::CreateControls()
{
    auto *row = new QHBoxLayout(this);
    GUI::AdjustLayout(row);
    // Both helpers file the button under its id in m_pButtons, where the connections, Update and
    // the shortcuts look it up.
    const auto textButton = [this](int id, const QString &text, const char *tip) {
        auto *b = new QPushButton(text, this);
        b->setFixedSize(212, 34);
        b->setToolTip(tooltip(tr(tip)));
        m_pButtons[id] = b;
        return b;
    };
    // The flag marks the three display buttons, which stay checked to show the current mode; the
    // others are plain push buttons.
    const auto iconButton = [this](int id, const QIcon &icon, const char *tip, bool displayButton) {
        QPushButton *b = displayButton ? new GUI::CContextMenuPushButton(this) : new QPushButton(this);
        b->setIcon(icon);
        b->setIconSize(QSize(24, 24));
        b->setFixedSize(34, 34);
        b->setCheckable(displayButton);
        b->setToolTip(tooltip(tr(tip)));
        m_pButtons[id] = b;
        return b;
    };
    row->addSpacing(9);
    QPushButton *reset = textButton(eRESET, tr("Reset"), QT_TR_NOOP("tooltip Geometry Window Reset"));
    connect(reset, &QPushButton::clicked, m_pOwner, &CGeometryPainter::OnReset);
    // This button and the finish button have the same stretch and face outwards, which keeps the
    // icon group in the middle.
    row->addWidget(reset, 1, Qt::AlignLeft);

    auto *icons = new QHBoxLayout();
    // The order of the entries is the order on screen, and spacingAfter separates the groups.
    const struct {
        int id;
        QIcon icon;
        const char *tip;
        int spacingAfter;
    } specs[] = {
        {eADD_POSITIVE, themeIcon("GeometryAddPositive"), QT_TR_NOOP("tooltip Geometry Window Add Positive"), 0},
        {eADD_NEGATIVE, themeIcon("GeometryAddNegative"), QT_TR_NOOP("tooltip Geometry Window Add Negative"), 10},
        {eINVERT_SELECTED, themeIcon("GeometryInvert"), QT_TR_NOOP("tooltip Geometry Window Invert Selected"), 0},
        {eDUPLICATE, themeIcon("GeometryDuplicate"), QT_TR_NOOP("tooltip Geometry Window Duplicate Selected"), 0},
        {eDELETE_SELECTED, themeIcon("GeometrySingleDelete"), QT_TR_NOOP("tooltip Geometry Window Delete Selected"), 10},
        {eINVERT_ALL, themeIcon("GeometryInvertAll"), QT_TR_NOOP("tooltip Geometry Window Invert All"), 50},
        {eSHOW_NONE, themeIcon("GeometryShowNone"), QT_TR_NOOP("tooltip Geometry Window Display Geometries None"), 0},
        {eSHOW_SELECTED, themeIcon("GeometryShowSingle"), QT_TR_NOOP("tooltip Geometry Window Display Geometries Single"), 0},
        {eSHOW_ALL, themeIcon("GeometryShowAll"), QT_TR_NOOP("tooltip Geometry Window Display Geometries All"), 50},
        {eSELECT_NEXT, themeIcon("GeometrySelectNext"), QT_TR_NOOP("tooltip Geometry Window Select Next Geometry"), 0},
        {eSELECT_PREVIOUS, themeIcon("GeometrySelectPrevious"), QT_TR_NOOP("tooltip Geometry Window Select Previous Geometry"),
         0},
    };
    for (const auto &s : specs) {
        // Relies on the three display ids being consecutive, as does the button group below, which
        // adds the mode to eSHOW_NONE.
        const bool display = s.id >= eSHOW_NONE && s.id <= eSHOW_ALL;
        icons->addWidget(iconButton(s.id, s.icon, s.tip, display), 0, Qt::AlignHCenter);
        if (s.spacingAfter)
            icons->addSpacing(GUI::AdjustWidth(s.spacingAfter));
    }
    row->addLayout(icons);

    QPushButton *finish = textButton(eFINISH, tr("Beenden"), QT_TR_NOOP("tooltip Geometry Window Beenden"));
    connect(finish, &QPushButton::clicked, m_pOwner, &CGeometryPainter::OnFinish);
    row->addWidget(finish, 1, Qt::AlignRight);
    row->addSpacing(9);

    // The connections read m_pButtons and so must follow the loop that fills it.
    connect(m_pButtons[eADD_POSITIVE], &QPushButton::clicked, this, &CGePaBottomControls::OnAddPos);
    connect(m_pButtons[eADD_NEGATIVE], &QPushButton::clicked, this, &CGePaBottomControls::OnAddNeg);
    connect(m_pButtons[eINVERT_SELECTED], &QPushButton::clicked, this, &CGePaBottomControls::OnInvertSelected);
    connect(m_pButtons[eDUPLICATE], &QPushButton::clicked, this, &CGePaBottomControls::OnDuplicateSelected);
    connect(m_pButtons[eDELETE_SELECTED], &QPushButton::clicked, this, &CGePaBottomControls::OnDeleteSelected);
    connect(m_pButtons[eINVERT_ALL], &QPushButton::clicked, this, &CGePaBottomControls::OnInvertAll);
    // The lambda supplies the direction. Connected directly, the slot would get the checked flag
    // of clicked as its id, which is false for these buttons and would mean previous for both.
    connect(m_pButtons[eSELECT_NEXT], &QPushButton::clicked, this, [this] { OnSelectOther(1); });
    connect(m_pButtons[eSELECT_PREVIOUS], &QPushButton::clicked, this, [this] { OnSelectOther(0); });
    m_pDisplayGroup = new QButtonGroup(this);
    m_pDisplayGroup->setExclusive(true);
    // The group ids 0 to 2 are the display modes themselves, so the slot needs no translation.
    for (int mode = 0; mode < 3; ++mode)
        m_pDisplayGroup->addButton(m_pButtons[eSHOW_NONE + mode], mode);
    // idPressed fires when the button goes down, before the click is complete. A click() from a
    // shortcut emits it as well, so both ways reach the same slot.
    connect(m_pDisplayGroup, &QButtonGroup::idPressed, this, &CGePaBottomControls::OnDisplayGeometriesChanged);
}

void CGePaBottomControls::OnAddPos()
{
    // The slot is filled before the signal, since the dialog answers it by copying the slots to
    // the picker. The other editing slots below keep this order.
    m_pOwner->Canvas()->AddGeometry(true);
    emit SigUpdateGeometry();
}

void CGePaBottomControls::OnAddNeg()
{
    m_pOwner->Canvas()->AddGeometry(false);
    emit SigUpdateGeometry();
}

void CGePaBottomControls::OnInvertSelected()
{
    // Without a selection this changes nothing, but the signal still follows and the picker is
    // written with the same slots.
    m_pOwner->Canvas()->InvertSelectedGeometry();
    emit SigUpdateGeometry();
}

void CGePaBottomControls::OnDuplicateSelected()
{
    m_pOwner->Canvas()->DuplicateSelectedGeometry();
    emit SigUpdateGeometry();
}

void CGePaBottomControls::OnDeleteSelected()
{
    m_pOwner->Canvas()->DeleteSelectedGeometry();
    emit SigUpdateGeometry();
}

void CGePaBottomControls::OnInvertAll()
{
    m_pOwner->Canvas()->InvertAll();
    emit SigUpdateGeometry();
}

void CGePaBottomControls::OnSelectOther(int id)
{
    // Selecting alters no geometry values, so a redraw is enough and no value update is forced.
    // The sliders are refreshed through the slots' SigSelectionChanged.
    m_pOwner->Canvas()->SelectOther(id != 0);
    emit SigUpdate();
}

void CGePaBottomControls::OnDisplayGeometriesChanged(int id)
{
    // Anything other than 1 or 2 counts as 0, the mode in which the canvas passes no geometry
    // values to the preview.
    m_iDisplayMode = id == 1 || id == 2 ? id : 0;
    emit SigUpdate();
}

void CGePaBottomControls::Update()
{
    const CGeometryLabel *canvas = m_pOwner->Canvas();
    const bool inUse = canvas->IsGeometryInUse();
    const bool selected = canvas->IsGeometrySelected();
    const bool free = canvas->IsGeometryUnused();
    const bool several = canvas->GetNumGeometries() > 1;
    // Indexed by button id, so the order must follow the enum. With all 32 slots in use, free is
    // false and both add buttons and duplicate go off; with one geometry, next and previous are
    // off.
    const bool enabled[NUM_BUTTONS] = {inUse,    free, free, selected, selected && free, selected, inUse,
                                       true,     true, true, several,  several,          true};
    for (int i = 0; i < NUM_BUTTONS; ++i)
        m_pButtons[i]->setEnabled(enabled[i]);
    update();
}

void CGePaBottomControls::ResetsDialogControls()
{
    // setChecked does not emit idPressed, so the mode has to be set here along with the button.
    m_iDisplayMode = 0;
    m_pButtons[eSHOW_NONE]->setChecked(true);
}

void CGePaBottomControls::CreateShortcuts(CShortcutHelper *shortcuts)
{
    if (!shortcuts)
        return;
    shortcuts->SetCategory(QStringLiteral("GeometryPainter"));
    // click() does nothing on a disabled button, so those entries obey the rules of Update. The
    // two select entries call the slot directly and also work with a single geometry, which they
    // then select.
    const struct {
        const char *name;
        std::function<void()> action;
    } specs[NUM_SHORTCUTS] = {
        {"deleteSelected", [this] { m_pButtons[eDELETE_SELECTED]->click(); }},
        {"selectPrevious", [this] { OnSelectOther(0); }},
        {"selectNext", [this] { OnSelectOther(1); }},
        {"displayNone", [this] { m_pButtons[eSHOW_NONE]->click(); }},
        {"displaySelected", [this] { m_pButtons[eSHOW_SELECTED]->click(); }},
        {"displayAll", [this] { m_pButtons[eSHOW_ALL]->click(); }},
    };
    for (int i = 0; i < NUM_SHORTCUTS; ++i) {
        QShortcut *s = shortcuts->CreateShortcut(m_pOwner, QString::fromLatin1(specs[i].name),
                                                 CShortcutHelper::eModifierNone);
        // Stored even when null, so that the index keeps matching the table; EnableShortcuts skips
        // such entries.
        m_pShortcuts[i] = s;
        if (!s)
            continue;
        // Created silent: activated is not delivered until EnableShortcuts(true) lifts the block
        // when the mouse enters the dialog.
        s->blockSignals(true);
        connect(s, &QShortcut::activated, this, specs[i].action);
    }
    m_bShortcutsCreated = true;
}

void CGePaBottomControls::EnableShortcuts(bool on)
{
    if (!m_bShortcutsCreated)
        return;
    // Blocking the signals mutes a shortcut while keeping the object and its connection for the
    // next time.
    for (QShortcut *s : m_pShortcuts)
        if (s)
            s->blockSignals(!on);
}

// ---- The dialog ----------------------------------------------------------------------------------

CGeometryPainter::CGeometryPainter(QWidget *parent, FScreenSize screen, FResultBuffer result)
    : GUI::CDialog(parent), m_ResultBuffer(std::move(result))
{
    // The global points to the dialog constructed last.
    g_pGeometryPainter = this;
    // Used when there is neither a size function nor a primary screen. A given function takes
    // precedence over the real screen.
    QSize screenSize(1440, 900);
    if (screen)
        screenSize = screen();
    else if (QScreen *s = QGuiApplication::primaryScreen())
        screenSize = s->geometry().size();
    // Must be set before the controls are created, because the slider row derives its gaps from
    // it. The fractions are cut off, not rounded.
    m_FixedSize = QSize(int(float(screenSize.width()) * fWINDOW_SCALE), int(float(screenSize.height()) * fWINDOW_SCALE));

    // CustomizeWindowHint drops the default decorations, so just the title and the close button
    // listed here remain.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(m_FixedSize);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(tr("Geometry Painter"));
    setWindowOpacity(1.0);

    auto *layout = new QVBoxLayout(this);
    GUI::AdjustLayout(layout);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    CreateTimer();
    CreateTitle(layout);
    // The order of creation is the order from top to bottom. The slider row exists before the
    // canvas, so its constructor must not use Canvas(); its Update runs later, when the canvas is
    // there.
    m_pTopControls = new CGePaTopControls(this);
    layout->addWidget(m_pTopControls);
    connect(m_pTopControls, &CGePaTopControls::SigUpdate, this, &CGeometryPainter::OnUpdate);
    connect(m_pTopControls, &CGePaTopControls::SigUpdateGeometry, this, &CGeometryPainter::OnUpdateGeometry);
    CreateImage(layout);
    m_pBottomControls = new CGePaBottomControls(this);
    layout->addWidget(m_pBottomControls);
    connect(m_pBottomControls, &CGePaBottomControls::SigUpdate, this, &CGeometryPainter::OnUpdate);
    connect(m_pBottomControls, &CGePaBottomControls::SigUpdateGeometry, this, &CGeometryPainter::OnUpdateGeometry);
    // Needs both rows, so it comes last.
    ResetsDialogControls();
}

void CGeometryPainter::CreateTimer()
{
    // Created idle; StartTimer starts it when the dialog is shown.
    m_pTimer = new QTimer(this);
    m_pTimer->setSingleShot(false);
    connect(m_pTimer, &QTimer::timeout, this, &CGeometryPainter::OnTimer);
}

void CGeometryPainter::CreateTitle(QVBoxLayout *layout)
{
    auto *row = new QHBoxLayout();
    layout->addLayout(row);
    m_pTitleLabel = new QLabel(this);
    QFont font = m_pTitleLabel->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setUnderline(true);
    m_pTitleLabel->setFont(font);
    row->addWidget(m_pTitleLabel, 0, Qt::AlignHCenter);
    layout->addSpacing(15);
}

void CGeometryPainter::CreateImage(QVBoxLayout *layout)
{
    auto *row = new QHBoxLayout();
    // The stretch of 1 gives the canvas the height that the title and the two control rows leave
    // over.
    layout->addLayout(row, 1);
    m_pCanvas = new CGeometryLabel(this);
    // Replaces the fixed policy from the label's own constructor, so that the canvas can grow into
    // its row.
    m_pCanvas->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    row->addWidget(m_pCanvas);
    connect(m_pCanvas, &CGeometryLabel::SigUpdate, this, &CGeometryPainter::OnUpdate);
}

const std::uint16_t *CGeometryPainter::ResultBuffer(int &width, int &height) const
{
    width = height = 0;
    // The buffer function is optional. Without an image both sizes are forced to 0, even if the
    // function has set them, so a size other than 0 implies an image.
    const std::uint16_t *image = m_ResultBuffer ? m_ResultBuffer(width, height) : nullptr;
    if (!image)
        width = height = 0;
    return image;
}

bool CGeometryPainter::Show(HDRPositionPicker *picker, const QString &title)
{
    bool result = false;
    // Without a picker the dialog does not open and the result is false.
    if (picker) {
        m_pPicker = picker;
        m_pTitleLabel->setText(title);
        // The slots are loaded before the dialog appears, because showEvent already draws them.
        m_pCanvas->SetGeometries(picker);
        // Every way of closing except eCONTROLLED_CLOSED counts as success.
        result = GUI::CDialog::Show() != GUI::CDialog::eCONTROLLED_CLOSED;
    }
    // The picker belongs to an operator page that may go away; nothing
    // reaches it once the dialog is closed.
    m_pPicker = nullptr;
    std::printf("CGeometryPainter::Show() -> Return value: %d\n", result ? 1 : 0);
    std::fflush(stdout);
    return result;
}

bool CGeometryPainter::Refresh()
{
    if (!isVisible())
        return false;
    // Tells OnUpdateGeometry that a redraw has already happened during its ForceValueUpdate. A
    // hidden dialog returns false before this and leaves the flag alone.
    m_bRefreshed = true;
    Update();
    return true;
}

void CGeometryPainter::Update()
{
    // The canvas goes first, since the rows set their enabled states from its slots.
    m_pCanvas->Update();
    m_pTopControls->Update();
    m_pBottomControls->Update();
    update();
}

void CGeometryPainter::OnUpdate() { Update(); }

void CGeometryPainter::OnUpdateGeometry()
{
    trace("CGeometryPainter::OnUpdateGeometry");
    // Signals can arrive while no Show is running, and then there is nothing to write to.
    if (!m_pPicker)
        return;
    // The picker must hold the new slots before it is told to update its values.
    m_pCanvas->GetGeometries(m_pPicker);
    // Cleared before the call below, because a Refresh may come from within it. Clearing it
    // afterwards would lose that and draw twice.
    m_bRefreshed = false;
    m_pPicker->ForceValueUpdate();
    // Without a recalculation in real time (or without a result to
    // calculate) no Refresh follows: the dialog shows the change itself.
    if (!m_bRefreshed)
        Update();
}

// Runs opposite to the slider slots: the newly selected slot's values go to the sliders, which
// would otherwise still show the previous one.
void CGeometryPainter::OnSelectionChanged() { m_pTopControls->SyncSliderControls(true); }

bool CGeometryPainter::Ask(const QString &title, const QString &text)
{
    // A question function, if set, answers in place of the message box.
    if (m_Question)
        return m_Question(title, text);
    return GUI::SecurityQuery(this, title, text, tr("Ja"), tr("Nein"), true, true);
}

void CGeometryPainter::OnReset()
{
    if (!m_pPicker)
        return;
    // Asked before anything is touched, so a refusal leaves the picker and the slots as they are.
    if (!Ask(tr("Alle Geometrien löschen"), tr("Sollen alle Geometrien wirklich gelöscht werden?")))
        return;
    m_pPicker->ResetToDefaultValues(true);
    // The slots are reloaded from the reset picker before the update. Otherwise OnUpdateGeometry
    // would write the old geometries straight back.
    m_pCanvas->SetGeometries(m_pPicker);
    OnUpdateGeometry();
}

// Edits have gone to the picker through OnUpdateGeometry while the dialog was open, so closing has
// nothing left to store.
void CGeometryPainter::OnFinish() { accept(); }

QPoint CGeometryPainter::MoveStep(int id)
{
    // Ids run from 0 to 11; outside that range the step is zero, which moves nothing.
    if (id < 0 || id > 11)
        return QPoint(0, 0);
    static const int steps[3] = {1, 5, 10};
    // The quotient picks the step width and the remainder the direction: id 6 gives 6 / 4 = 1, so
    // 5 pixels, and 6 % 4 = 2, so up, which is (0, -5).
    const int s = steps[id / 4];
    const QPoint directions[4] = {QPoint(-s, 0), QPoint(s, 0), QPoint(0, -s), QPoint(0, s)};
    return directions[id % 4];
}

void CGeometryPainter::OnMoveGeometry(int id)
{
    // Without a selection nothing moves, though the picker is still written and updated.
    m_pCanvas->MoveSelectedGeometry(MoveStep(id));
    OnUpdateGeometry();
}

void CGeometryPainter::ResetsDialogControls()
{
    m_pTopControls->ResetsDialogControls();
    m_pBottomControls->ResetsDialogControls();
}

// ---- Pulse timer ------------------------------------------------------------------------------------

void CGeometryPainter::StartTimer()
{
    // Set before the start, so the first tick does not count the time the dialog was closed.
    m_dLastTick = MP_UI_GetActualTime();
    m_pTimer->start(iPULSE_INTERVAL);
}

void CGeometryPainter::StopTimer() { m_pTimer->stop(); }

void CGeometryPainter::OnTimer()
{
    if (!m_pPicker || !isVisible())
        return;
    // The real time since the last tick is measured, since a timer may fire late; the pulse then
    // keeps its speed and just moves in larger steps.
    const double elapsed = MP_UI_CalcTimeDifference(m_dLastTick);
    m_dLastTick = MP_UI_GetActualTime();
    m_pCanvas->OnTimer(float(elapsed));
    // Paints at once, whereas update() would wait for the event loop and could merge several
    // ticks.
    repaint();
}

// ---- Shortcuts --------------------------------------------------------------------------------------

void CGeometryPainter::CreateShortcuts(CShortcutHelper *shortcuts)
{
    if (!shortcuts)
        return;
    shortcuts->SetCategory(QStringLiteral("GeometryPainter"));
    // The order matches the step widths in MoveStep: no modifier moves by 1 pixel, Shift by 5,
    // Ctrl by 10.
    const CShortcutHelper::EModifier modifiers[3] = {CShortcutHelper::eModifierNone, CShortcutHelper::eModifierShift,
                                                     CShortcutHelper::eModifierCtrl};
    for (int m = 0; m < 3; ++m)
        for (int d = 0; d < 4; ++d) {
            // The inverse of the split in MoveStep: Shift with down is m = 1 and d = 3, so id 7,
            // which moves by (0, 5).
            const int id = 4 * m + d;
            QShortcut *s = shortcuts->CreateShortcut(this, QString::fromLatin1(kMoveNames[d]), modifiers[m]);
            m_pMoveShortcuts[id] = s;
            if (!s)
                continue;
            // A held key moves once. Each move forces a value update, which repeats would pile up.
            s->setAutoRepeat(false);
            // Silent until the mouse enters the dialog, like the shortcuts of the button row.
            s->blockSignals(true);
            connect(s, &QShortcut::activated, this, [this, id] { OnMoveGeometry(id); });
        }
    m_bShortcutsCreated = true;
    m_pBottomControls->CreateShortcuts(shortcuts);
}

// Switches both sets together. Before CreateShortcuts has run, each half does nothing.
void CGeometryPainter::EnableShortcuts(bool on)
{
    if (m_bShortcutsCreated)
        for (QShortcut *s : m_pMoveShortcuts)
            if (s)
                s->blockSignals(!on);
    m_pBottomControls->EnableShortcuts(on);
}

// ---- Events --------------------------------------------------------------------------------------------

void CGeometryPainter::showEvent(QShowEvent *event)
{
    int w = 0, h = 0;
    ResultBuffer(w, h);
    // Must come before Update: the canvas draws nothing unless this size equals that of the
    // result. Without a result it is 0 by 0 and the canvas stays unchanged.
    m_pCanvas->SetWorkingSize(QSize(w, h));
    StartTimer();
    Update();
    setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void CGeometryPainter::hideEvent(QHideEvent *event)
{
    // With an empty working size, a later Update of the hidden canvas returns at once.
    m_pCanvas->SetWorkingSize(QSize(0, 0));
    StopTimer();
    QWidget::hideEvent(event);
}

void CGeometryPainter::enterEvent(QEnterEvent *event)
{
    m_bMouseInside = true;
    // Lifts the signal block set at creation, so the keys act while the mouse is over the dialog.
    EnableShortcuts(true);
    Update();
    QWidget::enterEvent(event);
}

void CGeometryPainter::leaveEvent(QEvent *event)
{
    // A leave onto a child widget keeps the mouse inside.
    if (!geometry().contains(QCursor::pos())) {
        // For a window geometry() is in screen coordinates, like the cursor position, and leaves
        // out the frame. Moving onto the title bar therefore counts as leaving and mutes the
        // shortcuts.
        m_bMouseInside = false;
        EnableShortcuts(false);
        Update();
    }
    QWidget::leaveEvent(event);
}
