// The batch window without a load: the height rule, the two window modes,
// the HDR mode, the reset, the show and leave configuration and the
// selectors mirroring the docks.

#include "tests/tools/batch/BatchWindowTestUtil.h"

#include "core/runtime/MP_settings.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "tools/batch/BatchWindowRules.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>

#include <cstdio>

using batchtest::Rig;

TEST(BatchWindowRules, SeriesAreaHeightFollowsTheScreenAndTheMainWindowWidth)
{
    // The two calls sit on either side of a threshold: 899 still gives the low height of 120, and
    // 900 is the first value that gives 405.
    EXPECT_EQ(BatchRules::InitialSeriesAreaHeight(899), 120);
    EXPECT_EQ(BatchRules::InitialSeriesAreaHeight(900), 405);
    struct Case {
        int mode;
        bool small;
        int width;
        int height;
    };
    // Each row is mode, small flag, main window width and expected height. The mode 0 rows with
    // the flag off agree with the width less 590, but at least 120: 1000 gives 410, 711 gives 121,
    // and 700 would give 110 and so stays at 120. The rows of modes 1 and 2 agree with the width
    // less 470, but at least 265: 1000 gives 530, and 734 would give 264, one short of the floor.
    // The flag forces 120 in mode 0 at width 1000 and changes nothing in mode 1 at width 600.
    const Case cases[] = {
        {1, false, 600, 265},  {1, true, 600, 265},   {1, false, 1000, 530}, {2, false, 734, 265},
        {0, false, 700, 120},  {0, false, 1000, 410}, {0, true, 1000, 120},  {0, false, 711, 121},
        {0, false, 0, 120},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BatchRules::SeriesAreaHeight(c.mode, c.small, c.width), c.height)
            << c.mode << " " << c.small << " " << c.width;
    // On the screen: no more than the rest of the window leaves, at least
    // 120 (or the wanted height when that is lower); an unknown screen
    // height limits nothing.
    struct Fit {
        int wanted, available, rest, height;
    };
    // Worked through: 720 less 475 leaves 245, so a wanted 1330 is cut to 245; 500 less 475 leaves
    // only 25, so the floor of 120 applies; 1040 less 475 is exactly 565, which a wanted 565 may
    // still fill. The row with 0 available is the unknown screen.
    const Fit fits[] = {{1330, 720, 475, 245}, {410, 1040, 475, 410}, {1330, 500, 475, 120},
                        {100, 500, 475, 100},  {690, 0, 475, 690},   {565, 1040, 475, 565}};
    for (const Fit &f : fits)
        EXPECT_EQ(BatchRules::FittedSeriesAreaHeight(f.wanted, f.available, f.rest), f.height)
            << f.wanted << " " << f.available << " " << f.rest;
}

TEST(BatchWindowRules, PresetSelectorSkipsUnloadableCardsAndFindsTheMarkedOne)
{
    // The two flags are loadable and marked. C is marked but cannot be loaded, and D is both, so
    // skipping C shifts D to list position 2 while its card index stays 3.
    const std::vector<BatchRules::SPresetCard> cards = {
        {"A", true, false}, {"B", true, false}, {"C", false, true}, {"D", true, true}};
    const auto entries = BatchRules::PresetSelectorEntries(cards);
    // The size is asserted, not just expected, because the lines below index into the list and
    // must not run on a shorter one.
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].second, 0);
    EXPECT_EQ(entries[1].second, 1);
    // The second member of an entry is the index into the cards, not the position in the selector;
    // the gap from 1 to 3 is the skipped card C.
    EXPECT_EQ(entries[2].second, 3);
    EXPECT_EQ(entries[2].first, "D");
    // The marked card 3 is the third counted one; the unloadable marked
    // card 2 does not count.
    EXPECT_EQ(BatchRules::PresetSelectorDefault(cards), 2);
    // The only marked card is unloadable here, so the default falls back to the first entry.
    EXPECT_EQ(BatchRules::PresetSelectorDefault({{"A", true, false}, {"B", false, true}}), 0);

    // Four strings give three entries: the first one gets none, and the third becomes a separator
    // that keeps its place between the two texts.
    const auto sharpen = BatchRules::SharpenEntriesOf({"0", "eins", "", "drei"});
    ASSERT_EQ(sharpen.size(), 3u);
    EXPECT_EQ(sharpen[0].text, "eins");
    EXPECT_TRUE(sharpen[1].separator);
    EXPECT_EQ(sharpen[2].text, "drei");
    // The second argument counts from zero: with four previews, index 0 already puts the bar at 85
    // of 100, and index 3, the last, fills it.
    EXPECT_EQ(BatchRules::PreviewProgress(100, 0, 4), 85);
    EXPECT_EQ(BatchRules::PreviewProgress(100, 3, 4), 100);
}

