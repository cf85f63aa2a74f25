// The windows that place themselves, on a real X server under a window
// manager that frames them: the offscreen platform has no frames, so only
// here does a title bar exist that can lie above the screen. The test
// starts its own Xvfb and openbox for each laptop screen and runs this
// program again inside them (the xcb platform can only be chosen before
// the application object exists); that run opens the benchmark window,
// the synthetic series' three questions and the History viewer, and reads
// from the X server where each client area lies and what frame the window
// manager put around it (_NET_FRAME_EXTENTS). CTest runs it as
// test_app_window_manager.

#include "AppTestUtil.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#ifdef MP_TEST_HAVE_XCB
#include <xcb/xcb.h>
#endif

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

namespace test_WindowsUnderAWindowManager_local {

// Set for the run inside the X server; the test environment keeps the xcb
// platform for it.
constexpr const char *kInsideVariable = "MP_TEST_UNDER_WINDOW_MANAGER";
constexpr const char *kInsideTest = "WindowsUnderAWindowManager.TitleBarsInsideTheServer";

#ifdef MP_TEST_HAVE_XCB

// ---- The X server's view of a window --------------------------------------------------------------

xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

xcb_window_t rootWindow(xcb_connection_t *c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// The window manager announces itself on the root window.
bool windowManagerRunning(xcb_connection_t *c)
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, rootWindow(c), internAtom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(c, cookie, nullptr);
    const bool running = reply && xcb_get_property_value_length(reply) == 4;
    std::free(reply);
    return running;
}

// Where the client area of a mapped window lies on the screen, and the
// frame its window manager drew around it; nothing while the window is
// not mapped or not framed yet.
struct SFramed {
    QRect client;
    QMargins frame;
    QRect outer() const { return client.marginsAdded(frame); }
};

std::optional<SFramed> framedWindow(xcb_connection_t *c, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    if (!viewable)
        return std::nullopt;
    xcb_get_property_reply_t *extents = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, internAtom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4), nullptr);
    std::optional<SFramed> framed;
    if (extents && xcb_get_property_value_length(extents) == 16) {
        const auto *e = static_cast<const std::uint32_t *>(xcb_get_property_value(extents));
        xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
        xcb_translate_coordinates_reply_t *at =
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, rootWindow(c), 0, 0), nullptr);
        if (geometry && at)
            framed = SFramed{QRect(at->dst_x, at->dst_y, geometry->width, geometry->height),
                             QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]))};
        std::free(geometry);
        std::free(at);
    }
    std::free(extents);
    return framed;
}

std::string describe(const SFramed &f)
{
    return QStringLiteral("client %1x%2%3%4%5%6, frame left %7 top %8 right %9 bottom %10, title bar at y = %11")
        .arg(f.client.width())
        .arg(f.client.height())
        .arg(f.client.x() < 0 ? "" : "+")
        .arg(f.client.x())
        .arg(f.client.y() < 0 ? "" : "+")
        .arg(f.client.y())
        .arg(f.frame.left())
        .arg(f.frame.top())
        .arg(f.frame.right())
        .arg(f.frame.bottom())
        .arg(f.outer().y())
        .toStdString();
}

// ---- Inside the X server ---------------------------------------------------------------------------

class WindowsUnderAWindowManager : public apptest::WindowSuite<>
{
protected:
    // Waits until the window manager has framed `window` and the window
    // has settled inside the screen; prints where it lies.
    void expectFramedOnTheScreen(QWidget *window, const char *what)
    {
        xcb_connection_t *c = x11();
        const xcb_window_t id = xcb_window_t(window->winId());
        std::optional<SFramed> framed;
        const bool mapped = apptest::waitFor([&] { return (framed = framedWindow(c, id)).has_value(); }, 30000);
        ASSERT_TRUE(mapped) << what << " was never framed";
        const QRect screen = window->screen()->geometry();
        // The window may still move once its frame is known: a short
        // ceiling, since a window left above the screen never comes back.
        apptest::waitFor(
            [&] {
                if (auto now = framedWindow(c, id))
                    framed = now;
                return screen.contains(framed->outer());
            },
            5000);
        std::cout << "framed: " << screen.width() << "x" << screen.height() << " " << what << ": " << describe(*framed)
                  << std::endl;
        EXPECT_GE(framed->outer().top(), screen.top()) << what << ": the title bar lies above the screen";
        EXPECT_TRUE(screen.contains(framed->outer())) << what << " reaches past the screen";
        ++m_iChecked;
    }
    static xcb_connection_t *x11()
    {
        auto *x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        return x ? x->connection() : nullptr;
    }
    int m_iChecked = 0;
};

