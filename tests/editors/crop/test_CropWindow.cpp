#include "core/runtime/MP_settings.h"
#include "editors/crop/CropLabel.h"
#include "editors/crop/CropStrips.h"
#include "editors/crop/CropTopControls.h"
#include "editors/crop/CropWindow.h"
#include "editors/crop/ScaleAndSaveWindow.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GUI_SpinBox.h"
#include "images/CropOnSave.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A result picture of a given size; the pixel size of a crop is worked out
// on it the way the main window does.
class FakeHost : public ICropWindowHost
{
public:
    void SetSize(int w, int h)
    {
        width = w;
        height = h;
        pixels.assign(size_t(w) * size_t(h) * 3, 0);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint16_t((i * 37) & 0xffff);
    }
    const std::uint16_t *GetActualResultBuffer(int &w, int &h) override
    {
        w = width;
        h = height;
        return pixels.empty() ? nullptr : pixels.data();
    }
    // The full-size picture behind a smaller preview, when one is set.
    void SetFullSize(int w, int h)
    {
        fullWidth = w;
        fullHeight = h;
    }
    void CalcCropSizeInPixel(SCropData *data, int *w, int *h) override
    {
        CreateCropLRTBvaluesFromData(data, fullWidth > 0 ? fullWidth : width, fullHeight > 0 ? fullHeight : height,
                                     nullptr, nullptr, nullptr, nullptr, w, h);
    }
    int width = 0, height = 0;
    int fullWidth = 0, fullHeight = 0;
    std::vector<std::uint16_t> pixels;
};

class CropWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MP_UI_InitSettings(2);
        window = std::make_unique<CCropWindow>(nullptr, &host);
    }
    void TearDown() override
    {
        window.reset();
        MP_UI_ResetSettingsToInitial();
    }
    // Runs Show with `inside` called once the window is up.
    SCropResult show(CCropWindow::EMode mode, std::function<void()> inside)
    {
        QTimer::singleShot(0, [&] {
            inside();
            if (window->isVisible()) window->OnReject();
        });
        return window->Show(mode);
    }
    FakeHost host;
    std::unique_ptr<CCropWindow> window;
};

} // namespace

TEST_F(CropWindowTest, TopControlsFollowTheImageSize)
{
    CCropTopControls *top = window->TopControls();
    host.SetSize(60, 60);
    window->Reset(true, false);
    EXPECT_EQ(top->AspectComboBox()->count(), 1);
    EXPECT_FALSE(top->AspectComboBox()->isEnabled());
    EXPECT_EQ(window->CropData().cAspectRatio.Choice(), CAspectRatio::eRATIO_FREE);
    EXPECT_EQ(top->AspectSpinBox(0)->text(), QStringLiteral("----"));

    host.SetSize(3000, 2000);
    window->Reset(true, false);
    EXPECT_EQ(top->AspectComboBox()->count(), 80);
    EXPECT_EQ(top->AspectComboBox()->currentIndex(), 1);
    EXPECT_EQ(window->CropData().cAspectRatio.Choice(), CAspectRatio::eRATIO_FREE_AB_FIXED);
    EXPECT_FALSE(top->AspectSpinBox(1)->isEnabled());
    EXPECT_FLOAT_EQ(window->CropData().cAspectRatio.FixedA(), 1.5f);
    EXPECT_FLOAT_EQ(window->CropData().cAspectRatio.FixedB(), 1.0f);

    top->AspectComboBox()->setCurrentIndex(5);
    EXPECT_EQ(window->CropData().cAspectRatio.Choice(), CAspectRatio::eRATIO_FOTO_01);
    EXPECT_DOUBLE_EQ(top->AspectSpinBox(0)->value(), 7.0);
    EXPECT_DOUBLE_EQ(top->AspectSpinBox(1)->value(), 10.0);
    EXPECT_TRUE(top->AspectSpinBox(0)->isEnabled());

    host.SetSize(2000, 3000);
    window->Reset(true, false);
    EXPECT_FLOAT_EQ(window->CropData().cAspectRatio.FixedA(), 1.0f);
    EXPECT_FLOAT_EQ(window->CropData().cAspectRatio.FixedB(), 1.5f);
}

