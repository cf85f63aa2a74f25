// The post-processing dock's project section against a temporary INI, the
// loupe box's state across runs, the dock's information text and the
// structure assistant.
#include "tests/processing/PPDockSuite.h"

#include "core/runtime/MP_settings.h"
#include "gui/widgets/HDRCollapsible.h"
#include "gui/widgets/HDRSlider.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <memory>

namespace {

// Fixture for the tests of the dock's project section. Each test runs on a dock from DockSuite, a
// temporary directory of its own and a host table that SetUp empties and refills. The tests put
// the dock into a known state, write it with SaveProject or set INI keys by hand, then call
// LoadProject and compare the widgets, the dock's fields and the MP_UI modes. The host table and
// the MP_UI modes live outside the fixture, so what one test leaves there can reach the next.
class DockProject : public pptest::DockSuite
{
protected:
    // Also called in the middle of a test to stand for a new project, so it must work on a used
    // dock. It leaves recalcs, the collapsible boxes, the panorama mode check box and the radius
    // display button as they are.
    void SetUp() override
    {
        // Host() returns a reference to shared state; assigning a default struct drops the
        // callbacks of an earlier test before the counter goes in.
        HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
        HDRPostProcessingDockWidget::Host().updateCurrentPostProcessing = [this] { ++recalcs; };
        ASSERT_TRUE(dir.isValid());
        // The state a new project leaves.
        dock->ResetAllFilterButtons();
        // setChecked emits toggled but not clicked, so only click() reaches handlers connected to
        // clicked.
        dock->m_pFilterPanoramaButton->setChecked(false);
        dock->setStructureType(0);
        dock->setStructureSliderValues(0.25f, 1, 1, 1, 1);
        // One row per structure type and one column per value slider. With every cell at 1, a type
        // nobody has changed shows 1 on its sliders.
        for (auto &row : dock->m_fStructureRecoverValues)
            for (float &v : row)
                v = 1.0f;
        dock->ResetRadarLabel();
    }
    // The default name is the project file; another name gives a second, independent file in the
    // same temporary directory.
    QString ini(const QString &name = "project.ini") const { return dir.filePath(name); }

    QTemporaryDir dir;
    // Counts calls of updateCurrentPostProcessing since the fixture was built, SetUp included.
    int recalcs = 0;
};

} // namespace

TEST_F(DockProject, SaveWritesTheDockKeysWithFloatVariants)
{
    // List equality also compares the order, so moving a key fails here as well as adding or
    // dropping one.
    EXPECT_EQ(HDRPostProcessingDockWidget::ProjectDockKeys(),
              QStringList({"ToneMapping", "PostProcess", "Radar", "EnhanceButton", "GeometryButton", "ExposureButton",
                           "ColorizeButton", "SmoothButton", "ArtisticButton", "MaskButton", "PanoramaButton",
                           "ParnoramaMode", "RadiusDisplay", "RadarActualX", "RadarActualY", "RadarMode", "RadarLastX",
                           "RadarLastY", "RadarLocked"}));
    // The filter buttons are checked after ResetAllFilterButtons, so one click switches Smooth
    // off; it is saved as false while Enhance, not clicked, is saved as true.
    dock->m_pFilterSmoothButton->click();
    dock->m_pFilterPanoramaButton->setChecked(true);
    dock->m_fRadarActualX = 0.3f;
    dock->m_iRadarMode = 1;
    {
        QSettings s(ini(), QSettings::IniFormat);
        dock->SaveProject(s, QString());
        for (const QString &k : HDRPostProcessingDockWidget::ProjectDockKeys())
            EXPECT_TRUE(s.contains("PostProcessingDock/" + k)) << k.toStdString();
        // The types are checked on the object that was written to, which still holds the variants
        // as they were set. INI text does not keep the difference between numbers, bools and
        // strings, so the values read back below are converted first.
        EXPECT_EQ(s.value("PostProcessingDock/RadarActualX").typeId(), QMetaType::Float);
        EXPECT_EQ(s.value("PostProcessingDock/StructureDetectionValueSmooth").typeId(), QMetaType::Float);
        EXPECT_EQ(s.value("PostProcessingDock/StructureDetectionRecoverTyp10/Value4").typeId(), QMetaType::Float);
        EXPECT_EQ(s.value("PostProcessingDock/RadarMode").typeId(), QMetaType::Int);
        EXPECT_EQ(s.value("PostProcessingDock/SmoothButton").typeId(), QMetaType::Bool);
        // Never written.
        EXPECT_FALSE(s.contains("PostProcessingDock/SplittedModeExpertChecked"));
    }
    // Opened after the writing object has gone out of scope, since its destructor writes pending
    // changes to the file.
    QSettings back(ini(), QSettings::IniFormat);
    EXPECT_EQ(back.value("PostProcessingDock/RadarActualX").toFloat(), 0.3f);
    EXPECT_EQ(back.value("PostProcessingDock/RadarMode").toInt(), 1);
    EXPECT_FALSE(back.value("PostProcessingDock/SmoothButton").toBool());
    EXPECT_TRUE(back.value("PostProcessingDock/EnhanceButton").toBool());
    EXPECT_TRUE(back.value("PostProcessingDock/PanoramaButton").toBool());
    EXPECT_EQ(back.value("PostProcessingDock/StructureDetectionValueSmooth").toFloat(), 0.25f);
}

