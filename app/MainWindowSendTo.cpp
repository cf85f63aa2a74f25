// The result handed on: to one of the twelve external programs of the
// settings window, to an installed sibling program, or back to the host
// editor that started the program; an exposure series exported as RGBA
// TIFFs; and the host export areas of the two docks.
//
// Programs are started with an argument list, never through a shell. Files
// that are not written beside the master image go to a private folder of the
// user (mode 0700), and only the files this program wrote there are removed
// again. Nothing is started or counted when the file could not be written.

#include "app/COptions.h"
#include "app/HDRMainWindow.h"
#include "app/SendTo.h"
#include "gui/base/HDRProgressThread.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "images/ImageServices.h"
#include "images/exposure.h"
#include "platform/ExternalApps.h"
#include "platform/Paths.h"
#include "platform/PrivateFolder.h"
#include "processing/ProcessingDocks.h"
#include "tools/HDROptionsWindow.h"
#include "tools/OptionsFile.h"
#include "views/HDRImagePreview.h"
#include "views/ViewDocks.h"

#include "core/runtime/MP_settings.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <iostream>

namespace {

// The clock lives in a function-local static, so it is built on first use and there is one for the
// whole process, shared by all windows. It is returned by reference because SetSendToClock()
// assigns through it.
std::function<QDateTime()> &sendToClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

// An empty clock function means the system's local time. The function is asked anew on each call,
// so a clock set later counts from the next hand-over on.
QDateTime sendToNow() { return sendToClock() ? sendToClock()() : QDateTime::currentDateTime(); }

// std::endl flushes, so the line is out before a message box opened after it waits for the user.
void sendToLog(const QString &text) { std::cout << text.toLocal8Bit().constData() << std::endl; }

// The export settings as the settings window's controls hold them, else as
// last applied.
struct SExportSettings
{
    // Already an ending, not the format's index: both branches of exportSettings() turn the index
    // into it with SendTo::ExtensionForFormat().
    QString extension;
    // The default never reaches a caller of exportSettings(), as both of its branches overwrite
    // it.
    bool useOriginalPath = true;
    QString prefix, suffix;
};

SExportSettings exportSettings(const HDROptionsWindow *options)
{
    SExportSettings s;
    // The format box stands for the whole group of export controls: when it exists, the check box
    // and the two line edits are used without a test of their own. They must therefore be created
    // together with it. A window whose box does not exist yet counts like no window.
    if (options && options->m_pExportFormatComboBox) {
        s.extension = SendTo::ExtensionForFormat(options->m_pExportFormatComboBox->currentIndex());
        s.useOriginalPath = options->m_pUseOriginalPathCheckBox->isChecked();
        s.prefix = options->m_pExportPrefixLineEdit->text();
        s.suffix = options->m_pExportSuffixLineEdit->text();
        return s;
    }
    const SOptionsValues &v = OptionsFile::Current()->values;
    s.extension = SendTo::ExtensionForFormat(v.saveFormat);
    s.useOriginalPath = v.useOriginalPath;
    s.prefix = v.exportPrefix;
    s.suffix = v.exportSuffix;
    return s;
}

// The name of the external program entry the settings window has chosen,
// as its menu shows it; an entry still without a name by its number.
QString chosenExternalEntryName(const HDROptionsWindow *options)
{
    // The clamp keeps the array access below in range whatever was stored: -1 reads entry 0 and 15
    // reads entry 11.
    const int index = options ? std::clamp(options->m_iExternalIndex, 0, 11)
                              : std::clamp(OptionsFile::Current()->values.externalIndex, 0, 11);
    QString name = options ? options->m_sExternalName[index] : OptionsFile::Current()->values.editorName[size_t(index)];
    // Blanks alone count as no name, but the dashes must match exactly. The number shown is
    // one-based, like the menu entries: index 3 gives "Eintrag 4".
    if (name.trimmed().isEmpty() || name == QLatin1String("---"))
        name = HDRMainWindow::tr("Eintrag %1").arg(index + 1);
    return name;
}

// The installed siblings as the program starter takes them.
QList<platform::SSiblingProgram> siblingPrograms(const QStringList &identifiers, const QStringList &executables)
{
    QList<platform::SSiblingProgram> siblings;
    // The two lists run in parallel by index. value(i) gives an empty string where the executables
    // list is shorter, so with two identifiers and one executable the second sibling goes on
    // without a path and nothing is read past the end.
    for (int i = 0; i < identifiers.size(); ++i)
        siblings.append({identifiers[i], executables.value(i)});
    return siblings;
}

// "<identifier>: " and why nothing started: a program that is not
// installed, a file that is missing, or a start the system refused.
QString startFailureText(const QString &identifier, const platform::SStartFailure &failure)
{
    // The text stays plain here: the callers log it as it is and escape it only for the message
    // box. A new caller that shows it has to escape it too.
    QString reason;
    if (failure.kind == platform::SStartFailure::eNotInstalled)
        reason = HDRMainWindow::tr("App ist nicht installiert.");
    else if (failure.kind == platform::SStartFailure::eFileMissing)
        reason = HDRMainWindow::tr("App konnte nicht gestartet werden: die Datei %1 fehlt.")
                     .arg(QDir::toNativeSeparators(failure.file));
    else
        reason = HDRMainWindow::tr("App konnte nicht gestartet werden.");
    return identifier + QStringLiteral(": ") + reason;
}

} // namespace

