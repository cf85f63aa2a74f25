#pragma once
// Helpers of the application tests: a fresh home folder per test, INI
// reading, a program data folder with the built translations, a main
// window whose file hand-over and project save can be watched, a start
// of the whole program in this process that ends once its loop runs, and
// the engine start and release around a suite of main-window tests.

#include "app/COptions.h"
#include "app/HDRApplication.h"
#include "app/HDRMainWindow.h"
#include "app/ProgramInfo.h"
#include "app/Startup.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "gui/base/HDRProgressThread.h"
#include "platform/Paths.h"
#include "processing/PostProcessing.h"
#include "tests/support/TestEnv.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <QRect>

#include <functional>
#include <memory>

namespace apptest {

// Runs the event loop until done() holds, with the tests' shared ceiling.
using testsupport::waitFor;

inline HDRApplication *app() { return static_cast<HDRApplication *>(QCoreApplication::instance()); }

// The test process's standing answer to the question whether to save
// changed work: "Nein". A test that answers itself puts this back when it
// ends, so the tests after it never wait on a real box, in whatever order
// the shards run them.
inline void answerSaveQuestionsWithNo() { HDRMainWindow::SetSaveQuestionHandler([](bool) { return 0; }); }

// Points HOME at a new empty folder for the life of the object.
class ScopedHome
{
public:
    explicit ScopedHome(const QString &tag)
        : m_sPrevious(qEnvironmentVariable("HOME"))
        , m_sHome(testenv::makeTempDir("home-" + tag))
    {
        qputenv("HOME", m_sHome.toLocal8Bit());
    }
    ~ScopedHome() { qputenv("HOME", m_sPrevious.toLocal8Bit()); }
    const QString &path() const { return m_sHome; }
    QString userFile(const QString &name) const { return platform::userFolder() + name; }

private:
    QString m_sPrevious;
    QString m_sHome;
};

// Program data folder override for the life of the object.
class ScopedDataFolder
{
public:
    explicit ScopedDataFolder(const QString &folder) { platform::setProgramDataFolderOverride(folder); }
    ~ScopedDataFolder() { platform::setProgramDataFolderOverride(QString()); }
};

// The build's program data folder: translations, images, settings.
inline QString buildDataFolder() { return QStringLiteral(MP_BUILD_DIR) + "/"; }

// A new program data folder holding copies of the named built translations.
inline QString dataFolderWith(const QString &tag, const QStringList &locales)
{
    const QString folder = testenv::makeTempDir("data-" + tag);
    QDir(folder).mkpath("translations");
    QDir(folder).mkpath("settings");
    for (const QString &locale : locales)
        QFile::copy(buildDataFolder() + "translations/hdrostello_" + locale + ".qm",
                    folder + "/translations/hdrostello_" + locale + ".qm");
    return folder;
}

// The least a main window needs around it: a fresh home and user folder,
// a program data folder with an empty settings folder, a fixed screen and
// no rescue question. Undone in reverse order.
class ScopedWindowHome
{
public:
    explicit ScopedWindowHome(const QString &tag)
        : m_Home(tag)
        , m_sData(testenv::makeTempDir(tag + "-data"))
    {
        QDir(m_sData).mkpath("settings");
        m_pData = std::make_unique<ScopedDataFolder>(m_sData + "/");
        QDir().mkpath(platform::userFolder());
        HDRMainWindow::SetScreenGeometryProvider([] { return QRect(0, 0, 1920, 1080); });
        HDRMainWindow::SetRescueQuestionHandler([] { return false; });
    }
    ~ScopedWindowHome()
    {
        HDRMainWindow::SetScreenGeometryProvider({});
        HDRMainWindow::SetRescueQuestionHandler({});
    }

private:
    ScopedHome m_Home;
    QString m_sData;
    std::unique_ptr<ScopedDataFolder> m_pData;
};

// Everything a main-window test that opens pictures needs around the
// window: a fresh home and user folder, a program data folder with the
// named built-in presets and an empty texture folder, a folder for the
// test's own files, a fixed screen, no rescue question, empty texture
// slots, half-size previews in real time. Undone in reverse order.
class ScopedWindowWorld
{
public:
    ScopedWindowWorld(const QString &tag, const QStringList &presets, QRect screen = QRect(0, 0, 1920, 1080))
        : m_Home(tag)
        , m_sData(testenv::makeTempDir(tag + "-data"))
    {
        QDir(m_sData).mkpath("settings");
        QDir(m_sData).mkpath("textures");
        for (const QString &preset : presets)
            QFile::copy(QStringLiteral(MP_SOURCE_DIR) + "/resources/settings/" + preset,
                        m_sData + "/settings/" + preset);
        m_pData = std::make_unique<ScopedDataFolder>(m_sData + "/");
        QDir().mkpath(platform::userFolder());
        m_sFiles = testenv::makeTempDir(tag + "-files");
        HDRMainWindow::SetScreenGeometryProvider([screen] { return screen; });
        HDRMainWindow::SetRescueQuestionHandler([] { return false; });
        MP_UI_InitTexturesData();
        MP_UI_SetPreviewScalingFactor(0.5f);
        COptions::getInstance()->m_bRealTime = true;
        COptions::getInstance()->m_bPreviewMode = true;
    }
    ~ScopedWindowWorld()
    {
        HDRMainWindow::SetScreenGeometryProvider({});
        HDRMainWindow::SetRescueQuestionHandler({});
        COptions::getInstance()->m_bRealTime = true;
        MP_UI_InitTexturesData();
    }
    const QString &dataFolder() const { return m_sData; }
    const QString &filesFolder() const { return m_sFiles; }

private:
    ScopedHome m_Home;
    QString m_sData;
    std::unique_ptr<ScopedDataFolder> m_pData;
    QString m_sFiles;
};

// A suite of tests around the main window: the engine starts once before
// the suite, and the post-processing buffer and the engine are released
// after it. `Base`: ::testing::Test, or a TestWithParam<> for a table.
template <class Base = ::testing::Test>
class WindowSuite : public Base
{
public:
    static void SetUpTestSuite() { MP_UI_Init("", 2); }
    static void TearDownTestSuite()
    {
        CPostProcessing::DeleteBuffer();
        MP_UI_Release();
    }
};

inline QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

inline QVariant iniValue(const QString &file, const QString &key)
{
    return QSettings(file, QSettings::IniFormat).value(key);
}

// A main window that answers every message box with yes and keeps its
// texts, for the tests that open, paint and save through the window.
class AnsweringWindow : public HDRMainWindow
{
public:
    AnsweringWindow() : HDRMainWindow(-1, QString(), QStringLiteral("test system")) {}
    QStringList m_lTexts;

protected:
    bool runMessageBox(QMessageBox::Icon, const QString &, const QString &text, const QString &, const QString &,
                       bool) override
    {
        m_lTexts << text;
        return true;
    }
};

// Clicks a button that runs `window` modally and runs `work` inside once
// the window is shown and exposed (callers let pending events through
// before the window opens, so a timer waits for the window itself); `work`
// must close the window. True when the window was exposed.
inline bool clickAndWorkInWindow(QAbstractButton *button, QWidget *window, const std::function<void()> &work)
{
    bool exposed = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, window, [&] {
        if (!window->isVisible()) return;
        poll.stop();
        exposed = QTest::qWaitForWindowExposed(window);
        work();
    });
    poll.start();
    button->click();
    poll.stop();
    return exposed;
}

