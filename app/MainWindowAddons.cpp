// The main window's side of the family programs and the add-ons: reading
// them at start, and the add-on menu's import, removal and information.

#include "app/HDRMainWindow.h"

#include "app/HDRStatistic.h"
#include "app/Siblings.h"
#include "app/VersionIni.h"
#include "gui/windows/HDRDialogs.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"
#include "tools/HDROptionsWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>

#include <iostream>

namespace {

// The add-on packages' file type, named with the product's name as its
// project files are.
QString addonFilter()
{
    // Only the description goes through the translation; the pattern is fixed, so the dialog text
    // reads "Varnook-Ostello Addon (*.otaddon)" untranslated and still matches the same files in
    // another language. The import and the removal dialog share it.
    return HDRMainWindow::tr("Varnook-Ostello Addon") + QStringLiteral(" (*") + QStringLiteral(".otaddon") +
           QStringLiteral(")");
}

// Both halves are looked up in the "Program" context, and Qt gives back the source text itself
// when no translation is found. The result goes into user messages only, not into file names.
QString productName()
{
    return QStringLiteral("%1 %2").arg(QCoreApplication::translate("Program", "VERSION_NAME VARNOOK"),
                                       QCoreApplication::translate("Program", "VARNOOK VERSION_PRO"));
}

// Each name once, the latest last.
void appendOnce(QStringList &list, const QString &name)
{
    // Removing first keeps the list free of duplicates and moves a repeated name to the end: a, b
    // and then a again leaves b, a.
    list.removeAll(name);
    list.append(name);
}

} // namespace

void HDRMainWindow::LoadAllOstelloSeriesIniInformation()
{
    // All three lists are replaced from one reading, so they belong to the same state of the
    // folder. Replace them together, not singly.
    const SSiblingList list = LoadSiblingList(SiblingFolder(), std::cout);
    m_slSiblingDisplayNames = list.displayNames;
    m_slSiblingApplications = list.applications;
    m_slSiblingExecutables = list.executables;
}

void HDRMainWindow::AddonCleanupFiles() { addons::cleanupFiles(m_sUserDataPath, std::cout); }

// Fills the slots that the queries, the removal and the information text read. Neither import nor
// removal in this file calls it again, so the slots keep the loaded state and changes made since
// are held by name in m_ImportedAddons and m_RemovedAddons.
void HDRMainWindow::AddonLoadAllInformation() { addons::loadAll(m_sUserDataPath, m_Addons, std::cout); }

// The range test must stay ahead of the array access: n = -1 or n = kSlots ends there and gives
// false.
bool HDRMainWindow::AddonIsValid(int n) const { return n >= 0 && n < addons::kSlots && m_Addons[n].valid; }

// An index out of range gives an empty string. The valid flag is not looked at, so a caller that
// needs a working add-on asks AddonIsValid first.
QString HDRMainWindow::AddonGetXmlName(int n) const
{
    return n >= 0 && n < addons::kSlots ? m_Addons[n].ppxml : QString();
}

// Follows the same rule as AddonGetXmlName: the range is checked, the validity is not.
QString HDRMainWindow::AddonGetPresetPrefix(int n) const
{
    return n >= 0 && n < addons::kSlots ? m_Addons[n].presets : QString();
}

// Blocks until the box is closed and returns true only for the yes button. Plain notices pass an
// empty yes text with "Ok" in the place of no and ignore the result; the removal question relies
// on it.
bool HDRMainWindow::runMessageBox(QMessageBox::Icon icon, const QString &title, const QString &text,
                                  const QString &yes, const QString &no, bool yesIsDefault)
{
    HDRMessageBox box(this, icon, title, text, yes, no);
    box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    if (yesIsDefault)
        box.SetYesIsStandardButton();
    box.exec();
    return box.YesClicked();
}

QString HDRMainWindow::askOpenFileName(const QString &caption, const QString &folder, const QString &filter)
{
    // Qt reads and writes the selected filter through this pointer, so it gets a local copy, which
    // is then dropped. A cancelled dialog returns an empty string, and the callers test for that.
    QString selected = filter;
    return QFileDialog::getOpenFileName(this, caption, folder, filter, &selected);
}

