// The exposure series: import, membership, master, access by index, the
// snapshot, the memory reserve, names and the import scaling.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cmath>
#include <memory>

#include "ImageFixtures.h"
#include "SeriesFakes.h"
#include "core/execution/MP_dispatcher.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/runtime/MP_settings.h"
#include "images/ImageServices.h"
#include "images/RawImportOptions.h"
#include "images/exposureseries.h"
#include "platform/Machine.h"
#include "tests/support/TestEnv.h"

using namespace fixtures;
using namespace seriesfakes;

namespace {

// Puts process-wide import state back when a test ends, even when an ASSERT leaves the test early.
// The raw import options return to the values they had on entry, while the filter plug-in mode and
// the import application are reset to fixed values rather than to what they were before.
struct OptionsScope {
    OptionsScope() : saved(GetRawImportOptions()) {}
    ~OptionsScope()
    {
        SetRawImportOptions(saved);
        ImageServices::SetFilterPluginMode(false);
        ImageServices::SetImportApplication(QString());
    }
    SRawImportOptions saved;
};

// A plain picture file of W x H.
QString WritePicture(const QString &dir, const QString &name, int W, int H, std::uint8_t grey)
{
    // All three channels take the same grey, so the channel order of the bitmap does not matter.
    FiBitmapPtr b = MakeBitmap24(W, H, [grey](int, int, std::uint8_t c[3]) { c[0] = c[1] = c[2] = grey; });
    const QString path = dir + "/" + name;
    EXPECT_TRUE(Save(FIF_PNG, b.get(), path));
    return path;
}

// Builds an exposure whose bitmap is already in memory, so the path only has to supply a file name
// for messages and no such file need exist. The mask keeps the gradient within a byte: x + y = 300
// is stored as 44.
SExposure Decoded(const QString &path, int W, int H)
{
    SExposure e;
    e.m_sFilePath = path;
    e.m_pBitmap = MakeBitmap24(W, H, [](int x, int y, std::uint8_t c[3]) { c[0] = c[1] = c[2] = (x + y) & 255; });
    return e;
}

} // namespace

// The three pictures are larger than 500 pixels on both sides, so the import keeps their size.
// Only the first is taken into the series, yet the import counts as complete enough to set the
// master and run the follow-up steps.
TEST(ExposureSeries, ImportOfThreeFilesAddsTheFirstAsMaster)
{
    OptionsScope options;
    const QString dir = testenv::makeTempDir("series3");
    std::vector<SExposure> list(3);
    for (int i = 0; i < 3; ++i)
        list[i].m_sFilePath = WritePicture(dir, QString("img%1.png").arg(i), 640, 520, std::uint8_t(60 + 40 * i));
    // The host is declared before the series because locals are destroyed in reverse order. The
    // series holds a pointer to it and must go first.
    CRecordingHost host;
    CExposureSeries series;
    series.SetHost(&host);
    CMessageLog log;
    series.AddSeries(list);
    ASSERT_EQ(series.GetCount(), 1);
    EXPECT_EQ(series.GetMaster(), series.GetExposure(0));
    EXPECT_TRUE(series.GetMaster()->m_bMaster);
    EXPECT_EQ(series.GetFileName(0), QString("img0.png"));
    // The first-load flag has to be down after a successful import.
    EXPECT_FALSE(series.m_bFirstLoad);
    EXPECT_EQ(series.m_iWidth, 640);
    // This entry appears as soon as the series is full, which one image already achieves, so a
    // single-file import logs it too. The level 2 text below is the one that tells that files were
    // left out.
    EXPECT_TRUE(log.Texts(1).contains("Die maximale Anzahl ladbarer Bilddateien ist erreicht."));
    EXPECT_TRUE(log.Texts(2).contains("Es konnten nicht alle Bilder geladen werden."));
    // The alignment entry, the counters and the recalculation follow.
    EXPECT_TRUE(host.calls.contains("align:null:1"));
    // The amount is the number of files in the list, 3, and not the one exposure that the series
    // kept.
    EXPECT_TRUE(host.calls.contains("online:0173_ImageAmount003"));
    // The largest image is reported in pixels: 640 * 520 = 332800. The size class below rounds
    // these 0.33 megapixels up to 1 MP.
    EXPECT_TRUE(host.calls.contains("stat:m_iLargestImageLoaded:332800"));
    EXPECT_TRUE(host.calls.contains("online:0151_ImageSizeTo001MP"));
    EXPECT_TRUE(host.calls.contains("counter"));
    ASSERT_NE(series.GetResultBufferPreview(), nullptr);
}

