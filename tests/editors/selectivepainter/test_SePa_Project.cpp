/*
 * Saves and loads the painter's project section in temporary folders and checks both the files on
 * disk and the state of the host afterwards. Masks and pictures are filled with reproducible
 * patterns, written as a settings file plus buffer files, and read into a second host for
 * comparison. Further tests damage or replace stored data, or make a save fail, to pin down what
 * must survive. Load problems are collected in a list through the section's reporter, while failed
 * saves are observed through the project participants.
 */
#include "SePa_ProjectHost.h"

#include "editors/selectivepainter/SePa_Project.h"
#include "gui/base/DataBufferFormat.h"
#include "gui/base/IProject.h"
#include "core/runtime/MP_settings.h"
#include "platform/Machine.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in QString's own
// namespace, the global one, and not in the test namespace below.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace test_SePa_Project_local {

using MD = CSePa_MaskDescription;

// A mask of this size has 768 samples or 1536 bytes, a composite picture with three samples per
// pixel 4608 bytes.
constexpr int kW = 32, kH = 24;

// Fills a buffer from index and seed alone, so a test can generate the expected content again
// instead of keeping a copy. Different seeds make a mask loaded into the wrong slot show up.
std::vector<std::uint16_t> pattern(std::size_t n, unsigned seed)
{
    std::vector<std::uint16_t> v(n);
    // The shift drops the 13 lowest bits and the cast keeps the next 16. With seed 2 the first
    // sample is (2654435761 + 81006) >> 13 = 324037, which the cast reduces to 61893.
    for (std::size_t i = 0; i < n; ++i) v[i] = std::uint16_t(((i + 1) * 2654435761u + seed * 40503u) >> 13);
    return v;
}

// Writes the samples and then sets the buffer's record by hand, as copying into the memory does
// not mark it occupied. The host's editor must have been opened before, because the copy needs
// allocated mask memory.
void paintMask(CSePa_MaskContainer &masks, MD::EType type, unsigned slot, unsigned seed, bool active = true,
               float intensity = 0.25f, int layer = 3)
{
    TSePa_MaskBuffer &b = masks.AccessMaskBuffer(MD(type, slot));
    const auto p = pattern(b.GetPixelCount(), seed);
    std::copy(p.begin(), p.end(), b.GetData());
    b.m_pParam->bOccupied = true;
    b.m_pParam->bActive = active;
    b.m_pParam->fIntensityRel = intensity;
    b.m_pParam->iLayerFX = layer;
}

std::vector<std::uint16_t> samples(CSePa_MaskContainer &masks, MD::EType type, unsigned slot)
{
    TSePa_MaskBuffer &b = masks.AccessMaskBuffer(MD(type, slot));
    // A mask without memory gives an empty vector, which differs from every painted one, instead
    // of a read through a null pointer.
    if (!b.GetData()) return {};
    return std::vector<std::uint16_t>(b.GetData(), b.GetData() + b.GetPixelCount());
}

QString spFolder(const QString &data) { return CSePa_ProjectSection::Folder(data); }

// The buffer files of a folder by their first part's name.
QStringList datFiles(const QString &folder)
{
    // The filter has to match the whole name, so a further part such as "StandardMask03.dat999" is
    // not listed. Sorting by name lets the tests compare against a fixed list.
    return QDir(folder).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name);
}

// Every file of a tree with its bytes.
std::map<QString, QByteArray> snapshot(const QString &folder)
{
    // Reads the files directly inside the folder, hidden ones included, but does not descend into
    // subfolders. A file that cannot be opened is left out of the map.
    std::map<QString, QByteArray> m;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile f(folder + "/" + name);
        if (f.open(QIODevice::ReadOnly)) m[name] = f.readAll();
    }
    return m;
}

// The section as the editor window holds it, with load problems recorded
// instead of shown.
struct Section
{
    CSePa_ProjectSection section;
    QStringList reported;
    Section()
    {
        // The reporter keeps a pointer to this object, so a Section has to stay where it was
        // constructed for as long as its section may report.
        section.SetReporter([this](const QString &, const QString &text) { reported << text; });
    }
};

