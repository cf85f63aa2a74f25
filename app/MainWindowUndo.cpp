// Undo on whole projects: an undo point is the current work written as a
// project into the folder "temp<n>" of the per-user folder, with a
// thumbnail and a note, shown as an entry of the timeline dock. Restoring a
// point resets the window and opens that project. The oldest points are
// trimmed to the chosen number and free space, and every undo folder goes
// when the window closes.

#include "app/COptions.h"
#include "app/HDRMainWindow.h"

#include "app/ProjectFile.h"
#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/AppServices.h"
#include "gui/base/HDRProgressThread.h"
#include "gui/windows/ScreenFit.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"
#include "processing/HDRPresetsDockWidget.h"
#include "tools/OptionsFile.h"
#include "views/ViewDocks.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <new>
#include <vector>

namespace {

// The note an undo point gets: its date and time as the interface language
// writes them, the time with seconds, so that points taken within a minute
// still tell apart.
QString UndoPointNote(const QDateTime &when)
{
    const QLocale locale = COptions::getInstance()->Locale();
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    if (!timeFormat.contains(QLatin1Char('s')))
        timeFormat.replace(QStringLiteral("mm"), QStringLiteral("mm:ss"));
    return locale.toString(when.date(), QLocale::ShortFormat) + QStringLiteral(" - ") +
           locale.toString(when.time(), timeFormat);
}

// What the timeline dock asks of the main window.
class CTimelineHost : public ITimelineHost
{
public:
    explicit CTimelineHost(HDRMainWindow &w) : m_w(w) {}
    int ChangeCounter() const override { return m_w.m_iChangeCounter; }
    void SaveUndo() override { m_w.SaveUndo(); }
    void RestoreTimeline(int n) override { m_w.RestoreTimeline(n); }
    int UndoLevel() const override { return m_w.m_iUndoLevel; }
    void SetUndoLevel(int level) override { m_w.setUndoLevel(level); }
    void SetTimelineVisibleByEntryAmount() override { m_w.SetTimelineVisibleByEntryAmount(); }
    bool RemoveFolder(const QString &path) override { return m_w.removeDir(path); }
    QSize TimelineImageSize() const override
    {
        int width = 0, height = 0;
        HDRMainWindow::GetTimeLineImageSize(&width, &height);
        return QSize(width, height);
    }
    QRect MainWindowGeometry() const override { return m_w.frameGeometry(); }
    void ShowWarning(const QString &text) override { m_w.showNotice(HDRMainWindow::tr("Warnung"), text); }

private:
    HDRMainWindow &m_w;
};

// The folder of undo point n in the per-user folder, with a trailing "/".
QString undoFolder(int n) { return platform::userFolder() + ProjectFile::UndoFolderName(n) + QLatin1Char('/'); }

// A number of RGB48 pixels as a buffer, or an empty one when the memory
// cannot be had.
std::vector<unsigned short> rgb48Buffer(int width, int height)
{
    std::vector<unsigned short> buffer;
    if (width <= 0 || height <= 0)
        return buffer;
    try {
        buffer.resize(std::size_t(width) * std::size_t(height) * 3);
    } catch (const std::bad_alloc &) {
        buffer.clear();
    }
    return buffer;
}

} // namespace

void HDRMainWindow::connectUndo()
{
    m_pTimelineHost = std::make_unique<CTimelineHost>(*this);
    if (m_pTimelineDock)
        m_pTimelineDock->SetHost(m_pTimelineHost.get());
    if (setUndoAct)
        connect(setUndoAct, &QAction::triggered, this, &HDRMainWindow::setUndo);
    if (getUndoAct)
        connect(getUndoAct, &QAction::triggered, this, &HDRMainWindow::getUndo);
}

int HDRMainWindow::UndoMaximumFromIndex(int index)
{
    static const int kMaximum[6] = {1, 5, 10, 20, 50, 134217727};
    return index >= 0 && index < 6 ? kMaximum[index] : 1;
}

void HDRMainWindow::GetTimeLineImageSize(int *width, int *height)
{
    const int w = PrimaryScreenGeometry().width() / 3;
    if (width)
        *width = w;
    if (height)
        *height = w * 3 / 4;
}

bool HDRMainWindow::removeDir(const QString &path) { return ProjectFile::RemoveTree(path); }

