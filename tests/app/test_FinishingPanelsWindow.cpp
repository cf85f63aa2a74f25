// The loupe, the point of interest and the finishing panels' project keys
// in the real main window on the offscreen platform: the result saving with
// remove-on-save (also when the write fails), the project reset, a project
// that reopens with grain on and the neutral film type, and screenshots of
// the two panels to <build>/screenshots/.
#include "AppTestUtil.h"
#include "ModalWatcher.h"
#include "app/COptions.h"
#include "app/ResultSaving.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "core/views/MP_compareview.h"
#include "gui/widgets/HDRCollapsible.h"
#include "gui/widgets/HDRSlider.h"
#include "processing/HDRPositionPicker.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRTMStyleWindow.h"
#include "processing/OperatorListWidgets.h"
#include "processing/PostProcessing.h"
#include "tools/OptionsFile.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QTranslator>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace apptest;

namespace {

// A JPEG of w x h: a grey ramp with a checker, so that the loupe shows
// structure.
QString finishingJpeg(const QString &path, int w, int h)
{
    FIBITMAP *bitmap = FreeImage_Allocate(w, h, 24);
    for (int y = 0; y < h; ++y) {
        BYTE *row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < w; ++x) {
            const int v = std::min(255, 40 + x * 150 / w + ((x / 16 + y / 16) % 2) * 30);
            row[x * 3] = BYTE(v / 2);
            row[x * 3 + 1] = BYTE(v);
            row[x * 3 + 2] = BYTE(255 - v);
        }
    }
    FreeImage_Save(FIF_JPEG, bitmap, path.toLocal8Bit().constData(), JPEG_QUALITYGOOD);
    FreeImage_Unload(bitmap);
    return path;
}

QString finishingShotPath(const QString &name)
{
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    return dir + "/" + name;
}

// A main window whose writer and message boxes are observed: the writer
// records the core's point of interest at the moment of writing and can
// fail like a full disk.
class LoupePOIWindow : public HDRMainWindow
{
public:
    LoupePOIWindow() : HDRMainWindow(-1, QString(), QStringLiteral("test system")) {}
    bool m_bWriteFails = false;
    int m_iPOIAtWrite = -1;
    int m_iWrites = 0;
    QStringList m_lTexts;

protected:
    ResultSaving::SHost resultSaveHost() override
    {
        ResultSaving::SHost h = HDRMainWindow::resultSaveHost();
        h.askYesNo = [](const QString &, const QString &) { return false; }; // stay in preview mode
        h.writeImage = [this](const SImageWriteRequest &, QString *error) {
            ++m_iWrites;
            MP_UI_GetPOIData(&m_iPOIAtWrite, nullptr, nullptr, nullptr);
            if (m_bWriteFails && error)
                *error = QStringLiteral("disk full");
            return !m_bWriteFails;
        };
        return h;
    }
    bool runMessageBox(QMessageBox::Icon, const QString &, const QString &text, const QString &, const QString &,
                       bool) override
    {
        m_lTexts << text;
        return false;
    }
};

class FinishingPanelsWindow : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { MP_UI_Init("", 2); }
    static void TearDownTestSuite()
    {
        CPostProcessing::DeleteBuffer();
        MP_UI_Release();
    }
    void SetUp() override
    {
        m_pWorld = std::make_unique<ScopedWindowWorld>("finishing", QStringList{"varnookpp_v3_000_neutral.ini"});
        m_sFiles = m_pWorld->filesFolder();
        m_Options = *OptionsFile::Current();
        w = std::make_unique<LoupePOIWindow>();
        dock = w->m_pPostProcessingDockWidget;
        // Nothing here should ask: a window that does is closed and named.
        m_pModals = std::make_unique<ModalWatcher>();
    }
    void TearDown() override
    {
        EXPECT_EQ(m_pModals->m_lWindows, m_lExpectedWindows);
        m_pModals.reset();
        w.reset();
        OptionsFile::Publish(m_Options);
        m_pWorld.reset();
    }
    void setGrainResetOption(bool on)
    {
        OptionsFile::SSnapshot s = *OptionsFile::Current();
        s.values.automatics[OptionsFile::eAUTO_RESET_GRAIN_ENGINE] = on;
        OptionsFile::Publish(s);
    }
    // Both grains of the real panel on, the natural one with a random value
    // of its own.
    void grainOn()
    {
        dock->m_pGrainAnalogButton->setChecked(true);
        dock->m_pGrainFraktalButton->setChecked(true);
        dock->m_pGrainAnalogRandomValue = 0.25f;
        dock->GrainAreaUpdate();
    }
    QImage loupe() const { return dock->m_pRadarLabel->pixmap().toImage().convertToFormat(QImage::Format_ARGB32); }

    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    std::unique_ptr<ModalWatcher> m_pModals;
    QStringList m_lExpectedWindows;
    OptionsFile::SSnapshot m_Options;
    QString m_sFiles;
    std::unique_ptr<LoupePOIWindow> w;
    HDRPostProcessingDockWidget *dock = nullptr;
};

} // namespace