void HDRMainWindow::AddonImport(QString path)
{
    // An empty path means that the file dialog was cancelled, so nothing is counted and nothing is
    // shown.
    if (path.isEmpty())
        return;
    // Counted before the import runs, so a package that is then refused counts as well.
    if (m_pHDRStatistic)
        m_pHDRStatistic->HandleValue(QStringLiteral("m_iAddonImported"), 1);

    const addons::ImportResult result = addons::import(m_sUserDataPath, path);
    // The outcomes that return leave the list of imported add-ons alone. Those that break,
    // Incomplete and Imported, go on to the entry at the end.
    switch (result.outcome)
    {
    case addons::EImport::Nothing:
        return;
    case addons::EImport::NotCompatible:
        runMessageBox(QMessageBox::Warning, tr("Warnung"),
                      tr("Dieses Addon ist nicht kompatibel zu") + " " + productName(), QString(), tr("Ok"));
        return;
    case addons::EImport::TooOld:
        runMessageBox(QMessageBox::Warning, tr("Warnung"),
                      tr("Dieses Addon benötigt mindestens die Programmversion") + " V" + result.neededVersion +
                          "\r\n\r\n" + tr("Ihre Programmversion ist") + " " + "V3.31.03465",
                      QString(), tr("Ok"));
        return;
    case addons::EImport::Faulty:
        runMessageBox(QMessageBox::Warning, tr("Warnung"),
                      tr("Dieses Addon ist fehlerhaft und wurde nicht importiert."), QString(), tr("Ok"));
        return;
    case addons::EImport::Incomplete:
    {
        // The free space is worth checking only when the system's error may
        // mean a full disk (or none is known); its reason follows, and the
        // temporaries left behind are named.
        QString text = tr("Das Addon konnte nicht vollständig importiert werden.");
        // Error 0 gives the hint about space alone, a disk-full error gives the hint and the
        // system's reason, and another error, such as denied access, gives the reason alone.
        if (result.error == 0 || platform::isDiskFullError(result.error))
            text += "\r\n\r\n" + tr("Bitte prüfen Sie den freien Speicherplatz und importieren Sie es erneut.");
        if (result.error != 0)
            text += "\r\n\r\n" + qt_error_string(result.error);
        for (const QString &left : result.leftTemporaries)
            text += "\r\n" + platform::leftTemporaryText(left);
        // Leaves by break on purpose of the list below: a partly imported add-on is also entered
        // there after the warning.
        runMessageBox(QMessageBox::Warning, tr("Warnung"), text, QString(), tr("Ok"));
        break;
    }
    case addons::EImport::Imported:
        runMessageBox(QMessageBox::Information, tr("Addon importiert"),
                      tr("Das Addon wurde erfolgtreich importiert.") + "\r\n\r\n\r\n" +
                          tr("NEUSTART erforderlich:") + "\r\n\r\n" +
                          tr("Um das Addon nutzen zu können, schließen Sie bitte das Programm und starten es "
                             "erneut."),
                      QString(), tr("Ok"));
        break;
    }
    // AddonInformationText shows these names as waiting for the restart, since the slots do not
    // change here.
    appendOnce(m_ImportedAddons, result.fileName);
}

void HDRMainWindow::importAddonClicked()
{
    // The dialog starts where the packages the program brings lie (its
    // add-on folder); without one in the last dialog folder, or in the
    // presets folder of the settings when one is set.
    QString folder = addons::programPackagesFolder(platform::programDataFolder());
    if (folder.isEmpty()) {
        folder = pathfromFolderSettings(QStringLiteral("lastDialogPath"));
        // A presets folder from the settings wins over the last dialog folder; an empty setting
        // leaves the latter in place.
        if (g_pOptionsWindow && !g_pOptionsWindow->GetPath(HDROptionsWindow::ePRESETS).isEmpty())
            folder = g_pOptionsWindow->GetPath(HDROptionsWindow::ePRESETS);
    }
    AddonImport(askOpenFileName(tr("Addon importieren"), folder, addonFilter()));
}

