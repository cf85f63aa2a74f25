// The geometry painter dialog: its size from the screen, opening and its
// refusal, closing by any means keeps the changes in the picker, Refresh
// only while shown, the enabling rules of the buttons and sliders, the
// reset question, the display modes over a real photograph (pictures
// written when MP_GEOMETRY_SHOTS names a folder).
#include "gui/widgets/HDRSlider.h"
#include "tests/editors/geometry/GeometryTestUtil.h"
#include "tests/support/PhotoFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEnterEvent>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace geometrytest;

namespace test_GeometryPainter_local {

// Drives the modal geometry dialog through a test rig that bundles the painter, its canvas and a
// position picker. Starting geometries are written to the picker by slot or set on the canvas
// directly. A lambda given to the rig's run then acts while the dialog is open, and results are
// read back from the canvas or, through this helper, from the picker. The helper's k must be 0 to
// 7. The tests rely on value 0 as the kind (0 empty, 1 positive, 2 negative), value 4 as what the
// first slider writes and value 6 as the centre's x.
float pickerFloat(const HDRPositionPicker &p, unsigned slot, int k)
{
    float v[8];
    p.GetGeometry(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], slot);
    return v[k];
}

TEST(GeometryPainter, SizeComesFromTheScreen)
{
    // The dialog takes 80 percent of the screen in both directions: 1920 x 1200 gives 1536 x 960,
    // and 640 x 480 gives 512 x 384. Equal minimum and maximum sizes stop the user from resizing
    // it.
    Rig rig(400, 300, QSize(1920, 1200));
    EXPECT_EQ(rig.painter->FixedSize(), QSize(1536, 960));
    EXPECT_EQ(rig.painter->minimumSize(), QSize(1536, 960));
    EXPECT_EQ(rig.painter->maximumSize(), QSize(1536, 960));
    EXPECT_EQ(rig.painter->TopControls()->SliderGap(), 40);
    // Checked before the second rig builds another painter, because the global holds a single
    // pointer.
    EXPECT_EQ(g_pGeometryPainter, rig.painter.get());
    Rig small(400, 300, QSize(640, 480));
    EXPECT_EQ(small.painter->FixedSize(), QSize(512, 384));
    EXPECT_EQ(small.painter->TopControls()->SliderGap(), 20);
}

TEST(GeometryPainter, ShowRefusesANullPickerAndRefreshActsOnlyWhileShown)
{
    Rig rig;
    // Capturing starts before the call so that the return value printed by the refused Show can be
    // compared exactly, line end included.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(rig.painter->Show(nullptr, QStringLiteral("x")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "CGeometryPainter::Show() -> Return value: 0\n");
    EXPECT_FALSE(rig.painter->isVisible());
    EXPECT_FALSE(rig.painter->Refresh());
    EXPECT_TRUE(rig.canvas()->pixmap().isNull()); // nothing rendered

    // These are filled inside the lambda because the dialog's state can be seen only while it is
    // open; closing drops the picker and the working size.
    bool refreshed = false;
    QString title;
    EXPECT_TRUE(rig.run([&] {
        refreshed = rig.painter->Refresh();
        title = rig.painter->TitleLabel()->text();
        EXPECT_EQ(rig.canvas()->WorkingSize(), QSize(400, 300));
        EXPECT_TRUE(rig.painter->Timer()->isActive());
    }, QStringLiteral("Vignettierung")));
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(title, QStringLiteral("Vignettierung"));
    // The last rendered picture outlives the close, unlike the working size and the timer.
    EXPECT_FALSE(rig.canvas()->pixmap().isNull());
    // Hidden again: no working size, no timer, no picker.
    EXPECT_EQ(rig.canvas()->WorkingSize(), QSize(0, 0));
    EXPECT_FALSE(rig.painter->Timer()->isActive());
    EXPECT_EQ(rig.painter->Picker(), nullptr);
    EXPECT_FALSE(rig.painter->Refresh());
    // A controlled close is the one way to a false result.
    QTimer::singleShot(0, rig.painter.get(), [&] { rig.painter->CloseControlled(); });
    // Show returns only after the dialog closes, so the close has to be queued beforehand; the
    // zero timer fires once Show is processing events.
    EXPECT_FALSE(rig.painter->Show(rig.picker.get(), QStringLiteral("x")));
}

