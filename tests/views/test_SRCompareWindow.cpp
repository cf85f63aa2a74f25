// The result compare window: size, refused records, return values, update
// flags of the control row, translation and centre, radar availability,
// checkerboards and the zoom frame's placement.

#include "tests/views/MouseEvents.h"
#include "tests/views/ViewFakes.h"
#include "views/CSRCompareWindow.h"
#include "views/CSuRe_Image.h"
#include "gui/widgets/ShortcutHelper.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace viewfakes;

namespace {

// Gives the window a made-up screen, so its size does not depend on the machine. It is set before
// the window is built. The destructor clears the provider and does not bring back an earlier one,
// so once a nested instance ends, the outer one has no effect any more.
struct ScreenSize
{
    explicit ScreenSize(QRect r) { CSRCompareWindow::SetScreenGeometryProvider([r] { return r; }); }
    ~ScreenSize() { CSRCompareWindow::SetScreenGeometryProvider({}); }
};

std::vector<std::uint16_t> flat(int w, int h, std::uint16_t v)
{
    // Three samples per pixel, all of one value, make a grey image: 400 x 300 needs 360000 values.
    // Multiplying as size_t keeps large sizes from overflowing int.
    return std::vector<std::uint16_t>(std::size_t(w) * std::size_t(h) * 3, v);
}

MP_SRCOMPARE_DATA record(const std::vector<std::uint16_t> &source, int sw, int sh,
                         const std::vector<std::uint16_t> &result, int w, int h)
{
    MP_SRCOMPARE_DATA d;
    // Only the pointers are stored, so both vectors must outlive the record and its use by a
    // window.
    d.pSourceImage = source.data();
    d.iSourceWidth = sw;
    d.iSourceHeight = sh;
    d.pResultImage = result.data();
    d.iResultWidth = w;
    d.iResultHeight = h;
    d.fCenterX = d.fCenterY = 0.5f;
    return d;
}

// The window opened without a modal run: the steps of Show before the run,
// then show(), whose show event sends the opening flags.
struct OpenWindow
{
    CoreSettings settings;
    // Members are built in this order and destroyed in reverse: the screen must be set before
    // window is built, and the pixels below must outlast window because the record holds only
    // pointers to them.
    ScreenSize screen{QRect(0, 0, 1920, 1080)};
    std::vector<std::uint16_t> source, result;
    CSRCompareWindow window{nullptr};
    int W, H;

    OpenWindow(int w, int h) : W(w), H(h)
    {
        source = flat(w, h, 0x2000);
        result = flat(w, h, 0xC000);
        const MP_SRCOMPARE_DATA d = record(source, w, h, result, w, h);
        window.Init(d);
        window.TopControls()->Init();
        window.Image()->Init();
        window.show();
    }
    // No modal run ends here to release the view's pixels, so Exit is called by hand while window
    // still exists; members are destroyed only after this body.
    ~OpenWindow() { window.Image()->Exit(); }
    CSuRe_Image &img() { return *window.Image(); }
    CSuRe_TopControls &top() { return *window.TopControls(); }
    void setMode(int mode) { top().m_pDisplayModeGroup->button(mode)->click(); }
};

} // namespace

TEST(SRCompareWindow, FixedAt85PercentOfTheScreen)
{
    CoreSettings settings;
    for (const QRect screen : {QRect(0, 0, 1920, 1080), QRect(0, 0, 1366, 768)}) {
        ScreenSize s(screen);
        CSRCompareWindow w(nullptr);
        // The cast cuts fractions off: 1366 x 768 gives 1161.1 and 652.8, so 1161 x 652.
        const QSize expected(int(0.85f * screen.width()), int(0.85f * screen.height()));
        EXPECT_EQ(w.WindowSize(), expected);
        EXPECT_EQ(w.minimumSize(), expected);
        EXPECT_EQ(w.maximumSize(), expected);
    }
}

