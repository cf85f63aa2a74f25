/*
 * Drives the plain and the texture thumbnail widgets with made-up mouse events and checks the
 * size, icon and button state that result. Each test builds its own thumbnail, fixes its size
 * first, since icon and button places derive from it, and then sets a picture or texture or clears
 * it. The hover buttons are areas inside the texture thumbnail rather than mouse targets of their
 * own, so events go to the thumbnail and the effect is read from the button. Showing the open
 * button depends on a timer and needs a running event loop; the other reactions are checked as
 * soon as the event returns.
 */
#include "editors/selectivepainter/SePa_Thumbnail.h"

#include "core/runtime/MP_settings.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace sepa_thumbnail {

using Thumb = CSePa_Thumbnail;
using TexThumb = CSePa_TextureThumbnail;

// Delivers the event synchronously, so its effect can be checked on the next line. Only a press
// reports a held button; a move is therefore a hover and never a drag, and a release reports that
// nothing is held any more.
void sendMouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(SePaThumbnail, FixedSizeKeepsTwentyPixelsAndIgnoresEmptySides)
{
    // The icon is the final size less 5 pixels on every side: 15x40 is raised to 20x40, which
    // leaves a 10x30 icon.
    struct Case
    {
        QSize request, size, icon;
    };
    const Case cases[] = {
        {{15, 40}, {20, 40}, {10, 30}},
        {{0, 40}, {60, 50}, {50, 40}},  // ignored: the previous size stays
        {{-5, 30}, {60, 50}, {50, 40}}, // ignored
        {{120, 80}, {120, 80}, {110, 70}},
    };
    for (const Case &c : cases) {
        Thumb t(true, nullptr);
        // Gives every case a known earlier size, so that an ignored request can be told from one
        // that was applied.
        t.SetFixedSize(Helper::CSize(60, 50));
        t.SetFixedSize(Helper::CSize(c.request.width(), c.request.height()));
        EXPECT_EQ(t.size(), c.size) << c.request.width() << "x" << c.request.height();
        EXPECT_EQ(t.minimumSize(), c.size);
        EXPECT_EQ(t.iconSize(), c.icon);
        EXPECT_EQ(t.GetIconRect(), QRect(QPoint(5, 5), c.icon));
    }
}

TEST(SePaThumbnail, EmptyThumbnailShowsCheckerboardOrNothing)
{
    Thumb board(true, nullptr), plain(false, nullptr);
    for (Thumb *t : {&board, &plain}) {
        t->SetFixedSize(Helper::CSize(40, 40));
        t->Clear();
    }
    EXPECT_EQ(board.ShownIcon(), Thumb::eICON_CHECKERBOARD);
    EXPECT_FALSE(board.icon().isNull());
    const QImage cells = board.icon().pixmap(QSize(30, 30)).toImage();
    EXPECT_NE(cells.pixelColor(1, 1), cells.pixelColor(20, 1)); // cells of at least 16 pixels
    EXPECT_EQ(plain.ShownIcon(), Thumb::eICON_EMPTY);
    EXPECT_TRUE(plain.icon().isNull());
}

// A picture keeps its aspect ratio in the icon; a panorama whose fitted
// height rounds to 0 is shown one pixel high instead of throwing out of
// the event loop.
TEST(SePaThumbnail, ImageIconFitsAndLongPanoramaDoesNotThrow)
{
    // The 100x60 thumbnail leaves 90x50 for the icon. 64x48 is limited by height: 64 * 50 / 48 =
    // 66.7, rounded to 67. 20000x3 is limited by width: 3 * 90 / 20000 = 0.01 would round to 0 and
    // is raised to 1; 3x20000 is the same case turned on its side.
    struct Case
    {
        int w, h;
        QSize icon;
    };
    for (const Case &c : {Case{64, 48, QSize(67, 50)}, Case{20000, 3, QSize(90, 1)}, Case{3, 20000, QSize(1, 50)}}) {
        // Three 16-bit channels per pixel. The metric only receives a pointer to this data, so the
        // vector is declared before the thumbnail and outlives it.
        std::vector<unsigned short> pixels(size_t(c.w) * size_t(c.h) * 3, 40000);
        Thumb t(true, nullptr);
        t.SetFixedSize(Helper::CSize(100, 60));
        Thumb::SIconParam p;
        p.Metric = Helper::SImageMetric(pixels.data(), Helper::CSize(c.w, c.h));
        EXPECT_NO_THROW(t.SetImage(p)) << c.w << "x" << c.h;
        EXPECT_EQ(t.ShownIcon(), Thumb::eICON_IMAGE);
        ASSERT_FALSE(t.icon().isNull());
        // value(0) yields an invalid size when the icon has none, so a missing size fails the
        // comparison instead of reading past the list.
        EXPECT_EQ(t.icon().availableSizes().value(0), c.icon) << c.w << "x" << c.h;
    }
}

