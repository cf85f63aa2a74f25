// The window with a real folder: the load, the previews and their status
// texts, a start while the previews run, a run that saves every ticked
// series under its own name and leaves the unticked one out, and the
// summary of failed files that keeps the progress window open.

#include "tests/tools/batch/BatchTestUtil.h"
#include "tests/tools/batch/BatchWindowTestUtil.h"

#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "gui/windows/HDRProgressWindow.h"
#include "tools/batch/BatchExposureWidget.h"
#include "tools/batch/BatchRun.h"
#include "tools/batch/BatchSeriesModel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <atomic>

namespace test_BatchWindowRun_local {

// A calculation that gives a small grey picture per series, and counts;
// the series named in failTitles give no result.
class FakeCalculator : public IBatchCalculator
{
public:
    SBatchResult Calculate(const SBatchRunSnapshot &, const SBatchRunItem &item, bool fullSize) override
    {
        ++calls;
        fullSizeAsked = fullSizeAsked && fullSize;
        SBatchResult r;
        if (failTitles.contains(item.title)) {
            r.error = QStringLiteral("Belichtungsreihe konnte nicht geladen werden.");
            return r;
        }
        r.width = 64;
        r.height = 48;
        r.owned.assign(size_t(r.width) * r.height * 3, 30000);
        r.image = r.owned.data();
        r.masterPath = item.paths.value(0);
        return r;
    }
    std::atomic<int> calls{0};
    std::atomic<bool> fullSizeAsked{true};
    QStringList failTitles; // set before the run
};

// Three real photographs in a new folder.
QString photoFolder(const QString &tag, const QStringList &names)
{
    const QString folder = testenv::makeTempDir(tag);
    for (const QString &name : names)
        EXPECT_TRUE(batchtest::writePhoto(folder + "/" + name)) << name.toStdString();
    return folder;
}

// Shows the window on a source and a target folder; the load starts.
void openFolders(HDRBatchWindow &w, const QString &source, const QString &target)
{
    w.show();
    w.m_pSourcePathLineEdit->setText(source);
    w.m_pTargetPathLineEdit->setText(target);
}

QStringList visibleTitles(const HDRBatchWindow &w)
{
    QStringList titles;
    for (HDRBatchExposureWidget *box : w.m_arrBatchExposureWidgets)
        if (box && !box->isHidden())
            titles << box->title();
    return titles;
}

// A real photograph cut to half its length, as an interrupted copy leaves
// it: the decoder reports the early end and the load passes it over.
void writeCutPhoto(const QString &path)
{
    ASSERT_TRUE(batchtest::writePhoto(path));
    QFile file(path);
    ASSERT_TRUE(file.resize(file.size() / 2));
}

QList<HDRProgressWindow *> progressWindows()
{
    QList<HDRProgressWindow *> windows;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<HDRProgressWindow *>(top))
            windows << window;
    return windows;
}

// The progress window as the application shows it, for one test.
struct ScopedProgressWindows {
    ScopedProgressWindows() { HDRInstallProgressWindow(); }
    ~ScopedProgressWindows() { HDRSetProgressWindowFactory(nullptr); }
};

// The user at the end of a run: as soon as a progress window offers its
// close button (the continue button), what the window shows is read and
// the button clicked. It watches the windows from inside the run's end,
// which waits for that click.
struct CloseClicker {
    bool clicked = false;
    QString log;
    bool stopButtonShown = true;
    bool runEndedBeforeClick = false;
    bool workerGoneBeforeClick = false;

    void Watch(QTimer &poll, const HDRBatchWindow &w, const bool &runEnded)
    {
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [this, &w, &runEnded] {
            if (clicked)
                return;
            for (HDRProgressWindow *window : progressWindows()) {
                if (!window->isVisible() || !window->GetContinueButton()->isVisible())
                    continue;
                clicked = true;
                log = window->GetLog()->toPlainText();
                stopButtonShown = window->GetStopButton()->isVisible();
                runEndedBeforeClick = runEnded;
                workerGoneBeforeClick = w.m_pRunControl->Thread() == nullptr;
                window->GetContinueButton()->click();
                return;
            }
        });
        poll.start();
    }
};

} // namespace test_BatchWindowRun_local

using namespace test_BatchWindowRun_local;

