// The geometry canvas: the operations on the 32 slots, the resize handles
// (where they show, their hit radius, resizing about the centre), and the
// cases in which the preview keeps its last picture.
#include "tests/editors/geometry/GeometryTestUtil.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <vector>

using namespace geometrytest;

namespace test_GeometryCanvas_local {

// The slots in use as their types, in slot order up to the highest.
std::vector<int> types(const CGeometryLabel *c)
{
    std::vector<int> out;
    const unsigned h = c->GetHighestUsedGeometry();
    for (unsigned i = 0; h < 32 && i <= h; ++i)
        out.push_back(c->Geometry(i)->GetData().iType);
    return out;
}

// Slots 0..n-1 in use, slot i with centre x = i / 10 (to tell them apart).
void fill(CGeometryLabel *c, unsigned n)
{
    for (unsigned i = 0; i < n; ++i) {
        c->AddGeometry(i % 2 == 0);
        SGeometryData d = c->GetSelectedData();
        d.fCenterX = float(i) / 10.0f;
        c->SetSelectedData(d);
    }
}

TEST(GeometryCanvas, DeleteMovesTheSlotsAboveDownAndSelectsTheHighest)
{
    Rig rig;
    CGeometryLabel *c = rig.canvas();
    fill(c, 6);
    c->SelectGeometry(3);
    ASSERT_EQ(c->GetSelectedGeometry(), 3u);
    c->DeleteSelectedGeometry();
    EXPECT_EQ(c->GetNumGeometries(), 5u);
    EXPECT_EQ(c->GetHighestUsedGeometry(), 4u);
    EXPECT_FLOAT_EQ(float(c->Geometry(3)->GetData().fCenterX), 0.4f); // the former slot 4
    EXPECT_FLOAT_EQ(float(c->Geometry(4)->GetData().fCenterX), 0.5f);
    EXPECT_EQ(c->GetSelectedGeometry(), 4u);
    EXPECT_FALSE(c->Geometry(5)->IsInUse());
    // Nothing selected: nothing deleted.
    c->DeselectGeometries();
    c->DeleteSelectedGeometry();
    EXPECT_EQ(c->GetNumGeometries(), 5u);
}

TEST(GeometryCanvas, AddDuplicateAndInvert)
{
    Rig rig;
    CGeometryLabel *c = rig.canvas();
    c->AddGeometry(false);
    EXPECT_EQ(types(c), (std::vector<int>{2}));
    EXPECT_EQ(c->GetSelectedGeometry(), 0u);
    SGeometryData d = c->GetSelectedData();
    d.fCenterX = 0.1f;
    d.fRadiusX = 0.05f;
    d.fRoundness = 0.9f;
    c->SetSelectedData(d);
    c->DuplicateSelectedGeometry();
    EXPECT_EQ(c->GetSelectedGeometry(), 1u);
    const SGeometryData &copy = c->Geometry(1)->GetData();
    EXPECT_EQ(copy.iType, 2);
    EXPECT_FLOAT_EQ(float(copy.fRadiusX), 0.05f);
    EXPECT_FLOAT_EQ(float(copy.fRoundness), 0.9f);
    EXPECT_FLOAT_EQ(float(copy.fCenterX), 0.5f); // placed at the centre
    c->AddGeometry(true);
    EXPECT_EQ(types(c), (std::vector<int>{2, 2, 1}));
    c->InvertSelectedGeometry();
    EXPECT_EQ(types(c), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(c->Geometry(2)->State(), CGeometry::eSELECTED);
    c->InvertAll();
    EXPECT_EQ(types(c), (std::vector<int>{1, 1, 1}));
    c->InvertGeometry(40);
    c->InvertGeometry(5);
    EXPECT_EQ(types(c), (std::vector<int>{1, 1, 1}));

    // All 32 in use: adding and duplicating change nothing.
    fill(c, 29);
    ASSERT_EQ(c->GetNumGeometries(), 32u);
    EXPECT_FALSE(c->IsGeometryUnused());
    const std::vector<int> full = types(c);
    const unsigned selected = c->GetSelectedGeometry();
    c->AddGeometry(false);
    c->DuplicateSelectedGeometry();
    EXPECT_EQ(types(c), full);
    EXPECT_EQ(c->GetSelectedGeometry(), selected);
}

struct OtherCase
{
    std::vector<unsigned> used;
    unsigned selected; // NONE for none
    bool next;
    unsigned expected; // NONE: nothing selected
};

TEST(GeometryCanvas, SelectOtherWrapsAndMayLandOnAFreeSlot)
{
    const unsigned N = CGeometryLabel::NONE;
    const OtherCase cases[] = {
        {{0, 1, 2}, N, true, 0},  {{0, 1, 2}, N, false, 2}, {{0, 1, 2}, 2, true, 0},
        {{0, 1, 2}, 0, false, 2}, {{0, 1, 2}, 1, true, 2},  {{0, 2}, 0, true, 0},
        {{}, N, true, N},
    };
    for (const OtherCase &k : cases) {
        Rig rig;
        CGeometryLabel *c = rig.canvas();
        for (unsigned i : k.used)
            c->Geometry(i)->SetDefaults(true);
        if (k.selected != N)
            c->SelectGeometry(k.selected);
        c->SelectOther(k.next);
        EXPECT_EQ(c->GetSelectedGeometry(), k.expected) << k.selected << " " << k.next << " " << k.used.size();
    }
}

TEST(GeometryCanvas, HandlesShowWhereThereIsRoom)
{
    Rig rig;
    rig.layout();
    CGeometry *g = rig.geometry(0);
    // Radius 15 in the middle: the four corners, no side.
    g->SetData(shape(1, 0.5f, 0.5f, 15, 15));
    rig.canvas()->Update();
    ASSERT_EQ(g->GetRadius(), QPoint(15, 15));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(g->SizeControl()->Handle(i)->IsShown(), i < 4) << i;
    // On the left border the left corners need 22 pixels and are gone.
    g->SetData(shape(1, 0.0f, 0.5f, 15, 15));
    rig.canvas()->Update();
    ASSERT_EQ(g->GetDimension().Left(), 6);
    const bool leftBorder[8] = {false, true, true, false, false, false, false, false};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(g->SizeControl()->Handle(i)->IsShown(), leftBorder[i]) << i;
    // Big enough across: the sides too; a hidden handle answers 0 and (0, 0).
    g->SetData(shape(1, 0.5f, 0.5f, 50, 30));
    rig.canvas()->Update();
    const bool wide[8] = {true, true, true, true, false, true, false, true};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(g->SizeControl()->Handle(i)->IsShown(), wide[i]) << i;
    EXPECT_EQ(g->SizeControl()->Handle(4)->GetAlignment(), 0u);
    EXPECT_EQ(g->SizeControl()->Handle(4)->GetPos(), QPoint(0, 0));
}

TEST(GeometryCanvas, HitRadiusFollowsTheNearestCountedNeighbour)
{
    Rig rig;
    rig.layout();
    CGeometry *g = rig.geometry(0);
    struct
    {
        int rx, ry, radius;
    } cases[] = {{24, 50, 11}, {100, 100, 30}, {30, 60, 14}};
    for (const auto &k : cases) {
        g->SetData(shape(1, 0.5f, 0.5f, k.rx, k.ry));
        rig.canvas()->Update();
        CSizeHandle *left = g->SizeControl()->Handle(4);
        ASSERT_TRUE(left->IsShown()) << k.rx;
        EXPECT_EQ(g->GetMinHandleDistance(CSizeHandle::eLEFT), k.rx) << k.rx;
        EXPECT_EQ(left->GetHitDistance(), k.radius) << k.rx;
    }
    // Distances: horizontal for the same top/bottom bits, vertical for the
    // same left/right bits, the vertical when both count.
    EXPECT_EQ(CSizeControl::DetermineMinDistane(50, 1, 0, QPoint(0, 0), QPoint(20, 7)), 20);
    EXPECT_EQ(CSizeControl::DetermineMinDistane(50, 2, 0, QPoint(0, 0), QPoint(20, 7)), 7);
    EXPECT_EQ(CSizeControl::DetermineMinDistane(50, 3, 0, QPoint(0, 0), QPoint(20, 7)), 50);
    EXPECT_EQ(CSizeControl::DetermineMinDistane(5, 1, 4, QPoint(0, 0), QPoint(20, 7)), 5);
}

TEST(GeometryCanvas, DraggingAHandleResizesAboutTheCentreDownToElevenPixels)
{
    Rig rig;
    rig.layout();
    CGeometry *g = rig.geometry(0);
    g->SetData(shape(1, 0.5f, 0.5f, 60, 60));
    g->Select();
    rig.canvas()->Update();
    QSignalSpy finished(g, &CGeometry::SigUpdateGeometry);
    const QPoint c = g->GetCenter();
    const QPoint leftHandle = g->SizeControl()->Handle(4)->GetPos();
    ASSERT_EQ(leftHandle, c - QPoint(60, 0));
    // Wider: the right edge moves out as far.
    drag(rig.canvas(), leftHandle + QPoint(2, 0), leftHandle + QPoint(-18, 0));
    EXPECT_EQ(g->GetRadius(), QPoint(80, 60));
    EXPECT_EQ(g->GetCenter(), c);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(g->State(), CGeometry::eSELECTED);
    // Across the centre: 11 pixels and no less.
    rig.canvas()->Update();
    const QPoint moved = g->SizeControl()->Handle(4)->GetPos();
    drag(rig.canvas(), moved, c + QPoint(40, 3));
    EXPECT_EQ(g->GetRadius(), QPoint(11, 60));
    EXPECT_EQ(finished.count(), 2);
}

TEST(GeometryCanvas, ThePreviewKeepsItsPictureWhenItCannotRender)
{
    Rig rig;
    CGeometryLabel *c = rig.canvas();
    // No pixmap yet: mouse events reach no geometry.
    c->AddGeometry(true);
    c->DeselectGeometries();
    send(c, QEvent::MouseMove, QPoint(206, 156));
    EXPECT_EQ(c->Geometry(0)->State(), CGeometry::eIDLE);

    rig.layout();
    ASSERT_FALSE(c->pixmap().isNull());
    const qint64 key = c->pixmap().cacheKey();
    // A working size that differs from the picture, a hidden dialog (size
    // 0 x 0), or contents of 12 pixels or less: the picture stays.
    c->SetWorkingSize(QSize(rig.w + 1, rig.h));
    c->Update();
    EXPECT_EQ(c->pixmap().cacheKey(), key);
    c->SetWorkingSize(QSize(0, 0));
    c->Update();
    EXPECT_EQ(c->pixmap().cacheKey(), key);
    c->SetWorkingSize(QSize(rig.w, rig.h));
    c->resize(12, 300);
    c->Update();
    EXPECT_EQ(c->pixmap().cacheKey(), key);
    c->resize(412, 312);
    c->Update();
    EXPECT_NE(c->pixmap().cacheKey(), key);
    // The pulse wraps at 2 seconds.
    c->OnTimer(1500.0f);
    c->OnTimer(1000.0f);
    EXPECT_FLOAT_EQ(c->PulsePhase(), 500.0f);
}

} // namespace test_GeometryCanvas_local