TEST(SePaThumbnail, InvalidImageOrTextureClears)
{
    Thumb t(true, nullptr);
    t.SetFixedSize(Helper::CSize(40, 40));
    Thumb::SIconParam p;
    // A valid index and the user flag are filled in on purpose: without a picture SetImage must
    // drop them too, which the index of -1 below shows.
    p.iTextureIndex = 3;
    p.bUserTexture = true;
    t.SetImage(p); // no picture
    EXPECT_EQ(t.ShownIcon(), Thumb::eICON_CHECKERBOARD);
    EXPECT_EQ(t.GetIconParam().iTextureIndex, -1);
    p.iTextureIndex = -1;
    t.SetTexture(p);
    EXPECT_EQ(t.ShownIcon(), Thumb::eICON_CHECKERBOARD);
}

TEST(SePaTextureThumbnail, ButtonSizeAndPlaceFollowTheIcon)
{
    // The icon side w is the side less 10, and buttons keep 10 pixels from the widget's edges. For
    // side 110, w is 100 and the right-hand buttons start at 100 - 24 = 76. For side 30 the start
    // is 20 - 10 = 10, so all five rectangles coincide.
    struct Case
    {
        int side, button;
    };
    for (const Case &c : {Case{110, 24}, Case{50, 12}, Case{30, 10}}) {
        TexThumb t(nullptr);
        t.SetFixedSize(Helper::CSize(c.side, c.side));
        t.SetControls();
        const int w = c.side - 10, s = c.button;
        // Open and close share the top right corner.
        EXPECT_EQ(t.Button(TexThumb::eBUTTON_OPEN)->GetRect(), QRect(w - s, 10, s, s)) << c.side;
        EXPECT_EQ(t.Button(TexThumb::eBUTTON_CLOSE)->GetRect(), QRect(w - s, 10, s, s));
        EXPECT_EQ(t.Button(TexThumb::eBUTTON_LOAD)->GetRect(), QRect(10, 10, s, s));
        EXPECT_EQ(t.Button(TexThumb::eBUTTON_SAVE)->GetRect(), QRect(10, w - s, s, s));
        EXPECT_EQ(t.Button(TexThumb::eBUTTON_DELETE)->GetRect(), QRect(w - s, w - s, s, s));
        // Icons of at most 20 pixels are centred in larger buttons.
        const int margin = std::max((s - 20) / 2, 0);
        EXPECT_EQ(t.Button(TexThumb::eBUTTON_LOAD)->GetIconRect(), QRect(10 + margin, 10 + margin, s - 2 * margin, s - 2 * margin));
    }
}

// The delay is the button's single-shot timer: nothing shows while it
// runs, leaving stops it, and the button shows when it fires.
TEST(SePaTextureThumbnail, OpenButtonAppearsOnlyAfterTheDelay)
{
    TexThumb t(nullptr);
    t.SetFixedSize(Helper::CSize(110, 110));
    t.show();
    CSePa_ThumbnailButton *open = t.Button(TexThumb::eBUTTON_OPEN);
    // Found as a child object of the button, so the test relies on the timer being parented to it.
    const QTimer *delay = open->findChild<QTimer *>();
    ASSERT_NE(delay, nullptr);

    sendMouse(&t, QEvent::MouseMove, QPoint(50, 50));
    EXPECT_FALSE(open->IsVisible());
    ASSERT_TRUE(open->IsPending());
    EXPECT_TRUE(delay->isSingleShot());
    EXPECT_EQ(delay->interval(), CSePa_ThumbnailButton::kShowDelayMs);
    // Leaving before the delay ends shows nothing.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&t, &leave);
    EXPECT_FALSE(open->IsPending());
    QCoreApplication::processEvents();
    EXPECT_FALSE(open->IsVisible());

    // Entering again after a leave must start the delay anew.
    sendMouse(&t, QEvent::MouseMove, QPoint(50, 50));
    bool shownEarly = false;
    ASSERT_TRUE(testsupport::waitFor([&] {
        // Gathered with |= over all polls, so a single early sighting is kept even if later polls
        // look right.
        shownEarly |= open->IsPending() && open->IsVisible();
        return !open->IsPending();
    }));
    EXPECT_FALSE(shownEarly);
    EXPECT_TRUE(open->IsVisible());
    EXPECT_FALSE(t.Button(TexThumb::eBUTTON_LOAD)->IsVisible());
}