// The editor window's place among the project participants.
struct Participant : IProject
{
    SePa_ProjectHost &host;
    CSePa_ProjectSection section;
    explicit Participant(SePa_ProjectHost &h) : host(h) {}
    // The result of Save is dropped here, so a failure can reach the test only through
    // IProject::SaveFailed(). The host is held by reference and must outlive the participant.
    void SaveProject(QSettings &, const QString &dataFolder) const override { section.Save(host, dataFolder); }
    void LoadProject(QSettings &, const QString &) override {}
};

// A host opened on the 32 x 24 photo with Standard masks 0 and 3, the
// Colorfilter mask 2, composite picture 1 with its settings and a changed
// paint-tool set of Standard 3.
void paintProject(SePa_ProjectHost &host)
{
    // Opening the editor comes first because it provides the mask and picture memory that the
    // following lines write to.
    host.OpenEditor();
    CSePa_MaskContainer &masks = host.MaskContainer();
    paintMask(masks, MD::eMT_STANDARD, 0, 10, false, 1.0f, 0);
    paintMask(masks, MD::eMT_STANDARD, 3, 13, true, 0.25f, 3);
    paintMask(masks, MD::eMT_COLORFILTER, 2, 42, true, 0.75f, 1);
    TSePa_ImageBuffer &img = host.ImageContainer().AccessCompositeImageBuffer(1);
    const auto p = pattern(img.GetPixelCount() * 3, 77);
    std::copy(p.begin(), p.end(), img.GetData());
    img.m_pParam->bOccupied = true;
    // These settings belong to the composite type and are stored apart from the buffer's own
    // record: they end up in the group Type_Composite_01, the occupied flag in Image_Composite_01.
    // The umlaut in the path checks that text outside ASCII survives the settings file.
    SSePa_MaskParam &com = masks.GetParam(MD(MD::eMT_COMPOSITE, 1u));
    com.strCOM_ImagePath = QStringLiteral("/photos/sky ä.jpg");
    com.bCOM_Tiling = true;
    com.iCOM_OriginalWidth = 4000;
    com.iCOM_OriginalHeight = 3000;
    com.fCOM_ZoomRel = 0.125f;
    CSePa_PaintParam &paint = host.GetPaintParam(MD(MD::eMT_STANDARD, 3u));
    paint.m_sUser.m_fBrushSizeRel = 0.7f;
    paint.m_sUser.m_bRayCastEnabled = true;
}

// ---- Saving -----------------------------------------------------------------------------------

