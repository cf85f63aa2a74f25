// The stencil painter dialog: opening and its refusals, closing by any
// means keeps the changes, the image is forgotten on return, the enabling
// rules, recalculating, the move shortcuts, the delete questions, the
// preview with the stencils applied, and a picture of the painter over a
// real photograph (written when MP_STENCIL_SHOTS names a folder).
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_Opacity.h"
#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GUI_Slider.h"
#include "gui/widgets/ShortcutHelper.h"
#include "tests/editors/stencil/StencilTestUtil.h"
#include "tests/support/PhotoFixture.h"

#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QIcon>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace stenciltest;

namespace {

TEST(StencilPainter, ShowRefusesAMissingImageAndSaysSo)
{
    auto painter = makePainter();
    // The buffer holds 300 values where a 100 by 100 picture needs 30000. Both calls must return
    // before reading pixels, one because of the null pointer, the other because of the zero width.
    Buffer16 image(300, 1);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(painter->Show(nullptr, 100, 100));
    EXPECT_FALSE(painter->Show(image.data(), 0, 100));
    const std::string out = testing::internal::GetCapturedStdout();
    // The comparison is exact, so each refusal prints its result line once and nothing else.
    EXPECT_EQ(out, "CStencilPainter::Show() -> Return value: 0\nCStencilPainter::Show() -> Return value: 0\n");
    EXPECT_FALSE(painter->isVisible());
}

TEST(StencilPainter, ClosingByTheCloseButtonKeepsTheChangesAndForgetsTheImage)
{
    auto painter = makePainter();
    // The picture lives on the heap so that it can be freed while the painter still exists.
    auto image = std::make_unique<Buffer16>(fixtures::noiseRGB48(160, 120, 9));
    // Show returns only after the dialog has closed, so the work inside it is queued beforehand
    // and runs once the dialog's event loop turns.
    QTimer::singleShot(0, painter.get(), [&] {
        SStencilData &t = const_cast<SStencilData &>(painter->NewStencilData());
        t.bFindBestMatch = false;
        painter->Canvas()->AddStencil(QPointF(0.25, 0.5));
        painter->close();
    });
    testing::internal::CaptureStdout();
    // Closing the window counts as accepting: the result is true and the added stencil stays in
    // the list.
    EXPECT_TRUE(painter->Show(image->data(), 160, 120));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("CStencilPainter::Show() -> Return value: 1\n"),
              std::string::npos);
    EXPECT_EQ(painter->GetNumStencils(), 1u);
    // The caller may free its buffer now: nothing reads it any more.
    image.reset();
    EXPECT_FALSE(painter->Image().IsValid());
    EXPECT_EQ(painter->Image().buffer, nullptr);
    EXPECT_EQ(painter->GetPixmap(0), nullptr);
    // Updating and painting must cope with having no picture. The zoom rectangle and the image
    // area fall back to empty, and the grab below paints the window once in this state.
    painter->Update();
    EXPECT_EQ(painter->GetZoomRect(), QRectF(0, 0, 0, 0));
    EXPECT_TRUE(painter->Canvas()->ImageArea().isEmpty());
    const QImage shot = painter->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    // A controlled close is the one way to a false result.
    Buffer16 again = fixtures::noiseRGB48(40, 30, 1);
    // The false result does not undo anything: the stencil from the first session is still there
    // afterwards.
    QTimer::singleShot(0, painter.get(), [&] { painter->CloseControlled(); });
    EXPECT_FALSE(painter->Show(again.data(), 40, 30));
    EXPECT_EQ(painter->GetNumStencils(), 1u);
}

