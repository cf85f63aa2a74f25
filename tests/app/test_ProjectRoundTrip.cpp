// The whole road of a project on an offscreen main window: open a picture,
// choose a card, save, start anew, reopen, and find the same result; a card
// clicked becomes the stack the sharpening panel recalculates; and a
// picture named at start-up is shown.

#include "AppTestUtil.h"
#include "app/COptions.h"
#include "app/ProjectFile.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "gui/base/IProject.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "gui/widgets/HDRExposureLabel.h"
#include "gui/widgets/HDRSlider.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/PostProcessing.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QSignalBlocker>

#include <algorithm>
#include <memory>
#include <vector>

using namespace apptest;

namespace {

// A JPEG with a gradient and a checker pattern, so that every card changes it.
QString writeJpeg(const QString &path, int w, int h)
{
    FIBITMAP *bitmap = FreeImage_Allocate(w, h, 24);
    for (int y = 0; y < h; ++y) {
        BYTE *row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < w; ++x) {
            const int checker = ((x / 8 + y / 8) % 2) * 40;
            row[x * 3] = BYTE(std::min(255, 30 + x * 2 + checker));
            row[x * 3 + 1] = BYTE(std::min(255, 60 + y + checker));
            row[x * 3 + 2] = BYTE(std::min(255, 90 + checker));
        }
    }
    FreeImage_Save(FIF_JPEG, bitmap, path.toLocal8Bit().constData(), JPEG_QUALITYSUPERB);
    FreeImage_Unload(bitmap);
    return path;
}

// Records the message boxes instead of showing them.
class BoxWindow : public HDRMainWindow
{
public:
    BoxWindow() : HDRMainWindow(-1, QString(), QStringLiteral("test system")) {}
    QStringList m_lBoxes;

protected:
    bool runMessageBox(QMessageBox::Icon, const QString &, const QString &text, const QString &,
                       const QString &, bool) override
    {
        m_lBoxes << text;
        return false;
    }
};

class ProjectRoundTripTest : public apptest::WindowSuite<>
{
protected:
    void SetUp() override
    {
        m_pWorld = std::make_unique<ScopedWindowWorld>(
            "roundtrip", QStringList{"varnookpp_v3_000_neutral.ini", "varnookpp_v3_010_klar.ini",
                                     "varnookpp_v3_110_goldstunde.ini"});
        m_sData = m_pWorld->dataFolder();
        m_sFiles = m_pWorld->filesFolder();
    }
    void TearDown() override
    {
        w.reset();
        m_pWorld.reset();
    }
    std::vector<std::uint16_t> result(int &width, int &height)
    {
        const std::uint16_t *buffer = w->GetActualPPBuffer(width, height);
        if (!buffer)
            return {};
        return std::vector<std::uint16_t>(buffer, buffer + std::size_t(width) * std::size_t(height) * 3);
    }
    int selectedCard() const
    {
        HDRPresetGroupBox *card = w->m_pPresetsDockWidget->GetSelectedPresetGroupBox();
        for (int i = 0; i < w->m_pPresetsDockWidget->GetPresetCount(); ++i)
            if (w->m_pPresetsDockWidget->GetPresetGroupBox(unsigned(i)) == card)
                return i;
        return -1;
    }

    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    QString m_sData, m_sFiles;
    std::unique_ptr<HDRMainWindow> w;
};

} // namespace

TEST_F(ProjectRoundTripTest, SavedProjectReopensWithTheSameResult)
{
    // "ShPr: geringe Verwacklung korrigieren"
    constexpr int kDeBlurPreset = 13;
    w = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
    const QString picture = writeJpeg(m_sFiles + "/Haus.jpg", 120, 80);
    w->loadImage(picture);
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    ASSERT_GE(w->m_pPresetsDockWidget->GetPresetCount(), 3);
    w->m_pPresetsDockWidget->LabelClicked(w->m_pPresetsDockWidget->GetPresetGroupBox(2));
    const int card = selectedCard();
    ASSERT_EQ(card, 2);
    int width = 0, height = 0;
    const std::vector<std::uint16_t> cardOnly = result(width, height);
    // The user picks a de-blur preset in the sharpening panel's list.
    GUI::CComboBox *sharpen = w->m_pPostProcessingDockWidget->m_pSharpenPresetComboBox;
    const int deBlur = sharpen->findData(kDeBlurPreset);
    ASSERT_GE(deBlur, 0);
    sharpen->setCurrentIndex(deBlur);
    EXPECT_EQ(selectedCard(), card);
    const std::vector<std::uint16_t> before = result(width, height);
    ASSERT_FALSE(before.empty());
    EXPECT_FALSE(before == cardOnly) << "the de-blur preset changed nothing";

    const QString project = m_sFiles + "/Haus.varnookProject";
    ASSERT_TRUE(w->SaveProjectFromFilePath(project));
    EXPECT_TRUE(QFileInfo(m_sFiles + "/Haus.varnookdata/CMap0000.dat").isFile());
    EXPECT_FALSE(w->saveProjectAct->isEnabled());

    ASSERT_TRUE(w->newProject());
    EXPECT_EQ(w->m_pExposureSeries, nullptr);
    w->openProject(project);
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    EXPECT_EQ(w->m_pExposureSeries->GetCount(), 1);
    EXPECT_EQ(w->m_sProjectPath, project);
    EXPECT_EQ(selectedCard(), card);
    EXPECT_EQ(sharpen->currentData().toInt(), kDeBlurPreset);
    int width2 = 0, height2 = 0;
    const std::vector<std::uint16_t> after = result(width2, height2);
    EXPECT_EQ(QSize(width2, height2), QSize(width, height));
    EXPECT_TRUE(after == before) << "the reopened result differs";
    EXPECT_FALSE(w->saveProjectAct->isEnabled());
}

