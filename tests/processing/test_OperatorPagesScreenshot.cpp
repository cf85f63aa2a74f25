// Renders an operator page with a curve and a layer pair, and the variant
// browser with twelve variants of a photograph, one of them under the
// pointer, to <build>/screenshots/ for review.
#include "OperatorPagesUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QTest>
#include <QTimer>

using namespace pagestest;

namespace {

// The folder is relative to the test executable, not the working directory. mkpath creates missing
// parents and also succeeds when the folder already exists.
QString screenshotFolder()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    return dir;
}

const QString kStyle = QStringLiteral("QWidget { background: #3a3a3a; color: #e0e0e0; font-family: 'DejaVu Sans'; }"
                                      "QGroupBox { border: 1px solid #555; border-radius: 4px; margin-top: 14px; }"
                                      "QGroupBox::title { subcontrol-origin: margin; left: 8px; }"
                                      "QPushButton { background: #4a4a4a; border: 1px solid #666; }");

TEST_F(Pages, ScreenshotOfAPageWithCurveAndLayerPair)
{
    QIcon::setThemeName(QStringLiteral("silk"));
    auto dock = makeDock();
    CPostProcessing pp;
    SOperator tools = TableOperator("MP_calcPixelBasicTools");
    const int spline = ParamRow(tools, PP_PARAM_SPLINE);
    const float curve[6][2] = {{0, 0}, {0.2f, 0.27f}, {0.4f, 0.52f}, {0.6f, 0.74f}, {0.8f, 0.9f}, {1, 1}};
    // Points are stored as alternating x and y: point 2 puts 0.4 at index 4 and 0.52 at index 5.
    for (int k = 0; k < 6; ++k) {
        tools.lParameters[spline].pfValues[2 * k] = curve[k][0];
        tools.lParameters[spline].pfValues[2 * k + 1] = curve[k][1];
    }
    tools.lParameters[LayerRow(tools)].pfValues[0] = 12.0f;
    tools.lParameters[LayerRow(tools)].pfValues[1] = 80.0f;
    pp.Operators() << tools;
    dock->SetCurrentPostProcessing(&pp);
    // Both mode buttons are set before SetupDockWidgetByMode so that it sees the wanted
    // combination.
    dock->ModeExpertButton()->setChecked(true);
    dock->ModeFinishButton()->setChecked(false);
    dock->SetupDockWidgetByMode();
    dock->selectOperator(0);
    dock->setStyleSheet(kStyle);
    dock->resize(312, 1300);
    dock->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dock.get()));
    QWidget *page = dock->Page(dock->FindOperatorListItemIdxByRow(0));
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(page->grab().save(screenshotFolder() + QStringLiteral("/operator_page_curve_layer.png")));
}

TEST_F(Pages, ScreenshotOfTheVariantBrowser)
{
    // The browser's clock stands still at zero, so elapsed time cannot influence the picture. It
    // is handed back at the end of the test.
    HDRAlgorithmBrowser::Clock() = [] { return 0.0; };
    QImage photo(QStringLiteral("/usr/share/backgrounds/mate/nature/LadyBird.jpg"));
    // A plain green image takes over where the photograph is not installed, so the test does not
    // depend on that file.
    if (photo.isNull())
        photo = QImage(320, 200, QImage::Format_RGB888), photo.fill(QColor(90, 140, 60));
    // Keeping the aspect ratio can make one side shorter than asked, for example 320 x 180 from a
    // 16:9 picture, so everything below uses the real width and height.
    photo = photo.scaled(320, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB888);
    // Twelve tints of the photograph, rows without gaps.
    std::vector<std::vector<unsigned char>> variants;
    QStringList names;
    for (int v = 0; v < 12; ++v) {
        std::vector<unsigned char> pixels(std::size_t(photo.width()) * photo.height() * 3);
        for (int y = 0; y < photo.height(); ++y) {
            // QImage pads its scan lines to multiples of four bytes, so each row is fetched
            // separately and written to a buffer without padding.
            const uchar *row = photo.constScanLine(y);
            for (int x = 0; x < photo.width() * 3; ++x) {
                const int c = x % 3;
                // The factor runs from 0.6 to 1.48 and is shifted by five steps per channel:
                // variant 0 scales red by 0.6, green by 1.0 and blue by 1.4. Results above 255 are
                // capped before the cast to a byte.
                const float gain = 0.6f + 0.08f * float((v + c * 5) % 12);
                pixels[std::size_t(y) * photo.width() * 3 + x] = uchar(std::min(255.0f, row[x] * gain));
            }
        }
        variants.push_back(std::move(pixels));
        names << QStringLiteral("Variante %1").arg(v + 1);
    }
    // Declared after the variants and so destroyed before them, which keeps the raw pixel pointers
    // passed below valid for the browser's whole life.
    HDRAlgorithmBrowser browser(nullptr);
    for (int v = 0; v < 12; ++v)
        browser.SetImageBufferPointer(variants[std::size_t(v)].data(), v, photo.width(), photo.height());
    browser.SetImageAmount(12);
    browser.SetOperatorNames(names);
    browser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    // With the timer stopped, the view advances only through the explicit calcView calls.
    browser.RefreshTimer()->stop();
    for (int i = 0; i < 40; ++i)
        browser.calcView();
    // The tile's position is read after the 40 passes, and the pointer is placed there directly
    // instead of through a mouse event. One more pass is needed before HoveredIndex reports it.
    // Indices start at 0, so tile 5 is "Variante 6".
    browser.ViewScrollArea()->m_CurrentMousePos = browser.TileRect(5).center();
    browser.calcView();
    EXPECT_EQ(browser.HoveredIndex(), 5);
    EXPECT_TRUE(browser.grab().save(screenshotFolder() + QStringLiteral("/variant_browser.png")));
    browser.CloseControlled();
    HDRAlgorithmBrowser::Clock() = nullptr;
}

} // namespace
