// The HDR operator dock's fusion-mode, fusion-sum, de-ghosting, sigmoid and
// dynamic-range controls, and its export area, against a recording host.
#include "processing/hdroperatordockwidget.h"

#include "core/operators/hdr/MP_hdrfusion.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"
#include "tests/app/Readability.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>

#include <string>
#include <vector>

namespace hdroperatordockcontrolstest {

// The dock reaches the program around it only through its host interface, and this host answers
// from plain fields and notes the actions in "calls". DockControls connects it to a fresh dock
// before each test. The tests then set the host's answers, click controls or call the dock's slots
// directly, and compare the notes, the widgets and the number of operatorUpdatedForced signals.
// Because the actions are noted in order, a test can tell a question asked before an action from
// one asked after it.
struct RecordingHost : IHDROperatorDockHost {
    QStringList calls;
    bool askAlways = false, answer = false, preview = true, previewButton = true, series = false;
    float ratio = 0.0f;
    std::vector<std::uint16_t> result;
    int width = 0, height = 0;

    void DeGhostFull(bool again) override { calls << QStringLiteral("full %1").arg(again); }
    void DeGhostErase(bool again) override { calls << QStringLiteral("erase %1").arg(again); }
    void DeGhostHDROnly() override { calls << QStringLiteral("hdronly"); }
    // The size is given even without a result; an empty vector yields null. The pointer is valid
    // only until "result" is assigned again.
    const std::uint16_t *ActualHDRBuffer(int &w, int &h) override
    {
        w = width;
        h = height;
        return result.empty() ? nullptr : result.data();
    }
    void SaveDepthMap() override { calls << QStringLiteral("depthmap"); }
    bool AlwaysAskSafetyQuestions() const override { return askAlways; }
    // Only the heading is noted; the second text is ignored, so its wording can change without
    // breaking a test.
    bool AskYesNo(const QString &heading, const QString &) override
    {
        calls << QStringLiteral("ask ") + heading;
        return answer;
    }
    bool PreviewModeOn() const override { return preview; }
    bool PreviewButtonVisible() const override { return previewButton; }
    // Really flips the mode, so the dock sees the new state the next time it asks and a test can
    // check the state left at the end.
    void TogglePreviewMode() override
    {
        preview = !preview;
        calls << QStringLiteral("toggle");
    }
    // The return value says whether there is a series at all; the ratio is written in either case.
    bool DynamicRangeRatio(float &r) const override
    {
        r = ratio;
        return series;
    }
};

class DockControls : public testing::Test
{
protected:
    // The host is set after the dock is built, so nothing from the construction appears in its
    // notes.
    void SetUp() override { dock.SetHost(&host); }
    HDROperatorDockWidget dock{QStringLiteral("HDR Algorithmen"), nullptr};
    RecordingHost host;
};

TEST_F(DockControls, FusionSumButtonsExcludeEachOtherButNotSharp)
{
    QPushButton *const b[4] = {dock.m_pFusionSumButton, dock.m_pFusionSum2Button, dock.m_pFusionSum3Button,
                               dock.m_pFusionSharpButton};
    struct Case {
        int click;
        bool after[4];
    };
    // Each row starts from the state the previous one left. Sum 2 replaces sum, sharp joins it,
    // sum 3 replaces sum 2 and leaves sharp alone, and a second click on sum 3 leaves no sum
    // button checked.
    const Case cases[] = {
        {0, {true, false, false, false}}, {1, {false, true, false, false}}, {3, {false, true, false, true}},
        {2, {false, false, true, true}},  {2, {false, false, false, true}}, {3, {false, false, false, false}},
    };
    QSignalSpy forced(&dock, &HDROperatorDockWidget::operatorUpdatedForced);
    for (const Case &c : cases) {
        b[c.click]->click();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(b[i]->isChecked(), c.after[i]) << c.click << " " << i;
    }
    // One signal for each click, also for those that switch a second button off: six rows, six
    // signals.
    EXPECT_EQ(forced.count(), 6);
}

TEST_F(DockControls, ModeButtonsChooseTheFusionAndTheMetricRow)
{
    // At the start the buttons disagree with the combobox until a click.
    EXPECT_TRUE(dock.m_pHDRMode2Button->isChecked());
    EXPECT_EQ(dock.m_pFusionComboBox->currentIndex(), 0);
    QSignalSpy forced(&dock, &HDROperatorDockWidget::operatorUpdatedForced);
    // The button is already checked, but the click must still move the combobox to 1 and leave the
    // button on.
    dock.m_pHDRMode2Button->click();
    EXPECT_EQ(dock.m_pFusionComboBox->currentIndex(), 1);
    EXPECT_TRUE(dock.m_pHDRMode2Button->isChecked());
    EXPECT_FALSE(dock.m_pHDRMode1Button->isChecked());
    EXPECT_FALSE(dock.m_pScenarioLabel->isHidden());
    EXPECT_FALSE(dock.m_pFusionMetricComboBox->isHidden());
    dock.m_pHDRMode1Button->click();
    EXPECT_EQ(dock.m_pFusionComboBox->currentIndex(), 0);
    EXPECT_TRUE(dock.m_pHDRMode1Button->isChecked());
    EXPECT_FALSE(dock.m_pHDRMode2Button->isChecked());
    EXPECT_TRUE(dock.m_pScenarioLabel->isHidden());
    EXPECT_TRUE(dock.m_pFusionMetricComboBox->isHidden());
    // Two clicks, two signals: the change of the combobox must not add one of its own.
    EXPECT_EQ(forced.count(), 2);
}

TEST_F(DockControls, DeGhostValuesFromTheRawWindowRunNoHandler)
{
    int copies = 0;
    // Counts how often the dock would copy its values to the raw window.
    dock.SetDeGhostChangedHandler([&] { ++copies; });
    QSignalSpy forced(&dock, &HDROperatorDockWidget::operatorUpdatedForced);
    QSignalSpy updated(&dock, &HDROperatorDockWidget::operatorUpdated);
    SDeGhostValues v;
    v.group = true;
    v.local = true;
    v.localMethod = 0;
    v.blend = 0.25f;
    v.strength = 0.8f;
    v.panorama = true;
    dock.SetDeGhostValuesFromRAWDevelopment(v);
    const SDeGhostValues got = dock.GetDeGhostValues();
    // Switches and the method must arrive exactly and are compared together. The two slider values
    // are rounded to slider steps and so get a tolerance below.
    EXPECT_EQ(std::tie(got.group, got.local, got.localMethod, got.panorama),
              std::tie(v.group, v.local, v.localMethod, v.panorama));
    // The sliders keep their own steps (0..200 and 1..100).
    EXPECT_NEAR(got.blend, v.blend, 0.01f);
    EXPECT_NEAR(got.strength, v.strength, 0.011f);
    EXPECT_TRUE(dock.m_pDeGhostLocalComboBox->isEnabled());
    EXPECT_TRUE(host.calls.isEmpty()) << host.calls.join(", ").toStdString();
    // The values came from the window, so running the handler would send them straight back to it.
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(forced.count() + updated.count(), 0);
    // The dock's own controls tell the window and recalculate.
    dock.m_pDeGhostPanoramaCheckBox->click();
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("full 1")});
    dock.deghostOptimizeButtonClicked();
    // The optimize button does not change any value the window shares, so nothing is copied.
    EXPECT_EQ(copies, 1);
}

