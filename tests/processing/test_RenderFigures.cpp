// The full size's picture-wide figures in the pipeline: every full-size run
// records what its kernels publish, a smaller render of the same photograph
// and chain takes it, anything else lacks it, and MeasureRenderFigures fills
// what a card lacked with a full-size run of the chain up to the stage that
// needs it, on a picture of its own, stopping at a cancel request.

#include "core/execution/toolkit/MP_renderfigures.h"
#include "core/runtime/MP_settings.h"
#include "processing/PostProcessing.h"
#include "processing/RenderFigureStore.h"
#include "tests/processing/PPTestUtil.h"
#include "tests/support/Fixtures.h"
#include "tests/support/MadeSmaller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pptest;

namespace {

constexpr int kW = 64, kH = 48, kCardW = 16, kCardH = 12;
constexpr std::uint32_t kTag = MP_figureTag("TEST");
const char kFigureKernel[] = "MP_calcPixelKirlian";

struct PhotoSeries {
    int m_iWidth = kW, m_iHeight = kH, m_iWidthPrev = kCardW, m_iHeightPrev = kCardH;
    unsigned short *m_pBuffer = nullptr, *m_pBufferPrev = nullptr;
    void ProcessProtectMasks(unsigned short *, QSize, unsigned, unsigned, int, int, float) {}
};

class RenderFiguresTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        CRenderFigureStore::Instance().Clear();
        photo = fixtures::blocksWithGrain(kW, kH, 8, 2000, 3);
        photo[3 * 100] = photo[3 * 100 + 1] = photo[3 * 100 + 2] = 65535; // a speck only the full size holds
        UsePhoto(photo);
        // The figure kernel publishes, at the full size, its record's first
        // slider plus its picture's first value; below it, it takes what
        // it is handed (-1: nothing).
        recorder.action = [this](const char *name, unsigned short *dst, MP_Params *block) {
            if (std::string(name) != kFigureKernel)
                return;
            const KernelCall &c = recorder.calls.back();
            if (c.scale.full()) {
                const float v = block->p[0][0] + float(dst[0]);
                MP_runPublishFigures(kTag, &v, 1, int(c.width), int(c.height));
                published.push_back(v);
                if (cancelAtFigure)
                    MP_UI_SetIsCalculatingCancelRequest(1);
            } else {
                const MP_RenderFigures *f = MP_runFullSizeFigures(kTag, 1, int(c.width), int(c.height));
                taken.push_back(f ? f->value[0] : -1.0f);
            }
        };
    }

    void UsePhoto(fixtures::Buffer16 &picture)
    {
        card = fixtures::madeSmaller(picture, kW, kH, kCardW, kCardH);
        series.m_pBuffer = picture.data();
        series.m_pBufferPrev = card.data();
    }

    void Full(CPostProcessing &pp)
    {
        pp.SetAccordingExposureSeries(&adapter);
        ASSERT_TRUE(CPostProcessing::InitBuffer(series.m_pBuffer, QSize(kW, kH), QSize(kW, kH), false));
        pp.Process(kW, kH, false);
    }

    // A card's render; what its figure kernel took (-1: nothing).
    float Card(CPostProcessing &pp)
    {
        pp.SetAccordingExposureSeries(&adapter);
        EXPECT_TRUE(CPostProcessing::InitBuffer(series.m_pBufferPrev, QSize(kCardW, kCardH), QSize(kCardW, kCardH), true));
        const std::size_t before = taken.size();
        pp.Process(kW, kH, true);
        return taken.size() == before + 1 ? taken.back() : -2.0f;
    }

    fixtures::Buffer16 photo, card;
    PhotoSeries series;
    CPostProcessingSeriesOf<PhotoSeries> adapter{&series};
    std::vector<float> published, taken;
    bool cancelAtFigure = false;
};

void Chain(CPostProcessing &pp, float first)
{
    pp.Operators().append(Op("MP_calcPixelSharpen", {Param(PP_PARAM_SLIDER, {first})}));
    pp.Operators().append(Op(kFigureKernel, {Param(PP_PARAM_SLIDER, {0.25f})}));
    pp.Operators().append(Op("MP_calcPixelColorVibrance", {Param(PP_PARAM_SLIDER, {0.5f})}));
}

} // namespace