TEST(BatchWindowRun, LoadsAFolderAndEndsThePreviewsWithTheModesText)
{
    const QString folder = photoFolder("batch-load", {"IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg"});
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        batchtest::Rig rig;
        HDRBatchWindow &w = *rig.window;
        w.setWindowMode(mode);
        w.show();
        w.m_pSourcePathLineEdit->setText(folder);
        ASSERT_TRUE(testsupport::waitFor([&] { return w.PreviewsDone(); }));
        EXPECT_EQ(visibleTitles(w).size(), 3);
        EXPECT_EQ(w.m_pStatusLabel->text(),
                  mode == 0 ? "Bilder anpassen oder Berechnung starten" : "Bildersuche abgeschlossen");
        EXPECT_EQ(w.m_pProgressBar->value(), w.m_pProgressBar->maximum());
        if (mode == 0 && !qEnvironmentVariable("MP_SHOT_DIR").isEmpty())
            w.grab().save(qEnvironmentVariable("MP_SHOT_DIR") + "/batch_window.png");
        if (mode == 1 && !qEnvironmentVariable("MP_SHOT_DIR").isEmpty())
            w.grab().save(qEnvironmentVariable("MP_SHOT_DIR") + "/image_browser.png");
        // Removing a series hides its box and the title counts the rest.
        emit w.m_arrBatchExposureWidgets[0]->removeSeries();
        EXPECT_EQ(visibleTitles(w).size(), 2);
        EXPECT_TRUE(w.m_pSeriesGroupBox->title().endsWith(": 2")) << w.m_pSeriesGroupBox->title().toStdString();
        w.close();
    }
}

TEST(BatchWindowRun, AStartDuringTheLoadWaitsAndSavesEveryTickedSeries)
{
    const QString folder = photoFolder("batch-run-src", {"IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg"});
    const QString target = testenv::makeTempDir("batch-run-dst");
    FakeCalculator calculator;
    HDRBatchWindow::SetCalculator(&calculator);
    batchtest::Rig rig;
    HDRBatchWindow &w = *rig.window;
    // The box of IMG_2 is unticked as soon as the load has ended, before
    // any preview.
    QObject::connect(w.m_pModel, &CBatchSeriesModel::loadFinished, &w, [&w] {
        for (HDRBatchExposureWidget *box : w.m_arrBatchExposureWidgets)
            if (box && box->title() == "IMG_2")
                box->setChecked(false);
    });
    openFolders(w, folder, target);
    ASSERT_TRUE(w.m_bLoading);
    w.startClicked();
    EXPECT_TRUE(w.StartRequested());
    EXPECT_FALSE(w.IsRunning());
    EXPECT_EQ(w.m_pStartButton->text(), "starte...");
    EXPECT_FALSE(w.m_pStartButton->isEnabled());
    ASSERT_TRUE(testsupport::waitFor([&] { return calculator.calls.load() == 2 && !w.IsRunning(); }));
    EXPECT_TRUE(calculator.fullSizeAsked.load());
    QStringList written = QDir(target).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(written, (QStringList{"IMG_1.jpg", "IMG_3.jpg"}));
    // The sources are untouched and the window is reset.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), (QStringList{"IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg"}));
    EXPECT_EQ(w.m_pStartButton->text(), "Starten");
    EXPECT_TRUE(w.m_pStartButton->isEnabled());
    w.close();
    HDRBatchWindow::SetCalculator(nullptr);
}

// The end of a run says how many files it wrote and into which folder, and
// both folders stay in their fields: a second start scans the kept source
// folder again, asks for no folder and writes beside the first results.
TEST(BatchWindowRun, TheEndOfARunSaysWhatItWroteWhereAndKeepsTheFolders)
{
    const QString folder =
        photoFolder("batch-end-src", {"IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg", "IMG_4.jpg", "IMG_5.jpg"});
    const QString target = testenv::makeTempDir("batch-end-dst");
    FakeCalculator calculator;
    HDRBatchWindow::SetCalculator(&calculator);
    batchtest::Rig rig;
    HDRBatchWindow &w = *rig.window;
    openFolders(w, folder, target);
    ASSERT_TRUE(testsupport::waitFor([&] { return w.PreviewsDone(); }));
    for (const int run : {1, 2}) {
        SCOPED_TRACE(run);
        w.startClicked();
        ASSERT_TRUE(testsupport::waitFor([&] { return calculator.calls.load() == 5 * run && !w.IsRunning(); }));
        EXPECT_EQ(QDir(target).entryList(QDir::Files).size(), 5 * run);
        EXPECT_EQ(w.m_pStatusLabel->text(), "Stapelverarbeitung beendet: 5 Dateien gespeichert in " + target);
        EXPECT_EQ(w.m_pSourcePathLineEdit->text(), folder);
        EXPECT_EQ(w.m_pTargetPathLineEdit->text(), target);
        EXPECT_EQ(w.m_pProgressBar->value(), w.m_pProgressBar->maximum());
        EXPECT_EQ(w.m_pStartButton->text(), "Starten");
        EXPECT_TRUE(w.m_pStartButton->isEnabled());
    }
    EXPECT_TRUE(rig.host.dialogs.isEmpty()) << rig.host.dialogs.join(", ").toStdString();
    EXPECT_TRUE(QFileInfo::exists(target + "/IMG_5_0.jpg"));
    w.close();
    HDRBatchWindow::SetCalculator(nullptr);
}

