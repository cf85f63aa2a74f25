// Files that reach the program from outside its dialogs: the start-up file,
// file-open events, host list files and drops. One interpreter decides what
// a received text names and loads it.

#include "app/HDRMainWindow.h"

#include "app/HostListFile.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/HDRProgressThread.h"
#include "images/windows/RawWindows.h"
#include "tools/HDROptionsWindow.h"
#include "tools/ToolWindows.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <iostream>

namespace {

// Turns a received text into one of three loads: a project, a host's list of images, or image
// paths written in the text itself. InterpretReceivedMessage tries these forms in that order, and
// a form that matches empties the text so that the later ones find nothing to do. Dropped list
// files take the same way, while other drops go straight to the loader for their type. The core's
// RAW mode, the save question and the RAW option groups are changed for one message and put back
// at its end, so no step between may return early.
const QString kRawDevelopment = QStringLiteral("-rawdevelopment ");
const QString kProjectExtension = QStringLiteral(".varnookProject");

// Without an options window or its check box the answer is false, which means a plain import.
bool autoRawDevOnImport()
{
    return g_pOptionsWindow && g_pOptionsWindow->m_pAutoRawDevOnImportCheckBox &&
           g_pOptionsWindow->m_pAutoRawDevOnImportCheckBox->isChecked();
}

void printLine(const QString &text) { std::cout << text.toStdString() << std::endl; }

} // namespace

// Both loaders open a file dialog when they get no path, so callers must pass at least one file.
// The second argument, true, asks for a new project instead of adding to the loaded series.
void HDRMainWindow::loadReceivedFiles(const QStringList &files, bool single)
{
    if (single)
        loadImage(files.value(0), true);
    else
        loadExposureLatitude(files, true);
}

