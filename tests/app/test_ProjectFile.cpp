// The project file pair: naming, the main-window keys, the participants'
// data folder, the undo points it carries, and that a failed save keeps the
// previous project whole.

#include "app/ProjectFile.h"
#include "gui/base/IProject.h"
#include "platform/DataBufferFiles.h"
#include "platform/IniFile.h"
#include "platform/SafeFile.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_ProjectFile_local {

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Writes one key and one buffer file, as the docks and the series do; can
// report a failed buffer write.
struct FileParticipant : IProject {
    QByteArray content = "pixels";
    bool fail = false;
    void SaveProject(QSettings &settings, const QString &folder) const override
    {
        settings.setValue("Test/Content", QString::fromLatin1(content));
        QFile f(folder + "/CMap0000.dat");
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
        if (fail)
            ReportSaveFailure(f.fileName());
    }
    void LoadProject(QSettings &settings, const QString &folder) override
    {
        loadedKey = settings.value("Test/Content").toString();
        loadedFile = readAll(folder + "/CMap0000.dat");
    }
    QString loadedKey;
    QByteArray loadedFile;
};

ProjectFile::SSaveRequest request(const QString &path)
{
    ProjectFile::SSaveRequest r;
    r.sProjectPath = path;
    return r;
}

} // namespace

TEST(ProjectFile, DataFolderBesideTheFile)
{
    const struct {
        const char *project, *data;
    } cases[] = {
        {"/Users/user/Bilder/Haus.varnookProject", "/Users/user/Bilder/Haus.varnookdata"},
        {"/Users/user/Bilder/Haus", "/Users/user/Bilder/Haus.varnookdata"},
        {"/a/b.c/Haus.alt.varnookProject", "/a/b.c/Haus.alt.varnookdata"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProjectFile::DataFolderOf(c.project), c.data) << c.project;
}

TEST(ProjectFile, RoundTripThroughTheParticipants)
{
    const QString folder = testenv::makeTempDir("project-roundtrip");
    const QString path = folder + "/Haus.varnookProject";
    FileParticipant participant;
    auto r = request(path);
    r.bPostProcessing = true;
    ASSERT_EQ(ProjectFile::Save(r).eResult, ProjectFile::ESaveResult::eOk);

    QSettings written(path, QSettings::IniFormat);
    EXPECT_EQ(written.value("Version").toInt(), 300);
    EXPECT_EQ(written.value("SaveMode").toInt(), CExposureSeries::PROJECT_SAVE_MODE);
    EXPECT_TRUE(written.value("PostProcessing").toBool());
    EXPECT_FALSE(written.value("IsActualProjectUndo").toBool());
    EXPECT_EQ(readAll(folder + "/Haus.varnookdata/CMap0000.dat"), "pixels");
    // Only the pair is left: no temporaries.
    QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left, (QStringList{"Haus.varnookProject", "Haus.varnookdata"}));

    ProjectFile::SHeader header;
    ASSERT_EQ(ProjectFile::ReadHeader(path, header), ProjectFile::EOpenCheck::eOk);
    EXPECT_TRUE(header.bPostProcessing);
    EXPECT_EQ(header.iSaveMode, CExposureSeries::PROJECT_SAVE_MODE);
    QSettings settings(path, QSettings::IniFormat);
    IProject::Load(settings, ProjectFile::DataFolderOf(path));
    EXPECT_EQ(participant.loadedKey, "pixels");
    EXPECT_EQ(participant.loadedFile, "pixels");
}