// ---- Starting programs and the host ---------------------------------------------------

bool HDRMainWindow::startExternalProgram(QString identifier, QStringList files)
{
    platform::SStartFailure failure;
    // The platform:: prefix matters, as the bare name would find this member function. The failure
    // record is read only after the call has returned false.
    if (platform::startExternalProgram(identifier, files,
                                       siblingPrograms(m_slSiblingApplications, m_slSiblingExecutables), &failure))
        return true;
    // One text serves both outputs. The log gets it plain, and the box gets it escaped, so that a
    // "<" or "&" in a file name shows as a character and is not taken for markup.
    const QString text = startFailureText(identifier, failure);
    sendToLog(text);
    runMessageBox(QMessageBox::Warning, tr("Warnung"), text.toHtmlEscaped(), QString(), tr("Ok"));
    return false;
}

// True means refused, with the user already told: the caller only has to stop. It has to be called
// before anything is written, because its message says that the picture was not saved.
bool HDRMainWindow::refuseSendToMissingProgram(const QString &identifier)
{
    platform::SStartFailure failure;
    // The check gets the same sibling lists as the later start, so both look for the program in
    // the same way.
    if (platform::canStartExternalProgram(identifier,
                                          siblingPrograms(m_slSiblingApplications, m_slSiblingExecutables), &failure))
        return false;
    // Native separators are for the shown text only. The sibling test further down compares the
    // identifier as it came in, which for a sibling is exactly the entry of
    // m_slSiblingApplications.
    const QString program = QDir::toNativeSeparators(identifier);
    QString text;
    if (failure.kind == platform::SStartFailure::eNotInstalled)
        text = tr("Das Programm %1 ist nicht installiert.").arg(program);
    else if (failure.kind == platform::SStartFailure::eFileMissing)
        text = tr("Das Programm %1 kann nicht gestartet werden: die Datei %2 fehlt.")
                   .arg(program, QDir::toNativeSeparators(failure.file));
    else
        text = tr("Das Programm %1 kann nicht gestartet werden.").arg(program);
    text += QLatin1Char(' ') + tr("Das Ergebnisbild wurde nicht gespeichert.");
    // A sibling comes with its own installation; a program of the settings
    // window is chosen there.
    if (!m_slSiblingApplications.contains(identifier))
        text += QLatin1Char(' ') + tr("Bitte in den Einstellungen unter „Export“ für „%1“ ein installiertes "
                                      "Programm eintragen.")
                                       .arg(chosenExternalEntryName(m_pOptionsWindow));
    sendToLog(text);
    runMessageBox(QMessageBox::Warning, tr("Ergebnisbild extern öffnen"), text.toHtmlEscaped(), QString(), tr("Ok"));
    return true;
}

QString HDRMainWindow::externalProgramOfSlot(int index) const
{
    // Slots are zero-based here, while the menu entries and sendToWorker() count from 1. An index
    // outside the range falls to the nearest end: -1 to slot 0, 12 to slot 11.
    index = std::clamp(index, 0, 11);
    if (m_pOptionsWindow)
        return m_pOptionsWindow->GetExternal(HDROptionsWindow::EExternals(index));
    // Without a settings window the values last applied are used, the same order of sources as in
    // exportSettings().
    return OptionsFile::Current()->values.editor[size_t(index)];
}

