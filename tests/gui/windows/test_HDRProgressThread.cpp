/*
 * Tests HDRProgressThread, a scope object whose static calls report categories, progress and
 * messages, together with the HDRProgressWindow that displays them. The first scope becomes the
 * current instance and its end removes the window; after an error that end waits for the continue
 * button. Reports may come from other threads and reach the window through the event loop, so the
 * tests call flush() before reading it. Whatever has to happen during the wait at the end is set
 * up as a timer before the scope closes.
 */
#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/HDRProgressThread.h"
#include "gui/windows/HDRProgressWindow.h"
#include "tests/gui/GuiFakes.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <thread>
#include <vector>

namespace {

// Hidden windows count too, so comparing the number before and after a scope reveals a window left
// behind.
int progressWindowCount()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<HDRProgressWindow *>(w)) ++n;
    return n;
}

void flush()
{
    // Several rounds, so that events posted while earlier ones are handled get their turn as well.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The scopes of these tests show the progress window, as in the application.
class Progress : public ::testing::Test
{
protected:
    void SetUp() override { HDRInstallProgressWindow(); }
    // Removes the factory, so that scopes of other tests do not get a window from here.
    void TearDown() override { HDRSetProgressWindowFactory(nullptr); }
};

} // namespace

TEST_F(Progress, WeightedPercentageOfThePostProcessingCategories)
{
    const int before = progressWindowCount();
    {
        HDRProgressThread scope(2, 0);
        ASSERT_EQ(HDRProgressThread::GetInstance(), &scope);
        // 35 and 36 are opened but do not report: they add nothing to the sum, yet their weights
        // of 0.25 each count in the total. The result of 90.9 percent is cut to 90, not rounded
        // up.
        for (unsigned id : {5u, 34u, 35u, 36u}) HDRProgressThread::OpenCategory(id, false);
        HDRProgressThread::AddMessage(5, 1.0f);
        HDRProgressThread::AddMessage(34, 1.0f);
        flush();
        // (1.0 x 1 + 1.0 x 4) / (1 + 4 + 0.25 + 0.25) = 0.909
        EXPECT_EQ(HDRProgressWindow::Of(scope)->GetProgressBar()->value(), 90);
        EXPECT_TRUE(HDRProgressWindow::Of(scope)->isVisible()); // delay 0: shown at once
    }
    EXPECT_EQ(HDRProgressThread::GetInstance(), nullptr);
    EXPECT_EQ(progressWindowCount(), before); // the window went with its scope
}

