// RAW development profiles in a temporary home folder: names and folders,
// writing and reading, the check that ties a file to its name, the next
// free user number, values that are no numbers, and failed writes.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

#include <unistd.h>

#include "images/rawmodule/RawModuleContentManagement.h"
#include "images/rawprofiles/RawModuleProfile.h"
#include "tests/support/FileSizeLimit.h"

namespace test_RawModuleProfile_local {

using P = CRawModuleProfile;
using F = CRawModuleProfileFile;
using D = SRawModuleData;
using C = CRawModuleContentManagement;

// A file that cannot be opened and an empty file both come back as an empty array.
// FailedWriteKeepsTheOldFile therefore asserts that its first read is not empty before it compares
// later reads with it.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates missing parent folders, so a test can place a file before a profile was ever stored. A
// failed ASSERT returns from this helper only: the calling test is marked as failed but runs on.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A profile file written by hand: the header keys given, then `params`.
QByteArray ProfileText(const QString &name, const QString &hash, int type, const QByteArray &params = {},
                       const char *version = "1")
{
    // ValidityOfFilesOnDisk cuts this text at fixed byte counts, so the order and length of the
    // lines matter. With version "1" and the name "A", the section line ends at byte 9, the major
    // version at 25, the minor version at 41 and the name at 51.
    QByteArray text = "[Header]\n";
    // A null version leaves the key out, which is a different case from a key with a bad number.
    if (version)
        text += QByteArray("iVersionMajor=") + version + "\n";
    text += "iVersionMinor=0\nstrName=" + name.toUtf8() + "\nstrHash=" + hash.toUtf8() +
            "\niType=" + QByteArray::number(type) + "\n";
    if (!params.isEmpty())
        text += "[Param]\n" + params;
    return text;
}

QStringList Names(const QList<P> &profiles)
{
    QStringList names;
    for (const P &p : profiles)
        names << p.GetFullFilename() + QLatin1Char('|') + p.GetName();
    return names;
}

// A fresh home folder per test; some values active, as the dialog leaves
// them for an image: exposure, temperature and the auto-fit flag, while
// the panorama flag and the other floats are not active.
class RawModuleProfile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // When an ASSERT fails in SetUp, GoogleTest skips the test body, so no test goes on with a
        // home folder that was not created.
        ASSERT_TRUE(m_Home.isValid());
        P::sSetHomePath(m_Home.path());
        // The home path and the set of active values are static and outlive a test, so the set is
        // emptied before this fixture's own choice is made.
        C::sDeactivateContent();
        C::sSetValueActive(D::eEXPOSE_EV);
        C::sSetValueActive(D::eWHITEBALANCE_TEMPERATURE);
        // This value and the auto-fit flag are active but get no default below. Their fallback is
        // what Clr leaves, which for the flag is false.
        C::sSetValueActive(D::eCOLORFILTER_PURPLE);
        C::sSetValueActive(D::eDISTORTION_AUTOFIT);
        m_Defaults.Clr();
        // 0.5, 0.25 and 0.75 are exact in binary floating point, so the tests can compare a
        // fallback with EXPECT_EQ.
        m_Defaults.SetValue(D::eEXPOSE_EV, 0.5f);
        m_Defaults.SetValue(D::eWHITEBALANCE_TEMPERATURE, 0.25f);
        m_Defaults.SetValue(D::eDETAIL_CLARITY, 0.75f);
        m_Defaults.SetValue(D::ePANORAMA_MODE, true);
    }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the static home path is reset while
        // the temporary folder still exists.
        C::sDeactivateContent();
        P::sSetHomePath(QString());
    }

    QString UserPath(int n) const { return P::sUserDirName() + "/" + P::sCreateUserFullFilename(n); }

    // Writes user profiles with the given numbers through the store.
    void AddUsers(std::initializer_list<int> numbers)
    {
        for (int n : numbers) {
            const P p = P::sCreateUserProfile(P::sCreateUserFullFilename(n), QString("User %1").arg(n), m_Defaults);
            ASSERT_TRUE(p.Store());
        }
    }

    QTemporaryDir m_Home;
    D m_Defaults;
};