void HDRMainWindow::SetImportApplication(QString application, QString pluginType)
{
    // SendToImportApplication() later compares this name as exact text to find the slot. A name it
    // does not know leaves that command without effect.
    m_sImportApplication = application;
    ImageServices::SetImportApplication(application);
    // An area set with SetOperatorExportArea() goes before the operator dock. If neither exists
    // the pointer stays null and only the post-processing dock is told.
    IHostExportArea *operatorArea = m_pOperatorExportArea;
    if (!operatorArea)
        operatorArea = m_pHDROperatorDock;
    if (operatorArea)
        operatorArea->SetExportAreaByImportApplication(application, pluginType);
    if (m_pPostProcessingDockWidget)
        m_pPostProcessingDockWidget->SetExportAreaByImportApplication(application, pluginType);
    std::cout << "Set ImportApplication: " << application.toLatin1().constData() << std::endl;
}

// The parts are joined without a separator, so userFolder() has to end with one itself. The folder
// name carries its own slash at the end for the same reason.
QString HDRMainWindow::SendToFolder() { return platform::userFolder() + QStringLiteral("VARNOOKOstelloExport/"); }

// Passing an empty function brings the system time back, since sendToNow() tests for it.
void HDRMainWindow::SetSendToClock(std::function<QDateTime()> clock) { sendToClock() = std::move(clock); }

void HDRMainWindow::SetOperatorExportArea(IHostExportArea *area)
{
    m_pOperatorExportArea = area;
    // Null takes the area out again, and SetImportApplication() then falls back to the operator
    // dock. The handlers hold a pointer to this window, so the area may call them only while the
    // window lives.
    if (area)
        area->SetExportAreaHandlers([this] { SendToImportApplication(); }, [this] { exitWithoutSaveQuestion(); });
}

void HDRMainWindow::exitWithoutSaveQuestion()
{
    // The flag has to be off before exit() runs. It is not set again here, so this path is only
    // for leaving the program for good.
    m_bAskForSaveProject = false;
    exit();
}

void HDRMainWindow::connectSendTo()
{
    // The actions must exist by now, and this should run once per window: a second run would
    // connect each action again, and one click would then send the picture twice.
    connect(sendResultImageToAct, &QAction::triggered, this, &HDRMainWindow::sendResultImageToAction);
    connect(sendResultImageToOstelloAct, &QAction::triggered, this, &HDRMainWindow::sendResultImageToOstello);
    // n is captured by value, so each connection keeps its own number. The loop counts 0 to 11 and
    // sendToEntry() gets 1 to 12.
    for (int n = 0; n < 12; ++n)
        connect(SendResultImageToNoAct(n), &QAction::triggered, this, [this, n] { sendToEntry(n + 1); });
}

void HDRMainWindow::connectHostExportAreas()
{
    const auto exportToHost = [this] { SendToImportApplication(); };
    const auto cancel = [this] { exitWithoutSaveQuestion(); };
    // Either dock may be missing. One that is created after this call has no handlers until the
    // function runs again.
    if (m_pHDROperatorDock)
        m_pHDROperatorDock->SetExportAreaHandlers(exportToHost, cancel);
    if (m_pPostProcessingDockWidget)
        m_pPostProcessingDockWidget->SetExportAreaHandlers(exportToHost, cancel);
}

// ---- The guards ---------------------------------------------------------------------

bool HDRMainWindow::refuseSendInFilterMode()
{
    // Like refuseSendOfExample(), this returns true when the send is refused and the user has been
    // told, so callers simply return.
    if (m_sPluginType != QLatin1String("FILTER"))
        return false;
    ShowFilterPluginModeInformation(5);
    return true;
}

bool HDRMainWindow::refuseSendOfExample()
{
    if (!m_bExampleProject)
        return false;
    runMessageBox(QMessageBox::Information, tr("Export nicht möglich"),
                  tr("Beispielprojekte können nicht exportiert werden."), QString(), tr("Ok"));
    return true;
}

// ---- The menu entries and their workers -------------------------------------------------