void HDRMainWindow::SetTimelineVisibleByEntryAmount()
{
    if (!m_pTimelineDock || !timelineWindowAct)
        return;
    const int entries = m_pTimelineDock->GetEntryAmount();
    if ((entries == 0 && timelineWindowAct->isChecked()) || (entries > 0 && !timelineWindowAct->isChecked()))
        timelineWindowAct->trigger();
}

bool HDRMainWindow::saveProjectUndo() { return m_sProjectPath.isEmpty() ? saveProjectAs() : saveProjectFile(); }

bool HDRMainWindow::SaveUndo()
{
    // Undo points are made of a loaded project only.
    if (!m_pExposureSeries)
        return false;
    if (m_iUndoLevel >= ProjectFile::kMaxUndoLevel) {
        std::cout << "SaveUndo: the highest undo level is reached" << std::endl;
        return false;
    }
    int width = 0, height = 0, tw = 0, th = 0;
    const std::uint16_t *result = GetActualResultBuffer(width, height);
    GetTimeLineImageSize(&tw, &th);
    // The result fitted into the timeline picture, never enlarged.
    int sw = 0, sh = 0;
    if (result && width > 0 && height > 0 && tw > 0 && th > 0) {
        float fw = float(width), fh = float(height);
        while (fw > float(tw) || fh > float(th)) {
            fw *= 0.9999f;
            fh *= 0.9999f;
        }
        sw = std::clamp(int(std::floor(fw + 0.5f)), 1, tw);
        sh = std::clamp(int(std::floor(fh + 0.5f)), 1, th);
    }
    // The thumbnails are made before anything is written: a point without
    // its entry would make the timeline and the folders disagree.
    std::vector<unsigned short> scaled = rgb48Buffer(std::max(sw, 1), std::max(sh, 1));
    std::vector<unsigned short> canvas = rgb48Buffer(tw, th);
    std::vector<unsigned short> thumbnail =
        rgb48Buffer(HDRTimelineDockWidget::kThumbWidth, HDRTimelineDockWidget::kThumbHeight);
    if (scaled.empty() || canvas.empty() || thumbnail.empty()) {
        showNotice(tr("Warnung"), tr("Nicht genug Arbeitsspeicher für einen Undo-Punkt."));
        return false;
    }

    const QString projectPath = m_sProjectPath;
    const bool saveEnabled = saveProjectAct && saveProjectAct->isEnabled();
    const int saveTimeline = MP_UI_GetSaveTimeLineMode();
    const int changeCounter = m_iChangeCounter;
    MP_UI_SetSaveTimeLineMode(0);
    setUndoLevel(m_iUndoLevel + 1);
    const int n = m_iUndoLevel;
    m_iChangeCounter = 2;
    m_bIsActualProjectUndo = true;

    // A folder of this number is left from before a reset: it goes first,
    // so that nothing of the old point stays beside the new one.
    const QString folder = undoFolder(n);
    ProjectFile::RemoveTree(QDir(folder).absolutePath());
    m_sProjectPath = folder + QStringLiteral("undo");
    if (!m_sProjectPath.endsWith(QStringLiteral(".varnookProject")))
        m_sProjectPath += QStringLiteral(".varnookProject");

    const int compression = MP_UI_GetBufferCompressionMode();
    const int multithreading = MP_UI_GetUseMultithreadingMode();
    MP_UI_SetBufferCompressionMode(1);
    MP_UI_SetUseMultithreadingMode(1);
    const bool written = saveProjectUndo();
    MP_UI_SetBufferCompressionMode(compression);
    MP_UI_SetUseMultithreadingMode(multithreading);

    if (getUndoAct)
        getUndoAct->setEnabled(true);
    if (saveProjectAct)
        saveProjectAct->setEnabled(saveEnabled);

    if (written) {
        if (result && sw > 0 && sh > 0) {
            // The thumbnails are made small by bands on the core's task pool:
            // the core is taken for them, so a full-size run in the
            // background ends at its next look first.
            MP_CoreLock core;
            MP_MT_zoomPreviewPicture(result, scaled.data(), float(sw), float(sh), float(sw), float(width),
                                     float(height), 0.0f, 0.0f, float(width), float(height));
        }
        const int background = MP_UI_GetBackgroundColor();
        const unsigned short rgb[3] = {static_cast<unsigned short>(((background >> 16) & 0xFF) * 256),
                                       static_cast<unsigned short>(((background >> 8) & 0xFF) * 256),
                                       static_cast<unsigned short>((background & 0xFF) * 256)};
        for (std::size_t i = 0; i < canvas.size(); i += 3)
            std::copy(rgb, rgb + 3, canvas.begin() + std::ptrdiff_t(i));
        if (result && sw > 0 && sh > 0) {
            const int x0 = (tw - sw) / 2, y0 = (th - sh) / 2;
            for (int y = 0; y < sh; ++y)
                std::copy_n(scaled.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(sw) * 3),
                            std::size_t(sw) * 3,
                            canvas.begin() + std::ptrdiff_t((std::size_t(y0 + y) * std::size_t(tw) + std::size_t(x0)) * 3));
        }
        // Files of the thumbnail that cannot be written are left out; the
        // entry shows the picture from memory.
        SaveImageFile(folder + QStringLiteral("undo.pn8"), canvas.data(), 98, false, nullptr, tw, th, QString(),
                      nullptr);
        {
            MP_CoreLock core;
            MP_MT_zoomPreviewPicture(canvas.data(), thumbnail.data(), float(HDRTimelineDockWidget::kThumbWidth),
                                     float(HDRTimelineDockWidget::kThumbHeight),
                                     float(HDRTimelineDockWidget::kThumbWidth), float(tw), float(th), 0.0f, 0.0f,
                                     float(tw), float(th));
        }
        if (!platform::writeFileSafely(folder + QStringLiteral("undo.dat"),
                                       QByteArray(reinterpret_cast<const char *>(thumbnail.data()),
                                                  HDRTimelineDockWidget::kThumbBytes)))
            std::cout << "SaveUndo: " << (folder + "undo.dat").toStdString() << " not written" << std::endl;
        const QString note = UndoPointNote(QDateTime::currentDateTime());
        if (m_pTimelineDock)
            m_pTimelineDock->AddItem(thumbnail.data(), HDRTimelineDockWidget::kThumbWidth,
                                     HDRTimelineDockWidget::kThumbHeight, n, note, true);
        if (!platform::writeIniFile(
                folder + QStringLiteral("datetime.ini"),
                [&note](QSettings &s) { s.setValue(QStringLiteral("datetime"), note); }, false))
            std::cout << "SaveUndo: " << (folder + "datetime.ini").toStdString() << " not written" << std::endl;
        HandleStatisticValue(QStringLiteral("m_iUndoSaved"), 1);
    } else {
        // The project could not be written (and said so): no entry, the
        // level goes back and nothing of the point stays on the disk.
        ProjectFile::RemoveTree(QDir(folder).absolutePath());
        setUndoLevel(n - 1);
        m_iChangeCounter = changeCounter;
    }

    m_bIsActualProjectUndo = false;
    MP_UI_SetSaveTimeLineMode(saveTimeline);
    m_sProjectPath = projectPath;
    updateWindowTitle();
    SetTimelineVisibleByEntryAmount();
    return written;
}

