// The preview calculation: one worker at a time, requests that are not
// queued, the busy indicator, the thumbnails' reduced size, the grow-only
// buffers and the pixmap made from the shared display buffer (with a real
// photograph).

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QTimer>

#include "tests/images/windows/rawmodule/RawModuleFakes.h"

namespace test_RawModulePreview_local {

using namespace rawmodulefakes;

TEST_F(RawModuleTest, OpeningCalculatesThePreviewThenTheThumbnailsOneAtATime)
{
    RunOpen([this] {
        // The preview at full size first, then the two thumbnails (the
        // synthetic exposure and the dark frame have none).
        QMutexLocker lock(&ChainLog().mutex);
        ASSERT_EQ(ChainLog().sizes.size(), 3u);
        EXPECT_EQ(ChainLog().sizes[0], QSize(640, 480));
        EXPECT_EQ(ChainLog().sizes[1].height(), 120);
        EXPECT_EQ(ChainLog().sizes[2].height(), 120);
        EXPECT_EQ(dialog->ExposureSeries()->Labels().size(), 2);
        EXPECT_EQ(dialog->Image()->ShownImage(), 2);
        EXPECT_FALSE(dialog->Image()->pixmap().isNull());
    });
}

TEST_F(RawModuleTest, AThumbnailClickRecalculatesOnlyThePreviewOfThatExposure)
{
    RunOpen([this] {
        ChainLog().Clear();
        CRawModuleExposureLabel *second = dialog->ExposureSeries()->Labels().at(1);
        QTest::mouseClick(second, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(dialog->ExposureSeries()->GetSelectedExposureSourceIdx(), second->ExposureIndex());
        QMutexLocker lock(&ChainLog().mutex);
        ASSERT_EQ(ChainLog().sizes.size(), 1u);
        EXPECT_EQ(ChainLog().sizes[0], QSize(320, 240)) << "the second exposure at full size";
        EXPECT_EQ(dialog->Image()->SourceIndex(), 1);
    });
}

TEST_F(RawModuleTest, RequestsDuringARunGiveExactlyOneFurtherRunWithTheLastSettings)
{
    RunOpen([this] {
        ChainLog().Clear();
        ChainLog().held = true; // the first run lasts until the requests are in
        CRawModuleImage *image = dialog->Image();
        const int index = dialog->ExposureSeries()->GetSelectedExposureSourceIdx();
        SRawModuleData first = dialog->Data();
        first.SetValue(E::eEXPOSE_EV, 0.6f);
        image->Update(true, index, first);
        ASSERT_NE(CRawModuleLabel::RunningThread(), nullptr);
        for (float ev : {0.7f, 0.8f, 0.9f}) {
            dialog->Data().SetValue(E::eEXPOSE_EV, ev);
            dialog->Update(1);
        }
        ChainLog().held = false;
        ASSERT_TRUE(WaitIdle());
        QMutexLocker lock(&ChainLog().mutex);
        ASSERT_EQ(ChainLog().records.size(), 2u);
        EXPECT_FLOAT_EQ(ChainLog().records[0].GetValue(E::eEXPOSE_EV), 0.6f);
        EXPECT_FLOAT_EQ(ChainLog().records[1].GetValue(E::eEXPOSE_EV), 0.9f);
    });
}

// The label's progress tick: its one timer with an interval (the other
// only marks the request's first pass of the event loop).
QTimer *ProgressTick(QObject &label)
{
    for (QTimer *timer : label.findChildren<QTimer *>(Qt::FindDirectChildrenOnly))
        if (timer->interval() > 0)
            return timer;
    return nullptr;
}

// The first tick comes 100 ms after a request. A run still going then gets
// the indicator; for a run over by then the tick shows nothing. The first
// run is held until the indicator shows; for the second the test takes the
// tick over and fires it itself once the run is over, so that neither case
// depends on how fast the machine is.
TEST_F(RawModuleTest, BusyIndicatorOnlyForRunsLongerThanItsFirstTick)
{
    RunOpen([this] {
        CRawModuleImage *image = dialog->Image();
        QTimer *tick = ProgressTick(*image);
        ASSERT_NE(tick, nullptr);

        ChainLog().held = true;
        dialog->Data().SetValue(E::eEXPOSE_EV, 0.3f);
        dialog->Update(1);
        EXPECT_TRUE(testsupport::waitFor([&] { return image->IsShowingProgress(); })) << "a long run";
        ChainLog().held = false;
        ASSERT_TRUE(WaitIdle());
        EXPECT_FALSE(image->IsShowingProgress());

        dialog->Data().SetValue(E::eEXPOSE_EV, 0.02f);
        dialog->Update(1);
        ASSERT_TRUE(tick->isActive());
        EXPECT_TRUE(tick->isSingleShot());
        EXPECT_EQ(tick->interval(), 100);
        tick->stop();
        ASSERT_TRUE(WaitIdle());
        ASSERT_TRUE(QMetaObject::invokeMethod(tick, "timeout"));
        EXPECT_FALSE(image->IsShowingProgress()) << "a run over before the first tick";
        EXPECT_FALSE(tick->isActive()) << "no tick follows";
    });
}

// A label that only shows the indicator, for the size rule.
template <typename TLabel> bool DrawsIndicator(TLabel &label, const QSize &size)
{
    label.resize(size);
    label.SetNeedsCalc(true);
    // The first tick of the indicator's timer turns it on.
    EXPECT_TRUE(testsupport::waitFor([&] { return label.IsShowingProgress(); }))
        << size.width() << "x" << size.height();
    const QImage shot = label.grab().toImage();
    label.SetNeedsCalc(false);
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) == qRgb(255, 255, 255))
                return true;
    return false;
}

