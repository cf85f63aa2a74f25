/*
 * Shows a welcome text and remembers whether the user wants to see the window again. The
 * constructor sets the folder, builds the widgets and then loads the check box from the ini file,
 * so the path must be set first. After that a click or Reset writes the state at once, and closing
 * saves nothing.
 */
#include "gui/windows/HDRWelcomeWindow.h"

#include "gui/windows/ScreenFit.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSettings>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <cstdio>

HDRWelcomeWindow::HDRWelcomeWindow(const QString &text, const QString &iniPath, bool showCheckBox, QWidget *parent)
    : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Willkommen"));
    SetIniPath(iniPath);
    m_bShowCheckBox = showCheckBox;

    auto *layout = new QVBoxLayout;
    m_pMainLayout->addLayout(layout);
    m_pMainLayout->setAlignment(layout, Qt::AlignHCenter | Qt::AlignTop);

    m_sText = text;
    m_pTextBrowser = new QTextBrowser(this);
    layout->addWidget(m_pTextBrowser);
    m_pTextBrowser->setReadOnly(true);
    m_pTextBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    m_pTextBrowser->setHtml(m_sText);
    // The width stays, but showEvent sets the height again from its own 670, so a new height has
    // to be entered in both places.
    m_pTextBrowser->setFixedSize(640, 670);
    m_pTextBrowser->setOpenExternalLinks(true);

    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    m_pShowAlwaysCheckBox = new QCheckBox(tr("Fenster immer anzeigen"));
    m_pShowAlwaysCheckBox->setToolTip("<H3><p>" + tr("tooltip Checkbox immer anzeigen") + "</p></H3><p></p>");
    row->addWidget(m_pShowAlwaysCheckBox);
    ShowAlwaysFromSettings();
    connect(m_pShowAlwaysCheckBox, &QCheckBox::clicked, this, &HDRWelcomeWindow::showAlwaysClicked);
    // Even hidden, the check box holds the loaded state that IsShowAlwaysChecked and
    // ShowAlwaysToSettings read.
    if (!showCheckBox) m_pShowAlwaysCheckBox->hide();

    m_pCloseButton = new QPushButton(tr("Schließen"), this);
    m_pCloseButton->setFixedSize(106, 34);
    m_pCloseButton->setToolTip("<H3><p>" + tr("Welcome verlassen") + "</p></H3><p></p>");
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRWelcomeWindow::confirmClicked);
    row->addWidget(m_pCloseButton, 0, Qt::AlignRight | Qt::AlignVCenter);
}

void HDRWelcomeWindow::SetIniPath(const QString &path)
{
    // Without the separator the file would land beside the folder.
    m_sIniPath = path;
    // "/home/u/app" becomes "/home/u/app/". An empty path stays empty, which makes IniFile()
    // relative to the current directory instead of the root.
    if (!m_sIniPath.isEmpty() && !m_sIniPath.endsWith('/') && !m_sIniPath.endsWith(QDir::separator()))
        m_sIniPath += '/';
}

void HDRWelcomeWindow::AppendText(const QString &text)
{
    // setHtml replaces the whole document, so the text is collected in m_sText and rendered again
    // from its start.
    m_sText += text;
    m_pTextBrowser->setHtml(m_sText);
}

void HDRWelcomeWindow::ShowAlwaysFromSettings()
{
    QSettings settings(IniFile(), QSettings::IniFormat);
    if (settings.contains("ShowAlways")) {
        const bool on = settings.value("ShowAlways").toBool();
        std::printf("WelcomeShowAlways %d\n", on ? 1 : 0);
        std::fflush(stdout);
        m_pShowAlwaysCheckBox->setChecked(on);
    } else {
        m_pShowAlwaysCheckBox->setChecked(true);
    }
}

bool HDRWelcomeWindow::ShowAlwaysToSettings()
{
    // The file is replaced through a temporary file and keeps the main
    // window's "Hash" key.
    const bool on = m_pShowAlwaysCheckBox->isChecked();
    if (platform::writeIniFile(IniFile(), [on](QSettings &settings) { settings.setValue("ShowAlways", on); }, true))
        return true;
    std::printf("HDRWelcomeWindow::ShowAlwaysToSettings() -> Could not write %s\n", qPrintable(IniFile()));
    std::fflush(stdout);
    return false;
}

void HDRWelcomeWindow::Reset()
{
    // setChecked does not emit clicked, so showAlwaysClicked will not run and the state has to be
    // written explicitly.
    m_pShowAlwaysCheckBox->setChecked(true);
    ShowAlwaysToSettings();
}

bool HDRWelcomeWindow::IsShowAlwaysChecked() const { return m_pShowAlwaysCheckBox->isChecked(); }

void HDRWelcomeWindow::showAlwaysClicked() { ShowAlwaysToSettings(); }

void HDRWelcomeWindow::confirmClicked() { close(); }

// Each show starts again from 670. A window 100 pixels too tall leaves the browser 570; one 500
// too tall leaves it 200, the lower limit, not 170.
void HDRWelcomeWindow::showEvent(QShowEvent *event)
{
    // The text scrolls: on a screen lower than the window it gives up
    // height, and the close button stays on the screen.
    GUI::FitPartHeight(this, m_pTextBrowser, 670, 200);
    QDialog::showEvent(event);
}

void HDRWelcomeWindow::done(int r) { QDialog::done(r); }
