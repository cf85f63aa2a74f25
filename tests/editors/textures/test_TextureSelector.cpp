/*
 * Tests the dialog that lets the user pick a texture slot for a slider. Each test gets a fresh
 * selector on a pretended 1920 x 1080 screen, with slots 0 to 69 filled by the fixture and freed
 * after it. The dialog runs its own event loop inside Show, so show() starts a timer first; its
 * callback looks at the open dialog or clicks in it and closes it if need be, and what Show
 * returns then reaches the test.
 */
#include "editors/textures/CTextureSelector.h"

#include "core/runtime/MP_textures.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/HDRSlider.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstring>
#include <functional>

namespace {

// The selection colour of the theme, as the main window gives it.
class SelectColourServices : public IMainWindowServices
{
public:
    QString ReplaceStyleSheetCodes(const QString &text, int) const override
    {
        return QString(text).replace("STYLE_SELECTCOLOR", "57af57");
    }
    bool IsShowInfoActChecked() const override { return false; }
    void SetShowInfoActChecked(bool) override {}
    void ShowInfoClickedExternal(bool) override {}
    QRect GetWindowGeometry() const override { return QRect(); }
    void SetRadiusText(const QString &) override {}
};

void fillGrey(int slot, int value)
{
    // Six bytes per pixel, 16 * 16 * 6 = 1536 in all. Equal bytes give a grey however they are
    // grouped: 0x80 or 0x8080.
    MP_UI_AllocTextureData(slot, 16, 16, 6, 0);
    std::memset(MP_UI_GetTexturePointer(slot), value, 16 * 16 * 6);
}

class TextureSelectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed screen keeps the expected sizes and the centre independent of the display the
        // test runs on.
        selector.SetScreenGeometry([] { return QRect(0, 0, 1920, 1080); });
        for (int i = 0; i < 70; ++i)
            fillGrey(i, 0x80);
    }
    void TearDown() override
    {
        for (int i = 0; i < 70; ++i)
            MP_UI_FreeTextureData(i);
    }
    // Shows the selector for a slider of min..max at value; `act` runs once
    // the dialog is up (it may click); closed otherwise. Whether it opened.
    bool show(int min, int max, int value, int &result, const std::function<void()> &act = {})
    {
        HDRSlider slider(nullptr, "a", "b", min, max);
        slider.SetValueInt(value);
        bool opened = false;
        // Looks from the dialog's modal loop until the dialog is up; when
        // none opens, it ends with this call.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!selector.isVisible())
                return;
            poll.stop();
            opened = true;
            if (act)
                act();
            // A click in act may already have closed the dialog with a pick; rejecting just an
            // open one keeps that pick as the result.
            if (selector.isVisible())
                selector.reject();
        });
        poll.start(5);
        result = selector.Show(&slider);
        QCoreApplication::processEvents();
        return opened;
    }
    int shownButtons() const
    {
        int n = 0;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 10; ++c)
                n += selector.GetButton(r, c)->isVisibleTo(&selector) ? 1 : 0;
        return n;
    }
    CTextureSelector selector{nullptr};
};

TEST_F(TextureSelectorTest, LayoutsFitSeventyPercentOfTheScreen)
{
    int result = 0;
    ASSERT_TRUE(show(0, 59, 0, result));
    // 70 % of 1920 x 1080. Ten columns leave 134 pixels each and five rows 151; the smaller gives
    // the square frame, 10 pixels larger than the thumbnail.
    EXPECT_EQ(selector.GetArea(), QSize(1344, 756));
    const SGridData &g = selector.GetGridData(16);
    EXPECT_EQ(g.iThumbnailSize, 124);
    EXPECT_EQ(g.GetFrameSize(), QSize(134, 134));
    EXPECT_EQ(selector.GetButton(0, 0)->size(), QSize(134, 134));
    // A layout that does not fit stays zero.
    SGridData tiny;
    // 50 / 10 leaves 5 pixels per column, less than the 10 a frame adds to its picture.
    tiny.Set(10, 5, 5, QSize(50, 50));
    EXPECT_EQ(tiny.MaxThumbnails(), 0);
}

