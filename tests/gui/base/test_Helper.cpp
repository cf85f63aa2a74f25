/*
 * Pins down the edge cases of the helper library: rounding and clamping, interpolation, angles,
 * size comparisons, values bound to a range, bounded string copies and file copying. The tests
 * feed small tables or single calls with values at or beyond a boundary and compare the results.
 * They share no state; the path test alone touches the disk and works in a temporary folder of its
 * own.
 */
#include "gui/base/Helper.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Helper;

TEST(HelperMath, RoundHalvesAwayFromZero)
{
    struct { float x; int want; } cases[] = {{2.5f, 3}, {-2.5f, -3}, {0.49f, 0}, {-0.49f, 0}, {1.5f, 2}, {-1.5f, -2}};
    for (const auto &c : cases) EXPECT_EQ(MathRound(c.x), c.want) << c.x;
    // 1.25 is exact in binary, so this is a true half at one decimal: 1.3 and not 1.2.
    EXPECT_FLOAT_EQ(MathRound(1.25f, 1), 1.3f);
    EXPECT_FLOAT_EQ(MathRound(-1.25f, 1), -1.3f);
    EXPECT_FLOAT_EQ(MathRound(1.2345f, 9), 1.2345f);
    EXPECT_FLOAT_EQ(MathRound(2.5f, 0), 3.0f);
}

TEST(HelperMath, ClampEitherOrderAndNaN)
{
    // The first three rows pass the bounds as 10, 0 and expect the same limits as 0, 10.
    struct { int v, lo, hi, want; } cases[] = {
        {5, 10, 0, 5}, {12, 10, 0, 10}, {-3, 10, 0, 0}, {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}};
    for (const auto &c : cases) EXPECT_EQ(MathClamp(c.v, c.lo, c.hi), c.want) << c.v << " " << c.lo << " " << c.hi;
    // NaN compares false with both bounds and must come back as NaN, not as a bound.
    EXPECT_TRUE(std::isnan(MathClamp(std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f)));
    EXPECT_EQ(MathClamp(QPoint(-5, 50), QPoint(0, 0), QPoint(10, 10)), QPoint(0, 10));
    const auto p = MathClamp(qMakePair(2.0f, -1.0f), qMakePair(0.0f, 0.0f), qMakePair(1.0f, 1.0f));
    EXPECT_EQ(p.first, 1.0f);
    EXPECT_EQ(p.second, 0.0f);
}

TEST(HelperMath, LerpAndCycle)
{
    // The fraction is held to 0..1. For 20, 10 and 0.25 the result is 20 - 10 * 0.25 = 17.5,
    // rounded to 18.
    EXPECT_EQ(MathLerp(10, 20, 1.5f), 20);
    EXPECT_EQ(MathLerp(10, 20, -1.0f), 10);
    EXPECT_EQ(MathLerp(20, 10, 0.25f), 18);
    EXPECT_FLOAT_EQ(MathLerp(1.0f, 3.0f, 2.0f), 3.0f);
    EXPECT_EQ(MathLerp((unsigned short)100, (unsigned short)200, 0.5f), 150);
    // Rises to the maximum at phase 0.5 and falls back: 0.25 and 0.75 both give 50.
    struct { float phase; int want; } cycle[] = {{0.25f, 50}, {0.5f, 100}, {0.75f, 50}, {2.0f, 0}, {0.0f, 0}};
    for (const auto &c : cycle) EXPECT_EQ(MathCycle(0, 100, c.phase), c.want) << c.phase;
}

TEST(HelperMath, LoopAndNormalise)
{
    // Both ends belong to the range, so 0..9 has length 10: -11 + 20 = 9 and 25 - 20 = 5. With the
    // bounds reversed 12 gives the limit 9, not a wrapped 2.
    struct { int v, lo, hi, want; } loop[] = {
        {10, 0, 9, 0}, {-1, 0, 9, 9}, {-11, 0, 9, 9}, {25, 0, 9, 5}, {4, 0, 9, 4}, {5, 9, 0, 5}, {12, 9, 0, 9}};
    for (const auto &c : loop) EXPECT_EQ(MathLoop(c.v, c.lo, c.hi), c.want) << c.v;
    struct { float a, want; } angle[] = {{-90, 270}, {360, 0}, {-360, 0}, {370, 10}, {0, 0}, {720, 0}, {359.5f, 359.5f}};
    for (const auto &c : angle) EXPECT_FLOAT_EQ(MathNormalizeAngleDeg(c.a), c.want) << c.a;
}