TEST(ExposureSeries, ImportOfOneFileLogsNoError)
{
    OptionsScope options;
    const QString dir = testenv::makeTempDir("series1");
    std::vector<SExposure> list(1);
    list[0].m_sFilePath = WritePicture(dir, "one.png", 600, 500, 90);
    CExposureSeries series;
    CMessageLog log;
    series.AddSeries(list);
    EXPECT_EQ(series.GetCount(), 1);
    EXPECT_TRUE(log.Texts(1).contains("Die maximale Anzahl ladbarer Bilddateien ist erreicht."));
    // With one file in the list nothing is left out, so no error may be logged. On failure the
    // collected texts are printed to show which one came.
    EXPECT_TRUE(log.Texts(2).isEmpty()) << log.Texts(2).join("|").toStdString();
}

// The limit of 500 pixels holds for each side: 499 x 3000 fails on its width alone, although it
// has far more pixels than 500 x 500, which is just accepted.
TEST(ExposureSeries, AddRefusesSmallImagesAndASecondOne)
{
    CMessageLog log;
    CExposureSeries series;
    SExposure narrow = Decoded("/in/narrow.png", 499, 3000);
    EXPECT_FALSE(series.Add(narrow));
    EXPECT_EQ(series.GetCount(), 0);
    EXPECT_TRUE(log.Texts(2).contains("narrow.png: Die geladene Bilddatei hat eine zu geringe Auflösung."));

    SExposure square = Decoded("/in/square.png", 500, 500);
    EXPECT_TRUE(series.Add(square));
    EXPECT_EQ(series.GetCount(), 1);
    // Add takes the bitmap out of the caller's struct, so the struct cannot be added a second
    // time.
    EXPECT_EQ(square.m_pBitmap, nullptr); // consumed
    CExposure *first = series.GetExposure(0);

    SExposure second = Decoded("/in/second.png", 500, 500);
    // Add returns true although the second image is not taken. The result therefore does not tell
    // whether an exposure was added; the count and the unchanged pointer at index 0 do.
    EXPECT_TRUE(series.Add(second));
    EXPECT_EQ(series.GetCount(), 1);
    EXPECT_EQ(series.GetExposure(0), first);
}

// Two exposures put in through AddExposure make this a batch series, which, unlike one built from
// a file, accepts a further image through Add as long as its size fits.
TEST(ExposureSeries, AddToABatchSeriesNeedsItsResolution)
{
    CMessageLog log;
    CExposureSeries series;
    series.AddExposure(MakeGreyExposure(500, 500, 250, 250, 1000, 0.2f));
    series.AddExposure(MakeGreyExposure(500, 500, 250, 250, 3000, 0.5f));
    SExposure wider = Decoded("/in/wider.png", 600, 500);
    EXPECT_FALSE(series.Add(wider));
    EXPECT_EQ(series.GetCount(), 2);
    EXPECT_TRUE(log.Texts(2).contains("wider.png: Die geladene Bilddatei hat nicht die passene Auflösung."));
    SExposure same = Decoded("/in/same.png", 500, 500);
    // The image is added and the count rises to 3, yet Add returns false. The refusal of the wider
    // image gives false as well, so only the count tells the two cases apart.
    EXPECT_FALSE(series.Add(same));
    EXPECT_EQ(series.GetCount(), 3);
}

namespace {
// Stands in for the re-exposure kernel with a rule that is easy to check: every sample is
// multiplied by twice the exposure value in p[1][0]. A value of 0.5 copies the source unchanged
// and 0.75 makes it 1.5 times as bright.
int ScaleByExposureValue(int w, int h, unsigned short *src, unsigned short *dst, int, int, MP_Params *p)
{
    // The cast comes before the multiplication so that the sample count, three per pixel, is
    // computed in size_t and cannot overflow int.
    for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h * 3; ++i)
        dst[i] = static_cast<unsigned short>(src[i] * p->p[1][0] * 2.0f);
    return 0;
}
} // namespace