TEST_F(RawModuleProfile, NamesFoldersAndDescriptors)
{
    EXPECT_EQ(P::sDirBaseName(), m_Home.path() + "/Ostello Series");
    EXPECT_EQ(P::sDirName(), m_Home.path() + "/Ostello Series/Camera Profiles");
    EXPECT_EQ(P::sUserDirName(), m_Home.path() + "/Ostello Series/User Camera Profiles");
    EXPECT_EQ(P::sCreateUserFullFilename(17), QString("UserProfile17.prf"));

    // One trailing ".prf" is cut and earlier dots stay, so "a.b.prf" gives "a.b". A bare ".prf" is
    // kept whole, since cutting it would leave an empty name, and an empty name means the profile
    // is not set.
    const struct {
        QString given, filename;
    } cases[] = {{"UserProfile3.prf", "UserProfile3"}, {"Nikon D800 - ISO 100", "Nikon D800 - ISO 100"},
                 {"", ""}, {".prf", ".prf"}, {"a.b.prf", "a.b"}};
    for (const auto &c : cases) {
        P p;
        p.SetFilename(c.given);
        EXPECT_EQ(p.GetFilename(), c.filename) << c.given.toStdString();
        EXPECT_EQ(p.IsSet(), !c.filename.isEmpty()) << c.given.toStdString();
    }

    // The id has underscores where the file name has spaces; the path on disk keeps the spaces.
    // The descriptor pairs the id with the type, 0 for camera and 1 for user, so equal ids of
    // different types stay distinct.
    const P camera = P::sCreateCameraProfile("Canon EOS 5D", m_Defaults);
    EXPECT_EQ(camera.GetId(), QString("Canon_EOS_5D"));
    EXPECT_EQ(camera.GetFullPath(), P::sDirName() + "/Canon EOS 5D.prf");
    EXPECT_EQ(camera.GetDesc(), P::SDesc("Canon_EOS_5D", 0));
    EXPECT_NE(camera.GetDesc(), P::SDesc("Canon_EOS_5D", 1));
    EXPECT_FALSE(P::SDesc().IsSet());

    // The descriptor travels as item data of a list entry.
    const QVariant v = camera.GetDesc();
    EXPECT_EQ(QString(v.metaType().name()), QString("CRawModuleProfile::SDesc"));
    EXPECT_EQ(v.value<P::SDesc>(), camera.GetDesc());

    const P user = P::sCreateUserProfile("UserProfile4.prf", "Mein Profil", m_Defaults);
    EXPECT_EQ(user.GetFullPath(), P::sUserDirName() + "/UserProfile4.prf");
    // The hash is taken from the full file name with its suffix, not from the display name. It is
    // 32 lower-case hex digits.
    EXPECT_EQ(user.m_Data.strHash, F::HashFilename("UserProfile4.prf"));
    EXPECT_EQ(user.m_Data.strHash.size(), 32);
    EXPECT_EQ(user.m_Data.strHash, user.m_Data.strHash.toLower());
    // Creation is stricter than SetFilename, which accepted "a.b" above: a path separator or a
    // name like "Cam.x" is refused. Refusal shows as an unset profile, so callers have to test
    // IsSet.
    for (const QString bad : {"", "../Cam", "a/b", "a\\b", "Cam.x"})
        EXPECT_FALSE(P::sCreateCameraProfile(bad, m_Defaults).IsSet()) << bad.toStdString();
    for (const QString blank : {"", "   ", "\t"})
        EXPECT_FALSE(P::sCreateUserProfile("UserProfile5.prf", blank, m_Defaults).IsSet()) << "blank name refused";
    EXPECT_FALSE(P::sCreateUserProfile("../UserProfile5.prf", "Name", m_Defaults).IsSet());

    P::sSetHomePath(m_Home.path() + "//");
    EXPECT_EQ(P::sDirName(), m_Home.path() + "/Ostello Series/Camera Profiles") << "no doubled separator";
}