TEST(SePa_Project, SaveWritesGroupsAndOneFilePerOccupiedBufferAndLoadsThemBack)
{
    // Follows one project all the way round: save, inspect the file names and keys, load into a
    // host whose editor was never opened, then compare buffers and settings with the original.
    QTemporaryDir dir;
    SePa_ProjectHost host(kW, kH);
    paintProject(host);
    Section s;
    ASSERT_TRUE(s.section.Save(host, dir.path()));

    const QString folder = spFolder(dir.path());
    EXPECT_EQ(datFiles(folder), QStringList({"ColorfilterMask02.dat", "CompositeImage01.dat", "StandardMask00.dat",
                                             "StandardMask03.dat"}));
    QSettings ini(CSePa_ProjectSection::SettingsFilepath(folder), QSettings::IniFormat);
    struct Row
    {
        const char *key;
        QVariant value;
    };
    // Standard 9 and composite 2 were never painted. Their groups are still written with bOccupied
    // false, but they get no buffer file, as the list above shows.
    const Row rows[] = {
        {"VersionMajor", 2},
        {"VersionMinor", 0},
        {"MaskResolution", QSize(kW, kH)},
        {"CompositeImageResolution", QSize(kW, kH)},
        {"Mask_Standard_03/bOccupied", true},
        {"Mask_Standard_03/bActive", true},
        {"Mask_Standard_03/fIntensityRel", 0.25f},
        {"Mask_Standard_03/iLayerFX", 3},
        {"Mask_Standard_09/bOccupied", false},
        {"Mask_Colorfilter_02/bOccupied", true},
        {"Image_Composite_01/bOccupied", true},
        {"Image_Composite_02/bOccupied", false},
        {"Type_Composite_01/strCOM_ImagePath", QStringLiteral("/photos/sky ä.jpg")},
        {"Type_Composite_01/iCOM_OriginalWidth", 4000},
        {"Type_Composite_01/fCOM_ZoomRel", 0.125f},
        {"PaintParam_Standard_03/m_fBrushSizeRel", 0.7f},
        {"PaintParam_Standard_03/m_bRayCastEnabled", true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.key);
        ASSERT_TRUE(ini.contains(r.key));
        // A float is compared as a float with a small tolerance, because the variant read back
        // need not have the same type as the one in the table.
        if (r.value.typeId() == QMetaType::Float)
            EXPECT_FLOAT_EQ(ini.value(r.key).toFloat(), r.value.toFloat());
        else
            EXPECT_EQ(ini.value(r.key), r.value);
    }
    // Slots that are not offered are neither written nor given files.
    for (const char *absent : {"Mask_Standard_05", "Mask_Texture_00", "Mask_3D_00", "Mask_Colorize_00"})
        EXPECT_FALSE(ini.childGroups().contains(absent)) << absent;
    SePa_ProjectHost loaded(kW, kH);
    Section l;
    ASSERT_TRUE(l.section.Load(loaded, dir.path()));
    EXPECT_TRUE(l.reported.isEmpty());
    CSePa_MaskContainer &a = host.MaskContainer(), &b = loaded.MaskContainer();
    ASSERT_TRUE(b.IsCreated());
    EXPECT_EQ(b.GetCreatedSize(), Helper::CSize(kW, kH));
    for (auto [type, slot] : {std::pair(MD::eMT_STANDARD, 0u), {MD::eMT_STANDARD, 3u}, {MD::eMT_COLORFILTER, 2u},
                              {MD::eMT_STANDARD, 9u}}) {
        SCOPED_TRACE(slot);
        const SSePa_MaskBufferParam &pa = a.GetBufferParam(MD(type, slot)), &pb = b.GetBufferParam(MD(type, slot));
        EXPECT_EQ(pb.bOccupied, pa.bOccupied);
        EXPECT_EQ(pb.bActive, pa.bActive);
        EXPECT_EQ(pb.fIntensityRel, pa.fIntensityRel);
        EXPECT_EQ(pb.iLayerFX, pa.iLayerFX);
        // Standard 9 is in the list to compare the flags of an empty slot; its samples are not
        // compared.
        if (pa.bOccupied) {
            EXPECT_EQ(samples(b, type, slot), samples(a, type, slot));
        }
    }
    TSePa_ImageBuffer &ia = host.ImageContainer().AccessCompositeImageBuffer(1);
    TSePa_ImageBuffer &ib = loaded.ImageContainer().AccessCompositeImageBuffer(1);
    ASSERT_TRUE(ib.IsOccupied());
    EXPECT_EQ(0, std::memcmp(ia.GetData(), ib.GetData(), ia.GetByteCount()));
    const SSePa_MaskParam &com = b.GetParam(MD(MD::eMT_COMPOSITE, 1u));
    EXPECT_EQ(com.strCOM_ImagePath, QStringLiteral("/photos/sky ä.jpg"));
    EXPECT_TRUE(com.bCOM_Tiling);
    EXPECT_EQ(com.iCOM_OriginalHeight, 3000);
    EXPECT_FLOAT_EQ(com.fCOM_ZoomRel, 0.125f);
    const CSePa_PaintParam &paint = loaded.GetPaintParam(MD(MD::eMT_STANDARD, 3u));
    EXPECT_FLOAT_EQ(paint.m_sUser.m_fBrushSizeRel, 0.7f);
    EXPECT_TRUE(paint.m_sUser.m_bRayCastEnabled);
    // The effect chain sees the loaded masks without the editor opened.
    EXPECT_EQ(loaded.GetData()->iMaskWidth, kW);
}

