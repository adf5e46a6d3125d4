// The prediction's step rule and its stop rules, with the engine's fixed
// step (0.02 s) and gravity (0, -9.81).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "game/gameplay/BallisticsExtension.h"

namespace
{
using engine::Vector2;
using engine::Vector3;
using game::BallisticsExtension;
using Body = BallisticsExtension::BodyState;

// The expected values are computed from these copies, so they must match the engine's settings.
// The first test asserts the step before relying on it.
constexpr float kDt = 0.02f;
constexpr float kG = 9.81f;

Body RestingBody(float drag = 0.0f)
{
    Body b;
    b.drag = drag;
    return b;
}

// One step of the rule, written out independently.
void Step(Vector2& x, Vector2& v, Vector2 a, float drag)
{
    // Drag removes a fraction of the speed per step. From a drag of 50 upwards the fraction
    // reaches 1, and the clamp keeps the factor from turning negative.
    const float k = std::max(1.0f - kDt * drag, 0.0f);
    v = (v + a * kDt) * k;
    // Uses the velocity already updated above and adds the half-step term on top, undamped by
    // drag. From rest this gives g dt² + 0.5 g dt² = 1.5 g dt², about 0.0059 down, rather than the
    // textbook 0.5 g dt².
    x = x + v * kDt + a * (0.5f * kDt * kDt);
}

TEST(BallisticsExtension, FirstPointOfABodyAtRestLiesOneAndAHalfGDt2Below)
{
    ASSERT_FLOAT_EQ(engine::Time::fixedDeltaTime(), kDt);
    const auto points = BallisticsExtension::CalculateMovement(RestingBody(), 1.0f, Vector2{0, -1});
    ASSERT_FALSE(points.empty());
    EXPECT_FLOAT_EQ(points[0].x, 0.0f);
    EXPECT_NEAR(points[0].y, -1.5f * kG * kDt * kDt, 1e-7f);
    const auto [x, v] = BallisticsExtension::CalculateNewPosition({}, {}, {0, -kG}, 0.0f, 1.0f);
    EXPECT_NEAR(v.y, -kG * kDt, 1e-6f);
    EXPECT_NEAR(x.y, -1.5f * kG * kDt * kDt, 1e-7f);
}

struct StepCountCase
{
    // Time to advance, measured in fixed steps; it may be fractional, zero or negative.
    float deltaTimeCount;
    int steps;
};

class StepCount : public ::testing::TestWithParam<StepCountCase>
{
};

TEST_P(StepCount, AdvancesWholeStepsRoundingUp)
{
    const Vector2 a{0.0f, -kG};
    const Vector2 v0{3.0f, 4.0f};
    Vector2 x{1.0f, 2.0f};
    Vector2 v = v0;
    // The reference repeats single steps, so the result must match exactly that walk and not one
    // long step. A count of 2.5 takes three steps, while 0 and -1 take none and return the inputs
    // unchanged.
    for (int i = 0; i < GetParam().steps; ++i) Step(x, v, a, 0.3f);
    const auto [px, pv] = BallisticsExtension::CalculateNewPosition({1.0f, 2.0f}, v0, a, 0.3f,
                                                                    GetParam().deltaTimeCount);
    EXPECT_FLOAT_EQ(px.x, x.x);
    EXPECT_FLOAT_EQ(px.y, x.y);
    EXPECT_FLOAT_EQ(pv.x, v.x);
    EXPECT_FLOAT_EQ(pv.y, v.y);
}

INSTANTIATE_TEST_SUITE_P(Counts, StepCount,
                         ::testing::Values(StepCountCase{1.0f, 1}, StepCountCase{2.0f, 2},
                                           StepCountCase{2.5f, 3}, StepCountCase{0.5f, 1},
                                           StepCountCase{5.0f, 5}, StepCountCase{0.0f, 0},
                                           StepCountCase{-1.0f, 0}));

TEST(BallisticsExtension, DragOfOneOverDtStopsTheVelocityAfterTheFirstStep)
{
    const Vector2 a{0.0f, -kG};
    // A drag of 1 / 0.02 = 50 makes the factor 1 - 0.02 * 50 = 0. The velocity vanishes, yet the
    // body still sinks by the undamped half-step term, about 0.00196.
    const auto [x, v] =
        BallisticsExtension::CalculateNewPosition({}, {5.0f, 5.0f}, a, 1.0f / kDt, 1.0f);
    EXPECT_FLOAT_EQ(v.x, 0.0f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);
    EXPECT_NEAR(x.y, -0.5f * kG * kDt * kDt, 1e-7f);

    // Stronger drag clamps the factor at zero rather than reversing the motion.
    Body b = RestingBody(200.0f);
    b.velocity = {5.0f, 5.0f};
    // Here the factor would be 1 - 0.02 * 200 = -3 without the clamp. With it the body drops the
    // same 0.00196 per step, so the walk passes -0.01 at its sixth point.
    const auto points = BallisticsExtension::CalculateMovement(b, 1.0f, Vector2{0.0f, -0.01f});
    ASSERT_GE(points.size(), 2u);
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        EXPECT_FLOAT_EQ(points[i].x, 0.0f);
        EXPECT_NEAR(points[i].y, -0.5f * kG * kDt * kDt * static_cast<float>(i + 1), 1e-6f);
    }
}