TEST(ProjectFile, VersionsAndMissingPieces)
{
    const QString folder = testenv::makeTempDir("project-versions");
    const struct {
        const char *ini;
        bool dataFolder;
        ProjectFile::EOpenCheck expected;
        const char *log;
    } cases[] = {
        {"[General]\nPostProcessing=true\n", true, ProjectFile::EOpenCheck::eOk, "Loading with Mode: 3\n"},
        {"[General]\nVersion=300\nSaveMode=8\n", true, ProjectFile::EOpenCheck::eOk, "Loading with Mode: 8\n"},
        {"[General]\nVersion=301\n", true, ProjectFile::EOpenCheck::eIncompatible, "Loading with Mode: 3\n"},
        {"[General]\nVersion=300\n", false, ProjectFile::EOpenCheck::eIncomplete, ""},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString path = folder + QString("/p%1.varnookProject").arg(n++);
        writeFile(path, c.ini);
        if (c.dataFolder)
            QDir().mkpath(ProjectFile::DataFolderOf(path));
        ProjectFile::SHeader header;
        testing::internal::CaptureStdout();
        EXPECT_EQ(ProjectFile::ReadHeader(path, header), c.expected) << c.ini;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.log) << c.ini;
    }
}

TEST(ProjectFile, UndoPointsFollowTheLevelAndStaleOnesGo)
{
    const QString folder = testenv::makeTempDir("project-undo");
    const QString user = testenv::makeTempDir("project-undo-user") + "/";
    const QString path = folder + "/Haus.varnookProject";
    const QString data = ProjectFile::DataFolderOf(path);
    for (int i = 0; i <= 5; ++i)
        writeFile(data + QString("/temp%1/undo.dat").arg(i), "stale");
    for (int i = 0; i <= 2; ++i)
        writeFile(user + QString("temp%1/undo.dat").arg(i), QByteArray::number(i));
    auto r = request(path);
    r.bSaveTimeline = true;
    r.iUndoLevel = 2;
    r.sUserFolder = user;
    ASSERT_EQ(ProjectFile::Save(r).eResult, ProjectFile::ESaveResult::eOk);
    QStringList undo = QDir(data).entryList({"temp*"}, QDir::Dirs);
    undo.sort();
    EXPECT_EQ(undo, (QStringList{"temp0", "temp1", "temp2"}));
    EXPECT_EQ(readAll(data + "/temp1/undo.dat"), "1");
    EXPECT_EQ(ProjectFile::ReadTimelineLevel(data), 2);

    // Loading copies them back into the per-user folder.
    const QString other = testenv::makeTempDir("project-undo-restore") + "/";
    EXPECT_TRUE(ProjectFile::RestoreUndoFolders(data, other, 2, {}));
    EXPECT_EQ(readAll(other + "temp2/undo.dat"), "2");
}

TEST(ProjectFile, UndoLevelFromTheFileIsBounded)
{
    const QString root = testenv::makeTempDir("project-undolevel");
    int n = 0;
    const struct {
        const char *value;
        std::optional<int> expected;
    } cases[] = {{"-1", -1}, {"0", 0}, {"49999", 49999}, {"50000", std::nullopt},
                 {"1000000000", std::nullopt}, {"-2", std::nullopt}, {"viele", std::nullopt}};
    for (const auto &c : cases) {
        // One folder per case: the settings cache keys on the file.
        const QString data = root + QString("/%1").arg(n++);
        writeFile(data + "/timeline.ini", QByteArray("[General]\nundolevel=") + c.value + "\n");
        EXPECT_EQ(ProjectFile::ReadTimelineLevel(data), c.expected) << c.value;
    }
    bool present = true;
    EXPECT_EQ(ProjectFile::ReadTimelineLevel(root, &present), std::nullopt);
    EXPECT_FALSE(present);
}

// The point the saved work stood at is outside input too: a point beyond
// the level or no number marks none; a file from before the key was kept
// marks the newest.
TEST(ProjectFile, CurrentPointFromTheFileIsBounded)
{
    const QString root = testenv::makeTempDir("project-currentpoint");
    int n = 0;
    const struct {
        const char *line;
        int expected;
    } cases[] = {{"currentpoint=1", 1}, {"currentpoint=0", 0}, {"currentpoint=2", 2}, {"currentpoint=-1", -1},
                 {"currentpoint=3", -1}, {"currentpoint=-2", -1}, {"currentpoint=zwei", -1}, {"", 2}};
    for (const auto &c : cases) {
        const QString data = root + QString("/%1").arg(n++);
        writeFile(data + "/timeline.ini", QByteArray("[General]\nundolevel=2\n") + c.line + "\n");
        EXPECT_EQ(ProjectFile::ReadTimelineCurrentPoint(data, 2), c.expected) << c.line;
    }
}

