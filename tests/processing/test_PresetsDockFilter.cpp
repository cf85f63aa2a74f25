// The presets dock's filter (categories, search, search tags) and its
// project section.

#include "gui/base/IProject.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "tests/processing/PresetsDockTestUtil.h"
#include "tests/support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTest>

using namespace pptest;

namespace {

QStringList Shown(HDRPresetsDockWidget &dock)
{
    QStringList names;
    for (int i = 0; i < dock.GetPresetCount(); ++i)
        if (dock.GetPresetGroupBox(unsigned(i))->m_bShown)
            names << dock.GetPresetGroupBox(unsigned(i))->title();
    return names;
}

} // namespace

TEST_F(PresetsDockTest, UserButtonCountsReadableUserPresets)
{
    WritePreset(BuiltIn("varnookpp_v3_a.ini"), "Alpen", "landscape");
    {
        auto dock = MakeDock();
        EXPECT_FALSE(dock->GetFilterButton(1)->isEnabled());
        EXPECT_EQ(dock->GetFilterButton(1)->text(), "Benutzer");
        EXPECT_EQ(dock->GetFilterButton(0)->text(), "Alle: 1");
        EXPECT_TRUE(dock->GetFilterButton(0)->isChecked());
    }
    for (const char *n : {"varnookpp_vu_000000.ini", "varnookpp_vu_000001.ini", "varnookpp_vu_000002.ini"})
        WritePreset(User(n), n, "user");
    auto dock = MakeDock();
    EXPECT_TRUE(dock->GetFilterButton(1)->isEnabled());
    EXPECT_EQ(dock->GetFilterButton(1)->text(), "Benutzer: 3");
    EXPECT_EQ(dock->GetFilterButton(0)->text(), "Alle: 4");
    EXPECT_TRUE(dock->GetPresetGroupBox(1)->m_bEditable);
    EXPECT_TRUE(dock->GetPresetGroupBox(1)->m_bUserPreset);
}