TEST(SRCompareWindow, ShowRefusesRecordsWithoutImagesOrSize)
{
    CoreSettings settings;
    ScreenSize s(QRect(0, 0, 1920, 1080));
    CSRCompareWindow w(nullptr);
    const auto img = flat(8, 8, 0x8000);
    struct Case
    {
        const char *name;
        std::function<void(MP_SRCOMPARE_DATA &)> spoil;
    };
    const Case cases[] = {
        {"no source", [](MP_SRCOMPARE_DATA &d) { d.pSourceImage = nullptr; }},
        {"no result", [](MP_SRCOMPARE_DATA &d) { d.pResultImage = nullptr; }},
        {"result width 0", [](MP_SRCOMPARE_DATA &d) { d.iResultWidth = 0; }},
        {"result height -1", [](MP_SRCOMPARE_DATA &d) { d.iResultHeight = -1; }},
        {"source width 0", [](MP_SRCOMPARE_DATA &d) { d.iSourceWidth = 0; }},
        {"source height 0", [](MP_SRCOMPARE_DATA &d) { d.iSourceHeight = 0; }},
    };
    for (const Case &c : cases) {
        // Each case starts from a valid record and spoils a single field, so a refusal can come
        // only from that field.
        MP_SRCOMPARE_DATA d = record(img, 8, 8, img, 8, 8);
        c.spoil(d);
        bool opened = false;
        // Should the dialog open anyway, close it so the test ends.
        QTimer::singleShot(0, &w, [&] {
            opened = w.isVisible();
            w.CloseControlled();
        });
        EXPECT_EQ(w.Show(d), CSRCompareWindow::iREFUSED) << c.name;
        // A refused Show returns without an event loop, so the timer is still waiting. It must run
        // now, while the opened flag it writes to exists, and it reports whether the window was
        // visible.
        QCoreApplication::processEvents();
        EXPECT_FALSE(opened) << c.name;
    }
}

TEST(SRCompareWindow, AcceptReturns0EscapeAndCloseReturn1)
{
    CoreSettings settings;
    ScreenSize s(QRect(0, 0, 1920, 1080));
    CSRCompareWindow w(nullptr);
    const auto src = flat(300, 200, 0x1000), res = flat(600, 400, 0xF000);
    struct Case
    {
        const char *name;
        std::function<void()> act;
        int expected;
    };
    const Case cases[] = {
        {"accept button", [&] { w.PageControls()->m_pAcceptButton->click(); }, 0},
        {"escape",
         [&] {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&w, &esc);
         },
         1},
        {"close button", [&] { w.close(); }, 1},
        {"closed from code", [&] { w.CloseControlled(); }, 2},
    };
    // One window serves all four runs, so a later run also shows that the one before left it
    // usable.
    for (const Case &c : cases) {
        QSize shownSize;
        bool viewMade = false;
        // Show blocks until the window closes, so the action is queued beforehand and runs inside
        // its event loop.
        QTimer::singleShot(0, &w, [&] {
            shownSize = w.size();
            // Read before the action, since closing releases the view image.
            viewMade = !w.Image()->m_ViewImage.isNull();
            c.act();
        });
        // The results tell the ways out apart: 0 for accept, 1 for escape or the close button, 2
        // for a close from code.
        EXPECT_EQ(w.Show(record(src, 300, 200, res, 600, 400)), c.expected) << c.name;
        EXPECT_EQ(shownSize, QSize(1632, 918)) << c.name;
        EXPECT_TRUE(viewMade) << c.name;
        // The run's end releases the view's pixels.
        EXPECT_TRUE(w.Image()->m_ViewImage.isNull()) << c.name;
        EXPECT_EQ(w.Image()->m_ViewBuffer.GetData(), nullptr) << c.name;
    }
}