void HDRMainWindow::sendResultImageToAction()
{
    // The filter-mode guard sits in the menu actions and not in sendResultImageTo(), because
    // SendToImportApplication() must get through to that function in filter mode, where the file
    // is written for the host.
    if (refuseSendInFilterMode())
        return;
    sendResultImageTo();
}

// n counts from 1 to 12. This is the guarded way in, while sendToWorker() skips the filter-mode
// check.
void HDRMainWindow::sendToEntry(int n)
{
    if (refuseSendInFilterMode())
        return;
    sendToWorker(n);
}

void HDRMainWindow::sendToWorker(int n)
{
    // The entry is chosen before the send because sendResultImageTo() takes no number and reads
    // the window's chosen index. The check boxes count from 0, so entry 1 becomes index 0. An n of
    // 0 would wrap to a huge unsigned value, so n must be at least 1.
    if (m_pOptionsWindow)
        m_pOptionsWindow->SetExternalCheckboxByIndex(unsigned(n - 1));
    sendResultImageTo();
}

// The twelve functions with "Action" in their name go through the filter-mode guard.
void HDRMainWindow::sendResultImageToNo1Action() { sendToEntry(1); }
void HDRMainWindow::sendResultImageToNo2Action() { sendToEntry(2); }
void HDRMainWindow::sendResultImageToNo3Action() { sendToEntry(3); }
void HDRMainWindow::sendResultImageToNo4Action() { sendToEntry(4); }
void HDRMainWindow::sendResultImageToNo5Action() { sendToEntry(5); }
void HDRMainWindow::sendResultImageToNo6Action() { sendToEntry(6); }
void HDRMainWindow::sendResultImageToNo7Action() { sendToEntry(7); }
void HDRMainWindow::sendResultImageToNo8Action() { sendToEntry(8); }
void HDRMainWindow::sendResultImageToNo9Action() { sendToEntry(9); }
void HDRMainWindow::sendResultImageToNo10Action() { sendToEntry(10); }
void HDRMainWindow::sendResultImageToNo11Action() { sendToEntry(11); }
void HDRMainWindow::sendResultImageToNo12Action() { sendToEntry(12); }
// These twelve go straight to the worker, so a call in filter mode is not stopped here.
void HDRMainWindow::sendResultImageToNo1() { sendToWorker(1); }
void HDRMainWindow::sendResultImageToNo2() { sendToWorker(2); }
void HDRMainWindow::sendResultImageToNo3() { sendToWorker(3); }
void HDRMainWindow::sendResultImageToNo4() { sendToWorker(4); }
void HDRMainWindow::sendResultImageToNo5() { sendToWorker(5); }
void HDRMainWindow::sendResultImageToNo6() { sendToWorker(6); }
void HDRMainWindow::sendResultImageToNo7() { sendToWorker(7); }
void HDRMainWindow::sendResultImageToNo8() { sendToWorker(8); }
void HDRMainWindow::sendResultImageToNo9() { sendToWorker(9); }
void HDRMainWindow::sendResultImageToNo10() { sendToWorker(10); }
void HDRMainWindow::sendResultImageToNo11() { sendToWorker(11); }
void HDRMainWindow::sendResultImageToNo12() { sendToWorker(12); }

void HDRMainWindow::sendResultImageTo()
{
    if (refuseSendOfExample())
        return;
    const QString identifier = externalProgramOfSlot(m_pOptionsWindow ? m_pOptionsWindow->m_iExternalIndex
                                                                      : OptionsFile::Current()->values.externalIndex);
    // An entry without a program is said before anything is written.
    if (identifier.trimmed().isEmpty()) {
        reportNoExternalProgram();
        return;
    }
    // Only the folder choice and the ending are handed on. saveResultImageAndSendTo() reads the
    // prefix and suffix from the settings itself.
    const SExportSettings s = exportSettings(m_pOptionsWindow);
    saveResultImageAndSendTo(identifier, s.useOriginalPath, s.extension);
}

void HDRMainWindow::reportNoExternalProgram()
{
    const QString text = tr("Für „%1“ ist kein Programm eingetragen: bitte in den Einstellungen unter „Export“ "
                            "eines wählen.")
                             .arg(chosenExternalEntryName(m_pOptionsWindow));
    sendToLog(text);
    runMessageBox(QMessageBox::Warning, tr("Ergebnisbild extern öffnen"), text.toHtmlEscaped(), QString(), tr("Ok"));
}

