// The stacking pipeline and the series' own passes (loading, the weight
// rules, a candidate's congruence, a batch box's picture, the ghost search,
// turns, crop, the project's save and load) beside a full-size run in the
// background: each works in the core (its scratch buffer, task pool and
// settings, also in the decoding, loader and alignment jobs it waits for),
// so it asks that run to yield and waits until it has given the core back
// before it starts.

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>

#include <memory>
#include <vector>

#include "ImageFixtures.h"
#include "SeriesFakes.h"
#include "images/AlignmentJobRunner.h"
#include "images/StackPipeline.h"
#include "images/exposureseries.h"
#include "tests/support/CoreHolder.h"
#include "tests/support/TestEnv.h"

using namespace fixtures;
using namespace seriesfakes;

namespace {

// Frames of 16 x 12 with a gradient, decoded and aligned on the calling
// thread.
class CGradientJobs : public Stacking::IStackJobs
{
public:
    std::vector<Stacking::SDecoded> DecodeBatch(const QStringList &paths, int) override
    {
        std::vector<Stacking::SDecoded> decoded(std::size_t(paths.size()));
        for (Stacking::SDecoded &d : decoded)
            d.bitmap = MakeBitmap24(16, 12, [](int x, int y, std::uint8_t c[3]) {
                           c[0] = std::uint8_t(10 * x);
                           c[1] = std::uint8_t(15 * y);
                           c[2] = std::uint8_t(5 * (x + y));
                       }).release();
        return decoded;
    }
    std::vector<int> AlignBatch(const std::vector<Stacking::SAlignJob> &jobs, int) override
    {
        return std::vector<int>(jobs.size(), 0);
    }
};

Stacking::SResult StackTwoLightFrames()
{
    CGradientJobs jobs;
    Stacking::SEnvironment env;
    env.jobs = &jobs;
    env.memory = [] { return platform::MemoryFigures(); };
    env.disk = [](const QString &) { return platform::DiskFigures(); };
    Stacking::SInput in;
    in.paths = QStringList{"a.tif", "b.tif"};
    in.kind = Stacking::eLight;
    return Stacking::CStackPipeline(env).Run(in);
}

// A series of two seeded exposures of 64 x 48 (previews 32 x 24).
void FillTwo(CExposureSeries &series)
{
    std::vector<CExposure *> exposures;
    for (unsigned seed : {3u, 7u}) {
        CExposure *e = MakeGreyExposure(64, 48, 32, 24, 0, 0.4f, QString("e%1.png").arg(seed));
        std::uint32_t s = seed;
        for (std::size_t i = 0; i < 64 * 48 * 3; ++i)
            e->m_pBuffer[i] = std::uint16_t((s = s * 1664525u + 1013904223u) >> 17);
        exposures.push_back(e);
    }
    Fill(series, exposures);
    series.UpdateMaster();
}

} // namespace

TEST(ImagesCoreLock, StackingAndTheSeriesPassesWaitForTheBackgroundRunToGiveWay)
{
    const QString dir = testenv::makeTempDir("corelock");
    FiBitmapPtr picture = MakeBitmap24(64, 48, [](int x, int y, std::uint8_t c[3]) { c[0] = c[1] = c[2] = x + y; });
    const QString file = dir + "/photo.png";
    ASSERT_TRUE(Save(FIF_PNG, picture.get(), file));

    const QString data = dir + "/photo.varnookdata";
    ASSERT_TRUE(QDir().mkpath(data));
    QSettings project(dir + "/photo.varnookProject", QSettings::IniFormat);

    CExposureSeries loaded, weighed, matched, ghosts, turned, cropped, saved, reopened;
    for (CExposureSeries *s : {&weighed, &matched, &ghosts, &turned, &cropped, &saved})
        FillTwo(*s);
    std::unique_ptr<CExposure> candidate(MakeGreyExposure(64, 48, 32, 24, 900, 0.4f, "e5.png"));
    FiBitmapPtr boxed = MakeRGB16(500, 500);
    CExposureBatch box;
    ASSERT_TRUE(box.Load("box.tif", boxed.get()));
    // The program's threshold-bitmap measures.
    IAlignmentJobRunner *const before = CAlignmentThread::GetJobRunner();
    CAlignmentThread::SetJobRunner(&CAlignmentJobRunner::Production());
    Stacking::SResult stacked;
    testsupport::ExpectEachEntryTakesTheCore({
        {"the stacking pipeline", [&] { stacked = StackTwoLightFrames(); }},
        {"loading a series",
         [&] {
             std::vector<SExposure> list(1);
             list[0].m_sFilePath = file;
             loaded.AddSeries(list);
         }},
        {"the weights by luminance", [&] { weighed.CalcGlobalHDRWeights(2); }},
        {"a candidate's congruence", [&] { matched.CalcCongruence(candidate.get()); }},
        {"a batch box's picture", [&] { box.PrepareBatch(boxed.get(), -1.0f); }},
        {"the ghost search", [&] { ghosts.CalcDeGhostWeights(0.5f); }},
        {"a quarter turn", [&] { turned.RotateRight(); }},
        {"the crop", [&] { cropped.Resize(4, 4, 60, 44, true); }},
        {"saving the project", [&] { saved.SaveProject(project, data, QString()); }},
        {"opening it", [&] { reopened.LoadProject(project, data); }},
    });
    CAlignmentThread::SetJobRunner(before);
    // The entries did their work.
    EXPECT_EQ(stacked.count, 2);
    EXPECT_EQ(loaded.GetCount(), 1);
    EXPECT_NE(box.m_pBufferPrev, nullptr);
    EXPECT_EQ(QSize(turned.m_iWidth, turned.m_iHeight), QSize(48, 64));
    EXPECT_EQ(QSize(cropped.m_iWidth, cropped.m_iHeight), QSize(56, 40));
    EXPECT_TRUE(saved.ProjectIOSucceeded());
    EXPECT_EQ(reopened.GetCount(), 1) << "a project keeps the first exposure";
}