TEST_F(CropWindowTest, TypedRatioIsKeptReachable)
{
    host.SetSize(3000, 2000);
    window->Reset(true, false);
    CCropTopControls *top = window->TopControls();
    auto frame = [&] {
        // A 120 x 80 frame: smallest ratio 0.5, largest 3.
        Helper::SRangedRect<int> f;
        f.SetRange(Helper::SRange<int>(0, 120), Helper::SRange<int>(0, 80));
        f.Maximise();
        window->CropLabel()->Selection()->SetFrame(f);
    };
    top->AspectComboBox()->setCurrentIndex(5);
    frame();
    top->AspectSpinBox(1)->blockSignals(true);
    top->AspectSpinBox(1)->setValue(2.0);
    top->AspectSpinBox(1)->blockSignals(false);
    top->AspectSpinBox(0)->setValue(10.0);
    EXPECT_NEAR(top->AspectSpinBox(1)->value(), 3.33, 1e-6);
    EXPECT_EQ(top->AspectComboBox()->currentIndex(), 2);
    frame();
    top->AspectSpinBox(1)->setValue(50.0);
    EXPECT_NEAR(top->AspectSpinBox(0)->value(), 25.0, 1e-6);
}

TEST_F(CropWindowTest, GuideButtons)
{
    host.SetSize(3000, 2000);
    window->Reset(true, false);
    CCropTopControls *top = window->TopControls();
    emit top->HelperButtonGroup()->idPressed(2);
    EXPECT_EQ(window->CropData().eHelper, SCropData::eHELPER_LINES);
    EXPECT_EQ(window->CropData().fHelperRatio, 0.33333334f);
    EXPECT_FALSE(top->FlipXButton()->isEnabled());
    emit top->HelperButtonGroup()->idPressed(3);
    EXPECT_TRUE(top->FlipXButton()->isEnabled());
    EXPECT_EQ(window->CropData().eHelper, SCropData::eHELPER_SPIRAL);
    // Reset turns the toggles off through their own slots.
    top->CenterCropButton()->setChecked(true);
    EXPECT_TRUE(window->CropData().bCenterCrop);
    top->Reset();
    EXPECT_FALSE(window->CropData().bCenterCrop);
}

TEST_F(CropWindowTest, AcceptedShowReturnsTheSelection)
{
    host.SetSize(3000, 2000);
    EXPECT_EQ(window->StatusLabel()->text(), QStringLiteral("___EMPTY___"));
    QString status;
    bool returnSwallowed = false, filterWhileShown = false;
    SCropResult r = show(CCropWindow::eMODE_EXPOSURE_SERIES, [&] {
        status = window->StatusLabel()->text();
        filterWhileShown = window->IsFilterInstalled();
        // Return typed anywhere does nothing.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(window->BottomControls()->ApplyButton(), &key);
        returnSwallowed = window->isVisible();
        // Under the image's own proportion nothing is chosen yet.
        EXPECT_FALSE(window->BottomControls()->ApplyButton()->isEnabled());
        CCropSelection *s = window->CropLabel()->Selection();
        s->OnMoveSelection(QPoint(0, 0));
        const QRect f = QRect(s->Frame());
        Helper::SRangedRectRel rel;
        rel.Set(0.25f, 0.25f, 0.75f, 0.75f);
        s->SetRel(rel);
        window->Update(3);
        EXPECT_TRUE(window->BottomControls()->ApplyButton()->isEnabled());
        EXPECT_FALSE(window->BottomControls()->ScaleAndSaveButton()->isVisible());
        EXPECT_GT(f.width(), 100);
        window->OnAccept();
    });
    EXPECT_EQ(status, QStringLiteral("3000 x 2000  Pixel"));
    EXPECT_TRUE(filterWhileShown);
    EXPECT_TRUE(returnSwallowed);
    EXPECT_FALSE(window->IsFilterInstalled());
    ASSERT_FALSE(r.bIsRejected);
    EXPECT_TRUE(r.CropData.bIsCropUsed);
    EXPECT_NEAR(r.CropData.fRRectCropRel.Left(), 0.25f, 0.01f);
    EXPECT_NEAR(r.CropData.fRRectCropRel.Bottom(), 0.75f, 0.01f);
    int w = 0, h = 0;
    host.CalcCropSizeInPixel(&r.CropData, &w, &h);
    EXPECT_NEAR(w, 1500, 8);
    EXPECT_EQ(window->StatusLabel()->text(), QStringLiteral("%1 x %2  Pixel").arg(w).arg(h));
}