TEST_F(WindowsUnderAWindowManager, TitleBarsInsideTheServer)
{
    if (!qEnvironmentVariableIsSet(kInsideVariable))
        GTEST_SKIP() << "runs inside the X server of TitleBarsLieOnTheScreen";
    ASSERT_NE(x11(), nullptr) << "not on the xcb platform";
    ASSERT_TRUE(apptest::waitFor([] { return windowManagerRunning(x11()); }, 30000)) << "no window manager came up";
    QScreen *screen = QGuiApplication::primaryScreen();
    apptest::ScopedWindowWorld world("framed", {}, screen->geometry());
    HDRMainWindow w(-1, QString(), QStringLiteral("test system"));
    w.show();
    w.loadImage(QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg");
    ASSERT_TRUE(apptest::waitFor(
        [&w] { return w.m_pExposureSeries && !w.m_pImagePreview->PreviewLabel()->pixmap().isNull(); }));

    // The user meets the menus with the main window framed.
    ASSERT_TRUE(apptest::waitFor([&w] { return framedWindow(x11(), xcb_window_t(w.winId())).has_value(); }, 30000));

    // Each modal window is looked at as it appears, from within its own
    // event loop, then answered: the first two questions with their first
    // choice, the last one and the other windows with cancel.
    int questions = 0;
    QStringList met;
    QPointer<QWidget> last;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QWidget *window = QApplication::activeModalWidget();
        if (!window || window == last)
            return;
        last = window;
        look.stop();
        met << QLatin1String(window->metaObject()->className());
        if (auto *box = qobject_cast<QMessageBox *>(window)) {
            ++questions;
            expectFramedOnTheScreen(window, qPrintable(QStringLiteral("question %1").arg(questions)));
            for (QAbstractButton *answer : box->buttons())
                if (box->buttonRole(answer) == (questions < 3 ? QMessageBox::ActionRole : QMessageBox::RejectRole)) {
                    QMetaObject::invokeMethod(answer, "click", Qt::QueuedConnection);
                    break;
                }
        } else {
            expectFramedOnTheScreen(window, window->metaObject()->className());
            QMetaObject::invokeMethod(window, "reject", Qt::QueuedConnection);
        }
        look.start();
    });
    look.start();
    for (QAction *command : {w.benchmarkAct, w.createExposureSeriesAct, w.historyAct}) {
        ASSERT_TRUE(command->isEnabled()) << command->text().toStdString();
        command->trigger();
    }
    EXPECT_EQ(questions, 3);
    EXPECT_TRUE(met.contains(QLatin1String("HDRBenchmarkWindow"))) << met.join(' ').toStdString();
    EXPECT_TRUE(met.contains(QLatin1String("HDRHistoryView"))) << met.join(' ').toStdString();
    EXPECT_EQ(m_iChecked, 5);
}

#endif // MP_TEST_HAVE_XCB

// ---- Around the X server ---------------------------------------------------------------------------

// A program the test started, ended when the test ends.
class CStarted
{
public:
    ~CStarted()
    {
        if (m_Process.state() == QProcess::NotRunning)
            return;
        m_Process.terminate();
        if (!m_Process.waitForFinished(10000)) {
            m_Process.kill();
            m_Process.waitForFinished(10000);
        }
    }
    QProcess m_Process;
};

TEST(WindowsUnderAWindowManagerRun, TitleBarsLieOnTheScreen)
{
    if (qEnvironmentVariable("MP_APP_WINDOW_MANAGER") != "1")
        GTEST_SKIP() << "runs as its CTest entry test_app_window_manager";
#ifndef MP_TEST_HAVE_XCB
    GTEST_SKIP() << "built without the xcb headers (libxcb1-dev)";
#endif
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (xvfb.isEmpty() || openbox.isEmpty())
        GTEST_SKIP() << "needs Xvfb and openbox (scripts/setup.sh installs both)";
    for (const char *size : {"1366x768", "1280x720"}) {
        SCOPED_TRACE(size);
        // Xvfb chooses a free display number itself and writes it.
        CStarted server;
        server.m_Process.start(xvfb, {"-displayfd", "1", "-screen", "0", QString::fromLatin1(size) + "x24",
                                      "-nolisten", "tcp"});
        ASSERT_TRUE(apptest::waitFor(
            [&] { return server.m_Process.canReadLine() || server.m_Process.state() == QProcess::NotRunning; },
            30000));
        const QString display = ':' + QString::fromLatin1(server.m_Process.readLine()).trimmed();
        ASSERT_GT(display.size(), 1) << "Xvfb gave no display: " << server.m_Process.readAllStandardError().toStdString();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        CStarted manager;
        manager.m_Process.setProcessEnvironment(environment);
        manager.m_Process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        manager.m_Process.setStandardOutputFile(QProcess::nullDevice());
        manager.m_Process.start(openbox, {"--sm-disable"});
        ASSERT_TRUE(manager.m_Process.waitForStarted(30000));

        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QLatin1String(kInsideVariable), QStringLiteral("1"));
        CStarted inside;
        inside.m_Process.setProcessEnvironment(environment);
        inside.m_Process.setProcessChannelMode(QProcess::MergedChannels);
        inside.m_Process.start(QCoreApplication::applicationFilePath(),
                               {QStringLiteral("--gtest_filter=") + QLatin1String(kInsideTest)});
        ASSERT_TRUE(apptest::waitFor([&] { return inside.m_Process.state() == QProcess::NotRunning; }, 110000));
        const QString output = QString::fromLocal8Bit(inside.m_Process.readAll());
        for (const QString &line : output.split('\n'))
            if (line.startsWith(QLatin1String("framed: ")))
                std::cout << line.toStdString() << std::endl;
        EXPECT_EQ(inside.m_Process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(inside.m_Process.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
    }
}

} // namespace test_WindowsUnderAWindowManager_local