TEST_F(RawModuleTest, TheWorkerReadsOnlyItsParameter)
{
    std::vector<unsigned short> source(4 * 3 * 3, 1000), result(4 * 3 * 3, 0), small(2 * 2 * 3, 0);
    const SRawModuleImageParam src(source.data(), QSize(4, 3));
    struct SCase {
        CExposureSeries *series;
        SRawModuleImageParam calc;
        bool runs;
    };
    SRawModuleData settings;
    settings.SetValue(E::eEXPOSE_EV, 0.5f);
    // The main window's series is gone: a filled parameter still runs.
    g_pExposureSeries = nullptr;
    for (const SCase &c : {SCase{&series, SRawModuleImageParam(result.data(), QSize(4, 3)), true},
                           SCase{nullptr, SRawModuleImageParam(result.data(), QSize(4, 3)), false},
                           SCase{&series, SRawModuleImageParam(small.data(), QSize(2, 2)), false},
                           SCase{&series, SRawModuleImageParam(nullptr, QSize(4, 3)), false}}) {
        ChainLog().Clear();
        SRawModuleCalcThreadParam param(src, c.calc, settings);
        param.pSeries = c.series;
        CRawModuleCalcThread thread(nullptr, param);
        thread.start();
        ASSERT_TRUE(thread.wait(QDeadlineTimer(testsupport::kWaitCeilingMs)));
        EXPECT_EQ(ChainLog().Runs(), c.runs ? 1 : 0);
    }
    EXPECT_EQ(result[0], 1000) << "the one run copied the source at a gain of 1";
    EXPECT_EQ(small[0], 0);
}

TEST(RawModuleIndicator, NeedsRoomForTheCircleOfDots)
{
    CRawModuleImage image(nullptr);
    image.setMinimumSize(0, 0);
    CRawModuleExposureLabel thumb(nullptr);
    thumb.setMinimumSize(0, 0);
    thumb.setMaximumSize(1000, 1000);
    EXPECT_TRUE(DrawsIndicator(image, QSize(90, 90)));
    EXPECT_FALSE(DrawsIndicator(image, QSize(90, 89)));
    EXPECT_TRUE(DrawsIndicator(thumb, QSize(54, 54)));
    EXPECT_FALSE(DrawsIndicator(thumb, QSize(53, 54)));
}