TEST(SRCompareWindow, TitleAndCaptionsFallBackToDefaults)
{
    OpenWindow o(200, 100);
    EXPECT_EQ(o.window.windowTitle(), "Compare view");
    // Mode 1 at the start: source caption left, result caption right.
    EXPECT_EQ(o.window.InfoAera()->m_pLeftLabel->text(), "Compare Window Original Image FAMILY_VARNOOK");
    EXPECT_EQ(o.window.InfoAera()->m_pRightLabel->text(), "Compare Window Processed Image FAMILY_VARNOOK");
    MP_SRCOMPARE_DATA d = o.window.Data();
    d.pTitle = L"Schärfen";
    d.pSourceCaption = L"Vorher";
    d.pResultCaption = L"Nachher";
    o.window.Init(d);
    o.setMode(0);
    EXPECT_EQ(o.window.windowTitle(), QString::fromUtf8("Schärfen"));
    EXPECT_EQ(o.window.InfoAera()->m_pLeftLabel->text(), "Nachher");
    EXPECT_EQ(o.window.InfoAera()->m_pRightLabel->text(), "Vorher");
}

TEST(SRCompareWindow, ControlsSendUpdateFlags)
{
    // The picture has to be larger than the view: only then is the radar button enabled, and
    // click() on a disabled button does nothing.
    OpenWindow o(3000, 2000);
    QSignalSpy spy(&o.top(), &CSuRe_TopControls::SigUpdate);
    struct Step
    {
        const char *name;
        std::function<void()> act;
        quint32 flags;
    };
    // The steps build on each other and must keep their order. Changing between one view (modes 0
    // and 1) and side by side (2 and 3) adds flag 2 to 16, giving 18; changing within a type sends
    // 16 alone. Zoom on sends 64 + 128 = 192.
    const Step steps[] = {
        {"mode 1 to 0", [&] { o.setMode(0); }, 16},
        {"mode 0 to 2", [&] { o.setMode(2); }, 18},
        {"mode 2 to 3", [&] { o.setMode(3); }, 16},
        {"mode 3 to 1", [&] { o.setMode(1); }, 18},
        {"radar off", [&] { o.top().m_pRadarButton->click(); }, 16},
        {"zoom on", [&] { o.top().m_pZoomButton->click(); }, 192},
        {"zoom off", [&] { o.top().m_pZoomButton->click(); }, 1},
    };
    for (const Step &s : steps) {
        spy.clear();
        s.act();
        ASSERT_EQ(spy.count(), 1) << s.name;
        EXPECT_EQ(spy.at(0).at(0).value<quint32>(), s.flags) << s.name;
    }
    // The buttons follow the state: display mode 1 checked, zoom modes
    // disabled while the zoom is off.
    EXPECT_TRUE(o.top().m_pDisplayModeGroup->button(1)->isChecked());
    EXPECT_FALSE(o.top().m_pZoomModeButtons[0]->isEnabled());
    // A zoom mode is only stored; the frame moves at the next mouse move.
    o.top().m_pZoomButton->click();
    spy.clear();
    o.top().m_pZoomModeButtons[1]->click();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(o.top().m_iZoomMode, 1);
}

TEST(SRCompareWindow, Mode1StartsWithSourceLeftAndResultRightOfTheCentre)
{
    OpenWindow o(3000, 2000);
    CSuRe_Image &img = o.img();
    EXPECT_EQ(img.m_ptfCenter, QPointF(0.5, 0.5));
    // The anchor minus the translation is the picture point at the anchor: half of 3000 x 2000 is
    // (1500, 1000).
    EXPECT_EQ(img.Anchor() - img.m_ptTranslation, QPoint(1500, 1000));
    const QImage &v = img.m_ViewImage;
    ASSERT_FALSE(v.isNull());
    const int sep = o.window.Data().iSeparator;
    // The 16-bit values 0x2000 and 0xC000 appear as their high bytes, 0x20 and 0xC0, in each
    // colour channel. The mask drops alpha.
    EXPECT_EQ(v.pixel(sep - 2, 10) & 0xFFFFFF, 0x202020u); // source
    EXPECT_EQ(v.pixel(sep + 2, 10) & 0xFFFFFF, 0xC0C0C0u); // result
}

