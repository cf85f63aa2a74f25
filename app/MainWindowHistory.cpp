// The history of opened images and saved projects: one small INI file per
// entry and a thumbnail beside it in the per-user "History/" folder, with a
// numbered index file that hands out entry numbers.

#include "app/HDRMainWindow.h"

#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_scratch.h"
#include "gui/base/AppServices.h"
#include "gui/base/HDRProgressThread.h"
#include "images/exposure.h"
#include "processing/HDRPresetsDockWidget.h"
#include "views/HDRHistoryView.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QSettings>
#include <QTime>

#include <cmath>
#include <iostream>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr int kProductFamily = 11;
constexpr int kMaxProjectEntries = 100;
constexpr int kMaxImageEntries = 250;

QString entryName(int n) { return QString::asprintf("hist_%09d.ini", n); }

} // namespace

QString HDRMainWindow::GetHistoryPath() const { return m_sUserDataPath + QStringLiteral("History/"); }

int HDRMainWindow::GetHistoryIndex() const
{
    QSettings index(GetHistoryPath() + QStringLiteral("index.ini"), QSettings::IniFormat);
    return index.value(QStringLiteral("Index"), 0).toInt();
}

void HDRMainWindow::SetHistoryIndex(int value)
{
    QSettings index(GetHistoryPath() + QStringLiteral("index.ini"), QSettings::IniFormat);
    index.setValue(QStringLiteral("Index"), value);
}

void HDRMainWindow::HistoryThumbnailSize(int width, int height, int &thumbWidth, int &thumbHeight)
{
    const float k = std::sqrt(float(width) * float(height) / 50000.0f);
    thumbWidth = k > 0.0f ? int(float(width) / k) : 0;
    thumbHeight = k > 0.0f ? int(float(height) / k) : 0;
}

void HDRMainWindow::HistoryCreateEntry(bool isProject)
{
    if (!m_bCreateHistory)
        return;
    QDir().mkpath(GetHistoryPath());
    const int n = GetHistoryIndex() + 1;
    SetHistoryIndex(n);
    {
        QSettings entry(GetHistoryPath() + entryName(n), QSettings::IniFormat);
        entry.setValue(QStringLiteral("IsProject"), isProject);
        if (isProject)
            entry.setValue(QStringLiteral("ProjectPath"), m_sProjectPath);
        const QLocale locale = QLocale::system();
        entry.setValue(QStringLiteral("Date"), locale.toString(QDate::currentDate(), QLocale::LongFormat));
        entry.setValue(QStringLiteral("Time"), locale.toString(QTime::currentTime(), QLocale::LongFormat));
        entry.setValue(QStringLiteral("NumberOfDay"), QDate::currentDate().toJulianDay());
        entry.setValue(QStringLiteral("ProductFamily"), kProductFamily);
        if (m_pExposureSeries) {
            int written = 0;
            for (int i = 0; i < m_pExposureSeries->GetCount(); ++i) {
                const CExposure *exposure = m_pExposureSeries->GetExposure(i);
                if (!exposure || exposure->m_bSynthetic)
                    continue;
                entry.setValue(QString::asprintf("ImagePath_%05d", written), exposure->m_sFilePath);
                ++written;
            }
            entry.setValue(QStringLiteral("Images"), written);
            if (const CExposure *master = m_pExposureSeries->GetMaster()) {
                entry.setValue(QStringLiteral("CameraData"), m_pExposureSeries->GetProfileName(false));
                entry.setValue(QStringLiteral("Width"), unsigned(master->m_iWidth));
                entry.setValue(QStringLiteral("Height"), unsigned(master->m_iHeight));
            }
        }
    }
    if (m_pExposureSeries) {
        int width = 0, height = 0;
        const std::uint16_t *result = GetActualResultBuffer(width, height);
        int tw = 0, th = 0;
        if (result && width > 0 && height > 0)
            HistoryThumbnailSize(width, height, tw, th);
        if (tw > 0 && th > 0) {
            std::vector<unsigned short> thumb;
            try {
                thumb.resize(std::size_t(tw) * std::size_t(th) * 3);
            } catch (const std::bad_alloc &) {
                thumb.clear();
            }
            if (!thumb.empty()) {
                MP_MT_zoomPreviewPicture(result, thumb.data(), float(tw), float(th), float(tw), float(width),
                                         float(height), 0.0f, 0.0f, float(width), float(height));
                SaveImageFile(GetHistoryPath() + QString::asprintf("image_%09d.pn8", n), thumb.data(), 100, false,
                              nullptr, tw, th, QString(), nullptr);
            }
        }
    }
    HistoryRemoveDoubleEntriesByIndex(GetHistoryIndex());
    CleanupHistoryEntries();
    // The browser starts again at the beginning of the list just added to.
    if (m_pHistoryView)
        m_pHistoryView->ResetPosition(isProject);
}

