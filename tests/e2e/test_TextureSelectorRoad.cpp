// The texture selector through the real main window, offscreen with a fresh
// home folder: a photograph gets a look holding "Farbschema", the texture
// button beside its "Typ" slider opens the selector, and a click on the
// fourth thumbnail sets the slider, recalculates once and changes the saved
// result. Screenshots of the selector at 30 and 50 textures go to
// e2e_screenshots/ in the build folder.

#include "tests/app/AppTestUtil.h"
#include "tests/e2e/E2eUtil.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "editors/EditorWindows.h"
#include "gui/widgets/HDRSlider.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/OperatorListWidgets.h"
#include "processing/PostProcessing.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <gtest/gtest.h>

#include <FreeImage.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace apptest;

namespace {

const QString kPhoto = QStringLiteral("/usr/share/backgrounds/mate/nature/LadyBird.jpg");

// A look of one operator: "Farbschema" with its first colour scheme.
const char *kFarbschemaPreset = R"([General]
TimeStamp=1700000900
DisplayName=Farbschema Test
Category=natural
VersionMajor=3
VersionMinor=31
VersionBuild=3465
VersionFamily=11

[Operator_000000]
Kernel=MP_calcPixelColorHarmonic
eType=0
bActive=true
iprecalcSmooth=0
bReadBWPoint=false
bCalcBW=false
bCalcGradation=false
Parameter_0\eType=0
Parameter_0\pfValues\size=1
Parameter_1\eType=0
Parameter_1\pfValues\1\uiValue=1000
Parameter_1\pfValues\size=1
Parameter_2\eType=0
Parameter_2\pfValues\1\uiValue=500
Parameter_2\pfValues\size=1
Parameter_3\eType=0
Parameter_3\pfValues\1\uiValue=500
Parameter_3\pfValues\size=1
Parameter_4\eType=0
Parameter_4\pfValues\1\uiValue=500
Parameter_4\pfValues\size=1
Parameter_5\eType=0
Parameter_5\pfValues\1\uiValue=1000
Parameter_5\pfValues\size=1
Parameter_6\eType=0
Parameter_6\pfValues\1\uiValue=1000
Parameter_6\pfValues\size=1
Parameter_7\eType=5
Parameter_7\pfValues\2\uiValue=100000
Parameter_7\pfValues\size=2
Parameter_8\eType=6
Parameter_8\pfValues\size=0
)";

// Mean absolute difference per byte of two TIFF files, or -1 when one cannot be loaded or their
// sizes differ. A caller asking for more than some positive value therefore fails on unreadable
// files too.
double meanDifference(const QString &a, const QString &b)
{
    FIBITMAP *x = FreeImage_Load(FIF_TIFF, a.toLocal8Bit().constData(), 0);
    FIBITMAP *y = FreeImage_Load(FIF_TIFF, b.toLocal8Bit().constData(), 0);
    double diff = -1.0;
    // FreeImage_GetLine is the row width in bytes without padding, so the loops below stay inside
    // both pictures and skip the filler bytes.
    if (x && y && FreeImage_GetLine(x) == FreeImage_GetLine(y) && FreeImage_GetHeight(x) == FreeImage_GetHeight(y)) {
        double sum = 0.0;
        for (unsigned r = 0; r < FreeImage_GetHeight(x); ++r) {
            const BYTE *p = FreeImage_GetScanLine(x, int(r));
            const BYTE *q = FreeImage_GetScanLine(y, int(r));
            // Bytes are compared, not samples: 16-bit values 0x00FF and 0x0100 differ by 1 but add
            // 255 + 1 = 256. The result tells whether pictures differ, not how far their colours
            // lie apart.
            for (unsigned i = 0; i < FreeImage_GetLine(x); ++i)
                sum += std::abs(int(p[i]) - int(q[i]));
        }
        // Two rows of 6 bytes with a sum of 12 give 12 / 6 / 2 = 1.0.
        diff = sum / double(FreeImage_GetLine(x)) / double(FreeImage_GetHeight(x));
    }
    // Each bitmap is released on its own, because one may have loaded where the other did not.
    if (x)
        FreeImage_Unload(x);
    if (y)
        FreeImage_Unload(y);
    return diff;
}

// Answers every message box with yes (the preview-mode question on saving).
class TextureRoadAnswerer : public e2etest::DialogAnswerer
{
protected:
    void answerOther(QWidget *modal) override { answerWithYes(modal, false); }
};

