// The ranged value, point and rectangle types: clamping order, reversed
// ranges, the empty-rectangle rules and the mapping of a relative rectangle
// into an integer one.

#include "gui/base/Helper.h"

#include <gtest/gtest.h>

using namespace Helper;

TEST(RangedTypes, ReversedRangeKeepsBoundsAndClampsBetweenThem)
{
    // The bounds are not swapped: Min() stays 5 and Max() stays 2, yet values are held between 2
    // and 5.
    const SRange<int> r(5, 2);
    EXPECT_EQ(r.Min(), 5);
    EXPECT_EQ(r.Max(), 2);
    SRangedValue<int> v;
    v.SetRange(r);
    struct Case { int in, out; };
    // Below both bounds gives 2, above both gives 5, and the bounds themselves pass unchanged.
    for (const Case c : {Case{0, 2}, Case{3, 3}, Case{9, 5}, Case{2, 2}, Case{5, 5}}) {
        v = c.in;
        EXPECT_EQ(v.Get(), c.out) << c.in;
    }
}

TEST(RangedTypes, RangeSetAfterValueMovesTheValueAtOnce)
{
    SRangedValue<int> v;
    v.SetRange(SRange<int>(0, 100));
    v = 80;
    // No new assignment follows, so the 80 has to be clamped to 10 by SetRange itself.
    v.SetRange(SRange<int>(0, 10));
    EXPECT_EQ(v.Get(), 10);
}

TEST(RangedTypes, FreshRectangleIsEmptyAndIgnoresEdgesBeforeARange)
{
    SRangedRect<int> r;
    EXPECT_TRUE(r.IsEmpty());
    // The initial range is 0..0, which clamps every edge to 0. SetRange has to come before Set.
    r.Set(10, 20, 30, 40);
    EXPECT_EQ(r.Left(), 0);
    EXPECT_EQ(r.Bottom(), 0);
    EXPECT_EQ(r.GetXRange().Max(), 0);
}

TEST(RangedTypes, WidthNeverNegativeAndWithoutPlusOne)
{
    SRangedRect<int> r;
    r.SetRange(SRange<int>(0, 100), SRange<int>(0, 100));
    // Right lies left of Left: 4 - 10 = -6 is reported as width 0. The height is still 20 - 10 =
    // 10, and one side of zero is enough for an empty rectangle.
    r.Set(10, 10, 4, 20);
    EXPECT_EQ(r.Width(), 0);
    EXPECT_EQ(r.Height(), 10);
    EXPECT_TRUE(r.IsEmpty());
    r.Maximise();
    EXPECT_EQ(r.Width(), 100);
}

TEST(RangedTypes, MaximiseAfterSetRange)
{
    SRangedRect<int> r;
    r.SetRange(SRange<int>(0, 300), SRange<int>(0, 300));
    r.Maximise();
    // QRect counts its bottom-right corner as inside, so the converted rectangle is 301 wide by
    // QRect's own count, while Width() gives 300 - 0 = 300.
    EXPECT_EQ(QRect(r), QRect(QPoint(0, 0), QPoint(300, 300)));
    EXPECT_EQ(r.Width(), 300);
}

TEST(RangedTypes, InheritRangeThenClrClampsEveryCornerIntoItsOwnRange)
{
    SRangedRect<int> r;
    r.SetRange(SRange<int>(0, 300), SRange<int>(0, 300));
    r.Set(0, 37, 299, 261);
    // The present edges become the new ranges: x 0..299 and y 37..261.
    r.InheritRange();
    EXPECT_EQ(r.GetXRange().Min(), 0);
    EXPECT_EQ(r.GetXRange().Max(), 299);
    EXPECT_EQ(r.GetYRange().Min(), 37);
    EXPECT_EQ(r.GetYRange().Max(), 261);
    // Clearing aims at 0 for every edge, but y may not go below 37, so both top and bottom end
    // there. The rectangle is empty without being at the origin.
    r.Clr();
    EXPECT_EQ(r.Left(), 0);
    EXPECT_EQ(r.Top(), 37);
    EXPECT_EQ(r.Right(), 0);
    EXPECT_EQ(r.Bottom(), 37);
    EXPECT_TRUE(r.IsEmpty());
}

TEST(RangedTypes, CombineRectsMapsTheLetterboxOfA400x300ImageInto300x300)
{
    SRangedRect<int> view;
    view.SetRange(SRange<int>(0, 300), SRange<int>(0, 300));
    view.Maximise();
    SRangedRectRel rel;
    // Scaled by 300, the relative edges fall at about 37 and 262. That is 225 rows, the height of
    // a 400x300 image fitted to a width of 300.
    rel.Set(0.0f, 0.12333334f, 1.0f, 0.87333333f);
    const SRangedRect<int> c = CombineRects(view, rel);
    EXPECT_EQ(c.Left(), 0);
    EXPECT_EQ(c.Top(), 37);
    EXPECT_EQ(c.Right(), 300);
    EXPECT_EQ(c.Bottom(), 262);
    EXPECT_EQ(c.GetXRange().Max(), 300);
}

TEST(RangedTypes, RelativeValueClampsToUnitRange)
{
    // No SetRange call is needed here: the relative type starts with the range 0..1.
    SRangedValueRel v;
    v = 1.5f;
    EXPECT_EQ(v.Get(), 1.0f);
    v = -0.2f;
    EXPECT_EQ(v.Get(), 0.0f);
}
