// Add-on packages (import, start-up load and clean-up, removal, the
// information text) and the sibling-program list.

#include "AppTestUtil.h"
#include "app/Addons.h"
#include "app/HDRStatistic.h"
#include "app/Siblings.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "app/VersionIni.h"
#include "platform/SafeFile.h"
#include "tests/support/CpuTime.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTranslator>

#include <cerrno>
#include <csignal>
#include <memory>
#include <sstream>

#include <sys/resource.h>

using namespace apptest;

namespace {

// Creates the parent folders first, since QFile::open does not make them. WriteOnly truncates, so
// a second call replaces a file's content and size, which the size checks rely on. ASSERT_TRUE in
// a void helper leaves just the helper: after a failed open the test is marked failed but runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The defaults describe a package the importer accepts, so a test changes the one field it is
// about. The version 3.31.3465 is the highest one these tests see accepted: build 3466 is expected
// to be refused as too new for the program.
struct SDescriptor
{
    QString name = "Alpha";
    int family = 11, hash = addons::kAuthenticityNumber, major = 3, minor = 31, build = 3465;
    // xml, settings and textures are folder names below the package; ppxml is a file inside the
    // xml folder, and presets is the prefix the preset files' names start with.
    QString ppxml = "alpha.xml", xml = "xml", settings = "settings", textures = "textures", presets = "alpha_";
};

// Writes the values unchecked, so that tests can also store numbers and paths the importer has to
// refuse. The sync at the end puts the file on disk before a caller hands its path on.
void writeDescriptor(const QString &path, const SDescriptor &d)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings s(path, QSettings::IniFormat);
    s.beginGroup("Addon");
    s.setValue("name", d.name);
    s.setValue("family", d.family);
    s.setValue("hash", d.hash);
    s.setValue("majorversion", d.major);
    s.setValue("minorversion", d.minor);
    s.setValue("buildversion", d.build);
    s.setValue("ppxml", d.ppxml);
    s.setValue("xml", d.xml);
    s.setValue("settings", d.settings);
    s.setValue("textures", d.textures);
    s.setValue("presets", d.presets);
    s.endGroup();
    s.sync();
}

// A package with an operator catalogue, `presets` presets and `textures`
// textures; returns the descriptor's path.
QString makePackage(const QString &folder, const SDescriptor &d, int presets, int textures)
{
    // The lower-case name becomes the file's base name, and the importer names the index after it:
    // "Alpha" gives alpha.otaddon here and alpha.ini in the add-on folder.
    const QString descriptor = folder + "/" + d.name.toLower() + ".otaddon";
    writeDescriptor(descriptor, d);
    writeFile(folder + "/" + d.xml + "/" + d.ppxml, "<catalogue/>");
    // Preset names are the prefix, "p" and a number, so the defaults give alpha_p0.ini,
    // alpha_p1.ini and so on.
    for (int i = 0; i < presets; ++i)
        writeFile(folder + "/" + d.settings + QString("/%1p%2.ini").arg(d.presets).arg(i), "[General]\nx=1\n");
    // Texture i holds 100 + i bytes, so a size recorded in the index tells which texture it
    // belongs to: alphat2.dat has 102 bytes.
    for (int i = 0; i < textures; ++i)
        writeFile(folder + "/" + d.textures + QString("/%1t%2.dat").arg(d.name.toLower()).arg(i),
                  QByteArray(100 + i, 'x'));
    return descriptor;
}

// Gives each test a home folder and a package folder of its own. Tests build a package in
// m_sPackages, import it into m_sUser and then look at the files there or run the start-up load
// into m_Table.
class AddonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The home has to be replaced before platform::userFolder() is asked, because the per-user
        // path follows the home in force at that moment.
        m_pHome = std::make_unique<ScopedHome>("addons");
        m_sUser = platform::userFolder();
        QDir().mkpath(m_sUser);
        m_sPackages = testenv::makeTempDir("packages");
    }
    // m_sUser already ends with a separator, so "Addons/" is appended directly.
    QString addonsFolder() const { return m_sUser + "Addons/"; }
    // Runs the start-up load and returns its log as text. Tests call it repeatedly with the same
    // table and expect the entries to show the latest state, for example valid, then rejected,
    // then valid again.
    std::string load(std::vector<sAddon> &table)
    {
        std::stringstream log;
        addons::loadAll(m_sUser, table, log);
        return log.str();
    }

    // Held as a member so that the replaced home stays in force until the fixture is destroyed,
    // not just during SetUp.
    std::unique_ptr<ScopedHome> m_pHome;
    QString m_sUser, m_sPackages;
    std::vector<sAddon> m_Table;
};

TEST_F(AddonTest, ImportWritesTheIndexInCopyOrder)
{
    // Two presets and three textures give 1 + 1 + 2 + 3 = 7 index entries: the descriptor is 0,
    // the catalogue 1, the presets 2 and 3, the textures 4 to 6.
    const QString descriptor = makePackage(m_sPackages, SDescriptor(), 2, 3);
    const addons::ImportResult r = addons::import(m_sUser, descriptor);
    ASSERT_EQ(r.outcome, addons::EImport::Imported);
    EXPECT_EQ(r.fileName, "alpha.otaddon");

    // Paths relative to the per-user folder, so that it can move.
    QSettings index(addonsFolder() + "alpha.ini", QSettings::IniFormat);
    // An ASSERT, since the checks below read the entries 0 to 6 and would mean nothing with
    // another count.
    ASSERT_EQ(index.value("Amount").toInt(), 7);
    EXPECT_EQ(index.value("name0").toString(), "Addons/alpha.otaddon");
    EXPECT_EQ(index.value("name1").toString(), "Addons/xml/alpha.xml");
    EXPECT_EQ(index.value("name2").toString(), "Addons/settings/alpha_p0.ini");
    EXPECT_EQ(index.value("name6").toString(), "Addons/textures/alphat2.dat");
    EXPECT_EQ(index.value("size6").toInt(), 102);
    // The descriptor and the catalogue belong to one add-on and go with its removal. Presets and
    // textures may be listed by another add-on too, so their flag is false and the clean-up
    // decides about them.
    const bool remove[7] = {true, true, false, false, false, false, false};
    // Presets are the two entries without a size check: they may be edited after the import
    // without the add-on being rejected at the next start.
    const bool check[7] = {true, true, false, false, true, true, true};
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ(index.value(QString("remove%1").arg(i)).toBool(), remove[i]) << i;
        EXPECT_EQ(index.value(QString("checksize%1").arg(i)).toBool(), check[i]) << i;
        EXPECT_TRUE(QFile::exists(m_sUser + index.value(QString("name%1").arg(i)).toString())) << i;
    }

    // Loaded at the next start: accepted, with its catalogue and prefix.
    const std::string log = load(m_Table);
    EXPECT_TRUE(m_Table[0].valid);
    EXPECT_EQ(m_Table[0].ppxml, "alpha.xml");
    EXPECT_EQ(m_Table[0].presets, "alpha_");
    EXPECT_NE(log.find(" Addon 'Alpha' accepted"), std::string::npos) << log;
}

