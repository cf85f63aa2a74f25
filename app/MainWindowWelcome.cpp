// The offline start page, the welcome page and version file fetched from
// the maker's server (only when a server address is configured), the update
// notice, the welcome window at start, and the dialog for several images.

#include "app/COptions.h"
#include "app/FileDownloader.h"
#include "app/HDRMainWindow.h"
#include "app/VersionCheck.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/windows/HDRDialogs.h"
#include "gui/windows/HDRWelcomeWindow.h"
#include "platform/IniFile.h"
#include "platform/SafeFile.h"
#include "tools/HDROptionsWindow.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileDialog>
#include <QIcon>
#include <QPushButton>
#include <QStandardPaths>

#include <cstdio>

namespace {

void welcomeLogLine(const QString &text)
{
    // The text is passed as an argument and not as the format, so a percent sign in an address or
    // message is printed as it is. The flush makes the line appear at once when stdout is a pipe
    // or a file.
    std::printf("%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

// Compared with msSinceConstruction(). The log lines spell out 2000ms themselves and have to be
// changed together with this value.
constexpr double kDownloadTimelyMs = 2000.0;

const char *const kUpdateBoxSheet =
    "QMessageBox { background-color: #5f5f5f; } QPushButton {min-width:90px; min-height: 25px}";

// Replaces path by text + one line end, through a temporary file that is
// renamed over it only when complete; the old file stays otherwise.
bool writeVersionTextFile(const QString &path, const QString &text, QString *error)
{
    // error must not be null. It is written only on failure, and a failed open and a failed commit
    // both end at the same assignment.
    platform::CSafeFile out(path);
    if (out.open()) {
        out.write(text.toUtf8() + '\n');
        if (out.commit())
            return true;
    }
    *error = out.errorString();
    return false;
}

} // namespace

void HDRMainWindow::setDefaultWelcomeTextWithBackground()
{
    // The mask drops everything above the 24 colour bits, so the number never exceeds the six hex
    // digits of an HTML colour. The padding below supplies leading zeros: 0xff00000a becomes
    // "00000a".
    const unsigned background = unsigned(MP_UI_GetBackgroundColor()) & 0xffffffu;
    m_sStartPageText = QStringLiteral("<html><body bgcolor=\"#") +
                       QStringLiteral("%1").arg(background, 6, 16, QLatin1Char('0')) + QStringLiteral("\">") +
                       QStringLiteral("<center> <p><img src=\"../images/varnookbackpro.png\" ></p></center>");
}

QStringList HDRMainWindow::ImageFilesDialog()
{
    QString folder = pathfromFolderSettings(QStringLiteral("lastDialogPath"));
    // The folder set in the options wins over the last one used, and the pictures folder serves
    // only when both are empty. A cancelled dialog returns an empty list.
    if (g_pOptionsWindow && !g_pOptionsWindow->GetPath(HDROptionsWindow::eSINGLE).isEmpty())
        folder = g_pOptionsWindow->GetPath(HDROptionsWindow::eSINGLE);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileDialog::getOpenFileNames(this, tr("Bilder auswählen"), folder, m_sImageOpenFilter);
}

QString HDRMainWindow::VersionKeyPrefix()
{
    // The download handler, the dialog and the menu check all look up the version file with this
    // text, so they have to get it from here to find the same entry.
    QString prefix = QCoreApplication::translate("Program", "VERSION_NAME VARNOOK") + QLatin1Char(' ') +
                     QCoreApplication::translate("Program", "VARNOOK VERSION_PRO");
    return prefix.remove(QLatin1Char('#'));
}

double HDRMainWindow::msSinceConstruction() const
{
    // A clock set in m_Clock replaces the system time; it must count milliseconds from the same
    // origin as m_dConstructionEnd.
    const double now = m_Clock ? m_Clock() : MP_UI_GetActualTime();
    return now - m_dConstructionEnd;
}

void HDRMainWindow::startDownloads()
{
    // Both downloaders stay null here, and the update check later takes a null version downloader
    // to mean that no server is configured.
    if (m_sServerAddress.isEmpty())
        return;
    const QString locale = COptions::getInstance()->m_sLocale;
    // The window is the parent of both downloaders and deletes them with itself.
    m_pWelcomeDownloader = new FileDownloader(QUrl(VersionCheck::WelcomePageUrl(m_sServerAddress, locale)), this);
    connect(m_pWelcomeDownloader, &FileDownloader::downloaded, this, &HDRMainWindow::getDownloadedWelcomeText);
    const QString version = VersionCheck::VersionFileUrl(m_sServerAddress);
    m_pVersionDownloader = new FileDownloader(QUrl(version), this);
    welcomeLogLine(QStringLiteral("Starting Download: ") + version);
    connect(m_pVersionDownloader, &FileDownloader::downloaded, this, &HDRMainWindow::getDownloadedVersionText);
}

void HDRMainWindow::getDownloadedWelcomeText()
{
    // A failed or empty reply records nothing.
    if (!m_pWelcomeDownloader || !m_pWelcomeDownloader->Succeeded())
        return;
    const QString text = VersionCheck::DownloadedText(m_pWelcomeDownloader->downloadedData());
    if (text.isEmpty())
        return;
    // A ticked "show always" bypasses both the time limit and the comparison of hashes below.
    const bool always = m_pWelcomeWindow && m_pWelcomeWindow->IsShowAlwaysChecked();
    if (!always && msSinceConstruction() > kDownloadTimelyMs) {
        welcomeLogLine(QStringLiteral("Welcome Window skipped (2000ms elapsed)"));
        return;
    }
    // The hash only detects a changed page. It is taken from the decoded text, so the stored value
    // depends on DownloadedText as well as on the reply.
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
    const QString file = m_sUserDataPath + QStringLiteral("welcome.ini");
    const QString old = QSettings(file, QSettings::IniFormat).value(QStringLiteral("Hash")).toString();
    if (!always && hash == old) {
        welcomeLogLine(QStringLiteral("Welcome Window skipped (hash identical)"));
        return;
    }
    QString error;
    // A failed write is only logged; the next start then compares with the hash stored before.
    if (!platform::writeIniFile(file, [&hash](QSettings &s) { s.setValue(QStringLiteral("Hash"), hash); }, true,
                                &error))
        welcomeLogLine(QStringLiteral("welcome.ini not written: ") + error);
}

void HDRMainWindow::getDownloadedVersionText()
{
    if (!m_pVersionDownloader || !m_pVersionDownloader->Succeeded())
        return;
    const QString text = VersionCheck::DownloadedText(m_pVersionDownloader->downloadedData());
    if (text.isEmpty())
        return;
    const QString prefix = VersionKeyPrefix();
    const QString file = m_sUserDataPath + QStringLiteral("versiondownload.ini");
    if (msSinceConstruction() > kDownloadTimelyMs) {
        // Too late for this start: the file kept from an earlier start
        // still speaks.
        welcomeLogLine(QStringLiteral("VersionText skipped (2000ms elapsed)"));
    } else {
        // Memory and file take the new text only when it arrived in time, but the evaluation below
        // runs in both cases.
        m_sVersionText = text;
        if (MP_UI_GetShowExecuteKernelOutput())
            welcomeLogLine(QStringLiteral("Writing File: ") + file);
        QString error;
        if (!writeVersionTextFile(file, m_sVersionText, &error))
            welcomeLogLine(QStringLiteral("versiondownload.ini not written: ") + error);
    }

    m_sUpdateText.clear();
    m_sNewsText.clear();
    // Reading the file instead of m_sVersionText gives timely and late replies one path. If the
    // write above failed, an older file is evaluated if there is one.
    const VersionCheck::SOffer offer = VersionCheck::ReadVersionFile(file, prefix, COptions::getInstance()->m_sLocale);
    // The news comes from the network, so it is escaped and any markup in it shows as plain text.
    m_sNewsText = offer.news.toHtmlEscaped();
    welcomeLogLine(QStringLiteral("|") + prefix + QStringLiteral("| act: ") + QString::number(VersionCheck::kOwnVersion) +
            QStringLiteral(" - dwn: ") + QString::number(offer.Number()));
    m_sUpdateText = VersionCheck::UpdateNotice(prefix, offer, tr("Eine neue Version ist verfügbar"),
                                               tr("Zum Download bitte den Link anklicken"));
    // With false, an empty m_sUpdateText opens no dialog, so a start without an update stays
    // silent.
    ShowUpdateDialog(false);
    if (m_pLogoButton)
        m_pLogoButton->setIcon(QIcon::fromTheme(m_sNewsText.isEmpty() ? QStringLiteral("Hallorn")
                                                                      : QStringLiteral("HallornNews")));
}

void HDRMainWindow::ShowUpdateDialog(bool askedByUser)
{
    QString text = m_sUpdateText;
    // Without a notice, the automatic call ends here, while a user who asked gets an answer:
    // either the version is current or the check could not be made.
    if (text.isEmpty()) {
        if (!askedByUser)
            return;
        // Only a version file that offers a version of this program tells
        // that the one in use is current. Without a server address, or
        // before any server answered, nothing was compared.
        const bool checked = VersionCheck::ReadVersionFile(m_sUserDataPath + QStringLiteral("versiondownload.ini"),
                                                           VersionKeyPrefix(), COptions::getInstance()->m_sLocale)
                                 .Number() > 0;
        // White on the box's grey reads well (over 6 : 1).
        text = QStringLiteral("<center><p><font size=\"4\" color=\"#ffffff\">") +
               (checked ? tr("Sie benutze die aktuelle Version")
                        : tr("Die Updateprüfung konnte nicht durchgeführt werden.")) +
               QStringLiteral("</font></p>");
        if (!checked)
            text += QStringLiteral("<p><font color=\"#ffffff\">") + updateCheckFailureReason() +
                    QStringLiteral("</font></p>");
        text += QStringLiteral("</center>");
    }
    HDRMessageBox box(this, QMessageBox::Information, tr("Update-Information"), text, QString(), tr("Ok"));
    box.setObjectName(QStringLiteral("update_information"));
    box.setStyleSheet(QLatin1String(kUpdateBoxSheet));
    box.exec();
}

QString HDRMainWindow::updateCheckFailureReason() const
{
    // Without a server address nothing is asked over the network.
    if (!m_pVersionDownloader)
        return tr("Es ist kein Update-Server eingerichtet: ohne ihn fragt das Programm nicht im Netzwerk nach.");
    // FailureKind is consulted only after the download has finished; before that the honest answer
    // is that the server has not replied yet.
    if (!m_pVersionDownloader->Finished())
        return tr("Der Update-Server hat noch nicht geantwortet.");
    switch (m_pVersionDownloader->FailureKind()) {
    case FileDownloader::EFailure::eNoNetwork:
        return tr("Keine Netzwerkverbindung zum Update-Server.");
    case FileDownloader::EFailure::eNoAnswer:
        return tr("Der Update-Server hat nicht geantwortet.");
    case FileDownloader::EFailure::eBadAnswer:
    // eNone gets here when the download itself worked but ShowUpdateDialog found no version for
    // this program in the file.
    case FileDownloader::EFailure::eNone:
        break;
    }
    // An error status, or a file that offers no version of this program.
    return tr("Die Antwort des Update-Servers war unbrauchbar.");
}

void HDRMainWindow::updateCheckOnMenu()
{
    // Without a download in this run the version file kept from an earlier
    // one answers.
    if (m_sUpdateText.isEmpty() && (!m_pVersionDownloader || !m_pVersionDownloader->Succeeded())) {
        // This is skipped when a notice already exists or a download succeeded in this run; an
        // empty notice after a successful download stands as the result.
        const QString file = m_sUserDataPath + QStringLiteral("versiondownload.ini");
        const VersionCheck::SOffer offer =
            VersionCheck::ReadVersionFile(file, VersionKeyPrefix(), COptions::getInstance()->m_sLocale);
        m_sUpdateText = VersionCheck::UpdateNotice(VersionKeyPrefix(), offer, tr("Eine neue Version ist verfügbar"),
                                                   tr("Zum Download bitte den Link anklicken"));
    }
    ShowUpdateDialog(true);
}

void HDRMainWindow::showWelcomeWindow()
{
    // The window is shown once per run. While it does not exist the flag stays 0, so a later call
    // can still show it.
    if (m_iWelcomeHandled != 0 || !m_pWelcomeWindow)
        return;
    m_iWelcomeHandled = 1;
    // Qt applies a change of modality only to a hidden window, so this comes before setVisible.
    // The main window stays usable beside it.
    m_pWelcomeWindow->setModal(false);
    m_pWelcomeWindow->setVisible(true);
}

void HDRMainWindow::ShowWelcomeWindowAtStart()
{
    if (m_pWelcomeWindow && m_pWelcomeWindow->IsShowAlwaysChecked())
        showWelcomeWindow();
}

void HDRMainWindow::getDownloadedText()
{
    // Only the log line depends on the time limit; no downloaded data is read or stored here.
    if (msSinceConstruction() > kDownloadTimelyMs)
        welcomeLogLine(QStringLiteral("StatText skipped (2000ms elapsed)"));
    else
        welcomeLogLine(QStringLiteral("---------- downloaded stat/*.txt ------------"));
}
