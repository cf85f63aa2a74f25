// The variant browser: the grid tables, tile sizes, zoom, growth, choosing
// and closing, and what it does with bad registrations.
#include "processing/HDRAlgorithmBrowser.h"

#include "gui/widgets/HDRCursor.h"
#include "gui/widgets/ShortcutHelper.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <vector>

namespace {

class Browser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HDRCursor::Init();
        HDRAlgorithmBrowser::ScreenGeometry() = [] { return QRect(0, 0, 1920, 1080); };
        // A clock that stands still: every frame measures 0 ms at opening,
        // which gives the 16.66 ms period.
        HDRAlgorithmBrowser::Clock() = [] { return 1000.0; };
    }
    void TearDown() override
    {
        HDRAlgorithmBrowser::ScreenGeometry() = nullptr;
        HDRAlgorithmBrowser::Clock() = nullptr;
        HDRAlgorithmBrowser::CanvasProvider() = nullptr;
    }
    // n images of w x h, registered and named.
    void registerImages(HDRAlgorithmBrowser &b, int n, int w, int h)
    {
        images.assign(std::size_t(n), std::vector<unsigned char>(std::size_t(w) * std::size_t(h) * 3, 128));
        QStringList names;
        for (int i = 0; i < n; ++i) {
            b.SetImageBufferPointer(images[std::size_t(i)].data(), i, w, h);
            names << QStringLiteral("Variante %1").arg(i);
        }
        b.SetImageAmount(n);
        b.SetOperatorNames(names);
    }
    static void frames(HDRAlgorithmBrowser &b, int n)
    {
        for (int i = 0; i < n; ++i)
            b.calcView();
    }
    std::vector<std::vector<unsigned char>> images;
};

TEST_F(Browser, GridTablesAtTheirBorders)
{
    const struct {
        int n;
        bool portrait;
        int columns, rows;
    } cases[] = {
        {0, false, 1, 1},    {1, false, 1, 1},    {3, false, 2, 2},    {4, false, 2, 2},   {19, false, 5, 4},
        {66, false, 11, 6},  {67, false, 12, 6},  {450, false, 30, 15}, {451, false, 32, 16}, {512, false, 32, 16},
        {600, false, 32, 16}, {3, true, 3, 1},    {4, true, 4, 1},     {5, true, 4, 2},    {66, true, 15, 5},
        {480, true, 40, 12}, {481, true, 42, 13}, {512, true, 42, 13},
    };
    for (const auto &c : cases) {
        int columns = 0, rows = 0;
        HDRAlgorithmBrowser::GridSize(c.n, c.portrait, columns, rows);
        EXPECT_EQ(columns, c.columns) << c.n << (c.portrait ? " portrait" : " landscape");
        EXPECT_EQ(rows, c.rows) << c.n << (c.portrait ? " portrait" : " landscape");
    }
}

TEST_F(Browser, ViewSizeAndOneImageAtNinetyFivePercent)
{
    HDRAlgorithmBrowser b(nullptr);
    EXPECT_EQ(b.ViewWidth(), 1728);
    EXPECT_EQ(b.ViewHeight(), 864);
    registerImages(b, 1, 2000, 1000);
    b.show();
    frames(b, 40);
    b.CloseControlled();
    EXPECT_EQ(b.Columns(), 1);
    EXPECT_EQ(b.Rows(), 1);
    EXPECT_FLOAT_EQ(b.TileGrowth(0), 1.0f);
    // The largest size at which 2000 x 1000 fits 1728 x 864 is 1728 x 864.
    EXPECT_NEAR(b.TileRect(0).width(), 0.95 * 1728, 1.0);
    EXPECT_NEAR(b.TileRect(0).height(), 0.95 * 864, 1.0);
    EXPECT_NEAR(b.TileRect(0).center().x(), 864, 1.0);

    // A narrow screen: the view shrinks until it is lower than the screen.
    HDRAlgorithmBrowser::ScreenGeometry() = [] { return QRect(0, 0, 1000, 400); };
    HDRAlgorithmBrowser small(nullptr);
    EXPECT_LT(small.ViewHeight(), 400);
    EXPECT_EQ(small.ViewWidth(), int(0.75f * 1000.0f));
}

