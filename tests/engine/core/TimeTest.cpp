// Game time, real time and the fixed steps a frame runs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace
{
using engine::Time;

// Counts fixed steps and what time says inside them.
class StepCounter : public engine::Component
{
public:
    int steps = 0;
    std::vector<float> deltas;
    void FixedUpdate() override
    {
        ++steps;
        deltas.push_back(Time::deltaTime());
    }
};

struct TimeCase
{
    const char* name;
    double frameTime;
    float timeScale;
    int frames;
    int steps;
    float time;
    float unscaledTime;
    float deltaTime;
    float unscaledDeltaTime;
};

class TimeTable : public testsupport::EngineFixture, public ::testing::WithParamInterface<TimeCase>
{
};

TEST_P(TimeTable, FramesAdvanceBothClocksAndRunTheFixedStepsOwed)
{
    const TimeCase& c = GetParam();
    auto& counter = engine::GameObject::Create("counter").AddComponent<StepCounter>();
    Time::SetTimeScale(c.timeScale);
    Frames(c.frames, c.frameTime);
    EXPECT_EQ(counter.steps, c.steps);
    EXPECT_EQ(Time::frameCount(), c.frames);
    EXPECT_NEAR(Time::time(), c.time, 1e-5);
    EXPECT_NEAR(Time::unscaledTime(), c.unscaledTime, 1e-5);
    EXPECT_NEAR(Time::deltaTime(), c.deltaTime, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), c.unscaledDeltaTime, 1e-6);
    for (float d : counter.deltas) EXPECT_FLOAT_EQ(d, Time::fixedDeltaTime());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeTable,
    ::testing::Values(
        TimeCase{"Steady", 1.0 / 60, 1.0f, 60, 50, 1.0f, 1.0f, 1.0f / 60, 1.0f / 60},
        TimeCase{"HalfSpeed", 1.0 / 60, 0.5f, 60, 25, 0.5f, 1.0f, 1.0f / 120, 1.0f / 60},
        TimeCase{"Stopped", 1.0 / 60, 0.0f, 60, 0, 0.0f, 1.0f, 0.0f, 1.0f / 60},
        TimeCase{"HitchRunsAtMostEightSteps", 0.25, 1.0f, 1, 8, 0.25f, 0.25f, 0.25f, 0.25f},
        TimeCase{"LongHitchIsClamped", 1.0, 1.0f, 1, 8, 1.0f / 3, 1.0f / 3, 1.0f / 3, 1.0f / 3}),
    [](const ::testing::TestParamInfo<TimeCase>& p) { return std::string(p.param.name); });

class TimeTest : public testsupport::EngineFixture
{
};

// After a hitch the steps beyond the cap are dropped, not run later in a burst.
TEST_F(TimeTest, AHitchsBacklogIsDroppedNotReplayed)
{
    auto& counter = engine::GameObject::Create("counter").AddComponent<StepCounter>();
    Frames(1, 0.25);
    ASSERT_EQ(counter.steps, 8);
    std::vector<int> perFrame;
    for (int i = 0; i < 6; ++i)
    {
        const int before = counter.steps;
        Frames(1);
        perFrame.push_back(counter.steps - before);
    }
    // 1/60 s frames: a step in five frames of six, as from a fresh start.
    EXPECT_EQ(perFrame, (std::vector<int>{0, 1, 1, 1, 1, 1}));
}

}  // namespace