void HDRMainWindow::setUndo()
{
    if (SaveUndo())
        AutoDeleteTimeline(true);
}

void HDRMainWindow::SetUndo() { setUndo(); }

void HDRMainWindow::RestoreTimeline(int n)
{
    if (n < 0 || n > ProjectFile::kMaxUndoLevel)
        return;
    const QString projectPath = m_sProjectPath;
    const bool saveEnabled = saveProjectAct && saveProjectAct->isEnabled();
    QString path = undoFolder(n) + QStringLiteral("undo");
    if (!path.endsWith(QStringLiteral(".varnookProject")))
        path += QStringLiteral(".varnookProject");

    const bool ask = m_bAskForSaveProject;
    m_bAskForSaveProject = false;
    const int compression = MP_UI_GetBufferCompressionMode();
    MP_UI_SetBufferCompressionMode(1);
    const int level = m_iUndoLevel;
    const int lastIndex = m_pTimelineDock ? m_pTimelineDock->m_iLastIndex : -1;
    const QString importApplication = m_sImportApplication, pluginType = m_sPluginType,
                  pluginSource = m_sPluginSourcePath, exportImage = m_sPluginExportImage,
                  importPath = m_sPluginImportPath, exportPath = m_sPluginExportPath;

    newProject();

    m_sPluginType = pluginType;
    SetImportApplication(importApplication, pluginType);
    m_sPluginSourcePath = pluginSource;
    m_sPluginExportImage = exportImage;
    m_sPluginImportPath = importPath;
    m_sPluginExportPath = exportPath;

    openProject(path);

    if (m_pTimelineDock)
        m_pTimelineDock->m_iLastIndex = lastIndex;
    m_iUndoLevel = level;
    MP_UI_SetBufferCompressionMode(compression);
    m_bAskForSaveProject = ask;
    if (getUndoAct)
        getUndoAct->setEnabled(true);
    if (saveProjectAct)
        saveProjectAct->setEnabled(saveEnabled);
    HandleStatisticValue(QStringLiteral("m_iUndoLoaded"), 1);
    // A later save goes to the user's project, never into the undo point.
    m_sProjectPath = projectPath;
    updateWindowTitle();
    if (m_pTimelineDock)
        m_pTimelineDock->SetTitle();
    // The start state the point is loaded over shows other docks for a
    // moment; the window grew with them past a laptop screen's bottom.
    GUI::FitWindowToAvailableArea(this);
}