// The status line after a run, finished or cancelled, with the number of
// written files and their folder (taken as it is, "%1" and all); every
// text of it has a German and an English entry.
TEST(BatchWindowRules, RunEndTextSaysHowManyFilesWentWhere)
{
    // The rows cover the wordings: plural, singular, no file at all (where the folder is left out)
    // and cancelled. The last folder contains "%1", which must come out unchanged and not be
    // filled in as a placeholder.
    const struct {
        int written;
        bool cancelled;
        const char *folder;
        const char *text;
    } cases[] = {
        {5, false, "/home/anna/Ausgabe", "Stapelverarbeitung beendet: 5 Dateien gespeichert in /home/anna/Ausgabe"},
        {1, false, "/out", "Stapelverarbeitung beendet: 1 Datei gespeichert in /out"},
        {0, false, "/out", "Stapelverarbeitung beendet: keine Datei gespeichert"},
        {2, true, "/out", "Stapelverarbeitung abgebrochen: 2 Dateien gespeichert in /out"},
        {3, false, "/a%1b", "Stapelverarbeitung beendet: 3 Dateien gespeichert in /a%1b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BatchRules::RunEndText(c.written, c.folder, c.cancelled).toStdString(), c.text);

    for (const char *locale : {"de_DE", "en_GB"}) {
        QFile file(QStringLiteral(MP_SOURCE_DIR) + "/resources/translations/hdrostello_" + locale + ".ts");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << locale;
        const QString ts = QString::fromUtf8(file.readAll());
        // The search is narrowed to this one context, since the same source text under another
        // context would not serve the batch window's translations.
        const int begin = ts.indexOf("<name>HDRBatchWindow</name>");
        const QString context = ts.mid(begin, ts.indexOf("</context>", begin) - begin);
        for (const char *source : {"Stapelverarbeitung beendet", "Stapelverarbeitung abgebrochen",
                                   "keine Datei gespeichert", "1 Datei gespeichert in %1",
                                   "%1 Dateien gespeichert in %2"}) {
            // The source text is escaped so that it matches literally. The pattern wants a
            // translation tag without attributes and with at least one character inside, so an
            // entry marked as unfinished or left empty does not count.
            const QRegularExpression entry("<source>" + QRegularExpression::escape(source) +
                                           "</source>\\s*<translation>[^<]+</translation>");
            EXPECT_TRUE(entry.match(context).hasMatch()) << locale << ": " << source;
        }
    }
}

TEST(BatchWindow, ModesSwitchTheControlsAndTheHeight)
{
    Rig rig(600);
    HDRBatchWindow &w = *rig.window;
    // The mode is set twice in a row because setting the current mode again must leave the same
    // result.
    for (int repeat = 0; repeat < 2; ++repeat) {
        w.setWindowMode(1);
        EXPECT_EQ(w.windowTitle(), "Bilddaten-Browser");
        EXPECT_EQ(w.m_pSourcePathLineEdit->width(), 627);
        // isHidden() reads the widget's own state, so it tells the controls apart even while the
        // window itself is not on the screen, when isVisible() would be false for them all.
        EXPECT_TRUE(w.m_pProcessingGroupBox->isHidden());
        EXPECT_TRUE(w.m_pTargetGroupBox->isHidden());
        EXPECT_TRUE(w.m_pStartButton->isHidden());
        EXPECT_FALSE(w.m_pBrowserCloseButton->isHidden());
        EXPECT_EQ(w.seriesAreaHeight(), 265);
    }
    // The main window is resized before the mode changes, so that the switch computes its height
    // from 700: that is under the floor of mode 0 and gives 120.
    rig.main->setGeometry(0, 0, 700, 700);
    w.setWindowMode(0);
    EXPECT_EQ(w.windowTitle(), "Stapelverarbeitung");
    EXPECT_EQ(w.m_pSourcePathLineEdit->width(), 200);
    EXPECT_FALSE(w.m_pProcessingGroupBox->isHidden());
    EXPECT_FALSE(w.m_pStartButton->isHidden());
    EXPECT_TRUE(w.m_pBrowserCloseButton->isHidden());
    EXPECT_EQ(w.seriesAreaHeight(), 120);
    rig.main->setGeometry(0, 0, 1000, 700);
    // The height is read after setWindowSize(), which follows the new width of 1000; the argument
    // is the small flag of the rule, so the same width gives 410 and then 120.
    w.setWindowSize(false);
    EXPECT_EQ(w.seriesAreaHeight(), 410);
    w.setWindowSize(true);
    EXPECT_EQ(w.seriesAreaHeight(), 120);

    w.setHDRMode(1);
    EXPECT_TRUE(w.m_pPPPresetLabel->isHidden());
    EXPECT_TRUE(w.m_pPPPresetComboBox->isHidden());
    EXPECT_EQ(w.GetHDRMode(), 1);
    w.setHDRMode(0);
    EXPECT_FALSE(w.m_pPPPresetComboBox->isHidden());
    // The hidden controls stay hidden.
    EXPECT_TRUE(w.m_pMatchModeComboBox->isHidden());
    EXPECT_TRUE(w.m_pOperatorComboBox->isHidden());
    EXPECT_TRUE(w.m_pResortCheckBox->isHidden());
}

TEST(BatchWindow, ResetRestoresTheFormAndKeepsTheFilters)
{
    Rig rig;
    HDRBatchWindow &w = *rig.window;
    w.m_pMatchModeComboBox->setCurrentIndex(5);
    w.m_pExtensionComboBox->setCurrentIndex(2);
    w.m_pTextFilterLineEdit->setText("IMG");
    // The button is put by hand into the state a start waiting for the load leaves it in, text and
    // disabled state alike, so the reset has to undo both.
    w.m_pStartButton->setText("starte...");
    w.m_pStartButton->setEnabled(false);
    w.m_pStatusLabel->setText("x");
    w.m_pPanoramaCheckBox->setChecked(true);
    w.defaultClicked();
    EXPECT_EQ(w.m_pMatchModeComboBox->currentText(), "Einzelbilder");
    // The value of an entry is its item data, not its position in the list.
    EXPECT_EQ(w.m_pMatchModeComboBox->currentData().toInt(), 1);
    EXPECT_EQ(w.m_pStartButton->text(), "Starten");
    EXPECT_TRUE(w.m_pStartButton->isEnabled());
    EXPECT_EQ(w.m_pStatusLabel->text(), "Bitte gültigen Quell & Zielordner wählen...");
    EXPECT_EQ(w.m_pExtensionComboBox->currentText(), "Jpeg");
    EXPECT_EQ(w.m_pTextFilterLineEdit->text(), "IMG");
    EXPECT_FALSE(w.m_pPanoramaCheckBox->isChecked());
    EXPECT_FALSE(w.StartRequested());
    // The HDR preset the dock holds is selected; the dock is not changed.
    EXPECT_EQ(w.m_pOperatorComboBox->currentText(), "Dramatisch");
    EXPECT_EQ(rig.host.presets.m_iCurrent, 1);
    // A dock preset the list does not know leaves no entry selected.
    rig.host.presets.m_lEntries = {"Natürlich", "Dramatisch", "Weich", "Neu"};
    // Index 3 is "Neu", which was added to the dock's list after the selector had been filled.
    rig.host.presets.m_iCurrent = 3;
    w.defaultClicked();
    EXPECT_EQ(w.m_pOperatorComboBox->currentIndex(), -1);
    // Selecting an entry normally writes its index to the dock, so clearing the selection must not
    // carry the -1 over to it.
    EXPECT_EQ(rig.host.presets.m_iCurrent, 3);
}

TEST(BatchWindow, ShowAndLeaveRestoreWhatTheyChanged)
{
    struct Case {
        bool preview;
        int kernelOutput;
        int panorama;
        int tonemapMultiple;
    };
    // The all-on, all-off and mixed cases together catch a leave that writes fixed values instead
    // of the remembered ones.
    for (const Case c : {Case{true, 1, 1, 1}, Case{false, 0, 0, 0}, Case{false, 1, 0, 1}}) {
        SCOPED_TRACE(c.preview);
        Rig rig;
        HDRBatchWindow &w = *rig.window;
        // The settings are made before show(), because showing the window is what remembers them
        // and then overrides them.
        rig.host.preview = c.preview;
        MP_UI_SetShowExecuteKernelOutput(c.kernelOutput);
        MP_UI_SetPanoramaMode(c.panorama);
        MP_UI_SetTonemappingMultipleMode(c.tonemapMultiple);
        testing::internal::CaptureStdout();
        w.show();
        QCoreApplication::processEvents();
        const std::string shown = testing::internal::GetCapturedStdout();
        // The message appears only if the kernel output was on beforehand, so the show has to
        // consult that setting before it switches it off.
        EXPECT_EQ(shown.find("HDRBatchWindow::DoShowBatchWindowActions()") != std::string::npos,
                  c.kernelOutput != 0);
        EXPECT_EQ(MP_UI_GetIsBatchMode(), 1);
        EXPECT_TRUE(rig.host.preview);
        EXPECT_EQ(MP_UI_GetShowExecuteKernelOutput(), 0);
        EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);
        EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 0);
        EXPECT_EQ(w.m_pStatusLabel->text(), "Bitte gültigen Quell & Zielordner wählen...");
        testing::internal::CaptureStdout();
        w.close();
        // The leave finds the kernel output off: it writes nothing.
        EXPECT_EQ(testing::internal::GetCapturedStdout().find("DoLeaveBatchWindowActions"), std::string::npos);
        EXPECT_EQ(MP_UI_GetIsBatchMode(), 0);
        // The user's own settings come back, the preview flag included.
        EXPECT_EQ(rig.host.preview, c.preview);
        EXPECT_EQ(MP_UI_GetShowExecuteKernelOutput(), c.kernelOutput);
        EXPECT_EQ(MP_UI_GetPanoramaMode(), c.panorama);
        EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), c.tonemapMultiple);
        // A second leave finds the core out of batch mode and does nothing.
        MP_UI_SetShowExecuteKernelOutput(7);
        // The 7 is neither 0 nor a value from the cases, so a second restore would show up as a
        // changed value.
        w.DoLeaveBatchWindowActions();
        EXPECT_EQ(MP_UI_GetShowExecuteKernelOutput(), 7);
    }
    // These settings belong to the core, not to the window, and would otherwise carry over into
    // the tests that follow.
    MP_UI_SetShowExecuteKernelOutput(0);
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetTonemappingMultipleMode(0);
}