TEST_F(AddonTest, ImportRefusals)
{
    struct Case
    {
        const char *label;
        SDescriptor d;
        addons::EImport outcome;
        const char *needed;
    };
    SDescriptor foreignHash;
    foreignHash.hash = 12345;
    SDescriptor otherFamily;
    otherFamily.family = 10;
    SDescriptor newer;
    // One build above 3465, which is accepted elsewhere in these tests, so this pins the limit
    // exactly.
    newer.build = 3466;
    // 215 x 10000000 passes 2^31: in 32 bits the code wraps below this
    // program's and the package passed as an old one.
    SDescriptor major215;
    major215.major = 215;
    SDescriptor major429;
    // 429 x 10000000 is 4290000000, which is past 2^31 but still below 2^32 = 4294967296; as a
    // signed 32-bit number it is -4967296. Major 215 gives 2150000000, which would become
    // -2144967296. Both would compare as older than major 3.
    major429.major = 429;
    SDescriptor escapingXml;
    // Joined to the folder Addons/xml, this name climbs two levels and would end up in the
    // per-user folder itself, outside the add-on folder.
    escapingXml.ppxml = "../../evil.xml";
    SDescriptor escapingFolder;
    escapingFolder.textures = "..";
    // The needed version is filled in just for TooOld; for the other outcomes an empty text is
    // expected. QString treats null and empty as equal, so an unset result matches as well.
    const Case cases[] = {
        {"foreign hash", foreignHash, addons::EImport::NotCompatible, ""},
        {"other family", otherFamily, addons::EImport::NotCompatible, ""},
        {"needs 3.31.3466", newer, addons::EImport::TooOld, "3.31.3466"},
        {"needs 215.31.3465", major215, addons::EImport::TooOld, "215.31.3465"},
        {"needs 429.31.3465", major429, addons::EImport::TooOld, "429.31.3465"},
        {"catalogue name with folders", escapingXml, addons::EImport::Faulty, ""},
        {"texture folder ..", escapingFolder, addons::EImport::Faulty, ""},
    };
    for (const Case &c : cases)
    {
        // Each case has its own package folder, but they share m_sUser. A case that copied
        // something would therefore also fail the folder check of the cases after it.
        const QString folder = testenv::makeTempDir("refused");
        QSettings(folder + "/x.otaddon", QSettings::IniFormat).clear();
        // Only the descriptor is written, without catalogue, presets or textures, so a wrong
        // family, hash or version has to be recognised from the descriptor alone.
        writeDescriptor(folder + "/x.otaddon", c.d);
        const addons::ImportResult r = addons::import(m_sUser, folder + "/x.otaddon");
        EXPECT_EQ(r.outcome, c.outcome) << c.label;
        EXPECT_EQ(r.neededVersion, QString(c.needed)) << c.label;
        EXPECT_FALSE(QDir(addonsFolder()).exists()) << c.label << ": nothing may be copied";
    }
}

TEST_F(AddonTest, ImportWithBackslashesAndFromInsideTheAddonFolder)
{
    QString descriptor = makePackage(m_sPackages, SDescriptor(), 1, 1);
    // On a POSIX system a backslash is an ordinary character in a file name, so this path names no
    // existing file until the importer turns the separators round.
    descriptor.replace('/', '\\');
    ASSERT_EQ(addons::import(m_sUser, descriptor).outcome, addons::EImport::Imported);
    EXPECT_TRUE(QFile::exists(addonsFolder() + "textures/alphat0.dat"));

    // Picking the installed descriptor again must not destroy it.
    const QString installed = addonsFolder() + "alpha.otaddon";
    const qint64 size = QFileInfo(installed).size();
    // Source and target are the same file here. A copy that first removed or truncated its target
    // would lose the source, so the size before and after is compared; the outcome itself is left
    // open.
    addons::import(m_sUser, installed);
    EXPECT_EQ(QFileInfo(installed).size(), size);
}

TEST_F(AddonTest, StartUpChecks)
{
    // Three installed add-ons: version limit, foreign hash, missing index.
    auto install = [&](const QString &base, SDescriptor d, bool withIndex) {
        writeDescriptor(addonsFolder() + base + ".otaddon", d);
        if (withIndex)
        {
            QSettings index(addonsFolder() + base + ".ini", QSettings::IniFormat);
            index.setValue("Amount", 1);
            index.setValue("name0", addonsFolder() + base + ".otaddon");
            index.setValue("size0", int(QFileInfo(addonsFolder() + base + ".otaddon").size()));
            index.setValue("checksize0", true);
        }
    };
    SDescriptor exact;
    exact.name = "exact";
    SDescriptor tooNew;
    tooNew.name = "new";
    tooNew.build = 3466;
    SDescriptor major215;
    major215.name = "major215";
    major215.major = 215;
    SDescriptor foreignHash;
    foreignHash.name = "hash";
    foreignHash.hash = 1;
    SDescriptor noIndex;
    noIndex.name = "noindex";
    // The file names a, b, c, d.v2 and e fix the order of the table, and the checks below address
    // the add-ons by that position: exact is 0, tooNew 1, foreignHash 2, noIndex 3 and major215 4.
    install("a", exact, true);
    install("b", tooNew, true);
    install("c", foreignHash, true);
    install("d.v2", noIndex, false); // a dot in the base name stays in the index name
    install("e", major215, true);

    load(m_Table);
    EXPECT_TRUE(m_Table[0].valid);
    // Status 1 stands for a version the program is too old for. A missing index leaves the status
    // at 0 with valid false, and a file of the wrong size gives 2 in a later test.
    EXPECT_EQ(m_Table[1].status, 1);
    EXPECT_FALSE(m_Table[1].valid);
    EXPECT_TRUE(m_Table[2].valid) << "the hash is tested by the importer only";
    EXPECT_FALSE(m_Table[3].valid);
    EXPECT_EQ(m_Table[3].status, 0);
    EXPECT_FALSE(m_Table[4].valid) << "major 215 needs a newer program";
    EXPECT_EQ(m_Table[4].status, 1);
    // Just the last suffix is replaced. Cutting at the first dot would give d.ini, and
    // d.v2.otaddon would never find its index.
    EXPECT_EQ(addons::indexPathFor("/x/d.v2.otaddon"), "/x/d.v2.ini");
}

