// The paced loop's schedule: how long each frame sleeps for what its draw
// and present took, with presents that wait for the display and ones that
// do not.
#include <gtest/gtest.h>

#include "engine/app/FramePacer.h"

using engine::FramePacer;

TEST(FramePacerTest, EachFrameSleepsToItsStartOnePeriodAfterTheLast)
{
    constexpr double P = 0.010;
    struct Step
    {
        const char* what;
        double took;   // the frame's work, present included
        double sleep;  // the rest it sleeps
    };
    const Step steps[] = {
        {"the first frame starts the schedule", 0.003, 0.0},
        {"a quick frame sleeps its rest", 0.003, 0.007},
        {"a slow one sleeps less", 0.008, 0.002},
        {"a present that waited for the display sleeps nothing", 0.010, 0.0},
        {"a late frame starts again at once", 0.015, 0.0},
        {"and the next sleeps its own rest, not the late one's", 0.004, 0.006},
    };
    FramePacer pacer;
    double now = 100.0;
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        now += s.took;
        const double sleep = pacer.RestAfterFrame(now, P);
        EXPECT_NEAR(sleep, s.sleep, 1e-9);
        now += sleep;
    }
}

TEST(FramePacerTest, FramesOverManyPeriodsKeepTheRateDespiteSleepsCutShort)
{
    // Sleeping whole milliseconds leaves up to half of one out each time:
    // the schedule, not the sleep, sets when frames start.
    constexpr double P = 1.0 / 60.0;
    FramePacer pacer;
    double now = 0;
    for (int i = 0; i < 600; ++i)
    {
        now += 0.004;
        const double rest = pacer.RestAfterFrame(now, P);
        now += static_cast<int>(rest * 1000.0) / 1000.0;  // whole ms, rounded down
    }
    EXPECT_NEAR(now, 600 * P, 2 * P);
}

TEST(FramePacerTest, AResetStartsANewScheduleAfterUnpacedFrames)
{
    FramePacer pacer;
    EXPECT_DOUBLE_EQ(pacer.RestAfterFrame(1.0, 0.01), 0.0);
    pacer.Reset();
    // Long after: no sleep owed from the old schedule, none made up.
    EXPECT_DOUBLE_EQ(pacer.RestAfterFrame(5.0, 0.01), 0.0);
    EXPECT_NEAR(pacer.RestAfterFrame(5.002, 0.01), 0.008, 1e-9);
}
