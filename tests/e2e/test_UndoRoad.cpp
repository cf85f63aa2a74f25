// Undo through the real main window, offscreen with a fresh home folder:
// open a photograph, sharpen it, set an undo point with "Undopunkt setzen",
// sharpen it differently, and load the point again from the timeline dock;
// the history browser is opened through "History anzeigen...". Screenshots
// of the timeline with three entries and of the browser go to
// screenshots/ in the build folder.

#include "tests/app/AppTestUtil.h"
#include "tests/e2e/E2eUtil.h"
#include "core/init/MP_init.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/windows/HDRDialogs.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/PostProcessing.h"
#include "views/HDRHistoryView.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"
#include "views/ViewDocks.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

using namespace apptest;

namespace {

const QString kUndoRoadPhoto = QStringLiteral("/usr/share/backgrounds/mate/nature/LadyBird.jpg");

class UndoRoadTest : public apptest::WindowSuite<>
{
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(kUndoRoadPhoto))
            GTEST_SKIP() << "the setup script installs the photographs (mate-backgrounds)";
        m_pWorld = std::make_unique<ScopedWindowWorld>("undo-road", QStringList{"varnookpp_v3_000_neutral.ini"},
                                                       QRect(0, 0, 1600, 1000));
        w = e2etest::shownWindow();
        m_sShots = e2etest::shotsFolder("screenshots");
    }
    void TearDown() override
    {
        e2etest::closeWindow(w);
        m_pWorld.reset();
    }
    QPixmap shown() const { return w->m_pImagePreview->PreviewLabel()->pixmap(); }
    // A sharpening preset chosen in the panel's box, as a user does, after
    // the category button whose list holds it; waits for the changed view.
    void choosePreset(int number)
    {
        const int index = e2etest::sharpenPresetIndex(w->m_pPostProcessingDockWidget, number);
        ASSERT_GE(index, 0);
        const QImage before = shown().toImage();
        w->m_pPostProcessingDockWidget->m_pSharpenPresetComboBox->setCurrentIndex(index);
        ASSERT_TRUE(apptest::waitFor([&] { return !shown().isNull() && shown().toImage() != before; }, 120000))
            << "preset " << number << " left the view as it was";
    }

    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    std::unique_ptr<HDRMainWindow> w;
    QString m_sShots;
};

} // namespace

TEST_F(UndoRoadTest, AnUndoPointLoadedFromTheTimelineBringsBackItsState)
{
    HDRMainWindow::SetOpenFilesDialog(
        [](const QString &, const QString &, const QString &, QString *) { return QStringList{kUndoRoadPhoto}; });
    w->loadImageAct->trigger();
    HDRMainWindow::SetOpenFilesDialog({});
    ASSERT_TRUE(apptest::waitFor([&] { return w->m_pExposureSeries && !shown().isNull(); }));
    EXPECT_TRUE(w->setUndoAct->isEnabled());
    EXPECT_TRUE(w->m_pExtrasMenu->actions().contains(w->setUndoAct));
    EXPECT_TRUE(w->m_pExtrasMenu->actions().contains(w->timelineWindowAct));

    choosePreset(14);
    const QImage first = shown().toImage();
    w->setUndoAct->trigger();
    ASSERT_EQ(w->m_pTimelineDock->GetEntryAmount(), 1);
    EXPECT_TRUE(w->m_pTimelineDock->isVisible()) << "the timeline shows its first entry";

    choosePreset(5);
    ASSERT_NE(shown().toImage(), first);
    w->m_pTimelineDock->m_vecLoadButtons[0]->click();
    ASSERT_TRUE(apptest::waitFor([&] { return w->m_pExposureSeries && !shown().isNull() && shown().toImage() == first; },
                        120000))
        << "the loaded undo point does not show its state";
    EXPECT_EQ(w->m_iUndoLevel, w->m_pTimelineDock->GetEntryAmount() - 1);
    EXPECT_TRUE(w->windowTitle().contains("LadyBird.jpg")) << w->windowTitle().toStdString();

    // Three entries for the record, the newest checked.
    while (w->m_pTimelineDock->GetEntryAmount() < 3)
        w->setUndoAct->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->m_pTimelineDock->windowTitle().contains("3 Undo-"));
    EXPECT_TRUE(w->m_pTimelineDock->grab().save(m_sShots + "timeline_three_entries.png"));

    // The history browser through its command shows the opened photograph.
    QString hovered;
    bool answered = false;
    QTimer poll;
    poll.setInterval(25);
    const QDeadlineTimer deadline(testsupport::kWaitCeilingMs);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *view = qobject_cast<HDRHistoryView *>(QApplication::activeModalWidget());
        if (!view)
            return;
        if (!answered) {
            answered = true;
            view->ScrollArea()->m_CurrentPos =
                QPoint(view->m_iViewWidth / 2, int(0.65f * float(view->m_iViewHeight)) - 5);
        }
        // The view's frames find the entry under the pointer once its tile
        // has moved in.
        if (view->m_sHoveredEntry.isEmpty() && !deadline.hasExpired())
            return;
        poll.stop();
        hovered = view->m_sHoveredEntry;
        view->grab().save(m_sShots + "history_browser_main_window.png");
        view->reject();
    });
    poll.start();
    w->historyAct->trigger();
    poll.stop();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(hovered.isEmpty()) << "the photograph's entry is under the pointer";
    EXPECT_TRUE(w->m_pHistoryView->m_sSelectedEntry.isEmpty());
}
