#include "app/Startup.h"

#include "app/CGlobalState.h"
#include "app/COptions.h"
#include "app/HDRApplication.h"
#include "app/HDRMainWindow.h"
#include "app/ProgramInfo.h"
#include "app/VersionIni.h"
#include "core/execution/openclmanager.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/windows/HDRProgressWindow.h"
#include "images/AlignmentJobRunner.h"
#include "images/ImageFileAccess.h"
#include "platform/Desktop.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/StdoutCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QPointer>
#include <QSettings>
#include <QSplashScreen>
#include <QThread>
#include <QTimer>

#include <climits>
#include <cstdio>
#include <iostream>

namespace {

platform::StdoutCapture g_StartupLog;

const char *const kUnderscores = "_____________________________________________________________";

std::ostream &operator<<(std::ostream &out, const QString &text) { return out << text.toLocal8Bit().constData(); }

void writePluginIni()
{
    platform::writeIniFile(
        platform::userFolder() + QStringLiteral("plugin.ini"),
        [](QSettings &settings) {
            settings.setValue(QStringLiteral("ApplicationPath"), QCoreApplication::applicationDirPath());
            settings.setValue(QStringLiteral("MaxImages"), 1);
        },
        true);
}

// The installer's language switch; empty for any other text.
QString installerLocale(const QString &argument)
{
    if (argument == QLatin1String("-Lang_DE"))
        return QStringLiteral("de_DE");
    if (argument == QLatin1String("-Lang_EN"))
        return QStringLiteral("en_GB");
    if (argument == QLatin1String("-Lang_FR"))
        return QStringLiteral("fr_FR");
    return QString();
}

// The link file's web page on the first two starts; the count in oem.ini
// rises on every start while the link file names a page.
void openBrowserPageOnFirstStarts()
{
    const QString linkFile = platform::programDataFolder() + QStringLiteral("settings/link_varnook.ini");
    if (!QFileInfo::exists(linkFile))
        return;
    const QString page = QSettings(linkFile, QSettings::IniFormat).value(QStringLiteral("openbrowserpage")).toString();
    if (page.isEmpty())
        return;

    const QString oemFile = platform::userFolder() + QStringLiteral("oem.ini");
    bool open = true;
    {
        unsigned loaded = 1;
        if (QFileInfo::exists(oemFile)) {
            const unsigned n = QSettings(oemFile, QSettings::IniFormat).value(QStringLiteral("loaded")).toUInt();
            loaded = n == UINT_MAX ? n : n + 1;
            open = loaded <= 2u;
        }
        platform::writeIniFile(
            oemFile, [loaded](QSettings &oem) { oem.setValue(QStringLiteral("loaded"), loaded); }, true);
    }
    if (!open)
        return;
    // The link file is data of the installation; only a web address is
    // handed to the desktop, never a local file or a program.
    const QUrl url(page, QUrl::StrictMode);
    if (!platform::isWebUrl(url)) {
        std::cout << "Browser page refused (http or https only): " << page << std::endl;
        return;
    }
    platform::openUrl(url);
}

void logCalculationMethods()
{
    std::cout << kUnderscores << std::endl;
    std::cout << "Checking availability of calculation methods" << std::endl;
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    MP_UI_SetMaxMemAllocSize(1, 1073741824.0);
    std::cout << "CPU -> possible maximum picture size: " << MP_UI_GetMegapixelMaxMemAllocSize(1) << " Megapixel"
              << std::endl;
    std::cout << "OpenCLCheck.exe = " << 0 << std::endl;
    std::cout << "siErrorFlag: " << -1 << std::endl;
    std::cout << "OpenCL init failed" << std::endl;
    MP_UI_SetMaxMemAllocSize(2, 0.0);
    MP_UI_SetMaxMemAllocSize(3, 0.0);
    std::cout << "call MP_UI_SetCalcForceMode(MP_CALCMODE_CPU)" << std::endl;
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    std::cout << kUnderscores << std::endl;
    std::cout << "OpenCL initialisation finished" << std::endl;
}

} // namespace

void StartLogging()
{
    platform::ensureUserFolder();
    // The log is opened with truncation: through a link that leads out of
    // the per-user folder that would empty another file.
    const QString path = platform::userFolder() + QStringLiteral("startup.log");
    const QString leaving = platform::linkLeavingUserFolder(path);
    if (!leaving.isEmpty()) {
        std::cout << "ERROR: no start-up log written through a link: " << leaving << std::endl;
        return;
    }
    g_StartupLog.start(path);
}

void StopLogging() { g_StartupLog.stop(); }

void FreeImageErrorHandler(FREE_IMAGE_FORMAT fif, const char *message)
{
    std::printf("\n*** ");
    if (fif != FIF_UNKNOWN) {
        const char *format = FreeImage_GetFormatFromFIF(fif);
        std::printf("%s Format\n", format ? format : "");
    }
    std::printf("%s\n", message ? message : "");
    std::printf(" ***\n");
}

void RegisterProjectExtension() {}

