// The layer-mode browser of an operator page: one picture per blend mode
// in the variant browser, and what each way of closing it leaves behind.
#include "OperatorPagesUtil.h"
#include "processing/PostProcessing.h"

#include <QIcon>

using namespace pagestest;

namespace {

class LayerBrowser : public Pages
{
protected:
    void SetUp() override
    {
        Pages::SetUp();
        QIcon::setThemeName(QStringLiteral("silk"));
        browser = std::make_unique<ScriptedBrowser>();
        resultW = 8;
        resultH = 6;
        result.assign(std::size_t(resultW) * resultH * 3, 0);
        // A render shows the row's blend mode in the high byte of every
        // value, so each picture tells which mode made it.
        HDRPostProcessingDockWidget::Host().updateCurrentPostProcessing = [this] {
            ++recalcs;
            if (CResultOnlyHold::IsHolding())
                ++resultOnlyRecalcs;
            const SOperator &op = pp.Operators()[0];
            const float mode = op.lParameters[LayerRow(op)].pfValues[0];
            std::fill(result.begin(), result.end(), std::uint16_t(int(mode) * 256 + 77));
        };
        dock = makeDock();
        SOperator vignette = TableOperator("MP_calcPixelVignette");
        vignette.lParameters[LayerRow(vignette)].pfValues[0] = 12.0f; // "Weiches Licht"
        pp.Operators() << vignette;
        dock->SetCurrentPostProcessing(&pp);
        box = dock->ParameterSet(dock->FindOperatorListItemIdxByRow(0)).m_pComboBoxes[0];
        for (QPushButton *b : dock->Page(dock->FindOperatorListItemIdxByRow(0))->findChildren<QPushButton *>())
            if (b->icon().name() == QLatin1String("HDRBrowser"))
                button = b;
    }
    void TearDown() override
    {
        dock.reset();
        Pages::TearDown();
    }
    int mode() const { return int(pp.Operators()[0].lParameters[LayerRow(pp.Operators()[0])].pfValues[0]); }
    int pictureOf(const QString &name) const { return int(browser->names.indexOf(name)); }

    std::unique_ptr<HDRPostProcessingDockWidget> dock;
    CPostProcessing pp;
    GUI::CComboBox *box = nullptr;
    QPushButton *button = nullptr;
    int resultOnlyRecalcs = 0; // recalculations asked for the result alone
};

TEST_F(LayerBrowser, ClosingWithoutAChoiceRestoresTheEarlierMode)
{
    ASSERT_NE(button, nullptr);
    preview = false;
    testing::internal::CaptureStdout();
    button->click();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Create Images: "), std::string::npos);
    ASSERT_EQ(browser->runs, 1);
    ASSERT_EQ(browser->shown.size(), 66u);
    ASSERT_EQ(browser->names.size(), 66);
    EXPECT_EQ(browser->names[0], QStringLiteral("Blendmode Normal"));
    EXPECT_EQ(browser->names[65], QStringLiteral("Blendmode HSL Maximum Farbe"));
    EXPECT_EQ(browser->reference, pictureOf(QStringLiteral("Blendmode Weiches Licht")));
    // Each picture holds the high bytes of the result under its own mode.
    for (int m = 0; m < 66; ++m) {
        ASSERT_EQ(browser->shown[std::size_t(m)].size(), std::size_t(8 * 6 * 3)) << m;
        const int id = box->itemData(box->findText(browser->names[m])).toInt();
        EXPECT_EQ(browser->shown[std::size_t(m)][0], id) << browser->names[m].toStdString();
    }
    EXPECT_TRUE(usageKeys.contains(QStringLiteral("0706_LayermodeBrowser")));
    // Closed without a choice: the earlier mode, recalculated, preview mode
    // as before, and no picture is kept.
    EXPECT_EQ(mode(), 12);
    EXPECT_EQ(box->currentData().toInt(), 12);
    EXPECT_EQ(result[0] >> 8, 12);
    EXPECT_FALSE(preview);
    EXPECT_EQ(previewToggles, 2);
    EXPECT_EQ(browser->ImagePixels(0), nullptr);
}

TEST_F(LayerBrowser, APickSelectsTheModeAndRecalculates)
{
    preview = true;
    browser->onRun = [this] { browser->m_iResultIndex = pictureOf(QStringLiteral("Blendmode Multiplizieren")); };
    const int before = recalcs;
    testing::internal::CaptureStdout();
    button->click();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(mode(), 3);
    EXPECT_EQ(box->currentData().toInt(), 3);
    EXPECT_EQ(result[0] >> 8, 3);
    EXPECT_TRUE(pp.m_bPanelChanged);
    EXPECT_EQ(recalcs, before + 66 + 2); // every mode, the pick, the final update
    // The pictures' recalculations want the result alone; the pick's and
    // the final one draw everything else again.
    EXPECT_EQ(resultOnlyRecalcs, 66);
    EXPECT_FALSE(CResultOnlyHold::IsHolding());
    EXPECT_TRUE(preview);
    EXPECT_EQ(previewToggles, 0);
    // The row's icon follows the pick.
    EXPECT_EQ(dock->OperatorListWidget()->item(0)->icon().name(), QStringLiteral("Layer_01_lighten"));
}

// Closed by the program (a project reset): nothing is restored, and the
// pictures are freed all the same.
TEST_F(LayerBrowser, ClosedByTheProgramRestoresNothing)
{
    preview = false;
    browser->answer = -2;
    testing::internal::CaptureStdout();
    button->click();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(mode(), 68); // the last mode rendered stays
    EXPECT_TRUE(preview);  // preview mode stays on
    EXPECT_EQ(previewToggles, 1);
    EXPECT_EQ(browser->ImagePixels(0), nullptr);
    EXPECT_EQ(browser->ImagePixels(65), nullptr);
}

TEST_F(LayerBrowser, AnUncheckedRowShowsTheSameImageForEveryMode)
{
    dock->OperatorListWidget()->item(0)->setCheckState(Qt::Unchecked);
    std::fill(result.begin(), result.end(), std::uint16_t(5 * 256));
    const int before = recalcs;
    testing::internal::CaptureStdout();
    button->click();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(browser->shown.size(), 66u);
    for (const auto &picture : browser->shown)
        EXPECT_EQ(picture, browser->shown[0]);
    EXPECT_EQ(browser->shown[0][0], 5);
    EXPECT_EQ(recalcs, before + 1); // only the final update
    EXPECT_EQ(mode(), 12);
}

TEST_F(LayerBrowser, SaveBrowserImageWritesTheCurrentResult)
{
    QString savedName;
    QSize savedSize;
    const std::uint16_t *savedPixels = nullptr;
    HDRPostProcessingDockWidget::Host().saveImageFile = [&](const QString &name, const std::uint16_t *pixels, int w,
                                                             int h) {
        savedName = name;
        savedPixels = pixels;
        savedSize = QSize(w, h);
        return true;
    };
    dock->SaveBrowserImage(QStringLiteral("/tmp/variant.jpg"));
    EXPECT_EQ(savedName, QStringLiteral("/tmp/variant.jpg"));
    EXPECT_EQ(savedPixels, result.data());
    EXPECT_EQ(savedSize, QSize(8, 6));
}

} // namespace
