// The series' recalculation and de-ghosting, with a recording main window
// and a recording job runner.

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ImageFixtures.h"
#include "SeriesFakes.h"
#include "core/execution/MP_dispatcher.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "images/ImageServices.h"
#include "images/exposureseries.h"

using namespace fixtures;
using namespace seriesfakes;

namespace {

struct SSharpenCall {
    int width = 0, height = 0;
    float p0 = 0.0f;
    std::vector<float> curve;
    float p2a = -1.0f, p2b = -1.0f;
};
std::vector<SSharpenCall> s_sharpenCalls;

// Records its record and adds 1 to every sample.
int FakeSharpen(int w, int h, unsigned short *src, unsigned short *dst, int, int, MP_Params *p)
{
    SSharpenCall c;
    c.width = w;
    c.height = h;
    c.p0 = p->p[0][0];
    c.curve.assign(p->p[1], p->p[1] + 12);
    c.p2a = p->p[2][0];
    c.p2b = p->p[2][1];
    s_sharpenCalls.push_back(c);
    for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h * 3; ++i)
        dst[i] = static_cast<unsigned short>(src[i] + 1);
    return 0;
}

struct SModes {
    SModes(bool preview) : savedPreview(ImageServices::IsPreviewMode()) { ImageServices::SetPreviewMode(preview); }
    ~SModes()
    {
        ImageServices::SetPreviewMode(savedPreview);
        MP_UI_SetHeatmapMode(0);
        MP_UI_SetIsBatchMode(0);
        MP_ClearKernelRegistry();
        s_sharpenCalls.clear();
    }
    bool savedPreview;
};

// An exposure of 40 x 30 (preview 20 x 15) with seeded pixels.
CExposure *Seeded(float luminance, unsigned seed)
{
    CExposure *e = MakeGreyExposure(40, 30, 20, 15, 0, luminance);
    std::uint32_t s = seed;
    for (std::size_t i = 0; i < 40 * 30 * 3; ++i)
        e->m_pBuffer[i] = static_cast<std::uint16_t>((s = s * 1664525u + 1013904223u) >> 17);
    for (std::size_t i = 0; i < 20 * 15 * 3; ++i)
        e->m_pBufferPrev[i] = static_cast<std::uint16_t>((s = s * 1664525u + 1013904223u) >> 17);
    return e;
}

bool Equal(const std::uint16_t *a, const std::uint16_t *b, std::size_t samples)
{
    return a && b && std::memcmp(a, b, samples * 2) == 0;
}

} // namespace