// A suite of tests that open photographs in an answering main window,
// with the neutral built-in preset; the world's folders are named by the
// suite's tag.
class AnsweringWindowSuite : public WindowSuite<>
{
protected:
    virtual QString worldTag() const = 0;
    // What the world needs before the window opens in it.
    virtual void prepareWorld() {}
    void SetUp() override
    {
        world = std::make_unique<ScopedWindowWorld>(worldTag(), QStringList{"varnookpp_v3_000_neutral.ini"});
        prepareWorld();
        w = std::make_unique<AnsweringWindow>();
    }
    void TearDown() override
    {
        w.reset();
        world.reset();
    }
    std::unique_ptr<ScopedWindowWorld> world;
    std::unique_ptr<AnsweringWindow> w;
};

// A main window whose hand-over of files and project save are observable.
class WatchedMainWindow : public HDRMainWindow
{
public:
    WatchedMainWindow()
        : HDRMainWindow(-1, QString(), QStringLiteral("test system"))
    {
    }
    void InterpretReceivedMessage(const QString &message, bool atStart) override
    {
        m_lReceived << message;
        m_lAtStart << atStart;
    }
    QStringList m_lReceived;
    QList<bool> m_lAtStart;
    // Stands in for the project writer; empty: nothing is written.
    std::function<bool(const QString &path)> m_SaveProject;

protected:
    bool saveProject() override { return m_SaveProject ? m_SaveProject(m_sProjectPath) : false; }
};

// Runs the whole program in this process with `arguments` and ends its
// event loop as soon as it runs (the main window is built only after the
// splash screen's one pass of the loop).
inline int runProgram(const QStringList &arguments)
{
    QTimer quit;
    quit.setInterval(20);
    QObject::connect(&quit, &QTimer::timeout, [&quit] {
        if (g_pHDRMainWindow) {
            quit.stop();
            QCoreApplication::exit(0);
        }
    });
    quit.start();
    QStringList withName = arguments;
    withName.prepend(QStringLiteral("VarnookOstello"));
    const QString previous = QDir::currentPath();
    const int result = RunProgram(*app(), withName, MP_UI_GetActualTime(), ProgramInfo::ProgramId());
    QDir::setCurrent(previous);
    // The start installs the progress window; later tests of this process
    // would otherwise get windows that wait for a click on "continue".
    HDRSetProgressWindowFactory(nullptr);
    return result;
}

// Runs `run` on the commands of the main window's menus, every `step`-th
// one from `first`, in menu order (the entries of every submenu in their
// place), each only if it is enabled when its turn comes (a command before
// it may have changed that). Left out are the entries in `skipped` and the
// theme entries, which open nothing and restyle the whole window.
inline void forEachMenuCommand(HDRMainWindow &w, const QList<QAction *> &skipped,
                               const std::function<void(QAction *)> &run, int first = 0, int step = 1)
{
    QList<QAction *> commands;
    std::function<void(QMenu *)> walk = [&](QMenu *menu) {
        for (QAction *a : menu->actions()) {
            if (a->menu())
                walk(a->menu());
            else if (!a->isSeparator())
                commands << a;
        }
    };
    for (QAction *a : w.menuBar()->actions())
        walk(a->menu());
    for (int i = first; i < commands.size(); i += step) {
        QAction *a = commands[i];
        if (!a->isEnabled() || skipped.contains(a) || w.m_pStyleMenu->actions().contains(a) ||
            w.m_pFontFamilyMenu->actions().contains(a) || w.m_pFontSizeMenu->actions().contains(a))
            continue;
        run(a);
    }
}

} // namespace apptest
