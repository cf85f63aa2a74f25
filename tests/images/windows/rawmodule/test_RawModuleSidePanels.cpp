// The panels of the right column: histogram, colour read-out, view options
// and Apply/Close; and a screenshot of the whole window on a real photo.

#include <gtest/gtest.h>

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>

#include "core/analysis/MP_histogram.h"
#include "gui/widgets/GUI_ColorElement.h"
#include "gui/widgets/GUI_Slider.h"
#include "tests/images/windows/rawmodule/RawModuleFakes.h"

namespace test_RawModuleSidePanels_local {

using namespace rawmodulefakes;

// The pixels of a label's picture other than the empty histogram's
// background and grid.
int PaintedPixels(const QLabel &label)
{
    // Converted to one known format with alpha, so that opaque pixels compare exactly with the two
    // 0xFF... constants.
    const QImage image = label.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The comparison yields 0 or 1, so a pixel adds one only when it differs from both
            // colours.
            n += p != 0xFF202020u && p != 0xFF606060u;
        }
    return n;
}

// The photograph as 16-bit RGB, every sample times `gain`.
std::vector<unsigned short> PhotoRgb48(const QImage &photo, float gain)
{
    // The cast comes before the multiplication so that the product is formed in std::size_t and
    // not in int. Rows follow each other without padding, three samples to a pixel.
    std::vector<unsigned short> rgb(std::size_t(photo.width()) * photo.height() * 3);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            const QRgb p = photo.pixel(x, y);
            // Index of the pixel's red sample. In a photo 10 pixels wide, pixel (2, 1) starts at
            // (1 * 10 + 2) * 3 = 36.
            unsigned short *o = &rgb[(std::size_t(y) * photo.width() + x) * 3];
            for (int c = 0; c < 3; ++c) {
                const int v = c == 0 ? qRed(p) : c == 1 ? qGreen(p) : qBlue(p);
                // The factor 257 spreads 8 bits over the full 16-bit range, 255 * 257 = 65535. The
                // limit is applied before the cast because a float outside the target's range has
                // no defined conversion: 128 at gain 4 gives 131584 and is held at 65535, while at
                // gain 0.5 it becomes 16448.
                o[c] = static_cast<unsigned short>(std::min(65535.0f, float(v * 257) * gain));
            }
        }
    return rgb;
}

QImage Photo()
{
    // A file that cannot be read yields a null image, which is why callers assert on isNull()
    // before using the size or the pixels.
    return QImage(QString(MP_TEST_DATA_DIR) + "/photo_board.jpg").convertToFormat(QImage::Format_RGB32);
}

// Walks one label through its states in order: blank after Init(), still blank after unusable
// pictures, filled by a good one, unchanged by a later unusable one, blank again after the next
// Init(). The order matters, since the "kept" check needs the filled state before it.
TEST(RawModuleHistogramm, EmptyUntilAValidPictureThenKeptOnAFailedUpdate)
{
    MP_UI_Init("", 3);
    CRawModuleTopControls top(nullptr);
    CRawModuleHistogramm *h = top.Histogramm();
    EXPECT_EQ(h->size(), QSize(366, 146));
    top.Init();
    ASSERT_EQ(h->pixmap().size(), QSize(366, 146));
    EXPECT_EQ(PaintedPixels(*h), 0) << "background and frame only";
    const QImage photo = Photo();
    ASSERT_FALSE(photo.isNull());
    std::vector<unsigned short> rgb = PhotoRgb48(photo, 1.0f);
    // Invalid pictures leave the empty frame.
    top.UpdateHistogramm(SRawModuleImageParam());
    // A valid buffer with a width of zero counts as no picture, just like the default-constructed
    // parameter.
    top.UpdateHistogramm(SRawModuleImageParam(rgb.data(), QSize(0, photo.height())));
    EXPECT_EQ(PaintedPixels(*h), 0);
    top.UpdateHistogramm(SRawModuleImageParam(rgb.data(), photo.size()));
    const QImage filled = h->pixmap().toImage();
    // A tenth of the label is 53436 / 10 = 5343 pixels in integer arithmetic. This proves that
    // curves were drawn before the exact comparison below.
    EXPECT_GT(PaintedPixels(*h), 366 * 146 / 10);
    // The same rendering as the core's with all curves and the full grid.
    std::vector<unsigned int> expected(366 * 146);
    // Asserted, not expected: after a failed call the buffer could still hold its initial zeros
    // and the comparison would say nothing.
    ASSERT_EQ(MP_UI_calcHistogram(rgb.data(), expected.data(), 366, photo.width(), photo.height(), 366, 146, 1, 1, 1,
                                  1, 0, 1),
              0);
    // This constructor wraps the buffer without copying it, so `expected` has to outlive `ref`. A
    // row is 366 * 4 = 1464 bytes.
    const QImage ref(reinterpret_cast<const uchar *>(expected.data()), 366, 146, 366 * 4, QImage::Format_ARGB32);
    // Images of different formats do not compare equal, even with the same colours, hence the
    // conversion.
    EXPECT_EQ(filled.convertToFormat(QImage::Format_ARGB32), ref);
    // Here the size is valid and the pointer is null. The same kind of input that left a blank
    // label blank now has to leave the last picture standing.
    top.UpdateHistogramm(SRawModuleImageParam(nullptr, photo.size()));
    EXPECT_EQ(h->pixmap().toImage(), filled) << "kept";
    top.Init();
    EXPECT_EQ(PaintedPixels(*h), 0) << "every opening starts empty";
}