// "Ergebnisbild speichern..." with the point of interest on and
// remove-on-save checked: the image is written without the point, which is
// on again afterwards, also when the write fails.
TEST_F(FinishingPanelsWindow, ResultSavingLeavesThePointOfInterestOut)
{
    w->show();
    w->loadImage(finishingJpeg(m_sFiles + "/a.jpg", 160, 120));
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    ASSERT_TRUE(dock->isVisible());
    dock->m_pPOIActiveButton->click();
    ASSERT_TRUE(dock->m_pPOIActiveButton->isChecked());
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        w->m_bWriteFails = fails;
        w->m_iPOIAtWrite = -1;
        w->m_lTexts.clear();
        w->saveResultImage(m_sFiles + "/result.tif", false);
        EXPECT_EQ(w->m_iPOIAtWrite, 0);
        EXPECT_TRUE(dock->m_pPOIActiveButton->isChecked());
        int on = 0;
        MP_UI_GetPOIData(&on, nullptr, nullptr, nullptr);
        EXPECT_EQ(on, 1);
        EXPECT_EQ(w->m_lTexts.size(), fails ? 1 : 0);
    }
    // Remove-on-save unchecked: the point stays in the written image.
    dock->m_pPOIOnSaveActiveButton->setChecked(false);
    w->m_bWriteFails = false;
    w->saveResultImage(m_sFiles + "/result.tif", false);
    EXPECT_EQ(w->m_iPOIAtWrite, 1);
    EXPECT_EQ(w->m_iWrites, 3);
}

// A new project turns both grains off when the options ask for it, and
// leaves the point of interest off and the loupe cleared, unlocked, in mode
// 0 and centred.
TEST_F(FinishingPanelsWindow, NewProjectResetsGrainPointOfInterestAndLoupe)
{
    std::vector<std::uint32_t> clear(262 * 196);
    MP_UI_argb_clearRadarCompare(clear.data(), 262, 196, 262);
    const QImage cleared =
        QImage(reinterpret_cast<const uchar *>(clear.data()), 262, 196, 262 * 4, QImage::Format_ARGB32).copy();
    for (bool option : {true, false}) {
        SCOPED_TRACE(option);
        setGrainResetOption(option);
        w->loadImage(finishingJpeg(m_sFiles + "/b.jpg", 160, 120));
        ASSERT_NE(w->m_pExposureSeries, nullptr);
        grainOn();
        dock->m_pPOIActiveButton->setChecked(true);
        dock->UpdatePOIArea();
        dock->UpdateRadarLabel(0.2f, 0.3f);
        dock->m_bRadarLocked = true;
        dock->m_iRadarMode = 1;
        ASSERT_NE(loupe(), cleared);

        ASSERT_TRUE(w->newProject());
        EXPECT_EQ(dock->m_pGrainAnalogButton->isChecked(), !option);
        EXPECT_EQ(dock->m_pGrainFraktalButton->isChecked(), !option);
        EXPECT_FLOAT_EQ(dock->m_pGrainAnalogRandomValue, option ? 0.5f : 0.25f);
        // The panel follows: the natural grain's controls show only while
        // it is on.
        EXPECT_EQ(dock->m_pGrainAnalogISOSlider->isHidden(), option);
        EXPECT_FALSE(dock->m_pPOIActiveButton->isChecked());
        int on = 1;
        MP_UI_GetPOIData(&on, nullptr, nullptr, nullptr);
        EXPECT_EQ(on, 0);
        EXPECT_FALSE(dock->m_bRadarLocked);
        EXPECT_EQ(dock->m_iRadarMode, 0);
        EXPECT_FLOAT_EQ(dock->m_fRadarActualX, 0.5f);
        EXPECT_FLOAT_EQ(dock->m_fRadarActualY, 0.5f);
        EXPECT_EQ(loupe(), cleared);
    }
}