TEST(SRCompareWindow, CentreIsKeptAcrossModeTypes)
{
    OpenWindow o(3000, 2000);
    CSuRe_Image &img = o.img();
    img.SetPicCenterPos(QPointF(0.3, 0.6));
    // The reference is the value read back, not the 0.3 and 0.6 passed in, so the later checks ask
    // only that a mode change leaves the centre alone.
    const QPointF centre = img.m_ptfCenter;
    o.setMode(3);
    // Side by side the picture is two images wide, 2 x 3000, yet the centre still counts within
    // one image: 0.3 x 3000 = 900 and 0.6 x 2000 = 1200.
    EXPECT_EQ(img.m_rPicture.width(), 6000);
    EXPECT_EQ(img.m_ptfCenter, centre);
    // Side by side the centre sits at the middle of the left half.
    EXPECT_EQ(img.Anchor(), QPoint(img.m_rView.width() / 4, img.m_rView.height() / 2));
    EXPECT_EQ(img.Anchor() - img.m_ptTranslation, QPoint(900, 1200));
    o.setMode(1);
    EXPECT_EQ(img.m_ptfCenter, centre);
    EXPECT_EQ(img.Anchor() - img.m_ptTranslation, QPoint(900, 1200));
}

TEST(SRCompareWindow, TranslationStaysWithinTheLimits)
{
    OpenWindow o(3000, 2000);
    CSuRe_Image &img = o.img();
    const int vW = img.m_rView.width(), vH = img.m_rView.height();
    // One view: the separator at the view's centre reaches either edge.
    EXPECT_EQ(img.PicTranslationLimit(), QRect(QPoint(vW / 2 - 3000, vH - 2000), QPoint(vW / 2, 0)));
    // A drag of one pixel to the left moves the centre one column right.
    const QPoint at = img.m_rVisible.translated(img.ImageDrawTranslation()).center();
    const QPointF before = img.m_ptfCenter;
    press(&img, at);
    move(&img, at - QPoint(1, 0), Qt::LeftButton);
    EXPECT_NEAR(img.m_ptfCenter.x() - before.x(), 1.0 / 3000, 1e-6);
    // Far drags stop at the limits.
    move(&img, at + QPoint(5000, 5000), Qt::LeftButton);
    EXPECT_EQ(img.m_ptTranslation, QPoint(vW / 2, 0));
    // The far side: the last column stands at the separator.
    move(&img, at - QPoint(9000, 9000), Qt::LeftButton);
    // Columns count from 0, so the last is 2999: the translation stops one short of the -3000 in
    // the limit.
    EXPECT_EQ(img.m_ptTranslation, QPoint(vW / 2 - 2999, vH - 2000));
    release(&img, at);
    // Side by side the left half reaches either edge of the image.
    o.setMode(2);
    const int vW2 = img.m_rView.width();
    // The left half, vW2 / 2 wide, must stay filled by the image's 3000 columns, which leaves
    // translations from vW2 / 2 - 3000 to 0; asking for 100 gives 0.
    EXPECT_EQ(img.PicTranslationLimit(), QRect(QPoint(vW2 / 2 - 3000, vH - 2000), QPoint(0, 0)));
    img.CommitPicTranslation(QPoint(100, 100));
    EXPECT_EQ(img.m_ptTranslation, QPoint(0, 0));
}

TEST(SRCompareWindow, ImageSmallerThanTheFrameIsCentredAndMovesToTheSeparator)
{
    OpenWindow o(400, 300);
    CSuRe_Image &img = o.img();
    // One view is twice the image width, 800 for 400, so that either edge can reach the separator
    // in the middle.
    EXPECT_EQ(img.m_rView.size(), QSize(800, 300));
    EXPECT_EQ(img.ImageDrawTranslation(), QPoint((img.m_rMainFrame.width() - 800) / 2 + 6,
                                                 (img.m_rMainFrame.height() - 300) / 2 + 6));
    // The same formula as for a large image: from 800 / 2 - 400 = 0 to 800 / 2 = 400, with no play
    // vertically as 300 - 300 = 0.
    EXPECT_EQ(img.PicTranslationLimit(), QRect(QPoint(0, 0), QPoint(400, 0)));
    EXPECT_EQ(img.m_rVisible.size(), QSize(400, 300));
}

