/*
 * Checks the hue, saturation and value sliders, the display settings with their signals, and the
 * window's texts in two languages. Values go in as fractions and are compared with the whole
 * numbers the sliders show. The display tests run inside a complete CColorModule, because its
 * Update brings the buttons in line with the settings. Signals are counted with spies, which
 * separates a user's click from a value set by code.
 */
#include "editors/colormodule/CM_ColorBaseControls.h"

#include "editors/colormodule/CM_Host.h"
#include "editors/colormodule/ColorModule.h"
#include "gui/widgets/GUI_Slider.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include "editors/colormodule/CM_ColorControls.h"
#include "editors/colormodule/CM_ColorLayer.h"
#include "editors/colormodule/CM_PageControls.h"
#include "gui/widgets/GUI_Opacity.h"

namespace test_cm_colorbasecontrols_local {

using namespace ColorModule;

TEST(CMColorBaseControls, SliderConversions)
{
    CColorBaseControls src(CColorBaseControls::eMODE_SOURCE, nullptr);
    CColorBaseControls dst(CColorBaseControls::eMODE_DESTINATION, nullptr);
    QSignalSpy hue(&src, &CColorBaseControls::SigHueFinished), sat(&src, &CColorBaseControls::SigSatFinished),
        val(&src, &CColorBaseControls::SigValFinished);
    // Hue is multiplied by 360, rounded and limited to 0 .. 359: 0.2999 gives 107.96 and shows
    // 108. Values out of range are clamped, not wrapped, so 1.7 ends at 359 and not at 252.
    struct {
        float h;
        int shown;
    } hues[] = {{1.0f, 359}, {0.5f, 180}, {0.2999f, 108}, {0.0f, 0}, {-0.3f, 0}, {1.7f, 359}};
    for (const auto &c : hues) {
        src.SetHueF(c.h);
        EXPECT_EQ(src.HueSlider()->GetValue(), c.shown) << c.h;
    }
    // The full circle does not survive the round trip: 1.0 is held as 359 and read back as
    // 359/360.
    src.SetHueF(1.0f);
    EXPECT_NEAR(src.HueF(), 359.0f / 360.0f, 1e-6f);
    // Saturation and value are cut to whole percent, not rounded: 0.53f lies just below 0.53 and
    // shows 52. The source group starts at 10, so 0.05 shows 10 there but 5 in the destination
    // group.
    struct {
        CColorBaseControls *group;
        float s;
        int shown;
    } sats[] = {{&dst, 0.53f, 52}, {&src, 0.05f, 10}, {&dst, 0.05f, 5}, {&src, 1.0f, 100}, {&dst, 0.0f, 0}};
    for (const auto &c : sats) {
        c.group->SetSatF(c.s);
        EXPECT_EQ(c.group->SatSlider()->GetValue(), c.shown) << c.s;
        c.group->SetValF(c.s);
        EXPECT_EQ(c.group->ValSlider()->GetValue(), c.shown) << c.s;
    }
    src.SetSatF(0.0f);
    EXPECT_FLOAT_EQ(src.SatF(), 0.1f);
    EXPECT_EQ(src.SatSlider()->GetMinimum(), 10);
    EXPECT_EQ(dst.ValSlider()->GetMinimum(), 0);
    // Reset values go through the same conversions as the slider values, hence 180 and again 52.
    src.SetHueResetF(0.5f);
    src.SetSatResetF(0.53f);
    EXPECT_EQ(src.HueSlider()->GetSlider()->GetResetValue(), 180);
    EXPECT_EQ(src.SatSlider()->GetSlider()->GetResetValue(), 52);
    EXPECT_EQ(hue.count() + sat.count() + val.count(), 0); // setters are silent
}

// A host without a picture; the empty metric is enough for tests that never calculate an image.
class FakeHost : public IColorModuleHost
{
public:
    Helper::SImageMetric GetSourceImage() const override { return {}; }
};

TEST(CMDisplayControls, SettingsAndTheirSignals)
{
    // The host is declared before the window that holds its address, so it is destroyed after it.
    FakeHost host;
    CColorModule w(nullptr, &host, false);
    CDisplayControls *d = w.DisplayControls();
    QSignalSpy spy(d, &CDisplayControls::SigUpdate);
    w.Update(0);
    EXPECT_TRUE(d->RealtimeButton()->isChecked());
    EXPECT_TRUE(d->ModifiedMaskColorButton(0)->isChecked());
    EXPECT_FALSE(d->PickMaskColorButton()->isChecked());
    EXPECT_EQ(spy.count(), 0); // showing the settings emits nothing

    QTest::mouseClick(d->ModifiedMaskColorButton(0), Qt::LeftButton);
    EXPECT_EQ(spy.count(), 0); // the chosen colour again
    QTest::mouseClick(d->ModifiedMaskColorButton(3), Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    // takeFirst also empties the spy, so each following count starts from zero again. A changed
    // mask colour is reported as 0x40.
    EXPECT_EQ(spy.takeFirst().at(0).toUInt(), 0x40u);
    EXPECT_EQ(d->GetModifiedMaskColor(), QColor(224, 224, 32));
    d->PickMaskColorButton()->click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.takeFirst().at(0).toUInt(), 0x40u);
    EXPECT_EQ(d->GetPickMaskColor(), QColor(255, 255, 255));
    d->RealtimeButton()->click();
    ASSERT_EQ(spy.count(), 1);
    // Switching real-time mode is reported too, but with no flag set.
    EXPECT_EQ(spy.takeFirst().at(0).toUInt(), 0u);
    EXPECT_FALSE(d->IsRealtimeUpdate());

    // A loaded index out of range: white, the buttons stay as they were.
    SDisplaySettings s = d->Settings();
    // Both indices are beyond the choices. The modified mask falls back to white, while the pick
    // mask falls back to black with its button unchecked.
    s.m_iMMColor = 9;
    s.m_iPMColor = 5;
    d->SetSettings(s);
    w.Update(0);
    EXPECT_EQ(d->GetModifiedMaskColor(), QColor(255, 255, 255));
    EXPECT_EQ(d->GetPickMaskColor(), QColor(0, 0, 0));
    EXPECT_TRUE(d->ModifiedMaskColorButton(3)->isChecked());
    EXPECT_FALSE(d->PickMaskColorButton()->isChecked());

    // The display section stays enabled while a colour is picked.
    TLayerList one;
    // Picking needs a layer to pick for, so one is put in before index 0 is used.
    one.append(SLayerData());
    w.SetLayers(one);
    w.StartPickingColor(0, false);
    EXPECT_TRUE(d->isEnabled());
    EXPECT_FALSE(w.PageControls()->isEnabled());
    w.StopPickingColor();
    EXPECT_TRUE(w.PageControls()->isEnabled());

    // Clearing the window also returns the display settings to their defaults, including the bad
    // indices set above.
    w.Clear();
    EXPECT_TRUE(d->Settings() == SDisplaySettings());
}

} // namespace test_cm_colorbasecontrols_local