TEST_F(RawModuleProfile, RoundTripWritesOnlyActiveValuesAndMakesTheFolders)
{
    // Establishes that neither folder exists yet, so the check after Store proves that Store made
    // them.
    ASSERT_FALSE(QFileInfo::exists(P::sDirBaseName()));
    P p = P::sCreateUserProfile(P::sCreateUserFullFilename(0), "Mein Profil", m_Defaults);
    // Each value set here differs from its default or from the cleared state, so a value read back
    // correctly must have come from the file. 0.8125 is 13/16 and exact; 0.1 is not, hence the
    // FLOAT_EQ further down.
    p.m_Data.SetValue(D::eEXPOSE_EV, 0.8125f);
    p.m_Data.SetValue(D::eWHITEBALANCE_TEMPERATURE, 0.1f);
    p.m_Data.SetValue(D::eCOLORFILTER_PURPLE, 1.0f);
    p.m_Data.SetValue(D::eDISTORTION_AUTOFIT, true);
    p.m_Data.SetValue(D::eDETAIL_CLARITY, 0.3f); // not active: not written
    p.m_Data.SetValue(D::ePANORAMA_MODE, false);  // not active: not written
    p.m_Data.iVersionMinor = 7;
    ASSERT_TRUE(p.Store());
    ASSERT_TRUE(QFileInfo(P::sUserDirName()).isDir());

    // Reads the file through plain QSettings, independent of the profile classes, to pin the
    // section and key names of the format.
    const QSettings file(p.GetFullPath(), QSettings::IniFormat);
    EXPECT_TRUE(file.contains("Param/eEXPOSE_EV"));
    EXPECT_TRUE(file.contains("Param/eDISTORTION_AUTOFIT"));
    EXPECT_FALSE(file.contains("Param/eDETAIL_CLARITY"));
    EXPECT_FALSE(file.contains("Param/ePANORAMA_MODE"));
    EXPECT_EQ(file.value("Header/strName").toString(), QString("Mein Profil"));

    const QList<P> loaded = P::sLoadAll(m_Defaults);
    ASSERT_EQ(loaded.size(), 1);
    const P &back = loaded.front();
    EXPECT_EQ(back.GetFilename(), QString("UserProfile0"));
    // Equality holds although the inactive values differ: p has clarity 0.3 and panorama false,
    // while the loaded profile took 0.75 and true from the defaults.
    EXPECT_TRUE(back == p);
    EXPECT_EQ(back.m_Data.iVersionMinor, 7) << "the minor version is kept";
    EXPECT_EQ(back.m_Data.GetValue(D::eEXPOSE_EV), 0.8125f);
    EXPECT_FLOAT_EQ(back.m_Data.GetValue(D::eWHITEBALANCE_TEMPERATURE), 0.1f);
    EXPECT_EQ(back.m_Data.GetValue(D::eCOLORFILTER_PURPLE), 1.0f);
    EXPECT_TRUE(back.m_Data.GetValue(D::eDISTORTION_AUTOFIT));
    EXPECT_EQ(back.m_Data.GetValue(D::eDETAIL_CLARITY), 0.75f) << "inactive: from the defaults";
    EXPECT_TRUE(back.m_Data.GetValue(D::ePANORAMA_MODE)) << "inactive: from the defaults";

    // A key of an inactive value in the file is ignored; a rename keeps
    // the file valid, and keys this write does not set stay in the file.
    {
        // QSettings writes pending changes when it is destroyed, so the inner block puts the edit
        // on disk before the next Store.
        QSettings edit(p.GetFullPath(), QSettings::IniFormat);
        edit.setValue("Param/eDETAIL_CLARITY", 0.0);
    }
    P renamed = back;
    // The hash covers the file name, which SetName does not touch, so Store writes to the same
    // path and one profile is loaded afterwards, not two.
    renamed.SetName("Anderer Name");
    ASSERT_TRUE(renamed.Store());
    const QList<P> again = P::sLoadAll(m_Defaults);
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again.front().GetName(), QString("Anderer Name"));
    // The file says 0.0 for this key, so 0.75 can only be the default.
    EXPECT_EQ(again.front().m_Data.GetValue(D::eDETAIL_CLARITY), 0.75f);
    EXPECT_TRUE(QSettings(p.GetFullPath(), QSettings::IniFormat).contains("Param/eDETAIL_CLARITY"));
}