void HDRMainWindow::removeAddonClicked()
{
    // A slot is in use when it is valid or has a status other than 0. The second test keeps
    // deactivated add-ons in the count, so they can be removed too.
    int count = 0;
    for (const sAddon &addon : m_Addons)
        count += (addon.valid || addon.status != 0) ? 1 : 0;
    // The slots tell what was loaded and the descriptors what is on disk now. Both must show
    // something before the user is asked for a file.
    if (count == 0 || addons::installedDescriptors(m_sUserDataPath).isEmpty())
    {
        runMessageBox(QMessageBox::Warning, tr("Warnung"), tr("Es konnten keine importierten Addons gefunden werden."),
                      QString(), tr("Ok"));
        return;
    }
    // "Addons/" is appended directly, so m_sUserDataPath has to end with a separator.
    QString chosen = askOpenFileName(tr("Addon entfernen"),
                                     QDir(m_sUserDataPath + QStringLiteral("Addons/")).absolutePath(), addonFilter());
    if (chosen.isEmpty())
        return;
    // Counts the choice of a file, before the question below, so an answer of "Nein" does not take
    // it back.
    if (m_pHDRStatistic)
        m_pHDRStatistic->HandleValue(QStringLiteral("m_iAddonDeleted"), 1);
    chosen.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the bare name goes on: "C:/x/Addons/a.otaddon" gives "a.otaddon". Without a slash
    // lastIndexOf is -1, the cut starts at 0 and the whole text is kept. The backslashes have to
    // be turned first for this to work.
    const QString fileName = chosen.mid(chosen.lastIndexOf(QLatin1Char('/')) + 1);
    if (!runMessageBox(QMessageBox::Question, tr("Addon entfernen"),
                       fileName + "\r\n\r\n" + tr("Wollen Sie das Addon wirklich entfernen?"), tr("Ja"), tr("Nein")))
        return;
    // Only a removal that found the add-on's index removed anything; without
    // one the add-on stays as it is, and the user is told so.
    if (!addons::removeFiles(m_sUserDataPath, fileName))
    {
        runMessageBox(QMessageBox::Warning, tr("Warnung"),
                      fileName + "\r\n\r\n" +
                          tr("Für dieses Addon wurde keine Indexdatei gefunden. Es wurde nichts entfernt."),
                      QString(), tr("Ok"));
        return;
    }
    runMessageBox(QMessageBox::Information, tr("Addon entfernt"),
                  tr("Das Addon wurde erfolgtreich entfernt.") + "\r\n\r\n\r\n" + tr("NEUSTART erforderlich:") +
                      "\r\n\r\n" + tr("Diese Erweiterung wird mit dem nächsten Start der Hauptanwendung wirksam."),
                  QString(), tr("Ok"));
    // Entered only after a successful removal. The add-on's slot stays filled, so until the next
    // load the information text can list it both by its loaded state and as waiting for
    // deactivation.
    appendOnce(m_RemovedAddons, fileName);
}

// Builds rich text in two parts: the slots as they were loaded, then the imports and removals that
// wait for a restart. Each coloured entry opens its font tag first and must close it before the
// next one.
QString HDRMainWindow::AddonInformationText() const
{
    const QString green = QStringLiteral("<font color=\"#5fbf5f\">");
    const QString red = QStringLiteral("<font color=\"#bf5f5f\">");
    const QString yellow = QStringLiteral("<font color=\"#bfbf5f\">");
    int count = 0;
    for (const sAddon &addon : m_Addons)
        count += (addon.valid || addon.status != 0) ? 1 : 0;
    // The pending lists are tested too, so a first import into empty slots is still reported.
    if (count == 0 && m_ImportedAddons.isEmpty() && m_RemovedAddons.isEmpty())
        return tr("Es konnten keine importierten Addons gefunden werden.");

    // Names come from package files: they are escaped before they go into
    // the rich text.
    QString text;
    for (const sAddon &addon : m_Addons)
    {
        // The status goes before the valid flag: a slot with both set is shown in red. Unused
        // slots are skipped before they write anything, so no tag stays open.
        if (addon.status != 0)
            text += red;
        else if (addon.valid)
            text += green;
        else
            continue;
        text += tr("Addon") + " -> " + addon.name.toHtmlEscaped() + " - ";
        // Status 0 gets here only with a valid slot, hence "aktiv". A status other than 0, 1 or 2
        // shows the red name without a reason.
        if (addon.status == 0)
            text += " " + tr("aktiv");
        else if (addon.status == 1)
            text += " " + tr("deaktiviert") + " - " + tr("erfordert") + " " + productName() + " " + "V3.31.03465";
        else if (addon.status == 2)
            text += " " + tr("deaktiviert") + " - " + tr("veränderte Dateien wurden festgestellt.");
        text += QStringLiteral("</font>") + QStringLiteral("<br/><br/>");
    }
    // The restart note appears once, however many names follow it.
    if (!m_ImportedAddons.isEmpty() || !m_RemovedAddons.isEmpty())
    {
        text += QStringLiteral("<br/>") + yellow + tr("NEUSTART erforderlich") + QStringLiteral("</font>") +
                QStringLiteral("<br/><br/>");
        for (const QString &name : m_ImportedAddons)
            text += green + name.toHtmlEscaped() + " - " + tr("Aktivierung") + "</font>" + "<br/><br/>";
        for (const QString &name : m_RemovedAddons)
            text += red + name.toHtmlEscaped() + " - " + tr("Deaktivierung") + "</font>" + "<br/><br/>";
    }
    return text;
}

void HDRMainWindow::infoAddonClicked()
{
    // The text is built anew at each click and so includes changes made since the start.
    runMessageBox(QMessageBox::Information, tr("Addon Information"), AddonInformationText(), QString(), tr("Ok"));
}
