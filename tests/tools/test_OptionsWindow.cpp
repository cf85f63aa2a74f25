// The settings window built offscreen: first start, reading a file into the
// controls, apply and change tracking, the disk rule, the export name rules,
// the luminance sliders, the accessors and the screenshots of the tabs.

#include "tests/tools/ToolsTestUtil.h"
#include "tests/support/CoreHolder.h"

#include "core/runtime/MP_settings.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "gui/widgets/HDRSlider.h"
#include "gui/windows/HDRDialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>
#include <QApplication>
#include <QFileDialog>

#include <iterator>
#include <map>
#include <memory>
#include <thread>
#include <utility>

using namespace toolstest;

namespace {

// A window in a fresh home, optionally over an options file prepared by
// `prepare`, with a volume of `diskGiB`.
struct Fixture
{
    // Order matters here: the home and the disk size are in force before the body runs, and the
    // locales and the options file are in place before the window is built. The window reads these
    // in its constructor, so a later change would not reach the tested start.
    explicit Fixture(const QString &tag, double diskGiB = 500.0,
                     const std::function<void(QSettings &)> &prepare = {})
        : home(tag)
        , disk(diskGiB)
    {
        offerLocales({"de_DE", "en_GB"});
        if (prepare) {
            QDir().mkpath(platform::userFolder());
            // Leaves scope before the window is built, and its destructor puts the prepared keys
            // on disk.
            QSettings s(optionsFile(), QSettings::IniFormat);
            prepare(s);
        }
        window = std::make_unique<HDROptionsWindow>(nullptr);
    }
    ~Fixture() { window.reset(); }
    ScopedHome home;
    ScopedDiskSize disk;
    ScopedCapture capture;
    std::unique_ptr<HDROptionsWindow> window;
};

// Stands in for a user's drag: the value is set first, then the signal is emitted by hand so that
// connected slots run within this call and read the new position.
void moveSlider(HDRSlider *slider, float value)
{
    slider->SetValueF(value);
    emit slider->valueUpdated();
}

// A complete file as the program writes it, then changed by `edit`.
std::function<void(QSettings &)> completeFileWith(const std::function<void(QSettings &)> &edit)
{
    // The edit is captured by copy, since the returned function outlives the argument it was made
    // from. Defaults are written first and the edit comes last, so a test can remove or overwrite
    // single keys of a file that otherwise has them all.
    return [edit](QSettings &s) {
        SOptionsValues v;
        OptionsFile::ApplyDefaults(v, 1 | 2 | 8 | 16, OptionsFile::SContext());
        OptionsFile::Write(s, v);
        edit(s);
    };
}

} // namespace

// Walks through a whole first start: no file is prepared, so the one found afterwards was written
// by the constructor, and the controls must agree with it. The last part puts an unknown key into
// that file and applies, which rewrites the file and leaves the 67 known keys.
TEST(OptionsWindow, FirstStartWritesAllDefaultsReadsThemBackAndApplyDropsUnknownKeys)
{
    Fixture f("first");
    HDROptionsWindow *w = f.window.get();
    EXPECT_EQ(g_pOptionsWindow, w);
    ASSERT_TRUE(QFile::exists(optionsFile()));
    {
        const QSettings s(optionsFile(), QSettings::IniFormat);
        EXPECT_EQ(s.allKeys().size(), 67);
        EXPECT_EQ(s.value("external/editor_cs6").toString(), "gimp.desktop");
        EXPECT_EQ(s.value("external/index").toInt(), 1);
        EXPECT_EQ(s.value("ProgressBar/m_pProgressBarComboBox").toInt(), 3);
    }
    // The controls show the defaults; slot 1 is selected because slot 0 is empty.
    EXPECT_EQ(w->m_iExternalIndex, 1);
    EXPECT_TRUE(w->m_pExternalCheckBox[1]->isChecked());
    EXPECT_FALSE(w->m_pExternalCheckBox[0]->isChecked());
    EXPECT_EQ(w->m_pExternalCheckBox[1]->text(), w->m_sExternalName[1]);
    EXPECT_EQ(w->m_pExportSuffixLineEdit->text(), "VARNOOK");
    EXPECT_EQ(w->m_pExportPrefixLineEdit->text(), "");
    EXPECT_EQ(w->m_pProgressBarComboBox->currentIndex(), 3);
    EXPECT_EQ(w->m_pUndoMaxAmount->currentIndex(), 5);
    EXPECT_EQ(w->m_pFFjpgQualitySlider->GetValueInt(), 95);
    EXPECT_TRUE(w->m_pBatchAutoAddExtensionCheckBox->isChecked());
    EXPECT_FALSE(w->m_pAutoUndoRAWCheckBox->isChecked());
    EXPECT_EQ(MP_UI_GetCompressionLevel(), 1);
    EXPECT_TRUE(f.capture.failures.isEmpty());

    QSettings(optionsFile(), QSettings::IniFormat).setValue("stray/key", 1);
    w->applyClicked();
    const QSettings s(optionsFile(), QSettings::IniFormat);
    EXPECT_EQ(s.allKeys().size(), 67);
    EXPECT_FALSE(s.contains("stray/key"));
}

