// The operator pages through the real main window, offscreen with a fresh
// home folder: a photograph gets a built-in look, the project is saved with
// the dock in expert mode and opened again through Datei > "Projekt
// öffnen...", the dock is shown through Bearbeiten > "Tonemapping/Post-
// Processing", and a blend mode is picked in the layer-mode browser of an
// operator's page. Screenshots of the page and of the browser go to
// e2e_screenshots/ in the build folder.

#include "tests/app/AppTestUtil.h"
#include "tests/e2e/E2eUtil.h"
#include "app/COptions.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRExposureLabel.h"
#include "gui/windows/HDRDialogs.h"
#include "processing/HDRAlgorithmBrowser.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/OperatorListWidgets.h"
#include "processing/PostProcessing.h"
#include "views/HDRHistogramDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

using namespace apptest;

namespace {

const QString kLadyBird = QStringLiteral("/usr/share/backgrounds/mate/nature/LadyBird.jpg");

// Answers the file dialogs with queued names and every message box with
// yes; hands the variant browser, once it is drawn, to `onBrowser`.
class Answerer : public e2etest::DialogAnswerer
{
public:
    std::function<void(HDRAlgorithmBrowser *)> onBrowser;

protected:
    void answerOther(QWidget *modal) override
    {
        if (auto *browser = qobject_cast<HDRAlgorithmBrowser *>(modal)) {
            if (browser == m_pBrowser)
                return;
            m_pBrowser = browser;
            if (onBrowser)
                onBrowser(browser);
        } else {
            answerWithYes(modal, false);
        }
    }

private:
    QPointer<HDRAlgorithmBrowser> m_pBrowser;
};

class OperatorPagesRoad : public apptest::WindowSuite<>
{
protected:
    void SetUp() override
    {
        // The look is rendered once per blend mode: long enough to run as
        // its own CTest entry beside the road.
        if (qEnvironmentVariable("MP_E2E_PAGES") != "1")
            GTEST_SKIP() << "runs as the CTest entry test_e2e_pages";
        if (!QFileInfo::exists(kLadyBird))
            GTEST_SKIP() << "the setup script installs the photographs (mate-backgrounds)";
        // The look's operators need the whole operator catalogue.
        m_sSmallCatalogue = HDRPostProcessingDockWidget::Host().builtInCatalogue;
        HDRPostProcessingDockWidget::Host().builtInCatalogue.clear();
        m_pWorld = std::make_unique<ScopedWindowWorld>(
            "pages-road", QStringList{"varnookpp_v3_000_neutral.ini", "varnookpp_v3_010_klar.ini"},
            QRect(0, 0, 1600, 1000));
        // The browser renders the look 66 times: the middle 512 x 512 of the
        // photograph (a short side above the 500 pixels below which opened
        // pictures are enlarged) keeps that quick in the sanitizer build.
        m_sPhoto = m_pWorld->filesFolder() + "/ladybird.jpg";
        FIBITMAP *full = FreeImage_Load(FIF_JPEG, QFile::encodeName(kLadyBird).constData(), 0);
        ASSERT_NE(full, nullptr);
        FIBITMAP *scaled = FreeImage_Rescale(full, 819, 512, FILTER_BILINEAR);
        FreeImage_Unload(full);
        ASSERT_NE(scaled, nullptr);
        FIBITMAP *small = FreeImage_Copy(scaled, 153, 0, 665, 512);
        FreeImage_Unload(scaled);
        ASSERT_NE(small, nullptr);
        const bool saved = FreeImage_Save(FIF_JPEG, small, QFile::encodeName(m_sPhoto).constData(), JPEG_QUALITYSUPERB);
        FreeImage_Unload(small);
        ASSERT_TRUE(saved);
        // The browser renders in preview mode: with the preview at a tenth of
        // a megapixel (316 x 316 of the photograph's 512 x 512) each blend
        // mode costs under half of the full picture. What the road checks
        // (the pictures counted, the mode picked, the result changed) does
        // not depend on their size.
        m_fPreviewSize = MP_UI_GetPreviewSize();
        MP_UI_SetPreviewSize(0.1f);
        w = e2etest::shownWindow();
        m_sShots = e2etest::shotsFolder("e2e_screenshots");
    }
    void TearDown() override
    {
        e2etest::closeWindow(w);
        m_pWorld.reset();
        if (m_fPreviewSize > 0.0f)
            MP_UI_SetPreviewSize(m_fPreviewSize);
        if (!m_sSmallCatalogue.isEmpty())
            HDRPostProcessingDockWidget::Host().builtInCatalogue = m_sSmallCatalogue;
    }
    QPixmap shown() const { return w->m_pImagePreview->PreviewLabel()->pixmap(); }