TEST(ExposureSeries, SyntheticExposures)
{
    // The kernel must be registered before the first AddSynthetic, since the buffer values checked
    // below come from it. The registry outlives the test, which is why it is cleared at the end.
    ASSERT_TRUE(MP_RegisterKernel("MP_calcPixelReExposePicture", ScaleByExposureValue));
    {
        // A series built from a file holds its master only: nothing changes.
        CExposureSeries series;
        Fill(series, {MakeGreyExposure(8, 8, 4, 4, 1000, 0.3f)});
        series.UpdateMaster();
        // Both calls report true and leave the series alone, whether asked for a new exposure or
        // for turning the only one, the master, into a synthetic one.
        EXPECT_TRUE(series.AddSynthetic(nullptr, 0.7f, true, true));
        EXPECT_TRUE(series.AddSynthetic(series.GetMaster(), 0.7f, true, true));
        EXPECT_EQ(series.GetCount(), 1);
        EXPECT_FALSE(series.GetMaster()->m_bSynthetic);
    }
    CExposureSeries series;
    CExposure *dark = MakeGreyExposure(8, 8, 4, 4, 1000, 0.2f);
    CExposure *light = MakeGreyExposure(8, 8, 4, 4, 3000, 0.6f);
    Fill(series, {dark, light});
    series.UpdateMaster();
    ASSERT_EQ(series.GetMaster(), dark);
    // A null exposure asks for a new one. It goes in at index 1, which moves the light exposure to
    // index 2. The result is false although the exposure was added, so the count is checked
    // instead.
    EXPECT_FALSE(series.AddSynthetic(nullptr, 0.75f, false, false));
    ASSERT_EQ(series.GetCount(), 3);
    CExposure *synthetic = series.GetExposure(1); // inserted after the first
    EXPECT_TRUE(synthetic->m_bSynthetic);
    EXPECT_FLOAT_EQ(synthetic->m_fExposureValue, 0.75f);
    // The source is the master's 1000 and not the light exposure's 3000: 1000 * 0.75 * 2 = 1500.
    EXPECT_EQ(synthetic->m_pBuffer[0], 1500); // made from the master
    // The memory reserve must not stay held after the synthetic exposure has been made.
    EXPECT_FALSE(series.HasDummyBuffer());
    // The light exposure becomes synthetic from the master; the master is
    // never chosen among synthetic ones.
    series.AddSynthetic(light, 0.0f, true, false);
    EXPECT_TRUE(light->m_bSynthetic);
    // The old content of 3000 is overwritten from the master: 1000 * 0.5 * 2 = 1000.
    EXPECT_EQ(light->m_pBuffer[0], 1000); // exposure value -1 reads as 0.5
    series.UpdateMaster();
    // With the other two exposures synthetic, the dark one is the only candidate left.
    EXPECT_EQ(series.GetMaster(), dark);
    MP_ClearKernelRegistry();
}

TEST(ExposureSeries, ImportScalesANarrowImageUpToFiveHundred)
{
    OptionsScope options;
    const QString dir = testenv::makeTempDir("narrow");
    std::vector<SExposure> list(1);
    list[0].m_sFilePath = WritePicture(dir, "narrow.png", 499, 3000, 128);
    CExposureSeries series;
    CMessageLog log;
    series.AddSeries(list);
    ASSERT_EQ(series.GetCount(), 1);
    EXPECT_EQ(series.m_iWidth, 500);
    // The factor is 500 / 499, which gives a height of 3006.01. It is rounded up to 3007, not to
    // the nearest integer.
    EXPECT_EQ(series.m_iHeight, 3007);
}

