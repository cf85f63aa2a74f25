// The HDR operator dock in the main window: a preset chosen with an opened
// photograph hands its operator and values to the exposure series before
// the recalculation, and the picture of a one-exposure series stays the
// photograph.

#include "AppTestUtil.h"
#include "core/analysis/MP_lumstats.h"
#include "core/execution/MP_dispatcher.h"
#include "core/operators/hdr/MP_hdrfusion.h"
#include "gui/base/AppServices.h"
#include "gui/base/HDRProgressThread.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "gui/widgets/HDRSlider.h"
#include "gui/windows/HDRProgressWindow.h"
#include "images/exposureseries.h"
#include "images/ExposureSeriesHost.h"
#include "images/windows/HDRRAWDevelopmentWindow.h"
#include "tests/support/OperatorParams.h"
#include "tests/support/WaitFor.h"
#include "tools/batch/BatchExposureWidget.h"
#include "tools/batch/BatchWindow.h"
#include "tools/batch/BatchWindowHost.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"
#include "views/PreviewScrollArea.h"
#include "views/ViewDocks.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>

#include <cmath>
#include <cstring>
#include <vector>

namespace test_HDROperatorDockWindow_local {

// Counts the series' preview passes: each one ends with the preview
// sharpening of its result, run through the kernel registry.
MP_KernelFunction g_previewSharpen = nullptr;
int g_previewSharpenRuns = 0;
int CountedPreviewSharpen(int w, int h, unsigned short *src, unsigned short *dst, int in, int out, MP_Params *p)
{
    ++g_previewSharpenRuns;
    return g_previewSharpen(w, h, src, dst, in, out, p);
}

class HDROperatorDockWindowTest : public apptest::WindowSuite<>
{
protected:
    void SetUp() override
    {
        m_pWorld = std::make_unique<apptest::ScopedWindowWorld>("hdrdock",
                                                                QStringList{"varnookpp_v3_000_neutral.ini"});
        w = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
    }
    void TearDown() override
    {
        w.reset();
        m_pWorld.reset();
    }
    std::unique_ptr<apptest::ScopedWindowWorld> m_pWorld;
    std::unique_ptr<HDRMainWindow> w;
};

TEST_F(HDROperatorDockWindowTest, PresetReachesTheSeriesAndThePictureStays)
{
    w->loadImage(QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg");
    CExposureSeries *series = w->m_pExposureSeries;
    ASSERT_NE(series, nullptr);
    HDROperatorDockWidget *dock = w->m_pHDROperatorDock;
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->height(), 90);
    const size_t bytes = size_t(series->m_iWidthPrev) * size_t(series->m_iHeightPrev) * 6;
    ASSERT_NE(series->m_pBufferPrev, nullptr);
    const QByteArray before(reinterpret_cast<const char *>(series->m_pBufferPrev), qsizetype(bytes));

    struct Case {
        const char *preset;
        const char *kernel;
        float rows[5];
    };
    // A new dock shows entry 0 ("Durchschintt") without having applied it,
    // so the first choice is another entry.
    const Case cases[] = {
        {"HDR Preset Entropie weich", "MP_calcPixelFastHDRentropy", {0, 0, 0, 0.5f, 0.2f}},
        {"HDR Preset Durchschintt", "MP_calcPixelHDRaverage", {0, 0, 0.2f, 0, 0}},
        {"HDR Preset Entropie sehr weich", "MP_calcPixelFastHDRentropy", {0, 0, 0.1f, 0.5f, 0.5f}},
    };
    g_previewSharpen = MP_FindKernel("MP_calcPixelSharpen");
    ASSERT_NE(g_previewSharpen, nullptr);
    ASSERT_TRUE(MP_RegisterKernel("MP_calcPixelSharpen", CountedPreviewSharpen));
    struct SRestore {
        ~SRestore() { MP_RegisterKernel("MP_calcPixelSharpen", g_previewSharpen); }
    } restore;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.preset);
        const int index = dock->m_pPresetComboBox->findText(QString::fromUtf8(c.preset));
        ASSERT_GE(index, 0);
        g_previewSharpenRuns = 0;
        dock->m_pPresetComboBox->setCurrentIndex(index);
        QCoreApplication::processEvents();
        EXPECT_EQ(g_previewSharpenRuns, 1); // one recalculation of the series per preset
        EXPECT_EQ(series->m_sFusionKernelName, QLatin1String(c.kernel));
        for (int row = 0; row < 11; ++row)
            EXPECT_FLOAT_EQ(series->m_afFusionParameters[row][0], row < 5 ? c.rows[row] : 0.0f) << row;
        ASSERT_NE(series->m_pBufferPrev, nullptr);
        EXPECT_EQ(std::memcmp(before.constData(), series->m_pBufferPrev, bytes), 0);
    }
    // A new project starts from "Entropie weich".
    ASSERT_TRUE(w->newProject());
    EXPECT_EQ(dock->m_pPresetComboBox->currentText(), QStringLiteral("HDR Preset Entropie weich"));
    EXPECT_EQ(dock->GetKernelName(), QStringLiteral("MP_calcPixelFastHDRentropy"));
}

