/*
 * Builds the progress window with its stop and continue layouts, and provides the two factories
 * that give such a window to a progress scope. An install function picks the factory; when a scope
 * asks for its window, buildWindow() creates it and ties the scope's signals to it by queued
 * connections, so reports are handled in the window's own thread. A quiet window takes the same
 * reports, and an extra connection passes title and percentage on to the shared g_tell callback.
 * Two static rectangles carry the position of one window over to the next.
 */
#include "gui/windows/HDRProgressWindow.h"

#include "gui/base/AppServices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMoveEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

// A width and height of -1 mean that nothing is recorded yet; moveEvent() and
// MoveToScreenPosition() test the sign. A default QRect would not do here, because its width and
// height are 0 and the "< 0" test in moveEvent() would fail.
QRect HDRProgressWindow::ProgressInitialPosition(-1, -1, -1, -1);
QRect HDRProgressWindow::ProgressScreenPosition(-1, -1, -1, -1);

namespace {

// The style strings are templates: names such as #STYLE_BACKGROUND+3 are no valid style sheet
// values, so each string has to pass through GUI::ReplaceStyleSheetCodes() before a widget gets
// it.
const char *const kLogStyle =
    "QTextEdit { border: 1px solid #STYLE_BORDERCOLOR; background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
    "stop:0 #STYLE_BACKGROUND+3, stop:1 #STYLE_BACKGROUND+2) } QScrollBar:vertical { border: 1px solid "
    "#STYLE_BORDERCOLOR; background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop:0 #STYLE_BACKGROUND+3, "
    "stop:1 #STYLE_BACKGROUND+2); width: 11px; margin: 22px 0 22px 0; } QScrollBar::handle:vertical { border: "
    "1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS-2; background: qlineargradient(x1: 0, y1: "
    "0, x2: 1, y2: 0, stop: 0 #STYLE_MAINCOLOR-2, stop: 0.5 #STYLE_MAINCOLOR, stop: 1 #STYLE_MAINCOLOR-1); "
    "min-height: 20px; } QScrollBar::handle:vertical:hover { border: 1px solid #STYLE_BORDERCOLOR; "
    "border-radius: STYLE_BORDERRADIUS-2; background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, stop: 0 "
    "#STYLE_MAINCOLOR, stop: 0.5 #STYLE_MAINCOLOR+2, stop: 1 #STYLE_MAINCOLOR+1); min-height: 20px; } "
    "QScrollBar::add-line:vertical { border: 1px solid #STYLE_BORDERCOLOR+1; border-radius: "
    "STYLE_BORDERRADIUS-2; background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop:0 #STYLE_BACKGROUND+6, "
    "stop:1 #STYLE_BACKGROUND+3); height: 20px; subcontrol-position: bottom; subcontrol-origin: margin; } "
    "QScrollBar::sub-line:vertical { border: 1px solid #STYLE_BORDERCOLOR+1; border-radius: "
    "STYLE_BORDERRADIUS-2; background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop:0 #STYLE_BACKGROUND+3, "
    "stop:1 #STYLE_BACKGROUND+6); height: 20px; subcontrol-position: top; subcontrol-origin: margin; } "
    "QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical { border: 1px solid #STYLE_BORDERCOLOR+1; "
    "width: 3px; height: 3px; background: white; } QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical "
    "{ background: none; }";

const char *const kBarStyle =
    "QProgressBar { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND, stop: "
    "0.50 #STYLE_BACKGROUND+1, stop: 1.0 #STYLE_BACKGROUND); border: 1px solid #STYLE_BORDERCOLOR; "
    "border-radius: STYLE_BORDERRADIUS; color: #STYLE_PROBARTEXTCOL; font: bold 11px; text-align: center; } "
    "QProgressBar::chunk { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_MAINCOLOR-1, stop: 0.50 #STYLE_MAINCOLOR+3, stop: 1.0 #STYLE_MAINCOLOR-2);  border-radius: "
    "STYLE_BORDERRADIUS-2; margin:  2px;  color: #STYLE_PROBARTEXTCOL; }";

// Where two rules are equally specific, Qt applies the later one. The :pressed rule therefore
// stands after :hover, since a button held down with the mouse is hovered at the same time.
const char *const kButtonStyle =
    "QPushButton { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND+3, "
    "stop: 1 #STYLE_BACKGROUND+2); border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS-1;  "
    "color: #STYLE_TEXTCOLOR+1; } QPushButton:disabled { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, "
    "y2: 1, stop: 0 #STYLE_BACKGROUND+4, stop: 1 #STYLE_BACKGROUND+5); border: 1px solid #STYLE_BORDERCOLOR; "
    "border-radius: STYLE_BORDERRADIUS-1;  color: #STYLE_TEXTCOLOR-4; } QPushButton:hover { background-color: "
    "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_MAINCOLOR, stop: 1 #STYLE_MAINCOLOR+1); border: "
    "1px solid #STYLE_MAINCOLOR+3; border-radius: STYLE_BORDERRADIUS-1;  color: #STYLE_TEXTCOLOR+1; } "
    "QPushButton:hover:checked { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_MAINCOLOR+1, stop: 1 #STYLE_MAINCOLOR+3); border: 1px solid #STYLE_MAINCOLOR+3; border-radius: "
    "STYLE_BORDERRADIUS-1;  color: #STYLE_TEXTCOLOR+1; } QPushButton:checked { background-color: "
    "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_MAINCOLOR, stop: 1 #STYLE_MAINCOLOR+1); border: "
    "1px solid #STYLE_MAINCOLOR; border-radius: STYLE_BORDERRADIUS-1;  color: #STYLE_TEXTCOLOR+1; } "
    "QPushButton:pressed { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_MAINCOLOR-2, stop: 1 #STYLE_MAINCOLOR-1); border: 1px solid #STYLE_BORDERCOLOR; border-radius: "
    "STYLE_BORDERRADIUS-1;  color: #STYLE_TEXTCOLOR+1; }";

// The leading tag makes Qt show the tip as rich text, which wraps. The text goes in unescaped, so
// "<" or "&" in a translation would be read as markup.
QString tooltip(const QString &text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

} // namespace

HDRProgressWindow::HDRProgressWindow()
    : HDRProgressWindow(false)
{
}

// The window has no parent, so no other widget deletes it. The custom flags ask for a title bar
// without requesting a close button. The quiet flag is kept for EnableContinueButton(); leaving
// out the show connection is done in buildWindow().
HDRProgressWindow::HDRProgressWindow(bool quiet)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint)
    , m_bQuiet(quiet)
{
    setWindowModality(Qt::ApplicationModal);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(10, 5, 10, 5);
    auto *row1 = new QHBoxLayout;
    row1->setContentsMargins(0, 0, 0, 0);
    auto *row2 = new QHBoxLayout;
    row2->setContentsMargins(0, 0, 0, 0);
    main->addLayout(row1);
    main->addLayout(row2);

    m_pLog = new QTextEdit(this);
    m_pLog->setReadOnly(true);
    m_pLog->setFixedHeight(200);
    m_pLog->setStyleSheet(GUI::ReplaceStyleSheetCodes(kLogStyle));
    // Widgets hidden explicitly stay hidden when the window is shown, and the layout reserves no
    // room for them. The log and both buttons start this way, so the first layout is just the bar
    // and the wait symbol.
    m_pLog->hide();
    row1->addWidget(m_pLog);

    m_pProgressBar = new QProgressBar(this);
    m_pProgressBar->setFixedWidth(400);
    m_pProgressBar->setTextVisible(true);
    m_pProgressBar->setRange(0, 100);
    m_pProgressBar->setValue(0);
    m_pProgressBar->setStyleSheet(GUI::ReplaceStyleSheetCodes(kBarStyle));
    row2->addWidget(m_pProgressBar);

    m_pWaitLabel = new QLabel(this);
    m_pWaitLabel->setPixmap(QIcon::fromTheme("ProgressWait").pixmap(32, 32));
    m_pWaitLabel->setAlignment(Qt::AlignCenter);
    m_pWaitLabel->setScaledContents(false);
    // Wait symbol, continue button and stop button share the size 34 x 34, so one can replace
    // another without changing the size of the fixed window.
    m_pWaitLabel->setFixedSize(34, 34);
    row2->addWidget(m_pWaitLabel);

    const QString buttonStyle = GUI::ReplaceStyleSheetCodes(kButtonStyle);
    m_pContinueButton = new QPushButton(this);
    m_pContinueButton->setIcon(QIcon::fromTheme("ProgressContinue"));
    m_pContinueButton->setFixedSize(34, 34);
    m_pContinueButton->setToolTip(tooltip(tr("Fortfahren")));
    m_pContinueButton->setStyleSheet(buttonStyle);
    m_pContinueButton->hide();
    row2->addWidget(m_pContinueButton);

    m_pStopButton = new QPushButton(this);
    m_pStopButton->setIcon(QIcon::fromTheme("ProgressStop"));
    m_pStopButton->setFixedSize(34, 34);
    m_pStopButton->setToolTip(tooltip(tr("Abbrechen")));
    m_pStopButton->setEnabled(false);
    m_pStopButton->setStyleSheet(buttonStyle);
    m_pStopButton->hide();
    row2->addWidget(m_pStopButton);

    // The order matters: MoveToScreenPosition() first shrinks the window to its contents, then
    // that size is frozen. Fixing the size earlier would freeze the default size of an unadjusted
    // widget.
    MoveToScreenPosition();
    setFixedSize(size());
}

