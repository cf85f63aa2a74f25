// The post-processing dock's web animation panel: built hidden with empty
// texts and quality 80, hidden in both editing modes, and its two export
// slots hand quality, author and title to the main window's exports.
#include "OperatorPagesUtil.h"
#include "tests/processing/PPTestUtil.h"

#include "gui/widgets/GUI_LineEdit.h"
#include "gui/widgets/HDRSlider.h"

#include <QGroupBox>
#include <QPushButton>

using namespace pagestest;

namespace test_WebAnimPanel_local {

// Checks the web animation panel through a dock whose links to the main window are replaced by
// recorders. Host() is shared beyond one dock, so SetUp installs the two callbacks before the dock
// is made and TearDown clears them again. An export then runs from button or slot through the
// callback into `calls`, while its usage key lands in `keys`, and the tests read both lists in
// order.
class WebAnimPanel : public Pages
{
protected:
    struct SCall {
        bool video;
        int quality;
        QString author, title;
    };
    void SetUp() override
    {
        Pages::SetUp();
        HDRPostProcessingDockWidget::Host().animExport = [this](bool video, int quality, const QString &author,
                                                                 const QString &title) {
            calls.push_back({video, quality, author, title});
        };
        HDRPostProcessingDockWidget::Host().usageKey = [this](const QString &key) { keys << key; };
        dock = makeDock();
    }
    void TearDown() override
    {
        // The dock goes first, while the callbacks it may reach still exist; they capture this
        // fixture and must not outlive it.
        dock.reset();
        HDRPostProcessingDockWidget::Host().animExport = {};
        HDRPostProcessingDockWidget::Host().usageKey = {};
        Pages::TearDown();
    }
    std::vector<SCall> calls;
    QStringList keys;
    std::unique_ptr<HDRPostProcessingDockWidget> dock;
};

TEST_F(WebAnimPanel, BuiltHiddenWithEmptyTextsAndQualityEighty)
{
    // A child of a hidden parent reports isVisible() as false anyway, so the dock must be shown
    // for the checks below to mean something.
    dock->show();
    for (QPushButton *mode : {dock->ModeExpertButton(), dock->ModeFinishButton()}) {
        mode->click();
        EXPECT_FALSE(dock->m_pWebAnimGroupBox->isVisible());
    }
    EXPECT_EQ(dock->m_pWebAnimGroupBox->width(), 285);
    EXPECT_TRUE(dock->m_pWebAnimTitleEdit->text().isEmpty());
    EXPECT_TRUE(dock->m_pWebAnimAuthorEdit->text().isEmpty());
    EXPECT_EQ(dock->WebAnimQuality(), 80);
    // The slider's ends 0 and 1 map to qualities 10 and 100, so a quality of 0 cannot be reached
    // from it.
    dock->m_pWebAnimQualitySlider->SetValueF(0.0f);
    EXPECT_EQ(dock->WebAnimQuality(), 10);
    dock->m_pWebAnimQualitySlider->SetValueF(1.0f);
    EXPECT_EQ(dock->WebAnimQuality(), 100);
}

TEST_F(WebAnimPanel, ExportSlotsHandOverTheSettings)
{
    dock->m_pWebAnimSaveButton->click(); // empty texts are handed over as they are
    dock->m_pWebAnimTitleEdit->setText("Berg");
    dock->m_pWebAnimAuthorEdit->setText("Eva");
    dock->webAnimVideoSaveButtonClicked();
    // Asserted, not merely expected, because the lines below index both entries.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].video);
    EXPECT_EQ(calls[0].quality, 80);
    EXPECT_TRUE(calls[0].author.isEmpty() && calls[0].title.isEmpty());
    EXPECT_TRUE(calls[1].video);
    EXPECT_EQ(calls[1].author, "Eva");
    EXPECT_EQ(calls[1].title, "Berg");
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(keys, (QStringList{"0460_WebAnimAsHtml", "0461_WebAnimAsMov"}));
}

} // namespace test_WebAnimPanel_local
