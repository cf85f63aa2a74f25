/*
 * Builds the about window as a column of fixed-size HTML panels with an OK button below, placed in
 * the main layout that HDRInfoDialog creates. The texts come from the translations, and the
 * version line and the homepage address are put in while the window is constructed. The
 * information area of the base class is not built here, and the show and done handlers go directly
 * to QDialog, past the base's handling of that area.
 */
#include "gui/windows/HDRAboutWindow.h"

#include "gui/base/AppServices.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

HDRAboutWindow::HDRAboutWindow(QWidget *parent) : HDRInfoDialog(parent)
{
    setWindowIcon(QIcon::fromTheme("About", QIcon()));
    setWindowTitle(tr("Über Varnook Ostello"));

    auto *layout = new QVBoxLayout;
    m_pMainLayout->addLayout(layout);
    m_pMainLayout->setAlignment(layout, Qt::AlignHCenter | Qt::AlignTop);

    // The copyright text is the translator's HTML; the address comes from
    // outside it and goes in as text.
    QString homepage;
    // Without a main window the address stays empty and the placeholder is replaced by nothing.
    if (IMainWindowServices *mw = GUI::MainWindowServices()) homepage = mw->GetHomepageUrl();
    QString copyright = tr("VARNOOK About copyright text & links");
    copyright.replace("CODE_HOMEPAGEURL", homepage.toHtmlEscaped());

    const struct
    {
        QString title, text;
        int height;
    } panels[] = {
        {tr("About Groupbox Version"), VersionLine() + copyright, 110},
        {tr("About Groupbox Credits"), tr("About credits Liste"), 150},
        {tr("About Groupbox License"), tr("About License Liste"), 110},
    };
    for (const auto &panel : panels) {
        auto *box = new QGroupBox(panel.title, this);
        box->setFixedWidth(700);
        layout->addWidget(box);
        auto *boxLayout = new QVBoxLayout;
        box->setLayout(boxLayout);
        auto *browser = new QTextBrowser(this);
        // Links open in the desktop's own program instead of being loaded into the small panel.
        browser->setOpenExternalLinks(true);
        browser->setFixedHeight(panel.height);
        browser->setHtml(panel.text);
        boxLayout->addWidget(browser);
    }

    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    m_pOKButton = new QPushButton(tr("OK"), this);
    m_pOKButton->setFixedSize(106, 34);
    m_pOKButton->setToolTip("<H3><p>" + tr("About verlassen") + "</p></H3><p></p>");
    connect(m_pOKButton, &QPushButton::clicked, this, &HDRAboutWindow::confirmClicked);
    row->addWidget(m_pOKButton, 0, Qt::AlignRight | Qt::AlignVCenter);
}

QString HDRAboutWindow::VersionLine()
{
    // All five arguments go in with one call, so a percent sign followed by a digit in a
    // translated name is not taken for another placeholder. The third and fifth are empty and
    // leave no text.
    return QString("<H4>%1 %2 -%3 %4%5 - ")
        .arg(QCoreApplication::translate("Program", "VERSION_NAME VARNOOK"),
             QCoreApplication::translate("Program", "VARNOOK VERSION_PRO"), QString(), "V3.31.03465", QString());
}

void HDRAboutWindow::CloseControlled() { reject(); }

// Closing a visible QDialog goes through reject, so OK ends the window with the result Rejected,
// just as CloseControlled does.
void HDRAboutWindow::confirmClicked() { close(); }

// Skips the base's version, which would centre the window on the main window. The hook installed
// by Create still applies.
void HDRAboutWindow::showEvent(QShowEvent *event) { QDialog::showEvent(event); }

void HDRAboutWindow::done(int r) { QDialog::done(r); }