TEST_F(CropWindowTest, SeriesModeCarriesNoCaptionOrScale)
{
    host.SetSize(3000, 2000);
    window->CropData().strText = QStringLiteral("caption");
    window->CropData().bIsScaleUsed = true;
    window->CropData().iSizeSave = QSize(100, 100);
    const SCropResult r = show(CCropWindow::eMODE_EXPOSURE_SERIES, [&] { window->OnAccept(); });
    ASSERT_FALSE(r.bIsRejected);
    EXPECT_TRUE(r.CropData.strText.isEmpty());
    EXPECT_FALSE(r.CropData.bIsScaleUsed);
    EXPECT_EQ(r.CropData.iSizeSave, QSize(-1, -1));
}

TEST_F(CropWindowTest, CancelKeepsTheSelectionButRejects)
{
    host.SetSize(3000, 2000);
    SCropResult r = show(CCropWindow::eMODE_RESULT, [&] {
        EXPECT_TRUE(window->BottomControls()->ScaleAndSaveButton()->isVisible());
        EXPECT_TRUE(window->BottomControls()->SaveButton()->isEnabled());
        Helper::SRangedRectRel rel;
        rel.Set(0.1f, 0.1f, 0.5f, 0.5f);
        window->CropLabel()->Selection()->SetRel(rel);
        window->OnReject();
    });
    EXPECT_TRUE(r.bIsRejected);
    EXPECT_FALSE(window->IsFilterInstalled());
    EXPECT_TRUE(window->CropData().bIsCropUsed);
    EXPECT_NEAR(window->CropData().fRRectCropRel.Right(), 0.5f, 0.01f);
    // Closed under control: rejected too.
    r = show(CCropWindow::eMODE_RESULT, [&] { window->CloseControlled(); });
    EXPECT_TRUE(r.bIsRejected);
    EXPECT_FALSE(window->IsFilterInstalled());
    // The next show starts from the kept selection.
    r = show(CCropWindow::eMODE_RESULT, [&] { window->OnAccept(); });
    EXPECT_FALSE(r.bIsRejected);
    EXPECT_NEAR(r.CropData.fRRectCropRel.Left(), 0.1f, 0.01f);
}

TEST_F(CropWindowTest, ScaleAndSaveAcceptsTheCropWindow)
{
    host.SetSize(3000, 2000);
    const SCropResult r = show(CCropWindow::eMODE_RESULT, [&] {
        QTimer::singleShot(0, [&] {
            CScaleAndSaveWindow *s = window->ScaleAndSaveWindow();
            s->ScaleSpinBox()->setValue(50);
            s->OnScaleFinished();
            // Return in the nested window does nothing either.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(s->BottomControls()->SaveButton(), &key);
            EXPECT_TRUE(s->isVisible());
            s->OnSave();
        });
        window->OnScaleAndSave();
    });
    ASSERT_FALSE(r.bIsRejected);
    EXPECT_TRUE(r.CropData.bIsScaleUsed);
    EXPECT_EQ(r.CropData.iSizeSave, QSize(1500, 1000));
}

// The image's own proportion is the full-size picture's, not that of the
// rounded preview the window shows: a picture saved uncropped through the
// window keeps every row and column. Table: preview and full sizes whose
// preview proportion rounds away from the picture's.
TEST_F(CropWindowTest, OwnProportionKeepsTheWholeFullSizePicture)
{
    const struct {
        int pw, ph, fw, fh;
    } cases[] = {{692, 432, 1200, 750}, {693, 433, 2560, 1600}, {433, 693, 1600, 2560}, {449, 673, 2000, 3000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.fw) + " x " + std::to_string(c.fh));
        host.SetSize(c.pw, c.ph);
        host.SetFullSize(c.fw, c.fh);
        window->Reset(true, false);
        SCropResult r = show(CCropWindow::eMODE_RESULT, [&] { window->OnAccept(); });
        ASSERT_FALSE(r.bIsRejected);
        int w = 0, h = 0;
        host.CalcCropSizeInPixel(&r.CropData, &w, &h);
        EXPECT_EQ(w, c.fw);
        EXPECT_EQ(h, c.fh);
    }
}
