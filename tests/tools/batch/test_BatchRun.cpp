// The processing run: the progress text, output names that never replace a
// file, the target check, the worker over a snapshot (every ticked series
// saved under its own name, unticked ones passed over, cancel, a failing
// write, the summary of failed files, changes after the snapshot), one run
// at a time, and real runs of photographs through the fusion, a preset and
// the writer.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <mutex>

#include "core/runtime/MP_settings.h"
#include "images/ImageFileSave.h"
#include "images/ImageServices.h"
#include "platform/SafeFile.h"
#include "processing/PostProcessing.h"
#include "tests/support/TestEnv.h"
#include "tests/tools/batch/BatchTestUtil.h"
#include "tools/batch/BatchFormats.h"
#include "tools/batch/BatchRun.h"
#include "tools/batch/BatchSeriesModel.h"

namespace test_BatchRun_local {

// A calculation without the engine: a grey picture of 64 x 48 per series,
// recording what it was asked and the core's animation count.
class CFakeCalculator : public IBatchCalculator
{
public:
    SBatchResult Calculate(const SBatchRunSnapshot &, const SBatchRunItem &item, bool fullSize) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            titles.append(item.title);
            animCounts.append(MP_UI_GetAnimCount());
            fullSizes.append(fullSize);
            onGuiThread |= QThread::currentThread() == QCoreApplication::instance()->thread();
        }
        if (hook)
            hook(item);
        SBatchResult result;
        result.notes = notes.value(item.title);
        if (failTitles.contains(item.title)) {
            result.error = QStringLiteral("Belichtungsreihe konnte nicht geladen werden.");
            return result;
        }
        result.width = 64;
        result.height = 48;
        result.owned.assign(std::size_t(64) * 48 * 3, std::uint16_t(20000 + 1000 * titles.size()));
        if (noisyTitles.contains(item.title)) {
            std::uint32_t seed = 7;
            for (std::uint16_t &v : result.owned)
                v = std::uint16_t((seed = seed * 1664525u + 1013904223u) >> 16);
        }
        result.image = result.owned.data();
        return result;
    }

    std::mutex mutex;
    QStringList titles;
    QVector<float> animCounts;
    QVector<bool> fullSizes;
    QStringList failTitles;
    // Series whose picture is noise, which compresses to a large file.
    QStringList noisyTitles;
    // Title -> the series' load messages of files it was made without.
    QMap<QString, QStringList> notes;
    bool onGuiThread = false;
    std::function<void(const SBatchRunItem &)> hook;
};

SBatchRunSnapshot Snapshot(const QString &target, const QStringList &titles, const QVector<bool> &checked)
{
    SBatchRunSnapshot s;
    for (int i = 0; i < titles.size(); ++i)
        s.items.append({quint32(i), titles[i], checked[i], {QStringLiteral("/src/%1.jpg").arg(titles[i])}});
    s.entryCount = int(titles.size());
    s.extension = QStringLiteral(".png");
    s.targetFolder = target;
    return s;
}

struct SRunLog {
    QStringList messages;
    QVector<quint32> removed;
    QStringList texts;
    QVector<float> fractions;
};

void Watch(HDRBatchProcessThread &thread, SRunLog &log)
{
    QObject::connect(&thread, &HDRBatchProcessThread::logMessage, &thread,
                     [&log](const QString &t, int) { log.messages.append(t); }, Qt::DirectConnection);
    QObject::connect(&thread, &HDRBatchProcessThread::removeBatchExposure, &thread,
                     [&log](quint32 i) { log.removed.append(i); }, Qt::DirectConnection);
    QObject::connect(&thread, &HDRBatchProcessThread::progressText, &thread,
                     [&log](const QString &t) { log.texts.append(t); }, Qt::DirectConnection);
    QObject::connect(&thread, &HDRBatchProcessThread::progressFraction, &thread,
                     [&log](float f) { log.fractions.append(f); }, Qt::DirectConnection);
}

QStringList FileNames(const QString &folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

} // namespace test_BatchRun_local

using namespace test_BatchRun_local;