TEST_F(Progress, AnnouncedCategoriesCapTheBarAndProgressNeverGoesBack)
{
    // Two categories are announced. With one opened and finished the bar stands at 1 / 2 = 50
    // percent, and it reaches 100 once the second is finished too.
    HDRProgressThread scope(2, 0);
    HDRProgressThread::OpenCategory(1, false);
    HDRProgressThread::AddMessage(1, 1.0f);
    flush();
    EXPECT_EQ(HDRProgressWindow::Of(scope)->GetProgressBar()->value(), 50);
    // A value below the 1.0 already reached is dropped.
    HDRProgressThread::AddMessage(1, 0.2f);
    EXPECT_FLOAT_EQ(HDRProgressThread::GetCategory(1)->progress, 1.0f);
    // NaN is neither greater nor smaller than any number, so it must not get into the stored
    // progress.
    HDRProgressThread::AddMessage(1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(HDRProgressThread::GetCategory(1)->progress, 1.0f);
    HDRProgressThread::OpenCategory(2, false);
    HDRProgressThread::AddMessage(2, 1.0f);
    flush();
    EXPECT_EQ(HDRProgressWindow::Of(scope)->GetProgressBar()->value(), 100);
}

TEST_F(Progress, LogColoursDroppedCategoriesAndGeneralMessages)
{
    HDRProgressThread scope(1, 0);
    // The true closes the list of categories after this one.
    HDRProgressThread::OpenCategory(1, true);
    HDRProgressThread::OpenCategory(2, false); // locked: ignored
    EXPECT_FALSE(HDRProgressThread::GetCategory(2).has_value());
    HDRProgressThread::AddMessage(1, "Datei geladen", 0);
    // Category 7 was not opened, so its text is dropped; category 0 in the next call takes general
    // messages without being opened.
    HDRProgressThread::AddMessage(7, "nicht geöffnet", 0);
    HDRProgressThread::AddMessage(0, "Nicht genug Speicher", 1);
    // A null text moves the progress without adding a line to the log.
    HDRProgressThread::AddMessage(1, QString(), 0, 0.5f);
    flush();
    const QString log = HDRProgressWindow::Of(scope)->GetLog()->toPlainText();
    EXPECT_EQ(log, QString("Datei geladen\nNicht genug Speicher"));
    EXPECT_TRUE(HDRProgressWindow::Of(scope)->GetLog()->toHtml().contains("#ffff80")); // warning colour
    EXPECT_EQ(HDRProgressWindow::Of(scope)->GetHighestLevel(), 1u);
}

// Presses the window's continue button, as a user does, once the end of
// the scope shows it with the log and the prompt; records what it saw. It
// runs only while the window lives, that is while the end waits.
struct ContinuePresser
{
    // pressed also becomes true when the deadline runs out, so a test has to check the other two
    // flags as well.
    bool pressed = false, sawPrompt = false, continueVisible = false;

    void Watch(HDRProgressWindow *window)
    {
        // The window owns the timer, so polling ends with the window. The presser itself has to
        // outlive the window, because the callback writes to its members.
        auto *poll = new QTimer(window);
        const QDeadlineTimer deadline(testsupport::kWaitCeilingMs);
        // poll and deadline are captured by value, as both locals are gone once Watch() returns.
        QObject::connect(poll, &QTimer::timeout, window, [this, window, poll, deadline] {
            sawPrompt = window->GetLog()->toPlainText().contains(
                "Es ist ein Fehler aufgetreten, Protokoll oder fortfahren");
            continueVisible = window->GetContinueButton()->isVisible() && window->GetLog()->isVisible();
            if ((sawPrompt && continueVisible) || deadline.hasExpired()) {
                // Stopped before the click, since the click lets the scope end and the window with
                // it.
                poll->stop();
                pressed = true;
                window->GetContinueButton()->click();
            }
        });
        poll->start(10);
    }
};

TEST_F(Progress, WindowShowsOnlyAfterTheDelay)
{
    {
        // A delay no run of this test reaches: the scope ends within it.
        HDRProgressThread scope(1, testsupport::kWaitCeilingMs);
        flush();
        EXPECT_FALSE(HDRProgressWindow::Of(scope)->isVisible());
    } // ended within the delay: never shown
    // Started before the scope, so the delay lies wholly inside what it
    // measures; a busy machine can only make the wait longer.
    QElapsedTimer clock;
    clock.start();
    HDRProgressThread scope(1, 150);
    HDRProgressWindow *window = HDRProgressWindow::Of(scope);
    EXPECT_TRUE(testsupport::waitFor([&] { return window->isVisible(); }));
    // Asks for 100 ms rather than the full 150, which leaves room for a timer that fires a little
    // early.
    EXPECT_GE(clock.elapsed(), 100);
}

TEST_F(Progress, ErrorMakesTheEndWaitForContinue)
{
    // Declared outside the block: it is written to while the scope ends and read afterwards.
    ContinuePresser user;
    {
        HDRProgressThread scope(1, 0);
        HDRProgressThread::OpenCategory(1, false);
        // Level 2 is an error and makes the end wait; level 1 further down is a warning and does
        // not.
        HDRProgressThread::AddMessage(1, "Datei defekt", 2);
        // Must start before the closing brace, because the test itself stands still there until
        // continue is pressed.
        user.Watch(HDRProgressWindow::Of(scope));
    }
    EXPECT_TRUE(user.pressed) << "the end did not wait for continue";
    EXPECT_TRUE(user.sawPrompt); // the category-0 prompt reaches the log
    EXPECT_TRUE(user.continueVisible);
    EXPECT_EQ(HDRProgressThread::GetInstance(), nullptr);

    // Warnings do not wait: the end shows no continue to press.
    ContinuePresser nobody;
    {
        HDRProgressThread scope(1, 0);
        HDRProgressThread::OpenCategory(1, false);
        HDRProgressThread::AddMessage(1, "Warnung", 1);
        nobody.Watch(HDRProgressWindow::Of(scope));
    }
    EXPECT_FALSE(nobody.pressed);
    EXPECT_FALSE(nobody.continueVisible);
}

// A quiet window (the start's, while the splash is up) stays hidden and
// hands on what is being done and how far it is, without the base title
// "Fortschritt" in front ("Fortschritt Bilder laden  50 %" read as one
// sentence); after an error it shows itself with the continue prompt,
// since the scope waits for the click.
TEST_F(Progress, QuietWindowTellsAndShowsOnlyForTheContinuePrompt)
{
    QStringList told;
    // Replaces the factory installed by SetUp for the rest of this test.
    HDRInstallQuietProgressWindow([&told](const QString &text) { told << text; });
    {
        HDRProgressThread scope(2, 0);
        HDRProgressThread::OpenCategory(1, false);
        HDRProgressThread::SetTitle("Bilder laden");
        HDRProgressThread::AddMessage(1, 1.0f);
        flush();
        EXPECT_FALSE(HDRProgressWindow::Of(scope)->isVisible());
        ASSERT_FALSE(told.isEmpty());
        // One of two announced categories is finished, hence 50 percent.
        EXPECT_EQ(told.last(), QString("Bilder laden 50 %"));
    }
    bool continueVisible = false;
    {
        HDRProgressThread scope(1, 0);
        HDRProgressThread::OpenCategory(1, false);
        HDRProgressThread::AddMessage(1, "Datei defekt", 2);
        HDRProgressWindow *window = HDRProgressWindow::Of(scope);
        flush();
        EXPECT_FALSE(window->isVisible());
        // Started after the flush, so it fires during the wait at the end of the scope, when the
        // window should have come up.
        QTimer::singleShot(150, window, [&continueVisible, window] {
            continueVisible = window->isVisible() && window->GetContinueButton()->isVisible();
            window->GetContinueButton()->click();
        });
    }
    EXPECT_TRUE(continueVisible);
    EXPECT_EQ(HDRProgressThread::GetInstance(), nullptr);
}

TEST_F(Progress, NestedScopeStaysInert)
{
    HDRProgressThread outer(1, 0);
    HDRProgressThread::OpenCategory(3, false);
    HDRProgressWindow *window = HDRProgressWindow::Of(outer);
    {
        HDRProgressThread inner(1, 0);
        // The inner scope gets no window and does not become the instance; static calls made while
        // it lives go to the outer scope.
        EXPECT_EQ(inner.GetWindow(), nullptr);
        EXPECT_EQ(HDRProgressThread::GetInstance(), &outer);
        HDRProgressThread::OpenCategory(4, false);
        HDRProgressThread::AddMessage(3, "innen", 0, 0.5f);
    }
    // The end of the inner scope must not clear the instance or replace the outer window.
    EXPECT_EQ(HDRProgressThread::GetInstance(), &outer);
    EXPECT_EQ(HDRProgressWindow::Of(outer), window);
    flush();
    EXPECT_TRUE(window->GetLog()->toPlainText().contains("innen"));
    // Opened while the inner scope lived, category 4 belongs to the outer one and outlasts the
    // inner.
    EXPECT_TRUE(HDRProgressThread::GetCategory(4).has_value());
}

TEST_F(Progress, ReportsFromWorkerThreads)
{
    const int before = progressWindowCount();
    // This progress is global, so values from earlier tests are cleared first.
    MP_UI_ResetGlobalCalculationProgress();
    {
        HDRProgressThread scope(1, 0);
        HDRProgressThread::OpenCategory(1, false);
        std::vector<std::thread> workers;
        for (int t = 0; t < 4; ++t) {
            // t is captured by value because the loop changes it while the threads run.
            workers.emplace_back([t] {
                for (int i = 1; i <= 100; ++i) {
                    // The ids 100 to 109 are opened again and again from all four threads, so
                    // repeated opening has to be harmless.
                    HDRProgressThread::OpenCategory(100 + unsigned(i % 10), false);
                    // The threads overtake each other, but as progress does not go back, category
                    // 1 ends at 1.0 in any order.
                    HDRProgressThread::AddMessage(1, QString("t%1 %2").arg(t).arg(i), 0, i / 100.0f);
                    C_AddMessage(100 + t, i / 100.0f);
                }
            });
        }
        // Joined before the flush, so that no report can arrive after the log has been read.
        for (auto &w : workers) w.join();
        flush();
        EXPECT_FLOAT_EQ(HDRProgressThread::GetCategory(1)->progress, 1.0f);
        for (unsigned id = 100; id < 110; ++id) EXPECT_TRUE(HDRProgressThread::GetCategory(id).has_value());
        // 4 threads times 100 texts make 400 lines; the C_AddMessage calls add none.
        EXPECT_EQ(HDRProgressWindow::Of(scope)->GetLog()->document()->blockCount(), 400);
        EXPECT_FLOAT_EQ(MP_UI_GetGlobalCalculationProgress(), 1.0f);
    }
    EXPECT_EQ(progressWindowCount(), before);
}

TEST_F(Progress, TitleAndRememberedPosition)
{
    {
        // The text given here is the base title, and SetTitle appends to it: "Laden" and "Bild 1"
        // become "Laden Bild 1".
        HDRProgressThread scope(1, "Laden", 0);
        HDRProgressThread::SetTitle("Bild 1");
        flush();
        EXPECT_EQ(HDRProgressWindow::Of(scope)->windowTitle(), QString("Laden Bild 1"));
        HDRProgressWindow::Of(scope)->move(37, 41);
        flush();
    }
    // Starts after the first scope has ended; nested inside it, this scope would have no window to
    // place.
    HDRProgressThread scope(1, 0);
    flush();
    // move() sets the position including the window frame, so the frame's corner is compared.
    EXPECT_EQ(HDRProgressWindow::Of(scope)->frameGeometry().topLeft(), QPoint(37, 41));
}

TEST_F(Progress, StartedScopeEndsCompletelyWhenTheSettingChanges)
{
    fakes::FakeOptions options;
    fakes::ScopedServices services(nullptr, &options, nullptr);
    const int before = progressWindowCount();
    {
        HDRProgressThread scope(1, 0);
        ASSERT_EQ(HDRProgressThread::GetInstance(), &scope);
        // The setting is consulted when a scope starts; one already running still has to clear the
        // instance and remove its window at the end.
        options.progressIndex = 0; // switched to never while the scope runs
    }
    EXPECT_EQ(HDRProgressThread::GetInstance(), nullptr);
    EXPECT_EQ(progressWindowCount(), before);
    options.progressIndex = 3;
    HDRProgressThread next(1, 0);
    // Had the earlier scope remained registered, this one would be nested and not become the
    // instance.
    EXPECT_EQ(HDRProgressThread::GetInstance(), &next);
}

TEST_F(Progress, ErrorFromAWorkerThreadStillWaitsForContinue)
{
    bool clicked = false;
    {
        HDRProgressThread scope(1, 0);
        HDRProgressThread::OpenCategory(1, false);
        // Joined before the scope ends, so the error has been reported by then even if the window
        // has not handled it yet.
        std::thread loader([] { HDRProgressThread::AddMessage(1, "Datei nicht lesbar", 2); });
        loader.join();
        // The report may still be queued for the window when the scope ends.
        HDRProgressWindow *window = HDRProgressWindow::Of(scope);
        // No events are processed between here and the end of the block, so the timer can fire
        // only if the end of the scope waits.
        QTimer::singleShot(100, window, [&, window] {
            clicked = true;
            window->GetContinueButton()->click();
        });
    }
    EXPECT_TRUE(clicked);
}

TEST_F(Progress, ScopeStartedOffTheGuiThreadHasNoWindow)
{
    bool inert = false;
    std::thread worker([&] {
        HDRProgressThread scope(1, 0);
        HDRProgressThread::OpenCategory(1, false);
        // An error without a window must not wait for continue, or the join below would hang.
        HDRProgressThread::AddMessage(1, "im Hintergrund", 2, 0.5f);
        // Evaluated inside the worker, because the scope is gone once the thread function returns.
        inert = scope.GetWindow() == nullptr && HDRProgressThread::GetInstance() == &scope &&
                HDRProgressThread::GetCategory(1)->progress == 0.5f;
    });
    worker.join();
    EXPECT_TRUE(inert);
    EXPECT_EQ(HDRProgressThread::GetInstance(), nullptr);
}