// The family and version numbers are whole numbers of any size: one that
// does not fit 32 bits must not wrap round into this family or an old
// version, neither at import nor at start-up.
TEST_F(AddonTest, VersionNumbersAreReadInSixtyFourBits)
{
    using E = addons::EImport;
    // The large values are chosen so that cutting them to 32 bits yields something acceptable:
    // 4294967299 would become 3, this program's own major version, and 4294967307 would become
    // family 11. The twenty-digit value passes even 64 bits and is expected to stop at the largest
    // signed one, 9223372036854775807. Negative and unreadable numbers count as old versions and
    // are accepted.
    const struct
    {
        const char *key, *value;
        E outcome;
        const char *needed;
    } cases[] = {
        {"majorversion", "2", E::Imported, ""},
        {"majorversion", "2147483648", E::TooOld, "2147483648.31.3465"}, // INT_MAX + 1
        {"majorversion", "4294967299", E::TooOld, "4294967299.31.3465"}, // 2^32 + 3
        {"majorversion", "99999999999999999999", E::TooOld, "9223372036854775807.31.3465"},
        {"majorversion", "-5", E::Imported, ""},
        {"majorversion", "drei", E::Imported, ""}, // no number reads as 0
        {"minorversion", "4294967299", E::TooOld, "3.4294967299.3465"},
        {"buildversion", "4294967299", E::TooOld, "3.31.4294967299"},
        {"family", "4294967307", E::NotCompatible, ""}, // 2^32 + 11
    };
    // A second per-user folder for the hand-made installations, so that the start-up load sees
    // exactly one descriptor per case, including those the importer refused.
    const QString startUser = testenv::makeTempDir("startup") + "/";
    int i = 0;
    for (const auto &c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        SDescriptor d;
        // Two digits with a leading zero keep the order of the names equal to the order of the
        // cases, because table[k] is compared with cases[k] below.
        d.name = QString("c%1").arg(i++, 2, 10, QChar('0'));
        const QString descriptor = makePackage(testenv::makeTempDir("package"), d, 0, 0);
        // The temporary QSettings writes its change when it is destroyed at the end of this
        // statement, so the importer on the next line already reads the replaced value.
        QSettings(descriptor, QSettings::IniFormat).setValue(QString("Addon/") + c.key, QString(c.value));
        const addons::ImportResult r = addons::import(m_sUser, descriptor);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.neededVersion.toStdString(), c.needed);

        // The same descriptor installed with an index, for the start-up check.
        const QString installed = startUser + "Addons/" + d.name.toLower() + ".otaddon";
        QDir().mkpath(startUser + "Addons");
        ASSERT_TRUE(QFile::copy(descriptor, installed));
        // No size or size check is recorded, so the version numbers alone decide. The object goes
        // out of scope at the end of each round, which writes the index before loadAll runs.
        QSettings index(addons::indexPathFor(installed), QSettings::IniFormat);
        index.setValue("Amount", 1);
        index.setValue("name0", installed);
    }
    std::vector<sAddon> table;
    std::stringstream log;
    addons::loadAll(startUser, table, log);
    for (size_t k = 0; k < std::size(cases); ++k)
    {
        // At start-up a foreign family and a too new version share status 1, while the importer
        // tells them apart as NotCompatible and TooOld.
        const bool accepted = cases[k].outcome == E::Imported;
        EXPECT_EQ(table[k].valid, accepted) << cases[k].key << "=" << cases[k].value;
        EXPECT_EQ(table[k].status, accepted ? 0 : 1) << cases[k].key << "=" << cases[k].value;
    }
}

TEST_F(AddonTest, ChangedFilesRejectOnlyWhenTheirSizeIsChecked)
{
    // One preset and two textures: the index entries are descriptor 0, catalogue 1, preset 2,
    // alphat0.dat 3 and alphat1.dat 4.
    ASSERT_EQ(addons::import(m_sUser, makePackage(m_sPackages, SDescriptor(), 1, 2)).outcome,
              addons::EImport::Imported);
    // A preset may change.
    writeFile(addonsFolder() + "settings/alpha_p0.ini", "[General]\nx=12345\n");
    load(m_Table);
    EXPECT_TRUE(m_Table[0].valid);

    // A changed texture rejects the add-on; the second texture is not opened.
    writeFile(addonsFolder() + "textures/alphat0.dat", "short");
    // The index still records 100 bytes and "short" has 5, hence "100/5" in the log: recorded size
    // first, found size second. The load stops at this entry, so alphat1.dat does not appear.
    const std::string log = load(m_Table);
    EXPECT_FALSE(m_Table[0].valid);
    EXPECT_EQ(m_Table[0].status, 2);
    EXPECT_NE(log.find(" -> wrong size: 100/5"), std::string::npos) << log;
    EXPECT_EQ(log.find("alphat1.dat"), std::string::npos) << log;
    EXPECT_NE(log.find(" Addon 'Alpha' rejected"), std::string::npos);

    // A deleted file recorded with size 0 passes.
    QSettings index(addonsFolder() + "alpha.ini", QSettings::IniFormat);
    // Entry 3 is alphat0.dat, the texture changed above. A file that does not exist reports the
    // size 0, which then equals the recorded one.
    index.setValue("size3", 0);
    index.sync();
    writeFile(addonsFolder() + "textures/alphat0.dat", QByteArray(100, 'x'));
    QFile::remove(addonsFolder() + "textures/alphat0.dat");
    index.setValue("size3", 0);
    // The index object is still alive, so without this sync the load could read the file before
    // the change is written.
    index.sync();
    load(m_Table);
    EXPECT_TRUE(m_Table[0].valid);
}