TEST(OptionsWindow, ReadsTheFileIntoTheControlsWithTheMissingKeyRules)
{
    {
        // 12 is one past the last slot, and the window must show the same fallback as the reader:
        // slot 0, not the default slot 1.
        Fixture f("index12", 500.0, completeFileWith([](QSettings &s) { s.setValue("external/index", 12); }));
        EXPECT_EQ(f.window->m_iExternalIndex, 0);
        EXPECT_TRUE(f.window->m_pExternalCheckBox[0]->isChecked());
        EXPECT_FALSE(f.window->m_pExternalCheckBox[1]->isChecked());
    }
    {
        Fixture f("missing", 500.0, completeFileWith([](QSettings &s) {
                      s.remove("external/index");
                      s.setValue("gamma/view", true);
                      s.remove("gamma/view");
                      s.remove("automatics/m_pAutoInfoBoxCheckBox");
                      s.setValue("ProgressBar/m_pProgressBarComboBox", 0);
                      s.remove("ProgressBar/m_pProgressBarComboBox");
                      s.setValue("automatics/m_pAutoPOIFullsizeCheckBox", true);
                  }));
        HDROptionsWindow *w = f.window.get();
        EXPECT_EQ(w->m_iExternalIndex, 0);
        EXPECT_FALSE(w->m_pGammaViewCheckBox->isChecked());
        EXPECT_TRUE(w->m_pAutoInfoBoxCheckBox->isChecked());
        EXPECT_EQ(w->m_pProgressBarComboBox->currentIndex(), 3);
        EXPECT_TRUE(w->m_pAutoPOIFullsizeCheckBox->isChecked()) << "hidden controls keep what the file says";
        // The constructor rewrites the file, so this shows that the value of a control the user
        // cannot see survives the trip from file to control and back.
        EXPECT_TRUE(QSettings(optionsFile(), QSettings::IniFormat).value("automatics/m_pAutoPOIFullsizeCheckBox").toBool());
    }
}

