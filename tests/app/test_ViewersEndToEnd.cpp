// The panorama viewer and the sequence player from the real main window:
// the panorama command opens the viewer over the opened photograph and
// counts it; the player's command stays off as created.

#include "AppTestUtil.h"
#include "app/HDRStatistic.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"
#include "views/ViewWindows.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <memory>

using namespace apptest;

namespace {

// Runs a real main window through its viewer commands, using a photograph drawn in memory and
// saved as a JPEG. SetUp creates the window world before the window, and openPhoto feeds the saved
// picture through the ordinary load command, returning once the preview shows it. The tests then
// trigger the viewer actions and read counters, widgets and view state straight from the window's
// members. TearDown releases the window before the world it was created in.
class ViewersEndToEnd : public apptest::WindowSuite<>
{
protected:
    void SetUp() override
    {
        m_pWorld = std::make_unique<ScopedWindowWorld>("viewers", QStringList{"varnookpp_v3_000_neutral.ini"});
        w = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
        w->resize(1400, 900);
        w->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        w.reset();
        m_pWorld.reset();
    }
    void openPhoto()
    {
        const QString photo = m_pWorld->filesFolder() + "/viewers.jpg";
        FIBITMAP *bitmap = FreeImage_Allocate(640, 480, 24);
        for (int y = 0; y < 480; ++y) {
            BYTE *row = FreeImage_GetScanLine(bitmap, y);
            for (int x = 0; x < 640; ++x) {
                row[3 * x] = BYTE(x * 255 / 640);
                row[3 * x + 1] = BYTE(y * 255 / 480);
                // Checkerboard of 20-pixel squares in the third byte: x=20, y=0 gives 200, while
                // x=20, y=20 gives 0 again.
                row[3 * x + 2] = BYTE(((x / 20 + y / 20) % 2) * 200);
            }
        }
        ASSERT_TRUE(FreeImage_Save(FIF_JPEG, bitmap, photo.toLocal8Bit().constData(), JPEG_QUALITYGOOD));
        FreeImage_Unload(bitmap);
        // The replaced dialog answers at once with the photo's path, so the load command runs
        // without user input. It is cleared after the trigger so that later loads don't get this
        // path.
        HDRMainWindow::SetOpenFilesDialog(
            [photo](const QString &, const QString &, const QString &, QString *) { return QStringList{photo}; });
        w->loadImageAct->trigger();
        HDRMainWindow::SetOpenFilesDialog({});
        // Both conditions are needed: the series can exist before the preview has a picture to
        // show.
        ASSERT_TRUE(waitFor([this] {
            return w->m_pExposureSeries && !w->m_pImagePreview->PreviewLabel()->pixmap().isNull();
        }));
    }

    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    std::unique_ptr<HDRMainWindow> w;
};

TEST_F(ViewersEndToEnd, PanoramaCommandShowsTheResultAndCountsIt)
{
    openPhoto();
    EXPECT_FALSE(HDRMainWindow::IsUnavailable(w->panoramaViewAct));
    ASSERT_TRUE(w->panoramaViewAct->isEnabled());
    const int before = w->m_pHDRStatistic->m_iPanoramaViewerOpened;
    HDRPanoramaView *view = w->findChild<HDRPanoramaView *>("panorama_window");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ViewWidth(), 1728);
    EXPECT_EQ(view->ViewHeight(), 864);

    // Once the viewer runs: three ticks of a tour (so each renders), then close.
    int rendered = -1;
    QTimer poll;
    poll.setInterval(5);
    // The poll has to be started before the trigger, because the viewer is modal and the code
    // after the trigger only runs once it has closed. Ticks that find another active modal widget,
    // or none, are ignored.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() != view)
            return;
        poll.stop();
        // Counting from here leaves out whatever the viewer rendered while opening.
        const int start = view->RenderedTicks();
        view->AutoButton()->click();
        for (int i = 0; i < 3; ++i)
            view->calcView();
        rendered = view->RenderedTicks() - start;
        view->ExitButton()->click();
    });
    poll.start();
    w->panoramaViewAct->trigger();
    EXPECT_EQ(rendered, 3);
    EXPECT_FALSE(view->ViewLabel()->pixmap().isNull());
    EXPECT_EQ(view->Timer(), nullptr);
    EXPECT_EQ(w->m_pHDRStatistic->m_iPanoramaViewerOpened, before + 1);

    // A new project brings the start view back.
    view->Motion().fZoom = 3.0f;
    w->newProjectFromAction();
    EXPECT_FLOAT_EQ(view->Motion().fZoom, 1.3f);
}

TEST_F(ViewersEndToEnd, SequencePlayerCommandStaysOffAsCreated)
{
    // The first pass checks the command without a photograph, the second with one open.
    for (int step = 0; step < 2; ++step) {
        EXPECT_FALSE(w->sequencePlayerAct->isEnabled());
        EXPECT_FALSE(HDRMainWindow::IsUnavailable(w->sequencePlayerAct));
        if (step == 0)
            openPhoto();
    }
    CSequencePlayer *player = w->findChild<CSequencePlayer *>("sequence_player_window");
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isHidden());
}

} // namespace
