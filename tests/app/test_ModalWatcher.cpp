// The watcher the application tests answer modal windows with. A window that
// asks a question while it finishes its work (the RAW adjustment window's
// "save the profile?" after "Anwenden") stays open a moment after the
// question is answered; on a slow machine the watcher ticks in that moment.
// It must see the same opening, not a new one, or a test's answer runs twice.

#include "AppTestUtil.h"
#include "ModalWatcher.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>

namespace test_ModalWatcher_local {

TEST(ModalWatcher, AWindowStillOpenAfterItsQuestionIsAnsweredOnce)
{
    apptest::ModalWatcher watcher;
    int answers = 0;
    QDialog dialog;
    dialog.setModal(true);
    watcher.m_Answer = [&](QWidget *modal) {
        if (modal != &dialog)
            return false;
        if (++answers > 1)
            return true; // answered twice: the count tells
        QTimer::singleShot(0, &dialog, [&dialog, &watcher] {
            HDRMessageBox box(&dialog, QMessageBox::Question, "Frage", "Soll das Profil gespeichert werden?", "Ja",
                              "Nein");
            box.exec();
            // The window works on for several of the watcher's ticks.
            const int ticks = watcher.ticks();
            EXPECT_TRUE(apptest::waitFor([&] { return watcher.ticks() >= ticks + 5; }));
            dialog.accept();
        });
        return true;
    };
    dialog.exec();
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(watcher.met("HDRMessageBox"));

    // The same window opened again is a new opening and is answered again;
    // it closes once answered (or at the tests' ceiling).
    QTimer closer;
    const QDeadlineTimer deadline(testsupport::kWaitCeilingMs);
    QObject::connect(&closer, &QTimer::timeout, &dialog, [&] {
        if (answers >= 2 || deadline.hasExpired())
            dialog.reject();
    });
    closer.start(5);
    dialog.exec();
    EXPECT_EQ(answers, 2);
}

// A window that refuses to close while it calculates (the RAW adjustment
// window) is asked again, also when the test answers other windows itself:
// on a slow machine the first request comes while it still calculates.
class BusyDialog : public QDialog
{
public:
    int m_iRejects = 0;
    void reject() override
    {
        if (++m_iRejects > 1)
            QDialog::reject();
    }
};

TEST(ModalWatcher, AWindowThatRefusesToCloseIsAskedAgainBesideTheTestsOwnAnswers)
{
    apptest::ModalWatcher watcher;
    watcher.m_Answer = [](QWidget *modal) { return qobject_cast<QMessageBox *>(modal) != nullptr; };
    BusyDialog dialog;
    dialog.setModal(true);
    // The watcher asks every 200 ms; after 20 s the window is closed from
    // here, and the test fails.
    QTimer ceiling;
    const QDeadlineTimer deadline(20000);
    bool forced = false;
    QObject::connect(&ceiling, &QTimer::timeout, &dialog, [&] {
        if (deadline.hasExpired()) {
            forced = true;
            dialog.done(QDialog::Rejected);
        }
    });
    ceiling.start(20);
    dialog.exec();
    EXPECT_FALSE(forced);
    EXPECT_EQ(dialog.m_iRejects, 2);
}

// A window that never closes fails the test by name at the watcher's
// ceiling and is closed, so that the test ends instead of hanging.
class StuckDialog : public QDialog
{
public:
    void reject() override {}
};

TEST(ModalWatcher, AWindowThatNeverClosesFailsTheTestAtTheCeiling)
{
    apptest::ModalWatcher watcher;
    watcher.m_iCeilingMs = 1000;
    StuckDialog dialog;
    dialog.setModal(true);
    // Without the watcher's ceiling the window is closed from here after
    // 20 s, and no failure is reported.
    QTimer ceiling;
    const QDeadlineTimer deadline(20000);
    QObject::connect(&ceiling, &QTimer::timeout, &dialog, [&] {
        if (deadline.hasExpired())
            dialog.done(QDialog::Rejected);
    });
    ceiling.start(20);
    EXPECT_NONFATAL_FAILURE(dialog.exec(), "QDialog refused to close");
    EXPECT_FALSE(deadline.hasExpired());
}

} // namespace test_ModalWatcher_local
