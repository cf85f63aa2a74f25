#include "AppTestUtil.h"
#include "app/COptions.h"
#include "app/VersionIni.h"
#include "gui/windows/HDRProgressWindow.h"
#include "platform/Desktop.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSplashScreen>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include <csignal>
#include <cstdio>
#include <iostream>

#include <sys/types.h>

namespace {

QStringList logLines(const QString &userFolder)
{
    return apptest::readText(userFolder + "startup.log").split('\n');
}

// Index of the first line at or after `from` that starts with `prefix`.
int findLine(const QStringList &lines, const QString &prefix, int from = 0)
{
    for (int i = from; i < lines.size(); ++i)
        if (lines.at(i).startsWith(prefix))
            return i;
    return -1;
}

// ---- The installer call, run as its own process -------------------------

struct SInstallerCase {
    const char *language;
    const char *locale; // nullptr: no language.ini
};

TEST(Startup, InstallerCallWritesItsFilesAndExits)
{
    const SInstallerCase cases[] = {{"-Lang_FR", "fr_FR"}, {"-Lang_DE", "de_DE"}, {"-Lang_EN", "en_GB"},
                                    {"-Lang_IT", nullptr}, {nullptr, nullptr}};
    for (const SInstallerCase &c : cases) {
        const QString home = testenv::makeTempDir(QString("installer-%1").arg(c.language ? c.language : "none"));
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(env);
        QStringList args{"-InitializeAndExit"};
        if (c.language)
            args << c.language;
        program.start(MP_PROGRAM_PATH, args);
        ASSERT_TRUE(program.waitForFinished(60000)) << c.language;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << c.language;

        const QString user = home + "/Varnook Ostello 3 Pro/";
        const QString sibling = home + "/Ostello Series/Varnook Ostello 3 Pro.ini";
        const QString binDir = QFileInfo(MP_PROGRAM_PATH).absolutePath();
        EXPECT_EQ(apptest::iniValue(sibling, "Path").toString(), binDir);
        EXPECT_EQ(apptest::iniValue(sibling, "Display_Name").toString(), MP_DISPLAY_NAME);
        EXPECT_EQ(apptest::iniValue(sibling, "Application").toString(), MP_APPLICATION_ID);
        EXPECT_EQ(apptest::iniValue(sibling, "Version_Family").toInt(), 11);
        EXPECT_EQ(apptest::iniValue(sibling, "Version_Version").toInt(), 3);
        EXPECT_EQ(apptest::iniValue(sibling, "Version_Build").toInt(), 3465);
        EXPECT_EQ(apptest::iniValue(user + "plugin.ini", "ApplicationPath").toString(), binDir);
        EXPECT_EQ(apptest::iniValue(user + "plugin.ini", "MaxImages").toInt(), 1);
        if (c.locale) {
            EXPECT_EQ(apptest::iniValue(user + "language.ini", "locale").toString(), c.locale);
        } else {
            EXPECT_FALSE(QFileInfo::exists(user + "language.ini")) << (c.language ? c.language : "");
        }
        EXPECT_FALSE(QFileInfo::exists(user + "startup.log"));
        EXPECT_FALSE(QFileInfo::exists(user + "statistic.ini"));
    }
}

// The processes whose environment names `home` as HOME: the program and
// any process it started.
QList<qint64> processesWithHome(const QString &home)
{
    QList<qint64> found;
    const QByteArray wanted = "HOME=" + QFile::encodeName(home);
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile environment("/proc/" + entry + "/environ");
        if (environment.open(QIODevice::ReadOnly) && environment.readAll().split('\0').contains(wanted))
            found << pid;
    }
    return found;
}