TEST(OptionsWindow, CompressionLevelAndToolTipStateReachCoreAndFile)
{
    struct Case
    {
        float position;
        int level;
    };
    // The level is the position times five: 0.2 gives 1, 1.0 gives 5, and 0.0 gives 0, which is a
    // real setting and not taken for a missing one.
    for (const Case c : {Case{0.2f, 1}, Case{1.0f, 5}, Case{0.0f, 0}}) {
        SCOPED_TRACE(c.position);
        Fixture f("compression", 500.0,
                  completeFileWith([&c](QSettings &s) { s.setValue("compression/level", QVariant(c.position)); }));
        EXPECT_EQ(MP_UI_GetCompressionLevel(), c.level);
    }
    Fixture f("tooltips");
    QFile file(optionsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Looks at the raw text, because QSettings would hide how the state is stored. The line breaks
    // on both sides keep a longer key name or a value such as 20 from matching.
    EXPECT_TRUE(file.readAll().contains("\nenabled=2\n"));
    file.close();
    f.window->m_pToolTipsCheckBox->setChecked(false);
    f.window->applyClicked();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\nenabled=0\n"));
}

TEST(OptionsWindow, LanguageListOffersInstalledTranslationsOnly)
{
    struct Case
    {
        QStringList installed;
        QStringList names;
        QStringList codes;
    };
    // With nothing installed the list still offers English, so it is not left empty; with German
    // and French installed, English is absent.
    const Case cases[] = {{{}, {"English GB"}, {"en_GB"}},
                          {{"de_DE", "fr_FR"}, {"Deutsch", "French"}, {"de_DE", "fr_FR"}}};
    for (const Case &c : cases) {
        ScopedHome home("language");
        ScopedCapture capture;
        offerLocales(c.installed);
        HDROptionsWindow w(nullptr);
        QStringList names, codes;
        for (int i = 0; i < w.m_pLanguageComboBox->count(); ++i) {
            names << w.m_pLanguageComboBox->itemText(i);
            codes << w.m_pLanguageComboBox->itemData(i).toString();
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(codes, c.codes);
        EXPECT_TRUE(capture.warnings.isEmpty()) << "selecting the current locale is no change";
    }
}

TEST(OptionsWindow, UndoFreeSpaceFollowsTheInjectedDiskSize)
{
    struct Case
    {
        double gib;
        double value, minimum, maximum;
    };
    // A tenth of the volume, at least 1: 250.7 gives 25 with a maximum of 250, while 8.0 would
    // give 0.8 and is raised to 1. With -1, an unknown volume, the range shrinks to the single
    // value 1.
    for (const Case c : {Case{250.7, 25, 1, 250}, Case{8.0, 1, 1, 8}, Case{-1.0, 1, 1, 1}}) {
        SCOPED_TRACE(c.gib);
        Fixture f("disk", c.gib);
        EXPECT_EQ(f.window->m_pUndoSafetyMemSpinBox->value(), c.value);
        EXPECT_EQ(f.window->m_pUndoSafetyMemSpinBox->minimum(), c.minimum);
        EXPECT_EQ(f.window->m_pUndoSafetyMemSpinBox->maximum(), c.maximum);
    }
}

TEST(OptionsWindow, FourTabsCalculationPageHiddenAndApplyButtonTracksChanges)
{
    Fixture f("tabs");
    HDROptionsWindow *w = f.window.get();
    QStringList tabs;
    for (int i = 0; i < w->m_pTabWidget->count(); ++i)
        tabs << w->m_pTabWidget->tabText(i);
    EXPECT_EQ(tabs, QStringList({"Programm", "Export", "Speicherformate", "Automatiken"}));
    // indexOf gives -1 for a widget that is no page of the tab widget: the calculation page
    // exists, with its controls, but no tab leads to it.
    EXPECT_EQ(w->m_pTabWidget->indexOf(w->m_pCalcPage), -1);

    EXPECT_FALSE(w->m_pApplyButton->isEnabled());
    // Moves away from the first tab and makes a change before the window is shown, so that both
    // checks after show() have something to reset.
    w->m_pTabWidget->setCurrentIndex(2);
    w->m_pFFpngInterlaceCheckBox->setChecked(true);
    w->show();
    EXPECT_EQ(w->m_pTabWidget->currentIndex(), 0) << "showing starts on the first tab";
    EXPECT_FALSE(w->m_pApplyButton->isEnabled()) << "and with nothing to apply";
    w->m_pFFpngInterlaceCheckBox->setChecked(false);
    for (int i = 0; i < 4; ++i)
        w->m_pTabWidget->setCurrentIndex(i);
    EXPECT_EQ(w->m_pInfoArea->toPlainText(), HDROptionsWindow::tr("HDROptionsWindow Automatics"));
    EXPECT_FALSE(w->m_pCalcPage->isVisible());
    for (QGroupBox *g : w->m_pCalcPage->findChildren<QGroupBox *>())
        EXPECT_FALSE(g->isVisible());
    EXPECT_TRUE(w->m_pSampleRateButton[1]->isChecked());
    EXPECT_FALSE(w->m_pSampleRateButton[4]->isChecked());
    EXPECT_FALSE(w->m_pPathLineEdit[HDROptionsWindow::eSERIES]->isVisible());

    // Brings the window to a known state first, as the edits above may have switched the button
    // on. From there one change must enable it and one apply must disable it again.
    w->applyClicked();
    EXPECT_FALSE(w->m_pApplyButton->isEnabled());
    w->m_pFFpngInterlaceCheckBox->setChecked(true);
    EXPECT_TRUE(w->m_pApplyButton->isEnabled());
    w->applyClicked();
    EXPECT_FALSE(w->m_pApplyButton->isEnabled());
    EXPECT_TRUE(QSettings(optionsFile(), QSettings::IniFormat).value("fileformat/m_pFFpngInterlaceCheckBox").toBool());
    w->hide();
}

TEST(OptionsWindow, PrefixAndSuffixAreCleanedAndTheExampleNameFollows)
{
    Fixture f("names");
    HDROptionsWindow *w = f.window.get();
    // Only the slash and the colon are replaced here, each by one underscore; space, #, +,
    // brackets, minus, underscore and digits stay. setText does not emit textEdited, so the
    // cleaning has to work for text set by code too.
    w->m_pExportPrefixLineEdit->setText("a/b:c #+()-_9");
    EXPECT_EQ(w->m_pExportPrefixLineEdit->text(), "a_b_c #+()-_9");
    w->m_pExportSuffixLineEdit->setText("x:y");
    EXPECT_EQ(w->m_pExportSuffixLineEdit->text(), "x_y");

    w->m_pExportPrefixLineEdit->setText("P");
    w->m_pExportSuffixLineEdit->setText("S");
    w->m_pExportFormatComboBox->setCurrentIndex(1);
    // The underscores belong to the prefix and the suffix: P and S give P_ and _S around the name,
    // and with both fields empty, as below, no underscore is left over.
    EXPECT_EQ(w->m_pExportFileNameLabel->text(), "-> <b>P_" + HDROptionsWindow::tr("Dateiname") + "_S.jpg</b>");
    w->m_pExportPrefixLineEdit->clear();
    w->m_pExportSuffixLineEdit->clear();
    w->m_pExportFormatComboBox->setCurrentIndex(2);
    EXPECT_EQ(w->m_pExportFileNameLabel->text(), "-> <b>" + HDROptionsWindow::tr("Dateiname") + ".tiff</b>");
}

TEST(OptionsWindow, LuminanceSlidersKeepTheirSumAndPresetsSetQuantisedWeights)
{
    Fixture f("luminance");
    HDROptionsWindow *w = f.window.get();
    EXPECT_EQ(w->m_pLuminancePresetsComboBox->currentIndex(), 1);
    EXPECT_EQ(w->m_pLuminanceRSlider->GetValueInt(), 33);

    // Full red takes the whole sum and drives green and blue to 0. Going back to 0.5 then frees
    // 0.5 with no ratio left to divide it by, and the two share it evenly, 0.25 each.
    moveSlider(w->m_pLuminanceRSlider, 1.0f);
    EXPECT_FLOAT_EQ(w->m_pLuminanceGSlider->GetValueF(), 0.0f);
    EXPECT_FLOAT_EQ(w->m_pLuminanceBSlider->GetValueF(), 0.0f);
    moveSlider(w->m_pLuminanceRSlider, 0.5f);
    EXPECT_FLOAT_EQ(w->m_pLuminanceGSlider->GetValueF(), 0.25f);
    EXPECT_FLOAT_EQ(w->m_pLuminanceBSlider->GetValueF(), 0.25f);
    EXPECT_FLOAT_EQ(w->m_pLuminanceRSlider->GetValueF(), 0.5f);

    w->m_pLuminancePresetsComboBox->setCurrentIndex(w->m_pLuminancePresetsComboBox->findText("SDTV"));
    // The sliders hold rounded positions, so 0.299 cannot be compared directly. A probe slider
    // takes the same weight and gives the number it is rounded to; the match holds only while its
    // rounding agrees with that of the luminance sliders.
    HDRSlider probe(nullptr, "", "", "", "", 0, 100, 5, 1, true, "", false);
    const float expected[3] = {0.299f, 0.587f, 0.114f};
    HDRSlider *sliders[3] = {w->m_pLuminanceRSlider, w->m_pLuminanceGSlider, w->m_pLuminanceBSlider};
    for (int i = 0; i < 3; ++i) {
        probe.SetValueF(expected[i]);
        EXPECT_EQ(sliders[i]->GetValueInt(), probe.GetValueInt()) << i;
    }
    moveSlider(w->m_pLuminanceGSlider, 0.7f);
    EXPECT_EQ(w->m_pLuminancePresetsComboBox->currentText(), "Benutzer");

    // Weights handed to the core and to other threads. Every calculation
    // reads them, a full-size run in the background too: it gives the core
    // back before they change.
    {
        // Holds the core from a background run while this thread sets new weights. The call has to
        // wait until that run gives way; Finish then reports how the run ended.
        testsupport::CYieldingCoreHolder holder;
        ASSERT_TRUE(holder.Start()) << "the background run took the core";
        w->SetLuminanceRGBSliderValues(0.2f, 0.3f, 0.5f);
        EXPECT_EQ(holder.Finish(), testsupport::CYieldingCoreHolder::GaveWay());
    }
    // The core's weights are compared by sum and ratio, since the sliders round them: the sum must
    // be close to 1, and blue to red close to 0.5/0.2, that is 2.5.
    float r = 0, g = 0, b = 0;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    EXPECT_NEAR(r + g + b, 1.0f, 1e-4f);
    EXPECT_NEAR(b / r, 0.5f / 0.2f, 0.05f);
    EXPECT_FLOAT_EQ(OptionsFile::Current()->luminance[2], w->m_pLuminanceBSlider->GetValueF());
}

TEST(OptionsWindow, AccessorsSlotSelectionAndCancel)
{
    Fixture f("accessors");
    HDROptionsWindow *w = f.window.get();

    const QString folder = testenv::makeTempDir("gone");
    w->m_pPathLineEdit[HDROptionsWindow::eRESULTS]->setText(folder);
    EXPECT_EQ(w->GetPath(HDROptionsWindow::eRESULTS), folder);
    // A folder that no longer exists gives way to the working folder, while an empty field,
    // checked next, stays empty and is not replaced.
    QDir(folder).removeRecursively();
    EXPECT_EQ(w->GetPath(HDROptionsWindow::eRESULTS), QDir::currentPath());
    w->m_pPathLineEdit[HDROptionsWindow::eRESULTS]->clear();
    EXPECT_EQ(w->GetPath(HDROptionsWindow::eRESULTS), "");
    w->m_pPathLineEdit[HDROptionsWindow::eSERIES]->setText(QDir::homePath());
    EXPECT_EQ(w->GetPath(HDROptionsWindow::eSERIES), QDir::homePath()) << "hidden rows work";

    // Clicking the checked slot selects slot 0 instead.
    ASSERT_TRUE(w->m_pExternalCheckBox[1]->isChecked());
    // The click itself unchecks the box, which would leave no slot chosen, so the window falls
    // back to slot 0. The boxes behave like a group: choosing slot 3 below clears slot 0.
    w->m_pExternalCheckBox[1]->click();
    EXPECT_TRUE(w->m_pExternalCheckBox[0]->isChecked());
    EXPECT_FALSE(w->m_pExternalCheckBox[1]->isChecked());
    EXPECT_EQ(w->m_iExternalIndex, 0);
    w->m_pExternalCheckBox[3]->click();
    EXPECT_EQ(w->m_iExternalIndex, 3);
    EXPECT_FALSE(w->m_pExternalCheckBox[0]->isChecked());

    // An index past the last slot, 11, is ignored by this call and slot 3 stays. The file reader
    // differs: there 12 selects slot 0.
    w->SetExternalCheckboxByIndex(12);
    EXPECT_EQ(w->m_iExternalIndex, 3);
    EXPECT_TRUE(w->m_pExternalCheckBox[3]->isChecked());
    w->SetExternalCheckboxByIndex(11);
    EXPECT_EQ(w->m_iExternalIndex, 11);
    EXPECT_EQ(w->GetExternal(HDROptionsWindow::eEXTERNAL_2), "gimp.desktop");
    EXPECT_EQ(w->GetExternal(HDROptionsWindow::EExternals(12)), "") << "no slot, no application";
    EXPECT_EQ(w->GetExternal(HDROptionsWindow::EExternals(-1)), "");
    EXPECT_EQ(w->GetPath(HDROptionsWindow::EPaths(5)), QDir::currentPath());

    // Cancel returns every control to the file.
    w->m_pExternalLineEdit[4]->setText("edited.desktop");
    w->m_pProgressBarComboBox->setCurrentIndex(0);
    // Changed in the member alone, not through a control, so only a fresh read of the file can
    // bring the old name back.
    w->m_sExternalName[5] = "renamed";
    int renamed = 0;
    // Connected only now, so the count covers cancelClicked alone: it must signal the names once,
    // not once per slot.
    QObject::connect(w, &HDROptionsWindow::externalNamesChanged, [&renamed] { ++renamed; });
    w->cancelClicked();
    EXPECT_EQ(w->m_pExternalLineEdit[4]->text(), "");
    EXPECT_EQ(w->m_pProgressBarComboBox->currentIndex(), 3);
    EXPECT_EQ(w->m_iExternalIndex, 1);
    EXPECT_EQ(w->m_sExternalName[5], "---");
    EXPECT_EQ(renamed, 1);
}

// The accessors answer by calling thread: the GUI thread gets the controls as they stand, another
// thread gets the published values. The test calls the same two accessors from both sides, before
// and after applyClicked.
TEST(OptionsWindow, OtherThreadsSeeAppliedValuesOnly)
{
    Fixture f("threads");
    HDROptionsWindow *w = f.window.get();
    w->m_pProgressBarComboBox->setCurrentIndex(1);
    w->m_pMultithreadCompressionCheckBox->setChecked(false);
    int fromThread = -1;
    bool multithread = true;
    // Each call runs one short thread to its end. After join() the results can be read here
    // without a lock.
    auto read = [&] {
        std::thread t([&] {
            fromThread = w->GetProgressBarIndex();
            multithread = w->IsMultithreadCompression();
        });
        t.join();
    };
    read();
    EXPECT_EQ(fromThread, 3) << "not applied yet";
    EXPECT_TRUE(multithread);
    EXPECT_EQ(w->GetProgressBarIndex(), 1) << "the GUI thread sees the control";
    EXPECT_FALSE(w->IsMultithreadCompression());
    w->applyClicked();
    read();
    EXPECT_EQ(fromThread, 1);
    EXPECT_FALSE(multithread);
    EXPECT_FALSE(OptionsFile::Current()->values.multithreadCompression);

    // Calculations on worker threads hand the published weights to the core.
    w->SetLuminanceRGBSliderValues(0.1f, 0.2f, 0.7f);
    // Overwrites the core's weights with equal ones, so that blue above 0.6 afterwards shows that
    // the worker's call put the published 0.1, 0.2, 0.7 back. No apply is needed: the luminance
    // weights are published as they are set.
    MP_UI_SetLuminanzConvRGB(0.3333f, 0.3333f, 0.3333f);
    std::thread worker([w] { w->SetLuminanceRGBBySliderValues(); });
    worker.join();
    float r = 0, g = 0, b = 0;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    EXPECT_GT(b, 0.6f);
    EXPECT_LT(r, 0.15f);
}

TEST(OptionsWindow, AFailedWriteIsReported)
{
    Fixture f("readonly");
    // The constructor has already written a file. It makes room for a folder of the same name with
    // something inside, which a write cannot replace.
    QFile::remove(optionsFile());
    ASSERT_TRUE(QDir().mkpath(optionsFile() + "/blocked"));
    f.window->applyClicked();
    EXPECT_EQ(f.capture.failures, QStringList({optionsFile()}));
    EXPECT_FALSE(f.window->m_pApplyButton->isEnabled());
}

// The window rewrites the file with every key as it starts: the text of a
// damaged file is kept as "options.ini.damaged" first. A file that cannot
// be read as settings leaves the defaults; of one with a bad value the
// sound values are still read.
TEST(OptionsWindow, ADamagedFileIsKeptBeforeTheFileIsRewritten)
{
    const struct {
        const char *name;
        // The binary case passes its length, 16, because the text contains zero bytes that would
        // otherwise end it early.
        QByteArray text;
        // Tells whether the file can still be read as settings: then the sound quality value 0.5
        // must survive, otherwise the default 85/90 takes its place.
        bool readable;
    } cases[] = {
        {"a number key holds text", "[gamma]\nvalue=hell\n[fileformat]\nm_pFFjpgQualitySlider=0.5\n", true},
        {"lines that are no settings", "[gamma\nvalue 1.8\n[fileformat]\nm_pFFjpgQualitySlider=0.5\n", false},
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false},
        {"not UTF-8", "[external]\nexportprefix=\xff\xfe\n[fileformat]\nm_pFFjpgQualitySlider=0.5\n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Fixture cannot serve here: it prepares the file through QSettings, which would not write
        // damaged text. The raw bytes go in through QFile instead.
        ScopedHome home("damaged-options");
        ScopedDiskSize disk(500.0);
        ScopedCapture capture;
        offerLocales({"de_DE", "en_GB"});
        QDir().mkpath(platform::userFolder());
        {
            QFile file(optionsFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.text);
        }
        auto window = std::make_unique<HDROptionsWindow>(nullptr);
        QFile kept(optionsFile() + ".damaged");
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.text);
        const QSettings written(optionsFile(), QSettings::IniFormat);
        EXPECT_EQ(written.allKeys().size(), 67);
        // 0.5 and 0.944 lie far enough apart for a tolerance of 0.01 to absorb the slider's
        // rounding without mixing up the two outcomes.
        EXPECT_NEAR(written.value("fileformat/m_pFFjpgQualitySlider").toDouble(), c.readable ? 0.5 : 85.0 / 90.0,
                    0.01);
        EXPECT_TRUE(capture.failures.isEmpty());
    }
}

// A number outside its control's range (a combo box's indexes, a spin
// box's or slider's minimum and maximum) is kept in "options.ini.damaged"
// and takes the control's default; the rewritten file holds only values
// the controls can show. Numbers at either end of a range are sound.
TEST(OptionsWindow, NumbersOutsideTheirControlsRangeTakeTheDefault)
{
    struct SNumberControl
    {
        const char *key;
        std::function<double(const HDROptionsWindow &)> shown;
        // Asked from a live window, because a range may depend on the surroundings: the maximum of
        // the undo free space follows the volume.
        std::function<std::pair<double, double>(const HDROptionsWindow &)> range;
    };
    // Takes a pointer to member, not a control, so one table entry can be used on the window of
    // each later fixture. The valid indexes end at count() - 1.
    auto combo = [](const char *key, GUI::CComboBox *HDROptionsWindow::*box) {
        return SNumberControl{key, [box](const HDROptionsWindow &w) { return double((w.*box)->currentIndex()); },
                              [box](const HDROptionsWindow &w) {
                                  return std::pair(0.0, double((w.*box)->count() - 1));
                              }};
    };
    auto spin = [](const char *key, QDoubleSpinBox *HDROptionsWindow::*box) {
        return SNumberControl{key, [box](const HDROptionsWindow &w) { return (w.*box)->value(); },
                              [box](const HDROptionsWindow &w) {
                                  return std::pair((w.*box)->minimum(), (w.*box)->maximum());
                              }};
    };
    auto slider = [](const char *key, HDRSlider *HDROptionsWindow::*s) {
        return SNumberControl{key, [s](const HDROptionsWindow &w) { return double((w.*s)->GetValueF()); },
                              [](const HDROptionsWindow &) { return std::pair(0.0, 1.0); }};
    };
    const SNumberControl controls[] = {
        combo("external/saveformat", &HDROptionsWindow::m_pExportFormatComboBox),
        {"external/index", [](const HDROptionsWindow &w) { return double(w.m_iExternalIndex); },
         [](const HDROptionsWindow &w) { return std::pair(0.0, double(std::size(w.m_pExternalCheckBox) - 1)); }},
        spin("gamma/value", &HDROptionsWindow::m_pGammaSpinBox),
        slider("compression/level", &HDROptionsWindow::m_pCompressionLevelSlider),
        combo("compression/undoamountindex", &HDROptionsWindow::m_pUndoMaxAmount),
        spin("compression/undosafetymem", &HDROptionsWindow::m_pUndoSafetyMemSpinBox),
        combo("ProgressBar/m_pProgressBarComboBox", &HDROptionsWindow::m_pProgressBarComboBox),
        slider("fileformat/m_pFFjpgQualitySlider", &HDROptionsWindow::m_pFFjpgQualitySlider),
        combo("fileformat/m_pFFtifCompressionComboBox", &HDROptionsWindow::m_pFFtifCompressionComboBox),
        combo("fileformat/m_pFFpngCompressionComboBox", &HDROptionsWindow::m_pFFpngCompressionComboBox),
        combo("automatics/m_pAutoFirstImageComboBox", &HDROptionsWindow::m_pAutoFirstImageComboBox),
    };
    // The defaults and ranges as a first start shows them.
    std::map<QString, double> defaults;
    std::map<QString, std::pair<double, double>> ranges;
    {
        Fixture f("number-defaults");
        for (const SNumberControl &c : controls) {
            defaults[c.key] = c.shown(*f.window);
            ranges[c.key] = c.range(*f.window);
        }
    }
    // An index outside the slots selects slot 0.
    defaults["external/index"] = 0;

    enum EValue { eINT_MAX, eMINUS_ONE, eLOWEST, eHIGHEST };
    for (const EValue value : {eINT_MAX, eMINUS_ONE, eLOWEST, eHIGHEST}) {
        SCOPED_TRACE(value);
        const bool damaged = value == eINT_MAX || value == eMINUS_ONE;
        Fixture f("number-range", 500.0, completeFileWith([&](QSettings &s) {
                      if (damaged) {
                          // Every key that holds a number, the check states included.
                          for (const QString &key : s.allKeys()) {
                              bool number = false;
                              s.value(key).toString().toDouble(&number);
                              if (number)
                                  s.setValue(key, value == eINT_MAX ? 2147483647 : -1);
                          }
                          return;
                      }
                      for (const auto &[key, range] : ranges)
                          s.setValue(key, value == eLOWEST ? range.first : range.second);
                  }));
        EXPECT_EQ(QFile::exists(optionsFile() + ".damaged"), damaged);
        for (const SNumberControl &c : controls) {
            const auto [lowest, highest] = ranges[c.key];
            const double expected = value == eLOWEST ? lowest : value == eHIGHEST ? highest : defaults[c.key];
            EXPECT_NEAR(c.shown(*f.window), expected, 1e-6) << c.key;
        }
        const QSettings written(optionsFile(), QSettings::IniFormat);
        EXPECT_EQ(written.allKeys().size(), 67);
        // The file is checked apart from the controls: a window could show the default and still
        // write the bad number back.
        for (const auto &[key, range] : ranges) {
            const double stored = written.value(key).toDouble();
            EXPECT_GE(stored, range.first - 1e-6) << key.toStdString();
            EXPECT_LE(stored, range.second + 1e-6) << key.toStdString();
        }
        EXPECT_TRUE(f.capture.failures.isEmpty());
    }
}

TEST(OptionsWindow, ScreenshotOfEachTab)
{
    // With the German wording of the translation keys, as the program shows them.
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(MP_BUILD_DIR) + "/translations/hdrostello_de_DE.qm"));
    // Installed before the window is built, since texts fetched through tr() in the constructor
    // keep the language of that moment.
    QCoreApplication::installTranslator(&german);
    Fixture f("screens");
    HDROptionsWindow *w = f.window.get();
    w->show();
    for (int i = 0; i < w->m_pTabWidget->count(); ++i) {
        w->m_pTabWidget->setCurrentIndex(i);
        QCoreApplication::processEvents();
        const QString path = QStringLiteral(MP_BUILD_DIR) + QStringLiteral("/options_window_tab%1.png").arg(i + 1);
        ASSERT_TRUE(w->grab().save(path)) << path.toStdString();
    }
    w->hide();
    // The window must be gone before the translator goes: removing it sends a language change
    // event, which open windows would receive.
    f.window.reset();
    QCoreApplication::removeTranslator(&german);
}