namespace test_cm_colorbasecontrols_local {

// The window's texts in both languages, through the built translations.
TEST(CMTexts, GermanAndEnglish)
{
    struct Language {
        const char *file, *title, *close, *hue, *add;
    } languages[] = {{"hdrostello_de_DE.qm", "Farbmodul", "Schließen", "Quell-Farbton", "Ebene hinzufügen"},
                     {"hdrostello_en_GB.qm", "Colour Adjust Window", "Close", "Source hue", "Add Layer"}};
    for (const Language &l : languages) {
        SCOPED_TRACE(l.file);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(MP_BUILD_DIR "/translations/") + QString::fromLatin1(l.file)));
        // The translator has to be installed before the widgets are built, because their texts are
        // read right after construction.
        QCoreApplication::installTranslator(&translator);
        FakeHost host;
        CColorModule w(nullptr, &host, false);
        CColorBaseControls src(CColorBaseControls::eMODE_SOURCE, nullptr);
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(l.title));
        EXPECT_EQ(w.PageControls()->CloseButton()->text(), QString::fromUtf8(l.close));
        EXPECT_EQ(src.HueSlider()->GetTitleLabel()->text(), QString::fromUtf8(l.hue));
        EXPECT_FALSE(w.PageControls()->CloseButton()->toolTip().contains("tooltip"));
        EXPECT_FALSE(src.SatSlider()->toolTip().contains("tooltip"));
        EXPECT_EQ(w.ColorControls()->AddButton()->text(), QString::fromUtf8(l.add));
        // Layer controls exist only once a layer has been added, so their tooltips are checked
        // last.
        w.ColorControls()->AddLayer();
        EXPECT_FALSE(w.ColorControls()->Layer(0)->SoftnessSlider()->toolTip().contains("tooltip"));
        EXPECT_FALSE(w.ColorControls()->Layer(0)->PickSrcButton()->toolTip().contains("tooltip"));
        // Removed before the next pass, so that German texts cannot fill in for entries the
        // English file lacks.
        QCoreApplication::removeTranslator(&translator);
    }
}

} // namespace test_cm_colorbasecontrols_local
