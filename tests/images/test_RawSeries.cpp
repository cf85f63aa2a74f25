// RAW development of a whole series with a recording kernel runner: which
// exposures are developed, titles and progress, the painter's masks and
// synthetic exposures.

#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

#include "RawChainFakes.h"
#include "SeriesFakes.h"
#include "core/execution/MP_dispatcher.h"
#include "core/paint/SSePa_Data.h"
#include "gui/base/HDRProgressThread.h"
#include "images/ImageServices.h"
#include "images/exposureseries.h"

using namespace rawfakes;
using namespace seriesfakes;

namespace {

// A progress scope with category 22 open that keeps its titles and the
// progress values reported in that category.
class CProgressLog
{
public:
    CProgressLog() : m_pScope(std::make_unique<HDRProgressThread>(1u, 0u))
    {
        HDRProgressThread::OpenCategory(22, false);
        // Direct connections run the lambda inside the emitting call, so both lists are complete
        // as soon as CalcRAWAdjust returns, without an event loop having to run.
        QObject::connect(
            m_pScope.get(), &HDRProgressThread::sendMessage, m_pScope.get(),
            [this](SMessage m, f32) {
                // Text messages and negative progress values are dropped, so the tests compare a
                // plain list of numbers in the order reported.
                if (m.category == 22 && m.progress >= 0.0f && m.text.isEmpty())
                    progress.push_back(m.progress);
            },
            Qt::DirectConnection);
        QObject::connect(
            m_pScope.get(), &HDRProgressThread::updateWindowTitle, m_pScope.get(),
            [this](QString t) { titles << t; }, Qt::DirectConnection);
    }
    ~CProgressLog()
    {
        QTimer timer;
        // reset() clears m_pScope before it deletes the object, so the timer's lambda needs its
        // own copy of the pointer. The timer clicks continue every 10 ms if the scope's destructor
        // runs an event loop.
        HDRProgressThread *scope = m_pScope.get();
        QObject::connect(&timer, &QTimer::timeout, [scope] { scope->continueClicked(); });
        timer.start(10);
        m_pScope.reset();
    }
    std::vector<float> progress;
    QStringList titles;

private:
    // Declared after the two lists, so they already exist when the constructor connects the
    // lambdas that write to them.
    std::unique_ptr<HDRProgressThread> m_pScope;
};

constexpr int kSerW = 8, kSerH = 6, kSerPW = 4, kSerPH = 3;

// Owns the exposures it adds and puts global state back at the end. The preview mode is read when
// the fixture is constructed, so a test must change the mode after that, or the changed value
// would be restored.
struct SRawSeriesFixture {
    ~SRawSeriesFixture()
    {
        for (CExposure *e : series.m_vExposures)
            delete e;
        series.m_vExposures.clear();
        ImageServices::SetPreviewMode(savedPreview);
        MP_ClearKernelRegistry();
    }
    CExposure *Add(std::uint16_t level)
    {
        CExposure *e = MakeGreyExposure(kSerW, kSerH, kSerPW, kSerPH, level, 0.5f);
        Fill(series, {e});
        return e;
    }
    CExposureSeries series;
    bool savedPreview = ImageServices::IsPreviewMode();
};

// n counts samples, not pixels: callers pass width x height x 3 for pictures and width x height
// for masks.
bool AllEqual(const std::uint16_t *p, std::size_t n, std::uint16_t v)
{
    return std::all_of(p, p + n, [v](std::uint16_t x) { return x == v; });
}

// Copies the source unchanged instead of re-exposing it, so a synthetic exposure filled through it
// holds exactly what its source held.
int RawCopyKernel(int w, int h, unsigned short *src, unsigned short *dst, int, int, MP_Params *)
{
    std::copy(src, src + std::size_t(w) * h * 3, dst);
    return 0;
}

// 1234 differs from the grey levels the tests use, so finding it in a buffer shows that the buffer
// was developed or derived from a developed one.
int SetTo1234(const char *, unsigned w, unsigned h, unsigned short *image, MP_Params *)
{
    std::fill(image, image + std::size_t(w) * h * 3, std::uint16_t(1234));
    return 0;
}

} // namespace