TEST(ProjectFile, AFailedWriteKeepsThePreviousProject)
{
    const QString folder = testenv::makeTempDir("project-full");
    const QString path = folder + "/Haus.varnookProject";
    FileParticipant participant;
    participant.content = "old";
    ASSERT_EQ(ProjectFile::Save(request(path)).eResult, ProjectFile::ESaveResult::eOk);
    const QByteArray before = readAll(path);

    participant.content = "new";
    participant.fail = true; // the disk filled up while the buffers were written
    const ProjectFile::SSaveOutcome outcome = ProjectFile::Save(request(path));
    EXPECT_EQ(outcome.eResult, ProjectFile::ESaveResult::eWriteFailed);
    EXPECT_TRUE(outcome.sDetail.endsWith("CMap0000.dat"));
    EXPECT_EQ(readAll(path), before);
    EXPECT_EQ(readAll(folder + "/Haus.varnookdata/CMap0000.dat"), "old");
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
}

TEST(ProjectFile, ReplacingTheDataFolderNeverFollowsLinks)
{
    const QString folder = testenv::makeTempDir("project-links");
    const QString outside = testenv::makeTempDir("project-links-outside");
    writeFile(outside + "/keep.jpg", "photo");
    const QString path = folder + "/Haus.varnookProject";
    QDir().mkpath(folder + "/Haus.varnookdata");
    ASSERT_TRUE(QFile::link(outside, folder + "/Haus.varnookdata/link"));
    FileParticipant participant;
    ASSERT_EQ(ProjectFile::Save(request(path)).eResult, ProjectFile::ESaveResult::eOk);
    EXPECT_EQ(readAll(outside + "/keep.jpg"), "photo");
    EXPECT_FALSE(QFileInfo::exists(folder + "/Haus.varnookdata/link"));
}

// While the participants write, the data folder the save replaces is named
// to them, untouched, so that they may take over files that hold what they
// would write again; none for a first save or a data folder that is a link.
TEST(ProjectFile, ParticipantsSeeTheDataFolderTheSaveReplaces)
{
    struct Earlier : FileParticipant {
        void SaveProject(QSettings &settings, const QString &folder) const override
        {
            named.push_back(EarlierDataFolder());
            before.push_back(readAll(EarlierDataFolder() + "/CMap0000.dat"));
            FileParticipant::SaveProject(settings, folder);
        }
        mutable QStringList named;
        mutable QList<QByteArray> before;
    };
    const QString folder = testenv::makeTempDir("project-earlier");
    const QString path = folder + "/Haus.varnookProject", data = folder + "/Haus.varnookdata";
    Earlier participant;
    participant.content = "first";
    ASSERT_EQ(ProjectFile::Save(request(path)).eResult, ProjectFile::ESaveResult::eOk);
    participant.content = "second";
    ASSERT_EQ(ProjectFile::Save(request(path)).eResult, ProjectFile::ESaveResult::eOk);
    EXPECT_EQ(participant.named, (QStringList{QString(), data}));
    EXPECT_EQ(participant.before.value(1), "first");
    EXPECT_TRUE(IProject::EarlierDataFolder().isEmpty()) << "named after the save";

    const QString other = testenv::makeTempDir("project-earlier-other");
    const QString linked = folder + "/Link.varnookProject";
    ASSERT_TRUE(QFile::link(other, folder + "/Link.varnookdata"));
    ASSERT_EQ(ProjectFile::Save(request(linked)).eResult, ProjectFile::ESaveResult::eOk);
    EXPECT_EQ(participant.named.value(2), QString());
}