TEST(SRCompareWindow, RadarHidesWhenAtMostFivePercentIsHidden)
{
    CoreSettings settings;
    ScreenSize screen(QRect(0, 0, 1920, 1080));
    int mh = 0;
    {
        // A short-lived window measures the main frame's height, which the cases need to set how
        // much of an image is hidden.
        OpenWindow probe(100, 100);
        mh = probe.img().m_rMainFrame.height();
    }
    struct Case
    {
        int W, H;
        bool available;
    };
    // The two computed heights lie on either side of five percent. With a frame height of 800 they
    // are 824 and 859, so about 3 and 7 percent of the rows are hidden.
    const Case cases[] = {
        {400, 300, false},
        {400, int(std::lround((mh - 1) / 0.97)), false},
        {400, int(std::lround((mh - 1) / 0.93)), true},
        {3000, 2000, true},
    };
    for (const Case &c : cases) {
        OpenWindow o(c.W, c.H);
        EXPECT_EQ(o.img().m_bRadarAvailable, c.available) << c.W << "x" << c.H;
        EXPECT_EQ(o.top().m_pRadarButton->isEnabled(), c.available) << c.W << "x" << c.H;
        EXPECT_EQ(o.img().ShowRadar(), c.available) << c.W << "x" << c.H;
    }
}

TEST(SRCompareWindow, RadarSitsInTheLowerCornerAndAClickJumpsThere)
{
    OpenWindow o(3000, 2000);
    CSuRe_Image &img = o.img();
    const QRect mf = img.m_rMainFrame;
    // Mode 1: lower left corner.
    EXPECT_EQ(img.m_rRadarImage.left(), 42);
    // The radar's rectangle counts from the frame's own corner. QRect::bottom() is inclusive, so
    // the difference is the frame height minus 1, and 30 rows remain below the radar image.
    EXPECT_EQ(img.m_rRadarImage.bottom(), mf.bottom() - mf.top() - 30);
    EXPECT_FALSE(img.m_RadarImage.isNull());
    const QPoint target = img.m_rRadarImage.topLeft() +
                          QPoint(img.m_rRadarImage.width() / 4, img.m_rRadarImage.height() / 2);
    press(&img, target);
    // Drag mode 2 belongs to the radar, 1 to the picture, 0 to no drag.
    EXPECT_EQ(img.m_iDragMode, 2);
    // A quarter across the radar means a quarter across the picture; the tolerance is needed
    // because one radar pixel covers several picture columns.
    EXPECT_NEAR(img.m_ptfCenter.x(), 0.25, 0.01);
    release(&img, target);
    // A press on the radar's border does nothing.
    const QPointF centre = img.m_ptfCenter;
    press(&img, img.m_rRadarFrame.topLeft() + QPoint(2, 2));
    EXPECT_EQ(img.m_iDragMode, 0);
    EXPECT_EQ(img.m_ptfCenter, centre);
    release(&img, img.m_rRadarFrame.topLeft() + QPoint(2, 2));
    o.setMode(0);
    EXPECT_EQ(img.m_rRadarImage.right(), mf.right() - mf.left() - 30);
}

TEST(SRCompareWindow, CheckerboardLevels)
{
    CoreSettings settings;
    struct Case
    {
        int brightness, dark, light;
    };
    // Background 0x2E2E2E: the main board has the levels 26 and 31.
    const Case cases[] = {{60, 26, 31}, {45, 18, 23}};
    for (const Case &c : cases) {
        Helper::CARGB32Buffer buffer;
        QImage image;
        ASSERT_TRUE(CSuRe_Image::CreateCheckerboard(QRect(0, 0, 25, 25), c.brightness, buffer, image));
        // The squares are 10 pixels wide and start dark: pixel 9 is still in the first, pixel 10
        // in the next. (24, 24) lies in square (2, 2), whose even sum makes it dark.
        EXPECT_EQ(qGray(image.pixel(0, 0)), c.dark);
        EXPECT_EQ(qGray(image.pixel(9, 9)), c.dark);
        EXPECT_EQ(qGray(image.pixel(10, 0)), c.light);
        EXPECT_EQ(qGray(image.pixel(0, 10)), c.light);
        EXPECT_EQ(qGray(image.pixel(24, 24)), c.dark);
    }
    Helper::CARGB32Buffer buffer;
    QImage image;
    EXPECT_FALSE(CSuRe_Image::CreateCheckerboard(QRect(), 60, buffer, image));
}