TEST(BatchWindow, ADroppedFolderIsTakenOnceAndAutoLoadOnlyInTheBrowser)
{
    Rig rig;
    HDRBatchWindow &w = *rig.window;
    const QString dropped = testenv::makeTempDir("batch-drop");
    const QString last = testenv::makeTempDir("batch-last");
    bool autoLoad = true;
    QString series, single;
    // The callbacks capture the local variables by reference, so an assignment further down takes
    // effect at the next show without installing them again.
    HDRBatchWindow::Host().batchAutoLoad = [&] { return autoLoad; };
    HDRBatchWindow::Host().lastDialogPath = [&] { return last; };
    HDRBatchWindow::Host().seriesFolder = [&] { return series; };
    HDRBatchWindow::Host().singleFolder = [&] { return single; };
    // One show and close in the given mode; the source path is read in between, while the window
    // is open.
    const auto run = [&](int mode) {
        w.setWindowMode(mode);
        w.show();
        const QString source = w.m_pSourcePathLineEdit->text();
        w.close();
        return source;
    };
    w.setDragDropFolder(dropped);
    EXPECT_EQ(run(1), dropped);
    // The first show used up the dropped folder, so the second falls back to the last dialog path.
    // Mode 0 has no such fallback and stays empty.
    EXPECT_EQ(run(1), last);
    EXPECT_EQ(run(0), QString());
    // A set series folder alone changes the outcome: the same call that gave the last dialog path
    // now takes the single-image folder, which is empty.
    series = "/somewhere";
    EXPECT_EQ(run(1), QString()); // no default single-image folder
    autoLoad = false;
    w.setDragDropFolder(dropped);
    // A dropped folder depends neither on the auto-load setting nor on the browser mode.
    EXPECT_EQ(run(0), dropped);
}