TEST(BatchWindowRun, AFolderAskedForDuringALoadReplacesItAndEachPhotoIsRunOnce)
{
    const QStringList first{"B1.jpg", "B2.jpg", "B3.jpg", "B4.jpg"};
    const QStringList other{"C1.jpg", "C2.jpg", "C3.jpg"};
    const QString bsrc = photoFolder("batch-twice-b", first);
    const QString csrc = photoFolder("batch-twice-c", other);
    const struct {
        const char *what;
        QString second;
        QStringList expected;
    } cases[] = {
        {"the same folder with a trailing slash", bsrc + "/", first},
        {"the same folder spelled with a dot", bsrc + "/.", first},
        {"another folder", csrc, other},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = testenv::makeTempDir("batch-twice-dst");
        FakeCalculator calculator;
        HDRBatchWindow::SetCalculator(&calculator);
        batchtest::Rig rig;
        HDRBatchWindow &w = *rig.window;
        // The second path is typed as soon as the first load has put its
        // first picture into a box: one file decodes at a time, so the
        // rest of the first load is still to come. Queued, it runs after
        // the completion that added the box and before the next one.
        bool typed = false;
        bool loadingWhenTyped = false;
        QObject::connect(
            w.m_pModel, &CBatchSeriesModel::boxAdded, &w,
            [&] {
                if (typed)
                    return;
                typed = true;
                loadingWhenTyped = w.m_pModel->IsLoading();
                w.m_pSourcePathLineEdit->setText(c.second);
            },
            Qt::QueuedConnection);
        openFolders(w, bsrc, target);
        ASSERT_TRUE(testsupport::waitFor([&] { return typed && !w.m_pModel->IsLoading() && w.PreviewsDone(); }));
        EXPECT_TRUE(loadingWhenTyped);
        QStringList titles = visibleTitles(w);
        titles.sort();
        QStringList names;
        for (const QString &name : c.expected)
            names << QFileInfo(name).completeBaseName();
        EXPECT_EQ(titles, names);

        w.startClicked();
        ASSERT_TRUE(testsupport::waitFor([&] { return calculator.calls.load() >= c.expected.size() && !w.IsRunning(); }));
        EXPECT_EQ(calculator.calls.load(), c.expected.size());
        EXPECT_EQ(QDir(target).entryList(QDir::Files, QDir::Name), c.expected);
        w.close();
        HDRBatchWindow::SetCalculator(nullptr);
    }
}

TEST(BatchWindowRun, AnUnusableTargetSaysWhyAndStartsNothing)
{
    const QString folder = photoFolder("batch-bad-src", {"IMG_1.jpg"});
    batchtest::Rig rig;
    HDRBatchWindow &w = *rig.window;
    w.show();
    w.m_pSourcePathLineEdit->setText(folder);
    ASSERT_TRUE(testsupport::waitFor([&] { return w.PreviewsDone(); }));
    rig.host.nextFolder = folder + "/missing";
    w.startClicked();
    EXPECT_EQ(rig.host.dialogs, QStringList{"Zielpfad auswählen"});
    EXPECT_FALSE(w.IsRunning());
    EXPECT_FALSE(w.StartRequested());
    EXPECT_TRUE(w.m_pStatusLabel->text().startsWith("Zielordner nicht verwendbar")) << w.m_pStatusLabel->text().toStdString();
    w.close();
}

// A window closed just as its worker ended, the worker's "finished" still
// queued: the cancel on closing reports through the progress messages,
// which let queued events through, and the run's end arriving there must
// not delete the worker under the cancel.
TEST(BatchWindowRun, ClosingAsTheWorkerEndsKeepsTheWorkerUntilItIsJoined)
{
    const QString folder = photoFolder("batch-end-src", {"IMG_1.jpg"});
    const QString target = testenv::makeTempDir("batch-end-dst");
    FakeCalculator calculator;
    HDRBatchWindow::SetCalculator(&calculator);
    {
        batchtest::Rig rig;
        HDRBatchWindow &w = *rig.window;
        openFolders(w, folder, target);
        ASSERT_TRUE(testsupport::waitFor([&] { return w.PreviewsDone(); }));
        w.startClicked();
        ASSERT_TRUE(w.IsRunning());
        HDRBatchProcessThread *thread = w.m_pRunControl->Thread();
        ASSERT_NE(thread, nullptr);
        // Joined without letting events through: its end is queued.
        ASSERT_TRUE(thread->wait(QDeadlineTimer(120000)));
        // The rig goes here: the window's destructor cancels and joins.
    }
    HDRBatchWindow::SetCalculator(nullptr);
    SUCCEED();
}