// Without an opened editor there are no masks or pictures to describe. The save must still succeed
// and leave the version keys, which a later load needs to accept the folder.
TEST(SePa_Project, EditorNeverOpenedWritesOnlyTheVersion)
{
    QTemporaryDir dir;
    SePa_ProjectHost host(kW, kH);
    Section s;
    ASSERT_TRUE(s.section.Save(host, dir.path()));
    const QString folder = spFolder(dir.path());
    QSettings ini(CSePa_ProjectSection::SettingsFilepath(folder), QSettings::IniFormat);
    QStringList keys = ini.allKeys();
    keys.sort();
    EXPECT_EQ(keys, QStringList({"VersionMajor", "VersionMinor"}));
    EXPECT_TRUE(datFiles(folder).isEmpty());
}

TEST(SePa_Project, SaveOverAnEarlierSaveLeavesNoStaleFile)
{
    QTemporaryDir dir;
    SePa_ProjectHost host(kW, kH);
    paintProject(host);
    Section s;
    ASSERT_TRUE(s.section.Save(host, dir.path()));
    const QString folder = spFolder(dir.path());
    // Part files an earlier save with more parts would have left.
    for (const char *stale : {"StandardMask03.dat999", "StandardMask05.dat"}) {
        QFile f(folder + "/" + stale);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // Only the flag is cleared while the samples stay in memory, so the flag alone decides that
    // StandardMask00.dat disappears with the next save.
    host.MaskContainer().GetBufferParam(MD(MD::eMT_STANDARD, 0u)).bOccupied = false;
    ASSERT_TRUE(s.section.Save(host, dir.path()));

    EXPECT_EQ(datFiles(folder), QStringList({"ColorfilterMask02.dat", "CompositeImage01.dat", "StandardMask03.dat"}));
    // Checked by name because the "*.dat" filter of datFiles would not show a leftover part with a
    // number at its end.
    EXPECT_FALSE(QFile::exists(folder + "/StandardMask03.dat999"));
    EXPECT_FALSE(QFile::exists(folder + "/StandardMask00.dat1"));
    // Hidden entries are listed too, so a working folder left beside the finished one would fail
    // this check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"SelectivePainter"}));
}

// Paint settings have to pass from a load to the next save even if no editor was opened in
// between. Otherwise merely loading and saving a project would put the brush of Standard 3 back to
// its default.
TEST(SePa_Project, LoadedAndSavedAgainWithoutOpeningKeepsThePaintSettings)
{
    QTemporaryDir first, second;
    SePa_ProjectHost host(kW, kH);
    paintProject(host);
    Section s;
    ASSERT_TRUE(s.section.Save(host, first.path()));

    SePa_ProjectHost reopened(kW, kH);
    ASSERT_TRUE(s.section.Load(reopened, first.path()));
    ASSERT_TRUE(s.section.Save(reopened, second.path()));
    QSettings ini(CSePa_ProjectSection::SettingsFilepath(spFolder(second.path())), QSettings::IniFormat);
    // The fallback of -1 lies outside the relative range, so a missing key cannot be mistaken for
    // a stored size.
    EXPECT_FLOAT_EQ(ini.value("PaintParam_Standard_03/m_fBrushSizeRel", -1).toFloat(), 0.7f);
    EXPECT_TRUE(ini.value("PaintParam_Standard_03/m_bRayCastEnabled").toBool());
    EXPECT_TRUE(ini.childGroups().contains("PaintParam_Colorfilter_02"));
}

// A failed save reports through the project participants and leaves the
// earlier save as it was. The file size limit cuts the first file that
// grows past it. QSettings takes a lock file beside the settings file
// before it writes; the lock holds the process id, the host name and the
// machine and boot ids, over 100 bytes on most machines but not on one
// without a machine id (a fresh system or container). Were the lock the
// only file cut, a settings write that is lost unreported would go
// unnoticed there: the second limit lets every buffer file and the lock
// through and cuts the settings file alone.
TEST(SePa_Project, FailedSaveIsReportedAndKeepsThePreviousProject)
{
    enum EFault { eLIMIT_100_BYTES, eLIMIT_BELOW_THE_SETTINGS_FILE, eMISSING_DATA_FOLDER };
    struct Case
    {
        const char *name;
        EFault fault;
    } const cases[] = {
        {"buffer writes fail past 100 bytes", eLIMIT_100_BYTES},
        {"only the settings file is cut", eLIMIT_BELOW_THE_SETTINGS_FILE},
        {"folder not creatable", eMISSING_DATA_FOLDER},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        SePa_ProjectHost host(kW, kH);
        paintProject(host);
        Participant participant(host);
        ASSERT_TRUE(participant.IsRegistered());
        QSettings projectSettings(dir.path() + "/project.ini", QSettings::IniFormat);
        // This first save runs without a fault and creates the state that the failing save must
        // leave untouched.
        IProject::Save(projectSettings, dir.path());
        ASSERT_FALSE(IProject::SaveFailed());
        const QString folder = spFolder(dir.path());
        const auto before = snapshot(folder);
        ASSERT_EQ(before.count("StandardMask03.dat"), 1u);

        // Both changes would be visible after a partly completed save: Standard 3 would get other
        // bytes, and Standard 9 would add a file that the snapshot does not have.
        paintMask(host.MaskContainer(), MD::eMT_STANDARD, 3, 99);
        paintMask(host.MaskContainer(), MD::eMT_STANDARD, 9, 98);
        if (c.fault == eMISSING_DATA_FOLDER) {
            IProject::Save(projectSettings, dir.path() + "/gone");
        } else {
            std::int64_t bytes = 100;
            if (c.fault == eLIMIT_BELOW_THE_SETTINGS_FILE) {
                // Half-way between the largest buffer file (their parts
                // follow the number of cores) and the settings file.
                qsizetype largest = 0;
                for (const auto &[name, content] : before)
                    if (name != "SelectivePainter.ini") largest = std::max(largest, content.size());
                const qsizetype settingsBytes = before.at("SelectivePainter.ini").size();
                // The second fault works only while the settings file is larger than each buffer
                // file. For example, with 2000 and 6000 bytes the limit becomes 4000: every buffer
                // fits and the settings file does not.
                ASSERT_LT(largest, settingsBytes);
                bytes = (largest + settingsBytes) / 2;
                ASSERT_GT(bytes, 1024); // far above the lock file
            }
            // The limit object lives only to the end of this block, so it covers the save and not
            // the snapshot taken afterwards.
            testenv::CFileSizeLimit limit(bytes);
            ASSERT_TRUE(limit.IsSet());
            IProject::Save(projectSettings, dir.path());
        }
        EXPECT_TRUE(IProject::SaveFailed());
        EXPECT_FALSE(IProject::SaveFailure().isEmpty());
        // The maps compare names and bytes, so added, missing and rewritten files all count as a
        // difference.
        EXPECT_TRUE(snapshot(folder) == before);
        EXPECT_EQ(QDir(dir.path()).entryList({".SelectivePainter*"}, QDir::AllEntries | QDir::Hidden),
                  QStringList());
    }
}

// ---- Loading ----------------------------------------------------------------------------------

// A settings file written as a given version, with Standard mask 2 stored
// and "bActive" in its Type or Mask group.
void writeFixture(const QString &data, int major, int minor, bool activeInType, bool activeInMask)
{
    // The assertions in this helper return only from the helper itself; the calling test goes on.
    const QString folder = spFolder(data);
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        // The inner block ends the life of the QSettings object, whose destructor writes pending
        // changes to disk before the folder is used.
        QSettings ini(CSePa_ProjectSection::SettingsFilepath(folder), QSettings::IniFormat);
        ini.setValue("VersionMajor", major);
        ini.setValue("VersionMinor", minor);
        ini.setValue("MaskResolution", QSize(kW, kH));
        ini.setValue("Mask_Standard_02/bOccupied", true);
        ini.setValue("Mask_Standard_02/bActive", activeInMask);
        // The two groups carry different layers, 5 and 7, so the layer found after a load tells
        // which group it was read from.
        ini.setValue("Mask_Standard_02/iLayerFX", 5);
        ini.setValue("Type_Standard_02/bActive", activeInType);
        ini.setValue("Type_Standard_02/iLayerFX", 7);
    }
    const auto p = pattern(std::size_t(kW) * kH, 2);
    // A false result means success here. The size is given in bytes, two per sample, which makes
    // 1536 for this mask.
    ASSERT_FALSE(platform::SaveDataBuffer(reinterpret_cast<const unsigned char *>(p.data()), p.size() * 2,
                                          folder + "/StandardMask02.dat", 1, Helper::CurrentDataBufferFormat()));
}