TEST(BatchWindow, SelectorsMirrorTheDocks)
{
    Rig rig;
    HDRBatchWindow &w = *rig.window;
    // The HDR preset selector holds the dock's list and selects in it.
    ASSERT_EQ(w.m_pOperatorComboBox->count(), 3);
    w.m_pOperatorComboBox->setCurrentIndex(2);
    EXPECT_EQ(rig.host.presets.m_iCurrent, 2);
    // The post-processing selector's item data is the card index.
    w.m_pPPPresetComboBox->addItem("A", 0);
    w.m_pPPPresetComboBox->addItem("B", 1);
    w.m_pPPPresetComboBox->addItem("D", 3);
    w.m_pPPPresetComboBox->setCurrentIndex(2);
    EXPECT_EQ(HDRBatchWindow::s_uiCurrentPPPresetIdx, 3u);
    // Clearing the list leaves nothing selected, and the shared index returns to 0 instead of
    // keeping the old card.
    w.m_pPPPresetComboBox->clear();
    EXPECT_EQ(HDRBatchWindow::s_uiCurrentPPPresetIdx, 0u);
    // No presets dock: no preset, never a card past the list.
    HDRBatchWindow::s_uiCurrentPPPresetIdx = 99;
    EXPECT_EQ(HDRBatchWindow::CurrentPPPreset(), nullptr);
    // The index is static and outlives this window, so the out-of-range value is taken back.
    HDRBatchWindow::s_uiCurrentPPPresetIdx = 0;
    // A preset change with no box: the start is free at once.
    EXPECT_EQ(w.m_pStatusLabel->text(), "Der Quellordner enthält keine Bilddateien.");
    EXPECT_TRUE(w.PreviewsDone());
    EXPECT_EQ(w.m_pStartButton->text(), "Starten");
}

TEST(BatchWindow, TheRawOptionsClosingChangesNothingWhileTheWindowIsHidden)
{
    Rig rig;
    std::function<void()> closed;
    // The hook has to be in place before the window is built, since the constructor hands its
    // callback over; that is why this test creates a window of its own after the rig's.
    HDRBatchWindow::Host().connectRawDevelopmentClosed = [&](QObject *, std::function<void()> f) { closed = f; };
    auto *w = new HDRBatchWindow(rig.main.get(), nullptr, nullptr);
    ASSERT_TRUE(closed);
    // The marker text shows whether the callback ran its course: the dock text stays empty while
    // the window is hidden and takes over the marker once it is shown.
    w->m_strSavedInfoText = "gespeichert";
    closed();
    EXPECT_TRUE(w->m_strSavedDockText.isEmpty());
    w->show();
    closed();
    EXPECT_EQ(w->m_strSavedDockText, "gespeichert");
    w->close();
}