TEST(ExposureSeries, UpdateMasterChoosesNearestToTheBaseLuminance)
{
    // Each row gives three luminances and the index of the expected master. In the first, the
    // distances from 0.39 are 0.34, 0.09 and 0.21. In the second, those from 0.25 are 0.24, 0.23
    // and 0.70, so 0.02 wins narrowly. The third holds the values of the first in another order,
    // so the master moves with its value.
    struct {
        float l[3];
        int master;
    } cases[] = {{{0.05f, 0.3f, 0.6f}, 1},   // B = 0.39: 0.3 is nearest
                 {{0.01f, 0.02f, 0.95f}, 1},  // all outside: B = 0.25, 0.02 is nearest
                 {{0.6f, 0.05f, 0.3f}, 2}};   // series order is not luminance order
    for (const auto &c : cases) {
        CExposureSeries series;
        std::vector<CExposure *> e;
        for (float l : c.l)
            e.push_back(MakeGreyExposure(8, 8, 4, 4, 1000, l));
        Fill(series, e);
        series.UpdateMaster();
        // The exposures are compared by pointer, with e keeping the order in which they were
        // created.
        EXPECT_EQ(series.GetMaster(), e[c.master]) << c.l[0];
        // The flag in each exposure has to agree with GetMaster: set on the chosen one and clear
        // on the other two.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(e[i]->m_bMaster, i == c.master);
    }
    // Only synthetic exposures: the master stays.
    CExposureSeries series;
    CExposure *a = MakeGreyExposure(8, 8, 4, 4, 1000, 0.3f);
    a->m_bSynthetic = true;
    Fill(series, {a});
    series.UpdateMaster();
    // No master had been set before, so leaving it as it was means null here. Callers must expect
    // a null master even when the series is not empty.
    EXPECT_EQ(series.GetMaster(), nullptr);
}

TEST(ExposureSeries, RemoveAddExposureAndIndexAccess)
{
    CExposureSeries series;
    CExposure *dark = MakeGreyExposure(8, 8, 4, 4, 1000, 0.1f, "a.tif");
    CExposure *mid = MakeGreyExposure(8, 8, 4, 4, 2000, 0.4f, "b.tif");
    // The brighter exposure goes in first, so the dark one can only reach index 0 by sorting.
    series.AddExposure(mid);
    series.AddExposure(dark);
    EXPECT_EQ(series.GetExposure(0), dark); // sorted by luminance
    series.AddExposure(MakeGreyExposure(8, 8, 4, 4, 3000, 0.7f, "c.tif"));
    CExposure *fourth = MakeGreyExposure(8, 8, 4, 4, 3000, 0.8f, "d.tif");
    series.AddExposure(fourth);
    EXPECT_EQ(series.GetCount(), 3);
    // The series takes at most three exposures. A fourth is not owned by it and would leak without
    // this delete, whereas the accepted ones must not be deleted here.
    delete fourth; // ignored, still the caller's

    // An index out of range is clamped to the nearest valid one: -5 reads the first exposure and
    // 99 the last.
    EXPECT_EQ(series.GetFileName(-5), QString("a.tif"));
    EXPECT_EQ(series.GetFileName(99), QString("c.tif"));
    ImageServices::SetPreviewMode(true);
    // In preview mode the accessor hands out the preview buffer instead of the full-size one. The
    // mode is global, so it is switched off again right after the check.
    EXPECT_EQ(series.GetExposureBuffer(-5), dark->m_pBufferPrev);
    ImageServices::SetPreviewMode(false);
    EXPECT_EQ(series.GetMWeightBuffer(99), series.GetExposure(2)->m_pMWeight);

    series.UpdateMaster();
    CExposure *master = series.GetMaster();
    ASSERT_EQ(master, mid);
    series.RemoveNoCalcHDR(master, true, false);
    EXPECT_EQ(series.GetCount(), 3); // the master stays without force
    series.RemoveNoCalcHDR(master, true, true);
    EXPECT_EQ(series.GetCount(), 2);
    // The old master may be gone by now, so only its pointer value is compared and nothing is read
    // through it. The check shows that the series no longer points to it.
    EXPECT_NE(series.GetMaster(), master);
    // The force argument is needed for the loop to end: without it the master would stay and the
    // count would never reach 0.
    while (series.GetCount() > 0)
        series.RemoveNoCalcHDR(series.GetExposure(0), true, true);
    EXPECT_EQ(series.GetMaster(), nullptr);
    // An empty series has no index to clamp to, so the name comes back empty.
    EXPECT_EQ(series.GetFileName(0), QString());
}