bool HDRMainWindow::IsHistoryEntryValid(const QString &entryPath) const
{
    QSettings entry(entryPath, QSettings::IniFormat);
    if (!entry.contains(QStringLiteral("IsProject")))
        return false;
    if (!entry.contains(QStringLiteral("ProductFamily")) ||
        entry.value(QStringLiteral("ProductFamily")).toInt() != kProductFamily)
        return false;
    if (entry.value(QStringLiteral("IsProject")).toBool()) {
        return entry.contains(QStringLiteral("ProjectPath")) &&
               QFileInfo(entry.value(QStringLiteral("ProjectPath")).toString()).isFile();
    }
    if (!entry.contains(QStringLiteral("Images")))
        return false;
    const int images = entry.value(QStringLiteral("Images")).toInt();
    for (int i = 0; i < images; ++i) {
        const QString key = QString::asprintf("ImagePath_%05d", i);
        if (!entry.contains(key) || !QFileInfo(entry.value(key).toString()).isFile())
            return false;
    }
    return true;
}

bool HDRMainWindow::IsHistoryEntryValid(int n) const { return IsHistoryEntryValid(GetHistoryPath() + entryName(n)); }

bool HDRMainWindow::IsHistoryEntryProject(int n) const
{
    return QSettings(GetHistoryPath() + entryName(n), QSettings::IniFormat)
        .value(QStringLiteral("IsProject"), false)
        .toBool();
}

QString HDRMainWindow::GetHistoryEntryTimeDate(const QString &entryPath) const
{
    QSettings entry(entryPath, QSettings::IniFormat);
    return entry.value(QStringLiteral("Date")).toString() + QStringLiteral(", ") +
           entry.value(QStringLiteral("Time")).toString();
}

void HDRMainWindow::HistoryRemoveDoubleEntriesByIndex(int n)
{
    const int last = GetHistoryIndex();
    QSettings a(GetHistoryPath() + entryName(n), QSettings::IniFormat);
    const int images = a.value(QStringLiteral("Images"), 0).toInt();
    const bool project = a.value(QStringLiteral("IsProject"), false).toBool();
    const QString projectPath = a.value(QStringLiteral("ProjectPath")).toString();
    for (int i = 1; i <= last; ++i) {
        if (i == n)
            continue;
        const QString path = GetHistoryPath() + entryName(i);
        if (!QFileInfo(path).isFile())
            continue;
        bool same = false;
        {
            QSettings b(path, QSettings::IniFormat);
            same = b.value(QStringLiteral("IsProject"), false).toBool() == project &&
                   b.value(QStringLiteral("Images"), 0).toInt() == images &&
                   b.value(QStringLiteral("ProjectPath")).toString() == projectPath;
            for (int k = 0; same && k < images; ++k) {
                const QString key = QString::asprintf("ImagePath_%05d", k);
                same = a.value(key).toString() == b.value(key).toString();
            }
        }
        // Only the entry goes; its thumbnail stays until the history is
        // deleted as a whole.
        if (same)
            QFile::remove(path);
    }
}

