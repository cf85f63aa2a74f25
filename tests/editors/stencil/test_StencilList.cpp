// The stencil records and the stencil list: radius mapping, defaults of
// empty slots, contiguity of the slots, adding, deleting, selecting,
// clamping, ordering, the best-match search and its propagation.
#include "core/paint/MP_paint_services.h"
#include "core/paint/MP_stencil.h"
#include "tests/editors/stencil/StencilTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace stenciltest;

namespace {

// The two mappings are linear and inverse to each other between 0.009 and 0.05, and both clamp
// their input first. The tables therefore hold both ends, the midpoint and values beyond each end.
TEST(StencilData, RadiusAndSliderPositionMapIntoTheirRanges)
{
    // The midpoint is (0.009 + 0.05) / 2 = 0.0295 and answers 0.5. The radii 0.2 and 0.0 lie
    // outside the range and answer 1 and 0.
    const struct {
        float r, percent;
    } toPercent[] = {{0.009f, 0.0f}, {0.05f, 1.0f}, {0.2f, 1.0f}, {0.0f, 0.0f}, {0.0295f, 0.5f}};
    for (const auto &c : toPercent)
        EXPECT_NEAR(SStencilData::RadiusRelToPercent(c.r), c.percent, 1e-6f) << c.r;
    const struct {
        float p, r;
    } toRadius[] = {{-1.0f, 0.009f}, {2.0f, 0.05f}, {0.0f, 0.009f}, {1.0f, 0.05f}, {0.5f, 0.0295f}};
    for (const auto &c : toRadius)
        EXPECT_NEAR(SStencilData::PercentToRadiusRel(c.p), c.r, 1e-7f) << c.p;
    // NaN compares false with every number, so plain range comparisons could let it through. The
    // mapping has to turn it into the smallest radius.
    EXPECT_FLOAT_EQ(SStencilData::PercentToRadiusRel(std::numeric_limits<float>::quiet_NaN()), 0.009f);

    // The image covers the half-open range from 0 up to but excluding 1 on both axes, so 0 hits
    // and 1 already lies past the last pixel. A NaN coordinate counts as a miss.
    const struct {
        double x, y;
        bool hit;
    } hits[] = {{0, 0, true}, {1, 0.5, false}, {0.5, 1, false}, {-0.001, 0.5, false},
                {std::nan(""), 0.5, false}, {0.999, 0.999, true}};
    for (const auto &c : hits)
        EXPECT_EQ(CImagePosRel(c.x, c.y).IsHittingImage(), c.hit) << c.x << "," << c.y;
}

TEST(StencilList, EmptySlotsAnswerTheDefaultsAndGapsAreClosed)
{
    auto painter = makePainter();
    CStencilLabel *list = painter->Canvas();
    // The scratch record is reset at each call, whatever a caller did to it.
    const_cast<SStencilData &>(list->GetStencilData(200)).fRadiusRel = 0.04f;
    // Slots run from 0 to 199, so 200 is the first index without one. The 0.04 written just before
    // must read as 0.025 again.
    const SStencilData &d = painter->GetStencilData(200);
    EXPECT_TRUE(d.bFindBestMatch);
    EXPECT_FLOAT_EQ(d.fRadiusRel, 0.025f);
    EXPECT_FLOAT_EQ(d.fOpacity, 1.0f);
    EXPECT_EQ(d.pntDstPosRel, QPointF(0.5, 0.5));
    EXPECT_EQ(d.pntSrcPosRel, QPointF(0.5, 0.5));

    // A write past the last slot is dropped without a trace: the count stays 0.
    painter->SetStencilData(200u, stencil(0.1, 0.1, 0.02f));
    EXPECT_EQ(painter->GetNumStencils(), 0u);
    // Slots 0 to 4 empty: the stencil becomes packed entry 0 and slot 0.
    painter->SetStencilData(5u, stencil(0.3, 0.4, 0.02f));
    EXPECT_EQ(painter->GetNumStencils(), 1u);
    const SStencilRawData &raw = painter->GetStencilRawData();
    ASSERT_EQ(raw.uiNumStencils, 1u);
    EXPECT_FLOAT_EQ(raw.fDstX[0], 0.3f);
    EXPECT_FLOAT_EQ(raw.fDstY[0], 0.4f);
    EXPECT_FLOAT_EQ(raw.fRadius[0], 0.02f);
    // The index given to SetStencilData is no lasting handle. The stencil written to slot 5 now
    // answers at slot 0, and slot 5 is empty again.
    EXPECT_TRUE(list->IsStencilValid(0));
    EXPECT_FALSE(list->IsStencilValid(5));
    EXPECT_EQ(painter->StencilData(0), painter->GetStencilData(0u));
}

// A project with a gap (slots 0 and 2) followed by an addition: every
// stencil stays, and the new stencil's search runs on its own entry of the
// packed list and finds the planted copy of its surroundings.
TEST(StencilList, AGappedLoadThenAnAdditionKeepsEveryStencil)
{
    const int w = 320, h = 240;
    Buffer16 image = fixtures::noiseRGB48(w, h, 7);
    // The surroundings of (100, 170) copied from (240, 60).
    const int r = 30;
    // Rows 140 to 200 and columns 70 to 130 are filled from rows 30 to 90 and columns 210 to 270.
    // The two squares do not overlap, so the copy reads unchanged noise, and both lie inside the
    // picture.
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            for (int c = 0; c < 3; ++c)
                image[(size_t(170 + y) * w + size_t(100 + x)) * 3 + c] = image[(size_t(60 + y) * w + size_t(240 + x)) * 3 + c];
    auto painter = makePainter();
    const SStencilData a = stencil(0.1, 0.2, 0.05f), b = stencil(0.8, 0.2, 0.03f);
    painter->SetStencilData(0u, a);
    painter->SetStencilData(2u, b);
    EXPECT_EQ(painter->GetNumStencils(), 2u);
    // 999 is no possible answer, so the check against 200 also fails if the callback never gets to
    // run.
    unsigned added = 999;
    runShown(*painter, image, w, h, [&] {
        added = painter->Canvas()->AddStencil(QPointF(100.0 / w, 170.0 / h));
    });
    EXPECT_LT(added, 200u);
    ASSERT_EQ(painter->GetNumStencils(), 3u);
    // An addition sorts the list by radius, so slot numbers may have changed. The stencils are
    // recognised by centre and radius instead, and counting them reveals a lost one as well as a
    // doubled one.
    int seenA = 0, seenB = 0, seenNew = 0;
    for (unsigned i = 0; i < 3; ++i) {
        const SStencilData &d = painter->GetStencilData(i);
        // The clamp of each update rounds the centres to single precision.
        seenA += std::abs(d.pntDstPosRel.x() - 0.1) < 1e-6 && d.fRadiusRel == a.fRadiusRel;
        seenB += std::abs(d.pntDstPosRel.x() - 0.8) < 1e-6 && d.fRadiusRel == b.fRadiusRel;
        if (std::abs(d.pntDstPosRel.x() - 100.0 / w) < 1e-6) {
            ++seenNew;
            EXPECT_TRUE(d.bFindBestMatch);
            EXPECT_NEAR(d.pntSrcPosRel.x() * w, 240.0, 1.5);
            EXPECT_NEAR(d.pntSrcPosRel.y() * h, 60.0, 1.5);
        }
    }
    EXPECT_EQ(seenA, 1);
    EXPECT_EQ(seenB, 1);
    EXPECT_EQ(seenNew, 1);
}

// A full list refuses an addition by returning 200, one past the last slot, and leaves the packed
// entries in place.
TEST(StencilList, AddingToAFullListChangesNothing)
{
    auto painter = makePainter();
    // The centres differ by 0.001 from slot to slot, so a shifted, swapped or overwritten entry
    // shows in the comparison at the end.
    for (unsigned i = 0; i < 200; ++i)
        painter->SetStencilData(i, stencil(0.001 * i, 0.5, 0.02f));
    const SStencilRawData before = painter->PackedStencils();
    Buffer16 image = fixtures::noiseRGB48(64, 48, 3);
    unsigned n = 0;
    runShown(*painter, image, 64, 48, [&] { n = painter->Canvas()->AddStencil(QPointF(0.5, 0.5)); });
    EXPECT_EQ(n, 200u);
    const SStencilRawData after = painter->PackedStencils();
    ASSERT_EQ(after.uiNumStencils, 200u);
    for (unsigned i = 0; i < 200; ++i)
        EXPECT_FLOAT_EQ(after.fDstX[i], before.fDstX[i]) << i;
}

TEST(StencilList, DeletingSelectsThePreviousOrTheLastStencil)
{
    auto painter = makePainter();
    CStencilLabel *list = painter->Canvas();
    for (unsigned i = 0; i < 3; ++i)
        painter->SetStencilData(i, stencil(0.1 + 0.1 * i, 0.5, 0.02f));
    // Slot 0 has no predecessor, so after the deletion the last of the two remaining stencils is
    // selected. That is slot 1, which now holds the former slot 2 with its centre at 0.1 + 0.1 * 2
    // = 0.3.
    ASSERT_TRUE(list->Select(0));
    list->DeleteSelected();
    EXPECT_EQ(list->GetNumStencils(), 2u);
    EXPECT_EQ(list->SelectedIdx(), 1u);
    EXPECT_DOUBLE_EQ(list->GetStencilData(1).pntDstPosRel.x(), 0.3);
    // Here a predecessor exists, so the selection goes from slot 1 to slot 0. Deleting that last
    // stencil leaves nothing selected.
    ASSERT_TRUE(list->Select(1));
    list->DeleteSelected();
    EXPECT_EQ(list->SelectedIdx(), 0u);
    list->DeleteSelected();
    EXPECT_EQ(list->GetNumStencils(), 0u);
    EXPECT_FALSE(list->IsSelected());
}

TEST(StencilList, SelectOtherWrapsAtBothEnds)
{
    auto painter = makePainter();
    CStencilLabel *list = painter->Canvas();
    for (unsigned i = 0; i < 200; ++i)
        painter->SetStencilData(i, stencil(0.5, 0.5, 0.02f));
    list->Select(199);
    // True steps forwards and false backwards: from 199 on to 0, and from 0 back to 199.
    list->SelectOther(199, true);
    EXPECT_EQ(list->SelectedIdx(), 0u);
    list->SelectOther(0, false);
    EXPECT_EQ(list->SelectedIdx(), 199u);
    // Without a starting stencil, forwards begins at the first slot and backwards at the last.
    list->SelectOther(CStencilLabel::NONE, true);
    EXPECT_EQ(list->SelectedIdx(), 0u);
    list->SelectOther(CStencilLabel::NONE, false);
    EXPECT_EQ(list->SelectedIdx(), 199u);
    // In an empty list the starting index does not matter, and no selection may arise.
    list->Clear();
    list->SelectOther(5, true);
    EXPECT_FALSE(list->IsSelected());
}

TEST(StencilList, UpdateClampsCentresAndRadiusToTheImage)
{
    auto painter = makePainter();
    painter->SetStencilData(0u, stencil(1.7, -0.3, 0.025f, false, 0.0, 1.0));
    painter->SetStencilData(1u, stencil(0.5, 0.5, 0.025f, false, 1.0, 0.0));
    painter->SetStencilData(2u, stencil(0.5, 0.5, 0.3f, false, 0.5, 0.5));
    // Without an image nothing is clamped (the layout is missing).
    painter->Update();
    EXPECT_DOUBLE_EQ(painter->GetStencilData(0u).pntDstPosRel.x(), 1.7);
    Buffer16 image(size_t(3000) * 2000 * 3, 20000);
    // The empty callback is enough, because showing the picture already runs the update that
    // clamps.
    runShown(*painter, image, 3000, 2000, [] {});
    const SStencilData &a = painter->GetStencilData(0u), &b = painter->GetStencilData(1u);
    // A destination centre may lie on any pixel, so 1.7 becomes the last column, 2999 / 3000, and
    // -0.3 becomes 0. A source must keep its whole disc inside: the radius is 0.025 * 2000 = 50
    // pixels, which gives 50 / 3000 = 0.016667 across and 1 - 50 / 2000 = 0.975 down.
    EXPECT_NEAR(a.pntDstPosRel.x(), 2999.0 / 3000.0, 1e-6);
    EXPECT_DOUBLE_EQ(a.pntDstPosRel.y(), 0.0);
    EXPECT_NEAR(a.pntSrcPosRel.x(), 0.016667, 1e-5);
    EXPECT_NEAR(a.pntSrcPosRel.y(), 0.975, 1e-6);
    EXPECT_NEAR(b.pntSrcPosRel.x(), 0.983333, 1e-5);
    EXPECT_NEAR(b.pntSrcPosRel.y(), 0.025, 1e-6);
    // 0.3 exceeds the largest relative radius and is cut to 0.05.
    EXPECT_FLOAT_EQ(painter->GetStencilData(2u).fRadiusRel, 0.05f);
}

TEST(StencilList, AnAdditionSortsTheListByDecreasingRadius)
{
    auto painter = makePainter();
    painter->SetStencilData(0u, stencil(0.2, 0.5, 0.03f));
    painter->SetStencilData(1u, stencil(0.4, 0.5, 0.02f));
    Buffer16 image = fixtures::noiseRGB48(200, 150, 11);
    runShown(*painter, image, 200, 150, [&] {
        // AddStencil takes the radius and the search mode from this template record. The accessor
        // hands it out as const, hence the cast.
        SStencilData &t = const_cast<SStencilData &>(painter->NewStencilData());
        t.fRadiusRel = 0.05f;
        t.bFindBestMatch = false;
        painter->Canvas()->AddStencil(QPointF(0.7, 0.5));
    });
    ASSERT_EQ(painter->GetNumStencils(), 3u);
    EXPECT_FLOAT_EQ(painter->GetStencilData(0u).fRadiusRel, 0.05f);
    EXPECT_FLOAT_EQ(painter->GetStencilData(1u).fRadiusRel, 0.03f);
    EXPECT_FLOAT_EQ(painter->GetStencilData(2u).fRadiusRel, 0.02f);
}

// A stencil whose source sits on another's destination is searched again
// when that other stencil changes; one whose source lies far away is not.
// A search that finds nothing turns best match off.
TEST(StencilList, PropagationReachesTouchingSourcesOnlyAndFailuresTurnBestMatchOff)
{
    const int w = 240, h = 180;
    Buffer16 image = fixtures::noiseRGB48(w, h, 5);
    auto painter = makePainter();
    painter->SetStencilData(0u, stencil(0.2, 0.3, 0.05f, true, 0.5, 0.5));  // source on stencil 1
    painter->SetStencilData(1u, stencil(0.5, 0.5, 0.05f, false, 0.8, 0.8));
    painter->SetStencilData(2u, stencil(0.8, 0.2, 0.05f, true, 0.1, 0.9));  // source far away
    runShown(*painter, image, w, h, [&] {
        CStencilLabel *list = painter->Canvas();
        // Both radii are 0.05 * 180 = 9 pixels. Stencil 2's source lies 96 pixels across and 72
        // down from the changed destination, 120 in all, so it stays put, while stencil 0's source
        // sits right on it and has to move.
        list->UpdateStencilData(1, false);
        EXPECT_NE(list->GetStencilData(0).pntSrcPosRel, QPointF(0.5, 0.5));
        EXPECT_NEAR(list->GetStencilData(2).pntSrcPosRel.x(), 0.1, 1e-6);
        EXPECT_NEAR(list->GetStencilData(2).pntSrcPosRel.y(), 0.9, 1e-6);
    });
    // A picture too small for any source disc: the search fails.
    Buffer16 tiny = fixtures::noiseRGB48(1, 1, 1);
    auto small = makePainter();
    small->SetStencilData(0u, stencil(0.5, 0.5, 0.05f, true, 0.4, 0.4));
    runShown(*small, tiny, 1, 1, [&] { small->Canvas()->FindBestMatch(0); });
    EXPECT_NEAR(small->GetStencilData(0u).pntSrcPosRel.x(), 0.4, 1e-6); // kept
    EXPECT_FALSE(small->GetStencilData(0u).bFindBestMatch);
}

TEST(StencilList, DraggingASourceTurnsBestMatchOffAndMovingFollowsImagePixels)
{
    auto painter = makePainter();
    painter->SetStencilData(0u, stencil(0.5, 0.5, 0.02f, true, 0.2, 0.2));
    CStencil *s = painter->Canvas()->Stencil(0);
    // Element 0 is the destination and element 1 the source. Moving the destination keeps the
    // automatic search on, while placing the source by hand ends it, as a later search would
    // replace the chosen place.
    s->Element(0)->SetPosRel(QPointF(0.4, 0.4));
    EXPECT_TRUE(s->GetData().bFindBestMatch);
    s->Element(1)->SetPosRel(QPointF(0.3, 0.3));
    EXPECT_FALSE(s->GetData().bFindBestMatch);
    // The sides differ so that a mix-up of the axes shows: 4 / 400 adds 0.01 to x, and -2 / 200
    // takes 0.01 from y.
    Buffer16 image(size_t(400) * 200 * 3, 1000);
    runShown(*painter, image, 400, 200, [&] {
        painter->Canvas()->Select(0);
        painter->Canvas()->MoveSelected(QPoint(4, -2));
    });
    EXPECT_NEAR(painter->GetStencilData(0u).pntDstPosRel.x(), 0.41, 1e-6);
    EXPECT_NEAR(painter->GetStencilData(0u).pntDstPosRel.y(), 0.39, 1e-6);
}

} // namespace
