// The exposure dock and its card: the weight preset's project key and its
// switch to the user's own weights, the protected last active exposure, the
// master exposure and the highlight of the card's images.

#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRExposureLabel.h"
#include "gui/widgets/HDRSlider.h"
#include "images/exposure.h"
#include "images/exposureseries.h"
#include "tests/support/TestEnv.h"
#include "views/HDRExposureDockWidget.h"
#include "views/HDRExposureGroupBox.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

// Returns an exposure the caller has to take over, or null if its buffers could not be created.
CExposure *GreyExposure(const QString &name)
{
    auto *e = new CExposure();
    e->m_iWidth = 32;
    e->m_iHeight = 24;
    e->m_iWidthPrev = 16;
    e->m_iHeightPrev = 12;
    // The sizes have to be set before this, since the call takes no arguments and can only get
    // them from the object.
    if (!e->CreateBuffer()) {
        delete e;
        return nullptr;
    }
    // Three values per pixel: 32 * 24 * 3 = 2304 for the full image and 16 * 12 * 3 = 576 for the
    // preview.
    std::fill(e->m_pBuffer, e->m_pBuffer + 32 * 24 * 3, std::uint16_t(30000));
    std::fill(e->m_pBufferPrev, e->m_pBufferPrev + 16 * 12 * 3, std::uint16_t(30000));
    e->SetFilePath("/photos/" + name);
    return e;
}

class ExposureDockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Lets signal spies store arguments of this pointer type.
        qRegisterMetaType<CExposure *>();
        CExposure *e = GreyExposure("a.tif");
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on one
        // exposure being there.
        ASSERT_TRUE(e);
        series.AddExposure(e);
        ASSERT_EQ(series.GetCount(), 1);
    }
    void TearDown() override
    {
        // Both the global pointer and the handler outlive a single test. The series is a member
        // and is destroyed after this, so the pointer must not keep its address.
        g_pExposureSeries = nullptr;
        HDRExposureGroupBox::SetOnlyActiveNoticeHandler(nullptr);
    }
    CExposureSeries series;
};

// A global, so that the handler can count without capturing anything.
int g_notices = 0;

} // namespace

TEST_F(ExposureDockTest, PresetKeyIsWrittenAndReadWithoutRecomputing)
{
    HDRExposureDockWidget dock("Belichtungsreihe", nullptr);
    const QString ini = testenv::makeTempDir("expdock") + "/p.ini";
    {
        // The inner scope ends the writer's life, which flushes the file before the next object
        // reads it.
        QSettings settings(ini, QSettings::IniFormat);
        dock.SaveProject(settings, QString());
    }
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value("ExposureDock/Preset").toInt(), 1);
    QSettings empty(testenv::makeTempDir("expdock2") + "/q.ini", QSettings::IniFormat);
    dock.LoadProject(empty, QString());
    // The file has no preset key, and that selects 0, not the 1 a new dock has just saved.
    EXPECT_EQ(dock.GetPresetIndex(), 0);
    // No series has been displayed, so there is no card at this index and the answer is null; a
    // null card in turn has the index -1.
    EXPECT_EQ(dock.GetGroupboxPointerByIndex(1), nullptr);
    EXPECT_EQ(dock.GetGroupboxIndexByPointer(nullptr), -1);
}