TEST(StencilPainter, ControlsFollowTheCountTheSelectionAndTheMode)
{
    auto painter = makePainter();
    Buffer16 image = fixtures::noiseRGB48(600, 400, 4);
    runShown(*painter, image, 600, 400, [&] {
        CStencilLabel *canvas = painter->Canvas();
        painter->UpdateControls();
        // With an empty list there is nothing to recalculate or delete, so these buttons are off.
        EXPECT_FALSE(painter->RecalcAllButton()->isEnabled());
        EXPECT_FALSE(painter->DeleteAllButton()->isEnabled());
        EXPECT_FALSE(painter->DeleteButton()->isEnabled());
        EXPECT_TRUE(painter->StencilsGroupBox()->title().endsWith(QStringLiteral("( 0/200 )")));
        canvas->SetStencilData(0u, stencil(0.5, 0.5, 0.03f, true));
        canvas->Select(0);
        painter->UpdateControls();
        EXPECT_TRUE(painter->DeleteButton()->isEnabled());
        // The selected stencil already searches for itself, so the button that turns this on has
        // nothing to offer. It comes back as soon as the mode is switched off below.
        EXPECT_FALSE(painter->BestMatchButton()->isEnabled());
        // For 0.03 the slider stands at (0.03 - 0.009) / 0.041, about 0.51.
        EXPECT_NEAR(painter->SizeSlider()->GetValueFloat(), SStencilData::RadiusRelToPercent(0.03f), 0.01f);
        // The list hands out its records as const, so the change is made on a copy and written
        // back through SetData.
        SStencilData off = canvas->GetStencilData(0);
        off.bFindBestMatch = false;
        canvas->Stencil(0)->SetData(off);
        painter->UpdateControls();
        EXPECT_TRUE(painter->BestMatchButton()->isEnabled());
        // Slots 1 to 199 join slot 0 and fill the list, which turns the button for a new stencil
        // off.
        for (unsigned i = 1; i < 200; ++i)
            canvas->SetStencilData(i, stencil(0.1, 0.1, 0.02f));
        painter->UpdateControls();
        EXPECT_FALSE(painter->NewStencilButton()->isEnabled());
        EXPECT_TRUE(painter->StencilsGroupBox()->title().endsWith(QStringLiteral("( 200/200 )")));
        // Zoomed out below the editing threshold everything editing is off
        // and faded.
        canvas->SetStencilData(0u, stencil(0.5, 0.5, 0.03f));
        canvas->Select(0);
        canvas->SetZoomFactor(1.0f);
        painter->Update();
        // Whether a zoom factor of 1 lies below the editing threshold is asked, not assumed. If
        // editing is still possible, the two checks are passed over.
        if (!canvas->IsStencilEditEnabled()) {
            EXPECT_FALSE(painter->DeleteButton()->isEnabled());
            EXPECT_FLOAT_EQ(painter->DeleteButton()->GetOpacity(), 0.25f);
        }
    });
}

TEST(StencilPainter, RecalculatingAllWithoutStencilsOpensNoProgress)
{
    auto painter = makePainter();
    Buffer16 image = fixtures::noiseRGB48(160, 120, 2);
    std::string none, one;
    runShown(*painter, image, 160, 120, [&] {
        // GetCapturedStdout also ends a capture, so each of the two runs starts its own and their
        // outputs stay apart.
        testing::internal::CaptureStdout();
        painter->OnRecalcAll();
        none = testing::internal::GetCapturedStdout();
        painter->Canvas()->SetStencilData(0u, stencil(0.3, 0.3, 0.03f, true));
        testing::internal::CaptureStdout();
        painter->OnRecalcAll();
        one = testing::internal::GetCapturedStdout();
    });
    // The printed line stands for the progress: it is missing for the empty list and present as
    // soon as there is one stencil to recalculate.
    EXPECT_EQ(none.find("OnRecalcAll: "), std::string::npos);
    EXPECT_NE(one.find("OnRecalcAll: "), std::string::npos);
}

TEST(StencilPainter, MoveStepsAndTheImageEdge)
{
    // Four directions (left, right, up, down) repeat for the step widths 1, 5 and 10. Index 7 is 1
    // * 4 + 3, so 5 pixels down, and 11 is 2 * 4 + 3, so 10 pixels down. Indices outside 0 to 11
    // give no movement.
    const struct {
        int k;
        QPoint step;
    } steps[] = {{0, {-1, 0}}, {1, {1, 0}}, {2, {0, -1}}, {3, {0, 1}}, {4, {-5, 0}}, {5, {5, 0}},
                 {7, {0, 5}},  {8, {-10, 0}}, {11, {0, 10}}, {12, {0, 0}}, {-1, {0, 0}}};
    for (const auto &s : steps)
        EXPECT_EQ(CStencilPainter::MoveStep(s.k), s.step) << s.k;

    auto painter = makePainter();
    const int w = 400, h = 300;
    // The stencil starts on the last column, 399 / 400 = 0.9975.
    painter->SetStencilData(0u, stencil(double(w - 1) / w, 0.5, 0.02f));
    Buffer16 image = fixtures::noiseRGB48(w, h, 8);
    double atEdge = 0, afterLeft = 0;
    runShown(*painter, image, w, h, [&] {
        painter->Canvas()->Select(0);
        // The step to the right would end at column 404 and is held at 399. The excess must not be
        // remembered: the step back has to arrive at 394, not at 399 again.
        painter->OnMoveStencil(5); // Shift + right
        atEdge = painter->GetStencilData(0u).pntDstPosRel.x();
        painter->OnMoveStencil(4); // Shift + left
        afterLeft = painter->GetStencilData(0u).pntDstPosRel.x();
    });
    EXPECT_NEAR(atEdge, double(w - 1) / w, 1e-6);
    EXPECT_NEAR(afterLeft, double(w - 6) / w, 1e-6);
}