// One read-out, three linked displays: the swatch, the RGB element and the HSL element must be
// enabled and disabled together, and the first two must show the same colour.
TEST(RawModuleTopControls, ReadOutFollowsTheMouseAndIsDisabledOffTheImage)
{
    CRawModuleTopControls top(nullptr);
    EXPECT_EQ(top.ColorField(), QColor(0, 0, 0, 255));
    const QColor c(200, 100, 50);
    top.OnSetMouseColor(true, c);
    EXPECT_TRUE(top.ColorFieldLabel()->isEnabled());
    EXPECT_TRUE(top.RGBElement()->isEnabled());
    EXPECT_TRUE(top.HSLElement()->isEnabled());
    EXPECT_EQ(top.ColorField(), c);
    // rgb() reports alpha as 255, so this compares the three colour components alone.
    EXPECT_EQ(top.RGBElement()->Get().rgb(), c.rgb());
    EXPECT_EQ(top.RGBElement()->GetComponent(0)->GetValue(), 200);
    EXPECT_EQ(top.ColorFieldLabel()->pixmap().toImage().pixel(0, 0), c.rgb());
    // The same colour again does not refill the swatch.
    const qint64 key = top.ColorFieldLabel()->pixmap().cacheKey();
    top.OnSetMouseColor(true, c);
    // A pixmap's cacheKey() changes when its contents change or another pixmap takes its place, so
    // an equal key shows that the old picture is still there.
    EXPECT_EQ(top.ColorFieldLabel()->pixmap().cacheKey(), key);
    // Off the image: disabled and black, whatever colour came with it.
    top.OnSetMouseColor(false, QColor(10, 220, 30));
    // The colour passed with `false` is deliberately far from black. If it leaked through, the two
    // colour checks below would show it.
    EXPECT_FALSE(top.ColorFieldLabel()->isEnabled());
    EXPECT_FALSE(top.RGBElement()->isEnabled());
    EXPECT_FALSE(top.HSLElement()->isEnabled());
    EXPECT_EQ(top.ColorField(), QColor(0, 0, 0, 255));
    EXPECT_EQ(top.RGBElement()->Get().rgb(), QColor(Qt::black).rgb());
}

// A view that records what the options hand it.
struct SFakeView {
    // Both values are fractions of the slider range: 0.25 appears as 25 on the zoom slider and 0.5
    // as 50 on the brightness slider.
    float zoom = 0.25f, brightness = 0.5f;
    bool zoomEnabled = true;
    // The setters only append here and leave `zoom` and `brightness` alone. A test can thus check
    // how often a value was sent as well as which, and a later Update() still reads what the test
    // put in.
    std::vector<float> zoomSet, brightnessSet;
    SRawModuleViewAccess Access()
    {
        // The functions are matched by position: zoom, zoom enabled, brightness, then the two
        // setters. Swapping the zoom and brightness setters would still compile. They capture
        // `this`, so the fake has to stay alive and in place while the options use it.
        return {[this] { return zoom; }, [this] { return zoomEnabled; }, [this] { return brightness; },
                [this](float v) { zoomSet.push_back(v); }, [this](float v) { brightnessSet.push_back(v); }};
    }
};