TEST(SeriesHDR, FullSizeModeMakesTwoPassesAndSharpensOnlyThePreview)
{
    SModes modes(false);
    ASSERT_TRUE(MP_RegisterKernel("MP_calcPixelSharpen", FakeSharpen));
    CExposureSeries series;
    CRecordingHost host;
    series.SetHost(&host);
    CExposure *master = Seeded(0.4f, 1);
    Fill(series, {master});
    series.UpdateMaster();
    CMessageLog log;
    ASSERT_TRUE(series.HDR(true));
    EXPECT_TRUE(Equal(series.GetResultBufferFull(), master->m_pBuffer, 40 * 30 * 3));
    ASSERT_EQ(s_sharpenCalls.size(), 1u);
    EXPECT_EQ(s_sharpenCalls[0].width, 20);
    EXPECT_EQ(s_sharpenCalls[0].height, 15);
    EXPECT_FLOAT_EQ(s_sharpenCalls[0].p0, 0.4f);
    EXPECT_EQ(s_sharpenCalls[0].curve,
              (std::vector<float>{0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(s_sharpenCalls[0].p2a, 0.0f);
    EXPECT_FLOAT_EQ(s_sharpenCalls[0].p2b, 100.0f);
    for (int i = 0; i < 20 * 15 * 3; ++i)
        ASSERT_EQ(series.GetResultBufferPreview()[i], static_cast<std::uint16_t>(master->m_pBufferPrev[i] + 1)) << i;
    EXPECT_FALSE(ImageServices::IsPreviewMode()); // read, never switched
    EXPECT_EQ(log.Texts(0).count("Berechne HDR-Bild"), 1);
    EXPECT_EQ(log.Texts(0).count("HDR-Berechnung abgeschlossen"), 1);
    EXPECT_EQ(host.calls, (QStringList{"save", "counter", "title", "fit", "compare"}));
    EXPECT_EQ(MP_UI_GetIsCalculatingMode(), 0);

    // The third recalculation unselects the timeline; a visible
    // post-processing dock keeps the compare view as it is.
    host.dockVisible = true;
    series.HDR(true);
    host.calls.clear();
    series.HDR(true);
    EXPECT_EQ(host.calls, (QStringList{"save", "counter", "timeline", "title", "fit"}));
}

TEST(SeriesHDR, ReferenceOfASeriesWithAnInactiveMaster)
{
    SModes modes(true); // no sharpening kernel: the preview result is the plain copy
    struct {
        float l[3];
        int reference;
    } cases[] = {{{0.2f, 0.4f, 0.7f}, 0},   // the last active one darker than 0.5
                 {{0.6f, 0.7f, 0.8f}, 2}};  // none darker: the middle of the active ones
    for (const auto &c : cases) {
        CExposureSeries series;
        std::vector<CExposure *> e;
        for (int i = 0; i < 3; ++i)
            e.push_back(Seeded(c.l[i], 10u + i));
        Fill(series, e);
        e[1]->m_bMaster = true;
        e[1]->m_bActive = false;
        ASSERT_TRUE(series.HDR(true));
        EXPECT_TRUE(Equal(series.GetResultBufferPreview(), e[c.reference]->m_pBufferPrev, 20 * 15 * 3)) << c.l[0];
    }
}

TEST(SeriesHDR, NoActiveExposureCopiesNothing)
{
    SModes modes(true);
    CExposureSeries series;
    CExposure *e = Seeded(0.4f, 3);
    e->m_bActive = false;
    Fill(series, {e});
    series.UpdateMaster();
    ASSERT_TRUE(series.IExposure::CreateBuffer());
    std::fill(series.m_pBufferPrev, series.m_pBufferPrev + 20 * 15 * 3, 777);
    EXPECT_TRUE(series.HDR(true));
    EXPECT_EQ(series.m_pBufferPrev[0], 777);
    EXPECT_EQ(series.m_pBufferPrev[20 * 15 * 3 - 1], 777);
}

TEST(SeriesHDR, MissingResultBufferOfThePassIsMade)
{
    // The batch window frees the full-size result in preview mode; a later
    // full-size recalculation needs it back.
    SModes modes(true);
    CExposureSeries series;
    CExposure *e = Seeded(0.4f, 11);
    Fill(series, {e});
    series.UpdateMaster();
    ASSERT_TRUE(series.HDR(true));
    series.RemoveFullSizeBuffer();
    ASSERT_EQ(series.GetResultBufferFull(), nullptr);
    ImageServices::SetPreviewMode(false);
    ASSERT_TRUE(series.HDR(true));
    EXPECT_TRUE(Equal(series.GetResultBufferFull(), e->m_pBuffer, 40 * 30 * 3));
}

// A preview-mode calculation writes the preview result only; the full-size
// result is not made, so nothing can read it unwritten.
TEST(SeriesHDR, PreviewModeMakesNoFullSizeResult)
{
    SModes modes(true);
    CExposureSeries series;
    CExposure *e = Seeded(0.4f, 5);
    Fill(series, {e});
    series.UpdateMaster();
    ASSERT_TRUE(series.HDR(true));
    EXPECT_NE(series.GetResultBufferPreview(), nullptr);
    EXPECT_EQ(series.GetResultBufferFull(), nullptr);
}

TEST(SeriesHDR, OutOfMemoryEndsTheCalculationNotTheProcess)
{
    SModes modes(false);
    CExposureSeries series;
    CRecordingHost host;
    series.SetHost(&host);
    Fill(series, {Seeded(0.4f, 4)});
    series.UpdateMaster();
    // A full size that no allocation can hold.
    series.m_iWidth = 2000000;
    series.m_iHeight = 2000000;
    MP_UI_SetPanoramaMode(0);
    EXPECT_FALSE(series.HDR(true));
    EXPECT_TRUE(host.calls.contains("oom"));
    EXPECT_FALSE(host.calls.contains("compare"));
    EXPECT_EQ(MP_UI_GetIsCalculatingMode(), 0);
    // Without a window the message goes to the progress log.
    series.SetHost(nullptr);
    CMessageLog log;
    EXPECT_FALSE(series.HDR(true));
    EXPECT_TRUE(log.Texts(2).contains("Es steht nicht genug Arbeitsspeicher zur Verfügung."));
}

TEST(SeriesHDR, UnchangedSeriesIsSkippedAndPresetIsApplied)
{
    SModes modes(true);
    CExposureSeries series;
    CRecordingHost host;
    host.presetIndex = 1; // "equal"
    series.SetHost(&host);
    CExposure *e = Seeded(0.4f, 5);
    e->m_fGlobalWeight = 0.9f;
    Fill(series, {e});
    series.UpdateMaster();
    series.RememberState();
    EXPECT_FALSE(series.HDR(false));
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_FLOAT_EQ(e->m_fGlobalWeight, 0.9f);
    EXPECT_TRUE(series.HDR(false)); // the check cleared the snapshot
    EXPECT_FLOAT_EQ(e->m_fGlobalWeight, 0.5f);
    // The batch run keeps its weights.
    e->m_fGlobalWeight = 0.9f;
    MP_UI_SetIsBatchMode(1);
    EXPECT_TRUE(series.HDR(true));
    EXPECT_FLOAT_EQ(e->m_fGlobalWeight, 0.9f);
}

TEST(SeriesHDR, HeatMapBands)
{
    SModes modes(true);
    MP_UI_SetHeatmapMode(1);
    CRecordingRunner runner;
    CExposureSeries series;
    CExposure *e = MakeGreyExposure(120, 100, 120, 100, 500, 0.3f);
    Fill(series, {e});
    series.UpdateMaster();
    ASSERT_TRUE(series.HDR(true));
    std::vector<SJobRecord> bands = runner.Jobs(eLuminanceMap);
    ASSERT_EQ(bands.size(), 32u);
    std::sort(bands.begin(), bands.end(), [](const SJobRecord &a, const SJobRecord &b) { return a.firstRow < b.firstRow; });
    const int firstEnds[] = {3, 6, 9, 12, 15, 18, 21, 25};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(bands[i].endRow, firstEnds[i]) << i;
    int row = 0;
    for (const SJobRecord &b : bands) {
        EXPECT_EQ(b.firstRow, row);
        EXPECT_NE(b.fusion, nullptr);
        row = b.endRow;
    }
    EXPECT_EQ(row, 100);
}

TEST(SeriesHDR, DeGhostBlurRadius)
{
    EXPECT_NEAR(CExposureSeries::DeGhostBlurRadius(4000, 3000, 1.0f), 37.4f, 1e-3f);
    EXPECT_NEAR(CExposureSeries::DeGhostBlurRadius(4000, 3000, 0.0f), 959.0f, 1e-3f);
}

TEST(SeriesHDR, DeGhostingMarksAndBlursTheOtherExposures)
{
    {
        // The master alone: nothing to compare.
        CRecordingRunner runner;
        CExposureSeries series;
        Fill(series, {Seeded(0.4f, 6)});
        series.UpdateMaster();
        series.CalcDeGhostWeights(0.5f);
        EXPECT_TRUE(runner.jobs.empty());
    }
    CRecordingRunner runner;
    CExposureSeries series;
    CExposure *dark = Seeded(0.2f, 7);
    CExposure *master = Seeded(0.35f, 8);
    CExposure *synthetic = Seeded(0.6f, 9);
    synthetic->m_bSynthetic = true;
    Fill(series, {dark, master, synthetic});
    master->m_bMaster = true;
    const int levels = MP_UI_GetAlignMTBSize();
    MP_UI_SetAlignMTBSize(6);
    series.CalcDeGhostWeights(1.0f);
    EXPECT_EQ(MP_UI_GetAlignMTBSize(), 6); // restored
    MP_UI_SetAlignMTBSize(levels);
    EXPECT_EQ(runner.deGhostBitmaps, 1);
    const std::vector<SJobRecord> detect = runner.Jobs(eDeGhost);
    ASSERT_EQ(detect.size(), 1u);
    EXPECT_EQ(detect[0].tag, 0);
    EXPECT_FLOAT_EQ(detect[0].strength, 1.0f);
    std::vector<SJobRecord> blurs = runner.Jobs(eBlurGhostMap);
    ASSERT_EQ(blurs.size(), 2u);
    std::sort(blurs.begin(), blurs.end(), [](const SJobRecord &a, const SJobRecord &b) { return a.width > b.width; });
    EXPECT_EQ(blurs[0].weightMap, reinterpret_cast<std::int16_t *>(dark->m_pMWeight));
    EXPECT_FLOAT_EQ(blurs[0].blurRadius, CExposureSeries::DeGhostBlurRadius(40, 30, 1.0f));
    EXPECT_FLOAT_EQ(blurs[0].blurPasses, 2.0f);
    EXPECT_EQ(blurs[1].weightMap, reinterpret_cast<std::int16_t *>(dark->m_pMWeightPrev));
    EXPECT_FLOAT_EQ(blurs[1].blurRadius, CExposureSeries::DeGhostBlurRadius(20, 15, 1.0f));

    // Nothing marked: nothing blurred.
    runner.jobs.clear();
    runner.deGhostResult = 0;
    series.CalcDeGhostWeights(1.0f);
    EXPECT_EQ(runner.Jobs(eDeGhost).size(), 1u);
    EXPECT_TRUE(runner.Jobs(eBlurGhostMap).empty());
}

namespace {

// A background run that holds the core as a yielding holder: it takes the
// core, installs its yield function, fills one of the core's shared tables
// for its own use and keeps the core until that function is called (or the
// test lets it go). Then it looks whether the table still holds what it
// wrote, and gives the core back. What happens on either side is written
// into one list, in the order it happens.
struct SYieldingHolder {
    static constexpr std::int16_t kMark = 12345;
    std::mutex mutex;
    std::condition_variable changed;
    bool holding = false, yieldAsked = false, letGo = false, tableKept = false;
    std::vector<std::string> events;

    void Record(const char *event)
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.emplace_back(event);
    }
    void Hold()
    {
        std::unique_lock<std::recursive_mutex> core(MP_CoreMutex());
        MP_CoreYield().store(&Yield);
        std::fill(MP_mwtemp_table, MP_mwtemp_table + MP_MWTEMP_TABLE_SIZE, kMark);
        std::unique_lock<std::mutex> lock(mutex);
        holding = true;
        changed.notify_all();
        changed.wait_until(lock, testsupport::Deadline(), [this] { return yieldAsked || letGo; });
        tableKept = std::all_of(MP_mwtemp_table, MP_mwtemp_table + MP_MWTEMP_TABLE_SIZE,
                                [](std::int16_t v) { return v == kMark; });
        events.emplace_back("core given back");
        holding = false;
        MP_CoreYield().store(nullptr);
    }
    static void Yield();
};
SYieldingHolder *s_pHolder = nullptr;

void SYieldingHolder::Yield()
{
    {
        std::lock_guard<std::mutex> lock(s_pHolder->mutex);
        s_pHolder->yieldAsked = true;
        s_pHolder->events.emplace_back("yield asked");
    }
    s_pHolder->changed.notify_all();
}

// The window's first call of a recalculation and the preview pass's
// sharpening go into the holder's list.
class COrderHost : public CRecordingHost
{
public:
    void EnableSaveProjectAction() override
    {
        if (calls.isEmpty())
            s_pHolder->Record("recalculation begins");
        CRecordingHost::EnableSaveProjectAction();
    }
};

int SharpenInTheHoldersList(int w, int h, unsigned short *src, unsigned short *dst, int, int, MP_Params *)
{
    s_pHolder->Record("sharpen");
    std::copy(src, src + static_cast<std::size_t>(w) * h * 3, dst);
    return 0;
}

} // namespace

// The recalculation fills the core's tables and frees its scratch buffer: a
// run in the background that holds the core is asked to yield and has given
// the core back before the recalculation does anything, and nothing of it
// runs while that run still holds the core.
TEST(SeriesHDR, TheCoresYieldingHolderGivesWayBeforeTheRecalculationBegins)
{
    SModes modes(false);
    SYieldingHolder holder;
    s_pHolder = &holder;
    ASSERT_TRUE(MP_RegisterKernel("MP_calcPixelSharpen", SharpenInTheHoldersList));
    CExposureSeries series;
    COrderHost host;
    series.SetHost(&host);
    Fill(series, {Seeded(0.4f, 12)});
    series.UpdateMaster();
    CMessageLog log;

    std::thread background([&holder] { holder.Hold(); });
    bool held = false;
    {
        std::unique_lock<std::mutex> lock(holder.mutex);
        held = holder.changed.wait_until(lock, testsupport::Deadline(), [&holder] { return holder.holding; });
    }
    const bool ok = held && series.HDR(true);
    {
        std::lock_guard<std::mutex> lock(holder.mutex);
        holder.letGo = true;
    }
    holder.changed.notify_all();
    background.join();
    s_pHolder = nullptr;

    ASSERT_TRUE(held) << "the background run took the core";
    EXPECT_TRUE(ok);
    EXPECT_EQ(holder.events,
              (std::vector<std::string>{"yield asked", "core given back", "recalculation begins", "sharpen"}));
    EXPECT_TRUE(holder.tableKept) << "the core's table was written while the background run held the core";
    EXPECT_EQ(MP_CoreYield().load(), nullptr);
}