TEST_F(Browser, PortraitsInOneRowLandscapesInTwoByTwo)
{
    HDRAlgorithmBrowser portrait(nullptr);
    registerImages(portrait, 4, 300, 400);
    frames(portrait, 30);
    EXPECT_EQ(portrait.Columns(), 4);
    EXPECT_EQ(portrait.Rows(), 1);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(portrait.TileRect(i).center().y(), portrait.TileRect(0).center().y());
        EXPECT_GT(portrait.TileRect(i).left(), portrait.TileRect(i - 1).right());
    }
    HDRAlgorithmBrowser landscape(nullptr);
    registerImages(landscape, 4, 400, 300);
    frames(landscape, 30);
    EXPECT_EQ(landscape.Columns(), 2);
    EXPECT_EQ(landscape.Rows(), 2);
    EXPECT_EQ(landscape.TileRect(2).center().x(), landscape.TileRect(0).center().x());
    EXPECT_GT(landscape.TileRect(2).top(), landscape.TileRect(0).bottom());
}

// Zooming in all the way shows the image pixel for pixel, never larger.
TEST_F(Browser, ZoomInReachesScaleOne)
{
    HDRAlgorithmBrowser b(nullptr);
    registerImages(b, 1, 2000, 1000);
    b.show();
    for (int i = 0; i < 4; ++i) {
        b.shortcutZoomIn();
        frames(b, 10);
    }
    frames(b, 400);
    EXPECT_FLOAT_EQ(b.Zoom(), b.MaximumZoom());
    EXPECT_FLOAT_EQ(b.TileScale(0), 1.0f);
    EXPECT_EQ(b.TileRect(0).width(), 2000);
    b.shortcutZoomIn();
    EXPECT_FLOAT_EQ(b.TargetZoom(), b.MaximumZoom());
    b.shortcutToStart();
    EXPECT_FLOAT_EQ(b.TargetZoom(), 1.0f);

    // Images smaller than their cells: zooming in goes to 1, out to the
    // maximum zoom below 1.
    HDRAlgorithmBrowser s(nullptr);
    registerImages(s, 1, 200, 100);
    frames(s, 2);
    ASSERT_LT(s.MaximumZoom(), 1.0f);
    s.shortcutZoomIn();
    EXPECT_FLOAT_EQ(s.TargetZoom(), 1.0f);
    s.shortcutZoomOut();
    EXPECT_FLOAT_EQ(s.TargetZoom(), s.MaximumZoom());
    b.CloseControlled();
}

// A freshly registered first image grows from 5 % to full size in 19
// frames at 16.66 ms (after the six frames the opening measures); later
// images grow more slowly.
TEST_F(Browser, FirstImageGrowsInNineteenFrames)
{
    HDRAlgorithmBrowser b(nullptr);
    registerImages(b, 3, 400, 300);
    EXPECT_FLOAT_EQ(b.TileGrowth(0), 0.05f);
    b.show();
    EXPECT_FLOAT_EQ(b.FramePeriod(), 16.66f);
    ASSERT_NE(b.RefreshTimer(), nullptr);
    EXPECT_EQ(b.RefreshTimer()->interval(), 16);
    b.RefreshTimer()->stop();
    frames(b, 18);
    EXPECT_LT(b.TileGrowth(0), 1.0f);
    EXPECT_LT(b.TileGrowth(2), b.TileGrowth(1));
    EXPECT_LT(b.TileGrowth(1), b.TileGrowth(0));
    frames(b, 1);
    EXPECT_FLOAT_EQ(b.TileGrowth(0), 1.0f);
    b.CloseControlled();
    EXPECT_EQ(b.RefreshTimer(), nullptr);
}

// A browser hidden without closing draws no frames.
TEST_F(Browser, HiddenBrowserDrawsNoFrames)
{
    HDRAlgorithmBrowser b(nullptr);
    registerImages(b, 2, 200, 100);
    b.show();
    ASSERT_NE(b.RefreshTimer(), nullptr);
    EXPECT_TRUE(b.RefreshTimer()->isActive());
    b.hide();
    ASSERT_NE(b.RefreshTimer(), nullptr);
    EXPECT_FALSE(b.RefreshTimer()->isActive());
    b.CloseControlled();
}