TEST(GeometryPainter, EscapeKeepsTheMovedGeometryInThePicker)
{
    Rig rig;
    rig.picker->SetGeometry(1, 0.2f, 0.2f, 0.5f, 0.5f, 1, 0.5f, 0.5f, 0);
    // Attached after the setup call, so the count covers just the move and the close, which
    // together must report once.
    QSignalSpy reported(rig.picker.get(), &HDRPositionPicker::valueUpdated);
    float movedX = 0;
    EXPECT_TRUE(rig.run([&] {
        // A failing ASSERT leaves the lambda alone; the checks after run still execute.
        ASSERT_TRUE(rig.canvas()->Geometry(0)->IsInUse());
        rig.canvas()->SelectGeometry(0);
        rig.painter->OnMoveGeometry(9); // 10 pixels to the right
        movedX = rig.canvas()->Geometry(0)->GetData().fCenterX;
        // Escape closes the dialog from inside the lambda, and run still returns true, so it
        // counts as accepting the changes rather than cancelling them.
        QTest::keyClick(rig.painter.get(), Qt::Key_Escape);
    }));
    EXPECT_GT(movedX, 0.5f);
    EXPECT_FLOAT_EQ(pickerFloat(*rig.picker, 0, 6), movedX);
    EXPECT_EQ(reported.count(), 1);
    // Opened again, the geometries come back from the picker, idle.
    EXPECT_TRUE(rig.run([&] {
        EXPECT_FLOAT_EQ(float(rig.canvas()->Geometry(0)->GetData().fCenterX), movedX);
        EXPECT_FALSE(rig.canvas()->IsGeometrySelected());
    }));
}

// One row of the enabling table: the canvas state to build and the button states expected from it.
struct EnableCase
{
    const char *what;
    // Slots 0 up to this number are filled; 32 leaves no free slot.
    unsigned inUse;
    // Selects slot 0, and doubles as the expected state of the three sliders.
    bool select;
    // reset, add+, add-, invert, duplicate, delete, invert all, next, previous
    bool enabled[9];
};

TEST(GeometryPainter, ButtonsAndSlidersFollowTheGeometries)
{
    // Reset and invert all need one geometry in use, and stepping needs a second one. Adding and
    // duplicating need a free slot, so with 32 in use they go off even though one is selected.
    const EnableCase cases[] = {
        {"none", 0, false, {false, true, true, false, false, false, false, false, false}},
        {"one idle", 1, false, {true, true, true, false, false, false, true, false, false}},
        {"one selected", 1, true, {true, true, true, true, true, true, true, false, false}},
        {"two selected", 2, true, {true, true, true, true, true, true, true, true, true}},
        {"all 32", 32, true, {true, false, false, true, false, true, true, true, true}},
    };
    using B = CGePaBottomControls;
    // The order must match the columns of the enabled array, since both are read with the same
    // index.
    const int buttons[9] = {B::eRESET,       B::eADD_POSITIVE, B::eADD_NEGATIVE, B::eINVERT_SELECTED, B::eDUPLICATE,
                            B::eDELETE_SELECTED, B::eINVERT_ALL, B::eSELECT_NEXT, B::eSELECT_PREVIOUS};
    for (const EnableCase &k : cases) {
        Rig rig;
        rig.layout();
        for (unsigned i = 0; i < k.inUse; ++i)
            rig.canvas()->Geometry(i)->SetDefaults(true);
        if (k.select)
            rig.canvas()->SelectGeometry(0);
        // The geometries were changed directly on the canvas, so the controls are brought into
        // line by hand.
        rig.painter->Update();
        for (int b = 0; b < 9; ++b)
            EXPECT_EQ(rig.painter->BottomControls()->Button(buttons[b])->isEnabled(), k.enabled[b])
                << k.what << " button " << b;
        for (int b : {B::eSHOW_NONE, B::eSHOW_SELECTED, B::eSHOW_ALL, B::eFINISH})
            EXPECT_TRUE(rig.painter->BottomControls()->Button(b)->isEnabled()) << k.what;
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(rig.painter->TopControls()->Slider(s)->isEnabled(), k.select) << k.what;
    }
}