TEST(SRCompareWindow, ToggleZoomShortcutComesFromTheShortcutsFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        const char *ini;
        bool expected;
    };
    const Case cases[] = {{"[SRCompareWindow]\ntoggleZoom=Z\n", true}, {"[Other]\ntoggleZoom=Z\n", false}};
    for (const Case &c : cases) {
        const QString path = dir.path() + "/shortcuts.ini";
        QFile f(path);
        // Both cases use one path; Truncate removes the first file's text so that its key cannot
        // help the second case.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.ini);
        f.close();
        OpenWindow o(200, 100);
        CShortcutHelper helper(path);
        o.window.CreateShortcuts(&helper);
        o.window.CreateShortcuts(nullptr); // no reader: nothing happens
        const QList<QShortcut *> shortcuts = o.top().findChildren<QShortcut *>();
        ASSERT_EQ(!shortcuts.isEmpty(), c.expected) << c.ini;
        if (!c.expected)
            continue;
        EXPECT_EQ(shortcuts.front()->key(), QKeySequence(Qt::Key_Z));
        // Emitting activated skips the key press, which would need the window to have the focus.
        emit shortcuts.front()->activated();
        EXPECT_TRUE(o.top().m_bZoomEnabled);
        EXPECT_TRUE(o.top().m_pZoomButton->isChecked());
    }
}

// Zoom frame -----------------------------------------------------------------

namespace {

// Opens the compare window with the zoom switched on. The base starts in mode 1, so only another
// mode needs a click.
struct ZoomWindow : OpenWindow
{
    ZoomWindow(int w, int h, int mode) : OpenWindow(w, h)
    {
        if (mode != 1)
            setMode(mode);
        top().m_pZoomButton->click();
    }
    // Adding the draw translation turns the visible rectangle into widget coordinates, the ones in
    // which the mouse positions are sent.
    QPoint drawn() { return img().m_rVisible.translated(img().ImageDrawTranslation()).topLeft(); }
    int zfW() { return img().m_rZoomSize.width(); }
    // The zoom enlarges three times: a frame 300 wide shows 100 source columns, 50 on either side
    // of the cursor.
    int srcW() { return qRound(zfW() / 3.0); }
    int halfW() { return qRound(srcW() / 2.0); }
};

} // namespace

TEST(SRCompareZoom, NearTheLeftEdgeOneViewShiftsByThreeTimesTheMissingColumns)
{
    for (int mode : {0, 1}) {
        ZoomWindow z(400, 300, mode);
        CSuRe_Image &img = z.img();
        ASSERT_EQ(img.m_rfViewRange.x(), 0.0); // the picture's left edge is in view
        for (int dx : {3, 10, 20}) {
            const QPoint pos = z.drawn() + QPoint(dx, 150);
            move(&img, pos);
            ASSERT_TRUE(img.m_bZoomFrameVisible) << mode << " " << dx;
            // With 100 columns in the region and the cursor 10 from the edge, 40 are missing: the
            // image starts 120 into the frame and is 180 wide.
            const int missing = z.halfW() - dx;
            ASSERT_GT(missing, 0);
            EXPECT_EQ(img.m_rZoomImage.left() - img.m_rZoomFrame.left(), 3 * missing) << mode << " " << dx;
            EXPECT_EQ(img.m_rZoomImage.width(), 3 * (z.srcW() - missing)) << mode << " " << dx;
            EXPECT_FLOAT_EQ(img.m_rfZoomRange.x(), 0.0f);
            // The separator stays at the frame's centre.
            EXPECT_EQ(img.m_iZoomSeparator + 3 * missing, (z.zfW() - 1) / 2) << mode << " " << dx;
        }
    }
}

