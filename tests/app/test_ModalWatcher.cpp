// The watcher the application tests answer modal windows with. A window that
// asks a question while it finishes its work (the RAW adjustment window's
// "save the profile?" after "Anwenden") stays open a moment after the
// question is answered; on a slow machine the watcher ticks in that moment.
// It must see the same opening, not a new one, or a test's answer runs twice.

#include "AppTestUtil.h"
#include "ModalWatcher.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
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
        QTimer::singleShot(0, &dialog, [&dialog] {
            HDRMessageBox box(&dialog, QMessageBox::Question, "Frage", "Soll das Profil gespeichert werden?", "Ja",
                              "Nein");
            box.exec();
            // The window works on for several of the watcher's ticks.
            QElapsedTimer busy;
            busy.start();
            while (busy.elapsed() < 200)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            dialog.accept();
        });
        return true;
    };
    dialog.exec();
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(watcher.met("HDRMessageBox"));

    // The same window opened again is a new opening and is answered again.
    QTimer::singleShot(100, &dialog, &QDialog::reject);
    dialog.exec();
    EXPECT_EQ(answers, 2);
}

} // namespace test_ModalWatcher_local