namespace {

const char *stepName(ProjectFile::ESwapStep step)
{
    switch (step) {
    case ProjectFile::ESwapStep::eRemoveStalePrevious: return "remove stale previous";
    case ProjectFile::ESwapStep::eDataAside: return "data folder aside";
    case ProjectFile::ESwapStep::eNewData: return "new data folder in";
    case ProjectFile::ESwapStep::eNewProjectFile: return "new project file in";
    case ProjectFile::ESwapStep::eRemovePrevious: return "remove previous";
    }
    return "";
}

constexpr ProjectFile::ESwapStep kSteps[] = {
    ProjectFile::ESwapStep::eRemoveStalePrevious, ProjectFile::ESwapStep::eDataAside,
    ProjectFile::ESwapStep::eNewData, ProjectFile::ESwapStep::eNewProjectFile,
    ProjectFile::ESwapStep::eRemovePrevious};

// Saves with the participant's content, the swap meeting `fault` at `at`.
void saveWithFault(FileParticipant &participant, const QString &path, const QByteArray &content,
                   std::optional<ProjectFile::ESwapStep> at, ProjectFile::ESwapFault fault)
{
    participant.content = content;
    ProjectFile::SetSwapFaultForTest([&](ProjectFile::ESwapStep step) {
        return at && step == *at ? fault : ProjectFile::ESwapFault::eNone;
    });
    ProjectFile::Save(request(path));
    ProjectFile::SetSwapFaultForTest({});
}

// Opens the project the way the main window does and returns what the
// participant read: its key and its buffer file, which must agree.
QString reopen(FileParticipant &participant, const QString &path)
{
    ProjectFile::SHeader header;
    testing::internal::CaptureStdout();
    const ProjectFile::EOpenCheck check = ProjectFile::ReadHeader(path, header);
    testing::internal::GetCapturedStdout();
    if (check != ProjectFile::EOpenCheck::eOk)
        return "not opened";
    participant.loadedKey.clear();
    participant.loadedFile.clear();
    QSettings settings(path, QSettings::IniFormat);
    IProject::Load(settings, ProjectFile::DataFolderOf(path));
    if (participant.loadedKey != QString::fromLatin1(participant.loadedFile))
        return "settings " + participant.loadedKey + " with pixels " + participant.loadedFile;
    return participant.loadedKey;
}

} // namespace

// A save that crashes before any step of the swap, or whose step fails,
// leaves a project that opens whole: the project file and the buffers of
// the old save, or both of the new one, never a mix and never none. (The
// contents differ in length, so that the settings cache sees every change.)
TEST(ProjectFile, ACrashOrFailureAtEveryStepOfTheSwapLeavesAWholeProject)
{
    FileParticipant participant;
    int n = 0;
    for (const ProjectFile::ESwapStep at : kSteps) {
        for (const ProjectFile::ESwapFault fault : {ProjectFile::ESwapFault::eCrash, ProjectFile::ESwapFault::eFail}) {
            const bool crash = fault == ProjectFile::ESwapFault::eCrash;
            SCOPED_TRACE(std::string(crash ? "crash before " : "failure of ") + stepName(at));
            const QString folder = testenv::makeTempDir(QString("project-swap%1").arg(n++));
            const QString path = folder + "/Haus.varnookProject";
            saveWithFault(participant, path, "old", std::nullopt, ProjectFile::ESwapFault::eNone);
            saveWithFault(participant, path, "newer", at, fault);
            const QString opened = reopen(participant, path);
            const bool newDone = at == ProjectFile::ESwapStep::eRemovePrevious;
            if (crash)
                EXPECT_TRUE(opened == "old" || opened == "newer") << opened.toStdString();
            else
                EXPECT_EQ(opened, newDone ? "newer" : "old");
            // Reopened twice, it stays the same project.
            EXPECT_EQ(reopen(participant, path), opened);
        }
    }
}