TEST_F(AddonTest, OnlyTheFirst128DescriptorsAreLoaded)
{
    // Two more than the table takes. The three-digit numbers make the name order the numeric one,
    // so n127 is the last that fits. No index is written: the names are expected in the table even
    // though such add-ons do not become valid.
    for (int i = 0; i < 130; ++i)
    {
        SDescriptor d;
        d.name = QString("n%1").arg(i, 3, 10, QChar('0'));
        writeDescriptor(addonsFolder() + d.name + ".otaddon", d);
    }
    load(m_Table);
    EXPECT_EQ(m_Table[127].name, "n127");
    EXPECT_EQ(m_Table[0].name, "n000");
}

TEST_F(AddonTest, RemovalAndCleanUpKeepSharedFiles)
{
    // Two add-ons share a texture.
    SDescriptor beta;
    beta.name = "Beta";
    beta.presets = "beta_";
    const QString packageA = testenv::makeTempDir("pa");
    const QString packageB = testenv::makeTempDir("pb");
    makePackage(packageA, SDescriptor(), 1, 1);
    makePackage(packageB, beta, 1, 0);
    // Beta lists Alpha's texture under the same name and with the same 100 bytes, so both imports
    // write to one file and both indexes name it.
    writeFile(packageB + "/textures/alphat0.dat", QByteArray(100, 'x'));
    ASSERT_EQ(addons::import(m_sUser, packageA + "/alpha.otaddon").outcome, addons::EImport::Imported);
    ASSERT_EQ(addons::import(m_sUser, packageB + "/beta.otaddon").outcome, addons::EImport::Imported);
    writeFile(addonsFolder() + "textures/alphat0.jpg", "preview"); // kept beside its .dat
    writeFile(addonsFolder() + "textures/stray.dat", "unlisted");

    // Removal deletes the entries flagged for it, here the descriptor and the catalogue, and the
    // index itself. With the index gone, Alpha's preset and texture are no longer listed by Alpha.
    EXPECT_TRUE(addons::removeFiles(m_sUser, "alpha.otaddon"));
    EXPECT_FALSE(QFile::exists(addonsFolder() + "alpha.otaddon"));
    EXPECT_FALSE(QFile::exists(addonsFolder() + "xml/alpha.xml"));
    EXPECT_FALSE(QFile::exists(addonsFolder() + "alpha.ini"));
    EXPECT_TRUE(QFile::exists(addonsFolder() + "settings/alpha_p0.ini")) << "left for the clean-up";

    std::stringstream log;
    // The clean-up compares the folders with what the remaining indexes list. Just Beta's is left:
    // it keeps alphat0.dat and beta_p0.ini, while alpha_p0.ini and stray.dat are listed nowhere
    // and go. The preview is unlisted too but stays because its .dat does.
    addons::cleanupFiles(m_sUser, log);
    EXPECT_TRUE(QFile::exists(addonsFolder() + "textures/alphat0.dat")) << "still listed by Beta";
    EXPECT_TRUE(QFile::exists(addonsFolder() + "textures/alphat0.jpg"));
    EXPECT_FALSE(QFile::exists(addonsFolder() + "textures/stray.dat"));
    EXPECT_FALSE(QFile::exists(addonsFolder() + "settings/alpha_p0.ini"));
    EXPECT_TRUE(QFile::exists(addonsFolder() + "settings/beta_p0.ini"));
    EXPECT_NE(log.str().find(" Removing: " + (addonsFolder() + "textures/stray.dat").toStdString()),
              std::string::npos);

    // Beta gone too: the next clean-up empties and removes the folders.
    EXPECT_TRUE(addons::removeFiles(m_sUser, "beta.otaddon"));
    std::stringstream log2;
    // No index is left, so alphat0.dat and the preview beside it lose their reason to stay, and
    // the textures folder can go after them. The log must name the removed folder as well.
    addons::cleanupFiles(m_sUser, log2);
    EXPECT_FALSE(QDir(addonsFolder() + "textures").exists());
    EXPECT_NE(log2.str().find((addonsFolder() + "textures/").toStdString()), std::string::npos);
}

