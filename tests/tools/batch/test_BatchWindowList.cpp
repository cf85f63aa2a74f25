// The window with a folder of many pictures: it fits the screen with its
// buttons in reach, and every picture has its box, the series group
// counting them all.

#include "tests/tools/batch/BatchTestUtil.h"
#include "tests/tools/batch/BatchWindowTestUtil.h"

#include "gui/widgets/GUI_LineEdit.h"
#include "tools/batch/BatchExposureWidget.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace test_BatchWindowList_local {

// `count` small generated pictures P_01.jpg ... in a new folder, 600 x 500
// (the load skips pictures under 500 pixels on a side), each a different
// gradient.
QString pictureFolder(const QString &tag, int count)
{
    const QString folder = testenv::makeTempDir(tag);
    for (int i = 1; i <= count; ++i) {
        QImage picture(600, 500, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, 600, 500);
        gradient.setColorAt(0, QColor::fromHsv((i * 17) % 360, 160, 200));
        gradient.setColorAt(1, QColor::fromHsv((i * 17 + 120) % 360, 120, 90));
        painter.fillRect(picture.rect(), gradient);
        painter.end();
        EXPECT_TRUE(picture.save(QStringLiteral("%1/P_%2.jpg").arg(folder).arg(i, 2, 10, QChar('0')), "JPG", 85));
    }
    return folder;
}

// A widget's rectangle in screen coordinates.
QRect globalRect(const QWidget *widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

} // namespace test_BatchWindowList_local

using namespace test_BatchWindowList_local;

// On a main window as wide as the screen (or wider) the series area's rule
// asks for more height than the screen has: the window keeps within the
// available area, the boxes scroll, and Start and Cancel stay on the
// screen. CTest runs this on a 1280 x 720 screen.
TEST(BatchWindowList, TheWindowFitsTheScreenWithManyPictures)
{
    const QString folder = pictureFolder("batch-fit", 12);
    QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    if (area.width() < 1280 || area.height() < 720)
        GTEST_SKIP() << "needs a screen of at least 1280 x 720, as CTest gives it: "
                        "QT_QPA_PLATFORM=offscreen:configfile=tests/data/screen_1280x720.json";
    for (int mainWidth : {area.width(), 1920}) {
        SCOPED_TRACE(mainWidth);
        batchtest::Rig rig(mainWidth);
        HDRBatchWindow &w = *rig.window;
        w.show();
        w.m_pSourcePathLineEdit->setText(folder);
        ASSERT_TRUE(testsupport::waitFor([&] { return w.PreviewsDone(); }));
        QCoreApplication::processEvents();
        const QRect frame = w.frameGeometry();
        EXPECT_LE(frame.height(), area.height());
        EXPECT_GE(frame.top(), area.top());
        EXPECT_LE(frame.bottom(), area.bottom());
        EXPECT_GE(frame.left(), area.left());
        EXPECT_LE(frame.right(), area.right());
        for (QPushButton *button : {w.m_pStartButton, w.m_pCancelButton}) {
            ASSERT_TRUE(button->isVisible());
            EXPECT_TRUE(w.rect().contains(QRect(button->mapTo(&w, QPoint(0, 0)), button->size())))
                << button->text().toStdString();
            EXPECT_TRUE(area.contains(globalRect(button))) << button->text().toStdString();
        }
        // The boxes that do not fit scroll.
        EXPECT_GT(w.m_pSeriesContainer->height(), w.seriesAreaHeight());
        w.close();
    }
}


// Twenty pictures make twenty boxes, the first file's at the top of the
// list, and the group's title counts twenty.
TEST(BatchWindowList, EveryPictureOfTheFolderHasItsBoxTheFirstIncluded)
{
    const QString folder = pictureFolder("batch-list", 20);
    batchtest::Rig rig;
    HDRBatchWindow &w = *rig.window;
    w.show();
    w.m_pSourcePathLineEdit->setText(folder);
    ASSERT_TRUE(testsupport::waitFor([&] { return w.PreviewsDone(); }));
    QStringList titles;
    const HDRBatchExposureWidget *top = nullptr;
    for (HDRBatchExposureWidget *box : w.m_arrBatchExposureWidgets)
        if (box && box->isVisible()) {
            titles << box->title();
            if (!top || box->y() < top->y())
                top = box;
        }
    QStringList expected;
    for (int i = 20; i >= 1; --i)
        expected << QStringLiteral("P_%1").arg(i, 2, 10, QChar('0'));
    EXPECT_EQ(titles, expected) << "created in load order";
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->title(), "P_01") << "the list begins with the first file";
    EXPECT_EQ(w.m_pSeriesGroupBox->title(), "Bilder: 20");
    w.close();
}