// A save that dies in the middle of swapping in the new project (after the
// old data folder stepped aside, and after the new one took its place but
// before the new project file did) reopens through the window as the old
// project or the new one: its card and its picture together.
TEST_F(ProjectRoundTripTest, ASaveThatDiesMidSwapReopensWhole)
{
    w = std::make_unique<BoxWindow>(); // the stopped save's message is only recorded
    const ProjectFile::ESwapStep steps[] = {ProjectFile::ESwapStep::eNewData,
                                            ProjectFile::ESwapStep::eNewProjectFile};
    struct SState {
        int card;
        std::vector<std::uint16_t> result;
        QSize size;
    };
    const auto state = [&] {
        SState st;
        st.card = selectedCard();
        int width = 0, height = 0;
        st.result = result(width, height);
        st.size = QSize(width, height);
        return st;
    };
    const auto project = [&](ProjectFile::ESwapStep step) {
        return m_sFiles + QString("/Haus%1.varnookProject").arg(int(step));
    };

    w->loadImage(writeJpeg(m_sFiles + "/Alt.jpg", 120, 80));
    w->m_pPresetsDockWidget->LabelClicked(w->m_pPresetsDockWidget->GetPresetGroupBox(2));
    const SState before = state();
    ASSERT_EQ(before.card, 2);
    for (const auto step : steps)
        ASSERT_TRUE(w->SaveProjectFromFilePath(project(step)));

    ASSERT_TRUE(w->newProject());
    w->loadImage(writeJpeg(m_sFiles + "/Neu.jpg", 96, 72));
    w->m_pPresetsDockWidget->LabelClicked(w->m_pPresetsDockWidget->GetPresetGroupBox(1));
    const SState after = state();
    ASSERT_EQ(after.card, 1);
    for (const auto step : steps) {
        ProjectFile::SetSwapFaultForTest([step](ProjectFile::ESwapStep at) {
            return at == step ? ProjectFile::ESwapFault::eCrash : ProjectFile::ESwapFault::eNone;
        });
        w->SaveProjectFromFilePath(project(step));
        ProjectFile::SetSwapFaultForTest({});
    }

    for (const auto step : steps) {
        SCOPED_TRACE(int(step));
        ASSERT_TRUE(w->newProject());
        w->openProject(project(step));
        ASSERT_NE(w->m_pExposureSeries, nullptr);
        const SState opened = state();
        const SState &expected = opened.card == before.card ? before : after;
        EXPECT_EQ(opened.card, expected.card);
        EXPECT_EQ(opened.size, expected.size);
        EXPECT_TRUE(opened.result == expected.result) << "the picture is not the one of card " << opened.card;
    }
}