TEST_F(DockControls, DeGhostGroupAsksWhenShownAndNoKeepsItsState)
{
    // Hidden: a click only copies and updates the combobox.
    dock.m_pDeGhostGroupBox->setChecked(false);
    dock.deGhostGroupBoxClicked();
    EXPECT_TRUE(host.calls.isEmpty());
    // A widget is visible only if its parent is too, so both the dock and the box have to be shown
    // before the question can appear.
    dock.show();
    dock.m_pDeGhostGroupBox->show();
    struct Case {
        bool askAlways, answer, checkTo;
        bool checkedAfter;
        QStringList calls;
    };
    // The first row has the question switched off, so its "no" is never asked for and the
    // correction runs. In the second, "no" puts the check mark back and nothing is erased. The
    // third leaves the box unchecked, which is the state that "no" returns to in the fourth.
    const Case cases[] = {
        {false, false, true, true, {QStringLiteral("full 1")}},
        {true, false, false, true, {QStringLiteral("ask automatische Geisterbildkorrektur deaktivieren?")}},
        {true, true, false, false,
         {QStringLiteral("ask automatische Geisterbildkorrektur deaktivieren?"), QStringLiteral("erase 1")}},
        {true, false, true, false, {QStringLiteral("ask automatische Geisterbildkorrektur aktivieren?")}},
    };
    for (const Case &c : cases) {
        host.calls.clear();
        host.askAlways = c.askAlways;
        host.answer = c.answer;
        // Qt has already toggled the box when its click is reported, so the new state is set
        // before the slot is called.
        dock.m_pDeGhostGroupBox->setChecked(c.checkTo);
        dock.deGhostGroupBoxClicked();
        EXPECT_EQ(dock.m_pDeGhostGroupBox->isChecked(), c.checkedAfter);
        EXPECT_EQ(host.calls, c.calls);
    }
}