// The preview a preset click shows, in the window's own painted pixels (what
// the screen shows), the picture handed to the view and the histogram icon,
// is the same on the display's fast way (style sheets and the icon set only
// when they change, the picture rendered straight into its pixmap's reused
// pixels, the view painted without what lies under it) as on the plain way,
// on one thread and on eight, for several presets in turn.
TEST_F(HDROperatorDockWindowTest, PresetClickShowsTheSamePreviewOnTheFastWay)
{
    struct SPlain {
        ~SPlain() { GUI::SetPlainDisplay(false); }
    } restore;
    w->resize(1000, 700);
    w->show();
    w->loadImage(QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg");
    if (w->postProcessingAct && w->postProcessingAct->isChecked())
        w->postProcessingAct->trigger();
    QCoreApplication::processEvents();
    HDROperatorDockWidget *dock = w->m_pHDROperatorDock;
    ASSERT_NE(dock, nullptr);
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    HDRImagePreview *view = w->m_pImagePreview;
    ASSERT_NE(view, nullptr);
    const char *const presets[] = {"HDR Preset Entropie weich", "HDR Preset Durchschintt",
                                   "HDR Preset Entropie sehr weich", "HDR Preset Entropie weich"};
    struct SShown {
        QImage screen, picture, icon;
        QString frame;
    };
    // The window as its backing store holds it after the paint (the
    // preview, its frame, the exposure card), the view's picture and the
    // histogram action's icon.
    const auto shown = [&] {
        QCoreApplication::processEvents();
        SShown s;
        s.screen = w->screen()->grabWindow(w->winId()).toImage();
        s.picture = view->PreviewLabel()->pixmap().toImage();
        s.icon = w->showHistogramAct->icon().pixmap(32, 28).toImage();
        s.frame = view->ScrollArea()->styleSheet();
        return s;
    };
    for (const int threads : {1, 8}) {
        SCOPED_TRACE(threads);
        fixtures::ThreadCountGuard guard(threads);
        std::vector<SShown> plain;
        GUI::SetPlainDisplay(true);
        for (const char *preset : presets) {
            dock->m_pPresetComboBox->setCurrentIndex(dock->m_pPresetComboBox->findText(QString::fromUtf8(preset)));
            plain.push_back(shown());
        }
        GUI::SetPlainDisplay(false);
        for (std::size_t i = 0; i < std::size(presets); ++i) {
            SCOPED_TRACE(presets[i]);
            dock->m_pPresetComboBox->setCurrentIndex(
                dock->m_pPresetComboBox->findText(QString::fromUtf8(presets[i])));
            const SShown fast = shown();
            ASSERT_FALSE(plain[i].picture.isNull());
            ASSERT_FALSE(plain[i].screen.isNull());
            EXPECT_EQ(fast.picture.size(), plain[i].picture.size());
            EXPECT_TRUE(fast.picture == plain[i].picture) << "the picture handed to the view differs";
            EXPECT_TRUE(fast.screen == plain[i].screen) << "the painted window differs";
            EXPECT_TRUE(fast.icon == plain[i].icon) << "the histogram icon differs";
            EXPECT_EQ(fast.frame, plain[i].frame);
        }
    }
}

TEST_F(HDROperatorDockWindowTest, OptimalSetsTheSigmoidFromTheResultBrightness)
{
    w->loadImage(QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg");
    HDROperatorDockWidget *dock = w->m_pHDROperatorDock;
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    int width = 0, height = 0;
    const std::uint16_t *result = w->GetActualHDRBuffer(width, height);
    ASSERT_NE(result, nullptr);
    const float L = MP_UI_GetAverageLuminanceFull(result, float(width), float(height));
    ASSERT_GT(L, 0.05f);
    // The picture of a one-exposure series does not follow the sigmoid, so
    // the brightness is the same after the first pass.
    EXPECT_EQ(dock->optimizeSigmoidByValue(2.2f), 2);
    EXPECT_NEAR(dock->m_pSigmoidSlider->GetValueF(), std::pow(1.0f - L, 2.2f), 0.01f);
}

// Every icon button of the dock and the list's reset entry show the theme's
// picture, at both sizes.
TEST_F(HDROperatorDockWindowTest, DockButtonsShowTheThemeIcons)
{
    HDROperatorDockWidget *dock = w->m_pHDROperatorDock;
    const QIcon icons[] = {dock->m_pHDRMode1Button->icon(),       dock->m_pHDRMode2Button->icon(),
                           dock->m_pFusionSumButton->icon(),      dock->m_pFusionSum2Button->icon(),
                           dock->m_pFusionSum3Button->icon(),     dock->m_pFusionSharpButton->icon(),
                           dock->m_pDepthmapInvertButton->icon(), dock->m_pDepthmapSaveButton->icon(),
                           dock->m_pOperatorList->m_pResetAction->icon()};
    for (const QIcon &icon : icons) {
        EXPECT_FALSE(icon.isNull()) << icon.name().toStdString();
        for (const int size : {16, 32})
            EXPECT_EQ(icon.pixmap(size, size).size(), QSize(size, size)) << icon.name().toStdString();
    }
    // A picture of the dock with every group shown, for the eye, when asked for.
    if (qEnvironmentVariableIsSet("MP_TEST_SHOTS")) {
        w->loadImage(QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg");
        for (QGroupBox *group : {dock->m_pPresetGroupBox, dock->m_pSmoothingGroupBox, dock->m_pOperatorGroupBox,
                                 dock->m_pHDRMethodGroupBox, dock->m_pFusionSumGroupBox, dock->m_pDynamicsGroupBox,
                                 dock->m_pDeGhostGroupBox, dock->m_pDepthmapGroupBox})
            group->show();
        // The dock keeps its height of 90 pixels; the picture lifts it.
        dock->setMinimumHeight(0);
        dock->setMaximumHeight(QWIDGETSIZE_MAX);
        dock->setFloating(true);
        dock->show();
        QApplication::processEvents();
        int height = dock->sizeHint().height();
        if (const auto *scroll = dock->findChild<QScrollArea *>(); scroll && scroll->widget())
            height = scroll->widget()->sizeHint().height() + 40;
        dock->resize(320, height);
        QApplication::processEvents();
        QApplication::processEvents();
        dock->grab().save(qEnvironmentVariable("MP_TEST_SHOTS") + "/hdr_operator_dock.png");
    }
}

// The dock's settings are part of the project: saved, replaced by a new
// project's and brought back by reopening, with the same series result.
TEST_F(HDROperatorDockWindowTest, SettingsAndResultSurviveSaveNewProjectAndReopen)
{
    w->loadImage(QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg");
    HDROperatorDockWidget *dock = w->m_pHDROperatorDock;
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    const int preset = dock->m_pPresetComboBox->findText(QStringLiteral("HDR Preset Entropie sehr weich"));
    ASSERT_GE(preset, 0);
    dock->m_pPresetComboBox->setCurrentIndex(preset);
    const int row = dock->GetCurrentHDRAlgorithmIndex();
    HDRSlider *radius = dock->ParameterSlider(row, 2);
    ASSERT_NE(radius, nullptr);
    radius->GetInnerSlider()->setValue(radius->GetInnerSlider()->maximum() * 3 / 10);
    dock->m_pSigmoidSlider->GetInnerSlider()->setValue(60); // "Kompression" 0.8
    dock->m_pDepthmapErodeSlider->SetValueF(0.25f);

    struct SState {
        int preset = -1, row = -1;
        QString kernel;
        std::vector<float> block = std::vector<float>(11 * 256);
        float sigmoid = 0, erode = 0;
        QImage curve;
    };
    const auto state = [dock] {
        SState s;
        s.preset = dock->m_pPresetComboBox->currentIndex();
        s.row = dock->GetCurrentHDRAlgorithmIndex();
        s.kernel = dock->GetKernelName();
        dock->GetParameterValues(s.block.data());
        s.sigmoid = dock->m_pSigmoidSlider->GetValueF();
        s.erode = dock->m_pDepthmapErodeSlider->GetValueF();
        s.curve = dock->SigmoidCurveImage();
        return s;
    };
    const auto result = [this] {
        int width = 0, height = 0;
        const std::uint16_t *buffer = w->GetActualHDRBuffer(width, height);
        if (!buffer)
            return QByteArray();
        return QByteArray(reinterpret_cast<const char *>(buffer), qsizetype(width) * height * 6) +
               QByteArray::number(width) + 'x' + QByteArray::number(height);
    };
    const SState before = state();
    EXPECT_NEAR(before.sigmoid, 0.8f, 1e-4f);
    // The picture is the fusion's curve for 0.8, and the series' next
    // fusion record takes 0.8 from the main window.
    QImage curve(255, 150, QImage::Format_ARGB32);
    ASSERT_EQ(MP_UI_argb_paintHDRsigmoidCurve(reinterpret_cast<std::uint32_t *>(curve.bits()), 255, 150, 255,
                                              before.sigmoid),
              0);
    EXPECT_EQ(before.curve, curve);
    ASSERT_NE(w->m_pExposureSeries->GetHost(), nullptr);
    EXPECT_FLOAT_EQ(w->m_pExposureSeries->GetHost()->HDRCompression(), before.sigmoid);
    EXPECT_NEAR(before.block[2 * 256], 0.3f, 0.01f);
    const QByteArray picture = result();
    ASSERT_FALSE(picture.isEmpty());

    const QString project = m_pWorld->filesFolder() + "/Dock.varnookProject";
    ASSERT_TRUE(w->SaveProjectFromFilePath(project));
    ASSERT_TRUE(w->newProject());
    const SState fresh = state();
    EXPECT_NE(fresh.preset, before.preset);
    EXPECT_NE(fresh.block, before.block);

    w->openProject(project);
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    const SState after = state();
    EXPECT_EQ(after.preset, before.preset);
    EXPECT_EQ(after.row, before.row);
    EXPECT_EQ(after.kernel, before.kernel);
    EXPECT_EQ(after.block, before.block);
    EXPECT_FLOAT_EQ(after.sigmoid, before.sigmoid);
    EXPECT_FLOAT_EQ(after.erode, before.erode);
    EXPECT_EQ(after.curve, before.curve);
    EXPECT_EQ(w->m_pExposureSeries->m_sFusionKernelName, before.kernel);
    EXPECT_EQ(result(), picture) << "the reopened series result differs";
}

TEST_F(HDROperatorDockWindowTest, BatchListsTheDockPresetsAndHandsTheirSettings)
{
    IBatchHDRPresetList *presets = HDRBatchWindow::Host().hdrPresets;
    ASSERT_NE(presets, nullptr);
    EXPECT_EQ(presets->Entries().size(), 5);
    EXPECT_EQ(presets->Entries().first(), QStringLiteral("HDR Preset Durchschintt"));
    QSignalSpy updated(w->m_pHDROperatorDock, &HDROperatorDockWidget::operatorUpdated);
    presets->SelectSilently(0);
    EXPECT_EQ(updated.count(), 0);
    EXPECT_EQ(presets->CurrentIndex(), 0);
    presets->SelectSilently(4);
    CExposureSeries series;
    presets->ApplyFusionSettings(series);
    EXPECT_EQ(series.m_sFusionKernelName, QStringLiteral("MP_calcPixelFastHDRentropy"));
    const float rows[5] = {0, 0, 0.1f, 0.5f, 0.5f};
    for (int row = 0; row < 11; ++row)
        EXPECT_FLOAT_EQ(series.m_afFusionParameters[row][0], row < 5 ? rows[row] : 0.0f) << row;
    EXPECT_EQ(updated.count(), 0);
}

// A series box of the batch window (Extras > "Stapelverarbeitung...") takes
// the dock's kernel and values before its fusion.
TEST_F(HDROperatorDockWindowTest, BatchBoxFusesWithTheDocksPreset)
{
    const QString source = m_pWorld->filesFolder() + "/source";
    QDir().mkpath(source);
    // The batch takes pictures of 500 pixels and more on each side.
    {
        const QByteArray from = QFile::encodeName(QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg");
        const QByteArray to = QFile::encodeName(source + "/IMG_1.jpg");
        FIBITMAP *photo = FreeImage_Load(FIF_JPEG, from.constData(), 0);
        ASSERT_NE(photo, nullptr);
        FIBITMAP *larger = FreeImage_Rescale(photo, 760, 520, FILTER_BILINEAR);
        FreeImage_Unload(photo);
        ASSERT_NE(larger, nullptr);
        const bool saved = FreeImage_Save(FIF_JPEG, larger, to.constData(), JPEG_QUALITYSUPERB);
        FreeImage_Unload(larger);
        ASSERT_TRUE(saved);
    }
    HDROperatorDockWidget *dock = w->m_pHDROperatorDock;
    dock->m_pPresetComboBox->setCurrentIndex(
        dock->m_pPresetComboBox->findText(QStringLiteral("HDR Preset Entropie sehr weich")));
    std::vector<float> expected(11 * 256);
    dock->GetParameterValues(expected.data());

    HDRRAWDevelopmentWindow::SetModalRunner([](HDRRAWDevelopmentWindow &) { return false; });
    QString kernel;
    std::vector<float> values;
    HDRBatchWindow::SetModalRunner([&](HDRBatchWindow &batch) {
        batch.show();
        batch.m_pSourcePathLineEdit->setText(source);
        HDRBatchExposureWidget *shown = nullptr;
        testsupport::waitFor([&] {
            for (HDRBatchExposureWidget *box : batch.m_arrBatchExposureWidgets)
                if (box && !box->isHidden())
                    shown = box;
            return !batch.m_bLoading && shown;
        });
        if (shown && shown->GetExposureSeries()) {
            shown->CalculateHDR();
            kernel = shown->GetExposureSeries()->m_sFusionKernelName;
            const float *block = &shown->GetExposureSeries()->m_afFusionParameters[0][0];
            values.assign(block, block + 11 * 256);
        }
        batch.close();
        return 0;
    });
    HDRSetProgressWindowFactory(nullptr);
    w->batchProcessing();
    HDRBatchWindow::SetModalRunner({});
    HDRRAWDevelopmentWindow::SetModalRunner({});
    EXPECT_EQ(kernel, QStringLiteral("MP_calcPixelFastHDRentropy"));
    EXPECT_EQ(values, expected);
}

} // namespace test_HDROperatorDockWindow_local
