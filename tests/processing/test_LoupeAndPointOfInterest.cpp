// The post-processing dock's loupe and point-of-interest panels on the
// offscreen platform: the loupe's position, lock, modes and picture from
// two fake buffers, and the point of interest's record in the core, its
// reset button and its recalculations.
#include "tests/processing/PPDockSuite.h"

#include "core/runtime/MP_settings.h"
#include "core/views/MP_compareview.h"
#include "core/views/MP_panoramaview.h"
#include "gui/widgets/HDRCollapsible.h"
#include "gui/widgets/HDRSlider.h"
#include "processing/HDRPositionPicker.h"
#include "processing/OperatorListWidgets.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// A picture whose pixels say where they come from: red the column, green
// the row, blue a tag that tells source and result apart.
std::vector<std::uint16_t> loupeTaggedPicture(int w, int h, int tag)
{
    // Three 16-bit values per pixel, rows packed without padding, so pixel (x, y) starts at (y * w
    // + x) * 3.
    std::vector<std::uint16_t> p(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint16_t *px = &p[(std::size_t(y) * w + x) * 3];
            // The shift puts each value in the high byte, which is the byte the loupe tests read
            // back as an 8-bit colour: column 9 is stored as 2304 and comes out as red 9. Columns
            // repeat after 256, so column 300 gives 44, the same red as column 44.
            px[0] = std::uint16_t((x % 256) << 8);
            px[1] = std::uint16_t((y % 256) << 8);
            px[2] = std::uint16_t(tag << 8);
        }
    return p;
}

// Fixture that feeds the dock through its host callbacks: two tagged pictures go in, and
// recalculations, usage keys and view moves are counted on the way out. Tests change the sizes,
// the pictures or the mouse flag between calls, and the callbacks pass the new values on at the
// next request because they read the members each time.
class LoupeAndPOIPanels : public pptest::DockSuite
{
protected:
    void SetUp() override
    {
        SPostProcessingDockHost &host = HDRPostProcessingDockWidget::Host();
        // The host is shared by the tests, so it starts from a blank one. That drops callbacks set
        // inside an earlier test, some of which captured that test's locals by reference.
        host = SPostProcessingDockHost{};
        host.updateCurrentPostProcessing = [this] { ++recalcs; };
        host.actualHDRBuffer = [this](int &w, int &h) {
            w = srcW;
            h = srcH;
            // An empty vector is reported as a null buffer, while the width and height are still
            // filled in. Clearing the vector is how a test plays "no series loaded".
            return source.empty() ? nullptr : source.data();
        };
        host.actualPPBuffer = [this](int &w, int &h) {
            w = resW;
            h = resH;
            return result.empty() ? nullptr : result.data();
        };
        host.mouseInsidePicture = [this] { return mouseInside; };
        host.usageKey = [this](const QString &k) { usage << k; };
        host.moveImageToPosition = [this](float x, float y) { moves.push_back({x, y}); };
        // Pictures and callbacks are in place before the first dock call, so whatever the resets
        // below ask of the host is answered.
        setPictures(400, 300);
        dock->ResetRadarLabel();
        dock->ClearRadarLabel();
        dock->ResetPOIArea();
        dock->show();
        // Mode 1 shows positions unscaled; the reduced-display test switches to 2. The setting
        // lives outside the fixture, so TearDown puts it back as well, even after a failed
        // assertion.
        MP_UI_SetImageSizeMode(1);
    }
    void TearDown() override
    {
        dock->hide();
        MP_UI_SetImageSizeMode(1);
        MP_UI_SetPOIData(0, 0.5f, 0.5f, 0.5f);
    }
    void setPictures(int w, int h)
    {
        // Both pictures get the same size, since the loupe keeps its old picture when the sizes
        // differ. Blue 10 marks the source and blue 200 the result.
        srcW = resW = w;
        srcH = resH = h;
        source = loupeTaggedPicture(w, h, 10);
        result = loupeTaggedPicture(w, h, 200);
    }
    // One fixed pixel format, the same as in cleared(), lets whole images be compared with ==.
    QImage loupe() const { return dock->m_pRadarLabel->pixmap().toImage().convertToFormat(QImage::Format_ARGB32); }
    static QImage cleared()
    {
        std::vector<std::uint32_t> p(262 * 196);
        MP_UI_argb_clearRadarCompare(p.data(), 262, 196, 262);
        // The QImage constructor only wraps the vector's memory, with 262 * 4 = 1048 bytes per
        // row. copy() makes the image own its pixels; without it the returned image would point at
        // freed memory.
        return QImage(reinterpret_cast<const uchar *>(p.data()), 262, 196, 262 * 4, QImage::Format_ARGB32).copy();
    }
    static std::vector<float> poiRecord()
    {
        // The -1 start values are outside what the tests expect, so an output the call left
        // unwritten would show up. The result order is on, x, y, size.
        int on = -1;
        float x = -1, y = -1, s = -1;
        MP_UI_GetPOIData(&on, &x, &y, &s);
        return {float(on), x, y, s};
    }