// Index entries that place a file outside "Addons/" of this per-user
// folder, relative or absolute, with or without "..", make neither the
// removal nor the clean-up delete it.
TEST_F(AddonTest, RemovalDeletesNothingOutsideTheAddonFolder)
{
    const QString outside = m_sPackages + "/precious.jpg";
    // The folder above the per-user folder. A relative entry reaches it with one "..", or from
    // Addons/xml with three.
    const QString home = QDir::cleanPath(m_sUser + "..") + "/";
    writeFile(outside, "photo");
    writeFile(home + "precious.jpg", "photo");
    writeFile(m_sUser + "window.ini", "[General]\n");
    writeFile(addonsFolder() + "evil.otaddon", "[Addon]\n");
    // The first entry is a legitimate one. The second begins with the add-on folder's full path,
    // so comparing just the start of the text would let it through; the fourth contains "/Addons/"
    // but resolves to the outside photograph. The relative ones resolve to the home folder or to
    // window.ini beside Addons.
    const QStringList entries = {
        "Addons/evil.otaddon",
        addonsFolder() + "xml/../../" + QFileInfo(m_sPackages).fileName() + "/precious.jpg",
        outside,
        m_sPackages + "/Addons/../precious.jpg",
        "../precious.jpg",
        "Addons/xml/../../../precious.jpg",
        "window.ini",
        "Addons/../window.ini",
        "./window.ini",
    };
    {
        // The enclosing block ends the object's life, and so writes the index, before the clean-up
        // and the removal read it.
        QSettings index(addonsFolder() + "evil.ini", QSettings::IniFormat);
        index.setValue("Amount", int(entries.size()));
        for (int k = 0; k < entries.size(); ++k)
        {
            index.setValue(QString("name%1").arg(k), entries[k]);
            // Each entry asks for removal, so it is the path alone that has to keep a file from
            // being deleted.
            index.setValue(QString("remove%1").arg(k), true);
        }
    }

    std::stringstream log;
    // Runs once while the index exists and once after its removal, since a listed and an unlisted
    // file could be treated differently.
    addons::cleanupFiles(m_sUser, log);
    EXPECT_TRUE(addons::removeFiles(m_sUser, "evil.otaddon"));
    addons::cleanupFiles(m_sUser, log);
    for (const QString &kept : {outside, home + "precious.jpg", m_sUser + "window.ini"})
        EXPECT_TRUE(QFile::exists(kept)) << kept.toStdString();
    // The one entry inside the folder is deleted, which shows that the removal worked through the
    // index instead of refusing it as a whole.
    EXPECT_FALSE(QFile::exists(addonsFolder() + "evil.otaddon"));
    // The name is a plain file name in the add-on folder; one that climbs out of it is refused and
    // reported as a failure.
    EXPECT_FALSE(addons::removeFiles(m_sUser, "../evil.otaddon"));
}

// "Amount" in an index comes from a file: the largest int in it makes the
// start-up load, the clean-up and the removal visit only the entries the
// index holds, with the same results.
TEST_F(AddonTest, AHugeAmountVisitsOnlyTheEntriesTheIndexHolds)
{
    ASSERT_EQ(addons::import(m_sUser, makePackage(m_sPackages, SDescriptor(), 1, 1)).outcome,
              addons::EImport::Imported);
    {
        QSettings index(addonsFolder() + "alpha.ini", QSettings::IniFormat);
        index.setValue("Amount", 2147483647);
    }
    writeFile(addonsFolder() + "textures/stray.dat", "unlisted");
    // The measured span covers the load, the clean-up and the removal together. Looking up
    // 2147483647 numbered keys, even once, would take far longer than the five seconds allowed
    // below.
    testsupport::ThreadCpuTimer cpu;
    load(m_Table);
    EXPECT_TRUE(m_Table[0].valid);
    std::stringstream log;
    addons::cleanupFiles(m_sUser, log);
    // The listed texture stays and the stray one goes, so the real entries were still read and the
    // index was not simply dropped because of its count.
    EXPECT_TRUE(QFile::exists(addonsFolder() + "textures/alphat0.dat"));
    EXPECT_FALSE(QFile::exists(addonsFolder() + "textures/stray.dat"));
    EXPECT_TRUE(addons::removeFiles(m_sUser, "alpha.otaddon"));
    EXPECT_FALSE(QFile::exists(addonsFolder() + "alpha.otaddon"));
    EXPECT_LT(cpu.elapsedMs(), 5000);
}

// The index of a re-import cannot be written (the file size limit stands in
// for a full disk): the import says it is incomplete, and the index of the
// first import stays as it was, byte for byte.
TEST_F(AddonTest, AFailedIndexWriteKeepsTheOldIndex)
{
    const QString descriptor = makePackage(m_sPackages, SDescriptor(), 1, 1);
    ASSERT_EQ(addons::import(m_sUser, descriptor).outcome, addons::EImport::Imported);
    const QString indexPath = addonsFolder() + "alpha.ini";
    QFile oldIndex(indexPath);
    ASSERT_TRUE(oldIndex.open(QIODevice::ReadOnly));
    const QByteArray before = oldIndex.readAll();
    oldIndex.close();
    // More presets make the new index longer than the old one.
    for (int i = 1; i < 8; ++i)
        writeFile(m_sPackages + QString("/settings/alpha_p%1.ini").arg(i), "[General]\nx=1\n");

    // The limit holds for the whole process, so the old value is kept to be put back straight
    // after the import.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the size limit. Ignored, it lets the
    // write fail with an error that the importer can report.
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // The old index plus 16 bytes. The new one grows from 4 entries to 11, far more than 16 bytes,
    // so it cannot be written, while the package's small files still fit. Only the soft limit is
    // lowered, because a process may raise that again without privileges.
    limited.rlim_cur = rlim_t(before.size() + 16);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const addons::ImportResult r = addons::import(m_sUser, descriptor);
    // Limit and signal handler are restored before the first check, so that neither the test's own
    // output nor an early return is affected by them.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);

    EXPECT_EQ(r.outcome, addons::EImport::Incomplete);
    QFile after(indexPath);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    // Lists the files directly in the add-on folder, not the subfolders. Apart from the descriptor
    // and the index nothing may remain, such as a half-written temporary of the new index.
    QStringList leftovers = QDir(addonsFolder()).entryList(QDir::Files);
    leftovers.removeAll("alpha.otaddon");
    leftovers.removeAll("alpha.ini");
    EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(", ").toStdString();
    // The old index still describes the files it lists, so the add-on loads; the presets added
    // since are simply not in it.
    load(m_Table);
    EXPECT_TRUE(m_Table[0].valid);
}

// ---- The main window's add-on boxes ---------------------------------------

class BoxWatchingWindow : public HDRMainWindow
{
public:
    BoxWatchingWindow()
        : HDRMainWindow(-1, QString(), QStringLiteral("test system"))
    {
    }
    // The texts of the message boxes in the order shown. Tests clear the list between steps so
    // that the counts and positions belong to one action.
    QStringList m_lTexts;
    // The answer given to each message box. It starts as "no", so nothing is removed unless a test
    // agrees explicitly.
    bool m_bAnswerYes = false;
    // The path the file dialog returns. Left empty it acts like a cancelled dialog, which lets a
    // test look at the folder and the filter without importing anything.
    QString m_sChosenFile;

protected:
    // Replaces the modal box, which would otherwise wait for a user, and answers at once.
    bool runMessageBox(QMessageBox::Icon, const QString &, const QString &text, const QString &,
                       const QString &, bool) override
    {
        m_lTexts << text;
        return m_bAnswerYes;
    }
    // Keeps the folder and the filter the window asked for, so that they can be checked after the
    // call.
    QString askOpenFileName(const QString &, const QString &folder, const QString &filter) override
    {
        m_sAskedFolder = folder;
        m_sAskedFilter = filter;
        return m_sChosenFile;
    }

public:
    QString m_sAskedFolder, m_sAskedFilter;
};