TEST_F(RawModuleProfile, ValidityOfFilesOnDisk)
{
    // The hash of UserProfile0.prf also serves the "renamed on disk" case, where the file is
    // called UserProfile1.prf and no longer matches it.
    const QString user0 = F::HashFilename("UserProfile0.prf");
    const QString cam = F::HashFilename("Cam.prf");
    // A missing major version reads as 0 and is refused like a negative one. The strName line is
    // also expected when just the hash is missing, as in "empty hash". Cutting at 30 bytes leaves
    // "iVers" without an equals sign, which makes the file unreadable; cutting at 51 ends cleanly
    // after the name, so the file parses but has no hash. The binary text needs its explicit
    // length because it begins with a zero byte.
    const struct {
        const char *what;
        QString folder, name;
        QByteArray text;
        const char *line; // the console line naming the failure; null when valid
    } cases[] = {
        {"valid user", "user", "UserProfile0.prf", ProfileText("A", user0, 1), nullptr},
        {"valid camera", "camera", "Cam.prf", ProfileText("Cam", cam, 0), nullptr},
        {"renamed on disk", "user", "UserProfile1.prf", ProfileText("A", user0, 1), "strHash isn't valid: "},
        {"user file in the camera folder", "camera", "UserProfile0.prf", ProfileText("A", user0, 1),
         "iType isn't valid: 1 - Expected: 0"},
        {"camera file in the user folder", "user", "Cam.prf", ProfileText("Cam", cam, 0),
         "iType isn't valid: 0 - Expected: 1"},
        {"upper-case hash", "user", "UserProfile2.prf",
         ProfileText("A", F::HashFilename("UserProfile2.prf").toUpper(), 1), "strHash isn't valid: "},
        {"hashed with another salt", "user", "UserProfile3.prf",
         ProfileText("A",
                     QString(QCryptographicHash::hash("UserProfile3.prf00000000", QCryptographicHash::Md5).toHex()), 1),
         "strHash isn't valid: "},
        {"no version", "user", "UserProfile4.prf", ProfileText("A", F::HashFilename("UserProfile4.prf"), 1, {}, nullptr),
         "iVersionMajor isn't valid: 0"},
        {"negative version", "user", "UserProfile5.prf",
         ProfileText("A", F::HashFilename("UserProfile5.prf"), 1, {}, "-2"), "iVersionMajor isn't valid: -2"},
        {"empty name", "user", "UserProfile6.prf", ProfileText("", F::HashFilename("UserProfile6.prf"), 1),
         "strName isn't valid: \n"},
        {"empty hash", "user", "UserProfile7.prf", ProfileText("Named", "", 1), "strName isn't valid: Named"},
        {"truncated inside a key", "user", "UserProfile8.prf",
         ProfileText("A", F::HashFilename("UserProfile8.prf"), 1).left(30), "Cannot read"},
        {"truncated before the hash", "user", "UserProfile12.prf",
         ProfileText("A", F::HashFilename("UserProfile12.prf"), 1).left(51), "strName isn't valid: A\n"},
        {"binary", "user", "UserProfile9.prf", QByteArray("\x00\x01\x02[Header]\n", 13), "Cannot read"},
        {"not UTF-8", "user", "UserProfile10.prf", QByteArray("[Header]\nstrName=\xff\xfe\n"), "Cannot read"},
        {"empty file", "user", "UserProfile11.prf", QByteArray(), "strName isn't valid: "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Loading covers both folders, so the file of the previous case has to go or it would be
        // counted again.
        QDir(P::sDirBaseName()).removeRecursively();
        const QString folder = QString(c.folder) == "user" ? P::sUserDirName() : P::sDirName();
        WriteAll(folder + "/" + c.name, c.text);
        const QByteArray before = ReadAll(folder + "/" + c.name);
        // The reasons are reported on standard output. The capture ends before the first check, so
        // a failed ASSERT cannot leave it running for the next test.
        testing::internal::CaptureStdout();
        const QList<P> loaded = P::sLoadAll(m_Defaults);
        const std::string out = testing::internal::GetCapturedStdout();
        if (!c.line) {
            ASSERT_EQ(loaded.size(), 1);
            EXPECT_EQ(loaded.front().GetFullFilename(), c.name);
            continue;
        }
        EXPECT_TRUE(loaded.isEmpty());
        // Two lines are expected for a refused file: the reason and the name of the file.
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        EXPECT_NE(out.find("Profile isn't valid: " + c.name.toStdString()), std::string::npos) << out;
        EXPECT_EQ(ReadAll(folder + "/" + c.name), before) << "loading leaves a failed file untouched";
    }
}

TEST_F(RawModuleProfile, NextFreeNumberNeverTakesAFileOnDisk)
{
    EXPECT_EQ(P::sNextFreeUserFullFilename(P::sLoadAll(m_Defaults)), QString("UserProfile0.prf"));
    AddUsers({0, 1, 2, 3});
    EXPECT_EQ(P::sNextFreeUserFullFilename(P::sLoadAll(m_Defaults)), QString("UserProfile4.prf"));
    // The lowest free number is handed out, so a gap is filled before the range grows.
    ASSERT_TRUE(QFile::remove(UserPath(1)));
    EXPECT_EQ(P::sNextFreeUserFullFilename(P::sLoadAll(m_Defaults)), QString("UserProfile1.prf"));

    // A file that fails the check (hand-edited, another salt) keeps its
    // number: the next profile goes elsewhere and the file stays.
    const QByteArray foreign = ProfileText("Alt", "0123456789abcdef0123456789abcdef", 1);
    WriteAll(UserPath(1), foreign);
    const QList<P> loaded = P::sLoadAll(m_Defaults);
    EXPECT_EQ(loaded.size(), 3);
    // The loaded list holds 0, 2 and 3, so the list alone would suggest 1. The answer 4 shows that
    // files on disk count too, even those that failed to load.
    const QString next = P::sNextFreeUserFullFilename(loaded);
    EXPECT_EQ(next, QString("UserProfile4.prf"));
    ASSERT_TRUE(P::sCreateUserProfile(next, "Neu", m_Defaults).Store());
    EXPECT_EQ(ReadAll(UserPath(1)), foreign);

    // Every number taken: no free name.
    for (int n = 5; n < P::USER_PROFILE_COUNT; ++n)
        WriteAll(UserPath(n), "x");
    // The loop fills the numbers from 5 upwards and 0 to 4 are taken already. The one-byte files
    // are no valid profiles, yet they block their numbers. An empty string reports that nothing is
    // left, so callers have to check for it.
    EXPECT_TRUE(P::sNextFreeUserFullFilename(P::sLoadAll(m_Defaults)).isEmpty());
}

TEST_F(RawModuleProfile, ValuesThatAreNoNumbersReadAsTheFallback)
{
    // Finite numbers are clamped to 0..1, so 1.7 gives 1 and -3 gives 0. Infinities, NaN, text and
    // the overflowing 1e999 are not clamped but give the fallback 0.5. Spaces around a number do
    // no harm.
    const struct {
        QByteArray text;
        float ev;      // eEXPOSE_EV, fallback 0.5
        bool autofit;  // eDISTORTION_AUTOFIT, fallback false
    } cases[] = {
        {"0.375", 0.375f, false},      {"1.7", 1.0f, false},        {"-3", 0.0f, false},
        {"nan", 0.5f, false},          {"NaN", 0.5f, false},        {"inf", 0.5f, false},
        {"-inf", 0.5f, false},         {"abc", 0.5f, false},        {"", 0.5f, false},
        {"1e999", 0.5f, false},        {" 0.25 ", 0.25f, false},    {"0.5, 0.25", 0.5f, false},
    };
    const struct {
        QByteArray text;
        bool value;
    } flags[] = {{"true", true}, {"false", false}, {"1", true}, {"0", false}, {"maybe", false}, {"nan", false}};
    const QString name = "UserProfile0.prf";
    const QString path = P::sUserDirName() + "/" + name;
    // All 12 x 6 pairs are tried, which shows that a bad value for one key does not disturb the
    // other.
    for (const auto &c : cases) {
        for (const auto &f : flags) {
            SCOPED_TRACE(c.text.toStdString() + " / " + f.text.toStdString());
            WriteAll(path, ProfileText("A", F::HashFilename(name), 1,
                                       "eEXPOSE_EV=" + c.text + "\neDISTORTION_AUTOFIT=" + f.text + "\n"));
            D data;
            // A bad value does not fail the file: ReadFile still succeeds and replaces that one
            // value.
            ASSERT_TRUE(F::ReadFile(path, data, m_Defaults));
            EXPECT_EQ(data.GetValue(D::eEXPOSE_EV), c.ev);
            EXPECT_EQ(data.GetValue(D::eDISTORTION_AUTOFIT), f.value);
            EXPECT_EQ(data.GetValue(D::eWHITEBALANCE_TEMPERATURE), 0.25f) << "missing key: the default";
        }
    }
    // A fallback of true survives garbage as well.
    WriteAll(path, ProfileText("A", F::HashFilename(name), 1, "eDISTORTION_AUTOFIT=maybe\n"));
    // In the table above the fallback is false, so garbage read as plain false would look the
    // same. A default of true tells the two apart.
    m_Defaults.SetValue(D::eDISTORTION_AUTOFIT, true);
    D data;
    ASSERT_TRUE(F::ReadFile(path, data, m_Defaults));
    EXPECT_TRUE(data.GetValue(D::eDISTORTION_AUTOFIT));
}

TEST_F(RawModuleProfile, FailedWriteKeepsTheOldFile)
{
    P p = P::sCreateCameraProfile("Cam", m_Defaults);
    ASSERT_TRUE(p.Store());
    const QByteArray before = ReadAll(p.GetFullPath());
    ASSERT_FALSE(before.isEmpty());
    P changed = p;
    // The display name is not part of the path, so changed and p share one file and a failed Store
    // of changed puts the contents of p at risk.
    changed.SetName("Changed");
    changed.m_Data.SetValue(D::eEXPOSE_EV, 0.9f);

    // A full disk: at once, and only once the longer new text is written.
    for (const qint64 room : {qint64(16), qint64(before.size())}) {
        {
            // The limit lasts for this inner block, so the old file is read back without it.
            testenv::CFileSizeLimit full(room);
            // Without a limit in force Store would succeed and the checks below would say nothing
            // about a full disk.
            ASSERT_TRUE(full.IsSet());
            QString error;
            EXPECT_FALSE(changed.Store(&error)) << room;
            EXPECT_FALSE(error.isEmpty()) << room;
        }
        EXPECT_EQ(ReadAll(p.GetFullPath()), before) << room;
    }

    // A folder that cannot be written (the superuser writes anyway).
    if (::geteuid() != 0) {
        // On POSIX systems a folder without write permission still lets an existing file be
        // rewritten in place. The expected failure thus relies on Store having to create an entry
        // in the folder, such as a temporary file that replaces the old one.
        ASSERT_TRUE(QFile::setPermissions(P::sDirName(), QFile::ReadOwner | QFile::ExeOwner));
        QString error;
        EXPECT_FALSE(changed.Store(&error));
        EXPECT_FALSE(error.isEmpty());
        // Write permission has to return before the last Store of this test and before the
        // temporary folder is removed.
        QFile::setPermissions(P::sDirName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(ReadAll(p.GetFullPath()), before);
    }

    // A folder in place of the file.
    P blocked = P::sCreateCameraProfile("Blocked", m_Defaults);
    // Makes a folder named Blocked.prf at the very path the profile would be written to.
    ASSERT_TRUE(QDir().mkpath(blocked.GetFullPath()));
    EXPECT_FALSE(blocked.Store());
    EXPECT_TRUE(QFileInfo(blocked.GetFullPath()).isDir());

    EXPECT_FALSE(P().Store()) << "an unset profile writes nothing";

    // The same object stores normally once the obstacles are gone, so an earlier failure leaves no
    // lasting state in it.
    ASSERT_TRUE(changed.Store());
    const QList<P> loaded = P::sLoadAll(m_Defaults);
    // One profile also means that neither the folder Blocked.prf nor a leftover of the failed
    // writes is loaded as a profile.
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded.front().GetName(), QString("Changed"));
}

} // namespace test_RawModuleProfile_local