// A series holds exposures of one size: its alignment, weights and
// de-ghosting walk every exposure at the series' size. One of another full
// or preview size is refused with a message naming it and both sizes, and
// stays the caller's.
TEST(ExposureSeries, AddExposureRefusesAnotherSize)
{
    // Each row is the full size, the preview size and the expected refusal. The first two differ
    // in both sizes and the message names the full one. The last matches in full size and differs
    // only in its preview, so the message names the preview sizes.
    const struct {
        int w, h, pw, ph;
        const char *message;
    } cases[] = {
        {12, 8, 6, 4, "b.tif: Das Bild hat eine andere Größe (12 x 8) als die Belichtungsreihe (8 x 8) und wird nicht aufgenommen."},
        {8, 12, 4, 6, "b.tif: Das Bild hat eine andere Größe (8 x 12) als die Belichtungsreihe (8 x 8) und wird nicht aufgenommen."},
        {8, 8, 5, 4, "b.tif: Das Bild hat eine andere Größe (5 x 4) als die Belichtungsreihe (4 x 4) und wird nicht aufgenommen."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        CMessageLog log;
        CExposureSeries series;
        CExposure *first = MakeGreyExposure(8, 8, 4, 4, 1000, 0.2f, "a.tif");
        ASSERT_TRUE(series.AddExposure(first));
        // The pointer keeps ownership because the series refuses the exposure. If it were
        // accepted, both would own it.
        std::unique_ptr<CExposure> other(MakeGreyExposure(c.w, c.h, c.pw, c.ph, 3000, 0.5f, "b.tif"));
        QString refusal;
        EXPECT_FALSE(series.AddExposure(other.get(), &refusal));
        EXPECT_EQ(series.GetCount(), 1);
        EXPECT_EQ(series.GetExposure(0), first);
        // A refused exposure must not change the size that the series took from its first one.
        EXPECT_EQ(std::make_pair(series.m_iWidth, series.m_iHeight), std::make_pair(8, 8));
        // The same text reaches the caller through the optional out parameter and the log at level
        // 2.
        EXPECT_EQ(refusal, QString(c.message));
        EXPECT_TRUE(log.Texts(2).contains(c.message)) << log.Texts(2).join("\n").toStdString();
    }
    // The same size is taken.
    CExposureSeries series;
    ASSERT_TRUE(series.AddExposure(MakeGreyExposure(8, 8, 4, 4, 1000, 0.2f, "a.tif")));
    EXPECT_TRUE(series.AddExposure(MakeGreyExposure(8, 8, 4, 4, 3000, 0.5f, "c.tif")));
    EXPECT_EQ(series.GetCount(), 2);
}

TEST(ExposureSeries, SnapshotProtocol)
{
    CExposureSeries series;
    Fill(series, {MakeGreyExposure(8, 8, 4, 4, 1000, 0.3f)});
    EXPECT_TRUE(series.HasStateChanged(false)); // a cleared snapshot never equals a series
    series.RememberState();
    // Nothing has changed since RememberState, but this check also discards the snapshot. The next
    // check thus reports a change for the very same series, and a new comparison needs a new
    // RememberState.
    EXPECT_FALSE(series.HasStateChanged(true));
    EXPECT_TRUE(series.HasStateChanged(false)); // cleared by the check
    series.m_afFusionParameters[3][7] = 0.5f;
    series.RememberState();
    // This is only two float steps above 0.5, so the comparison must be exact, without a
    // tolerance.
    series.m_afFusionParameters[3][7] = 0.5000001f;
    EXPECT_TRUE(series.HasStateChanged(false));
    // A fresh snapshot takes in the changed parameter, so that only the exposure's weight can
    // cause the next difference.
    series.RememberState();
    series.GetExposure(0)->m_fGlobalWeight = 0.9f;
    EXPECT_TRUE(series.HasStateChanged(false));
}

// Two holders share one reserve. The first release lowers the count from 2 to 1 and keeps the
// block; the second brings it to 0 and frees it.
TEST(ExposureSeries, MemoryReserveCountsItsHolders)
{
    CExposureSeries series;
    EXPECT_TRUE(series.CreateDummyBuffer());
    EXPECT_TRUE(series.CreateDummyBuffer());
    series.ClearDummyBuffer();
    EXPECT_TRUE(series.HasDummyBuffer());
    series.ClearDummyBuffer();
    EXPECT_FALSE(series.HasDummyBuffer());
    // A release without a holder leaves the count at 0 and does not take it below.
    series.ClearDummyBuffer();
    EXPECT_EQ(series.m_iDummyBufferUsers, 0);
}

// The reserve asks whether its block is free. Linux overcommits, so an
// allocation of that size succeeds however little memory is left; the
// available-memory figure decides, and adding stops with the message.
TEST(ExposureSeries, MemoryReserveFollowsTheAvailableMemory)
{
    OptionsScope options;
    const QString dir = testenv::makeTempDir("reserve");
    const QString meminfo = dir + "/meminfo";
    {
        QFile f(meminfo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A kB in this file is 1024 bytes, so 100000 kB are 102,400,000 bytes. The large total
        // shows that the available figure decides, not the installed memory.
        f.write("MemTotal: 8000000 kB\nMemAvailable: 100000 kB\n"); // below 168,000,000 bytes
    }
    std::vector<SExposure> list(1);
    list[0].m_sFilePath = WritePicture(dir, "one.png", 600, 500, 90);
    platform::setMemInfoPath(meminfo.toStdString());
    CExposureSeries series;
    EXPECT_FALSE(series.CreateDummyBuffer());
    // Releasing after a failed request has to be harmless, because no holder was counted.
    series.ClearDummyBuffer();
    CMessageLog log;
    series.AddSeries(list);
    // The path override applies to the whole process, so it is undone before the checks and before
    // the second import.
    platform::setMemInfoPath("");
    EXPECT_EQ(series.GetCount(), 0);
    EXPECT_FALSE(series.HasDummyBuffer());
    EXPECT_TRUE(log.Texts(2).contains("Es steht nicht genug Arbeitsspeicher zur Verfügung."))
        << log.Texts(2).join("|").toStdString();
    // With the figure restored the same import goes through.
    series.AddSeries(list);
    // The same list is used again, so the failed import must have left its file path intact.
    EXPECT_EQ(series.GetCount(), 1);
}

TEST(ExposureSeries, OnlyTheMainWindowSetsTheCurrentSeries)
{
    // Held by a pointer so that the test can destroy the main series at a chosen moment and look
    // at the global afterwards.
    auto main = std::make_unique<CExposureSeries>();
    g_pExposureSeries = main.get();
    {
        CExposureSeries batch; // a batch box's series on another thread
        // Constructing a second series must not take over the global, and destroying it must not
        // clear it. Only the series that the global points to resets it in its destructor.
        EXPECT_EQ(g_pExposureSeries, main.get());
    }
    EXPECT_EQ(g_pExposureSeries, main.get());
    main.reset();
    EXPECT_EQ(g_pExposureSeries, nullptr); // never left dangling
}

TEST(ExposureSeries, MergedFileNames)
{
    OptionsScope options;
    // Later names lose the start that all names share. The first row shares only IMG_, so whole
    // numbers follow; the second shares IMG_123, so just 5 and 6 do. In the last row nothing is
    // shared: the third name is dropped and three underscores mark the gap. That result has 52
    // characters, so the 30 passed below is no cap on the whole name.
    struct {
        std::vector<const char *> names;
        QString merged;
    } cases[] = {{{"IMG_0001.CR2", "IMG_0002.CR2", "IMG_1003.CR2"}, "IMG_0001_0002_1003"},
                 {{"IMG_1234.CR2", "IMG_1235.CR2", "IMG_1236.CR2"}, "IMG_1234_5_6"},
                 {{"DSC00042.ARW"}, "DSC00042"},
                 {{"noextension"}, "noextension"},
                 {{"a_long_first_name.jpg", "b_second_long_name.jpg", "c_third_one.jpg", "d_fourth_last.jpg"},
                  "a_long_first_name_b_second_long_name___d_fourth_last"}};
    for (const auto &c : cases) {
        CExposureSeries series;
        std::vector<CExposure *> e;
        for (const char *n : c.names)
            e.push_back(MakeGreyExposure(4, 4, 2, 2, 1, 0.5f, n));
        // One row has four names, more than AddExposure would accept, so the exposures go in
        // through the fixture helper.
        Fill(series, e);
        EXPECT_EQ(series.GetMergedFilename(30), c.merged) << c.names[0];
    }
    CExposureSeries series;
    Fill(series, {MakeGreyExposure(4, 4, 2, 2, 1, 0.5f, "a.jpg"), MakeGreyExposure(4, 4, 2, 2, 1, 0.5f, "b.jpg")});
    ImageServices::SetImportApplication("Lightroom");
    // With this import application the names are joined in reverse series order.
    EXPECT_EQ(series.GetMergedFilename(30), QString("b_a"));
}

TEST(ExposureSeries, CameraAndProfileNames)
{
    // Only the first word of the maker is used, and it is not repeated when the model already
    // begins with it. An ISO value of -1 is left out. The profile name replaces the slash and each
    // non-ASCII character with one underscore, so the two UTF-8 bytes of an umlaut give a single
    // one.
    struct {
        const char *maker, *model;
        int iso;
        QString name, profile;
    } cases[] = {{"NIKON CORPORATION", "NIKON D800", 100, "Nikon D800 - ISO 100", "Nikon D800 - ISO 100"},
                 {"OLYMPUS IMAGING CORP.", "E-M5", -1, "Olympus E-M5", "Olympus E-M5"},
                 {"Canon", "Canon EOS 5D Mark III", 400, "Canon EOS 5D Mark III - ISO 400",
                  "Canon EOS 5D Mark III - ISO 400"},
                 {"KONICA MINOLTA", "DiMAGE A2", -1, "Konica DiMAGE A2", "Konica DiMAGE A2"},
                 {"Sony Ericsson", "K800i", -1, "Sony K800i", "Sony K800i"},
                 {"Kodak", "DCS Pro 14/n", -1, "Kodak DCS Pro 14/n", "Kodak DCS Pro 14_n"},
                 {"X", "Y", 100, "", "Unknown"},
                 // Nothing but replaced characters names no camera.
                 {"///", "", -1, "/// ", "Unknown"},
                 {"\xc3\x84\xc3\x96", "\xc3\x9c\xc3\x9c", -1, "\u00c4\u00d6 \u00dc\u00dc", "Unknown"},
                 {"Leica", "M9 \xc3\xa4", -1, "Leica M9 \u00e4", "Leica M9 _"}};
    for (const auto &c : cases) {
        CExposureSeries series;
        CExposure *e = MakeGreyExposure(4, 4, 2, 2, 1, 0.5f, "a.jpg");
        e->m_sCameraMaker = c.maker;
        e->m_sCameraModel = c.model;
        e->m_iISOSpeedRatings = c.iso;
        // UpdateMaster is not run here, so the flag is set by hand.
        e->m_bMaster = true;
        Fill(series, {e});
        EXPECT_EQ(series.GetMakerAndCameraName(true), c.name) << c.maker;
        EXPECT_EQ(series.GetProfileName(true), c.profile) << c.maker;
    }
}

TEST(ExposureSeries, RescaleTargetSizes)
{
    // Columns are the source size, the factor, an explicit target with -1 for none, and the
    // expected size. A small image grows until its shorter side has 500 pixels: 400 x 300 is
    // scaled by 5/3 to 667 x 500. The root of 0.5 gives exactly 0.7 of each side, 4200 x 2800, not
    // 4242 x 2828. The 40000 x 30000 image is reduced even at factor 1.
    struct {
        unsigned W, H;
        float f;
        int width, height;
        int w, h;
    } cases[] = {{6000, 4000, 1.0f, -1, -1, 6000, 4000},           {6000, 4000, std::sqrt(0.5f), -1, -1, 4200, 2800},
                 {6000, 4000, 0.5f, -1, -1, 3000, 2000},           {400, 300, 1.0f, -1, -1, 667, 500},
                 {40000, 30000, 1.0f, -1, -1, 30821, 23116},       {1, 1, 1.0f, -1, -1, 500, 500},
                 {6000, 4000, 1.0f, 3000, 2000, 3000, 2000},       {499, 3000, 1.0f, -1, -1, 500, 3007}};
    for (const auto &c : cases) {
        float w = 0, h = 0;
        // The sizes come back as floats through the last two arguments. The function is static, so
        // no series is needed.
        CExposureSeries::CalcRescaleSize(c.W, c.H, c.f, c.width, c.height, w, h);
        EXPECT_EQ(static_cast<int>(w), c.w) << c.W << "x" << c.H << " at " << c.f;
        EXPECT_EQ(static_cast<int>(h), c.h) << c.W << "x" << c.H << " at " << c.f;
    }
}

TEST(ExposureSeries, RescaleFreeImage)
{
    OptionsScope options;
    EXPECT_EQ(CExposureSeries::RescaleFreeImage(nullptr, -1.0f, -1, -1), nullptr);
    // 100 %: the very same bitmap.
    FIBITMAP *same = FreeImage_Allocate(600, 500, 24);
    // Returning the same pointer means that no copy exists and the caller still has just one
    // bitmap to unload.
    EXPECT_EQ(CExposureSeries::RescaleFreeImage(same, -1.0f, -1, -1), same);
    // An explicit target whatever the percentage; the source is unloaded.
    SRawImportOptions o = GetRawImportOptions();
    o.scalePercent = 25.0;
    o.scaleMethod = 7;
    SetRawImportOptions(o);
    // 25 percent alone would ask for 150 x 125, so 300 x 200 shows that the explicit target wins.
    // The source is gone after this call and must not be used or unloaded again.
    FIBITMAP *exact = CExposureSeries::RescaleFreeImage(same, -1.0f, 300, 200);
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(exact), 300u);
    EXPECT_EQ(FreeImage_GetHeight(exact), 200u);
    FreeImage_Unload(exact);
    // Filter plug-in mode ignores the percentage; the factor doubles.
    ImageServices::SetFilterPluginMode(true);
    // The 25 percent are still set, so 1200 x 1000 can only come from the factor. The source is
    // allocated in place because the function takes it over.
    FIBITMAP *doubled = CExposureSeries::RescaleFreeImage(FreeImage_Allocate(600, 500, 24), 2.0f, -1, -1);
    EXPECT_EQ(FreeImage_GetWidth(doubled), 1200u);
    EXPECT_EQ(FreeImage_GetHeight(doubled), 1000u);
    FreeImage_Unload(doubled);
    // A 1 x 1 picture becomes 500 x 500.
    FIBITMAP *tiny = CExposureSeries::RescaleFreeImage(FreeImage_Allocate(1, 1, 24), -1.0f, -1, -1);
    EXPECT_EQ(FreeImage_GetWidth(tiny), 500u);
    EXPECT_EQ(FreeImage_GetHeight(tiny), 500u);
    FreeImage_Unload(tiny);
}

TEST(ExposureSeries, ReloadScalesWithoutACurrentSeries)
{
    // A narrow picture is imported at 500 pixels wide; reloading it must
    // scale the same way, with no current series to ask.
    OptionsScope options;
    const QString dir = testenv::makeTempDir("reload");
    std::vector<SExposure> list(1);
    list[0].m_sFilePath = WritePicture(dir, "narrow.png", 499, 700, 100);
    CExposureSeries series;
    CMessageLog log;
    series.AddSeries(list);
    ASSERT_EQ(series.GetCount(), 1);
    // The test depends on this: with a current series set, the reload could take its scaling from
    // there and the check would prove nothing.
    ASSERT_EQ(g_pExposureSeries, nullptr);
    EXPECT_TRUE(series.GetExposure(0)->Reload()) << log.Texts(2).join("|").toStdString();
    // Reload reads the file of 499 pixels again, so a width of 500 shows that the scaling was
    // applied a second time.
    EXPECT_EQ(series.GetExposure(0)->m_iWidth, 500);
}
