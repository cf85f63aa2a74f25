/*
 * Implements the shared behaviour of the application's dialogs. CDialog wraps exec so that a
 * caller can tell a user's answer from a close made by the program. HDRInfoDialog sets up a
 * fixed-size window whose optional information area takes over the dock's text: showEvent fetches
 * the state from the main window, the button changes it, and done hands it back. The message,
 * input and file dialogs configure their Qt bases in the constructor. The main window and the dock
 * are reached through service pointers that may be null, so each use is guarded.
 */
#include "gui/windows/HDRDialogs.h"

#include "gui/base/AppServices.h"
#include "gui/windows/ScreenFit.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cstdio>

static void writeLine(const QString &line)
{
    std::printf("%s\n", line.toLocal8Bit().constData());
    // Flushed at once so that the line appears even when the output is buffered through a pipe.
    std::fflush(stdout);
}

namespace GUI {

CDialog::CDialog(QWidget *parent) : QDialog(parent)
{
    // The editors size themselves to the screen and are centred on their
    // parent: their title bar would lie above a low screen's top.
    KeepInsideAvailableAreaWhenShown(this);
}

// Resets the flag, runs the dialog and maps the outcome. The flag outranks the Qt result, because
// a controlled close also ends in Rejected; a result code other than Accepted or Rejected is
// reported as eCONTROLLED_CLOSED as well.
CDialog::EResult CDialog::Show()
{
    m_bClosedControlled = false;
    const int r = exec();
    EResult result = eCONTROLLED_CLOSED;
    if (!m_bClosedControlled && r == QDialog::Rejected)
        result = eREJECTED;
    else if (!m_bClosedControlled && r == QDialog::Accepted)
        result = eACCEPTED;
    // Indexed by the result, so the order must match EResult.
    static const char *const names[] = {"eACCEPTED", "eREJECTED", "eCONTROLLED_CLOSED"};
    writeLine(QString("GUI::CDialog::Show() -> Return value: %1").arg(names[result]));
    return result;
}

void CDialog::CloseControlled()
{
    if (!isVisible()) return;
    // Must be set before reject, which ends the event loop in Show; Show reads the flag as soon as
    // exec returns.
    m_bClosedControlled = true;
    reject();
    writeLine("GUI::CDialog::CloseControlled() -> Window closed.");
}

} // namespace GUI

// ---- HDRInfoDialog ------------------------------------------------------------

HDRInfoDialog::HDRInfoDialog(QWidget *parent) : QDialog(parent)
{
    Create(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint, true);
}

HDRInfoDialog::HDRInfoDialog(QWidget *parent, unsigned int windowFlags, bool modal) : QDialog(parent)
{
    Create(windowFlags, modal);
}

// Runs once, from the constructor. A second call would fail to install its layout, since Qt
// refuses one on a widget that already has a layout, and m_pMainLayout would point to the unused
// one.
void HDRInfoDialog::Create(unsigned int windowFlags, bool modal)
{
    setWindowFlags(Qt::WindowFlags(int(windowFlags)));
    if (modal) setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setWindowOpacity(1.0);
    m_pMainLayout = new QHBoxLayout;
    m_pMainLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Ties the window to the size its contents ask for: the user cannot resize it, and it grows or
    // shrinks when the information area is shown or hidden.
    m_pMainLayout->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(m_pMainLayout);
    // Centred on a main window near the screen's edge, or grown by its
    // information area, a window would reach past the screen.
    GUI::KeepInsideAvailableAreaWhenShown(this);
}

// Appends to the main layout, so a window should add its own contents first if the area is to
// stand at their right. Without this call the button and the area stay null, which the other
// methods test for.
void HDRInfoDialog::CreateInfoArea()
{
    auto *separator = new QWidget(this);
    separator->setFixedWidth(2);
    separator->setStyleSheet("border: 2px solid black;");
    m_pMainLayout->addWidget(separator);

    m_pInfoLayout = new QVBoxLayout;
    m_pInfoLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_pMainLayout->addLayout(m_pInfoLayout);

    m_pInfoButton = new QPushButton(this);
    m_pInfoButton->setIcon(QIcon::fromTheme("help", QIcon()));
    m_pInfoButton->setFixedSize(34, 34);
    m_pInfoButton->setCheckable(true);
    m_pInfoButton->setToolTip("<H3><p>" + tr("Informationen") + "</p></H3><p></p>");
    // The clicked signal does not fire for setChecked, so showEvent can set the button's state
    // without running this slot.
    connect(m_pInfoButton, &QPushButton::clicked, this, &HDRInfoDialog::infoButtonClicked);
    // Even while hidden, the button holds the on or off state that showEvent sets and done reads.
    m_pInfoButton->hide();
    m_pInfoLayout->addWidget(m_pInfoButton);

    m_pInfoArea = new _QTextBrowser(this);
    m_pInfoArea->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pInfoLayout->addWidget(m_pInfoArea);
    m_pInfoArea->setFixedWidth(300);
    m_pInfoArea->setOpenExternalLinks(true);

    // The main window's information action follows the dialog's info button.
    connect(this, &HDRInfoDialog::showInfo, this, [](bool show) {
        if (IMainWindowServices *mw = GUI::MainWindowServices()) mw->ShowInfoClickedExternal(show);
    });
}

