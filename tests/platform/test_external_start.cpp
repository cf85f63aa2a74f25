// Starting another program by its identifier (desktop entry, sibling
// program, settings slot) with the files as separate arguments, and the
// private folder the send-to writes into.

#include "platform/ExternalApps.h"
#include "platform/PrivateFolder.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestEnv.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace test_external_start_local {

void writeFile(const QString &path, const QByteArray &text, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

class ScopedApplications
{
public:
    explicit ScopedApplications(const QString &root)
        : m_home(qgetenv("XDG_DATA_HOME"))
        , m_dirs(qgetenv("XDG_DATA_DIRS"))
    {
        qputenv("XDG_DATA_HOME", (root + "/home").toLocal8Bit());
        qputenv("XDG_DATA_DIRS", (root + "/system").toLocal8Bit());
    }
    ~ScopedApplications()
    {
        qputenv("XDG_DATA_HOME", m_home);
        qputenv("XDG_DATA_DIRS", m_dirs);
        platform::setProcessStarter({});
    }

private:
    QByteArray m_home, m_dirs;
};

// Every start as program and arguments.
struct Starts
{
    QList<QStringList> calls;
    void install()
    {
        platform::setProcessStarter([this](const QString &program, const QStringList &arguments) {
            calls.append(QStringList{program} + arguments);
            return true;
        });
    }
};

} // namespace test_external_start_local

using namespace test_external_start_local;

// The identifier names its desktop entry first, then a sibling's program,
// then a slot value; a file with quotes, a dollar, a backquote and a
// backslash arrives as one unchanged argument, and an empty list starts the
// program alone.
TEST(ExternalStart, IdentifierResolvesInOrderAndEveryFileIsOneArgument)
{
    const QString root = testenv::makeTempDir("external-start");
    ScopedApplications apps(root);
    writeFile(root + "/home/applications/com.example.editor.desktop",
              "[Desktop Entry]\nType=Application\nName=Ed\nExec=/opt/ed/bin/ed --open %F\n");
    writeFile(root + "/siblings/Sibling One", "#!/bin/sh\n", true);
    writeFile(root + "/siblings/Editor Sibling", "#!/bin/sh\n", true);
    writeFile(root + "/bin/tool", "#!/bin/sh\n", true);
    const QList<platform::SSiblingProgram> siblings = {
        {"com.example.sibling", root + "/siblings/Sibling One"},
        // The desktop entry wins over a sibling with the same identifier.
        {"com.example.editor", root + "/siblings/Editor Sibling"},
        {"com.example.gone", root + "/siblings/Gone"},
    };
    const QString odd = QStringLiteral("/tmp/a \"b\" $HOME `id` back\\slash.tif");

    struct Case
    {
        QString identifier;
        QStringList files;
        bool ok;
        QStringList command; // program, then arguments
    } cases[] = {
        {"com.example.editor", {odd, "/tmp/c.tif"}, true, {"/opt/ed/bin/ed", "--open", odd, "/tmp/c.tif"}},
        {"com.example.editor", {}, true, {"/opt/ed/bin/ed", "--open"}},
        {"com.example.sibling", {odd}, true, {root + "/siblings/Sibling One", odd}},
        {"com.example.sibling", {}, true, {root + "/siblings/Sibling One"}},
        {root + "/bin/tool", {odd}, true, {root + "/bin/tool", odd}},
        {"com.example.editor.desktop", {"/tmp/x.tif"}, true, {"/opt/ed/bin/ed", "--open", "/tmp/x.tif"}},
        {"com.example.gone", {odd}, false, {}},
        {"com.example.unknown", {odd}, false, {}},
        {"", {odd}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.identifier.toStdString());
        Starts starts;
        starts.install();
        EXPECT_EQ(platform::startExternalProgram(c.identifier, c.files, siblings), c.ok);
        platform::setProcessStarter({});
        if (!c.ok) {
            EXPECT_TRUE(starts.calls.isEmpty());
            continue;
        }
        ASSERT_EQ(starts.calls.size(), 1);
        EXPECT_EQ(starts.calls[0], c.command);
    }
}