// The program is the process its starter gets, under its own name: a
// terminate signal to that process (a session ending, `timeout`, a service manager) ends the program
// with its window, and no process of it is left running.
TEST(Startup, TerminateSignalEndsTheWholeProgram)
{
    const QString home = testenv::makeTempDir("terminated");
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    // Output goes nowhere: a pipe that closes with the started process
    // would end a process left behind by the first write.
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
    program.start(MP_PROGRAM_PATH, {});
    ASSERT_TRUE(program.waitForStarted(60000));
    // The start-up log ends once the main window is built.
    const QString log = home + "/Varnook Ostello 3 Pro/startup.log";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return program.state() != QProcess::Running || apptest::readText(log).contains("Starting..."); },
        120000));
    ASSERT_EQ(program.state(), QProcess::Running);
    // The program is known by its name to ps, top, pgrep and killall, also
    // after it ran itself again with large heap pages.
    QFile comm(QStringLiteral("/proc/%1/comm").arg(program.processId()));
    ASSERT_TRUE(comm.open(QIODevice::ReadOnly));
    EXPECT_EQ(comm.readAll().trimmed().toStdString(), MP_DISPLAY_NAME);

    ASSERT_EQ(::kill(pid_t(program.processId()), SIGTERM), 0);
    EXPECT_TRUE(program.waitForFinished(60000));
    QList<qint64> left;
    const bool allGone = QTest::qWaitFor([&] { return (left = processesWithHome(home)).isEmpty(); }, 30000);
    for (qint64 pid : left)
        ::kill(pid_t(pid), SIGKILL);
    EXPECT_TRUE(allGone) << left.size() << " process(es) of the program still running";
}

TEST(Startup, SiblingEntryKeepsForeignKeys)
{
    apptest::ScopedHome home("sibling");
    const QString file = SiblingFolder() + "Varnook Ostello 3 Pro.ini";
    QSettings(file, QSettings::IniFormat).setValue("AddedByHand", "yes");
    WriteVersionIni();
    WriteVersionIni();
    EXPECT_EQ(apptest::iniValue(file, "AddedByHand").toString(), "yes");
    EXPECT_EQ(apptest::iniValue(file, "Version_Minor").toInt(), 31);
}