TEST_F(DockControls, SigmoidSearchFollowsTheResultBrightness)
{
    // Without a result the brightness reads 0: the slider goes to 1 and the
    // search stops after the second pass.
    QSignalSpy forced(&dock, &HDROperatorDockWidget::operatorUpdatedForced);
    EXPECT_EQ(dock.optimizeSigmoidByValue(2.2f), 2);
    // The return value is the number of passes. The first moves the slider, the second finds the
    // same brightness and so the same value, and the search ends.
    EXPECT_FLOAT_EQ(dock.m_pSigmoidSlider->GetValueF(), 1.0f);
    EXPECT_EQ(forced.count(), 2);
    // A result of mean brightness one half.
    host.width = 8;
    host.height = 8;
    host.result.assign(8 * 8 * 3, 32768);
    EXPECT_EQ(dock.optimizeSigmoidByValue(2.2f), 2);
    // 32768 of 65535 is about 0.5, and 0.5 to the power 2.2 is about 0.218. The buffer does not
    // react to the slider, so two passes are enough again.
    EXPECT_NEAR(dock.m_pSigmoidSlider->GetValueF(), std::pow(0.5f, 2.2f), 0.01f);
    // In full-size mode the question "Ja" switches preview mode on for the
    // search and off again afterwards.
    host.calls.clear();
    host.preview = false;
    host.answer = true;
    dock.sigmoidDarkButtonClicked();
    // The list fixes the order: question first, then preview on, then preview off. Without the
    // second toggle the user would be left in preview mode.
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("ask HDR-Dynamik Optimierung"), QStringLiteral("toggle"),
                                       QStringLiteral("toggle")}));
    EXPECT_FALSE(host.preview);
    // The dark button works like a call with exponent 6: 0.5 to the power 6 is about 0.016.
    EXPECT_NEAR(dock.m_pSigmoidSlider->GetValueF(), std::pow(0.5f, 6.0f), 0.01f);
}

TEST_F(DockControls, SearchStopsAfterTenPassesAndRestoresPreviewMode)
{
    // A result that alternates between dark and bright never settles.
    host.width = 4;
    host.height = 4;
    host.preview = false;
    host.answer = true;
    int pass = 0;
    // Plays the part of the recalculation: each forced update puts a new result in the host before
    // the search reads it. Odd passes give 60000, even ones 5000, so the target keeps jumping.
    QObject::connect(&dock, &HDROperatorDockWidget::operatorUpdatedForced, [&] {
        host.result.assign(4 * 4 * 3, (++pass % 2) ? 60000 : 5000);
    });
    host.result.assign(4 * 4 * 3, 5000);
    // Without this limit the search would never return here.
    EXPECT_EQ(dock.optimizeSigmoidByValue(2.2f), 10);
    EXPECT_FALSE(host.preview);
}

TEST_F(DockControls, DynamicRangeText)
{
    // A marker text: if the label were written without a series, it would be gone.
    dock.m_pDynamicsLabel->setText(QStringLiteral("old"));
    dock.UpdateHDRContrastLabel(); // no series: the text stays
    EXPECT_EQ(dock.m_pDynamicsLabel->text(), QStringLiteral("old"));
    host.series = true;
    host.preview = false;
    // The EV value is the base-2 logarithm of the ratio plus one: 1023 + 1 gives 10.00 and 255 + 1
    // gives 8.00. The logarithm of 255 alone would print as 7.99. The number is padded to five
    // characters, hence the space before 8.00.
    const std::pair<float, const char *> cases[] = {{1023.0f, "Dynamik: 1023:1 (10.00 EV)"},
                                                    {255.0f, "Dynamik: 255:1 ( 8.00 EV)"}};
    for (const auto &[ratio, text] : cases) {
        host.ratio = ratio;
        dock.UpdateHDRContrastLabel();
        EXPECT_EQ(dock.m_pDynamicsLabel->text(), QLatin1String(text));
    }
    // The series and its ratio are still there, so preview mode alone decides that no number
    // appears.
    host.preview = true;
    dock.UpdateHDRContrastLabel();
    EXPECT_EQ(dock.m_pDynamicsLabel->text(), QStringLiteral("Dynamik: nur im Vollbild-Modus"));
}