void HDRMainWindow::InterpretReceivedMessage(const QString &received, bool atStart)
{
    // The refusals come before any state is saved or changed, so they can return directly.
    if (m_pBatchWindow && m_pBatchWindow->isVisible()) {
        runMessageBox(QMessageBox::Information, tr("Ladevorgang abgelehnt"),
                      tr("Der Ladevorgang konnte nicht während des Batch ausgeführt werden."), QString(), tr("Ok"));
        return;
    }
    if (HDRProgressThread::GetInstance()) {
        runMessageBox(QMessageBox::Information, tr("Ladevorgang abgelehnt"),
                      tr("Während einer Berechnung können keine neue Bilddaten geladen werden."), QString(),
                      tr("Ok"));
        return;
    }
    if (m_sPluginType == QLatin1String("FILTER")) {
        ShowFilterPluginModeInformation(1);
        return;
    }
    const double start = MP_UI_GetActualTime();
    // The loaders read the core's mode; it holds for this message only.
    const int savedRawMode = MP_UI_GetRawDevOnLoadMode();
    // Off for received images and lists; the project branch below switches it on again before it
    // opens the project.
    const bool savedAsk = m_bAskForSaveProject;
    m_bAskForSaveProject = false;
    QString message = received;

    // Without development on import, received files load plainly unless
    // the message asks for the development: the option groups are switched
    // off for this load and recovered afterwards.
    HDRRAWDevelopmentWindow *raw = m_pRAWDevelopmentWindow;
    // Decided once, so that remembering and recovering the groups stay paired even if the check
    // box changes during the load.
    const bool plainImport = raw && !autoRawDevOnImport();
    if (plainImport)
        raw->rememberGroupboxStates();

    if (!message.isEmpty()) {
        // The switch may stand anywhere in the text and overrides the check box. Its trailing
        // space is removed with it: "-rawdevelopment a.tif" leaves "a.tif".
        if (message.contains(kRawDevelopment)) {
            MP_UI_SetRawDevOnLoadMode(1);
            message.remove(kRawDevelopment);
        } else {
            MP_UI_SetRawDevOnLoadMode(autoRawDevOnImport() ? 1 : 0);
            if (plainImport)
                raw->disableAllGroupboxStates();
        }
        printLine(message);

        if (message.endsWith(kProjectExtension)) {
            m_bAskForSaveProject = true;
            message.replace(QLatin1Char('\\'), QLatin1Char('/'));
            printLine(QStringLiteral("OpenProject: ") + message);
            pushToFront();
            m_iWelcomeHandled = 1;
            openProject(message);
            // The empty text makes the list branch and the extension loop below pass over this
            // message.
            message.clear();
        }
        printLine(QStringLiteral("Command Line Load:") + message);
        // Extensions are searched in the lower-cased copy, while the paths are taken from the
        // message, which keeps the spelling of the file names.
        QString lower = message.toLower();
        printLine(QStringLiteral("Command Line Lower:") + lower);

        if (!message.isEmpty() && message.endsWith(QLatin1String(".lif"))) {
            const HostListFile::SContent list = HostListFile::Read(message);
            // Emptied so that the extension loop does not look at the list's own path; the notice
            // below still has it in the received text.
            message.clear();
            lower.clear();
            const QString rule(63, QLatin1Char('-'));
            printLine(rule);
            if (!list.bReadable) {
                // A list that cannot be read hands over nothing: no counter,
                // no mode and no dialog.
                printLine(QStringLiteral("Host list file not readable: ") + received);
                runMessageBox(QMessageBox::Warning, tr("Warnung"),
                              tr("Die Listendatei konnte nicht gelesen werden:") + "\n" + received, QString(),
                              tr("Ok"));
            } else {
                printLine(QStringLiteral("SourceApplication: ") + list.sSourceApplication);
                printLine(QStringLiteral("ImageCount: ") + QString::number(list.iImageCount));
                printLine(QStringLiteral("ImportPath: ") + list.sImportPath);
                printLine(QStringLiteral("ExportPath: ") + list.sExportPath);
                printLine(QStringLiteral("SourcePath: ") + list.sSourcePath);
                printLine(QStringLiteral("PluginType: ") + list.sPluginType);
                printLine(QStringLiteral("ExportFile: ") + list.sExportImage);
                for (int i = 0; i < list.lImages.size(); ++i)
                    printLine(QStringLiteral("Path of Image ") + QString::number(i) + ": " + list.lImages[i]);
                for (const QString &refused : list.lRefused)
                    printLine(QStringLiteral("Refused: ") + refused);
                printLine(rule);
                pushToFront();
                // A running session that is itself in filter mode was refused above, so this is a
                // stand-alone session receiving a filter list. Only a list given at start may
                // switch the program to filter mode.
                if (list.sPluginType == QLatin1String("FILTER") && !atStart) {
                    ShowFilterPluginModeInformation(4);
                } else {
                    m_iWelcomeHandled = 1;
                    HandleStatisticValue(QStringLiteral("m_iLIFImports"), 1);
                    HandleStatisticValue(QStringLiteral("m_iLIFImagesLoaded"), int(list.lImages.size()));
                    m_sPluginType = list.sPluginType;
                    // An empty list would open the series dialog. Even one image goes the series
                    // way, because loadImage refuses everything once the plug-in type set above is
                    // FILTER.
                    if (!list.lImages.isEmpty())
                        loadReceivedFiles(list.lImages, false);
                    // "NA" and an empty entry both mean no source folder. A folder set here takes
                    // precedence over the other start folders in ImageFileDialog.
                    m_sPluginSourcePath = list.sSourcePath == QLatin1String("NA") || list.sSourcePath.isEmpty()
                                              ? QString()
                                              : list.sSourcePath + "/";
                    m_sPluginExportImage = list.sExportImage;
                    m_sPluginImportPath = list.sImportPath;
                    m_sPluginExportPath = list.sExportPath;
                    SetImportApplication(list.sSourceApplication, list.sPluginType);
                    updateWindowTitle();
                }
            }
        }

        for (const QString &extension : HostListFile::ImageExtensions()) {
            if (message.isEmpty())
                break;
            // One occurrence at the end means a single path, several mean a series. A single
            // occurrence elsewhere, as in "a.ppm.txt", matches nothing.
            const int count = int(lower.count(extension));
            if (count == 1 && lower.endsWith(extension)) {
                message.replace(QLatin1Char('\\'), QLatin1Char('/'));
                pushToFront();
                m_iWelcomeHandled = 1;
                if (extension == QLatin1String(".ppm") || extension == QLatin1String(".pfm"))
                    HandleStatisticValue(QStringLiteral("m_iImagesFromPlugin"), 1);
                const QString path = message;
                // Emptied before the load, with the path kept in a copy, so that the loop ends at
                // the next extension.
                message.clear();
                loadReceivedFiles(QStringList{path}, true);
            } else if (count > 1) {
                message.replace(QLatin1Char('\\'), QLatin1Char('/'));
                QStringList files;
                for (int k = 0; k < count; ++k) {
                    const int p = int(lower.indexOf(extension));
                    if (p < 0)
                        break;
                    // Each path ends with its extension, and the one character after it is dropped
                    // as separator. For "a.ppm b.ppm" the first cut is 5 and 6 characters go,
                    // leaving "b.ppm"; the second removal reaches past the end and empties the
                    // text. Both strings are shortened alike, so that positions found in one fit
                    // the other.
                    const int cut = p + int(extension.size());
                    files << message.left(cut);
                    message.remove(0, cut + 1);
                    lower.remove(0, cut + 1);
                }
                pushToFront();
                m_iWelcomeHandled = 1;
                message.clear();
                loadReceivedFiles(files, false);
            }
        }
    }
    // Reached by every message that passed the refusals, an empty one included.
    m_bAskForSaveProject = savedAsk;
    if (plainImport)
        raw->recoverGroupboxStates();
    MP_UI_SetRawDevOnLoadMode(savedRawMode);
    std::printf("InterpretReceivedMessage: %.4f ms\n", MP_UI_CalcTimeDifference(start));
    std::fflush(stdout);
}