TEST(BallisticsExtension, KinematicBodyFollowsTheAddedSpeedAloneDampedByDrag)
{
    Body b;
    b.isKinematic = true;
    // Large on purpose: if the body's own velocity leaked in, the points would be far off.
    b.velocity = {40.0f, 40.0f};  // ignored
    b.drag = 2.0f;
    const Vector2 added{1.0f, -1.0f};
    const auto points =
        BallisticsExtension::CalculateMovement(b, 1.0f, added, Vector2{0.0f, -0.05f});
    ASSERT_FALSE(points.empty());
    Vector2 x{}, v = added;
    for (const Vector2& p : points)
    {
        // Zero acceleration, since gravity does not act on a kinematic body. The factor is 0.96,
        // so y runs -0.0192, -0.0376, -0.0553 and the walk ends at the third point.
        Step(x, v, Vector2{}, 2.0f);
        EXPECT_FLOAT_EQ(p.x, x.x);
        EXPECT_FLOAT_EQ(p.y, x.y);
    }
    // The point that crosses the stop height is still part of the result; its predecessor lies
    // above.
    EXPECT_LE(points.back().y, -0.05f);
    EXPECT_GT(points[points.size() - 2].y, -0.05f);
}

TEST(BallisticsExtension, GravityScaleSwitchesGravityOnButDoesNotScaleIt)
{
    Body half = RestingBody();
    half.gravityScale = 0.5f;
    const auto p = BallisticsExtension::CalculateMovement(half, 1.0f, Vector2{0, -1})[0];
    // The same drop as with full gravity: a scale of 0.5 is treated as on, not as half.
    EXPECT_NEAR(p.y, -1.5f * kG * kDt * kDt, 1e-7f);

    Body none = RestingBody();
    none.gravityScale = 0.0f;
    const auto q =
        BallisticsExtension::CalculateMovement(none, 1.0f, Vector2{0, -1}, Vector2{0, -1})[0];
    EXPECT_NEAR(q.y, -kDt, 1e-7f);  // the added speed alone, one step
}

TEST(BallisticsExtension, AddedForceActsForOneStepAndWalkStopsAtTheGivenHeight)
{
    Body b = RestingBody();
    b.mass = 2.0f;
    b.position = {1.0f, 3.0f};
    const Vector2 force{100.0f, 150.0f};
    // Each point is five steps, 0.1 s, after the previous one. The stop height equals the start
    // height, which works because the height is first compared after the body has moved up.
    const auto points =
        BallisticsExtension::CalculateMovement(b, 5.0f, Vector2{}, force, b.position);
    // The force lasts a single step, so it amounts to a starting velocity of force / mass * dt =
    // (100, 150) / 2 * 0.02 = (1, 1.5). Gravity alone acts from then on.
    Vector2 x = b.position, v = force / 2.0f * kDt;
    for (const Vector2& p : points)
    {
        for (int s = 0; s < 5; ++s) Step(x, v, {0, -kG}, 0.0f);
        EXPECT_NEAR(p.x, x.x, 1e-4f);
        EXPECT_NEAR(p.y, x.y, 1e-4f);
    }
    EXPECT_LE(points.back().y, 3.0f);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) EXPECT_GT(points[i].y, 3.0f);
}

TEST(BallisticsExtension, LandingWalkEndsInTheBoxBelowRightOfTheCorner)
{
    Body b = RestingBody();
    const Vector2 force{60.0f, 60.0f};
    const Vector2 corner{2.0f, 0.5f};
    const auto points =
        BallisticsExtension::CalculateMovementForLandingPoint(b, 1.0f, Vector2{}, force, corner);
    ASSERT_FALSE(points.empty());
    const Vector2 last = points.back();
    EXPECT_LE(last.y, corner.y);
    EXPECT_GE(last.x, corner.x);
    // Being low enough or far enough right is not sufficient alone; the walk goes on until both
    // hold at the same point.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        EXPECT_TRUE(points[i].y > corner.y || points[i].x < corner.x) << i;
    // The single-point variant has no step count and agrees with a walk of one step per point.
    EXPECT_EQ(BallisticsExtension::GetLandingPoint(b, Vector2{}, force, corner), last);
}

