// The undo timeline's and the history browser's costs that grow with the
// user's data: the walk over every undo folder that each title and trim
// makes (50 undo points of 200 files each), beside a plain QDirIterator sum
// of the same files; the filter pass of the history browser at each
// keystroke over 5000 entries (the goal: within one 16 ms frame), beside
// reading the same values from 5000 entry files through the main window's
// readers (what each keystroke cost while the filter read the files, and
// what each showing costs now); and one frame of the browser's view at
// 1728 x 864 (the 1920 x 1080 screen), against the frame interval it then
// chooses.
#include "app/HDRMainWindow.h"
#include "core/runtime/MP_scratch.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "gui/widgets/HDRCursor.h"
#include "platform/Paths.h"
#include "views/HDRHistoryView.h"
#include "views/HDRTimelineDockWidget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

constexpr int kPoints = 50, kFilesPerPoint = 200;

// 50 undo folders with 200 small files each (in four sub-folders, as a
// project data folder holds them), made once.
void makeUndoFolders()
{
    static bool made = false;
    if (made)
        return;
    made = true;
    const QByteArray bytes(4096, 'x');
    for (int p = 0; p < kPoints; ++p)
        for (int f = 0; f < kFilesPerPoint; ++f) {
            const QString folder = platform::userFolder() + QString("temp%1/undo.varnookdata/part%2/").arg(p).arg(f % 4);
            QDir().mkpath(folder);
            QFile file(folder + QString("buffer%1.dat").arg(f));
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
        }
}

void BM_TimelineUsedSpace(benchmark::State &state)
{
    makeUndoFolders();
    HDRTimelineDockWidget dock("Timeline Window", nullptr);
    dock.m_iLastIndex = kPoints - 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(dock.GetUsedHDDMemoryInGB());
    state.counters["files"] = kPoints * kFilesPerPoint;
}
BENCHMARK(BM_TimelineUsedSpace)->Unit(benchmark::kMillisecond);