TEST_F(DockProject, AnEmptySectionGivesTheStartState)
{
    // Everything is set to the opposite of the expected result first, so the zeros and unchecked
    // buttons below can only come from the load.
    MP_UI_SetPanoramaMode(1);
    MP_UI_SetRadiusDisplayMode(1);
    dock->m_pFilterPanoramaButton->setChecked(true);
    dock->m_pPanoramaModeCheckBox->setChecked(true);
    QSettings s(ini(), QSettings::IniFormat);
    dock->LoadProject(s, QString());
    EXPECT_FALSE(dock->TonemappingCollapsible()->IsOpened());
    EXPECT_FALSE(dock->PostProcessCollapsible()->IsOpened());
    for (QPushButton *b : {dock->m_pFilterEnhanceButton, dock->m_pFilterGeometryButton, dock->m_pFilterExposureButton,
                           dock->m_pFilterColorizeButton, dock->m_pFilterSmoothButton, dock->m_pFilterArtisticButton,
                           dock->m_pFilterPanoramaButton})
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    // Mask is the exception among the filters: with no key it is on, the others are off.
    EXPECT_TRUE(dock->m_pFilterMaskButton->isChecked());
    EXPECT_FALSE(dock->m_pPanoramaModeCheckBox->isChecked());
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);
    EXPECT_EQ(MP_UI_GetRadiusDisplayMode(), 0);
    // Neither the setup nor the load may ask for a recalculation.
    EXPECT_EQ(recalcs, 0);
}

TEST_F(DockProject, RoundTripOfFiltersPanoramaAndLists)
{
    dock->m_pFilterExposureButton->click();
    // Mask is saved as off, which differs from what a missing key gives, so the check after the
    // load proves that the stored false is read.
    dock->m_pFilterMaskButton->click();
    dock->m_pFilterPanoramaButton->setChecked(true);
    dock->m_pPanoramaModeCheckBox->setChecked(true);
    dock->m_pRadiusDisplayButton->setChecked(true);
    // Collapse(true) opens a box and Collapse(false) closes it, despite the name.
    dock->TonemappingCollapsible()->Collapse(true);
    dock->PostProcessCollapsible()->Collapse(false);
    {
        QSettings s(ini(), QSettings::IniFormat);
        dock->SaveProject(s, QString());
    }
    SetUp(); // a new project in between
    // SetUp does not touch these two, so they are switched off by hand; otherwise they would still
    // be on from before the save.
    dock->m_pPanoramaModeCheckBox->setChecked(false);
    dock->m_pRadiusDisplayButton->setChecked(false);
    QSettings s(ini(), QSettings::IniFormat);
    dock->LoadProject(s, QString());
    EXPECT_TRUE(dock->TonemappingCollapsible()->IsOpened());
    EXPECT_FALSE(dock->PostProcessCollapsible()->IsOpened());
    EXPECT_FALSE(dock->m_pFilterExposureButton->isChecked());
    EXPECT_TRUE(dock->m_pFilterEnhanceButton->isChecked());
    EXPECT_FALSE(dock->m_pFilterMaskButton->isChecked());
    // "PanoramaButton" true checks the filter through a click.
    EXPECT_TRUE(dock->m_pFilterPanoramaButton->isChecked());
    EXPECT_TRUE(dock->m_pPanoramaModeCheckBox->isChecked());
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 1);
    EXPECT_EQ(MP_UI_GetRadiusDisplayMode(), 1);
    // The modes outlive the dock, so they go back to 0 for the tests that follow.
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetRadiusDisplayMode(0);
}

