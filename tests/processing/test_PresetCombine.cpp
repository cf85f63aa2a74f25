// The preset combiner over the presets dock, offscreen, and screenshots of
// the combiner and the dock's context menu to <build>/screenshots/.

#include "processing/HDRPresetCombineWindow.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRExposureLabel.h"
#include "tests/processing/PresetsDockTestUtil.h"
#include "tests/support/FileSizeLimit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QSettings>
#include <QTest>

using namespace pptest;

namespace {

// Builds a path in the screenshots folder beside the executable's directory and creates the folder
// first, as saving an image does not create missing directories.
QString CombineShotPath(const QString &name)
{
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    return dir + "/" + name;
}

// Reads the preset back through a new object, so the tests compare what really reached the disk
// and not what a window holds in memory.
QStringList CombineKernels(const QString &path)
{
    CPostProcessing p;
    p.SetSettingsPath(path);
    p.FromSettings();
    QStringList k;
    for (const SOperator &op : p.Operators())
        k << op.sKernel;
    return k;
}

// Writes a preset with two operators, each with a slider and an empty geometry parameter. The path
// needs a slash, since the part before the last one is created as the folder. A failed write ends
// this helper but not the calling test.
void CombineWriteTwo(const QString &path, const QString &name, const char *first, const char *second)
{
    CPostProcessing p;
    p.SetDisplayName(name);
    p.SetCategory("natural");
    p.Operators().append(Op(first, {Param(PP_PARAM_SLIDER, {0.3f}), Param(PP_PARAM_GEOMETRY, {})}));
    p.Operators().append(Op(second, {Param(PP_PARAM_SLIDER, {0.6f}), Param(PP_PARAM_GEOMETRY, {})}));
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    ASSERT_TRUE(p.ToSettings(path, false));
}

class PresetCombine : public PresetsDockTest
{
protected:
    // Starts from default host hooks and two built-in presets: "Klar" with two operators and
    // "Warm" with one. The different counts let a test tell from the combined list which preset
    // went where.
    void SetUp() override
    {
        PresetsDockTest::SetUp();
        HDRPresetsDockWidget::Host() = SPresetsDockHost{};
        CombineWriteTwo(BuiltIn("varnookpp_v3_a.ini"), "Klar", "MP_calcPixelColorVibrance", "MP_calcPixelSepia");
        WritePreset(BuiltIn("varnookpp_v3_b.ini"), "Warm", "natural");
        user = HDRPresetsDockWidget::UserFolder();
    }
    // The hooks are reached through static functions and outlive the fixture. Some tests install
    // lambdas that refer to their own local variables, so these must be gone before the next test
    // runs.
    void TearDown() override
    {
        HDRPresetCombineWindow::NameQuestion() = nullptr;
        HDRPresetsDockWidget::Host() = SPresetsDockHost{};
        PresetsDockTest::TearDown();
    }
    QString user;
};

} // namespace

// Choosing the same preset on both sides must not merge or drop duplicates.
TEST_F(PresetCombine, APlusAGivesEveryOperatorTwiceAndANewUserCard)
{
    auto dock = MakeDock();
    dock->show();
    dock->GetPresetGroupBoxByTitle("Klar")->SetLabelHighlight(true);
    HDRPresetCombineWindow window(nullptr, dock.get());
    window.show();
    EXPECT_EQ(window.PresetListA()->currentText(), "Klar"); // the highlighted one
    window.PresetListB()->setCurrentIndex(window.PresetListB()->findText("Klar"));
    // The result file is already complete here, before the button is pressed; the click then asks
    // for the name and keeps the preset.
    const QString result = window.ResultPath();
    // Number 000000, as the user folder holds no preset yet.
    EXPECT_EQ(result, user + "varnookpp_vu_000000.ini");
    EXPECT_EQ(CombineKernels(result), QStringList({"MP_calcPixelColorVibrance", "MP_calcPixelSepia",
                                                   "MP_calcPixelColorVibrance", "MP_calcPixelSepia"}));
    EXPECT_EQ(window.ResultCard()->title(), "Klar + Klar");

    // Answers in place of the dialog. Returning true accepts, and the chosen name goes back
    // through the reference.
    HDRPresetCombineWindow::NameQuestion() = [](const QString &proposal, QString &name) {
        EXPECT_EQ(proposal, "Klar + Klar");
        name = "Doppelt klar";
        return true;
    };
    const int cards = dock->GetPresetCount();
    window.CombineButton()->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(dock->GetPresetCount(), cards + 1);
    HDRPresetGroupBox *made = dock->GetPresetGroupBoxByTitle("Doppelt klar");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetPostProcessing()->Operators().size(), 4);
    // The sources are in "natural", but the new preset has to be filed under "user".
    EXPECT_EQ(QSettings(result, QSettings::IniFormat).value("Category").toString(), "user");
    // The complete listing shows two things: the temporaries are gone, and the chosen title did
    // not change the file name.
    EXPECT_EQ(QDir(user).entryList(QDir::Files), QStringList({"varnookpp_vu_000000.ini"}));
}