TEST_F(Browser, ChoosingAndClosing)
{
    HDRAlgorithmBrowser b(nullptr);
    registerImages(b, 4, 400, 300);
    b.show();
    frames(b, 30);
    // A double click beside the tiles leaves the dialog open.
    b.ViewScrollArea()->m_CurrentMousePos = QPoint(2, 2);
    frames(b, 1);
    EXPECT_EQ(b.HoveredIndex(), -1);
    b.doubleClick();
    EXPECT_EQ(b.m_iResultIndex, -1);
    EXPECT_TRUE(b.isVisible());
    // The tile under the pointer is chosen.
    b.ViewScrollArea()->m_CurrentMousePos = b.TileRect(3).center();
    frames(b, 1);
    EXPECT_EQ(b.HoveredIndex(), 3);
    b.mouseReferenceReleased(0, 0);
    EXPECT_EQ(b.m_iReferenceIndex, 3);
    b.doubleClick();
    EXPECT_EQ(b.m_iResultIndex, 3);
    EXPECT_FALSE(b.isVisible());
    EXPECT_EQ(b.result(), QDialog::Accepted);

    // Each opening starts without a result; the close button leaves -1.
    b.show();
    EXPECT_EQ(b.m_iResultIndex, -1);
    b.CloseButton()->click();
    EXPECT_FALSE(b.isVisible());
    EXPECT_EQ(b.m_iResultIndex, -1);
    b.show();
    b.CloseControlled();
    EXPECT_FALSE(b.isVisible());
    EXPECT_EQ(b.m_iResultIndex, -2);
}

// Registrations outside the 512 slots are ignored, counts are cut, a slot
// without pixels is a placeholder, and a frame without canvas is skipped.
TEST_F(Browser, BadRegistrationsAndNoCanvas)
{
    HDRAlgorithmBrowser b(nullptr);
    std::vector<unsigned char> pixels(64 * 48 * 3, 200);
    b.SetImageBufferPointer(pixels.data(), -1, 64, 48);
    b.SetImageBufferPointer(pixels.data(), 512, 64, 48);
    b.SetImageAmount(-3);
    EXPECT_EQ(b.ImageAmount(), 0);
    b.SetImageAmount(600);
    EXPECT_EQ(b.ImageAmount(), 512);
    EXPECT_EQ(b.GetVisibleImageAmount(), 512);
    for (int i = 0; i < 512; ++i)
        b.SetImageBufferPointer(i == 7 ? nullptr : pixels.data(), i, 64, 48);
    frames(b, 2);
    EXPECT_TRUE(b.IsPlaceholder(7));
    EXPECT_FALSE(b.IsPlaceholder(6));
    EXPECT_EQ(b.Columns(), 32);
    EXPECT_EQ(b.Rows(), 16);
    EXPECT_FALSE(b.TileRect(6).isEmpty());

    const qint64 before = b.ViewLabel()->pixmap().cacheKey();
    HDRAlgorithmBrowser::CanvasProvider() = [](std::uint64_t) -> void * { return nullptr; };
    b.calcView();
    EXPECT_EQ(b.ViewLabel()->pixmap().cacheKey(), before);
}

// The nine keys of the category "HDRAlgorithmBrowser" in the shortcuts file
// steer the view.
TEST_F(Browser, ShortcutsFromTheShortcutsFile)
{
    CShortcutHelper helper(QStringLiteral(MP_SOURCE_DIR) + QStringLiteral("/resources/settings/shortcuts.ini"));
    HDRAlgorithmBrowser b(nullptr);
    b.CreateShortcuts(nullptr); // nothing
    b.CreateShortcuts(&helper);
    const QList<QShortcut *> shortcuts = b.findChildren<QShortcut *>();
    EXPECT_EQ(shortcuts.size(), 9);
    registerImages(b, 12, 400, 300);
    frames(b, 1);
    ASSERT_EQ(b.Columns(), 4);
    QShortcut *left = nullptr;
    for (QShortcut *s : shortcuts)
        if (s->key() == QKeySequence(Qt::Key_Left))
            left = s;
    ASSERT_NE(left, nullptr);
    emit left->activated();
    EXPECT_FLOAT_EQ(b.TargetCenterX(), 0.75f);
    emit left->activated(); // clamped at 1 - half a column
    EXPECT_FLOAT_EQ(b.TargetCenterX(), 1.0f - 0.125f);
    b.shortcutToCenter();
    EXPECT_FLOAT_EQ(b.TargetCenterX(), 0.5f);
    b.cursorDrag(172, 0); // the grid follows the pointer to the left
    EXPECT_NEAR(b.TargetCenterX(), 0.5f - 172.0f / 1728.0f, 1e-6f);
}

} // namespace