void HDRMainWindow::sendResultImageToOstello()
{
    // The test stops at the first refusal, so the user sees one message even when both guards
    // would apply.
    if (refuseSendInFilterMode() || refuseSendOfExample())
        return;
    if (!m_pSiblingComboBox)
        return;
    // Without an installed sibling the box has no entry: nothing is sent.
    const int index = m_pSiblingComboBox->currentIndex();
    // The rows of the box match the sibling list by position. The upper bound keeps a box with
    // more rows than the list from reading past its end.
    if (index < 0 || index >= m_slSiblingApplications.size())
        return;
    const SExportSettings s = exportSettings(m_pOptionsWindow);
    saveResultImageAndSendTo(m_slSiblingApplications[index], s.useOriginalPath, s.extension);
}

// ---- Writing and handing over ---------------------------------------------------------

bool HDRMainWindow::saveResultImageAndSendTo(QString identifier, bool useOriginalPath, QString extension)
{
    const QString title = tr("Ergebnisbild extern öffnen");
    // A series object without exposures counts like none. The check comes first because the lines
    // below use the series without testing it again.
    if (!m_pExposureSeries || m_pExposureSeries->GetCount() < 1) {
        runMessageBox(QMessageBox::Warning, title, tr("Keine Belichtungsreihe geladen: es gibt kein Bild zu speichern."),
                      QString(), tr("Ok"));
        return false;
    }
    // Read once, so that the program check, the choice of target and the hand-over agree. In
    // filter mode the identifier has no effect: the check is skipped and the function returns
    // before any start.
    const bool filterMode = m_sPluginType == QLatin1String("FILTER");
    // The program is looked for before anything is calculated or written
    // for it; in filter mode the host collects the file instead.
    if (!filterMode && refuseSendToMissingProgram(identifier))
        return false;
    // Read for the prefix and suffix only; the folder choice and the ending come from the
    // arguments, which the caller may choose freely.
    const SExportSettings settings = exportSettings(m_pOptionsWindow);
    SendTo::STargetInput in;
    // The same call as the mergedName hook of resultSaveHost(), so both work with the same merged
    // name.
    in.mergedName = m_pExposureSeries->GetMergedFilename(30);
    in.defaultName = tr("MyImage");
    in.useOriginalPath = useOriginalPath;
    in.hostSourcePath = m_sPluginSourcePath;
    const CExposure *master = m_pExposureSeries->GetMaster();
    in.masterFile = master ? master->m_sFilePath : QString();
    in.prefix = settings.prefix;
    in.suffix = settings.suffix;
    in.extension = extension;
    in.filterMode = filterMode;
    in.exportPath = m_sPluginExportPath;
    in.exportImage = m_sPluginExportImage;
    // Passed in every case. Whether it is used is the chooser's decision, reported back in
    // target.privateFolder.
    in.privateFolder = SendToFolder();
    in.now = sendToNow();
    // Two paths come back and must not be mixed up: target.path is what the writer is given, and
    // target.writtenPath is the file that the record, the program start and the messages refer to.
    const SendTo::STarget target = SendTo::ChooseTarget(in, [](const QString &path) { return QFileInfo::exists(path); });
    // The "+" binds tighter than the "?:" below, so the host's folder and file name are added only
    // to the second message, not to the one for a missing folder.
    if (!target.ok) {
        // The host's folder and name are checked again here: the folder may
        // have gone since the list file was read.
        const QString text =
            target.hostError == SendTo::SHostExport::eNO_FOLDER
                ? tr("Das Host-Programm hat keinen Exportordner angegeben: das Ergebnis kann nicht zurückgegeben werden.")
                : tr("Der Exportordner oder der Dateiname des Host-Programms ist ungültig: das Ergebnis wurde nicht "
                     "geschrieben.") +
                      QStringLiteral("\n") + m_sPluginExportPath + QStringLiteral("\n") + m_sPluginExportImage;
        sendToLog(QStringLiteral("SendTo refused: ") + text);
        runMessageBox(QMessageBox::Warning, title, text.toHtmlEscaped(), QString(), tr("Ok"));
        return false;
    }
    if (target.privateFolder) {
        QString error;
        // The folder is made before the picture is calculated, so a failure here costs no
        // full-size calculation.
        if (!platform::ensurePrivateFolder(target.folder, &error)) {
            const QString text = tr("Der Exportordner konnte nicht angelegt werden:") + QStringLiteral("\n") +
                                 target.folder + QStringLiteral(" (") + error + QStringLiteral(")");
            sendToLog(text);
            runMessageBox(QMessageBox::Warning, title, text.toHtmlEscaped(), QString(), tr("Ok"));
            return false;
        }
    } else if (!filterMode) {
        sendToLog(QStringLiteral("MasterPath: ") + target.folder);
        // completeBaseName() cuts only the last ending: "a.b.tif" is logged as "a.b".
        sendToLog(QStringLiteral("MasterName: ") + QFileInfo(target.path).completeBaseName());
    }

    // Handing the picture on changes nothing of the work, also where it is
    // calculated at its full size first.
    const CUnchangedWorkHold unchanged(*this);
    if (!ResultSaving::SaveResultImage(resultSaveHost(), target.path, true)) {
        // The writer has told what went wrong; nothing is handed on.
        sendToLog(QStringLiteral("SendTo: not written, nothing started: ") + target.writtenPath);
        return false;
    }
    if (target.privateFolder) {
        // The earlier hand-overs go once the new one is in place.
        const QString written = QFileInfo(target.writtenPath).fileName();
        // The new file's name goes along so that it is spared: if the picture was written under a
        // name already in the record, it would otherwise go with the older ones.
        for (const QString &removed : platform::removeRecordedFiles(target.folder, written))
            sendToLog(QStringLiteral("Remove File: ") + removed);
        // Recorded by its bare name, after the clean-up. A failure is only logged and the
        // hand-over goes on, but later clean-ups go by the record and would not know this file.
        if (!platform::recordFile(target.folder, written))
            sendToLog(QStringLiteral("SendTo: the export folder's record could not be written"));
    }
    // Counted as soon as the file is written, so a picture whose program then fails to start is
    // counted as well.
    HandleStatisticValue(QStringLiteral("m_iImagesExported"), 1);
    if (filterMode) {
        // The host collects the file from its export folder.
        exitWithoutSaveQuestion();
        return true;
    }
    // The full path with native separators, as the program gets it, unlike the bare file name used
    // for the folder's record above.
    const QString written = QDir::toNativeSeparators(target.writtenPath);
    platform::SStartFailure failure;
    if (platform::startExternalProgram(QDir::toNativeSeparators(identifier), {written},
                                       siblingPrograms(m_slSiblingApplications, m_slSiblingExecutables), &failure))
        return true;
    // The program was there a moment ago and did not start. A file in the
    // private folder was written for it alone and goes again (the folder's
    // record holds just this one now); a file beside the master image is an
    // export the settings keep, and the message names it.
    QString text = startFailureText(QDir::toNativeSeparators(identifier), failure) + QLatin1Char('\n');
    if (target.privateFolder) {
        // No name is spared this time, so the file just written goes as well.
        for (const QString &removed : platform::removeRecordedFiles(target.folder))
            sendToLog(QStringLiteral("Remove File: ") + removed);
        // The disk is asked and not the list of removed files. This also covers a file that never
        // got into the record: it is still there, and the message says so.
        text += QFileInfo::exists(target.writtenPath)
                    ? tr("Die dafür geschriebene Datei %1 konnte nicht entfernt werden.").arg(written)
                    : tr("Die dafür geschriebene Datei wurde wieder entfernt.");
    } else {
        text += tr("Das Ergebnisbild bleibt als %1 gespeichert.").arg(written);
    }
    sendToLog(text);
    runMessageBox(QMessageBox::Warning, tr("Warnung"), text.toHtmlEscaped(), QString(), tr("Ok"));
    // False although a file beside the master image may exist: the result tells whether the
    // picture was handed on, not whether it was written.
    return false;
}

