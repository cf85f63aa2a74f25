#include "AppTestUtil.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/CalculationHold.h"
#include "images/HDRPixmapCreator.h"
#include "platform/Desktop.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QThread>
#include <QTimerEvent>
#include <QWidget>

#include <new>
#include <memory>
#include <atomic>
#include <stdexcept>

namespace {

// Records every event type that reaches it.
class RecordingWidget : public QWidget
{
public:
    QList<QEvent::Type> m_lSeen;
    bool seen(QEvent::Type t) const { return m_lSeen.contains(t); }

protected:
    bool event(QEvent *e) override
    {
        m_lSeen << e->type();
        return QWidget::event(e);
    }
};

class BusyCore
{
public:
    BusyCore() { MP_UI_SetBlockUserMode(1); }
    ~BusyCore() { MP_UI_SetBlockUserMode(0); }
};

TEST(Application, FileOpenBeforeTheMainWindowKeepsTheLastPath)
{
    apptest::ScopedHome home("fileopen");
    HDRApplication *app = apptest::app();
    app->m_sPendingFile.clear();
    QFileOpenEvent first("/photos/a.jpg"), second("/photos/b.tif");
    QCoreApplication::sendEvent(app, &first);
    QCoreApplication::sendEvent(app, &second);
    EXPECT_EQ(app->m_sPendingFile, "/photos/b.tif");

    // Once the window exists, requests go straight to it.
    apptest::WatchedMainWindow window;
    QFileOpenEvent third("/photos/c.nef");
    QCoreApplication::sendEvent(app, &third);
    EXPECT_EQ(window.m_lReceived, QStringList{"/photos/c.nef"});
    EXPECT_EQ(window.m_lAtStart, QList<bool>{false});
    EXPECT_EQ(app->m_sPendingFile, "/photos/b.tif");
    app->m_sPendingFile.clear();
}

// While the core is busy, input is swallowed and painting, geometry, the
// letter keys and queued calls go through.
TEST(Application, BusyFilterTable)
{
    RecordingWidget w;
    w.resize(50, 50);
    BusyCore busy;
    MP_UI_SetKeyPressedMode(0);

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QKeyEvent releaseA(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    QResizeEvent resize(QSize(60, 60), QSize(50, 50));
    QPaintEvent paint(QRect(0, 0, 10, 10));
    QKeyEvent pressA(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QTimerEvent timer(12345);
    QEvent wheelLike(QEvent::FocusIn);
    const struct {
        QEvent *event;
        bool passes;
    } cases[] = {
        {&press, false}, {&releaseA, false}, {&timer, false}, {&wheelLike, false},
        {&resize, true}, {&paint, true},     {&pressA, true},
    };
    for (const auto &c : cases) {
        w.m_lSeen.clear();
        QCoreApplication::sendEvent(&w, c.event);
        EXPECT_EQ(w.seen(c.event->type()), c.passes) << int(c.event->type());
    }

    w.m_lSeen.clear();
    QCoreApplication::sendEvent(&w, &escape);
    EXPECT_FALSE(w.seen(QEvent::KeyPress));
    EXPECT_EQ(MP_UI_GetKeyPressedMode(), 1);
    MP_UI_SetKeyPressedMode(0);

    // A queued call and a deferred delete are no user input.
    bool called = false;
    QMetaObject::invokeMethod(&w, [&called] { called = true; }, Qt::QueuedConnection);
    QPointer<QObject> doomed = new QObject;
    doomed->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(called);
    EXPECT_TRUE(doomed.isNull());
}

TEST(Application, EveryBusyConditionHoldsInputBack)
{
    RecordingWidget w;
    const struct {
        int block, anim, preview;
        bool busy;
    } cases[] = {{0, 0, 0, false}, {1, 0, 0, true}, {0, 1, 0, true}, {0, 2, 0, false}, {0, 0, 1, true}};
    for (const auto &c : cases) {
        MP_UI_SetBlockUserMode(c.block);
        MP_UI_SetAnimMode(c.anim);
        MP_UI_SetShowPreviewGenerationMode(c.preview);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        w.m_lSeen.clear();
        QCoreApplication::sendEvent(&w, &press);
        EXPECT_EQ(w.seen(QEvent::MouseButtonPress), !c.busy) << c.block << c.anim << c.preview;
    }
    MP_UI_SetBlockUserMode(0);
    MP_UI_SetAnimMode(0);
    MP_UI_SetShowPreviewGenerationMode(0);
}

// While a calculation holds the GUI thread, clicks and keys are swallowed
// (also the release of a swallowed press that comes after it) and painting
// and timers go through; a gesture begun before it ends as it should, and a
// window the calculation opens itself is answered as usual.
TEST(Application, ACalculationHoldsTheUsersInputBack)
{
    RecordingWidget w;
    w.resize(50, 50);
    const auto send = [](QObject *to, QEvent::Type type, Qt::MouseButton button) {
        QMouseEvent e(type, QPointF(5, 5), QPointF(5, 5), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
        QCoreApplication::sendEvent(to, &e);
    };
    const auto reached = [&w](QEvent::Type type) {
        const bool seen = w.seen(type);
        w.m_lSeen.clear();
        return seen;
    };
    send(&w, QEvent::MouseButtonPress, Qt::RightButton); // begun before the calculation
    EXPECT_TRUE(reached(QEvent::MouseButtonPress));
    auto hold = std::make_unique<CCalculationHold>();
    ASSERT_TRUE(CCalculationHold::IsHolding());

    // A question the calculation asks takes its answer.
    {
        QDialog question;
        question.setModal(true);
        auto *ok = new QPushButton(QStringLiteral("OK"), &question);
        ok->resize(60, 30);
        bool answered = false;
        QObject::connect(ok, &QPushButton::clicked, &question, [&] { answered = true; });
        QTimer::singleShot(0, &question, [&] {
            send(ok, QEvent::MouseButtonPress, Qt::LeftButton);
            send(ok, QEvent::MouseButtonRelease, Qt::LeftButton);
            question.done(QDialog::Accepted);
        });
        question.exec();
        EXPECT_TRUE(answered);
    }

    send(&w, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_FALSE(reached(QEvent::MouseButtonPress));
    send(&w, QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_TRUE(reached(QEvent::MouseButtonRelease)) << "the earlier gesture ends";
    QKeyEvent pressA(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&w, &pressA);
    EXPECT_FALSE(reached(QEvent::KeyPress));
    QPaintEvent paint(QRect(0, 0, 10, 10));
    QCoreApplication::sendEvent(&w, &paint);
    EXPECT_TRUE(reached(QEvent::Paint));
    QTimerEvent timer(12345);
    QCoreApplication::sendEvent(&w, &timer);
    EXPECT_TRUE(reached(QEvent::Timer));

    hold.reset();
    EXPECT_FALSE(CCalculationHold::IsHolding());
    // The releases of what was swallowed are swallowed too, afterwards.
    send(&w, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_FALSE(reached(QEvent::MouseButtonRelease));
    QKeyEvent releaseA(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&w, &releaseA);
    EXPECT_FALSE(reached(QEvent::KeyRelease));
    // The next click is whole again.
    send(&w, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_TRUE(reached(QEvent::MouseButtonPress));
    send(&w, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_TRUE(reached(QEvent::MouseButtonRelease));

    // Made on another thread, a hold holds nothing.
    bool held = true;
    std::unique_ptr<QThread> worker(QThread::create([&held] {
        CCalculationHold other;
        held = CCalculationHold::IsHolding();
    }));
    worker->start();
    worker->wait();
    EXPECT_FALSE(held);
}

// A worker that hands an image to the GUI thread during a calculation gets
// its pixmap instead of waiting for ever.
TEST(Application, WorkerPixmapHandOverDuringACalculation)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    bool done = false;
    QSize size;
    QThread *worker = QThread::create([&] {
        HDRPixmapCreator creator(&image);
        size = creator.GetPixmap().size();
    });
    QObject::connect(worker, &QThread::finished, [&done] { done = true; });
    {
        BusyCore busy;
        worker->start();
        apptest::waitFor([&] { return done; });
    }
    EXPECT_TRUE(done) << "the hand-over was held back";
    // Not busy any more: a held-back call would run now, so the worker ends.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    worker->wait();
    delete worker;
    EXPECT_EQ(size, QSize(8, 8));
}

// The views' renderers use the same creator as the main window: with a
// main window, a worker's request goes through its lock and signal.
TEST(Application, WorkerPixmapGoesThroughTheMainWindow)
{
    apptest::ScopedHome home("pixmap-route");
    apptest::WatchedMainWindow window;
    int routed = 0;
    QObject::connect(&window, &HDRMainWindow::CreatePixmapThreadSafeSignal, [&routed] { ++routed; });
    QImage image(6, 4, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    std::atomic<bool> done{false};
    QSize size;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        HDRPixmapCreator creator(&image);
        size = creator.GetPixmap().size();
        done = true;
    }));
    worker->start();
    apptest::waitFor([&] { return done.load(); });
    worker->wait();
    EXPECT_EQ(size, QSize(6, 4));
    EXPECT_EQ(routed, 1);
}

// ---- Exceptions escaping an event handler -----------------------------

class Crash : public ::testing::Test
{
protected:
    void SetUp() override
    {
        apptest::app()->SetMessagePresenter([this](const QString &text) { m_lMessages << text; });
    }
    void TearDown() override { apptest::app()->SetMessagePresenter({}); }

    // Runs the event loop until a slot throws what `thrower` throws.
    int runThrowing(std::function<void()> thrower)
    {
        QTimer::singleShot(0, apptest::app(), thrower);
        QTimer guard; // ends a loop that nothing ended
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(testsupport::kWaitCeilingMs);
        return QCoreApplication::exec();
    }
    QStringList m_lMessages;
};

TEST_F(Crash, ExceptionInASlotSavesTheRescueProject)
{
    apptest::ScopedHome home("crash-rescue");
    apptest::WatchedMainWindow window;
    window.saveProjectAsAct->setEnabled(true); // something is loaded
    window.m_SaveProject = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write("[General]\n") > 0;
    };
    const int code = runThrowing([] { throw std::runtime_error("slot failed"); });
    EXPECT_NE(code, 0);
    EXPECT_NE(code, 99);
    EXPECT_TRUE(QFileInfo::exists(home.userFile("Recover.varnookProject")));
    EXPECT_EQ(window.m_sProjectPath, HDRApplication::RescueProjectPath());
    ASSERT_EQ(m_lMessages.size(), 1);
    const QString &text = m_lMessages.first();
    EXPECT_TRUE(text.startsWith("Client Version: V3.31.03465 (64-Bit)\r\n" + apptest::app()->m_sOperatingSystem +
                                "\r\n\r\n"));
    EXPECT_TRUE(text.contains("Ein schwerwiegender Fehler ist aufgetreten\r\n\r\n"));
    EXPECT_TRUE(text.contains("Eine Projektdatei wurde gespeichert"));
    EXPECT_FALSE(text.contains("Error "));
}

TEST_F(Crash, MemoryExhaustionWithNothingLoaded)
{
    apptest::ScopedHome home("crash-memory");
    apptest::WatchedMainWindow window; // save-as disabled: nothing to rescue
    MP_UI_SetBlockUserMode(1);          // the failed calculation left the core busy
    const int code = runThrowing([] { throw std::bad_alloc(); });
    EXPECT_EQ(code, HDRApplication::kCrashExitCode);
    EXPECT_FALSE(QFileInfo::exists(home.userFile("Recover.varnookProject")));
    ASSERT_EQ(m_lMessages.size(), 1);
    const QString &text = m_lMessages.first();
    EXPECT_TRUE(text.contains("Ein schwerwiegender Speicherfehler ist aufgetreten"));
    EXPECT_FALSE(text.contains("Projektdatei"));
    EXPECT_TRUE(text.contains("Error std::bad_alloc sending event ")) << text.toStdString();
    EXPECT_EQ(MP_UI_GetBlockUserMode(), 0); // the message can be clicked
}

// The rescue save runs in a possibly broken state: its own failure must not
// take the report down.
TEST_F(Crash, ThrowingRescueSaveStillReports)
{
    apptest::ScopedHome home("crash-save-throws");
    apptest::WatchedMainWindow window;
    window.saveProjectAsAct->setEnabled(true);
    window.m_SaveProject = [](const QString &) -> bool { throw std::runtime_error("writer broken too"); };
    const int code = runThrowing([] { throw std::logic_error("first failure"); });
    EXPECT_EQ(code, HDRApplication::kCrashExitCode);
    ASSERT_EQ(m_lMessages.size(), 1);
    EXPECT_TRUE(m_lMessages.first().contains("Ein schwerwiegender Fehler ist aufgetreten"));
    EXPECT_FALSE(m_lMessages.first().contains("Projektdatei"));
}

TEST_F(Crash, WithoutMainWindowOnlyTheReport)
{
    apptest::ScopedHome home("crash-nowindow");
    ASSERT_EQ(g_pHDRMainWindow, nullptr);
    const int code = runThrowing([] { throw 42; });
    EXPECT_EQ(code, HDRApplication::kCrashExitCode);
    ASSERT_EQ(m_lMessages.size(), 1);
    EXPECT_EQ(m_lMessages.first(), "Client Version: V3.31.03465 (64-Bit)\r\n" + apptest::app()->m_sOperatingSystem +
                                       "\r\n\r\nEin schwerwiegender Fehler ist aufgetreten\r\n\r\n");
}

TEST(Application, OperatingSystemLine)
{
    EXPECT_EQ(apptest::app()->m_sOperatingSystem, "Betriebssystem: " + platform::systemLine());
    EXPECT_FALSE(apptest::app()->isRunning());
    EXPECT_FALSE(apptest::app()->sendMessage("x"));
}

} // namespace
