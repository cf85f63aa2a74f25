// The HDR operator dock's project section and profile files.
#include "processing/hdroperatordockwidget.h"

#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>

#include <limits>

namespace hdroperatordockprojecttest {

// Each test gets its own dock, built without a parent, and its own temporary folder, so neither
// widget state nor files pass from one test to the next. The tests drive the dock's widgets
// directly, save or hand-write an ini file through ini(), and load it into a second dock or back
// into the first.
class OperatorDockProject : public testing::Test
{
protected:
    HDROperatorDockWidget dock{QStringLiteral("HDR Algorithmen"), nullptr};
    QString folder = testenv::makeTempDir(QStringLiteral("hdrdock-project"));
    QString ini(const char *name) const { return folder + QLatin1Char('/') + QLatin1String(name); }
};

TEST_F(OperatorDockProject, RoundTripWithoutSignals)
{
    dock.m_pPresetComboBox->setCurrentIndex(2); // Entropie normal
    dock.ParameterSlider(1, 3)->SetValueF(0.7f);
    // SetValueF is followed by a hand-raised valueUpdated, which is the signal the dock answers by
    // leaving the preset.
    emit dock.ParameterSlider(1, 3)->valueUpdated(); // leaves the preset: entry 0 shown
    dock.m_pSigmoidSlider->SetValueF(0.8f);
    dock.m_pDepthmapSmoothSlider->SetValueF(0.3f);
    dock.m_pDepthmapInvertButton->setChecked(true);
    SDeGhostValues v;
    v.group = true;
    v.local = false;
    v.localMethod = 1;
    v.blend = 0.75f;
    v.strength = 0.25f;
    v.panorama = true;
    dock.SetDeGhostValuesFromRAWDevelopment(v);
    {
        // The block ends the QSettings, whose destructor writes its pending keys to disk before a
        // second QSettings opens the same file.
        QSettings s(ini("a.ini"), QSettings::IniFormat);
        dock.SaveProject(s, QString());
    }
    // GetParameterValues gets a bare pointer and no length, so the vector must already hold all 11
    // * 256 = 2816 floats.
    std::vector<float> saved(11 * 256);
    dock.GetParameterValues(saved.data());
    // Read back from the dock rather than taken from v, so the later comparison is between two
    // docks, whatever the widgets do to the values.
    const SDeGhostValues savedDeGhost = dock.GetDeGhostValues();

    HDROperatorDockWidget other(QStringLiteral("HDR Algorithmen"), nullptr);
    // Moved off the first entry so that finding entry 0 after the load proves a reset and not just
    // an untouched start value.
    other.m_pFusionComboBox->setCurrentIndex(1);
    // The spies are attached after the fusion method was changed, so they count only what the load
    // emits.
    QSignalSpy updated(&other, &HDROperatorDockWidget::operatorUpdated);
    QSignalSpy forced(&other, &HDROperatorDockWidget::operatorUpdatedForced);
    QSettings s(ini("a.ini"), QSettings::IniFormat);
    other.LoadProject(s, QString());
    EXPECT_EQ(updated.count() + forced.count(), 0);
    // If a load blocks the dock's signals to stay silent, it has to lift the block again, or later
    // edits would go unnoticed.
    EXPECT_FALSE(other.signalsBlocked());
    EXPECT_EQ(other.m_pPresetComboBox->currentIndex(), 0); // the slider had left the preset
    EXPECT_EQ(other.GetCurrentHDRAlgorithmIndex(), 1);
    std::vector<float> loaded(11 * 256);
    other.GetParameterValues(loaded.data());
    // Vector equality is exact for all 2816 floats, so the values must survive the text form of
    // the ini file without rounding.
    EXPECT_EQ(loaded, saved);
    EXPECT_FLOAT_EQ(other.m_pSigmoidSlider->GetValueF(), dock.m_pSigmoidSlider->GetValueF());
    EXPECT_FLOAT_EQ(other.m_pDepthmapSmoothSlider->GetValueF(), dock.m_pDepthmapSmoothSlider->GetValueF());
    EXPECT_TRUE(other.m_pDepthmapInvertButton->isChecked());
    EXPECT_EQ(other.GetDeGhostValues(), savedDeGhost);
    // The fusion method is not stored: loading returns it to the first entry.
    EXPECT_EQ(other.m_pFusionComboBox->currentIndex(), 0);
    EXPECT_TRUE(other.m_pHDRMode1Button->isChecked());
}

// A new project selects "Entropie weich"; a project whose values had left
// their preset (entry 0 shown) keeps its operator and values on reopening.
TEST_F(OperatorDockProject, LeftPresetSurvivesANewProjectsPreset)
{
    dock.m_pPresetComboBox->setCurrentIndex(4); // Entropie sehr weich
    dock.ParameterSlider(1, 2)->SetValueF(0.3f);
    emit dock.ParameterSlider(1, 2)->valueUpdated();
    ASSERT_EQ(dock.m_pPresetComboBox->currentIndex(), 0);
    {
        QSettings s(ini("left.ini"), QSettings::IniFormat);
        dock.SaveProject(s, QString());
    }
    std::vector<float> saved(11 * 256);
    dock.GetParameterValues(saved.data());

    HDROperatorDockWidget other(QStringLiteral("HDR Algorithmen"), nullptr);
    // Brings the second dock to the state of a new project first. The load then has to change the
    // shown entry to 0, and that change must not disturb the operator or the values it reads.
    other.ResetPreset();
    QSettings s(ini("left.ini"), QSettings::IniFormat);
    other.LoadProject(s, QString());
    EXPECT_EQ(other.m_pPresetComboBox->currentIndex(), 0);
    EXPECT_EQ(other.GetCurrentHDRAlgorithmIndex(), 1);
    EXPECT_EQ(other.GetKernelName(), dock.GetKernelName());
    std::vector<float> loaded(11 * 256);
    other.GetParameterValues(loaded.data());
    EXPECT_EQ(loaded, saved);
}

TEST_F(OperatorDockProject, NoKeysGiveTheDefaults)
{
    // Both widgets are moved off their defaults so that the load has something to undo.
    dock.m_pSigmoidSlider->SetValueF(0.9f);
    dock.m_pDeGhostGroupBox->setChecked(true);
    // Nothing has written this file. QSettings treats an absent file as one without keys, so each
    // lookup falls back to its default.
    QSettings s(ini("empty.ini"), QSettings::IniFormat);
    dock.LoadProject(s, QString());
    EXPECT_EQ(dock.GetCurrentHDRAlgorithmIndex(), 0);
    EXPECT_EQ(dock.m_pPresetComboBox->currentIndex(), 0);
    // Preset 0 was already shown: the zeros of the sliders stay.
    std::vector<float> block(11 * 256, 1.0f);
    // The block was filled with ones, so an entry that the call left unwritten would show up as 1
    // instead of 0.
    dock.GetParameterValues(block.data());
    EXPECT_EQ(block, std::vector<float>(11 * 256, 0.0f));
    EXPECT_FLOAT_EQ(dock.ParameterSlider(1, 4)->GetValueF(), 0.0f);
    // The default of this slider is its centre value, not the 0.9 set above and not necessarily
    // zero.
    EXPECT_FLOAT_EQ(dock.m_pSigmoidSlider->GetValueF(), dock.m_pSigmoidSlider->GetCenterValueF());
    EXPECT_FALSE(dock.m_pDepthmapInvertButton->isChecked());
    const SDeGhostValues d = dock.GetDeGhostValues();
    EXPECT_FALSE(d.group);
    EXPECT_TRUE(d.local);
    EXPECT_EQ(d.localMethod, 2);
}

TEST_F(OperatorDockProject, StoredPresetAndOutOfRangeValues)
{
    // The stored values are QVariants so that one row type can hold integers and floats; the last
    // three fields are what the dock must show after loading.
    struct Case {
        QVariant preset, op, value;
        int presetAfter, opAfter;
        float glaettung; // operator 1, position 4
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        // The current preset again: the stored values stay.
        {0, 1, 0.3f, 0, 1, 0.3f},
        // Another preset ("Entropie weich") overwrites its five values.
        {3, 1, 0.3f, 3, 1, 0.2f},
        // Indices outside the lists give 0; values are clamped, NaN gives
        // the slider's default.
        {99, 99, 7.0f, 0, 0, 1.0f},
        {-1, -5, nan, 0, 0, 0.5f},
    };
    // A new dock per row keeps the preset and the values of one row from deciding the outcome of
    // the next.
    for (const Case &c : cases) {
        HDROperatorDockWidget d(QStringLiteral("HDR Algorithmen"), nullptr);
        const QString path = ini("case.ini");
        // The rows share one file name, so the file of the row before is removed first.
        QFile::remove(path);
        {
            QSettings s(path, QSettings::IniFormat);
            s.setValue(QStringLiteral("OperatorDock/Preset"), c.preset);
            s.setValue(QStringLiteral("OperatorDock/Operator"), c.op);
            // The numbers in the key are the arguments of ParameterSlider(1, 4), which is read
            // back below.
            s.setValue(QStringLiteral("OperatorDock/Operator0001/Parameter0004"), c.value);
        }
        QSettings s(path, QSettings::IniFormat);
        d.LoadProject(s, QString());
        EXPECT_EQ(d.m_pPresetComboBox->currentIndex(), c.presetAfter) << c.preset.toString().toStdString();
        EXPECT_EQ(d.GetCurrentHDRAlgorithmIndex(), c.opAfter);
        // In the second row 0.3 is stored but 0.2 is expected: when the stored preset differs from
        // the shown one, its value wins over the stored parameter. In the first row the preset
        // does not change and 0.3 stays.
        EXPECT_FLOAT_EQ(d.ParameterSlider(1, 4)->GetValueF(), c.glaettung) << c.value.toString().toStdString();
    }
}

TEST_F(OperatorDockProject, ProfileCompatibility)
{
    struct Case {
        std::vector<std::pair<const char *, int>> keys;
        int result;
    };
    // The results separate the stages of the check: no family or another family gives -1, the
    // right family alone gives -2, and a complete version with minor 32 gives -3. Family 11,
    // version 300, 3.31 with a build number gives 1.
    const Case cases[] = {
        {{}, -1},
        {{{"VersionFamily", 11}}, -2},
        {{{"VersionFamily", 11}, {"VersionVersion", 300}, {"VersionMajor", 3}, {"VersionMinor", 32}}, -3},
        {{{"VersionFamily", 12}, {"VersionVersion", 300}}, -1},
        {{{"VersionFamily", 11}, {"VersionVersion", 300}, {"VersionMajor", 3}, {"VersionMinor", 31},
          {"VersionBuild", 3465}},
         1},
    };
    int i = 0;
    for (const Case &c : cases) {
        // Each row gets its own file, p0.ini onwards. Because i is raised here, a failure message
        // below shows the row's index plus one. The temporary string lives until the end of the
        // statement, so its c_str() stays valid during the call.
        const QString path = ini(("p" + std::to_string(i++) + ".ini").c_str());
        {
            QSettings s(path, QSettings::IniFormat);
            for (const auto &[k, v] : c.keys)
                s.setValue(QLatin1String(k), v);
        }
        EXPECT_EQ(HDROperatorDockWidget::IsProfileCompatible(path), c.result) << i;
    }
    // A saved profile is compatible and loads back.
    dock.m_pPresetComboBox->setCurrentIndex(4);
    QString error;
    // An assertion, because the checks that follow need the written file; the error text is
    // printed only if saving fails.
    ASSERT_TRUE(dock.SaveProfile(ini("saved.ini"), &error)) << error.toStdString();
    EXPECT_EQ(HDROperatorDockWidget::IsProfileCompatible(ini("saved.ini")), 1);
    HDROperatorDockWidget other(QStringLiteral("HDR Algorithmen"), nullptr);
    // LoadProfile reports success with the same 1 that IsProfileCompatible gives for a matching
    // file.
    EXPECT_EQ(other.LoadProfile(ini("saved.ini")), 1);
    EXPECT_EQ(other.m_pPresetComboBox->currentIndex(), 4);
}

} // namespace hdroperatordockprojecttest