TEST(OptionsWindow, RenamingASlotAndChoosingItsApplication)
{
    Fixture f("rename");
    HDROptionsWindow *w = f.window.get();
    int renamed = 0;
    QObject::connect(w, &HDROptionsWindow::externalNamesChanged, [&renamed] { ++renamed; });

    // The click below opens a modal dialog and does not return until it closes. The timer is
    // queued first and fires inside the dialog's own event loop, where it fills in the name and
    // accepts.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<HDRInputDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->setTextValue("Mein Editor");
        dialog->accept();
    });
    w->m_pExternalRenameButton[4]->click();
    EXPECT_EQ(w->m_sExternalName[4], "Mein Editor");
    EXPECT_EQ(w->m_pExternalCheckBox[4]->text(), "Mein Editor");
    EXPECT_EQ(renamed, 1);
    EXPECT_FALSE(w->m_pExternalRenameButton[2]->isEnabled());

    // Choosing an application stores a desktop entry id (or a program
    // path) and leaves the name alone; any other file is refused.
    const QString root = testenv::makeTempDir("apps");
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    // Desktop entries are looked up below XDG_DATA_HOME in applications, so the test can bring an
    // entry of its own. The variable holds for the whole process, which is why its former value is
    // read first and put back at the end.
    qputenv("XDG_DATA_HOME", root.toLocal8Bit());
    QDir().mkpath(root + "/applications");
    QFile entry(root + "/applications/painter.desktop");
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nName=Painter\nExec=painter %f\n");
    entry.close();
    QFile other(root + "/notes.txt");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    auto choose = [w](const QString &file) {
        QTimer::singleShot(0, [file] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            dialog->selectFile(file);
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object system.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        w->m_pExternalSelectButton[4]->click();
    };
    choose(root + "/applications/painter.desktop");
    // An entry from the applications folder is stored as its id, painter.desktop, and not as the
    // full path.
    EXPECT_EQ(w->GetExternal(HDROptionsWindow::eEXTERNAL_5), "painter.desktop");
    EXPECT_EQ(w->m_sExternalName[4], "Mein Editor");
    choose(root + "/notes.txt");
    EXPECT_EQ(w->GetExternal(HDROptionsWindow::eEXTERNAL_5), "painter.desktop");
    EXPECT_EQ(f.capture.warnings.size(), 1);
    qputenv("XDG_DATA_HOME", previous);
}

TEST(OptionsWindow, DefaultButtonResetsTheCurrentPageOnlyAndWritesNothing)
{
    Fixture f("defaults");
    HDROptionsWindow *w = f.window.get();
    w->show();
    // A change on the first page serves as a witness: the reset happens on the page with index 2,
    // so this one must survive.
    w->m_pProgressBarComboBox->setCurrentIndex(0);
    w->m_pTabWidget->setCurrentIndex(2);
    w->m_pFFtifCompressionComboBox->setCurrentIndex(0);
    w->m_pFFjpgOptimizeCheckBox->setChecked(true);
    // Taken after the edits and right before the click, so that the comparison at the end covers
    // exactly what the button does to the file.
    const QByteArray before = [] {
        QFile file(optionsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    w->m_pDefaultButton->click();
    EXPECT_EQ(w->m_pFFtifCompressionComboBox->currentIndex(), 3);
    EXPECT_FALSE(w->m_pFFjpgOptimizeCheckBox->isChecked());
    EXPECT_EQ(w->m_pProgressBarComboBox->currentIndex(), 0) << "another page";
    QFile file(optionsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    w->hide();
}