// Shows the base title alone, even if a scope title was set before; the scope title returns to the
// title bar with the next updateWindowTitle().
void HDRProgressWindow::SetWindowTitle(const QString &title)
{
    m_sBaseTitle = title;
    setWindowTitle(title);
}

void HDRProgressWindow::updateWindowTitle(QString WindowTitle)
{
    m_sTitle = WindowTitle;
    setWindowTitle(m_sBaseTitle + " " + WindowTitle);
}

// Level 1 is logged in yellow, level 2 in red and any other level in green. A report without text
// adds no log line but still moves the bar and counts towards the highest level.
void HDRProgressWindow::receiveMessage(SMessage sMessage, f32 fOverallProgress)
{
    if (!sMessage.text.isEmpty()) {
        QColor color(128, 255, 128, 255);
        if (sMessage.level == 1)
            color = QColor(255, 255, 128, 255);
        else if (sMessage.level == 2)
            color = QColor(255, 128, 128, 255);
        m_pLog->setTextColor(color);
        m_pLog->append(sMessage.text);
    }
    // The fraction is cut to whole percent: 0.255 gives 25. Zero means "no progress given" and
    // leaves the bar where it is, and QProgressBar ignores values outside its range, such as 150
    // from 1.5.
    if (fOverallProgress > 0.0f) m_pProgressBar->setValue(int(fOverallProgress * 100.0f));
    // The level only rises, so GetHighestLevel() still returns 2 when level 0 messages follow an
    // error.
    if (sMessage.level > m_uiHighestLevel) m_uiHighestLevel = sMessage.level;
}

