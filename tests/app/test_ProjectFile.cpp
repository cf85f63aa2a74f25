// The project file pair: naming, the main-window keys, the participants'
// data folder, the undo points it carries, and that a failed save keeps the
// previous project whole.

#include "app/ProjectFile.h"
#include "gui/base/IProject.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <functional>
#include <optional>
#include <vector>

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

} // namespace test_ProjectFile_local