TEST(RawModuleOptions, ZoomBrightnessAndScalingSendFlagFourOnly)
{
    CRawModuleOptions options(nullptr);
    SFakeView view;
    options.SetViewAccess(view.Access());
    // The spy is in place before Init() and Update(), so a signal sent while the sliders take over
    // the view's state would be counted.
    QSignalSpy spy(&options, &CRawModuleOptions::SigUpdate);
    options.Init();
    options.Update();
    EXPECT_TRUE(options.IsSmoothTransform());
    EXPECT_TRUE(options.SmoothTransformButton()->isChecked());
    EXPECT_EQ(options.ZoomSlider()->GetValue(), 25);
    EXPECT_EQ(options.BrightnessSlider()->GetValue(), 50);
    EXPECT_EQ(spy.size(), 0) << "showing the view's state emits nothing";

    options.ZoomSlider()->SetValue(60, false);
    options.BrightnessSlider()->SetValue(80, false);
    options.SmoothTransformButton()->click();
    // One signal for each of the three controls, the button included, although the button has no
    // setter in the view access.
    ASSERT_EQ(spy.size(), 3);
    for (const QList<QVariant> &args : spy)
        EXPECT_EQ(args[0].toUInt(), 4u);
    // Comparing with a one-element vector checks the number of calls too: 60 on the slider must
    // arrive once, as 0.6.
    EXPECT_EQ(view.zoomSet, std::vector<float>{0.6f});
    EXPECT_EQ(view.brightnessSet, std::vector<float>{0.8f});
    EXPECT_FALSE(options.IsSmoothTransform());

    // The sliders follow the view; a fitted image already large on screen
    // cannot be zoomed. Init turns smooth scaling back on.
    view.zoomEnabled = false;
    view.brightness = 1.0f;
    options.Init();
    options.Update();
    EXPECT_FALSE(options.ZoomSlider()->IsEnabled());
    EXPECT_EQ(options.BrightnessSlider()->GetValue(), 100);
    EXPECT_TRUE(options.SmoothTransformButton()->isChecked());
    // The count is still three, so neither moving the brightness slider to 100 nor checking the
    // smooth button again through Init() sent anything.
    EXPECT_EQ(spy.size(), 3);
}

// No SetViewAccess() call comes before Update(), so the options have no functions to read from and
// must cope with that.
TEST(RawModuleOptions, WithoutAViewTheSlidersWaitDisabled)
{
    CRawModuleOptions options(nullptr);
    options.Update();
    EXPECT_FALSE(options.ZoomSlider()->IsEnabled());
    EXPECT_FALSE(options.BrightnessSlider()->IsEnabled());
}

TEST_F(RawModuleTest, ApplyIsEnabledExactlyWhileTheRecordDiffersFromTheDefaults)
{
    RunOpen([this] {
        CRawModuleLowerControls *lower = dialog->LowerControls();
        EXPECT_EQ(lower->ApplyButton()->text(), QString("Anwenden"));
        EXPECT_EQ(lower->CloseButton()->text(), QString("Schließen"));
        // Both buttons lie whole inside the 390-pixel panel, side by side.
        const QRect apply = lower->ApplyButton()->geometry(), close = lower->CloseButton()->geometry();
        EXPECT_EQ(lower->width(), 390);
        EXPECT_TRUE(lower->rect().contains(apply) && lower->rect().contains(close));
        EXPECT_FALSE(apply.intersects(close));
        EXPECT_EQ(apply.height(), 34);
        // `change` edits a record that holds the defaults, and `enabled` is the state Apply must
        // then have. The first case changes nothing and guards against a button that is simply
        // always on.
        struct SCase {
            const char *what;
            std::function<void(SRawModuleData &)> change;
            bool enabled;
        };
        const SCase cases[] = {
            {"defaults", [](SRawModuleData &) {}, false},
            {"a float value", [](SRawModuleData &d) { d.SetValue(E::eEXPOSE_EV, 0.7f); }, true},
            {"a flag", [](SRawModuleData &d) { d.SetValue(E::ePANORAMA_MODE, !d.GetValue(E::ePANORAMA_MODE)); }, true},
        };
        for (const SCase &c : cases) {
            // Each case starts from the defaults; otherwise the exposure value of the second case
            // would still be set in the third and hide a flag that is not compared.
            dialog->Data().CopySettings(dialog->Controls()->m_DefaultData);
            c.change(dialog->Data());
            // Even with no flag set, Update() has to bring the button in line with the record.
            dialog->Update(0);
            EXPECT_EQ(lower->ApplyButton()->isEnabled(), c.enabled) << c.what;
        }
        dialog->Data().CopySettings(dialog->Controls()->m_DefaultData);
        dialog->Update(0);
        EXPECT_FALSE(lower->ApplyButton()->isEnabled()) << "back to the defaults";
    });
}