    std::vector<std::uint16_t> source, result;
    int srcW = 0, srcH = 0, resW = 0, resH = 0;
    bool mouseInside = true;
    // SetUp does not zero this after its resets. Tests that expect an exact count from the first
    // click therefore also rely on the resets causing no recalculation.
    int recalcs = 0;
    QStringList usage;
    std::vector<std::pair<float, float>> moves;
};

} // namespace

// ---- Loupe ---------------------------------------------------------------------------

TEST_F(LoupeAndPOIPanels, LoupeIsBuiltAsTheBoxOfButtonAndPicture)
{
    EXPECT_EQ(dock->m_pRadarLabel->size(), QSize(262, 196));
    EXPECT_EQ(dock->m_pRadarWindowButton->height(), 24);
    EXPECT_FALSE(dock->m_pRadarWindowButton->isCheckable());
    EXPECT_EQ(dock->m_pRadarCollapsible->minimumWidth(), 285);
    EXPECT_EQ(dock->m_pRadarCollapsible->maximumWidth(), 285);
    // Collapsed, the picture goes and the button stays.
    dock->m_pRadarCollapsible->Collapse(false);
    EXPECT_TRUE(dock->m_pRadarLabel->isHidden());
    EXPECT_FALSE(dock->m_pRadarWindowButton->isHidden());
    // The argument means open rather than collapsed: true brings the picture back.
    dock->m_pRadarCollapsible->Collapse(true);
    EXPECT_FALSE(dock->m_pRadarLabel->isHidden());
}

TEST_F(LoupeAndPOIPanels, MinusOneRepaintsInPlaceAndTheLockKeepsThePosition)
{
    dock->UpdateRadarLabel(0.25f, 0.5f);
    EXPECT_FLOAT_EQ(dock->m_fRadarActualX, 0.25f);
    EXPECT_FLOAT_EQ(dock->m_fRadarActualY, 0.5f);
    const QImage first = loupe();
    // Column 100 of the image (0.25 x 400) sits in the middle of the left
    // half: the source's tag.
    EXPECT_EQ(qBlue(first.pixel(65, 98)), 10);

    // A new result is shown at the same place.
    result = loupeTaggedPicture(resW, resH, 90);
    dock->UpdateRadarLabel(-1.0f, -1.0f);
    EXPECT_FLOAT_EQ(dock->m_fRadarActualX, 0.25f);
    EXPECT_FLOAT_EQ(dock->m_fRadarActualY, 0.5f);
    // The Last pair takes the arguments as given, even -1, while the Actual pair keeps the
    // position on show. This is why toggling the lock right after a repaint in place does not move
    // the loupe.
    EXPECT_FLOAT_EQ(dock->m_fRadarLastX, -1.0f);
    EXPECT_FLOAT_EQ(dock->m_fRadarLastY, -1.0f);
    EXPECT_EQ(qBlue(loupe().pixel(200, 98)), 90);
    // The first image is a separate copy taken before the result changed, so it still has tag 200
    // where the repainted loupe now has 90.
    EXPECT_EQ(qBlue(first.pixel(200, 98)), 200);

    // Locking repaints with the last coordinates, (-1, -1): no move either.
    dock->OnRadarLock();
    ASSERT_TRUE(dock->m_bRadarLocked);
    EXPECT_FLOAT_EQ(dock->m_fRadarActualX, 0.25f);
    EXPECT_FLOAT_EQ(dock->m_fRadarActualY, 0.5f);
}

TEST_F(LoupeAndPOIPanels, LockedMovesAreStoredButNotShown)
{
    dock->UpdateRadarLabel(0.5f, 0.5f);
    dock->OnRadarLock();
    ASSERT_TRUE(dock->m_bRadarLocked);
    // Taken after locking, because the lock itself changes the picture by drawing the frame. Later
    // comparisons need the framed version.
    const QImage locked = loupe();
    // The dashed frame of the locked loupe.
    EXPECT_NE(locked.pixel(0, 0), cleared().pixel(0, 0));
    // While locked, the call updates the Last pair and leaves both the Actual pair and the picture
    // alone.
    dock->UpdateRadarLabel(0.9f, 0.1f);
    EXPECT_FLOAT_EQ(dock->m_fRadarActualX, 0.5f);
    EXPECT_FLOAT_EQ(dock->m_fRadarActualY, 0.5f);
    EXPECT_FLOAT_EQ(dock->m_fRadarLastX, 0.9f);
    EXPECT_FLOAT_EQ(dock->m_fRadarLastY, 0.1f);
    EXPECT_EQ(loupe(), locked);

    // Unlocked, the loupe jumps to the last stored position.
    dock->OnRadarLock();
    EXPECT_FALSE(dock->m_bRadarLocked);
    EXPECT_FLOAT_EQ(dock->m_fRadarActualX, 0.9f);
    EXPECT_FLOAT_EQ(dock->m_fRadarActualY, 0.1f);
}