// Saved and reopened through the window's own project commands: grain comes
// back on with its random value, the film type neutral and after the stack,
// the light effect "Tageslicht", the point of interest where it was.
TEST_F(FinishingPanelsWindow, ProjectReopensWithGrainOnAndTheNeutralFilmType)
{
    setGrainResetOption(true);
    w->loadImage(finishingJpeg(m_sFiles + "/c.jpg", 160, 120));
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    grainOn();
    dock->m_pPOIActiveButton->setChecked(true);
    dock->m_pPOIPositionPicker->SetPos(0.3f, 0.4f, 0);
    dock->UpdatePOIArea();
    MP_UI_SetTonemappingMultipleMode(2);
    // A film type with grain of its own, its graining slider moved.
    int row = 1;
    while (row < dock->m_pFilmTypComboBox->count() &&
           (dock->m_pFilmTypComboBox->itemData(row).toInt() == 0 ||
            dock->FilmGrainStrength(dock->m_pFilmTypComboBox->itemData(row).toInt()) <= 0.0f))
        ++row;
    ASSERT_LT(row, dock->m_pFilmTypComboBox->count());
    dock->m_pFilmTypComboBox->setCurrentIndex(row);
    dock->m_pFilmTypGrainingSlider->SetValueF(0.9f);
    ASSERT_TRUE(dock->m_pFilmTypResetButton->isEnabled());
    MP_UI_SetFilmTypeAfterPPMode(0);
    const QString project = m_sFiles + "/grain.varnookProject";
    w->m_sProjectPath = project;
    ASSERT_TRUE(w->saveProjectFile());
    EXPECT_TRUE(iniValue(project, "PostProcessingDock/m_pGrainAnalogButton").toBool());
    EXPECT_EQ(iniValue(project, "PostProcessingDock/TonemappingMultipleMode").toInt(), 2);
    EXPECT_EQ(iniValue(project, "PostProcessingDock/FilmTyp").toInt(), row);
    EXPECT_FLOAT_EQ(iniValue(project, "PostProcessingDock/FilmTypGrainingSlider").toFloat(), 0.9f);

    ASSERT_TRUE(w->newProject());
    ASSERT_FALSE(dock->m_pGrainAnalogButton->isChecked());
    w->openProject(project);
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    EXPECT_TRUE(dock->m_pGrainAnalogButton->isChecked());
    EXPECT_TRUE(dock->m_pGrainFraktalButton->isChecked());
    EXPECT_FLOAT_EQ(dock->m_pGrainAnalogRandomValue, 0.25f);
    // The film combobox on its first entry, the neutral type, with the
    // graining slider on that type's grain and the reset disabled.
    EXPECT_EQ(dock->m_pFilmTypComboBox->currentIndex(), 0);
    EXPECT_EQ(dock->GetFilmTypIndex(), 0);
    EXPECT_FLOAT_EQ(dock->m_pFilmTypGrainingSlider->GetValueF(), dock->FilmGrainStrength(0));
    EXPECT_FALSE(dock->m_pFilmTypResetButton->isEnabled());
    EXPECT_EQ(MP_UI_GetFilmTypeAfterPPMode(), 0);
    EXPECT_TRUE(dock->m_pFilmTypPreButton->isChecked());
    EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 0);
    EXPECT_TRUE(dock->m_pPOIActiveButton->isChecked());
    float x = 0, y = 0;
    dock->m_pPOIPositionPicker->GetPos(&x, &y, 0);
    EXPECT_FLOAT_EQ(x, 0.3f);
    EXPECT_FLOAT_EQ(y, 0.4f);
}