TEST(Startup, SiblingEntryCutShortFailsAndTheOldOneStays)
{
    apptest::ScopedHome home("sibling_full");
    const QString file = SiblingFolder() + "Varnook Ostello 3 Pro.ini";
    // A long foreign key: the limit below cuts the file's end only, far
    // above the lock file QSettings writes first.
    QSettings(file, QSettings::IniFormat).setValue("AddedByHand", QString(400, 'x'));
    ASSERT_TRUE(WriteVersionIni());
    const QString before = apptest::readText(file);
    ASSERT_GT(before.size(), 500);
    QString error;
    {
        testenv::CFileSizeLimit limit(before.size() - 20);
        ASSERT_TRUE(limit.IsSet());
        EXPECT_FALSE(WriteVersionIni(&error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(apptest::readText(file).toStdString(), before.toStdString());
}

// ---- Starts inside this process ------------------------------------------

TEST(Startup, NormalStartWritesTheLogInOrder)
{
    apptest::ScopedHome home("normal");
    ASSERT_EQ(apptest::runProgram({}), 0);
    EXPECT_EQ(g_pHDRMainWindow, nullptr);

    const QStringList lines = logLines(platform::userFolder());
    const QString expectedOrder[] = {"Programm-ID: VARNOOK_OSTELLO_3_3_FCDF957E",
                                     "Programm-Version: 3.31.3465",
                                     "Selected Locale: ",
                                     platform::operatingSystemDescription(),
                                     "Setting IdealThreadCount: ",
                                     "Checking availability of calculation methods",
                                     "CPU -> possible maximum picture size: 89.4785 Megapixel",
                                     "OpenCLCheck.exe = 0",
                                     "siErrorFlag: -1",
                                     "OpenCL init failed",
                                     "call MP_UI_SetCalcForceMode(MP_CALCMODE_CPU)",
                                     "OpenCL initialisation finished",
                                     "Argc: 1 Argv: ",
                                     "Starting..."};
    int at = 0;
    for (const QString &prefix : expectedOrder) {
        const int found = findLine(lines, prefix, at);
        ASSERT_GE(found, 0) << "missing or out of order: " << prefix.toStdString();
        at = found + 1;
    }
    EXPECT_EQ(lines.at(0), "Programm-ID: VARNOOK_OSTELLO_3_3_FCDF957E");
    const int locale = findLine(lines, "Selected Locale: ");
    EXPECT_EQ(lines.at(locale + 1), ""); // the empty line after the language
    EXPECT_EQ(lines.at(locale + 2), platform::operatingSystemDescription());
    EXPECT_EQ(findLine(lines, "Startup-Time: "), -1);
    EXPECT_EQ(lines.at(findLine(lines, "Starting...") - 1), QString(61, '_'));

    // A start without arguments writes plugin.ini and counts itself.
    EXPECT_TRUE(QFileInfo::exists(home.userFile("plugin.ini")));
    EXPECT_EQ(apptest::iniValue(home.userFile("statistic.ini"), "m_iProgramStarted").toInt(), 1);
}

// A path on the command line is a file-open request: it reaches the main
// window as the start message, and plugin.ini is left alone.
TEST(Startup, FileArgumentBecomesThePendingFileOpen)
{
    apptest::ScopedHome home("file-arg");
    const QString previous = QDir::currentPath();
    QDir::setCurrent(home.path());
    apptest::app()->m_sPendingFile.clear();
    // A name the main window does not open: only the hand-over is watched.
    const int result = apptest::runProgram({"holiday.txt"});
    QDir::setCurrent(previous);
    ASSERT_EQ(result, 0);
    const QString expected = QDir(home.path()).absoluteFilePath("holiday.txt");
    EXPECT_EQ(apptest::app()->m_sPendingFile, expected);
    EXPECT_GE(findLine(logLines(platform::userFolder()), "Argc: 2 Argv: " + expected), 0);
    EXPECT_FALSE(QFileInfo::exists(home.userFile("plugin.ini")));
    apptest::app()->m_sPendingFile.clear();
}

// The link file's page opens on the first two starts; oem.ini counts on.
TEST(Startup, BrowserPageOnTheFirstTwoStarts)
{
    apptest::ScopedHome home("oem");
    const QString data = apptest::dataFolderWith("oem", {"en_GB"});
    QSettings(data + "/settings/link_varnook.ini", QSettings::IniFormat)
        .setValue("openbrowserpage", "https://example.org/welcome");
    apptest::ScopedDataFolder useData(data);
    QList<QUrl> opened;
    platform::setUrlOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    for (unsigned start = 1; start <= 3; ++start) {
        ASSERT_EQ(apptest::runProgram({}), 0);
        EXPECT_EQ(apptest::iniValue(home.userFile("oem.ini"), "loaded").toUInt(), start);
    }
    platform::setUrlOpener({});
    EXPECT_EQ(opened, (QList<QUrl>{QUrl("https://example.org/welcome"), QUrl("https://example.org/welcome")}));
}

// Only a web address is handed to the desktop; the count still rises.
TEST(Startup, LinkFileNamingNoWebPageOpensNothing)
{
    apptest::ScopedHome home("oem-file");
    const QString data = apptest::dataFolderWith("oem-file", {"en_GB"});
    QSettings(data + "/settings/link_varnook.ini", QSettings::IniFormat).setValue("openbrowserpage", "file:///etc/passwd");
    apptest::ScopedDataFolder useData(data);
    int calls = 0;
    platform::setUrlOpener([&calls](const QUrl &) { return ++calls > 0; });
    ASSERT_EQ(apptest::runProgram({}), 0);
    platform::setUrlOpener({});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(apptest::iniValue(home.userFile("oem.ini"), "loaded").toUInt(), 1u);
    EXPECT_GE(findLine(logLines(platform::userFolder()), "Browser page refused"), 0);
}

// The shipped link file names no page: oem.ini is neither read nor written.
TEST(Startup, ShippedLinkFileNamesNoPage)
{
    apptest::ScopedHome home("oem-shipped");
    ASSERT_TRUE(QFileInfo::exists(apptest::buildDataFolder() + "settings/link_varnook.ini"));
    ASSERT_EQ(apptest::runProgram({}), 0);
    EXPECT_FALSE(QFileInfo::exists(home.userFile("oem.ini")));
}

// The core keeps the textures path in 2048 bytes with the final zero.
TEST(Startup, TexturesPathTooLongStopsTheStart)
{
    const struct {
        int bytes;
        int code;
    } cases[] = {{2047, 0}, {2048, 1}};
    for (const auto &c : cases) {
        apptest::ScopedHome home(QString("textures-%1").arg(c.bytes));
        // "<folder>/textures/" is `bytes` long; the folder need not exist.
        const int folderLength = c.bytes - int(QByteArray("textures/").size());
        QString folder = "/tmp/";
        while (folder.size() < folderLength - 1)
            folder += "deep/";
        folder = folder.left(folderLength - 1) + "/";
        ASSERT_EQ(QFile::encodeName(folder + "textures/").size(), c.bytes);
        apptest::ScopedDataFolder useData(folder);
        QStringList messages;
        apptest::app()->SetMessagePresenter([&messages](const QString &text) { messages << text; });
        EXPECT_EQ(apptest::runProgram({}), c.code) << c.bytes;
        apptest::app()->SetMessagePresenter({});
        EXPECT_EQ(messages.size(), c.code) << c.bytes;
        const QStringList lines = logLines(platform::userFolder());
        EXPECT_EQ(findLine(lines, "Starting...") >= 0, c.code == 0) << c.bytes;
        EXPECT_EQ(findLine(lines, "Textures path too long") >= 0, c.code == 1) << c.bytes;
        EXPECT_EQ(COptions::getInstancePtr(), nullptr);
    }
}

// The start-up log takes everything written to standard output, formatted
// prints of the core and of FreeImage included.
TEST(Startup, LogCapturesStreamAndPrintf)
{
    apptest::ScopedHome home("logging");
    StartLogging();
    std::cout << "from the stream" << std::endl;
    std::printf("from printf %d\n", 1);
    FreeImageErrorHandler(FIF_JPEG, "bad marker");
    StopLogging();
    std::cout << "after the log" << std::endl;
    EXPECT_EQ(apptest::readText(home.userFile("startup.log")),
              "from the stream\nfrom printf 1\n\n*** JPEG Format\nbad marker\n ***\n");
}

// The window comes up styled after the splash delay; the picture lands in
// <build>/screenshots for review.
TEST(Startup, MainWindowShowsAfterTheSplash)
{
    apptest::ScopedHome home("shown");
    QTimer grab;
    grab.setInterval(50);
    bool shown = false;
    QObject::connect(&grab, &QTimer::timeout, [&] {
        if (!g_pHDRMainWindow || !g_pHDRMainWindow->isVisible())
            return;
        grab.stop();
        shown = true;
        const QString dir = QStringLiteral(MP_BUILD_DIR) + "/screenshots";
        QDir().mkpath(dir);
        g_pHDRMainWindow->grab().save(dir + "/main_window_start.png");
        const auto splashes = QApplication::topLevelWidgets();
        for (QWidget *w : splashes) {
            if (qobject_cast<QSplashScreen *>(w)) {
                EXPECT_FALSE(w->isVisible());
            }
        }
        g_pHDRMainWindow->close(); // the last window: the loop ends
    });
    grab.start();
    const int result = RunProgram(*apptest::app(), {"VarnookOstello"}, MP_UI_GetActualTime(), ProgramInfo::ProgramId());
    HDRSetProgressWindowFactory(nullptr); // as apptest::runProgram
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(shown);
}

bool splashVisible()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (qobject_cast<QSplashScreen *>(top) && top->isVisible())
            return true;
    return false;
}

// Counts the Show and Hide events of the main window and the shows while
// the splash screen is still up, names every other window shown before the
// main window, and keeps the messages the splash shows.
class MainWindowVisibility : public QObject
{
public:
    int shows = 0;
    int hides = 0;
    int showsUnderSplash = 0;
    QStringList otherWindows;
    QStringList splashMessages;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == g_pHDRMainWindow) {
            if (event->type() == QEvent::Show) {
                ++shows;
                showsUnderSplash += splashVisible() ? 1 : 0;
            } else if (event->type() == QEvent::Hide) {
                ++hides;
            }
            return false;
        }
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Show || !widget || !widget->isWindow())
            return false;
        if (auto *splash = qobject_cast<QSplashScreen *>(widget))
            connect(splash, &QSplashScreen::messageChanged, this, [this](const QString &m) { splashMessages << m; });
        else if (shows == 0)
            otherWindows << QString::fromLatin1(widget->metaObject()->className()) + " \"" + widget->windowTitle() + '"';
        return false;
    }
};