// The message reaches a program already running, hence false: a filter list gets a notice instead
// of being loaded.
void HDRMainWindow::receiveMessage(QString text)
{
    printLine(QStringLiteral("Message received: ") + text);
    InterpretReceivedMessage(text, false);
}

// Qt delivers a drop only after the drag was accepted here. The number and kind of files are
// checked in dropEvent.
void HDRMainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void HDRMainWindow::dropEvent(QDropEvent *event)
{
    if (m_sPluginType == QLatin1String("FILTER")) {
        ShowFilterPluginModeInformation(1);
        return;
    }
    if (!event->mimeData() || !event->mimeData()->hasUrls())
        return;
    event->acceptProposedAction();
    pushToFront();
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() > 1) {
        runMessageBox(QMessageBox::Warning, tr("Warnung"), tr("Bitte nur eine Datei einladen."), QString(),
                      tr("Ok"));
        return;
    }
    const QString path = urls.first().toLocalFile();
    printLine(path);
    if (path.endsWith(kProjectExtension)) {
        HandleStatisticValue(QStringLiteral("m_iDragDropLoadProject"), 1);
        openProject(path);
    } else if (path.endsWith(QLatin1String(".otaddon"))) {
        AddonImport(path);
    } else if (path.endsWith(QLatin1String(".lif"))) {
        // The interpreter adds its own checks for a visible batch window and a running
        // calculation.
        InterpretReceivedMessage(path, false);
    } else if (QFileInfo(path).isDir()) {
        HandleStatisticValue(QStringLiteral("m_iDragDropLoadFolder"), 1);
        // The browser runs a modal window; the timer lets the drop event return first instead of
        // holding it until that window closes.
        QTimer::singleShot(10, this, &HDRMainWindow::exposureSeriesBrowse);
    } else {
        HandleStatisticValue(QStringLiteral("m_iDragDropLoadImage"), 1);
        // Any other file is tried as an image. The loader's check pass drops what is none, and the
        // current work then stays as it was.
        loadImage(path, true);
    }
}