TEST(BallisticsExtension, LandingWalkStopsAtTwoHundredPoints)
{
    Body b = RestingBody();
    // The body falls straight down, so x stays 0 and the box is out of reach, leaving only the
    // point limit to end the walk.
    const Vector2 farRight{1000.0f, 0.0f};
    const auto points = BallisticsExtension::CalculateMovementForLandingPoint(b, 1.0f, Vector2{},
                                                                              Vector2{}, farRight);
    EXPECT_EQ(points.size(), static_cast<std::size_t>(BallisticsExtension::MaxPointsCount));
    Vector2 x{}, v{};
    for (int i = 0; i < 200; ++i) Step(x, v, {0, -kG}, 0.0f);
    // When the box is not reached, the result is simply the 200th point, so a caller can't tell a
    // miss from a landing without comparing it with the corner.
    const Vector2 landing = BallisticsExtension::GetLandingPoint(b, Vector2{}, Vector2{}, farRight);
    EXPECT_NEAR(landing.y, x.y, 1e-3f);
    EXPECT_FLOAT_EQ(landing.x, 0.0f);
}

TEST(BallisticsExtension, BodyThatNeverComesDownStopsAtTheSafetyBound)
{
    Body b = RestingBody();
    b.gravityScale = 0.0f;
    // Without gravity the body rises at constant speed away from the stop height below it, so that
    // condition never holds. This walk has its own limit, separate from the landing walk's.
    const auto points =
        BallisticsExtension::CalculateMovement(b, 1.0f, Vector2{0.0f, 1.0f}, Vector2{0, -1});
    EXPECT_EQ(points.size(), static_cast<std::size_t>(BallisticsExtension::MaxMovementPointsCount));
}

TEST(BallisticsExtension, LaunchVelocityTakesTheHighArcThroughTheAimPoint)
{
    Body b = RestingBody();
    b.position = {0.0f, 0.0f};
    const float speed = 8.0f;
    const Vector3 target{3.5f, 1.0f, 0.0f};  // aim point (4, 1)
    // With speed 8 and the aim point 4 across and 1 up, the two launch slopes are about 2.55 and
    // 0.71. The steeper one is expected.
    const Vector2 v =
        BallisticsExtension::CalculateStartVelocityToReachTargetForSpeed(b, speed, target);
    EXPECT_NEAR(v.magnitude(), speed, 1e-4f);
    // Checks the closed parabola, not the step rule: at the time when x reaches 4, the height must
    // be 1.
    const float t = 4.0f / v.x;
    EXPECT_NEAR(v.y * t - 0.5f * kG * t * t, 1.0f, 1e-3f);
    // The steeper of the two solutions: above 45 degrees here, while the flat one is below.
    EXPECT_GT(v.y, v.x);
}

TEST(BallisticsExtension, LaunchVelocityFallsBackToFortyFiveDegreesOutOfReach)
{
    Body b = RestingBody();
    // At speed 2 the longest level throw is v² / g, about 0.41, far short of the target. The
    // launch keeps the requested speed and takes the angle of greatest range.
    const Vector2 v = BallisticsExtension::CalculateStartVelocityToReachTargetForSpeed(
        b, 2.0f, Vector3{50.0f, 0.0f});
    EXPECT_FLOAT_EQ(v.x, 2.0f * 0.70710677f);
    EXPECT_FLOAT_EQ(v.y, 2.0f * 0.70710677f);
}

TEST(BallisticsExtension, LaunchVelocityForATargetStraightAboveIsVertical)
{
    Body b = RestingBody();
    b.position = {1.0f, 0.0f};
    // The aim point lies half a unit right of the target, at x = 1, directly over the body. The
    // horizontal distance is zero, a case where a slope of height over distance has no value.
    const Vector2 v = BallisticsExtension::CalculateStartVelocityToReachTargetForSpeed(
        b, 6.0f, Vector3{0.5f, 1.0f});
    EXPECT_NEAR(v.x, 0.0f, 1e-5f);
    EXPECT_NEAR(v.y, 6.0f, 1e-5f);
}

TEST(BallisticsExtension, TrajectoryRunsFromTheFirstStrideDownToTheStartHeight)
{
    Body b = RestingBody();
    b.position = {0.0f, 2.0f};
    const auto points =
        BallisticsExtension::CalculateTrajectoryPoints(b, 6.0f, Vector3{2.5f, 2.0f});
    ASSERT_GE(points.size(), 3u);
    const Vector2 launch =
        BallisticsExtension::CalculateStartVelocityToReachTargetForSpeed(b, 6.0f, {2.5f, 2.0f});
    // The first point is two steps, 0.04 s, after launch; the start position itself is not in the
    // list.
    Vector2 x = b.position, v = launch;
    Step(x, v, {0, -kG}, 0.0f);
    Step(x, v, {0, -kG}, 0.0f);
    EXPECT_FLOAT_EQ(points[0].x, x.x);
    EXPECT_FLOAT_EQ(points[0].y, x.y);
    EXPECT_LE(points.back().y, 2.0f);
    EXPECT_GT(points[points.size() - 2].y, 2.0f);
}

}  // namespace