TEST(HelperMath, AnglesDistancesAndTolerance)
{
    EXPECT_FLOAT_EQ(MathAngle(QPointF(0, 0), QPointF(10, 0)), 0.0f);
    // y grows downwards, so a point above the start, at -10, lies at 90 degrees.
    EXPECT_NEAR(MathAngle(QPointF(0, 0), QPointF(0, -10)), 90.0f, 1e-4);
    EXPECT_NEAR(MathAngle(QPointF(0, 0), QPointF(0, 10)), 270.0f, 1e-4);
    EXPECT_EQ(MathAngle(QPointF(1, 1), QPointF(1 + 1e-13, 1)), 0.0f);
    EXPECT_FLOAT_EQ(MathDist(QPointF(0, 0), QPointF(3, 4)), 5.0f);
    EXPECT_EQ(MathDist(QPoint(0, 0), QPoint(1, 1)), 1);
    EXPECT_TRUE(MathIsEqualFlt(1.0f, 1.000001f));
    EXPECT_FALSE(MathIsEqualFlt(1.0f, 1.000002f));
    EXPECT_FLOAT_EQ(MathLimitToMax(500, 2000, 0), 0.25f);
    EXPECT_FLOAT_EQ(MathLimitToMax(5000, 2000, 0), 1.0f);
    // 1500 / 2000 = 0.75, less the third argument 0.5.
    EXPECT_FLOAT_EQ(MathLimitToMax(1500, 2000, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(MathLogB(2, 8), 3.0f);
    // The logarithm of 1 is 0 and cannot serve as a divisor, so base 1 gives 0.
    EXPECT_EQ(MathLogB(1, 8), 0.0f);
}

TEST(HelperMath, IndicesAndSizeComparisons)
{
    EXPECT_FALSE(MathIsIndexValid(0, 0));
    EXPECT_TRUE(MathIsIndexValid(3, 4));
    EXPECT_FALSE(MathIsIndexValid(4, 4));
    EXPECT_FALSE(MathIsIndexValid(-1, 4));
    // Both sides are larger, but a size with a negative side is invalid and does not count as
    // greater.
    EXPECT_FALSE(MathIsGreater(QSize(-1, 5), QSize(-2, 1)));
    EXPECT_TRUE(MathIsGreater(QSize(3, 5), QSize(2, 1)));
    // Both dimensions must be larger; 3 against 3 fails here and passes for GreaterOrEqual.
    EXPECT_FALSE(MathIsGreater(QSize(3, 5), QSize(3, 1)));
    EXPECT_TRUE(MathIsGreaterOrEqual(QSize(3, 5), QSize(3, 1)));
    EXPECT_TRUE(MathIsGreater(QRect(0, 0, 3, 3), QSize(2, 2)));
    // QRect counts both corners in: 4 - 5 + 1 = 0 wide, an empty rectangle.
    EXPECT_FALSE(MathIsGreater(QRect(QPoint(5, 0), QPoint(4, 3)), QSize(0, 0)));
    EXPECT_FALSE(MathIsGreater(QRectF(0, 0, 0, 5), QSizeF(0, 0)));
    EXPECT_TRUE(CRect(QRect(0, 0, 1, 1)).IsGreater(CSize(0, 0)));
    EXPECT_FALSE(CRect(QRect()).IsGreater(CSize(0, 0)));
}

TEST(HelperMath, AdjustAspect)
{
    // One side stays and the other shrinks until the ratio fits inside the given size. A zero
    // width or a zero in the ratio returns the input unchanged.
    EXPECT_EQ(MathAdjustAspect(QSizeF(400, 100), QSizeF(2, 1)), QSizeF(200, 100));
    EXPECT_EQ(MathAdjustAspect(QSizeF(100, 400), QSizeF(2, 1)), QSizeF(100, 50));
    EXPECT_EQ(MathAdjustAspect(QSizeF(0, 400), QSizeF(2, 1)), QSizeF(0, 400));
    EXPECT_EQ(MathAdjustAspect(QSizeF(100, 400), QSizeF(2, 0)), QSizeF(100, 400));
    EXPECT_EQ(MathAdjustAspect(QSize(101, 400), QSize(2, 1)), QSize(101, 51)); // 50.5 rounds up
}

TEST(HelperRanged, ValuePointRect)
{
    SRangedValue<int> v;
    EXPECT_EQ(v.Get(), 0);
    v.SetRange(SRange<int>(1, 0)); // reversed
    v = 2;
    EXPECT_EQ(v.Get(), 1);
    v = -1;
    EXPECT_EQ(v.Get(), 0);

    SRangedValueRel rel(1.5f);
    EXPECT_EQ(rel.Get(), 1.0f);
    rel = -3.0f;
    EXPECT_EQ(rel.Get(), 0.0f);
    EXPECT_EQ(rel.GetRange().Max(), 1.0f);

    SRangedRect<int> r;
    r.SetRange(SRange<int>(0, 100), SRange<int>(0, 50));
    // Left, top, right, bottom, each held to its axis: -10 becomes 0, 200 becomes 100, 60 becomes
    // 50. Width is right minus left, 100, where a QRect with these corners says 101.
    r.Set(-10, 10, 200, 60);
    EXPECT_EQ(QRect(r), QRect(QPoint(0, 10), QPoint(100, 50)));
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 40);
    r.Set(30, 10, 20, 10);
    EXPECT_EQ(r.Width(), 0);
    EXPECT_TRUE(r.IsEmpty());
    r.Maximise();
    EXPECT_EQ(QRect(r), QRect(QPoint(0, 0), QPoint(100, 50)));

    SRangedRectRel rr;
    rr.Set(0.25f, 0.5f, 0.75f, 2.0f);
    EXPECT_EQ(rr.Bottom(), 1.0f);
    // The relative rectangle is scaled into r, which Maximise has set to 100 x 50: left 0.25 * 100
    // = 25, top 0.5 * 50 = 25.
    const SRangedRect<int> c = CombineRects(r, rr);
    EXPECT_EQ(c.Left(), 25);
    EXPECT_EQ(c.Top(), 25);
    EXPECT_EQ(c.Right(), 75);
    EXPECT_EQ(c.Bottom(), 50);
}

TEST(HelperSizes, ToCSizeAndClamp)
{
    // With true halves round away from zero, with false the fraction is cut off.
    EXPECT_EQ(CSizeF(2.5, -2.5).ToCSize(true), CSize(3, -3));
    EXPECT_EQ(CSizeF(2.5, -2.5).ToCSize(false), CSize(2, -2));
    CRect r(QRect(QPoint(-5, -5), QPoint(50, 50)));
    r.Clamp(QRect(0, 0, 10, 10));
    EXPECT_EQ(QRect(r), QRect(QPoint(0, 0), QPoint(9, 9)));
}

TEST(HelperStrings, StrCopyIsBounded)
{
    char buf[8];
    // The fill shows how far the copy writes: a length of 4 holds three characters and the
    // terminator.
    std::memset(buf, 'x', sizeof buf);
    StrCopy(buf, 4, "abcdef");
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(buf[4], 'x'); // nothing written past the given length

    char keep[4] = "xyz";
    // An empty source, like a length of 0 below, leaves the target as it was.
    StrCopy(keep, 4, "");
    EXPECT_STREQ(keep, "xyz");
    EXPECT_EQ(StrCopy(nullptr, 4, "a"), nullptr);
    StrCopy(keep, 0, "abc");
    EXPECT_STREQ(keep, "xyz");

    char small[5];
    // The result is the untruncated length, 3 + 9 = 12, while the buffer keeps four characters and
    // the terminator.
    EXPECT_EQ(StrPrintF(small, sizeof small, "%d-%s", 42, "long text"), 12);
    EXPECT_STREQ(small, "42-l");
}

TEST(HelperPaths, CopyPath)
{
    const QString dir = testenv::makeTempDir("copypath");
    QDir(dir).mkpath("src/sub");
    // ASSERT_TRUE returns on failure, so the lambda must return void. f closes on leaving it, so
    // the data is written out before a copy starts.
    auto write = [](const QString &path, const QByteArray &data) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    };
    write(dir + "/src/a.txt", "A");
    write(dir + "/src/sub/.hidden", "H");
    // With the last flag set, the missing folders of the target are created; subfolders and names
    // starting with a dot are copied too.
    EXPECT_TRUE(CopyPath(dir + "/src", dir + "/deep/er/dst", false, true));
    EXPECT_TRUE(QFile::exists(dir + "/deep/er/dst/sub/.hidden"));

    write(dir + "/target.txt", "OLD");
    // Without the overwrite flag an existing target is kept, yet the call reports success.
    EXPECT_TRUE(CopyPath(dir + "/src/a.txt", dir + "/target.txt", false, false));
    QFile t(dir + "/target.txt");
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), "OLD");
    t.close();
    EXPECT_TRUE(CopyPath(dir + "/src/a.txt", dir + "/target.txt", true, false));
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), "A");

    EXPECT_FALSE(CopyPath("", dir + "/x", false, false));
    EXPECT_FALSE(CopyPath(dir + "/missing", dir + "/x", false, false));
    EXPECT_STREQ(CExceptionIOFailure().what(), "Failure during IO process detected");
}
