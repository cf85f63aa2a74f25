/*
 * Checks the text, image and drawing helpers of the GUI with small inputs whose results can be
 * worked out by hand. Texts are compared as whole strings, or by measured width where the font
 * decides. Images are drawn in memory and read back pixel by pixel. Bad input, such as a null
 * image, a square size of 0 or an empty rectangle, has to leave things untouched or return false.
 */
#include "gui/widgets/GuiHelpers.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGridLayout>
#include <QPainter>

TEST(GuiTexts, MemorySizeString)
{
    // Units count in steps of 1024 although they read MB and GB: 1610612736 bytes are 1536 MiB, or
    // 1.5 GB. The switch comes before 1024 MiB, as 1000 MiB are 0.977 GiB and appear rounded as 1
    // GB.
    struct { unsigned long bytes; const char *want; } cases[] = {
        {0, "0 MB"},
        {536870912ul, "512 MB"},
        {1610612736ul, "1.5 GB"},
        {1048051712ul, "999.5 MB"},  // 999.5 MiB
        {1048576000ul, "1 GB"},      // exactly 1000 MiB
    };
    for (const auto &c : cases) EXPECT_EQ(GUI::CreateMemorySizeString(c.bytes), QString(c.want)) << c.bytes;
}

TEST(GuiTexts, SplitAndTruncate)
{
    // The limit counts kept characters, not the marker: 5 splits into 2 from the front and 3 from
    // the back. A limit at or above the length returns the text unchanged, and 1 returns an empty
    // string.
    EXPECT_EQ(GUI::SplitString("abcdefgh", "...", 5), QString("ab...fgh"));
    EXPECT_EQ(GUI::SplitString("abcdefgh", "...", 8), QString("abcdefgh"));
    EXPECT_EQ(GUI::SplitString("abcdefgh", "...", 20), QString("abcdefgh"));
    EXPECT_EQ(GUI::SplitString("abcdefgh", "...", 1), QString());

    QFont font;
    const QFontMetrics fm(font);
    // Two average character widths are held back from the given width, so exactly that much leaves
    // no room for text. The longer case below adds the same reserve and subtracts it again in its
    // check.
    EXPECT_EQ(GUI::TruncateString("abcdefgh", "...", font, 2 * fm.averageCharWidth()), QString());
    const QString longText = "a_rather_long_file_name_of_an_exposure_0001.tif";
    const int width = fm.horizontalAdvance("a_rather_long_file") + 2 * fm.averageCharWidth();
    const QString fitted = GUI::TruncateString(longText, "...", font, width);
    EXPECT_TRUE(fitted.contains("..."));
    EXPECT_LE(fm.horizontalAdvance(fitted), width - 2 * fm.averageCharWidth());
    EXPECT_TRUE(fitted.endsWith(".tif"));
    EXPECT_EQ(GUI::TruncateString("short", "...", font, 1000), QString("short"));

    EXPECT_EQ(GUI::TranslateString("", "x"), QString());
    // The key list is cut at the third argument and joined again with the fourth.
    EXPECT_EQ(GUI::TranslateString("Ctx", "a|b", "|", ", "), QString("a, b"));
    // Keys with umlauts reach the translator intact: without a translation
    // the key comes back as it was.
    EXPECT_EQ(GUI::TranslateString("Ctx", QString::fromUtf8("Zurück|Übernehmen"), "|", " "),
              QString::fromUtf8("Zurück Übernehmen"));
}