// Adds to the per-user folder what a main window needs: a data folder of its own and a fixed
// screen size, so that the result does not depend on the machine's screen.
class AddonWindowTest : public AddonTest
{
protected:
    void SetUp() override
    {
        // The base comes first: it puts the test home in place, and the window's data and add-ons
        // are looked up after that.
        AddonTest::SetUp();
        m_sData = testenv::makeTempDir("addon-data");
        QDir(m_sData).mkpath("settings");
        m_pData = std::make_unique<ScopedDataFolder>(m_sData + "/");
        HDRMainWindow::SetScreenGeometryProvider([] { return QRect(0, 0, 1920, 1080); });
    }
    void TearDown() override
    {
        // The provider is static and would otherwise stay in force for the tests that follow.
        HDRMainWindow::SetScreenGeometryProvider({});
        m_pData.reset();
    }
    QString m_sData;
    std::unique_ptr<ScopedDataFolder> m_pData;
};

TEST_F(AddonWindowTest, ConstructionCleansUpAndLoadsAddons)
{
    ASSERT_EQ(addons::import(m_sUser, makePackage(m_sPackages, SDescriptor(), 1, 1)).outcome,
              addons::EImport::Imported);
    // A preset that no index lists. It must be gone once the window exists, while Alpha's listed
    // files survive the same clean-up and are loaded.
    writeFile(addonsFolder() + "settings/orphan.ini", "x");
    BoxWatchingWindow w;
    EXPECT_FALSE(QFile::exists(addonsFolder() + "settings/orphan.ini"));
    EXPECT_TRUE(w.AddonIsValid(0));
    EXPECT_EQ(w.AddonGetXmlName(0), "alpha.xml");
    EXPECT_EQ(w.AddonGetPresetPrefix(0), "alpha_");
    // The table holds the indices 0 to 127, so 128 and -1 are the first ones outside on either
    // side. They must give false or a null string instead of reading beyond the table.
    EXPECT_FALSE(w.AddonIsValid(128));
    EXPECT_FALSE(w.AddonIsValid(-1));
    EXPECT_TRUE(w.AddonGetXmlName(-1).isNull());
    EXPECT_EQ(w.AddonInformationText(), "<font color=\"#5fbf5f\">Addon -> Alpha -  aktiv</font><br/><br/>");
}

TEST_F(AddonWindowTest, InformationText)
{
    BoxWatchingWindow w;
    EXPECT_EQ(w.AddonInformationText(), "Es konnten keine importierten Addons gefunden werden.");

    // Imported during this session but not loaded yet: the text asks for a restart and lists the
    // file in yellow.
    w.m_ImportedAddons << "new.otaddon";
    EXPECT_EQ(w.AddonInformationText(), "<br/><font color=\"#bfbf5f\">NEUSTART erforderlich</font><br/><br/>"
                                        "<font color=\"#5fbf5f\">new.otaddon - Aktivierung</font><br/><br/>");

    w.m_ImportedAddons.clear();
    // The information is shown as rich text, so markup in an add-on's name has to arrive escaped.
    // Status 2 selects the red line about changed files.
    w.m_Addons[0].name = "<b>Changed</b>";
    w.m_Addons[0].status = 2;
    w.m_Addons[1].name = "Dormant"; // not valid, status 0: not listed
    EXPECT_EQ(w.AddonInformationText(), "<font color=\"#bf5f5f\">Addon -> &lt;b&gt;Changed&lt;/b&gt; -  deaktiviert - "
                                        "veränderte Dateien wurden festgestellt.</font><br/><br/>");
}

TEST_F(AddonWindowTest, ImportRecordsTheNameOnceAndRemovalAsks)
{
    const QString descriptor = makePackage(m_sPackages, SDescriptor(), 1, 1);
    BoxWatchingWindow w;
    w.AddonImport(descriptor);
    // The second import succeeds and shows its box again, but the list of imported names must not
    // gain a duplicate.
    w.AddonImport(descriptor);
    EXPECT_EQ(w.m_ImportedAddons, QStringList{"alpha.otaddon"});
    ASSERT_EQ(w.m_lTexts.size(), 2);
    EXPECT_TRUE(w.m_lTexts[0].startsWith("Das Addon wurde erfolgtreich importiert."));

    // Installed but not loaded at this start: nothing to remove.
    w.m_lTexts.clear();
    // The window loaded its table before the import, so it knows no add-on yet and stops with one
    // message, before any question.
    w.removeAddonClicked();
    EXPECT_EQ(w.m_lTexts, QStringList{"Es konnten keine importierten Addons gefunden werden."});

    // Loaded, and the user says "Nein": the counter grows, nothing goes.
    w.AddonLoadAllInformation();
    w.m_lTexts.clear();
    w.m_sChosenFile = addonsFolder() + "alpha.otaddon";
    const int before = w.m_pHDRStatistic->m_iAddonDeleted;
    w.removeAddonClicked();
    EXPECT_EQ(w.m_pHDRStatistic->m_iAddonDeleted, before + 1);
    EXPECT_TRUE(QFile::exists(addonsFolder() + "alpha.otaddon"));
    ASSERT_EQ(w.m_lTexts.size(), 1);
    EXPECT_EQ(w.m_lTexts[0], "alpha.otaddon\r\n\r\nWollen Sie das Addon wirklich entfernen?");

    // With a "yes" there are two boxes, the question and then the result, against the single
    // question after a "no".
    w.m_bAnswerYes = true;
    w.m_lTexts.clear();
    w.removeAddonClicked();
    EXPECT_FALSE(QFile::exists(addonsFolder() + "alpha.otaddon"));
    EXPECT_EQ(w.m_RemovedAddons, QStringList{"alpha.otaddon"});
    ASSERT_EQ(w.m_lTexts.size(), 2);
    EXPECT_TRUE(w.m_lTexts[1].startsWith("Das Addon wurde erfolgtreich entfernt."));
}