TEST_F(PresetsDockTest, TypingSwitchesToAllAndMatchesNamesAndTagsInAnyCase)
{
    WritePreset(BuiltIn("varnookpp_v3_a.ini"), "Klarer Himmel", "landscape");
    WritePreset(BuiltIn("varnookpp_v3_b.ini"), "Stadt", "architecture", "Architektur, Klar");
    WritePreset(BuiltIn("varnookpp_v3_c.ini"), "Wald", "landscape", "Landschaft");
    WritePreset(BuiltIn("varnookpp_v3_d.ini"), "Kaputt", "natural");
    // A preset that lost an operator is never shown nor counted.
    QFile broken(BuiltIn("varnookpp_v3_e.ini"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("DisplayName=Klarheit\nCategory=landscape\n[Operator_000000]\nKernel=MP_calcPixelNoSuch\n");
    broken.close();
    env().isKnownKernel = [](const QString &k) { return k != "MP_calcPixelNoSuch"; };
    auto dock = MakeDock();
    dock->show();
    EXPECT_EQ(dock->GetFilterButton(0)->text(), "Alle: 4");
    EXPECT_EQ(dock->GetFilterButton(4)->text(), "Landschaft: 2");

    QTest::mouseClick(dock->GetFilterButton(4), Qt::LeftButton);
    EXPECT_EQ(Shown(*dock), QStringList({"Klarer Himmel", "Wald"}));
    chosen.clear();
    QTest::keyClicks(dock->GetSearchLineEdit(), "kla");
    EXPECT_TRUE(dock->GetFilterButton(0)->isChecked());
    EXPECT_FALSE(dock->GetFilterButton(4)->isChecked());
    EXPECT_EQ(Shown(*dock), QStringList({"Klarer Himmel", "Stadt"}));
    EXPECT_TRUE(chosen.empty()); // switching to "Alle" selects nothing
    EXPECT_EQ(dock->GetFilterTagComboBox()->currentIndex(), 0);

    // A category button empties the search.
    QTest::mouseClick(dock->GetFilterButton(5), Qt::LeftButton);
    EXPECT_TRUE(dock->GetSearchLineEdit()->text().isEmpty());
    EXPECT_EQ(Shown(*dock), QStringList({"Stadt"}));
    // With no button checked nothing is shown.
    for (int i = 0; i < dock->GetFilterButtonCount(); ++i)
        dock->GetFilterButton(i)->setChecked(false);
    dock->setAllVisibleStates();
    EXPECT_TRUE(Shown(*dock).isEmpty());
}

// The tag list offers the parts of the tags between their commas, each
// once and whole: a name with a hyphen or a space is not cut into words. A
// preset the dock refused offers nothing: its entries would lead to no card.
TEST_F(PresetsDockTest, TagPartsAreEntriesOnceAndWhole)
{
    WritePreset(BuiltIn("varnookpp_v3_a.ini"), "A", "natural", "Natürlich, Klar");
    WritePreset(BuiltIn("varnookpp_v3_b.ini"), "B", "natural", "Natürlich, Klar");
    WritePreset(BuiltIn("varnookpp_v3_c.ini"), "C", "natural", "Klar");
    WritePreset(BuiltIn("varnookpp_v3_d.ini"), "D", "artistic", "Künstlerisch,Kunst, Schwarz-Weiß ,  Sin City");
    CPostProcessing refused;
    refused.SetDisplayName("E");
    refused.SetCategory("natural");
    refused.SetSearchTag("Natürlich, Lücken");
    refused.Operators().append(Op("MP_calcPixelNoSuch", {Param(PP_PARAM_SLIDER, {0.5f}), Param(PP_PARAM_GEOMETRY, {})}));
    ASSERT_TRUE(refused.ToSettings(BuiltIn("varnookpp_v3_e.ini"), false));
    env().isKnownKernel = [](const QString &k) { return k != "MP_calcPixelNoSuch"; };
    auto dock = MakeDock();
    ASSERT_TRUE(dock->GetPresetGroupBox(4)->m_bLoadFailed);
    EXPECT_EQ(dock->FilterTags(), QList<QString>({"", "", "Natürlich", "Klar", "Künstlerisch", "Kunst",
                                                  "Schwarz-Weiß", "Sin City"}));
    EXPECT_EQ(dock->GetFilterTagComboBox()->count(), 8);
    EXPECT_EQ(dock->GetFilterTagComboBox()->currentIndex(), 1);

    // Choosing a word filters by it; typing it selects its entry.
    dock->GetFilterTagComboBox()->setCurrentIndex(2);
    EXPECT_EQ(dock->GetSearchLineEdit()->text(), "Natürlich");
    EXPECT_EQ(Shown(*dock), QStringList({"A", "B"}));
    dock->GetSearchLineEdit()->setText("Klar");
    EXPECT_EQ(dock->GetFilterTagComboBox()->currentIndex(), 3);
    dock->GetFilterTagComboBox()->setCurrentIndex(0);
    EXPECT_TRUE(dock->GetSearchLineEdit()->text().isEmpty());
    EXPECT_EQ(dock->GetFilterTagComboBox()->currentIndex(), 1);
}

class PresetsDockProjectTest : public PresetsDockTest
{
protected:
    void SetUp() override
    {
        PresetsDockTest::SetUp();
        project = testenv::makeTempDir("project");
        data = project + "/data";
        QDir().mkpath(data);
    }
    QString project, data;
};

TEST_F(PresetsDockProjectTest, SelectionAndScrollPositionTravelWithTheProject)
{
    for (const char *n : {"varnookpp_v3_1.ini", "varnookpp_v3_2.ini", "varnookpp_v3_3.ini", "varnookpp_v3_4.ini",
                          "varnookpp_v3_5.ini"})
        WritePreset(BuiltIn(n), n, "natural");
    QMainWindow window;
    auto dock = MakeDock(&window);
    window.addDockWidget(Qt::RightDockWidgetArea, dock.get());
    window.resize(800, 500);
    window.show();
    QScrollBar *bar = dock->GetPresetScrollArea()->verticalScrollBar();
    ASSERT_GE(bar->maximum(), 420);
    dock->GetPresetGroupBox(2)->SetLabelHighlight(true);
    bar->setValue(420);
    const QString ini = project + "/p.ini";
    {
        QSettings settings(ini, QSettings::IniFormat);
        dock->SaveProject(settings, data);
    }
    {
        QSettings settings(ini, QSettings::IniFormat);
        EXPECT_EQ(settings.value("PresetsDock/Selected").toInt(), 2);
        EXPECT_EQ(settings.value("PresetsDock/ScrollVerPos").toInt(), 420);
        EXPECT_TRUE(settings.value("Filter/Button0").toBool());
        EXPECT_FALSE(settings.value("Filter/Button1").toBool());
    }
    dock->resetLabelHighlights();
    bar->setValue(0);
    applied.clear();
    {
        QSettings settings(ini, QSettings::IniFormat);
        dock->LoadProject(settings, data);
    }
    QCoreApplication::processEvents(); // the re-layout settles
    ASSERT_GE(bar->maximum(), 420);
    dock->CreateAllPreviews(true);
    EXPECT_TRUE(dock->GetPresetGroupBox(2)->IsLabelHighlighted());
    ASSERT_FALSE(applied.empty());
    EXPECT_EQ(applied.back().card, dock->GetPresetGroupBox(2));
    EXPECT_FALSE(applied.back().thumbnail);
    EXPECT_EQ(bar->value(), 420);

    // No highlighted card: -1.
    dock->resetLabelHighlights();
    QSettings settings(project + "/q.ini", QSettings::IniFormat);
    dock->SaveProject(settings, data);
    EXPECT_EQ(settings.value("PresetsDock/Selected").toInt(), -1);
}

TEST_F(PresetsDockProjectTest, StoredUserCategoryWithoutUserPresetsShowsAll)
{
    WritePreset(BuiltIn("varnookpp_v3_1.ini"), "1", "natural");
    auto dock = MakeDock();
    QSettings settings(project + "/p.ini", QSettings::IniFormat);
    settings.setValue("Filter/Button1", true);
    dock->LoadProject(settings, data);
    EXPECT_TRUE(dock->GetFilterButton(0)->isChecked());
    EXPECT_FALSE(dock->GetFilterButton(1)->isChecked());
    EXPECT_EQ(Shown(*dock), QStringList({"1"}));
}

// Modified presets are stored under their own file names and found again;
// other files of the data folder stay, unmodified cards leave no file.
TEST_F(PresetsDockProjectTest, ModifiedPresetsAreCopiedAndOtherFilesStay)
{
    WritePreset(BuiltIn("varnookpp_v3_1.ini"), "Eins", "natural", QString(), 5, 0.1f);
    WritePreset(BuiltIn("varnookpp_v3_2.ini"), "Zwei", "natural", QString(), 6, 0.2f);
    WritePreset(User("varnookpp_v3_1.ini"), "Fremd", "user", QString(), 5, 0.3f); // not a user file name
    QFile other(data + "/exposure_0.raw");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("pixels");
    other.close();
    WritePreset(data + "/varnookpp_v3_2.ini", "alt", "natural"); // left by an older save

    auto dock = MakeDock();
    HDRPresetGroupBox *one = dock->GetPresetGroupBox(0);
    one->GetPostProcessing()->Operators()[0].lParameters[0].pfValues[0] = 0.75f;
    one->SetReloadButtonEnabledState(true);
    QSettings settings(project + "/p.ini", QSettings::IniFormat);
    dock->SaveProject(settings, data);
    EXPECT_TRUE(QFile::exists(data + "/exposure_0.raw"));
    EXPECT_TRUE(QFile::exists(data + "/varnookpp_v3_1.ini"));
    EXPECT_FALSE(QFile::exists(data + "/varnookpp_v3_2.ini"));

    dock->ResetAllPresets();
    EXPECT_FLOAT_EQ(one->GetPostProcessing()->Operators()[0].lParameters[0].pfValues[0], 0.1f);
    dock->LoadProject(settings, data);
    EXPECT_FLOAT_EQ(one->GetPostProcessing()->Operators()[0].lParameters[0].pfValues[0], 0.75f);
    EXPECT_TRUE(one->IsReloadButtonEnabled());
    EXPECT_EQ(one->GetPostProcessing()->GetSettingsPath(), BuiltIn("varnookpp_v3_1.ini"));
    EXPECT_FALSE(dock->GetPresetGroupBox(1)->IsReloadButtonEnabled());
}

// A modified preset whose copy cannot be written fails the project save:
// the project writer then keeps the previous project and says so, instead
// of a project that lost the card's changes.
TEST_F(PresetsDockProjectTest, ACopyThatCannotBeWrittenFailsTheSave)
{
    WritePreset(BuiltIn("varnookpp_v3_1.ini"), "Eins", "natural");
    auto dock = MakeDock();
    dock->GetPresetGroupBox(0)->SetReloadButtonEnabledState(true);
    // A folder stands under the copy's name.
    ASSERT_TRUE(QDir().mkpath(data + "/varnookpp_v3_1.ini/x"));
    QSettings settings(project + "/p.ini", QSettings::IniFormat);
    IProject::Save(settings, data); // no participants: clears the failure of an earlier save
    ASSERT_FALSE(IProject::SaveFailed());
    dock->SaveProject(settings, data);
    EXPECT_TRUE(IProject::SaveFailed());
    EXPECT_TRUE(IProject::SaveFailure().endsWith("varnookpp_v3_1.ini")) << IProject::SaveFailure().toStdString();
}

// An empty data-folder path names the working folder (the program's own):
// nothing is deleted or written there.
TEST_F(PresetsDockProjectTest, EmptyDataFolderIsRefused)
{
    WritePreset(BuiltIn("varnookpp_v3_1.ini"), "Eins", "natural");
    auto dock = MakeDock();
    dock->GetPresetGroupBox(0)->SetReloadButtonEnabledState(true);
    const QString work = testenv::makeTempDir("workdir");
    QFile keep(work + "/keep.txt");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    const QString before = QDir::currentPath();
    QDir::setCurrent(work);
    {
        QSettings settings(project + "/p.ini", QSettings::IniFormat);
        dock->SaveProject(settings, QString());
    }
    QDir::setCurrent(before);
    EXPECT_TRUE(QFile::exists(work + "/keep.txt"));
    EXPECT_EQ(QDir(work).entryList(QDir::Files), QStringList({"keep.txt"}));
}

// Two modified user presets with the same time stamp each get their own
// copy back: the display name decides, and no card takes two copies.
TEST_F(PresetsDockProjectTest, EqualTimeStampsAreToldApartByName)
{
    WritePreset(BuiltIn("varnookpp_v3_1.ini"), "Eins", "natural");
    WritePreset(User("varnookpp_vu_000000.ini"), "Mein Blau", "user", QString(), 777, 0.1f);
    WritePreset(User("varnookpp_vu_000001.ini"), "Mein Rot", "user", QString(), 777, 0.2f);
    auto dock = MakeDock();
    HDRPresetGroupBox *blue = dock->GetPresetGroupBox(1);
    HDRPresetGroupBox *red = dock->GetPresetGroupBox(2);
    blue->GetPostProcessing()->Operators()[0].lParameters[0].pfValues[0] = 0.61f;
    red->GetPostProcessing()->Operators()[0].lParameters[0].pfValues[0] = 0.62f;
    blue->SetReloadButtonEnabledState(true);
    red->SetReloadButtonEnabledState(true);
    QSettings settings(project + "/p.ini", QSettings::IniFormat);
    dock->SaveProject(settings, data);
    // Saved in another installation under other file numbers, in the
    // opposite order.
    QFile::rename(data + "/varnookpp_vu_000000.ini", data + "/varnookpp_vu_000009.ini");
    QFile::rename(data + "/varnookpp_vu_000001.ini", data + "/varnookpp_vu_000005.ini");
    dock->ResetAllPresets();
    dock->LoadProject(settings, data);
    EXPECT_FLOAT_EQ(blue->GetPostProcessing()->Operators()[0].lParameters[0].pfValues[0], 0.61f);
    EXPECT_FLOAT_EQ(red->GetPostProcessing()->Operators()[0].lParameters[0].pfValues[0], 0.62f);
    EXPECT_TRUE(blue->IsReloadButtonEnabled());
    EXPECT_TRUE(red->IsReloadButtonEnabled());
}