TEST(GuiImages, CheckerboardGreyAndColourMax)
{
    QImage img(100, 50, QImage::Format_ARGB32);
    ASSERT_TRUE(Helper::DrawCheckerboard(img, 10, Qt::white, Qt::black));
    // Squares of 16: (row 0, column 1) dark, (0, 0) light, column 6 inside.
    EXPECT_EQ(img.pixelColor(20, 5), QColor(Qt::black));
    // The 10 passed in is not the final square size: with squares of 10, x = 20 would fall in
    // column 2, which is light, yet it is expected dark.
    EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(99, 5), QColor(Qt::white)); // column 6 (96..111) is even in row 0
    EXPECT_EQ(img.pixelColor(99, 20), QColor(Qt::black));
    QImage null;
    EXPECT_FALSE(Helper::DrawCheckerboard(null, 10, Qt::white, Qt::black));
    EXPECT_FALSE(Helper::DrawCheckerboard(img, 0, Qt::white, Qt::black));

    QImage px(1, 1, QImage::Format_ARGB32);
    px.setPixel(0, 0, qRgba(255, 0, 0, 128));
    ASSERT_TRUE(Helper::ConvertToGreyscale(px));
    // Matches the weights of Qt's qGray, where red counts 11/32: 255 * 11 / 32 = 87.66, cut to 87.
    // Alpha stays 128.
    EXPECT_EQ(px.pixel(0, 0), qRgba(87, 87, 87, 128));

    // Every channel is divided by the largest one: 0.4 becomes 1, 0.2 becomes 0.5 and 0.1 becomes
    // 0.25. Black has a largest channel of 0 and comes back unchanged.
    const QColor n = Helper::MathNormalizeColorMax(QColor::fromRgbF(0.2f, 0.4f, 0.1f));
    EXPECT_NEAR(n.redF(), 0.5, 1e-3);
    EXPECT_NEAR(n.greenF(), 1.0, 1e-3);
    EXPECT_NEAR(n.blueF(), 0.25, 1e-3);
    EXPECT_EQ(Helper::MathNormalizeColorMax(QColor(Qt::black)), QColor(Qt::black));
    // The distance is the sum of the channel differences, 10 + 20 + 30 = 60; the alpha difference
    // of 255 does not count.
    EXPECT_EQ(Helper::MathDist(QColor(10, 20, 30, 0), QColor(0, 0, 0, 255)), 60);

    QImage ring(40, 40, QImage::Format_ARGB32);
    ring.fill(Qt::transparent);
    // 30 is more than half of the 40 pixel image and is refused; the 5 passed below is accepted.
    EXPECT_FALSE(Helper::DrawColorCircle(ring, 0, 30, qMakePair(1.0f, 0.0f), 1.0f, true, true));
    EXPECT_EQ(ring.pixel(0, 0), 0u); // nothing drawn
    ASSERT_TRUE(Helper::DrawColorCircle(ring, 0, 5, qMakePair(1.0f, 0.0f), 1.0f, true, true));
    const QColor topOfRing = ring.pixelColor(20, 1); // straight above the centre: red
    EXPECT_GT(topOfRing.red(), 200);
    EXPECT_LT(topOfRing.green(), 60);
}

TEST(GuiDrawing, RectangleGuardAndSmallHelpers)
{
    QImage img(10, 10, QImage::Format_ARGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        // The right edge 4 lies left of the left edge 5, which gives a width of 4 - 5 + 1 = 0. The
        // braces end the painter before the pixels are read.
        GUI::DrawRectangle(p, QRect(QPoint(5, 0), QPoint(4, 5)), Qt::black);
    }
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(img.pixelColor(x, y), QColor(Qt::white));
    {
        QPainter p(&img);
        GUI::DrawRectangle(p, QRect(QPoint(2, 2), QPoint(6, 6)), Qt::black);
    }
    EXPECT_EQ(img.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(6, 6), QColor(Qt::black));
    // The outline ends on the rectangle's own last pixel (6, 6). QPainter::drawRect with a one
    // pixel pen would reach (7, 7), one further right and down.
    EXPECT_EQ(img.pixelColor(7, 7), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(4, 4), QColor(Qt::white));

    EXPECT_EQ(GUI::AdjustWidth(100), 136);
    EXPECT_EQ(GUI::AdjustHeight(100), 130);
    EXPECT_TRUE(GUI::IsActionButton(Qt::LeftButton));
    EXPECT_FALSE(GUI::IsContextButtonPressed(Qt::LeftButton));
    QGridLayout grid;
    GUI::AdjustLayout(&grid);
    EXPECT_EQ(grid.spacing(), 20);
}
