// The photo styles and the time looks through the real main window,
// offscreen with a fresh home folder: the operator add-on package is
// imported through Addons > "Addon importieren"; after a restart the dock
// lists the thirteen under "color"; on a photograph a preset of
// "Fotostil: Low-Key" with "Farbe" at 0 is chosen and the saved result is
// grey. The page is saved as a screenshot (into MP_STYLES_SHOTS when set,
// else e2e_screenshots/ in the build folder).

#include "tests/app/AppTestUtil.h"
#include "tests/e2e/E2eUtil.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "core/execution/toolkit/MP_operatortable.h"
#include "gui/windows/HDRDialogs.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/OperatorListWidgets.h"
#include "processing/PostProcessing.h"
#include "resources/generate/AddonPackage.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

#include <FreeImage.h>

#include <cstdlib>
#include <memory>

namespace test_StylesRoad_local {

using namespace apptest;

namespace {

const QString kLadyBird = QStringLiteral("/usr/share/backgrounds/mate/nature/LadyBird.jpg");
// Must stay equal to the Kernel entry of the preset below: the test waits until the dock's only
// operator carries this name.
const QString kLowKey = QStringLiteral("MP_calcPixelStyleLowKey");

// A preset of "Fotostil: Low-Key" at its defaults but "Farbe" 0, Normal
// at 100 %.
const char *kLowKeyPreset = R"([General]
TimeStamp=1700000920
DisplayName=Low-Key Test
Category=natural
VersionMajor=3
VersionMinor=31
VersionBuild=3465
VersionFamily=11

[Operator_000000]
Kernel=MP_calcPixelStyleLowKey
eType=0
bActive=true
iprecalcSmooth=0
bReadBWPoint=false
bCalcBW=false
bCalcGradation=false
Parameter_0\eType=0
Parameter_0\pfValues\1\uiValue=500
Parameter_0\pfValues\size=1
Parameter_1\eType=0
Parameter_1\pfValues\1\uiValue=250
Parameter_1\pfValues\size=1
Parameter_2\eType=0
Parameter_2\pfValues\size=1
Parameter_3\eType=0
Parameter_3\pfValues\1\uiValue=500
Parameter_3\pfValues\size=1
Parameter_4\eType=5
Parameter_4\pfValues\2\uiValue=100000
Parameter_4\pfValues\size=2
Parameter_5\eType=6
Parameter_5\pfValues\size=0
)";

// Answers the file dialogs with queued names and every message box with
// its yes button.
class StylesRoadAnswerer : public e2etest::DialogAnswerer
{
protected:
    void answerOther(QWidget *modal) override
    {
        auto *own = qobject_cast<HDRMessageBox *>(modal);
        // Boxes of other types are left alone, and a box already answered is not answered a second
        // time when the same one is reported again.
        if (!own || own == m_pBox)
            return;
        m_pBox = own;
        answerWithYes(own, true);
    }

private:
    // QPointer turns null when its box is deleted, so a later box that happens to get the same
    // address still counts as new.
    QPointer<HDRMessageBox> m_pBox;
};

class StylesRoad : public apptest::WindowSuite<>
{
protected:
    // A skip or a failed ASSERT leaves SetUp at once and the test body does not run, but TearDown
    // still does, with whatever members were set up to then.
    void SetUp() override
    {
        // Two starts of the window with the whole catalogue: run as its own
        // CTest entry.
        if (qEnvironmentVariable("MP_E2E_STYLES") != "1")
            GTEST_SKIP() << "runs as the CTest entry test_e2e_styles";
        if (!QFileInfo::exists(kLadyBird))
            GTEST_SKIP() << "the setup script installs the photographs (mate-backgrounds)";
        m_sPackage = QStringLiteral(MP_BUILD_DIR) + "/addons/" + addonpackage::kFolder + "/";
        ASSERT_TRUE(QFileInfo::exists(m_sPackage + addonpackage::kDescriptor));
        // The host setting outlives the fixture, so its value is copied before it is cleared. Both
        // must happen before start() opens the first window.
        m_sSmallCatalogue = HDRPostProcessingDockWidget::Host().builtInCatalogue;
        HDRPostProcessingDockWidget::Host().builtInCatalogue.clear();
        // The world comes before the preset file and the window, since dataFolder() and
        // filesFolder() are asked of it.
        m_pWorld = std::make_unique<ScopedWindowWorld>("styles-road", QStringList{"varnookpp_v3_000_neutral.ini"},
                                                       QRect(0, 0, 1600, 1000));
        QFile preset(m_pWorld->dataFolder() + "/settings/varnookpp_v3_920_lowkey.ini");
        ASSERT_TRUE(preset.open(QIODevice::WriteOnly));
        preset.write(kLowKeyPreset);
        // Closing writes the buffered text to disk, so the preset is complete before a window
        // looks for it.
        preset.close();
        MP_UI_SetPreviewScalingFactor(0.25f);
        const QString shots = qEnvironmentVariable("MP_STYLES_SHOTS");
        // The file names are appended directly, so the path has to end in a slash: with
        // MP_STYLES_SHOTS=/tmp/s the page goes to /tmp/s/styles_lowkey_page.png.
        m_sShots = shots.isEmpty() ? e2etest::shotsFolder("e2e_screenshots") : shots + "/";
        QDir().mkpath(m_sShots);
    }
    void TearDown() override
    {
        // The window is closed while its world still exists; the reverse order would take the
        // folders away from a living window.
        e2etest::closeWindow(w);
        m_pWorld.reset();
        // An empty copy means that SetUp stopped before the copy was made or that the setting was
        // empty anyway. In both cases there is nothing to put back.
        if (!m_sSmallCatalogue.isEmpty())
            HDRPostProcessingDockWidget::Host().builtInCatalogue = m_sSmallCatalogue;
    }
    // Serves as first start and as restart. The old window is destroyed before the texture data is
    // initialised and the new one is built, so pointers taken from w before a call dangle after
    // it.
    void start()
    {
        w.reset();
        MP_UI_InitTexturesData();
        w = e2etest::shownWindow();
    }
    QPixmap shown() const { return w->m_pImagePreview->PreviewLabel()->pixmap(); }