QString ShotPath(const QString &name)
{
    const QString dir = qEnvironmentVariable("MP_SHOTS_DIR", QStringLiteral(MP_BUILD_DIR "/shots"));
    // Creates missing parent folders as well and succeeds when the folder is already there.
    QDir().mkpath(dir);
    return dir + "/" + name;
}

// Three brackets of the real photograph (-1, 0 and +1 EV) and two more,
// so that the strip scrolls; the master in the middle.
CExposure *PhotoExposure(const QImage &photo, float gain, const QString &name)
{
    // Half size in both directions. Keeping the aspect ratio can round a side differently from the
    // plain division, so the code below takes the size from the scaled image itself.
    const QImage preview = photo.scaled(photo.width() / 2, photo.height() / 2, Qt::KeepAspectRatio,
                                        Qt::SmoothTransformation);
    CExposure *e = seriesfakes::MakeGreyExposure(photo.width(), photo.height(), preview.width(), preview.height(), 0,
                                                 0.3f * gain, name);
    const std::vector<unsigned short> full = PhotoRgb48(photo, gain);
    const std::vector<unsigned short> small = PhotoRgb48(preview, gain);
    // The two vectors hold width * height * 3 samples each, so the copies fit only because the
    // exposure was made with these same dimensions. They replace the grey contents.
    std::copy(full.begin(), full.end(), e->m_pBuffer);
    std::copy(small.begin(), small.end(), e->m_pBufferPrev);
    return e;
}

TEST_F(RawModuleTest, ScreenshotOfTheWholeWindowOnARealPhotoSeries)
{
    const QImage photo = Photo();
    ASSERT_FALSE(photo.isNull());
    CExposureSeries real;
    std::vector<CExposure *> list;
    // Each gain doubles the one before, which gives -2, -1, 0, +1 and +2 EV. The photograph
    // appears unchanged at index 2, the exposure marked as master below.
    const float gains[] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
    for (int i = 0; i < 5; ++i)
        list.push_back(PhotoExposure(photo, gains[i], QString("IMG_%1_board_bracket.jpg").arg(4711 + i)));
    list[2]->m_bMaster = true;
    seriesfakes::Fill(real, list);
    g_pExposureSeries = &real;
    // FedScreen() returns a reference, so this changes a shared setting. It is done before RunOpen
    // so that the window opens with it.
    FedScreen() = QRect(0, 0, 1920, 1200);
    // Icons requested by theme name are searched for with these settings, so they have to be in
    // place before the window opens.
    QIcon::setThemeSearchPaths({QStringLiteral(MP_TEST_DATA_DIR "/../../resources/icons")});
    QIcon::setThemeName(QStringLiteral("silk"));
    RunOpen([this] {
        // The view hands its picture to the histogram once it is shown.
        dialog->TopControls()->UpdateHistogramm(dialog->Image()->CalcImage());
        dialog->TopControls()->OnSetMouseColor(true, QColor(180, 120, 60));
        dialog->Data().SetValue(E::eEXPOSE_EV, 0.6f);
        dialog->Update(7);
        // A failed ASSERT leaves only this callback, not the test, so the global series is still
        // restored after RunOpen.
        ASSERT_TRUE(WaitIdle());
        // The exposure change has produced a different picture by now, so the histogram is fed
        // once more to match what the screenshot shows.
        dialog->TopControls()->UpdateHistogramm(dialog->Image()->CalcImage());
        QCoreApplication::processEvents();
        EXPECT_GT(PaintedPixels(*dialog->TopControls()->Histogramm()), 1000);
        EXPECT_TRUE(dialog->ExposureSeries()->isVisible());
        EXPECT_EQ(dialog->ExposureSeries()->GetSelectedExposureSourceIdx(), 2);
        const QImage shot = dialog->grab().toImage();
        EXPECT_TRUE(shot.save(ShotPath("rawmodule_full_dialog.png")));
    });
    g_pExposureSeries = &series;
}

} // namespace test_RawModuleSidePanels_local