TEST_F(PresetCombine, CancelLeavesNoPresetNoTemporaryAndKeepsForeignFiles)
{
    // Files of the same names that the combiner did not write.
    QDir().mkpath(user);
    for (const char *f : {"_tempA.ini", "_tempB.ini"}) {
        QFile file(user + f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mine");
    }
    auto dock = MakeDock();
    HDRPresetCombineWindow window(nullptr, dock.get());
    // The first round leaves with the Cancel button, the second by closing the window. The second
    // also shows that the window can be used again after a cancel.
    for (int round = 0; round < 2; ++round) {
        window.show();
        window.PresetListB()->setCurrentIndex(1);
        ASSERT_TRUE(QFile::exists(window.ResultPath()));
        // The plain name is taken by the foreign file, so the combiner has to pick another one and
        // not overwrite it.
        EXPECT_NE(window.TempPathA(), user + "_tempA.ini");
        EXPECT_TRUE(QFile::exists(window.TempPathA()));
        HDRPresetCombineWindow::NameQuestion() = [](const QString &, QString &) { return false; };
        window.CombineButton()->click(); // the name question cancelled: still open
        EXPECT_TRUE(window.isVisible());
        if (round == 0)
            window.CancelButton()->click();
        else
            window.close();
        EXPECT_FALSE(QFile::exists(window.ResultPath()));
        EXPECT_FALSE(QFile::exists(window.TempPathA()));
        EXPECT_FALSE(QFile::exists(window.TempPathB()));
    }
    // Comparing the whole folder would also reveal a leftover file under a name the checks above
    // do not ask for.
    EXPECT_EQ(QDir(user).entryList(QDir::Files), QStringList({"_tempA.ini", "_tempB.ini"}));
    QFile a(user + "_tempA.ini");
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), "mine");
    EXPECT_EQ(dock->GetPresetCount(), 2);
}

// The combiner on a disk that cuts writes used to stay open without a word
// or to save a cut result. On a table of disk sizes (the chosen presets cut,
// only the result cut, room for all) it now ends with the new preset whole
// and its card, or says so, stays open and, cancelled, leaves no file.
TEST_F(PresetCombine, AFullDiskGivesAWholeResultOrAMessage)
{
    QStringList messages;
    HDRPresetsDockWidget::Host().showMessage = [&messages](const QString &, const QString &text) { messages << text; };
    HDRPresetCombineWindow::NameQuestion() = [](const QString &, QString &name) {
        name = "Beide";
        return true;
    };
    // Measured from the file, so the middle disk size stays right if the preset format grows. Ten
    // bytes more than this fits "Klar" but not the result with its three operators.
    const qint64 presetA = QFileInfo(BuiltIn("varnookpp_v3_a.ini")).size();
    for (const qint64 limit : {qint64(200), presetA + 10, qint64(1) << 30}) {
        SCOPED_TRACE(limit);
        // Removes what the previous size left behind, so the listing below speaks for this round
        // alone.
        QDir(user).removeRecursively();
        messages.clear();
        auto dock = MakeDock();
        const int cards = dock->GetPresetCount();
        HDRPresetCombineWindow window(nullptr, dock.get());
        {
            // Set after the dock and the window are built, so the limit meets the combiner's own
            // writes. It is lifted at the end of the block, before the checks and the cancel.
            testenv::CFileSizeLimit disk(limit);
            ASSERT_TRUE(disk.IsSet());
            window.show();
            window.PresetListA()->setCurrentIndex(window.PresetListA()->findText("Klar"));
            window.PresetListB()->setCurrentIndex(window.PresetListB()->findText("Warm"));
            window.CombineButton()->click();
        }
        if (limit < (qint64(1) << 30)) {
            EXPECT_FALSE(messages.isEmpty());
            EXPECT_TRUE(window.isVisible());
            // A cut result must not appear as a card, even for a moment that the user could click
            // on.
            EXPECT_EQ(dock->GetPresetCount(), cards);
            window.CancelButton()->click();
            EXPECT_EQ(QDir(user).entryList(QDir::Files), QStringList());
            continue;
        }
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_FALSE(window.isVisible());
        // Two operators from "Klar" followed by one from "Warm", read back from the file to show
        // that it is whole.
        EXPECT_EQ(CombineKernels(window.ResultPath()),
                  QStringList({"MP_calcPixelColorVibrance", "MP_calcPixelSepia", "MP_calcPixelColorVibrance"}));
        ASSERT_NE(dock->GetPresetGroupBoxByTitle("Beide"), nullptr);
        EXPECT_EQ(dock->GetPresetGroupBoxByTitle("Beide")->GetPostProcessing()->Operators().size(), 3);
    }
}