void HDRMainWindow::CreateHistoryLists(QStringList *projects, QStringList *images, bool wantProjects,
                                       bool wantImages, bool showProgress)
{
    const int last = GetHistoryIndex();
    std::unique_ptr<HDRProgressThread> progress;
    if (showProgress) {
        progress = std::make_unique<HDRProgressThread>(1, 0);
        HDRProgressThread::OpenCategory(27, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Verlauf aktualisieren"));
    }
    for (int i = 1; i <= last; ++i) {
        if (IsHistoryEntryValid(i)) {
            const QString path = GetHistoryPath() + entryName(i);
            const bool project = IsHistoryEntryProject(i);
            if (project && wantProjects && projects)
                projects->append(path);
            if (!project && wantImages && images)
                images->append(path);
        }
        if (progress && (i % 64 == 0 || i == last))
            HDRProgressThread::AddMessage(27, float(i) / float(last));
    }
    if (progress)
        HDRProgressThread::AddMessage(27, 1.0f);
}

void HDRMainWindow::CreateHistoryList(QStringList *list, bool wantProjects, bool wantImages)
{
    if (!list)
        return;
    list->clear();
    const int last = GetHistoryIndex();
    for (int i = 1; i <= last; ++i) {
        if (!IsHistoryEntryValid(i))
            continue;
        const bool project = IsHistoryEntryProject(i);
        if ((project && wantProjects) || (!project && wantImages))
            list->append(GetHistoryPath() + entryName(i));
    }
}

void HDRMainWindow::CleanupHistoryEntries()
{
    QStringList projects, images;
    CreateHistoryLists(&projects, &images, true, true, false);
    std::cout << "Project entries found: " << projects.size() << " - " << kMaxProjectEntries << " allowed"
              << std::endl;
    std::cout << "Image entries found: " << images.size() << " - " << kMaxImageEntries << " allowed" << std::endl;
    const auto trim = [](const QStringList &list, int limit) {
        for (int i = 0; i < list.size() - limit; ++i) {
            QString thumb = list[i];
            thumb.replace(QStringLiteral(".ini"), QStringLiteral(".png"));
            thumb.replace(QStringLiteral("hist_"), QStringLiteral("image_"));
            std::cout << "Remove: " << list[i].toStdString() << std::endl;
            std::cout << "Remove: " << thumb.toStdString() << std::endl;
            QFile::remove(list[i]);
            QFile::remove(thumb);
        }
    };
    trim(projects, kMaxProjectEntries);
    trim(images, kMaxImageEntries);
}

void HDRMainWindow::LoadFromHistoryEntry(const QString &entryPath)
{
    m_bCreateHistory = false;
    QSettings entry(entryPath, QSettings::IniFormat);
    if (entry.value(QStringLiteral("IsProject"), false).toBool()) {
        openProject(entry.value(QStringLiteral("ProjectPath")).toString());
    } else {
        QStringList files;
        const int images = entry.value(QStringLiteral("Images"), 0).toInt();
        for (int i = 0; i < images; ++i)
            files << entry.value(QString::asprintf("ImagePath_%05d", i)).toString();
        loadExposureLatitude(files, true);
    }
    m_bCreateHistory = true;
}

void HDRMainWindow::LoadFromHistoryEntry(int n) { LoadFromHistoryEntry(GetHistoryPath() + entryName(n)); }

void HDRMainWindow::HistoryClearAll()
{
    const QDir folder(GetHistoryPath());
    if (GetHistoryPath().isEmpty() || !folder.exists())
        return;
    for (const QFileInfo &file : folder.entryInfoList({QStringLiteral("*.*")}, QDir::Files | QDir::Hidden))
        QFile::remove(file.filePath());
}

void HDRMainWindow::connectHistoryView()
{
    if (!m_pHistoryView)
        return;
    SHistoryViewServices services;
    services.lists = [this](QStringList *projects, QStringList *images) {
        CreateHistoryLists(projects, images, true, true, true);
    };
    services.timeDate = [this](const QString &entryPath) { return GetHistoryEntryTimeDate(entryPath); };
    services.clearAll = [this] { HistoryClearAll(); };
    services.confirm = [this](const QString &text) {
        const IOptionsServices *options = GUI::OptionsServices();
        if (options && !options->IsAutoSafeBoxChecked())
            return true;
        return runMessageBox(QMessageBox::Question, tr("Warnung"), text, tr("Ja"), tr("Nein"));
    };
    m_pHistoryView->SetServices(std::move(services));
    if (historyAct)
        connect(historyAct, &QAction::triggered, this, &HDRMainWindow::historyShow);
}

void HDRMainWindow::historyShow()
{
    if (m_sPluginType == QLatin1String("FILTER")) {
        ShowFilterPluginModeInformation(3);
        return;
    }
    if (m_pHDRStatistic)
        HandleStatisticValue(QStringLiteral("m_iHistoryBrowserOpened"), 1);
    const bool previews = m_pPresetsDockWidget && IsPostProcessingActChecked();
    if (previews)
        m_pPresetsDockWidget->StopAllPreviews();
    if (!m_pHistoryView)
        return;
    m_pHistoryView->exec();
    const QString chosen = m_pHistoryView->ChosenEntryPath();
    if (chosen.isEmpty()) {
        if (previews)
            m_pPresetsDockWidget->CreateAllPreviews(true);
        return;
    }
    LoadFromHistoryEntry(chosen);
}