TEST_F(TextureSelectorTest, TheRangeChoosesTheLayout)
{
    struct {
        int min, max;
        int layout;
        int buttons;
        int enabled;
    } const cases[] = {
        {510, 512, 0, 3, 0}, // slots 510.. hold nothing: shown disabled
        {0, 3, 1, 4, 4},      {0, 6, 3, 8, 7},   {0, 29, 11, 30, 30},
        {0, 30, 12, 32, 31},  {0, 59, 16, 50, 50},
    };
    for (const auto &c : cases) {
        int result = 0, enabled = 0, buttons = 0;
        ASSERT_TRUE(show(c.min, c.max, c.min, result, [&] {
            buttons = shownButtons();
            // Hidden buttons are counted too, so those past the range must be disabled: 0..6 shows
            // 8 buttons with 7 enabled.
            for (int r = 0; r < 5; ++r)
                for (int col = 0; col < 10; ++col)
                    enabled += selector.GetButton(r, col)->isEnabled() ? 1 : 0;
        })) << c.max;
        EXPECT_EQ(selector.GetGridIndex(), c.layout) << c.min << ".." << c.max;
        EXPECT_EQ(buttons, c.buttons) << c.min << ".." << c.max;
        EXPECT_EQ(enabled, c.enabled) << c.min << ".." << c.max;
    }
}

TEST_F(TextureSelectorTest, InvalidRangesDoNotOpen)
{
    int result = 0;
    EXPECT_FALSE(show(-1, 5, 2, result));
    EXPECT_EQ(result, 2);
    // show() always builds a slider, so the null case calls Show directly.
    EXPECT_EQ(selector.Show(nullptr), -1);
}

TEST_F(TextureSelectorTest, TheCurrentValueIsFramedAndAClickPicksIt)
{
    // The frame's colour comes from these services, so they are registered before the dialog opens
    // and deleted once the images are taken.
    GUI::SetMainWindowServices(new SelectColourServices);
    int result = 0;
    QImage current, other;
    ASSERT_TRUE(show(0, 29, 2, result, [&] {
        const QSize size = selector.GetGridData(11).GetThumbnailSize();
        current = selector.GetButton(0, 2)->icon().pixmap(size).toImage();
        other = selector.GetButton(0, 1)->icon().pixmap(size).toImage();
    }));
    delete GUI::MainWindowServices();
    GUI::SetMainWindowServices(nullptr);
    EXPECT_EQ(result, 2) << "closed without a click: the slider's value";
    const int t = selector.GetGridData(11).iThumbnailSize;
    ASSERT_EQ(current.width(), t);
    // The mask drops the alpha byte. Columns 0 and 1 carry the selection colour and (2, 2) no
    // longer does, so the frame is two pixels wide; the centre still shows the texture, equal in
    // both slots.
    EXPECT_EQ(current.pixel(0, 0) & 0xffffff, 0x57af57u);
    EXPECT_EQ(current.pixel(1, t - 2) & 0xffffff, 0x57af57u);
    EXPECT_EQ(current.pixel(2, 2) & 0xffffff, 0x2e2e2eu);
    EXPECT_EQ(current.pixel(t / 2, t / 2), other.pixel(t / 2, t / 2));
    EXPECT_NE(other.pixel(0, 0) & 0xffffff, 0x57af57u);

    // The slider stands at 2, so a 3 must come from the click: row 0, column 3 of a range that
    // starts at 0.
    ASSERT_TRUE(show(0, 29, 2, result, [&] { selector.GetButton(0, 3)->click(); }));
    EXPECT_EQ(result, 3);
    // Centred on the screen.
    EXPECT_NEAR(selector.geometry().center().x(), 960, 2);
    EXPECT_NEAR(selector.geometry().center().y(), 540, 2);
}

} // namespace