TEST_F(LoupeAndPOIPanels, LockShortcutNeedsThePointerOverThePictureAndAVisibleDock)
{
    // The two conditions are broken one at a time, and the same call then succeeds with both met,
    // so each refusal can be put down to its own condition.
    mouseInside = false;
    dock->OnRadarLock();
    EXPECT_FALSE(dock->m_bRadarLocked);
    mouseInside = true;
    dock->hide();
    dock->OnRadarLock();
    EXPECT_FALSE(dock->m_bRadarLocked);
    dock->show();
    dock->OnRadarLock();
    EXPECT_TRUE(dock->m_bRadarLocked);
}

TEST_F(LoupeAndPOIPanels, TwoClicksOnThePictureGiveModeZero)
{
    dock->UpdateRadarLabel(0.5f, 0.5f);
    const QImage mode0 = loupe();
    QTest::mouseClick(dock->m_pRadarLabel, Qt::LeftButton);
    EXPECT_EQ(dock->m_iRadarMode, 1);
    // Mode 1 shows the same 131 columns twice: column 20 and 151 match.
    const QImage mode1 = loupe();
    // Red carries the column, and 151 = 20 + 131, so equal reds mean that both halves show the
    // same column there. In mode 0 the two reds differ, so the halves show different columns.
    EXPECT_EQ(qRed(mode1.pixel(20, 50)), qRed(mode1.pixel(151, 50)));
    EXPECT_NE(qRed(mode0.pixel(20, 50)), qRed(mode0.pixel(151, 50)));
    // The right button steps the mode just as the left one did, so two clicks of either kind come
    // back to mode 0.
    QTest::mouseClick(dock->m_pRadarLabel, Qt::RightButton);
    EXPECT_EQ(dock->m_iRadarMode, 0);
    EXPECT_EQ(loupe(), mode0);
}

TEST_F(LoupeAndPOIPanels, SmallImageIsCentredOnADarkTranslucentGround)
{
    setPictures(40, 30);
    // The position is far from the centre on purpose: an image that fits into the loupe is centred
    // whatever the position.
    dock->UpdateRadarLabel(0.1f, 0.9f);
    const QImage p = loupe();
    // 40 x 30 in the middle of 262 x 196: columns 111..150, rows 83..112.
    EXPECT_LT(qAlpha(p.pixel(50, 40)), 128);
    EXPECT_LT(qRed(p.pixel(50, 40)) + qGreen(p.pixel(50, 40)) + qBlue(p.pixel(50, 40)), 60);
    // The left margin is (262 - 40) / 2 = 111 and the top one (196 - 30) / 2 = 83, so loupe pixel
    // (120, 90) is image pixel (9, 7). The halves meet at column 131, which puts 120 in the source
    // half and 140 in the result half.
    EXPECT_EQ(qAlpha(p.pixel(120, 90)), 255);
    EXPECT_EQ(qRed(p.pixel(120, 90)), 9);   // image column 9
    EXPECT_EQ(qGreen(p.pixel(120, 90)), 7); // image row 7
    EXPECT_EQ(qBlue(p.pixel(120, 90)), 10);
    EXPECT_EQ(qBlue(p.pixel(140, 90)), 200); // the right half shows the result
    EXPECT_LT(qAlpha(p.pixel(200, 150)), 128);
}

TEST_F(LoupeAndPOIPanels, DifferentSizesOrNoSeriesKeepThePreviousPicture)
{
    dock->UpdateRadarLabel(0.5f, 0.5f);
    const QImage shown = loupe();
    // Only the reported width changes; the result's memory stays 400 pixels wide. The source still
    // reports 400, and this mismatch is what makes the loupe keep its picture.
    resW = 200; // a preview-size switch half done
    dock->UpdateRadarLabel(0.1f, 0.1f);
    EXPECT_EQ(loupe(), shown);
    source.clear();
    dock->UpdateRadarLabel(0.2f, 0.2f);
    EXPECT_EQ(loupe(), shown);
    EXPECT_FLOAT_EQ(dock->m_fRadarActualX, 0.2f); // the position still follows
}