TEST(BatchRun, ProgressTextTable)
{
    struct {
        int done, total;
        double ms;
        const char *text;
    } const rows[] = {
        {1, 4, 50000.0, "1/4 abgeschlossen - geschätze Restzeit: 2 Minuten 30 Sekunden"},
        {1, 2, 61000.0, "1/2 abgeschlossen - geschätze Restzeit: 1 Minute 1 Sekunde"},
        {1, 2, 60000.0, "1/2 abgeschlossen - geschätze Restzeit: 1 Minute "},
        {1, 2, 999.0, "1/2 abgeschlossen"},
        {2, 3, 4000.0, "2/3 abgeschlossen - geschätze Restzeit: 2 Sekunden"},
        {3, 3, 90000.0, "3/3 abgeschlossen"},
        {0, 3, 0.0, "0/3 abgeschlossen"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(BatchRun::ProgressText(row.done, row.total, row.ms), QString::fromUtf8(row.text)) << row.text;
}

// Output names never take a file's name, and reserving one makes no file:
// a write that then fails (a folder turned read-only, a full disk) leaves
// nothing under a real output name. The reservation holds in the process
// until it is released.
TEST(BatchRun, OutputNamesNeverReplaceAFile)
{
    const QString target = testenv::makeTempDir("runnames");
    for (const char *name : {"IMG_1.jpg", "IMG_1_0.jpg", "IMG_1.hdr", "IMG_2.tif"})
        ASSERT_TRUE(batchtest::WriteText(target + "/" + name, "old"));
    struct {
        const char *base;
        const char *extension;
        const char *name;    // as handed to the writer
        const char *written; // as it lies on disk
    } const rows[] = {
        {"IMG_1", ".jpg", "IMG_1_1.jpg", "IMG_1_1.jpg"},
        {"IMG_1", ".hdr", "IMG_1_0.hdr", "IMG_1_0.hdr"},
        {"IMG_2", ".tif32", "IMG_2_0.tif32", "IMG_2_0.tif"}, // written as .tif
        {"IMG_3", ".png", "IMG_3.png", "IMG_3.png"},
        {"../up", ".png", ".._up.png", ".._up.png"},
        {"..", ".png", "__.png", "__.png"},
    };
    for (const auto &row : rows) {
        QString path, error;
        ASSERT_TRUE(BatchRun::ReserveOutputName(target, row.base, row.extension, &path, &error)) << error.toStdString();
        EXPECT_EQ(path, target + "/" + row.name);
        EXPECT_FALSE(QFileInfo::exists(target + "/" + row.written)) << "no file made for " << row.written;
    }
    // Each reservation is exclusive: the same request gets the next name,
    // and a released one is free again.
    QString again;
    ASSERT_TRUE(BatchRun::ReserveOutputName(target, "IMG_3", ".png", &again, nullptr));
    EXPECT_EQ(again, target + "/IMG_3_0.png");
    EXPECT_FALSE(QFileInfo::exists(again));
    BatchRun::ReleaseOutputName(again);
    QString freed;
    ASSERT_TRUE(BatchRun::ReserveOutputName(target, "IMG_3", ".png", &freed, nullptr));
    EXPECT_EQ(freed, again);
    BatchRun::ReleaseOutputName(freed);
    for (const auto &row : rows)
        BatchRun::ReleaseOutputName(target + "/" + row.name);
    EXPECT_EQ(QDir(target).entryList(QDir::Files).size(), 4) << "only the old files";
    QFile old(target + "/IMG_1.jpg");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    // A missing folder reserves nothing and says why.
    QString error;
    EXPECT_FALSE(BatchRun::ReserveOutputName(target + "/missing", "x", ".jpg", nullptr, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(BatchRun, TargetFolderProblems)
{
    const QString folder = testenv::makeTempDir("runtarget");
    ASSERT_TRUE(batchtest::WriteText(folder + "/file", "x"));
    EXPECT_TRUE(BatchRun::TargetFolderProblem(folder).isEmpty());
    EXPECT_EQ(BatchRun::TargetFolderProblem(""), "Es ist kein Zielordner gewählt.");
    EXPECT_EQ(BatchRun::TargetFolderProblem("relative/path"), "Der Zielordner ist kein absoluter Pfad.");
    EXPECT_EQ(BatchRun::TargetFolderProblem(folder + "/missing"), "Der Zielordner existiert nicht.");
    EXPECT_EQ(BatchRun::TargetFolderProblem(folder + "/file"), "Der Zielpfad ist kein Ordner.");
}

TEST(BatchRun, WorkerSavesTickedSeriesAndPassesOverTheRest)
{
    const QString target = testenv::makeTempDir("runworker");
    CFakeCalculator calc;
    calc.failTitles << "C";
    // Array slots 0..4, slot 3 empty; the top box (slot 4) comes first.
    SBatchRunSnapshot s = Snapshot(target, {"A", "B", "C", "E"}, {true, false, true, true});
    s.items[3].index = 4;
    s.entryCount = 5;
    HDRBatchProcessThread thread(s, &calc);
    SRunLog log;
    Watch(thread, log);
    thread.start();
    ASSERT_TRUE(thread.wait(QDeadlineTimer(testsupport::kWaitCeilingMs)));
    EXPECT_EQ(calc.titles, QStringList({"E", "C", "A"})) << "top to bottom, ticked only";
    EXPECT_EQ(calc.animCounts, QVector<float>({1.0f, 2.0f, 3.0f})) << "series k has animation count k";
    EXPECT_EQ(calc.fullSizes, QVector<bool>({true, true, true}));
    EXPECT_FALSE(calc.onGuiThread);
    EXPECT_EQ(FileNames(target), QStringList({"A.png", "E.png"}));
    EXPECT_EQ(thread.SavedFiles(), QStringList({target + "/E.png", target + "/A.png"}));
    EXPECT_EQ(thread.FailedCount(), 1);
    EXPECT_TRUE(log.messages.contains("C: Belichtungsreihe konnte nicht geladen werden."));
    EXPECT_EQ(log.removed, QVector<quint32>({4, 2, 1, 0})) << "every box retired, ticked or not";
    ASSERT_EQ(log.fractions.size(), 4);
    EXPECT_FLOAT_EQ(log.fractions.front(), 1.0f / 5.0f);
    EXPECT_FLOAT_EQ(log.fractions.back(), 1.0f);
    ASSERT_EQ(log.texts.size(), 3);
    EXPECT_EQ(log.texts.back(), "3/3 abgeschlossen");
    EXPECT_EQ(batchtest::ImageSize(target + "/E.png"), QSize(64, 48));
}

TEST(BatchRun, CancelFinishesTheSeriesInWorkAndLogsOnce)
{
    const QString target = testenv::makeTempDir("runcancel");
    CFakeCalculator calc;
    HDRBatchProcessThread *running = nullptr;
    calc.hook = [&](const SBatchRunItem &item) {
        if (item.title == "C") {
            EXPECT_TRUE(running->RequestCancel());
            EXPECT_FALSE(running->RequestCancel());
        }
    };
    HDRBatchProcessThread thread(Snapshot(target, {"A", "B", "C"}, {true, true, true}), &calc);
    running = &thread;
    SRunLog log;
    Watch(thread, log);
    thread.start();
    ASSERT_TRUE(thread.wait(QDeadlineTimer(testsupport::kWaitCeilingMs)));
    EXPECT_EQ(calc.titles, QStringList({"C"}));
    EXPECT_EQ(FileNames(target), QStringList({"C.png"})) << "the series in work is saved";
    EXPECT_EQ(log.messages.count("Wird abgebrochen"), 1);
    EXPECT_EQ(log.removed, QVector<quint32>({2}));
}

TEST(BatchRun, AFailingWriteIsLoggedAndTheRunGoesOn)
{
    const QString target = testenv::makeTempDir("runfull");
    CFakeCalculator calc;
    // The disk has room for small files only: the second series' file, of
    // noise, does not fit (whichever file is written while another series
    // is calculated).
    calc.noisyTitles << "B";
    MP_FreeImage_SetWriteFaultForTest(4000);
    HDRBatchProcessThread thread(Snapshot(target, {"A", "B", "C"}, {true, true, true}), &calc);
    SRunLog log;
    Watch(thread, log);
    thread.start();
    ASSERT_TRUE(thread.wait(QDeadlineTimer(testsupport::kWaitCeilingMs)));
    MP_FreeImage_SetWriteFaultForTest(-1);
    EXPECT_EQ(FileNames(target), QStringList({"A.png", "C.png"})) << "no partial file, no temporary";
    EXPECT_EQ(thread.FailedCount(), 1);
    bool logged = false;
    for (const QString &m : log.messages)
        logged |= m.startsWith("B: ");
    EXPECT_TRUE(logged) << log.messages.join("\n").toStdString();
    EXPECT_EQ(log.texts.back(), "3/3 abgeschlossen");
}

// While a series' file is written nothing lies under its name: a write
// that fails there (a folder turned read-only: as root the permission bits
// do not stop a write, so the test looks at the name at the moment the
// finished file is renamed to it) leaves no empty file behind. A file that
// another program puts under the name meanwhile is never replaced: that
// series fails and the file stays as it is.
TEST(BatchRun, TheNameIsMadeOnlyByTheFinishedFileAndNeverOverAnother)
{
    const QString target = testenv::makeTempDir("runreserve");
    CFakeCalculator calc;
    QStringList presentAtRename;
    platform::setBeforeRenameHookForTest([&](const QString &, const QString &to) {
        if (QFileInfo::exists(to))
            presentAtRename << QFileInfo(to).fileName();
        if (to.endsWith("/B.png"))
            batchtest::WriteText(to, "theirs");
    });
    HDRBatchProcessThread thread(Snapshot(target, {"A", "B", "C"}, {true, true, true}), &calc);
    SRunLog log;
    Watch(thread, log);
    thread.start();
    const bool ended = thread.wait(QDeadlineTimer(testsupport::kWaitCeilingMs));
    platform::setBeforeRenameHookForTest({});
    ASSERT_TRUE(ended);
    EXPECT_TRUE(presentAtRename.isEmpty()) << presentAtRename.join(" ").toStdString();
    EXPECT_EQ(FileNames(target), QStringList({"A.png", "B.png", "C.png"})) << "no temporary left";
    QFile theirs(target + "/B.png");
    ASSERT_TRUE(theirs.open(QIODevice::ReadOnly));
    EXPECT_EQ(theirs.readAll(), "theirs");
    EXPECT_EQ(thread.FailedCount(), 1);
    EXPECT_EQ(thread.SavedFiles(), QStringList({target + "/C.png", target + "/A.png"}));
}

// The summary counts files: those the window's load passed over, every
// file of a series without result (with its own load message where it has
// one) and the files a saved series was made without. It is an error, so
// the progress window waits for the user; a run without failures has none.
TEST(BatchRun, TheRunEndsWithTheSummaryOfItsFailedFiles)
{
    const struct {
        bool failures;
        const char *summary;
    } cases[] = {
        {true, "4 von 6 fehlgeschlagen:\n"
               "X.jpg: Datei konnte nicht geladen werden\n"
               "C1.jpg: Belichtungsreihe konnte nicht geladen werden.\n"
               "C2.jpg: abgeschnitten\n"
               "A2.jpg: abgeschnitten"},
        {false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.failures);
        const QString target = testenv::makeTempDir("runsummary");
        CFakeCalculator calc;
        SBatchRunSnapshot s;
        s.items.append({0, "A", true, {"/src/A1.jpg", "/src/A2.jpg"}});
        s.items.append({1, "B", false, {"/src/B.jpg"}});
        s.items.append({2, "C", true, {"/src/C1.jpg", "/src/C2.jpg"}});
        s.items.append({3, "D", true, {"/src/D.jpg"}});
        s.entryCount = 4;
        s.extension = ".png";
        s.targetFolder = target;
        if (c.failures) {
            s.loadFailures << "X.jpg: Datei konnte nicht geladen werden";
            calc.failTitles << "C";
            calc.notes.insert("A", {"A2.jpg: abgeschnitten"});
            calc.notes.insert("C", {"C2.jpg: abgeschnitten"});
        }
        HDRBatchProcessThread thread(s, &calc);
        QStringList errors;
        QObject::connect(&thread, &HDRBatchProcessThread::logMessage, &thread,
                         [&errors](const QString &t, int level) {
                             if (level == 2)
                                 errors.append(t);
                         },
                         Qt::DirectConnection);
        thread.start();
        ASSERT_TRUE(thread.wait(QDeadlineTimer(testsupport::kWaitCeilingMs)));
        EXPECT_EQ(errors, c.summary ? QStringList{QString::fromUtf8(c.summary)} : QStringList());
        const QStringList saved = c.failures ? QStringList{"A.png", "D.png"} : QStringList{"A.png", "C.png", "D.png"};
        EXPECT_EQ(FileNames(target), saved);
    }
}

TEST(BatchRun, OneRunAtATimeAndChangesAfterTheSnapshotChangeNothing)
{
    if (!batchtest::PhotosInstalled())
        GTEST_SKIP() << "the natural photographs (mate-backgrounds) are not installed";
    const QString source = testenv::makeTempDir("runsnapsrc");
    const QString target = testenv::makeTempDir("runsnapdst");
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(batchtest::WritePhotoJpeg(QStringLiteral("%1/IMG_%2.jpg").arg(source).arg(i), i, 600, 520));
    CBatchSeriesModel model;
    bool loaded = false;
    QObject::connect(&model, &CBatchSeriesModel::loadFinished, [&] { loaded = true; });
    SBatchLoadRequest request;
    request.sourcePath = source;
    request.threadPriority = QThread::NormalPriority; // served in bounded time on a busy machine
    ASSERT_TRUE(model.startImageLoading(request));
    ASSERT_TRUE(testsupport::waitFor([&] { return loaded; }));
    ASSERT_EQ(model.EntryCount(), 3);
    model.Box(1)->SetChecked(false);

    SBatchRunSnapshot s;
    s.items = model.TakeRunItems();
    s.entryCount = model.EntryCount();
    s.extension = ".png";
    s.targetFolder = target;

    CFakeCalculator calc;
    std::atomic<bool> release{false};
    std::atomic<bool> inFirst{false};
    calc.hook = [&](const SBatchRunItem &) {
        inFirst = true;
        while (!release.load())
            QThread::msleep(2);
    };
    CBatchRunControl control;
    QStringList finishedWith;
    bool finished = false;
    QObject::connect(&control, &CBatchRunControl::runFinished, [&](const QStringList &saved) {
        finishedWith = saved;
        finished = true;
    });
    ASSERT_TRUE(control.Start(s, &calc));
    EXPECT_TRUE(control.IsRunning());
    EXPECT_FALSE(control.Start(s, &calc)) << "a second start while a run exists is refused";
    ASSERT_TRUE(testsupport::waitFor([&] { return inFirst.load(); }));
    // The user changes everything while the first series is in work.
    for (int i = 0; i < model.EntryCount(); ++i) {
        model.Box(i)->SetTitle("changed");
        model.Box(i)->SetChecked(i == 1);
    }
    model.clearBatchExposures();
    release = true;
    ASSERT_TRUE(testsupport::waitFor([&] { return finished; }));
    EXPECT_FALSE(control.IsRunning());
    EXPECT_EQ(control.ProgressThread(), nullptr);
    EXPECT_EQ(FileNames(target), QStringList({"IMG_1.png", "IMG_3.png"}));
    EXPECT_EQ(finishedWith.size(), 2);
}

TEST(BatchRun, ClosingMidRunJoinsTheWorker)
{
    const QString target = testenv::makeTempDir("runclose");
    CFakeCalculator calc;
    std::atomic<bool> started{false};
    // The first series stays in work until the control's end cancels the
    // run (or the tests' ceiling has passed).
    calc.hook = [&](const SBatchRunItem &) {
        started = true;
        const auto *worker = qobject_cast<HDRBatchProcessThread *>(QThread::currentThread());
        EXPECT_NE(worker, nullptr) << "the series is worked on by the run's own thread";
        const auto until = testsupport::Deadline();
        while (worker && !worker->IsCancelRequested() && std::chrono::steady_clock::now() < until)
            QThread::msleep(1);
    };
    QPointer<HDRBatchProcessThread> thread;
    {
        CBatchRunControl control;
        ASSERT_TRUE(control.Start(Snapshot(target, {"A", "B", "C", "D"}, {true, true, true, true}), &calc));
        thread = control.Thread();
        ASSERT_TRUE(testsupport::waitFor([&] { return started.load(); }));
    }
    EXPECT_TRUE(thread.isNull()) << "worker deleted with the control";
    EXPECT_EQ(calc.titles.size(), 1) << "cancelled after the series in work";
    EXPECT_EQ(FileNames(target), QStringList({"D.png"}));
}