TEST(BatchWindowRun, ClosingMidRunJoinsTheWorker)
{
    const QString folder = photoFolder("batch-close-src", {"IMG_1.jpg", "IMG_2.jpg"});
    const QString target = testenv::makeTempDir("batch-close-dst");
    FakeCalculator calculator;
    HDRBatchWindow::SetCalculator(&calculator);
    {
        batchtest::Rig rig;
        HDRBatchWindow &w = *rig.window;
        openFolders(w, folder, target);
        ASSERT_TRUE(testsupport::waitFor([&] { return w.PreviewsDone(); }));
        w.startClicked();
        ASSERT_TRUE(w.IsRunning());
        // No second run, and a selector changed meanwhile starts no preview
        // on the engine's buffer the run is using.
        EXPECT_FALSE(w.m_pStartButton->isEnabled());
        w.startClicked();
        EXPECT_TRUE(w.IsRunning());
        const QString status = w.m_pStatusLabel->text();
        w.m_pPPPresetComboBox->addItem("B", 1);
        w.m_pSharpenComboBox->addItem("s");
        w.m_pSharpenComboBox->setCurrentIndex(0);
        EXPECT_EQ(w.m_pStatusLabel->text(), status);
        // The rig goes here: the window's destructor stops and joins.
    }
    HDRBatchWindow::SetCalculator(nullptr);
    SUCCEED();
}

// Two files of the folder are cut short (the load passes them over) and
// one series fails in the run: at the end the progress window stays open
// with how many of how many files failed and their names, until the user
// closes it. A run without failures closes its window by itself.
TEST(BatchWindowRun, FailedFilesKeepTheProgressWindowOpenWithTheirSummaryUntilClosed)
{
    const ScopedProgressWindows progress;
    for (const bool failures : {true, false}) {
        SCOPED_TRACE(failures);
        const QString folder = photoFolder(failures ? "batch-sum-src" : "batch-nosum-src",
                                           {"IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg"});
        if (failures)
            for (const char *name : {"cut_A.jpg", "cut_B.jpg"})
                writeCutPhoto(folder + "/" + name);
        const QString target = testenv::makeTempDir(failures ? "batch-sum-dst" : "batch-nosum-dst");
        FakeCalculator calculator;
        if (failures)
            calculator.failTitles << "IMG_2";
        HDRBatchWindow::SetCalculator(&calculator);
        batchtest::Rig rig;
        HDRBatchWindow &w = *rig.window;
        openFolders(w, folder, target);
        ASSERT_TRUE(testsupport::waitFor([&] { return w.PreviewsDone(); }));
        ASSERT_EQ(visibleTitles(w).size(), 3);

        bool runEnded = false;
        QObject::connect(w.m_pRunControl, &CBatchRunControl::runFinished, &w,
                         [&runEnded] { runEnded = true; });
        QTimer poll;
        CloseClicker user;
        user.Watch(poll, w, runEnded);
        w.startClicked();
        ASSERT_TRUE(testsupport::waitFor([&] { return runEnded; }));
        poll.stop();
        w.close();
        EXPECT_TRUE(progressWindows().isEmpty()) << "the window goes with the run's end";
        const QStringList saved = failures ? QStringList{"IMG_1.jpg", "IMG_3.jpg"}
                                           : QStringList{"IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg"};
        EXPECT_EQ(QDir(target).entryList(QDir::Files, QDir::Name), saved);
        if (!failures) {
            EXPECT_FALSE(user.clicked) << "no summary, nothing to close: " << user.log.toStdString();
            continue;
        }
        ASSERT_TRUE(user.clicked) << "the window closed by itself";
        EXPECT_TRUE(user.workerGoneBeforeClick) << "open after the run's work was done";
        EXPECT_FALSE(user.runEndedBeforeClick) << "the run ends with the click";
        EXPECT_FALSE(user.stopButtonShown) << "only the close button is left";
        EXPECT_TRUE(user.log.contains("3 von 5 fehlgeschlagen:\n")) << user.log.toStdString();
        for (const char *line : {"\ncut_A.jpg: Datei konnte nicht geladen werden",
                                 "\ncut_B.jpg: Datei konnte nicht geladen werden",
                                 "\nIMG_2.jpg: Belichtungsreihe konnte nicht geladen werden."})
            EXPECT_TRUE(user.log.contains(QString::fromUtf8(line))) << line << "\n" << user.log.toStdString();
    }
    HDRBatchWindow::SetCalculator(nullptr);
}