// The load button of the open panel takes the press: the thumbnail under it
// is not clicked. A press beside the buttons clicks the thumbnail.
TEST(SePaTextureThumbnail, PressOnHoveredButtonDoesNotClickTheThumbnail)
{
    TexThumb t(nullptr);
    t.SetFixedSize(Helper::CSize(110, 110));
    t.show();
    // Opens the panel directly, without waiting for the delayed open button.
    t.OnOpenPresssed();
    CSePa_ThumbnailButton *load = t.Button(TexThumb::eBUTTON_LOAD);
    ASSERT_TRUE(load->IsVisible());
    QSignalSpy clicked(&t, &QPushButton::clicked), loads(&t, &TexThumb::SigLoad);

    const QPoint onLoad = load->GetRect().center();
    sendMouse(&t, QEvent::MouseMove, onLoad);
    EXPECT_EQ(load->GetState(), CSePa_ThumbnailButton::eSTATE_HOVERED);
    sendMouse(&t, QEvent::MouseButtonPress, onLoad, Qt::LeftButton);
    EXPECT_EQ(load->GetState(), CSePa_ThumbnailButton::eSTATE_PRESSED);
    sendMouse(&t, QEvent::MouseButtonRelease, onLoad, Qt::LeftButton);
    EXPECT_EQ(loads.count(), 1);
    EXPECT_EQ(clicked.count(), 0);
    // The pointer is still over the button after the release, so it falls back to hovered and not
    // to its idle state.
    EXPECT_EQ(load->GetState(), CSePa_ThumbnailButton::eSTATE_HOVERED);

    // With side 110 the buttons cover 10 to 33 and 76 to 99 on both axes, so 55 lies clear of them
    // all.
    const QPoint beside(55, 55);
    sendMouse(&t, QEvent::MouseMove, beside);
    sendMouse(&t, QEvent::MouseButtonPress, beside, Qt::LeftButton);
    sendMouse(&t, QEvent::MouseButtonRelease, beside, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(loads.count(), 1);
}

// Only a user texture can be deleted: the delete button of any other
// texture neither reacts nor shows.
TEST(SePaTextureThumbnail, DeleteOnlyForUserTextures)
{
    for (bool user : {false, true}) {
        TexThumb t(nullptr);
        t.SetFixedSize(Helper::CSize(110, 110));
        Thumb::SIconParam p;
        p.iTextureIndex = 0;
        p.bUserTexture = user;
        t.SetTexture(p);
        t.show();
        t.OnOpenPresssed();
        t.UpdateControls();
        CSePa_ThumbnailButton *del = t.Button(TexThumb::eBUTTON_DELETE);
        EXPECT_EQ(del->IsEnabled(), user);
        for (int i = TexThumb::eBUTTON_OPEN; i <= TexThumb::eBUTTON_SAVE; ++i)
            EXPECT_TRUE(t.Button(i)->IsEnabled());
        QSignalSpy deletes(&t, &TexThumb::SigDelete);
        const QPoint on = del->GetRect().center();
        sendMouse(&t, QEvent::MouseMove, on);
        sendMouse(&t, QEvent::MouseButtonPress, on, Qt::LeftButton);
        sendMouse(&t, QEvent::MouseButtonRelease, on, Qt::LeftButton);
        EXPECT_EQ(deletes.count(), user ? 1 : 0);
        // Drawn only when it reacts: the corner keeps the thumbnail's look.
        const QImage shot = t.grab().toImage();
        // QColor built from a QRgb ignores alpha and is opaque, which makes it comparable with a
        // grabbed pixel. The pointer still rests on the button, so an enabled one has the hover
        // colour.
        const QColor back = QColor(QRgb(MP_UI_GetButtonHoverColor()));
        // Read beside the bevel, clear of the icon (drawn only when an icon
        // theme is set).
        const QPoint corner = del->GetRect().topLeft() + QPoint(1, 1);
        // Checks both directions: the hover colour must be there for a user texture and must be
        // absent for any other.
        EXPECT_EQ(shot.pixelColor(corner) == back, user) << user;
    }
}

// With MP_SHOT_DIR set, a texture thumbnail with its open panel, showing a
// photograph, for review.
TEST(SePaTextureThumbnail, Screenshot)
{
    const QString dir = qEnvironmentVariable("MP_SHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "MP_SHOT_DIR not set";
    QIcon::setThemeName(QStringLiteral("silk"));
    QImage photo(QStringLiteral("/usr/share/backgrounds/mate/nature/LadyBird.jpg"));
    if (photo.isNull()) GTEST_SKIP() << "no photograph";
    photo = photo.scaled(400, 300).convertToFormat(QImage::Format_RGB888);
    std::vector<unsigned short> rgb48(size_t(photo.width()) * size_t(photo.height()) * 3);
    // Rows are read through constScanLine because QImage may pad them, while the target is packed.
    // The factor 257 spreads 8 bits over the full 16: 255 * 257 = 65535.
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width() * 3; ++x)
            rgb48[size_t(y) * size_t(photo.width()) * 3 + size_t(x)] = (unsigned short)(photo.constScanLine(y)[x] * 257);
    TexThumb t(nullptr);
    t.SetFixedSize(Helper::CSize(130, 110));
    Thumb::SIconParam p;
    p.Metric = Helper::SImageMetric(rgb48.data(), Helper::CSize(photo.width(), photo.height()));
    p.bUserTexture = true;
    t.SetImage(p);
    t.show();
    t.OnOpenPresssed();
    // The close button comes after its delay.
    ASSERT_TRUE(testsupport::waitFor([&] { return t.Button(TexThumb::eBUTTON_CLOSE)->IsVisible(); }));
    sendMouse(&t, QEvent::MouseMove, t.Button(TexThumb::eBUTTON_SAVE)->GetRect().center());
    EXPECT_TRUE(t.grab().scaled(260, 220).save(QDir(dir).filePath(QStringLiteral("texture_thumbnail_open.png"))));
}

} // namespace sepa_thumbnail
