// The series' project section and its data buffer files: part files on the
// scheduler, the stored transform modes, damaged files and sizes read from
// the project, and the parallel buffer lists.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cstring>
#include <random>
#include <vector>

#include <sys/stat.h>

#include "ImageFixtures.h"
#include "SeriesFakes.h"
#include "core/pixels/MP_compress.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/AppServices.h"
#include "images/AlignmentScheduler.h"
#include "images/ProjectDataBuffers.h"
#include "images/exposureseries.h"
#include "platform/Machine.h"
#include "tests/support/AllocationMeter.h"
#include "tests/support/TestEnv.h"

namespace test_SeriesProject_local {

namespace {

// The core settings a save depends on, restored afterwards.
struct CoreScope {
    CoreScope(int compression, int threads)
        : compression(MP_UI_GetBufferCompressionMode()), threads(MP_UI_GetIdealThreadCount()),
          multithreading(MP_UI_GetUseMultithreadingMode())
    {
        MP_UI_SetBufferCompressionMode(compression);
        MP_UI_SetIdealThreadCount(threads);
        MP_UI_SetUseMultithreadingMode(1);
    }
    ~CoreScope()
    {
        MP_UI_SetBufferCompressionMode(compression);
        MP_UI_SetIdealThreadCount(threads);
        MP_UI_SetUseMultithreadingMode(multithreading);
    }
    int compression, threads, multithreading;
};

class COptions : public IOptionsServices
{
public:
    explicit COptions(bool parallel) : parallel(parallel) { GUI::SetOptionsServices(this); }
    ~COptions() override { GUI::SetOptionsServices(nullptr); }
    int GetProgressBarIndex() const override { return 3; }
    bool IsAutoSafeBoxChecked() const override { return false; }
    bool IsMultithreadCompression() const override { return parallel; }
    bool parallel;
};

template <class T> void FillNoise(T *data, std::size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    for (std::size_t i = 0; i < n; ++i)
        data[i] = static_cast<T>(rng());
}

constexpr int W = 64, H = 40, PW = 32, PH = 20;
constexpr std::size_t kImageWords = std::size_t(W) * H * 3;
constexpr std::size_t kMapWords = std::size_t(W) * H;

// A series of one exposure with a seeded noise picture and weight map.
void MakeSeries(CExposureSeries &series, unsigned seed, bool synthetic = false)
{
    CExposure *e = seriesfakes::MakeGreyExposure(W, H, PW, PH, 0, 0.4f, "haus.jpg");
    ASSERT_NE(e, nullptr);
    FillNoise(e->m_pBuffer, kImageWords, seed);
    FillNoise(e->m_pMWeight, kMapWords, seed + 1);
    e->m_bMaster = true;
    e->m_bSynthetic = synthetic;
    e->m_fGlobalWeight = 0.7f;
    e->m_fExposureValue = -1.5f;
    seriesfakes::Fill(series, {e});
    series.m_pMaster = e;
}

std::vector<std::uint16_t> Words(const std::uint16_t *p, std::size_t n) { return {p, p + n}; }

struct SProjectDir {
    explicit SProjectDir(const QString &name)
        : dir(testenv::makeTempDir(name)), data(dir + "/Haus.varnookdata"),
          settings(dir + "/Haus.varnookProject", QSettings::IniFormat)
    {
        QDir().mkpath(data);
    }
    QString dir, data;
    QSettings settings;
};

quint32 BigEndianHead(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray h = f.read(4);
    return h.size() < 4 ? 0
                        : (quint32(uchar(h[0])) << 24) | (quint32(uchar(h[1])) << 16) | (quint32(uchar(h[2])) << 8) |
                              quint32(uchar(h[3]));
}

} // namespace

// Eight workers write "CMap0000.dat" to "CMap0000.dat7" (and the weight map
// alike); compressed parts start with their length; the picture in memory
// is untouched; a reader with two workers gets every pixel back.
TEST(SeriesProject, EightPartsWrittenAndReadBackWithTwoWorkers)
{
    for (int compression : {0, 1}) {
        SCOPED_TRACE(compression);
        SProjectDir project(QString("eight%1").arg(compression));
        std::vector<std::uint16_t> image, map;
        {
            CoreScope core(compression, 8);
            CExposureSeries series;
            MakeSeries(series, 11);
            image = Words(series.m_vExposures[0]->m_pBuffer, kImageWords);
            map = Words(series.m_vExposures[0]->m_pMWeight, kMapWords);
            fixtures::CMessageLog log({9u});
            series.SaveProject(project.settings, project.data);
            EXPECT_TRUE(series.ProjectIOSucceeded());
            EXPECT_TRUE(log.Texts(0).contains("Projekt gespeichert"));
            EXPECT_TRUE(log.Texts(0).contains("Belichtungsreihenbild wird komprimiert ... 1/1"));
            EXPECT_EQ(Words(series.m_vExposures[0]->m_pBuffer, kImageWords), image) << "live image changed";
        }
        const QString cmap = project.data + "/CMap0000.dat", mwmap = project.data + "/MWMap0000.dat";
        for (int j = 0; j < 8; ++j) {
            const QString suffix = j ? QString::number(j) : QString();
            EXPECT_TRUE(QFile::exists(cmap + suffix)) << j;
            EXPECT_TRUE(QFile::exists(mwmap + suffix)) << j;
        }
        EXPECT_FALSE(QFile::exists(cmap + "8"));
        if (compression)
            EXPECT_EQ(BigEndianHead(cmap + "7"), kImageWords * 2 / 8);
        else
            EXPECT_EQ(QFileInfo(cmap + "7").size(), qint64(kImageWords * 2 / 8));
        EXPECT_EQ(project.settings.value("SaveMode").toInt(), CExposureSeries::PROJECT_SAVE_MODE);
        EXPECT_EQ(project.settings.value("ExposureSeries/Size").toInt(), 1);

        CoreScope core(compression, 2);
        CExposureSeries loaded;
        fixtures::CMessageLog log({10u});
        loaded.LoadProject(project.settings, project.data);
        ASSERT_EQ(loaded.GetCount(), 1);
        EXPECT_TRUE(loaded.ProjectIOSucceeded());
        EXPECT_TRUE(log.Texts(0).contains("Projekt geladen"));
        const CExposure *e = loaded.m_vExposures[0];
        EXPECT_EQ(Words(e->m_pBuffer, kImageWords), image);
        EXPECT_EQ(Words(e->m_pMWeight, kMapWords), map);
        EXPECT_EQ(loaded.GetMaster(), e);
        EXPECT_FLOAT_EQ(e->m_fExposureValue, -1.5f);
        EXPECT_FALSE(e->m_bDark);
        EXPECT_EQ(e->m_sFileName, "haus.jpg");
        EXPECT_EQ(loaded.m_iWidthPrev, PW);
        EXPECT_NE(e->m_pBufferPrev, nullptr);
    }
}

// The image file holds the byte planes of the whole transform at any thread
// count: with one worker its single part is deflated in several slices,
// with more in one part per worker; every part inflates with any zlib
// reader, and the picture read back is the one saved, with all cores and
// with one.
TEST(SeriesProject, ImageFileHoldsTheBytePlanesAtAnyThreadCount)
{
    constexpr int BW = 640, BH = 400; // 1.5 MB of picture: more than one slice of the writer
    constexpr std::size_t kWords = std::size_t(BW) * BH * 3;
    CExposure *source = seriesfakes::MakeGreyExposure(BW, BH, 64, 40, 0, 0.4f, "gross.jpg");
    ASSERT_NE(source, nullptr);
    // Smooth ramps with noise in the low bits, as a photograph has.
    std::mt19937 rng(51);
    for (std::size_t i = 0; i < kWords; ++i)
        source->m_pBuffer[i] = std::uint16_t((i / 3 % BW) * 60 + (i / 3 / BW) * 40 + rng() % 64);
    FillNoise(source->m_pMWeight, std::size_t(BW) * BH, 52);
    const std::vector<std::uint16_t> image = Words(source->m_pBuffer, kWords);
    const std::vector<std::uint16_t> map = Words(source->m_pMWeight, std::size_t(BW) * BH);
    std::vector<std::uint16_t> planes(kWords);
    ASSERT_EQ(MP_UI_ConvertToCompress(image.data(), planes.data(), BW, BH, MP_COMPRESS_BYTEPLANES), 0);
    const QByteArray expected(reinterpret_cast<const char *>(planes.data()), qsizetype(kWords * 2));
    CExposureSeries series;
    seriesfakes::Fill(series, {source});
    series.m_pMaster = source;

    for (int threads : {1, 3, 8}) {
        SCOPED_TRACE(threads);
        CoreScope core(1, threads);
        SProjectDir project(QString("planes%1").arg(threads));
        series.SaveProject(project.settings, project.data);
        ASSERT_TRUE(series.ProjectIOSucceeded());
        QByteArray stored;
        for (int j = 0; j < threads; ++j) {
            QFile part(project.data + "/CMap0000.dat" + (j ? QString::number(j) : QString()));
            ASSERT_TRUE(part.open(QIODevice::ReadOnly)) << j;
            stored += qUncompress(part.readAll());
        }
        EXPECT_FALSE(QFile::exists(project.data + "/CMap0000.dat" + QString::number(threads)));
        EXPECT_TRUE(stored == expected);
        EXPECT_EQ(Words(source->m_pBuffer, kWords), image) << "live image changed";

        for (bool allCores : {true, false}) {
            COptions options(allCores);
            CExposureSeries loaded;
            loaded.LoadProject(project.settings, project.data);
            ASSERT_EQ(loaded.GetCount(), 1);
            EXPECT_TRUE(loaded.ProjectIOSucceeded());
            EXPECT_EQ(Words(loaded.m_vExposures[0]->m_pBuffer, kWords), image) << allCores;
            EXPECT_EQ(Words(loaded.m_vExposures[0]->m_pMWeight, map.size()), map) << allCores;
        }
    }
}

// A save with the data folder of an earlier one named takes over its buffer
// files that hold what it would write (the same files on the disk) and
// writes the others: after one pixel changed, the image part holding it.
TEST(SeriesProject, UnchangedBufferFilesOfTheEarlierSaveAreTakenOver)
{
    for (int compression : {0, 1}) {
        SCOPED_TRACE(compression);
        CoreScope core(compression, 4);
        CExposureSeries series;
        MakeSeries(series, 71);
        SProjectDir first(QString("takeover_a%1").arg(compression)), second(QString("takeover_b%1").arg(compression)),
            third(QString("takeover_c%1").arg(compression));
        series.SaveProject(first.settings, first.data);
        series.SaveProject(second.settings, second.data, first.data);
        ASSERT_TRUE(series.ProjectIOSucceeded());
        // The low red bytes lead the stored planes, so the first pixel's low
        // red byte lies in part 0 either way.
        series.m_vExposures[0]->m_pBuffer[0] ^= 0x0001;
        series.SaveProject(third.settings, third.data, second.data);
        ASSERT_TRUE(series.ProjectIOSucceeded());
        auto inode = [](const QString &path) {
            struct stat st {};
            return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t(0);
        };
        for (int j = 0; j < 4; ++j) {
            const QString suffix = j ? QString::number(j) : QString();
            for (const char *file : {"/CMap0000.dat", "/MWMap0000.dat"}) {
                SCOPED_TRACE(file + suffix.toStdString());
                const ino_t a = inode(first.data + file + suffix), b = inode(second.data + file + suffix),
                            c = inode(third.data + file + suffix);
                ASSERT_NE(a, ino_t(0));
                EXPECT_EQ(b, a);
                EXPECT_EQ(c == b, !(j == 0 && QString(file) == "/CMap0000.dat"));
            }
        }
        CExposureSeries loaded;
        loaded.LoadProject(third.settings, third.data);
        ASSERT_EQ(loaded.GetCount(), 1);
        EXPECT_EQ(Words(loaded.m_vExposures[0]->m_pBuffer, kImageWords),
                  Words(series.m_vExposures[0]->m_pBuffer, kImageWords));
    }
}

// Every transform mode a project may name is undone on loading; a project
// without "SaveMode" is read with mode 3.
TEST(SeriesProject, EveryStoredModeIsRead)
{
    CoreScope core(1, 3);
    const int kMissing = -1;
    for (int mode : {kMissing, 1, 3, 8}) {
        SCOPED_TRACE(mode);
        SProjectDir project(QString("mode%1").arg(mode));
        {
            CExposureSeries series;
            MakeSeries(series, 21);
            series.SaveProject(project.settings, project.data);
        }
        // Replace the image file by one stored with the mode under test.
        std::vector<std::uint16_t> picture(kImageWords), stored(kImageWords);
        FillNoise(picture.data(), picture.size(), 5);
        const int used = mode == kMissing ? 3 : mode;
        ASSERT_EQ(MP_UI_ConvertToCompress(picture.data(), stored.data(), W, H, used), 0);
        ASSERT_FALSE(CExposureSeries::SaveDataBuffer(reinterpret_cast<const unsigned char *>(stored.data()),
                                                     stored.size() * 2, project.data + "/CMap0000.dat"));
        if (mode == kMissing)
            project.settings.remove("SaveMode");
        else
            project.settings.setValue("SaveMode", mode);
        std::vector<std::uint16_t> expected = stored;
        ASSERT_EQ(MP_UI_ConvertFromCompress(expected.data(), W, H, used), 0);

        CExposureSeries loaded;
        loaded.LoadProject(project.settings, project.data);
        ASSERT_EQ(loaded.GetCount(), 1);
        EXPECT_EQ(Words(loaded.m_vExposures[0]->m_pBuffer, kImageWords), expected);
        if (mode == 1) {
            EXPECT_EQ(expected, picture);
        }
    }
}

// "SaveMode" names the transform the image file went through; a value that
// is no combination of the mode bits, or a key lost from a file whose
// "Version" says it was written, is a damaged project: nothing loads and the
// load says so, instead of undoing a transform nobody applied.
TEST(SeriesProject, UnknownSaveModeIsADamagedProject)
{
    CoreScope core(1, 2);
    const struct {
        const char *mode; // nullptr: the line is lost
        const char *version;
    } cases[] = {{"16", "300"}, {"65536", "300"}, {"-1", "300"}, {"acht", "300"}, {nullptr, "300"}, {"16", nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.mode ? c.mode : "lost line") + " version " + (c.version ? c.version : "none"));
        SProjectDir project("savemode");
        {
            CExposureSeries series;
            MakeSeries(series, 23);
            series.SaveProject(project.settings, project.data);
        }
        if (c.version)
            project.settings.setValue("Version", c.version);
        if (c.mode)
            project.settings.setValue("SaveMode", c.mode);
        else
            project.settings.remove("SaveMode");
        CExposureSeries loaded;
        fixtures::CMessageLog log({10u});
        loaded.LoadProject(project.settings, project.data);
        EXPECT_EQ(loaded.GetCount(), 0);
        EXPECT_FALSE(loaded.ProjectIOSucceeded());
        EXPECT_TRUE(log.Texts(2).contains("Projekt could not be loaded"));
        EXPECT_FALSE(log.Texts(0).contains("Projekt geladen"));
    }
}

