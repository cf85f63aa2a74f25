// The information dock: its size by docking place, the start screen that
// never scrolls, links handed to the desktop, the text service for dialogs.

#include "platform/Desktop.h"
#include "views/HDRInfoDockWidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextBrowser>

namespace {

// Two hundred wrapping paragraphs are far taller than the view sizes used here, so the text
// browser surely gets a scroll range.
QString longText()
{
    QString t;
    for (int i = 0; i < 200; ++i)
        t += QString("<p>Zeile %1 mit einem recht langen Text, der umbrechen muss</p>").arg(i);
    return t;
}

// The dock is a child of window and takes its address, so window must stay the first member: it is
// built before the dock and deletes it at the end.
struct Window
{
    QMainWindow window;
    HDRInfoDockWidget *dock = new HDRInfoDockWidget("Informationen", &window);
    explicit Window(Qt::DockWidgetArea area)
    {
        window.resize(1200, 900);
        window.addDockWidget(area, dock);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

} // namespace

TEST(InfoDock, FixedSizeFollowsTheDockingPlace)
{
    {
        Window w(Qt::BottomDockWidgetArea);
        w.dock->EnableFixedSize(true);
        // The main window lays out its docks again through posted events, so the new height can be
        // read only after they have run.
        QApplication::processEvents();
        EXPECT_EQ(w.dock->height(), 193);
        EXPECT_EQ(w.dock->minimumHeight(), 193);
        EXPECT_EQ(w.dock->maximumHeight(), 193);
        EXPECT_EQ(w.dock->minimumWidth(), 1);
        // 312 is the fixed width at the left and right; a larger width shows that at the bottom
        // only the height is held.
        EXPECT_GT(w.dock->width(), 312);
    }
    {
        Window w(Qt::LeftDockWidgetArea);
        w.dock->EnableFixedSize(true);
        QApplication::processEvents();
        EXPECT_EQ(w.dock->width(), 312);
        EXPECT_EQ(w.dock->minimumWidth(), 312);
        EXPECT_EQ(w.dock->maximumWidth(), 312);
        EXPECT_EQ(w.dock->minimumHeight(), 200);
    }
    {
        Window w(Qt::RightDockWidgetArea);
        // A floating dock gets only a lower limit: QWIDGETSIZE_MAX is Qt's value for no upper
        // limit, and a resize to 100 x 100 ends at 312 x 200.
        w.dock->setFloating(true);
        w.dock->EnableFixedSize(true);
        EXPECT_EQ(w.dock->minimumSize(), QSize(312, 200));
        EXPECT_EQ(w.dock->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        w.dock->resize(100, 100);
        EXPECT_EQ(w.dock->size(), QSize(312, 200));
        // Off: any size down to 1 x 1.
        w.dock->EnableFixedSize(false);
        EXPECT_EQ(w.dock->minimumSize(), QSize(1, 1));
        w.dock->resize(40, 30);
        EXPECT_EQ(w.dock->size(), QSize(40, 30));
    }
}

TEST(InfoDock, FixedSizeIsAppliedAgainWhenShown)
{
    Window w(Qt::TopDockWidgetArea);
    w.dock->hide();
    w.dock->EnableFixedSize(true);
    w.dock->show();
    QApplication::processEvents();
    EXPECT_EQ(w.dock->height(), 193);
}

TEST(InfoDock, StartScreenNeverScrollsAndShowsItsMiddle)
{
    QMainWindow window;
    auto *dock = new HDRInfoDockWidget(QString(), &window);
    dock->SetIsTitleScreen(true);
    dock->setTitleBarWidget(new QWidget(dock));
    dock->EnableFixedSize(false);
    dock->UpdateText(longText());
    window.resize(900, 700);
    window.addDockWidget(Qt::TopDockWidgetArea, dock);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (QSize size : {QSize(600, 300), QSize(500, 250)}) {
        dock->resize(size);
        QApplication::processEvents();
        QScrollBar *v = dock->TextView()->verticalScrollBar();
        // An empty scroll range would let the next check pass as 0 == 0 and prove nothing.
        ASSERT_GT(v->maximum(), 0);
        // The middle is cut to a whole number: a maximum of 301 gives 150.
        EXPECT_EQ(v->value(), int(v->maximum() * 0.5));
        EXPECT_FALSE(v->isVisible());
        EXPECT_FALSE(dock->TextView()->horizontalScrollBar()->isVisible());
        EXPECT_EQ(dock->TextView()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        for (QScrollArea *area : dock->findChildren<QScrollArea *>())
            EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    }
}

TEST(InfoDock, LinksGoToTheUrlOpenerAndTheViewIsReadOnly)
{
    QList<QUrl> opened;
    // The opener writes into the local list by reference, so it is taken out again before the
    // first ASSERT, which could leave the test early, and before the list ends.
    platform::setUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    HDRInfoDockWidget dock("Informationen", nullptr);
    dock.UpdateText("<a href=\"https://example.org/hilfe\">Hilfe</a>");
    // Emitting the signal replaces a click, so no position in the laid out text has to be hit.
    emit dock.TextView()->anchorClicked(QUrl("https://example.org/hilfe"));
    platform::setUrlOpener({});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl("https://example.org/hilfe"));
    EXPECT_TRUE(dock.TextView()->isReadOnly());
    // With openLinks on, QTextBrowser would follow the link itself and load it as its own page.
    EXPECT_FALSE(dock.TextView()->openLinks());
    EXPECT_EQ(dock.TextView()->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_TRUE(dock.features() & QDockWidget::DockWidgetClosable);
    EXPECT_EQ(dock.allowedAreas(), Qt::AllDockWidgetAreas);
    EXPECT_EQ(dock.sizeHint(), QSize(1, 1));
}

TEST(InfoDock, TextServiceAndClose)
{
    HDRInfoDockWidget dock("Informationen", nullptr);
    EXPECT_TRUE(dock.Text().isNull());
    IInfoDockServices &service = dock;
    service.UpdateText("<b>Hilfe</b>");
    EXPECT_EQ(dock.Text(), "<b>Hilfe</b>");
    EXPECT_TRUE(service.GetInfoHtml().contains("Hilfe"));
    QString untouched = "x";
    // GetInfoText leaves the caller's string as it was, even with a text set.
    dock.GetInfoText(untouched);
    EXPECT_EQ(untouched, "x");
    QSignalSpy closed(&dock, &HDRInfoDockWidget::closeClicked);
    dock.show();
    dock.close();
    EXPECT_EQ(closed.count(), 1);
}

// The pictures of the text are read into its document, which still has
// the picture at its size when the file is gone.
TEST(InfoDock, PreloadedPicturesStayInTheDocument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(dir.filePath("pic.png")));
    HDRInfoDockWidget dock("Informationen", nullptr);
    dock.TextView()->setSearchPaths({dir.path()});
    // -1 tells that nothing was preloaded yet, unlike the 0 that PreloadPictures returns for a
    // text without pictures.
    EXPECT_EQ(dock.PreloadedPictures(), -1);
    dock.UpdateText("<p>Vorher</p><p><img src=\"pic.png\"></p>");
    EXPECT_EQ(dock.PreloadPictures(), 1);
    EXPECT_EQ(dock.PreloadedPictures(), 1);
    // With the file gone, the size read below can come only from the document; a missing resource
    // would give a null pixmap of 0 x 0.
    ASSERT_TRUE(QFile::remove(dir.filePath("pic.png")));
    QTextDocument *document = dock.TextView()->document();
    EXPECT_EQ(document->resource(QTextDocument::ImageResource, QUrl("pic.png")).value<QPixmap>().size(),
              QSize(40, 30));

    dock.UpdateText("<p>Ohne Bild</p>");
    // The count is of the current text alone: the picture of the earlier one no longer adds to it.
    EXPECT_EQ(dock.PreloadPictures(), 0);
}