// The picture is the fusion's own curve for the slider's value, redrawn as
// the slider moves, in the label as well.
TEST_F(DockControls, SigmoidPictureIsTheFusionsCurveAndFollowsTheSlider)
{
    // Draws the expected picture with the fusion's function. A row of this format is 255 times 4
    // bytes with no padding, so the image can be passed as one plain array of pixels.
    const auto curve = [](float value) {
        QImage expected(255, 150, QImage::Format_ARGB32);
        EXPECT_EQ(MP_UI_argb_paintHDRsigmoidCurve(reinterpret_cast<std::uint32_t *>(expected.bits()), 255, 150, 255,
                                                  value),
                  0);
        return expected;
    };
    QImage previous = dock.SigmoidCurveImage();
    EXPECT_EQ(previous, curve(0.5f)); // the centre, drawn by the constructor
    // The inner slider runs around 0 and maps to 0.5 + position / 200, so these positions give
    // 0.8, 0.1 and 1.0.
    for (const int position : {60, -80, 100}) {
        dock.m_pSigmoidSlider->GetInnerSlider()->setValue(position);
        const float value = dock.m_pSigmoidSlider->GetValueF();
        EXPECT_NEAR(value, 0.5f + position / 200.0f, 1e-4f) << position;
        EXPECT_EQ(dock.SigmoidCurveImage(), curve(value)) << position;
        // Each picture must differ from the one before; otherwise a curve that ignores the value
        // could pass the comparison.
        EXPECT_NE(dock.SigmoidCurveImage(), previous) << position;
        // A pixmap may use another pixel format, and images of different formats do not compare
        // equal, so it is converted back first.
        EXPECT_EQ(dock.m_pSigmoidCurveLabel->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), curve(value))
            << position;
        previous = dock.SigmoidCurveImage();
    }
}

// The texts of the dock's push buttons are whole in both languages and at
// a desktop's usual 9 and 10 point fonts, the long German sigmoid ones
// included: every group the dock shows only in some modes (the sigmoid's,
// the depth map's) is shown for the check.
TEST_F(DockControls, NoButtonTextIsCut)
{
    for (const char *language : {"de_DE", "en_GB"}) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(MP_BUILD_DIR "/translations/hdrostello_%1.qm").arg(language)));
        // Installed before the dock is built, so its texts are already translated when the buttons
        // get them.
        QCoreApplication::installTranslator(&translator);
        for (int points : {9, 10}) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(points) + " pt");
            // A new dock for each language and size; the fixture's own was built before the
            // translator was installed.
            HDROperatorDockWidget shown(QStringLiteral("HDR Algorithmen"), nullptr);
            shown.SetHost(&host);
            QFont font = shown.font();
            font.setPointSize(points);
            shown.setFont(font);
            for (QGroupBox *group : shown.findChildren<QGroupBox *>())
                group->show();
            // Taken after the font and the groups are set, since both change the size the dock
            // asks for.
            shown.resize(shown.sizeHint());
            shown.show();
            QCoreApplication::processEvents();
            int checked = 0;
            for (QPushButton *b : shown.findChildren<QPushButton *>()) {
                // Buttons with only an icon have no text to cut, and invisible ones have no
                // reliable size.
                if (b->text().isEmpty() || !b->isVisibleTo(&shown))
                    continue;
                ++checked;
                int needed = 0, room = 0;
                EXPECT_TRUE(readability::TextFits(b, &needed, &room))
                    << b->text().toStdString() << ": needs " << needed << " px, has " << room;
            }
            EXPECT_TRUE(shown.m_pSigmoidDarkButton->isVisibleTo(&shown));
            // Makes sure that the loop did check something; with no buttons found it would pass
            // without a single comparison.
            EXPECT_GE(checked, 5);
            shown.hide();
        }
        // Translators belong to the whole application, so this one is taken out before the next
        // language is loaded and before other tests run.
        QCoreApplication::removeTranslator(&translator);
    }
}

TEST_F(DockControls, ExportButtonsFollowTheHostAndCancelOnlyInFilterMode)
{
    struct Case {
        const char *application, *mode;
        bool lr, ps, pse, cancel;
    };
    // All rows use the same dock, so each must also hide what the row before had shown. "Photoshop
    // Elements" contains the name "Photoshop" but may show only its own button. Cancel depends on
    // the mode alone: it appears for "FILTER" even when the application is "none".
    const Case cases[] = {
        {"none", "FILTER", false, false, false, true},   {"", "", false, false, false, false},
        {"lightroom", "", false, false, false, false},   {"Lightroom", "AUTOMATE", true, false, false, false},
        {"Photoshop", "EXPORT", false, true, false, false}, {"Photoshop Elements", "FILTER", false, false, true, true},
    };
    for (const Case &c : cases) {
        dock.SetExportAreaByImportApplication(QString::fromUtf8(c.application), QString::fromUtf8(c.mode));
        EXPECT_EQ(!dock.m_pExportLRButton->isHidden(), c.lr) << c.application;
        EXPECT_EQ(!dock.m_pExportPSButton->isHidden(), c.ps) << c.application;
        EXPECT_EQ(!dock.m_pExportPSEButton->isHidden(), c.pse) << c.application;
        EXPECT_EQ(!dock.m_pExportCancelButton->isHidden(), c.cancel) << c.mode;
    }
}

} // namespace hdroperatordockcontrolstest