TEST(StencilPainter, DeletingAsksFirst)
{
    auto painter = makePainter();
    bool answer = false;
    QStringList asked;
    // This callback takes the place of the question box, which would otherwise wait for a user. It
    // reads the answer by reference, so the test can change its mind between calls.
    painter->SetQuestion([&](const QString &title, const QString &) {
        asked << title;
        return answer;
    });
    for (unsigned i = 0; i < 3; ++i)
        painter->SetStencilData(i, stencil(0.2 * (i + 1), 0.5, 0.02f));
    Buffer16 image = fixtures::noiseRGB48(100, 80, 3);
    runShown(*painter, image, 100, 80, [&] {
        painter->Canvas()->Select(1);
        // The answer is still no, so the stencil must survive the request.
        painter->OnDeleteSelected();
        EXPECT_EQ(painter->GetNumStencils(), 3u);
        answer = true;
        painter->OnDeleteSelected();
        EXPECT_EQ(painter->GetNumStencils(), 2u);
        // Slot 1 is gone and its predecessor, slot 0, is selected.
        EXPECT_EQ(painter->Canvas()->SelectedIdx(), 0u);
        answer = false;
        painter->OnDeleteAll();
        EXPECT_EQ(painter->GetNumStencils(), 2u);
        answer = true;
        painter->OnDeleteAll();
        EXPECT_EQ(painter->GetNumStencils(), 0u);
    });
    // Four titles for four requests: the question is put each time, whether the answer before was
    // yes or no.
    EXPECT_EQ(asked, QStringList({"Korrektur löschen", "Korrektur löschen", "Alle Korrekturen löschen",
                                  "Alle Korrekturen löschen"}));
}

// The canvas's preview has the stencils applied, copied from the unchanged
// image; the overview's has not. Both are rendered once per change.
TEST(StencilPainter, PreviewAppliesTheStencilsOncePerChange)
{
    const int w = 200, h = 100;
    // The picture is dark left of column 100 and bright from there on. In 8 bits, 5000 / 257 is
    // about 19 and 60000 / 257 about 233, which the limits 40 and 200 below tell apart.
    Buffer16 image = fixtures::stepEdgeRGB48(w, h, 100, 5000, 60000);
    auto painter = makePainter();
    // The destination is at pixel (50, 50) on the dark side and the source at (150, 50) on the
    // bright side, so an applied stencil turns pixel (50, 50) bright.
    painter->SetStencilData(0u, stencil(0.25, 0.5, 0.05f, false, 0.75, 0.5));
    QRgb withStencil = 0, without = 0, disabled = 0;
    bool dirtyAfterChange = false, cleanAfterRender = true;
    runShown(*painter, image, w, h, [&] {
        QPixmap *p0 = painter->GetPixmap(0);
        // A failed assertion leaves only the callback, not the test. The checks after runShown
        // then still run, on the starting values.
        ASSERT_NE(p0, nullptr);
        withStencil = p0->toImage().pixel(50, 50);
        without = painter->GetPixmap(1)->toImage().pixel(50, 50);
        cleanAfterRender = !painter->IsPixmapDirty();
        // The click only marks the preview as outdated. The next GetPixmap renders it again, now
        // without the stencils, so the flag has to be read in between.
        painter->StencilsActiveButton()->click();
        dirtyAfterChange = painter->IsPixmapDirty();
        disabled = painter->GetPixmap(0)->toImage().pixel(50, 50);
    });
    EXPECT_GT(qGreen(withStencil), 200);
    EXPECT_LT(qGreen(without), 40);
    EXPECT_LT(qGreen(disabled), 40);
    EXPECT_TRUE(cleanAfterRender);
    EXPECT_TRUE(dirtyAfterChange);
    EXPECT_FALSE(painter->IsStencilsEnabled());
    // Clear puts the switches back, the quality stays.
    painter->OnQualitySelected(3);
    // The stencils were switched off by the click above and must be on again after Clear, while
    // quality 3 survives in both the painter and its combo box.
    painter->Clear();
    EXPECT_TRUE(painter->IsStencilsEnabled());
    EXPECT_EQ(painter->Quality(), 3);
    EXPECT_EQ(painter->QualityComboBox()->currentIndex(), 3);
}