    QString m_sSmallCatalogue, m_sPackage, m_sShots;
    // Declared before w, so that the window is destroyed first even where TearDown does not do it.
    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    std::unique_ptr<HDRMainWindow> w;
};

} // namespace

TEST_F(StylesRoad, LowKeyWithoutColourSavesAGreyPicture)
{
    // Lives through both starts, so the import, the save and their message boxes find their
    // answers.
    StylesRoadAnswerer answers;
    start();
    // Without this check the test could pass on a kernel that was offered all along and say
    // nothing about the import.
    EXPECT_FALSE(w->m_pPostProcessingDockWidget->IsKernelInWidgetList(kLowKey)) << "not offered before the import";

    // Addons > "Addon importieren" with the package, then a restart.
    QAction *import = w->m_pAddonMenu->actions().value(0);
    // value(0) yields a null action for an empty menu instead of reading out of range, and the
    // ASSERT then stops the test.
    ASSERT_NE(import, nullptr);
    // Queued before the trigger, because the file dialog is answered while trigger() is still
    // running.
    answers.m_lFiles << m_sPackage + addonpackage::kDescriptor;
    import->trigger();
    ASSERT_EQ(answers.m_lTexts.size(), 1);
    start();
    // Fetched only after the restart, since the dock of the first window is gone with it.
    HDRPostProcessingDockWidget *dock = w->m_pPostProcessingDockWidget;
    // Only the differing ends of the names: "StyleLowKey" becomes "MP_calcPixelStyleLowKey" in the
    // loop, which is kLowKey.
    const char *const kernels[] = {"StyleIndianSummer", "StyleLowKey",  "StyleHighKey", "StyleCross", "StyleInfrared",
                                   "StyleLithPrint",    "StyleLomo",    "StyleHolga",   "StyleOrton", "StyleDragan",
                                   "StyleButtercream",  "Daytime",      "Yeartime"};
    for (const char *k : kernels) {
        const std::string kernel = std::string("MP_calcPixel") + k;
        EXPECT_TRUE(dock->IsKernelInWidgetList(QString::fromStdString(kernel))) << kernel;
        const MP_OperatorRow *row = MP_OperatorTableFind(kernel.c_str());
        // An ASSERT, unlike the check before it, because the row is dereferenced next.
        ASSERT_NE(row, nullptr) << kernel;
        EXPECT_STREQ(row->type, "color") << kernel;
    }

    // A small photograph, through Datei > "Einzelbild laden".
    const QString photo = e2etest::smallPhoto(kLadyBird, m_pWorld->filesFolder(), e2etest::kRoadPixels);
    ASSERT_FALSE(photo.isEmpty());
    HDRMainWindow::SetOpenFilesDialog(
        [photo](const QString &, const QString &, const QString &, QString *) { return QStringList{photo}; });
    w->loadImageAct->trigger();
    HDRMainWindow::SetOpenFilesDialog({});
    ASSERT_TRUE(waitFor([&] { return w->m_pExposureSeries && !shown().isNull(); }, 120000));
    // The action toggles, so triggering it while checked would hide the dock again. The expert
    // button below is guarded for the same reason.
    if (!w->postProcessingAct->isChecked())
        w->postProcessingAct->trigger();
    ASSERT_TRUE(waitFor([&] { return dock->isVisible(); }));
    if (!dock->ModeExpertButton()->isChecked())
        dock->ModeExpertButton()->click();
    // The view without the preset, against which the wait after the click detects the recalculated
    // picture.
    const QImage plain = shown().toImage();

    // The preset of Low-Key without colour.
    HDRPresetsDockWidget *presets = w->m_pPresetsDockWidget;
    HDRPresetGroupBox *card = nullptr;
    // The loop does not stop at a match, so with two presets of this name the last one would be
    // clicked.
    for (int i = 0; i < presets->GetPresetCount(); ++i)
        if (presets->GetPresetGroupBox(unsigned(i))->GetPostProcessing()->GetStoredDisplayName() ==
            QStringLiteral("Low-Key Test"))
            card = presets->GetPresetGroupBox(unsigned(i));
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card->GetLabel(), Qt::LeftButton);
    // Waits for the data and the list widget together, as the page lookup at the end relies on the
    // list's first row being Low-Key.
    ASSERT_TRUE(waitFor([&] {
        CPostProcessing *pp = dock->GetCurrentPostProcessing();
        return pp && pp->Operators().size() == 1 && pp->Operators()[0].sKernel == kLowKey &&
               dock->OperatorListWidget()->count() == 1;
    }, 120000));
    // A wait of its own, because the operator can be listed before the picture computed with it is
    // shown.
    ASSERT_TRUE(waitFor([&] { return shown().toImage() != plain; }, 120000));
    const QString saved = m_pWorld->filesFolder() + "/lowkey.tiff";
    answers.m_lFiles << saved;
    w->saveResultImageAct->trigger();
    ASSERT_TRUE(QFileInfo::exists(saved));

    // Grey in the saved file: the three channels of every pixel agree.
    const QByteArray name = QFile::encodeName(saved);
    FIBITMAP *b = FreeImage_Load(FIF_TIFF, name.constData(), 0);
    ASSERT_NE(b, nullptr);
    const int bw = int(FreeImage_GetWidth(b)), bh = int(FreeImage_GetHeight(b));
    // Largest distance of red or blue from green's partner channel red over the whole picture: a
    // pixel of 20000, 20001, 19998 gives max(1, 2) = 2 and still passes.
    int spread = 0;
    double sum = 0.0;
    for (int y = 0; y < bh; ++y) {
        const auto *row = reinterpret_cast<const FIRGB16 *>(FreeImage_GetScanLine(b, y));
        for (int x = 0; x < bw; ++x) {
            spread = std::max({spread, std::abs(int(row[x].red) - int(row[x].green)),
                               std::abs(int(row[x].red) - int(row[x].blue))});
            // Green alone is enough for the brightness, since the spread check holds the other
            // channels close to it.
            sum += row[x].green;
        }
    }
    FreeImage_Unload(b);
    // Puts the measured value into the test report even when the check passes.
    RecordProperty("spread", spread);
    EXPECT_LE(spread, 2) << "channels apart";
    // A black picture would also have equal channels, so the mean must exceed 1000 of 65535, about
    // 1.5 percent.
    EXPECT_GT(sum / (double(bw) * bh), 1000.0) << "not black";

    // The page of the style.
    dock->selectOperator(0);
    // Lets events queued by the selection run before the page is looked up and grabbed.
    QCoreApplication::processEvents();
    const int page = dock->FindOperatorListItemIdxByRow(0u);
    ASSERT_GE(page, 0);
    QWidget *pageWidget = dock->Page(page);
    ASSERT_NE(pageWidget, nullptr);
    EXPECT_TRUE(pageWidget->grab().save(m_sShots + "styles_lowkey_page.png"));
    EXPECT_TRUE(shown().toImage().save(m_sShots + "styles_lowkey_result.png"));
}

} // namespace test_StylesRoad_local