TEST_F(DockProject, LoupeAndStructureKeysAreWrittenButNotRead)
{
    dock->m_fRadarActualX = 0.1f;
    dock->m_bRadarLocked = true;
    dock->setStructureType(4);
    dock->setStructureSliderValues(0.6f, 0.1f, 0.2f, 0.3f, 0.4f);
    // Types count from 0 and values from 1 in the key names: row 4, column 2 is
    // StructureDetectionRecoverTyp4/Value3.
    dock->m_fStructureRecoverValues[4][2] = 0.3f;
    {
        QSettings s(ini(), QSettings::IniFormat);
        dock->SaveProject(s, QString());
        EXPECT_EQ(s.value("PostProcessingDock/StructureDetectionTyp").toInt(), 4);
        EXPECT_FLOAT_EQ(s.value("PostProcessingDock/StructureDetectionValue2").toFloat(), 0.2f);
        // Compared exactly because this number was put straight into the array, while Value2 above
        // was set through a slider.
        EXPECT_EQ(s.value("PostProcessingDock/StructureDetectionRecoverTyp4/Value3").toFloat(), 0.3f);
    }
    dock->ResetRadarLabel();
    QSettings s(ini(), QSettings::IniFormat);
    dock->LoadProject(s, QString());
    // The file holds 0.1 and locked; 0.5 and unlocked are the values of ResetRadarLabel, so the
    // load has not taken the stored ones.
    EXPECT_EQ(dock->m_fRadarActualX, 0.5f);
    EXPECT_FALSE(dock->m_bRadarLocked);
    // After a load the assistant is at type 0 with 0.25, 1, 1, 1, 1; the
    // remembered rows stay.
    EXPECT_EQ(dock->getStructureType(), 0);
    EXPECT_FLOAT_EQ(dock->m_pStructureSmoothSlider->GetValueF(), 0.25f);
    for (HDRSlider *v : dock->m_pStructureValueSlider)
        EXPECT_FLOAT_EQ(v->GetValueF(), 1.0f);
    EXPECT_EQ(dock->m_fStructureRecoverValues[4][2], 0.3f);
}

TEST_F(DockProject, EditingModeIsReadOnlyWhenPresent)
{
    // Without the mode keys a load keeps the current mode, unlike the filter buttons, which fall
    // back to a default when their key is missing.
    dock->ModeFinishButton()->click();
    ASSERT_TRUE(dock->ModeFinishButton()->isChecked());
    {
        QSettings s(ini(), QSettings::IniFormat);
        dock->LoadProject(s, QString());
    }
    EXPECT_TRUE(dock->ModeFinishButton()->isChecked());
    {
        QSettings s(ini("mode.ini"), QSettings::IniFormat);
        // Set by hand because SaveProject does not write this key.
        s.setValue("PostProcessingDock/SplittedModeExpertChecked", true);
        s.setValue("PostProcessingDock/SplittedModeFinishChecked", false);
        dock->LoadProject(s, QString());
    }
    EXPECT_TRUE(dock->ModeExpertButton()->isChecked());
    EXPECT_FALSE(dock->ModeFinishButton()->isChecked());
    // At least one of the two must not be hidden. isHidden is used because isVisible is also false
    // for a child whose parent is not shown.
    EXPECT_FALSE(dock->OperatorStackedWidget()->isHidden() && dock->ChoosenFilterGroupBox()->isHidden());
}

TEST_F(DockProject, LoupeBoxStateSurvivesARestart)
{
    const QString path = ini("collapsibles.ini");
    SPostProcessingDockHost &host = HDRPostProcessingDockWidget::Host();
    // Each callback opens the file anew and closes it again, so every value passes through the INI
    // as it would between two runs. The lambdas hold references to locals of this test and must be
    // removed before it ends.
    host.collapsibleToSettings = [&](const QString &k, bool v) { QSettings(path, QSettings::IniFormat).setValue(k, v); };
    host.collapsibleContainsSettings = [&](const QString &k) { return QSettings(path, QSettings::IniFormat).contains(k); };
    host.collapsibleFromSettings = [&](const QString &k) {
        QSettings s(path, QSettings::IniFormat);
        // The condition covers both tests before the question mark: an empty or missing key gives
        // true, meaning open. A box built closed therefore stays closed only if this answer is not
        // applied when nothing is stored.
        return k.isEmpty() || !s.contains(k) ? true : s.value(k).toBool();
    };
    // Nothing stored: the box stays as built, also when built closed.
    dock->m_pRadarCollapsible->Collapse(false);
    dock->CollapsiblesFromSettings();
    EXPECT_FALSE(dock->m_pRadarCollapsible->IsOpened());
    dock->CollapsiblesToSettings();
    // The fallback is true, so the check passes only if false was really stored.
    EXPECT_FALSE(QSettings(path, QSettings::IniFormat).value("PostProcessingDock/Radar", true).toBool());
    // A project's own "Radar" key does not matter.
    dock->m_pRadarCollapsible->Collapse(true);
    {
        QSettings s(ini(), QSettings::IniFormat);
        s.setValue("PostProcessingDock/Radar", true);
        dock->LoadProject(s, QString());
    }
    // collapsibles.ini still says false, and that closes the box although it was opened and the
    // project says true.
    dock->CollapsiblesFromSettings();
    EXPECT_FALSE(dock->m_pRadarCollapsible->IsOpened());
    dock->m_pRadarCollapsible->Collapse(true);
    dock->CollapsiblesToSettings();
    dock->m_pRadarCollapsible->Collapse(false);
    dock->CollapsiblesFromSettings();
    EXPECT_TRUE(dock->m_pRadarCollapsible->IsOpened());
    // Without a main window nothing happens.
    host = SPostProcessingDockHost{};
    dock->m_pRadarCollapsible->Collapse(false);
    dock->CollapsiblesFromSettings();
    dock->CollapsiblesToSettings();
    EXPECT_FALSE(dock->m_pRadarCollapsible->IsOpened());
}