TEST(StencilPainter, ShortcutsActOnlyWhileTheMouseIsInside)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath("shortcuts.ini");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[StencilPainter]\nzoomIn=QKeySequence::ZoomIn\nzoomOut=QKeySequence::ZoomOut\nenableStencils=E\n"
            "newStencil=N\ndeleteSelected=Del\nsizePlus=+\nsizeMinus=-\nselectPrevious=PgUp\nselectNext=PgDown\n"
            "moveLeft=Qt::Key_Left\nmoveRight=Qt::Key_Right\nmoveUp=Qt::Key_Up\nmoveDown=Qt::Key_Down\n");
    // Closing writes the buffered text to disk. The helper reads the file by its name, so this has
    // to come first.
    f.close();
    CShortcutHelper helper(ini);
    auto painter = makePainter();
    painter->CreateShortcuts(&helper);
    ASSERT_TRUE(painter->AreShortcutsCreated());
    for (int i = 0; i < CStencilPainter::iNUM_SHORTCUTS; ++i)
        ASSERT_NE(painter->Shortcut(i), nullptr) << i;
    // The nine named actions take indices 0 to 8 and the moves follow from 9 in the order of
    // MoveStep, so 9 + 5 is five pixels to the right. The file names only the plain arrow key; the
    // variant with Shift is derived from it.
    EXPECT_EQ(painter->Shortcut(9 + 5)->key(), QKeySequence(Qt::SHIFT | Qt::Key_Right));
    Buffer16 image = fixtures::noiseRGB48(600, 400, 1);
    runShown(*painter, image, 600, 400, [&] {
        painter->UpdateControls();
        // Zooming in works without the mouse inside, while the switch for the stencils and the new
        // stencil are blocked until it enters.
        EXPECT_FALSE(painter->Shortcut(0)->signalsBlocked());
        EXPECT_TRUE(painter->Shortcut(2)->signalsBlocked());
        EXPECT_TRUE(painter->Shortcut(3)->signalsBlocked());
        // sendEvent delivers the event before it returns, so the new state can be checked right
        // away and no real pointer is needed.
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QCoreApplication::sendEvent(painter.get(), &enter);
        EXPECT_TRUE(painter->IsMouseInside());
        EXPECT_FALSE(painter->Shortcut(2)->signalsBlocked());
        // The mouse alone does not free this shortcut: a new stencil also needs a zoom at which
        // editing is possible.
        EXPECT_EQ(painter->Shortcut(3)->signalsBlocked(), !painter->Canvas()->IsStencilEditEnabled());
        // "enableStencils" clicks the switch.
        emit painter->Shortcut(2)->activated();
        EXPECT_FALSE(painter->IsStencilsEnabled());
    });
}

TEST(StencilPainter, ScreenshotOverARealPhotograph)
{
    const int w = 1200, h = 800;
    Buffer16 photo = mptest::photoRGB48(w, h);
    if (photo.empty())
        GTEST_SKIP() << "the photograph is not installed";
    // The program's own icon theme, as the main window sets it.
    QIcon::setThemeSearchPaths({QStringLiteral(MP_TEST_DATA_DIR "/../../resources/icons")});
    // The icon theme belongs to the whole process, so it stays set for tests that run later in it.
    QIcon::setThemeName(QStringLiteral("silk"));
    auto painter = makePainter(QSize(1920, 1200));
    const double spots[][2] = {{0.18, 0.22}, {0.32, 0.71}, {0.55, 0.18}, {0.63, 0.52}, {0.81, 0.33},
                               {0.74, 0.83}, {0.42, 0.44}, {0.12, 0.86}, {0.9, 0.65},  {0.27, 0.48}};
    QImage shot;
    runShown(*painter, photo, w, h, [&] {
        CStencilLabel *canvas = painter->Canvas();
        SStencilData &t = const_cast<SStencilData &>(painter->NewStencilData());
        for (const auto &s : spots) {
            // The radius varies with the first decimal of x: 0.18 gives 1 and a radius of 0.016,
            // 0.81 gives 8 % 5 = 3 and 0.024. The sizes thus run from 0.012 to 0.028, all within
            // the permitted range.
            t.fRadiusRel = 0.012f + 0.004f * float(int(s[0] * 10) % 5);
            canvas->AddStencil(QPointF(s[0], s[1]));
        }
        painter->ShowSourcesButton()->click();
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QCoreApplication::sendEvent(painter.get(), &enter);
        canvas->SetZoomFactor(1.6f);
        canvas->OnSetZoomCenter(QPointF(0.4, 0.45));
        canvas->Select(3);
        painter->Update();
        // The picture has to be taken before runShown returns, because the painter forgets the
        // image on closing.
        shot = painter->grab().toImage();
    });
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(painter->GetNumStencils(), 10u);
    // An unset variable reads as empty, and then no file is written.
    const QByteArray folder = qgetenv("MP_STENCIL_SHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(folder));
        EXPECT_TRUE(shot.save(QDir(QString::fromLocal8Bit(folder)).filePath("stencil_painter.png")));
    }
    // The canvas shows the photograph: not a flat area.
    const QImage canvas = shot.copy(QRect(painter->Canvas()->pos(), painter->Canvas()->size()));
    QRgb first = canvas.pixel(canvas.width() / 2, canvas.height() / 2);
    int differing = 0;
    // Every 37th pixel of the row at a third of the height is compared with the canvas's centre
    // pixel. A flat area would give no difference at all.
    for (int x = 10; x < canvas.width() - 10; x += 37)
        differing += canvas.pixel(x, canvas.height() / 3) != first;
    EXPECT_GT(differing, 5);
}

} // namespace