TEST(GeometryPainter, AddingSelectsAndTheSlidersShowItsValues)
{
    Rig rig;
    EXPECT_TRUE(rig.run([&] {
        CGePaTopControls *top = rig.painter->TopControls();
        // A value set with nothing selected must not leak into the new geometry: after adding,
        // this slider shows 1.0, not 0.3.
        top->Slider(2)->SetValueF(0.3f);
        rig.painter->BottomControls()->Button(CGePaBottomControls::eADD_NEGATIVE)->click();
        EXPECT_EQ(rig.canvas()->GetSelectedGeometry(), 0u);
        EXPECT_FLOAT_EQ(top->Slider(0)->GetValueF(), 0.5f);
        EXPECT_FLOAT_EQ(top->Slider(1)->GetValueF(), 0.5f);
        EXPECT_FLOAT_EQ(top->Slider(2)->GetValueF(), 1.0f);
        // The picker already holds the new negative geometry while the dialog is still open.
        EXPECT_FLOAT_EQ(pickerFloat(*rig.picker, 0, 0), 2.0f);
        // A released slider writes its value to the geometry and the picker.
        top->Slider(0)->SetValueF(0.8f);
        // Setting the value in code is no release by the user, so the handler for the release is
        // called directly.
        top->OnSliderControlFinished();
        EXPECT_FLOAT_EQ(pickerFloat(*rig.picker, 0, 4), 0.8f);
        // A press outside every geometry deselects: the sliders go off.
        rig.canvas()->DeselectGeometries();
        rig.painter->Update();
        EXPECT_FALSE(top->Slider(0)->isEnabled());
    }));
}

TEST(GeometryPainter, ResetAsksAndOnlyYesClearsThePicker)
{
    Rig rig;
    rig.picker->SetGeometry(1, 0.2f, 0.2f, 0.5f, 0.5f, 1, 0.3f, 0.3f, 0);
    rig.picker->SetGeometry(2, 0.1f, 0.1f, 0.5f, 0.5f, 1, 0.6f, 0.6f, 1);
    QSignalSpy reported(rig.picker.get(), &HDRPositionPicker::valueUpdated);
    EXPECT_TRUE(rig.run([&] {
        // The rig answers the question itself: false stands for No, true for Yes.
        rig.answer = false;
        rig.painter->BottomControls()->Button(CGePaBottomControls::eRESET)->click();
        EXPECT_EQ(rig.questions.value(0), QStringLiteral("Alle Geometrien löschen"));
        EXPECT_EQ(rig.canvas()->GetNumGeometries(), 2u);
        EXPECT_EQ(pickerFloat(*rig.picker, 1, 0), 2.0f);
        EXPECT_EQ(reported.count(), 0);
        rig.answer = true;
        rig.painter->OnReset();
        EXPECT_EQ(rig.canvas()->GetNumGeometries(), 0u);
        EXPECT_EQ(pickerFloat(*rig.picker, 0, 0), 0.0f);
        // The centre is checked as well as the kind, so a cleared slot keeps no old position.
        EXPECT_EQ(pickerFloat(*rig.picker, 1, 6), 0.0f);
        EXPECT_EQ(reported.count(), 1);
        EXPECT_FALSE(rig.painter->BottomControls()->Button(CGePaBottomControls::eRESET)->isEnabled());
    }));
    // Without a picker (not shown) a reset does nothing and asks nothing.
    rig.painter->OnReset();
    // The two questions are the refused and the confirmed reset; the call after closing adds none.
    EXPECT_EQ(rig.questions.size(), 2);
}

