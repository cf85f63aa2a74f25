// A disk that fills up while a project or an undo point is written: with the
// room for a file cut at every 4 KB step up to the largest file the save
// writes, the save either ends with the new project whole and says it
// saved, or says it failed and leaves the previous project exactly as it
// was, never a success over a file the disk cut short.

#include "AppTestUtil.h"
#include "app/ProjectFile.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/IProject.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"
#include "tests/support/FileSizeLimit.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>

using namespace apptest;

namespace test_ProjectFullDisk_local {

namespace {

constexpr qint64 kStep = 4096;

// A smooth gradient: the program enlarges a small picture, and the stored
// buffers of a smooth one pack into parts of a few kilobytes.
QString writePicture(const QString &path, int w, int h, int level)
{
    FIBITMAP *bitmap = FreeImage_Allocate(w, h, 24);
    for (int y = 0; y < h; ++y) {
        BYTE *row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < w; ++x) {
            const int v = std::min(255, level + x / 4 + y / 8);
            row[x * 3] = BYTE(v);
            row[x * 3 + 1] = BYTE(255 - v);
            row[x * 3 + 2] = BYTE((v * 7) & 255);
        }
    }
    FreeImage_Save(FIF_JPEG, bitmap, path.toLocal8Bit().constData(), JPEG_QUALITYSUPERB);
    FreeImage_Unload(bitmap);
    return path;
}

// Every file and folder under a folder (hidden ones included) with its
// bytes; folders end in "/".
using Tree = std::map<QString, QByteArray>;

Tree treeOf(const QString &root, const QStringList &names = {})
{
    Tree tree;
    const QDir base(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = base.relativeFilePath(info.filePath());
        if (!names.isEmpty() && !names.contains(name.section('/', 0, 0)))
            continue;
        if (info.isDir()) {
            tree[name + "/"];
            continue;
        }
        QFile file(info.filePath());
        tree[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    return tree;
}

// The pair's id is new with every save.
Tree withoutIds(Tree tree)
{
    static const QRegularExpression id("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    for (auto &entry : tree)
        entry.second = QString::fromLatin1(entry.second).replace(id, "<id>").toLatin1();
    return tree;
}

qint64 largestFile(const Tree &tree)
{
    qint64 largest = 0;
    for (const auto &entry : tree)
        largest = std::max<qint64>(largest, entry.second.size());
    return largest;
}

// Names the entries in which two trees differ, with their sizes.
std::string difference(const Tree &a, const Tree &b)
{
    std::string text;
    Tree all = a;
    all.insert(b.begin(), b.end());
    for (const auto &entry : all) {
        const auto x = a.find(entry.first), y = b.find(entry.first);
        if (x != a.end() && y != b.end() && x->second == y->second)
            continue;
        text += entry.first.toStdString() + " (" + (x == a.end() ? "-" : std::to_string(x->second.size())) +
                " / " + (y == b.end() ? "-" : std::to_string(y->second.size())) + ") ";
    }
    return text;
}

void putTree(const QString &root, const Tree &tree)
{
    QDir(root).removeRecursively();
    QDir().mkpath(root);
    for (const auto &entry : tree) {
        const QString path = root + "/" + entry.first;
        if (entry.first.endsWith('/')) {
            QDir().mkpath(path);
            continue;
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(entry.second), entry.second.size());
    }
}

// A data buffer is written in one part per worker thread: with sixteen, a
// small project's parts are smaller than its project file, and each kind of
// file meets a cut of its own in the sweep.
class ManyParts
{
public:
    ManyParts() : m_iThreads(MP_UI_GetIdealThreadCount()) { MP_UI_SetIdealThreadCount(16); }
    ~ManyParts() { MP_UI_SetIdealThreadCount(m_iThreads); }
    ManyParts(const ManyParts &) = delete;
    ManyParts &operator=(const ManyParts &) = delete;

private:
    int m_iThreads;
};

// The main window with its message boxes recorded instead of shown.
class RecordingWindow : public HDRMainWindow
{
public:
    RecordingWindow() : HDRMainWindow(-1, QString(), QStringLiteral("test system")) {}
    QStringList boxes;
    void showNotice(const QString &, const QString &text) override { boxes << text; }

protected:
    bool runMessageBox(QMessageBox::Icon, const QString &, const QString &text, const QString &, const QString &,
                       bool) override
    {
        boxes << text;
        return false;
    }
};

class ProjectFullDiskTest : public apptest::WindowSuite<>
{
protected:
    void SetUp() override
    {
        // A small screen keeps the undo point's timeline picture small.
        m_pWorld = std::make_unique<ScopedWindowWorld>("fulldisk", QStringList{"varnookpp_v3_000_neutral.ini"},
                                                       QRect(0, 0, 960, 720));
        w = std::make_unique<RecordingWindow>();
    }
    void TearDown() override
    {
        w.reset();
        m_pWorld.reset();
    }
    void open(const QString &name, int width, int height, int level)
    {
        w->loadImage(writePicture(m_pWorld->filesFolder() + "/" + name, width, height, level));
        ASSERT_NE(w->m_pExposureSeries, nullptr);
    }

    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    std::unique_ptr<RecordingWindow> w;
};

} // namespace

TEST_F(ProjectFullDiskTest, ASaveOnAFullDiskKeepsTheOldProjectOrWritesTheNewOneWhole)
{
    const QString folder = m_pWorld->filesFolder() + "/project";
    const QString path = folder + "/Haus.varnookProject";
    open("alt.jpg", 200, 100, 40);
    ASSERT_TRUE(w->SaveProjectFromFilePath(path));
    const Tree old = treeOf(folder);

    ASSERT_TRUE(w->newProject());
    open("neu.jpg", 120, 80, 90);
    const ManyParts parts;
    // The new project as a disk with room writes it.
    ASSERT_TRUE(w->SaveProjectFromFilePath(path));
    const Tree written = treeOf(folder);
    const Tree whole = withoutIds(written);
    const qint64 largest = largestFile(written);
    ASSERT_GT(largest, 2 * kStep);

    for (qint64 room = 0; room <= largest + kStep; room += kStep) {
        SCOPED_TRACE(room);
        putTree(folder, old);
        w->boxes.clear();
        bool saved = false;
        {
            testenv::CFileSizeLimit limit(room);
            ASSERT_TRUE(limit.IsSet());
            saved = w->SaveProjectFromFilePath(path);
        }
        const Tree after = treeOf(folder);
        if (saved) {
            EXPECT_TRUE(withoutIds(after) == whole) << "saved, but not whole: " << difference(withoutIds(after), whole);
            EXPECT_TRUE(w->boxes.isEmpty()) << w->boxes.join(" | ").toStdString();
        } else {
            EXPECT_TRUE(after == old) << "the old project changed: " << difference(after, old);
            EXPECT_FALSE(w->boxes.isEmpty()) << "the failed save is not reported";
        }
        if (room > largest) {
            EXPECT_TRUE(saved) << "the disk had room for every file";
        }
    }
}

// The disk fills up, or the project's folder loses its write permission or
// turns read-only, once the save puts its first file in place (played
// through the writer, as tests run as root). The message says the system's
// reason and guesses at a full disk only for a full disk; every temporary
// the save could not remove is named; the old project stays as it was.
TEST_F(ProjectFullDiskTest, AFailedSaveSaysTheSystemsReasonAndNamesWhatItLeft)
{
    const QString folder = m_pWorld->filesFolder() + "/project";
    const QString path = folder + "/Haus.varnookProject";
    open("alt.jpg", 200, 100, 40);
    ASSERT_TRUE(w->SaveProjectFromFilePath(path));
    const Tree old = treeOf(folder);
    ASSERT_TRUE(w->newProject());
    open("neu.jpg", 120, 80, 90);

    const struct {
        const char *what;
        int error;
    } cases[] = {{"a full disk", ENOSPC}, {"permission taken", EACCES}, {"read-only file system", EROFS}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        putTree(folder, old);
        w->boxes.clear();
        platform::setBeforeRenameHookForTest([&](const QString &, const QString &to) {
            if (!to.startsWith(folder + "/"))
                return;
            if (c.error == ENOSPC)
                platform::setWriteFaultForTest(0);
            else
                platform::setFolderFaultForTest(c.error);
        });
        const bool saved = w->SaveProjectFromFilePath(path);
        platform::setBeforeRenameHookForTest({});
        platform::setFolderFaultForTest(0);
        platform::setWriteFaultForTest(-1);
        EXPECT_FALSE(saved);
        const QString shown = w->boxes.join(" | ");
        if (c.error == ENOSPC) {
            EXPECT_TRUE(shown.contains("Das Projekt konnte nicht vollständig gespeichert werden (Datenträger voll?). "
                                       "Das bisher gespeicherte Projekt bleibt unverändert."))
                << shown.toStdString();
        } else {
            EXPECT_TRUE(shown.contains("Das Projekt konnte nicht gespeichert werden. Das bisher gespeicherte "
                                       "Projekt bleibt unverändert."))
                << shown.toStdString();
            EXPECT_FALSE(shown.contains("Datenträger voll")) << shown.toStdString();
        }
        EXPECT_TRUE(shown.contains(qt_error_string(c.error))) << shown.toStdString();

        // What the save left beside the old project is named, and only that.
        const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        int named = 0;
        for (const QString &name : left) {
            if (old.count(name) || old.count(name + "/"))
                continue;
            const QString leftPath = folder + "/" + name;
            const bool isFolder = QFileInfo(leftPath).isDir();
            EXPECT_TRUE(shown.contains((isFolder ? "Der temporäre Ordner " : "Die temporäre Datei ") + leftPath +
                                       " konnte nicht entfernt werden."))
                << name.toStdString() << ": " << shown.toStdString();
            EXPECT_TRUE(isFolder ? QDir(leftPath).removeRecursively() : QFile::remove(leftPath));
            ++named;
        }
        EXPECT_EQ(named, shown.count("konnte nicht entfernt werden")) << shown.toStdString();
        if (c.error != ENOSPC) {
            EXPECT_GT(named, 0) << "the refused removal left nothing";
        }
        const Tree after = treeOf(folder);
        EXPECT_TRUE(after == old) << "the old project changed: " << difference(after, old);
    }
}

namespace {

// Writes one key, as the docks do.
struct KeyParticipant : IProject {
    QString value;
    void SaveProject(QSettings &settings, const QString &) const override
    {
        settings.setValue("Test/Value", value);
    }
    void LoadProject(QSettings &, const QString &) override {}
};

} // namespace

// The small files of a pair (the project file, "folder.id", "timeline.ini"
// and the undo points it carries) cut at every 8 bytes: the save fails and
// the old pair stays, or the new pair is whole.
TEST(ProjectFullDisk, TheSmallFilesOfAPairAreNeverCut)
{
    const QString folder = testenv::makeTempDir("fulldisk-pair");
    const QString user = testenv::makeTempDir("fulldisk-pair-user") + "/";
    putTree(user + "temp0", {{"undo.dat", QByteArray(200, 'u')}, {"sub/", {}}, {"sub/part.dat", "part"}});
    ProjectFile::SSaveRequest request;
    request.sProjectPath = folder + "/Haus.varnookProject";
    request.bSaveTimeline = true;
    request.iUndoLevel = 0;
    request.sUserFolder = user;
    KeyParticipant participant;
    participant.value = "alt";
    ASSERT_EQ(ProjectFile::Save(request).eResult, ProjectFile::ESaveResult::eOk);
    const Tree old = treeOf(folder);
    participant.value = QString(300, 'n');
    ASSERT_EQ(ProjectFile::Save(request).eResult, ProjectFile::ESaveResult::eOk);
    const Tree written = treeOf(folder);
    const Tree whole = withoutIds(written);
    const qint64 largest = largestFile(written);

    for (qint64 room = 0; room <= largest + 8; room += 8) {
        SCOPED_TRACE(room);
        putTree(folder, old);
        ProjectFile::SSaveOutcome outcome;
        {
            testenv::CFileSizeLimit limit(room);
            ASSERT_TRUE(limit.IsSet());
            outcome = ProjectFile::Save(request);
        }
        const Tree after = treeOf(folder);
        if (outcome.eResult == ProjectFile::ESaveResult::eOk) {
            EXPECT_TRUE(withoutIds(after) == whole) << "saved, but not whole: " << difference(withoutIds(after), whole);
        } else {
            EXPECT_EQ(outcome.eResult, ProjectFile::ESaveResult::eWriteFailed);
            EXPECT_TRUE(after == old) << "the old project changed: " << difference(after, old);
        }
        if (room > largest) {
            EXPECT_EQ(outcome.eResult, ProjectFile::ESaveResult::eOk) << "the disk had room for every file";
        }
    }
}

// An undo point is a project of its own in the per-user folder: it is made
// whole, or the failure is reported and no point is left.
TEST_F(ProjectFullDiskTest, AnUndoPointOnAFullDiskIsWholeOrNotMade)
{
    const QString user = platform::userFolder();
    const QStringList pair{"undo.varnookProject", "undo.varnookdata"};
    // The thumbnail's files are left out when they cannot be written (the
    // entry shows the picture from memory), but never cut.
    const QStringList thumbnail{"undo.png", "undo.dat"};
    open("bild.jpg", 120, 80, 60);
    const ManyParts parts;
    ASSERT_TRUE(w->SaveUndo());
    const Tree written = treeOf(user + "temp0", pair);
    const Tree whole = withoutIds(written);
    const Tree pictures = treeOf(user + "temp0", thumbnail);
    ASSERT_EQ(pictures.size(), 2u);
    const qint64 largest = std::max(largestFile(written), largestFile(pictures));
    ASSERT_GT(largest, 2 * kStep);

    for (qint64 room = 0; room <= largest + kStep; room += kStep) {
        SCOPED_TRACE(room);
        const int level = w->m_iUndoLevel;
        const QString folder = user + ProjectFile::UndoFolderName(level + 1);
        w->boxes.clear();
        bool made = false;
        {
            testenv::CFileSizeLimit limit(room);
            ASSERT_TRUE(limit.IsSet());
            made = w->SaveUndo();
        }
        if (made) {
            EXPECT_EQ(w->m_iUndoLevel, level + 1);
            const Tree after = withoutIds(treeOf(folder, pair));
            EXPECT_TRUE(after == whole) << "made, but not whole: " << difference(after, whole);
            for (const auto &entry : treeOf(folder, thumbnail))
                EXPECT_EQ(entry.second, pictures.at(entry.first)) << entry.first.toStdString();
            EXPECT_TRUE(w->boxes.isEmpty()) << w->boxes.join(" | ").toStdString();
        } else {
            EXPECT_EQ(w->m_iUndoLevel, level);
            EXPECT_FALSE(QFileInfo::exists(folder)) << "a failed point left files";
            EXPECT_FALSE(w->boxes.isEmpty()) << "the failed point is not reported";
        }
        if (room > largest) {
            EXPECT_TRUE(made) << "the disk had room for every file";
        }
    }
}

} // namespace test_ProjectFullDisk_local