TEST_F(LoupeAndPOIPanels, ReducedDisplayScalesThePositionAndClampsIt)
{
    MP_UI_SetImageSizeMode(2);
    dock->UpdateRadarLabel(0.3f, 0.6f);
    // The reduced display doubles the position here: 0.3 becomes 0.6, and 0.6 becomes 1.2, which
    // is clamped to 1.0. The Last pair keeps the unscaled 0.3.
    EXPECT_FLOAT_EQ(dock->m_fRadarActualX, 0.6f);
    EXPECT_FLOAT_EQ(dock->m_fRadarActualY, 1.0f);
    EXPECT_FLOAT_EQ(dock->m_fRadarLastX, 0.3f);
}

TEST_F(LoupeAndPOIPanels, ResetLeavesTheLoupeUnlockedInModeZeroCentredAndCleared)
{
    dock->UpdateRadarLabel(0.2f, 0.8f);
    dock->OnRadarLock();
    dock->RadarLabelClicked();
    ASSERT_TRUE(dock->m_bRadarLocked);
    dock->ResetRadarLabel();
    dock->ClearRadarLabel();
    EXPECT_FALSE(dock->m_bRadarLocked);
    EXPECT_EQ(dock->m_iRadarMode, 0);
    EXPECT_FLOAT_EQ(dock->m_fRadarActualX, 0.5f);
    EXPECT_FLOAT_EQ(dock->m_fRadarActualY, 0.5f);
    // The Last pair has to be reset too. Unlocking jumps to it, so a leftover 0.2 / 0.8 would
    // bring the old position back.
    EXPECT_FLOAT_EQ(dock->m_fRadarLastX, 0.5f);
    EXPECT_FLOAT_EQ(dock->m_fRadarLastY, 0.5f);
    EXPECT_EQ(loupe(), cleared());
}

TEST_F(LoupeAndPOIPanels, CompareButtonHandsBothImagesToTheWindow)
{
    int shown = 0;
    MP_SRCOMPARE_DATA seen;
    std::wstring title;
    HDRPostProcessingDockWidget::Host().showCompareWindow = [&](const MP_SRCOMPARE_DATA &d) {
        ++shown;
        seen = d;
        // The title is copied during the call, since the pointer need not outlive it. The struct
        // copy above is shallow, so its pTitle is not read afterwards.
        title = d.pTitle ? std::wstring(d.pTitle) : std::wstring();
        return 0;
    };
    dock->m_pRadarWindowButton->click();
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(usage, QStringList{"0210_RadarCompareWindow"});
    EXPECT_EQ(QString::fromStdWString(title), QStringLiteral("Vergleichsansicht"));
    // Comparing addresses shows that the window is handed the host's own buffers and not copies of
    // them.
    EXPECT_EQ(seen.pSourceImage, source.data());
    EXPECT_EQ(seen.pResultImage, result.data());
    EXPECT_EQ(seen.iSourceWidth, 400);
    EXPECT_EQ(seen.iResultHeight, 300);
    EXPECT_EQ(seen.pSourceCaption, nullptr);
    EXPECT_EQ(seen.iDisplayMode, 0);
    // No test step moved the loupe, so the window opens at the centre that SetUp's reset left.
    EXPECT_FLOAT_EQ(seen.fCenterX, 0.5f);
    EXPECT_FLOAT_EQ(seen.fCenterY, 0.5f);
}

// ---- Point of interest -----------------------------------------------------------------

TEST_F(LoupeAndPOIPanels, PointOfInterestAfterBuildingIsOffCentredAndDefault)
{
    // A new dock is needed because SetUp has already reset the fixture's one. It has no parent to
    // delete it, hence the delete at the end.
    auto *fresh = new HDRPostProcessingDockWidget(QStringLiteral("Expertenmodus"), nullptr);
    EXPECT_FALSE(fresh->m_pPOIActiveButton->isChecked());
    EXPECT_TRUE(fresh->m_pPOIOnSaveActiveButton->isChecked());
    EXPECT_FALSE(fresh->m_pPOIResetButton->isEnabled());
    EXPECT_TRUE(fresh->m_pPOIPositionPicker->isHidden());
    EXPECT_TRUE(fresh->m_pPOISizeSlider->isHidden());
    EXPECT_EQ(fresh->m_pPOISizeSlider->GetValueInt(), 100);
    const std::vector<float> record = poiRecord();
    EXPECT_EQ(record[0], 0.0f);
    EXPECT_FLOAT_EQ(record[1], 0.5f);
    EXPECT_FLOAT_EQ(record[2], 0.5f);
    // Slider position 100 is recorded as 90 / 190, about 0.474, so the record holds a scaled size
    // and not the slider's number.
    EXPECT_FLOAT_EQ(record[3], 90.0f / 190.0f);
    EXPECT_EQ(fresh->Panel(QStringLiteral("InitializePointOfInterestArea")), fresh->m_pPOIGroupBox);
    delete fresh;
}

