// The sequence player's play state: defaults, speed ranges, the slider
// mapping, the position-to-image mapping and the tick with its render
// carry-over.

#include "views/SequencePlay.h"

#include <gtest/gtest.h>

namespace {

TEST(SequencePlayParam, ResetGivesThePausedDefaults)
{
    SPlayParam p;
    // These three lines move the speed, mode, direction and position away from their defaults, so
    // a Reset that left one of them alone would fail below. Choosing backward also turns
    // fDirection to -1.
    p.fSpeed = 7.0f;
    p.SetPlayMode(SPlayParam::ePM_BACKWARD);
    p.fSequencePos = 0.4f;
    p.Reset();
    EXPECT_EQ(p.ePlayMode, SPlayParam::ePM_PINGPONG);
    EXPECT_EQ(p.fDirection, 1.0f);
    EXPECT_TRUE(p.bImageBlend);
    EXPECT_FLOAT_EQ(p.fWeightBlend, 0.75f);
    EXPECT_EQ(p.fSpeed, 0.0f);
    EXPECT_EQ(p.fSpeedDefault, 0.0f);
    EXPECT_FLOAT_EQ(p.fSpeedMin, 0.2f);
    EXPECT_FLOAT_EQ(p.fSpeedMax, 500.0f);
    EXPECT_EQ(p.fSequencePos, 0.0f);
    // Speed and default speed are both 0 here, so a state that Init has not seen yet already
    // counts as default.
    EXPECT_TRUE(p.IsDefault());
}

TEST(SequencePlayParam, InitAdaptsRangeDefaultAndSpeed)
{
    struct Case { int n; float before, min, max, def, after; };
    // The expected values fit 0.08, 2 and 0.4 times the image count, each held to limits. Three
    // images give 0.24, 6 and 1.2. Two images would give 0.16 and 4, raised to 0.2 and 5, while
    // 1000 images would give 2000, cut to 500.
    const Case cases[] = {
        {2, 0.0f, 0.2f, 5.0f, 0.8f, 0.8f},    // never set: the default
        {2, 0.1f, 0.2f, 5.0f, 0.8f, 0.8f},    // below 0.2 counts as never set
        {2, 30.0f, 0.2f, 5.0f, 0.8f, 5.0f},   // clamped into the range
        {3, 2.0f, 0.24f, 6.0f, 1.2f, 2.0f},   // a chosen speed in range stays
        {10, 0.0f, 0.8f, 20.0f, 4.0f, 4.0f},
        {50, 0.0f, 1.0f, 100.0f, 20.0f, 20.0f},
        {1000, 0.0f, 1.0f, 500.0f, 400.0f, 400.0f},
    };
    for (const Case &c : cases) {
        SPlayParam p;
        p.fSpeed = c.before;
        p.Init(c.n);
        EXPECT_FLOAT_EQ(p.fSpeedMin, c.min) << c.n;
        EXPECT_FLOAT_EQ(p.fSpeedMax, c.max) << c.n;
        EXPECT_FLOAT_EQ(p.fSpeedDefault, c.def) << c.n;
        EXPECT_FLOAT_EQ(p.fSpeed, c.after) << c.n << " " << c.before;
    }
    // One image cannot be played, so Init drops the chosen speed and mode and goes back to the
    // values of Reset.
    SPlayParam one;
    one.fSpeed = 3.0f;
    one.SetPlayMode(SPlayParam::ePM_FORWARD);
    one.Init(1);
    EXPECT_EQ(one.fSpeed, 0.0f);
    EXPECT_EQ(one.ePlayMode, SPlayParam::ePM_PINGPONG);
    EXPECT_FLOAT_EQ(one.fSpeedMax, 500.0f);
}

TEST(SequencePlayParam, SliderMappingAndDefaultTolerance)
{
    SPlayParam p;
    p.Init(10);
    // Ten images give a range of 0.8 to 20, which is 19.2 wide. Half of that is 0.8 + 9.6 = 10.4,
    // and the way back for 4 is 3.2 / 19.2 = 1/6. Input outside the range is clamped in both
    // directions.
    EXPECT_FLOAT_EQ(p.PercentToSpeed(0.5f), 10.4f);
    EXPECT_FLOAT_EQ(p.SpeedToPercent(4.0f), 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(p.PercentToSpeed(-3.0f), 0.8f);
    EXPECT_FLOAT_EQ(p.PercentToSpeed(7.0f), 20.0f);
    EXPECT_EQ(p.SpeedToPercent(100.0f), 1.0f);

    // Within 1 % of the range (19.2) the speed still counts as default.
    p.fSpeed = p.fSpeedDefault + 0.19f;
    // One percent of 19.2 is 0.192, so an offset of 0.19 is just inside the tolerance and 0.2 just
    // outside.
    EXPECT_TRUE(p.IsDefault());
    p.fSpeed = p.fSpeedDefault + 0.2f;
    EXPECT_FALSE(p.IsDefault());
    // SetDefault runs before each change, so that the one altered field alone decides the result
    // of IsDefault.
    p.SetDefault();
    p.bImageBlend = false;
    EXPECT_FALSE(p.IsDefault());
    p.SetDefault();
    p.SetPlayMode(SPlayParam::ePM_FORWARD);
    EXPECT_FALSE(p.IsDefault());

    SPlayParam empty;
    // A range of zero width would make the mapping divide by zero, so the share is expected to be
    // 0.
    empty.fSpeedMin = empty.fSpeedMax = 2.0f;
    EXPECT_EQ(empty.SpeedToPercent(2.0f), 0.0f);
}

TEST(SequencePlayParam, ModesDirectionsAndNames)
{
    SPlayParam p;
    // Ping-pong takes its direction from the mode before it, so it is entered once from backward
    // and once from forward.
    p.SetPlayMode(SPlayParam::ePM_BACKWARD);
    p.SetPlayMode(SPlayParam::ePM_PINGPONG);
    EXPECT_EQ(p.fDirection, -1.0f); // ping-pong keeps going backward
    p.SetPlayMode(SPlayParam::ePM_FORWARD);
    p.SetPlayMode(SPlayParam::ePM_PINGPONG);
    EXPECT_EQ(p.fDirection, 1.0f);
    p.SetPlayMode(SPlayParam::ePM_NONE);
    EXPECT_EQ(p.fDirection, 0.0f);

    EXPECT_EQ(SPlayParam::FromString("ePM_FORWARD"), SPlayParam::ePM_FORWARD);
    EXPECT_EQ(SPlayParam::FromString("ePM_BACKWARD"), SPlayParam::ePM_BACKWARD);
    EXPECT_EQ(SPlayParam::FromString("ePM_PINGPONG"), SPlayParam::ePM_PINGPONG);
    // The match is case-sensitive, and a text that names no mode gives ePM_NONE.
    EXPECT_EQ(SPlayParam::FromString("epm_forward"), SPlayParam::ePM_NONE);
    EXPECT_EQ(SPlayParam::FromString("ePM_NONE"), SPlayParam::ePM_NONE);
    EXPECT_EQ(SPlayParam::ToString(SPlayParam::ePM_BACKWARD), "ePM_BACKWARD");
    EXPECT_EQ(SPlayParam::ToString(SPlayParam::EPlayMode(9)), "ePM_NONE");
}

TEST(SequenceMetric, PositionsMapToPairsAndShares)
{
    struct Case { int n; float pos; unsigned i0, i1; float share; };
    // The rows fit 255 steps per image pair plus one final step, with fractions cut off. For three
    // images 0.25 * 511 = 127.75 gives step 127, and 0.5 * 511 = 255.5 gives 255, the first step
    // of the second pair. The end stays on the last pair with a full share, so the next index
    // never leaves the series.
    const Case cases[] = {
        {3, 0.0f, 0, 1, 0.0f},
        {3, 0.25f, 0, 1, 127.0f / 256.0f},
        {3, 0.5f, 1, 2, 0.0f},
        {3, 1.0f, 1, 2, 1.0f},
        {3, 1.5f, 1, 2, 1.0f},   // beyond the end holds at the last image
        {3, -0.5f, 0, 1, 0.0f},
        {2, 0.5f, 0, 1, 128.0f / 256.0f},
    };
    for (const Case &c : cases) {
        SSequenceMetric m;
        m.Init(c.n);
        m.Update(c.pos);
        EXPECT_TRUE(m.IsValid()) << c.pos;
        EXPECT_EQ(m.uiImageIdx, c.i0) << c.pos;
        EXPECT_EQ(m.uiNextImageIdx, c.i1) << c.pos;
        EXPECT_FLOAT_EQ(m.fBlendRel, c.share) << c.pos;
    }
    SSequenceMetric m;
    m.Init(3);
    EXPECT_EQ(m.uiStepCount, 511u);
    // At one image per second three images take 3000 ms, so each millisecond covers 1/3000 of the
    // range.
    EXPECT_FLOAT_EQ(m.fPosPerMs, 1.0f / 3000.0f);
    SSequenceMetric single;
    single.Init(1);
    single.Update(0.7f);
    EXPECT_FALSE(single.IsValid());
    EXPECT_EQ(single.fPosPerMs, 0.0f);
}

TEST(SequencePlayClock, EndsReverseOrWrap)
{
    struct Case { SPlayParam::EPlayMode mode; float start, dt, pos, dir; };
    // Three images at 1 image per second: 1/3000 of the range per ms.
    const Case cases[] = {
        {SPlayParam::ePM_FORWARD, 0.96f, 180.0f, 0.0f, 1.0f},    // 1.02 wraps to 0, not 0.02
        {SPlayParam::ePM_BACKWARD, 0.02f, 120.0f, 1.0f, -1.0f},  // below 0 jumps to 1
        {SPlayParam::ePM_PINGPONG, 0.96f, 180.0f, 1.0f, -1.0f},  // stops at 1 and turns
        {SPlayParam::ePM_NONE, 0.5f, 300.0f, 0.5f, 0.0f},
    };
    for (const Case &c : cases) {
        SPlayParam p;
        p.Init(3);
        // Set after Init, which would turn an unset speed into the default of 1.2 and spoil the
        // numbers in the table.
        p.fSpeed = 1.0f;
        p.SetPlayMode(c.mode);
        p.fSequencePos = c.start;
        SSequenceMetric m;
        m.Init(3);
        SPlayClock clock;
        clock.bPlaying = true;
        clock.Tick(c.dt, false, p, m);
        EXPECT_FLOAT_EQ(p.fSequencePos, c.pos) << int(c.mode);
        EXPECT_EQ(p.fDirection, c.dir) << int(c.mode);
        if (c.mode == SPlayParam::ePM_PINGPONG) {
            // The turned direction must also act: 30 ms bring the position from 1 back to about
            // 0.99.
            clock.Tick(30.0f, false, p, m);
            EXPECT_LT(p.fSequencePos, 1.0f);
        }
    }
}

TEST(SequencePlayClock, PausedOrDraggedHoldsThePosition)
{
    SPlayParam p;
    p.Init(3);
    p.fSequencePos = 0.3f;
    SSequenceMetric m;
    m.Init(3);
    SPlayClock clock;
    // bPlaying is still false, so the first tick tests the pause. The next one plays but reports a
    // drag, and the last does neither and moves by 100 * 1.2 / 3000 = 0.04.
    clock.Tick(100.0f, false, p, m);
    EXPECT_EQ(p.fSequencePos, 0.3f);
    clock.bPlaying = true;
    clock.Tick(100.0f, true, p, m);
    EXPECT_EQ(p.fSequencePos, 0.3f);
    clock.Tick(100.0f, false, p, m);
    EXPECT_GT(p.fSequencePos, 0.3f);
}

TEST(SequencePlayClock, LargeImageDueEveryFiftyMillisecondsWithCarryOver)
{
    // Nothing is set up or playing, because the time to the next large image also runs while
    // paused.
    SPlayParam p;
    SSequenceMetric m;
    SPlayClock clock;
    std::vector<bool> due;
    for (int i = 0; i < 5; ++i)
        due.push_back(clock.Tick(20.0f, false, p, m));
    // The sums are 20, 40 and 60; the third is due and carries 10 over. Then 30 and 50 follow, and
    // exactly 50 is due as well, leaving 0.
    EXPECT_EQ(due, (std::vector<bool>{false, false, true, false, true}));
    EXPECT_EQ(clock.fImageTime, 0.0f);
    // A stall renders on several ticks in a row.
    EXPECT_TRUE(clock.Tick(140.0f, false, p, m));
    // The 140 ms leave 90 after the first render, so this tick is due without new time. It leaves
    // 40, which is too little for the next one.
    EXPECT_TRUE(clock.Tick(0.0f, false, p, m));
    EXPECT_FALSE(clock.Tick(0.0f, false, p, m));
}

} // namespace