class TextureSelectorRoad : public apptest::WindowSuite<>
{
protected:
    // The order matters: the world supplies the folders, then catalogue, preset and textures are
    // put in place, and the window opens last so that it starts with all of them.
    void SetUp() override
    {
        if (!QFileInfo::exists(kPhoto))
            GTEST_SKIP() << "the setup script installs the photographs (mate-backgrounds)";
        m_pWorld = std::make_unique<ScopedWindowWorld>("texsel-road", QStringList{"varnookpp_v3_000_neutral.ini"},
                                                      QRect(0, 0, 1600, 1000));
        // The whole operator catalogue, with "Farbschema" (an add-on's
        // operator, whose "Typ" slider names the texture slots 950..979)
        // offered as a built-in one.
        QFile full(QStringLiteral(":/operators/PPOperators.xml"));
        ASSERT_TRUE(full.open(QIODevice::ReadOnly));
        QString xml = QString::fromUtf8(full.readAll());
        const QString farbschema = QStringLiteral("version=\"14\" pano=\"0\" name=\"Farbschema\"");
        // replace() does nothing when the text is not found, so a catalogue with another version
        // or attribute order is stopped here instead of failing later for no visible reason.
        ASSERT_TRUE(xml.contains(farbschema));
        xml.replace(farbschema, QStringLiteral("version=\"0\" pano=\"0\" name=\"Farbschema\""));
        const QString catalogue = m_pWorld->filesFolder() + "/operators.xml";
        QFile fixture(catalogue);
        ASSERT_TRUE(fixture.open(QIODevice::WriteOnly));
        fixture.write(xml.toUtf8());
        // Closed before its path is handed to the host, so that the whole catalogue is on disk
        // when it is read.
        fixture.close();
        m_sSmallCatalogue = HDRPostProcessingDockWidget::Host().builtInCatalogue;
        HDRPostProcessingDockWidget::Host().builtInCatalogue = catalogue;
        QFile preset(m_pWorld->dataFolder() + "/settings/varnookpp_v3_900_farbschema.ini");
        ASSERT_TRUE(preset.open(QIODevice::WriteOnly));
        preset.write(kFarbschemaPreset);
        preset.close();
        // The colour schemes are the program's textures, built beside bin/.
        const QDir built(buildDataFolder() + "textures");
        // The test body loads these files by name, from 2d_harmonic01.dat to 2d_harmonic30.dat.
        for (const QString &name : built.entryList({QStringLiteral("2d_harmonic*")}, QDir::Files))
            QFile::copy(built.filePath(name), m_pWorld->dataFolder() + "/textures/" + name);
        MP_UI_SetPreviewScalingFactor(0.25f);
        w = e2etest::shownWindow();
        m_sShots = e2etest::shotsFolder("e2e_screenshots");
    }
    void TearDown() override
    {
        // The window goes before the world whose folders it uses.
        e2etest::closeWindow(w);
        m_pWorld.reset();
        HDRPostProcessingDockWidget::Host().builtInCatalogue = m_sSmallCatalogue;
    }
    QPixmap shown() const { return w->m_pImagePreview->PreviewLabel()->pixmap(); }

    QString m_sSmallCatalogue, m_sShots;
    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    std::unique_ptr<HDRMainWindow> w;
};

} // namespace