TEST_F(ProjectRoundTripTest, ClickedCardIsTheStackTheSharpeningPanelRecalculates)
{
    // The program's full operator catalogue, so that the cards' presets keep
    // all their operators.
    struct FullCatalogue {
        QString small = HDRPostProcessingDockWidget::Host().builtInCatalogue;
        FullCatalogue() { HDRPostProcessingDockWidget::Host().builtInCatalogue.clear(); }
        ~FullCatalogue() { HDRPostProcessingDockWidget::Host().builtInCatalogue = small; }
    } full;
    w = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
    w->show();
    w->loadImage(writeJpeg(m_sFiles + "/Karte.jpg", 120, 80));
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    HDRPresetsDockWidget *cards = w->m_pPresetsDockWidget;
    ASSERT_GE(cards->GetPresetCount(), 3);
    ASSERT_FALSE(cards->GetPresetGroupBox(2)->GetPostProcessing()->Operators().isEmpty());
    const auto shown = [&] { return w->m_pImagePreview->PreviewLabel()->pixmap().toImage(); };
    const QImage opened = shown();
    int width = 0, height = 0;
    const std::vector<std::uint16_t> neutral = result(width, height);

    // The user clicks the third card's picture.
    HDRPresetGroupBox *card = cards->GetPresetGroupBox(2);
    QTest::mouseClick(card->GetLabel(), Qt::LeftButton);
    EXPECT_EQ(cards->GetSelectedPresetGroupBox(), card);
    EXPECT_TRUE(card->IsLabelHighlighted());
    EXPECT_FALSE(cards->GetPresetGroupBox(0)->IsLabelHighlighted());
    EXPECT_EQ(w->m_pPostProcessingDockWidget->GetCurrentPostProcessing(), w->m_pCurrentPostProcessing);
    const QImage withCard = shown();
    EXPECT_NE(withCard, opened);
    const std::vector<std::uint16_t> cardOnly = result(width, height);
    ASSERT_FALSE(cardOnly.empty());
    EXPECT_FALSE(cardOnly == neutral) << "the card changed nothing";

    // A sharpening slider dragged and released recalculates once, through
    // the card's stack.
    const int passes = w->m_iChangeCounter;
    HDRSlider *slider = w->m_pPostProcessingDockWidget->m_pSharpenCat2IntensitySlider;
    QSlider *inner = slider->GetInnerSlider();
    const int target = std::min(inner->maximum(), slider->GetCenterValueInt() + inner->maximum() / 2);
    inner->setSliderDown(true);
    inner->setValue((inner->value() + target) / 2);
    inner->setValue(target);
    inner->setSliderDown(false);
    EXPECT_EQ(w->m_iChangeCounter, passes + 1);
    EXPECT_EQ(cards->GetSelectedPresetGroupBox(), card);
    EXPECT_FALSE(result(width, height) == cardOnly) << "the slider changed nothing";
    EXPECT_NE(shown(), withCard);

    // Every card in view gets its thumbnail.
    const auto allThumbnails = [&] {
        for (int i = 0; i < cards->GetPresetCount(); ++i)
            if (cards->IsCardInView(cards->GetPresetGroupBox(unsigned(i))) &&
                cards->GetPresetGroupBox(unsigned(i))->GetLabel()->pixmap().isNull())
                return false;
        return cards->ThumbnailsInViewDone();
    };
    EXPECT_TRUE(waitFor(allThumbnails));
}

TEST_F(ProjectRoundTripTest, DockHighlightsWaitWhileAProjectLoads)
{
    w = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
    w->show();
    QDockWidget *presets = w->m_pPresetsDockWidget;
    QDockWidget *operators = w->m_pPostProcessingDockWidget;
    w->postProcessingAct->setChecked(true);
    presets->hide();
    operators->hide();
    struct Loading {
        Loading() { IProject::s_bLoading = true; }
        ~Loading() { IProject::s_bLoading = false; }
    };
    {
        const Loading loading;
        w->highlightPresetsDockWidget();
        EXPECT_TRUE(operators->isHidden());
        {
            // Shown as such it would bring up its partner dock itself.
            const QSignalBlocker quiet(operators);
            operators->show();
        }
        w->highlightPostProcessingDockWidget();
        EXPECT_TRUE(presets->isHidden());
    }
    w->highlightPostProcessingDockWidget();
    EXPECT_FALSE(presets->isHidden());
    operators->hide();
    w->postProcessingAct->setChecked(true);
    w->highlightPresetsDockWidget();
    EXPECT_FALSE(operators->isHidden());
}

TEST_F(ProjectRoundTripTest, PictureNamedAtStartIsShown)
{
    const QString picture = writeJpeg(m_sFiles + "/Start.jpg", 64, 48);
    w = std::make_unique<HDRMainWindow>(-1, picture, QStringLiteral("test system"));
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    EXPECT_EQ(w->m_pExposureSeries->GetCount(), 1);
    EXPECT_FALSE(w->m_pImagePreview->isHidden());
    EXPECT_EQ(w->m_iWelcomeHandled, 1);
}

TEST_F(ProjectRoundTripTest, ExamplesOpenAndRefuseToBeOverwritten)
{
    // The examples the build saved, in this test's program data folder.
    ASSERT_TRUE(ProjectFile::CopyTree(buildDataFolder() + "examples", m_sData + "/examples"));
    auto window = std::make_unique<BoxWindow>();
    BoxWindow *b = window.get();
    w = std::move(window);
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(QFileInfo(HDRMainWindow::ExampleProjectPath(n)).isFile()) << n;

    b->exampleProject2Act->trigger();
    ASSERT_NE(b->m_pExposureSeries, nullptr);
    EXPECT_EQ(b->m_pExposureSeries->GetCount(), 1);
    EXPECT_TRUE(b->m_bExampleProject);
    EXPECT_EQ(selectedCard(), 2);
    const QByteArray before = [&] {
        QFile f(HDRMainWindow::ExampleProjectPath(2));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    b->saveProjectAct->setEnabled(true);
    b->saveProjectAct->trigger();
    EXPECT_EQ(b->m_lBoxes, QStringList{"Beispielprojekte können nicht überschrieben werden."});
    QFile f(HDRMainWindow::ExampleProjectPath(2));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);

    // A new project ends the mark.
    EXPECT_TRUE(b->newProject());
    EXPECT_FALSE(b->m_bExampleProject);
}
