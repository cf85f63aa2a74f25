// Renders the image preview with a running preview generation and the
// compare dock with luminance marking offscreen, to <build>/screenshots/
// for review, and checks that the overlays reached the pictures.

#include "tests/views/ViewFakes.h"
#include "views/CCompareDockWidget.h"
#include "views/CCompareLabel.h"
#include "views/CLuminanceLabel.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <cmath>

using namespace viewfakes;

namespace {

QString shotPath(const QString &name)
{
    // The folder sits beside the one that holds the test binary. QImage::save does not create
    // folders, so mkpath makes it on the first run; it also succeeds when the folder is already
    // there.
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    return dir + "/" + name;
}

// A landscape-like test picture: sky gradient, ground, a sun.
QImage scene(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(40, 80, 160));
    sky.setColorAt(0.6, QColor(200, 210, 230));
    // The two stops only 0.01 apart draw the horizon: at a height of 1000 the sky turns into
    // ground between rows 600 and 610.
    sky.setColorAt(0.61, QColor(60, 90, 40));
    sky.setColorAt(1, QColor(20, 30, 10));
    p.fillRect(img.rect(), sky);
    p.setBrush(QColor(255, 230, 120));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(w * 0.7, h * 0.3), h * 0.08, h * 0.08);
    return img;
}

// The same scene as RGB48, darkened by `scale` (the "before" side).
std::vector<std::uint16_t> rgb48(const QImage &img, float scale)
{
    std::vector<std::uint16_t> out(std::size_t(img.width()) * img.height() * 3);
    std::size_t i = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            for (int v : {qRed(c), qGreen(c), qBlue(c)})
                out[i++] = std::uint16_t(std::min(65535.0f, float(v * 257) * scale));
        }
    return out;
}

} // namespace

TEST(ViewsScreenshot, PreviewWithProgressOverlay)
{
    CoreSettings settings;
    FakeViewHost host;
    QMainWindow window;
    QToolBar *bar = window.addToolBar("view");
    // The window owns the view once it is the central widget, so the raw pointer is never deleted
    // here.
    auto *view = new HDRImagePreview(&window, bar, nullptr);
    window.setCentralWidget(view);
    window.setStyleSheet("QMainWindow, QWidget { background: #2e2e2e; color: #d8d8d8; }");
    window.resize(1100, 760);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    view->SetPixmap(QPixmap::fromImage(scene(1600, 1000)));
    view->FitToScreen();
    MP_UI_SetShowPreviewGenerationMode(1);
    MP_UI_SetPreviewGenerationProgress(0.5f);
    MP_UI_SetPreviewGenerationProgressTime(20000.0f);
    const QImage shot = window.grab().toImage();
    // The preview mode outlives this test's objects, so it is switched off as soon as the picture
    // is taken. It has to happen before the next ASSERT, which leaves the test on failure and
    // would skip it.
    MP_UI_SetShowPreviewGenerationMode(0);
    ASSERT_TRUE(shot.save(shotPath("image_preview_progress.png")));
    // The overlay's white text stands in the sky near the top of the view.
    const QPoint top = view->PreviewLabel()->mapTo(&window, QPoint(0, 0));
    int white = 0;
    // The scene itself has no pure white: its sky reaches at most (200, 210, 230) and its sun is
    // (255, 230, 120). Exact white in this band of 95 rows therefore does not come from the
    // picture.
    for (int y = top.y() + 25; y < top.y() + 120; ++y)
        for (int x = 0; x < shot.width(); ++x)
            white += shot.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
    EXPECT_GT(white, 50);
}

TEST(ViewsScreenshot, CompareDockWithLuminanceMarking)
{
    CoreSettings settings;
    FakeViewHost host;
    const QImage img = scene(400, 300);
    host.bufWidth = 400;
    host.bufHeight = 300;
    // All three buffers need 400 * 300 * 3 = 360000 values to agree with the size given to the
    // host. Only the master is darkened, so the two sides of the comparison differ.
    host.masterBuf = rgb48(img, 0.6f);
    host.hdrBuf = rgb48(img, 1.0f);
    host.ppBuf = host.hdrBuf;
    QMainWindow window;
    window.setStyleSheet("QMainWindow, QWidget { background: #2e2e2e; color: #d8d8d8; }");
    auto *dock = new CCompareDockWidget(&window);
    window.setCentralWidget(new QWidget);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    window.resize(700, 420);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    dock->LuminanceToggleButton()->click();
    QTest::mousePress(dock->LuminanceModeButton(), Qt::LeftButton); // mode 2: between the handles
    // At 0.55 of its height the undarkened sky is about (187, 199, 224), which is 0.73 to 0.88 of
    // full scale and so lies between the two handles.
    dock->LuminanceLabel()->SetHandlePos(0, 0.55f);
    dock->LuminanceLabel()->SetHandlePos(1, 0.9f);
    ASSERT_TRUE(dock->Refresh());
    const QImage shot = dock->grab().toImage();
    ASSERT_TRUE(shot.save(shotPath("compare_dock_luminance.png")));
    // The hatch inverts pixels on a diagonal pattern inside the bright sky.
    const QImage pic = dock->CompareLabel()->pixmap().toImage();
    const QRect frame(dock->CompareLabel()->Divider()->GetImageFrame());
    int inverted = 0;
    for (int x = frame.left() + 2; x < frame.right() - 2; ++x) {
        const int y = frame.top() + int(0.55f * frame.height());
        // The sky changes only from top to bottom, and the sun ends at 0.38 of the height, so
        // neighbours in this row normally have equal red. Inverting 187 gives 68, a jump of 119.
        // The step between the darkened and the full sky, 112 to 187, is only 75 and stays below
        // the limit.
        if (std::abs(qRed(pic.pixel(x, y)) - qRed(pic.pixel(x + 1, y))) > 80)
            ++inverted;
    }
    EXPECT_GT(inverted, 5);
}
