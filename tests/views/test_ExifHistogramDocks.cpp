// The EXIF dock (boxes per category, their heights, the web-map address and
// its button) and the histogram dock (check boxes, signals, size).

#include "platform/Desktop.h"
#include "tests/views/MouseEvents.h"
#include "tests/views/ViewFakes.h"
#include "views/HDRExifDockwidget.h"
#include "views/HDRHistogramDockWidget.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

#include "gui/widgets/HDRCollapsible.h"

using namespace viewfakes;

namespace {

// Writes one TR tag per row, which is what the dock counts to work out the height of a box.
QString table(int rows)
{
    QString t = "<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\">";
    for (int i = 0; i < rows; ++i)
        t += QString("<TR><TD width=\"125\">Key%1</TD><TD width=\"200\">v</TD><TD width=\"200\">&nbsp;</TD></TR>")
                 .arg(i);
    return t + "</table>";
}

// Records the addresses handed to the desktop instead of opening them.
struct UrlRecorder
{
    QList<QUrl> urls;
    UrlRecorder()
    {
        // The lambda holds this pointer, so the opener must be removed before the recorder goes
        // away; the destructor does that by setting an empty function.
        platform::setUrlOpener([this](const QUrl &u) {
            urls << u;
            return true;
        });
    }
    ~UrlRecorder() { platform::setUrlOpener({}); }
};

// Latitude and longitude are texts of degrees, minutes and seconds separated by colons; the
// reference letter carries the sign.
void setGps(CExposure &e, const QString &latRef, const QString &lat, const QString &lonRef, const QString &lon)
{
    e.m_sGPSLatitudeRef = latRef;
    e.m_sGPSLatitude = lat;
    e.m_sGPSLongitudeRef = lonRef;
    e.m_sGPSLongitude = lon;
}

} // namespace

TEST(ExifDock, MapAddressOfASouthernEasternPosition)
{
    CExposure e;
    setGps(e, "S", "33:51:24.408", "E", "151:12:54");
    const QString url = HDRExifDockwidget::MapUrl(&e).toString();
    EXPECT_TRUE(url.startsWith("https://"));
    // 33 + 51/60 + 24.408/3600 = 33.85678, negative for south. 151 + 12/60 + 54/3600 = 151.215,
    // positive for east.
    EXPECT_TRUE(url.endsWith("#map=17/-33.85678000/151.21500000")) << url.toStdString();
    // The opposite hemispheres swap the signs: north is positive, west negative. 10 degrees 30
    // minutes become 10.5.
    setGps(e, "N", "10:30:0", "W", "20:0:0");
    EXPECT_TRUE(HDRExifDockwidget::MapUrl(&e).toString().endsWith("#map=17/10.50000000/-20.00000000"));
}

TEST(ExifDock, GpsButtonChecksThePositionWhenClicked)
{
    CoreSettings settings;
    FakeViewHost host;
    UrlRecorder recorder;
    HDRExifDockwidget dock("Exif-Informationen", nullptr);
    dock.GpsButton()->click(); // no series: nothing
    EXPECT_TRUE(recorder.urls.isEmpty());

    host.SetSeries(100, 100, 100, 100);
    // The position is set before the dock is shown, because showing it decides whether the button
    // is visible.
    setGps(*host.master, "S", "33:51:24.408", "E", "151:12:54");
    dock.show();
    EXPECT_TRUE(dock.GpsButton()->isVisible());
    dock.GpsButton()->click();
    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_TRUE(recorder.urls[0].toString().endsWith("#map=17/-33.85678000/151.21500000"));

    // The next image has no position while the dock stays open: the button
    // is still there, a click opens nothing.
    setGps(*host.master, "", "", "", "");
    EXPECT_TRUE(dock.GpsButton()->isVisible());
    dock.GpsButton()->click();
    // Still the one address from the first click, so the position was read again at the second.
    EXPECT_EQ(recorder.urls.size(), 1);
    dock.hide();
    // Hiding and showing again makes the dock look at the position anew, and this time the button
    // goes.
    dock.show();
    EXPECT_FALSE(dock.GpsButton()->isVisible());
}

TEST(ExifDock, OpenBoxHeightFollowsItsRowsCollapsedIs50)
{
    CoreSettings settings;
    FakeViewHost host;
    HDRExifDockwidget dock("Exif-Informationen", nullptr);
    CExposure e;
    e.m_sFileName = "bild.jpg";
    e.m_bExifLoaded = true;
    e.m_mapExifTitles = {{0, "Comments"}, {1, "Exif - main info"}, {2, "Exif - advanced info"}, {3, "Exif GPS"}};
    // The keys are one ahead of the boxes: box 0 shows the 12 rows of key 1, box 1 the 3 rows of
    // key 2 and box 2 the GPS table. Key 0, the comments, gets no box.
    e.m_mapExifTables = {{0, table(1)}, {1, table(12)}, {2, table(3).toUpper()}, {3, table(12)}};
    dock.UpdateExif(&e);
    EXPECT_EQ(dock.windowTitle(), "Exif-Informationen: bild.jpg");
    EXPECT_FALSE(dock.CategoryBox(0)->isHidden());
    EXPECT_FALSE(dock.CategoryBox(2)->isHidden());
    // Keys 4 to 8 have no table, so the remaining five boxes stay hidden.
    for (int i = 3; i < 8; ++i)
        EXPECT_TRUE(dock.CategoryBox(i)->isHidden()) << i;
    // 17 pixels per row plus a fixed 67: 12 rows give 271 and 3 rows give 118.
    EXPECT_EQ(dock.CategoryBox(0)->height(), 17 * 12 + 67);
    EXPECT_EQ(dock.CategoryBox(1)->height(), 17 * 3 + 67); // "<TR>" counted in any case
    // It has 12 rows as well, so if it were open it would be 271 high.
    EXPECT_EQ(dock.CategoryBox(2)->height(), 50);           // the GPS box starts collapsed
    EXPECT_EQ(dock.CategoryBox(0)->width(), 580);
    dock.CategoryBox(0)->collapseClicked();
    EXPECT_EQ(dock.CategoryBox(0)->height(), 50);
    // An image without metadata hides every box.
    CExposure none;
    // Loaded, but with both maps empty, which is how an image without metadata looks to the dock.
    none.m_bExifLoaded = true;
    dock.UpdateExif(&none);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(dock.CategoryBox(i)->isHidden());
}