TEST(RawModuleThumbnail, ReducedSizesNoOpForMinusOneAndNoAllocationOnRepeat)
{
    MP_UI_Init("", 3);
    struct SCase {
        QSize preview, thumbnail;
    };
    CExposureSeries s;
    const SCase cases[] = {{QSize(4000, 3000), QSize(160, 120)},
                           {QSize(1920, 1080), QSize(213, 120)},
                           {QSize(150, 100), QSize(150, 100)}};
    for (const SCase &c : cases)
        seriesfakes::Fill(s, {seriesfakes::MakeGreyExposure(c.preview.width(), c.preview.height(),
                                                            c.preview.width(), c.preview.height(), 5000, 0.2f)});
    g_pExposureSeries = &s;
    CRawModuleExposureLabel label(nullptr);
    label.StartCalc(unsigned(-1), SRawModuleData());
    EXPECT_EQ(label.SourceIndex(), -1);
    EXPECT_FALSE(label.CalcImage().IsValid());
    for (int i = 0; i < 3; ++i) {
        label.StartCalc(unsigned(i), SRawModuleData());
        EXPECT_EQ(label.CalcImage().size, cases[i].thumbnail) << i;
        EXPECT_EQ(label.SourceImage().pusBuffer, label.CalcImage().pusBuffer) << "in place";
        EXPECT_EQ(label.SourceIndex(), i);
    }
    // The largest thumbnail came first: the later, smaller requests and a
    // repeat reuse its buffer.
    const unsigned short *data = label.CalcImage().pusBuffer;
    const std::size_t capacity = CRawModuleExposureLabel::g_usImageBuffer.GetCapacity();
    testing::internal::CaptureStdout();
    label.StartCalc(0, SRawModuleData());
    label.StartCalc(1, SRawModuleData());
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.find("tCreate"), std::string::npos) << log;
    EXPECT_EQ(label.CalcImage().pusBuffer, data);
    EXPECT_EQ(CRawModuleExposureLabel::g_usImageBuffer.GetCapacity(), capacity);
    g_pExposureSeries = nullptr;
}

TEST(RawModulePixmap, ShowsThePhotographAndDoesNotShareTheDisplayBuffer)
{
    MP_UI_Init("", 3);
    QImage photo(QString(MP_TEST_DATA_DIR) + "/photo_board.jpg");
    ASSERT_FALSE(photo.isNull());
    photo = photo.convertToFormat(QImage::Format_RGB32);
    const int w = photo.width(), h = photo.height();
    std::vector<unsigned short> rgb(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = photo.pixel(x, y);
            unsigned short *o = &rgb[(std::size_t(y) * w + x) * 3];
            o[0] = static_cast<unsigned short>(qRed(p) * 257);
            o[1] = static_cast<unsigned short>(qGreen(p) * 257);
            o[2] = static_cast<unsigned short>(qBlue(p) * 257);
        }
    CRawModuleImage image(nullptr);
    image.ShowImageBuffer(SRawModuleImageParam(rgb.data(), QSize(w, h)));
    ASSERT_FALSE(image.pixmap().isNull());
    // The next conversion reuses the shared buffer; the shown picture stays.
    std::fill_n(CRawModuleLabel::g_uiBitmapBuffer.GetRawData(), std::size_t(w) * h, 0xFF000000u);
    const QImage shown = image.pixmap().toImage();
    ASSERT_EQ(shown.size(), photo.size());
    for (const QPoint &at : {QPoint(0, 0), QPoint(w / 2, h / 3), QPoint(w - 1, h - 1), QPoint(123, 45)})
        EXPECT_EQ(shown.pixel(at) & 0xFFFFFF, photo.pixel(at) & 0xFFFFFF) << at.x() << "," << at.y();
}

} // namespace test_RawModulePreview_local