void HDRMainWindow::SendToImportApplication()
{
    // Slots are one-based as sendToWorker() expects, and 0 means that the host has no slot.
    // "Photoshop" gives 2, which is index 1 for externalProgramOfSlot().
    int slot = 0;
    if (m_sImportApplication == QLatin1String("Photoshop"))
        slot = 2;
    else if (m_sImportApplication == QLatin1String("Lightroom"))
        slot = 3;
    else if (m_sImportApplication == QLatin1String("Photoshop Elements"))
        slot = 4;
    // With an unknown or empty host name nothing happens, and no message appears.
    if (!slot)
        return;
    // Outside filter mode the slot's program is started: a slot without
    // one, or one that is not installed, is said before the full size is
    // calculated (the send itself says it and does nothing else).
    if (m_sPluginType != QLatin1String("FILTER")) {
        const QString identifier = externalProgramOfSlot(slot - 1);
        if (identifier.trimmed().isEmpty() ||
            !platform::canStartExternalProgram(identifier,
                                               siblingPrograms(m_slSiblingApplications, m_slSiblingExecutables))) {
            sendToWorker(slot);
            return;
        }
    }
    COptions *options = COptions::getInstance();
    // Kept so that the mode the user had can be restored after the send.
    const bool previewBefore = options->m_bPreviewMode;
    // The position is remembered before the switch to full size and recovered after the switch
    // back, so the user finds the same part of the picture again.
    if (m_pImagePreview)
        m_pImagePreview->RememberImagePosition();
    const ResultSaving::SHost host = resultSaveHost();
    // The hook flips the mode, whichever it is, so it may be called only when preview is on. It
    // also fuses the series and renews the post-processing at full size before the send.
    if (previewBefore && host.togglePreviewMode)
        host.togglePreviewMode();
    sendToWorker(slot);
    // The mode itself is compared: after a switch from preview it is now off, differs from the
    // remembered value and is flipped back. If it was off at the start and still is, nothing is
    // recalculated.
    if (options->m_bPreviewMode != previewBefore && host.togglePreviewMode)
        host.togglePreviewMode();
    if (m_pImagePreview)
        m_pImagePreview->RecoverImagePosition();
}