// The synthetic exposure is not developed itself and is not counted in the titles. Its samples
// start at 200 and must end at 1234, which the master holds only after its own run, so the order
// of the two steps is tested too.
TEST(RawSeries, NormalAndSyntheticDevelopsOneAndRecomputesTheSynthetic)
{
    CRecordingScope scope;
    scope.recorder.action = SetTo1234;
    ASSERT_TRUE(MP_RegisterKernel("MP_calcPixelReExposePicture", RawCopyKernel));
    SRawSeriesFixture s;
    ImageServices::SetPreviewMode(false);
    CExposure *normal = s.Add(100);
    CExposure *synthetic = s.Add(200);
    synthetic->m_bSynthetic = true;
    synthetic->m_fExposureValue = 0.3f;
    s.series.m_pMaster = normal;
    SRawModuleData d = Neutral();
    d.SetValue(E::eEXPOSE_EV, 0.7f);
    CProgressLog log;
    s.series.CalcRAWAdjust(d);
    ASSERT_EQ(scope.recorder.runs.size(), 1u);
    EXPECT_EQ(scope.recorder.runs[0].image, normal->m_pBuffer);
    EXPECT_EQ(log.titles, QStringList({"RAW-Entwicklung 1/1", "RAW-Entwicklung 1/1"}));
    EXPECT_TRUE(AllEqual(normal->m_pBufferPrev, kSerPW * kSerPH * 3, 1234)) << "preview rebuilt";
    EXPECT_TRUE(AllEqual(synthetic->m_pBuffer, kSerW * kSerH * 3, 1234)) << "synthetic recomputed from the master";
    EXPECT_EQ(log.progress, std::vector<float>{1.0f});
}

// A dark frame is neither developed nor counted: with two exposures in the series the normal one
// is titled 1/1, not 2/2.
TEST(RawSeries, DarkFrameFirstLeavesTheSecondAsOneOfOne)
{
    CRecordingScope scope;
    SRawSeriesFixture s;
    CExposure *dark = s.Add(10);
    dark->m_bDark = true;
    CExposure *normal = s.Add(100);
    SRawModuleData d = Neutral();
    d.SetValue(E::eEXPOSE_EV, 0.7f);
    int calls = 0;
    CExposureSeries::SetRAWMaskBlockSource([&calls](SSePa_Data &) { return ++calls, false; });
    CProgressLog log;
    s.series.CalcRAWAdjust(d);
    ASSERT_EQ(scope.recorder.runs.size(), 1u);
    EXPECT_EQ(scope.recorder.runs[0].image, normal->m_pBuffer);
    EXPECT_EQ(log.titles.value(0), "RAW-Entwicklung 1/1");
    // No distortion: the exposures have the whole range and no mask is asked for.
    EXPECT_EQ(log.progress, std::vector<float>{1.0f});
    EXPECT_EQ(calls, 0);
}