TEST_F(LoupeAndPOIPanels, ResetButtonFollowsTheThousandthRule)
{
    // The button is enabled once a coordinate is more than a thousandth from 0.5: 0.5005 is off by
    // 0.0005 and does not count, while 0.502 and 0.4985 are off by 0.002 and 0.0015 and do, one on
    // each side. For the size a single step, 101, is enough. The last case checks that returning
    // to the defaults disables the button again.
    const struct {
        float x, y;
        int sizePosition;
        bool enabled;
    } cases[] = {
        {0.5005f, 0.5f, 100, false}, {0.502f, 0.5f, 100, true}, {0.5f, 0.4985f, 100, true},
        {0.5f, 0.5f, 101, true},     {0.5f, 0.5f, 100, false},
    };
    for (const auto &c : cases) {
        dock->m_pPOIPositionPicker->SetPos(c.x, c.y, 0);
        dock->m_pPOISizeSlider->SetValueInt(c.sizePosition);
        // Called after both the picker and the slider are set, so the button is judged on the
        // complete case and not on a mix with the previous one.
        dock->UpdatePOIArea();
        EXPECT_EQ(dock->m_pPOIResetButton->isEnabled(), c.enabled) << c.x << " " << c.y << " " << c.sizePosition;
    }
}

TEST_F(LoupeAndPOIPanels, SwitchingOnRecalculatesOnceAndCentresTheView)
{
    dock->m_pPOIActiveButton->click();
    EXPECT_EQ(recalcs, 1);
    EXPECT_FALSE(dock->m_pPOIPositionPicker->isHidden());
    EXPECT_FALSE(dock->m_pPOISizeSlider->isHidden());
    EXPECT_EQ(poiRecord()[0], 1.0f);
    EXPECT_EQ(usage, QStringList{"0408_PointOfInterest"});
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0].first, 0.5f);

    // Off again: one recalculation, nothing centred.
    dock->m_pPOIActiveButton->click();
    EXPECT_EQ(recalcs, 2);
    // Still the one move from switching on.
    EXPECT_EQ(moves.size(), 1u);
    EXPECT_TRUE(dock->m_pPOISizeSlider->isHidden());
}

TEST_F(LoupeAndPOIPanels, SwitchingOnInPreviewModeLeavesItWhenTheOptionSaysSo)
{
    SPostProcessingDockHost &host = HDRPostProcessingDockWidget::Host();
    int toggles = 0;
    // Both answers must be true for the dock to leave preview mode. The toggle then takes the
    // place of the direct recalculation, and as the callback here merely counts, recalcs stays at
    // 0.
    host.autoPOIFullsize = [] { return true; };
    host.previewMode = [] { return true; };
    host.togglePreviewMode = [&] { ++toggles; };
    dock->m_pPOIActiveButton->click();
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(recalcs, 0);
}

TEST_F(LoupeAndPOIPanels, ResetButtonRecalculatesOnlyWhenThePointWasOn)
{
    for (bool on : {false, true}) {
        dock->m_pPOIActiveButton->setChecked(on);
        dock->m_pPOIPositionPicker->SetPos(0.2f, 0.7f, 0);
        // Moved off its default as well, so that the reset has to check it again.
        dock->m_pPOIOnSaveActiveButton->setChecked(false);
        dock->UpdatePOIArea();
        // A disabled button ignores click(), so without this the checks below would be judging a
        // reset that never ran.
        ASSERT_TRUE(dock->m_pPOIResetButton->isEnabled());
        // Discards whatever the preparation above has counted, leaving the reset's own
        // recalculations.
        recalcs = 0;
        dock->m_pPOIResetButton->click();
        EXPECT_EQ(recalcs, on ? 1 : 0);
        EXPECT_FALSE(dock->m_pPOIActiveButton->isChecked());
        EXPECT_TRUE(dock->m_pPOIOnSaveActiveButton->isChecked());
        EXPECT_FALSE(dock->m_pPOIResetButton->isEnabled());
        const std::vector<float> record = poiRecord();
        EXPECT_EQ(record[0], 0.0f);
        EXPECT_FLOAT_EQ(record[1], 0.5f);
    }
}
