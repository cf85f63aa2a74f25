// The main window's side of the operator pages: the curve editors' file
// dialogs, the services the pages' buttons reach, and the variant browser
// closed by a project reset.

#include "AppTestUtil.h"
#include "editors/geometry/GeometryPainter.h"
#include "processing/HDRAlgorithmBrowser.h"
#include "processing/HDRPositionPicker.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "tools/HDROptionsWindow.h"
#include "gui/widgets/GUI_LineEdit.h"

#include <gtest/gtest.h>

#include <QPushButton>

using namespace apptest;

namespace {

// A main window whose file dialogs answer from a script.
class DialogWindow : public HDRMainWindow
{
public:
    DialogWindow() : HDRMainWindow(-1, QString(), QStringLiteral("test system")) {}
    using HDRMainWindow::m_pAlgorithmBrowser;
    using HDRMainWindow::m_pOptionsWindow;
    QString answer;
    QStringList starts, captions, filters;

protected:
    QString askSaveFileName(const QString &caption, const QString &proposal, const QString &filter) override
    {
        captions << caption;
        starts << proposal;
        filters << filter;
        return answer;
    }
    QString askOpenFileName(const QString &caption, const QString &folder, const QString &filter) override
    {
        captions << caption;
        starts << folder;
        filters << filter;
        return answer;
    }
};

class OperatorPagesWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pWorld = std::make_unique<ScopedWindowWorld>("pages", QStringList());
    }
    void TearDown() override { m_pWorld.reset(); }
    std::unique_ptr<ScopedWindowWorld> m_pWorld;
};

TEST_F(OperatorPagesWindow, CurveDialogsStartWhereTheOptionsSayAndRememberTheFolder)
{
    DialogWindow w;
    const QString files = m_pWorld->filesFolder();
    const QString remembered = files + "/remembered";
    const QString presets = files + "/presets";
    QDir().mkpath(remembered);
    QDir().mkpath(presets);
    ASSERT_TRUE(w.pathToFolderSettings(remembered + "/x.jpg", "lastDialogPath", true));

    // No presets folder: the remembered folder, and the chosen file's folder
    // is remembered afterwards.
    w.answer = files + "/chosen/curve.ini";
    EXPECT_EQ(w.SplineSaveFileDialog(), w.answer);
    EXPECT_EQ(w.starts.last(), remembered + "/My Curve");
    EXPECT_EQ(w.captions.last(), "Kurvendatei speichern");
    EXPECT_EQ(w.filters.last(), "Kuvendatei (*.ini)");
    EXPECT_EQ(w.pathfromFolderSettings("lastDialogPath"), files + "/chosen");

    // Cancelled: "" and nothing remembered.
    w.answer.clear();
    EXPECT_EQ(w.SplineLoadFileDialog(), QString());
    EXPECT_EQ(w.starts.last(), files + "/chosen");
    EXPECT_EQ(w.captions.last(), "Kurvendatei einladen");
    EXPECT_EQ(w.pathfromFolderSettings("lastDialogPath"), files + "/chosen");

    // A presets folder wins for both dialogs, and the remembered folder stays.
    w.m_pOptionsWindow->m_pPathLineEdit[HDROptionsWindow::ePRESETS]->setText(presets);
    w.answer = files + "/elsewhere/b.ini";
    EXPECT_EQ(w.SplineLoadFileDialog(), w.answer);
    EXPECT_EQ(w.starts.last(), presets);
    EXPECT_EQ(w.SplineSaveFileDialog(), w.answer);
    EXPECT_EQ(w.starts.last(), presets + "/My Curve");
    EXPECT_EQ(w.pathfromFolderSettings("lastDialogPath"), files + "/chosen");

    // The spline pickers reach the dialogs through the hook the window set.
    HDRPositionPicker picker(HDRPositionPicker::eModeSpline, "Kurve", nullptr);
    picker.SetSplineMode(HDRPositionPicker::eSplGradation, 1);
    QDir().mkpath(files + "/elsewhere");
    testing::internal::CaptureStdout();
    picker.SplineButton(4)->click();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(QFile::exists(w.answer));
}

TEST_F(OperatorPagesWindow, PagesReachTheWindowAndAResetClosesTheBrowser)
{
    DialogWindow w;
    const SPostProcessingDockHost &host = HDRPostProcessingDockWidget::Host();
    ASSERT_TRUE(host.algorithmBrowser);
    EXPECT_EQ(host.algorithmBrowser(), w.m_pAlgorithmBrowser);
    EXPECT_EQ(w.m_pAlgorithmBrowser->objectName(), QStringLiteral("HDRalgorithmbrowser"));
    // The preview flag and the preview's button go together.
    const bool before = host.previewMode();
    host.togglePreviewMode();
    EXPECT_NE(host.previewMode(), before);
    host.togglePreviewMode();
    EXPECT_EQ(host.previewMode(), before);
    // The texture selector and the geometry painter are reached through
    // the pages; a null picker opens nothing.
    EXPECT_TRUE(host.textureSelectorShow);
    ASSERT_TRUE(host.geometryPainterShow);
    EXPECT_FALSE(host.geometryPainterShow(nullptr, QStringLiteral("x")));
    EXPECT_EQ(w.m_pGeometryPainter->objectName(), QStringLiteral("geometry_painter_window"));

    // A browser still open when the project is reset is closed by the
    // program, so that its caller restores nothing.
    w.m_pAlgorithmBrowser->show();
    ASSERT_TRUE(w.m_pAlgorithmBrowser->isVisible());
    w.newProject();
    EXPECT_FALSE(w.m_pAlgorithmBrowser->isVisible());
    EXPECT_EQ(w.m_pAlgorithmBrowser->m_iResultIndex, -2);
}

} // namespace