// A crash before the new data folder or the new project file goes in leaves
// a torn pair; the next save, with nobody opening the project in between,
// must not throw away the half that belongs to the project file.
TEST(ProjectFile, TheSaveAfterACrashKeepsAWholeProject)
{
    FileParticipant participant;
    int n = 0;
    for (const ProjectFile::ESwapStep first :
         {ProjectFile::ESwapStep::eNewData, ProjectFile::ESwapStep::eNewProjectFile}) {
        std::vector<std::optional<ProjectFile::ESwapStep>> seconds(std::begin(kSteps), std::end(kSteps));
        seconds.push_back(std::nullopt);
        for (const auto &second : seconds) {
            SCOPED_TRACE(std::string("crash before ") + stepName(first) + ", then before " +
                         (second ? stepName(*second) : "nothing"));
            const QString folder = testenv::makeTempDir(QString("project-twice%1").arg(n++));
            const QString path = folder + "/Haus.varnookProject";
            saveWithFault(participant, path, "old", std::nullopt, ProjectFile::ESwapFault::eNone);
            saveWithFault(participant, path, "newer", first, ProjectFile::ESwapFault::eCrash);
            // No one opened it in between: the next save comes straight away.
            saveWithFault(participant, path, "newest", second, ProjectFile::ESwapFault::eCrash);
            const QString opened = reopen(participant, path);
            if (second)
                EXPECT_TRUE(opened == "old" || opened == "newer" || opened == "newest") << opened.toStdString();
            else
                EXPECT_EQ(opened, "newest");
        }
    }
}

// A project file and a data folder that belong to different saves are not
// opened as one project; a pair from before the id opens as it always did,
// and its data folder set aside by an interrupted save comes back.
TEST(ProjectFile, PairsAreMatchedByTheirId)
{
    FileParticipant participant;
    const QString a = testenv::makeTempDir("project-id-a") + "/Haus.varnookProject";
    const QString b = testenv::makeTempDir("project-id-b") + "/Haus.varnookProject";
    saveWithFault(participant, a, "alpha", std::nullopt, ProjectFile::ESwapFault::eNone);
    saveWithFault(participant, b, "beta!", std::nullopt, ProjectFile::ESwapFault::eNone);
    ASSERT_EQ(reopen(participant, a), "alpha");
    // b's data folder copied over a's.
    ASSERT_TRUE(ProjectFile::RemoveTree(ProjectFile::DataFolderOf(a)));
    ASSERT_TRUE(ProjectFile::CopyTree(ProjectFile::DataFolderOf(b), ProjectFile::DataFolderOf(a)));
    EXPECT_EQ(reopen(participant, a), "not opened");

    // A pair without ids, as earlier versions wrote it.
    const QString folder = testenv::makeTempDir("project-id-legacy");
    const QString legacy = folder + "/Alt.varnookProject";
    writeFile(legacy, "[General]\nVersion=300\nSaveMode=1\n[Test]\nContent=alt\n");
    writeFile(folder + "/.Alt.varnookdata.previous/CMap0000.dat", "alt");
    EXPECT_EQ(reopen(participant, legacy), "alt"); // set aside by a save that died, now back
    EXPECT_TRUE(QFileInfo(folder + "/Alt.varnookdata").isDir());
    EXPECT_EQ(reopen(participant, legacy), "alt");
}