QPushButton *HDRProgressWindow::EnableCancelButton(bool showLog)
{
    m_pWaitLabel->hide();
    m_pContinueButton->hide();
    m_pStopButton->setEnabled(true);
    m_pStopButton->show();
    if (showLog) {
        // The constructor's setFixedSize() set minimum and maximum alike. Both limits must be
        // lifted before the log appears, or adjustSize() in MoveToScreenPosition() could not make
        // room for its 200 pixels.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_pLog->show();
    }
    MoveToScreenPosition();
    return m_pStopButton;
}

void HDRProgressWindow::EnableContinueButton()
{
    m_pWaitLabel->hide();
    // The work is over: the continue button, which closes the window, is
    // the only one left.
    m_pStopButton->hide();
    m_pContinueButton->show();
    HDRProgressThread::AddMessage(0, tr("Es ist ein Fehler aufgetreten, Protokoll oder fortfahren"), 2);
    // The window was fixed to its size without the log; let it grow.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_pLog->show();
    // Showing the log changed the height, so the window is sized and placed once more.
    MoveToScreenPosition();
    // The scope waits for the click: a quiet window must be seen now.
    if (m_bQuiet)
        show();
}

// Fits the window to its contents, then places it. Only the corner of the remembered frame is
// used, never its size. Without one the window is centred in the area left free by task bars: 1920
// x 1040 at the origin gives the centre (959, 519). With no screen it stays where it is.
void HDRProgressWindow::MoveToScreenPosition()
{
    adjustSize();
    QRect frame = frameGeometry();
    if (ProgressScreenPosition.height() > 0) {
        frame = ProgressScreenPosition;
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        frame.moveCenter(QPoint((area.left() + area.right()) / 2, (area.top() + area.bottom()) / 2));
    }
    move(frame.topLeft());
}