// A project file naming a larger picture than its buffer files hold is
// refused before the buffers for that picture are allocated, with or without
// compression (whose parts name their length in their first bytes).
TEST(SeriesProject, SizesAreCheckedAgainstTheBufferFilesBeforeAllocating)
{
    for (int compression : {0, 1}) {
        SCOPED_TRACE(compression);
        CoreScope core(compression, 2);
        SProjectDir project(QString("filesizes%1").arg(compression));
        {
            CExposureSeries series;
            MakeSeries(series, 43);
            series.SaveProject(project.settings, project.data);
        }
        project.settings.setValue("ExposureSeries/Width", 4000);
        project.settings.setValue("ExposureSeries/Height", 3000);
        CExposureSeries loaded;
        fixtures::CMessageLog log({10u});
        testsupport::AllocationMeter meter;
        loaded.LoadProject(project.settings, project.data);
        EXPECT_EQ(loaded.GetCount(), 0);
        EXPECT_TRUE(log.Texts(2).join('|').contains("Eine Datei konnte nicht gelesen werden"));
        if (testsupport::AllocationMeter::Available()) {
            EXPECT_LT(meter.PeakBytes(), 1 << 20); // a 4000 x 3000 weight map alone is 24 MB
        }
    }
}

// A missing, truncated or foreign buffer file is an error: the series stays
// empty and says so, instead of showing whatever the buffer held.
TEST(SeriesProject, DamagedBufferFilesAreReported)
{
    struct Case {
        const char *name;
        int compression;
        void (*damage)(const QString &data);
    } cases[] = {
        {"truncated part", 0,
         [](const QString &d) {
             QFile f(d + "/CMap0000.dat3");
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.resize(f.size() - 7));
         }},
        {"missing part", 1, [](const QString &d) { ASSERT_TRUE(QFile::remove(d + "/MWMap0000.dat2")); }},
        {"missing file", 1, [](const QString &d) { ASSERT_TRUE(QFile::remove(d + "/CMap0000.dat")); }},
        {"written with compression, read without", 1,
         [](const QString &) { MP_UI_SetBufferCompressionMode(0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CoreScope core(c.compression, 4);
        SProjectDir project(QString("damaged_%1").arg(c.name).replace(' ', '_'));
        {
            CExposureSeries series;
            MakeSeries(series, 31);
            series.SaveProject(project.settings, project.data);
        }
        c.damage(project.data);
        CExposureSeries loaded;
        fixtures::CMessageLog log({10u});
        loaded.LoadProject(project.settings, project.data);
        EXPECT_EQ(loaded.GetCount(), 0);
        EXPECT_EQ(loaded.GetMaster(), nullptr);
        EXPECT_FALSE(loaded.ProjectIOSucceeded());
        EXPECT_TRUE(log.Texts(2).join('|').contains("Eine Datei konnte nicht gelesen werden"));
        EXPECT_FALSE(log.Texts(0).contains("Projekt geladen"));
    }
}

// Sizes in the project file are checked before anything is allocated.
TEST(SeriesProject, SizesFromTheFileAreBoundedBeforeAllocating)
{
    CoreScope core(0, 2);
    struct Case {
        QString w, h, pw, ph;
    } cases[] = {
        {"1000000000", "1000000000", "100", "100"}, // 10^18 pixels
        {"200000", "200000", "100", "100"},         // past the pixel bound
        {"4294967336", "40", "32", "20"},           // 2^32 + 40: wraps to 40 in 32 bits
        {"-64", "40", "32", "20"},
        {"64", "40", "65", "20"}, // preview wider than the picture
        {"64", "40", "0", "20"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.w + "x" + c.h + " " + c.pw + "x" + c.ph).toStdString());
        SProjectDir project("sizes");
        {
            CExposureSeries series;
            MakeSeries(series, 41);
            series.SaveProject(project.settings, project.data);
        }
        project.settings.setValue("ExposureSeries/Width", c.w);
        project.settings.setValue("ExposureSeries/Height", c.h);
        project.settings.setValue("ExposureSeries/WidthPrev", c.pw);
        project.settings.setValue("ExposureSeries/HeightPrev", c.ph);
        CExposureSeries loaded;
        fixtures::CMessageLog log({10u});
        loaded.LoadProject(project.settings, project.data);
        EXPECT_EQ(loaded.GetCount(), 0);
        EXPECT_TRUE(log.Texts(2).contains("Projekt could not be loaded"));
    }
    // Buffers larger than the available memory are refused as well.
    SProjectDir project("memory");
    {
        CExposureSeries series;
        MakeSeries(series, 42);
        series.SaveProject(project.settings, project.data);
    }
    const QString meminfo = project.dir + "/meminfo";
    {
        QFile f(meminfo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("MemTotal: 8000000 kB\nMemAvailable: 20 kB\n");
    }
    platform::setMemInfoPath(meminfo.toStdString());
    CExposureSeries loaded;
    loaded.LoadProject(project.settings, project.data);
    platform::setMemInfoPath("");
    EXPECT_EQ(loaded.GetCount(), 0);
}

// A synthetic exposure has no image file; missing "Dark" and "Flat" read as
// false; a count of 0 loads nothing and still ends with "Projekt geladen".
TEST(SeriesProject, SyntheticFlagsAndEmptySeries)
{
    CoreScope core(1, 2);
    SProjectDir project("synthetic");
    {
        CExposureSeries series;
        MakeSeries(series, 51, true);
        series.m_vExposures[0]->m_bDark = true;
        series.SaveProject(project.settings, project.data);
    }
    EXPECT_FALSE(QFile::exists(project.data + "/CMap0000.dat"));
    EXPECT_TRUE(QFile::exists(project.data + "/MWMap0000.dat"));
    EXPECT_TRUE(project.settings.value("Exposure0000/Dark").toBool());
    project.settings.remove("Exposure0000/Dark");
    project.settings.remove("Exposure0000/Flat");
    {
        CExposureSeries loaded;
        loaded.LoadProject(project.settings, project.data);
        ASSERT_EQ(loaded.GetCount(), 1);
        EXPECT_TRUE(loaded.m_vExposures[0]->m_bSynthetic);
        EXPECT_FALSE(loaded.m_vExposures[0]->m_bDark);
    }
    project.settings.setValue("ExposureSeries/Size", 0);
    CExposureSeries empty;
    fixtures::CMessageLog log({10u});
    empty.LoadProject(project.settings, project.data);
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_TRUE(log.Texts(0).contains("Projekt geladen"));
}

// A buffer file that cannot be written is reported, and the save is not
// called a success.
TEST(SeriesProject, WriteFailureIsReported)
{
    CoreScope core(0, 4);
    SProjectDir project("writefail");
    CExposureSeries series;
    MakeSeries(series, 61);
    fixtures::CMessageLog log({9u});
    series.SaveProject(project.settings, project.dir + "/no/such/folder");
    EXPECT_FALSE(series.ProjectIOSucceeded());
    EXPECT_TRUE(log.Texts(2).contains("Dateifehler: Eine Datei konnte nicht geschrieben werden"));
    EXPECT_FALSE(log.Texts(0).contains("Projekt gespeichert"));
}

// Part sizes: 10 bytes with 4 workers are 3, 3, 3 and 1 bytes; with the
// all-cores option off one file; 0 bytes fail only sequentially.
TEST(DataBufferParts, PartSizesOfBothModes)
{
    CoreScope core(0, 4);
    const QString dir = testenv::makeTempDir("parts");
    const unsigned char bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    {
        COptions options(true);
        ASSERT_FALSE(CExposureSeries::SaveDataBuffer(bytes, 10, dir + "/p.dat"));
        const qint64 sizes[] = {3, 3, 3, 1};
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(QFileInfo(dir + "/p.dat" + (j ? QString::number(j) : QString())).size(), sizes[j]) << j;
        EXPECT_FALSE(QFile::exists(dir + "/p.dat4"));
        EXPECT_FALSE(CExposureSeries::SaveDataBuffer(bytes, 0, dir + "/zero.dat"));
        EXPECT_FALSE(QFile::exists(dir + "/zero.dat"));
    }
    {
        COptions options(false);
        ASSERT_FALSE(CExposureSeries::SaveDataBuffer(bytes, 10, dir + "/s.dat"));
        EXPECT_EQ(QFileInfo(dir + "/s.dat").size(), 10);
        EXPECT_FALSE(QFile::exists(dir + "/s.dat1"));
        EXPECT_TRUE(CExposureSeries::SaveDataBuffer(bytes, 0, dir + "/zero.dat"));
    }
    unsigned char back[10] = {};
    EXPECT_FALSE(CExposureSeries::LoadDataBuffer(back, 10, dir + "/p.dat"));
    EXPECT_EQ(std::memcmp(back, bytes, 10), 0);
}

// The buffer lists: null arrays, skipped entries, a failing buffer among
// good ones, and a load whose files are missing all give a result.
TEST(ProjectDataBuffers, ListResults)
{
    CoreScope core(1, 3);
    const QString dir = testenv::makeTempDir("lists");
    std::vector<unsigned char> a(6 * 30 * 20), b(2 * 30 * 20);
    FillNoise(a.data(), a.size(), 71);
    FillNoise(b.data(), b.size(), 72);
    QString names[3] = {dir + "/a.dat", dir + "/b.dat", dir + "/missing/c.dat"};
    unsigned char *pixels[3] = {a.data(), b.data(), nullptr};
    int widths[3] = {30, 30, 30}, heights[3] = {20, 20, 20}, depths[3] = {6, 2, 6};

    EXPECT_EQ(ProjectData::MT_SaveDataBuffer(0, names, pixels, widths, heights, depths), 0);
    EXPECT_EQ(ProjectData::MT_SaveDataBuffer(3, names, nullptr, widths, heights, depths), -2);
    EXPECT_EQ(ProjectData::MT_LoadDataBuffer(3, names, pixels, widths, nullptr, depths), -2);
    EXPECT_EQ(ProjectData::MT_SaveDataBuffer(3, names, pixels, widths, heights, depths), 0); // c skipped
    EXPECT_FALSE(QFile::exists(names[2]));

    std::vector<unsigned char> a2(a.size()), b2(b.size());
    unsigned char *back[3] = {a2.data(), b2.data(), nullptr};
    EXPECT_EQ(ProjectData::MT_LoadDataBuffer(3, names, back, widths, heights, depths), 0);
    EXPECT_EQ(a2, a);
    EXPECT_EQ(b2, b);

    pixels[2] = a.data(); // now present, but its folder does not exist
    EXPECT_NE(ProjectData::MT_SaveDataBuffer(3, names, pixels, widths, heights, depths), 0);
    back[2] = a2.data();
    EXPECT_NE(ProjectData::MT_LoadDataBuffer(3, names, back, widths, heights, depths), 0);
}

// Byte counts of the buffer jobs are 64-bit: 65536 x 65536 x 1 is 4 GiB,
// not 0, so a load of it from a missing file fails instead of "succeeding"
// with nothing read.
TEST(ProjectDataBuffers, JobByteCountsAre64Bit)
{
    CoreScope core(0, 2);
    const QString dir = testenv::makeTempDir("wide");
    unsigned char buffer[16] = {};
    CAlignmentScheduler scheduler(1);
    CAlignmentThread *job = scheduler.Enqueue(eLoadDataBuffer);
    job->m_pBuffer = buffer;
    job->m_iWidth = 65536;
    job->m_iHeight = 65536;
    job->m_iBytesPerPixel = 1;
    job->m_sBufferFileName = dir + "/none.dat";
    scheduler.Process();
    EXPECT_NE(job->m_iResult, 0);
}

} // namespace test_SeriesProject_local