namespace {

// The file (device and inode) a name stands for.
std::pair<dev_t, ino_t> fileOf(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {0, 0};
    return {st.st_dev, st.st_ino};
}

// Writes its picture as the series does: a set of four compressed parts
// that takes over the parts of the save it replaces holding the same bytes.
struct BufferParticipant : IProject {
    QByteArray tag;
    std::vector<unsigned char> pixels;
    void SaveProject(QSettings &settings, const QString &folder) const override
    {
        settings.setValue("Test/Content", QString::fromLatin1(tag));
        const unsigned char *p = pixels.data();
        const QString earlier = EarlierDataFolder();
        platform::SDataBufferSource source{folder + "/CMap0000.dat", pixels.size(),
                                           [p](uint64_t offset, uint64_t, unsigned char *) { return p + offset; },
                                           earlier.isEmpty() ? QString() : earlier + "/CMap0000.dat"};
        const auto inOrder = [](int count, const std::function<void(int)> &job) {
            for (int i = 0; i < count; ++i)
                job(i);
        };
        if (platform::SaveDataBuffers({source}, 4, platform::SDataBufferFormat{true, -1}, 0, inOrder) != 0)
            ReportSaveFailure(source.name);
    }
    void LoadProject(QSettings &settings, const QString &folder) override
    {
        loadedTag = settings.value("Test/Content").toString();
        loaded.assign(pixels.size(), 0);
        if (platform::LoadDataBuffer(loaded.data(), loaded.size(), folder + "/CMap0000.dat", true))
            loaded.clear();
    }
    QString loadedTag;
    std::vector<unsigned char> loaded;
};

std::vector<unsigned char> picture(unsigned seed)
{
    std::vector<unsigned char> v(40000);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<unsigned char>((i * 2654435761u + seed * 97u) >> 13);
    return v;
}

// Opens the project as the main window does: the tag it names, when the
// picture it read is the one saved with that tag; what it found otherwise.
QString reopenBuffers(BufferParticipant &participant, const QString &path,
                      const std::map<QString, std::vector<unsigned char>> &saved)
{
    ProjectFile::SHeader header;
    testing::internal::CaptureStdout();
    const ProjectFile::EOpenCheck check = ProjectFile::ReadHeader(path, header);
    testing::internal::GetCapturedStdout();
    if (check != ProjectFile::EOpenCheck::eOk)
        return "not opened";
    QSettings settings(path, QSettings::IniFormat);
    IProject::Load(settings, ProjectFile::DataFolderOf(path));
    const auto it = saved.find(participant.loadedTag);
    if (it == saved.end() || it->second != participant.loaded)
        return "settings " + participant.loadedTag + " with other pixels";
    return participant.loadedTag;
}

} // namespace

// A save that takes over files of the one it replaces, killed at each of
// its renames (a file written, a part linked), leaves the old project or
// the new one whole, and the next save completes. The new picture differs
// from the old in one of its four parts, so that three are linked.
TEST(ProjectFile, ASaveThatTakesOverFilesKilledAtAnyRenameLeavesAWholeProject)
{
    BufferParticipant participant;
    std::map<QString, std::vector<unsigned char>> saved{{"old", picture(1)}, {"newer", picture(1)}};
    saved["newer"][15000] ^= 0x40;
    for (int kill = 1;; ++kill) {
        SCOPED_TRACE(kill);
        ASSERT_LT(kill, 50);
        const QString folder = testenv::makeTempDir(QString("project-kill%1").arg(kill));
        const QString path = folder + "/Haus.varnookProject";
        participant.tag = "old";
        participant.pixels = saved["old"];
        ASSERT_EQ(ProjectFile::Save(request(path)).eResult, ProjectFile::ESaveResult::eOk);
        const QString set = ProjectFile::DataFolderOf(path) + "/CMap0000.dat";
        const auto oldPart0 = fileOf(set), oldPart1 = fileOf(set + "1");

        participant.tag = "newer";
        participant.pixels = saved["newer"];
        std::fflush(stdout);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int renames = 0;
            platform::setBeforeRenameHookForTest([&renames, kill](const QString &, const QString &) {
                if (++renames == kill)
                    ::_exit(7);
            });
            ::_exit(ProjectFile::Save(request(path)).eResult == ProjectFile::ESaveResult::eOk ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 1);
        const bool finished = WEXITSTATUS(status) == 0;
        const QString opened = reopenBuffers(participant, path, saved);
        if (finished) {
            EXPECT_EQ(opened, "newer");
            // The unchanged parts are the old save's files.
            EXPECT_EQ(fileOf(set), oldPart0);
            EXPECT_NE(fileOf(set + "1"), oldPart1);
            break;
        }
        EXPECT_TRUE(opened == "old" || opened == "newer") << opened.toStdString();
        ASSERT_EQ(ProjectFile::Save(request(path)).eResult, ProjectFile::ESaveResult::eOk);
        EXPECT_EQ(reopenBuffers(participant, path, saved), "newer");
    }
}

