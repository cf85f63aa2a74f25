// The preview's full-size run in the background: in preview mode a look
// whose small render lacks a picture-wide figure of the full size is
// calculated again at the full size on a worker thread, and the preview is
// replaced by that result made small by area; the next change ends the run
// and its result is never shown; without preview mode nothing of it runs.

#include "AppTestUtil.h"
#include "app/COptions.h"
#include "processing/FullSizeRun.h"
#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_settings.h"
#include "images/ProtectMasks.h"
#include "images/exposure.h"
#include "processing/PostProcessing.h"
#include "tests/support/CpuTime.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <gtest/gtest.h>

#include <QImage>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

using namespace apptest;

namespace {

// A photograph of w x h: a dark gradient with seeded noise and a few single
// bright pixels, which making the picture small averages away. Its preview
// is the picture made small by area, as the series makes it.
struct Photo : IPostProcessingSeries {
    int w, h, pw, ph;
    std::vector<std::uint16_t> full, small;
    Photo(int width, int height) : w(width), h(height), pw(width / 2), ph(height / 2)
    {
        full.resize(std::size_t(w) * std::size_t(h) * 3u);
        std::uint32_t seed = 12345u;
        const auto noise = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return int(seed >> 22) - 512;
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    full[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3u + std::size_t(c)] =
                        std::uint16_t(6000 + 9000 * x / w + 5000 * y / h + 1500 * c + noise());
        for (int k = 1; k <= 7; ++k) {
            const std::size_t at = (std::size_t(h * k / 8) * std::size_t(w) + std::size_t(w * k / 8)) * 3u;
            full[at] = full[at + 1] = full[at + 2] = 65000;
        }
        small.resize(std::size_t(pw) * std::size_t(ph) * 3u);
        MP_MT_zoomWholePicture(full.data(), small.data(), pw, ph, w, h);
    }
    int GetWidth() const override { return w; }
    int GetHeight() const override { return h; }
    int GetPreviewWidth() const override { return pw; }
    int GetPreviewHeight() const override { return ph; }
    unsigned short *GetBuffer() const override { return const_cast<std::uint16_t *>(full.data()); }
    unsigned short *GetPreviewBuffer() const override { return const_cast<std::uint16_t *>(small.data()); }
    void ProcessProtectMasks(unsigned short *image, QSize size, unsigned fullWidth, unsigned fullHeight, int show,
                             int mask, float smoothing) override
    {
        ::ProcessProtectMasks(image, size, fullWidth, fullHeight, show, mask, smoothing);
    }
};

// A look of `negatives` negatives whose last step stretches the picture
// between its darkest and lightest luminance: a figure of the whole
// picture, which a small render does not hold. With the dock's sharpening
// after it, its full-size run of a megapixel takes seconds of processor
// time.
std::unique_ptr<CPostProcessing> stretchLook(int negatives = 1)
{
    auto look = std::make_unique<CPostProcessing>();
    for (int k = 0; k < negatives; ++k) {
        SOperator op;
        op.sKernel = "MP_calcPixelNegative";
        SParameter slider;
        slider.pfValues[0] = 1.0f;
        op.lParameters.append(slider);
        SParameter geometry;
        geometry.eType = PP_PARAM_GEOMETRY;
        op.lParameters.append(geometry);
        op.bCalcBW = k == negatives - 1;
        look->Operators().append(op);
    }
    return look;
}

// The same look without the stretch: it needs nothing of the full size.
std::unique_ptr<CPostProcessing> plainLook()
{
    auto look = stretchLook();
    look->Operators()[0].bCalcBW = false;
    return look;
}

// A threshold on the means of a neighbourhood: a look drawn from detail
// finer than the render's pixel, whose small render shows another picture.
std::unique_ptr<CPostProcessing> thresholdLook()
{
    auto look = std::make_unique<CPostProcessing>();
    SOperator op;
    op.sKernel = "MP_calcPixelBlackWhite";
    SParameter radius, threshold, mask, layer, geometry;
    radius.pfValues[0] = 0.02f;
    threshold.pfValues[0] = 0.5f;
    // A flat mask: the whole picture takes the look.
    mask.eType = PP_PARAM_SPLINE;
    for (int k = 0; k < 6; ++k)
        mask.pfValues[2 * k] = 0.2f * float(k), mask.pfValues[2 * k + 1] = 1.0f;
    layer.eType = PP_PARAM_LAYERCOMBO;
    layer.pfValues[1] = 100.0f;
    geometry.eType = PP_PARAM_GEOMETRY;
    for (const SParameter &p : {radius, threshold, mask, layer, geometry})
        op.lParameters.append(p);
    look->Operators().append(op);
    return look;
}

// A soft curve about the picture's percentiles: its points are figures of
// the full size, and even with them it bends the photograph's noise and
// single bright pixels otherwise than the means a small render holds.
std::unique_ptr<CPostProcessing> percentileLook()
{
    auto look = std::make_unique<CPostProcessing>();
    SOperator op;
    op.sKernel = "MP_calcPixelpercentbwpoint";
    SParameter shadows, midtones, lights, layer, geometry;
    midtones.pfValues[0] = 0.5f;
    lights.pfValues[0] = 1.0f;
    layer.eType = PP_PARAM_LAYERCOMBO;
    layer.pfValues[1] = 100.0f;
    geometry.eType = PP_PARAM_GEOMETRY;
    for (const SParameter &p : {shadows, midtones, lights, layer, geometry})
        op.lParameters.append(p);
    look->Operators().append(op);
    return look;
}

// The test's hold on a background run: the first look at the cancel
// request on a thread other than the interface's, once armed, waits until
// a cancel request is set, so a change arrives while the run is under way.
std::atomic<bool> g_armed{false};
std::atomic<bool> g_held{false};
std::thread::id g_interface;

void holdFirstLook(int)
{
    if (std::this_thread::get_id() == g_interface || !g_armed.exchange(false))
        return;
    g_held = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(testsupport::kWaitCeilingMs);
    while (MP_isCalculatingCancelRequest.load() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
}

class FullSizePreviewTest : public WindowSuite<>
{
protected:
    void SetUp() override
    {
        m_pHome = std::make_unique<ScopedWindowHome>("fullsizepreview");
        m_pWindow = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
        COptions::getInstance()->m_bRealTime = true;
        COptions::getInstance()->m_bPreviewMode = true;
        g_interface = std::this_thread::get_id();
        QObject::connect(m_pWindow->m_pFullSizePreview.get(), &CFullSizeRun::finished,
                         [this] { m_lReplaced.append(shown()); });
    }
    void TearDown() override
    {
        m_pWindow->m_pFullSizePreview->Release();
        m_pWindow->m_pCurrentPostProcessing = nullptr;
        m_pWindow.reset();
        MP_SetCancelLookObserver(nullptr);
        MP_SetCancelRequestAfterLooks(0);
        g_armed = g_held = false;
        CPostProcessing::Environment() = SPostProcessingEnvironment();
        CPostProcessing::DeleteBuffer();
        COptions::getInstance()->m_bPreviewMode = true;
        m_pHome.reset();
    }
    void useSeries(Photo &photo)
    {
        CPostProcessing::Environment().currentSeries = [&photo]() -> IPostProcessingSeries * { return &photo; };
    }
    // The look as a change of the dock makes it calculate.
    void change(CPostProcessing &look)
    {
        m_pWindow->m_pCurrentPostProcessing = &look;
        look.m_bValuesChanged = true;
        m_pWindow->updateCurrentPostProcessing();
    }
    QImage shown() const { return m_pWindow->m_pImagePreview->PreviewLabel()->pixmap().toImage(); }
    // The saved result of the look made small by area to the preview's
    // size, as it looks in the view; nothing of it stays behind.
    QImage savedMadeSmall(Photo &photo, const CPostProcessing &look)
    {
        CPostProcessing run(look);
        run.SetAccordingExposureSeries(&photo);
        EXPECT_TRUE(CPostProcessing::InitBuffer(photo.full.data(), QSize(photo.w, photo.h), QSize(photo.w, photo.h),
                                                false));
        run.Process(unsigned(photo.w), unsigned(photo.h), false);
        std::vector<std::uint16_t> small(std::size_t(photo.pw) * std::size_t(photo.ph) * 3u);
        MP_MT_zoomWholePicture(CPostProcessing::GetBuffer(), small.data(), photo.pw, photo.ph, photo.w, photo.h);
        const QImage picture = IExposure::CreatePixmap(small.data(), unsigned(photo.pw), unsigned(photo.ph),
                                                       unsigned(photo.pw), unsigned(photo.ph))
                                   .toImage();
        // The figures that run recorded belong to the test, not the window.
        CPostProcessing::DeleteBuffer();
        return picture;
    }

    std::unique_ptr<ScopedWindowHome> m_pHome;
    std::unique_ptr<HDRMainWindow> m_pWindow;
    QList<QImage> m_lReplaced;
};

} // namespace

TEST_F(FullSizePreviewTest, ThePreviewIsReplacedByTheFullSizeResultMadeSmall)
{
    Photo photo(240, 160);
    useSeries(photo);
    auto look = stretchLook();
    const QImage expected = savedMadeSmall(photo, *look);
    change(*look);
    const QImage fast = shown();
    ASSERT_EQ(fast.size(), QSize(photo.pw, photo.ph));
    ASSERT_NE(fast, expected) << "the small render alone already shows the saved result";
    ASSERT_TRUE(waitFor([&] { return !m_lReplaced.isEmpty(); }));
    EXPECT_EQ(m_lReplaced.size(), 1);
    EXPECT_EQ(shown(), expected);
    // The result buffer the histogram and the swap read holds it too.
    const QSize size = CPostProcessing::GetBufferSize();
    ASSERT_EQ(size, QSize(photo.pw, photo.ph));
    EXPECT_EQ(IExposure::CreatePixmap(CPostProcessing::GetBuffer(), unsigned(size.width()), unsigned(size.height()),
                                      unsigned(size.width()), unsigned(size.height()))
                  .toImage(),
              expected);
    EXPECT_FALSE(m_pWindow->m_pFullSizePreview->IsBusy());
    // The run kept the full size's figures: the next small render of the
    // look takes them and needs no run of its own.
    change(*look);
    EXPECT_FALSE(look->LacksRenderFigures());
    EXPECT_FALSE(m_pWindow->m_pFullSizePreview->IsBusy());
}

TEST_F(FullSizePreviewTest, ALookDrawnFromFinerDetailIsReplacedByItsFullSizeResultMadeSmall)
{
    Photo photo(240, 160);
    useSeries(photo);
    auto look = thresholdLook();
    const QImage expected = savedMadeSmall(photo, *look);
    change(*look);
    ASSERT_FALSE(look->LacksRenderFigures());
    ASSERT_NE(shown(), expected) << "the small render alone already shows the saved result";
    ASSERT_TRUE(waitFor([&] { return !m_lReplaced.isEmpty(); }));
    EXPECT_EQ(m_lReplaced.size(), 1);
    EXPECT_EQ(shown(), expected);
}

// Once the full size's points are kept, the small render takes them and
// lacks nothing, yet its look is still not the saved one: the preview is
// replaced by the full-size result made small again.
TEST_F(FullSizePreviewTest, PercentilesWithTheFullSizesPointsAreStillReplaced)
{
    Photo photo(240, 160);
    useSeries(photo);
    auto look = percentileLook();
    const QImage expected = savedMadeSmall(photo, *look);
    change(*look);
    ASSERT_TRUE(waitFor([&] { return m_lReplaced.size() == 1; }));
    change(*look);
    ASSERT_FALSE(look->LacksRenderFigures());
    ASSERT_NE(shown(), expected) << "the small render alone already shows the saved result";
    ASSERT_TRUE(waitFor([&] { return m_lReplaced.size() == 2; }));
    EXPECT_EQ(shown(), expected);
}

// A change while the run is under way ends it (within a quarter second of
// processor time, counted, not timed); a run that ended before the change
// but was not shown yet is dropped; only the new settings' result is shown.
TEST_F(FullSizePreviewTest, AChangeEndsTheRunAndItsResultIsNeverShown)
{
    Photo photo(1000, 1000);
    useSeries(photo);
    auto first = stretchLook(1);
    auto second = stretchLook(2);
    const QImage expected = savedMadeSmall(photo, *second);
    CFullSizeRun &background = *m_pWindow->m_pFullSizePreview;
    MP_SetCancelLookObserver(&holdFirstLook);
    MP_SetCancelRequestAfterLooks(1 << 30);

    // Under way: the change ends it.
    change(*first);
    g_armed = true;
    ASSERT_TRUE(waitFor([&] { return g_held.load(); }));
    ASSERT_TRUE(background.IsRunning());
    const auto start = testsupport::ProcessCpuClock::now();
    background.Stop();
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(testsupport::ProcessCpuClock::now() - start);
    EXPECT_LT(spent.count(), 250);
    EXPECT_FALSE(background.IsBusy());
    EXPECT_EQ(MP_isCalculatingCancelRequest.load(), 0) << "the next calculation starts without a cancel";

    // Ended but not shown yet: the change drops it.
    change(*first);
    ASSERT_TRUE(waitFor([&] { return background.IsRunning(); }));
    const QDeadlineTimer deadline(testsupport::kWaitCeilingMs);
    while (background.IsRunning() && !deadline.hasExpired())
        std::this_thread::yield();
    ASSERT_FALSE(background.IsRunning());
    change(*second);
    // Only the new settings' result replaces the preview, once.
    ASSERT_TRUE(waitFor([&] { return !m_lReplaced.isEmpty() && !background.IsBusy(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(m_lReplaced.size(), 1);
    EXPECT_EQ(m_lReplaced[0], expected);
}

TEST_F(FullSizePreviewTest, NothingRunsWithoutPreviewModeOrForALookThatNeedsNothing)
{
    Photo photo(240, 160);
    useSeries(photo);
    const struct Case {
        bool preview, stretch;
    } cases[] = {{false, true}, {true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "preview " << c.preview << ", stretch " << c.stretch);
        COptions::getInstance()->m_bPreviewMode = c.preview;
        auto look = c.stretch ? stretchLook() : plainLook();
        change(*look);
        const QImage before = shown();
        ASSERT_FALSE(before.isNull());
        EXPECT_FALSE(m_pWindow->m_pFullSizePreview->IsBusy());
        QCoreApplication::processEvents();
        EXPECT_TRUE(m_lReplaced.isEmpty());
        EXPECT_EQ(shown(), before);
        m_pWindow->m_pCurrentPostProcessing = nullptr;
    }
}