// Addons > "Addon importieren" opens where the package the program brings
// lies, and names the file type with the product's name in the interface's
// language; without such a package it opens in the last dialog folder.
TEST_F(AddonWindowTest, TheImportDialogOpensAtTheProgramsPackageAndNamesTheProduct)
{
    const QString package = m_sData + "/addons/varnook_operators/";
    writeFile(package + "varnook_operators.otaddon", "[Addon]\n");
    // An empty folder that sorts before the package. The search has to pass over it and go on to
    // the folder that holds a descriptor.
    QDir(m_sData + "/addons").mkpath("aaa_empty");
    struct {
        const char *locale, *filter;
    } cases[] = {{"de_DE", "Varnook-Ostello Addon (*.otaddon)"}, {"en_GB", "Varnook Ostello add-on (*.otaddon)"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        QTranslator translator;
        // Loaded from the build's data folder, because the data folder the program sees here is
        // the temporary one without translations.
        ASSERT_TRUE(translator.load(buildDataFolder() + "translations/hdrostello_" + c.locale + ".qm"));
        QCoreApplication::installTranslator(&translator);
        {
            // The window is created after the translator is installed and destroyed before it is
            // removed, so its texts come from this language throughout.
            BoxWatchingWindow w;
            w.importAddonClicked();
            EXPECT_EQ(w.m_sAskedFolder.toStdString(), package.toStdString());
            EXPECT_EQ(w.m_sAskedFilter.toStdString(), c.filter);
        }
        QCoreApplication::removeTranslator(&translator);
    }
    QDir(m_sData + "/addons").removeRecursively();
    BoxWatchingWindow w;
    w.importAddonClicked();
    EXPECT_FALSE(w.m_sAskedFolder.contains("/addons")) << w.m_sAskedFolder.toStdString();
}

// An import that cannot write its files: the disk is full, or the add-ons
// folder refuses to take the written files in and to remove the
// temporaries (its permission taken, its file system turned read-only,
// played through the writer as tests run as root). The window says the
// system's reason, asks to check the free space only for a full disk and
// names every temporary left behind.
TEST_F(AddonWindowTest, AFailedImportSaysTheSystemsReasonAndNamesWhatItLeft)
{
    const QString descriptor = makePackage(m_sPackages, SDescriptor(), 1, 1);
    const struct {
        const char *what;
        int error;
    } cases[] = {{"a full disk", ENOSPC}, {"permission taken", EACCES}, {"read-only file system", EROFS}};
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starts each case without installed files, so that the temporaries found below can come
        // from this import alone.
        QDir(addonsFolder()).removeRecursively();
        BoxWatchingWindow w;
        // The full disk is played in the writing of the file, the other two errors in the folder's
        // refusal to rename and delete. That is why the first leaves no temporary and the others
        // do.
        if (c.error == ENOSPC)
            platform::setWriteFaultForTest(0);
        else
            platform::setFolderFaultForTest(c.error);
        w.AddonImport(descriptor);
        // Both faults are switched off before the first ASSERT; a return there would otherwise
        // leave them active for later tests. 0 means no folder fault, and -1 no write fault.
        platform::setFolderFaultForTest(0);
        platform::setWriteFaultForTest(-1);
        ASSERT_EQ(w.m_lTexts.size(), 1);
        const QString shown = w.m_lTexts[0];
        EXPECT_TRUE(shown.startsWith("Das Addon konnte nicht vollständig importiert werden.")) << shown.toStdString();
        EXPECT_TRUE(shown.contains(qt_error_string(c.error))) << shown.toStdString();
        EXPECT_EQ(shown.contains("Bitte prüfen Sie den freien Speicherplatz"), c.error == ENOSPC)
            << shown.toStdString();

        QStringList left;
        // Hidden files are included, since a temporary whose name starts with a dot would
        // otherwise be missed.
        QDirIterator it(addonsFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
        {
            const QString file = it.next();
            if (file.endsWith(".part"))
                left << file;
        }
        // After a full disk the folder still allows deletion, so nothing may remain. With the
        // other errors at least one temporary must remain, or the loop below would check nothing.
        EXPECT_EQ(left.isEmpty(), c.error == ENOSPC) << left.join(", ").toStdString();
        for (const QString &file : left)
            EXPECT_TRUE(shown.contains("Die temporäre Datei " + QDir::cleanPath(file) +
                                       " konnte nicht entfernt werden."))
                << file.toStdString() << ": " << shown.toStdString();
        // Together with the loop this makes the match exact: each remaining file is named, and no
        // file is named that is not there.
        EXPECT_EQ(shown.count("konnte nicht entfernt werden"), left.size()) << shown.toStdString();
    }
}

// The per-user folder moves (a new user name, a restored backup): at the
// next start the add-on's files stay and it loads, whether its index was
// written as the importer writes it or, as older indexes were, with the
// absolute paths of the folder it came from.
TEST_F(AddonWindowTest, AMovedUserFolderKeepsTheAddon)
{
    const QStringList files = {"alpha.otaddon", "alpha.ini", "xml/alpha.xml", "settings/alpha_p0.ini",
                               "textures/alphat0.dat"};
    for (const bool absoluteIndex : {false, true})
    {
        SCOPED_TRACE(absoluteIndex ? "index with absolute paths" : "index as written");
        // Takes over from the fixture's home for this round. The second one below replaces it in
        // turn, and both are undone in reverse order when the round ends.
        ScopedHome before("addons-before");
        const QString oldUser = platform::userFolder();
        QDir().mkpath(oldUser);
        ASSERT_EQ(addons::import(oldUser, makePackage(m_sPackages, SDescriptor(), 1, 1)).outcome,
                  addons::EImport::Imported);
        if (absoluteIndex)
        {
            QSettings index(oldUser + "Addons/alpha.ini", QSettings::IniFormat);
            for (int k = 0; k < index.value("Amount").toInt(); ++k)
            {
                const QString key = QString("name%1").arg(k);
                // Turns "Addons/alpha.otaddon" into the full path below the old folder. An entry
                // that is already absolute is left alone, so it does not get the folder twice.
                if (QDir::isRelativePath(index.value(key).toString()))
                    index.setValue(key, oldUser + index.value(key).toString());
            }
        }

        ScopedHome after("addons-after");
        const QString newUser = platform::userFolder();
        ASSERT_NE(newUser, oldUser);
        // The new folder is deliberately not created before, since QDir::rename does not replace
        // an existing one.
        ASSERT_TRUE(QDir().rename(oldUser, newUser));

        // Construction cleans up before it loads. If entries with the old folder's path were not
        // matched to the files in the new one, these would count as unlisted and be deleted at
        // this point.
        BoxWatchingWindow w;
        for (const QString &f : files)
            EXPECT_TRUE(QFile::exists(newUser + "Addons/" + f)) << f.toStdString();
        EXPECT_TRUE(w.AddonIsValid(0));
        EXPECT_EQ(w.AddonInformationText(), "<font color=\"#5fbf5f\">Addon -> Alpha -  aktiv</font><br/><br/>");
    }
}

// A removal whose index is gone removes nothing and says so instead of
// reporting success; the add-on is not listed as removed.
TEST_F(AddonWindowTest, RemovalWithoutIndexSaysSo)
{
    ASSERT_EQ(addons::import(m_sUser, makePackage(m_sPackages, SDescriptor(), 1, 1)).outcome,
              addons::EImport::Imported);
    BoxWatchingWindow w;
    ASSERT_TRUE(w.AddonIsValid(0));
    // Deleted after the window has loaded the add-on. Without an index at construction the add-on
    // would not be valid, and the removal would stop before the file dialog.
    ASSERT_TRUE(QFile::remove(addonsFolder() + "alpha.ini"));
    w.m_bAnswerYes = true;
    w.m_sChosenFile = addonsFolder() + "alpha.otaddon";
    w.removeAddonClicked();
    ASSERT_EQ(w.m_lTexts.size(), 2);
    EXPECT_EQ(w.m_lTexts[1], "alpha.otaddon\r\n\r\nFür dieses Addon wurde keine Indexdatei gefunden. "
                             "Es wurde nichts entfernt.");
    EXPECT_TRUE(w.m_RemovedAddons.isEmpty());
    EXPECT_TRUE(QFile::exists(addonsFolder() + "alpha.otaddon"));
    EXPECT_TRUE(QFile::exists(addonsFolder() + "xml/alpha.xml"));
}

// ---- Sibling programs -------------------------------------------------------

TEST(SiblingList, OrderAndFilter)
{
    const QString folder = testenv::makeTempDir("siblings") + "/";
    const QString programs = testenv::makeTempDir("programs");
    struct File
    {
        const char *file, *name;
        int family, generation;
        bool installed;
    };
    // The file names deliberately follow another order than the result. Expected is the family
    // ascending and, within one family, the higher generation first: FiveNew with 4 before FiveOld
    // with 2. ElevenOld is listed, while Self, the same family in generation 3, is not; Gone has
    // no program file.
    const File files[] = {
        {"a.ini", "Two", 2, 1, true},      {"b.ini", "One", 1, 1, true},
        {"c.ini", "FiveOld", 5, 2, true},  {"d.ini", "FiveNew", 5, 4, true},
        {"e.ini", "Self", 11, 3, true},    {"f.ini", "ElevenOld", 11, 2, true},
        {"g.ini", "Seven", 3, 7, true},    {"h.ini", "Gone", 4, 1, false},
        {"i.INI", "Upper", 1, 0, true},
    };
    for (const File &f : files)
    {
        QSettings s(folder + f.file, QSettings::IniFormat);
        s.setValue("Path", programs);
        s.setValue("Display_Name", f.name);
        s.setValue("Application", QString("id.") + f.name);
        s.setValue("Version_Family", f.family);
        s.setValue("Version_Version", f.generation);
        s.sync();
        // A sibling counts as installed when a file with its display name exists in the folder
        // given by "Path". The content does not matter here.
        if (f.installed)
            writeFile(programs + "/" + f.name, "#!");
    }
    std::stringstream log;
    const SSiblingList list = LoadSiblingList(folder, log);
    EXPECT_EQ(list.displayNames, (QStringList{"One", "Two", "FiveNew", "FiveOld", "ElevenOld"}));
    EXPECT_EQ(list.applications, (QStringList{"id.One", "id.Two", "id.FiveNew", "id.FiveOld", "id.ElevenOld"}));
    EXPECT_NE(log.str().find("Looking for installed Ostello products\nOne\nTwo\n"), std::string::npos) << log.str();

    std::stringstream none;
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(LoadSiblingList(folder + "missing/", none).displayNames.isEmpty());
}

TEST_F(AddonWindowTest, ConstructionReadsTheSiblingFolder)
{
    const QString programs = testenv::makeTempDir("sibling-programs");
    // The display name contains a space, so the path to the program has to be built from it
    // unchanged.
    writeFile(programs + "/Other Program", "#!");
    QSettings s(SiblingFolder() + "Other.ini", QSettings::IniFormat);
    s.setValue("Path", programs);
    s.setValue("Display_Name", "Other Program");
    s.setValue("Application", "org.example.other");
    s.setValue("Version_Family", 4);
    s.setValue("Version_Version", 1);
    // The entry must be on disk before the window is constructed, because that is when the folder
    // is read; the settings object itself lives on until the end of the test.
    s.sync();
    BoxWatchingWindow w;
    EXPECT_EQ(w.m_slSiblingDisplayNames, QStringList{"Other Program"});
    EXPECT_EQ(w.m_slSiblingApplications, QStringList{"org.example.other"});
    // The box holds one item for the one sibling, so its positions match those of the two lists.
    EXPECT_EQ(w.m_pSiblingComboBox->count(), 1);
}

} // namespace