// Asked before any work: whether the identifier resolves and its command's
// program is an executable file (a bare name on the PATH), with the reason
// when not; nothing is started.
TEST(ExternalStart, WhetherAProgramCanStartIsKnownBeforeItIsStarted)
{
    const QString root = testenv::makeTempDir("external-check");
    ScopedApplications apps(root);
    writeFile(root + "/home/applications/gone.desktop",
              "[Desktop Entry]\nType=Application\nName=Gone\nExec=" + root.toUtf8() + "/bin/gone %F\n");
    writeFile(root + "/home/applications/onpath.desktop", "[Desktop Entry]\nType=Application\nName=Sh\nExec=sh %f\n");
    writeFile(root + "/home/applications/offpath.desktop",
              "[Desktop Entry]\nType=Application\nName=Off\nExec=no-such-program-anywhere %f\n");
    writeFile(root + "/bin/tool", "#!/bin/sh\n", true);
    writeFile(root + "/bin/plain", "not a program\n");
    const QList<platform::SSiblingProgram> siblings = {{"com.example.sibling", root + "/bin/tool"},
                                                       {"com.example.vanished", root + "/bin/vanished"}};
    using K = platform::SStartFailure;
    const struct {
        QString identifier;
        K::EKind kind;
        QString file;
    } cases[] = {
        {root + "/bin/tool", K::eNone, {}},
        {"onpath.desktop", K::eNone, {}},
        {"com.example.sibling", K::eNone, {}},
        {"gimp.desktop", K::eNotInstalled, {}},
        {"com.example.vanished", K::eNotInstalled, {}},
        {"gone.desktop", K::eFileMissing, root + "/bin/gone"},
        {"offpath.desktop", K::eFileMissing, "no-such-program-anywhere"},
        {root + "/bin/missing", K::eFileMissing, root + "/bin/missing"},
        {root + "/bin/plain", K::eStartFailed, {}},
    };
    Starts starts;
    starts.install();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.identifier.toStdString());
        K failure{K::eStartFailed, "stale"};
        EXPECT_EQ(platform::canStartExternalProgram(c.identifier, siblings, &failure), c.kind == K::eNone);
        EXPECT_EQ(failure.kind, c.kind);
        EXPECT_EQ(failure.file, c.file);
    }
    EXPECT_TRUE(starts.calls.isEmpty());
}

// A program really started with an odd name receives it as one argument.
TEST(ExternalStart, RealProgramReceivesTheNameUnchanged)
{
    const QString root = testenv::makeTempDir("external-real");
    ScopedApplications apps(root);
    const QString out = root + "/args.txt";
    writeFile(root + "/bin/record",
              "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + out.toUtf8() + ".part\"\nmv \"" +
                  out.toUtf8() + ".part\" \"" + out.toUtf8() + "\"\n",
              true);
    const QString odd = QStringLiteral("/tmp/a \"b\" $HOME `id` back\\slash.tif");
    ASSERT_TRUE(platform::startExternalProgram(root + "/bin/record", {odd}));
    ASSERT_TRUE(testsupport::waitFor([&] { return QFileInfo::exists(out); }));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), odd + "\n");
}

// The folder is made private; a link in its place or a folder of someone
// else is refused; only the recorded files go, and a recorded name that has
// become a link is not followed.
TEST(PrivateFolder, PrivateModeOnlyOwnFilesRemovedLinksNotFollowed)
{
    const QString root = testenv::makeTempDir("private-folder");
    const QString folder = root + "/export/";
    QString error;
    ASSERT_TRUE(platform::ensurePrivateFolder(folder, &error)) << error.toStdString();
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A wider mode is narrowed again.
    ::chmod(QFile::encodeName(folder).constData(), 0777);
    ASSERT_TRUE(platform::ensurePrivateFolder(folder));
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const QString elsewhere = root + "/elsewhere";
    QDir().mkpath(elsewhere);
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(root + "/link").constData()), 0);
    EXPECT_FALSE(platform::ensurePrivateFolder(root + "/link/", &error));
    EXPECT_FALSE(error.isEmpty());

    writeFile(folder + "ours.tiff", "x");
    writeFile(folder + "users.tiff", "keep");
    writeFile(elsewhere + "/victim.tif", "keep");
    ASSERT_TRUE(platform::recordFile(folder, "ours.tiff"));
    ASSERT_TRUE(platform::recordFile(folder, "linked.tif"));
    EXPECT_FALSE(platform::recordFile(folder, "../escape.tif"));
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere + "/victim.tif").constData(),
                        QFile::encodeName(folder + "linked.tif").constData()),
              0);
    const QStringList removed = platform::removeRecordedFiles(folder);
    EXPECT_EQ(removed, QStringList{folder + "ours.tiff"});
    EXPECT_FALSE(QFileInfo::exists(folder + "ours.tiff"));
    EXPECT_TRUE(QFileInfo::exists(folder + "users.tiff"));
    EXPECT_TRUE(QFileInfo::exists(elsewhere + "/victim.tif"));
    // The record is empty now: nothing more goes.
    EXPECT_TRUE(platform::removeRecordedFiles(folder).isEmpty());
}

// A record that a full disk cuts short is reported, and the old record
// stays whole: a later clearing still finds every name it held.
TEST(PrivateFolder, RecordCutShortIsReportedAndTheOldOneStays)
{
    const QString folder = testenv::makeTempDir("private-record") + "/export/";
    ASSERT_TRUE(platform::ensurePrivateFolder(folder));
    ASSERT_TRUE(platform::recordFile(folder, "first.tiff"));
    auto record = [&] {
        QFile f(folder + platform::recordFileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    };
    const QByteArray before = record();
    ASSERT_EQ(before, "first.tiff\n");
    {
        testenv::CFileSizeLimit limit(before.size() + 4);
        ASSERT_TRUE(limit.IsSet());
        EXPECT_FALSE(platform::recordFile(folder, "second.tiff"));
    }
    EXPECT_EQ(record(), before);
}