TEST(SRCompareZoom, NearTheLeftEdgeSideBySideMovesTheRegionInside)
{
    for (int mode : {2, 3}) {
        ZoomWindow z(3000, 2000, mode);
        CSuRe_Image &img = z.img();
        // Brings the picture's left edge into view, which a picture of this size does not show
        // when centred.
        img.SetPicCenterPos(QPointF(0.0, 0.5));
        img.Update(0x10);
        ASSERT_EQ(img.m_rfViewRange.x(), 0.0);
        // Three pixels from the edge is less than half a region. One view would leave a gap here;
        // side by side shifts the region to start at 0 and keeps its full width.
        const QPoint pos = z.drawn() + QPoint(3, 150);
        move(&img, pos);
        ASSERT_TRUE(img.m_bZoomFrameVisible);
        EXPECT_FLOAT_EQ(img.m_rfZoomRange.x(), 0.0f);
        EXPECT_EQ(img.m_rZoomImage.width(), 3 * z.srcW());
        // The full-width image sits at the frame's inner edge, unshifted.
        EXPECT_EQ(img.m_rZoomImage.left() - img.m_rZoomFrame.left(), 0);
        EXPECT_EQ(img.m_iZoomSeparator, img.m_rZoomImage.width() / 2);
        // Moving further right by two pixels does not move the region.
        move(&img, pos + QPoint(2, 0));
        EXPECT_FLOAT_EQ(img.m_rfZoomRange.x(), 0.0f);
    }
}

TEST(SRCompareZoom, FramePlacementInBothZoomModes)
{
    ZoomWindow z(3000, 2000, 1);
    CSuRe_Image &img = z.img();
    const int fw = img.m_rZoomSize.width() + 12, fh = img.m_rZoomSize.height() + 12;
    const QRect shown = img.m_rVisible.translated(img.ImageDrawTranslation());
    const int right = img.m_rWidget.right(), left = img.m_rWidget.left();
    const int y = shown.center().y();
    // Zoom mode 0: centred on the cursor.
    const QPoint mid = shown.center();
    move(&img, mid);
    EXPECT_EQ(img.m_rZoomFrame, QRect(mid - QPoint(fw / 2, fh / 2), QSize(fw, fh)));

    z.top().m_pZoomModeButtons[1]->click();
    struct Step
    {
        int x;
        int frameLeftMinusX; // 20 right of the cursor, or fw + 20 left of it
    };
    // The frame keeps its side of the cursor until that side gets too narrow, so the steps need
    // their order: at mid.x() it is right in the first step and left in the fourth. With fw = 312
    // the limit is 362, of which the frame and its gap take 20 + 312 = 332.
    const Step steps[] = {
        {mid.x(), 20},
        {right - (fw + 50), 20},         // exactly fw + 50 left: stays right
        {right - (fw + 49), -fw - 20},   // fewer: jumps to the left
        {mid.x(), -fw - 20},             // and stays there
        {left + fw + 50, -fw - 20},      // exactly fw + 50 from the left edge: stays
        {left + fw + 49, 20},            // fewer: back to the right
    };
    for (const Step &s : steps) {
        const QPoint pos(s.x, y);
        ASSERT_TRUE(img.IsHittingImage(pos)) << s.x;
        move(&img, pos);
        ASSERT_TRUE(img.m_bZoomFrameVisible) << s.x;
        EXPECT_EQ(img.m_rZoomFrame.left() - s.x, s.frameLeftMinusX) << s.x;
        EXPECT_EQ(img.m_rZoomFrame.size(), QSize(fw, fh));
    }
    // Vertically the first frame sits below the cursor.
    EXPECT_EQ(img.m_rZoomFrame.top() - y, 20);
}