// Started with a photo on the command line, the program shows its one main
// window once, with the photo, when the splash screen goes, and does not
// hide it on the way. No other window comes and goes before it: the
// progress of the load is told on the splash.
TEST(Startup, PhotoOnTheCommandLineShowsTheWindowOnce)
{
    apptest::ScopedHome home("photo-start");
    const QString photo = QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg";
    MainWindowVisibility visibility;
    apptest::app()->installEventFilter(&visibility);
    bool photoShown = false;
    int showsAtEnd = -1, hidesAtEnd = -1;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        HDRMainWindow *w = g_pHDRMainWindow;
        if (!w || !w->isVisible())
            return;
        // The window counts as shown for good once the splash has gone.
        if (splashVisible())
            return;
        poll.stop();
        photoShown = w->m_pExposureSeries && w->windowTitle().contains("photo_board.jpg");
        // What the show set off runs first; closing the last window ends the loop.
        QTimer::singleShot(0, w, [&visibility, &showsAtEnd, &hidesAtEnd, w] {
            showsAtEnd = visibility.shows;
            hidesAtEnd = visibility.hides;
            w->close();
        });
    });
    poll.start();
    const int result = RunProgram(*apptest::app(), {"VarnookOstello", photo}, MP_UI_GetActualTime(),
                                  ProgramInfo::ProgramId());
    HDRSetProgressWindowFactory(nullptr); // as apptest::runProgram
    apptest::app()->removeEventFilter(&visibility);
    apptest::app()->m_sPendingFile.clear();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(photoShown);
    EXPECT_EQ(showsAtEnd, 1);
    EXPECT_EQ(hidesAtEnd, 0);
    EXPECT_EQ(visibility.showsUnderSplash, 0);
    EXPECT_TRUE(visibility.otherWindows.isEmpty()) << visibility.otherWindows.join(", ").toStdString();
    EXPECT_FALSE(visibility.splashMessages.filter(" %").isEmpty())
        << visibility.splashMessages.join(" | ").toStdString();
}