TEST(ExifDock, MakerNameInTheTitleIsNotReadAsMarkup)
{
    CoreSettings settings;
    FakeViewHost host;
    HDRExifDockwidget dock("Exif-Informationen", nullptr);
    CExposure e;
    e.m_bExifLoaded = true;
    // Key 4 belongs to box 3, as the keys are one ahead of the boxes.
    e.m_mapExifTitles = {{4, "<img src=\"x\">Evil Makernote"}};
    e.m_mapExifTables = {{4, table(1)}};
    dock.UpdateExif(&e);
    QLabel *title = dock.CategoryBox(3)->GetTitleLabel();
    // Holds whether the tag is escaped or dropped; what matters is that it does not reach the
    // label as markup while the readable part of the name does.
    EXPECT_FALSE(title->text().contains("<img"));
    EXPECT_TRUE(title->text().contains("Evil Makernote"));
}

TEST(ExifDock, DefaultCategoriesOpenTheFirstTwoWithoutSignals)
{
    CoreSettings settings;
    HDRExifDockwidget dock("Exif", nullptr);
    dock.CategoryBox(0)->Collapse(false);
    dock.CategoryBox(5)->Collapse(true);
    // Created after the two calls above, so it counts only what ShowDefaultCategories emits.
    QSignalSpy spy(dock.CategoryBox(0), &HDRCollapsible::collapse);
    dock.ShowDefaultCategories();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(dock.CategoryBox(0)->IsOpened());
    EXPECT_TRUE(dock.CategoryBox(1)->IsOpened());
    EXPECT_FALSE(dock.CategoryBox(5)->IsOpened());
}

TEST(HistogramDock, CheckBoxesSignalsAndSize)
{
    CoreSettings settings;
    QMainWindow window;
    // The window is the parent and deletes the dock.
    auto *dock = new HDRHistogramDockWidget("HDR-Histogramm", &window);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(dock->m_pLuminanceCheckBox->isChecked());
    EXPECT_TRUE(dock->m_pRedCheckBox->isChecked());
    EXPECT_TRUE(dock->m_pGreenCheckBox->isChecked());
    EXPECT_TRUE(dock->m_pBlueCheckBox->isChecked());
    EXPECT_FALSE(dock->m_pCumulativeCheckBox->isChecked());
    EXPECT_EQ(dock->width(), 312);
    // Equal limits mean the height is fixed.
    EXPECT_EQ(dock->minimumHeight(), dock->maximumHeight());
    EXPECT_EQ(dock->m_pHistogramLabel->size(), QSize(270, 160));

    QSignalSpy update(dock, &HDRHistogramDockWidget::updateHistogram);
    QSignalSpy show(dock, &HDRHistogramDockWidget::showHistogram);
    QSignalSpy closed(dock, &HDRHistogramDockWidget::closeClicked);
    int n = 0;
    // Every box is clicked twice, so it ends in the state it began with. Each click must emit
    // exactly one signal, which makes ten in all.
    for (QCheckBox *b : {dock->m_pLuminanceCheckBox, dock->m_pRedCheckBox, dock->m_pGreenCheckBox,
                         dock->m_pBlueCheckBox, dock->m_pCumulativeCheckBox}) {
        b->click();
        EXPECT_EQ(update.count(), ++n);
        b->click();
        EXPECT_EQ(update.count(), ++n);
    }
    press(dock->m_pHistogramLabel, QPoint(5, 5), Qt::RightButton);
    press(dock->m_pHistogramLabel, QPoint(5, 5), Qt::LeftButton);
    // One signal for each press, so the right button counts as much as the left.
    EXPECT_EQ(show.count(), 2);
    QPixmap pm(270, 160);
    pm.fill(Qt::gray);
    dock->SetPixmap(pm);
    EXPECT_EQ(dock->m_pHistogramLabel->pixmap().size(), QSize(270, 160));
    // Starts as true so that the check below also fails if the signal never arrives. The lambda
    // runs during the signal and so sees the dock as it is at that moment.
    bool hiddenWhenClosed = true;
    QObject::connect(dock, &HDRHistogramDockWidget::closeClicked,
                     [&] { hiddenWhenClosed = dock->isHidden(); });
    dock->close();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(hiddenWhenClosed); // told before the dock hides
    EXPECT_TRUE(dock->isHidden());
}