void HDRMainWindow::getUndo()
{
    if (m_iUndoLevel < 0 || !m_pTimelineDock)
        return;
    const int level = m_iUndoLevel;
    m_pTimelineDock->m_bKeepEntriesOnReset = true;
    RestoreTimeline(level);
    m_pTimelineDock->m_bKeepEntriesOnReset = false;
    m_pTimelineDock->DeleteItem(level);
}

void HDRMainWindow::AutoDeleteTimeline(bool ask)
{
    if (!m_pTimelineDock)
        return;
    const auto options = OptionsFile::Current();
    const int maximum = UndoMaximumFromIndex(options->values.undoAmountIndex);
    const double minimumFree = options->values.undoSafetyMem;
    const int amount = m_pTimelineDock->GetAutoDeleteAmount(maximum, minimumFree);
    if (amount <= 0)
        return;
    const IOptionsServices *safety = GUI::OptionsServices();
    if (ask && safety && safety->IsAutoSafeBoxChecked() &&
        !runMessageBox(QMessageBox::Question, tr("Undo-Speicherplatz"),
                       tr("Es steht nur noch wenig Speicher für weitere Undo-Punkte zur Verfügung. Wollen Sie die "
                          "Undo-Punkte automatisch bereinigen lassen?"),
                       tr("Ja"), tr("Nein"), true))
        return;
    HDRProgressThread progress(1, 0);
    HDRProgressThread::OpenCategory(17, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Undo-Daten bereinigen"));
    m_pTimelineDock->AutoDeleteCheck(maximum, minimumFree, amount);
}

void HDRMainWindow::clearUndo()
{
    const QString user = platform::userFolder();
    const QFileInfoList folders = QDir(user).entryInfoList(
        QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    // Only the undo folders this program names: "temp" and a number, right
    // in the per-user folder. Other folders with "temp" in their names are
    // the user's.
    static const QRegularExpression undoName(QStringLiteral("^temp[0-9]+$"));
    HDRProgressThread progress(1, 0);
    HDRProgressThread::OpenCategory(17, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Undo-Daten bereinigen"));
    const qsizetype count = folders.size();
    for (qsizetype i = 0; i < count; ++i) {
        const QFileInfo &folder = folders[i];
        if (undoName.match(folder.fileName()).hasMatch()) {
            const QString path = user + folder.fileName();
            std::cout << "removeDir: " << path.toStdString() << std::endl;
            if (!removeDir(path))
                std::cout << "removeDir: " << path.toStdString() << " could not be removed completely" << std::endl;
        }
        HDRProgressThread::AddMessage(17, float(i + 1) / float(count));
    }
    m_iUndoLevelMax = -1;
    if (m_pTimelineDock)
        m_pTimelineDock->Reset();
}

void HDRMainWindow::SetTimelineAllUnselected()
{
    if (m_pTimelineDock)
        m_pTimelineDock->SetAllUnselected();
}

void HDRMainWindow::RebuildTimelineFromProject(const QString &dataFolder, int level)
{
    if (!m_pTimelineDock)
        return;
    m_pTimelineDock->Reset();
    for (int i = 0; i <= level; ++i) {
        const QString folder = dataFolder + QLatin1Char('/') + ProjectFile::UndoFolderName(i) + QLatin1Char('/');
        const std::vector<unsigned short> thumbnail = HDRTimelineDockWidget::ReadThumbnail(folder);
        m_pTimelineDock->AddItem(thumbnail.data(), HDRTimelineDockWidget::kThumbWidth,
                                 HDRTimelineDockWidget::kThumbHeight, i, HDRTimelineDockWidget::ReadNote(folder),
                                 i == level);
        HDRProgressThread::AddMessage(16, float(i + 1) / float(level + 1) * 0.2f + 0.8f);
    }
}