TEST_F(TextureSelectorRoad, AThumbnailClickSetsTheTextureSlider)
{
    TextureRoadAnswerer answers;
    // The hook stands in for the open dialog during the trigger and is removed right after it.
    HDRMainWindow::SetOpenFilesDialog(
        [](const QString &, const QString &, const QString &, QString *) { return QStringList{kPhoto}; });
    w->loadImageAct->trigger();
    HDRMainWindow::SetOpenFilesDialog({});
    // Loading is finished only when the series exists and the preview has a picture; up to two
    // minutes are allowed.
    ASSERT_TRUE(waitFor([&] { return w->m_pExposureSeries && !shown().isNull(); }, 120000));
    // The schemes belong to an add-on family; loaded here as the add-on
    // would have them loaded. The catalogue marked their slots needed.
    for (int i = 0; i < 30; ++i) {
        // File numbers start at 1 and slots at 950: i = 0 puts 2d_harmonic01.dat into slot 950, i
        // = 29 puts 2d_harmonic30.dat into slot 979.
        ASSERT_EQ(MP_UI_GetTextureNeeded(950 + i), 1) << 950 + i;
        w->LoadTexture(QString::asprintf("2d_harmonic%02d.dat", i + 1), 950 + i, 50, 50, 6, 1, 0, 0);
    }

    HDRPresetsDockWidget *presets = w->m_pPresetsDockWidget;
    HDRPresetGroupBox *card = nullptr;
    for (int i = 0; i < presets->GetPresetCount(); ++i)
        if (presets->GetPresetGroupBox(unsigned(i))->GetPostProcessing()->GetStoredDisplayName() ==
            QStringLiteral("Farbschema Test"))
            card = presets->GetPresetGroupBox(unsigned(i));
    // Stays null when no preset has the stored name, for example when the preset file was not
    // read.
    ASSERT_NE(card, nullptr);
    const QImage plainView = shown().toImage();
    QTest::mouseClick(card->GetLabel(), Qt::LeftButton);
    // The changed view shows that the look has been calculated, so the dock is examined only after
    // that.
    ASSERT_TRUE(waitFor([&] { return shown().toImage() != plainView; }, 120000));

    HDRPostProcessingDockWidget *dock = w->m_pPostProcessingDockWidget;
    if (!w->postProcessingAct->isChecked())
        w->postProcessingAct->trigger();
    ASSERT_TRUE(waitFor([&] { return dock->isVisible(); }));
    ASSERT_GE(dock->OperatorListWidget()->count(), 1);
    dock->selectOperator(0);
    QCoreApplication::processEvents();
    const int page = dock->FindOperatorListItemIdxByRow(0);
    const auto &set = dock->ParameterSet(page);
    // The exact count justifies the index 0 below and shows that no other slider of this operator
    // has a texture button.
    ASSERT_EQ(set.m_pTextureButtons.size(), 1);
    QPushButton *button = set.m_pTextureButtons[0];
    EXPECT_TRUE(button->isEnabled());
    HDRSlider *slider = set.m_pSliders[0];
    // Parameter_0 of the preset stores no uiValue, and the slider then stands at 950, the first
    // scheme's slot.
    EXPECT_EQ(slider->GetValueInt(), 950);

    const QString before = m_pWorld->filesFolder() + "/before.tif";
    const QString after = m_pWorld->filesFolder() + "/after.tif";
    // Saved with the first scheme still set, as the reference for the comparison after the click.
    w->saveResultImage(before);
    ASSERT_TRUE(QFile::exists(before));

    CTextureSelector *selector = w->m_pTextureSelector;
    bool shot = false;
    // The selector is modal, so button->click() does not return while it is open. A timer still
    // fires inside its event loop and can operate it from there.
    QTimer poll;
    poll.setInterval(50);
    const QDeadlineTimer deadline(testsupport::kWaitCeilingMs);
    bool gaveUp = false;
    // The lambda holds the locals by reference, so the timer must be stopped before they go out of
    // scope.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // A selector that never opened or closed leaves no test hanging.
        if (!gaveUp && deadline.hasExpired()) {
            // Set first, so that later ticks do not report the same failure again. Rejecting the
            // dialog lets click() return and the checks after it run.
            gaveUp = true;
            QWidget *m = QApplication::activeModalWidget();
            ADD_FAILURE() << "still open: " << (m ? m->metaObject()->className() : "none");
            if (auto *d = qobject_cast<QDialog *>(m))
                d->reject();
        }
        // Ticks before the selector appears and after the one click do nothing.
        if (!selector->isVisible() || shot)
            return;
        // Set before processEvents(), which can deliver the next tick: that nested call would
        // otherwise take the picture and click a second time.
        shot = true;
        QCoreApplication::processEvents();
        EXPECT_TRUE(selector->grab().save(m_sShots + "30_texture_selector_30.png"));
        // The fourth thumbnail, as a user clicks it.
        QTest::mouseClick(selector->GetButton(0, 3), Qt::LeftButton);
    });
    poll.start();
    // Read after the preset's own calculation and directly before the click, so the difference
    // belongs to the selection alone.
    const int calculated = w->m_iChangeCounter;
    button->click();
    poll.stop();
    EXPECT_TRUE(shot);
    EXPECT_FALSE(selector->isVisible());
    // Button (0, 3) stands three slots after the first: 950 + 3 = 953.
    EXPECT_EQ(slider->GetValueInt(), 953);
    EXPECT_EQ(w->m_iChangeCounter, calculated + 1) << "one recalculation";
    w->saveResultImage(after);
    ASSERT_TRUE(QFile::exists(after));
    // The -1 of a failed comparison does not pass here either.
    EXPECT_GT(meanDifference(before, after), 0.5) << "another colour scheme changes the result";

    // The selector at 50 textures: the 30 schemes and 20 empty slots after
    // them, which stay disabled.
    HDRSlider wide(nullptr, "a", "b", 950, 999);
    wide.SetValueInt(955);
    // Still true from the first round; without the reset the second timer would never close the
    // selector.
    shot = false;
    QTimer poll50;
    poll50.setInterval(50);
    QObject::connect(&poll50, &QTimer::timeout, [&] {
        if (!selector->isVisible() || shot)
            return;
        shot = true;
        QCoreApplication::processEvents();
        EXPECT_TRUE(selector->grab().save(m_sShots + "31_texture_selector_50.png"));
        selector->reject();
    });
    // Started before Show(), which returns only once the selector is closed.
    poll50.start();
    // The timer rejects the dialog, so the value set before, 955, must come back unchanged.
    EXPECT_EQ(selector->Show(&wide), 955);
    poll50.stop();
    EXPECT_EQ(selector->GetGridIndex(), 16);
    // This button belongs to the empty slots 980 to 999, while (0, 0) is slot 950 with the first
    // scheme loaded.
    EXPECT_FALSE(selector->GetButton(4, 9)->isEnabled());
    EXPECT_TRUE(selector->GetButton(0, 0)->isEnabled());
}