// The label is owned by the window but put in no layout, so the caller has to place it. Being
// disabled, it shows its picture greyed until the caller enables it.
QLabel *HDRProgressWindow::CreateLabel(const QString &iconName)
{
    auto *label = new QLabel(this);
    label->setEnabled(false);
    label->setPixmap(QIcon::fromTheme(iconName).pixmap(48, 48));
    label->setFixedSize(48, 48);
    label->setScaledContents(true);
    label->setFrameStyle(QFrame::Box);
    label->setLineWidth(1);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void HDRProgressWindow::moveEvent(QMoveEvent *event)
{
    const QRect frame = frameGeometry();
    // The first frame seen becomes the initial one and leaves ProgressScreenPosition unset, so
    // later windows are still centred. Whole rectangles are compared, hence a different size
    // counts as well as a different place.
    if (ProgressInitialPosition.width() < 0 || ProgressInitialPosition.height() < 0) ProgressInitialPosition = frame;
    if (frame != ProgressInitialPosition) ProgressScreenPosition = frame;
    QWidget::moveEvent(event);
}

// Refusing the event keeps the user, and any call of close(), from removing the window; it goes
// away through HideWindow() or its destruction.
void HDRProgressWindow::closeEvent(QCloseEvent *event) { event->ignore(); }

HDRProgressWindow *HDRProgressWindow::Of(const HDRProgressThread &scope)
{
    // The cast also yields null when the scope's window is some other implementation of
    // IProgressWindow.
    return dynamic_cast<HDRProgressWindow *>(scope.GetWindow());
}

namespace {

// Shared by all quiet windows and looked up at each report, not captured, so replacing or clearing
// it also affects windows that already exist.
std::function<void(const QString &)> g_tell;

// Returns null when no window can be made. The application test comes first because instance() may
// be null, and the thread test dereferences it.
HDRProgressWindow *buildWindow(HDRProgressThread *scope, const QString &title, bool quiet)
{
    // Widgets can be made only on the GUI thread of a widget application.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) ||
        QThread::currentThread() != QCoreApplication::instance()->thread())
        return nullptr;
    auto *window = new HDRProgressWindow(quiet);
    window->SetWindowTitle(title);
    window->setStyleSheet(GUI::ReplaceStyleSheetCodes("QWidget { background-color: #STYLE_BACKGROUND; }"));
    if (!quiet)
        QObject::connect(scope, &HDRProgressThread::showWindow, window, &QWidget::show, Qt::QueuedConnection);
    QObject::connect(scope, &HDRProgressThread::repaintWindow, window, qOverload<>(&QWidget::update),
                     Qt::QueuedConnection);
    // A queued call stores copies of its arguments, so SMessage has to stay a copyable type known
    // to Qt's meta-type system.
    QObject::connect(scope, &HDRProgressThread::sendMessage, window, &HDRProgressWindow::receiveMessage,
                     Qt::QueuedConnection);
    QObject::connect(scope, &HDRProgressThread::updateWindowTitle, window, &HDRProgressWindow::updateWindowTitle,
                     Qt::QueuedConnection);
    QObject::connect(window->GetContinueButton(), &QPushButton::clicked, scope, &HDRProgressThread::continueClicked,
                     Qt::QueuedConnection);
    return window;
}

IProgressWindow *createProgressWindow(HDRProgressThread *scope, const QString &title)
{
    return buildWindow(scope, title, false);
}

IProgressWindow *createQuietProgressWindow(HDRProgressThread *scope, const QString &title)
{
    HDRProgressWindow *window = buildWindow(scope, title, true);
    if (!window)
        return nullptr;
    // Connected after the window's own slots, which the same queued reports
    // reach first: the title and the bar are up to date here. The line
    // tells what is being done and how far it is ("Systemtexturen werden
    // geladen... 32 %"), without the window's base title "Fortschritt" in
    // front, which read as a word of the sentence on the splash.
    const auto tell = [window] {
        if (g_tell)
            g_tell(window->ReportTitle() + QStringLiteral(" ") +
                   QString::number(window->GetProgressBar()->value()) + QStringLiteral(" %"));
    };
    // The window is the context object: Qt drops these connections when it is destroyed, so the
    // pointer captured by the lambda is not used afterwards.
    QObject::connect(scope, &HDRProgressThread::sendMessage, window, tell, Qt::QueuedConnection);
    QObject::connect(scope, &HDRProgressThread::updateWindowTitle, window, tell, Qt::QueuedConnection);
    // Tells the starting state at once, for example "Fortschritt 0 %", before the first queued
    // report arrives.
    tell();
    return window;
}

} // namespace

void HDRInstallProgressWindow()
{
    HDRSetProgressWindowFactory(createProgressWindow);
    g_tell = nullptr;
}

void HDRInstallQuietProgressWindow(std::function<void(const QString &text)> tell)
{
    // The callback is set before the factory, because createQuietProgressWindow() calls it while
    // building the window. An empty function is allowed and simply reports nothing.
    g_tell = std::move(tell);
    HDRSetProgressWindowFactory(createQuietProgressWindow);
}