// Started with a damaged photo on the command line, the start shows the
// log of the failed load in its progress window, shown and exposed while
// the start waits for the continue click, with the events still running;
// after the click the load's error is reported and the main window follows
// the splash screen without the photo.
TEST(Startup, DamagedPhotoOnTheCommandLineIsReportedAndTheStartGoesOn)
{
    apptest::ScopedHome home("damaged-start");
    QFile source(QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString damaged = home.path() + "/cut_short.jpg";
    QFile cut(damaged);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(source.read(600));
    cut.close();

    bool promptExposed = false;
    QString log;
    QStringList notices;
    bool mainShown = false;
    bool mainHasPhoto = true;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            if (auto *progress = qobject_cast<HDRProgressWindow *>(top)) {
                log = progress->GetLog()->toPlainText();
                // The prompt reaches the log as a queued report.
                if (!progress->GetContinueButton()->isVisible() ||
                    !log.contains(HDRProgressWindow::tr("Es ist ein Fehler aufgetreten, Protokoll oder fortfahren")))
                    continue;
                promptExposed = progress->windowHandle() && progress->windowHandle()->isExposed();
                progress->GetContinueButton()->click();
                return;
            }
            if (auto *box = qobject_cast<QMessageBox *>(top)) {
                notices << box->text();
                box->done(0);
                return;
            }
        }
        HDRMainWindow *w = g_pHDRMainWindow;
        // A ceiling only: the start that waits for ever ends the test here.
        if (clock.elapsed() > 120000 && HDRProgressThread::GetInstance())
            HDRProgressThread::GetInstance()->continueClicked();
        if (!w || !w->isVisible() || splashVisible())
            return;
        poll.stop();
        mainShown = true;
        mainHasPhoto = w->m_pExposureSeries != nullptr;
        w->close();
    });
    poll.start();
    const int result = RunProgram(*apptest::app(), {"VarnookOstello", damaged}, MP_UI_GetActualTime(),
                                  ProgramInfo::ProgramId());
    HDRSetProgressWindowFactory(nullptr); // as apptest::runProgram
    apptest::app()->m_sPendingFile.clear();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(promptExposed);
    EXPECT_TRUE(log.contains("cut_short.jpg")) << log.toStdString();
    ASSERT_EQ(notices.size(), 1) << notices.join(" | ").toStdString();
    EXPECT_TRUE(notices[0].contains("cut_short.jpg")) << notices[0].toStdString();
    EXPECT_TRUE(mainShown);
    EXPECT_FALSE(mainHasPhoto);
}

} // namespace