TEST(RawSeries, LensGeometryWarpsMasksAndSharesTheProgress)
{
    CRecordingScope scope;
    // The warp adds 1 to the first channel of pixels whose three channels agree.
    scope.recorder.action = [](const char *, unsigned w, unsigned h, unsigned short *image, MP_Params *) {
        // A pixel warped once no longer has equal channels, so a second pass changes nothing in
        // it. For a one-channel mask, the +1 shows up only if the mask was spread over three equal
        // channels and the first one was copied back.
        for (std::size_t i = 0; i < std::size_t(w) * h; ++i)
            if (image[3 * i] == image[3 * i + 1] && image[3 * i] == image[3 * i + 2])
                ++image[3 * i];
        return 0;
    };
    SRawSeriesFixture s;
    s.Add(100);
    s.Add(200);
    std::vector<std::vector<std::uint16_t>> masks(SEPA_STANDARD_MASKS + SEPA_COMPOSITE_MASKS);
    std::vector<std::vector<std::uint16_t>> images(SEPA_COMPOSITE_MASKS, std::vector<std::uint16_t>(kSerW * kSerH * 3, 500));
    // Each mask gets its own value, 1000 to 1017, so a result written to the wrong mask would
    // show.
    for (std::size_t j = 0; j < masks.size(); ++j)
        masks[j].assign(kSerW * kSerH, std::uint16_t(1000 + j));
    CExposureSeries::SetRAWMaskBlockSource([&](SSePa_Data &b) {
        b.Reset();
        b.SetMaskResolution(kSerW, kSerH);
        for (int j = 0; j < SEPA_STANDARD_MASKS; ++j)
            b.pStandardMask[j] = masks[j].data();
        for (int i = 0; i < SEPA_COMPOSITE_MASKS; ++i) {
            b.pCompositeMask[i] = masks[SEPA_STANDARD_MASKS + i].data();
            b.pCompositeImage[i] = images[i].data();
        }
        b.pStandardMask[5] = nullptr; // a missing mask is skipped
        return true;
    });
    SRawModuleData d = Neutral();
    d.SetValue(E::eEXPOSE_EV, 0.7f);
    d.SetValue(E::eDISTORTION_LENS, 0.7f);
    CProgressLog log;
    s.series.CalcRAWAdjust(d);

    // Two exposures of two runs each, then 13 masks, 4 composite masks and 4 images.
    const auto &r = scope.recorder.runs;
    ASSERT_EQ(r.size(), 4u + 13u + 8u);
    // Weights of an exposure's steps, 492.401 in sum. The geometry run starts after 131.2 of them:
    // 0.35 x 131.2 / 492.401 = 0.0933 for the first exposure and 0.4433 for the second.
    const float total = 0.001f + 131.2f + 361.2f;
    for (int k = 0; k < 2; ++k) {
        const SRunRecord &ev = r[2 * k], &geo = r[2 * k + 1];
        EXPECT_EQ(ev.category, 22);
        EXPECT_NEAR(ev.start, 0.35f * k, 1e-6f);
        EXPECT_NEAR(geo.start, 0.35f * k + 0.35f * 131.2f / total, 1e-6f);
        EXPECT_LE(geo.start + geo.range, 0.35f * (k + 1) + 1e-6f);
    }
    for (std::size_t i = 4; i < r.size(); ++i) {
        EXPECT_EQ(r[i].name, "MP_calcPixelRAWGeometry");
        EXPECT_EQ(r[i].category, -1);
        EXPECT_FLOAT_EQ(r[i].Row(0), 0.7f);
    }
    for (std::size_t j = 0; j < masks.size(); ++j)
        EXPECT_TRUE(AllEqual(masks[j].data(), kSerW * kSerH, std::uint16_t(j == 5 ? 1005 : 1001 + j))) << j;
    for (const auto &img : images) {
        EXPECT_EQ(img[0], 501);
        EXPECT_EQ(img[1], 500);
    }

    // Each exposure takes 0.35. The 14 standard masks share 0.12, from 0.7086 to 0.82, and the
    // missing mask still reports its step although it has no run. The composite masks follow in
    // steps of 0.02, and 0.9 is reported once more at the end.
    std::vector<float> expected = {0.35f, 0.7f};
    for (int j = 1; j <= 14; ++j)
        expected.push_back(0.7f + 0.12f * j / 14.0f);
    for (float v : {0.84f, 0.86f, 0.88f, 0.9f, 0.9f})
        expected.push_back(v);
    ASSERT_EQ(log.progress.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(log.progress[i], expected[i], 1e-6f) << i;
}

TEST(RawSeries, CancelStopsBeforeTheNextExposure)
{
    CRecordingScope scope;
    scope.recorder.action = [](const char *, unsigned, unsigned, unsigned short *, MP_Params *) {
        // The request is raised while the first run is still working and the action returns 0, as
        // the other actions do, so the stop comes from the flag and not from a kernel error. The
        // geometry run of the same exposure is dropped as well.
        MP_UI_SetIsCalculatingCancelRequest(1);
        return 0;
    };
    SRawSeriesFixture s;
    s.Add(100);
    CExposure *second = s.Add(200);
    int calls = 0;
    CExposureSeries::SetRAWMaskBlockSource([&calls](SSePa_Data &) { return ++calls, false; });
    SRawModuleData d = Neutral();
    d.SetValue(E::eEXPOSE_EV, 0.7f);
    d.SetValue(E::eDISTORTION_LENS, 0.7f);
    CProgressLog log;
    s.series.CalcRAWAdjust(d);
    EXPECT_EQ(scope.recorder.runs.size(), 1u);
    EXPECT_FALSE(log.titles.contains("RAW-Entwicklung 2/2")) << log.titles.join(", ").toStdString();
    EXPECT_TRUE(AllEqual(second->m_pBuffer, kSerW * kSerH * 3, 200));
    EXPECT_EQ(calls, 0);
}

TEST(RawSeries, NullMaskIsANoOpInBothModes)
{
    CRecordingScope scope;
    CExposureSeries series;
    series.m_iWidth = kSerW;
    series.m_iHeight = kSerH;
    // Filled with 7 to show that the work buffer is left untouched when the mask is null, even
    // though a distortion is set.
    std::vector<std::uint16_t> work(kSerW * kSerH * 3, 7);
    SRawModuleData d = Neutral();
    d.SetValue(E::eDISTORTION_LENS, 0.7f);
    for (int mode : {1, 3})
        series.CalcRAWAdjustDistortionOnMask(d, kSerW, kSerH, nullptr, work.data(), mode);
    EXPECT_TRUE(scope.recorder.runs.empty());
    EXPECT_TRUE(AllEqual(work.data(), work.size(), 7));
}