// Runs the same stored mask through several version numbers. Only the version decides whether the
// folder loads and whether the effect keys come from the Type or the Mask group.
TEST(SePa_Project, LoadReadsVersionsOneAndTwoAndNothingElse)
{
    struct Case
    {
        const char *name;
        int major, minor;
        bool loads;
        bool active; // Type group true, Mask group false
        int layer;
    } const cases[] = {
        {"v1 takes the effect keys from the Type group", 1, 0, true, true, 7},
        {"v1.7 loads as v1", 1, 7, true, true, 7},
        {"v2 takes them from the Mask group only", 2, 0, true, false, 5},
        {"major 3 loads nothing", 3, 0, false, false, 0},
        {"no version loads nothing", -1, -1, false, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        writeFixture(dir.path(), c.major, c.minor, true, false);
        // The fixture has written -1 for both keys by now; removing them makes the case a file
        // without any version.
        if (c.major == -1) {
            QSettings ini(CSePa_ProjectSection::SettingsFilepath(spFolder(dir.path())), QSettings::IniFormat);
            ini.remove("VersionMajor");
            ini.remove("VersionMinor");
        }
        SePa_ProjectHost host(kW, kH);
        paintProject(host); // the load clears whatever the editor held
        Section s;
        EXPECT_EQ(s.section.Load(host, dir.path()), c.loads);
        CSePa_MaskContainer &masks = host.MaskContainer();
        // A refused load also empties the editor: the masks painted above must be gone and not
        // merely left unchanged.
        EXPECT_EQ(masks.IsCreated(), c.loads);
        EXPECT_EQ(s.reported.isEmpty(), c.loads);
        // The fixture stores no composite resolution and no paint settings, so even an accepted
        // load has to remove the old pictures and put the brush size back to its default.
        EXPECT_FALSE(host.ImageContainer().IsCreated());
        const CSePa_PaintParam &paint = host.GetPaintParam(MD(MD::eMT_STANDARD, 3u));
        EXPECT_EQ(paint.m_sUser.m_fBrushSizeRel, paint.m_sUser.m_sDefaults.m_fBrushSizeRel);
        if (!c.loads) continue;
        const SSePa_MaskBufferParam &p = masks.GetBufferParam(MD(MD::eMT_STANDARD, 2u));
        EXPECT_TRUE(p.bOccupied);
        EXPECT_EQ(p.bActive, c.active);
        EXPECT_EQ(p.iLayerFX, c.layer);
        EXPECT_EQ(samples(masks, MD::eMT_STANDARD, 2), pattern(std::size_t(kW) * kH, 2));
    }
}

// Loading into an editor that already holds masks of the stored size
// reuses their memory and leaves nothing of what they held.
TEST(SePa_Project, LoadIntoBuffersOfTheStoredSizeKeepsNoOldContent)
{
    QTemporaryDir dir;
    SePa_ProjectHost saved(kW, kH);
    paintProject(saved);
    Section s;
    ASSERT_TRUE(s.section.Save(saved, dir.path()));

    // This host holds content that the saved project lacks: Standard 9, composite picture 2 and an
    // undo step. Standard 3 exists in both, with different samples, and must end up with the saved
    // ones.
    SePa_ProjectHost host(kW, kH);
    host.OpenEditor();
    CSePa_MaskContainer &masks = host.MaskContainer();
    paintMask(masks, MD::eMT_STANDARD, 9, 5);
    paintMask(masks, MD::eMT_STANDARD, 3, 6);
    masks.OnSelectMask(MD(MD::eMT_STANDARD, 9u));
    ASSERT_TRUE(masks.CopySelectedMaskToUndo(true));
    TSePa_ImageBuffer &old = host.ImageContainer().AccessCompositeImageBuffer(2);
    std::fill(old.GetData(), old.GetData() + old.GetPixelCount() * 3, std::uint16_t(1234));
    old.m_pParam->bOccupied = true;
    // The address is remembered before the load; finding the same one afterwards shows that the
    // mask memory was kept.
    const std::uint16_t *storage = masks.AccessMaskBuffer(MD(MD::eMT_STANDARD, 9u)).GetRawData();

    ASSERT_TRUE(s.section.Load(host, dir.path()));
    EXPECT_EQ(masks.AccessMaskBuffer(MD(MD::eMT_STANDARD, 9u)).GetRawData(), storage);
    EXPECT_FALSE(masks.GetBufferParam(MD(MD::eMT_STANDARD, 9u)).bOccupied);
    // Clearing the occupied flag is not enough when memory is reused: the old samples must be zero
    // as well.
    EXPECT_EQ(samples(masks, MD::eMT_STANDARD, 9), std::vector<std::uint16_t>(std::size_t(kW) * kH, 0));
    EXPECT_EQ(samples(masks, MD::eMT_STANDARD, 3), samples(saved.MaskContainer(), MD::eMT_STANDARD, 3));
    EXPECT_EQ(masks.UndoCount(), 0);
    TSePa_ImageBuffer &image = host.ImageContainer().AccessCompositeImageBuffer(2);
    EXPECT_FALSE(image.IsOccupied());
    EXPECT_TRUE(std::all_of(image.GetData(), image.GetData() + image.GetPixelCount() * 3,
                            [](std::uint16_t v) { return v == 0; }));
    EXPECT_TRUE(host.ImageContainer().AccessCompositeImageBuffer(1).IsOccupied());
}

// A missing or damaged buffer file costs only its own slot.
TEST(SePa_Project, MissingOrShortFileIsNamedAndTheOtherMasksLoad)
{
    struct Case
    {
        const char *name;
        qint64 keep; // bytes of the first part kept; -1 removes every part, -2 damages a compressed part
    } const cases[] = {
        {"short", 100},
        {"empty", 0},
        {"missing", -1},
        {"damaged inside a compressed part", -2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        SePa_ProjectHost host(kW, kH);
        paintProject(host);
        Section s;
        // Files are read back in the compression mode they were written in.
        struct CompressionScope
        {
            // The member initialiser runs before the constructor body, so it reads the old mode
            // before the new one is set. The destructor restores that mode even when a failed
            // ASSERT leaves the test early.
            int old = MP_UI_GetBufferCompressionMode();
            explicit CompressionScope(int mode) { MP_UI_SetBufferCompressionMode(mode); }
            ~CompressionScope() { MP_UI_SetBufferCompressionMode(old); }
        } compression(c.keep == -2 ? 1 : 0);
        ASSERT_TRUE(s.section.Save(host, dir.path()));
        const QString folder = spFolder(dir.path());
        const QString broken = folder + "/StandardMask03.dat";
        if (c.keep == -2) {
            // The part's length field stays right, so only reading it shows
            // the damage.
            QFile f(broken);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            ASSERT_GT(bytes.size(), 40);
            // XOR with a value other than zero is certain to change the byte, while the file keeps
            // its length. The size check before it keeps the middle away from the start of the
            // file.
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x5A);
            // Reading moved the position to the end, so without this seek the bytes would be
            // appended instead of replacing the old ones.
            f.seek(0);
            f.write(bytes);
        } else if (c.keep < 0) {
            // The trailing star covers the numbered parts too; removing only the first would leave
            // a partly present mask instead of a missing one.
            for (const QString &part : QDir(folder).entryList({"StandardMask03.dat*"}))
                QFile::remove(folder + "/" + part);
        } else {
            ASSERT_TRUE(QFile::resize(broken, c.keep));
        }

        SePa_ProjectHost loaded(kW, kH);
        // The result is false as soon as one slot fails, although the rest is loaded. Callers
        // cannot take false to mean that the host is empty.
        EXPECT_FALSE(s.section.Load(loaded, dir.path()));
        ASSERT_EQ(s.reported.size(), 1);
        EXPECT_TRUE(s.reported[0].contains(broken)) << s.reported[0].toStdString();
        EXPECT_EQ(s.section.LoadProblems(), QStringList({broken}));
        CSePa_MaskContainer &masks = loaded.MaskContainer();
        EXPECT_FALSE(masks.GetBufferParam(MD(MD::eMT_STANDARD, 3u)).bOccupied);
        EXPECT_EQ(samples(masks, MD::eMT_STANDARD, 3), std::vector<std::uint16_t>(std::size_t(kW) * kH, 0));
        EXPECT_EQ(samples(masks, MD::eMT_STANDARD, 0), samples(host.MaskContainer(), MD::eMT_STANDARD, 0));
        EXPECT_EQ(samples(masks, MD::eMT_COLORFILTER, 2), samples(host.MaskContainer(), MD::eMT_COLORFILTER, 2));
        EXPECT_TRUE(loaded.ImageContainer().AccessCompositeImageBuffer(1).IsOccupied());
    }
}

// Stored sizes are checked before anything is allocated for them; a refused
// mask size still lets the composite pictures load.
TEST(SePa_Project, StoredResolutionsAreBounded)
{
    // A prepared memory file makes the third case independent of the machine. One mask of 1000 x
    // 1000 needs 2,000,000 bytes, about 1953 kB, which is less than the 4096 kB offered, so the
    // refusal cannot rest on the bytes of a single mask alone.
    QTemporaryDir meminfoDir;
    const QString meminfo = meminfoDir.path() + "/meminfo";
    {
        QFile f(meminfo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("MemTotal:       8192 kB\nMemAvailable:   4096 kB\n");
    }
    struct Case
    {
        const char *name;
        QSize mask;
    } const cases[] = {
        {"negative side", QSize(-5, 10)},
        {"side beyond the limit", QSize(200000, 1)},
        {"more than the memory available", QSize(1000, 1000)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        SePa_ProjectHost host(kW, kH);
        paintProject(host);
        Section s;
        ASSERT_TRUE(s.section.Save(host, dir.path()));
        {
            // The project is saved normally and only the mask size is replaced, so the composite
            // pictures keep a valid size of their own. The block makes sure the change is written
            // before the load.
            QSettings ini(CSePa_ProjectSection::SettingsFilepath(spFolder(dir.path())), QSettings::IniFormat);
            ini.setValue("MaskResolution", c.mask);
        }
        platform::setMemInfoPath(meminfo.toStdString());
        SePa_ProjectHost loaded(kW, kH);
        const bool ok = s.section.Load(loaded, dir.path());
        // The path is changed back before the first check, because a failing ASSERT would leave
        // the function and later tests would go on reading the prepared file.
        platform::setMemInfoPath(std::string());
        EXPECT_FALSE(ok);
        EXPECT_FALSE(loaded.MaskContainer().IsCreated());
        ASSERT_EQ(s.section.LoadProblems().size(), 1);
        const QString problem = s.section.LoadProblems()[0];
        // The problem names the settings key, not a buffer file, and it is the only entry: the
        // masks behind a refused size are not reported one by one.
        EXPECT_TRUE(problem.startsWith("MaskResolution")) << problem.toStdString();
        EXPECT_TRUE(loaded.ImageContainer().AccessCompositeImageBuffer(1).IsOccupied());
    }
}

} // namespace test_SePa_Project_local