// Kept under the photograph and the chain up to the kernel: a later
// operator changes nothing, an earlier one or another photograph is another
// key.
TEST_F(RenderFiguresTest, SmallRunTakesWhatAFullSizeRunOfItsPhotographAndChainRecorded)
{
    CPostProcessing pp;
    Chain(pp, 0.5f);
    EXPECT_EQ(Card(pp), -1.0f);
    EXPECT_TRUE(pp.LacksRenderFigures());
    Full(pp);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_FALSE(pp.LacksRenderFigures());
    const float figure = published.back();
    EXPECT_EQ(Card(pp), figure);
    EXPECT_FALSE(pp.LacksRenderFigures());

    struct Step {
        const char *what;
        std::function<void(CPostProcessing &)> change;
        bool kept;
    } steps[] = {
        {"a later operator's setting", [](CPostProcessing &p) { p.Operators()[2].lParameters[0].pfValues[0] = 0.9f; },
         true},
        {"an earlier operator's setting", [](CPostProcessing &p) { p.Operators()[0].lParameters[0].pfValues[0] = 0.6f; },
         false},
        {"the earlier setting back", [](CPostProcessing &p) { p.Operators()[0].lParameters[0].pfValues[0] = 0.5f; },
         true},
        {"an earlier operator off", [](CPostProcessing &p) { p.Operators()[0].bActive = false; }, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.change(pp);
        EXPECT_EQ(Card(pp), step.kept ? figure : -1.0f);
        EXPECT_EQ(pp.LacksRenderFigures(), !step.kept);
    }
    pp.Operators()[0].bActive = true;
    fixtures::Buffer16 other = photo;
    other[3 * 200] ^= 0x5555;
    UsePhoto(other);
    EXPECT_EQ(Card(pp), -1.0f) << "another photograph";
    UsePhoto(photo);
    EXPECT_EQ(Card(pp), figure);
    // The photograph's going takes its figures along.
    CPostProcessing::DeleteBuffer();
    EXPECT_EQ(Card(pp), -1.0f);
}

// The measuring run: the chain up to the figure kernel at the full size, on
// a picture of its own, without a word to the main window; the result
// buffers keep what they held, and the card then takes the figure.
TEST_F(RenderFiguresTest, MeasuringRunsTheChainUpToTheStageAtFullSize)
{
    FakeHost host;
    env().pHost = &host;
    CPostProcessing pp;
    Chain(pp, 0.5f);
    MakeBuffer(kW, kH, false, 1234);
    const fixtures::Buffer16 main(CPostProcessing::GetBuffer(), CPostProcessing::GetBuffer() + 3 * kW * kH);
    ASSERT_EQ(Card(pp), -1.0f);
    const fixtures::Buffer16 shown(CPostProcessing::GetPreviewBuffer(),
                                   CPostProcessing::GetPreviewBuffer() + 3 * kCardW * kCardH);
    pp.m_bValuesChanged = true;
    recorder.calls.clear();
    EXPECT_TRUE(pp.MeasureRenderFigures(&adapter));
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"MP_calcPixelSharpen", kFigureKernel}));
    for (const KernelCall &c : recorder.calls)
        EXPECT_TRUE(c.scale.full());
    EXPECT_FALSE(pp.LacksRenderFigures());
    EXPECT_EQ(host.runCounter, 0);
    EXPECT_TRUE(pp.m_bValuesChanged);
    EXPECT_EQ(fixtures::Buffer16(CPostProcessing::GetBuffer(), CPostProcessing::GetBuffer() + 3 * kW * kH), main);
    EXPECT_EQ(fixtures::Buffer16(CPostProcessing::GetPreviewBuffer(),
                                 CPostProcessing::GetPreviewBuffer() + 3 * kCardW * kCardH),
              shown);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(Card(pp), published.back());
    // Nothing lacking: nothing to run.
    recorder.calls.clear();
    EXPECT_TRUE(pp.MeasureRenderFigures(&adapter));
    EXPECT_TRUE(recorder.calls.empty());
}

// A cancel request during the measuring run keeps nothing: the card lacks
// the figure still, and the request is cleared as after every full-size run.
TEST_F(RenderFiguresTest, CancelledMeasuringKeepsNothing)
{
    CPostProcessing pp;
    Chain(pp, 0.5f);
    ASSERT_EQ(Card(pp), -1.0f);
    cancelAtFigure = true;
    EXPECT_FALSE(pp.MeasureRenderFigures(&adapter));
    EXPECT_TRUE(pp.LacksRenderFigures());
    EXPECT_EQ(MP_UI_GetIsCalculatingCancelRequest(), 0);
    EXPECT_EQ(CRenderFigureStore::Instance().Size(), 0u);
    cancelAtFigure = false;
    EXPECT_EQ(Card(pp), -1.0f);
    EXPECT_TRUE(pp.MeasureRenderFigures(&adapter));
    EXPECT_EQ(Card(pp), published.back());
}

// The luminance range the pipeline measures before a black and white point
// stretch: the card's own holds neither extreme of the full size; it takes
// the full size's once a full-size run recorded it.
TEST_F(RenderFiguresTest, StretchTakesTheFullSizesLuminanceRange)
{
    CPostProcessing pp;
    SOperator op = Op("MP_calcPixelSharpen", {Param(PP_PARAM_SLIDER, {0.5f})});
    op.bCalcBW = true;
    pp.Operators().append(op);
    const auto range = [this] {
        for (const KernelCall &c : recorder.calls)
            if (c.name == "MP_calcPixelbwpoint")
                return std::make_pair(c.block->lummin, c.block->lummax);
        return std::make_pair(-1.0f, -1.0f);
    };
    recorder.calls.clear();
    Card(pp);
    const auto own = range();
    EXPECT_TRUE(pp.LacksRenderFigures());
    recorder.calls.clear();
    Full(pp);
    const auto full = range();
    EXPECT_GT(full.second, own.second); // the speck
    recorder.calls.clear();
    Card(pp);
    EXPECT_EQ(range(), full);
    EXPECT_FALSE(pp.LacksRenderFigures());
}
