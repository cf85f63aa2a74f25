/*
 * Shows a source and a result image in a window-modal dialog and returns the user's choice. Show()
 * checks and stores the record, resets the controls, prepares the image view and runs the dialog;
 * the buttons at the bottom end it through OnAccept() or OnDiscard(). The top controls hold the
 * display, radar and zoom state. A change there is stored first and, except for the zoom mode,
 * then sent as SigUpdate() with flags, which the window passes to the image view and back to the
 * controls. The captions follow the display mode through a signal of their own.
 */
#include "views/CSRCompareWindow.h"

#include "gui/widgets/ShortcutHelper.h"
#include "views/CSuRe_Image.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cstdio>
#include <utility>

namespace {

const char *const pcEMPTY_CAPTION = "___EMPTY___";

// Theme icon name and untranslated tooltip of one mode button. QT_TRANSLATE_NOOP only marks the
// text for translation; tr() looks it up when the button is made, so the context in the tables
// must stay the class that calls tr().
struct SModeLook
{
    const char *icon;
    const char *tooltip;
};

// Indexed by display mode, not by the place of the button in the row.
const SModeLook kDisplayModes[4] = {
    {"SRCompare_DisplayType_0",
     QT_TRANSLATE_NOOP("CSuRe_TopControls", "tooltip Super Resolution Compare Window Display Mode0")},
    {"SRCompare_DisplayType_1",
     QT_TRANSLATE_NOOP("CSuRe_TopControls", "tooltip Super Resolution Compare Window Display Mode1")},
    {"SRCompare_DisplayType_2",
     QT_TRANSLATE_NOOP("CSuRe_TopControls", "tooltip Super Resolution Compare Window Display Mode2")},
    {"SRCompare_DisplayType_3",
     QT_TRANSLATE_NOOP("CSuRe_TopControls", "tooltip Super Resolution Compare Window Display Mode3")},
};

// Indexed by zoom mode. The icon names count from 1, the modes and tooltip keys from 0.
const SModeLook kZoomModes[2] = {
    {"SRCompare_ZoomMode1", QT_TRANSLATE_NOOP("CSuRe_TopControls", "tooltip Super Resolution Compare Window Zoom Mode0")},
    {"SRCompare_ZoomMode2", QT_TRANSLATE_NOOP("CSuRe_TopControls", "tooltip Super Resolution Compare Window Zoom Mode1")},
};

// The buttons are laid out in this order of display modes.
const int kDisplayModeOrder[4] = {1, 0, 3, 2};

void logLine(const QString &line)
{
    std::printf("%s\n", line.toLocal8Bit().constData());
    // Flushed at once, so the line appears even where stdout is block-buffered.
    std::fflush(stdout);
}

// The leading tag makes Qt treat the tooltip as rich text, which wraps long lines.
QString htmlTooltip(const QString &text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

QIcon themeIcon(const char *name) { return QIcon::fromTheme(QString::fromLatin1(name), QIcon()); }

QSpacerItem *expandingSpacer()
{
    return new QSpacerItem(1, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

QString fromWide(const wchar_t *text) { return text ? QString::fromWCharArray(text) : QString(); }

// A function-local static exists from the first call on, whatever the order of static
// initialisation. It is returned by reference so that the setter can replace it.
std::function<QRect()> &screenProvider()
{
    static std::function<QRect()> provider;
    return provider;
}

} // namespace

// ---- CSRCompareWindow ----------------------------------------------------------

CSRCompareWindow::CSRCompareWindow(QWidget *parent) : GUI::CDialog(parent)
{
    // The size is taken from the screen once, here, so a geometry provider has to be set before
    // the window is constructed. Without a provider and without a screen the size is 0 by 0.
    const QRect screen = ScreenGeometry();
    m_WindowSize = QSize(int(fWINDOW_SCALE * float(screen.width())), int(fWINDOW_SCALE * float(screen.height())));

    // CustomizeWindowHint turns off the default title bar hints, so the title and the close button
    // have to be named explicitly.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(m_WindowSize);
    setWindowOpacity(1.0);

    auto *layout = new QVBoxLayout(this);
    m_pTopControls = new CSuRe_TopControls(this);
    m_pInfoAera = new CSuRe_InfoAera(this);
    m_pImage = new CSuRe_Image(this);
    m_pPageControls = new CSuRe_PageControls(this);
    layout->addWidget(m_pTopControls, 0);
    layout->addWidget(m_pInfoAera, 0);
    layout->addWidget(m_pImage, 0);
    layout->addWidget(m_pPageControls, 0);

    connect(m_pTopControls, &CSuRe_TopControls::SigUpdate, this, &CSRCompareWindow::OnUpdate);
    // The captions have their own connection because Update() doesn't touch the info area.
    connect(m_pTopControls, &CSuRe_TopControls::SigDisplayModeChanged, m_pInfoAera, &CSuRe_InfoAera::OnSetInfo);
    Reset();
}

CSRCompareWindow::~CSRCompareWindow() = default;

// An empty function brings back the geometry of the primary screen.
void CSRCompareWindow::SetScreenGeometryProvider(std::function<QRect()> provider)
{
    screenProvider() = std::move(provider);
}

QRect CSRCompareWindow::ScreenGeometry()
{
    if (screenProvider())
        return screenProvider()();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

bool CSRCompareWindow::IsShowable(const MP_SRCOMPARE_DATA &data)
{
    return data.pSourceImage && data.pResultImage && data.iSourceWidth >= 1 && data.iSourceHeight >= 1 &&
           data.iResultWidth >= 1 && data.iResultHeight >= 1;
}

int CSRCompareWindow::Show(const MP_SRCOMPARE_DATA &data)
{
    // The radar and the view sample the images without further checks, so a
    // record without both images never reaches them.
    if (!IsShowable(data)) {
        logLine(QString("CSRCompareWindow::Show()-> Refused: Original: %1 / %2    Zoomed: %3 / %4    images: %5 / %6")
                    .arg(data.iSourceWidth)
                    .arg(data.iSourceHeight)
                    .arg(data.iResultWidth)
                    .arg(data.iResultHeight)
                    .arg(data.pSourceImage ? 1 : 0)
                    .arg(data.pResultImage ? 1 : 0));
        // Refused before anything is stored, so the previous record and the state of the controls
        // stay as they were.
        return iREFUSED;
    }
    // The record goes in first, so that code reading Data() from here on sees the new images and
    // captions. The controls then return to their defaults, which the buttons take over in the
    // update of showEvent().
    Init(data);
    m_pTopControls->Init();
    m_pImage->Init();
    logLine(QString("CSRCompareWindow::Show()-> Original: %1 / %2    Zoomed: %3 / %4")
                .arg(data.iSourceWidth)
                .arg(data.iSourceHeight)
                .arg(data.iResultWidth)
                .arg(data.iResultHeight));
    // The image view's Exit() pairs with its Init() above and runs whether the user accepted or
    // discarded.
    const int result = GUI::CDialog::Show();
    m_pImage->Exit();
    return result;
}

void CSRCompareWindow::Init(const MP_SRCOMPARE_DATA &data)
{
    setWindowTitle(data.pTitle ? fromWide(data.pTitle) : QStringLiteral("Compare view"));
    Reset();
    // Copies the record but not the caption texts it points to. The info area reads those on show
    // and on a change of display mode, so the strings must outlive the dialog's run. The title was
    // converted to a QString above and has no such need.
    m_sData = data;
}

void CSRCompareWindow::Reset() { m_sData = MP_SRCOMPARE_DATA(); }

void CSRCompareWindow::Update(unsigned int flags)
{
    // The image view is updated first, because the top controls read its m_bRadarAvailable to
    // enable the radar button.
    m_pImage->Update(flags);
    m_pTopControls->Update(flags);
}

void CSRCompareWindow::CreateShortcuts(CShortcutHelper *helper)
{
    if (!helper)
        return;
    // The category is set before the controls create their shortcuts with the same helper.
    helper->SetCategory(QStringLiteral("SRCompareWindow"));
    m_pTopControls->CreateShortcuts(helper);
}

void CSRCompareWindow::showEvent(QShowEvent *event)
{
    adjustSize();
    // Seen as bits, 62 is 2 + 4 + 8 + 16 + 32. It contains both values a display mode change sends
    // (16 and 18), but not the 1 or 192 of the zoom button.
    Update(62);
    GUI::CDialog::showEvent(event);
}

void CSRCompareWindow::OnUpdate(quint32 flags) { Update(flags); }

void CSRCompareWindow::OnAccept()
{
    logLine(QStringLiteral("CSRCompareWindow::OnAccept()"));
    accept();
}

void CSRCompareWindow::OnDiscard()
{
    logLine(QStringLiteral("CSRCompareWindow::OnDiscard()"));
    reject();
}

// ---- CSuRe_TopControls ---------------------------------------------------------

CSuRe_TopControls::CSuRe_TopControls(CSRCompareWindow *window) : GUI::CGlobalSectionFrame(window), m_pWindow(window)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    auto *layout = new QHBoxLayout(this);
    layout->addItem(expandingSpacer());
    Reset();
    CreateDisplayModeControls(layout);
    layout->addItem(expandingSpacer());
}

void CSuRe_TopControls::Init() { Reset(); }

// Changes only the state; the buttons show it after the next Update().
void CSuRe_TopControls::Reset()
{
    m_eDisplayMode = eDM_SOURCE_RESULT;
    m_iInterpolation = 0;
    m_iZoomMode = 0;
    m_bRadarEnabled = true;
    m_bZoomEnabled = false;
}

int CSuRe_TopControls::GetDisplayModeType() const { return GetDisplayModeType(m_eDisplayMode); }

// Sorts the four modes into two types: 1 for the two _SIDE modes, 0 for the others.
// OnDisplayModeChanged() uses it to tell a change of type from a mere swap of the images.
int CSuRe_TopControls::GetDisplayModeType(EDisplayMode mode) const
{
    return (mode == eDM_RESULT_SOURCE_SIDE || mode == eDM_SOURCE_RESULT_SIDE) ? 1 : 0;
}

void CSuRe_TopControls::CreateShortcuts(CShortcutHelper *helper)
{
    if (!helper)
        return;
    if (QShortcut *shortcut = helper->CreateShortcut(this, QStringLiteral("toggleZoom"), CShortcutHelper::eModifierNone))
        connect(shortcut, &QShortcut::activated, m_pZoomButton, &QPushButton::click);
}

void CSuRe_TopControls::CreateDisplayModeControls(QBoxLayout *layout)
{
    m_pDisplayModeGroup = new QButtonGroup(this);
    m_pDisplayModeGroup->setExclusive(true);
    // idPressed fires when the button goes down, not on setChecked(), so Update() can set the
    // checks without coming back here.
    connect(m_pDisplayModeGroup, &QButtonGroup::idPressed, this, &CSuRe_TopControls::OnDisplayModeChanged);
    for (int i = 0; i < 4; ++i) {
        // The gap before the third button separates the two pairs: modes 1 and 0, then 3 and 2.
        const int mode = kDisplayModeOrder[i];
        if (i == 2)
            layout->addSpacing(10);
        auto *button = new QPushButton(this);
        button->setFixedSize(50, 34);
        button->setCheckable(true);
        button->setChecked(false);
        button->setEnabled(true);
        button->setIcon(themeIcon(kDisplayModes[mode].icon));
        button->setToolTip(htmlTooltip(tr(kDisplayModes[mode].tooltip)));
        // The group id is the mode, while the array below is indexed by place: element 0 holds
        // mode 1. Code that goes through the array has to ask the group for the mode.
        m_pDisplayModeGroup->addButton(button, mode);
        m_pDisplayModeButtons[i] = button;
        layout->addWidget(button);
    }

    layout->addSpacing(50);
    layout->addSpacing(10);
    m_pRadarButton = new QPushButton(this);
    m_pRadarButton->setFixedSize(34, 34);
    m_pRadarButton->setIcon(themeIcon("SRCompare_Radar"));
    m_pRadarButton->setCheckable(true);
    m_pRadarButton->setChecked(false);
    m_pRadarButton->setToolTip(htmlTooltip(tr("tooltip Super Resolution Compare Window Radar")));
    // Unlike idPressed, toggled also fires when code changes the check, which is why Update()
    // blocks the signals of this button and of the zoom button.
    connect(m_pRadarButton, &QPushButton::toggled, this, &CSuRe_TopControls::OnRadarEnabled);
    layout->addWidget(m_pRadarButton);

    layout->addSpacing(10);
    m_pZoomButton = new QPushButton(this);
    m_pZoomButton->setFixedSize(34, 34);
    m_pZoomButton->setIcon(themeIcon("SRCompare_Zoom"));
    m_pZoomButton->setCheckable(true);
    m_pZoomButton->setChecked(false);
    m_pZoomButton->setToolTip(htmlTooltip(tr("tooltip Super Resolution Compare Window Zoom")));
    connect(m_pZoomButton, &QPushButton::toggled, this, &CSuRe_TopControls::OnZoomEnabled);
    layout->addWidget(m_pZoomButton);

    m_pZoomModeGroup = new QButtonGroup(this);
    m_pZoomModeGroup->setExclusive(true);
    connect(m_pZoomModeGroup, &QButtonGroup::idPressed, this, &CSuRe_TopControls::OnZoomModeChanged);
    for (int mode = 0; mode < 2; ++mode) {
        auto *button = new QPushButton(this);
        button->setFixedSize(24, 24);
        button->setCheckable(true);
        button->setChecked(false);
        button->setEnabled(true);
        button->setIcon(themeIcon(kZoomModes[mode].icon));
        button->setToolTip(htmlTooltip(tr(kZoomModes[mode].tooltip)));
        // Here the place and the mode are the same number, so Update() can index the array by
        // mode.
        m_pZoomModeGroup->addButton(button, mode);
        m_pZoomModeButtons[mode] = button;
        layout->addWidget(button);
    }
}

// Copies the stored state to the buttons and ignores the flags. The signals are blocked meanwhile,
// because a changed check on the radar or zoom button would otherwise call its handler and start a
// nested update.
void CSuRe_TopControls::Update(unsigned int)
{
    for (QPushButton *button : m_pDisplayModeButtons) {
        const QSignalBlocker block(button);
        // The group is exclusive and won't let its checked button be unchecked directly; the old
        // one is released when the button of the current mode is checked.
        button->setChecked(m_pDisplayModeGroup->id(button) == int(m_eDisplayMode));
    }
    {
        const QSignalBlocker block(m_pRadarButton);
        // Availability only enables or greys the button. The check keeps showing the user's
        // choice, even while the radar can't be used.
        m_pRadarButton->setEnabled(m_pWindow->Image()->m_bRadarAvailable);
        m_pRadarButton->setChecked(m_bRadarEnabled);
    }
    {
        const QSignalBlocker block(m_pZoomButton);
        m_pZoomButton->setEnabled(true);
        m_pZoomButton->setChecked(m_bZoomEnabled);
        m_pZoomButton->setVisible(true);
    }
    for (int mode = 0; mode < 2; ++mode) {
        QPushButton *button = m_pZoomModeButtons[mode];
        const QSignalBlocker block(button);
        // The zoom mode can be chosen only while zoom is on, but the last choice stays visible and
        // is kept.
        button->setEnabled(m_bZoomEnabled);
        button->setChecked(mode == m_iZoomMode);
        button->setVisible(true);
    }
}

void CSuRe_TopControls::OnDisplayModeChanged(int mode)
{
    logLine(QString("CSuRe_TopControls::OnDisplayModeChanged() -> %1").arg(mode));
    // Has to be compared before the new mode is stored. From eDM_SOURCE_RESULT to
    // eDM_SOURCE_RESULT_SIDE the type goes from 0 to 1 and the flags are 18, that is 16 + 2; to
    // eDM_RESULT_SOURCE it stays 0 and they are 16.
    const bool typeChanged = GetDisplayModeType(EDisplayMode(mode)) != GetDisplayModeType();
    m_eDisplayMode = EDisplayMode(mode);
    // Sent after the mode is stored, since OnSetInfo() reads it back from the controls.
    emit SigDisplayModeChanged();
    emit SigUpdate(typeChanged ? 18 : 16);
}

void CSuRe_TopControls::OnRadarEnabled(bool on)
{
    logLine(QString("CSuRe_TopControls::OnRadarEnabled() -> %1").arg(on ? 1 : 0));
    m_bRadarEnabled = on;
    emit SigUpdate(16);
}

void CSuRe_TopControls::OnZoomEnabled(bool on)
{
    logLine(QString("CSuRe_TopControls::OnZoomEnabled() -> %1").arg(on ? 1 : 0));
    m_bZoomEnabled = on;
    // Turning zoom on sends 128 + 64, turning it off sends 1, so the image view can tell the two
    // apart.
    emit SigUpdate(on ? 192 : 1);
}

void CSuRe_TopControls::OnZoomModeChanged(int mode)
{
    logLine(QString("CSuRe_TopControls::OnZoomModeChanged() -> %1").arg(mode));
    // Only stores the mode and emits no update; a value other than 0 or 1 leaves the old one.
    if (mode == 0 || mode == 1)
        m_iZoomMode = mode;
}

// ---- CSuRe_InfoAera ------------------------------------------------------------

CSuRe_InfoAera::CSuRe_InfoAera(CSRCompareWindow *window) : QWidget(window), m_pWindow(window)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    auto *layout = new QHBoxLayout(this);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(20);
    // Runs over the addresses of the two members, so one loop body creates and stores both labels.
    // They hold the placeholder until OnSetInfo() runs.
    for (QLabel **label : {&m_pLeftLabel, &m_pRightLabel}) {
        *label = new QLabel(QString::fromLatin1(pcEMPTY_CAPTION), this);
        (*label)->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
        (*label)->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
        (*label)->setFont(font);
        layout->addWidget(*label);
    }
}

QString CSuRe_InfoAera::GetResultText() const
{
    const wchar_t *caption = m_pWindow->Data().pResultCaption;
    // Only a null caption falls back to the translated default; an empty string is shown as an
    // empty label.
    return caption ? fromWide(caption) : tr("Compare Window Processed Image FAMILY_VARNOOK");
}

QString CSuRe_InfoAera::GetOriginalText() const
{
    const wchar_t *caption = m_pWindow->Data().pSourceCaption;
    return caption ? fromWide(caption) : tr("Compare Window Original Image FAMILY_VARNOOK");
}

// Puts the captions in the order the mode names the images. The _SIDE variants share the order of
// their plain counterparts, so changing only the type leaves the texts as they are.
void CSuRe_InfoAera::OnSetInfo()
{
    switch (m_pWindow->TopControls()->m_eDisplayMode) {
    case CSuRe_TopControls::eDM_RESULT_SOURCE:
    case CSuRe_TopControls::eDM_RESULT_SOURCE_SIDE:
        m_pLeftLabel->setText(GetResultText());
        m_pRightLabel->setText(GetOriginalText());
        break;
    case CSuRe_TopControls::eDM_SOURCE_RESULT:
    case CSuRe_TopControls::eDM_SOURCE_RESULT_SIDE:
        m_pLeftLabel->setText(GetOriginalText());
        m_pRightLabel->setText(GetResultText());
        break;
    default:
        m_pLeftLabel->setText(QString::fromLatin1(pcEMPTY_CAPTION));
        m_pRightLabel->setText(QString::fromLatin1(pcEMPTY_CAPTION));
        break;
    }
}

void CSuRe_InfoAera::showEvent(QShowEvent *event)
{
    // Removes just the bottom margin, so the captions sit close to the image below; the other
    // three keep their values.
    QMargins margins = layout()->contentsMargins();
    margins.setBottom(0);
    layout()->setContentsMargins(margins);
    // A new record arrives through Show() without a signal to this widget, so the texts are
    // fetched each time it is shown.
    OnSetInfo();
    QWidget::showEvent(event);
}

// ---- CSuRe_PageControls --------------------------------------------------------

CSuRe_PageControls::CSuRe_PageControls(CSRCompareWindow *window) : QWidget(window)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    auto *layout = new QHBoxLayout(this);
    // The only spacer stands before the buttons and pushes them to the right.
    layout->addItem(expandingSpacer());
    m_pDiscardButton = new QPushButton(GetDiscardText(), this);
    m_pDiscardButton->setFixedSize(212, 34);
    m_pDiscardButton->setToolTip(GetDiscardTooltip());
    // An explicitly hidden child stays hidden when its window is shown and takes no room in the
    // layout, so by default only the accept button appears. The discard button is fully connected
    // and needs just show() to work.
    m_pDiscardButton->hide();
    connect(m_pDiscardButton, &QPushButton::clicked, window, &CSRCompareWindow::OnDiscard);
    layout->addWidget(m_pDiscardButton);
    m_pAcceptButton = new QPushButton(GetAcceptText(), this);
    m_pAcceptButton->setFixedSize(212, 34);
    m_pAcceptButton->setToolTip(GetAcceptTooltip());
    connect(m_pAcceptButton, &QPushButton::clicked, window, &CSRCompareWindow::OnAccept);
    layout->addWidget(m_pAcceptButton);
}

QString CSuRe_PageControls::GetAcceptText() const { return tr("Compare Window Accept"); }
QString CSuRe_PageControls::GetDiscardText() const { return tr("Compare Window Discard"); }
QString CSuRe_PageControls::GetAcceptTooltip() const { return htmlTooltip(tr("tooltip Compare Window Accept")); }
QString CSuRe_PageControls::GetDiscardTooltip() const { return htmlTooltip(tr("tooltip Compare Window Discard")); }

void CSuRe_PageControls::showEvent(QShowEvent *event) { QWidget::showEvent(event); }