int RunProgram(HDRApplication &app, const QStringList &arguments, double startTime, const QString &programId)
{
    const int argc = int(arguments.size());

    QString versionIniError;
    if (!WriteVersionIni(&versionIniError))
        std::cout << "Sibling entry not written: " << versionIniError.toStdString() << std::endl;

    const bool installerCall = argc > 1 && arguments.at(1) == QLatin1String("-InitializeAndExit");
    if (argc == 1 || installerCall)
        writePluginIni();
    if (installerCall) {
        const QString locale = argc > 2 ? installerLocale(arguments.at(2)) : QString();
        if (!locale.isEmpty()) {
            platform::writeIniFile(
                platform::userFolder() + QStringLiteral("language.ini"),
                [&locale](QSettings &language) { language.setValue(QStringLiteral("locale"), locale); }, true);
        }
        return 0;
    }

    // Paths on the command line are what the desktop asks the program to
    // open: they arrive as file-open events, before the working folder
    // changes below.
    for (const QString &path : platform::fileOpenPaths(arguments.mid(1))) {
        QFileOpenEvent event(path);
        QCoreApplication::sendEvent(&app, &event);
    }

    StartLogging();
    std::cout << "Programm-ID: " << programId << std::endl;
    std::cout << "Programm-Version: " << ProgramInfo::VersionText() << std::endl;

    QDir::setCurrent(QCoreApplication::applicationDirPath());

    openBrowserPageOnFirstStarts();

    COptions::getInstance()->init();
    app.installTranslator(&COptions::getInstance()->m_Translator);
    app.installTranslator(&COptions::getInstance()->m_QtTranslator);
    std::cout << std::endl;

    QSplashScreen *splash =
        new QSplashScreen(QPixmap(platform::programDataFolder() + QStringLiteral("images/varnookstartuppro.png")));
    splash->show();
    splash->showMessage(QCoreApplication::translate("SplashScreen", "Initialisiere System") + QStringLiteral("\r\n"),
                        Qt::AlignBottom | Qt::AlignHCenter, QColor(240, 240, 240, 255));
    app.processEvents();

    const QString operatingSystem = platform::operatingSystemDescription();
    std::cout << operatingSystem << std::endl;

    // The core keeps the textures folder in a fixed store; a longer path
    // would leave it without textures, so the start stops here.
    const QString texturesPath = platform::programDataFolder() + QStringLiteral("textures/");
    const QByteArray texturesPath8 = QFile::encodeName(texturesPath);
    if (texturesPath8.size() > kMaxTexturesPathBytes) {
        std::cout << "Textures path too long: " << texturesPath8.size() << " bytes" << std::endl;
        StopLogging();
        splash->close();
        app.ShowFatalMessage(
            QCoreApplication::translate("Startup", "Der Programmordner liegt zu tief im Dateisystem: der Pfad "
                                                   "des Texturordners ist %1 Bytes lang, erlaubt sind höchstens "
                                                   "%2 Bytes. Bitte installieren Sie das Programm in einen "
                                                   "Ordner mit kürzerem Pfad.")
                .arg(texturesPath8.size())
                .arg(kMaxTexturesPathBytes));
        COptions::destroy();
        delete splash;
        return 1;
    }
    MP_UI_Init(texturesPath8.constData(), QThread::idealThreadCount());
    std::cout << "Setting IdealThreadCount: " << MP_UI_GetIdealThreadCount() << std::endl;
    CAlignmentJobRunner::InstallProduction();

    logCalculationMethods();

    MP_FreeImage_SetMessageLog(FreeImageErrorHandler);

    const QString startFile = app.m_sPendingFile;
    std::cout << "Argc: " << argc << " Argv: " << startFile << std::endl;

    // While the splash is up, the progress of the start (the photo named on
    // the command line loads now) is told on the splash: a progress window
    // of its own for every step would come and go over it, and on a real
    // display each is a window of the program that appears and vanishes
    // before the main window. A step that fails still shows its window
    // with the log and the continue button.
    const QPointer<QSplashScreen> splashShown(splash);
    HDRInstallQuietProgressWindow([splashShown](const QString &text) {
        if (splashShown && splashShown->isVisible())
            splashShown->showMessage(text + QStringLiteral("\r\n"), Qt::AlignBottom | Qt::AlignHCenter,
                                     QColor(240, 240, 240, 255));
    });
    HDRMainWindow *mainWindow = new HDRMainWindow(-1, startFile, operatingSystem);

    // Precise timers: a delay this long would otherwise be a coarse timer,
    // which may fire up to 5 % late and keep the user waiting for nothing.
    // Equal precise timers fire in the order they were started.
    QTimer::singleShot(kSplashDelayMs, Qt::PreciseTimer, splash, &QWidget::close);
    // From the main window on, long calculations show their progress in the
    // progress window.
    QTimer::singleShot(kSplashDelayMs, Qt::PreciseTimer, mainWindow, [] { HDRInstallProgressWindow(); });
    QTimer::singleShot(kSplashDelayMs, Qt::PreciseTimer, mainWindow, &QWidget::show);
    // The welcome window follows the main window when the user asked for it
    // at every start.
    QTimer::singleShot(kSplashDelayMs, Qt::PreciseTimer, mainWindow, &HDRMainWindow::ShowWelcomeWindowAtStart);

    std::cout << kUnderscores << std::endl;
    std::cout << "Starting..." << std::endl;
    StopLogging();

    std::cout << "Startup-Time: " << int(MP_UI_CalcTimeDifference(startTime)) << " ms" << std::endl;

    const int result = app.exec();
    // A run that ended before its main window showed leaves the progress
    // windows as the shown program has them.
    HDRInstallProgressWindow();

    MP_UI_Release();
    COptions::destroy();
    OpenCLManager::destroy();
    CGlobalState::DeleteInstance();
    delete mainWindow;
    delete splash;
    return result;
}