TEST_F(PresetCombine, CardsThatFailedToLoadAreAbsent)
{
    CombineWriteTwo(BuiltIn("varnookpp_v3_c.ini"), "Kaputt", "MP_calcPixelColorVibrance", "MP_noSuchKernel");
    // Has to be in place before the dock is made, because loading the cards is what marks the
    // preset as failed.
    env().isKnownKernel = [](const QString &k) { return k != "MP_noSuchKernel"; };
    auto dock = MakeDock();
    ASSERT_TRUE(dock->GetPresetGroupBoxByTitle("Kaputt")->m_bLoadFailed);
    HDRPresetCombineWindow window(nullptr, dock.get());
    window.show();
    // "Klar" and "Warm" remain. The failed card stays in the dock, yet neither list may offer it.
    EXPECT_EQ(window.PresetListA()->count(), 2);
    EXPECT_EQ(window.PresetListA()->findText("Kaputt"), -1);
    EXPECT_EQ(window.PresetListB()->findText("Kaputt"), -1);
    window.close();
}

TEST_F(PresetCombine, Screenshots)
{
    QIcon::setThemeName(QStringLiteral("silk"));
    const QString sheet = "QWidget { background: #3a3a3a; color: #e0e0e0; font-family: 'DejaVu Sans'; }"
                          "QGroupBox { border: 1px solid #555; border-radius: 4px; margin-top: 14px; }"
                          "QGroupBox::title { subcontrol-origin: margin; left: 8px; }"
                          "QPushButton { background: #4a4a4a; border: 1px solid #666; }"
                          "QMenu::item:disabled { color: #808080; }"
                          "QMenu::item:selected { background: #5a5a7a; }";
    // Gives the cards a real picture to work on, so that the screenshots show thumbnails and the
    // result card has a pixmap to check.
    series.w = 600;
    series.h = 400;
    series.pixels = LandscapeRGB48(series.w, series.h);
    auto dock = MakeDock();
    dock->setStyleSheet(sheet);
    dock->resize(312, 700);
    dock->show();
    dock->GetPresetGroupBoxByTitle("Klar")->SetLabelHighlight(true);
    HDRPresetCombineWindow window(nullptr, dock.get());
    window.setObjectName("preset_combine_window");
    window.setStyleSheet(sheet);
    window.show();
    window.PresetListB()->setCurrentIndex(1);
    // Grabbing before the window is exposed could catch an unfinished layout.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage shot = window.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(CombineShotPath("preset_combine_window.png")));
    EXPECT_FALSE(window.ResultCard()->GetLabel()->pixmap().isNull());
    window.close();

    // Declared after the dock, so the menu is destroyed before it.
    std::unique_ptr<QMenu> menu(dock->CreateContextMenu(dock->GetPresetGroupBoxByTitle("Klar"), dock.get()));
    menu->setStyleSheet(sheet);
    // popup returns at once, whereas exec would block the test until someone closed the menu.
    menu->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
    const QImage menuShot = menu->grab().toImage();
    ASSERT_FALSE(menuShot.isNull());
    EXPECT_TRUE(menuShot.save(CombineShotPath("presets_context_menu.png")));
    menu->hide();
}