    QString m_sSmallCatalogue, m_sShots, m_sPhoto;
    float m_fPreviewSize = 0.0f;
    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    std::unique_ptr<HDRMainWindow> w;
};

} // namespace

TEST_F(OperatorPagesRoad, BlendModePickedInTheLayerModeBrowser)
{
    Answerer answers;
    // A photograph with the look "Klar und frisch", whose first operator
    // (Local Contrast) has a curve and a layer pair on its page.
    HDRMainWindow::SetOpenFilesDialog(
        [this](const QString &, const QString &, const QString &, QString *) { return QStringList{m_sPhoto}; });
    w->loadImageAct->trigger();
    HDRMainWindow::SetOpenFilesDialog({});
    ASSERT_TRUE(waitFor([&] { return w->m_pExposureSeries && !shown().isNull(); }, 120000));
    HDRPresetsDockWidget *presets = w->m_pPresetsDockWidget;
    HDRPresetGroupBox *card = nullptr;
    for (int i = 0; i < presets->GetPresetCount(); ++i)
        if (presets->GetPresetGroupBox(unsigned(i))->GetPostProcessing()->GetStoredDisplayName() ==
            QStringLiteral("Klar und frisch"))
            card = presets->GetPresetGroupBox(unsigned(i));
    ASSERT_NE(card, nullptr);
    const QImage plain = shown().toImage();
    QTest::mouseClick(card->GetLabel(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown().toImage() != plain; }, 120000));

    // Saved, with the dock's expert mode written into the project, and
    // opened again through the window's commands.
    const QString project = m_pWorld->filesFolder() + "/pages.varnookProject";
    answers.m_lFiles << project;
    w->saveProjectAsAct->trigger();
    ASSERT_TRUE(QFileInfo::exists(project));
    {
        QSettings settings(project, QSettings::IniFormat);
        settings.setValue("PostProcessingDock/SplittedModeExpertChecked", true);
        settings.setValue("PostProcessingDock/SplittedModeFinishChecked", false);
        settings.sync();
        ASSERT_EQ(settings.status(), QSettings::NoError);
    }
    w->newProjectAct->trigger();
    ASSERT_TRUE(waitFor([&] { return !w->m_pExposureSeries; }));
    answers.m_lFiles << project;
    w->openProjectAct->trigger();
    ASSERT_TRUE(waitFor([&] { return w->m_pExposureSeries && !shown().isNull(); }, 120000));

    HDRPostProcessingDockWidget *dock = w->m_pPostProcessingDockWidget;
    EXPECT_TRUE(dock->ModeExpertButton()->isChecked());
    EXPECT_TRUE(dock->ModeExpertButton()->isHidden());
    if (!w->postProcessingAct->isChecked())
        w->postProcessingAct->trigger();
    ASSERT_TRUE(waitFor([&] { return dock->isVisible(); }));
    _QListWidget *list = dock->OperatorListWidget();
    ASSERT_GE(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Local Contrast"));
    dock->selectOperator(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dock->OperatorStackedWidget()->isHidden());
    EXPECT_EQ(list->item(0)->icon().name(), QStringLiteral("Layer_00_normal"));
    const int page = dock->FindOperatorListItemIdxByRow(0);
    const auto &set = dock->ParameterSet(page);
    ASSERT_EQ(set.m_pSplinePickers.size(), 1);
    ASSERT_EQ(set.m_pComboBoxes.size(), 1);
    QPushButton *browserButton = nullptr;
    for (QPushButton *b : dock->Page(page)->findChildren<QPushButton *>())
        if (b->icon().name() == QLatin1String("HDRBrowser"))
            browserButton = b;
    ASSERT_NE(browserButton, nullptr);
    EXPECT_TRUE(browserButton->isVisible());
    EXPECT_TRUE(browserButton->isEnabled());
    EXPECT_TRUE(dock->Page(page)->grab().save(m_sShots + "20_operator_page_spline_layer.png"));

    // While the pictures are made only the result is calculated: the
    // selected card, the sharpening panel's point-spread pictures and the
    // histogram are drawn again once the browser has closed.
    HDRPresetGroupBox *selected = presets->GetSelectedPresetGroupBox();
    ASSERT_NE(selected, nullptr);
    ASSERT_NE(dock->GetSharpenPSFsrcLabel(), nullptr);
    ASSERT_NE(dock->GetSharpenPSFdstLabel(), nullptr);
    const QLabel *sideLabels[] = {selected->GetLabel(), dock->GetSharpenPSFsrcLabel(), dock->GetSharpenPSFdstLabel(),
                                  w->m_pHistogramDock->m_pHistogramLabel};
    const auto sidePictures = [&] {
        std::vector<qint64> keys;
        for (const QLabel *label : sideLabels)
            keys.push_back(label->pixmap().cacheKey());
        return keys;
    };
    const std::vector<qint64> sideBefore = sidePictures();
    std::vector<qint64> sideWhileBrowsing;
    // The browser: 66 pictures; the one of "Blendmode Multiplizieren" is
    // pointed at and double-clicked, as a user does.
    int pictures = 0;
    answers.onBrowser = [&](HDRAlgorithmBrowser *browser) {
        sideWhileBrowsing = sidePictures();
        // The tile is pointed at once it has grown in, and double-clicked
        // once a frame of the browser has it under the pointer; should that
        // never come, the browser is closed without a pick.
        auto *poll = new QTimer(browser);
        const QDeadlineTimer deadline(testsupport::kWaitCeilingMs);
        auto pointed = std::make_shared<bool>(false);
        QObject::connect(poll, &QTimer::timeout, browser, [&, browser, poll, deadline, pointed] {
            const int tile = int(browser->OperatorNames().indexOf(QStringLiteral("Blendmode Multiplizieren")));
            QWidget *view = browser->ViewScrollArea()->viewport();
            if (deadline.hasExpired()) {
                poll->stop();
                browser->reject();
            } else if (!*pointed) {
                if (browser->TileGrowth(tile) < 1.0f || browser->TileRect(tile).isEmpty())
                    return;
                *pointed = true;
                pictures = browser->ImageAmount();
                browser->grab().save(m_sShots + "21_layer_mode_browser.png");
                QTest::mouseMove(view, browser->TileRect(tile).center());
            } else if (browser->HoveredIndex() == tile) {
                poll->stop();
                QTest::mouseDClick(view, Qt::LeftButton, {}, browser->TileRect(tile).center());
            }
        });
        poll->start(20);
    };
    const QImage before = shown().toImage();
    const int calculated = w->m_iChangeCounter;
    browserButton->click();
    EXPECT_EQ(pictures, 66);
    EXPECT_EQ(sideWhileBrowsing, sideBefore);
    const std::vector<qint64> sideAfter = sidePictures();
    for (std::size_t i = 0; i < sideAfter.size(); ++i)
        EXPECT_NE(sideAfter[i], sideBefore[i]) << "side picture " << i << " was not drawn after the browser";
    EXPECT_EQ(set.m_pComboBoxes[0]->currentText(), QStringLiteral("Blendmode Multiplizieren"));
    const SOperator &op = dock->GetCurrentPostProcessing()->Operators()[0];
    float layerMode = -1.0f;
    for (const SParameter &p : op.lParameters)
        if (p.eType == PP_PARAM_LAYERCOMBO)
            layerMode = p.pfValues[0];
    EXPECT_EQ(layerMode, 3.0f);
    EXPECT_EQ(list->item(0)->icon().name(), QStringLiteral("Layer_01_lighten"));
    EXPECT_GT(w->m_iChangeCounter, calculated);
    ASSERT_TRUE(waitFor([&] { return !shown().isNull() && shown().toImage() != before; }))
        << "the result did not change";
    EXPECT_TRUE(COptions::getInstance()->m_bPreviewMode);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->grab().save(m_sShots + "22_blend_mode_picked.png"));
}