TEST(SRCompareZoom, HiddenOutsideThePictureOnTheRadarAndWhileDragging)
{
    ZoomWindow z(3000, 2000, 1);
    CSuRe_Image &img = z.img();
    const QPoint mid = img.m_rVisible.translated(img.ImageDrawTranslation()).center();
    move(&img, mid);
    ASSERT_TRUE(img.m_bZoomFrameVisible);
    move(&img, img.m_rRadarImage.center());
    EXPECT_FALSE(img.m_bZoomFrameVisible);
    move(&img, QPoint(2, 2));
    EXPECT_FALSE(img.m_bZoomFrameVisible);
    move(&img, mid);
    ASSERT_TRUE(img.m_bZoomFrameVisible);
    press(&img, mid);
    move(&img, mid + QPoint(5, 0), Qt::LeftButton);
    EXPECT_EQ(img.m_iDragMode, 1);
    release(&img, mid + QPoint(5, 0));
    // The frame is visible right after the release, with no further mouse move sent.
    EXPECT_TRUE(img.m_bZoomFrameVisible);
}

TEST(SRCompareZoom, ImageSmallerThanTheRegionGivesThreeTimesTheImage)
{
    ZoomWindow z(20, 10, 1);
    CSuRe_Image &img = z.img();
    // Only when the region is wider than the image's 20 columns does the case arise at all.
    ASSERT_GT(z.srcW(), 20);
    move(&img, z.drawn() + QPoint(10, 5));
    ASSERT_TRUE(img.m_bZoomFrameVisible);
    // 3 x 20 and 3 x 10: the image is not stretched to fill the frame.
    EXPECT_EQ(img.m_rZoomImage.size(), QSize(60, 30));
    EXPECT_FALSE(img.m_ZoomImage.isNull());
    EXPECT_EQ(img.m_ZoomImage.size(), QSize(60, 30));
}

// Screenshot -------------------------------------------------------------------

TEST(SRCompareWindow, ScreenshotWithZoom)
{
    CoreSettings settings;
    ScreenSize screen(QRect(0, 0, 1920, 1080));
    const int W = 2400, H = 1600;
    // A sharp result and a blurred-looking source: rings around the centre.
    std::vector<std::uint16_t> sharp(std::size_t(W) * H * 3), soft(std::size_t(W) * H * 3);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double r = std::hypot(x - W / 2.0, y - H / 2.0);
            const double ring = std::sin(r / 6.0);
            const std::size_t i = (std::size_t(y) * W + x) * 3;
            // Clamped before scaling, so the result stays within 0 to 65535 and the cast cannot
            // wrap.
            const auto v = [](double t) { return std::uint16_t(std::clamp(t, 0.0, 1.0) * 65535); };
            // The sign turns the wave into hard edges, red at 0.05 or 0.95; the soft image below
            // keeps the sine at half strength, 0.275 to 0.725.
            sharp[i] = v(0.5 + 0.45 * (ring > 0 ? 1 : -1));
            sharp[i + 1] = v(0.4 + 0.3 * double(y) / H);
            sharp[i + 2] = v(0.3 + 0.4 * double(x) / W);
            soft[i] = v(0.5 + 0.45 * ring * 0.5);
            soft[i + 1] = sharp[i + 1];
            soft[i + 2] = sharp[i + 2];
        }
    CSRCompareWindow w(nullptr);
    MP_SRCOMPARE_DATA d = record(soft, W, H, sharp, W, H);
    d.pTitle = L"Entfaltung";
    QImage shot;
    QTimer::singleShot(0, &w, [&] {
        CSuRe_Image &img = *w.Image();
        w.TopControls()->m_pZoomButton->click();
        move(&img, img.m_rVisible.translated(img.ImageDrawTranslation()).center() + QPoint(120, -60));
        // The window must be grabbed before the accept click, because the end of the run releases
        // the view's pixels.
        shot = w.grab().toImage();
        w.PageControls()->m_pAcceptButton->click();
    });
    ASSERT_EQ(w.Show(d), 0);
    ASSERT_FALSE(shot.isNull());
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    // QImage::save does not create folders, so the path is made first; mkpath also accepts one
    // that exists.
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + "/sr_compare_window.png"));
    EXPECT_EQ(shot.size(), QSize(1632, 918));
}
