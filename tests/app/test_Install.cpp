// The installation: program, program data beside it, and the desktop
// integration (entry, icon, project file type).

#include "AppTestUtil.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>

namespace {

// Walks the tree below root and returns the path of the first file that matches, or an empty
// string when none does. The name acts as a wildcard pattern, and with several matches the
// directory order decides which one comes back.
QString findFile(const QString &root, const QString &name)
{
    QDirIterator it(root, {name}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

TEST(Install, LaysOutProgramDataAndDesktopEntry)
{
    const QString prefix = testenv::makeTempDir("install prefix"); // a space in the path
    QProcess install;
    // Passing the arguments as a list keeps the prefix with its space in one piece, as no shell
    // splits it. The wait also fails when the command cannot be started.
    install.start(MP_CMAKE_COMMAND, {"--install", MP_BUILD_DIR, "--prefix", prefix});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

    // The program is searched for, not expected at a fixed path, so the layout may put folders
    // between the prefix and bin. The parent of bin then serves as the root for the data files.
    const QString program = findFile(prefix, MP_DISPLAY_NAME);
    ASSERT_FALSE(program.isEmpty());
    EXPECT_TRUE(QFileInfo(program).isExecutable());
    QDir root = QFileInfo(program).dir();
    ASSERT_EQ(root.dirName(), "bin");
    root.cdUp();
    for (const char *data : {"settings/link_varnook.ini", "images/varnookstartuppro.png", "images/varnookbackpro.png",
                             "translations/hdrostello_de_DE.qm", "translations/hdrostello_en_GB.qm",
                             "translations/hdrostello_en_US.qm", "addons/varnook_operators/varnook_operators.otaddon",
                             "addons/varnook_operators/xml/varnook_operators.xml",
                             "addons/varnook_operators/settings/varnookpp_va_ops_color.ini"})
        EXPECT_TRUE(QFileInfo::exists(root.filePath(data))) << data;
    EXPECT_FALSE(QFileInfo::exists(root.filePath("images/CMakeFiles")));

    const QString id = MP_APPLICATION_ID;
    EXPECT_TRUE(QFileInfo::exists(prefix + "/share/icons/hicolor/256x256/apps/" + id + ".png"));
    const QString mime = apptest::readText(prefix + "/share/mime/packages/" + id + ".xml");
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.varnookProject\"/>"));

    const QString entry = apptest::readText(prefix + "/share/applications/" + id + ".desktop");
    ASSERT_FALSE(entry.isEmpty());
    // The quotes keep the path with its space one argument, while %F has to stand outside them to
    // be replaced by the chosen files. The line breaks on both sides make the whole line count.
    EXPECT_TRUE(entry.contains("\nExec=\"" + program + "\" %F\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("\nIcon=" + id + "\n"));
    // CMake templates write placeholders as @NAME@, so an @ left here would point to one that was
    // not filled in.
    EXPECT_FALSE(entry.contains('@'));
    // The entry as the desktop's own checker reads it (the setup script
    // installs it); hints are allowed, errors and warnings are not.
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {prefix + "/share/applications/" + id + ".desktop"});
    ASSERT_TRUE(validate.waitForFinished(30000)) << "desktop-file-validate is missing: run scripts/setup.sh";
    const QString report = QString::fromLocal8Bit(validate.readAllStandardOutput() + validate.readAllStandardError());
    EXPECT_EQ(validate.exitCode(), 0) << report.toStdString();
    EXPECT_FALSE(report.contains("error:") || report.contains("warning:")) << report.toStdString();
    // The semicolon ends each type in the list, so a longer type with the same beginning does not
    // match.
    for (const char *type : {"image/jpeg;", "image/tiff;", "image/png;", "image/x-adobe-dng;", "image/x-nikon-nef;",
                             "application/x-varnook-project;"})
        EXPECT_TRUE(entry.contains(type)) << type;

    // The installed program finds itself: its family entry names its folder.
    const QString home = testenv::makeTempDir("install-home");
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With a fresh home folder, the family entry read below can only come from this run, and the
    // user's own settings stay out of it. The offscreen platform lets the program start without a
    // display.
    env.insert("HOME", home);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    run.setProcessEnvironment(env);
    run.start(program, {"-InitializeAndExit"});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_EQ(apptest::iniValue(home + "/Ostello Series/Varnook Ostello 3 Pro.ini", "Path").toString(),
              QFileInfo(program).absolutePath());
}

} // namespace
