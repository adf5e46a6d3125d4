// Smooth damping towards a target: it arrives without overshooting, from any
// distance and step length, and the maximum speed caps the pull.
#include <gtest/gtest.h>

#include "engine/core/SmoothDamp.h"

namespace
{
using engine::SmoothDamp;
using engine::Vector2;

// Steps at 60 Hz until the velocity falls to `rest` or `limit` steps pass.
int StepsToRest(Vector2& p, Vector2 target, Vector2& v, float maxSpeed, float rest, int limit,
                float* maxStepSpeed = nullptr, bool* overshoot = nullptr)
{
    const float dt = 1.0f / 60.0f;
    const Vector2 start = p;
    int steps = 0;
    while (v.magnitude() > rest && steps < limit)
    {
        const Vector2 before = p;
        p = SmoothDamp(p, target, v, 0.3f, maxSpeed, dt);
        if (maxStepSpeed)
            *maxStepSpeed = std::max(*maxStepSpeed, (p - before).magnitude() / dt);
        if (overshoot && Vector2::Dot(target - start, p - target) > 1e-3f)
            *overshoot = true;
        ++steps;
    }
    return steps;
}

TEST(SmoothDamp, ABurstSideWaysStillEndsAtTheTargetWithoutPassingIt)
{
    struct Case
    {
        Vector2 from, to, burst;
    };
    const Case cases[] = {
        {{0, 0}, {600, 1000}, {0, 0}},
        {{0, 0}, {600, 1000}, {-9000, 2000}},
        {{360, 300}, {570, 1210}, {4000, -8000}},
    };
    for (const Case& c : cases)
    {
        Vector2 p = c.from;
        Vector2 v = c.burst.magnitude() > 0 ? c.burst : Vector2{1000, 0};
        const int steps = StepsToRest(p, c.to, v, 5000.0f, 50.0f, 600);
        EXPECT_LT(steps, 600) << "never came to rest";
        EXPECT_LT((p - c.to).magnitude(), 12.0f) << p.x << ", " << p.y;
    }
}

TEST(SmoothDamp, TheMaximumSpeedCapsTheApproachFromFarAway)
{
    Vector2 p{0, 0};
    Vector2 v{0, 0};
    v = {0.001f, 0};
    float fastest = 0.0f;
    bool overshoot = false;
    StepsToRest(p, {100000, 0}, v, 5000.0f, 0.0f, 60, &fastest, &overshoot);
    // The pull is capped at maxSpeed x smoothTime ahead, which moves the point at
    // about maxSpeed once the spring has settled.
    EXPECT_GT(fastest, 4000.0f);
    EXPECT_LT(fastest, 5600.0f);
    EXPECT_FALSE(overshoot);
}

TEST(SmoothDamp, ReachingTheTargetStopsDead)
{
    // Rushing at the target with a long step would carry the point past it.
    Vector2 v{3000, 0};
    const Vector2 at = SmoothDamp({0, 0}, {10, 0}, v, 0.3f, 5000.0f, 0.5f);
    EXPECT_EQ(at, (Vector2{10, 0}));
    EXPECT_EQ(v, Vector2::zero());
}

}  // namespace