// Mean difference of the canvas pictures in the image area.
double meanDifference(const QImage &a, const QImage &b)
{
    // Sums grey differences on every third pixel both ways. The bounds come from the first
    // picture, so the second must be at least as large.
    double sum = 0;
    long n = 0;
    for (int y = 0; y < a.height(); y += 3)
        for (int x = 0; x < a.width(); x += 3) {
            sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
            ++n;
        }
    // An empty picture yields 0, which fails the greater-than checks instead of passing them.
    return n ? sum / double(n) : 0.0;
}

TEST(GeometryPainter, DisplayModesOverARealPhotograph)
{
    const int w = 1200, h = 800;
    Buffer16 photo = mptest::photoRGB48(w, h);
    if (photo.empty())
        GTEST_SKIP() << "the photograph is not installed";
    QIcon::setThemeSearchPaths({QStringLiteral(MP_TEST_DATA_DIR "/../../resources/icons")});
    QIcon::setThemeName(QStringLiteral("silk"));
    // The photograph is moved into the rig, so the local buffer must not be used afterwards.
    Rig rig(w, h, QSize(1920, 1200), std::move(photo));
    // A soft positive ellipse on the left, a negative one cut out of it and
    // a sharp rectangle on the right.
    rig.picker->SetGeometry(1, 0.22f, 0.3f, 0.3f, 0.5f, 1.0f, 0.3f, 0.45f, 0);
    rig.picker->SetGeometry(2, 0.08f, 0.1f, 0.6f, 0.5f, 1.0f, 0.33f, 0.5f, 1);
    rig.picker->SetGeometry(1, 0.12f, 0.2f, 0.9f, 1.0f, 0.8f, 0.75f, 0.4f, 2);
    QImage shots[3], canvases[3];
    EXPECT_TRUE(rig.run([&] {
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QCoreApplication::sendEvent(rig.painter.get(), &enter);
        ASSERT_TRUE(rig.painter->ShowGeometries());
        rig.canvas()->SelectGeometry(0);
        for (int mode = 0; mode < 3; ++mode) {
            // The three display buttons have consecutive ids, so adding 1 to the first gives the
            // button for the selected geometry and adding 2 the one for all.
            rig.painter->BottomControls()->Button(CGePaBottomControls::eSHOW_NONE + mode)->click();
            EXPECT_EQ(rig.painter->BottomControls()->DisplayMode(), mode);
            shots[mode] = rig.painter->grab().toImage();
            // Taken in the same pass, before the next mode redraws the canvas.
            canvases[mode] = rig.canvas()->pixmap().toImage();
        }
    }, QStringLiteral("Lokaler Kontrast")));
    // Mode 1 overlays the selected geometry's weights, mode 2 all of them.
    EXPECT_GT(meanDifference(canvases[0], canvases[1]), 2.0);
    EXPECT_GT(meanDifference(canvases[1], canvases[2]), 1.0);
    const float *values = rig.canvas()->GeometryValues();
    EXPECT_EQ(values[16], 1.0f); // mode 2 was the last
    const QByteArray folder = qgetenv("MP_GEOMETRY_SHOTS");
    if (!folder.isEmpty()) {
        // Saving does not create folders, so the path is made first; an existing one is fine.
        QDir().mkpath(QString::fromLocal8Bit(folder));
        const QDir dir(QString::fromLocal8Bit(folder));
        EXPECT_TRUE(shots[1].save(dir.filePath("geometry_painter_mode1.png")));
        EXPECT_TRUE(shots[2].save(dir.filePath("geometry_painter_mode2.png")));
    }
}

} // namespace test_GeometryPainter_local