TEST_F(DockProject, InfoTextWithoutTranslationIsTheSourceText)
{
    QString text;
    dock->GetInfoText(text);
    EXPECT_EQ(text, "HDRPostProcessingDockWidget varnook VERSION_PRO</br>");
}

TEST_F(DockProject, StructureTypesRememberTheirValues)
{
    ASSERT_TRUE(dock->m_pStructureDetectionGroupBox->isHidden());
    EXPECT_EQ(dock->m_pStructureDetectionGroupBox->width(), 285);
    dock->m_pStructureTypButton[1]->click();
    EXPECT_EQ(dock->getStructureType(), 1);
    EXPECT_TRUE(dock->m_pStructureShowButton->isEnabled());
    dock->setStructureSliderValues(0.25f, 0.2f, 0.4f, 0.6f, 0.8f);
    // Emitted by hand for the first slider only, yet all four values are expected back when type 1
    // returns.
    emit dock->m_pStructureValueSlider[0]->valueUpdated();
    dock->m_pStructureTypButton[3]->click();
    EXPECT_EQ(dock->getStructureType(), 3);
    // Type 3 has not been used, so its row still holds the ones from SetUp.
    for (HDRSlider *v : dock->m_pStructureValueSlider)
        EXPECT_FLOAT_EQ(v->GetValueF(), 1.0f);
    dock->m_pStructureTypButton[1]->click();
    const float expected[4] = {0.2f, 0.4f, 0.6f, 0.8f};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(dock->m_pStructureValueSlider[i]->GetValueF(), expected[i], 0.01f) << i;
    EXPECT_EQ(dock->m_iStructureColor[1], 0x1F1FDF);
    // Three type clicks and one value change came before; a lower bound leaves room for further
    // updates.
    EXPECT_GE(recalcs, 3);

    // Zero, then the active type again: the zeros go into row 0 and the
    // type's remembered values come back.
    dock->m_pStructureToZeroButton->click();
    for (HDRSlider *v : dock->m_pStructureValueSlider)
        EXPECT_EQ(v->GetValueF(), 0.0f);
    dock->m_pStructureTypButton[1]->click();
    EXPECT_EQ(dock->getStructureType(), 1);
    EXPECT_NEAR(dock->m_pStructureValueSlider[3]->GetValueF(), 0.8f, 0.01f);
    EXPECT_EQ(dock->m_fStructureRecoverValues[0][0], 0.0f);

    // Type 9 shows three sliders; to-full still sets the hidden fourth.
    dock->m_pStructureTypButton[9]->click();
    EXPECT_TRUE(dock->m_pStructureValueSlider[3]->isHidden());
    // Set to 0 first so that the 1 below can only come from the to-full button.
    dock->m_pStructureValueSlider[3]->SetValueF(0.0f);
    dock->m_pStructureToFullButton->click();
    EXPECT_EQ(dock->m_pStructureValueSlider[3]->GetValueF(), 1.0f);

    // Type 0 unchecks and disables the show button; type 5 enables it.
    dock->m_pStructureShowButton->setChecked(true);
    dock->setStructureType(0);
    EXPECT_FALSE(dock->m_pStructureShowButton->isChecked());
    EXPECT_FALSE(dock->m_pStructureShowButton->isEnabled());
    dock->setStructureType(5);
    EXPECT_TRUE(dock->m_pStructureShowButton->isEnabled());
    EXPECT_FALSE(dock->m_pStructureShowButton->isChecked());
    // Two checked: the highest counts; none: 0.
    dock->m_pStructureTypButton[3]->setChecked(true);
    dock->m_pStructureTypButton[7]->setChecked(true);
    dock->m_pStructureTypButton[5]->setChecked(false);
    EXPECT_EQ(dock->getStructureType(), 7);
    for (QPushButton *b : dock->m_pStructureTypButton)
        b->setChecked(false);
    EXPECT_EQ(dock->getStructureType(), 0);
}