TEST_F(ExposureDockTest, MovingTheWeightSliderSelectsCustomWeights)
{
    HDRExposureDockWidget dock("Belichtungsreihe", nullptr);
    dock.UpdateDisplay(&series, false);
    EXPECT_EQ(dock.PlainTitle(), "Belichtungsreihe mit 1 Bild(ern)");
    HDRExposureGroupBox *card = dock.GetGroupboxPointerByIndex(0);
    EXPECT_EQ(card->title(), "a.tif");
    EXPECT_EQ(card->GetWeightSlider()->GetValueInt(), 50);
    EXPECT_EQ(card->GetExposureValueSlider()->GetValueInt(), 0);
    QSignalSpy weight(card, &HDRExposureGroupBox::globalWeightChanged);
    card->GetWeightSlider()->SetValueF(0.8f);
    // Invoked by name through the meta-object. Setting the value and this call together must
    // report the weight once, not twice.
    QMetaObject::invokeMethod(card->GetWeightSlider(), "valueUpdated");
    EXPECT_EQ(weight.count(), 1);
    // Index 0 is the entry for the user's own weights.
    EXPECT_EQ(dock.GetPresetIndex(), 0);
    EXPECT_EQ(dock.GetPresetComboBox()->currentText(), "HDR WeightPreset custom");

    dock.UpdateDisplay(nullptr, false);
    EXPECT_EQ(dock.PlainTitle(), "Belichtungsreihe");
    // The card is hidden but not deleted, so the pointer fetched earlier can still be used.
    EXPECT_TRUE(card->isHidden());
}

TEST_F(ExposureDockTest, TheOnlyActiveExposureStays)
{
    g_pExposureSeries = &series;
    HDRExposureDockWidget dock("Belichtungsreihe", nullptr);
    dock.UpdateDisplay(&series, false);
    HDRExposureGroupBox *card = dock.GetGroupboxPointerByIndex(0);
    QSignalSpy activated(card, &HDRExposureGroupBox::activateExposure);
    QSignalSpy deleted(card, &HDRExposureGroupBox::deleteExposure);
    card->setChecked(false); // a click on the title box unchecks it, then reports
    card->activateClicked(false);
    // Checked again and without a signal: the card has refused the change and put its own box
    // right.
    EXPECT_TRUE(card->isChecked());
    EXPECT_EQ(activated.count(), 0);
    g_notices = 0;
    // Installed only now, so the count covers the delete attempt and not the unchecking before it.
    HDRExposureGroupBox::SetOnlyActiveNoticeHandler([](QWidget *) { ++g_notices; });
    card->deleteClicked();
    EXPECT_EQ(g_notices, 1);
    EXPECT_EQ(deleted.count(), 0);
}

TEST_F(ExposureDockTest, MasterAndImageHighlight)
{
    CExposure *e = series.GetExposure(0);
    e->m_bMaster = true;
    HDRExposureGroupBox card(nullptr);
    card.SetExposure(e, false);
    // The card has not been shown yet, so isVisible would be false for every child. isVisibleTo
    // tells whether the label would appear together with the card.
    EXPECT_TRUE(card.GetMasterLabel()->isVisibleTo(&card));
    EXPECT_EQ(card.GetMasterLabel()->text(), "Master");
    EXPECT_FALSE(card.GetDeleteButton()->isVisibleTo(&card));
    e->m_bMaster = false;
    // The flag is a plain field that notifies nobody, so the exposure has to be set again for the
    // card to notice.
    card.SetExposure(e, false);
    EXPECT_FALSE(card.GetMasterLabel()->isVisibleTo(&card));
    EXPECT_TRUE(card.GetDeleteButton()->isVisibleTo(&card));

    QSignalSpy colour(&card, &HDRExposureGroupBox::displayExposureColour);
    card.show();
    QTest::mouseClick(card.GetImageLabel(), Qt::LeftButton);
    EXPECT_EQ(colour.count(), 1);
    EXPECT_TRUE(card.GetImageLabel()->IsChecked());
    EXPECT_TRUE(card.GetImageLabel()->styleSheet().contains("border-width: 4px"));
    // A second click takes the highlight away again.
    QTest::mouseClick(card.GetImageLabel(), Qt::LeftButton);
    EXPECT_FALSE(card.GetImageLabel()->IsChecked());

    // A label that cannot be highlighted keeps its look and state.
    card.GetWeightmapLabel()->m_bHighlightable = false;
    // Asks for the highlight directly, without a click, and it must still be refused.
    card.GetWeightmapLabel()->SetChecked(true);
    EXPECT_FALSE(card.GetWeightmapLabel()->IsChecked());
}