// The same files summed by a plain QDirIterator over the per-user folder.
void BM_PlainDirIteratorSum(benchmark::State &state)
{
    makeUndoFolders();
    for (auto _ : state) {
        qint64 total = 0;
        for (int p = 0; p < kPoints; ++p) {
            QDirIterator it(platform::userFolder() + QString("temp%1").arg(p), QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                it.next();
                total += it.fileInfo().size();
            }
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_PlainDirIteratorSum)->Unit(benchmark::kMillisecond);

// 5000 image entries in memory, as the readers give them.
struct MemoryHistory : IHistorySource
{
    QStringList entries;
    MemoryHistory(const QString &folder, int count)
    {
        for (int i = 0; i < count; ++i)
            entries << folder + QString::asprintf("hist_%09d.ini", i + 1);
    }
    void CreateHistoryLists(QStringList *, QStringList *images) override { *images = entries; }
    int GetHistoryEntryJulianDay(const QString &e) const override
    {
        return int(QDate(2026, 12, 10).toJulianDay()) - int(e.right(7).left(3).toInt() % 400);
    }
    QStringList GetHistoryEntryFilePaths(const QString &e) const override
    {
        const QString n = e.mid(e.size() - 13, 9);
        return {"/home/user/Bilder/Urlaub 2026/DSC_" + n + ".NEF", "/home/user/Bilder/Urlaub 2026/DSC_" + n + ".jpg"};
    }
    QString GetHistoryEntryProjectPath(const QString &) const override { return QString(); }
    int GetHistoryEntryImages(const QString &) const override { return 2; }
    int GetHistoryEntryWidth(const QString &) const override { return 6000; }
    int GetHistoryEntryHeight(const QString &) const override { return 4000; }
    QString GetHistoryEntryCameraData(const QString &) const override { return "Kamera"; }
    QString GetHistoryEntryTimeDate(const QString &) const override { return "10.12.2026, 10:00:00"; }
    void HistoryClearAll() override {}
};

struct Browser {
    QTemporaryDir folder;
    std::unique_ptr<MemoryHistory> history;
    std::unique_ptr<HDRHistoryView> view;
    Browser(int entries, bool thumbnails)
    {
        HDRCursor::Init();
        history = std::make_unique<MemoryHistory>(folder.path() + "/", entries);
        if (thumbnails)
            for (const QString &e : history->entries.mid(0, 20)) {
                QImage thumb(258, 193, QImage::Format_RGB32);
                thumb.fill(QColor(80, 120, 60));
                thumb.save(HDRHistoryView::ThumbnailPath(e));
            }
        view = std::make_unique<HDRHistoryView>(nullptr, QSize(1920, 1080));
        view->SetSource(history.get());
        view->SetToday([] { return QDate(2026, 12, 10); });
        view->show();
        delete view->m_pTimer; // the benchmark draws the frames
        view->m_pTimer = nullptr;
    }
};

void BM_HistoryFilterPerKeystroke(benchmark::State &state)
{
    Browser browser(int(state.range(0)), false);
    const QStringList typed = {"d", "ds", "dsc", "dsc_", "dsc_0", "dsc_00", "dsc_000", "dsc_0000", "jpg", ""};
    int i = 0;
    for (auto _ : state)
        browser.view->SearchEdit()->setText(typed[i++ % typed.size()]);
    state.counters["entries"] = double(state.range(0));
}
BENCHMARK(BM_HistoryFilterPerKeystroke)->Arg(5000)->Unit(benchmark::kMillisecond);

// The day and the image paths of 5000 entry files, read from disk through
// the readers the browser uses.
void BM_HistoryEntryReadsFromFiles(benchmark::State &state)
{
    static QTemporaryDir folder;
    const int count = int(state.range(0));
    QStringList entries;
    for (int i = 0; i < count; ++i) {
        const QString path = folder.path() + QString::asprintf("/hist_%09d.ini", i + 1);
        entries << path;
        if (QFileInfo::exists(path))
            continue;
        QSettings entry(path, QSettings::IniFormat);
        entry.setValue("IsProject", false);
        entry.setValue("Date", "Donnerstag, 10. Dezember 2026");
        entry.setValue("Time", "10:00:00 MEZ");
        entry.setValue("NumberOfDay", int(QDate(2026, 12, 10).toJulianDay()) - i % 400);
        entry.setValue("ProductFamily", 11);
        entry.setValue("ImagePath_00000", QString::asprintf("/home/user/Bilder/Urlaub 2026/DSC_%05d.NEF", i));
        entry.setValue("ImagePath_00001", QString::asprintf("/home/user/Bilder/Urlaub 2026/DSC_%05d.jpg", i));
        entry.setValue("Images", 2);
        entry.setValue("CameraData", "Kamera");
        entry.setValue("Width", 6000);
        entry.setValue("Height", 4000);
    }
    for (auto _ : state) {
        qint64 sum = 0;
        for (const QString &e : entries)
            sum += HDRMainWindow::GetHistoryEntryJulianDay(e) + HDRMainWindow::GetHistoryEntryFilePaths(e).size();
        benchmark::DoNotOptimize(sum);
    }
    state.counters["entries"] = double(count);
}
BENCHMARK(BM_HistoryEntryReadsFromFiles)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_HistoryFrame(benchmark::State &state)
{
    Browser browser(20, true);
    browser.view->m_fTargetPos[0] = browser.view->m_fShownPos[0] = 10.0f;
    browser.view->ScrollArea()->m_CurrentPos = QPoint(864, 560);
    for (auto _ : state)
        browser.view->calcView();
    state.counters["interval ms"] = double(browser.view->m_fSyncTime);
    state.counters["width"] = browser.view->m_iViewWidth;
    state.counters["height"] = browser.view->m_iViewHeight;
}
BENCHMARK(BM_HistoryFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    QDir().mkpath(platform::userFolder());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