// The lock shortcut, the loupe following the pointer over the picture and
// the compare-window button in the window; screenshots of the loupe and
// the point-of-interest panel on a natural photograph.
TEST_F(FinishingPanelsWindow, LoupeAndPointOfInterestInTheWindowWithScreenshots)
{
    QString photo = QStringLiteral("/usr/share/backgrounds/mate/nature/LadyBird.jpg");
    if (!QFileInfo::exists(photo))
        photo = finishingJpeg(m_sFiles + "/d.jpg", 800, 600);
    // The panels in German, as the program shows them on a German system.
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(MP_BUILD_DIR) + "/translations/hdrostello_de_DE.qm"));
    QCoreApplication::installTranslator(&german);
    struct SRemove {
        QTranslator *t;
        ~SRemove() { QCoreApplication::removeTranslator(t); }
    } remove{&german};
    w = std::make_unique<LoupePOIWindow>();
    dock = w->m_pPostProcessingDockWidget;
    EXPECT_EQ(dock->m_pRadarWindowButton->text(), QStringLiteral(" Vergleichsfenster"));
    // The loupe's tool tip names the lock key.
    dock->UpdateRadarTooltip(QStringLiteral("M"));
    bool named = false;
    for (QLabel *label : dock->m_pRadarCollapsible->findChildren<QLabel *>())
        named = named || (label->toolTip().contains(QStringLiteral("die Taste ") + dock->RadarKey() + " "));
    EXPECT_TRUE(named);
    w->resize(1600, 1000);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->loadImage(photo);
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    ASSERT_TRUE(dock->isVisible());
    QApplication::processEvents();

    // The preview view reports the pointer; the loupe follows it.
    _QPreviewLabel *picture = w->m_pImagePreview->PreviewLabel();
    ASSERT_NE(picture, nullptr);
    const float lastBefore = dock->m_fRadarLastX;
    QTest::mouseMove(picture, QPoint(picture->width() / 4, picture->height() / 2));
    QApplication::processEvents();
    EXPECT_NE(dock->m_fRadarLastX, lastBefore);
    EXPECT_NEAR(dock->m_fRadarActualX, 0.25f, 0.1f);
    EXPECT_NEAR(dock->m_fRadarActualY, 0.5f, 0.1f);
    dock->UpdateRadarLabel(0.5f, 0.45f);
    const QImage followed = loupe();
    EXPECT_FALSE(followed.isNull());

    // The shortcut locks only while the pointer is over the picture.
    dock->OnRadarLock();
    EXPECT_EQ(dock->m_bRadarLocked, picture->IsMouseInside());
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(picture, &enter);
    ASSERT_TRUE(picture->IsMouseInside());
    const bool before = dock->m_bRadarLocked;
    dock->OnRadarLock();
    EXPECT_NE(dock->m_bRadarLocked, before);
    if (!dock->m_bRadarLocked)
        dock->OnRadarLock();
    ASSERT_TRUE(dock->m_bRadarLocked);
    dock->UpdateRadarLabel(0.1f, 0.1f);
    EXPECT_FLOAT_EQ(dock->m_fRadarActualX, 0.5f);

    // The compare window opens with both pictures (and is closed at once).
    dock->m_pRadarWindowButton->click();
    EXPECT_TRUE(m_pModals->met("CSRCompareWindow"));
    m_lExpectedWindows = m_pModals->m_lWindows;

    dock->m_pRadarCollapsible->grab().save(finishingShotPath("loupe_panel.png"));
    dock->m_pPOIActiveButton->click();
    dock->m_pPOIPositionPicker->setPos(0.62f, 0.4f, 0);
    dock->m_pPOISizeSlider->SetValueInt(130);
    dock->UpdatePOIArea();
    QApplication::processEvents();
    EXPECT_TRUE(dock->m_pPOIResetButton->isEnabled());
    dock->m_pPOIGroupBox->grab().save(finishingShotPath("point_of_interest_panel.png"));
    w->grab().save(finishingShotPath("finishing_panels_window.png"));
    EXPECT_TRUE(QFileInfo::exists(finishingShotPath("loupe_panel.png")));
}

// The style chooser is never opened by the program; should it be open when
// the project is reset, the reset closes it without a choice.
TEST_F(FinishingPanelsWindow, ProjectResetClosesTheStyleChooser)
{
    HDRTMStyleWindow *chooser = w->m_pTMStyleWindow;
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->objectName(), QStringLiteral("tmstyle_window"));
    EXPECT_FALSE(chooser->isVisible());
    // Nothing of the window is connected to the chooser: the only signals
    // that reach it are those of its own five style buttons.
    static QStringList dump;
    dump.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { dump << text.split(QLatin1Char('\n')); });
    chooser->dumpObjectInfo();
    qInstallMessageHandler(previous);
    const QStringList incoming = dump.filter(QStringLiteral("<--"));
    EXPECT_EQ(incoming.size(), 5) << dump.join(QLatin1Char('\n')).toStdString();
    for (const QString &line : incoming)
        EXPECT_TRUE(line.contains(QStringLiteral("QPushButton"))) << line.toStdString();
    chooser->show();
    ASSERT_TRUE(chooser->isVisible());
    ASSERT_TRUE(w->newProject());
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(chooser->ChosenStyle(), -1);
    EXPECT_EQ(chooser->result(), int(QDialog::Rejected));
}