// Undo points carried into a project are the per-user folder's files under
// a second name (where the file system allows); rewriting an undo point's
// files afterwards, as the program does, leaves the project's copy as it
// was saved, and so does rewriting the copies restored from the project.
TEST(ProjectFile, RewritingAnUndoPointLeavesThePointsInTheProject)
{
    const QString folder = testenv::makeTempDir("project-undo-apart");
    const QString user = testenv::makeTempDir("project-undo-apart-user") + "/";
    const QString path = folder + "/Haus.varnookProject";
    const QString data = ProjectFile::DataFolderOf(path);
    const std::vector<unsigned char> pixels = picture(3);
    const auto writePoint = [&](const QString &point, const QByteArray &mark) {
        ASSERT_TRUE(platform::writeFileSafely(point + "undo.dat", mark));
        ASSERT_TRUE(platform::writeIniFile(
            point + "datetime.ini", [&mark](QSettings &s) { s.setValue("datetime", QString::fromLatin1(mark)); },
            true));
        auto changed = pixels;
        changed[0] = static_cast<unsigned char>(mark.size());
        ASSERT_TRUE(QDir().mkpath(point + "undo.varnookdata"));
        ASSERT_FALSE(platform::SaveDataBuffer(changed.data(), changed.size(), point + "undo.varnookdata/CMap0000.dat",
                                              2, platform::SDataBufferFormat{true, -1}));
    };
    const auto pointHolds = [&](const QString &point, const QByteArray &mark) {
        std::vector<unsigned char> back(pixels.size(), 0);
        auto expected = pixels;
        expected[0] = static_cast<unsigned char>(mark.size());
        return readAll(point + "undo.dat") == mark &&
               QSettings(point + "datetime.ini", QSettings::IniFormat).value("datetime").toString() ==
                   QString::fromLatin1(mark) &&
               !platform::LoadDataBuffer(back.data(), back.size(), point + "undo.varnookdata/CMap0000.dat", true) &&
               back == expected;
    };
    writePoint(user + "temp0/", "point");
    auto r = request(path);
    r.bSaveTimeline = true;
    r.iUndoLevel = 0;
    r.sUserFolder = user;
    ASSERT_EQ(ProjectFile::Save(r).eResult, ProjectFile::ESaveResult::eOk);
    const QString carried = data + "/temp0/";
    EXPECT_EQ(fileOf(carried + "undo.dat"), fileOf(user + "temp0/undo.dat"));
    EXPECT_EQ(fileOf(carried + "undo.varnookdata/CMap0000.dat1"),
              fileOf(user + "temp0/undo.varnookdata/CMap0000.dat1"));

    writePoint(user + "temp0/", "rewritten");
    EXPECT_TRUE(pointHolds(user + "temp0/", "rewritten"));
    EXPECT_TRUE(pointHolds(carried, "point"));

    const QString restoredUser = testenv::makeTempDir("project-undo-apart-restored") + "/";
    ASSERT_TRUE(ProjectFile::RestoreUndoFolders(data, restoredUser, 0, {}));
    EXPECT_EQ(fileOf(restoredUser + "temp0/undo.dat"), fileOf(carried + "undo.dat"));
    writePoint(restoredUser + "temp0/", "again");
    EXPECT_TRUE(pointHolds(restoredUser + "temp0/", "again"));
    EXPECT_TRUE(pointHolds(carried, "point"));
}

} // namespace test_ProjectFile_local