namespace {

// A dark spot of 9 pixels planted on a real photograph disappears from the
// preview once a stencil with automatic search is placed on it.
TEST(StencilPainter, ASpotOnARealPhotographIsCoveredByItsSearchedSource)
{
    const int w = 1200, h = 800;
    Buffer16 photo = mptest::photoRGB48(w, h);
    if (photo.empty())
        GTEST_SKIP() << "the photograph is not installed";
    const int cx = int(0.12 * w), cy = int(0.8 * h);
    // Mean of the three channels, still in the 16-bit range.
    auto grey = [&](const Buffer16 &b, int x, int y) {
        const std::uint16_t *p = &b[(size_t(y) * w + size_t(x)) * 3];
        return (double(p[0]) + p[1] + p[2]) / 3.0;
    };
    // The mean of the ring from 12 to 16 pixels around the spot is the brightness expected after
    // the repair. The ring lies outside the stencil's 9.6 pixels.
    double ring = 0;
    int n = 0;
    for (int y = -16; y <= 16; ++y)
        for (int x = -16; x <= 16; ++x)
            if (x * x + y * y >= 12 * 12 && x * x + y * y <= 16 * 16) {
                ring += grey(photo, cx + x, cy + y);
                ++n;
            }
    ring /= n;
    // The corners of the square are 4 * sqrt(2), about 5.7 pixels from its centre, so the stencil
    // covers it entirely. The value 1500 is about 6 in 8 bits.
    for (int y = -4; y <= 4; ++y)
        for (int x = -4; x <= 4; ++x)
            for (int c = 0; c < 3; ++c)
                photo[(size_t(cy + y) * w + size_t(cx + x)) * 3 + c] = 1500;
    auto painter = makePainter();
    QRgb before = 0, after = 0;
    runShown(*painter, photo, w, h, [&] {
        // Pixmap 1 is drawn without stencils and so shows the bare spot.
        before = painter->GetPixmap(1)->toImage().pixel(cx, cy);
        SStencilData &t = const_cast<SStencilData &>(painter->NewStencilData());
        t.fRadiusRel = 0.012f; // 9.6 pixels
        t.bFindBestMatch = true;
        // The added 0.5 aims at the middle of the pixel rather than its corner.
        painter->Canvas()->AddStencil(QPointF((cx + 0.5) / w, (cy + 0.5) / h));
        painter->OnCreatePixmap();
        after = painter->GetPixmap(0)->toImage().pixel(cx, cy);
    });
    ASSERT_EQ(painter->GetNumStencils(), 1u);
    // A search that finds nothing turns this flag off, so it being on shows that a source was
    // found.
    EXPECT_TRUE(painter->GetStencilData(0u).bFindBestMatch);
    // 257 is 65535 / 255, the step from 16 to 8 bits.
    const double ring8 = ring / 257.0;
    EXPECT_LT((qRed(before) + qGreen(before) + qBlue(before)) / 3.0, 10.0);
    // The allowed distance is 2 % of the surroundings plus two levels, so 4 levels at a brightness
    // of 100.
    EXPECT_NEAR((qRed(after) + qGreen(after) + qBlue(after)) / 3.0, ring8, 0.02 * ring8 + 2.0);
}

} // namespace