// ---- Exposure series export -------------------------------------------------------------

QString HDRMainWindow::askSeriesExportName()
{
    const ResultSaving::SHost host = resultSaveHost();
    const QString title = tr("Belichtungsreihe exportieren");
    if (!host.askSaveFileName)
        return QString();
    // 16-bit is preselected, and a name typed without an ending takes it from the chosen type:
    // with this choice "series" becomes "series.tiff", with the other one "series.tif".
    const QString chosen = host.askSaveFileName(title, ResultSaving::DialogPath(host, QString(), false),
                                                QStringLiteral("TIF 8-Bit (*.tif);;TIFF 16-Bit (*.tiff)"),
                                                QStringLiteral("TIFF 16-Bit (*.tiff)"));
    // The folder is remembered only for a name really chosen, and only while the settings name no
    // results folder.
    if (!chosen.isEmpty() && host.resultsFolder && host.resultsFolder().isEmpty() && host.rememberDialogPath)
        host.rememberDialogPath(chosen);
    return chosen;
}

void HDRMainWindow::exportExposureSeries(QString fileName)
{
    if (refuseSendInFilterMode())
        return;
    const QString title = tr("Belichtungsreihe exportieren");
    if (!m_pExposureSeries || m_pExposureSeries->GetCount() < 1) {
        runMessageBox(QMessageBox::Warning, title,
                      tr("Keine Belichtungsreihe geladen: es gibt keine Belichtungen zu exportieren."), QString(),
                      tr("Ok"));
        return;
    }
    // A name given by the caller skips the dialog.
    if (fileName.isEmpty())
        fileName = askSeriesExportName();
    // A cancelled dialog also gives an empty name. Neither the preview mode nor the image position
    // has been touched yet, so nothing needs restoring.
    if (fileName.isEmpty())
        return;

    if (m_pImagePreview)
        m_pImagePreview->RememberImagePosition();
    const ResultSaving::SHost host = resultSaveHost();
    // At a factor of 0.5 this is true and the full-size buffers are exported. At 1.0 it is false:
    // the preview buffers are taken, and no recalculation is needed.
    const bool fullSize = MP_UI_GetPreviewScalingFactor() < 1.0f;
    bool toggled = false;
    if (COptions::getInstance()->m_bPreviewMode && fullSize && host.togglePreviewMode) {
        // This has to come before the buffers are collected below, because the switch fuses the
        // series anew at full size. The flag beside it makes sure that only a switch made here is
        // undone.
        host.togglePreviewMode();
        toggled = true;
    }

    const int count = m_pExposureSeries->GetCount();
    const CExposure *master = m_pExposureSeries->GetMaster();
    const QString masterFile = master ? master->m_sFilePath : QString();
    // Size and buffers must follow the same flag. Full-size dimensions with preview buffers would
    // make the writer read past their end.
    const int width = fullSize ? m_pExposureSeries->m_iWidth : m_pExposureSeries->m_iWidthPrev;
    const int height = fullSize ? m_pExposureSeries->m_iHeight : m_pExposureSeries->m_iHeightPrev;
    std::vector<SendTo::SSeriesExposure> exposures;
    for (int e = 0; e < count; ++e) {
        const CExposure *x = m_pExposureSeries->GetExposure(e);
        SendTo::SSeriesExposure s;
        if (x) {
            // These pointers are borrowed from the series, not copied, so the series must stay
            // unchanged until the export is done. That is why the switch back to preview waits
            // until after it.
            s.image = fullSize ? x->m_pBuffer : x->m_pBufferPrev;
            s.automaticWeights = fullSize ? x->m_pAWeight : x->m_pAWeightPrev;
            s.manualWeights = reinterpret_cast<const std::int16_t *>(fullSize ? x->m_pMWeight : x->m_pMWeightPrev);
        }
        // A missing exposure still adds an entry, so that each position in the list stays the
        // exposure's index.
        exposures.push_back(s);
    }
    SendTo::SSeriesExport result;
    {
        // The progress object lives only inside this block, so it is gone before the preview is
        // switched back and the message boxes open.
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(4, false);
        HDRProgressThread::AddMessage(4, tr("Belichtungsreihe wird exportiert."), 0);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Belichtungsreihe exportieren"));
        HDRProgressThread::AddMessage(4, 0.0f);
        // The writer captures the local variables by reference, which holds because it is used
        // only during this call. Size and master path are the same for all exposures.
        result = SendTo::ExportSeries(
            fileName, exposures,
            [&](const QString &name, const SendTo::SSeriesExposure &x, int index) {
                // The casts only fit the writer's parameter types, which take pointers to
                // non-const data.
                return ExportExposureFile(name, const_cast<unsigned short *>(x.image),
                                          const_cast<unsigned short *>(x.automaticWeights),
                                          const_cast<short *>(x.manualWeights), width, height, index, masterFile);
            },
            [](const QString &name, int done, int all) {
                sendToLog(QStringLiteral("Exportiere ") + name);
                // Both numbers are made float first: 2 of 5 gives 0.4, while an integer division
                // would stay at 0 until the last file.
                HDRProgressThread::AddMessage(4, float(done) / float(all));
            });
        HDRProgressThread::AddMessage(4, 1.0f);
    }
    // References into result, which lives to the end of the function.
    const QStringList &files = result.written, &failed = result.failed;
    // Only now are the full-size buffers no longer needed. The hook needs no test here, as toggled
    // is set only after it was found to exist.
    if (toggled)
        host.togglePreviewMode();
    if (m_pImagePreview)
        m_pImagePreview->RecoverImagePosition();

    // Written and failed files can occur together: with one failure among four, the user is warned
    // and the other three still go on to the program.
    if (!failed.isEmpty())
        runMessageBox(QMessageBox::Warning, title,
                      (tr("Diese Dateien konnten nicht geschrieben werden:") + QStringLiteral("\n") +
                       failed.join(QLatin1Char('\n')))
                          .toHtmlEscaped(),
                      QString(), tr("Ok"));
    // Without a single file written, nothing is counted and no program is started.
    if (files.isEmpty())
        return;
    QString program;
    if (m_pOptionsWindow)
        program = m_pOptionsWindow->GetExternal(HDROptionsWindow::EExternals(m_pOptionsWindow->m_iExternalIndex));
    // One count per export, whatever the number of files. It comes before the program is looked
    // at, since the files are on disk either way.
    HandleStatisticValue(QStringLiteral("m_iExposureSeriesExported"), 1);
    if (program.trimmed().isEmpty()) {
        reportNoExternalProgram();
        return;
    }
    // All written files go to one start as separate arguments. The member function reports a
    // failed start itself, and the exported files stay where they are.
    startExternalProgram(QDir::toNativeSeparators(program), files);
}