void HDRInfoDialog::Resize(bool centre)
{
    adjustSize();
    // A hidden window needs no correction here, because showEvent centres it and fits it to the
    // screen.
    if (!centre) {
        if (isVisible())
            GUI::KeepInsideAvailableArea(this);
        return;
    }
    adjustSize();
    if (IMainWindowServices *mw = GUI::MainWindowServices()) {
        // The frame includes the title bar, and move expects the frame's corner. A frame of 401 x
        // 301 centred on (800, 500) gets its top left at (600, 350).
        QRect frame = frameGeometry();
        frame.moveCenter(mw->GetWindowGeometry().center());
        move(frame.topLeft());
    }
    // Comes last, since centring may have pushed the window over the screen's edge.
    GUI::KeepInsideAvailableArea(this);
}

void HDRInfoDialog::infoButtonClicked()
{
    const bool checked = m_pInfoButton && m_pInfoButton->isChecked();
    if (m_pInfoArea) m_pInfoArea->setVisible(checked);
    emit showInfo(checked);
    // The visibility has just changed, so the size is fitted again, without centring, to keep the
    // window where the user put it.
    Resize(false);
}

void HDRInfoDialog::showEvent(QShowEvent *event)
{
    if (m_pInfoButton && m_pInfoArea) {
        IMainWindowServices *mw = GUI::MainWindowServices();
        // Without a main window the information counts as switched off.
        const bool infoOn = mw && mw->IsShowInfoActChecked();
        m_pInfoButton->setChecked(infoOn);
        IInfoDockServices *dock = GUI::InfoDockServices();
        if (dock) m_pInfoArea->setHtml(dock->GetInfoHtml());
        m_pInfoArea->setVisible(infoOn);
        // While the window is up, the dock's text is shown inside it.
        if (dock) dock->SetDockVisible(false);
    }
    // Follows the visibility change above, so that the size being centred already includes or
    // omits the information area.
    Resize(true);
    QDialog::showEvent(event);
}

// Accepting, rejecting and closing a visible dialog all pass through here, so the button's state
// reaches the main window whichever way the dialog ends.
void HDRInfoDialog::done(int r)
{
    if (m_pInfoButton) {
        if (IMainWindowServices *mw = GUI::MainWindowServices()) mw->SetShowInfoActChecked(m_pInfoButton->isChecked());
    }
    QDialog::done(r);
}

// ---- HDRMessageBox --------------------------------------------------------------

HDRMessageBox::HDRMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                             const QString &yes, const QString &no)
    : QMessageBox(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setIcon(icon);
    setWindowTitle(title);
    setText(text);
    setStyleSheet("QPushButton{min-width:50px; min-height: 20px}");
    // With an empty text m_pYesButton stays null, and YesClicked and SetYesIsStandardButton rely
    // on that.
    if (!yes.isEmpty()) m_pYesButton = addButton(yes, QMessageBox::YesRole);
    m_pNoButton = addButton(no, QMessageBox::NoRole);
    // Pressing Enter answers no unless SetYesIsStandardButton is called before the box is run.
    setDefaultButton(m_pNoButton);
}

bool HDRMessageBox::YesClicked() const
{
    // Without the null test, a box lacking a yes button would report yes as long as no button had
    // been clicked, since both pointers would be null.
    return m_pYesButton && clickedButton() == m_pYesButton;
}

void HDRMessageBox::SetYesIsStandardButton()
{
    if (m_pYesButton) setDefaultButton(m_pYesButton);
}

// ---- HDRInputDialog, HDRFileDialog -------------------------------------------------

HDRInputDialog::HDRInputDialog(QWidget *parent, const QString &title, const QString &label, const QString &text,
                               const QString &ok, const QString &cancel)
    : QInputDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setInputMode(QInputDialog::TextInput);
    setWindowTitle(title);
    // The trailing spaces widen the label and with it the dialog, which leaves more room for the
    // text field.
    setLabelText(label + QString(50, QLatin1Char(' ')));
    setTextValue(text);
    setOkButtonText(ok);
    setCancelButtonText(cancel);
}

// Nothing constructs it with more than the parent so far; the other
// arguments are applied so the dialog does what its signature says.
HDRFileDialog::HDRFileDialog(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
                             QFileDialog::FileMode mode, QFileDialog::Option option)
    : QFileDialog(parent, Qt::Dialog)
{
    setWindowTitle(caption);
    setDirectory(folder);
    setNameFilter(filter);
    setFileMode(mode);
    // Switches on this one option and leaves the others at their defaults.
    setOption(option, true);
}
